// The title lists window: its controls and grids as the Forms menu opens it,
// titles changed and added in place (positions already held keep theirs),
// refusals reported with the row kept, Refresh, Close with a title still
// being typed, and the program's connection writing while it is open.

#include "DataGridSupport.h"
#include "TestSupport.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "core/mdiPellmark.h"
#include "leaders/frmPackDenPositions.h"
#include "platform/DataSource.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QTableView>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using namespace gridtest;

namespace {

struct PositionsDb {
    TempAppFolder folder;
    // Built with vbOK; a test that needs another answer calls queue before the action that shows
    // the box, and count, last and prompts read back every box shown.
    ScriptedMsgBox boxes{vbOK};
    ErrorReportCatcher errors;
    // A QPointer, so it turns null once the window is unloaded, which the tests check after Close;
    // the destructor then deletes nothing, as delete of a null pointer does nothing.
    QPointer<frmPackDenPositions> window;

    PositionsDb()
    {
        // The temporary folder is installed as the current database before the positions are
        // added, so that addAnnsPositions writes into it; after this, positions() is expected to
        // read exactly "Den Leader|1" and "Cub Master|1".
        folder.installCurrentDb();
        addAnnsPositions();
    }
    ~PositionsDb() { delete window.data(); }

    frmPackDenPositions* open()
    {
        // The window is opened by its registered name; qobject_cast gives null if what Show
        // returns is not this window, and the pointer is kept so the destructor can delete a
        // window left open.
        window = qobject_cast<frmPackDenPositions*>(Windows::Show(QStringLiteral("frmPackDenPositions")));
        return window;
    }

    // The grid of "den" or "pack" titles.
    DataGrid* grid(const QString& which) const
    {
        // Any text other than "den" picks the pack grid.
        return which == QLatin1String("den") ? window->dbgDenPositions : window->dbgPackPositions;
    }

    // Reads one cell per data row; Rows() leaves out the new-row line (the model holds one row
    // more), so that line never appears in the list.
    static QStringList column(DataGrid* grid, int field)
    {
        QStringList out;
        for (int r = 0; r < grid->Rows(); ++r)
            out << cell(grid, r, field);
        return out;
    }

    // The positions held, "title|rank", den ones first.
    static QStringList positions()
    {
        // Den assignments come first and pack ones after, each list in whatever order its query
        // returns, since neither query orders its rows.
        return pairs(QStringLiteral("Select Den_Title, Sort_Order From Leader_Den_Assignments"))
               + pairs(QStringLiteral("Select Position_Title, Sort_Order From Leader_Pack_Assn"));
    }

    static QVariant rank(const QString& which, const QString& title)
    {
        // The rank stored for a title in its own title table, the pack table keeping its title in
        // Pack_Titles; a null QVariant when no row holds the title, which is how the tests show
        // that a renamed title is gone.
        return which == QLatin1String("den")
                   ? scalar(MainDB, QStringLiteral("Select Sort_Order From Den_Titles Where Den_Title = ?"), {title})
                   : scalar(MainDB, QStringLiteral("Select Sort_Order From Pack_Positions Where Pack_Titles = ?"),
                            {title});
    }
};

// Den titles in grid order, by rank and then by title: ranks 1, 1, 2, 2, 2, 3, so "Den Leader"
// comes before "Tiger Cub Coach" at rank 1, and "Asst. Den Leader", "Co-Den Leader" and "Tiger Cub
// Parent" follow at rank 2.
const QStringList kDenTitles{"Den Leader",    "Tiger Cub Coach",  "Asst. Den Leader",
                             "Co-Den Leader", "Tiger Cub Parent", "Den Chief"};
// Pack titles in the grid's rank-then-title order; only the titles are compared, not their ranks.
const QStringList kPackTitles{"Cub Master",       "Asst. Cubmaster",        "Committee Chair",
                              "Charter Representitive", "Secretary",        "Treasure",
                              "Advancement Chair", "Den Leader Coach",      "Membership Chair",
                              "Quartermaster"};

} // namespace

class tst_frmPackDenPositions : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs cleanup after each test function, so no window opened by one test is still open
    // in the next.
    void cleanup() { unloadAllWindows(); }
    void formsMenuOpensIt();
    void opening();
    void layoutFilesFromProgramFolder();
    void renameKeepsPositions_data();
    void renameKeepsPositions();
    void refusedTitle_data();
    void refusedTitle();
    void paddedTitle_data();
    void paddedTitle();
    void deleteThePickedTitle_data();
    void deleteThePickedTitle();
    void refreshReadsAgain();
    void closeWritesTypedTitle_data();
    void closeWritesTypedTitle();
    void mainDbWritesWhileOpen();
    void gridsShowEveryTitle();
};

void tst_frmPackDenPositions::formsMenuOpensIt()
{
    PositionsDb db;
    auto* main = qobject_cast<mdiPellmark*>(Windows::Show(QStringLiteral("mdiPellmark")));
    QVERIFY(main);
    // Triggered twice: the second trigger must bring back the open window, leaving one MDI
    // subwindow and not two.
    main->ID_Pack_Den_Positions->trigger();
    auto* w = Windows::Find<frmPackDenPositions>(QStringLiteral("frmPackDenPositions"));
    QVERIFY(w);
    QCOMPARE(main->mdiArea->activeSubWindow()->widget(), w);
    main->ID_Pack_Den_Positions->trigger();
    QCOMPARE(main->mdiArea->subWindowList().size(), 1);
    // Command1 is Close; with nothing pending it unloads the window, so the registry no longer
    // finds it.
    w->Command1->click();
    QVERIFY(!Windows::Find(QStringLiteral("frmPackDenPositions")));
}

void tst_frmPackDenPositions::opening()
{
    PositionsDb db;
    frmPackDenPositions* w = db.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Pack & Den Positoins"));
    QCOMPARE(w->dbgDenPositions->Caption(), QStringLiteral("Den Leader Titles"));
    QCOMPARE(w->dbgPackPositions->Caption(), QStringLiteral("Pack Positions"));
    QCOMPARE(w->cmdRefreshDenPostions->text(), QStringLiteral("Refresh"));
    QCOMPARE(w->cmdRefreshPackPostions->text(), QStringLiteral("Refresh"));
    QCOMPARE(w->Label1->text(), QStringLiteral("Add new records at the last line."));
    QCOMPARE(w->Label2->text(), QStringLiteral("Add new records at the last line."));
    QCOMPARE(w->Label3->text(), QStringLiteral("Sort Rank = The order the Position will show on some reports"));
    QCOMPARE(w->Command1->text(), QStringLiteral("&Close"));
    QCOMPARE(w->findChild<DataSource*>(QStringLiteral("dcDenPositions")), w->dcDenPositions);
    QCOMPARE(w->findChild<DataSource*>(QStringLiteral("dcPackPositions")), w->dcPackPositions);

    // Both data controls read the same database file in the program folder.
    QCOMPARE(w->dcDenPositions->DatabaseName(), AppFolder + DbFileName);
    QCOMPARE(w->dcPackPositions->DatabaseName(), AppFolder + DbFileName);
    // Compared character for character, the double blank after the comma included.
    QCOMPARE(w->dcDenPositions->RecordSource(),
             QStringLiteral("Select * from Den_Titles Order By Sort_Order,  Den_Title "));
    QCOMPARE(w->dcPackPositions->RecordSource(),
             QStringLiteral("Select * from Pack_Positions Order By Sort_Order, Pack_Titles"));
    QCOMPARE(w->dbgDenPositions->GetDataSource(), w->dcDenPositions);
    QCOMPARE(w->dbgPackPositions->GetDataSource(), w->dcPackPositions);

    // Both lists in rank order, editable, with a new-row line; the captions
    // are the window's own while the program folder holds no layout files.
    for (const QString which : {"den", "pack"}) {
        // For each grid, the initializer list of literals is turned into one QString per pass.
        DataGrid* g = db.grid(which);
        QVERIFY(!g->ReadOnly());
        QCOMPARE(shownCaptions(g), (QStringList{"Position Title", "Sort Rank"}));
        // The model's extra row, beyond the Rows() data rows, is the new-row line.
        QCOMPARE(g->Model()->rowCount(), g->Rows() + 1);
    }
    QCOMPARE(PositionsDb::column(w->dbgDenPositions, 0), kDenTitles);
    QCOMPARE(PositionsDb::column(w->dbgDenPositions, 1), (QStringList{"1", "1", "2", "2", "2", "3"}));
    QCOMPARE(PositionsDb::column(w->dbgPackPositions, 0), kPackTitles);
    // ColumnText reads the current row by field name, and right after opening that is row 0.
    QCOMPARE(w->dbgDenPositions->ColumnText(QStringLiteral("Den_Title")), QStringLiteral("Den Leader"));
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.boxes.count(), 0);
}

// The layout files are read from the program's folder.
void tst_frmPackDenPositions::layoutFilesFromProgramFolder()
{
    PositionsDb db;
    // Only the pack grid gets the layout file from the resources, copied as it is, while the den
    // layout is written by hand below.
    QVERIFY(QFile::copy(QStringLiteral(RESOURCE_DIR "/Pack_Titles.grd"), db.folder.file(QStringLiteral("Pack_Titles.grd"))));
    QFile den(db.folder.file(QStringLiteral("Den_Titles.grd")));
    QVERIFY(den.open(QIODevice::WriteOnly));
    // The den layout puts Sort_Order first with caption "Rank" and width 55, and Den_Title second
    // with caption "Title".
    den.write(R"({"version": 1, "columns": [{"field": "Sort_Order", "caption": "Rank", "width": 55},
                                          {"field": "Den_Title", "caption": "Title"}]})");
    den.close();
    frmPackDenPositions* w = db.open();
    QCOMPARE(shownCaptions(w->dbgDenPositions), (QStringList{"Rank", "Title"}));
    // Section 1 is the logical index of Sort_Order, the grid's second field, so the 55 from the
    // file reaches the rank column even though that column is shown first.
    QCOMPARE(w->dbgDenPositions->View()->horizontalHeader()->sectionSize(1), 55);
    QCOMPARE(shownCaptions(w->dbgPackPositions), (QStringList{"Position Title", "Sort Rank"}));
    // The pack grid keeps the default captions, and its title column, section 0, is 165 wide as
    // the copied file gives it.
    QCOMPARE(w->dbgPackPositions->View()->horizontalHeader()->sectionSize(0), 165);
}

void tst_frmPackDenPositions::renameKeepsPositions_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("den title") << "den" << "Den Leader" << "Leader of the Den";
    QTest::newRow("pack position") << "pack" << "Cub Master" << "Cubmaster";
}

// Renaming a title and changing its rank write the title list alone: the
// positions that carry the old title keep it and their rank.
void tst_frmPackDenPositions::renameKeepsPositions()
{
    QFETCH(QString, which);
    QFETCH(QString, old);
    QFETCH(QString, renamed);
    PositionsDb db;
    const QStringList before = PositionsDb::positions();
    QCOMPARE(before, (QStringList{"Den Leader|1", "Cub Master|1"}));
    frmPackDenPositions* w = db.open();
    DataGrid* g = db.grid(which);
    // Row 0 is the top of the rank order: "Den Leader" for den and "Cub Master" for pack, both
    // rank 1.
    QCOMPARE(cell(g, 0, 0), old);
    QVERIFY(type(g, 0, 0, renamed));
    QVERIFY(type(g, 0, 1, QStringLiteral("9")));
    // Moving to another row is what writes the edited row.
    g->SetRow(1);
    // The title row was changed in place: the new title holds rank 9 and the old title has no row
    // left.
    QCOMPARE(PositionsDb::rank(which, renamed), QVariant(9));
    QVERIFY(PositionsDb::rank(which, old).isNull());
    QCOMPARE(PositionsDb::positions(), before);
    // Both refreshes are clicked whichever grid was edited, and the assignment tables are checked
    // again after the reread.
    w->cmdRefreshDenPostions->click();
    w->cmdRefreshPackPostions->click();
    // The highest stored rank is 3 for den titles, so rank 9 sorts after every other title and the
    // renamed title is read into the last data row.
    QCOMPARE(cell(g, g->Rows() - 1, 0), renamed); // rank 9 sorts last
    QCOMPARE(PositionsDb::positions(), before);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmPackDenPositions::refusedTitle_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("row"); // -1: the new-row line
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("title");

    // The reason is the text placed after "The row was not saved: ", and the last column is the
    // box title, which is the grid's caption.
    QTest::newRow("new den title, duplicate")
        << "den" << -1 << "Den Chief" << R"(another row already holds the Position Title "Den Chief".)"
        << "Den Leader Titles";
    // "SECRETARY" is refused against the stored "Secretary", so the duplicate check ignores case.
    QTest::newRow("pack title renamed to a duplicate")
        << "pack" << 0 << "SECRETARY" << R"(another row already holds the Position Title "SECRETARY".)"
        << "Pack Positions";
    QTest::newRow("den title emptied") << "den" << 0 << "" << "Position Title must not be empty."
                                       << "Den Leader Titles";
    // One character over each list's limit: 31 characters against 30 for den titles, 61 against 60
    // for pack titles.
    QTest::newRow("new den title too long") << "den" << -1 << QString(31, QLatin1Char('d'))
                                            << "Position Title holds at most 30 characters." << "Den Leader Titles";
    QTest::newRow("new pack title too long") << "pack" << -1 << QString(61, QLatin1Char('p'))
                                             << "Position Title holds at most 60 characters." << "Pack Positions";
}

// A title refused by the list's key or field rules is reported; the row
// stays as typed for correction and nothing is lost or written.
void tst_frmPackDenPositions::refusedTitle()
{
    QFETCH(QString, which);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QString, title);
    PositionsDb db;
    db.open();
    DataGrid* g = db.grid(which);
    const int rows = g->Rows();
    if (row < 0)
        row = rows;
    const QString table = which == QLatin1String("den") ? QStringLiteral("Den_Titles") : QStringLiteral("Pack_Positions");
    const int stored = rowCount(MainDB, QStringLiteral("Select * From ") + table);

    QVERIFY(type(g, row, 0, typed));
    // Leaving the edited row triggers the save attempt; row 0 moves to row 1, and any other row
    // moves to row 0.
    g->SetRow(row == 0 ? 1 : 0);
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, QStringLiteral("The row was not saved: ") + reason
                                         + QStringLiteral("\r\nCorrect it, or press Esc to undo the changes to the row."));
    QCOMPARE(db.boxes.last().title, title);
    // After the refusal the grid stays on the refused row with the typed text in it.
    QCOMPARE(g->Row(), row);
    QCOMPARE(cell(g, row, 0), typed);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From ") + table), stored);

    // Close keeps the window open with the row; Esc in the grid drops it.
    db.window->Command1->click();
    QVERIFY(db.window);
    QVERIFY(db.window->isVisible());
    QCOMPARE(db.boxes.count(), 2);
    QCOMPARE(cell(g, row, 0), typed);
    QTest::keyClick(g->View(), Qt::Key_Escape);
    // Esc drops the pending edit: a new row disappears, so Rows() is back to its count before
    // typing, and an edited stored row goes back to what it held.
    QVERIFY(!g->DataChanged());
    QCOMPARE(g->Rows(), rows);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From ") + table), stored);
    QCOMPARE(PositionsDb::positions(), (QStringList{"Den Leader|1", "Cub Master|1"}));
    // With nothing pending, Close now unloads the window without a third box.
    db.window->Command1->click();
    QVERIFY(!Windows::Find(QStringLiteral("frmPackDenPositions")));
    QCOMPARE(db.boxes.count(), 2);
}

void tst_frmPackDenPositions::paddedTitle_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("row"); // -1: the new-row line
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason"); // "" when written
    QTest::addColumn<QStringList>("titles"); // the list as stored afterwards, in title order; empty: unchanged

    QTest::newRow("new den title with blanks around it")
        << "den" << -1 << "  Den Walker " << ""
        << QStringList{"Asst. Den Leader", "Co-Den Leader", "Den Chief", "Den Leader", "Den Walker",
                       "Tiger Cub Coach", "Tiger Cub Parent"};
    // Row 0 is "Den Leader", so after the rename "Den Leader" is gone and "Den Walker" takes its
    // place.
    QTest::newRow("den title renamed with a blank before it")
        << "den" << 0 << " Den Walker" << ""
        << QStringList{"Asst. Den Leader", "Co-Den Leader", "Den Chief", "Den Walker", "Tiger Cub Coach",
                       "Tiger Cub Parent"};
    QTest::newRow("new den title, a duplicate after a blank")
        << "den" << -1 << " Den Chief" << R"(another row already holds the Position Title "Den Chief".)"
        << QStringList();
    QTest::newRow("new pack title, a duplicate before a blank")
        << "pack" << -1 << "Secretary " << R"(another row already holds the Position Title "Secretary".)"
        << QStringList();
    // The padded lower-case "treasure" is a duplicate of "Treasure", and the message quotes the
    // title after trimming, not as typed.
    QTest::newRow("pack title renamed to a duplicate in other case, padded")
        << "pack" << 0 << "  treasure  " << R"(another row already holds the Position Title "treasure".)"
        << QStringList();
    QTest::newRow("den title renamed to blanks alone") << "den" << 0 << "   " << "Position Title must not be empty."
                                                       << QStringList();
    // Any rank could be typed here; the rank itself is not what is refused.
    QTest::newRow("new den title of blanks alone, with a rank") << "den" << -1 << "   " << "Position Title must not be empty."
                                                                << QStringList();
}

// A title is taken without the blanks around it, before the list's checks:
// blanks alone are the empty title, and a padded title another row holds is
// a duplicate.
void tst_frmPackDenPositions::paddedTitle()
{
    QFETCH(QString, which);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QStringList, titles);
    PositionsDb db;
    db.open();
    DataGrid* g = db.grid(which);
    if (row < 0)
        row = g->Rows();
    const QString table = which == QLatin1String("den") ? QStringLiteral("Den_Titles") : QStringLiteral("Pack_Positions");
    const QString field = which == QLatin1String("den") ? QStringLiteral("Den_Title") : QStringLiteral("Pack_Titles");
    // %1 is used twice, so arg(field, table) puts the field in both places; for den the query is
    // "Select Den_Title, Sort_Order From Den_Titles Order By Den_Title".
    const QString sql = QStringLiteral("Select %1, Sort_Order From %2 Order By %1").arg(field, table);
    const QStringList before = pairs(sql);

    // A new row's rank first, so that a title of blanks alone still leaves a row to write.
    if (row == g->Rows() && typed.trimmed().isEmpty()) {
        QVERIFY(type(g, row, 1, QStringLiteral("7")));
        QVERIFY(type(g, row, 0, typed));
    } else {
        QVERIFY(type(g, row, 0, typed));
    }
    g->SetRow(row == 0 ? 1 : 0);
    // An empty reason means the row is expected to be written with no box at all.
    if (reason.isEmpty()) {
        QCOMPARE(db.boxes.count(), 0);
        QStringList stored;
        for (const QString& pair : pairs(sql))
            stored << pair.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(stored, titles);
    } else {
        // Exactly one box, naming the trimmed title or the empty title.
        QCOMPARE(db.boxes.prompts(),
                 QStringList{QStringLiteral("The row was not saved: ") + reason
                             + QStringLiteral("\r\nCorrect it, or press Esc to undo the changes to the row.")});
        QCOMPARE(g->Row(), row);
        // No title or rank in the table changed.
        QCOMPARE(pairs(sql), before);
    }
}

void tst_frmPackDenPositions::deleteThePickedTitle_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("row"); // whose selector is clicked
    QTest::addColumn<QString>("title");
    // The rows are indexes into kDenTitles and kPackTitles: 3 is "Co-Den Leader", 5 is "Den Chief"
    // (the last den title) and 4 is "Secretary".
    QTest::newRow("den title") << "den" << 3 << "Co-Den Leader";
    QTest::newRow("den title, the last") << "den" << 5 << "Den Chief";
    QTest::newRow("pack title") << "pack" << 4 << "Secretary";
}

// A click on a row's selector makes that row current and shows it
// selected, with the keys in its grid (whichever grid had them); Delete then
// asks about that title and deletes it alone.
void tst_frmPackDenPositions::deleteThePickedTitle()
{
    QFETCH(QString, which);
    QFETCH(int, row);
    QFETCH(QString, title);
    PositionsDb db;
    frmPackDenPositions* w = db.open();
    // The focus checks below need the window to be active first.
    QVERIFY(QTest::qWaitForWindowActive(w));
    DataGrid* g = db.grid(which);
    DataGrid* other = db.grid(which == QLatin1String("den") ? QStringLiteral("pack") : QStringLiteral("den"));
    // Focus starts in the other grid, so the selector click itself has to move the keys into this
    // grid.
    other->View()->setFocus();
    QCOMPARE(g->Row(), 0);
    const QStringList before = PositionsDb::column(g, 0);

    clickSelector(g, row);
    QCOMPARE(g->Row(), row);
    // FieldName(0) is the title field, and ColumnText reads it on the current row.
    QCOMPARE(g->ColumnText(g->GetDataSource()->FieldName(0)), title);
    // The empty parent is the model's root, where the grid's rows lie.
    QVERIFY(g->View()->selectionModel()->isRowSelected(row, {}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g->View()));

    // Yes is queued before Delete, which asks about the row before deleting it.
    db.boxes.queue(vbYes);
    // The key goes to the widget holding focus, which was just checked to be this grid's view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(db.boxes.prompts(), QStringList{"Delete the current row?\r\nPosition Title: \"" + title + "\""});
    QCOMPARE(db.boxes.last().title, g->Caption());
    QStringList left = before;
    // The titles are unique, so removeAll takes out the one deleted row.
    left.removeAll(title);
    QCOMPARE(PositionsDb::column(g, 0), left);
    // The other grid still shows its full list.
    QCOMPARE(PositionsDb::column(other, 0), which == QLatin1String("den") ? kPackTitles : kDenTitles);
    const QString table = which == QLatin1String("den") ? QStringLiteral("Den_Titles") : QStringLiteral("Pack_Positions");
    // The table holds as many rows as the grid shows after the delete.
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From ") + table), left.size());
    // The delete writes only to the title table.
    QCOMPARE(PositionsDb::positions(), (QStringList{"Den Leader|1", "Cub Master|1"}));
    QCOMPARE(db.errors.reports.size(), 0);
}

// Refresh reads its own list again, after writing a title still being typed.
void tst_frmPackDenPositions::refreshReadsAgain()
{
    PositionsDb db;
    frmPackDenPositions* w = db.open();
    // Written on the program's connection while the window is open; rank 0 sorts these titles
    // before every rank the window already shows.
    MainDB.Execute(QStringLiteral("Insert Into Den_Titles (Den_Title, Sort_Order) Values ('Assistant', 0)"));
    MainDB.Execute(QStringLiteral("Insert Into Pack_Positions (Pack_Titles, Sort_Order) Values ('Webmaster', 0)"));
    // Row 6 is the den new-row line (six den titles), and false leaves the cell's editor open.
    QVERIFY(type(w->dbgDenPositions, 6, 0, QStringLiteral("Typed Title"), false));

    w->cmdRefreshDenPostions->click();
    // A title without a rank comes first.
    QCOMPARE(PositionsDb::column(w->dbgDenPositions, 0), QStringList({"Typed Title", "Assistant"}) + kDenTitles);
    // Refresh brings the current row back to 0.
    QCOMPARE(w->dbgDenPositions->Row(), 0);
    QCOMPARE(w->dbgPackPositions->Rows(), 10); // not read again

    w->cmdRefreshPackPostions->click();
    // Ten pack titles plus "Webmaster", whose rank 0 sorts it first.
    QCOMPARE(w->dbgPackPositions->Rows(), 11);
    QCOMPARE(cell(w->dbgPackPositions, 0, 0), QStringLiteral("Webmaster"));
    QCOMPARE(shownCaptions(w->dbgPackPositions), (QStringList{"Position Title", "Sort Rank"}));
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmPackDenPositions::closeWritesTypedTitle_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("enter"); // else the cell's editor is still open
    QTest::newRow("den, cell left") << "den" << true;
    QTest::newRow("pack, editor open") << "pack" << false;
}

// Close writes a new title typed and not yet written, then closes.
void tst_frmPackDenPositions::closeWritesTypedTitle()
{
    QFETCH(QString, which);
    QFETCH(bool, enter);
    PositionsDb db;
    db.open();
    DataGrid* g = db.grid(which);
    // The title goes on the new-row line with no rank typed.
    QVERIFY(type(g, g->Rows(), 0, QStringLiteral("Popcorn Kernel"), enter));
    db.window->Command1->click();
    QVERIFY(!Windows::Find(QStringLiteral("frmPackDenPositions")));
    // Together with the count below, this shows the title was written once and its rank left Null.
    QVERIFY(PositionsDb::rank(which, QStringLiteral("Popcorn Kernel")).isNull());
    QCOMPARE(rowCount(MainDB, which == QLatin1String("den")
                                  ? QStringLiteral("Select * From Den_Titles Where Den_Title = 'Popcorn Kernel'")
                                  : QStringLiteral("Select * From Pack_Positions Where Pack_Titles = 'Popcorn Kernel'")),
             1);
    QCOMPARE(db.boxes.count(), 0);
}

// The window holds no read open on the file: the program's connection (and
// any other) writes at once while it is open, a title being typed included.
void tst_frmPackDenPositions::mainDbWritesWhileOpen()
{
    PositionsDb db;
    frmPackDenPositions* w = db.open();
    // The file is checked free both before and during typing.
    QVERIFY(fileFreeForWriting(AppFolder + DbFileName));
    // The update is expected to report one row changed.
    QCOMPARE(MainDB.Execute(QStringLiteral("Update Den_Titles Set Sort_Order = 4 Where Den_Title = 'Den Chief'")), 1L);
    // Row 10 is the pack new-row line (ten pack titles), with its editor left open.
    QVERIFY(type(w->dbgPackPositions, 10, 0, QStringLiteral("Typed"), false));
    QVERIFY(fileFreeForWriting(AppFolder + DbFileName));
    // A transaction is opened and committed on the program's connection while the typed row is
    // still pending.
    dao::Transaction fill(MainDB);
    MainDB.Execute(QStringLiteral("Insert Into Leader_Pack_Assn (Position_Title, Leader_SID, Sort_Order) Values "
                                  "('Secretary', 5, 4)"));
    fill.Commit();
    // Update writes the pending typed row and reports success, after the other writes.
    QVERIFY(w->dbgPackPositions->Update());
    // Den assignments come first, then the pack ones with the new assignment after "Cub Master".
    QCOMPARE(PositionsDb::positions(), (QStringList{"Den Leader|1", "Cub Master|1", "Secretary|4"}));
    w->cmdRefreshDenPostions->click();
    // "Den Chief" moved from rank 3 to 4 and is still the last den title, at row 5.
    QCOMPARE(cell(w->dbgDenPositions, 5, 1), QStringLiteral("4"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmPackDenPositions::gridsShowEveryTitle()
{
    PositionsDb db;
    frmPackDenPositions* w = db.open();
    // Row geometry has meaning only once the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (DataGrid* grid : {w->dbgDenPositions, w->dbgPackPositions}) {
        QTableView* view = grid->View();
        const int rows = view->model()->rowCount();
        // The pack grid must have at least ten model rows, ten titles plus the new-row line, so
        // the check below covers a full list; the den grid, with seven, is exempt.
        QVERIFY(rows >= 10 || grid == w->dbgDenPositions);
        // The last line (the new-row line) lies wholly inside the grid.
        const QRect last = view->visualRect(view->model()->index(rows - 1, 0));
        // A bottom above the viewport's height means the whole row is visible with no scrolling;
        // the caption names the grid that fails.
        QVERIFY2(last.bottom() < view->viewport()->height(), qPrintable(grid->Caption()));
    }
}

// QTEST_MAIN creates the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(tst_frmPackDenPositions)
#include "tst_frmPackDenPositions.moc"
