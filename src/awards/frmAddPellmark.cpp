#include "awards/frmAddPellmark.h"

#include "core/Windows.h"
#include "platform/dao/Dao.h"
#include "scouts/frmScouts.h"

#include <QPushButton>

namespace {

frmScouts& scoutWindow()
{
    auto* w = Windows::Find<frmScouts>(QStringLiteral("frmScouts"));
    if (!w) // the dialog is opened only from the scout window
        throw dao::DaoError(dao::err::NoCurrentRecord, QStringLiteral("frmAddPellmark"),
                            QStringLiteral("No current record."));
    return *w;
}

} // namespace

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
    return scoutWindow().GetScoutSID();
}

void frmAddPellmark::ReloadPersonAwards()
{
    if (auto* w = Windows::Find<frmScouts>(QStringLiteral("frmScouts")))
        w->ReloadAwardGrid();
}

void frmAddPellmark::cmdAddToScout_Click()
{
    if (AddAwardsToScout())
        accept();
}
