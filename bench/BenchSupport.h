#pragma once
// What the benchmarks share: the program's database in a temporary folder and
// its usual rows, the message handler, the texts of a raw SQLite row and of a
// list widget as the windows write them, and the timing helpers.

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/MsgBox.h"

#include <QDate>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

// Before the QApplication: windows drawn offscreen unless the caller chose a
// platform; quietPlatform also silences the platform plugin's messages.
inline void useOffscreen(bool quietPlatform = false)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (quietPlatform && qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
}

// Every message box answered OK, its prompt written to stderr.
inline void reportMessages()
{
    SetMsgBoxHandler([](const MsgBoxCall& call) {
        std::fprintf(stderr, "message: %s\n", qPrintable(call.prompt));
        return int(vbOK);
    });
}

// The program's database file made in folder (AppFolder and DbFileName point
// at it); returns its path.
inline QString createDatabaseFile(const QString& folder)
{
    AppFolder = folder;
    DbFileName = QStringLiteral("/Dravenly11.mdb");
    const QString path = AppFolder + DbFileName;
    CreateCurrentLayoutFile(path);
    return path;
}

// The same, with MainDB opened on it.
inline QString openMainDatabase(const QString& folder)
{
    const QString path = createDatabaseFile(folder);
    MainDB = dao::OpenDatabase(path);
    return path;
}

// Wolf dens numbered 1 to count, their SIDs the same numbers (inside the
// caller's transaction).
inline void addDens(int count)
{
    for (int d = 1; d <= count; ++d)
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, Active) "
                                      "Values (?, ?, 'Wolf', 'Den', 2000, 'Y')"),
                       {d, d});
}

// count active scouts with every field of the scout window filled, spread
// over eight dens; every third has no middle initial, last names repeat.
inline void addScouts(int count)
{
    for (int i = 1; i <= count; ++i)
        MainDB.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, First_Name, MI, Last_Name, Address, City, State, "
                                      "Zip_Code, Phone, Birth_date, Active, Tigar, Years_In_Scouts, School, "
                                      "Assigned_Den_SID, Parent1_Email, Boys_Life, Note) "
                                      "Values (?, ?, ?, ?, '1 Main Street', 'Springfield', 'IL', '62701', "
                                      "'555-0100', ?, 'Y', 'N', 2, 'Lincoln Elementary', ?, 'parent@example.org', "
                                      "1, 'A note about this scout.')"),
                       {i, QStringLiteral("First%1").arg(i), i % 3 ? QStringLiteral("Q") : QString(),
                        QStringLiteral("Last%1").arg(i % 1700), QDate(1995, 1, 1).addDays(i), 1 + i % 8});
}

// A failed SQLite call ends the benchmark with the connection's error.
inline void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// Column c of the row as text; a null value gives an empty text.
inline QString column(sqlite3_stmt* st, int c)
{
    const void* p = sqlite3_column_text16(st, c);
    return p ? QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(st, c) / 2) : QString();
}

// How a middle initial counts as missing: only when empty, or also when blank.
enum class BlankInitial { Empty, EmptyOrSpaces };

// The statement's rows as a navigation list writes them: "Last, First M. ",
// trailing spaces dropped; the columns are found by name.
inline QStringList nameTexts(sqlite3_stmt* st, BlankInitial blank)
{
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
        const bool none = blank == BlankInitial::Empty ? m.isEmpty() : m.trimmed().isEmpty();
        const QString initial = none ? QStringLiteral(" ") : QLatin1Char(' ') + m + QStringLiteral(". ");
        texts << rtrim(column(st, last)) + QStringLiteral(", ") + rtrim(column(st, first) + initial);
    }
    return texts;
}

inline QStringList listOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace bench
