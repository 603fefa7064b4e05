#pragma once
// Edit Assigned Award: changes the award, the quantity and the date of one
// award given to a scout. It reads the award from the hand-off variables of
// scouts/EditAwardHandoff.h and, on Save, hands the edited values back there
// and sets EditAwardSaved; the scout window writes them. Cancel and closing by
// the frame hand nothing back. A date text that is no date is refused with
// the date message, when the user leaves the box and on Save; a quantity
// beyond the 16-bit range is refused on Save with a message that names the
// range. The dialog then stays open.

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEditAssignedAward : public QDialog {
    Q_OBJECT
public:
    explicit frmEditAssignedAward(QWidget* parent = nullptr);

    QLineEdit* txtDateAssigned;
    QComboBox* cmbAward;
    QLineEdit* txtQuantity;
    QPushButton* cmdSave;
    QPushButton* Command2;

    // InsigniaSIDs[i]: Insignia_SID of entry i of cmbAward.
    QVector<qint16> InsigniaSIDs;
    // The award last picked in cmbAward (at load, the award handed in).
    qint16 SelectedInsigniaSID = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void FillAwardList();
    void SelectAwardSID(int index);
    void cmdSave_Click();
    void txtDateAssigned_DblClick();
};
