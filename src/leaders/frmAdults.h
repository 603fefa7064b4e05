#pragma once
// The adult window: the list of adults with its filters (view, name order,
// den) on the left, one adult's record on three pages on the right, the
// navigation buttons, the position caption and the record commands; the twin
// of the scout window through the shared record-window pieces
// (core/RecordWindow.h, core/ListWindow.h, core/FindProtocol.h). It is a child
// window of the main window in the window slot "frmAdults"; other windows
// reach it through Windows::Find<frmAdults>("frmAdults") or
// Windows::Load<frmAdults>("frmAdults").
//
// The class is kept in several files, one job each:
//   frmAdults.cpp           the window, its list, filters, navigation and commands
//   frmAdultsRecord.cpp     the record's fields: show, save, clear, enable
//   frmAdultsFind.cpp       the find protocol's host side and the search
//   frmAdultsAwards.cpp     the page "Awards"
//   frmAdultsPositions.cpp  the grid of the adult's den and pack positions

#include "core/FindProtocol.h"
#include "core/ListWindow.h"
#include "core/RecordWindow.h"
#include "platform/dao/Dao.h"

#include <QVector>
#include <QWidget>

class DataGrid;
class DataSource;
class FlexGrid;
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

class frmAdults : public QWidget, public FindHost {
    Q_OBJECT
public:
    explicit frmAdults(QWidget* parent = nullptr);
    ~frmAdults() override;

    // --- Public operations, in the order other windows know them ----------
    // Den_SID of the den filter's den entry with exactly that text; -1 for an
    // empty text, "<All>" or a text that names no den entry.
    int GetDenSID(const QString& denText) const;
    // The den text of that den; "" when there is no such den.
    QString GetDenName(int denSID);
    void SetFind(bool flag) override;
    void SetSelectAll(bool flag) override;
    void SetFindData(const QString& first, const QString& last, const QString& mi, int denSID);
    void PopulateNavLB();
    // The name above the award grid and the grid, for the adult on screen.
    void ReloadAwardGrid();
    // Adult_SID of the current row of the adult set (the adult on screen);
    // 0 when the set has no current row.
    int GetAdultSID();
    // The den position or pack position of the positions grid's current row:
    // the den text ("Wolf Den 3"; "N/A Den N/A" for a pack position), the
    // title, the pack key as text and the den id (0 for a pack position).
    void GetDenText(QString& denText, QString& title, QString& packAssnId, int& denSID);
    // Shows the positions of CurrentAdultSID in the positions grid.
    void PopulateDenAssignments();

    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* frmScoutList;
    QListWidget* lbAdults;
    QGroupBox* Frame3;
    QGroupBox* Frame1;
    ListFilters Filters;
    QRadioButton*& optActive = Filters.optActive;
    QRadioButton*& optInactive = Filters.optInactive;
    QRadioButton*& optActive_Inactive = Filters.optActive_Inactive;
    QRadioButton*& optOrderFirstName = Filters.optOrderFirstName;
    QRadioButton*& optOrderLastName = Filters.optOrderLastName;
    EventCombo*& cmbSelectedDens = Filters.cmbSelectedDens;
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
    QLabel* Label7;
    QComboBox* comActive;
    QLabel* lblRecordInfo;

    QTabWidget* tabAdult;
    QFrame* frmeAdultInfo;
    QGroupBox* fraName;
    QGroupBox* fraAddress;
    QGroupBox* fraOther;
    QLineEdit* txtFirst;
    QLineEdit* txtLast;
    QLineEdit* txtMi;
    QLineEdit* txtDOB;
    QLineEdit* txtEmail;
    QLineEdit* txtAddress;
    QLineEdit* txtCity;
    QLineEdit* txtState;
    QLineEdit* txtZip;
    QLineEdit* txtPhone;
    QLineEdit* txtWorkPhone;
    QLineEdit* txtYearsInScouts;
    QLineEdit* txtYearsInOtherPack;
    QLineEdit* txtPackStartDate;

    QGroupBox* fraPositions;
    DataGrid* dbgDenAssignment = nullptr;
    DataSource* dataDenAssignments = nullptr;
    QPushButton* cmdAddDenAssn;
    QPushButton* cmdDelDenAssn;
    QPushButton* cmdEditDenAssn;

    QLabel* Label11;
    QLabel* lblAdultName;
    QGroupBox* Frame2;
    FlexGrid* fgAdultsAwards;
    QPushButton* cmdAddAward;
    QPushButton* cmdDeleteAward;

    QPlainTextEdit* txtNote;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // --- The set, the list and the buttons (frmAdults.cpp) ---------------------
    // Opens the set under the filters and shows its first adult, or enters
    // the no-records state.
    void OpenAdults();
    // The WHERE clause of the plain list (view and den filter); the den
    // filter's id goes to `params` as a parameter.
    QString BuildAdultWhere(const QString& prefix, QVariantList& params) const;
    QString BuildAdultOrder() const;
    // Selects list entry n - 1 (n counts from 1), which shows that adult.
    void SelectListEntry(int n);
    void SetNavButtons();
    void ShowRecordInfo();
    void DisableRecordButtons();
    // False when the save it offered failed: the caller stays on the record.
    bool PromptSaveChanges();
    void FillDenLists();

    // --- The record (frmAdultsRecord.cpp) --------------------------------------
    void ShowAdultRecord();
    // Writes the record (the new row or the row on screen); false, with the
    // error reported and nothing written, when a value is refused.
    bool SaveAdult();
    void ClearAdultFields();
    void DisableAdultFields();
    void EnableAdultFields();
    // Removes the adult's given awards; part of Delete's transaction.
    void DeleteAwardsOfAdult();

    // --- The find (frmAdultsFind.cpp) -----------------------------------------
    void RunFind();
    void SearchAdults();

    // --- The page "Awards" (frmAdultsAwards.cpp) --------------------------------
    void SetupAwardGrid();
    void FillAwardGrid();
    void ShowAdultName();
    void AddAward();
    void DeleteAward();

    // --- The positions (frmAdultsPositions.cpp) --------------------------------
    void SetupPositionsGrid();
    void AddPosition();
    void EditPosition();
    void DeletePositionAsked();
    void DeletePosition();

    // The record-window pattern's state; the usual names below refer to it.
    RecordNavigator Nav{QStringLiteral("Adult")};

public:
    // --- Window-level state ---------------------------------------------------
    dao::Recordset& rsAdults = Nav.Set;
    int& AdultCount = Nav.Count;
    QString& CurrentPosition = Nav.Position;
    bool& NewRecord = Nav.NewRecord;
    int CurrentAdultSID = 0;
    QVector<int> DenSIDs;
    FindRequests Requests;
    bool& FindRequested = Requests.FindRequested;
    bool& SelectAllRequested = Requests.SelectAllRequested;
    QString FindFirst;
    QString FindLast;
    QString FindMI;
    int FindDenSID = -1;
    dao::Recordset rsAwards;
    // A stored Active other than "Y", "N" or empty: kept as stored until the
    // user picks "Y" or "N" (comActive then shows no entry).
    QVariant KeptActive;

private:
    void buildUi();
    void connectHandlers();

    // Handlers.
    void lbAdults_Click(int row);
    void ViewOrOrder_Click(QRadioButton* option);
    bool cmbSelectedDens_DropDown();
    void cmbSelectedDens_Change();
    void Navigate(ListWindow::Move move);
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    void tabAdult_Change(int page);
    void DateBox_DblClick(QLineEdit* box);

    // Ends a pending new record (New, Delete, Find and the award buttons on
    // again).
    void EndNewRecord();
    // New, Delete, Find and the award buttons, which New turns off.
    void EnableRecordCommands();
    void EnterNoRecordsState();

    DialogKeys* keys_ = nullptr;
};
