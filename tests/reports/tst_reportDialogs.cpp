// The four simple report dialogs: award list, scout roster, adult roster and
// combined roster. Their captions and starting states, the settings each run
// makes in its order, the Reports menu, and what the runs show and print.

#include "ReportDialogFixture.h"

#include "core/mdiPellmark.h"
#include "platform/report/PreviewWindow.h"
#include "reports/dlgAdultList.h"
#include "reports/dlgAwardsList.h"
#include "reports/dlgCombinedRoster.h"
#include "reports/dlgReportSelect1.h"
#include "reports/dlgScoutList.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Expected settings are compared as plain strings, so this path must match, character for
// character and prefix included, what the dialogs record for every DataSourcePath entry.
const QString kDb = QStringLiteral("@/Dravenly11.mdb");

// The settings that close the runs with a preview title.
QStringList titledTail(const QString& title)
{
    // The runs are compared as ordered lists, so StartReport must come after every setting of a
    // run. For example, titledTail("Combined Roster") yields five entries, the first being
    // PreviewTitle=Combined Roster.
    return {"PreviewTitle=" + title, "PreviewWindowState=2", "50=1", "51=0", "StartReport"};
}

// One run of each roster dialog, as its View (0) or Print (1) makes it.
QStringList scoutRun(int target, bool grouped)
{
    // Data source 1 is cleared with an empty path on every run and set again only when grouped.
    // Traced: scoutRun(1, true) gives OutputTarget=1, DataSourcePath(0)=kDb, DataSourcePath(1)=,
    // DataSourcePath(1)=kDb, ReportFile=@/ScoutPhoneList1.rpt and 34=true, then the five-entry
    // tail: eleven entries.
    QStringList s{QStringLiteral("OutputTarget=%1").arg(target), "DataSourcePath(0)=" + kDb, "DataSourcePath(1)="};
    if (grouped)
        s << "DataSourcePath(1)=" + kDb;
    // The grouped order picks the layout whose name ends in 1. Both orders record 34=true after
    // the layout, before the title tail.
    s << (grouped ? "ReportFile=@/ScoutPhoneList1.rpt" : "ReportFile=@/ScoutPhoneList.rpt") << "34=true";
    return s + titledTail("Scout List Report");
}

// Data source 0 is recorded twice, once before and once after the SubReport line, and the expected
// list keeps that exact order. Grouped runs name the Pack Positions subreport, alphabetical ones
// LeaderPositions. Each run is six entries plus the tail: eleven.
QStringList adultRun(int target, bool grouped)
{
    QStringList s{QStringLiteral("OutputTarget=%1").arg(target),
                  grouped ? "ReportFile=@/AdultPhoneList1.rpt" : "ReportFile=@/AdultPhoneList.rpt",
                  "DataSourcePath(0)=" + kDb,
                  grouped ? "SubReport=Pack Positions" : "SubReport=LeaderPositions",
                  "DataSourcePath(0)=" + kDb,
                  "34=true"};
    return s + titledTail("Adult List Report");
}

// The combined roster takes only a target, since it has a single layout. Traced: combinedRun(0) is
// four entries plus the five-entry tail, nine in all.
QStringList combinedRun(int target)
{
    QStringList s{QStringLiteral("OutputTarget=%1").arg(target), "DataSourcePath(0)=" + kDb,
                  "ReportFile=@/CombinedRoster.rpt", "34=true"};
    return s + titledTail("Combined Roster");
}

// These are the settings the award list makes once, when it loads, before any run. Each expected
// award list starts with them exactly once, however many runs follow.
const QStringList kAwardListLoad{"DataSourcePath(0)=" + kDb, "34=true"};

// An award run names the layout before the target, which is the reverse of the roster runs. It
// sets no data source, preview title or window state, which is why awardListDetailedBetweenRuns
// expects the layout's own title in a window of normal size.
QStringList awardRun(int target, bool detailed)
{
    return {detailed ? "ReportFile=@/AwardListDetail.rpt" : "ReportFile=@/AwardListing.rpt",
            QStringLiteral("OutputTarget=%1").arg(target), "50=1", "51=0", "StartReport"};
}

// The report control of a dialog: its only one.
ReportControl* controlOf(QWidget* dialog)
{
    // With zero or several controls this returns null instead of guessing one.
    // captionsAndStartingStates then fails at its QVERIFY rather than checking the wrong control.
    const auto controls = dialog->findChildren<ReportControl*>();
    return controls.size() == 1 ? controls.first() : nullptr;
}

// Carries out the steps on the dialog: "detailed" / "summary" check or
// uncheck "Detailed Report", "grouped" / "alpha" choose the order, "view" and
// "print" press the buttons.
void act(QWidget* dialog, const QStringList& steps)
{
    // The steps run in list order, so "detailed" before "print" sets the box before that run
    // starts. "detailed" and "summary" share one branch because the checked state is simply
    // whether the step is "detailed".
    for (const QString& step : steps) {
        if (step == "detailed" || step == "summary")
            dialog->findChild<QCheckBox*>("chkDetailed")->setChecked(step == "detailed");
        else if (step == "grouped")
            dialog->findChild<QRadioButton*>("optGroupByDens")->setChecked(true);
        else if (step == "alpha")
            dialog->findChild<QRadioButton*>("optAlpha")->setChecked(true);
        else if (step == "view")
            dialog->findChild<QPushButton*>("cmdView")->click();
        else if (step == "print")
            dialog->findChild<QPushButton*>("cmdPrint")->click();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

} // namespace

// QtTest pairs each *_data slot with the test slot of the same name and runs that test once per
// row it adds. cleanup runs after each test function, and after each row of the data-driven ones.
class TestReportDialogs : public QObject {
    Q_OBJECT

private slots:
    // Windows are unloaded after every test so that the Windows::Find checks and the opening
    // states of the next row start with no dialog left over.
    void cleanup();
    void captionsAndStartingStates_data();
    void captionsAndStartingStates();
    void runs_data();
    void runs();
    void closeUnloadsAndNextOpeningStartsAfresh_data();
    void closeUnloadsAndNextOpeningStartsAfresh();
    void reportsMenuShowsEachDialogModally_data();
    void reportsMenuShowsEachDialogModally();
    void rosterOptionsInARow_data();
    void rosterOptionsInARow();
    void awardListDetailedBetweenRuns();
    void printGivesPagesWithoutPreview_data();
    void printGivesPagesWithoutPreview();
    void previewUsableWhileDialogIsModal();
    void failedRunLeavesTheDialogUsable();
};

void TestReportDialogs::cleanup()
{
    unloadAllWindows();
}

void TestReportDialogs::captionsAndStartingStates_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("buttons"); // View, Print, Close
    QTest::addColumn<QStringList>("choice");  // caption and state of each choice

    // Each choice entry is the widget name, its text and, for a button, 1 or 0 for checked. For
    // example, "chkDetailed Detailed Report 0" means the box starts unchecked. The combined roster
    // has only a label, so its entry has no state.
    QTest::newRow("award list") << "dlgAwardsList" << "crAwardList" << "Print Awards List"
                                << QStringList{"View", "Print", "&Close"}
                                << QStringList{"chkDetailed Detailed Report 0"};
    QTest::newRow("scout roster") << "dlgScoutList" << "crScoutList" << "Scout List Report"
                                  << QStringList{"&View Report", "&Print Report", "&Close"}
                                  << QStringList{"optAlpha Alphabetical 1", "optGroupByDens Grouped by Dens 0"};
    QTest::newRow("adult roster") << "dlgAdultList" << "crAdultList" << "Adult List Report"
                                  << QStringList{"&View Report", "&Print Report", "&Close"}
                                  << QStringList{"optAlpha Alphabetical 1", "optGroupByDens Grouped by Dens 0"};
    QTest::newRow("combined roster") << "dlgCombinedRoster" << "crCombinedList" << "Combined Roster"
                                     << QStringList{"&View Report", "&Print Report", "&Close"}
                                     << QStringList{"Label1 Leaders and Scouts Grouped by Den"};
}

void TestReportDialogs::captionsAndStartingStates()
{
    QFETCH(QString, slot);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, choice);

    ReportDb db;
    auto* dialog = db.open<QDialog>(slot);
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), slot);
    QCOMPARE(dialog->windowTitle(), caption);

    QStringList shown;
    // The buttons are read in a fixed order: View, Print, then the cancel button. The cancel
    // button's caption is "&Close", with its mnemonic marker kept in the compared text.
    for (const char* name : {"cmdView", "cmdPrint", "cmdCancel"})
        shown << dialog->findChild<QPushButton*>(name)->text();
    QCOMPARE(shown, buttons);

    QStringList choices;
    for (const QString& entry : choice) {
        // Only the part before the first space is the name. The rest of the entry is rebuilt from
        // the widget itself, so captions that contain spaces still compare whole.
        const QString name = entry.section(' ', 0, 0);
        QWidget* w = dialog->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        // A widget that is neither a button nor a label adds nothing. The list comparison that
        // follows then fails on the missing entry.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            choices << name + ' ' + button->text() + ' ' + (button->isChecked() ? '1' : '0');
        else if (auto* label = qobject_cast<QLabel*>(w))
            choices << name + ' ' + label->text();
    }
    QCOMPARE(choices, choice);

    // The control's name is checked alongside the dialog's, because every later test reaches the
    // settings only through controlOf.
    ReportControl* report = controlOf(dialog);
    QVERIFY(report);
    QCOMPARE(report->objectName(), control);
    // Only the award list makes settings when it loads.
    QCOMPARE(ReportDb::settings(report), slot == "dlgAwardsList" ? kAwardListLoad : QStringList());
}

void TestReportDialogs::runs_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("award list, View") << "dlgAwardsList" << QStringList{"view"}
                                      << kAwardListLoad + awardRun(0, false);
    QTest::newRow("award list, detailed, Print") << "dlgAwardsList" << QStringList{"detailed", "print"}
                                                 << kAwardListLoad + awardRun(1, true);
    // The load-time settings hold for every run; only ReportFile follows the box.
    QTest::newRow("award list, detailed toggled between runs")
        << "dlgAwardsList" << QStringList{"print", "detailed", "print", "summary", "view"}
        << kAwardListLoad + awardRun(1, false) + awardRun(1, true) + awardRun(0, false);

    QTest::newRow("scout roster, View") << "dlgScoutList" << QStringList{"view"} << scoutRun(0, false);
    QTest::newRow("scout roster, grouped, Print") << "dlgScoutList" << QStringList{"grouped", "print"}
                                                  << scoutRun(1, true);
    // Every run clears data source 1 first, so the second run reads no second source.
    QTest::newRow("scout roster, grouped then alphabetical")
        << "dlgScoutList" << QStringList{"grouped", "print", "alpha", "print"} << scoutRun(1, true) + scoutRun(1, false);

    QTest::newRow("adult roster, View") << "dlgAdultList" << QStringList{"view"} << adultRun(0, false);
    QTest::newRow("adult roster, grouped, Print") << "dlgAdultList" << QStringList{"grouped", "print"}
                                                  << adultRun(1, true);
    QTest::newRow("adult roster, grouped then alphabetical")
        << "dlgAdultList" << QStringList{"grouped", "print", "alpha", "print"} << adultRun(1, true) + adultRun(1, false);

    QTest::newRow("combined roster, View") << "dlgCombinedRoster" << QStringList{"view"} << combinedRun(0);
    QTest::newRow("combined roster, Print twice") << "dlgCombinedRoster" << QStringList{"print", "print"}
                                                  << combinedRun(1) + combinedRun(1);
}

// Every row opens a new dialog from its own ReportDb, so the recorded settings start from load and
// each expected list holds nothing from an earlier row.
void TestReportDialogs::runs()
{
    QFETCH(QString, slot);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    ReportDb db;
    auto* dialog = db.open<QDialog>(slot);
    act(dialog, steps);
    // The whole ordered list is compared, so an added, missing or reordered setting in any run
    // fails the row.
    QCOMPARE(ReportDb::settings(controlOf(dialog)), expected);
    // The dialog stays open after View and Print; the runs met no failure.
    QVERIFY(Windows::Find(slot) == dialog);
    QVERIFY(dialog->isVisible());
    // An empty prompt list means no message box was shown during any of the row's steps.
    QCOMPARE(db.boxes.prompts(), QStringList());
}

void TestReportDialogs::closeUnloadsAndNextOpeningStartsAfresh_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("award list") << "dlgAwardsList" << QStringList{"detailed", "print"};
    QTest::newRow("scout roster") << "dlgScoutList" << QStringList{"grouped", "print"};
    QTest::newRow("adult roster") << "dlgAdultList" << QStringList{"grouped", "print"};
    QTest::newRow("combined roster") << "dlgCombinedRoster" << QStringList{"print"};
}

void TestReportDialogs::closeUnloadsAndNextOpeningStartsAfresh()
{
    QFETCH(QString, slot);
    QFETCH(QStringList, steps);

    ReportDb db;
    // A QPointer becomes null once the dialog is deleted, which lets the check after Close tell
    // whether the dialog was really destroyed rather than only hidden.
    QPointer<QDialog> dialog = db.open<QDialog>(slot);
    act(dialog, steps);
    dialog->findChild<QPushButton*>("cmdCancel")->click();
    // Deletions queued with deleteLater wait for the event loop. Flushing the DeferredDelete
    // events here makes them happen before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    QVERIFY(!Windows::Find(slot));

    // The dialog is opened again on the same database after the first was destroyed. Each check
    // runs only when the dialog has that widget, so the combined roster is checked on its settings
    // alone.
    auto* again = db.open<QDialog>(slot);
    if (auto* detailed = again->findChild<QCheckBox*>("chkDetailed"))
        QVERIFY(!detailed->isChecked());
    if (auto* alpha = again->findChild<QRadioButton*>("optAlpha"))
        QVERIFY(alpha->isChecked());
    // A new control: the settings of the closed dialog went with it.
    QCOMPARE(ReportDb::settings(controlOf(again)), slot == "dlgAwardsList" ? kAwardListLoad : QStringList());
}

void TestReportDialogs::reportsMenuShowsEachDialogModally_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("slot");

    QTest::newRow("Awards List") << "mnuRepAwardList" << "dlgAwardsList";
    QTest::newRow("Scout Roster") << "mnuRptScoutList" << "dlgScoutList";
    QTest::newRow("Adult Roster") << "mnuRptAdultList" << "dlgAdultList";
    QTest::newRow("Combined Roster") << "ID_COMBINED_ROSTER" << "dlgCombinedRoster";
    QTest::newRow("Assigned Awards") << "mnuRepAssignedAwards" << "dlgReportSelect1";
}

void TestReportDialogs::reportsMenuShowsEachDialogModally()
{
    QFETCH(QString, item);
    QFETCH(QString, slot);

    ReportDb db;
    auto* main = qobject_cast<mdiPellmark*>(Windows::Show("mdiPellmark"));
    QVERIFY(main);
    QString shown;
    bool modal = false;
    // The menu shows the dialog modally and blocks until it closes. The callback records the
    // dialog and clicks its cancel button so that trigger can return.
    onNextModal([&](QWidget* w) {
        shown = w->objectName();
        modal = w->isModal();
        w->findChild<QPushButton*>("cmdCancel")->click();
    });
    main->findChild<QAction*>(item)->trigger();
    QCOMPARE(shown, slot);
    QVERIFY(modal);
    // After the modal run ends, the dialog is no longer registered, so opening it from the menu
    // leaves nothing behind.
    QVERIFY(!Windows::Find(slot));
}

// Each Shows list holds the document title, the group header texts joined by " | ", and the
// printed ids. The "groups: " entry is empty when the layout has no group headers. Subreport rows
// are added only when that subreport printed any.
void TestReportDialogs::rosterOptionsInARow_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("firstShows");
    QTest::addColumn<QStringList>("secondShows");
    QTest::addColumn<QString>("title");

    // Active people only: scout 7 and adult 4 are inactive.
    QTest::newRow("scouts, grouped then alphabetical")
        << "dlgScoutList" << QStringList{"grouped", "view"} << QStringList{"alpha", "view"}
        << QStringList{"Scout Roster by Den", "groups: Tiger Den 1 - Stripes | Wolf Den 2 - Howlers | No Den",
                       "rows: 5 12 3"}
        << QStringList{"Scout Roster", "groups: ", "rows: 3 5 12"} << "Scout List Report";
    // Each printed row's fields are joined by "/" and the rows by spaces. The alphabetical
    // LeaderPositions entry is therefore three rows: 1/Cub Master/Pack, 1/Den Leader/Wolf Den 2
    // and 2/Tiger Cub Coach/Tiger Den 1.
    QTest::newRow("adults, alphabetical then grouped")
        << "dlgAdultList" << QStringList{"view"} << QStringList{"grouped", "view"}
        << QStringList{"Adult Roster", "groups: ", "rows: 1 2",
                       "LeaderPositions: 1/Cub Master/Pack 1/Den Leader/Wolf Den 2 2/Tiger Cub Coach/Tiger Den 1"}
        << QStringList{"Adult Roster by Den", "groups: Tiger Den 1 - Stripes | Wolf Den 2 - Howlers", "rows: 2 1",
                       "Pack Positions: 1/Cub Master"}
        << "Adult List Report";
    // Combined rows print two fields, so an entry such as 5/1 is Person_SID 5 with Kind 1. Viewing
    // twice must give identical output.
    QTest::newRow("combined, twice") << "dlgCombinedRoster" << QStringList{"view"} << QStringList{"view"}
                                     << QStringList{"Combined Roster",
                                                    "groups: Pack | Tiger Den 1 - Stripes | Wolf Den 2 - Howlers | "
                                                    "No Den",
                                                    "rows: 1/0 2/0 5/1 1/0 12/1 3/1"}
                                     << QStringList{"Combined Roster",
                                                    "groups: Pack | Tiger Den 1 - Stripes | Wolf Den 2 - Howlers | "
                                                    "No Den",
                                                    "rows: 1/0 2/0 5/1 1/0 12/1 3/1"}
                                     << "Combined Roster";
}

void TestReportDialogs::rosterOptionsInARow()
{
    QFETCH(QString, slot);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, firstShows);
    QFETCH(QStringList, secondShows);
    QFETCH(QString, title);

    ReportDb db;
    ReportDb::addSmallPack();
    auto* dialog = db.open<QDialog>(slot);
    ReportControl* report = controlOf(dialog);
    // The id columns depend on the dialog: one per roster, and two for the combined roster, which
    // mixes people of both kinds.
    const QStringList ids = slot == "dlgScoutList"   ? QStringList{"Scout_SID"}
                            : slot == "dlgAdultList" ? QStringList{"Adult_SID"}
                                                     : QStringList{"Person_SID", "Kind"};

    // Both runs act on the same dialog and control, so the second list shows that the new options
    // replace the first run's, not add to them.
    for (const auto& [steps, shows] : {std::pair{first, firstShows}, std::pair{second, secondShows}}) {
        act(dialog, steps);
        QCOMPARE(db.boxes.prompts(), QStringList());
        const report::Document* doc = report->LastDocument();
        QVERIFY(doc);
        QStringList seen{doc->title, "groups: " + doc->texts(report::Band::GroupHeader).join(" | "),
                         "rows: " + ReportDb::printedRows(report, ids).join(' ')};
        // Both subreports are queried on every run. An empty result leaves no line, so each Shows
        // list names only the subreport its layout printed.
        const QStringList leaderPositions =
            ReportDb::printedRows(report, {"Leader_SID", "Position_Title", "Place"}, "LeaderPositions");
        if (!leaderPositions.isEmpty())
            seen << "LeaderPositions: " + leaderPositions.join(' ');
        const QStringList packPositions = ReportDb::printedRows(report, {"Adult_SID", "Position_Title"}, "Pack Positions");
        if (!packPositions.isEmpty())
            seen << "Pack Positions: " + packPositions.join(' ');
        QCOMPARE(seen, shows);

        // The preview shows this run's pages, under the dialog's title, maximized.
        report::PreviewWindow* preview = report->Preview();
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->windowTitle(), title);
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        // Matching titles tie the visible preview to this run's document rather than to the one
        // left from the first run.
        QCOMPARE(preview->document().title, doc->title);
    }
}

void TestReportDialogs::awardListDetailedBetweenRuns()
{
    ReportDb db;
    ReportDb::addSmallPack();
    // Opening the dialog by its own type gives direct access to its named members instead of
    // lookups by name.
    auto* dialog = db.open<dlgAwardsList>("dlgAwardsList");
    ReportControl* report = dialog->crAwardList;

    struct Run {
        bool detailed;
        QString title;
        QStringList rows;
    };
    // The runs go summary, detailed, summary, so the last run shows that unchecking the box brings
    // back the first layout. Each layout prints the insignia in its own order, for example 2 3 1
    // for the summary.
    const QList<Run> runs{{false, "Award List", {"2", "3", "1"}},
                          {true, "Award List (Detailed)", {"3", "1", "2"}},
                          {false, "Award List", {"2", "3", "1"}}};
    for (const Run& run : runs) {
        dialog->chkDetailed->setChecked(run.detailed);
        dialog->cmdView->click();
        QCOMPARE(db.boxes.prompts(), QStringList());
        const report::Document* doc = report->LastDocument();
        QCOMPARE(doc->title, run.title);
        QCOMPARE(ReportDb::printedRows(report, {"Insignia_SID"}), run.rows);
        // Only the detailed list prints the descriptions, wrapped.
        bool wrappedDescription = false;
        for (const QString& text : doc->texts(report::Band::Detail))
            wrappedDescription |= text.startsWith("The first rank") && text.contains('\n');
        QCOMPARE(wrappedDescription, run.detailed);
        // No preview title of the dialog's own: the layout's title, in a
        // window of normal size.
        report::PreviewWindow* preview = report->Preview();
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), run.title);
        // The award settings carry no preview window state, so unlike the rosters this window is
        // expected not to be maximized.
        QVERIFY(!(preview->windowState() & Qt::WindowMaximized));
    }
    // The data source given at load served every run.
    QCOMPARE(report->DataSourcePath(0), AppFolder + DbFileName);
}

void TestReportDialogs::printGivesPagesWithoutPreview_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("award list") << "dlgAwardsList" << QStringList{"print"};
    QTest::newRow("award list, detailed") << "dlgAwardsList" << QStringList{"detailed", "print"};
    QTest::newRow("scout roster") << "dlgScoutList" << QStringList{"print"};
    QTest::newRow("scout roster, grouped") << "dlgScoutList" << QStringList{"grouped", "print"};
    QTest::newRow("adult roster") << "dlgAdultList" << QStringList{"print"};
    QTest::newRow("adult roster, grouped") << "dlgAdultList" << QStringList{"grouped", "print"};
    QTest::newRow("combined roster") << "dlgCombinedRoster" << QStringList{"print"};
    // The assigned awards dialog is included because act only needs it to have a cmdPrint button.
    QTest::newRow("assigned awards") << "dlgReportSelect1" << QStringList{"print"};
}

void TestReportDialogs::printGivesPagesWithoutPreview()
{
    QFETCH(QString, slot);
    QFETCH(QStringList, steps);

    ReportDb db;
    ReportDb::addSmallPack();
    auto* dialog = db.open<QDialog>(slot);
    act(dialog, steps);
    QCOMPARE(db.boxes.prompts(), QStringList());
    ReportControl* report = controlOf(dialog);
    QVERIFY(report->LastDocument());
    QVERIFY(report->LastDocument()->pageCount() >= 1);
    // A printed file of nonzero size shows that the pages actually went to the printer output, not
    // only into LastDocument.
    QVERIFY(QFileInfo(db.printed()).size() > 0);
    QVERIFY(!report->Preview());
    QVERIFY(!dialog->findChild<report::PreviewWindow*>());
    QVERIFY(dialog->isVisible());
}

void TestReportDialogs::previewUsableWhileDialogIsModal()
{
    ReportDb db;
    ReportDb::addSmallPack();
    // A window outside the dialog, which the modal dialog blocks.
    QWidget outside;
    // The button is parented to the stack widget, so it is destroyed with that widget when the
    // test returns.
    auto* outsideButton = new QPushButton("Outside", &outside);
    bool outsideClicked = false;
    connect(outsideButton, &QPushButton::clicked, [&] { outsideClicked = true; });
    outside.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outside));

    bool previewShown = false;
    qreal zoomBefore = 0;
    qreal zoomAfter = 0;
    // The callback runs while the combined roster is shown modally, so everything inside it
    // happens during the modal run.
    onNextModal([&](QWidget* dialog) {
        dialog->findChild<QPushButton*>("cmdView")->click();
        report::PreviewWindow* preview = controlOf(dialog)->Preview();
        // Without a preview, the dialog is closed so the modal run can end. previewShown then
        // stays false and the test fails on it.
        if (!preview) {
            dialog->close();
            return;
        }
        previewShown = preview->isVisible() && preview->windowTitle() == "Combined Roster"
                       && (preview->windowState() & Qt::WindowMaximized);
        QTest::qWaitForWindowExposed(preview);
        // Clicks arrive the way the window system delivers them, where a
        // window blocked by a modal dialog gets none.
        auto* bar = preview->findChild<QToolBar*>("previewToolBar");
        QWidget* zoomIn = bar->widgetForAction(preview->findChild<QAction*>("actZoomIn"));
        zoomBefore = preview->previewWidget()->zoomFactor();
        // The click goes to the preview's QWindow, so it passes through the same modal blocking as
        // a real click. The button's centre is mapped into preview coordinates because that window
        // belongs to the whole preview.
        QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, {}, zoomIn->mapTo(preview, zoomIn->rect().center()));
        zoomAfter = preview->previewWidget()->zoomFactor();
        // The outside window is blocked by the modal dialog, so this click must not reach its
        // button and outsideClicked must stay false.
        QTest::mouseClick(outside.windowHandle(), Qt::LeftButton, {}, outsideButton->geometry().center());
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    // This returns only after the callback has pressed cancel and the modal run has ended.
    Windows::Show("dlgCombinedRoster");

    QVERIFY(previewShown);
    QVERIFY(zoomAfter > zoomBefore);
    QVERIFY(!outsideClicked);
    // The preview went with the dialog.
    QVERIFY(!Windows::Find("dlgCombinedRoster"));
    // Closed previews may still exist as top-level widgets, so only visible ones fail the check.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<report::PreviewWindow*>(w) || !w->isVisible());
}

void TestReportDialogs::failedRunLeavesTheDialogUsable()
{
    ReportDb db;
    ReportDb::addSmallPack();
    // Removing the alphabetical layout makes the default run fail. QVERIFY also stops the test if
    // the file was not there to remove.
    QVERIFY(QFile::remove(db.folder.file("ScoutPhoneList.rpt")));
    auto* dialog = db.open<dlgScoutList>("dlgScoutList");

    // The engine says what went wrong, once; the dialog stays as it was.
    dialog->cmdView->click();
    // The count is exactly one: the failed run showed a single message, not one per setting.
    QCOMPARE(db.boxes.count(), 1);
    QVERIFY2(db.boxes.last().prompt.contains("ScoutPhoneList.rpt"), qPrintable(db.boxes.last().prompt));
    QVERIFY(!dialog->crScoutList->Preview());
    QVERIFY(dialog->isVisible());

    // The other layout still runs from the same opening.
    dialog->optGroupByDens->setChecked(true);
    dialog->cmdView->click();
    // The count stays at one because the grouped run uses ScoutPhoneList1.rpt, which was not
    // removed, so it succeeds and adds no message.
    QCOMPARE(db.boxes.count(), 1);
    QVERIFY(dialog->crScoutList->Preview());
    QCOMPARE(dialog->crScoutList->LastDocument()->title, QStringLiteral("Scout Roster by Den"));
}

QTEST_MAIN(TestReportDialogs)
#include "tst_reportDialogs.moc"
