// The adult window: construction, the list and its filters, navigation and
// the record commands. The record's fields, the find, the award page and the
// positions grid are in the frmAdults*.cpp files beside this one.

#include "leaders/frmAdults.h"

#include "core/DatabaseLayout.h"
#include "core/LeaveCheck.h"
#include "core/Module1.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ListWindow;

namespace {

const QString kDeleteQuestion = QStringLiteral("ARE YOU SURE YOU WANT TO DELETE THE CURRENT ADULT")
    + QStringLiteral(" RECORD and all of the Adult's Award Records?")
    + QStringLiteral(" The alternitive is to set the adult to inactive.")
    + QStringLiteral(" This will retain all the Adult's data in the program,")
    + QStringLiteral(" but disable the Adult from showing up on reports.");

const QString kNoDens = QStringLiteral(
    "There is no Active Den(s) available to select from. Please create or activate Den(s) in the Den From.");

} // namespace

// ---------------------------------------------------------------------------
// Construction and load

frmAdults::frmAdults(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAdults"));
    setWindowTitle(QStringLiteral("Adult Information"));
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();
    Nav.SetButtons({cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdNew, cmdSave, cmdDelete, cmdFind});
    Nav.SetCaptionLabel(lblRecordInfo);
    // Enter saves; Esc presses Delete, which asks first.
    keys_ = new DialogKeys(this, cmdSave, cmdDelete);
    Filters.CurrentStatement = [this] { return CurrentAdultStatement(); };
    connectHandlers();

    // Load. The first adult is shown (with its positions) inside OpenAdults;
    // the positions grid is pointed at the database only afterwards, and
    // shows that adult's positions again at the end.
    OpenAdults();
    SetupAwardGrid();
    SetupPositionsGrid();
    if (AdultCount > 0) {
        FillAwardGrid();
        PopulateDenAssignments();
    }
}

frmAdults::~frmAdults() = default;

void frmAdults::buildUi()
{
    using namespace RecordControls;

    // --- The list and its filters -----------------------------------------
    frmScoutList = Frame(this, "frmScoutList", QStringLiteral("Adults"));
    lbAdults = new QListWidget(frmScoutList);
    lbAdults->setObjectName(QStringLiteral("lbAdults"));
    lbAdults->setSelectionMode(QAbstractItemView::SingleSelection);
    lbAdults->setSortingEnabled(false);
    lbAdults->setUniformItemSizes(true);
    Filters.Make(frmScoutList, Frame3, Frame1);
    auto* listLayout = new QVBoxLayout(frmScoutList);
    listLayout->addWidget(cmbSelectedDens);
    listLayout->addWidget(lbAdults, 1);
    listLayout->addWidget(Frame3);
    listLayout->addWidget(Frame1);

    // --- Record buttons, Active, caption, navigation ----------------------------
    cmdNew = Button(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = Button(this, "cmdSave", QStringLiteral("&Save"));
    cmdDelete = Button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdFind = Button(this, "cmdFind", QStringLiteral("Find"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdExit = Button(this, "cmdExit", QStringLiteral("&Close"));
    cmdSave->setEnabled(false);
    Label7 = Label(this, QStringLiteral("Active:"), "Label7");
    comActive = new QComboBox(this);
    comActive->setObjectName(QStringLiteral("comActive"));
    comActive->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    MakeNavigation(this, cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo);

    // --- The record's pages ------------------------------------------------------
    tabAdult = new QTabWidget(this);
    tabAdult->setObjectName(QStringLiteral("tabAdult"));

    // Page 1: "Adult Information".
    frmeAdultInfo = named(new QFrame, "frmeAdultInfo");
    frmeAdultInfo->setFrameShape(QFrame::NoFrame);

    fraName = Frame(frmeAdultInfo, "fraName", QStringLiteral("Adult Name/Date of Birth"));
    txtFirst = TextBox(fraName, "txtFirst", 40);
    txtMi = TextBox(fraName, "txtMi", 1);
    txtMi->setMaximumWidth(40);
    txtLast = TextBox(fraName, "txtLast", 40);
    txtDOB = TextBox(fraName, "txtDOB", 0);
    {
        auto* g = new QGridLayout(fraName);
        AddRow(g, 0, 0, QStringLiteral("First"), txtFirst);
        AddRow(g, 0, 2, QStringLiteral("MI"), txtMi);
        AddRow(g, 0, 4, QStringLiteral("Last"), txtLast);
        AddRow(g, 1, 0, QStringLiteral("Date of Birth"), txtDOB);
    }

    fraAddress = Frame(frmeAdultInfo, "fraAddress", QStringLiteral("Address/Phone"));
    txtEmail = TextBox(fraAddress, "txtEmail", 100);
    txtAddress = TextBox(fraAddress, "txtAddress", 40);
    txtCity = TextBox(fraAddress, "txtCity", 25);
    txtState = TextBox(fraAddress, "txtState", 30);
    txtZip = TextBox(fraAddress, "txtZip", 10);
    txtPhone = TextBox(fraAddress, "txtPhone", 20);
    txtWorkPhone = TextBox(fraAddress, "txtWorkPhone", 20);
    for (QLineEdit* phone : {txtPhone, txtWorkPhone})
        RecordControls::WideEnoughFor(phone, RecordControls::TypicalPhone);
    RecordControls::WideEnoughFor(txtCity, RecordControls::TypicalCity);
    {
        auto* g = new QGridLayout(fraAddress);
        AddRow(g, 0, 0, QStringLiteral("E-mail:"), txtEmail, 3);
        AddRow(g, 1, 0, QStringLiteral("Address"), txtAddress, 3);
        AddRow(g, 2, 0, QStringLiteral("City"), txtCity);
        AddRow(g, 2, 2, QStringLiteral("State"), txtState);
        AddRow(g, 3, 0, QStringLiteral("Zip Code:"), txtZip);
        AddRow(g, 4, 0, QStringLiteral("Home Phone"), txtPhone);
        AddRow(g, 4, 2, QStringLiteral("Work Phone"), txtWorkPhone);
    }

    fraOther = Frame(frmeAdultInfo, "fraOther", QStringLiteral("Other Information"));
    txtYearsInScouts = TextBox(fraOther, "txtYearsInScouts", 2);
    txtYearsInOtherPack = TextBox(fraOther, "txtYearsInOtherPack", 2);
    txtPackStartDate = TextBox(fraOther, "txtPackStartDate", 10);
    {
        auto* g = new QGridLayout(fraOther);
        AddRow(g, 0, 0, QStringLiteral("Years In Scouts:"), txtYearsInScouts);
        AddRow(g, 1, 0, QStringLiteral("Years In Other Pack:"), txtYearsInOtherPack);
        AddRow(g, 2, 0, QStringLiteral("Pack Start Date:"), txtPackStartDate);
        g->setRowStretch(3, 1);
    }

    // The positions the adult holds.
    fraPositions = Frame(frmeAdultInfo, "fraPositions", QStringLiteral("Positions Held in Pack"));
    cmdAddDenAssn = Button(fraPositions, "cmdAddDenAssn", QStringLiteral("Add"));
    cmdDelDenAssn = Button(fraPositions, "cmdDelDenAssn", QStringLiteral("Delete"));
    cmdEditDenAssn = Button(fraPositions, "cmdEditDenAssn", QStringLiteral("Edit"));
    {
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(cmdAddDenAssn);
        buttons->addWidget(cmdDelDenAssn);
        buttons->addWidget(cmdEditDenAssn);
        buttons->addStretch(1);
        auto* fl = new QVBoxLayout(fraPositions);
        fl->addLayout(buttons);
    }
    MakePositionsGrid();

    {
        auto* g = new QGridLayout(frmeAdultInfo);
        g->addWidget(fraName, 0, 0, 1, 2);
        g->addWidget(fraAddress, 1, 0);
        g->addWidget(fraOther, 1, 1);
        g->addWidget(fraPositions, 2, 0, 1, 2);
        g->setRowStretch(2, 1);
    }
    tabAdult->addTab(frmeAdultInfo, QStringLiteral("Adult Information"));

    // Page 2: "Awards".
    {
        auto* page = new QWidget;
        Label11 = Label(page, QStringLiteral("Name:"), "Label11");
        lblAdultName = Label(page, QString(), "lblAdultName");
        Frame2 = Frame(page, "Frame2", QStringLiteral("Assigned Awards"));
        fgAdultsAwards = named(new FlexGrid(Frame2), "fgAdultsAwards");
        fgAdultsAwards->SetCols(4);
        fgAdultsAwards->SetRows(1);
        cmdAddAward = Button(Frame2, "cmdAddAward", QStringLiteral("Add"));
        cmdDeleteAward = Button(Frame2, "cmdDeleteAward", QStringLiteral("Delete"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(cmdAddAward);
        buttons->addWidget(cmdDeleteAward);
        buttons->addStretch(1);
        auto* fl = new QVBoxLayout(Frame2);
        fl->addWidget(fgAdultsAwards, 1);
        fl->addLayout(buttons);
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(Label11);
        nameRow->addWidget(lblAdultName, 1);
        auto* pl = new QVBoxLayout(page);
        pl->addLayout(nameRow);
        pl->addWidget(Frame2, 1);
        tabAdult->addTab(page, QStringLiteral("Awards"));
    }

    // Page 3: "Note".
    txtNote = named(new QPlainTextEdit, "txtNote");
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        auto* page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        pl->addWidget(txtNote);
        tabAdult->addTab(page, QStringLiteral("Note"));
    }

    // --- The window ----------------------------------------------------------
    auto* recordButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdSave, cmdDelete, cmdFind, cmdCancel, cmdExit})
        recordButtons->addWidget(b);
    recordButtons->addSpacing(12);
    recordButtons->addWidget(Label7);
    recordButtons->addWidget(comActive);
    recordButtons->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(recordButtons);
    right->addWidget(tabAdult, 1);
    right->addLayout(NavigationRow(cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo));

    auto* top = new QHBoxLayout(this);
    top->addWidget(frmScoutList);
    top->addLayout(right, 1);
}

void frmAdults::connectHandlers()
{
    connect(new ListSelection(lbAdults), &ListSelection::Selected, this, &frmAdults::lbAdults_Click);
    Filters.Connect(this, [this] { return PromptSaveChanges(); }, [this] { OpenAdults(); }, [this] { FillDenLists(); });

    connect(cmdFirst, &QPushButton::clicked, this, [this] { Navigate(Move::First); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { Navigate(Move::Previous); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { Navigate(Move::Next); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { Navigate(Move::Last); });
    connect(cmdNew, &QPushButton::clicked, this, &frmAdults::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAdults::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdults::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAdults::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAdults::cmdExit_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmAdults::RunFind);
    connect(cmdAddAward, &QPushButton::clicked, this, &frmAdults::AddAward);
    connect(cmdDeleteAward, &QPushButton::clicked, this, &frmAdults::DeleteAward);
    connect(fgAdultsAwards, &FlexGrid::Click, this, [this] { fgAdultsAwards->setFocus(); });
    connect(cmdAddDenAssn, &QPushButton::clicked, this, &frmAdults::AddPosition);
    connect(cmdEditDenAssn, &QPushButton::clicked, this, &frmAdults::EditPosition);
    connect(cmdDelDenAssn, &QPushButton::clicked, this, &frmAdults::DeletePositionAsked);
    connect(tabAdult, &QTabWidget::currentChanged, this, &frmAdults::tabAdult_Change);

    // Every edit of the record marks it as changed.
    for (QLineEdit* e : {txtFirst, txtMi, txtLast, txtDOB, txtEmail, txtAddress, txtCity, txtState, txtZip, txtPhone,
                         txtWorkPhone, txtYearsInScouts, txtYearsInOtherPack, txtPackStartDate})
        connect(e, &QLineEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    connect(txtNote, &QPlainTextEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    connect(comActive, &QComboBox::currentIndexChanged, this, [this] { Nav.MarkChanged(); });
    connect(comActive, &QComboBox::activated, this, [this] { Nav.MarkChanged(); });

    // The calendar on both date boxes; the dates are checked when the user
    // leaves their box.
    txtDOB->installEventFilter(this);
    txtPackStartDate->installEventFilter(this);
    CheckDateOnLeave(this, txtPackStartDate);
    CheckDateOnLeave(this, txtDOB);
}

bool frmAdults::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == txtDOB || watched == txtPackStartDate)) {
        DateBox_DblClick(static_cast<QLineEdit*>(watched));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmAdults::closeEvent(QCloseEvent* event)
{
    // Closing by the frame, with the main window, or by backup and restore
    // drops unsaved changes without asking.
    event->accept();
}

// ---------------------------------------------------------------------------
// Public operations of the list and the den filter

int frmAdults::GetDenSID(const QString& denText) const
{
    return denText.isEmpty() ? -1 : DenSIDOfText(cmbSelectedDens, denText, Filters.DenEntries());
}

QString frmAdults::GetDenName(int denSID)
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

void frmAdults::PopulateNavLB()
{
    RunReported([&] {
        FillNameList(lbAdults, rsAdults, Filters.ByLastName(), true);
        if (lbAdults->count() > 0)
            lbAdults->setCurrentRow(0);
    });
}

// ---------------------------------------------------------------------------
// The set, the list, the buttons

void frmAdults::OpenAdults()
{
    RunReported([&] {
        // Reopening ends a pending new record.
        EndNewRecord();
        const ListStatement opened = CurrentAdultStatement();
        Nav.Open(MainDB.OpenRecordset(opened.sql, dao::dbOpenDynaset, opened.params));
        Filters.TakeEffect();
        if (AdultCount == 0) {
            ClearQuietly(lbAdults);
            ClearAdultFields();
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
        if (AdultCount > 0) {
            rsAdults.MoveFirst();
            CurrentAdultSID = rsAdults.Value(QStringLiteral("Adult_SID")).toInt();
            PopulateNavLB();
            EnableAdultFields();
            cmdNew->setEnabled(true);
            tabAdult->setEnabled(true);
            ShowAdultRecord();
        } else {
            EnterNoRecordsState();
        }
    });
}

void frmAdults::EnterNoRecordsState()
{
    DisableRecordButtons();
    cmdFind->setEnabled(false);
    CurrentPosition = QStringLiteral("0");
    DisableAdultFields();
    cmdNew->setEnabled(true);
    tabAdult->setCurrentIndex(0);
    tabAdult->setEnabled(false);
    ShowRecordInfo();
}

QString frmAdults::BuildAdultWhere(const QString& prefix, QVariantList& params) const
{
    QString s = Filters.ViewWhere(prefix);
    const QString den = Filters.DenFilterText();
    if (!den.isEmpty()) {
        // The den filter selects the adults through their den positions.
        s = ListFilters::And(s) + QStringLiteral(" Adult_SID In (Select Leader_Den_Assignments.Adult_SID ")
            + QStringLiteral(" From Leader_Den_Assignments ")
            + QStringLiteral(" Where Leader_Den_Assignments.Den_SID = ?") + QStringLiteral(" ) ");
        params << Filters.DenFilterSID();
    }
    return s;
}

QString frmAdults::BuildAdultOrder() const
{
    return Filters.Order();
}

ListStatement frmAdults::CurrentAdultStatement() const
{
    ListStatement s;
    const QString where = BuildAdultWhere(QString(), s.params);
    s.sql = QStringLiteral("Select * From Adults ") + where + BuildAdultOrder();
    return s;
}

void frmAdults::SelectListEntry(int n)
{
    if (n >= 1 && n <= lbAdults->count())
        lbAdults->setCurrentRow(n - 1);
}

void frmAdults::SetNavButtons()
{
    RunReported([&] { Nav.SetNavButtons(); });
}

void frmAdults::ShowRecordInfo()
{
    Nav.ShowRecordInfo();
}

void frmAdults::DisableRecordButtons()
{
    Nav.DisableRecordButtons();
}

bool frmAdults::PromptSaveChanges()
{
    return Nav.PromptSaveChanges([this] { return SaveAdult(); });
}

void frmAdults::FillDenLists()
{
    RunReported([&] {
        const DenList dens = ReadDenList();
        const bool rebuildFilter = Filters.DenEntries() != dens.SIDs.size();
        const QString remembered = cmbSelectedDens->currentText();
        if (dens.SIDs.isEmpty()) {
            MsgBox(kNoDens, vbOKOnly, QStringLiteral("Selection Error"));
            return;
        }
        DenSIDs = dens.SIDs;
        if (rebuildFilter)
            Filters.RebuildDens(dens, remembered);
    });
}

void frmAdults::EndNewRecord()
{
    if (!NewRecord)
        return;
    Nav.DiscardNew();
    EnableRecordCommands();
}

void frmAdults::EnableRecordCommands()
{
    for (QPushButton* b : {cmdNew, cmdDelete, cmdFind, cmdAddAward, cmdDeleteAward})
        b->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Handlers

void frmAdults::lbAdults_Click(int row)
{
    RunReported([&] {
        if (!PromptSaveChanges()) {
            // The offered save failed: the adult on screen stays, and so
            // does its entry's selection.
            SelectQuietly(lbAdults, Nav.PositionNumber() - 1);
            return;
        }
        EndNewRecord();
        // The selection after the prompt: saving a new adult selects its
        // new entry.
        const int index = lbAdults->currentRow();
        if (index < 0 || row < 0)
            return;
        Nav.MoveToPosition(index + 1);
        Nav.SetPosition(index + 1);
        ShowAdultRecord();
        PopulateDenAssignments();
        SetNavButtons();
    });
}

void frmAdults::Navigate(Move move)
{
    RunReported([&] {
        if (!PromptSaveChanges())
            return;
        EndNewRecord();
        MoveInList(Nav, move);
        SetNavButtons();
        ShowAdultRecord();
        SelectListEntry(Nav.PositionNumber());
        PopulateDenAssignments();
        txtFirst->setFocus();
        if (move == Move::Next || move == Move::Last)
            ReloadAwardGrid();
    });
}

void frmAdults::cmdNew_Click()
{
    RunReported([&] {
        Nav.Recount();
        if (AdultCount == 0)
            CurrentPosition = QStringLiteral("0");
        tabAdult->setCurrentIndex(0);
        CurrentAdultSID = NewRecordSID(MainDB, QStringLiteral("Adults"));
        if (Nav.PositionNumber() == 0) {
            EnableAdultFields();
            tabAdult->setEnabled(true);
        }
        Nav.BeginNew();
        ClearAdultFields();
        fgAdultsAwards->SetRows(1);
        txtPackStartDate->setText(FormatShortDate(QDate::currentDate()));
        comActive->setCurrentIndex(0);
        KeptActive.clear();
        txtFirst->setFocus();
        NewRecord = true;
        for (QPushButton* b : {cmdNew, cmdDelete, cmdFind, cmdAddAward, cmdDeleteAward})
            b->setEnabled(false);
        ShowRecordInfo();
    });
}

void frmAdults::cmdSave_Click()
{
    if (!SaveAdult())
        return; // refused and reported: the record stays as it is, Save on
    if (AdultCount > 0) {
        txtFirst->setFocus();
        cmdSave->setEnabled(false);
        EnableRecordCommands();
    }
}

void frmAdults::cmdCancel_Click()
{
    RunReported([&] {
        cmdSave->setEnabled(false);
        EnableRecordCommands();
        if (Nav.PositionNumber() == 0) {
            Nav.DiscardNew();
            ClearAdultFields();
            EnterNoRecordsState();
            return;
        }
        if (NewRecord) {
            Nav.DiscardNew();
            Nav.Recount();
            Nav.MoveToPosition(Nav.PositionNumber());
            SetNavButtons();
            ShowAdultRecord();
            PopulateDenAssignments();
        }
        ShowRecordInfo();
    });
}

void frmAdults::cmdDelete_Click()
{
    if (MsgBox(kDeleteQuestion, vbYesNo, QStringLiteral("Delete Adult")) != vbYes)
        return;
    RunReported([&] {
        if (Nav.Recount() == 0)
            return;
        // The adult's awards, den and pack positions and the adult's row go
        // together or not at all: left behind, the positions would become
        // those of the next new adult, who takes the same id.
        const QVariant sid = rsAdults.Value(QStringLiteral("Adult_SID"));
        {
            dao::Transaction remove(MainDB);
            DeleteAwardsOfAdult();
            MainDB.Execute(QStringLiteral("Delete From Leader_Den_Assignments Where Adult_SID = ?"), {sid});
            MainDB.Execute(QStringLiteral("Delete From Leader_Pack_Assn Where Leader_SID = ?"), {sid});
            rsAdults.Delete();
            remove.Commit();
        }
        RemoveQuietly(lbAdults, Nav.PositionNumber() - 1);
        Nav.Recount();
        if (AdultCount == 0) {
            CurrentAdultSID = 0;
            ClearAdultFields();
            EnterNoRecordsState();
            return;
        }
        MoveAfterDeleteInList(Nav);
        SetNavButtons();
        ShowAdultRecord();
        SelectListEntry(Nav.PositionNumber());
        txtFirst->setFocus();
    });
}

void frmAdults::cmdExit_Click()
{
    if (!PromptSaveChanges())
        return; // the offered save failed: the window stays open on the record
    close();
}

void frmAdults::tabAdult_Change(int page)
{
    // On the page "Note" Enter starts a new line instead of saving.
    keys_->SetDefaultButton(page == 2 ? nullptr : cmdSave);
}

void frmAdults::DateBox_DblClick(QLineEdit* box)
{
    ShowCalendar(this);
    if (!CalendarDate.isEmpty()) {
        box->setText(CalendarDate);
        cmdSave->setEnabled(true);
    }
}
