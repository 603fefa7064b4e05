// The date services: the check of a typed date, the month boundaries and the
// short date form.

#include "core/Module1.h"
#include "platform/DateText.h"
#include "platform/MsgBox.h"

QString FormatShortDate(const QDate& d)
{
    return shortDateText(d);
}

QDate ParseDate(const QString& text)
{
    return parseDateText(text);
}

QDateTime ParseDateTime(const QString& text)
{
    return parseDateTimeText(text);
}

bool ValidDate(const QString& text)
{
    // An empty box counts as valid, so a cleared date passes; only non-empty text that does not
    // parse brings up the message.
    if (text.isEmpty() || ParseDate(text).isValid())
        return true;
    MsgBox(QStringLiteral("Invalid Date format (mm/dd/yy or m/d/yyyy) ") + vbCrLf
               + QStringLiteral(" or an invalid date has been entered. ") + vbCrLf + vbCrLf
               + QStringLiteral("Please re-enter the date."),
           vbOKOnly, AppTitle);
    return false;
}

QDate FirstOfMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

QDate LastOfMonth(const QDate& d)
{
    // An invalid date gives a null QDate instead of a computed one.
    if (!d.isValid())
        return {};
    // Example: 2024-02-15 becomes 2024-02-01, then 2024-03-01, then 2024-02-29, the month's last
    // day in a leap year.
    return QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1);
}
