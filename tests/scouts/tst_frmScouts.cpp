// The scout window as a whole: the set and its view and order filters, the
// list, navigation, the caption, the record commands, the save prompt and the
// window's states. The den filter and den lists: tst_scoutDenLists.cpp.

#include "ScoutFixture.h"

#include "core/mdiPellmark.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// A Qt Test class: each private slot runs as one test case, and a slot with a matching _data slot
// runs once per row that slot adds, reading the row back with QFETCH. Every case starts by
// building its own ScoutDb.
class tst_frmScouts : public QObject {
    Q_OBJECT

private slots:
    void emptyTable();
    void threeScouts();
    void listTexts_data();
    void listTexts();
    void listOrder_data();
    void listOrder();
    void deleteChain();
    void deleteAnsweredNo();
    void views_data();
    void views();
    void newThenCancel_data();
    void newThenCancel();
    void newThenNext_data();
    void newThenNext();
    void newThenSave();
    void firstScoutIntoEmptySet_data();
    void firstScoutIntoEmptySet();
    void editThenFirst_data();
    void editThenFirst();
    void clickOnSelectedEntry_data();
    void clickOnSelectedEntry();
    void editThenNew();
    void editThenCancel();
    void viewChangeWithEdits_data();
    void viewChangeWithEdits();
    void closeAsksFirst();
    void enterOnAFocusedButton_data();
    void enterOnAFocusedButton();
    void editThenDelete();
    void registeredInFormsMenu();

    // Faults mended.
    void failedSaveIsNoSuccess_data();
    void failedSaveIsNoSuccess();
    void failedSaveOfNewScout();
    void failedSaveInPromptStays_data();
    void failedSaveInPromptStays();
    void leavingNewRecordEndsIt_data();
    void leavingNewRecordEndsIt();
};

// With no scout rows, the window opens in its empty state. The caption is "None", the list is
// empty, the tab and fields are disabled, the den filter is at "<All>" and no message box appears.
// New then enables the fields and changes the caption to "Scout (New)".
void tst_frmScouts::emptyTable()
{
    ScoutDb db;
    frmScouts* w = db.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Scout Information"));
    QCOMPARE(w->lbScouts->count(), 0);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("None"));
    QCOMPARE(db.buttons(), QStringLiteral("00001000")); // only New
    QVERIFY(w->cmdExit->isEnabled());
    QVERIFY(w->optInactive->isEnabled() && w->cmbSelectedDens->isEnabled());
    QVERIFY(!w->tabScout->isEnabled());
    QCOMPARE(w->tabScout->currentIndex(), 0);
    QVERIFY(!w->txtFirst->isEnabled());
    QVERIFY(!w->comDen->isEnabled());
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("<All>"));
    QCOMPARE(db.boxes.count(), 0);

    w->cmdNew->click();
    QVERIFY(w->tabScout->isEnabled());
    QVERIFY(w->txtFirst->isEnabled());
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout (New)"));
    QCOMPARE(db.buttons(), QStringLiteral("00000100")); // Save alone
    QCOMPARE(db.errors.reports.size(), 0);
}

// Walks every navigation button and the list, checking that the caption "Scout n of 3", the list
// row and the fields stay in step, and that the button string changes at each end of the set.
void tst_frmScouts::threeScouts()
{
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    // addThree stores four scouts, as the count of 4 in deleteAnsweredNo shows, but only three are
    // listed. The window opens in the active view, sorted by last name, with entries written
    // "Last, First".
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal"}));
    QCOMPARE(w->lbScouts->currentRow(), 0);
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 3"));
    QCOMPARE(db.buttons(), QStringLiteral("00111011"));

    w->cmdNext->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 3"));
    QCOMPARE(w->lbScouts->currentRow(), 1);
    QCOMPARE(db.buttons(), QStringLiteral("11111011"));

    w->cmdLast->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 3 of 3"));
    QCOMPARE(db.buttons(), QStringLiteral("11001011"));

    w->cmdPrevious->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    w->cmdFirst->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 3"));

    // A click in the list shows that scout.
    w->lbScouts->setCurrentRow(2);
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 3 of 3"));
    QCOMPARE(db.buttons(), QStringLiteral("11001011"));
    QCOMPARE(db.prompts(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// Each row gives a middle initial, the order option and the one entry expected for John Smith. For
// example, initial "A" by last name gives "Smith, John A.", and an empty initial leaves no period
// or trailing space.
void tst_frmScouts::listTexts_data()
{
    QTest::addColumn<QString>("mi");
    QTest::addColumn<bool>("byFirstName");
    QTest::addColumn<QString>("entry");
    QTest::newRow("last name, initial") << "A" << false << "Smith, John A.";
    QTest::newRow("first name, initial") << "A" << true << "John A. Smith";
    QTest::newRow("last name, no initial") << "" << false << "Smith, John";
    QTest::newRow("first name, no initial") << "" << true << "John Smith";
}

void tst_frmScouts::listTexts()
{
    QFETCH(QString, mi);
    QFETCH(bool, byFirstName);
    QFETCH(QString, entry);
    ScoutDb db;
    db.addScout(1, QStringLiteral("John"), QStringLiteral("Smith"), mi);
    frmScouts* w = db.open();
    // Clicking optOrderFirstName rebuilds the entries as "First I. Last"; without the click the
    // window keeps its opening last-name order.
    if (byFirstName)
        w->optOrderFirstName->click();
    QCOMPARE(db.listTexts(), QStringList{entry});
}

void tst_frmScouts::listOrder_data()
{
    QTest::addColumn<QStringList>("people"); // "First|Initial|Last", in the order written
    QTest::addColumn<bool>("byFirstName");
    QTest::addColumn<QStringList>("entries");
    // addNameOrderRows streams rows under the three columns declared just above, so their names
    // and types must match what it adds.
    addNameOrderRows();
}

// Names in the order people read them: letter case aside, a letter with an
// accent beside the same letter without it.
void tst_frmScouts::listOrder()
{
    QFETCH(QStringList, people);
    QFETCH(bool, byFirstName);
    QFETCH(QStringList, entries);
    ScoutDb db;
    // The table and key column are passed by name, and the people are stored in the order written,
    // so any sorting seen in the list comes from the window.
    db.addPeople(QStringLiteral("Scouts"), QStringLiteral("Scout_SID"), people);
    frmScouts* w = db.open();
    if (byFirstName)
        w->optOrderFirstName->click();
    QCOMPARE(db.listTexts(), entries);
}

// Deletes the middle, then the last, then the only scout left, each confirmed with Yes, and checks
// that award rows go with their scout. Four award rows are stored for scouts 1, 2, 2 and 3, so
// deleting Baker (2) removes both of his and leaves 2.
void tst_frmScouts::deleteChain()
{
    ScoutDb db;
    addThree(db);
    // One insignia row gives the award rows below an Insignia_SID of 1 to point at.
    MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type, Description) "
                                  "Values (1, 'Bobcat', 'Patch', ' ')"));
    for (int scout : {1, 2, 2, 3})
        MainDB.Execute(QStringLiteral("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, "
                                      "[Year], [Month]) Values (?, 1, ?, 2001, 3)"),
                       {scout, QDate(2001, 3, 1)});
    frmScouts* w = db.open();
    // Moves to Baker so the first delete removes a scout with a neighbour on each side.
    w->cmdNext->click();
    // The answer is queued before the click because the delete box appears while the click is
    // being handled.
    db.boxes.queue(vbYes);
    w->cmdDelete->click();
    QCOMPARE(db.boxes.last().title, QStringLiteral("Delete Scout"));
    QCOMPARE(db.boxes.last().buttons, int(vbYesNo));
    QCOMPARE(db.boxes.last().prompt,
             QStringLiteral("ARE YOU SURE YOU WANT TO DELETE THE CURRENT SCOUT RECORD and all of the Scout's Award "
                            "Records? The alternitive is to set the scout to inactive. This will retain all the "
                            "Scout's data in the program, but disable the Scout from showing up on reports."));
    QCOMPARE(db.field(2, "Scout_SID"), QVariant());
    QCOMPARE(rowCount(MainDB, "Select * From Assigned_Awards_Scouts Where Scout_SID = 2"), 0);
    QCOMPARE(rowCount(MainDB, "Select * From Assigned_Awards_Scouts"), 2);
    // After Baker is deleted, the window shows the scout that followed him. Clark is now 2 of 2 at
    // row 1.
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 2"));
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Clark, Cal"}));
    QCOMPARE(w->lbScouts->currentRow(), 1);

    db.boxes.queue(vbYes);
    w->cmdDelete->click();
    // Deleting Clark, the last entry, falls back to Adams, the only one left, at row 0 with
    // caption 1 of 1.
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 1"));
    QCOMPARE(db.buttons(), QStringLiteral("00001011"));
    QCOMPARE(w->lbScouts->currentRow(), 0);

    db.boxes.queue(vbYes);
    w->cmdDelete->click();
    // Deleting the last listed scout returns the window to the empty state seen in emptyTable,
    // with its fields cleared.
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("None"));
    QCOMPARE(w->lbScouts->count(), 0);
    QCOMPARE(db.buttons(), QStringLiteral("00001000"));
    QVERIFY(!w->txtFirst->isEnabled());
    QVERIFY(!w->tabScout->isEnabled());
    QCOMPARE(w->txtLast->text(), QString());
    QCOMPARE(db.scouts(), 1); // Dunn, inactive
    // Dunn had no award rows, so none remain.
    QCOMPARE(rowCount(MainDB, "Select * From Assigned_Awards_Scouts"), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// Answering No to the delete box leaves all four rows, the caption and the list as they were.
void tst_frmScouts::deleteAnsweredNo()
{
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    db.boxes.queue(vbNo);
    w->cmdDelete->click();
    QCOMPARE(db.scouts(), 4);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 3"));
    QCOMPARE(w->lbScouts->count(), 3);
}

// Each row names the radio button of a view and the entries it should list. The five scouts have
// an active field of default, default, "N", null and "x". Only the all-scouts view lists Egan and
// Ford, so a null or unexpected value counts as neither active nor inactive.
void tst_frmScouts::views_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("Active") << "optActive" << QStringList{"Adams, Amy", "Baker, Bob"};
    QTest::newRow("Inactive") << "optInactive" << QStringList{"Dunn, Dan"};
    QTest::newRow("All") << "optActive_Inactive"
                         << QStringList{"Adams, Amy", "Baker, Bob", "Dunn, Dan", "Egan, Eve", "Ford, Fay"};
}

void tst_frmScouts::views()
{
    QFETCH(QString, view);
    QFETCH(QStringList, listed);
    ScoutDb db;
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    db.addScout(2, QStringLiteral("Bob"), QStringLiteral("Baker"));
    // The fifth addScout argument sets the active field. Adams and Baker take the default, which
    // the Active row shows to mean active.
    db.addScout(3, QStringLiteral("Dan"), QStringLiteral("Dunn"), QString(), QStringLiteral("N"));
    db.addScout(4, QStringLiteral("Eve"), QStringLiteral("Egan"), QString(), QVariant());
    db.addScout(5, QStringLiteral("Fay"), QStringLiteral("Ford"), QString(), QStringLiteral("x"));
    frmScouts* w = db.open();
    // findChild looks up the radio button by object name, so the names in views_data must match
    // the form's buttons.
    w->findChild<QRadioButton*>(view)->click();
    QCOMPARE(db.listTexts(), listed);
    // Each view change selects the first entry again, so the caption is always "Scout 1 of" the
    // listed count.
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of %1").arg(listed.size()));
}

// Runs the New-then-Cancel path both over a set of three scouts and over an empty set.
void tst_frmScouts::newThenCancel_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("non-empty set") << false;
    QTest::newRow("empty set") << true;
}

void tst_frmScouts::newThenCancel()
{
    QFETCH(bool, empty);
    ScoutDb db;
    if (!empty)
        addThree(db);
    frmScouts* w = db.open();
    if (!empty)
        w->cmdNext->click();
    // The button string is kept so the test can check that Cancel restores exactly the state seen
    // before New.
    const QString buttonsBefore = db.buttons();
    w->cmdNew->click();
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout (New)"));
    // A new record is filled with defaults: today's date in the short format as the pack start
    // date, Active Yes, Tiger No, and the first tab selected.
    QCOMPARE(w->txtPackStartDate->text(), FormatShortDate(QDate::currentDate()));
    QCOMPARE(w->comActive->currentText(), QStringLiteral("Yes"));
    QCOMPARE(w->comWasTiger->currentText(), QStringLiteral("No"));
    QCOMPARE(w->tabScout->currentIndex(), 0);
    // newStateButtons gives "00000" while a new record is open and "11111" once it has ended, as
    // the checks in this file show.
    QCOMPARE(db.newStateButtons(), QStringLiteral("00000"));
    QVERIFY(w->cmdSave->isEnabled());
    // A typed name must not reach the database. Cancel drops it without a save prompt, so the
    // count stays at 0 or 4.
    w->txtFirst->setText(QStringLiteral("Nat"));
    w->cmdCancel->click();
    QCOMPARE(db.scouts(), empty ? 0 : 4);
    QCOMPARE(db.prompts(), 0);
    // In the empty set, Cancel has no scout to go back to. It returns to the empty state and
    // clears the typed first name.
    if (empty) {
        QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("None"));
        QCOMPARE(db.buttons(), QStringLiteral("00001000"));
        QVERIFY(!w->tabScout->isEnabled());
        QVERIFY(!w->txtFirst->isEnabled());
        QCOMPARE(w->txtFirst->text(), QString());
    } else {
        QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
        QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 3"));
        QCOMPARE(db.buttons(), buttonsBefore);
        QCOMPARE(db.newStateButtons(), QStringLiteral("11111"));
        // The next save edits the scout shown.
        w->txtSchool->setText(QStringLiteral("Elm"));
        w->cmdSave->click();
        QCOMPARE(db.field(2, "School").toString(), QStringLiteral("Elm"));
        QCOMPARE(db.scouts(), 4);
    }
    QCOMPARE(db.errors.reports.size(), 0);
}

// The two answers to the save prompt that appears when Next leaves a new record holding typed
// data.
void tst_frmScouts::newThenNext_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No") << int(vbNo);
    QTest::newRow("Yes") << int(vbYes);
}

void tst_frmScouts::newThenNext()
{
    QFETCH(int, answer);
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->cmdNew->click();
    w->txtFirst->setText(QStringLiteral("Nat"));
    w->txtLast->setText(QStringLiteral("Nash"));
    db.boxes.queue(answer);
    // Leaving the new record with Next asks once, and either answer leaves Save disabled
    // afterwards.
    w->cmdNext->click();
    QCOMPARE(db.prompts(), 1);
    QVERIFY(!w->cmdSave->isEnabled());
    // No drops the new scout, and Next moves on from the scout shown before New, Adams, to Baker.
    if (answer == vbNo) {
        QCOMPARE(db.scouts(), 4);
        QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
        QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 3"));
        QCOMPARE(w->lbScouts->currentRow(), 1);
        // An edit saved there changes that scout.
        w->txtSchool->setText(QStringLiteral("Oak"));
        w->cmdSave->click();
        QCOMPARE(db.field(2, "School").toString(), QStringLiteral("Oak"));
        QCOMPARE(db.scouts(), 4);
    } else {
        // Yes stores the new scout as id 5, after the four from addThree. Its entry is appended at
        // the end of the list with the "<New>" mark and a trailing space where the empty middle
        // initial would go, and the window shows it rather than moving on.
        QCOMPARE(db.scouts(), 5);
        QCOMPARE(db.field(5, "Last_Name").toString(), QStringLiteral("Nash"));
        QCOMPARE(db.listTexts().last(), QStringLiteral("<New>Nash, Nat "));
        QCOMPARE(w->lbScouts->currentRow(), 3);
        QCOMPARE(w->txtLast->text(), QStringLiteral("Nash"));
        QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 4 of 4"));
    }
    QCOMPARE(db.errors.reports.size(), 0);
}

// Save on a new record needs no prompt. The saved scout gets id 5 and the entry "<New>Nash, Nat Q"
// at row 3, with caption 4 of 4. The window leaves the new state, so a second Save updates that
// same row instead of adding another.
void tst_frmScouts::newThenSave()
{
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->cmdNew->click();
    w->txtFirst->setText(QStringLiteral("Nat"));
    w->txtLast->setText(QStringLiteral("Nash"));
    w->txtMi->setText(QStringLiteral("Q"));
    w->cmdSave->click();
    QCOMPARE(db.prompts(), 0);
    QCOMPARE(db.field(5, "First_Name").toString(), QStringLiteral("Nat"));
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal", "<New>Nash, Nat Q"}));
    QCOMPARE(w->lbScouts->currentRow(), 3);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 4 of 4"));
    QCOMPARE(db.buttons(), QStringLiteral("11001011"));
    QCOMPARE(db.newStateButtons(), QStringLiteral("11111"));
    // The next save edits the new scout.
    w->txtSchool->setText(QStringLiteral("Ash"));
    w->cmdSave->click();
    QCOMPARE(db.field(5, "School").toString(), QStringLiteral("Ash"));
    QCOMPARE(db.scouts(), 5);
    QCOMPARE(db.errors.reports.size(), 0);
}

// Active Yes puts the first scout in the active view, giving "Scout 1 of 1". No keeps it out of
// the view, so the list stays empty and the caption stays "None".
void tst_frmScouts::firstScoutIntoEmptySet_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("caption");
    QTest::newRow("in the view") << "Yes" << "Scout 1 of 1";
    QTest::newRow("outside the view") << "No" << "None";
}

void tst_frmScouts::firstScoutIntoEmptySet()
{
    QFETCH(QString, active);
    QFETCH(QString, caption);
    ScoutDb db;
    frmScouts* w = db.open();
    w->cmdNew->click();
    w->txtFirst->setText(QStringLiteral("Nat"));
    // setCurrentText selects the combo item whose text matches, so "Yes" and "No" must be items of
    // comActive.
    w->comActive->setCurrentText(active);
    w->cmdSave->click();
    QCOMPARE(db.scouts(), 1);
    QCOMPARE(w->lblRecordInfo->text(), caption);
    // The row is stored either way; only whether it is listed depends on the view.
    QCOMPARE(w->lbScouts->count(), active == QLatin1String("Yes") ? 1 : 0);
    if (active == QLatin1String("Yes"))
        QCOMPARE(db.listTexts(), QStringList{", Nat"}); // the list rebuilt by the reopening
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmScouts::editThenFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No") << int(vbNo);
    QTest::newRow("Yes") << int(vbYes);
}

// An edit on Clark followed by First asks once. Yes writes Pine to scout 3; No leaves School null,
// which reads back as an empty string. Either way the window moves to Adams with Save disabled.
void tst_frmScouts::editThenFirst()
{
    QFETCH(int, answer);
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->cmdLast->click();
    w->txtSchool->setText(QStringLiteral("Pine"));
    QVERIFY(w->cmdSave->isEnabled());
    db.boxes.queue(answer);
    w->cmdFirst->click();
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(db.field(3, "School").toString(), answer == vbYes ? QStringLiteral("Pine") : QString());
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 3"));
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.errors.reports.size(), 0);
}

// isNew chooses between an edit of a stored scout and a new record; answer is the reply to the
// save prompt.
void tst_frmScouts::clickOnSelectedEntry_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<int>("answer");
    QTest::newRow("edit, No") << false << int(vbNo);
    QTest::newRow("edit, Yes") << false << int(vbYes);
    QTest::newRow("new, No") << true << int(vbNo);
    QTest::newRow("new, Yes") << true << int(vbYes);
}

// A click on the entry that is already selected is a list selection too: it
// asks about the changes and then shows the scout of that entry.
void tst_frmScouts::clickOnSelectedEntry()
{
    QFETCH(bool, isNew);
    QFETCH(int, answer);
    ScoutDb db;
    addThree(db);
    // The window opens with the list at row 1, on Baker, which is the entry clicked below.
    frmScouts* w = db.openAt(2);
    if (isNew) {
        w->cmdNew->click();
        w->txtFirst->setText(QStringLiteral("Nat"));
        w->txtLast->setText(QStringLiteral("Nash"));
    } else {
        w->txtSchool->setText(QStringLiteral("Pine"));
    }
    QCOMPARE(w->lbScouts->currentRow(), 1);
    db.boxes.queue(answer);
    // visualItemRect gives the entry's rectangle in viewport coordinates, so the mouse click goes
    // to the viewport at its centre. A real click is needed here because setCurrentRow on the row
    // that is already current emits no change.
    const QRect entry = w->lbScouts->visualItemRect(w->lbScouts->item(1));
    QTest::mouseClick(w->lbScouts->viewport(), Qt::LeftButton, {}, entry.center());
    QCOMPARE(db.prompts(), 1);
    QVERIFY(!w->cmdSave->isEnabled());
    // Only a new record answered Yes adds a row. That save appends Nash at row 3, and the window
    // shows him, as in newThenNext.
    if (isNew && answer == vbYes) {
        // Saving the new scout selects its entry, which is then shown.
        QCOMPARE(db.scouts(), 5);
        QCOMPARE(w->txtLast->text(), QStringLiteral("Nash"));
        QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 4 of 4"));
        QCOMPARE(w->lbScouts->currentRow(), 3);
    } else {
        QCOMPARE(db.scouts(), 4);
        QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
        QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 3"));
        QCOMPARE(w->lbScouts->currentRow(), 1);
        // An edit answered Yes stores Pine for Baker. No, and both new-record cases, leave School
        // null, and the field shows the stored value again.
        const QString stored = !isNew && answer == vbYes ? QStringLiteral("Pine") : QString();
        QCOMPARE(db.field(2, "School").toString(), stored);
        QCOMPARE(w->txtSchool->text(), stored);
    }
    QCOMPARE(db.newStateButtons(), QStringLiteral("11111"));
    // A click that changes the entry runs the selection handling once.
    w->txtSchool->setText(QStringLiteral("Oak"));
    db.boxes.queue(vbNo);
    const QRect first = w->lbScouts->visualItemRect(w->lbScouts->item(0));
    QTest::mouseClick(w->lbScouts->viewport(), Qt::LeftButton, {}, first.center());
    // The prompt count reaches 2, not 3, so the change of row is handled only once.
    QCOMPARE(db.prompts(), 2);
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(db.errors.reports.size(), 0);
}

// New drops pending edits on the scout shown without asking and clears the fields. Cancel then
// returns to Adams, whose School is still null in the table and empty on screen.
void tst_frmScouts::editThenNew()
{
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->txtSchool->setText(QStringLiteral("Pine"));
    w->cmdNew->click();
    QCOMPARE(db.prompts(), 0);
    QCOMPARE(w->txtSchool->text(), QString());
    w->cmdCancel->click();
    QCOMPARE(db.field(1, "School"), QVariant());
    QCOMPARE(w->txtSchool->text(), QString());
}

// Cancel on an edit reloads the stored values and disables Save, so the next navigation has
// nothing to ask about and the edit never reaches the table.
void tst_frmScouts::editThenCancel()
{
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->txtSchool->setText(QStringLiteral("Pine"));
    w->cmdCancel->click();
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(w->txtSchool->text(), QString()); // the stored value again
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 3"));
    w->cmdNext->click();
    QCOMPARE(db.prompts(), 0);
    w->cmdPrevious->click();
    QCOMPARE(w->txtSchool->text(), QString());
    QCOMPARE(db.field(1, "School"), QVariant());
}

// One row changes the view and the other changes the list order. Both rebuild the list, so both
// must ask about pending edits first.
void tst_frmScouts::viewChangeWithEdits_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("view") << "optActive_Inactive";
    QTest::newRow("order") << "optOrderFirstName";
}

void tst_frmScouts::viewChangeWithEdits()
{
    QFETCH(QString, option);
    ScoutDb db;
    addThree(db);
    // Abe Zorn sorts last by last name but first by first name, so the check at the end shows the
    // first entry of the rebuilt list is selected whichever order applies.
    db.addScout(5, QStringLiteral("Abe"), QStringLiteral("Zorn"));
    frmScouts* w = db.open();
    w->cmdNext->click(); // Baker
    w->txtSchool->setText(QStringLiteral("Birch"));
    db.boxes.queue(vbYes);
    // Yes saves Birch to Baker before the list is rebuilt; the loop below checks that no other
    // scout received it.
    w->findChild<QRadioButton*>(option)->click();
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(db.field(2, "School").toString(), QStringLiteral("Birch"));
    for (int other : {1, 3, 4, 5})
        QCOMPARE(db.field(other, "School"), QVariant());
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of %1").arg(w->lbScouts->count()));
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.errors.reports.size(), 0);
}

// Exit asks about pending edits and saves on Yes. Closing through close() drops the edits without
// a prompt, so the prompt count stays at 1 and Fir remains stored.
void tst_frmScouts::closeAsksFirst()
{
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->txtSchool->setText(QStringLiteral("Fir"));
    db.boxes.queue(vbYes);
    w->cmdExit->click();
    QCOMPARE(db.prompts(), 1);
    // QTRY_VERIFY keeps processing events until the check passes or times out, so a window
    // destroyed later in the event loop still clears the pointer.
    QTRY_VERIFY(db.window.isNull());
    QCOMPARE(db.field(1, "School").toString(), QStringLiteral("Fir"));

    // Closing by the frame drops the changes without asking.
    frmScouts* again = db.open();
    again->txtSchool->setText(QStringLiteral("Yew"));
    again->close();
    QTRY_VERIFY(db.window.isNull());
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(db.field(1, "School").toString(), QStringLiteral("Fir"));
}

// Enter on a focused button presses that button; Enter elsewhere saves.
void tst_frmScouts::enterOnAFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("box");    // the title of the one message box shown, if any (answered No)
    QTest::addColumn<QString>("school"); // stored for Adams afterwards
    // For example, Next with edits shows "Save Changes", answered No, so the move happens and Elm
    // is dropped. Delete shows only "Delete Scout", answered No, so Adams stays. Save, and Enter
    // in the School field, both store Elm.
    QTest::newRow("Next") << "cmdNext" << "Scout 2 of 3" << "Save Changes" << "";
    QTest::newRow("Last") << "cmdLast" << "Scout 3 of 3" << "Save Changes" << "";
    QTest::newRow("Delete") << "cmdDelete" << "Scout 1 of 3" << "Delete Scout" << "";
    QTest::newRow("Cancel") << "cmdCancel" << "Scout 1 of 3" << "" << "";
    QTest::newRow("Save") << "cmdSave" << "Scout 1 of 3" << "" << "Elm";
    QTest::newRow("a box") << "txtSchool" << "Scout 1 of 3" << "" << "Elm";
}

void tst_frmScouts::enterOnAFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(QString, caption);
    QFETCH(QString, box);
    QFETCH(QString, school);
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    // The window is made active and the test waits for it, because QApplication::focusWidget only
    // reports a widget in the active window.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtSchool->setText(QStringLiteral("Elm"));
    db.boxes.clear(); // the message of the empty den list at load
    db.boxes.queue(vbNo);
    // findChild<QWidget*> finds the buttons and the line edit alike by object name.
    auto* target = w->findChild<QWidget*>(focus);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    // The focus check above makes sure the Return key lands on the chosen widget and not on
    // another.
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(w->lblRecordInfo->text(), caption);
    QCOMPARE(db.boxes.count(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty())
        QCOMPARE(db.boxes.last().title, box);
    QCOMPARE(db.field(1, "School").toString(), school);
    // Four rows remain in every row of data, including Delete, whose box was answered No.
    QCOMPARE(db.scouts(), 4);
    QCOMPARE(db.errors.reports.size(), 0);
}

// Delete with pending edits shows only the delete box. Yes removes Adams without a save prompt,
// and Baker becomes entry 1 of 2.
void tst_frmScouts::editThenDelete()
{
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->txtSchool->setText(QStringLiteral("Pine"));
    db.boxes.queue(vbYes);
    w->cmdDelete->click();
    QCOMPARE(db.prompts(), 0);
    QCOMPARE(db.scouts(), 3);
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 2"));
    QVERIFY(!w->cmdSave->isEnabled());
}

// The menu item opens the window inside an MDI subwindow of the main window. A second trigger
// reuses that subwindow instead of adding another.
void tst_frmScouts::registeredInFormsMenu()
{
    ScoutDb db;
    addThree(db);
    auto* main = qobject_cast<mdiPellmark*>(Windows::Show(QStringLiteral("mdiPellmark")));
    QVERIFY(main);
    main->mnuScouts->trigger();
    auto* w = Windows::Find<frmScouts>(QStringLiteral("frmScouts"));
    QVERIFY(w);
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(frame);
    QCOMPARE(main->mdiArea->subWindowList().size(), 1);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 3"));
    main->mnuScouts->trigger();
    QCOMPARE(main->mdiArea->subWindowList().size(), 1);
    QCOMPARE(Windows::Find<frmScouts>(QStringLiteral("frmScouts")), w);

    // Close takes the frame with it; the next choice of the item opens the
    // window anew with the initial filters.
    w->optActive_Inactive->click();
    // A QPointer clears itself when its object is destroyed, which is how the test sees the frame
    // go.
    QPointer<QMdiSubWindow> watch(frame);
    w->cmdExit->click();
    QTRY_VERIFY(watch.isNull());
    // Find returning null shows the closed window is no longer registered, so the next trigger
    // builds a new one.
    QCOMPARE(Windows::Find(QStringLiteral("frmScouts")), nullptr);
    main->mnuScouts->trigger();
    w = Windows::Find<frmScouts>(QStringLiteral("frmScouts"));
    QVERIFY(w);
    QVERIFY(w->optActive->isChecked());
    QCOMPARE(w->lbScouts->count(), 3);
    unloadAllWindows();
}

// ---------------------------------------------------------------------------
// Faults mended

void tst_frmScouts::failedSaveIsNoSuccess_data()
{
    // Neither text is a valid date: no month 13 exists, and 2001 is not a leap year, so February
    // has no 29th.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("birth date no date") << "txtDOB" << "13/45/2001";
    QTest::newRow("pack start no date") << "txtPackStartDate" << "2/29/2001";
}

void tst_frmScouts::failedSaveIsNoSuccess()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->cmdNext->click();
    w->txtSchool->setText(QStringLiteral("Maple"));
    // The bad date is set after a valid School edit, so the test shows that one bad field blocks
    // the whole save.
    w->findChild<QLineEdit*>(box)->setText(text);
    // The button state and box count are taken before Save, so the test can show the refusal adds
    // exactly one box and changes nothing else.
    const QString before = db.newStateButtons();
    const int boxes = db.boxes.count();
    w->cmdSave->click();
    // Refused with the date message, not reported as an error.
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.boxes.count(), boxes + 1);
    QVERIFY(db.boxes.last().prompt.startsWith(QStringLiteral("Invalid Date format")));
    QCOMPARE(db.field(2, "School"), QVariant()); // nothing written
    // Save stays enabled and both edited fields keep their text, so the user can correct the date
    // and save again.
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(db.newStateButtons(), before);
    QCOMPARE(w->findChild<QLineEdit*>(box)->text(), text);
    QCOMPARE(w->txtSchool->text(), QStringLiteral("Maple"));

    // The next navigation still asks before the edits are dropped.
    db.boxes.queue(vbNo);
    w->cmdNext->click();
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    QCOMPARE(db.field(2, "School"), QVariant());
}

// A database error while saving a new record is reported once through the error handler. The
// window stays in the new state with the typed data, the list unchanged at 3 entries and Save
// enabled.
void tst_frmScouts::failedSaveOfNewScout()
{
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->cmdNew->click();
    w->txtFirst->setText(QStringLiteral("Nat"));
    // Another window takes the id the new scout was given: the database
    // refuses the second row with that id.
    db.addScout(5, QStringLiteral("Other"), QStringLiteral("Row"));
    w->cmdSave->click();
    // Exactly one report is made, and its number is DuplicateKey.
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.errors.reports[0].number, long(dao::err::DuplicateKey));
    // Five rows: the four from addThree and the one added during the new record. The new scout
    // itself was not stored.
    QCOMPARE(db.scouts(), 5);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout (New)"));
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(db.newStateButtons(), QStringLiteral("00000"));
    QCOMPARE(w->lbScouts->count(), 3);
    QCOMPARE(w->txtFirst->text(), QStringLiteral("Nat"));

    // Cancel still returns to the scout shown before New.
    w->cmdCancel->click();
    // Adams is the scout shown before New.
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 3"));
    QCOMPARE(db.scouts(), 5);
}

// Each row is a way of leaving a record that has pending edits: Next, a list selection, a view
// change, a den filter change or Exit.
void tst_frmScouts::failedSaveInPromptStays_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Next") << "next";
    QTest::newRow("list") << "list";
    QTest::newRow("view") << "view";
    QTest::newRow("den filter") << "filter";
    QTest::newRow("Close") << "close";
}

void tst_frmScouts::failedSaveInPromptStays()
{
    QFETCH(QString, how);
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    w->txtSchool->setText(QStringLiteral("Maple"));
    w->txtDOB->setText(QStringLiteral("13/45/2001"));
    db.boxes.queue(vbYes);
    if (how == QLatin1String("next"))
        w->cmdNext->click();
    else if (how == QLatin1String("list"))
        w->lbScouts->setCurrentRow(2);
    else if (how == QLatin1String("view"))
        w->optActive_Inactive->click();
    else if (how == QLatin1String("filter"))
        w->cmbSelectedDens->setEditText(QStringLiteral("Wolf Den 3"));
    else
        w->cmdExit->click();
    // In every row the prompt appears once and is answered Yes, and the save then fails on the bad
    // birth date.
    QCOMPARE(db.prompts(), 1);
    // Refused with the date message, not reported as an error.
    QCOMPARE(db.errors.reports.size(), 0);
    QVERIFY(db.boxes.last().prompt.startsWith(QStringLiteral("Invalid Date format")));
    // The failed save cancels the leaving step: the window stays open on Adams, with its list,
    // view and den filter unchanged.
    QVERIFY(!db.window.isNull());
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->txtDOB->text(), QStringLiteral("13/45/2001"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 3"));
    QCOMPARE(w->lbScouts->currentRow(), 0);
    QCOMPARE(w->lbScouts->count(), 3);
    QVERIFY(w->optActive->isChecked());
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("<All>"));
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(db.field(1, "School"), QVariant());

    // Put right, the save goes through.
    w->txtDOB->setText(QStringLiteral("3/5/1995"));
    w->cmdSave->click();
    QCOMPARE(db.field(1, "School").toString(), QStringLiteral("Maple"));
    QCOMPARE(db.field(1, "Birth_date").toDate(), QDate(1995, 3, 5));
}

// Ways of leaving a new record, each paired with a prompt answer; Next and the list route are run
// with both answers.
void tst_frmScouts::leavingNewRecordEndsIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("Next, No") << "next" << int(vbNo);
    QTest::newRow("Next, Yes") << "next" << int(vbYes);
    QTest::newRow("Prev, No") << "previous" << int(vbNo);
    QTest::newRow("list, No") << "list" << int(vbNo);
    QTest::newRow("list, Yes") << "list" << int(vbYes);
    QTest::newRow("view, No") << "view" << int(vbNo);
    QTest::newRow("den filter, No") << "filter" << int(vbNo);
}

void tst_frmScouts::leavingNewRecordEndsIt()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    // Moves to Baker before New, so the new record is left with a stored scout behind it.
    w->cmdNext->click();
    w->cmdNew->click();
    w->txtFirst->setText(QStringLiteral("Nat"));
    QCOMPARE(db.newStateButtons(), QStringLiteral("00000"));
    db.boxes.queue(answer);
    if (how == QLatin1String("next"))
        w->cmdNext->click();
    else if (how == QLatin1String("previous"))
        w->cmdPrevious->click();
    else if (how == QLatin1String("list"))
        w->lbScouts->setCurrentRow(2);
    else if (how == QLatin1String("view"))
        w->optActive_Inactive->click();
    else
        w->cmbSelectedDens->setEditText(QString());
    // Whatever the route and answer, the new state ends. The caption names a stored scout without
    // "New", the new-state buttons come back, Save is disabled, and only Yes adds row 5.
    QCOMPARE(db.prompts(), 1);
    QVERIFY(w->lblRecordInfo->text().startsWith(QLatin1String("Scout ")));
    QVERIFY(!w->lblRecordInfo->text().contains(QLatin1String("New")));
    QCOMPARE(db.newStateButtons(), QStringLiteral("11111"));
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.scouts(), answer == vbYes ? 5 : 4);
    QCOMPARE(db.errors.reports.size(), 0);
}

// QTEST_MAIN supplies main(), which creates the QApplication the widgets need and runs every slot.
// The moc include is needed because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_frmScouts)
#include "tst_frmScouts.moc"
