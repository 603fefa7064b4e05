// Record sets: every row of the query is read when the set opens, so the
// count is known at once and the set can be walked both ways. A set whose
// rows all come from one table can be changed; changes go to the table at
// once, addressed by the row's rowid.
#include "platform/DateText.h"
#include "platform/dao/DaoImpl.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace dao {

namespace {

// Error source given with every error this file raises, so callers can tell that a record set
// raised it.
const QString kSource = QStringLiteral("DAO.Recordset");

// Raises the no-current-record error and never returns; every read or move that finds no live row
// at the position ends here.
[[noreturn]] void noCurrent()
{
    raise(err::NoCurrentRecord, kSource, QStringLiteral("No current record."));
}

// Alias for the rowid column that plans put first in their SELECT. It never shows among the set's
// fields, because a plan with it sets first to 1 and field numbering starts after it.
const QString kRowid = QStringLiteral("__rowid__");

// True when the source is one bare identifier or one bracketed name, such as Customers or [Order
// Details]. Anything else, including whole statements, goes to makePlan's SQL branch.
bool isName(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\[[^\\]]+\\]|[A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    return re.match(s).hasMatch();
}

// Trims the name and drops the outer brackets that isName allowed: " [Order Details] " gives Order
// Details, and a plain name only loses its spaces.
QString bareName(const QString& s)
{
    QString n = s.trimmed();
    if (n.startsWith(QLatin1Char('[')))
        n = n.mid(1, n.size() - 2);
    return n;
}

// The SELECT with the base table's rowid as its first column, or "" when the
// statement's rows cannot be traced back to single rows of one table.
QString withRowid(const QString& sql, const QString& table)
{
    static const QRegularExpression head(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression grouped(
        QStringLiteral("\\b(GROUP\\s+BY|UNION|DISTINCT|DISTINCTROW|INTERSECT|EXCEPT|HAVING)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Example: SELECT a, b FROM t WHERE x = 1 becomes SELECT "t".rowid AS __rowid__, a, b FROM t
    // WHERE x = 1. A statement with grouping, a set operation or DISTINCT is refused, because then
    // one result row need not stand for one table row.
    const auto m = head.match(sql);
    if (!m.hasMatch() || grouped.match(sql).hasMatch())
        return {};
    return sql.left(m.capturedEnd()) + quoteIdent(table) + QStringLiteral(".rowid AS ") + kRowid + QStringLiteral(", ")
           + sql.mid(m.capturedEnd());
}

} // namespace

// Looks a field up without regard to case: the index keys are lower-cased names, so "NAME" and
// "name" find the same column. An unknown name raises ItemNotFound with the name in the message.
int RecordsetImpl::column(const QString& name) const
{
    const auto it = index.constFind(name.toLower());
    if (it == index.constEnd())
        raise(err::ItemNotFound, kSource, QStringLiteral("Item not found in this collection. (%1)").arg(name));
    return *it;
}

void RecordsetImpl::requireOpen() const
{
    if (!open)
        raise(3420, kSource, QStringLiteral("Object invalid or no longer set."));
}

// A current record needs three things: an open set, a position inside the store (not -1 for BOF
// and not rows.size() for EOF), and a row not deleted through this set.
void RecordsetImpl::requireCurrent() const
{
    requireOpen();
    if (pos < 0 || pos >= long(rows.size()))
        noCurrent();
    if (deleted[size_t(pos)])
        raise(3167, kSource, QStringLiteral("Record is deleted."));
}

QVariant RecordsetImpl::get(int c)
{
    // While AddNew or Edit is in progress, reads come from the edit buffer, so an assigned value
    // reads back at once, before Update writes it.
    if (editMode != 0)
        return buffer[size_t(c)];
    requireCurrent();
    // The staleness check runs only for writable sets backed by one table, and only when the
    // position differs from the row checked last. Repeated reads of one row skip it, so a change
    // made elsewhere shows only after the position leaves the row and comes back.
    if (pos != checkedRow && !table.isEmpty() && type != dbOpenSnapshot && db->db) {
        checkedRow = pos;
        qint64 changes = 0;
        int version = 0;
        stamp(&changes, &version);
        // Any move in the stamp opens a new generation, and rows are reread one at a time, only
        // when read. Example: the set opens at generation 0 and another write moves the stamp, so
        // the generation becomes 1. Reading row 3 then refreshes it and marks it 1, and later
        // reads of row 3 skip the refresh until the stamp moves again.
        if (changes != stampChanges || version != stampVersion) {
            stampChanges = changes;
            stampVersion = version;
            ++generation;
        }
        if (rowGeneration[size_t(pos)] != generation)
            refreshRow(pos);
    }
    return rows.value(size_t(pos), size_t(c), fieldTypes[size_t(c)]);
}

// Takes the pair that get() compares: the connection's running count of changed rows and the data
// version of the main file. A difference in either from the stored stamp means rows may no longer
// match what was read.
void RecordsetImpl::stamp(qint64* changes, int* version) const
{
    *changes = sqlite3_total_changes64(db->db);
    sqlite3_file_control(db->db, "main", SQLITE_FCNTL_DATA_VERSION, version);
}

void RecordsetImpl::set(int c, const QVariant& v)
{
    requireOpen();
    // Assignments need AddNew or Edit first. They only fill the buffer and mark the column
    // touched; nothing reaches the table until Update.
    if (editMode == 0)
        raise(err::UpdateWithoutEdit, kSource, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // makePlan marks these columns as not writable: expressions, columns from no table, and
    // auto-increment keys.
    if (!writable[size_t(c)])
        raise(3164, kSource, QStringLiteral("Field can't be updated."));
    const int type = fieldTypes[size_t(c)];
    // For a Date field the converted value is read as ISO text and parsed back. A midnight value
    // is kept as a QDate and any other as a QDateTime, matching what RowStore::value returns.
    QVariant stored = convertForField(v, type, names[c]);
    if (type == dbDate && stored.isValid()) {
        // Keep the buffer in the form reads give.
        const QDateTime dt = fromIsoDateText(stored.toString());
        stored = dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(QDateTime(dt.date(), dt.time()));
    }
    buffer[size_t(c)] = stored;
    // Update writes only touched columns, so a column never assigned keeps its table value, or its
    // default for an added row.
    touched[size_t(c)] = true;
}

namespace {

// Slabs of SlabBytes given back by closed sets, for the next ones. The
// program has one thread. The list is never destroyed, so sets that outlive
// the end of main can still give their slabs back.
constexpr size_t KeptSlabs = 256; // 16 MiB

std::vector<char*>& keptSlabs()
{
    static auto* kept = new std::vector<char*>;
    return *kept;
}

// Reuses the most recently returned slab when there is one, or else allocates a fresh block of
// SlabBytes. The bytes are not cleared, so callers write before they read.
char* takeSlab()
{
    std::vector<char*>& kept = keptSlabs();
    if (kept.empty())
        return new char[RowStore::SlabBytes];
    char* p = kept.back();
    kept.pop_back();
    return p;
}

void giveSlab(char* p)
{
    std::vector<char*>& kept = keptSlabs();
    if (kept.size() < KeptSlabs)
        kept.push_back(p);
    else
        delete[] p;
}

} // namespace

// Clears the store, then sizes it for rows of the given width. Chunks hold a power-of-two number
// of rows, so a row number splits into a chunk number (r >> rowShift) and a place in the chunk (r
// & rowMask).
void RowStore::setWidth(size_t columns)
{
    clear();
    width = columns;
    // A zero-width row is sized as one cell, so the shift and the chunk size stay defined for a
    // set with no columns.
    const size_t rowBytes = std::max<size_t>(columns, 1) * sizeof(Cell);
    // As many rows as fit a slab, rounded down to a power of two.
    rowShift = 0;
    // rowShift ends as the largest k with rowBytes << k no larger than a slab. Example: a 100-byte
    // row and a 1000-byte slab give k = 3 (800 fits, 1600 does not), so 8 rows per chunk and
    // rowMask 7.
    while ((rowBytes << (rowShift + 1)) <= SlabBytes)
        ++rowShift;
    rowMask = (size_t(1) << rowShift) - 1;
    // A row wider than a slab gets one row per chunk (rowShift 0) and a chunk of exactly rowBytes,
    // allocated with new instead of taken from the slab list. clear uses the same test to free
    // each chunk the matching way.
    chunkBytes = std::max(SlabBytes, rowBytes);
}

void RowStore::clear()
{
    for (char* c : chunks)
        chunkBytes == SlabBytes ? giveSlab(c) : delete[] c;
    for (char* b : blocks)
        giveSlab(b);
    for (char* b : longBlocks)
        delete[] b;
    chunks.clear();
    blocks.clear();
    longBlocks.clear();
    // Marking the open block as full makes the first short text after a clear take a new slab,
    // since blocks is then empty.
    blockUsed = SlabBytes;
    count = 0;
}

void RowStore::appendEmpty()
{
    // A new chunk is needed whenever count is a multiple of the rows per chunk. With 8 rows per
    // chunk that happens at counts 0, 8, 16 and so on.
    if ((count >> rowShift) == chunks.size())
        chunks.push_back(chunkBytes == SlabBytes ? takeSlab() : new char[chunkBytes]);
    Cell* cells = row(count);
    // Every cell starts as a zero-length Null. A row added by Update holds these cells until
    // refreshRow fills it.
    for (size_t c = 0; c < width; ++c) {
        cells[c].i = 0;
        cells[c].length = 0;
        cells[c].kind = SQLITE_NULL;
    }
    ++count;
}

const char* RowStore::keep(const void* bytes, size_t n)
{
    static const char none = 0;
    // Zero bytes need no space. A fixed address is returned so that an empty text or blob still
    // has a non-null pointer.
    if (n == 0)
        return &none;
    char* at = nullptr;
    // This threshold bounds the waste. A new slab is taken only when a short piece does not fit,
    // so the tail left unused in the old slab is smaller than that piece, which is at most a
    // quarter of a slab.
    if (n > SlabBytes / 4) {
        // A long text gets a block of its own; the open block stays open.
        longBlocks.push_back(new char[n]);
        at = longBlocks.back();
    } else {
        if (SlabBytes - blockUsed < n) {
            blocks.push_back(takeSlab());
            blockUsed = 0;
        }
        // Pieces are packed end to end with no alignment, since they are read back only as bytes.
        at = blocks.back() + blockUsed;
        blockUsed += n;
    }
    std::memcpy(at, bytes, n);
    return at;
}

void RowStore::store(size_t r, size_t c, sqlite3_stmt* st, int col)
{
    Cell& cl = row(r)[c];
    // The column's value is fetched once; its type and content are read from it.
    sqlite3_value* v = sqlite3_column_value(st, col);
    cl.kind = quint8(sqlite3_value_type(v));
    switch (cl.kind) {
    case SQLITE_INTEGER:
        cl.i = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        cl.d = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // The byte count is taken after the pointer, so for text it counts UTF-8 bytes. The bytes
        // are copied into the store because SQLite's buffer is valid only until the statement
        // steps again or is reset.
        const void* p = cl.kind == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
        const int n = sqlite3_value_bytes(v);
        cl.p = keep(p, size_t(n));
        cl.length = quint32(n);
        break;
    }
    // A Null keeps the earlier pointer and length, and reads then look only at kind.
    default:
        cl.i = 0;
        break;
    }
}

QVariant RowStore::value(size_t r, size_t c, int fieldType) const
{
    const Cell& cl = row(r)[c];
    switch (cl.kind) {
    case SQLITE_INTEGER:
        if (fieldType == dbBoolean)
            return QVariant(cl.i != 0);
        // Integers that fit in 32 bits come back as int and larger ones as qint64: 5 gives int 5,
        // while 3000000000 gives a qint64. A Boolean field gives true for any non-zero integer.
        if (cl.i >= INT_MIN && cl.i <= INT_MAX)
            return QVariant(int(cl.i));
        return QVariant(cl.i);
    case SQLITE_FLOAT:
        return QVariant(cl.d);
    case SQLITE_TEXT: {
        const QString text = QString::fromUtf8(cl.p, qsizetype(cl.length));
        // Date text that fromIsoDateText cannot parse is returned as plain text.
        if (fieldType == dbDate) {
            const QDateTime dt = fromIsoDateText(text);
            if (dt.isValid())
                return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(QDateTime(dt.date(), dt.time()));
        }
        return QVariant(text);
    }
    case SQLITE_BLOB:
        return QVariant(QByteArray(cl.p, qsizetype(cl.length)));
    default:
        // A Boolean field that holds no value reads as False.
        return fieldType == dbBoolean ? QVariant(false) : QVariant();
    }
}

// Gives the quoted table columns in field order. refreshRow uses the list so that its result
// columns line up with the cells of the store.
QString RecordsetImpl::selectList() const
{
    QStringList cols;
    for (const QString& name : originNames)
        cols << quoteIdent(name);
    return cols.join(QStringLiteral(", "));
}

void RecordsetImpl::refreshRow(long r)
{
    // The statement is prepared once per set and reused: each call binds the row's rowid, steps,
    // then resets.
    if (!refreshStmt.handle())
        refreshStmt = Stmt(db->handle(kSource),
                           QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(selectList(), quoteIdent(table)),
                           kSource);
    refreshStmt.bind(1, rowids[size_t(r)]);
    // A row deleted meanwhile keeps the values it was read with.
    if (refreshStmt.step())
        for (int c = 0; c < names.size(); ++c)
            rows.store(size_t(r), size_t(c), refreshStmt.handle(), c);
    sqlite3_reset(refreshStmt.handle());
    // The row is marked current for this generation even when it was not found. get() then does
    // not query for it again until the stamp moves.
    rowGeneration[size_t(r)] = generation;
}

Recordset::Recordset() = default;
Recordset::Recordset(std::shared_ptr<RecordsetImpl> d) : d(std::move(d)) {}

// ------------------------------------------------------------------- plans

void DatabaseImpl::forgetLayout()
{
    // Sets the known version to -1, which no schema version matches, so the next checkLayout
    // records the real version afresh.
    plans.clear();
    layoutVersion = -1;
    layoutStale = false;
}

void DatabaseImpl::checkLayout(const QString& errSource)
{
    if (!versionStmt) {
        const int rc = sqlite3_prepare_v2(handle(errSource), "PRAGMA schema_version", -1, &versionStmt, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc, errSource);
    }
    const int rc = sqlite3_step(versionStmt);
    const qint64 version = rc == SQLITE_ROW ? sqlite3_column_int64(versionStmt, 0) : -1;
    sqlite3_reset(versionStmt);
    if (rc != SQLITE_ROW)
        raiseSqlite(db, rc, errSource);
    // Plans hold prepared statements and column facts read from the schema. Any change of schema
    // version, or the layoutStale flag, drops them all.
    if (layoutStale || version != layoutVersion) {
        forgetLayout();
        layoutVersion = version;
    }
}

std::shared_ptr<SetPlan> DatabaseImpl::plan(const QString& source, int type, const QString& errSource)
{
    checkLayout(errSource);
    // A snapshot is never written to: it has a plan of its own.
    const QString key = (type == dbOpenSnapshot ? QLatin1Char('s') : QLatin1Char('d')) + source;
    if (auto it = plans.constFind(key); it != plans.constEnd())
        return *it;
    auto p = makePlan(source, type, errSource);
    // The cache is bounded by emptying it whole when it reaches 64 plans, not by evicting one
    // plan.
    if (plans.size() >= 64)
        plans.clear();
    plans.insert(key, p);
    return p;
}

namespace {

// Prepares the full UTF-8 text and raises through raiseSqlite on any error, so callers always get
// a statement.
sqlite3_stmt* prepare(sqlite3* h, const QString& sql, const QString& source)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(h, rc, source);
    return st;
}

} // namespace

std::shared_ptr<SetPlan> DatabaseImpl::makePlan(const QString& source, int type, const QString& errSource)
{
    sqlite3* h = handle(errSource);
    auto p = std::make_shared<SetPlan>();

    if (isName(source)) {
        const QString name = bareName(source);
        const QString table = exactTableName(name);
        if (!table.isEmpty()) {
            // A table read directly puts its rowid first and orders by it. Rows then come in rowid
            // order, and each can be addressed for Edit, Update and Delete.
            p->st = prepare(h, QStringLiteral("SELECT rowid AS %1, * FROM %2 ORDER BY rowid").arg(kRowid, quoteIdent(table)),
                            errSource);
            p->first = 1;
            p->table = table;
        } else if (viewExists(name)) {
            // A stored query keeps SQLite's own order in the file; read here,
            // its rows come in the program's order.
            // (A view that another program made keeps its own.)
            const QString jet = viewJetSql(name);
            // viewJetSql returns the whole view text when the view holds no stored query. That
            // text starts with CREATE, and then there is no query text to reorder.
            const QString stored = jet.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) ? QString()
                                                                                                 : translateJetSql(jet);
            const QString ordered = withTextOrder(stored);
            // When withTextOrder returns its input unchanged, the view is read as it stands;
            // otherwise the reordered query runs in the view's place.
            p->st = prepare(h, ordered != stored ? ordered : QStringLiteral("SELECT * FROM ") + quoteIdent(name),
                            errSource);
        } else {
            raise(err::InputTableNotFound, errSource,
                  QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure it "
                                 "exists and that its name is spelled correctly.").arg(name));
        }
    } else {
        const QString sql = withTextOrder(translateJetSql(source));
        p->st = prepare(h, sql, errSource);
        // A set whose columns all come from one table can be changed: the
        // statement is prepared once more with that table's rowid in front.
        const int count = sqlite3_column_count(p->st);
        const char* origin = nullptr;
        bool single = count > 0;
        // Every column must come from the main schema, must not come from one of SQLite's own
        // sqlite_ tables, and must share one origin table, compared without case. An expression
        // column has no origin table, so any expression makes the set read-only.
        for (int c = 0; c < count && single; ++c) {
            const char* t = sqlite3_column_table_name(p->st, c);
            const char* schema = sqlite3_column_database_name(p->st, c);
            if (!t || !schema || std::strcmp(schema, "main") != 0 || std::strncmp(t, "sqlite_", 7) == 0
                || (origin && sqlite3_stricmp(t, origin) != 0))
                single = false;
            origin = t;
        }
        if (single && type != dbOpenSnapshot) {
            const QString table = QString::fromUtf8(origin);
            const QString withId = withRowid(sql, table);
            sqlite3_stmt* st = nullptr;
            const QByteArray text = withId.toUtf8();
            // The second statement is kept only when it prepares and has exactly one column more
            // than the first, the added rowid. Otherwise it is finalized and the set stays
            // read-only.
            if (!withId.isEmpty()
                && sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) == SQLITE_OK
                && sqlite3_column_count(st) == count + 1) {
                sqlite3_finalize(p->st);
                p->st = st;
                p->first = 1;
                p->table = table;
            } else {
                sqlite3_finalize(st);
            }
        }
    }

    // n counts fields only: with first set to 1, the rowid in statement column 0 is skipped.
    const int n = sqlite3_column_count(p->st) - p->first;
    const QByteArray table = p->table.toUtf8();
    for (int c = 0; c < n; ++c) {
        const int sc = c + p->first;
        const QString name = QString::fromUtf8(sqlite3_column_name(p->st, sc));
        p->names << name;
        // When two columns share a name, the name finds the first one; the second can be reached
        // only by number.
        if (!p->index.contains(name.toLower()))
            p->index.insert(name.toLower(), c);
        const char* decl = sqlite3_column_decltype(p->st, sc);
        // A column with no declared type, such as an expression, gets field type 0.
        p->fieldTypes.push_back(decl ? fieldTypeOfDecl(QString::fromUtf8(decl)) : 0);
        bool writable = false;
        if (!p->table.isEmpty()) {
            const char* originName = sqlite3_column_origin_name(p->st, sc);
            p->originNames << (originName ? QString::fromUtf8(originName) : QString());
            // A column of the table, but the key the engine numbers.
            int autoinc = 0;
            // A column is writable when it is a real column of the origin table and that column is
            // not an AUTOINCREMENT key, as sqlite3_table_column_metadata reports.
            writable = originName
                       && sqlite3_table_column_metadata(h, "main", table.constData(), originName, nullptr, nullptr,
                                                        nullptr, nullptr, &autoinc) == SQLITE_OK
                       && !autoinc;
        }
        p->writable.push_back(writable);
    }
    // Keeps the statement's reprepare count, so OpenRecordset can tell whether SQLite recompiled
    // the statement while rows were being read.
    p->reprepares = sqlite3_stmt_status(p->st, SQLITE_STMTSTATUS_REPREPARE, 0);
    return p;
}

Recordset Database::OpenRecordset(const QString& source, int type, const QVariantList& params)
{
    if (!d)
        raise(err::NoOpenDatabase, kSource, QStringLiteral("No open database."));
    sqlite3* h = d->handle(kSource);
    for (int attempt = 0;; ++attempt) {
        const std::shared_ptr<SetPlan> plan = d->plan(source, type, kSource);
        auto rs = std::make_shared<RecordsetImpl>();
        rs->db = d;
        rs->type = type;
        rs->source = source;
        // Assigns the column part of the plan (names, types, writable flags, origin table) to the
        // new set.
        static_cast<SetColumns&>(*rs) = *plan;

        Stmt st(h, plan->st, kSource);
        st.bindAll(params);
        const bool hasRowid = plan->first == 1;
        const int first = plan->first;
        const size_t n = size_t(plan->names.size());
        // Each row is appended empty and then filled cell by cell. Statement columns are read from
        // first onward, so the rowid never lands in a field cell.
        rs->rows.setWidth(n);
        while (st.step()) {
            const size_t r = rs->rows.count;
            rs->rows.appendEmpty();
            for (size_t c = 0; c < n; ++c)
                rs->rows.store(r, c, plan->st, int(c) + first);
            rs->rowids.push_back(hasRowid ? sqlite3_column_int64(plan->st, 0) : 0);
        }
        // The layout changed under the plan (another connection, between the
        // check and the read): learn it again.
        if (sqlite3_stmt_status(plan->st, SQLITE_STMTSTATUS_REPREPARE, 0) != plan->reprepares && attempt == 0) {
            d->forgetLayout();
            continue;
        }
        rs->deleted.assign(rs->rows.size(), false);
        rs->rowGeneration.assign(rs->rows.size(), 0);
        if (hasRowid)
            rs->stamp(&rs->stampChanges, &rs->stampVersion);
        rs->liveCount = long(rs->rows.size());
        // An empty set starts at -1, where both IsBOF and IsEOF hold; any other set starts at its
        // first row.
        rs->pos = rs->rows.empty() ? -1 : 0;
        return Recordset(rs);
    }
}

bool Recordset::IsOpen() const
{
    return d && d->open;
}

// Returns the store's memory at once. Every method that calls requireOpen raises from now on.
void Recordset::Close()
{
    if (d) {
        d->open = false;
        d->rows.clear();
    }
}

// A set with no live rows is at BOF whatever pos holds, for example after every row was deleted.
bool Recordset::IsBOF() const
{
    d->requireOpen();
    return d->liveCount == 0 || d->pos < 0;
}

// A set with no live rows is at EOF whatever pos holds; otherwise EOF means pos has reached
// rows.size().
bool Recordset::IsEOF() const
{
    d->requireOpen();
    return d->liveCount == 0 || d->pos >= long(d->rows.size());
}

long Recordset::RecordCount() const
{
    d->requireOpen();
    return d->liveCount;
}

// Counts the live rows before the position. Example: with rows 0 to 4, row 1 deleted and pos 3,
// the result is 2. BOF, EOF and a deleted current row give -1.
long Recordset::AbsolutePosition() const
{
    d->requireOpen();
    if (d->pos < 0 || d->pos >= long(d->rows.size()) || d->deleted[size_t(d->pos)])
        return -1;
    long n = 0;
    for (long r = 0; r < d->pos; ++r)
        if (!d->deleted[size_t(r)])
            ++n;
    return n;
}

namespace {

// Drops any pending AddNew or Edit without writing it. Every move calls this, so moving away
// discards unsaved values.
void endEdit(RecordsetImpl& r)
{
    r.editMode = 0;
    r.buffer.clear();
    r.touched.clear();
}

} // namespace

// Goes to the lowest live row. If every row has been deleted, it raises and leaves the position
// where it was.
void Recordset::MoveFirst()
{
    d->requireOpen();
    endEdit(*d);
    for (long r = 0; r < long(d->rows.size()); ++r)
        if (!d->deleted[size_t(r)]) {
            d->pos = r;
            return;
        }
    noCurrent();
}

// Goes to the highest live row, skipping deleted ones, and raises when none is left.
void Recordset::MoveLast()
{
    d->requireOpen();
    endEdit(*d);
    for (long r = long(d->rows.size()) - 1; r >= 0; --r)
        if (!d->deleted[size_t(r)]) {
            d->pos = r;
            return;
        }
    noCurrent();
}

// Stepping past the last live row lands on rows.size(), the EOF position; a further MoveNext
// raises.
void Recordset::MoveNext()
{
    d->requireOpen();
    if (IsEOF())
        noCurrent();
    endEdit(*d);
    long r = d->pos + 1;
    while (r < long(d->rows.size()) && d->deleted[size_t(r)])
        ++r;
    d->pos = r;
}

// Stepping before the first live row lands on -1, the BOF position; a further MovePrevious raises.
void Recordset::MovePrevious()
{
    d->requireOpen();
    if (IsBOF())
        noCurrent();
    endEdit(*d);
    long r = d->pos - 1;
    while (r >= 0 && d->deleted[size_t(r)])
        --r;
    d->pos = r;
}

// Moves one live row at a time and stops early at EOF or BOF without raising. Example: Move(3)
// from the second-to-last live row ends at EOF after two steps.
void Recordset::Move(long rows)
{
    d->requireOpen();
    if (rows == 0)
        return;
    if (IsBOF() || IsEOF())
        noCurrent();
    for (long i = 0; i < rows && !IsEOF(); ++i)
        MoveNext();
    for (long i = 0; i > rows && !IsBOF(); --i)
        MovePrevious();
}

FieldValue Recordset::Fields(const QString& name)
{
    d->requireOpen();
    // The FieldValue points at this set; its reads and writes go through get() and set().
    return FieldValue(d.get(), d->column(name));
}

FieldValue Recordset::Fields(int index)
{
    d->requireOpen();
    if (index < 0 || index >= d->names.size())
        raise(err::ItemNotFound, kSource, QStringLiteral("Item not found in this collection."));
    return FieldValue(d.get(), index);
}

QVariant Recordset::Value(const QString& name) const
{
    d->requireOpen();
    return d->get(d->column(name));
}

int Recordset::FieldCount() const
{
    return int(d->names.size());
}

QString Recordset::FieldName(int index) const
{
    return d->names.value(index);
}

QVariant FieldValue::Value() const
{
    return rs_->get(column_);
}

void FieldValue::SetValue(const QVariant& v)
{
    rs_->set(column_, v);
}

QString FieldValue::Name() const
{
    return rs_->names.value(column_);
}

// Only a set backed by one table, and not opened as a snapshot, accepts AddNew, Edit and Delete.
bool Recordset::Updatable() const
{
    return d && d->open && !d->table.isEmpty() && d->type != dbOpenSnapshot;
}

QString Recordset::SourceTable() const
{
    return Updatable() ? d->table : QString();
}

QString Recordset::SourceField(int index) const
{
    // Gives the table column behind the field, or an empty string for a read-only set or an
    // expression field.
    return Updatable() ? d->originNames.value(index) : QString();
}

qint64 Recordset::RowId() const
{
    d->requireCurrent();
    return d->rowids[size_t(d->pos)];
}

int Recordset::EditMode() const
{
    return d ? d->editMode : 0;
}

// Starts a buffer of Nulls with no column touched; the position stays where it was.
void Recordset::AddNew()
{
    d->requireOpen();
    if (!Updatable())
        raise(err::NotUpdatable, kSource, QStringLiteral("Cannot update. Database or object is read-only."));
    d->editMode = 2;
    d->buffer.assign(size_t(d->names.size()), QVariant());
    d->touched.assign(size_t(d->names.size()), false);
}

void Recordset::Edit()
{
    d->requireCurrent();
    if (!Updatable())
        raise(err::NotUpdatable, kSource, QStringLiteral("Cannot update. Database or object is read-only."));
    // The row is read from the table first, so the buffer starts from the table's present values
    // instead of those read at open. Resetting checkedRow makes the next read after the edit check
    // the stamp again.
    d->refreshRow(d->pos);
    d->checkedRow = -1;
    d->buffer.clear();
    for (size_t c = 0; c < d->rows.width; ++c)
        d->buffer.push_back(d->rows.value(size_t(d->pos), c, d->fieldTypes[c]));
    d->touched.assign(size_t(d->names.size()), false);
    d->editMode = 1;
}

void Recordset::CancelUpdate()
{
    d->requireOpen();
    if (d->editMode == 0)
        raise(err::UpdateWithoutEdit, kSource, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    endEdit(*d);
}

void Recordset::Update()
{
    d->requireOpen();
    if (d->editMode == 0)
        raise(err::UpdateWithoutEdit, kSource, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    sqlite3* h = d->db->handle(kSource);
    // The write needs a live transaction, as requireLiveTransaction checks, before any SQL is
    // built.
    d->db->requireLiveTransaction(kSource);
    QStringList cols;
    QVariantList values;
    for (int c = 0; c < d->names.size(); ++c)
        if (d->touched[size_t(c)]) {
            cols << quoteIdent(d->originNames[c]);
            values << d->buffer[size_t(c)];
        }
    // A failed write leaves the set in its edit, so the values can be put
    // right and written again, or the edit cancelled.
    if (d->editMode == 2) {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(d->table));
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?%1").arg(i + 1);
            // Example: touched columns a and b give INSERT INTO "t" ("a", "b") VALUES (?1, ?2).
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteIdent(d->table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        Stmt st(h, sql, kSource);
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        st.run();
        // The current record stays the one that was current before AddNew.
        const bool atEof = d->pos >= long(d->rows.size());
        // The new row goes at the end of the store whatever its rowid, with the rowid SQLite just
        // gave it. It is then read back from the table, so defaults and stored forms show.
        d->rows.appendEmpty();
        d->rowGeneration.push_back(0);
        d->rowids.push_back(sqlite3_last_insert_rowid(h));
        d->deleted.push_back(false);
        ++d->liveCount;
        d->db->noteSetChange(DatabaseImpl::SetChange::Added, d, d->rows.size() - 1);
        d->refreshRow(long(d->rows.size()) - 1);
        // A set that was at EOF stays at EOF, now one past the added row.
        if (atEof)
            d->pos = long(d->rows.size());
    } else if (!cols.isEmpty()) {
        // Example: touched columns a and b give UPDATE "t" SET "a" = ?1, "b" = ?2 WHERE rowid =
        // ?3. An Edit that assigned nothing writes nothing and just ends.
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i)
            sets << QStringLiteral("%1 = ?%2").arg(cols[i]).arg(i + 1);
        Stmt st(h,
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                    .arg(quoteIdent(d->table), sets.join(QStringLiteral(", ")))
                    .arg(cols.size() + 1),
                kSource);
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        st.bind(int(values.size()) + 1, d->rowids[size_t(d->pos)]);
        st.run();
        d->db->noteSetChange(DatabaseImpl::SetChange::Edited, d, size_t(d->pos));
        d->refreshRow(d->pos);
    }
    endEdit(*d);
}

void Recordset::Delete()
{
    // Deletes the current table row by its rowid.
    d->requireCurrent();
    if (!Updatable())
        raise(err::NotUpdatable, kSource, QStringLiteral("Cannot update. Database or object is read-only."));
    d->db->requireLiveTransaction(kSource);
    endEdit(*d);
    Stmt st(d->db->handle(kSource), QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quoteIdent(d->table)), kSource);
    st.bind(1, d->rowids[size_t(d->pos)]);
    st.run();
    // The row stays in the store and the position stays on it. It reads as deleted until a move,
    // and every move skips it.
    d->deleted[size_t(d->pos)] = true;
    --d->liveCount;
    d->db->noteSetChange(DatabaseImpl::SetChange::Deleted, d, size_t(d->pos));
}

} // namespace dao
