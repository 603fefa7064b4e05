#pragma once
// Shared mechanics of the record windows (scouts, adults, dens, award
// catalogue). A record window shows one row of an open record set at a time,
// with navigation buttons, a position caption ("Scout 3 of 12",
// "Scout (New)", "None"), the record commands New/Save/Cancel/Delete, and the
// Save button's enabled state as the only mark of unsaved changes.
//
// The pieces here are used by composition; a window keeps one RecordNavigator
// and, where it wants the usual names, references to its members:
//
//     RecordNavigator Nav{QStringLiteral("Scout")};
//     dao::Recordset& rsScouts = Nav.Set;
//     int& ScoutCount = Nav.Count;
//     QString& CurrentPosition = Nav.Position;
//     bool& NewRecord = Nav.NewRecord;
//
// and hands it its buttons and caption label once they exist (SetButtons,
// SetCaptionLabel). The navigator never runs a window's own operations: the
// save prompt takes the window's save as a function, and moving never shows a
// record. Operations that touch the record set throw dao::DaoError; the
// window's closing error test (RunReported in Module1.h) reports them.
//
// Also here:
//  - DialogKeys: Enter presses the default button and Esc the cancel button in
//    a child window, as they do in a dialog;
//  - CommandButton: Enter presses the focused button, and an access key
//    leaves the focused box first;
//  - LeaveCheck (core/LeaveCheck.h): the check of a box's text when the user leaves the box;
//  - EventCombo: a combo box with a drop-down event and one "change or pick"
//    signal;
//  - RecordFields: the conversions of the record windows' field tables
//    (shown as text, saved as text, leading number, dates);
//  - RecordControls: the command buttons, the text boxes with their length
//    limit, the pick-only combos and the navigation row, built alike in every
//    record window.

#include "core/LeaveCheck.h"
#include "platform/dao/Dao.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QDate>
#include <QList>
#include <QPair>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

// The texts of the save prompt.
inline const QString SaveChangesPrompt =
    QStringLiteral("Data Changes Not Saved.Do you want to save your changes");
inline const QString SaveChangesTitle = QStringLiteral("Save Changes");

class RecordNavigator {
public:
    // The buttons the pattern drives; any of them may be left out.
    struct Buttons {
        QAbstractButton* First = nullptr;
        QAbstractButton* Previous = nullptr;
        QAbstractButton* Next = nullptr;
        QAbstractButton* Last = nullptr;
        QAbstractButton* New = nullptr;
        QAbstractButton* Save = nullptr;
        QAbstractButton* Delete = nullptr;
        QAbstractButton* Find = nullptr;
    };

    // `noun` begins the caption: "Scout" gives "Scout 3 of 12" and "Scout (New)".
    explicit RecordNavigator(QString noun);

    void SetButtons(const Buttons& buttons) { buttons_ = buttons; }
    void SetCaptionLabel(QLabel* label) { caption_ = label; }
    const Buttons& buttons() const { return buttons_; }

    // --- Window-level state of the pattern --------------------------------
    dao::Recordset Set;     // the open set; its current row is the record on screen
    int Count = 0;          // number of rows of the open set, all of them
    QString Position = QStringLiteral("0"); // 1-based position as digits; "0" when empty
    bool NewRecord = false; // a new row is pending (from New until saved or dropped)

    // The number value of Position (0 when it holds no number).
    int PositionNumber() const;
    void SetPosition(int position) { Position = QString::number(position); }

    // --- The dynaset walk --------------------------------------------------
    // Takes `rs` as the open set: Count := its full row count, NewRecord := False.
    void Open(dao::Recordset rs);
    // Count := the number of rows of the open set; returns it.
    int Recount();
    // Moves to the first row, then forward by position - 1.
    void MoveToPosition(int position);
    // Adds a pending new row to the open set and sets NewRecord.
    void BeginNew();
    // Drops the pending new row, if any, and clears NewRecord. The set's
    // current row is again the one that was current before BeginNew.
    void DiscardNew();

    // --- Writing the record ---------------------------------------------------
    // The fields of a record and the values to write into them.
    using FieldValues = QList<QPair<const char*, QVariant>>;
    // Writes `values` into the row on screen (Edit) or, while NewRecord, into
    // the pending new row, with `keyField` := `newKey` for a new row; then
    // Update. A refused write throws dao::DaoError and writes nothing: an
    // edit is cancelled, a new row stays pending with its values.
    void WriteRecord(const FieldValues& values, const QString& keyField, const QVariant& newKey);

    // --- The position caption ---------------------------------------------
    // "<noun> (New)" while NewRecord; else "<noun> p of n" when the set has
    // rows; else "None".
    QString RecordInfoText() const;
    // Writes RecordInfoText() into the caption label.
    void ShowRecordInfo();

    // --- Button states -----------------------------------------------------
    // Disables Save, Delete, First, Prev, Next and Last.
    void DisableRecordButtons();
    void SetNavEnabled(bool first, bool previous, bool next, bool last);
    // The rule of the windows with a list (scouts, adults): recounts; with
    // rows, Delete and Find on, First/Prev on unless at position 1, Next/Last
    // on unless at the last position; a set standing before its first or
    // after its last row is moved back onto it and Position follows; without
    // rows, all of them off and Position "0". Save is not touched.
    void SetNavButtons();
    // The rule of the windows without a list (dens, award catalogue), from
    // Position and Count as they stand: nothing is recounted or moved, and
    // Delete and Find are not touched. All four off while NewRecord; before
    // the last row Next and Last on, First and Prev on unless at position 1;
    // at the last row (also the only one) First and Prev on, Next and Last
    // off; without rows all four off.
    void SetNavButtonsWithoutList();

    // --- Moving in a window without a list -----------------------------------
    // The four navigation buttons of the windows without a list (dens, award
    // catalogue). Each moves the open set and keeps Position and Count in
    // step; the caller then shows the record and sets the buttons.
    enum class Move { First, Previous, Next, Last };
    // First and Last go to their row. Prev and Next go one row; a step before
    // the first or past the last row is taken back, the record on screen
    // stays and false is returned. Returns true when a row was moved to.
    bool MoveWithoutList(Move move);
    // After Set.Delete() with rows left: to the row before the deleted one,
    // or, when the deleted one was the first, to the new first row with First
    // and Prev off. Position follows.
    void MoveAfterDelete();
    // Cancel of a new record: drops the pending row and recounts; with rows
    // stored, moves to the last one and sets Position to it. Returns whether
    // a row is current (false: the set is empty).
    bool DropNewToLast();

    // --- Unsaved changes and the save prompt --------------------------------
    bool HasChanges() const;  // the Save button is enabled
    void MarkChanged();       // enables Save
    void MarkUnchanged();     // disables Save

    // When Save is enabled, asks `prompt` (Yes/No, SaveChangesTitle).
    // Yes runs `save`, which returns whether it wrote the record (and reports
    // its own error). Returns true when the caller may leave the record (no
    // changes, answered No, or saved), with Save disabled; returns false when
    // the offered save failed: Save stays enabled and the caller must stay on
    // the record.
    bool PromptSaveChanges(const std::function<bool()>& save, const QString& prompt = SaveChangesPrompt);

private:
    QString noun_;
    Buttons buttons_;
    QPointer<QLabel> caption_;
};

// Enter presses the default button and Esc the cancel button of a child
// window, as in a dialog, when the focused control does not use the key
// itself (a multi-line box takes Enter, an open drop-down takes Esc, a focused
// command button takes Enter, see CommandButton). The buttons act only while
// they are enabled. Installed on the window; a key the window's controls pass
// up reaches it there.
class DialogKeys : public QObject {
    Q_OBJECT
public:
    DialogKeys(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton);
    // nullptr: Enter presses nothing.
    void SetDefaultButton(QPushButton* button);
    QPushButton* DefaultButton() const { return default_; }
    void SetCancelButton(QPushButton* button) { cancel_ = button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QPushButton> default_;
    QPointer<QPushButton> cancel_;
};

// A command button of the windows, behaving as users of desktop programs
// expect of it:
//  - Enter while the button has the focus presses that button (Enter
//    elsewhere is the window's: its default button, if any);
//  - its access key (Alt and the underlined letter) first moves the focus to
//    the button, so that the box being left runs its leave check (see
//    LeaveCheck); when the check keeps the focus in the box, the button is
//    not pressed.
// It is no auto-default button: it never becomes the default by taking the
// focus. RecordControls::Button makes them.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A combo box with the two events the record windows use:
//  - DropDown: runs first when the list is about to drop down; a handler that
//    returns false keeps the list closed;
//  - ChangedOrPicked: the text was changed (typed or set by the program) or an
//    entry was picked; a pick that also changes the text is reported once.
// Editable combos never add typed texts as entries.
class EventCombo : public QComboBox {
    Q_OBJECT
public:
    explicit EventCombo(QWidget* parent = nullptr);
    std::function<bool()> DropDown;

    void showPopup() override;

    // Sets the text as the program does: the change handling runs, also when
    // the text was already the same. A new text is shown from its start
    // (RecordFields::ShowText); the same text keeps the cursor where it is.
    void SetTextRun(const QString& text);
    // Entry of the given index, or none (-1), as a selection by the program:
    // the text becomes that entry's text (empty for none), shown from its
    // start, and the change handling runs.
    void SelectIndex(int index);
    // The entry the text stands for: the current entry when its text is the
    // combo's text, else the first entry with exactly that text; -1 for none.
    int SelectedIndex() const;
    // Replaces all entries without running any change handling and keeps the
    // text shown, with the cursor where it stood. `data[i]`, when given, is
    // kept with entry i (item data).
    void ReplaceItems(const QStringList& items, const QVariantList& data = {});

signals:
    void ChangedOrPicked();

private:
    bool textRanSincePopup_ = false;
};

namespace RecordFields {

// Shown as text: Null or empty gives "", a date its short date form (M/d/yyyy),
// a number its digits, anything else its text.
QString ShowAsText(const QVariant& value);
// The birth date box: empty for Null, an empty value and 01/01/1001.
QString ShowBirthDate(const QVariant& value);
// The date that stands for "no birth date entered".
inline QDate NoBirthDate() { return QDate(1001, 1, 1); }

// The number a text begins with, blanks ignored anywhere; 0 when it begins
// with no number ("2x" gives 2, "ab" and "" give 0). A number beyond the
// largest double ("1e309") gives an infinity of its sign, which no field
// holds; one nearer 0 than the smallest double gives 0.
double Val(const QString& text);
// The check of a number box before its number is written: a number is
// written only when the box can show it back whole. `value` is the number
// as its field will hold it (whole). True when the box has no typing limit
// (LimitTyping), when the number's text as the box would show it is no
// longer than that limit, or when it is the box's own text (a stored number
// shown as it is). Otherwise a message names the number and the box's
// width, the box takes the focus, and the result is false; a number no
// double holds (Val's infinity) is refused alike.
bool NumberFitsBox(QLineEdit* box, double value);
// NumberFitsBox for each box in turn, with Val of its text rounded half to
// even as the database rounds it into a whole-number field; false at the
// first box refused.
bool NumberBoxesFit(std::initializer_list<QLineEdit*> boxes);
// A date box's text read as a date and written as "mm/dd/yyyy" text; throws
// DaoError 3464 (type mismatch) naming `fieldName` when the text is no date.
QString DateForSave(const QString& text, const QString& fieldName);

// Text for Null: "" ; otherwise the value as text.
QString Text(const QVariant& value);

// A one-line box shows a value from its start, as after Home: the program
// sets the text (the change handling runs when it changes), then puts the
// cursor before the first character, so that a value wider than the box
// shows its beginning ("Lincoln Elementary Sch...") and not its end. Only
// the cursor moves after the text is set, which is no change of the text.
// What the user types moves the cursor as usual.
void ShowText(QLineEdit* box, const QString& text);
// The same for the text of an editable combo (setEditText).
void ShowText(QComboBox* combo, const QString& text);

// A multi-line box shows its stored text with the toolkit's line breaks;
// ShowMultiLine sets it (as the program does: the change handling runs when
// the text shown changes) and remembers the stored text. MultiLineForSave
// gives the stored text byte for byte while the box shows it untouched, and
// otherwise the box's text with every line break as CR LF, the breaks the
// stored texts use.
void ShowMultiLine(QPlainTextEdit* box, const QString& stored);
QString MultiLineForSave(const QPlainTextEdit* box);

// The number of characters of a text as the database counts them (one per
// Unicode code point: a character outside the basic plane, such as most
// emoji, counts once).
qsizetype CharCount(QStringView text);

} // namespace RecordFields

namespace RecordControls {

// A command button (CommandButton) with its objectName.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption);

// A one-line text box with its objectName; when maxChars is above 0, what the
// user types or pastes is held to that many characters (LimitTyping).
QLineEdit* TextBox(QWidget* parent, const char* name, int maxChars = 0);
// The maximum length of a box, for the user only: a text the program sets is
// shown whole and read back unchanged, however long. An edit of the user
// that would make the text longer than maxChars characters (counted as
// CharCount does) keeps only as much of the typed or pasted text as fits,
// cut between two characters as the user sees them (a letter with its
// accents, an emoji with its modifiers stay whole), and nothing when none
// fits; deleting is always possible, also from a text longer than the limit.
void LimitTyping(QLineEdit* box, int maxChars);
// The limit LimitTyping set on the box; 0 when it has none.
int TypingLimit(const QLineEdit* box);

// Makes a text box or combo box at least wide enough to show `typical`, a
// typical value of its field, whole ("Springfield" in a city box).
void WideEnoughFor(QWidget* box, const QString& typical);
// Typical long values of the address boxes: a city of two words, a phone
// number with its extension.
inline const QString TypicalCity = QStringLiteral("North Ridgeville");
inline const QString TypicalPhone = QStringLiteral("(440) 555-0143 x2271");

// The combo's list drops down as a list of at most 20 rows below the box
// (never a menu the height of the screen), as wide as its entries.
void ListDropDown(QComboBox* combo);

// An editable combo whose entry changes only when the user picks one from
// its list (or the program chooses one): a typed text that equals an entry
// stays a typed text when the user presses Enter or leaves the box.
void PickOnly(QComboBox* combo);

// The navigation controls, named after the members that hold them: cmdFirst
// "First", cmdPrevious "Prev", cmdNext "Next", cmdLast "Last" (Button above)
// and the position caption lblRecordInfo, empty and centred.
void MakeNavigation(QWidget* parent, QPushButton*& cmdFirst, QPushButton*& cmdPrevious, QPushButton*& cmdNext,
                    QPushButton*& cmdLast, QLabel*& lblRecordInfo);
// The navigation row: First, Prev, the caption taking the free width, Next,
// Last.
QHBoxLayout* NavigationRow(QPushButton* cmdFirst, QPushButton* cmdPrevious, QPushButton* cmdNext,
                           QPushButton* cmdLast, QLabel* lblRecordInfo);

QRadioButton* Option(QWidget* parent, const char* name, const QString& caption);
QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption);
// A label; `name` may be left out for a caption without a name of its own.
QLabel* Label(QWidget* parent, const QString& caption, const char* name = nullptr);
// An editable EventCombo whose typed texts stay as typed (no completion).
EventCombo* EditableCombo(QWidget* parent, const char* name);
// A control with its caption to its left, in a grid row.
void AddRow(QGridLayout* grid, int row, int col, const QString& caption, QWidget* control, int span = 1);

} // namespace RecordControls
