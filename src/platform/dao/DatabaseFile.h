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

// The program works beside no other program on a database file. Every copy
// holds the source's write lock while its bytes are copied (its read lock on
// a file the user cannot write), and the lock of the file it replaces while
// that is replaced; a file in WAL mode is switched back to a rollback journal
// first. When another program is in the middle of a write, or keeps the file
// in WAL mode while it has it open, the copy is refused with DaoError
// FileInUse, whose description says so plainly (InUseByAnotherProgram).
// A file that stays in WAL mode because the program may only read it (its
// permissions, its folder's, a read-only medium) is copied as SQLite reads
// it, the pages in its WAL included, into a file in rollback-journal mode;
// the WAL of a file such a copy replaces goes with it.

// A staged copy (platform/FileSystem.h) of a database file's committed
// content. SQLite opens the source first, which rolls back a hot journal that
// a stop inside a write left beside it, and the source's lock is held while
// the bytes are copied; so the copy never holds pages that were not
// committed. Throws DaoError when the source is no database or another
// program holds it, FileError when the copy fails.
class DatabaseFileCopy {
public:
    DatabaseFileCopy(const QString& source, const QString& target);
    ~DatabaseFileCopy();

    const QString& Path() const; // the temporary file
    std::int64_t Size() const;

    // Puts the copy in place under the target's name, with the lock of the
    // file it replaces held. A journal left beside that file is settled first
    // (rolled back into it as the lock is taken; removed once the lock is
    // held, or when that file is no database), so the copy never meets a
    // journal of another file. Throws DaoError FileInUse, the target left as
    // it was, when another program holds the target.
    void Commit(bool flushToDisk = false);
    // Puts the copy in place as a new file `path` in the target's folder,
    // never over another (StagedCopy::CommitNew).
    void CommitNew(const QString& path, bool flushToDisk = false);

private:
    std::unique_ptr<StagedCopy> staged_;
};

// Copies and puts in place in one step.
void CopyDatabaseFile(const QString& source, const QString& target, bool flushToDisk = false);

// Copies the database file's committed content, as DatabaseFileCopy does,
// but straight over the target's own bytes (OverwrittenFile). The journal
// beside the target is settled first, with the target's lock held through
// the copy, as Commit does.
void OverwriteWithDatabaseFile(const QString& source, const QString& target, bool flushToDisk = false);

// Opens the file through SQLite, which rolls back a hot journal left beside
// it, so that its size and bytes are those of its committed content. Returns
// the size of a copy of that content (DatabaseFileCopy): the file's own, or,
// for a file kept in WAL mode, that of its pages with the WAL's. Throws
// DaoError when the file is missing or no database.
std::int64_t SettleDatabaseFile(const QString& path);

// Throws DaoError FileInUse when another program is in the middle of a
// write to the database file at `path`, or has it open in WAL mode (a file in
// WAL mode that no one else has open is switched back to a rollback
// journal). DaoError 3024 when it is missing.
void CheckNotInUse(const QString& path);

// The plain description of DaoError FileInUse: which file, and that another
// program has it open.
QString InUseByAnotherProgram(const QString& path);

// Why the user cannot change the database file at `path`: "" when the file
// and its folder can be written (or the file is missing), else the reason
// (the file's permissions, the folder's, a volume mounted read-only), as
// the system grants them to the running program.
QString ReadOnlyReason(const QString& path);
// "The database file '<path>' can be read but not changed: <reason>."
QString ReadOnlyNotice(const QString& path);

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
