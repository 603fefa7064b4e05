/*
 * Shows a finished report document in a window of its own. It draws through a QPrintPreviewWidget
 * that sits on a PDF-format printer used only for its paper. Whenever the widget asks, every page
 * of the document is painted onto it, and the toolbar pages, zooms, fits, prints, saves and
 * closes. The page spin box and the preview are kept in step both ways: the box moves the preview,
 * and a paging action or previewChanged writes the preview's page back into the box with its
 * signals blocked. Printing and saving work from the shared document, not from the preview's
 * printer.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/MsgBox.h"
#include "platform/Named.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPainter.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>

namespace report {

PreviewWindow::PreviewWindow(std::shared_ptr<const Document> document, const QString& title, QWidget* parent)
    : QMainWindow(parent, Qt::Window), document_(std::move(document)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    // The window deletes itself when closed, so a holder such as ReportControl keeps it through a
    // QPointer and sees it go null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    // The preview draws on a printer of its own that never prints: it only
    // lends the preview its paper.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    setUpPrinter(*document_, *printer_, title);

    preview_ = named(new QPrintPreviewWidget(printer_.get(), this), "previewPages");
    setCentralWidget(preview_);
    // Runs whenever the widget rebuilds its pages and paints the whole document, page indexes 0 to
    // pageCount()-1, onto the printer it is handed.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        paintPages(*document_, painter, *printer, 0, document_->pageCount() - 1);
    });

    QToolBar* bar = named(addToolBar(QStringLiteral("Report")), "previewToolBar");
    bar->setMovable(false);
    // Adds one named toolbar action wired to `slot`. An empty key sequence leaves the action
    // without a shortcut, as for the two fit actions.
    auto action = [&](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = named(bar->addAction(text), name);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action("actFirstPage", QStringLiteral("First"), QKeySequence(Qt::CTRL | Qt::Key_Home),
           [this] { preview_->setCurrentPage(1); updatePageControls(); });
    action("actPreviousPage", QStringLiteral("Previous"), QKeySequence(Qt::Key_PageUp),
           [this] { preview_->setCurrentPage(preview_->currentPage() - 1); updatePageControls(); });
    pageBox_ = named(new QSpinBox(bar), "pageNumber");
    // The lower bound of 1 also holds for a document with no pages, so the range is never 1 to 0.
    pageBox_->setRange(1, std::max(1, document_->pageCount()));
    bar->addWidget(pageBox_);
    pageCountLabel_ = named(new QLabel(QStringLiteral(" of %1 ").arg(document_->pageCount()), bar), "pageCount");
    bar->addWidget(pageCountLabel_);
    // Moves the preview only when the box names a page other than the one shown.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) {
        if (preview_->currentPage() != page)
            preview_->setCurrentPage(page);
    });
    action("actNextPage", QStringLiteral("Next"), QKeySequence(Qt::Key_PageDown),
           [this] { preview_->setCurrentPage(preview_->currentPage() + 1); updatePageControls(); });
    action("actLastPage", QStringLiteral("Last"), QKeySequence(Qt::CTRL | Qt::Key_End),
           [this] { preview_->setCurrentPage(preview_->pageCount()); updatePageControls(); });
    bar->addSeparator();
    action("actZoomIn", QStringLiteral("Zoom In"), QKeySequence(QKeySequence::ZoomIn), [this] { preview_->zoomIn(); });
    action("actZoomOut", QStringLiteral("Zoom Out"), QKeySequence(QKeySequence::ZoomOut), [this] { preview_->zoomOut(); });
    action("actFitWidth", QStringLiteral("Fit Width"), QKeySequence(), [this] { preview_->fitToWidth(); });
    action("actFitPage", QStringLiteral("Whole Page"), QKeySequence(), [this] { preview_->fitInView(); });
    bar->addSeparator();
    action("actPrint", QStringLiteral("Print..."), QKeySequence(QKeySequence::Print), [this] { print(); });
    action("actSavePdf", QStringLiteral("Save as PDF..."), QKeySequence(QKeySequence::Save), [this] { askAndSavePdf(); });
    bar->addSeparator();
    action("actClose", QStringLiteral("Close"), QKeySequence(Qt::Key_Escape), [this] { close(); });

    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::updatePageControls);

    // Sized to the screen of the owning window, or to the primary screen. The width is at most
    // 900, and the height is nine tenths of the lesser of 1000 and the screen height; on a
    // 768-high screen that is 768 * 9 / 10 = 691.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        resize(std::min(900, avail.width()), std::min(1000, avail.height()) * 9 / 10);
    }
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::currentPage() const
{
    return preview_->currentPage();
}

void PreviewWindow::updatePageControls()
{
    // Blocked so that writing the box emits no valueChanged, which would set the preview's page
    // from itself.
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(preview_->currentPage());
}

bool PreviewWindow::print()
{
    return printReport(*document_, windowTitle(), this, true);
}

bool PreviewWindow::savePdf(const QString& path)
{
    // writePdf gives an empty text on success and the cause otherwise; the cause ends the message,
    // after the path.
    const QString failure = writePdf(*document_, path, windowTitle());
    if (!failure.isEmpty()) {
        MsgBox(QStringLiteral("The report could not be saved as \"%1\": %2.").arg(path, failure), vbExclamation);
        return false;
    }
    return true;
}

void PreviewWindow::askAndSavePdf()
{
    // A '/' in the title would read as a folder in the suggested name, so it becomes '-'. The
    // suggestion is placed in the home folder with a .pdf ending.
    QString name = document_->title;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"),
                                                      QDir::home().filePath(name + QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF files (*.pdf)"));
    // A cancelled dialog gives an empty path, and nothing is saved.
    if (!path.isEmpty())
        savePdf(path);
}

} // namespace report
