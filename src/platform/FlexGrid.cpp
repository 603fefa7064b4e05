/*
 * Presents a table whose row 0 and column 0 are fixed headings, drawn by the headers of a
 * QTableWidget. Grid row r is view row r - FixedRows; row 0 is the horizontal header, column 0 is
 * the vertical header, and the top-left corner is only a stored text. The current cell lives in
 * row_ and col_ in grid numbers: moveHighlight pushes it to the view with the selection model's
 * signals blocked, and the view's clicks pull it back through takeCurrentCellFromView. Sizes are
 * kept in twips on the header items, with -1 for none set, and converted at the widget's logical
 * DPI.
 */
#include "platform/FlexGrid.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyle>
#include <QItemSelectionModel>
#include <QSignalBlocker>

#include <algorithm>
#include <stdexcept>

namespace {

// Header items keep a column's width and alignment, or a row's height.
constexpr int TwipsRole = Qt::UserRole;
// Column header items keep the column's flex alignment code under this role; applyAlignment reads
// it for every data cell of the column.
constexpr int AlignmentRole = Qt::UserRole + 1;

// Width of a new column, of the fixed first column, and of any column given a negative width.
constexpr int DefaultColPixels = 64;

Qt::Alignment qtAlignment(int flex, const QString& text)
{
    switch (flex) {
    case flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case flexAlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case flexAlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case flexAlignCenterCenter: return Qt::AlignCenter;
    case flexAlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case flexAlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case flexAlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    // General alignment: " 12.5 " parses as a number and goes right, while "abc" and the empty
    // text do not and go left.
    default: {
        // General: numbers to the right, other texts to the left.
        bool number = false;
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    }
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    auto* top = horizontalHeader();
    // Fixed sections with a zero minimum mean widths change only through SetColWidth and
    // WidenToContents, and a small twips width is not raised to a style minimum.
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setSectionsClickable(false);
    top->setHighlightSections(false);
    top->setMinimumSectionSize(0);
    top->setDefaultSectionSize(DefaultColPixels);
    top->setDefaultAlignment(Qt::AlignCenter);

    auto* left = verticalHeader();
    left->setSectionResizeMode(QHeaderView::Fixed);
    left->setSectionsClickable(true);
    left->setHighlightSections(false);
    left->setMinimumSectionSize(0);
    left->setDefaultSectionSize(defaultRowPixels());
    left->setDefaultAlignment(Qt::AlignCenter);
    left->setFixedWidth(DefaultColPixels);
    top->setFixedHeight(defaultRowPixels());

    // Keeps row_ and col_ in step when the user moves in the view; moveHighlight blocks this
    // signal while it moves the view itself.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int viewRow, int viewCol, int, int) { takeCurrentCellFromView(viewRow, viewCol); });
    connect(this, &QTableWidget::cellClicked, this, [this](int viewRow, int viewCol) {
        takeCurrentCellFromView(viewRow, viewCol);
        emit Click();
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int viewRow, int viewCol) {
        takeCurrentCellFromView(viewRow, viewCol);
        emit DblClick();
    });
    // The fixed first column: a click there chooses its row, column 0.
    connect(left, &QHeaderView::sectionClicked, this, [this](int viewRow) {
        // View rows start after the fixed row, so view row 0 is grid row FixedRows.
        SetRow(viewRow + FixedRows);
        SetCol(0);
        emit Click();
    });
    connect(left, &QHeaderView::sectionDoubleClicked, this, [this](int viewRow) {
        SetRow(viewRow + FixedRows);
        SetCol(0);
        emit DblClick();
    });

    // A new grid has two rows and two columns: one data cell.
    SetRows(2);
    SetCols(2);
}

int FlexGrid::defaultRowPixels() const
{
    return fontMetrics().height() + 4;
}

int FlexGrid::twipsToPixelsX(int twips) const
{
    // At 96 DPI, 1440 twips give 96 pixels, and 100 twips give 6.67, which rounds to 7.
    return qRound(twips * logicalDpiX() / 1440.0);
}

int FlexGrid::twipsToPixelsY(int twips) const
{
    return qRound(twips * logicalDpiY() / 1440.0);
}

int FlexGrid::pixelsToTwipsX(int pixels) const
{
    // At 96 DPI, 7 pixels read back as 105 twips, not the 100 that produced them.
    return qRound(pixels * 1440.0 / logicalDpiX());
}

int FlexGrid::pixelsToTwipsY(int pixels) const
{
    return qRound(pixels * 1440.0 / logicalDpiY());
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= Rows())
        throw std::out_of_range("FlexGrid: row " + std::to_string(row) + " out of range");
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= Cols())
        throw std::out_of_range("FlexGrid: column " + std::to_string(col) + " out of range");
}

QTableWidgetItem* FlexGrid::newRowHeader() const
{
    auto* item = new QTableWidgetItem(QString());
    // -1 means no height has been set, so RowHeight reports the current pixel height in twips.
    item->setData(TwipsRole, -1);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem* FlexGrid::newColHeader() const
{
    auto* item = new QTableWidgetItem(QString());
    item->setData(TwipsRole, -1);
    // New columns start with general alignment, which aligns each cell by whether its text is a
    // number.
    item->setData(AlignmentRole, int(flexAlignGeneral));
    // A heading wider than its column takes a second line when the header
    // row is high enough for it ("Scout or" over "Adult").
    item->setData(Qt::TextAlignmentRole, int(Qt::AlignCenter) | int(Qt::TextWordWrap));
    return item;
}

void FlexGrid::SetRows(int rows)
{
    // rows counts the fixed row, so the view gets rows - FixedRows; SetRows(FixedRows) leaves only
    // the headings.
    if (rows < FixedRows)
        throw std::out_of_range("FlexGrid: a grid keeps its fixed row");
    const int before = rowCount();
    {
        // Blocked so a shrinking view cannot report a moved current cell and overwrite row_ before
        // clampCurrentCell sets it.
        const QSignalBlocker quiet(selectionModel());
        setRowCount(rows - FixedRows);
    }
    for (int r = before; r < rowCount(); ++r)
        setVerticalHeaderItem(r, newRowHeader());
    // A grid that gets its first data rows starts on the first of them.
    if (before == 0 && rowCount() > 0 && row_ < FixedRows)
        row_ = FixedRows;
    clampCurrentCell();
}

void FlexGrid::SetCols(int cols)
{
    if (cols < FixedCols)
        throw std::out_of_range("FlexGrid: a grid keeps its fixed column");
    const int before = columnCount();
    {
        const QSignalBlocker quiet(selectionModel());
        setColumnCount(cols - FixedCols);
    }
    // Only new columns get a header item and the default width; existing columns keep theirs.
    for (int c = before; c < columnCount(); ++c) {
        setHorizontalHeaderItem(c, newColHeader());
        horizontalHeader()->resizeSection(c, DefaultColPixels);
    }
    if (before == 0 && columnCount() > 0 && col_ < FixedCols)
        col_ = FixedCols;
    clampCurrentCell();
}

void FlexGrid::clampCurrentCell()
{
    // Pulls the current cell back inside after a shrink. For example, row_ 5 with Rows() now 3
    // becomes 2; with only the fixed row left it becomes 0, which moveHighlight shows as no
    // current cell.
    row_ = qMin(row_, Rows() - 1);
    col_ = qMin(col_, Cols() - 1);
    moveHighlight();
}

void FlexGrid::SetRow(int row)
{
    checkRow(row);
    row_ = row;
    moveHighlight();
}

void FlexGrid::SetCol(int col)
{
    checkCol(col);
    col_ = col;
    moveHighlight();
}

void FlexGrid::moveHighlight()
{
    // The view follows the current cell; its own change signal must not
    // write the cell back while it does.
    const QSignalBlocker quiet(selectionModel());
    // The fixed row has no view row, so a current cell there clears the view's. A current col_ of
    // 0 highlights the first data column.
    if (row_ >= FixedRows && columnCount() > 0)
        setCurrentCell(row_ - FixedRows, qMax(col_ - FixedCols, 0));
    else
        setCurrentCell(-1, -1);
    viewport()->update();
}

void FlexGrid::takeCurrentCellFromView(int viewRow, int viewCol)
{
    // The view reports -1 when its current cell is cleared; row_ and col_ then keep their last
    // values.
    if (viewRow < 0 || viewCol < 0)
        return;
    row_ = viewRow + FixedRows;
    col_ = viewCol + FixedCols;
}

const QTableWidgetItem* FlexGrid::cellItem(int row, int col) const
{
    // The corner has no item; its text lives in cornerText_. A data cell that was never written
    // also returns nullptr.
    if (row == 0 && col == 0)
        return nullptr;
    if (row == 0)
        return horizontalHeaderItem(col - FixedCols);
    if (col == 0)
        return verticalHeaderItem(row - FixedRows);
    return item(row - FixedRows, col - FixedCols);
}

QTableWidgetItem* FlexGrid::cellItem(int row, int col, bool create)
{
    auto* it = const_cast<QTableWidgetItem*>(std::as_const(*this).cellItem(row, col));
    // Only data cells are created here; header items are made when rows and columns are added.
    if (!it && create && row > 0 && col > 0) {
        it = new QTableWidgetItem;
        applyAlignment(it, col);
        setItem(row - FixedRows, col - FixedCols, it);
    }
    return it;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    if (row == 0 && col == 0)
        return cornerText_;
    const auto* it = cellItem(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    checkRow(row);
    checkCol(col);
    if (row == 0 && col == 0) {
        cornerText_ = text;
        return;
    }
    auto* it = cellItem(row, col, true);
    it->setText(text);
    // General alignment depends on the text, so it is worked out again after each write. Heading
    // cells keep their own centred alignment.
    if (row > 0 && col > 0)
        applyAlignment(it, col);
}

void FlexGrid::applyAlignment(QTableWidgetItem* item, int col) const
{
    item->setTextAlignment(qtAlignment(ColAlignment(col), item->text()));
}

void FlexGrid::WidenToContents(int col)
{
    checkCol(col);
    if (col < FixedCols)
        return;
    const int section = col - FixedCols;
    int needed = horizontalHeader()->sectionSizeHint(section);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The header's hint and each data row's delegate hint, plus 1 pixel for the grid line when
    // shown, set the needed width. The column only ever grows.
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex index = model()->index(row, section);
        needed = std::max(needed, itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0));
    }
    if (columnWidth(section) < needed)
        horizontalHeader()->resizeSection(section, needed);
}

int FlexGrid::ContentsWidth() const
{
    // Both frame edges, the heading column and room for a vertical scroll bar, then each visible
    // column.
    int width = 2 * frameWidth() + verticalHeader()->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int section = 0; section < columnCount(); ++section)
        if (!isColumnHidden(section))
            width += columnWidth(section);
    return width;
}

int FlexGrid::ColWidth(int col) const
{
    checkCol(col);
    // Twips that were set are returned unchanged; only when none were set is the pixel width
    // converted back.
    if (col == 0)
        return firstColWidth_ >= 0 ? firstColWidth_ : pixelsToTwipsX(verticalHeader()->width());
    const int twips = horizontalHeaderItem(col - FixedCols)->data(TwipsRole).toInt();
    return twips >= 0 ? twips : pixelsToTwipsX(columnWidth(col - FixedCols));
}

void FlexGrid::SetColWidth(int col, int twips)
{
    checkCol(col);
    // A negative width restores the default 64 pixels and records -1, so ColWidth reports the
    // pixel width again.
    const int pixels = twips < 0 ? DefaultColPixels : twipsToPixelsX(twips);
    if (col == 0) {
        firstColWidth_ = twips < 0 ? -1 : twips;
        verticalHeader()->setFixedWidth(pixels);
        return;
    }
    horizontalHeaderItem(col - FixedCols)->setData(TwipsRole, twips < 0 ? -1 : twips);
    horizontalHeader()->resizeSection(col - FixedCols, pixels);
}

int FlexGrid::ColAlignment(int col) const
{
    checkCol(col);
    if (col == 0)
        return firstColAlignment_;
    return horizontalHeaderItem(col - FixedCols)->data(AlignmentRole).toInt();
}

void FlexGrid::SetColAlignment(int col, int alignment)
{
    checkCol(col);
    // Accepts only codes from flexAlignLeftTop to flexAlignGeneral; anything else throws before
    // anything changes.
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        throw std::out_of_range("FlexGrid: no such alignment");
    if (col == 0) {
        firstColAlignment_ = alignment;
        return;
    }
    horizontalHeaderItem(col - FixedCols)->setData(AlignmentRole, alignment);
    // Existing cells of the column take the new alignment at once; cells made later get it through
    // cellItem.
    for (int r = 0; r < rowCount(); ++r)
        if (auto* it = item(r, col - FixedCols))
            applyAlignment(it, col);
}

int FlexGrid::RowHeight(int row) const
{
    checkRow(row);
    if (row == 0)
        return headerRowHeight_ >= 0 ? headerRowHeight_ : pixelsToTwipsY(horizontalHeader()->height());
    const int twips = verticalHeaderItem(row - FixedRows)->data(TwipsRole).toInt();
    return twips >= 0 ? twips : pixelsToTwipsY(rowHeight(row - FixedRows));
}

void FlexGrid::SetRowHeight(int row, int twips)
{
    checkRow(row);
    const int pixels = twips < 0 ? defaultRowPixels() : twipsToPixelsY(twips);
    if (row == 0) {
        headerRowHeight_ = twips < 0 ? -1 : twips;
        horizontalHeader()->setFixedHeight(pixels);
        return;
    }
    verticalHeaderItem(row - FixedRows)->setData(TwipsRole, twips < 0 ? -1 : twips);
    verticalHeader()->resizeSection(row - FixedRows, pixels);
}

void FlexGrid::AddItem(const QString& itemText, int index)
{
    // A negative index appends. Otherwise any row from FixedRows to Rows() is accepted, and Rows()
    // also appends.
    const int row = index < 0 ? Rows() : index;
    if (row < FixedRows || row > Rows())
        throw std::out_of_range("FlexGrid: no such row to insert at");
    {
        const QSignalBlocker quiet(selectionModel());
        insertRow(row - FixedRows);
    }
    setVerticalHeaderItem(row - FixedRows, newRowHeader());
    // Tab-separated parts fill columns from 0, so the first part becomes the row's heading; parts
    // beyond the last column are dropped.
    const QStringList parts = itemText.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < Cols(); ++c)
        SetTextMatrix(row, c, parts[c]);
    // The first data row becomes current when none was. An insert at or above the current row
    // moves row_ down so the same row stays current: with row_ 3, an insert at 2 gives 4.
    if (Rows() == FixedRows + 1 && row_ < FixedRows)
        row_ = FixedRows;
    else if (row <= row_)
        ++row_;
    moveHighlight();
}

void FlexGrid::RemoveItem(int row)
{
    checkRow(row);
    if (row < FixedRows)
        throw std::out_of_range("FlexGrid: the fixed row cannot be removed");
    {
        const QSignalBlocker quiet(selectionModel());
        removeRow(row - FixedRows);
    }
    // Removing a row above the current one keeps the same row current. Removing the current row
    // leaves row_ on the row that slid into its place, or, if it was the last, on the new last
    // row.
    if (row < row_)
        --row_;
    clampCurrentCell();
}

void FlexGrid::Clear()
{
    cornerText_.clear();
    // Empties the text of every heading and existing data cell but keeps rows, columns, sizes and
    // alignments; no item is created for an empty cell.
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c)
            if (auto* it = cellItem(r, c, false))
                it->setText(QString());
}
