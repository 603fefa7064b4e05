#include "platform/dao/DatabaseFile.h"

#include "platform/dao/DaoImpl.h"

#include <QFile>
#include <QFileInfo>

namespace dao {

namespace {

const QString kSource = QStringLiteral("DAO.DBEngine");

// A connection of its own to a database file. Opening it reads the schema,
// which is when SQLite rolls back a hot journal beside the file.
class RawConnection {
public:
    explicit RawConnection(const QString& path)
    {
        if (!QFileInfo(path).isFile())
            raise(err::FileNotFound, kSource, QStringLiteral("Could not find file '%1'.").arg(path));
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~RawConnection()
    {
        if (db_)
            sqlite3_close_v2(db_);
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

    // Begins a read transaction and keeps SQLite's shared lock on the file
    // until the connection closes.
    void holdReadLock()
    {
        exec("BEGIN");
        exec("SELECT count(*) FROM sqlite_master");
    }

private:
    [[noreturn]] void fail(int rc)
    {
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT)
            raise(err::UnrecognizedFormat, kSource, QStringLiteral("Unrecognized database format."));
        raiseSqlite(db_, rc, kSource);
    }

    sqlite3* db_ = nullptr;
};

// Settles the journal left beside the file at `path`: SQLite rolls a hot one
// back into the file; one that remains belongs to no database and goes.
void settleJournal(const QString& path)
{
    const QString journal = path + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    try {
        RawConnection settle(path);
        settle.exec("SELECT count(*) FROM sqlite_master");
    } catch (const DaoError&) {
        // The file is no database: its journal means nothing.
    }
    if (QFileInfo::exists(journal) && !QFile::remove(journal))
        throw FileError{70, QStringLiteral("Permission denied: %1").arg(journal)};
}

} // namespace

DatabaseFileCopy::DatabaseFileCopy(const QString& source, const QString& target)
{
    RawConnection lock(source);
    lock.holdReadLock();
    staged_ = std::make_unique<StagedCopy>(source, target);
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
    settleJournal(staged_->Target());
    staged_->Commit(flushToDisk);
}

void CopyDatabaseFile(const QString& source, const QString& target, bool flushToDisk)
{
    DatabaseFileCopy copy(source, target);
    copy.Commit(flushToDisk);
}

void OverwriteWithDatabaseFile(const QString& source, const QString& target)
{
    RawConnection lock(source);
    lock.holdReadLock();
    OverwriteFile(source, target);
}

void SettleDatabaseFile(const QString& path)
{
    RawConnection db(path);
    db.exec("SELECT count(*) FROM sqlite_master");
}

QStringList IntegrityProblems(const QString& path)
{
    RawConnection db(path);
    db.exec("SELECT count(*) FROM sqlite_master");
    Stmt check(db.handle(), QStringLiteral("PRAGMA integrity_check"), kSource);
    QStringList problems;
    for (;;) {
        const int rc = sqlite3_step(check.handle());
        if (rc == SQLITE_ROW) {
            // A row can hold several lines, headed by the database's name.
            for (QString line : check.text(0).split(QLatin1Char('\n'))) {
                line = line.trimmed();
                if (!line.isEmpty() && line != QLatin1String("ok") && !line.startsWith(QLatin1String("***")))
                    problems << line;
            }
            continue;
        }
        if (rc != SQLITE_DONE) // a check that cannot read on has found damage too
            problems << QString::fromUtf8(sqlite3_errmsg(db.handle()));
        break;
    }
    return problems;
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

void SetFileStamp(Database& db, std::int32_t stamp)
{
    // A number of the program's own, never a value from the data.
    db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(stamp));
}

} // namespace dao
