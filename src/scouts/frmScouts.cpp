#include "scouts/frmScouts.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"
#include "scouts/EditAwardHandoff.h"

#include <QCheckBox>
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
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace RecordFields;

namespace {

const QString kAll = QStringLiteral("<All>");

// Trailing blanks off, as the list entries are written.
QString rtrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString ltrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// The text of a den in every den list: type, " Den ", number.
QString denText(const QVariant& type, const QVariant& number)
{
    return ShowAsText(type) + QStringLiteral(" Den ") + ShowAsText(number);
}

const QString kDeleteQuestion = QStringLiteral("ARE YOU SURE YOU WANT TO DELETE THE CURRENT SCOUT")
    + QStringLiteral(" RECORD and all of the Scout's Award Records?")
    + QStringLiteral(" The alternitive is to set the scout to inactive.")
    + QStringLiteral(" This will retain all the Scout's data in the program,")
    + QStringLiteral(" but disable the Scout from showing up on reports.");

const QString kNoDens = QStringLiteral(
    "There is no Active Den(s) available to select from. Please create or activate a Den in the Den From.");

enum NavButton { NavFirst, NavPrevious, NavNext, NavLast };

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
    shownView_ = optActive;
    shownOrder_ = optOrderLastName;
    connectHandlers();

    // Load.
    OpenScouts();
    SetupAwardGrid();
    if (ScoutCount > 0)
        FillAwardGrid();
}

frmScouts::~frmScouts() = default;

namespace {

QLineEdit* box(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

using RecordControls::Button;

QRadioButton* option(QWidget* parent, const char* name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

QLabel* label(QWidget* parent, const QString& caption, const char* name = nullptr)
{
    auto* l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

QComboBox* yesNoList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    return c;
}

EventCombo* editableCombo(QWidget* parent, const char* name)
{
    auto* c = new EventCombo(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // Typed texts stay as typed: no completion from the entries.
    c->setCompleter(nullptr);
    return c;
}

// A text box with its caption to its left, in a grid row.
void addRow(QGridLayout* g, int row, int col, const QString& caption, QWidget* w, int span = 1)
{
    g->addWidget(new QLabel(caption), row, col);
    g->addWidget(w, row, col + 1, 1, span);
}

} // namespace

void frmScouts::buildUi()
{
    // --- The list and its filters -----------------------------------------
    frmScoutList = frame(this, "frmScoutList", QStringLiteral("Scouts"));
    lbScouts = new QListWidget(frmScoutList);
    lbScouts->setObjectName(QStringLiteral("lbScouts"));
    lbScouts->setSelectionMode(QAbstractItemView::SingleSelection);
    lbScouts->setSortingEnabled(false);
    lbScouts->setUniformItemSizes(true);
    Label4 = label(frmScoutList, QStringLiteral("Den:"), "Label4");
    cmbSelectedDens = editableCombo(frmScoutList, "cmbSelectedDens");
    cmbSelectedDens->setEditText(kAll);

    Frame3 = frame(frmScoutList, "Frame3", QStringLiteral("Veiw"));
    optActive = option(Frame3, "optActive", QStringLiteral("Active"));
    optInactive = option(Frame3, "optInactive", QStringLiteral("Inactive"));
    optActive_Inactive = option(Frame3, "optActive_Inactive", QStringLiteral("All"));
    optActive->setChecked(true);
    auto* viewLayout = new QHBoxLayout(Frame3);
    viewLayout->addWidget(optActive);
    viewLayout->addWidget(optInactive);
    viewLayout->addWidget(optActive_Inactive);

    Frame1 = frame(frmScoutList, "Frame1", QStringLiteral("Order by"));
    optOrderLastName = option(Frame1, "optOrderLastName", QStringLiteral("Last Name"));
    optOrderFirstName = option(Frame1, "optOrderFirstName", QStringLiteral("First Name"));
    optOrderLastName->setChecked(true);
    auto* orderLayout = new QHBoxLayout(Frame1);
    orderLayout->addWidget(optOrderLastName);
    orderLayout->addWidget(optOrderFirstName);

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
    lblDen = label(this, QStringLiteral("Den:"), "lblDen");
    comDen = editableCombo(this, "comDen");
    comDen->setMinimumContentsLength(16);

    RecordControls::MakeNavigation(this, cmdFirst, cmdPrevious, cmdNext, cmdLast, lblRecordInfo);

    // --- The record's pages ------------------------------------------------------
    tabScout = new QTabWidget(this);
    tabScout->setObjectName(QStringLiteral("tabScout"));

    // Page 1: "Scout Information".
    frmeScoutInfo = new QFrame;
    frmeScoutInfo->setObjectName(QStringLiteral("frmeScoutInfo"));
    frmeScoutInfo->setFrameShape(QFrame::NoFrame);

    fraName = frame(frmeScoutInfo, "fraName", QStringLiteral("Scout Name/Date of Birth"));
    txtFirst = box(fraName, "txtFirst", 40);
    txtMi = box(fraName, "txtMi", 1);
    txtMi->setMaximumWidth(40);
    txtLast = box(fraName, "txtLast", 40);
    txtDOB = box(fraName, "txtDOB", 10);
    comActive = yesNoList(fraName, "comActive");
    {
        auto* g = new QGridLayout(fraName);
        addRow(g, 0, 0, QStringLiteral("First"), txtFirst);
        addRow(g, 0, 2, QStringLiteral("M."), txtMi);
        addRow(g, 0, 4, QStringLiteral("Last"), txtLast);
        addRow(g, 1, 0, QStringLiteral("Date of Birth"), txtDOB);
        addRow(g, 1, 4, QStringLiteral("Active"), comActive);
    }

    fraAddress = frame(frmeScoutInfo, "fraAddress", QStringLiteral("Primary Address/Phone"));
    txtAddress = box(fraAddress, "txtAddress", 40);
    txtEmail = box(fraAddress, "txtEmail", 100);
    txtCity = box(fraAddress, "txtCity", 30);
    txtState = box(fraAddress, "txtState", 25);
    txtZip = box(fraAddress, "txtZip", 10);
    txtPhone = box(fraAddress, "txtPhone", 20);
    {
        auto* g = new QGridLayout(fraAddress);
        addRow(g, 0, 0, QStringLiteral("Address:"), txtAddress, 3);
        addRow(g, 1, 0, QStringLiteral("E-mail Address"), txtEmail, 3);
        addRow(g, 2, 0, QStringLiteral("City"), txtCity);
        addRow(g, 2, 2, QStringLiteral("State"), txtState);
        addRow(g, 3, 0, QStringLiteral("Zip"), txtZip);
        addRow(g, 3, 2, QStringLiteral("Phone:"), txtPhone);
    }

    fraOther = frame(frmeScoutInfo, "fraOther", QStringLiteral("Other Information"));
    txtPackStartDate = box(fraOther, "txtPackStartDate", 10);
    txtSchool = box(fraOther, "txtSchool", 40);
    comWasTiger = yesNoList(fraOther, "comWasTiger");
    txtYearsInOtherPack = box(fraOther, "txtYearsInOtherPack", 2);
    txtYearsInScouts = box(fraOther, "txtYearsInScouts", 2);
    txtBSANum = box(fraOther, "txtBSANum", 50);
    txtGrade = box(fraOther, "txtGrade", 2);
    cmbBoysLife = yesNoList(fraOther, "cmbBoysLife");
    {
        auto* g = new QGridLayout(fraOther);
        addRow(g, 0, 0, QStringLiteral("Pack Start Date"), txtPackStartDate);
        addRow(g, 0, 2, QStringLiteral("School"), txtSchool);
        addRow(g, 1, 0, QStringLiteral("Was Scout a Tiger:"), comWasTiger);
        addRow(g, 1, 2, QStringLiteral("Years In Other Pack:"), txtYearsInOtherPack);
        addRow(g, 2, 0, QStringLiteral("Years In Scouts:"), txtYearsInScouts);
        addRow(g, 2, 2, QStringLiteral("BSA Number"), txtBSANum);
        addRow(g, 3, 0, QStringLiteral("Grade"), txtGrade);
        addRow(g, 3, 2, QStringLiteral("Boys Life"), cmbBoysLife);
    }

    SSTab1 = new QTabWidget(frmeScoutInfo);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto parentPage = [this](int n, QLineEdit*& name, QLineEdit*& home, QLineEdit*& work, QLineEdit*& email,
                             QGroupBox*& useFrame, QRadioButton*& useScout, QRadioButton*& useAlt,
                             QCheckBox*& corr, QCheckBox*& leader) {
        auto* page = new QWidget;
        const bool first = n == 1;
        name = box(page, first ? "txtParent1" : "txtParent2", 60);
        home = box(page, first ? "txtParent1HPhone" : "txtParent2HPhone", 20);
        work = box(page, first ? "txtParent1WPhone" : "txtParent2WPhone", 20);
        email = box(page, first ? "txtParent1Email" : "txtParent2Email", 100);
        useFrame = frame(page, first ? "fraP1UseAddress" : "fraP2UseAddress", QStringLiteral("Use Address"));
        useScout = option(useFrame, first ? "optP1UseScoutAdd" : "optP2UseScoutAdd", QStringLiteral("Scouts"));
        useAlt = option(useFrame, first ? "optParent1UseAltAdd" : "optParent2UseAltAdd", QStringLiteral("Alternate"));
        useScout->setChecked(true);
        auto* uf = new QHBoxLayout(useFrame);
        uf->addWidget(useScout);
        uf->addWidget(useAlt);
        corr = check(page, first ? "chkP1IncludeCorr" : "chkP2IncludeCorr", QStringLiteral("Include in Correspondence"));
        leader = check(page, first ? "chkP1DenLeader" : "chkP2DenLeader", QStringLiteral("Den Leader"));
        auto* g = new QGridLayout(page);
        addRow(g, 0, 0, QStringLiteral("Name"), name, 3);
        addRow(g, 1, 0, QStringLiteral("Home Phone"), home);
        addRow(g, 1, 2, QStringLiteral("Work Phone"), work);
        addRow(g, 2, 0, QStringLiteral("E-mail Address:"), email, 3);
        g->addWidget(useFrame, 3, 0, 1, 2);
        g->addWidget(corr, 3, 2);
        g->addWidget(leader, 3, 3);
        return page;
    };
    SSTab1->addTab(parentPage(1, txtParent1, txtParent1HPhone, txtParent1WPhone, txtParent1Email, fraP1UseAddress,
                              optP1UseScoutAdd, optParent1UseAltAdd, chkP1IncludeCorr, chkP1DenLeader),
                   QStringLiteral("Primary Parent/Guardian"));
    SSTab1->addTab(parentPage(2, txtParent2, txtParent2HPhone, txtParent2WPhone, txtParent2Email, fraP2UseAddress,
                              optP2UseScoutAdd, optParent2UseAltAdd, chkP2IncludeCorr, chkP2DenLeader),
                   QStringLiteral("2nd Parent/Gauardian"));
    {
        auto* page = new QWidget;
        txtAltAddress = box(page, "txtAltAddress", 60);
        txtAltCity = box(page, "txtAltCity", 30);
        txtAltState = box(page, "txtAltState", 25);
        txtAltZip = box(page, "txtAltZip", 10);
        auto* g = new QGridLayout(page);
        addRow(g, 0, 0, QStringLiteral("Address:"), txtAltAddress, 3);
        addRow(g, 1, 0, QStringLiteral("City"), txtAltCity);
        addRow(g, 1, 2, QStringLiteral("State"), txtAltState);
        addRow(g, 2, 0, QStringLiteral("Zip"), txtAltZip);
        g->setRowStretch(3, 1);
        SSTab1->addTab(page, QStringLiteral("Alternate Address"));
    }

    {
        auto* g = new QGridLayout(frmeScoutInfo);
        g->addWidget(fraName, 0, 0, 1, 2);
        g->addWidget(fraAddress, 1, 0);
        g->addWidget(fraOther, 1, 1);
        g->addWidget(SSTab1, 2, 0, 1, 2);
    }
    tabScout->addTab(frmeScoutInfo, QStringLiteral("Scout Information"));

    // Page 2: "Awards". The award history fills the grid (row 0 is its header).
    {
        auto* page = new QWidget;
        Label11 = label(page, QStringLiteral("Name:"), "Label11");
        lblScoutName = label(page, QString(), "lblScoutName");
        Frame2 = frame(page, "Frame2", QStringLiteral("Assigned Awards"));
        fgScoutsAwards = named(new FlexGrid(Frame2), "fgScoutsAwards");
        fgScoutsAwards->SetCols(6);
        fgScoutsAwards->SetRows(1);
        cmdAddAward = Button(Frame2, "cmdAddAward", QStringLiteral("Add"));
        cmdEditAward = Button(Frame2, "cmdEditAward", QStringLiteral("Edit"));
        cmdDeleteAward = Button(Frame2, "cmdDeleteAward", QStringLiteral("Delete"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(cmdAddAward);
        buttons->addWidget(cmdEditAward);
        buttons->addWidget(cmdDeleteAward);
        buttons->addStretch(1);
        auto* fl = new QVBoxLayout(Frame2);
        fl->addWidget(fgScoutsAwards, 1);
        fl->addLayout(buttons);
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(Label11);
        nameRow->addWidget(lblScoutName, 1);
        auto* pl = new QVBoxLayout(page);
        pl->addLayout(nameRow);
        pl->addWidget(Frame2, 1);
        tabScout->addTab(page, QStringLiteral("Awards"));
    }

    // Page 3: "Note".
    txtScoutNote = new QPlainTextEdit;
    txtScoutNote->setObjectName(QStringLiteral("txtScoutNote"));
    txtScoutNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        auto* page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        pl->addWidget(txtScoutNote);
        tabScout->addTab(page, QStringLiteral("Note"));
    }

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
    connect(lbScouts, &QListWidget::currentRowChanged, this, &frmScouts::lbScouts_Click);
    // A click on the entry that is already selected changes no row, and is
    // still a selection: it leaves a changed or new record for the scout of
    // that entry (after the save prompt). A click that changes the row has
    // run the handling on the press already.
    lbScouts->viewport()->installEventFilter(this);
    connect(lbScouts, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = lbScouts->row(item);
        const bool unchanged = row >= 0 && row == rowAtPress_ && row == lbScouts->currentRow();
        rowAtPress_ = -1;
        if (unchanged)
            lbScouts_Click(row);
    });
    for (QRadioButton* o : {optActive, optInactive, optActive_Inactive, optOrderLastName, optOrderFirstName})
        connect(o, &QRadioButton::toggled, this, [this, o](bool on) {
            // An option's click is its becoming selected; the option it
            // replaces reports its change as well and is not a click.
            if (on)
                ViewOrOrder_Click(o);
        });
    cmbSelectedDens->DropDown = [this] { return cmbSelectedDens_DropDown(); };
    connect(cmbSelectedDens, &EventCombo::ChangedOrPicked, this, &frmScouts::cmbSelectedDens_Change);
    comDen->DropDown = [this] {
        // Refreshes the den entries only: an open edit or new record stays
        // as it is, and the filter and the open set are left alone.
        FillDenCombo(true);
        return true;
    };
    connect(comDen, &EventCombo::ChangedOrPicked, this, &frmScouts::comDen_Change);

    connect(cmdFirst, &QPushButton::clicked, this, &frmScouts::cmdFirst_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmScouts::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmScouts::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &frmScouts::cmdLast_Click);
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

    // Double-clicks on the date boxes and the focus of the den-leader boxes.
    txtDOB->installEventFilter(this);
    txtPackStartDate->installEventFilter(this);
    chkP1DenLeader->installEventFilter(this);
    chkP2DenLeader->installEventFilter(this);
}

bool frmScouts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == lbScouts->viewport())
        rowAtPress_ = lbScouts->currentRow();
    if (event->type() == QEvent::MouseButtonDblClick && (watched == txtDOB || watched == txtPackStartDate)) {
        DateBox_DblClick(static_cast<QLineEdit*>(watched));
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == chkP1DenLeader)
            Parent1BoxFocused = true;
        else if (watched == chkP2DenLeader)
            Parent2BoxFocused = true;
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
    if (denText.isEmpty())
        return -1;
    for (int i = 0; i < comDen->count(); ++i)
        if (comDen->itemText(i) == denText)
            return i < DenSIDs.size() ? DenSIDs[i] : -1;
    return -1;
}

QString frmScouts::GetDenName(int denSID)
{
    QString name;
    RunReported([&] {
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens ") + QStringLiteral("Where Den_SID = ?"),
            dao::dbOpenDynaset, {denSID});
        if (rs.RecordCount() > 0)
            name = denText(rs.Value(QStringLiteral("Den_Type")), rs.Value(QStringLiteral("Den_Number")));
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
        {
            // Emptying the list is no selection of a scout.
            const QSignalBlocker block(lbScouts);
            lbScouts->clear();
        }
        if (!rsScouts.IsOpen() || rsScouts.RecordCount() == 0)
            return;
        rsScouts.MoveFirst();
        lbScouts->hide();
        int last = -1, first = -1, mi = -1;
        for (int c = 0; c < rsScouts.FieldCount(); ++c) {
            const QString n = rsScouts.FieldName(c);
            if (n.compare(QLatin1String("Last_Name"), Qt::CaseInsensitive) == 0)
                last = c;
            else if (n.compare(QLatin1String("First_Name"), Qt::CaseInsensitive) == 0)
                first = c;
            else if (n.compare(QLatin1String("MI"), Qt::CaseInsensitive) == 0)
                mi = c;
        }
        if (last < 0 || first < 0 || mi < 0)
            rsScouts.Fields(last < 0 ? QStringLiteral("Last_Name") : first < 0 ? QStringLiteral("First_Name")
                                                                                 : QStringLiteral("MI"));
        const bool byLastName = optOrderLastName->isChecked();
        QStringList entries;
        entries.reserve(rsScouts.RecordCount());
        while (!rsScouts.IsEOF()) {
            const QString l = Text(rsScouts.Fields(last).Value());
            const QString f = Text(rsScouts.Fields(first).Value());
            const QString m = Text(rsScouts.Fields(mi).Value());
            const QString initial = m.isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + m + QStringLiteral(". ");
            entries << (byLastName ? rtrim(l) + QStringLiteral(", ") + rtrim(f + initial) : rtrim(f + initial + l));
            rsScouts.MoveNext();
        }
        {
            // Adding entries selects none of them.
            const QSignalBlocker block(lbScouts);
            lbScouts->addItems(entries);
            lbScouts->setCurrentRow(-1);
        }
        rsScouts.MoveFirst();
        lbScouts->show();
        lbScouts->setCurrentRow(0);
    });
}

void frmScouts::ReloadAwardGrid()
{
    RunReported([&] {
        fgScoutsAwards->SetRows(1);
        ShowScoutName();
        FillAwardGrid();
    });
}

int frmScouts::GetScoutSID()
{
    int sid = 0;
    RunReported([&] { sid = rsScouts.Value(QStringLiteral("Scout_SID")).toInt(); });
    return sid;
}

// ---------------------------------------------------------------------------
// Hooks left to the find protocol, the award history and the den-leader link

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

void frmScouts::SetupAwardGrid()
{
    RunReported([&] {
        if (ScoutCount > 0)
            ShowScoutName();
        FlexGrid* g = fgScoutsAwards;
        g->SetRowHeight(0, 250);
        const int widths[] = {200, 1000, 500, 4000, 2000};
        for (int c = 0; c < 5; ++c)
            g->SetColWidth(c, widths[c]);
        g->SetColAlignment(1, flexAlignCenterCenter);
        g->SetColAlignment(2, flexAlignCenterCenter);
        g->SetColAlignment(3, flexAlignLeftCenter);
        g->SetColAlignment(4, flexAlignCenterTop);
        g->SetColAlignment(5, flexAlignCenterTop);
        // The two ids that Edit and Delete read are no reading for the user.
        g->setColumnHidden(4 - FlexGrid::FixedCols, true);
        g->setColumnHidden(5 - FlexGrid::FixedCols, true);
        g->SetRows(1);
        g->SetTextMatrix(0, 1, QStringLiteral("Assigned"));
        g->SetTextMatrix(0, 2, QStringLiteral("Qty"));
        g->SetTextMatrix(0, 3, QStringLiteral("Award"));
    });
}

void frmScouts::ShowScoutName()
{
    const QString first = Text(rsScouts.Value(QStringLiteral("First_Name")));
    const QString mi = Text(rsScouts.Value(QStringLiteral("MI")));
    const QString last = Text(rsScouts.Value(QStringLiteral("Last_Name")));
    lblScoutName->setText(QLatin1Char(' ') + rtrim(first + QLatin1Char(' ') + mi) + QLatin1Char(' ') + rtrim(last));
}

void frmScouts::FillAwardGrid()
{
    RunReported([&] {
        rsAwards = MainDB.OpenRecordset(QStringLiteral("Select a.Scout_SID, a.Assigned_SID, b.Insignia_Name")
                                            + QStringLiteral(", b.Insignia_Type, a.Date_Assigned, a.Quantity, a.Insignia_SID ")
                                            + QStringLiteral(" From Assigned_Awards_Scouts a, Insignias b")
                                            + QStringLiteral(" Where b.Insignia_SID = a.Insignia_Sid and")
                                            + QStringLiteral(" a.Scout_SID = ?") + QStringLiteral(" Order by Date_Assigned "),
                                        dao::dbOpenDynaset, {rsScouts.Value(QStringLiteral("Scout_SID"))});
        if (rsAwards.IsEOF())
            return; // no awards: the grid stays as it is
        rsAwards.MoveLast();
        rsAwards.MoveFirst();
        const int count = int(rsAwards.RecordCount());
        FlexGrid* g = fgScoutsAwards;
        // Hidden while its rows are written; shown again also when a row
        // cannot be read.
        g->SetVisible(false);
        struct ShowAgain {
            FlexGrid* grid;
            ~ShowAgain() { grid->SetVisible(true); }
        } showAgain{g};
        g->SetRows(count + 1);
        for (int r = 1; r <= count && !rsAwards.IsEOF(); ++r) {
            const QVariant date = rsAwards.Value(QStringLiteral("Date_Assigned"));
            const QVariant quantity = rsAwards.Value(QStringLiteral("Quantity"));
            QString dateText;
            if (date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime)
                dateText = FormatShortDate(date.toDate());
            else
                dateText = Text(date);
            g->SetTextMatrix(r, 1, dateText);
            g->SetTextMatrix(r, 2, quantity.isNull() ? QStringLiteral("1") : QString::number(quantity.toLongLong()));
            g->SetTextMatrix(r, 3, rtrim(Text(rsAwards.Value(QStringLiteral("Insignia_Name")))) + QLatin1Char(' ')
                                       + Text(rsAwards.Value(QStringLiteral("Insignia_Type"))));
            g->SetTextMatrix(r, 4, QString::number(rsAwards.Value(QStringLiteral("Assigned_SID")).toLongLong()));
            g->SetTextMatrix(r, 5, QString::number(rsAwards.Value(QStringLiteral("Insignia_SID")).toLongLong()));
            rsAwards.MoveNext();
        }
        // The current row is the last one written, the newest award.
        g->SetRow(count);
    });
}

void frmScouts::AddAward()
{
    // The per-person award adder calls back GetScoutSID and ReloadAwardGrid;
    // nothing follows here when it returns.
    Windows::Show(QStringLiteral("frmAddPellmark"), this);
}

qint64 frmScouts::AwardRowAssignedSID() const
{
    bool ok = false;
    const qint64 sid = fgScoutsAwards->TextMatrix(fgScoutsAwards->Row(), 4).toLongLong(&ok);
    return ok ? sid : -1;
}

void frmScouts::EditAward()
{
    RunReported([&] {
        FlexGrid* g = fgScoutsAwards;
        const int row = g->Row();
        const qint64 assignedSID = AwardRowAssignedSID();
        if (assignedSID < 0)
            return; // the header alone
        EditAwardSaved = false;
        EditAssignedSID = qint32(assignedSID);
        const QString shownDate = g->TextMatrix(row, 1);
        EditDateAssigned = shownDate;
        EditQuantity = qint16(Val(g->TextMatrix(row, 2)));
        EditAwardName = g->TextMatrix(row, 3);
        EditInsigniaSID = qint16(g->TextMatrix(row, 5).toInt());

        Windows::Show(QStringLiteral("frmEditAssignedAward"), this);
        if (!EditAwardSaved)
            return; // cancelled: nothing is written, the grid stays

        // Every value goes in as a parameter. The date is written only when
        // its text was changed, so that an edit of the quantity or the award
        // leaves the stored date as it is.
        if (EditDateAssigned == shownDate) {
            MainDB.Execute(QStringLiteral("Update Assigned_Awards_Scouts Set Quantity = ?, Insignia_SID = ? ")
                               + QStringLiteral("Where Assigned_SID = ?"),
                           {EditQuantity, EditInsigniaSID, EditAssignedSID});
        } else {
            const QDate date = ParseDate(EditDateAssigned);
            if (!date.isValid())
                throw dao::DaoError(dao::err::TypeMismatch, QStringLiteral("frmScouts"),
                                    QStringLiteral("Data type mismatch: '%1' in Date_Assigned is no date.")
                                        .arg(EditDateAssigned));
            MainDB.Execute(QStringLiteral("Update Assigned_Awards_Scouts Set Quantity = ?, Insignia_SID = ?, ")
                               + QStringLiteral("Date_Assigned = ? Where Assigned_SID = ?"),
                           {EditQuantity, EditInsigniaSID, date, EditAssignedSID});
        }
        ReloadAwardGrid();
    });
}

void frmScouts::DeleteAward()
{
    RunReported([&] {
        // The id is taken from the row as a number, never as text.
        const qint64 assignedSID = AwardRowAssignedSID();
        if (assignedSID < 0)
            return; // the header alone
        MainDB.Execute(QStringLiteral("Delete From Assigned_Awards_Scouts Where Assigned_SID = ?"), {assignedSID});
        ReloadAwardGrid();
    });
}

void frmScouts::DenLeaderBoxChanged(int parent)
{
    // DEN LEADER HOOK: every change of the box counts as an edit; picking
    // the leader when the user ticks the box is added here.
    Nav.MarkChanged();
    if (parent == 1)
        Parent1BoxFocused = false;
    else
        Parent2BoxFocused = false;
}

// ---------------------------------------------------------------------------
// The set, the list, the buttons

void frmScouts::OpenScouts()
{
    RunReported([&] {
        // Reopening ends a pending new record.
        EndNewRecord();
        QVariantList params;
        const QString where = BuildScoutWhere(QString(), params);
        const QString order = BuildScoutOrder();
        Nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Scouts ") + where + order, dao::dbOpenDynaset,
                                      params));
        shownView_ = CheckedView();
        shownOrder_ = CheckedOrder();
        shownFilterText_ = cmbSelectedDens->currentText();
        if (ScoutCount == 0) {
            {
                const QSignalBlocker block(lbScouts);
                lbScouts->clear();
            }
            ClearScoutFields();
        } else {
            CurrentPosition = QStringLiteral("1");
            // A rebuilt den filter takes its text again, which reopens the
            // set in here; what follows works on the set open afterwards.
            FillDenLists();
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
    QString s = prefix.isEmpty() ? QStringLiteral("Where ") : prefix + QStringLiteral(" and ");
    if (optActive->isChecked())
        s += QStringLiteral(" Active = 'Y' ");
    else if (optInactive->isChecked())
        s += QStringLiteral(" Active = 'N' ");
    else
        s = prefix;
    const QString den = cmbSelectedDens->currentText();
    if (!den.isEmpty() && den != kAll) {
        if (!s.isEmpty())
            s += QStringLiteral(" And ");
        else
            s = QStringLiteral("Where ");
        s += QStringLiteral(" Assigned_Den_SID = ? ");
        params << GetDenSID(den);
    }
    return s;
}

QString frmScouts::BuildScoutOrder() const
{
    return optOrderLastName->isChecked() ? QStringLiteral(" Order by Last_Name, First_Name ")
                                         : QStringLiteral(" Order by First_Name, MI, Last_Name ");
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

void frmScouts::DeleteAwardsOfScout()
{
    RunReported([&] {
        MainDB.Execute(QStringLiteral("Delete From Assigned_Awards_Scouts Where Scout_SID = ?"),
                       {rsScouts.Value(QStringLiteral("Scout_SID"))});
    });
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
// The record

void frmScouts::ShowScoutRecord()
{
    RunReported([&] {
        auto v = [&](const char* field) { return rsScouts.Value(QLatin1String(field)); };
        txtFirst->setText(ShowAsText(v("First_Name")));
        txtLast->setText(ShowAsText(v("Last_Name")));
        txtMi->setText(ShowAsText(v("MI")));
        txtAddress->setText(ShowAsText(v("Address")));
        txtPhone->setText(ShowAsText(v("Phone")));
        txtCity->setText(ShowAsText(v("City")));
        txtState->setText(ShowAsText(v("State")));
        txtZip->setText(ShowAsText(v("Zip_Code")));
        txtDOB->setText(ShowBirthDate(v("Birth_Date")));
        txtParent1->setText(ShowAsText(v("Parent_Name1")));
        txtParent2->setText(ShowAsText(v("Parent_Name2")));
        comActive->setCurrentIndex(Text(v("Active")) == QLatin1String("Y") ? 0 : 1);
        txtPackStartDate->setText(ShowAsText(v("Pack_Start_Date")));
        {
            const QString tiger = Text(v("Tigar"));
            comWasTiger->setCurrentIndex(tiger.isEmpty() ? -1 : tiger == QLatin1String("Y") ? 0 : 1);
        }
        txtYearsInOtherPack->setText(ShowAsText(v("Years_In_Other_Pack")));
        txtYearsInScouts->setText(ShowAsText(v("Years_In_Scouts")));
        txtSchool->setText(ShowAsText(v("School")));
        txtBSANum->setText(ShowAsText(v("BSA_Number")));
        txtEmail->setText(ShowAsText(v("Scouts_Email")));
        txtAltAddress->setText(ShowAsText(v("Alt_Parent_Address")));
        txtAltCity->setText(ShowAsText(v("Alt_Parent_City")));
        txtAltState->setText(ShowAsText(v("Alt_Parent_State")));
        txtAltZip->setText(ShowAsText(v("Alt_Parent_Zip")));
        txtParent1Email->setText(ShowAsText(v("Parent1_Email")));
        txtParent1HPhone->setText(ShowAsText(v("Parent1_Home_Phone")));
        txtParent1WPhone->setText(ShowAsText(v("Parent1_Work_Phone")));
        (v("Parent1_Use_Scout_Add").toBool() ? optP1UseScoutAdd : optParent1UseAltAdd)->setChecked(true);
        chkP1IncludeCorr->setChecked(v("Parent1_Correspondance").toBool());
        txtParent2Email->setText(ShowAsText(v("Parent2_Email")));
        txtParent2HPhone->setText(ShowAsText(v("Parent2_Home_Phone")));
        txtParent2WPhone->setText(ShowAsText(v("Parent2_Work_Phone")));
        (v("Parent2_Use_Scout_Add").toBool() ? optP2UseScoutAdd : optParent2UseAltAdd)->setChecked(true);
        chkP2IncludeCorr->setChecked(v("Parent2_Correspondance").toBool());
        txtGrade->setText(ShowAsText(v("Grade_In_School")));
        cmbBoysLife->setCurrentIndex(v("Boys_Life").toBool() ? 0 : 1);
        {
            const QVariant l1 = v("Parent1_Den_Leader_SID");
            Parent1LeaderSID = l1.isNull() ? 0 : l1.toInt();
            chkP1DenLeader->setChecked(!l1.isNull());
            const QVariant l2 = v("Parent2_Den_Leader_SID");
            Parent2LeaderSID = l2.isNull() ? 0 : l2.toInt();
            chkP2DenLeader->setChecked(!l2.isNull());
        }
        {
            const QVariant den = v("Assigned_Den_SID");
            if (!den.isNull() && den.toInt() > 0) {
                ScoutDenSID = den.toInt();
                // A den the den entries do not know yet (added since they
                // were filled) is looked up in fresh entries, so that the
                // scout keeps it.
                if (!DenSIDs.contains(ScoutDenSID))
                    FillDenCombo(false);
                comDen->SetTextRun(GetDenName(ScoutDenSID));
            } else {
                comDen->SetTextRun(QString());
                ScoutDenSID = 0;
            }
        }
        txtScoutNote->setPlainText(ShowAsText(v("Note")));
        CurrentScoutSID = v("Scout_SID").toInt();
        Nav.MarkUnchanged();
        ShowRecordInfo();
        ReloadAwardGrid();
    });
}

bool frmScouts::SaveScout()
{
    return RunReported([&] {
        // Every value is read and converted first: a value that cannot be
        // written (a date box whose text is no date) stops the save before
        // anything is written.
        auto flag = [](QComboBox* c) { return QVariant(c->currentText() == QLatin1String("Yes") ? "Y" : "N"); };
        const QVariant birth = txtDOB->text().isEmpty() ? QVariant(QStringLiteral("01/01/1001"))
                                                        : QVariant(DateForSave(txtDOB->text(), QStringLiteral("Birth_date")));
        const QVariant packStart = txtPackStartDate->text().isEmpty()
            ? QVariant()
            : QVariant(DateForSave(txtPackStartDate->text(), QStringLiteral("Pack_Start_Date")));
        const QList<QPair<const char*, QVariant>> values = {
            {"First_Name", txtFirst->text()},
            {"Last_Name", txtLast->text()},
            {"MI", txtMi->text()},
            {"Address", txtAddress->text()},
            {"Phone", txtPhone->text()},
            {"City", txtCity->text()},
            {"State", txtState->text()},
            {"Zip_Code", txtZip->text()},
            {"Birth_date", birth},
            {"Parent_Name1", txtParent1->text()},
            {"Parent_Name2", txtParent2->text()},
            {"Active", flag(comActive)},
            {"Pack_Start_Date", packStart},
            {"Tigar", flag(comWasTiger)},
            {"Years_In_Other_Pack", Val(txtYearsInOtherPack->text())},
            {"Years_In_Scouts", Val(txtYearsInScouts->text())},
            {"School", txtSchool->text()},
            {"BSA_Number", txtBSANum->text()},
            {"Scouts_Email", txtEmail->text()},
            {"Alt_Parent_Address", txtAltAddress->text()},
            {"Alt_Parent_City", txtAltCity->text()},
            {"Alt_Parent_State", txtAltState->text()},
            {"Alt_Parent_Zip", txtAltZip->text()},
            {"Parent1_Email", txtParent1Email->text()},
            {"Parent1_Home_Phone", txtParent1HPhone->text()},
            {"Parent1_Work_Phone", txtParent1WPhone->text()},
            {"Parent1_Use_Scout_Add", optP1UseScoutAdd->isChecked()},
            {"Parent1_Correspondance", chkP1IncludeCorr->isChecked()},
            {"Parent2_Email", txtParent2Email->text()},
            {"Parent2_Home_Phone", txtParent2HPhone->text()},
            {"Parent2_Work_Phone", txtParent2WPhone->text()},
            {"Parent2_Use_Scout_Add", optP2UseScoutAdd->isChecked()},
            {"Parent2_Correspondance", chkP2IncludeCorr->isChecked()},
            {"Grade_In_School", Val(txtGrade->text())},
            {"Boys_Life", cmbBoysLife->currentText() == QLatin1String("Yes")},
            {"Parent1_Den_Leader_SID", chkP1DenLeader->isChecked() ? QVariant(Parent1LeaderSID) : QVariant()},
            {"Parent2_Den_Leader_SID", chkP2DenLeader->isChecked() ? QVariant(Parent2LeaderSID) : QVariant()},
            {"Assigned_Den_SID", ScoutDenSID >= 1 ? QVariant(ScoutDenSID) : QVariant()},
            {"Note", txtScoutNote->toPlainText()},
        };

        if (!NewRecord)
            rsScouts.Edit();
        else if (rsScouts.EditMode() != 2)
            rsScouts.AddNew();
        try {
            for (const auto& [field, value] : values)
                rsScouts.Fields(QLatin1String(field)).SetValue(value);
            if (NewRecord)
                rsScouts.Fields(QStringLiteral("Scout_SID")).SetValue(CurrentScoutSID);
            rsScouts.Update();
        } catch (...) {
            // A refused edit writes nothing; a refused new row stays pending
            // with the user's values on screen.
            if (!NewRecord && rsScouts.EditMode() == 1)
                rsScouts.CancelUpdate();
            throw;
        }

        if (NewRecord) {
            // The row is written: the new record has ended, also when the
            // save prompt of a navigation wrote it, and from here on the
            // window shows stored rows.
            NewRecord = false;
            EnableRecordCommands();
            ScoutCount = ScoutCount + 1;
            Nav.SetPosition(ScoutCount);
            lbScouts->addItem(QStringLiteral("<New>") + ltrim(txtLast->text()) + QStringLiteral(", ")
                              + ltrim(txtFirst->text()) + QLatin1Char(' ') + txtMi->text());
            if (ScoutCount == 1) {
                cmdSave->setEnabled(false);
                OpenScouts();
            }
            if (ScoutCount > 0) {
                SetNavButtons();
                ShowScoutRecord();
                SelectListEntry(ScoutCount);
            }
        } else {
            SetNavButtons();
            ShowScoutRecord();
        }
        NewRecord = false;
    });
}

void frmScouts::ClearScoutFields()
{
    RunReported([&] {
        comDen->SetTextRun(QStringLiteral(" "));
        for (QLineEdit* e : {txtFirst, txtLast, txtMi, txtDOB, txtAddress, txtCity, txtState, txtZip, txtPhone,
                             txtEmail, txtPackStartDate, txtSchool, txtYearsInOtherPack, txtYearsInScouts, txtBSANum,
                             txtGrade, txtParent1, txtParent1HPhone, txtParent1WPhone, txtParent1Email, txtParent2,
                             txtParent2HPhone, txtParent2WPhone, txtParent2Email, txtAltAddress, txtAltCity,
                             txtAltState, txtAltZip})
            e->setText(QString());
        txtScoutNote->setPlainText(QString());
        optP1UseScoutAdd->setChecked(true);
        optP2UseScoutAdd->setChecked(true);
        chkP1IncludeCorr->setChecked(true);
        chkP2IncludeCorr->setChecked(false);
        cmbBoysLife->setCurrentIndex(1);
        // An empty or new record is linked to no leader.
        chkP1DenLeader->setChecked(false);
        chkP2DenLeader->setChecked(false);
        Parent1LeaderSID = 0;
        Parent2LeaderSID = 0;
    });
}

void frmScouts::DisableScoutFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             comDen, txtFirst, txtLast, txtMi, txtAddress, txtPhone, txtCity, txtState, txtZip, txtDOB, txtParent1,
             txtParent2, comActive, txtPackStartDate, comWasTiger, txtYearsInOtherPack, txtYearsInScouts, txtSchool,
             txtScoutNote})
        w->setEnabled(false);
}

void frmScouts::EnableScoutFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             comDen, txtFirst, txtLast, txtMi, txtAddress, txtPhone, txtCity, txtState, txtZip, txtDOB, txtParent1,
             txtParent2, comActive, txtPackStartDate, comWasTiger, txtYearsInOtherPack, txtYearsInScouts, txtSchool,
             txtScoutNote})
        w->setEnabled(true);
}

dao::Recordset frmScouts::OpenDenList() const
{
    return MainDB.OpenRecordset(QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens ")
                                + QStringLiteral(" Order by Den_Number"));
}

QStringList frmScouts::FillDenComboFrom(dao::Recordset& rs)
{
    QStringList texts;
    QVector<int> sids;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        sids << rs.Value(QStringLiteral("Den_SID")).toInt();
        texts << denText(rs.Value(QStringLiteral("Den_Type")), rs.Value(QStringLiteral("Den_Number")));
    }
    DenSIDs = sids;
    comDen->ReplaceItems(texts);
    return texts;
}

void frmScouts::FillDenCombo(bool reportNoDens)
{
    RunReported([&] {
        dao::Recordset rs = OpenDenList();
        if (rs.RecordCount() == 0) {
            if (reportNoDens)
                MsgBox(kNoDens, vbOKOnly, QStringLiteral("Selection Error"));
            return;
        }
        FillDenComboFrom(rs);
    });
}

void frmScouts::FillDenLists()
{
    RunReported([&] {
        dao::Recordset rs = OpenDenList();
        const int rows = int(rs.RecordCount());
        const int filterDens = cmbSelectedDens->count() > 0 ? cmbSelectedDens->count() - 1 : 0;
        const bool rebuildFilter = filterDens != rows && comDen->count() != rows;
        const QString remembered = cmbSelectedDens->currentText();
        if (rows == 0) {
            MsgBox(kNoDens, vbOKOnly, QStringLiteral("Selection Error"));
            return;
        }
        const QStringList texts = FillDenComboFrom(rs);
        if (rebuildFilter) {
            cmbSelectedDens->ReplaceItems(texts + QStringList{kAll});
            // Setting the filter's text runs its change handling.
            cmbSelectedDens->SetTextRun(remembered.isEmpty() ? texts.first() : remembered);
        }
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
            const QSignalBlocker block(lbScouts);
            lbScouts->setCurrentRow(Nav.PositionNumber() - 1);
            return;
        }
        EndNewRecord();
        // The selection after the prompt: saving a new scout selects its
        // new entry.
        const int index = lbScouts->currentRow();
        if (index < 0)
            return;
        rsScouts.MoveFirst();
        rsScouts.Move(index);
        Nav.SetPosition(index + 1);
        SetNavButtons();
        ShowScoutRecord();
    });
}

QRadioButton* frmScouts::CheckedView() const
{
    return optActive->isChecked() ? optActive : optInactive->isChecked() ? optInactive : optActive_Inactive;
}

QRadioButton* frmScouts::CheckedOrder() const
{
    return optOrderLastName->isChecked() ? optOrderLastName : optOrderFirstName;
}

void frmScouts::ViewOrOrder_Click(QRadioButton* option)
{
    if (!PromptSaveChanges()) {
        // The offered save failed: the filters stay as they were.
        QRadioButton* back = (option == optOrderLastName || option == optOrderFirstName) ? shownOrder_ : shownView_;
        const QSignalBlocker b1(option);
        const QSignalBlocker b2(back);
        if (back)
            back->setChecked(true);
        return;
    }
    OpenScouts();
}

bool frmScouts::cmbSelectedDens_DropDown()
{
    if (!PromptSaveChanges())
        return false;
    FillDenLists();
    return true;
}

void frmScouts::SetFilterTextQuietly(const QString& text)
{
    // Going back to the filter in effect is no new choice of a filter.
    const QSignalBlocker block(cmbSelectedDens);
    cmbSelectedDens->setEditText(text);
}

void frmScouts::cmbSelectedDens_Change()
{
    if (!PromptSaveChanges()) {
        SetFilterTextQuietly(shownFilterText_);
        return;
    }
    OpenScouts();
}

void frmScouts::comDen_Change()
{
    ScoutDenSID = GetDenSID(comDen->currentText());
    Nav.MarkChanged();
}

void frmScouts::Navigate(int which)
{
    RunReported([&] {
        if (!PromptSaveChanges())
            return;
        EndNewRecord();
        switch (which) {
        case NavFirst:
            rsScouts.MoveFirst();
            CurrentPosition = QStringLiteral("1");
            break;
        case NavPrevious:
            rsScouts.MovePrevious();
            Nav.SetPosition(Nav.PositionNumber() - 1);
            break;
        case NavNext:
            rsScouts.MoveNext();
            Nav.Recount();
            Nav.SetPosition(Nav.PositionNumber() + 1);
            break;
        case NavLast:
            rsScouts.MoveLast();
            Nav.Recount();
            Nav.SetPosition(ScoutCount);
            break;
        }
        SetNavButtons();
        ShowScoutRecord();
        SelectListEntry(Nav.PositionNumber());
        txtFirst->setFocus();
        if (which == NavNext || which == NavLast)
            ReloadAwardGrid();
    });
}

void frmScouts::cmdFirst_Click()
{
    Navigate(NavFirst);
}

void frmScouts::cmdPrevious_Click()
{
    Navigate(NavPrevious);
}

void frmScouts::cmdNext_Click()
{
    Navigate(NavNext);
}

void frmScouts::cmdLast_Click()
{
    Navigate(NavLast);
}

void frmScouts::cmdNew_Click()
{
    RunReported([&] {
        Nav.Recount();
        if (ScoutCount == 0)
            CurrentPosition = QStringLiteral("0");
        tabScout->setCurrentIndex(0);
        CurrentScoutSID = NewRecordSID(MainDB, QStringLiteral("Scouts"));
        if (Nav.PositionNumber() == 0) {
            EnableScoutFields();
            tabScout->setEnabled(true);
        }
        rsScouts.AddNew();
        ClearScoutFields();
        fgScoutsAwards->SetRows(1);
        txtPackStartDate->setText(FormatShortDate(QDate::currentDate()));
        comActive->setCurrentIndex(0);
        comWasTiger->setCurrentIndex(1);
        txtFirst->setFocus();
        NewRecord = true;
        for (QPushButton* b : {cmdNew, cmdDelete, cmdFind, cmdAddAward, cmdDeleteAward})
            b->setEnabled(false);
        const QString filter = cmbSelectedDens->currentText();
        if (!filter.isEmpty() && filter != kAll) {
            const int index = cmbSelectedDens->SelectedIndex();
            comDen->SetTextRun(filter);
            comDen->SelectIndex(index);
            ScoutDenSID = GetDenSID(comDen->currentText());
        } else {
            ScoutDenSID = -1;
        }
        ShowRecordInfo();
    });
}

void frmScouts::cmdSave_Click()
{
    if (!SaveScout())
        return; // refused and reported: the record stays as it is, Save on
    if (ScoutCount > 0) {
        txtFirst->setFocus();
        cmdSave->setEnabled(false);
        EnableRecordCommands();
    }
}

void frmScouts::cmdCancel_Click()
{
    RunReported([&] {
        cmdSave->setEnabled(false);
        EnableRecordCommands();
        if (Nav.PositionNumber() == 0) {
            Nav.DiscardNew();
            // The no-records state shows empty fields.
            ClearScoutFields();
            EnterNoRecordsState();
            return;
        }
        if (NewRecord) {
            Nav.DiscardNew();
            Nav.Recount();
            Nav.MoveToPosition(Nav.PositionNumber());
            SetNavButtons();
            ShowScoutRecord();
        }
        ShowRecordInfo();
    });
}

void frmScouts::cmdDelete_Click()
{
    if (MsgBox(kDeleteQuestion, vbYesNo, QStringLiteral("Delete Scout")) != vbYes)
        return;
    RunReported([&] {
        if (Nav.Recount() == 0)
            return;
        DeleteAwardsOfScout();
        Nav.Recount();
        if (ScoutCount == 0)
            return;
        {
            // Removing the entry selects no other scout.
            const QSignalBlocker block(lbScouts);
            delete lbScouts->takeItem(Nav.PositionNumber() - 1);
            lbScouts->setCurrentRow(-1);
        }
        rsScouts.Delete();
        Nav.Recount();
        if (ScoutCount == 0) {
            CurrentPosition = QStringLiteral("0");
            ClearScoutFields();
            cmdDelete->setEnabled(false);
            cmdFind->setEnabled(false);
            cmdSave->setEnabled(false);
            cmdNew->setEnabled(true);
            DisableScoutFields();
            tabScout->setCurrentIndex(0);
            tabScout->setEnabled(false);
            ShowRecordInfo();
            return;
        }
        if (Nav.PositionNumber() <= ScoutCount) {
            rsScouts.MoveNext();
        } else {
            Nav.SetPosition(ScoutCount);
            rsScouts.MoveLast();
        }
        SetNavButtons();
        ShowScoutRecord();
        SelectListEntry(Nav.PositionNumber());
        txtFirst->setFocus();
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

void frmScouts::DateBox_DblClick(QLineEdit* box)
{
    ShowCalendar(this);
    if (!CalendarDate.isEmpty()) {
        box->setText(CalendarDate);
        cmdSave->setEnabled(true);
    }
}
