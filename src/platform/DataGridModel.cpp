/*
 * Presents a DataSource's rows as a Qt table model and holds the edits of one row until they are
 * written. setSource connects the source's refresh signals to model resets, so pending edits are
 * dropped whenever the rows are read again. setData gathers typed texts into pendingRow_ and
 * pendingValues_, and writePending hands them to the source's updateRow or addRow. A new row
 * exists only in this model until it is written: pendingNew_ adds one row to dataRows, and the
 * new-row line below it is inserted and removed as that row starts and is dropped.
 */
#include "platform/DataGridModel.h"

#include "platform/DateText.h"

DataGridModel::DataGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DataGridModel::setSource(DataSource* source)
{
    if (source == source_)
        return;
    beginResetModel();
    // The old source's signals must stop reaching this model, or its refreshes would reset rows
    // that now belong to another source.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    clearPending();
    source_ = source;
    if (source_) {
        // A refresh replaces the rows: what was typed and not written goes.
        connect(source_, &DataSource::aboutToRefresh, this, [this] {
            // Refresh sends refreshed after this even when its read throws, so this reset is
            // always ended by the endResetModel connection below.
            beginResetModel();
            clearPending();
        });
        connect(source_, &DataSource::refreshed, this, &DataGridModel::endResetModel);
        // A source that is going away can no longer write edits, so they are dropped and the views
        // are reset.
        connect(source_, &QObject::destroyed, this, [this] {
            beginResetModel();
            clearPending();
            endResetModel();
        });
    }
    endResetModel();
}

void DataGridModel::rebind()
{
    beginResetModel();
    clearPending();
    endResetModel();
}

void DataGridModel::setEditable(bool editable)
{
    if (editable == editable_)
        return;
    // A reset, because the row count changes as the new-row line comes and goes, and every cell's
    // editable flag changes too.
    beginResetModel();
    clearPending();
    editable_ = editable;
    endResetModel();
}

void DataGridModel::setTrimmedFields(const QStringList& fields)
{
    trimmedFields_.clear();
    for (const QString& f : fields)
        trimmedFields_ << f.toLower();
}

void DataGridModel::setCaptions(const QStringList& captions)
{
    captions_ = captions;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString DataGridModel::caption(int field) const
{
    // value() gives an empty string past the end of the list, so a field beyond the captions given
    // also shows its name.
    const QString c = captions_.value(field);
    return c.isEmpty() && source_ ? source_->FieldName(field) : c;
}

bool DataGridModel::addsRows() const
{
    return editable_ && source_ && source_->Updatable();
}

int DataGridModel::dataRows() const
{
    // Example: 5 rows read and a new row being typed give 6, and the new-row line, when shown, is
    // row 6.
    return source_ ? source_->RecordCount() + (pendingNew_ ? 1 : 0) : 0;
}

bool DataGridModel::isNewRowLine(int row) const
{
    return addsRows() && row == dataRows();
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return dataRows() + (addsRows() ? 1 : 0);
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !source_ ? 0 : source_->FieldCount();
}

QVariant DataGridModel::value(int row, int field) const
{
    if (!source_)
        return {};
    // A typed cell wins over the value read. In a pending new row, a cell not yet typed shows
    // empty instead of being read from the source.
    if (row == pendingRow_) {
        const auto it = pendingValues_.constFind(field);
        if (it != pendingValues_.constEnd())
            return *it;
        if (pendingNew_)
            return {};
    }
    return source_->Value(row, field);
}

QString DataGridModel::text(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return shortDateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Example: 2024-03-05 14:07:09 shows as 3/5/2024 2:07:09 PM.
        return shortDateText(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("h:mm:ss AP"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits, so 0.1 shows as 0.1 and not with the binary rounding error
        // that a longer form exposes.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // Cells are edited as text, whatever the field's type.
    return text(value(index.row(), index.column()));
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return caption(section);
    // The row selectors: the new-row line and the row being typed are marked.
    if (isNewRowLine(section))
        return QStringLiteral("*");
    if (section == pendingRow_)
        return QStringLiteral("\u270E");
    return QString();
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_ && source_ && source_->FieldWritable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const int field = index.column();
    // One row is typed at a time: the row typed before is written first.
    if (pendingRow_ >= 0 && pendingRow_ != row && !writePending())
        return false;
    QString typed = value.toString();
    if (trimmedFields_.contains(source_->FieldName(field).toLower()))
        typed = typed.trimmed(); // blanks alone are no text
    if (pendingRow_ != row) {
        if (isNewRowLine(row)) {
            if (typed.isEmpty())
                return true; // nothing typed: no new row
            // The line becomes the new row; a new empty line follows it.
            beginInsertRows({}, row + 1, row + 1);
            // Example: with 5 rows read, the line is row 5. Once something is typed there, it
            // becomes pending row 5 and the new line is inserted as row 6.
            pendingNew_ = true;
            pendingRow_ = row;
            pendingValues_.clear();
            endInsertRows();
        } else {
            // A cell left as it shows does not make the row pending, so moving through cells
            // writes nothing.
            if (typed == text(source_->Value(row, field)))
                return true; // unchanged
            pendingRow_ = row;
            pendingNew_ = false;
            pendingValues_.clear();
        }
    }
    pendingValues_.insert(field, typed);
    rowChanged(row);
    return true;
}

void DataGridModel::clearPending()
{
    pendingRow_ = -1;
    pendingNew_ = false;
    pendingValues_.clear();
}

void DataGridModel::rowChanged(int row)
{
    if (row < 0 || columnCount() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

void DataGridModel::refused(const dao::DaoError& e, bool deleting)
{
    // Without a handler, the refusal shows only as the false returned by writePending or
    // deleteRow.
    if (refusalHandler)
        refusalHandler(e, deleting);
}

bool DataGridModel::writePending()
{
    if (pendingRow_ < 0)
        return true;
    const int row = pendingRow_;
    try {
        if (pendingNew_)
            source_->addRow(pendingValues_); // takes the pending row's place
        else
            source_->updateRow(row, pendingValues_);
    } catch (const dao::DaoError& e) {
        refused(e, false);
        return false;
    }
    // After an add, the source holds one more row read and pendingNew_ is cleared, so the row
    // count is unchanged and the row only needs repainting.
    clearPending();
    rowChanged(row);
    return true;
}

void DataGridModel::discardPending()
{
    if (pendingRow_ < 0)
        return;
    const int row = pendingRow_;
    if (pendingNew_) {
        // The row typed becomes the new-row line again.
        beginRemoveRows({}, row + 1, row + 1);
        clearPending();
        endRemoveRows();
    } else {
        clearPending();
    }
    rowChanged(row);
}

bool DataGridModel::deleteRow(int row)
{
    if (!addsRows() || row < 0 || row >= dataRows())
        return false;
    if (row == pendingRow_ && pendingNew_) {
        discardPending();
        return true;
    }
    // After this, the only row that can still be pending is the one being deleted, so no pending
    // index has to shift when the rows below move up.
    if (pendingRow_ >= 0 && pendingRow_ != row && !writePending())
        return false;
    try {
        source_->deleteStoredRow(row);
    } catch (const dao::DaoError& e) {
        refused(e, true);
        return false;
    }
    // The edits go with the row (cleared first: the view moves its current
    // row away as the row is removed).
    if (row == pendingRow_)
        clearPending();
    // The row read leaves rows_ only inside the remove bracket, so views see the row count fall at
    // that point and not before.
    beginRemoveRows({}, row, row);
    source_->forgetRow(row);
    endRemoveRows();
    return true;
}
