// The database engine: SQL as the program writes it, record sets, the
// checks kept in the file, transactions and repair.
#include "TestSupport.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/dao/Dao.h"

#include <QFile>
#include <QtTest>

#include <sqlite3.h>

using namespace dao;

class TestDao : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    Database db;
    QString path;

    static long errorOf(const std::function<void()>& step) { return CatchError(step).Number; }

private slots:
    void init()
    {
        path = dir.filePath(QStringLiteral("t%1.mdb").arg(QRandomGenerator::global()->generate()));
        CreateCurrentLayoutFile(path);
        db = OpenDatabase(path);
    }
    void cleanup() { db.Close(); }

    void jetSql_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("double-quoted text") << "\"N/A\"" << QVariant(QStringLiteral("N/A"));
        QTest::newRow("quote inside text") << "\"O'Brien\"" << QVariant(QStringLiteral("O'Brien"));
        QTest::newRow("doubled double quote") << "\"a\"\"b\"" << QVariant(QStringLiteral("a\"b"));
        QTest::newRow("ampersand joins") << "\"Wolf\" & \" Den \" & 3" << QVariant(QStringLiteral("Wolf Den 3"));
        QTest::newRow("date literal") << "#3/5/2001#" << QVariant(QStringLiteral("2001-03-05"));
        QTest::newRow("ISO date literal") << "#2001-12-05#" << QVariant(QStringLiteral("2001-12-05"));
        QTest::newRow("IIf") << "IIf(1=1,\"yes\",\"no\")" << QVariant(QStringLiteral("yes"));
        QTest::newRow("IsNull of Null") << "IIf(IsNull(Null),1,2)" << QVariant(1);
        QTest::newRow("IsNull nested") << "IIf(IsNull(IIf(1=2,5,Null)),1,2)" << QVariant(1);
        QTest::newRow("IsNull of value") << "IIf(IsNull(\"x\"),1,2)" << QVariant(2);
        QTest::newRow("brackets") << "[Qty]" << QVariant(7);
        QTest::newRow("True") << "True" << QVariant(1);
    }
    void jetSql()
    {
        QFETCH(QString, expr);
        QFETCH(QVariant, expected);
        Recordset rs = db.OpenRecordset(QStringLiteral("Select %1 AS [V] from (Select 7 AS Qty)").arg(expr));
        QCOMPARE(rs.Value(QStringLiteral("V")), expected);
    }

    void maxSidTextRuns()
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Select Max(Scout_SID) AS [MaxSID]from Scouts"));
        QVERIFY(rs.Value(QStringLiteral("MaxSID")).isNull());
    }

    void badSqlFails()
    {
        QCOMPARE(errorOf([&] { db.OpenRecordset(QStringLiteral("Select * from Nowhere")); }), err::InputTableNotFound);
        QCOMPARE(errorOf([&] { db.Execute(QStringLiteral("Select #13/45/2001#")); }), err::SyntaxError);
    }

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
        QTest::newRow("underscore literal") << "a_c" << "abc" << false;
        QTest::newRow("question mark") << "?at" << "Cat" << true;
        QTest::newRow("digit") << "#a" << "1a" << true;
        QTest::newRow("digit refuses letter") << "#a" << "ba" << false;
        QTest::newRow("range") << "[a-c]x" << "Bx" << true;
        QTest::newRow("negated range") << "[!a-c]x" << "bx" << false;
        QTest::newRow("quote") << "O'B*" << "O'Brien" << true;
        QTest::newRow("empty pattern") << "" << "" << true;
    }
    void like()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(bool, match);
        db.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name) Values (1, ?)"), {value});
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Insignias Where Insignia_Name Like ?"), {pattern}),
                 match ? 1 : 0);
    }

    void boundValuesStayData()
    {
        const QString nasty = QStringLiteral("O'Brien\"; DROP TABLE Scouts; --");
        db.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, Last_Name) Values (?, ?)"), {1, nasty});
        QCOMPARE(scalar(db, QStringLiteral("Select Last_Name From Scouts Where Last_Name = ?"), {nasty}).toString(), nasty);
        QCOMPARE(errorOf([&] { db.Execute(QStringLiteral("Select ? , ?"), {1}); }), err::TooFewParameters);
    }

    void textComparesWithoutCase()
    {
        db.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, Last_Name) Values (1, 'smith'), (2, 'Adams'), (3, 'BAKER')"));
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Scouts Where Last_Name = \"SMITH\"")), 1);
        Recordset rs = db.OpenRecordset(QStringLiteral("Select Last_Name From Scouts Order By Last_Name"));
        QStringList names;
        for (; !rs.IsEOF(); rs.MoveNext())
            names << rs.Value(QStringLiteral("last_name")).toString();
        QCOMPARE(names, (QStringList{"Adams", "BAKER", "smith"}));
    }

    void datesCompareAsDates()
    {
        db.Execute(QStringLiteral("Insert Into Assigned_Awards_Adults (Adult_SID, Date_Assigned) Values (1, ?), (2, ?), (3, ?)"),
                   {QDate(2001, 10, 1), QDate(2000, 12, 5), QDate(2001, 2, 1)});
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Assigned_Awards_Adults Where Date_Assigned >= #12/1/2000# Order By Date_Assigned"));
        QCOMPARE(rs.RecordCount(), 3L);
        QCOMPARE(rs.Value(QStringLiteral("Date_Assigned")), QVariant(QDate(2000, 12, 5)));
        rs.MoveLast();
        QCOMPARE(rs.Value(QStringLiteral("Date_Assigned")), QVariant(QDate(2001, 10, 1)));
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Assigned_Awards_Adults Where Date_Assigned = #2/1/2001#")), 1);
    }

    void walkBothWays()
    {
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (1, 10), (2, 20), (3, 30)"));
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Dens Order By Den_Number"));
        QCOMPARE(rs.RecordCount(), 3L);
        QVERIFY(!rs.IsBOF());
        QCOMPARE(rs.Value(QStringLiteral("DEN_NUMBER")).toInt(), 10);
        rs.MovePrevious();
        QVERIFY(rs.IsBOF());
        QCOMPARE(errorOf([&] { rs.Value(QStringLiteral("Den_Number")); }), err::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.MovePrevious(); }), err::NoCurrentRecord);
        rs.MoveLast();
        QCOMPARE(rs.Value(QStringLiteral("Den_Number")).toInt(), 30);
        rs.Move(-2);
        QCOMPARE(rs.Value(QStringLiteral("Den_Number")).toInt(), 10);
        rs.Move(1);
        QCOMPARE(rs.AbsolutePosition(), 1L);
        rs.MoveNext();
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        QCOMPARE(errorOf([&] { rs.MoveNext(); }), err::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("NoSuchField")); }), err::ItemNotFound);
    }

    void rowsAreReadAgainWhenTheyBecomeCurrent()
    {
        db.Execute(QStringLiteral("Insert Into Scouts (Scout_SID, Last_Name, Assigned_Den_SID) Values (1, 'Adams', 1), (2, 'Baker', 1)"));
        Recordset rs = db.OpenRecordset(QStringLiteral("Select Last_Name AS LN, Assigned_Den_SID From Scouts Order By Scout_SID"));
        QCOMPARE(rs.Value(QStringLiteral("LN")).toString(), QStringLiteral("Adams"));
        // Another window changes both rows.
        db.Execute(QStringLiteral("Update Scouts Set Assigned_Den_SID = 2"));
        rs.MoveNext();
        QCOMPARE(rs.Value(QStringLiteral("Assigned_Den_SID")).toInt(), 2);
        rs.MoveFirst();
        rs.Edit();
        QCOMPARE(rs.Value(QStringLiteral("Assigned_Den_SID")).toInt(), 2);
        rs.Fields(QStringLiteral("LN")) = QStringLiteral("Abbot"); // an alias writes its column
        rs.Update();
        QCOMPARE(scalar(db, QStringLiteral("Select Last_Name From Scouts Where Scout_SID = 1")).toString(),
                 QStringLiteral("Abbot"));
        QCOMPARE(scalar(db, QStringLiteral("Select Assigned_Den_SID From Scouts Where Scout_SID = 1")).toInt(), 2);
        // A row deleted meanwhile keeps what it was read with.
        db.Execute(QStringLiteral("Delete From Scouts Where Scout_SID = 2"));
        rs.MoveNext();
        QCOMPARE(rs.Value(QStringLiteral("LN")).toString(), QStringLiteral("Baker"));
    }

    void emptySet()
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Scouts"));
        QVERIFY(rs.IsBOF() && rs.IsEOF());
        QCOMPARE(rs.RecordCount(), 0L);
        QCOMPARE(errorOf([&] { rs.MoveFirst(); }), err::NoCurrentRecord);
    }

    void addEditDelete()
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Scouts Where Scout_SID > 0 Order By Scout_SID"));
        rs.AddNew();
        rs.Fields(QStringLiteral("Scout_SID")) = 1;
        rs.Fields(QStringLiteral("last_name")) = QStringLiteral("Adams");
        rs.Fields(QStringLiteral("Birth_Date")) = QStringLiteral("01/01/1001");
        rs.Fields(QStringLiteral("Years_In_Scouts")) = 2.0;
        rs.Update();
        QCOMPARE(rs.RecordCount(), 1L);
        rs.MoveLast();
        QCOMPARE(rs.Value(QStringLiteral("Birth_date")), QVariant(QDate(1001, 1, 1)));
        QCOMPARE(rs.Value(QStringLiteral("Years_In_Scouts")), QVariant(2));
        QCOMPARE(rs.Value(QStringLiteral("Parent1_Use_Scout_Add")), QVariant(true)); // default
        QVERIFY(rs.Value(QStringLiteral("Boys_Life")).isNull());

        rs.Edit();
        rs.Fields(QStringLiteral("Last_Name")) = QStringLiteral("Baker");
        rs.Fields(QStringLiteral("Boys_Life")) = true;
        QCOMPARE(rs.Value(QStringLiteral("Last_Name")).toString(), QStringLiteral("Baker"));
        rs.Update();
        QCOMPARE(scalar(db, QStringLiteral("Select Last_Name From Scouts")).toString(), QStringLiteral("Baker"));
        QCOMPARE(scalar(db, QStringLiteral("Select Boys_Life From Scouts")), QVariant(1));

        rs.Edit();
        rs.Fields(QStringLiteral("Last_Name")) = QStringLiteral("Clark");
        rs.CancelUpdate();
        QCOMPARE(rs.Value(QStringLiteral("Last_Name")).toString(), QStringLiteral("Baker"));
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Last_Name")) = QStringLiteral("x"); }), err::UpdateWithoutEdit);

        rs.Delete();
        QCOMPARE(rs.RecordCount(), 0L);
        QCOMPARE(rowCount(db, QStringLiteral("Select * From Scouts")), 0);
    }

    void failedUpdateKeepsTheEdit()
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Den_Titles Order By Den_Title"));
        rs.AddNew();
        rs.Fields(QStringLiteral("Den_Title")) = QStringLiteral("Den Chief"); // exists already
        QCOMPARE(errorOf([&] { rs.Update(); }), err::DuplicateKey);
        QCOMPARE(rs.EditMode(), 2);
        rs.Fields(QStringLiteral("Den_Title")) = QStringLiteral("Den Helper");
        rs.Update();
        QCOMPARE(rowCount(db, QStringLiteral("Den_Titles")), 7);
    }

    void typedValuesRefusedBeforeWriting()
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("Select * From Scouts"));
        rs.AddNew();
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Birth_date")) = QStringLiteral("2/29/2001"); }), err::TypeMismatch);
        QCOMPARE(errorOf([&] { rs.Fields(QStringLiteral("Grade_In_School")) = QStringLiteral("ab"); }), err::TypeMismatch);
        rs.Fields(QStringLiteral("Scout_SID")) = 1;
        rs.Fields(QStringLiteral("Grade_In_School")) = 40000;
        QCOMPARE(errorOf([&] { rs.Update(); }), err::NumericOverflow);
        QCOMPARE(rowCount(db, QStringLiteral("Scouts")), 0);
    }

    void readOnlySets()
    {
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (1, 10)"));
        Recordset agg = db.OpenRecordset(QStringLiteral("Select Max(Den_SID) AS [MaxSID]from Dens"));
        QCOMPARE(errorOf([&] { agg.Edit(); }), err::NotUpdatable);
        Recordset view = db.OpenRecordset(QStringLiteral("Leader_Assignments"));
        QCOMPARE(errorOf([&] { view.AddNew(); }), err::NotUpdatable);
        Recordset table = db.OpenRecordset(QStringLiteral("Dens"), dbOpenTable);
        table.Edit();
        table.Fields(QStringLiteral("Den_Number")) = 11;
        table.Update();
        QCOMPARE(scalar(db, QStringLiteral("Select Den_Number From Dens")).toInt(), 11);
    }

    void transactions()
    {
        db.BeginTrans();
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (1)"));
        db.Rollback();
        QCOMPARE(rowCount(db, QStringLiteral("Dens")), 0);
        db.BeginTrans();
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID) Values (1)"));
        db.CommitTrans();
        QCOMPARE(rowCount(db, QStringLiteral("Dens")), 1);
        QCOMPARE(db.RecordsAffected(), 1L);
    }

    void openingFailures()
    {
        QCOMPARE(errorOf([&] { OpenDatabase(dir.filePath(QStringLiteral("missing.mdb"))); }), err::FileNotFound);
        const QString junk = dir.filePath(QStringLiteral("junk.mdb"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        QCOMPARE(errorOf([&] { OpenDatabase(junk); }), err::UnrecognizedFormat);
    }

    void repairKeepsData()
    {
        db.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Type) Values (1, 'Wolf')"));
        db.Close();
        RepairDatabase(path);
        db = OpenDatabase(path);
        QCOMPARE(scalar(db, QStringLiteral("Select Den_Type From Dens")).toString(), QStringLiteral("Wolf"));
    }

    // The rules hold for every connection, not only the program's.
    void checksHoldForOtherConnections()
    {
        db.Close();
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        char* msg = nullptr;
        const int rc = sqlite3_exec(raw, "INSERT INTO Den_Titles VALUES ('This title is far too long for its field', 1)",
                                    nullptr, nullptr, &msg);
        QCOMPARE(rc, SQLITE_CONSTRAINT);
        QVERIFY(QString::fromUtf8(msg).contains(QLatin1String("3163 Den_Title")));
        sqlite3_free(msg);
        QCOMPARE(sqlite3_exec(raw, "SELECT * FROM Leader_Assignments", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        db = OpenDatabase(path);
    }
};

QTEST_GUILESS_MAIN(TestDao)
#include "tst_dao.moc"
