#include "reports/dlgScoutList.h"

#include "platform/report/PreviewWindow.h" // the control's Preview() needs the full class
#include "platform/report/ReportControl.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

dlgScoutList::dlgScoutList(QWidget* parent)
    : ReportDialog("dlgScoutList", QStringLiteral("Scout List Report"), QStringLiteral("&View Report"),
                   QStringLiteral("&Print Report"), parent)
{
    Frame1 = MakeRosterOrderChoice(this, optAlpha, optGroupByDens);
    crScoutList = MakeReportControl("crScoutList");

    auto* choice = new QVBoxLayout;
    choice->addWidget(Frame1);
    SetChoice(choice);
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
