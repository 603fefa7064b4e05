#include "scouts/frmScouts.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/FlexGrid.h"
#include "platform/Named.h"
#include "scouts/EditAwardHandoff.h"
#include "scouts/frmScoutsParts.h"

#include <QDate>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

// The page "Awards": the scout's award history in its grid, and the Add, Edit
// and Delete buttons under it.

using namespace RecordFields;
using namespace ScoutWindow;

void frmScouts::BuildAwardPage()
{
    // Page 2: "Awards". The award history fills the grid (row 0 is its header).
    {
        auto* page = new QWidget;
        Label11 = Label(page, QStringLiteral("Name:"), "Label11");
        lblScoutName = Label(page, QString(), "lblScoutName");
        Frame2 = Frame(page, "Frame2", QStringLiteral("Assigned Awards"));
        fgScoutsAwards = named(new FlexGrid(Frame2), "fgScoutsAwards");
        fgScoutsAwards->SetCols(6);
        fgScoutsAwards->SetRows(1);
        cmdAddAward = Button(Frame2, "cmdAddAward", QStringLiteral("Add"));
        cmdEditAward = Button(Frame2, "cmdEditAward", QStringLiteral("Edit"));
        cmdDeleteAward = Button(Frame2, "cmdDeleteAward", QStringLiteral("Delete"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(cmdAddAward);
        buttons->addWidget(cmdEditAward);
        buttons->addWidget(cmdDeleteAward);
        buttons->addStretch(1);
        auto* fl = new QVBoxLayout(Frame2);
        fl->addWidget(fgScoutsAwards, 1);
        fl->addLayout(buttons);
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(Label11);
        nameRow->addWidget(lblScoutName, 1);
        auto* pl = new QVBoxLayout(page);
        pl->addLayout(nameRow);
        pl->addWidget(Frame2, 1);
        tabScout->addTab(page, QStringLiteral("Awards"));
    }
}

void frmScouts::ReloadAwardGrid()
{
    RunReported([&] {
        fgScoutsAwards->SetRows(1);
        ShowScoutName();
        FillAwardGrid();
    });
}

int frmScouts::GetScoutSID()
{
    int sid = 0;
    RunReported([&] { sid = rsScouts.Value(QStringLiteral("Scout_SID")).toInt(); });
    return sid;
}

void frmScouts::SetupAwardGrid()
{
    RunReported([&] {
        if (ScoutCount > 0)
            ShowScoutName();
        FlexGrid* g = fgScoutsAwards;
        g->SetRowHeight(0, 250);
        const int widths[] = {200, 1000, 500, 4000, 2000};
        for (int c = 0; c < 5; ++c)
            g->SetColWidth(c, widths[c]);
        g->SetColAlignment(1, flexAlignCenterCenter);
        g->SetColAlignment(2, flexAlignCenterCenter);
        g->SetColAlignment(3, flexAlignLeftCenter);
        g->SetColAlignment(4, flexAlignCenterTop);
        g->SetColAlignment(5, flexAlignCenterTop);
        // The two ids that Edit and Delete read are no reading for the user.
        g->setColumnHidden(4 - FlexGrid::FixedCols, true);
        g->setColumnHidden(5 - FlexGrid::FixedCols, true);
        g->SetRows(1);
        g->SetTextMatrix(0, 1, QStringLiteral("Assigned"));
        g->SetTextMatrix(0, 2, QStringLiteral("Qty"));
        g->SetTextMatrix(0, 3, QStringLiteral("Award"));
    });
}

void frmScouts::ShowScoutName()
{
    const QString first = Text(rsScouts.Value(QStringLiteral("First_Name")));
    const QString mi = Text(rsScouts.Value(QStringLiteral("MI")));
    const QString last = Text(rsScouts.Value(QStringLiteral("Last_Name")));
    lblScoutName->setText(ListWindow::NameLabel(first, mi, last));
}

void frmScouts::FillAwardGrid()
{
    RunReported([&] {
        rsAwards = MainDB.OpenRecordset(QStringLiteral("Select a.Scout_SID, a.Assigned_SID, b.Insignia_Name")
                                            + QStringLiteral(", b.Insignia_Type, a.Date_Assigned, a.Quantity, a.Insignia_SID ")
                                            + QStringLiteral(" From Assigned_Awards_Scouts a, Insignias b")
                                            + QStringLiteral(" Where b.Insignia_SID = a.Insignia_Sid and")
                                            + QStringLiteral(" a.Scout_SID = ?") + QStringLiteral(" Order by Date_Assigned "),
                                        dao::dbOpenDynaset, {rsScouts.Value(QStringLiteral("Scout_SID"))});
        if (rsAwards.IsEOF())
            return; // no awards: the grid stays as it is
        rsAwards.MoveLast();
        rsAwards.MoveFirst();
        const int count = int(rsAwards.RecordCount());
        FlexGrid* g = fgScoutsAwards;
        // Hidden while its rows are written; shown again also when a row
        // cannot be read.
        g->SetVisible(false);
        struct ShowAgain {
            FlexGrid* grid;
            ~ShowAgain() { grid->SetVisible(true); }
        } showAgain{g};
        g->SetRows(count + 1);
        for (int r = 1; r <= count && !rsAwards.IsEOF(); ++r) {
            const QVariant date = rsAwards.Value(QStringLiteral("Date_Assigned"));
            const QVariant quantity = rsAwards.Value(QStringLiteral("Quantity"));
            QString dateText;
            if (date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime)
                dateText = FormatShortDate(date.toDate());
            else
                dateText = Text(date);
            g->SetTextMatrix(r, 1, dateText);
            g->SetTextMatrix(r, 2, quantity.isNull() ? QStringLiteral("1") : QString::number(quantity.toLongLong()));
            g->SetTextMatrix(r, 3, TrimRight(Text(rsAwards.Value(QStringLiteral("Insignia_Name")))) + QLatin1Char(' ')
                                       + Text(rsAwards.Value(QStringLiteral("Insignia_Type"))));
            g->SetTextMatrix(r, 4, QString::number(rsAwards.Value(QStringLiteral("Assigned_SID")).toLongLong()));
            g->SetTextMatrix(r, 5, QString::number(rsAwards.Value(QStringLiteral("Insignia_SID")).toLongLong()));
            rsAwards.MoveNext();
        }
        // Dates and awards show whole.
        for (int c : {1, 3})
            g->WidenToContents(c);
        // The current row is the last one written, the newest award.
        g->SetRow(count);
    });
}

void frmScouts::AddAward()
{
    // The per-person award adder calls back GetScoutSID and ReloadAwardGrid;
    // nothing follows here when it returns.
    Windows::Show(QStringLiteral("frmAddPellmark"), this);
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
