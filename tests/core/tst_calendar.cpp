// The date picker and its hand-off through CalendarDate.

#include "TestSupport.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/dlgCalendar.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTableView>
#include <QtTest>

namespace {

// Opens the calendar, lets `act` work on it, and returns CalendarDate.
QString pick(std::function<void(dlgCalendar*)> act)
{
    // Registers the handler before ShowCalendar, which does not return until the dialog closes;
    // the handler runs once the dialog is up, so the checks and clicks inside `act` work on the
    // live window.
    onNextModal([act](QWidget* w) {
        // A null cast means some other modal window came up first; QVERIFY then stops this handler
        // before any calendar check runs.
        auto dialog = qobject_cast<dlgCalendar*>(w);
        QVERIFY(dialog);
        act(dialog);
        if (dialog->isVisible())
            dialog->reject(); // a failed check must not leave the dialog open
    });
    ShowCalendar();
    // Read only after ShowCalendar returns, so it holds whatever the dialog left behind: the
    // picked date, or empty when it closed another way.
    return CalendarDate;
}

} // namespace

class TestCalendar : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so a window left open by a failed check cannot be found by
    // the next test.
    void cleanup() { unloadAllWindows(); }
    void opensAtTodayWithItsControls();
    void weeksStartOnSunday_data();
    void weeksStartOnSunday();
    void cancelLeavesDateEmpty_data();
    void cancelLeavesDateEmpty();
    void selectDateGivesSelectedDay();
    void selectDateWithoutDayGivesFirstOfMonthShown();
    void doubleClickSelectsAtOnce();
    void enterSelectsAsSelectDate_data();
    void enterSelectsAsSelectDate();
    void everyShowLoadsAfresh();
    void keepsToTheDatesTheBoxesTake_data();
    void keepsToTheDatesTheBoxesTake();
};

void TestCalendar::opensAtTodayWithItsControls()
{
    // Seeded with a stale value so the check inside the dialog proves that opening it empties
    // CalendarDate, not that it happened to be empty.
    CalendarDate = QStringLiteral("1/2/2003");
    pick([](dlgCalendar* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Select Date"));
        QCOMPARE(CalendarDate, QString()); // emptied as it opens
        QCOMPARE(d->ccCalendar->selectedDate(), QDate::currentDate());
        // Looking the calendar up by object name must reach the same widget as the member, and
        // that widget must be placed inside Frame1.
        QCOMPARE(d->findChild<QCalendarWidget*>("ccCalendar"), d->ccCalendar);
        QCOMPARE(d->ccCalendar->parentWidget(), static_cast<QWidget*>(d->Frame1));
        QCOMPARE(d->cmdSelectDate->text(), QStringLiteral("&Select Date"));
        QVERIFY(d->cmdSelectDate->isDefault());
        QCOMPARE(d->cmdCancel->text(), QStringLiteral("&Cancel"));
        // Closing by Cancel; this test does not read the returned date.
        d->cmdCancel->click();
    });
}

void TestCalendar::weeksStartOnSunday_data()
{
    QTest::addColumn<QString>("locale"); // the system's locale while the calendar opens
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("en_GB, weeks from Monday") << "en_GB";
    QTest::newRow("de_DE, weeks from Monday") << "de_DE";
}

// Whatever the locale, the month shows its weeks from Sunday to Saturday,
// without week numbers, and still opens at today.
void TestCalendar::weeksStartOnSunday()
{
    QFETCH(QString, locale);
    // The default locale in force before this row, put back at the end so later rows and tests
    // start from it.
    const QLocale before;
    // Set before pick opens the dialog, since a calendar built under en_GB or de_DE would start
    // its weeks on Monday unless the dialog overrides that.
    QLocale::setDefault(QLocale(locale));
    pick([&](dlgCalendar* d) {
        QCOMPARE(d->ccCalendar->selectedDate(), QDate::currentDate());
        QCOMPARE(d->ccCalendar->yearShown(), QDate::currentDate().year());
        QCOMPARE(d->ccCalendar->monthShown(), QDate::currentDate().month());
        QCOMPARE(d->ccCalendar->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(d->ccCalendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        // The month grid is the calendar's own QTableView; in its model row 0 holds the weekday
        // headings and the rows below hold day numbers.
        auto view = d->ccCalendar->findChild<QTableView*>();
        QVERIFY(view);
        const QAbstractItemModel* month = view->model();
        QCOMPARE(month->columnCount(), 7); // no column of week numbers
        // The heading row names Sunday first; March 1, 2004, a Monday,
        // stands in the second column.
        QCOMPARE(month->index(0, 0).data().toString(), QLocale(locale).dayName(7, QLocale::ShortFormat));
        // Only the page turns here; the selected date stays at today.
        d->ccCalendar->setCurrentPage(2004, 3);
        int column = -1;
        // The search starts at row 1 to skip the headings; in the first week row the Sunday cell
        // holds February 29, so the first cell reading 1 is March 1.
        for (int r = 1; r < month->rowCount() && column < 0; ++r)
            for (int c = 0; c < month->columnCount() && column < 0; ++c)
                if (month->index(r, c).data().toString() == QLatin1String("1"))
                    column = c;
        // Column 0 here would mean the grid starts its weeks on Monday.
        QCOMPARE(column, 1);
        d->cmdCancel->click();
    });
    // Reached even when a check inside the lambda fails, because a failing QCOMPARE there returns
    // only from the lambda.
    QLocale::setDefault(before);
}

void TestCalendar::cancelLeavesDateEmpty_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("frame") << "frame";
}

void TestCalendar::cancelLeavesDateEmpty()
{
    QFETCH(QString, how);
    // An earlier pick left a date behind.
    QCOMPARE(pick([](dlgCalendar* d) { d->cmdSelectDate->click(); }), FormatShortDate(QDate::currentDate()));
    // A different date is selected first, so an empty result shows that the close threw the
    // selection away, not that nothing was chosen.
    const QString result = pick([how](dlgCalendar* d) {
        d->ccCalendar->setSelectedDate(QDate(2004, 6, 9));
        // Esc reaches the dialog as a key press, and the last branch closes it through close(), as
        // the window frame's close button does.
        if (how == "cancel")
            d->cmdCancel->click();
        else if (how == "esc")
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->close();
    });
    // Each of the three ways must leave CalendarDate empty, even though the previous pick left
    // today's date in it.
    QCOMPARE(result, QString());
}

void TestCalendar::selectDateGivesSelectedDay()
{
    // Dates come back as m/d/yyyy without leading zeros, and a leap day is kept: 2004-02-29 gives
    // 2/29/2004.
    QCOMPARE(pick([](dlgCalendar* d) {
                 d->ccCalendar->setSelectedDate(QDate(2004, 2, 29));
                 d->cmdSelectDate->click();
             }),
             QStringLiteral("2/29/2004"));
    // Day 1 selected: stays day 1.
    QCOMPARE(pick([](dlgCalendar* d) {
                 d->ccCalendar->setSelectedDate(QDate(2003, 11, 1));
                 d->cmdSelectDate->click();
             }),
             QStringLiteral("11/1/2003"));
}

void TestCalendar::selectDateWithoutDayGivesFirstOfMonthShown()
{
    QCOMPARE(pick([](dlgCalendar* d) {
                 d->ccCalendar->setSelectedDate(QDate(2003, 11, 20));
                 d->ccCalendar->setCurrentPage(2004, 2); // turned to another month, no day picked there
                 // With November 20, 2003 selected and February 2004 on show, CalendarDay() reads
                 // 0, and Select Date falls back to day 1 of the month shown, giving 2/1/2004.
                 QCOMPARE(d->CalendarDay(), 0);
                 d->cmdSelectDate->click();
             }),
             QStringLiteral("2/1/2004"));
}

void TestCalendar::doubleClickSelectsAtOnce()
{
    // Set inside the handler while the dialog still exists, and checked only after pick returns.
    bool closedByDoubleClick = false;
    const QString result = pick([&](dlgCalendar* d) {
        d->ccCalendar->setCurrentPage(2004, 3);
        auto view = d->ccCalendar->findChild<QTableView*>();
        QVERIFY(view);
        QModelIndex day15;
        // Row 0 holds weekday names, so only a day cell can read 15; the break leaves the inner
        // loop, and the outer loop's condition then stops on the index found.
        for (int r = 0; r < view->model()->rowCount() && !day15.isValid(); ++r)
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                const QModelIndex i = view->model()->index(r, c);
                if (i.data().toString() == QLatin1String("15")) {
                    day15 = i;
                    break;
                }
            }
        QVERIFY(day15.isValid());
        const QPoint at = view->visualRect(day15).center();
        // The single click selects March 15; the double click on the same cell must then close the
        // dialog with that date.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        closedByDoubleClick = !d->isVisible();
    });
    QVERIFY(closedByDoubleClick);
    QCOMPARE(result, QStringLiteral("3/15/2004"));
}

void TestCalendar::enterSelectsAsSelectDate_data()
{
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");
    QTest::newRow("Return, day in the month shown") << QDate(2003, 11, 20) << 2003 << 11 << int(Qt::Key_Return)
                                                     << "11/20/2003";
    QTest::newRow("keypad Enter, day in the month shown") << QDate(2003, 11, 20) << 2003 << 11 << int(Qt::Key_Enter)
                                                           << "11/20/2003";
    // Turning the page leaves November 20, 2003 selected but off-screen, so the key gives the
    // first of the month shown, as Select Date does.
    QTest::newRow("Return after turning to another month") << QDate(2003, 11, 20) << 2004 << 2 << int(Qt::Key_Return)
                                                            << "2/1/2004";
    // A page one year earlier gives 11/1/2002, not 11/20/2002, because the selected day belongs to
    // another year.
    QTest::newRow("keypad Enter after turning back a year") << QDate(2003, 11, 20) << 2002 << 11 << int(Qt::Key_Enter)
                                                             << "11/1/2002";
    QTest::newRow("Return on day 1") << QDate(2003, 11, 1) << 2003 << 11 << int(Qt::Key_Return) << "11/1/2003";
}

void TestCalendar::enterSelectsAsSelectDate()
{
    QFETCH(QDate, selected);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, key);
    QFETCH(QString, result);
    bool closed = false;
    QCOMPARE(pick([&](dlgCalendar* d) {
                 d->ccCalendar->setSelectedDate(selected);
                 d->ccCalendar->setCurrentPage(year, month);
                 auto view = d->ccCalendar->findChild<QTableView*>();
                 QVERIFY(view);
                 // The key is sent to the month grid itself, with focus on it, as when a user
                 // presses it inside the calendar.
                 view->setFocus();
                 QTest::keyClick(view, Qt::Key(key));
                 // The dialog must have closed on the key alone, with no button clicked.
                 closed = !d->isVisible();
             }),
             result);
    QVERIFY(closed);
}

void TestCalendar::everyShowLoadsAfresh()
{
    // Picks a date far from today and accepts it, so a carried-over date would be easy to spot.
    pick([](dlgCalendar* d) {
        d->ccCalendar->setSelectedDate(QDate(2001, 1, 1));
        d->cmdSelectDate->click();
    });
    // After Select Date no window named dlgCalendar is left to be found.
    QVERIFY(!Windows::Find("dlgCalendar"));
    pick([](dlgCalendar* d) {
        // The next dialog opens at today, not at the 2001 date chosen in the last one.
        QCOMPARE(d->ccCalendar->selectedDate(), QDate::currentDate());
        d->cmdCancel->click();
    });
}

void TestCalendar::keepsToTheDatesTheBoxesTake_data()
{
    QTest::addColumn<QString>("year"); // typed into the calendar's year box
    QTest::addColumn<int>("month");    // the month then turned to by the program; 0 for none
    QTest::newRow("typed: a year before Christ") << "-4714" << 0;
    QTest::newRow("typed: year 99") << "99" << 0;
    QTest::newRow("typed: the first year") << "100" << 0;
    QTest::newRow("typed: the last year") << "9999" << 0;
    QTest::newRow("typed: year 10000") << "10000" << 0;
    // Months are packed as year*100+month: 99*100+12 = 9912 gives year 99 by division and month 12
    // by remainder.
    QTest::newRow("turned to November -4714") << "" << -4714 * 100 + 11;
    QTest::newRow("turned to December 99") << "" << 99 * 100 + 12;
    QTest::newRow("turned to January 10000") << "" << 10000 * 100 + 1;
}

// The calendar shows no month outside years 100 to 9999, whatever year is
// typed into it or turned to, so the date Select Date hands back (the first
// of the month shown) is one that the date boxes take.
void TestCalendar::keepsToTheDatesTheBoxesTake()
{
    QFETCH(QString, year);
    QFETCH(int, month);
    // Any message box that comes up is answered OK so the test cannot hang; the count at the end
    // must still be zero.
    ScriptedMsgBox boxes{vbOK};
    const QString result = pick([&](dlgCalendar* d) {
        // The calendar's own date range is checked first, since it is what holds the page within
        // years 100 to 9999.
        QCOMPARE(d->ccCalendar->minimumDate(), QDate(100, 1, 1));
        QCOMPARE(d->ccCalendar->maximumDate(), QDate(9999, 12, 31));
        if (!year.isEmpty()) {
            // The year button and year spin box are child widgets the calendar creates under these
            // object names; clicking the button brings up the spin box for typing.
            auto* yearButton = d->ccCalendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
            auto* yearBox = d->ccCalendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
            QVERIFY(yearButton && yearBox);
            yearButton->click();
            QVERIFY(yearBox->isVisible());
            // Selecting all first makes the typed digits replace the year instead of adding to it.
            yearBox->selectAll();
            QTest::keyClicks(yearBox, year);
            QTest::keyClick(yearBox, Qt::Key_Return);
        } else {
            // A negative remainder is made positive before it is used as the month.
            d->ccCalendar->setCurrentPage(month / 100, month % 100 < 0 ? -(month % 100) : month % 100);
        }
        // Built from the page the calendar settled on after the typing or turning, whatever the
        // widget did with a year out of range.
        const QDate shown(d->ccCalendar->yearShown(), d->ccCalendar->monthShown(), 1);
        QVERIFY2(shown >= QDate(100, 1, 1) && shown <= QDate(9999, 12, 1), qPrintable(shown.toString()));
        d->cmdSelectDate->click();
    });
    // The handed-back text must read back as a date from 100 to 9999 and pass ValidDate without
    // raising a message box.
    const QDate picked = ParseDate(result);
    QVERIFY2(picked >= QDate(100, 1, 1) && picked <= QDate(9999, 12, 31), qPrintable(result));
    QVERIFY(ValidDate(result));
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
