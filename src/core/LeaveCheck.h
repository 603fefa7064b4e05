#pragma once
// The check of a box when the focus is about to leave it (a date box): when
// the user moves the focus from the box to another control of the same
// window (a click, Tab, Shift+Tab, an access key), the check runs; when it
// refuses the text (and shows its own message), the focus goes back to the
// box, and a click that tried to take the focus does not act on what it was
// aimed at. Moves of the focus by the program, and to other windows, run no
// check.
//
//     new LeaveCheck(this, txtPackStartDate, [this] { return ValidDate(txtPackStartDate->text()); });

#include <QObject>
#include <QPointer>

#include <functional>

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
