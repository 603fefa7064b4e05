/*
 * Converts dates and times between typed text, display text and ISO text. parseDateTimeText tries
 * four layouts in turn (year-month-day, month/day/year, month name first, day first), expands
 * short years and reads any trailing text as a time, giving a QDateTime in UTC. The ISO writers
 * produce yyyy-MM-dd and add HH:mm:ss only for a time other than midnight. fromIsoDateText reads
 * exactly those two lengths back, by hand.
 */
#include "platform/DateText.h"

#include <QRegularExpression>

namespace {

// A typed year: two digits 00-29 are 2000-2029 and 30-99 are 1930-1999, and
// so are four digits that begin with two zeros ("0024" is 2024, "0099" 1999,
// "0001" 2001): the program's dates begin with the year 100, and such a year
// is a two-digit year with its leading zeros. Four digits from 0100 are the
// year they write.
int expandYear(const QString& y)
{
    const int v = y.toInt();
    if (v < 100)
        return v < 30 ? 2000 + v : 1900 + v;
    return v;
}

// January..December by their full English name or its first three letters
// ("Sept" too); 0 (no month, so no valid date) when `name` names none.
int monthOfName(const QString& name)
{
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    const QString n = name.toLower();
    // With fewer than three letters there is no month, so "Ma" is refused and not taken as March
    // or May.
    if (n.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        const QLatin1String full(names[m]);
        // A name matches only whole or as its first three letters, so "Marc" names no month.
        if (n == full || n == full.left(3) || (m == 8 && n == QLatin1String("sept")))
            return m + 1;
    }
    return 0;
}

QTime parseTime(const QString& text, bool* ok)
{
    *ok = true;
    if (text.trimmed().isEmpty())
        return QTime(0, 0);
    // 10:30, 10:30:15, 10:30 PM, 10:30:15 PM, 10 PM
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})(?::(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?|\\s*([AaPp][Mm]))\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) {
        *ok = false;
        return {};
    }
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = (m.captured(4).isEmpty() ? m.captured(5) : m.captured(4)).toUpper();
    if (!ampm.isEmpty()) {
        // With AM or PM the hour must be 1 to 12; without either, the hour is read on a 24-hour
        // clock.
        if (h < 1 || h > 12) {
            *ok = false;
            return {};
        }
        // Example: 12:30 AM is 0:30, 12 PM is noon, and 1:05 PM is 13:05.
        if (ampm == QLatin1String("AM") && h == 12)
            h = 0;
        else if (ampm == QLatin1String("PM") && h != 12)
            h += 12;
    }
    QTime t(h, mi, s);
    *ok = t.isValid();
    return t;
}

// Writes `n` as `width` digits at `out`.
char* digits(char* out, int n, int width)
{
    // Digits are written from the right, so 7 at width 2 gives "07"; of a longer number, only the
    // lowest width digits are kept.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + n % 10);
        n /= 10;
    }
    return out + width;
}

} // namespace

QDateTime parseDateTimeText(const QString& text)
{
    // The \2 back-reference makes both separators the same, so 3/5/2024 and 3-5-2024 are read but
    // 3/5-2024 is not. The year has two or four digits.
    static const QRegularExpression mdy(
        QStringLiteral("^\\s*(\\d{1,2})\\s*([/-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{4}|\\d{2})(?:\\s+(.*))?$"));
    static const QRegularExpression ymd(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](.*))?$"));
    // Mar 5 2001, March 5, 2004, Mar-5-2001
    static const QRegularExpression named(
        QStringLiteral("^\\s*([A-Za-z]+)\\.?(?:\\s*[-,]\\s*|\\s+)(\\d{1,2})(?:\\s*[-,]\\s*|\\s+)(\\d{4}|\\d{2})"
                       "(?:\\s+(.*))?$"));
    // 5 March 2004, 5-Mar-2001, 5 Mar, 2001
    static const QRegularExpression dayFirst(
        QStringLiteral("^\\s*(\\d{1,2})(?:\\s*-\\s*|\\s+)([A-Za-z]+)\\.?(?:\\s*[-,]\\s*|\\s+)(\\d{4}|\\d{2})"
                       "(?:\\s+(.*))?$"));
    QDate d;
    QString rest;
    if (const auto m = ymd.match(text); m.hasMatch()) {
        // A four-digit year still goes through expandYear, so 0024-03-05 is 2024-03-05.
        d = QDate(expandYear(m.captured(1)), m.captured(2).toInt(), m.captured(3).toInt());
        rest = m.captured(4);
    } else if (const auto m2 = mdy.match(text); m2.hasMatch()) {
        d = QDate(expandYear(m2.captured(4)), m2.captured(1).toInt(), m2.captured(3).toInt());
        rest = m2.captured(5);
    } else if (const auto m3 = named.match(text); m3.hasMatch()) {
        d = QDate(expandYear(m3.captured(3)), monthOfName(m3.captured(1)), m3.captured(2).toInt());
        rest = m3.captured(4);
    } else if (const auto m4 = dayFirst.match(text); m4.hasMatch()) {
        d = QDate(expandYear(m4.captured(3)), monthOfName(m4.captured(2)), m4.captured(1).toInt());
        rest = m4.captured(4);
    } else {
        return {};
    }
    // A layout that matches but names no real day, such as 2/30/2024, or an unknown month name
    // (month 0) gives a null result.
    if (!d.isValid())
        return {};
    bool ok = false;
    // The text after the date must be empty or a time, or the whole text is refused.
    const QTime t = parseTime(rest, &ok);
    if (!ok)
        return {};
    // In UTC, so no local daylight-saving change shifts or invalidates the time.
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

int isoDateChars(const QDate& d, const QTime& t, char* out)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 1 || y > 9999) {
        // Outside the four-digit years: the general form.
        const QByteArray text = (t.isValid() && t != QTime(0, 0))
                                    ? QDateTime(d, t, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1()
                                    : d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        // A longer text is cut to IsoDateCharsMax characters, so out receives no more than that
        // here.
        const int n = int(qMin<qsizetype>(text.size(), IsoDateCharsMax));
        std::copy_n(text.constData(), n, out);
        return n;
    }
    char* p = out;
    p = digits(p, y, 4);
    *p++ = '-';
    p = digits(p, m, 2);
    *p++ = '-';
    p = digits(p, day, 2);
    // Midnight and invalid times leave the time out, making a plain date 10 characters; with a
    // time it is 19, and milliseconds are dropped.
    if (t.isValid() && t != QTime(0, 0)) {
        *p++ = ' ';
        p = digits(p, t.hour(), 2);
        *p++ = ':';
        p = digits(p, t.minute(), 2);
        *p++ = ':';
        p = digits(p, t.second(), 2);
    }
    return int(p - out);
}

QString isoDateText(const QDate& d, const QTime& t)
{
    char buffer[IsoDateCharsMax];
    return QString::fromLatin1(buffer, isoDateChars(d, t, buffer));
}

QString isoDateText(const QDateTime& dt)
{
    return isoDateText(dt.date(), dt.time());
}

QString isoDayAfterText(const QDate& d)
{
    const QDate next = d.addDays(1);
    // The day after 9999-12-31 would need a five-digit year, so the date with '~' appended is
    // returned instead. That text compares greater than any ISO text of the same day, such as
    // 9999-12-31 23:59:59.
    return next.year() <= 9999 ? isoDateText(next) : isoDateText(d) + QLatin1Char('~');
}

QDateTime fromIsoDateText(const QString& text)
{
    // Read by hand: this runs for every date of every row read.
    const int n = int(text.size());
    // Only the two lengths the writers produce are accepted: 10 for a date, 19 with a time.
    if (n != 10 && n != 19)
        return {};
    // A non-digit clears *ok, and since the three calls share one flag, any bad field fails the
    // whole text.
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
    // Example: 2024-03-05 14:07:09 reads as that moment in UTC, while a T in place of the blank is
    // refused.
    ok = text[10] == QLatin1Char(' ') && text[13] == QLatin1Char(':') && text[16] == QLatin1Char(':');
    const QTime t(num(11, 2, &ok), num(14, 2, &ok), num(17, 2, &ok));
    if (!ok || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::UTC);
}
