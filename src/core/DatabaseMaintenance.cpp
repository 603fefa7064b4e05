/*
 * Helpers for the File menu's maintenance commands. Each command first confirms that the program
 * folder is known. Repair closes the database windows in list order, then MainDB, captures the
 * repair's error, reopens MainDB in every case and reports one error. Backup builds its file name
 * from a folder, refuses an unsound file by throwing, and reads free space through a replaceable
 * function pointer. Cut-copy cleanup runs over the database, previous-layout, kept-copy and backup
 * names in the program folder.
 */
#include "core/DatabaseMaintenance.h"

#include "core/Windows.h"
#include "platform/MsgBox.h"
#include "platform/dao/DatabaseFile.h"

#include <QFileInfo>

namespace {

// The leading slash lets the name be appended straight to a folder path; BackupFileIn first strips
// the folder's own trailing slashes so none are doubled.
const QString BackupFileName = QStringLiteral("/Dravenly11_Backup");

std::int64_t volumeFreeSpace(const QString& folder)
{
    return FileSystemObject().FreeSpace(folder);
}

} // namespace

// A plain function pointer, so replacing it is one assignment; it starts on the real volume query.
FreeSpaceFunction BackupFreeSpace = volumeFreeSpace;

bool ProgramFolderKnown()
{
    const QFileInfo folder(AppFolder);
    // A relative path fails too: it would resolve against the working directory, not the program's
    // folder.
    return !AppFolder.isEmpty() && folder.isAbsolute() && folder.isDir();
}

QString ProgramFolderUnknownNotice()
{
    return QStringLiteral("The program cannot tell the name of its own folder: the name of that folder, or of a "
                          "folder above it, is not valid text (as names from an old archive can be). It opens and "
                          "changes no database file until it can.")
        + vbCrLf + vbCrLf
        + QStringLiteral("Move the program's folder, with all its files, into a folder whose name is plain text "
                         "(your home folder, for example), then start the program from there.");
}

bool CheckProgramFolder(const QString& title)
{
    if (ProgramFolderKnown())
        return true;
    MsgBox(ProgramFolderUnknownNotice(), vbOKOnly + vbExclamation, title);
    return false;
}

const QStringList& DatabaseWindows()
{
    static const QStringList windows = {
        QStringLiteral("frmScouts"),          QStringLiteral("frmPackInformation"),
        QStringLiteral("frmPackDenPositions"), QStringLiteral("frmInsigniaInfo"),
        QStringLiteral("frmEditAssignedAward"), QStringLiteral("frmCreatePurchaseList"),
        QStringLiteral("frmAssignInsignias"), QStringLiteral("frmAdults"),
        QStringLiteral("frmAddPellmark"),     QStringLiteral("frmAddAdultAwards"),
        QStringLiteral("frmDenInfo"),
    };
    // Built once on the first call, so the returned reference stays valid for the program's whole
    // run.
    return windows;
}

void CloseDatabaseWindowsAndMainDB()
{
    for (const QString& name : DatabaseWindows())
        Windows::Close(name);
    // MainDB is closed only after the windows, because those windows keep record sets on it.
    MainDB.Close();
}

PendingError ReopenMainDB()
{
    return CatchError([] { MainDB = dao::OpenDatabase(AppFolder + DbFileName); });
}

void RepairDatabaseFile()
{
    if (!CheckProgramFolder(AppTitle))
        return;
    CloseDatabaseWindowsAndMainDB();
    const PendingError failed = CatchError([] { dao::RepairDatabase(AppFolder + DbFileName); });
    // The reopen runs even when the repair failed, so MainDB is opened again in every case.
    const PendingError reopenFailed = ReopenMainDB();
    // Only one error is shown, and the repair's comes first: if both fail, the reopen error is
    // dropped; the reopen error is shown only after a successful repair.
    if (failed.Number != 0)
        ReportError(failed);
    else if (reopenFailed.Number != 0)
        ReportError(reopenFailed);
}

void RemoveCutDatabaseCopies(const QString& folder)
{
    // Restore and the upgrade copy to the database's name, the upgrade to the
    // previous file's and to its kept copy's, backup to its own; a name that
    // is a link is copied to beside the file it points to.
    for (const QString& name : {DbFileName, OldDbFileName, QStringLiteral("/DravenlyOld_10.mdb"), BackupFileName})
        RemoveCutCopiesOf(folder + name);
}

QString BackupFileIn(const QString& folder)
{
    QString path = folder;
    // Every trailing slash goes: "/data//" gives "/data/Dravenly11_Backup", and "/" gives
    // "/Dravenly11_Backup".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path + BackupFileName;
}

void CheckSoundBeforeBackup(const QString& path)
{
    const QStringList problems = dao::IntegrityProblems(path);
    if (problems.isEmpty())
        return;
    // Only the first problem is named; with three problems the suffix is " (and 2 more)", with one
    // it is empty.
    const QString more = problems.size() > 1 ? QStringLiteral(" (and %1 more)").arg(problems.size() - 1) : QString();
    throw dao::DaoError(3049, QStringLiteral("DAO.DBEngine"),
                        QStringLiteral("The database file is damaged: %1%2. Choose Repair Database in the File "
                                       "menu, then make the backup again.")
                            .arg(problems.first(), more));
}

QString ErrorReportLines(const PendingError& error)
{
    // A non-negative number gets a blank where a minus sign would stand: 3049 is written " 3049",
    // -5 is written "-5".
    const QString number = error.Number < 0 ? QString::number(error.Number)
                                            : QLatin1Char(' ') + QString::number(error.Number);
    return QStringLiteral("Error: ") + error.Description + vbCrLf + QStringLiteral("Error Number: ") + number;
}
