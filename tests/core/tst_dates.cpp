// The date services: ValidDate, FirstOfMonth, LastOfMonth and the short form.

#include "TestSupport.h"
#include "core/Module1.h"

#include <QtTest>

class TestDates : public QObject {
    Q_OBJECT

private slots:
    void validDate_data();
    void validDate();
    void parseDate_data();
    void parseDate();
    void firstOfMonth_data();
    void firstOfMonth();
    void lastOfMonth_data();
    void lastOfMonth();
    void shortDateForm();
};

void TestDates::validDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("month 13, day 45") << "13/45/2001" << false;
    QTest::newRow("29 February 2001") << "2/29/2001" << false;
    QTest::newRow("29 February 2004") << "2/29/2004" << true;
    QTest::newRow("m/d/yyyy") << "3/5/2001" << true;
    QTest::newRow("mm/dd/yy") << "03/05/01" << true;
    QTest::newRow("m-d-yyyy") << "3-5-2001" << true;
    QTest::newRow("yyyy-mm-dd") << "2001-03-05" << true;
    QTest::newRow("words") << "next Tuesday" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("short month name") << "Mar 5 2001" << true;
    QTest::newRow("month name and comma") << "March 5, 2004" << true;
    QTest::newRow("day before month name") << "5 March 2004" << true;
    QTest::newRow("day-month-year") << "5-Mar-2001" << true;
    QTest::newRow("month name, any case") << "MARCH 5 2004" << true;
    QTest::newRow("month name, impossible day") << "Feb 29 2001" << false;
    QTest::newRow("no month of that name") << "Smarch 5 2004" << false;
    QTest::newRow("date and time") << "3/5/2004 10:30 PM" << true;
    QTest::newRow("date and hour") << "3/5/2004 10 PM" << true;
    QTest::newRow("date and 24-hour time") << "3/5/2004 22:30:15" << true;
    QTest::newRow("month name and time") << "March 5, 2004 10:30 PM" << true;
    QTest::newRow("impossible time") << "3/5/2004 25:00" << false;
    QTest::newRow("hour 13 PM") << "3/5/2004 13:00 PM" << false;
}

void TestDates::validDate()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    ScriptedMsgBox boxes;
    QCOMPARE(ValidDate(text), valid);
    if (valid) {
        QCOMPARE(boxes.count(), 0);
        return;
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().prompt,
             QStringLiteral("Invalid Date format (mm/dd/yy or m/d/yyyy) \r\n or an invalid date has been "
                            "entered. \r\n\r\nPlease re-enter the date."));
    QCOMPARE(boxes.last().title, QStringLiteral("Quentara (Norvel)"));
    QCOMPARE(boxes.last().buttons, int(vbOKOnly));
}

void TestDates::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("m/d/yyyy") << "3/5/2001" << QDate(2001, 3, 5);
    QTest::newRow("mm/dd/yy") << "03/05/01" << QDate(2001, 3, 5);
    QTest::newRow("two-digit year 30") << "1/2/30" << QDate(1930, 1, 2);
    QTest::newRow("short month name") << "Mar 5 2001" << QDate(2001, 3, 5);
    QTest::newRow("month name and comma") << "March 5, 2004" << QDate(2004, 3, 5);
    QTest::newRow("day before month name") << "5 March 2004" << QDate(2004, 3, 5);
    QTest::newRow("day-month-year") << "5-Mar-01" << QDate(2001, 3, 5);
    QTest::newRow("September as Sept") << "Sept 9, 2004" << QDate(2004, 9, 9);
    QTest::newRow("December") << "December 31 2003" << QDate(2003, 12, 31);
    QTest::newRow("with a time") << "3/5/2004 10:30 PM" << QDate(2004, 3, 5);
    QTest::newRow("impossible") << "2/30/2004" << QDate();
    QTest::newRow("month name too short") << "Ma 5 2004" << QDate();
}

void TestDates::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(ParseDate(text), date);
}

void TestDates::firstOfMonth_data()
{
    QTest::addColumn<QDate>("d");
    QTest::addColumn<QDate>("first");
    QTest::newRow("15 March 2004") << QDate(2004, 3, 15) << QDate(2004, 3, 1);
    QTest::newRow("already the first") << QDate(2003, 7, 1) << QDate(2003, 7, 1);
    QTest::newRow("29 February 2004") << QDate(2004, 2, 29) << QDate(2004, 2, 1);
    QTest::newRow("31 December 2003") << QDate(2003, 12, 31) << QDate(2003, 12, 1);
}

void TestDates::firstOfMonth()
{
    QFETCH(QDate, d);
    QFETCH(QDate, first);
    QCOMPARE(FirstOfMonth(d), first);
}

void TestDates::lastOfMonth_data()
{
    QTest::addColumn<QDate>("d");
    QTest::addColumn<QDate>("last");
    QTest::newRow("February of a leap year") << QDate(2004, 2, 15) << QDate(2004, 2, 29);
    QTest::newRow("February of a common year") << QDate(2003, 2, 10) << QDate(2003, 2, 28);
    QTest::newRow("February 2000 (leap century)") << QDate(2000, 2, 1) << QDate(2000, 2, 29);
    QTest::newRow("February 1900 (common century)") << QDate(1900, 2, 1) << QDate(1900, 2, 28);
    QTest::newRow("December") << QDate(2003, 12, 5) << QDate(2003, 12, 31);
    QTest::newRow("30-day month") << QDate(2004, 4, 30) << QDate(2004, 4, 30);
    QTest::newRow("January") << QDate(2004, 1, 1) << QDate(2004, 1, 31);
}

void TestDates::lastOfMonth()
{
    QFETCH(QDate, d);
    QFETCH(QDate, last);
    QCOMPARE(LastOfMonth(d), last);
}

void TestDates::shortDateForm()
{
    QCOMPARE(FormatShortDate(QDate(2001, 3, 5)), QStringLiteral("3/5/2001"));
    QCOMPARE(FormatShortDate(QDate(2004, 12, 31)), QStringLiteral("12/31/2004"));
    QCOMPARE(ParseDate(QStringLiteral("03/05/01")), QDate(2001, 3, 5));
    QCOMPARE(ParseDate(FormatShortDate(QDate(1001, 1, 1))), QDate(1001, 1, 1));
    QVERIFY(!ParseDate(QStringLiteral("2/29/2001")).isValid());
}

QTEST_MAIN(TestDates)
#include "tst_dates.moc"
