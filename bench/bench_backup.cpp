// Backs up a 50 MB database through the backup window's BackupDatabase (the
// Backup Now button, its questions answered), and in the same run copies the
// same file with std::filesystem::copy_file and writes the copy and its
// folder through to the disk (fsync), as the backup does before it reports.
// Prints both times and their ratio, for a folder that holds an earlier
// backup and for an empty one.
#include "core/DatabaseMaintenance.h"
#include "core/Windows.h"
#include "core/frmDataBackup.h"
#include "platform/DriveFolderLists.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes a file (or a folder's entries) through to the disk.
bool fsyncPath(const std::filesystem::path& path, bool folder)
{
    const int fd = ::open(path.c_str(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreen();
    QApplication app(argc, argv);
    int messages = 0;
    SetMsgBoxHandler([&messages](const MsgBoxCall& call) {
        ++messages;
        if (call.buttons == vbYesNo)
            return int(vbYes);
        if (call.title != QLatin1String("Backup Complete"))
            std::fprintf(stderr, "message: %s\n", qPrintable(call.prompt));
        return int(vbOK);
    });

    QTemporaryDir dir;
    QTemporaryDir destination;
    const QString path = bench::openMainDatabase(dir.path());
    std::optional<dao::Transaction> batch;
    batch.emplace(MainDB);
    const QString note = QString(400, QLatin1Char('n'));
    for (int i = 1; QFileInfo(path).size() < 50 * 1024 * 1024 || i % 1000 != 1; ++i) {
        MainDB.Execute(QStringLiteral("Insert Into Other_Purchase_List (Item_Name, Quantity) Values (?, ?)"),
                       {QStringLiteral("Item %1").arg(i), i % 100});
        MainDB.Execute(QStringLiteral("Insert Into Purchase_List (Award_Name, Insignia_Type, Quantity) "
                                      "Values (?, 'Patch', 1)"),
                       {note.left(40)});
        if (i % 1000 == 0) {
            batch->Commit();
            MainDB.Execute(QStringLiteral("Update PackInfo Set Name = ?"), {note.left(10)});
            batch.emplace(MainDB);
        }
    }
    batch->Commit();
    const qint64 size = QFileInfo(path).size();
    const std::filesystem::path source(QFile::encodeName(path).toStdString());
    const std::filesystem::path plainTarget(QFile::encodeName(destination.filePath("plain_copy")).toStdString());

    // Two cases: the folder holds the backup of an earlier run, which the
    // new one replaces (the plain copy overwrites an earlier copy too); and
    // an empty folder (the plain copy makes a new file).
    const QString backupFile = destination.filePath(QStringLiteral("Dravenly11_Backup"));
    const int rounds = 7; // the best run of each counts
    for (bool replacing : {true, false}) {
        qint64 bestBackup = -1, bestCopy = -1;
        // When replacing, a first round untimed lays down the earlier files.
        for (int round = replacing ? -1 : 0; round < rounds; ++round) {
            if (!replacing) {
                QFile::remove(backupFile);
                std::filesystem::remove(plainTarget);
            }
            // The window as the menu item shows it, on the destination folder.
            auto window = qobject_cast<frmDataBackup*>(Windows::Show(QStringLiteral("frmDataBackup")));
            window->lstDir->SetPath(destination.path());
            QElapsedTimer t;
            t.start();
            window->cmdBack->click();
            const qint64 backup = t.nsecsElapsed();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (QFileInfo(backupFile).size() != size || !MainDB.IsOpen()) {
                std::fprintf(stderr, "the backup failed\n");
                return 1;
            }

            t.restart();
            std::filesystem::copy_file(source, plainTarget, std::filesystem::copy_options::overwrite_existing);
            if (!fsyncPath(plainTarget, false) || !fsyncPath(plainTarget.parent_path(), true)) {
                std::fprintf(stderr, "the plain copy could not be written through\n");
                return 1;
            }
            const qint64 copy = t.nsecsElapsed();
            if (round < 0)
                continue;

            bestBackup = bestBackup < 0 ? backup : std::min(bestBackup, backup);
            bestCopy = bestCopy < 0 ? copy : std::min(bestCopy, copy);
        }
        std::printf("%s\n", replacing ? "over an earlier backup (the earlier copy):" : "into an empty folder (a new file):");
        std::printf("  BackupDatabase:               %8.2f ms\n", bestBackup / 1e6);
        std::printf("  copy_file and fsync:          %8.2f ms\n", bestCopy / 1e6);
        std::printf("  ratio:                        %8.2f\n", double(bestBackup) / double(bestCopy));
    }
    std::printf("database: %.1f MB, %d messages answered\n", size / 1048576.0, messages);
    MainDB.Close();
    return 0;
}
