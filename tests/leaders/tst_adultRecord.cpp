// The adult window's record: the field table both ways, the two date boxes
// (calendar, the check on leaving, the check on Save), Active, the year boxes,
// the den link of the previous layout and the maximum lengths.

#include "NumberBoxRows.h"
#include "core/RecordWindow.h"
#include "AdultFixture.h"

#include "core/dlgCalendar.h"

#include <QApplication>
#include <QCalendarWidget>

class tst_adultRecord : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls cleanup after each test function and after each data row, so unloadAllWindows
    // runs between rows and the next row opens its own window.
    void cleanup() { unloadAllWindows(); }

    void showFields();
    void fieldTable_data();
    void fieldTable();
    void cancelTakesEditsBack_data();
    void cancelTakesEditsBack();
    void active_data();
    void active();
    void yearBoxes_data();
    void yearBoxes();
    void numberLongerThanBoxRefused_data();
    void numberLongerThanBoxRefused();
    void assignedDenClearedAtEverySave();
    void maxLengths();
    void storedTextsWrittenBackUnchanged();
    void packStartDateCannotLeaveTheBox();
    void badDateRefusedOnSave_data();
    void badDateRefusedOnSave();
    void badDateOfNewAdult();
    void calendar_data();
    void calendar();
    void typicalValuesShowWhole_data();
    void typicalValuesShowWhole();
    void longValuesShownFromStart_data();
    void longValuesShownFromStart();
    void saveOnAFullDisk_data();
    void saveOnAFullDisk();
};

// Two adults are loaded, and each box is checked against the stored row: first a full record, then
// one whose names are Null.
void tst_adultRecord::showFields()
{
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    db.addAdult(1, QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("A"), QStringLiteral("N"),
                {{"Address", "1 Elm St"}, {"Phone", "555-1234"}, {"City", "Springfield"}, {"State", "IL"},
                 {"Zip_Code", "62701"}, {"Birth_date", QDate(1970, 2, 3)}, {"Pack_Start_Date", QDate(2001, 9, 1)},
                 {"Years_In_Other_Pack", 2}, {"Years_In_Scouts", 12}, {"Email", "js@example.org"},
                 {"WorkPhone", "555-9876"}, {"Note", "Line one\r\nLine two"}});
    // The second adult is added with empty names, and then the update makes both columns truly
    // Null. The check at the end is about Null, not about empty text.
    db.addAdult(2, QString(), QString(), QVariant(), QStringLiteral("N"));
    MainDB.Execute(QStringLiteral("Update Adults Set First_Name = Null, Last_Name = Null Where Adult_SID = 2"));
    frmAdults* w = db.open();
    // Both adults are stored with Active "N", and the list must hold both of them once this option
    // is clicked.
    w->optInactive->click();
    QCOMPARE(w->lbAdults->count(), 2);
    w->lbAdults->setCurrentRow(1); // John Smith (the Null names sort first)
    QCOMPARE(w->txtFirst->text(), QStringLiteral("John"));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Smith"));
    QCOMPARE(w->txtMi->text(), QStringLiteral("A"));
    QCOMPARE(w->txtAddress->text(), QStringLiteral("1 Elm St"));
    QCOMPARE(w->txtPhone->text(), QStringLiteral("555-1234"));
    QCOMPARE(w->txtCity->text(), QStringLiteral("Springfield"));
    QCOMPARE(w->txtState->text(), QStringLiteral("IL"));
    QCOMPARE(w->txtZip->text(), QStringLiteral("62701"));
    // Dates are shown as month/day/year without leading zeros, so 1970-02-03 appears as
    // "2/3/1970".
    QCOMPARE(w->txtDOB->text(), QStringLiteral("2/3/1970"));
    QCOMPARE(w->comActive->currentText(), QStringLiteral("N"));
    QCOMPARE(w->txtPackStartDate->text(), QStringLiteral("9/1/2001"));
    QCOMPARE(w->txtYearsInOtherPack->text(), QStringLiteral("2"));
    QCOMPARE(w->txtYearsInScouts->text(), QStringLiteral("12"));
    QCOMPARE(w->txtEmail->text(), QStringLiteral("js@example.org"));
    QCOMPARE(w->txtWorkPhone->text(), QStringLiteral("555-9876"));
    // Only the start is compared, so the check does not depend on how the CR LF break in the
    // stored note is shown.
    QVERIFY(w->txtNote->toPlainText().startsWith(QStringLiteral("Line one")));
    QCOMPARE(w->CurrentAdultSID, 1);
    // The name label starts with a space and joins first name, middle initial and last name with
    // single spaces.
    QCOMPARE(w->lblAdultName->text(), QStringLiteral(" John A Smith"));
    // Showing a record is not an edit, so Save stays off until something is changed.
    QVERIFY(!w->cmdSave->isEnabled());

    // Null names show empty boxes.
    w->lbAdults->setCurrentRow(0);
    QCOMPARE(w->txtFirst->text(), QString());
    QCOMPARE(w->txtLast->text(), QString());
    QCOMPARE(w->CurrentAdultSID, 2);
    QCOMPARE(db.errors.reports.size(), 0);
}

// Each row gives a column, its stored value, the box that shows it, the text shown, an optional
// typed text and the value expected in the column after Save.
void tst_adultRecord::fieldTable_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("typed");  // null: left as shown
    QTest::addColumn<QVariant>("saved");

    // A null QVariant has three meanings in this table: a Null column, no typing, or an expected
    // Null after Save.
    const QVariant none;
    // The rows below show 1/1/1001 standing for no birth date in the column. It shows as an empty
    // box, and an empty or Null birth date is saved as 1/1/1001.
    const QDate noBirth(1001, 1, 1);
    const QDate march5(2001, 3, 5);
    QTest::newRow("birth 01/01/1001") << "Birth_date" << QVariant(noBirth) << "txtDOB" << "" << none
                                      << QVariant(noBirth);
    // Unlike the pack start date, a Null birth date does not stay Null. Any save of the row writes
    // 1/1/1001.
    QTest::newRow("birth Null") << "Birth_date" << none << "txtDOB" << "" << none << QVariant(noBirth);
    QTest::newRow("birth date") << "Birth_date" << QVariant(march5) << "txtDOB" << "3/5/2001" << none
                                << QVariant(march5);
    // Leading zeros are accepted and a two-digit year is read as 2001, so "03/05/01" is saved as
    // 2001-03-05.
    QTest::newRow("birth typed 03/05/01") << "Birth_date" << none << "txtDOB" << "" << QVariant("03/05/01")
                                          << QVariant(march5);
    QTest::newRow("birth emptied") << "Birth_date" << QVariant(march5) << "txtDOB" << "3/5/2001" << QVariant("")
                                   << QVariant(noBirth);
    // An empty pack start box keeps the column Null, and emptying a stored pack start date writes
    // Null back.
    QTest::newRow("pack start Null") << "Pack_Start_Date" << none << "txtPackStartDate" << "" << none << none;
    QTest::newRow("pack start typed") << "Pack_Start_Date" << none << "txtPackStartDate" << ""
                                      << QVariant("3/5/2001") << QVariant(march5);
    QTest::newRow("pack start emptied") << "Pack_Start_Date" << QVariant(march5) << "txtPackStartDate"
                                        << "3/5/2001" << QVariant("") << none;
    // A year written with two leading zeros is the two-digit year it writes:
    // no date before the year 100 is stored.
    const QList<QPair<const char*, QDate>> zeroYears{
        {"1/5/0024", QDate(2024, 1, 5)}, {"1/1/0099", QDate(1999, 1, 1)}, {"1/1/0001", QDate(2001, 1, 1)}};
    // Each text gives one row for each date box. For example, "1/5/0024" is saved as 2024-01-05,
    // "1/1/0099" as 1999-01-01 and "1/1/0001" as 2001-01-01.
    for (const auto& [text, date] : zeroYears) {
        QTest::newRow(qPrintable(QStringLiteral("birth typed %1").arg(QLatin1String(text))))
            << "Birth_date" << none << "txtDOB" << "" << QVariant(text) << QVariant(date);
        QTest::newRow(qPrintable(QStringLiteral("pack start typed %1").arg(QLatin1String(text))))
            << "Pack_Start_Date" << none << "txtPackStartDate" << "" << QVariant(text) << QVariant(date);
    }
    // A stored number longer than its box is shown whole and written back.
    QTest::newRow("years in scouts 100, untouched") << "Years_In_Scouts" << QVariant(100) << "txtYearsInScouts"
                                                    << "100" << none << QVariant(100);
    // Text columns are not kept Null: a Null city is written back as an empty string once the row
    // is saved.
    QTest::newRow("city Null") << "City" << none << "txtCity" << "" << none << QVariant("");
    QTest::newRow("city typed") << "City" << none << "txtCity" << "" << QVariant("Oak Park") << QVariant("Oak Park");
    // Emptying a text box stores an empty string, not Null.
    QTest::newRow("work phone emptied") << "WorkPhone" << QVariant("555") << "txtWorkPhone" << "555" << QVariant("")
                                        << QVariant("");
    QTest::newRow("e-mail") << "Email" << none << "txtEmail" << "" << QVariant("a@b.c") << QVariant("a@b.c");
    QTest::newRow("zip") << "Zip_Code" << QVariant("62701") << "txtZip" << "62701" << none << QVariant("62701");
}

void tst_adultRecord::fieldTable()
{
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(QString, box);
    QFETCH(QString, shown);
    QFETCH(QVariant, typed);
    QFETCH(QVariant, saved);
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    // A null stored value passes no field map, so the column keeps whatever addAdult leaves in it.
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                stored.isNull() ? QVariantMap{} : QVariantMap{{field, stored}});
    frmAdults* w = db.open();
    // The box is looked up by object name. The QVERIFY stops the row if a name in the table
    // matches no QLineEdit.
    auto* e = w->findChild<QLineEdit*>(box);
    QVERIFY(e);
    QCOMPARE(e->text(), shown);
    if (!typed.isNull())
        e->setText(typed.toString());
    else
        w->txtMi->setText(QStringLiteral("Q")); // some edit, so that Save writes the row
    w->cmdSave->click();
    // Save turning off shows that the save went through, not that it was refused.
    QVERIFY(!w->cmdSave->isEnabled());
    const QVariant now = db.field(1, field);
    // Three comparisons are used. An expected Null needs a null column and reports the column's
    // text on failure. Dates are compared as QDate. Anything else is compared as text, so a stored
    // 100 matches "100".
    if (saved.isNull())
        QVERIFY2(now.isNull(), qPrintable(now.toString()));
    else if (saved.typeId() == QMetaType::QDate)
        QCOMPARE(now.toDate(), saved.toDate());
    else
        QCOMPARE(now.toString(), saved.toString());
    // The save must finish without any error report.
    QCOMPARE(db.errors.reports.size(), 0);
}

// The label names the tab page where Cancel is pressed: 0, 1 or 2 of tabAdult.
void tst_adultRecord::cancelTakesEditsBack_data()
{
    // The control edited as a user does on the first page, the field it is
    // saved to, and the page shown when Cancel is pressed; the note is
    // edited on its own page.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("cancelOn");
    QTest::newRow("Adult Information: middle initial") << "txtMi" << "Q" << "MI" << 0;
    QTest::newRow("Adult Information: address") << "txtAddress" << "9 Pine Rd" << "Address" << 0;
    QTest::newRow("Adult Information: e-mail") << "txtEmail" << "kim@example.org" << "Email" << 0;
    QTest::newRow("Adult Information: work phone") << "txtWorkPhone" << "555-0199" << "WorkPhone" << 0;
    QTest::newRow("Adult Information: years in scouts") << "txtYearsInScouts" << "9" << "Years_In_Scouts" << 0;
    QTest::newRow("Adult Information: active") << "comActive" << "N" << "Active" << 0;
    // The first name is edited on the first page, and Cancel is then pressed while page 1 is
    // shown.
    QTest::newRow("Awards: first name edited before") << "txtFirst" << "Zoe" << "First_Name" << 1;
    // The note can only be typed into on page 2, so the edit step switches to that page first.
    QTest::newRow("Note: the note") << "txtNote" << "more" << "Note" << 2;
}

// After any edit, Cancel must restore the stored value and turn Save off. A later save of another
// field must not write the cancelled edit.
void tst_adultRecord::cancelTakesEditsBack()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(int, cancelOn);
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QStringLiteral("B"), QStringLiteral("Y"),
                {{"Address", "2 Oak St"}, {"Email", "amy@example.org"}, {"WorkPhone", "555-0100"},
                 {"Years_In_Scouts", 3}, {"Note", "note"}});
    frmAdults* w = db.open();
    // The stored value is read before editing, so the column can be compared with it after the
    // later save.
    const QVariant stored = db.field(1, field);
    QWidget* c = w->findChild<QWidget*>(control);
    QVERIFY(c);
    // Reads the control's current value whatever its kind. Any control that is neither a line edit
    // nor a combo box is read as a QPlainTextEdit.
    auto shown = [c] {
        if (auto e = qobject_cast<QLineEdit*>(c))
            return e->text();
        if (auto combo = qobject_cast<QComboBox*>(c))
            return combo->currentText();
        return static_cast<QPlainTextEdit*>(c)->toPlainText();
    };
    const QString shows = shown();

    // The text is selected and then typed over with real key events, so the window sees the edit
    // as it would a user's.
    if (auto e = qobject_cast<QLineEdit*>(c)) {
        e->selectAll();
        QTest::keyClicks(e, typed);
    } else if (auto combo = qobject_cast<QComboBox*>(c)) {
        // findText gives the item's index, so "N" is chosen the way the list itself offers it.
        combo->setCurrentIndex(combo->findText(typed));
    } else {
        w->tabAdult->setCurrentIndex(2);
        QTest::keyClicks(c, typed);
    }
    // Both checks make sure the edit really took effect. Without them, a Cancel that did nothing
    // would still pass.
    QVERIFY(shown() != shows);
    QVERIFY(w->cmdSave->isEnabled());

    // Cancel is pressed on the page named in the row, which shows that it works whichever page is
    // current.
    w->tabAdult->setCurrentIndex(cancelOn);
    w->cmdCancel->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.newStateButtons(), QStringLiteral("11111"));
    // After Cancel the record label returns to the position of the one stored adult.
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 1 of 1"));
    QCOMPARE(shown(), shows); // the stored value again

    // Another edit, saved: nothing cancelled is written with it.
    w->txtCity->setText(QStringLiteral("Troy"));
    // The city edit alone must turn Save back on after Cancel turned it off.
    QVERIFY(w->cmdSave->isEnabled());
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.field(1, "City").toString(), QStringLiteral("Troy"));
    // The cancelled field still holds the value read before any edit.
    QCOMPARE(db.field(1, field), stored);
    QCOMPARE(shown(), shows);
    // Neither Cancel nor the save may raise a prompt.
    QCOMPARE(db.prompts(), 0);
}

void tst_adultRecord::active_data()
{
    // index is the combo box's expected current index. -1 means the stored value matches no item,
    // and pick names an item to choose before Save.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pick"); // "" picks nothing
    QTest::addColumn<QString>("saved");
    // "Y" is item 0 and "N" is item 1. A Null or empty Active shows item 0 and is saved as "Y".
    QTest::newRow("Y") << QVariant("Y") << 0 << "" << "Y";
    QTest::newRow("N") << QVariant("N") << 1 << "" << "N";
    QTest::newRow("Null") << QVariant() << 0 << "" << "Y";
    QTest::newRow("empty") << QVariant("") << 0 << "" << "Y";
    // A value that is not in the list selects nothing and is written back as stored, unless an
    // item is picked.
    QTest::newRow("other value kept") << QVariant("X") << -1 << "" << "X";
    QTest::newRow("other value, N picked") << QVariant("X") << -1 << "N" << "N";
    // Matching is case-sensitive: a stored "y" selects no item and stays "y".
    QTest::newRow("lower-case y kept") << QVariant("y") << -1 << "" << "y";
}

void tst_adultRecord::active()
{
    QFETCH(QVariant, stored);
    QFETCH(int, index);
    QFETCH(QString, pick);
    QFETCH(QString, saved);
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), stored);
    frmAdults* w = db.open();
    w->optActive_Inactive->click();
    QCOMPARE(w->comActive->currentIndex(), index);
    // Without a pick, the middle initial is edited instead, so Save still writes the row.
    if (!pick.isEmpty())
        w->comActive->setCurrentText(pick);
    else
        w->txtMi->setText(QStringLiteral("Q"));
    w->cmdSave->click();
    QCOMPARE(db.field(1, "Active").toString(), saved);
}

void tst_adultRecord::yearBoxes_data()
{
    // Typed year text and the number expected in both year columns afterwards.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("saved");
    QTest::newRow("number") << "12" << 12;
    // Only the leading digits count: "2x" saves 2 and "1 " saves 1. Text with no leading digit, or
    // no text at all, saves 0.
    QTest::newRow("leading number") << "2x" << 2;
    QTest::newRow("blank inside") << "1 " << 1;
    QTest::newRow("no number") << "ab" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_adultRecord::yearBoxes()
{
    QFETCH(QString, typed);
    QFETCH(int, saved);
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    // Both columns start at 7, so a saved 0 shows a real write rather than an untouched column.
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Years_In_Scouts", 7}, {"Years_In_Other_Pack", 7}});
    frmAdults* w = db.open();
    // The same text goes into both year boxes, and one save covers both.
    w->txtYearsInScouts->setText(typed);
    w->txtYearsInOtherPack->setText(typed);
    w->cmdSave->click();
    QCOMPARE(db.field(1, "Years_In_Scouts").toInt(), saved);
    QCOMPARE(db.field(1, "Years_In_Other_Pack").toInt(), saved);
}

// A number box's number is written only when the box can show it back
// whole: a number longer than the box (also one no double holds) is refused
// with a message, the focus goes to the box, and nothing is written.
void tst_adultRecord::numberLongerThanBoxRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    // Each of the two year boxes gets one row for every typed/number pair from
    // NumbersPastTwoCharacters. The row name joins the box name and the typed text.
    for (const char* box : {"txtYearsInOtherPack", "txtYearsInScouts"}) {
        for (const auto& [typed, number] : NumbersPastTwoCharacters())
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(box), typed))) << box << typed << number;
    }
}

void tst_adultRecord::numberLongerThanBoxRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    // The refusal check runs in the fixture, which is given the table, its key column, the box,
    // the texts and the starting values 7 and 8 for the two year columns.
    db.numberLongerThanBoxRefused(QStringLiteral("Adults"), QStringLiteral("Adult_SID"), box, typed, number,
                                  {{"Years_In_Scouts", 7}, {"Years_In_Other_Pack", 8}});
}

void tst_adultRecord::assignedDenClearedAtEverySave()
{
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    // The adult starts linked to den 50.
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 50}});
    frmAdults* w = db.open();
    // The only edit is to the city, yet saving it clears the den link.
    w->txtCity->setText(QStringLiteral("Elm"));
    w->cmdSave->click();
    QVERIFY(db.field(1, "Assigned_Den_SID").isNull());
    // A new adult too.
    w->cmdNew->click();
    w->txtLast->setText(QStringLiteral("Baker"));
    w->cmdSave->click();
    QVERIFY(db.field(2, "Assigned_Den_SID").isNull());
    // Both rows in Adults hold a Null den link.
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Adults Where Assigned_Den_SID Is Null")), 2);
}

void tst_adultRecord::maxLengths()
{
    AdultDb db;
    frmAdults* w = db.open();
    // The number of characters each box accepts from typing.
    const QList<QPair<QLineEdit*, int>> limits = {
        {w->txtFirst, 40}, {w->txtLast, 40},      {w->txtMi, 1},           {w->txtAddress, 40},
        {w->txtPhone, 20}, {w->txtCity, 25},      {w->txtState, 30},       {w->txtZip, 10},
        {w->txtEmail, 100}, {w->txtWorkPhone, 20}, {w->txtPackStartDate, 10}, {w->txtYearsInOtherPack, 2},
        {w->txtYearsInScouts, 2}};
    // The typing limit comes from RecordControls::TypingLimit, while maxLength stays at Qt's
    // default of 32767. A stored text longer than the limit, such as the 36-character city in
    // storedTextsWrittenBackUnchanged, can therefore still be shown whole.
    for (const auto& [box, limit] : limits)
        QVERIFY2(RecordControls::TypingLimit(box) == limit && box->maxLength() == 32767,
                 qPrintable(box->objectName()));
    QCOMPARE(RecordControls::TypingLimit(w->txtDOB), 0); // no limit
}

// A note with CR LF breaks and a text longer than its box, both left
// untouched, are written back byte for byte when another field is saved;
// lines the user types are stored with CR LF.
void tst_adultRecord::storedTextsWrittenBackUnchanged()
{
    AdultDb db;
    // 36 characters, more than the 25 the city box accepts from typing.
    const QString longCity = QString(36, QLatin1Char('c'));
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                QVariantMap{{"Note", QStringLiteral("line 1\r\nline 2\r\n")}});
    // The long city is put in with a direct update rather than through addAdult.
    MainDB.Execute(QStringLiteral("Update Adults Set City = ? Where Adult_SID = 1"), {longCity});
    frmAdults* w = db.open();
    // The whole 36 characters are shown, not cut to the typing limit.
    QCOMPARE(w->txtCity->text(), longCity);
    // The middle initial is edited so that Save writes the row, which includes the untouched note
    // and city.
    w->txtMi->setText(QStringLiteral("Q"));
    w->cmdSave->click();
    QCOMPARE(db.field(1, "Note").toString(), QStringLiteral("line 1\r\nline 2\r\n"));
    QCOMPARE(db.field(1, "City").toString(), longCity);

    // The new note has an LF break only, and it is stored with CR LF as "one\r\ntwo".
    w->txtNote->setPlainText(QStringLiteral("one\ntwo"));
    w->cmdSave->click();
    QCOMPARE(db.field(1, "Note").toString(), QStringLiteral("one\r\ntwo"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_adultRecord::packStartDateCannotLeaveTheBox()
{
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    frmAdults* w = db.open();
    // The window is made active so that focus moves are real and QApplication::focusWidget reports
    // them.
    QApplication::setActiveWindow(w);
    w->txtPackStartDate->setFocus();
    // February 30 does not exist, so the text is not a valid date.
    w->txtPackStartDate->setText(QStringLiteral("2/30/2004"));
    // Tab starts the check on leaving: exactly one message box whose prompt starts with "Invalid
    // Date format", and the focus stays in the box.
    QTest::keyClick(w->txtPackStartDate, Qt::Key_Tab);
    QCOMPARE(db.boxes.count(), 1);
    QVERIFY(db.boxes.last().prompt.startsWith(QStringLiteral("Invalid Date format")));
    QCOMPARE(QApplication::focusWidget(), w->txtPackStartDate);

    // Corrected or emptied, the focus leaves.
    w->txtPackStartDate->setText(QString());
    // An empty box passes the check: no second message box, and Tab moves the focus on.
    QTest::keyClick(w->txtPackStartDate, Qt::Key_Tab);
    QCOMPARE(db.boxes.count(), 1);
    QVERIFY(QApplication::focusWidget() != w->txtPackStartDate);
}

void tst_adultRecord::badDateRefusedOnSave_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("birth date") << "txtDOB";
    QTest::newRow("pack start date") << "txtPackStartDate";
}

void tst_adultRecord::badDateRefusedOnSave()
{
    QFETCH(QString, box);
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Birth_date", QDate(1970, 1, 2)}});
    frmAdults* w = db.open();
    QApplication::setActiveWindow(w);
    // The wait makes sure the window is active before focus is checked after Save.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtCity->setText(QStringLiteral("Elm"));
    w->findChild<QLineEdit*>(box)->setText(QStringLiteral("not a date"));
    // The focus is moved to the city box first, so finding it in the date box after Save shows
    // that the refusal put it there.
    w->txtCity->setFocus();
    w->cmdSave->click();
    // The date message, nothing written, Save still on, the edits on screen,
    // the focus in the refused box.
    QCOMPARE(db.boxes.count(), 1);
    QVERIFY(db.boxes.last().prompt.startsWith(QStringLiteral("Invalid Date format")));
    QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit*>(box));
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(w->txtCity->text(), QStringLiteral("Elm"));
    QCOMPARE(w->findChild<QLineEdit*>(box)->text(), QStringLiteral("not a date"));
    // The city column was never written, so it is still Null.
    QVERIFY(db.field(1, "City").isNull());
    // The stored birth date is unchanged in both rows, including the pack start row.
    QCOMPARE(db.field(1, "Birth_date").toDate(), QDate(1970, 1, 2));
    QCOMPARE(db.errors.reports.size(), 0);

    // Corrected, the save goes through.
    w->findChild<QLineEdit*>(box)->setText(QStringLiteral("3/5/2001"));
    // With a valid date, the same pending edits save: the city is written and Save turns off.
    w->cmdSave->click();
    QCOMPARE(db.field(1, "City").toString(), QStringLiteral("Elm"));
    QVERIFY(!w->cmdSave->isEnabled());
}

void tst_adultRecord::badDateOfNewAdult()
{
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    frmAdults* w = db.open();
    w->cmdNew->click();
    w->txtLast->setText(QStringLiteral("Baker"));
    // Month 13 is invalid, so this save of a new adult must be refused.
    w->txtPackStartDate->setText(QStringLiteral("13/13/2001"));
    w->cmdSave->click();
    // The refused save inserts nothing: there is still one adult, the window stays on the new
    // record and the label reads "Adult (New)".
    QCOMPARE(db.adults(), 1);
    QVERIFY(w->NewRecord);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult (New)"));
    QCOMPARE(db.newStateButtons(), QStringLiteral("00000"));
    // 1/13/2001 is January 13, a valid date, so the next save inserts adult 2, shown as "Adult 2
    // of 2".
    w->txtPackStartDate->setText(QStringLiteral("1/13/2001"));
    w->cmdSave->click();
    QCOMPARE(db.adults(), 2);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 2 of 2"));
}

void tst_adultRecord::calendar_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("pick");
    QTest::newRow("birth date, picked") << "txtDOB" << true;
    QTest::newRow("birth date, cancelled") << "txtDOB" << false;
    QTest::newRow("pack start, picked") << "txtPackStartDate" << true;
    QTest::newRow("pack start, cancelled") << "txtPackStartDate" << false;
}

void tst_adultRecord::calendar()
{
    QFETCH(QString, box);
    QFETCH(bool, pick);
    AdultDb db;
    db.addDen(50, QStringLiteral("Lion"), 1);
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Birth_date", QDate(1970, 1, 2)}, {"Pack_Start_Date", QDate(2000, 9, 1)}});
    frmAdults* w = db.open();
    auto* e = w->findChild<QLineEdit*>(box);
    const QString before = e->text();
    CalendarDate.clear();
    bool seen = false;
    // The handler runs on the next modal dialog. Any other dialog is closed and leaves seen false,
    // so the QVERIFY after the double-click fails.
    onNextModal([&](QWidget* dialog) {
        auto* cal = qobject_cast<dlgCalendar*>(dialog);
        seen = cal != nullptr;
        if (!cal) {
            dialog->close();
            return;
        }
        // Picking selects 2001-03-05 and confirms it. Otherwise the calendar is cancelled.
        if (pick) {
            cal->ccCalendar->setSelectedDate(QDate(2001, 3, 5));
            cal->cmdSelectDate->click();
        } else {
            cal->cmdCancel->click();
        }
    });
    // A double-click in the date box opens the calendar.
    QTest::mouseDClick(e, Qt::LeftButton);
    QVERIFY(seen);
    if (pick) {
        // A picked date is shown as "3/5/2001" and counts as an edit. After Save it is stored in
        // the column that belongs to the box.
        QCOMPARE(e->text(), QStringLiteral("3/5/2001"));
        QVERIFY(w->cmdSave->isEnabled());
        w->cmdSave->click();
        QCOMPARE(db.field(1, box == QLatin1String("txtDOB") ? "Birth_date" : "Pack_Start_Date").toDate(),
                 QDate(2001, 3, 5));
    } else {
        // Cancelling the calendar changes neither the text nor the Save button.
        QCOMPARE(e->text(), before);
        QVERIFY(!w->cmdSave->isEnabled());
    }
}

void tst_adultRecord::typicalValuesShowWhole_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::newRow("city of two words") << "txtCity" << "North Olmsted";
    QTest::newRow("home phone with extension") << "txtPhone" << "(440) 555-0143 x2271";
    QTest::newRow("work phone with extension") << "txtWorkPhone" << "(216) 555-0199 x2271";
}

void tst_adultRecord::typicalValuesShowWhole()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    AdultDb db;
    db.addAdult(1, QStringLiteral("Margaret"), QStringLiteral("Vanderhoeven-Kowalczyk"));
    frmAdults* w = db.open();
    auto* box = w->findChild<QLineEdit*>(control);
    QVERIFY(box);
    {
        // The signals of the box are blocked while the text is set, so setting it does not reach
        // the window as an edit.
        const QSignalBlocker quiet(box);
        box->setText(value); // the cursor at its end, the end in view
    }
    QVERIFY(box->isVisible());
    // grab paints the box, which is when the line edit scrolls its text to keep the cursor in
    // view.
    box->grab(); // painted: the box scrolls its text to keep the cursor in view
    // The cursor is at the end and the end is in view. Position 0 at the left edge therefore means
    // the whole value fits in the box.
    QCOMPARE(box->cursorPositionAt(QPoint(0, box->height() / 2)), 0);
}

// A value wider than its box is shown from its start, as after Home, each
// time a record is shown: when the window opens, after Next, after Cancel and
// after a save (by the button, or by Enter in the box typed in). The box the
// user types in keeps the cursor where the user put it.
void tst_adultRecord::longValuesShownFromStart_data()
{
    // The test rows, one per user step, are added by the fixture.
    AdultDb::longValueSteps();
}

void tst_adultRecord::longValuesShownFromStart()
{
    QFETCH(QString, step);
    AdultDb db;
    // 25 characters, wider than the city box shows.
    const QString city = QStringLiteral("North Ridgeville Township");
    db.addAdult(1, QStringLiteral("Margaret"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"City", city}, {"Email", "margaret.vanderhoeven-kowalczyk@northolmstedschools.org"}});
    // A second adult gives the Next step a record to move to.
    db.addAdult(2, QStringLiteral("Christopher"), QStringLiteral("Baker"), QString(), QStringLiteral("Y"),
                {{"City", city}, {"Email", "jb.nwachukwu-delacroix@northolmstedbusinessassociation.org"}});
    frmAdults* w = db.open();
    db.userStep(step, w->txtCity);
    // A failure inside the fixture step cannot return from this function, so the test stops here
    // instead of going on to later checks.
    if (QTest::currentTestFailed())
        return;

    // After the save and Enter steps, the stored city has 24 characters, one fewer than the 25 it
    // started with.
    if (step == QLatin1String("save") || step == QLatin1String("enter"))
        QCOMPARE(scalar(MainDB, QStringLiteral("Select City From Adults Where Adult_SID = 1")).toString(),
                 QStringLiteral("North Ridgeville Townshi"));
    // The fixture checks that the city and e-mail boxes show their values from the start,
    // following the step taken.
    db.checkShownFromStart(step, w->txtCity, {w->txtCity, w->txtEmail}, QStringLiteral("North Rixgeville Township"));
}

void tst_adultRecord::saveOnAFullDisk_data()
{
    QTest::addColumn<bool>("newRecord");
    QTest::newRow("an edit") << false;
    QTest::newRow("a new adult") << true;
}

void tst_adultRecord::saveOnAFullDisk()
{
    QFETCH(bool, newRecord);
    AdultDb db;
    // The fixture runs the full-disk save on Adults, keyed by Adult_SID, either for an edited row
    // or for a new adult.
    db.saveOnAFullDisk(newRecord, QStringLiteral("Adults"), QStringLiteral("Adult_SID"));
}

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_adultRecord)
#include "tst_adultRecord.moc"
