/*
 * Turns the page model into output on a paged device. paintPages scales each item's points by the
 * device's logical resolution over 72 and draws lines, and each text line where the model put it.
 * setUpPrinter and writePdf give the device the document's page layout with zero margins, since
 * the model's positions already include the margins. printDocument picks the page range before
 * painting.
 */
#include "platform/report/ReportPainter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

void paintPages(const Document& doc, QPainter& painter, QPagedPaintDevice& device, int from, int to)
{
    // At the 1200 dpi that writePdf sets, k is 1200 / 72 ≈ 16.67, so a point at x 72 lands at
    // device x 1200.
    const double k = device.logicalDpiX() / 72.0;
    const double ky = device.logicalDpiY() / 72.0;
    auto toDevice = [&](const QRectF& r) { return QRectF(r.x() * k, r.y() * ky, r.width() * k, r.height() * ky); };

    // One font and line height per FontRole, built for the device so sizes follow its resolution;
    // the six slots match FontRole's six roles.
    QFont fonts[6];
    double lineHeights[6];
    for (int role = 0; role < 6; ++role) {
        fonts[role] = QFont(fontFor(doc.fontFamily, doc.fontSize, FontRole(role)), &device);
        lineHeights[role] = QFontMetricsF(fonts[role], &device).lineSpacing();
    }
    QPen pen(Qt::black);
    // Half a point wide in device units.
    pen.setWidthF(0.5 * k);
    painter.setPen(pen);

    from = std::max(0, from);
    // Clamped to the document; an empty document or from beyond to paints nothing.
    to = std::min(doc.pageCount() - 1, to);
    for (int p = from; p <= to; ++p) {
        if (p > from)
            device.newPage();
        for (const PageItem& item : doc.pages[p].items) {
            const QRectF r = toDevice(item.rect);
            if (item.kind == PageItem::Line) {
                painter.drawLine(r.topLeft(), r.bottomRight());
                continue;
            }
            if (item.text.isEmpty())
                continue;
            const int role = int(item.font);
            painter.setFont(fonts[role]);
            // Each line where the model put it: the model's line height, not
            // the device's, decides where a line goes.
            const QStringList lines = item.text.split(QLatin1Char('\n'));
            // A 3-line box 36 points tall gives 12 points per line, scaled by ky.
            const double modelLine = lines.size() > 0 ? r.height() / lines.size() : r.height();
            for (int i = 0; i < lines.size(); ++i) {
                // At least the device's line spacing tall, so a line is not cut off when the
                // model's spacing is smaller.
                const QRectF lineRect(r.x(), r.y() + i * modelLine, r.width(), std::max(modelLine, lineHeights[role]));
                painter.drawText(lineRect, int(item.alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                                 lines[i]);
            }
        }
    }
}

void setUpPrinter(const Document& doc, QPrinter& printer, const QString& title)
{
    printer.setFullPage(true);
    QPageLayout layout = doc.pageLayout;
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    printer.setPageLayout(layout);
    printer.setDocName(title);
}

QString printDocument(const Document& doc, QPrinter& printer)
{
    int from = 0;
    int to = doc.pageCount() - 1;
    // The dialog numbers pages from 1, and a fromPage of 0 leaves every page to print. Pages 2 to
    // 3 become from 1, to 2.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = std::min(to, printer.toPage() - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the printer \"%1\" could not be started").arg(printer.printerName());
    paintPages(doc, painter, printer, from, to);
    if (!painter.end())
        return QStringLiteral("the printer \"%1\" did not take the pages").arg(printer.printerName());
    return QString();
}

QString writePdf(const Document& doc, const QString& path, const QString& title)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Quentara (Norvel)"));
        QPageLayout layout = doc.pageLayout;
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF());
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("the PDF file could not be started");
        paintPages(doc, painter, writer, 0, doc.pageCount() - 1);
        painter.end();
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QString();
}

} // namespace report
