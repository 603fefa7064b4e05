#pragma once
// The record window without a list (dens, award catalogue): one row of the
// open set at a time, the record commands New, Save, Delete, Cancel and
// Close, the four navigation buttons and the position caption. The buttons,
// the caption, the navigator and the moves are here once; a window adds its
// fields and its own commands, and gives the hooks below: showing the row on
// screen, the save the prompt offers, the box that takes the focus after a
// move, and its record commands.
//
// The buttons are made by MakeCommands, called by the window's layout at the
// place where they belong in its tab order; nothing is made by this class's
// constructor.

#include "core/RecordWindow.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QWidget>

class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QPushButton;

class SingleRecordWindow : public QWidget {
    Q_OBJECT
public:
    // --- Controls (objectName = member name) --------------------------------
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QLabel* lblRecordInfo = nullptr;

protected:
    // `noun` begins the position caption ("Den 2 of 5", "Award (New)").
    SingleRecordWindow(const QString& noun, QWidget* parent);

    // Closing by the frame, with the main window, or by backup and restore
    // drops unsaved changes and a pending new record without asking.
    void closeEvent(QCloseEvent* event) override;

    // The record-window pattern's state; the usual names below refer to it.
    RecordNavigator Nav;

public:
    // --- Window-level state ---------------------------------------------------
    QString& CurrentPosition = Nav.Position;
    bool& NewRecord = Nav.NewRecord;

protected:
    // --- Hooks of the window ------------------------------------------------
    // Shows the current row of the open set in the fields.
    virtual void ShowRecord() = 0;
    // The save that the save prompt offers: whether the caller may go on
    // (false: the write failed and was reported, the record stays).
    virtual bool SaveForPrompt() = 0;
    // The box that takes the focus after a move to another row.
    virtual QWidget* FirstField() const = 0;
    // The record commands.
    virtual void cmdNew_Click() = 0;
    virtual void cmdSave_Click() = 0;
    virtual void cmdCancel_Click() = 0;
    virtual void cmdDelete_Click() = 0;

    // --- The buttons ------------------------------------------------------------
    // Makes the record commands New, Save, Delete, Cancel, then `find` when
    // it is given ("Find", between Cancel and Close), then Close, with Save
    // off; then the navigation buttons and the caption. All are children of
    // `parent`; with none they join the window as their rows are laid out.
    void MakeCommands(QWidget* parent, QPushButton** find = nullptr);
    // The row of the record commands, in the order they were made, and a
    // stretch after them.
    QHBoxLayout* CommandRow() const;
    // The navigation row (RecordControls::NavigationRow).
    QHBoxLayout* NavigationRow() const;
    // The four navigation buttons move; the record commands and Close run
    // their handlers.
    void ConnectCommands();

    // --- The pattern's operations ---------------------------------------------
    void ShowRecordInfo();
    void DisableRecordButtons();
    // False when the save it offered failed: the caller stays on the record.
    bool PromptSaveChanges();
    // The rule of the windows without a list (RecordNavigator::SetNavButtonsWithoutList).
    void SetNavButtons();
    // A navigation button: the save prompt, then the move; a step before the
    // first or past the last row shows nothing new and leaves the focus
    // where it is.
    void Navigate(RecordNavigator::Move move);
    // Close: the save prompt, then the window closes; a failed save keeps it
    // open on the record.
    void cmdExit_Click();

private:
    QPushButton* find_ = nullptr;
};
