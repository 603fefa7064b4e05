#include "core/frmDataBackup.h"

#include "core/DatabaseMaintenance.h"
#include "platform/DriveFolderLists.h"
#include "platform/MsgBox.h"
#include "platform/dao/DatabaseFile.h"

#include <QPushButton>

namespace {

const QString Title = QStringLiteral("Database Backup");
const QString ErrorTitle = QStringLiteral("Backup Creation Error");

} // namespace

frmDataBackup::frmDataBackup(QWidget* parent)
    : DatabaseFileDialog(
          {Title, QStringLiteral("Select the drive and dirctory for the back up file"), "lstDir",
           QStringLiteral("All Norvel must be closed before the backup file can be created. Please save all "
                          "chages and close all forms."),
           "cmdBack", QStringLiteral("&Backup Now"), "cmdCancel", QStringLiteral("&Close")},
          parent),
      lstDir(folderList), cmdBack(actionButton), cmdCancel(closeButton)
{
    setObjectName(QStringLiteral("frmDataBackup"));
    connect(cmdBack, &QPushButton::clicked, this, &frmDataBackup::cmdBack_Click);
}

void frmDataBackup::cmdBack_Click()
{
    WithHourglass([this] { BackupDatabase(); });
}

void frmDataBackup::BackupDatabase()
{
    if (!CheckProgramFolder(ErrorTitle))
        return;
    if (MsgBox(QStringLiteral("Any existing backup files on the destination path") + vbCrLf
                   + QStringLiteral("will be over written.") + vbCrLf + vbCrLf
                   + QStringLiteral("Are you sure you want to proceed?"),
               vbYesNo, Title)
        == vbNo)
        return;

    const QString folder = lstDir->Path();
    const QString backup = BackupFileIn(folder);
    const QString database = AppFolder + DbFileName;
    bool closed = false;
    bool done = false;

    const PendingError failed = CatchError([&] {
        const FileSystemObject fs;
        if (!fs.FileExists(database))
            throw FileError{53, QStringLiteral("File not found: %1").arg(database)};
        if (!fs.FolderExists(folder))
            throw FileError{76, QStringLiteral("Path not found: %1").arg(folder)};
        // A backup is made only where a restore can open it again.
        if (!dao::EngineCanOpen(backup)) {
            MsgBox(QStringLiteral("The path of the backup folder is too long for a backup file:") + vbCrLf + folder
                       + vbCrLf + QStringLiteral("Please select a folder with a shorter path."),
                   vbOKOnly + vbExclamation, ErrorTitle);
            return;
        }
        // A backup cut off earlier left its temporary copy beside the backup.
        RemoveCutCopiesOf(backup);
        // Sizes of committed content: a hot journal is rolled back first, the
        // pages of a WAL that cannot be folded back are counted.
        const std::int64_t size = dao::SettleDatabaseFile(database);
        const std::int64_t freeSpace = BackupFreeSpace(folder);
        // The copy replaces the old backup, so its space counts as free.
        const std::int64_t oldSize = fs.FileExists(backup) ? fs.FileSize(backup) : 0;
        if (freeSpace + oldSize < size) {
            MsgBox(QStringLiteral("The backup destination does not have enough remaining ") + vbCrLf
                       + QStringLiteral("disk space for the backup database.") + vbCrLf
                       + QStringLiteral("Please select a new destination or make more space."),
                   vbOKOnly + vbExclamation, ErrorTitle);
            return;
        }

        // A damaged file never takes the place of the backup before it.
        CheckSoundBeforeBackup(database);

        CloseDatabaseWindowsAndMainDB();
        closed = true;
        // Written through to the disk before the message: the medium may be
        // taken out as soon as the backup is reported complete.
        if (freeSpace >= size) {
            // Room for both: the old backup stays until the new one is whole.
            dao::CopyDatabaseFile(database, backup, true);
        } else {
            // Only the old backup's own space makes it fit.
            dao::OverwriteWithDatabaseFile(database, backup, true);
        }

        if (fs.FileSize(backup) == size) {
            MsgBox(QStringLiteral("Database Backup has completed Successfully."), vbOKOnly,
                   QStringLiteral("Backup Complete"));
            setCursor(Qt::ArrowCursor);
            done = true;
        } else {
            MsgBox(QStringLiteral("There was an error creating the backup file.") + vbCrLf
                       + QStringLiteral("Please check the destination media for errors and try again"),
                   vbOKOnly + vbExclamation, ErrorTitle);
        }
    });
    if (failed.Number == dao::err::FileInUse) // another program has it: said plainly
        MsgBox(failed.Description, vbOKOnly + vbExclamation, ErrorTitle);
    else if (failed.Number != 0)
        MsgBox(QStringLiteral("There was an error creating the backup file.") + vbCrLf
                   + QStringLiteral("Please correct the error below and try again") + vbCrLf + vbCrLf
                   + ErrorReportLines(failed) + vbCrLf + QStringLiteral("Backup path and file: ") + backup,
               vbOKOnly + vbExclamation, ErrorTitle);

    EndFileWork(closed, done);
}
