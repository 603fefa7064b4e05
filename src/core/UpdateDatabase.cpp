// The upgrade of a previous-layout database file found at start.

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/MsgBox.h"

namespace {

const QString PreviousFile = QStringLiteral("/Dravenly.mdb");
const QString KeptCopy = QStringLiteral("/DravenlyOld_10.mdb");
const QString CurrentFile = QStringLiteral("/Dravenly11.mdb");

} // namespace

bool UpdateDatabase()
{
    MsgBox(QStringLiteral("The Norvel Database will now be updated to work with this new version of software."),
           vbOKOnly, QStringLiteral("Update Database"));

    const QString previous = AppFolder + PreviousFile;
    const QString kept = AppFolder + KeptCopy;
    const QString current = AppFolder + CurrentFile;

    // True once the previous-layout file holds the upgraded layout; until the
    // upgraded file is open under the current name, a stop puts the
    // untouched bytes back, so that the next try starts from them again and
    // never copies an upgraded file over the kept copy.
    bool previousChanged = false;
    bool openOnPrevious = false;
    bool upgraded = false;

    // Every copy goes to a temporary name in the target's folder and is
    // renamed into place, so no copy cut short lies under the final name.
    const PendingError pending = CatchError([&] {
        FileSys.CopyFile(previous, kept, true);
        if (!FileSys.FileExists(kept))
            return;

        MainDB = dao::OpenDatabase(previous);
        openOnPrevious = true;
        // All or nothing: a failing step leaves the file as it was.
        ApplyDatabaseUpdates(MainDB);
        previousChanged = true;
        MainDB.Close();
        openOnPrevious = false;

        FileSys.CopyFile(previous, current, true);
        if (!FileSys.FileExists(current))
            return;

        MainDB = dao::OpenDatabase(AppFolder + DbFileName);
        previousChanged = false;
        FileSys.DeleteFile(previous);
        UpgradeNeeded = false;
        upgraded = true;
    });

    if (openOnPrevious)
        MainDB.Close();
    const PendingError restoreError = CatchError([&] {
        if (previousChanged)
            FileSys.CopyFile(kept, previous, true);
    });
    // The first failure is the one reported; the kept copy still holds the
    // untouched file when putting it back failed too.
    if (pending.Number != 0)
        ShowCriticalError(pending);
    else if (restoreError.Number != 0)
        ShowCriticalError(restoreError);
    return upgraded;
}
