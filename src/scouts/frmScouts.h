#pragma once
// The scout window: the list of scouts with its filters (view, name order,
// den) on the left, one scout's record on three pages on the right, the
// navigation buttons, the position caption and the record commands. It is a
// child window of the main window, in the window slot "frmScouts"
// (core/Windows.h): other windows reach the one scout window through
// Windows::Find<frmScouts>("frmScouts") or Windows::Load<frmScouts>("frmScouts").
//
// Its sources follow the window's parts: frmScouts.cpp (the window, its list,
// the view, order and den filters, the den lists, find and navigation),
// frmScoutsRecord.cpp (the record's fields, display, save and the record
// commands) and frmScoutsAwards.cpp (the award page).

#include "core/FindProtocol.h"
#include "core/RecordWindow.h"
#include "platform/dao/Dao.h"

#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class FlexGrid;

class frmScouts : public QWidget, public FindHost {
    Q_OBJECT
public:
    explicit frmScouts(QWidget* parent = nullptr);
    ~frmScouts() override;

    // --- Public operations, in the order other windows know them ----------
    void SetParentDenLeaderSID(int sid);
    int GetDenSIDPub() const;
    int GetDenSID(const QString& denText) const;
    QString GetDenName(int denSID);
    void SetFind(bool flag) override;
    void SetSelectAll(bool flag) override;
    void SetFindData(const QString& first, const QString& last, const QString& mi);
    void PopulateNavLB();
    void ReloadAwardGrid();
    int GetScoutSID();

    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* frmScoutList;
    QListWidget* lbScouts;
    QLabel* Label4;
    EventCombo* cmbSelectedDens;
    QGroupBox* Frame3;
    QRadioButton* optActive;
    QRadioButton* optInactive;
    QRadioButton* optActive_Inactive;
    QGroupBox* Frame1;
    QRadioButton* optOrderLastName;
    QRadioButton* optOrderFirstName;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdFind;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QLabel* lblRecordInfo;
    QLabel* lblDen;
    EventCombo* comDen;

    QTabWidget* tabScout;
    QFrame* frmeScoutInfo;
    QGroupBox* fraName;
    QGroupBox* fraAddress;
    QGroupBox* fraOther;
    QLineEdit* txtFirst;
    QLineEdit* txtLast;
    QLineEdit* txtMi;
    QLineEdit* txtDOB;
    QComboBox* comActive;
    QLineEdit* txtAddress;
    QLineEdit* txtEmail;
    QLineEdit* txtCity;
    QLineEdit* txtState;
    QLineEdit* txtZip;
    QLineEdit* txtPhone;
    QLineEdit* txtPackStartDate;
    QLineEdit* txtSchool;
    QComboBox* comWasTiger;
    QLineEdit* txtYearsInOtherPack;
    QLineEdit* txtYearsInScouts;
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

    QLabel* Label11;
    QLabel* lblScoutName;
    QGroupBox* Frame2;
    FlexGrid* fgScoutsAwards;
    QPushButton* cmdAddAward;
    QPushButton* cmdEditAward;
    QPushButton* cmdDeleteAward;

    QPlainTextEdit* txtScoutNote;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // --- Hooks of the find protocol and the award history -------------------
    // The Find button: the find dialog, the save prompt after it, then the
    // search or the full list (core/FindProtocol.h).
    void RunFind();
    // The search with the stored criteria under the view and den filter.
    void SearchScouts();
    // The award history on the page "Awards": the grid's set-up at load, its
    // fill for the scout on screen (oldest award first; the current row is
    // then the newest), the name above it, and the Add, Edit and Delete
    // buttons, which act on the grid's current row.
    void SetupAwardGrid();
    void FillAwardGrid();
    void ShowScoutName();
    void AddAward();
    void EditAward();
    void DeleteAward();
    // Assigned_SID in column 4 of the grid's current row; -1 when the row
    // holds none (the header alone).
    qint64 AwardRowAssignedSID() const;
    // The first (1) or second (2) parent's "Den Leader" box has changed its
    // value (by a click or by the program): every change is an edit; the
    // first change after the focus came to the box links the parent to a
    // leader of the scout's den (ticked) or drops the link (cleared).
    void DenLeaderBoxChanged(int parent);
    // Shows dlgSelectAdultLink; true when an adult was picked
    // (ChosenLeaderSID above 0).
    bool SelectAdultLink();

    // --- The set, the list and the record ------------------------------------
    // Opens the set under the filters (view, den filter, name order) and
    // shows its first scout, or enters the no-records state.
    void OpenScouts();
    // The WHERE clause: `prefix` is empty for the plain list, or the find
    // conditions beginning with " Where " whose values are already in
    // `params`; the den filter's id is appended to `params` as a parameter.
    QString BuildScoutWhere(const QString& prefix, QVariantList& params) const;
    QString BuildScoutOrder() const;
    // The statement of the set under the filters as they stand, with its
    // parameters.
    struct ScoutStatement {
        QString sql;
        QVariantList params;
        bool operator==(const ScoutStatement&) const = default;
    };
    ScoutStatement CurrentScoutStatement() const;
    // Selects list entry n - 1 (n counts from 1), which shows that scout.
    void SelectListEntry(int n);
    void SetNavButtons();
    void ShowRecordInfo();
    void DisableRecordButtons();
    // False when the save it offered failed: the caller stays on the record.
    bool PromptSaveChanges();
    void DeleteAwardsOfScout();

    void ShowScoutRecord();
    // Writes the record (the new row or the row on screen); false, with the
    // error reported and nothing written, when a value is refused.
    bool SaveScout();
    void ClearScoutFields();
    void DisableScoutFields();
    void EnableScoutFields();
    void FillDenLists();

    // The record-window pattern's state; the usual names below refer to it.
    RecordNavigator Nav{QStringLiteral("Scout")};

public:
    // --- Window-level state ---------------------------------------------------
    dao::Recordset& rsScouts = Nav.Set;
    int& ScoutCount = Nav.Count;
    QString& CurrentPosition = Nav.Position;
    bool& NewRecord = Nav.NewRecord;
    int CurrentScoutSID = 0;
    FindRequests Requests;
    bool& FindRequested = Requests.FindRequested;
    bool& SelectAllRequested = Requests.SelectAllRequested;
    QString FindFirst;
    QString FindLast;
    QString FindMI;
    int ScoutDenSID = 0;
    QVector<int> DenSIDs;
    dao::Recordset rsAwards;
    int ChosenLeaderSID = 0;
    int Parent1LeaderSID = 0;
    int Parent2LeaderSID = 0;
    bool Parent1BoxFocused = false;
    bool Parent2BoxFocused = false;

private:
    // The layout: the list and its filters, the record commands and the
    // navigation here; the pages of the record and the award page from their
    // own files, in the order of the tabs.
    void buildUi();
    void BuildScoutInfoPage();
    void BuildAwardPage();
    void BuildNotePage();
    void connectHandlers();

    // Handlers.
    void lbScouts_Click(int row);
    void ViewOrOrder_Click(QRadioButton* option);
    bool cmbSelectedDens_DropDown();
    void cmbSelectedDens_Change();
    void comDen_Change();
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    void tabScout_Change(int page);
    void DateBox_DblClick(QLineEdit* box);

    void Navigate(int button);
    void EndNewRecord();
    // New, Delete, Find and the award buttons, which New turns off.
    void EnableRecordCommands();
    void EnterNoRecordsState();
    void FillDenCombo(bool reportNoDens);
    // All dens in number order (Den_Number, Den_Type, Den_SID), as the den
    // combo and the den filter list them.
    dao::Recordset OpenDenList() const;
    // Fills the den combo (and DenSIDs) from the rows of `rs`; returns the
    // entry texts, one per den.
    QStringList FillDenComboFrom(dao::Recordset& rs);
    void SetFilterTextQuietly(const QString& text);
    QRadioButton* CheckedView() const;
    QRadioButton* CheckedOrder() const;

    DialogKeys* keys_ = nullptr;
    // What the filters showed when they last took effect; a filter change
    // whose offered save fails goes back to it.
    QString shownFilterText_ = QStringLiteral("<All>");
    QRadioButton* shownView_ = nullptr;
    QRadioButton* shownOrder_ = nullptr;
    // The list's current entry when the mouse went down on the list; a click
    // that leaves it selected is a selection of it all the same.
    int rowAtPress_ = -1;
    // The statement OpenScouts has just opened, while it fills the den lists.
    const ScoutStatement* setBeingOpened_ = nullptr;
};
