/*
 * Gives the awards-list dialog a Detailed Report check box and a report control. Form_Load runs
 * once from the constructor and sets the database and SetSetting34. Each Run then names the layout
 * from the box, sets the output target and starts the report.
 */
#include "reports/dlgAwardsList.h"

#include "platform/Named.h"
#include "platform/report/ReportControl.h"

#include <QCheckBox>
#include <QVBoxLayout>

dlgAwardsList::dlgAwardsList(QWidget* parent)
    : ReportDialog("dlgAwardsList", QStringLiteral("Print Awards List"), QStringLiteral("View"),
                   QStringLiteral("Print"), parent)
{
    chkDetailed = named(new QCheckBox(QStringLiteral("Detailed Report"), this), "chkDetailed");
    crAwardList = MakeReportControl("crAwardList");

    auto* choice = new QVBoxLayout;
    choice->addWidget(chkDetailed);
    choice->addStretch(1);
    SetChoice(choice);

    // Form_Load comes after MakeReportControl, because it writes to crAwardList.
    Form_Load();
}

void dlgAwardsList::Form_Load()
{
    // These hold for every run from this opening of the dialog.
    crAwardList->SetDataSourcePath(0, ReportRun::DatabasePath());
    crAwardList->SetSetting34(true);
}

void dlgAwardsList::SetReportFile()
{
    crAwardList->SetReportFile(ReportRun::LayoutPath(chkDetailed->isChecked() ? QStringLiteral("/AwardListDetail.rpt")
                                                                              : QStringLiteral("/AwardListing.rpt")));
}

void dlgAwardsList::Run(int outputTarget)
{
    // The layout is named anew on each run, so a change to the check box after opening takes
    // effect on the next View or Print.
    SetReportFile();
    crAwardList->SetOutputTarget(outputTarget);
    ReportRun::Start(crAwardList);
}
