#pragma once
// Add Awards for the scout on screen in the scout window: several awards at
// once, all with one date (see awards/PersonAwardAdder.h). The scout window's
// Add button on its page "Awards" shows it modally from the window slot
// "frmAddPellmark"; it reaches the scout window through its slot "frmScouts".

#include "awards/PersonAwardAdder.h"

class frmAddPellmark : public PersonAwardAdder {
    Q_OBJECT
public:
    frmAddPellmark();

    QPushButton* cmdAddToScout;

    // Writes a row of Assigned_Awards_Scouts per collected award; true when
    // the dialog may close.
    bool AddAwardsToScout();

protected:
    int PersonSID() override;
    void ReloadPersonAwards() override;

private:
    void cmdAddToScout_Click();
};
