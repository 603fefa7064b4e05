#pragma once
// The award catalogue: one award at a time (name, description and one of the
// nine award types), with the record commands, the navigation buttons, the
// position caption and a Find button that narrows the open set through the
// find dialog dlgFindInsignia. It is a record window without a list, like
// the den window. A child window of the main window, in the window slot
// "frmInsigniaInfo" (core/Windows.h); the find dialog reaches it through
// Windows::Find<frmInsigniaInfo>("frmInsigniaInfo").

#include "core/FindProtocol.h"
#include "core/SingleRecordWindow.h"
#include "platform/dao/Dao.h"

#include <QList>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmInsigniaInfo : public SingleRecordWindow, public FindHost {
    Q_OBJECT
public:
    explicit frmInsigniaInfo(QWidget* parent = nullptr);
    ~frmInsigniaInfo() override;

    // --- Public operations: the window's side of the find protocol --------
    // (core/FindProtocol.h); dlgFindInsignia calls them.
    void SetFind(bool flag) override;
    void SetSelectAll(bool flag) override;
    // The name's beginning and the type; an empty text gives no condition.
    void SetFindData(const QString& namePattern, const QString& insigniaType);

    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* fraInsigniaInfo;
    QLineEdit* txtInsigniaName;
    QLabel* lblDescription;
    QPlainTextEdit* txtInsigniaInfo;
    QGroupBox* fraAdvanceType;
    QRadioButton* optSegment;
    QRadioButton* optBeltLoop;
    QRadioButton* optPin;
    QRadioButton* optPatch;
    QRadioButton* optTrophy;
    QRadioButton* optLetter;
    QRadioButton* optMedal;
    QRadioButton* optActBadge;
    QRadioButton* optRnkAdvancement;

    // The record commands and the navigation: SingleRecordWindow; Find
    // stands between Cancel and Close.
    QPushButton* cmdFind = nullptr;

    // --- Window-level state (also CurrentPosition, NewRecord) -----------------
    dao::Recordset& rsInsignias = Nav.Set;
    int& InsigniaCount = Nav.Count;
    int NewInsigniaSID = 0;
    QString FindNamePattern;
    QString FindInsigniaType;
    FindRequests Requests;
    bool& FindRequested = Requests.FindRequested;
    bool& SelectAllRequested = Requests.SelectAllRequested;

private:
    void buildUi();
    void connectHandlers();

    // Window procedures.
    void OpenInsignias();
    void ShowInsigniaRecord();
    void ClearInsigniaFields();
    bool SaveInsignia();
    QString GetInsigniaType() const;

    // The state without an award on screen: nothing in the open set.
    void EnterEmptyState();
    // The search with the criteria handed over last.
    void FindInsignias();

    // The hooks of the record window. Yes to the save prompt with a write
    // the database refuses keeps the award on screen.
    void ShowRecord() override { ShowInsigniaRecord(); }
    bool SaveForPrompt() override { return SaveInsignia(); }
    QWidget* FirstField() const override;

    // Handlers.
    void cmdNew_Click() override;
    void cmdSave_Click() override;
    void cmdCancel_Click() override;
    void cmdDelete_Click() override;
    void cmdFind_Click();

    QList<QRadioButton*> typeOptions_; // the nine, in their order
};
