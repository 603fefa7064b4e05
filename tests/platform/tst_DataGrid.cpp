// The data-bound grid and its data source on their own: layout files, the
// read-only and fixed-order options, cells read by field name, edits, new
// rows and deletions written through to the table (by key, or by rowid for a
// table without one), refusals reported with the row kept, the row being
// typed written or dropped on demand, and no read held open on the file.

#include "DataGridSupport.h"
#include "TestSupport.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/DataSource.h"

#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

using namespace gridtest;

namespace {

const QStringList kPositionOrder{"Position_Title", "Den_Number", "Den_Type", "Den_SID", "Leader_SID",
                                 "Leader_Pack_Assn"};

const QString kTitles = QStringLiteral("Select * from Den_Titles Order By Sort_Order,  Den_Title ");

// A form holding one data source and its grid, on a fresh database.
struct GridDb {
    TempAppFolder folder;
    ScriptedMsgBox boxes{vbOK};
    QWidget form;
    DataSource* source;
    DataGrid* grid;

    GridDb()
    {
        folder.installCurrentDb();
        source = new DataSource(&form);
        grid = new DataGrid(&form);
        grid->SetCaption(QStringLiteral("Grid"));
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(grid);
        form.resize(640, 400);
        grid->SetDataSource(source);
        form.show();
    }

    QString dbPath() const { return AppFolder + DbFileName; }

    void bind(const QString& recordSource)
    {
        source->SetDatabaseName(dbPath());
        source->SetRecordSource(recordSource);
        source->Refresh();
    }

    QString writeFile(const QString& name, const QByteArray& text)
    {
        QFile f(folder.file(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    }

    // A title grid, editable, with the shipped layout.
    void bindTitles()
    {
        grid->SetReadOnly(false);
        bind(kTitles);
        grid->LoadLayout(QStringLiteral(RESOURCE_DIR "/Den_Titles.grd"));
    }

    // The den titles as stored, "title|rank" in title order.
    static QStringList titles() { return pairs(QStringLiteral("Select * From Den_Titles Order By Den_Title")); }
    // The other purchase items as stored, "item|quantity" in rowid order.
    static QStringList items() { return pairs(QStringLiteral("Other_Purchase_List")); }

    QString refusal(const QString& reason) const
    {
        return QStringLiteral("The row was not saved: ") + reason
               + QStringLiteral("\r\nCorrect it, or press Esc to undo the changes to the row.");
    }

    void press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->View(), &event);
    }
};

// The rows the windows' grids show in the Tab tests: two positions of adult
// 1, the shipped title lists, two purchase items of each kind.
void addGridRows()
{
    MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, Active) "
                                  "Values (1, 3, 'Wolf', 'Wolf den', 2000, 'Y')"));
    MainDB.Execute(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, Last_Name, Active) "
                                  "Values (1, 'Amy', 'Adams', 'Y')"));
    MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order) "
                                  "Values (1, 1, 'Den Leader', 1)"));
    MainDB.Execute(QStringLiteral("Insert Into Leader_Pack_Assn (Position_Title, Leader_SID, Sort_Order) "
                                  "Values ('Cub Master', 1, 1)"));
    for (const char* item : {"Rope", "Tent"})
        MainDB.Execute(QStringLiteral("Insert Into Other_Purchase_List (Quantity, Item_Name) Values (2, ?)"),
                       {QString::fromLatin1(item)});
    // Two awards given today, for the purchase list's Create List.
    const QDate today = QDate::currentDate();
    for (int sid : {1, 2}) {
        MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type) "
                                      "Values (?, ?, 'Patch')"),
                       {sid, sid == 1 ? QStringLiteral("Bobcat") : QStringLiteral("Wolf")});
        MainDB.Execute(QStringLiteral("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, "
                                      "[Year], [Month], Quantity) Values (1, ?, ?, ?, ?, 1)"),
                       {sid, today, today.year(), today.month()});
    }
}

// Where the focus of the grid's window is: in this grid ("grid"), or the name
// of the control (of the data-bound grid) that has it.
QString focusAt(DataGrid* grid)
{
    const QWidget* w = grid->window()->focusWidget();
    if (!w)
        return QStringLiteral("<none>");
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* other = qobject_cast<const DataGrid*>(p))
            return other == grid ? QStringLiteral("grid") : other->objectName();
    return w->objectName();
}

void pressOn(DataGrid* grid, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* at = grid->window()->focusWidget();
    QTest::keyClick(at ? at : grid->window(), Qt::Key(key), modifiers);
}

} // namespace

class tst_DataGrid : public QObject {
    Q_OBJECT

private slots:
    void sourceWithoutFileIsEmpty();
    void positionsLayout_data();
    void positionsLayout();
    void layoutOrdersFreeGrid();
    void titleEditsWritten();
    void refusedRowKept_data();
    void refusedRowKept();
    void keylessRowsByRowid();
    void pendingWrittenOnDemand_data();
    void pendingWrittenOnDemand();
    void pendingDropped_data();
    void pendingDropped();
    void rowWrittenByKey();
    void rowSelectorMakesRowCurrent_data();
    void rowSelectorMakesRowCurrent();
    void rowSelectorKeepsRefusedRow();
    void noReadHeldOpen();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void tabInAnEditorLeavesTheGrid();
};

// A grid refreshed before its source names a file shows nothing, and
// reading its cells gives empty texts.
void tst_DataGrid::sourceWithoutFileIsEmpty()
{
    GridDb db;
    db.source->SetRecordSource(QStringLiteral("Select * From Leader_Assignments  Where Leader_SID = 0"));
    db.source->Refresh();
    db.grid->Rebind();
    QVERIFY(!db.grid->LoadLayout(db.folder.file(QStringLiteral("none.grd"))));
    QCOMPARE(db.grid->Rows(), 0);
    QCOMPARE(db.grid->Row(), -1);
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Position_Title")), QString());
    QCOMPARE(db.boxes.count(), 0);
}

void tst_DataGrid::positionsLayout_data()
{
    QTest::addColumn<QString>("file");       // "" for none
    QTest::addColumn<QByteArray>("text");    // written into it
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("shown");  // captions in the order shown

    const QStringList names = kPositionOrder;
    QTest::newRow("shipped file") << QStringLiteral(RESOURCE_DIR "/DenAssign.grd") << QByteArray() << true
                                  << QStringList{"Position Title", "Den Number", "Den Type"};
    QTest::newRow("layout moves and hides")
        << QStringLiteral("moved.grd")
        << QByteArray(R"({"version": 1, "columns": [
                          {"field": "Leader_Pack_Assn", "caption": "Key"},
                          {"field": "den_type", "visible": false},
                          {"field": "Nowhere", "caption": "Gone"},
                          {"field": "Position_Title", "caption": "Title", "width": 150}]})")
        << true << QStringList{"Title", "Den_Number", "Den_SID", "Leader_SID", "Key"};
    QTest::newRow("missing") << QStringLiteral("missing.grd") << QByteArray() << false << names;
    QTest::newRow("empty file") << QStringLiteral("empty.grd") << QByteArray("") << false << names;
    QTest::newRow("not JSON") << QStringLiteral("bad.grd") << QByteArray("{ version: 1, columns") << false << names;
    QTest::newRow("other version")
        << QStringLiteral("v2.grd") << QByteArray(R"({"version": 2, "columns": [{"field": "Den_SID"}]})") << false
        << names;
    QTest::newRow("no version") << QStringLiteral("nov.grd")
                                << QByteArray(R"({"columns": [{"field": "Den_SID", "visible": false}]})") << false
                                << names;
    QTest::newRow("columns not a list")
        << QStringLiteral("nolist.grd") << QByteArray(R"({"version": 1, "columns": {"field": "Den_SID"}})")
        << false << names;
    QTest::newRow("column without field")
        << QStringLiteral("nofield.grd") << QByteArray(R"({"version": 1, "columns": [{"caption": "X"}]})") << false
        << names;
    QTest::newRow("width not a number")
        << QStringLiteral("width.grd")
        << QByteArray(R"({"version": 1, "columns": [{"field": "Den_SID", "width": "wide", "visible": false}]})")
        << false << names;
}

// The positions grid: read-only, in its fixed column order with or without
// a layout, its cells read by field name whatever the layout shows.
void tst_DataGrid::positionsLayout()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(bool, loaded);
    QFETCH(QStringList, shown);

    GridDb db;
    addAnnsPositions();
    db.grid->FixColumnOrder(kPositionOrder);
    QString path = file;
    if (!file.startsWith(QLatin1Char('/')))
        path = text.isNull() ? db.folder.file(file) : db.writeFile(file, text);

    db.grid->hide();
    db.bind(QStringLiteral("Select * From Leader_Assignments  Where Leader_SID = 5"));
    db.grid->Rebind();
    QCOMPARE(db.grid->LoadLayout(path), loaded);
    db.grid->show();

    QCOMPARE(columnOrder(db.grid), kPositionOrder);
    QCOMPARE(shownCaptions(db.grid), shown);

    QCOMPARE(db.grid->Rows(), 2);
    QCOMPARE(db.grid->Row(), 0);
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Position_Title")), QStringLiteral("Den Leader"));
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Den_Number")), QStringLiteral("3"));
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Den_Type")), QStringLiteral("Wolf"));
    QCOMPARE(db.grid->ColumnText(QStringLiteral("den_sid")), QStringLiteral("3"));
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Leader_Pack_Assn")), QStringLiteral("N/A"));
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Nowhere")), QString());
    db.grid->SetRow(1);
    QCOMPARE(db.grid->Row(), 1);
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Position_Title")), QStringLiteral("Cub Master"));
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Den_Type")), QStringLiteral("N/A"));
    QCOMPARE(db.grid->ColumnValue(QStringLiteral("Den_SID")).toInt(), 0);
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Leader_Pack_Assn")), QStringLiteral("1"));

    // Read-only: no new-row line, no cell takes an edit, Delete does nothing.
    QCOMPARE(db.grid->Model()->rowCount(), 2);
    for (int f = 0; f < 6; ++f)
        QVERIFY(!(db.grid->Model()->flags(db.grid->Model()->index(0, f)) & Qt::ItemIsEditable));
    QVERIFY(!type(db.grid, 0, db.source->FieldIndex(QStringLiteral("Position_Title")), QStringLiteral("Changed")));
    QVERIFY(!db.grid->Model()->setData(db.grid->Model()->index(0, 0), QStringLiteral("Changed")));
    db.press(Qt::Key_Delete);
    QVERIFY(!db.grid->DeleteCurrentRow());
    QVERIFY(!db.grid->DataChanged());
    QVERIFY(db.grid->Update());
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Den_Assignments Where Den_Title = 'Den Leader'")),
             1);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Pack_Assn")), 1);
}

// Without a fixed order the layout file orders the columns; fields it does
// not name follow in the record source's order.
void tst_DataGrid::layoutOrdersFreeGrid()
{
    GridDb db;
    addAnnsPositions();
    db.bind(QStringLiteral("Select * From Leader_Assignments  Where Leader_SID = 5"));
    const QString path = db.writeFile(QStringLiteral("order.grd"), R"({"version": 1, "columns": [
        {"field": "Den_SID", "caption": "Den", "width": 40},
        {"field": "Position_Title", "caption": "Title"}]})");
    QVERIFY(db.grid->LoadLayout(path));
    QCOMPARE(columnOrder(db.grid), (QStringList{"Den_SID", "Position_Title", "Den_Number", "Den_Type",
                                                "Leader_SID", "Leader_Pack_Assn"}));
    QCOMPARE(db.grid->View()->horizontalHeader()->sectionSize(db.source->FieldIndex(QStringLiteral("Den_SID"))), 40);
    // A refresh keeps the layout; a file that cannot be read gives it up.
    db.source->Refresh();
    QCOMPARE(shownCaptions(db.grid).mid(0, 3), (QStringList{"Den", "Title", "Den_Number"}));
    QVERIFY(!db.grid->LoadLayout(db.folder.file(QStringLiteral("none.grd"))));
    QCOMPARE(columnOrder(db.grid),
             (QStringList{"Den_Number", "Den_Type", "Position_Title", "Den_SID", "Leader_SID", "Leader_Pack_Assn"}));
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Position_Title")), QStringLiteral("Den Leader"));
}

const int kTitle = 0; // Den_Title
const int kRank = 1;  // Sort_Order

// An edit and a new row of a title grid are written when another row
// becomes current, each as one row.
void tst_DataGrid::titleEditsWritten()
{
    GridDb db;
    db.bindTitles();
    const QStringList before = GridDb::titles();
    QCOMPARE(db.grid->Rows(), 6);
    QCOMPARE(db.grid->Model()->rowCount(), 7); // the new-row line
    QCOMPARE(shownCaptions(db.grid), (QStringList{"Position Title", "Sort Rank"}));
    QCOMPARE(cell(db.grid, 5, kTitle), QStringLiteral("Den Chief"));

    // Den Chief's rank: kept as typed until the row is left.
    QVERIFY(type(db.grid, 5, kRank, QStringLiteral("4")));
    QVERIFY(db.grid->DataChanged());
    QCOMPARE(GridDb::titles(), before);
    click(db.grid, 0, kRank);
    QCOMPARE(db.grid->Row(), 0);
    QVERIFY(!db.grid->DataChanged());
    QCOMPARE(scalar(MainDB, QStringLiteral("Select Sort_Order From Den_Titles Where Den_Title = 'Den Chief'")),
             QVariant(4));

    // A rename of the key goes to the row by its old title.
    QVERIFY(type(db.grid, 0, kTitle, QStringLiteral("Leader of the Den")));
    db.grid->SetRow(1);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Den_Titles Where Den_Title = 'Den Leader'")), 0);
    QCOMPARE(scalar(MainDB, QStringLiteral("Select Sort_Order From Den_Titles Where Den_Title = 'Leader of the Den'")),
             QVariant(1));

    // A new row on the last line, then a new empty line after it.
    QVERIFY(type(db.grid, 6, kTitle, QStringLiteral("Pack Helper")));
    QCOMPARE(db.grid->Rows(), 7);
    QCOMPARE(db.grid->Model()->rowCount(), 8);
    QVERIFY(type(db.grid, 6, kRank, QStringLiteral(" 7 ")));
    QCOMPARE(db.grid->Row(), 6);
    db.grid->SetRow(0);
    QCOMPARE(scalar(MainDB, QStringLiteral("Select Sort_Order From Den_Titles Where Den_Title = 'Pack Helper'")),
             QVariant(7));
    QCOMPARE(GridDb::titles().size(), 7);
    QCOMPARE(cell(db.grid, 6, kRank), QStringLiteral("7"));
    QCOMPARE(db.boxes.count(), 0);

    // Leaving the new-row line with nothing typed adds nothing.
    QVERIFY(type(db.grid, 7, kTitle, QString()));
    db.grid->SetRow(0);
    QCOMPARE(db.grid->Rows(), 7);
    QCOMPARE(GridDb::titles().size(), 7);
}

void tst_DataGrid::refusedRowKept_data()
{
    QTest::addColumn<int>("row");          // 6: the new-row line
    QTest::addColumn<QString>("title");    // null: not typed
    QTest::addColumn<QString>("rank");     // null: not typed
    QTest::addColumn<QString>("reason");

    QTest::newRow("new duplicate") << 6 << "Den Chief" << "5"
                                   << R"(another row already holds the Position Title "Den Chief".)";
    QTest::newRow("renamed to a duplicate, other case")
        << 0 << "den chief" << QString() << R"(another row already holds the Position Title "den chief".)";
    QTest::newRow("emptied title") << 0 << "" << QString() << "Position Title must not be empty.";
    QTest::newRow("new without title") << 6 << QString() << "5" << "Position Title must not be empty.";
    QTest::newRow("new title too long") << 6 << QString(31, QLatin1Char('x')) << QString()
                                        << "Position Title holds at most 30 characters.";
    QTest::newRow("rank not a number") << 0 << QString() << "abc" << R"("abc" is not a valid Sort Rank.)";
    QTest::newRow("new rank not a number") << 6 << "Helper" << "1st" << R"("1st" is not a valid Sort Rank.)";
    QTest::newRow("rank out of range") << 0 << QString() << "40000" << "40000 is out of range for Sort Rank.";
}

// A row the engine refuses is reported, stays current as typed, and is
// written once corrected; nothing else changes meanwhile.
void tst_DataGrid::refusedRowKept()
{
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QString, rank);
    QFETCH(QString, reason);

    GridDb db;
    db.bindTitles();
    const QStringList before = GridDb::titles();
    if (!title.isNull())
        QVERIFY(type(db.grid, row, kTitle, title));
    if (!rank.isNull())
        QVERIFY(type(db.grid, row, kRank, rank));

    db.grid->SetRow(row == 0 ? 1 : 0);
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, db.refusal(reason));
    QCOMPARE(db.boxes.last().title, QStringLiteral("Grid"));
    QCOMPARE(db.boxes.last().buttons, vbOKOnly | vbExclamation);
    QCOMPARE(db.grid->Row(), row);
    QVERIFY(db.grid->DataChanged());
    if (!title.isNull())
        QCOMPARE(cell(db.grid, row, kTitle), title);
    if (!rank.isNull())
        QCOMPARE(cell(db.grid, row, kRank), rank);
    QCOMPARE(GridDb::titles(), before);

    // Asked to write it, the grid reports it again and keeps it; so does a
    // click on another row.
    QVERIFY(!db.grid->Update());
    QCOMPARE(db.boxes.count(), 2);
    QVERIFY(db.grid->DataChanged());
    click(db.grid, 2);
    QCOMPARE(db.boxes.count(), 3);
    QCOMPARE(db.grid->Row(), row);
    QCOMPARE(db.grid->View()->selectionModel()->selectedIndexes().value(0).row(), row);
    QCOMPARE(GridDb::titles(), before);

    // Corrected, it is written.
    QVERIFY(type(db.grid, row, kTitle, QStringLiteral("Helper Two")));
    QVERIFY(type(db.grid, row, kRank, QStringLiteral("6")));
    click(db.grid, row == 0 ? 1 : 0);
    QCOMPARE(db.boxes.count(), 3);
    QVERIFY(!db.grid->DataChanged());
    QCOMPARE(scalar(MainDB, QStringLiteral("Select Sort_Order From Den_Titles Where Den_Title = 'Helper Two'")),
             QVariant(6));
    QCOMPARE(GridDb::titles().size(), before.size() + (row == 6 ? 1 : 0));
}

// A table without a key: each row is written back by its rowid, so one of
// two identical rows changes (or goes) alone.
void tst_DataGrid::keylessRowsByRowid()
{
    GridDb db;
    for (const char* item : {"Pins", "Pins", "Caps"})
        MainDB.Execute(QStringLiteral("Insert Into Other_Purchase_List (Item_Name, Quantity) Values (?, ?)"),
                       {QString::fromLatin1(item), item[0] == 'P' ? 2 : 1});
    db.grid->SetReadOnly(false);
    db.bind(QStringLiteral("Other_Purchase_List"));
    const int item = db.source->FieldIndex(QStringLiteral("Item_Name"));
    const int quantity = db.source->FieldIndex(QStringLiteral("Quantity"));
    QVERIFY(db.source->KeyFields().isEmpty());

    QVERIFY(type(db.grid, 0, quantity, QStringLiteral("5")));
    db.grid->SetRow(2);
    QCOMPARE(GridDb::items(), (QStringList{"Pins|5", "Pins|2", "Caps|1"}));
    QVERIFY(type(db.grid, 1, item, QStringLiteral("Pens")));
    QVERIFY(db.grid->Update());
    QCOMPARE(GridDb::items(), (QStringList{"Pins|5", "Pens|2", "Caps|1"}));

    // Delete asks first; No keeps the row.
    db.grid->SetRow(0);
    db.boxes.queue(vbNo);
    db.press(Qt::Key_Delete);
    QCOMPARE(db.boxes.last().prompt, QStringLiteral("Delete the current row?\r\nItem_Name: \"Pins\""));
    QCOMPARE(db.boxes.last().buttons, vbYesNo | vbQuestion);
    QCOMPARE(GridDb::items().size(), 3);
    db.boxes.queue(vbYes);
    db.press(Qt::Key_Delete);
    QCOMPARE(GridDb::items(), (QStringList{"Pens|2", "Caps|1"}));
    QCOMPARE(db.grid->Rows(), 2);
    QCOMPARE(db.grid->ColumnText(QStringLiteral("Item_Name")), QStringLiteral("Pens"));

    // Two identical new rows, then the second changed alone.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(type(db.grid, 2 + i, item, QStringLiteral("Hats")));
        QVERIFY(db.grid->Update());
    }
    QVERIFY(type(db.grid, 3, quantity, QStringLiteral("3")));
    QVERIFY(db.grid->Update());
    QCOMPARE(GridDb::items(), (QStringList{"Pens|2", "Caps|1", "Hats|", "Hats|3"}));
    QCOMPARE(db.boxes.count(), 2);
}

void tst_DataGrid::pendingWrittenOnDemand_data()
{
    QTest::addColumn<bool>("enter"); // Enter pressed in the cell, else its editor is still open
    QTest::newRow("cell left") << true;
    QTest::newRow("editor still open") << false;
}

// A row typed and not written is written by Update (a window calls it
// before printing or closing).
void tst_DataGrid::pendingWrittenOnDemand()
{
    QFETCH(bool, enter);
    GridDb db;
    db.grid->SetReadOnly(false);
    db.bind(QStringLiteral("Other_Purchase_List"));
    const int item = db.source->FieldIndex(QStringLiteral("Item_Name"));
    QVERIFY(type(db.grid, 0, item, QStringLiteral("Neckerchief slides"), enter));
    QVERIFY(db.grid->DataChanged());
    QCOMPARE(GridDb::items(), QStringList());
    QVERIFY(db.grid->Update());
    QVERIFY(!db.grid->DataChanged());
    QCOMPARE(GridDb::items(), QStringList{"Neckerchief slides|"});
    QVERIFY(db.grid->Update()); // nothing left to write
    QCOMPARE(GridDb::items().size(), 1);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_DataGrid::pendingDropped_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row"); // 1: the new-row line
    for (const char* how : {"CancelUpdate", "Esc", "Delete"}) {
        QTest::addRow("%s, new row", how) << how << 1;
        QTest::addRow("%s, stored row", how) << how << 0;
    }
}

// A row typed and not written is dropped on demand (Esc in the grid):
// nothing reaches the table and the row shows what is stored.
void tst_DataGrid::pendingDropped()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    GridDb db;
    MainDB.Execute(QStringLiteral("Insert Into Other_Purchase_List (Item_Name, Quantity) Values ('Pins', 2)"));
    db.grid->SetReadOnly(false);
    db.bind(QStringLiteral("Other_Purchase_List"));
    const int item = db.source->FieldIndex(QStringLiteral("Item_Name"));
    QVERIFY(type(db.grid, row, item, QStringLiteral("Typed")));
    QCOMPARE(db.grid->Rows(), row + 1);

    db.boxes.queue(vbYes);
    if (how == QLatin1String("CancelUpdate"))
        db.grid->CancelUpdate();
    else
        db.press(how == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_Delete);

    QVERIFY(!db.grid->DataChanged());
    const bool deletedStored = how == QLatin1String("Delete") && row == 0;
    QCOMPARE(db.grid->Rows(), deletedStored ? 0 : 1);
    QCOMPARE(GridDb::items(), deletedStored ? QStringList() : QStringList{"Pins|2"});
    if (!deletedStored)
        QCOMPARE(cell(db.grid, 0, item), QStringLiteral("Pins"));
    QCOMPARE(db.boxes.prompts(),
             deletedStored ? QStringList{"Delete the current row?\r\nItem_Name: \"Pins\""} : QStringList());
    QVERIFY(db.grid->Update());
    QCOMPARE(GridDb::items().size(), deletedStored ? 0 : 1);
}

void tst_DataGrid::rowSelectorMakesRowCurrent_data()
{
    QTest::addColumn<QString>("rows");      // "positions" (read-only), "titles", "items" (keyless)
    QTest::addColumn<int>("row");           // whose selector is clicked
    QTest::addColumn<int>("current");       // the grid's current row then
    QTest::addColumn<QString>("question");  // Delete's; "" for none
    QTest::addColumn<QStringList>("left");  // the first column's texts after Yes
    QTest::newRow("read-only grid") << "positions" << 1 << 1 << "" << QStringList{"Den Leader", "Cub Master"};
    QTest::newRow("title grid: named by its key")
        << "titles" << 3 << 3 << "Delete the current row?\r\nPosition Title: \"Co-Den Leader\""
        << QStringList{"Den Leader", "Tiger Cub Coach", "Asst. Den Leader", "Tiger Cub Parent", "Den Chief"};
    QTest::newRow("title grid, the new-row line") << "titles" << 6 << -1 << "" << QStringList{
        "Den Leader", "Tiger Cub Coach", "Asst. Den Leader", "Co-Den Leader", "Tiger Cub Parent", "Den Chief"};
    QTest::newRow("keyless grid: named by its first column")
        << "items" << 1 << 1 << "Delete the current row?\r\nItem_Name: \"Tent\"" << QStringList{"Rope"};
}

// A click on a row's selector makes that row current and shows it selected,
// as a click on its cell does; Delete then asks about that row, by name, and
// deletes it.
void tst_DataGrid::rowSelectorMakesRowCurrent()
{
    QFETCH(QString, rows);
    QFETCH(int, row);
    QFETCH(int, current);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    GridDb db;
    addGridRows();
    addAnnsPositions();
    if (rows == QLatin1String("positions")) {
        db.grid->FixColumnOrder(kPositionOrder);
        db.bind(QStringLiteral("Select * From Leader_Assignments  Where Leader_SID = 5"));
    } else if (rows == QLatin1String("titles")) {
        db.bindTitles();
    } else {
        db.grid->SetReadOnly(false);
        db.bind(QStringLiteral("Other_Purchase_List"));
    }
    const int first = db.grid->View()->horizontalHeader()->logicalIndex(0);
    QCOMPARE(db.grid->Row(), 0);
    // The selectors are wide enough to click, read-only grids' too.
    QVERIFY(db.grid->View()->verticalHeader()->width()
            > db.grid->View()->fontMetrics().horizontalAdvance(QStringLiteral("\u270E")));

    clickSelector(db.grid, row);
    QCOMPARE(db.grid->Row(), current);
    QCOMPARE(db.grid->View()->currentIndex().row(), row);
    QVERIFY(db.grid->View()->selectionModel()->isRowSelected(row, {}));
    QCOMPARE(db.grid->View()->selectionModel()->selectedRows().size(), 1);

    db.boxes.queue(vbYes);
    db.press(Qt::Key_Delete);
    QCOMPARE(db.boxes.prompts(), question.isEmpty() ? QStringList() : QStringList{question});
    QStringList shown;
    for (int r = 0; r < db.grid->Rows(); ++r)
        shown << cell(db.grid, r, first);
    QCOMPARE(shown, left);
}

// A row being typed that the engine refuses stays current when another
// row's selector is clicked, and shows selected.
void tst_DataGrid::rowSelectorKeepsRefusedRow()
{
    GridDb db;
    db.bindTitles();
    QVERIFY(type(db.grid, 0, kTitle, QStringLiteral("Den Chief")));
    clickSelector(db.grid, 3);
    QCOMPARE(db.boxes.prompts(),
             QStringList{db.refusal(QStringLiteral(R"(another row already holds the Position Title "Den Chief".)"))});
    QCOMPARE(db.grid->Row(), 0);
    QVERIFY(db.grid->View()->selectionModel()->isSelected(db.grid->View()->currentIndex()));
    QVERIFY(!db.grid->View()->selectionModel()->isRowSelected(3, {}));
    QCOMPARE(cell(db.grid, 0, kTitle), QStringLiteral("Den Chief"));
    QCOMPARE(GridDb::titles().size(), 6);
}

// A keyed row is written back by its key, not by its rowid: a row deleted
// meanwhile whose rowid went to another row is reported, not overwritten.
void tst_DataGrid::rowWrittenByKey()
{
    GridDb db;
    db.bindTitles();
    QCOMPARE(cell(db.grid, 4, kTitle), QStringLiteral("Tiger Cub Parent"));
    const QVariant rowid = scalar(MainDB, QStringLiteral("Select rowid From Den_Titles Where Den_Title = 'Tiger Cub "
                                                         "Parent'"));
    MainDB.Execute(QStringLiteral("Delete From Den_Titles Where Den_Title = 'Tiger Cub Parent'"));
    MainDB.Execute(QStringLiteral("Insert Into Den_Titles (Den_Title, Sort_Order) Values ('Zed', 9)"));
    QCOMPARE(scalar(MainDB, QStringLiteral("Select rowid From Den_Titles Where Den_Title = 'Zed'")), rowid);

    QVERIFY(type(db.grid, 4, kRank, QStringLiteral("1")));
    QVERIFY(!db.grid->Update());
    QCOMPARE(db.boxes.count(), 1);
    QVERIFY(db.boxes.last().prompt.startsWith(QStringLiteral("The row was not saved: The row is no longer in the "
                                                             "table")));
    QCOMPARE(scalar(MainDB, QStringLiteral("Select Sort_Order From Den_Titles Where Den_Title = 'Zed'")), QVariant(9));
    db.grid->CancelUpdate();
    db.source->Refresh();
    QCOMPARE(db.grid->Rows(), 6);
}

// The data source holds no read open: another connection can write at once,
// before and while a row is typed, and the program's connection writes.
void tst_DataGrid::noReadHeldOpen()
{
    GridDb db;
    db.bindTitles();
    QVERIFY(fileFreeForWriting(db.dbPath()));
    QVERIFY(type(db.grid, 6, kTitle, QStringLiteral("Helper"), false));
    QVERIFY(fileFreeForWriting(db.dbPath()));
    QCOMPARE(MainDB.Execute(QStringLiteral("Update Den_Titles Set Sort_Order = 8 Where Den_Title = 'Den Chief'")), 1L);
    QVERIFY(db.grid->Update());
    QVERIFY(fileFreeForWriting(db.dbPath()));
    QCOMPARE(GridDb::titles().size(), 7);
    QCOMPARE(scalar(MainDB, QStringLiteral("Select Sort_Order From Den_Titles Where Den_Title = 'Den Chief'")),
             QVariant(8));
}

void tst_DataGrid::tabLeavesTheGrid_data()
{
    QTest::addColumn<QString>("window"); // its window slot
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("before"); // the window's control before the grid
    QTest::addColumn<QString>("after");  // and after it
    QTest::newRow("adult positions") << "frmAdults" << "dbgDenAssignment" << "txtPackStartDate" << "cmdAddDenAssn";
    QTest::newRow("den titles") << "frmPackDenPositions" << "dbgDenPositions" << "Command1" << "cmdRefreshDenPostions";
    QTest::newRow("pack titles") << "frmPackDenPositions" << "dbgPackPositions" << "cmdRefreshDenPostions"
                                 << "cmdRefreshPackPostions";
    QTest::newRow("assigned purchases") << "frmCreatePurchaseList" << "dbgAssignedPurchases" << "cmdCreate"
                                        << "dbgOtherPurchaseList";
    QTest::newRow("other purchases") << "frmCreatePurchaseList" << "dbgOtherPurchaseList" << "dbgAssignedPurchases"
                                     << "cmdClearOtherList";
}

// Tab walks every cell shown once and then goes on to the window's next
// control; Shift+Tab walks back to the first cell and then to the control
// before the grid; Ctrl+Tab and Ctrl+Shift+Tab leave from any cell.
void tst_DataGrid::tabLeavesTheGrid()
{
    QFETCH(QString, window);
    QFETCH(QString, grid);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TempAppFolder folder;
    ScriptedMsgBox boxes{vbOK};
    folder.installCurrentDb();
    addGridRows();
    // The window on its own: inside the main window, Ctrl+Tab goes to the
    // next child window before any control sees it.
    QWidget* w = Windows::Load(window);
    QVERIFY(w);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (auto* create = w->findChild<QPushButton*>(QStringLiteral("cmdCreate")))
        create->click(); // the awards' purchase list
    auto* g = w->findChild<DataGrid*>(grid);
    QVERIFY(g);
    QTableView* view = g->View();
    const int rows = view->model()->rowCount();
    QVERIFY(rows >= 2);
    const int columns = shownCaptions(g).size();
    const int cells = rows * columns;

    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, view->horizontalHeader()->logicalIndex(0)));
    QCOMPARE(focusAt(g), QStringLiteral("grid"));
    QSet<QPair<int, int>> visited{{view->currentIndex().row(), view->currentIndex().column()}};
    for (int i = 1; i < cells; ++i) {
        pressOn(g, Qt::Key_Tab);
        QCOMPARE(focusAt(g), QStringLiteral("grid"));
        visited.insert({view->currentIndex().row(), view->currentIndex().column()});
    }
    QCOMPARE(visited.size(), cells);
    pressOn(g, Qt::Key_Tab);
    QCOMPARE(focusAt(g), after);

    // Back into the grid at its last cell, back to its first, and out.
    pressOn(g, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusAt(g), QStringLiteral("grid"));
    for (int i = 1; i < cells; ++i) {
        pressOn(g, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusAt(g), QStringLiteral("grid"));
    }
    QCOMPARE(view->currentIndex().row(), 0);
    pressOn(g, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusAt(g), before);

    // Ctrl+Tab and Ctrl+Shift+Tab from a cell inside.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, view->horizontalHeader()->logicalIndex(0)));
    pressOn(g, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(focusAt(g), after);
    view->setFocus();
    pressOn(g, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(focusAt(g), before);
    QCOMPARE(boxes.count(), 0);
    unloadAllWindows();
}

// Tab in a cell's editor takes the typed text and opens the next cell's
// editor; from the new-row line's last cell it goes on to the window's next
// control, and a line left empty adds no row.
void tst_DataGrid::tabInAnEditorLeavesTheGrid()
{
    GridDb db;
    auto* next = new QLineEdit(&db.form);
    next->setObjectName(QStringLiteral("next"));
    db.form.layout()->addWidget(next);
    db.bindTitles();
    db.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&db.form));
    QTableView* view = db.grid->View();
    const int titles = db.grid->Rows();
    QCOMPARE(view->model()->rowCount(), titles + 1); // the new-row line
    const QString lastTitle = cell(db.grid, titles - 1, 0);
    view->setFocus();
    QVERIFY(type(db.grid, titles - 1, 1, QStringLiteral("9"), false));
    auto tab = [&] {
        QLineEdit* editor = openEditor(db.grid);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::sendPostedEvents();
    };
    tab(); // on to the new-row line, the last title's rank written
    QCOMPARE(focusAt(db.grid), QStringLiteral("grid"));
    QCOMPARE(view->currentIndex().row(), titles);
    QVERIFY(db.titles().contains(lastTitle + QStringLiteral("|9")));
    tab(); // the new-row line's last cell
    QCOMPARE(focusAt(db.grid), QStringLiteral("grid"));
    QCOMPARE(view->currentIndex().row(), titles);
    tab();
    QCOMPARE(focusAt(db.grid), QStringLiteral("next"));
    QVERIFY(!openEditor(db.grid));
    QCOMPARE(db.grid->Rows(), titles);
    QVERIFY(!db.grid->DataChanged());
    QCOMPARE(db.boxes.count(), 0);
}

QTEST_MAIN(tst_DataGrid)
#include "tst_DataGrid.moc"
