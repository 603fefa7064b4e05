#pragma once
// The table model behind a data-bound grid (platform/DataGrid.h): one column
// per field of the data source, in the record source's order, one row per
// row read, and, when the grid is editable, the new-row line (the last,
// empty line) on which a new row is typed.
//
// Edits are kept per row: the cells typed into one row make it the pending
// row, shown as typed and written to the table in one go by writePending()
// (the grid calls it when the current row moves to another row, and windows
// through DataGrid::Update()). A refused write leaves the row pending, as
// typed, for correction; discardPending() drops it.

#include "platform/DataSource.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(QObject* parent = nullptr);

    void setSource(DataSource* source);
    DataSource* source() const { return source_; }
    // Edits in place, the new-row line and deleting rows (off by default).
    void setEditable(bool editable);
    bool editable() const { return editable_; }
    // The fields whose typed texts lose the blanks around them before they
    // are taken (names matched without regard to case).
    void setTrimmedFields(const QStringList& fields);
    // Column captions by field; an empty caption shows the field's name.
    void setCaptions(const QStringList& captions);
    QString caption(int field) const;

    // Rows shown (a new row being typed included), the new-row line not counted.
    int dataRows() const;
    bool isNewRowLine(int row) const;
    // The value shown in a cell: as typed in the pending row, else as read.
    QVariant value(int row, int field) const;
    static QString text(const QVariant& value);

    // The pending row, or -1; its typed cells by field.
    int pendingRow() const { return pendingRow_; }
    bool pendingIsNew() const { return pendingNew_; }
    const QMap<int, QVariant>& pendingValues() const { return pendingValues_; }

    // Writes the pending row; true when there was none or it was written.
    // A refusal goes to the refusal handler and the row stays pending.
    bool writePending();
    void discardPending();
    // Deletes a stored row from the table (a pending new row is dropped);
    // a pending row elsewhere is written first. False when refused.
    bool deleteRow(int row);

    // Told of every write the engine refuses.
    std::function<void(const dao::DaoError&, bool deleting)> refusalHandler;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Reads the data source's rows anew (after its Refresh, or to redraw).
    void rebind();

private:
    bool addsRows() const;
    void clearPending();
    void refused(const dao::DaoError& e, bool deleting);
    void rowChanged(int row);

    QPointer<DataSource> source_;
    bool editable_ = false;
    QStringList captions_;
    QStringList trimmedFields_; // lower case
    int pendingRow_ = -1;
    bool pendingNew_ = false;
    QMap<int, QVariant> pendingValues_;
};
