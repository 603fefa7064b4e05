/*
 * Binds the shared award adder to the adult window: rows go to Assigned_Awards_Adults through an
 * add-only query keyed by Adult_SID, and the person is the adult on screen in frmAdults. A
 * successful add reloads that window's award grid and accepts the dialog.
 */
#include "awards/frmAddAdultAwards.h"

#include "core/Windows.h"
#include "leaders/frmAdults.h"

#include <QPushButton>

frmAddAdultAwards::frmAddAdultAwards()
    : PersonAwardAdder("cmdAddToAdult", QStringLiteral("Select * From Assigned_Awards_Adults Where Insignia_SID = 0"),
                       QStringLiteral("Adult_SID"))
{
    setObjectName(QStringLiteral("frmAddAdultAwards"));
    cmdAddToAdult = AddButton();
    connect(cmdAddToAdult, &QPushButton::clicked, this, &frmAddAdultAwards::cmdAddToAdult_Click);
}

bool frmAddAdultAwards::AddAwardsToAdult()
{
    return AddAwardsToPerson();
}

int frmAddAdultAwards::PersonSID()
{
    auto* w = Windows::Find<frmAdults>(QStringLiteral("frmAdults"));
    // RequirePersonWindow throws when frmAdults is not open, so w is dereferenced only when it was
    // found.
    RequirePersonWindow(w, "frmAddAdultAwards");
    return w->GetAdultSID();
}

void frmAddAdultAwards::ReloadPersonAwards()
{
    // Unlike PersonSID, a missing adult window is passed over here rather than reported.
    if (auto* w = Windows::Find<frmAdults>(QStringLiteral("frmAdults")))
        w->ReloadAwardGrid();
}

void frmAddAdultAwards::cmdAddToAdult_Click()
{
    if (AddAwardsToAdult())
        accept();
}
