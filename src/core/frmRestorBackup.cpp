#include "core/frmRestorBackup.h"

#include "core/DatabaseLayout.h"
#include "core/DatabaseMaintenance.h"
#include "platform/DriveFolderLists.h"
#include "platform/MsgBox.h"
#include "platform/dao/DatabaseFile.h"

#include <QPushButton>

namespace {

const QString ErrorTitle = QStringLiteral("Database Restore Error");

} // namespace

frmRestorBackup::frmRestorBackup(QWidget* parent)
    : DatabaseFileDialog(
          {QStringLiteral("Restore Database from Backup"), QStringLiteral("Set the path to the backup database location"),
           "lstFolders",
           QStringLiteral("WARNING: all forms need to be closed before running this restore. Please close all "
                          "forms before procedding with the backup."),
           "cmdRestore", QStringLiteral("&Restore Now"), "cmdClose", QStringLiteral("&Close")},
          parent),
      lstFolders(folderList), cmdRestore(actionButton), cmdClose(closeButton)
{
    setObjectName(QStringLiteral("frmRestorBackup"));
    connect(cmdRestore, &QPushButton::clicked, this, &frmRestorBackup::cmdRestore_Click);
}

void frmRestorBackup::cmdRestore_Click()
{
    WithHourglass([this] { RestoreDatabase(); });
}

void frmRestorBackup::RestoreDatabase()
{
    if (!CheckProgramFolder(ErrorTitle))
        return;
    if (MsgBox(QStringLiteral("Any new data added since the last backup will be lost.") + vbCrLf
                   + QStringLiteral("Are you sure you want to proceed?"),
               vbYesNo, QStringLiteral("Database Restore"))
        == vbNo)
        return;

    const QString backup = ChosenBackupFile();
    const QString database = AppFolder + DbFileName;
    bool closed = false;
    bool copied = false;

    const PendingError failed = CatchError([&] {
        const FileSystemObject fs;
        if (!fs.FileExists(backup)) {
            MsgBox(QStringLiteral("A backup Database file does not exist in the selected path.") + vbCrLf
                       + QStringLiteral("Please select a drive and directory that contains a") + vbCrLf
                       + QStringLiteral("valid backup database file."),
                   vbOKOnly, QStringLiteral("Restore Database Error"));
            return;
        }
        // The backup is copied beside the database and checked before
        // anything is closed: a damaged file, or a file of another layout,
        // never takes the database's place. The copy rolls back a hot journal
        // beside the backup first, and holds the pages of a WAL beside it;
        // its size is that of the backup's content.
        dao::DatabaseFileCopy copy(backup, database);
        const std::int64_t size = copy.Size();
        try {
            CheckCurrentLayoutFile(copy.Path());
        } catch (const dao::DaoError& e) {
            // What the check finds is the backup's: the user knows that file,
            // not the copy's temporary name.
            throw dao::DaoError(e.Number(), e.Source(), QString(e.Description()).replace(copy.Path(), backup));
        }

        CloseDatabaseWindowsAndMainDB();
        closed = true;
        copy.Commit(true);
        copied = true;

        if (fs.FileSize(database) == size) {
            MsgBox(QStringLiteral("Database Restore has completed Successfully."), vbOKOnly,
                   QStringLiteral("Restore Complete"));
            setCursor(Qt::ArrowCursor);
        } else {
            MsgBox(QStringLiteral("There was an error restoring the backup file.") + vbCrLf
                       + QStringLiteral("Please check the destination drive for errors and try again"),
                   vbOKOnly + vbExclamation, ErrorTitle);
        }
    });
    if (failed.Number == dao::err::FileInUse) // another program has it: said plainly
        MsgBox(failed.Description, vbOKOnly + vbExclamation, ErrorTitle);
    else if (failed.Number != 0)
        MsgBox(QStringLiteral("There was an error restoring from the backup file.") + vbCrLf
                   + QStringLiteral("Please correct the error below and try again") + vbCrLf + vbCrLf
                   + ErrorReportLines(failed) + vbCrLf + QStringLiteral("Backup path and file: ") + backup + vbCrLf
                   + QStringLiteral("Destination: ") + database,
               vbOKOnly + vbExclamation, ErrorTitle);

    EndFileWork(closed, copied);
}
