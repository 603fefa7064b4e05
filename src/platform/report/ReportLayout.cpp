/*
 * Reads a JSON report layout into a Layout, and parses and renders the small text templates that
 * its columns, groups, footer and sub-reports hold. Loading runs loadLayout, then parseLayout,
 * which checks the JSON text, the format mark and version, then reads each part through Reader;
 * every fault is thrown as a LayoutError naming the file and the JSON path. A template is parsed
 * into pieces (literal text, field, count, sum, optional part), and Template::bind must map its
 * names to the query's column indexes before render can find any values. Totals gathers the row
 * count and per-column sums that {#} and {#Column} show, and formatValue turns each cell into
 * text.
 */
#include "platform/report/ReportLayout.h"

#include "platform/DateText.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QRegularExpression>

#include <cmath>

namespace report {

// ------------------------------------------------------------------ templates

namespace {

// Every fault in this file ends here as a LayoutError; being [[noreturn]] lets callers such as
// Reader::templ end without a return after it.
[[noreturn]] void layoutFault(const QString& message)
{
    throw LayoutError{message};
}

// How deep optional parts may nest in a template; deeper nesting is no
// layout anyone writes, and the parser must not recurse without bound.
constexpr int MaxOptionalDepth = 32;

// Reads a template by recursive descent: a backslash takes the next character literally, "{#}" is
// the count, "{#Column}" a sum, "{Column}" or "{Column:format}" a field, "[ ... ]" an optional
// part, and anything else literal text.
class TemplateParser {
public:
    TemplateParser(const QString& text, const QString& where) : s(text), where(where) {}

    std::vector<Template::Piece> run()
    {
        auto pieces = sequence(0);
        return pieces;
    }

private:
    // Both strings are held by reference, so they must outlive the parser; Template::parse uses it
    // only as a temporary within one call.
    const QString& s;
    const QString& where;
    // Index of the next unread character, shared by every level of sequence, so an inner call
    // returns with it just past its "]".
    int pos = 0;

    // Positions are reported from 1: a fault at index 0 reads "where, character 1: what".
    // Reader::templ relies on the "where, " prefix when it strips it.
    [[noreturn]] void fault(int at, const QString& what) const
    {
        layoutFault(QStringLiteral("%1, character %2: %3").arg(where).arg(at + 1).arg(what));
    }

    // Runs of plain characters merge into one Literal piece, so "ab\[c" gives the single literal
    // "ab[c".
    void addLiteral(std::vector<Template::Piece>& out, QChar c)
    {
        if (out.empty() || out.back().kind != Template::Piece::Literal)
            out.push_back(Template::Piece{});
        out.back().text += c;
    }

    // The pieces up to the end of the text, or, at `depth` > 0 (inside that
    // many "["), up to the "]" that closes the innermost.
    std::vector<Template::Piece> sequence(int depth)
    {
        const bool inOptional = depth > 0;
        std::vector<Template::Piece> out;
        // Called just after "[" was consumed, so this points at that "[" for the unclosed-part
        // fault; at depth 0 it is -1 but then only used when inOptional.
        const int start = pos - 1;
        while (pos < s.size()) {
            const QChar c = s[pos];
            if (c == QLatin1Char('\\')) {
                // A trailing backslash has nothing to escape.
                if (pos + 1 >= s.size())
                    fault(pos, QStringLiteral("\"\\\" at the end of the text"));
                addLiteral(out, s[pos + 1]);
                pos += 2;
            } else if (c == QLatin1Char('{')) {
                const int open = pos;
                // The first "}" after the "{" closes the field; braces do not nest, and a "{"
                // inside ends up in the name and fails the name check.
                const int close = s.indexOf(QLatin1Char('}'), pos);
                if (close < 0)
                    fault(open, QStringLiteral("\"{\" without \"}\""));
                // Blanks around the name and format are dropped: "{ Born : date }" gives name
                // "Born" and format "date".
                const QString inside = s.mid(pos + 1, close - pos - 1).trimmed();
                pos = close + 1;
                Template::Piece p;
                // Only exactly "#" is the count; "{# Amount}" is a sum whose name, after trimming,
                // is "Amount".
                if (inside == QLatin1String("#")) {
                    p.kind = Template::Piece::Count;
                } else if (inside.startsWith(QLatin1Char('#'))) {
                    p.kind = Template::Piece::Sum;
                    p.text = inside.mid(1).trimmed();
                    // A column name starts with a letter or "_" and may then hold letters, digits,
                    // "_" and blanks.
                    static const QRegularExpression summed(QStringLiteral("^[A-Za-z_][A-Za-z0-9_ ]*$"));
                    if (!summed.match(p.text).hasMatch())
                        fault(open, QStringLiteral("\"%1\" is not a column name").arg(p.text));
                } else {
                    p.kind = Template::Piece::Field;
                    // The first colon splits name from format; "{Name}" and "{Name:}" both give
                    // the empty format, which the list below accepts.
                    const int colon = inside.indexOf(QLatin1Char(':'));
                    p.text = (colon < 0 ? inside : inside.left(colon)).trimmed();
                    p.format = colon < 0 ? QString() : inside.mid(colon + 1).trimmed();
                    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_ ]*$"));
                    if (!name.match(p.text).hasMatch())
                        fault(open, QStringLiteral("\"%1\" is not a column name").arg(p.text));
                    static const QStringList formats{QString(), QStringLiteral("date"), QStringLiteral("flag"),
                                                     QStringLiteral("number"), QStringLiteral("text")};
                    if (!formats.contains(p.format))
                        fault(open, QStringLiteral("unknown format \"%1\" (date, flag, number or text)").arg(p.format));
                }
                out.push_back(p);
            } else if (c == QLatin1Char('[')) {
                // Checked before recursing, so at most MaxOptionalDepth "[" can be open at once
                // and the recursion stays bounded.
                if (depth == MaxOptionalDepth)
                    fault(pos, QStringLiteral("\"[\" nested more than %1 deep").arg(MaxOptionalDepth));
                ++pos;
                Template::Piece p;
                p.kind = Template::Piece::Optional;
                // The inner call consumes the part up to and including its closing "]".
                p.children = sequence(depth + 1);
                out.push_back(p);
            } else if (c == QLatin1Char(']')) {
                // At the top level a "]" has no "[" to close.
                if (!inOptional)
                    fault(pos, QStringLiteral("\"]\" without \"[\""));
                ++pos;
                return out;
            } else if (c == QLatin1Char('}')) {
                // A lone "}" outside a field is an error; literal braces need a backslash.
                fault(pos, QStringLiteral("\"}\" without \"{\""));
            } else {
                addLiteral(out, c);
                ++pos;
            }
        }
        // The text ended while a "[" was still open.
        if (inOptional)
            fault(start, QStringLiteral("\"[\" without \"]\""));
        return out;
    }
};

// Walks pieces depth first, keeping the first spelling of each field or sum name and dropping
// later ones that differ only in letter case; counts add nothing. Example: "{Name} [{name}]
// {#Amount}" gives Name, Amount.
void collectNames(const std::vector<Template::Piece>& pieces, QStringList& out)
{
    for (const auto& p : pieces) {
        if ((p.kind == Template::Piece::Field || p.kind == Template::Piece::Sum)
            && !out.contains(p.text, Qt::CaseInsensitive))
            out.append(p.text);
        else if (p.kind == Template::Piece::Optional)
            collectNames(p.children, out);
    }
}

// Sets each field and sum to the index of the first column whose name matches without regard to
// letter case, descending into optional parts; a name no column matches throws, quoting `where`.
void bindPieces(std::vector<Template::Piece>& pieces, const QStringList& columns, const QString& where)
{
    for (auto& p : pieces) {
        if (p.kind == Template::Piece::Field || p.kind == Template::Piece::Sum) {
            p.column = -1;
            for (int i = 0; i < columns.size(); ++i)
                if (columns[i].compare(p.text, Qt::CaseInsensitive) == 0) {
                    p.column = i;
                    break;
                }
            if (p.column < 0)
                layoutFault(QStringLiteral("%1 names the column \"%2\", which the report's query does not give")
                                .arg(where, p.text));
        } else if (p.kind == Template::Piece::Optional) {
            bindPieces(p.children, columns, where);
        }
    }
}

// Appends the text of `pieces`; false when a field inside came out empty.
// `sums` (by column) gives the {#Column} values; without it they are 0.
bool renderPieces(const std::vector<Template::Piece>& pieces, const std::vector<QVariant>& row, int count,
                  const std::vector<double>* sums, QString& out)
{
    // Only fields directly in this list clear the flag; an optional part that fails drops just its
    // own text and does not clear it. Example: "[Tel. {Phone}]" with no phone gives nothing, while
    // the text around it stays.
    bool complete = true;
    for (const auto& p : pieces) {
        switch (p.kind) {
        case Template::Piece::Literal:
            out += p.text;
            break;
        case Template::Piece::Count:
            out += QString::number(count);
            break;
        case Template::Piece::Sum: {
            // Sums are indexed by column; with no sums (the count-only render) or a column beyond
            // them, the sum shows as "0".
            const double sum = sums && p.column >= 0 && size_t(p.column) < sums->size() ? (*sums)[size_t(p.column)] : 0;
            out += formatValue(sum, QStringLiteral("number"));
            break;
        }
        case Template::Piece::Field: {
            // A column outside the row counts as an empty field, as does any value formatValue
            // writes as empty, such as a null.
            const QString v = p.column >= 0 && size_t(p.column) < row.size() ? formatValue(row[size_t(p.column)], p.format)
                                                                             : QString();
            if (v.isEmpty())
                complete = false;
            out += v;
            break;
        }
        case Template::Piece::Optional: {
            // Built apart from `out` so that a failed optional part leaves `out` untouched.
            QString part;
            if (renderPieces(p.children, row, count, sums, part))
                out += part;
            break;
        }
        }
    }
    return complete;
}

// Drops trailing blanks only; leading ones stay, so "  Ann  " becomes "  Ann".
QString trimRight(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

// `where` names the template's place in fault messages.
Template Template::parse(const QString& text, const QString& where)
{
    Template t;
    t.pieces_ = TemplateParser(text, where).run();
    return t;
}

QStringList Template::fieldNames() const
{
    QStringList out;
    collectNames(pieces_, out);
    return out;
}

void Template::bind(const QStringList& columns, const QString& where)
{
    bindPieces(pieces_, columns, where);
}

// No sums are given, so any {#Column} in the template shows 0.
QString Template::render(const std::vector<QVariant>& row, int count) const
{
    QString out;
    renderPieces(pieces_, row, count, nullptr, out);
    return out;
}

// Count and sums both come from the totals, so {#} and {#Column} show the gathered values.
QString Template::render(const std::vector<QVariant>& row, const Totals& totals) const
{
    QString out;
    renderPieces(pieces_, row, totals.count, &totals.sums, out);
    return out;
}

// Counts every row and adds each cell that converts to a finite number into its column's sum;
// nulls, non-numbers and infinities are skipped, and sums grows to the widest row seen. Example:
// rows (1, "x") and (2.5, 3) give count 2 and sums 3.5 and 3.
void Totals::add(const std::vector<QVariant>& row)
{
    ++count;
    if (sums.size() < row.size())
        sums.resize(row.size(), 0.0);
    for (size_t c = 0; c < row.size(); ++c) {
        const QVariant& v = row[c];
        if (!v.isValid() || v.isNull())
            continue;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok && std::isfinite(d))
            sums[c] += d;
    }
}

// Month/day/year with leading zeros: 5 March 2024 gives "03/05/2024"; an invalid date gives empty
// text.
QString reportDateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// A null or invalid value is empty text in every format. The "date" and "flag" formats are tried
// first; then "number", or any value typed Double whatever its format; a QDate or QDateTime with
// no such format is written as a date; anything else as text without trailing blanks.
QString formatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // A date comes from a QDate, from a QDateTime's day, or from text read by fromIsoDateText;
    // text it cannot read is written as it stands.
    if (format == QLatin1String("date")) {
        QDate d;
        const int type = value.typeId();
        if (type == QMetaType::QDate)
            d = value.toDate();
        else if (type == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else
            d = fromIsoDateText(value.toString()).date();
        if (!d.isValid())
            return trimRight(value.toString());
        // The day 1001-01-01 is written as empty text.
        if (d == QDate(1001, 1, 1))
            return QString();
        return reportDateText(d);
    }
    if (format == QLatin1String("flag")) {
        const int type = value.typeId();
        if (type == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
        // Integer and Double values are Yes when not zero; other types go by their text, where Y
        // or True (any case) is Yes, N or False is No, and any other text is returned trimmed.
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double)
            return value.toDouble() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
        const QString t = value.toString().trimmed();
        if (t.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Yes");
        if (t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("No");
        return t;
    }
    if (format == QLatin1String("number") || value.typeId() == QMetaType::Double) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return trimRight(value.toString());
        // A whole number under 1e15 in magnitude is written without decimals through qint64, which
        // this bound keeps in range: 3.0 gives "3". Others get 12 significant digits: 2.5 gives
        // "2.5", one third "0.333333333333".
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 12);
    }
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return formatValue(value, QStringLiteral("date"));
    return trimRight(value.toString());
}

// ------------------------------------------------------------------ layout

const SubReportLayout* Layout::subReport(const QString& name) const
{
    // The first sub-report whose name matches exactly, letter case included, or null. The pointer
    // refers into subReports and holds only while that vector is unchanged.
    for (const auto& s : subReports)
        if (s.name == name)
            return &s;
    return nullptr;
}

namespace {

// Reads the JSON values of a layout, naming the place of each fault.
class Reader {
public:
    explicit Reader(const QString& file) : file_(file) {}

    // Messages read: The report layout file "f" could not be read: where: what.
    [[noreturn]] void fault(const QString& where, const QString& what) const
    {
        layoutFault(QStringLiteral("The report layout file \"%1\" could not be read: %2: %3.").arg(file_, where, what));
    }

    QString where(const QString& path, const QString& key) const
    {
        // Joins a JSON path: the empty path with "title" gives "title", "groups[0]" with "header"
        // gives "groups[0].header".
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }

    // The template's own faults carry the file and place too.
    Template templ(const QJsonObject& o, const QString& path, const QString& key) const
    {
        // A missing key gives empty text and so a template with no pieces; callers that need the
        // key check for it themselves.
        const QString text = string(o, path, key, false);
        try {
            return Template::parse(text, where(path, key));
        } catch (const LayoutError& e) {
            // The parser's message starts with the place and ", ", which this strips so the place
            // is not named twice: "groups[0].header, character 3: ..." keeps "character 3: ...".
            fault(where(path, key), e.message.mid(where(path, key).size() + 2));
        }
    }

    QString string(const QJsonObject& o, const QString& path, const QString& key, bool required) const
    {
        // A key that is present but null is not undefined, so it fails the text check below.
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) {
            if (required)
                fault(where(path, key), QStringLiteral("missing"));
            return QString();
        }
        if (!v.isString())
            fault(where(path, key), QStringLiteral("a text in double quotes is expected"));
        return v.toString();
    }

    double number(const QJsonObject& o, const QString& path, const QString& key, double fallback, double min,
                  double max) const
    {
        const QJsonValue v = o.value(key);
        // The fallback is returned without the range check.
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fault(where(path, key), QStringLiteral("a number is expected"));
        const double d = v.toDouble();
        // Both ends of the range are allowed.
        if (d < min || d > max)
            fault(where(path, key), QStringLiteral("%1 is outside %2 to %3").arg(d).arg(min).arg(max));
        return d;
    }

    bool boolean(const QJsonObject& o, const QString& path, const QString& key, bool fallback) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fault(where(path, key), QStringLiteral("true or false is expected"));
        return v.toBool();
    }

    QJsonArray array(const QJsonObject& o, const QString& path, const QString& key, bool required) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) {
            if (required)
                fault(where(path, key), QStringLiteral("missing"));
            // A missing optional list reads as an empty one.
            return {};
        }
        if (!v.isArray())
            fault(where(path, key), QStringLiteral("a list in [ ] is expected"));
        return v.toArray();
    }

    QJsonObject object(const QJsonValue& v, const QString& where) const
    {
        if (!v.isObject())
            fault(where, QStringLiteral("an object in { } is expected"));
        return v.toObject();
    }

    void onlyKeys(const QJsonObject& o, const QString& path, const QStringList& keys) const
    {
        // Keys are compared with letter case, so "Title" is an unknown key.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!keys.contains(it.key()))
                fault(where(path, it.key()), QStringLiteral("unknown key"));
    }

    QString columnName(const QJsonValue& v, const QString& where) const
    {
        // The same name rule as template field names.
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_ ]*$"));
        if (!v.isString() || !name.match(v.toString()).hasMatch())
            fault(where, QStringLiteral("a column name is expected"));
        return v.toString();
    }

    std::vector<int> dataSources(const QJsonObject& o, const QString& path) const
    {
        std::vector<int> out;
        const QJsonArray a = array(o, path, QStringLiteral("dataSources"), true);
        for (int i = 0; i < a.size(); ++i) {
            const QString w = QStringLiteral("%1[%2]").arg(where(path, QStringLiteral("dataSources"))).arg(i);
            // Each entry must be a whole number from 0 to 9; repeats are allowed. An empty list
            // fails below because it lacks 0: [0, 3] passes, [2] and [1.5] fail.
            if (!a[i].isDouble() || a[i].toDouble() != std::floor(a[i].toDouble()) || a[i].toDouble() < 0
                || a[i].toDouble() > 9)
                fault(w, QStringLiteral("a data source number from 0 to 9 is expected"));
            out.push_back(a[i].toInt());
        }
        if (std::find(out.begin(), out.end(), 0) == out.end())
            fault(where(path, QStringLiteral("dataSources")), QStringLiteral("data source 0 must be read"));
        return out;
    }

    std::vector<SortKey> sort(const QJsonObject& o, const QString& path) const
    {
        std::vector<SortKey> out;
        const QJsonArray a = array(o, path, QStringLiteral("sort"), false);
        for (int i = 0; i < a.size(); ++i) {
            const QString w = QStringLiteral("%1[%2]").arg(where(path, QStringLiteral("sort"))).arg(i);
            // A non-text entry becomes empty text here and then fails the column name check.
            QString text = a[i].toString();
            SortKey k;
            // " desc" is matched in any letter case: "Name DESC" sorts Name descending, while
            // "desc" alone is taken as a column named desc.
            if (text.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
                k.descending = true;
                text.chop(5);
            }
            k.column = columnName(QJsonValue(text.trimmed()), w);
            out.push_back(k);
        }
        return out;
    }

    std::vector<Column> columns(const QJsonObject& o, const QString& path, bool required) const
    {
        std::vector<Column> out;
        const QJsonArray a = array(o, path, QStringLiteral("columns"), required);
        for (int i = 0; i < a.size(); ++i) {
            const QString w = QStringLiteral("%1[%2]").arg(where(path, QStringLiteral("columns"))).arg(i);
            const QJsonObject c = object(a[i], w);
            onlyKeys(c, w, {QStringLiteral("caption"), QStringLiteral("text"), QStringLiteral("width"),
                            QStringLiteral("align"), QStringLiteral("wrap"), QStringLiteral("empty")});
            Column col;
            col.caption = string(c, w, QStringLiteral("caption"), false);
            // Checked here because templ would read a missing key as an empty template.
            if (!c.contains(QStringLiteral("text")))
                fault(where(w, QStringLiteral("text")), QStringLiteral("missing"));
            col.text = templ(c, w, QStringLiteral("text"));
            // Width defaults to 72 and must lie from 4 to 2000.
            col.width = number(c, w, QStringLiteral("width"), 72, 4, 2000);
            const QString align = string(c, w, QStringLiteral("align"), false);
            // Alignment words are matched exactly, in lower case; absent means left.
            if (align.isEmpty() || align == QLatin1String("left"))
                col.alignment = Qt::AlignLeft;
            else if (align == QLatin1String("right"))
                col.alignment = Qt::AlignRight;
            else if (align == QLatin1String("center"))
                col.alignment = Qt::AlignHCenter;
            else
                fault(where(w, QStringLiteral("align")), QStringLiteral("left, right or center is expected"));
            col.wrap = boolean(c, w, QStringLiteral("wrap"), false);
            col.empty = string(c, w, QStringLiteral("empty"), false);
            out.push_back(std::move(col));
        }
        return out;
    }

private:
    QString file_;
};

QPageLayout pageLayoutOf(const Reader& r, const QJsonObject& root)
{
    // Defaults are Letter, portrait and 36-point margins on all four sides; one margins value
    // serves every side and must lie from 0 to 144.
    QPageSize size(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double margins = 36;
    if (root.contains(QStringLiteral("page"))) {
        const QJsonObject page = r.object(root.value(QStringLiteral("page")), QStringLiteral("page"));
        r.onlyKeys(page, QStringLiteral("page"),
                   {QStringLiteral("size"), QStringLiteral("orientation"), QStringLiteral("margins")});
        const QString s = r.string(page, QStringLiteral("page"), QStringLiteral("size"), false);
        // Size names are matched with letter case; "Letter" or no size keeps Letter.
        if (s == QLatin1String("Legal"))
            size = QPageSize(QPageSize::Legal);
        else if (s == QLatin1String("A4"))
            size = QPageSize(QPageSize::A4);
        else if (!s.isEmpty() && s != QLatin1String("Letter"))
            r.fault(QStringLiteral("page.size"), QStringLiteral("Letter, Legal or A4 is expected"));
        const QString o = r.string(page, QStringLiteral("page"), QStringLiteral("orientation"), false);
        if (o == QLatin1String("landscape"))
            orientation = QPageLayout::Landscape;
        else if (!o.isEmpty() && o != QLatin1String("portrait"))
            r.fault(QStringLiteral("page.orientation"), QStringLiteral("portrait or landscape is expected"));
        margins = r.number(page, QStringLiteral("page"), QStringLiteral("margins"), 36, 0, 144);
    }
    return QPageLayout(size, orientation, QMarginsF(margins, margins, margins, margins), QPageLayout::Point);
}

// Line and column of a byte offset in the text, both from 1.
QString lineAndColumn(const QByteArray& text, int offset)
{
    int line = 1;
    int column = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((uchar(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// The layout file's one JSON object; a fault of the JSON text names its line and column.
QJsonObject layoutObject(const QByteArray& text, const QString& file, const Reader& r)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    // JSON syntax faults carry a line and column instead of a key path, so they bypass
    // Reader::fault.
    if (error.error != QJsonParseError::NoError)
        layoutFault(QStringLiteral("The report layout file \"%1\" could not be read: %2: %3.")
                        .arg(file, lineAndColumn(text, error.offset), error.errorString()));
    // A top-level list or single value is rejected.
    if (!doc.isObject())
        r.fault(QStringLiteral("line 1"), QStringLiteral("the layout must be one object in { }"));
    return doc.object();
}

// The format mark, the version and the keys of the top level.
int readVersion(const Reader& r, const QJsonObject& root)
{
    // The format mark and version are checked before the top-level keys, so a foreign or newer
    // file gets that message rather than one about an unknown key.
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("quentara-report"))
        r.fault(QStringLiteral("format"), QStringLiteral("\"quentara-report\" is expected; this is no report layout"));
    if (!root.value(QStringLiteral("version")).isDouble())
        r.fault(QStringLiteral("version"), QStringLiteral("the layout's version number is missing"));
    const int version = root.value(QStringLiteral("version")).toInt();
    // Only versions 1 to LayoutVersion are read.
    if (version < 1 || version > LayoutVersion)
        r.fault(QStringLiteral("version"),
                QStringLiteral("version %1 is not one this program reads (it reads %2)").arg(version).arg(LayoutVersion));
    r.onlyKeys(root, QString(),
               {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("title"), QStringLiteral("heading"),
                QStringLiteral("page"), QStringLiteral("font"), QStringLiteral("dataSources"), QStringLiteral("query"),
                QStringLiteral("fields"), QStringLiteral("sort"), QStringLiteral("groups"), QStringLiteral("columns"),
                QStringLiteral("footer"), QStringLiteral("subReports"), QStringLiteral("comment")});
    return version;
}

void readFont(const Reader& r, const QJsonObject& root, Layout& l)
{
    // The family is set even when no font object exists; the size is set only from a font object,
    // defaulting there to 9 and limited to 5 to 24, and is otherwise left as it is.
    l.fontFamily = QStringLiteral("DejaVu Sans");
    if (!root.contains(QStringLiteral("font")))
        return;
    const QJsonObject font = r.object(root.value(QStringLiteral("font")), QStringLiteral("font"));
    r.onlyKeys(font, QStringLiteral("font"), {QStringLiteral("family"), QStringLiteral("size")});
    const QString family = r.string(font, QStringLiteral("font"), QStringLiteral("family"), false);
    if (!family.isEmpty())
        l.fontFamily = family;
    l.fontSize = r.number(font, QStringLiteral("font"), QStringLiteral("size"), 9, 5, 24);
}

std::vector<FieldDecl> readFields(const Reader& r, const QJsonObject& root)
{
    std::vector<FieldDecl> out;
    if (!root.contains(QStringLiteral("fields")))
        return out;
    const QJsonObject fields = r.object(root.value(QStringLiteral("fields")), QStringLiteral("fields"));
    // Field names allow no blanks, unlike column names: "Scouts.Scout_SID" passes, "Scouts.Scout
    // SID" fails.
    static const QRegularExpression fieldName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$"));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QString w = QStringLiteral("fields.") + it.key();
        if (!fieldName.match(it.key()).hasMatch())
            r.fault(w, QStringLiteral("a field is named Table.Field"));
        const QJsonObject f = r.object(it.value(), w);
        r.onlyKeys(f, w, {QStringLiteral("column"), QStringLiteral("type"), QStringLiteral("condition")});
        FieldDecl d;
        d.name = it.key();
        // The type is required and matched in lower case.
        const QString type = r.string(f, w, QStringLiteral("type"), true);
        if (type == QLatin1String("integer"))
            d.type = FieldType::Integer;
        else if (type == QLatin1String("number"))
            d.type = FieldType::Number;
        else if (type == QLatin1String("text"))
            d.type = FieldType::Text;
        else if (type == QLatin1String("date"))
            d.type = FieldType::Date;
        else
            r.fault(w + QStringLiteral(".type"), QStringLiteral("integer, number, text or date is expected"));
        d.condition = r.string(f, w, QStringLiteral("condition"), false);
        // An empty or missing condition means the field needs a column; with a condition, the
        // column key is not read, and the condition must hold exactly one "?".
        if (d.condition.isEmpty())
            d.column = r.columnName(f.value(QStringLiteral("column")), w + QStringLiteral(".column"));
        else if (d.condition.count(QLatin1Char('?')) != 1)
            r.fault(w + QStringLiteral(".condition"), QStringLiteral("the condition must hold exactly one \"?\""));
        out.push_back(d);
    }
    return out;
}

std::vector<Group> readGroups(const Reader& r, const QJsonObject& root)
{
    std::vector<Group> out;
    const QJsonArray groups = r.array(root, QString(), QStringLiteral("groups"), false);
    for (int i = 0; i < groups.size(); ++i) {
        const QString w = QStringLiteral("groups[%1]").arg(i);
        const QJsonObject g = r.object(groups[i], w);
        r.onlyKeys(g, w, {QStringLiteral("by"), QStringLiteral("order"), QStringLiteral("header"), QStringLiteral("empty"),
                          QStringLiteral("footer")});
        Group group;
        group.by = r.columnName(g.value(QStringLiteral("by")), w + QStringLiteral(".by"));
        const QJsonValue given = g.value(QStringLiteral("order"));
        // A list of columns orders the group ascending by them and may not be empty; text may end
        // in " desc", as in sort.
        if (given.isArray()) {
            const QJsonArray columns = given.toArray();
            if (columns.isEmpty())
                r.fault(w + QStringLiteral(".order"), QStringLiteral("the list of columns is empty"));
            for (int k = 0; k < columns.size(); ++k)
                group.order << r.columnName(columns[k], w + QStringLiteral(".order[%1]").arg(k));
        } else {
            // With no order key the group is ordered by its own "by" column, ascending.
            QString order = g.contains(QStringLiteral("order")) ? r.string(g, w, QStringLiteral("order"), false) : group.by;
            if (order.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
                group.descending = true;
                order.chop(5);
            }
            group.order << r.columnName(QJsonValue(order.trimmed()), w + QStringLiteral(".order"));
        }
        // Header and footer are optional templates; empty is plain text here, unlike a
        // sub-report's, which is a template.
        group.header = r.templ(g, w, QStringLiteral("header"));
        group.empty = r.string(g, w, QStringLiteral("empty"), false);
        group.footer = r.templ(g, w, QStringLiteral("footer"));
        out.push_back(std::move(group));
    }
    return out;
}

std::vector<SubReportLayout> readSubReports(const Reader& r, const QJsonObject& root)
{
    std::vector<SubReportLayout> out;
    const QJsonArray subs = r.array(root, QString(), QStringLiteral("subReports"), false);
    for (int i = 0; i < subs.size(); ++i) {
        const QString w = QStringLiteral("subReports[%1]").arg(i);
        const QJsonObject o = r.object(subs[i], w);
        r.onlyKeys(o, w, {QStringLiteral("name"), QStringLiteral("band"), QStringLiteral("dataSources"),
                          QStringLiteral("query"), QStringLiteral("sort"), QStringLiteral("link"), QStringLiteral("title"),
                          QStringLiteral("captions"), QStringLiteral("indent"), QStringLiteral("columns"),
                          QStringLiteral("empty")});
        SubReportLayout s;
        s.name = r.string(o, w, QStringLiteral("name"), true);
        if (s.name.isEmpty())
            r.fault(w + QStringLiteral(".name"), QStringLiteral("the name must not be empty"));
        // Names must be unique, compared with letter case, so "Dens" and "dens" may both exist.
        if (std::any_of(out.begin(), out.end(), [&](const SubReportLayout& o) { return o.name == s.name; }))
            r.fault(w + QStringLiteral(".name"), QStringLiteral("a second sub-report named \"%1\"").arg(s.name));
        const QString band = r.string(o, w, QStringLiteral("band"), true);
        if (band == QLatin1String("reportHeader"))
            s.band = SubBand::ReportHeader;
        else if (band == QLatin1String("detail"))
            s.band = SubBand::Detail;
        else if (band == QLatin1String("reportFooter"))
            s.band = SubBand::ReportFooter;
        else
            r.fault(w + QStringLiteral(".band"), QStringLiteral("reportHeader, detail or reportFooter is expected"));
        s.dataSources = r.dataSources(o, w);
        s.query = r.string(o, w, QStringLiteral("query"), true);
        s.sort = r.sort(o, w);
        const QJsonArray links = r.array(o, w, QStringLiteral("link"), false);
        for (int k = 0; k < links.size(); ++k) {
            const QString lw = QStringLiteral("%1.link[%2]").arg(w).arg(k);
            const QJsonObject lo = r.object(links[k], lw);
            r.onlyKeys(lo, lw, {QStringLiteral("main"), QStringLiteral("sub")});
            s.links.push_back(Link{r.columnName(lo.value(QStringLiteral("main")), lw + QStringLiteral(".main")),
                                   r.columnName(lo.value(QStringLiteral("sub")), lw + QStringLiteral(".sub"))});
        }
        // A detail-band sub-report needs at least one main/sub column link; header and footer
        // bands take none.
        if (s.band == SubBand::Detail && s.links.empty())
            r.fault(w + QStringLiteral(".link"), QStringLiteral("a sub-report in the detail band needs its link fields"));
        if (s.band != SubBand::Detail && !s.links.empty())
            r.fault(w + QStringLiteral(".link"), QStringLiteral("only a sub-report in the detail band is linked"));
        s.title = r.string(o, w, QStringLiteral("title"), false);
        // Captions default to shown, except in the detail band.
        s.captions = r.boolean(o, w, QStringLiteral("captions"), s.band != SubBand::Detail);
        // Indent defaults to 0 and may be up to 1000.
        s.indent = r.number(o, w, QStringLiteral("indent"), 0, 0, 1000);
        s.columns = r.columns(o, w, true);
        if (s.columns.empty())
            r.fault(w + QStringLiteral(".columns"), QStringLiteral("at least one column is needed"));
        s.empty = r.templ(o, w, QStringLiteral("empty"));
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace

// Reads parts in a fixed order, so the first fault found is the one reported; title, query and a
// non-empty columns list are required. Templates are only parsed here; Template::bind needs the
// query's column names before any render.
Layout parseLayout(const QByteArray& text, const QString& file)
{
    Reader r(file);
    const QJsonObject root = layoutObject(text, file, r);
    Layout l;
    l.file = file;
    l.version = readVersion(r, root);
    l.title = r.string(root, QString(), QStringLiteral("title"), true);
    l.heading = r.string(root, QString(), QStringLiteral("heading"), false);
    l.pageLayout = pageLayoutOf(r, root);
    readFont(r, root, l);
    l.dataSources = r.dataSources(root, QString());
    l.query = r.string(root, QString(), QStringLiteral("query"), true);
    l.fields = readFields(r, root);
    l.sort = r.sort(root, QString());
    l.groups = readGroups(r, root);
    l.columns = r.columns(root, QString(), true);
    if (l.columns.empty())
        r.fault(QStringLiteral("columns"), QStringLiteral("at least one column is needed"));
    l.footer = r.templ(root, QString(), QStringLiteral("footer"));
    l.subReports = readSubReports(r, root);
    return l;
}

Layout loadLayout(const QString& path)
{
    QFile f(path);
    // Checked before opening, so a missing path or a directory gets "not found" rather than an
    // open error.
    if (!QFileInfo(path).isFile())
        layoutFault(QStringLiteral("The report layout file \"%1\" was not found.").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        layoutFault(QStringLiteral("The report layout file \"%1\" could not be opened: %2.").arg(path, f.errorString()));
    return parseLayout(f.readAll(), path);
}

} // namespace report
