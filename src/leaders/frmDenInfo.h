#pragma once
// The den window: one den at a time (number, name, type, year started,
// active), beside it the den's active scouts and active leaders, the record
// commands, the navigation buttons and the position caption. It is the
// record window without a list. A child window of the main window, in the
// window slot "frmDenInfo" (core/Windows.h); the two member pickers reach it
// through Windows::Find<frmDenInfo>("frmDenInfo").

#include "core/SingleRecordWindow.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmDenInfo : public SingleRecordWindow {
    Q_OBJECT
public:
    explicit frmDenInfo(QWidget* parent = nullptr);
    ~frmDenInfo() override;

    // --- Public operations (the member pickers call them at load) ----------
    // The den on screen, or the id prepared for a pending new den.
    int GetDenSID() const;
    // The ids of the listed leaders in list order, joined by ", "; "" when
    // no leader is listed.
    QString GetAdultSidListStr() const;

    // The den type entries, in list order; the last is one blank.
    static const QStringList& DenTypes();

    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* FraDen;
    QLineEdit* txtDenNumber;
    QLineEdit* txtDenName;
    QComboBox* comDenType;
    QLineEdit* txtYearStarted;
    EventCombo* txtActive;

    QGroupBox* FraScouts;
    QListWidget* lstScouts;
    QPushButton* cmdAddScouts;
    QPushButton* cmdDelScouts;
    QGroupBox* FraDenLeaders;
    QListWidget* lstAdults;
    QPushButton* cmdAddDenLeader;
    QPushButton* cmdDelDenLeader;
    // The record commands and the navigation: SingleRecordWindow.

    // --- Window-level state (also CurrentPosition, NewRecord) -----------------
    dao::Recordset& rsDens = Nav.Set;
    int& DenCount = Nav.Count;
    dao::Recordset rsDenScouts;
    dao::Recordset rsDenLeaders;
    int DenSID = 0;
    QVector<int> ScoutSIDs; // ScoutSIDs[k]: Scout_SID of entry k of lstScouts
    QVector<int> AdultSIDs; // AdultSIDs[k]: Adult_SID of entry k of lstAdults
    QString AdultSidList;

private:
    // What SaveDen did.
    enum class SaveResult {
        Written,
        Refused, // no den type chosen: the "Save Error" message was shown
        Kept,    // a number longer than its box: the message was shown, the edits stay and its box has the focus
        Failed,  // the database refused the write; reported
    };

    void buildUi();
    void connectHandlers();

    // Window procedures.
    void OpenDens();
    void ShowDenRecord();
    void ClearDenFields();
    SaveResult SaveDen();
    void FillDenScouts();
    void FillDenLeaders();
    void ShowAddScouts();
    void ShowAddAdults();
    // Each writes its rows in one transaction, then refills its list.
    void ReleaseDenScouts(bool all);
    void RemoveDenLeaders(bool all);
    // Their writes alone, inside the caller's transaction.
    void ReleaseScoutRows(bool all);
    void RemoveLeaderRows(bool all);
    void DisableDenFields();
    void EnableDenFields();

    // The four member buttons act only while a stored den is on screen.
    bool StoredDenShown() const;
    void SetMemberButtons(bool on);
    // The empty state: no den stored.
    void EnterEmptyState();

    // The hooks of the record window: ShowRecord is ShowDenRecord; a den
    // refused for its missing type is not written and the caller goes on, a
    // write the database refused keeps the den on screen, Save on.
    void ShowRecord() override { ShowDenRecord(); }
    bool SaveForPrompt() override;
    QWidget* FirstField() const override;

    // Handlers.
    void cmdNew_Click() override;
    void cmdSave_Click() override;
    void cmdCancel_Click() override;
    void cmdDelete_Click() override;
    void cmdAddScouts_Click();
    void cmdAddDenLeader_Click();
    void cmdDelScouts_Click();
    void cmdDelDenLeader_Click();

    DialogKeys* keys_ = nullptr;
};
