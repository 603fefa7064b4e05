// The record windows' shared mechanics on their own: the caption, the
// button states over a real record set, the save prompt, the dialog keys,
// the command buttons and the leave check, the combo events, the length limit
// of the text boxes, the multi-line boxes and the field conversions.

#include "TestSupport.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The record windows' helpers are exercised on plain widgets and an in-test database, without any
// real form around them.
class tst_recordwindow : public QObject {
    Q_OBJECT

private slots:
    void val_data();
    void val();
    void shownAsText();
    void dateForSave();
    void captionAndButtons();
    void movesWithoutList();
    void savePrompt_data();
    void savePrompt();
    void dialogKeys();
    void commandButtonKeys_data();
    void commandButtonKeys();
    void eventCombo();
    void pickOnly_data();
    void pickOnly();
    void typingLimit_data();
    void typingLimit();
    void multiLine_data();
    void multiLine();
};

void tst_recordwindow::val_data()
{
    // Worked cases: " 1 2" gives 12 because blanks are skipped anywhere, "2x" stops at the first
    // character that is not part of a number and gives 2, and "ab" has no digits and gives 0.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("2x") << "2x" << 2.0;
    QTest::newRow("ab") << "ab" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks anywhere") << " 1 2" << 12.0;
    QTest::newRow("sign and fraction") << "-2.5kg" << -2.5;
    QTest::newRow("exponent") << "1e2" << 100.0;
    QTest::newRow("lone point") << "." << 0.0;
    // Beyond a double's range: an infinity of its sign, which no field holds
    // (not 0, which would be stored without a word); nearer 0 than the
    // smallest double: 0.
    QTest::newRow("1e309") << "1e309" << qInf();
    QTest::newRow("-1e309") << "-1e309" << -qInf();
    QTest::newRow("many digits") << QString(400, QLatin1Char('9')) << qInf();
    QTest::newRow("0.1e310") << "0.1e310" << qInf();
    QTest::newRow("0.001e310") << "0.001e310" << 1e307;
    QTest::newRow("1e308") << "1e308" << 1e308;
    // "1000e306" equals 1e309 and overflows, while "0.001e310" equals 1e307 and fits. The value of
    // the whole text decides, not the exponent alone.
    QTest::newRow("1000e306") << "1000e306" << qInf();
    QTest::newRow("1e-400") << "1e-400" << 0.0;
    QTest::newRow("1000e-400") << "1000e-400" << 0.0;
    QTest::newRow("0e999") << "0e999" << 0.0;
    QTest::newRow("exponent of many digits") << "1e99999999999999999999" << qInf();
}

void tst_recordwindow::val()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE compares doubles fuzzily and counts two infinities of the same sign as equal, so
    // the qInf rows can be checked this way.
    QCOMPARE(RecordFields::Val(text), value);
}

void tst_recordwindow::shownAsText()
{
    using namespace RecordFields;
    // A null variant and an empty string both show as empty text. A date shows as month/day/year
    // without leading zeros, and a whole double shows without a fraction.
    QCOMPARE(ShowAsText(QVariant()), QString());
    QCOMPARE(ShowAsText(QVariant(QString())), QString());
    QCOMPARE(ShowAsText(QVariant(QDate(2001, 3, 5))), QStringLiteral("3/5/2001"));
    QCOMPARE(ShowAsText(QVariant(2.0)), QStringLiteral("2"));
    QCOMPARE(ShowAsText(QVariant(qint64(12))), QStringLiteral("12"));
    // A birth date in the year 1001 shows as empty, as does a null one; an ordinary date shows as
    // usual.
    QCOMPARE(ShowBirthDate(QVariant(QDate(1001, 1, 1))), QString());
    QCOMPARE(ShowBirthDate(QVariant()), QString());
    QCOMPARE(ShowBirthDate(QVariant(QDate(1995, 12, 31))), QStringLiteral("12/31/1995"));
}

void tst_recordwindow::dateForSave()
{
    // DateForSave pads month and day to two digits and also accepts the year-month-day form.
    QCOMPARE(RecordFields::DateForSave(QStringLiteral("3/5/2001"), QStringLiteral("F")), QStringLiteral("03/05/2001"));
    QCOMPARE(RecordFields::DateForSave(QStringLiteral("2001-03-05"), QStringLiteral("F")),
             QStringLiteral("03/05/2001"));
    // 29 February 2001 is not a date, so a DaoError with the TypeMismatch number is expected, and
    // its description must name the field. QFAIL is reached only if nothing is thrown.
    try {
        RecordFields::DateForSave(QStringLiteral("2/29/2001"), QStringLiteral("Birth_date"));
        QFAIL("no error");
    } catch (const dao::DaoError& e) {
        QCOMPARE(e.Number(), long(dao::err::TypeMismatch));
        QVERIFY(e.Description().contains(QLatin1String("Birth_date")));
    }
}

void tst_recordwindow::captionAndButtons()
{
    TempAppFolder folder;
    folder.installCurrentDb();
    for (int i = 1; i <= 3; ++i)
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (?, ?)"), {i, i});
    QWidget host;
    QPushButton first, previous, next, last, save, del, find;
    QLabel caption;
    RecordNavigator nav(QStringLiteral("Den"));
    // The slots are First, Previous, Next, Last, an unused null slot, Save, Delete and Find. A
    // null slot must be tolerated.
    nav.SetButtons({&first, &previous, &next, &last, nullptr, &save, &del, &find});
    nav.SetCaptionLabel(&caption);
    // Six digits for First, Previous, Next, Last, Delete and Find, where 1 means enabled. On row 1
    // of 3 that gives "001111": First and Previous are off, the rest on.
    auto state = [&] {
        QString s;
        for (QPushButton* b : {&first, &previous, &next, &last, &del, &find})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };

    nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Dens Order by Den_Number")));
    QCOMPARE(nav.Count, 3);
    nav.Set.MoveFirst();
    // The test moves the cursor, sets the position, then refreshes the buttons and caption, in
    // that order, before reading them.
    nav.SetPosition(1);
    nav.SetNavButtons();
    nav.ShowRecordInfo();
    QCOMPARE(caption.text(), QStringLiteral("Den 1 of 3"));
    QCOMPARE(state(), QStringLiteral("001111"));

    nav.MoveToPosition(3);
    QCOMPARE(nav.Set.Value(QStringLiteral("Den_SID")).toInt(), 3);
    nav.SetPosition(3);
    nav.SetNavButtons();
    // On the last row the pattern flips to "110011": Next and Last are off.
    QCOMPARE(state(), QStringLiteral("110011"));

    // Past the last row: back onto it, Next and Last off.
    nav.Set.MoveNext();
    nav.SetPosition(4);
    nav.SetNavButtons();
    QCOMPARE(nav.Position, QStringLiteral("3"));
    QVERIFY(!nav.Set.IsEOF());
    QVERIFY(!next.isEnabled() && !last.isEnabled());

    // A new record shows "(New)" in place of the count. DiscardNew leaves edit mode, which is 0,
    // and returns to the row shown before, SID 3.
    nav.BeginNew();
    nav.ShowRecordInfo();
    QCOMPARE(caption.text(), QStringLiteral("Den (New)"));
    nav.DiscardNew();
    QCOMPARE(nav.Set.EditMode(), 0);
    QCOMPARE(nav.Set.Value(QStringLiteral("Den_SID")).toInt(), 3);

    // Save is enabled here so the check proves that DisableRecordButtons turns it off too. Of the
    // six, only Find stays on.
    save.setEnabled(true);
    nav.DisableRecordButtons();
    QCOMPARE(state(), QStringLiteral("000001"));
    QVERIFY(!save.isEnabled());

    // On an empty set the caption reads "None", Position is "0", and all six are off, Find
    // included.
    nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Dens Where Den_SID = 0")));
    nav.SetNavButtons();
    nav.ShowRecordInfo();
    QCOMPARE(caption.text(), QStringLiteral("None"));
    QCOMPARE(nav.Position, QStringLiteral("0"));
    QCOMPARE(state(), QStringLiteral("000000"));
}

void tst_recordwindow::movesWithoutList()
{
    TempAppFolder folder;
    folder.installCurrentDb();
    for (int i = 1; i <= 3; ++i)
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (?, ?)"), {i, i});
    QPushButton first, previous;
    RecordNavigator nav(QStringLiteral("Den"));
    // Only First and Previous are given. Next, Last and the rest are null, so each move must
    // update only the buttons that exist.
    nav.SetButtons({&first, &previous, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Dens Order by Den_Number")));
    auto sid = [&] { return nav.Set.Value(QStringLiteral("Den_SID")).toInt(); };
    using Move = RecordNavigator::Move;

    // MoveWithoutList returns true when the step lands on a row.
    QVERIFY(nav.MoveWithoutList(Move::First));
    QCOMPARE(nav.Position, QStringLiteral("1"));
    // A step before the first row is taken back.
    QVERIFY(!nav.MoveWithoutList(Move::Previous));
    QCOMPARE(sid(), 1);
    QCOMPARE(nav.Position, QStringLiteral("1"));
    QVERIFY(nav.MoveWithoutList(Move::Next));
    QCOMPARE(sid(), 2);
    QCOMPARE(nav.Position, QStringLiteral("2"));
    QVERIFY(nav.MoveWithoutList(Move::Last));
    QCOMPARE(sid(), 3);
    QCOMPARE(nav.Position, QStringLiteral("3"));
    // A step past the last row is taken back.
    QVERIFY(!nav.MoveWithoutList(Move::Next));
    QCOMPARE(sid(), 3);
    QCOMPARE(nav.Position, QStringLiteral("3"));
    // Ends on SID 2, the middle row, which the next block deletes.
    QVERIFY(nav.MoveWithoutList(Move::Previous));
    QCOMPARE(sid(), 2);

    // Deleting a middle row shows the one before it.
    nav.Set.Delete();
    nav.Recount();
    nav.MoveAfterDelete();
    QCOMPARE(sid(), 1);
    QCOMPARE(nav.Position, QStringLiteral("1"));
    QVERIFY(first.isEnabled());
    // Deleting the first row shows the new first one, First and Prev off.
    nav.Set.Delete();
    nav.Recount();
    nav.MoveAfterDelete();
    QCOMPARE(sid(), 3);
    QCOMPARE(nav.Position, QStringLiteral("1"));
    QVERIFY(!first.isEnabled());
    QVERIFY(!previous.isEnabled());

    // A new row dropped: the last row again; in an empty set, none.
    nav.BeginNew();
    // DropNewToLast returns true while a row remains and clears NewRecord. With SID 3 alone, Count
    // is 1 at position 1.
    QVERIFY(nav.DropNewToLast());
    QVERIFY(!nav.NewRecord);
    QCOMPARE(nav.Count, 1);
    QCOMPARE(nav.Position, QStringLiteral("1"));
    QCOMPARE(sid(), 3);
    nav.Set.Delete();
    nav.BeginNew();
    // With the last row deleted there is nothing to fall back on. It returns false, Count is 0,
    // and the set is out of edit mode.
    QVERIFY(!nav.DropNewToLast());
    QCOMPARE(nav.Count, 0);
    QCOMPARE(nav.Set.EditMode(), 0);
}

void tst_recordwindow::savePrompt_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveWorks");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("saveOnAfter");
    // Columns: whether the form has changes, the queued answer, the save callback's result, then
    // the expected boxes shown, save calls, return value and Save button state afterwards.
    QTest::newRow("no changes") << false << int(vbYes) << true << 0 << 0 << true << false;
    QTest::newRow("No") << true << int(vbNo) << true << 1 << 0 << true << false;
    QTest::newRow("Yes, saved") << true << int(vbYes) << true << 1 << 1 << true << false;
    // The save callback refuses here. PromptSaveChanges then returns false, so the caller must not
    // leave, and Save stays enabled so the changes still show.
    QTest::newRow("Yes, refused") << true << int(vbYes) << false << 1 << 1 << false << true;
}

void tst_recordwindow::savePrompt()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, saveWorks);
    QFETCH(int, asked);
    QFETCH(int, saves);
    QFETCH(bool, goOn);
    QFETCH(bool, saveOnAfter);
    ScriptedMsgBox boxes;
    boxes.queue(answer);
    QPushButton save;
    RecordNavigator nav(QStringLiteral("Award"));
    nav.SetButtons({nullptr, nullptr, nullptr, nullptr, nullptr, &save, nullptr, nullptr});
    // The Save button's enabled state is what HasChanges reports here, so enabling it stands for
    // unsaved changes.
    save.setEnabled(changed);
    QCOMPARE(nav.HasChanges(), changed);
    int calls = 0;
    const bool result = nav.PromptSaveChanges([&] {
        ++calls;
        return saveWorks;
    });
    QCOMPARE(boxes.count(), asked);
    if (asked) {
        // The prompt, title and buttons are compared exactly.
        QCOMPARE(boxes.last().prompt, QStringLiteral("Data Changes Not Saved.Do you want to save your changes"));
        QCOMPARE(boxes.last().title, QStringLiteral("Save Changes"));
        QCOMPARE(boxes.last().buttons, int(vbYesNo));
    }
    QCOMPARE(calls, saves);
    QCOMPARE(result, goOn);
    QCOMPARE(save.isEnabled(), saveOnAfter);
}

void tst_recordwindow::dialogKeys()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit;
    auto* note = new QPlainTextEdit;
    auto* save = new QPushButton(QStringLiteral("Save"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(note), static_cast<QWidget*>(save),
                       static_cast<QWidget*>(cancel)})
        layout->addWidget(w);
    // DialogKeys makes the given save button the default and binds Escape to cancel.
    DialogKeys keys(&window, save, cancel);
    window.show();
    QSignalSpy saved(save, &QPushButton::clicked);
    QSignalSpy cancelled(cancel, &QPushButton::clicked);
    QVERIFY(save->isDefault());

    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(saved.count(), 1);
    QTest::keyClick(note, Qt::Key_Return); // the note takes Enter itself
    QCOMPARE(saved.count(), 1);
    QCOMPARE(note->toPlainText(), QStringLiteral("\n"));
    // A disabled default is not pressed by Enter.
    save->setEnabled(false);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(saved.count(), 1);
    save->setEnabled(true);
    // With no default button, Enter in a box presses nothing, while Escape still reaches cancel.
    keys.SetDefaultButton(nullptr);
    QVERIFY(!save->isDefault());
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(saved.count(), 1);
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
}

// Enter on a focused button presses that button; Enter elsewhere presses the
// window's default. An access key leaves the focused box first: a leave check
// that refuses keeps the focus there and the button is not pressed.
void tst_recordwindow::commandButtonKeys_data()
{
    QTest::addColumn<QString>("focus");   // "box", "next" or "save"
    QTest::addColumn<QString>("key");     // "enter", "keypad enter", "alt+n", "alt+s"
    QTest::addColumn<bool>("boxPasses");  // the box's leave check
    QTest::addColumn<QString>("pressed"); // "next", "save" or ""
    QTest::addColumn<QString>("focusAfter");

    QTest::newRow("Enter in the box: the default") << "box" << "enter" << true << "save" << "box";
    QTest::newRow("Enter on Next: Next") << "next" << "enter" << true << "next" << "next";
    QTest::newRow("keypad Enter on Next: Next") << "next" << "keypad enter" << true << "next" << "next";
    QTest::newRow("Enter on Save: Save") << "save" << "enter" << true << "save" << "save";
    QTest::newRow("access key, box passes") << "box" << "alt+n" << true << "next" << "next";
    QTest::newRow("access key, box refuses") << "box" << "alt+n" << false << "" << "box";
    QTest::newRow("access key of the default, box refuses") << "box" << "alt+s" << false << "" << "box";
    // Focus starts on Save, not the box, so the box's refusing check is never consulted and Next
    // is pressed.
    QTest::newRow("access key from another button") << "save" << "alt+n" << false << "next" << "next";
}

void tst_recordwindow::commandButtonKeys()
{
    QFETCH(QString, focus);
    QFETCH(QString, key);
    QFETCH(bool, boxPasses);
    QFETCH(QString, pressed);
    QFETCH(QString, focusAfter);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = RecordControls::TextBox(&window, "txtDate");
    auto* next = RecordControls::Button(&window, "cmdNext", QStringLiteral("&Next"));
    auto* save = RecordControls::Button(&window, "cmdSave", QStringLiteral("&Save"));
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(next), static_cast<QWidget*>(save)})
        layout->addWidget(w);
    DialogKeys keys(&window, save, nullptr);
    int checks = 0;
    // The check is created with new and is not deleted here. It counts its own calls and returns
    // the row's verdict.
    new LeaveCheck(&window, box, [&] {
        ++checks;
        return boxPasses;
    });
    window.show();
    // The window must be active for focus and key events to reach it; otherwise the focus
    // comparisons would see no focus widget.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList presses;
    connect(next, &QPushButton::clicked, [&] { presses << QStringLiteral("next"); });
    connect(save, &QPushButton::clicked, [&] { presses << QStringLiteral("save"); });
    const QHash<QString, QWidget*> widgets{{"box", box}, {"next", next}, {"save", save}};
    QWidget* target = widgets.value(focus);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    if (key == QLatin1String("enter"))
        QTest::keyClick(target, Qt::Key_Return);
    else if (key == QLatin1String("keypad enter"))
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    else
        QTest::keyClick(target, key.back().toLatin1(), Qt::AltModifier);

    // Expects one press of the named button, or none when the row's pressed is empty.
    QCOMPARE(presses, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    QCOMPARE(QApplication::focusWidget(), widgets.value(focusAfter));
    // The check runs once when the focus leaves the box by the access key.
    QCOMPARE(checks, focus == QLatin1String("box") && key.startsWith(QLatin1String("alt")) ? 1 : 0);
}

void tst_recordwindow::eventCombo()
{
    EventCombo combo;
    combo.setEditable(true);
    // Without a completer, typed text is not completed to a matching item, which would change the
    // text the test compares.
    combo.setCompleter(nullptr);
    int runs = 0;
    QObject::connect(&combo, &EventCombo::ChangedOrPicked, [&] { ++runs; });

    // ReplaceItems fills the list without emitting ChangedOrPicked and leaves the edit text empty.
    combo.ReplaceItems({QStringLiteral("Wolf Den 3"), QStringLiteral("Bear Den 4")});
    QCOMPARE(runs, 0);
    QCOMPARE(combo.currentText(), QString());

    // setEditText emits once. SetTextRun emits even when the text is unchanged.
    combo.setEditText(QStringLiteral("Bear"));
    QCOMPARE(runs, 1);
    combo.SetTextRun(QStringLiteral("Bear"));
    QCOMPARE(runs, 2); // the same text set again still runs the handling

    // A pick through the list: once, whether or not the text changes.
    combo.showPopup();
    emit combo.activated(1); // as the list does after setting the text
    combo.hidePopup();
    combo.setCurrentIndex(1);
    QCOMPARE(combo.currentText(), QStringLiteral("Bear Den 4"));
    const int before = runs;
    combo.showPopup();
    emit combo.activated(1);
    combo.hidePopup();
    QCOMPARE(runs, before + 1);

    // SelectedIndex matches the text exactly and case-sensitively: "wolf den 3" in lower case
    // matches no item and gives -1.
    QCOMPARE(combo.SelectedIndex(), 1);
    combo.setEditText(QStringLiteral("Wolf Den 3"));
    QCOMPARE(combo.SelectedIndex(), 0);
    combo.setEditText(QStringLiteral("wolf den 3"));
    QCOMPARE(combo.SelectedIndex(), -1);

    // SelectIndex(-1) clears the text, and 0 shows the first item.
    combo.SelectIndex(-1);
    QCOMPARE(combo.currentText(), QString());
    combo.SelectIndex(0);
    QCOMPARE(combo.currentText(), QStringLiteral("Wolf Den 3"));

    // Refilling keeps the text and runs nothing.
    runs = 0;
    // After the refill, "Wolf Den 3" is found at its new place, index 1, and nothing is emitted.
    combo.ReplaceItems({QStringLiteral("Tiger Den 1"), QStringLiteral("Wolf Den 3")});
    QCOMPARE(runs, 0);
    QCOMPARE(combo.currentText(), QStringLiteral("Wolf Den 3"));
    QCOMPARE(combo.currentIndex(), 1);

    // A text the program sets is shown from its start, as after Home; a
    // refill leaves the cursor where the user put it.
    combo.SetTextRun(QStringLiteral("Webelos (2nd Yr) Den 12"));
    QCOMPARE(combo.lineEdit()->cursorPosition(), 0);
    combo.SelectIndex(1);
    QCOMPARE(combo.lineEdit()->cursorPosition(), 0);
    combo.SelectIndex(1); // the same text again
    QCOMPARE(combo.lineEdit()->cursorPosition(), 0);
    combo.lineEdit()->setCursorPosition(4);
    combo.ReplaceItems({QStringLiteral("Wolf Den 3")});
    QCOMPARE(combo.lineEdit()->cursorPosition(), 4);

    // The drop-down handler runs first and may keep the list shut.
    int drops = 0;
    // Returning false from DropDown keeps the list shut, and the handler runs once per showPopup.
    combo.DropDown = [&] {
        ++drops;
        return false;
    };
    combo.showPopup();
    QCOMPARE(drops, 1);
    QVERIFY(!combo.view()->isVisible());
}

// Only a pick changes the entry of a pick-only combo: the exact text of an
// entry typed, then Enter or leaving the box, leaves the entry as it was.
void tst_recordwindow::pickOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("then"); // "enter", "leave" or "pick"
    QTest::addColumn<int>("index");    // the entry afterwards
    QTest::newRow("exact text, Enter") << "Bear Den 4" << "enter" << 0;
    QTest::newRow("exact text, leaving") << "Bear Den 4" << "leave" << 0;
    QTest::newRow("other text, leaving") << "Bear" << "leave" << 0;
    QTest::newRow("a pick") << "" << "pick" << 1;
}

void tst_recordwindow::pickOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(int, index);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new QComboBox;
    combo->setEditable(true);
    RecordControls::PickOnly(combo);
    combo->addItems({QStringLiteral("Wolf Den 3"), QStringLiteral("Bear Den 4")});
    combo->setCurrentIndex(0);
    auto* other = new QLineEdit;
    layout->addWidget(combo);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Rows that end on index 0 expect no currentIndexChanged at all. The pick row expects exactly
    // one.
    QSignalSpy picks(combo, &QComboBox::currentIndexChanged);
    combo->setFocus();
    if (!typed.isEmpty()) {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
    }
    if (then == QLatin1String("enter"))
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    else if (then == QLatin1String("leave"))
        other->setFocus(Qt::TabFocusReason);
    else
        combo->setCurrentIndex(1);
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(picks.count(), index == 0 ? 0 : 1);
    // Typed text remains in the edit even though the entry is unchanged.
    if (!typed.isEmpty())
        QCOMPARE(combo->currentText(), typed);
    // Neither Enter nor leaving the box adds the typed text as an item.
    QCOMPARE(combo->count(), 2); // nothing typed is added
}

// The length limit of a text box holds the user's typing and pasting only:
// a text the program sets is kept whole, and a cut never splits a character
// as the user sees it. Characters count as the database counts them.
void tst_recordwindow::typingLimit_data()
{
    QTest::addColumn<QString>("before"); // set by the program
    QTest::addColumn<QString>("how");    // "type", "paste", "backspace", "select first, type"
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");

    const QString a9 = QString(9, QLatin1Char('a'));
    const QString a10 = QString(10, QLatin1Char('a'));
    const QString a14 = QString(14, QLatin1Char('a'));
    // The rows below count this as one character against the limit: nine a's and a smile make ten.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");          // one character, two UTF-16 units
    const QString thumb = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // thumb with a skin tone
    const QString accented = QStringLiteral("e\u0301");                  // e and a combining accent
    // Ten smiles fill the limit of ten exactly; the eleventh pasted one is dropped.
    QString tenSmiles;
    for (int i = 0; i < 10; ++i)
        tenSmiles += smile;

    QTest::newRow("set by the program, longer") << a14 << "" << "" << a14;
    QTest::newRow("typed to the limit") << "" << "type" << "abcdefghijkl" << "abcdefghij";
    QTest::newRow("typed at the limit") << a10 << "type" << "b" << a10;
    QTest::newRow("pasted, cut to fit") << "abcdefgh" << "paste" << "XYZ" << "abcdefghXY";
    QTest::newRow("pasted, none fits") << a10 << "paste" << "XYZ" << a10;
    QTest::newRow("deleting from a longer text") << a14 << "backspace" << "" << QString(13, QLatin1Char('a'));
    QTest::newRow("typing into a longer text") << a14 << "type" << "b" << a14;
    QTest::newRow("replacing within a longer text") << a14 << "select first, type" << "b" << a14;
    QTest::newRow("replacing within the limit") << a10 << "select first, type" << "b" << "b" + a9;
    QTest::newRow("an emoji counts once") << a9 << "paste" << smile << a9 + smile;
    QTest::newRow("emoji to the limit") << "" << "paste" << tenSmiles + smile << tenSmiles;
    // "b" makes the tenth character, so the smile after it is dropped whole.
    QTest::newRow("an emoji is never split") << a9 << "paste" << "b" + smile << a9 + "b";
    QTest::newRow("an emoji with its tone stays whole") << QString(8, QLatin1Char('a')) << "paste" << thumb
                                                        << QString(8, QLatin1Char('a')) + thumb;
    // The rows show that the thumb counts as two characters. With eight a's it fits the ten; with
    // nine it is dropped whole rather than kept without its tone.
    QTest::newRow("an emoji with its tone is not split") << a9 << "paste" << thumb << a9;
    // The accented letter also counts as two: with nine a's the plain e is dropped together with
    // its accent.
    QTest::newRow("a letter keeps its accent") << a9 << "paste" << accented << a9;
    QTest::newRow("an accented letter that fits") << QString(8, QLatin1Char('a')) << "paste" << accented
                                                  << QString(8, QLatin1Char('a')) + accented;
}

void tst_recordwindow::typingLimit()
{
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // A text box with a typing limit of 10, which TypingLimit must report back.
    QLineEdit* box = RecordControls::TextBox(&window, "txtName", 10);
    layout->addWidget(box);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(RecordControls::TypingLimit(box), 10);
    // The program's text is shown whole even when it is longer than the limit.
    box->setText(before);
    QCOMPARE(box->text(), before); // shown whole
    box->setFocus();
    // end(false) puts the cursor at the end without a selection, so typing and pasting append.
    box->end(false);
    if (how == QLatin1String("type")) {
        QTest::keyClicks(box, input);
    } else if (how == QLatin1String("paste")) {
        QApplication::clipboard()->setText(input);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("backspace")) {
        QTest::keyClick(box, Qt::Key_Backspace);
    } else if (how == QLatin1String("select first, type")) {
        // Replacing the first character keeps a fourteen-character text unchanged, but within the
        // limit the new character takes the old one's place.
        box->setSelection(0, 1);
        QTest::keyClicks(box, input);
    }
    QCOMPARE(box->text(), after);
    // The box still accepts its content, even with fourteen characters, so the limit does not mark
    // a longer text as invalid.
    QVERIFY(box->hasAcceptableInput());
    // a, the smile, e and the combining accent give 4. The smile counts once and the accent counts
    // on its own.
    QCOMPARE(RecordFields::CharCount(QStringLiteral("a\U0001F600e\u0301")), qsizetype(4));
}

// A multi-line box gives back the stored text byte for byte while it is
// untouched; the lines of an edited text end in CR LF.
void tst_recordwindow::multiLine_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // appended at the end; empty: untouched
    QTest::addColumn<QString>("saved");
    // The shown column is what the box displays: each CR LF or bare CR appears as a plain line
    // break.
    QTest::newRow("CR LF, untouched") << "One\r\nTwo\r\n" << "One\nTwo\n" << "" << "One\r\nTwo\r\n";
    QTest::newRow("bare LF, untouched") << "One\nTwo" << "One\nTwo" << "" << "One\nTwo";
    QTest::newRow("bare CR, untouched") << "One\rTwo" << "One\nTwo" << "" << "One\rTwo";
    QTest::newRow("one line, untouched") << "One" << "One" << "" << "One";
    QTest::newRow("CR LF, a line added") << "One\r\nTwo" << "One\nTwo" << "\nThree" << "One\r\nTwo\r\nThree";
    // Once edited, every line end becomes CR LF, including the stored bare LF: "One\nTwo" plus "!"
    // saves as "One\r\nTwo!".
    QTest::newRow("bare LF, a word added") << "One\nTwo" << "One\nTwo" << "!" << "One\r\nTwo!";
    QTest::newRow("empty, lines typed") << "" << "" << "a\nb" << "a\r\nb";
}

void tst_recordwindow::multiLine()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QPlainTextEdit box;
    int changes = 0;
    connect(&box, &QPlainTextEdit::textChanged, [&] { ++changes; });
    // A different text is shown first, so showing the stored one is a real change. The counter is
    // then reset so that only this change is counted.
    RecordFields::ShowMultiLine(&box, QStringLiteral("something else"));
    changes = 0;
    RecordFields::ShowMultiLine(&box, stored);
    QCOMPARE(box.toPlainText(), shown);
    QCOMPARE(changes, 1);
    // Showing the same text again emits no textChanged, so an untouched box stays untouched.
    RecordFields::ShowMultiLine(&box, stored); // the same text again: no change
    QCOMPARE(changes, 1);
    if (!typed.isEmpty()) {
        box.moveCursor(QTextCursor::End);
        box.insertPlainText(typed);
    }
    // An untouched box gives back the stored text unchanged, bare CR included. Typed text makes it
    // an edited one.
    QCOMPARE(RecordFields::MultiLineForSave(&box), saved);
}

QTEST_MAIN(tst_recordwindow)
#include "tst_recordwindow.moc"
