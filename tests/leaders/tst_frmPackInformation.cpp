// The pack information window: the pack's number and charter organisation in
// the first row of PackInfo, Save, Cancel, Close with its own prompt, the
// empty table, and a refused save.

#include "RecordWindowFixture.h"

#include "NumberBoxRows.h"
#include "core/mdiPellmark.h"
#include "leaders/frmPackInformation.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringDecoder>
#include <QTest>

#include <sqlite3.h>

namespace {

// Compared word for word with the prompt the window shows.
const QString kPrompt = QStringLiteral("Data Changes Not Saved. Do you want to save your changes");

// The base fixture supplies open, window, boxes, errors and shownFrom; the window's registered
// name is passed on.
struct PackDb : RecordWindowFixture<frmPackInformation> {
    PackDb()
        : RecordWindowFixture(QStringLiteral("frmPackInformation"))
    {
    }
    // Closes the window by name in case a test left it open, since this class has no cleanup slot.
    ~PackDb() { Windows::Close(QStringLiteral("frmPackInformation")); }

    void addRow(const QVariant& number, const QVariant& name)
    {
        // Both values are bound as parameters, number first, so tests can pass an empty QVariant
        // for either.
        MainDB.Execute(QStringLiteral("Insert Into PackInfo ([Pack Number], Name) Values (?, ?)"), {number, name});
    }
    // Counts every row of PackInfo.
    int rows() { return rowCount(MainDB, QStringLiteral("Select * From PackInfo")); }
    // The rows in table order, as "number|name" ("<null>" for Null).
    QStringList table()
    {
        QStringList out;
        // Ordered by rowid, so the rows come in insert order and the first one is the row the
        // window shows and edits.
        dao::Recordset rs = MainDB.OpenRecordset(QStringLiteral("Select [Pack Number], Name From PackInfo Order By rowid"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Null shows as "<null>", while an empty name shows as nothing after the bar: "0|" is
            // number 0 with an empty name.
            auto text = [](const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); };
            out << text(rs.Fields(0).Value()) + QLatin1Char('|') + text(rs.Fields(1).Value());
        }
        return out;
    }
    // How many of this window's prompts were shown.
    int packPrompts() const
    {
        int n = 0;
        for (const auto& c : boxes.calls())
            if (c.prompt == kPrompt && c.title == QLatin1String("Save Changes") && c.buttons == vbYesNo)
                ++n;
        return n;
    }
    // The database refuses every new or changed row of PackInfo.
    void refuseWrites()
    {
        // Raise(Abort) fails the insert or update statement; refusedSaveKeepsEdits drops both
        // triggers by name so the same save can go through afterwards.
        MainDB.Execute(QStringLiteral("Create Trigger RefuseInsert Before Insert On PackInfo "
                                      "Begin Select Raise(Abort, 'refused'); End"));
        MainDB.Execute(QStringLiteral("Create Trigger RefuseUpdate Before Update On PackInfo "
                                      "Begin Select Raise(Abort, 'refused'); End"));
    }
};

} // namespace

class tst_frmPackInformation : public QObject {
    Q_OBJECT

private slots:
    void controls();
    void storedRowShown_data();
    void storedRowShown();
    void emptyTableCloseAsks_data();
    void emptyTableCloseAsks();
    void twoSavesOnEmptyTableWriteOneRow();
    void packNumberStoredAsLeadingNumber_data();
    void packNumberStoredAsLeadingNumber();
    void cancelThenCloseAsksNothing_data();
    void cancelThenCloseAsksNothing();
    void closeAfterEdit_data();
    void closeAfterEdit();
    void onlyFirstRowShownAndEdited();
    void enterSavesEscCancels();
    void closeByFrameAsksNothing();
    void openedFromFormsMenu();
    void charterNameShowsWhole();

    // Faults mended.
    void refusedSaveKeepsEdits_data();
    void refusedSaveKeepsEdits();
    void refusedSaveOnCloseKeepsWindow();
    void openErrorReported();
    void numberLongerThanBoxRefused_data();
    void numberLongerThanBoxRefused();
    void storedNumberLongerThanBoxWrittenBack();
    void pastedNameKeptWhole_data();
    void pastedNameKeptWhole();
};

void tst_frmPackInformation::controls()
{
    PackDb db;
    db.addRow(12, QStringLiteral("First Church"));
    frmPackInformation* w = db.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Pack Information"));
    QCOMPARE(w->lblPackNum->text(), QStringLiteral("Pack:"));
    QCOMPARE(w->lblPackName->text(), QStringLiteral("Charter Organization:"));
    // Typing limits of 5 characters for the number and 50 for the name.
    QCOMPARE(RecordControls::TypingLimit(w->txtPackNum), 5);
    QCOMPARE(RecordControls::TypingLimit(w->txtPackName), 50);
    QVERIFY(w->frmePackInfo->isAncestorOf(w->txtPackNum));
    QVERIFY(w->frmePackInfo->isAncestorOf(w->txtPackName));
    QCOMPARE(w->cmdSave->text(), QStringLiteral("&Save"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(w->cmdExit->text(), QStringLiteral("&Close"));
    // Save is the default button, which is how Return in a box saves in enterSavesEscCancels.
    QVERIFY(w->cmdSave->isDefault());
    // With a stored row shown and nothing edited, Save is disabled and the window is not on a new
    // record.
    QVERIFY(!w->cmdSave->isEnabled());
    QVERIFY(!w->NewRecord);
}

void tst_frmPackInformation::storedRowShown_data()
{
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<QString>("nameText");
    QTest::newRow("both stored") << QVariant(123) << QVariant("First Church") << "123" << "First Church";
    QTest::newRow("number missing") << QVariant() << QVariant("First Church") << "" << "First Church";
    QTest::newRow("name missing") << QVariant(7) << QVariant() << "7" << "";
    QTest::newRow("both missing") << QVariant() << QVariant() << "" << "";
    // Number 0 shows as "0", unlike a missing number, which shows as empty.
    QTest::newRow("empty name") << QVariant(0) << QVariant("") << "0" << "";
    QTest::newRow("name wider than its box")
        << QVariant(3127) << QVariant("St. Brendan the Navigator Parish Cub Scouts, Ohio")
        << "3127" << "St. Brendan the Navigator Parish Cub Scouts, Ohio";
}

void tst_frmPackInformation::storedRowShown()
{
    QFETCH(QVariant, number);
    QFETCH(QVariant, name);
    QFETCH(QString, numberText);
    QFETCH(QString, nameText);
    PackDb db;
    db.addRow(number, name);
    frmPackInformation* w = db.open();
    QCOMPARE(w->txtPackNum->text(), numberText);
    QCOMPARE(w->txtPackName->text(), nameText);
    // Each box shows its value from its start, as after Home.
    for (QLineEdit* box : {w->txtPackNum, w->txtPackName}) {
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(db.shownFrom(box), 0);
    }
    // Nothing edited, so Save stays disabled and Close below asks nothing.
    QVERIFY(!w->cmdSave->isEnabled());
    w->cmdExit->click();
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmPackInformation::emptyTableCloseAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("table");
    QTest::newRow("No leaves the table empty") << int(vbNo) << QStringList();
    // Yes with both boxes empty stores number 0 and an empty name, not Null.
    QTest::newRow("Yes writes one row numbered 0") << int(vbYes) << QStringList{"0|"};
}

void tst_frmPackInformation::emptyTableCloseAsks()
{
    QFETCH(int, answer);
    QFETCH(QStringList, table);
    PackDb db;
    frmPackInformation* w = db.open();
    QCOMPARE(w->txtPackNum->text(), QString());
    QCOMPARE(w->txtPackName->text(), QString());
    // On an empty table the window starts on a new record with Save already enabled, so Close asks
    // even though nothing was typed.
    QVERIFY(w->cmdSave->isEnabled());
    QVERIFY(w->NewRecord);
    db.boxes.queue(answer);
    w->cmdExit->click();
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, kPrompt);
    QCOMPARE(db.boxes.last().title, QStringLiteral("Save Changes"));
    QCOMPARE(db.boxes.last().buttons, int(vbYesNo));
    // The window is deleted later, so QTRY_VERIFY runs events until the pointer turns null or the
    // wait times out.
    QTRY_VERIFY(db.window.isNull());
    QCOMPARE(db.table(), table);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmPackInformation::twoSavesOnEmptyTableWriteOneRow()
{
    PackDb db;
    frmPackInformation* w = db.open();
    w->txtPackNum->setText(QStringLiteral("12"));
    w->txtPackName->setText(QStringLiteral("First Church"));
    w->cmdSave->click();
    // The first save inserts the row, then clears NewRecord and disables Save.
    QVERIFY(!w->cmdSave->isEnabled());
    QVERIFY(!w->NewRecord);
    QCOMPARE(db.table(), QStringList{"12|First Church"});
    w->txtPackName->setText(QStringLiteral("Second Church"));
    w->cmdSave->click();
    QCOMPARE(db.table(), QStringList{"12|Second Church"});
    // The second save edits the row written by the first.
    w->txtPackNum->setText(QStringLiteral("13"));
    w->cmdSave->click();
    QCOMPARE(db.table(), QStringList{"13|Second Church"});
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_frmPackInformation::packNumberStoredAsLeadingNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The leading number is kept: "123abc" gives 123, " 4 5" gives 45 with its blanks skipped, and
    // text with no digits gives 0.
    QTest::newRow("number then letters") << "123abc" << "123" << "123";
    QTest::newRow("blanks skipped") << " 4 5" << "45" << "45";
    QTest::newRow("letters only") << "abc" << "0" << "0";
    QTest::newRow("empty") << "" << "0" << "0";
}

void tst_frmPackInformation::packNumberStoredAsLeadingNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    PackDb db;
    db.addRow(1, QStringLiteral("Church"));
    frmPackInformation* w = db.open();
    w->txtPackNum->setText(typed);
    w->cmdSave->click();
    QCOMPARE(db.table(), QStringList{stored + QStringLiteral("|Church")});
    // After the save the box shows the stored number, not the typed text.
    QCOMPARE(w->txtPackNum->text(), shown);
    QVERIFY(!w->cmdSave->isEnabled());
}

void tst_frmPackInformation::cancelThenCloseAsksNothing_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<QString>("nameText");
    QTest::newRow("stored row") << true << "12" << "First Church";
    QTest::newRow("empty table") << false << "" << "";
}

void tst_frmPackInformation::cancelThenCloseAsksNothing()
{
    QFETCH(bool, stored);
    QFETCH(QString, numberText);
    QFETCH(QString, nameText);
    PackDb db;
    if (stored)
        db.addRow(12, QStringLiteral("First Church"));
    // Read before the window opens, to show Cancel and Close left the table as it was.
    const QStringList before = db.table();
    frmPackInformation* w = db.open();
    w->txtPackNum->setText(QStringLiteral("99"));
    w->txtPackName->setText(QStringLiteral("Edited"));
    w->cmdCancel->click();
    // Cancel puts back what was read at opening: the stored row, or empty boxes for an empty
    // table.
    QCOMPARE(w->txtPackNum->text(), numberText);
    QCOMPARE(w->txtPackName->text(), nameText);
    // Each box shows its value from its start, as after Home.
    for (QLineEdit* box : {w->txtPackNum, w->txtPackName}) {
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(db.shownFrom(box), 0);
    }
    // Even on the empty table, where Save started enabled, Cancel disables it, so Close asks
    // nothing.
    QVERIFY(!w->cmdSave->isEnabled());
    w->cmdExit->click();
    QCOMPARE(db.boxes.count(), 0);
    QTRY_VERIFY(db.window.isNull());
    QCOMPARE(db.table(), before);
}

void tst_frmPackInformation::closeAfterEdit_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Yes saves") << int(vbYes) << "12|Edited";
    QTest::newRow("No drops the edit") << int(vbNo) << "12|First Church";
}

void tst_frmPackInformation::closeAfterEdit()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    PackDb db;
    db.addRow(12, QStringLiteral("First Church"));
    frmPackInformation* w = db.open();
    w->txtPackName->setText(QStringLiteral("Edited"));
    db.boxes.queue(answer);
    w->cmdExit->click();
    // One box, and it is the save prompt; Yes writes the edit and No drops it.
    QCOMPARE(db.packPrompts(), 1);
    QCOMPARE(db.boxes.count(), 1);
    QTRY_VERIFY(db.window.isNull());
    QCOMPARE(db.table(), QStringList{stored});
}

void tst_frmPackInformation::onlyFirstRowShownAndEdited()
{
    PackDb db;
    db.addRow(12, QStringLiteral("First Church"));
    db.addRow(34, QStringLiteral("Second Church"));
    frmPackInformation* w = db.open();
    QCOMPARE(w->txtPackNum->text(), QStringLiteral("12"));
    QCOMPARE(w->txtPackName->text(), QStringLiteral("First Church"));
    w->txtPackNum->setText(QStringLiteral("56"));
    w->cmdSave->click();
    // Only the first row by rowid is edited; the second keeps its number and name.
    QCOMPARE(db.table(), (QStringList{"56|First Church", "34|Second Church"}));
    w->txtPackName->setText(QStringLiteral("Edited"));
    w->cmdSave->click();
    QCOMPARE(db.table(), (QStringList{"56|Edited", "34|Second Church"}));
}

void tst_frmPackInformation::enterSavesEscCancels()
{
    PackDb db;
    db.addRow(12, QStringLiteral("First Church"));
    frmPackInformation* w = db.open();
    w->activateWindow();
    w->txtPackName->setFocus();
    // End puts the typed X after the name and not before it.
    QTest::keyClick(w->txtPackName, Qt::Key_End); // a value shown stands with the cursor at its start
    QTest::keyClicks(w->txtPackName, QStringLiteral("X"));
    QVERIFY(w->cmdSave->isEnabled());
    QTest::keyClick(w->txtPackName, Qt::Key_Return);
    QCOMPARE(db.table(), QStringList{"12|First ChurchX"});
    QVERIFY(!w->cmdSave->isEnabled());
    // After Return saves, focus goes to the number box.
    QCOMPARE(w->focusWidget(), w->txtPackNum);

    QTest::keyClick(w->txtPackNum, Qt::Key_End);
    QTest::keyClicks(w->txtPackNum, QStringLiteral("3"));
    QCOMPARE(w->txtPackNum->text(), QStringLiteral("123"));
    // Esc puts back the stored 12 and disables Save, with nothing written.
    QTest::keyClick(w->txtPackNum, Qt::Key_Escape);
    QCOMPARE(w->txtPackNum->text(), QStringLiteral("12"));
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.table(), QStringList{"12|First ChurchX"});
}

void tst_frmPackInformation::closeByFrameAsksNothing()
{
    PackDb db;
    frmPackInformation* w = db.open();
    w->txtPackNum->setText(QStringLiteral("12"));
    // Closing through the frame, not Close, shows no prompt, and the number typed on the empty
    // table is not written.
    w->close();
    QTRY_VERIFY(db.window.isNull());
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.rows(), 0);
}

void tst_frmPackInformation::openedFromFormsMenu()
{
    PackDb db;
    db.addRow(12, QStringLiteral("First Church"));
    QVERIFY(Windows::IsRegistered(QStringLiteral("frmPackInformation")));
    auto* main = qobject_cast<mdiPellmark*>(Windows::Show(QStringLiteral("mdiPellmark")));
    QVERIFY(main);
    QCOMPARE(main->mnuPackInformation->text(), QStringLiteral("&Pack Information ..."));
    main->mnuPackInformation->trigger();
    QPointer<frmPackInformation> w = Windows::Find<frmPackInformation>(QStringLiteral("frmPackInformation"));
    QVERIFY(w);
    QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QCOMPARE(w->txtPackNum->text(), QStringLiteral("12"));
    // A second trigger brings back the open window rather than opening another.
    main->mnuPackInformation->trigger(); // one window
    QCOMPARE(main->mdiArea->subWindowList().size(), 1);
    w->cmdExit->click();
    QTRY_VERIFY(w.isNull());
    // The subwindow goes away after the window is deleted, so this too is polled.
    QTRY_COMPARE(main->mdiArea->subWindowList().size(), 0);
    // Unloads the main window, which the fixture's destructor does not close.
    unloadAllWindows();
}

// ---------------------------------------------------------------------------
// Faults mended

void tst_frmPackInformation::refusedSaveKeepsEdits_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("new row") << false;
    QTest::newRow("stored row") << true;
}

void tst_frmPackInformation::refusedSaveKeepsEdits()
{
    QFETCH(bool, stored);
    PackDb db;
    if (stored)
        db.addRow(12, QStringLiteral("First Church"));
    const QStringList before = db.table();
    frmPackInformation* w = db.open();
    // The triggers go in after opening, so the opening read still works.
    db.refuseWrites();
    w->txtPackNum->setText(QStringLiteral("77abc"));
    w->txtPackName->setText(QStringLiteral("Edited"));
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 1);
    // The refused save reports one error, writes nothing and leaves "77abc" as typed rather than
    // turned into 77.
    QCOMPARE(db.table(), before);
    QCOMPARE(w->txtPackNum->text(), QStringLiteral("77abc"));
    QCOMPARE(w->txtPackName->text(), QStringLiteral("Edited"));
    QVERIFY(w->cmdSave->isEnabled());
    // NewRecord stays as it was: true for the empty table, false for a stored row.
    QCOMPARE(w->NewRecord, !stored);

    // Once the database takes it, the same edits are written, once.
    MainDB.Execute(QStringLiteral("Drop Trigger RefuseInsert"));
    MainDB.Execute(QStringLiteral("Drop Trigger RefuseUpdate"));
    w->cmdSave->click();
    // Still one error report: the second save succeeds, a new row is inserted once, a stored row
    // is updated, and the box now shows 77.
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.table(), QStringList{"77|Edited"});
    QCOMPARE(w->txtPackNum->text(), QStringLiteral("77"));
    QVERIFY(!w->cmdSave->isEnabled());
    QVERIFY(!w->NewRecord);
}

void tst_frmPackInformation::refusedSaveOnCloseKeepsWindow()
{
    PackDb db;
    db.addRow(12, QStringLiteral("First Church"));
    frmPackInformation* w = db.open();
    db.refuseWrites();
    w->txtPackName->setText(QStringLiteral("Edited"));
    db.boxes.queue(vbYes);
    // Yes on the save prompt tries the refused write, so the window stays open with the edit still
    // in it.
    w->cmdExit->click();
    QCOMPARE(db.packPrompts(), 1);
    QCOMPARE(db.errors.reports.size(), 1);
    QVERIFY(!db.window.isNull());
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(w->txtPackName->text(), QStringLiteral("Edited"));
    QCOMPARE(db.table(), QStringList{"12|First Church"});
}

void tst_frmPackInformation::openErrorReported()
{
    PackDb db;
    // The table is dropped before opening, so the opening read fails and is reported.
    MainDB.Execute(QStringLiteral("Drop Table PackInfo"));
    frmPackInformation* w = db.open();
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(w->txtPackNum->text(), QString());
    // Save reports its own failure and leaves the edit on screen.
    w->txtPackNum->setText(QStringLiteral("5"));
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 2);
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(w->txtPackNum->text(), QStringLiteral("5"));
}

void tst_frmPackInformation::charterNameShowsWhole()
{
    PackDb db;
    db.addRow(3127, QStringLiteral("St. Brendan the Navigator Parish Cub Scouts"));
    frmPackInformation* w = db.open();
    QCOMPARE(w->txtPackName->text(), QStringLiteral("St. Brendan the Navigator Parish Cub Scouts"));
    w->txtPackName->setCursorPosition(w->txtPackName->text().size()); // the end in view
    // grab paints the box, which updates its scroll; position 0 at the left edge with the cursor
    // at the end means no text is scrolled out, so the whole name fits.
    w->txtPackName->grab(); // painted: the box scrolls its text to keep the cursor in view
    QCOMPARE(w->txtPackName->cursorPositionAt(QPoint(0, w->txtPackName->height() / 2)), 0);
}

// The pack number is written only when the box can show it back whole: a
// number longer than its 5 characters (also one no double holds) is refused
// with a message, nothing is written, and the texts stay for another try.
void tst_frmPackInformation::numberLongerThanBoxRefused_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    for (bool stored : {true, false}) {
        const QString row = stored ? QStringLiteral("stored row, ") : QStringLiteral("new row, ");
        // Each value is run for a stored row and for a new one; the last column is the number as
        // the message writes it: "1e5" is 100000 (six characters), "-1e4" is -10000 (six with the
        // sign), and "1e309" is shown as typed.
        QTest::newRow(qPrintable(row + "1e309")) << stored << "1e309" << "1e309";
        QTest::newRow(qPrintable(row + "-1e309")) << stored << "-1e309" << "-1e309";
        QTest::newRow(qPrintable(row + "1e5")) << stored << "1e5" << "100000";
        QTest::newRow(qPrintable(row + "1e10")) << stored << "1e10" << "10000000000";
        QTest::newRow(qPrintable(row + "-1e4")) << stored << "-1e4" << "-10000";
    }
}

void tst_frmPackInformation::numberLongerThanBoxRefused()
{
    QFETCH(bool, stored);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    PackDb db;
    if (stored)
        db.addRow(12, QStringLiteral("First Church"));
    const QStringList before = db.table();
    frmPackInformation* w = db.open();
    w->txtPackName->setText(QStringLiteral("Edited"));
    w->txtPackNum->setText(typed);
    w->cmdSave->click();
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt,
             NumberTooLongMessage(number, 5));
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.table(), before);
    QCOMPARE(w->txtPackNum->text(), typed);
    QCOMPARE(w->txtPackName->text(), QStringLiteral("Edited"));
    QVERIFY(w->cmdSave->isEnabled());
    // Focus goes back to the number box for correction.
    QCOMPARE(w->focusWidget(), w->txtPackNum);
    QCOMPARE(w->NewRecord, !stored);

    // The save prompt on Close refuses it alike and keeps the window.
    db.boxes.queue(vbYes);
    w->cmdExit->click();
    QCOMPARE(db.packPrompts(), 1);
    // Three boxes in all: the refusal after Save, the save prompt, then the same refusal again.
    QCOMPARE(db.boxes.count(), 3);
    QVERIFY(!db.window.isNull());
    QCOMPARE(db.table(), before);

    // A number of 5 characters is written and shown back whole.
    w->txtPackNum->setText(QStringLiteral("99999"));
    w->cmdSave->click();
    QCOMPARE(db.table(), QStringList{"99999|Edited"});
    QCOMPARE(w->txtPackNum->text(), QStringLiteral("99999"));
    // Still three boxes: five characters pass with no message.
    QCOMPARE(db.boxes.count(), 3);
    QCOMPARE(db.errors.reports.size(), 0);
}

// A stored number longer than the box (written by another program) is shown
// whole and written back as it is when the name is saved.
void tst_frmPackInformation::storedNumberLongerThanBoxWrittenBack()
{
    PackDb db;
    db.addRow(123456, QStringLiteral("First Church"));
    frmPackInformation* w = db.open();
    // The six-digit number was stored directly, not typed into the box.
    QCOMPARE(w->txtPackNum->text(), QStringLiteral("123456"));
    w->txtPackName->setText(QStringLiteral("Edited"));
    w->cmdSave->click();
    // Unlike a typed six-character number, the unchanged stored one raises no box and is written
    // back as 123456.
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.table(), QStringList{"123456|Edited"});
}

// A pasted name is held to 50 characters, counted as the database counts
// them and cut only between whole characters; the file holds valid UTF-8.
void tst_frmPackInformation::pastedNameKeptWhole_data()
{
    // One emoji: two UTF-16 units in a QString, but one character in the database's count.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString a49(49, QLatin1Char('a'));
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("49 letters and an emoji") << a49 + smile << a49 + smile;
    // Counted by characters: 49 a's plus the emoji make 50 and are kept, while "b" makes 50 before
    // the emoji, so the emoji is dropped; 51 emoji keep 50, which is 100 UTF-16 units.
    QTest::newRow("50 letters and an emoji") << a49 + "b" + smile << a49 + "b";
    QTest::newRow("49 letters and two emoji") << a49 + smile + smile << a49 + smile;
    QTest::newRow("51 emoji") << QString(smile).repeated(51) << QString(smile).repeated(50);
}

void tst_frmPackInformation::pastedNameKeptWhole()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    PackDb db;
    // A stored row with number 12, so the save below updates a row rather than inserting one.
    db.addRow(12, QString());
    frmPackInformation* w = db.open();
    // Ctrl+V pastes only into a focused box in an active window.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtPackName->setFocus();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(w->txtPackName, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->txtPackName->text(), kept);
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    // The save keeps the cut name unchanged in the box.
    QCOMPARE(w->txtPackName->text(), kept);

    // The stored bytes, read on a connection of sqlite3's own: valid UTF-8,
    // the text kept.
    sqlite3* raw = nullptr;
    // A separate read-only connection, so the bytes come from the file and not through the
    // program's own layer.
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(AppFolder + DbFileName).constData(), &raw, SQLITE_OPEN_READONLY,
                             nullptr),
             SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Casting to BLOB returns the stored bytes without any text conversion, so a character cut in
    // half would stay visible.
    QCOMPARE(sqlite3_prepare_v2(raw, "SELECT CAST(Name AS BLOB) FROM PackInfo", -1, &st, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    // The statement is finalized before the connection is closed.
    sqlite3_finalize(st);
    sqlite3_close(raw);
    // A stateless UTF-8 decoder records any invalid or cut sequence as an error, which hasError
    // then reports.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    QVERIFY(!utf8.hasError());
    QCOMPARE(decoded, kept);
}

// QTEST_MAIN creates the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(tst_frmPackInformation)
#include "tst_frmPackInformation.moc"
