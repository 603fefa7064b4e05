#pragma once
// The adult window: the list of adults with its filters (view, name order,
// den) on the left, one adult's record on three pages on the right, the
// navigation buttons, the position caption and the record commands. It is a
// child window of the main window in the window slot "frmAdults"; other
// windows reach it through Windows::Find<frmAdults>("frmAdults") or
// Windows::Load<frmAdults>("frmAdults").
//
// The list, the filters, the moves, the record commands, the find and the
// frame of the award page are the list-and-record window's
// (core/ListRecordWindow.h), as in the scout window; here are what is the
// adult's own: the den filter through the adult's den positions, the record's
// fields with the kept Active value, the positions grid, and the award
// history's columns. The class is kept in several files, one job each:
//   frmAdults.cpp           the window, its den filter and the find
//   frmAdultsRecord.cpp     the record's fields: show, save, clear, enable
//   frmAdultsAwards.cpp     the page "Awards"
//   frmAdultsPositions.cpp  the grid of the adult's den and pack positions

#include "core/ListRecordWindow.h"

class DataGrid;
class DataSource;
class QFrame;

class frmAdults : public ListRecordWindow {
    Q_OBJECT
public:
    explicit frmAdults(QWidget* parent = nullptr);
    ~frmAdults() override;

    // --- Public operations, in the order other windows know them ----------
    // (GetDenName, SetFind, SetSelectAll, PopulateNavLB and ReloadAwardGrid
    // are the list-and-record window's.)
    // Den_SID of the den filter's den entry with exactly that text; -1 for an
    // empty text, "<All>" or a text that names no den entry.
    int GetDenSID(const QString& denText) const override;
    void SetFindData(const QString& first, const QString& last, const QString& mi, int denSID);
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
    // The list, the filters, the commands, the navigation and the fields
    // both records have: ListRecordWindow.
    QListWidget*& lbAdults = NameList;
    QLabel* Label7;

    QTabWidget*& tabAdult = RecordPages;
    QFrame* frmeAdultInfo;
    QLineEdit* txtWorkPhone;

    QGroupBox* fraPositions;
    DataGrid* dbgDenAssignment = nullptr;
    DataSource* dataDenAssignments = nullptr;
    QPushButton* cmdAddDenAssn;
    QPushButton* cmdDelDenAssn;
    QPushButton* cmdEditDenAssn;

    QLabel*& lblAdultName = AwardName;
    FlexGrid*& fgAdultsAwards = AwardGrid;

    QPlainTextEdit* txtNote;

protected:
    // --- The operations of the window's Parts, as the shared code runs them ----
    void OpenAdults() { OpenSet(); }
    QString BuildAdultWhere(const QString& prefix, QVariantList& params) const { return BuildWhere(prefix, params); }
    QString BuildAdultOrder() const { return Filters.Order(); }
    void FillDenLists() override;
    void ShowAdultRecord();
    // Writes the record (the new row or the row on screen); false, with the
    // error reported and nothing written, when a value is refused.
    bool SaveAdult();
    void ClearAdultFields();
    void DisableAdultFields() { SetFieldsEnabled(false); }
    void EnableAdultFields() { SetFieldsEnabled(true); }
    // Removes the adult's given awards; part of Delete's transaction.
    void DeleteAwardsOfAdult();
    // A search lists active and inactive adults alike, whatever the view,
    // den filter and order option.
    void SearchAdults();

    // The hooks of the list-and-record window.
    // The den filter selects the adults through their den positions.
    QString DenCondition() const override;
    void ShowRecord() override { ShowAdultRecord(); }
    // The positions follow the adult on screen.
    void ShowDependents() override { PopulateDenAssignments(); }
    // A list selection shows the adult with its positions, then sets the
    // buttons.
    void ShowSelectedRecord() override;
    bool SaveRecord() override { return SaveAdult(); }
    QList<QWidget*> SwitchedFields() const override;
    void ClearFields() override { ClearAdultFields(); }
    // New: no kept Active value.
    void SetNewDefaults() override { KeptActive.clear(); }
    // Delete: the adult's awards, den and pack positions go with the adult
    // (left behind, the positions would become those of the next new adult,
    // who takes the same id); with the last adult gone, no adult's positions
    // are shown.
    void DeleteDependents() override;
    void ForgetDeleted() override { CurrentAdultSID = 0; }
    void Search() override { SearchAdults(); }

    // --- The page "Awards" (frmAdultsAwards.cpp) --------------------------------
    void SetupAwardGrid();
    void FillAwardGrid() override;
    void DeleteAward() override;

    // --- The positions (frmAdultsPositions.cpp) --------------------------------
    // Makes the grid and its data source (read-only, the columns in their
    // fixed order); the source has no file yet.
    void MakePositionsGrid();
    // Points the data source at the database and loads the layout file.
    void SetupPositionsGrid();
    void AddPosition();
    void EditPosition();
    // Delete: the question, then DeletePosition on Yes.
    void DeletePositionAsked();
    void DeletePosition();

public:
    // --- Window-level state (also CurrentPosition, NewRecord, DenSIDs, the
    // find's requests and criteria and rsAwards) ---------------------------------
    dao::Recordset& rsAdults = Nav.Set;
    int& AdultCount = Nav.Count;
    int& CurrentAdultSID = CurrentSID;
    int FindDenSID = -1;
    // A stored Active other than "Y", "N" or empty: kept as stored until the
    // user picks "Y" or "N" (comActive then shows no entry).
    QVariant KeptActive;

private:
    // The layout, phase by phase, in the order of the tab chain.
    void buildUi();
    void BuildListFrame();
    void BuildCommands();
    void BuildAdultInfoPage();
    void BuildNameFrame();
    void BuildAddressFrame();
    void BuildOtherFrame();
    void BuildPositionsFrame();
    void connectHandlers();
};
