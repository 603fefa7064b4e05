// Times the scout window's first opening (its load: the set opened under the
// initial filters, the den lists, the list filled, the first scout and its
// award history shown) over 5,000 scouts, and in the same run reads the same
// rows with the SQLite C API into the same list texts. Prints both times and
// their ratio; each round times a new window and a raw read, and the ratio
// printed is the median of the rounds' ratios.
#include "scouts/frmScouts.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "platform/dao/TextOrder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// The window's statement under the initial filters (view "Active", den
// filter "<All>", order "Last Name"), read into the list's texts.
QStringList readRaw(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    dao::addTextOrder(h); // the program's order of names, as the window has it
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM Scouts WHERE Active = 'Y' ORDER BY Last_Name COLLATE TEXT_ORDER, First_Name COLLATE TEXT_ORDER", -1, &st, nullptr);
    const QStringList texts = nameTexts(st, BlankInitial::Empty);
    sqlite3_finalize(st);
    sqlite3_close(h);
    return texts;
}

} // namespace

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
