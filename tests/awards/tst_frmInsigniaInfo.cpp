// The award catalogue window: opening, the award's fields and the nine types,
// navigation and the caption, the record commands, Delete with given awards,
// and the window's place in the Forms menu. The save prompt and the keys:
// tst_insigniaPromptAndKeys.cpp.

#include "AwardFixture.h"

#include <QApplication>

#include "core/mdiPellmark.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>

// Each private slot is a Qt Test case that QTEST_MAIN runs in declaration order. A slot ending in
// _data supplies rows for the slot of the same name without the suffix, and that slot runs once
// per row with QFETCH reading the row's columns.
class tst_frmInsigniaInfo : public QObject {
    Q_OBJECT

private slots:
    void controls();
    void emptyCatalogue();
    void opensInNameOrder();
    void buttonStates_data();
    void buttonStates();
    void stepsAtTheEnds();
    void prevAtTheOnlyAward();
    void focusAfterNavigation();
    void newThenSave_data();
    void newThenSave();
    void newTurnsSaveOnOnlyThroughAChange_data();
    void newTurnsSaveOnOnlyThroughAChange();
    void newWhileNewPending();
    void typeCaptionsStoredAndShown_data();
    void typeCaptionsStoredAndShown();
    void editAndSave();
    void cancel_data();
    void cancel();
    void deleteAward_data();
    void deleteAward();
    void deleteKeepsGivenAwards();
    void openedFromFormsMenu();

    // Faults mended.
    void saveWithNoAwardOnScreen_data();
    void saveWithNoAwardOnScreen();
    void cancelEditsWithNoAwardOnScreen();
    void typeNamingNoOptionShowsNone_data();
    void typeNamingNoOptionShowsNone();
    void storedNameLongerThanItsBox();
    void descriptionLineBreaks_data();
    void descriptionLineBreaks();
};

// Checks the window's fixed layout: title, frame and label texts, the nine type options, the ten
// command buttons and the record label. A renamed, re-captioned or reparented widget fails here
// before any behaviour test runs.
void tst_frmInsigniaInfo::controls()
{
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Award Information"));
    QVERIFY(w->findChild<QGroupBox*>(QStringLiteral("fraInsigniaInfo")));
    QCOMPARE(w->fraAdvanceType->title(), QStringLiteral("Insignia Type"));
    QCOMPARE(w->lblDescription->text(), QStringLiteral("Description"));
    QCOMPARE(w->lblDescription->objectName(), QStringLiteral("lblDescription"));
    // The typing limit and the widget's own maxLength are kept apart. RecordControls::TypingLimit
    // reports 40, while maxLength stays at QLineEdit's default of 32767.
    // storedNameLongerThanItsBox depends on the same split.
    QCOMPARE(RecordControls::TypingLimit(w->txtInsigniaName), 40);
    QCOMPARE(w->txtInsigniaName->maxLength(), 32767); // a stored name is never cut
    QCOMPARE(w->txtInsigniaInfo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The name label has no member to compare, so it is found by its text among the frame's
    // labels. The |= keeps the flag set once any label matches.
    bool nameLabel = false;
    for (QLabel* l : w->fraInsigniaInfo->findChildren<QLabel*>())
        nameLabel |= l->text() == QLatin1String("Name of Award");
    QVERIFY(nameLabel);

    // The nine options, in their order, inside the type frame.
    const QList<QRadioButton*> options = w->fraAdvanceType->findChildren<QRadioButton*>();
    QCOMPARE(options.size(), 9);
    const QList<QRadioButton*> members{w->optSegment, w->optBeltLoop, w->optPin,
                                       w->optPatch,   w->optTrophy,   w->optLetter,
                                       w->optMedal,   w->optActBadge, w->optRnkAdvancement};
    // typeOptionNames and typeCaptions list the options in the same order as members, so index i
    // pairs each member with its expected object name and caption. Index 0 is Segment, the option
    // New selects in the tests below.
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(members[i]->objectName(), typeOptionNames()[i]);
        QCOMPARE(members[i]->text(), typeCaptions()[i]);
        QCOMPARE(members[i]->parentWidget(), w->fraAdvanceType);
    }

    // Each button is checked three ways: its caption, with the ampersand mnemonic markers where it
    // has them; that a lookup by its object name returns the same member; and that it is not the
    // default button.
    const QList<QPair<QPushButton*, QString>> captions{
        {w->cmdNew, "&New"},      {w->cmdSave, "&Save"},      {w->cmdDelete, "&Delete"}, {w->cmdCancel, "Cancel"},
        {w->cmdExit, "&Close"},   {w->cmdFind, "Find"},       {w->cmdFirst, "First"},    {w->cmdPrevious, "Prev"},
        {w->cmdNext, "Next"},     {w->cmdLast, "Last"}};
    for (const auto& [button, caption] : captions) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(w->findChild<QPushButton*>(button->objectName()), button);
        // Save is not the default button; no button is.
        QVERIFY(!button->isDefault());
    }
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblRecordInfo")), w->lblRecordInfo);
    // db.boxes and db.errors.reports both stay at zero, so opening a filled catalogue raises
    // neither.
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// With no rows the caption reads None, and every navigation button is off. Of the record commands
// only New and Find are on, as the flag string 1001 shows.
void tst_frmInsigniaInfo::emptyCatalogue()
{
    AwardDb db;
    frmInsigniaInfo* w = db.open();
    QCOMPARE(db.caption(), QStringLiteral("None"));
    QCOMPARE(db.name(), QString());
    QCOMPARE(db.description(), QString());
    QCOMPARE(db.chosenType(), QString());
    QCOMPARE(db.nav(), QStringLiteral("0000"));
    QCOMPARE(db.record(), QStringLiteral("1001")); // New and Find on
    // The fields stay enabled.
    QVERIFY(w->txtInsigniaName->isEnabled());
    QVERIFY(w->txtInsigniaInfo->isEnabled());
    QVERIFY(w->optPin->isEnabled());

    // New on an empty catalogue selects Segment, and that selection counts as an edit. The record
    // flags therefore become 1100: New and Save on, Delete and Find off. Navigation stays off
    // throughout.
    w->cmdNew->click();
    QCOMPARE(db.caption(), QStringLiteral("Award (New)"));
    QCOMPARE(db.chosenType(), QStringLiteral("Segment"));
    // Choosing "Segment" was a change.
    QCOMPARE(db.record(), QStringLiteral("1100"));
    QCOMPARE(db.nav(), QStringLiteral("0000"));
    // With no rows the new id is 1. With the four stored awards newThenSave expects 5, and with
    // one stored award newTurnsSaveOnOnlyThroughAChange saves id 2.
    QCOMPARE(w->NewInsigniaSID, 1);
    QCOMPARE(db.awards(), 0); // written only by Save
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmInsigniaInfo::opensInNameOrder()
{
    // Five awards are read by pressing Next five times and recording name and type before each
    // press. The last press happens on award 5, so it is a step past the end, and the window must
    // stay there.
    AwardDb db;
    addFourAwards(db);
    // Same name, ordered by type next.
    db.addAward(5, QStringLiteral("bear"), QStringLiteral("Activity Badge Pin"), QStringLiteral("Lower case"));
    frmInsigniaInfo* w = db.open();
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        seen << db.name() + QLatin1Char('/') + db.chosenType();
        w->cmdNext->click();
    }
    QCOMPARE(seen, (QStringList{"Arrow of Light/Rank Advancement", "bear/Activity Badge Pin",
                                "Bear/Rank Advancement", "Belt Loop Chess/Belt Loop", "Whittling Chip/Patch"}));
    // After the step past the end the window still shows the fifth award with Save off, so the
    // refused step made no edit.
    QCOMPARE(db.caption(), QStringLiteral("Award 5 of 5"));
    QCOMPARE(db.description(), QStringLiteral("Knife safety"));
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.boxes.count(), 0);
}

// The nav and record columns are four-character flag strings in which 1 means enabled. For
// example, 0011 at the first of four means First and Prev are off, Next and Last on.
void tst_frmInsigniaInfo::buttonStates_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("newRecord");
    QTest::addColumn<QString>("nav");    // First, Prev, Next, Last
    QTest::addColumn<QString>("record"); // New, Save, Delete, Find
    QTest::addColumn<QString>("caption");
    QTest::newRow("only award") << 1 << 1 << false << "1100" << "1011" << "Award 1 of 1";
    // A pending new award turns all navigation off and leaves only New and Save on, whatever
    // position it was opened at. The caption drops the position and reads Award (New).
    QTest::newRow("only award, new") << 1 << 1 << true << "0000" << "1100" << "Award (New)";
    QTest::newRow("first of four") << 4 << 1 << false << "0011" << "1011" << "Award 1 of 4";
    QTest::newRow("second of four") << 4 << 2 << false << "1111" << "1011" << "Award 2 of 4";
    QTest::newRow("last of four") << 4 << 4 << false << "1100" << "1011" << "Award 4 of 4";
    QTest::newRow("second of four, new") << 4 << 2 << true << "0000" << "1100" << "Award (New)";
}

void tst_frmInsigniaInfo::buttonStates()
{
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(bool, newRecord);
    QFETCH(QString, nav);
    QFETCH(QString, record);
    QFETCH(QString, caption);
    AwardDb db;
    // The single award is stored with a null QVariant description, so the one-award rows also open
    // an award that has no description.
    if (count == 1)
        db.addAward(7, QStringLiteral("Pinewood"), QStringLiteral("Segment"), QVariant());
    else
        addFourAwards(db);
    // openAt takes a 1-based position in name order. Position 2 of four shows Award 2 of 4.
    frmInsigniaInfo* w = db.openAt(position);
    if (newRecord)
        w->cmdNew->click();
    QCOMPARE(db.nav(), nav);
    QCOMPARE(db.record(), record);
    QCOMPARE(db.caption(), caption);
    QCOMPARE(w->NewRecord, newRecord);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmInsigniaInfo::stepsAtTheEnds()
{
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.open();
    // Prev before the first stays on the first.
    QVERIFY(!w->cmdPrevious->isEnabled());
    // setEnabled(true) forces the disabled button on so its click handler actually runs. This
    // checks the handler's own bound at the ends rather than relying on the button being off.
    w->cmdPrevious->setEnabled(true);
    w->cmdPrevious->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 4"));
    QCOMPARE(db.name(), QStringLiteral("Arrow of Light"));
    QCOMPARE(db.nav(), QStringLiteral("0011"));
    // Next past the last stays on the last.
    w->cmdLast->click();
    QCOMPARE(db.name(), QStringLiteral("Whittling Chip"));
    w->cmdNext->setEnabled(true);
    w->cmdNext->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 4 of 4"));
    QCOMPARE(db.name(), QStringLiteral("Whittling Chip"));
    // After the refused Next, the flags read 1100, as for any last award, so the refused step
    // leaves the button states recomputed as usual.
    QCOMPARE(db.nav(), QStringLiteral("1100"));
    w->cmdFirst->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 4"));
    w->cmdNext->click();
    QCOMPARE(db.nav(), QStringLiteral("1111"));
    w->cmdPrevious->click();
    QCOMPARE(db.name(), QStringLiteral("Arrow of Light"));
    QCOMPARE(db.errors.reports.size(), 0);
}

// With one award Prev and First are enabled (nav 1100) although there is nothing before it, so
// both clicks really run. Each must stay on Award 1 of 1 and report nothing.
void tst_frmInsigniaInfo::prevAtTheOnlyAward()
{
    AwardDb db;
    db.addAward(9, QStringLiteral("Pin"), QStringLiteral("Pin"));
    frmInsigniaInfo* w = db.open();
    QCOMPARE(db.nav(), QStringLiteral("1100"));
    w->cmdPrevious->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 1"));
    QCOMPARE(db.name(), QStringLiteral("Pin"));
    QCOMPARE(db.nav(), QStringLiteral("1100"));
    w->cmdFirst->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 1"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmInsigniaInfo::focusAfterNavigation()
{
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.open();
    // A move puts the focus in the name box.
    for (QPushButton* b : {w->cmdNext, w->cmdLast, w->cmdPrevious, w->cmdFirst}) {
        // Focusing the button first makes sure that the focus seen afterward was moved by the
        // click, not left over from an earlier step.
        b->setFocus();
        b->click();
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtInsigniaName));
    }
    // A step that is refused leaves it where it was.
    w->cmdPrevious->setEnabled(true);
    // The description box takes the focus before the forced Prev, so an unchanged focus widget
    // shows the refused step did not move it to the name box.
    w->txtInsigniaInfo->setFocus();
    w->cmdPrevious->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 4"));
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtInsigniaInfo));
    w->cmdLast->click();
    w->cmdNext->setEnabled(true);
    w->txtInsigniaInfo->setFocus();
    w->cmdNext->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 4 of 4"));
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtInsigniaInfo));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmInsigniaInfo::newThenSave_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("typed");       // description as typed
    QTest::addColumn<QString>("description"); // stored (lines end in CR LF), and shown after
    QTest::addColumn<int>("newId");
    QTest::addColumn<QString>("caption");
    // An empty description is stored as a single blank, and that blank is what the box shows after
    // saving. The two-blanks row shows that non-empty whitespace is stored as typed.
    QTest::newRow("empty catalogue, empty description") << false << "" << " " << 1 << "Award 1 of 1";
    QTest::newRow("filled catalogue, empty description") << true << "" << " " << 5 << "Award 5 of 5";
    QTest::newRow("two blanks") << true << "  " << "  " << 5 << "Award 5 of 5";
    // The typed LF becomes CR LF in the row. The display check in the test maps CR LF back to LF,
    // because the text box holds bare LF.
    QTest::newRow("several lines") << true << "One\nTwo" << "One\r\nTwo" << 5 << "Award 5 of 5";
}

void tst_frmInsigniaInfo::newThenSave()
{
    QFETCH(bool, stored);
    QFETCH(QString, typed);
    QFETCH(QString, description);
    QFETCH(int, newId);
    QFETCH(QString, caption);
    AwardDb db;
    if (stored)
        addFourAwards(db);
    frmInsigniaInfo* w = db.open();
    w->cmdNew->click();
    QCOMPARE(w->NewInsigniaSID, newId);
    QTest::keyClicks(w->txtInsigniaName, QStringLiteral("Aardvark"));
    w->txtInsigniaInfo->setPlainText(typed);
    // New had already selected Segment, so choosing Medal is a second type change. Save is then
    // checked to be on before it is clicked.
    db.option(QStringLiteral("Medal"))->click();
    QVERIFY(w->cmdSave->isEnabled());
    w->cmdSave->click();

    QCOMPARE(db.awards(), stored ? 5 : 1);
    QCOMPARE(db.award(newId, "Insignia_Name").toString(), QStringLiteral("Aardvark"));
    QCOMPARE(db.award(newId, "Insignia_Type").toString(), QStringLiteral("Medal"));
    QCOMPARE(db.award(newId, "Description").toString(), description);
    // QString(description) copies the fetched value, so replace changes only the copy used for the
    // on-screen comparison.
    QCOMPARE(db.description(), QString(description).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Shown at the end of the open set, although it sorts first by name.
    QCOMPARE(db.caption(), caption);
    QCOMPARE(db.nav(), QStringLiteral("1100"));
    QCOMPARE(db.record(), QStringLiteral("1011"));
    QVERIFY(!w->NewRecord);
    QCOMPARE(db.boxes.count(), 0);
    if (stored) {
        // Prev from the saved award reaches Whittling Chip, the former last award. The new award
        // was therefore appended after the four, even though Aardvark sorts first.
        w->cmdPrevious->click();
        QCOMPARE(db.name(), QStringLiteral("Whittling Chip"));
        w->cmdLast->click();
        QCOMPARE(db.name(), QStringLiteral("Aardvark"));
    }

    // Opened again, it takes its place by name.
    w->cmdExit->click();
    QTRY_VERIFY(db.window.isNull());
    w = db.open();
    QCOMPARE(db.name(), QStringLiteral("Aardvark"));
    // Reopened, Aardvark comes first by name: 1 of 5 with the four others, 1 of 1 alone.
    QCOMPARE(db.caption(), stored ? QStringLiteral("Award 1 of 5") : QStringLiteral("Award 1 of 1"));
    QCOMPARE(db.chosenType(), QStringLiteral("Medal"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmInsigniaInfo::newTurnsSaveOnOnlyThroughAChange_data()
{
    // Each row stores one award and then presses New. Save comes on only if New clears something.
    // Clearing the Pinewood name counts, as does replacing Trophy by Segment or clearing Text. A
    // null name with Segment and no description leaves nothing to change.
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("description");
    QTest::addColumn<bool>("saveOn");
    QTest::newRow("filled name") << QVariant("Pinewood") << QVariant("Segment") << QVariant() << true;
    // The empty-string name here is not a filled name. Only the type, Trophy to Segment, makes
    // this row's change.
    QTest::newRow("other type") << QVariant("") << QVariant("Trophy") << QVariant() << true;
    QTest::newRow("filled description") << QVariant() << QVariant("Segment") << QVariant("Text") << true;
    QTest::newRow("nothing to clear") << QVariant() << QVariant("Segment") << QVariant() << false;
}

void tst_frmInsigniaInfo::newTurnsSaveOnOnlyThroughAChange()
{
    QFETCH(QVariant, name);
    QFETCH(QVariant, type);
    QFETCH(QVariant, description);
    QFETCH(bool, saveOn);
    AwardDb db;
    db.addAward(1, name, type, description);
    frmInsigniaInfo* w = db.open();
    QVERIFY(!w->cmdSave->isEnabled());
    w->cmdNew->click();
    QCOMPARE(w->cmdSave->isEnabled(), saveOn);
    QCOMPARE(db.caption(), QStringLiteral("Award (New)"));
    // The user's first change turns it on.
    QTest::keyClicks(w->txtInsigniaName, QStringLiteral("X"));
    QVERIFY(w->cmdSave->isEnabled());
    w->cmdSave->click();
    QCOMPARE(db.award(2, "Insignia_Name").toString(), QStringLiteral("X"));
    QCOMPARE(db.award(2, "Insignia_Type").toString(), QStringLiteral("Segment"));
}

void tst_frmInsigniaInfo::newWhileNewPending()
{
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.open();
    w->cmdNew->click();
    w->txtInsigniaName->setText(QStringLiteral("First try"));
    db.option(QStringLiteral("Pin"))->click();
    QVERIFY(w->cmdNew->isEnabled()); // New stays enabled throughout
    // The second New discards the first attempt's name and Pin choice. It keeps id 5, because
    // nothing was written in between, and selects Segment again.
    w->cmdNew->click();
    QCOMPARE(w->NewInsigniaSID, 5);
    QCOMPARE(db.name(), QString());
    QCOMPARE(db.chosenType(), QStringLiteral("Segment"));
    QCOMPARE(db.caption(), QStringLiteral("Award (New)"));
    w->txtInsigniaName->setText(QStringLiteral("Second try"));
    // Only the second attempt is written: one new row, id 5, shown as the last of five.
    w->cmdSave->click();
    QCOMPARE(db.awards(), 5);
    QCOMPARE(db.award(5, "Insignia_Name").toString(), QStringLiteral("Second try"));
    QCOMPARE(db.award(5, "Insignia_Type").toString(), QStringLiteral("Segment"));
    QCOMPARE(db.caption(), QStringLiteral("Award 5 of 5"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmInsigniaInfo::typeCaptionsStoredAndShown_data()
{
    QTest::addColumn<int>("index");
    // One row per type caption, named by that caption. qPrintable supplies the char pointer that
    // newRow takes.
    for (int i = 0; i < typeCaptions().size(); ++i)
        QTest::newRow(qPrintable(typeCaptions()[i])) << i;
}

void tst_frmInsigniaInfo::typeCaptionsStoredAndShown()
{
    QFETCH(int, index);
    const QString caption = typeCaptions()[index];
    AwardDb db;
    // Award 1 is stored with a type other than the one under test: Letter when testing Segment
    // (index 0), Segment otherwise. Clicking the option is therefore always a change, and Save
    // turns on.
    db.addAward(1, QStringLiteral("Existing"), index == 0 ? QStringLiteral("Letter") : QStringLiteral("Segment"));
    db.addAward(2, QStringLiteral("Stored"), caption);
    frmInsigniaInfo* w = db.open();
    // Written: the caption of the chosen option.
    w->findChild<QRadioButton*>(typeOptionNames()[index])->click();
    QVERIFY(w->cmdSave->isEnabled());
    w->cmdSave->click();
    QCOMPARE(db.award(1, "Insignia_Type").toString(), caption);
    // Shown: the option whose caption is the stored text.
    w->cmdNext->click();
    QCOMPARE(db.name(), QStringLiteral("Stored"));
    QCOMPARE(db.chosenType(), caption);
    QVERIFY(w->findChild<QRadioButton*>(typeOptionNames()[index])->isChecked());
    QVERIFY(!w->cmdSave->isEnabled());
    // Returning to award 1 shows the caption just saved, read from the row rather than left over
    // on screen.
    w->cmdFirst->click();
    QCOMPARE(db.chosenType(), caption);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmInsigniaInfo::editAndSave()
{
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.openAt(2);
    QCOMPARE(db.name(), QStringLiteral("Bear"));
    w->txtInsigniaName->setText(QStringLiteral("Bear Cub"));
    // Clearing the description stores a single blank, and the box then shows that blank. The same
    // rule holds for a new award with an empty description in newThenSave.
    w->txtInsigniaInfo->setPlainText(QString());
    db.option(QStringLiteral("Trophy"))->click();
    w->cmdSave->click();
    QCOMPARE(db.award(2, "Insignia_Name").toString(), QStringLiteral("Bear Cub"));
    QCOMPARE(db.award(2, "Insignia_Type").toString(), QStringLiteral("Trophy"));
    QCOMPARE(db.award(2, "Description").toString(), QStringLiteral(" "));
    QCOMPARE(db.description(), QStringLiteral(" "));
    // Saving an edit keeps the position: the window stays at 2 of 4 with all navigation on and the
    // usual record flags 1011.
    QCOMPARE(db.caption(), QStringLiteral("Award 2 of 4"));
    QCOMPARE(db.record(), QStringLiteral("1011"));
    QCOMPARE(db.nav(), QStringLiteral("1111"));
    QCOMPARE(db.awards(), 4);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmInsigniaInfo::cancel_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("newRecord");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nav");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownType");
    QTest::newRow("edit") << true << false << "Award 2 of 4" << "1111" << "1011" << "Bear" << "Rank Advancement";
    // Cancelling a new award returns to the last stored award, 4 of 4, not to award 2, which was
    // on screen when New was pressed.
    QTest::newRow("new award, awards stored")
        << true << true << "Award 4 of 4" << "1100" << "1011" << "Whittling Chip" << "Patch";
    // Delete and Find come back on, as after every Cancel; there is nothing
    // to delete.
    QTest::newRow("new award, none stored") << false << true << "None" << "0000" << "1011" << "" << "Segment";
}

void tst_frmInsigniaInfo::cancel()
{
    QFETCH(bool, stored);
    QFETCH(bool, newRecord);
    QFETCH(QString, caption);
    QFETCH(QString, nav);
    QFETCH(QString, record);
    QFETCH(QString, shownName);
    QFETCH(QString, shownType);
    AwardDb db;
    if (stored)
        addFourAwards(db);
    frmInsigniaInfo* w = db.openAt(stored ? 2 : 1);
    if (newRecord)
        w->cmdNew->click();
    w->txtInsigniaName->setText(QStringLiteral("Edited"));
    // Choosing Letter on top of the typed name gives Cancel both a text edit and a type edit to
    // drop.
    db.option(QStringLiteral("Letter"))->click();
    w->cmdCancel->click();
    QCOMPARE(db.caption(), caption);
    QCOMPARE(db.name(), shownName);
    QCOMPARE(db.chosenType(), shownType);
    QCOMPARE(db.nav(), nav);
    QCOMPARE(db.record(), record);
    QVERIFY(!w->NewRecord);
    QCOMPARE(db.awards(), stored ? 4 : 0);
    // rowCount queries MainDB directly, so this checks the database rather than the window's
    // fields. No row named Edited may exist after Cancel.
    QCOMPARE(rowCount(MainDB, "Select * From Insignias Where Insignia_Name = 'Edited'"), 0);
    QCOMPARE(db.boxes.count(), 0);

    if (!stored) {
        // Delete has nothing to delete and goes off again.
        w->cmdDelete->click();
        QCOMPARE(db.caption(), QStringLiteral("None"));
        QCOMPARE(db.record(), QStringLiteral("1001"));
    }
    // The window goes on as before: a new award after the cancel is saved.
    w->cmdNew->click();
    w->txtInsigniaName->setText(QStringLiteral("After"));
    w->cmdSave->click();
    QCOMPARE(db.awards(), stored ? 5 : 1);
    QCOMPARE(db.caption(), stored ? QStringLiteral("Award 5 of 5") : QStringLiteral("Award 1 of 1"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmInsigniaInfo::deleteAward_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("nav");
    // In name order: Arrow of Light, Bear, Belt Loop Chess, Whittling Chip.
    QTest::newRow("first") << 4 << 1 << "Award 1 of 3" << "Bear" << "0011";
    QTest::newRow("middle") << 4 << 3 << "Award 2 of 3" << "Bear" << "1111";
    QTest::newRow("last") << 4 << 4 << "Award 3 of 3" << "Belt Loop Chess" << "1100";
    // Deleting the only award leaves the empty state with caption None and no navigation.
    QTest::newRow("only") << 1 << 1 << "None" << "" << "0000";
}

void tst_frmInsigniaInfo::deleteAward()
{
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QString, shownName);
    QFETCH(QString, nav);
    AwardDb db;
    if (count == 4)
        addFourAwards(db);
    else
        db.addAward(1, QStringLiteral("Belt Loop Chess"), QStringLiteral("Belt Loop"));
    frmInsigniaInfo* w = db.openAt(position);
    // The name is read before Delete so that its row can be looked up afterward. The bound
    // parameter passes the name without quoting it into the SQL.
    const QString gone = db.name();
    w->txtInsigniaName->setText(QStringLiteral("Edited")); // dropped without a question
    w->cmdDelete->click();
    QCOMPARE(db.awards(), count - 1);
    QCOMPARE(rowCount(MainDB, "Select * From Insignias Where Insignia_Name = ?", {gone}), 0);
    QCOMPARE(rowCount(MainDB, "Select * From Insignias Where Insignia_Name = 'Edited'"), 0);
    QCOMPARE(db.caption(), caption);
    QCOMPARE(db.name(), shownName);
    QCOMPARE(db.nav(), nav);
    QVERIFY(!w->cmdSave->isEnabled());
    if (count == 1) {
        // The empty state: fields cleared and enabled, Save and Delete off.
        QCOMPARE(db.description(), QString());
        QCOMPARE(db.chosenType(), QStringLiteral("Segment"));
        QCOMPARE(db.record(), QStringLiteral("1001"));
        // In the empty state CurrentPosition holds the string 0, and the name box stays enabled
        // for typing a new award.
        QCOMPARE(w->CurrentPosition, QStringLiteral("0"));
        QVERIFY(w->txtInsigniaName->isEnabled());
    } else {
        QCOMPARE(db.record(), QStringLiteral("1011"));
    }
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmInsigniaInfo::deleteKeepsGivenAwards()
{
    AwardDb db;
    addFourAwards(db);
    // With giveAward called for ids 4 and 2, the checks below find one Scouts row and one Adults
    // row for id 4, and two rows in each table in all. So each call adds one row to each table.
    db.giveAward(4);
    db.giveAward(2);
    frmInsigniaInfo* w = db.open();
    QCOMPARE(db.name(), QStringLiteral("Arrow of Light"));
    // Arrow of Light, shown first by name, is id 4. After Delete its catalogue row is gone, since
    // db.award returns a null QVariant, but both given-award rows for id 4 remain.
    w->cmdDelete->click();
    QCOMPARE(db.award(4, "Insignia_SID"), QVariant());
    QCOMPARE(rowCount(MainDB, "Select * From Assigned_Awards_Scouts Where Insignia_SID = 4"), 1);
    QCOMPARE(rowCount(MainDB, "Select * From Assigned_Awards_Adults Where Insignia_SID = 4"), 1);
    QCOMPARE(rowCount(MainDB, "Select * From Assigned_Awards_Scouts"), 2);
    // Delete down to none.
    for (int left = 3; left > 0; --left)
        w->cmdDelete->click();
    QCOMPARE(db.awards(), 0);
    QCOMPARE(db.caption(), QStringLiteral("None"));
    QCOMPARE(db.nav(), QStringLiteral("0000"));
    QCOMPARE(db.record(), QStringLiteral("1001"));
    QCOMPARE(rowCount(MainDB, "Select * From Assigned_Awards_Scouts"), 2);
    QCOMPARE(rowCount(MainDB, "Select * From Assigned_Awards_Adults"), 2);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmInsigniaInfo::openedFromFormsMenu()
{
    AwardDb db;
    addFourAwards(db);
    QVERIFY(Windows::IsRegistered(QStringLiteral("frmInsigniaInfo")));
    // qobject_cast gives null if the window shown under that name is not an mdiPellmark, and
    // QVERIFY stops the test before the menu is used.
    auto* main = qobject_cast<mdiPellmark*>(Windows::Show(QStringLiteral("mdiPellmark")));
    QVERIFY(main);
    QCOMPARE(main->mnuInsigniaInfo->text(), QStringLiteral("A&ward Information ..."));
    main->mnuInsigniaInfo->trigger();
    QPointer<frmInsigniaInfo> w = Windows::Find<frmInsigniaInfo>(QStringLiteral("frmInsigniaInfo"));
    QVERIFY(w);
    // The menu opens the award window inside an MDI subwindow, which is its parent widget, already
    // showing the first of the four awards.
    QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Award 1 of 4"));
    // A second trigger leaves one subwindow in the area, so the menu brings back the open window
    // rather than adding another.
    main->mnuInsigniaInfo->trigger(); // one window
    QCOMPARE(main->mdiArea->subWindowList().size(), 1);
    // Close must remove both the window and its subwindow. Each is awaited with QTRY because the
    // removal happens through the event loop.
    w->cmdExit->click();
    QTRY_VERIFY(w.isNull());
    QTRY_COMPARE(main->mdiArea->subWindowList().size(), 0);
    unloadAllWindows();
}

// ---------------------------------------------------------------------------
// Faults mended

void tst_frmInsigniaInfo::saveWithNoAwardOnScreen_data()
{
    // Both rows expect id 1. In the second, the only stored award, id 7, is deleted first, so the
    // new id does not continue from the deleted one.
    QTest::addColumn<bool>("deletedFirst"); // emptied by Delete, else empty at opening
    QTest::addColumn<int>("newId");
    QTest::newRow("empty at opening") << false << 1;
    QTest::newRow("last award deleted") << true << 1;
}

void tst_frmInsigniaInfo::saveWithNoAwardOnScreen()
{
    // With no award on screen, a typed award is saved as a new award; no
    // row that does not exist is edited.
    QFETCH(bool, deletedFirst);
    QFETCH(int, newId);
    AwardDb db;
    if (deletedFirst)
        db.addAward(7, QStringLiteral("Gone"), QStringLiteral("Pin"));
    frmInsigniaInfo* w = db.open();
    if (deletedFirst)
        w->cmdDelete->click();
    QCOMPARE(db.caption(), QStringLiteral("None"));
    // At None Save is off, and the first typed change, the name plus the Letter choice, turns it
    // on.
    QVERIFY(!w->cmdSave->isEnabled());
    w->txtInsigniaName->setText(QStringLiteral("Typed"));
    db.option(QStringLiteral("Letter"))->click();
    QVERIFY(w->cmdSave->isEnabled());
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.awards(), 1);
    QCOMPARE(db.award(newId, "Insignia_Name").toString(), QStringLiteral("Typed"));
    QCOMPARE(db.award(newId, "Insignia_Type").toString(), QStringLiteral("Letter"));
    // No description was typed, so the row gets the single blank, as for any empty description.
    QCOMPARE(db.award(newId, "Description").toString(), QStringLiteral(" "));
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 1"));
    QCOMPARE(db.record(), QStringLiteral("1011"));
    QCOMPARE(db.nav(), QStringLiteral("1100"));
    QVERIFY(!w->NewRecord);

    // It is an award like any other: edited in place, then deleted.
    w->txtInsigniaName->setText(QStringLiteral("Typed again"));
    w->cmdSave->click();
    QCOMPARE(db.awards(), 1);
    QCOMPARE(db.award(newId, "Insignia_Name").toString(), QStringLiteral("Typed again"));
    w->cmdDelete->click();
    QCOMPARE(db.awards(), 0);
    QCOMPARE(db.caption(), QStringLiteral("None"));
    QCOMPARE(db.boxes.count(), 0);
}

// Cancel with nothing stored and a name typed must clear the name and return to None with Save and
// navigation off, reporting nothing.
void tst_frmInsigniaInfo::cancelEditsWithNoAwardOnScreen()
{
    AwardDb db;
    frmInsigniaInfo* w = db.open();
    w->txtInsigniaName->setText(QStringLiteral("Typed"));
    w->cmdCancel->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.name(), QString());
    QCOMPARE(db.caption(), QStringLiteral("None"));
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.nav(), QStringLiteral("0000"));
    QCOMPARE(db.awards(), 0);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmInsigniaInfo::typeNamingNoOptionShowsNone_data()
{
    // Each value names no option exactly. The matching is case-sensitive and counts a trailing
    // blank, so both patch and Patch with a trailing blank show no option checked.
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("missing") << QVariant();
    QTest::newRow("empty") << QVariant(QString(""));
    QTest::newRow("no such type") << QVariant("Plaque");
    QTest::newRow("other letter case") << QVariant("patch");
    QTest::newRow("trailing blank") << QVariant("Patch ");
}

void tst_frmInsigniaInfo::typeNamingNoOptionShowsNone()
{
    QFETCH(QVariant, stored);
    AwardDb db;
    db.addAward(1, QStringLiteral("A Patch"), QStringLiteral("Patch"));
    db.addAward(2, QStringLiteral("B Odd"), stored);
    frmInsigniaInfo* w = db.open();
    // Opening on A Patch checks Patch first, so the step to B Odd must uncheck it rather than
    // leave the earlier choice on screen.
    QCOMPARE(db.chosenType(), QStringLiteral("Patch"));
    w->cmdNext->click();
    QCOMPARE(db.name(), QStringLiteral("B Odd"));
    QCOMPARE(db.chosenType(), QString());
    QVERIFY(!w->cmdSave->isEnabled());

    // Saving an edit does not write the type of the award shown before.
    w->txtInsigniaName->setText(QStringLiteral("B Edited"));
    w->cmdSave->click();
    QCOMPARE(db.award(2, "Insignia_Name").toString(), QStringLiteral("B Edited"));
    // The test only checks that Patch is not written. What the row holds when no option is chosen
    // is not pinned down here.
    QVERIFY(db.award(2, "Insignia_Type").toString() != QLatin1String("Patch"));
    // Chosen, a type is written.
    w->optMedal->click();
    w->cmdSave->click();
    QCOMPARE(db.award(2, "Insignia_Type").toString(), QStringLiteral("Medal"));
    // Back and forth, each award shows its own type.
    w->cmdFirst->click();
    QCOMPARE(db.chosenType(), QStringLiteral("Patch"));
    QCOMPARE(db.boxes.count(), 0);
}

// A stored name longer than the name box is shown whole and written back as
// it is when another field is saved.
void tst_frmInsigniaInfo::storedNameLongerThanItsBox()
{
    AwardDb db;
    const QString name = QStringLiteral("Conservation Good Turn Award of the Year 2004"); // 45 in a box of 40
    db.addAward(1, name, QStringLiteral("Patch"), QStringLiteral("Nature"));
    frmInsigniaInfo* w = db.open();
    // The whole 45-character name is shown, because the box's maxLength of 32767 does not cut it
    // even though TypingLimit reports 40.
    QCOMPARE(w->txtInsigniaName->text(), name);
    db.option(QStringLiteral("Pin"))->click();
    w->cmdSave->click();
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.award(1, "Insignia_Name").toString(), name);
    QCOMPARE(db.award(1, "Insignia_Type").toString(), QStringLiteral("Pin"));
}

// A description keeps its stored line breaks byte for byte while it is not
// touched; lines typed are stored with CR LF breaks.
void tst_frmInsigniaInfo::descriptionLineBreaks_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // added at the end; empty: the name is edited instead
    QTest::addColumn<QString>("saved");
    // Untouched rows save the description exactly as stored, CR LF or bare LF. Rows that type a
    // line save every break as CR LF, including the breaks that were already stored.
    QTest::newRow("CR LF, untouched") << "Line one\r\nLine two" << "" << "Line one\r\nLine two";
    QTest::newRow("bare LF, untouched") << "Line one\nLine two" << "" << "Line one\nLine two";
    QTest::newRow("CR LF, a line typed") << "Line one\r\nLine two" << "\nLine three"
                                         << "Line one\r\nLine two\r\nLine three";
    QTest::newRow("bare LF, a line typed") << "Line one\nLine two" << "\nLine three"
                                           << "Line one\r\nLine two\r\nLine three";
}

void tst_frmInsigniaInfo::descriptionLineBreaks()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    AwardDb db;
    db.addAward(1, QStringLiteral("Bear"), QStringLiteral("Rank Advancement"), stored);
    frmInsigniaInfo* w = db.open();
    // The box shows the stored text with CR LF turned into LF, whichever break the row holds.
    QCOMPARE(db.description(), QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (typed.isEmpty()) {
        w->txtInsigniaName->setText(QStringLiteral("Bear Cub"));
    } else {
        // Moving the cursor to the end before inserting appends the typed line after the stored
        // text, as a user typing at the end would.
        w->txtInsigniaInfo->moveCursor(QTextCursor::End);
        w->txtInsigniaInfo->insertPlainText(typed);
    }
    w->cmdSave->click();
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.award(1, "Description").toString(), saved);
    // Saved again untouched: the same bytes.
    w->txtInsigniaName->setText(QStringLiteral("Bear Den"));
    w->cmdSave->click();
    QCOMPARE(db.award(1, "Description").toString(), saved);
}

// QTEST_MAIN supplies main, creates the application object the widgets need, and runs the slots.
// The moc include compiles the Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(tst_frmInsigniaInfo)
#include "tst_frmInsigniaInfo.moc"
