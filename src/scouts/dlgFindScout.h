#pragma once
// Find Scout(s): the user types the beginning of a scout's first name, last
// name and middle initial. The dialog does not search: Find hands the three
// texts to the scout window (SetFindData, then SetFind(true)), Select All
// asks for the full list, Cancel (also Esc and the frame's close box) asks
// for nothing; the window acts once the dialog has closed (core/FindProtocol.h).
// The dialog keeps nothing: it opens with three empty boxes every time.

#include "core/FindProtocol.h"

class QGroupBox;
class QLabel;
class QLineEdit;

class dlgFindScout : public FindDialog {
    Q_OBJECT
public:
    explicit dlgFindScout(QWidget* parent = nullptr);

    QGroupBox* frmeFindScout;
    QLabel* lblHint;
    QLineEdit* txtFirst;
    QLineEdit* txtLast;
    QLineEdit* txtMI;
    // cmdFind, cmdSelectAll and cmdCancel come with FindDialog.

protected:
    void HandOverCriteria() override;
};
