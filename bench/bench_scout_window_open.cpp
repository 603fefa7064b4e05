// Times the scout window's first opening (its load: the set opened under the
// initial filters, the den lists, the list filled, the first scout and its
// award history shown) over 5,000 scouts, and in the same run reads the same
// rows with the SQLite C API into the same list texts. Prints both times and
// their ratio; each round times a new window and a raw read, and the ratio
// printed is the median of the rounds' ratios.
#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/MsgBox.h"
#include "scouts/frmScouts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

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

// The window's statement under the initial filters (view "Active", den
// filter "<All>", order "Last Name"), read into the list's texts.
QStringList readRaw(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM Scouts WHERE Active = 'Y' ORDER BY Last_Name, First_Name", -1, &st, nullptr);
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
    sqlite3_close(h);
    return texts;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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

    const int rounds = 9;
    std::vector<double> windowMs, rawMs, ratios;
    QStringList windowTexts, rawTexts;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        auto* w = new frmScouts;
        const double wMs = t.nsecsElapsed() / 1e6;
        windowTexts = listOf(w->lbScouts);
        delete w;

        t.restart();
        rawTexts = readRaw(path);
        const double rMs = t.nsecsElapsed() / 1e6;

        windowMs.push_back(wMs);
        rawMs.push_back(rMs);
        ratios.push_back(wMs / rMs);
    }

    std::printf("5000 scouts, %d rounds (medians)\n", rounds);
    std::printf("scout window's first opening: %.2f ms (best %.2f ms)\n", median(windowMs),
                *std::min_element(windowMs.begin(), windowMs.end()));
    std::printf("raw SQLite into the same texts: %.2f ms (best %.2f ms)\n", median(rawMs),
                *std::min_element(rawMs.begin(), rawMs.end()));
    std::printf("ratio: %.2fx\n", median(ratios));
    std::printf("same texts: %s (%lld entries)\n", windowTexts == rawTexts ? "yes" : "NO",
                static_cast<long long>(windowTexts.size()));
    MainDB.Close();
    return windowTexts == rawTexts ? 0 : 1;
}
