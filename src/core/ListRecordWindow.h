#pragma once
// The record window with a list (scouts, adults): the list of the open set
// with its filters (view, name order, den) on the left, one person's record
// on pages on the right, the record commands New, Save, Delete, Find, Cancel
// and Close, the navigation buttons and the position caption, and the page
// "Awards" with the person's award history.
//
// What the two windows do alike is here once, in the order the scout window
// gives it: opening the set under the filters, the list and its selection,
// the four moves, New, Save, Cancel, Delete, Close, the search with the find
// conditions, the save of the record's fields and the award page's frame
// with its grid's set-up and fill. A window gives its table, key and find
// dialog (ListRecordPolicy) and the hooks below, called at fixed places:
// showing, saving and clearing its fields, the controls the no-records state
// switches off, the den condition of its list, the dependents of a delete,
// the defaults of a new record, and what it shows beside the record.
// It keeps what is its own (the scout's den box and parents, the adult's
// positions) and names the operations other windows know as thin members
// that forward to the shared ones.
//
// Controls shared by both windows are made by the builder helpers below,
// which the window's layout calls at the place where they belong in its tab
// order; nothing is made by this class's constructor.

#include "core/FindProtocol.h"
#include "core/ListWindow.h"
#include "core/RecordWindow.h"
#include "platform/dao/Dao.h"

#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class FlexGrid;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

// What tells the two windows apart, as data.
struct ListRecordPolicy {
    // Begins the caption ("Scout 3 of 12") and names the person in Delete's
    // question and title.
    QString Noun;
    QString Table;      // "Scouts"
    QString KeyField;   // "Scout_SID"
    QString FindDialog; // the find dialog's window name
    QString AwardAdder; // the per-person award adder's window name
    // The list entries: an initial of blanks alone counts as none
    // (ListWindow::ListEntry).
    bool TrimmedInitialTest = false;
};

class ListRecordWindow : public QWidget, public FindHost {
    Q_OBJECT
public:
    // --- Public operations both windows have ------------------------------------
    // Den_SID of a den text as the window's den entries give it; -1 for none.
    virtual int GetDenSID(const QString& denText) const = 0;
    // The den text of that den; "" when there is no such den.
    QString GetDenName(int denSID);
    void SetFind(bool flag) override;
    void SetSelectAll(bool flag) override;
    // Fills the list from the open set and selects its first entry.
    void PopulateNavLB();
    // The name above the award grid and the grid, for the person on screen.
    void ReloadAwardGrid();

    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* frmScoutList = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    ListFilters Filters;
    EventCombo*& cmbSelectedDens = Filters.cmbSelectedDens;
    QRadioButton*& optActive = Filters.optActive;
    QRadioButton*& optInactive = Filters.optInactive;
    QRadioButton*& optActive_Inactive = Filters.optActive_Inactive;
    QRadioButton*& optOrderLastName = Filters.optOrderLastName;
    QRadioButton*& optOrderFirstName = Filters.optOrderFirstName;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblRecordInfo = nullptr;

    // The frames and fields both records have, with the same role.
    QGroupBox* fraName = nullptr;
    QGroupBox* fraAddress = nullptr;
    QGroupBox* fraOther = nullptr;
    QLineEdit* txtFirst = nullptr;
    QLineEdit* txtLast = nullptr;
    QLineEdit* txtMi = nullptr;
    QLineEdit* txtDOB = nullptr;
    QComboBox* comActive = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtCity = nullptr;
    QLineEdit* txtState = nullptr;
    QLineEdit* txtZip = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtPackStartDate = nullptr;
    QLineEdit* txtYearsInOtherPack = nullptr;
    QLineEdit* txtYearsInScouts = nullptr;

    // The page "Awards".
    QLabel* Label11 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* cmdAddAward = nullptr;
    QPushButton* cmdDeleteAward = nullptr;

protected:
    ListRecordWindow(ListRecordPolicy policy, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing by the frame, with the main window, or by backup and restore
    // drops unsaved changes without asking.
    void closeEvent(QCloseEvent* event) override;

    const ListRecordPolicy policy_;
    // The controls the window names after itself (lbScouts, tabScout,
    // fgScoutsAwards, lblScoutName); its members of those names refer here.
    QListWidget* NameList = nullptr;
    QTabWidget* RecordPages = nullptr;
    FlexGrid* AwardGrid = nullptr;
    QLabel* AwardName = nullptr;

    // The record-window pattern's state; the usual names below refer to it.
    RecordNavigator Nav;

public:
    // --- Window-level state ---------------------------------------------------
    QString& CurrentPosition = Nav.Position;
    bool& NewRecord = Nav.NewRecord;
    FindRequests Requests;
    bool& FindRequested = Requests.FindRequested;
    bool& SelectAllRequested = Requests.SelectAllRequested;
    QString FindFirst;
    QString FindLast;
    QString FindMI;
    QVector<int> DenSIDs;
    dao::Recordset rsAwards;

protected:
    // The key of the person on screen; during New, the key prepared for the
    // new person. The window's own name for it refers here.
    int CurrentSID = 0;

    // --- Hooks of the window, in the order the shared code calls them ----------
    // The WHERE condition of the den filter, with one placeholder for the
    // den's id.
    virtual QString DenCondition() const = 0;
    // Refills the den lists; a rebuilt den filter reopens the set.
    virtual void FillDenLists() = 0;
    virtual void ShowRecord() = 0;
    // Writes the record; false, with the error reported and nothing written,
    // when a value is refused.
    virtual bool SaveRecord() = 0;
    virtual void ClearFields() = 0;
    // The controls that the no-records state disables and New enables again.
    virtual QList<QWidget*> SwitchedFields() const = 0;
    // After a move or a list selection has shown the record: what the window
    // shows beside it.
    virtual void ShowDependents() {}
    // A list selection shows its record: the buttons, then the record.
    virtual void ShowSelectedRecord();
    // New: the defaults beyond the pack start date and Active, and what the
    // new record takes from the den filter.
    virtual void SetNewDefaults() {}
    virtual void TakeDenFilter() {}
    // Delete: the rows that go with the person, inside Delete's transaction;
    // and what the window forgets when the last person is gone.
    virtual void DeleteDependents() = 0;
    virtual void ForgetDeleted() {}
    // Find with a result: the search under the stored criteria.
    virtual void Search() = 0;
    // The award page: the grid filled for the person on screen (FillAwardRows),
    // and its Delete button.
    virtual void FillAwardGrid() = 0;
    virtual void DeleteAward() = 0;

    // --- The builders --------------------------------------------------------------
    // The list frame frmScoutList with its caption, the list `listName` in
    // it and the view and order frames with the den filter (not laid out).
    void MakeList(const QString& caption, const char* listName);
    // The record commands New, Save, Delete, Find, Cancel and Close; Save off.
    void MakeCommands();
    // The index tab of the record's pages, `name`.
    void MakePages(const char* name);
    // The navigation buttons and the caption.
    void MakeNavigation();
    // The row of the record commands and a blank after them; the window adds
    // its own controls to it.
    QHBoxLayout* CommandRow() const;
    // The list frame's layout: the list, the view and the order frames; the
    // window puts its den filter above them.
    QVBoxLayout* LayOutList();
    // The window's layout: the list frame on the left; on the right the
    // command row, the pages and the navigation row.
    void LayOut(QHBoxLayout* commandRow);
    // The name frame fraName, `caption`, on `page`: First, the initial
    // (`miCaption`), Last, and the birth date box (at most `dobLimit`
    // characters; 0: no limit) below them. The window adds its own rows to
    // the grid returned.
    QGridLayout* MakeNameFrame(QWidget* page, const QString& caption, const QString& miCaption, int dobLimit);
    // The page "Awards": the name label `nameLabel` after "Name:", the frame
    // "Assigned Awards" with the grid `gridName` of `columns` columns and
    // the buttons Add, `edit` when given ("Edit"), Delete.
    void MakeAwardPage(const char* nameLabel, const char* gridName, int columns, QPushButton** edit = nullptr);
    // The page "Note": the box `name`, several lines, scroll bar always on.
    QPlainTextEdit* MakeNotePage(const char* name);
    // The shared handlers: the list, the filters, the moves, the record
    // commands, Find, the award buttons Add and Delete, the page change and
    // the double-click on the two date boxes. `escape` is the button Esc
    // presses (Enter presses Save).
    void ConnectShared(QPushButton* escape);

    // --- The set and the list ----------------------------------------------------
    // Opens the set under the filters and shows its first person, or enters
    // the no-records state.
    void OpenSet();
    void EnterNoRecordsState();
    // The WHERE clause: `prefix` is empty for the plain list, or the find
    // conditions beginning with " Where " whose values are already in
    // `params`; the den filter's id is appended to `params`.
    QString BuildWhere(const QString& prefix, QVariantList& params) const;
    // The statement of the set under the filters as they stand.
    ListStatement CurrentStatement() const;
    // Selects list entry n - 1 (n counts from 1), which shows that person.
    void SelectListEntry(int n);
    void SetNavButtons();
    void ShowRecordInfo();
    void DisableRecordButtons();
    // False when the save it offered failed: the caller stays on the record.
    bool PromptSaveChanges();
    void EndNewRecord();
    // The switched fields on or off.
    void SetFieldsEnabled(bool on);
    // New, Delete, Find and the award buttons, which New turns off.
    void EnableRecordCommands();

    // --- The record ----------------------------------------------------------------
    // The name, address and telephone boxes both records have, shown from and
    // written to the fields of the same names.
    void ShowNameAndAddress();
    RecordNavigator::FieldValues NameAndAddressValues() const;
    // The end of showing a record: the note box `note` from the field Note,
    // the person's key, Save off, the caption and the award page.
    void ShowRecordEnd(QPlainTextEdit* note);
    // The save: the two date boxes are checked before anything is written (a
    // text that is no date is refused with the date message, the focus goes
    // to its box, the edits stay on screen), and so are `numberBoxes`, whose
    // numbers must fit them (RecordFields::NumberBoxesFit); then `values` gives the values
    // of the fields (reading and converting every one of them before
    // anything is written), which go into the row on screen or the pending
    // new row (keyed CurrentSID); then the list, the count and the buttons
    // follow and the record is shown again. False, with the error reported
    // and nothing written, when a value is refused.
    bool SaveWith(std::initializer_list<QLineEdit*> numberBoxes,
                  const std::function<RecordNavigator::FieldValues()>& values);
    // After a write: a new person's entry joins the end of the list and the
    // count; the buttons follow and the written row is shown again.
    void ShowWritten();
    // The name above the award grid, from the open set's current row.
    void ShowAwardName();
    // The award grid's columns: width (-1: as it is), alignment (-1: as it
    // is), header text, and whether it is hidden (an id the buttons read).
    struct AwardColumn {
        int Width = -1;
        int Alignment = -1;
        QString Header;
        bool Hidden = false;
    };
    // Sets up the grid with its header row alone; the name above it when
    // the set has a person.
    void SetupAwardColumns(const QList<AwardColumn>& columns);
    // Opens rsAwards on `sql` with `params`. Without rows the grid stays as
    // it is; else it gets one row per award, oldest first, each written by
    // `writeRow`(row) from rsAwards's current row, and the current row is
    // then the newest. `hideWhileFilling`: the grid is hidden while its rows
    // are written, and shown again also when a row cannot be read. The
    // columns `whole` (dates and awards) are widened to show their texts
    // whole.
    void FillAwardRows(const QString& sql, const QVariantList& params, bool hideWhileFilling,
                       const QList<int>& whole, const std::function<void(int)>& writeRow);
    // A date of the award history as the grid shows it: a date in its short
    // form, anything else as its text.
    static QString AwardDateText(const QVariant& date);
    // Add on the award page: the award adder, which calls back the window.
    void AddAward();
    // The key of the current row of the open set.
    QVariant CurrentKey() const;

    // --- The find --------------------------------------------------------------------
    // The Find button: the find dialog, the save prompt after it, then the
    // search or the full list.
    void RunFind();
    // The find's name conditions: each field begins with its criterion less
    // its blanks.
    FindConditions NameConditions() const;
    // Opens `statement`; with rows, shows its first person; without, shows
    // `noMatch` and goes back to the full list at the position shown before.
    void SearchWith(const ListStatement& statement, const QString& noMatch);

    // --- Handlers --------------------------------------------------------------------
    void ListClick(int row);
    void Navigate(ListWindow::Move move);
    void cmdNew_Click();
    void cmdSave_Click();
    // Cancel: a pending new record is dropped; the edits of a stored record
    // are taken back by showing it again as stored.
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    void Pages_Change(int page);
    void DateBox_DblClick(QLineEdit* box);

    DialogKeys* keys_ = nullptr;
};
