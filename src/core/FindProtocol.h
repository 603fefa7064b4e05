#pragma once
// The find protocol between a record window (scouts, adults, award catalogue)
// and its modal find dialog.
//
// The dialog never searches. It answers through public operations of the
// program's one window of that kind (its "host") and then closes itself:
//
//   Find        host.SetFindData(<the host's own criteria>), then host.SetFind(true)
//   Select All  host.SetSelectAll(true)
//   Cancel      host.SetFind(false); Esc and closing the dialog by its frame
//               answer Cancel as well
//
// Each flag setter clears the other flag, so one answer replaces the one
// before. When the modal show has returned, the host offers to save its
// unsaved changes (also after Cancel), then reads the flags: the find flag
// runs its search with the stored criteria, the select-all flag reopens its
// full list, neither does nothing. Reopening the full list clears the find
// flag only; nothing else resets the flags between two uses of the dialog.
//
// Host side, in short:
//
//     class frmX : public QWidget, public FindHost {
//     public:
//         void SetFind(bool flag) override { Requests.SetFind(flag); }
//         void SetSelectAll(bool flag) override { Requests.SetSelectAll(flag); }
//         void SetFindData(...);             // the window's own criteria
//         FindRequests Requests;
//     };
//
//     void frmX::cmdFind_Click()
//     {
//         switch (ShowFindDialog(QStringLiteral("dlgFindX"), this, Requests,
//                                [this] { return PromptSaveChanges(); })) {
//         case FindAnswer::Find: RunSearch(); break;       // FindConditions below
//         case FindAnswer::SelectAll: OpenX(); break;
//         case FindAnswer::None: break;
//         }
//     }
//
// A search builds its WHERE clause with FindConditions: every typed text goes
// to the database as a bound parameter. A search without result shows its
// message with ShowNoMatch, reopens the full list, and goes back with
// ReturnToPosition, which never goes to a row the reopened list lacks.
//
// Dialog side: derive from FindDialog, which owns the three buttons cmdFind
// "&Find" (off when the dialog opens; the default button), cmdSelectAll
// "&Select All" and cmdCancel "&Cancel" (Esc), answers Select All and Cancel
// itself, and on Find calls the dialog's HandOverCriteria() before
// SetFind(true). Register the dialog as WindowKind::Modal in
// src/WindowList.cpp (beside main.cpp) under its class name.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;
class RecordNavigator;

// The host's public operations that every find dialog calls. The host also
// offers SetFindData with its own criteria, which its dialog calls directly.
class FindHost {
public:
    virtual void SetFind(bool flag) = 0;
    virtual void SetSelectAll(bool flag) = 0;

protected:
    ~FindHost() = default;
};

enum class FindAnswer { None, Find, SelectAll };

// The host's two flags. At most one is true; both start false.
struct FindRequests {
    bool FindRequested = false;
    bool SelectAllRequested = false;

    // FindRequested := flag; SelectAllRequested := false.
    void SetFind(bool flag);
    // SelectAllRequested := flag; FindRequested := false.
    void SetSelectAll(bool flag);
    // Find when FindRequested, else SelectAll when SelectAllRequested, else None.
    FindAnswer Answer() const;
};

// Shows the find dialog of the window slot `dialogName` modally over `owner`
// and waits until it has closed; then runs `promptSave`, the host's save
// prompt. Returns the answer the flags hold, or FindAnswer::None when
// `promptSave` returns false (the save it offered failed: the host stays on
// its record and does nothing more) or when `owner`, the host, was closed
// while the dialog was open (then neither `promptSave` runs nor `requests`
// is read).
FindAnswer ShowFindDialog(const QString& dialogName, QWidget* owner, const FindRequests& requests,
                          const std::function<bool()>& promptSave);

// The conditions of a search, joined by AND in the order they are added, with
// their values as bound parameters in the same order.
class FindConditions {
public:
    // When `criterion` is not empty: `field` Like ? with the pattern made of
    // the criterion less its leading and trailing blanks, followed by "*".
    // The database's Like ignores letter case; a wildcard typed into the
    // criterion (* ? # [..]) keeps its meaning, "%" and "_" are plain text.
    // A Null field never matches.
    void StartsWith(const QString& field, const QString& criterion);
    // `field` = ? with `value`.
    void Equals(const QString& field, const QVariant& value);
    // A condition of its own with one placeholder "?" for `value`.
    void Add(const QString& condition, const QVariant& value);

    bool IsEmpty() const { return conditions_.isEmpty(); }
    // " Where c1 and c2 ..." (beginning with a blank), or "" without conditions.
    QString WhereClause() const;
    // The values of the conditions' placeholders, in order.
    const QVariantList& Params() const { return params_; }

private:
    QStringList conditions_;
    QVariantList params_;
};

// Texts and title of the no-match message.
inline const QString NoDataFoundTitle = QStringLiteral("No Data Found");
// Shows `message` with an OK button and the title "No Data Found".
void ShowNoMatch(const QString& message);

// The position to go back to after a search without result has reopened the
// full list of `count` rows: `remembered` when that row exists, else the last
// row; 0 when the list is empty.
int PositionAfterNoMatch(int remembered, int count);

// Moves `nav`'s open set (reopened by the host) to
// PositionAfterNoMatch(remembered, nav.Count) and sets nav.Position to it.
// Returns that position; 0 when the set is empty, in which case nothing is
// moved and the host stays in its no-records state. Throws dao::DaoError.
int ReturnToPosition(RecordNavigator& nav, int remembered);

// Base of the find dialogs: the three buttons and the answers Select All and
// Cancel. The subclass builds its criteria controls, connects their change
// signals to EnableFind(), lays the buttons out (ButtonColumn() gives them in
// a column), and hands its criteria over in HandOverCriteria().
class FindDialog : public QDialog {
    Q_OBJECT
public:
    // `hostName`: the window slot of the host window ("frmScouts").
    explicit FindDialog(const QString& hostName, QWidget* parent = nullptr);

    QPushButton* cmdFind;
    QPushButton* cmdSelectAll;
    QPushButton* cmdCancel;

    // The program's one host window, loaded into its slot when it is not
    // open; nullptr when no such window is registered.
    FindHost* Host() const;

    // Esc, the Cancel button and closing by the frame: answers Cancel
    // (SetFind(false)) unless an answer was given, then closes.
    void reject() override;

protected:
    // Calls the host's SetFindData with the dialog's criteria; runs on Find,
    // before SetFind(true). The dialog closes afterwards.
    virtual void HandOverCriteria() = 0;
    // Enables cmdFind (the criteria controls' change handling).
    void EnableFind();
    // A new vertical layout holding cmdFind, cmdSelectAll and cmdCancel.
    QBoxLayout* ButtonColumn();

private:
    void cmdFind_Click();
    void cmdSelectAll_Click();

    QString hostName_;
    bool answered_ = false;
};
