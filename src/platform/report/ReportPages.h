#pragma once
// The page model of a report run: every page as a list of positioned text
// runs and lines. The engine fills it from the rows it read, then paints it
// on the preview, a printer or a PDF file, so every output shows the same
// pages. Tests read it instead of pixels: each item knows its band and the
// items of a detail row carry that row's values.
//
// Positions and sizes are in points (1/72 inch) from the page's top left
// corner, the margins included.

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace report {

// The part of the layout that printed an item.
enum class Band {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    ReportFooter,
    PageFooter,
};

QString bandName(Band band);

// How a text run is set: the layout's font roles.
enum class FontRole {
    Body,
    Bold,
    Caption, // column captions of the page header
    Title,   // the report's title
    Heading, // the report's heading under the title
    Small,   // page footer
};

struct PageItem {
    enum Kind { Text, Line };
    Kind kind = Text;
    Band band = Band::Detail;
    // Name of the sub-report that printed the item; empty for the main report.
    QString subReport;
    // Group level for group headers and footers (0 is the outermost group).
    int groupLevel = -1;
    QRectF rect;        // the text's box, or the line from top left to bottom right
    QString text;       // already formatted; may hold line breaks where it wrapped
    FontRole font = FontRole::Body;
    int alignment = 0;  // Qt::Alignment flags
    // Detail rows: a serial number of the row within the run (the same for
    // every item of that row) and the row's values by column name.
    int row = -1;
    QVariantMap values;
};

struct Page {
    QList<PageItem> items;
};

// One detail row as the report printed it.
struct PrintedRow {
    QString subReport; // empty for the main report
    int page = 0;      // from 0
    QVariantMap values;
};

// The font of a role, the same for measuring and for painting.
QFont fontFor(const QString& family, double size, FontRole role);

struct Document {
    QString title;      // the layout's title
    QString heading;    // the heading printed under it on the first page (ReportHeading), may be empty
    QString pack;       // the pack as every page's head names it, may be empty
    QPageLayout pageLayout;
    QString fontFamily; // the font of every text run, in the sizes of its FontRole
    double fontSize = 9;
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // The detail rows of the main report (empty name) or of a sub-report,
    // each once, in the order printed.
    QList<PrintedRow> detailRows(const QString& subReport = QString()) const;
    // The texts of the items of one band on every page, in the order printed.
    QStringList texts(Band band, const QString& subReport = QString()) const;
};

} // namespace report
