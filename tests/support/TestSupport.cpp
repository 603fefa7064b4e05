#include "TestSupport.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/dlgError.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <memory>

TempAppFolder::TempAppFolder() = default;

TempAppFolder::~TempAppFolder()
{
    if (MainDB.IsOpen() && MainDB.Name().startsWith(dir_.path()))
        MainDB.Close();
}

QString TempAppFolder::file(const QString& name) const
{
    return dir_.filePath(name);
}

QString TempAppFolder::makeCurrentDb(const QString& name)
{
    const QString p = file(name);
    CreateCurrentLayoutFile(p);
    return p;
}

QString TempAppFolder::makePreviousDb(const QString& name)
{
    const QString p = file(name);
    dao::Database db = dao::CreateDatabase(p);
    CreatePreviousLayout(db);
    db.Close();
    return p;
}

dao::Database& TempAppFolder::installCurrentDb()
{
    makeCurrentDb();
    AppFolder = path();
    OldDbFileName = QStringLiteral("/Dravenly.mdb");
    DbFileName = QStringLiteral("/Dravenly11.mdb");
    MainDB = dao::OpenDatabase(AppFolder + DbFileName);
    return MainDB;
}

void TempAppFolder::copyReportLayouts()
{
    const QDir source(QStringLiteral(REPORT_LAYOUT_DIR));
    for (const QString& name : source.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        QFile::remove(file(name));
        QFile::copy(source.filePath(name), file(name));
    }
}

QString reportLayoutFile(const QString& name)
{
    return QDir(QStringLiteral(REPORT_LAYOUT_DIR)).filePath(name);
}

ScriptedMsgBox::ScriptedMsgBox(int defaultAnswer)
    : defaultAnswer_(defaultAnswer)
{
    previous_ = SetMsgBoxHandler([this](const MsgBoxCall& call) {
        calls_.push_back(call);
        if (answers_.empty())
            return defaultAnswer_;
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    });
}

ScriptedMsgBox::~ScriptedMsgBox()
{
    SetMsgBoxHandler(previous_);
}

QStringList ScriptedMsgBox::prompts() const
{
    QStringList out;
    for (const auto& c : calls_)
        out << c.prompt;
    return out;
}

RecordingEventLog::RecordingEventLog()
    : previous_(SetEventLog(this))
{
}

RecordingEventLog::~RecordingEventLog()
{
    SetEventLog(previous_);
}

void RecordingEventLog::Write(EntryType type, const QString& text) noexcept
{
    entries_.push_back(Entry{type, text});
}

void unloadAllWindows()
{
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void onNextModal(std::function<void(QWidget*)> action)
{
    auto timer = new QTimer;
    timer->setInterval(10);
    auto act = std::make_shared<std::function<void(QWidget*)>>(std::move(action));
    QObject::connect(timer, &QTimer::timeout, [timer, act]() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        (*act)(w);
    });
    timer->start();
}

int rowCount(dao::Database& db, const QString& sql, const QVariantList& params)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenDynaset, params);
    return int(rs.RecordCount());
}

QVariant scalar(dao::Database& db, const QString& sql, const QVariantList& params)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenDynaset, params);
    if (rs.IsEOF())
        return {};
    return rs.Fields(0).Value();
}

ErrorReportCatcher::ErrorReportCatcher()
{
    Windows::Register(QStringLiteral("dlgError"), WindowKind::Modal, [this] {
        reports.push_back({ErrNumber, ErrDescription});
        auto* d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
}

ErrorReportCatcher::~ErrorReportCatcher()
{
    Windows::Register(QStringLiteral("dlgError"), WindowKind::Modal, [] { return new dlgError; });
}
