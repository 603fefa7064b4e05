#pragma once
// The number boxes' refusal of a number longer than the box, as the record
// windows' tests check it.

#include <QList>
#include <QPair>
#include <QString>

// The message a number box of `width` characters shows for `number`.
inline QString NumberTooLongMessage(const QString& number, int width)
{
    return QStringLiteral("The number %1 is longer than the box holds (%2 characters).\r\n\r\n"
                          "Please re-enter the number.")
        .arg(number)
        .arg(width);
}

// Texts set in a box of 2 characters whose numbers it cannot show back
// whole, each with the number as the message names it: one no double holds,
// one far past the box, and numbers one past its width.
inline QList<QPair<QString, QString>> NumbersPastTwoCharacters()
{
    return {{QStringLiteral("1e309"), QStringLiteral("1e309")},
            {QStringLiteral("1e5"), QStringLiteral("100000")},
            {QStringLiteral("1e2"), QStringLiteral("100")},
            {QStringLiteral("-1e1"), QStringLiteral("-10")}};
}
