#pragma once
// Add Awards for the adult on screen in the adult window: the scout adder's
// twin (see awards/PersonAwardAdder.h). The adult window's Add button on its
// page "Awards" shows it modally from the window slot "frmAddAdultAwards"; it
// reaches the adult window through its slot "frmAdults".

#include "awards/PersonAwardAdder.h"

class frmAddAdultAwards : public PersonAwardAdder {
    Q_OBJECT
public:
    frmAddAdultAwards();

    QPushButton* cmdAddToAdult;

    // Writes a row of Assigned_Awards_Adults per collected award; true when
    // the dialog may close.
    bool AddAwardsToAdult();

protected:
    int PersonSID() override;
    void ReloadPersonAwards() override;

private:
    void cmdAddToAdult_Click();
};
