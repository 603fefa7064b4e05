/*
 * Checks a grid widget that keeps a text matrix of Rows() by Cols() cells, where row 0 and column
 * 0 are fixed and shown in the horizontal and vertical headers, while data cell (r, c) sits at
 * table index (r - 1, c - 1). Each slot builds its own FlexGrid, usually sized and filled by fill.
 * It drives the grid through the matrix calls such as SetRows, SetTextMatrix, AddItem, RemoveItem
 * and SetRow. It then compares the result both through those accessors and through the underlying
 * table items, headers and sizes. The mouse tests show the widget and wait until it is exposed
 * before sending events, because visualRect and header positions only give real geometry then.
 */
#include "platform/FlexGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

// Each private slot is one test case run by QTEST_MAIN; a slot ending in _data feeds rows to the
// slot of the same name, and the class keeps no state between slots.
class tst_FlexGrid : public QObject {
    Q_OBJECT

private:
    // A shown grid of `rows` x `cols` whose data cell (r, c) holds "r,c".
    static void fill(FlexGrid& g, int rows, int cols)
    {
        // Rows and columns are sized before any text is written, because SetTextMatrix throws
        // std::out_of_range for a cell outside the current size.
        g.SetRows(rows);
        g.SetCols(cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                g.SetTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }
    // Starts at row 0, so element 0 is the header-row text and element r is data row r; used to
    // compare whole columns after rows move.
    static QStringList column(const FlexGrid& g, int col)
    {
        QStringList out;
        for (int r = 0; r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }

private slots:
    // A default grid is 2 by 2, so with one fixed row and one fixed column exactly one data cell,
    // (1, 1), exists, and it starts as the current cell with no edit trigger set.
    void newGridHasOneDataCell()
    {
        FlexGrid g;
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.Cols(), 2);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 1);
        QCOMPARE(g.TextMatrix(1, 1), QString());
        QCOMPARE(g.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // One row for each kind of cell in a 3 by 4 grid: the corner, a header-row cell, a
    // fixed-column cell and an ordinary data cell.
    void everyCellKeepsItsText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("corner") << 0 << 0;
        QTest::newRow("header row") << 0 << 3;
        QTest::newRow("fixed column") << 2 << 0;
        QTest::newRow("data cell") << 2 << 3;
    }
    // Text and SetText work on the cell picked by SetRow and SetCol, fixed cells included, and
    // must read and write the same storage as TextMatrix.
    void everyCellKeepsItsText()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        FlexGrid g;
        g.SetRows(3);
        g.SetCols(4);
        g.SetTextMatrix(row, col, QStringLiteral("X"));
        QCOMPARE(g.TextMatrix(row, col), QStringLiteral("X"));
        g.SetRow(row);
        g.SetCol(col);
        QCOMPARE(g.Text(), QStringLiteral("X"));
        g.SetText(QStringLiteral("Y"));
        QCOMPARE(g.TextMatrix(row, col), QStringLiteral("Y"));
    }

    void fixedRowAndColumnAreTheHeaders()
    {
        FlexGrid g;
        fill(g, 3, 3);
        // The 3 by 3 grid shows as a 2 by 2 table: TextMatrix(0, 2) is horizontal header item 1,
        // TextMatrix(1, 0) is vertical header item 0, and TextMatrix(2, 2) is table item (1, 1).
        QCOMPARE(g.rowCount(), 2);
        QCOMPARE(g.columnCount(), 2);
        QCOMPARE(g.horizontalHeaderItem(1)->text(), QStringLiteral("0,2"));
        QCOMPARE(g.verticalHeaderItem(0)->text(), QStringLiteral("1,0"));
        QCOMPARE(g.item(1, 1)->text(), QStringLiteral("2,2"));
    }

    void fewerRowsKeepTheHeaderRow()
    {
        FlexGrid g;
        fill(g, 4, 3);
        // One row leaves only the header row, so no data row can be current and Row() drops to 0.
        g.SetRows(1);
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.Row(), 0);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("0,1"));
        // Growing back makes row 1 current again; the new rows come back empty in the fixed column
        // too, while the header row keeps its earlier texts.
        g.SetRows(3);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.TextMatrix(2, 1), QString());
        QCOMPARE(g.TextMatrix(2, 0), QString());
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("0,2"));
    }

    // With SetRows(3) and the default two columns the valid cells are rows 0 to 2 and columns 0 to
    // 1, so each row here steps just past one edge.
    void outsideTheGridIsAnError_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("row past the end") << 3 << 1;
        QTest::newRow("negative row") << -1 << 1;
        QTest::newRow("column past the end") << 1 << 2;
    }
    void outsideTheGridIsAnError()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        FlexGrid g;
        g.SetRows(3);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.TextMatrix(row, col));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.SetTextMatrix(row, col, "a"));
        // These two calls don't depend on the data row: a grid of zero rows and removing the
        // header row are refused in every row.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.SetRows(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.RemoveItem(0));
    }

    // Sizes are set and read in twips; the test converts with logicalDpiX() / 1440 so its
    // expectations hold at any screen resolution.
    void widthsAndHeightsAreTwips()
    {
        FlexGrid g;
        g.SetCols(4);
        const double pxPerTwip = g.logicalDpiX() / 1440.0;
        g.SetColWidth(0, 200);
        g.SetColWidth(1, 2200);
        g.SetColWidth(2, 450);
        QCOMPARE(g.ColWidth(0), 200);
        QCOMPARE(g.ColWidth(1), 2200);
        QCOMPARE(g.ColWidth(2), 450);
        // Column 0 is the fixed column, so its width sets the vertical header's width, and grid
        // column 1 is table column 0. At 96 dpi, for example, 2200 twips is 2200 * 96 / 1440 =
        // 146.7, rounded to 147 pixels.
        QCOMPARE(g.verticalHeader()->width(), qRound(200 * pxPerTwip));
        QCOMPARE(g.columnWidth(0), qRound(2200 * pxPerTwip));
        QCOMPARE(g.columnWidth(1), qRound(450 * pxPerTwip));
        // An unset column keeps the default width, reported in twips.
        QCOMPARE(g.ColWidth(3), g.pixelsToTwipsX(g.columnWidth(2)));
        // Keeps the comparison above from passing with both sides at zero.
        QVERIFY(g.ColWidth(3) > 0);

        // Row 0 is the header row, so its height sets the horizontal header's height and row 1 is
        // table row 0; at 96 dpi 500 twips is 33.3, rounded to 33 pixels.
        g.SetRowHeight(0, 500);
        g.SetRowHeight(1, 300);
        QCOMPARE(g.RowHeight(0), 500);
        QCOMPARE(g.RowHeight(1), 300);
        QCOMPARE(g.horizontalHeader()->height(), qRound(500 * g.logicalDpiY() / 1440.0));
        QCOMPARE(g.rowHeight(0), qRound(300 * g.logicalDpiY() / 1440.0));
    }

    // A set width belongs to its column: resizing the rows leaves it in place, while removing the
    // column and adding it back drops it.
    void widthsFollowTheirColumns()
    {
        FlexGrid g;
        g.SetCols(3);
        g.SetColWidth(2, 800);
        g.SetRows(1);
        g.SetRows(5);
        QCOMPARE(g.ColWidth(2), 800);
        g.SetCols(2);
        g.SetCols(3);
        // Table column 1 is grid column 2, so this compares the reported width with the width the
        // table now gives that same column.
        QCOMPARE(g.ColWidth(2), g.pixelsToTwipsX(g.columnWidth(1))); // the default again
    }

    // Each row pairs a grid alignment constant with the Qt flags it must put on the items.
    void alignmentAppliesToDataCells_data()
    {
        QTest::addColumn<int>("flex");
        QTest::addColumn<int>("qt");
        QTest::newRow("centre") << int(flexAlignCenterCenter) << int(Qt::AlignCenter);
        QTest::newRow("left, vertically centred") << int(flexAlignLeftCenter) << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("centre, top") << int(flexAlignCenterTop) << int(Qt::AlignHCenter | Qt::AlignTop);
    }
    void alignmentAppliesToDataCells()
    {
        QFETCH(int, flex);
        QFETCH(int, qt);
        FlexGrid g;
        g.SetRows(3);
        g.SetCols(3);
        // Text is written before and after the alignment is set, and AddItem adds a third row, so
        // each way a data cell gets its item is covered.
        g.SetTextMatrix(1, 2, "before");
        g.SetColAlignment(2, flex);
        g.SetTextMatrix(2, 2, "after");
        // The two tabs put "added" in column 2 of a new row 3, which is table row 2, leaving
        // columns 0 and 1 empty.
        g.AddItem("\t\tadded");
        QCOMPARE(g.ColAlignment(2), flex);
        // Table column 1 is grid column 2; table rows 0 to 2 are the three data rows written
        // above.
        QCOMPARE(g.item(0, 1)->textAlignment(), qt);
        QCOMPARE(g.item(1, 1)->textAlignment(), qt);
        QCOMPARE(g.item(2, 1)->textAlignment(), qt);
    }

    void addItemSplitsAtTabs()
    {
        FlexGrid g;
        // Five columns and only the header row, so the first AddItem gives data row 1.
        g.SetCols(5);
        g.SetRows(1);
        // The pieces fill columns from 0 upwards, so the leading space lands in the fixed column;
        // a line with fewer pieces leaves the remaining cells empty.
        g.AddItem(" \tAnn Lee\t3\tScout\t7");
        g.AddItem("X\tBo Ray");
        QCOMPARE(g.Rows(), 3);
        // Adding to a grid with no data row makes the first added row current.
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral(" "));
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("Ann Lee"));
        QCOMPARE(g.TextMatrix(1, 4), QStringLiteral("7"));
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("X"));
        QCOMPARE(g.TextMatrix(2, 2), QString());
        // An index places the row there and pushes the rows below down: Cy Moe becomes row 1, Ann
        // Lee row 2, Bo Ray row 3, and the current row moves with Ann Lee.
        g.AddItem("first\tCy Moe", 1);
        QCOMPARE(column(g, 1), (QStringList{"", "Cy Moe", "Ann Lee", "Bo Ray"}));
        QCOMPARE(g.Row(), 2); // still on Ann Lee's row
    }

    // Each row gives the current row before, the row removed and the current row expected after,
    // in a grid with data rows 1 to 3. Removing a row above the current one shifts it up. Removing
    // the current row or one below it keeps the index, unless that index no longer exists.
    void removeItemMovesTheRowsBelowUp_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("row above the current") << 3 << 1 << 2;
        QTest::newRow("the current row") << 2 << 2 << 2;
        QTest::newRow("the current last row") << 3 << 3 << 2;
        QTest::newRow("row below the current") << 1 << 2 << 1;
    }
    void removeItemMovesTheRowsBelowUp()
    {
        QFETCH(int, current);
        QFETCH(int, removed);
        QFETCH(int, currentAfter);
        FlexGrid g;
        fill(g, 4, 2);
        g.SetRow(current);
        g.RemoveItem(removed);
        QCOMPARE(g.Rows(), 3);
        QStringList expected{"0,1", "1,1", "2,1", "3,1"};
        // Row r held "r,1" in column 1, so dropping entry `removed` gives the texts left, in
        // order.
        expected.removeAt(removed);
        QCOMPARE(column(g, 1), expected);
        // Fixed-column texts must move with their rows; the first character of each remaining
        // column-1 text is its original row number. For removed = 1 the data rows hold "2,1" and
        // "3,1", so column 0 must read "2,0" and "3,0".
        QCOMPARE(column(g, 0).mid(1), (QStringList{expected[1].left(1) + ",0", expected[2].left(1) + ",0"}));
        QCOMPARE(g.Row(), currentAfter);
        // The table has no header row, so its current row is Row() minus one.
        QCOMPARE(g.currentRow(), currentAfter - 1);
    }

    void removingTheLastDataRowLeavesTheHeader()
    {
        FlexGrid g;
        fill(g, 2, 2);
        // The only data row is removed, which is allowed, unlike removing row 0.
        g.RemoveItem(1);
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.Row(), 0);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("0,1"));
    }

    void clearEmptiesTextsOnly()
    {
        FlexGrid g;
        fill(g, 3, 3);
        g.SetColWidth(1, 900);
        // Clear empties every text, header cells included, but keeps the row and column counts and
        // the width set before.
        g.Clear();
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(g.ColWidth(1), 900);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(g.TextMatrix(r, c), QString());
    }

    void hidingIsTheGridsOwnFlag()
    {
        // The parent is never shown here, so isVisible() is false even though the grid itself was
        // never hidden.
        QWidget parent;
        FlexGrid g(&parent);
        QVERIFY(g.Visible()); // the parent is not shown, the grid is not hidden
        g.SetVisible(false);
        // Visible reads back the grid's own flag as SetVisible left it.
        QVERIFY(!g.Visible());
        parent.show();
        // Showing the parent doesn't show a grid hidden on its own.
        QVERIFY(!g.isVisible());
        g.SetVisible(true);
        // Once the flag is cleared, the grid shows because its parent is now shown.
        QVERIFY(g.isVisible());
    }

    void mouseChoosesTheCurrentCell()
    {
        FlexGrid g;
        fill(g, 4, 3);
        // The widget must be shown and exposed before visualRect returns geometry that clicks can
        // use.
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy clicks(&g, &FlexGrid::Click);
        QSignalSpy doubles(&g, &FlexGrid::DblClick);

        // Table index (2, 1) is grid cell (3, 2), whose text fill wrote as "3,2".
        const QRect cell = g.visualRect(g.model()->index(2, 1));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.Col(), 2);
        QCOMPARE(g.Text(), QStringLiteral("3,2"));

        // A double-click is a press and release followed by the double-click.
        const QRect other = g.visualRect(g.model()->index(0, 0));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, other.center());
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, other.center());
        // The press and release before the double-click must not add a second DblClick; the click
        // lands on table (0, 0), which is grid cell (1, 1).
        QCOMPARE(doubles.count(), 1);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 1);
        // With NoEditTriggers a double-click opens no line editor.
        QCOMPARE(g.findChildren<QLineEdit*>().size(), 0); // no editor opened
    }

    void fixedColumnChoosesItsRow()
    {
        FlexGrid g;
        fill(g, 4, 3);
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy doubles(&g, &FlexGrid::DblClick);
        QHeaderView* left = g.verticalHeader();
        // The middle of vertical header section 1, which is table row 1 and so grid row 2.
        const QPoint p(left->width() / 2, left->sectionViewportPosition(1) + left->sectionSize(1) / 2);
        QTest::mouseDClick(left->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(doubles.count(), 1);
        // A double-click in the fixed column makes that fixed cell current: row 2, column 0.
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 0);
        QCOMPARE(g.Text(), QStringLiteral("2,0"));
    }

    void headerRowTakesNoClicks()
    {
        FlexGrid g;
        fill(g, 4, 3);
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Row 2 is made current first, so the check at the end shows that the header clicks left
        // it alone.
        g.SetRow(2);
        QSignalSpy clicks(&g, &FlexGrid::Click);
        QSignalSpy doubles(&g, &FlexGrid::DblClick);
        QHeaderView* top = g.horizontalHeader();
        // Five pixels into header section 0, which is grid column 1 of the header row.
        const QPoint p(top->sectionViewportPosition(0) + 5, top->height() / 2);
        QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(top->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(doubles.count(), 0);
        QCOMPARE(g.Row(), 2);
    }

    // SetRow moves the table's current row too: grid row 4 is table row 3, and header row 0 has no
    // table row, so currentRow() becomes -1.
    void programmaticRowMovesTheHighlight()
    {
        FlexGrid g;
        fill(g, 5, 3);
        g.SetRow(4);
        QCOMPARE(g.currentRow(), 3);
        g.SetRow(0);
        QCOMPARE(g.Row(), 0);
        QCOMPARE(g.currentRow(), -1);
    }
};

// QTEST_MAIN supplies main and the application object; the moc include is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_FlexGrid)
#include "tst_FlexGrid.moc"
