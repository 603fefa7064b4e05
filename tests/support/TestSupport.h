#pragma once
// Test fixtures shared by every test: a temporary program folder holding a
// real database file, scripted answers to message boxes, and a way to act on
// a modal dialog once it is shown.

#include "platform/EventLog.h"
#include "platform/MsgBox.h"
#include "platform/dao/Dao.h"

#include <QList>
#include <QPair>
#include <QVariantMap>
#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>

class QWidget;

// A temporary folder that stands for the program's folder.
class TempAppFolder {
public:
    TempAppFolder();
    ~TempAppFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const; // name without leading separator
    // Writes a current-layout database "Dravenly11.mdb" (or `name`).
    QString makeCurrentDb(const QString& name = QStringLiteral("Dravenly11.mdb"));
    // Writes a previous-layout database "Dravenly.mdb" (or `name`).
    QString makePreviousDb(const QString& name = QStringLiteral("Dravenly.mdb"));
    // Makes a current-layout database, points AppFolder/DbFileName at this
    // folder and opens MainDB on it. The destructor closes MainDB.
    dao::Database& installCurrentDb();
    // Copies the program's report layout files (*.rpt) into this folder.
    void copyReportLayouts();

private:
    QTemporaryDir dir_;
};

// Records every message box and answers from a queue (the default answer when
// the queue is empty). Restores the previous handler when destroyed.
class ScriptedMsgBox {
public:
    explicit ScriptedMsgBox(int defaultAnswer = vbOK);
    ~ScriptedMsgBox();
    void queue(int answer) { answers_.push_back(answer); }
    const QList<MsgBoxCall>& calls() const { return calls_; }
    int count() const { return int(calls_.size()); }
    const MsgBoxCall& last() const { return calls_.back(); }
    void clear() { calls_.clear(); }
    QStringList prompts() const;

private:
    std::deque<int> answers_;
    QList<MsgBoxCall> calls_;
    int defaultAnswer_;
    MsgBoxHandler previous_;
};

// Records the entries written to the application event log instead of
// writing them; restores the log before it when destroyed.
class RecordingEventLog : public EventLog {
public:
    struct Entry {
        EntryType type;
        QString text;
    };
    RecordingEventLog();
    ~RecordingEventLog() override;
    void Write(EntryType type, const QString& text) noexcept override;
    const QList<Entry>& entries() const { return entries_; }

private:
    QList<Entry> entries_;
    EventLog* previous_;
};

// Stands in for the error window while it exists: each error report is
// recorded (number and description) and its window closed at once. Restores
// the program's error window when destroyed.
class ErrorReportCatcher {
public:
    struct Report {
        long number;
        QString description;
    };
    ErrorReportCatcher();
    ~ErrorReportCatcher();
    QList<Report> reports;
};

// Drops, while it lives, the calling thread's right as root to pass over
// file permissions (its effective CAP_DAC_OVERRIDE), so files and folders
// are read and written as their permissions allow an ordinary user.
class NoPermissionOverride {
public:
    NoPermissionOverride();
    ~NoPermissionOverride();
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
    bool dropped_ = false;
};

// Makes a folder unwritable while it lives: the folder loses its write
// permissions, and a test run by root gives up, for as long, the right to
// pass over them (the thread's effective CAP_DAC_OVERRIDE). Nothing can then
// be made, renamed or deleted in the folder; its files can still be read.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    QString path_;
    int permissions_;
    std::optional<NoPermissionOverride> asUser_;
};

// A volume that has room for only `room` more bytes while this lives: a
// copy's write beyond them fails as on a full disk (ENOSPC, through
// WriteToDisk), and so does a write of SQLite's (SQLITE_FULL, as SQLite
// reports ENOSPC, through a VFS that stands in for the default one; files
// opened before keep theirs).
class FullDisk {
public:
    explicit FullDisk(qint64 room = 0);
    ~FullDisk();
    // Room made (or taken) on it: `room` more bytes from now on.
    void setRoom(qint64 room);
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// Closes every window (the main window with its child windows, dialogs left
// open) and deletes them, so the next test starts with empty window slots.
void unloadAllWindows();

// Calls `action` with the next modal dialog that becomes active (checked from
// the event loop); `action` must close the dialog.
void onNextModal(std::function<void(QWidget*)> action);

// The object names of the controls the focus of `window` visits: where it is
// once the window is active, then where each of `tabs` presses of Tab (with
// `modifiers`) takes it. "<none>" for no focus, "<unnamed>" for a control
// without a name.
QStringList focusWalk(QWidget* window, int tabs, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes a file with these bytes; false when it cannot be written.
bool writeFileBytes(const QString& path, const QByteArray& bytes);
// The names of the files and folders in a folder, sorted.
QStringList entriesOf(const QString& folder);
// The permission bits of a file (as stat(2) gives them); -1 when missing.
int fileMode(const QString& path);
// Sets them; false when they cannot be set.
bool setFileMode(const QString& path, int mode);
// Those of a new file of the user's: 0666 less the umask.
int newFileMode();

// Leaves the database file `path` as a stop inside a write leaves it: pages of
// a write that was never committed are in the file, and a hot journal beside
// it holds what they replaced. Returns the file's committed bytes.
QByteArray leaveHotJournal(const QString& path);

struct sqlite3;

// Another program on a database file (a database tool the user left open):
// a connection of its own through SQLite's C API, beside the program's
// layer, with no wait for a lock. Its rows go to a table of its own,
// Other_Rows (Name TEXT), made when first needed. Closed when it goes.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    // Runs `sql`; SQLite's result code.
    int exec(const QString& sql);
    // Switches the file to WAL mode and commits `rows` rows; while the
    // connection is open they are in the WAL only, never checkpointed.
    void commitInWalMode(int rows);
    // Begins a write and leaves it open: a row written, a journal beside the
    // file, the file's write lock held.
    void beginWrite();
    int commit() { return exec(QStringLiteral("COMMIT")); }
    void close();

private:
    sqlite3* db_ = nullptr;
};

// Leaves the database file `path` in WAL mode as a program stopped while it
// had it open leaves it: `rows` committed rows of Other_Rows in a WAL beside
// it ("-wal"), none of them in the file itself.
void leaveWal(const QString& path, int rows);

// The same, made as it happens: another program, in a process of its own,
// switches the file to WAL mode, commits `rows` rows of Other_Rows and ends
// without closing, so the WAL ("-wal") and its index ("-shm") stay beside
// the file. No connection of this process may be open on the file.
void leaveWalOfStoppedProgram(const QString& path, int rows);

// The temporary file that a copy of `source` to `target` leaves when the
// program is killed before the copy is committed (StagedCopy); returns its
// file name. The copy object itself is gone again, so nothing leaks.
QString leaveCutCopy(const QString& source, const QString& target);

// How damageDatabase damages a file.
enum class Damage {
    IndexRootPage, // the root page of an index (of several pages) overwritten
    IndexEntries,  // entries of rows missing from an index
    TableData,     // a page of a table's rows overwritten
};
// Damages the database file `path` so that it still opens but fails SQLite's
// integrity check. The damage lies in a table of its own, Damage_Target, of
// 2000 rows with an index Damage_Target_Name (2010 rows when the index misses
// entries).
void damageDatabase(const QString& path, Damage what = Damage::IndexRootPage);

// The program's report layout file `name` (e.g. "ScoutPhoneList.rpt") as the
// source tree holds it.
QString reportLayoutFile(const QString& name);

// Number of rows `sql` returns.
int rowCount(dao::Database& db, const QString& sql, const QVariantList& params = {});
// The first column of the first row, or a null QVariant.
QVariant scalar(dao::Database& db, const QString& sql, const QVariantList& params = {});
// Inserts one row into `table`: the fields and values of `first`, then those
// of `more`, every value a bound parameter.
void insertRow(dao::Database& db, const QString& table, const QList<QPair<QString, QVariant>>& first,
               const QVariantMap& more = {});

// Every row of every table of the file, one text per row ("Table|v1|v2...",
// in rowid order): what a write that failed must leave exactly as it was.
QStringList allRows(dao::Database& db);
// Makes the file refuse `event` ("DELETE", "INSERT" or "UPDATE") on `table`
// where `when` holds (SQL on old/new), with a trigger raising `raise` (ABORT,
// or ROLLBACK, which ends the whole transaction) and `message`.
void refuseWrite(dao::Database& db, const QString& table, const QString& event, const QString& when,
                 const QString& raise, const QString& message);
