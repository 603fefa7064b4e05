#pragma once
// The scout window: the list of scouts with its filters (view, name order,
// den) on the left, one scout's record on three pages on the right, the
// navigation buttons, the position caption and the record commands. It is a
// child window of the main window, in the window slot "frmScouts"
// (core/Windows.h): other windows reach the one scout window through
// Windows::Find<frmScouts>("frmScouts") or Windows::Load<frmScouts>("frmScouts").
//
// The list, the filters, the moves, the record commands, the find and the
// frame of the award page are the list-and-record window's
// (core/ListRecordWindow.h); here are what is the scout's own: the den box,
// the parents and their den-leader links, the record's fields, and the award
// history's columns with its Edit button. Its sources follow the window's
// parts: frmScouts.cpp (the window, its den lists and the find),
// frmScoutsRecord.cpp (the record's fields, display and save) and
// frmScoutsAwards.cpp (the award page).

#include "core/ListRecordWindow.h"

class QCheckBox;
class QFrame;

class frmScouts : public ListRecordWindow {
    Q_OBJECT
public:
    explicit frmScouts(QWidget* parent = nullptr);
    ~frmScouts() override;

    // --- Public operations, in the order other windows know them ----------
    // (GetDenName, SetFind, SetSelectAll, PopulateNavLB and ReloadAwardGrid
    // are the list-and-record window's.)
    void SetParentDenLeaderSID(int sid);
    int GetDenSIDPub() const;
    int GetDenSID(const QString& denText) const override;
    void SetFindData(const QString& first, const QString& last, const QString& mi);
    int GetScoutSID();

    // --- Controls (objectName = member name) --------------------------------
    // The list, the filters, the commands, the navigation and the fields
    // both records have: ListRecordWindow.
    QListWidget*& lbScouts = NameList;
    QLabel* Label4;
    QLabel* lblDen;
    EventCombo* comDen;

    QTabWidget*& tabScout = RecordPages;
    QFrame* frmeScoutInfo;
    QLineEdit* txtSchool;
    QComboBox* comWasTiger;
    QLineEdit* txtBSANum;
    QLineEdit* txtGrade;
    QComboBox* cmbBoysLife;

    QTabWidget* SSTab1;
    QLineEdit* txtParent1;
    QLineEdit* txtParent1HPhone;
    QLineEdit* txtParent1WPhone;
    QLineEdit* txtParent1Email;
    QGroupBox* fraP1UseAddress;
    QRadioButton* optP1UseScoutAdd;
    QRadioButton* optParent1UseAltAdd;
    QCheckBox* chkP1IncludeCorr;
    QCheckBox* chkP1DenLeader;
    QLineEdit* txtParent2;
    QLineEdit* txtParent2HPhone;
    QLineEdit* txtParent2WPhone;
    QLineEdit* txtParent2Email;
    QGroupBox* fraP2UseAddress;
    QRadioButton* optP2UseScoutAdd;
    QRadioButton* optParent2UseAltAdd;
    QCheckBox* chkP2IncludeCorr;
    QCheckBox* chkP2DenLeader;
    QLineEdit* txtAltAddress;
    QLineEdit* txtAltCity;
    QLineEdit* txtAltState;
    QLineEdit* txtAltZip;

    QLabel*& lblScoutName = AwardName;
    FlexGrid*& fgScoutsAwards = AwardGrid;
    QPushButton* cmdEditAward = nullptr;

    QPlainTextEdit* txtScoutNote;

protected:
    // --- The operations of the window's Parts, as the shared code runs them ----
    void OpenScouts() { OpenSet(); }
    QString BuildScoutWhere(const QString& prefix, QVariantList& params) const { return BuildWhere(prefix, params); }
    QString BuildScoutOrder() const { return Filters.Order(); }
    void ShowScoutRecord();
    // Writes the record (the new row or the row on screen); false, with the
    // error reported and nothing written, when a value is refused.
    bool SaveScout();
    void ClearScoutFields();
    void DisableScoutFields() { SetFieldsEnabled(false); }
    void EnableScoutFields() { SetFieldsEnabled(true); }
    // Part of Delete's one transaction: the scout's given awards.
    void DeleteAwardsOfScout();
    void FillDenLists() override;
    // The search with the stored criteria under the view and den filter.
    void SearchScouts();

    // The hooks of the list-and-record window.
    void ShowRecord() override { ShowScoutRecord(); }
    bool SaveRecord() override { return SaveScout(); }
    // The scout's den: the list's den condition, and the den box, which the
    // no-records state disables with the record's fields.
    QString DenCondition() const override;
    QList<QWidget*> SwitchedFields() const override;
    void ClearFields() override { ClearScoutFields(); }
    // New: "No" for Tiger; the den of the den filter, when it names one.
    void SetNewDefaults() override;
    void TakeDenFilter() override;
    void DeleteDependents() override { DeleteAwardsOfScout(); }
    void Search() override { SearchScouts(); }

    // --- The award history (frmScoutsAwards.cpp) ----------------------------------
    // The grid's set-up at load, its fill for the scout on screen (oldest
    // award first; the current row is then the newest), and the Edit and
    // Delete buttons, which act on the grid's current row.
    void SetupAwardGrid();
    void FillAwardGrid() override;
    void EditAward();
    void DeleteAward() override;
    // Assigned_SID in column 4 of the grid's current row; -1 when the row
    // holds none (the header alone).
    qint64 AwardRowAssignedSID() const;

    // --- The parents' den-leader links ------------------------------------------------
    // The first (1) or second (2) parent's "Den Leader" box has changed its
    // value (by a click or by the program): every change is an edit; each
    // change the user makes (a click, the Space key) links the parent to a
    // leader of the scout's den (ticked) or drops the link (cleared).
    void DenLeaderBoxChanged(int parent);
    // Shows dlgSelectAdultLink; true when an adult was picked
    // (ChosenLeaderSID above 0).
    bool SelectAdultLink();

public:
    // --- Window-level state (also CurrentPosition, NewRecord, the find's
    // requests and criteria, DenSIDs and rsAwards) -----------------------------
    dao::Recordset& rsScouts = Nav.Set;
    int& ScoutCount = Nav.Count;
    int& CurrentScoutSID = CurrentSID;
    int ScoutDenSID = 0;
    int ChosenLeaderSID = 0;
    int Parent1LeaderSID = 0;
    int Parent2LeaderSID = 0;
    // Up while the user's click or key changes the parent's box, so that
    // the change links or unlinks the parent; down for values the program
    // sets.
    bool Parent1BoxFocused = false;
    bool Parent2BoxFocused = false;

private:
    // The layout: the list and its filters, the record commands and the
    // navigation here; the pages of the record and the award page from their
    // own files, in the order of the tabs.
    void buildUi();
    void BuildScoutInfoPage();
    void connectHandlers();

    void comDen_Change();
    void FillDenCombo(bool reportNoDens);
    // Fills the den combo (and DenSIDs) with the dens read.
    void FillDenComboFrom(const ListWindow::DenList& dens);
};
