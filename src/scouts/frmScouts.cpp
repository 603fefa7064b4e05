#include "scouts/frmScouts.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "scouts/frmScoutsParts.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

// The window, its list with the view, order and den filters, the den lists,
// the find and the navigation. The record's fields, display and save are in
// frmScoutsRecord.cpp; the award page in frmScoutsAwards.cpp.

using namespace RecordFields;
using namespace ScoutWindow;

namespace {

const QString kNoDens = QStringLiteral(
    "There is no Active Den(s) available to select from. Please create or activate a Den in the Den From.");

} // namespace

// ---------------------------------------------------------------------------
// Construction and load

frmScouts::frmScouts(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmScouts"));
    setWindowTitle(QStringLiteral("Scout Information"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();
    Nav.SetButtons({cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdNew, cmdSave, cmdDelete, cmdFind});
    Nav.SetCaptionLabel(lblRecordInfo);
    keys_ = new DialogKeys(this, cmdSave, cmdCancel);
    Filters.CurrentStatement = [this] { return CurrentScoutStatement(); };
    connectHandlers();

    // Load.
    OpenScouts();
    SetupAwardGrid();
    if (ScoutCount > 0)
        FillAwardGrid();
}

frmScouts::~frmScouts() = default;

void frmScouts::buildUi()
{
    // --- The list and its filters -----------------------------------------
    frmScoutList = Frame(this, "frmScoutList", QStringLiteral("Scouts"));
    lbScouts = new QListWidget(frmScoutList);
    lbScouts->setObjectName(QStringLiteral("lbScouts"));
    lbScouts->setSelectionMode(QAbstractItemView::SingleSelection);
    lbScouts->setSortingEnabled(false);
    lbScouts->setUniformItemSizes(true);
    Label4 = Label(frmScoutList, QStringLiteral("Den:"), "Label4");
    Filters.Make(frmScoutList, Frame3, Frame1);

    auto* denRow = new QHBoxLayout;
    denRow->addWidget(Label4);
    denRow->addWidget(cmbSelectedDens, 1);
    auto* listLayout = new QVBoxLayout(frmScoutList);
    listLayout->addLayout(denRow);
    listLayout->addWidget(lbScouts, 1);
    listLayout->addWidget(Frame3);
    listLayout->addWidget(Frame1);

    // --- Record buttons, den combo, caption, navigation ------------------------
    cmdNew = Button(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = Button(this, "cmdSave", QStringLiteral("&Save"));
    cmdDelete = Button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdFind = Button(this, "cmdFind", QStringLiteral("Find"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdExit = Button(this, "cmdExit", QStringLiteral("&Close"));
    cmdSave->setEnabled(false);
    lblDen = Label(this, QStringLiteral("Den:"), "lblDen");
    comDen = EditableCombo(this, "comDen");
    // Wide enough for the longest den texts ("Webelos (2nd Yr) Den 12").
    RecordControls::WideEnoughFor(comDen, QStringLiteral("Webelos (2nd Yr) Den 12"));
    RecordControls::WideEnoughFor(cmbSelectedDens, QStringLiteral("Webelos (2nd Yr) Den 12"));

    RecordControls::MakeNavigation(this, cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo);

    // --- The record's pages ------------------------------------------------------
    tabScout = new QTabWidget(this);
    tabScout->setObjectName(QStringLiteral("tabScout"));

    BuildScoutInfoPage();
    BuildAwardPage();
    BuildNotePage();

    // --- The window ----------------------------------------------------------
    auto* recordButtons = new QHBoxLayout;
    recordButtons->addWidget(cmdNew);
    recordButtons->addWidget(cmdSave);
    recordButtons->addWidget(cmdDelete);
    recordButtons->addWidget(cmdFind);
    recordButtons->addWidget(cmdCancel);
    recordButtons->addWidget(cmdExit);
    recordButtons->addSpacing(12);
    recordButtons->addWidget(lblDen);
    recordButtons->addWidget(comDen, 1);

    auto* navigation = RecordControls::NavigationRow(cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo);

    auto* right = new QVBoxLayout;
    right->addLayout(recordButtons);
    right->addWidget(tabScout, 1);
    right->addLayout(navigation);

    auto* top = new QHBoxLayout(this);
    top->addWidget(frmScoutList);
    top->addLayout(right, 1);
}

void frmScouts::connectHandlers()
{
    connect(new ListSelection(lbScouts), &ListSelection::Selected, this, &frmScouts::lbScouts_Click);
    Filters.Connect(this, [this] { return PromptSaveChanges(); }, [this] { OpenScouts(); }, [this] { FillDenLists(); });
    comDen->DropDown = [this] {
        // Refreshes the den entries only: an open edit or new record stays
        // as it is, and the filter and the open set are left alone.
        FillDenCombo(true);
        return true;
    };
    connect(comDen, &EventCombo::ChangedOrPicked, this, &frmScouts::comDen_Change);

    connect(cmdFirst, &QPushButton::clicked, this, [this] { Navigate(Move::First); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { Navigate(Move::Previous); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { Navigate(Move::Next); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { Navigate(Move::Last); });
    connect(cmdNew, &QPushButton::clicked, this, &frmScouts::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmScouts::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmScouts::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmScouts::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmScouts::cmdExit_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmScouts::RunFind);
    connect(cmdAddAward, &QPushButton::clicked, this, &frmScouts::AddAward);
    connect(cmdEditAward, &QPushButton::clicked, this, &frmScouts::EditAward);
    connect(cmdDeleteAward, &QPushButton::clicked, this, &frmScouts::DeleteAward);
    connect(fgScoutsAwards, &FlexGrid::Click, this, [this] { fgScoutsAwards->setFocus(); });
    connect(tabScout, &QTabWidget::currentChanged, this, &frmScouts::tabScout_Change);

    // Every edit of the record marks it as changed.
    for (QLineEdit* e : {txtFirst, txtLast, txtMi, txtDOB, txtAddress, txtCity, txtState, txtZip, txtPhone, txtEmail,
                         txtPackStartDate, txtSchool, txtYearsInOtherPack, txtYearsInScouts, txtBSANum, txtGrade,
                         txtParent1, txtParent1HPhone, txtParent1WPhone, txtParent1Email, txtParent2,
                         txtParent2HPhone, txtParent2WPhone, txtParent2Email, txtAltAddress, txtAltCity, txtAltState,
                         txtAltZip})
        connect(e, &QLineEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    connect(txtScoutNote, &QPlainTextEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    for (QComboBox* c : {comActive, comWasTiger, cmbBoysLife}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Nav.MarkChanged(); });
        connect(c, &QComboBox::activated, this, [this] { Nav.MarkChanged(); });
    }
    for (QRadioButton* o : {optP1UseScoutAdd, optParent1UseAltAdd, optP2UseScoutAdd, optParent2UseAltAdd})
        connect(o, &QRadioButton::toggled, this, [this] { Nav.MarkChanged(); });
    for (QCheckBox* c : {chkP1IncludeCorr, chkP2IncludeCorr})
        connect(c, &QCheckBox::toggled, this, [this] { Nav.MarkChanged(); });
    connect(chkP1DenLeader, &QCheckBox::toggled, this, [this] { DenLeaderBoxChanged(1); });
    connect(chkP2DenLeader, &QCheckBox::toggled, this, [this] { DenLeaderBoxChanged(2); });

    // Double-clicks on the date boxes and the focus of the den-leader boxes;
    // the dates are checked when the user leaves their box.
    txtDOB->installEventFilter(this);
    txtPackStartDate->installEventFilter(this);
    CheckDateOnLeave(this, txtDOB);
    CheckDateOnLeave(this, txtPackStartDate);
    chkP1DenLeader->installEventFilter(this);
    chkP2DenLeader->installEventFilter(this);
}

bool frmScouts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == txtDOB || watched == txtPackStartDate)) {
        DateBox_DblClick(static_cast<QLineEdit*>(watched));
        return true;
    }
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && (watched == chkP1DenLeader || watched == chkP2DenLeader)) {
        // The window becoming active again (after a dialog or a message, or
        // after another window) and a closed popup hand the focus back to the
        // box it never left: only a focus that really arrives from another
        // control marks the box, and only a focus that really goes to
        // another control unmarks it, so that a later change of the box by
        // the program (showing the next scout) opens no dialog.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            (watched == chkP1DenLeader ? Parent1BoxFocused : Parent2BoxFocused) = event->type() == QEvent::FocusIn;
    }
    return QWidget::eventFilter(watched, event);
}

void frmScouts::closeEvent(QCloseEvent* event)
{
    // Closing by the frame, with the main window, or by backup and restore
    // drops unsaved changes without asking.
    event->accept();
}

// ---------------------------------------------------------------------------
// Public operations

void frmScouts::SetParentDenLeaderSID(int sid)
{
    ChosenLeaderSID = sid;
}

int frmScouts::GetDenSIDPub() const
{
    return ScoutDenSID;
}

int frmScouts::GetDenSID(const QString& denText) const
{
    return denText.isEmpty() ? -1 : ListWindow::DenSIDOfText(comDen, denText);
}

QString frmScouts::GetDenName(int denSID)
{
    QString name;
    RunReported([&] {
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens ") + QStringLiteral("Where Den_SID = ?"),
            dao::dbOpenDynaset, {denSID});
        if (rs.RecordCount() > 0)
            name = DenText(rs.Value(QStringLiteral("Den_Type")), rs.Value(QStringLiteral("Den_Number")));
    });
    return name;
}

void frmScouts::SetFind(bool flag)
{
    Requests.SetFind(flag);
}

void frmScouts::SetSelectAll(bool flag)
{
    Requests.SetSelectAll(flag);
}

void frmScouts::SetFindData(const QString& first, const QString& last, const QString& mi)
{
    FindFirst = first;
    FindLast = last;
    FindMI = mi;
}

void frmScouts::PopulateNavLB()
{
    RunReported([&] {
        FillNameList(lbScouts, rsScouts, Filters.ByLastName(), false);
        if (lbScouts->count() > 0)
            lbScouts->setCurrentRow(0);
    });
}


// ---------------------------------------------------------------------------
// The find protocol

void frmScouts::RunFind()
{
    // The save prompt comes after the dialog, also when it was cancelled.
    const FindAnswer answer = ShowFindDialog(QStringLiteral("dlgFindScout"), this, Requests,
                                             [this] { return PromptSaveChanges(); });
    RunReported([&] {
        if (answer == FindAnswer::Find)
            SearchScouts();
        else if (answer == FindAnswer::SelectAll)
            OpenScouts();
    });
}

void frmScouts::SearchScouts()
{
    EndNewRecord();
    // Each name condition: the field begins with the criterion less its
    // blanks, compared by Like with the text as a bound parameter.
    FindConditions find;
    find.StartsWith(QStringLiteral("First_Name"), FindFirst);
    find.StartsWith(QStringLiteral("Last_Name"), FindLast);
    find.StartsWith(QStringLiteral("MI"), FindMI);
    QVariantList params = find.Params();
    const QString where = BuildScoutWhere(find.WhereClause(), params);
    const int remembered = Nav.PositionNumber();
    Nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Scouts ") + where + BuildScoutOrder(),
                                  dao::dbOpenDynaset, params));
    if (ScoutCount > 0) {
        rsScouts.MoveLast();
        rsScouts.MoveFirst();
        Nav.Recount();
        CurrentPosition = QStringLiteral("1");
        SetNavButtons();
        ShowScoutRecord();
        PopulateNavLB();
        SelectListEntry(1);
        txtFirst->setFocus();
        return;
    }

    ShowNoMatch(QStringLiteral("No data found for the selected search criteria"));
    OpenScouts();
    // Back to the position shown before the search when the full list still
    // has it, else to its last scout; an empty list stays in the no-records
    // state that OpenScouts has set.
    const int position = ReturnToPosition(Nav, remembered);
    if (position == 0)
        return;
    SetNavButtons();
    ShowScoutRecord();
    SelectListEntry(position);
    txtFirst->setFocus();
}

// ---------------------------------------------------------------------------
// The set, the list, the buttons

void frmScouts::OpenScouts()
{
    RunReported([&] {
        // Reopening ends a pending new record.
        EndNewRecord();
        const ListStatement opened = CurrentScoutStatement();
        Nav.Open(MainDB.OpenRecordset(opened.sql, dao::dbOpenDynaset, opened.params));
        Filters.TakeEffect();
        if (ScoutCount == 0) {
            ClearQuietly(lbScouts);
            ClearScoutFields();
        } else {
            CurrentPosition = QStringLiteral("1");
            // A rebuilt den filter takes its text again, which reopens the
            // set in here unless that would repeat the statement just opened;
            // what follows works on the set open afterwards.
            Filters.Opening(opened, [this] { FillDenLists(); });
            Nav.Recount();
        }
        FindRequested = false;
        NewRecord = false;
        if (ScoutCount > 0) {
            rsScouts.MoveFirst();
            CurrentScoutSID = rsScouts.Value(QStringLiteral("Scout_SID")).toInt();
            PopulateNavLB();
            EnableScoutFields();
            cmdNew->setEnabled(true);
            tabScout->setEnabled(true);
            ShowScoutRecord();
        } else {
            EnterNoRecordsState();
        }
    });
}

void frmScouts::EnterNoRecordsState()
{
    DisableRecordButtons();
    cmdFind->setEnabled(false);
    CurrentPosition = QStringLiteral("0");
    DisableScoutFields();
    cmdNew->setEnabled(true);
    tabScout->setCurrentIndex(0);
    tabScout->setEnabled(false);
    ShowRecordInfo();
}

QString frmScouts::BuildScoutWhere(const QString& prefix, QVariantList& params) const
{
    QString s = Filters.ViewWhere(prefix);
    const QString den = Filters.DenFilterText();
    if (!den.isEmpty()) {
        s = ListFilters::And(s) + QStringLiteral(" Assigned_Den_SID = ? ");
        // The den the filter's entry was made for; a typed text that names
        // no entry of the filter is looked up in the den box.
        const int sid = Filters.DenFilterSID();
        params << (sid >= 0 ? sid : GetDenSID(den));
    }
    return s;
}

QString frmScouts::BuildScoutOrder() const
{
    return Filters.Order();
}

ListStatement frmScouts::CurrentScoutStatement() const
{
    ListStatement s;
    const QString where = BuildScoutWhere(QString(), s.params);
    s.sql = QStringLiteral("Select * From Scouts ") + where + BuildScoutOrder();
    return s;
}

void frmScouts::SelectListEntry(int n)
{
    if (n >= 1 && n <= lbScouts->count())
        lbScouts->setCurrentRow(n - 1);
}

void frmScouts::SetNavButtons()
{
    RunReported([&] { Nav.SetNavButtons(); });
}

void frmScouts::ShowRecordInfo()
{
    Nav.ShowRecordInfo();
}

void frmScouts::DisableRecordButtons()
{
    Nav.DisableRecordButtons();
}

bool frmScouts::PromptSaveChanges()
{
    return Nav.PromptSaveChanges([this] { return SaveScout(); });
}

void frmScouts::EndNewRecord()
{
    if (!NewRecord)
        return;
    Nav.DiscardNew();
    EnableRecordCommands();
}

void frmScouts::EnableRecordCommands()
{
    for (QPushButton* b : {cmdNew, cmdDelete, cmdFind, cmdAddAward, cmdDeleteAward})
        b->setEnabled(true);
}

// ---------------------------------------------------------------------------
// The den lists: the record's den box and the den filter

void frmScouts::FillDenComboFrom(const DenList& dens)
{
    DenSIDs = dens.SIDs;
    comDen->ReplaceItems(dens.Texts, dens.SIDData());
}

void frmScouts::FillDenCombo(bool reportNoDens)
{
    RunReported([&] {
        const DenList dens = ReadDenList();
        if (dens.SIDs.isEmpty()) {
            if (reportNoDens)
                MsgBox(kNoDens, vbOKOnly, QStringLiteral("Selection Error"));
            return;
        }
        FillDenComboFrom(dens);
    });
}

void frmScouts::FillDenLists()
{
    RunReported([&] {
        const DenList dens = ReadDenList();
        const int rows = int(dens.SIDs.size());
        const bool rebuildFilter = Filters.DenEntries() != rows && comDen->count() != rows;
        const QString remembered = cmbSelectedDens->currentText();
        if (rows == 0) {
            MsgBox(kNoDens, vbOKOnly, QStringLiteral("Selection Error"));
            return;
        }
        FillDenComboFrom(dens);
        // Setting the filter's text runs its change handling.
        if (rebuildFilter)
            Filters.RebuildDens(dens, remembered);
    });
}

// ---------------------------------------------------------------------------
// Handlers

void frmScouts::lbScouts_Click(int row)
{
    if (row < 0)
        return;
    RunReported([&] {
        if (!PromptSaveChanges()) {
            // The offered save failed: the scout on screen stays, and so
            // does its entry's selection.
            SelectQuietly(lbScouts, Nav.PositionNumber() - 1);
            return;
        }
        EndNewRecord();
        // The selection after the prompt: saving a new scout selects its
        // new entry.
        const int index = lbScouts->currentRow();
        if (index < 0)
            return;
        Nav.MoveToPosition(index + 1);
        Nav.SetPosition(index + 1);
        SetNavButtons();
        ShowScoutRecord();
    });
}

void frmScouts::Navigate(Move move)
{
    RunReported([&] {
        if (!PromptSaveChanges())
            return;
        EndNewRecord();
        MoveInList(Nav, move);
        SetNavButtons();
        ShowScoutRecord();
        SelectListEntry(Nav.PositionNumber());
        txtFirst->setFocus();
        if (move == Move::Next || move == Move::Last)
            ReloadAwardGrid();
    });
}

void frmScouts::cmdExit_Click()
{
    if (!PromptSaveChanges())
        return; // the offered save failed: the window stays open on the record
    close();
}

void frmScouts::tabScout_Change(int page)
{
    // On the page "Note" Enter starts a new line instead of saving.
    keys_->SetDefaultButton(page == 2 ? nullptr : cmdSave);
}
