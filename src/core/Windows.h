#pragma once
// Program-wide window slots.
//
// Every window of the program exists at most once. It lives in a slot named
// after its class ("frmScouts", "dlgFindScout"), is created by the factory
// registered under that name when it is first needed, and is unloaded
// (deleted) when it closes, which empties the slot again.
//
// Adding a window takes one line in RegisterProgramWindows() (src/WindowList.cpp,
// the program's composition root beside main.cpp):
//
//     Windows::Register("frmScouts", WindowKind::Child, [] { return new frmScouts; });
//
// The main window's menu item for that window then shows it; until a factory
// is registered under its name, the menu item does nothing. The factory
// returns a new window without a parent; the slot gives it its owner.
//
//   WindowKind::Child     modeless, a child window of the main window (the
//                         Forms menu). Showing it while it is open brings it
//                         to the front.
//   WindowKind::TopLevel  modeless, a window of its own (splash, main window,
//                         backup window).
//   WindowKind::Modal     a dialog shown modally over the active window;
//                         Show() returns once it has closed and been unloaded.
//
// A window unloads itself by close(); every slot window has
// Qt::WA_DeleteOnClose set for that. Other code closes one by name with
// Windows::Close("frmScouts"), without any question being asked.
//
// Menu commands that are no window (repairing the database) are registered
// with RegisterCommand under their menu item's name and run by RunCommand.

#include <QString>
#include <QWidget>

#include <functional>

enum class WindowKind { Child, TopLevel, Modal };
using WindowFactory = std::function<QWidget*()>;

namespace Windows {

// Registers (or replaces) the factory of the window `name`.
void Register(const QString& name, WindowKind kind, WindowFactory factory);
// Removes a registration (tests use it to restore the program's list).
void Unregister(const QString& name);
bool IsRegistered(const QString& name);

// The open window of the slot, or nullptr.
QWidget* Find(const QString& name);
template <class T>
T* Find(const QString& name) { return qobject_cast<T*>(Find(name)); }

// Creates the window into its slot when the slot is empty, without showing
// it, and returns it (nullptr when nothing is registered under `name`).
// A dialog can be prepared this way before Show().
QWidget* Load(const QString& name);
template <class T>
T* Load(const QString& name) { return qobject_cast<T*>(Load(name)); }

// Loads the window if needed and shows it according to its kind. Modeless
// windows are shown (or brought to the front) and returned; a modal window
// is run to its end and nullptr is returned. `owner` is the modal window's
// owner; by default the active modal window, else the active window, else
// the main window.
QWidget* Show(const QString& name, QWidget* owner = nullptr);

// Closes (unloads) the window of the slot when it is open; no question is
// asked. The slot is empty afterwards.
void Close(const QString& name);

// The open main window, or nullptr.
QWidget* MainWindow();

void RegisterCommand(const QString& name, std::function<void()> command);
// Runs the command; false when none is registered under `name`.
bool RunCommand(const QString& name);

} // namespace Windows

// The program's own list of windows and commands (src/WindowList.cpp); runs
// once, before the first look-up.
void RegisterProgramWindows();
