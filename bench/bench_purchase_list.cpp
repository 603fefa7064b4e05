// Builds the purchase list for one year out of 100,000 given awards (scouts'
// and adults', 300 catalogue entries, dates over five years) through the
// purchase list window's own Create List (the checks, the build in one
// transaction and the grid read again), and runs the same DELETE and
// INSERT ... SELECT over the stored query with the SQLite C API in one
// transaction; prints both times and their ratio. Each way runs several
// rounds on the same file; the medians are compared.
//
//     bench_purchase_list [rounds]

#include "platform/DataGrid.h"
#include "reports/frmCreatePurchaseList.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/dao/TextOrder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench;

namespace {

// Both the window's build and rawBuild read all of these rows; only the year ListYear goes into
// the list.
constexpr int GivenAwards = 100000;
constexpr int CatalogueEntries = 300;
constexpr int FirstYear = 2020;
// Dates run from 2020-01-01 to 2024-12-31, so ListYear 2023 lies inside them.
constexpr int Years = 5;
constexpr int ListYear = 2023;

// The catalogue and the given awards, written straight into the file.
void fill(sqlite3* db)
{
    // Picked by id % 9: id 1 is "Belt Loop", id 9 "Rank", so the 300 entries spread over all nine
    // types.
    static const char* const types[] = {"Rank",      "Belt Loop", "Pin",   "Activity Badge", "Patch",
                                        "Arrow Point", "Award",   "Device", "Special"};
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO Insignias (Insignia_SID, Insignia_Name, Insignia_Type) VALUES (?, ?, ?)",
                             -1, &st, nullptr),
          db, "prepare catalogue");
    for (int id = 1; id <= CatalogueEntries; ++id) {
        // Zero-padded names, "Award 001" to "Award 300", keep text order the same as id order;
        // SQLITE_TRANSIENT makes SQLite copy the buffer, which is replaced each iteration.
        const QByteArray name = QStringLiteral("Award %1").arg(id, 3, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_int(st, 1, id);
        sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, types[id % 9], -1, SQLITE_STATIC);
        check(sqlite3_step(st), db, "catalogue");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    sqlite3_stmt* scout = nullptr;
    sqlite3_stmt* adult = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, \"Year\", "
                             "\"Month\", Quantity) VALUES (?, ?, ?, ?, ?, ?)",
                             -1, &scout, nullptr),
          db, "prepare scouts");
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO Assigned_Awards_Adults (Adult_SID, Insignia_SID, Date_Assigned, \"Year\", "
                             "\"Month\") VALUES (?, ?, ?, ?, ?)",
                             -1, &adult, nullptr),
          db, "prepare adults");
    // A fixed seed makes every run write the same rows, so times and lists compare between runs.
    QRandomGenerator random(20240301);
    const QDate first(FirstYear, 1, 1);
    // 366 + 365 + 365 + 365 + 366 gives 1,827 days; bounded returns 0 to 1,826, so the last date
    // is 2024-12-31.
    const int days = int(first.daysTo(QDate(FirstYear + Years, 1, 1)));
    for (int i = 0; i < GivenAwards; ++i) {
        const QDate date = first.addDays(random.bounded(days));
        // ISO dates sort as text in date order, which the BETWEEN on text in rawBuild depends on.
        const QByteArray iso = date.toString(Qt::ISODate).toUtf8();
        // About seven in ten awards go to scouts (SIDs 1 to 200), the rest to adults (SIDs 1 to
        // 60).
        const bool toScout = random.bounded(10) < 7;
        sqlite3_stmt* s = toScout ? scout : adult;
        sqlite3_bind_int(s, 1, 1 + random.bounded(toScout ? 200 : 60));
        sqlite3_bind_int(s, 2, 1 + random.bounded(CatalogueEntries));
        sqlite3_bind_text(s, 3, iso.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 4, date.year());
        sqlite3_bind_int(s, 5, date.month());
        if (toScout) {
            const int q = random.bounded(4); // 0: no quantity (counts 1)
            if (q == 0)
                sqlite3_bind_null(s, 6);
            else
                sqlite3_bind_int(s, 6, q);
        }
        // check accepts SQLITE_DONE, the result of a finished insert.
        check(sqlite3_step(s), db, "given award");
        sqlite3_reset(s);
    }
    sqlite3_finalize(scout);
    sqlite3_finalize(adult);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

// The same build with the C API: one transaction, one prepared statement
// with the two dates bound.
double rawBuild(sqlite3* db)
{
    QElapsedTimer t;
    t.start();
    // BEGIN comes before the DELETE, so the emptied list and the new one are committed together.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    check(sqlite3_exec(db, "DELETE FROM Purchase_List", nullptr, nullptr, nullptr), db, "delete");
    sqlite3_stmt* st = nullptr;
    // The iif calls turn empty names and types into NULL in both the select and the grouping, so
    // an empty and a null value fall into one line; COLLATE TEXT_ORDER needs the collation added
    // to this connection in main.
    check(sqlite3_prepare_v2(
              db,
              "INSERT INTO Purchase_List (Award_Name, Quantity, Insignia_Type) "
              "SELECT iif(Award_Name = '', NULL, Award_Name) AS Name, sum(Qty), "
              "iif(Insignia_Type = '', NULL, Insignia_Type) AS Type "
              "FROM UnionAwardsScoutAdults WHERE Date_Assigned BETWEEN ? AND ? "
              "GROUP BY iif(Insignia_Type = '', NULL, Insignia_Type), iif(Award_Name = '', NULL, Award_Name) "
              "ORDER BY Name COLLATE TEXT_ORDER, Type COLLATE TEXT_ORDER",
              -1, &st, nullptr),
          db, "prepare build");
    // For 2023 these give "2023-01-01" and "2023-12-31".
    const QByteArray from = QDate(ListYear, 1, 1).toString(Qt::ISODate).toUtf8();
    const QByteArray to = QDate(ListYear, 12, 31).toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, from.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, to.constData(), -1, SQLITE_TRANSIENT);
    // One step runs the whole INSERT ... SELECT.
    check(sqlite3_step(st), db, "build");
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    return t.nsecsElapsed() / 1e6;
}

// Four aggregates (lines, pieces, first and last name) stand for the list, read through MainDB
// after the other connection has committed.
QString listFingerprint(dao::Database& db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral(
        "Select Count(*) As N, Sum(Quantity) As Q, Min(Award_Name) As A, Max(Award_Name) As B From Purchase_List"));
    return QStringLiteral("%1 lines, %2 pieces, %3 .. %4")
        .arg(rs.Value(QStringLiteral("N")).toString(), rs.Value(QStringLiteral("Q")).toString(),
             rs.Value(QStringLiteral("A")).toString(), rs.Value(QStringLiteral("B")).toString());
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreen(true);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    QTemporaryDir dir;
    // The file is made without opening MainDB; the raw connection fills it first, and MainDB opens
    // only after the fill is committed.
    createDatabaseFile(dir.path());

    sqlite3* raw = nullptr;
    if (sqlite3_open(qPrintable(AppFolder + DbFileName), &raw) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open the file\n");
        return 1;
    }
    // Added once here, it serves every later rawBuild on this connection.
    dao::addTextOrder(raw); // the program's order of names, as the window has it
    fill(raw);
    MainDB = dao::OpenDatabase(AppFolder + DbFileName);

    frmCreatePurchaseList window;
    window.show();

    std::vector<double> windowTimes, rawTimes;
    QString windowList, rawList;
    for (int round = 0; round < rounds; ++round) {
        // The dates are typed in month/day/year form, the same year rawBuild binds.
        window.txtStartDate->setText(QStringLiteral("1/1/%1").arg(ListYear));
        window.txtEndDate->setText(QStringLiteral("12/31/%1").arg(ListYear));
        QElapsedTimer t;
        t.start();
        window.cmdCreate->click();
        windowTimes.push_back(t.nsecsElapsed() / 1e6);
        // Read before rawBuild replaces the window's list.
        windowList = listFingerprint(MainDB);
        if (window.dbgAssignedPurchases->Rows() == 0) {
            std::fprintf(stderr, "the window built an empty list\n");
            return 1;
        }

        rawTimes.push_back(rawBuild(raw));
        // Each round overwrites both fingerprints, so only the last round's pair is compared.
        rawList = listFingerprint(MainDB);
    }
    sqlite3_close(raw);
    // Differing lists end the run with 1 before any time is printed.
    if (windowList != rawList) {
        std::fprintf(stderr, "the lists differ: window %s, raw %s\n", qPrintable(windowList), qPrintable(rawList));
        return 1;
    }

    const double w = median(windowTimes);
    const double r = median(rawTimes);
    std::printf("given awards:              %d (%d catalogue entries, %d years)\n", GivenAwards, CatalogueEntries,
                Years);
    std::printf("list for %d:             %s\n", ListYear, qPrintable(windowList));
    std::printf("rounds:                    %d\n", rounds);
    std::printf("window, Create List:       %.3f ms (median)\n", w);
    std::printf("SQLite C API, one txn:     %.3f ms (median)\n", r);
    std::printf("ratio window / raw:        %.2f (goal: within 1.2x)\n", w / r);
    MainDB.Close();
    return 0;
}
