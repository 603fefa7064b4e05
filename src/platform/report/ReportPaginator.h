#pragma once
// Places the texts of a report run on pages: the page head (title and pack)
// on every page, the column captions and the headings of the groups still
// open again on every page a table runs onto, and rows kept whole with what
// must follow them on the same page. Used by the engine only.

#include "platform/report/ReportEngine.h"

#include <optional>

namespace report {

class Paginator {
public:
    Paginator(Document& doc, const TextMeasure& measure);

    double contentWidth() const { return right_ - left_; }

    // A heading that a new page repeats with " (continued)".
    struct Heading {
        QString text;
        FontRole font = FontRole::Bold;
        Band band = Band::GroupHeader;
        QString subReport;
        double indent = 0;
        int level = -1;
    };

    // The table running when a page ends: a new page repeats its title, its
    // column captions and the headings of its open groups, in that order.
    struct Running {
        std::optional<Heading> title;
        const std::vector<Column>* columns = nullptr;
        QString subReport;
        double indent = 0;
        std::vector<Heading> groups; // from the outermost
    };

    void setRunning(Running r) { running_ = std::move(r); }
    // Group `level` opens under the groups before it; deeper ones are closed.
    void openGroup(const Heading& heading);
    // Closes the groups from `level` on.
    void closeGroups(size_t level);

    void startFirstPage() { newPage(false); }
    // Starts a new page unless `height` fits under what the page holds.
    void ensure(double height);

    double captionsHeight() const;
    void captions(const std::vector<Column>& columns, const QString& subReport, double indent);

    // A text line across the page (or from `indent`), wrapped.
    void text(const QString& s, FontRole font, Band band, const QString& subReport, double indent = 0, int level = -1,
              int alignment = Qt::AlignLeft);
    void heading(const Heading& h) { text(h.text, h.font, h.band, h.subReport, h.indent, h.level); }
    double textHeight(const QString& s, FontRole font, double indent = 0) const;
    void space(double h);
    void line(double x1, double x2, Band band, const QString& subReport);

    // A detail row laid out but not placed: its cells, where it begins
    // across the page, and its height.
    struct RowCells {
        QList<PageItem> cells;
        double left = 0;
        double height = 0;
    };
    RowCells measureRow(const std::vector<Column>& columns, const std::vector<QVariant>& row, double indent) const;
    // The height of what of the row must share a page with what goes
    // before it: the whole row, or the first lines of a row taller than a
    // page.
    double keepOf(const RowCells& cells) const;
    // Places the row on this page when it fits there together with
    // `keepAfter` points of what must follow it, else on a new page. A row
    // taller than a page begins here when its first lines fit and goes on
    // line by line over as many pages as it needs; its last line keeps
    // `keepAfter` with it.
    void placeRow(RowCells cells, const QString& subReport, int serial, const QVariantMap& values,
                  double keepAfter = 0);

    // The page footers, once every page is known.
    void finish();

private:
    Document& doc_;
    const TextMeasure& m_;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0, footerTop_ = 0;
    double y_ = 0;
    double pageTop_ = 0; // where a page's own content begins, under its head and captions
    Running running_;

    void add(const PageItem& it) { doc_.pages.back().items.append(it); }
    void pageHead();
    void newPage(bool continued);
    // Where the content of a page that the running table goes on to begins.
    double continuedTop() const;
    void splitRow(const RowCells& cells, double keepAfter);
    void rowContinued(const RowCells& cells);
};

} // namespace report
