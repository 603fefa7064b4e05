#include "platform/report/PreviewWindow.h"

namespace report {

PreviewWindow::PreviewWindow(std::shared_ptr<const Document> document, QWidget* parent)
    : QMainWindow(parent, Qt::Window), document_(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

PreviewWindow::~PreviewWindow() = default;

} // namespace report
