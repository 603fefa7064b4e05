// Opens a record set over 5,000 scouts, walks it and reads every field, and
// does the same read with the SQLite C API in the same run.
#include "core/DatabaseLayout.h"
#include "platform/dao/Dao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "platform/dao/TextOrder.h"

#include <sqlite3.h>

#include <cstdio>

using namespace dao;

// Each way reads the same 5,000 rows in the same order; only the reading between the timer's start
// and the statement's end is timed.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dravenly11.mdb"));
    // The file is made with the program's tables; the fill's connection lives only inside the
    // following block.
    CreateCurrentLayoutFile(path);
    {
        Database db = OpenDatabase(path);
        // One transaction for all 5,000 inserts; every scout gets MI 'Q' and den 3, and a distinct
        // last name Last1 to Last5000.
        dao::Transaction fill(db);
        for (int i = 1; i <= 5000; ++i)
            db.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, MI, Last_Name, Address, City, State, "
                                      "Zip_Code, Phone, Birth_date, Active, Tigar, Years_In_Scouts, School, "
                                      "Assigned_Den_SID, Parent1_Email, Boys_Life, Note) "
                                      "Values (?, ?, 'Q', ?, '1 Main Street', 'Springfield', 'IL', '62701', "
                                      "'555-0100', ?, 'Y', 'N', 2, 'Lincoln Elementary', 3, 'parent@example.org', "
                                      "1, 'A note about this scout.')"),
                       {i, QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i),
                        QDate(1995, 1, 1).addDays(i)});
        fill.Commit();
    }
    const QString sql = QStringLiteral("Select * From Scouts Order By Last_Name, First_Name");
    const int rounds = 5;

    // Times add up over the rounds and are divided by rounds at the end: five rounds summing to
    // 50,000,000 ns give 10.00 ms.
    qint64 engineNs = 0;
    qint64 checksum1 = 0;
    for (int r = 0; r < rounds; ++r) {
        // A fresh connection each round; opening it falls outside the timing.
        Database db = OpenDatabase(path);
        QElapsedTimer t;
        t.start();
        Recordset rs = db.OpenRecordset(sql);
        const int n = rs.FieldCount();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            for (int c = 0; c < n; ++c)
                checksum1 += rs.Fields(c).Value().toString().size();
        engineNs += t.nsecsElapsed();
        db.Close();
    }

    qint64 rawNs = 0;
    qint64 checksum2 = 0;
    for (int r = 0; r < rounds; ++r) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // The collation must be added before the prepare, whose ORDER BY names it.
        dao::addTextOrder(h); // the program's order of names, as the record set has it
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM Scouts ORDER BY Last_Name COLLATE TEXT_ORDER, First_Name COLLATE TEXT_ORDER", -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                QVariant v;
                // Each value is turned into a QVariant by its stored type; a null leaves the
                // QVariant empty, whose text is empty and adds 0 to the checksum.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: v = sqlite3_column_int(st, c); break;
                case SQLITE_FLOAT: v = sqlite3_column_double(st, c); break;
                case SQLITE_TEXT:
                    // The length in bytes halved gives the number of UTF-16 units.
                    v = QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(st, c)),
                                sqlite3_column_bytes16(st, c) / 2);
                    break;
                default: break;
                }
                checksum2 += v.toString().size();
            }
        }
        sqlite3_finalize(st);
        rawNs += t.nsecsElapsed();
        sqlite3_close(h);
    }
    const double engineMs = engineNs / 1e6 / rounds;
    const double rawMs = rawNs / 1e6 / rounds;
    std::printf("5000 scouts, every field read, mean of %d runs\n", rounds);
    std::printf("record set: %.2f ms\nraw SQLite: %.2f ms\nratio: %.2fx (goal: within 1.3x)\n", engineMs, rawMs,
                engineMs / rawMs);
    // The checksums are only printed; the exit code is 0 whatever they show.
    std::printf("(checksums %lld %lld)\n", static_cast<long long>(checksum1), static_cast<long long>(checksum2));
    return 0;
}
