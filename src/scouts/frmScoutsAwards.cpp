#include "scouts/frmScouts.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/FlexGrid.h"
#include "scouts/EditAwardHandoff.h"
#include "scouts/frmScoutsParts.h"

#include <QDate>

// The page "Awards": the scout's award history in its grid, and the Edit and
// Delete buttons under it (the page and Add: core/ListRecordWindow).

using namespace RecordFields;
using namespace ScoutWindow;

int frmScouts::GetScoutSID()
{
    int sid = 0;
    RunReported([&] { sid = rsScouts.Value(QStringLiteral("Scout_SID")).toInt(); });
    return sid;
}

void frmScouts::SetupAwardGrid()
{
    // The two ids that Edit and Delete read (columns 4 and 5) are no reading
    // for the user.
    SetupAwardColumns({{200, -1, {}, false},
                       {1000, flexAlignCenterCenter, QStringLiteral("Assigned"), false},
                       {500, flexAlignCenterCenter, QStringLiteral("Qty"), false},
                       {4000, flexAlignLeftCenter, QStringLiteral("Award"), false},
                       {2000, flexAlignCenterTop, {}, true},
                       {-1, flexAlignCenterTop, {}, true}});
}

void frmScouts::FillAwardGrid()
{
    FlexGrid* g = fgScoutsAwards;
    FillAwardRows(QStringLiteral("Select a.Scout_SID, a.Assigned_SID, b.Insignia_Name")
                      + QStringLiteral(", b.Insignia_Type, a.Date_Assigned, a.Quantity, a.Insignia_SID ")
                      + QStringLiteral(" From Assigned_Awards_Scouts a, Insignias b")
                      + QStringLiteral(" Where b.Insignia_SID = a.Insignia_Sid and") + QStringLiteral(" a.Scout_SID = ?")
                      + QStringLiteral(" Order by Date_Assigned "),
                  {rsScouts.Value(QStringLiteral("Scout_SID"))}, true, {1, 3}, [&](int r) {
                      const QVariant quantity = rsAwards.Value(QStringLiteral("Quantity"));
                      g->SetTextMatrix(r, 1, AwardDateText(rsAwards.Value(QStringLiteral("Date_Assigned"))));
                      g->SetTextMatrix(r, 2, quantity.isNull() ? QStringLiteral("1")
                                                               : QString::number(quantity.toLongLong()));
                      g->SetTextMatrix(r, 3, TrimRight(Text(rsAwards.Value(QStringLiteral("Insignia_Name"))))
                                                 + QLatin1Char(' ') + Text(rsAwards.Value(QStringLiteral("Insignia_Type"))));
                      g->SetTextMatrix(r, 4, QString::number(rsAwards.Value(QStringLiteral("Assigned_SID")).toLongLong()));
                      g->SetTextMatrix(r, 5, QString::number(rsAwards.Value(QStringLiteral("Insignia_SID")).toLongLong()));
                  });
}

qint64 frmScouts::AwardRowAssignedSID() const
{
    bool ok = false;
    const qint64 sid = fgScoutsAwards->TextMatrix(fgScoutsAwards->Row(), 4).toLongLong(&ok);
    return ok ? sid : -1;
}

void frmScouts::EditAward()
{
    RunReported([&] {
        FlexGrid* g = fgScoutsAwards;
        const int row = g->Row();
        const qint64 assignedSID = AwardRowAssignedSID();
        if (assignedSID < 0)
            return; // the header alone
        EditAwardSaved = false;
        EditAssignedSID = qint32(assignedSID);
        const QString shownDate = g->TextMatrix(row, 1);
        EditDateAssigned = shownDate;
        EditQuantity = qint16(Val(g->TextMatrix(row, 2)));
        EditAwardName = g->TextMatrix(row, 3);
        EditInsigniaSID = qint16(g->TextMatrix(row, 5).toInt());

        Windows::Show(QStringLiteral("frmEditAssignedAward"), this);
        if (!EditAwardSaved)
            return; // cancelled: nothing is written, the grid stays

        // Every value goes in as a parameter. The date is written only when
        // its text was changed, so that an edit of the quantity or the award
        // leaves the stored date as it is.
        if (EditDateAssigned == shownDate) {
            MainDB.Execute(QStringLiteral("Update Assigned_Awards_Scouts Set Quantity = ?, Insignia_SID = ? ")
                               + QStringLiteral("Where Assigned_SID = ?"),
                           {EditQuantity, EditInsigniaSID, EditAssignedSID});
        } else {
            const QDate date = ParseDate(EditDateAssigned);
            if (!date.isValid())
                throw dao::DaoError(dao::err::TypeMismatch, QStringLiteral("frmScouts"),
                                    QStringLiteral("Data type mismatch: '%1' in Date_Assigned is no date.")
                                        .arg(EditDateAssigned));
            MainDB.Execute(QStringLiteral("Update Assigned_Awards_Scouts Set Quantity = ?, Insignia_SID = ?, ")
                               + QStringLiteral("Date_Assigned = ? Where Assigned_SID = ?"),
                           {EditQuantity, EditInsigniaSID, date, EditAssignedSID});
        }
        ReloadAwardGrid();
    });
}

void frmScouts::DeleteAward()
{
    RunReported([&] {
        // The id is taken from the row as a number, never as text.
        const qint64 assignedSID = AwardRowAssignedSID();
        if (assignedSID < 0)
            return; // the header alone
        MainDB.Execute(QStringLiteral("Delete From Assigned_Awards_Scouts Where Assigned_SID = ?"), {assignedSID});
        ReloadAwardGrid();
    });
}
