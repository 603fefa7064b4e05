#pragma once
// The date picker. It empties CalendarDate when it opens and sets it when a
// date is chosen; the caller reads CalendarDate after the modal show returns.

#include <QDialog>

class QCalendarWidget;
class QGroupBox;
class QPushButton;

class dlgCalendar : public QDialog {
    Q_OBJECT
public:
    explicit dlgCalendar(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QCalendarWidget* ccCalendar;
    QPushButton* cmdSelectDate;
    QPushButton* cmdCancel;

    // The calendar's selected day number: the day of the selected date when
    // that date lies in the month shown, else 0 (no day selected).
    int CalendarDay() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdSelectDate_Click();
    void ccCalendar_DblClick();
    void SelectDate();
};
