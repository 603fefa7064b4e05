// The data-bound grid and its data source on their own: layout files, the
// read-only and fixed-order options, cells read by field name, edits, new
// rows and deletions written through to the table (by key, or by rowid for a
// table without one), refusals reported with the row kept, the row being
// typed written or dropped on demand, and no read held open on the file.

#include "DataGridSupport.h"
#include "TestSupport.h"

#include "core/Module1.h"
#include "platform/DataSource.h"

#include <QFile>
#include <QKeyEvent>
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

    // One adult (5) with a den position in Wolf Den 3 and a pack position.
    void addPositions()
    {
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Active) Values (3, 3, "
                                      "'Wolf', 'Y')"));
        MainDB.Execute(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, Last_Name, Active) Values (5, "
                                      "'Ann', 'Alder', 'Y')"));
        MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, "
                                      "Sort_Order) Values (5, 3, 'Den Leader', 1)"));
        MainDB.Execute(QStringLiteral("Insert Into Leader_Pack_Assn (Position_Title, Leader_SID, Sort_Order) "
                                      "Values ('Cub Master', 5, 1)"));
    }

    void press(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->View(), &event);
    }
};

} // namespace

class tst_DataGrid : public QObject {
    Q_OBJECT

private slots:
    void sourceWithoutFileIsEmpty();
    void positionsLayout_data();
    void positionsLayout();
    void layoutOrdersFreeGrid();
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
    db.addPositions();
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
    db.addPositions();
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

QTEST_MAIN(tst_DataGrid)
#include "tst_DataGrid.moc"
