// Table, field, index and query definitions, kept in the SQLite schema.
//
// A column's definition carries everything the engine knows of a field:
//   "Name" TEXT(30) NOT NULL DEFAULT ... COLLATE NOCASE
//       CONSTRAINT "3163 Name" CHECK (length("Name") <= 30)
//       CONSTRAINT "3315 Name" CHECK ("Name" <> '')
// The declared type gives type and size, NOT NULL gives Required, a
// constraint named "3315 <field>" marks AllowZeroLength False, and an
// AUTOINCREMENT key the auto-increment attribute. Each constraint's name
// begins with the error number a write that breaks it fails with.
// Index names are the table's name, a full stop and the index's name (index
// names belong to their table); a comment in the index's text holds Primary
// and Required. A stored query is a view whose text keeps the query as written
// in a comment.
#include "platform/dao/DaoImpl.h"

#include <QRegularExpression>

namespace dao {

namespace {

const QString kTablesSource = QStringLiteral("DAO.TableDefs");
const QString kFieldsSource = QStringLiteral("DAO.Fields");
const QString kIndexesSource = QStringLiteral("DAO.Indexes");
const QString kQuerySource = QStringLiteral("DAO.QueryDef");

// Raises ItemNotFound under the given source and never returns; each collection lookup that misses
// ends here.
[[noreturn]] void notFound(const QString& source)
{
    raise(err::ItemNotFound, source, QStringLiteral("Item not found in this collection."));
}

// Gives the name of a CHECK constraint: the number, a space, then the field, quoted as one
// identifier. loadTable searches a table's text for this exact form.
QString constraintName(long number, const QString& field)
{
    return quoteIdent(QString::number(number) + QLatin1Char(' ') + field);
}

// Maps a field type to the declared type that fieldTypeOfDecl reads back. A Text field with no
// size is declared as 50 characters, and any type not listed raises a type-mismatch error.
QString declType(const FieldData& f)
{
    switch (f.type) {
    case dbText: return QStringLiteral("TEXT(%1)").arg(f.size > 0 ? f.size : 50);
    case dbMemo: return QStringLiteral("LONGTEXT");
    case dbInteger: return QStringLiteral("SMALLINT");
    case dbLong: return QStringLiteral("INTEGER");
    case dbByte: return QStringLiteral("TINYINT");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbSingle: return QStringLiteral("FLOAT");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbDate: return QStringLiteral("DATETIME");
    case dbBoolean: return QStringLiteral("BOOLEAN");
    default:
        raise(err::TypeMismatch, kFieldsSource, QStringLiteral("Invalid field data type."));
    }
}

// The default as SQLite writes it: literals stand as they are, anything else
// is an expression in parentheses.
QString defaultClause(const QString& value)
{
    static const QRegularExpression literal(
        QStringLiteral("^(?:[-+]?\\d+(?:\\.\\d+)?|True|False|Null|'(?:[^']|'')*')$"),
        QRegularExpression::CaseInsensitiveOption);
    // Numbers, True, False, Null and single-quoted strings are written as they are: "12" stays 12
    // and "'abc'" stays 'abc'.
    const QString v = value.trimmed();
    if (literal.match(v).hasMatch())
        return v;
    // A double-quoted default becomes a single-quoted SQL string. Doubled double quotes are undone
    // and single quotes are doubled, so "it's ""x""" becomes 'it''s "x"'.
    if (v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')) && v.size() >= 2) {
        QString inner = v.mid(1, v.size() - 2);
        inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        inner.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + inner + QLatin1Char('\'');
    }
    // Anything else, such as a function call, is translated from Jet SQL and put in parentheses.
    // SQLite then stores it as an expression default, evaluated on each insert.
    return QLatin1Char('(') + translateJetSql(v) + QLatin1Char(')');
}

// The auto-increment attribute counts only on a Long field; on any other type it is ignored.
bool isAutoIncrement(const FieldData& f)
{
    return (f.attributes & dbAutoIncrField) && f.type == dbLong;
}

// Gives the stored CREATE text of a schema object, matching its name without case, or an empty
// string when there is none. viewExists relies on that empty string.
QString sqlText(sqlite3* db, const QString& type, const QString& name)
{
    Stmt st(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ?1 AND name = ?2 COLLATE NOCASE"),
            kTablesSource);
    st.bind(1, type);
    st.bind(2, name);
    return st.step() ? st.text(0) : QString();
}

QString encodeComment(const QString& s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('%'))
            out += QStringLiteral("%25");
        else if (s[i] == QLatin1Char('/') && i > 0 && s[i - 1] == QLatin1Char('*'))
            out += QStringLiteral("%2F");
        else
            out += s[i];
    }
    return out;
}

// Any % followed by two hex digits is turned back into its character. Since encodeComment escapes
// every %, decoding its output gives the original text.
QString decodeComment(const QString& s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('%') && i + 2 < s.size()) {
            bool ok = false;
            const int code = s.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

const QString kQueryMark = QStringLiteral("/*query:");
// A Boolean field holds no Null: rows written without it, and rows that were
// in its table before it was added, hold False.
const QString kNoBooleanDefault = QStringLiteral("0");
// Quoted name of the column kept in a table whose every field was deleted, since SQLite needs at
// least one column. loadTable skips it, and addColumn drops it once a real field exists.
const QString kNoFields = QStringLiteral("\"__no_fields__\"");

} // namespace

// Quotes a name for SQL and doubles any quote inside it: a"b becomes "a""b".
QString quoteIdent(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString columnDefinition(const FieldData& f)
{
    const QString col = quoteIdent(f.name);
    QString def = col + QLatin1Char(' ');
    // An auto-increment Long becomes the table's INTEGER PRIMARY KEY, with no NOT NULL, default or
    // checks. loadTable recognises it by the pk flag and the word AUTOINCREMENT.
    if (isAutoIncrement(f))
        return def + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    def += declType(f);
    if (f.required)
        def += QStringLiteral(" NOT NULL");
    if (!f.defaultValue.isEmpty())
        def += QStringLiteral(" DEFAULT ") + defaultClause(f.defaultValue);
    else if (f.type == dbBoolean)
        def += QStringLiteral(" DEFAULT ") + kNoBooleanDefault;
    // Each rule becomes a named CHECK constraint. The name carries the error number and the field,
    // and it is the only place a rule such as AllowZeroLength is kept.
    auto check = [&](long number, const QString& expr) {
        def += QStringLiteral(" CONSTRAINT ") + constraintName(number, f.name) + QStringLiteral(" CHECK (") + expr
               + QLatin1Char(')');
    };
    switch (f.type) {
    case dbText:
        def += QStringLiteral(" COLLATE NOCASE");
        // Text compares without case. Its length check uses the same default size of 50 as
        // declType.
        check(err::FieldTooSmall, QStringLiteral("length(%1) <= %2").arg(col).arg(f.size > 0 ? f.size : 50));
        break;
    case dbMemo:
        def += QStringLiteral(" COLLATE NOCASE");
        break;
    case dbInteger:
    case dbLong:
    case dbByte: {
        // Whole-number fields must hold integers. Text or a real that SQLite cannot store as an
        // integer breaks the type check, and a value outside the range breaks the overflow check.
        // Null passes both, because a CHECK whose result is Null passes.
        check(err::TypeMismatch, QStringLiteral("typeof(%1) IN ('integer', 'null')").arg(col));
        const char* range = f.type == dbInteger ? "-32768 AND 32767"
                            : f.type == dbByte  ? "0 AND 255"
                                                : "-2147483648 AND 2147483647";
        check(err::NumericOverflow, QStringLiteral("%1 BETWEEN %2").arg(col, QLatin1String(range)));
        break;
    }
    case dbDouble:
    case dbSingle:
    case dbCurrency:
        check(err::TypeMismatch, QStringLiteral("typeof(%1) IN ('integer', 'real', 'null')").arg(col));
        break;
    case dbDate:
        // A date is accepted only as text that date() or datetime() gives back unchanged, that is
        // canonical YYYY-MM-DD or YYYY-MM-DD HH:MM:SS text. Other forms, and numbers, break the
        // check.
        check(err::TypeMismatch,
              QStringLiteral("%1 IS NULL OR (typeof(%1) = 'text' AND (date(%1, '+0 days') IS %1 OR "
                             "datetime(%1, '+0 days') IS %1))").arg(col));
        break;
    case dbBoolean:
        // Stored Booleans can only be 0 or 1; a Null would pass the check, but the default of 0
        // keeps unwritten rows False.
        check(err::TypeMismatch, QStringLiteral("%1 IN (0, 1)").arg(col));
        break;
    default:
        break;
    }
    // Memo gets no length check, but Text and Memo alike can refuse zero-length strings.
    if ((f.type == dbText || f.type == dbMemo) && !f.allowZeroLength)
        check(err::ZeroLengthNotAllowed, QStringLiteral("%1 <> ''").arg(col));
    return def;
}

// ------------------------------------------------------------- schema access

bool DatabaseImpl::tableExists(const QString& name) const
{
    return !exactTableName(name).isEmpty();
}

// Gives the table's name as SQLite stores it, matched without case, or an empty string. SQLite's
// own sqlite_ tables are never matched.
QString DatabaseImpl::exactTableName(const QString& name) const
{
    Stmt st(handle(kTablesSource),
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE "
                           "AND substr(name, 1, 7) <> 'sqlite_'"),
            kTablesSource);
    st.bind(1, name);
    return st.step() ? st.text(0) : QString();
}

bool DatabaseImpl::viewExists(const QString& name) const
{
    return !sqlText(handle(kQuerySource), QStringLiteral("view"), name).isEmpty();
}

QStringList DatabaseImpl::tableNames() const
{
    // Names come in sqlite_master rowid order, and SQLite's internal tables are left out.
    Stmt st(handle(kTablesSource),
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                           "ORDER BY rowid"),
            kTablesSource);
    QStringList out;
    while (st.step())
        out << st.text(0);
    return out;
}

QStringList DatabaseImpl::viewNames() const
{
    // Every view counts as a stored query, including views this program did not write.
    Stmt st(handle(kQuerySource), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY rowid"),
            kQuerySource);
    QStringList out;
    while (st.step())
        out << st.text(0);
    return out;
}

std::shared_ptr<TableDefData> DatabaseImpl::loadTable(const QString& nameIn)
{
    const QString name = exactTableName(nameIn);
    if (name.isEmpty())
        notFound(kTablesSource);
    auto t = std::make_shared<TableDefData>();
    t->name = name;
    t->db = shared_from_this();
    const QString sql = sqlText(db, QStringLiteral("table"), name);
    // AUTOINCREMENT anywhere in the table's text marks the whole table; only its Long key column
    // gets the attribute below.
    const bool autoinc = sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    {
        Stmt st(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)"),
                kTablesSource);
        st.bind(1, name);
        static const QRegularExpression sizeRe(QStringLiteral("\\((\\d+)\\)"));
        while (st.step()) {
            if (quoteIdent(st.text(0)) == kNoFields)
                continue;
            auto f = std::make_shared<FieldData>();
            f->name = st.text(0);
            const QString decl = st.text(1);
            f->type = fieldTypeOfDecl(decl);
            // Text size comes from the digits in the declared type, so TEXT(30) gives 30. A
            // declaration without digits gives 0.
            if (f->type == dbText)
                f->size = sizeRe.match(decl).captured(1).toLong();
            else if (f->type == dbInteger)
                f->size = 2;
            else if (f->type == dbLong || f->type == dbSingle)
                f->size = 4;
            else if (f->type == dbDouble || f->type == dbDate || f->type == dbCurrency)
                f->size = 8;
            else if (f->type == dbByte || f->type == dbBoolean)
                f->size = 1;
            f->required = st.int64(2) != 0;
            f->defaultValue = st.isNull(3) ? QString() : st.text(3);
            if (f->type == dbBoolean && f->defaultValue == kNoBooleanDefault)
                f->defaultValue.clear(); // False, as with no default
            // SQLite flags each key column with pk. The attribute is set only on a Long key in a
            // table whose text has AUTOINCREMENT, and such a key counts as required.
            if (st.int64(4) != 0 && f->type == dbLong && autoinc) {
                f->attributes = dbAutoIncrField;
                f->required = true;
            }
            // AllowZeroLength is read back by searching the table's text for the constraint name
            // that columnDefinition writes.
            f->allowZeroLength = !sql.contains(constraintName(err::ZeroLengthNotAllowed, f->name));
            f->table = t;
            t->fields.push_back(Field(f));
        }
    }
    {
        // Indexes with no SQL text are those SQLite makes for UNIQUE and PRIMARY KEY constraints;
        // they are not listed.
        Stmt st(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                                   "AND sql IS NOT NULL ORDER BY rowid"),
                kIndexesSource);
        st.bind(1, name);
        const QString prefix = name + QLatin1Char('.');
        while (st.step()) {
            const QString full = st.text(0);
            const QString isql = st.text(1);
            auto idx = std::make_shared<IndexData>();
            // The table prefix is removed, so index "T.ByName" on table T is named ByName. An
            // index named any other way keeps its full name.
            idx->name = full.startsWith(prefix) ? full.mid(prefix.size()) : full;
            idx->unique = isql.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
            // Primary and Required are read from the comment that createIndexSql writes into the
            // index's text.
            idx->primary = isql.contains(QLatin1String("/*primary"));
            idx->required = isql.contains(QLatin1String("required*/"));
            idx->table = t;
            // Index fields carry only their names, in key order, and are marked as index fields.
            Stmt cols(db, QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"), kIndexesSource);
            cols.bind(1, full);
            while (cols.step()) {
                auto f = std::make_shared<FieldData>();
                f->name = cols.text(0);
                f->ofIndex = true;
                idx->fields.push_back(Field(f));
            }
            t->indexes.push_back(Index(idx));
        }
    }
    return t;
}

namespace {

// Joins each field's full column definition into one CREATE TABLE. rewriteTable also uses it to
// rebuild a table's text from the definition in memory.
QString createTableSql(const TableDefData& t)
{
    QStringList cols;
    for (const Field& f : t.fields) {
        // Fields of a required index may not be empty.
        cols << columnDefinition(*f.d);
    }
    return QStringLiteral("CREATE TABLE ") + quoteIdent(t.name) + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

QString createIndexSql(const QString& table, const IndexData& idx)
{
    QStringList cols;
    for (const Field& f : idx.fields)
        cols << quoteIdent(f.Name());
    QString marks;
    if (idx.primary || idx.required)
        marks = QStringLiteral(" /*%1%2*/").arg(idx.primary ? QStringLiteral("primary ") : QString(),
                                               idx.required ? QStringLiteral("required") : QString());
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(idx.unique || idx.primary ? QStringLiteral("UNIQUE ") : QString(),
             quoteIdent(table + QLatin1Char('.') + idx.name), marks, quoteIdent(table), cols.join(QStringLiteral(", ")));
}

// Finds a field without regard to case. It returns a pointer into the table's own list, or nullptr
// when there is no such field.
FieldData* findField(TableDefData& t, const QString& name)
{
    for (Field& f : t.fields)
        if (f.d->name.compare(name, Qt::CaseInsensitive) == 0)
            return f.d.get();
    return nullptr;
}

} // namespace

void DatabaseImpl::createTable(const std::shared_ptr<TableDefData>& t)
{
    if (t->name.trimmed().isEmpty())
        raise(3125, kTablesSource, QStringLiteral("'' isn't a valid name."));
    if (t->fields.empty())
        raise(3264, kTablesSource, QStringLiteral("No field defined--cannot append TableDef or Index."));
    // Tables and views share one set of names in SQLite, so a stored query with this name also
    // blocks the table.
    if (tableExists(t->name) || viewExists(t->name))
        raise(err::TableExists, kTablesSource, QStringLiteral("Table '%1' already exists.").arg(t->name));
    // The fields of a primary or required index may hold no Null.
    for (const Index& idx : t->indexes)
        if (idx.d->primary || idx.d->required)
            for (const Field& f : idx.d->fields)
                if (FieldData* fd = findField(*t, f.Name()))
                    fd->required = true;
    {
        // The table and its indexes are made in one transaction; Commit is reached only if every
        // statement succeeded.
        Transaction step(shared_from_this(), kTablesSource);
        exec(createTableSql(*t), kTablesSource);
        for (const Index& idx : t->indexes)
            exec(createIndexSql(t->name, *idx.d), kIndexesSource);
        step.Commit();
    }
    // The definition is tied to the database only after the commit. From then on, field and index
    // changes on it go to the database.
    t->db = shared_from_this();
    for (Field& f : t->fields)
        f.d->table = t;
    for (Index& idx : t->indexes)
        idx.d->table = t;
}

void DatabaseImpl::addColumn(const std::shared_ptr<TableDefData>& t, const Field& f)
{
    if (findField(*t, f.d->name))
        raise(3191, kFieldsSource, QStringLiteral("Can't define field more than once."));
    // An auto-increment key must be the table's INTEGER PRIMARY KEY, which ALTER TABLE cannot add,
    // so it is refused here.
    if (isAutoIncrement(*f.d))
        raise(err::Reserved, kFieldsSource, QStringLiteral("An auto-increment field can only be made with its table."));
    {
        Transaction step(shared_from_this(), kFieldsSource);
        exec(QStringLiteral("ALTER TABLE ") + quoteIdent(t->name) + QStringLiteral(" ADD COLUMN ")
                 + columnDefinition(*f.d),
             kFieldsSource);
        // A table whose fields were all deleted still holds the kNoFields column. It is dropped
        // only after the new column exists, so the table never has zero columns.
        if (t->fields.empty())
            exec(QStringLiteral("ALTER TABLE ") + quoteIdent(t->name) + QStringLiteral(" DROP COLUMN ") + kNoFields,
                 kFieldsSource);
        step.Commit();
    }
    f.d->table = t;
    t->fields.push_back(f);
}

void DatabaseImpl::dropColumn(const std::shared_ptr<TableDefData>& t, const QString& name)
{
    FieldData* fd = findField(*t, name);
    if (!fd)
        notFound(kFieldsSource);
    // A field that any index uses cannot be dropped; the index has to go first.
    for (const Index& idx : t->indexes)
        for (const Field& f : idx.d->fields)
            if (f.Name().compare(name, Qt::CaseInsensitive) == 0)
                raise(3280, kFieldsSource, QStringLiteral("Can't delete a field that is part of an index or is "
                                                          "needed by the system."));
    {
        Transaction step(shared_from_this(), kFieldsSource);
        // SQLite keeps at least one column; a table whose last field goes
        // holds a stand-in column until a field is appended again.
        if (t->fields.size() == 1)
            exec(QStringLiteral("ALTER TABLE ") + quoteIdent(t->name) + QStringLiteral(" ADD COLUMN ") + kNoFields,
                 kFieldsSource);
        exec(QStringLiteral("ALTER TABLE ") + quoteIdent(t->name) + QStringLiteral(" DROP COLUMN ")
                 + quoteIdent(fd->name),
             kFieldsSource);
        step.Commit();
    }
    // The list changes only after the commit. The dropped field loses its table link, so later
    // property changes on it stay in memory.
    for (auto it = t->fields.begin(); it != t->fields.end(); ++it)
        if (it->d.get() == fd) {
            it->d->table.reset();
            t->fields.erase(it);
            break;
        }
}

void DatabaseImpl::createIndex(const std::shared_ptr<TableDefData>& t, const Index& idx)
{
    if (idx.d->fields.empty())
        raise(3264, kIndexesSource, QStringLiteral("No field defined--cannot append TableDef or Index."));
    // Index names are compared without case within the table. Only one index can be primary.
    for (const Index& other : t->indexes)
        if (other.d->name.compare(idx.d->name, Qt::CaseInsensitive) == 0)
            raise(3284, kIndexesSource, QStringLiteral("Index already exists."));
    if (idx.d->primary)
        for (const Index& other : t->indexes)
            if (other.d->primary)
                raise(3283, kIndexesSource, QStringLiteral("Primary key already exists."));
    {
        Transaction step(shared_from_this(), kIndexesSource);
        // Fields of a primary or required index must hold no Null. Each one not yet required, and
        // not an auto-increment key, is made required and the table rewritten; that rewrite first
        // checks the stored rows and raises on any Null.
        if (idx.d->primary || idx.d->required) {
            for (const Field& f : idx.d->fields) {
                FieldData* fd = findField(*t, f.Name());
                if (!fd)
                    notFound(kIndexesSource);
                if (!fd->required && !isAutoIncrement(*fd)) {
                    fd->required = true;
                    rewriteTable(t, QString());
                }
                fd->required = true;
            }
        }
        exec(createIndexSql(t->name, *idx.d), kIndexesSource);
        step.Commit();
    }
    idx.d->table = t;
    t->indexes.push_back(idx);
}

// Rewrites a table's stored CREATE text to match its definition in memory, for a change to
// Required, AllowZeroLength or a default. The stored rows are checked against the new rules first,
// and nothing is written when a row breaks one.
void DatabaseImpl::rewriteTable(const std::shared_ptr<TableDefData>& t, const QString& changedColumn)
{
    // Only constraints and defaults change here; the stored rows keep their
    // format. Rows must already satisfy a stricter rule.
    for (const Field& f : t->fields) {
        const QString col = quoteIdent(f.d->name);
        // Example: making a field required while any row holds Null in it raises FieldRequired,
        // and the schema stays as it was.
        if (f.d->required) {
            Stmt st(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(quoteIdent(t->name), col),
                    kFieldsSource);
            if (st.step() && st.int64(0) > 0)
                raise(err::FieldRequired, kFieldsSource,
                      QStringLiteral("The field '%1' holds Null values and can't be made required.").arg(f.d->name));
        }
        if ((f.d->type == dbText || f.d->type == dbMemo) && !f.d->allowZeroLength) {
            Stmt st(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ''").arg(quoteIdent(t->name), col),
                    kFieldsSource);
            if (st.step() && st.int64(0) > 0)
                raise(err::ZeroLengthNotAllowed, kFieldsSource,
                      QStringLiteral("Field '%1' holds zero-length strings.").arg(f.d->name));
        }
    }
    {
        Transaction step(shared_from_this(), kFieldsSource);
        if (!changedColumn.isEmpty()) {
            // Rows written before the column existed read its default; give
            // them their present value before the default changes.
            exec(QStringLiteral("UPDATE %1 SET %2 = %2").arg(quoteIdent(t->name), quoteIdent(changedColumn)),
                 kFieldsSource);
        }
        // schema_version is raised by one after the edit, so other connections and prepared
        // statements notice the change and read the schema again. checkLayout sees the new version
        // as well.
        Stmt ver(db, QStringLiteral("PRAGMA schema_version"), kFieldsSource);
        const qint64 version = ver.step() ? ver.int64(0) : 0;
        exec(QStringLiteral("PRAGMA writable_schema = ON"), kFieldsSource);
        try {
            // The table's CREATE text is replaced in place, so no rows are copied. The new text
            // comes from the definition in memory, which already holds the new value.
            Stmt up(db, QStringLiteral("UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2"),
                    kFieldsSource);
            up.bind(1, createTableSql(*t));
            up.bind(2, t->name);
            up.run();
            exec(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1), kFieldsSource);
        } catch (...) {
            // writable_schema is turned off before the error leaves. sqlite3_exec is called
            // directly here so that a second failure cannot throw over the first.
            sqlite3_exec(db, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
            throw;
        }
        exec(QStringLiteral("PRAGMA writable_schema = OFF"), kFieldsSource);
        step.Commit();
    }
}

// Returns the query as written when the view holds the mark. Otherwise it returns the whole view
// text, which starts with CREATE, and makePlan checks for that.
QString DatabaseImpl::viewJetSql(const QString& view) const
{
    const QString sql = sqlText(handle(kQuerySource), QStringLiteral("view"), view);
    const int start = sql.indexOf(kQueryMark);
    if (start < 0)
        return sql;
    const int end = sql.indexOf(QStringLiteral("*/"), start);
    return decodeComment(sql.mid(start + kQueryMark.size(), end - start - kQueryMark.size()));
}

void DatabaseImpl::storeQuery(const QString& name, const QString& jetSql)
{
    const QString translated = translateJetSql(jetSql);
    {
        Transaction step(shared_from_this(), kQuerySource);
        if (viewExists(name))
            exec(QStringLiteral("DROP VIEW ") + quoteIdent(name), kQuerySource);
        exec(QStringLiteral("CREATE VIEW ") + quoteIdent(name) + QStringLiteral(" AS ") + kQueryMark
                 + encodeComment(jetSql) + QStringLiteral("*/ ") + translated,
             kQuerySource);
        step.Commit();
    }
}

// ------------------------------------------------------------------- Field

Field::Field() : d(std::make_shared<FieldData>()) {}
Field::Field(std::shared_ptr<FieldData> d) : d(std::move(d)) {}
QString Field::Name() const { return d->name; }
int Field::Type() const { return d->type; }
long Field::Size() const { return d->size; }
bool Field::AllowZeroLength() const { return d->allowZeroLength; }
bool Field::Required() const { return d->required; }
QString Field::DefaultValue() const { return d->defaultValue; }
long Field::Attributes() const { return d->attributes; }

namespace {

// Applies a property change to a field; rewrites its table when the table is
// in the database, and puts the old value back when that fails.
template <class T>
void changeField(const std::shared_ptr<FieldData>& d, T FieldData::*member, const T& value)
{
    // Nothing is done when the value does not change. Otherwise the new value is set first, so the
    // rewrite builds the table's text from it.
    const T old = d.get()->*member;
    if (old == value)
        return;
    d.get()->*member = value;
    auto t = d->table.lock();
    // A field not yet in a table, or in a table not in a database, changes only in memory.
    if (!t || !t->db)
        return;
    try {
        // The field's name is passed as the changed column. Rows written before the column existed
        // then get their present value stored before the default changes.
        t->db->rewriteTable(t, d->name);
    } catch (...) {
        // On failure the old value is put back before the error goes on, so the definition keeps
        // matching the schema.
        d.get()->*member = old;
        throw;
    }
}

} // namespace

void Field::SetAllowZeroLength(bool value) { changeField(d, &FieldData::allowZeroLength, value); }
void Field::SetRequired(bool value) { changeField(d, &FieldData::required, value); }
void Field::SetDefaultValue(const QString& value) { changeField(d, &FieldData::defaultValue, value); }

void Field::SetAttributes(long value)
{
    // Attributes can only be set before the field joins a table in a database; after that, any
    // change raises.
    if (d->table.lock() && d->table.lock()->db)
        raise(3219, kFieldsSource, QStringLiteral("Invalid operation: the field's attributes can't be changed."));
    d->attributes = value;
}

// ------------------------------------------------------------------ Fields

FieldList::FieldList(std::shared_ptr<TableDefData> table, std::shared_ptr<IndexData> index)
    : table_(std::move(table)), index_(std::move(index))
{
}

int FieldList::Count() const
{
    // A list made for an index works on the index's fields; otherwise it works on the table's
    // fields.
    return int(index_ ? index_->fields.size() : table_->fields.size());
}

Field FieldList::operator[](int i) const
{
    const auto& list = index_ ? index_->fields : table_->fields;
    if (i < 0 || i >= int(list.size()))
        notFound(kFieldsSource);
    return list[size_t(i)];
}

Field FieldList::operator[](const QString& name) const
{
    const auto& list = index_ ? index_->fields : table_->fields;
    for (const Field& f : list)
        if (f.Name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    notFound(kFieldsSource);
}

void FieldList::Append(const Field& field)
{
    if (field.Name().trimmed().isEmpty())
        raise(3125, kFieldsSource, QStringLiteral("'' isn't a valid name."));
    // Fields are added to an index only while the index is not in a table; once it is in one, its
    // fields are fixed.
    if (index_) {
        if (index_->table.lock())
            raise(3219, kFieldsSource, QStringLiteral("Invalid operation: the index is in use."));
        index_->fields.push_back(field);
        return;
    }
    // A table in the database changes at once through addColumn, which makes its own duplicate
    // check. A table not in a database only adds to its list, after the same check.
    if (table_->db) {
        table_->db->addColumn(table_, field);
        return;
    }
    for (const Field& f : table_->fields)
        if (f.Name().compare(field.Name(), Qt::CaseInsensitive) == 0)
            raise(3191, kFieldsSource, QStringLiteral("Can't define field more than once."));
    table_->fields.push_back(field);
}

void FieldList::Delete(const QString& name)
{
    // Fields of an index cannot be deleted one at a time.
    if (index_)
        raise(3219, kFieldsSource, QStringLiteral("Invalid operation."));
    if (table_->db) {
        table_->db->dropColumn(table_, name);
        return;
    }
    for (auto it = table_->fields.begin(); it != table_->fields.end(); ++it)
        if (it->Name().compare(name, Qt::CaseInsensitive) == 0) {
            table_->fields.erase(it);
            return;
        }
    notFound(kFieldsSource);
}

// ------------------------------------------------------------------- Index

Index::Index() : d(std::make_shared<IndexData>()) {}
Index::Index(std::shared_ptr<IndexData> d) : d(std::move(d)) {}
QString Index::Name() const { return d->name; }
bool Index::Primary() const { return d->primary; }
// A primary index counts as unique and required whatever its own flags say.
bool Index::Unique() const { return d->unique || d->primary; }
bool Index::Required() const { return d->required || d->primary; }

namespace {
// Raises when the index already belongs to a table. Primary, Unique and Required are written into
// the index when it is created and cannot change afterwards.
void requireDetached(const IndexData& d)
{
    if (d.table.lock())
        raise(3219, kIndexesSource, QStringLiteral("Invalid operation: the index is in the database."));
}
} // namespace

void Index::SetPrimary(bool value) { requireDetached(*d); d->primary = value; }
void Index::SetUnique(bool value) { requireDetached(*d); d->unique = value; }
void Index::SetRequired(bool value) { requireDetached(*d); d->required = value; }

// Makes a field that names a table column for an index key. It carries only the name and is not
// checked against the table until the index is appended.
Field Index::CreateField(const QString& name) const
{
    auto f = std::make_shared<FieldData>();
    f->name = name;
    f->ofIndex = true;
    return Field(f);
}

FieldList Index::Fields() const
{
    return dao::FieldList(nullptr, d);
}

IndexList::IndexList(std::shared_ptr<TableDefData> table) : table_(std::move(table)) {}

int IndexList::Count() const
{
    return int(table_->indexes.size());
}

Index IndexList::operator[](int i) const
{
    if (i < 0 || i >= Count())
        notFound(kIndexesSource);
    return table_->indexes[size_t(i)];
}

Index IndexList::operator[](const QString& name) const
{
    for (const Index& idx : table_->indexes)
        if (idx.Name().compare(name, Qt::CaseInsensitive) == 0)
            return idx;
    notFound(kIndexesSource);
}

void IndexList::Append(const Index& index)
{
    // In a database, createIndex checks the name, the single primary key and the Null rules.
    // Otherwise only the name is checked for duplicates.
    if (index.Name().trimmed().isEmpty())
        raise(3125, kIndexesSource, QStringLiteral("'' isn't a valid name."));
    if (table_->db) {
        table_->db->createIndex(table_, index);
        return;
    }
    for (const Index& other : table_->indexes)
        if (other.Name().compare(index.Name(), Qt::CaseInsensitive) == 0)
            raise(3284, kIndexesSource, QStringLiteral("Index already exists."));
    table_->indexes.push_back(index);
}

// ---------------------------------------------------------------- TableDef

TableDef::TableDef() : d(std::make_shared<TableDefData>()) {}
TableDef::TableDef(std::shared_ptr<TableDefData> d) : d(std::move(d)) {}
QString TableDef::Name() const { return d->name; }

// Sizes are the same ones loadTable reports. The size argument is used only for Text, and there 0
// or less gives 50.
Field TableDef::CreateField(const QString& name, int type, long size) const
{
    auto f = std::make_shared<FieldData>();
    f->name = name;
    f->type = type;
    switch (type) {
    case dbText: f->size = size > 0 ? size : 50; break;
    case dbInteger: f->size = 2; break;
    case dbLong: case dbSingle: f->size = 4; break;
    case dbDouble: case dbDate: case dbCurrency: f->size = 8; break;
    case dbByte: case dbBoolean: f->size = 1; break;
    default: f->size = 0; break;
    }
    return Field(f);
}

Index TableDef::CreateIndex(const QString& name) const
{
    auto idx = std::make_shared<IndexData>();
    idx->name = name;
    return Index(idx);
}

FieldList TableDef::Fields() const { return dao::FieldList(d, nullptr); }
IndexList TableDef::Indexes() const { return dao::IndexList(d); }

TableDefList::TableDefList(std::shared_ptr<DatabaseImpl> db) : db_(std::move(db)) {}

int TableDefList::Count() const
{
    // Each call reads the names from sqlite_master again; nothing is cached.
    return int(db_->tableNames().size());
}

TableDef TableDefList::operator[](int i) const
{
    const QStringList names = db_->tableNames();
    if (i < 0 || i >= names.size())
        notFound(kTablesSource);
    // Each lookup builds a fresh definition from the schema, so two lookups of one table give
    // separate objects.
    return TableDef(db_->loadTable(names[i]));
}

TableDef TableDefList::operator[](const QString& name) const
{
    return TableDef(db_->loadTable(name));
}

bool TableDefList::Contains(const QString& name) const
{
    return db_->tableExists(name);
}

void TableDefList::Append(const TableDef& table)
{
    // A definition already tied to a database cannot be appended a second time.
    if (table.d->db)
        raise(err::TableExists, kTablesSource, QStringLiteral("Table '%1' already exists.").arg(table.Name()));
    db_->createTable(table.d);
}

void TableDefList::Delete(const QString& name)
{
    const QString exact = db_->exactTableName(name);
    if (exact.isEmpty())
        notFound(kTablesSource);
    // The table is dropped by its stored name; SQLite drops its indexes with it.
    db_->exec(QStringLiteral("DROP TABLE ") + quoteIdent(exact), kTablesSource);
}

// ---------------------------------------------------------------- QueryDef

QueryDef::QueryDef(std::shared_ptr<DatabaseImpl> db, QString name) : db_(std::move(db)), name_(std::move(name)) {}

QString QueryDef::SQL() const
{
    // A query whose view does not exist reads as an empty string. This is the case for a QueryDef
    // made by CreateQueryDef before SetSQL.
    return db_->viewExists(name_) ? db_->viewJetSql(name_) : QString();
}

void QueryDef::SetSQL(const QString& jetSql)
{
    // The view is created by the first SetSQL and replaced by each later one.
    db_->storeQuery(name_, jetSql);
}

QueryDefList::QueryDefList(std::shared_ptr<DatabaseImpl> db) : db_(std::move(db)) {}

int QueryDefList::Count() const
{
    return int(db_->viewNames().size());
}

QueryDef QueryDefList::operator[](int i) const
{
    const QStringList names = db_->viewNames();
    if (i < 0 || i >= names.size())
        notFound(kQuerySource);
    return QueryDef(db_, names[i]);
}

QueryDef QueryDefList::operator[](const QString& name) const
{
    // The QueryDef gets the stored spelling of the name, not the spelling asked for.
    for (const QString& n : db_->viewNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return QueryDef(db_, n);
    notFound(kQuerySource);
}

bool QueryDefList::Contains(const QString& name) const
{
    return db_->viewExists(name);
}

void QueryDefList::Delete(const QString& name)
{
    // The query is looked up first, so an unknown name raises ItemNotFound before any SQL runs.
    const QueryDef q = (*this)[name];
    db_->exec(QStringLiteral("DROP VIEW ") + quoteIdent(q.Name()), kQuerySource);
}

// --------------------------------------------------- Database: definitions

TableDef Database::CreateTableDef(const QString& name) const
{
    // The new definition belongs to no database. Its fields and indexes stay in memory until
    // TableDefs().Append creates the table.
    auto t = std::make_shared<TableDefData>();
    t->name = name;
    return TableDef(t);
}

QueryDef Database::CreateQueryDef(const QString& name)
{
    if (!d)
        raise(err::NoOpenDatabase, kQuerySource, QStringLiteral("No open database."));
    // The name must be free among both tables and views. No view is created here; SetSQL creates
    // it.
    if (d->tableExists(name) || d->viewExists(name))
        raise(err::ObjectExists, kQuerySource, QStringLiteral("Object '%1' already exists.").arg(name));
    return QueryDef(d, name);
}

TableDefList Database::TableDefs() const
{
    if (!d)
        raise(err::NoOpenDatabase, kTablesSource, QStringLiteral("No open database."));
    return dao::TableDefList(d);
}

QueryDefList Database::QueryDefs() const
{
    if (!d)
        raise(err::NoOpenDatabase, kQuerySource, QStringLiteral("No open database."));
    return dao::QueryDefList(d);
}

} // namespace dao
