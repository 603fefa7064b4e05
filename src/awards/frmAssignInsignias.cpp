/*
 * Assigns one award with one date to many scouts and adults. The award and den combo boxes are
 * refilled from the database each time they drop down. Double-clicking a row of a source list (the
 * active pack of one kind on the first tab, or one den's active scouts and leaders on the second)
 * copies that person into the selected grid. That grid holds name, den, kind and id in columns 1
 * to 4 and is the only record of the selection; source lists just mark its members with "X" in
 * column 0. Assign Now writes one row per selected person in one transaction.
 */
#include "awards/frmAssignInsignias.h"

#include "core/LeaveCheck.h"
#include "core/ListWindow.h"
#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "core/WaitCursor.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Kind texts written into column 3 of the selected grid and kept in PackListType; every kind
// comparison in this file depends on these exact texts.
const QString Scout = QStringLiteral("Scout");
const QString Adult = QStringLiteral("Adult");
// The selection mark in column 0 of a source list; any other text there counts as not selected.
const QString Mark = QStringLiteral("X");

// An adult's dens, as the assigned-awards report finds them: the den its
// Assigned_Den_SID names (adults saved in the previous layout) and every den
// in which it holds a den position. `p` is the adult, `d` the den.
const QString AdultInDen = QStringLiteral(
    "d.Den_SID In (Select lp.Den_SID From Leader_Den_Assignments As lp Where lp.Adult_SID = p.Adult_SID"
    " Union All Select p.Assigned_Den_SID)");
// The number of the den an adult `p` is shown in: its first den position's
// den in den-number order, else the den its Assigned_Den_SID names (joined as
// `d`); Null for none.
const QString AdultsDenNumber = QStringLiteral(
    "Coalesce((Select Min(pd.Den_Number) From Leader_Den_Assignments As lp Inner Join Dens As pd"
    " On pd.Den_SID = lp.Den_SID Where lp.Adult_SID = p.Adult_SID), d.Den_Number)");

// Widths in twips.
constexpr int SourceListWidth = 3195;
// Minimum list widths, converted by each grid; for example at 96 dpi, where a pixel is 15 twips,
// 4095 twips are 273 pixels and SourceListWidth's 3195 twips are 213.
constexpr int SelectedListWidth = 4095;

// Grids hidden while they change and shown again at the end, in the order
// given, also when the work fails.
class HiddenWhileChanging {
public:
    // Hiding happens on construction and showing in the destructor, so both a return and a thrown
    // database error inside the scope restore the grids.
    explicit HiddenWhileChanging(std::initializer_list<FlexGrid*> grids)
        : grids_(grids)
    {
        for (FlexGrid* g : grids_)
            g->SetVisible(false);
    }
    ~HiddenWhileChanging()
    {
        for (FlexGrid* g : grids_)
            g->SetVisible(true);
    }
    // Not copyable: a copy would show the same grids a second time when it is destroyed.
    HiddenWhileChanging(const HiddenWhileChanging&) = delete;
    HiddenWhileChanging& operator=(const HiddenWhileChanging&) = delete;

private:
    QList<FlexGrid*> grids_;
};

// Counts a record set's rows the way every list here does: to the last row,
// take the count, back to the first.
int countRows(dao::Recordset& rs)
{
    // An empty set is before the first and after the last row at once, so there is no last row to
    // move to.
    if (rs.IsBOF() && rs.IsEOF())
        return 0;
    // The count is read at the last row, then the cursor goes back to the first row so the
    // caller's loop reads the set from its start.
    rs.MoveLast();
    const int n = int(rs.RecordCount());
    rs.MoveFirst();
    return n;
}

// A list of names grows with the window; its name column, and with it the
// list, is at least as wide as the longest name.
void fitNames(FlexGrid* grid, int listTwips)
{
    // The name column is widened first so that ContentsWidth includes it; the list then takes the
    // larger of that width and listTwips in pixels.
    grid->WidenToContents(1);
    grid->setMinimumWidth(std::max(grid->twipsToPixelsX(listTwips), grid->ContentsWidth()));
}

QString text(const dao::Recordset& rs, const char* field)
{
    return rs.Value(QString::fromLatin1(field)).toString();
}

} // namespace

void frmAssignInsignias::DropDownCombo::showPopup()
{
    // The owner's callback rebuilds the entries before the popup opens, so each drop-down shows
    // the table as it is now.
    if (DropDown)
        DropDown();
    QComboBox::showPopup();
}

void frmAssignInsignias::DateBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler runs first, so the line edit keeps its own double-click behaviour before
    // the callback runs.
    QLineEdit::mouseDoubleClickEvent(event);
    if (DblClick)
        DblClick();
}

frmAssignInsignias::frmAssignInsignias(QWidget* parent)
    : QWidget(parent)
{
    // The controls must exist before Form_Load sets up the grids and fills the pack list.
    buildControls();
    Form_Load();

    // Handlers are connected only after buildControls and Form_Load, so checking optListOfScouts,
    // showing the first tab and the first filling run none of them.
    cboAward->DropDown = [this] { cboAward_DropDown(); };
    connect(cboAward, &QComboBox::currentIndexChanged, this, &frmAssignInsignias::cboAward_Click);
    comDen->DropDown = [this] { comDen_DropDown(); };
    connect(comDen, &QComboBox::currentIndexChanged, this, &frmAssignInsignias::comDen_Click);
    txtAssignDate->DblClick = [this] { txtAssignDate_DblClick(); };
    // The date is checked when the user moves the focus to another control of
    // this window; a refused date keeps the focus in the box.
    new LeaveCheck(this, txtAssignDate, [this] { return txtAssignDate_Validate(); });

    connect(cmdAssignAward, &QPushButton::clicked, this, &frmAssignInsignias::cmdAssignAward_Click);
    connect(cmdClearAll, &QPushButton::clicked, this, &frmAssignInsignias::cmdClearAll_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAssignInsignias::cmdExit_Click);
    connect(SSTabAssignInsignias, &QTabWidget::currentChanged, this,
            &frmAssignInsignias::SSTabAssignInsignias_Click);
    connect(optListOfScouts, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optListOfScouts_Click();
    });
    connect(optListOfAdults, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optListOfAdults_Click();
    });

    // A double-click acts on a data row only.
    const auto onDataRow = [](FlexGrid* g, auto action) {
        return [g, action] {
            // Rows() above FixedRows means at least one data row exists; a Row() below FixedRows
            // is the header.
            if (g->Rows() > FlexGrid::FixedRows && g->Row() >= FlexGrid::FixedRows)
                action(g->Row());
        };
    };
    connect(fgSelectFrom, &FlexGrid::DblClick, this,
            onDataRow(fgSelectFrom, [this](int r) { SelectPackRow(r); }));
    connect(fgSelScoutsFromByDen, &FlexGrid::DblClick, this,
            onDataRow(fgSelScoutsFromByDen, [this](int r) { SelectDenRow(r, true); }));
    connect(fgSelAdultsFromByDen, &FlexGrid::DblClick, this,
            onDataRow(fgSelAdultsFromByDen, [this](int r) { SelectDenRow(r, false); }));
    connect(fgSelected, &FlexGrid::DblClick, this, &frmAssignInsignias::fgSelected_DblClick);

    // The pack tab's button passes no kind; SelectAll does not look at it on that tab.
    connect(cmdSelectAllSel, &QPushButton::clicked, this, [this] { SelectAll(QString()); });
    connect(cmdSelAllByDenScouts, &QPushButton::clicked, this, [this] { SelectAll(QStringLiteral("Scouts")); });
    connect(cmdSelAllByDenAdults, &QPushButton::clicked, this, [this] { SelectAll(QStringLiteral("Adults")); });
    // The >> button empties the selection and refills the lists of the current tab so their marks
    // disappear.
    connect(cmdUnSelAll, &QPushButton::clicked, this, [this] { RunReported([this] { ClearSelected(); }); });
}

frmAssignInsignias::~frmAssignInsignias() = default;

void frmAssignInsignias::buildControls()
{
    setObjectName(QStringLiteral("frmAssignInsignias"));
    setWindowTitle(QStringLiteral("Assign Awards"));

    frmInsigniaAssignment = named(new QGroupBox(QStringLiteral("Award to be Assigned")), "frmInsigniaAssignment");
    Label1 = named(new QLabel(QStringLiteral("Award:")), "Label1");
    cboAward = named(new DropDownCombo, "cboAward");
    cboAward->setEditable(false);
    cboAward->setMinimumContentsLength(30);
    RecordControls::ListDropDown(cboAward);
    Label2 = named(new QLabel(QStringLiteral("Date Assigned:")), "Label2");
    txtAssignDate = named(new DateBox, "txtAssignDate");
    auto* awardLayout = new QGridLayout(frmInsigniaAssignment);
    awardLayout->addWidget(Label1, 0, 0);
    awardLayout->addWidget(cboAward, 0, 1);
    awardLayout->addWidget(Label2, 1, 0);
    awardLayout->addWidget(txtAssignDate, 1, 1);

    using RecordControls::Button;
    cmdAssignAward = Button(nullptr, "cmdAssignAward", QStringLiteral("Assign Now"));
    cmdClearAll = Button(nullptr, "cmdClearAll", QStringLiteral("Clear All"));
    cmdExit = Button(nullptr, "cmdExit", QStringLiteral("&Close"));
    auto* commands = new QVBoxLayout;
    commands->addWidget(cmdAssignAward);
    commands->addWidget(cmdClearAll);
    commands->addWidget(cmdExit);
    commands->addStretch();

    Frame2 = named(new QGroupBox(QStringLiteral("Selected Scouts")), "Frame2");
    fgSelected = named(new FlexGrid, "fgSelected");
    fgSelected->setMinimumWidth(fgSelected->twipsToPixelsX(SelectedListWidth));
    (new QVBoxLayout(Frame2))->addWidget(fgSelected);

    SSTabAssignInsignias = named(new QTabWidget, "SSTabAssignInsignias");

    // Tab 0: the whole pack.
    auto* byPack = new QWidget;
    cmdSelectAllSel = Button(nullptr, "cmdSelectAllSel", QStringLiteral("<<"));
    cmdUnSelAll = Button(nullptr, "cmdUnSelAll", QStringLiteral(">>"));
    Frame3 = named(new QGroupBox(QStringLiteral("Select Scouts From Here")), "Frame3");
    optListOfScouts = named(new QRadioButton(QStringLiteral("Scouts")), "optListOfScouts");
    optListOfAdults = named(new QRadioButton(QStringLiteral("Adults")), "optListOfAdults");
    // Scouts is the kind shown first; Form_Load reads this check into PackListType.
    optListOfScouts->setChecked(true);
    fgSelectFrom = named(new FlexGrid, "fgSelectFrom");
    fgSelectFrom->setMinimumWidth(fgSelectFrom->twipsToPixelsX(SourceListWidth));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(optListOfScouts);
    kinds->addWidget(optListOfAdults);
    kinds->addStretch();
    auto* packFrame = new QVBoxLayout(Frame3);
    packFrame->addLayout(kinds);
    packFrame->addWidget(fgSelectFrom);
    auto* packButtons = new QVBoxLayout;
    packButtons->addStretch();
    packButtons->addWidget(cmdSelectAllSel);
    packButtons->addWidget(cmdUnSelAll);
    packButtons->addStretch();
    auto* packPage = new QHBoxLayout(byPack);
    packPage->addLayout(packButtons);
    packPage->addWidget(Frame3);
    SSTabAssignInsignias->addTab(byPack, QStringLiteral("Assign by Pack"));

    // Tab 1: den by den.
    auto* byDen = new QWidget;
    Label3 = named(new QLabel(QStringLiteral("Den:")), "Label3");
    comDen = named(new DropDownCombo, "comDen");
    comDen->setEditable(true);
    // Only an entry chosen from the list sets the den: a typed text is never
    // completed into an entry, and neither Enter nor leaving the box picks
    // the entry that the text happens to equal.
    RecordControls::PickOnly(comDen);
    // Two dens may have the same text; each entry still carries its own den id as item data.
    comDen->setDuplicatesEnabled(true);
    // Wide enough for the longest den texts.
    RecordControls::WideEnoughFor(comDen, QStringLiteral("Webelos (2nd Yr) Den 12"));
    Frame1 = named(new QGroupBox(QStringLiteral("Leaders")), "Frame1");
    cmdSelAllByDenAdults = Button(nullptr, "cmdSelAllByDenAdults", QStringLiteral("<<"));
    fgSelAdultsFromByDen = named(new FlexGrid, "fgSelAdultsFromByDen");
    FraScouts = named(new QGroupBox(QStringLiteral("Scouts")), "FraScouts");
    cmdSelAllByDenScouts = Button(nullptr, "cmdSelAllByDenScouts", QStringLiteral("<<"));
    fgSelScoutsFromByDen = named(new FlexGrid, "fgSelScoutsFromByDen");
    for (FlexGrid* g : {fgSelAdultsFromByDen, fgSelScoutsFromByDen})
        g->setMinimumWidth(g->twipsToPixelsX(SourceListWidth));
    auto* adultsFrame = new QHBoxLayout(Frame1);
    adultsFrame->addWidget(cmdSelAllByDenAdults, 0, Qt::AlignVCenter);
    adultsFrame->addWidget(fgSelAdultsFromByDen);
    auto* scoutsFrame = new QHBoxLayout(FraScouts);
    scoutsFrame->addWidget(cmdSelAllByDenScouts, 0, Qt::AlignVCenter);
    scoutsFrame->addWidget(fgSelScoutsFromByDen);
    auto* denChoice = new QHBoxLayout;
    denChoice->addWidget(Label3);
    denChoice->addWidget(comDen);
    denChoice->addStretch();
    auto* denPage = new QVBoxLayout(byDen);
    denPage->addLayout(denChoice);
    denPage->addWidget(Frame1);
    denPage->addWidget(FraScouts);
    SSTabAssignInsignias->addTab(byDen, QStringLiteral("Assign by Den"));
    SSTabAssignInsignias->setCurrentIndex(0);

    for (QPushButton* b : {cmdSelectAllSel, cmdUnSelAll, cmdSelAllByDenAdults, cmdSelAllByDenScouts}) {
        // Each arrow button is as wide as its text plus a margin of 24 pixels.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 24);
    }

    Label4 = named(new QLabel(QStringLiteral("Double click mouse on a row to select a Scout or Adult")), "Label4");

    auto* top = new QHBoxLayout;
    top->addWidget(frmInsigniaAssignment, 1);
    top->addLayout(commands);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame2, 1);
    middle->addWidget(SSTabAssignInsignias, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addWidget(Label4);
    resize(sizeHint().width(), 520);
}

void frmAssignInsignias::Form_Load()
{
    // Nothing is selected yet, so assigning stays disabled until selectRow adds the first person.
    cmdAssignAward->setEnabled(false);
    SelectedCount = 0;
    PackListCount = 0;
    DenScoutCount = 0;
    DenAdultCount = 0;
    PackListType.clear();
    ChosenDenSIDText.clear();
    // A single 0 entry until the den list is dropped down for the first time.
    DenSIDs = QVector<short>(1, 0);
    // FillSelectFrom reads this to choose the table of the pack list.
    PackListType = optListOfScouts->isChecked() ? Scout : Adult;

    // Columns: 0 left blank, 1 name, 2 den, 3 kind (Scout or Adult), 4 the person's id; the widths
    // are in twips.
    fgSelected->SetCols(5);
    fgSelected->SetColWidth(0, 200);
    fgSelected->SetColWidth(1, 2300);
    fgSelected->SetColWidth(2, 500);
    fgSelected->SetColWidth(3, 800);
    fgSelected->SetColAlignment(2, flexAlignCenterCenter);
    fgSelected->SetColAlignment(3, flexAlignCenterCenter);
    // Header row only; selectRow appends each data row beneath it.
    fgSelected->SetRows(1);
    fgSelected->SetTextMatrix(0, 1, QStringLiteral("Scout's Name"));
    fgSelected->SetTextMatrix(0, 2, QStringLiteral("Den"));
    fgSelected->SetTextMatrix(0, 3, QStringLiteral("Scout or Adult"));
    fgSelected->SetRowHeight(0, 500);

    // The pack list is filled once here and later refilled on every tab change, kind change or
    // clear.
    RunReported([this] { FillSelectFrom(); });

    // The den lists stay header-only until a den is chosen.
    fgSelScoutsFromByDen->SetCols(3);
    fgSelScoutsFromByDen->SetColWidth(0, 200);
    fgSelScoutsFromByDen->SetColWidth(1, 2750);
    fgSelScoutsFromByDen->SetRows(1);
    fgSelScoutsFromByDen->SetTextMatrix(0, 1, QStringLiteral("Scout's Name"));

    fgSelAdultsFromByDen->SetCols(3);
    fgSelAdultsFromByDen->SetColWidth(0, 200);
    fgSelAdultsFromByDen->SetColWidth(1, 2750);
    fgSelAdultsFromByDen->SetRows(1);
    fgSelAdultsFromByDen->SetTextMatrix(0, 1, QStringLiteral("Alults's Name"));
}

short frmAssignInsignias::GetDenSID(const QString& denText) const
{
    // The id kept with the first entry of that text; 0 when none has it.
    const int sid = ListWindow::DenSIDOfText(comDen, denText);
    return sid >= 0 ? short(sid) : short(0);
}

// ---- the award and den lists ----------------------------------------------

void frmAssignInsignias::cboAward_DropDown()
{
    RunReported([this] {
        // Rebuilt from the table on each drop-down; clear() runs outside the signal blocker, so
        // cboAward_Click receives index -1 and ignores it.
        cboAward->clear();
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select Insignia_SID, Insignia_Name, Insignia_Type From Insignias"
                           " Order By Insignia_Name, Insignia_Type"),
            dao::dbOpenSnapshot);
        const int n = countRows(rs);
        // With no awards the list simply stays empty.
        if (n == 0)
            return;
        // Ids parallel to the entries: entry k of the combo box has the id InsigniaSIDs[k], both
        // in name-then-type order.
        InsigniaSIDs = QVector<short>(n, 0);
        // Filling the list is no choice of the user's: the combo box would
        // otherwise pick its first entry by itself as soon as it is added.
        const QSignalBlocker quiet(cboAward);
        for (int k = 0; k < n; ++k) {
            // An entry is the award's name and type joined by one space.
            cboAward->addItem(text(rs, "Insignia_Name") + QLatin1Char(' ') + text(rs, "Insignia_Type"));
            InsigniaSIDs[k] = short(rs.Value(QStringLiteral("Insignia_SID")).toInt());
            rs.MoveNext();
        }
        // No entry is current after filling, so the user has to pick one.
        cboAward->setCurrentIndex(-1);
    });
}

void frmAssignInsignias::cboAward_Click(int index)
{
    // Ignores the -1 of a cleared list and any index past the stored ids.
    if (index >= 0 && index < InsigniaSIDs.size())
        ChosenAwardSID = InsigniaSIDs[index];
}

void frmAssignInsignias::comDen_DropDown()
{
    RunReported([this] {
        comDen->clear();
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens Where Active = 'Y' Order By Den_Number"),
            dao::dbOpenSnapshot);
        const int n = countRows(rs);
        if (n == 0)
            return;
        DenSIDs = QVector<short>(n, 0);
        // As with the award list: adding entries chooses no den.
        const QSignalBlocker quiet(comDen);
        for (int k = 0; k < n; ++k) {
            DenSIDs[k] = short(rs.Value(QStringLiteral("Den_SID")).toInt());
            // The text is type, " Den ", number, as in "Webelos (2nd Yr) Den 12"; the den's id
            // rides along as item data.
            comDen->addItem(text(rs, "Den_Type") + QStringLiteral(" Den ") + text(rs, "Den_Number"), DenSIDs[k]);
            rs.MoveNext();
        }
        comDen->setCurrentIndex(-1);
    });
}

void frmAssignInsignias::comDen_Click(int index)
{
    if (index < 0) // the list was emptied: no den was chosen
        return;
    // The den is looked up by the entry's text and kept as text for the den queries; 0 when no
    // entry has that text.
    ChosenDenSIDText = QString::number(GetDenSID(comDen->currentText()));
    RunReported([this] {
        FillAdultsByDen();
        FillScoutsByDen();
    });
}

// ---- the source lists -------------------------------------------------------

void frmAssignInsignias::FillSelectFrom()
{
    const WaitCursor wait;
    // Old rows go before the grid is hidden; HiddenWhileChanging shows it again at every return
    // below, the empty case included.
    fgSelectFrom->SetRows(1);
    const HiddenWhileChanging hidden{fgSelectFrom};
    fgSelectFrom->SetCols(4);
    fgSelectFrom->SetColWidth(0, 200);
    fgSelectFrom->SetColWidth(1, 2200);
    fgSelectFrom->SetColWidth(2, 450);
    fgSelectFrom->SetColAlignment(2, flexAlignCenterCenter);

    // PackListType decides the table, the id column and how the den number is found.
    const bool scouts = PackListType == Scout;
    const QString table = scouts ? QStringLiteral("Scouts") : QStringLiteral("Adults");
    const QString id = scouts ? QStringLiteral("Scout_SID") : QStringLiteral("Adult_SID");
    // The left join keeps people without a den; their Null Den_Number is shown as NA. For adults
    // the shown den is the first den position's den, else the den of Assigned_Den_SID
    // (AdultsDenNumber).
    rsPackList = MainDB.OpenRecordset(
        QStringLiteral("Select p.First_Name As First_Name, p.Last_Name As Last_Name,"
                       " %3 As Den_Number, d.Den_Type As Den_Type, p.%2 As %2"
                       " From %1 As p Left Join Dens As d On d.Den_SID = p.Assigned_Den_SID"
                       " Where p.Active = 'Y' Order By p.Last_Name, p.First_Name, p.MI")
            .arg(table, id, scouts ? QStringLiteral("d.Den_Number") : AdultsDenNumber),
        dao::dbOpenSnapshot);

    PackListCount = countRows(rsPackList);
    // Zero people leave only the header row.
    if (PackListCount == 0)
        return;
    // Row 0 is the header, so n people need n + 1 rows; record i of the set goes to grid row i.
    fgSelectFrom->SetRows(PackListCount + 1);
    fgSelectFrom->SetRowHeight(0, 300);
    fgSelectFrom->SetTextMatrix(0, 1, scouts ? QStringLiteral("Scout Name") : QStringLiteral("Adult Name"));
    fgSelectFrom->SetTextMatrix(0, 2, QStringLiteral("Den"));
    for (int i = 1; i <= PackListCount; ++i) {
        const QVariant den = rsPackList.Value(QStringLiteral("Den_Number"));
        const int personId = rsPackList.Value(id).toInt();
        fgSelectFrom->SetTextMatrix(i, 1, text(rsPackList, "First_Name") + QLatin1Char(' ') + text(rsPackList, "Last_Name"));
        fgSelectFrom->SetTextMatrix(i, 2, den.toString().isEmpty() ? QStringLiteral("NA") : den.toString());
        fgSelectFrom->SetTextMatrix(i, 3, QString::number(personId));
        // Marks are looked up only while something is selected; with an empty selection column 0
        // stays blank.
        if (SelectedCount > 0)
            fgSelectFrom->SetTextMatrix(i, 0, GetSelectedMark(personId));
        rsPackList.MoveNext();
    }
    fitNames(fgSelectFrom, SourceListWidth);
}

void frmAssignInsignias::FillScoutsByDen()
{
    fillDenList(fgSelScoutsFromByDen, QStringLiteral("Scouts"), QStringLiteral("Scout_SID"), DenScoutCount,
                rsDenScouts, Scout);
}

void frmAssignInsignias::FillAdultsByDen()
{
    fillDenList(fgSelAdultsFromByDen, QStringLiteral("Adults"), QStringLiteral("Adult_SID"), DenAdultCount,
                rsDenAdults, Adult);
}

// Shared filler of both den lists: count and rs are the caller's own member counter and record
// set, written here.
void frmAssignInsignias::fillDenList(FlexGrid* grid, const QString& table, const QString& idField, int& count,
                                     dao::Recordset& rs, const QString& kind)
{
    const WaitCursor wait;
    grid->SetRows(1);
    const HiddenWhileChanging hidden{grid};
    grid->SetCols(4);
    grid->SetColWidth(0, 200);
    grid->SetColWidth(1, 2750);

    // The inner join drops people outside the den: scouts join on Assigned_Den_SID, adults through
    // AdultInDen, so a leader appears in every den where they hold a position. In tests
    // membership, so an adult appears once even when Union All names the den twice.
    rs = MainDB.OpenRecordset(
        QStringLiteral("Select p.First_Name As First_Name, p.Last_Name As Last_Name,"
                       " d.Den_Number As Den_Number, d.Den_Type As Den_Type, p.%2 As %2"
                       " From %1 As p Inner Join Dens As d On %3"
                       " Where d.Den_SID = ? And p.Active = 'Y'"
                       " Order By p.Last_Name, p.First_Name, p.MI")
            .arg(table, idField, kind == Scout ? QStringLiteral("d.Den_SID = p.Assigned_Den_SID") : AdultInDen),
        dao::dbOpenSnapshot, {ChosenDenSIDText.toInt()});

    count = countRows(rs);
    if (count == 0)
        return;
    grid->SetRows(count + 1);
    grid->SetRowHeight(0, 300);
    for (int i = 1; i <= count; ++i) {
        const int personId = rs.Value(idField).toInt();
        grid->SetTextMatrix(i, 1, text(rs, "First_Name") + QLatin1Char(' ') + text(rs, "Last_Name"));
        grid->SetTextMatrix(i, 2, text(rs, "Den_Number"));
        grid->SetTextMatrix(i, 3, QString::number(personId));
        if (SelectedCount > 0)
            grid->SetTextMatrix(i, 0, GetSelectedMarkOfType(personId, kind));
        rs.MoveNext();
    }
    fitNames(grid, SourceListWidth);
}

QString frmAssignInsignias::GetSelectedMark(int id) const
{
    // The pack list's rows are of the kind PackListType names.
    return GetSelectedMarkOfType(id, PackListType);
}

QString frmAssignInsignias::GetSelectedMarkOfType(int id, const QString& kind) const
{
    // Both id and kind must match, because scout 7 and adult 7 come from different tables and are
    // different people.
    for (int i = 1; i <= SelectedCount; ++i)
        if (fgSelected->TextMatrix(i, 4).toInt() == id && fgSelected->TextMatrix(i, 3) == kind)
            return Mark;
    return QString();
}

// ---- moving rows in and out of the selected list ---------------------------

void frmAssignInsignias::SelectPackRow(int row)
{
    // A pack row's kind is whatever the pack list currently shows.
    selectRow(fgSelectFrom, row, PackListType);
}

void frmAssignInsignias::SelectDenRow(int row, bool fromScouts)
{
    if (fromScouts)
        selectRow(fgSelScoutsFromByDen, row, Scout);
    else
        selectRow(fgSelAdultsFromByDen, row, Adult);
}

void frmAssignInsignias::selectRow(FlexGrid* source, int row, const QString& kind)
{
    // A row already marked is passed over.
    if (source->TextMatrix(row, 0) != Mark) {
        const QString id = source->TextMatrix(row, 3);
        // A list that was not refilled since the person was selected through
        // another list shows no mark: the selected list itself decides.
        if (GetSelectedMarkOfType(id.toInt(), kind) != Mark) {
            // AddItem appends after the last row: with two selected the new row is 3 and
            // SelectedCount becomes 3, so SelectedCount always equals the last data row's index.
            fgSelected->AddItem(QStringLiteral(" "));
            ++SelectedCount;
            fgSelected->SetTextMatrix(SelectedCount, 1, source->TextMatrix(row, 1));
            fgSelected->SetTextMatrix(SelectedCount, 2, source->TextMatrix(row, 2));
            fgSelected->SetTextMatrix(SelectedCount, 3, kind);
            fgSelected->SetTextMatrix(SelectedCount, 4, id);
            // The selected list may grow to fit the new name.
            fitNames(fgSelected, SelectedListWidth);
        }
        // The source row is marked even when the person was already selected through another list.
        source->SetTextMatrix(row, 0, Mark);
    }
    // Only the first addition has to enable the button; at higher counts it is already on.
    if (SelectedCount == 1)
        cmdAssignAward->setEnabled(true);
}

void frmAssignInsignias::UnselectPackRow(int row)
{
    // The pack list shows one kind at a time, so unselectRow compares the row's kind first.
    unselectRow(fgSelectFrom, PackListCount, row, true);
}

void frmAssignInsignias::UnselectDenScoutRow(int row)
{
    unselectRow(fgSelScoutsFromByDen, DenScoutCount, row, false);
}

void frmAssignInsignias::UnselectDenAdultRow(int row)
{
    unselectRow(fgSelAdultsFromByDen, DenAdultCount, row, false);
}

void frmAssignInsignias::unselectRow(FlexGrid* source, int sourceCount, int row, bool packList)
{
    // Id and kind are read before the row is removed.
    const QString id = fgSelected->TextMatrix(row, 4);
    const QString kind = fgSelected->TextMatrix(row, 3);
    // On the pack tab only a row of the shown kind can have come from the pack list; otherwise a
    // person of the other kind with the same id would lose its mark. Den lists are already picked
    // by kind in fgSelected_DblClick.
    if (!packList || kind == PackListType) {
        for (int i = 1; i <= sourceCount; ++i) {
            // Clears the mark of the first row with that id; a person not in the list shown leaves
            // the list unchanged.
            if (source->TextMatrix(i, 3) == id) {
                source->SetTextMatrix(i, 0, QString());
                break;
            }
        }
    }
    // The last selected person empties the grid to its header row and disables Assign Now;
    // otherwise the row goes, e.g. removing row 2 of 3 moves row 3 up and SelectedCount becomes 2.
    if (SelectedCount == 1) {
        fgSelected->SetRows(1);
        SelectedCount = 0;
        cmdAssignAward->setEnabled(false);
    } else if (SelectedCount >= 2) {
        fgSelected->RemoveItem(row);
        --SelectedCount;
    }
}

void frmAssignInsignias::fgSelected_DblClick()
{
    const int row = fgSelected->Row();
    // A double-click on the header or on an empty list does nothing.
    if (fgSelected->Rows() <= FlexGrid::FixedRows || row < FlexGrid::FixedRows)
        return;
    // On the pack tab the pack list is the source; on the den tab the row's kind picks the den
    // list.
    if (SSTabAssignInsignias->currentIndex() == 0)
        UnselectPackRow(row);
    else if (fgSelected->TextMatrix(row, 3) == Scout)
        UnselectDenScoutRow(row);
    else
        UnselectDenAdultRow(row);
}

void frmAssignInsignias::ClearSelected()
{
    // Rows are removed from the bottom up down to row 2; SetRows(1) then drops the last one.
    for (int i = SelectedCount; i >= 2; --i)
        fgSelected->RemoveItem(i);
    fgSelected->SetRows(1);
    SelectedCount = 0;
    cmdAssignAward->setEnabled(false);
    // Only the current tab's lists are refilled so their marks vanish, the den lists only when a
    // den was chosen; the other tab's lists are refilled when that tab is shown.
    if (SSTabAssignInsignias->currentIndex() == 1) {
        if (!comDen->currentText().isEmpty() && !ChosenDenSIDText.isEmpty()) {
            FillScoutsByDen();
            FillAdultsByDen();
        }
    } else {
        FillSelectFrom();
    }
}

void frmAssignInsignias::SelectAll(const QString& which)
{
    const WaitCursor wait;
    if (SSTabAssignInsignias->currentIndex() == 0) {
        // Every grid that changes is hidden during the loop; rows already marked are skipped
        // inside selectRow.
        const HiddenWhileChanging hidden{fgSelected, fgSelectFrom};
        for (int i = 1; i <= PackListCount; ++i)
            SelectPackRow(i);
    } else {
        const HiddenWhileChanging hidden{fgSelected, fgSelScoutsFromByDen, fgSelAdultsFromByDen};
        // Only the text "Adults" selects the den's leaders; anything else, the pack button's empty
        // text included, selects its scouts.
        if (which == QStringLiteral("Adults")) {
            for (int i = 1; i <= DenAdultCount; ++i)
                SelectDenRow(i, false);
        } else {
            for (int i = 1; i <= DenScoutCount; ++i)
                SelectDenRow(i, true);
        }
    }
}

// ---- tabs and the kind of the pack list ------------------------------------

void frmAssignInsignias::SSTabAssignInsignias_Click()
{
    RunReported([this] {
        // Marks in a list not refilled may be stale, so each tab change refills the new tab's
        // lists: the pack list for any tab but 1, the den lists only once a den was chosen.
        if (SSTabAssignInsignias->currentIndex() != 1) {
            FillSelectFrom();
        } else if (!comDen->currentText().isEmpty() && !ChosenDenSIDText.isEmpty()) {
            FillAdultsByDen();
            FillScoutsByDen();
        }
    });
}

void frmAssignInsignias::optListOfScouts_Click()
{
    // The kind is set before the refill because FillSelectFrom reads it.
    PackListType = Scout;
    RunReported([this] { FillSelectFrom(); });
}

void frmAssignInsignias::optListOfAdults_Click()
{
    PackListType = Adult;
    RunReported([this] { FillSelectFrom(); });
}

// ---- the date box -----------------------------------------------------------

void frmAssignInsignias::txtAssignDate_DblClick()
{
    // ShowCalendar leaves its choice in the shared CalendarDate; an empty value leaves the box as
    // it is.
    ShowCalendar(this);
    if (!CalendarDate.isEmpty()) {
        txtAssignDate->setText(CalendarDate);
        // Cleared once copied, so the shared value carries no date on to its next reader.
        CalendarDate.clear();
    }
}

bool frmAssignInsignias::txtAssignDate_Validate()
{
    // Used both by the focus check on leaving the box and by cmdAssignAward_Click before writing.
    return ValidDate(txtAssignDate->text());
}

// ---- the commands -----------------------------------------------------------

void frmAssignInsignias::cmdAssignAward_Click()
{
    // The award is judged by the combo box's text: after a clear it is empty even though
    // ChosenAwardSID still holds its last value.
    if (cboAward->currentText().isEmpty()) {
        MsgBox(QStringLiteral("An Award needs to be selected!"), vbOKOnly, QStringLiteral("Error"));
        cboAward->setFocus();
        return;
    }
    // An empty date gets its own message before ValidDate is asked.
    if (txtAssignDate->text().isEmpty()) {
        MsgBox(QStringLiteral("An Assigned Date needs to be entered!"), vbOKOnly, QStringLiteral("Error"));
        return;
    }
    // The button can be reached without leaving the date box (a program
    // click, a key): the date is checked here too before anything is written.
    if (!txtAssignDate_Validate()) {
        txtAssignDate->setFocus();
        return;
    }
    // A database error is reported by RunReported; since AssignAward stops before its clearing
    // steps, the award and date stay filled in.
    RunReported([this] { AssignAward(); });
}

void frmAssignInsignias::AssignAward()
{
    const WaitCursor wait;
    // The date box's text, unchanged: a time of day typed with the date is
    // kept with it.
    const QDateTime assigned = ParseDateTime(txtAssignDate->text());
    // Year and Month come from the same date: a date in the third month of its year gives Month 3.
    const QDate date = assigned.date();
    const QVariant award = int(ChosenAwardSID);

    // One row per selected person, in list order; the engine keeps the two
    // prepared statements for the whole run.
    const QString scoutRow = QStringLiteral(
        "Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, [Year], [Month]) Values (?, ?, ?, ?, ?)");
    const QString adultRow = QStringLiteral(
        "Insert Into Assigned_Awards_Adults (Adult_SID, Insignia_SID, Date_Assigned, [Year], [Month]) Values (?, ?, ?, ?, ?)");

    // Every selected person gets the award, or on an error nobody does.
    {
        dao::Transaction assign(MainDB);
        // The count is fixed before the loop; column 3 of each selected row picks the table and
        // column 4 gives the person's id.
        const int count = SelectedCount;
        for (int i = 1; i <= count; ++i)
            MainDB.Execute(fgSelected->TextMatrix(i, 3) == Scout ? scoutRow : adultRow,
                           {fgSelected->TextMatrix(i, 4).toInt(), award, assigned, date.year(), date.month()});
        assign.Commit();
    }

    // Reached only after the commit: the award and date are cleared for the next assignment, while
    // the selected people stay listed.
    cboAward->clear();
    txtAssignDate->setText(QString());
}

void frmAssignInsignias::cmdClearAll_Click()
{
    // Clears the award list, the date and the selection; the award entries come back on the next
    // drop-down.
    cboAward->clear();
    txtAssignDate->setText(QString());
    RunReported([this] { ClearSelected(); });
}

void frmAssignInsignias::cmdExit_Click()
{
    // Inside an MDI frame the frame is closed rather than the form alone; a free-standing form
    // closes itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}
