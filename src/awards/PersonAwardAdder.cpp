/*
 * A dialog where awards are ticked in the catalogue list and gathered in the selected list, then
 * written for one person on Add. The catalogue's itemChanged signal drives lbAwardList_ItemCheck,
 * which adds or removes the matching selected entry; every removal from the selected list unticks
 * the catalogue entry through UncheckAward. The catalogue's texts and their SIDs are kept in
 * parallel arrays in query order for LookupInsigniaSID. AddAwardsToPerson writes one row per
 * selected text through addOnlyQuery_ in one transaction, then calls ReloadPersonAwards.
 */
#include "awards/PersonAwardAdder.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "core/WaitCursor.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"
#include "platform/dao/TextOrder.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using RecordFields::Text;

namespace {

// The tick an entry of the award list had when it was last handled, so that
// only a change of the tick runs the tick handling.
constexpr int TickedRole = Qt::UserRole + 1;

// An entry of the two lists, which keep their entries sorted by text in the
// program's order (as the catalogue is ordered).
class SortedEntry : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // Ties in the program's order fall back to the plain string order, so two texts that the
    // program's order treats as equal still keep a fixed place.
    bool operator<(const QListWidgetItem& other) const override
    {
        const int c = dao::compareText(text(), other.text());
        return c != 0 ? c < 0 : text() < other.text();
    }
};

// With sorting on, addItem places each entry by operator<, so row numbers shift when entries are
// added.
QListWidget* sortedList(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode)
{
    auto* l = named(new QListWidget(parent), name);
    l->setSelectionMode(mode);
    l->setSortingEnabled(true);
    return l;
}

// Both lists disabled under the hourglass while a move works; enabled and
// redrawn afterwards, also when the work fails.
class ListsBusy {
public:
    // wait_ is declared first, so the hourglass shows before the lists are disabled.
    ListsBusy(QListWidget* a, QListWidget* b)
        : a_(a), b_(b)
    {
        a_->setEnabled(false);
        b_->setEnabled(false);
    }
    // Runs on normal exit and on an exception alike; the hourglass is dropped only after the lists
    // are enabled again.
    ~ListsBusy()
    {
        for (QListWidget* l : {a_, b_}) {
            l->setEnabled(true);
            l->viewport()->update();
        }
    }
    ListsBusy(const ListsBusy&) = delete;
    ListsBusy& operator=(const ListsBusy&) = delete;

private:
    const WaitCursor wait_;
    QListWidget* a_;
    QListWidget* b_;
};

} // namespace

// addButtonName names the Add button; addOnlyQuery_ is the record set that new rows go into, and
// personField_ is the column that receives the person's key.
PersonAwardAdder::PersonAwardAdder(const char* addButtonName, QString addOnlyQuery, QString personField)
    : addOnlyQuery_(std::move(addOnlyQuery)), personField_(std::move(personField))
{
    setWindowTitle(QStringLiteral("Add Awards"));

    Label1 = named(new QLabel(QStringLiteral("Date Assigned:"), this), "Label1");
    txtAssignedDate = named(new QLineEdit(this), "txtAssignedDate");
    Label1->setBuddy(txtAssignedDate);

    fraSelected = named(new QGroupBox(QStringLiteral("Selected Awards to Add"), this), "fraSelected");
    // Several entries can be highlighted: click, Shift and Ctrl.
    lbSelected = sortedList(fraSelected, "lbSelected", QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(fraSelected))->addWidget(lbSelected);
    fraAwardList = named(new QGroupBox(QStringLiteral("Awards List"), this), "fraAwardList");
    lbAwardList = sortedList(fraAwardList, "lbAwardList", QAbstractItemView::SingleSelection);
    (new QVBoxLayout(fraAwardList))->addWidget(lbAwardList);

    cmdSelectSelected = RecordControls::Button(this, "cmdSelectSelected", QStringLiteral("<"));
    cmdRemoveSelected = RecordControls::Button(this, "cmdRemoveSelected", QStringLiteral(">"));
    cmdSelectAll = RecordControls::Button(this, "cmdSelectAll", QStringLiteral("<<"));
    cmdRemoveAll = RecordControls::Button(this, "cmdRemoveAll", QStringLiteral(">>"));
    cmdAdd_ = RecordControls::Button(this, addButtonName, QStringLiteral("&Add"));
    cmdCancel = RecordControls::Button(this, "cmdCancel", QStringLiteral("&Cancel"));
    // Enter presses Add and Esc Cancel.
    keys_ = new DialogKeys(this, cmdAdd_, cmdCancel);

    auto* date = new QHBoxLayout;
    date->addWidget(Label1);
    date->addWidget(txtAssignedDate);
    date->addStretch(1);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {cmdSelectSelected, cmdRemoveSelected, cmdSelectAll, cmdRemoveAll})
        moves->addWidget(b);
    moves->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(fraSelected, 1);
    lists->addLayout(moves);
    lists->addWidget(fraAwardList, 1);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cmdAdd_);
    commands->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(date);
    top->addLayout(lists, 1);
    top->addLayout(commands);

    setTabOrder(txtAssignedDate, lbSelected);
    setTabOrder(lbSelected, cmdSelectSelected);
    setTabOrder(cmdSelectSelected, cmdRemoveSelected);
    setTabOrder(cmdRemoveSelected, cmdSelectAll);
    setTabOrder(cmdSelectAll, cmdRemoveAll);
    setTabOrder(cmdRemoveAll, lbAwardList);
    setTabOrder(lbAwardList, cmdAdd_);
    setTabOrder(cmdAdd_, cmdCancel);
    txtAssignedDate->setFocus();

    // itemChanged fires for any change of an entry, not only its tick, which is why TickedRole is
    // kept.
    connect(lbAwardList, &QListWidget::itemChanged, this, &PersonAwardAdder::lbAwardList_ItemCheck);
    connect(lbSelected, &QListWidget::itemDoubleClicked, this, &PersonAwardAdder::lbSelected_DblClick);
    connect(cmdSelectSelected, &QPushButton::clicked, this, &PersonAwardAdder::cmdSelectSelected_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &PersonAwardAdder::CheckAllAwards);
    connect(cmdRemoveSelected, &QPushButton::clicked, this, [this] { RemoveSelectedAwards(false); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { RemoveSelectedAwards(true); });
    // Cancel, Esc and closing by the frame write nothing.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The date box has no double-click signal of its own, so eventFilter catches it.
    txtAssignedDate->installEventFilter(this);

    // Load.
    FillAwardList();

    // Both lists as wide as the longest award with its type, about fifteen
    // entries high.
    const int rows = std::max(lbAwardList->sizeHintForRow(0), fontMetrics().height());
    const int wide = lbAwardList->sizeHintForColumn(0) + 2 * lbAwardList->frameWidth()
                     + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + fontMetrics().averageCharWidth();
    for (QListWidget* list : {lbSelected, lbAwardList}) {
        list->setMinimumWidth(wide);
        list->setMinimumHeight(rows * 15);
    }
    // Resized after the minimum sizes are set, so the first size already respects them.
    resize(sizeHint());
}

bool PersonAwardAdder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtAssignedDate && event->type() == QEvent::MouseButtonDblClick) {
        txtAssignedDate_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The award list

void PersonAwardAdder::FillAwardList()
{
    {
        // The blocker ends with this scope, so only the clear is kept from the tick handler.
        const QSignalBlocker quiet(lbAwardList);
        lbAwardList->clear();
    }
    // Reset before the query, so a failed or empty read leaves both arrays and the count empty
    // together.
    AwardCount = 0;
    InsigniaSIDs.clear();
    AwardTexts.clear();
    RunReported([&] {
        dao::Recordset rs = MainDB.OpenRecordset(QStringLiteral("Select * From Insignias")
                                                     + QStringLiteral(" Order by Insignia_Name, Insignia_Type"),
                                                 dao::dbOpenSnapshot);
        // With no rows the lists stay empty and nothing is reserved.
        const int n = int(rs.RecordCount());
        if (n == 0)
            return;
        InsigniaSIDs.reserve(n);
        AwardTexts.reserve(n);
        // Adding the entries ticks none of them.
        const QSignalBlocker quiet(lbAwardList);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const QString text = Text(rs.Value(QStringLiteral("Insignia_Name"))) + QLatin1Char(' ')
                                 + Text(rs.Value(QStringLiteral("Insignia_Type")));
            auto* entry = new SortedEntry(text);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(Qt::Unchecked);
            // Starts as false to match the unticked state, so the first tick counts as a change.
            entry->setData(TickedRole, false);
            lbAwardList->addItem(entry);
            // These arrays follow the query's order, not the list's sorted rows, so entries are
            // found by text, never by row.
            InsigniaSIDs << qint16(rs.Value(QStringLiteral("Insignia_SID")).toInt());
            AwardTexts << text;
            AwardCount = qint16(AwardTexts.size());
        }
    });
}

// A missing person window is turned into a NoCurrentRecord error named after the adder, instead of
// a null being used later.
void PersonAwardAdder::RequirePersonWindow(const QWidget* window, const char* adder)
{
    if (!window)
        throw dao::DaoError(dao::err::NoCurrentRecord, QLatin1String(adder), QStringLiteral("No current record."));
}

// Linear search that returns the first match, so two catalogue entries with the same name and type
// both give the first SID. It returns -1 when no text matches.
qint16 PersonAwardAdder::LookupInsigniaSID(const QString& text) const
{
    for (int i = 0; i < AwardCount && i < AwardTexts.size(); ++i)
        if (AwardTexts[i] == text)
            return InsigniaSIDs[i];
    return -1;
}

void PersonAwardAdder::lbAwardList_ItemCheck(QListWidgetItem* item)
{
    const bool ticked = item->checkState() == Qt::Checked;
    // Without this check, any edit of the entry would add a second copy to the selected list.
    if (item->data(TickedRole).toBool() == ticked)
        return; // another change of the entry, not of its tick
    {
        // Setting the role is itself a data change; unblocked, it would re-enter this handler.
        const QSignalBlocker quiet(lbAwardList);
        item->setData(TickedRole, ticked);
    }
    // A new tick adds a copy of the text; an untick removes the first selected entry with that
    // text.
    if (ticked)
        lbSelected->addItem(new SortedEntry(item->text()));
    else
        RemoveSelectedAward(item->text());
}

void PersonAwardAdder::UncheckAward(const QString& text)
{
    // The current row is put back if unticking moved it, so the user's place in the catalogue
    // stays.
    const int current = lbAwardList->currentRow();
    for (int i = 0; i < lbAwardList->count(); ++i) {
        QListWidgetItem* entry = lbAwardList->item(i);
        if (entry->text() == text) {
            entry->setCheckState(Qt::Unchecked);
            break;
        }
    }
    if (lbAwardList->currentRow() != current)
        lbAwardList->setCurrentRow(current);
}

void PersonAwardAdder::CheckAllAwards()
{
    // Each newly ticked entry reaches lbAwardList_ItemCheck and is added to the selected list;
    // entries already ticked are skipped by their TickedRole.
    const ListsBusy busy(lbSelected, lbAwardList);
    for (int i = 0; i < lbAwardList->count(); ++i)
        lbAwardList->item(i)->setCheckState(Qt::Checked);
}

// ---------------------------------------------------------------------------
// The selected list

void PersonAwardAdder::RemoveSelectedAward(const QString& text)
{
    // Only the first entry with that text is removed.
    for (int i = 0; i < lbSelected->count(); ++i)
        if (lbSelected->item(i)->text() == text) {
            delete lbSelected->takeItem(i);
            return;
        }
}

void PersonAwardAdder::RemoveSelectedAwards(bool removeAll)
{
    if (lbSelected->count() == 0)
        return;
    // Without removeAll, a current row is required, though the loop below removes every
    // highlighted entry, not only the current one.
    if (!removeAll && lbSelected->currentRow() < 0)
        return;
    const ListsBusy busy(lbSelected, lbAwardList);
    int i = 0;
    // i moves on only past kept entries: with A, B, C and A, B highlighted, A and then B are taken
    // at row 0, C is kept, and i becomes 1.
    while (i < lbSelected->count()) {
        QListWidgetItem* entry = lbSelected->item(i);
        if (removeAll || entry->isSelected()) {
            // The next entry moves up into this position.
            const QString text = entry->text();
            delete lbSelected->takeItem(i);
            // Unticking then reaches lbAwardList_ItemCheck, whose RemoveSelectedAward finds
            // nothing because the entry is already gone.
            UncheckAward(text);
        } else {
            ++i;
        }
    }
}

void PersonAwardAdder::lbSelected_DblClick(QListWidgetItem* item)
{
    // A row below 0 means the item is not in the selected list.
    const int row = lbSelected->row(item);
    if (row < 0)
        return;
    const QString text = item->text();
    delete lbSelected->takeItem(row);
    UncheckAward(text);
}

// ---------------------------------------------------------------------------
// Buttons and the date box

void PersonAwardAdder::cmdSelectSelected_Click()
{
    if (QListWidgetItem* current = lbAwardList->currentItem())
        current->setCheckState(Qt::Checked);
}

void PersonAwardAdder::txtAssignedDate_DblClick()
{
    ShowCalendar(this);
    // An empty CalendarDate means no date was picked, and the box keeps its text.
    if (!CalendarDate.isEmpty())
        txtAssignedDate->setText(CalendarDate);
}

bool PersonAwardAdder::AddAwardsToPerson()
{
    const QString dateText = txtAssignedDate->text();
    // A missing date is reported only when there is something to add; with nothing selected, an
    // empty date still goes to ValidDate.
    if (dateText.isEmpty() && lbSelected->count() > 0) {
        MsgBox(QStringLiteral("Please select an Assigned Date."), vbOKOnly, QStringLiteral("Missing Date"));
        txtAssignedDate->setFocus();
        return false;
    }
    if (!ValidDate(dateText)) {
        txtAssignedDate->setFocus();
        return false;
    }
    if (lbSelected->count() == 0)
        return true;

    // The texts are copied before the transaction, so the write does not read the list while it
    // works.
    QStringList collected;
    for (int i = 0; i < lbSelected->count(); ++i)
        collected << lbSelected->item(i)->text();
    // The year and month are stored in their own columns, beside the date text as typed.
    const QDate date = ParseDate(dateText);

    // Every collected award is given, or on an error none is: the dialog
    // then stays open as it was, so that another Add gives each award once.
    const bool written = RunReported([&] {
        // The person's key is read once and used for every row.
        const QVariant person = PersonSID();
        dao::Transaction add(MainDB);
        dao::Recordset rs = MainDB.OpenRecordset(addOnlyQuery_, dao::dbOpenDynaset);
        for (const QString& text : collected) {
            rs.AddNew();
            rs.Fields(personField_) = person;
            // A text with no catalogue match is written with SID -1.
            rs.Fields(QStringLiteral("Insignia_SID")) = QVariant(LookupInsigniaSID(text));
            rs.Fields(QStringLiteral("Date_Assigned")) = QVariant(dateText);
            rs.Fields(QStringLiteral("Year")) = QVariant(date.year());
            rs.Fields(QStringLiteral("Month")) = QVariant(date.month());
            rs.Update();
        }
        add.Commit();
    });
    if (!written)
        return false;
    // The person's awards are reloaded only after the commit succeeds; the true result tells the
    // caller the write is done.
    ReloadPersonAwards();
    return true;
}
