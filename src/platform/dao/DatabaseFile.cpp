#include "platform/dao/DatabaseFile.h"

#include "platform/dao/DaoImpl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace dao {

namespace {

const QString kSource = QStringLiteral("DAO.DBEngine");

// A connection of its own to a database file. Opening it reads the schema,
// which is when SQLite rolls back a hot journal beside the file.
class RawConnection {
public:
    explicit RawConnection(const QString& path)
        : path_(path)
    {
        if (!QFileInfo(path).isFile())
            raise(err::FileNotFound, kSource, QStringLiteral("Could not find file '%1'.").arg(path));
        // A file the user cannot change is opened for reading, as the
        // program's own connections open it.
        const int flags = ReadOnlyReason(path).isEmpty() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        // SQLite hands back a handle even when it cannot open the file (a
        // path longer than it takes): the error is read from it, and it is
        // closed with the connection's members as the error is thrown.
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_.db, flags, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    sqlite3* handle() const { return db_; }

    void exec(const char* sql)
    {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
    }

    // Takes the file's lock until the connection closes: its write lock
    // (BEGIN IMMEDIATE, or with `exclusive` BEGIN EXCLUSIVE, which keeps even
    // readers out), or its read lock on a file this connection cannot write.
    // Reading the schema first rolls back a hot journal; a file in WAL mode
    // is switched back to a rollback journal. Throws DaoError FileInUse when
    // another program holds the file.
    void holdLock(bool exclusive)
    {
        exec("SELECT count(*) FROM sqlite_master");
        if (sqlite3_db_readonly(db_, "main") == 1) {
            exec("BEGIN");
            exec("SELECT count(*) FROM sqlite_master");
            return;
        }
        useRollbackJournal(db_, kSource);
        exec(exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
    }

    // Whether the file is kept in WAL mode: one this connection cannot write
    // (holdLock switches any other back), whose newest committed pages may
    // lie in the WAL beside it rather than in the file.
    bool inWalMode()
    {
        Stmt mode(db_, QStringLiteral("PRAGMA journal_mode"), kSource);
        return mode.step() && mode.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    }

    // The file's committed content as a file of its own: every page as this
    // connection reads it, those in the WAL included, the header marking a
    // rollback journal's file (bytes 18 and 19: 1, where WAL mode has 2).
    // The pages go through SQLite's online backup into a database in memory,
    // which stops at a page it cannot read (serializing the file itself would
    // hand back such a page as zeros), and are taken from there.
    QByteArray content()
    {
        Handle memory;
        int rc = sqlite3_open_v2(":memory:", &memory.db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(memory, rc, kSource);
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db_, "main");
        if (!backup)
            raiseSqlite(memory, sqlite3_errcode(memory), kSource);
        sqlite3_backup_step(backup, -1);
        rc = sqlite3_backup_finish(backup);
        if (rc != SQLITE_OK)
            raiseSqlite(memory, rc, kSource);
        sqlite3_int64 size = 0;
        unsigned char* pages = sqlite3_serialize(memory, "main", &size, 0);
        if (!pages)
            raise(7, kSource, QStringLiteral("Out of memory reading '%1'.").arg(path_));
        QByteArray out(reinterpret_cast<const char*>(pages), qsizetype(size));
        sqlite3_free(pages);
        if (out.size() >= 100)
            out[18] = out[19] = char(1);
        return out;
    }

private:
    [[noreturn]] void fail(int rc)
    {
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT)
            raise(err::UnrecognizedFormat, kSource, QStringLiteral("Unrecognized database format."));
        if ((code & 0xff) == SQLITE_BUSY)
            raise(err::FileInUse, kSource, InUseByAnotherProgram(path_));
        raiseSqlite(db_, rc, kSource);
    }

    // The handle, closed when it goes.
    struct Handle {
        sqlite3* db = nullptr;
        Handle() = default;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle()
        {
            if (db)
                sqlite3_close_v2(db);
        }
        operator sqlite3*() const { return db; }
    };

    QString path_;
    Handle db_;
};

// Takes the lock of the file at `path` that a copy is about to replace, and
// settles the journal beside it: SQLite rolls a hot one back into the file
// as the lock is taken; one still there with the lock held belongs to no
// write and goes, as does the journal of a file that is no database. The
// lock is held while the connection returned lives (none for a file that is
// missing or no database). Throws DaoError FileInUse when another program
// holds the file: its journal is live and stays.
std::unique_ptr<RawConnection> holdForReplace(const QString& path)
{
    std::unique_ptr<RawConnection> held;
    if (QFileInfo(path).isFile()) {
        try {
            held = std::make_unique<RawConnection>(path);
            held->holdLock(true);
        } catch (const DaoError& e) {
            if (e.Number() == err::FileInUse)
                throw;
            held.reset(); // no database: its journal means nothing
        }
    }
    const QString journal = path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal) && !QFile::remove(journal))
        throw FileError{70, QStringLiteral("Permission denied: %1").arg(journal)};
    return held;
}

// Removes the WAL and its index left beside the file at `path`, which a copy
// has just replaced: they belong to the file that was there (one kept in WAL
// mode that the program could only read), and SQLite would play them into
// the copy.
void removeWalOf(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString file = path + QLatin1String(suffix);
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw FileError{70, QStringLiteral("Permission denied: %1").arg(file)};
    }
}

// Takes the read lock of the database file `source` for a copy of its
// committed content (see RawConnection::holdLock). A file kept in WAL mode
// is read through SQLite into `content`, with the pages of its WAL; any
// other file is copied from its own bytes (`content` left empty).
std::unique_ptr<RawConnection> holdForCopy(const QString& source, QByteArray* content)
{
    auto lock = std::make_unique<RawConnection>(source);
    lock->holdLock(false);
    if (lock->inWalMode())
        *content = lock->content();
    return lock;
}

} // namespace

DatabaseFileCopy::DatabaseFileCopy(const QString& source, const QString& target)
{
    QByteArray content;
    const auto lock = holdForCopy(source, &content);
    staged_ = std::make_unique<StagedCopy>(content.isEmpty() ? source : QString(), target, content);
}

DatabaseFileCopy::~DatabaseFileCopy() = default;

const QString& DatabaseFileCopy::Path() const
{
    return staged_->Path();
}

std::int64_t DatabaseFileCopy::Size() const
{
    return staged_->Size();
}

void DatabaseFileCopy::Commit(bool flushToDisk)
{
    const auto held = holdForReplace(staged_->Target());
    staged_->Commit(flushToDisk);
    removeWalOf(staged_->Target());
}

void DatabaseFileCopy::CommitNew(const QString& path, bool flushToDisk)
{
    staged_->CommitNew(path, flushToDisk);
}

void CopyDatabaseFile(const QString& source, const QString& target, bool flushToDisk)
{
    DatabaseFileCopy copy(source, target);
    copy.Commit(flushToDisk);
}

void OverwriteWithDatabaseFile(const QString& source, const QString& target, bool flushToDisk)
{
    QByteArray content;
    const auto lock = holdForCopy(source, &content);
    // A journal beside the old bytes would be played into the new ones.
    const auto held = holdForReplace(target);
    // Written and flushed through one descriptor, closed only as the lock is
    // released: closing another would drop it.
    const OverwrittenFile written(content.isEmpty() ? source : QString(), target, flushToDisk, content);
}

void CheckNotInUse(const QString& path)
{
    RawConnection probe(path);
    probe.holdLock(false);
}

QString InUseByAnotherProgram(const QString& path)
{
    return QStringLiteral("Another program has the database file '%1' open and is working on it. "
                          "Close that program, then try again.")
        .arg(QDir::toNativeSeparators(path));
}

namespace {

// Whether the running program may write `path`, as the system grants it
// (its effective user and rights); errno tells why not.
bool mayWrite(const QString& path, int mode)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

} // namespace

QString ReadOnlyReason(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    auto refused = [](int error) { return error == EACCES || error == EPERM || error == EROFS; };
    if (!mayWrite(path, W_OK) && refused(errno))
        return errno == EROFS ? QStringLiteral("the volume that holds it is mounted read-only")
                              : QStringLiteral("its permissions do not let you change it");
    // Changes are first written to a journal file made beside it.
    const QString folder = QFileInfo(file.canonicalFilePath()).absolutePath();
    if (!mayWrite(folder, W_OK | X_OK) && refused(errno))
        return QStringLiteral("the permissions of its folder '%1' do not let you make files in it, "
                              "which saving changes needs")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

QString ReadOnlyNotice(const QString& path)
{
    QString why = ReadOnlyReason(path);
    if (why.isEmpty())
        why = QStringLiteral("it was opened for reading only");
    return QStringLiteral("The database file '%1' can be read but not changed: %2.")
        .arg(QDir::toNativeSeparators(path), why);
}

std::int64_t SettleDatabaseFile(const QString& path)
{
    {
        RawConnection db(path);
        db.exec("SELECT count(*) FROM sqlite_master");
        if (db.inWalMode()) {
            Stmt pages(db.handle(), QStringLiteral("SELECT page_count * page_size FROM pragma_page_count, pragma_page_size"), kSource);
            return pages.step() ? pages.int64(0) : 0;
        }
    }
    return QFileInfo(path).size();
}

namespace {

// What SQLite's integrity check of the file reports, one problem a line, and
// whether it stopped before its end (a damaged page it could not read on).
struct IntegrityCheck {
    QStringList problems;
    bool stopped = false;
    QString stoppedBy;

    // The problems, and what stopped the check last.
    QStringList all() const { return stopped ? problems + QStringList{stoppedBy} : problems; }
};

[[noreturn]] void raiseDamaged(const QString& path, const IntegrityCheck& check)
{
    raise(3049, kSource,
          QStringLiteral("Cannot open database '%1'. It may not be a database that your application recognizes, "
                         "or the file may be corrupt. %2")
              .arg(path, check.all().join(QLatin1String("; "))));
}

IntegrityCheck checkIntegrity(RawConnection& db)
{
    db.exec("SELECT count(*) FROM sqlite_master");
    Stmt check(db.handle(), QStringLiteral("PRAGMA integrity_check"), kSource);
    IntegrityCheck out;
    for (;;) {
        const int rc = sqlite3_step(check.handle());
        if (rc == SQLITE_ROW) {
            // A row can hold several lines, headed by the database's name.
            for (QString line : check.text(0).split(QLatin1Char('\n'))) {
                line = line.trimmed();
                if (!line.isEmpty() && line != QLatin1String("ok") && !line.startsWith(QLatin1String("***")))
                    out.problems << line;
            }
            continue;
        }
        if (rc != SQLITE_DONE) { // a check that cannot read on has found damage too
            out.stopped = true;
            out.stoppedBy = QString::fromUtf8(sqlite3_errmsg(db.handle()));
        }
        break;
    }
    return out;
}

// The damage that rebuilding indexes mends, found in an integrity check.
struct IndexDamage {
    QStringList indexes;     // to be rebuilt from their tables
    QList<qint64> rootPages; // of those, the root pages that are damaged
};

// The damage the check found, when it lies in indexes only: entries missing
// from an index, or an index's root page damaged (its other pages are then
// never reached, and the rebuild leaves them unused). Empty when anything
// else is damaged, a table's data or the file's own structure.
IndexDamage indexDamageOnly(RawConnection& db, const IntegrityCheck& check)
{
    QHash<qint64, QString> roots;
    Stmt read(db.handle(), QStringLiteral("SELECT rootpage, name FROM sqlite_master WHERE type = 'index'"), kSource);
    while (read.step())
        roots.insert(read.int64(0), read.text(1));

    static const QRegularExpression entries(
        QStringLiteral("^(?:row \\d+ missing from index|wrong # of entries in index) (.+)$"));
    static const QRegularExpression unused(QStringLiteral("^Page \\d+(?::| is) never used$"));
    static const QRegularExpression onPage(QStringLiteral("^(?:Page|On tree page|On page) (\\d+)\\b"));
    IndexDamage damage;
    bool unusedPages = false;
    for (const QString& line : check.problems) {
        QRegularExpressionMatch m;
        if ((m = entries.match(line)).hasMatch() && roots.values().contains(m.captured(1))) {
            if (!damage.indexes.contains(m.captured(1)))
                damage.indexes << m.captured(1);
        } else if (unused.match(line).hasMatch()) {
            unusedPages = true;
        } else if ((m = onPage.match(line)).hasMatch() && roots.contains(m.captured(1).toLongLong())) {
            const qint64 root = m.captured(1).toLongLong();
            if (!damage.rootPages.contains(root))
                damage.rootPages << root;
            if (!damage.indexes.contains(roots.value(root)))
                damage.indexes << roots.value(root);
        } else {
            return {};
        }
    }
    // Pages left unused, or a check cut short, are what a damaged index
    // root leaves; the check after the rebuild finds anything else.
    if ((unusedPages && damage.rootPages.isEmpty()) || (check.stopped && damage.indexes.isEmpty()))
        return {};
    return damage;
}

// Makes page `page` of the database file at `path` an empty index page, so
// that the rebuild of its index can clear it. No connection is open on the
// file while it is written.
void emptyIndexRootPage(const QString& path, qint64 page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw FileError{70, QStringLiteral("Permission denied: %1").arg(path)};
    const QByteArray header = file.read(100);
    const int pageSize = header.size() == 100 ? ((quint8(header[16]) << 8) | quint8(header[17])) : 0;
    const int size = pageSize == 1 ? 65536 : pageSize;
    if (size < 512 || page < 2)
        raise(err::UnrecognizedFormat, kSource, QStringLiteral("Unrecognized database format."));
    const int usable = size - quint8(header[20]);
    QByteArray empty(size, '\0');
    empty[0] = char(0x0a); // a leaf page of an index, without cells
    empty[5] = char((usable >> 8) & 0xff); // its cell content starts at its end
    empty[6] = char(usable & 0xff);
    if (!file.seek((page - 1) * size) || file.write(empty) != size || !file.flush())
        throw LastFileError(QStringLiteral("writing"), path);
}

} // namespace

QStringList IntegrityProblems(const QString& path)
{
    RawConnection db(path);
    return checkIntegrity(db).all();
}

void CheckIntact(const QString& path)
{
    RawConnection db(path);
    const IntegrityCheck check = checkIntegrity(db);
    if (!check.all().isEmpty())
        raiseDamaged(path, check);
}

QStringList RebuildDamagedIndexes(const QString& path)
{
    IndexDamage damage;
    {
        RawConnection db(path);
        const IntegrityCheck check = checkIntegrity(db);
        if (check.problems.isEmpty() && !check.stopped)
            return {};
        damage = indexDamageOnly(db, check);
        if (damage.indexes.isEmpty())
            raiseDamaged(path, check);
    }
    for (qint64 root : damage.rootPages)
        emptyIndexRootPage(path, root);
    RawConnection db(path);
    db.exec("BEGIN IMMEDIATE");
    for (const QString& index : damage.indexes) {
        const QByteArray sql = (QStringLiteral("REINDEX ") + quoteIdent(index)).toUtf8();
        db.exec(sql.constData());
    }
    db.exec("COMMIT");
    return damage.indexes;
}

std::int32_t FileStamp(const QString& path)
{
    try {
        RawConnection db(path);
        Stmt read(db.handle(), QStringLiteral("PRAGMA user_version"), kSource);
        return read.step() ? std::int32_t(read.int64(0)) : 0;
    } catch (const DaoError&) {
        return 0;
    }
}

bool EngineCanOpen(const QString& path)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return true;
    QByteArray full(vfs->mxPathname + 1, '\0');
    // The path SQLite will use, with the links on the way followed (which it
    // says with SQLITE_OK_SYMLINK); it fails only on a path too long.
    const int rc = vfs->xFullPathname(vfs, QFile::encodeName(path).constData(), vfs->mxPathname + 1, full.data());
    if (rc != SQLITE_OK && rc != SQLITE_OK_SYMLINK)
        return false;
    // SQLite opens no file whose journal ("-journal" after its name) would
    // have a name longer than it takes.
    return qstrlen(full.constData()) + 8 <= uint(vfs->mxPathname);
}

void SetFileStamp(Database& db, std::int32_t stamp)
{
    // A number of the program's own, never a value from the data.
    db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(stamp));
}

} // namespace dao
