#pragma once
// The leave check of a box: `check` runs when the user moves the focus from
// `box` to another control of `window` (a click, Tab or Shift+Tab, a button's
// access key), never when the focus goes to another window or the program
// moves it. When `check` returns false (it shows its own message) the focus
// stays in the box, and the click that tried to leave does nothing; the
// click after that acts as usual. Owned by `box`.
//
//     new LeaveCheck(this, txtPackStartDate, [this] { return ValidDate(txtPackStartDate->text()); });

#include <QObject>
#include <QPointer>

#include <functional>
#include <initializer_list>

class QLineEdit;
class QWidget;

class LeaveCheck : public QObject {
    Q_OBJECT
public:
    LeaveCheck(QWidget* window, QWidget* box, std::function<bool()> check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QWidget* box_;
    std::function<bool()> check_;
    bool checking_ = false;
};

// A date box of `window`: its text is checked with ValidDate when the user
// leaves it.
LeaveCheck* CheckDateOnLeave(QWidget* window, QLineEdit* box);

// The check of the date boxes at the start of a save: the first box whose
// text is no date shows the date message and takes the focus, and the
// result is false; true when every box is empty or holds a date.
bool DateBoxesValid(std::initializer_list<QLineEdit*> boxes);
