#include "platform/report/ReportEngine.h"

#include "platform/DateText.h"
#include "platform/dao/Dao.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>

namespace report {

// ------------------------------------------------------------------ measuring

namespace {
// The reference resolution: high enough that no outline is rounded to a
// visible pixel grid.
constexpr int kReferenceDpi = 1200;
}

struct TextMeasure::Impl {
    QImage device{1, 1, QImage::Format_RGB32};
    std::vector<std::unique_ptr<QFontMetricsF>> metrics;
    double scale = 72.0 / kReferenceDpi;
    mutable QHash<QString, double> widths[6];

    const QFontMetricsF& of(FontRole role) const { return *metrics[size_t(role)]; }
};

TextMeasure::TextMeasure(const QString& family, double size) : d(std::make_unique<Impl>())
{
    const int dpm = qRound(kReferenceDpi / 0.0254);
    d->device.setDotsPerMeterX(dpm);
    d->device.setDotsPerMeterY(dpm);
    for (FontRole role : {FontRole::Body, FontRole::Bold, FontRole::Caption, FontRole::Title, FontRole::Heading,
                          FontRole::Small})
        d->metrics.push_back(std::make_unique<QFontMetricsF>(fontFor(family, size, role), &d->device));
}

TextMeasure::~TextMeasure() = default;

double TextMeasure::width(const QString& text, FontRole role) const
{
    auto& cache = d->widths[int(role)];
    const auto it = cache.constFind(text);
    if (it != cache.cend())
        return *it;
    const double w = d->of(role).horizontalAdvance(text) * d->scale;
    if (cache.size() < 20000)
        cache.insert(text, w);
    return w;
}

double TextMeasure::lineHeight(FontRole role) const
{
    return d->of(role).lineSpacing() * d->scale;
}

QString TextMeasure::elide(const QString& text, double width, FontRole role) const
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (this->width(line, role) <= width)
        return line;
    const QString dots = QStringLiteral("...");
    int n = int(line.size());
    while (n > 0 && this->width(line.left(n) + dots, role) > width)
        --n;
    return line.left(n) + dots;
}

QStringList TextMeasure::wrap(const QString& text, double width, FontRole role) const
{
    QStringList out;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        if (this->width(para, role) <= width) {
            out.append(para);
            continue;
        }
        QString line;
        const QStringList words = para.split(QLatin1Char(' '));
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (this->width(candidate, role) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out.append(line);
            line = word;
            // A word wider than the line is cut where it must be.
            while (this->width(line, role) > width && line.size() > 1) {
                int n = int(line.size()) - 1;
                while (n > 1 && this->width(line.left(n), role) > width)
                    --n;
                out.append(line.left(n));
                line = line.mid(n);
            }
        }
        out.append(line);
    }
    return out;
}

// ------------------------------------------------------------------ rows

namespace {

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
            if (!QFileInfo(other).isFile())
                throw dao::DaoError(dao::err::FileNotFound, QStringLiteral("DAO.Workspace"),
                                    QStringLiteral("Could not find file '%1'.").arg(other));
            db.Execute(QStringLiteral("ATTACH DATABASE ? AS source%1").arg(index), {other});
        }
    } catch (const dao::DaoError& e) {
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
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, params);
        const int n = rs.FieldCount();
        for (int c = 0; c < n; ++c)
            t.columns << rs.FieldName(c);
        t.rows.reserve(size_t(rs.RecordCount()));
        while (!rs.IsEOF()) {
            std::vector<QVariant> row(static_cast<size_t>(n));
            for (int c = 0; c < n; ++c)
                row[size_t(c)] = rs.Fields(c).Value();
            t.rows.push_back(std::move(row));
            rs.MoveNext();
        }
        rs.Close();
    } catch (const dao::DaoError& e) {
        failRun(RunError::Database, QStringLiteral("%1 of the report layout \"%2\" could not read its rows from the "
                                                   "database \"%3\": %4")
                                        .arg(who, layoutFile, db.Name(), e.Description()));
    }
    return t;
}

QString sortTerm(const QString& column, bool descending)
{
    return bracket(column) + (descending ? QStringLiteral(" DESC") : QString());
}

QString orderBy(const QStringList& terms)
{
    return terms.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

void requireColumn(const Table& t, const QString& column, const QString& layoutFile, const QString& where)
{
    if (t.column(column) < 0)
        failRun(RunError::Layout, QStringLiteral("The report layout file \"%1\" could not be read: %2 names the column "
                                                 "\"%3\", which its query does not give.")
                                      .arg(layoutFile, where, column));
}

void bindColumns(std::vector<Column>& columns, const Table& t, const QString& layoutFile, const QString& path)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        try {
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
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\x01null");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QString: {
        bool ok = false;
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
    const SubReportLayout* layout = nullptr;
    std::vector<Column> columns;
    Template empty;
    Table table;
    std::vector<int> linkColumns;     // of the sub-report's rows
    std::vector<int> mainLinkColumns; // of the main report's rows
    QHash<QString, std::vector<int>> byLink;
    QStringList keys; // column names for the page model
};

QString linkKey(const std::vector<QVariant>& row, const std::vector<int>& columns)
{
    QString key;
    for (int c : columns) {
        key += keyOf(row[size_t(c)]);
        key += QChar(0x1f);
    }
    return key;
}

QVariantMap valuesOf(const Table& t, const std::vector<QVariant>& row)
{
    QVariantMap m;
    for (int c = 0; c < t.columns.size(); ++c)
        m.insert(t.columns[c], row[size_t(c)]);
    return m;
}

// ------------------------------------------------------------------ pages

constexpr double kCellPadX = 2;
constexpr double kRowPadY = 3;

class Paginator {
public:
    Paginator(Document& doc, const TextMeasure& measure) : doc_(doc), m_(measure)
    {
        const QRectF full = doc.pageLayout.fullRect(QPageLayout::Point);
        const QMarginsF margins = doc.pageLayout.margins(QPageLayout::Point);
        left_ = margins.left();
        right_ = full.width() - margins.right();
        top_ = margins.top();
        footerTop_ = full.height() - margins.bottom() - m_.lineHeight(FontRole::Small) - 6;
        bottom_ = footerTop_ - 4;
    }

    double contentWidth() const { return right_ - left_; }

    // The table whose column captions head each new page.
    struct Running {
        const std::vector<Column>* columns = nullptr;
        QString subReport;
        double indent = 0;
    };

    void setRunning(const Running& r) { running_ = r; }

    void startFirstPage() { newPage(false); }

    void ensure(double height)
    {
        if (y_ + height > bottom_ && y_ > pageTop_ + 0.01)
            newPage(true);
    }

    double captionsHeight() const { return m_.lineHeight(FontRole::Caption) + kRowPadY * 2 + 2; }

    void captions(const std::vector<Column>& columns, const QString& subReport, double indent)
    {
        bool any = false;
        for (const Column& c : columns)
            any = any || !c.caption.isEmpty();
        if (!any)
            return;
        const double h = m_.lineHeight(FontRole::Caption);
        double x = left_ + indent;
        for (const Column& c : columns) {
            PageItem it;
            it.band = Band::PageHeader;
            it.subReport = subReport;
            it.font = FontRole::Caption;
            it.alignment = c.alignment;
            it.rect = QRectF(x + kCellPadX, y_ + kRowPadY, c.width - 2 * kCellPadX, h);
            it.text = m_.elide(c.caption, it.rect.width(), FontRole::Caption);
            if (!c.caption.isEmpty())
                add(it);
            x += c.width;
        }
        y_ += h + kRowPadY * 2;
        line(left_ + indent, std::min(right_, x), Band::PageHeader, subReport);
        y_ += 2;
    }

    // A text line across the page (or from `indent`).
    void text(const QString& s, FontRole font, Band band, const QString& subReport, double indent = 0, int level = -1,
              int alignment = Qt::AlignLeft)
    {
        const QStringList lines = m_.wrap(s, right_ - left_ - indent, font);
        const double h = m_.lineHeight(font) * lines.size();
        ensure(h + kRowPadY);
        PageItem it;
        it.band = band;
        it.subReport = subReport;
        it.groupLevel = level;
        it.font = font;
        it.alignment = alignment;
        it.rect = QRectF(left_ + indent, y_ + kRowPadY / 2, right_ - left_ - indent, h);
        it.text = lines.join(QLatin1Char('\n'));
        add(it);
        y_ += h + kRowPadY;
    }

    double textHeight(const QString& s, FontRole font, double indent = 0) const
    {
        return m_.lineHeight(font) * m_.wrap(s, right_ - left_ - indent, font).size() + kRowPadY;
    }

    void space(double h)
    {
        if (y_ > pageTop_ + 0.01)
            y_ = std::min(y_ + h, bottom_);
    }

    void line(double x1, double x2, Band band, const QString& subReport)
    {
        PageItem it;
        it.kind = PageItem::Line;
        it.band = band;
        it.subReport = subReport;
        it.rect = QRectF(QPointF(x1, y_), QPointF(x2, y_));
        add(it);
    }

    // A detail row laid out but not placed: its cells and height.
    struct RowCells {
        QList<PageItem> cells;
        double height = 0;
    };

    RowCells measureRow(const std::vector<Column>& columns, const std::vector<QVariant>& row, double indent) const
    {
        RowCells out;
        const double lh = m_.lineHeight(FontRole::Body);
        double x = left_ + indent;
        int maxLines = 1;
        for (const Column& c : columns) {
            QString s = c.text.render(row);
            if (s.isEmpty())
                s = c.empty;
            const double w = c.width - 2 * kCellPadX;
            PageItem it;
            it.band = Band::Detail;
            it.font = FontRole::Body;
            it.alignment = c.alignment;
            int n = 1;
            if (c.wrap) {
                const QStringList lines = m_.wrap(s, w, FontRole::Body);
                n = int(lines.size());
                it.text = lines.join(QLatin1Char('\n'));
            } else {
                it.text = m_.elide(s, w, FontRole::Body);
            }
            maxLines = std::max(maxLines, n);
            it.rect = QRectF(x + kCellPadX, kRowPadY / 2, w, lh * n);
            if (!it.text.isEmpty())
                out.cells.append(it);
            x += c.width;
        }
        out.height = lh * maxLines + kRowPadY;
        return out;
    }

    void placeRow(RowCells cells, const QString& subReport, int serial, const QVariantMap& values)
    {
        ensure(cells.height);
        for (PageItem& it : cells.cells) {
            it.rect.translate(0, y_);
            it.subReport = subReport;
            it.row = serial;
            it.values = values;
            add(it);
        }
        if (cells.cells.isEmpty()) {
            // A row whose every cell is empty still counts as printed.
            PageItem it;
            it.band = Band::Detail;
            it.subReport = subReport;
            it.rect = QRectF(left_, y_, 0, cells.height);
            it.row = serial;
            it.values = values;
            add(it);
        }
        y_ += cells.height;
    }

    void finish()
    {
        const int n = int(doc_.pages.size());
        const QString printed = QStringLiteral("Printed ") + shortDateText(QDate::currentDate());
        const double h = m_.lineHeight(FontRole::Small);
        for (int p = 0; p < n; ++p) {
            Page& page = doc_.pages[p];
            PageItem rule;
            rule.kind = PageItem::Line;
            rule.band = Band::PageFooter;
            rule.rect = QRectF(QPointF(left_, footerTop_), QPointF(right_, footerTop_));
            page.items.append(rule);
            PageItem date;
            date.band = Band::PageFooter;
            date.font = FontRole::Small;
            date.alignment = Qt::AlignLeft;
            date.rect = QRectF(left_, footerTop_ + 3, (right_ - left_) / 2, h);
            date.text = printed;
            page.items.append(date);
            PageItem number = date;
            number.alignment = Qt::AlignRight;
            number.rect = QRectF(left_ + (right_ - left_) / 2, footerTop_ + 3, (right_ - left_) / 2, h);
            number.text = QStringLiteral("Page %1 of %2").arg(p + 1).arg(n);
            page.items.append(number);
        }
    }

private:
    Document& doc_;
    const TextMeasure& m_;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0, footerTop_ = 0;
    double y_ = 0;
    double pageTop_ = 0; // where a page's own content begins, under its captions
    Running running_;

    void add(const PageItem& it) { doc_.pages.back().items.append(it); }

    void newPage(bool withCaptions)
    {
        doc_.pages.append(Page{});
        y_ = top_;
        if (withCaptions && running_.columns)
            captions(*running_.columns, running_.subReport, running_.indent);
        pageTop_ = y_;
    }
};

} // namespace

// ------------------------------------------------------------------ the run

std::unique_ptr<Document> runReport(const Layout& layoutIn, const RunRequest& request)
{
    Layout layout = layoutIn; // its templates get bound to this run's columns
    const QString file = layout.file;

    // The selection formula, read before anything is opened.
    WhereClause where;
    try {
        where = compileFormula(parseFormula(request.formula), layout.fields);
    } catch (const FormulaError& e) {
        failRun(RunError::Formula, QStringLiteral("The selection formula could not be read at character %1: %2.%3%3%4")
                                       .arg(e.position + 1)
                                       .arg(e.message, QStringLiteral("\r\n"), request.formula));
    }

    // Every data source needed, before any is opened.
    for (int index : layout.dataSources) {
        const auto it = request.sources.find(index);
        if (it == request.sources.end() || it->second.isEmpty())
            failRun(RunError::Settings, QStringLiteral("The report layout \"%1\" reads data source %2, and no database "
                                                       "was given for it.")
                                            .arg(file)
                                            .arg(index));
    }
    static const std::map<int, QString> none;
    for (const SubReportLayout& s : layout.subReports) {
        const auto it = request.subSources.find(s.name);
        const auto& given = it == request.subSources.end() ? none : it->second;
        for (int index : s.dataSources) {
            const auto g = given.find(index);
            if (g == given.end() || g->second.isEmpty())
                failRun(RunError::Settings, QStringLiteral("The sub-report \"%1\" of the report layout \"%2\" reads data "
                                                           "source %3, and no database was given for it.")
                                                .arg(s.name, file)
                                                .arg(index));
        }
    }

    // The main rows: the layout's query, filtered, then sorted outside it.
    Table main;
    {
        dao::Database db = openSources(file, QStringLiteral("The report"), layout.dataSources, request.sources);
        // The query alone first: its columns are what the layout may name.
        Table probe = readTable(db, QStringLiteral("SELECT * FROM (%1) AS report_rows WHERE 0").arg(layout.query), {},
                                file, QStringLiteral("The report"));
        for (const FieldDecl& f : layout.fields)
            if (f.condition.isEmpty())
                requireColumn(probe, f.column, file, QStringLiteral("fields.") + f.name);
        QStringList keys;
        for (size_t g = 0; g < layout.groups.size(); ++g) {
            const Group& group = layout.groups[g];
            requireColumn(probe, group.by, file, QStringLiteral("groups[%1].by").arg(g));
            requireColumn(probe, group.order, file, QStringLiteral("groups[%1].order").arg(g));
            // Rows without a group value come last.
            keys << bracket(group.order) + QStringLiteral(" IS NULL") << sortTerm(group.order, group.descending);
            if (group.by.compare(group.order, Qt::CaseInsensitive) != 0)
                keys << sortTerm(group.by, false);
        }
        for (size_t k = 0; k < layout.sort.size(); ++k) {
            requireColumn(probe, layout.sort[k].column, file, QStringLiteral("sort[%1]").arg(k));
            keys << sortTerm(layout.sort[k].column, layout.sort[k].descending);
        }
        QString sql = QStringLiteral("SELECT * FROM (%1) AS report_rows").arg(layout.query);
        if (!where.sql.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.sql;
        sql += orderBy(keys);
        main = readTable(db, sql, where.params, file, QStringLiteral("The report"));
        db.Close();
    }
    bindColumns(layout.columns, main, file, QStringLiteral("columns"));
    for (size_t g = 0; g < layout.groups.size(); ++g) {
        bindTemplate(layout.groups[g].header, main, file, QStringLiteral("groups[%1].header").arg(g));
        bindTemplate(layout.groups[g].footer, main, file, QStringLiteral("groups[%1].footer").arg(g));
    }
    bindTemplate(layout.footer, main, file, QStringLiteral("footer"));

    // The sub-reports' rows, each on its own connection.
    std::vector<SubData> subs;
    for (size_t i = 0; i < layout.subReports.size(); ++i) {
        const SubReportLayout& s = layout.subReports[i];
        const QString path = QStringLiteral("subReports[%1]").arg(i);
        const QString who = QStringLiteral("The sub-report \"%1\"").arg(s.name);
        SubData sub;
        sub.layout = &s;
        sub.columns = s.columns;
        sub.empty = s.empty;
        dao::Database db = openSources(file, who, s.dataSources, request.subSources.at(s.name));
        Table probe = readTable(db, QStringLiteral("SELECT * FROM (%1) AS report_rows WHERE 0").arg(s.query), {}, file, who);
        QStringList keys;
        for (size_t k = 0; k < s.sort.size(); ++k) {
            requireColumn(probe, s.sort[k].column, file, QStringLiteral("%1.sort[%2]").arg(path).arg(k));
            keys << sortTerm(s.sort[k].column, s.sort[k].descending);
        }
        sub.table = readTable(db, QStringLiteral("SELECT * FROM (%1) AS report_rows").arg(s.query) + orderBy(keys), {},
                              file, who);
        db.Close();
        bindColumns(sub.columns, sub.table, file, path + QStringLiteral(".columns"));
        bindTemplate(sub.empty, sub.table, file, path + QStringLiteral(".empty"));
        for (size_t k = 0; k < s.links.size(); ++k) {
            const QString lw = QStringLiteral("%1.link[%2]").arg(path).arg(k);
            requireColumn(sub.table, s.links[k].sub, file, lw + QStringLiteral(".sub"));
            requireColumn(main, s.links[k].main, file, lw + QStringLiteral(".main"));
            sub.linkColumns.push_back(sub.table.column(s.links[k].sub));
            sub.mainLinkColumns.push_back(main.column(s.links[k].main));
        }
        if (s.band == SubBand::Detail)
            for (size_t r = 0; r < sub.table.rows.size(); ++r)
                sub.byLink[linkKey(sub.table.rows[r], sub.linkColumns)].push_back(int(r));
        subs.push_back(std::move(sub));
    }

    // Every row is read and every connection closed: the pages are made.
    auto doc = std::make_unique<Document>();
    doc->title = layout.title;
    doc->heading = (request.heading ? *request.heading : layout.heading).trimmed();
    doc->pageLayout = layout.pageLayout;
    doc->fontFamily = layout.fontFamily;
    doc->fontSize = layout.fontSize;

    TextMeasure measure(layout.fontFamily, layout.fontSize);
    Paginator pages(*doc, measure);
    int serial = 0;

    pages.startFirstPage();
    pages.text(layout.title, FontRole::Title, Band::ReportHeader, QString());
    if (!doc->heading.isEmpty())
        pages.text(doc->heading, FontRole::Heading, Band::ReportHeader, QString());
    pages.space(6);

    // A sub-report of the report header or footer: title, captions, rows.
    auto printTableSub = [&](const SubData& sub) {
        const SubReportLayout& s = *sub.layout;
        const Band band = s.band == SubBand::ReportHeader ? Band::ReportHeader : Band::ReportFooter;
        double first = 0;
        if (!sub.table.rows.empty())
            first = pages.measureRow(sub.columns, sub.table.rows.front(), s.indent).height;
        pages.ensure((s.title.isEmpty() ? 0 : pages.textHeight(s.title, FontRole::Heading, s.indent))
                     + (s.captions ? pages.captionsHeight() : 0) + first);
        if (!s.title.isEmpty())
            pages.text(s.title, FontRole::Heading, band, s.name, s.indent);
        if (s.captions) {
            pages.captions(sub.columns, s.name, s.indent);
            pages.setRunning({&sub.columns, s.name, s.indent});
        }
        for (const auto& row : sub.table.rows)
            pages.placeRow(pages.measureRow(sub.columns, row, s.indent), s.name, serial++, valuesOf(sub.table, row));
        if (sub.table.rows.empty() && !sub.empty.isEmpty())
            pages.text(sub.empty.render({}), FontRole::Body, band, s.name, s.indent);
        pages.setRunning({});
        pages.space(8);
    };

    for (const SubData& sub : subs)
        if (sub.layout->band == SubBand::ReportHeader)
            printTableSub(sub);

    // The main rows with their groups and linked sub-report rows.
    pages.ensure(pages.captionsHeight() + measure.lineHeight(FontRole::Body) * 2);
    pages.captions(layout.columns, QString(), 0);
    pages.setRunning({&layout.columns, QString(), 0});

    const size_t levels = layout.groups.size();
    std::vector<int> byColumn(levels);
    for (size_t g = 0; g < levels; ++g)
        byColumn[g] = main.column(layout.groups[g].by);
    std::vector<QString> currentKey(levels);
    std::vector<Totals> groupTotals(levels);
    bool started = false;

    auto closeGroups = [&](size_t from, const std::vector<QVariant>& lastRow) {
        for (size_t g = levels; g-- > from;) {
            const QString text = layout.groups[g].footer.render(lastRow, groupTotals[g]);
            if (!text.isEmpty())
                pages.text(text, FontRole::Small, Band::GroupFooter, QString(), 12.0 * g, int(g));
            pages.space(4);
        }
    };

    // A main row laid out with the first of its linked rows, so the two are kept together.
    auto linkedRows = [&](const std::vector<QVariant>& row, const SubData& sub) -> const std::vector<int>* {
        const auto it = sub.byLink.constFind(linkKey(row, sub.mainLinkColumns));
        return it == sub.byLink.cend() ? nullptr : &*it;
    };

    for (size_t r = 0; r < main.rows.size(); ++r) {
        const auto& row = main.rows[r];
        size_t changed = levels;
        for (size_t g = 0; g < levels; ++g) {
            const QString key = keyOf(row[size_t(byColumn[g])]);
            if (!started || key != currentKey[g]) {
                changed = g;
                break;
            }
        }
        Paginator::RowCells cells = pages.measureRow(layout.columns, row, 0);
        double keep = cells.height;
        for (const SubData& sub : subs)
            if (sub.layout->band == SubBand::Detail)
                if (const auto* linked = linkedRows(row, sub); linked && !linked->empty()) {
                    keep += pages.measureRow(sub.columns, sub.table.rows[size_t(linked->front())], sub.layout->indent)
                                .height;
                    break;
                }
        if (changed < levels) {
            if (started)
                closeGroups(changed, main.rows[r - 1]);
            // Each new group header is kept with the group's first row.
            double headers = 0;
            std::vector<QString> texts;
            for (size_t g = changed; g < levels; ++g) {
                QString text = layout.groups[g].header.render(row);
                if (text.trimmed().isEmpty())
                    text = layout.groups[g].empty;
                texts.push_back(text);
                headers += pages.textHeight(text, FontRole::Bold, 12.0 * g) + 2;
            }
            pages.ensure(headers + keep);
            for (size_t g = changed; g < levels; ++g) {
                currentKey[g] = keyOf(row[size_t(byColumn[g])]);
                groupTotals[g] = Totals{};
                pages.space(2);
                pages.text(texts[g - changed], FontRole::Bold, Band::GroupHeader, QString(), 12.0 * g, int(g));
            }
        }
        started = true;
        for (size_t g = 0; g < levels; ++g)
            groupTotals[g].add(row);
        pages.ensure(keep);
        pages.placeRow(std::move(cells), QString(), serial++, valuesOf(main, row));
        for (const SubData& sub : subs) {
            if (sub.layout->band != SubBand::Detail)
                continue;
            const auto* linked = linkedRows(row, sub);
            if (!linked) {
                if (!sub.empty.isEmpty())
                    pages.text(sub.empty.render({}), FontRole::Body, Band::Detail, sub.layout->name, sub.layout->indent);
                continue;
            }
            if (sub.layout->captions)
                pages.captions(sub.columns, sub.layout->name, sub.layout->indent);
            for (int i : *linked) {
                const auto& subRow = sub.table.rows[size_t(i)];
                pages.placeRow(pages.measureRow(sub.columns, subRow, sub.layout->indent), sub.layout->name, serial++,
                               valuesOf(sub.table, subRow));
            }
        }
    }
    if (started)
        closeGroups(0, main.rows.back());
    pages.setRunning({});

    const std::vector<QVariant> lastRow = main.rows.empty() ? std::vector<QVariant>(size_t(main.columns.size()))
                                                            : main.rows.back();
    Totals reportTotals;
    for (const auto& row : main.rows)
        reportTotals.add(row);
    const QString footer = layout.footer.render(lastRow, reportTotals);
    if (!footer.isEmpty()) {
        pages.space(4);
        pages.text(footer, FontRole::Bold, Band::ReportFooter, QString());
    }
    pages.space(8);
    for (const SubData& sub : subs)
        if (sub.layout->band == SubBand::ReportFooter)
            printTableSub(sub);

    pages.finish();
    return doc;
}

} // namespace report
