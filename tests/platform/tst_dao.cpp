// The database engine: SQL as the program writes it, record sets, the
// checks kept in the file, transactions and repair.
#include "TestSupport.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DaoImpl.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSemaphore>
#include <QtTest>

#include <optional>
#include <thread>

#include <sqlite3.h>

using namespace dao;

namespace {

// A file system layer that tells when a connection sleeps, as it does
// while it waits for another to release the file.
sqlite3_vfs* plainVfs = nullptr;
// A copy of the default file system layer whose only change is its sleep; it is the default just
// long enough for one connection to open on it.
sqlite3_vfs watchingVfs;
// Released on every sleep of a connection on the watching layer; null while no test is waiting for
// that signal.
QSemaphore* sleeping = nullptr;

// SQLite calls the layer's sleep between retries while a busy timeout waits, so a release here
// tells the test that the other connection has started waiting. The call still sleeps through the
// default layer, so the timeout keeps its pacing.
int sleepWatched(sqlite3_vfs*, int microseconds)
{
    if (sleeping)
        sleeping->release();
    return plainVfs->xSleep(plainVfs, microseconds);
}

// Names in the reader's order, each once as written and once in other case:
// a name the same but for case comes next by first name ("Ann", then "Bea").
const QStringList kOrderedNames{"Álvarez", "Avery", "Ávila", "Brooks", "de la Cruz",
                                "Échevarría", "Espinoza", "Nash", "Ñúñez", "Zimmerman"};

// Builds the expected order, in the same form printNameOrder writes: for each last name in
// kOrderedNames, "Last, Ann" and then "LAST, Bea", 20 lines in all.
QStringList orderedNameRows()
{
    QStringList out;
    for (const QString& last : kOrderedNames)
        out << last + QStringLiteral(", Ann") << last.toUpper() + QStringLiteral(", Bea");
    return out;
}

// Writes the names in an order of their own, case-changed ones first.
void writeOrderedNames(Database& db)
{
    // The set opens on three columns only; the others take their defaults when Update adds a row.
    Recordset rs = db.OpenRecordset(QStringLiteral("Select Scout_SID, First_Name, Last_Name From Scouts"));
    int sid = 0;
    // Names are written from the last in the list to the first, with the upper-case Bea before
    // Ann. The file therefore holds them in the reverse of the expected order, and only an Order
    // By can produce that order.
    for (int k = int(kOrderedNames.size()) - 1; k >= 0; --k)
        for (const auto& [first, last] : {std::pair{QStringLiteral("Bea"), kOrderedNames[k].toUpper()},
                                          std::pair{QStringLiteral("Ann"), kOrderedNames[k]}}) {
            rs.AddNew();
            // SIDs run 1 to 20 in writing order, so a read by key would also come out reversed.
            rs.Fields(QStringLiteral("Scout_SID")) = ++sid;
            rs.Fields(QStringLiteral("First_Name")) = first;
            rs.Fields(QStringLiteral("Last_Name")) = last;
            rs.Update();
        }
    rs.Close();
}

// The scouts of a file in the program's order, one "Last, First" a line;
// the first line names the locale the process runs in. Run by the test in a
// process of its own, under the locale it names.
int printNameOrder(const QString& path)
{
    // UTF-8 is set explicitly so that the accented names reach the parent intact, whatever
    // encoding the child's locale implies.
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    // The parent checks this first line to make sure the child really runs under the locale it was
    // given.
    out << QLocale::system().name() << '\n';
    Database db = OpenDatabase(path);
    // Sorting by last name and then by first name is the order that must follow the program's
    // rules rather than the locale.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("Select Last_Name, First_Name From Scouts Order By Last_Name, First_Name"));
    for (; !rs.IsEOF(); rs.MoveNext())
        out << rs.Value(QStringLiteral("Last_Name")).toString() << ", "
            << rs.Value(QStringLiteral("First_Name")).toString() << '\n';
    rs.Close();
    db.Close();
    return 0;
}

} // namespace

// The database tests; init gives each test function, and each data row, a newly created file with
// the current layout, opened in db.
class TestDao : public QObject {
    Q_OBJECT

private:
    // Lives for the whole run, so every file made by init sits in one temporary directory.
    QTemporaryDir dir;
    // Opened by init and closed by cleanup; tests that close it to work on the file directly open
    // it again before they return.
    Database db;
    QString path;

    // Runs the step and returns the number of the error it raised, or 0 when it ran through, as
    // nulIsLeftOut relies on.
    static long errorOf(const std::function<void()>& step) { return CatchError(step).Number; }

private slots:
    void init()
    {
        // A random name keeps each test and each data row on a file that no earlier one touched.
        path = dir.filePath(QStringLiteral("t%1.mdb").arg(QRandomGenerator::global()->generate()));
        // The file is made with the current layout's tables, so tests can insert into Scouts, Dens
        // and the rest at once.
        CreateCurrentLayoutFile(path);
        db = OpenDatabase(path);
    }
    void cleanup() { db.Close(); }

    // Expressions in the program's dialect of SQL and the values they must give: double-quoted
    // text, & joining text and numbers, #month/day/year# and ISO date literals, IIf, IsNull,
    // bracketed names and True, which reads as 1.
    void jetSql_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("double-quoted text") << "\"N/A\"" << QVariant(QStringLiteral("N/A"));
        QTest::newRow("quote inside text") << "\"O'Brien\"" << QVariant(QStringLiteral("O'Brien"));
        QTest::newRow("doubled double quote") << "\"a\"\"b\"" << QVariant(QStringLiteral("a\"b"));
        // & turns the number 3 into text, giving "Wolf Den 3".
        QTest::newRow("ampersand joins") << "\"Wolf\" & \" Den \" & 3" << QVariant(QStringLiteral("Wolf Den 3"));
        // The month comes first: #3/5/2001# is 5 March 2001.
        QTest::newRow("date literal") << "#3/5/2001#" << QVariant(QStringLiteral("2001-03-05"));
        QTest::newRow("ISO date literal") << "#2001-12-05#" << QVariant(QStringLiteral("2001-12-05"));
        QTest::newRow("IIf") << "IIf(1=1,\"yes\",\"no\")" << QVariant(QStringLiteral("yes"));
        QTest::newRow("IsNull of Null") << "IIf(IsNull(Null),1,2)" << QVariant(1);
        // The inner IIf takes its false branch and yields Null, so IsNull is true and the outer
        // IIf gives 1.
        QTest::newRow("IsNull nested") << "IIf(IsNull(IIf(1=2,5,Null)),1,2)" << QVariant(1);
        QTest::newRow("IsNull of value") << "IIf(IsNull(\"x\"),1,2)" << QVariant(2);
        // [Qty] names the column of the inner select, which holds 7.
        QTest::newRow("brackets") << "[Qty]" << QVariant(7);
        QTest::newRow("True") << "True" << QVariant(1);
    }
    void jetSql()
    {
        QFETCH(QString, expr);
        QFETCH(QVariant, expected);
        // The expression reads from a one-row subquery so that bracketed names have a column to
        // refer to.
        Recordset rs = db.OpenRecordset(QStringLiteral("Select %1 AS [V] from (Select 7 AS Qty)").arg(expr));
        QCOMPARE(rs.Value(QStringLiteral("V")), expected);
    }

    void maxSidTextRuns()
    {
        // "[MaxSID]from" has no space before from, and the text must still run as written; Max
        // over an empty table gives Null.
        Recordset rs = db.OpenRecordset(QStringLiteral("Select Max(Scout_SID) AS [MaxSID]from Scouts"));
        QVERIFY(rs.Value(QStringLiteral("MaxSID")).isNull());
    }

    void badSqlFails()
    {
        // An unknown table and an impossible date literal with month 13 each map to their own
        // error number.
        QCOMPARE(errorOf([&] { db.OpenRecordset(QStringLiteral("Select * from Nowhere")); }), err::InputTableNotFound);
        QCOMPARE(errorOf([&] { db.Execute(QStringLiteral("Select #13/45/2001#")); }), err::SyntaxError);
    }

    // * matches any run, ? one character, # one digit, [...] a set or range and [!...] its
    // complement; % and _ are plain characters, and letters match without regard to case.
    void like_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("match");
        QTest::newRow("prefix any case") << "sm*" << "Smith" << true;
        QTest::newRow("star inside") << "S*h" << "Smith" << true;
        QTest::newRow("star inside no match") << "S*h" << "Smitz" << false;
        QTest::newRow("percent literal") << "50%" << "50%" << true;
        QTest::newRow("percent not wildcard") << "50%" << "500" << false;
        // _ matches only itself, so "a_c" needs a literal underscore and "abc" fails.
        QTest::newRow("underscore literal") << "a_c" << "abc" << false;
        QTest::newRow("question mark") << "?at" << "Cat" << true;
        QTest::newRow("digit") << "#a" << "1a" << true;
        QTest::newRow("digit refuses letter") << "#a" << "ba" << false;
        QTest::newRow("range") << "[a-c]x" << "Bx" << true;
        QTest::newRow("negated range") << "[!a-c]x" << "bx" << false;
        QTest::newRow("quote") << "O'B*" << "O'Brien" << true;
        QTest::newRow("empty pattern") << "" << "" << true;
        QTest::newRow("empty pattern, some text") << "" << "a" << false;
        QTest::newRow("star matches nothing") << "a*b" << "ab" << true;
        QTest::newRow("text longer than pattern") << "ab" << "abc" << false;
        QTest::newRow("star in brackets is a star") << "[*]x" << "*x" << true;
        QTest::newRow("star in brackets is no wildcard") << "[*]x" << "ax" << false;
        QTest::newRow("question mark in brackets") << "a[?]" << "a?" << true;
        QTest::newRow("hash in brackets") << "[#]1" << "#1" << true;
        // An unclosed [ is taken as a literal bracket, and case is still ignored for the letters
        // around it.
        QTest::newRow("unclosed bracket stands for itself") << "a[b" << "A[B" << true;
        QTest::newRow("empty negated set takes any") << "[!]x" << "qx" << true;
        QTest::newRow("set ignores case") << "[A-C]*" << "bob" << true;
        QTest::newRow("digits range and digit") << "[0-9]#" << "42" << true;
        QTest::newRow("list in brackets") << "[xyz]*" << "Yolanda" << true;
        QTest::newRow("negated list") << "[!xyz]*" << "Yolanda" << false;
        // Nine a's each need a place before the final b: 39 a's and a b give room, while 40 a's
        // with no b can never match.
        QTest::newRow("many stars, found") << "*a*a*a*a*a*a*a*a*a*b" << QString(39, 'a') + "b" << true;
        QTest::newRow("many stars, not found") << "*a*a*a*a*a*a*a*a*a*b" << QString(40, 'a') << false;
        // Matching that went back over the text for every star took minutes
        // for patterns like these.
        QTest::newRow("hundreds of stars, not found") << QString("*a").repeated(300) + "*b" << QString(40, 'a') << false;
        // Each of the 150 "*[a-c]?" needs at least two characters, 300 in all, so a 41-character
        // text can't match.
        QTest::newRow("hundreds of stars and sets") << QString("*[a-c]?").repeated(150) + "*#" << QString(40, 'b') + "7"
                                                     << false;
        // Twenty "*?" need only 20 characters, so 40 letters match.
        QTest::newRow("stars and question marks, found") << QString("*?").repeated(20) + "*" << QString(40, 'z') << true;
    }
    void like()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(bool, match);
        // One row holds the value, so the count of rows matching the bound pattern is either 1 or
        // 0.
        db.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name) Values (1, ?)"), {value});
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Insignias Where Insignia_Name Like ?"), {pattern}),
                 match ? 1 : 0);
    }

    void boundValuesStayData()
    {
        // Quotes, a statement separator and a comment marker: bound as a parameter, they must be
        // stored and compared as plain text.
        const QString nasty = QStringLiteral("O'Brien\"; DROP TABLE Scouts; --");
        db.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, Last_Name) Values (?, ?)"), {1, nasty});
        QCOMPARE(scalar(db, QStringLiteral("Select Last_Name From Scouts Where Last_Name = ?"), {nasty}).toString(), nasty);
        // Two placeholders with one value: the statement is refused rather than run with a value
        // left unbound.
        QCOMPARE(errorOf([&] { db.Execute(QStringLiteral("Select ? , ?"), {1}); }), err::TooFewParameters);
    }

    void textComparesWithoutCase()
    {
        // Three surnames in different cases; = and Order By must both ignore case.
        db.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, Last_Name) Values (1, 'smith'), (2, 'Adams'), (3, 'BAKER')"));
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Scouts Where Last_Name = \"SMITH\"")), 1);
        Recordset rs = db.OpenRecordset(QStringLiteral("Select Last_Name From Scouts Order By Last_Name"));
        QStringList names;
        for (; !rs.IsEOF(); rs.MoveNext())
            names << rs.Value(QStringLiteral("last_name")).toString();
        // The order ignores case: A, B, S, whatever the case of each name.
        QCOMPARE(names, (QStringList{"Adams", "BAKER", "smith"}));
    }

    void datesCompareAsDates()
    {
        // Dates bound as QDate, given out of date order.
        db.Execute(QStringLiteral("Insert Into Assigned_Awards_Adults (Adult_SID, Date_Assigned) Values (1, ?), (2, ?), (3, ?)"),
                   {QDate(2001, 10, 1), QDate(2000, 12, 5), QDate(2001, 2, 1)});
        // All three dates are on or after 1 December 2000, so the filter keeps every row, and the
        // order is by date rather than by writing order.
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Assigned_Awards_Adults Where Date_Assigned >= #12/1/2000# Order By Date_Assigned"));
        QCOMPARE(rs.RecordCount(), 3L);
        QCOMPARE(rs.Value(QStringLiteral("Date_Assigned")), QVariant(QDate(2000, 12, 5)));
        rs.MoveLast();
        QCOMPARE(rs.Value(QStringLiteral("Date_Assigned")), QVariant(QDate(2001, 10, 1)));
        // Equality against a date literal finds the one row of 1 February 2001.
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Assigned_Awards_Adults Where Date_Assigned = #2/1/2001#")), 1);
    }

    void walkBothWays()
    {
        // Three dens with Den_Number 10, 20 and 30.
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (1, 10), (2, 20), (3, 30)"));
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Dens Order By Den_Number"));
        QCOMPARE(rs.RecordCount(), 3L);
        QVERIFY(!rs.IsBOF());
        // The set opens on its first record, and field names match without regard to case.
        QCOMPARE(rs.Value(QStringLiteral("DEN_NUMBER")).toInt(), 10);
        // Moving before the first record sets BOF; reading a field there, or moving back again, is
        // an error.
        rs.MovePrevious();
        QVERIFY(rs.IsBOF());
        QCOMPARE(errorOf([&] { rs.Value(QStringLiteral("Den_Number")); }), err::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.MovePrevious(); }), err::NoCurrentRecord);
        rs.MoveLast();
        QCOMPARE(rs.Value(QStringLiteral("Den_Number")).toInt(), 30);
        // From the last record (30), two steps back is the first (10); one step forward is
        // position 1, counted from 0.
        rs.Move(-2);
        QCOMPARE(rs.Value(QStringLiteral("Den_Number")).toInt(), 10);
        rs.Move(1);
        QCOMPARE(rs.AbsolutePosition(), 1L);
        // From position 1, two MoveNext calls pass the last record and set EOF; moving on from EOF
        // is an error, as is an unknown field name.
        rs.MoveNext();
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        QCOMPARE(errorOf([&] { rs.MoveNext(); }), err::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("NoSuchField")); }), err::ItemNotFound);
    }

    void rowsAreReadAgainWhenTheyBecomeCurrent()
    {
        db.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, Last_Name, Assigned_Den_SID) Values (1, 'Adams', 1), (2, 'Baker', 1)"));
        // The set is read before the update below; LN is an alias of Last_Name.
        Recordset rs = db.OpenRecordset(QStringLiteral("Select Last_Name AS LN, Assigned_Den_SID From Scouts Order By Scout_SID"));
        QCOMPARE(rs.Value(QStringLiteral("LN")).toString(), QStringLiteral("Adams"));
        // Another window changes both rows.
        db.Execute(QStringLiteral("Update Scouts Set Assigned_Den_SID = 2"));
        // Moving onto a record reads it again, so the change made after the set opened shows.
        rs.MoveNext();
        QCOMPARE(rs.Value(QStringLiteral("Assigned_Den_SID")).toInt(), 2);
        rs.MoveFirst();
        // Going back to the first record and starting an edit reads that row afresh as well, so
        // the edit starts from den 2 rather than from the value first read.
        rs.Edit();
        QCOMPARE(rs.Value(QStringLiteral("Assigned_Den_SID")).toInt(), 2);
        // Writing through the alias changes Last_Name in the file, and Update keeps the newer
        // Assigned_Den_SID the file now holds.
        rs.Fields(QStringLiteral("LN")) = QStringLiteral("Abbot"); // an alias writes its column
        rs.Update();
        QCOMPARE(scalar(db, QStringLiteral("Select Last_Name From Scouts Where Scout_SID = 1")).toString(),
                 QStringLiteral("Abbot"));
        QCOMPARE(scalar(db, QStringLiteral("Select Assigned_Den_SID From Scouts Where Scout_SID = 1")).toInt(), 2);
        // A row deleted meanwhile keeps what it was read with.
        db.Execute(QStringLiteral("Delete From Scouts Where Scout_SID = 2"));
        // A row deleted behind the set still shows the values it was last read with, rather than
        // failing.
        rs.MoveNext();
        QCOMPARE(rs.Value(QStringLiteral("LN")).toString(), QStringLiteral("Baker"));
    }

    void emptySet()
    {
        // A new file holds no scouts.
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Scouts"));
        QVERIFY(rs.IsBOF() && rs.IsEOF());
        QCOMPARE(rs.RecordCount(), 0L);
        QCOMPARE(errorOf([&] { rs.MoveFirst(); }), err::NoCurrentRecord);
    }

    void addEditDelete()
    {
        // AddNew and Update on a filtered, ordered set; the new record counts at once.
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Scouts Where Scout_SID > 0 Order By Scout_SID"));
        rs.AddNew();
        rs.Fields(QStringLiteral("Scout_SID")) = 1;
        rs.Fields(QStringLiteral("last_name")) = QStringLiteral("Adams");
        // Text in a date field is read as a date, here in the year 1001.
        rs.Fields(QStringLiteral("Birth_Date")) = QStringLiteral("01/01/1001");
        rs.Fields(QStringLiteral("Years_In_Scouts")) = 2.0;
        rs.Update();
        QCOMPARE(rs.RecordCount(), 1L);
        rs.MoveLast();
        QCOMPARE(rs.Value(QStringLiteral("Birth_date")), QVariant(QDate(1001, 1, 1)));
        // 2.0 written to Years_In_Scouts reads back as the integer 2.
        QCOMPARE(rs.Value(QStringLiteral("Years_In_Scouts")), QVariant(2));
        QCOMPARE(rs.Value(QStringLiteral("Parent1_Use_Scout_Add")), QVariant(true)); // default
        QCOMPARE(rs.Value(QStringLiteral("Boys_Life")), QVariant(false)); // not written: False

        // Edit, change and Update write through to the file; a true Boolean is stored as 1.
        rs.Edit();
        rs.Fields(QStringLiteral("Last_Name")) = QStringLiteral("Baker");
        rs.Fields(QStringLiteral("Boys_Life")) = true;
        QCOMPARE(rs.Value(QStringLiteral("Last_Name")).toString(), QStringLiteral("Baker"));
        rs.Update();
        QCOMPARE(scalar(db, QStringLiteral("Select Last_Name From Scouts")).toString(), QStringLiteral("Baker"));
        QCOMPARE(scalar(db, QStringLiteral("Select Boys_Life From Scouts")), QVariant(1));

        // CancelUpdate throws away the pending change, and after it no field can be assigned until
        // the next Edit or AddNew.
        rs.Edit();
        rs.Fields(QStringLiteral("Last_Name")) = QStringLiteral("Clark");
        rs.CancelUpdate();
        QCOMPARE(rs.Value(QStringLiteral("Last_Name")).toString(), QStringLiteral("Baker"));
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Last_Name")) = QStringLiteral("x"); }), err::UpdateWithoutEdit);

        // Delete removes the current record from the set's count and from the file.
        rs.Delete();
        QCOMPARE(rs.RecordCount(), 0L);
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Scouts")), 0);
    }

    void failedUpdateKeepsTheEdit()
    {
        // The layout file already holds Den_Titles rows, "Den Chief" among them.
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Den_Titles Order By Den_Title"));
        rs.AddNew();
        rs.Fields(QStringLiteral("Den_Title")) = QStringLiteral("Den Chief"); // exists already
        // A second "Den Chief" makes Update fail with DuplicateKey.
        QCOMPARE(errorOf([&] { rs.Update(); }), err::DuplicateKey);
        // EditMode stays at 2, as AddNew left it, so the added record is still pending and a
        // second Update can write it once corrected.
        QCOMPARE(rs.EditMode(), 2);
        rs.Fields(QStringLiteral("Den_Title")) = QStringLiteral("Den Helper");
        rs.Update();
        QCOMPARE(rowCount(db, QStringLiteral("Den_Titles")), 7);
    }

    void typedValuesRefusedBeforeWriting()
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Scouts"));
        rs.AddNew();
        // 29 February 2001 doesn't exist, and "ab" is no number: both are refused at assignment,
        // before Update.
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Birth_date")) = QStringLiteral("2/29/2001"); }), err::TypeMismatch);
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Grade_In_School")) = QStringLiteral("ab"); }), err::TypeMismatch);
        rs.Fields(QStringLiteral("Scout_SID")) = 1;
        // 40000 passes the assignment but is too large for Grade_In_School, so Update fails with
        // NumericOverflow.
        rs.Fields(QStringLiteral("Grade_In_School")) = 40000;
        QCOMPARE(errorOf([&] { rs.Update(); }), err::NumericOverflow);
        // The refused Update leaves no row.
        QCOMPARE(rowCount(db, QStringLiteral("Scouts")), 0);
    }

    void readOnlySets()
    {
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (1, 10)"));
        // A set over an aggregate has no row to write back.
        Recordset agg = db.OpenRecordset(QStringLiteral("Select Max(Den_SID) AS [MaxSID]from Dens"));
        QCOMPARE(errorOf([&] { agg.Edit(); }), err::NotUpdatable);
        // A stored query opened by name is read-only.
        Recordset view = db.OpenRecordset(QStringLiteral("Leader_Assignments"));
        QCOMPARE(errorOf([&] { view.AddNew(); }), err::NotUpdatable);
        // Opened as a table, the set can Edit, and the change reaches the file.
        Recordset table = db.OpenRecordset(QStringLiteral("Dens"), dbOpenTable);
        table.Edit();
        table.Fields(QStringLiteral("Den_Number")) = 11;
        table.Update();
        QCOMPARE(scalar(db, QStringLiteral("Select Den_Number From Dens")).toInt(), 11);
    }

    void transactions()
    {
        {
            // A guard left without Commit rolls its work back when it goes out of scope.
            Transaction dropped(db);
            db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (1)"));
        }
        QCOMPARE(rowCount(db, QStringLiteral("Dens")), 0);
        {
            Transaction kept(db);
            db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (1)"));
            kept.Commit();
        }
        QCOMPARE(rowCount(db, QStringLiteral("Dens")), 1);
        // RecordsAffected still reports the single row written by the last Execute.
        QCOMPARE(db.RecordsAffected(), 1L);
    }

    // Each statement has two placeholders: one value is too few and three are too many. Both
    // errors carry the same number and differ only in their description.
    void parameterCountMustMatch_data()
    {
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("message");
        QTest::newRow("too few") << QVariantList{1} << QStringLiteral("Too few parameters. Expected 2.");
        QTest::newRow("too many") << QVariantList{1, 2, 3} << QStringLiteral("Too many parameters. Expected 2.");
    }
    void parameterCountMustMatch()
    {
        QFETCH(QVariantList, params);
        QFETCH(QString, message);
        // The same check applies to Execute and to OpenRecordset with parameters.
        const PendingError write = CatchError(
            [&] { db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (?, ?)"), params); });
        QCOMPARE(write.Description, message);
        QCOMPARE(write.Number, err::TooFewParameters);
        const PendingError read = CatchError([&] {
            db.OpenRecordset(QStringLiteral("Select * From Dens Where Den_SID = ? And Den_Number = ?"), dbOpenDynaset,
                             params);
        });
        QCOMPARE(read.Description, message);
        // Neither case wrote a row.
        QCOMPARE(rowCount(db, QStringLiteral("Dens")), 0);
    }

    // Den SIDs as text in key order, read through a fresh set each time.
    static QStringList denIds(Database& db)
    {
        QStringList ids;
        for (Recordset rs = db.OpenRecordset(QStringLiteral("Select Den_SID From Dens Order By Den_SID"));
             !rs.IsEOF(); rs.MoveNext())
            ids << rs.Value(QStringLiteral("Den_SID")).toString();
        return ids;
    }

    // A guard inside an open one is a savepoint: its rollback takes back its
    // own rows only; what it keeps, the outer guard still decides.
    void nestedGuards_data()
    {
        // Each row says whether the inner guard commits, whether the outer guard commits, and
        // which dens are left afterwards.
        QTest::addColumn<bool>("keepInner");
        QTest::addColumn<bool>("keepOuter");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("both kept") << true << true << QStringList{"1", "2", "3"};
        QTest::newRow("inner rolled back") << false << true << QStringList{"1", "3"};
        QTest::newRow("outer rolled back") << true << false << QStringList{};
        QTest::newRow("both rolled back") << false << false << QStringList{};
    }
    void nestedGuards()
    {
        QFETCH(bool, keepInner);
        QFETCH(bool, keepOuter);
        QFETCH(QStringList, kept);
        {
            Transaction outer(db);
            db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (1)"));
            {
                Transaction inner(db);
                db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (2)"));
                // Without Commit, the inner guard rolls back only den 2 at its scope end; the
                // outer transaction stays open.
                if (keepInner)
                    inner.Commit();
            }
            QVERIFY(db.InTransaction());
            db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (3)"));
            // Only the outer Commit makes anything permanent: without it dens 1 and 3 go as well,
            // along with a committed inner savepoint.
            if (keepOuter)
                outer.Commit();
        }
        QVERIFY(!db.InTransaction());
        QCOMPARE(denIds(db), kept);
    }

    // A trigger refuses the last write. With RAISE(ROLLBACK) the database
    // ends the transaction itself; either way the guards take everything
    // back without a second error, the trigger's message is the one that
    // comes out, and the connection writes on normally afterwards.
    void refusedLastWrite_data()
    {
        QTest::addColumn<QString>("raise");
        QTest::addColumn<bool>("nested");
        QTest::newRow("ABORT") << "ABORT" << false;
        QTest::newRow("ROLLBACK") << "ROLLBACK" << false;
        QTest::newRow("ABORT in a savepoint") << "ABORT" << true;
        QTest::newRow("ROLLBACK in a savepoint") << "ROLLBACK" << true;
    }
    void refusedLastWrite()
    {
        QFETCH(QString, raise);
        QFETCH(bool, nested);
        // Dens 1 and 2 exist before the guarded work begins.
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (1), (2)"));
        // The trigger fires only on deleting den 2; the row's %1 picks whether SQLite aborts the
        // statement or rolls back the whole transaction.
        db.Execute(QStringLiteral("CREATE TRIGGER Keep_Den BEFORE DELETE ON Dens WHEN old.Den_SID = 2 "
                                  "BEGIN SELECT RAISE(%1, 'Den 2 is kept'); END").arg(raise));
        // The guards live inside the lambda, so they are destroyed while the trigger's error
        // unwinds, before CatchError returns.
        const PendingError error = CatchError([&] {
            Transaction outer(db);
            db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (3)"));
            // optional lets the same body run with or without a savepoint.
            std::optional<Transaction> inner;
            if (nested)
                inner.emplace(db);
            // Den 1's delete succeeds first, so the rollback must also bring den 1 back, besides
            // removing den 3.
            db.Execute(QStringLiteral("Delete From Dens Where Den_SID = 1"));
            db.Execute(QStringLiteral("Delete From Dens Where Den_SID = 2"));
            if (inner)
                inner->Commit();
            outer.Commit();
        });
        // The message is the trigger's own, not one from the guards' cleanup.
        QCOMPARE(error.Description, QStringLiteral("Den 2 is kept"));
        QVERIFY(!db.InTransaction());
        // Den 3's insert and den 1's delete are both undone.
        QCOMPARE(denIds(db), (QStringList{"1", "2"}));
        // A new guard begins and commits normally on the same connection.
        Transaction next(db);
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (4)"));
        next.Commit();
        QCOMPARE(denIds(db), (QStringList{"1", "2", "4"}));
    }

    // An error swallowed after the database ended the transaction: nothing
    // more is written as if the guard still held it, and Commit says so.
    void noWritesAfterTheDatabaseEndedTheTransaction()
    {
        // Any delete is refused with RAISE(ROLLBACK), which ends the open transaction inside
        // SQLite while the guard object still exists.
        db.Execute(QStringLiteral("CREATE TRIGGER Keep_Den BEFORE DELETE ON Dens "
                                  "BEGIN SELECT RAISE(ROLLBACK, 'Dens are kept'); END"));
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (1)"));
        Transaction guard(db);
        // Den 2 is written under the guard and is lost when the trigger ends the transaction.
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (2)"));
        QCOMPARE(CatchError([&] { db.Execute(QStringLiteral("Delete From Dens")); }).Description,
                 QStringLiteral("Dens are kept"));
        // While the guard exists but its transaction is gone, further writes, a new guard and
        // Commit are all refused with Reserved.
        QCOMPARE(errorOf([&] { db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (3)")); }), err::Reserved);
        QCOMPARE(errorOf([&] { Transaction inner(db); }), err::Reserved);
        QCOMPARE(errorOf([&] { guard.Commit(); }), err::Reserved);
        QVERIFY(!db.InTransaction());
        // Only den 1, written before the guard, remains.
        QCOMPARE(denIds(db), QStringList{"1"});
    }

    // A set keeps in step with the file: what it deleted, added or changed
    // inside a guard that is rolled back is as the file holds it again, its
    // count and current record included.
    void setAfterRollback_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("ending");
        // Three changes times three endings give nine rows.
        for (const char* change : {"delete", "add", "edit"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, rolled back").arg(change))) << change << "rollback";
            QTest::newRow(qPrintable(QStringLiteral("%1, savepoint rolled back").arg(change))) << change << "savepoint";
            QTest::newRow(qPrintable(QStringLiteral("%1, ended by a trigger").arg(change))) << change << "trigger";
        }
    }
    void setAfterRollback()
    {
        QFETCH(QString, change);
        QFETCH(QString, ending);
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (1, 11), (2, 12), (3, 13)"));
        // Refusals lets the test end a transaction from inside the database: its trigger rolls
        // back on any insert.
        db.Execute(QStringLiteral("CREATE TABLE Refusals (N INTEGER)"));
        db.Execute(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON Refusals "
                                  "BEGIN SELECT RAISE(ROLLBACK, 'refused'); END"));
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Dens Order By Den_SID"));
        // The set stands on den 2, at position 1, when the change is made.
        rs.MoveNext(); // den 2
        // Walks the whole set and then returns to the saved position with MoveFirst and Move, so
        // calling it leaves the current record where it was.
        auto numbers = [&] {
            QStringList seen;
            const long at = rs.AbsolutePosition();
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                seen << rs.Value(QStringLiteral("Den_Number")).toString();
            rs.MoveFirst();
            rs.Move(at);
            return seen;
        };
        {
            Transaction outer(db);
            std::optional<Transaction> inner;
            // For the savepoint ending the change is made inside an inner guard, and only that
            // guard is rolled back.
            if (ending == QLatin1String("savepoint"))
                inner.emplace(db);
            if (change == QLatin1String("delete")) {
                rs.Delete();
                // The deleted record leaves the count at once.
                QCOMPARE(rs.RecordCount(), 2L);
            } else if (change == QLatin1String("add")) {
                rs.AddNew();
                rs.Fields(QStringLiteral("Den_SID")) = 4;
                rs.Fields(QStringLiteral("Den_Number")) = 14;
                rs.Update();
                QCOMPARE(rs.RecordCount(), 4L);
            } else {
                rs.Edit();
                rs.Fields(QStringLiteral("Den_Number")) = 99;
                rs.Update();
                QCOMPARE(rs.Value(QStringLiteral("Den_Number")).toInt(), 99);
            }
            // The refused insert makes SQLite roll back the whole transaction under the outer
            // guard.
            if (ending == QLatin1String("trigger"))
                QCOMPARE(CatchError([&] { db.Execute(QStringLiteral("Insert Into Refusals Values (1)")); }).Description,
                         QStringLiteral("refused"));
            // Destroying the uncommitted inner guard rolls back the savepoint; with no inner guard
            // this does nothing.
            inner.reset();
            // Only the savepoint case commits the outer guard, which by then holds nothing of the
            // change. In the other cases the outer guard rolls back at scope end, or finds its
            // transaction already ended.
            if (ending == QLatin1String("savepoint"))
                outer.Commit();
        }
        // In every case the file holds the three dens again.
        QCOMPARE(denIds(db), (QStringList{"1", "2", "3"}));
        // The set follows the file: its count, position and current record are as they were before
        // the change.
        QCOMPARE(rs.RecordCount(), 3L);
        QCOMPARE(rs.AbsolutePosition(), 1L);
        QCOMPARE(rs.Value(QStringLiteral("Den_SID")).toInt(), 2);
        // Reading every record shows the file's numbers, not those written inside the rolled-back
        // guard, so an edited 99 reads 12 again.
        QCOMPARE(numbers(), (QStringList{"11", "12", "13"}));
        // The set writes on as usual: a kept delete is reflected.
        Transaction kept(db);
        // The set still writes after the rollback: den 2 is deleted and stays deleted.
        rs.Delete();
        kept.Commit();
        QCOMPARE(rs.RecordCount(), 2L);
        QCOMPARE(denIds(db), (QStringList{"1", "3"}));
    }

    // Two programs on one file: the second guard waits for the first to end
    // (the busy timeout) instead of failing half-way, and both are whole.
    // The first ends once the second is waiting, or has failed.
    void twoWritersTakeTurns()
    {
        // Seq counts the rows already present, so it numbers the writes in the order they reached
        // the file.
        db.Execute(QStringLiteral("CREATE TABLE Turns (Seq INTEGER, Writer TEXT)"));
        const QString next = QStringLiteral("Insert Into Turns (Seq, Writer) Select Count(*) + 1, ? From Turns");
        QSemaphore waiting;
        // The default layer, copied into watchingVfs with its sleep replaced.
        plainVfs = sqlite3_vfs_find(nullptr);
        watchingVfs = *plainVfs;
        watchingVfs.zName = "watching";
        watchingVfs.xSleep = sleepWatched;
        sleeping = &waiting;
        // Registered as the default so that the second connection opens on it; the plain layer is
        // made the default again right after, so later connections use it.
        sqlite3_vfs_register(&watchingVfs, 1);
        Database second = OpenDatabase(path);
        sqlite3_vfs_register(plainVfs, 1);
        sqlite3_vfs_unregister(&watchingVfs);
        QString otherError;
        std::thread other;
        {
            // The first guard writes at once, so it holds the write lock from here to its Commit.
            Transaction first(db);
            db.Execute(next, {QStringLiteral("first")});
            // The second writer runs on its own thread and connection; any error is kept in
            // otherError for the main thread to check after join.
            other = std::thread([&] {
                try {
                    Transaction turn(second);
                    // A read before the writes: were the file's write lock
                    // taken only at the first write, that write would fail
                    // at once while the other program writes.
                    second.Execute(QStringLiteral("Select Count(*) From Turns"));
                    for (int i = 0; i < 3; ++i)
                        second.Execute(next, {QStringLiteral("second")});
                    turn.Commit();
                } catch (const DaoError& e) {
                    otherError = e.Description();
                    // Releasing here keeps the main thread from waiting forever when the second
                    // writer fails instead of sleeping.
                    waiting.release();
                }
            });
            // Waits until the second connection sleeps on the lock, or has failed, so the rest of
            // the first guard's writes happen while it waits.
            waiting.acquire();
            db.Execute(next, {QStringLiteral("first")});
            db.Execute(next, {QStringLiteral("first")});
            // Commit releases the lock, and the waiting second guard then takes its turn.
            first.Commit();
        }
        // The thread is joined before second.Close because it uses that connection.
        other.join();
        second.Close();
        // Cleared so no later sleep touches this function's semaphore after it goes out of scope.
        sleeping = nullptr;
        // An empty error shows that the second writer waited rather than failed.
        QCOMPARE(otherError, QString());
        QStringList turns;
        for (Recordset rs = db.OpenRecordset(QStringLiteral("Select Seq, Writer From Turns Order By Seq"));
             !rs.IsEOF(); rs.MoveNext())
            turns << rs.Value(QStringLiteral("Seq")).toString() + QLatin1Char(' ')
                    + rs.Value(QStringLiteral("Writer")).toString();
        // All three first writes come before all three second ones, so the two guards' writes
        // never interleaved.
        QCOMPARE(turns, (QStringList{"1 first", "2 first", "3 first", "4 second", "5 second", "6 second"}));
    }

    // A null byte array means no file is written; the empty but non-null array writes a
    // zero-length file, and 4096 x's make a file of junk.
    void openingFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<long>("error");
        QTest::newRow("missing") << "missing.mdb" << QByteArray() << err::FileNotFound;
        QTest::newRow("random bytes") << "junk.mdb" << QByteArray(4096, 'x') << err::UnrecognizedFormat;
        QTest::newRow("empty file") << "empty.mdb" << QByteArray("") << err::UnrecognizedFormat;
    }
    void openingFailures()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(long, error);
        const QString where = dir.filePath(file);
        // Only rows with bytes create a file, so the "missing" row opens a path that doesn't
        // exist.
        if (!bytes.isNull()) {
            QFile f(where);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QCOMPARE(errorOf([&] { OpenDatabase(where); }), error);
        // The file is left as it was.
        QCOMPARE(QFileInfo::exists(where), !bytes.isNull());
        if (!bytes.isNull()) {
            QFile f(where);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), bytes);
        }
    }

    void repairKeepsData()
    {
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Type) Values (1, 'Wolf')"));
        // The file is closed so repair works on it alone; db is opened again for the check and for
        // cleanup.
        db.Close();
        RepairDatabase(path);
        db = OpenDatabase(path);
        QCOMPARE(scalar(db, QStringLiteral("Select Den_Type From Dens")).toString(), QStringLiteral("Wolf"));
    }

    // A set opened on a source keeps what it learnt of it only while the
    // layout stands: every change of the layout is seen by the next open.
    void layoutChangesAreSeen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("fields");
        // The six fields of Dens in the current layout, plus Extra.
        const QStringList densWithExtra = {"Den_SID", "Den_Number", "Den_Type", "Den_Name", "Year_Started", "Active",
                                           "Extra"};
        QTest::newRow("field appended, table by name") << "append" << "Dens" << densWithExtra;
        QTest::newRow("field appended, SQL") << "append" << "Select * From Dens" << densWithExtra;
        QTest::newRow("column added by Execute") << "execute" << "Dens" << densWithExtra;
        QTest::newRow("column added by another connection") << "other" << "Select * From Dens" << densWithExtra;
        // Made doesn't exist at the first open; the change creates it.
        QTest::newRow("table made") << "create" << "Made" << QStringList{"Made_Id", "Made_Flag"};
        // Den_Titles is deleted, so opening it afterwards must fail.
        QTest::newRow("table deleted") << "delete" << "Den_Titles" << QStringList();
        QTest::newRow("rolled back, then another change") << "rollback" << "Dens"
                                                          << QStringList{"Den_SID", "Den_Number", "Den_Type", "Den_Name",
                                                                         "Year_Started", "Active", "Other"};
        // The stored query is redefined to read a single column.
        QTest::newRow("stored query changed") << "query" << "Leader_Assignments" << QStringList{"Position_Title"};
    }
    void layoutChangesAreSeen()
    {
        QFETCH(QString, change);
        QFETCH(QString, source);
        QFETCH(QStringList, fields);
        // One den gives the updatable cases a record to edit.
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (1, 10)"));
        // The source is opened once before the change (a missing one fails).
        CatchError([&] { db.OpenRecordset(source); });

        // Each change alters the layout a different way: a field appended through TableDefs, ALTER
        // TABLE through Execute, a separate SQLite connection, a table created or deleted, or a
        // stored query redefined.
        if (change == "append") {
            TableDef dens = db.TableDefs()[QStringLiteral("Dens")];
            dens.Fields().Append(dens.CreateField(QStringLiteral("Extra"), dbText, 10));
        } else if (change == "execute") {
            db.Execute(QStringLiteral("ALTER TABLE Dens ADD COLUMN Extra TEXT(10)"));
        } else if (change == "other") {
            // A plain connection the program knows nothing of, so the set must notice the change
            // from the file itself.
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
            QCOMPARE(sqlite3_exec(raw, "ALTER TABLE Dens ADD COLUMN Extra TEXT(10)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        } else if (change == "create") {
            TableDef made = db.CreateTableDef(QStringLiteral("Made"));
            made.Fields().Append(made.CreateField(QStringLiteral("Made_Id"), dbLong));
            made.Fields().Append(made.CreateField(QStringLiteral("Made_Flag"), dbBoolean));
            db.TableDefs().Append(made);
            // A row to edit in the new table.
            db.Execute(QStringLiteral("Insert Into Made (Made_Id) Values (1)"));
        } else if (change == "delete") {
            db.TableDefs().Delete(QStringLiteral("Den_Titles"));
        } else if (change == "rollback") {
            // The rolled-back change and the next one leave the layout under
            // the same schema cookie.
            {
                Transaction dropped(db);
                db.Execute(QStringLiteral("ALTER TABLE Dens ADD COLUMN Extra TEXT(10)"));
                // Inside the transaction the set sees seven fields; the rollback then removes
                // Extra again.
                QCOMPARE(db.OpenRecordset(source).FieldCount(), 7);
            }
            db.Execute(QStringLiteral("ALTER TABLE Dens ADD COLUMN Other TEXT(10)"));
        } else if (change == "query") {
            db.QueryDefs()[QStringLiteral("Leader_Assignments")].SetSQL(
                QStringLiteral("SELECT Position_Title FROM Leader_Pack_Assn"));
        }

        // An empty list marks the deleted table, which must now fail to open.
        if (fields.isEmpty()) {
            QCOMPARE(errorOf([&] { db.OpenRecordset(source); }), err::InputTableNotFound);
            return;
        }
        Recordset rs = db.OpenRecordset(source);
        QStringList names;
        for (int c = 0; c < rs.FieldCount(); ++c)
            names << rs.FieldName(c);
        QCOMPARE(names, fields);
        // The stored query's set is read-only, so the test stops after the field names.
        if (!rs.Updatable())
            return;
        // The new column is read and written like the others.
        const QString last = fields.last();
        rs.MoveFirst();
        rs.Edit();
        // Made_Flag is Boolean and gets true; every other last field is text and gets "x".
        rs.Fields(last) = last.endsWith("Flag") ? QVariant(true) : QVariant(QStringLiteral("x"));
        rs.Update();
        // A Boolean true reads back as the text "true" through toString.
        QCOMPARE(rs.Value(last).toString(), last.endsWith("Flag") ? QStringLiteral("true") : QStringLiteral("x"));
    }

    // A Boolean field that holds no value reads False, in record sets and in
    // conditions.
    void booleanWithoutValueIsFalse_data()
    {
        // Each row gives how the Boolean ends up without a value, and whether the row then counts
        // as False in a condition.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("storedFalse");
        QTest::newRow("row written without the flag") << "without" << true;
        QTest::newRow("flag added to rows already there") << "added" << true;
        QTest::newRow("Null set through a record set") << "set" << true;
        // Only SQL can still put a Null there; it reads False all the same.
        QTest::newRow("Null written by SQL") << "sql" << false;
    }
    void booleanWithoutValueIsFalse()
    {
        QFETCH(QString, how);
        QFETCH(bool, storedFalse);
        TableDef t = db.CreateTableDef(QStringLiteral("Marks"));
        t.Fields().Append(t.CreateField(QStringLiteral("Mark_Id"), dbLong));
        // For "added", Marks starts without Flag, and the field is appended after the row exists.
        if (how != "added")
            t.Fields().Append(t.CreateField(QStringLiteral("Flag"), dbBoolean));
        db.TableDefs().Append(t);
        if (how == "without" || how == "added") {
            db.Execute(QStringLiteral("Insert Into Marks (Mark_Id) Values (1)"));
        } else if (how == "sql") {
            // An explicit Null bound through SQL.
            db.Execute(QStringLiteral("Insert Into Marks (Mark_Id, Flag) Values (1, ?)"), {QVariant()});
        } else {
            Recordset rs = db.OpenRecordset(QStringLiteral("Marks"));
            rs.AddNew();
            rs.Fields(QStringLiteral("Mark_Id")) = 1;
            // An empty QVariant assigned through a set is stored as False, as this row's
            // storedFalse says.
            rs.Fields(QStringLiteral("Flag")) = QVariant();
            rs.Update();
        }
        if (how == "added") {
            TableDef marks = db.TableDefs()[QStringLiteral("Marks")];
            marks.Fields().Append(marks.CreateField(QStringLiteral("Flag"), dbBoolean));
        }

        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Marks"));
        // A set opened on SQL and a set opened on the table by name both read False.
        QCOMPARE(rs.Value(QStringLiteral("Flag")), QVariant(false));
        QCOMPARE(db.OpenRecordset(QStringLiteral("Marks")).Value(QStringLiteral("Flag")), QVariant(false));
        // Flag = False and Not Flag find the row only where False was stored; a Null written by
        // SQL matches neither.
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Marks Where Flag = False")), storedFalse ? 1 : 0);
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Marks Where Not Flag")), storedFalse ? 1 : 0);
        // No default was given to the field.
        QCOMPARE(db.TableDefs()[QStringLiteral("Marks")].Fields()[QStringLiteral("Flag")].DefaultValue(), QString());
        // No case matches True.
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Marks Where Flag = True")), 0);
    }

    // A NUL is left out of a stored text, so a text cannot slip past its
    // field's size check behind one.
    void nulIsLeftOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<long>("error");
        QTest::addColumn<QString>("stored");
        // 303 characters with the NUL and 302 without, still over the field's 255, so the write
        // fails.
        const QString longTail = QStringLiteral("ab") + QChar(0) + QString(300, 'c');
        const QString shortOne = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
        // 256 characters with the NUL and exactly 255 without, so it fits.
        const QString fits = QString(100, 'a') + QChar(0) + QString(155, 'b');
        QTest::newRow("too long behind a NUL, SQL") << "sql" << longTail << err::FieldTooSmall << QString();
        QTest::newRow("too long behind a NUL, record set") << "set" << longTail << err::FieldTooSmall << QString();
        QTest::newRow("short, SQL") << "sql" << shortOne << 0L << "abcd";
        QTest::newRow("short, record set") << "set" << shortOne << 0L << "abcd";
        QTest::newRow("255 characters besides the NUL") << "set" << fits << 0L << QString(100, 'a') + QString(155, 'b');
    }
    void nulIsLeftOut()
    {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(long, error);
        QFETCH(QString, stored);
        TableDef t = db.CreateTableDef(QStringLiteral("Notes"));
        // A text field of size 255.
        t.Fields().Append(t.CreateField(QStringLiteral("Note"), dbText, 255));
        db.TableDefs().Append(t);
        // Both ways run inside errorOf, so got is 0 when the write went through.
        const long got = errorOf([&] {
            if (way == "sql") {
                db.Execute(QStringLiteral("Insert Into Notes (Note) Values (?)"), {text});
            } else {
                Recordset rs = db.OpenRecordset(QStringLiteral("Notes"));
                rs.AddNew();
                rs.Fields(QStringLiteral("Note")) = text;
                rs.Update();
            }
        });
        QCOMPARE(got, error);
        if (error != 0) {
            QCOMPARE(rowCount(db, QStringLiteral("Notes")), 0);
            return;
        }
        QCOMPARE(scalar(db, QStringLiteral("Select Note From Notes")).toString(), stored);
        // The stored length equals the expected text's length, so the NUL was not kept.
        QCOMPARE(scalar(db, QStringLiteral("Select length(Note) From Notes")).toInt(), int(stored.size()));
    }

    // Texts written to a date field are read as the system reads dates and
    // keep their time of day; dates bound to SQL are written in storage form.
    void datesAreStoredInStorageForm_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        // Month first: 3/5/2004 is 5 March 2004, stored with no time part.
        QTest::newRow("short date text") << "set" << QVariant("3/5/2004") << "2004-03-05";
        // 10:30 PM becomes 22:30:00.
        QTest::newRow("text with a time") << "set" << QVariant("3/5/2004 10:30 PM") << "2004-03-05 22:30:00";
        QTest::newRow("month name") << "set" << QVariant("March 5, 2004") << "2004-03-05";
        QTest::newRow("day, month name, time") << "set" << QVariant("5 March 2004 10:30") << "2004-03-05 10:30:00";
        QTest::newRow("date set through a record set") << "set" << QVariant(QDate(2004, 3, 5)) << "2004-03-05";
        QTest::newRow("bound date") << "sql" << QVariant(QDate(2004, 3, 5)) << "2004-03-05";
        QTest::newRow("bound date of year 1001") << "sql" << QVariant(QDate(1001, 1, 1)) << "1001-01-01";
        QTest::newRow("bound date and time") << "sql" << QVariant(QDateTime(QDate(2004, 3, 5), QTime(22, 30, 5)))
                                             << "2004-03-05 22:30:05";
        // A date-time at midnight is stored as a plain date.
        QTest::newRow("bound date at midnight") << "sql" << QVariant(QDateTime(QDate(2004, 3, 5), QTime(0, 0)))
                                                << "2004-03-05";
    }
    void datesAreStoredInStorageForm()
    {
        QFETCH(QString, way);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        if (way == "sql") {
            db.Execute(QStringLiteral("Insert Into Assigned_Awards_Scouts (Scout_SID, Date_Assigned) Values (1, ?)"),
                       {value});
        } else {
            Recordset rs = db.OpenRecordset(QStringLiteral("Assigned_Awards_Scouts"));
            rs.AddNew();
            rs.Fields(QStringLiteral("Scout_SID")) = 1;
            rs.Fields(QStringLiteral("Date_Assigned")) = value;
            rs.Update();
        }
        // Casting to TEXT shows the form actually stored.
        QCOMPARE(scalar(db, QStringLiteral("Select CAST(Date_Assigned AS TEXT) AS D From Assigned_Awards_Scouts")),
                 QVariant(stored));
        const QVariant read = scalar(db, QStringLiteral("Select Date_Assigned From Assigned_Awards_Scouts"));
        // A 10-character stored form is a date only and reads as QDate; one with a time reads as
        // QDateTime.
        QCOMPARE(read.typeId(), stored.size() == 10 ? QMetaType::QDate : QMetaType::QDateTime);
    }

    // Every pair of target and source, each one of: an empty statement, one prepared by Stmt from
    // SQL, or one wrapping a handle prepared elsewhere; nine rows.
    void statementMoveAssignment_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("from");
        for (const char* target : {"empty", "owned", "borrowed"})
            for (const char* from : {"empty", "owned", "borrowed"})
                QTest::newRow(QByteArray(from).append(" into ").append(target).constData()) << target << from;
    }
    void statementMoveAssignment()
    {
        QFETCH(QString, target);
        QFETCH(QString, from);
        sqlite3* raw = nullptr;
        // An in-memory database is enough; no file is needed.
        QCOMPARE(sqlite3_open(":memory:", &raw), SQLITE_OK);
        // Prepared outside Stmt, these stand for statements owned elsewhere, which a borrowing
        // Stmt must only reset.
        sqlite3_stmt* keptA = nullptr;
        sqlite3_stmt* keptB = nullptr;
        QCOMPARE(sqlite3_prepare_v2(raw, "SELECT 1", -1, &keptA, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_prepare_v2(raw, "SELECT 2", -1, &keptB, nullptr), SQLITE_OK);
        {
            // Sources made at run time, not literals.
            auto make = [&](const QString& kind, const char* sql, sqlite3_stmt* kept, int n) {
                // Built at run time so that the moved source text is a real string rather than a
                // literal.
                const QString source = QStringLiteral("source %1 of %2").arg(n).arg(kind);
                if (kind == "owned")
                    return Stmt(raw, QString::fromLatin1(sql), source);
                if (kind == "borrowed")
                    return Stmt(raw, kept, source);
                return Stmt();
            };
            Stmt a = make(target, "SELECT 1", keptA, 1);
            Stmt b = make(from, "SELECT 2", keptB, 2);
            // A target holding a statement is stepped, so it is mid-run when it is replaced.
            if (a.handle())
                QVERIFY(a.step()); // left running: giving it up resets it
            sqlite3_stmt* moved = b.handle();
            const QString movedSource = b.source();
            // Move assignment gives up the target's statement and takes the source's handle and
            // source text.
            a = std::move(b);
            QCOMPARE(a.handle(), moved);
            QCOMPARE(a.source(), movedSource);
            // The source is left empty.
            QVERIFY(!b.handle());
            if (a.handle()) {
                // SELECT 2 runs from its start through the moved handle.
                QVERIFY(a.step());
                QCOMPARE(a.int64(0), 2LL);
            }
            // A borrowed target's statement was reset, not finalized, when it was given up.
            if (target == "borrowed")
                QVERIFY(!sqlite3_stmt_busy(keptA));
        }
        // Statements kept elsewhere are reset, never finalized.
        QCOMPARE(sqlite3_step(keptA), SQLITE_ROW);
        QCOMPARE(sqlite3_step(keptB), SQLITE_ROW);
        sqlite3_finalize(keptA);
        sqlite3_finalize(keptB);
        // sqlite3_close fails while statements are still unfinalized, so success shows that each
        // Stmt finalized what it owned and nothing else is left open.
        QCOMPARE(sqlite3_close(raw), SQLITE_OK); // nothing left unfinalized
    }

    // Names in the reader's order on any machine: the locale the program
    // runs in, the C locale too, changes nothing.
    void textOrder_data()
    {
        // The locale put into the child's environment, and the name the child's system locale must
        // report; POSIX and C.UTF-8 both report as C.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("systemLocale"); // as the process reports it
        QTest::newRow("C") << "C" << "C";
        QTest::newRow("POSIX") << "POSIX" << "C";
        QTest::newRow("C.UTF-8") << "C.UTF-8" << "C";
        QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << "en_US";
        QTest::newRow("sv_SE.UTF-8") << "sv_SE.UTF-8" << "sv_SE";
    }
    void textOrder()
    {
        QFETCH(QString, locale);
        QFETCH(QString, systemLocale);
        writeOrderedNames(db);
        // Closed so the child process can open the file on its own.
        db.Close();
        // The child takes its locale from the environment set here, so each data row runs the same
        // ordering under a different system locale.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Every locale variable gets the value, so none of them can override it in the child.
        for (const char* name : {"LANG", "LC_ALL", "LC_COLLATE", "LC_CTYPE", "LANGUAGE"})
            env.insert(QString::fromLatin1(name), locale);
        child.setProcessEnvironment(env);
        // The child is this same binary; main sees the flag and prints the order instead of
        // running tests.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-name-order"), path});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        // SkipEmptyParts drops the empty piece after the final newline.
        QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        // The first line proves the child ran under the requested locale; the rest must match the
        // expected order in every case.
        QCOMPARE(lines.takeFirst(), systemLocale);
        QCOMPARE(lines, orderedNameRows());
        // Opened again for cleanup.
        db = OpenDatabase(path);
    }

    // A stored query keeps SQLite's own order in the file; the program reads
    // it in its own.
    void storedQueryReadInTextOrder()
    {
        writeOrderedNames(db);
        // The query is stored with its own Order By; reading it through the program must still
        // give the reader's order.
        db.CreateQueryDef(QStringLiteral("Scouts_By_Name"))
            .SetSQL(QStringLiteral("Select Last_Name & \", \" & First_Name AS Name From Scouts "
                                   "Order By Last_Name, First_Name"));
        QStringList names;
        Recordset rs = db.OpenRecordset(QStringLiteral("Scouts_By_Name"));
        for (; !rs.IsEOF(); rs.MoveNext())
            names << rs.Value(QStringLiteral("Name")).toString();
        QCOMPARE(names, orderedNameRows());
    }

    // The program's order is learnt from the collator; texts wholly in ASCII
    // are compared without it, and must come out as the collator has them.
    void asciiTextsCompareAsTheCollator()
    {
        // A fixed seed makes every run compare the same 40000 pairs.
        QRandomGenerator random(34);
        // A small alphabet of letters in both cases, digits, space, punctuation, a tab and two
        // control characters, so random texts often share characters.
        const QByteArray common = "aAbBzZ09 -_.,'&()/\t\x01\x7f";
        auto text = [&](const QByteArray& from) {
            QByteArray s;
            // Each piece is 0 to 5 characters long.
            for (int n = int(random.bounded(6)); n > 0; --n)
                s += from.at(int(random.bounded(int(from.size()))));
            return s;
        };
        QByteArray all;
        // Every ASCII code from 0 to 127.
        for (int c = 0; c < 128; ++c)
            all += char(c);
        for (int k = 0; k < 40000; ++k) {
            // Alternates between the small alphabet and all of ASCII.
            const QByteArray& from = k % 2 ? all : common;
            const QByteArray head = text(from);
            // Both texts share a random head, so many pairs differ only after a common start, or
            // not at all.
            const QByteArray a = head + text(from), b = head + text(from);
            // The byte comparison used for ASCII texts against the collator-based one on the same
            // texts; only their signs have to agree. Latin-1 and UTF-8 agree on ASCII, so both
            // sides see the same characters.
            const int fast = compareTextUtf8(a.constData(), int(a.size()), b.constData(), int(b.size()));
            const int slow = compareText(QString::fromLatin1(a), QString::fromLatin1(b));
            // On failure the message shows the pair percent-encoded, since it may hold control
            // characters.
            QVERIFY2((fast > 0) - (fast < 0) == (slow > 0) - (slow < 0), (a.toPercentEncoding() + " vs " + b.toPercentEncoding()).constData());
        }
    }

    // The file stays SQLite's own: nothing in it names the program's order,
    // and a plain connection checks it whole after the program wrote names.
    void fileKeepsSqliteCollations()
    {
        writeOrderedNames(db);
        db.CreateQueryDef(QStringLiteral("Scouts_By_Name"))
            .SetSQL(QStringLiteral("Select Last_Name From Scouts Order By Last_Name"));
        db.Close();
        sqlite3* raw = nullptr;
        // Opened read-only by plain SQLite, so only its built-in collations exist on this
        // connection.
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // Every schema entry that has SQL text.
        QCOMPARE(sqlite3_prepare_v2(raw, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL", -1, &st,
                                    nullptr),
                 SQLITE_OK);
        QStringList views;
        int entries = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++entries;
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            // No entry may name kTextOrder, since a plain connection has no such collation.
            QVERIFY2(!sql.contains(QLatin1String(kTextOrder), Qt::CaseInsensitive), qPrintable(sql));
            if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "view") == 0)
                views << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
        // The query stored just above must be among the views.
        QVERIFY(entries > 0 && views.contains(QStringLiteral("Scouts_By_Name")));
        // Every stored query runs on a connection that has only SQLite's collations.
        for (const QString& view : views)
            QVERIFY2(sqlite3_exec(raw, ("SELECT * FROM \"" + view.toUtf8() + "\"").constData(), nullptr, nullptr,
                                  nullptr) == SQLITE_OK,
                     qPrintable(view));
        // integrity_check returns the single row "ok" when the file is whole.
        QCOMPARE(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        QStringList result;
        while (sqlite3_step(st) == SQLITE_ROW)
            result << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(raw);
        QCOMPARE(result, QStringList{QStringLiteral("ok")});
        db = OpenDatabase(path);
    }

    // The rules hold for every connection, not only the program's.
    void checksHoldForOtherConnections()
    {
        // The program's connection is closed, so only the plain one works on the file.
        db.Close();
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        char* msg = nullptr;
        // The title is longer than Den_Title allows, and a plain connection must still be refused.
        const int rc = sqlite3_exec(raw, "INSERT INTO Den_Titles VALUES ('This title is far too long for its field', 1)",
                                    nullptr, nullptr, &msg);
        QCOMPARE(rc, SQLITE_CONSTRAINT);
        // The check's own message names the field.
        QVERIFY(QString::fromUtf8(msg).contains(QLatin1String("3163 Den_Title")));
        sqlite3_free(msg);
        // A stored query runs on the plain connection too.
        QCOMPARE(sqlite3_exec(raw, "SELECT * FROM Leader_Assignments", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        db = OpenDatabase(path);
    }
};

int main(int argc, char** argv)
{
    // The application object exists before either path runs, since both use Qt.
    QCoreApplication app(argc, argv);
    // Run as the child of textOrder: exactly the flag and a file path.
    if (argc == 3 && qstrcmp(argv[1], "--print-name-order") == 0)
        return printNameOrder(QString::fromLocal8Bit(argv[2]));
    TestDao test;
    // Sets the source directory that test data lookups start from.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dao.moc"
