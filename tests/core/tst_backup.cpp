// The backup window: its controls, the backup with each of its messages, the
// windows it closes, MainDB around it, and the faults a copy can meet.

#include "MaintenanceFixture.h"

#include "core/frmDataBackup.h"
#include "core/frmRestorBackup.h"
#include "platform/DriveFolderLists.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>

#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Drives the backup window the way a user would and checks everything it leaves behind. Each test
// builds a MaintenanceFixture, opens the window through openBackup, queues message-box answers in
// f.boxes and clicks a button. It then compares the boxes shown, the windows still open, the files
// in the database and destination folders, and what MainDB reads. Faults are brought in by
// swapping hooks (BackupFreeSpace, SyncToDisk, AppFolder) or through scoped objects whose
// destructors undo them. cleanup unloads whatever windows a test leaves open, so each test starts
// from a bare main window.
const QString Title = "Database Backup";
// Title of the refusal and failure boxes checked below. ErrorHead begins the prompt of numbered
// failures, while NoSpace and the too-long-folder text are whole prompts.
const QString ErrorTitle = "Backup Creation Error";
const QString Question = "Any existing backup files on the destination path\r\nwill be over written.\r\n\r\n"
                         "Are you sure you want to proceed?";
const QString NoSpace = "The backup destination does not have enough remaining \r\ndisk space for the backup "
                        "database.\r\nPlease select a new destination or make more space.";
const QString Done = "Database Backup has completed Successfully.";
// Start of a numbered failure's prompt. backup() expects one message line, the error number and
// the backup path after it, and matches the whole prompt with a regular expression.
const QString ErrorHead = "There was an error creating the backup file.\r\nPlease correct the error below and "
                          "try again\r\n\r\nError: ";

// Shows the window through the window registry and points its folder list at folder. If Show
// returns nothing or another class, qobject_cast yields null, the path is not set, and the null
// goes back for the caller's QVERIFY.
frmDataBackup* openBackup(const QString& folder)
{
    auto w = qobject_cast<frmDataBackup*>(Windows::Show("frmDataBackup"));
    if (w)
        w->lstDir->SetPath(folder);
    return w;
}

// Inode number of path, or -1 when stat fails. Comparing it before and after a backup tells a copy
// written over the old file (same inode) from a different file now at that name.
qint64 inodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_ino) : -1;
}

// Limits the size of the files the process may write while it lives, so a
// copy is cut half-way (the write fails as on a full medium).
class FileSizeLimit {
public:
    // Saves the current limits first so the destructor can put them back. SIGXFSZ is ignored
    // because a write past RLIMIT_FSIZE would otherwise end the process; ignored, the write fails
    // with EFBIG instead. Only the soft limit is lowered and the hard limit is kept.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Raises the limit again before restoring the old handler, so no write between the two steps
    // can raise SIGXFSZ under a default handler.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    // Limits in force before construction.
    rlimit old_{};
    // Handler returned by std::signal, reinstalled on destruction.
    void (*previous_)(int) = nullptr;
};

// A backup in `folder` brings back the scout deleted since: the restore
// from that folder goes through, MainDB open on its rows.
void restoresFrom(MaintenanceFixture& f, const QString& folder)
{
    // With Scouts emptied, "Reed, Tom" can only return from the backup, so the final check proves
    // the restore really read it.
    MainDB.Execute("DELETE FROM Scouts");
    // Earlier boxes are dropped so shown().last() is the restore's own box, and the queued Yes
    // answers the restore's question.
    f.boxes.clear();
    f.boxes.queue(vbYes);
    QVERIFY(!restoreFrom(f, folder));
    QCOMPARE(f.shown().last(), box("Restore Complete", vbOKOnly, "Database Restore has completed Successfully."));
    QCOMPARE(f.errors.reports.size(), 0);
    f.checkMainDbOnTheFile({"Reed, Tom"});
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows that the slot of
// the same name reads with QFETCH, and cleanup runs after each test function.
class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void windowAndControls();
    void enterAndEscDoNothing_data();
    void enterAndEscDoNothing();
    void driveChangeShowsThatDrive();
    void driveNotReady();
    void backup_data();
    void backup();
    void errorNumberWithBlank();
    void hourglassWhileItWorks();
    void folderTooLongToOpenAgain_data();
    void folderTooLongToOpenAgain();
    void folderReachedThroughALink_data();
    void folderReachedThroughALink();
    void backupIsWritableByItsOwner();
    void closesTheListInOrder();
    void recordWindowsClosedWithoutQuestion();
    void hotJournalNeverCopied();
    void cutCopiesRemovedByTheNextBackup_data();
    void cutCopiesRemovedByTheNextBackup();
    void refusedWhenTheProgramFolderCannotBeNamed_data();
    void refusedWhenTheProgramFolderCannotBeNamed();
    void inPlaceBesideAHotJournal();
    void anotherProgramOnTheFile_data();
    void anotherProgramOnTheFile();
    void readOnlyDatabaseLeftInWalMode_data();
    void readOnlyDatabaseLeftInWalMode();
};

void TestBackup::cleanup()
{
    // Unloads every window still open, so a comparison that fails midway cannot leave a window for
    // the next test's Windows::Find or openOnes to see.
    unloadAllWindows();
}

void TestBackup::windowAndControls()
{
    MaintenanceFixture f;
    frmDataBackup* w = openBackup(f.destination.path());
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("frmDataBackup"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Database Backup"));
    QCOMPARE(w->Frame1->title(), QStringLiteral("Select the drive and dirctory for the back up file"));
    QCOMPARE(w->Label1->text(), QStringLiteral("All Norvel must be closed before the backup file can be created. "
                                               "Please save all chages and close all forms."));
    QCOMPARE(w->cmdBack->text(), QStringLiteral("&Backup Now"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Close"));
    QCOMPARE(w->lstDir->objectName(), QStringLiteral("lstDir"));
    QCOMPARE(w->lstDrive->objectName(), QStringLiteral("lstDrive"));
    QCOMPARE(w->cmdBack->objectName(), QStringLiteral("cmdBack"));
    QCOMPARE(w->cmdCancel->objectName(), QStringLiteral("cmdCancel"));
    // Looking the control up by object name must reach the member itself, so code that finds it by
    // name gets the same widget.
    QCOMPARE(w->findChild<DirListBox*>("lstDir"), w->lstDir);
    QVERIFY(w->Frame1->isAncestorOf(w->lstDrive) && w->Frame1->isAncestorOf(w->lstDir));
    // Neither button is default or auto-default, which is what lets Enter do nothing (see
    // enterAndEscDoNothing).
    for (QPushButton* b : {w->cmdBack, w->cmdCancel})
        QVERIFY(!b->isDefault() && !b->autoDefault());

    // A window of its own, not modal, not a child window, with a fixed frame.
    QVERIFY(w->isVisible());
    QVERIFY(w->isWindow() && !w->parentWidget());
    QVERIFY(!w->isModal());
    QCOMPARE(f.main->mdiArea->subWindowList().size(), 0);
    // Equal minimum and maximum sizes keep the frame from being resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // Centred on the main window.
    QVERIFY((w->frameGeometry().center() - f.main->frameGeometry().center()).manhattanLength() <= 4);
    // The main window stays usable.
    f.main->mnuScouts->trigger();
    QVERIFY(Windows::Find("frmScouts"));

    // It starts at the current drive and folder, and lists real volumes only.
    frmDataBackup fresh;
    // A window built directly, not through openBackup, keeps its starting path: the current folder
    // and the drive that holds it.
    QCOMPARE(fresh.lstDir->Path(), QDir::currentPath());
    QCOMPARE(fresh.lstDrive->Drive(), QStorageInfo(QDir::currentPath()).rootPath());
    QVERIFY(fresh.lstDrive->count() >= 1);
    // Each drive entry holds its root path as item data. A root passes if it is a real volume, or
    // if it holds the current folder, which is listed even when it is not a real volume.
    for (int i = 0; i < fresh.lstDrive->count(); ++i) {
        const QString root = fresh.lstDrive->itemData(i).toString();
        QVERIFY2(DriveListBox::IsRealVolume(QStorageInfo(root)) || QDir::currentPath().startsWith(root),
                 qPrintable(root));
    }
    // /proc is a pseudo file system, the kind of mount the drive list leaves out.
    QVERIFY(!DriveListBox::IsRealVolume(QStorageInfo("/proc")));

    // The menu item shows the one window; Close unloads it.
    f.main->ID_BACKUP_DATABASE->trigger();
    QCOMPARE(Windows::Find("frmDataBackup"), w);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    QVERIFY(!Windows::Find("frmDataBackup"));
    QCOMPARE(f.boxes.count(), 0);

    // The restore dialog: modal, over the main window.
    QString caption, frame, notice, restore, close, folders;
    bool modal = false, noDefault = false;
    // The dialog is modal, so trigger() returns only after it closes. Its values are copied into
    // locals inside the callback and compared afterwards, and the callback's click on Close is
    // what ends the dialog.
    onNextModal([&](QWidget* m) {
        auto d = qobject_cast<frmRestorBackup*>(m);
        QVERIFY(d);
        caption = d->windowTitle();
        frame = d->Frame1->title();
        notice = d->Label1->text();
        restore = d->cmdRestore->text();
        close = d->cmdClose->text();
        folders = d->lstFolders->objectName();
        modal = d->isModal() && d->parentWidget() == f.main;
        noDefault = !d->cmdRestore->autoDefault() && !d->cmdClose->autoDefault() && !d->cmdRestore->isDefault()
                    && !d->cmdClose->isDefault() && d->minimumSize() == d->maximumSize()
                    && d->findChild<DriveListBox*>("lstDrive") == d->lstDrive;
        QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    });
    f.main->ID_RESTOR_BACKUP->trigger();
    QCOMPARE(caption, QStringLiteral("Restore Database from Backup"));
    QCOMPARE(frame, QStringLiteral("Set the path to the backup database location"));
    QCOMPARE(notice, QStringLiteral("WARNING: all forms need to be closed before running this restore. Please "
                                    "close all forms before procedding with the backup."));
    QCOMPARE(restore, QStringLiteral("&Restore Now"));
    QCOMPARE(close, QStringLiteral("&Close"));
    QCOMPARE(folders, QStringLiteral("lstFolders"));
    QVERIFY(modal);
    QVERIFY(noDefault);
    // Once closed, the modal restore dialog is no longer registered.
    QVERIFY(!Windows::Find("frmRestorBackup"));
}

void TestBackup::enterAndEscDoNothing_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    // Two windows times four focus targets times three keys give 24 rows, named like "backup, Esc
    // on folders".
    for (bool restore : {false, true}) {
        const char* window = restore ? "restore" : "backup";
        for (const char* focus : {"folders", "drives", "action", "close"}) {
            for (auto [name, key] : {std::pair{"Esc", int(Qt::Key_Escape)}, std::pair{"Enter", int(Qt::Key_Enter)},
                                     std::pair{"Return", int(Qt::Key_Return)}})
                QTest::addRow("%s, %s on %s", window, name, focus) << restore << QString(focus) << key;
        }
    }
}

void TestBackup::enterAndEscDoNothing()
{
    QFETCH(bool, restore);
    QFETCH(QString, focus);
    QFETCH(int, key);
    MaintenanceFixture f;
    f.openWindows();
    const QStringList open = MaintenanceFixture::openOnes();
    bool stillOpen = false;
    // Focuses the widget named by focus (any other value means the close button), sends one key,
    // and records whether the window is still visible afterwards.
    auto press = [&](DatabaseFileDialog* w, DirListBox* folders, QPushButton* action, QPushButton* close) {
        QWidget* target = focus == "folders" ? static_cast<QWidget*>(folders)
                          : focus == "drives" ? static_cast<QWidget*>(w->lstDrive)
                          : focus == "action" ? static_cast<QWidget*>(action)
                                              : static_cast<QWidget*>(close);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        stillOpen = w->isVisible();
    };
    if (restore) {
        onNextModal([&](QWidget* m) {
            auto d = qobject_cast<frmRestorBackup*>(m);
            QVERIFY(d);
            press(d, d->lstFolders, d->cmdRestore, d->cmdClose);
            // Closes the dialog after the key so the modal call returns.
            d->cmdClose->click();
        });
        f.main->ID_RESTOR_BACKUP->trigger();
    } else {
        frmDataBackup* w = openBackup(f.destination.path());
        press(w, w->lstDir, w->cmdBack, w->cmdCancel);
        // Still registered under its name: the key did not unload it.
        QCOMPARE(Windows::Find("frmDataBackup"), w);
    }
    QVERIFY(stillOpen);
    QCOMPARE(f.boxes.count(), 0);
    // No database window was closed by the key either.
    QCOMPARE(MaintenanceFixture::openOnes(), open);
}

void TestBackup::driveChangeShowsThatDrive()
{
    MaintenanceFixture f;
    frmDataBackup* w = openBackup(f.destination.path());
    QCOMPARE(w->lstDir->Path(), f.destination.path());
    // A volume mounted at a folder of its own: choosing it shows its tree.
    const QString mount = f.destination.filePath("medium");
    QVERIFY(QDir().mkpath(mount + "/backups"));
    // Text and item data are both the mount folder. Selecting the entry must move the folder list
    // to that root.
    w->lstDrive->addItem(mount, mount);
    w->lstDrive->setCurrentIndex(w->lstDrive->count() - 1);
    QCOMPARE(w->lstDir->Path(), mount);
    // The new root is shown expanded, with its one subfolder "backups" listed.
    QVERIFY(w->lstDir->currentItem()->isExpanded());
    QCOMPARE(w->lstDir->currentItem()->childCount(), 1);
    QCOMPARE(w->lstDir->currentItem()->child(0)->text(0), QStringLiteral("backups"));
    QCOMPARE(f.boxes.count(), 0);
}

void TestBackup::driveNotReady()
{
    MaintenanceFixture f;
    // One fixture serves both windows. f.boxes is cleared each round so shown() holds only that
    // round's warning.
    for (bool restore : {false, true}) {
        f.boxes.clear();
        QString before, after, drive, driveAfter;
        auto pickGone = [&](DatabaseFileDialog* w, DirListBox* folders) {
            folders->SetPath(f.destination.path());
            before = folders->Path();
            drive = w->lstDrive->Drive();
            // A medium taken out after the list was filled.
            w->lstDrive->addItem("/media/gone", "/media/gone");
            w->lstDrive->setCurrentIndex(w->lstDrive->count() - 1);
            after = folders->Path();
            driveAfter = w->lstDrive->Drive();
        };
        QString title;
        if (restore) {
            onNextModal([&](QWidget* m) {
                auto d = qobject_cast<frmRestorBackup*>(m);
                pickGone(d, d->lstFolders);
                title = d->windowTitle();
                d->cmdClose->click();
            });
            f.main->ID_RESTOR_BACKUP->trigger();
        } else {
            frmDataBackup* w = openBackup(f.destination.path());
            pickGone(w, w->lstDir);
            title = w->windowTitle();
            QVERIFY(w->isVisible());
        }
        // Exactly one warning, titled as the window that raised it. The folder list and the drive
        // stay on what they showed before.
        QCOMPARE(f.shown(), QStringList{box(title, vbOKOnly + vbExclamation,
                                            "The drive /media/gone is not ready.\r\n"
                                            "Please insert a disk or select another drive.")});
        QCOMPARE(after, before);
        QCOMPARE(driveAfter, drive);
    }
}

void TestBackup::backup_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("oldBackup");   // "" none, "folder" a folder, else its bytes
    QTest::addColumn<qint64>("freeBelowSize"); // -1 plenty, else the database's size less this
    QTest::addColumn<QString>("fault");        // "unwritable", "cut", "damaged", "sync" or ""
    QTest::addColumn<QString>("outcome");      // "asked", "done", "space", or the error number
    QTest::addColumn<bool>("inPlace");

    // Each row's outcome decides which boxes, windows and files are checked. inPlace says whether
    // the new backup must keep the old file's inode.
    QTest::newRow("answered No") << int(vbNo) << "" << qint64(-1) << "" << "asked" << false;
    QTest::newRow("no backup there yet") << int(vbYes) << "" << qint64(-1) << "" << "done" << false;
    QTest::newRow("over an old backup") << int(vbYes) << "an old backup" << qint64(-1) << "" << "done" << false;
    // With database size S the hook reports S-4000 free. That is short on its own, but with the
    // old file's 4096 bytes there is S+96, so the copy goes over the old file in place.
    QTest::newRow("the old backup's space makes it fit")
        << int(vbYes) << QString(4096, 'o') << qint64(4000) << "" << "done" << true;
    // Free is S-4096; adding the old 4096 bytes gives exactly S, which is still enough.
    QTest::newRow("the old backup's space just makes it fit")
        << int(vbYes) << QString(4096, 'o') << qint64(4096) << "" << "done" << true;
    // Free is S-4097; with the old 4096 bytes that is S-1, one byte short, so the backup is
    // refused for room.
    QTest::newRow("not enough space with the old backup")
        << int(vbYes) << QString(4096, 'o') << qint64(4097) << "" << "space" << false;
    // Free is S-1 with no old file to count, so the backup is refused for room.
    QTest::newRow("no space, no old backup") << int(vbYes) << "" << qint64(1) << "" << "space" << false;
    // A folder standing at the backup's path.
    QTest::newRow("destination is a folder") << int(vbYes) << "folder" << qint64(-1) << "" << "75" << false;
    QTest::newRow("unwritable folder") << int(vbYes) << "an old backup" << qint64(-1) << "unwritable" << "70"
                                       << false;
    // The number is the system's (a full medium, a failed write).
    QTest::newRow("copy cut half-way") << int(vbYes) << "an old backup" << qint64(-1) << "cut" << "any" << false;
    // A damaged database is refused before anything is closed or copied.
    QTest::newRow("a damaged database") << int(vbYes) << "an old backup" << qint64(-1) << "damaged" << "3049"
                                        << false;
    QTest::newRow("a damaged database, no backup there yet")
        << int(vbYes) << "" << qint64(-1) << "damaged" << "3049" << false;
    // The copy cannot be written through to the disk (Device I/O error).
    QTest::newRow("the copy's flush fails") << int(vbYes) << "an old backup" << qint64(-1) << "sync" << "57" << false;
    QTest::newRow("the flush of a copy over the old backup fails")
        << int(vbYes) << QString(4096, 'o') << qint64(4000) << "sync" << "57" << true;
    // Out of room while the copy is written: a full disk, named so.
    QTest::newRow("the disk is full") << int(vbYes) << "an old backup" << qint64(-1) << "full" << "61" << false;
    QTest::newRow("the disk is full, over the old backup")
        << int(vbYes) << QString(4096, 'o') << qint64(4000) << "full" << "61" << true;
}

void TestBackup::backup()
{
    QFETCH(int, answer);
    QFETCH(QString, oldBackup);
    QFETCH(qint64, freeBelowSize);
    QFETCH(QString, fault);
    QFETCH(QString, outcome);
    QFETCH(bool, inPlace);
    MaintenanceFixture f;
    f.openWindows();
    const QStringList open = MaintenanceFixture::openOnes();
    QVERIFY(open.contains("frmScouts") && open.contains("frmPackInformation"));
    // MainDB is closed so damage and the byte snapshot act on the file at rest. It is then
    // reopened, and the backup must leave those bytes unchanged.
    MainDB.Close();
    if (fault == "damaged")
        damageDatabase(f.database);
    const QByteArray database = fileBytes(f.database);
    QVERIFY(ReopenMainDB().Number == 0);
    const qint64 size = database.size();

    if (oldBackup == "folder")
        QVERIFY(QDir().mkdir(f.backupFile()));
    else if (!oldBackup.isEmpty())
        QVERIFY(writeFileBytes(f.backupFile(), oldBackup.toLatin1()));
    const QByteArray old = fileBytes(f.backupFile());
    const qint64 oldInode = inodeOf(f.backupFile());
    // Static so the captureless lambda handed to BackupFreeSpace can read it. Rows with -1 leave
    // BackupFreeSpace as it was.
    static qint64 freeSpace = 0;
    freeSpace = size - freeBelowSize;
    if (freeBelowSize >= 0)
        BackupFreeSpace = [](const QString&) -> std::int64_t { return freeSpace; };

    frmDataBackup* w = openBackup(f.destination.path());
    QPointer<frmDataBackup> window(w);
    f.boxes.queue(answer);
    {
        // Each optional is filled only for its own fault. Leaving the block destroys them, which
        // undoes the file size limit, the locked folder and the full disk before the files are
        // checked.
        std::optional<UnwritableFolder> locked;
        std::optional<FileSizeLimit> limit;
        std::optional<FullDisk> full;
        // The program's sync function is saved so the "sync" replacement, which fails every call
        // with EIO, is put back right after the click.
        const SyncToDiskFunction programSync = SyncToDisk;
        if (fault == "full")
            full.emplace(size / 2);
        if (fault == "sync")
            SyncToDisk = [](int, const QString&, bool) { return EIO; };
        if (fault == "unwritable")
            locked.emplace(f.destination.path());
        // Writes stop at half the database's size, for example 20480 bytes of a 40960-byte file.
        if (fault == "cut")
            limit.emplace(rlim_t(size / 2));
        QTest::mouseClick(w->cmdBack, Qt::LeftButton);
        SyncToDisk = programSync;
    }
    // Runs pending deleteLater calls, so the QPointer is null if the backup unloaded its window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QStringList shown = f.shown();
    // Every row begins with the overwrite question, including the refused ones.
    QCOMPARE(shown.value(0), box(Title, vbYesNo, Question));
    const QString backup = f.backupFile();
    if (outcome == "asked") {
        QCOMPARE(shown.size(), 1);
    } else if (outcome == "done") {
        QCOMPARE(shown, QStringList({box(Title, vbYesNo, Question), box("Backup Complete", vbOKOnly, Done)}));
    } else if (outcome == "space") {
        QCOMPARE(shown, QStringList({box(Title, vbYesNo, Question), box(ErrorTitle, vbOKOnly + vbExclamation, NoSpace)}));
    } else {
        // A numbered failure: exactly the question and one error box.
        QCOMPARE(shown.size(), 2);
        const MsgBoxCall& report = f.boxes.calls().at(1);
        QCOMPARE(report.title, ErrorTitle);
        QCOMPARE(report.buttons, vbOKOnly + vbExclamation);
        // The prompt must be the head, one message line, "Error Number:" followed by two spaces
        // (the blank before a non-negative number, see errorNumberWithBlank), then the expected
        // number or any digits for "cut", and the backup path as the prompt's end.
        QRegularExpression form("^" + QRegularExpression::escape(ErrorHead) + "([^\r\n]+)\r\nError Number:  ("
                                + (outcome == "any" ? QString("\\d+") : outcome) + ")\r\nBackup path and file: "
                                + QRegularExpression::escape(backup) + "$");
        QVERIFY2(form.match(report.prompt).hasMatch(), qPrintable(report.prompt));
        if (fault == "damaged")
            QVERIFY2(report.prompt.contains("Choose Repair Database in the File menu"), qPrintable(report.prompt));
        if (fault == "full")
            QVERIFY2(report.prompt.contains("Error: Disk full copying to " + backup), qPrintable(report.prompt));
    }

    // Which windows are open.
    const bool closedWindows = outcome != "asked" && outcome != "space" && fault != "damaged";
    // Windows stay open after "No", a room refusal or a damaged database, and close in every other
    // row, failed copies included. The backup window is unloaded only on success.
    QCOMPARE(bool(window), outcome != "done");
    QCOMPARE(MaintenanceFixture::openOnes(), closedWindows ? QStringList() : open);
    // A window that survives shows the arrow again, not the wait cursor.
    if (window)
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);

    // The files: the database untouched, the backup its copy or as it was,
    // nothing else left behind.
    QCOMPARE(fileBytes(f.database), database);
    // The database folder holds only the database, with no journal or temporary file left beside
    // it.
    QCOMPARE(entriesOf(f.folder.path()), QStringList{"Dravenly11.mdb"});
    if (outcome == "done") {
        QCOMPARE(fileBytes(backup), database);
        // In-place rows must keep the old inode. The others must end with a file that has a
        // different one.
        QCOMPARE(inodeOf(backup) == oldInode, inPlace);
    } else if (oldBackup == "folder") {
        QVERIFY(QFileInfo(backup).isDir());
    } else if ((fault == "sync" || fault == "full") && inPlace) {
        // Copied over the old backup's bytes, but never known to be on the
        // disk: reported as failed.
        QCOMPARE(inodeOf(backup), oldInode);
    } else {
        // Refused or failed before writing: the old backup's bytes, or its absence, are as they
        // were.
        QCOMPARE(fileBytes(backup), old);
    }
    // No temporary file is left. The destination holds the backup name only if an old backup
    // existed or the backup succeeded.
    QCOMPARE(entriesOf(f.destination.path()),
             oldBackup.isEmpty() && outcome != "done" ? QStringList() : QStringList{"Dravenly11_Backup"});

    QCOMPARE(f.errors.reports.size(), 0);
    // MainDB must be open on the file again and read its row.
    f.checkMainDbOnTheFile({"Reed, Tom"});
}

void TestBackup::errorNumberWithBlank()
{
    // Two spaces before 75 and 0 but one before -2147024893: the blank sits where the minus sign
    // goes.
    QCOMPARE(ErrorReportLines(PendingError(75, "FileSystemObject", "Path/File access error")),
             QStringLiteral("Error: Path/File access error\r\nError Number:  75"));
    QCOMPARE(ErrorReportLines(PendingError(0, "x", "none")), QStringLiteral("Error: none\r\nError Number:  0"));
    QCOMPARE(ErrorReportLines(PendingError(-2147024893, "x", "Path not found")),
             QStringLiteral("Error: Path not found\r\nError Number: -2147024893"));
}

void TestBackup::hourglassWhileItWorks()
{
    MaintenanceFixture f;
    frmDataBackup* w = openBackup(f.destination.path());
    QList<Qt::CursorShape> shapes;
    QPointer<frmDataBackup> window(w);
    // Records the window's cursor each time a box appears. It answers Yes to the question and OK
    // to anything else, and returns the previous handler.
    const MsgBoxHandler scripted = SetMsgBoxHandler([&](const MsgBoxCall& call) {
        shapes << window->cursor().shape();
        return call.buttons == vbYesNo ? int(vbYes) : int(vbOK);
    });
    w->cmdBack->click();
    // Puts the previous handler back.
    SetMsgBoxHandler(scripted);
    // Two boxes, the question and the success, both shown under the wait cursor.
    QCOMPARE(shapes, QList<Qt::CursorShape>({Qt::WaitCursor, Qt::WaitCursor}));
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    // The window is still dereferenced here because, unlike backup(), this test does not run
    // deferred deletes.
    QVERIFY(!window->isVisible());
}

void TestBackup::folderTooLongToOpenAgain_data()
{
    QTest::addColumn<int>("extra"); // bytes beyond the longest path SQLite opens
    QTest::addColumn<bool>("refused");
    QTest::newRow("the longest path SQLite opens") << 0 << false;
    QTest::newRow("one byte longer") << 1 << true;
    QTest::newRow("far longer") << 600 << true;
}

void TestBackup::folderTooLongToOpenAgain()
{
    QFETCH(int, extra);
    QFETCH(bool, refused);
    MaintenanceFixture f;
    // The backup's full path: as long as SQLite takes (its journal's name,
    // "-journal" after it, in its limit), and `extra` bytes more.
    const int longest = sqlite3_vfs_find(nullptr)->mxPathname - int(qstrlen("-journal"));
    // Leaves room for the 18 characters of "/" plus the backup's name after the folder.
    const int wanted = longest + extra - int(qstrlen("/Dravenly11_Backup"));
    QString folder = f.destination.path();
    // Each step adds "/" and at most 200 'd's, so no single name grows past that. For example,
    // going from 40 characters to a wanted 500 adds 201 to reach 241, 201 more to reach 442, then
    // "/" and 57 'd's to reach 500.
    while (folder.size() < wanted)
        folder += "/" + QString(std::min(200, int(wanted - folder.size() - 1)), QLatin1Char('d'));
    QCOMPARE(folder.size(), wanted);
    QVERIFY(QDir().mkpath(folder));
    const QString backup = folder + "/Dravenly11_Backup";

    frmDataBackup* w = openBackup(folder);
    QCOMPARE(w->lstDir->Path(), folder);
    f.boxes.queue(vbYes);
    w->cmdBack->click();
    if (refused) {
        // Refused before anything is closed or written.
        QCOMPARE(f.shown(), QStringList({box(Title, vbYesNo, Question),
                                         box(ErrorTitle, vbOKOnly + vbExclamation,
                                             "The path of the backup folder is too long for a backup file:\r\n"
                                                 + folder + "\r\nPlease select a folder with a shorter path.")}));
        QCOMPARE(entriesOf(folder), QStringList());
        QVERIFY(Windows::Find("frmDataBackup"));
        // SQLite could not have opened it there.
        sqlite3* db = nullptr;
        QVERIFY(sqlite3_open_v2(QFile::encodeName(backup).constData(), &db,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK);
        sqlite3_close(db);
        QCOMPARE(entriesOf(folder), QStringList());
        f.checkMainDbOnTheFile({"Reed, Tom"});
        return;
    }
    // At exactly the longest length the backup is made and then restored.
    QCOMPARE(f.shown().last(), box("Backup Complete", vbOKOnly, Done));
    // Restored from that same folder.
    restoresFrom(f, folder);
    // The restore reads the backup and leaves it in place.
    QVERIFY(QFile::exists(backup));
}

void TestBackup::folderReachedThroughALink_data()
{
    // Relative to the destination: the link (to "real"), the folder chosen,
    // the folder it is.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("real");
    // The first row chooses the link itself; the second chooses a folder two levels below it.
    QTest::newRow("the folder is a link") << "linked" << "linked" << "real";
    QTest::newRow("the folder lies under a link") << "home" << "home/pack/backups" << "real/pack/backups";
}

void TestBackup::folderReachedThroughALink()
{
    // Home folders kept behind a link (/home pointing to /var/home): the
    // backup goes to the folder the link points to, and the link stays.
    QFETCH(QString, link);
    QFETCH(QString, chosen);
    QFETCH(QString, real);
    MaintenanceFixture f;
    const QDir destination(f.destination.path());
    QVERIFY(destination.mkpath(real));
    real = destination.filePath(real);
    // Creates a symbolic link named link that points at the "real" folder.
    QVERIFY(QFile::link(destination.filePath("real"), destination.filePath(link)));
    const QString folder = destination.filePath(chosen);

    frmDataBackup* w = openBackup(folder);
    QCOMPARE(w->lstDir->Path(), folder);
    f.boxes.queue(vbYes);
    w->cmdBack->click();
    QCOMPARE(f.shown(), QStringList({box(Title, vbYesNo, Question), box("Backup Complete", vbOKOnly, Done)}));
    // The link is still a link, so the backup did not replace it with a file or a folder.
    QVERIFY(QFileInfo(destination.filePath(link)).isSymLink());
    QCOMPARE(entriesOf(real), QStringList{"Dravenly11_Backup"});
    QCOMPARE(fileBytes(real + "/Dravenly11_Backup"), fileBytes(f.database));
    // Only the link and "real" sit at the top; nothing was written beside the link.
    QCOMPARE(entriesOf(destination.path()), QStringList({link, "real"}));

    // Restored from the folder as chosen, through the link.
    restoresFrom(f, folder);
}

void TestBackup::backupIsWritableByItsOwner()
{
    // A database the user may only read: the backup is the user's to write.
    MaintenanceFixture f;
    MainDB.Close();
    // The database becomes read-only for everyone while MainDB is closed, then is reopened.
    QVERIFY(setFileMode(f.database, 0444));
    QVERIFY(ReopenMainDB().Number == 0);
    frmDataBackup* w = openBackup(f.destination.path());
    f.boxes.queue(vbYes);
    {
        NoPermissionOverride asUser;
        w->cmdBack->click();
    }
    QCOMPARE(f.shown().last(), box("Backup Complete", vbOKOnly, Done));
    // The backup gets the mode a new file gets, not the database's 0444.
    QCOMPARE(fileMode(f.backupFile()), newFileMode());
    // Makes the database writable again once the backup is checked.
    QVERIFY(setFileMode(f.database, 0644));
}

void TestBackup::closesTheListInOrder()
{
    // closedStandIns lists the windows in the order they were closed, which must be
    // DatabaseWindows() in its own order.
    MaintenanceFixture f(true);
    f.openWindows();
    QCOMPARE(MaintenanceFixture::openOnes(), DatabaseWindows());
    frmDataBackup* w = openBackup(f.destination.path());
    f.boxes.queue(vbYes);
    w->cmdBack->click();
    QCOMPARE(f.closedStandIns, DatabaseWindows());
    QCOMPARE(MaintenanceFixture::openOnes(), QStringList());
}

void TestBackup::recordWindowsClosedWithoutQuestion()
{
    MaintenanceFixture f;
    f.openWindows();
    auto scouts = Windows::Find<frmScouts>("frmScouts");
    QVERIFY(scouts);
    // The edit enables Save: an unsaved change is pending when the backup starts.
    scouts->txtFirst->setText("Tommy");
    QVERIFY(scouts->cmdSave->isEnabled());
    frmDataBackup* w = openBackup(f.destination.path());
    f.boxes.queue(vbYes);
    w->cmdBack->click();
    QCOMPARE(f.boxes.count(), 2); // the question and the success, no save prompt
    QVERIFY(!Windows::Find("frmScouts"));
    // The unsaved change is dropped, in the backup as in the database.
    f.checkMainDbOnTheFile({"Reed, Tom"});
    dao::Database copy = dao::OpenDatabase(f.backupFile());
    // The backup keeps "Tom", not the edit.
    QCOMPARE(scalar(copy, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
    copy.Close();
}

void TestBackup::hotJournalNeverCopied()
{
    // A stop inside a write left the database with a hot journal (the next
    // open rolls it back): the backup holds the committed bytes only.
    MaintenanceFixture f;
    MainDB.Close();
    // leaveHotJournal returns the committed bytes. Until rolled back, the file on disk differs
    // from them.
    const QByteArray committed = leaveHotJournal(f.database);
    QVERIFY(fileBytes(f.database) != committed);
    frmDataBackup* w = openBackup(f.destination.path());
    f.boxes.queue(vbYes);
    w->cmdBack->click();
    QCOMPARE(f.shown(), QStringList({box(Title, vbYesNo, Question), box("Backup Complete", vbOKOnly, Done)}));
    QCOMPARE(fileBytes(f.backupFile()), committed);
    // The database file now equals the committed bytes too, so the journal was rolled back into
    // the database itself.
    QCOMPARE(fileBytes(f.database), committed);
    QVERIFY(dao::IntegrityProblems(f.backupFile()).isEmpty());
    f.checkMainDbOnTheFile({"Reed, Tom"});
}

void TestBackup::cutCopiesRemovedByTheNextBackup_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<qint64>("freeSpace"); // -1 plenty
    QTest::addColumn<QString>("outcome");  // "done", "space" or "asked"
    QTest::newRow("a backup made") << int(vbYes) << qint64(-1) << "done";
    // Zero free bytes makes the backup refuse for room.
    QTest::newRow("a backup refused for want of room") << int(vbYes) << qint64(0) << "space";
    QTest::newRow("answered No") << int(vbNo) << qint64(-1) << "asked";
}

void TestBackup::cutCopiesRemovedByTheNextBackup()
{
    QFETCH(int, answer);
    QFETCH(qint64, freeSpace);
    QFETCH(QString, outcome);
    MaintenanceFixture f;
    const QString folder = f.destination.path();
    // Two copies cut off by a kill: their temporary files stay, under the
    // names the copy gives them.
    QStringList cut;
    // Each call leaves one temporary file and returns its name; an empty name means none was left.
    for (int i = 0; i < 2; ++i) {
        cut << leaveCutCopy(f.database, f.backupFile());
        QVERIFY(!cut.last().isEmpty());
    }
    // What the user keeps there: copies of their own, and names that only
    // resemble the program's.
    const QStringList kept = {"Dravenly11_Backup.Spring",     "Dravenly11.mdb.backup",      "Dravenly11.mdb.241217",
                              "Dravenly11_Backup.old",        "Dravenly11_Backup.12345",    "Dravenly11_Backup.1234567",
                              "Dravenly11_Backup.ab-cd1",     "Dravenly11_Backup.abcdef.x", "xDravenly11_Backup.abcdef",
                              "dravenly11_backup.abcdef",     "Dravenly11.mdb.abcdef",      "Dravenly11_Backup.PKgnSz",
                              "Dravenly11_Backup.~pellmark-copy-abc12", "Dravenly11_Backup.pellmark-copy-abcdef",
                              "notes.txt"};
    // Each kept file gets marker bytes, which must be unchanged at the end.
    for (const QString& name : kept)
        QVERIFY(writeFileBytes(QDir(folder).filePath(name), "the user's"));
    // A folder and a symbolic link whose names look like a leftover must also survive the cleanup.
    QVERIFY(QDir(folder).mkdir("Dravenly11_Backup.~pellmark-copy-ABCDEF"));
    QVERIFY(QFile::link(QDir(folder).filePath("notes.txt"), QDir(folder).filePath("Dravenly11_Backup.~pellmark-copy-Link01")));
    QStringList keptAll = kept;
    keptAll << "Dravenly11_Backup.~pellmark-copy-ABCDEF" << "Dravenly11_Backup.~pellmark-copy-Link01";
    QStringList before = keptAll + cut;
    before.sort();
    QCOMPARE(entriesOf(folder), before);
    // Static so the captureless lambda can read it, as in backup().
    static qint64 free = 0;
    free = freeSpace;
    if (freeSpace >= 0)
        BackupFreeSpace = [](const QString&) -> std::int64_t { return free; };

    frmDataBackup* w = openBackup(folder);
    f.boxes.queue(answer);
    w->cmdBack->click();

    QStringList after = keptAll;
    if (outcome == "done") {
        QCOMPARE(f.shown().last(), box("Backup Complete", vbOKOnly, Done));
        after << "Dravenly11_Backup";
    } else if (outcome == "space") {
        QCOMPARE(f.shown().last(), box(ErrorTitle, vbOKOnly + vbExclamation, NoSpace));
    } else {
        QCOMPARE(f.shown(), QStringList{box(Title, vbYesNo, Question)});
        after << cut; // nothing is touched
    }
    after.sort();
    QCOMPARE(entriesOf(folder), after);
    // The user's files keep their bytes as well as their names.
    for (const QString& name : kept)
        QCOMPARE(fileBytes(QDir(folder).filePath(name)), QByteArray("the user's"));
}

void TestBackup::refusedWhenTheProgramFolderCannotBeNamed_data()
{
    QTest::addColumn<QString>("programFolder"); // in the program's folder; "" for no name at all
    QTest::newRow("no name") << "";
    QTest::newRow("a folder that is not there") << "gone";
}

void TestBackup::refusedWhenTheProgramFolderCannotBeNamed()
{
    QFETCH(QString, programFolder);
    MaintenanceFixture f;
    f.openWindows();
    const QStringList open = MaintenanceFixture::openOnes();
    const QByteArray bytes = fileBytes(f.database);
    // An empty name, or a folder that does not exist, as the program's folder.
    AppFolder = programFolder.isEmpty() ? QString() : f.folder.file(programFolder);

    frmDataBackup* w = openBackup(f.destination.path());
    // No answer is queued because the refusal comes before the question.
    w->cmdBack->click();
    // Refused before the question, nothing closed or written.
    QCOMPARE(f.shown(), QStringList{box(ErrorTitle, vbOKOnly + vbExclamation, ProgramFolderUnknownNotice())});
    QCOMPARE(f.errors.reports.size(), 0);
    QVERIFY(w->isVisible());
    QCOMPARE(MaintenanceFixture::openOnes(), open);
    QVERIFY(MainDB.IsOpen());
    QCOMPARE(entriesOf(f.destination.path()), QStringList());
    QCOMPARE(entriesOf(f.folder.path()), QStringList{"Dravenly11.mdb"});
    QCOMPARE(fileBytes(f.database), bytes);
    // Puts the program folder back for the tests that follow.
    AppFolder = f.folder.path();
}

void TestBackup::inPlaceBesideAHotJournal()
{
    // The old backup has a hot journal beside it (a database tool cut off
    // in the middle of a write), and the volume has room for the new backup
    // only counting the old one's space: the copy goes over the old bytes.
    MaintenanceFixture f;
    MainDB.Close();
    // The old backup is a copy of the database, with a hot journal left beside it.
    QVERIFY(QFile::copy(f.database, f.backupFile()));
    leaveHotJournal(f.backupFile());
    QVERIFY(QFile::exists(f.backupFile() + "-journal"));
    QVERIFY(ReopenMainDB().Number == 0);
    // Rows 2 to 399, 398 in all, make the database larger than the old backup, and the transaction
    // commits them at once.
    dao::Transaction fill(MainDB);
    for (int i = 2; i < 400; ++i)
        MainDB.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active, Assigned_Den_SID) "
                       "VALUES (?, ?, 'Reed', 'Y', 1)",
                       {i, QStringLiteral("Scout %1").arg(i)});
    fill.Commit();
    const QStringList rows = allRows(MainDB);
    const qint64 oldInode = inodeOf(f.backupFile());
    static qint64 freeSpace = 0;
    // One byte short for the new backup unless the old backup's space is counted.
    freeSpace = QFileInfo(f.database).size() - 1;
    BackupFreeSpace = [](const QString&) -> std::int64_t { return freeSpace; };

    frmDataBackup* w = openBackup(f.destination.path());
    f.boxes.queue(vbYes);
    w->cmdBack->click();

    QCOMPARE(f.shown(), QStringList({box(Title, vbYesNo, Question), box("Backup Complete", vbOKOnly, Done)}));
    QCOMPARE(inodeOf(f.backupFile()), oldInode); // written over the old bytes
    QCOMPARE(entriesOf(f.destination.path()), QStringList{"Dravenly11_Backup"});
    // Opened (as a restore opens it), the backup is whole, with every row.
    QVERIFY(dao::IntegrityProblems(f.backupFile()).isEmpty());
    dao::Database backup = dao::OpenDatabase(f.backupFile());
    QCOMPARE(allRows(backup), rows);
    backup.Close();
    QVERIFY(dao::IntegrityProblems(f.backupFile()).isEmpty());
    QCOMPARE(f.errors.reports.size(), 0);
}

void TestBackup::anotherProgramOnTheFile_data()
{
    // Rows with a "doing" column, one for each way another program can hold the file.
    otherProgramRows();
}

void TestBackup::anotherProgramOnTheFile()
{
    QFETCH(QString, doing);
    MaintenanceFixture f;
    const QStringList rows = allRows(MainDB);
    // Another program opens the database and is put in the state given by doing, leaving a journal
    // beside the file.
    OtherProgram other(f.database);
    startOtherProgram(other, doing);
    const QByteArray journal = fileBytes(f.database + "-journal");

    frmDataBackup* w = openBackup(f.destination.path());
    QPointer<frmDataBackup> window(w);
    f.boxes.queue(vbYes);
    w->cmdBack->click();

    // Refused, saying which file another program has open: no backup is
    // reported made, and the other program's journal is left to it.
    QCOMPARE(f.shown(), refusedForOtherProgram(box(Title, vbYesNo, Question), ErrorTitle, f.database, doing));
    // The window stays open and visible after the refusal.
    QVERIFY(window && window->isVisible());
    QCOMPARE(entriesOf(f.destination.path()), QStringList());
    QCOMPARE(f.errors.reports.size(), 0);
    // The other program's journal is byte-for-byte as it was before the click.
    QCOMPARE(fileBytes(f.database + "-journal"), journal);
    checkOtherProgramsWork(other, doing, f.database, rows);

    // Once the other program is closed, the backup holds every row.
    f.boxes.queue(vbYes);
    w->cmdBack->click();
    QCOMPARE(f.shown().last(), box("Backup Complete", vbOKOnly, Done));
    dao::Database backup = dao::OpenDatabase(f.backupFile());
    QCOMPARE(allRows(backup), allRows(MainDB));
    backup.Close();
}

void TestBackup::readOnlyDatabaseLeftInWalMode_data()
{
    // Rows with a "folder" column, read by QFETCH below.
    readOnlyWalRows();
}

void TestBackup::readOnlyDatabaseLeftInWalMode()
{
    // Another program stopped with the database open in WAL mode, its
    // newest rows in the WAL, which cannot be folded back into the file: the
    // program shows them, and the backup holds them too.
    QFETCH(bool, folder);
    MaintenanceFixture f;
    MainDB.Close();
    // Leaves the database read-only in WAL mode while MainDB is closed, then reopens it.
    const ReadOnlyFileLeftInWalMode readOnly(f.database, folder);
    QVERIFY(ReopenMainDB().Number == 0);
    const QStringList rows = allRows(MainDB);
    // The three Other_Rows rows are read through the WAL.
    QCOMPARE(rowCount(MainDB, "SELECT * FROM Other_Rows"), 3);
    const QStringList files = entriesOf(f.folder.path());
    const QByteArray database = fileBytes(f.database);

    frmDataBackup* w = openBackup(f.destination.path());
    f.boxes.queue(vbYes);
    w->cmdBack->click();
    QCOMPARE(f.shown(), QStringList({box(Title, vbYesNo, Question), box("Backup Complete", vbOKOnly, Done)}));
    QCOMPARE(f.errors.reports.size(), 0);
    QCOMPARE(entriesOf(f.destination.path()), QStringList{"Dravenly11_Backup"});
    // Offset 18 of the SQLite header is the file's write version, and 1 marks a rollback-journal
    // file rather than a WAL one.
    QCOMPARE(fileBytes(f.backupFile()).at(18), char(1)); // a rollback journal's file
    QVERIFY(dao::IntegrityProblems(f.backupFile()).isEmpty());
    dao::Database backup = dao::OpenDatabase(f.backupFile());
    QCOMPARE(allRows(backup), rows);
    backup.Close();
    // The database and its WAL as they were, MainDB open on them again.
    QCOMPARE(entriesOf(f.folder.path()), files);
    QCOMPARE(fileBytes(f.database), database);
    QCOMPARE(allRows(MainDB), rows);
    MainDB.Close();
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
