// Opens the adult window's list on 5,000 adults holding 10,000 den positions
// under a den filter (the adults who hold a position in that den), and in the
// same run reads the same statement's rows with the SQLite C API into a plain
// list of the same texts. Prints both times and their ratio.
#include "leaders/frmAdults.h"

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
    for (int i = 1; i <= 5000; ++i) {
        MainDB.Execute(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, MI, Last_Name, Address, City, State, "
                                      "Zip_Code, Phone, WorkPhone, Birth_date, Pack_Start_Date, Active, "
                                      "Years_In_Scouts, Years_In_Other_Pack, Email, Note) "
                                      "Values (?, ?, ?, ?, '1 Main Street', 'Springfield', 'IL', '62701', "
                                      "'555-0100', '555-0199', ?, ?, 'Y', 3, 1, 'leader@example.org', "
                                      "'A note about this adult.')"),
                       {i, QStringLiteral("First%1").arg(i), i % 3 ? QStringLiteral("Q") : QString(),
                        QStringLiteral("Last%1").arg(i % 1700), QDate(1970, 1, 1).addDays(i), QDate(2000, 9, 1)});
        // Two den positions each: 10,000 in all, in two of the eight dens.
        MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order) "
                                      "Values (?, ?, 'Den Leader', 1)"),
                       {i, 1 + i % 8});
        MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order) "
                                      "Values (?, ?, 'Den Chief', 3)"),
                       {i, 1 + (i + 3) % 8});
    }
    fill.Commit();

    const int rounds = 9; // the best run of each counts
    const QString denFilter = QStringLiteral("Wolf Den 3");

    // The window, opened once; each round changes the den filter to another
    // den and then to Wolf Den 3: that second change (the set opened under
    // the filter, the list filled, the first adult shown with its awards and
    // positions) is timed.
    auto* w = new frmAdults;
    qint64 filterNs = LLONG_MAX;
    QStringList windowTexts;
    for (int r = 0; r < rounds; ++r) {
        w->cmbSelectedDens->setEditText(QStringLiteral("Wolf Den 5"));
        QElapsedTimer t;
        t.start();
        w->cmbSelectedDens->setEditText(denFilter);
        filterNs = std::min(filterNs, t.nsecsElapsed());
        windowTexts = listOf(w->lbAdults);
    }
    qint64 listNs = LLONG_MAX;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        w->PopulateNavLB();
        listNs = std::min(listNs, t.nsecsElapsed());
    }
    delete w;

    // The window's statement opened alone, for the breakdown.
    qint64 openNs = LLONG_MAX;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        dao::Recordset rs = MainDB.OpenRecordset(
            QStringLiteral("Select * From Adults Where  Active = 'Y'  And  Adult_SID In (Select "
                           "Leader_Den_Assignments.Adult_SID  From Leader_Den_Assignments  Where "
                           "Leader_Den_Assignments.Den_SID = ? )  Order by Last_Name, First_Name "),
            dao::dbOpenDynaset, {3});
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
        sqlite3_prepare_v2(h,
                           "SELECT * FROM Adults WHERE Active = 'Y' AND Adult_SID IN (SELECT Adult_SID FROM "
                           "Leader_Den_Assignments WHERE Den_SID = ?) ORDER BY Last_Name COLLATE TEXT_ORDER, First_Name COLLATE TEXT_ORDER",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 3);
        const QStringList texts = nameTexts(st, BlankInitial::EmptyOrSpaces);
        sqlite3_finalize(st);
        rawNs = std::min(rawNs, t.nsecsElapsed());
        sqlite3_close(h);
        rawTexts = texts;
    }

    const double filterMs = filterNs / 1e6;
    const double rawMs = rawNs / 1e6;
    std::printf("5000 adults, 10000 den positions, den filter %s, best of %d runs\n", qPrintable(denFilter), rounds);
    std::printf("window: den filter set, set opened, list filled, first adult shown: %.2f ms\n", filterMs);
    std::printf("  of which the record set's open alone: %.2f ms, the list's fill alone: %.2f ms\n", openNs / 1e6,
                listNs / 1e6);
    std::printf("raw SQLite into the same texts: %.2f ms\n", rawMs);
    std::printf("ratio: %.2fx (goal: within 2x)\n", filterMs / rawMs);
    std::printf("same texts: %s (%lld entries)\n", windowTexts == rawTexts ? "yes" : "NO",
                static_cast<long long>(windowTexts.size()));
    MainDB.Close();
    return windowTexts == rawTexts ? 0 : 1;
}
