// The error report: ShowCriticalError and the pending error handed to it.

#include "core/AppInfo.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/dlgError.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QDir>

PendingError::PendingError(long number, QString source, QString description)
    : Number(number), Source(std::move(source)), Description(std::move(description))
{
}

PendingError::PendingError(const dao::DaoError& e)
    : Number(e.Number()), Source(e.Source()), Description(e.Description())
{
}

PendingError::PendingError(const FileError& e)
    : Number(e.Number), Source(QStringLiteral("FileSystemObject")), Description(e.Description)
{
}

PendingError PendingError::FromException(const std::exception& e)
{
    // A DaoError keeps its own number, source and description; any other exception becomes the
    // Reserved number with a fixed source and its what() text read as UTF-8.
    if (auto dao = dynamic_cast<const dao::DaoError*>(&e))
        return PendingError(*dao);
    return PendingError(dao::err::Reserved, QStringLiteral("Quentara"), QString::fromUtf8(e.what()));
}

QString CriticalErrorMessage(long number)
{
    // Only "file not found" gets the missing-database text; every other number gets the shutdown
    // text.
    if (number == dao::err::FileNotFound)
        return QStringLiteral("A Critical Error has occurred. The database file that contains all of "
                              "Norvel data is missing. Please contact Halvering Software for technical "
                              "support ")
            + QStringLiteral("(Web Site: ") + SupportWebSite + QStringLiteral(")");
    return QStringLiteral("A Critical Error has occurred. The application will shut down. Please report "
                          "the error information on the Error Detail tab to Halvering Software.")
        + QChar(13) + QChar(13) + QStringLiteral("Web Site: ") + SupportWebSite;
}

void ShowCriticalError(const PendingError& pending)
{
    // The error is put into the shared Err globals for the report to read, and cleared again below
    // once the report is done.
    ErrNumber = pending.Number;
    ErrSource = pending.Source;
    ErrDescription = pending.Description;
    ErrType = QStringLiteral("Critical Error");
    // For number 0, ErrMessage keeps whatever it held before, and the clearing below does not
    // touch it.
    if (pending.Number != 0)
        ErrMessage = CriticalErrorMessage(pending.Number);

    // The report must not raise a second error of its own.
    try {
        // A run with only a QCoreApplication has no widgets, so a log entry is written instead; an
        // exception from either path is swallowed by the catch.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            Windows::Show(QStringLiteral("dlgError"));
        else
            WriteErrorLogEntry(); // no screen to show the window on
    } catch (...) {
    }

    ErrNumber = 0;
    ErrSource.clear();
    ErrDescription.clear();
    ErrType.clear();
}

void ReportError(const PendingError& pending)
{
    // "File in use" and "not updatable" are shown as a plain exclamation box with the error's own
    // description, not as a critical error.
    if (pending.Number == dao::err::FileInUse || pending.Number == dao::err::NotUpdatable) {
        MsgBox(pending.Description, vbOKOnly + vbExclamation, AppTitle);
        return;
    }
    ShowCriticalError(pending);
}

QString DiskFullNotice(const QString& path)
{
    return QStringLiteral("The disk that holds the database file '%1' is full: nothing was saved, and the file is "
                          "as it was. What you entered is still on the screen; make room on the disk, then save it "
                          "again.")
        .arg(QDir::toNativeSeparators(path));
}

void ReportOperationError(const PendingError& pending)
{
    // The windows write the database file only.
    if (pending.Number == 61 && pending.Source.startsWith(QLatin1String("DAO."))) {
        MsgBox(DiskFullNotice(AppFolder + DbFileName), vbOKOnly + vbExclamation, AppTitle);
        return;
    }
    ReportError(pending);
}
