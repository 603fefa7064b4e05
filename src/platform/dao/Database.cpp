/*
 * Opens SQLite database files and turns SQLite's failures into the engine's numbered DaoError.
 * raiseSqlite reads a failed call's result codes and message and picks the error, and the other
 * functions here throw through it or through raise. Stmt owns or borrows a prepared statement,
 * binds QVariants in the forms SQLite stores, and steps it. convertForField shapes a value for a
 * field's type before it is stored. openImpl opens and checks a connection, takes the file out of
 * WAL mode, and registers the text order, a Jet-style like function and a rollback hook;
 * Database::Execute then runs action SQL through DatabaseImpl's cache of prepared statements.
 */
#include "platform/DateText.h"
#include "platform/dao/DaoImpl.h"
#include "platform/dao/DatabaseFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>

namespace dao {

// The exception's what() text is the description followed by the number in brackets, e.g. "Disk
// full writing x (…)" with 61 ends in "(61)".
DaoError::DaoError(long number, QString source, QString description)
    : std::runtime_error(QStringLiteral("%1 (%2)").arg(description).arg(number).toStdString()),
      number_(number), source_(std::move(source)), description_(std::move(description))
{
}

void raise(long number, const QString& source, const QString& description)
{
    throw DaoError(number, source, description);
}

namespace {

// The source named in errors raised while opening a file or executing on a database.
const QString kDbSource = QStringLiteral("DAO.Database");

// Gives the message for an error number. For field errors, `what` is the field's name. For any
// number without its own text, `what` is returned as it stands, so a message taken from a CHECK
// constraint passes through unchanged.
QString describe(long number, const QString& what)
{
    switch (number) {
    case err::DuplicateKey:
        return QStringLiteral(
            "The changes you requested to the table were not successful because they would create "
            "duplicate values in the index, primary key, or relationship. Change the data in the field "
            "or fields that contain duplicate data, remove the index, or redefine the index to permit "
            "duplicate entries and try again.");
    case err::FieldTooSmall:
        return QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to "
                              "add. Try inserting or pasting less data.").arg(what);
    case err::ZeroLengthNotAllowed:
        return QStringLiteral("Field '%1' can't be a zero-length string.").arg(what);
    case err::FieldRequired:
        return QStringLiteral("The field '%1' can't contain a Null value because the Required property "
                              "for this field is set to True. Enter a value in this field.").arg(what);
    case err::TypeMismatch:
        return QStringLiteral("Data type mismatch in criteria expression.");
    case err::NumericOverflow:
        return QStringLiteral("Numeric field overflow.");
    default:
        return what;
    }
}

// The column named in "NOT NULL constraint failed: T.col".
QString afterDot(const QString& s)
{
    // The last dot is used, so "main.T.col" also gives "col"; text without a dot is returned
    // whole.
    const int dot = s.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? s.mid(dot + 1) : s;
}

} // namespace

namespace {

// 61 (Disk full) when a write failed for want of room on the volume: SQLite
// says so (SQLITE_FULL), or the system's error under a failed write does;
// else 0.
long diskFull(sqlite3* db, int rc, int ext)
{
    // Extended codes keep the primary code in their low byte, so masking catches every variant of
    // SQLITE_FULL and SQLITE_IOERR.
    if ((rc & 0xff) == SQLITE_FULL || (ext & 0xff) == SQLITE_FULL)
        return 61;
    if ((ext & 0xff) != SQLITE_IOERR || !db)
        return 0;
    // sqlite3_system_errno gives the system error of the connection's last failed call; running
    // out of space, a quota or the largest file size all count as a full disk.
    const int error = sqlite3_system_errno(db);
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? 61 : 0;
}

} // namespace

void raiseSqlite(sqlite3* db, int rc, const QString& source)
{
    // Without a connection there is no message of its own, so SQLite's generic text for the code
    // is used, and the code passed in stands for the extended one.
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    // A CHECK constraint that fails with text of the form "<digits> <rest>" raises the digits as
    // the error number and passes the rest through describe. Other CHECK failures become a type
    // mismatch carrying SQLite's message.
    static const QRegularExpression check(QStringLiteral("^CHECK constraint failed: (\\d+) (.*)$"));
    if (ext == SQLITE_CONSTRAINT_CHECK) {
        const auto m = check.match(msg);
        if (m.hasMatch()) {
            const long n = m.captured(1).toLong();
            raise(n, source, describe(n, m.captured(2)));
        }
        raise(err::TypeMismatch, source, msg);
    }
    if (ext == SQLITE_CONSTRAINT_NOTNULL) {
        // "NOT NULL constraint failed: Orders.Qty" gives "Orders.Qty" after the colon and then
        // "Qty" after the dot.
        const QString col = afterDot(msg.section(QLatin1Char(':'), 1).trimmed());
        raise(err::FieldRequired, source, describe(err::FieldRequired, col));
    }
    // A clash in a unique index and one in a primary key both give the same duplicate-key error.
    if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY)
        raise(err::DuplicateKey, source, describe(err::DuplicateKey, {}));
    // Tested before the generic checks below, so a failed write whose system error shows no space
    // is reported as 61 and names the file.
    if (const long full = diskFull(db, rc, ext))
        raise(full, source, QStringLiteral("Disk full writing %1 (%2)").arg(connectionFile(db), msg));
    if (ext == SQLITE_MISMATCH)
        raise(err::TypeMismatch, source, describe(err::TypeMismatch, {}));
    // The checks from here on compare primary codes, so every extended variant of a code is caught
    // by one test.
    if ((rc & 0xff) == SQLITE_NOTADB)
        raise(err::UnrecognizedFormat, source, QStringLiteral("Unrecognized database format."));
    // A lock another program holds, or a file opened for reading only: the
    // user can act on either, so they are said plainly.
    if ((rc & 0xff) == SQLITE_BUSY)
        raise(err::FileInUse, source, InUseByAnotherProgram(connectionFile(db)));
    if ((rc & 0xff) == SQLITE_READONLY)
        raise(err::NotUpdatable, source,
              ReadOnlyNotice(connectionFile(db)) + QStringLiteral(" Changes cannot be saved."));
    if ((rc & 0xff) == SQLITE_CANTOPEN)
        raise(err::CannotOpen, source, QStringLiteral("The database engine could not open the file. %1").arg(msg));
    // Only the last dotted part is kept: "no such table: main.Orders" reports "Orders".
    if (msg.startsWith(QLatin1String("no such table:")) || msg.startsWith(QLatin1String("no such view:"))) {
        const QString name = msg.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char('.'), -1);
        raise(err::InputTableNotFound, source,
              QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure it "
                             "exists and that its name is spelled correctly.").arg(name));
    }
    // An unknown column is reported as one missing parameter, with SQLite's message added.
    if (msg.startsWith(QLatin1String("no such column:")))
        raise(err::TooFewParameters, source, QStringLiteral("Too few parameters. Expected 1. (%1)").arg(msg));
    if (msg.contains(QLatin1String("already exists"))) {
        // The name is taken with or without quotes: 'index "ix" already exists' gives "ix". A view
        // or an index is also reported as a table.
        static const QRegularExpression nameRe(QStringLiteral("(?:table|view|index) \"?([^\"]*)\"? already exists"));
        const QString name = nameRe.match(msg).captured(1);
        raise(err::TableExists, source, QStringLiteral("Table '%1' already exists.").arg(name));
    }
    // Anything not matched by the tests above falls to the last line as err::Reserved with
    // SQLite's own text.
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input")))
        raise(err::SyntaxError, source, QStringLiteral("Syntax error in query expression. (%1)").arg(msg));
    raise(err::Reserved, source, msg);
}

QString connectionFile(sqlite3* db)
{
    // The file of the "main" schema; a null connection, or one with no file, gives an empty text.
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return file ? QFile::decodeName(file) : QString();
}

void useRollbackJournal(sqlite3* db, const QString& source)
{
    Stmt mode(db, QStringLiteral("PRAGMA journal_mode"), source);
    if (!mode.step() || mode.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return;
    // The move assignment finalizes the first statement before this one takes its place.
    mode = Stmt(db, QStringLiteral("PRAGMA journal_mode = DELETE"), source);
    // Refused (busy, or "wal" kept) while another connection has the file.
    if (!mode.step() || mode.text(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        raise(err::FileInUse, source, InUseByAnotherProgram(connectionFile(db)));
}

// ---------------------------------------------------------------- statements

Stmt::Stmt(sqlite3* db, const QString& sql, const QString& source)
    : db_(db), source_(source)
{
    // The byte length is passed, so no terminator is needed. On failure st_ stays null and the
    // constructor throws, so nothing is left to finalize.
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st_, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, source);
}

void Stmt::release() noexcept
{
    // A second call does nothing, because the handle is cleared below.
    if (!st_)
        return;
    if (owned_) {
        sqlite3_finalize(st_);
    } else {
        // A borrowed statement goes back to its keeper reset and with its bindings cleared, ready
        // for the next run.
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    st_ = nullptr;
}

Stmt& Stmt::operator=(Stmt&& o) noexcept
{
    if (this != &o) {
        // The statement held now is released first; the moved-from object is left with a null
        // handle, so its destructor does nothing.
        release();
        db_ = o.db_;
        st_ = std::exchange(o.st_, nullptr);
        source_ = std::move(o.source_);
        owned_ = o.owned_;
    }
    return *this;
}

void Stmt::bind(int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    // An empty QVariant and a null one both bind SQL NULL.
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(st_, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            // A Bool is stored as the integer 1 or 0.
            rc = sqlite3_bind_int(st_, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::Char:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(st_, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st_, index, v.toDouble());
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // The storage form written straight from the date's numbers.
            char iso[IsoDateCharsMax];
            // isoDateChars writes into the stack buffer and returns its length; a QDate is written
            // with midnight as its time.
            const int n = v.typeId() == QMetaType::QDate
                              ? isoDateChars(*static_cast<const QDate*>(v.constData()), QTime(0, 0), iso)
                              : isoDateChars(v.toDateTime().date(), v.toDateTime().time(), iso);
            // SQLITE_TRANSIENT makes SQLite take its own copy, since the buffer ends with this
            // case.
            rc = sqlite3_bind_text(st_, index, iso, n, SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // Copied as well, because the byte array is local to this case.
            rc = sqlite3_bind_blob(st_, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            QString s = v.toString();
            // A NUL is no character a box shows, and SQLite's length() would
            // stop at it, letting a longer text past a field's size check: it
            // is left out of what is stored.
            if (s.contains(QChar(0)))
                s.remove(QChar(0));
            // The byte length is twice the count of UTF-16 units: "ab", NUL, "c" is bound as
            // "abc", 6 bytes.
            rc = sqlite3_bind_text16(st_, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    // A failed bind raises through raiseSqlite with the statement's source.
    if (rc != SQLITE_OK)
        raiseSqlite(db_, rc, source_);
}

void Stmt::bindAll(const QVariantList& params)
{
    // The count must match exactly. With two placeholders and three values the error is "Too many
    // parameters. Expected 2.", under the same error number as too few.
    const int expected = sqlite3_bind_parameter_count(st_);
    if (params.size() < expected)
        raise(err::TooFewParameters, source_,
              QStringLiteral("Too few parameters. Expected %1.").arg(expected));
    if (params.size() > expected)
        raise(err::TooFewParameters, source_,
              QStringLiteral("Too many parameters. Expected %1.").arg(expected));
    for (int i = 0; i < params.size(); ++i)
        bind(i + 1, params[i]);
}

bool Stmt::step()
{
    // Any code other than a row or the end is a failure.
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is reset before raising, so a cached or borrowed statement can run again.
    sqlite3_reset(st_);
    raiseSqlite(db_, rc, source_);
}

void Stmt::run()
{
    // Rows are stepped over and dropped; meant for statements whose work is their effect.
    while (step()) {
    }
}

QString Stmt::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(st_, i));
}

QString Stmt::declType(int i) const
{
    const char* t = sqlite3_column_decltype(st_, i);
    return t ? QString::fromUtf8(t) : QString();
}

QString Stmt::originTable(int i) const
{
    const char* t = sqlite3_column_table_name(st_, i);
    return t ? QString::fromUtf8(t) : QString();
}

QString Stmt::text(int i) const
{
    // The text is fetched before its length, the order SQLite requires; the byte count halved is
    // the number of UTF-16 units. A NULL cell gives a null pointer and so a null QString.
    const void* p = sqlite3_column_text16(st_, i);
    const int n = sqlite3_column_bytes16(st_, i) / 2;
    return p ? QString(reinterpret_cast<const QChar*>(p), n) : QString();
}

// --------------------------------------------------------------- conversions

int fieldTypeOfDecl(const QString& declIn)
{
    // Upper-cased first. "TEXT" is matched as a prefix, so "text(50)" is dbText; every other name
    // must match whole, so "INT" gives 0.
    const QString decl = declIn.toUpper();
    if (decl.startsWith(QLatin1String("TEXT")))
        return dbText;
    if (decl == QLatin1String("LONGTEXT"))
        return dbMemo;
    if (decl == QLatin1String("SMALLINT"))
        return dbInteger;
    if (decl == QLatin1String("INTEGER"))
        return dbLong;
    if (decl == QLatin1String("TINYINT"))
        return dbByte;
    if (decl == QLatin1String("DOUBLE"))
        return dbDouble;
    if (decl == QLatin1String("FLOAT"))
        return dbSingle;
    if (decl == QLatin1String("CURRENCY"))
        return dbCurrency;
    if (decl == QLatin1String("DATETIME"))
        return dbDate;
    if (decl == QLatin1String("BOOLEAN"))
        return dbBoolean;
    return 0;
}

namespace {

[[noreturn]] void mismatch()
{
    // Every conversion failure in this file ends here, as a type mismatch raised from "DAO.Field".
    raise(err::TypeMismatch, QStringLiteral("DAO.Field"), QStringLiteral("Data type conversion error."));
}

// Rounds half to even, as the engine's conversions do.
qint64 roundEven(double d)
{
    // nearbyint follows the current rounding mode, which by default is to the nearest even: 2.5
    // gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(d));
}

QVariant toWhole(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        // True becomes -1 and False 0.
        return QVariant(qint64(v.toBool() ? -1 : 0));
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Infinity and NaN are refused outright; values beyond ±9.2e18, just inside the qint64
        // range, raise an overflow instead of wrapping.
        if (!std::isfinite(d))
            mismatch();
        if (std::fabs(d) > 9.2e18)
            raise(err::NumericOverflow, QStringLiteral("DAO.Field"), QStringLiteral("Numeric field overflow."));
        return QVariant(roundEven(d));
    }
    case QMetaType::QString: {
        bool ok = false;
        // A trimmed text is tried as a whole number first, then as a double that is rounded: " 42
        // " gives 42, "2.5" gives 2 and "3.5" gives 4.
        const QString s = v.toString().trimmed();
        const qint64 n = s.toLongLong(&ok);
        if (ok)
            return QVariant(n);
        const double d = s.toDouble(&ok);
        if (!ok)
            mismatch();
        return toWhole(QVariant(d));
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // mismatch never returns, so this case does not run on into the default.
        mismatch();
    default: {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok)
            mismatch();
        return QVariant(n);
    }
    }
}

} // namespace

QVariant convertForField(const QVariant& v, int type, const QString& /*fieldName*/)
{
    // Null stays Null for every type except Boolean, which becomes false.
    if (!v.isValid() || v.isNull())
        return type == dbBoolean ? QVariant(false) : QVariant(); // a Boolean field holds no Null
    switch (type) {
    case dbText:
    case dbMemo:
        switch (v.typeId()) {
        case QMetaType::QDate:
            // A date stored in a text field is written as short date text; True and False are
            // written as words.
            return QVariant(shortDateText(v.toDate()));
        case QMetaType::Bool:
            return QVariant(v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        default:
            return QVariant(v.toString());
        }
    case dbInteger:
    case dbLong:
    case dbByte:
        // Whole-number types share toWhole.
        return toWhole(v);
    case dbDouble:
    case dbSingle:
    case dbCurrency: {
        // True becomes -1.0, as it does for whole numbers; dates are refused, and texts are
        // trimmed before they are parsed.
        if (v.typeId() == QMetaType::Bool)
            return QVariant(v.toBool() ? -1.0 : 0.0);
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            mismatch();
        bool ok = false;
        const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (!ok)
            mismatch();
        return QVariant(d);
    }
    case dbDate:
        switch (v.typeId()) {
        case QMetaType::QDate:
            if (!v.toDate().isValid())
                mismatch();
            // Dates are stored as ISO text. An invalid date, or a text that parseDateTimeText
            // cannot read, is a mismatch.
            return QVariant(isoDateText(v.toDate()));
        case QMetaType::QDateTime:
            if (!v.toDateTime().isValid())
                mismatch();
            return QVariant(isoDateText(v.toDateTime()));
        case QMetaType::QString: {
            const QDateTime dt = parseDateTimeText(v.toString());
            if (!dt.isValid())
                mismatch();
            return QVariant(isoDateText(dt));
        }
        default:
            mismatch();
        }
    case dbBoolean:
        switch (v.typeId()) {
        case QMetaType::Bool:
            return QVariant(v.toBool());
        case QMetaType::QString: {
            const QString s = v.toString().trimmed();
            // "True" and "Yes", "False" and "No" are read in any case. Any other text must be a
            // number, and nonzero is true: "-1" gives true and "0.0" gives false.
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                || s.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
                return QVariant(true);
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
                || s.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
                return QVariant(false);
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok)
                mismatch();
            return QVariant(d != 0);
        }
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            mismatch();
        default: {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                mismatch();
            return QVariant(d != 0);
        }
        }
    default:
        // Type 0, or a type not listed, keeps the value unchanged.
        return v;
    }
}

// ------------------------------------------------------------------ database

namespace {

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Registered as "like", so argv[0] is the pattern and argv[1] the text. A third argument from
    // ESCAPE is ignored. A NULL on either side gives NULL.
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto text = [](sqlite3_value* v) {
        const void* p = sqlite3_value_text16(v);
        return QString(reinterpret_cast<const QChar*>(p), sqlite3_value_bytes16(v) / 2);
    };
    // The pattern is read once per statement while it stays the same.
    bool match = false;
    // SQLite keeps the data attached to argument 0 while the pattern stays the same from row to
    // row, and calls the deleter given below when it lets it go.
    if (auto* kept = static_cast<const LikePattern*>(sqlite3_get_auxdata(ctx, 0))) {
        match = kept->matches(text(argv[1]));
    } else {
        auto* pattern = new LikePattern(text(argv[0]));
        match = pattern->matches(text(argv[1]));
        sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
    }
    sqlite3_result_int(ctx, match ? 1 : 0);
}

std::shared_ptr<DatabaseImpl> openImpl(const QString& path, int flags)
{
    auto d = std::make_shared<DatabaseImpl>();
    d->path = path;
    const QByteArray p = path.toUtf8();
    // The program has one thread: SQLite's own locking around every call is
    // left out.
    const int rc = sqlite3_open_v2(p.constData(), &d->db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle; its message is read before the handle is closed.
        const QString msg = d->db ? QString::fromUtf8(sqlite3_errmsg(d->db)) : QString();
        sqlite3_close(d->db);
        d->db = nullptr;
        raise(err::CannotOpen, kDbSource, QStringLiteral("Could not open '%1'. %2").arg(path, msg));
    }
    // Extended codes let raiseSqlite tell the constraint kinds apart.
    sqlite3_extended_result_codes(d->db, 1);
    // Waits up to 5 seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(d->db, 5000);
    // Reading the schema tells a database file from any other file.
    const int check = sqlite3_exec(d->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (check != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(d->db);
        sqlite3_close(d->db);
        d->db = nullptr;
        if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT)
            raise(err::UnrecognizedFormat, kDbSource, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        if ((code & 0xff) == SQLITE_BUSY) // another program is writing it
            raise(err::FileInUse, kDbSource, InUseByAnotherProgram(path));
        raise(err::CannotOpen, kDbSource, QStringLiteral("Could not open '%1'.").arg(path));
    }
    // A read-only connection cannot change the journal mode, so it is not switched.
    if (!(flags & SQLITE_OPEN_READONLY)) {
        try {
            useRollbackJournal(d->db, kDbSource);
        } catch (const DaoError&) {
            // Closed before rethrowing; with db null, the destructor's close has nothing left to
            // close.
            sqlite3_close(d->db);
            d->db = nullptr;
            throw;
        }
    }
    addTextOrder(d->db);
    // Both the two-argument and three-argument forms are replaced, so LIKE with or without ESCAPE
    // reaches likeFunction.
    for (int n : {2, 3})
        sqlite3_create_function_v2(d->db, "like", n, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                   nullptr, nullptr, nullptr);
    // A rolled-back transaction may take the layout back to an earlier one
    // under a schema cookie already seen.
    sqlite3_rollback_hook(
        d->db, [](void* impl) { static_cast<DatabaseImpl*>(impl)->layoutStale = true; }, d.get());
    return d;
}

} // namespace

DatabaseImpl::~DatabaseImpl()
{
    close();
}

sqlite3_stmt* DatabaseImpl::cachedStatement(const QString& jetSql, const QString& source)
{
    // Keyed by the Jet text as given, so translation and withTextOrder run once for each distinct
    // text.
    if (sqlite3_stmt* st = statements.value(jetSql))
        return st;
    const QByteArray text = withTextOrder(translateJetSql(jetSql)).toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(handle(source), text.constData(), int(text.size()), &st, nullptr);
    // handle() has already thrown when there is no connection, so db is set here.
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, source);
    // At 64 statements the whole cache is finalized and emptied, not one entry; the 65th distinct
    // text leaves a cache of one.
    if (statements.size() >= 64) {
        for (sqlite3_stmt* old : std::as_const(statements))
            sqlite3_finalize(old);
        statements.clear();
    }
    statements.insert(jetSql, st);
    return st;
}

void DatabaseImpl::close()
{
    // Clearing the plans finalizes their statements, and layoutVersion -1 makes the next plan read
    // the layout again.
    plans.clear();
    sqlite3_finalize(versionStmt);
    versionStmt = nullptr;
    layoutVersion = -1;
    for (sqlite3_stmt* st : std::as_const(statements))
        sqlite3_finalize(st);
    statements.clear();
    if (db) {
        // Open guards find their transaction gone and only unwind.
        if (!sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            undoSetChanges(1);
        }
        // close_v2 finishes the close once any statements still open are finalized; a second close
        // finds db null.
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

sqlite3* DatabaseImpl::handle(const QString& source) const
{
    // Raised after Close, including for record sets that still hold this DatabaseImpl.
    if (!db)
        raise(err::NoOpenDatabase, source, QStringLiteral("Object variable or With block variable not set (no open database)."));
    return db;
}

void DatabaseImpl::exec(const QString& sql, const QString& source)
{
    char* msg = nullptr;
    const int rc = sqlite3_exec(handle(source), sql.toUtf8().constData(), nullptr, nullptr, &msg);
    // The error text is freed here; raiseSqlite reads the connection's own message.
    sqlite3_free(msg);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, source);
}

Database::Database() = default;
Database::Database(std::shared_ptr<DatabaseImpl> d) : d(std::move(d)) {}

bool Database::IsOpen() const
{
    return d && d->db;
}

QString Database::Name() const
{
    return d ? d->path : QString();
}

void Database::Close()
{
    // The shared DatabaseImpl is closed for every holder, such as a record set, not only for this
    // Database.
    if (d)
        d->close();
    d.reset();
}

long Database::Execute(const QString& jetSql, const QVariantList& params)
{
    if (!d)
        raise(err::NoOpenDatabase, kDbSource, QStringLiteral("No open database."));
    // Borrowed from the cache, so the statement is reset rather than finalized when Execute
    // returns or throws.
    Stmt st(d->handle(kDbSource), d->cachedStatement(jetSql, kDbSource), kDbSource);
    // Checked before binding and running, so nothing is written once the guards' transaction has
    // ended.
    d->requireLiveTransaction(kDbSource);
    st.bindAll(params);
    st.run();
    // The rows that this statement changed, inserted or deleted.
    d->recordsAffected = sqlite3_changes(d->db);
    return d->recordsAffected;
}

long Database::RecordsAffected() const
{
    return d ? d->recordsAffected : 0;
}

bool Database::InTransaction() const
{
    return d && d->transactionDepth > 0;
}

Database OpenDatabase(const QString& path)
{
    const QFileInfo file(path);
    // A missing path or a folder gives FileNotFound.
    if (!file.isFile())
        raise(err::FileNotFound, kDbSource, QStringLiteral("Could not find file '%1'.").arg(path));
    // SQLite takes an empty file for an empty database and would make one of
    // it; it is no database file and stays as it is.
    if (file.size() == 0)
        raise(err::UnrecognizedFormat, kDbSource, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    // A file the user cannot change is opened for reading.
    return Database(openImpl(path, ReadOnlyReason(path).isEmpty() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY));
}

Database CreateDatabase(const QString& path)
{
    // An existing file is never opened in its place.
    if (QFileInfo::exists(path))
        raise(3204, kDbSource, QStringLiteral("Database already exists."));
    // SQLITE_OPEN_CREATE makes the file when it is missing.
    return Database(openImpl(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
}

void RepairDatabase(const QString& path)
{
    // Rebuilding happens before opening; a non-empty result means that something was rebuilt.
    const bool rebuilt = !RebuildDamagedIndexes(path).isEmpty();
    Database db = OpenDatabase(path);
    // The rebuild leaves the pages of a damaged index unused; this drops them.
    db.d->exec(QStringLiteral("VACUUM"), QStringLiteral("DAO.DBEngine"));
    // Closed before CheckIntact, so this connection no longer holds the file.
    db.Close();
    if (rebuilt)
        CheckIntact(path);
}

} // namespace dao
