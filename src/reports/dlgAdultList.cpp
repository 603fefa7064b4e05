/*
 * Runs the adult roster report: Run sets the output target first, then RunAdultListReport picks
 * the layout and its sub-report from the dialog's alphabetical option, gives the database path to
 * both and starts the report under its title.
 */
#include "reports/dlgAdultList.h"

#include "platform/report/ReportControl.h"

#include <QRadioButton>

dlgAdultList::dlgAdultList(QWidget* parent)
    : RosterDialog("dlgAdultList", QStringLiteral("Adult List Report"), parent)
{
    crAdultList = MakeReportControl("crAdultList");
}

void dlgAdultList::Run(int outputTarget)
{
    // The target is set before the run because RunAdultListReport starts the report itself.
    crAdultList->SetOutputTarget(outputTarget);
    RunAdultListReport();
}

void dlgAdultList::RunAdultListReport()
{
    const bool alpha = optAlpha->isChecked();
    const QString database = ReportRun::DatabasePath();
    crAdultList->SetReportFile(
        ReportRun::LayoutPath(alpha ? QStringLiteral("/AdultPhoneList.rpt") : QStringLiteral("/AdultPhoneList1.rpt")));
    crAdultList->SetDataSourcePath(0, database);
    // Alphabetical pairs AdultPhoneList.rpt with LeaderPositions; otherwise AdultPhoneList1.rpt
    // goes with Pack Positions.
    crAdultList->SetSubReport(alpha ? QStringLiteral("LeaderPositions") : QStringLiteral("Pack Positions"));
    crAdultList->SetDataSourcePath(0, database); // now for the sub-report
    crAdultList->SetSetting34(true);
    ReportRun::StartTitled(crAdultList, QStringLiteral("Adult List Report"));
}
