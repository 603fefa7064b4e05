// The upgrade of a previous-layout database file found at start.
//
// A stop at any moment (the program killed, the power cut) or a failed step
// leaves the files in a state from which the next run goes on:
//  - the previous file is read through SQLite before anything else, so a hot
//    journal left by a stop inside the upgrade's write is rolled back first,
//    and no copy ever holds pages that were not committed;
//  - the upgrade writes a stamp into the file's header in its own
//    transaction: a previous file that carries one is upgraded already, and
//    the kept copy of the untouched file is never made again from it;
//  - the current file made from it carries the same stamp: a current file
//    with that stamp is in place already, and whatever the user entered in it
//    since stays; a current file without it is replaced.
// Copies go to a temporary file in the folder, are written through to the
// disk and renamed into place, so a cut copy never lies under a final name.

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/MsgBox.h"
#include "platform/dao/DatabaseFile.h"

#include <QRandomGenerator>

#include <limits>

std::function<void(UpgradePoint)> UpgradePointReached;

namespace {

const QString PreviousFile = QStringLiteral("/Dravenly.mdb");
const QString KeptCopy = QStringLiteral("/DravenlyOld_10.mdb");

void reach(UpgradePoint point)
{
    if (UpgradePointReached)
        UpgradePointReached(point);
}

std::int32_t newStamp()
{
    return std::int32_t(QRandomGenerator::global()->bounded(1, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

bool UpdateDatabase()
{
    MsgBox(QStringLiteral("The Norvel Database will now be updated to work with this new version of software."),
           vbOKOnly, QStringLiteral("Update Database"));

    const QString previous = AppFolder + PreviousFile;
    const QString kept = AppFolder + KeptCopy;
    const QString current = AppFolder + DbFileName;

    // True while the previous file holds the layout this run upgraded it to
    // and the upgraded file is not yet in place: a failure then puts the
    // untouched bytes back, so the next try starts from them again.
    bool previousChanged = false;
    bool openOnPrevious = false;
    bool upgraded = false;

    const PendingError pending = CatchError([&] {
        std::int32_t stamp = dao::FileStamp(previous);
        if (stamp == 0) {
            // Still the previous layout: keep a copy of it, then upgrade it.
            reach(UpgradePoint::BeforeKeptCopy);
            dao::CopyDatabaseFile(previous, kept, true);
            if (!FileSys.FileExists(kept))
                return;
            reach(UpgradePoint::AfterKeptCopy);

            MainDB = dao::OpenDatabase(previous);
            openOnPrevious = true;
            stamp = newStamp();
            // All or nothing, the stamp included.
            ApplyDatabaseUpdates(MainDB, [&] {
                dao::SetFileStamp(MainDB, stamp);
                reach(UpgradePoint::InsideUpgradeWrite);
            });
            previousChanged = true;
            MainDB.Close();
            openOnPrevious = false;
            reach(UpgradePoint::AfterCommit);
        }

        if (dao::FileStamp(current) != stamp) {
            dao::CopyDatabaseFile(previous, current, true);
            if (!FileSys.FileExists(current))
                return;
        }
        previousChanged = false;
        reach(UpgradePoint::AfterNewFileInPlace);

        MainDB = dao::OpenDatabase(current);
        // The upgrade is done once the current file is open; a previous file
        // that cannot be deleted is reported, and the next start deletes it.
        UpgradeNeeded = false;
        upgraded = true;
        reach(UpgradePoint::BeforeDelete);
        FileSys.DeleteFile(previous);
    });

    if (openOnPrevious)
        MainDB.Close();
    const PendingError restoreError = CatchError([&] {
        if (previousChanged)
            dao::CopyDatabaseFile(kept, previous, true);
    });
    // The first failure is the one reported; the kept copy still holds the
    // untouched file when putting it back failed too.
    if (pending.Number != 0)
        ShowCriticalError(pending);
    else if (restoreError.Number != 0)
        ShowCriticalError(restoreError);
    return upgraded;
}
