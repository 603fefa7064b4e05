#include "leaders/dlgAddAdults.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "leaders/frmDenInfo.h"

dlgAddAdults::dlgAddAdults()
    : DenMemberPicker(QStringLiteral("Add Adults"), QStringLiteral("Adult List"), "lstAdults")
{
    setObjectName(QStringLiteral("dlgAddAdults"));
    lstAdults = List();
    Form_Load();
}

void dlgAddAdults::Form_Load()
{
    if (auto* den = Windows::Find<frmDenInfo>(QStringLiteral("frmDenInfo")))
        DenSID = den->GetDenSID();
    RunReported([&] {
        // The adults the den window lists as this den's leaders are those
        // with a position in the den: they are left out by the den's id.
        rsAdults = MainDB.OpenRecordset(
            QStringLiteral("Select Adult_SID, First_Name, Last_Name, MI From Adults Where Active = 'Y' "
                           "And Not Exists (Select * From Leader_Den_Assignments "
                           "Where Leader_Den_Assignments.Adult_SID = Adults.Adult_SID "
                           "And Leader_Den_Assignments.Den_SID = ?) "
                           "Order by Last_Name, First_Name, MI"),
            dao::dbOpenDynaset, {DenSID});
        FillList(rsAdults, QStringLiteral("Adult_SID"), AdultSIDs);
    });
}

void dlgAddAdults::AddSelectedLeaders()
{
    // Every selected adult becomes a leader of the den, or on an error none
    // does.
    RunReported([&] {
        dao::Transaction add(MainDB);
        // The title and its sort rank stay empty.
        for (int k : SelectedRows())
            MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID) Values (?, ?)"),
                           {AdultSIDs.value(k), DenSID});
        add.Commit();
    });
}
