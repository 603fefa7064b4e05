#pragma once
// The order the program gives text: the reader's order, the same on every
// machine whatever its locale. Letter case does not count, and a letter with
// an accent sorts beside the same letter without it, after it only where the
// texts are otherwise alike ("Avery", "Ávila", "Brooks", "de la Cruz").
//
// The order is the program's own SQLite collation, added to every connection
// the database layer opens and named by the ORDER BY terms the program runs.
// Nothing kept in a database file names it: tables, indexes and stored
// queries keep SQLite's own collations, so other tools read the file as ever.

#include <QString>
#include <QStringView>

struct sqlite3;

namespace dao {

// The collation's name in SQL.
inline constexpr const char* kTextOrder = "TEXT_ORDER";

// Adds the collation to a connection.
void addTextOrder(sqlite3* db);

// SQLite SQL with the collation named by each ORDER BY term that names
// none of its own, at every level of the statement.
QString withTextOrder(const QString& sql);

// <0, 0 or >0 as `a` sorts before, with or after `b`.
int compareText(QStringView a, QStringView b);
// The same for UTF-8 texts, as SQLite hands them over.
int compareTextUtf8(const char* a, int aLength, const char* b, int bLength);

} // namespace dao
