/*
 * Holds the last steps of every report run and the frame that report dialogs share. A dialog
 * builds its three buttons, and a subclass adds its choice and calls SetChoice to lay everything
 * out. View and Print both call the subclass's Run with different output targets; Run then uses
 * the ReportRun functions to apply the closing settings and start the report.
 */
#include "reports/ReportDialog.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "platform/Named.h"
#include "platform/report/ReportControl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ReportRun {

QString DatabasePath()
{
    return AppFolder + DbFileName;
}

QString LayoutPath(const QString& fileName)
{
    return AppFolder + fileName;
}

void Start(ReportControl* report)
{
    report->SetSetting50(1);
    report->SetSetting51(0);
    report->StartReport(); // the engine shows its own failures
}

void StartTitled(ReportControl* report, const QString& title)
{
    report->SetPreviewTitle(title);
    report->SetPreviewWindowState(crptMaximized);
    Start(report);
}

} // namespace ReportRun

ReportDialog::ReportDialog(const char* name, const QString& caption, const QString& viewCaption,
                           const QString& printCaption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    // Close deletes the dialog, while View and Print leave it open.
    setAttribute(Qt::WA_DeleteOnClose);

    cmdView = RecordControls::Button(this, "cmdView", viewCaption);
    cmdPrint = RecordControls::Button(this, "cmdPrint", printCaption);
    cmdCancel = RecordControls::Button(this, "cmdCancel", QStringLiteral("&Close"));

    connect(cmdView, &QPushButton::clicked, this, &ReportDialog::cmdView_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &ReportDialog::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ReportDialog::cmdCancel_Click);
}

ReportControl* ReportDialog::MakeReportControl(const char* name)
{
    // The control is a child of the dialog, so it is deleted with it.
    return named(new ReportControl(this), name);
}

void ReportDialog::SetChoice(QLayout* choice)
{
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);

    // Giving the dialog as parent makes this the dialog's layout, which takes in choice and the
    // buttons column.
    auto* top = new QHBoxLayout(this);
    top->addLayout(choice, 1);
    top->addSpacing(8);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void ReportDialog::cmdView_Click()
{
    Run(crptToWindow);
}

void ReportDialog::cmdPrint_Click()
{
    Run(crptToPrinter);
}

void ReportDialog::cmdCancel_Click()
{
    close();
}

RosterDialog::RosterDialog(const char* name, const QString& caption, QWidget* parent)
    : ReportDialog(name, caption, QStringLiteral("&View Report"), QStringLiteral("&Print Report"), parent)
{
    Frame1 = named(new QGroupBox(this), "Frame1");
    optAlpha = named(new QRadioButton(QStringLiteral("Alphabetical"), Frame1), "optAlpha");
    optGroupByDens = named(new QRadioButton(QStringLiteral("Grouped by Dens"), Frame1), "optGroupByDens");
    optAlpha->setChecked(true);
    // Both radio buttons share one parent frame, so choosing one clears the other.
    auto* column = new QVBoxLayout(Frame1);
    column->addWidget(optAlpha);
    column->addWidget(optGroupByDens);

    auto* choice = new QVBoxLayout;
    choice->addWidget(Frame1);
    SetChoice(choice);
}
