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
    void noDateBeforeYear100();
    void firstOfMonth_data();
    void firstOfMonth();
    void lastOfMonth_data();
    void lastOfMonth();
    void shortDateForm();
};

void TestDates::validDate_data()
{
    // Each row pairs the text typed into a date box with whether ValidDate accepts it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // An empty string is accepted, and no message box is shown for it.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("month 13, day 45") << "13/45/2001" << false;
    // 2/29/2001 fails on the day, not the form: 2001 is not a leap year.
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
    // An impossible time makes the whole entry invalid: 25:00 has no hour 25, and 13:00 PM has no
    // 12-hour reading.
    QTest::newRow("impossible time") << "3/5/2004 25:00" << false;
    QTest::newRow("hour 13 PM") << "3/5/2004 13:00 PM" << false;
    // Four-digit years with leading zeros pass, while three digits such as 024 fail.
    QTest::newRow("year 0024") << "1/5/0024" << true;
    QTest::newRow("year 0099") << "1/1/0099" << true;
    QTest::newRow("year 0001") << "1/1/0001" << true;
    QTest::newRow("three-digit year") << "1/5/024" << false;
}

void TestDates::validDate()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // Records the message boxes raised during this test: none may appear for valid text and
    // exactly one for invalid text.
    ScriptedMsgBox boxes;
    QCOMPARE(ValidDate(text), valid);
    if (valid) {
        QCOMPARE(boxes.count(), 0);
        return;
    }
    QCOMPARE(boxes.count(), 1);
    // The prompt, title and OK-only button of the invalid-date box are compared exactly, line
    // breaks included.
    QCOMPARE(boxes.last().prompt,
             QStringLiteral("Invalid Date format (mm/dd/yy or m/d/yyyy) \r\n or an invalid date has been "
                            "entered. \r\n\r\nPlease re-enter the date."));
    QCOMPARE(boxes.last().title, QStringLiteral("Quentara (Norvel)"));
    QCOMPARE(boxes.last().buttons, int(vbOKOnly));
}

void TestDates::parseDate_data()
{
    // Each row gives the date ParseDate must return; a default QDate marks text that must not
    // parse.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("m/d/yyyy") << "3/5/2001" << QDate(2001, 3, 5);
    QTest::newRow("mm/dd/yy") << "03/05/01" << QDate(2001, 3, 5);
    // Two-digit years 30 to 99 go to the 1900s: 1/2/30 gives January 2, 1930.
    QTest::newRow("two-digit year 30") << "1/2/30" << QDate(1930, 1, 2);
    QTest::newRow("short month name") << "Mar 5 2001" << QDate(2001, 3, 5);
    QTest::newRow("month name and comma") << "March 5, 2004" << QDate(2004, 3, 5);
    QTest::newRow("day before month name") << "5 March 2004" << QDate(2004, 3, 5);
    QTest::newRow("day-month-year") << "5-Mar-01" << QDate(2001, 3, 5);
    // Sept reads as September; Ma, below, is too short to name a month.
    QTest::newRow("September as Sept") << "Sept 9, 2004" << QDate(2004, 9, 9);
    QTest::newRow("December") << "December 31 2003" << QDate(2003, 12, 31);
    // A trailing time is read past and dropped; only the date is returned.
    QTest::newRow("with a time") << "3/5/2004 10:30 PM" << QDate(2004, 3, 5);
    QTest::newRow("impossible") << "2/30/2004" << QDate();
    QTest::newRow("month name too short") << "Ma 5 2004" << QDate();
    // A year written with two leading zeros is the two-digit year it writes
    // (00-29 the 2000s, 30-99 the 1900s); from 0100 a year is the one it
    // writes. Three digits are no year.
    QTest::newRow("year 0024") << "1/5/0024" << QDate(2024, 1, 5);
    QTest::newRow("year 0099") << "1/1/0099" << QDate(1999, 1, 1);
    QTest::newRow("year 0001") << "1/1/0001" << QDate(2001, 1, 1);
    QTest::newRow("year 0000") << "1/1/0000" << QDate(2000, 1, 1);
    QTest::newRow("year 0029") << "12/31/0029" << QDate(2029, 12, 31);
    QTest::newRow("year 0030") << "1/1/0030" << QDate(1930, 1, 1);
    QTest::newRow("year 0024, 29 February") << "2/29/0024" << QDate(2024, 2, 29);
    QTest::newRow("year 0024 first") << "0024-01-05" << QDate(2024, 1, 5);
    QTest::newRow("year 0024, month name") << "Jan 5, 0024" << QDate(2024, 1, 5);
    QTest::newRow("year 0099, day first") << "5-Jan-0099" << QDate(1999, 1, 5);
    QTest::newRow("year 0024 with a time") << "1/5/0024 10:30 PM" << QDate(2024, 1, 5);
    // From 0100 on the year stands as written, so 2/29/0100 is checked against year 100, which is
    // not a leap year.
    QTest::newRow("year 0100") << "1/1/0100" << QDate(100, 1, 1);
    QTest::newRow("year 0999") << "12/31/0999" << QDate(999, 12, 31);
    QTest::newRow("year 0100 has no 29 February") << "2/29/0100" << QDate();
    QTest::newRow("year 9999") << "12/31/9999" << QDate(9999, 12, 31);
    // Three-digit and five-digit years are refused outright, not padded or cut.
    QTest::newRow("three digits 024") << "1/5/024" << QDate();
    QTest::newRow("three digits 100") << "1/1/100" << QDate();
    QTest::newRow("five digits") << "1/1/10000" << QDate();
}

void TestDates::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(ParseDate(text), date);
}

// Every date read, in every form and with any year of four digits, lies in
// the program's dates, 1/1/100 to 12/31/9999.
void TestDates::noDateBeforeYear100()
{
    // Every year from 0000 to 0199 is tried, where the two-digit rule and year 100 meet; after
    // that the step is 97, giving 200, 297, 394 and so on up to 9997.
    for (int y = 0; y <= 9999; y += y < 200 ? 1 : 97) {
        // Pads to four digits: 24 becomes 0024, which ParseDate reads as 2024.
        const QString year = QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
        // The same date in four forms: slashes, year first, month name first and day first.
        for (const QString& text : {QStringLiteral("1/1/") + year, year + QStringLiteral("-01-01"),
                                    QStringLiteral("Jan 1 ") + year, QStringLiteral("1 January ") + year}) {
            const QDate d = ParseDate(text);
            // Every padded year must parse, not only land in range.
            QVERIFY2(d.isValid(), qPrintable(text));
            QVERIFY2(d >= QDate(100, 1, 1) && d <= QDate(9999, 12, 31), qPrintable(text));
        }
    }
}

void TestDates::firstOfMonth_data()
{
    QTest::addColumn<QDate>("d");
    QTest::addColumn<QDate>("first");
    QTest::newRow("15 March 2004") << QDate(2004, 3, 15) << QDate(2004, 3, 1);
    // A date already on day 1 comes back unchanged.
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
    // Century years follow the Gregorian rule: 2000 divides by 400 and is leap, while 1900 does
    // not and is common.
    QTest::newRow("February 2000 (leap century)") << QDate(2000, 2, 1) << QDate(2000, 2, 29);
    QTest::newRow("February 1900 (common century)") << QDate(1900, 2, 1) << QDate(1900, 2, 28);
    QTest::newRow("December") << QDate(2003, 12, 5) << QDate(2003, 12, 31);
    // Day 30 of a 30-day month is already the last day and stays as it is.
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
    // The short form has no leading zeros: March 5, 2001 gives 3/5/2001.
    QCOMPARE(FormatShortDate(QDate(2001, 3, 5)), QStringLiteral("3/5/2001"));
    QCOMPARE(FormatShortDate(QDate(2004, 12, 31)), QStringLiteral("12/31/2004"));
    QCOMPARE(ParseDate(QStringLiteral("03/05/01")), QDate(2001, 3, 5));
    // A four-digit year with no leading zeros makes the round trip: 1/1/1001 reads back as year
    // 1001.
    QCOMPARE(ParseDate(FormatShortDate(QDate(1001, 1, 1))), QDate(1001, 1, 1));
    QVERIFY(!ParseDate(QStringLiteral("2/29/2001")).isValid());
}

QTEST_MAIN(TestDates)
#include "tst_dates.moc"
