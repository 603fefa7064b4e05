// The scout's award history on the page "Awards": the name above the grid,
// the grid and its refresh, Delete, Edit with frmEditAssignedAward and the
// hand-off variables, and the call-backs of the per-person award adder.

#include "ScoutFixture.h"

#include "core/dlgCalendar.h"
#include "platform/FlexGrid.h"
#include "scouts/EditAwardHandoff.h"
#include "scouts/frmEditAssignedAward.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

namespace {

// Stores a catalogue row with a fixed description; the name and type go in as given, so trailing
// blanks survive the insert and show later in what the dialogs and the grid make of them.
void addInsignia(int sid, const QString& name, const QString& type)
{
    // The bound values follow the column list in order, so each argument lands in its own column.
    MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type, Description) "
                                  "Values (?, ?, ?, ?)"),
                   {sid, name, type, QStringLiteral("d")});
}

// A given award; returns its Assigned_SID.
qint64 addAward(int scoutSid, int insigniaSid, const QVariant& date, const QVariant& quantity = 1)
{
    // A Null QVariant gives an invalid QDate here, and a QDateTime gives its date part, so Year
    // and Month are only filled when there is a real date.
    const QDate d = date.toDate();
    // Year and Month are taken from the date as given: 1 Oct 2001 stores Year 2001 and Month 10; a
    // Null date stores Null in both.
    MainDB.Execute(QStringLiteral("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, "
                                  "Year, Month, Quantity) Values (?, ?, ?, ?, ?, ?)"),
                   {scoutSid, insigniaSid, date, d.isValid() ? QVariant(d.year()) : QVariant(),
                    d.isValid() ? QVariant(d.month()) : QVariant(), quantity});
    // Reads the largest Assigned_SID, which is the row just inserted only as long as new ids are
    // larger than all earlier ones.
    return scalar(MainDB, QStringLiteral("Select Max(Assigned_SID) From Assigned_Awards_Scouts")).toLongLong();
}

// The column name is spliced into the SQL text, and only the Assigned_SID is bound, so `field`
// must be one of the column names the tests pass.
QVariant awardField(qint64 assignedSid, const QString& field)
{
    // Returns the one value of the row; a missing row or a Null column both come back as a null
    // QVariant.
    return scalar(MainDB, QStringLiteral("Select %1 From Assigned_Awards_Scouts Where Assigned_SID = ?").arg(field),
                  {assignedSid});
}

// Counts every award row of the scout, also one whose insignia has left the catalogue, which the
// grid does not list; this is how the orphan is seen to stay.
int awardsOf(int scoutSid)
{
    // Only the number of rows matters; the columns selected are not read.
    return rowCount(MainDB, QStringLiteral("Select * From Assigned_Awards_Scouts Where Scout_SID = ?"), {scoutSid});
}

// The grid's rows below the header, columns 1 to 3 joined by " | ".
QStringList rowsOf(FlexGrid* g)
{
    // Row 0 is the header and column 0 is blank, so both are skipped; a grid with only its header
    // gives an empty list.
    QStringList rows;
    for (int r = 1; r < g->Rows(); ++r)
        rows << g->TextMatrix(r, 1) + QStringLiteral(" | ") + g->TextMatrix(r, 2) + QStringLiteral(" | ")
                + g->TextMatrix(r, 3);
    return rows;
}

// `row` counts the grid's rows with the header as row 0, while the model has no header row, so
// grid row 1 is model row 0.
void clickRow(FlexGrid* g, int row)
{
    // Model column 0 holds the date cell, the first visible column of the view.
    const QRect cell = g->visualRect(g->model()->index(row - 1, 0));
    // Clicking the middle of the cell picks that row as a user would, moving the grid's current
    // row and giving the grid the focus.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
}

// Scouts John A. Smith (1) and Amy Adams (2); the catalogue; John's awards
// given out of date order, one of them with a Null quantity and one of an
// award later deleted from the catalogue; one award of Amy's.
struct AwardDb : ScoutDb {
    // The Assigned_SIDs of the awards made below, kept so a test can check exactly which row
    // changed or went.
    qint64 oct = 0, dec = 0, feb = 0, orphan = 0, amys = 0;

    // The awards are inserted out of date order (October, December of the year before, January,
    // February), so ids rise in an order the grid must not follow; it sorts by date.
    AwardDb()
    {
        addDen(1, QStringLiteral("Wolf"), 3);
        addScout(1, QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("A"));
        addScout(2, QStringLiteral("Amy"), QStringLiteral("Zorn"));
        // The two trailing blanks of this name stay in the catalogue; the edit dialog's list then
        // shows "Arrow Point   Patch" with three blanks, while the grid and the dialog's edit text
        // show "Arrow Point Patch".
        addInsignia(1, QStringLiteral("Arrow Point  "), QStringLiteral("Patch"));
        addInsignia(2, QStringLiteral("Bobcat"), QStringLiteral("Rank Advancement"));
        addInsignia(3, QStringLiteral("Webelos"), QStringLiteral("Pin"));
        addInsignia(4, QStringLiteral("Gone"), QStringLiteral("Pin"));
        oct = addAward(1, 2, QDate(2001, 10, 1), 3);
        // A Null quantity, which the grid shows as 1.
        dec = addAward(1, 1, QDate(2000, 12, 5), QVariant());
        // Given under insignia 4, which is deleted below, so this award row stays in the table but
        // has no catalogue row to join to.
        orphan = addAward(1, 4, QDate(2001, 1, 1));
        feb = addAward(1, 3, QDate(2001, 2, 1), 2);
        amys = addAward(2, 2, QDate(2001, 3, 3));
        // Deleted after the award was given, so the award is left pointing at an insignia that no
        // longer exists.
        MainDB.Execute(QStringLiteral("Delete From Insignias Where Insignia_SID = 4"));
    }

    // Valid only once `open` has set `window`.
    FlexGrid* grid() const { return window->fgScoutsAwards; }
};

// John's three listed awards oldest first, dates as month/day/year without leading zeros, the Null
// quantity shown as 1, and the award name followed by its type; the orphan is absent.
const QStringList kJohnsRows{"12/5/2000 | 1 | Arrow Point Patch", "2/1/2001 | 2 | Webelos Pin",
                             "10/1/2001 | 3 | Bobcat Rank Advancement"};

// Presses Edit and runs `act` on the edit dialog, which `act` must close.
// Returns false when no edit dialog came.
bool runEdit(frmScouts* w, std::function<void(frmEditAssignedAward*)> act)
{
    // Shared so that the copy captured by the call-back and the local one read here are the same
    // flag.
    auto seen = std::make_shared<bool>(false);
    // Must be set before the click, because the click does not return until the modal dialog has
    // closed.
    onNextModal([act, seen](QWidget* dialog) {
        auto* d = qobject_cast<frmEditAssignedAward*>(dialog);
        // Any other modal window, such as a message, is closed at once and does not count as the
        // edit dialog.
        if (!d) {
            dialog->close();
            return;
        }
        *seen = true;
        act(d);
        // Without this a dialog left open by a refused check would keep the click from returning.
        if (d->isVisible())
            d->reject(); // left open by a failed check: nothing is handed back
    });
    // With no row to edit, no dialog comes and `seen` stays false.
    w->cmdEditAward->click();
    return *seen;
}

} // namespace

// Each slot below is one test; the `_data` slots supply rows for the slot of the same name, which
// QtTest runs once per row.
class tst_scoutAwards : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and after every data row, so each test starts
    // with no window open and builds its own database.
    void cleanup() { unloadAllWindows(); }

    void gridLayout();
    void gridRows();
    void followsTheScoutOnScreen();
    void emptyHistory();
    void deleteRow_data();
    void deleteRow();
    void editDialogLoads();
    void edit_data();
    void edit();
    void editRefusesNoDate_data();
    void editRefusesNoDate();
    void quantityOutOfRangeRefused_data();
    void quantityOutOfRangeRefused();
    void editOnlyQuantityKeepsStoredDate_data();
    void editOnlyQuantityKeepsStoredDate();
    void adderCallsBack();
    void registered();
    void failedDeleteKeepsScoutAndAwards_data();
    void failedDeleteKeepsScoutAndAwards();
    void historyShowsItsValuesWhole();
};

// Checks the page's captions and the grid's fixed layout as the window sets it up on open.
void tst_scoutAwards::gridLayout()
{
    AwardDb db;
    frmScouts* w = db.open();
    FlexGrid* g = db.grid();
    QCOMPARE(w->lblScoutName->text(), QStringLiteral(" John A Smith"));
    QCOMPARE(w->Label11->text(), QStringLiteral("Name:"));
    QCOMPARE(w->Frame2->title(), QStringLiteral("Assigned Awards"));
    QCOMPARE(w->cmdAddAward->text(), QStringLiteral("Add"));
    QCOMPARE(w->cmdEditAward->text(), QStringLiteral("Edit"));
    QCOMPARE(w->cmdDeleteAward->text(), QStringLiteral("Delete"));
    // Six grid columns: a blank one, date, quantity and award shown, and two id columns kept
    // hidden.
    QCOMPARE(g->Cols(), 6);
    QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("Assigned"));
    QCOMPARE(g->TextMatrix(0, 2), QStringLiteral("Qty"));
    QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Award"));
    // Heights and widths are compared in the grid's own units as set, not in pixels.
    QCOMPARE(g->RowHeight(0), 250);
    // Widths are checked for the first five grid columns only.
    const int widths[] = {200, 1000, 500, 4000, 2000};
    for (int c = 0; c < 5; ++c)
        QCOMPARE(g->ColWidth(c), widths[c]);
    QCOMPARE(g->ColAlignment(1), int(flexAlignCenterCenter));
    QCOMPARE(g->ColAlignment(2), int(flexAlignCenterCenter));
    QCOMPARE(g->ColAlignment(3), int(flexAlignLeftCenter));
    QCOMPARE(g->ColAlignment(4), int(flexAlignCenterTop));
    QCOMPARE(g->ColAlignment(5), int(flexAlignCenterTop));
    // Cells cannot be edited in place; changes to an award go only through the Edit dialog.
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The ids lie outside what the user sees.
    QVERIFY(g->isColumnHidden(3) && g->isColumnHidden(4));
    QVERIFY(!g->isColumnHidden(0));
    QVERIFY(g->Visible());
}

void tst_scoutAwards::gridRows()
{
    AwardDb db;
    frmScouts* w = db.open();
    FlexGrid* g = db.grid();
    // Oldest first across years; a Null quantity shows 1; the award no
    // longer in the catalogue is not listed; Amy's award is not John's.
    QCOMPARE(rowsOf(g), kJohnsRows);
    // Grid column 4 of each row holds that row's Assigned_SID; row 1 is the December award.
    QCOMPARE(g->TextMatrix(1, 4), QString::number(db.dec));
    QCOMPARE(g->TextMatrix(1, 5), QStringLiteral("1"));
    QCOMPARE(g->TextMatrix(3, 4), QString::number(db.oct));
    // Grid column 5 holds the Insignia_SID; row 3 is the October Bobcat award, insignia 2.
    QCOMPARE(g->TextMatrix(3, 5), QStringLiteral("2"));
    QCOMPARE(g->TextMatrix(1, 0), QString());
    // The current row is the newest award.
    QCOMPARE(g->Row(), 3);
    QCOMPARE(db.errors.reports.size(), 0);
    // Loading the history does not count as a change of the scout's record.
    QCOMPARE(w->cmdSave->isEnabled(), false);
}

void tst_scoutAwards::followsTheScoutOnScreen()
{
    AwardDb db;
    frmScouts* w = db.open();
    // John is first in the list, so Next shows Amy, whose one award is the only row.
    w->cmdNext->click();
    QCOMPARE(w->lblScoutName->text(), QStringLiteral(" Amy Zorn"));
    QCOMPARE(rowsOf(db.grid()), QStringList{"3/3/2001 | 1 | Bobcat Rank Advancement"});
    // Picking John in the list reloads the grid with his awards.
    w->lbScouts->setCurrentRow(0);
    QCOMPARE(rowsOf(db.grid()), kJohnsRows);

    // New empties the grid; Cancel shows the scout's awards again.
    w->cmdNew->click();
    // Only the header row is left, its captions intact.
    QCOMPARE(db.grid()->Rows(), 1);
    QCOMPARE(db.grid()->TextMatrix(0, 1), QStringLiteral("Assigned"));
    w->cmdCancel->click();
    QCOMPARE(rowsOf(db.grid()), kJohnsRows);

    // A change elsewhere shows at the next refresh.
    const qint64 added = addAward(1, 3, QDate(2002, 1, 1), 4);
    w->ReloadAwardGrid();
    // Header plus three earlier rows plus the new one; the 2002 award is the newest, so it is grid
    // row 4.
    QCOMPARE(db.grid()->Rows(), 5);
    QCOMPARE(db.grid()->TextMatrix(4, 4), QString::number(added));
}

void tst_scoutAwards::emptyHistory()
{
    AwardDb db;
    // Aaron sorts before Smith and Zorn by last name, so the window opens on Bo, who has no
    // awards.
    db.addScout(3, QStringLiteral("Bo"), QStringLiteral("Aaron"));
    frmScouts* w = db.open();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Aaron"));
    QCOMPARE(w->lblScoutName->text(), QStringLiteral(" Bo Aaron"));
    QCOMPARE(db.grid()->Rows(), 1);
    // With only the header, the current row is 0.
    QCOMPARE(db.grid()->Row(), 0);

    const int before = rowCount(MainDB, QStringLiteral("Select * From Assigned_Awards_Scouts"));
    w->tabScout->setCurrentIndex(1);
    // Delete with no award row removes nothing from any scout.
    w->cmdDeleteAward->click();
    // No edit dialog comes.
    int dialogs = 0;
    Windows::Register(QStringLiteral("frmEditAssignedAward"), WindowKind::Modal, [&dialogs] {
        ++dialogs;
        auto* d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    w->cmdEditAward->click();
    // Puts back a factory that makes the real dialog, so the later tests find it.
    Windows::Register(QStringLiteral("frmEditAssignedAward"), WindowKind::Modal,
                      [] { return new frmEditAssignedAward; });
    QCOMPARE(dialogs, 0);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Assigned_Awards_Scouts")), before);
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.grid()->Rows(), 1);
}

// 0 means Delete is pressed without a click, on the current row, which after a load is the newest
// award.
void tst_scoutAwards::deleteRow_data()
{
    QTest::addColumn<int>("clicked"); // 0: no click
    QTest::addColumn<QString>("gone");
    QTest::newRow("no click: the newest") << 0 << "oct";
    QTest::newRow("first row clicked") << 1 << "dec";
    QTest::newRow("middle row clicked") << 2 << "feb";
}

void tst_scoutAwards::deleteRow()
{
    QFETCH(int, clicked);
    QFETCH(QString, gone);
    AwardDb db;
    frmScouts* w = db.open();
    w->tabScout->setCurrentIndex(1);
    if (clicked > 0) {
        clickRow(db.grid(), clicked);
        QCOMPARE(db.grid()->Row(), clicked);
        // A click on a row also gives the grid the focus.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(db.grid()));
    }
    // Maps the row's name to its Assigned_SID: oct, dec or feb.
    const qint64 goneSid = gone == QLatin1String("oct") ? db.oct : gone == QLatin1String("dec") ? db.dec : db.feb;
    w->cmdDeleteAward->click();

    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Assigned_Awards_Scouts Where Assigned_SID = ?"),
                      {goneSid}),
             0);
    // Four awards were given, one is gone; the orphan is not in the grid and so is never picked.
    QCOMPARE(awardsOf(1), 3); // four given, one gone; the orphan stays
    QCOMPARE(awardsOf(2), 1);
    QStringList expected = kJohnsRows;
    // The index of the gone row in kJohnsRows: dec 0, feb 1, oct 2.
    expected.removeAt(gone == QLatin1String("oct") ? 2 : gone == QLatin1String("dec") ? 0 : 1);
    QCOMPARE(rowsOf(db.grid()), expected);
    // The grid is reloaded after a Delete, and its current row is again the last of the two left.
    QCOMPARE(db.grid()->Row(), 2);
    QCOMPARE(db.boxes.count(), 0);
    // Delete writes at once, without touching the record's Save.
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.errors.reports.size(), 0);

    // Deleting on: the newest each time, down to the header.
    w->cmdDeleteAward->click();
    w->cmdDeleteAward->click();
    QCOMPARE(db.grid()->Rows(), 1);
    // With only the header left, this Delete removes nothing, and the orphan stays.
    w->cmdDeleteAward->click();
    QCOMPARE(awardsOf(1), 1); // the award missing from the catalogue
    QCOMPARE(awardsOf(2), 1);
}

void tst_scoutAwards::editDialogLoads()
{
    AwardDb db;
    frmScouts* w = db.open();
    w->tabScout->setCurrentIndex(1);
    // Row 1 is the December award of Arrow Point Patch, quantity Null.
    clickRow(db.grid(), 1);
    QVERIFY(runEdit(w, [&](frmEditAssignedAward* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Assigned Award"));
        QCOMPARE(d->txtDateAssigned->text(), QStringLiteral("12/5/2000"));
        // The Null quantity reaches the dialog as 1.
        QCOMPARE(d->txtQuantity->text(), QStringLiteral("1"));
        // The edit text comes from the award name handed off from the grid, so it differs from the
        // list item, which keeps the catalogue's trailing blanks.
        QCOMPARE(d->cmbAward->currentText(), QStringLiteral("Arrow Point Patch"));
        QVERIFY(d->cmbAward->isEditable());
        // Three items, since insignia 4 is no longer in the catalogue.
        QCOMPARE(d->cmbAward->count(), 3);
        QCOMPARE(d->cmbAward->itemText(0), QStringLiteral("Arrow Point   Patch"));
        QCOMPARE(d->cmbAward->itemText(1), QStringLiteral("Bobcat Rank Advancement"));
        // InsigniaSIDs runs parallel to the list's items, item i having InsigniaSIDs[i].
        QCOMPARE(d->InsigniaSIDs, (QVector<qint16>{1, 2, 3}));
        QCOMPARE(d->SelectedInsigniaSID, qint16(1));
        QVERIFY(d->cmdSave->isEnabled());
        QCOMPARE(d->cmdSave->text(), QStringLiteral("&Save"));
        QCOMPARE(d->Command2->text(), QStringLiteral("&Cancel"));
        // The hand-off variables are filled from the current row before the dialog shows.
        QCOMPARE(EditAssignedSID, qint32(db.dec));
        QCOMPARE(EditDateAssigned, QStringLiteral("12/5/2000"));
        QCOMPARE(EditQuantity, qint16(1));
        QCOMPARE(EditAwardName, QStringLiteral("Arrow Point Patch"));
        QCOMPARE(EditInsigniaSID, qint16(1));
        // EditAwardSaved stays false until the dialog's Save hands the values back.
        QVERIFY(!EditAwardSaved);
        // Command2 is the dialog's Cancel button.
        d->Command2->click();
    }));
}

void tst_scoutAwards::edit_data()
{
    // The second row, Webelos Pin of 2/1/2001, quantity 2, is edited.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("rows");     // the grid afterwards
    QTest::addColumn<QVariantList>("stored");  // Quantity, Insignia_SID, Date_Assigned, Year, Month
    QTest::addColumn<int>("error");            // the error reported, 0 for none

    // The stored values of the February row when the edit changes nothing.
    const QVariantList unchanged{2, 3, QDate(2001, 2, 1), 2001, 2};
    QTest::newRow("quantity only") << "qty 5" << QStringList{kJohnsRows[0], "2/1/2001 | 5 | Webelos Pin", kJohnsRows[2]}
                                   << QVariantList{5, 3, QDate(2001, 2, 1), 2001, 2} << 0;
    // Only the leading digits are read: "7x" is stored as 7.
    QTest::newRow("quantity 2x") << "qty 7x" << QStringList{kJohnsRows[0], "2/1/2001 | 7 | Webelos Pin", kJohnsRows[2]}
                                 << QVariantList{7, 3, QDate(2001, 2, 1), 2001, 2} << 0;
    // An empty quantity is stored as 0.
    QTest::newRow("quantity empty") << "qty " << QStringList{kJohnsRows[0], "2/1/2001 | 0 | Webelos Pin", kJohnsRows[2]}
                                    << QVariantList{0, 3, QDate(2001, 2, 1), 2001, 2} << 0;
    QTest::newRow("another award picked")
        << "pick" << QStringList{kJohnsRows[0], "2/1/2001 | 2 | Bobcat Rank Advancement", kJohnsRows[2]}
        << QVariantList{2, 2, QDate(2001, 2, 1), 2001, 2} << 0;
    // A typed text that names no award leaves the insignia as it was.
    QTest::newRow("a text that names no award") << "type" << kJohnsRows << unchanged << 0;
    // Only a pick changes the award: the exact text of another award typed
    // is a typed text, also when the box is left or Enter pressed in it.
    QTest::newRow("another award's text typed, the box left") << "typeexact leave" << kJohnsRows << unchanged << 0;
    QTest::newRow("another award's text typed, Enter") << "typeexact enter" << kJohnsRows << unchanged << 0;
    // Enter presses the focused button.
    QTest::newRow("Enter on Save") << "qty 5 enter-save"
                                   << QStringList{kJohnsRows[0], "2/1/2001 | 5 | Webelos Pin", kJohnsRows[2]}
                                   << QVariantList{5, 3, QDate(2001, 2, 1), 2001, 2} << 0;
    // A first stored value of 9 marks the cases that write nothing; the test puts 9 in the row
    // before the edit and expects it to stay.
    QTest::newRow("Enter on Cancel") << "qty 5 enter-cancel" << kJohnsRows
                                     << QVariantList{9, 3, QDate(2001, 2, 1), 2001, 2} << 0;
    QTest::newRow("picked, then back to the same text") << "pick back" << kJohnsRows << unchanged << 0;
    QTest::newRow("date changed") << "date 5/20/2001"
                                  << QStringList{kJohnsRows[0], "5/20/2001 | 2 | Webelos Pin", kJohnsRows[2]}
                                  << QVariantList{2, 3, QDate(2001, 5, 20), 2001, 2} << 0;
    // Only Date_Assigned follows the edit; Year and Month keep 2001 and 2 even when the date moves
    // to 2002, and the row moves to the end by date.
    QTest::newRow("date moves the row") << "date 1/2/2002"
                                        << QStringList{kJohnsRows[0], kJohnsRows[2], "1/2/2002 | 2 | Webelos Pin"}
                                        << QVariantList{2, 3, QDate(2002, 1, 2), 2001, 2} << 0;
    // A year written with two leading zeros is the two-digit year it writes.
    QTest::newRow("date 1/5/0024") << "date 1/5/0024"
                                   << QStringList{kJohnsRows[0], kJohnsRows[2], "1/5/2024 | 2 | Webelos Pin"}
                                   << QVariantList{2, 3, QDate(2024, 1, 5), 2001, 2} << 0;
    QTest::newRow("date 1/1/0099") << "date 1/1/0099"
                                   << QStringList{"1/1/1999 | 2 | Webelos Pin", kJohnsRows[0], kJohnsRows[2]}
                                   << QVariantList{2, 3, QDate(1999, 1, 1), 2001, 2} << 0;
    QTest::newRow("date 1/1/0001") << "date 1/1/0001"
                                   << QStringList{kJohnsRows[0], "1/1/2001 | 2 | Webelos Pin", kJohnsRows[2]}
                                   << QVariantList{2, 3, QDate(2001, 1, 1), 2001, 2} << 0;
    // The date picked in the calendar dialog, 9 Mar 2001, is written into the date box.
    QTest::newRow("date from the calendar")
        << "calendar" << QStringList{kJohnsRows[0], "3/9/2001 | 2 | Webelos Pin", kJohnsRows[2]}
        << QVariantList{2, 3, QDate(2001, 3, 9), 2001, 2} << 0;
    // Writing nothing, the grid is not refreshed: it still shows the
    // quantity it showed before the row was changed behind its back.
    QTest::newRow("cancel") << "cancel" << kJohnsRows << QVariantList{9, 3, QDate(2001, 2, 1), 2001, 2} << 0;
    QTest::newRow("frame close") << "frame" << kJohnsRows << QVariantList{9, 3, QDate(2001, 2, 1), 2001, 2} << 0;
    QTest::newRow("escape") << "escape" << kJohnsRows << QVariantList{9, 3, QDate(2001, 2, 1), 2001, 2} << 0;
    // Refused in the dialog with the date message (editRefusesNoDate): the
    // dialog stays open and is cancelled, nothing is written.
    QTest::newRow("a date that is no date") << "date 2/30/2001 qty 4" << kJohnsRows
                                            << QVariantList{9, 3, QDate(2001, 2, 1), 2001, 2} << 0;
    // An empty date gets past the dialog; the write then reports the error number in the last
    // column, and the row keeps its values.
    QTest::newRow("an empty date") << "date  qty 4" << kJohnsRows << QVariantList{9, 3, QDate(2001, 2, 1), 2001, 2}
                                   << 3464;
}

void tst_scoutAwards::edit()
{
    QFETCH(QString, how);
    QFETCH(QVariantList, stored);
    AwardDb db;
    frmScouts* w = db.open();
    w->tabScout->setCurrentIndex(1);
    // Row 2 is the February Webelos Pin award, quantity 2.
    clickRow(db.grid(), 2);
    // Cases expected to write nothing carry 9 as their first stored value.
    const bool writesNothing = stored.first() == 9;
    // Changes the row behind the grid's back, so a grid refreshed by mistake would show 9 and
    // differ from the expected rows.
    if (writesNothing)
        MainDB.Execute(QStringLiteral("Update Assigned_Awards_Scouts Set Quantity = 9 Where Assigned_SID = ?"),
                       {db.feb});

    QVERIFY(runEdit(w, [how](frmEditAssignedAward* d) {
        const QStringList words = how.split(QLatin1Char(' '));
        // Each word is a step; "qty" and "date" take the next word as the text to type and skip
        // past it.
        for (int i = 0; i < words.size(); ++i) {
            const QString& word = words[i];
            const QString next = i + 1 < words.size() ? words[i + 1] : QString();
            if (word == QLatin1String("qty")) {
                d->txtQuantity->clear();
                // Typed key by key, so the box's change handlers run as for a user.
                QTest::keyClicks(d->txtQuantity, next);
                ++i;
            } else if (word == QLatin1String("date")) {
                d->txtDateAssigned->clear();
                QTest::keyClicks(d->txtDateAssigned, next);
                ++i;
            } else if (word == QLatin1String("pick")) {
                // A pick by index, after which the dialog already holds insignia 2.
                d->cmbAward->setCurrentIndex(d->cmbAward->findText(QStringLiteral("Bobcat Rank Advancement")));
                QCOMPARE(d->SelectedInsigniaSID, qint16(2));
            } else if (word == QLatin1String("back")) {
                // Setting the edit text back to the original name after a pick.
                d->cmbAward->setEditText(QStringLiteral("Webelos Pin"));
            } else if (word == QLatin1String("typeexact")) {
                // The dialog must be the active window before the focus can be given to a widget
                // in it.
                QApplication::setActiveWindow(d);
                QVERIFY(QTest::qWaitForWindowActive(d));
                d->cmbAward->setFocus();
                d->cmbAward->lineEdit()->clear();
                QTest::keyClicks(d->cmbAward->lineEdit(), QStringLiteral("Bobcat Rank Advancement"));
            } else if (word == QLatin1String("leave")) {
                // Tab leaves the box for the quantity box, and the insignia stays 3: typed text is
                // no pick.
                QTest::keyClick(d->cmbAward->lineEdit(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), d->txtQuantity);
                QCOMPARE(d->SelectedInsigniaSID, qint16(3));
            } else if (word == QLatin1String("enter")) {
                QTest::keyClick(d->cmbAward->lineEdit(), Qt::Key_Return);
                // Return in the award box does not close the dialog.
                QVERIFY(d->isVisible()); // the dialog has no default button
                QCOMPARE(d->SelectedInsigniaSID, qint16(3));
            } else if (word.startsWith(QLatin1String("enter-"))) {
                QPushButton* b = word == QLatin1String("enter-save") ? d->cmdSave : d->Command2;
                QApplication::setActiveWindow(d);
                QVERIFY(QTest::qWaitForWindowActive(d));
                b->setFocus();
                QCOMPARE(QApplication::focusWidget(), b);
                QTest::keyClick(b, Qt::Key_Return);
                // Leaves at once, so none of the closing actions below runs a second time.
                return;
            } else if (word == QLatin1String("type")) {
                d->cmbAward->lineEdit()->clear();
                QTest::keyClicks(d->cmbAward->lineEdit(), QStringLiteral("Nothing of the list"));
            } else if (word == QLatin1String("calendar")) {
                // Set before the double-click, since the calendar opens modally inside it.
                onNextModal([](QWidget* c) {
                    auto* cal = qobject_cast<dlgCalendar*>(c);
                    cal->ccCalendar->setSelectedDate(QDate(2001, 3, 9));
                    cal->cmdSelectDate->click();
                });
                // A double-click in the date box opens the calendar dialog.
                QTest::mouseDClick(d->txtDateAssigned, Qt::LeftButton);
                QCOMPARE(d->txtDateAssigned->text(), QStringLiteral("3/9/2001"));
            }
        }
        // With no explicit way to close, the dialog is closed by its Save.
        if (how == QLatin1String("cancel"))
            d->Command2->click();
        else if (how == QLatin1String("frame"))
            d->close();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->cmdSave->click();
    }));

    // Compared against the "rows" column of the current data row.
    QTEST(rowsOf(db.grid()), "rows");
    const QStringList fields{"Quantity", "Insignia_SID", "Date_Assigned", "Year", "Month"};
    // The five stored fields, in the order of the "stored" column.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(awardField(db.feb, fields[i]), stored[i]);
    QFETCH(int, error);
    // An expected error of 0 means none is reported; any other value must be the number of the one
    // report.
    QCOMPARE(db.errors.reports.size(), error ? 1 : 0);
    if (error)
        QCOMPARE(db.errors.reports.first().number, long(error));
    // The other rows are untouched.
    QCOMPARE(awardField(db.dec, QStringLiteral("Date_Assigned")), QVariant(QDate(2000, 12, 5)));
    QCOMPARE(awardField(db.oct, QStringLiteral("Insignia_SID")), QVariant(2));
    QCOMPARE(awardsOf(1), 4);
    // The award edit never marks the scout's own record as changed.
    QVERIFY(!w->cmdSave->isEnabled());
}

// A date text that is no date is refused in the dialog with the date
// message, when the focus leaves the box and on Save: the dialog stays open
// with the focus in the date box, nothing is handed back or reported, and
// the corrected date is saved.
void tst_scoutAwards::editRefusesNoDate_data()
{
    // Three ways to leave the date box for each of two bad texts, six rows in all.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");
    for (const char* text : {"2/30/2001", "soon"}) {
        for (const char* how : {"click Save", "Save from another box", "Tab"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(text), QLatin1String(how))))
                << text << how;
    }
}

void tst_scoutAwards::editRefusesNoDate()
{
    QFETCH(QString, text);
    QFETCH(QString, how);
    AwardDb db;
    frmScouts* w = db.open();
    w->tabScout->setCurrentIndex(1);
    clickRow(db.grid(), 2);
    QVERIFY(runEdit(w, [&](frmEditAssignedAward* d) {
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        // A new quantity, so the later save shows that the first attempt kept it.
        d->txtQuantity->setText(QStringLiteral("4"));
        d->txtDateAssigned->setFocus();
        d->txtDateAssigned->clear();
        QTest::keyClicks(d->txtDateAssigned, text);
        if (how == QLatin1String("click Save")) {
            QTest::mouseClick(d->cmdSave, Qt::LeftButton);
        } else if (how == QLatin1String("Tab")) {
            QTest::keyClick(d->txtDateAssigned, Qt::Key_Tab);
        } else {
            // A focus change made by the program does not run the date box's check, so the check
            // on Save must catch it.
            d->txtQuantity->setFocus(); // moved by the program: no check on the way
            QTest::mouseClick(d->cmdSave, Qt::LeftButton);
        }
        // One message, however the check was reached.
        QCOMPARE(db.boxes.count(), 1);
        QVERIFY(db.boxes.last().prompt.startsWith(QStringLiteral("Invalid Date format")));
        QVERIFY(d->isVisible());
        // The focus is put back in the date box for the correction.
        QCOMPARE(QApplication::focusWidget(), d->txtDateAssigned);
        QCOMPARE(d->txtDateAssigned->text(), text);
        QVERIFY(!EditAwardSaved);

        // Corrected, Save hands the date back.
        d->txtDateAssigned->setText(QStringLiteral("5/20/2001"));
        QTest::mouseClick(d->cmdSave, Qt::LeftButton);
        QVERIFY(!d->isVisible());
    }));
    // Still one message: the corrected save shows none.
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(awardField(db.feb, QStringLiteral("Date_Assigned")), QVariant(QDate(2001, 5, 20)));
    // The quantity typed before the refused attempt is saved with the corrected date.
    QCOMPARE(awardField(db.feb, QStringLiteral("Quantity")), QVariant(4));
}

// A quantity beyond the field's 16-bit range is refused on Save with a plain
// message that names the range (no error report, no word of the program
// shutting down): the dialog stays open with the user's values and the focus
// in the quantity box, nothing is handed back or written, and the corrected
// quantity is saved.
void tst_scoutAwards::quantityOutOfRangeRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("too large") << "99999";
    QTest::newRow("too small") << "-40000";
    // 32767.5 rounds to 32768, one past the largest 16-bit value.
    QTest::newRow("rounds past the largest") << "32767.5";
    QTest::newRow("one past the largest") << "32768";
    QTest::newRow("one past the smallest") << "-32769";
    // 1e309 is beyond the largest double and reads as infinite.
    QTest::newRow("beyond a double") << "1e309";
    QTest::newRow("below a double") << "-1e309";
    // 1e5 is 100000, out of range although written with few digits.
    QTest::newRow("1e5") << "1e5";
    QTest::newRow("1e10") << "1e10";
}

void tst_scoutAwards::quantityOutOfRangeRefused()
{
    QFETCH(QString, text);
    AwardDb db;
    frmScouts* w = db.open();
    w->tabScout->setCurrentIndex(1);
    // No row is clicked, so the dialog edits the current row, the October Bobcat award.
    QVERIFY(runEdit(w, [&](frmEditAssignedAward* d) {
        QApplication::setActiveWindow(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->txtDateAssigned->setText(QStringLiteral("11/2/2001"));
        // Item 0 is Arrow Point, so the picked award differs from the stored one and must be kept
        // on screen without being handed back.
        d->cmbAward->setCurrentIndex(0);
        d->txtQuantity->setText(text);
        QTest::mouseClick(d->cmdSave, Qt::LeftButton);
        QCOMPARE(db.boxes.count(), 1);
        const MsgBoxCall box = db.boxes.last();
        QVERIFY2(box.prompt.contains(QStringLiteral("-32768 to 32767")), qPrintable(box.prompt));
        QVERIFY(!box.prompt.contains(QStringLiteral("shut down")));
        // Only the low four bits, the button set, are compared; icon bits above them may be set.
        QCOMPARE(box.buttons & 0xF, vbOKOnly);
        QCOMPARE(db.errors.reports.size(), 0);
        QVERIFY(d->isVisible());
        QCOMPARE(QApplication::focusWidget(), d->txtQuantity);
        QCOMPARE(d->txtQuantity->text(), text);
        QCOMPARE(d->txtDateAssigned->text(), QStringLiteral("11/2/2001"));
        QCOMPARE(d->cmbAward->currentIndex(), 0);
        QVERIFY(!EditAwardSaved);
        // The hand-off still holds the row as loaded: Bobcat 2, quantity 3, 10/1/2001.
        QCOMPARE(EditInsigniaSID, qint16(2));
        QCOMPARE(EditQuantity, qint16(3));
        QCOMPARE(EditDateAssigned, QStringLiteral("10/1/2001"));
        // Closed without a correction: nothing is written.
        d->Command2->click();
    }));
    QCOMPARE(awardField(db.oct, QStringLiteral("Quantity")), QVariant(3));
    QCOMPARE(awardField(db.oct, QStringLiteral("Insignia_SID")), QVariant(2));
    QCOMPARE(awardField(db.oct, QStringLiteral("Date_Assigned")), QVariant(QDate(2001, 10, 1)));

    // The bounds of the range pass.
    for (const auto& [typed, stored] : {std::pair{"32767", 32767}, std::pair{"-32768", -32768}}) {
        QVERIFY(runEdit(w, [&](frmEditAssignedAward* d) {
            d->txtQuantity->setText(QLatin1String(typed));
            d->cmdSave->click();
            QVERIFY(!d->isVisible());
        }));
        QCOMPARE(awardField(db.oct, QStringLiteral("Quantity")), QVariant(stored));
    }
    // The only message of the whole test is the one for the refused text.
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_scoutAwards::editOnlyQuantityKeepsStoredDate_data()
{
    // One award row stored with a plain date, with a date and a time, or with Null.
    QTest::addColumn<QVariant>("date");
    QTest::newRow("a plain date") << QVariant(QDate(2001, 2, 1));
    QTest::newRow("a date with a time") << QVariant(QDateTime(QDate(2001, 2, 1), QTime(14, 30)));
    QTest::newRow("no date") << QVariant();
}

void tst_scoutAwards::editOnlyQuantityKeepsStoredDate()
{
    QFETCH(QVariant, date);
    // A fresh database holding only this one award, so the grid's row 1 is that award.
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addScout(1, QStringLiteral("John"), QStringLiteral("Smith"));
    addInsignia(1, QStringLiteral("Bobcat"), QStringLiteral("Pin"));
    const qint64 sid = addAward(1, 1, date);
    const QVariant before = awardField(sid, QStringLiteral("Date_Assigned"));
    // The time survives the insert, so the later check shows it is not dropped by the edit.
    if (date.typeId() == QMetaType::QDateTime)
        QCOMPARE(before.toDateTime(), date.toDateTime()); // the time is stored
    frmScouts* w = db.open();
    // The grid shows the date part only, and nothing for a Null date.
    QCOMPARE(db.window->fgScoutsAwards->TextMatrix(1, 1), date.isNull() ? QString() : QStringLiteral("2/1/2001"));
    QVERIFY(runEdit(w, [](frmEditAssignedAward* d) {
        d->txtQuantity->setText(QStringLiteral("6"));
        d->cmdSave->click();
    }));
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(awardField(sid, QStringLiteral("Quantity")), QVariant(6));
    // Changing only the quantity leaves the stored date exactly as it was, time and Null included.
    QCOMPARE(awardField(sid, QStringLiteral("Date_Assigned")), before);
}

void tst_scoutAwards::adderCallsBack()
{
    AwardDb db;
    frmScouts* w = db.open();
    w->tabScout->setCurrentIndex(1);
    // Without an adder in its slot, Add does nothing.
    Windows::Unregister(QStringLiteral("frmAddPellmark"));
    w->cmdAddAward->click();
    QCOMPARE(rowsOf(db.grid()), kJohnsRows);

    // An adder learns the scout, writes its rows and reloads the grid.
    int asked = 0;
    Windows::Register(QStringLiteral("frmAddPellmark"), WindowKind::Modal, [&] {
        auto* d = new QDialog;
        QTimer::singleShot(0, d, [d, &asked] {
            auto* scouts = Windows::Find<frmScouts>(QStringLiteral("frmScouts"));
            asked = scouts->GetScoutSID();
            addAward(asked, 3, QDate(2003, 4, 5), 1);
            scouts->ReloadAwardGrid();
            d->accept();
        });
        return d;
    });
    w->cmdAddAward->click();
    Windows::Unregister(QStringLiteral("frmAddPellmark"));
    QCOMPARE(asked, 1);
    QCOMPARE(db.grid()->Rows(), 5);
    QCOMPARE(db.grid()->TextMatrix(4, 1), QStringLiteral("4/5/2003"));
    // The 2003 award is the newest, so it is the last row and the current one.
    QCOMPARE(db.grid()->Row(), 4);
}

void tst_scoutAwards::registered()
{
    QVERIFY(Windows::IsRegistered(QStringLiteral("frmEditAssignedAward")));
}

void tst_scoutAwards::failedDeleteKeepsScoutAndAwards_data()
{
    // The two ways the refusing trigger can end the delete.
    QTest::addColumn<QString>("raise");
    QTest::newRow("ABORT") << "ABORT";
    QTest::newRow("ROLLBACK") << "ROLLBACK";
}

// The file refuses the scout's row, the last write of Delete: the scout keeps
// its awards too, the window its list, counts and record, and the trigger's
// message is the one error reported.
void tst_scoutAwards::failedDeleteKeepsScoutAndAwards()
{
    QFETCH(QString, raise);
    ScoutDb db;
    // Three scouts, listed as Adams, Baker and Clark.
    addThree(db);
    addInsignia(1, QStringLiteral("Bobcat"), QStringLiteral("Rank"));
    addAward(2, 1, QDate(2001, 3, 1));
    addAward(2, 1, QDate(2001, 4, 1));
    addAward(3, 1, QDate(2001, 5, 1));
    // Only the delete of Baker's scout row is refused; the awards and any other scout can still be
    // deleted.
    refuseWrite(MainDB, QStringLiteral("Scouts"), QStringLiteral("DELETE"), QStringLiteral("old.Scout_SID = 2"), raise,
                QStringLiteral("Scout kept for the test"));
    // Opens on the second scout in the list, Baker, with two awards.
    frmScouts* w = db.openAt(2);
    // A snapshot of every row, to show that the refused Delete leaves no partial change.
    const QStringList rows = allRows(MainDB);
    const QStringList awards = rowsOf(w->fgScoutsAwards);
    QCOMPARE(awards.size(), 2);
    // Answers the confirmation of Delete with Yes.
    db.boxes.queue(vbYes);
    w->cmdDelete->click();
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.errors.reports.first().description, QStringLiteral("Scout kept for the test"));
    // Baker's awards, deleted before the scout's row, are back as well, and no transaction is left
    // open.
    QCOMPARE(allRows(MainDB), rows);
    QVERIFY(!MainDB.InTransaction());
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal"}));
    QCOMPARE(w->lbScouts->currentRow(), 1);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 3"));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QCOMPARE(rowsOf(w->fgScoutsAwards), awards);

    // The set still stands on Baker: the next Delete, once the file takes
    // it, removes Baker and moves on to Clark.
    MainDB.Execute(QStringLiteral("Drop Trigger Refuse_Scouts_DELETE"));
    // Next and Previous reload Baker, to show the record set still holds him.
    w->cmdNext->click();
    w->cmdPrevious->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    db.boxes.queue(vbYes);
    w->cmdDelete->click();
    QCOMPARE(db.errors.reports.size(), 1);
    // A Null Scout_SID means the row is gone.
    QCOMPARE(db.field(2, QStringLiteral("Scout_SID")), QVariant());
    QCOMPARE(awardsOf(2), 0);
    QCOMPARE(awardsOf(3), 1);
    // Clark, third before, is now second of two.
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 2"));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Clark, Cal"}));
}

void tst_scoutAwards::historyShowsItsValuesWhole()
{
    AwardDb db;
    // A long award name, whose text must fit the grid's award column.
    addInsignia(5, QStringLiteral("Webelos Activity Badge: Naturalist"), QStringLiteral("Activity Badge Pin"));
    addAward(1, 5, QDate(2019, 11, 17));
    // Thirty more catalogue entries, so the edit dialog's list holds more than 20 items.
    for (int i = 10; i < 40; ++i)
        addInsignia(i, QStringLiteral("Belt Loop %1").arg(i), QStringLiteral("Belt Loop"));
    frmScouts* w = db.open();
    w->tabScout->setCurrentIndex(1);
    FlexGrid* g = db.grid();
    // The 2019 award is the newest, so it is grid row 4.
    QCOMPARE(g->TextMatrix(4, 1), QStringLiteral("11/17/2019"));
    const QFontMetrics fm = g->fontMetrics();
    // The date and the award name fit their columns.
    QVERIFY(g->columnWidth(0) >= fm.horizontalAdvance(QStringLiteral("11/17/2019")));
    // View column 2 shows grid column 3, the award name.
    QVERIFY(g->columnWidth(2) >= fm.horizontalAdvance(g->TextMatrix(4, 3)));
    // The column widths as set are kept.
    QCOMPARE(g->ColWidth(1), 1000);

    // The edit dialog is as wide as its boxes need, not as its longest
    // award; its award list drops down as a list of at most 20 rows.
    clickRow(g, 4);
    QVERIFY(runEdit(w, [&](frmEditAssignedAward* d) {
        QVERIFY(d->cmbAward->count() > 20);
        // The dialog's width is bounded by about 70 average characters, whatever the longest award
        // name.
        QVERIFY(d->width() <= d->fontMetrics().averageCharWidth() * 70);
        QCOMPARE(d->cmbAward->maxVisibleItems(), 20);
        QStyleOptionComboBox opt;
        opt.initFrom(d->cmbAward);
        opt.editable = d->cmbAward->isEditable();
        // A style that shows the list as a popup over the current item ignores maxVisibleItems, so
        // the list style is required for the 20-row limit to hold.
        QVERIFY(!d->cmbAward->style()->styleHint(QStyle::SH_ComboBox_Popup, &opt, d->cmbAward));
        d->Command2->click();
    }));
}

// Builds a main that runs every slot of the class; the moc include is needed because the Q_OBJECT
// class is declared in this source.
QTEST_MAIN(tst_scoutAwards)
#include "tst_scoutAwards.moc"
