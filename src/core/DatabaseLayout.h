#pragma once
// The database layout: the previous version's eight tables, the upgrade
// steps that turn them into the current layout, and the id rule.

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

#include <functional>

// Makes the eight tables of the previous layout in an empty database.
void CreatePreviousLayout(dao::Database& db);

// The fifteen upgrade steps, in order, on `db`, which must be in the previous
// layout. All or nothing: on failure the file is left exactly as it was and
// the error is thrown to the caller. `beforeCommit`, when given, runs inside
// the transaction after the last step, so what it writes is committed with
// the steps or not at all.
void ApplyDatabaseUpdates(dao::Database& db, const std::function<void()>& beforeCommit = {});
// The same on MainDB (the test menu's command). Returns false always.
bool ApplyDatabaseUpdates();

// Makes a new, empty current-layout database file at `path`.
void CreateCurrentLayoutFile(const QString& path);

// Throws DaoError unless the file at `path` is a sound database of the
// current layout: it opens, passes SQLite's integrity check and holds every
// table of the current layout with all its fields, and every stored query
// (3078 for a missing table or query, 3265 for a missing field).
void CheckCurrentLayoutFile(const QString& path);

// Whether the file at `path` may hold anything of the user's: false only for
// an empty file and for a database that holds exactly the rows a new, empty
// file starts with (the title lists); true for any other file, one that is
// no database or cannot be read included.
bool HoldsRecords(const QString& path);

// The id rule: one more than the largest id stored in `table` (Dens, Scouts,
// Adults or Insignias), 1 for an empty table. Throws DaoError 3349 when the
// largest id is already 32767.
int NewRecordSID(dao::Database& db, const QString& table);
