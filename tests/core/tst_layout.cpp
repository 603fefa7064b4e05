// The database layout: what the upgrade makes of a previous-layout file,
// the stored queries, the checks in the file and the id rule.
#include "TestSupport.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>

using namespace dao;

namespace {

// One expected column. Size and AllowZeroLength are compared only for dbText columns; the default
// value is compared as text, and attributes carry flags such as dbAutoIncrField.
struct FieldExpect {
    const char* name;
    int type;
    long size;
    bool allowZeroLength;
    const char* defaultValue;
    long attributes;
};

// One expected index, which checkIndexes requires to cover exactly one field.
struct IndexExpect {
    const char* name;
    const char* field;
    bool primary;
    bool unique;
    bool required;
};

// SHA-256 over the whole file's bytes, used to show that a failed upgrade leaves the file byte for
// byte as it was.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private:
    // Runs the step and returns only the error number that CatchError captured from it.
    static long errorOf(const std::function<void()>& step) { return CatchError(step).Number; }

    // Compares the columns from index `from` onward, and the total must equal from plus the
    // expected count. For Adults, from = 17 with one entry means exactly 18 columns, the last
    // being Email.
    void checkFields(Database& db, const QString& table, const std::vector<FieldExpect>& expected, int from = 0)
    {
        TableDef td = db.TableDefs()[table];
        QCOMPARE(td.Fields().Count(), from + int(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const FieldExpect& e = expected[i];
            Field f = td.Fields()[from + int(i)];
            // "Table.Field" prefix for each failure message, so a mismatch names the column.
            const QByteArray where = table.toLatin1() + "." + e.name;
            QVERIFY2(f.Name() == QLatin1String(e.name), where + " name " + f.Name().toLatin1());
            QVERIFY2(f.Type() == e.type, where + " type");
            if (e.type == dbText)
                QVERIFY2(f.Size() == e.size, where + " size");
            if (e.type == dbText)
                QVERIFY2(f.AllowZeroLength() == e.allowZeroLength, where + " AllowZeroLength");
            QVERIFY2(f.DefaultValue() == QLatin1String(e.defaultValue), where + " default");
            QVERIFY2(f.Attributes() == e.attributes, where + " attributes");
        }
    }

    // Indexes are compared in the order the table's collection lists them, and the count must
    // match exactly, so an extra index also fails.
    void checkIndexes(Database& db, const QString& table, const std::vector<IndexExpect>& expected)
    {
        TableDef td = db.TableDefs()[table];
        QCOMPARE(td.Indexes().Count(), int(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const IndexExpect& e = expected[i];
            Index idx = td.Indexes()[int(i)];
            QCOMPARE(idx.Name(), QString::fromLatin1(e.name));
            QCOMPARE(idx.Fields().Count(), 1);
            QCOMPARE(idx.Fields()[0].Name(), QString::fromLatin1(e.field));
            QCOMPARE(idx.Primary(), e.primary);
            QCOMPARE(idx.Unique(), e.unique);
            QCOMPARE(idx.Required(), e.required);
        }
    }

    // Reads every row and every column in select order. Null values come back as invalid
    // QVariants, which is how the expectations spell them.
    QList<QVariantList> rows(Database& db, const QString& sql)
    {
        QList<QVariantList> out;
        Recordset rs = db.OpenRecordset(sql);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QVariantList row;
            for (int c = 0; c < rs.FieldCount(); ++c)
                row << rs.Fields(c).Value();
            out << row;
        }
        return out;
    }

private slots:
    void upgradedFileMatchesTheLayout()
    {
        TempAppFolder folder;
        Database db = OpenDatabase(folder.makePreviousDb());
        // The file has the previous layout, and the upgrade runs on it once before anything is
        // inspected.
        ApplyDatabaseUpdates(db);

        QStringList tables;
        for (int i = 0; i < db.TableDefs().Count(); ++i)
            tables << db.TableDefs()[i].Name();
        // The names are sorted so the comparison does not depend on the order of the table
        // collection.
        tables.sort();
        QCOMPARE(tables, (QStringList{"Adults", "Assigned_Awards_Adults", "Assigned_Awards_Scouts", "Den_Titles",
                                      "Dens", "Insignias", "Leader_Den_Assignments", "Leader_Pack_Assn",
                                      "Other_Purchase_List", "PackInfo", "Pack_Positions", "Purchase_List", "Scouts"}));

        checkFields(db, "Den_Titles", {{"Den_Title", dbText, 30, false, "", 0}, {"Sort_Order", dbInteger, 0, false, "", 0}});
        // Checked separately because FieldExpect has no field for Required.
        QVERIFY(db.TableDefs()["Den_Titles"].Fields()["Den_Title"].Required());
        checkFields(db, "Leader_Den_Assignments",
                    {{"Adult_SID", dbLong, 0, false, "", 0}, {"Den_SID", dbInteger, 0, false, "", 0},
                     {"Den_Title", dbText, 50, true, "", 0}, {"Sort_Order", dbInteger, 0, false, "", 0}});
        checkFields(db, "Leader_Pack_Assn",
                    {{"Position_Title", dbText, 60, true, "", 0}, {"Leader_SID", dbInteger, 0, false, "", 0},
                     {"Sort_Order", dbInteger, 0, false, "", 0}, {"Leader_Pack_Assn", dbLong, 0, false, "", dbAutoIncrField}});
        checkFields(db, "Other_Purchase_List",
                    {{"Item_Name", dbText, 100, true, "", 0}, {"Quantity", dbInteger, 0, false, "", 0}});
        checkFields(db, "Pack_Positions",
                    {{"Pack_Titles", dbText, 60, false, "", 0}, {"Sort_Order", dbInteger, 0, false, "", 0}});
        checkFields(db, "Assigned_Awards_Scouts",
                    {{"Scout_SID", dbInteger, 0, false, "", 0}, {"Insignia_SID", dbInteger, 0, false, "", 0},
                     {"Date_Assigned", dbDate, 0, false, "", 0}, {"Year", dbInteger, 0, false, "", 0},
                     {"Month", dbInteger, 0, false, "", 0}, {"Assigned_SID", dbLong, 0, false, "", dbAutoIncrField},
                     {"Quantity", dbInteger, 0, false, "", 0}});
        checkFields(db, "Purchase_List",
                    {{"Award_Name", dbText, 40, false, "", 0}, {"Insignia_Type", dbText, 40, false, "", 0},
                     {"Quantity", dbInteger, 0, false, "", 0}});
        checkFields(db, "Adults", {{"Email", dbText, 100, true, "", 0}}, 17);
        // The Scouts expectations start after the first 20 columns, so these 20 must be the
        // table's last columns, in this order.
        checkFields(db, "Scouts",
                    {{"Alt_Parent_Address", dbText, 60, true, "", 0}, {"Alt_Parent_City", dbText, 40, true, "", 0},
                     {"Alt_Parent_State", dbText, 30, true, "", 0}, {"Alt_Parent_Zip", dbText, 10, true, "", 0},
                     {"Parent1_Email", dbText, 100, true, "", 0}, {"Parent1_Use_Scout_Add", dbBoolean, 0, false, "True", 0},
                     {"Parent1_Home_Phone", dbText, 20, true, "", 0}, {"Parent1_Work_Phone", dbText, 20, true, "", 0},
                     {"Parent1_Correspondance", dbBoolean, 0, false, "", 0}, {"Parent2_Work_Phone", dbText, 20, true, "", 0},
                     {"Parent2_Use_Scout_Add", dbBoolean, 0, false, "True", 0}, {"Parent2_Email", dbText, 100, true, "", 0},
                     {"Parent2_Correspondance", dbBoolean, 0, false, "", 0}, {"Grade_In_School", dbInteger, 0, false, "", 0},
                     {"Boys_Life", dbBoolean, 0, false, "", 0}, {"BSA_Number", dbText, 50, true, "", 0},
                     {"Scouts_Email", dbText, 100, true, "", 0}, {"Parent2_Home_Phone", dbText, 20, true, "", 0},
                     {"Parent1_Den_Leader_SID", dbInteger, 0, false, "", 0},
                     {"Parent2_Den_Leader_SID", dbInteger, 0, false, "", 0}},
                    20);

        checkIndexes(db, "Den_Titles", {{"Den_Titles_PK", "Den_Title", true, true, true}});
        checkIndexes(db, "Pack_Positions", {{"Pack_Titles", "Pack_Titles", true, true, true}});
        checkIndexes(db, "Leader_Den_Assignments",
                     {{"LDA_Adult_SID_IDX", "Adult_SID", false, false, false}, {"LDA_Den_SID_IDX", "Den_SID", false, false, false}});
        checkIndexes(db, "Leader_Pack_Assn",
                     {{"LPA_Leader_Pack_Assn_PK", "Leader_Pack_Assn", true, true, true},
                      {"LPA_Leader_SID_IDX", "Leader_SID", false, false, false}});
        checkIndexes(db, "Assigned_Awards_Scouts",
                     {{"Assigned_SID_PK", "Assigned_SID", true, true, true}, {"Date_Assigned", "Date_Assigned", false, false, false},
                      {"Insignia_SID", "Insignia_SID", false, false, false}, {"Month", "Month", false, false, false},
                      {"Scout_SID", "Scout_SID", false, false, false}, {"Year", "Year", false, false, false}});
        // An empty list requires Other_Purchase_List to have no index at all.
        checkIndexes(db, "Other_Purchase_List", {});

        // Read without Order By, so the expectation also fixes the order in which the table
        // returns the seeded rows.
        QCOMPARE(rows(db, "Select Den_Title, Sort_Order From Den_Titles"),
                 (QList<QVariantList>{{"Asst. Den Leader", 2}, {"Co-Den Leader", 2}, {"Den Chief", 3}, {"Den Leader", 1},
                                      {"Tiger Cub Coach", 1}, {"Tiger Cub Parent", 2}}));
        QCOMPARE(rows(db, "Select Pack_Titles, Sort_Order From Pack_Positions"),
                 (QList<QVariantList>{{"Cub Master", 1}, {"Advancement Chair", 5}, {"Asst. Cubmaster", 2}, {"Treasure", 4},
                                      {"Charter Representitive", 4}, {"Committee Chair", 3}, {"Den Leader Coach", 5},
                                      {"Membership Chair", 5}, {"Quartermaster", 5}, {"Secretary", 4}}));

        const QList<std::pair<QString, QString>> queries = {
            {"Join_AssignedAdultsWInsgnias",
             "SELECT Insignias.Insignia_Name AS Award_Name, 1 AS Qty, Assigned_Awards_Adults.Insignia_SID, Insignias.Insignia_Type, Assigned_Awards_Adults.Date_Assigned FROM Assigned_Awards_Adults LEFT JOIN Insignias ON Assigned_Awards_Adults.Insignia_SID = Insignias.Insignia_SID ORDER BY Assigned_Awards_Adults.Insignia_SID"},
            {"Join_AssignedScoutsWInsignias",
             "SELECT Insignias.Insignia_Name AS Award_Name,  IIf(IsNull(Quantity),1,Quantity) AS Qty, Assigned_Awards_Scouts.Insignia_SID, Insignias.Insignia_Type, Assigned_Awards_Scouts.Date_Assigned FROM Assigned_Awards_Scouts LEFT JOIN Insignias ON Assigned_Awards_Scouts.Insignia_SID = Insignias.Insignia_SID ORDER BY Assigned_Awards_Scouts.Insignia_SID"},
            {"Leader_Assignments",
             "SELECT IIf(B.Den_SID=0,\"N/A\",A.Den_Number) AS Den_Number, IIf(B.Den_SID=0,\"N/A\",A.Den_Type) AS Den_Type, B.Position_Title, B.Den_SID, B.Leader_SID, B.Leader_Pack_Assn FROM Union_Pack_Den_Positions AS B LEFT JOIN Dens AS A ON B.Den_SID = A.Den_SID"},
            {"Scouts_Parents_As_DenLeader",
             "SELECT A.Last_Name, A.First_Name, A.MI, B.Den_Title, B.Adult_SID, B.Den_SID FROM Leader_Den_Assignments AS B, Adults AS A WHERE (((A.Adult_SID)=[B].[Adult_SID])) "},
            {"Union_Pack_Den_Positions",
             "Select Adult_SID As Leader_SID, Den_SID, Den_Title as Position_Title, \"N/A\"as Leader_Pack_Assn From Leader_Den_Assignments UNION ALL Select Leader_SID, 0 as Den_SID, Position_Title, Leader_Pack_Assn From Leader_Pack_Assn"},
            {"UnionAwardsScoutAdults",
             "SELECT * From Join_AssignedScoutsWInsignias UNION ALL Select * from Join_AssignedAdultsWInsgnias"},
        };
        // Exactly six stored queries, so there are none beyond the listed ones.
        QCOMPARE(db.QueryDefs().Count(), 6);
        for (const auto& [name, sql] : queries) {
            QVERIFY2(db.QueryDefs().Contains(name), qPrintable(name));
            QCOMPARE(db.QueryDefs()[name].SQL(), sql);
            // Opening each query by name shows that it runs, including those built on other
            // queries: UnionAwardsScoutAdults on the two joins, and Leader_Assignments on
            // Union_Pack_Den_Positions.
            db.OpenRecordset(name); // each one runs
        }
        db.Close();
    }

    void upgradeCarriesTheDataOver()
    {
        TempAppFolder folder;
        Database db = OpenDatabase(folder.makePreviousDb());
        // Adults with dens 0, Null and 3. Only the Null one is left out of Leader_Den_Assignments;
        // den 0 is carried over like any other.
        db.Execute("Insert Into Adults (Adult_SID, Last_Name, Assigned_Den_SID) Values (1, 'Zero', 0), (2, 'None', Null), (3, 'Three', 3)");
        db.Execute("Insert Into Scouts (Scout_SID, Last_Name) Values (1, 'Adams'), (2, 'Baker')");
        // Rows are inserted out of SID order. The new Assigned_SID numbers them 1 to 3 in
        // insertion order, and the new Quantity column is filled with 1.
        db.Execute("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Date_Assigned, Year, Month) Values "
                   "(2, 7, #2/1/2001#, 2001, 2), (1, 5, #12/5/2000#, 2000, 12), (1, 6, #10/1/2001#, 2001, 10)");
        // After the upgrade this row survives only as a row whose three columns are all Null.
        db.Execute("Insert Into Purchase_List (Award_Name, Award_Type, Insignia_SID) Values ('Old', 'Pin', 4)");
        db.Execute("Insert Into Dens (Den_SID, Den_Number, Den_Type) Values (3, 4, 'Wolf')");
        ApplyDatabaseUpdates(db);

        QCOMPARE(rows(db, "Select Adult_SID, Den_SID, Den_Title, Sort_Order From Leader_Den_Assignments Order By Adult_SID"),
                 (QList<QVariantList>{{1, 0, QVariant(), QVariant()}, {3, 3, QVariant(), QVariant()}}));
        QCOMPARE(rows(db, "Select Assigned_SID, Scout_SID, Insignia_SID, Date_Assigned, Year, Month, Quantity From Assigned_Awards_Scouts Order By Assigned_SID"),
                 (QList<QVariantList>{{1, 2, 7, QDate(2001, 2, 1), 2001, 2, 1},
                                      {2, 1, 5, QDate(2000, 12, 5), 2000, 12, 1},
                                      {3, 1, 6, QDate(2001, 10, 1), 2001, 10, 1}}));
        // The two Use_Scout_Add flags come in True and Boys_Life False for existing scouts, while
        // BSA_Number stays Null.
        QCOMPARE(rows(db, "Select Parent1_Use_Scout_Add, Parent2_Use_Scout_Add, Boys_Life, BSA_Number From Scouts"),
                 (QList<QVariantList>{{true, true, false, QVariant()}, {true, true, false, QVariant()}}));
        // The flag the scouts were carried over without is False in conditions too.
        QCOMPARE(rowCount(db, "Select * From Scouts Where Boys_Life = False"), 2);
        QCOMPARE(rows(db, "Select * From Purchase_List"), (QList<QVariantList>{{QVariant(), QVariant(), QVariant()}}));
        QCOMPARE(rowCount(db, "Select * From Adults Where Email Is Null"), 3);
        // Den 0 reads like a pack position; den 3 has its number and type.
        QCOMPARE(rows(db, "Select Den_Number, Den_Type, Position_Title, Leader_SID From Leader_Assignments Order By Leader_SID"),
                 (QList<QVariantList>{{"N/A", "N/A", QVariant(), 1}, {4, "Wolf", QVariant(), 3}}));
        // The new key goes on from the copied rows.
        db.Execute("Insert Into Assigned_Awards_Scouts (Scout_SID) Values (9)");
        // The previous rows took 1 to 3, so the next automatic key is 4.
        QCOMPARE(scalar(db, "Select Assigned_SID From Assigned_Awards_Scouts Where Scout_SID = 9").toInt(), 4);
        db.Close();
    }

    // Upgrading a file with no data still builds every table and all six queries.
    void upgradeOfEmptyTables()
    {
        TempAppFolder folder;
        Database db = OpenDatabase(folder.makePreviousDb());
        ApplyDatabaseUpdates(db);
        // rowCount is given a bare table name here.
        QCOMPARE(rowCount(db, "Leader_Den_Assignments"), 0);
        QCOMPARE(rowCount(db, "Assigned_Awards_Scouts"), 0);
        QCOMPARE(rowCount(db, "Scouts"), 0);
        QCOMPARE(db.QueryDefs().Count(), 6);
        db.Close();
    }

    // Each row plants something in the previous file that makes one upgrade step fail, together
    // with the error number expected from it.
    void failedUpgradeLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<long>("error");
        // Left empty when only the number matters.
        QTest::addColumn<QString>("message"); // when the file's own message is the one to come out
        QTest::newRow("Den_Titles exists (first step)") << "Create Table Den_Titles (X integer)" << err::TableExists
                                                        << QString();
        QTest::newRow("Other_Purchase_List exists (fourth step)") << "Create Table Other_Purchase_List (X integer)"
                                                                 << err::TableExists << QString();
        QTest::newRow("Scouts has BSA_Number (ninth step)") << "Alter Table Scouts Add Column BSA_Number text"
                                                           << 3191L << QString();
        QTest::newRow("a query name is taken (last step)") << "Create Table UnionAwardsScoutAdults (X integer)"
                                                          << err::ObjectExists << QString();
        // A scout's row refused when the ninth step writes it, after the
        // steps before it changed the layout; ROLLBACK ends the transaction.
        for (const char* raise : {"Abort", "Rollback"})
            QTest::addRow("a scout's row refused (ninth step), %s", raise)
                << QStringLiteral("Create Trigger Refuse_Scout Before Update On Scouts "
                                  "Begin Select Raise(%1, 'refused'); End").arg(QLatin1String(raise))
                << err::Reserved << QStringLiteral("refused");
    }
    // A scout and an award are added so the steps that carry data over have rows to move. The
    // file's hash is then taken, and after the failure both the hash and the file's contents are
    // checked.
    void failedUpgradeLeavesTheFileAsItWas()
    {
        QFETCH(QString, prepare);
        QFETCH(long, error);
        QFETCH(QString, message);
        TempAppFolder folder;
        const QString path = folder.makePreviousDb();
        {
            Database db = OpenDatabase(path);
            db.Execute("Insert Into Scouts (Scout_SID, Last_Name) Values (1, 'Adams')");
            db.Execute("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID) Values (1, 2)");
            db.Execute(prepare);
            db.Close();
        }
        const QByteArray before = fileHash(path);
        Database db = OpenDatabase(path);
        // CatchError returns the raised error as a PendingError instead of letting it propagate.
        const PendingError failure = CatchError([&] { ApplyDatabaseUpdates(db); });
        QCOMPARE(failure.Number, error);
        if (!message.isEmpty())
            QCOMPARE(failure.Description, message);
        // Holds for the Abort and Rollback triggers alike: no transaction is left open after the
        // failure.
        QVERIFY(!db.InTransaction());
        db.Close();
        QCOMPARE(fileHash(path), before);
        // Reopened from disk, so the check reads what was written and not any state left in the
        // closed handle.
        db = OpenDatabase(path);
        QVERIFY(!db.TableDefs().Contains("Leader_Den_Assignments"));
        QCOMPARE(db.QueryDefs().Count(), 0);
        db.Close();
    }

    void storedQueries()
    {
        TempAppFolder folder;
        Database db = OpenDatabase(folder.makeCurrentDb());
        db.Execute("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type) Values (1, 'Bobcat', 'Rank Advancement')");
        // A Null quantity reads as Qty 1 through the IIf, while 3 and 2 are kept. Insignia 2 does
        // not exist, so the left join gives Null name and type.
        db.Execute("Insert Into Assigned_Awards_Scouts (Scout_SID, Insignia_SID, Quantity) Values (1, 1, Null), (1, 1, 3), (1, 2, 2)");
        db.Execute("Insert Into Assigned_Awards_Adults (Adult_SID, Insignia_SID) Values (1, 1), (1, 9)");
        QCOMPARE(rows(db, "Select Award_Name, Qty, Insignia_SID, Insignia_Type From Join_AssignedScoutsWInsignias"),
                 (QList<QVariantList>{{"Bobcat", 1, 1, "Rank Advancement"}, {"Bobcat", 3, 1, "Rank Advancement"},
                                      {QVariant(), 2, 2, QVariant()}}));
        QCOMPARE(rows(db, "Select Award_Name, Qty, Insignia_SID, Insignia_Type From Join_AssignedAdultsWInsgnias"),
                 (QList<QVariantList>{{"Bobcat", 1, 1, "Rank Advancement"}, {QVariant(), 1, 9, QVariant()}}));
        // Three scout rows plus two adult rows make 5. Their quantities sum to 1 + 3 + 2 + 1 + 1 =
        // 8.
        QCOMPARE(rowCount(db, "UnionAwardsScoutAdults"), 5);
        QCOMPARE(scalar(db, "Select Sum(Qty) From UnionAwardsScoutAdults").toInt(), 8);

        db.Execute("Insert Into Dens (Den_SID, Den_Number, Den_Type) Values (1, 4, 'Wolf')");
        db.Execute("Insert Into Adults (Adult_SID, Last_Name, First_Name, MI) Values (1, 'Adams', 'Ann', 'B')");
        // Den 7 does not exist, so it yields Null number and type. Den 0 reads "N/A" through the
        // IIf.
        db.Execute("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title) Values (1, 1, 'Den Leader'), (1, 7, 'Den Chief'), (1, 0, Null)");
        db.Execute("Insert Into Leader_Pack_Assn (Position_Title, Leader_SID, Sort_Order) Values ('Cub Master', 1, 1)");
        // Den rows come first with "N/A" as Leader_Pack_Assn. The pack row follows with den 0 and
        // its own key 1.
        QCOMPARE(rows(db, "Select Den_Number, Den_Type, Position_Title, Den_SID, Leader_SID, Leader_Pack_Assn From Leader_Assignments"),
                 (QList<QVariantList>{{4, "Wolf", "Den Leader", 1, 1, "N/A"},
                                      {QVariant(), QVariant(), "Den Chief", 7, 1, "N/A"},
                                      {"N/A", "N/A", QVariant(), 0, 1, "N/A"},
                                      {"N/A", "N/A", "Cub Master", 0, 1, 1}}));
        QCOMPARE(rows(db, "Select * From Scouts_Parents_As_DenLeader Where Den_SID = 1"),
                 (QList<QVariantList>{{"Adams", "Ann", "B", "Den Leader", 1, 1}}));

        // Birth_date and Birth_Date name one field.
        db.Execute("Insert Into Scouts (Scout_SID, Birth_date) Values (1, #01/01/1001#)");
        Recordset rs = db.OpenRecordset("Select Birth_Date From Scouts");
        // Value also finds the field under another case.
        QCOMPARE(rs.Value("birth_date"), QVariant(QDate(1001, 1, 1)));
        db.Close();
    }

    // Each row is a write that the file itself must refuse, with the error number expected for it.
    void checksInTheFile_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("table");
        QTest::addColumn<long>("error");
        // 31 characters against Den_Title's size of 30.
        QTest::newRow("title too long") << "Insert Into Den_Titles (Den_Title, Sort_Order) Values (?, 1)"
                                        << QVariantList{QString(31, 'x')} << "Den_Titles" << err::FieldTooSmall;
        QTest::newRow("text into a number") << "Insert Into Den_Titles (Den_Title, Sort_Order) Values ('New', ?)"
                                            << QVariantList{"abc"} << "Den_Titles" << err::TypeMismatch;
        // Sort_Order holds 16-bit values, -32768 to 32767, so 40000 and -32769 both overflow.
        QTest::newRow("beyond 16 bits") << "Insert Into Den_Titles (Den_Title, Sort_Order) Values ('New', ?)"
                                        << QVariantList{40000} << "Den_Titles" << err::NumericOverflow;
        QTest::newRow("below 16 bits") << "Insert Into Pack_Positions (Pack_Titles, Sort_Order) Values ('New', ?)"
                                       << QVariantList{-32769} << "Pack_Positions" << err::NumericOverflow;
        QTest::newRow("duplicate key") << "Insert Into Den_Titles (Den_Title, Sort_Order) Values (?, 1)"
                                       << QVariantList{"Den Chief"} << "Den_Titles" << err::DuplicateKey;
        // The key compares regardless of case, so "SECRETARY" collides with the seeded
        // "Secretary".
        QTest::newRow("duplicate key in other case") << "Insert Into Pack_Positions (Pack_Titles) Values (?)"
                                                     << QVariantList{"SECRETARY"} << "Pack_Positions" << err::DuplicateKey;
        QTest::newRow("required key empty") << "Insert Into Den_Titles (Sort_Order) Values (?)" << QVariantList{1}
                                            << "Den_Titles" << err::FieldRequired;
        QTest::newRow("zero-length title") << "Insert Into Pack_Positions (Pack_Titles) Values (?)" << QVariantList{""}
                                           << "Pack_Positions" << err::ZeroLengthNotAllowed;
        QTest::newRow("zero-length award name") << "Insert Into Purchase_List (Award_Name) Values (?)"
                                                << QVariantList{""} << "Purchase_List" << err::ZeroLengthNotAllowed;
        // February 30 is refused even though it is written in date form.
        QTest::newRow("impossible date") << "Insert Into Assigned_Awards_Scouts (Scout_SID, Date_Assigned) Values (1, ?)"
                                         << QVariantList{"2001-02-30"} << "Assigned_Awards_Scouts" << err::TypeMismatch;
        QTest::newRow("no date at all") << "Insert Into Assigned_Awards_Scouts (Scout_SID, Date_Assigned) Values (1, ?)"
                                        << QVariantList{"3/5/2001"} << "Assigned_Awards_Scouts" << err::TypeMismatch;
        QTest::newRow("not a flag") << "Insert Into Scouts (Scout_SID, Boys_Life) Values (1, ?)" << QVariantList{7}
                                    << "Scouts" << err::TypeMismatch;
        QTest::newRow("update too long") << "Update Den_Titles Set Den_Title = ? Where Den_Title = 'Den Chief'"
                                         << QVariantList{QString(40, 'y')} << "Den_Titles" << err::FieldTooSmall;
        // Scout 5 is the row this test itself inserts before each case.
        QTest::newRow("duplicate scout id") << "Insert Into Scouts (Scout_SID) Values (?)" << QVariantList{5}
                                            << "Scouts" << err::DuplicateKey;
    }
    void checksInTheFile()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, table);
        QFETCH(long, error);
        TempAppFolder folder;
        Database db = OpenDatabase(folder.makeCurrentDb());
        db.Execute("Insert Into Scouts (Scout_SID, Last_Name) Values (5, 'Adams')");
        // A snapshot of the table before the write; it must be unchanged afterwards, so a refused
        // write leaves no partial row behind.
        const auto before = rows(db, "Select * From " + table);
        QCOMPARE(errorOf([&] { db.Execute(sql, params); }), error);
        QCOMPARE(rows(db, "Select * From " + table), before);
        db.Close();
    }

    void allowedWrites()
    {
        TempAppFolder folder;
        Database db = OpenDatabase(folder.makeCurrentDb());
        // A zero-length Den_Title is accepted in Leader_Den_Assignments, and 70000 fits the long
        // Adult_SID.
        db.Execute("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title) Values (70000, 1, '')");
        db.Execute("Insert Into Scouts (Scout_SID, Last_Name, Alt_Parent_Zip) Values (1, '', '')");
        // -32768 is the lowest 16-bit value and is accepted, unlike -32769 above.
        db.Execute("Insert Into Other_Purchase_List (Item_Name, Quantity) Values ('', -32768)");
        // An empty Last_Name is stored as '' and matches an equality test against '', not Null.
        QCOMPARE(rowCount(db, "Select * From Scouts Where Last_Name = ''"), 1);
        db.Close();
    }

    // The database the build puts beside the program is an ordinary SQLite
    // file that any SQLite tool reads: 13 tables and 6 views.
    void shippedDatabase()
    {
        sqlite3* raw = nullptr;
        // Opened read-only through the plain SQLite API, without the program's own database layer.
        QCOMPARE(sqlite3_open_v2(SHIPPED_DATABASE, &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        auto count = [&](const char* sql) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
            // Returns -1 when the statement yields no row.
            const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
            sqlite3_finalize(st);
            return n;
        };
        // Names starting with sqlite are SQLite's internal tables and are not counted.
        QCOMPARE(count("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"), 13);
        QCOMPARE(count("SELECT count(*) FROM sqlite_master WHERE type = 'view'"), 6);
        QVERIFY(count("SELECT count(*) FROM Leader_Assignments") >= 0); // the views run
        sqlite3_close(raw);
    }

    // A new SID is one more than the highest one in use: 1 on an empty table, 4 after 1 to 3, 3
    // again once 3 is deleted, and still 3 when the gap at 1 opens.
    void idRule()
    {
        TempAppFolder folder;
        Database db = OpenDatabase(folder.makeCurrentDb());
        for (const char* t : {"Dens", "Scouts", "Adults", "Insignias"})
            QCOMPARE(NewRecordSID(db, t), 1);
        db.Execute("Insert Into Scouts (Scout_SID) Values (1), (2), (3)");
        QCOMPARE(NewRecordSID(db, "Scouts"), 4);
        db.Execute("Delete From Scouts Where Scout_SID = 3");
        QCOMPARE(NewRecordSID(db, "Scouts"), 3);
        db.Execute("Delete From Scouts Where Scout_SID = 1");
        QCOMPARE(NewRecordSID(db, "Scouts"), 3);
        db.Execute("Insert Into Dens (Den_SID) Values (32767)");
        // Dens already holds 32767, the highest 16-bit value, so the next SID would overflow and
        // raises NumericOverflow instead.
        QCOMPARE(errorOf([&] { NewRecordSID(db, "Dens"); }), err::NumericOverflow);
        db.Close();
    }
};

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
