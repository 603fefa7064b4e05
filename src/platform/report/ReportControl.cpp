#include "platform/report/ReportControl.h"

#include "platform/report/PreviewWindow.h"

#include <QWidget>

namespace {
ReportControl::PrinterSeam g_seam = ReportControl::PrinterSeam::System;
QString g_seamFile;
}

ReportControl::ReportControl(QWidget* parent) : QObject(parent) {}

ReportControl::~ReportControl() = default;

void ReportControl::log(int dispatchId, const QString& name, const QVariant& value, int index, const QString& target)
{
    log_.append(ReportSetting{dispatchId, name, index, value, target});
}

void ReportControl::SetReportFile(const QString& path)
{
    reportFile_ = path;
    target_.clear();
    namedSubReports_.clear();
    log(crDispatch::ReportFile, QStringLiteral("ReportFile"), path);
}

void ReportControl::SetDataSourcePath(int index, const QString& path)
{
    dataSources_[target_][index] = path;
    log(crDispatch::DataSourcePath, QStringLiteral("DataSourcePath"), path, index, target_);
}

void ReportControl::SetSubReport(const QString& name)
{
    subReport_ = name;
    target_ = name;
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
    headingSet_ = true;
    log(crDispatch::ReportHeading, QStringLiteral("ReportHeading"), heading);
}

void ReportControl::SetPreviewTitle(const QString& title)
{
    previewTitle_ = title;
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
    log(crDispatch::Setting50, QString(), value);
}

void ReportControl::SetSetting51(qint16 value)
{
    setting51_ = value;
    log(crDispatch::Setting51, QString(), value);
}

QString ReportControl::DataSourcePath(int index, const QString& subReport) const
{
    const auto r = dataSources_.find(subReport);
    if (r == dataSources_.end())
        return QString();
    const auto i = r->second.find(index);
    return i == r->second.end() ? QString() : i->second;
}

qint16 ReportControl::StartReport()
{
    log(crDispatch::StartReport, QStringLiteral("StartReport"), QVariant());
    return Ok; // the engine behind it comes next
}

void ReportControl::SetPrinterSeam(PrinterSeam seam, const QString& pdfFile)
{
    g_seam = seam;
    g_seamFile = pdfFile;
}
