#pragma once
// Find Adult(s): the user types the beginning of an adult's first name, last
// name and middle initial and may pick one of the active dens. The dialog does
// not search: Find hands the texts and the den (-1 for none) to the adult
// window (SetFindData, then SetFind(true)), Select All asks for the full list,
// Cancel (also Esc and the frame's close box) asks for nothing; the window
// acts once the dialog has closed (core/FindProtocol.h). The dialog keeps
// nothing: it opens with empty boxes every time.

#include "core/FindProtocol.h"

#include <QVector>

class EventCombo;
class QGroupBox;
class QLineEdit;

class dlgFindAdult : public FindDialog {
    Q_OBJECT
public:
    explicit dlgFindAdult(QWidget* parent = nullptr);

    QGroupBox* frmeFindScout;
    QLineEdit* txtFirst;
    QLineEdit* txtLast;
    QLineEdit* txtMI;
    QGroupBox* fraDen;
    EventCombo* cmbDen;
    // cmdFind, cmdSelectAll and cmdCancel come with FindDialog.

    // DenSIDs[i] is the Den_SID of entry i of cmbDen.
    QVector<int> DenSIDs;
    // The entry of cmbDen last picked from its list; 0 until one is picked.
    int DenListIndex = 0;
    // The den handed to the window; -1 (no den) until Find takes one.
    int SelectedDenSID = -1;

protected:
    void HandOverCriteria() override;

private:
    // Fills cmbDen and DenSIDs with the active dens in Den_Number order.
    void FillDenList();
};
