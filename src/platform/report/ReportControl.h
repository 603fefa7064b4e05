#pragma once
// The report control that every report window holds (its objectName is the
// window's name for it, e.g. "crScoutList"). The window drives it only by
// settings followed by StartReport:
//
//   crScoutList->SetDataSourcePath(0, AppFolder + DbFileName);
//   crScoutList->SetReportFile(AppFolder + "/ScoutPhoneList.rpt");
//   crScoutList->SetPreviewTitle("Scout List Report");
//   crScoutList->SetPreviewWindowState(2);
//   crScoutList->StartReport();
//
// Each setting is kept, with its dispatch id, until the control goes with its
// window; every setting made is also logged in order (Settings()), so tests
// can compare a run with the order and values the window must give.
//
// StartReport reads the layout file (.rpt, see ReportLayout.h), opens the
// database named by the data source on a read-only connection of its own,
// reads every row the layout asks for into the page model (ReportPages.h),
// closes that connection and only then paints: in a preview window of its own
// (OutputTarget 0) or on the system's default printer (OutputTarget 1).
// Every failure is one message box naming the file or the cause, and a
// non-zero status.
//
// The selection formula (RecordFilter) is a small language of its own, read by
// ReportFormula.h, which writes down its grammar.

#include "platform/report/ReportPages.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

class QWidget;

namespace report {
class PreviewWindow;
}

// Dispatch ids of the settings and of the run command.
namespace crDispatch {
constexpr int ReportFile = 3;
constexpr int PreviewTitle = 8;
constexpr int RecordFilter = 13;
constexpr int OutputTarget = 24;
constexpr int StartReport = 28;
constexpr int DataSourcePath = 32;
constexpr int Setting34 = 34;
constexpr int Setting50 = 50;
constexpr int Setting51 = 51;
constexpr int PreviewWindowState = 67;
constexpr int SubReport = 108;
constexpr int ReportHeading = 111;
}

// Output targets.
constexpr int crptToWindow = 0;
constexpr int crptToPrinter = 1;
// Preview window states.
constexpr int crptNormal = 0;
constexpr int crptMinimized = 1;
constexpr int crptMaximized = 2;

// One entry of the settings log.
struct ReportSetting {
    int dispatchId = 0;
    QString name;      // "ReportFile", ...; "" for the unnamed settings 34, 50, 51
    int index = -1;    // DataSourcePath's index; -1 for the others
    QVariant value;    // invalid for StartReport
    // The sub-report that a DataSourcePath setting went to ("" for the main report).
    QString target;

    bool operator==(const ReportSetting& o) const
    {
        return dispatchId == o.dispatchId && name == o.name && index == o.index && value == o.value;
    }
};

class ReportControl : public QObject {
    Q_OBJECT

public:
    // `parent` is the window that runs the reports; the preview window is a
    // top-level window owned by it.
    explicit ReportControl(QWidget* parent);
    ~ReportControl() override;

    // The settings (see the table of dispatch ids above).
    void SetReportFile(const QString& path);
    void SetDataSourcePath(int index, const QString& path);
    void SetSubReport(const QString& name);
    void SetRecordFilter(const QString& formula);
    void SetReportHeading(const QString& heading);
    void SetPreviewTitle(const QString& title);
    void SetPreviewWindowState(qint32 state);
    void SetOutputTarget(qint32 target);
    // The settings without a name of their own; they are kept and logged and
    // change nothing in how a report looks.
    void SetSetting34(bool value);
    void SetSetting50(qint16 value);
    void SetSetting51(qint16 value);

    // Runs the report with the settings made so far. 0 when the report was
    // shown or printed; otherwise the failure has been shown to the user and
    // the status is one of the codes below.
    qint16 StartReport();

    enum Status : qint16 {
        Ok = 0,
        LayoutError = 1,      // layout file missing or unreadable
        SettingsError = 2,    // a data source not set, an unknown sub-report
        DatabaseError = 3,    // the database could not be opened or read
        FormulaError = 4,     // the selection formula could not be read
        PrinterError = 5,     // no printer, or printing failed
    };

    // Every setting made, in order, StartReport included (dispatch id 28).
    const QList<ReportSetting>& Settings() const { return log_; }
    void ClearSettingsLog() { log_.clear(); }

    // The current values.
    QString ReportFile() const { return reportFile_; }
    QString DataSourcePath(int index, const QString& subReport = QString()) const;
    QString SubReport() const { return subReport_; }
    QString RecordFilter() const { return recordFilter_; }
    QString ReportHeading() const { return reportHeading_; }
    QString PreviewTitle() const { return previewTitle_; }
    qint32 PreviewWindowState() const { return previewWindowState_; }
    qint32 OutputTarget() const { return outputTarget_; }

    // The pages of the last run that got as far as its rows (null before).
    const report::Document* LastDocument() const { return last_.get(); }
    // The preview window of the last View, while it is open.
    report::PreviewWindow* Preview() const;

    // Test seam for printing: where Print sends its pages.
    enum class PrinterSeam {
        System,  // the system's default printer (the program's behaviour)
        PdfFile, // a PDF file written in place of the printer
        None,    // as on a machine with no printer installed
    };
    static void SetPrinterSeam(PrinterSeam seam, const QString& pdfFile = QString());

private:
    void log(int dispatchId, const QString& name, const QVariant& value, int index = -1,
             const QString& target = QString());

    QList<ReportSetting> log_;
    QString reportFile_;
    // Data source paths: of the main report ("") and of each sub-report, by index.
    std::map<QString, std::map<int, QString>> dataSources_;
    QString subReport_;     // the SubReport setting
    QString target_;        // where DataSourcePath goes: "" the main report, or a sub-report
    QStringList namedSubReports_; // sub-reports named since the last ReportFile
    QString recordFilter_;
    QString reportHeading_;
    bool headingSet_ = false;
    QString previewTitle_;
    bool previewTitleSet_ = false;
    qint32 previewWindowState_ = crptNormal;
    qint32 outputTarget_ = crptToWindow;
    bool setting34_ = false;
    qint16 setting50_ = 0;
    qint16 setting51_ = 0;

    std::shared_ptr<const report::Document> last_;
    QPointer<report::PreviewWindow> preview_;
};
