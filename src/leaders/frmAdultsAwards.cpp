// The page "Awards" of the adult window: the awards given to the adult on
// screen, oldest first, with the adult's name above them; Delete removes the
// given award of the grid's current row (the page and Add:
// core/ListRecordWindow).

#include "leaders/frmAdults.h"

#include "core/Module1.h"
#include "platform/FlexGrid.h"

#include <QDate>

using namespace RecordFields;
using ListWindow::TrimRight;

namespace {

// Grid columns: 0 empty, 1 the date, 2 the award, 3 the award's id.
constexpr int ColDate = 1;
constexpr int ColAward = 2;
constexpr int ColInsigniaSID = 3;

} // namespace

int frmAdults::GetAdultSID()
{
    // The adult on screen is the current row of the set; without one (an
    // empty set) there is no adult, and 0 is no adult's id.
    if (!rsAdults.IsOpen() || rsAdults.IsBOF() || rsAdults.IsEOF())
        return 0;
    int sid = 0;
    RunReported([&] { sid = rsAdults.Value(QStringLiteral("Adult_SID")).toInt(); });
    return sid;
}

void frmAdults::SetupAwardGrid()
{
    // The award's id, which Delete reads, is no reading for the user.
    SetupAwardColumns({{200, -1, {}, false},
                       {1500, flexAlignCenterCenter, QStringLiteral("Date Assigned"), false},
                       {4000, flexAlignLeftCenter, QStringLiteral("Award"), false},
                       {2000, flexAlignCenterTop, {}, true}});
}

void frmAdults::FillAwardGrid()
{
    FlexGrid* g = fgAdultsAwards;
    FillAwardRows(QStringLiteral("Select a.Adult_SID, a.Insignia_SID, b.Insignia_Name")
                      + QStringLiteral(", b.Insignia_Type, a.Date_Assigned")
                      + QStringLiteral(" From Assigned_Awards_Adults a, Insignias b")
                      + QStringLiteral(" Where b.Insignia_SID = a.Insignia_Sid and") + QStringLiteral(" a.Adult_SID = ?")
                      + QStringLiteral(" Order by Date_Assigned "),
                  {rsAdults.Value(QStringLiteral("Adult_SID"))}, false, {ColDate, ColAward}, [&](int r) {
                      g->SetTextMatrix(r, ColDate, AwardDateText(rsAwards.Value(QStringLiteral("Date_Assigned"))));
                      g->SetTextMatrix(r, ColAward, TrimRight(Text(rsAwards.Value(QStringLiteral("Insignia_Name"))))
                                                        + QLatin1Char(' ')
                                                        + Text(rsAwards.Value(QStringLiteral("Insignia_Type"))));
                      g->SetTextMatrix(r, ColInsigniaSID,
                                       QLatin1Char(' ')
                                           + QString::number(rsAwards.Value(QStringLiteral("Insignia_SID")).toLongLong()));
                  });
}

void frmAdults::DeleteAward()
{
    RunReported([&] {
        FlexGrid* g = fgAdultsAwards;
        const int row = g->Row();
        bool ok = false;
        const qint64 insigniaSID = g->TextMatrix(row, ColInsigniaSID).trimmed().toLongLong(&ok);
        if (!ok)
            return; // the header alone
        const QDate date = ParseDate(g->TextMatrix(row, ColDate));
        if (!date.isValid())
            return;
        // Every given award of this adult, award and day goes: the table has
        // no key that tells two identical ones apart. All three values are
        // parameters; the day is a range, so a stored time of day does not
        // keep a row the grid shows under that date.
        MainDB.Execute(QStringLiteral("Delete From Assigned_Awards_Adults Where Adult_SID = ? and Insignia_SID = ? ")
                           + QStringLiteral("and Date_Assigned >= ? and Date_Assigned < ?"),
                       {rsAdults.Value(QStringLiteral("Adult_SID")), insigniaSID, date, date.addDays(1)});
        ReloadAwardGrid();
    });
}
