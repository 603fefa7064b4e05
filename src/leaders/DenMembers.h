#pragma once
// The entry texts of the den window's member lists and of its two pickers.

#include <QString>
#include <QVariant>

namespace DenMembers {

// The text without its leading and trailing blanks; Null gives "".
inline QString TrimBlanks(const QVariant& value)
{
    const QString s = value.isNull() ? QString() : value.toString();
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

// The den window's lists: "First M. Last", or "First Last" without an initial.
inline QString ListEntry(const QVariant& first, const QVariant& mi, const QVariant& last)
{
    const QString initial = TrimBlanks(mi);
    return TrimBlanks(first)
        + (initial.isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + initial + QStringLiteral(". "))
        + TrimBlanks(last);
}

// The pickers' lists: "Last, First M", or "Last, First " without an initial.
inline QString PickerEntry(const QVariant& first, const QVariant& mi, const QVariant& last)
{
    return TrimBlanks(last) + QStringLiteral(", ") + TrimBlanks(first) + QLatin1Char(' ') + TrimBlanks(mi);
}

} // namespace DenMembers
