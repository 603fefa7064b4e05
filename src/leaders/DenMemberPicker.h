#pragma once
// What the den window's two member pickers share: a frame with a list in
// which several entries can be selected (each click toggles one), "&Select"
// (Enter) and "&Cancel" (Esc), and the den they add members to, taken from
// the den window when the picker loads.

#include "platform/dao/Dao.h"

#include <QDialog>
#include <QVector>

class DialogKeys;
class QGroupBox;
class QListWidget;
class QPushButton;

class DenMemberPicker : public QDialog {
    Q_OBJECT
public:
    QGroupBox* FraScoutList;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

    int DenSID = 0;

protected:
    // `listName` is the list's objectName, `frameCaption` the frame's caption.
    DenMemberPicker(const QString& caption, const QString& frameCaption, const char* listName);

    // The list (lstScouts or lstAdults).
    QListWidget* List() const { return list_; }
    // Fills the list from `rs` (First_Name, MI, Last_Name and the id field
    // `sidField`) and returns the ids, one per entry.
    void FillList(dao::Recordset& rs, const QString& sidField, QVector<int>& sids);
    // Rows of the selected entries, in list order.
    QVector<int> SelectedRows() const;

    // Select: write the selected entries.
    virtual void WriteSelected() = 0;

private:
    void cmdSelect_Click();
    void cmdCancel_Click();

    QListWidget* list_;
    DialogKeys* keys_;
};
