#include "platform/report/ReportPaginator.h"

#include <QDate>

namespace report {

namespace {
constexpr double kCellPadX = 2;
constexpr double kRowPadY = 3;
}

Paginator::Paginator(Document& doc, const TextMeasure& measure) : doc_(doc), m_(measure)
{
    const QRectF full = doc.pageLayout.fullRect(QPageLayout::Point);
    const QMarginsF margins = doc.pageLayout.margins(QPageLayout::Point);
    left_ = margins.left();
    right_ = full.width() - margins.right();
    top_ = margins.top();
    footerTop_ = full.height() - margins.bottom() - m_.lineHeight(FontRole::Small) - 6;
    bottom_ = footerTop_ - 4;
}

void Paginator::openGroup(const Heading& heading)
{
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
    if (y_ + height > bottom_ && y_ > pageTop_ + 0.01)
        newPage(true);
}

double Paginator::captionsHeight() const
{
    return m_.lineHeight(FontRole::Caption) + kRowPadY * 2 + 2;
}

void Paginator::captions(const std::vector<Column>& columns, const QString& subReport, double indent)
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

void Paginator::text(const QString& s, FontRole font, Band band, const QString& subReport, double indent, int level,
                     int alignment)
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

double Paginator::textHeight(const QString& s, FontRole font, double indent) const
{
    return m_.lineHeight(font) * m_.wrap(s, right_ - left_ - indent, font).size() + kRowPadY;
}

void Paginator::space(double h)
{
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
        // A value prints whole: one that does not fit a column meant for
        // one line wraps rather than lose its end.
        const QStringList lines = c.wrap || s.contains(QLatin1Char('\n')) || m_.width(s, FontRole::Body) > w
                                      ? m_.wrap(s, w, FontRole::Body)
                                      : QStringList{s};
        const int n = int(lines.size());
        it.text = lines.join(QLatin1Char('\n'));
        maxLines = std::max(maxLines, n);
        it.rect = QRectF(x + kCellPadX, kRowPadY / 2, w, lh * n);
        if (!it.text.isEmpty())
            out.cells.append(it);
        x += c.width;
    }
    out.height = lh * maxLines + kRowPadY;
    return out;
}

void Paginator::placeRow(RowCells cells, const QString& subReport, int serial, const QVariantMap& values,
                         double keepAfter)
{
    ensure(cells.height + keepAfter);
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
        const QString more = QStringLiteral(" (continued)");
        if (running_.title) {
            Heading h = *running_.title;
            h.text += more;
            heading(h);
        }
        if (running_.columns)
            captions(*running_.columns, running_.subReport, running_.indent);
        for (Heading h : running_.groups) {
            h.text += more;
            y_ += 2;
            heading(h);
        }
    }
    pageTop_ = y_;
}

void Paginator::finish()
{
    const int n = int(doc_.pages.size());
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
        number.text = QStringLiteral("Page %1 of %2").arg(p + 1).arg(n);
        page.items.append(number);
    }
}

} // namespace report
