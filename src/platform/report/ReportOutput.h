#pragma once
// Sending a report's pages to the printer, shared by the report control
// (Print without preview) and the preview window's Print. Where the pages go
// can be replaced for tests (ReportControl::SetPrinterSeam).

#include "platform/report/ReportPages.h"

class QWidget;

namespace report {

enum class PrinterTarget { System, PdfFile, None };
void setPrinterTarget(PrinterTarget target, const QString& pdfFile);

// Prints every page on the default printer (`ask`: the user first picks the
// printer and pages in the print dialog). A missing printer or a failure is
// shown to the user. True when the pages went out.
bool printReport(const Document& doc, const QString& title, QWidget* parent, bool ask);

// The message shown when no printer is installed.
QString noPrinterMessage();

} // namespace report
