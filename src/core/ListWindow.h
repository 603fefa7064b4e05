#pragma once
// What the record windows with a list (scouts, adults) share beyond the
// RecordNavigator (core/RecordWindow.h): the name list of the open set, its
// selection events, the three filters (view, name order, den) with the way
// back after a refused save, the moves of the four navigation buttons, and
// the texts the two windows write alike (list entries, den texts).
//
// As the navigator, these pieces never run a window's own operations: the
// window calls them from its handlers in its own order.

#include "platform/dao/Dao.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class EventCombo;
class QGroupBox;
class QListWidget;
class QRadioButton;
class RecordNavigator;

namespace ListWindow {

// The den filter's last entry, standing for every den.
inline const QString AllDens = QStringLiteral("<All>");

// Trailing (TrimRight) or leading (TrimLeft) blanks off.
QString TrimRight(const QString& s);
QString TrimLeft(const QString& s);

// A den as every den list shows it: type, " Den ", number (Wolf Den 3).
QString DenText(const QVariant& type, const QVariant& number);

// The list entry of a person: "Smith, John A." or "John A. Smith" (byLastName
// false); without an initial "Smith, John" or "John Smith". The initial part
// is a blank, the initial and ". " when the initial counts as given, else a
// blank; `trimmedInitialTest`: an initial of blanks alone counts as none.
QString ListEntry(const QString& first, const QString& mi, const QString& last, bool byLastName,
                  bool trimmedInitialTest);
// The entry a saved new person gets at the end of the list until the list is
// next rebuilt: "<New>" then the last name less its leading blanks, ", ", the
// first name likewise, a blank and the initial as typed.
QString NewEntry(const QString& first, const QString& mi, const QString& last);

// Fills `list` with one entry per row of `rs` (its First_Name, MI and
// Last_Name) in the set's order, the list hidden while it is filled; emptying
// and filling select no entry and run no selection handling. Leaves `rs` on
// its first row. Throws dao::DaoError.
void FillNameList(QListWidget* list, dao::Recordset& rs, bool byLastName, bool trimmedInitialTest);
// Empties the list without running its selection handling.
void ClearQuietly(QListWidget* list);
// Removes entry `row` and selects none, without running the selection handling.
void RemoveQuietly(QListWidget* list, int row);
// Selects entry `row` (-1: none) without running the selection handling.
void SelectQuietly(QListWidget* list, int row);

// The navigation buttons of a window with a list. Each moves the open set and
// keeps the position in step (Next and Last recount first); the window then
// sets its buttons and shows the record.
enum class Move { First, Previous, Next, Last };
void MoveInList(RecordNavigator& nav, Move move);
// After the current row was deleted from a set that still has rows: to the
// row that took the deleted one's position, or to the new last row when the
// deleted one was the last. Position follows.
void MoveAfterDeleteInList(RecordNavigator& nav);

// The dens of the den lists, every den, active or not, in Den_Number order:
// each den's text (DenText) and its Den_SID. Throws dao::DaoError.
struct DenList {
    QStringList Texts;
    QVector<int> SIDs;
};
DenList ReadDenList();

} // namespace ListWindow

// The selection events of a window's list: Selected(row) runs for every change
// of the selected entry (a click, a key, the program) and for a click on the
// entry that is already selected, which changes no row and is a selection all
// the same (it leaves a changed or new record for that entry's record after
// the save prompt).
class ListSelection : public QObject {
    Q_OBJECT
public:
    explicit ListSelection(QListWidget* list);

signals:
    void Selected(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    int rowAtPress_ = -1;
};

// The three filters of a list window: the view options (Active, Inactive,
// All), the name order options and the den filter. Remembers what they showed
// when they last took effect, so that a change whose offered save fails can go
// back to it.
class ListFilters {
public:
    QRadioButton* optActive = nullptr;
    QRadioButton* optInactive = nullptr;
    QRadioButton* optActive_Inactive = nullptr;
    QRadioButton* optOrderLastName = nullptr;
    QRadioButton* optOrderFirstName = nullptr;
    EventCombo* cmbSelectedDens = nullptr;

    // Steps 1 and 2 of the WHERE clause: `prefix` (" Where ..." of a find,
    // or empty) joined by " and " to the view's condition (" Active = 'Y' ",
    // " Active = 'N' "); "All" adds none, leaving the prefix alone (or an
    // empty clause for an empty prefix). An empty prefix starts "Where ".
    QString ViewWhere(const QString& prefix) const;
    // Appends " And " (or starts "Where " on an empty clause) to `where`.
    static QString And(const QString& where);
    // The den filter's text when it names a den filter (neither empty nor
    // "<All>"), else an empty text.
    QString DenFilterText() const;
    // " Order by Last_Name, First_Name " or " Order by First_Name, MI, Last_Name ".
    QString Order() const;
    bool ByLastName() const;

    // The set has been opened under the filters as they stand.
    void TakeEffect();
    // A change of the option `clicked` did not take effect: the option group
    // goes back to the option in effect, without any click handling.
    void GoBack(QRadioButton* clicked);
    // The den filter's text goes back to the one in effect, without any
    // change handling.
    void GoBackDen();

    // Builds the view frame Frame3 "Veiw" (Active, Inactive, All; Active
    // selected), the order frame Frame1 "Order by" (Last Name, First Name;
    // Last Name selected) and the den filter (editable, "<All>").
    void Make(QWidget* parent, QGroupBox*& Frame3, QGroupBox*& Frame1);
    // `click` runs for an option that becomes selected (its click); the
    // option it replaces reports no click.
    void ConnectClicks(QObject* context, const std::function<void(QRadioButton*)>& click);

    // The number of den entries of the den filter (all but "<All>").
    int DenEntries() const;
    // The den filter's entry texts become `dens` followed by "<All>", no
    // change handling running; then the filter's text is set, which runs its
    // change handling: `remembered` when it is not empty, else the first den.
    void RebuildDens(const QStringList& dens, const QString& remembered);

private:
    QRadioButton* CheckedView() const;
    QRadioButton* CheckedOrder() const;

    QString shownDen_ = ListWindow::AllDens;
    QPointer<QRadioButton> shownView_;
    QPointer<QRadioButton> shownOrder_;
};
