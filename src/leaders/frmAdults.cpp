// The adult window: construction, its layout, the den filter and the find.
// The record's fields, the award page and the positions grid are in the
// frmAdults*.cpp files beside this one; the list, navigation and the record
// commands are the list-and-record window's (core/ListRecordWindow.cpp).

#include "leaders/frmAdults.h"

#include "core/LeaveCheck.h"
#include "core/Module1.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ListWindow;
using namespace RecordControls;

namespace {

const QString kNoDens = QStringLiteral(
    "There is no Active Den(s) available to select from. Please create or activate Den(s) in the Den From.");

} // namespace

// ---------------------------------------------------------------------------
// Construction and load

frmAdults::frmAdults(QWidget* parent)
    : ListRecordWindow({.Noun = QStringLiteral("Adult"),
                        .Table = QStringLiteral("Adults"),
                        .KeyField = QStringLiteral("Adult_SID"),
                        .FindDialog = QStringLiteral("dlgFindAdult"),
                        .AwardAdder = QStringLiteral("frmAddAdultAwards"),
                        // An initial of blanks alone counts as none.
                        .TrimmedInitialTest = true},
                       parent)
{
    setObjectName(QStringLiteral("frmAdults"));
    setWindowTitle(QStringLiteral("Adult Information"));

    buildUi();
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

// ---------------------------------------------------------------------------
// The layout

void frmAdults::buildUi()
{
    BuildListFrame();
    BuildCommands();
    MakePages("tabAdult");
    BuildAdultInfoPage();
    MakeAwardPage("lblAdultName", "fgAdultsAwards", 4);
    txtNote = MakeNotePage("txtNote");

    auto* commands = CommandRow();
    commands->addWidget(Label7);
    commands->addWidget(comActive);
    commands->addStretch(1);
    LayOut(commands);
}

void frmAdults::BuildListFrame()
{
    // The den filter stands above the list, without a label.
    MakeList(QStringLiteral("Adults"), "lbAdults");
    LayOutList()->insertWidget(0, cmbSelectedDens);
}

void frmAdults::BuildCommands()
{
    // The record commands, then Active beside them, then the navigation.
    MakeCommands();
    Label7 = Label(this, QStringLiteral("Active:"), "Label7");
    comActive = named(new QComboBox(this), "comActive");
    comActive->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    MakeNavigation();
}

void frmAdults::BuildAdultInfoPage()
{
    // Page 1: "Adult Information".
    frmeAdultInfo = named(new QFrame, "frmeAdultInfo");
    frmeAdultInfo->setFrameShape(QFrame::NoFrame);
    BuildNameFrame();
    BuildAddressFrame();
    BuildOtherFrame();
    BuildPositionsFrame();

    auto* g = new QGridLayout(frmeAdultInfo);
    g->addWidget(fraName, 0, 0, 1, 2);
    g->addWidget(fraAddress, 1, 0);
    g->addWidget(fraOther, 1, 1);
    g->addWidget(fraPositions, 2, 0, 1, 2);
    g->setRowStretch(2, 1);
    tabAdult->addTab(frmeAdultInfo, QStringLiteral("Adult Information"));
}

void frmAdults::BuildNameFrame()
{
    MakeNameFrame(frmeAdultInfo, QStringLiteral("Adult Name/Date of Birth"), QStringLiteral("MI"), 0);
}

void frmAdults::BuildAddressFrame()
{
    fraAddress = Frame(frmeAdultInfo, "fraAddress", QStringLiteral("Address/Phone"));
    txtEmail = TextBox(fraAddress, "txtEmail", 100);
    txtAddress = TextBox(fraAddress, "txtAddress", 40);
    txtCity = TextBox(fraAddress, "txtCity", 25);
    txtState = TextBox(fraAddress, "txtState", 30);
    txtZip = TextBox(fraAddress, "txtZip", 10);
    txtPhone = TextBox(fraAddress, "txtPhone", 20);
    txtWorkPhone = TextBox(fraAddress, "txtWorkPhone", 20);
    for (QLineEdit* phone : {txtPhone, txtWorkPhone})
        WideEnoughFor(phone, TypicalPhone);
    WideEnoughFor(txtCity, TypicalCity);
    auto* g = new QGridLayout(fraAddress);
    AddRow(g, 0, 0, QStringLiteral("E-mail:"), txtEmail, 3);
    AddRow(g, 1, 0, QStringLiteral("Address"), txtAddress, 3);
    AddRow(g, 2, 0, QStringLiteral("City"), txtCity);
    AddRow(g, 2, 2, QStringLiteral("State"), txtState);
    AddRow(g, 3, 0, QStringLiteral("Zip Code:"), txtZip);
    AddRow(g, 4, 0, QStringLiteral("Home Phone"), txtPhone);
    AddRow(g, 4, 2, QStringLiteral("Work Phone"), txtWorkPhone);
}

void frmAdults::BuildOtherFrame()
{
    fraOther = Frame(frmeAdultInfo, "fraOther", QStringLiteral("Other Information"));
    txtYearsInScouts = TextBox(fraOther, "txtYearsInScouts", 2);
    txtYearsInOtherPack = TextBox(fraOther, "txtYearsInOtherPack", 2);
    txtPackStartDate = TextBox(fraOther, "txtPackStartDate", 10);
    auto* g = new QGridLayout(fraOther);
    AddRow(g, 0, 0, QStringLiteral("Years In Scouts:"), txtYearsInScouts);
    AddRow(g, 1, 0, QStringLiteral("Years In Other Pack:"), txtYearsInOtherPack);
    AddRow(g, 2, 0, QStringLiteral("Pack Start Date:"), txtPackStartDate);
    g->setRowStretch(3, 1);
}

void frmAdults::BuildPositionsFrame()
{
    // The positions the adult holds: the grid above its three buttons.
    fraPositions = Frame(frmeAdultInfo, "fraPositions", QStringLiteral("Positions Held in Pack"));
    cmdAddDenAssn = Button(fraPositions, "cmdAddDenAssn", QStringLiteral("Add"));
    cmdDelDenAssn = Button(fraPositions, "cmdDelDenAssn", QStringLiteral("Delete"));
    cmdEditDenAssn = Button(fraPositions, "cmdEditDenAssn", QStringLiteral("Edit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddDenAssn);
    buttons->addWidget(cmdDelDenAssn);
    buttons->addWidget(cmdEditDenAssn);
    buttons->addStretch(1);
    auto* fl = new QVBoxLayout(fraPositions);
    fl->addLayout(buttons);
    MakePositionsGrid();
}

void frmAdults::connectHandlers()
{
    // Enter saves; Esc presses Delete, which asks first.
    ConnectShared(cmdDelete);
    connect(cmdAddDenAssn, &QPushButton::clicked, this, &frmAdults::AddPosition);
    connect(cmdEditDenAssn, &QPushButton::clicked, this, &frmAdults::EditPosition);
    connect(cmdDelDenAssn, &QPushButton::clicked, this, &frmAdults::DeletePositionAsked);

    // Every edit of the record marks it as changed.
    for (QLineEdit* e : {txtFirst, txtMi, txtLast, txtDOB, txtEmail, txtAddress, txtCity, txtState, txtZip, txtPhone,
                         txtWorkPhone, txtYearsInScouts, txtYearsInOtherPack, txtPackStartDate})
        connect(e, &QLineEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    connect(txtNote, &QPlainTextEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    connect(comActive, &QComboBox::currentIndexChanged, this, [this] { Nav.MarkChanged(); });
    connect(comActive, &QComboBox::activated, this, [this] { Nav.MarkChanged(); });

    // The dates are checked when the user leaves their box.
    CheckDateOnLeave(this, txtPackStartDate);
    CheckDateOnLeave(this, txtDOB);
}

// ---------------------------------------------------------------------------
// The den filter

int frmAdults::GetDenSID(const QString& denText) const
{
    return denText.isEmpty() ? -1 : DenSIDOfText(cmbSelectedDens, denText, Filters.DenEntries());
}

QString frmAdults::DenCondition() const
{
    return QStringLiteral(" Adult_SID In (Select Leader_Den_Assignments.Adult_SID ")
        + QStringLiteral(" From Leader_Den_Assignments ") + QStringLiteral(" Where Leader_Den_Assignments.Den_SID = ?")
        + QStringLiteral(" ) ");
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

// ---------------------------------------------------------------------------
// The list, Delete and the find

void frmAdults::ShowSelectedRecord()
{
    ShowAdultRecord();
    PopulateDenAssignments();
    SetNavButtons();
}

void frmAdults::DeleteDependents()
{
    const QVariant sid = rsAdults.Value(QStringLiteral("Adult_SID"));
    DeleteAwardsOfAdult();
    MainDB.Execute(QStringLiteral("Delete From Leader_Den_Assignments Where Adult_SID = ?"), {sid});
    MainDB.Execute(QStringLiteral("Delete From Leader_Pack_Assn Where Leader_SID = ?"), {sid});
}

void frmAdults::SetFindData(const QString& first, const QString& last, const QString& mi, int denSID)
{
    FindFirst = first;
    FindLast = last;
    FindMI = mi;
    FindDenSID = denSID;
}

void frmAdults::SearchAdults()
{
    // By last name, first name and initial. The den criterion selects the
    // adults who hold a den position in that den, as the den filter does.
    FindConditions find = NameConditions();
    if (FindDenSID >= 0)
        find.Add(QStringLiteral("Adult_SID In (Select Leader_Den_Assignments.Adult_SID From Leader_Den_Assignments "
                                "Where Leader_Den_Assignments.Den_SID = ?)"),
                 FindDenSID);
    SearchWith({QStringLiteral("Select * From Adults") + find.WhereClause()
                    + QStringLiteral(" Order by Last_Name, First_Name, MI"),
                find.Params()},
               QStringLiteral("No data found for the selected search cryteria"));
}
