// Start-up: Main, the splash window, and the upgrade of a previous-layout
// file at the main window's activation.

#include "TestSupport.h"
#include "core/AppInfo.h"
#include "core/DatabaseMaintenance.h"
#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/dlgError.h"
#include "core/frmSplash.h"
#include "core/mdiPellmark.h"
#include "scouts/frmScouts.h"

#include "platform/dao/DatabaseFile.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

const QString UpdateText =
    QStringLiteral("The Norvel Database will now be updated to work with this new version of software.");

// A previous-layout file with a den leader and a scout's award in it.
void fillPrevious(const QString& path)
{
    dao::Database db = dao::OpenDatabase(path);
    db.Execute("INSERT INTO Adults (Adult_SID, First_Name, Last_Name, Active, Assigned_Den_SID) "
               "VALUES (1, 'Ann', 'Reed', 'Y', 2)");
    db.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (1, 'Tom', 'Reed', 'Y')");
    db.Execute("INSERT INTO Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, [Year], [Month]) "
               "VALUES (1, 4, #3/5/2001#, 2001, 3)");
    db.Close();
}

frmSplash* splash() { return Windows::Find<frmSplash>("frmSplash"); }
mdiPellmark* mainWindow() { return Windows::Find<mdiPellmark>("mdiPellmark"); }

// The files of the folder, by name; the date and time in the name of a copy
// kept before the upgrade read "<when>".
QStringList filesIn(const TempAppFolder& folder)
{
    static const QRegularExpression when(QStringLiteral(" before upgrade \\d{4}-\\d\\d-\\d\\d \\d{4}"));
    QStringList names = entriesOf(folder.path());
    for (QString& name : names)
        name.replace(when, QStringLiteral(" before upgrade <when>"));
    return names;
}

// The message that tells where the files the upgrade replaced were kept.
QString keptText(const TempAppFolder& folder, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << folder.file(name);
    return QStringLiteral("The update replaces files that were already in the program's folder. They were kept "
                          "as:\r\n")
           + paths.join(QStringLiteral("\r\n"));
}

// The prompts shown, with the date and time of kept copies' names as
// filesIn writes them.
QStringList promptsShown(const ScriptedMsgBox& boxes)
{
    static const QRegularExpression when(QStringLiteral(" before upgrade \\d{4}-\\d\\d-\\d\\d \\d{4}"));
    QStringList prompts = boxes.prompts();
    for (QString& prompt : prompts)
        prompt.replace(when, QStringLiteral(" before upgrade <when>"));
    return prompts;
}

// Points the program at the folder, as start-up does when it finds a
// previous-layout file there.
void prepareUpgrade(const TempAppFolder& folder)
{
    AppFolder = folder.path();
    DbFileName = QStringLiteral("/Dravenly11.mdb");
    UpgradeNeeded = true;
}

// The scouts' first names in a database file.
QStringList scoutsIn(const QString& path)
{
    dao::Database db = dao::OpenDatabase(path);
    QStringList names;
    dao::Recordset rs = db.OpenRecordset("SELECT First_Name FROM Scouts ORDER BY Scout_SID");
    for (; !rs.IsEOF(); rs.MoveNext())
        names << rs.Value("First_Name").toString();
    rs.Close();
    db.Close();
    return names;
}

// Sends the main window an activation, or a deactivation, as the window
// system does.
void activate(QWidget* w, bool active = true)
{
    QEvent e(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &e);
}

struct ReportSeen {
    QString text, number;
};

// Closes the next error report and tells what it showed.
void closeNextReport(ReportSeen* seen)
{
    onNextModal([seen](QWidget* w) {
        auto d = qobject_cast<dlgError*>(w);
        QVERIFY(d);
        seen->text = d->txtErrorText->toPlainText();
        seen->number = d->txtErrorNumber->text();
        d->cmdOk->click();
    });
}

// The stop points of the upgrade, made in a process of their own: the test
// program started again with these variables runs the upgrade in the folder
// and ends at once, without any cleaning up, when it reaches the point.
const char* const StopAtVariable = "STARTUP_TEST_STOP_AT";
const char* const FolderVariable = "STARTUP_TEST_FOLDER";

int upgradeUntilStopped(const QString& folder, UpgradePoint stopAt)
{
    SetMsgBoxHandler([](const MsgBoxCall&) { return int(vbOK); });
    AppFolder = folder;
    OldDbFileName = QStringLiteral("/Dravenly.mdb");
    DbFileName = QStringLiteral("/Dravenly11.mdb");
    UpgradeNeeded = true;
    UpgradePointReached = [stopAt](UpgradePoint point) {
        if (point != stopAt)
            return;
        if (point == UpgradePoint::InsideUpgradeWrite) {
            // More than the page cache holds: pages of the open write reach
            // the file, as they do while a commit is being written.
            MainDB.Execute("PRAGMA cache_size = 16");
            for (int i = 0; i < 3000; ++i)
                MainDB.Execute("INSERT INTO Other_Purchase_List (Item_Name, Quantity) VALUES (?, 1)",
                               {QString(90, QLatin1Char('x'))});
        }
        std::_Exit(0); // killed: no rollback, no file closed
    };
    UpdateDatabase();
    return 3; // the point was never reached
}

// The test program copied into a folder whose name is not valid text runs
// start-up, the repair and the upgrade there, as the program does when it is
// started from such a folder, and writes what they showed to its output:
// one line per message ("box|<title>|<text>"), then the folder the program
// took for its own ("folder|..."), whether MainDB is open ("open|0") and the
// number of error reports ("reports|0").
const char* const UnnamedFolderVariable = "STARTUP_TEST_UNNAMED_FOLDER";

int startInUnnamedFolder()
{
    int argc = 1;
    char name[] = "tst_startup";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTextStream out(stdout);
    SetMsgBoxHandler([&out](const MsgBoxCall& call) {
        out << "box|" << call.title << "|" << QString(call.prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
            << "\n";
        return int(vbOK);
    });
    ErrorReportCatcher reports;
    Main();
    RepairDatabaseFile();
    UpdateDatabase();
    out << "folder|" << AppFolder << "\n"
        << "open|" << int(MainDB.IsOpen()) << "\n"
        << "reports|" << reports.reports.size() << "\n";
    out.flush();
    return 0;
}

// Runs the upgrade in `folder` in a process of its own that is killed at
// `stopAt`; true when it stopped there.
bool upgradeKilledAt(const QString& folder, UpgradePoint stopAt)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(StopAtVariable, QString::number(int(stopAt)));
    env.insert(FolderVariable, folder);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    return child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

// The one message shown: a plain one, titled with the program's title, with
// OK and the exclamation icon.
void checkOnePlainMessage(const ScriptedMsgBox& boxes, const QString& prompt)
{
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, AppTitle);
    QCOMPARE(boxes.last().buttons, vbOKOnly + vbExclamation);
    QCOMPARE(boxes.last().prompt, prompt);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

public:
    // The child process of the stop-point test runs here, before any test.
    static void initMain()
    {
        const QByteArray stopAt = qgetenv(StopAtVariable);
        if (!stopAt.isEmpty())
            std::_Exit(upgradeUntilStopped(qEnvironmentVariable(FolderVariable), UpgradePoint(stopAt.toInt())));
        if (!qgetenv(UnnamedFolderVariable).isEmpty())
            std::_Exit(startInUnnamedFolder());
    }

private slots:
    void cleanup();
    void splashWindow();
    void splashTakesNoKeyOrClick();
    void onlyCurrentFile();
    void previousFileIsUpgradedAtFirstActivation();
    void upgradeKeepsWhatItReplaces_data();
    void upgradeKeepsWhatItReplaces();
    void readOnlyFilesAreUpgraded_data();
    void readOnlyFilesAreUpgraded();
    void cutCopyBesideALinkedFileRemovedAtStart_data();
    void cutCopyBesideALinkedFileRemovedAtStart();
    void programFolderCannotBeNamed_data();
    void programFolderCannotBeNamed();
    void programInAFolderWhoseNameIsNotText();
    void readOnlyFileLeftInWalMode_data();
    void readOnlyFileLeftInWalMode();
    void neitherFile();
    void currentFileIsNoDatabase_data();
    void currentFileIsNoDatabase();
    void failedUpgradeLeavesFilesAsTheyWere_data();
    void failedUpgradeLeavesFilesAsTheyWere();
    void failedUpgradeWaitsForANewActivation();
    void nextStartAfterAStop_data();
    void nextStartAfterAStop();
    void cutCopiesRemovedAtStart();
    void anotherProgramOnTheFile_data();
    void anotherProgramOnTheFile();
    void fileLeftInWalMode();
    void readOnlyDatabase_data();
    void readOnlyDatabase();
};

void TestStartup::cleanup()
{
    UpgradePointReached = nullptr;
    unloadAllWindows();
    if (MainDB.IsOpen())
        MainDB.Close();
    UpgradeNeeded = false;
}

void TestStartup::splashWindow()
{
    TempAppFolder folder;
    folder.makeCurrentDb();
    Main(folder.path());
    frmSplash* s = splash();
    QVERIFY(s);
    QVERIFY(s->isVisible());
    QCOMPARE(s->Picture().size(), QSize(483, 401));
    QCOMPARE(s->size(), QSize(483, 401));
    QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(s->cursor().shape(), Qt::WaitCursor);
    QVERIFY(!s->isEnabled());
    QCOMPARE(s->lblVersion->text(), QStringLiteral("Version 1.1.0"));
    QCOMPARE(s->lblVersion->x(), (s->width() - s->lblVersion->width()) / 2);
    QCOMPARE(s->lblVersion->y(), s->height() / 2 + 100 / 15);
    QCOMPARE(s->lblWarning->x(), (s->width() - s->lblWarning->width()) / 2);
    QCOMPARE(s->lblWarning->y(), s->height() - s->lblWarning->height() - 400 / 15);
    QVERIFY(!s->lblWarning->text().isEmpty());
    QCOMPARE(s->tmrSplashWait->interval(), 4000);
    QCOMPARE(s->tmrSplashWait->timerType(), Qt::PreciseTimer); // never early
    QVERIFY(s->tmrSplashWait->isActive());
    QVERIFY(!mainWindow());

    // A splash made without start-up keeps its timer stopped.
    frmSplash idle;
    QVERIFY(!idle.tmrSplashWait->isActive());
    QCOMPARE(idle.tmrSplashWait->interval(), 4000);
    QCOMPARE(idle.tmrSplashWait->timerType(), Qt::PreciseTimer);
}

void TestStartup::splashTakesNoKeyOrClick()
{
    TempAppFolder folder;
    folder.makeCurrentDb();
    Main(folder.path());
    frmSplash* s = splash();
    QVERIFY(s);
    QTest::mouseClick(s, Qt::LeftButton);
    QTest::mouseDClick(s, Qt::LeftButton);
    QTest::keyClick(s, Qt::Key_Escape);
    QTest::keyClick(s, Qt::Key_Return);
    QTest::keyClick(s, Qt::Key_F4, Qt::AltModifier);
    QCOMPARE(splash(), s);
    QVERIFY(s->isVisible());
    QVERIFY(!mainWindow());

    // Its timer alone moves on to the main window.
    s->tmrSplashWait_Timer();
    QVERIFY(mainWindow() && mainWindow()->isVisible());
    QVERIFY(!splash());
}

void TestStartup::onlyCurrentFile()
{
    TempAppFolder folder;
    folder.makeCurrentDb();
    ScriptedMsgBox boxes;
    Main(folder.path());

    QCOMPARE(AppFolder, folder.path());
    QCOMPARE(OldDbFileName, QStringLiteral("/Dravenly.mdb"));
    QCOMPARE(DbFileName, QStringLiteral("/Dravenly11.mdb"));
    QVERIFY(!UpgradeNeeded);
    QVERIFY(MainDB.IsOpen());
    QCOMPARE(QFileInfo(MainDB.Name()).canonicalFilePath(),
             QFileInfo(folder.file("Dravenly11.mdb")).canonicalFilePath());
    QVERIFY(splash());
    QVERIFY(!mainWindow());

    // The one test that waits for the real timer.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow() && mainWindow()->isVisible(), 10000);
    QVERIFY(!splash());
    QCOMPARE(mainWindow()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(boxes.count(), 0);
}

void TestStartup::previousFileIsUpgradedAtFirstActivation()
{
    TempAppFolder folder;
    const QString previous = folder.makePreviousDb();
    fillPrevious(previous);
    const QByteArray original = fileBytes(previous);
    ScriptedMsgBox boxes;

    Main(folder.path());
    QVERIFY(UpgradeNeeded);
    QVERIFY(!MainDB.IsOpen());
    QCOMPARE(boxes.count(), 0);

    splash()->tmrSplashWait_Timer();
    mdiPellmark* main = mainWindow();
    QVERIFY(main);
    QTRY_VERIFY(!UpgradeNeeded); // the window's first activation
    QCOMPARE(boxes.prompts(), QStringList{UpdateText});
    QCOMPARE(boxes.last().title, QStringLiteral("Update Database"));
    QCOMPARE(boxes.last().buttons, int(vbOKOnly));

    QCOMPARE(filesIn(folder), QStringList({"Dravenly11.mdb", "DravenlyOld_10.mdb"}));
    QCOMPARE(fileBytes(folder.file("DravenlyOld_10.mdb")), original);
    QVERIFY(MainDB.IsOpen());
    QCOMPARE(QFileInfo(MainDB.Name()).canonicalFilePath(),
             QFileInfo(folder.file("Dravenly11.mdb")).canonicalFilePath());
    for (const char* table : {"Den_Titles", "Leader_Den_Assignments", "Leader_Pack_Assn", "Other_Purchase_List",
                              "Pack_Positions"})
        QVERIFY2(MainDB.TableDefs().Contains(table), table);
    QVERIFY(!MainDB.TableDefs().Contains("AAS_TMP"));
    QCOMPARE(MainDB.QueryDefs().Count(), 6);
    QCOMPARE(scalar(MainDB, "SELECT Den_SID FROM Leader_Den_Assignments WHERE Adult_SID = 1").toInt(), 2);
    QCOMPARE(scalar(MainDB, "SELECT Quantity FROM Assigned_Awards_Scouts WHERE Scout_SID = 1").toInt(), 1);

    // Later activations do not run it again.
    activate(main, false);
    activate(main);
    main->MDIForm_Activate();
    QCOMPARE(boxes.count(), 1);
}

void TestStartup::upgradeKeepsWhatItReplaces_data()
{
    QTest::addColumn<QString>("current"); // what lies under "Dravenly11.mdb"
    QTest::addColumn<QString>("older");   // what lies under "DravenlyOld_10.mdb"
    QTest::addColumn<QStringList>("kept"); // the copies kept, by the names filesIn gives them

    const QString keptCurrent = "Dravenly11 before upgrade <when>.mdb";
    const QString keptOlder = "DravenlyOld_10 before upgrade <when>.mdb";
    QTest::newRow("neither file") << "" << "" << QStringList();
    QTest::newRow("the empty file of a new installation") << "new" << "" << QStringList();
    QTest::newRow("an empty file") << "empty file" << "" << QStringList();
    QTest::newRow("a current file with a scout") << "scout" << "" << QStringList{keptCurrent};
    QTest::newRow("a current file with an adult") << "adult" << "" << QStringList{keptCurrent};
    QTest::newRow("a current file with a den") << "den" << "" << QStringList{keptCurrent};
    QTest::newRow("a current file with an award") << "award" << "" << QStringList{keptCurrent};
    QTest::newRow("a current file with a title of its own") << "title" << "" << QStringList{keptCurrent};
    QTest::newRow("a file that is no database") << "garbage" << "" << QStringList{keptCurrent};
    QTest::newRow("a kept copy of an earlier upgrade") << "" << "earlier" << QStringList{keptOlder};
    QTest::newRow("a kept copy that is no database") << "" << "garbage" << QStringList{keptOlder};
    QTest::newRow("a kept copy of this very file") << "" << "same" << QStringList();
    QTest::newRow("both") << "scout" << "earlier" << QStringList{keptOlder, keptCurrent};
    // The name the copy would take is taken: never written over.
    QTest::newRow("a file of the kept copy's name there")
        << "scout" << "" << QStringList{"Dravenly11 before upgrade <when> (2).mdb"};
}

void TestStartup::upgradeKeepsWhatItReplaces()
{
    QFETCH(QString, current);
    QFETCH(QString, older);
    QFETCH(QStringList, kept);
    TempAppFolder folder;
    const QString previous = folder.makePreviousDb();
    fillPrevious(previous);
    const QByteArray original = fileBytes(previous);
    const QString currentFile = folder.file("Dravenly11.mdb");
    if (current == "empty file") {
        QVERIFY(writeFileBytes(currentFile, ""));
    } else if (current == "garbage") {
        QVERIFY(writeFileBytes(currentFile, "a pack's file, damaged"));
    } else if (!current.isEmpty()) {
        folder.makeCurrentDb();
        dao::Database db = dao::OpenDatabase(currentFile);
        if (current == "scout")
            db.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (9, 'Old', 'File', 'Y')");
        else if (current == "adult")
            db.Execute("INSERT INTO Adults (Adult_SID, First_Name, Last_Name, Active) VALUES (9, 'Old', 'File', 'Y')");
        else if (current == "den")
            db.Execute("INSERT INTO Dens (Den_SID, Den_Number, Den_Type, Active) VALUES (9, 9, 'Wolf', 'Y')");
        else if (current == "award")
            db.Execute("INSERT INTO Insignias (Insignia_SID, Insignia_Name, Insignia_Type) VALUES (9, 'Arrow', 'Badge')");
        else if (current == "title")
            db.Execute("UPDATE Pack_Positions SET Sort_Order = 9 WHERE Pack_Titles = 'Secretary'");
        db.Close();
    }
    const QByteArray currentBytes = fileBytes(currentFile);
    const QString olderFile = folder.file("DravenlyOld_10.mdb");
    if (older == "earlier") {
        folder.makePreviousDb("DravenlyOld_10.mdb");
    } else if (older == "garbage") {
        QVERIFY(writeFileBytes(olderFile, "not a database"));
    } else if (older == "same") {
        QVERIFY(writeFileBytes(olderFile, original));
    }
    const QByteArray olderBytes = fileBytes(olderFile);
    // A file under each name a copy could take in this minute or the next.
    QStringList taken;
    if (QString(QTest::currentDataTag()).startsWith("a file of the kept copy's name")) {
        const QDateTime now = QDateTime::currentDateTime();
        for (const QDateTime& t : {now, now.addSecs(60)}) {
            taken << folder.file("Dravenly11 before upgrade " + t.toString("yyyy-MM-dd HHmm") + ".mdb");
            QVERIFY(writeFileBytes(taken.last(), "the user's"));
        }
    }

    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    prepareUpgrade(folder);
    QVERIFY(UpdateDatabase());
    QCOMPARE(reports.reports.size(), 0);
    QVERIFY(!UpgradeNeeded);

    // Told once, after the upgrade's message, where they were kept.
    QStringList keptNames;
    for (const QString& name : entriesOf(folder.path()))
        if (name.contains(" before upgrade ") && !taken.contains(folder.file(name)))
            keptNames << name;
    QCOMPARE(keptNames.size(), kept.size());
    QStringList prompts{UpdateText};
    if (!kept.isEmpty()) {
        // In the order they were kept: the older copy first.
        std::sort(keptNames.begin(), keptNames.end(), [](const QString& a, const QString& b) {
            return a.startsWith("DravenlyOld_10") > b.startsWith("DravenlyOld_10");
        });
        prompts << keptText(folder, keptNames);
        QCOMPARE(boxes.calls().at(1).title, QStringLiteral("Update Database"));
        QCOMPARE(boxes.calls().at(1).buttons, vbOKOnly + vbInformation);
    }
    QCOMPARE(boxes.prompts(), prompts);

    QStringList files{"Dravenly11.mdb", "DravenlyOld_10.mdb"};
    files << kept;
    for (int i = 0; i < taken.size(); ++i)
        files << "Dravenly11 before upgrade <when>.mdb";
    files.sort();
    QCOMPARE(filesIn(folder), files);
    for (const QString& name : taken)
        QCOMPARE(fileBytes(name), QByteArray("the user's"));
    // Each kept copy holds the bytes of the file it was kept from.
    for (const QString& name : keptNames)
        QCOMPARE(fileBytes(folder.file(name)), name.startsWith("DravenlyOld_10") ? olderBytes : currentBytes);
    QCOMPARE(fileBytes(olderFile), original);
    QCOMPARE(scoutsIn(currentFile), QStringList{"Tom"});
}

void TestStartup::readOnlyFilesAreUpgraded_data()
{
    QTest::addColumn<int>("mode"); // of the previous file and of a current file with records
    QTest::newRow("read-only for all") << 0444;
    QTest::newRow("read-only for its owner") << 0400;
}

void TestStartup::readOnlyFilesAreUpgraded()
{
    QFETCH(int, mode);
    TempAppFolder folder;
    const QString previous = folder.makePreviousDb();
    fillPrevious(previous);
    const QByteArray original = fileBytes(previous);
    const QString current = folder.makeCurrentDb();
    {
        dao::Database db = dao::OpenDatabase(current);
        db.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (9, 'Old', 'File', 'Y')");
        db.Close();
    }
    for (const QString& file : {previous, current})
        QVERIFY(setFileMode(file, mode));

    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    prepareUpgrade(folder);
    {
        NoPermissionOverride asUser;
        QVERIFY(UpdateDatabase());
        // The user goes on working in the upgraded file.
        MainDB.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (2, 'Sam', 'Ford', 'Y')");
        MainDB.Close();
    }
    QCOMPARE(reports.reports.size(), 0);
    QVERIFY(!UpgradeNeeded);
    QCOMPARE(filesIn(folder),
             QStringList({"Dravenly11 before upgrade <when>.mdb", "Dravenly11.mdb", "DravenlyOld_10.mdb"}));
    QCOMPARE(fileBytes(folder.file("DravenlyOld_10.mdb")), original);
    QCOMPARE(scoutsIn(current), QStringList({"Tom", "Sam"}));
    // Every copy is the user's to write, whatever its source's permissions.
    for (const QString& name : entriesOf(folder.path()))
        QCOMPARE(fileMode(folder.file(name)), newFileMode());
}

void TestStartup::readOnlyFileLeftInWalMode_data()
{
    QTest::addColumn<QString>("left"); // the file another program left in WAL mode
    QTest::addColumn<int>("mode");     // of that file, its WAL and its index
    for (const char* left : {"Dravenly.mdb", "Dravenly11.mdb"}) {
        QTest::addRow("%s, read-only for all", left) << left << 0444;
        QTest::addRow("%s, read-only for its owner", left) << left << 0400;
    }
}

void TestStartup::readOnlyFileLeftInWalMode()
{
    // Another program stopped with the previous file, or a current file with
    // records that the upgrade replaces, open in WAL mode, its newest rows in
    // the WAL, and the files can only be read: every copy made of it holds
    // those rows too (of the previous file the kept copy and the upgraded
    // file, of the current one the copy kept aside).
    QFETCH(QString, left);
    QFETCH(int, mode);
    TempAppFolder folder;
    fillPrevious(folder.makePreviousDb());
    if (left == "Dravenly11.mdb") {
        dao::Database db = dao::OpenDatabase(folder.makeCurrentDb());
        db.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (9, 'Old', 'File', 'Y')");
        db.Close();
    }
    const QString file = folder.file(left);
    leaveWalOfStoppedProgram(file, 3);
    for (const char* suffix : {"", "-wal", "-shm"})
        QVERIFY(setFileMode(file + suffix, mode));

    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    prepareUpgrade(folder);
    {
        NoPermissionOverride asUser;
        QVERIFY(UpdateDatabase());
        MainDB.Close();
    }
    QCOMPARE(reports.reports.size(), 0);
    QVERIFY(!UpgradeNeeded);
    QStringList copies{"DravenlyOld_10.mdb", "Dravenly11.mdb"};
    if (left == "Dravenly11.mdb") {
        QCOMPARE(filesIn(folder),
                 QStringList({"Dravenly11 before upgrade <when>.mdb", "Dravenly11.mdb", "DravenlyOld_10.mdb"}));
        copies = entriesOf(folder.path()).filter(" before upgrade ");
        // The replaced file's WAL went with it.
        QVERIFY(!QFileInfo::exists(file + "-wal"));
    } else {
        QCOMPARE(entriesOf(folder.path()), QStringList({"Dravenly11.mdb", "DravenlyOld_10.mdb"}));
    }
    for (const QString& name : copies) {
        QCOMPARE(fileBytes(folder.file(name)).at(18), char(1)); // a rollback journal's file
        dao::Database db = dao::OpenDatabase(folder.file(name));
        QCOMPARE(rowCount(db, "SELECT * FROM Other_Rows"), 3);
        db.Close();
        QVERIFY2(dao::IntegrityProblems(folder.file(name)).isEmpty(), qPrintable(name));
    }
    QCOMPARE(scoutsIn(folder.file("Dravenly11.mdb")), QStringList{"Tom"});
}

void TestStartup::cutCopyBesideALinkedFileRemovedAtStart_data()
{
    QTest::addColumn<QString>("name");      // the link in the program's folder
    QTest::addColumn<bool>("sameFolder");   // the file it points to lies in the program's folder
    QTest::addColumn<QString>("linkedName"); // that file's name
    // The database kept in another folder (a synced one), the program's
    // folder holding a link to it.
    QTest::newRow("the database, linked into another folder") << "Dravenly11.mdb" << false << "pack.mdb";
    // A pack's own name for its file, beside it.
    QTest::newRow("the database, linked to a name of the pack's own") << "Dravenly11.mdb" << true << "pack.db";
    QTest::newRow("the previous file, linked to a name of the pack's own") << "Dravenly.mdb" << true << "pack 1.0.db";
    QTest::newRow("the kept copy, linked to a name of the pack's own") << "DravenlyOld_10.mdb" << true << "pack old.db";
    QTest::newRow("the kept copy, linked into another folder") << "DravenlyOld_10.mdb" << false << "pack old.db";
    QTest::newRow("a backup, linked to a name of the pack's own") << "Dravenly11_Backup" << true << "pack backup.db";
}

void TestStartup::cutCopyBesideALinkedFileRemovedAtStart()
{
    // A copy to the link cut off by a stop left its temporary file beside
    // the file the link points to.
    QFETCH(QString, name);
    QFETCH(bool, sameFolder);
    QFETCH(QString, linkedName);
    TempAppFolder folder;
    QTemporaryDir synced;
    const QString linkedFolder = sameFolder ? folder.path() : synced.path();
    const QString linked = QDir(linkedFolder).filePath(linkedName);
    CreateCurrentLayoutFile(linked);
    if (name != "Dravenly11.mdb")
        folder.makeCurrentDb();
    // As a user makes it: by the bare name beside it, else by its path.
    QVERIFY(QFile::link(sameFolder ? linkedName : linked, folder.file(name)));
    QCOMPARE(LinkedFile(folder.file(name)), linked);
    const QString cut = leaveCutCopy(linked, folder.file(name));
    QVERIFY(cut.startsWith(linkedName + ".~pellmark-copy-"));
    QVERIFY(writeFileBytes(QDir(linkedFolder).filePath(linkedName + ".241217"), "kept"));
    QStringList after = entriesOf(linkedFolder);
    QVERIFY(after.removeOne(cut));
    const QStringList programFolderAfter = sameFolder ? after : entriesOf(folder.path());

    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    Main(folder.path());
    QCOMPARE(reports.reports.size(), 0);
    QCOMPARE(MainDB.IsOpen(), name != "Dravenly.mdb");
    QCOMPARE(entriesOf(linkedFolder), after);
    QCOMPARE(entriesOf(folder.path()), programFolderAfter);
    QVERIFY(QFileInfo(folder.file(name)).isSymLink());
    if (MainDB.IsOpen())
        MainDB.Close();
}

void TestStartup::programFolderCannotBeNamed_data()
{
    QTest::addColumn<QString>("programFolder"); // in the temporary folder; "" for no name at all
    // What the system gives for a folder whose name is not valid text.
    QTest::newRow("no name") << "";
    QTest::newRow("a folder that is not there") << "gone";
    QTest::newRow("a file, not a folder") << "Dravenly11.mdb";
}

void TestStartup::programFolderCannotBeNamed()
{
    QFETCH(QString, programFolder);
    TempAppFolder folder;
    folder.makeCurrentDb();
    folder.makePreviousDb();
    const QStringList files = filesIn(folder);
    const QByteArray current = fileBytes(folder.file("Dravenly11.mdb"));
    const QStringList elsewhere = {"/Dravenly11.mdb", "/Dravenly.mdb", "/DravenlyOld_10.mdb", "gone/Dravenly11.mdb"};
    for (const QString& path : elsewhere)
        QVERIFY(!QFileInfo::exists(path));

    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    Main(programFolder.isEmpty() ? QString() : folder.file(programFolder));

    // Said plainly, with where to move the program; nothing is opened, and
    // no upgrade is marked.
    checkOnePlainMessage(boxes, ProgramFolderUnknownNotice());
    QVERIFY(ProgramFolderUnknownNotice().contains("Move the program's folder"));
    QCOMPARE(reports.reports.size(), 0);
    QVERIFY(!MainDB.IsOpen());
    QVERIFY(!UpgradeNeeded);
    // The main window still follows.
    splash()->tmrSplashWait_Timer();
    QVERIFY(mainWindow());

    // The upgrade refuses too.
    boxes.clear();
    QVERIFY(!UpdateDatabase());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Update Database"));
    QCOMPARE(boxes.last().prompt, ProgramFolderUnknownNotice());
    QVERIFY(!MainDB.IsOpen());

    // Nothing was made or changed, in the folder or anywhere else.
    QCOMPARE(filesIn(folder), files);
    QCOMPARE(fileBytes(folder.file("Dravenly11.mdb")), current);
    for (const QString& path : elsewhere)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    OldDbFileName = QStringLiteral("/Dravenly.mdb");
    DbFileName = QStringLiteral("/Dravenly11.mdb");
}

void TestStartup::programInAFolderWhoseNameIsNotText()
{
    // The program copied into a folder named in another encoding (from an
    // old archive), with a database beside it, and started through a link
    // whose name is plain text.
    namespace fs = std::filesystem;
    QTemporaryDir temp;
    const fs::path unnamed = fs::path(QFile::encodeName(temp.path()).toStdString()) / "Pack f\xfcr Caf\xe9";
    fs::create_directory(unnamed);
    // Its files are removed by their own names, which QTemporaryDir cannot give.
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removed(&unnamed, [](const fs::path* p) {
        std::error_code ignored;
        fs::remove_all(*p, ignored);
    });
    const fs::path program = unnamed / "tst_startup";
    fs::copy_file(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(), program);
    CreateCurrentLayoutFile(temp.filePath("Dravenly11.mdb"));
    fs::rename(QFile::encodeName(temp.filePath("Dravenly11.mdb")).toStdString(), unnamed / "Dravenly11.mdb");
    const QString link = temp.filePath("pellmark");
    fs::create_symlink(program, QFile::encodeName(link).toStdString());
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(unnamed))
        before.push_back(entry.path().filename().string());
    const QStringList elsewhere = {"/Dravenly11.mdb", "/Dravenly.mdb", "/DravenlyOld_10.mdb"};
    for (const QString& path : elsewhere)
        QVERIFY(!QFileInfo::exists(path));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(UnnamedFolderVariable, "1");
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(temp.path());
    child.start(link, {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString notice = QString(ProgramFolderUnknownNotice()).replace("\r\n", "\\n");
    const QStringList shown = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Said at start, then by the repair and the upgrade, which refuse.
    QCOMPARE(shown.mid(0, 3), QStringList({"box|" + AppTitle + "|" + notice, "box|" + AppTitle + "|" + notice,
                                           "box|Update Database|" + notice}));
    QVERIFY2(!QFileInfo(shown.value(3).mid(7)).isDir(), qPrintable(shown.value(3)));
    QCOMPARE(shown.mid(4), QStringList({"open|0", "reports|0"}));

    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(unnamed))
        after.push_back(entry.path().filename().string());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    QVERIFY(after == before);
    QCOMPARE(std::distance(fs::directory_iterator(unnamed.parent_path()), fs::directory_iterator()), 2L);
    for (const QString& path : elsewhere)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
}

void TestStartup::neitherFile()
{
    TempAppFolder folder;
    RecordingEventLog log;
    ReportSeen seen;
    bool mainShownWhileReportOpen = true;
    onNextModal([&](QWidget* w) {
        auto d = qobject_cast<dlgError*>(w);
        QVERIFY(d);
        seen.text = d->txtErrorText->toPlainText();
        seen.number = d->txtErrorNumber->text();
        // The splash timer fires while the report is open: the main window
        // waits for the report.
        splash()->tmrSplashWait_Timer();
        mainShownWhileReportOpen = mainWindow() != nullptr;
        d->cmdOk->click();
    });
    Main(folder.path());

    QCOMPARE(seen.number, QStringLiteral("3024"));
    QCOMPARE(seen.text, CriticalErrorMessage(3024));
    QVERIFY(!mainShownWhileReportOpen);
    QVERIFY(!MainDB.IsOpen());
    QVERIFY(!UpgradeNeeded);
    QCOMPARE(log.entries().size(), 1);
    // No database file is made.
    QCOMPARE(filesIn(folder), QStringList());

    // Once the report is closed, the main window follows.
    QTRY_VERIFY(mainWindow() && mainWindow()->isVisible());
    QVERIFY(!splash());
}

void TestStartup::currentFileIsNoDatabase_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("random bytes") << QByteArray("\x13\x07not a database at all\xff\x00\x42", 25).repeated(200);
}

void TestStartup::currentFileIsNoDatabase()
{
    QFETCH(QByteArray, bytes);
    TempAppFolder folder;
    {
        QFile f(folder.file("Dravenly11.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    RecordingEventLog log;
    ReportSeen seen;
    closeNextReport(&seen);
    Main(folder.path());

    QCOMPARE(seen.number, QStringLiteral("3343"));
    QCOMPARE(seen.text, QString(CriticalErrorMessage(3343)).replace(QChar(13), QChar(10)));
    QCOMPARE(seen.text, QString(CriticalErrorMessage(3021)).replace(QChar(13), QChar(10))); // the general text
    QCOMPARE(log.entries().size(), 1);
    QVERIFY(!MainDB.IsOpen());
    QVERIFY(!UpgradeNeeded);
    // The file is left as it was, and nothing is added beside it.
    QCOMPARE(fileBytes(folder.file("Dravenly11.mdb")), bytes);
    QCOMPARE(filesIn(folder), QStringList{"Dravenly11.mdb"});
}

void TestStartup::failedUpgradeLeavesFilesAsTheyWere_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("advice");  // what the user is told to do
    QTest::addColumn<QString>("writing"); // the file the error names, in the folder; "" for none
    QTest::addColumn<bool>("keptCopy");   // the kept copy of the untouched file is made

    const QString notPrevious = "It is no database file of the previous version of the program: it may be empty, "
                                "damaged, of another program, or updated already. Move it out of the program's "
                                "folder, then start the program again.";
    const QString correct = "Correct the error below, then start the program again.";
    const QString makeRoom = "The disk is full. Make room on it, then start the program again.";
    QTest::newRow("an upgrade step fails") << "step" << 3010L << notPrevious << "" << true;
    QTest::newRow("the kept copy cannot be written") << "kept" << 75L << correct << "/DravenlyOld_10.mdb" << false;
    QTest::newRow("the upgraded file cannot be put in place")
        << "current" << 75L << correct << "/Dravenly11.mdb" << true;
    // Out of room on the disk, named so.
    QTest::newRow("the disk is full") << "full" << 61L << makeRoom << "/DravenlyOld_10.mdb" << false;
    QTest::newRow("the disk fills in the upgrade's write") << "full later" << 61L << makeRoom << "/Dravenly.mdb"
                                                           << true;
    // The copy kept aside of a current file with records is the file written.
    QTest::newRow("the disk fills while a current file is kept aside")
        << "full aside" << 61L << makeRoom << "/Dravenly11 before upgrade " << false;
    QTest::newRow("another program writing the previous file")
        << "in use" << 3045L
        << "Another program is working on the file named below. Close that program, then start this program again."
        << "/Dravenly.mdb" << false;
    QTest::newRow("a folder that cannot be written")
        << "unwritable" << 70L
        << "You may not change the file named below, or make files in its folder. Move the program's folder, with "
           "all its files, into a folder of your own (your home folder, for example), then start the program "
           "from there."
        << "" << false;
    QTest::newRow("an empty file") << "empty" << 3343L << notPrevious << "/Dravenly.mdb" << true;
    QTest::newRow("a text file") << "text" << 3343L << notPrevious << "" << false;
    QTest::newRow("a file of the current layout") << "current layout" << 3010L << notPrevious << "" << true;
}

void TestStartup::failedUpgradeLeavesFilesAsTheyWere()
{
    QFETCH(QString, fault);
    QFETCH(long, number);
    QFETCH(QString, advice);
    QFETCH(QString, writing);
    QFETCH(bool, keptCopy);
    TempAppFolder folder;
    const QString previous = folder.file("Dravenly.mdb");
    if (fault == "empty") {
        QVERIFY(writeFileBytes(previous, ""));
    } else if (fault == "text") {
        QVERIFY(writeFileBytes(previous, "Den 3: Tom, Sam\nDen 5: Ann\n"));
    } else if (fault == "current layout") {
        CreateCurrentLayoutFile(previous);
    } else {
        folder.makePreviousDb();
        fillPrevious(previous);
    }
    if (fault == "step") {
        // A table the first step makes is there already.
        dao::Database db = dao::OpenDatabase(previous);
        dao::TableDef td = db.CreateTableDef("Den_Titles");
        td.Fields().Append(td.CreateField("Den_Title", dao::dbText, 30));
        db.TableDefs().Append(td);
        db.Close();
    } else if (fault == "kept" || fault == "current") {
        // A folder under the name of the copy's target: the copy cannot be
        // renamed into place.
        QVERIFY(QDir(folder.path()).mkdir(fault == "kept" ? "DravenlyOld_10.mdb" : "Dravenly11.mdb"));
    } else if (fault == "full aside") {
        folder.makeCurrentDb();
        dao::Database db = dao::OpenDatabase(folder.file("Dravenly11.mdb"));
        db.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (9, 'Old', 'File', 'Y')");
        db.Close();
    }
    std::optional<OtherProgram> other;
    if (fault == "in use") {
        other.emplace(previous);
        other->beginWrite();
    }
    const QByteArray original = fileBytes(previous);
    const QByteArray currentBytes = fileBytes(folder.file("Dravenly11.mdb"));
    const QStringList filesBefore = filesIn(folder);
    // Room for the kept copy at most, for both tries.
    std::optional<FullDisk> full;
    if (fault.startsWith("full"))
        full.emplace(fault == "full later" ? original.size() + 100 : 0);
    std::optional<UnwritableFolder> locked;
    if (fault == "unwritable")
        locked.emplace(folder.path());

    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    AppFolder = folder.path();
    DbFileName = QStringLiteral("/Dravenly11.mdb");
    UpgradeNeeded = true;
    QVERIFY(!UpdateDatabase());

    // Said plainly: which file, that it was left as it was, what to do, and
    // the error, which names the file the failed step was writing.
    QCOMPARE(reports.reports.size(), 0);
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.calls().at(0).prompt, UpdateText);
    QCOMPARE(boxes.last().title, QStringLiteral("Update Database"));
    QCOMPARE(boxes.last().buttons, vbOKOnly + vbExclamation);
    const QString head = "The database file '" + previous
                         + "' could not be updated to work with this version of software. It was left as it "
                           "was.\r\n\r\n"
                         + advice + "\r\n\r\nError: ";
    const QString report = boxes.last().prompt;
    QVERIFY2(report.startsWith(head), qPrintable(report));
    QVERIFY2(report.endsWith("\r\nError Number:  " + QString::number(number)), qPrintable(report));
    const QString error = report.mid(head.size()).section("\r\n", 0, 0);
    if (!writing.isEmpty())
        QVERIFY2(error.contains(folder.path() + writing), qPrintable(error));
    if (fault == "unwritable")
        QVERIFY2(error.contains(folder.path()), qPrintable(error));
    QVERIFY(UpgradeNeeded);
    QVERIFY(!MainDB.IsOpen());
    QCOMPARE(fileBytes(previous), original);
    QCOMPARE(fileBytes(folder.file("Dravenly11.mdb")), currentBytes);
    if (!keptCopy) {
        QCOMPARE(filesIn(folder), filesBefore);
    } else {
        // The kept copy holds the untouched file; nothing else was added.
        QCOMPARE(fileBytes(folder.file("DravenlyOld_10.mdb")), original);
        QStringList expected = filesBefore;
        expected << "DravenlyOld_10.mdb";
        expected.sort();
        QCOMPARE(filesIn(folder), expected);
    }

    // Tried again, the run starts from the same untouched bytes, and says
    // the same.
    QVERIFY(!UpdateDatabase());
    QCOMPARE(reports.reports.size(), 0);
    QCOMPARE(boxes.count(), 4);
    QVERIFY2(boxes.last().prompt.startsWith(head), qPrintable(boxes.last().prompt));
    QCOMPARE(fileBytes(previous), original);
    if (keptCopy)
        QCOMPARE(fileBytes(folder.file("DravenlyOld_10.mdb")), original);

    locked.reset();
    full.reset();
    if (other) {
        // The other program's write goes through.
        QCOMPARE(other->commit(), SQLITE_OK);
        other->close();
        QVERIFY(dao::IntegrityProblems(previous).isEmpty());
    }
}

void TestStartup::failedUpgradeWaitsForANewActivation()
{
    TempAppFolder folder;
    const QString previous = folder.makePreviousDb();
    QVERIFY(QDir(folder.path()).mkdir("Dravenly11.mdb"));
    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    Main(folder.path());
    QVERIFY(UpgradeNeeded);

    splash()->tmrSplashWait_Timer();
    mdiPellmark* main = mainWindow();
    QVERIFY(main);
    // The update's message, then the failure's.
    QTRY_COMPARE(boxes.count(), 2);
    QVERIFY(boxes.last().prompt.startsWith("The database file '" + previous + "' could not be updated"));
    QCOMPARE(reports.reports.size(), 0);

    // Closing the report hands the activation back: that starts no new run.
    activate(main);
    QCOMPARE(boxes.count(), 2);
    // Left and entered again, the window tries once more.
    QVERIFY(QDir(folder.path()).rmdir("Dravenly11.mdb"));
    activate(main, false);
    activate(main);
    QCOMPARE(boxes.count(), 3);
    QVERIFY(!UpgradeNeeded);
    QVERIFY(MainDB.IsOpen());
    QVERIFY(!QFileInfo::exists(previous));
    QCOMPARE(reports.reports.size(), 0);
}

void TestStartup::nextStartAfterAStop_data()
{
    QTest::addColumn<int>("point");
    // Killed at the point; else the previous file cannot be deleted there and
    // the user goes on working in the upgraded file.
    QTest::addColumn<bool>("killed");
    // A current file of an earlier install, with a scout in it, lies in the
    // folder from the start: it is kept before it is replaced.
    QTest::addColumn<bool>("olderCurrentFile");
    QTest::addColumn<QStringList>("filesAfterStop");
    // The next start tells where the older file was kept (it is still to be
    // replaced then).
    QTest::addColumn<bool>("toldAtNextStart");

    const QString previous = "Dravenly.mdb", current = "Dravenly11.mdb", kept = "DravenlyOld_10.mdb";
    const QString keptCurrent = "Dravenly11 before upgrade <when>.mdb";
    QTest::newRow("before the kept copy is made")
        << int(UpgradePoint::BeforeKeptCopy) << true << false << QStringList{previous} << false;
    QTest::newRow("after the replaced file is kept aside")
        << int(UpgradePoint::AfterReplacedFilesKept) << true << true << QStringList{keptCurrent, current, previous}
        << true;
    QTest::newRow("before the kept copy is made, an older current file kept aside")
        << int(UpgradePoint::BeforeKeptCopy) << true << true << QStringList{keptCurrent, current, previous} << true;
    QTest::newRow("after the kept copy is made")
        << int(UpgradePoint::AfterKeptCopy) << true << false << QStringList{previous, kept} << false;
    QTest::newRow("inside the upgrade's write")
        << int(UpgradePoint::InsideUpgradeWrite) << true << false
        << QStringList{previous, previous + "-journal", kept} << false;
    QTest::newRow("after its commit")
        << int(UpgradePoint::AfterCommit) << true << false << QStringList{previous, kept} << false;
    QTest::newRow("after its commit, an older current file there")
        << int(UpgradePoint::AfterCommit) << true << true << QStringList{keptCurrent, current, previous, kept}
        << true;
    QTest::newRow("after the new file is in place")
        << int(UpgradePoint::AfterNewFileInPlace) << true << false << QStringList{previous, current, kept} << false;
    QTest::newRow("after the new file replaced an older one")
        << int(UpgradePoint::AfterNewFileInPlace) << true << true
        << QStringList{keptCurrent, previous, current, kept} << false;
    QTest::newRow("after a failed delete")
        << int(UpgradePoint::BeforeDelete) << false << false << QStringList{previous, current, kept} << false;
    QTest::newRow("after a failed delete, an older current file replaced")
        << int(UpgradePoint::BeforeDelete) << false << true << QStringList{keptCurrent, previous, current, kept}
        << false;
}

void TestStartup::nextStartAfterAStop()
{
    QFETCH(int, point);
    QFETCH(bool, killed);
    QFETCH(bool, olderCurrentFile);
    QFETCH(QStringList, filesAfterStop);
    QFETCH(bool, toldAtNextStart);
    filesAfterStop.sort();
    TempAppFolder folder;
    const QString previous = folder.makePreviousDb();
    fillPrevious(previous);
    const QByteArray original = fileBytes(previous);
    if (olderCurrentFile) {
        folder.makeCurrentDb();
        dao::Database older = dao::OpenDatabase(folder.file("Dravenly11.mdb"));
        older.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (9, 'Old', 'File', 'Y')");
        older.Close();
    }

    if (killed) {
        QVERIFY(upgradeKilledAt(folder.path(), UpgradePoint(point)));
    } else {
        ScriptedMsgBox boxes;
        ErrorReportCatcher reports;
        AppFolder = folder.path();
        DbFileName = QStringLiteral("/Dravenly11.mdb");
        UpgradeNeeded = true;
        std::optional<UnwritableFolder> locked;
        UpgradePointReached = [&](UpgradePoint reached) {
            if (int(reached) == point)
                locked.emplace(folder.path());
        };
        QVERIFY(UpdateDatabase());
        UpgradePointReached = nullptr;
        locked.reset();
        // Said plainly: the update is done, the previous file stays for now.
        QCOMPARE(reports.reports.size(), 0);
        QCOMPARE(boxes.last().title, QStringLiteral("Update Database"));
        QVERIFY2(boxes.last().prompt.startsWith("The Norvel Database was updated and is open. The database file of "
                                                "the previous version '"
                                                + previous + "' could not be removed; the program removes it at "
                                                             "its next start.\r\n\r\nError: "),
                 qPrintable(boxes.last().prompt));
        QVERIFY(boxes.last().prompt.endsWith("\r\nError Number:  70"));
        QVERIFY(MainDB.IsOpen());
        QVERIFY(!UpgradeNeeded); // later activations leave the open file alone
        // The user goes on working in the upgraded file.
        MainDB.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (2, 'Sam', 'Ford', 'Y')");
        MainDB.Close();
    }
    QCOMPARE(filesIn(folder), filesAfterStop);
    if (UpgradePoint(point) == UpgradePoint::InsideUpgradeWrite) {
        // The file holds pages that were never committed.
        QVERIFY(fileBytes(previous) != original);
        QVERIFY(QFileInfo(previous + "-journal").size() > 0);
    }

    // The next start.
    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    Main(folder.path());
    QVERIFY(UpgradeNeeded);
    splash()->tmrSplashWait_Timer();
    QVERIFY(mainWindow());
    QTRY_VERIFY(!UpgradeNeeded);
    QCOMPARE(reports.reports.size(), 0);
    const QString keptCurrent = "Dravenly11 before upgrade <when>.mdb";
    QCOMPARE(promptsShown(boxes), toldAtNextStart ? QStringList({UpdateText, keptText(folder, {keptCurrent})})
                                                  : QStringList{UpdateText});

    QCOMPARE(filesIn(folder), olderCurrentFile ? QStringList({keptCurrent, "Dravenly11.mdb", "DravenlyOld_10.mdb"})
                                               : QStringList({"Dravenly11.mdb", "DravenlyOld_10.mdb"}));
    if (olderCurrentFile) {
        // The older file, kept once, with its scout.
        const QStringList names = entriesOf(folder.path()).filter(" before upgrade ");
        QCOMPARE(scoutsIn(folder.file(names.value(0))), QStringList{"Old"});
    }
    QCOMPARE(fileBytes(folder.file("DravenlyOld_10.mdb")), original);
    QVERIFY(MainDB.IsOpen());
    QCOMPARE(QFileInfo(MainDB.Name()).canonicalFilePath(),
             QFileInfo(folder.file("Dravenly11.mdb")).canonicalFilePath());
    QVERIFY(MainDB.TableDefs().Contains("Den_Titles"));
    QCOMPARE(MainDB.QueryDefs().Count(), 6);
    QCOMPARE(rowCount(MainDB, "SELECT * FROM Den_Titles"), 6);
    QCOMPARE(scalar(MainDB, "SELECT Den_SID FROM Leader_Den_Assignments WHERE Adult_SID = 1").toInt(), 2);
    QCOMPARE(scalar(MainDB, "SELECT Quantity FROM Assigned_Awards_Scouts WHERE Scout_SID = 1").toInt(), 1);
    QCOMPARE(rowCount(MainDB, "SELECT * FROM Other_Purchase_List"), 0);
    // The upgraded file, with what the user entered since, and nothing of an
    // older file it replaced.
    QStringList scouts;
    dao::Recordset rs = MainDB.OpenRecordset("SELECT First_Name FROM Scouts ORDER BY Scout_SID");
    for (; !rs.IsEOF(); rs.MoveNext())
        scouts << rs.Value("First_Name").toString();
    QCOMPARE(scouts, killed ? QStringList{"Tom"} : QStringList({"Tom", "Sam"}));
    QVERIFY(dao::IntegrityProblems(folder.file("Dravenly11.mdb")).isEmpty());
}

void TestStartup::cutCopiesRemovedAtStart()
{
    TempAppFolder folder;
    const QString current = folder.makeCurrentDb();
    const QByteArray bytes = fileBytes(current);
    // Copies to each name the program copies a database to, cut off by a
    // kill: never committed, never destroyed.
    QStringList cut;
    for (const char* name : {"Dravenly11.mdb", "DravenlyOld_10.mdb", "Dravenly.mdb", "Dravenly11_Backup"}) {
        cut << leaveCutCopy(current, folder.file(name));
        QVERIFY(!cut.last().isEmpty());
    }
    // What the user keeps in the folder, some of it named much like them.
    const QStringList kept = {"Dravenly11.mdb.bak",         "Dravenly11.mdb.abc12",     "DravenlyOld_10.mdb.1234567",
                              "Dravenly.mdb.abc.de",        "Quentara.mdb.abcdef",      "Dravenly11_Backup.old",
                              "Dravenly11.mdb.backup",      "Dravenly11.mdb.241217",    "Dravenly11_Backup.Spring",
                              "Dravenly11.mdb.PKgnSz",      "DravenlyOld_10.mdb.abcdef", "Dravenly.mdb.pellmark",
                              "Dravenly11.mdb.~pellmark-copy-abc12"};
    for (const QString& name : kept)
        QVERIFY(writeFileBytes(folder.file(name), "kept"));
    QVERIFY(QDir(folder.path()).mkdir("Dravenly11.mdb.ABCDEF"));
    QStringList after = kept;
    after << "Dravenly11.mdb" << "Dravenly11.mdb.ABCDEF";
    after.sort();
    QStringList before = after + cut;
    before.sort();
    QCOMPARE(filesIn(folder), before);

    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    Main(folder.path());
    QVERIFY(!UpgradeNeeded);
    QVERIFY(MainDB.IsOpen());
    QCOMPARE(reports.reports.size(), 0);
    QCOMPARE(filesIn(folder), after);
    for (const QString& name : kept)
        QCOMPARE(fileBytes(folder.file(name)), QByteArray("kept"));
    MainDB.Close();
    QCOMPARE(fileBytes(current), bytes);
}

void TestStartup::anotherProgramOnTheFile_data()
{
    QTest::addColumn<QString>("doing");
    QTest::newRow("in the middle of a write") << "writing";
    QTest::newRow("holding the file's exclusive lock") << "exclusive";
    QTest::newRow("open in WAL mode, its rows in the WAL") << "wal";
}

void TestStartup::anotherProgramOnTheFile()
{
    // A database tool the user left open on the database file.
    QFETCH(QString, doing);
    TempAppFolder folder;
    const QString current = folder.makeCurrentDb();
    OtherProgram other(current);
    if (doing == "writing") {
        other.beginWrite();
    } else if (doing == "exclusive") {
        other.exec("CREATE TABLE Other_Rows (Name TEXT)");
        QCOMPARE(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        QCOMPARE(other.exec("INSERT INTO Other_Rows (Name) VALUES ('being written')"), SQLITE_OK);
    } else {
        other.commitInWalMode(3);
    }
    const QStringList files = filesIn(folder);

    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    Main(folder.path());

    // Said plainly, once: which file, and that another program has it open.
    checkOnePlainMessage(boxes, dao::InUseByAnotherProgram(current));
    QCOMPARE(reports.reports.size(), 0);
    QVERIFY(!MainDB.IsOpen());
    QCOMPARE(filesIn(folder), files);

    // The other program's work is whole.
    if (doing != "wal")
        QCOMPARE(other.commit(), SQLITE_OK);
    other.close();
    QVERIFY(dao::IntegrityProblems(current).isEmpty());
    dao::Database db = dao::OpenDatabase(current);
    QCOMPARE(rowCount(db, "SELECT * FROM Other_Rows"), doing == "wal" ? 3 : 1);
    db.Close();
}

void TestStartup::fileLeftInWalMode()
{
    // A program stopped while it had the file open in WAL mode: the start
    // switches the file back to a rollback journal, with the WAL's rows.
    TempAppFolder folder;
    const QString current = folder.makeCurrentDb();
    leaveWal(current, 3);
    QCOMPARE(filesIn(folder), QStringList({"Dravenly11.mdb", "Dravenly11.mdb-wal"}));
    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    Main(folder.path());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(reports.reports.size(), 0);
    QVERIFY(MainDB.IsOpen());
    QCOMPARE(filesIn(folder), QStringList{"Dravenly11.mdb"});
    QCOMPARE(fileBytes(current).at(18), char(1)); // a rollback journal's file
    QCOMPARE(rowCount(MainDB, "SELECT * FROM Other_Rows"), 3);
}

void TestStartup::readOnlyDatabase_data()
{
    QTest::addColumn<QString>("unwritable"); // "file" or "folder"
    QTest::addColumn<QString>("reason");
    QTest::newRow("the file's permissions") << "file" << "its permissions do not let you change it";
    QTest::newRow("the folder's permissions")
        << "folder" << "the permissions of its folder '%1' do not let you make files in it, which saving changes needs";
}

void TestStartup::readOnlyDatabase()
{
    QFETCH(QString, unwritable);
    QFETCH(QString, reason);
    TempAppFolder folder;
    reason = reason.arg(QFileInfo(folder.path()).canonicalFilePath());
    const QString current = folder.makeCurrentDb();
    {
        dao::Database db = dao::OpenDatabase(current);
        db.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (1, 'Tom', 'Reed', 'Y')");
        db.Close();
    }
    const QByteArray bytes = fileBytes(current);
    const QFile::Permissions permissions = QFile::permissions(current);
    // As an ordinary user: root's right to pass over permissions is given up
    // while an unwritable folder lives (for a read-only file, a scratch one).
    QTemporaryDir scratch;
    if (unwritable == "file")
        QVERIFY(QFile::setPermissions(current, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    std::optional<UnwritableFolder> lockedFolder;
    lockedFolder.emplace(unwritable == "file" ? scratch.path() : folder.path());

    ScriptedMsgBox boxes;
    ErrorReportCatcher reports;
    Main(folder.path());

    // Said once at start, plainly, with the reason; the file is open for
    // reading.
    checkOnePlainMessage(boxes, "The database file '" + current + "' can be read but not changed: " + reason
                                    + ".\r\nYou can look at the records, but changes cannot be saved.");
    QCOMPARE(reports.reports.size(), 0);
    QVERIFY(MainDB.IsOpen());
    QCOMPARE(scalar(MainDB, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));

    // A save is refused with a plain message, not the report that says the
    // program shuts down; the program goes on.
    Windows::Show("mdiPellmark");
    auto scouts = qobject_cast<frmScouts*>(Windows::Show("frmScouts"));
    QVERIFY(scouts);
    boxes.clear();
    scouts->txtFirst->setText("Tommy");
    QVERIFY(scouts->cmdSave->isEnabled());
    scouts->cmdSave->click();
    QCOMPARE(reports.reports.size(), 0);
    checkOnePlainMessage(boxes, "The database file '" + QFileInfo(current).canonicalFilePath()
                                    + "' can be read but not changed: " + reason + ". Changes cannot be saved.");
    QVERIFY(MainDB.IsOpen());
    QCOMPARE(scalar(MainDB, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
    unloadAllWindows();
    MainDB.Close();
    lockedFolder.reset();
    QFile::setPermissions(current, permissions);
    QCOMPARE(fileBytes(current), bytes);
    QCOMPARE(filesIn(folder), QStringList{"Dravenly11.mdb"});
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
