// The den window's member lists, their Del buttons, and the two pickers that
// add scouts and leaders to the den.

#include "DenFixture.h"

#include "leaders/dlgAddAdults.h"
#include "leaders/dlgAddScouts.h"

#include <QLabel>
#include <QLineEdit>

// Seeds den 5 with scouts and adults who must be left out, to show that only active members of
// this den are listed and in what order. Amy's padded name and "Q" become "Amy Q. Zane", Bob's
// padded last name is trimmed, and Cal's blank initial adds no "." part. The scouts then sort by
// last name and then first name: Baker Bob, Baker Cal, Zane Amy.
class tst_denMembers : public QObject {
    Q_OBJECT

private slots:
    void lists();
    void newDenHasPreparedIdAndNoMembers();
    void releaseSelectedScouts_data();
    void releaseSelectedScouts();
    void removeLeaderWithTwoTitles();
    void addScouts_data();
    void addScouts();
    void addAdults_data();
    void addAdults();
    void pickerKeys();
    void refusedPickWritesNone_data();
    void refusedPickWritesNone();
};

void tst_denMembers::lists()
{
    DenDb db;
    db.addDen(5, QStringLiteral("Bear"), 1);
    db.addDen(6, QStringLiteral("Wolf"), 2);
    db.addScout(1, " Amy ", "Zane", "Q", 5);
    db.addScout(2, "Bob", " Baker ", QVariant(), 5);
    db.addScout(3, "Cal", "Baker", " ", 5);
    // Dan is in den 5 but marked "N", so he must not appear in lstScouts or ScoutSIDs.
    db.addScout(4, "Dan", "Dunn", QVariant(), 5, QStringLiteral("N")); // inactive
    db.addScout(5, "Eve", "Eton", QVariant(), 6);                       // other den
    db.addAdult(12, "Zed", "Young", "R");
    db.addAdult(3, "Ann", "Alder");
    db.addAdult(7, "Bea", "Birch");
    // Cy leads den 5 but is marked "N", so he is missing from lstAdults; Bea's null title still
    // lists her.
    db.addAdult(8, "Cy", "Cedar", QVariant(), QStringLiteral("N"));
    db.lead(12, 5, QStringLiteral("Den Leader"));
    // Each title is its own row, so Zed shows twice in lstAdults and his 12 appears twice in
    // AdultSIDs and in the joined SID string.
    db.lead(12, 5, QStringLiteral("Den Chief")); // listed twice
    db.lead(7, 5, QVariant());
    db.lead(3, 5);
    db.lead(8, 5);
    db.lead(7, 6);

    frmDenInfo* w = db.open();
    QCOMPARE(w->GetDenSID(), 5);
    QCOMPARE(DenDb::texts(w->lstScouts), (QStringList{"Bob Baker", "Cal Baker", "Amy Q. Zane"}));
    QCOMPARE(w->ScoutSIDs, (QVector<int>{2, 3, 1}));
    // Adults sort by last name as scouts do, and AdultSIDs stays parallel to the list entries.
    QCOMPARE(DenDb::texts(w->lstAdults), (QStringList{"Ann Alder", "Bea Birch", "Zed R. Young", "Zed R. Young"}));
    QCOMPARE(w->AdultSIDs, (QVector<int>{3, 7, 12, 12}));
    QCOMPARE(w->GetAdultSidListStr(), QStringLiteral("3, 7, 12, 12"));

    // Next moves to den 6, where the lists must be rebuilt for that den alone: only Eve, and only
    // Bea's SID 7 from her second position.
    w->cmdNext->click();
    QCOMPARE(w->GetDenSID(), 6);
    QCOMPARE(DenDb::texts(w->lstScouts), QStringList{"Eve Eton"});
    QCOMPARE(w->GetAdultSidListStr(), QStringLiteral("7"));
    // No step of loading or moving may have reported an error.
    QCOMPARE(db.errors.reports.size(), 0);
}

// With den 5 the only den, New is expected to prepare SID 6 and to clear both the adult list and
// the SID string that den 5 had filled.
void tst_denMembers::newDenHasPreparedIdAndNoMembers()
{
    DenDb db;
    db.addDen(5, QStringLiteral("Bear"), 1);
    db.addAdult(3, "Ann", "Alder");
    db.lead(3, 5);
    frmDenInfo* w = db.open();
    QCOMPARE(w->GetAdultSidListStr(), QStringLiteral("3"));
    w->cmdNew->click();
    QCOMPARE(w->GetDenSID(), 6);
    QCOMPARE(w->lstAdults->count(), 0);
    QCOMPARE(w->GetAdultSidListStr(), QString());
}

// Rows index lstScouts, which sorts Adams, Baker, Clark. Rows 0 and 2 are therefore Amy (SID 1)
// and Cal (SID 3), and those two are released.
void tst_denMembers::releaseSelectedScouts_data()
{
    QTest::addColumn<QList<int>>("selected"); // entries of lstScouts
    QTest::addColumn<QList<int>>("released"); // scout ids
    QTest::newRow("two of three") << QList<int>{0, 2} << QList<int>{1, 3};
    // With nothing selected, Del must release no one and leave all three listed.
    QTest::newRow("none selected") << QList<int>{} << QList<int>{};
}

void tst_denMembers::releaseSelectedScouts()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, released);
    DenDb db;
    db.addDen(5, QStringLiteral("Bear"), 1);
    db.addScout(1, "Amy", "Adams", QVariant(), 5);
    db.addScout(2, "Bob", "Baker", QVariant(), 5);
    db.addScout(3, "Cal", "Clark", QVariant(), 5);
    frmDenInfo* w = db.open();
    // The name is edited before Del, so the later checks can show the window did not reload the
    // den or ask to save.
    w->txtDenName->setText(QStringLiteral("Edited"));
    for (int k : selected)
        w->lstScouts->item(k)->setSelected(true);
    w->cmdDelScouts->click();
    QStringList left;
    // A released scout's den becomes null, a kept one stays in den 5, and the kept names are
    // gathered in list order; sid - 1 picks the name from the fixed list.
    for (int sid : {1, 2, 3}) {
        QCOMPARE(db.scoutDen(sid), released.contains(sid) ? QVariant() : QVariant(5));
        if (!released.contains(sid))
            left << (QStringList{"Amy Adams", "Bob Baker", "Cal Clark"}[sid - 1]);
    }
    QCOMPARE(DenDb::texts(w->lstScouts), left);
    // The rebuilt list starts with no selection, so a second Del cannot release anyone by
    // accident.
    QCOMPARE(w->lstScouts->selectedItems().size(), 0);
    // No question, and the den's edits stay on screen.
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(w->txtDenName->text(), QStringLiteral("Edited"));
    QVERIFY(w->cmdSave->isEnabled());
}

// Ann holds two titles in den 5 and one in den 6. Deleting either of her den 5 entries must remove
// both den 5 rows, keep her den 6 row, and leave Bea untouched.
void tst_denMembers::removeLeaderWithTwoTitles()
{
    DenDb db;
    db.addDen(5, QStringLiteral("Bear"), 1);
    db.addDen(6, QStringLiteral("Wolf"), 2);
    db.addAdult(1, "Ann", "Alder");
    db.addAdult(2, "Bea", "Birch");
    db.lead(1, 5, QStringLiteral("Den Leader"));
    db.lead(1, 5, QStringLiteral("Den Chief"));
    db.lead(1, 6);
    db.lead(2, 5);
    frmDenInfo* w = db.open();
    QCOMPARE(DenDb::texts(w->lstAdults), (QStringList{"Ann Alder", "Ann Alder", "Bea Birch"}));
    // setCurrentRow also selects the row in a single-selection list, and the next line checks
    // this, because Del acts on the selection.
    w->lstAdults->setCurrentRow(1);
    QVERIFY(w->lstAdults->item(1)->isSelected());
    w->cmdDelDenLeader->click();
    QCOMPARE(db.positions(1, 5), 0);
    QCOMPARE(db.positions(1, 6), 1);
    QCOMPARE(db.positions(2, 5), 1);
    QCOMPARE(DenDb::texts(w->lstAdults), QStringList{"Bea Birch"});
    QCOMPARE(w->GetAdultSidListStr(), QStringLiteral("2"));
    QCOMPARE(db.boxes.count(), 0);

    // Nothing selected: the list is only filled again.
    w->cmdDelDenLeader->click();
    // The second click has no selection after the rebuild, so Bea's position must survive.
    QCOMPARE(db.positions(2, 5), 1);
    QCOMPARE(DenDb::texts(w->lstAdults), QStringList{"Bea Birch"});
}

// Picker entries read "Last, First MI", trimmed. An adult without an initial keeps the trailing
// blank, as in "Baker, Bob ". A cancelled dialog writes nothing even when a pick was made.
void tst_denMembers::addScouts_data()
{
    QTest::addColumn<QStringList>("pick");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QList<int>>("added"); // scout ids given the den
    QTest::newRow("two picked") << QStringList{"Adams, Amy Q", "Baker, Bob "} << false << QList<int>{1, 2};
    QTest::newRow("one picked") << QStringList{"Baker, Bob "} << false << QList<int>{2};
    QTest::newRow("none picked") << QStringList{} << false << QList<int>{};
    QTest::newRow("cancelled") << QStringList{"Baker, Bob "} << true << QList<int>{};
}

// Only active scouts without a den are offered. Cal belongs to den 5, Dan is inactive and Eve is
// already in den 6, so the picker holds just Amy and Bob.
void tst_denMembers::addScouts()
{
    QFETCH(QStringList, pick);
    QFETCH(bool, cancel);
    QFETCH(QList<int>, added);
    DenDb db;
    db.addDen(5, QStringLiteral("Bear"), 1);
    db.addDen(6, QStringLiteral("Wolf"), 2);
    db.addScout(1, " Amy", "Adams ", "Q", QVariant());
    db.addScout(2, "Bob", "Baker", QVariant(), QVariant());
    db.addScout(3, "Cal", "Clark", QVariant(), 5);                       // in another den
    db.addScout(4, "Dan", "Dunn", QVariant(), QVariant(), QStringLiteral("N")); // inactive
    db.addScout(5, "Eve", "Eton", QVariant(), 6);                        // in this den
    frmDenInfo* w = db.open();
    // The window moves to den 6 first, so picked scouts must get the den now shown and not the
    // first one loaded.
    w->cmdNext->click();
    QCOMPARE(w->GetDenSID(), 6);
    w->txtDenName->setText(QStringLiteral("Edited"));

    // The answer is shared with the fixture. It gives the next picker these picks or the cancel,
    // and it records what the dialog showed for the checks that follow.
    auto answer = std::make_shared<PickerAnswer>();
    answer->pick = pick;
    answer->cancel = cancel;
    DenDb::answerPicker(answer);
    w->cmdAddScouts->click();
    QVERIFY(answer->shown);
    QCOMPARE(answer->title, QStringLiteral("Add Scout"));
    QCOMPARE(answer->frameCaption, QStringLiteral("Scout List"));
    QCOMPARE(answer->listName, QStringLiteral("lstScouts"));
    QVERIFY(answer->multiSelection);
    QCOMPARE(answer->offered, (QStringList{"Adams, Amy Q", "Baker, Bob "}));

    for (int sid : {1, 2})
        QCOMPARE(db.scoutDen(sid), added.contains(sid) ? QVariant(6) : QVariant());
    QCOMPARE(db.scoutDen(3).toInt(), 5);
    QCOMPARE(db.scoutDen(4), QVariant());
    // Giving Amy the den must not rewrite her stored name; only the displayed entry is trimmed.
    QCOMPARE(scalar(MainDB, "Select First_Name From Scouts Where Scout_SID = 1").toString(), QStringLiteral(" Amy"));
    // The expected list keeps last-name order: Adams, then Baker, then Eton. Bob therefore goes in
    // at 1 after Amy, or at 0 without her.
    QStringList listed{"Eve Eton"};
    if (added.contains(1))
        listed.prepend(QStringLiteral("Amy Q. Adams"));
    if (added.contains(2))
        listed.insert(added.contains(1) ? 1 : 0, QStringLiteral("Bob Baker"));
    QCOMPARE(DenDb::texts(w->lstScouts), listed);
    // The den's stored values replace the edits, without a question.
    QCOMPARE(w->txtDenName->text(), QString());
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
    // The picker must be closed and no longer found among the open windows.
    QVERIFY(!Windows::Find(QStringLiteral("dlgAddScouts")));
}

// Adults who already lead this den are not offered. When Bea leads den 5 she drops out, while Ann,
// who leads only den 6, is still offered.
void tst_denMembers::addAdults_data()
{
    QTest::addColumn<bool>("denHasLeader");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("pick");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QList<int>>("added");
    const QStringList all{"Alder, Ann ", "Birch, Bea M", "Cedar, Cy "};
    const QStringList withoutBea{"Alder, Ann ", "Cedar, Cy "};
    QTest::newRow("no leader listed") << false << all << QStringList{"Birch, Bea M"} << false << QList<int>{2};
    QTest::newRow("leader left out") << true << withoutBea << withoutBea << false << QList<int>{1, 3};
    QTest::newRow("none picked") << true << withoutBea << QStringList{} << false << QList<int>{};
    QTest::newRow("cancelled") << true << withoutBea << withoutBea << true << QList<int>{};
}

// The window stays on den 5. Each picked adult must get exactly one new den 5 row with a null
// title and a null sort order.
void tst_denMembers::addAdults()
{
    QFETCH(bool, denHasLeader);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, pick);
    QFETCH(bool, cancel);
    QFETCH(QList<int>, added);
    DenDb db;
    db.addDen(5, QStringLiteral("Bear"), 1);
    db.addDen(6, QStringLiteral("Wolf"), 2);
    db.addAdult(1, "Ann", "Alder");
    db.addAdult(2, "Bea", "Birch", "M");
    db.addAdult(3, "Cy", "Cedar");
    db.addAdult(4, "Di", "Dogwood", QVariant(), QStringLiteral("N")); // inactive: never offered
    db.lead(1, 6);                                                    // leads another den: offered
    // Di leads den 5 but is inactive, so she is neither listed in the window nor offered by the
    // picker.
    db.lead(4, 5);
    if (denHasLeader) {
        db.lead(2, 5, QStringLiteral("Den Leader"));
        db.lead(2, 5, QStringLiteral("Den Chief"));
    }
    const int before = rowCount(MainDB, "Select * From Leader_Den_Assignments");
    frmDenInfo* w = db.open();
    // Bea's two titles give "2, 2"; inactive Di adds nothing.
    QCOMPARE(w->GetAdultSidListStr(), denHasLeader ? QStringLiteral("2, 2") : QString());

    auto answer = std::make_shared<PickerAnswer>();
    answer->pick = pick;
    answer->cancel = cancel;
    DenDb::answerPicker(answer);
    w->cmdAddDenLeader->click();
    QVERIFY(answer->shown);
    QCOMPARE(answer->title, QStringLiteral("Add Adults"));
    QCOMPARE(answer->frameCaption, QStringLiteral("Adult List"));
    QCOMPARE(answer->listName, QStringLiteral("lstAdults"));
    QVERIFY(answer->multiSelection);
    QCOMPARE(answer->offered, offered);

    // The table grows by exactly one row per added adult, so a cancel or an empty pick adds none.
    QCOMPARE(rowCount(MainDB, "Select * From Leader_Den_Assignments"), before + added.size());
    for (int sid : added) {
        QCOMPARE(rowCount(MainDB,
                          "Select * From Leader_Den_Assignments Where Adult_SID = ? And Den_SID = 5 And "
                          "Den_Title Is Null And Sort_Order Is Null",
                          {sid}),
                 1);
        QVERIFY(w->AdultSIDs.contains(sid));
    }
    // Ann's den 6 position must survive any add to den 5.
    QCOMPARE(db.positions(1, 6), 1);
    // The rebuilt list is Bea's two entries, when she leads, plus one entry per new adult.
    QCOMPARE(w->lstAdults->count(), (denHasLeader ? 2 : 0) + added.size());
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// The trigger fires on the second picked row, scout 2 or adult 2, so the first row's write has
// already run when the refusal comes. Each kind of raise is tried for both buttons.
void tst_denMembers::refusedPickWritesNone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("when"); // the last of the picked rows
    QTest::addColumn<QString>("raise");
    for (const char* raise : {"ABORT", "ROLLBACK"}) {
        QTest::addRow("Add of scouts, %s", raise) << "cmdAddScouts" << "Scouts" << "UPDATE" << "old.Scout_SID = 2"
                                                  << raise;
        QTest::addRow("Add of leaders, %s", raise)
            << "cmdAddDenLeader" << "Leader_Den_Assignments" << "INSERT" << "new.Adult_SID = 2" << raise;
    }
}

// The file refuses the last of the rows that a picker's Select writes: none
// is written, the den's lists stay, and the trigger's message is the one
// error reported.
void tst_denMembers::refusedPickWritesNone()
{
    QFETCH(QString, button);
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, when);
    QFETCH(QString, raise);
    DenDb db;
    db.addDen(6, QStringLiteral("Wolf"), 2);
    db.addScout(1, "Amy", "Adams", "Q", QVariant());
    db.addScout(2, "Bob", "Baker", QVariant(), QVariant());
    db.addScout(5, "Eve", "Eton", QVariant(), 6);
    db.addAdult(1, "Ann", "Alder");
    db.addAdult(2, "Bea", "Birch", "M");
    db.addAdult(3, "Cy", "Cedar");
    db.lead(3, 6);
    // The trigger is created before the window opens, and it then applies to every write the
    // picker makes on that table and event.
    refuseWrite(MainDB, table, event, when, raise, QStringLiteral("Kept for the test"));
    frmDenInfo* w = db.open();
    // The rows and both lists are captured before the click, so any leftover write or rebuild
    // shows up as a difference.
    const QStringList rows = allRows(MainDB);
    const QStringList scouts = DenDb::texts(w->lstScouts);
    const QStringList leaders = DenDb::texts(w->lstAdults);

    auto answer = std::make_shared<PickerAnswer>();
    // Both picks name two entries, so the refused second write follows an accepted first one.
    answer->pick = button == QLatin1String("cmdAddScouts") ? QStringList{"Adams, Amy Q", "Baker, Bob "}
                                                           : QStringList{"Alder, Ann ", "Birch, Bea M"};
    DenDb::answerPicker(answer);
    w->findChild<QPushButton*>(button)->click();
    QVERIFY(answer->shown);
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.errors.reports.first().description, QStringLiteral("Kept for the test"));
    // An unchanged database means the first row's write was undone with the refused one.
    QCOMPARE(allRows(MainDB), rows);
    // Neither ABORT nor ROLLBACK may leave a transaction open on the main database.
    QVERIFY(!MainDB.InTransaction());
    QCOMPARE(DenDb::texts(w->lstScouts), scouts);
    QCOMPARE(DenDb::texts(w->lstAdults), leaders);
}

void tst_denMembers::pickerKeys()
{
    // Enter presses Select and Esc presses Cancel.
    DenDb db;
    db.addDen(5, QStringLiteral("Bear"), 1);
    db.addScout(1, "Amy", "Adams", QVariant(), QVariant());
    frmDenInfo* w = db.open();
    // Escape runs first, so Amy is still without a den when Return picks her. Otherwise the second
    // pass could not offer her.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        bool shown = false;
        onNextModal([&shown, key](QWidget* d) {
            shown = true;
            auto* list = d->findChild<QListWidget*>(QStringLiteral("lstScouts"));
            list->item(0)->setSelected(true);
            // Select being the default button is what makes Return press it.
            QVERIFY(d->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->isDefault());
            QTest::keyClick(d, Qt::Key(key));
        });
        w->cmdAddScouts->click();
        QVERIFY(shown);
        // Only the Return pass may give Amy den 5.
        QCOMPARE(db.scoutDen(1), key == Qt::Key_Return ? QVariant(5) : QVariant());
    }
    // The Return pass reloads the list with Amy in it.
    QCOMPARE(DenDb::texts(w->lstScouts), QStringList{"Amy Adams"});
}

QTEST_MAIN(tst_denMembers)
#include "tst_denMembers.moc"
