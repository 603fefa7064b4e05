// The award catalogue's save prompt and keys: where the prompt comes and
// where it does not, closing by the frame, Enter and Esc (neither saves nor
// deletes unless a button has the focus).

#include "AwardFixture.h"

#include <QApplication>

// Each private slot runs as one test; a slot with a _data twin runs once per row that the twin
// adds, reading the row's columns through QFETCH.
class tst_insigniaPromptAndKeys : public QObject {
    Q_OBJECT

private slots:
    void savePrompt_data();
    void savePrompt();
    void noPrompt_data();
    void noPrompt();
    void closeByFrameAsksNothing();
    void enterDoesNotSave();

    // Faults mended.
    void closePromptWithNoAwardOnScreen();
    void escDoesNotDelete();
    void enterOnAFocusedButton_data();
    void enterOnAFocusedButton();
};

void tst_insigniaPromptAndKeys::savePrompt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption"); // after; "" when the window closed
    // Every button gets two rows, one answered Yes and one answered No, named like "First, Yes" or
    // "Close, No".
    for (int answer : {int(vbYes), int(vbNo)}) {
        const char* a = answer == vbYes ? "Yes" : "No";
        // The window starts on award 2, so First and Previous both land on "Award 1 of 4", Next on
        // 3 and Last on 4.
        QTest::newRow(qPrintable(QStringLiteral("First, %1").arg(a))) << "cmdFirst" << answer << "Award 1 of 4";
        QTest::newRow(qPrintable(QStringLiteral("Prev, %1").arg(a))) << "cmdPrevious" << answer << "Award 1 of 4";
        QTest::newRow(qPrintable(QStringLiteral("Next, %1").arg(a))) << "cmdNext" << answer << "Award 3 of 4";
        QTest::newRow(qPrintable(QStringLiteral("Last, %1").arg(a))) << "cmdLast" << answer << "Award 4 of 4";
        // Close has no caption to check: the empty string tells savePrompt to wait for the window
        // to go away instead.
        QTest::newRow(qPrintable(QStringLiteral("Close, %1").arg(a))) << "cmdExit" << answer << "";
    }
}

void tst_insigniaPromptAndKeys::savePrompt()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, caption);
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.openAt(2); // Bear, id 2
    // Two unsaved edits, an emptied description and the Pin option, so that the button has
    // something to ask about.
    w->txtInsigniaInfo->setPlainText(QString());
    db.option(QStringLiteral("Pin"))->click();
    // The answer is queued before the click, because the scripted box is consumed while the click
    // runs.
    db.boxes.queue(answer);
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(db.boxes.count(), 1);
    const bool yes = answer == vbYes;
    // On Yes the emptied description is stored as a single space; on No award 2 keeps its "Third
    // year" and "Rank Advancement".
    QCOMPARE(db.award(2, "Description").toString(), yes ? QStringLiteral(" ") : QStringLiteral("Third year"));
    QCOMPARE(db.award(2, "Insignia_Type").toString(), yes ? QStringLiteral("Pin") : QStringLiteral("Rank Advancement"));
    if (caption.isEmpty()) {
        QTRY_VERIFY(db.window.isNull());
    } else {
        QCOMPARE(db.caption(), caption);
        // After the move nothing is pending, so Save is off.
        QVERIFY(!w->cmdSave->isEnabled());
        // Back on the award: its stored values.
        w->cmdFirst->click();
        w->cmdNext->click();
        QCOMPARE(db.description(), db.award(2, "Description").toString());
        QCOMPARE(db.chosenType(), db.award(2, "Insignia_Type").toString());
        QCOMPARE(db.prompts(), 1);
    }
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_insigniaPromptAndKeys::noPrompt_data()
{
    QTest::addColumn<QString>("button");
    // Each of these buttons is clicked with an edited name and must neither ask nor store the
    // edit.
    QTest::newRow("New") << "cmdNew";
    QTest::newRow("Cancel") << "cmdCancel";
    QTest::newRow("Delete") << "cmdDelete";
}

void tst_insigniaPromptAndKeys::noPrompt()
{
    QFETCH(QString, button);
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.openAt(2);
    w->txtInsigniaName->setText(QStringLiteral("Edited"));
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(db.prompts(), 0);
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(rowCount(MainDB, "Select * From Insignias Where Insignia_Name = 'Edited'"), 0);
    // Nor later: the edits are gone.
    if (button != QLatin1String("cmdNew")) {
        w->cmdFirst->click();
        QCOMPARE(db.prompts(), 0);
    }
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_insigniaPromptAndKeys::closeByFrameAsksNothing()
{
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.open();
    w->txtInsigniaName->setText(QStringLiteral("Edited"));
    // Closing by the frame: no prompt, and the edit is dropped.
    w->close();
    QTRY_VERIFY(db.window.isNull());
    w = db.open();
    // A new record with a typed name, closed by the frame, is dropped as well: the award count
    // stays 4.
    w->cmdNew->click();
    w->txtInsigniaName->setText(QStringLiteral("Pending"));
    w->close();
    QTRY_VERIFY(db.window.isNull());
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.awards(), 4);
    // Award 4 is the one the window shows first ("Award 1 of 4"), so its unchanged name proves the
    // first edit was dropped.
    QCOMPARE(db.award(4, "Insignia_Name").toString(), QStringLiteral("Arrow of Light"));
}

void tst_insigniaPromptAndKeys::enterDoesNotSave()
{
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.open();
    // Keys are only delivered to the focused widget of an active window.
    w->activateWindow();
    w->txtInsigniaName->setFocus();
    // One typed character is an edit, which turns Save on.
    QTest::keyClicks(w->txtInsigniaName, QStringLiteral("X"));
    QVERIFY(w->cmdSave->isEnabled());
    // Enter is sent both to the name box and to the window itself; neither store the name, and
    // Save stays on.
    QTest::keyClick(w->txtInsigniaName, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(db.award(4, "Insignia_Name").toString(), QStringLiteral("Arrow of Light"));
    QVERIFY(w->cmdSave->isEnabled());
    // In the description, Enter begins a new line.
    w->txtInsigniaInfo->setFocus();
    w->txtInsigniaInfo->moveCursor(QTextCursor::End);
    QTest::keyClick(w->txtInsigniaInfo, Qt::Key_Return);
    // Award 4's description is "Highest"; Enter at its end adds a line break instead of saving.
    QCOMPARE(db.description(), QStringLiteral("Highest\n"));
    QCOMPARE(db.award(4, "Insignia_Name").toString(), QStringLiteral("Arrow of Light"));
    QCOMPARE(db.boxes.count(), 0);
}

// An empty catalogue: the typed name is the only thing on screen.
void tst_insigniaPromptAndKeys::closePromptWithNoAwardOnScreen()
{
    AwardDb db;
    frmInsigniaInfo* w = db.open();
    w->txtInsigniaName->setText(QStringLiteral("Typed"));
    db.boxes.queue(vbYes);
    w->cmdExit->click();
    QCOMPARE(db.prompts(), 1);
    QTRY_VERIFY(db.window.isNull());
    // Yes on the close prompt stores the typed award as the first and only row, id 1.
    QCOMPARE(db.awards(), 1);
    QCOMPARE(db.award(1, "Insignia_Name").toString(), QStringLiteral("Typed"));
    // No option was chosen: the type is stored empty.
    QCOMPARE(db.award(1, "Insignia_Type").toString(), QString());
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_insigniaPromptAndKeys::escDoesNotDelete()
{
    AwardDb db;
    addFourAwards(db);
    frmInsigniaInfo* w = db.open();
    w->activateWindow();
    // Esc is tried on the window, on the name box and on the focused Delete button; none of them
    // delete, move or close.
    QTest::keyClick(w, Qt::Key_Escape);
    w->txtInsigniaName->setFocus();
    QTest::keyClick(w->txtInsigniaName, Qt::Key_Escape);
    w->cmdDelete->setFocus();
    QTest::keyClick(w->cmdDelete, Qt::Key_Escape);
    QCOMPARE(db.awards(), 4);
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 4"));
    QVERIFY(!db.window.isNull());
    QCOMPARE(db.boxes.count(), 0);
}

// The window has no default button: Enter presses a focused button only.
void tst_insigniaPromptAndKeys::enterOnAFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name"); // stored for the first award afterwards
    // Enter on Next moves, its prompt takes the queued No, and award 4 keeps its stored name.
    QTest::newRow("Next") << "cmdNext" << "Award 2 of 4" << "Arrow of Light";
    QTest::newRow("Last") << "cmdLast" << "Award 4 of 4" << "Arrow of Light";
    // Enter on a focused Save stores the edit without moving.
    QTest::newRow("Save") << "cmdSave" << "Award 1 of 4" << "Arrow of Light X";
    QTest::newRow("New") << "cmdNew" << "Award (New)" << "Arrow of Light";
    // In the name box Enter presses nothing, so nothing moves or is stored.
    QTest::newRow("the name box") << "txtInsigniaName" << "Award 1 of 4" << "Arrow of Light";
}

void tst_insigniaPromptAndKeys::enterOnAFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    AwardDb db;
    addFourAwards(db);
    // Queued before the window opens; the rows whose Enter moves to another award answer their
    // prompt with it.
    db.boxes.queue(vbNo); // the save prompt of a move: the edit is dropped
    frmInsigniaInfo* w = db.open();
    QApplication::setActiveWindow(w);
    // Waiting for activation lets the focus check below hold before Enter is sent.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtInsigniaName->setText(QStringLiteral("Arrow of Light X"));
    auto* target = w->findChild<QWidget*>(focus);
    target->setFocus();
    // Confirms the focus took hold, so the Return goes to `target` and not to another widget.
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(db.caption(), caption);
    QCOMPARE(db.award(4, "Insignia_Name").toString(), name);
}

// QTEST_MAIN supplies main(), which creates the QApplication and runs every test slot in
// declaration order.
QTEST_MAIN(tst_insigniaPromptAndKeys)
#include "tst_insigniaPromptAndKeys.moc"
