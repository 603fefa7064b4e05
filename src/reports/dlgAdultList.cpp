#include "reports/dlgAdultList.h"

#include "platform/report/PreviewWindow.h" // the control's Preview() needs the full class
#include "platform/report/ReportControl.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

dlgAdultList::dlgAdultList(QWidget* parent)
    : ReportDialog("dlgAdultList", QStringLiteral("Adult List Report"), QStringLiteral("&View Report"),
                   QStringLiteral("&Print Report"), parent)
{
    Frame1 = MakeRosterOrderChoice(this, optAlpha, optGroupByDens);
    crAdultList = MakeReportControl("crAdultList");

    auto* choice = new QVBoxLayout;
    choice->addWidget(Frame1);
    SetChoice(choice);
}

void dlgAdultList::Run(int outputTarget)
{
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
    crAdultList->SetSubReport(alpha ? QStringLiteral("LeaderPositions") : QStringLiteral("Pack Positions"));
    crAdultList->SetDataSourcePath(0, database); // now for the sub-report
    crAdultList->SetSetting34(true);
    ReportRun::StartTitled(crAdultList, QStringLiteral("Adult List Report"));
}
