// The restore dialog's restore and the File menu's repair: their messages,
// the windows they close, MainDB around them, and what they refuse to put in
// place of the database.

#include "MaintenanceFixture.h"

#include "core/DatabaseLayout.h"
#include "core/frmRestorBackup.h"
#include "platform/DriveFolderLists.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString Question = "Any new data added since the last backup will be lost.\r\nAre you sure you want to proceed?";
const QString Missing = "A backup Database file does not exist in the selected path.\r\nPlease select a drive and "
                        "directory that contains a\r\nvalid backup database file.";
const QString Done = "Database Restore has completed Successfully.";
const QString ErrorHead = "There was an error restoring from the backup file.\r\nPlease correct the error below "
                          "and try again\r\n\r\nError: ";

} // namespace

class TestRestore : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void restore_data();
    void restore();
    void anotherProgramOnTheFile_data();
    void anotherProgramOnTheFile();
    void backupLeftInWalMode_data();
    void backupLeftInWalMode();
    void repairClosesWindowsThenRebuilds();
    void repairOfADamagedFile_data();
    void repairOfADamagedFile();
    void repairOnAFullDisk_data();
    void repairOnAFullDisk();
    void refusedWhenTheProgramFolderCannotBeNamed_data();
    void refusedWhenTheProgramFolderCannotBeNamed();
};

void TestRestore::cleanup()
{
    unloadAllWindows();
}

void TestRestore::restore_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("backup"); // what lies under the backup's name
    QTest::addColumn<QString>("outcome"); // "asked", "missing", "done", or the error number

    QTest::newRow("answered No") << int(vbNo) << "backup" << "asked";
    QTest::newRow("no backup in the folder") << int(vbYes) << "" << "missing";
    QTest::newRow("a folder under the backup's name") << int(vbYes) << "folder" << "missing";
    QTest::newRow("a backup") << int(vbYes) << "backup" << "done";
    QTest::newRow("a backup, a journal of the old file beside it") << int(vbYes) << "backup+journal" << "done";
    QTest::newRow("a backup with a hot journal of its own") << int(vbYes) << "backup with journal" << "done";
    QTest::newRow("a file that is no database") << int(vbYes) << "garbage" << "3343";
    QTest::newRow("a database of the previous layout") << int(vbYes) << "previous" << "3078";
    QTest::newRow("a damaged database") << int(vbYes) << "damaged" << "3049";
    // Files of the current layout with a part missing: the windows would fail later.
    QTest::newRow("a backup without a stored query") << int(vbYes) << "no query" << "3078";
    QTest::newRow("a backup without a field") << int(vbYes) << "no field" << "3265";
    QTest::newRow("a backup without a table") << int(vbYes) << "no table" << "3078";
    // The report names the backup file, never a temporary file of the copy's.
    QTest::newRow("an empty backup") << int(vbYes) << "empty" << "3343";
    // The restored file is the user's to write, whatever the backup's
    // permissions (restored as an ordinary user).
    QTest::newRow("a read-only backup") << int(vbYes) << "backup, read-only" << "done";
    QTest::newRow("a backup only its owner may read") << int(vbYes) << "backup, owner read-only" << "done";
    // Out of room while the copy is written.
    QTest::newRow("the disk is full") << int(vbYes) << "backup, disk full" << "61";
    // The database is a link to a file in another folder: it stays a link.
    QTest::newRow("a database that is a link") << int(vbYes) << "backup, database linked" << "done";
}

void TestRestore::restore()
{
    QFETCH(int, answer);
    QFETCH(QString, backup);
    QFETCH(QString, outcome);
    MaintenanceFixture f;
    const QString file = f.backupFile();

    // The backup holds Tom; Sam was entered after it.
    MainDB.Close();
    QByteArray backupBytes = fileBytes(f.database);
    if (backup.startsWith("backup"))
        QVERIFY(writeFileBytes(file, backupBytes));
    QVERIFY(ReopenMainDB().Number == 0);
    MainDB.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active, Assigned_Den_SID) "
                   "VALUES (2, 'Sam', 'Ford', 'Y', 1)");
    if (backup == "backup with journal") {
        // Its committed bytes are what a restore puts in place.
        backupBytes = leaveHotJournal(file);
    } else if (backup == "folder") {
        QVERIFY(QDir().mkdir(file));
    } else if (backup == "empty") {
        QVERIFY(writeFileBytes(file, ""));
    } else if (backup == "garbage") {
        QVERIFY(writeFileBytes(file, QByteArray(64 * 1024, 'g')));
    } else if (backup == "previous") {
        dao::Database old = dao::CreateDatabase(file);
        CreatePreviousLayout(old);
        old.Close();
    } else if (backup == "damaged") {
        CreateCurrentLayoutFile(file);
        damageDatabase(file);
    } else if (backup.startsWith("no ")) {
        QVERIFY(writeFileBytes(file, backupBytes));
        dao::Database partial = dao::OpenDatabase(file);
        if (backup == "no query")
            partial.QueryDefs().Delete("Leader_Assignments");
        else if (backup == "no field")
            partial.TableDefs()["Adults"].Fields().Delete("Email");
        else
            partial.TableDefs().Delete("Other_Purchase_List");
        partial.Close();
    }
    const QByteArray fileBefore = fileBytes(file);
    if (backup.endsWith("read-only"))
        QVERIFY(setFileMode(file, backup.endsWith("owner read-only") ? 0400 : 0444));
    // The database file kept in another folder, the program's folder
    // holding a link to it.
    QTemporaryDir synced;
    const QString linkedFile = synced.filePath("pack.mdb");
    if (backup.endsWith("linked")) {
        MainDB.Close();
        QVERIFY(QFile::rename(f.database, linkedFile));
        QVERIFY(QFile::link(linkedFile, f.database));
        QVERIFY(ReopenMainDB().Number == 0);
    }

    f.openWindows();
    const QStringList open = MaintenanceFixture::openOnes();
    QVERIFY(open.contains("frmScouts") && open.contains("frmAdults"));
    MainDB.Close();
    const QByteArray database = fileBytes(f.database);
    QVERIFY(ReopenMainDB().Number == 0);
    if (backup == "backup+journal") {
        // A hot journal of the database as it is (its pages put back would
        // change nothing in it), but foreign to the file the restore brings.
        const QString twin = f.folder.file("twin.mdb");
        QVERIFY(QFile::copy(f.database, twin));
        leaveHotJournal(twin);
        QVERIFY(QFile::rename(twin + "-journal", f.database + "-journal"));
        QVERIFY(QFile::remove(twin));
    }

    f.boxes.queue(answer);
    bool stillOpen = false;
    {
        std::optional<NoPermissionOverride> asUser;
        std::optional<FullDisk> full;
        if (backup.endsWith("read-only"))
            asUser.emplace();
        if (backup.endsWith("disk full"))
            full.emplace(backupBytes.size() / 2);
        stillOpen = restoreFrom(f, f.destination.path());
    }

    const QStringList shown = f.shown();
    QCOMPARE(shown.value(0), box("Database Restore", vbYesNo, Question));
    if (outcome == "asked") {
        QCOMPARE(shown.size(), 1);
    } else if (outcome == "missing") {
        QCOMPARE(shown, QStringList({box("Database Restore", vbYesNo, Question),
                                     box("Restore Database Error", vbOKOnly, Missing)}));
    } else if (outcome == "done") {
        QCOMPARE(shown, QStringList({box("Database Restore", vbYesNo, Question),
                                     box("Restore Complete", vbOKOnly, Done)}));
    } else {
        QCOMPARE(shown.size(), 2);
        const MsgBoxCall& report = f.boxes.calls().at(1);
        QCOMPARE(report.title, QStringLiteral("Database Restore Error"));
        QCOMPARE(report.buttons, vbOKOnly + vbExclamation);
        const QRegularExpression form("^" + QRegularExpression::escape(ErrorHead) + "([^\r\n]+)\r\nError Number:  "
                                      + outcome + "\r\nBackup path and file: " + QRegularExpression::escape(file)
                                      + "\r\nDestination: " + QRegularExpression::escape(f.database) + "$");
        QVERIFY2(form.match(report.prompt).hasMatch(), qPrintable(report.prompt));
        QVERIFY2(!report.prompt.contains("pellmark-copy"), qPrintable(report.prompt));
        if (backup == "empty")
            QVERIFY2(report.prompt.contains("Error: Unrecognized database format '" + file + "'"),
                     qPrintable(report.prompt));
        if (backup.endsWith("disk full"))
            QVERIFY2(report.prompt.contains("Error: Disk full copying to " + f.database), qPrintable(report.prompt));
    }

    // The dialog closes once the backup is in place, and only then are the
    // windows closed; every other path leaves the database byte for byte.
    const bool done = outcome == "done";
    QCOMPARE(stillOpen, !done);
    QVERIFY(!Windows::Find("frmRestorBackup"));
    QCOMPARE(MaintenanceFixture::openOnes(), done ? QStringList() : open);
    QCOMPARE(fileBytes(f.database), done ? backupBytes : database);
    QCOMPARE(entriesOf(f.folder.path()), QStringList{"Dravenly11.mdb"});
    if (backup.endsWith("linked")) {
        // The link stays; the file it points to holds the backup.
        QVERIFY(QFileInfo(f.database).isSymLink());
        QCOMPARE(QFileInfo(f.database).symLinkTarget(), linkedFile);
        QCOMPARE(fileBytes(linkedFile), backupBytes);
        QCOMPARE(entriesOf(synced.path()), QStringList{"pack.mdb"});
    }
    if (backup.endsWith("read-only"))
        QCOMPARE(fileMode(f.database), newFileMode());
    if (backup == "backup with journal")
        QCOMPARE(fileBytes(file), backupBytes); // rolled back on the way
    else if (backup != "folder")
        QCOMPARE(fileBytes(file), fileBefore);
    QVERIFY(dao::IntegrityProblems(f.database).isEmpty());

    QCOMPARE(f.errors.reports.size(), 0);
    f.checkMainDbOnTheFile(done ? QStringList{"Reed, Tom"} : QStringList{"Ford, Sam", "Reed, Tom"});
    // Still byte for byte after the file was read again.
    QCOMPARE(fileBytes(f.database), done ? backupBytes : database);
}

void TestRestore::anotherProgramOnTheFile_data()
{
    otherProgramRows();
}

void TestRestore::anotherProgramOnTheFile()
{
    QFETCH(QString, doing);
    MaintenanceFixture f;
    MainDB.Close();
    QVERIFY(QFile::copy(f.database, f.backupFile()));
    QVERIFY(ReopenMainDB().Number == 0);
    MainDB.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active, Assigned_Den_SID) "
                   "VALUES (2, 'Sam', 'Ford', 'Y', 1)");
    const QStringList rows = allRows(MainDB);
    OtherProgram other(f.database);
    startOtherProgram(other, doing);
    const QByteArray journal = fileBytes(f.database + "-journal");
    QCOMPARE(journal.isEmpty(), doing != "writing");
    const QStringList files = entriesOf(f.folder.path());

    f.boxes.queue(vbYes);
    const bool stillOpen = restoreFrom(f, f.destination.path());

    // Refused, saying which file another program has open; its journal is
    // left to it, and the database is not replaced.
    QCOMPARE(f.shown(), refusedForOtherProgram(box("Database Restore", vbYesNo, Question), "Database Restore Error",
                                               f.database, doing));
    QVERIFY(stillOpen);
    QCOMPARE(f.errors.reports.size(), 0);
    QCOMPARE(entriesOf(f.folder.path()), files);
    QCOMPARE(fileBytes(f.database + "-journal"), journal);
    checkOtherProgramsWork(other, doing, f.database, rows);
    QCOMPARE(entriesOf(f.folder.path()), QStringList{"Dravenly11.mdb"});
}

void TestRestore::backupLeftInWalMode_data()
{
    readOnlyWalRows();
}

void TestRestore::backupLeftInWalMode()
{
    // A backup left in WAL mode by another program that stopped, its newest
    // rows in the WAL, on a medium that cannot be written: the restored
    // database holds every row, and needs no WAL.
    QFETCH(bool, folder);
    MaintenanceFixture f;
    MainDB.Close();
    QVERIFY(QFile::copy(f.database, f.backupFile()));
    const ReadOnlyFileLeftInWalMode readOnly(f.backupFile(), folder);
    QVERIFY(ReopenMainDB().Number == 0);
    MainDB.Execute("DELETE FROM Scouts");
    QStringList rows;
    {
        dao::Database backup = dao::OpenDatabase(f.backupFile());
        QCOMPARE(rowCount(backup, "SELECT * FROM Other_Rows"), 3);
        rows = allRows(backup);
    }
    const QStringList backupFiles = entriesOf(f.destination.path());

    f.boxes.queue(vbYes);
    QVERIFY(!restoreFrom(f, f.destination.path()));
    QCOMPARE(f.shown(), QStringList({box("Database Restore", vbYesNo, Question),
                                     box("Restore Complete", vbOKOnly, Done)}));
    QCOMPARE(f.errors.reports.size(), 0);
    QCOMPARE(allRows(MainDB), rows);
    MainDB.Close();
    QCOMPARE(entriesOf(f.folder.path()), QStringList{"Dravenly11.mdb"});
    QCOMPARE(fileBytes(f.database).at(18), char(1)); // a rollback journal's file
    QVERIFY(dao::IntegrityProblems(f.database).isEmpty());
    QCOMPARE(entriesOf(f.destination.path()), backupFiles);
}

void TestRestore::repairClosesWindowsThenRebuilds()
{
    MaintenanceFixture f(true);
    // Room to win back: rows written and deleted again.
    dao::Transaction fill(MainDB);
    for (int i = 0; i < 2000; ++i)
        MainDB.Execute("INSERT INTO Other_Purchase_List (Item_Name, Quantity) VALUES (?, 1)", {QString(90, 'x')});
    fill.Commit();
    MainDB.Execute("DELETE FROM Other_Purchase_List");
    const qint64 sizeBefore = QFileInfo(f.database).size();
    // The adult window and the title-list window, among the others.
    f.openWindows();
    QVERIFY(Windows::Find("frmAdults") && Windows::Find("frmPackDenPositions"));

    f.main->mnuRepairDatabase->trigger();

    QCOMPARE(f.boxes.count(), 0); // no question, no message
    QCOMPARE(f.errors.reports.size(), 0);
    QCOMPARE(f.closedStandIns, DatabaseWindows());
    QCOMPARE(MaintenanceFixture::openOnes(), QStringList());
    QVERIFY(QFileInfo(f.database).size() < sizeBefore);
    QVERIFY(dao::IntegrityProblems(f.database).isEmpty());
    f.checkMainDbOnTheFile({"Reed, Tom"});
}

void TestRestore::repairOfADamagedFile_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<int>("rows"); // of the damaged table
    QTest::addColumn<bool>("repaired");
    QTest::newRow("an index's root page") << int(Damage::IndexRootPage) << 2000 << true;
    QTest::newRow("entries missing from an index") << int(Damage::IndexEntries) << 2010 << true;
    QTest::newRow("a table's data") << int(Damage::TableData) << 0 << false;
}

void TestRestore::repairOfADamagedFile()
{
    QFETCH(int, damage);
    QFETCH(int, rows);
    QFETCH(bool, repaired);
    MaintenanceFixture f;
    f.openWindows();
    MainDB.Close();
    damageDatabase(f.database, Damage(damage));
    QVERIFY(!dao::IntegrityProblems(f.database).isEmpty());
    const QByteArray damaged = fileBytes(f.database);
    QVERIFY(ReopenMainDB().Number == 0);

    f.main->mnuRepairDatabase->trigger();

    QCOMPARE(f.boxes.count(), 0);
    QCOMPARE(MaintenanceFixture::openOnes(), QStringList());
    QCOMPARE(entriesOf(f.folder.path()), QStringList{"Dravenly11.mdb"});
    if (repaired) {
        // Its indexes rebuilt from the rows, which are all kept.
        QCOMPARE(f.errors.reports.size(), 0);
        QVERIFY(dao::IntegrityProblems(f.database).isEmpty());
        f.checkMainDbOnTheFile({"Reed, Tom"});
        QCOMPARE(rowCount(MainDB, "SELECT * FROM Damage_Target"), rows);
        QCOMPARE(scalar(MainDB, "SELECT count(*) FROM Damage_Target INDEXED BY Damage_Target_Name WHERE Name > ''")
                     .toInt(),
                 rows);
    } else {
        // Left as it was, and open again.
        QCOMPARE(f.errors.reports.size(), 1);
        QCOMPARE(f.errors.reports.first().number, 3049L);
        QCOMPARE(fileBytes(f.database), damaged);
        QVERIFY(MainDB.IsOpen());
        QCOMPARE(QFileInfo(MainDB.Name()).canonicalFilePath(), QFileInfo(f.database).canonicalFilePath());
        QCOMPARE(scalar(MainDB, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
    }
}

void TestRestore::repairOnAFullDisk_data()
{
    QTest::addColumn<bool>("damaged"); // an index's root page
    QTest::newRow("a sound file") << false;
    QTest::newRow("a file with a damaged index") << true;
}

void TestRestore::repairOnAFullDisk()
{
    QFETCH(bool, damaged);
    MaintenanceFixture f;
    MainDB.Close();
    if (damaged)
        damageDatabase(f.database);
    const QByteArray before = fileBytes(f.database);
    QVERIFY(ReopenMainDB().Number == 0);
    {
        FullDisk full;
        f.main->mnuRepairDatabase->trigger();
    }
    QCOMPARE(f.boxes.count(), 0);
    QCOMPARE(f.errors.reports.size(), 1);
    QCOMPARE(f.errors.reports.first().number, 61L);
    QVERIFY2(f.errors.reports.first().description.startsWith("Disk full writing " + f.database),
             qPrintable(f.errors.reports.first().description));
    QCOMPARE(entriesOf(f.folder.path()), QStringList{"Dravenly11.mdb"});
    if (!damaged)
        QCOMPARE(fileBytes(f.database), before);
    QVERIFY(MainDB.IsOpen());
    QCOMPARE(scalar(MainDB, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
}

void TestRestore::refusedWhenTheProgramFolderCannotBeNamed_data()
{
    QTest::addColumn<QString>("command");       // "restore" or "repair"
    QTest::addColumn<QString>("programFolder"); // in the program's folder; "" for no name at all
    QTest::newRow("restore, no name") << "restore" << "";
    QTest::newRow("restore, a folder that is not there") << "restore" << "gone";
    QTest::newRow("repair, no name") << "repair" << "";
    QTest::newRow("repair, a folder that is not there") << "repair" << "gone";
}

void TestRestore::refusedWhenTheProgramFolderCannotBeNamed()
{
    // Every path made of an empty folder name lies at the root of the file
    // system: a restore there would make a database of its own.
    QFETCH(QString, command);
    QFETCH(QString, programFolder);
    MaintenanceFixture f;
    QVERIFY(QFile::copy(f.database, f.backupFile()));
    f.openWindows();
    const QStringList open = MaintenanceFixture::openOnes();
    const QByteArray bytes = fileBytes(f.database);
    const QStringList elsewhere = {"/Dravenly11.mdb", f.folder.file("gone")};
    for (const QString& path : elsewhere)
        QVERIFY(!QFileInfo::exists(path));
    AppFolder = programFolder.isEmpty() ? QString() : f.folder.file(programFolder);

    if (command == "restore")
        QVERIFY(restoreFrom(f, f.destination.path())); // the dialog stays open
    else
        f.main->mnuRepairDatabase->trigger();
    // Refused before anything is asked, closed or written.
    const QString title = command == "restore" ? QStringLiteral("Database Restore Error") : AppTitle;
    QCOMPARE(f.shown(), QStringList{box(title, vbOKOnly + vbExclamation, ProgramFolderUnknownNotice())});
    QCOMPARE(f.errors.reports.size(), 0);
    QCOMPARE(MaintenanceFixture::openOnes(), open);
    QVERIFY(MainDB.IsOpen());
    for (const QString& path : elsewhere)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    QCOMPARE(entriesOf(f.folder.path()), QStringList{"Dravenly11.mdb"});
    QCOMPARE(entriesOf(f.destination.path()), QStringList{"Dravenly11_Backup"});
    QCOMPARE(fileBytes(f.database), bytes);
    AppFolder = f.folder.path();
}

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
