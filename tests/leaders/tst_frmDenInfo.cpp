// The den window: opening, the den's fields, navigation and the caption, the
// record commands, the save prompt, Delete with the den's members, and the
// window's place in the Forms menu.

#include "DenFixture.h"

#include "NumberBoxRows.h"
#include "core/mdiPellmark.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

class tst_frmDenInfo : public QObject {
    Q_OBJECT

private slots:
    void controls();
    void emptyTable();
    // Each slot ending in _data fills the table of rows that QTest feeds, one run per row, to the
    // slot of the same name without the suffix.
    void buttonStates_data();
    void buttonStates();
    void prevAtTheOnlyDen();
    void newThenSave_data();
    void newThenSave();
    void shownValues_data();
    void shownValues();
    void leadingNumbers_data();
    void leadingNumbers();
    void numberLongerThanBoxRefused_data();
    void numberLongerThanBoxRefused();
    void cancel_data();
    void cancel();
    void deleteDen_data();
    void deleteDen();
    void refusedLastWriteKeepsAll_data();
    void refusedLastWriteKeepsAll();
    void savePrompt_data();
    void savePrompt();
    void noPrompt_data();
    void noPrompt();
    void promptYesWithoutType();
    void closeByFrameAsksNothing();
    void enterSaves();
    void databaseRefusalKeepsEdits();
    void openedFromFormsMenu();

    // Faults mended.
    void memberButtonsOnlyWithStoredDen();
    void refusedNewDenStaysPending();
    void typeNamingNoEntryShowsNone_data();
    void typeNamingNoEntryShowsNone();
    void escDoesNotDelete();
    void storedNameLongerThanItsBox();
    void enterOnAFocusedButton_data();
    void enterOnAFocusedButton();
};

// Checks the fixed make-up of the window, then that the first den by number is shown with no box
// or error report raised.
void tst_frmDenInfo::controls()
{
    DenDb db;
    addThreeDens(db);
    frmDenInfo* w = db.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Den Information"));
    QCOMPARE(w->FraDen->title(), QStringLiteral("Den"));
    QCOMPARE(w->FraScouts->title(), QStringLiteral("Scouts"));
    QCOMPARE(w->FraDenLeaders->title(), QStringLiteral("Den Leaders"));
    // TypingLimit caps typing only; storedNameLongerThanItsBox expects a longer stored name still
    // to be shown whole.
    QCOMPARE(RecordControls::TypingLimit(w->txtDenNumber), 2);
    QCOMPARE(RecordControls::TypingLimit(w->txtDenName), 40);
    QCOMPARE(RecordControls::TypingLimit(w->txtYearStarted), 4);
    QVERIFY(!w->comDenType->isEditable());
    QStringList types;
    for (int i = 0; i < w->comDenType->count(); ++i)
        types << w->comDenType->itemText(i);
    // The sixth entry, a single blank at index 5, is the type a new den starts with and is saved
    // with when left untouched, as emptyTable and newThenSave check.
    QCOMPARE(types, (QStringList{"Tiger", "Wolf", "Bear", "Webelos (1st Yr)", "Webelos (2nd Yr)", " "}));
    // Active is editable, so stored text other than Y or N can be shown, as the typed active text
    // row of shownValues expects.
    QVERIFY(w->txtActive->isEditable());
    QCOMPARE(w->txtActive->count(), 2);
    QCOMPARE(w->txtActive->itemText(0), QStringLiteral("Y"));
    QCOMPARE(w->txtActive->itemText(1), QStringLiteral("N"));
    QCOMPARE(w->lstScouts->selectionMode(), QAbstractItemView::MultiSelection);
    QCOMPARE(w->lstAdults->selectionMode(), QAbstractItemView::SingleSelection);
    const QList<QPair<QPushButton*, QString>> captions{
        {w->cmdNew, "&New"},          {w->cmdSave, "&Save"},     {w->cmdDelete, "&Delete"},
        {w->cmdCancel, "Cancel"},     {w->cmdExit, "&Close"},    {w->cmdFirst, "First"},
        {w->cmdPrevious, "Prev"},     {w->cmdNext, "Next"},      {w->cmdLast, "Last"},
        {w->cmdAddScouts, "Add"},     {w->cmdDelScouts, "Del"},  {w->cmdAddDenLeader, "Add"},
        {w->cmdDelDenLeader, "Del"}};
    // findChild by objectName must return the same button, because the data-driven cases look
    // buttons up by name.
    for (const auto& [button, caption] : captions) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(w->findChild<QPushButton*>(button->objectName()), button);
    }
    // Save being the default button is what lets Return in a field save (enterSaves), while a
    // focused button still takes Return itself (enterOnAFocusedButton).
    QVERIFY(w->cmdSave->isDefault());
    // Sorted by number, whatever the order of storing.
    QCOMPARE(w->txtDenNumber->text(), QStringLiteral("1"));
    QCOMPARE(w->comDenType->currentText(), QStringLiteral("Tiger"));
    QCOMPARE(w->GetDenSID(), 1);
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// With an empty table the caption is empty, CurrentPosition is "0", and the record flags read 101
// in New, Save, Delete order.
void tst_frmDenInfo::emptyTable()
{
    DenDb db;
    frmDenInfo* w = db.open();
    QCOMPARE(w->lblRecordInfo->text(), QString());
    QCOMPARE(db.fields(), QStringLiteral("0000000"));
    QCOMPARE(db.nav(), QStringLiteral("0000"));
    QCOMPARE(db.record(), QStringLiteral("101"));
    QCOMPARE(w->CurrentPosition, QStringLiteral("0"));

    // New fills the defaults: Active Y, the blank type at index 5, the current year, empty number
    // and name, and on an empty table the id it will use is 1.
    w->cmdNew->click();
    QCOMPARE(db.fields(), QStringLiteral("1111111"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den (New)"));
    QCOMPARE(w->txtActive->currentText(), QStringLiteral("Y"));
    QCOMPARE(w->comDenType->currentText(), QStringLiteral(" "));
    QCOMPARE(w->comDenType->currentIndex(), 5);
    QCOMPARE(w->txtYearStarted->text(), thisYear());
    QCOMPARE(w->txtDenNumber->text(), QString());
    QCOMPARE(w->txtDenName->text(), QString());
    QCOMPARE(w->GetDenSID(), 1);
    QCOMPARE(db.dens(), 0); // written only by Save
    QCOMPARE(db.boxes.count(), 0);
}

// Each flag string holds one character per button in the order named beside its column, 1 meaning
// on.
void tst_frmDenInfo::buttonStates_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("newRecord");
    QTest::addColumn<QString>("nav");     // First, Prev, Next, Last
    QTest::addColumn<QString>("record");  // New, Save, Delete
    QTest::addColumn<QString>("members"); // the four member buttons
    QTest::addColumn<QString>("caption");
    // With no den only the caption and record flags change on New: the caption becomes Den (New),
    // New goes off and Save comes on.
    QTest::newRow("no den") << 0 << 0 << false << "0000" << "101" << "0000" << "";
    QTest::newRow("no den, new") << 0 << 0 << true << "0000" << "010" << "0000" << "Den (New)";
    // At the only den First and Prev are on and Next and Last off, the same pattern as the last of
    // three; prevAtTheOnlyDen presses Prev there.
    QTest::newRow("only den") << 1 << 1 << false << "1100" << "101" << "1111" << "Den 1 of 1";
    QTest::newRow("only den, new") << 1 << 1 << true << "0000" << "010" << "0000" << "Den (New)";
    // Rows with newRecord set expect every nav and member button off whatever the position, since
    // the pending den is not yet stored.
    QTest::newRow("first of three") << 3 << 1 << false << "0011" << "101" << "1111" << "Den 1 of 3";
    QTest::newRow("middle of three") << 3 << 2 << false << "1111" << "101" << "1111" << "Den 2 of 3";
    QTest::newRow("last of three") << 3 << 3 << false << "1100" << "101" << "1111" << "Den 3 of 3";
    QTest::newRow("middle of three, new") << 3 << 2 << true << "0000" << "010" << "0000" << "Den (New)";
}

// Seeds count Wolf dens where den i has id i and number i, opens at position and optionally
// presses New; a stored den shown must have number equal to position because numbers order the
// set.
void tst_frmDenInfo::buttonStates()
{
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(bool, newRecord);
    QFETCH(QString, nav);
    QFETCH(QString, record);
    QFETCH(QString, members);
    QFETCH(QString, caption);
    DenDb db;
    for (int i = 1; i <= count; ++i)
        db.addDen(i, QStringLiteral("Wolf"), i);
    frmDenInfo* w = db.openAt(position);
    if (newRecord)
        w->cmdNew->click();
    QCOMPARE(db.nav(), nav);
    QCOMPARE(db.record(), record);
    QCOMPARE(db.members(), members);
    QCOMPARE(w->lblRecordInfo->text(), caption);
    QCOMPARE(w->NewRecord, newRecord);
    if (!newRecord && count > 0)
        QCOMPARE(w->txtDenNumber->text(), QString::number(position));
    QCOMPARE(db.boxes.count(), 0);
}

// One den with id 4 and number 6: Prev and First at position 1 leave it shown with the same
// caption and raise no error report.
void tst_frmDenInfo::prevAtTheOnlyDen()
{
    DenDb db;
    db.addDen(4, QStringLiteral("Bear"), 6);
    frmDenInfo* w = db.open();
    w->cmdPrevious->click();
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den 1 of 1"));
    QCOMPARE(w->txtDenNumber->text(), QStringLiteral("6"));
    QCOMPARE(db.nav(), QStringLiteral("1100"));
    w->cmdFirst->click();
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den 1 of 1"));
    QCOMPARE(db.errors.reports.size(), 0);
}

// The new den's id is one past the highest stored id, not the count: ids 3, 9 and 4 give 10, and
// an empty table gives 1.
void tst_frmDenInfo::newThenSave_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("newId");
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty table") << QList<int>{} << 1 << "Den 1 of 1";
    QTest::newRow("filled table") << QList<int>{3, 9, 4} << 10 << "Den 4 of 4";
}

// Stores the given ids with numbers 1, 2, 3 in storing order, then presses New and Save without
// touching a field.
void tst_frmDenInfo::newThenSave()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, newId);
    QFETCH(QString, caption);
    DenDb db;
    for (int i = 0; i < stored.size(); ++i)
        db.addDen(stored[i], QStringLiteral("Wolf"), i + 1);
    frmDenInfo* w = db.open();
    w->cmdNew->click();
    QCOMPARE(w->GetDenSID(), newId);
    w->cmdSave->click();

    // Saved untouched: number 0, the blank type, Active "Y", this year.
    QCOMPARE(db.dens(), stored.size() + 1);
    QCOMPARE(db.den(newId, "Den_Number").toInt(), 0);
    QCOMPARE(db.den(newId, "Den_Type").toString(), QStringLiteral(" "));
    QCOMPARE(db.den(newId, "Active").toString(), QStringLiteral("Y"));
    QCOMPARE(db.den(newId, "Year_Started").toString(), thisYear());
    QCOMPARE(db.den(newId, "Den_Name").toString(), QString());

    // Shown as the last den of the open set, with the text as typed.
    QCOMPARE(w->lblRecordInfo->text(), caption);
    QCOMPARE(w->txtDenNumber->text(), QString());
    // Placed last, the new den has First and Prev on and Next and Last off, and its member buttons
    // come on now that it is stored.
    QCOMPARE(db.nav(), QStringLiteral("1100"));
    QCOMPARE(db.record(), QStringLiteral("101"));
    QCOMPARE(db.members(), QStringLiteral("1111"));
    QCOMPARE(w->GetDenSID(), newId);
    QVERIFY(!w->NewRecord);
    QCOMPARE(db.boxes.count(), 0);

    // Numbered 0 it sorts first, but only when the set is opened again.
    if (!stored.isEmpty()) {
        // Prev reaches the stored den with the highest number; with three stored that is number 3,
        // shown as Den 3 of 4.
        w->cmdPrevious->click();
        QCOMPARE(w->txtDenNumber->text(), QString::number(stored.size()));
        QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den %1 of %2").arg(stored.size()).arg(stored.size() + 1));
        // Last returns to the saved den, so it kept its place at the end of the open set.
        w->cmdLast->click();
        QCOMPARE(w->GetDenSID(), newId);
    }
}

// Missing values show an empty number and Active but a year of 0; Active shows any stored text,
// such as Yes.
void tst_frmDenInfo::shownValues_data()
{
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("year");
    QTest::addColumn<QVariant>("active");
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<QString>("yearText");
    QTest::addColumn<QString>("activeText");
    QTest::newRow("stored values") << QVariant(4) << QVariant("Cubs") << QVariant(1999) << QVariant("N") << "4"
                                   << "1999" << "N";
    QTest::newRow("missing values") << QVariant() << QVariant() << QVariant() << QVariant() << "" << "0" << "";
    QTest::newRow("typed active text") << QVariant(12) << QVariant("") << QVariant(0) << QVariant("Yes") << "12"
                                       << "0" << "Yes";
}

// Each row stores one Webelos (1st Yr) den with the given values and compares the box texts.
void tst_frmDenInfo::shownValues()
{
    QFETCH(QVariant, number);
    QFETCH(QVariant, name);
    QFETCH(QVariant, year);
    QFETCH(QVariant, active);
    QFETCH(QString, numberText);
    QFETCH(QString, yearText);
    QFETCH(QString, activeText);
    DenDb db;
    db.addDen(1, QStringLiteral("Webelos (1st Yr)"), number, name, year, active);
    frmDenInfo* w = db.open();
    QCOMPARE(w->txtDenNumber->text(), numberText);
    QCOMPARE(w->txtDenName->text(), name.toString());
    QCOMPARE(w->txtYearStarted->text(), yearText);
    QCOMPARE(w->txtActive->currentText(), activeText);
    QCOMPARE(w->comDenType->currentText(), QStringLiteral("Webelos (1st Yr)"));
    // Loading a den into the boxes leaves Save off, so only later edits turn it on.
    QVERIFY(!w->cmdSave->isEnabled());
}

// Only the leading digits are written, after leading blanks: 3a gives 3, 19x9 gives 19, a blank
// then 5 gives 5, and no digits give 0; an empty year box is written as the current year.
void tst_frmDenInfo::leadingNumbers_data()
{
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<QString>("yearText");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("yearShown");
    QTest::newRow("leading digits") << "3a" << "19x9" << 3 << "19" << "19x9";
    QTest::newRow("no digits") << "ab" << "ab" << 0 << "0" << "ab";
    QTest::newRow("blank first") << " 5" << "2004" << 5 << "2004" << "2004";
    QTest::newRow("empty boxes") << "" << "" << 0 << thisYear() << thisYear();
}

// Starts from den number 8, name Bears, year 1990; setting the box text alone turns Save on.
void tst_frmDenInfo::leadingNumbers()
{
    QFETCH(QString, numberText);
    QFETCH(QString, yearText);
    QFETCH(int, number);
    QFETCH(QString, year);
    QFETCH(QString, yearShown);
    DenDb db;
    db.addDen(1, QStringLiteral("Bear"), 8, QStringLiteral("Bears"), 1990);
    frmDenInfo* w = db.open();
    w->txtDenNumber->setText(numberText);
    w->txtYearStarted->setText(yearText);
    QVERIFY(w->cmdSave->isEnabled());
    w->cmdSave->click();
    QCOMPARE(db.den(1, "Den_Number").toInt(), number);
    QCOMPARE(db.den(1, "Year_Started").toString(), year);
    // An empty year box is filled with the year written; other texts stay.
    QCOMPARE(w->txtYearStarted->text(), yearShown);
    // The number box keeps the typed text, so 3a is still shown although 3 was written.
    QCOMPARE(w->txtDenNumber->text(), numberText);
    QVERIFY(!w->cmdSave->isEnabled());
    // The window stays on the same den, and non-numeric text raises no message, unlike a number
    // longer than its box.
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den 1 of 1"));
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// A number box's number is written only when the box can show it back
// whole: a number longer than the box (also one no double holds) is refused
// with a message, the focus goes to the box, and nothing is written.
void tst_frmDenInfo::numberLongerThanBoxRefused_data()
{
    // The message carries the number as it reads back: 1e5 as 100000, 1e2 as 100 (three digits
    // against 2), 1e4 as 10000 (five against 4), 9e99 as 9e+99, and 1e309, which overflows a
    // double, as typed.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("den number 1e309") << "txtDenNumber" << "1e309" << NumberTooLongMessage("1e309", 2);
    QTest::newRow("den number 1e5") << "txtDenNumber" << "1e5" << NumberTooLongMessage("100000", 2);
    QTest::newRow("den number 1e2") << "txtDenNumber" << "1e2" << NumberTooLongMessage("100", 2);
    QTest::newRow("year started 1e309") << "txtYearStarted" << "1e309" << NumberTooLongMessage("1e309", 4);
    QTest::newRow("year started 1e5") << "txtYearStarted" << "1e5" << NumberTooLongMessage("100000", 4);
    QTest::newRow("year started 1e4") << "txtYearStarted" << "1e4" << NumberTooLongMessage("10000", 4);
    QTest::newRow("year started 9e99") << "txtYearStarted" << "9e99" << NumberTooLongMessage("9e+99", 4);
}

// A name edit rides along to show the refusal stops the whole save: name, number and year keep
// their stored values and Save stays on for another try.
void tst_frmDenInfo::numberLongerThanBoxRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    DenDb db;
    db.addDen(1, QStringLiteral("Bear"), 8, QStringLiteral("Bears"), 1990);
    frmDenInfo* w = db.open();
    auto* e = w->findChild<QLineEdit*>(box);
    QVERIFY(e);
    w->txtDenName->setText(QStringLiteral("Edited"));
    e->setText(typed);
    w->cmdSave->click();
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, message);
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(w->focusWidget(), e);
    QCOMPARE(e->text(), typed);
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(db.den(1, "Den_Name").toString(), QStringLiteral("Bears"));
    QCOMPARE(db.den(1, "Den_Number").toInt(), 8);
    QCOMPARE(db.den(1, "Year_Started").toInt(), 1990);

    // With a number that fits, the same save goes through with no second box and writes the held
    // name edit.
    e->setText(QStringLiteral("12"));
    w->cmdSave->click();
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.den(1, "Den_Name").toString(), QStringLiteral("Edited"));
}

// Cancelling an edit stays on den 2 with its stored name; cancelling a new den lands on the last
// den, Den 3 of 3 showing Bears, or with none stored shows None with only New on.
void tst_frmDenInfo::cancel_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("newRecord");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nav");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("edit") << 3 << false << "Den 2 of 3" << "1111" << "101" << "1111" << "Wolves";
    QTest::newRow("new den, dens stored") << 3 << true << "Den 3 of 3" << "1100" << "101" << "1111" << "Bears";
    QTest::newRow("new den, none stored") << 0 << true << "None" << "0000" << "100" << "0000" << "";
}

// Opens at den 2 when dens exist, else on the empty table, optionally presses New, edits the name
// and cancels.
void tst_frmDenInfo::cancel()
{
    QFETCH(int, count);
    QFETCH(bool, newRecord);
    QFETCH(QString, caption);
    QFETCH(QString, nav);
    QFETCH(QString, record);
    QFETCH(QString, members);
    QFETCH(QString, shownName);
    DenDb db;
    if (count)
        addThreeDens(db);
    frmDenInfo* w = db.openAt(count ? 2 : 0);
    if (newRecord)
        w->cmdNew->click();
    w->txtDenName->setText(QStringLiteral("Edited"));
    w->cmdCancel->click();
    QCOMPARE(w->lblRecordInfo->text(), caption);
    QCOMPARE(w->txtDenName->text(), shownName);
    QCOMPARE(db.nav(), nav);
    QCOMPARE(db.record(), record);
    QCOMPARE(db.members(), members);
    // The field flags follow whether any den is stored, not whether one was pending.
    QCOMPARE(db.fields(), count ? QStringLiteral("1111111") : QStringLiteral("0000000"));
    QVERIFY(!w->NewRecord);
    QCOMPARE(db.dens(), count);
    // No row may carry the edited name, whichever den it was typed into.
    QCOMPARE(rowCount(MainDB, "Select * From Dens Where Den_Name = 'Edited'"), 0);
    QCOMPARE(db.boxes.count(), 0);

    // The window goes on as before: a new den after the cancel is saved.
    w->cmdNew->click();
    w->cmdSave->click();
    QCOMPARE(db.dens(), count + 1);
    QCOMPARE(db.errors.reports.size(), 0);
}

// After a delete the window shows the den before the deleted one, or the next when the first went:
// deleting id 1 shows id 2 as Den 1 of 2, id 2 shows id 1, and id 3 shows id 2 as Den 2 of 2;
// firstPrevOn is the expected state of First and Prev afterwards.
void tst_frmDenInfo::deleteDen_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("shownSid");
    QTest::addColumn<bool>("firstPrevOn");
    // Dens 1, 2 and 3 in number order; the den at position p has id p.
    QTest::newRow("first") << 3 << 1 << "Den 1 of 2" << 2 << false;
    QTest::newRow("middle") << 3 << 2 << "Den 1 of 2" << 1 << true;
    QTest::newRow("last") << 3 << 3 << "Den 2 of 2" << 2 << true;
    // Deleting the only den empties the set, marked by the caption None and shownSid 0.
    QTest::newRow("only") << 1 << 1 << "None" << 0 << false;
}

void tst_frmDenInfo::deleteDen()
{
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(int, shownSid);
    QFETCH(bool, firstPrevOn);
    DenDb db;
    const QStringList types{"Tiger", "Wolf", "Bear"};
    for (int i = 1; i <= count; ++i)
        db.addDen(i, types[i - 1], i, types[i - 1] + QStringLiteral("s"));
    const int gone = position;
    // other is a den whose members must survive; with a single den it is 99, an id no den has, so
    // only member rows refer to it.
    const int other = count == 1 ? 99 : (gone == 1 ? 2 : 1);
    // Members of the den to delete, active and not, and of another den.
    db.addScout(10, "Amy", "Adams", "Q", gone);
    db.addScout(11, "Bob", "Baker", QVariant(), gone);
    // Scout 12 is stored with N; the list count of 2 below shows such a scout is not listed.
    db.addScout(12, "Cal", "Clark", QVariant(), gone, QStringLiteral("N"));
    db.addScout(13, "Dot", "Dunn", QVariant(), other);
    db.addAdult(20, "Ann", "Alder");
    db.addAdult(21, "Ben", "Birch");
    // Adult 22 is stored with N; the leader list of 3 below holds adult 20 twice, once per
    // position, plus adult 21, and leaves 22 out.
    db.addAdult(22, "Cy", "Cedar", QVariant(), QStringLiteral("N"));
    db.addAdult(23, "Di", "Dogwood");
    db.lead(20, gone);
    db.lead(20, gone, QStringLiteral("Den Chief")); // two positions in the den
    db.lead(21, gone);
    db.lead(21, other);
    db.lead(22, gone);
    db.lead(23, other);

    frmDenInfo* w = db.openAt(position);
    QCOMPARE(w->GetDenSID(), gone);
    QCOMPARE(w->lstScouts->count(), 2);
    QCOMPARE(w->lstAdults->count(), 3);
    w->txtDenName->setText(QStringLiteral("Edited")); // dropped without a question
    w->cmdDelete->click();

    // Only the deleted den's row goes, so the set shrinks by one.
    QCOMPARE(db.dens(), count - 1);
    QCOMPARE(db.den(gone, "Den_SID"), QVariant());
    // The den's active scouts lose their den; the inactive one keeps it.
    QCOMPARE(db.scoutDen(10), QVariant());
    QCOMPARE(db.scoutDen(11), QVariant());
    QCOMPARE(db.scoutDen(12).toInt(), gone);
    QCOMPARE(db.scoutDen(13).toInt(), other);
    // Its active leaders' positions in it are gone; others stay.
    QCOMPARE(db.positions(20, gone), 0);
    QCOMPARE(db.positions(21, gone), 0);
    QCOMPARE(db.positions(22, gone), 1);
    QCOMPARE(db.positions(21, other), 1);
    QCOMPARE(db.positions(23, other), 1);

    QCOMPARE(w->lblRecordInfo->text(), caption);
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
    // When a den remains it is shown with its stored values; otherwise the record flags read 100,
    // where a table opened empty reads 101, and CurrentPosition returns to "0".
    if (shownSid) {
        QCOMPARE(w->GetDenSID(), shownSid);
        QCOMPARE(w->txtDenNumber->text(), QString::number(shownSid));
        QCOMPARE(w->txtDenName->text(), types[shownSid - 1] + QStringLiteral("s"));
        QCOMPARE(w->cmdFirst->isEnabled(), firstPrevOn);
        QCOMPARE(w->cmdPrevious->isEnabled(), firstPrevOn);
        QVERIFY(!w->cmdSave->isEnabled());
        QCOMPARE(db.members(), QStringLiteral("1111"));
        QCOMPARE(db.fields(), QStringLiteral("1111111"));
    } else {
        QCOMPARE(db.fields(), QStringLiteral("0000000"));
        QCOMPARE(db.nav(), QStringLiteral("0000"));
        QCOMPARE(db.record(), QStringLiteral("100"));
        QCOMPARE(db.members(), QStringLiteral("0000"));
        QCOMPARE(w->txtDenName->text(), QString());
        QCOMPARE(w->lstScouts->count(), 0);
        QCOMPARE(w->lstAdults->count(), 0);
        QCOMPARE(w->CurrentPosition, QStringLiteral("0"));
    }
}

// Each row adds a trigger refusing only the final row the command writes, by ABORT or ROLLBACK:
// the delete of den 2 for Delete, the update of scout 11 for Del of scouts, so earlier writes of
// the command must be undone too.
void tst_frmDenInfo::refusedLastWriteKeepsAll_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("when"); // the last row the command writes
    QTest::addColumn<QString>("raise");
    for (const char* raise : {"ABORT", "ROLLBACK"}) {
        QTest::addRow("Delete, %s", raise) << "cmdDelete" << "Dens" << "DELETE" << "old.Den_SID = 2" << raise;
        QTest::addRow("Del of scouts, %s", raise)
            << "cmdDelScouts" << "Scouts" << "UPDATE" << "old.Scout_SID = 11" << raise;
    }
}

// The file refuses the last row that Delete or Del of scouts writes: every
// table, both lists, the counts and the den on screen stay as they were, and
// the trigger's message is the one error reported.
void tst_frmDenInfo::refusedLastWriteKeepsAll()
{
    QFETCH(QString, button);
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, when);
    QFETCH(QString, raise);
    DenDb db;
    addThreeDens(db);
    db.addScout(10, "Amy", "Adams", "Q", 2);
    db.addScout(11, "Bob", "Baker", QVariant(), 2);
    db.addAdult(20, "Ann", "Alder");
    db.addAdult(21, "Ben", "Birch");
    db.lead(20, 2);
    db.lead(20, 2, QStringLiteral("Den Chief"));
    db.lead(21, 2);
    // refuseWrite names its trigger Refuse_ followed by table and event, the name dropped below.
    refuseWrite(MainDB, table, event, when, raise, QStringLiteral("Kept for the test"));
    frmDenInfo* w = db.openAt(2);
    QCOMPARE(w->GetDenSID(), 2);
    w->lstScouts->selectAll();
    w->lstAdults->selectAll();
    // A snapshot of every row of MainDB, compared after the refused command to show nothing was
    // partly written.
    const QStringList rows = allRows(MainDB);
    const QStringList scouts = db.texts(w->lstScouts);
    const QStringList leaders = db.texts(w->lstAdults);
    QCOMPARE(scouts.size(), 2);
    QCOMPARE(leaders.size(), 3); // one entry per position
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.errors.reports.first().description, QStringLiteral("Kept for the test"));
    QCOMPARE(allRows(MainDB), rows);
    // No transaction may be left open after the refusal, whichever way the trigger raised it.
    QVERIFY(!MainDB.InTransaction());
    QCOMPARE(db.texts(w->lstScouts), scouts);
    QCOMPARE(db.texts(w->lstAdults), leaders);
    QCOMPARE(w->GetDenSID(), 2);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den 2 of 3"));
    QCOMPARE(w->txtDenName->text(), QStringLiteral("Wolves"));

    // Once the file takes the write, the command does it whole.
    MainDB.Execute(QStringLiteral("Drop Trigger [Refuse_%1_%2]").arg(table, event));
    w->lstScouts->selectAll();
    w->lstAdults->selectAll();
    w->findChild<QPushButton*>(button)->click();
    // The error count stays at the one from the refusal.
    QCOMPARE(db.errors.reports.size(), 1);
    // Delete removes den 2 and leaves two dens; Del of scouts keeps all three.
    QCOMPARE(db.dens(), button == QLatin1String("cmdDelete") ? 2 : 3);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Scouts Where Assigned_Den_SID Is Null")), 2);
    // Delete also removes den 2's three positions, the only ones stored, while Del of scouts
    // leaves them.
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Den_Assignments")),
             button == QLatin1String("cmdDelete") ? 0 : 3);
}

// Each of the five buttons runs once answering Yes and once No; from den 2, First and Prev land on
// Den 1 of 3, Next and Last on Den 3 of 3, and an empty caption means the window closed.
void tst_frmDenInfo::savePrompt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption"); // after; "" when the window closed
    for (int answer : {int(vbYes), int(vbNo)}) {
        const char* a = answer == vbYes ? "Yes" : "No";
        QTest::newRow(qPrintable(QStringLiteral("First, %1").arg(a))) << "cmdFirst" << answer << "Den 1 of 3";
        QTest::newRow(qPrintable(QStringLiteral("Prev, %1").arg(a))) << "cmdPrevious" << answer << "Den 1 of 3";
        QTest::newRow(qPrintable(QStringLiteral("Next, %1").arg(a))) << "cmdNext" << answer << "Den 3 of 3";
        QTest::newRow(qPrintable(QStringLiteral("Last, %1").arg(a))) << "cmdLast" << answer << "Den 3 of 3";
        QTest::newRow(qPrintable(QStringLiteral("Close, %1").arg(a))) << "cmdExit" << answer << "";
    }
}

// An edited name and type on den 2 make each move or close ask once; Yes writes both edits before
// leaving, No drops them, and the move goes ahead either way.
void tst_frmDenInfo::savePrompt()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, caption);
    DenDb db;
    addThreeDens(db);
    frmDenInfo* w = db.openAt(2);
    w->txtDenName->setText(QStringLiteral("Edited"));
    w->comDenType->setCurrentIndex(2); // Bear
    db.boxes.queue(answer);
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.den(2, "Den_Name").toString(), answer == vbYes ? QStringLiteral("Edited") : QStringLiteral("Wolves"));
    QCOMPARE(db.den(2, "Den_Type").toString(), answer == vbYes ? QStringLiteral("Bear") : QStringLiteral("Wolf"));
    if (caption.isEmpty()) {
        // QTRY_VERIFY processes events while it waits, so the window may go after the click has
        // returned.
        QTRY_VERIFY(db.window.isNull());
    } else {
        QCOMPARE(w->lblRecordInfo->text(), caption);
        QVERIFY(!w->cmdSave->isEnabled());
        // Back on the den: its stored values.
        w->cmdFirst->click();
        w->cmdNext->click();
        QCOMPARE(w->txtDenName->text(), db.den(2, "Den_Name").toString());
        // Coming back raises no further prompt, so the answer left no edit pending.
        QCOMPARE(db.prompts(), 1);
    }
    QCOMPARE(db.errors.reports.size(), 0);
}

// Buttons that must not raise the save prompt even with an unsaved edit.
void tst_frmDenInfo::noPrompt_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("New") << "cmdNew";
    QTest::newRow("Cancel") << "cmdCancel";
    QTest::newRow("Delete") << "cmdDelete";
    QTest::newRow("Add scouts") << "cmdAddScouts";
    QTest::newRow("Add leaders") << "cmdAddDenLeader";
    QTest::newRow("Del scouts") << "cmdDelScouts";
    QTest::newRow("Del leaders") << "cmdDelDenLeader";
}

// The add buttons get a picker set to cancel; no button may show a box or write the edit.
void tst_frmDenInfo::noPrompt()
{
    QFETCH(QString, button);
    DenDb db;
    addThreeDens(db);
    frmDenInfo* w = db.openAt(2);
    w->txtDenName->setText(QStringLiteral("Edited"));
    auto picker = std::make_shared<PickerAnswer>();
    picker->cancel = true;
    const bool adds = button.startsWith(QLatin1String("cmdAdd"));
    if (adds)
        DenDb::answerPicker(picker);
    w->findChild<QPushButton*>(button)->click();
    // The picker appears for the add buttons and only for them.
    QCOMPARE(picker->shown, adds);
    QCOMPARE(db.prompts(), 0);
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(rowCount(MainDB, "Select * From Dens Where Den_Name = 'Edited'"), 0);
    // The add buttons show the den's stored values again.
    if (adds) {
        QCOMPARE(w->txtDenName->text(), QStringLiteral("Wolves"));
        QVERIFY(!w->cmdSave->isEnabled());
    }
    QCOMPARE(db.errors.reports.size(), 0);
}

// Den 2's type is cleared in the table so it shows no entry; Yes to the move's prompt reaches the
// type check, and the move to den 3 still happens with nothing written.
void tst_frmDenInfo::promptYesWithoutType()
{
    DenDb db;
    addThreeDens(db);
    MainDB.Execute(QStringLiteral("Update Dens Set Den_Type = Null Where Den_SID = 2"));
    frmDenInfo* w = db.openAt(2);
    QCOMPARE(w->comDenType->currentIndex(), -1);
    w->txtDenName->setText(QStringLiteral("Edited"));
    db.boxes.queue(vbYes);
    w->cmdNext->click();
    // Two boxes in all, the prompt answered Yes and then the OK-only type error, while prompts()
    // counts only the first.
    QCOMPARE(db.boxes.count(), 2);
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(db.boxes.last().prompt,
             QStringLiteral("A Den Type must be selected. Please select a Den type and Save again."));
    QCOMPARE(db.boxes.last().title, QStringLiteral("Save Error"));
    QCOMPARE(db.boxes.last().buttons, int(vbOKOnly));
    // The move goes on without saving.
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den 3 of 3"));
    QCOMPARE(db.den(2, "Den_Name").toString(), QStringLiteral("Wolves"));
    QCOMPARE(db.den(2, "Den_Type"), QVariant());
    QVERIFY(!w->cmdSave->isEnabled());
}

// Closing the window itself, unlike the Close button, asks nothing even with an edit and a pending
// new den, and neither is written.
void tst_frmDenInfo::closeByFrameAsksNothing()
{
    DenDb db;
    addThreeDens(db);
    frmDenInfo* w = db.open();
    w->txtDenName->setText(QStringLiteral("Edited"));
    w->cmdNew->click();
    w->close();
    QTRY_VERIFY(db.window.isNull());
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.dens(), 3);
    QCOMPARE(db.den(1, "Den_Name").toString(), QStringLiteral("Tigers"));
}

void tst_frmDenInfo::enterSaves()
{
    DenDb db;
    addThreeDens(db);
    frmDenInfo* w = db.open();
    w->activateWindow();
    w->txtDenName->setFocus();
    QTest::keyClick(w->txtDenName, Qt::Key_End); // a value shown stands with the cursor at its start
    QTest::keyClicks(w->txtDenName, QStringLiteral("X"));
    QVERIFY(w->cmdSave->isEnabled());
    // Return reaches the default Save button, so the typed name is written and Save goes off
    // again.
    QTest::keyClick(w->txtDenName, Qt::Key_Return);
    QCOMPARE(db.den(1, "Den_Name").toString(), QStringLiteral("TigersX"));
    QVERIFY(!w->cmdSave->isEnabled());
}

void tst_frmDenInfo::databaseRefusalKeepsEdits()
{
    // The database refuses every change of a den.
    DenDb db;
    addThreeDens(db);
    frmDenInfo* w = db.open();
    // The trigger aborts every update of Dens, so each Save of an existing den fails in the
    // database.
    MainDB.Execute(QStringLiteral("Create Trigger RefuseUpdate Before Update On Dens "
                                  "Begin Select Raise(Abort, 'refused'); End"));
    w->txtDenName->setText(QStringLiteral("Edited"));
    w->cmdSave->click();
    // The refusal is reported once, and the window keeps the edit with Save still on.
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.den(1, "Den_Name").toString(), QStringLiteral("Tigers"));
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(w->txtDenName->text(), QStringLiteral("Edited"));

    // Offered by the prompt, the refused write keeps the den on screen.
    db.boxes.queue(vbYes);
    w->cmdNext->click();
    // Yes to the prompt tries the write, which fails again with a second report; the move is
    // abandoned and den 1 stays shown, unlike promptYesWithoutType where the move goes on.
    QCOMPARE(db.errors.reports.size(), 2);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den 1 of 3"));
    QVERIFY(w->cmdSave->isEnabled());

    // Put right, it is written.
    MainDB.Execute(QStringLiteral("Drop Trigger RefuseUpdate"));
    // One Save then writes both the held name edit and the new year.
    w->txtYearStarted->setText(QStringLiteral("2001"));
    w->cmdSave->click();
    QCOMPARE(db.den(1, "Den_Name").toString(), QStringLiteral("Edited"));
    QCOMPARE(db.den(1, "Year_Started").toInt(), 2001);
    // No new report once the trigger is gone.
    QCOMPARE(db.errors.reports.size(), 2);
}

// The window must be registered with Windows under its class name so the main window's menu item
// can show it inside an MDI subwindow.
void tst_frmDenInfo::openedFromFormsMenu()
{
    DenDb db;
    addThreeDens(db);
    QVERIFY(Windows::IsRegistered(QStringLiteral("frmDenInfo")));
    auto* main = qobject_cast<mdiPellmark*>(Windows::Show(QStringLiteral("mdiPellmark")));
    QVERIFY(main);
    QCOMPARE(main->mnuDenInfo->text(), QStringLiteral("&Den Information ..."));
    main->mnuDenInfo->trigger();
    QPointer<frmDenInfo> w = Windows::Find<frmDenInfo>(QStringLiteral("frmDenInfo"));
    QVERIFY(w);
    QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den 1 of 3"));
    main->mnuDenInfo->trigger(); // one window
    QCOMPARE(main->mdiArea->subWindowList().size(), 1);
    // The window and its subwindow are polled for since both go after the click returns.
    w->cmdExit->click();
    QTRY_VERIFY(w.isNull());
    QTRY_COMPARE(main->mdiArea->subWindowList().size(), 0);
    unloadAllWindows();
}

// ---------------------------------------------------------------------------
// Faults mended

void tst_frmDenInfo::memberButtonsOnlyWithStoredDen()
{
    // A scout and an adult with no den are seeded so the add buttons would have someone to link if
    // they ran.
    DenDb db;
    db.addScout(1, "Amy", "Adams", QVariant(), QVariant());
    db.addAdult(1, "Ann", "Alder");
    frmDenInfo* w = db.open();
    QCOMPARE(db.members(), QStringLiteral("0000")); // empty table
    w->cmdNew->click();
    QCOMPARE(db.members(), QStringLiteral("0000")); // new den, not stored
    w->cmdCancel->click();
    QCOMPARE(db.members(), QStringLiteral("0000"));
    w->cmdNew->click();
    w->cmdSave->click();
    QCOMPARE(db.members(), QStringLiteral("1111")); // stored
    // Deleting the only den, just saved, turns the member buttons off again.
    w->cmdDelete->click();
    QCOMPARE(db.members(), QStringLiteral("0000")); // the last den is gone

    // A disabled button links nobody.
    for (QPushButton* b : {w->cmdAddScouts, w->cmdAddDenLeader}) {
        // A mouse click on a disabled button does nothing, so no modal picker may appear and no
        // link may be written.
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(db.scoutDen(1), QVariant());
    QCOMPARE(rowCount(MainDB, "Select * From Leader_Den_Assignments"), 0);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmDenInfo::refusedNewDenStaysPending()
{
    // A new den whose type was taken away: Save refuses it, and the window
    // stays in the new den: New, Delete and the member buttons stay off.
    DenDb db;
    addThreeDens(db);
    frmDenInfo* w = db.open();
    w->cmdNew->click();
    // Index -1 clears the blank type that New selected.
    w->comDenType->setCurrentIndex(-1);
    w->cmdSave->click();
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().title, QStringLiteral("Save Error"));
    QVERIFY(w->NewRecord);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den (New)"));
    // All three record buttons are off: New and Delete while the new den is pending, and Save
    // until the next change.
    QCOMPARE(db.record(), QStringLiteral("000"));
    QCOMPARE(db.members(), QStringLiteral("0000"));
    QCOMPARE(db.nav(), QStringLiteral("0000"));
    QCOMPARE(db.dens(), 3);

    // The next change brings Save back, and the den is written.
    w->comDenType->setCurrentIndex(0);
    QVERIFY(w->cmdSave->isEnabled());
    w->cmdSave->click();
    QCOMPARE(db.dens(), 4);
    // The new den gets id 4, one past the three stored.
    QCOMPARE(db.den(4, "Den_Type").toString(), QStringLiteral("Tiger"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den 4 of 4"));
    QCOMPARE(db.record(), QStringLiteral("101"));
    QCOMPARE(db.members(), QStringLiteral("1111"));
}

// Stored types that match no entry exactly: null, empty, unknown, and a known name in other letter
// case, so matching is case-sensitive.
void tst_frmDenInfo::typeNamingNoEntryShowsNone_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("missing") << QVariant();
    QTest::newRow("empty") << QVariant(QString(""));
    QTest::newRow("no such type") << QVariant("Lion");
    QTest::newRow("other letter case") << QVariant("bear");
}

// Den 1 is an ordinary Wolf to open on; den 2 carries the odd type and is reached with Next.
void tst_frmDenInfo::typeNamingNoEntryShowsNone()
{
    QFETCH(QVariant, stored);
    DenDb db;
    db.addDen(1, QStringLiteral("Wolf"), 1, QStringLiteral("Wolves"));
    db.addDen(2, stored, 2, QStringLiteral("Odd"));
    frmDenInfo* w = db.open();
    QCOMPARE(w->comDenType->currentText(), QStringLiteral("Wolf"));
    w->cmdNext->click();
    // No entry matches, so the combo shows none (index -1, empty text) rather than the blank entry
    // at index 5.
    QCOMPARE(w->comDenType->currentIndex(), -1);
    QCOMPARE(w->comDenType->currentText(), QString());
    QVERIFY(!w->cmdSave->isEnabled());

    w->txtDenName->setText(QStringLiteral("Edited"));
    w->cmdSave->click();
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt,
             QStringLiteral("A Den Type must be selected. Please select a Den type and Save again."));
    // The refused save leaves the stored type exactly as it was, a null included, and the name
    // unwritten.
    QCOMPARE(db.den(2, "Den_Type"), stored.isNull() ? QVariant() : QVariant(stored.toString()));
    QCOMPARE(db.den(2, "Den_Name").toString(), QStringLiteral("Odd"));

    // Chosen, it is written.
    w->comDenType->setCurrentIndex(3);
    w->cmdSave->click();
    QCOMPARE(db.den(2, "Den_Type").toString(), QStringLiteral("Webelos (1st Yr)"));
    QCOMPARE(db.den(2, "Den_Name").toString(), QStringLiteral("Edited"));
    // No second box: the refused save's message stays the only one.
    QCOMPARE(db.boxes.count(), 1);
}

// Escape on the window and on a focused field must leave every den, the scout's link, the shown
// den and the window itself as they were, and raise no box.
void tst_frmDenInfo::escDoesNotDelete()
{
    DenDb db;
    addThreeDens(db);
    db.addScout(1, "Amy", "Adams", QVariant(), 1);
    frmDenInfo* w = db.open();
    w->activateWindow();
    QTest::keyClick(w, Qt::Key_Escape);
    w->txtDenName->setFocus();
    QTest::keyClick(w->txtDenName, Qt::Key_Escape);
    QCOMPARE(db.dens(), 3);
    QCOMPARE(db.scoutDen(1).toInt(), 1);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Den 1 of 3"));
    QVERIFY(!db.window.isNull());
    QCOMPARE(db.boxes.count(), 0);
}

// A stored name longer than the name box is shown whole and written back as
// it is when another field is saved.
void tst_frmDenInfo::storedNameLongerThanItsBox()
{
    DenDb db;
    const QString name = QStringLiteral("The Mighty Screaming Eagles of the North Wood"); // 45 in a box of 40
    db.addDen(1, QStringLiteral("Wolf"), 3, name);
    frmDenInfo* w = db.open();
    QCOMPARE(w->txtDenName->text(), name);
    // Only the year is edited, so the save must still write the 45-character name whole.
    w->txtYearStarted->setText(QStringLiteral("2004"));
    w->cmdSave->click();
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.den(1, "Den_Name").toString(), name);
    QCOMPARE(db.den(1, "Year_Started").toInt(), 2004);
}

// Enter on a focused button presses that button, not Save.
void tst_frmDenInfo::enterOnAFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name"); // stored name of den 1 afterwards
    // Next and Last move and take the queued No, so den 1 keeps its name; Cancel and New drop the
    // edit; only Save writes it.
    QTest::newRow("Next") << "cmdNext" << "Den 2 of 3" << "Tigers";
    QTest::newRow("Last") << "cmdLast" << "Den 3 of 3" << "Tigers";
    QTest::newRow("Cancel") << "cmdCancel" << "Den 1 of 3" << "Tigers";
    QTest::newRow("New") << "cmdNew" << "Den (New)" << "Tigers";
    QTest::newRow("Save") << "cmdSave" << "Den 1 of 3" << "Tigers, edited";
}

void tst_frmDenInfo::enterOnAFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    DenDb db;
    addThreeDens(db);
    db.boxes.queue(vbNo); // the save prompt of a move: the edit is dropped
    frmDenInfo* w = db.open();
    // The window is made active and waited for, so the focus set below takes effect.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtDenName->setText(QStringLiteral("Tigers, edited"));
    auto* b = w->findChild<QPushButton*>(button);
    b->setFocus();
    QCOMPARE(QApplication::focusWidget(), b);
    // Return on the focused button presses it; the caption and den 1's stored name show which
    // button acted.
    QTest::keyClick(b, Qt::Key_Return);
    QCOMPARE(w->lblRecordInfo->text(), caption);
    QCOMPARE(db.den(1, "Den_Name").toString(), name);
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include supplies
// the meta-object for the test class.
QTEST_MAIN(tst_frmDenInfo)
#include "tst_frmDenInfo.moc"
