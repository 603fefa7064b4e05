/*
 * Keeps the report settings a window makes, logs each one in order, and runs the report from them.
 * Settings only store values. DataSourcePath files a path under the sub-report last named by
 * SubReport, or under the main report after ReportFile resets that target. StartReport loads the
 * layout, checks the sub-reports named since the last ReportFile, builds a run request from the
 * stored paths, filter and heading, and hands it to the report engine. The pages go to the printer
 * or to a new preview window, and each failure becomes one message box and a status code.
 */
#include "platform/report/ReportControl.h"

#include "platform/MsgBox.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"

#include <QWidget>

#include <exception>

ReportControl::ReportControl(QWidget* parent) : QObject(parent) {}

ReportControl::~ReportControl() = default;

void ReportControl::log(int dispatchId, const QString& name, const QVariant& value, int index, const QString& target)
{
    // ReportSetting takes the index before the value, so the fields are ordered differently here
    // than in log's arguments.
    log_.append(ReportSetting{dispatchId, name, index, value, target});
}

void ReportControl::SetReportFile(const QString& path)
{
    // A new layout sends later DataSourcePath settings to the main report and forgets the named
    // sub-reports, but paths stored earlier stay.
    reportFile_ = path;
    target_.clear();
    namedSubReports_.clear();
    log(crDispatch::ReportFile, QStringLiteral("ReportFile"), path);
}

void ReportControl::SetDataSourcePath(int index, const QString& path)
{
    // Filed under the current target. After SetSubReport("Dens"), SetDataSourcePath(0, p) sets
    // dataSources_["Dens"][0] = p and leaves the main report's source 0 alone.
    dataSources_[target_][index] = path;
    log(crDispatch::DataSourcePath, QStringLiteral("DataSourcePath"), path, index, target_);
}

void ReportControl::SetSubReport(const QString& name)
{
    subReport_ = name;
    target_ = name;
    // Each name is listed once however often it is set, and StartReport checks every listed name
    // against the layout.
    if (!namedSubReports_.contains(name))
        namedSubReports_.append(name);
    log(crDispatch::SubReport, QStringLiteral("SubReport"), name);
}

void ReportControl::SetRecordFilter(const QString& formula)
{
    recordFilter_ = formula;
    log(crDispatch::RecordFilter, QStringLiteral("RecordFilter"), formula);
}

void ReportControl::SetReportHeading(const QString& heading)
{
    reportHeading_ = heading;
    // The flag lets an empty heading that was set still replace the layout's own heading.
    headingSet_ = true;
    log(crDispatch::ReportHeading, QStringLiteral("ReportHeading"), heading);
}

void ReportControl::SetPreviewTitle(const QString& title)
{
    previewTitle_ = title;
    // Likewise, a title that was set is used even when empty; otherwise the document's title names
    // the preview.
    previewTitleSet_ = true;
    log(crDispatch::PreviewTitle, QStringLiteral("PreviewTitle"), title);
}

void ReportControl::SetPreviewWindowState(qint32 state)
{
    previewWindowState_ = state;
    log(crDispatch::PreviewWindowState, QStringLiteral("PreviewWindowState"), state);
}

void ReportControl::SetOutputTarget(qint32 target)
{
    outputTarget_ = target;
    log(crDispatch::OutputTarget, QStringLiteral("OutputTarget"), target);
}

void ReportControl::SetSetting34(bool value)
{
    setting34_ = value;
    log(crDispatch::Setting34, QString(), value);
}

void ReportControl::SetSetting50(qint16 value)
{
    setting50_ = value;
    // fromValue keeps the qint16 type in the logged value.
    log(crDispatch::Setting50, QString(), QVariant::fromValue(value));
}

void ReportControl::SetSetting51(qint16 value)
{
    setting51_ = value;
    log(crDispatch::Setting51, QString(), QVariant::fromValue(value));
}

report::PreviewWindow* ReportControl::Preview() const
{
    // Null once the preview window has been closed, because it deletes itself then and the
    // QPointer clears.
    return preview_.data();
}

QString ReportControl::DataSourcePath(int index, const QString& subReport) const
{
    // Looks up the sub-report first ("" for the main report), then the index; a missing entry at
    // either level gives an empty text.
    const auto r = dataSources_.find(subReport);
    if (r == dataSources_.end())
        return QString();
    const auto i = r->second.find(index);
    return i == r->second.end() ? QString() : i->second;
}

qint16 ReportControl::StartReport()
{
    // Logged first, so even a run that fails appears in the settings log.
    log(crDispatch::StartReport, QStringLiteral("StartReport"), QVariant());
    auto failed = [](Status status, const QString& message) {
        MsgBox(message, vbExclamation);
        return qint16(status);
    };
    try {
        if (reportFile_.isEmpty())
            return failed(LayoutError, QStringLiteral("No report layout file was given, so there is no report to run."));
        report::Layout layout;
        try {
            layout = report::loadLayout(reportFile_);
        } catch (const report::LayoutError& e) {
            return failed(LayoutError, e.message);
        }
        // Only names set since the last ReportFile are checked, and an unknown one stops the run
        // before any database is opened.
        for (const QString& name : std::as_const(namedSubReports_))
            if (!layout.subReport(name))
                return failed(SettingsError, QStringLiteral("The report layout \"%1\" has no sub-report named \"%2\".")
                                                 .arg(reportFile_, name));

        report::RunRequest request;
        // Only the main report's entry and the entries of sub-reports the layout has are passed
        // on; paths filed under other names are left out.
        if (const auto it = dataSources_.find(QString()); it != dataSources_.end())
            request.sources = it->second;
        for (const auto& sub : layout.subReports)
            if (const auto it = dataSources_.find(sub.name); it != dataSources_.end())
                request.subSources[sub.name] = it->second;
        request.formula = recordFilter_;
        if (headingSet_)
            request.heading = reportHeading_;

        std::shared_ptr<report::Document> doc;
        try {
            doc = report::runReport(layout, request);
        } catch (const report::RunError& e) {
            // The error's kind picks a status by its position in this table: 0 layout, 1 settings,
            // 2 database, 3 formula.
            static const Status status[] = {LayoutError, SettingsError, DatabaseError, FormulaError};
            return failed(status[e.kind], e.message);
        }
        // Kept before any output, so LastDocument holds these pages even when printing then fails.
        last_ = doc;

        const QString title = previewTitleSet_ ? previewTitle_ : doc->title;
        QWidget* owner = qobject_cast<QWidget*>(parent());
        // With the printer as target, nothing is previewed, and a failed print returns
        // PrinterError.
        if (outputTarget_ == crptToPrinter)
            return report::printReport(*doc, title, owner ? owner->window() : nullptr, false) ? Ok : PrinterError;

        // Parented to the owner's top-level window; preview_ only watches it and does not own it.
        auto* preview = new report::PreviewWindow(doc, title, owner ? owner->window() : nullptr);
        preview_ = preview;
        if (previewWindowState_ == crptMaximized)
            preview->showMaximized();
        else if (previewWindowState_ == crptMinimized)
            preview->showMinimized();
        else
            preview->show();
        preview->raise();
        preview->activateWindow();
        return Ok;
    } catch (const std::exception& e) {
        // Any other standard exception that reaches here is reported as a database failure, with
        // its text.
        return failed(DatabaseError, QStringLiteral("The report could not be run: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

void ReportControl::SetPrinterSeam(PrinterSeam seam, const QString& pdfFile)
{
    // Static: the choice is not kept by this control but passed on to the report output as its
    // printer target.
    report::setPrinterTarget(seam == PrinterSeam::PdfFile ? report::PrinterTarget::PdfFile
                             : seam == PrinterSeam::None  ? report::PrinterTarget::None
                                                          : report::PrinterTarget::System,
                             pdfFile);
}
