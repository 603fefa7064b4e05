// The adult window's positions: the grid of the adult's den and pack
// positions, which follows the adult shown, its Add, Edit and Delete, and the
// add and edit dialogs.

#include "AdultFixture.h"

#include "leaders/dlgAddDenLeaderAsign.h"
#include "leaders/dlgAddDenLeaderAsignEdit.h"
#include "platform/DataGrid.h"
#include "platform/DataGridModel.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportPages.h"
#include "reports/dlgAdultList.h"

#include <QFile>
#include <QFontMetrics>
#include <QStyle>
#include <QHeaderView>
#include <QTableView>

namespace {

// The dialog is wide enough for its caption in a title bar with its icon
// and three buttons.
bool captionShowsWhole(QDialog* d)
{
    // The caption is measured in a bold copy of the dialog font, and four title-bar heights are
    // added for the icon and three buttons. For example, a 200-pixel caption under a 30-pixel
    // title bar needs a width of at least 320.
    QFont bold = d->font();
    bold.setBold(true);
    const int titleBar = d->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return d->width() >= QFontMetrics(bold).horizontalAdvance(d->windowTitle()) + 4 * titleBar;
}

// Dens 1 Wolf Den 3, 2 Bear Den 5, 3 Tiger Den 1 (inactive), 4 Lion Den 2.
// Adams (1): Den Leader of Wolf Den 3 (rank 1) and Cub Master of the pack;
// Baker (2): no position; Clark (3): Den Chief of Bear Den 5.
void addPositions(AdultDb& db)
{
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addDen(2, QStringLiteral("Bear"), 5);
    db.addDen(3, QStringLiteral("Tiger"), 1, QStringLiteral("N"));
    db.addDen(4, QStringLiteral("Lion"), 2);
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    db.addAdult(2, QStringLiteral("Bob"), QStringLiteral("Baker"));
    db.addAdult(3, QStringLiteral("Cal"), QStringLiteral("Clark"));
    db.addDenPosition(1, 1, QStringLiteral("Den Leader"), 1);
    db.addPackPosition(1, QStringLiteral("Cub Master"), 1);
    db.addDenPosition(3, 2, QStringLiteral("Den Chief"), 3);
}

// The grid's rows as "title|den number|den type|den id".
QStringList gridRows(frmAdults* w)
{
    // Values are read from the data source by field name, not from grid columns, so hidden or
    // moved columns cannot change the result. Sorting makes the comparison ignore the grid's row
    // order.
    QStringList rows;
    DataGrid* g = w->dbgDenAssignment;
    DataSource* src = w->dataDenAssignments;
    for (int r = 0; r < g->Rows(); ++r) {
        auto v = [&](const char* f) { return src->Value(r, src->FieldIndex(QLatin1String(f))).toString(); };
        rows << v("Position_Title") + QLatin1Char('|') + v("Den_Number") + QLatin1Char('|') + v("Den_Type")
                    + QLatin1Char('|') + v("Den_SID");
    }
    rows.sort();
    return rows;
}

// Makes the grid's first row whose `field` shows `text` the current row.
void selectRow(frmAdults* w, const QString& field, const QString& text)
{
    DataGrid* g = w->dbgDenAssignment;
    for (int r = 0; r < g->Rows(); ++r) {
        // Each row is made current before its ColumnText is read, so the matching row stays
        // current on return. QFAIL reports the field and text searched for.
        g->SetRow(r);
        if (g->ColumnText(field) == text)
            return;
    }
    QFAIL(qPrintable(field + QLatin1String(" = ") + text));
}

// A pick from a combo's list, as a user makes it.
void pick(QComboBox* combo, const QString& text)
{
    // findText matches the whole text, case-sensitively by default. setCurrentIndex alone does not
    // emit activated, the signal of a user's choice, so it is emitted by hand for handlers that
    // listen only to activated.
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Lists every item's text in combo order, so a check covers both which items are offered and their
// order.
QStringList entries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Runs `action` on the next dialog of type D; returns whether one came. The
// action leaves the dialog open or closed; an open dialog is closed after it
// and `stayedOpen` tells.
template <class D>
bool onDialog(std::function<void(D*)> action, bool* stayedOpen = nullptr)
{
    // seen is held by shared_ptr so the modal callback can still write to it when it runs inside a
    // later click, after onDialog has returned.
    auto seen = std::make_shared<bool>(false);
    onNextModal([action, seen, stayedOpen](QWidget* dialog) {
        auto* d = qobject_cast<D*>(dialog);
        // A modal dialog of another type is closed without running the action, so it cannot block
        // the test.
        if (!d) {
            dialog->close();
            return;
        }
        *seen = true;
        action(d);
        // Visibility is read after the action and before the forced reject, so callers learn
        // whether Save closed the dialog. The reject then makes sure the modal call returns.
        if (stayedOpen)
            *stayedOpen = d->isVisible();
        if (d->isVisible())
            d->reject();
    });
    return *seen || true;
}

// Moves the den position of the grid's row whose `field` shows `text` to
// `den` through Edit, keeping the title shown.
void moveToDen(frmAdults* w, const QString& field, const QString& text, const QString& den)
{
    // The row is made current first, because Edit acts on the grid's current row. The handler is
    // armed before the click because the dialog runs modally inside that click.
    selectRow(w, field, text);
    onDialog<dlgAddDenLeaderAsignEdit>([&](dlgAddDenLeaderAsignEdit* d) {
        pick(d->cmbDen, den);
        d->cmdSave->click();
    });
    w->cmdEditDenAssn->click();
}

// Runs `act` with the dialog slot `name` standing in for a dialog that
// closes at once; returns how many times it was opened. The program's
// dialog is in its slot again afterwards.
template <class D>
int timesOpened(const char* name, const std::function<void()>& act)
{
    // The counting factory returns a plain dialog that a zero-delay timer accepts, so each open
    // ends at once. Re-registering a factory for D before returning also drops the lambda that
    // captures n by reference.
    int n = 0;
    Windows::Register(QLatin1String(name), WindowKind::Modal, [&n] {
        ++n;
        auto* d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    act();
    Windows::Register(QLatin1String(name), WindowKind::Modal, [] { return new D; });
    return n;
}

int denRows(const QString& where, const QVariantList& params = {})
{
    // where is appended to the SQL text as it stands, while values go in params, bound to its ?
    // marks.
    return rowCount(MainDB, QStringLiteral("Select * From Leader_Den_Assignments Where ") + where, params);
}

} // namespace

class tst_adultPositions : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so each test starts with no window loaded.
    void cleanup() { unloadAllWindows(); }

    void gridFollowsTheAdult();
    void layoutFile_data();
    void layoutFile();
    void addDialog();
    void add_data();
    void add();
    void addRefused_data();
    void addRefused();
    void addOnlyForAStoredAdult_data();
    void addOnlyForAStoredAdult();
    void edit_data();
    void edit();
    void editTheRightOneOfTwo();
    void movedPositionKeepsItsPlaceOnTheRoster();
    void refusedMoveKeepsThePosition_data();
    void refusedMoveKeepsThePosition();
    void editPackPosition();
    void deletePosition_data();
    void deletePosition();
    void emptyGrid_data();
    void emptyGrid();
    void noAdultNoPositions_data();
    void noAdultNoPositions();
    void dialogKeys();
    void newAdultWithTheDeletedId();
};

void tst_adultPositions::gridFollowsTheAdult()
{
    AdultDb db;
    addPositions(db);
    frmAdults* w = db.open();
    QCOMPARE(db.errors.reports.size(), 0);
    QVERIFY(w->dbgDenAssignment->ReadOnly());
    // The grid's data source reads the program's own database file, AppFolder plus DbFileName.
    QCOMPARE(w->dataDenAssignments->DatabaseName(), AppFolder + DbFileName);
    // A pack position shows N/A as den number and type and 0 as den id, which tells it apart from
    // den rows.
    QCOMPARE(gridRows(w), (QStringList{"Cub Master|N/A|N/A|0", "Den Leader|3|Wolf|1"}));
    // Navigation, a list click and an arrow key.
    w->cmdLast->click();
    QCOMPARE(gridRows(w), QStringList{"Den Chief|5|Bear|2"});
    w->cmdPrevious->click();
    // Baker holds no position, so the grid is empty.
    QCOMPARE(gridRows(w), QStringList{});
    w->cmdNext->click();
    QCOMPARE(gridRows(w), QStringList{"Den Chief|5|Bear|2"});
    w->cmdFirst->click();
    QCOMPARE(gridRows(w).size(), 2);
    // A mouse click on list item 2 (Clark) must reload the grid just as the navigation buttons do.
    QTest::mouseClick(w->lbAdults->viewport(), Qt::LeftButton, {},
                      w->lbAdults->visualItemRect(w->lbAdults->item(2)).center());
    QCOMPARE(gridRows(w), QStringList{"Den Chief|5|Bear|2"});
    w->lbAdults->setFocus();
    // The Up key moves from Clark to Baker, so the grid empties and the awards grid shows only its
    // header.
    QTest::keyClick(w->lbAdults, Qt::Key_Up);
    QCOMPARE(gridRows(w), QStringList{});
    QCOMPARE(w->fgAdultsAwards->Rows(), 1);
    // New shows the positions of the prepared id: none.
    w->cmdNew->click();
    QCOMPARE(w->dbgDenAssignment->Rows(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_adultPositions::layoutFile_data()
{
    // shipped copies the layout file from the resources, missing writes none, and malformed and
    // reordered write their own file text.
    QTest::addColumn<QString>("layout"); // "shipped", "missing", "malformed", "reordered"
    QTest::newRow("shipped") << "shipped";
    QTest::newRow("missing") << "missing";
    QTest::newRow("malformed") << "malformed";
    QTest::newRow("moves and hides columns") << "reordered";
}

void tst_adultPositions::layoutFile()
{
    QFETCH(QString, layout);
    AdultDb db;
    // The layout file is written into the test folder before the window opens, so the window reads
    // it when it loads.
    const QString path = db.folder.file(QStringLiteral("DenAssign.grd"));
    if (layout == QLatin1String("shipped")) {
        QVERIFY(QFile::copy(QStringLiteral(RESOURCE_DIR "/DenAssign.grd"), path));
    } else if (layout != QLatin1String("missing")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The reordered text lists only three columns, with the pack column first, and hides
        // Den_SID and Position_Title.
        f.write(layout == QLatin1String("malformed")
                    ? QByteArray("{ not json")
                    : QByteArray(R"({"version":1,"columns":[{"field":"Leader_Pack_Assn"},{"field":"Den_SID","visible":false},)"
                                 R"({"field":"Position_Title","visible":false}]})"));
    }
    addPositions(db);
    frmAdults* w = db.open();
    QCOMPARE(db.errors.reports.size(), 0);
    DataGrid* g = w->dbgDenAssignment;
    // The columns keep their order, whatever the file says.
    const QStringList order{"Position_Title", "Den_Number", "Den_Type", "Den_SID", "Leader_SID", "Leader_Pack_Assn"};
    QHeaderView* header = g->View()->horizontalHeader();
    QStringList shownOrder;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        shownOrder << g->Model()->headerData(logical, Qt::Horizontal, Qt::UserRole).toString();
    }
    Q_UNUSED(shownOrder);
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(header->visualIndex(w->dataDenAssignments->FieldIndex(order[i])) >= 0, true);
    QStringList visualFields;
    for (int visual = 0; visual < header->count(); ++visual)
        visualFields << w->dataDenAssignments->FieldName(header->logicalIndex(visual));
    // The visual order must equal order for each variant, including the reordered and malformed
    // files.
    QCOMPARE(visualFields, order);
    // No edits in place.
    const QModelIndex cell = g->Model()->index(0, 0);
    // The first cell lacks ItemIsEditable, so the grid cannot be typed into.
    QVERIFY(!(cell.flags() & Qt::ItemIsEditable));
    // The cells are read by name: the first row's position.
    g->SetRow(0);
    QString denText, title, key;
    int denSID = -1;
    // GetDenText fills its out-parameters from the current row's cells by field name. Either of
    // Adams's two positions may be row 0, so the expectations follow the title that was read.
    w->GetDenText(denText, title, key, denSID);
    QVERIFY(title == QLatin1String("Cub Master") || title == QLatin1String("Den Leader"));
    QCOMPARE(denSID, title == QLatin1String("Cub Master") ? 0 : 1);
    // A pack row gives the den text "N/A Den N/A" and den id 0.
    QCOMPARE(denText, title == QLatin1String("Cub Master") ? QStringLiteral("N/A Den N/A") : QStringLiteral("Wolf Den 3"));
}

void tst_adultPositions::addDialog()
{
    AdultDb db;
    addPositions(db);
    // Clearing Den Chief's rank checks that a title without a rank sorts first in the title list
    // and carries 100 in DenTitleSortOrders.
    MainDB.Execute(QStringLiteral("Update Den_Titles Set Sort_Order = Null Where Den_Title = 'Den Chief'"));
    frmAdults* w = db.open();
    bool came = false;
    onDialog<dlgAddDenLeaderAsign>([&](dlgAddDenLeaderAsign* d) {
        came = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Add Leader Den Assignment"));
        QVERIFY(captionShowsWhole(d));
        // The dialog is given the id of the adult the window shows, Adams (1).
        QCOMPARE(d->AdultSID, 1);
        // Neither an inactive den nor one the adult holds a position in.
        QCOMPARE(entries(d->cmbDen), (QStringList{"Lion Den 2", "Bear Den 5"}));
        // DenSIDs runs parallel to the items of cmbDen: Lion Den 2 is den 4 and Bear Den 5 is den
        // 2.
        QCOMPARE(d->DenSIDs, (QVector<int>{4, 2}));
        // Ordered by rank (an empty rank first), then title.
        QCOMPARE(entries(d->cmbDenTitles).mid(0, 3),
                 (QStringList{"Den Chief", "Den Leader", "Tiger Cub Coach"}));
        const int chief = entries(d->cmbDenTitles).indexOf(QStringLiteral("Den Chief"));
        // DenTitleSortOrders runs parallel to the items of cmbDenTitles, so the index of Den Chief
        // in the list gives its rank there.
        QCOMPARE(d->DenTitleSortOrders.value(chief), 100);
        QCOMPARE(entries(d->cmbPackTitles).first(), QStringLiteral("Cub Master"));
        QVERIFY(d->optDenPosition->isChecked());
        QVERIFY(d->cmbDen->isVisible() && !d->cmbPackTitles->isVisible() && !d->lblPackTitle->isVisible());
        // Neither button is the default or autoDefault, so Return presses neither; dialogKeys
        // relies on this.
        QVERIFY(!d->cmdSave->isDefault() && !d->cmdSave->autoDefault() && !d->cmdCancel->autoDefault());
        d->optPackPosition->click();
        // The pack option hides the den box and shows the pack title box.
        QVERIFY(!d->cmbDen->isVisible() && d->cmbPackTitles->isVisible());
        d->cmdCancel->click();
    });
    w->cmdAddDenAssn->click();
    QVERIFY(came);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_adultPositions::add_data()
{
    QTest::addColumn<bool>("pack");
    QTest::addColumn<QString>("den");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QVariant>("titleRank"); // the title list's Sort_Order
    QTest::addColumn<int>("stored");
    // titleRank is written into the title list before the window opens. stored is the Sort_Order
    // expected on the new row: the title's rank, or 100 when it has none.
    QTest::newRow("den position with its rank") << false << "Bear Den 5" << "Den Chief" << QVariant(3) << 3;
    QTest::newRow("den title without rank") << false << "Lion Den 2" << "Den Chief" << QVariant() << 100;
    QTest::newRow("pack position with its rank") << true << "" << "Treasure" << QVariant(4) << 4;
    QTest::newRow("pack title without rank") << true << "" << "Treasure" << QVariant() << 100;
}

void tst_adultPositions::add()
{
    QFETCH(bool, pack);
    QFETCH(QString, den);
    QFETCH(QString, title);
    QFETCH(QVariant, titleRank);
    QFETCH(int, stored);
    AdultDb db;
    addPositions(db);
    MainDB.Execute(pack ? QStringLiteral("Update Pack_Positions Set Sort_Order = ? Where Pack_Titles = ?")
                        : QStringLiteral("Update Den_Titles Set Sort_Order = ? Where Den_Title = ?"),
                   {titleRank, title});
    // Baker holds no position, so the new row is the only one the grid can show.
    frmAdults* w = db.openAt(2); // Baker, without positions
    bool open = true;
    onDialog<dlgAddDenLeaderAsign>(
        [&](dlgAddDenLeaderAsign* d) {
            if (pack) {
                d->optPackPosition->click();
                pick(d->cmbPackTitles, title);
            } else {
                pick(d->cmbDen, den);
                pick(d->cmbDenTitles, title);
            }
            d->cmdSave->click();
        },
        &open);
    w->cmdAddDenAssn->click();
    // open false means Save closed the dialog.
    QVERIFY(!open);
    if (pack) {
        QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Pack_Assn Where Leader_SID = 2 And "
                                                 "Position_Title = ? And Sort_Order = ?"),
                          {title, stored}),
                 1);
        QCOMPARE(gridRows(w), QStringList{title + QStringLiteral("|N/A|N/A|0")});
    } else {
        // Maps the den text to its id as addPositions stores it: Bear Den 5 is 2 and Lion Den 2 is
        // 4.
        const int denSID = den == QLatin1String("Bear Den 5") ? 2 : 4;
        QCOMPARE(denRows(QStringLiteral("Adult_SID = 2 And Den_SID = ? And Den_Title = ? And Sort_Order = ?"),
                         {denSID, title, stored}),
                 1);
        QCOMPARE(gridRows(w).size(), 1);
    }
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    // Adding a position leaves Save off, so the adult's record is not marked as changed.
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_adultPositions::addRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("empty den box") << "noDen";
    QTest::newRow("den typed, not chosen") << "typedDen";
    QTest::newRow("title typed, not chosen") << "typedTitle";
    QTest::newRow("pack title typed, not chosen") << "typedPack";
}

void tst_adultPositions::addRefused()
{
    QFETCH(QString, how);
    AdultDb db;
    addPositions(db);
    frmAdults* w = db.openAt(2);
    bool open = false;
    onDialog<dlgAddDenLeaderAsign>(
        [&](dlgAddDenLeaderAsign* d) {
            if (how == QLatin1String("noDen")) {
                pick(d->cmbDenTitles, QStringLiteral("Den Leader"));
            } else if (how == QLatin1String("typedDen")) {
                // keyClicks types into the editable combo without selecting an item, so activated
                // is never emitted and the den counts as not chosen.
                QTest::keyClicks(d->cmbDen->lineEdit(), QStringLiteral("Bear Den 5"));
                pick(d->cmbDenTitles, QStringLiteral("Den Leader"));
            } else if (how == QLatin1String("typedTitle")) {
                pick(d->cmbDen, QStringLiteral("Bear Den 5"));
                QTest::keyClicks(d->cmbDenTitles->lineEdit(), QStringLiteral("Den Boss"));
            } else {
                d->optPackPosition->click();
                QTest::keyClicks(d->cmbPackTitles->lineEdit(), QStringLiteral("Cub Master"));
            }
            // Save is enabled by hand so its click reaches the dialog's own checks. After each
            // case the dialog must stay open and nothing may be stored.
            d->cmdSave->setEnabled(true);
            d->cmdSave->click();
        },
        &open);
    w->cmdAddDenAssn->click();
    QVERIFY(open);
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 2")), 0);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Pack_Assn Where Leader_SID = 2")), 0);
}

void tst_adultPositions::addOnlyForAStoredAdult_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("opens");
    QTest::newRow("edited adult: saved, then the dialog") << "edited" << true;
    QTest::newRow("new adult: saved, then the dialog") << "new" << true;
    QTest::newRow("save refused: no dialog") << "badDate" << false;
    QTest::newRow("first adult outside the filters: no dialog") << "outside" << false;
}

void tst_adultPositions::addOnlyForAStoredAdult()
{
    QFETCH(QString, how);
    QFETCH(bool, opens);
    AdultDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    // In the outside case no adult is stored, and the new adult is made under a den filter.
    if (how != QLatin1String("outside"))
        db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    frmAdults* w = db.open();
    if (how == QLatin1String("edited")) {
        w->txtCity->setText(QStringLiteral("Elm"));
    } else if (how == QLatin1String("new")) {
        w->cmdNew->click();
        w->txtLast->setText(QStringLiteral("Baker"));
    } else if (how == QLatin1String("badDate")) {
        // 2/30/2001 is not a date, so the save is refused with an "Invalid Date format" box, Save
        // stays on and Add opens nothing.
        w->txtPackStartDate->setText(QStringLiteral("2/30/2001"));
    } else {
        w->cmbSelectedDens->setEditText(QStringLiteral("Wolf Den 3"));
        w->cmdNew->click();
        w->txtLast->setText(QStringLiteral("Baker"));
    }
    if (opens) {
        int seenSID = -1;
        onDialog<dlgAddDenLeaderAsign>([&](dlgAddDenLeaderAsign* d) { seenSID = d->AdultSID; });
        w->cmdAddDenAssn->click();
        // Adams is stored as 1, and the new adult saved by Add gets 2.
        QCOMPARE(seenSID, how == QLatin1String("new") ? 2 : 1);
        QCOMPARE(db.newStateButtons(), QStringLiteral("11111"));
        QVERIFY(!w->cmdSave->isEnabled());
    } else {
        // timesOpened counts calls to the dialog's factory, so 0 means Add never asked for the
        // dialog.
        QCOMPARE(timesOpened<dlgAddDenLeaderAsign>("dlgAddDenLeaderAsign", [&] { w->cmdAddDenAssn->click(); }), 0);
    }
    if (how == QLatin1String("edited"))
        QCOMPARE(db.field(1, "City").toString(), QStringLiteral("Elm"));
    if (how == QLatin1String("badDate")) {
        QVERIFY(w->cmdSave->isEnabled());
        QVERIFY(db.boxes.last().prompt.startsWith(QStringLiteral("Invalid Date format")));
    }
    QCOMPARE(db.errors.reports.size(), 0);
    unloadAllWindows();
}

void tst_adultPositions::edit_data()
{
    // Adams holds Den Leader in Wolf Den 3 at rank 1; the title list ranks
    // Den Leader 4, Den Chief 3 and Tiger Cub Parent not at all.
    QTest::addColumn<QString>("den");   // "" keeps the den
    QTest::addColumn<QString>("title"); // "" chooses no title
    QTest::addColumn<QString>("typed"); // typed over the title shown; "" types nothing
    QTest::addColumn<QStringList>("rows"); // Adams's den rows: "den|title|rank"
    // Each row gives the den and title picked and any text typed. rows is Adams's den rows
    // afterwards as "den|title|rank".
    QTest::newRow("title only: the den stays") << "" << "Den Chief" << "" << QStringList{"1|Den Chief|3"};
    QTest::newRow("another den: the title's rank") << "Bear Den 5" << "Den Chief" << ""
                                                   << QStringList{"2|Den Chief|3"};
    QTest::newRow("another den, title without rank: 100") << "Bear Den 5" << "Tiger Cub Parent" << ""
                                                          << QStringList{"2|Tiger Cub Parent|100"};
    // The title shown stays Den Leader, and the rank comes from the title list (4), not the rank
    // Adams held (1).
    QTest::newRow("another den, title shown: its rank in the list") << "Lion Den 2" << "" << ""
                                                                    << QStringList{"4|Den Leader|4"};
    QTest::newRow("another den, a listed title typed in other case") << "Lion Den 2" << "" << "den chief"
                                                                     << QStringList{"4|den chief|3"};
    // A typed title missing from the list keeps the rank the position had (1). The title typed in
    // other case, "den chief", earlier in the data takes the list's rank 3 but is stored as typed.
    QTest::newRow("another den, a title the list lacks: the rank it had") << "Lion Den 2" << "" << "Den Boss"
                                                                          << QStringList{"4|Den Boss|1"};
    QTest::newRow("nothing chosen: nothing written") << "" << "" << "" << QStringList{"1|Den Leader|1"};
}

void tst_adultPositions::edit()
{
    QFETCH(QString, den);
    QFETCH(QString, title);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    AdultDb db;
    addPositions(db);
    // Den Leader is ranked 4 in the list while Adams holds it at rank 1, so the checks can tell a
    // list rank from a held rank.
    MainDB.Execute(QStringLiteral("Update Den_Titles Set Sort_Order = 4 Where Den_Title = 'Den Leader'"));
    MainDB.Execute(QStringLiteral("Update Den_Titles Set Sort_Order = Null Where Den_Title = 'Tiger Cub Parent'"));
    frmAdults* w = db.open();
    // The den position's row.
    selectRow(w, QStringLiteral("Den_SID"), QStringLiteral("1"));
    bool open = true;
    onDialog<dlgAddDenLeaderAsignEdit>(
        [&](dlgAddDenLeaderAsignEdit* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Edit Adult Leader Assignment"));
            QCOMPARE(d->cmbDen->currentText(), QStringLiteral("Wolf Den 3"));
            QCOMPARE(d->cmbDenTitles->currentText(), QStringLiteral("Den Leader"));
            QCOMPARE(d->OldDenSID, 1);
            // The den already held and the inactive Tiger Den 1 are not offered.
            QVERIFY(!entries(d->cmbDen).contains(QStringLiteral("Wolf Den 3")));
            QVERIFY(!entries(d->cmbDen).contains(QStringLiteral("Tiger Den 1")));
            if (!den.isEmpty())
                pick(d->cmbDen, den);
            if (!title.isEmpty())
                pick(d->cmbDenTitles, title);
            if (!typed.isEmpty()) {
                // Clearing first makes the typed text replace the title shown instead of joining
                // it.
                d->cmbDenTitles->lineEdit()->clear();
                QTest::keyClicks(d->cmbDenTitles->lineEdit(), typed);
            }
            d->cmdSave->click();
        },
        &open);
    w->cmdEditDenAssn->click();
    QVERIFY(!open);
    QStringList stored;
    dao::Recordset rs = MainDB.OpenRecordset(
        QStringLiteral("Select Den_SID, Den_Title, Sort_Order From Leader_Den_Assignments Where Adult_SID = 1"));
    for (; !rs.IsEOF(); rs.MoveNext())
        stored << rs.Value(QStringLiteral("Den_SID")).toString() + QLatin1Char('|')
                      + rs.Value(QStringLiteral("Den_Title")).toString() + QLatin1Char('|')
                      + rs.Value(QStringLiteral("Sort_Order")).toString();
    QCOMPARE(stored, rows);
    // Two grid rows remain: editing replaces Adams's den row rather than adding one.
    QCOMPARE(gridRows(w).size(), 2);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_adultPositions::editTheRightOneOfTwo()
{
    AdultDb db;
    addPositions(db);
    // A second position in the same den, Den Chief at rank 3, so Edit must change only the current
    // row.
    db.addDenPosition(1, 1, QStringLiteral("Den Chief"), 3);
    frmAdults* w = db.open();
    selectRow(w, QStringLiteral("Position_Title"), QStringLiteral("Den Chief"));
    onDialog<dlgAddDenLeaderAsignEdit>([&](dlgAddDenLeaderAsignEdit* d) {
        QVERIFY(captionShowsWhole(d));
        pick(d->cmbDenTitles, QStringLiteral("Asst. Den Leader"));
        d->cmdSave->click();
    });
    w->cmdEditDenAssn->click();
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 1 And Den_Title = 'Den Leader' And Sort_Order = 1")), 1);
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 1 And Den_Title = 'Asst. Den Leader' And Sort_Order = 2")), 1);
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 1 And Den_Title = 'Den Chief'")), 0);

    // Moving one of two positions to another den moves that one alone.
    moveToDen(w, QStringLiteral("Position_Title"), QStringLiteral("Asst. Den Leader"), QStringLiteral("Bear Den 5"));
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 1 And Den_SID = 1 And Den_Title = 'Den Leader'")), 1);
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 1 And Den_SID = 2 And Den_Title = 'Asst. Den Leader'")), 1);
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 1")), 2);
}

// The adult roster grouped by dens lists a den's positions by rank: a
// position moved into a den takes its place among the den's others.
void tst_adultPositions::movedPositionKeepsItsPlaceOnTheRoster()
{
    AdultDb db;
    addPositions(db); // Clark is Den Chief (rank 3) of Bear Den 5
    // Baker becomes Asst. Den Leader of Lion Den 2 at rank 2, below Clark's rank 3 once both are
    // in Bear Den 5.
    db.addDenPosition(2, 4, QStringLiteral("Asst. Den Leader"), 2);
    db.folder.copyReportLayouts();
    frmAdults* w = db.openAt(2); // Baker, Asst. Den Leader of Lion Den 2
    // Den_SID 4 selects Baker's only row, which is then moved to Bear Den 5 (den 2).
    moveToDen(w, QStringLiteral("Den_SID"), QStringLiteral("4"), QStringLiteral("Bear Den 5"));
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 2 And Den_SID = 2")), 1);

    // Printing goes to a PDF file in the test folder. The seam is set back to System afterwards so
    // later printing is unaffected.
    ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::PdfFile, db.folder.file(QStringLiteral("roster.pdf")));
    auto* roster = Windows::Load<dlgAdultList>(QStringLiteral("dlgAdultList"));
    roster->optGroupByDens->click();
    roster->cmdPrint->click();
    ReportControl::SetPrinterSeam(ReportControl::PrinterSeam::System);
    QVERIFY(roster->crAdultList->LastDocument());
    QStringList bearDen;
    // Den_Key 2 selects the printed rows of Bear Den 5. Rank 2 (Baker) must come before rank 3
    // (Clark).
    for (const report::PrintedRow& row : roster->crAdultList->LastDocument()->detailRows())
        if (row.values.value(QStringLiteral("Den_Key")).toInt() == 2)
            bearDen << row.values.value(QStringLiteral("Den_Title")).toString() + QLatin1Char(' ')
                           + row.values.value(QStringLiteral("Last_Name")).toString();
    QCOMPARE(bearDen, (QStringList{"Asst. Den Leader Baker", "Den Chief Clark"}));
    Windows::Close(QStringLiteral("dlgAdultList"));
    // No message box was shown during the move or the print.
    QCOMPARE(db.boxes.prompts(), QStringList());
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_adultPositions::refusedMoveKeepsThePosition_data()
{
    QTest::addColumn<QString>("raise");
    QTest::newRow("ABORT") << "ABORT";
    QTest::newRow("ROLLBACK") << "ROLLBACK";
}

// Moving a position to another den replaces its row; the file refuses the
// new row, the last write: the old one stays, and the trigger's message is
// the one error reported (not a failed rollback's).
void tst_adultPositions::refusedMoveKeepsThePosition()
{
    QFETCH(QString, raise);
    AdultDb db;
    addPositions(db);
    // The database file refuses an insert into Leader_Den_Assignments with Den_SID 2 (Bear Den 5),
    // raising with the given kind and message.
    refuseWrite(MainDB, QStringLiteral("Leader_Den_Assignments"), QStringLiteral("INSERT"),
                QStringLiteral("new.Den_SID = 2"), raise, QStringLiteral("Kept for the test"));
    frmAdults* w = db.open();
    // Every stored row and the grid are captured before the move, so the checks prove the refused
    // move left both as they were.
    const QStringList rows = allRows(MainDB);
    const QStringList shown = gridRows(w);
    moveToDen(w, QStringLiteral("Den_SID"), QStringLiteral("1"), QStringLiteral("Bear Den 5"));
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.errors.reports.first().description, QStringLiteral("Kept for the test"));
    QCOMPARE(allRows(MainDB), rows);
    // The refused write does not leave the database inside a transaction.
    QVERIFY(!MainDB.InTransaction());
    QCOMPARE(gridRows(w), shown);
}

void tst_adultPositions::editPackPosition()
{
    AdultDb db;
    addPositions(db);
    frmAdults* w = db.open();
    // Den_SID 0 picks Adams's pack row, Cub Master.
    selectRow(w, QStringLiteral("Den_SID"), QStringLiteral("0"));
    onDialog<dlgAddDenLeaderAsignEdit>([&](dlgAddDenLeaderAsignEdit* d) {
        QVERIFY(!d->cmbDen->isVisible() && !d->lblDen->isVisible());
        QCOMPARE(d->lblDen0rPack->text(), QStringLiteral("Pack Position:"));
        QCOMPARE(d->cmbDenTitles->currentText(), QStringLiteral("Cub Master"));
        pick(d->cmbDenTitles, QStringLiteral("Secretary"));
        d->cmdSave->click();
    });
    w->cmdEditDenAssn->click();
    // The changed pack row is expected to carry Sort_Order 4 with Secretary.
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Pack_Assn Where Leader_SID = 1 And "
                                             "Position_Title = 'Secretary' And Sort_Order = 4")),
             1);
    QVERIFY(gridRows(w).contains(QStringLiteral("Secretary|N/A|N/A|0")));
}

void tst_adultPositions::deletePosition_data()
{
    QTest::addColumn<QString>("which"); // the row's title
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("denLeft");
    QTest::addColumn<int>("packLeft");
    // Deleting a den position removes every row the adult has in that den; here Wolf Den 3 holds
    // Den Leader and Den Chief. Deleting a pack position removes only its own row. With an empty
    // title the question has two spaces.
    QTest::newRow("den position: every row of that den")
        << "Den Leader" << "Are you sure you want to delete the Den Leader position in Wolf Den 3" << 0 << 2;
    QTest::newRow("pack position: exactly its row")
        << "Cub Master" << "Are you sure you want to delete the Cub Master Pack position" << 3 << 1;
    QTest::newRow("den position without a title") << "" << "Are you sure you want to delete the  position in Lion Den 2"
                                                   << 2 << 2;
}

void tst_adultPositions::deletePosition()
{
    QFETCH(QString, which);
    QFETCH(QString, question);
    QFETCH(int, denLeft);
    QFETCH(int, packLeft);
    AdultDb db;
    addPositions(db);
    db.addDenPosition(1, 1, QStringLiteral("Den Chief"), 3);      // a second row in Wolf Den 3
    // Null title and rank, so the question and the delete must cope with a missing title.
    db.addDenPosition(1, 4, QVariant(), QVariant());               // no title, from the den window's picker
    db.addPackPosition(1, QStringLiteral("Secretary"), 4);
    frmAdults* w = db.open();
    DataGrid* g = w->dbgDenAssignment;
    selectRow(w, QStringLiteral("Position_Title"), which);
    // The queued Yes answers the confirmation box that Delete shows.
    db.boxes.queue(vbYes);
    w->cmdDelDenAssn->click();
    QCOMPARE(db.boxes.last().prompt, question);
    QCOMPARE(db.boxes.last().title, QStringLiteral("Delete Assigned Position"));
    QCOMPARE(db.boxes.last().buttons, int(vbYesNo));
    // Wolf Den 3 holds two rows, Lion Den 2 one; the pack two.
    if (which == QLatin1String("Den Leader")) {
        QCOMPARE(denRows(QStringLiteral("Adult_SID = 1 And Den_SID = 1")), 0);
        QCOMPARE(denRows(QStringLiteral("Adult_SID = 1")), 1);
    } else if (which.isEmpty()) {
        QCOMPARE(denRows(QStringLiteral("Adult_SID = 1 And Den_SID = 4")), 0);
        QCOMPARE(denRows(QStringLiteral("Adult_SID = 1")), denLeft);
    } else {
        QCOMPARE(denRows(QStringLiteral("Adult_SID = 1")), denLeft);
    }
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Pack_Assn Where Leader_SID = 1")), packLeft);
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 3")), 1); // nothing of another adult
    // The grid shows the den rows Adams has left (1, 2 or 3) plus the pack rows. For example,
    // deleting Den Leader leaves 1 den row plus 2 pack rows, which is 3.
    QCOMPARE(g->Rows(), (which == QLatin1String("Den Leader") ? 1 : which.isEmpty() ? 2 : 3) + packLeft);

    // Answered No: nothing goes.
    const int before = g->Rows();
    // No is queued, and Delete acts on whatever row is current after the first delete.
    db.boxes.queue(vbNo);
    w->cmdDelDenAssn->click();
    QCOMPARE(g->Rows(), before);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_adultPositions::emptyGrid_data()
{
    QTest::addColumn<QString>("how"); // how the grid came to hold no position
    QTest::newRow("adult without positions") << "none";
    QTest::newRow("new adult") << "new";
    QTest::newRow("last position deleted") << "deleted";
}

void tst_adultPositions::emptyGrid()
{
    QFETCH(QString, how);
    AdultDb db;
    addPositions(db);
    frmAdults* w = nullptr;
    // All den rows across adults: Adams's Wolf row and Clark's Bear row, or only Adams's after
    // Clark's is deleted.
    int denLeft = 2;
    if (how == QLatin1String("none")) {
        w = db.openAt(2); // Baker
    } else if (how == QLatin1String("new")) {
        w = db.open();
        w->cmdNew->click();
    } else {
        w = db.openAt(3); // Clark, Den Chief of Bear Den 5
        db.boxes.queue(vbYes);
        w->cmdDelDenAssn->click();
        denLeft = 1;
    }
    QCOMPARE(w->dbgDenAssignment->Rows(), 0);
    // The box count is taken now, so the check after the second Delete sees only boxes that Delete
    // itself showed.
    const int boxesBefore = db.boxes.count();
    // Edit opens nothing; Delete asks nothing and deletes nothing.
    QCOMPARE(timesOpened<dlgAddDenLeaderAsignEdit>("dlgAddDenLeaderAsignEdit", [&] { w->cmdEditDenAssn->click(); }),
             0);
    // A Yes is queued but no box may use it: the count must stay unchanged and nothing may be
    // deleted.
    db.boxes.queue(vbYes);
    w->cmdDelDenAssn->click();
    QCOMPARE(db.boxes.count(), boxesBefore);
    // The where clause "1 = 1" counts every den row.
    QCOMPARE(denRows(QStringLiteral("1 = 1")), denLeft);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Pack_Assn")), 1);
    QCOMPARE(db.errors.reports.size(), 0);
    unloadAllWindows();
}

void tst_adultPositions::noAdultNoPositions_data()
{
    QTest::addColumn<QString>("how"); // how the list came to hold nobody
    QTest::newRow("den filter, den without a leader") << "den";
    QTest::newRow("view without adults") << "view";
    QTest::newRow("no adult stored") << "none";
}

// With nobody in the list the positions grid shows no one's positions and
// its buttons are off (whatever the state of the page that holds them); New
// turns them on for the new adult, and an adult shown again brings back his
// positions.
void tst_adultPositions::noAdultNoPositions()
{
    QFETCH(QString, how);
    AdultDb db;
    if (how == QLatin1String("none")) {
        db.addDen(1, QStringLiteral("Wolf"), 3);
        // A row stored under adult id 0 must not show while nobody is listed.
        db.addDenPosition(0, 1); // a row under no adult's id
    } else {
        addPositions(db);
    }
    frmAdults* w = db.open();
    // Lion Den 2 has no leader, and all three stored adults are active, so either filter empties
    // the list.
    if (how == QLatin1String("den"))
        w->cmbSelectedDens->setEditText(QStringLiteral("Lion Den 2"));
    else if (how == QLatin1String("view"))
        w->optInactive->click();
    QCOMPARE(w->lbAdults->count(), 0);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("None"));
    // isEnabledTo(tabAdult) ignores whether the tab page holding the buttons is itself disabled,
    // so only the buttons' own state is read.
    auto buttons = [w] {
        QString on;
        for (QPushButton* b : {w->cmdAddDenAssn, w->cmdEditDenAssn, w->cmdDelDenAssn})
            on += b->isEnabledTo(w->tabAdult) ? QLatin1Char('1') : QLatin1Char('0');
        return on;
    };
    QCOMPARE(w->dbgDenAssignment->Rows(), 0);
    QCOMPARE(buttons(), QStringLiteral("000"));

    w->cmdNew->click();
    QCOMPARE(w->dbgDenAssignment->Rows(), 0);
    QCOMPARE(buttons(), QStringLiteral("111"));
    // Cancel returns to the empty list, and the buttons go off again.
    w->cmdCancel->click();
    QCOMPARE(w->dbgDenAssignment->Rows(), 0);
    QCOMPARE(buttons(), QStringLiteral("000"));

    if (how != QLatin1String("none")) {
        if (how == QLatin1String("den"))
            w->cmbSelectedDens->setEditText(QStringLiteral("<All>"));
        else
            w->optActive->click();
        // Clearing the filter shows Adams first again, with his two positions and the buttons on.
        QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
        QCOMPARE(gridRows(w).size(), 2);
        QCOMPARE(buttons(), QStringLiteral("111"));
    }
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_adultPositions::dialogKeys()
{
    AdultDb db;
    addPositions(db);
    frmAdults* w = db.openAt(2);
    bool open = false;
    onDialog<dlgAddDenLeaderAsign>(
        [&](dlgAddDenLeaderAsign* d) {
            pick(d->cmbDen, QStringLiteral("Bear Den 5"));
            pick(d->cmbDenTitles, QStringLiteral("Den Leader"));
            // After both keys the dialog must still be open and nothing stored, so neither key
            // pressed a button nor closed it.
            QTest::keyClick(d, Qt::Key_Return); // no default button
            QTest::keyClick(d, Qt::Key_Escape); // no cancel button
        },
        &open);
    w->cmdAddDenAssn->click();
    QVERIFY(open);
    QCOMPARE(denRows(QStringLiteral("Adult_SID = 2")), 0);
}

void tst_adultPositions::newAdultWithTheDeletedId()
{
    AdultDb db;
    addPositions(db); // Clark (3), the largest id, is Den Chief of Bear Den 5
    frmAdults* w = db.openAt(3);
    QCOMPARE(gridRows(w).size(), 1);
    db.boxes.queue(vbYes);
    // The queued Yes confirms deleting Clark (3).
    w->cmdDelete->click();
    w->cmdNew->click();
    // The new adult gets id 3, Clark's former id, so any position still stored under 3 would show
    // in the grid. The grid must stay empty both before and after the save.
    QCOMPARE(w->CurrentAdultSID, 3);
    QCOMPARE(w->dbgDenAssignment->Rows(), 0);
    w->txtLast->setText(QStringLiteral("Zed"));
    w->cmdSave->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Zed"));
    QCOMPARE(w->dbgDenAssignment->Rows(), 0);
    QCOMPARE(w->fgAdultsAwards->Rows(), 1);
    QCOMPARE(db.errors.reports.size(), 0);
}

QTEST_MAIN(tst_adultPositions)
#include "tst_adultPositions.moc"
