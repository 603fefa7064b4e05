#include "platform/DateText.h"

#include <QRegularExpression>

namespace {

int expandYear(const QString& y)
{
    const int v = y.toInt();
    if (y.size() <= 2)
        return v < 30 ? 2000 + v : 1900 + v;
    return v;
}

QTime parseTime(const QString& text, bool* ok)
{
    *ok = true;
    if (text.trimmed().isEmpty())
        return QTime(0, 0);
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) {
        *ok = false;
        return {};
    }
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12) {
            *ok = false;
            return {};
        }
        if (ampm == QLatin1String("AM") && h == 12)
            h = 0;
        else if (ampm == QLatin1String("PM") && h != 12)
            h += 12;
    }
    QTime t(h, mi, s);
    *ok = t.isValid();
    return t;
}

} // namespace

QDateTime parseDateTimeText(const QString& text)
{
    static const QRegularExpression mdy(
        QStringLiteral("^\\s*(\\d{1,2})\\s*([/-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{4}|\\d{2})(?:\\s+(.*))?$"));
    static const QRegularExpression ymd(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](.*))?$"));
    QDate d;
    QString rest;
    if (const auto m = ymd.match(text); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        rest = m.captured(4);
    } else if (const auto m2 = mdy.match(text); m2.hasMatch()) {
        d = QDate(expandYear(m2.captured(4)), m2.captured(1).toInt(), m2.captured(3).toInt());
        rest = m2.captured(5);
    } else {
        return {};
    }
    if (!d.isValid())
        return {};
    bool ok = false;
    const QTime t = parseTime(rest, &ok);
    if (!ok)
        return {};
    return QDateTime(d, t, Qt::UTC);
}

QDate parseDateText(const QString& text)
{
    return parseDateTimeText(text).date();
}

QString shortDateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("M/d/yyyy")) : QString();
}

QString isoDateText(const QDateTime& dt)
{
    const QString date = dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (dt.time().isValid() && dt.time() != QTime(0, 0))
        return date + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return date;
}

QDateTime fromIsoDateText(const QString& text)
{
    // Read by hand: this runs for every date of every row read.
    const int n = int(text.size());
    if (n != 10 && n != 19)
        return {};
    auto num = [&](int from, int len, bool* ok) {
        int v = 0;
        for (int i = from; i < from + len; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') {
                *ok = false;
                return 0;
            }
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    bool ok = text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-');
    const QDate d(num(0, 4, &ok), num(5, 2, &ok), num(8, 2, &ok));
    if (!ok || !d.isValid())
        return {};
    if (n == 10)
        return QDateTime(d, QTime(0, 0), Qt::UTC);
    ok = text[10] == QLatin1Char(' ') && text[13] == QLatin1Char(':') && text[16] == QLatin1Char(':');
    const QTime t(num(11, 2, &ok), num(14, 2, &ok), num(17, 2, &ok));
    if (!ok || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::UTC);
}
