// The purchase list window: its controls as "&Purchase List" opens it, the
// list built from the awards given in a range (quantities, sums by name and
// type, empty names and types, awards gone from the catalogue), the two range
// messages and a bad date under Enter, a build that fails keeping the list
// before it, the other items typed, changed and cleared, and View and Print
// with their settings and the report's pages.

#include "DataGridSupport.h"
#include "TestSupport.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "core/mdiPellmark.h"
#include "platform/DataSource.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportControl.h"
#include "reports/frmCreatePurchaseList.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

using namespace gridtest;

namespace {

const QString kInvalidDate = QStringLiteral("Invalid Date format (mm/dd/yy or m/d/yyyy) \r\n or an invalid date has "
                                            "been entered. \r\n\r\nPlease re-enter the date.");

struct PurchaseDb {
    TempAppFolder folder;
    ScriptedMsgBox boxes{vbOK};
    ErrorReportCatcher errors;
    QPointer<frmCreatePurchaseList> window;

    PurchaseDb()
    {
        folder.installCurrentDb();
        folder.copyReportLayouts();
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, folder.file(QStringLiteral("out.pdf")));
    }
    ~PurchaseDb()
    {
        delete window.data();
        ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::System);
    }

    // The window as its slot makes it, shown without a modal loop.
    frmCreatePurchaseList* open()
    {
        window = Windows::Load<frmCreatePurchaseList>(QStringLiteral("frmCreatePurchaseList"));
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.data()))
            qWarning("the window did not become active");
        return window;
    }

    static void exec(const QString& sql, const QVariantList& params = {}) { MainDB.Execute(sql, params); }

    static void award(int sid, const QVariant& name, const QVariant& type)
    {
        exec(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type) Values (?, ?, ?)"),
             {sid, name, type});
    }
    static void scoutAward(int insignia, const QDate& date, const QVariant& quantity = QVariant())
    {
        exec(QStringLiteral("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, [Year], "
                            "[Month], Quantity) Values (1, ?, ?, ?, ?, ?)"),
             {insignia, date, date.year(), date.month(), quantity});
    }
    static void adultAward(int insignia, const QDate& date)
    {
        exec(QStringLiteral("Insert Into Assigned_Awards_Adults (Adult_SID, Insignia_SID, Date_Assigned, [Year], "
                             "[Month]) Values (1, ?, ?, ?, ?)"),
             {insignia, date, date.year(), date.month()});
    }
    static void otherItem(const QVariant& quantity, const QVariant& name)
    {
        exec(QStringLiteral("Insert Into Other_Purchase_List (Quantity, Item_Name) Values (?, ?)"), {quantity, name});
    }

    // Purchase_List as stored, "quantity|name|type" in its order; Null as "<null>".
    static QStringList purchaseList()
    {
        QStringList out;
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select Quantity, Award_Name, Insignia_Type From Purchase_List Order By rowid"));
        while (!rs.IsEOF()) {
            QStringList row;
            for (int f = 0; f < 3; ++f) {
                const QVariant v = rs.Fields(f).Value();
                row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << row.join(QLatin1Char('|'));
            rs.MoveNext();
        }
        return out;
    }
    // Other_Purchase_List as stored, "quantity|item" in its order.
    static QStringList otherList()
    {
        return pairs(QStringLiteral("Select Quantity, Item_Name From Other_Purchase_List Order By rowid"));
    }

    // The rows a grid shows, its cells' texts joined by "|".
    static QStringList shown(DataGrid* grid, const QStringList& fields)
    {
        QStringList out;
        for (int r = 0; r < grid->Rows(); ++r) {
            QStringList row;
            for (const QString& f : fields) {
                const QVariant v = grid->Model()->index(r, grid->GetDataSource()->FieldIndex(f)).data();
                row << v.toString();
            }
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList shownAwards() const
    {
        return shown(window->dbgAssignedPurchases, {"Quantity", "Award_Name", "Insignia_Type"});
    }
    QStringList shownOthers() const { return shown(window->dbgOtherPurchaseList, {"Quantity", "Item_Name"}); }

    void setRange(const QString& from, const QString& to)
    {
        window->txtStartDate->setText(from);
        window->txtEndDate->setText(to);
    }
    void create(const QString& from, const QString& to)
    {
        setRange(from, to);
        window->cmdCreate->click();
    }

    // The detail rows of the last report run, "a|b|..." of the given columns.
    QStringList printed(const QStringList& columns, const QString& subReport = QString()) const
    {
        QStringList out;
        for (const auto& row : window->crPurchaseList->LastDocument()->detailRows(subReport)) {
            QStringList cells;
            for (const QString& c : columns)
                cells << row.values.value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// A typed row the grid holds and has not written.
void typeItem(DataGrid* grid, int row, const QString& quantity, const QString& name)
{
    QVERIFY(type(grid, row, grid->GetDataSource()->FieldIndex(QStringLiteral("Quantity")), quantity));
    QVERIFY(type(grid, row, grid->GetDataSource()->FieldIndex(QStringLiteral("Item_Name")), name));
}

// Runs SQL on the file through a connection of its own (a trigger the
// program's layer has no words for).
void rawExec(const QString& sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open((AppFolder + DbFileName).toUtf8().constData(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    const QString message = err ? QString::fromUtf8(err) : QString();
    sqlite3_free(err);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

} // namespace

class tst_frmCreatePurchaseList : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { unloadAllWindows(); }
    void reportsMenuOpensIt();
    void opening();
    void build_data();
    void build();
    void countsAwardOnItsDay_data();
    void countsAwardOnItsDay();
    void rangeMessages_data();
    void rangeMessages();
    void badDateLeavingBox();
    void calendarOnBothBoxes();
    void failedBuildKeepsList_data();
    void failedBuildKeepsList();
    void reportSettings_data();
    void reportSettings();
    void reportPages();
    void previewRightAfterOpening();
    void typedItemWrittenBefore_data();
    void typedItemWrittenBefore();
    void refusedItemStays_data();
    void refusedItemStays();
    void identicalItemsChangedOneAtATime();
    void clearOtherList_data();
    void clearOtherList();
};

void tst_frmCreatePurchaseList::reportsMenuOpensIt()
{
    PurchaseDb db;
    auto* main = qobject_cast<mdiPellmark*>(Windows::Show(QStringLiteral("mdiPellmark")));
    QVERIFY(main);
    bool wasModal = false;
    QString title;
    onNextModal([&](QWidget* w) {
        auto* window = qobject_cast<frmCreatePurchaseList*>(w);
        QVERIFY(window);
        wasModal = window->isModal();
        title = window->windowTitle();
        window->cmdCancel->click();
    });
    main->mnuPurchaseList->trigger();
    QVERIFY(wasModal);
    QCOMPARE(title, QStringLiteral("Create Purchase List"));
    QVERIFY(!Windows::Find(QStringLiteral("frmCreatePurchaseList")));
}

// The current month, an empty award grid (the list of the last opening is
// emptied) and the other items as stored.
void tst_frmCreatePurchaseList::opening()
{
    PurchaseDb db;
    db.exec(QStringLiteral("Insert Into Purchase_List (Award_Name, Insignia_Type, Quantity) Values ('Old', 'Pin', 4)"));
    db.otherItem(2, QStringLiteral("Pinewood kit"));
    db.otherItem(QVariant(), QStringLiteral("Ribbon"));
    frmCreatePurchaseList* w = db.open();

    QCOMPARE(w->windowTitle(), QStringLiteral("Create Purchase List"));
    QCOMPARE(w->Frame1->title(), QStringLiteral("Assigned Award Date Range"));
    QCOMPARE(w->Label1->text(), QStringLiteral("From:"));
    QCOMPARE(w->Label2->text(), QStringLiteral("To:"));
    QVERIFY(w->Frame1->isAncestorOf(w->txtStartDate) && w->Frame1->isAncestorOf(w->txtEndDate));
    QCOMPARE(w->cmdCreate->text(), QStringLiteral("&Create List"));
    QVERIFY(w->cmdCreate->isDefault());
    QCOMPARE(w->cmdClearOtherList->text(), QStringLiteral("Clear Other List"));
    QCOMPARE(w->cmdPreviewList->text(), QStringLiteral("&View Purchase List"));
    QCOMPARE(w->cmdPrintList->text(), QStringLiteral("&Print Purchase List"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Quit"));
    QCOMPARE(w->findChild<ReportControl*>(QStringLiteral("crPurchaseList")), w->crPurchaseList);

    const QDate today = QDate::currentDate();
    QCOMPARE(w->txtStartDate->text(), FormatShortDate(QDate(today.year(), today.month(), 1)));
    QCOMPARE(w->txtEndDate->text(), FormatShortDate(QDate(today.year(), today.month(), today.daysInMonth())));

    for (DataSource* source : {w->dcAssignedPurchases, w->dcOtherPurchaseList})
        QCOMPARE(source->DatabaseName(), AppFolder + DbFileName);
    QCOMPARE(w->dcAssignedPurchases->RecordSource(), QStringLiteral("Purchase_List"));

    // The award grid: read-only, no new-row line, its columns in order.
    DataGrid* awards = w->dbgAssignedPurchases;
    QCOMPARE(awards->Caption(), QStringLiteral("Assigned Awards Purchase List"));
    QVERIFY(awards->ReadOnly());
    QCOMPARE(awards->Rows(), 0);
    QCOMPARE(awards->Model()->rowCount(), 0);
    QCOMPARE(columnOrder(awards), (QStringList{"Quantity", "Award_Name", "Insignia_Type"}));
    QCOMPARE(shownCaptions(awards), (QStringList{"Quantity", "Award Name", "Award Type"}));
    QCOMPARE(PurchaseDb::purchaseList(), QStringList());

    // The other items: as stored, editable, with a new-row line.
    DataGrid* others = w->dbgOtherPurchaseList;
    QCOMPARE(others->Caption(), QStringLiteral("Other Purchase List"));
    QVERIFY(!others->ReadOnly());
    QCOMPARE(columnOrder(others), (QStringList{"Quantity", "Item_Name"}));
    QCOMPARE(shownCaptions(others), (QStringList{"Quantity", "Item to Purchase"}));
    QCOMPARE(db.shownOthers(), (QStringList{"2|Pinewood kit", "|Ribbon"}));
    QCOMPARE(others->Model()->rowCount(), 3);
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmCreatePurchaseList::build_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected"); // quantity|name|type in the list's order

    // Given awards (see build()): 3/4, 3/5 and 3/6/2024, and 4/30/2024.
    QTest::newRow("one day") << "3/5/2024" << "3/5/2024"
                             << QStringList{"1|Bobcat|Rank", "5|Wolf|Rank"};
    QTest::newRow("both ends included")
        << "3/4/2024" << "3/6/2024"
        << QStringList{"1|<null>|<null>", "3|Arrow Point|Belt Loop", "1|Arrow Point|Pin", "2|Bobcat|Rank",
                       "1|Compass|<null>", "7|Wolf|Rank"};
    QTest::newRow("nothing in range") << "1/1/2023" << "12/31/2023" << QStringList{};
    QTest::newRow("a whole month typed in another form")
        << "2024-04-01" << "04/30/24" << QStringList{"2|Wolf|Rank"};
    // A year written with two leading zeros is the two-digit year it writes.
    QTest::newRow("one day of the year 0024") << "3/5/0024" << "3/5/0024"
                                              << QStringList{"1|Bobcat|Rank", "5|Wolf|Rank"};
    QTest::newRow("a month of the year 0024, one end so typed")
        << "4/1/2024" << "4/30/0024" << QStringList{"2|Wolf|Rank"};
    QTest::newRow("years 0099 to 0001") << "1/1/0099" << "1/1/0001" << QStringList{};
    // Names in the order people read them, without regard to letter case.
    QTest::newRow("lower-case names among the others")
        << "6/1/2024" << "6/1/2024" << QStringList{"1|archery|Belt Loop", "1|Bobcat|Rank", "1|Wolf|Rank"};
}

// Scouts' rows count their Quantity (1 when Null), adults' rows 1; the same
// name and type give one line whatever the catalogue entry, the award was
// given to a scout or an adult; an empty type and an award gone from the
// catalogue are written as Null.
void tst_frmCreatePurchaseList::build()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    PurchaseDb db;
    db.award(1, QStringLiteral("Wolf"), QStringLiteral("Rank"));
    db.award(2, QStringLiteral("Bobcat"), QStringLiteral("Rank"));
    db.award(3, QStringLiteral("Arrow Point"), QStringLiteral("Belt Loop"));
    db.award(4, QStringLiteral("Arrow Point"), QStringLiteral("Pin"));
    db.award(5, QStringLiteral("Wolf"), QStringLiteral("Rank")); // a second entry of the same name and type
    db.award(6, QStringLiteral("Compass"), QString(""));          // no type chosen
    const QDate d4(2024, 3, 4), d5(2024, 3, 5), d6(2024, 3, 6);
    db.scoutAward(1, d5);                // 1
    db.scoutAward(1, d5, 3);             // 3
    db.adultAward(5, d5);                // 1, same line as the scouts' Wolf
    db.adultAward(2, d5);                // 1
    db.scoutAward(1, d4, 2);             // 2
    db.scoutAward(2, d6);                // 1
    db.scoutAward(3, d6, 3);             // 3
    db.adultAward(4, d4);                // 1
    db.adultAward(6, d6);                // 1, empty type
    db.scoutAward(99, d4);               // 1, its award deleted
    db.scoutAward(1, QDate(2024, 4, 30)); // 1
    db.adultAward(5, QDate(2024, 4, 1));  // 1
    db.scoutAward(1, QDate(2024, 5, 1), 4);
    db.award(7, QStringLiteral("archery"), QStringLiteral("Belt Loop"));
    db.scoutAward(1, QDate(2024, 6, 1));
    db.scoutAward(7, QDate(2024, 6, 1));
    db.adultAward(2, QDate(2024, 6, 1));

    frmCreatePurchaseList* w = db.open();
    db.create(from, to);
    QCOMPARE(PurchaseDb::purchaseList(), expected);
    QCOMPARE(db.shownAwards(), QStringList(expected).replaceInStrings(QStringLiteral("<null>"), QString()));
    QCOMPARE(w->dbgAssignedPurchases->Model()->rowCount(), expected.size()); // no new-row line
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// A date given with a time of day, as the assignment windows store a date
// typed with one, counts on its day: the range holds every moment of its
// first and last days, also when a date box's text carries a time of its
// own, and nothing of the days around it.
void tst_frmCreatePurchaseList::countsAwardOnItsDay_data()
{
    QTest::addColumn<QString>("given"); // the date as typed in an assignment window
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("counted");

    const QString from = QStringLiteral("3/1/2024"), to = QStringLiteral("3/31/2024");
    QTest::newRow("last day, evening") << "3/31/2024 6:30 PM" << from << to << true;
    QTest::newRow("last day, last second") << "3/31/2024 11:59:59 PM" << from << to << true;
    QTest::newRow("last day, just past midnight") << "3/31/2024 12:01 AM" << from << to << true;
    QTest::newRow("last day, no time") << "3/31/2024" << from << to << true;
    QTest::newRow("day after, midnight") << "4/1/2024 12:00 AM" << from << to << false;
    QTest::newRow("day after, morning") << "4/1/2024 9:00 AM" << from << to << false;
    QTest::newRow("first day, midnight") << "3/1/2024" << from << to << true;
    QTest::newRow("first day, evening") << "3/1/2024 6:30 PM" << from << to << true;
    QTest::newRow("day before, last second") << "2/29/2024 11:59:59 PM" << from << to << false;
    QTest::newRow("one-day range, evening") << "3/31/2024 6:30 PM" << to << to << true;
    QTest::newRow("To typed with an earlier time") << "3/31/2024 6:30 PM" << from << "3/31/2024 8:00 AM" << true;
    QTest::newRow("From typed with a later time") << "3/1/2024 9:00 AM" << "3/1/2024 6:00 PM" << to << true;
    QTest::newRow("last year of the calendar") << "12/31/9999 6:30 PM" << "12/1/9999" << "12/31/9999" << true;
}

void tst_frmCreatePurchaseList::countsAwardOnItsDay()
{
    QFETCH(QString, given);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, counted);
    PurchaseDb db;
    db.award(1, QStringLiteral("Wolf"), QStringLiteral("Rank"));
    db.award(2, QStringLiteral("Bobcat"), QStringLiteral("Rank"));
    // The date written as the assignment windows write a typed text, time of
    // day included, for a scout and for an adult.
    const QDateTime assigned = ParseDateTime(given);
    QVERIFY(assigned.isValid());
    PurchaseDb::exec(QStringLiteral("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, "
                                    "Quantity) Values (1, 1, ?, 2)"),
                     {assigned});
    PurchaseDb::exec(
        QStringLiteral("Insert Into Assigned_Awards_Adults (Adult_SID, Insignia_SID, Date_Assigned) Values (1, 2, ?)"),
        {assigned});

    db.open();
    db.create(from, to);
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
    const QStringList both{"1|Bobcat|Rank", "2|Wolf|Rank"};
    QCOMPARE(PurchaseDb::purchaseList(), counted ? both : QStringList());
}

void tst_frmCreatePurchaseList::rangeMessages_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("enterInStart"); // Enter pressed in the start box instead of a click
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus"); // the box that has the focus afterwards ("" not checked)

    const QString empty = QStringLiteral("You must enter a start date and end date");
    const QString order = QStringLiteral("The start date needs to be equal to or older then the end date");
    const QString dateError = QStringLiteral("Date Selection Error");
    QTest::newRow("start empty") << "" << "3/31/2024" << false << empty << dateError << "";
    QTest::newRow("end empty") << "3/1/2024" << "" << false << empty << dateError << "";
    QTest::newRow("both empty, Enter") << "" << "" << true << empty << dateError << "";
    QTest::newRow("end before start") << "3/2/2024" << "3/1/2024" << false << order << dateError << "";
    QTest::newRow("end before start, Enter") << "3/2/2024" << "3/1/2024" << true << order << dateError << "";
    QTest::newRow("start no date, Enter")
        << "13/1/2024" << "3/31/2024" << true << kInvalidDate << AppTitle << "txtStartDate";
    QTest::newRow("end no date, Enter")
        << "3/1/2024" << "2/30/2024" << true << kInvalidDate << AppTitle << "txtEndDate";
    QTest::newRow("both no date, Enter") << "soon" << "later" << true << kInvalidDate << AppTitle << "txtStartDate";
}

// One message, and the list built before stays as it was.
void tst_frmCreatePurchaseList::rangeMessages()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, enterInStart);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    PurchaseDb db;
    db.award(1, QStringLiteral("Wolf"), QStringLiteral("Rank"));
    db.scoutAward(1, QDate(2024, 3, 1));
    db.scoutAward(1, QDate(2024, 1, 1));
    frmCreatePurchaseList* w = db.open();
    db.create(QStringLiteral("3/1/2024"), QStringLiteral("3/31/2024"));
    const QStringList before{"1|Wolf|Rank"};
    QCOMPARE(PurchaseDb::purchaseList(), before);
    db.boxes.clear();

    db.setRange(from, to);
    if (enterInStart) {
        w->txtStartDate->setFocus();
        QTest::keyClick(w->txtStartDate, Qt::Key_Return);
    } else {
        w->cmdCreate->click();
    }
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, prompt);
    QCOMPARE(db.boxes.last().title, title);
    QCOMPARE(db.boxes.last().buttons, int(vbOKOnly));
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(PurchaseDb::purchaseList(), before);
    QCOMPARE(db.shownAwards(), before);
    QCOMPARE(db.errors.reports.size(), 0);
}

// Leaving a date box checks its text: a text that is no date keeps the focus
// in the box; an empty text or a date passes.
void tst_frmCreatePurchaseList::badDateLeavingBox()
{
    PurchaseDb db;
    frmCreatePurchaseList* w = db.open();
    for (QLineEdit* box : {w->txtStartDate, w->txtEndDate}) {
        db.boxes.clear();
        box->setFocus();
        box->setText(QStringLiteral("2/30/2024"));
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(db.boxes.count(), 1);
        QCOMPARE(db.boxes.last().prompt, kInvalidDate);
        QCOMPARE(QApplication::focusWidget(), box);
        for (const QString good : {"", "2/29/2024"}) {
            box->setFocus();
            box->setText(good);
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != box);
        }
        QCOMPARE(db.boxes.count(), 1);
    }
}

void tst_frmCreatePurchaseList::calendarOnBothBoxes()
{
    PurchaseDb db;
    frmCreatePurchaseList* w = db.open();
    for (QLineEdit* box : {w->txtStartDate, w->txtEndDate}) {
        for (const bool pick : {false, true}) {
            box->setText(QStringLiteral("1/15/2020"));
            onNextModal([&](QWidget* dlg) {
                auto* button = dlg->findChild<QPushButton*>(pick ? "cmdSelectDate" : "cmdCancel");
                QVERIFY(button);
                button->click();
            });
            QTest::mouseDClick(box, Qt::LeftButton);
            QCOMPARE(box->text(), pick ? FormatShortDate(QDate::currentDate()) : QStringLiteral("1/15/2020"));
            QCOMPARE(CalendarDate, QString());
        }
    }
}

void tst_frmCreatePurchaseList::failedBuildKeepsList_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reported"); // a part of the reported description
    QTest::newRow("a row refused by the file") << "ABORT" << "refused for the test";
    QTest::newRow("a row refused by the file, ending the transaction") << "ROLLBACK" << "refused for the test";
    QTest::newRow("a sum beyond 16 bits") << "sum" << "Numeric field overflow";
}

// The failure is reported through the error window, and the list built
// before it stays, in the table and in the grid.
void tst_frmCreatePurchaseList::failedBuildKeepsList()
{
    QFETCH(QString, cause);
    QFETCH(QString, reported);
    PurchaseDb db;
    db.award(1, QStringLiteral("Wolf"), QStringLiteral("Rank"));
    db.award(2, QStringLiteral("Boom"), QStringLiteral("Pin"));
    db.scoutAward(1, QDate(2024, 3, 1), 2);
    frmCreatePurchaseList* w = db.open();
    db.create(QStringLiteral("3/1/2024"), QStringLiteral("3/31/2024"));
    const QStringList before{"2|Wolf|Rank"};
    QCOMPARE(PurchaseDb::purchaseList(), before);

    if (cause != QLatin1String("sum")) {
        rawExec(QStringLiteral("CREATE TRIGGER refuse_boom BEFORE INSERT ON Purchase_List WHEN NEW.Award_Name = "
                               "'Boom' BEGIN SELECT RAISE(%1, 'refused for the test'); END")
                    .arg(cause));
        db.scoutAward(2, QDate(2024, 4, 2));
    } else {
        db.scoutAward(1, QDate(2024, 4, 2), 30000);
        db.scoutAward(1, QDate(2024, 4, 3), 2768);
    }
    db.scoutAward(1, QDate(2024, 4, 4));
    db.create(QStringLiteral("3/1/2024"), QStringLiteral("4/30/2024"));
    QCOMPARE(db.errors.reports.size(), 1);
    QVERIFY(db.errors.reports.first().number != 0);
    QVERIFY2(db.errors.reports.first().description.contains(reported),
             qPrintable(db.errors.reports.first().description));
    QCOMPARE(PurchaseDb::purchaseList(), before);
    QCOMPARE(db.shownAwards(), before);
    QVERIFY(!MainDB.InTransaction());

    // The next build in a range without the cause works again.
    db.create(QStringLiteral("3/1/2024"), QStringLiteral("4/1/2024"));
    QCOMPARE(PurchaseDb::purchaseList(), before);
    QCOMPARE(db.errors.reports.size(), 1);
    Q_UNUSED(w);
}

void tst_frmCreatePurchaseList::reportSettings_data()
{
    QTest::addColumn<QString>("how"); // "view", "print" or a mode handed to the report run
    QTest::addColumn<int>("target");
    QTest::newRow("View") << "view" << 0;
    QTest::newRow("Print") << "print" << 1;
    QTest::newRow("mode VIEW") << "VIEW" << 0;
    QTest::newRow("mode view prints") << "view-mode" << 1;
    QTest::newRow("mode View prints") << "View" << 1;
    QTest::newRow("mode PRINT") << "PRINT" << 1;
}

// The settings of the report run in their order, made anew at every run.
void tst_frmCreatePurchaseList::reportSettings()
{
    QFETCH(QString, how);
    QFETCH(int, target);
    PurchaseDb db;
    frmCreatePurchaseList* w = db.open();
    const QString database = AppFolder + DbFileName;
    const QList<ReportSetting> expected{
        {crDispatch::DataSourcePath, "DataSourcePath", 0, database},
        {crDispatch::ReportFile, "ReportFile", -1, AppFolder + "/PurchaseList.rpt"},
        {crDispatch::SubReport, "SubReport", -1, "OtherPurchaseList"},
        {crDispatch::DataSourcePath, "DataSourcePath", 0, database},
        {crDispatch::Setting34, "", -1, true},
        {crDispatch::PreviewTitle, "PreviewTitle", -1, "Purchase List"},
        {crDispatch::PreviewWindowState, "PreviewWindowState", -1, 2},
        {crDispatch::OutputTarget, "OutputTarget", -1, target},
        {crDispatch::Setting50, "", -1, 1},
        {crDispatch::Setting51, "", -1, 0},
        {crDispatch::StartReport, "StartReport", -1, QVariant()},
    };
    for (int run = 0; run < 2; ++run) {
        w->crPurchaseList->ClearSettingsLog();
        if (how == QLatin1String("view"))
            w->cmdPreviewList->click();
        else if (how == QLatin1String("print"))
            w->cmdPrintList->click();
        else
            QVERIFY(QMetaObject::invokeMethod(w, "RunPurchaseListReport",
                                              Q_ARG(QString, how == "view-mode" ? QStringLiteral("view") : how)));
        const QList<ReportSetting>& made = w->crPurchaseList->Settings();
        QCOMPARE(made.size(), expected.size());
        for (int i = 0; i < made.size(); ++i) {
            QCOMPARE(made[i].dispatchId, expected[i].dispatchId);
            QCOMPARE(made[i].name, expected[i].name);
            QCOMPARE(made[i].index, expected[i].index);
            QCOMPARE(made[i].value, expected[i].value);
        }
        QCOMPARE(w->crPurchaseList->DataSourcePath(0, QStringLiteral("OtherPurchaseList")), database);
        QVERIFY(w->crPurchaseList->LastDocument());
        QCOMPARE(bool(w->crPurchaseList->Preview()), target == 0);
        if (target == 1)
            QVERIFY(QFile::exists(db.folder.file(QStringLiteral("out.pdf"))));
    }
    QVERIFY(w->isVisible()); // the window stays open
    QCOMPARE(db.boxes.count(), 0);
}

// The report prints the award lines as built and the other items as stored,
// with an item typed in the grid just before View.
void tst_frmCreatePurchaseList::reportPages()
{
    PurchaseDb db;
    db.award(1, QStringLiteral("Wolf"), QStringLiteral("Rank"));
    db.award(2, QStringLiteral("Arrow Point"), QString(""));
    db.scoutAward(1, QDate(2024, 3, 1), 3);
    db.adultAward(1, QDate(2024, 3, 2));
    db.adultAward(2, QDate(2024, 3, 2));
    db.otherItem(2, QStringLiteral("Pinewood kit"));
    frmCreatePurchaseList* w = db.open();
    db.create(QStringLiteral("3/1/2024"), QStringLiteral("3/31/2024"));
    typeItem(w->dbgOtherPurchaseList, 1, QStringLiteral("10"), QStringLiteral("Name tags"));
    QVERIFY(w->dbgOtherPurchaseList->DataChanged());

    w->cmdPreviewList->click();
    QVERIFY(w->crPurchaseList->Preview());
    QCOMPARE(db.printed({"Quantity", "Award_Name", "Insignia_Type"}),
             (QStringList{"1|Arrow Point|", "4|Wolf|Rank"}));
    QCOMPARE(db.printed({"Quantity", "Item_Name"}, QStringLiteral("OtherPurchaseList")),
             (QStringList{"2|Pinewood kit", "10|Name tags"}));
    QCOMPARE(PurchaseDb::otherList(), (QStringList{"2|Pinewood kit", "10|Name tags"}));
    QVERIFY(!w->dbgOtherPurchaseList->DataChanged());
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmCreatePurchaseList::previewRightAfterOpening()
{
    PurchaseDb db;
    db.exec(QStringLiteral("Insert Into Purchase_List (Award_Name, Insignia_Type, Quantity) Values ('Old', 'Pin', 4)"));
    db.otherItem(2, QStringLiteral("Pinewood kit"));
    db.otherItem(1, QStringLiteral("Ribbon"));
    frmCreatePurchaseList* w = db.open();
    w->cmdPreviewList->click();
    QVERIFY(w->crPurchaseList->Preview());
    QCOMPARE(db.printed({"Award_Name"}), QStringList());
    QCOMPARE(db.printed({"Quantity", "Item_Name"}, QStringLiteral("OtherPurchaseList")),
             (QStringList{"2|Pinewood kit", "1|Ribbon"}));
}

void tst_frmCreatePurchaseList::typedItemWrittenBefore_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Print") << "cmdPrintList";
    QTest::newRow("Quit") << "cmdCancel";
    QTest::newRow("Esc") << "Esc";
}

void tst_frmCreatePurchaseList::typedItemWrittenBefore()
{
    QFETCH(QString, button);
    PurchaseDb db;
    db.otherItem(2, QStringLiteral("Pinewood kit"));
    frmCreatePurchaseList* w = db.open();
    typeItem(w->dbgOtherPurchaseList, 1, QStringLiteral("3"), QStringLiteral("Neckerchief slides"));
    if (button == QLatin1String("Esc")) {
        w->cmdCreate->setFocus(); // Esc reaches the window, not the grid
        QTest::keyClick(w->cmdCreate, Qt::Key_Escape);
    } else {
        w->findChild<QPushButton*>(button)->click();
    }
    QCOMPARE(PurchaseDb::otherList(), (QStringList{"2|Pinewood kit", "3|Neckerchief slides"}));
    if (button == QLatin1String("cmdPrintList")) {
        QCOMPARE(db.printed({"Quantity", "Item_Name"}, QStringLiteral("OtherPurchaseList")),
                 (QStringList{"2|Pinewood kit", "3|Neckerchief slides"}));
        QVERIFY(w->isVisible());
    } else {
        QTRY_VERIFY(!db.window); // unloaded
        QVERIFY(!Windows::Find(QStringLiteral("frmCreatePurchaseList")));
    }
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmCreatePurchaseList::refusedItemStays_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("View") << "cmdPreviewList";
    QTest::newRow("Print") << "cmdPrintList";
    QTest::newRow("Quit") << "cmdCancel";
}

// An item the table refuses (a name longer than 100 characters) is reported;
// it stays typed in the grid, nothing is printed and the window stays open.
void tst_frmCreatePurchaseList::refusedItemStays()
{
    QFETCH(QString, button);
    PurchaseDb db;
    frmCreatePurchaseList* w = db.open();
    const QString tooLong(101, QLatin1Char('x'));
    typeItem(w->dbgOtherPurchaseList, 0, QStringLiteral("1"), tooLong);
    w->crPurchaseList->ClearSettingsLog();
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(db.boxes.count(), 1);
    QVERIFY(db.window && w->isVisible());
    QVERIFY(w->dbgOtherPurchaseList->DataChanged());
    QCOMPARE(w->dbgOtherPurchaseList->ColumnText(QStringLiteral("Item_Name")), tooLong);
    QCOMPARE(PurchaseDb::otherList(), QStringList());
    QVERIFY(w->crPurchaseList->Settings().isEmpty());
    QVERIFY(!w->crPurchaseList->LastDocument());
}

// The table has no key: each row is written back by its own rowid, so one of
// two identical items changes alone.
void tst_frmCreatePurchaseList::identicalItemsChangedOneAtATime()
{
    PurchaseDb db;
    db.otherItem(2, QStringLiteral("Pinewood kit"));
    db.otherItem(2, QStringLiteral("Pinewood kit"));
    frmCreatePurchaseList* w = db.open();
    DataGrid* g = w->dbgOtherPurchaseList;
    const int quantity = g->GetDataSource()->FieldIndex(QStringLiteral("Quantity"));
    const int item = g->GetDataSource()->FieldIndex(QStringLiteral("Item_Name"));
    QVERIFY(type(g, 1, quantity, QStringLiteral("5")));
    click(g, 0);
    QCOMPARE(PurchaseDb::otherList(), (QStringList{"2|Pinewood kit", "5|Pinewood kit"}));
    QVERIFY(type(g, 0, item, QStringLiteral("Pinewood wheels")));
    click(g, 1);
    QCOMPARE(PurchaseDb::otherList(), (QStringList{"2|Pinewood wheels", "5|Pinewood kit"}));
    QCOMPARE(db.shownOthers(), (QStringList{"2|Pinewood wheels", "5|Pinewood kit"}));
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmCreatePurchaseList::clearOtherList_data()
{
    QTest::addColumn<int>("typing"); // 0 none; 1 a new item typed, not written; 2 still in its cell's editor
    QTest::newRow("stored items") << 0;
    QTest::newRow("an item still being typed") << 1;
    QTest::newRow("an item still in its cell's editor") << 2;
}

// At once, with no question; an item still being typed is dropped, not
// written after the delete. The award list is left alone.
void tst_frmCreatePurchaseList::clearOtherList()
{
    QFETCH(int, typing);
    PurchaseDb db;
    db.award(1, QStringLiteral("Wolf"), QStringLiteral("Rank"));
    db.scoutAward(1, QDate(2024, 3, 1));
    db.otherItem(2, QStringLiteral("Pinewood kit"));
    db.otherItem(1, QStringLiteral("Ribbon"));
    frmCreatePurchaseList* w = db.open();
    db.create(QStringLiteral("3/1/2024"), QStringLiteral("3/31/2024"));
    DataGrid* g = w->dbgOtherPurchaseList;
    if (typing == 1) {
        typeItem(g, 2, QStringLiteral("4"), QStringLiteral("Name tags"));
        QVERIFY(g->DataChanged());
    } else if (typing == 2) {
        QVERIFY(type(g, 2, g->GetDataSource()->FieldIndex(QStringLiteral("Item_Name")), QStringLiteral("Name tags"),
                     false));
    }
    QTest::mouseClick(w->cmdClearOtherList, Qt::LeftButton);
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(PurchaseDb::otherList(), QStringList());
    QCOMPARE(w->dbgOtherPurchaseList->Rows(), 0);
    QVERIFY(!w->dbgOtherPurchaseList->DataChanged());
    QCOMPARE(w->dbgOtherPurchaseList->Model()->rowCount(), 1); // the new-row line

    // Nothing comes back when the window closes.
    w->cmdCancel->click();
    QCOMPARE(PurchaseDb::otherList(), QStringList());
    QCOMPARE(PurchaseDb::purchaseList(), (QStringList{"1|Wolf|Rank"}));
}

QTEST_MAIN(tst_frmCreatePurchaseList)
#include "tst_frmCreatePurchaseList.moc"
