// Start-up.

#include "core/DatabaseMaintenance.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/frmSplash.h"
#include "platform/MsgBox.h"
#include "platform/dao/DatabaseFile.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Opens MainDB on the database file; `readOnly` gets the notice for a file
// the user cannot change, which is opened for reading. The program works
// beside no other program on the file: one in the middle of a write, or one
// that keeps it in WAL mode, is refused here (FileInUse).
void openMainDatabase(const QString& path, QString& readOnly)
{
    MainDB = dao::OpenDatabase(path);
    if (!dao::ReadOnlyReason(path).isEmpty()) {
        readOnly = dao::ReadOnlyNotice(path) + vbCrLf
                   + QStringLiteral("You can look at the records, but changes cannot be saved.");
        return;
    }
    try {
        dao::CheckNotInUse(path);
    } catch (...) {
        MainDB.Close();
        throw;
    }
}

} // namespace

void Main()
{
    Main(QCoreApplication::applicationDirPath());
}

void Main(const QString& programFolder)
{
    UpgradeNeeded = false;

    // The first failure skips the rest of start-up and is reported at its end.
    QString readOnly;
    bool folderKnown = true;
    const PendingError pending = CatchError([&] {
        auto splash = qobject_cast<frmSplash*>(Windows::Show(QStringLiteral("frmSplash")));
        if (splash) {
            splash->tmrSplashWait->setInterval(4000);
            splash->tmrSplashWait->start();
        }
        AppFolder = programFolder;
        folderKnown = ProgramFolderKnown();
        if (!folderKnown) {
            // No folder, no files of the program's: the names stay empty, so
            // that no path a window makes of them leads to a file elsewhere.
            OldDbFileName.clear();
            DbFileName.clear();
            return;
        }
        OldDbFileName = QStringLiteral("/Dravenly.mdb");
        DbFileName = QStringLiteral("/Dravenly11.mdb");
        // What copies cut off by a stop (the program killed, the power cut)
        // left beside the database.
        RemoveCutDatabaseCopies(AppFolder);
        FileSys = FileSystemObject();
        if (FileSys.FileExists(AppFolder + OldDbFileName))
            UpgradeNeeded = true; // the main window's first activation upgrades it
        else
            openMainDatabase(AppFolder + DbFileName, readOnly);
    });
    // Another program on the file is said plainly, as is a file that can be
    // read but not changed.
    if (!folderKnown)
        CheckProgramFolder(AppTitle);
    else if (pending.Number != 0)
        ReportError(pending);
    else if (!readOnly.isEmpty())
        MsgBox(readOnly, vbOKOnly + vbExclamation, AppTitle);
}
