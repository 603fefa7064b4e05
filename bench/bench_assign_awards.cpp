// Gives one award to 500 selected scouts through the assignment window's own
// "Assign Now", and writes the same 500 rows with the SQLite C API inside one
// transaction; prints both times and their ratio. Each way runs several
// rounds on the same file (the rows are deleted between rounds); the medians
// are compared.
//
//     bench_assign_awards [rounds]

#include "awards/frmAssignInsignias.h"
#include "platform/FlexGrid.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench;

namespace {

// The number of scouts made in main, of rows each way writes per round, and of people the selected
// grid must hold; that grid is expected to have one row more, since main reports its rows less one
// as the people selected.
constexpr int People = 500;
// The single award put into Insignias in main, so index 0 of the window's award box and the raw
// inserts name the same Insignia_SID.
constexpr int AwardId = 12;

// The 500 rows straight through the C API: one prepared statement, one
// transaction.
double rawInserts(sqlite3* db)
{
    // The timer starts before BEGIN, so the raw time includes opening and committing the
    // transaction, as the window's does.
    QElapsedTimer t;
    t.start();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, \"Year\", "
                             "\"Month\") VALUES (?, ?, ?, ?, ?)",
                             -1, &st, nullptr),
          db, "prepare");
    // Scout ids 1 to People match the Scout_SIDs made in main; the date, year 2004 and month 3 are
    // the values typed into the window as 3/5/2004.
    for (int id = 1; id <= People; ++id) {
        sqlite3_bind_int(st, 1, id);
        sqlite3_bind_int(st, 2, AwardId);
        // SQLITE_STATIC suits a string literal, which lives for the whole run.
        sqlite3_bind_text(st, 3, "2004-03-05", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 4, 2004);
        sqlite3_bind_int(st, 5, 3);
        check(sqlite3_step(st), db, "insert");
        // The reset lets the same statement step again; the bound values stay until they are bound
        // anew.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreen(true);
    QApplication app(argc, argv);
    // The first argument sets the rounds, at least 1 (a non-number gives 0 from atoi, then 1);
    // without it, 7.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    QTemporaryDir dir;
    openMainDatabase(dir.path());

    dao::Transaction fill(MainDB);
    MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Active) Values (1, 3, 'Wolf', 'Y')"));
    // Odd ids are put in den 1 and even ids get no den; the four-digit names Last0001 to Last0500
    // sort in id order.
    for (int id = 1; id <= People; ++id)
        MainDB.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, MI, Last_Name, Active, Assigned_Den_SID)"
                                      " Values (?, ?, '', ?, 'Y', ?)"),
                       {id, QStringLiteral("First%1").arg(id), QStringLiteral("Last%1").arg(id, 4, 10, QLatin1Char('0')),
                        id % 2 ? QVariant(1) : QVariant()});
    MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type, Description)"
                                  " Values (?, 'Bobcat', 'Rank Advancement', ' ')"),
                   {AwardId});
    fill.Commit();

    frmAssignInsignias window;
    window.show();
    window.cmdSelectAllSel->click();
    if (window.fgSelected->Rows() != People + 1) {
        std::fprintf(stderr, "selected %d people, expected %d\n", window.fgSelected->Rows() - 1, People);
        return 1;
    }

    sqlite3* raw = nullptr;
    // A second connection to the same file, apart from MainDB, so the window's writes and the raw
    // ones alternate on one database.
    if (sqlite3_open(qPrintable(AppFolder + DbFileName), &raw) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open the file\n");
        return 1;
    }

    std::vector<double> windowTimes, rawTimes;
    for (int round = 0; round < rounds; ++round) {
        // The window: award and date chosen, then "Assign Now" (checks and writing).
        window.cboAward->showPopup();
        window.cboAward->setCurrentIndex(0);
        window.cboAward->hidePopup();
        window.txtAssignDate->setText(QStringLiteral("3/5/2004"));
        QElapsedTimer t;
        t.start();
        window.cmdAssignAward->click();
        windowTimes.push_back(t.nsecsElapsed() / 1e6);
        // The number of rows deleted doubles as the count the window wrote, and the delete empties
        // the table before the raw inserts of the same keys.
        const long written = MainDB.Execute(QStringLiteral("Delete From Assigned_Awards_Scouts"));
        if (written != People) {
            std::fprintf(stderr, "the window wrote %ld rows, expected %d\n", written, People);
            return 1;
        }

        rawTimes.push_back(rawInserts(raw));
        // Emptied again outside the timing, so every round starts from an empty table.
        check(sqlite3_exec(raw, "DELETE FROM Assigned_Awards_Scouts", nullptr, nullptr, nullptr), raw, "delete");
    }
    sqlite3_close(raw);

    // With the default 7 rounds, each median is the fourth of the sorted times.
    const double w = median(windowTimes);
    const double r = median(rawTimes);
    std::printf("rows per run:              %d\n", People);
    std::printf("rounds:                    %d\n", rounds);
    std::printf("window, Assign Now:        %.3f ms (median)\n", w);
    std::printf("SQLite C API, one txn:     %.3f ms (median)\n", r);
    std::printf("ratio window / raw:        %.2f (goal: within 1.2x)\n", w / r);
    MainDB.Close();
    return 0;
}
