#pragma once
// What the tests of backup, restore and repair share: a database in a
// temporary program folder with one scout in it, a destination folder, the
// main window with the record windows that exist and stand-ins under the
// other names of the close list, scripted boxes and the error catcher.

#include "TestSupport.h"

#include "core/DatabaseMaintenance.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/frmRestorBackup.h"
#include "core/mdiPellmark.h"
#include "platform/DriveFolderLists.h"
#include "platform/dao/DatabaseFile.h"
#include "scouts/frmScouts.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <optional>

#include <sqlite3.h>

// A window of the close list that is not built yet: it notes its closing.
class StandInWindow : public QWidget {
public:
    StandInWindow(const QString& name, QStringList* closedLog)
        : log_(closedLog)
    {
        setObjectName(name);
        setWindowTitle(name);
        resize(200, 120);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        log_->append(objectName());
        event->accept();
    }

private:
    QStringList* log_;
};

struct MaintenanceFixture {
    TempAppFolder folder;
    QTemporaryDir destination;
    ScriptedMsgBox boxes{vbOK};
    ErrorReportCatcher errors;
    QString database;
    mdiPellmark* main = nullptr;
    // The stand-ins, in the order they were closed.
    QStringList closedStandIns;
    const FreeSpaceFunction programFreeSpace = BackupFreeSpace;

    // `standInsForAll`: every name of the close list gets a stand-in, the
    // record windows that exist included; else only the names that have no
    // window yet.
    explicit MaintenanceFixture(bool standInsForAll = false)
    {
        folder.installCurrentDb();
        database = AppFolder + DbFileName;
        MainDB.Execute("INSERT INTO Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, Active) "
                       "VALUES (1, 3, 'Wolf', 'Wolf den', 2000, 'Y')");
        MainDB.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active, Assigned_Den_SID) "
                       "VALUES (1, 'Tom', 'Reed', 'Y', 1)");
        main = qobject_cast<mdiPellmark*>(Windows::Show(QStringLiteral("mdiPellmark")));
        for (const QString& name : DatabaseWindows()) {
            if (!standInsForAll && Windows::IsRegistered(name))
                continue;
            Windows::Register(name, WindowKind::Child, [this, name] { return new StandInWindow(name, &closedStandIns); });
        }
        BackupFreeSpace = [](const QString&) -> std::int64_t { return std::int64_t(1) << 40; };
    }
    ~MaintenanceFixture()
    {
        BackupFreeSpace = programFreeSpace;
        unloadAllWindows();
        // The program's own list again, in place of the stand-ins.
        for (const QString& name : DatabaseWindows())
            Windows::Unregister(name);
        RegisterProgramWindows();
    }
    MaintenanceFixture(const MaintenanceFixture&) = delete;
    MaintenanceFixture& operator=(const MaintenanceFixture&) = delete;

    // Opens every window of the close list that can be opened from the
    // Forms menu's slots (modal ones as stand-ins only).
    void openWindows()
    {
        for (const QString& name : DatabaseWindows()) {
            QWidget* w = Windows::Load(name);
            if (!w)
                continue;
            if (qobject_cast<QDialog*>(w)) {
                // A real modal dialog: never open while the user can reach
                // the File menu or the backup window.
                Windows::Close(name);
                continue;
            }
            Windows::Show(name);
        }
        boxes.clear();
    }
    // The names of the close list whose windows are open.
    static QStringList openOnes()
    {
        QStringList out;
        for (const QString& name : DatabaseWindows())
            if (Windows::Find(name))
                out << name;
        return out;
    }

    QString backupFile() const { return destination.filePath(QStringLiteral("Dravenly11_Backup")); }

    // MainDB is open on the database file, and a scout window opened now
    // reads that file.
    void checkMainDbOnTheFile(const QStringList& expectedScouts)
    {
        QVERIFY(MainDB.IsOpen());
        QCOMPARE(QFileInfo(MainDB.Name()).canonicalFilePath(), QFileInfo(database).canonicalFilePath());
        frmScouts scouts;
        scouts.show();
        QStringList shown;
        for (int i = 0; i < scouts.lbScouts->count(); ++i)
            shown << scouts.lbScouts->item(i)->text();
        QCOMPARE(shown, expectedScouts);
    }

    // The messages shown, one line each: title, buttons and icon, text.
    QStringList shown() const
    {
        QStringList out;
        for (const MsgBoxCall& c : boxes.calls())
            out << QStringLiteral("%1 | %2 | %3").arg(c.title).arg(c.buttons).arg(c.prompt);
        return out;
    }
};

// One shown message as MaintenanceFixture::shown() writes it.
inline QString box(const QString& title, int buttons, const QString& text)
{
    return QStringLiteral("%1 | %2 | %3").arg(title).arg(buttons).arg(text);
}

// A database tool the user left open on the database file: "writing", in the
// middle of a write; "wal", open in WAL mode with its rows in the WAL. The
// columns and rows of the tests that meet it.
inline void otherProgramRows()
{
    QTest::addColumn<QString>("doing");
    QTest::newRow("in the middle of a write") << "writing";
    QTest::newRow("open in WAL mode, its rows in the WAL") << "wal";
}

inline void startOtherProgram(OtherProgram& other, const QString& doing)
{
    if (doing == "writing")
        other.beginWrite();
    else
        other.commitInWalMode(3);
}

// The messages of a backup or restore that another program refused: the
// question, the refusal under the command's error title, which says which
// file another program has open, and, for a file the other program keeps in
// WAL mode, the same words again when MainDB is not opened beside it.
inline QStringList refusedForOtherProgram(const QString& question, const QString& errorTitle, const QString& database,
                                          const QString& doing)
{
    const QString inUse = dao::InUseByAnotherProgram(database);
    QStringList shown = {question, box(errorTitle, vbOKOnly + vbExclamation, inUse)};
    if (doing == "wal")
        shown << box(AppTitle, vbOKOnly + vbExclamation, inUse);
    return shown;
}

// The other program's work is whole: its commit goes through, and once it is
// closed the database passes the integrity check and holds `rows` and the
// other program's rows. MainDB is open on it again.
inline void checkOtherProgramsWork(OtherProgram& other, const QString& doing, const QString& database,
                                   const QStringList& rows)
{
    if (doing == "writing")
        QCOMPARE(other.commit(), SQLITE_OK);
    other.close();
    QVERIFY(dao::IntegrityProblems(database).isEmpty());
    QVERIFY(ReopenMainDB().Number == 0);
    const QStringList now = allRows(MainDB);
    QCOMPARE(now.filter(QRegularExpression("^Other_Rows\\|")).size(), doing == "writing" ? 1 : 3);
    QCOMPARE(now.filter(QRegularExpression("^(?!Other_Rows\\|)")), rows);
}

// Runs the restore dialog from the main window's menu item on `folder`; true
// when the dialog was still open afterwards (it is closed then).
inline bool restoreFrom(MaintenanceFixture& f, const QString& folder)
{
    bool stillOpen = false;
    onNextModal([&](QWidget* w) {
        auto d = qobject_cast<frmRestorBackup*>(w);
        QVERIFY(d);
        d->lstFolders->SetPath(folder);
        QTest::mouseClick(d->cmdRestore, Qt::LeftButton);
        stillOpen = d->isVisible();
        if (stillOpen) {
            QCOMPARE(d->cursor().shape(), Qt::ArrowCursor);
            d->cmdClose->click();
        }
    });
    f.main->ID_RESTOR_BACKUP->trigger();
    return stillOpen;
}

// Another program stopped with the database file `path` open in WAL mode,
// its newest rows in the WAL, and the program may only read the file: while
// this lives the file, its WAL and the WAL's index are read-only (0444), or,
// with `folder`, their folder cannot be written. Root's override is dropped
// either way.
class ReadOnlyFileLeftInWalMode {
public:
    ReadOnlyFileLeftInWalMode(const QString& path, bool folder)
    {
        leaveWalOfStoppedProgram(path, 3);
        if (folder) {
            locked_.emplace(QFileInfo(path).absolutePath());
            return;
        }
        for (const char* suffix : {"", "-wal", "-shm"})
            QVERIFY(setFileMode(path + QLatin1String(suffix), 0444));
        asUser_.emplace();
    }

private:
    std::optional<UnwritableFolder> locked_;
    std::optional<NoPermissionOverride> asUser_;
};

// The cases of ReadOnlyFileLeftInWalMode.
inline void readOnlyWalRows()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only files") << false;
    QTest::newRow("a folder that cannot be written") << true;
}
