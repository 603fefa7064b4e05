// The page "Awards" of the adult window: the awards given to the adult on
// screen, oldest first, with the adult's name above them; Add opens the
// award adder, Delete removes the given award of the grid's current row.

#include "leaders/frmAdults.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/FlexGrid.h"

#include <QLabel>

using namespace RecordFields;
using ListWindow::TrimRight;

namespace {

// Grid columns: 0 empty, 1 the date, 2 the award, 3 the award's id.
constexpr int ColDate = 1;
constexpr int ColAward = 2;
constexpr int ColInsigniaSID = 3;

} // namespace

void frmAdults::ReloadAwardGrid()
{
    RunReported([&] {
        fgAdultsAwards->SetRows(1);
        ShowAdultName();
        FillAwardGrid();
    });
}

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
    RunReported([&] {
        if (AdultCount > 0)
            ShowAdultName();
        FlexGrid* g = fgAdultsAwards;
        g->SetRowHeight(0, 250);
        const int widths[] = {200, 1500, 4000, 2000};
        for (int c = 0; c < 4; ++c)
            g->SetColWidth(c, widths[c]);
        g->SetColAlignment(ColDate, flexAlignCenterCenter);
        g->SetColAlignment(ColAward, flexAlignLeftCenter);
        g->SetColAlignment(ColInsigniaSID, flexAlignCenterTop);
        // The award's id, which Delete reads, is no reading for the user.
        g->setColumnHidden(ColInsigniaSID - FlexGrid::FixedCols, true);
        g->SetRows(1);
        g->SetTextMatrix(0, ColDate, QStringLiteral("Date Assigned"));
        g->SetTextMatrix(0, ColAward, QStringLiteral("Award"));
    });
}

void frmAdults::ShowAdultName()
{
    const QString first = Text(rsAdults.Value(QStringLiteral("First_Name")));
    const QString mi = Text(rsAdults.Value(QStringLiteral("MI")));
    const QString last = Text(rsAdults.Value(QStringLiteral("Last_Name")));
    lblAdultName->setText(ListWindow::NameLabel(first, mi, last));
}

void frmAdults::FillAwardGrid()
{
    RunReported([&] {
        rsAwards = MainDB.OpenRecordset(QStringLiteral("Select a.Adult_SID, a.Insignia_SID, b.Insignia_Name")
                                            + QStringLiteral(", b.Insignia_Type, a.Date_Assigned")
                                            + QStringLiteral(" From Assigned_Awards_Adults a, Insignias b")
                                            + QStringLiteral(" Where b.Insignia_SID = a.Insignia_Sid and")
                                            + QStringLiteral(" a.Adult_SID = ?") + QStringLiteral(" Order by Date_Assigned "),
                                        dao::dbOpenDynaset, {rsAdults.Value(QStringLiteral("Adult_SID"))});
        if (rsAwards.IsEOF())
            return; // no awards: the grid stays as it is
        rsAwards.MoveLast();
        rsAwards.MoveFirst();
        const int count = int(rsAwards.RecordCount());
        FlexGrid* g = fgAdultsAwards;
        g->SetRows(count + 1);
        for (int r = 1; r <= count && !rsAwards.IsEOF(); ++r) {
            const QVariant date = rsAwards.Value(QStringLiteral("Date_Assigned"));
            const bool isDate = date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime;
            g->SetTextMatrix(r, ColDate, isDate ? FormatShortDate(date.toDate()) : Text(date));
            g->SetTextMatrix(r, ColAward, TrimRight(Text(rsAwards.Value(QStringLiteral("Insignia_Name"))))
                                              + QLatin1Char(' ') + Text(rsAwards.Value(QStringLiteral("Insignia_Type"))));
            g->SetTextMatrix(r, ColInsigniaSID,
                             QLatin1Char(' ') + QString::number(rsAwards.Value(QStringLiteral("Insignia_SID")).toLongLong()));
            rsAwards.MoveNext();
        }
        // Dates and awards show whole.
        for (int c : {ColDate, ColAward})
            g->WidenToContents(c);
        // The current row is the last one written, the newest award.
        g->SetRow(count);
    });
}

void frmAdults::AddAward()
{
    // The per-person award adder calls back GetAdultSID and ReloadAwardGrid;
    // nothing follows here when it returns.
    Windows::Show(QStringLiteral("frmAddAdultAwards"), this);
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
