#pragma once
// What the two per-person award adders share (the scout's frmAddPellmark and
// the adult's frmAddAdultAwards): a modal dialog "Add Awards" with the date at
// the top, the awards collected to add on the left and the whole award
// catalogue with a check box before every award on the right. An award is in
// the collected list exactly while it is ticked. Add writes one given-award
// row per collected award, all with the one date, to the person on screen in
// the person window, refreshes that window's award history and closes.
//
// A dialog of its own derives from this class and names its Add button, its
// table and how it reaches its person window (PersonSID, ReloadPersonAwards);
// its Add button runs AddAwardsToPerson and closes the dialog when that
// returns true.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class DialogKeys;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class PersonAwardAdder : public QDialog {
    Q_OBJECT
public:
    // --- Controls (objectName = member name) --------------------------------
    QLabel* Label1;
    QLineEdit* txtAssignedDate;
    QGroupBox* fraSelected;
    QListWidget* lbSelected;
    QGroupBox* fraAwardList;
    QListWidget* lbAwardList;
    QPushButton* cmdSelectSelected;
    QPushButton* cmdRemoveSelected;
    QPushButton* cmdSelectAll;
    QPushButton* cmdRemoveAll;
    QPushButton* cmdCancel;

    // --- Window-level state ---------------------------------------------------
    // The awards in the order they were read (name, then type), not in the
    // sorted order of the list: InsigniaSIDs[i] and AwardTexts[i] belong to
    // award i of AwardCount.
    qint16 AwardCount = 0;
    QVector<qint16> InsigniaSIDs;
    QStringList AwardTexts;

protected:
    // The person's table is written through `addOnlyQuery`, which selects no
    // row of it ("... Where Insignia_SID = 0") and is used only to add rows;
    // `personField` takes PersonSID(). The Add button is named `addButtonName`.
    PersonAwardAdder(const char* addButtonName, QString addOnlyQuery, QString personField);

    QPushButton* AddButton() const { return cmdAdd_; }

    // The person on screen in the person window, and the refresh of that
    // window's award history after the rows were written.
    virtual int PersonSID() = 0;
    virtual void ReloadPersonAwards() = 0;
    // The person window found in its slot; throws the "no current record"
    // error when it is not open (the adder is opened only from it).
    static void RequirePersonWindow(const QWidget* window, const char* adder);

    // Writes one row per collected award. False while the dialog must stay
    // open: no date with awards collected ("Missing Date"), a text that is no
    // date, or a row the database refused (reported; none of the rows is
    // then written). True when the dialog may close, also when nothing was
    // collected.
    bool AddAwardsToPerson();

    // The id of the first award read whose text is exactly `text`; -1 for none.
    qint16 LookupInsigniaSID(const QString& text) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillAwardList();
    void UncheckAward(const QString& text);
    void RemoveSelectedAward(const QString& text);
    void RemoveSelectedAwards(bool removeAll);
    void CheckAllAwards();

    void lbAwardList_ItemCheck(QListWidgetItem* item);
    void lbSelected_DblClick(QListWidgetItem* item);
    void cmdSelectSelected_Click();
    void txtAssignedDate_DblClick();

    QPushButton* cmdAdd_;
    DialogKeys* keys_;
    QString addOnlyQuery_;
    QString personField_;
};
