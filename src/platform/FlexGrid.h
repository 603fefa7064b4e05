#pragma once
// A flexible grid: a read-only table with one fixed header row (row 0) and
// one fixed first column (column 0), addressed by row and column numbers that
// count the fixed row and column, so data rows and columns are numbered from 1.
// Widths and heights are given in twips (1/1440 inch; 15 twips make a pixel
// at 96 dpi).
//
// The fixed row is the table's horizontal header and the fixed column its
// vertical header, so both stay in place when the data scrolls. The cell where
// both meet keeps its text but does not show it.

#include <QString>
#include <QTableWidget>
#include <QVector>

enum FlexAlignment {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};

class FlexGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);

    static constexpr int FixedRows = 1;
    static constexpr int FixedCols = 1;

    // Number of rows and columns, the fixed ones included (never below 1).
    // Lowering Rows drops the rows at the end; the header row stays.
    int Rows() const { return rowCount() + FixedRows; }
    void SetRows(int rows);
    int Cols() const { return columnCount() + FixedCols; }
    void SetCols(int cols);

    // The current cell. Setting Row to a data row also moves the highlight.
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);

    // The text of any cell; "" for a cell that was never written.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // The text of the current cell.
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }

    // Column width in twips; -1 restores the default width.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    // Widens the shown column, where its width falls short, so that its
    // caption and each of its texts show whole; ColWidth still reads the
    // width set.
    void WidenToContents(int col);
    // The width in pixels that shows every visible column whole, with the
    // fixed column, the frame and a vertical scroll bar.
    int ContentsWidth() const;
    // Alignment of a column's data cells (the fixed row keeps its own).
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    // Row height in twips; -1 restores the default height.
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);

    // Appends a row (or inserts it before `index`) whose cells take the
    // tab-separated parts of `item`, from column 0 on.
    void AddItem(const QString& item, int index = -1);
    // Removes one data row; the rows below move up.
    void RemoveItem(int row);
    // Empties the text of every cell; rows and columns stay.
    void Clear();

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

    // Conversions at the screen's resolution.
    int twipsToPixelsX(int twips) const;
    int twipsToPixelsY(int twips) const;
    int pixelsToTwipsX(int pixels) const;
    int pixelsToTwipsY(int pixels) const;

signals:
    // A click or double-click on a data row (a cell or its fixed first
    // column); Row and Col are set to the cell first. The header row takes
    // no clicks.
    void Click();
    void DblClick();

private:
    void checkRow(int row) const;
    void checkCol(int col) const;
    QTableWidgetItem* newRowHeader() const;
    QTableWidgetItem* newColHeader() const;
    QTableWidgetItem* cellItem(int row, int col, bool create);
    const QTableWidgetItem* cellItem(int row, int col) const;
    void applyAlignment(QTableWidgetItem* item, int col) const;
    void moveHighlight();
    void takeCurrentCellFromView(int viewRow, int viewCol);
    void clampCurrentCell();
    int defaultRowPixels() const;

    int row_ = 0;
    int col_ = 0;
    // The cell where the fixed row and column meet, and the fixed column's
    // own width and alignment (data columns keep theirs in their header items).
    QString cornerText_;
    int firstColWidth_ = -1;   // twips as set; -1 for the default
    int firstColAlignment_ = flexAlignGeneral;
    int headerRowHeight_ = -1; // twips as set; -1 for the default
};
