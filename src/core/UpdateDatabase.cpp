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
// A current file that holds records, or a kept copy of an earlier upgrade,
// is copied aside under a name of its own before anything replaces it, and
// the user is told where; a run after a stop finds that copy by its bytes
// and makes none again.

#include "core/DatabaseLayout.h"
#include "core/DatabaseMaintenance.h"
#include "core/Module1.h"
#include "platform/MsgBox.h"
#include "platform/dao/DatabaseFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <limits>
#include <optional>

std::function<void(UpgradePoint)> UpgradePointReached;

namespace {

const QString PreviousFile = QStringLiteral("/Dravenly.mdb");
const QString KeptCopy = QStringLiteral("/DravenlyOld_10.mdb");
const QString UpdateTitle = QStringLiteral("Update Database");

void reach(UpgradePoint point)
{
    if (UpgradePointReached)
        UpgradePointReached(point);
}

std::int32_t newStamp()
{
    return std::int32_t(QRandomGenerator::global()->bounded(1, std::numeric_limits<std::int32_t>::max()));
}

// Whether two files hold the same bytes.
bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

// Copies the file at `path`, which the upgrade is about to replace, to a new
// file beside it named for what it is and when ("Dravenly11 before upgrade
// 2026-12-17 1530.mdb"), never over another file. A copy with the same bytes
// already there under such a name (from a run that was stopped) is the copy.
// Returns the copy's path.
QString keepBeforeUpgrade(const QString& path)
{
    const QFileInfo file(LinkedFile(path));
    const QDir folder = file.dir();
    const QString stem = QFileInfo(path).completeBaseName() + QStringLiteral(" before upgrade ");
    for (const QString& name : folder.entryList({stem + QStringLiteral("*.mdb")}, QDir::Files)) {
        if (sameBytes(folder.filePath(name), file.filePath()))
            return folder.filePath(name);
    }
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmm"));
    auto copyName = [&](int n) {
        return folder.filePath(stem + when + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString())
                               + QStringLiteral(".mdb"));
    };
    // Its committed content (a hot journal beside it rolled back first, the
    // pages of a WAL it was left with included), staged under a temporary
    // name of the file's own, which start-up removes when a stop cuts the
    // copy off; a file that is no database is copied as its bytes are. A
    // failure names the copy it was making, not the file it copies.
    std::optional<dao::DatabaseFileCopy> databaseCopy;
    std::optional<StagedCopy> bytesCopy;
    try {
        try {
            databaseCopy.emplace(file.filePath(), file.filePath());
        } catch (const dao::DaoError& e) {
            if (e.Number() == dao::err::FileInUse)
                throw;
            bytesCopy.emplace(file.filePath(), file.filePath());
        }
    } catch (FileError& e) {
        e.Description.replace(file.filePath(), copyName(1));
        throw;
    }
    auto commitNew = [&](const QString& path) {
        if (databaseCopy)
            databaseCopy->CommitNew(path, true);
        else
            bytesCopy->CommitNew(path, true);
    };
    for (int n = 1;; ++n) {
        try {
            commitNew(copyName(n));
            return copyName(n);
        } catch (const FileError& e) {
            if (e.Number != 58 || n >= 100)
                throw;
        }
    }
}

// What the user can do about a failure of the upgrade.
QString upgradeAdvice(const PendingError& error)
{
    switch (error.Number) {
    case dao::err::FileInUse:
        return QStringLiteral("Another program is working on the file named below. Close that program, then start "
                              "this program again.");
    case 61:
        return QStringLiteral("The disk is full. Make room on it, then start the program again.");
    case 70:
    case dao::err::NotUpdatable:
        return QStringLiteral("You may not change the file named below, or make files in its folder. Move the "
                              "program's folder, with all its files, into a folder of your own (your home folder, "
                              "for example), then start the program from there.");
    // The file is not in the previous layout: no database, a damaged one,
    // or one with a table or field the steps make or without one they read.
    case dao::err::UnrecognizedFormat:
    case 3049:
    case dao::err::TableExists:
    case dao::err::ObjectExists:
    case dao::err::ItemNotFound:
    case dao::err::InputTableNotFound:
    case dao::err::TooFewParameters:
        return QStringLiteral("It is no database file of the previous version of the program: it may be empty, "
                              "damaged, of another program, or updated already. Move it out of the program's "
                              "folder, then start the program again.");
    default:
        return QStringLiteral("Correct the error below, then start the program again.");
    }
}

// The plain report of an upgrade that failed: which file could not be
// upgraded and why, what became of it, and what the user can do; the error
// below names the file the failed step was writing.
void reportFailedUpgrade(const QString& previous, const QString& kept, const PendingError& error, bool putBack)
{
    const QString file = QDir::toNativeSeparators(previous);
    const QString left = putBack
        ? QStringLiteral("It was left as it was.")
        : QStringLiteral("It could not be put back as it was; its content before the update is kept in '%1'.")
              .arg(QDir::toNativeSeparators(kept));
    MsgBox(QStringLiteral("The database file '%1' could not be updated to work with this version of software. %2")
                   .arg(file, left)
               + vbCrLf + vbCrLf + upgradeAdvice(error) + vbCrLf + vbCrLf + ErrorReportLines(error),
           vbOKOnly + vbExclamation, UpdateTitle);
}

} // namespace

bool UpdateDatabase()
{
    if (!CheckProgramFolder(UpdateTitle))
        return false;
    MsgBox(QStringLiteral("The Norvel Database will now be updated to work with this new version of software."),
           vbOKOnly, UpdateTitle);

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

        // What the upgrade replaces is kept first: a kept copy of an earlier
        // upgrade (one of this upgrade's own holds the untouched bytes), and
        // a current file that holds records and is not this upgrade's result.
        QStringList keptAside;
        if (stamp == 0 && FileSys.FileExists(kept) && !sameBytes(kept, previous))
            keptAside << keepBeforeUpgrade(kept);
        if (FileSys.FileExists(current) && (stamp == 0 || dao::FileStamp(current) != stamp) && HoldsRecords(current))
            keptAside << keepBeforeUpgrade(current);
        if (!keptAside.isEmpty()) {
            reach(UpgradePoint::AfterReplacedFilesKept);
            MsgBox(QStringLiteral("The update replaces files that were already in the program's folder. They "
                                  "were kept as:")
                       + vbCrLf + keptAside.join(vbCrLf),
                   vbOKOnly + vbInformation, UpdateTitle);
        }

        if (stamp == 0) {
            // Still the previous layout: keep a copy of it, then upgrade it.
            reach(UpgradePoint::BeforeKeptCopy);
            dao::CopyDatabaseFile(previous, kept, true);
            if (!FileSys.FileExists(kept))
                return;
            reach(UpgradePoint::AfterKeptCopy);

            // A file the user may only read is upgraded in a copy of itself
            // that the user may write, put in its place.
            if (!dao::ReadOnlyReason(previous).isEmpty())
                dao::CopyDatabaseFile(previous, previous, true);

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
    // Said plainly: the first failure is the one reported; the kept copy
    // still holds the untouched file when putting it back failed too.
    if (upgraded && pending.Number != 0) {
        MsgBox(QStringLiteral("The Norvel Database was updated and is open. The database file of the previous "
                              "version '%1' could not be removed; the program removes it at its next start.")
                       .arg(QDir::toNativeSeparators(previous))
                   + vbCrLf + vbCrLf + ErrorReportLines(pending),
               vbOKOnly + vbExclamation, UpdateTitle);
    } else if (pending.Number != 0 || restoreError.Number != 0) {
        reportFailedUpgrade(previous, kept, pending.Number != 0 ? pending : restoreError, restoreError.Number == 0);
    }
    return upgraded;
}
