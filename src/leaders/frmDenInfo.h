#pragma once
// The den window: one den at a time (number, name, type, year started,
// active), beside it the den's active scouts and active leaders, the record
// commands, the navigation buttons and the position caption. It is the
// record window without a list. A child window of the main window, in the
// window slot "frmDenInfo" (core/Windows.h); the two member pickers reach it
// through Windows::Find<frmDenInfo>("frmDenInfo").

#include "core/RecordWindow.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmDenInfo : public QWidget {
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

    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QLabel* lblRecordInfo;

protected:
    void closeEvent(QCloseEvent* event) override;

    // The record-window pattern's state; the usual names below refer to it.
    RecordNavigator Nav{QStringLiteral("Den")};

public:
    // --- Window-level state ---------------------------------------------------
    dao::Recordset& rsDens = Nav.Set;
    int& DenCount = Nav.Count;
    QString& CurrentPosition = Nav.Position;
    bool& NewRecord = Nav.NewRecord;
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
        Failed,  // the database refused the write; reported
    };

    void buildUi();
    void connectHandlers();

    // Window procedures.
    void OpenDens();
    void ShowDenRecord();
    void ClearDenFields();
    SaveResult SaveDen();
    void ShowRecordInfo();
    void DisableRecordButtons();
    bool PromptSaveChanges();
    void SetNavButtons();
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

    // Handlers.
    void Navigate(RecordNavigator::Move move);
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    void cmdAddScouts_Click();
    void cmdAddDenLeader_Click();
    void cmdDelScouts_Click();
    void cmdDelDenLeader_Click();

    DialogKeys* keys_ = nullptr;
};
