/*
 * Lays a report run out as pages of positioned items, moving a cursor y_ down each page between
 * the top margin and a bottom limit kept above the page footer. Callers start the first page, then
 * add texts, captions, lines and measured rows, and each placement first asks ensure whether its
 * height fits, else a new page opens. A continuation page repeats the page head, then the running
 * table's title, captions and open group headings from running_, and continuedTop predicts that
 * height so a row knows whether it can fit any page. finish adds the footers last, once the page
 * count is known.
 */
#include "platform/report/ReportPaginator.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace report {

namespace {
constexpr double kCellPadX = 2;
constexpr double kRowPadY = 3;
// The lines of a row taller than a page that must fit where it begins.
constexpr int kSplitRowFirstLines = 3;
const QString kContinued = QStringLiteral(" (continued)");

// Captions print only when at least one column has one; with none, captions adds nothing and
// continuedTop reserves no room for them.
bool anyCaption(const std::vector<Column>& columns)
{
    return std::any_of(columns.begin(), columns.end(), [](const Column& c) { return !c.caption.isEmpty(); });
}
} // namespace

Paginator::Paginator(Document& doc, const TextMeasure& measure) : doc_(doc), m_(measure)
{
    const QRectF full = doc.pageLayout.fullRect(QPageLayout::Point);
    const QMarginsF margins = doc.pageLayout.margins(QPageLayout::Point);
    left_ = margins.left();
    right_ = full.width() - margins.right();
    top_ = margins.top();
    // The footer takes one Small line plus 6 points above the bottom margin, and content stops 4
    // points above the footer's rule.
    footerTop_ = full.height() - margins.bottom() - m_.lineHeight(FontRole::Small) - 6;
    bottom_ = footerTop_ - 4;
}

void Paginator::openGroup(const Heading& heading)
{
    // A heading at level 2 first closes any open groups at level 2 or deeper, so groups holds the
    // outer groups followed by this one; a negative level clears every group.
    closeGroups(size_t(std::max(0, heading.level)));
    running_.groups.push_back(heading);
}

void Paginator::closeGroups(size_t level)
{
    while (running_.groups.size() > level)
        running_.groups.pop_back();
}

void Paginator::ensure(double height)
{
    // The second test keeps a page holding only its head from being abandoned for an item too tall
    // for any page; such an item overruns the bottom rather than open page after page.
    if (y_ + height > bottom_ && y_ > pageTop_ + 0.01)
        newPage(true);
}

double Paginator::captionsHeight() const
{
    // Matches what captions advances: the caption line, padding above and below, and the 2 points
    // under the rule.
    return m_.lineHeight(FontRole::Caption) + kRowPadY * 2 + 2;
}

void Paginator::captions(const std::vector<Column>& columns, const QString& subReport, double indent)
{
    if (!anyCaption(columns))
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
        // An empty caption is not added but still advances x, so the later captions stay over
        // their own columns.
        if (!c.caption.isEmpty())
            add(it);
        x += c.width;
    }
    y_ += h + kRowPadY * 2;
    // The rule ends at the last column's right edge, never beyond the right margin.
    line(left_ + indent, std::min(right_, x), Band::PageHeader, subReport);
    y_ += 2;
}

void Paginator::text(const QString& s, FontRole font, Band band, const QString& subReport, double indent, int level,
                     int alignment)
{
    const QStringList lines = m_.wrap(s, right_ - left_ - indent, font);
    const double h = m_.lineHeight(font) * lines.size();
    // The box sits half a padding below the cursor and the cursor then moves by the text plus one
    // full padding, the same total textHeight reports.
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

double Paginator::textHeight(const QString& s, FontRole font, double indent) const
{
    return m_.lineHeight(font) * m_.wrap(s, right_ - left_ - indent, font).size() + kRowPadY;
}

void Paginator::space(double h)
{
    // Space at the top of a page is dropped so a page never begins with a gap, and it never
    // carries the cursor past the bottom limit.
    if (y_ > pageTop_ + 0.01)
        y_ = std::min(y_ + h, bottom_);
}

void Paginator::line(double x1, double x2, Band band, const QString& subReport)
{
    PageItem it;
    it.kind = PageItem::Line;
    it.band = band;
    it.subReport = subReport;
    it.rect = QRectF(QPointF(x1, y_), QPointF(x2, y_));
    add(it);
}

Paginator::RowCells Paginator::measureRow(const std::vector<Column>& columns, const std::vector<QVariant>& row,
                                          double indent) const
{
    RowCells out;
    out.left = left_ + indent;
    const double lh = m_.lineHeight(FontRole::Body);
    double x = left_ + indent;
    int maxLines = 1;
    for (const Column& c : columns) {
        QString s = c.text.render(row);
        // An empty rendering falls back to the column's text for empty values.
        if (s.isEmpty())
            s = c.empty;
        const double w = c.width - 2 * kCellPadX;
        PageItem it;
        it.band = Band::Detail;
        it.font = FontRole::Body;
        it.alignment = c.alignment;
        // A value prints whole: one that does not fit a column meant for
        // one line wraps rather than lose its end.
        const QStringList lines = c.wrap || s.contains(QLatin1Char('\n')) || m_.width(s, FontRole::Body) > w
                                      ? m_.wrap(s, w, FontRole::Body)
                                      : QStringList{s};
        const int n = int(lines.size());
        it.text = lines.join(QLatin1Char('\n'));
        maxLines = std::max(maxLines, n);
        // The top is relative to the row, half a padding in; placeRow or splitRow moves it down to
        // the cursor.
        it.rect = QRectF(x + kCellPadX, kRowPadY / 2, w, lh * n);
        // An empty cell adds no item but has already counted as one line toward the row's height.
        if (!it.text.isEmpty())
            out.cells.append(it);
        x += c.width;
    }
    // Cells of 1, 4 and 2 lines with a 12-point body line give 4 × 12 + 3 = 51 points.
    out.height = lh * maxLines + kRowPadY;
    return out;
}

double Paginator::keepOf(const RowCells& cells) const
{
    // A row that fits under a continuation page's head is kept whole. A taller one fits no page,
    // so only its first three lines plus padding must share the page where it begins.
    if (cells.height <= bottom_ - continuedTop())
        return cells.height;
    return std::min(cells.height, m_.lineHeight(FontRole::Body) * kSplitRowFirstLines + kRowPadY);
}

void Paginator::placeRow(RowCells cells, const QString& subReport, int serial, const QVariantMap& values,
                         double keepAfter)
{
    // The serial and values go on every cell before any split, so each piece and the continuation
    // line belong to this row.
    for (PageItem& it : cells.cells) {
        it.subReport = subReport;
        it.row = serial;
        it.values = values;
    }
    // Measured against the room a continuation page leaves, since that is the least room any later
    // page offers this row.
    if (cells.height > bottom_ - continuedTop()) {
        splitRow(cells, keepAfter);
        return;
    }
    // With keepAfter, a row that fits by itself still moves to a new page when what must follow it
    // would not fit.
    ensure(cells.height + keepAfter);
    for (PageItem& it : cells.cells) {
        it.rect.translate(0, y_);
        add(it);
    }
    if (cells.cells.isEmpty()) {
        // A row whose every cell is empty still counts as printed.
        PageItem it;
        // A zero-width item that carries the serial and values, so detailRows still finds the row.
        it.band = Band::Detail;
        it.subReport = subReport;
        it.rect = QRectF(left_, y_, 0, cells.height);
        it.row = serial;
        it.values = values;
        add(it);
    }
    y_ += cells.height;
}

void Paginator::splitRow(const RowCells& cells, double keepAfter)
{
    const double lh = m_.lineHeight(FontRole::Body);
    std::vector<QStringList> lines;
    qsizetype total = 0;
    for (const PageItem& it : cells.cells) {
        lines.push_back(it.text.split(QLatin1Char('\n')));
        total = std::max(total, lines.back().size());
    }
    // Opens a new page unless the row's first lines fit where the cursor stands.
    ensure(keepOf(cells));
    bool pageOfItsOwn = false; // the page holds nothing but its head and this row
    for (qsizetype done = 0; done < total;) {
        // The whole lines that fit with one padding; the 1e-6 absorbs rounding. With 100 points
        // left, padding 3 and a 12-point line, 97 / 12 gives 8 lines.
        const qsizetype room = qsizetype(std::floor((bottom_ - y_ - kRowPadY) / lh + 1e-6));
        const qsizetype rest = total - done;
        qsizetype take = std::min(rest, room);
        // When every remaining line fits but keepAfter does not, one line is held back so the
        // row's end goes to the next page with what follows.
        if (take == rest && rest * lh + kRowPadY + keepAfter > bottom_ - y_ + 1e-6)
            --take; // the last line goes on with what must follow the row
        // The first time no line fits, the row moves to a continuation page; if even that page
        // takes none, at least one line is placed so the loop always advances.
        if (take < 1) {
            if (!pageOfItsOwn) {
                rowContinued(cells);
                pageOfItsOwn = true;
                continue;
            }
            take = std::min(rest, std::max<qsizetype>(room, 1));
        }
        for (size_t c = 0; c < lines.size(); ++c) {
            // A cell with fewer lines than done yields nothing here and is skipped.
            const QStringList part = lines[c].mid(done, take);
            if (part.join(QString()).isEmpty())
                continue;
            // The copy keeps the cell's x, width, font, alignment, serial and values.
            PageItem it = cells.cells[qsizetype(c)];
            it.text = part.join(QLatin1Char('\n'));
            it.rect = QRectF(it.rect.x(), y_ + kRowPadY / 2, it.rect.width(), lh * double(part.size()));
            add(it);
        }
        y_ += lh * double(take) + kRowPadY;
        done += take;
        if (done < total) {
            rowContinued(cells);
            pageOfItsOwn = true;
        }
    }
}

// A new page for the rest of a row, under a line that names the row by its
// first cell (on one line, cut short with "..." if need be) followed by
// " (continued)".
void Paginator::rowContinued(const RowCells& cells)
{
    // The first cell is copied so this line keeps the row's serial and values; its text is
    // shortened to leave room for the suffix.
    newPage(true);
    const PageItem& first = cells.cells.front();
    const double lh = m_.lineHeight(FontRole::Body);
    PageItem it = first;
    it.alignment = Qt::AlignLeft;
    it.rect = QRectF(cells.left + kCellPadX, y_ + kRowPadY / 2, right_ - cells.left - 2 * kCellPadX, lh);
    it.text = m_.elide(first.text, it.rect.width() - m_.width(kContinued, FontRole::Body), FontRole::Body) + kContinued;
    add(it);
    // Advances one body line with no padding, so the rest of the row follows directly below.
    y_ += lh;
}

void Paginator::pageHead()
{
    text(doc_.title, FontRole::Title, Band::PageHeader, QString());
    if (!doc_.pack.isEmpty())
        text(doc_.pack, FontRole::Heading, Band::PageHeader, QString());
    y_ += 4;
}

void Paginator::newPage(bool continued)
{
    doc_.pages.append(Page{});
    y_ = top_;
    pageTop_ = y_; // nothing of the head moves on to yet another page
    pageHead();
    if (continued) {
        if (running_.title) {
            Heading h = *running_.title;
            // Repeated headings take the suffix, as continuedTop measures them.
            h.text += kContinued;
            heading(h);
        }
        if (running_.columns)
            captions(*running_.columns, running_.subReport, running_.indent);
        for (Heading h : running_.groups) {
            h.text += kContinued;
            // Two points before each group heading, the same 2 continuedTop adds per group.
            y_ += 2;
            heading(h);
        }
    }
    // Moved under the head and repeated headings, so ensure and space treat this point as the
    // empty page's top.
    pageTop_ = y_;
}

double Paginator::continuedTop() const
{
    // Adds the same heights newPage(true) places, in the same order; the two must change together,
    // or rows predicted to fit would overrun.
    double y = top_ + textHeight(doc_.title, FontRole::Title);
    if (!doc_.pack.isEmpty())
        y += textHeight(doc_.pack, FontRole::Heading);
    y += 4;
    if (running_.title)
        y += textHeight(running_.title->text + kContinued, running_.title->font, running_.title->indent);
    if (running_.columns && anyCaption(*running_.columns))
        y += captionsHeight();
    for (const Heading& h : running_.groups)
        y += 2 + textHeight(h.text + kContinued, h.font, h.indent);
    return y;
}

void Paginator::finish()
{
    const int n = int(doc_.pages.size());
    // Built once, so every page shows the same date.
    const QString printed = QStringLiteral("Printed ") + reportDateText(QDate::currentDate());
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
        // Page index 0 of a 3-page document prints "Page 1 of 3".
        number.text = QStringLiteral("Page %1 of %2").arg(p + 1).arg(n);
        page.items.append(number);
    }
}

} // namespace report
