/*
 * Shows a fixed label for the combined roster and runs a single layout with no options. Run sets
 * the output target, then RunCombinedRosterReport gives the control the database, layout and
 * setting and starts it under the title "Combined Roster".
 */
#include "reports/dlgCombinedRoster.h"

#include "platform/Named.h"
#include "platform/report/ReportControl.h"

#include <QLabel>
#include <QVBoxLayout>

dlgCombinedRoster::dlgCombinedRoster(QWidget* parent)
    : ReportDialog("dlgCombinedRoster", QStringLiteral("Combined Roster"), QStringLiteral("&View Report"),
                   QStringLiteral("&Print Report"), parent)
{
    Label1 = named(new QLabel(QStringLiteral("Leaders and Scouts Grouped by Den"), this), "Label1");
    // Plain text, so the label's words are never taken as rich text.
    Label1->setTextFormat(Qt::PlainText);
    crCombinedList = MakeReportControl("crCombinedList");

    auto* choice = new QVBoxLayout;
    choice->addWidget(Label1);
    choice->addStretch(1);
    SetChoice(choice);
}

void dlgCombinedRoster::Run(int outputTarget)
{
    crCombinedList->SetOutputTarget(outputTarget);
    RunCombinedRosterReport();
}

void dlgCombinedRoster::RunCombinedRosterReport()
{
    // The database and layout are given again on every run instead of once at load, so each View
    // or Print sets them up the same way.
    crCombinedList->SetDataSourcePath(0, ReportRun::DatabasePath());
    crCombinedList->SetReportFile(ReportRun::LayoutPath(QStringLiteral("/CombinedRoster.rpt")));
    crCombinedList->SetSetting34(true);
    ReportRun::StartTitled(crCombinedList, QStringLiteral("Combined Roster"));
}
