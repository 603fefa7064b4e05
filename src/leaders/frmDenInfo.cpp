/*
 * The den window's behaviour: it builds the den fields and two member lists, opens the Dens set in
 * number order into the shared navigator Nav (rsDens and DenCount are references to Nav.Set and
 * Nav.Count), and shows one den at a time. ShowDenRecord copies the current row into the fields,
 * takes DenSID from it and refills both member lists by that id, so the lists always belong to the
 * den whose id is in DenSID. New reserves an id before it touches the screen, and Save writes
 * through rsDens with Edit or AddNew. Member removals and den deletion run their writes in one
 * transaction and then refill the lists. ScoutSIDs and AdultSIDs map list rows to ids by index, so
 * each is cleared and filled together with its list.
 */
#include "leaders/frmDenInfo.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "leaders/DenMembers.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using namespace RecordFields;

namespace {

// Shown by SaveDen when the type box has no entry chosen (index -1), which makes its current text
// empty.
const QString kNoDenType =
    QStringLiteral("A Den Type must be selected. Please select a Den type and Save again.");

// The current year as digits, used for a new den and for a Year Started left blank at save.
QString currentYear()
{
    return QString::number(QDate::currentDate().year());
}

using RecordControls::Button;
using RecordControls::TextBox;

// A group box whose objectName is the member name it is stored in.
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// Sorting stays off so that row k keeps the order of the query, which is the order of ScoutSIDs or
// AdultSIDs.
QListWidget* list(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setSelectionMode(mode);
    l->setSortingEnabled(false);
    return l;
}

} // namespace

const QStringList& frmDenInfo::DenTypes()
{
    // Built once, on the first call. The order here is the order of the type box, and
    // ShowDenRecord maps stored Den_Type text to a box index through indexOf on this list. The
    // last entry is a single blank, which cmdNew_Click selects.
    static const QStringList types{QStringLiteral("Tiger"),           QStringLiteral("Wolf"),
                                   QStringLiteral("Bear"),            QStringLiteral("Webelos (1st Yr)"),
                                   QStringLiteral("Webelos (2nd Yr)"), QStringLiteral(" ")};
    return types;
}

// ---------------------------------------------------------------------------
// Construction and load

frmDenInfo::frmDenInfo(QWidget* parent)
    : SingleRecordWindow(QStringLiteral("Den"), parent)
{
    setObjectName(QStringLiteral("frmDenInfo"));
    setWindowTitle(QStringLiteral("Den Information"));
    // The window is destroyed when it closes, so all state here lives only as long as one opening.
    setAttribute(Qt::WA_DeleteOnClose);

    buildUi();
    // In the order first, previous, next, last, new, save, delete; the eighth slot is left empty.
    Nav.SetButtons({cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdNew, cmdSave, cmdDelete, nullptr});
    Nav.SetCaptionLabel(lblRecordInfo);
    // Enter saves. Esc is bound to no button: Delete asks no question, so one
    // key would delete the den and release its members.
    keys_ = new DialogKeys(this, cmdSave, nullptr);
    // Must follow buildUi, since it connects the widgets created there.
    connectHandlers();

    // Load.
    OpenDens();
}

frmDenInfo::~frmDenInfo() = default;

void frmDenInfo::buildUi()
{
    // --- The den ---------------------------------------------------------------
    FraDen = frame(this, "FraDen", QStringLiteral("Den"));
    txtDenNumber = TextBox(FraDen, "txtDenNumber", 2);
    txtDenName = TextBox(FraDen, "txtDenName", 40);
    comDenType = new QComboBox(FraDen);
    comDenType->setObjectName(QStringLiteral("comDenType"));
    comDenType->addItems(DenTypes());
    // No type is chosen until a den is shown or New sets one.
    comDenType->setCurrentIndex(-1);
    txtYearStarted = TextBox(FraDen, "txtYearStarted", 4);
    txtActive = new EventCombo(FraDen);
    txtActive->setObjectName(QStringLiteral("txtActive"));
    txtActive->setEditable(true);
    // Typed texts stay as typed: no completion from the entries.
    txtActive->setCompleter(nullptr);
    txtActive->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    // The Active box starts blank instead of showing its first entry "Y".
    txtActive->setEditText(QString());
    {
        auto* g = new QGridLayout(FraDen);
        g->addWidget(new QLabel(QStringLiteral("Number:")), 0, 0);
        g->addWidget(txtDenNumber, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Name:")), 1, 0);
        g->addWidget(txtDenName, 1, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Type:")), 2, 0);
        g->addWidget(comDenType, 2, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Year Started:")), 3, 0);
        g->addWidget(txtYearStarted, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Active:")), 3, 2);
        g->addWidget(txtActive, 3, 3);
        g->setColumnStretch(3, 1);
    }

    // --- The members ---------------------------------------------------------------
    FraScouts = frame(this, "FraScouts", QStringLiteral("Scouts"));
    // Each click toggles one entry.
    lstScouts = list(FraScouts, "lstScouts", QAbstractItemView::MultiSelection);
    cmdAddScouts = Button(FraScouts, "cmdAddScouts", QStringLiteral("Add"));
    cmdDelScouts = Button(FraScouts, "cmdDelScouts", QStringLiteral("Del"));
    FraDenLeaders = frame(this, "FraDenLeaders", QStringLiteral("Den Leaders"));
    lstAdults = list(FraDenLeaders, "lstAdults", QAbstractItemView::SingleSelection);
    cmdAddDenLeader = Button(FraDenLeaders, "cmdAddDenLeader", QStringLiteral("Add"));
    cmdDelDenLeader = Button(FraDenLeaders, "cmdDelDenLeader", QStringLiteral("Del"));
    // Both member frames get the same layout: the list takes the extra height above a row with
    // Add, Del and a stretch.
    for (auto [f, l, add, del] : {std::tuple{FraScouts, lstScouts, cmdAddScouts, cmdDelScouts},
                                  std::tuple{FraDenLeaders, lstAdults, cmdAddDenLeader, cmdDelDenLeader}}) {
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(del);
        buttons->addStretch(1);
        auto* v = new QVBoxLayout(f);
        v->addWidget(l, 1);
        v->addLayout(buttons);
    }

    // --- Record commands, navigation, caption -------------------------------------------
    MakeCommands(this);

    auto* members = new QHBoxLayout;
    members->addWidget(FraScouts, 1);
    members->addWidget(FraDenLeaders, 1);

    // Den frame on top, the two member frames sharing the extra height, then the navigation and
    // command rows.
    auto* top = new QVBoxLayout(this);
    top->addWidget(FraDen);
    top->addLayout(members, 1);
    top->addLayout(NavigationRow());
    top->addLayout(CommandRow());
}

void frmDenInfo::connectHandlers()
{
    ConnectCommands();
    connect(cmdAddScouts, &QPushButton::clicked, this, &frmDenInfo::cmdAddScouts_Click);
    connect(cmdAddDenLeader, &QPushButton::clicked, this, &frmDenInfo::cmdAddDenLeader_Click);
    connect(cmdDelScouts, &QPushButton::clicked, this, &frmDenInfo::cmdDelScouts_Click);
    connect(cmdDelDenLeader, &QPushButton::clicked, this, &frmDenInfo::cmdDelDenLeader_Click);

    // Every change of a field marks the den as changed.
    for (QLineEdit* e : {txtDenNumber, txtDenName, txtYearStarted})
        connect(e, &QLineEdit::textChanged, this, [this] { Nav.MarkChanged(); });
    // currentIndexChanged also fires for changes made in code; ShowDenRecord undoes that with
    // MarkUnchanged at its end. activated also fires when the entry already shown is picked again.
    connect(comDenType, &QComboBox::currentIndexChanged, this, [this] { Nav.MarkChanged(); });
    connect(comDenType, &QComboBox::activated, this, [this] { Nav.MarkChanged(); });
    connect(txtActive, &EventCombo::ChangedOrPicked, this, [this] { Nav.MarkChanged(); });
}

// ---------------------------------------------------------------------------
// Public operations

int frmDenInfo::GetDenSID() const
{
    return DenSID;
}

QString frmDenInfo::GetAdultSidListStr() const
{
    // Built by FillDenLeaders and cleared by ClearDenFields; for leaders 12 and 7 it reads "12,
    // 7".
    return AdultSidList;
}

// ---------------------------------------------------------------------------
// The set and the den on screen

void frmDenInfo::OpenDens()
{
    RunReported([&] {
        // Nav.Open fills Nav.Count, which is read as DenCount right after.
        Nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Dens Order by Den_Number")));
        if (DenCount == 0) {
            // The caption stays empty until something happens.
            DisableDenFields();
            // Position "0" marks the empty state; cmdNew_Click checks for it to enable the fields
            // again.
            CurrentPosition = QStringLiteral("0");
            SetNavButtons();
            // No den is stored, so nothing can be linked to one.
            SetMemberButtons(false);
        } else {
            CurrentPosition = QStringLiteral("1");
            ShowRecordInfo();
            // Moves to the first row before its Den_SID is read and shown.
            rsDens.MoveFirst();
            DenSID = rsDens.Value(QStringLiteral("Den_SID")).toInt();
            ShowDenRecord();
            SetNavButtons();
        }
    });
}

void frmDenInfo::ShowDenRecord()
{
    // With an empty set there is no current row to read.
    if (DenCount < 1)
        return;
    RunReported([&] {
        ShowText(txtDenNumber, ShowAsText(rsDens.Value(QStringLiteral("Den_Number"))));
        ShowText(txtDenName, ShowAsText(rsDens.Value(QStringLiteral("Den_Name"))));
        // A type that names no entry (empty, missing or unknown) shows no
        // entry chosen, so that Save asks for one instead of writing the type
        // shown before.
        comDenType->setCurrentIndex(DenTypes().indexOf(Text(rsDens.Value(QStringLiteral("Den_Type")))));
        {
            const QVariant year = rsDens.Value(QStringLiteral("Year_Started"));
            // A null year shows as "0", not as a blank box.
            ShowText(txtYearStarted, year.isNull() ? QStringLiteral("0") : ShowAsText(year));
        }
        txtActive->SetTextRun(Text(rsDens.Value(QStringLiteral("Active"))));
        // Read before the lists are filled, because both list queries bind DenSID.
        DenSID = rsDens.Value(QStringLiteral("Den_SID")).toInt();
        lstScouts->clear();
        lstAdults->clear();
        FillDenScouts();
        FillDenLeaders();
        // Last, because filling the boxes fires the handlers that mark the den as changed.
        Nav.MarkUnchanged();
    });
}

// Used by New and by the empty state; New sets the type itself afterwards.
void frmDenInfo::ClearDenFields()
{
    // The type box keeps its entry.
    for (QLineEdit* e : {txtDenNumber, txtDenName, txtYearStarted})
        e->setText(QString());
    txtActive->SetTextRun(QString());
    lstScouts->clear();
    lstAdults->clear();
    ScoutSIDs.clear();
    AdultSIDs.clear();
    AdultSidList.clear();
}

void frmDenInfo::DisableDenFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtDenNumber, txtDenName, comDenType, txtYearStarted, txtActive,
                                                      lstScouts, lstAdults})
        w->setEnabled(false);
}

void frmDenInfo::EnableDenFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtDenNumber, txtDenName, comDenType, txtYearStarted, txtActive,
                                                      lstScouts, lstAdults})
        w->setEnabled(true);
}

frmDenInfo::SaveResult frmDenInfo::SaveDen()
{
    // True only when no entry is chosen (index -1).
    if (comDenType->currentText().isEmpty()) {
        MsgBox(kNoDenType, vbOKOnly, QStringLiteral("Save Error"));
        return SaveResult::Refused;
    }
    // Checked before any write, so a number too long for its box starts no edit.
    if (!NumberBoxesFit({txtDenNumber, txtYearStarted}))
        return SaveResult::Kept;
    // Stays Failed when the lambda throws before its last line.
    SaveResult result = SaveResult::Failed;
    RunReported([&] {
        // A blank year is written as the current year and stays on screen as such.
        if (txtYearStarted->text().isEmpty())
            txtYearStarted->setText(currentYear());
        // Kept aside because NewRecord is cleared further down, after the write.
        const bool adding = NewRecord;
        // AddNew is called only when the set's edit mode is not 2, so a new row left pending by an
        // earlier refused save is reused and not started again.
        if (!adding)
            rsDens.Edit();
        else if (rsDens.EditMode() != 2)
            rsDens.AddNew();
        try {
            // Val takes the number at the start of the text, as in the other record windows.
            rsDens.Fields(QStringLiteral("Den_Number")) = Val(txtDenNumber->text());
            rsDens.Fields(QStringLiteral("Den_Name")) = txtDenName->text();
            rsDens.Fields(QStringLiteral("Den_Type")) = comDenType->currentText();
            rsDens.Fields(QStringLiteral("Year_Started")) = Val(txtYearStarted->text());
            rsDens.Fields(QStringLiteral("Active")) = txtActive->currentText();
            // Only a new row gets its id, the one NewRecordSID reserved in cmdNew_Click.
            if (adding)
                rsDens.Fields(QStringLiteral("Den_SID")) = DenSID;
            rsDens.Update();
        } catch (...) {
            // A refused edit writes nothing; a refused new den stays pending
            // with the typed values on screen.
            if (!adding && rsDens.EditMode() == 1)
                rsDens.CancelUpdate();
            // Rethrown so that RunReported reports it and the result stays Failed.
            throw;
        }
        if (adding) {
            // A den added while the window is open stays at the end of the
            // open set; number order applies when the set is opened again.
            DenCount = DenCount + 1;
            // With 3 dens open, adding one gives DenCount 4, position 4, and the cursor on the
            // last row, the one just added.
            Nav.SetPosition(DenCount);
            rsDens.MoveLast();
            // The new den is the last row, so there is nothing after it to move to.
            cmdNext->setEnabled(false);
            cmdLast->setEnabled(false);
        }
        NewRecord = false;
        ShowRecordInfo();
        SetNavButtons();
        // The fields are not read back: they keep the text as typed.
        result = SaveResult::Written;
    });
    return result;
}

bool frmDenInfo::SaveForPrompt()
{
    const SaveResult result = SaveDen();
    // Written and Refused both let the caller go on; nothing is written when the type is missing.
    return result != SaveResult::Failed && result != SaveResult::Kept;
}

QWidget* frmDenInfo::FirstField() const
{
    return txtDenNumber;
}

bool frmDenInfo::StoredDenShown() const
{
    // False for a pending new den, whose id is reserved but has no row yet.
    return !NewRecord && DenCount > 0;
}

void frmDenInfo::SetMemberButtons(bool on)
{
    for (QPushButton* b : {cmdAddScouts, cmdDelScouts, cmdAddDenLeader, cmdDelDenLeader})
        b->setEnabled(on);
}

void frmDenInfo::EnterEmptyState()
{
    ClearDenFields();
    DisableRecordButtons();
    DisableDenFields();
    // Also written by Nav's count, since DenCount refers to it.
    DenCount = 0;
    CurrentPosition = QStringLiteral("0");
    // No den is stored: no member can be linked.
    SetMemberButtons(false);
}

// ---------------------------------------------------------------------------
// The member lists

void frmDenInfo::FillDenScouts()
{
    RunReported([&] {
        // The list and its id vector are cleared together so that entry k and ScoutSIDs[k] stay
        // matched.
        lstScouts->clear();
        ScoutSIDs.clear();
        // Only active scouts assigned to this den, by last name, first name and middle initial;
        // list order is vector order.
        rsDenScouts = MainDB.OpenRecordset(QStringLiteral("Select * From Scouts Where Assigned_Den_SID = ? And "
                                                          "Active = 'Y' Order by Last_Name, First_Name, MI"),
                                           dao::dbOpenDynaset, {DenSID});
        for (; !rsDenScouts.IsEOF(); rsDenScouts.MoveNext()) {
            lstScouts->addItem(DenMembers::ListEntry(rsDenScouts.Value(QStringLiteral("First_Name")),
                                                     rsDenScouts.Value(QStringLiteral("MI")),
                                                     rsDenScouts.Value(QStringLiteral("Last_Name"))));
            ScoutSIDs << rsDenScouts.Value(QStringLiteral("Scout_SID")).toInt();
        }
    });
}

void frmDenInfo::FillDenLeaders()
{
    RunReported([&] {
        lstAdults->clear();
        AdultSIDs.clear();
        AdultSidList.clear();
        // One entry per position: an adult with two positions in the den is
        // listed twice.
        rsDenLeaders = MainDB.OpenRecordset(
            QStringLiteral("Select Adults.Adult_SID, Adults.First_Name, Adults.MI, Adults.Last_Name From Adults "
                           "Inner Join Leader_Den_Assignments On Adults.Adult_SID = Leader_Den_Assignments.Adult_SID "
                           "Where Leader_Den_Assignments.Den_SID = ? And Adults.Active = 'Y' "
                           "Order by Adults.Last_Name, Adults.First_Name, Adults.MI"),
            dao::dbOpenDynaset, {DenSID});
        for (; !rsDenLeaders.IsEOF(); rsDenLeaders.MoveNext()) {
            lstAdults->addItem(DenMembers::ListEntry(rsDenLeaders.Value(QStringLiteral("First_Name")),
                                                     rsDenLeaders.Value(QStringLiteral("MI")),
                                                     rsDenLeaders.Value(QStringLiteral("Last_Name"))));
            const int sid = rsDenLeaders.Value(QStringLiteral("Adult_SID")).toInt();
            AdultSIDs << sid;
            // The separator goes before every id except the first: 12, then 7 gives "12, 7".
            if (!AdultSidList.isEmpty())
                AdultSidList += QStringLiteral(", ");
            AdultSidList += QString::number(sid);
        }
    });
}

void frmDenInfo::ShowAddScouts()
{
    // The picker reads GetDenSID and GetAdultSidListStr from this window when it loads.
    Windows::Show(QStringLiteral("dlgAddScouts"), this);
}

void frmDenInfo::ShowAddAdults()
{
    Windows::Show(QStringLiteral("dlgAddAdults"), this);
}

void frmDenInfo::ReleaseDenScouts(bool all)
{
    RunReported([&] {
        // Commit is reached only when every row was written; a throw skips it.
        dao::Transaction release(MainDB);
        ReleaseScoutRows(all);
        release.Commit();
    });
    // Refilled whatever the outcome, so the list shows what is stored.
    FillDenScouts();
}

void frmDenInfo::RemoveDenLeaders(bool all)
{
    RunReported([&] {
        dao::Transaction remove(MainDB);
        RemoveLeaderRows(all);
        remove.Commit();
    });
    FillDenLeaders();
}

void frmDenInfo::ReleaseScoutRows(bool all)
{
    // Bounded by both the list and its id vector, so a mismatch between them never reads past
    // either.
    for (int k = 0; k < lstScouts->count() && k < ScoutSIDs.size(); ++k) {
        if (!all && !lstScouts->item(k)->isSelected())
            continue;
        // This replaces the list's query set; the FillDenScouts that follows opens it again.
        rsDenScouts = MainDB.OpenRecordset(QStringLiteral("Select * From Scouts Where Scout_SID = ?"),
                                           dao::dbOpenDynaset, {ScoutSIDs[k]});
        // A scout that no longer exists is skipped.
        if (rsDenScouts.RecordCount() == 0)
            continue;
        rsDenScouts.Edit();
        // A null value clears the scout's den assignment.
        rsDenScouts.Fields(QStringLiteral("Assigned_Den_SID")) = QVariant();
        rsDenScouts.Update();
    }
}

void frmDenInfo::RemoveLeaderRows(bool all)
{
    // An adult listed twice loses all his positions here on the first matching entry; the second
    // delete finds no rows left.
    for (int k = 0; k < lstAdults->count() && k < AdultSIDs.size(); ++k) {
        if (!all && !lstAdults->item(k)->isSelected())
            continue;
        // All of the adult's positions in this den.
        MainDB.Execute(QStringLiteral("Delete From Leader_Den_Assignments Where Adult_SID = ? And Den_SID = ?"),
                       {AdultSIDs[k], DenSID});
    }
}

// ---------------------------------------------------------------------------
// Handlers

void frmDenInfo::cmdNew_Click()
{
    RunReported([&] {
        // The id first: a table whose ids are used up starts no new den.
        const int sid = NewRecordSID(MainDB, QStringLiteral("Dens"));
        // Only the empty state left the fields disabled.
        if (CurrentPosition == QLatin1String("0"))
            EnableDenFields();
        // The reserved id has no row yet, so members cannot be linked until the den is saved.
        SetMemberButtons(false);
        DenSID = sid;
        Nav.BeginNew();
        ClearDenFields();
        // After ClearDenFields, so the new den counts as changed even before anything is typed.
        Nav.MarkChanged();
        cmdNew->setEnabled(false);
        cmdDelete->setEnabled(false);
        txtActive->SetTextRun(QStringLiteral("Y"));
        // Selects the last entry, the single blank.
        comDenType->setCurrentIndex(int(DenTypes().size()) - 1);
        txtYearStarted->setText(currentYear());
        txtDenNumber->setFocus();
        // Set last, after the clearing and the defaults above.
        NewRecord = true;
        ShowRecordInfo();
        SetNavButtons();
    });
}

void frmDenInfo::cmdSave_Click()
{
    const SaveResult result = SaveDen();
    // Returns before the focus moves, so the box SaveDen pointed to keeps it.
    if (result == SaveResult::Kept)
        return; // Save stays on, the focus in the box to put right
    txtDenNumber->setFocus();
    if (result == SaveResult::Failed)
        return; // reported: the den stays as it is, Save on
    // Reached for Written and for Refused.
    Nav.MarkUnchanged();
    // A new den refused for its missing type is still pending: New, Delete
    // and the member buttons stay off until it is saved or cancelled.
    if (!NewRecord) {
        cmdNew->setEnabled(true);
        cmdDelete->setEnabled(true);
        SetMemberButtons(true);
    }
}

void frmDenInfo::cmdCancel_Click()
{
    RunReported([&] {
        // The edits are dropped first, so moving to another den asks no question.
        Nav.MarkUnchanged();
        cmdNew->setEnabled(true);
        cmdDelete->setEnabled(true);
        if (NewRecord) {
            // True when a stored den is left to show; otherwise the window goes to its empty
            // state.
            if (Nav.DropNewToLast()) {
                ShowDenRecord();
                Nav.MarkUnchanged();
                SetMemberButtons(true);
            } else {
                EnterEmptyState();
            }
        } else {
            // The stored values replace the edits.
            ShowDenRecord();
        }
        ShowRecordInfo();
        SetNavButtons();
    });
}

void frmDenInfo::cmdDelete_Click()
{
    RunReported([&] {
        if (DenCount != 0) {
            // The den's listed (active) scouts lose their den and its listed
            // leaders their positions in it, together with the den's row or
            // not at all.
            {
                // The scouts, the leader rows and the den's row are removed together or not at
                // all.
                dao::Transaction remove(MainDB);
                ReleaseScoutRows(true);
                RemoveLeaderRows(true);
                // Deletes the current row of the open set.
                rsDens.Delete();
                remove.Commit();
            }
            FillDenScouts();
            FillDenLeaders();
            // Recount refreshes DenCount, which is checked just below.
            Nav.Recount();
        }
        // DenCount 0 after the delete means the last den is gone.
        if (DenCount > 0) {
            Nav.MoveAfterDelete();
            ShowDenRecord();
        } else {
            EnterEmptyState();
        }
        ShowRecordInfo();
    });
}

void frmDenInfo::cmdAddScouts_Click()
{
    // Ignored while a new den is pending or no den is stored.
    if (!StoredDenShown())
        return;
    ShowAddScouts();
    // The den's stored values replace any edits; both lists are refilled.
    ShowDenRecord();
}

void frmDenInfo::cmdAddDenLeader_Click()
{
    if (!StoredDenShown())
        return;
    // The picker for leaders; ShowDenRecord then refills both lists, as it does after the scout
    // picker.
    ShowAddAdults();
    ShowDenRecord();
}

void frmDenInfo::cmdDelScouts_Click()
{
    if (!StoredDenShown())
        return;
    // false: only the selected entries are released.
    ReleaseDenScouts(false);
}

void frmDenInfo::cmdDelDenLeader_Click()
{
    if (!StoredDenShown())
        return;
    RemoveDenLeaders(false);
}
