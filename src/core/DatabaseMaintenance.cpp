#include "core/DatabaseMaintenance.h"

#include "core/Windows.h"
#include "platform/MsgBox.h"

namespace {

std::int64_t volumeFreeSpace(const QString& folder)
{
    return FileSystemObject().FreeSpace(folder);
}

} // namespace

FreeSpaceFunction BackupFreeSpace = volumeFreeSpace;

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
    return windows;
}

void CloseDatabaseWindowsAndMainDB()
{
    for (const QString& name : DatabaseWindows())
        Windows::Close(name);
    MainDB.Close();
}

PendingError ReopenMainDB()
{
    return CatchError([] { MainDB = dao::OpenDatabase(AppFolder + DbFileName); });
}

void RepairDatabaseFile()
{
    CloseDatabaseWindowsAndMainDB();
    const PendingError failed = CatchError([] { dao::RepairDatabase(AppFolder + DbFileName); });
    const PendingError reopenFailed = ReopenMainDB();
    if (failed.Number != 0)
        ShowCriticalError(failed);
    else if (reopenFailed.Number != 0)
        ShowCriticalError(reopenFailed);
}

QString BackupFileIn(const QString& folder)
{
    QString path = folder;
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path + QStringLiteral("/Dravenly11_Backup");
}

QString ErrorReportLines(const PendingError& error)
{
    const QString number = error.Number < 0 ? QString::number(error.Number)
                                            : QLatin1Char(' ') + QString::number(error.Number);
    return QStringLiteral("Error: ") + error.Description + vbCrLf + QStringLiteral("Error Number: ") + number;
}
