#include "core/Windows.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

namespace {

struct Entry {
    WindowKind kind;
    WindowFactory factory;
};

struct Slot {
    QPointer<QWidget> window;
    bool shown = false; // shown at least once; hidden afterwards means closed
};

struct Registry {
    QHash<QString, Entry> entries;
    QHash<QString, Slot> slotsByName;
    QHash<QString, std::function<void()>> commands;
};

Registry& registry()
{
    static Registry r;
    static bool filled = false;
    if (!filled) {
        filled = true;
        RegisterProgramWindows();
    }
    return r;
}

// The frame that is shown and closed: the MDI frame of a child window, else
// the window itself.
QWidget* frameOf(QWidget* w)
{
    if (auto sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub;
    return w;
}

bool isOpen(const Slot& s)
{
    if (!s.window)
        return false;
    if (!s.shown)
        return true; // loaded, not yet shown
    return !frameOf(s.window)->isHidden();
}

// A child window that closes itself takes its MDI frame with it: the frame
// closes as soon as the window has accepted its close and hides.
class ChildCloser : public QObject {
public:
    static ChildCloser& instance()
    {
        static ChildCloser closer;
        return closer;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Close:
            w->setProperty(ClosingProperty, true);
            break;
        case QEvent::HideToParent:
            if (w->property(ClosingProperty).toBool()) {
                w->setProperty(ClosingProperty, false);
                auto frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
                if (frame && !frame->isHidden() && !frame->isMinimized())
                    frame->close();
            }
            break;
        case QEvent::Show:
            w->setProperty(ClosingProperty, false); // a close that was refused
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr const char* ClosingProperty = "_q_slotClosing";
};

QMdiArea* childArea()
{
    QWidget* main = Windows::MainWindow();
    return main ? main->findChild<QMdiArea*>() : nullptr;
}

void bringToFront(QWidget* frame)
{
    if (frame->isMinimized())
        frame->showNormal();
    else
        frame->show();
    frame->raise();
    frame->activateWindow();
}

// A child window opens whole where it can: the main window is maximized
// when the child's frame runs past the area of the child windows, and the
// frame is moved in so that its top left corner, with its caption, is
// never out of reach. What still runs past the right or bottom edge is
// reached through the area's scroll bars.
void placeChild(QMdiArea* area, QMdiSubWindow* sub)
{
    QWidget* main = area->window();
    const QSize room = area->viewport()->size();
    if (!main->isMaximized() && !main->isFullScreen()
        && (sub->width() > room.width() || sub->height() > room.height()))
        main->showMaximized();
    const QSize now = area->viewport()->size();
    QPoint at = sub->pos();
    at.setX(std::max(0, std::min(at.x(), now.width() - sub->width())));
    at.setY(std::max(0, std::min(at.y(), now.height() - sub->height())));
    if (at != sub->pos())
        sub->move(at);
}

void showChild(QWidget* w)
{
    QMdiArea* area = childArea();
    bool added = false;
    if (area && !qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        w->installEventFilter(&ChildCloser::instance());
        added = true;
    }
    QWidget* frame = frameOf(w);
    bringToFront(frame);
    if (auto sub = qobject_cast<QMdiSubWindow*>(frame)) {
        if (added)
            placeChild(area, sub);
        area->setActiveSubWindow(sub);
    }
}

void runModal(QWidget* w, QWidget* owner)
{
    if (!owner)
        owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    if (!owner)
        owner = Windows::MainWindow();
    if (owner && owner != w && !w->parentWidget())
        w->setParent(owner, w->windowFlags() | Qt::Dialog);

    QPointer<QWidget> guard(w);
    if (auto dialog = qobject_cast<QDialog*>(w)) {
        dialog->exec();
    } else {
        w->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->show();
        loop.exec();
    }
    // Unload at once, so that the next show loads the window afresh.
    delete guard.data();
}

} // namespace

namespace Windows {

void Register(const QString& name, WindowKind kind, WindowFactory factory)
{
    registry().entries.insert(name, Entry{kind, std::move(factory)});
}

void Unregister(const QString& name)
{
    registry().entries.remove(name);
}

bool IsRegistered(const QString& name)
{
    return registry().entries.contains(name);
}

QWidget* Find(const QString& name)
{
    auto& held = registry().slotsByName;
    auto it = held.find(name);
    if (it == held.end())
        return nullptr;
    if (!isOpen(*it)) {
        held.erase(it);
        return nullptr;
    }
    return it->window;
}

QWidget* Load(const QString& name)
{
    if (QWidget* open = Find(name))
        return open;
    auto& r = registry();
    auto entry = r.entries.constFind(name);
    if (entry == r.entries.constEnd() || !entry->factory)
        return nullptr;
    QWidget* w = entry->factory();
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    r.slotsByName.insert(name, Slot{w, false});
    return w;
}

QWidget* Show(const QString& name, QWidget* owner)
{
    QWidget* w = Load(name);
    if (!w)
        return nullptr;
    auto& r = registry();
    const WindowKind kind = r.entries.value(name).kind;
    Slot& slot = r.slotsByName[name];
    if (kind == WindowKind::Modal && slot.shown) {
        // Already running (a second request while it is up): nothing more.
        w->raise();
        return nullptr;
    }
    slot.shown = true;
    switch (kind) {
    case WindowKind::Child:
        showChild(w);
        return w;
    case WindowKind::TopLevel:
        bringToFront(w);
        return w;
    case WindowKind::Modal:
        runModal(w, owner);
        if (r.slotsByName.value(name).window.isNull())
            r.slotsByName.remove(name);
        return nullptr;
    }
    return w;
}

void Close(const QString& name)
{
    auto& held = registry().slotsByName;
    auto it = held.find(name);
    if (it == held.end())
        return;
    const Slot s = *it;
    held.erase(it);
    if (!s.window)
        return;
    if (!s.shown)
        delete s.window.data();
    else
        frameOf(s.window)->close();
}

QWidget* MainWindow()
{
    return Find(QStringLiteral("mdiPellmark"));
}

void RegisterCommand(const QString& name, std::function<void()> command)
{
    registry().commands.insert(name, std::move(command));
}

bool RunCommand(const QString& name)
{
    auto command = registry().commands.value(name);
    if (!command)
        return false;
    command();
    return true;
}

} // namespace Windows
