/*
 * Answers questions about a finished page model and builds the fonts that measuring and painting
 * share. detailRows and texts walk every page's items in printed order, filtering by band and
 * sub-report, so tests read what printed rather than pixels. fontFor turns a family, a base size
 * and a role into one QFont shape for every output.
 */
#include "platform/report/ReportPages.h"

namespace report {

QString bandName(Band band)
{
    switch (band) {
    case Band::ReportHeader: return QStringLiteral("report header");
    case Band::PageHeader: return QStringLiteral("page header");
    case Band::GroupHeader: return QStringLiteral("group header");
    case Band::Detail: return QStringLiteral("detail");
    case Band::GroupFooter: return QStringLiteral("group footer");
    case Band::ReportFooter: return QStringLiteral("report footer");
    case Band::PageFooter: return QStringLiteral("page footer");
    }
    // Reached only for a value outside the listed bands, which gives an empty name.
    return QString();
}

QList<PrintedRow> Document::detailRows(const QString& subReport) const
{
    QList<PrintedRow> rows;
    // A row's items follow one another with one serial, and the continuation line of a split row
    // carries that serial too. Skipping an item whose row equals the last kept one lists each row
    // once, on the page where it begins.
    int last = -1;
    for (int p = 0; p < pages.size(); ++p) {
        for (const PageItem& item : pages[p].items) {
            if (item.band != Band::Detail || item.row < 0 || item.subReport != subReport || item.row == last)
                continue;
            last = item.row;
            // p is the page index from 0.
            rows.append(PrintedRow{item.subReport, p, item.values});
        }
    }
    return rows;
}

QStringList Document::texts(Band band, const QString& subReport) const
{
    QStringList out;
    for (const Page& page : pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Text && item.band == band && item.subReport == subReport)
                out.append(item.text);
    return out;
}

} // namespace report

namespace report {

// Bold and Caption share one shape. Title is 7 points above the base size, Heading 2 above and
// Small 1 below, so the default 9 gives a 16-point title and an 8-point footer.
QFont fontFor(const QString& family, double size, FontRole role)
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    // Unhinted outlines measure alike at every resolution, so a page breaks
    // the same on the screen, the printer and in a PDF file.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    switch (role) {
    case FontRole::Body:
        f.setPointSizeF(size);
        break;
    case FontRole::Bold:
    case FontRole::Caption:
        f.setPointSizeF(size);
        f.setBold(true);
        break;
    case FontRole::Title:
        f.setPointSizeF(size + 7);
        f.setBold(true);
        break;
    case FontRole::Heading:
        f.setPointSizeF(size + 2);
        break;
    case FontRole::Small:
        f.setPointSizeF(size - 1);
        break;
    }
    return f;
}

} // namespace report
