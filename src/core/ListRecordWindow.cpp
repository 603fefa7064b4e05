/*
 * Implements the list-and-record window that two person windows share, with the window-specific
 * parts supplied through a policy and virtual hooks. The builders create the shared controls for a
 * subclass layout to place, and ConnectShared then wires them. It dereferences every control it
 * names, so it must run after all of them exist. OpenSet opens the recordset that CurrentStatement
 * builds from the filters and hands it to Nav. Nav is the RecordNavigator that holds the set, the
 * position, the count and the NewRecord flag. Each handler first offers to save through
 * PromptSaveChanges, then ends any pending new record, then moves or shows. Most steps run inside
 * RunReported, which reports a failure instead of letting it escape.
 */
#include "core/ListRecordWindow.h"

#include "core/DatabaseLayout.h"
#include "core/LeaveCheck.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ListWindow;
using namespace RecordFields;

namespace {

// Delete's question, one line made of five pieces, naming the person's kind
// as the caption does ("Scout").
QString deleteQuestion(const QString& noun)
{
    // Builds Delete's question from the noun. The noun is uppercased in the first piece,
    // lowercased in the inactive sentence and kept as given elsewhere. With "Scout" it begins "ARE
    // YOU SURE YOU WANT TO DELETE THE CURRENT SCOUT RECORD and all of the Scout's Award Records?"
    // and later reads "set the scout to inactive."
    return QStringLiteral("ARE YOU SURE YOU WANT TO DELETE THE CURRENT ") + noun.toUpper()
        + QStringLiteral(" RECORD and all of the ") + noun + QStringLiteral("'s Award Records?")
        + QStringLiteral(" The alternitive is to set the ") + noun.toLower() + QStringLiteral(" to inactive.")
        + QStringLiteral(" This will retain all the ") + noun + QStringLiteral("'s data in the program,")
        + QStringLiteral(" but disable the ") + noun + QStringLiteral(" from showing up on reports.");
}

} // namespace

// Nav is built from policy_.Noun rather than from `policy`, which has already been moved from.
// This works because policy_ is declared before Nav, so it is initialised first.
ListRecordWindow::ListRecordWindow(ListRecordPolicy policy, QWidget* parent)
    : QWidget(parent)
    , policy_(std::move(policy))
    , Nav(policy_.Noun)
{
    // Closing destroys the window together with every control it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    // Lets the filters ask for the statement the window would open under the current filter state,
    // including the den condition and its parameter.
    Filters.CurrentStatement = [this] { return CurrentStatement(); };
}

// Installed on the two date boxes by ConnectShared; every other object and event goes to QWidget's
// handling.
bool ListRecordWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == txtDOB || watched == txtPackStartDate)) {
        DateBox_DblClick(static_cast<QLineEdit*>(watched));
        // Returning true consumes the double-click, so the box does not also handle it after the
        // calendar.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Accepts without calling PromptSaveChanges. Only the Close button (cmdExit_Click) asks about
// unsaved edits.
void ListRecordWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
}

// ---------------------------------------------------------------------------
// The builders

void ListRecordWindow::MakeList(const QString& caption, const char* listName)
{
    frmScoutList = RecordControls::Frame(this, "frmScoutList", caption);
    NameList = named(new QListWidget(frmScoutList), listName);
    NameList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list keeps the order of the open set, so entry n-1 stands for position n.
    // SelectListEntry, ListClick and Delete's removal all rely on this.
    NameList->setSortingEnabled(false);
    NameList->setUniformItemSizes(true);
    Filters.Make(frmScoutList, Frame3, Frame1);
}

void ListRecordWindow::MakeCommands()
{
    using RecordControls::Button;
    // The ampersand marks an Alt access key; Find and Cancel have none.
    cmdNew = Button(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = Button(this, "cmdSave", QStringLiteral("&Save"));
    cmdDelete = Button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdFind = Button(this, "cmdFind", QStringLiteral("Find"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdExit = Button(this, "cmdExit", QStringLiteral("&Close"));
    // Save starts off; it is turned on by edits or by a date picked in the calendar.
    cmdSave->setEnabled(false);
}

void ListRecordWindow::MakePages(const char* name)
{
    RecordPages = named(new QTabWidget(this), name);
}

void ListRecordWindow::MakeNavigation()
{
    RecordControls::MakeNavigation(this, cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo);
}

QHBoxLayout* ListRecordWindow::CommandRow() const
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdSave, cmdDelete, cmdFind, cmdCancel, cmdExit})
        row->addWidget(b);
    row->addSpacing(12);
    return row;
}

QVBoxLayout* ListRecordWindow::LayOutList()
{
    // Setting the layout on frmScoutList places the list and both frames inside it. The list takes
    // the spare height (stretch 1).
    auto* listLayout = new QVBoxLayout(frmScoutList);
    listLayout->addWidget(NameList, 1);
    listLayout->addWidget(Frame3);
    listLayout->addWidget(Frame1);
    return listLayout;
}

void ListRecordWindow::LayOut(QHBoxLayout* commandRow)
{
    auto* right = new QVBoxLayout;
    right->addLayout(commandRow);
    right->addWidget(RecordPages, 1);
    right->addLayout(RecordControls::NavigationRow(cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo));

    // Setting the layout on the window makes this the top-level layout. The right-hand column
    // takes the spare width.
    auto* top = new QHBoxLayout(this);
    top->addWidget(frmScoutList);
    top->addLayout(right, 1);
}

QGridLayout* ListRecordWindow::MakeNameFrame(QWidget* page, const QString& caption, const QString& miCaption,
                                             int dobLimit)
{
    using namespace RecordControls;
    fraName = Frame(page, "fraName", caption);
    txtFirst = TextBox(fraName, "txtFirst", 40);
    txtMi = TextBox(fraName, "txtMi", 1);
    // The initial box holds one character, so it is kept narrow.
    txtMi->setMaximumWidth(40);
    txtLast = TextBox(fraName, "txtLast", 40);
    txtDOB = TextBox(fraName, "txtDOB", dobLimit);
    auto* g = new QGridLayout(fraName);
    AddRow(g, 0, 0, QStringLiteral("First"), txtFirst);
    AddRow(g, 0, 2, miCaption, txtMi);
    AddRow(g, 0, 4, QStringLiteral("Last"), txtLast);
    AddRow(g, 1, 0, QStringLiteral("Date of Birth"), txtDOB);
    return g;
}

void ListRecordWindow::MakeAwardPage(const char* nameLabel, const char* gridName, int columns, QPushButton** edit)
{
    using namespace RecordControls;
    // The award history fills the grid (row 0 is its header).
    auto* page = new QWidget;
    Label11 = Label(page, QStringLiteral("Name:"), "Label11");
    AwardName = Label(page, QString(), nameLabel);
    Frame2 = Frame(page, "Frame2", QStringLiteral("Assigned Awards"));
    // Starts with the header row alone; FillAwardRows adds the award rows.
    AwardGrid = named(new FlexGrid(Frame2), gridName);
    AwardGrid->SetCols(columns);
    AwardGrid->SetRows(1);
    cmdAddAward = Button(Frame2, "cmdAddAward", QStringLiteral("Add"));
    // When `edit` is null, only Add and Delete are made. Otherwise the Edit button is written back
    // through the pointer for the caller to connect.
    if (edit)
        *edit = Button(Frame2, "cmdEditAward", QStringLiteral("Edit"));
    cmdDeleteAward = Button(Frame2, "cmdDeleteAward", QStringLiteral("Delete"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddAward);
    if (edit)
        buttons->addWidget(*edit);
    buttons->addWidget(cmdDeleteAward);
    buttons->addStretch(1);
    auto* fl = new QVBoxLayout(Frame2);
    fl->addWidget(AwardGrid, 1);
    fl->addLayout(buttons);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label11);
    nameRow->addWidget(AwardName, 1);
    auto* pl = new QVBoxLayout(page);
    pl->addLayout(nameRow);
    pl->addWidget(Frame2, 1);
    RecordPages->addTab(page, QStringLiteral("Awards"));
}

QPlainTextEdit* ListRecordWindow::MakeNotePage(const char* name)
{
    auto* note = named(new QPlainTextEdit, name);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new QWidget;
    auto* pl = new QVBoxLayout(page);
    pl->addWidget(note);
    // Pages_Change treats tab index 2 as this page, so the Note page has to be added as the
    // window's third tab.
    RecordPages->addTab(page, QStringLiteral("Note"));
    return note;
}

// Every control named here must already exist, txtPackStartDate included, which the window makes
// itself. installEventFilter is called on the date boxes without a null check.
void ListRecordWindow::ConnectShared(QPushButton* escape)
{
    // These are the buttons Nav switches on and off as the position and the pending state change.
    Nav.SetButtons({cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdNew, cmdSave, cmdDelete, cmdFind});
    Nav.SetCaptionLabel(lblRecordInfo);
    // Enter presses Save and Esc presses `escape`; Pages_Change later moves the Enter button.
    keys_ = new DialogKeys(this, cmdSave, escape);

    connect(new ListSelection(NameList), &ListSelection::Selected, this, &ListRecordWindow::ListClick);
    // The filters receive three callbacks: the save prompt to run before a change takes effect,
    // the reopening of the set, and the refill of the den lists.
    Filters.Connect(this, [this] { return PromptSaveChanges(); }, [this] { OpenSet(); }, [this] { FillDenLists(); });

    connect(cmdFirst, &QPushButton::clicked, this, [this] { Navigate(Move::First); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { Navigate(Move::Previous); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { Navigate(Move::Next); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { Navigate(Move::Last); });
    connect(cmdNew, &QPushButton::clicked, this, &ListRecordWindow::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &ListRecordWindow::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ListRecordWindow::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &ListRecordWindow::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ListRecordWindow::cmdExit_Click);
    connect(cmdFind, &QPushButton::clicked, this, &ListRecordWindow::RunFind);
    connect(cmdAddAward, &QPushButton::clicked, this, &ListRecordWindow::AddAward);
    connect(cmdDeleteAward, &QPushButton::clicked, this, [this] { DeleteAward(); });
    // A click in the award grid gives it the keyboard focus.
    connect(AwardGrid, &FlexGrid::Click, this, [this] { AwardGrid->setFocus(); });
    connect(RecordPages, &QTabWidget::currentChanged, this, &ListRecordWindow::Pages_Change);

    // The calendar on both date boxes.
    txtDOB->installEventFilter(this);
    txtPackStartDate->installEventFilter(this);
}

// ---------------------------------------------------------------------------
// Public operations

QString ListRecordWindow::GetDenName(int denSID)
{
    QString name;
    // If the query fails, the error is reported and `name` stays empty, just as when no den has
    // that Den_SID.
    RunReported([&] {
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens ") + QStringLiteral("Where Den_SID = ?"),
            dao::dbOpenDynaset, {denSID});
        if (rs.RecordCount() > 0)
            name = DenText(rs.Value(QStringLiteral("Den_Type")), rs.Value(QStringLiteral("Den_Number")));
    });
    return name;
}

void ListRecordWindow::SetFind(bool flag)
{
    Requests.SetFind(flag);
}

void ListRecordWindow::SetSelectAll(bool flag)
{
    Requests.SetSelectAll(flag);
}

void ListRecordWindow::PopulateNavLB()
{
    RunReported([&] {
        // The name order follows the filters' last-name option, and the entries follow the set's
        // current order.
        FillNameList(NameList, Nav.Set, Filters.ByLastName(), policy_.TrimmedInitialTest);
        if (NameList->count() > 0)
            NameList->setCurrentRow(0);
    });
}

void ListRecordWindow::ReloadAwardGrid()
{
    RunReported([&] {
        // Clears the previous person's award rows first. FillAwardRows leaves the grid as it is
        // when there are no awards, so without this step a person with no awards would show
        // someone else's.
        AwardGrid->SetRows(1);
        ShowAwardName();
        FillAwardGrid();
    });
}

// ---------------------------------------------------------------------------
// The set, the list, the buttons

void ListRecordWindow::OpenSet()
{
    RunReported([&] {
        // Reopening ends a pending new record.
        EndNewRecord();
        // The statement is kept so Filters.Opening can tell whether a den refill would reopen the
        // same set again.
        const ListStatement opened = CurrentStatement();
        Nav.Open(MainDB.OpenRecordset(opened.sql, dao::dbOpenDynaset, opened.params));
        Filters.TakeEffect();
        if (Nav.Count == 0) {
            ClearQuietly(NameList);
            ClearFields();
        } else {
            // Position is held as text; "1" is the first person.
            CurrentPosition = QStringLiteral("1");
            // A rebuilt den filter takes its text again, which reopens the
            // set in here unless that would repeat the statement just opened;
            // what follows works on the set open afterwards.
            Filters.Opening(opened, [this] { FillDenLists(); });
            // Counts again, because Filters.Opening may have replaced the set that Nav.Open
            // counted.
            Nav.Recount();
        }
        FindRequested = false;
        NewRecord = false;
        if (Nav.Count > 0) {
            // The key is read from the first row, which is the one ShowRecord shows and the one
            // the list selects.
            Nav.Set.MoveFirst();
            CurrentSID = CurrentKey().toInt();
            PopulateNavLB();
            SetFieldsEnabled(true);
            cmdNew->setEnabled(true);
            RecordPages->setEnabled(true);
            ShowRecord();
        } else {
            EnterNoRecordsState();
        }
    });
}

void ListRecordWindow::EnterNoRecordsState()
{
    // New is the one record command left on, since it is the only way out of an empty set. The
    // first page is shown before the pages are disabled.
    DisableRecordButtons();
    cmdFind->setEnabled(false);
    CurrentPosition = QStringLiteral("0");
    SetFieldsEnabled(false);
    cmdNew->setEnabled(true);
    RecordPages->setCurrentIndex(0);
    RecordPages->setEnabled(false);
    ShowRecordInfo();
}

QString ListRecordWindow::BuildWhere(const QString& prefix, QVariantList& params) const
{
    // Parameters follow the order of their placeholders. The find values already in `params` come
    // first and the den id is appended last. For example, a find on First_Name with the den filter
    // set gives two parameters, the name criterion and then the den's id.
    QString s = Filters.ViewWhere(prefix);
    const QString den = Filters.DenFilterText();
    if (!den.isEmpty()) {
        s = ListFilters::And(s) + DenCondition();
        // The den the filter's entry was made for; a typed text that names
        // no entry of the filter is looked up by the window's den entries.
        const int sid = Filters.DenFilterSID();
        // When neither the filter entry nor the window's den entries know the text, the parameter
        // is whatever GetDenSID returns, -1 for none.
        params << (sid >= 0 ? sid : GetDenSID(den));
    }
    return s;
}

ListStatement ListRecordWindow::CurrentStatement() const
{
    ListStatement s;
    const QString where = BuildWhere(QString(), s.params);
    // With no find and no den filter, the statement is "Select * From " plus the table, a blank,
    // the view condition and the filters' ORDER BY.
    s.sql = QStringLiteral("Select * From ") + policy_.Table + QLatin1Char(' ') + where + Filters.Order();
    return s;
}

void ListRecordWindow::SelectListEntry(int n)
{
    // Out-of-range numbers are ignored, for example 0 in an empty set or a number beyond the list
    // after a failed fill.
    if (n >= 1 && n <= NameList->count())
        NameList->setCurrentRow(n - 1);
}

void ListRecordWindow::SetNavButtons()
{
    RunReported([&] { Nav.SetNavButtons(); });
}

void ListRecordWindow::ShowRecordInfo()
{
    Nav.ShowRecordInfo();
}

void ListRecordWindow::DisableRecordButtons()
{
    Nav.DisableRecordButtons();
}

bool ListRecordWindow::PromptSaveChanges()
{
    // SaveRecord is the save that the prompt offers; its false result becomes this method's false.
    return Nav.PromptSaveChanges([this] { return SaveRecord(); });
}

void ListRecordWindow::EndNewRecord()
{
    // Does nothing unless New is pending. Otherwise it drops the pending row and turns back on the
    // commands that cmdNew_Click turned off.
    if (!NewRecord)
        return;
    Nav.DiscardNew();
    EnableRecordCommands();
}

void ListRecordWindow::SetFieldsEnabled(bool on)
{
    for (QWidget* w : SwitchedFields())
        w->setEnabled(on);
}

void ListRecordWindow::EnableRecordCommands()
{
    for (QPushButton* b : {cmdNew, cmdDelete, cmdFind, cmdAddAward, cmdDeleteAward})
        b->setEnabled(true);
}

// ---------------------------------------------------------------------------
// The record

QVariant ListRecordWindow::CurrentKey() const
{
    // Reads policy_.KeyField, for example "Scout_SID", from the set's current row, so it follows
    // the set's position rather than the list's selection.
    return Nav.Set.Value(policy_.KeyField);
}

bool ListRecordWindow::SaveWith(std::initializer_list<QLineEdit*> numberBoxes,
                                const std::function<RecordNavigator::FieldValues()>& values)
{
    // Dates are checked before numbers, and the check stops at the first failure, so the user sees
    // one message and one box gets the focus. This happens outside RunReported, so nothing is
    // opened or written.
    if (!DateBoxesValid({txtDOB, txtPackStartDate}) || !RecordFields::NumberBoxesFit(numberBoxes))
        return false;
    return RunReported([&] {
        // A refused write writes nothing; a refused new row stays pending
        // with the user's values on screen.
        Nav.WriteRecord(values(), policy_.KeyField, CurrentSID);
        // Runs only when the write did not fail inside RunReported, so the list and count change
        // only for a row that was actually stored.
        ShowWritten();
    });
}

void ListRecordWindow::ShowWritten()
{
    if (NewRecord) {
        // The row is written: the new record has ended, also when the save
        // prompt of a navigation wrote it, and from here on the window
        // shows stored rows.
        NewRecord = false;
        EnableRecordCommands();
        // For example, with 12 people a new save makes Count 13 and position 13. The entry added
        // as row 12 is selected by SelectListEntry(13).
        Nav.Count = Nav.Count + 1;
        Nav.SetPosition(Nav.Count);
        NameList->addItem(NewEntry(txtFirst->text(), txtMi->text(), txtLast->text()));
        // The first person of an empty set reopens the set under the filters, so the list, count
        // and key come from the stored row.
        if (Nav.Count == 1) {
            cmdSave->setEnabled(false);
            OpenSet();
        }
        if (Nav.Count > 0) {
            SetNavButtons();
            ShowRecord();
            SelectListEntry(Nav.Count);
        }
    } else {
        SetNavButtons();
        ShowRecord();
    }
    NewRecord = false;
}

void ListRecordWindow::ShowNameAndAddress()
{
    // Each value is read from the set's current row, not from the boxes.
    auto v = [&](const char* field) { return Nav.Set.Value(QLatin1String(field)); };
    ShowText(txtFirst, ShowAsText(v("First_Name")));
    ShowText(txtLast, ShowAsText(v("Last_Name")));
    ShowText(txtMi, ShowAsText(v("MI")));
    ShowText(txtAddress, ShowAsText(v("Address")));
    ShowText(txtPhone, ShowAsText(v("Phone")));
    ShowText(txtCity, ShowAsText(v("City")));
    ShowText(txtState, ShowAsText(v("State")));
    ShowText(txtZip, ShowAsText(v("Zip_Code")));
}

RecordNavigator::FieldValues ListRecordWindow::NameAndAddressValues() const
{
    // Uses the same field names as ShowNameAndAddress, so what is shown is what gets written.
    return {
        {"First_Name", txtFirst->text()}, {"Last_Name", txtLast->text()}, {"MI", txtMi->text()},
        {"Address", txtAddress->text()},  {"Phone", txtPhone->text()},    {"City", txtCity->text()},
        {"State", txtState->text()},      {"Zip_Code", txtZip->text()},
    };
}

void ListRecordWindow::ShowRecordEnd(QPlainTextEdit* note)
{
    // The unchanged mark comes after all the boxes are filled, so filling them does not count as
    // an edit and Save stays off.
    ShowMultiLine(note, ShowAsText(Nav.Set.Value(QStringLiteral("Note"))));
    CurrentSID = CurrentKey().toInt();
    Nav.MarkUnchanged();
    ShowRecordInfo();
    ReloadAwardGrid();
}

void ListRecordWindow::ShowAwardName()
{
    // Taken from the stored row, so a name still being edited does not appear above the grid until
    // it is saved.
    const QString first = Text(Nav.Set.Value(QStringLiteral("First_Name")));
    const QString mi = Text(Nav.Set.Value(QStringLiteral("MI")));
    const QString last = Text(Nav.Set.Value(QStringLiteral("Last_Name")));
    AwardName->setText(NameLabel(first, mi, last));
}

void ListRecordWindow::SetupAwardColumns(const QList<AwardColumn>& columns)
{
    RunReported([&] {
        if (Nav.Count > 0)
            ShowAwardName();
        FlexGrid* g = AwardGrid;
        // Sets the header row's height.
        g->SetRowHeight(0, 250);
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].Width >= 0)
                g->SetColWidth(c, columns[c].Width);
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].Alignment >= 0)
                g->SetColAlignment(c, columns[c].Alignment);
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].Hidden)
                g->setColumnHidden(c - FlexGrid::FixedCols, true);
        // Drops any award rows, leaving only the header that the loop below labels.
        g->SetRows(1);
        for (int c = 0; c < columns.size(); ++c)
            if (!columns[c].Header.isEmpty())
                g->SetTextMatrix(0, c, columns[c].Header);
    });
}

void ListRecordWindow::FillAwardRows(const QString& sql, const QVariantList& params, bool hideWhileFilling,
                                     const QList<int>& whole, const std::function<void(int)>& writeRow)
{
    RunReported([&] {
        // Kept in the member so `writeRow` can read the current award from rsAwards.
        rsAwards = MainDB.OpenRecordset(sql, dao::dbOpenDynaset, params);
        if (rsAwards.IsEOF())
            return; // no awards: the grid stays as it is
        // Visiting the last row first makes RecordCount give the whole count, as DAO counts only
        // the rows a dynaset has reached.
        rsAwards.MoveLast();
        rsAwards.MoveFirst();
        const int count = int(rsAwards.RecordCount());
        FlexGrid* g = AwardGrid;
        // The destructor shows the grid again however the lambda is left, whether normally or
        // through an exception from `writeRow`.
        struct ShowAgain {
            FlexGrid* grid;
            ~ShowAgain()
            {
                if (grid)
                    grid->SetVisible(true);
            }
        } showAgain{hideWhileFilling ? g : nullptr};
        if (hideWhileFilling)
            g->SetVisible(false);
        // One header row plus one row per award; for example, 5 awards give 6 rows, filled as rows
        // 1 to 5.
        g->SetRows(count + 1);
        // Also stops at the end of the set, so a count larger than the rows actually read leaves
        // the remaining rows empty.
        for (int r = 1; r <= count && !rsAwards.IsEOF(); ++r) {
            writeRow(r);
            rsAwards.MoveNext();
        }
        for (int c : whole)
            g->WidenToContents(c);
        // The current row is the last one written, the newest award.
        g->SetRow(count);
    });
}

QString ListRecordWindow::AwardDateText(const QVariant& date)
{
    // A QDate or QDateTime gets the short date form; null values, strings and everything else go
    // through Text.
    if (date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime)
        return FormatShortDate(date.toDate());
    return Text(date);
}

void ListRecordWindow::AddAward()
{
    // The per-person award adder calls back the window's key and
    // ReloadAwardGrid; nothing follows here when it returns.
    Windows::Show(policy_.AwardAdder, this);
}

// ---------------------------------------------------------------------------
// The find

FindConditions ListRecordWindow::NameConditions() const
{
    // Each name condition: the field begins with the criterion less its
    // blanks, compared by Like with the text as a bound parameter.
    FindConditions find;
    // Each criterion becomes a condition only as FindConditions::StartsWith handles it, with
    // First_Name, Last_Name and MI added in that order.
    find.StartsWith(QStringLiteral("First_Name"), FindFirst);
    find.StartsWith(QStringLiteral("Last_Name"), FindLast);
    find.StartsWith(QStringLiteral("MI"), FindMI);
    return find;
}

void ListRecordWindow::RunFind()
{
    // The save prompt comes after the dialog, also when it was cancelled.
    const FindAnswer answer = ShowFindDialog(policy_.FindDialog, this, Requests, [this] { return PromptSaveChanges(); });
    RunReported([&] {
        // Any other answer, such as a cancelled dialog, leaves the set and the record as they are.
        if (answer == FindAnswer::Find)
            Search();
        else if (answer == FindAnswer::SelectAll)
            OpenSet();
    });
}

void ListRecordWindow::SearchWith(const ListStatement& statement, const QString& noMatch)
{
    EndNewRecord();
    // Remembered before the search set replaces the current one, so a failed search can return to
    // it.
    const int remembered = Nav.PositionNumber();
    Nav.Open(MainDB.OpenRecordset(statement.sql, dao::dbOpenDynaset, statement.params));
    if (Nav.Count > 0) {
        // Visits the last row so Recount sees the whole result, then returns to the first row to
        // show it.
        Nav.Set.MoveLast();
        Nav.Set.MoveFirst();
        Nav.Recount();
        CurrentPosition = QStringLiteral("1");
        SetNavButtons();
        ShowRecord();
        PopulateNavLB();
        SelectListEntry(1);
        txtFirst->setFocus();
        return;
    }

    ShowNoMatch(noMatch);
    OpenSet();
    // Back to the position shown before the search when the full list still
    // has it, else to its last person; an empty list stays in the
    // no-records state that OpenSet has set.
    const int position = ReturnToPosition(Nav, remembered);
    // Zero means the full list is empty.
    if (position == 0)
        return;
    SetNavButtons();
    ShowRecord();
    SelectListEntry(position);
    txtFirst->setFocus();
}

// ---------------------------------------------------------------------------
// Handlers

void ListRecordWindow::ShowSelectedRecord()
{
    SetNavButtons();
    ShowRecord();
}

void ListRecordWindow::ListClick(int row)
{
    RunReported([&] {
        // The prompt comes before reading the new selection, because saving can change the list.
        if (!PromptSaveChanges()) {
            // The offered save failed: the person on screen stays, and so
            // does its entry's selection.
            SelectQuietly(NameList, Nav.PositionNumber() - 1);
            return;
        }
        EndNewRecord();
        // The selection after the prompt: saving a new person selects its
        // new entry.
        const int index = NameList->currentRow();
        // A negative row means nothing is selected, for example after the list was cleared.
        if (index < 0 || row < 0)
            return;
        // List index 0 is position 1. The set is moved, and then the position that the caption and
        // buttons use.
        Nav.MoveToPosition(index + 1);
        Nav.SetPosition(index + 1);
        ShowSelectedRecord();
    });
}

void ListRecordWindow::Navigate(Move move)
{
    RunReported([&] {
        if (!PromptSaveChanges())
            return;
        EndNewRecord();
        // Moves are made only after the prompt has saved or let go of the edits and a pending new
        // record has ended.
        MoveInList(Nav, move);
        SetNavButtons();
        ShowRecord();
        SelectListEntry(Nav.PositionNumber());
        ShowDependents();
        txtFirst->setFocus();
        if (move == Move::Next || move == Move::Last)
            ReloadAwardGrid();
    });
}

void ListRecordWindow::cmdNew_Click()
{
    RunReported([&] {
        // Counts again so an empty set shows position "0" during New.
        Nav.Recount();
        if (Nav.Count == 0)
            CurrentPosition = QStringLiteral("0");
        RecordPages->setCurrentIndex(0);
        // The key is prepared now and kept in CurrentSID, which SaveWith writes as the new row's
        // key.
        CurrentSID = NewRecordSID(MainDB, policy_.Table);
        // Position 0 means the no-records state had switched the fields and pages off.
        if (Nav.PositionNumber() == 0) {
            SetFieldsEnabled(true);
            RecordPages->setEnabled(true);
        }
        Nav.BeginNew();
        ClearFields();
        AwardGrid->SetRows(1);
        // The new record's defaults are today's date as pack start date and the first Active
        // entry; SetNewDefaults then adds the window's own defaults.
        txtPackStartDate->setText(FormatShortDate(QDate::currentDate()));
        comActive->setCurrentIndex(0);
        SetNewDefaults();
        txtFirst->setFocus();
        NewRecord = true;
        // The same buttons that EnableRecordCommands and EndNewRecord turn back on.
        for (QPushButton* b : {cmdNew, cmdDelete, cmdFind, cmdAddAward, cmdDeleteAward})
            b->setEnabled(false);
        TakeDenFilter();
        ShowRecordInfo();
    });
}

void ListRecordWindow::cmdSave_Click()
{
    if (!SaveRecord())
        return; // refused and reported: the record stays as it is, Save on
    // With no rows after the save, Save and the commands stay as the save left them.
    if (Nav.Count > 0) {
        txtFirst->setFocus();
        cmdSave->setEnabled(false);
        EnableRecordCommands();
    }
}

void ListRecordWindow::cmdCancel_Click()
{
    RunReported([&] {
        cmdSave->setEnabled(false);
        EnableRecordCommands();
        // Position 0 means the pending record was started in an empty set, so Cancel returns to
        // the no-records state.
        if (Nav.PositionNumber() == 0) {
            Nav.DiscardNew();
            // The no-records state shows empty fields.
            ClearFields();
            EnterNoRecordsState();
            return;
        }
        if (NewRecord) {
            Nav.DiscardNew();
            Nav.Recount();
            // Moves the set back to the row at the position that was shown before New, then shows
            // it.
            Nav.MoveToPosition(Nav.PositionNumber());
            SetNavButtons();
            ShowRecord();
            ShowDependents();
        } else {
            // The edits go back: the stored record is shown again, which
            // ends with Save off.
            ShowRecord();
        }
        ShowRecordInfo();
    });
}

void ListRecordWindow::cmdDelete_Click()
{
    // Any answer other than Yes returns with nothing deleted; the title reads, for example,
    // "Delete Scout".
    if (MsgBox(deleteQuestion(policy_.Noun), vbYesNo, QStringLiteral("Delete ") + policy_.Noun) != vbYes)
        return;
    RunReported([&] {
        // Nothing is deleted when the set turns out to be empty.
        if (Nav.Recount() == 0)
            return;
        // The person's dependent rows and the person's row go together or
        // not at all; the list and the counts follow once all are gone.
        {
            dao::Transaction remove(MainDB);
            DeleteDependents();
            // The person's row is deleted after the dependent rows, within the same transaction.
            Nav.Set.Delete();
            remove.Commit();
        }
        // Removing the entry selects no other person.
        RemoveQuietly(NameList, Nav.PositionNumber() - 1);
        Nav.Recount();
        // When the last person is gone, the window forgets its state and the fields are cleared
        // before the no-records state disables them.
        if (Nav.Count == 0) {
            ForgetDeleted();
            ClearFields();
            EnterNoRecordsState();
            return;
        }
        // Picks the person shown after the deleted one, then the buttons, the record and the list
        // selection follow it.
        MoveAfterDeleteInList(Nav);
        SetNavButtons();
        ShowRecord();
        SelectListEntry(Nav.PositionNumber());
        txtFirst->setFocus();
    });
}

void ListRecordWindow::cmdExit_Click()
{
    if (!PromptSaveChanges())
        return; // the offered save failed: the window stays open on the record
    // Closing deletes the window (WA_DeleteOnClose).
    close();
}

// Index 2 is the Note page when it is the third tab. With no default button, Enter stays in the
// note box.
void ListRecordWindow::Pages_Change(int page)
{
    // On the page "Note" Enter starts a new line instead of saving.
    keys_->SetDefaultButton(page == 2 ? nullptr : cmdSave);
}

void ListRecordWindow::DateBox_DblClick(QLineEdit* box)
{
    // An empty CalendarDate after the calendar closes means no date was picked, and the box is
    // left unchanged.
    ShowCalendar(this);
    if (!CalendarDate.isEmpty()) {
        box->setText(CalendarDate);
        // Save is turned on here because the picked date is an edit the user made.
        cmdSave->setEnabled(true);
    }
}
