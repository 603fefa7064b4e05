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
#include <QVariantList>
#include <QVector>

#include <functional>

class EventCombo;
class QComboBox;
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
// The person's name as the award page shows it above the grid: a blank, the
// first name, a blank and the initial (without trailing blanks), a blank and
// the last name (without trailing blanks).
QString NameLabel(const QString& first, const QString& mi, const QString& last);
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
    // The ids as item data of the entries (EventCombo::ReplaceItems).
    QVariantList SIDData() const
    {
        QVariantList data;
        for (int sid : SIDs)
            data << sid;
        return data;
    }
};
DenList ReadDenList();
// The dens of a record set with the fields Den_SID, Den_Type and Den_Number,
// from its current row to its end, in its order. Throws dao::DaoError.
DenList ReadDens(dao::Recordset& rs);

// Every den list (den filters and den boxes) keeps each den's id with its
// entry as item data, so that an entry stands for the den it was made for
// whatever happens to the other entries.
// Adds one entry per den of `dens`, each with its den's id.
void AddDenItems(QComboBox* combo, const DenList& dens);
// The den id kept with entry `index`; -1 for no entry or an entry without a
// den ("<All>").
int DenSIDAt(const QComboBox* combo, int index);
// The den id kept with the first of the first `entries` entries (all when
// -1) whose text is exactly `text`; -1 when none is.
int DenSIDOfText(const QComboBox* combo, const QString& text, int entries = -1);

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

// A statement of a list window's set with the values of its placeholders.
struct ListStatement {
    QString sql;
    QVariantList params;
    bool operator==(const ListStatement&) const = default;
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
    // The filters' handling: a click on a view or order option (its becoming
    // selected) and a change of the den filter's text or a pick of its entry
    // run `promptSave`, then `reopen`; the den filter's drop-down runs
    // `promptSave`, then `refillDens`. When the save the prompt offered fails
    // (`promptSave` returns false) the filters go back to the ones in effect
    // and the drop-down stays closed.
    void Connect(QObject* context, std::function<bool()> promptSave, std::function<void()> reopen,
                 std::function<void()> refillDens);

    // The number of den entries of the den filter (all but "<All>").
    int DenEntries() const;
    // The den filter's entry texts become `dens` followed by "<All>", no
    // change handling running; then the filter's text is set, which runs its
    // change handling (it reopens the set): `remembered` when it is not
    // empty, else the first den. While the set is being opened (Opening), a
    // text that stays as it was and gives the statement just opened would
    // open the same set again: that second opening is left out.
    // Each den entry keeps its den's id (DenSIDAt).
    void RebuildDens(const ListWindow::DenList& dens, const QString& remembered);
    // The den the filter stands for: the id kept with the filter's entry
    // whose text is the filter's (the entry chosen, else the first with that
    // text); -1 when no den entry has that text.
    int DenFilterSID() const;

    // The statement of the set under the filters as they stand (the window's).
    std::function<ListStatement()> CurrentStatement;
    // Runs `step` (the rest of the set's opening, the den lists' fill among
    // it) with `opened` as the statement just opened.
    void Opening(const ListStatement& opened, const std::function<void()>& step);

private:
    QRadioButton* CheckedView() const;
    QRadioButton* CheckedOrder() const;

    QString shownDen_ = ListWindow::AllDens;
    const ListStatement* opening_ = nullptr;
    QPointer<QRadioButton> shownView_;
    QPointer<QRadioButton> shownOrder_;
};
