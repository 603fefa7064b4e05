/*
 * Shared helpers and filter state for record windows that show a name list. Free functions build
 * entry and den texts, fill or change a QListWidget with its signals blocked, move a
 * RecordNavigator's set and position, read dens into parallel text and id lists, and look up den
 * ids stored as combo item data. ListSelection turns row changes and repeat clicks on the selected
 * row into Selected. ListFilters builds the filter widgets and the WHERE and ORDER texts, and
 * remembers the filters last in effect (TakeEffect) so GoBack and GoBackDen can restore them when
 * promptSave refuses. Opening marks a statement as just opened while a step runs, so RebuildDens
 * can skip reopening the same set.
 */
#include "core/ListWindow.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace ListWindow {

// Only ASCII blanks are removed, not tabs or other whitespace: "Ann  " gives "Ann".
QString TrimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString TrimLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString DenText(const QVariant& type, const QVariant& number)
{
    return RecordFields::ShowAsText(type) + QStringLiteral(" Den ") + RecordFields::ShowAsText(number);
}

QString ListEntry(const QString& first, const QString& mi, const QString& last, bool byLastName,
                  bool trimmedInitialTest)
{
    // With mi " ", a trimmed test gives "John Smith". An untrimmed test counts the blank as given
    // and builds "John  . Smith".
    const bool given = trimmedInitialTest ? !mi.trimmed().isEmpty() : !mi.isEmpty();
    const QString initial = given ? QLatin1Char(' ') + mi + QStringLiteral(". ") : QStringLiteral(" ");
    // Trimming first+initial removes the trailing blank of ". ": "Smith", "John", "A" gives
    // "Smith, John A.".
    return byLastName ? TrimRight(last) + QStringLiteral(", ") + TrimRight(first + initial)
                      : TrimRight(first + initial + last);
}

QString NameLabel(const QString& first, const QString& mi, const QString& last)
{
    // An empty initial leaves "John " before trimming, so the result is " John Smith" with a
    // single blank.
    return QLatin1Char(' ') + TrimRight(first + QLatin1Char(' ') + mi) + QLatin1Char(' ') + TrimRight(last);
}

QString NewEntry(const QString& first, const QString& mi, const QString& last)
{
    // The initial is neither trimmed nor followed by a period: "<New>Smith, John A".
    return QStringLiteral("<New>") + TrimLeft(last) + QStringLiteral(", ") + TrimLeft(first) + QLatin1Char(' ') + mi;
}

void FillNameList(QListWidget* list, dao::Recordset& rs, bool byLastName, bool trimmedInitialTest)
{
    // Clearing happens first, so a closed or empty set leaves an empty list.
    ClearQuietly(list);
    if (!rs.IsOpen() || rs.RecordCount() == 0)
        return;
    rs.MoveFirst();
    list->hide();
    // The three columns are looked up once; a set without one of them fails
    // as a read of that field does.
    int last = -1, first = -1, mi = -1;
    // Names match case-insensitively; if two columns match, the later one wins.
    for (int c = 0; c < rs.FieldCount(); ++c) {
        const QString n = rs.FieldName(c);
        if (n.compare(QLatin1String("Last_Name"), Qt::CaseInsensitive) == 0)
            last = c;
        else if (n.compare(QLatin1String("First_Name"), Qt::CaseInsensitive) == 0)
            first = c;
        else if (n.compare(QLatin1String("MI"), Qt::CaseInsensitive) == 0)
            mi = c;
    }
    if (last < 0 || first < 0 || mi < 0)
        rs.Fields(last < 0 ? QStringLiteral("Last_Name") : first < 0 ? QStringLiteral("First_Name")
                                                                      : QStringLiteral("MI"));
    // Entries are collected first and added in one call, so the list emits no signal per row.
    QStringList entries;
    entries.reserve(rs.RecordCount());
    using RecordFields::Text;
    while (!rs.IsEOF()) {
        entries << ListEntry(Text(rs.Fields(first).Value()), Text(rs.Fields(mi).Value()),
                             Text(rs.Fields(last).Value()), byLastName, trimmedInitialTest);
        rs.MoveNext();
    }
    {
        // While blocked, addItems and setCurrentRow(-1) emit no currentRowChanged, so
        // ListSelection never fires for the fill.
        const QSignalBlocker block(list);
        list->addItems(entries);
        list->setCurrentRow(-1);
    }
    // The loop left the set at EOF, so it is moved back to its first row.
    rs.MoveFirst();
    list->show();
}

void ClearQuietly(QListWidget* list)
{
    const QSignalBlocker block(list);
    list->clear();
}

void RemoveQuietly(QListWidget* list, int row)
{
    const QSignalBlocker block(list);
    // takeItem hands over the item, so it must be deleted here. Clearing the row afterwards stops
    // a neighbouring entry from staying selected.
    delete list->takeItem(row);
    list->setCurrentRow(-1);
}

void SelectQuietly(QListWidget* list, int row)
{
    const QSignalBlocker block(list);
    list->setCurrentRow(row);
}

// Only Next and Last call Recount before setting the position. Next from position 3 sets 4, and
// Last sets nav.Count.
void MoveInList(RecordNavigator& nav, Move move)
{
    switch (move) {
    case Move::First:
        nav.Set.MoveFirst();
        nav.SetPosition(1);
        break;
    case Move::Previous:
        nav.Set.MovePrevious();
        nav.SetPosition(nav.PositionNumber() - 1);
        break;
    case Move::Next:
        nav.Set.MoveNext();
        nav.Recount();
        nav.SetPosition(nav.PositionNumber() + 1);
        break;
    case Move::Last:
        nav.Set.MoveLast();
        nav.Recount();
        nav.SetPosition(nav.Count);
        break;
    }
}

void MoveAfterDeleteInList(RecordNavigator& nav)
{
    // With Count 4 after a delete at position 2, the set moves next and the position stays 2. With
    // the deleted row at position 5, the position becomes 4 and the set moves to its last row.
    if (nav.PositionNumber() <= nav.Count) {
        nav.Set.MoveNext();
    } else {
        nav.SetPosition(nav.Count);
        nav.Set.MoveLast();
    }
}

DenList ReadDenList()
{
    dao::Recordset rs = MainDB.OpenRecordset(QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens ")
                                             + QStringLiteral(" Order by Den_Number"));
    return ReadDens(rs);
}

DenList ReadDens(dao::Recordset& rs)
{
    DenList dens;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // A null or non-numeric Den_SID becomes 0.
        dens.SIDs << rs.Value(QStringLiteral("Den_SID")).toInt();
        dens.Texts << DenText(rs.Value(QStringLiteral("Den_Type")), rs.Value(QStringLiteral("Den_Number")));
    }
    return dens;
}

void AddDenItems(QComboBox* combo, const DenList& dens)
{
    // A missing id becomes -1, so every text still gets an entry.
    for (int i = 0; i < dens.Texts.size(); ++i)
        combo->addItem(dens.Texts[i], dens.SIDs.value(i, -1));
}

int DenSIDAt(const QComboBox* combo, int index)
{
    if (index < 0 || index >= combo->count())
        return -1;
    bool ok = false;
    // An entry with no item data fails the conversion and yields -1.
    const int sid = combo->itemData(index).toInt(&ok);
    return ok ? sid : -1;
}

int DenSIDOfText(const QComboBox* combo, const QString& text, int entries)
{
    // A negative count means all entries; a larger count is clamped. DenFilterSID passes count-1
    // so that "<All>" is left out.
    const int n = entries < 0 ? combo->count() : std::min(entries, combo->count());
    for (int i = 0; i < n; ++i)
        if (combo->itemText(i) == text)
            return DenSIDAt(combo, i);
    return -1;
}

} // namespace ListWindow

// ---------------------------------------------------------------------------
// ListSelection

ListSelection::ListSelection(QListWidget* list)
    : QObject(list), list_(list)
{
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 (list cleared or nothing selected) emits nothing.
        if (row >= 0)
            emit Selected(row);
    });
    // A click that changes the row has run the handling on the press already.
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        // Clicking row 5 while row 2 is current records 2 at the press, and currentRowChanged
        // emits once. The click then fails this test, so no second Selected is emitted. Clicking
        // row 2 again passes the test and emits.
        const bool unchanged = row >= 0 && row == rowAtPress_ && row == list_->currentRow();
        rowAtPress_ = -1;
        if (unchanged)
            emit Selected(row);
    });
}

bool ListSelection::eventFilter(QObject* watched, QEvent* event)
{
    // The press is only recorded, never consumed; the event still reaches the list.
    if (event->type() == QEvent::MouseButtonPress && watched == list_->viewport())
        rowAtPress_ = list_->currentRow();
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// ListFilters

QString ListFilters::ViewWhere(const QString& prefix) const
{
    // An empty prefix with Active gives "Where  Active = 'Y' ". The prefix " Where X" with
    // Inactive gives " Where X and  Active = 'N' ".
    QString s = prefix.isEmpty() ? QStringLiteral("Where ") : prefix + QStringLiteral(" and ");
    if (optActive->isChecked())
        s += QStringLiteral(" Active = 'Y' ");
    else if (optInactive->isChecked())
        s += QStringLiteral(" Active = 'N' ");
    else
        s = prefix;
    return s;
}

QString ListFilters::And(const QString& where)
{
    return where.isEmpty() ? QStringLiteral("Where ") : where + QStringLiteral(" And ");
}

QString ListFilters::DenFilterText() const
{
    const QString den = cmbSelectedDens->currentText();
    // An empty text stays empty, so both cases mean no den filter.
    return den == ListWindow::AllDens ? QString() : den;
}

QString ListFilters::Order() const
{
    return ByLastName() ? QStringLiteral(" Order by Last_Name, First_Name ")
                        : QStringLiteral(" Order by First_Name, MI, Last_Name ");
}

bool ListFilters::ByLastName() const
{
    return optOrderLastName->isChecked();
}

QRadioButton* ListFilters::CheckedView() const
{
    // All is the fallback when neither of the other two options is checked.
    return optActive->isChecked() ? optActive : optInactive->isChecked() ? optInactive : optActive_Inactive;
}

QRadioButton* ListFilters::CheckedOrder() const
{
    return optOrderLastName->isChecked() ? optOrderLastName : optOrderFirstName;
}

void ListFilters::TakeEffect()
{
    // The QPointer members become null if their buttons are destroyed; GoBack then falls back to
    // the defaults.
    shownView_ = CheckedView();
    shownOrder_ = CheckedOrder();
    shownDen_ = cmbSelectedDens->currentText();
}

void ListFilters::GoBack(QRadioButton* clicked)
{
    const bool order = clicked == optOrderLastName || clicked == optOrderFirstName;
    QRadioButton* back = order ? shownOrder_ : shownView_;
    if (!back)
        back = order ? optOrderLastName : optActive;
    // Both buttons are blocked so that the re-check emits no toggled signal to Connect's handler
    // and no new save prompt starts.
    const QSignalBlocker b1(clicked);
    const QSignalBlocker b2(back);
    back->setChecked(true);
}

void ListFilters::GoBackDen()
{
    const QSignalBlocker block(cmbSelectedDens);
    cmbSelectedDens->setEditText(shownDen_);
}

void ListFilters::Make(QWidget* parent, QGroupBox*& Frame3, QGroupBox*& Frame1)
{
    using namespace RecordControls;
    cmbSelectedDens = EditableCombo(parent, "cmbSelectedDens");
    // This matches the initial shownDen_, so GoBackDen before any TakeEffect restores "<All>".
    cmbSelectedDens->setEditText(ListWindow::AllDens);

    Frame3 = Frame(parent, "Frame3", QStringLiteral("Veiw"));
    optActive = Option(Frame3, "optActive", QStringLiteral("Active"));
    optInactive = Option(Frame3, "optInactive", QStringLiteral("Inactive"));
    optActive_Inactive = Option(Frame3, "optActive_Inactive", QStringLiteral("All"));
    optActive->setChecked(true);
    auto* view = new QHBoxLayout(Frame3);
    view->addWidget(optActive);
    view->addWidget(optInactive);
    view->addWidget(optActive_Inactive);

    Frame1 = Frame(parent, "Frame1", QStringLiteral("Order by"));
    optOrderLastName = Option(Frame1, "optOrderLastName", QStringLiteral("Last Name"));
    optOrderFirstName = Option(Frame1, "optOrderFirstName", QStringLiteral("First Name"));
    optOrderLastName->setChecked(true);
    auto* order = new QHBoxLayout(Frame1);
    order->addWidget(optOrderLastName);
    order->addWidget(optOrderFirstName);
    // Records the defaults (Active, Last Name, "<All>") as in effect.
    TakeEffect();
}

void ListFilters::Connect(QObject* context, std::function<bool()> promptSave, std::function<void()> reopen,
                          std::function<void()> refillDens)
{
    for (QRadioButton* o : {optActive, optInactive, optActive_Inactive, optOrderLastName, optOrderFirstName})
        QObject::connect(o, &QRadioButton::toggled, context, [this, o, promptSave, reopen](bool on) {
            // An option's click is its becoming selected; the option it
            // replaces reports its change as well and is not a click.
            if (!on)
                return;
            if (!promptSave()) {
                GoBack(o);
                return;
            }
            reopen();
        });
    cmbSelectedDens->DropDown = [promptSave, refillDens] {
        // Refusing returns false before refillDens runs, so the den list is not refilled.
        if (!promptSave())
            return false;
        refillDens();
        return true;
    };
    QObject::connect(cmbSelectedDens, &EventCombo::ChangedOrPicked, context, [this, promptSave, reopen] {
        if (!promptSave()) {
            GoBackDen();
            return;
        }
        reopen();
    });
}

int ListFilters::DenEntries() const
{
    // Subtracts the "<All>" entry; an empty combo gives 0. With three dens, index 3 is "<All>" and
    // DenFilterSID returns -1 for it.
    return cmbSelectedDens->count() > 0 ? cmbSelectedDens->count() - 1 : 0;
}

int ListFilters::DenFilterSID() const
{
    const int index = cmbSelectedDens->SelectedIndex();
    return index >= 0 && index < DenEntries() ? ListWindow::DenSIDAt(cmbSelectedDens, index) : -1;
}

void ListFilters::RebuildDens(const ListWindow::DenList& dens, const QString& remembered)
{
    cmbSelectedDens->ReplaceItems(dens.Texts + QStringList{ListWindow::AllDens}, dens.SIDData());
    // With no remembered text and no dens, value(0) gives an empty text.
    const QString text = remembered.isEmpty() ? dens.Texts.value(0) : remembered;
    // The skip applies only inside Opening with CurrentStatement set, an unchanged text and a
    // statement equal to the one just opened.
    const bool sameSet = opening_ && CurrentStatement && text == cmbSelectedDens->currentText()
        && CurrentStatement() == *opening_;
    if (!sameSet)
        cmbSelectedDens->SetTextRun(text);
}

void ListFilters::Opening(const ListStatement& opened, const std::function<void()>& step)
{
    const ListStatement* before = opening_;
    opening_ = &opened;
    // The destructor restores the previous pointer even if step throws. Nested openings therefore
    // unwind correctly, and opening_ never outlives `opened`.
    struct Restore {
        const ListStatement*& p;
        const ListStatement* before;
        ~Restore() { p = before; }
    } restore{opening_, before};
    step();
}
