#pragma once
// Inner workings of the database engine; not for the windows.

#include "platform/dao/Dao.h"

#include <sqlite3.h>

#include <QHash>

namespace dao {

[[noreturn]] void raise(long number, const QString& source, const QString& description);

// Maps an SQLite failure to the engine's error and throws it.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc, const QString& source);

// A prepared statement.
class Stmt {
public:
    Stmt() = default;
    Stmt(sqlite3* db, const QString& sql, const QString& source);
    // Uses a statement that someone else keeps; it is reset, not finalized.
    Stmt(sqlite3* db, sqlite3_stmt* borrowed, const QString& source)
        : db_(db), st_(borrowed), source_(source), owned_(false) {}
    ~Stmt();
    Stmt(Stmt&& o) noexcept : db_(o.db_), st_(o.st_), source_(o.source_), owned_(o.owned_) { o.st_ = nullptr; }
    Stmt& operator=(Stmt&& o) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    void bind(int index, const QVariant& v); // index from 1
    void bindAll(const QVariantList& params);
    bool step();                              // true while a row is there
    void run();                               // steps to the end
    int columnCount() const { return sqlite3_column_count(st_); }
    QString columnName(int i) const;
    QString declType(int i) const;
    QString originTable(int i) const;
    QVariant value(int i, int fieldType) const;
    qint64 int64(int i) const { return sqlite3_column_int64(st_, i); }
    QString text(int i) const;
    bool isNull(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
    sqlite3_stmt* handle() const { return st_; }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    QString source_;
    bool owned_ = true;
};

// The field type that a declared column type stands for; 0 when unknown.
int fieldTypeOfDecl(const QString& decl);
// A variant in the form SQLite stores, converted for a field of `type`
// (0: as it comes). Throws 3464 when the value cannot be held by the type.
QVariant convertForField(const QVariant& v, int type, const QString& fieldName);

// Jet SQL to SQLite SQL.
QString translateJetSql(const QString& jetSql);
// Jet's Like: * ? # [...] [!...], letter case ignored.
bool jetLike(const QString& pattern, const QString& value);

struct FieldData {
    QString name;
    int type = dbText;
    long size = 0;
    bool allowZeroLength = false;
    bool required = false;
    QString defaultValue;
    long attributes = 0;
    // The table the field belongs to once that table is in the database.
    std::weak_ptr<TableDefData> table;
    bool ofIndex = false;
};

struct IndexData {
    QString name;
    bool primary = false;
    bool unique = false;
    bool required = false;
    std::vector<Field> fields;
    std::weak_ptr<TableDefData> table;
};

struct TableDefData {
    QString name;
    std::vector<Field> fields;
    std::vector<Index> indexes;
    // Set once the table is in the database.
    std::shared_ptr<DatabaseImpl> db;
};

struct DatabaseImpl : std::enable_shared_from_this<DatabaseImpl> {
    sqlite3* db = nullptr;
    QString path;
    long recordsAffected = 0;
    bool inTransaction = false;
    // Prepared action statements by their text as given, for Execute.
    QHash<QString, sqlite3_stmt*> statements;

    sqlite3_stmt* cachedStatement(const QString& jetSql, const QString& source);

    ~DatabaseImpl();
    sqlite3* handle(const QString& source) const;
    void close();
    void exec(const QString& sql, const QString& source);

    // Schema.
    bool tableExists(const QString& name) const;
    bool viewExists(const QString& name) const;
    QString exactTableName(const QString& name) const; // "" when missing
    std::shared_ptr<TableDefData> loadTable(const QString& name);
    QStringList tableNames() const;
    QStringList viewNames() const;
    void createTable(const std::shared_ptr<TableDefData>& t);
    void addColumn(const std::shared_ptr<TableDefData>& t, const Field& f);
    void dropColumn(const std::shared_ptr<TableDefData>& t, const QString& name);
    void createIndex(const std::shared_ptr<TableDefData>& t, const Index& idx);
    // Rewrites the table's definition after a field's constraints changed.
    void rewriteTable(const std::shared_ptr<TableDefData>& t, const QString& changedColumn);
    QString viewJetSql(const QString& view) const;
    void storeQuery(const QString& name, const QString& jetSql);

    // Runs `work` inside a savepoint: all of it or nothing.
    template <class F>
    void atomically(const QString& source, F&& work)
    {
        exec(QStringLiteral("SAVEPOINT dao_step"), source);
        try {
            work();
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK TO dao_step; RELEASE dao_step", nullptr, nullptr, nullptr);
            throw;
        }
        exec(QStringLiteral("RELEASE dao_step"), source);
    }
};

// The SQL text of one column's definition.
QString columnDefinition(const FieldData& f);
QString quoteIdent(const QString& name);

// The rows of a record set as SQLite gives them: numbers in place, texts as
// UTF-8 in one byte arena. A cell becomes a QVariant only when it is read.
struct RowStore {
    struct Cell {
        quint8 kind = SQLITE_NULL;
        union {
            qint64 i;
            double d;
            struct {
                quint32 offset;
                quint32 length;
            } t;
        };
        Cell() : i(0) {}
    };
    std::vector<Cell> cells;
    QByteArray arena;
    size_t width = 0;
    size_t count = 0;
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear() { cells.clear(); arena.clear(); count = 0; }
    void appendEmpty() { cells.resize(cells.size() + width); ++count; }
    // Copies column `col` of the statement's current row into cell (r, c).
    void store(size_t r, size_t c, sqlite3_stmt* st, int col);
    QVariant value(size_t r, size_t c, int fieldType) const;
};

struct RecordsetImpl {
    std::shared_ptr<DatabaseImpl> db;
    int type = dbOpenDynaset;
    QString source;            // the SQL text or table name as given
    QString table;             // base table when the set can be changed
    QStringList names;         // column names as the query gives them
    QHash<QString, int> index; // lower-case name -> column
    std::vector<int> fieldTypes;
    std::vector<int> tableColumn; // column's index in the base table's field list, -1 none
    QStringList originNames;      // the base table's name of each column
    RowStore rows;
    std::vector<qint64> rowids;
    std::vector<bool> deleted;
    long pos = -1;            // current row; -1 = BOF, rows.size() = EOF
    bool bof = true;
    bool eof = true;
    long liveCount = 0;
    int editMode = 0;
    std::vector<QVariant> buffer;
    std::vector<bool> touched;
    bool open = true;
    // A row is read again from its table when it becomes current after the
    // file has changed, so a set sees what was written since it opened (as a
    // dynaset does). `generation` counts the changes seen; each row keeps the
    // generation it was read in.
    long checkedRow = -1;
    qint64 stampChanges = 0;
    int stampVersion = 0;
    quint32 generation = 0;
    std::vector<quint32> rowGeneration;
    Stmt refreshStmt;
    void stamp(qint64* changes, int* version) const;
    bool currentDeleted = false;

    int column(const QString& name) const;
    void requireOpen() const;
    void requireCurrent() const;
    void settle();
    QVariant get(int column);
    void set(int column, const QVariant& v);
    void refreshRow(long row);
    QString selectList() const;
};

} // namespace dao
