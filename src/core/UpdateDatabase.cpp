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
    // upgraded file is in place under the current name, a failure then puts
    // the untouched bytes back, so that the next try starts from them again
    // and never copies an upgraded file over the kept copy.
    bool previousChanged = false;
    auto restorePrevious = [&] {
        if (previousChanged)
            FileSys.CopyFile(kept, previous, true);
        previousChanged = false;
    };

    bool openOnPrevious = false;
    PendingError pending;
    try {
        // Every copy goes to a temporary name in the target's folder and is
        // renamed into place, so no copy cut short lies under the final name.
        FileSys.CopyFile(previous, kept, true);
        if (!FileSys.FileExists(kept))
            return false;

        MainDB = dao::OpenDatabase(previous);
        openOnPrevious = true;
        // All or nothing: a failing step leaves the file as it was.
        ApplyDatabaseUpdates(MainDB);
        previousChanged = true;
        MainDB.Close();
        openOnPrevious = false;

        FileSys.CopyFile(previous, current, true);
        if (!FileSys.FileExists(current)) {
            restorePrevious();
            return false;
        }

        MainDB = dao::OpenDatabase(AppFolder + DbFileName);
        previousChanged = false;
        FileSys.DeleteFile(previous);
        UpgradeNeeded = false;
        return true;
    } catch (const dao::DaoError& e) {
        pending = PendingError(e);
    } catch (const FileError& e) {
        pending = PendingError(e);
    } catch (const std::exception& e) {
        pending = PendingError::FromException(e);
    }

    // Stopped: no database stays open on the previous-layout file.
    if (openOnPrevious)
        MainDB.Close();
    try {
        restorePrevious();
    } catch (const FileError&) {
        // The kept copy still holds the untouched file; the report below
        // names the first failure.
    }
    ShowCriticalError(pending);
    return false;
}
