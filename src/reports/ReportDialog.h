#pragma once
// What the report dialogs share: the report control each one holds, the
// View / Print / Close buttons beside the dialog's choice, and the settings
// that close every run.
//
// A report dialog drives its report control only by settings followed by
// StartReport (platform/report/ReportControl.h). It never examines the status
// that StartReport returns: the engine shows its own failures.

#include <QDialog>
#include <QString>

class QGroupBox;
class QLayout;
class QPushButton;
class QRadioButton;
class ReportControl;

namespace ReportRun {

// The database every report reads: AppFolder followed by DbFileName.
QString DatabasePath();
// AppFolder followed by a layout file's name, which begins with the
// separator ("/ScoutPhoneList.rpt").
QString LayoutPath(const QString& fileName);

// The last steps of every run: setting 50 := 1, setting 51 := 0, StartReport.
void Start(ReportControl* report);
// The last steps of the runs with a preview title: PreviewTitle := title,
// PreviewWindowState := 2 (maximized), then Start.
void StartTitled(ReportControl* report, const QString& title);

} // namespace ReportRun

class ReportDialog : public QDialog {
    Q_OBJECT
public:
    // --- Controls (objectName = member name) --------------------------------
    QPushButton* cmdView;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;

protected:
    // `name` is the dialog's objectName, `caption` its title; the View and
    // Print buttons carry the captions given, Close "&Close".
    ReportDialog(const char* name, const QString& caption, const QString& viewCaption, const QString& printCaption,
                 QWidget* parent);

    // A report control of this dialog, named `name`.
    ReportControl* MakeReportControl(const char* name);
    // Lays the dialog out: `choice` on the left, the three buttons in a
    // column on the right. The dialog takes the size its contents need.
    void SetChoice(QLayout* choice);

    // View runs with OutputTarget 0, Print with 1; the dialog stays open.
    virtual void Run(int outputTarget) = 0;

private:
    void cmdView_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
};

// The two rosters (scouts, adults): the order choice in a frame, optAlpha
// "Alphabetical" (chosen when the dialog opens) above optGroupByDens "Grouped
// by Dens", beside the buttons "&View Report", "&Print Report" and "&Close".
class RosterDialog : public ReportDialog {
    Q_OBJECT
public:
    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* Frame1;
    QRadioButton* optAlpha;
    QRadioButton* optGroupByDens;

protected:
    RosterDialog(const char* name, const QString& caption, QWidget* parent);
};
