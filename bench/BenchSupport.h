#pragma once
// What the list benchmarks share: the texts of a raw SQLite row and of a list
// widget, as the windows write them.

#include <QListWidget>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace bench {

inline QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// Column c of the row as text; a null value gives an empty text.
inline QString column(sqlite3_stmt* st, int c)
{
    const void* p = sqlite3_column_text16(st, c);
    return p ? QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(st, c) / 2) : QString();
}

inline QStringList listOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace bench
