#pragma once
// Database files as a whole: copies of their committed content, their
// integrity, and the stamp the program keeps in a file's header.

#include "platform/FileSystem.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace dao {

class Database;

// A staged copy (platform/FileSystem.h) of a database file's committed
// content. SQLite opens the source first, which rolls back a hot journal that
// a stop inside a write left beside it, and holds its read lock on the source
// while the bytes are copied; so the copy never holds pages that were not
// committed. Throws DaoError when the source is no database, FileError when
// the copy fails.
class DatabaseFileCopy {
public:
    DatabaseFileCopy(const QString& source, const QString& target);
    ~DatabaseFileCopy();

    const QString& Path() const; // the temporary file
    std::int64_t Size() const;

    // Puts the copy in place under the target's name. A journal left beside
    // the file it replaces is settled first (rolled back into that file, or
    // removed when that file is no database), so the copy never meets a
    // journal of another file.
    void Commit(bool flushToDisk = false);

private:
    std::unique_ptr<StagedCopy> staged_;
};

// Copies and puts in place in one step.
void CopyDatabaseFile(const QString& source, const QString& target, bool flushToDisk = false);

// Copies the database file's committed content, as DatabaseFileCopy does,
// but straight over the target's own bytes (OverwriteFile).
void OverwriteWithDatabaseFile(const QString& source, const QString& target, bool flushToDisk = false);

// Opens the file through SQLite, which rolls back a hot journal left beside
// it, so that its size and bytes are those of its committed content. Throws
// DaoError when the file is missing or no database.
void SettleDatabaseFile(const QString& path);

// The problems SQLite's integrity check finds in the file; empty when it
// passes, each on one line. Throws DaoError when the file is missing or no
// database.
QStringList IntegrityProblems(const QString& path);

// Throws DaoError 3049 naming the problems when the integrity check of the
// file finds any; DaoError as IntegrityProblems when it is missing or no
// database.
void CheckIntact(const QString& path);

// Mends a file whose integrity check finds damage in indexes only (entries
// missing from an index, an index's root page damaged): each such index is
// rebuilt from its table (REINDEX), a damaged root page first made an empty
// index page. Returns the indexes rebuilt; none when the check passes.
// Throws DaoError 3049, the file left as it was, when the check finds
// anything else damaged (a table's data, the file's own structure). Pages of
// a damaged index are left unused; the file must not be open.
QStringList RebuildDamagedIndexes(const QString& path);

// Whether SQLite can open a database file under `path`: false when the
// full path is longer than the engine takes (about 500 bytes).
bool EngineCanOpen(const QString& path);

// The number the program keeps in a database file's header (SQLite's
// user_version): 0 when none was set, or when the file is missing or no
// database. Reading it settles a hot journal beside the file.
std::int32_t FileStamp(const QString& path);
// Sets it on an open database, inside its transaction when one is open.
void SetFileStamp(Database& db, std::int32_t stamp);

} // namespace dao
