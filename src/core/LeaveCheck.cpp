#include "core/LeaveCheck.h"

#include "core/Module1.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWidget>

namespace {

// Swallows the rest of one mouse click (the press that is being delivered,
// a double-click, the release) anywhere in the program: a click that tried
// to take the focus from a box whose leave check refused must not act on
// what it was aimed at. When the click is over already (its release came
// while the check's message was shown), it goes with the press, so that the
// next click acts as usual.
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
            if (QGuiApplication::mouseButtons() == Qt::NoButton)
                finish();
            return true;
        case QEvent::MouseButtonRelease:
            finish();
            return true;
        default:
            return false;
        }
    }

private:
    void finish()
    {
        qApp->removeEventFilter(this);
        deleteLater();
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

LeaveCheck* CheckDateOnLeave(QWidget* window, QLineEdit* box)
{
    return new LeaveCheck(window, box, [box] { return ValidDate(box->text()); });
}

bool DateBoxesValid(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* box : boxes) {
        if (!ValidDate(box->text())) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}
