#include "core/dlgCalendar.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/Named.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

dlgCalendar::dlgCalendar(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgCalendar"));
    setWindowTitle(QStringLiteral("Select Date"));

    Frame1 = named(new QGroupBox(this), "Frame1");
    ccCalendar = named(new QCalendarWidget(Frame1), "ccCalendar");
    // Weeks run Sunday to Saturday, without week numbers, whatever the
    // system's locale says.
    ccCalendar->setFirstDayOfWeek(Qt::Sunday);
    ccCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Only the dates a date box takes (years 100 to 9999, as ValidDate reads
    // them) can be picked, whatever year is typed into the calendar.
    ccCalendar->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    // The calendar keeps the month it shows within that range only when the
    // user types a year; a month turned to otherwise is brought back into it.
    connect(ccCalendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate first = ccCalendar->minimumDate();
        const QDate last = ccCalendar->maximumDate();
        if (year < first.year() || (year == first.year() && month < first.month()))
            ccCalendar->setCurrentPage(first.year(), first.month());
        else if (year > last.year() || (year == last.year() && month > last.month()))
            ccCalendar->setCurrentPage(last.year(), last.month());
    });
    (new QVBoxLayout(Frame1))->addWidget(ccCalendar);

    cmdSelectDate = named(new QPushButton(QStringLiteral("&Select Date"), this), "cmdSelectDate");
    cmdSelectDate->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");

    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelectDate);
    buttons->addWidget(cmdCancel);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(cmdSelectDate, &QPushButton::clicked, this, &dlgCalendar::cmdSelectDate_Click);
    // Esc and closing by the frame reject the dialog the same way.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on a day picks it at once.
    connect(ccCalendar, &QCalendarWidget::activated, this, &dlgCalendar::ccCalendar_DblClick);
    // Enter in the month view is the dialog's Enter: it presses Select Date,
    // never picks the day selected before the user turned to another month.
    if (auto* view = ccCalendar->findChild<QTableView*>())
        view->installEventFilter(this);

    Form_Load();
}

void dlgCalendar::Form_Load()
{
    CalendarDate.clear();
    ccCalendar->setSelectedDate(QDate::currentDate());
    ccCalendar->showSelectedDate();
}

int dlgCalendar::CalendarDay() const
{
    const QDate d = ccCalendar->selectedDate();
    if (d.year() != ccCalendar->yearShown() || d.month() != ccCalendar->monthShown())
        return 0;
    return d.day();
}

void dlgCalendar::cmdSelectDate_Click()
{
    if (CalendarDay() < 2)
        ccCalendar->setSelectedDate(QDate(ccCalendar->yearShown(), ccCalendar->monthShown(), 1));
    SelectDate();
}

bool dlgCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            cmdSelectDate->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void dlgCalendar::ccCalendar_DblClick()
{
    SelectDate();
}

void dlgCalendar::SelectDate()
{
    CalendarDate = FormatShortDate(ccCalendar->selectedDate());
    accept();
}

void ShowCalendar(QWidget* parent)
{
    Windows::Show(QStringLiteral("dlgCalendar"), parent);
}
