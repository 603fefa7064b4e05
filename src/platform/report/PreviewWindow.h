#pragma once
// The report preview: a top-level window of its own around QPrintPreviewWidget
// with a toolbar to page, zoom, fit, print and save as PDF. It is parented to
// the window that ran the report (as a Qt::Window), so it stays usable while
// that window is shown modally. It holds the finished pages only; no database
// connection stays open behind it.

#include "platform/report/ReportPages.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;

namespace report {

class PreviewWindow : public QMainWindow {
    Q_OBJECT

public:
    PreviewWindow(std::shared_ptr<const Document> document, const QString& title, QWidget* parent);
    ~PreviewWindow() override;

    const Document& document() const { return *document_; }
    QPrintPreviewWidget* previewWidget() const { return preview_; }
    // The page shown, from 1.
    int currentPage() const;

    // Print: the print dialog, then the printer (or the message that there is none).
    bool print();
    // Writes every page to `path`; false (after a message) when it failed.
    bool savePdf(const QString& path);

private:
    void askAndSavePdf();
    void updatePageControls();

    std::shared_ptr<const Document> document_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
};

} // namespace report
