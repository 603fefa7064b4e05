/*
 * Reads a record source from a database file into memory and writes a grid's changes back to the
 * one table the rows came from. Refresh opens the connection on demand and copies every field
 * value, plus each row's rowid when the set is updatable; it then reads the table's field types
 * and primary key. The writes build UPDATE, INSERT and DELETE statements with parameters,
 * addressed through rowCondition. The rows read are the grid model's rows by index: updateRow
 * rereads its row in place and addRow appends. Deleting is split into deleteStoredRow and
 * forgetRow so the model can bracket just the removal from rows_.
 */
#include "platform/DataSource.h"

#include "platform/DateText.h"

namespace {

const QString kSource = QStringLiteral("DataSource");

QString bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

bool isWhole(int type)
{
    return type == dao::dbInteger || type == dao::dbLong || type == dao::dbByte;
}

bool isFractional(int type)
{
    return type == dao::dbDouble || type == dao::dbSingle || type == dao::dbCurrency;
}

} // namespace

DataSource::DataSource(QObject* parent)
    : QObject(parent)
{
}

DataSource::~DataSource()
{
    Close();
}

void DataSource::SetDatabaseName(const QString& path)
{
    // Only a different file closes the connection; connection() opens the new one on its next use.
    if (path != databaseName_)
        Close();
    databaseName_ = path;
}

void DataSource::Close()
{
    db_.Close();
}

dao::Database& DataSource::connection()
{
    // Opens on first use, and again after Close or a change of file.
    if (!db_.IsOpen())
        db_ = dao::OpenDatabase(databaseName_);
    return db_;
}

void DataSource::clear()
{
    table_.clear();
    fields_.clear();
    keyFields_.clear();
    rows_.clear();
}

void DataSource::Refresh()
{
    // Sent before clear(), so a bound model can begin its reset while the old rows still exist.
    emit aboutToRefresh();
    clear();
    // The grid takes the rows back whether or not the read succeeded.
    struct Announce {
        DataSource* source;
        // The destructor runs on the throwing path as well, so refreshed follows aboutToRefresh on
        // every exit from Refresh.
        ~Announce() { emit source->refreshed(); }
    } announce{this};
    // With no file or no record source, the rows stay empty and no connection is opened.
    if (databaseName_.isEmpty() || recordSource_.trimmed().isEmpty())
        return;
    try {
        dao::Recordset rs = connection().OpenRecordset(recordSource_);
        const int n = rs.FieldCount();
        const bool updatable = rs.Updatable();
        // A set that is not updatable leaves table_ empty, which makes Updatable() and every
        // FieldWritable() false.
        if (updatable)
            table_ = rs.SourceTable();
        for (int c = 0; c < n; ++c) {
            Field f;
            f.name = rs.FieldName(c);
            if (updatable)
                f.tableField = rs.SourceField(c);
            fields_.push_back(f);
        }
        // One pass over the rows; the set's statement has ended once it is open.
        rows_.reserve(size_t(rs.RecordCount()));
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            while (!rs.IsEOF()) {
                Row row;
                row.values.resize(n);
                for (int c = 0; c < n; ++c)
                    row.values[c] = rs.Fields(c).Value();
                // rereadRow always finds the row by its rowid, and rowCondition uses it when the
                // table has no usable key.
                if (updatable)
                    row.rowid = rs.RowId();
                rows_.push_back(std::move(row));
                rs.MoveNext();
            }
        }
        rs.Close();
        if (updatable)
            readTableDefinition();
    } catch (...) {
        // A failed read leaves no half-read rows or fields. The error still reaches the caller,
        // and the Announce guard still sends refreshed.
        clear();
        throw;
    }
}

void DataSource::readTableDefinition()
{
    dao::TableDef def = connection().TableDefs()[table_];
    dao::FieldList tableFields = def.Fields();
    for (Field& f : fields_) {
        if (f.tableField.isEmpty())
            continue;
        const dao::Field tf = tableFields[f.tableField];
        f.type = tf.Type();
        f.size = (f.type == dao::dbText) ? tf.Size() : 0;
        f.writable = !(tf.Attributes() & dao::dbAutoIncrField);
    }
    // Rows are written back by the primary key when every field of it is
    // among the record source's fields, else by their rowid.
    dao::IndexList indexes = def.Indexes();
    for (int i = 0; i < indexes.Count(); ++i) {
        const dao::Index index = indexes[i];
        if (!index.Primary())
            continue;
        const dao::FieldList keyFields = index.Fields();
        QVector<int> key;
        for (int k = 0; k < keyFields.Count(); ++k) {
            int found = -1;
            for (int c = 0; c < fields_.size() && found < 0; ++c)
                if (fields_[c].tableField.compare(keyFields[k].Name(), Qt::CaseInsensitive) == 0)
                    found = c;
            // Example: with a key of OrderId and Line but only OrderId selected, the key is
            // cleared and rows are addressed by rowid instead.
            if (found < 0) {
                key.clear();
                break;
            }
            key << found;
        }
        keyFields_ = key;
        break;
    }
}

int DataSource::FieldIndex(const QString& name) const
{
    for (int c = 0; c < fields_.size(); ++c)
        if (fields_[c].name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant DataSource::Value(int row, int field) const
{
    // Rows or fields out of range read as a null value, which the grid shows as empty text.
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FieldCount())
        return {};
    return rows_[size_t(row)].values[field];
}

bool DataSource::FieldWritable(int field) const
{
    return Updatable() && field >= 0 && field < FieldCount() && fields_[field].writable;
}

long DataSource::FieldSize(int field) const
{
    return field >= 0 && field < FieldCount() ? fields_[field].size : 0;
}

// A typed text becomes the value the field holds: a whole or fractional
// number or a date when it reads as one, Null when a field other than text is
// left empty. Anything else goes as typed, for the engine to refuse.
QVariant DataSource::forField(int field, const QVariant& typed) const
{
    // Only texts are converted; null values, and values already of another type, go as given.
    if (typed.isNull() || typed.typeId() != QMetaType::QString)
        return typed;
    const QString text = typed.toString();
    const int type = fields_[field].type;
    if (type == dao::dbText || type == dao::dbMemo)
        return text;
    const QString trimmed = text.trimmed();
    // Blanks alone typed into a number or date field become Null, not an empty text.
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    if (isWhole(type)) {
        // Example: " 42 " in a whole-number field becomes 42, while "4.5" does not read as whole
        // and is passed on as typed.
        const qint64 n = trimmed.toLongLong(&ok);
        if (ok)
            return n;
    } else if (isFractional(type)) {
        const double d = trimmed.toDouble(&ok);
        if (ok)
            return d;
    } else if (type == dao::dbDate) {
        const QDateTime dt = parseDateTimeText(trimmed);
        if (dt.isValid())
            return dt;
    }
    return text;
}

QString DataSource::rowCondition(int row, QVariantList& params) const
{
    const Row& r = rows_[size_t(row)];
    if (keyFields_.isEmpty()) {
        params << r.rowid;
        return QStringLiteral(" WHERE rowid = ?");
    }
    QStringList parts;
    for (int k : keyFields_) {
        parts << bracketed(fields_[k].tableField) + QStringLiteral(" = ?");
        // The key's values are those last read, so a row whose key changes in this same update is
        // still found by its old key. They are appended after any SET values already in params,
        // matching the order of the placeholders.
        params << r.values[k];
    }
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// Reads the row back as the table holds it now (numbers typed as text come
// back as numbers, a key the engine numbered is there).
void DataSource::rereadRow(Row& row)
{
    // Every field is read back by its table name, in the record source's order, so the values land
    // in the same columns Refresh filled.
    QStringList columns;
    for (const Field& f : std::as_const(fields_))
        columns << bracketed(f.tableField);
    dao::Recordset rs = connection().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns.join(QStringLiteral(", ")), bracketed(table_)),
        dao::dbOpenSnapshot, {row.rowid});
    if (!rs.IsEOF())
        for (int c = 0; c < fields_.size(); ++c)
            row.values[c] = rs.Fields(c).Value();
    rs.Close();
}

void DataSource::updateRow(int row, const QMap<int, QVariant>& values)
{
    QStringList sets;
    QVariantList params;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        sets << bracketed(fields_[it.key()].tableField) + QStringLiteral(" = ?");
        params << forField(it.key(), it.value());
    }
    if (sets.isEmpty())
        return;
    // Example: fields Name and Qty of table Items with key Id give UPDATE [Items] SET [Name] = ?,
    // [Qty] = ? WHERE [Id] = ?, with the key's value last in params.
    const QString sql = QStringLiteral("UPDATE %1 SET %2").arg(bracketed(table_), sets.join(QStringLiteral(", ")))
                        + rowCondition(row, params);
    // No row affected means the key or rowid no longer matches a row of the table; the row read is
    // left as it was.
    if (connection().Execute(sql, params) == 0)
        throw dao::DaoError(3167, kSource,
                            QStringLiteral("The row is no longer in the table: it was changed or deleted since it "
                                           "was read."));
    rereadRow(rows_[size_t(row)]);
}

void DataSource::addRow(const QMap<int, QVariant>& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        columns << bracketed(fields_[it.key()].tableField);
        marks << QStringLiteral("?");
        params << forField(it.key(), it.value());
    }
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(bracketed(table_))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(bracketed(table_), columns.join(QStringLiteral(", ")),
                                       marks.join(QStringLiteral(", ")));
    dao::Database& db = connection();
    // A refused insert throws here, before any row is appended.
    db.Execute(sql, params);
    Row row;
    row.values.resize(fields_.size());
    // Read on the same connection right after the insert, so this is the rowid of the row just
    // added.
    dao::Recordset id = db.OpenRecordset(QStringLiteral("SELECT last_insert_rowid()"), dao::dbOpenSnapshot);
    row.rowid = id.Fields(0).Value().toLongLong();
    id.Close();
    // Rereading fills in defaults and any key the engine numbered. Appended, the row takes index
    // RecordCount()-1, the index the grid's pending new row had.
    rereadRow(row);
    rows_.push_back(std::move(row));
}

void DataSource::deleteStoredRow(int row)
{
    QVariantList params;
    // The condition comes from the row read, which stays in rows_ until forgetRow removes it.
    const QString condition = rowCondition(row, params);
    // A row someone else deleted meanwhile is gone as it should be.
    connection().Execute(QStringLiteral("DELETE FROM %1").arg(bracketed(table_)) + condition, params);
}

void DataSource::forgetRow(int row)
{
    rows_.erase(rows_.begin() + row);
}
