#pragma once
// The data source of a data-bound grid (platform/DataGrid.h): a database file
// and a record source (SQL text, a table name or a stored query name).
//
// Refresh reads every row of the record source in one pass, through the
// database layer, on the source's own connection to the file, and ends its
// statement at once: the source never keeps a read open, so a write through
// the program's connection never waits on it. Without a file or a record
// source the source is empty and Refresh does nothing else.
//
// When the rows come from one table (a table name, or a SELECT over one
// table), a grid can change, add and delete them; each write goes to the
// table at once, to the row by the table's key (its primary index) or, for a
// table without a key, by the row's rowid. The engine's refusals (duplicate
// key, empty or too long text, a value of the wrong type) come back as
// dao::DaoError with the engine's error number, and the rows stay as they
// were.

#include "platform/dao/Dao.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

class DataGridModel;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    // The database file. Naming another file closes the source's connection;
    // the rows read so far stay until the next Refresh.
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& path);
    // SQL text, a table name or a stored query name; read at the next Refresh.
    QString RecordSource() const { return recordSource_; }
    void SetRecordSource(const QString& source) { recordSource_ = source; }

    // Reads the record source again. Throws dao::DaoError (file missing,
    // statement not understood); the source is empty then.
    void Refresh();
    // Closes the source's connection (the next Refresh opens it again).
    void Close();

    // The fields and rows as last read.
    int FieldCount() const { return int(fields_.size()); }
    QString FieldName(int field) const { return fields_.value(field).name; }
    // The field's column, matched without regard to case; -1 when missing.
    int FieldIndex(const QString& name) const;
    int RecordCount() const { return int(rows_.size()); }
    QVariant Value(int row, int field) const;

    // True when the rows come from one table and can be changed.
    bool Updatable() const { return !table_.isEmpty(); }
    QString TableName() const { return table_; }
    // Whether a field's value can be written (a field of the table that the
    // engine does not number itself).
    bool FieldWritable(int field) const;
    // The field's type in the table (dao::DataType); 0 when not known.
    int FieldType(int field) const { return fields_.value(field).type; }
    // The most characters a text field holds; 0 for any other field.
    long FieldSize(int field) const;
    // The fields by which a row is written back; empty when rows are
    // addressed by their rowid.
    QVector<int> KeyFields() const { return keyFields_; }

signals:
    // Around every Refresh, so that a bound grid can let go of its rows.
    void aboutToRefresh();
    void refreshed();

private:
    friend class DataGridModel;

    struct Field {
        QString name;        // as the record source names it
        QString tableField;  // the table's own name ("" when not updatable)
        int type = 0;
        long size = 0;
        bool writable = false;
    };
    struct Row {
        QVector<QVariant> values;
        qint64 rowid = 0;
    };

    // The grid's writes. `values` maps fields to the values typed (texts as
    // typed); each converts for its field's type first.
    void updateRow(int row, const QMap<int, QVariant>& values);
    void addRow(const QMap<int, QVariant>& values); // appended to the rows
    void deleteStoredRow(int row);                  // the table's row only
    void forgetRow(int row);                        // the row read only

    dao::Database& connection();
    void clear();
    void readTableDefinition();
    QVariant forField(int field, const QVariant& typed) const;
    // " WHERE ..." addressing the row, with its values appended to `params`.
    QString rowCondition(int row, QVariantList& params) const;
    void rereadRow(Row& row);

    QString databaseName_;
    QString recordSource_;
    dao::Database db_;
    QString table_;
    QVector<Field> fields_;
    QVector<int> keyFields_;
    std::vector<Row> rows_;
};
