// The adult window's positions area: the grid of the den and pack positions
// of the adult on screen (read-only; positions change only through Add, Edit
// and Delete and their dialogs) and its three buttons.

#include "leaders/frmAdults.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid's columns in the order the window relies on, whatever the layout
// file says; cells are read by these names.
const QString kTitle = QStringLiteral("Position_Title");
const QString kDenNumber = QStringLiteral("Den_Number");
const QString kDenType = QStringLiteral("Den_Type");
const QString kDenSID = QStringLiteral("Den_SID");
const QString kLeaderSID = QStringLiteral("Leader_SID");
const QString kPackAssn = QStringLiteral("Leader_Pack_Assn");

QString layoutFile()
{
    return AppFolder + QStringLiteral("/DenAssign.grd");
}

// Whether the grid has a current position for Edit and Delete to work on.
bool hasCurrentPosition(const DataGrid* grid)
{
    return grid->Rows() > 0 && grid->Row() >= 0;
}

} // namespace

void frmAdults::MakePositionsGrid()
{
    dataDenAssignments = new DataSource(this);
    dataDenAssignments->setObjectName(QStringLiteral("dataDenAssignments"));
    dbgDenAssignment = named(new DataGrid(fraPositions), "dbgDenAssignment");
    dbgDenAssignment->SetReadOnly(true);
    dbgDenAssignment->FixColumnOrder({kTitle, kDenNumber, kDenType, kDenSID, kLeaderSID, kPackAssn});
    dbgDenAssignment->SetDataSource(dataDenAssignments);
    static_cast<QVBoxLayout*>(fraPositions->layout())->insertWidget(0, dbgDenAssignment, 1);
    // Tab comes to the grid before the buttons under it.
    setTabOrder(txtPackStartDate, dbgDenAssignment->View());
    setTabOrder(dbgDenAssignment->View(), cmdAddDenAssn);
    setTabOrder(cmdAddDenAssn, cmdDelDenAssn);
    setTabOrder(cmdDelDenAssn, cmdEditDenAssn);
}

void frmAdults::SetupPositionsGrid()
{
    // The data source is pointed at the database only now; the positions
    // shown while the set was opened come from a source without a file,
    // which reads nothing.
    dataDenAssignments->SetDatabaseName(AppFolder + DbFileName);
    dbgDenAssignment->LoadLayout(layoutFile());
}

void frmAdults::PopulateDenAssignments()
{
    // With no adult on screen (an empty list, and no new adult pending) the
    // grid shows no positions and its buttons are off: CurrentAdultSID may
    // still hold the id of the adult shown last.
    const bool adultShown = NewRecord || AdultCount > 0;
    for (QPushButton* b : {cmdAddDenAssn, cmdEditDenAssn, cmdDelDenAssn})
        b->setEnabled(adultShown);
    RunReported([&] {
        dbgDenAssignment->hide();
        struct ShowAgain {
            DataGrid* grid;
            ~ShowAgain() { grid->show(); }
        } showAgain{dbgDenAssignment};
        dataDenAssignments->SetRecordSource(
            QStringLiteral("Select * From Leader_Assignments  Where ")
            + (adultShown ? QStringLiteral("Leader_SID = ") + QString::number(CurrentAdultSID)
                          : QStringLiteral("0 = 1")));
        dataDenAssignments->Refresh();
        dbgDenAssignment->Rebind();
        dbgDenAssignment->LoadLayout(layoutFile());
    });
}

void frmAdults::GetDenText(QString& denText, QString& title, QString& packAssnId, int& denSID)
{
    const DataGrid* g = dbgDenAssignment;
    denText = g->ColumnText(kDenType) + QStringLiteral(" Den ") + g->ColumnText(kDenNumber);
    title = g->ColumnText(kTitle);
    packAssnId = g->ColumnText(kPackAssn);
    denSID = qint16(g->ColumnValue(kDenSID).toInt());
}

void frmAdults::AddPosition()
{
    // The adult is saved first; a position is added only to a stored adult
    // that is on screen.
    if (!SaveAdult() || NewRecord || GetAdultSID() == 0)
        return;
    txtFirst->setFocus();
    cmdSave->setEnabled(false);
    EnableRecordCommands();
    Windows::Show(QStringLiteral("dlgAddDenLeaderAsign"), this);
}

void frmAdults::EditPosition()
{
    if (hasCurrentPosition(dbgDenAssignment))
        Windows::Show(QStringLiteral("dlgAddDenLeaderAsignEdit"), this);
}

void frmAdults::DeletePositionAsked()
{
    // Without a position there is nothing to ask about.
    const DataGrid* g = dbgDenAssignment;
    if (!hasCurrentPosition(g))
        return;
    const QString description = g->ColumnText(kDenNumber) != QLatin1String("N/A")
        ? QStringLiteral(" position in ") + g->ColumnText(kDenType) + QStringLiteral(" Den ") + g->ColumnText(kDenNumber)
        : QStringLiteral(" Pack position");
    if (MsgBox(QStringLiteral("Are you sure you want to delete the ") + g->ColumnText(kTitle) + description, vbYesNo,
               QStringLiteral("Delete Assigned Position"))
        == vbYes)
        DeletePosition();
}

void frmAdults::DeletePosition()
{
    RunReported([&] {
        // The position of the grid's current row, with or without a title;
        // nothing without one. The ids are read from the cells as numbers.
        if (!hasCurrentPosition(dbgDenAssignment))
            return;
        bool ok = false;
        const int denSID = dbgDenAssignment->ColumnText(kDenSID).toInt(&ok);
        if (!ok)
            return;
        if (denSID > 0) {
            // Every position of this adult in that den goes.
            MainDB.Execute(QStringLiteral("Delete From Leader_Den_Assignments  where Adult_SID = ? and Den_SID = ?"),
                           {CurrentAdultSID, denSID});
        } else {
            const qint64 key = dbgDenAssignment->ColumnText(kPackAssn).toLongLong(&ok);
            if (!ok)
                return;
            MainDB.Execute(QStringLiteral("Delete From Leader_Pack_Assn Where Leader_Pack_Assn = ?"), {key});
        }
        PopulateDenAssignments();
    });
}
