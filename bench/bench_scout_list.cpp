// Opens the scout window's set over 5,000 scouts and fills its list, and in
// the same run reads the same rows with the SQLite C API into a plain list of
// the same texts. Prints both times and their ratio.
#include "scouts/frmScouts.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>

#include "platform/dao/TextOrder.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace bench;

int main(int argc, char* argv[])
{
    useOffscreen();
    QApplication app(argc, argv);
    reportMessages();

    QTemporaryDir dir;
    const QString path = openMainDatabase(dir.path());
    dao::Transaction fill(MainDB);
    addDens(8);
    addScouts(5000);
    fill.Commit();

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
        dao::addTextOrder(h); // the program's order of names, as the window has it
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM Scouts WHERE Active = 'Y' ORDER BY Last_Name COLLATE TEXT_ORDER, First_Name COLLATE TEXT_ORDER", -1, &st,
                           nullptr);
        const QStringList texts = nameTexts(st, BlankInitial::Empty);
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
