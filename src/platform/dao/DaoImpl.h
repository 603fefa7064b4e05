#pragma once
// Inner workings of the database engine; not for the windows.

#include "platform/dao/Dao.h"
#include "platform/dao/TextOrder.h"

#include <sqlite3.h>

#include <QHash>

#include <utility>

namespace dao {

[[noreturn]] void raise(long number, const QString& source, const QString& description);

// Maps an SQLite failure to the engine's error and throws it.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc, const QString& source);
// The file a connection has open ("" for none).
QString connectionFile(sqlite3* db);
// Switches a file in WAL mode back to a rollback journal, which writes what
// the WAL holds into the file and removes it: the program copies and
// replaces database files whole, and a WAL left beside one would be played
// into another. Throws DaoError FileInUse when another connection holds the
// file, so that it cannot be switched.
void useRollbackJournal(sqlite3* db, const QString& source);

// A prepared statement.
class Stmt {
public:
    Stmt() = default;
    Stmt(sqlite3* db, const QString& sql, const QString& source);
    // Uses a statement that someone else keeps; it is reset, not finalized.
    Stmt(sqlite3* db, sqlite3_stmt* borrowed, const QString& source)
        : db_(db), st_(borrowed), source_(source), owned_(false) {}
    ~Stmt() { release(); }
    Stmt(Stmt&& o) noexcept
        : db_(o.db_), st_(std::exchange(o.st_, nullptr)), source_(std::move(o.source_)), owned_(o.owned_) {}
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
    qint64 int64(int i) const { return sqlite3_column_int64(st_, i); }
    QString text(int i) const;
    bool isNull(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }
    sqlite3_stmt* handle() const { return st_; }
    const QString& source() const { return source_; }

private:
    // Gives up the statement: finalized when owned, else reset for its keeper.
    void release() noexcept;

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
// Jet's Like: * ? # [...] [!...], letter case ignored; % and _ are
// characters like any other.
bool jetLike(const QString& pattern, const QString& value);

// A Like pattern read once, to match many texts.
class LikePattern {
public:
    explicit LikePattern(const QString& pattern);
    bool matches(const QString& value) const;

private:
    struct Token {
        enum Kind : quint8 { Char, Any, Digit, Set, Star } kind = Char;
        bool negate = false;
        QChar c;        // Char: the character, case-folded
        int first = 0;  // Set: its ranges
        int count = 0;
    };
    struct Range {
        QChar lo, hi; // case-folded
    };
    bool matchesChar(const Token& t, QChar folded, QChar original) const;
    std::vector<Token> tokens;
    std::vector<Range> ranges;
};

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

// What opening a record set on one source needs to know: the prepared
// statement, its columns, and the table its rows can be written back to.
// Learnt on the first open and kept while the database's layout stands.
struct SetColumns {
    QString table;             // base table when the set can be changed
    QStringList names;         // column names as the query gives them
    QHash<QString, int> index; // lower-case name -> column
    std::vector<int> fieldTypes;
    std::vector<bool> writable; // the column writes a column of the base table
    QStringList originNames;    // the base table's name of each column
};

struct SetPlan : SetColumns {
    sqlite3_stmt* st = nullptr; // prepared; reset between opens
    int first = 0;              // 1 when column 0 is the base table's rowid
    int reprepares = 0;         // the statement's count of automatic re-preparations

    SetPlan() = default;
    SetPlan(const SetPlan&) = delete;
    SetPlan& operator=(const SetPlan&) = delete;
    ~SetPlan() { sqlite3_finalize(st); }
};

struct DatabaseImpl : std::enable_shared_from_this<DatabaseImpl> {
    sqlite3* db = nullptr;
    QString path;
    long recordsAffected = 0;
    // Open Transaction guards; 0 outside any.
    int transactionDepth = 0;
    // A change a record set made inside a guard, to take back from the set
    // when the guard's changes are rolled back.
    struct SetChange {
        enum Kind { Deleted, Added, Edited } kind;
        std::weak_ptr<RecordsetImpl> set;
        size_t row;
        int level; // the innermost guard open when it was made
    };
    std::vector<SetChange> setChanges;
    void noteSetChange(SetChange::Kind kind, const std::shared_ptr<RecordsetImpl>& set, size_t row);
    // Takes back the set changes made at `level` or deeper.
    void undoSetChanges(int level);
    // Refuses to write on once the database has ended the transaction that
    // open guards stand for (a trigger's RAISE(ROLLBACK)): the writes would
    // be kept at once, outside of it.
    void requireLiveTransaction(const QString& source) const;
    // Prepared action statements by their text as given, for Execute.
    QHash<QString, sqlite3_stmt*> statements;

    sqlite3_stmt* cachedStatement(const QString& jetSql, const QString& source);

    // Record-set plans by source, valid for the layout whose schema cookie is
    // `layoutVersion`. Any change of the layout, by this connection or
    // another, moves the cookie; a rolled-back transaction may move it back,
    // so a rollback marks the plans stale as well.
    QHash<QString, std::shared_ptr<SetPlan>> plans;
    qint64 layoutVersion = -1;
    bool layoutStale = false;
    sqlite3_stmt* versionStmt = nullptr;
    // The plan for `source`, learnt anew when the layout has changed.
    std::shared_ptr<SetPlan> plan(const QString& source, int type, const QString& errSource);
    std::shared_ptr<SetPlan> makePlan(const QString& source, int type, const QString& errSource);
    void checkLayout(const QString& errSource);
    void forgetLayout();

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

};

// The SQL text of one column's definition.
QString columnDefinition(const FieldData& f);
QString quoteIdent(const QString& name);

// The rows of a record set as SQLite gives them: numbers in place, texts as
// UTF-8. Cells are kept in chunks of a fixed size, a whole number of rows
// each, and texts in blocks of the same size, so nothing is copied as the set
// grows. Chunks of closed sets are kept for the next ones (up to a bound), so
// reading a set seldom touches fresh memory. A cell becomes a QVariant only
// when it is read.
struct RowStore {
    struct Cell {
        union {
            qint64 i;
            double d;
            const char* p; // text or blob bytes
        };
        quint32 length;
        quint8 kind;
    };
    static constexpr size_t SlabBytes = 64 * 1024;

    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore() { clear(); }

    size_t width = 0;
    size_t count = 0;
    void setWidth(size_t columns);
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear();
    void appendEmpty();
    // Copies column `col` of the statement's current row into cell (r, c).
    void store(size_t r, size_t c, sqlite3_stmt* st, int col);
    QVariant value(size_t r, size_t c, int fieldType) const;

private:
    Cell* row(size_t r) const
    {
        return reinterpret_cast<Cell*>(chunks[r >> rowShift]) + (r & rowMask) * width;
    }
    const char* keep(const void* bytes, size_t n);

    size_t rowShift = 0; // log2 of the rows a chunk holds
    size_t rowMask = 0;
    size_t chunkBytes = SlabBytes;
    std::vector<char*> chunks;
    std::vector<char*> blocks;
    std::vector<char*> longBlocks;
    size_t blockUsed = SlabBytes; // bytes used of the last block
};

struct RecordsetImpl : SetColumns {
    std::shared_ptr<DatabaseImpl> db;
    int type = dbOpenDynaset;
    QString source; // the SQL text or table name as given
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
