// Opens the scout window's set over 5,000 scouts and fills its list, and in
// the same run reads the same rows with the SQLite C API into a plain list of
// the same texts. Prints both times and their ratio.
#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/MsgBox.h"
#include "scouts/frmScouts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

QString column(sqlite3_stmt* st, int c)
{
    const void* p = sqlite3_column_text16(st, c);
    return p ? QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(st, c) / 2) : QString();
}

QStringList listOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetMsgBoxHandler([](const MsgBoxCall& call) {
        std::fprintf(stderr, "message: %s\n", qPrintable(call.prompt));
        return int(vbOK);
    });

    QTemporaryDir dir;
    AppFolder = dir.path();
    DbFileName = QStringLiteral("/Dravenly11.mdb");
    const QString path = AppFolder + DbFileName;
    CreateCurrentLayoutFile(path);
    MainDB = dao::OpenDatabase(path);
    MainDB.BeginTrans();
    for (int d = 1; d <= 8; ++d)
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, Active) "
                                      "Values (?, ?, 'Wolf', 'Den', 2000, 'Y')"),
                       {d, d});
    for (int i = 1; i <= 5000; ++i)
        MainDB.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, MI, Last_Name, Address, City, State, "
                                      "Zip_Code, Phone, Birth_date, Active, Tigar, Years_In_Scouts, School, "
                                      "Assigned_Den_SID, Parent1_Email, Boys_Life, Note) "
                                      "Values (?, ?, ?, ?, '1 Main Street', 'Springfield', 'IL', '62701', "
                                      "'555-0100', ?, 'Y', 'N', 2, 'Lincoln Elementary', ?, 'parent@example.org', "
                                      "1, 'A note about this scout.')"),
                       {i, QStringLiteral("First%1").arg(i), i % 3 ? QStringLiteral("Q") : QString(),
                        QStringLiteral("Last%1").arg(i % 1700), QDate(1995, 1, 1).addDays(i), 1 + i % 8});
    MainDB.CommitTrans();

    const int rounds = 9; // the best run of each counts

    // The window: its load (which opens the set, rebuilds the den filter and
    // so opens it once more), and a reopening by the order option alone.
    qint64 loadNs = LLONG_MAX;
    qint64 reopenNs = LLONG_MAX;
    qint64 listNs = LLONG_MAX;
    QStringList windowTexts;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        auto* w = new frmScouts;
        loadNs = std::min(loadNs, t.nsecsElapsed());
        w->optOrderFirstName->click();
        t.restart();
        w->optOrderLastName->click();
        reopenNs = std::min(reopenNs, t.nsecsElapsed());
        windowTexts = listOf(w->lbScouts);
        t.restart();
        w->PopulateNavLB();
        listNs = std::min(listNs, t.nsecsElapsed());
        delete w;
    }

    // The window's statement opened alone, for the breakdown.
    qint64 openNs = LLONG_MAX;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select * From Scouts Where  Active = 'Y'  Order by Last_Name, First_Name "));
        openNs = std::min(openNs, t.nsecsElapsed());
    }

    // The same rows with the C API, into the same texts.
    qint64 rawNs = LLONG_MAX;
    QStringList rawTexts;
    for (int r = 0; r < rounds; ++r) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM Scouts WHERE Active = 'Y' ORDER BY Last_Name, First_Name", -1, &st,
                           nullptr);
        int first = -1, mi = -1, last = -1;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const QByteArray n = QByteArray(sqlite3_column_name(st, c)).toLower();
            if (n == "first_name")
                first = c;
            else if (n == "mi")
                mi = c;
            else if (n == "last_name")
                last = c;
        }
        QStringList texts;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString m = column(st, mi);
            const QString initial = m.isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + m + QStringLiteral(". ");
            texts << rtrim(column(st, last)) + QStringLiteral(", ") + rtrim(column(st, first) + initial);
        }
        sqlite3_finalize(st);
        rawNs = std::min(rawNs, t.nsecsElapsed());
        sqlite3_close(h);
        rawTexts = texts;
    }

    const double loadMs = loadNs / 1e6;
    const double reopenMs = reopenNs / 1e6;
    const double rawMs = rawNs / 1e6;
    std::printf("5000 scouts, best of %d runs\n", rounds);
    std::printf("window load (the den filter's rebuild opens the set a second time): %.2f ms\n", loadMs);
    std::printf("window set opened and list filled: %.2f ms\n", reopenMs);
    std::printf("  of which the record set's open alone: %.2f ms, the list's fill alone: %.2f ms\n",
                openNs / 1e6, listNs / 1e6);
    std::printf("raw SQLite into the same texts: %.2f ms\n", rawMs);
    std::printf("ratio: %.2fx (goal: within 1.5x)\n", reopenMs / rawMs);
    std::printf("same texts: %s (%lld entries)\n", windowTexts == rawTexts ? "yes" : "NO",
                static_cast<long long>(windowTexts.size()));
    MainDB.Close();
    return windowTexts == rawTexts ? 0 : 1;
}
