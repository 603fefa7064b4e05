/*
 * Sends a finished report Document to the target set by setPrinterTarget: a PDF file, nothing, or
 * the system's default printer, optionally through the print dialog. The target and PDF path are
 * state shared by the file's functions, so setPrinterTarget must run before printReport for any
 * target but System. Each failure is shown in a message box and makes printReport return false.
 */
#include "platform/report/ReportOutput.h"

#include "platform/MsgBox.h"
#include "platform/report/ReportPainter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {
// System until setPrinterTarget changes it; g_pdfFile is used only for the PdfFile target.
PrinterTarget g_target = PrinterTarget::System;
QString g_pdfFile;
}

void setPrinterTarget(PrinterTarget target, const QString& pdfFile)
{
    g_target = target;
    g_pdfFile = pdfFile;
}

QString noPrinterMessage()
{
    return QStringLiteral("No printer is installed, so the report cannot be printed. Install a printer, or view the "
                          "report and save it as a PDF file.");
}

bool printReport(const Document& doc, const QString& title, QWidget* parent, bool ask)
{
    if (g_target == PrinterTarget::PdfFile) {
        const QString failure = writePdf(doc, g_pdfFile, title);
        if (!failure.isEmpty()) {
            MsgBox(QStringLiteral("The report could not be printed: %1.").arg(failure), vbExclamation);
            return false;
        }
        return true;
    }
    // A None target and a missing default printer both end in the same message, before any printer
    // is built.
    if (g_target == PrinterTarget::None || QPrinterInfo::defaultPrinter().isNull()) {
        MsgBox(noPrinterMessage(), vbExclamation);
        return false;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    setUpPrinter(doc, printer, title);
    // The dialog offers pages 1 to the page count; cancelling it returns false with no message.
    if (ask) {
        printer.setFromTo(1, doc.pageCount());
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, doc.pageCount());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // An empty text means success; any other text describes the failure and goes into the message.
    const QString failure = printDocument(doc, printer);
    if (!failure.isEmpty()) {
        MsgBox(QStringLiteral("The report could not be printed: %1.").arg(failure), vbExclamation);
        return false;
    }
    return true;
}

} // namespace report
