/*
 * Binds the shared award adder to the scout window: rows go to Assigned_Awards_Scouts through an
 * add-only query keyed by Scout_SID, and the person is the scout on screen in frmScouts. A
 * successful add reloads that window's award grid and accepts the dialog.
 */
#include "awards/frmAddPellmark.h"

#include "core/Windows.h"
#include "scouts/frmScouts.h"

#include <QPushButton>

frmAddPellmark::frmAddPellmark()
    : PersonAwardAdder("cmdAddToScout", QStringLiteral("Select * From Assigned_Awards_Scouts Where Insignia_SID = 0"),
                       QStringLiteral("Scout_SID"))
{
    setObjectName(QStringLiteral("frmAddPellmark"));
    cmdAddToScout = AddButton();
    connect(cmdAddToScout, &QPushButton::clicked, this, &frmAddPellmark::cmdAddToScout_Click);
}

bool frmAddPellmark::AddAwardsToScout()
{
    return AddAwardsToPerson();
}

int frmAddPellmark::PersonSID()
{
    auto* w = Windows::Find<frmScouts>(QStringLiteral("frmScouts"));
    // RequirePersonWindow throws when frmScouts is not open, so w is dereferenced only when it was
    // found.
    RequirePersonWindow(w, "frmAddPellmark");
    return w->GetScoutSID();
}

void frmAddPellmark::ReloadPersonAwards()
{
    // Unlike PersonSID, a missing scout window is passed over here rather than reported.
    if (auto* w = Windows::Find<frmScouts>(QStringLiteral("frmScouts")))
        w->ReloadAwardGrid();
}

void frmAddPellmark::cmdAddToScout_Click()
{
    if (AddAwardsToScout())
        accept();
}
