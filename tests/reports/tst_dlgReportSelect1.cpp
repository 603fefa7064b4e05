// The assigned-awards report dialog: its lists, the date boxes, the selection
// formula and caption it builds, the settings of its run, and the rows the
// report then shows.

#include "ReportDialogFixture.h"

#include "core/dlgCalendar.h"
#include "platform/report/PreviewWindow.h"
#include "reports/dlgReportSelect1.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Collects every item text in list order, the "<All>" entry at index 0 included, so a test can
// compare a whole combo box at once.
QStringList entries(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

QString today()
{
    // Today's date in the program's short form, which is what the dialog puts in txtDateFrom when
    // it loads (startingState checks this).
    return FormatShortDate(QDate::currentDate());
}

// Today's date as the formula writes it: "(2024, 03, 05)".
QString todayTerm()
{
    // The year is written unpadded and the month and day with two digits, so March 5, 2024 gives
    // "(2024, 03, 05)" and December 1 gives "(2024, 12, 01)".
    const QDate d = QDate::currentDate();
    return QStringLiteral("(%1, %2, %3)")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// "{today}" and "{todayTerm}" in a table's texts stand for today's date.
QString withToday(QString text)
{
    // Replaces every occurrence of both markers; a text with neither comes back unchanged, so the
    // data tables can hold fixed texts and texts that depend on today side by side.
    return text.replace(QStringLiteral("{todayTerm}"), todayTerm()).replace(QStringLiteral("{today}"), today());
}

// The value of the last setting of that name.
QString lastSetting(const ReportControl* control, const QString& name)
{
    // Settings pile up across runs, so a later setting of the same name overrides an earlier one
    // here and the value of the latest run wins. A name that was never set gives an empty string.
    QString value;
    for (const ReportSetting& s : control->Settings())
        if (s.name == name)
            value = s.value.toString();
    return value;
}

// Sets the dialog's choices: adults or scouts, the person entries shown one
// after the other, the den entry ("" leaves "<All>"), the operator and the
// two date boxes ("{today}" leaves the first as the dialog shows it).
void choose(dlgReportSelect1* w, bool adults, const QStringList& picks, const QString& den, const QString& op,
            const QString& from, const QString& to)
{
    // Only ever switches to adults. Passing false keeps the scouts option the dialog loads with,
    // so the person list stays on scouts.
    if (adults)
        w->optAdults->setChecked(true);
    // Picks are applied in turn, so a later "<All>" can follow an earlier person. On a combo box
    // that cannot be edited, setCurrentText only selects an item that matches, so the check fails
    // when the entry is not in the list.
    for (const QString& person : picks) {
        w->cmbScoutOrAdult->setCurrentText(person);
        QCOMPARE(w->cmbScoutOrAdult->currentText(), person);
    }
    // An empty den leaves the den list on "<All>".
    if (!den.isEmpty()) {
        w->cmbDen->setCurrentText(den);
        QCOMPARE(w->cmbDen->currentText(), den);
    }
    // The operator is set before the dates so txtDateTo is enabled or disabled first. setText
    // still fills a disabled box, which is how the "disabled box ignored" rows leave a date there.
    w->cmdDateRangeOperator->setCurrentText(op);
    // The marker keeps the date the dialog put in the first box at load, which is today.
    if (from != "{today}")
        w->txtDateFrom->setText(from);
    w->txtDateTo->setText(to);
}

} // namespace

// Each test builds its own ReportDb and so gets a fresh program folder, database and printer seam.
// Data-driven tests repeat that for every row.
class TestReportSelect : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void startingState();
    void emptyTablesLeaveAllAlone();
    void scoutsOrAdults();
    void personListsSortWithoutRegardToLetterCase();
    void pickedPersonAndDen();
    void dateToFollowsTheOperator();
    void calendarOnDoubleClick_data();
    void calendarOnDoubleClick();
    void selection_data();
    void selection();
    void runOrder_data();
    void runOrder();
    void reportedRows_data();
    void reportedRows();
    void viewShowsTheSelectionInItsPreview();
};

// Runs after every test function and every data row. It unloads all windows on top of the dialog
// slots that ReportDb's destructor closes, so no form outlives its test.
void TestReportSelect::cleanup()
{
    unloadAllWindows();
}

void TestReportSelect::startingState()
{
    // The ReportDb must come first: it installs the database and the layout copies the dialog
    // reads when it loads.
    ReportDb db;
    ReportDb::addSmallPack();
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");

    QCOMPARE(w->windowTitle(), QStringLiteral("Set Selection Criteria for Awards Report"));
    QCOMPARE(w->optScouts->text(), QStringLiteral("Scouts or"));
    QVERIFY(w->optScouts->isChecked());
    QCOMPARE(w->optAdults->text(), QStringLiteral("Adults"));
    QVERIFY(!w->optAdults->isChecked());
    QCOMPARE(w->lblScoutOrAdult->text(), QStringLiteral("Scout:"));
    QCOMPARE(w->Label2->text(), QStringLiteral("Den:"));
    QCOMPARE(w->Frame1->title(), QStringLiteral("Date Range"));
    QCOMPARE(w->cmdView->text(), QStringLiteral("&View Report"));
    QCOMPARE(w->cmdPrint->text(), QStringLiteral("&Print Report"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Close"));

    // Active scouts by last, first name and initial, trimmed; one without an
    // initial ends in a blank.
    QCOMPARE(entries(w->cmbScoutOrAdult), (QStringList{"<All>", "Adams, Carl M", "Baker, Ann ", "Doe, Pat J"}));
    QCOMPARE(w->cmbScoutOrAdult->currentText(), QStringLiteral("<All>"));
    QVERIFY(!w->cmbScoutOrAdult->isEditable());
    // mid(1) skips the slot for "<All>". The SIDs follow the sorted list: Adams 3, Baker 5, Doe
    // 12. Zed (7) is missing because he is inactive.
    QCOMPARE(w->PersonSIDs.mid(1), (QVector<short>{3, 5, 12}));
    // The display names put the initial, with a period, between first and last name. A person
    // without an initial has no extra blank: "Ann Baker".
    QCOMPARE(w->PersonNames.mid(1), (QStringList{"Carl M. Adams", "Ann Baker", "Pat J. Doe"}));

    // Active dens in number order.
    QCOMPARE(entries(w->cmbDen), (QStringList{"<All>", "Tiger Den 1", "Wolf Den 2", "Webelos Den 4"}));
    QCOMPARE(w->cmbDen->currentText(), QStringLiteral("<All>"));
    QVERIFY(!w->cmbDen->isEditable());
    // Bear (den 3) is inactive and so has no entry; the SIDs line up with the list after "<All>".
    QCOMPARE(w->DenSIDs.mid(1), (QVector<short>{1, 2, 4}));
    QCOMPARE(w->DenNames.mid(1), (QStringList{"Tiger Den 1", "Wolf Den 2", "Webelos Den 4"}));

    QCOMPARE(entries(w->cmdDateRangeOperator),
             (QStringList{"Single Date", "Between", "Equal or Greater", "Equal or Less"}));
    QCOMPARE(w->cmdDateRangeOperator->currentText(), QStringLiteral("Single Date"));
    QVERIFY(!w->cmdDateRangeOperator->isEditable());
    QCOMPARE(w->txtDateFrom->text(), today());
    QCOMPARE(w->txtDateTo->text(), QString());
    // "Single Date" is the default operator, so the second box starts empty and disabled.
    QVERIFY(!w->txtDateTo->isEnabled());

    QCOMPARE(w->crAssignedAwardsReport->objectName(), QStringLiteral("crAssignedAwardsReport"));
    // Loading writes only the data source path, with the program folder shown as "@". Every other
    // setting comes from a run.
    QCOMPARE(ReportDb::settings(w->crAssignedAwardsReport), QStringList{"DataSourcePath(0)=@/Dravenly11.mdb"});
    QCOMPARE(db.errors.reports.size(), 0);
}

void TestReportSelect::emptyTablesLeaveAllAlone()
{
    ReportDb db;
    // No pack is added, so each list holds only "<All>", both for scouts and after switching to
    // adults, and loading raises no error report.
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    QCOMPARE(entries(w->cmbScoutOrAdult), QStringList{"<All>"});
    QCOMPARE(entries(w->cmbDen), QStringList{"<All>"});
    w->optAdults->setChecked(true);
    QCOMPARE(entries(w->cmbScoutOrAdult), QStringList{"<All>"});
    QCOMPARE(db.errors.reports.size(), 0);
}

void TestReportSelect::scoutsOrAdults()
{
    ReportDb db;
    ReportDb::addSmallPack();
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    // A scout and a den are picked before the switch, so the test can check what the switch resets
    // and what it keeps.
    w->cmbScoutOrAdult->setCurrentText("Doe, Pat J");
    w->cmbDen->setCurrentText("Wolf Den 2");

    // Checking adults relabels the person box, refills it with active adults only (Old Timer, 4,
    // is left out) and puts it back on "<All>".
    w->optAdults->setChecked(true);
    QCOMPARE(w->lblScoutOrAdult->text(), QStringLiteral("Adult:"));
    QCOMPARE(entries(w->cmbScoutOrAdult), (QStringList{"<All>", "Hart, Lee R", "Stone, Kim "}));
    QCOMPARE(w->cmbScoutOrAdult->currentText(), QStringLiteral("<All>"));
    QCOMPARE(w->PersonSIDs.mid(1), (QVector<short>{1, 2}));
    QCOMPARE(w->PersonNames.mid(1), (QStringList{"Lee R. Hart", "Kim Stone"}));
    // The den list and the person and den last picked stay.
    QCOMPARE(w->cmbDen->currentText(), QStringLiteral("Wolf Den 2"));
    // The scout picked before the switch is still held as PersonSID while the adult list is shown.
    QCOMPARE(w->PersonSID, short(12));
    QCOMPARE(w->DenSID, short(2));

    w->optScouts->setChecked(true);
    QCOMPARE(w->lblScoutOrAdult->text(), QStringLiteral("Scout:"));
    QCOMPARE(entries(w->cmbScoutOrAdult), (QStringList{"<All>", "Adams, Carl M", "Baker, Ann ", "Doe, Pat J"}));
    QCOMPARE(w->cmbScoutOrAdult->currentText(), QStringLiteral("<All>"));
}

// "de la Cruz" stands between "Baker" and "Doe", as people read the names.
void TestReportSelect::personListsSortWithoutRegardToLetterCase()
{
    ReportDb db;
    ReportDb::addSmallPack();
    // Lower-case "de la Cruz" would sort after "Stone" if capitals came first; the expected lists
    // show the order ignores case.
    ReportFixture::addScout(20, QStringLiteral("Mateo"), QString(), QStringLiteral("de la Cruz"), 1);
    ReportFixture::addAdult(21, QStringLiteral("amy"), QString(), QStringLiteral("Hart"));
    ReportFixture::addAdult(22, QStringLiteral("Ana"), QString(), QStringLiteral("de la Cruz"));
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    QCOMPARE(entries(w->cmbScoutOrAdult),
             (QStringList{"<All>", "Adams, Carl M", "Baker, Ann ", "de la Cruz, Mateo ", "Doe, Pat J"}));
    w->optAdults->setChecked(true);
    QCOMPARE(entries(w->cmbScoutOrAdult),
             (QStringList{"<All>", "de la Cruz, Ana ", "Hart, amy ", "Hart, Lee R", "Stone, Kim "}));
    // "Hart, amy " comes before "Hart, Lee R" because "a" sorts before "l" when case is ignored,
    // which gives SIDs 22, 21, 1, 2.
    QCOMPARE(w->PersonSIDs.mid(1), (QVector<short>{22, 21, 1, 2}));
}

void TestReportSelect::pickedPersonAndDen()
{
    ReportDb db;
    ReportDb::addSmallPack();
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    w->cmbScoutOrAdult->setCurrentText("Baker, Ann ");
    QCOMPARE(w->PersonSID, short(5));
    // PersonIndex is the position in the combo box: 0 is "<All>", 1 is Adams and 2 is Baker.
    QCOMPARE(w->PersonIndex, short(2));
    // "<All>" changes neither.
    w->cmbScoutOrAdult->setCurrentText("<All>");
    QCOMPARE(w->PersonSID, short(5));
    QCOMPARE(w->PersonIndex, short(2));

    w->cmbDen->setCurrentText("Webelos Den 4");
    QCOMPARE(w->DenSID, short(4));
    // Webelos Den 4 is at index 3 because the inactive Bear den has no entry.
    QCOMPARE(w->DenIndex, short(3));
    w->cmbDen->setCurrentText("<All>");
    QCOMPARE(w->DenSID, short(4));
    QCOMPARE(w->DenIndex, short(3));
}

void TestReportSelect::dateToFollowsTheOperator()
{
    ReportDb db;
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    // The enabled second box is painted in the palette's Base colour. The disabled one takes the
    // Button colour and starts that way.
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    QCOMPARE(w->txtDateTo->palette().color(QPalette::Base), buttonFace);

    w->txtDateTo->setText("3/9/2024");
    // "Between" comes twice so that enabling follows both from a disabled state and after "Equal
    // or Greater".
    const QStringList ops{"Between", "Equal or Greater", "Between", "Equal or Less", "Single Date"};
    for (const QString& op : ops) {
        w->cmdDateRangeOperator->setCurrentText(op);
        const bool between = op == "Between";
        QCOMPARE(w->txtDateTo->isEnabled(), between);
        QCOMPARE(w->txtDateTo->palette().color(QPalette::Base), between ? window : buttonFace);
        // Its text stays either way.
        QCOMPARE(w->txtDateTo->text(), QStringLiteral("3/9/2024"));
    }
}

void TestReportSelect::calendarOnDoubleClick_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("expected");

    // A picked date comes back in the short form "3/5/2024", for the first box and the second
    // alike. Cancelling leaves the text typed before.
    QTest::newRow("from, picked") << "txtDateFrom" << true << "3/5/2024";
    QTest::newRow("to, picked") << "txtDateTo" << true << "3/5/2024";
    QTest::newRow("from, cancelled") << "txtDateFrom" << false << "1/2/2020";
}

void TestReportSelect::calendarOnDoubleClick()
{
    QFETCH(QString, box);
    QFETCH(bool, pick);
    QFETCH(QString, expected);

    ReportDb db;
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    // "Between" enables the second box, so it can take the double-click too.
    w->cmdDateRangeOperator->setCurrentText("Between");
    auto* edit = w->findChild<QLineEdit*>(box);
    edit->setText("1/2/2020");
    // The handler must be registered before the double-click, because the calendar opens modally
    // and the call does not return until the handler clicks a button.
    onNextModal([pick](QWidget* modal) {
        auto* calendar = qobject_cast<dlgCalendar*>(modal);
        QVERIFY(calendar);
        calendar->ccCalendar->setSelectedDate(QDate(2024, 3, 5));
        (pick ? calendar->cmdSelectDate : calendar->cmdCancel)->click();
    });
    QTest::mouseDClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), expected);
    // The shared CalendarDate is empty again after either button, so no date carries over to the
    // next opening.
    QCOMPARE(CalendarDate, QString());
}

void TestReportSelect::selection_data()
{
    QTest::addColumn<bool>("adults");
    QTest::addColumn<QStringList>("picks"); // person entries shown, one after the other
    QTest::addColumn<QString>("den");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("from"); // "{today}": left as the dialog shows it
    QTest::addColumn<QString>("to");
    // The formula column is the part before " and " and the active-person condition that the run
    // adds. An empty formula means only that condition filters.
    QTest::addColumn<QString>("formula"); // before the active condition
    QTest::addColumn<QString>("caption");

    const QStringList none;
    QTest::newRow("nothing chosen, today") << false << none << "" << "Single Date" << "{today}" << ""
                                           << "{Assigned_Awards_Scouts.Date_Assigned} = Date {todayTerm}"
                                           << " for Date: {today}";
    QTest::newRow("person 12, single date")
        << false << QStringList{"Doe, Pat J"} << "" << "Single Date" << "3/5/2024" << ""
        << "{Scouts.Scout_SID} = 12 and {Assigned_Awards_Scouts.Date_Assigned} = Date (2024, 03, 05)"
        << "for Pat J. Doe for Date: 3/5/2024";
    QTest::newRow("adult with a person")
        << true << QStringList{"Hart, Lee R"} << "" << "Single Date" << "3/5/2024" << ""
        << "{Adults.Adult_SID} = 1 and {Assigned_Awards_Adults.Date_Assigned} = Date (2024, 03, 05)"
        << "for Lee R. Hart for Date: 3/5/2024";
    QTest::newRow("adult without initial, den")
        << true << QStringList{"Stone, Kim "} << "Tiger Den 1" << "Equal or Greater" << "1/1/2024" << ""
        << "{Adults.Adult_SID} = 2 and {Adults.Assigned_Den_SID} = 1 and "
           "{Assigned_Awards_Adults.Date_Assigned} >= Date (2024, 01, 01)"
        << "for Kim Stone in Tiger Den 1 for Date Equal to or Greater than 1/1/2024";
    QTest::newRow("scout without initial") << false << QStringList{"Baker, Ann "} << "" << "Single Date" << ""
                                           << "" << "{Scouts.Scout_SID} = 5" << "for Ann Baker";
    QTest::newRow("den alone") << false << none << "Wolf Den 2" << "Equal or Less" << "3/5/2024" << ""
                               << "{Scouts.Assigned_Den_SID} = 2 and "
                                  "{Assigned_Awards_Scouts.Date_Assigned} <= Date (2024, 03, 05)"
                               << "for Wolf Den 2 for Date Equal to or Less than 3/5/2024";
    QTest::newRow("adults' den alone") << true << none << "Wolf Den 2" << "Single Date" << "" << ""
                                       << "{Adults.Assigned_Den_SID} = 2" << "for Wolf Den 2";
    QTest::newRow("person and den") << false << QStringList{"Doe, Pat J"} << "Wolf Den 2" << "Single Date" << ""
                                    << "" << "{Scouts.Scout_SID} = 12 and {Scouts.Assigned_Den_SID} = 2"
                                    << "for Pat J. Doe in Wolf Den 2";
    QTest::newRow("between") << false << none << "" << "Between" << "3/1/2024" << "3/31/2024"
                             << "{Assigned_Awards_Scouts.Date_Assigned} in Date (2024, 03, 01) to Date (2024, 03, 31)"
                             << " for Dates: 3/1/2024 to 3/31/2024";
    // "Between" with only one date yields no date condition and no date caption: both boxes must
    // hold dates.
    QTest::newRow("between, first date only") << false << none << "" << "Between" << "3/1/2024" << ""
                                              << "" << "";
    QTest::newRow("between, second date only") << false << QStringList{"Doe, Pat J"} << "" << "Between" << ""
                                               << "3/31/2024" << "{Scouts.Scout_SID} = 12" << "for Pat J. Doe";
    // Reversed dates are not swapped. The formula keeps them as typed, and reportedRows shows such
    // a range matches nothing.
    QTest::newRow("between, reversed dates kept in order")
        << false << none << "" << "Between" << "3/31/2024" << "3/1/2024"
        << "{Assigned_Awards_Scouts.Date_Assigned} in Date (2024, 03, 31) to Date (2024, 03, 01)"
        << " for Dates: 3/31/2024 to 3/1/2024";
    QTest::newRow("equal or greater, date in the disabled box ignored")
        << false << none << "" << "Equal or Greater" << "3/5/2024" << "3/9/2024"
        << "{Assigned_Awards_Scouts.Date_Assigned} >= Date (2024, 03, 05)"
        << " for Date Equal to or Greater than 3/5/2024";
    QTest::newRow("equal or less, date in the disabled box ignored")
        << false << none << "" << "Equal or Less" << "3/5/2024" << "3/9/2024"
        << "{Assigned_Awards_Scouts.Date_Assigned} <= Date (2024, 03, 05)"
        << " for Date Equal to or Less than 3/5/2024";
    QTest::newRow("single date, date in the disabled box ignored")
        << false << none << "" << "Single Date" << "" << "3/9/2024" << "" << "";
    QTest::newRow("person, then <All> again")
        << false << QStringList{"Doe, Pat J", "<All>"} << "" << "Single Date" << "3/5/2024" << ""
        << "{Assigned_Awards_Scouts.Date_Assigned} = Date (2024, 03, 05)" << " for Date: 3/5/2024";
    QTest::newRow("two-digit month and day") << false << none << "" << "Single Date" << "12/1/2024" << ""
                                             << "{Assigned_Awards_Scouts.Date_Assigned} = Date (2024, 12, 01)"
                                             << " for Date: 12/1/2024";
    // The caption keeps the text as typed; the formula reads the date.
    QTest::newRow("short year, typed as such") << false << none << "" << "Single Date" << "03/05/24" << ""
                                               << "{Assigned_Awards_Scouts.Date_Assigned} = Date (2024, 03, 05)"
                                               << " for Date: 03/05/24";
    // A year written with two leading zeros is the two-digit year it writes.
    QTest::newRow("year 0024") << false << none << "" << "Single Date" << "1/5/0024" << ""
                               << "{Assigned_Awards_Scouts.Date_Assigned} = Date (2024, 01, 05)"
                               << " for Date: 1/5/0024";
    // Traced: "0099" reads as the two-digit year 99, which is 1999, and "0001" reads as 01, which
    // is 2001.
    QTest::newRow("years 0099 and 0001") << false << none << "" << "Between" << "1/1/0099" << "1/1/0001"
                                         << "{Assigned_Awards_Scouts.Date_Assigned} in Date (1999, 01, 01) to "
                                            "Date (2001, 01, 01)"
                                         << " for Dates: 1/1/0099 to 1/1/0001";
    // March 35 is no date, so that part adds neither a condition nor caption text.
    QTest::newRow("no date, no condition") << false << none << "" << "Single Date" << "3/35/2024" << "" << ""
                                           << "";
    QTest::newRow("text with formula words is no date")
        << false << none << "" << "Single Date" << "1/1/2024} or {Scouts.Active} = \"N\"" << "" << "" << "";
}

void TestReportSelect::selection()
{
    // Each row sets up the dialog, prints, and checks the formula and caption, then the settings
    // the run wrote from them.
    QFETCH(bool, adults);
    QFETCH(QStringList, picks);
    QFETCH(QString, den);
    QFETCH(QString, op);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, formula);
    QFETCH(QString, caption);
    // The today markers are replaced at run time, so the expected texts match the dialog's default
    // date.
    formula = withToday(formula);
    caption = withToday(caption);

    ReportDb db;
    ReportDb::addSmallPack();
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    choose(w, adults, picks, den, op, from, to);

    w->cmdPrint->click();
    QCOMPARE(w->SelectionFormula, formula);
    QCOMPARE(w->SelectionCaption, caption);

    const QString active = adults ? QStringLiteral("{Adults.Active} = \"Y\"") : QStringLiteral("{Scouts.Active} = \"Y\"");
    ReportControl* report = w->crAssignedAwardsReport;
    // With no formula, only the active condition filters. Otherwise it is appended with " and ",
    // so inactive people never pass.
    QCOMPARE(lastSetting(report, "RecordFilter"), formula.isEmpty() ? active : formula + " and " + active);
    QCOMPARE(lastSetting(report, "ReportHeading"), caption);
    // The preview title is "Assigned Awards " plus the caption as built, leading blank and all.
    QCOMPARE(lastSetting(report, "PreviewTitle"), "Assigned Awards " + caption);
    // No row in the table raises a message box, the rows with unreadable dates included.
    QCOMPARE(db.boxes.prompts(), QStringList());
}

void TestReportSelect::runOrder_data()
{
    QTest::addColumn<bool>("adults");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("run");

    // The full list of settings one run writes, in order. View sets OutputTarget 0 and Print sets
    // 1. Scouts use AssignedAwards.rpt and adults AssignedAwards1.rpt. Unnamed settings appear by
    // their dispatch id.
    QTest::newRow("scouts, View") << false << "cmdView"
                                  << QStringList{"OutputTarget=0",
                                                 "ReportFile=@/AssignedAwards.rpt",
                                                 "34=true",
                                                 "RecordFilter={Scouts.Scout_SID} = 12 and "
                                                 "{Assigned_Awards_Scouts.Date_Assigned} = Date (2024, 03, 05) and "
                                                 "{Scouts.Active} = \"Y\"",
                                                 "ReportHeading=for Pat J. Doe for Date: 3/5/2024",
                                                 "PreviewTitle=Assigned Awards for Pat J. Doe for Date: 3/5/2024",
                                                 "PreviewWindowState=2",
                                                 "50=1",
                                                 "51=0",
                                                 "StartReport"};
    QTest::newRow("adults, Print") << true << "cmdPrint"
                                   << QStringList{"OutputTarget=1",
                                                  "ReportFile=@/AssignedAwards1.rpt",
                                                  "34=true",
                                                  "RecordFilter={Adults.Adult_SID} = 1 and "
                                                  "{Assigned_Awards_Adults.Date_Assigned} = Date (2024, 03, 05) and "
                                                  "{Adults.Active} = \"Y\"",
                                                  "ReportHeading=for Lee R. Hart for Date: 3/5/2024",
                                                  "PreviewTitle=Assigned Awards for Lee R. Hart for Date: 3/5/2024",
                                                  "PreviewWindowState=2",
                                                  "50=1",
                                                  "51=0",
                                                  "StartReport"};
}

void TestReportSelect::runOrder()
{
    QFETCH(bool, adults);
    QFETCH(QString, button);
    QFETCH(QStringList, run);

    ReportDb db;
    ReportDb::addSmallPack();
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    if (adults)
        w->optAdults->setChecked(true);
    w->cmbScoutOrAdult->setCurrentText(adults ? "Hart, Lee R" : "Doe, Pat J");
    w->txtDateFrom->setText("3/5/2024");
    // Clicking twice shows that a second run repeats the whole list rather than only its changes.
    w->findChild<QPushButton*>(button)->click();
    w->findChild<QPushButton*>(button)->click();
    // The data source given at load holds; each run makes its settings anew.
    const QStringList expected = QStringList{"DataSourcePath(0)=@/Dravenly11.mdb"} + run + run;
    QCOMPARE(ReportDb::settings(w->crAssignedAwardsReport), expected);
    // The dialog stays open after a run, whether viewing or printing.
    QVERIFY(w->isVisible());
    QCOMPARE(db.boxes.prompts(), QStringList());
}

void TestReportSelect::reportedRows_data()
{
    QTest::addColumn<bool>("adults");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("den");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Each row is "person/award/date", sorted as plain text, so "12/..." comes before "3/..." and
    // "5/...".
    QTest::addColumn<QStringList>("rows"); // person/award/date, sorted

    // Zed (7) and Old (4) are inactive: their awards are never reported.
    QTest::newRow("scouts, everything") << false << "" << "" << "Single Date" << "" << ""
                                        << QStringList{"12/1/2024-03-05", "12/2/2024-03-05 10:30:00",
                                                       "12/3/2024-12-01", "3/2/2023-12-31", "5/1/2024-03-06",
                                                       "5/2/2024-03-04"};
    QTest::newRow("person") << false << "Doe, Pat J" << "" << "Single Date" << "" << ""
                            << QStringList{"12/1/2024-03-05", "12/2/2024-03-05 10:30:00", "12/3/2024-12-01"};
    // A stored time of day still falls on its day.
    QTest::newRow("single date, a time of day") << false << "" << "" << "Single Date" << "3/5/2024" << ""
                                                << QStringList{"12/1/2024-03-05", "12/2/2024-03-05 10:30:00"};
    QTest::newRow("den of scouts") << false << "" << "Wolf Den 2" << "Single Date" << "" << ""
                                   << QStringList{"12/1/2024-03-05", "12/2/2024-03-05 10:30:00",
                                                  "12/3/2024-12-01"};
    QTest::newRow("den and date") << false << "" << "Tiger Den 1" << "Equal or Less" << "3/5/2024" << ""
                                  << QStringList{"5/2/2024-03-04"};
    // Traced for March 4 to 5: Pat's Bobcat, Pat's Chess at 10:30 and Ann's Chess on March 4 are
    // in. Zed's March 5 award is out because he is inactive.
    QTest::newRow("between, ends included") << false << "" << "" << "Between" << "3/4/2024" << "3/5/2024"
                                            << QStringList{"12/1/2024-03-05", "12/2/2024-03-05 10:30:00",
                                                           "5/2/2024-03-04"};
    QTest::newRow("between, reversed") << false << "" << "" << "Between" << "3/5/2024" << "3/4/2024"
                                       << QStringList{};
    QTest::newRow("equal or greater") << false << "" << "" << "Equal or Greater" << "3/6/2024" << ""
                                      << QStringList{"12/3/2024-12-01", "5/1/2024-03-06"};
    QTest::newRow("equal or less") << false << "" << "" << "Equal or Less" << "3/4/2024" << ""
                                   << QStringList{"3/2/2023-12-31", "5/2/2024-03-04"};
    // A year written with two leading zeros is the two-digit year it writes.
    QTest::newRow("equal or greater, year 0024") << false << "" << "" << "Equal or Greater" << "1/1/0024" << ""
                                                 << QStringList{"12/1/2024-03-05", "12/2/2024-03-05 10:30:00",
                                                                "12/3/2024-12-01", "5/1/2024-03-06", "5/2/2024-03-04"};
    // Traced: 0099 to 0024 covers 1999-01-01 to 2024-03-04, which takes in Carl's 2023-12-31 and
    // Ann's 2024-03-04.
    QTest::newRow("between, years 0099 and 0024") << false << "" << "" << "Between" << "1/1/0099" << "3/4/0024"
                                                  << QStringList{"3/2/2023-12-31", "5/2/2024-03-04"};
    // Year 0001 means 2001, and no award in the pack falls on or before that day.
    QTest::newRow("equal or less, year 0001") << false << "" << "" << "Equal or Less" << "1/1/0001" << ""
                                              << QStringList{};
    QTest::newRow("adults, everything") << true << "" << "" << "Single Date" << "" << ""
                                        << QStringList{"1/1/2024-03-05", "2/2/2024-04-01"};
    QTest::newRow("adult") << true << "Stone, Kim " << "" << "Single Date" << "" << ""
                           << QStringList{"2/2/2024-04-01"};
    // An adult's dens are the dens in which the adult holds a position and
    // the den its old den link names: Kim coaches Tiger 1, and her old link
    // names Wolf 2.
    QTest::newRow("den of adults") << true << "" << "Wolf Den 2" << "Single Date" << "" << ""
                                   << QStringList{"1/1/2024-03-05", "2/2/2024-04-01"};
    QTest::newRow("other den of adults") << true << "" << "Tiger Den 1" << "Single Date" << "" << ""
                                         << QStringList{"2/2/2024-04-01"};
    QTest::newRow("adults on a date") << true << "" << "" << "Single Date" << "3/5/2024" << ""
                                      << QStringList{"1/1/2024-03-05"};
}

void TestReportSelect::reportedRows()
{
    QFETCH(bool, adults);
    QFETCH(QString, person);
    QFETCH(QString, den);
    QFETCH(QString, op);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);

    ReportDb db;
    ReportDb::addSmallPack();
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    // An empty person means no pick, so the person list stays on "<All>".
    choose(w, adults, person.isEmpty() ? QStringList() : QStringList{person}, den, op, from, to);
    w->cmdPrint->click();
    QCOMPARE(db.boxes.prompts(), QStringList());

    const QString id = adults ? QStringLiteral("Adult_SID") : QStringLiteral("Scout_SID");
    // printedRows writes the dates in storage form, so a stored time of day shows as "2024-03-05
    // 10:30:00".
    QStringList printed = ReportDb::printedRows(w->crAssignedAwardsReport, {id, "Insignia_SID", "Date_Assigned"});
    // The rows are sorted because the expected lists are sorted, whatever order the report prints
    // them in.
    printed.sort();
    QCOMPARE(printed, rows);
    // The report's heading is the caption (the leading blank of a date part
    // alone is not printed).
    QCOMPARE(w->crAssignedAwardsReport->LastDocument()->heading, w->SelectionCaption.trimmed());
    // Printing goes to the PDF file set in ReportDb, so a non-empty file shows the run produced
    // output.
    QVERIFY(QFileInfo(db.printed()).size() > 0);
}

void TestReportSelect::viewShowsTheSelectionInItsPreview()
{
    ReportDb db;
    ReportDb::addSmallPack();
    // A name with markup characters is shown as it is written.
    ReportFixture::addScout(20, QStringLiteral("<b>Bo</b>"), QString(), QStringLiteral("Cole & Sons"), 4);
    ReportFixture::giveScout(20, 1, QStringLiteral("2024-03-05"));
    auto* w = db.open<dlgReportSelect1>("dlgReportSelect1");
    choose(w, false, {"Cole & Sons, <b>Bo</b> "}, "Webelos Den 4", "Single Date", "3/5/2024", "");
    w->cmdView->click();

    const QString caption = QStringLiteral("for <b>Bo</b> Cole & Sons in Webelos Den 4 for Date: 3/5/2024");
    QCOMPARE(w->SelectionCaption, caption);
    // Preview gives the preview window of the View run. It must be a visible top-level window,
    // maximized, whose title and heading keep the markup characters as typed.
    report::PreviewWindow* preview = w->crAssignedAwardsReport->Preview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QVERIFY(preview->isWindow());
    QCOMPARE(preview->windowTitle(), "Assigned Awards " + caption);
    QVERIFY(preview->windowState() & Qt::WindowMaximized);
    QCOMPARE(preview->document().heading, caption);
    // Exactly one row, scout 20 with award 1, passes the person, den and date conditions together.
    QCOMPARE(ReportDb::printedRows(w->crAssignedAwardsReport, {"Scout_SID", "Insignia_SID"}), QStringList{"20/1"});
    QVERIFY(w->isVisible());
}

// Creates the application and runs the slots in order. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestReportSelect)
#include "tst_dlgReportSelect1.moc"
