// The adult window's side of the find protocol (core/FindProtocol.h) and the
// adult search.

#include "leaders/frmAdults.h"

#include "core/Module1.h"

#include <QLineEdit>

void frmAdults::SetFind(bool flag)
{
    Requests.SetFind(flag);
}

void frmAdults::SetSelectAll(bool flag)
{
    Requests.SetSelectAll(flag);
}

void frmAdults::SetFindData(const QString& first, const QString& last, const QString& mi, int denSID)
{
    FindFirst = first;
    FindLast = last;
    FindMI = mi;
    FindDenSID = denSID;
}

void frmAdults::RunFind()
{
    // The save prompt comes after the dialog, also when it was cancelled.
    const FindAnswer answer = ShowFindDialog(QStringLiteral("dlgFindAdult"), this, Requests,
                                             [this] { return PromptSaveChanges(); });
    RunReported([&] {
        if (answer == FindAnswer::Find)
            SearchAdults();
        else if (answer == FindAnswer::SelectAll)
            OpenAdults();
    });
}

void frmAdults::SearchAdults()
{
    EndNewRecord();
    // A search lists active and inactive adults alike, whatever the view,
    // den filter and order option, by last name, first name and initial.
    FindConditions find;
    find.StartsWith(QStringLiteral("First_Name"), FindFirst);
    find.StartsWith(QStringLiteral("Last_Name"), FindLast);
    find.StartsWith(QStringLiteral("MI"), FindMI);
    // The den criterion selects the adults who hold a den position in that
    // den, as the den filter does.
    if (FindDenSID >= 0)
        find.Add(QStringLiteral("Adult_SID In (Select Leader_Den_Assignments.Adult_SID From Leader_Den_Assignments "
                                "Where Leader_Den_Assignments.Den_SID = ?)"),
                 FindDenSID);
    const int remembered = Nav.PositionNumber();
    Nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Adults") + find.WhereClause()
                                      + QStringLiteral(" Order by Last_Name, First_Name, MI"),
                                  dao::dbOpenDynaset, find.Params()));
    if (AdultCount > 0) {
        rsAdults.MoveLast();
        rsAdults.MoveFirst();
        Nav.Recount();
        CurrentPosition = QStringLiteral("1");
        SetNavButtons();
        ShowAdultRecord();
        PopulateNavLB();
        SelectListEntry(1);
        txtFirst->setFocus();
        return;
    }

    ShowNoMatch(QStringLiteral("No data found for the selected search cryteria"));
    OpenAdults();
    // Back to the position shown before the search when the full list still
    // has it, else to its last adult; an empty list stays in the no-records
    // state that OpenAdults has set.
    const int position = ReturnToPosition(Nav, remembered);
    if (position == 0)
        return;
    SetNavButtons();
    ShowAdultRecord();
    SelectListEntry(position);
    txtFirst->setFocus();
}
