#include "reports/dlgScoutList.h"

#include "platform/report/ReportControl.h"

#include <QRadioButton>

dlgScoutList::dlgScoutList(QWidget* parent)
    : RosterDialog("dlgScoutList", QStringLiteral("Scout List Report"), parent)
{
    crScoutList = MakeReportControl("crScoutList");
}

void dlgScoutList::Run(int outputTarget)
{
    crScoutList->SetOutputTarget(outputTarget);
    RunScoutListReport();
}

void dlgScoutList::RunScoutListReport()
{
    const QString database = ReportRun::DatabasePath();
    crScoutList->SetDataSourcePath(0, database);
    // The grouped layout reads a second source; every run clears it first, so
    // an alphabetical run after a grouped one has it empty again.
    crScoutList->SetDataSourcePath(1, QString());
    if (!optAlpha->isChecked())
        crScoutList->SetDataSourcePath(1, database);
    crScoutList->SetReportFile(ReportRun::LayoutPath(optAlpha->isChecked() ? QStringLiteral("/ScoutPhoneList.rpt")
                                                                           : QStringLiteral("/ScoutPhoneList1.rpt")));
    crScoutList->SetSetting34(true);
    ReportRun::StartTitled(crScoutList, QStringLiteral("Scout List Report"));
}
