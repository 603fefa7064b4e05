#pragma once
// A data-bound grid: a caption over a table view of the rows of a data
// source (platform/DataSource.h), through a table model of our own
// (platform/DataGridModel.h).
//
//     dcTitles = new DataSource(this);
//     dcTitles->SetDatabaseName(AppFolder + DbFileName);
//     dcTitles->SetRecordSource("Select * from Den_Titles");
//     dbgTitles = named(new DataGrid(this), "dbgTitles");
//     dbgTitles->SetDataSource(dcTitles);
//     dbgTitles->SetReadOnly(false);
//     dcTitles->Refresh();                      // the grid follows at once
//     dbgTitles->LoadLayout(AppFolder + "/Titles.grd");
//
// Cells are read by field name (ColumnText), so a layout that hides or moves
// a column never changes what a caller reads. A click on a row's selector
// (the box left of the row) makes that row current, as a click on a cell does.
//
// Options:
//  - read-only (the default): no edits, no new-row line, no deletes;
//  - editable (SetReadOnly(false)), for a data source whose rows come from one
//    table: cells are edited in place, a new row is typed on the last, empty
//    line, and Delete (with a question that names the row) deletes the
//    current row. A row's
//    edits are written when the current row moves to another row, or by
//    Update(); a refusal of the engine is shown as a message and the row
//    stays as typed, current, for correction; Esc (or CancelUpdate) drops
//    what was typed in it;
//  - a fixed column order (FixColumnOrder): the columns keep the order given
//    whatever the layout file says (captions, widths and visibility still
//    come from it).
//
// Layout files (".grd") are our own JSON, read and never written:
//     { "version": 1,
//       "columns": [ { "field": "Den_Title", "caption": "Position Title", "width": 200 },
//                    { "field": "Sort_Order", "caption": "Sort Rank", "width": 80, "visible": true } ] }
// The columns come in the listed order, each with its caption (default: the
// one the window set with SetColumnCaption, else the field's name), width in
// pixels (default: the grid's) and visibility (default: shown); fields the
// file does not list follow in the record source's order; listed fields the
// record source lacks are passed over. A file that is missing, unreadable,
// not of this form or of another version gives the record source's columns
// in its order, with their field names (or the window's captions).

#include <QFrame>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DataGridModel;
class DataGridView;
class DataSource;
class QLabel;
class QTableView;

namespace dao {
class DaoError;
}

class DataGrid : public QFrame {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void SetDataSource(DataSource* source);
    DataSource* GetDataSource() const;

    // The caption over the grid; none is shown while it is empty. Refusal
    // messages carry it as their title.
    QString Caption() const;
    void SetCaption(const QString& caption);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // Fixes the order of the columns whatever the layout file says: the
    // fields named come first, in that order, the others follow in the record
    // source's order (no names: the record source's order).
    void FixColumnOrder(const QStringList& fields = {});
    bool FixedColumnOrder() const { return fixedColumnOrder_; }
    // A field's caption for when the layout file gives none (the default is
    // the field's name).
    void SetColumnCaption(const QString& field, const QString& caption);
    // Fields whose typed texts are taken without the blanks around them, so a
    // text of blanks alone is an empty one (editable grids).
    void TrimTypedText(const QStringList& fields);

    // Takes the data source's rows anew (after its Refresh) and redraws; what
    // was typed and not written is dropped. The current row is the first.
    void Rebind();
    // Reads a layout file and applies it; false (and the field names) when
    // it cannot be read. The layout holds until the next LoadLayout.
    bool LoadLayout(const QString& path);

    // Rows shown, a new row being typed included, the new-row line not.
    int Rows() const;
    // The current row (from 0), -1 when there is none or it is the new-row line.
    int Row() const;
    void SetRow(int row);
    // A cell of the current row by its field name (without regard to case):
    // its text as shown, or its value. Empty for no current row or no such
    // field.
    QString ColumnText(const QString& field) const;
    QVariant ColumnValue(const QString& field) const;

    // A row typed and not yet written (DataChanged), writing it (true when
    // there was none or it was written; a refusal is shown and the row kept),
    // and dropping it.
    bool DataChanged() const;
    bool Update();
    void CancelUpdate();
    // Deletes the current row from the table, without a question; false when
    // there is none, the grid is read-only, or the engine refuses.
    bool DeleteCurrentRow();
    // What the Delete question names a stored row by: the caption and the
    // stored value of its key (of its first column shown for a table whose
    // key is not one field), as Position Title: "Den Leader". Empty for no
    // such row.
    QString RowName(int row) const;

    QTableView* View() const;
    DataGridModel* Model() const { return model_; }

private:
    struct ColumnLayout {
        QString field;
        QString caption;
        int width = 0;
        bool visible = true;
    };

    void applyLayout();
    void afterReset();
    void currentRowChanged(int current, int previous, int previousColumn);
    void showRefusal(const dao::DaoError& e, bool deleting);
    void deleteAsked();
    void rowSelectorPressed(int row);
    // The field of the first column shown, -1 when none is shown.
    int firstShownColumn() const;
    int fieldIndex(const QString& field) const;

    friend class DataGridView;

    QLabel* caption_;
    DataGridView* view_;
    DataGridModel* model_;
    bool readOnly_ = true;
    bool fixedColumnOrder_ = false;
    QStringList fixedOrder_;
    bool layoutLoaded_ = false;
    QVector<ColumnLayout> layout_;
    QHash<QString, QString> captions_; // the window's, by lower-case field name
    bool restoringRow_ = false;
};
