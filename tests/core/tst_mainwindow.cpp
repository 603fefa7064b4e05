// The main window: menus, child windows, the Window menu, exit, About, help.

#include "TestSupport.h"
#include "core/AppInfo.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/dlgError.h"
#include "core/dlgHelp.h"
#include "core/frmAbout.h"
#include "core/mdiPellmark.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QtTest>

namespace {

// The menu tree, one line per item: indentation, object name, caption.
void walk(const QList<QAction*>& actions, int depth, QStringList& out)
{
    // Walks depth first, so each submenu's entries follow their parent item directly, indented two
    // spaces per level. For example, the Backup Database item under File's Backup/Restore submenu
    // sits at depth 2 and gets four spaces. A separator prints as a bare dash so that its place in
    // the order is still compared.
    for (QAction* a : actions) {
        const QString indent(depth * 2, ' ');
        if (a->isSeparator()) {
            out << indent + "-";
            continue;
        }
        out << indent + a->objectName() + " " + a->text();
        // Only an item that owns a submenu recurses.
        if (a->menu())
            walk(a->menu()->actions(), depth + 1, out);
    }
}

// The names the Forms menu shows, registered with stand-in windows in the
// test, and taken out again afterwards.
const QStringList FormsWindows = {"frmPackInformation", "frmScouts", "frmAdults", "frmDenInfo",
                                  "frmInsigniaInfo", "frmPackDenPositions", "frmAssignInsignias"};

// Builds a parentless 200x120 QWidget with the given caption for a test to register as a child
// window's factory. The caption is what the Window menu must later list, and the fixed size is
// small enough to fit any area in these tests.
QWidget* standIn(const QString& caption)
{
    auto w = new QWidget;
    w->setWindowTitle(caption);
    w->resize(200, 120);
    return w;
}

// The Window menu's entries while no child window is open.
const QStringList NoChildWindows = {NoOpenWindows};

// Emitting aboutToShow by hand makes the Window menu rebuild its entries as it would when the user
// opens it. The captions read afterwards therefore match the child windows open now, not an
// earlier list. The expected tree in captionAndMenuTree shows nothing under the Window menu for
// the same reason.
QStringList windowMenuCaptions(mdiPellmark* main)
{
    emit main->ID_WINDOWS_MENU->aboutToShow();
    QStringList captions;
    for (QAction* a : main->ID_WINDOWS_MENU->actions())
        captions << a->text();
    return captions;
}

} // namespace

// Each slot runs against a main window that init has just shown. cleanup unloads every window and
// removes the names the tests registered, so a factory registered in one test cannot leak into the
// next.
class TestMainWindow : public QObject {
    Q_OBJECT

    mdiPellmark* main = nullptr;

private slots:
    void init();
    void cleanup();
    void captionAndMenuTree();
    void testMenuIsShut();
    void exitQuestion_data();
    void exitQuestion();
    void closingByFrameAsksNothing();
    void formsItemChosenTwiceGivesOneWindow();
    void windowMenuListsOpenChildWindows();
    void itemsWithoutWindowDoNothing();
    void childWindowsCloseByName();
    void repairCommandHook();
    void aboutWindow();
    void helpWindow();
    void testMenuUpdateReportsItsError();
    void mainWindowFitsTheScreen();
    void everyWindowOpensWhole();
    void areaScrollsToAChildPastItsEdge();
};

void TestMainWindow::init()
{
    // Windows::Show hands back a QWidget. The cast yields null if that name maps to another class,
    // and QVERIFY then stops the test before any slot uses main.
    main = qobject_cast<mdiPellmark*>(Windows::Show("mdiPellmark"));
    QVERIFY(main);
}

void TestMainWindow::cleanup()
{
    // Windows are unloaded first, then the names this file registers are dropped. These are the
    // Forms names and dlgAwardsList, which itemsWithoutWindowDoNothing registers late.
    unloadAllWindows();
    for (const QString& name : FormsWindows)
        Windows::Unregister(name);
    Windows::Unregister("dlgAwardsList");
}

void TestMainWindow::captionAndMenuTree()
{
    QCOMPARE(main->windowTitle(), QStringLiteral("Quentara"));
    QStringList tree;
    walk(main->menuBar()->actions(), 0, tree);
    const QStringList expected = {
        "ID_TEST_MENU Test Menu",
        "  ID_DB_11_UPDATE Database Update from 1.0 to 1.1",
        "mnuFile &File",
        "  mnuRepairDatabase Repair Database",
        "  ID_BACKUP_RESTORE_MENU Backup/Restore Menu",
        "    ID_BACKUP_DATABASE &Backup Database...",
        "    ID_RESTOR_BACKUP Restore Database...",
        "  -",
        "  mnuExit &Exit Norvel",
        "mnuForms F&orms",
        "  mnuPackInformation &Pack Information ...",
        "  mnuScouts &Scouts ...",
        "  mnuAdults Ad&ults ...",
        "  mnuDenInfo &Den Information ...",
        "  mnuInsigniaInfo A&ward Information ...",
        "  ID_Pack_Den_Positions Pack and Den Positoins ...",
        "  mnuAssignInsignias &Assign Awards ...",
        "mnuReports &Reports",
        "  mnuRepAssignedAwards &Assigned Awards",
        "  mnuRepAwardList Awards &List",
        "  mnuPurchaseList &Purchase List",
        "  ID_ROSTERS &Rosters",
        "    mnuRptScoutList Scout Roster",
        "    mnuRptAdultList Adult Roster",
        "    ID_COMBINED_ROSTER Combined Roster",
        "ID_WINDOWS_MENU &Window",
        "mnuHelp &Help",
        "  mnuHelpTopics &Norvel Help Topics",
        "  mnuAbout &About",
    };
    // The whole tree is compared as one list, so a missing, extra or reordered item fails, as does
    // a changed caption or object name. QCOMPARE reports the first index that differs.
    QCOMPARE(tree, expected);

    // No item has a shortcut key.
    for (QAction* a : main->findChildren<QAction*>())
        QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
}

void TestMainWindow::testMenuIsShut()
{
    // The Test Menu is switched off through its menu action in the bar, not through its QMenu.
    // Every other top-level item must stay enabled.
    QVERIFY(!main->ID_TEST_MENU->menuAction()->isEnabled());
    for (QAction* top : main->menuBar()->actions())
        if (top != main->ID_TEST_MENU->menuAction())
            QVERIFY(top->isEnabled());
}

void TestMainWindow::exitQuestion_data()
{
    QTest::addColumn<int>("answer");
    // One run per answer: the No row checks that nothing changes, the Yes row checks the full
    // teardown.
    QTest::newRow("No") << int(vbNo);
    QTest::newRow("Yes") << int(vbYes);
}

void TestMainWindow::exitQuestion()
{
    QFETCH(int, answer);
    // A registered child window gives the exit path something to close. QPointers to it and to
    // main become null once those objects are deleted.
    Windows::Register("frmScouts", WindowKind::Child, [] { return standIn("Scouts"); });
    QPointer<QWidget> child = Windows::Show("frmScouts");
    QVERIFY(child);
    QPointer<mdiPellmark> guard(main);

    // The queued answer is what the exit question receives. count() and last() then tell how many
    // boxes were raised and with which prompt, title and buttons.
    ScriptedMsgBox boxes;
    boxes.queue(answer);
    main->mnuExit->trigger();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().prompt, QStringLiteral("Exit Quentara (Norvel)"));
    QCOMPARE(boxes.last().title, QStringLiteral("Exit"));
    // The buttons value must equal vbYesNo alone, so any icon flag added to it would fail this
    // check.
    QCOMPARE(boxes.last().buttons, int(vbYesNo)); // no icon

    // On No, everything stays as it was: main is still visible and still the main window, and the
    // child is still found under the same pointer.
    if (answer == vbNo) {
        QVERIFY(main->isVisible());
        QCOMPARE(Windows::Find("frmScouts"), child.data());
        QCOMPARE(Windows::MainWindow(), main);
        return;
    }
    // The lookups fail at once after Yes. Deletion can be deferred, though, so the posted
    // DeferredDelete events are flushed before the QPointers are checked.
    QVERIFY(!Windows::Find("frmScouts"));
    QVERIFY(!Windows::MainWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(!child);
}

void TestMainWindow::closingByFrameAsksNothing()
{
    Windows::Register("frmAdults", WindowKind::Child, [] { return standIn("Adults"); });
    main->mnuAdults->trigger();
    ScriptedMsgBox boxes;
    // close() returns true only if the close event was accepted. This row proves the window
    // neither refused to close nor asked the exit question that the menu item asks.
    QVERIFY(main->close());
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!Windows::Find("frmAdults"));
    QVERIFY(!Windows::MainWindow());
}

void TestMainWindow::formsItemChosenTwiceGivesOneWindow()
{
    Windows::Register("frmScouts", WindowKind::Child, [] { return standIn("Scouts"); });
    Windows::Register("frmDenInfo", WindowKind::Child, [] { return standIn("Dens"); });
    int made = 0;
    Windows::Register("frmPackInformation", WindowKind::Child, [&made] {
        ++made;
        return standIn("Pack Information");
    });

    // Each trigger opens a new child and activates it, so after three items the last one, Dens, is
    // active.
    main->mnuPackInformation->trigger();
    main->mnuScouts->trigger();
    main->mnuDenInfo->trigger();
    QCOMPARE(main->mdiArea->activeSubWindow()->widget(), Windows::Find("frmDenInfo"));

    // Choosing an item whose window is already open reuses that window. The factory count stays at
    // 1, there are still three subwindows, and the reused window becomes the active one.
    main->mnuPackInformation->trigger();
    QCOMPARE(made, 1);
    QCOMPARE(main->mdiArea->subWindowList().size(), 3);
    QCOMPARE(main->mdiArea->activeSubWindow()->widget(), Windows::Find("frmPackInformation"));

    // A minimised child is brought back as well.
    main->mdiArea->activeSubWindow()->showMinimized();
    main->mnuPackInformation->trigger();
    QCOMPARE(made, 1);
    // The form's parentWidget is the QMdiSubWindow that was minimised. Its state shows whether the
    // item restored it.
    QVERIFY(!Windows::Find("frmPackInformation")->parentWidget()->isMinimized());

    // After it was closed, the item loads it afresh.
    Windows::Find("frmPackInformation")->close();
    // Find returns null once the form closes itself, so the next trigger calls the factory again
    // and made reaches 2.
    QVERIFY(!Windows::Find("frmPackInformation"));
    main->mnuPackInformation->trigger();
    QCOMPARE(made, 2);
}

void TestMainWindow::windowMenuListsOpenChildWindows()
{
    Windows::Register("frmScouts", WindowKind::Child, [] { return standIn("Scout 3 of 12"); });
    Windows::Register("frmInsigniaInfo", WindowKind::Child, [] { return standIn("Awards & Insignia"); });
    // Without child windows the menu shows one entry that does nothing.
    QCOMPARE(windowMenuCaptions(main), NoChildWindows);
    QVERIFY(!main->ID_WINDOWS_MENU->actions().first()->isEnabled());

    main->mnuScouts->trigger();
    main->mnuInsigniaInfo->trigger();
    // Entries follow the order the windows were opened. The single ampersand in the caption shows
    // as "&&" because in a QAction's text one ampersand marks an access key and a doubled one
    // shows a literal ampersand.
    QCOMPARE(windowMenuCaptions(main), QStringList({"Scout 3 of 12", "Awards && Insignia"}));

    // The active one is checked; choosing another activates it.
    QList<QAction*> items = main->ID_WINDOWS_MENU->actions();
    QVERIFY(!items[0]->isChecked());
    // Insignia was opened last and is therefore active, so only its entry is checked.
    QVERIFY(items[1]->isChecked());
    items[0]->trigger();
    QCOMPARE(main->mdiArea->activeSubWindow()->widget(), Windows::Find("frmScouts"));

    // A caption change shows at once.
    Windows::Find("frmScouts")->setWindowTitle("Scout 4 of 12");
    QCOMPARE(windowMenuCaptions(main).first(), QStringLiteral("Scout 4 of 12"));

    // Closed windows leave the list, by their own close or by their frame.
    Windows::Find("frmInsigniaInfo")->close();
    QCOMPARE(windowMenuCaptions(main), QStringList({"Scout 4 of 12"}));
    // The subwindow frame is closed here rather than the form, which covers the second way a
    // window can leave the list.
    main->mdiArea->subWindowList().first()->close();
    QCOMPARE(windowMenuCaptions(main), NoChildWindows);
}

void TestMainWindow::itemsWithoutWindowDoNothing()
{
    ScriptedMsgBox boxes;
    // The report dialogs and the purchase list are the program's own; this
    // test takes them out.
    for (const char* name : {"dlgReportSelect1", "dlgAwardsList", "dlgScoutList", "dlgAdultList", "dlgCombinedRoster",
                             "frmCreatePurchaseList"})
        Windows::Unregister(QString::fromLatin1(name));
    // With every window name left unregistered, each of these items must be a silent no-op: no
    // subwindow, no message box, and the main window stays up.
    const QList<QAction*> items = {main->mnuPackInformation, main->mnuScouts, main->mnuAdults,
                                   main->mnuDenInfo, main->mnuInsigniaInfo, main->ID_Pack_Den_Positions,
                                   main->mnuAssignInsignias, main->mnuRepAssignedAwards,
                                   main->mnuRepAwardList, main->mnuPurchaseList, main->mnuRptScoutList,
                                   main->mnuRptAdultList, main->ID_COMBINED_ROSTER};
    for (QAction* item : items)
        item->trigger();
    QCOMPARE(main->mdiArea->subWindowList().size(), 0);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(main->isVisible());

    // A report dialog that lands later is shown modally by its item.
    bool shown = false;
    // A Modal registration is shown through onNextModal's hook. Closing the dialog inside the hook
    // ends its modal run, so trigger() returns and the test continues.
    Windows::Register("dlgAwardsList", WindowKind::Modal, [] { return new QDialog; });
    onNextModal([&shown](QWidget* w) {
        shown = qobject_cast<QDialog*>(w) != nullptr;
        w->close();
    });
    main->mnuRepAwardList->trigger();
    QVERIFY(shown);
    // After its modal run the dialog is no longer found by name.
    QVERIFY(!Windows::Find("dlgAwardsList"));
}

void TestMainWindow::childWindowsCloseByName()
{
    for (const QString& name : FormsWindows)
        Windows::Register(name, WindowKind::Child, [name] { return standIn(name); });
    // Every action in the Forms menu is triggered. That is seven items, one per FormsWindows name,
    // matching the subwindow count checked next.
    for (QAction* item : main->mnuForms->actions())
        item->trigger();
    QCOMPARE(main->mdiArea->subWindowList().size(), 7);
    for (const QString& name : FormsWindows)
        Windows::Close(name);
    for (const QString& name : FormsWindows)
        QVERIFY(!Windows::Find(name));
    QCOMPARE(windowMenuCaptions(main), NoChildWindows);
    QVERIFY(main->isVisible());
}

void TestMainWindow::repairCommandHook()
{
    int ran = 0;
    // A registered command hooks the Repair Database item. Registering nullptr under the same name
    // removes the hook, so a second trigger runs nothing and ran stays at 1.
    Windows::RegisterCommand("mnuRepairDatabase", [&ran] { ++ran; });
    main->mnuRepairDatabase->trigger();
    QCOMPARE(ran, 1);
    Windows::RegisterCommand("mnuRepairDatabase", nullptr);
    main->mnuRepairDatabase->trigger();
    QCOMPARE(ran, 1);
}

void TestMainWindow::aboutWindow()
{
    QString caption, version, title;
    bool okDefault = false, disclaimer = false;
    // The About box is modal, so its fields are read inside the hook, while it is shown. trigger()
    // returns only after the box closes. A QVERIFY in the hook returns only from the lambda; the
    // empty captures then fail the comparisons below.
    onNextModal([&](QWidget* w) {
        auto about = qobject_cast<frmAbout*>(w);
        QVERIFY(about);
        caption = about->windowTitle();
        version = about->lblVersion->text();
        title = about->lblTitle->text();
        okDefault = about->cmdOk->isDefault() && about->cmdOk->text() == "OK";
        disclaimer = !about->lblDisclaimer->text().isEmpty() && !about->Label1->text().isEmpty()
                     && !about->picIcon->pixmap().isNull();
        QTest::keyClick(about, Qt::Key_Escape); // OK is the cancel button too
    });
    main->mnuAbout->trigger();
    QCOMPARE(caption, QStringLiteral("About Quentara (Norvel)"));
    QCOMPARE(version, QStringLiteral("Version 1.1.0"));
    QCOMPARE(title, QStringLiteral("Quentara (Norvel)"));
    QVERIFY(okDefault);
    QVERIFY(disclaimer);
    // A closed About box is not kept around for reuse by name.
    QVERIFY(!Windows::Find("frmAbout"));

    // Enter closes it as well.
    onNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    main->mnuAbout->trigger();
    QVERIFY(!Windows::Find("frmAbout"));
}

void TestMainWindow::helpWindow()
{
    QString caption, heading, text, close;
    // As with About, the values are captured while the dialog runs modally, and the Close button
    // is clicked to end that run.
    onNextModal([&](QWidget* w) {
        auto help = qobject_cast<dlgHelp*>(w);
        QVERIFY(help);
        caption = help->windowTitle();
        heading = help->Label1->text();
        text = help->Label2->text();
        close = help->cmdClose->text();
        QTest::mouseClick(help->cmdClose, Qt::LeftButton);
    });
    main->mnuHelpTopics->trigger();
    QCOMPARE(caption, QStringLiteral("Norvel Help"));
    QCOMPARE(heading, QStringLiteral("Quentara (Norvel)"));
    QCOMPARE(close, QStringLiteral("&Close"));
    // The help text must contain the support address and web site constants defined in the
    // program's own headers.
    QVERIFY(text.contains(SupportWebSite));
    QVERIFY(text.contains(SupportEmail));
    QVERIFY(!Windows::Find("dlgHelp"));
}

void TestMainWindow::testMenuUpdateReportsItsError()
{
    // On a current-layout file the first step fails: the table exists.
    TempAppFolder folder;
    folder.installCurrentDb();
    RecordingEventLog log;
    QString number;
    onNextModal([&number](QWidget* w) {
        auto d = qobject_cast<dlgError*>(w);
        QVERIFY(d);
        number = d->txtErrorNumber->text();
        d->cmdOk->click();
    });
    // The update runs through the menu item. Its failure must appear in dlgError, with the number
    // in the error number field, rather than escaping the slot.
    main->ID_DB_11_UPDATE->trigger();
    QCOMPARE(number, QStringLiteral("3010"));
    // The database must still be open after the failed step.
    QVERIFY(MainDB.IsOpen());
}

// The screen's free area; the tests run on the screens of a laptop
// (1366x768) and of a desktop (1920x1080), see tests/CMakeLists.txt.
QRect freeArea()
{
    // availableGeometry leaves out the area the platform reserves, such as taskbars, so a window
    // inside it is fully visible.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The child window's frame lies where it can be reached: not above or left
// of the area, and inside what its scroll bars reach.
void verifyInReach(QMdiArea* area, QMdiSubWindow* sub, const QString& what)
{
    // A worked example: with scroll values (50, 0), a viewport of 800x600 and maxima of (300, 0),
    // the reach rectangle starts at (-50, 0) and is 1100x600, spanning x from -50 to 1049. A frame
    // at x 900 that is 150 wide ends at 1049 and fits. A failed check returns only from this
    // helper; QTest still records it.
    const QRect frame = sub->geometry();
    QVERIFY2(frame.left() >= 0 && frame.top() >= 0, qPrintable(what + " at a negative position"));
    const QRect reach(QPoint(-area->horizontalScrollBar()->value(), -area->verticalScrollBar()->value()),
                      area->viewport()->size()
                          + QSize(area->horizontalScrollBar()->maximum(), area->verticalScrollBar()->maximum()));
    QVERIFY2(reach.contains(frame), qPrintable(what + " runs out of reach"));
}

void TestMainWindow::mainWindowFitsTheScreen()
{
    // The window is waited on until it is exposed, so its geometry is the one the window system
    // settled.
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(freeArea().contains(main->frameGeometry()));
    QVERIFY(main->isMaximized());
    // Restored, its whole frame still lies inside the free area.
    main->showNormal();
    QVERIFY(freeArea().contains(main->frameGeometry()));
    QVERIFY(main->frameGeometry().top() >= freeArea().top());
}

void TestMainWindow::everyWindowOpensWhole()
{
    // The program's real windows replace the empty registry, so each item below opens an actual
    // form or dialog.
    RegisterProgramWindows(); // the program's own windows
    TempAppFolder folder;
    dao::Database& db = folder.installCurrentDb();
    folder.copyReportLayouts();
    ScriptedMsgBox boxes;
    // Message boxes are answered by the script, and any error report is collected so the final
    // check can require none.
    ErrorReportCatcher errors;
    // The long texts a pack really has.
    insertRow(db, "PackInfo", {{"[Pack Number]", 3127}, {"Name", "St. Brendan the Navigator Parish Cub Scouts"}});
    insertRow(db, "Dens", {{"Den_SID", 5}, {"Den_Number", 12}, {"Den_Type", "Webelos (2nd Yr)"},
                           {"Den_Name", "Arrow of Light Trailblazers"}, {"Active", "Y"}});
    insertRow(db, "Scouts", {{"Scout_SID", 1}, {"First_Name", "Maximilian"}, {"Last_Name", "Vanderhoeven-Kowalczyk"},
                             {"City", "North Olmsted"}, {"Active", "Y"}, {"Assigned_Den_SID", 5},
                             {"Parent1_Email", "margaret.vanderhoeven-kowalczyk@northolmstedschools.org"}});
    insertRow(db, "Adults", {{"Adult_SID", 1}, {"First_Name", "Margaret"}, {"Last_Name", "Vanderhoeven-Kowalczyk"},
                             {"City", "North Olmsted"}, {"WorkPhone", "(216) 555-0199 x2271"}, {"Active", "Y"}});
    insertRow(db, "Leader_Den_Assignments", {{"Adult_SID", 1}, {"Den_SID", 5}, {"Den_Title", "Den Leader"}});
    insertRow(db, "Insignias", {{"Insignia_SID", 1}, {"Insignia_Name", "Webelos Activity Badge: Naturalist"},
                                {"Insignia_Type", "Activity Badge Pin"}});
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(freeArea().contains(main->frameGeometry()));

    // Each window of the Forms menu on its own: whole in the area.
    for (QAction* item : main->mnuForms->actions()) {
        item->trigger();
        QMdiSubWindow* sub = main->mdiArea->activeSubWindow();
        QVERIFY2(sub, qPrintable(item->objectName()));
        // Subwindow geometry is in viewport coordinates, so a rectangle from the origin with the
        // viewport's size is the visible area. A form that is partly outside it counts as cut off.
        QVERIFY2(QRect(QPoint(), main->mdiArea->viewport()->size()).contains(sub->geometry()),
                 qPrintable(item->objectName() + " is cut off"));
        verifyInReach(main->mdiArea, sub, item->objectName());
        // Each form is closed again before the next item, so each is measured on its own in an
        // empty area.
        sub->close();
    }
    // All of them at once: each can still be reached.
    for (QAction* item : main->mnuForms->actions())
        item->trigger();
    // All seven forms open at once must each stay within the scroll range, even when they overlap.
    QCOMPARE(main->mdiArea->subWindowList().size(), 7);
    for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
        verifyInReach(main->mdiArea, sub, sub->windowTitle());
    QVERIFY(freeArea().contains(main->frameGeometry()));

    // The dialogs of the Reports and File menus open on the screen.
    const QList<QAction*> dialogs = {main->mnuRepAssignedAwards, main->mnuRepAwardList, main->mnuPurchaseList,
                                     main->mnuRptScoutList, main->mnuRptAdultList, main->ID_COMBINED_ROSTER,
                                     main->ID_RESTOR_BACKUP};
    // Each of these items opens a modal dialog. Its frame is taken in the hook; a null frame means
    // no dialog was shown at all.
    for (QAction* item : dialogs) {
        QRect frame;
        onNextModal([&frame](QWidget* w) {
            frame = w->frameGeometry();
            w->close();
        });
        item->trigger();
        QVERIFY2(!frame.isNull(), qPrintable(item->objectName()));
        QVERIFY2(freeArea().contains(frame), qPrintable(item->objectName() + " runs off the screen"));
    }
    // The backup window is not run modally, so it is looked up by name and waited on before its
    // frame is measured.
    main->ID_BACKUP_DATABASE->trigger();
    QWidget* backup = Windows::Find("frmDataBackup");
    QVERIFY(backup);
    QVERIFY(QTest::qWaitForWindowExposed(backup));
    QVERIFY(freeArea().contains(backup->frameGeometry()));
    QCOMPARE(errors.reports.size(), 0);
}

void TestMainWindow::areaScrollsToAChildPastItsEdge()
{
    Windows::Register("frmScouts", WindowKind::Child, [] { return standIn("Scouts"); });
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->mnuScouts->trigger();
    QMdiSubWindow* sub = main->mdiArea->activeSubWindow();
    QVERIFY(sub);
    // A child larger than the area, moved past its right and bottom edges.
    const QSize room = main->mdiArea->viewport()->size();
    // A worked example: with an 800x600 viewport the child is placed at (400, 300) at 800x600, so
    // its edges reach 1199 and 899. That is past both viewport edges, so both scroll bars must
    // gain a positive maximum.
    sub->setGeometry(QRect(QPoint(room.width() / 2, room.height() / 2), room));
    // The area updates its scroll range through events, so they are processed before the maxima
    // are read.
    QCoreApplication::processEvents();
    QVERIFY(main->mdiArea->horizontalScrollBar()->maximum() > 0);
    QVERIFY(main->mdiArea->verticalScrollBar()->maximum() > 0);
    verifyInReach(main->mdiArea, sub, "Scouts");

    // A child opened larger than the area starts at its top left corner.
    Windows::Register("frmAdults", WindowKind::Child, [room] {
        QWidget* big = standIn("Adults");
        // The minimum size forces a child that is 300 wider and 200 taller than the area. Placing
        // it anywhere but the top left would push its top or left edge out of reach.
        big->setMinimumSize(room + QSize(300, 200));
        return big;
    });
    main->mnuAdults->trigger();
    sub = main->mdiArea->activeSubWindow();
    QCoreApplication::processEvents();
    QVERIFY(sub->x() >= 0 && sub->y() >= 0);
    verifyInReach(main->mdiArea, sub, "Adults");
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
