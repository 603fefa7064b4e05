#include "core/LeaveCheck.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

// Swallows the rest of one mouse click (press, double-click and release)
// anywhere in the program: a click that tried to take the focus from a box
// whose text was refused must not act on what it was aimed at.
class ClickSwallower : public QObject {
public:
    static void install()
    {
        static QPointer<ClickSwallower> current;
        if (!current) {
            current = new ClickSwallower;
            qApp->installEventFilter(current);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            qApp->removeEventFilter(this);
            deleteLater();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

LeaveCheck::LeaveCheck(QWidget* window, QWidget* box, std::function<bool()> check)
    : QObject(box), window_(window), box_(box), check_(std::move(check))
{
    box->installEventFilter(this);
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && event->type() == QEvent::FocusOut && !checking_ && window_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool userMove = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
                              || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
        QWidget* next = QApplication::focusWidget(); // already the widget taking the focus
        if (userMove && next && window_->isAncestorOf(next)) {
            checking_ = true;
            const bool ok = check_();
            checking_ = false;
            if (!ok) {
                box_->setFocus(Qt::OtherFocusReason);
                if (reason == Qt::MouseFocusReason)
                    ClickSwallower::install();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
