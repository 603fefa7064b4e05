/*
 * Offers the active scouts that have no den. On Select, it gives each selected scout the den shown
 * in the den window. The den id is read from that window when the dialog loads and is used again
 * when writing.
 */
#include "leaders/dlgAddScouts.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "leaders/frmDenInfo.h"

dlgAddScouts::dlgAddScouts()
    : DenMemberPicker(QStringLiteral("Add Scout"), QStringLiteral("Scout List"), "lstScouts")
{
    setObjectName(QStringLiteral("dlgAddScouts"));
    lstScouts = List();
    Form_Load();
}

void dlgAddScouts::Form_Load()
{
    if (auto* den = Windows::Find<frmDenInfo>(QStringLiteral("frmDenInfo")))
        DenSID = den->GetDenSID();
    RunReported([&] {
        rsScouts = MainDB.OpenRecordset(QStringLiteral("Select First_Name, Last_Name, MI, Scout_SID From Scouts "
                                                       "Where Assigned_Den_SID Is Null And Active = 'Y' "
                                                       "Order by Last_Name, First_Name, MI"));
        FillList(rsScouts, QStringLiteral("Scout_SID"), ScoutSIDs);
    });
}

void dlgAddScouts::AssignSelectedScouts()
{
    // Every selected scout joins the den, or on an error none does.
    RunReported([&] {
        dao::Transaction assign(MainDB);
        for (int k : SelectedRows()) {
            // The list's recordset is replaced by a one-row lookup for each selected scout.
            // QVector::value gives 0 for an index outside ScoutSIDs, and a scout that is not found
            // is skipped.
            rsScouts = MainDB.OpenRecordset(QStringLiteral("Select * From Scouts Where Scout_SID = ?"),
                                            dao::dbOpenDynaset, {ScoutSIDs.value(k)});
            if (rsScouts.RecordCount() == 0)
                continue;
            rsScouts.Edit();
            rsScouts.Fields(QStringLiteral("Assigned_Den_SID")) = DenSID;
            rsScouts.Update();
        }
        assign.Commit();
    });
}
