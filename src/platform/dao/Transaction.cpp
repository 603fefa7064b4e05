#include "platform/dao/DaoImpl.h"

namespace dao {

namespace {

const QString kSource = QStringLiteral("DAO.Database");

QString savepointName(int level)
{
    return QStringLiteral("dao_tx%1").arg(level);
}

[[noreturn]] void raiseEnded(const QString& source)
{
    raise(err::Reserved, source,
          QStringLiteral("The transaction was rolled back by the database; none of its changes were kept."));
}

} // namespace

void DatabaseImpl::requireLiveTransaction(const QString& source) const
{
    if (transactionDepth > 0 && db && sqlite3_get_autocommit(db))
        raiseEnded(source);
}

Transaction::Transaction(Database& db) : d(db.d), source_(kSource)
{
    if (!d)
        raise(err::NoOpenDatabase, source_, QStringLiteral("No open database."));
    begin();
}

Transaction::Transaction(std::shared_ptr<DatabaseImpl> db, const QString& source)
    : d(std::move(db)), source_(source)
{
    begin();
}

void Transaction::begin()
{
    d->handle(source_);
    if (d->transactionDepth == 0) {
        d->exec(QStringLiteral("BEGIN IMMEDIATE"), source_);
    } else {
        d->requireLiveTransaction(source_);
        d->exec(QStringLiteral("SAVEPOINT ") + savepointName(d->transactionDepth + 1), source_);
    }
    level_ = ++d->transactionDepth;
    open_ = true;
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::Commit()
{
    if (!open_ || level_ != d->transactionDepth)
        raise(3034, source_,
              QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    sqlite3* h = d->handle(source_);
    if (sqlite3_get_autocommit(h)) {
        rollback();
        raiseEnded(source_);
    }
    // A commit that fails (the file still busy) leaves the guard open, to be
    // rolled back when it goes.
    if (level_ == 1)
        d->exec(QStringLiteral("COMMIT"), source_);
    else
        d->exec(QStringLiteral("RELEASE ") + savepointName(level_), source_);
    open_ = false;
    --d->transactionDepth;
    if (level_ == 1) {
        d->setChanges.clear();
    } else {
        // Kept for now: the outer guard decides.
        for (auto& change : d->setChanges)
            if (change.level >= level_)
                change.level = level_ - 1;
    }
}

void Transaction::rollback() noexcept
{
    if (!open_)
        return;
    open_ = false;
    d->transactionDepth = level_ - 1;
    if (!d->db)
        return; // the connection closed and took its transaction back with it
    if (sqlite3_get_autocommit(d->db)) {
        // The database ended the whole transaction first (a trigger's
        // RAISE(ROLLBACK)): there is nothing left to roll back.
        d->undoSetChanges(1);
    } else if (level_ == 1) {
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        d->undoSetChanges(1);
    } else {
        const QByteArray name = savepointName(level_).toUtf8();
        const QByteArray sql = "ROLLBACK TO " + name + "; RELEASE " + name;
        sqlite3_exec(d->db, sql.constData(), nullptr, nullptr, nullptr);
        d->undoSetChanges(level_);
    }
    // The layout may be an earlier one again.
    d->layoutStale = true;
}

void DatabaseImpl::noteSetChange(SetChange::Kind kind, const std::shared_ptr<RecordsetImpl>& set, size_t row)
{
    if (transactionDepth > 0)
        setChanges.push_back({kind, set, row, transactionDepth});
}

void DatabaseImpl::undoSetChanges(int level)
{
    // The changes of deeper guards come last.
    while (!setChanges.empty() && setChanges.back().level >= level) {
        const SetChange change = setChanges.back();
        setChanges.pop_back();
        const std::shared_ptr<RecordsetImpl> rs = change.set.lock();
        if (!rs || !rs->open || change.row >= rs->rows.size())
            continue;
        switch (change.kind) {
        case SetChange::Deleted:
            if (rs->deleted[change.row]) {
                rs->deleted[change.row] = false;
                ++rs->liveCount;
            }
            break;
        case SetChange::Added:
            if (!rs->deleted[change.row]) {
                rs->deleted[change.row] = true;
                --rs->liveCount;
            }
            break;
        case SetChange::Edited:
            break;
        }
        // Read the row from the file when it is next current.
        rs->rowGeneration[change.row] = rs->generation - 1;
        rs->checkedRow = -1;
    }
}

} // namespace dao
