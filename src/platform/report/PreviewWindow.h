#pragma once
// The report preview: a top-level window of its own around QPrintPreviewWidget
// with a toolbar to page, zoom, fit, print and save as PDF. It is parented to
// the window that ran the report (as a Qt::Window), so it stays usable while
// that window is shown modally.

#include "platform/report/ReportPages.h"

#include <QMainWindow>

#include <memory>

namespace report {

class PreviewWindow : public QMainWindow {
    Q_OBJECT

public:
    PreviewWindow(std::shared_ptr<const Document> document, QWidget* parent);
    ~PreviewWindow() override;

    const Document& document() const { return *document_; }

private:
    std::shared_ptr<const Document> document_;
};

} // namespace report
