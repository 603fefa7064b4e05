#pragma once
// Program-wide state and the shared services every window calls.

#include "platform/dao/Dao.h"
#include "platform/FileSystem.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>

// The program's one open connection to AppFolder + DbFileName.
extern dao::Database MainDB;
// Folder of the executable, without a trailing separator.
extern QString AppFolder;
// "/Dravenly.mdb", the previous layout's file; "/Dravenly11.mdb", the current one.
extern QString OldDbFileName;
extern QString DbFileName;
// The date picked in dlgCalendar as text; "" when nothing was picked.
extern QString CalendarDate;
// The error being reported (set only while dlgError is shown, but ErrMessage,
// which keeps its last text).
extern long ErrNumber;
extern QString ErrSource;
extern QString ErrDescription;
extern QString ErrType;
extern QString ErrMessage;
extern FileSystemObject FileSys;
extern bool UpgradeNeeded;

// The error a caller has just caught, handed to ShowCriticalError once.
struct PendingError {
    long Number = 0;
    QString Source;
    QString Description;

    PendingError() = default;
    PendingError(long number, QString source, QString description);
    explicit PendingError(const dao::DaoError& e);
    explicit PendingError(const FileError& e); // source "FileSystemObject"
    // Any exception: a DaoError keeps its number; anything else is reported
    // with number 3000 and its what() text.
    static PendingError FromException(const std::exception& e);
};

// Reports the error in dlgError (modal) and the event log, then clears it.
// A caller hands over the error it has just caught, once:
//     catch (const dao::DaoError& e) { ShowCriticalError(PendingError(e)); }
// (CatchError and RunReported below do this for a whole step.) The report
// itself never throws.
void ShowCriticalError(const PendingError& pending);
// The message ShowCriticalError composes for the error number.
QString CriticalErrorMessage(long number);
// Reports an error the user can act on, and that ends nothing, in a plain
// message box: the database file held by another program (FileInUse), a
// change refused on a file that can be read but not changed (NotUpdatable).
// Any other error goes to ShowCriticalError.
void ReportError(const PendingError& pending);
// Reports an error of a window's operation, which writes what the user
// entered: as ReportError does, and a write that found the disk full (61)
// is said plainly too (DiskFullNotice).
void ReportOperationError(const PendingError& pending);
// "The disk that holds the database file '<path>' is full": nothing was
// saved, the file is as it was, and what the user entered can be saved
// again once there is room.
QString DiskFullNotice(const QString& path);

// Runs `step` and returns the error it threw; Number is 0 when it threw none.
template <class F>
PendingError CatchError(F&& step)
{
    try {
        step();
    } catch (const dao::DaoError& e) {
        return PendingError(e);
    } catch (const FileError& e) {
        return PendingError(e);
    } catch (const std::exception& e) {
        return PendingError::FromException(e);
    }
    return {};
}

// Runs `step`; an error it throws is reported through ReportOperationError.
// Returns true when the step ran without error. This is the closing error test
// of the windows' operations.
template <class F>
bool RunReported(F&& step)
{
    const PendingError pending = CatchError(std::forward<F>(step));
    if (pending.Number == 0)
        return true;
    ReportOperationError(pending);
    return false;
}

// True when `text` is empty or reads as a date; else shows the invalid-date
// message and returns false.
bool ValidDate(const QString& text);
QDate FirstOfMonth(const QDate& d);
QDate LastOfMonth(const QDate& d);

// Dates as the system's short date form (M/d/yyyy) and back. ParseDate accepts
// the forms a user of that locale types (3/5/2001, 03/05/01, 3-5-2001,
// 2001-03-05, Mar 5 2001, March 5, 2004, 5 March 2004), with or without a
// time of day (3/5/2004 10:30 PM); an impossible date gives an invalid QDate.
// ParseDateTime reads the same texts and keeps the time of day (midnight when
// none was typed).
QString FormatShortDate(const QDate& d);
QDate ParseDate(const QString& text);
QDateTime ParseDateTime(const QString& text);

// Shows dlgCalendar modally; the result is in CalendarDate.
void ShowCalendar(QWidget* parent = nullptr);

// The main window's activation runs this while UpgradeNeeded is set.
bool UpdateDatabase();

// The points of UpdateDatabase at which a stop (the program killed, the power
// cut) or a failure leaves the files in a state of their own; the next run
// goes on from each. Tests install a function here that stops the program,
// or makes the next step fail, at one of them.
enum class UpgradePoint {
    AfterReplacedFilesKept, // the files it will replace copied aside, the user not yet told
    BeforeKeptCopy,      // the previous file untouched, no copy kept yet
    AfterKeptCopy,       // its copy kept, the file not yet changed
    InsideUpgradeWrite,  // the upgrade written but not committed
    AfterCommit,         // the previous file upgraded in place
    AfterNewFileInPlace, // the upgraded file in place under the current name
    BeforeDelete,        // the current file open, the previous file still there
};
extern std::function<void(UpgradePoint)> UpgradePointReached;

// Start-up: the program's folder is the executable's; the overload takes
// another folder in its place (tests).
void Main();
void Main(const QString& programFolder);
