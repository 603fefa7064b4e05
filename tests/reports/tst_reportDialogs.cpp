// The four simple report dialogs: award list, scout roster, adult roster and
// combined roster. Their captions and starting states, the settings each run
// makes in its order, the Reports menu, and what the runs show and print.

#include "ReportDialogFixture.h"

#include "core/mdiPellmark.h"
#include "platform/report/PreviewWindow.h"
#include "reports/dlgAdultList.h"
#include "reports/dlgAwardsList.h"
#include "reports/dlgCombinedRoster.h"
#include "reports/dlgScoutList.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

const QString kDb = QStringLiteral("@/Dravenly11.mdb");

// The settings that close the runs with a preview title.
QStringList titledTail(const QString& title)
{
    return {"PreviewTitle=" + title, "PreviewWindowState=2", "50=1", "51=0", "StartReport"};
}

// One run of each roster dialog, as its View (0) or Print (1) makes it.
QStringList scoutRun(int target, bool grouped)
{
    QStringList s{QStringLiteral("OutputTarget=%1").arg(target), "DataSourcePath(0)=" + kDb, "DataSourcePath(1)="};
    if (grouped)
        s << "DataSourcePath(1)=" + kDb;
    s << (grouped ? "ReportFile=@/ScoutPhoneList1.rpt" : "ReportFile=@/ScoutPhoneList.rpt") << "34=true";
    return s + titledTail("Scout List Report");
}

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

QStringList combinedRun(int target)
{
    QStringList s{QStringLiteral("OutputTarget=%1").arg(target), "DataSourcePath(0)=" + kDb,
                  "ReportFile=@/CombinedRoster.rpt", "34=true"};
    return s + titledTail("Combined Roster");
}

const QStringList kAwardListLoad{"DataSourcePath(0)=" + kDb, "34=true"};

QStringList awardRun(int target, bool detailed)
{
    return {detailed ? "ReportFile=@/AwardListDetail.rpt" : "ReportFile=@/AwardListing.rpt",
            QStringLiteral("OutputTarget=%1").arg(target), "50=1", "51=0", "StartReport"};
}

// The report control of a dialog: its only one.
ReportControl* controlOf(QWidget* dialog)
{
    const auto controls = dialog->findChildren<ReportControl*>();
    return controls.size() == 1 ? controls.first() : nullptr;
}

// Carries out the steps on the dialog: "detailed" / "summary" check or
// uncheck "Detailed Report", "grouped" / "alpha" choose the order, "view" and
// "print" press the buttons.
void act(QWidget* dialog, const QStringList& steps)
{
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

class TestReportDialogs : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void captionsAndStartingStates_data();
    void captionsAndStartingStates();
    void runs_data();
    void runs();
    void closeUnloadsAndNextOpeningStartsAfresh_data();
    void closeUnloadsAndNextOpeningStartsAfresh();
    void reportsMenuShowsEachDialogModally_data();
    void reportsMenuShowsEachDialogModally();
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
    for (const char* name : {"cmdView", "cmdPrint", "cmdCancel"})
        shown << dialog->findChild<QPushButton*>(name)->text();
    QCOMPARE(shown, buttons);

    QStringList choices;
    for (const QString& entry : choice) {
        const QString name = entry.section(' ', 0, 0);
        QWidget* w = dialog->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            choices << name + ' ' + button->text() + ' ' + (button->isChecked() ? '1' : '0');
        else if (auto* label = qobject_cast<QLabel*>(w))
            choices << name + ' ' + label->text();
    }
    QCOMPARE(choices, choice);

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

void TestReportDialogs::runs()
{
    QFETCH(QString, slot);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    ReportDb db;
    auto* dialog = db.open<QDialog>(slot);
    act(dialog, steps);
    QCOMPARE(ReportDb::settings(controlOf(dialog)), expected);
    // The dialog stays open after View and Print; the runs met no failure.
    QVERIFY(Windows::Find(slot) == dialog);
    QVERIFY(dialog->isVisible());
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
    QPointer<QDialog> dialog = db.open<QDialog>(slot);
    act(dialog, steps);
    dialog->findChild<QPushButton*>("cmdCancel")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    QVERIFY(!Windows::Find(slot));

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
    onNextModal([&](QWidget* w) {
        shown = w->objectName();
        modal = w->isModal();
        w->findChild<QPushButton*>("cmdCancel")->click();
    });
    main->findChild<QAction*>(item)->trigger();
    QCOMPARE(shown, slot);
    QVERIFY(modal);
    QVERIFY(!Windows::Find(slot));
}

QTEST_MAIN(TestReportDialogs)
#include "tst_reportDialogs.moc"
