// The error report: ShowCriticalError, its window and the event log entry.

#include "TestSupport.h"
#include "core/AppInfo.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "core/dlgError.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// The two messages the report chooses between; %1 takes SupportWebSite.
const QString MissingText = QStringLiteral(
    "A Critical Error has occurred. The database file that contains all of Norvel data is missing. "
    "Please contact Halvering Software for technical support (Web Site: %1)");
// The two bare carriage returns stay as they are in ErrMessage; only the text box shows them as
// line breaks.
const QString GeneralText = QStringLiteral(
    "A Critical Error has occurred. The application will shut down. Please report the error information "
    "on the Error Detail tab to Halvering Software.\r\rWeb Site: %1");

// Holds what the error window displayed, copied out in the handler before OK closes it.
struct Seen {
    QString caption, tab0, tab1, text, type, number, source, description;
    // True when the OK button lies inside the first tab's page.
    bool okOnTextPage = false;
};

// Reports `pending` and returns what the error window showed; closes it by OK.
Seen showReport(const PendingError& pending)
{
    Seen seen;
    // Registered before ShowCriticalError, which shows the window modally; the handler copies
    // every field and then presses OK.
    onNextModal([&seen](QWidget* w) {
        auto d = qobject_cast<dlgError*>(w);
        QVERIFY(d);
        seen.caption = d->windowTitle();
        seen.tab0 = d->SSIndexTab1->tabText(0);
        seen.tab1 = d->SSIndexTab1->tabText(1);
        seen.text = d->txtErrorText->toPlainText();
        seen.type = d->txtErrorType->text();
        seen.number = d->txtErrorNumber->text();
        seen.source = d->txtErrorSource->text();
        seen.description = d->txtErrorDescription->toPlainText();
        seen.okOnTextPage = d->SSIndexTab1->widget(0)->isAncestorOf(d->cmdOk);
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    });
    ShowCriticalError(pending);
    return seen;
}

} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { unloadAllWindows(); }
    void report_data();
    void report();
    void numberZeroKeepsLastMessage();
    void numbersBeyond16Bits();
    void runReportedHandsOverTheCaughtError_data();
    void runReportedHandsOverTheCaughtError();
    void defaultLogIsSyslog();
};

void TestErrorReport::report_data()
{
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("message");
    // Error 3024 picks the missing-file message, and 3021 gets the general one.
    QTest::newRow("3024 missing file") << 3024L << MissingText.arg(SupportWebSite);
    QTest::newRow("3021 general") << 3021L << GeneralText.arg(SupportWebSite);
}

void TestErrorReport::report()
{
    QFETCH(long, number);
    QFETCH(QString, message);
    RecordingEventLog log;
    // Cleared so the check below shows that the report itself set the message.
    ErrMessage.clear();

    const Seen seen = showReport(PendingError(number, "DAO.Database", "Could not find file 'x'."));

    QCOMPARE(seen.caption, QStringLiteral("Error"));
    QCOMPARE(seen.tab0, QStringLiteral("Error Text"));
    QCOMPARE(seen.tab1, QStringLiteral("Error Details"));
    QVERIFY(seen.okOnTextPage);
    // The box shows each bare carriage return as a line break.
    QCOMPARE(seen.text, QString(message).replace(QChar(13), QChar(10)));
    QCOMPARE(seen.type, QStringLiteral("Critical Error"));
    QCOMPARE(seen.number, QString::number(number));
    QCOMPARE(seen.source, QStringLiteral("DAO.Database"));
    QCOMPARE(seen.description, QStringLiteral("Could not find file 'x'."));

    QCOMPARE(ErrMessage, message);
    if (number == 3021)
        QVERIFY(ErrMessage.contains(QStringLiteral(".\r\rWeb Site: ")) && !ErrMessage.contains(QChar(10)));
    // After the report the number, type, source and description globals are back to zero and
    // empty; only ErrMessage keeps a value.
    QCOMPARE(ErrNumber, 0L);
    QCOMPARE(ErrType, QString());
    QCOMPARE(ErrSource, QString());
    QCOMPARE(ErrDescription, QString());

    // Each report writes one Error entry, with number, source and description joined as shown.
    QCOMPARE(log.entries().size(), 1);
    QCOMPARE(log.entries()[0].type, EventLog::EntryType::Error);
    QCOMPARE(log.entries()[0].text,
             QStringLiteral("Norvel_1: Critical Error, %1, DAO.Database, \rCould not find file 'x'.").arg(number));
    // OK must unload the window, leaving none named dlgError.
    QVERIFY(!Windows::Find("dlgError"));
}

void TestErrorReport::numberZeroKeepsLastMessage()
{
    RecordingEventLog log;
    // A 3024 report first sets ErrMessage to the missing-file text.
    showReport(PendingError(3024, "DAO.Database", "missing"));
    // A number of 0 with empty source and description chooses no new message: the previous text is
    // shown and kept, the number box reads 0, and a second log entry is still written.
    const Seen seen = showReport(PendingError(0, "", ""));
    QCOMPARE(seen.text, MissingText.arg(SupportWebSite));
    QCOMPARE(seen.number, QStringLiteral("0"));
    QCOMPARE(ErrMessage, MissingText.arg(SupportWebSite));
    QCOMPARE(log.entries().size(), 2);
}

void TestErrorReport::numbersBeyond16Bits()
{
    RecordingEventLog log;
    // A negative number that needs all 32 bits is shown in full and gets the general message.
    const long automationError = -2147217900L;
    const Seen seen = showReport(PendingError(automationError, "Provider", "Unspecified error"));
    QCOMPARE(seen.number, QStringLiteral("-2147217900"));
    QCOMPARE(ErrMessage, GeneralText.arg(SupportWebSite));
    QCOMPARE(log.entries().last().text,
             QStringLiteral("Norvel_1: Critical Error, -2147217900, Provider, \rUnspecified error"));

    // A value past 32 bits, 2^32, must also appear digit for digit, and the number global is
    // cleared again after the report.
    const Seen big = showReport(PendingError(4294967296L, "x", "y"));
    QCOMPARE(big.number, QStringLiteral("4294967296"));
    QCOMPARE(ErrNumber, 0L);
}

void TestErrorReport::runReportedHandsOverTheCaughtError_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("description");
    // The kind column picks which exception the step throws; the other columns are what the error
    // window must show for it.
    QTest::newRow("engine error") << 0 << "3022" << "DAO.Recordset" << "duplicate";
    QTest::newRow("file error") << 1 << "53" << "FileSystemObject" << "File not found: a";
    // A standard exception shows with the number and source in this row and its what() text as the
    // description.
    QTest::newRow("other exception") << 2 << "3000" << "Quentara" << "bad thing";
}

void TestErrorReport::runReportedHandsOverTheCaughtError()
{
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, source);
    QFETCH(QString, description);
    RecordingEventLog log;
    Seen seen;
    onNextModal([&seen](QWidget* w) {
        auto d = qobject_cast<dlgError*>(w);
        QVERIFY(d);
        seen.number = d->txtErrorNumber->text();
        seen.source = d->txtErrorSource->text();
        seen.description = d->txtErrorDescription->toPlainText();
        d->cmdOk->click();
    });
    // RunReported runs the step, reports a thrown error through the error window, and returns
    // false; the handler registered above answers that window.
    const bool ran = RunReported([kind] {
        if (kind == 0)
            throw dao::DaoError(3022, "DAO.Recordset", "duplicate");
        if (kind == 1)
            throw FileError{53, "File not found: a"};
        throw std::runtime_error("bad thing");
    });
    QVERIFY(!ran);
    QCOMPARE(seen.number, number);
    QCOMPARE(seen.source, source);
    QCOMPARE(seen.description, description);
    // The caught error writes exactly one log entry.
    QCOMPARE(log.entries().size(), 1);

    // A step without error is not reported.
    QVERIFY(RunReported([] {}));
    QCOMPARE(log.entries().size(), 1);
}

void TestErrorReport::defaultLogIsSyslog()
{
    // With no recorder alive, the application log is the syslog one.
    QVERIFY(dynamic_cast<SyslogEventLog*>(&AppEventLog()));
    RecordingEventLog log;
    // A live RecordingEventLog replaces it, and a nested one replaces that until its scope ends,
    // when the outer recorder is in force again.
    QCOMPARE(&AppEventLog(), static_cast<EventLog*>(&log));
    {
        RecordingEventLog inner;
        QCOMPARE(&AppEventLog(), static_cast<EventLog*>(&inner));
    }
    QCOMPARE(&AppEventLog(), static_cast<EventLog*>(&log));
}

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
