/*
 * Provides the shared pieces the record windows are built from. RecordNavigator wraps a DAO
 * recordset: it keeps the current position as text (Position), a cached record count and a
 * new-record flag, and from these it moves through the records, writes one, sets the caption and
 * enables the navigation, Save, Delete and Find buttons. DialogKeys, CommandButton and EventCombo
 * adjust Qt's keyboard and change signals: Enter and Escape press the window's buttons, access
 * keys move the focus before a press, and a combo's change handling runs once for each change or
 * pick. RecordFields turns field values into the text a box shows and back, and checks numbers and
 * dates before they are saved. RecordControls builds the widgets and the typing-length validator
 * that NumberFitsBox reads back.
 */
#include "core/RecordWindow.h"

#include "core/Module1.h"
#include "platform/MsgBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// RecordNavigator

RecordNavigator::RecordNavigator(QString noun)
    : noun_(std::move(noun))
{
}

// Position is kept as text, and Val reads its leading number: "3" gives 3, and an empty or
// non-numeric text gives 0.
int RecordNavigator::PositionNumber() const
{
    return int(RecordFields::Val(Position));
}

// Caches the record count and leaves any new-record state; Position is not set here, so the caller
// must set it.
void RecordNavigator::Open(dao::Recordset rs)
{
    Set = std::move(rs);
    NewRecord = false;
    Count = int(Set.RecordCount());
}

int RecordNavigator::Recount()
{
    // A closed set counts as 0 records.
    Count = Set.IsOpen() ? int(Set.RecordCount()) : 0;
    return Count;
}

// Positions are 1-based: position 4 moves to the first record and then 3 forward, while 1 or less
// stays on the first record.
void RecordNavigator::MoveToPosition(int position)
{
    Set.MoveFirst();
    if (position > 1)
        Set.Move(position - 1);
}

void RecordNavigator::BeginNew()
{
    Set.AddNew();
    // The flag makes WriteRecord write the key and makes the caption read "(New)".
    NewRecord = true;
}

void RecordNavigator::DiscardNew()
{
    // Edit mode 2 is DAO's add mode, the mode AddNew opens, and only then is there a pending new
    // row to cancel.
    if (Set.IsOpen() && Set.EditMode() == 2)
        Set.CancelUpdate();
    NewRecord = false;
}

void RecordNavigator::WriteRecord(const FieldValues& values, const QString& keyField, const QVariant& newKey)
{
    // An existing record is opened for editing, and a new one reuses the add begun by BeginNew, or
    // begins it again if that add was cancelled.
    if (!NewRecord)
        Set.Edit();
    else if (Set.EditMode() != 2)
        Set.AddNew();
    try {
        for (const auto& [field, value] : values)
            Set.Fields(QLatin1String(field)).SetValue(value);
        if (NewRecord)
            Set.Fields(keyField).SetValue(newKey);
        Set.Update();
    } catch (...) {
        // A failed edit of an existing record is cancelled so the set is not left in edit mode; a
        // new record stays in add mode with its values, which the next WriteRecord reuses.
        if (!NewRecord && Set.EditMode() == 1)
            Set.CancelUpdate();
        throw;
    }
}

// With noun "Order", Position "3" and Count 12 this gives "Order 3 of 12"; a new record gives
// "Order (New)" and an empty set gives "None".
QString RecordNavigator::RecordInfoText() const
{
    if (NewRecord)
        return noun_ + QStringLiteral(" (New)");
    if (Count != 0)
        return noun_ + QLatin1Char(' ') + QString::number(PositionNumber()) + QStringLiteral(" of ")
            + QString::number(Count);
    return QStringLiteral("None");
}

void RecordNavigator::ShowRecordInfo()
{
    if (caption_)
        caption_->setText(RecordInfoText());
}

// Buttons a window lacks are null and are skipped, so each window wires only the buttons it has.
static void setOn(QAbstractButton* b, bool on)
{
    if (b)
        b->setEnabled(on);
}

// Find is left as it was.
void RecordNavigator::DisableRecordButtons()
{
    setOn(buttons_.Save, false);
    setOn(buttons_.Delete, false);
    SetNavEnabled(false, false, false, false);
}

void RecordNavigator::SetNavEnabled(bool first, bool previous, bool next, bool last)
{
    setOn(buttons_.First, first);
    setOn(buttons_.Previous, previous);
    setOn(buttons_.Next, next);
    setOn(buttons_.Last, last);
}

void RecordNavigator::SetNavButtons()
{
    // Recounts first, so the states follow rows added or deleted since the last call.
    Recount();
    if (Count != 0) {
        setOn(buttons_.Delete, true);
        setOn(buttons_.Find, true);
        if (!Set.IsBOF() && !Set.IsEOF()) {
            // Example: position 1 of 1 disables all four moves, and position 2 of 5 enables all
            // four.
            const int p = PositionNumber();
            setOn(buttons_.First, p != 1);
            setOn(buttons_.Previous, p != 1);
            setOn(buttons_.Next, p != Count);
            setOn(buttons_.Last, p != Count);
        } else if (Set.IsBOF()) {
            setOn(buttons_.First, false);
            setOn(buttons_.Previous, false);
            Set.MoveFirst();
            Position = QStringLiteral("1");
        } else {
            setOn(buttons_.Next, false);
            setOn(buttons_.Last, false);
            Set.MoveLast();
            SetPosition(Count);
        }
    } else {
        SetNavEnabled(false, false, false, false);
        setOn(buttons_.Delete, false);
        setOn(buttons_.Find, false);
        Position = QStringLiteral("0");
    }
}

void RecordNavigator::SetNavButtonsWithoutList()
{
    // Uses Position and the cached Count without touching the set. Position 1 of 5 enables only
    // Next and Last, position 3 of 5 enables all four, position 5 of 5 enables only First and
    // Previous, and a new record or an empty set enables none.
    const int p = PositionNumber();
    const int n = Count;
    if (NewRecord)
        SetNavEnabled(false, false, false, false);
    else if (p < n && n > 0)
        SetNavEnabled(p > 1, p > 1, true, true);
    else if (n > 0)
        SetNavEnabled(true, true, false, false);
    else
        SetNavEnabled(false, false, false, false);
}

// Returns false when the move would leave the set (Previous on the first row, Next on the last);
// the set is then stepped back onto that row and Position is unchanged.
bool RecordNavigator::MoveWithoutList(Move move)
{
    switch (move) {
    case Move::First:
        Set.MoveFirst();
        Position = QStringLiteral("1");
        return true;
    case Move::Previous:
        Set.MovePrevious();
        Recount();
        if (Set.IsBOF()) {
            Set.MoveNext();
            return false;
        }
        // Position follows the move, so "4" becomes 3.
        SetPosition(PositionNumber() - 1);
        return true;
    case Move::Next:
        Set.MoveNext();
        Recount();
        if (Set.IsEOF()) {
            Set.MovePrevious();
            return false;
        }
        SetPosition(PositionNumber() + 1);
        return true;
    case Move::Last:
        Set.MoveLast();
        Recount();
        // Recounts first so that Last reaches the current final row, for example 12 after a record
        // was added.
        SetPosition(Count);
        return true;
    }
    return false;
}

// Runs after the current row was deleted. It moves to the row before it, so deleting record 4
// shows record 3; when the deleted row was the first, it moves to the new first row and disables
// First and Previous.
void RecordNavigator::MoveAfterDelete()
{
    Set.MovePrevious();
    if (Set.IsBOF()) {
        setOn(buttons_.Previous, false);
        setOn(buttons_.First, false);
        Set.MoveNext();
        Position = QStringLiteral("1");
    } else {
        SetPosition(PositionNumber() - 1);
    }
}

// Drops an unsaved new record and shows the last record. It returns false on an empty set, leaving
// the caller to show no record.
bool RecordNavigator::DropNewToLast()
{
    DiscardNew();
    Recount();
    if (Count == 0)
        return false;
    Set.MoveLast();
    SetPosition(Count);
    return true;
}

bool RecordNavigator::HasChanges() const
{
    // The enabled state of the Save button is the change flag, so a window without a Save button
    // never reports changes.
    return buttons_.Save && buttons_.Save->isEnabled();
}

void RecordNavigator::MarkChanged()
{
    setOn(buttons_.Save, true);
}

void RecordNavigator::MarkUnchanged()
{
    setOn(buttons_.Save, false);
}

// Returns true when the caller may leave the record: there are no changes, the user answered No
// (the flag is cleared without saving), or the save succeeded.
bool RecordNavigator::PromptSaveChanges(const std::function<bool()>& save, const QString& prompt)
{
    if (!HasChanges())
        return true;
    if (MsgBox(prompt, vbYesNo, SaveChangesTitle) == vbYes) {
        if (!save()) {
            // The save was refused and reported: the edits are still on
            // screen and still unsaved, so the record stays.
            MarkChanged();
            return false;
        }
    }
    MarkUnchanged();
    return true;
}

// ---------------------------------------------------------------------------
// DialogKeys

DialogKeys::DialogKeys(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton)
    : QObject(window), window_(window), cancel_(cancelButton)
{
    SetDefaultButton(defaultButton);
    // The filter is a child of the window and watches the window's own events.
    window->installEventFilter(this);
}

// Only one button is the default at a time: the old one loses the flag before the new one takes
// it, and null leaves none.
void DialogKeys::SetDefaultButton(QPushButton* button)
{
    if (default_)
        default_->setDefault(false);
    default_ = button;
    if (default_)
        default_->setDefault(true);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses delivered to the window itself are handled here.
    if (watched != window_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // With Ctrl, Alt or Meta held the key is left alone, but Shift and the keypad flag still count
    // as a plain Enter or Escape.
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    QPushButton* target = nullptr;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        target = default_;
    else if (key->key() == Qt::Key_Escape)
        target = cancel_;
    else
        return false;
    // Enter and Escape are consumed even when the target is missing, hidden or disabled, so they
    // go no further.
    if (target && target->isVisible() && target->isEnabled())
        target->click();
    return true;
}

// ---------------------------------------------------------------------------
// CommandButton

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // The button does not become the window's default when it takes focus; keyPressEvent handles
    // Enter instead.
    setAutoDefault(false);
}

bool CommandButton::event(QEvent* event)
{
    // An ambiguous access key, one shared by several buttons, is left to QPushButton's own
    // handling.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        // The access key: the focus comes to the button first, as with a
        // click, so that the box it leaves runs its leave check. A check
        // that keeps the focus in its box stops the press.
        if (!isEnabled())
            return true;
        if (focusPolicy() != Qt::NoFocus && !hasFocus()) {
            setFocus(Qt::ShortcutFocusReason);
            // The focus did not arrive because a leave check kept it, so the event is swallowed
            // without a click.
            if (!hasFocus())
                return true;
        }
        click();
        return true;
    }
    return QPushButton::event(event);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    // Only Enter or Return, with no modifier but the keypad flag; any other key goes to
    // QPushButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Enter presses the focused button itself, not the window's default.
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// EventCombo

EventCombo::EventCombo(QWidget* parent)
    : QComboBox(parent)
{
    // Typed text is never added to the list as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        // Notes that a text change already emitted the signal, so the activation that follows the
        // same pick does not emit it again. Picking "B" while "A" shows emits once from the text
        // change, and picking "A" while "A" shows emits once from the activation.
        textRanSincePopup_ = true;
        emit ChangedOrPicked();
    });
    // A pick whose entry already shows its text changes no text; it is still
    // a pick and runs the handling once.
    connect(this, &QComboBox::activated, this, [this] {
        if (!textRanSincePopup_)
            emit ChangedOrPicked();
        // Cleared so that the next pick is judged on its own.
        textRanSincePopup_ = false;
    });
}

void EventCombo::showPopup()
{
    // DropDown, when set, can stop the list from opening by returning false.
    if (DropDown && !DropDown())
        return;
    textRanSincePopup_ = false;
    QComboBox::showPopup();
}

void EventCombo::SetTextRun(const QString& text)
{
    // Setting the text already shown raises no change signal, so the signal is emitted here;
    // otherwise ShowText's change emits it. The handling runs once either way.
    if (currentText() == text)
        emit ChangedOrPicked();
    else
        RecordFields::ShowText(this, text);
}

void EventCombo::SelectIndex(int index)
{
    // An index past the end counts as none (-1), which stands for an empty text.
    if (index >= count())
        index = -1;
    const QString before = currentText();
    const QString after = index < 0 ? QString() : itemText(index);
    {
        // The index alone is no change of text; the text is set below, which
        // runs the change handling once.
        const QSignalBlocker block(this);
        setCurrentIndex(index);
        if (lineEdit())
            lineEdit()->setText(before);
    }
    if (before != after) {
        RecordFields::ShowText(this, after);
    } else {
        // The text put back above stands with the cursor at its end.
        if (lineEdit())
            lineEdit()->setCursorPosition(0);
        emit ChangedOrPicked();
    }
}

// Prefers the current index when its text matches. Otherwise it returns the first entry with the
// shown text, which finds an entry typed out in full, and -1 when none matches.
int EventCombo::SelectedIndex() const
{
    const QString text = currentText();
    const int cur = currentIndex();
    if (cur >= 0 && itemText(cur) == text)
        return cur;
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return i;
    return -1;
}

void EventCombo::ReplaceItems(const QStringList& items, const QVariantList& data)
{
    // Emptying and refilling the list is no change of the text or the entry
    // chosen: no change handling runs, and the text shown stays.
    const QSignalBlocker block(this);
    const QString keep = currentText();
    // Read before clear(), which would lose both the text and the cursor position.
    const int cursor = lineEdit() ? lineEdit()->cursorPosition() : 0;
    clear();
    for (int i = 0; i < items.size(); ++i)
        addItem(items[i], data.value(i));
    int index = -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i] == keep) {
            index = i;
            break;
        }
    // The entry whose text equals the kept text becomes current; a pick-only combo with no such
    // entry shows nothing.
    setCurrentIndex(index);
    if (isEditable()) {
        setEditText(keep);
        lineEdit()->setCursorPosition(cursor);
    }
}

// ---------------------------------------------------------------------------
// RecordFields

namespace RecordFields {

QString Text(const QVariant& value)
{
    // A null field value reads as an empty string.
    return value.isNull() ? QString() : value.toString();
}

void ShowText(QLineEdit* box, const QString& text)
{
    // Setting a box's text leaves the cursor, and with it the part of the
    // text in view, at its end.
    box->setText(text);
    box->setCursorPosition(0);
}

void ShowText(QComboBox* combo, const QString& text)
{
    // As for a line edit, the cursor goes to the start so that the beginning of the text shows.
    combo->setEditText(text);
    if (QLineEdit* edit = combo->lineEdit())
        edit->setCursorPosition(0);
}

namespace {

// These are properties on the box: the text as loaded for storage, and the box's own text right
// after that load.
const char* const kStoredText = "storedText";
const char* const kShownText = "shownText";

// The text a multi-line box shows for `stored`: its line breaks (CR LF, CR,
// the Unicode line and paragraph separators) become the box's own.
QString shownText(const QString& stored)
{
    // A text with no CR and no Unicode separator is returned as it is, without building a
    // document.
    const bool plain = std::none_of(stored.begin(), stored.end(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    if (plain)
        return stored;
    QTextDocument doc;
    doc.setPlainText(stored);
    return doc.toPlainText();
}

} // namespace

void ShowMultiLine(QPlainTextEdit* box, const QString& stored)
{
    // Kept so that a box the user did not edit saves back exactly the text that was loaded.
    box->setProperty(kStoredText, stored);
    // Setting the same text again runs no change handling, as for a box
    // whose text does not change.
    box->setProperty(kShownText, QVariant());
    if (box->toPlainText() != shownText(stored))
        box->setPlainText(stored);
    // MultiLineForSave compares the box's text with this value to tell whether the user edited it.
    box->setProperty(kShownText, box->toPlainText());
}

// An unedited box returns its loaded text unchanged, with its original line breaks. An edited one
// saves each '\n' as CR LF, so "a\nb" becomes "a\r\nb".
QString MultiLineForSave(const QPlainTextEdit* box)
{
    const QString text = box->toPlainText();
    const QVariant shown = box->property(kShownText);
    if (shown.isValid() && shown.toString() == text)
        return box->property(kStoredText).toString();
    QString stored = text;
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

// Counts code points: a surrogate pair counts as one, so "a" followed by one emoji (3 UTF-16
// units) gives 2, and a lone surrogate counts as one.
qsizetype CharCount(QStringView text)
{
    qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

QString ShowAsText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    // A date-time at midnight shows only its date; any other shows a 12-hour time, for example
    // "3/5/2004 10:30:00 PM".
    switch (value.typeId()) {
    case QMetaType::QDate:
        return FormatShortDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return FormatShortDate(dt.date());
        return FormatShortDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("h:mm:ss AP"));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // With 15 significant digits, 0.1 shows as "0.1" rather than its longer binary expansion.
        return QString::number(d, 'g', 15);
    }
    default:
        return value.toString();
    }
}

QString ShowBirthDate(const QVariant& value)
{
    if (value.isNull())
        return QString();
    QDate d;
    if (value.typeId() == QMetaType::QDate)
        d = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        d = value.toDateTime().date();
    // A date equal to NoBirthDate() shows as empty, as null does; so does a value that is not a
    // date and has no text.
    if (d.isValid() && d == NoBirthDate())
        return QString();
    if (!d.isValid() && value.toString().isEmpty())
        return QString();
    return ShowAsText(value);
}

// Reads the leading number of the text after removing spaces, tabs and line breaks, and ignores
// what follows. "1 2abc" gives 12, "-3.5e2x" gives -350, and "abc" gives 0. Only ASCII digits
// count.
double Val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s.append(c);
    int i = 0;
    const int n = int(s.size());
    QString num;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        num.append(s[i++]);
    bool digits = false;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        num.append(s[i++]);
        digits = true;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        num.append(s[i++]);
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            num.append(s[i++]);
            digits = true;
        }
    }
    // A lone sign or point gives 0, while ".5" gives 0.5 because digits after the point count.
    if (!digits)
        return 0.0;
    // The exponent may be marked e, E, d or D; a marker with no digits after it is dropped, so
    // "2e" gives 2.
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d')
                  || s[i] == QLatin1Char('D'))) {
        QString exp = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
            exp.append(s[j++]);
        bool expDigits = false;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            exp.append(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num.append(exp);
    }
    // Out of a double's range the conversion gives an infinity of the
    // number's sign (no box can store it), and 0 for a number nearer 0 than
    // the smallest double.
    return num.toDouble();
}

// A box without a typing limit (0) always fits. A finite value below 1e15 is measured by its
// integer part in plain digits, so 12345.0 is measured as "12345"; a larger value is measured in
// 15-digit g form. A value whose text equals the box's text passes even when it is longer than the
// limit.
bool NumberFitsBox(QLineEdit* box, double value)
{
    const int width = RecordControls::TypingLimit(box);
    if (width <= 0)
        return true;
    QString text;
    // An infinite value never fits, and its message shows the box's trimmed text.
    if (!std::isfinite(value))
        text = box->text().trimmed();
    else if (std::fabs(value) < 1e15)
        text = ShowAsText(QVariant(qint64(value)));
    else
        text = QString::number(value, 'g', 15);
    if (std::isfinite(value) && (CharCount(text) <= width || text == box->text()))
        return true;
    MsgBox(QStringLiteral("The number %1 is longer than the box holds (%2 characters).").arg(text).arg(width)
               + vbCrLf + vbCrLf + QStringLiteral("Please re-enter the number."),
           vbOKOnly + vbExclamation, AppTitle);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

// Rounds each box's Val to the nearest integer in the current rounding mode, halves to even by
// default (2.5 gives 2). It stops at the first box that does not fit, whose message has already
// been shown and which now has the focus.
bool NumberBoxesFit(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* box : boxes)
        if (!NumberFitsBox(box, std::nearbyint(Val(box->text()))))
            return false;
    return true;
}

// Accepts any form ParseDate reads and returns it as MM/dd/yyyy, so "Mar 5 2001" gives
// "03/05/2001". Any other text throws a type-mismatch DaoError naming the text and the field.
QString DateForSave(const QString& text, const QString& fieldName)
{
    const QDate d = ParseDate(text);
    if (!d.isValid())
        throw dao::DaoError(dao::err::TypeMismatch, QStringLiteral("DAO.Field"),
                            QStringLiteral("Data type mismatch: '%1' in %2 is no date.").arg(text, fieldName));
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace RecordFields

// ---------------------------------------------------------------------------
// RecordControls

namespace RecordControls {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    // CommandButton supplies the access-key focus and the Enter handling above.
    auto* b = new CommandButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

namespace {

// The length limit of LimitTyping. It checks only edits of the user, which
// the box keeps for undo; a text the program sets clears that history and is
// taken whole.
class TypedLengthLimit : public QValidator {
public:
    TypedLengthLimit(QLineEdit* box, int maxChars)
        : QValidator(box), box_(box), max_(maxChars), before_(box->text())
    {
        // before_ follows each change of the box's text, so validate compares the incoming text
        // with the text that stood before the edit.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    }

    int Max() const { return max_; }

    State validate(QString& input, int& pos) const override
    {
        using RecordFields::CharCount;
        // Text the program sets leaves no undo history and is accepted at any length, as is any
        // text within the limit.
        if (!box_->isUndoAvailable() || CharCount(input) <= max_)
            return Acceptable;
        // The edit: what stands between the text the edit left alone at the
        // start and at the end, never inside a pair of surrogates.
        const QString& before = before_;
        qsizetype head = 0;
        const qsizetype shorter = std::min(before.size(), input.size());
        while (head < shorter && before[head] == input[head])
            ++head;
        // Backs off a high surrogate so that the head does not end inside a pair.
        if (head > 0 && input[head - 1].isHighSurrogate())
            --head;
        qsizetype tail = 0;
        // The tail is bounded by shorter - head, so the head and tail never overlap.
        while (tail < shorter - head && before[before.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
        if (tail > 0 && input[input.size() - tail].isLowSurrogate())
            --tail;
        // Example: with limit 5 and before "abcd", pasting "xyz" at the end gives input "abcdxyz",
        // head 4, tail 0, inserted "xyz" and room 1. Only "x" is kept, giving "abcdx" with the
        // cursor at 5.
        const QString inserted = input.mid(head, input.size() - head - tail);
        if (inserted.isEmpty())
            return Acceptable; // only deleted: shorter than before
        const qsizetype room = max_ - CharCount(QStringView(input).left(head))
            - CharCount(QStringView(input).right(tail));
        // Whole characters as the user sees them, while they fit.
        QTextBoundaryFinder bounds(QTextBoundaryFinder::Grapheme, inserted);
        qsizetype keep = 0;
        qsizetype used = 0;
        // Grapheme bounds: a base letter with its accents, or an emoji sequence, is kept whole or
        // dropped whole.
        for (qsizetype next = bounds.toNextBoundary(); next > 0; next = bounds.toNextBoundary()) {
            const qsizetype n = CharCount(QStringView(inserted).mid(keep, next - keep));
            if (used + n > room)
                break;
            used += n;
            keep = next;
        }
        if (keep == 0)
            return Invalid; // nothing fits: the edit is undone
        input = input.left(head) + inserted.left(keep) + input.right(tail);
        pos = int(head + keep);
        return Acceptable;
    }

private:
    QLineEdit* box_;
    int max_;
    QString before_;
};

} // namespace

QLineEdit* TextBox(QWidget* parent, const char* name, int maxChars)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // A maxChars of 0 or less gives a box with no limit.
    if (maxChars > 0)
        LimitTyping(e, maxChars);
    return e;
}

void LimitTyping(QLineEdit* box, int maxChars)
{
    // The validator is a child of the box and replaces any earlier validator of the box.
    box->setValidator(new TypedLengthLimit(box, maxChars));
}

int TypingLimit(const QLineEdit* box)
{
    // A box with no validator, or with some other validator, gives 0, meaning no limit.
    const auto* limit = dynamic_cast<const TypedLengthLimit*>(box->validator());
    return limit ? limit->Max() : 0;
}

void WideEnoughFor(QWidget* box, const QString& typical)
{
    // Sets only a minimum width, enough to show `typical` in the box's font; widgets other than a
    // line edit or a combo are left alone.
    const int text = box->fontMetrics().horizontalAdvance(typical);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        // As the box measures its own size: the text, the box's margin of 2
        // pixels on each side, its text margins, then its frame.
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        const QMargins margins = e->textMargins();
        const QSize inner(text + 2 * 2 + margins.left() + margins.right() + 1, e->sizeHint().height());
        e->setMinimumWidth(e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, inner, e).width());
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const QSize inner(text + (c->isEditable() ? 2 * 2 + 1 : 0), c->fontMetrics().height());
        c->setMinimumWidth(c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, inner, c).width());
    }
}

void ListDropDown(QComboBox* combo)
{
    // Styles that show a pick-only combo's entries as a menu over the box
    // show every entry at once, whatever the number of visible items.
    combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // Up to 20 entries show before the list scrolls, and long entries are shown whole instead of
    // being cut with an ellipsis.
    combo->setMaxVisibleItems(20);
    combo->view()->setTextElideMode(Qt::ElideNone);
}

void PickOnly(QComboBox* combo)
{
    // The combo's own handling of Enter and of leaving the box chooses the
    // entry whose text equals the typed one; without it only a pick does.
    if (QLineEdit* edit = combo->lineEdit())
        QObject::disconnect(edit, &QLineEdit::editingFinished, combo, nullptr);
    // With the completer and insertion off, typing neither completes to an entry nor adds one.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
}

void MakeNavigation(QWidget* parent, QPushButton*& cmdFirst, QPushButton*& cmdPrevious, QPushButton*& cmdNext,
                    QPushButton*& cmdLast, QLabel*& lblRecordInfo)
{
    // The buttons come from Button, so they are CommandButtons, and the caller receives them
    // through the reference parameters.
    cmdFirst = Button(parent, "cmdFirst", QStringLiteral("First"));
    cmdPrevious = Button(parent, "cmdPrevious", QStringLiteral("Prev"));
    cmdNext = Button(parent, "cmdNext", QStringLiteral("Next"));
    cmdLast = Button(parent, "cmdLast", QStringLiteral("Last"));
    lblRecordInfo = new QLabel(parent);
    lblRecordInfo->setObjectName(QStringLiteral("lblRecordInfo"));
    lblRecordInfo->setAlignment(Qt::AlignCenter);
}

QHBoxLayout* NavigationRow(QPushButton* cmdFirst, QPushButton* cmdPrevious, QPushButton* cmdNext,
                           QPushButton* cmdLast, QLabel* lblRecordInfo)
{
    // The layout has no parent, so the caller adds it to its own layout.
    auto* row = new QHBoxLayout;
    row->addWidget(cmdFirst);
    row->addWidget(cmdPrevious);
    // A stretch of 1 gives the caption the spare width between the two pairs of buttons.
    row->addWidget(lblRecordInfo, 1);
    row->addWidget(cmdNext);
    row->addWidget(cmdLast);
    return row;
}

QRadioButton* Option(QWidget* parent, const char* name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

QLabel* Label(QWidget* parent, const QString& caption, const char* name)
{
    auto* l = new QLabel(caption, parent);
    // A null name leaves the label unnamed.
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

EventCombo* EditableCombo(QWidget* parent, const char* name)
{
    auto* c = new EventCombo(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // The completer is off, so typing does not auto-complete to an entry; EventCombo's constructor
    // already blocks insertion.
    c->setCompleter(nullptr);
    return c;
}

void AddRow(QGridLayout* grid, int row, int col, const QString& caption, QWidget* control, int span)
{
    // The caption label sits at `col` and is parented when the grid adds it; the control takes col
    // + 1 and spans `span` columns.
    grid->addWidget(new QLabel(caption), row, col);
    grid->addWidget(control, row, col + 1, 1, span);
}

} // namespace RecordControls
