/*
 * Runs a report layout against its SQLite data sources and lays the rows out as a page document.
 * runReport works in a fixed order. It compiles the selection formula, checks that every data
 * source is given, and reads the main rows on one read-only connection that it then closes. It
 * then reads each sub-report's rows on a connection of its own and links them to the main rows by
 * key. Only then does PageBuilder walk the main rows once, opening and closing groups as their
 * values change and keeping totals per group and for the report. Before each placement it asks the
 * Paginator how much must stay together. Failures found here are thrown as RunError with a kind
 * and a message.
 */
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPaginator.h"

#include "platform/dao/Dao.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace report {

// ------------------------------------------------------------------ rows

namespace {

// Rows held in memory with their column names. column() matches names regardless of case and
// returns the first match, or -1 when there is none.
struct Table {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;

    int column(const QString& name) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

[[noreturn]] void failRun(RunError::Kind kind, const QString& message)
{
    throw RunError{kind, message};
}

QString bracket(const QString& column)
{
    return QLatin1Char('[') + column + QLatin1Char(']');
}

// The connection of one query: data source 0 opened read-only, the others
// attached as "source<n>".
dao::Database openSources(const QString& layoutFile, const QString& who, const std::vector<int>& needed,
                          const std::map<int, QString>& given)
{
    // Every index this query needs must have a non-empty path before anything is opened.
    for (int index : needed) {
        const auto it = given.find(index);
        if (it == given.end() || it->second.isEmpty())
            failRun(RunError::Settings,
                    QStringLiteral("%1 of the report layout \"%2\" reads data source %3, and no database was given "
                                   "for it.")
                        .arg(who, layoutFile)
                        .arg(index));
    }
    const QString path = given.at(0);
    dao::Database db;
    try {
        db = dao::OpenDatabase(path);
        // The run only reads: its connection refuses every change.
        db.Execute(QStringLiteral("PRAGMA query_only = ON"));
        for (int index : needed) {
            if (index == 0)
                continue;
            const QString other = given.at(index);
            // Checked first because SQLite would open a missing path as a new, empty database
            // rather than fail.
            if (!QFileInfo(other).isFile())
                throw dao::DaoError(dao::err::FileNotFound, QStringLiteral("DAO.Workspace"),
                                    QStringLiteral("Could not find file '%1'.").arg(other));
            // The path is bound as a parameter, and the query refers to the attached file as
            // source<n>, for example source2.
            db.Execute(QStringLiteral("ATTACH DATABASE ? AS source%1").arg(index), {other});
        }
    } catch (const dao::DaoError& e) {
        // Closed before the RunError is thrown, so a failed open leaves no connection behind; the
        // message names source 0's path whichever file failed.
        db.Close();
        failRun(RunError::Database,
                QStringLiteral("The report could not open the database \"%1\": %2").arg(path, e.Description()));
    }
    return db;
}

Table readTable(dao::Database& db, const QString& sql, const QVariantList& params, const QString& layoutFile,
                const QString& who)
{
    Table t;
    try {
        // A snapshot of every row. RecordCount is used only to size the reservation.
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, params);
        const int n = rs.FieldCount();
        for (int c = 0; c < n; ++c)
            t.columns << rs.FieldName(c);
        t.rows.reserve(size_t(rs.RecordCount()));
        while (!rs.IsEOF()) {
            // One value per column, in the query's column order, so row[c] matches t.columns[c].
            std::vector<QVariant> row(static_cast<size_t>(n));
            for (int c = 0; c < n; ++c)
                row[size_t(c)] = rs.Fields(c).Value();
            t.rows.push_back(std::move(row));
            rs.MoveNext();
        }
        rs.Close();
    } catch (const dao::DaoError& e) {
        // Any DAO failure while reading becomes a database RunError that names the reader and the
        // database.
        failRun(RunError::Database, QStringLiteral("%1 of the report layout \"%2\" could not read its rows from the "
                                                   "database \"%3\": %4")
                                        .arg(who, layoutFile, db.Name(), e.Description()));
    }
    return t;
}

QString sortTerm(const QString& column, bool descending)
{
    // For example, ("Rank", true) gives "[Rank] DESC", and ascending adds nothing after the name.
    return bracket(column) + (descending ? QStringLiteral(" DESC") : QString());
}

QString orderBy(const QStringList& terms)
{
    // An empty list gives no clause at all and leaves the order to SQLite.
    return terms.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

void requireColumn(const Table& t, const QString& column, const QString& layoutFile, const QString& where)
{
    // A layout naming a column the table lacks fails as a layout error that says where in the
    // layout the name came from.
    if (t.column(column) < 0)
        failRun(RunError::Layout, QStringLiteral("The report layout file \"%1\" could not be read: %2 names the column "
                                                 "\"%3\", which its query does not give.")
                                      .arg(layoutFile, where, column));
}

void bindColumns(std::vector<Column>& columns, const Table& t, const QString& layoutFile, const QString& path)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        try {
            // The error path reads like "columns[2].text", and a LayoutError from binding is
            // rethrown as a layout RunError.
            columns[i].text.bind(t.columns, QStringLiteral("%1[%2].text").arg(path).arg(i));
        } catch (const LayoutError& e) {
            failRun(RunError::Layout,
                    QStringLiteral("The report layout file \"%1\" could not be read: %2.").arg(layoutFile, e.message));
        }
    }
}

void bindTemplate(Template& t, const Table& table, const QString& layoutFile, const QString& where)
{
    try {
        t.bind(table.columns, where);
    } catch (const LayoutError& e) {
        failRun(RunError::Layout,
                QStringLiteral("The report layout file \"%1\" could not be read: %2.").arg(layoutFile, e.message));
    }
}

// A value as a key that groups and links compare: equal values give equal keys.
QString keyOf(const QVariant& v)
{
    // Null and invalid values share one key that starts with a control character, so they never
    // equal the text "null".
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\x01null");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: {
        // Whole numbers under 1e15 become integer text, so 3 and 3.0 both give "3"; other numbers
        // keep 17 significant digits.
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QString: {
        bool ok = false;
        // Text that reads as a whole number matches that number, so "3" and 3 both give "3". Other
        // text is lower-cased, so "Smith" and "SMITH" match.
        const double d = v.toString().toDouble(&ok);
        if (ok && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return v.toString().toLower();
    }
    default:
        return v.toString().toLower();
    }
}

// A sub-report's rows, read and bound.
struct SubData {
    // Points into the Layout given to readSubReports, so a SubData must not outlive that layout.
    const SubReportLayout* layout = nullptr;
    std::vector<Column> columns;
    Template empty;
    Table table;
    std::vector<int> linkColumns;     // of the sub-report's rows
    std::vector<int> mainLinkColumns; // of the main report's rows
    // Maps each link key to the indexes of the sub-report rows with that key, in the table's
    // sorted order.
    QHash<QString, std::vector<int>> byLink;
    QStringList keys; // column names for the page model
};

QString linkKey(const std::vector<QVariant>& row, const std::vector<int>& columns)
{
    // Each column's key is followed by the separator 0x1f, so ("ab", "c") and ("a", "bc") give
    // different keys.
    QString key;
    for (int c : columns) {
        key += keyOf(row[size_t(c)]);
        key += QChar(0x1f);
    }
    return key;
}

QVariantMap valuesOf(const Table& t, const std::vector<QVariant>& row)
{
    // Keyed by column name; when two columns share a name, the later one's value replaces the
    // earlier one's.
    QVariantMap m;
    for (int c = 0; c < t.columns.size(); ++c)
        m.insert(t.columns[c], row[size_t(c)]);
    return m;
}

// ------------------------------------------------------------------ reading

// The selection formula, read before anything is opened.
WhereClause compileSelection(const Layout& layout, const QString& formula)
{
    try {
        return compileFormula(parseFormula(formula), layout.fields);
    } catch (const FormulaError& e) {
        // The message gives the position counted from 1, then a blank line ("\r\n" twice), then
        // the formula itself.
        failRun(RunError::Formula, QStringLiteral("The selection formula could not be read at character %1: %2.%3%3%4")
                                       .arg(e.position + 1)
                                       .arg(e.message, QStringLiteral("\r\n"), formula));
    }
}

// Every data source the report and its sub-reports read is given, before any is opened.
void requireSources(const Layout& layout, const RunRequest& request)
{
    // Checked before any connection opens, so a run with a source missing touches no database.
    for (int index : layout.dataSources) {
        const auto it = request.sources.find(index);
        if (it == request.sources.end() || it->second.isEmpty())
            failRun(RunError::Settings, QStringLiteral("The report layout \"%1\" reads data source %2, and no database "
                                                       "was given for it.")
                                            .arg(layout.file)
                                            .arg(index));
    }
    static const std::map<int, QString> none;
    for (const SubReportLayout& s : layout.subReports) {
        const auto it = request.subSources.find(s.name);
        // A sub-report with no paths given is checked against an empty map, so each of its sources
        // is reported as missing.
        const auto& given = it == request.subSources.end() ? none : it->second;
        for (int index : s.dataSources) {
            const auto g = given.find(index);
            if (g == given.end() || g->second.isEmpty())
                failRun(RunError::Settings, QStringLiteral("The sub-report \"%1\" of the report layout \"%2\" reads data "
                                                           "source %3, and no database was given for it.")
                                                .arg(s.name, layout.file)
                                                .arg(index));
        }
    }
}

// The pack as a page's head names it: "Pack 123 – St. Mark's", either part
// alone when the other is empty, "" when the pack information holds nothing.
QString packLine(dao::Database& db)
{
    QString number;
    QString name;
    try {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [Pack Number], Name FROM PackInfo"),
                                             dao::dbOpenSnapshot);
        // Only the first row of PackInfo counts.
        if (!rs.IsEOF()) {
            const QVariant n = rs.Fields(0).Value();
            // A null or zero number gives no "Pack" part.
            if (!n.isNull() && n.toLongLong() != 0)
                number = QStringLiteral("Pack ") + QString::number(n.toLongLong());
            name = rs.Fields(1).Value().toString().trimmed();
        }
        rs.Close();
    } catch (const dao::DaoError&) {
        // A database without pack information: the head names no pack.
        return QString();
    }
    // For example, 123 and "St. Mark's" give "Pack 123 – St. Mark's", while 0 and "St. Mark's"
    // give "St. Mark's".
    if (!number.isEmpty() && !name.isEmpty())
        return number + QStringLiteral(" \u2013 ") + name;
    return number.isEmpty() ? name : number;
}

struct MainData {
    Table table;
    QString pack;
};

// The main rows: the layout's query, filtered, then sorted outside it (groups
// first, rows without a group value last); the layout's templates bound to its columns.
MainData readMainRows(Layout& layout, const WhereClause& where, const RunRequest& request)
{
    const QString& file = layout.file;
    const QString who = QStringLiteral("The report");
    MainData out;
    dao::Database db = openSources(file, who, layout.dataSources, request.sources);
    // The query alone first: its columns are what the layout may name.
    const Table probe =
        readTable(db, QStringLiteral("SELECT * FROM (%1) AS report_rows WHERE 0").arg(layout.query), {}, file, who);
    for (const FieldDecl& f : layout.fields)
        if (f.condition.isEmpty())
            requireColumn(probe, f.column, file, QStringLiteral("fields.") + f.name);
    QStringList keys;
    for (size_t g = 0; g < layout.groups.size(); ++g) {
        const Group& group = layout.groups[g];
        requireColumn(probe, group.by, file, QStringLiteral("groups[%1].by").arg(g));
        // Rows without a value in the first order column last.
        keys << bracket(group.order.front()) + QStringLiteral(" IS NULL");
        for (const QString& column : group.order) {
            requireColumn(probe, column, file, QStringLiteral("groups[%1].order").arg(g));
            // The group's direction applies to every one of its order columns.
            keys << sortTerm(column, group.descending);
        }
        // The group column follows its order columns, so rows with equal order values still gather
        // by group. A group by Den ordered by [Den Name] sorts by "[Den Name] IS NULL, [Den Name],
        // [Den]".
        if (!group.order.contains(group.by, Qt::CaseInsensitive))
            keys << sortTerm(group.by, false);
    }
    // The layout's own sort comes after every group key, so it orders rows only within their
    // groups.
    for (size_t k = 0; k < layout.sort.size(); ++k) {
        requireColumn(probe, layout.sort[k].column, file, QStringLiteral("sort[%1]").arg(k));
        keys << sortTerm(layout.sort[k].column, layout.sort[k].descending);
    }
    QString sql = QStringLiteral("SELECT * FROM (%1) AS report_rows").arg(layout.query);
    // The compiled filter wraps the layout's query, with its parameters bound, so the query itself
    // runs as written.
    if (!where.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += orderBy(keys);
    out.table = readTable(db, sql, where.params, file, who);
    // Read on the same connection before it is closed.
    out.pack = packLine(db);
    db.Close();

    // Binding needs only the column names read, so it happens after the connection is closed.
    bindColumns(layout.columns, out.table, file, QStringLiteral("columns"));
    for (size_t g = 0; g < layout.groups.size(); ++g) {
        bindTemplate(layout.groups[g].header, out.table, file, QStringLiteral("groups[%1].header").arg(g));
        bindTemplate(layout.groups[g].footer, out.table, file, QStringLiteral("groups[%1].footer").arg(g));
    }
    bindTemplate(layout.footer, out.table, file, QStringLiteral("footer"));
    return out;
}

// The sub-reports' rows, each on its own connection, bound and linked to the main rows.
std::vector<SubData> readSubReports(const Layout& layout, const Table& main, const RunRequest& request)
{
    const QString& file = layout.file;
    std::vector<SubData> subs;
    for (size_t i = 0; i < layout.subReports.size(); ++i) {
        const SubReportLayout& s = layout.subReports[i];
        const QString path = QStringLiteral("subReports[%1]").arg(i);
        const QString who = QStringLiteral("The sub-report \"%1\"").arg(s.name);
        SubData sub;
        sub.layout = &s;
        sub.columns = s.columns;
        sub.empty = s.empty;
        // Each sub-report opens, reads and closes its own connection, one after another.
        dao::Database db = openSources(file, who, s.dataSources, request.subSources.at(s.name));
        const Table probe =
            readTable(db, QStringLiteral("SELECT * FROM (%1) AS report_rows WHERE 0").arg(s.query), {}, file, who);
        QStringList keys;
        for (size_t k = 0; k < s.sort.size(); ++k) {
            requireColumn(probe, s.sort[k].column, file, QStringLiteral("%1.sort[%2]").arg(path).arg(k));
            keys << sortTerm(s.sort[k].column, s.sort[k].descending);
        }
        // The selection formula does not apply here; sub-report rows get only their own sort.
        sub.table = readTable(db, QStringLiteral("SELECT * FROM (%1) AS report_rows").arg(s.query) + orderBy(keys), {},
                              file, who);
        db.Close();
        bindColumns(sub.columns, sub.table, file, path + QStringLiteral(".columns"));
        bindTemplate(sub.empty, sub.table, file, path + QStringLiteral(".empty"));
        for (size_t k = 0; k < s.links.size(); ++k) {
            const QString lw = QStringLiteral("%1.link[%2]").arg(path).arg(k);
            // Both sides of each link must exist, and their positions are kept in link order, so
            // keys built from either side line up.
            requireColumn(sub.table, s.links[k].sub, file, lw + QStringLiteral(".sub"));
            requireColumn(main, s.links[k].main, file, lw + QStringLiteral(".main"));
            sub.linkColumns.push_back(sub.table.column(s.links[k].sub));
            sub.mainLinkColumns.push_back(main.column(s.links[k].main));
        }
        // Only detail sub-reports are linked row by row; header and footer sub-reports show all of
        // their rows.
        if (s.band == SubBand::Detail)
            for (size_t r = 0; r < sub.table.rows.size(); ++r)
                sub.byLink[linkKey(sub.table.rows[r], sub.linkColumns)].push_back(int(r));
        subs.push_back(std::move(sub));
    }
    return subs;
}

// ------------------------------------------------------------------ laying out

constexpr double kGroupIndent = 12;

// Lays the rows read out on pages: the heading and the report header's
// sub-reports, the main rows in their groups with their linked rows, the
// totals and the report footer's sub-reports.
class PageBuilder {
public:
    // byColumn_ holds valid positions because readMainRows checked every group column. Report
    // totals are summed over all rows here, so the footer can be measured before the last row is
    // placed.
    PageBuilder(const Layout& layout, const Table& main, const std::vector<SubData>& subs, Document& doc)
        : layout_(layout), main_(main), subs_(subs), doc_(doc), measure_(layout.fontFamily, layout.fontSize),
          pages_(doc, measure_), levels_(layout.groups.size())
    {
        for (const Group& g : layout.groups)
            byColumn_.push_back(main.column(g.by));
        for (const auto& row : main.rows)
            reportTotals_.add(row);
    }

    void reportHeader()
    {
        pages_.startFirstPage();
        if (!doc_.heading.isEmpty())
            pages_.text(doc_.heading, FontRole::Heading, Band::ReportHeader, QString());
        pages_.space(6);
        for (const SubData& sub : subs_)
            if (sub.layout->band == SubBand::ReportHeader)
                tableSub(sub);
    }

    void mainRows()
    {
        // Room for the captions and two body lines is made first, so captions never stand alone at
        // the foot of a page.
        pages_.ensure(pages_.captionsHeight() + measure_.lineHeight(FontRole::Body) * 2);
        pages_.captions(layout_.columns, QString(), 0);
        // While set, the main columns are the running captions; they are cleared after the last
        // row so the footer's pages carry none.
        Paginator::Running running;
        running.columns = &layout_.columns;
        pages_.setRunning(running);
        groupTotals_.assign(levels_, Totals{});
        for (size_t r = 0; r < main_.rows.size(); ++r)
            mainRow(r);
        // After the last row every group closes, innermost first, with that row's values.
        if (!main_.rows.empty())
            closeGroups(0, main_.rows.back());
        pages_.setRunning({});
    }

    void reportFooter()
    {
        const QString footer = footerText();
        if (!footer.isEmpty()) {
            pages_.space(4);
            pages_.text(footer, FontRole::Bold, Band::ReportFooter, QString());
        }
        pages_.space(8);
        for (const SubData& sub : subs_)
            if (sub.layout->band == SubBand::ReportFooter)
                tableSub(sub);
        pages_.finish();
    }

private:
    const Layout& layout_;
    const Table& main_;
    const std::vector<SubData>& subs_;
    Document& doc_;
    TextMeasure measure_;
    Paginator pages_;
    size_t levels_;
    std::vector<int> byColumn_;
    std::vector<Totals> groupTotals_;
    Totals reportTotals_;
    int serial_ = 0;

    QString footerText() const
    {
        // With no rows, the footer renders from a row of null values, one per column, together
        // with the report's totals.
        const std::vector<QVariant> lastRow = main_.rows.empty() ? std::vector<QVariant>(size_t(main_.columns.size()))
                                                                 : main_.rows.back();
        return layout_.footer.render(lastRow, reportTotals_);
    }

    // The outermost group whose value row `r` changes (every group for the first row); levels_ for none.
    size_t changedLevel(size_t r) const
    {
        // With groups Den then Rank, a row that keeps its Den but changes its Rank gives 1, a new
        // Den gives 0, and the same Den and Rank give levels_.
        for (size_t g = 0; g < levels_; ++g)
            if (r == 0 || keyOf(main_.rows[r][size_t(byColumn_[g])]) != keyOf(main_.rows[r - 1][size_t(byColumn_[g])]))
                return g;
        return levels_;
    }

    const std::vector<int>* linkedRows(const std::vector<QVariant>& row, const SubData& sub) const
    {
        const auto it = sub.byLink.constFind(linkKey(row, sub.mainLinkColumns));
        return it == sub.byLink.cend() ? nullptr : &*it;
    }

    // The height of what follows row `r`'s last line: the footers of the
    // groups it closes and, after the last row, the report's total. The
    // row is kept on their page, so no page holds only a total.
    double tailAfter(size_t r) const
    {
        const bool last = r + 1 == main_.rows.size();
        // The last row closes every group, from 0; any other row closes the groups that the next
        // row changes.
        const size_t from = last ? 0 : changedLevel(r + 1);
        double h = 0;
        for (size_t g = from; g < levels_; ++g) {
            const QString text = layout_.groups[g].footer.render(main_.rows[r], groupTotals_[g]);
            if (!text.isEmpty())
                h += pages_.textHeight(text, FontRole::Small, kGroupIndent * double(g));
            // The 4 matches the space(4) that closeGroups adds after each footer, and it is
            // counted even when the footer is empty.
            h += 4;
        }
        // The 4 matches the space(4) that reportFooter adds before the footer text.
        if (last) {
            const QString footer = footerText();
            if (!footer.isEmpty())
                h += 4 + pages_.textHeight(footer, FontRole::Bold);
        }
        return h;
    }

    void closeGroups(size_t from, const std::vector<QVariant>& lastRow)
    {
        // Walks from the innermost group outward, so an inner footer comes before the outer one.
        for (size_t g = levels_; g-- > from;) {
            const QString text = layout_.groups[g].footer.render(lastRow, groupTotals_[g]);
            if (!text.isEmpty())
                pages_.text(text, FontRole::Small, Band::GroupFooter, QString(), kGroupIndent * double(g), int(g));
            pages_.space(4);
        }
        pages_.closeGroups(from);
    }

    // Each new group header is kept with the group's first row (and its
    // footer, when that row is the group's last).
    void openGroups(size_t from, const std::vector<QVariant>& row, double keep)
    {
        std::vector<Paginator::Heading> headings;
        double height = 0;
        for (size_t g = from; g < levels_; ++g) {
            QString text = layout_.groups[g].header.render(row);
            // A header that renders blank shows the group's empty text instead.
            if (text.trimmed().isEmpty())
                text = layout_.groups[g].empty;
            const double indent = kGroupIndent * double(g);
            headings.push_back({text, FontRole::Bold, Band::GroupHeader, QString(), indent, int(g)});
            // The 2 matches the space(2) placed before each heading below.
            height += pages_.textHeight(text, FontRole::Bold, indent) + 2;
        }
        // All the new headers and `keep` below them must fit together, or they move to a new page.
        pages_.ensure(height + keep);
        for (const Paginator::Heading& h : headings) {
            pages_.space(2);
            pages_.heading(h);
            pages_.openGroup(h);
        }
    }

    void mainRow(size_t r)
    {
        const auto& row = main_.rows[r];
        const size_t changed = changedLevel(r);
        // The previous row's values fill the footers of the groups this row ends.
        if (r > 0 && changed < levels_)
            closeGroups(changed, main_.rows[r - 1]);
        // Totals restart for the groups just opened, and then the row counts toward every level.
        for (size_t g = changed; g < levels_; ++g)
            groupTotals_[g] = Totals{};
        for (size_t g = 0; g < levels_; ++g)
            groupTotals_[g].add(row);

        // The row is kept with the first of its linked rows, a row taller
        // than a page only its first lines with what goes before it; the
        // last line of the row with its linked rows carries the footers
        // that follow.
        Paginator::RowCells cells = pages_.measureRow(layout_.columns, row, 0);
        double firstLinked = 0;
        const SubData* lastLinked = nullptr;
        bool firstKept = false;
        for (const SubData& sub : subs_) {
            if (sub.layout->band != SubBand::Detail)
                continue;
            // firstLinked measures the first linked row of the first detail sub-report that has
            // one. lastLinked ends as the last sub-report that places something after the row,
            // either linked rows or its empty text.
            const auto* linked = linkedRows(row, sub);
            if (linked && !linked->empty()) {
                lastLinked = &sub;
                if (!firstKept)
                    firstLinked = pages_.keepOf(
                        pages_.measureRow(sub.columns, sub.table.rows[size_t(linked->front())], sub.layout->indent));
                firstKept = true;
            } else if (!sub.empty.isEmpty()) {
                lastLinked = &sub;
            }
        }
        // Whether the row is taller than a page depends on the groups open above it.
        auto keep = [&] {
            // When keepOf gives less than the row's full height, only the row's first lines are
            // kept, without the linked row.
            const double k = pages_.keepOf(cells);
            return k < cells.height ? k : k + firstLinked;
        };
        const double tail = tailAfter(r);
        // The tail goes with the row itself only when nothing follows it; otherwise it goes with
        // the last sub-report placed after it.
        if (changed < levels_)
            openGroups(changed, row, keep() + (lastLinked ? 0 : tail));
        // Measured again because the headers just opened change what stands above the row.
        pages_.ensure(keep());
        // serial_ numbers every placed row, main and sub-report alike, in placement order.
        pages_.placeRow(std::move(cells), QString(), serial_++, valuesOf(main_, row), lastLinked ? 0 : tail);
        for (const SubData& sub : subs_)
            if (sub.layout->band == SubBand::Detail)
                linkedSub(sub, row, &sub == lastLinked ? tail : 0);
    }

    void linkedSub(const SubData& sub, const std::vector<QVariant>& row, double tail)
    {
        const SubReportLayout& s = *sub.layout;
        const auto* linked = linkedRows(row, sub);
        // With no linked rows there are no captions, only the empty text if there is one.
        if (!linked) {
            if (!sub.empty.isEmpty())
                pages_.text(sub.empty.render({}), FontRole::Body, Band::Detail, s.name, s.indent);
            return;
        }
        if (s.captions)
            pages_.captions(sub.columns, s.name, s.indent);
        for (size_t i = 0; i < linked->size(); ++i) {
            const auto& subRow = sub.table.rows[size_t((*linked)[i])];
            // Only the last linked row carries the tail, so the group footers stay on its page.
            pages_.placeRow(pages_.measureRow(sub.columns, subRow, s.indent), s.name, serial_++,
                            valuesOf(sub.table, subRow), i + 1 == linked->size() ? tail : 0);
        }
    }

    // A sub-report of the report header or footer: title, captions, rows;
    // a page it runs onto repeats its title and captions.
    void tableSub(const SubData& sub)
    {
        const SubReportLayout& s = *sub.layout;
        const Band band = s.band == SubBand::ReportHeader ? Band::ReportHeader : Band::ReportFooter;
        double first = 0;
        if (!sub.table.rows.empty())
            first = pages_.keepOf(pages_.measureRow(sub.columns, sub.table.rows.front(), s.indent));
        // The title, the captions and the first row must fit together; with no rows, the first
        // row's share is 0.
        pages_.ensure((s.title.isEmpty() ? 0 : pages_.textHeight(s.title, FontRole::Heading, s.indent))
                      + (s.captions ? pages_.captionsHeight() : 0) + first);
        Paginator::Running running;
        if (!s.title.isEmpty()) {
            running.title = Paginator::Heading{s.title, FontRole::Heading, band, s.name, s.indent, -1};
            pages_.heading(*running.title);
        }
        if (s.captions) {
            pages_.captions(sub.columns, s.name, s.indent);
            running.columns = &sub.columns;
            running.subReport = s.name;
            running.indent = s.indent;
        }
        pages_.setRunning(running);
        for (const auto& row : sub.table.rows)
            pages_.placeRow(pages_.measureRow(sub.columns, row, s.indent), s.name, serial_++, valuesOf(sub.table, row));
        // The empty text appears only when the sub-report has no rows.
        if (sub.table.rows.empty() && !sub.empty.isEmpty())
            pages_.text(sub.empty.render({}), FontRole::Body, band, s.name, s.indent);
        pages_.setRunning({});
        pages_.space(8);
    }
};

// Every row is read and every connection closed: the pages are made.
std::unique_ptr<Document> layOutPages(const Layout& layout, const RunRequest& request, const MainData& main,
                                      const std::vector<SubData>& subs)
{
    auto doc = std::make_unique<Document>();
    doc->title = layout.title;
    // A heading set on the request replaces the layout's heading, even when empty. Either one is
    // trimmed.
    doc->heading = (request.heading ? *request.heading : layout.heading).trimmed();
    doc->pack = main.pack;
    doc->pageLayout = layout.pageLayout;
    doc->fontFamily = layout.fontFamily;
    doc->fontSize = layout.fontSize;
    PageBuilder builder(layout, main.table, subs, *doc);
    builder.reportHeader();
    builder.mainRows();
    builder.reportFooter();
    return doc;
}

} // namespace

// ------------------------------------------------------------------ the run

std::unique_ptr<Document> runReport(const Layout& layoutIn, const RunRequest& request)
{
    Layout layout = layoutIn; // its templates get bound to this run's columns
    // Compiled before anything is opened, so a bad formula costs no connection.
    const WhereClause where = compileSelection(layout, request.formula);
    requireSources(layout, request);
    const MainData main = readMainRows(layout, where, request);
    // Read after the main rows, because the links need the main table's column positions.
    const std::vector<SubData> subs = readSubReports(layout, main.table, request);
    // Pages are built only after every connection has been closed.
    return layOutPages(layout, request, main, subs);
}

} // namespace report
