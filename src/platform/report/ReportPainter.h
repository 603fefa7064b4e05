#pragma once
// Paints the page model on any paged device: the preview's printer, a real
// printer or a PDF file. Positions are the model's points, turned into the
// device's units; the text is the model's, already broken into lines, so
// every output shows the same pages.

#include "platform/report/ReportPages.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace report {

// Paints pages [from, to] (from 0) on the painter's device, starting a new
// device page before each page but the first.
void paintPages(const Document& doc, QPainter& painter, QPagedPaintDevice& device, int from, int to);

// Prepares a printer for the document's pages (paper, orientation, full page).
void setUpPrinter(const Document& doc, QPrinter& printer, const QString& title);

// Prints every page (or the printer's chosen range); "" or the reason it failed.
QString printDocument(const Document& doc, QPrinter& printer);

// Writes every page to a PDF file; "" or the reason it failed.
QString writePdf(const Document& doc, const QString& path, const QString& title);

} // namespace report
