/*
 * Helpers the record-window tests build on. A temporary program folder's database becomes the
 * program's global MainDB, and message boxes, the event log and error reports are caught through
 * the program's own handler, log and window registry. Other helpers leave a database as a stop or
 * another program would: a hot journal, an unmerged WAL, overwritten pages, or a half-made staged
 * copy. FullDisk replaces both the default SQLite VFS and the program's WriteToDisk with versions
 * that spend one shared byte budget, so writes fail until setRoom gives more. The guard types put
 * back what they change when they are destroyed.
 */
#include "TestSupport.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/dlgError.h"
#include "platform/FileSystem.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include <sqlite3.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

TempAppFolder::TempAppFolder() = default;

TempAppFolder::~TempAppFolder()
{
    // MainDB is closed only when its file lies in this folder, so a database a test opened
    // elsewhere is left open.
    if (MainDB.IsOpen() && MainDB.Name().startsWith(dir_.path()))
        MainDB.Close();
}

QString TempAppFolder::file(const QString& name) const
{
    return dir_.filePath(name);
}

QString TempAppFolder::makeCurrentDb(const QString& name)
{
    const QString p = file(name);
    // The whole file is made here by CreateCurrentLayoutFile, while makePreviousDb below creates
    // an empty database, lays out the previous layout in it and closes it before handing back the
    // path.
    CreateCurrentLayoutFile(p);
    return p;
}

QString TempAppFolder::makePreviousDb(const QString& name)
{
    const QString p = file(name);
    dao::Database db = dao::CreateDatabase(p);
    CreatePreviousLayout(db);
    db.Close();
    return p;
}

dao::Database& TempAppFolder::installCurrentDb()
{
    makeCurrentDb();
    // MainDB is opened at AppFolder + DbFileName, so these globals decide which file both the
    // program and the tests read; the global MainDB itself is returned, so a test's writes through
    // it are the program's.
    AppFolder = path();
    OldDbFileName = QStringLiteral("/Dravenly.mdb");
    DbFileName = QStringLiteral("/Dravenly11.mdb");
    MainDB = dao::OpenDatabase(AppFolder + DbFileName);
    return MainDB;
}

void TempAppFolder::copyReportLayouts()
{
    const QDir source(QStringLiteral(REPORT_LAYOUT_DIR));
    for (const QString& name : source.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        // Removed first because QFile::copy will not overwrite a file that is already there.
        QFile::remove(file(name));
        QFile::copy(source.filePath(name), file(name));
    }
}

QString reportLayoutFile(const QString& name)
{
    return QDir(QStringLiteral(REPORT_LAYOUT_DIR)).filePath(name);
}

ScriptedMsgBox::ScriptedMsgBox(int defaultAnswer)
    : defaultAnswer_(defaultAnswer)
{
    // Every call is recorded, then answered from the queued answers in order; once the queue is
    // empty each box gets defaultAnswer_. The handler in place before is kept in previous_ for the
    // destructor.
    previous_ = SetMsgBoxHandler([this](const MsgBoxCall& call) {
        calls_.push_back(call);
        if (answers_.empty())
            return defaultAnswer_;
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    });
}

ScriptedMsgBox::~ScriptedMsgBox()
{
    SetMsgBoxHandler(previous_);
}

QStringList ScriptedMsgBox::prompts() const
{
    QStringList out;
    for (const auto& c : calls_)
        out << c.prompt;
    return out;
}

RecordingEventLog::RecordingEventLog()
    : previous_(SetEventLog(this))
{
}

RecordingEventLog::~RecordingEventLog()
{
    SetEventLog(previous_);
}

void RecordingEventLog::Write(EntryType type, const QString& text) noexcept
{
    entries_.push_back(Entry{type, text});
}

void unloadAllWindows()
{
    QApplication::closeAllWindows();
    // closeAllWindows passes over hidden windows: a window loaded into its
    // slot and never shown (the main window a test only loaded) is unloaded
    // by its slot. Unloading one window can delete others with it.
    QList<QPointer<QWidget>> windows;
    // Taken as QPointer before any window is closed, so a window that an earlier Close deleted
    // reads as null and is passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget>& w : windows)
        if (w && !w->objectName().isEmpty() && Windows::Find(w->objectName()) == w)
            Windows::Close(w->objectName());
    // Deletions posted with deleteLater are carried out now, so the windows are gone before the
    // caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void onNextModal(std::function<void(QWidget*)> action)
{
    // Polled every 10 ms because the modal dialog usually does not exist yet when this is called;
    // the action then runs from inside the dialog's own event loop. The timer keeps polling until
    // a visible modal widget appears.
    auto timer = new QTimer;
    timer->setInterval(10);
    // Moved once into a shared pointer, so the connected lambda holds the action without copying
    // it.
    auto act = std::make_shared<std::function<void(QWidget*)>>(std::move(action));
    QObject::connect(timer, &QTimer::timeout, [timer, act]() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        // Stopped before the action runs, so the action (which may close the dialog or open
        // another) is never run twice for one dialog.
        timer->stop();
        timer->deleteLater();
        (*act)(w);
    });
    timer->start();
}

QStringList focusWalk(QWidget* window, int tabs, Qt::KeyboardModifiers modifiers)
{
    window->activateWindow();
    // A window that cannot be made active gives "<inactive>" as the only entry; otherwise the
    // first entry is where the focus starts and each Tab adds one, so 3 tabs give 4 names.
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("<inactive>")};
    auto here = [window] {
        const QWidget* w = window->focusWidget();
        if (!w)
            return QStringLiteral("<none>");
        return w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName();
    };
    QStringList visited{here()};
    for (int i = 0; i < tabs; ++i) {
        // The key goes to the focused widget, or to the window itself when nothing has focus.
        QWidget* from = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
        visited << here();
    }
    return visited;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // WriteOnly truncates the file; true only when it opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList entriesOf(const QString& folder)
{
    // Hidden entries and folders are included, "." and ".." are not, and names come sorted.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

int fileMode(const QString& path)
{
    struct stat st {};
    // Only the permission bits (07777, set-id and sticky bits included) are given; -1 when stat
    // fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

bool setFileMode(const QString& path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

int newFileMode()
{
    // The umask can only be read by setting it, so it is set to 022 and put straight back; a mask
    // of 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return int(0666 & ~mask);
}

QByteArray leaveHotJournal(const QString& path)
{
    // The bytes from before the uncommitted write, for a test to compare with after recovery.
    const QByteArray committed = fileBytes(path);
    const QString scratch = path + QStringLiteral(".scratch");
    QFile::remove(scratch);
    // The writes go to a scratch copy, so `path` is only replaced once, at the chosen moment.
    QFile::copy(path, scratch);
    {
        dao::Database db = dao::OpenDatabase(scratch);
        {
            dao::Transaction uncommitted(db); // rolled back when it goes
            // More than the page cache holds, so pages reach the file before
            // the commit, as they do while a commit is being written.
            db.Execute(QStringLiteral("PRAGMA cache_size = 16"));
            db.Execute(QStringLiteral("CREATE TABLE Uncommitted_Write (Filler TEXT)"));
            // 3000 rows of 90 characters, about 270,000 characters of filler, far past a 16-page
            // cache.
            for (int i = 0; i < 3000; ++i)
                db.Execute(QStringLiteral("INSERT INTO Uncommitted_Write (Filler) VALUES (?)"),
                           {QString(90, QLatin1Char('x'))});
            // The file and its journal, as a stop at this moment leaves them.
            QFile::remove(path);
            // Copied while the transaction is still open: `path` gets pages written before any
            // commit, and its journal the pages needed to undo them.
            QFile::copy(scratch, path);
            QFile::copy(scratch + QStringLiteral("-journal"), path + QStringLiteral("-journal"));
        }
        db.Close();
    }
    // The rollback happened on the scratch copy only; `path` and its journal stay as they were
    // copied.
    QFile::remove(scratch);
    return committed;
}

OtherProgram::OtherProgram(const QString& path)
{
    // Opened through SQLite directly, beside the program's dao layer; without the create flag a
    // missing file is not made.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
}

OtherProgram::~OtherProgram()
{
    close();
}

int OtherProgram::exec(const QString& sql)
{
    return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

void OtherProgram::commitInWalMode(int rows)
{
    // With automatic checkpoints off, every committed row stays in the -wal file and none reaches
    // the main file; each INSERT commits on its own.
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Other_Rows (Name TEXT)"));
    for (int i = 0; i < rows; ++i)
        exec(QStringLiteral("INSERT INTO Other_Rows (Name) VALUES ('committed in the WAL %1')").arg(i));
}

void OtherProgram::beginWrite()
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Other_Rows (Name TEXT)"));
    // BEGIN IMMEDIATE takes the write lock at once; the insert is left uncommitted, so the file
    // stays locked for writing until close or destruction.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    exec(QStringLiteral("INSERT INTO Other_Rows (Name) VALUES ('being written')"));
}

void OtherProgram::close()
{
    if (db_)
        sqlite3_close_v2(db_);
    // Cleared so the destructor's call after an explicit close does nothing.
    db_ = nullptr;
}

void leaveWal(const QString& path, int rows)
{
    const QString scratch = path + QStringLiteral(".scratch");
    QFile::remove(scratch);
    QFile::copy(path, scratch);
    OtherProgram other(scratch);
    other.commitInWalMode(rows);
    // The file and its WAL, as a stop at this moment leaves them.
    QFile::remove(path);
    // The copies are taken while the connection is still open, since closing the last connection
    // merges the WAL into the file and deletes it.
    QFile::copy(scratch, path);
    QFile::copy(scratch + QStringLiteral("-wal"), path + QStringLiteral("-wal"));
    // Closed only after copying, so the merge on close touches the scratch copy, not `path`.
    other.close();
    QFile::remove(scratch);
}

void leaveWalOfStoppedProgram(const QString& path, int rows)
{
    // The child commits and leaves by _Exit, so the system drops its connection without SQLite
    // closing it: the -wal and -shm files stay beside `path` with rows never merged. The parent
    // then checks that the child exited with 0 and that both files are there.
    const pid_t child = ::fork();
    if (child == 0) {
        OtherProgram other(path);
        other.commitInWalMode(rows);
        std::_Exit(0); // stopped: nothing closed, nothing checkpointed
    }
    int status = 0;
    QVERIFY(child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
    QVERIFY(QFileInfo::exists(path + QStringLiteral("-shm")));
}

namespace {

// Runs `sql` on the file through SQLite itself, beside the program's layer.
void rawExec(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    // Errors of the open and of the statements are passed over; sqlite3_close_v2 does nothing on a
    // null handle.
    sqlite3_close_v2(db);
}

} // namespace

void damageDatabase(const QString& path, Damage what)
{
    // 2000 names of 40 characters (8 digits and 32 dots) fill several pages, so the table and its
    // index each have a root page of their own.
    rawExec(path, QStringLiteral("BEGIN;"
                                 "CREATE TABLE Damage_Target (Name TEXT);"
                                 "CREATE INDEX Damage_Target_Name ON Damage_Target (Name);"
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                 "INSERT INTO Damage_Target (Name) SELECT printf('%08d', i) || "
                                 "'................................' FROM n;"
                                 "COMMIT;"));
    // Each step opens a new connection, so the changed stored definition is read afresh; after it
    // the index's definition covers all rows while its entries lack the ten rows added in between.
    if (what == Damage::IndexEntries) {
        // Rows written while the index was stored as one that takes none.
        const QString define = QStringLiteral(
            "PRAGMA writable_schema = ON;"
            "UPDATE sqlite_master SET sql = 'CREATE INDEX Damage_Target_Name ON Damage_Target (Name)%1' "
            "WHERE name = 'Damage_Target_Name';"
            "PRAGMA writable_schema = OFF;");
        rawExec(path, define.arg(QStringLiteral(" WHERE 0")));
        rawExec(path, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                                     "INSERT INTO Damage_Target (Name) SELECT 'unlisted ' || i FROM n;"));
        rawExec(path, define.arg(QString()));
        return;
    }
    // For the other kinds, the root page of the table or of the index is found in sqlite_master
    // and filled with 0x5a bytes.
    qint64 root = 0;
    {
        dao::Database db = dao::OpenDatabase(path);
        const QString name = what == Damage::TableData ? QStringLiteral("Damage_Target")
                                                        : QStringLiteral("Damage_Target_Name");
        root = scalar(db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {name}).toLongLong();
        db.Close();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return;
    const QByteArray header = f.read(18);
    // The page size is the big-endian two-byte number at offset 16 of the header, 1 standing for
    // 65536; bytes 0x10 0x00 give 4096.
    qint64 pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    if (pageSize == 1)
        pageSize = 65536;
    // Pages are numbered from 1, so page 3 of a 4096-byte file starts at byte 8192.
    f.seek((root - 1) * pageSize);
    f.write(QByteArray(int(pageSize), char(0x5a)));
}

QStringList allRows(dao::Database& db)
{
    QStringList rows;
    // Each row comes out as "table|cell|cell", tables by name and rows by rowid; a NULL cell reads
    // as empty. Type 'table' also takes in SQLite's own tables, such as sqlite_sequence, when they
    // exist.
    dao::Recordset tables = db.OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    QStringList names;
    for (; !tables.IsEOF(); tables.MoveNext())
        names << tables.Fields(0).Value().toString();
    for (const QString& table : names) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList cells{table};
            for (int c = 0; c < rs.FieldCount(); ++c)
                cells << rs.Fields(c).Value().toString();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

void refuseWrite(dao::Database& db, const QString& table, const QString& event, const QString& when,
                 const QString& raise, const QString& message)
{
    // The trigger is named Refuse_<table>_<event>, so a second one for the same table and event
    // fails; all texts are spliced into the SQL as they are, so `message` must hold no single
    // quote.
    db.Execute(QStringLiteral("CREATE TRIGGER [Refuse_%1_%2] BEFORE %2 ON [%1] WHEN %3 "
                              "BEGIN SELECT RAISE(%4, '%5'); END")
                   .arg(table, event, when, raise, message));
}

int rowCount(dao::Database& db, const QString& sql, const QVariantList& params)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenDynaset, params);
    // The count is the recordset's RecordCount for the rows `sql` selects with `params` bound.
    return int(rs.RecordCount());
}

QVariant scalar(dao::Database& db, const QString& sql, const QVariantList& params)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenDynaset, params);
    // No row gives an empty QVariant.
    if (rs.IsEOF())
        return {};
    return rs.Fields(0).Value();
}

void insertRow(dao::Database& db, const QString& table, const QList<QPair<QString, QVariant>>& first,
               const QVariantMap& more)
{
    // Columns from `first` keep the order given, then those from `more` follow in key order;
    // values are bound as parameters, while names go into the SQL as written.
    QStringList cols;
    QVariantList values;
    for (const auto& [field, value] : first) {
        cols << field;
        values << value;
    }
    for (auto it = more.begin(); it != more.end(); ++it) {
        cols << it.key();
        values << it.value();
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    db.Execute(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                   .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               values);
}

ErrorReportCatcher::ErrorReportCatcher()
{
    // Each error report shown records ErrNumber and ErrDescription as they are at that moment and
    // gets a dialog that rejects itself on the next turn of the event loop, so its exec returns
    // with no user.
    Windows::Register(QStringLiteral("dlgError"), WindowKind::Modal, [this] {
        reports.push_back({ErrNumber, ErrDescription});
        auto* d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
}

ErrorReportCatcher::~ErrorReportCatcher()
{
    // The slot gets a factory for a real dlgError, whatever was registered before.
    Windows::Register(QStringLiteral("dlgError"), WindowKind::Modal, [] { return new dlgError; });
}

namespace {

// Whether the calling thread may pass over file permissions; sets it when
// `set` is given. False when the capabilities cannot be read.
bool dacOverride(const bool* set = nullptr)
{
    // Version 3 takes two data structs; CAP_DAC_OVERRIDE, with a number below 32, sits in the
    // first.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    constexpr unsigned bit = 1u << CAP_DAC_OVERRIDE;
    if (set) {
        // Only the effective set changes and the permitted set is left, so the override can be
        // raised again later; the result reads the state after the change.
        data[0].effective = *set ? (data[0].effective | bit) : (data[0].effective & ~bit);
        if (syscall(SYS_capset, &header, data) != 0)
            return false;
    }
    return (data[0].effective & bit) != 0;
}

} // namespace

NoPermissionOverride::NoPermissionOverride()
{
    // Dropped only when it is on at the start, and dropped_ tells the destructor to raise it
    // again; without the capability nothing changes.
    if (dacOverride()) {
        const bool off = false;
        dacOverride(&off);
        dropped_ = true;
    }
}

NoPermissionOverride::~NoPermissionOverride()
{
    if (dropped_) {
        const bool on = true;
        dacOverride(&on);
    }
}

namespace {

// The room left on the full disk, and the VFS it stands in for.
qint64 roomLeft = 0;
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs fullVfs{};
sqlite3_io_methods fullMethods{};
// State shared by FullDisk and the hooks below, so only one FullDisk should exist at a time.
WriteToDiskFunction programWrite = nullptr;

// A file of the full disk's VFS: the real VFS's file follows it.
struct FullFile {
    // `base` must come first, so the sqlite3_file SQLite passes can be read as a FullFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realFile(sqlite3_file* f)
{
    return reinterpret_cast<FullFile*>(f)->real;
}

// A method that hands the call on to the real file.
template <typename T>
struct HandOn;
template <typename R, typename... A>
struct HandOn<R (*)(sqlite3_file*, A...)> {
    // The member pointer picks which method of the real file gets the call, with the same
    // arguments.
    template <R (*sqlite3_io_methods::*Method)(sqlite3_file*, A...)>
    static R call(sqlite3_file* f, A... args)
    {
        sqlite3_file* real = realFile(f);
        return (real->pMethods->*Method)(real, args...);
    }
};
#define HAND_ON(method) &HandOn<decltype(sqlite3_io_methods::method)>::template call<&sqlite3_io_methods::method>

int fullWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    // A write larger than the room fails whole and writes nothing: with 4096 left a 4096-byte
    // write goes through and the next one fails.
    if (amount > roomLeft)
        return SQLITE_FULL; // what SQLite makes of ENOSPC
    roomLeft -= amount;
    sqlite3_file* real = realFile(f);
    return real->pMethods->xWrite(real, data, amount, offset);
}

int fullOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<FullFile*>(f);
    // The real file sits right after FullFile in the block SQLite allocates, which szOsFile sizes
    // for both.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    const sqlite3_io_methods* real = file->real->pMethods;
    if (real) {
        // One table shared by all files, rebuilt from the real file's methods at each open; the
        // optional methods stay null where the real file has none.
        fullMethods = sqlite3_io_methods{real->iVersion,
                                         HAND_ON(xClose),
                                         HAND_ON(xRead),
                                         fullWrite,
                                         HAND_ON(xTruncate),
                                         HAND_ON(xSync),
                                         HAND_ON(xFileSize),
                                         HAND_ON(xLock),
                                         HAND_ON(xUnlock),
                                         HAND_ON(xCheckReservedLock),
                                         HAND_ON(xFileControl),
                                         HAND_ON(xSectorSize),
                                         HAND_ON(xDeviceCharacteristics),
                                         real->xShmMap ? HAND_ON(xShmMap) : nullptr,
                                         real->xShmLock ? HAND_ON(xShmLock) : nullptr,
                                         real->xShmBarrier ? HAND_ON(xShmBarrier) : nullptr,
                                         real->xShmUnmap ? HAND_ON(xShmUnmap) : nullptr,
                                         real->xFetch ? HAND_ON(xFetch) : nullptr,
                                         real->xUnfetch ? HAND_ON(xUnfetch) : nullptr};
    }
    // A failed open that leaves no methods gives none here either.
    file->base.pMethods = real ? &fullMethods : nullptr;
    return rc;
}

long fullDiskWrite(int fd, const void* data, unsigned long size)
{
    // With no room the call fails with ENOSPC; otherwise at most the room is written, so with 100
    // left a 300-byte write writes at most 100 and the next call fails.
    if (roomLeft <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const long wrote = programWrite(fd, data, (unsigned long)(std::min<qint64>(qint64(size), roomLeft)));
    if (wrote > 0)
        roomLeft -= wrote;
    return wrote;
}

} // namespace

FullDisk::FullDisk(qint64 room)
{
    roomLeft = room;
    realVfs = sqlite3_vfs_find(nullptr);
    fullVfs = *realVfs;
    fullVfs.zName = "full-disk";
    fullVfs.szOsFile = int(sizeof(FullFile)) + realVfs->szOsFile;
    fullVfs.xOpen = fullOpen;
    fullVfs.pNext = nullptr;
    // Registered as the default, so only databases opened after this use the full disk; ones
    // already open keep their VFS.
    sqlite3_vfs_register(&fullVfs, 1);
    // The program's writer is kept for fullDiskWrite to call and for the destructor to put back.
    programWrite = WriteToDisk;
    WriteToDisk = fullDiskWrite;
}

void FullDisk::setRoom(qint64 room)
{
    roomLeft = room;
}

FullDisk::~FullDisk()
{
    WriteToDisk = programWrite;
    // The real VFS is made the default again before the full one is unregistered.
    sqlite3_vfs_register(realVfs, 1);
    sqlite3_vfs_unregister(&fullVfs);
}

UnwritableFolder::UnwritableFolder(const QString& path)
    : path_(path), permissions_(int(QFile::permissions(path)))
{
    // Read and execute for everyone, no write; the earlier permissions were read in the
    // initialiser before this change.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser
                                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    asUser_.emplace();
}

UnwritableFolder::~UnwritableFolder()
{
    // asUser_ is reset before the old permissions are put back.
    asUser_.reset();
    QFile::setPermissions(path_, QFile::Permissions(permissions_));
}

QString leaveCutCopy(const QString& source, const QString& target)
{
    QString path;
    {
        // The copy's destructor runs at the end of this block; the staged file is renamed away
        // first so that clean-up cannot remove it, then renamed back, leaving it as a kill would.
        // An empty string when either rename fails; otherwise only the file name is returned.
        StagedCopy copy(source, target);
        path = copy.Path();
        // Out of the way of the copy's own clean-up, which a kill never runs.
        if (!QFile::rename(path, path + QStringLiteral(".held")))
            return QString();
    }
    if (!QFile::rename(path + QStringLiteral(".held"), path))
        return QString();
    return QFileInfo(path).fileName();
}
