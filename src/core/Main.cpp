// Start-up.

#include "core/DatabaseMaintenance.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/frmSplash.h"

#include <QCoreApplication>
#include <QTimer>

void Main()
{
    Main(QCoreApplication::applicationDirPath());
}

void Main(const QString& programFolder)
{
    UpgradeNeeded = false;

    // The first failure skips the rest of start-up and is reported at its end.
    const PendingError pending = CatchError([&] {
        auto splash = qobject_cast<frmSplash*>(Windows::Show(QStringLiteral("frmSplash")));
        if (splash) {
            splash->tmrSplashWait->setInterval(4000);
            splash->tmrSplashWait->start();
        }
        AppFolder = programFolder;
        OldDbFileName = QStringLiteral("/Dravenly.mdb");
        DbFileName = QStringLiteral("/Dravenly11.mdb");
        // What copies cut off by a stop (the program killed, the power cut)
        // left beside the database.
        RemoveCutDatabaseCopies(AppFolder);
        FileSys = FileSystemObject();
        if (FileSys.FileExists(AppFolder + OldDbFileName))
            UpgradeNeeded = true; // the main window's first activation upgrades it
        else
            MainDB = dao::OpenDatabase(AppFolder + DbFileName);
    });
    if (pending.Number != 0)
        ShowCriticalError(pending);
}
