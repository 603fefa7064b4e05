#include "scouts/frmScouts.h"

#include "core/LeaveCheck.h"
#include "core/Module1.h"
#include "platform/MsgBox.h"
#include "scouts/frmScoutsParts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The window, its den lists and the find. The record's fields, display and
// save are in frmScoutsRecord.cpp; the award page in frmScoutsAwards.cpp.

using namespace RecordFields;
using namespace ScoutWindow;

namespace {

const QString kNoDens = QStringLiteral(
    "There is no Active Den(s) available to select from. Please create or activate a Den in the Den From.");


} // namespace

// ---------------------------------------------------------------------------
// Construction and load

frmScouts::frmScouts(QWidget* parent)
    : ListRecordWindow({.Noun = QStringLiteral("Scout"),
                        .Table = QStringLiteral("Scouts"),
                        .KeyField = QStringLiteral("Scout_SID"),
                        .FindDialog = QStringLiteral("dlgFindScout"),
                        .AwardAdder = QStringLiteral("frmAddPellmark"),
                        .TrimmedInitialTest = false},
                       parent)
{
    setObjectName(QStringLiteral("frmScouts"));
    setWindowTitle(QStringLiteral("Scout Information"));

    buildUi();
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
    MakeList(QStringLiteral("Scouts"), "lbScouts");
    Label4 = Label(frmScoutList, QStringLiteral("Den:"), "Label4");
    auto* denRow = new QHBoxLayout;
    denRow->addWidget(Label4);
    denRow->addWidget(cmbSelectedDens, 1);
    LayOutList()->insertLayout(0, denRow);

    // --- Record buttons, den combo, caption, navigation ------------------------
    MakeCommands();
    lblDen = Label(this, QStringLiteral("Den:"), "lblDen");
    comDen = EditableCombo(this, "comDen");
    // Wide enough for the longest den texts ("Webelos (2nd Yr) Den 12").
    RecordControls::WideEnoughFor(comDen, QStringLiteral("Webelos (2nd Yr) Den 12"));
    RecordControls::WideEnoughFor(cmbSelectedDens, QStringLiteral("Webelos (2nd Yr) Den 12"));
    MakeNavigation();

    // --- The record's pages ------------------------------------------------------
    MakePages("tabScout");
    BuildScoutInfoPage();
    MakeAwardPage("lblScoutName", "fgScoutsAwards", 6, &cmdEditAward);
    txtScoutNote = MakeNotePage("txtScoutNote");

    // --- The window ----------------------------------------------------------
    auto* commands = CommandRow();
    commands->addWidget(lblDen);
    commands->addWidget(comDen, 1);
    LayOut(commands);
}

void frmScouts::connectHandlers()
{
    // Enter saves; Esc cancels.
    ConnectShared(cmdCancel);
    comDen->DropDown = [this] {
        // Refreshes the den entries only: an open edit or new record stays
        // as it is, and the filter and the open set are left alone.
        FillDenCombo(true);
        return true;
    };
    connect(comDen, &EventCombo::ChangedOrPicked, this, &frmScouts::comDen_Change);
    connect(cmdEditAward, &QPushButton::clicked, this, &frmScouts::EditAward);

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

    // The dates are checked when the user leaves their box.
    CheckDateOnLeave(this, txtDOB);
    CheckDateOnLeave(this, txtPackStartDate);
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

void frmScouts::SetFindData(const QString& first, const QString& last, const QString& mi)
{
    FindFirst = first;
    FindLast = last;
    FindMI = mi;
}

// ---------------------------------------------------------------------------
// The set and the find

QString frmScouts::DenCondition() const
{
    return QStringLiteral(" Assigned_Den_SID = ? ");
}

void frmScouts::SearchScouts()
{
    // The find conditions, then the view and the den filter, in the name
    // order shown.
    const FindConditions find = NameConditions();
    ListStatement search;
    search.params = find.Params();
    const QString where = BuildScoutWhere(find.WhereClause(), search.params);
    search.sql = QStringLiteral("Select * From Scouts ") + where + BuildScoutOrder();
    SearchWith(search, QStringLiteral("No data found for the selected search criteria"));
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
