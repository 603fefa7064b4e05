#pragma once
// The pack's number and the name of its charter organisation, kept in the
// one-row table PackInfo. A child window of the main window, in the window
// slot "frmPackInformation" (core/Windows.h). Only the table's first row is
// ever shown or written; an empty table opens as unsaved changes, so that the
// first Save writes the row.

#include "core/RecordWindow.h"
#include "platform/dao/Dao.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Close prompt of this window: unlike the record windows' prompt it has a
// blank after the full stop.
inline const QString PackInfoSavePrompt =
    QStringLiteral("Data Changes Not Saved. Do you want to save your changes");

class frmPackInformation : public QWidget {
    Q_OBJECT
public:
    explicit frmPackInformation(QWidget* parent = nullptr);
    ~frmPackInformation() override;

    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* frmePackInfo;
    QLabel* lblPackNum;
    QLineEdit* txtPackNum;
    QLabel* lblPackName;
    QLineEdit* txtPackName;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

protected:
    void closeEvent(QCloseEvent* event) override;

    // Only the Save button's enabled state and the save prompt of the
    // record-window pattern are used here.
    RecordNavigator Nav{QStringLiteral("Pack")};

public:
    // --- Window-level state ---------------------------------------------------
    // The table PackInfo opened as a table; its current row is the one shown.
    dao::Recordset& rsPackInfo = Nav.Set;
    // The table had no row when the window opened and none has been saved
    // since.
    bool& NewRecord = Nav.NewRecord;

private:
    void buildUi();
    void Form_Load();
    // Writes both boxes into the first row (a new one while NewRecord).
    // False, with the error reported, nothing written and the typed texts
    // kept, when the database refuses the row.
    bool SavePackInfo();
    // Fills both boxes from the current row (or the row being written).
    void ShowPackInfo();
    bool PromptSaveChanges();

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

    DialogKeys* keys_ = nullptr;
};
