#pragma once
// The program's database engine: a small object model in the shape of the
// classic desktop data-access interface (Database, Recordset, TableDef, Field,
// Index, QueryDef), kept in an ordinary SQLite file.
//
// The rules the windows rely on live in the file itself, so any connection to
// it, including the sqlite3 shell, meets them:
//  - text columns compare and sort without regard to letter case;
//  - field size, type, 16-bit range, Required and zero-length rules are CHECK
//    and NOT NULL constraints whose names carry the engine's error number;
//  - dates are ISO text ("YYYY-MM-DD", or "YYYY-MM-DD HH:MM:SS" with a time);
//  - a Boolean field is False unless written True: its column defaults to
//    False, and a Null met in it reads False;
//  - texts are written without NUL characters, which no box shows;
//  - stored queries are views; the query text as written is kept with the view.
//
// What the program runs orders text in the reader's order (TextOrder.h), a
// collation of the program's own that nothing in the file names: the ORDER BY
// terms of its statements name it, and a stored query opened by name is run
// from its kept text with them.
//
// Every failure throws DaoError with the engine's error number.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace dao {

// Field types.
enum DataType {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbMemo = 12,
};

// Field attributes.
constexpr long dbAutoIncrField = 16;

// Record set types.
enum RecordsetType {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
};

// Error numbers the program and its users know.
namespace err {
constexpr long FileNotFound = 3024;
constexpr long NoCurrentRecord = 3021;
constexpr long DuplicateKey = 3022;
constexpr long FieldTooSmall = 3163;
constexpr long ZeroLengthNotAllowed = 3315;
constexpr long FieldRequired = 3314;
constexpr long TypeMismatch = 3464;
constexpr long NumericOverflow = 3349;
constexpr long TableExists = 3010;
constexpr long ObjectExists = 3012;
constexpr long ItemNotFound = 3265;
constexpr long InputTableNotFound = 3078;
constexpr long TooFewParameters = 3061;
constexpr long SyntaxError = 3075;
constexpr long NotUpdatable = 3027;
constexpr long UpdateWithoutEdit = 3020;
constexpr long UnrecognizedFormat = 3343;
constexpr long CannotOpen = 3051;
constexpr long FileInUse = 3045; // another program holds the file
constexpr long Reserved = 3000;
constexpr long NoOpenDatabase = 91;
}

class DaoError : public std::runtime_error {
public:
    DaoError(long number, QString source, QString description);
    long Number() const { return number_; }
    const QString& Source() const { return source_; }
    const QString& Description() const { return description_; }

private:
    long number_;
    QString source_;
    QString description_;
};

struct DatabaseImpl;
struct RecordsetImpl;
struct FieldData;
struct IndexData;
struct TableDefData;

// A field definition: of a table (appended or not yet) or of an index.
// Setting a property of a field whose table is in the database changes the
// table at once.
class Field {
public:
    Field();
    QString Name() const;
    int Type() const;
    long Size() const;
    bool AllowZeroLength() const;
    void SetAllowZeroLength(bool value);
    bool Required() const;
    void SetRequired(bool value);
    QString DefaultValue() const;
    void SetDefaultValue(const QString& value);
    long Attributes() const;
    void SetAttributes(long value);

public: // engine internals
    friend class TableDef;
    friend class Index;
    friend class FieldList;
    friend class Database;
    friend struct DatabaseImpl;
    explicit Field(std::shared_ptr<FieldData> d);
    std::shared_ptr<FieldData> d;
};

// The fields of a table definition or of an index.
class FieldList {
public:
    int Count() const;
    Field operator[](int index) const;
    Field operator[](const QString& name) const; // 3265 when missing
    void Append(const Field& field);
    void Delete(const QString& name);
    void Refresh() {}

private:
    friend class TableDef;
    friend class Index;
    FieldList(std::shared_ptr<TableDefData> table, std::shared_ptr<IndexData> index);
    std::shared_ptr<TableDefData> table_;
    std::shared_ptr<IndexData> index_;
};

class Index {
public:
    Index();
    QString Name() const;
    bool Primary() const;
    void SetPrimary(bool value);
    bool Unique() const;
    void SetUnique(bool value);
    bool Required() const;
    void SetRequired(bool value);
    Field CreateField(const QString& name) const;
    FieldList Fields() const;

private:
    friend class TableDef;
    friend class IndexList;
    friend struct DatabaseImpl;
    explicit Index(std::shared_ptr<IndexData> d);
    std::shared_ptr<IndexData> d;
};

class IndexList {
public:
    int Count() const;
    Index operator[](int index) const;
    Index operator[](const QString& name) const;
    void Append(const Index& index);
    void Refresh() {}

private:
    friend class TableDef;
    explicit IndexList(std::shared_ptr<TableDefData> table);
    std::shared_ptr<TableDefData> table_;
};

class TableDef {
public:
    TableDef();
    QString Name() const;
    Field CreateField(const QString& name, int type, long size = 0) const;
    Index CreateIndex(const QString& name) const;
    FieldList Fields() const;
    IndexList Indexes() const;

private:
    friend class Database;
    friend class TableDefList;
    friend struct DatabaseImpl;
    explicit TableDef(std::shared_ptr<TableDefData> d);
    std::shared_ptr<TableDefData> d;
};

class TableDefList {
public:
    int Count() const;
    TableDef operator[](int index) const;
    TableDef operator[](const QString& name) const; // 3265 when missing
    bool Contains(const QString& name) const;
    void Append(const TableDef& table);
    void Delete(const QString& name);
    void Refresh() {}

private:
    friend class Database;
    explicit TableDefList(std::shared_ptr<DatabaseImpl> db);
    std::shared_ptr<DatabaseImpl> db_;
};

class QueryDef {
public:
    QString Name() const { return name_; }
    QString SQL() const;
    void SetSQL(const QString& jetSql);

private:
    friend class Database;
    friend class QueryDefList;
    QueryDef(std::shared_ptr<DatabaseImpl> db, QString name);
    std::shared_ptr<DatabaseImpl> db_;
    QString name_;
};

class QueryDefList {
public:
    int Count() const;
    QueryDef operator[](int index) const;
    QueryDef operator[](const QString& name) const;
    bool Contains(const QString& name) const;
    void Delete(const QString& name);
    void Refresh() {}

private:
    friend class Database;
    explicit QueryDefList(std::shared_ptr<DatabaseImpl> db);
    std::shared_ptr<DatabaseImpl> db_;
};

class Recordset;

// A value of the current record, read or set by field name.
class FieldValue {
public:
    QVariant Value() const;
    void SetValue(const QVariant& v);
    FieldValue& operator=(const QVariant& v) { SetValue(v); return *this; }
    operator QVariant() const { return Value(); }
    bool IsNull() const { return Value().isNull(); }
    QString Name() const;

private:
    friend class Recordset;
    FieldValue(RecordsetImpl* rs, int column) : rs_(rs), column_(column) {}
    RecordsetImpl* rs_;
    int column_;
};

// An open connection to a database file. Copies share the connection.
class Database {
public:
    Database();
    bool IsOpen() const;
    QString Name() const;  // the file's path
    void Close();

    // Opens the SQL text (Jet SQL), a table name or a stored query name.
    // Values in `params` bind to the `?` placeholders, in order.
    Recordset OpenRecordset(const QString& source, int type = dbOpenDynaset,
                            const QVariantList& params = {});
    // Runs an action statement; returns the number of rows changed.
    long Execute(const QString& jetSql, const QVariantList& params = {});
    long RecordsAffected() const;

    TableDef CreateTableDef(const QString& name) const;
    QueryDef CreateQueryDef(const QString& name);
    TableDefList TableDefs() const;
    QueryDefList QueryDefs() const;

    // True while a Transaction of this connection is open.
    bool InTransaction() const;

private:
    friend Database OpenDatabase(const QString& path);
    friend void RepairDatabase(const QString& path);
    friend Database CreateDatabase(const QString& path);
    friend class Recordset;
    friend class Transaction;
    explicit Database(std::shared_ptr<DatabaseImpl> d);
    std::shared_ptr<DatabaseImpl> d;
};

// One all-or-nothing group of changes on a connection, for as long as the
// guard lives: it begins when made, keeps the changes on Commit(), and takes
// them back when it goes uncommitted (an error thrown through it).
//
// The connection's first guard takes the file's write lock at once (BEGIN
// IMMEDIATE): a second program on the same file waits its turn there (the
// busy timeout) rather than failing half-way through its changes. A guard made
// while another is open is a savepoint within it: its rollback takes back its
// own changes only, and its commit keeps them for the outer guard to decide.
//
// Taking the changes back never throws and never hides the error that led to
// it, also when the transaction has already ended (a trigger raising ROLLBACK
// ends it). Record sets follow: a row a set deleted, added or changed inside a
// rolled-back guard is as the file holds it again.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    friend struct DatabaseImpl;
    Transaction(std::shared_ptr<DatabaseImpl> db, const QString& source);
    void begin();
    void rollback() noexcept;

    std::shared_ptr<DatabaseImpl> d;
    QString source_;
    int level_ = 0;     // 1 for the outermost guard
    bool open_ = false; // begun and neither kept nor taken back
};

// Opens an existing file (3024 when it does not exist).
Database OpenDatabase(const QString& path);
// Makes a new empty file (3204-like failure when it exists already).
Database CreateDatabase(const QString& path);
// Checks the file's integrity and rebuilds it compactly; the file must not be
// open. Damaged indexes are rebuilt from their tables and the file checked
// again (RebuildDamagedIndexes). Throws DaoError when the file is missing or
// damaged beyond repair (a table's data), leaving it as it was.
void RepairDatabase(const QString& path);

class Recordset {
public:
    Recordset();
    bool IsOpen() const;
    void Close();

    bool IsBOF() const;
    bool IsEOF() const;
    long RecordCount() const;
    // Position of the current record from 0; -1 when there is none.
    long AbsolutePosition() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);

    FieldValue Fields(const QString& name);
    FieldValue Fields(int index);
    QVariant Value(const QString& name) const;  // shorthand for Fields(name).Value()
    int FieldCount() const;
    QString FieldName(int index) const;

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    // 0 none, 1 edit in progress, 2 add in progress.
    int EditMode() const;
    bool Updatable() const;
    // For a set that can be changed: the table its rows come from ("" for any
    // other set), the table's own name of a column's field, and the rowid of
    // the current record in that table.
    QString SourceTable() const;
    QString SourceField(int index) const;
    qint64 RowId() const;

private:
    friend class Database;
    explicit Recordset(std::shared_ptr<RecordsetImpl> d);
    std::shared_ptr<RecordsetImpl> d;
};

} // namespace dao
