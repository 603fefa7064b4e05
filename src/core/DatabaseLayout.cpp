/*
 * Describes the database layout in two stages: CreatePreviousLayout makes the tables of the older
 * layout, and ApplyDatabaseUpdates turns that into the current one through fifteen steps, run in
 * order inside one transaction. CreateCurrentLayoutFile chains the two into a new file.
 * currentLayout reads such a file once to learn the current table, field and query names and the
 * rows an empty file holds. CheckCurrentLayoutFile and HoldsRecords compare a given file against
 * that reading, so the upgrade steps stay the only place the layout is written down. NewRecordSID
 * hands out the next key for the four main tables.
 */
#include "core/DatabaseLayout.h"

#include "core/Module1.h"
#include "platform/dao/DatabaseFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

using namespace dao;

namespace {

// One field for makeTable: its name, a DAO type constant and a size; every non-text field in the
// lists below gives size 0.
struct FieldSpec {
    const char* name;
    int type;
    long size;
};

// Text fields of the previous layout hold at least what the windows' boxes
// allow; notes are long texts.
constexpr long kText = 255;

// Text and memo fields accept an empty string. When primaryKey is given, that one field gets a
// unique, required primary index named PrimaryKey. The table definition is appended last, once all
// its fields and its index are on it.
void makeTable(Database& db, const QString& name, std::initializer_list<FieldSpec> fields,
               const char* primaryKey = nullptr)
{
    TableDef td = db.CreateTableDef(name);
    for (const FieldSpec& f : fields) {
        Field fld = td.CreateField(QString::fromLatin1(f.name), f.type, f.size);
        if (f.type == dbText || f.type == dbMemo)
            fld.SetAllowZeroLength(true);
        td.Fields().Append(fld);
    }
    if (primaryKey) {
        Index idx = td.CreateIndex(QStringLiteral("PrimaryKey"));
        idx.SetPrimary(true);
        idx.SetUnique(true);
        idx.SetRequired(true);
        idx.Fields().Append(idx.CreateField(QString::fromLatin1(primaryKey)));
        td.Indexes().Append(idx);
    }
    db.TableDefs().Append(td);
}

Field newField(TableDef& td, const QString& name, int type, long size = 0)
{
    Field f = td.CreateField(name, type, size);
    td.Fields().Append(f);
    return f;
}

// key sets primary, unique and required together: true makes the table's key index, and false
// makes a plain index that allows duplicate and missing values.
void appendIndex(TableDef& td, const QString& name, const QString& field, bool key)
{
    Index idx = td.CreateIndex(name);
    idx.SetUnique(key);
    idx.SetPrimary(key);
    idx.SetRequired(key);
    idx.Fields().Append(idx.CreateField(field));
    td.Indexes().Append(idx);
}

// A title table: the title (the key) and its sort order, with starting rows.
void createTitleTable(Database& db, const QString& table, const QString& titleField, long size,
                      const QString& keyName, std::initializer_list<std::pair<const char*, int>> rows)
{
    // The table is appended before its index is added and before a recordset is opened on it,
    // because the recordset reads the stored table. Sort orders may repeat (three titles share 2),
    // but a repeated title would fail on Update against the unique key on the title field.
    TableDef td = db.CreateTableDef(table);
    newField(td, titleField, dbText, size);
    newField(td, QStringLiteral("Sort_Order"), dbInteger);
    db.TableDefs().Append(td);
    appendIndex(td, keyName, titleField, true);
    Recordset rs = db.OpenRecordset(table, dbOpenTable);
    for (const auto& [title, order] : rows) {
        rs.AddNew();
        rs.Fields(titleField) = QString::fromLatin1(title);
        rs.Fields(QStringLiteral("Sort_Order")) = order;
        rs.Update();
    }
    rs.Close();
}

// 1.
void CreateDenTitlesTable(Database& db)
{
    // Den_Title is 30 characters long here, while Leader_Den_Assignments holds titles of up to 50.
    createTitleTable(db, QStringLiteral("Den_Titles"), QStringLiteral("Den_Title"), 30, QStringLiteral("Den_Titles_PK"),
                     {{"Asst. Den Leader", 2}, {"Co-Den Leader", 2}, {"Den Chief", 3}, {"Den Leader", 1},
                      {"Tiger Cub Coach", 1}, {"Tiger Cub Parent", 2}});
}

// 2.
void CreateLeaderDenAssignmentsTable(Database& db)
{
    TableDef td = db.CreateTableDef(QStringLiteral("Leader_Den_Assignments"));
    newField(td, QStringLiteral("Adult_SID"), dbLong);
    newField(td, QStringLiteral("Den_SID"), dbInteger);
    Field title = td.CreateField(QStringLiteral("Den_Title"), dbText, 50);
    title.SetAllowZeroLength(true);
    td.Fields().Append(title);
    newField(td, QStringLiteral("Sort_Order"), dbInteger);
    db.TableDefs().Append(td);
    appendIndex(td, QStringLiteral("LDA_Adult_SID_IDX"), QStringLiteral("Adult_SID"), false);
    appendIndex(td, QStringLiteral("LDA_Den_SID_IDX"), QStringLiteral("Den_SID"), false);

    // Each adult with an Assigned_Den_SID gets one assignment row that holds only the adult and
    // the den; Den_Title and Sort_Order are left unset. Nothing is copied when Adults is empty.
    Recordset adults = db.OpenRecordset(QStringLiteral("Adults"), dbOpenTable);
    Recordset lda = db.OpenRecordset(QStringLiteral("Leader_Den_Assignments"), dbOpenTable);
    if (!(adults.IsBOF() && adults.IsEOF())) {
        adults.MoveFirst();
        while (!adults.IsEOF()) {
            // Null fails the test; every number, 0 included, passes it.
            const QVariant den = adults.Value(QStringLiteral("Assigned_Den_SID"));
            if (!den.isNull() && den.toString() != QString()) {
                lda.AddNew();
                lda.Fields(QStringLiteral("Adult_SID")) = adults.Value(QStringLiteral("Adult_SID"));
                lda.Fields(QStringLiteral("Den_SID")) = den;
                lda.Update();
            }
            adults.MoveNext();
        }
    }
    adults.Close();
    lda.Close();
}

// 3.
void CreateLeaderPackAssnTable(Database& db)
{
    TableDef td = db.CreateTableDef(QStringLiteral("Leader_Pack_Assn"));
    Field title = td.CreateField(QStringLiteral("Position_Title"), dbText, 60);
    title.SetAllowZeroLength(true);
    td.Fields().Append(title);
    newField(td, QStringLiteral("Leader_SID"), dbInteger);
    newField(td, QStringLiteral("Sort_Order"), dbInteger);
    // An auto-number long, so each added pack position gets its own key; the
    // LPA_Leader_Pack_Assn_PK index below makes it the primary key.
    Field key = td.CreateField(QStringLiteral("Leader_Pack_Assn"), dbLong);
    key.SetAttributes(dbAutoIncrField);
    td.Fields().Append(key);
    db.TableDefs().Append(td);
    appendIndex(td, QStringLiteral("LPA_Leader_Pack_Assn_PK"), QStringLiteral("Leader_Pack_Assn"), true);
    appendIndex(td, QStringLiteral("LPA_Leader_SID_IDX"), QStringLiteral("Leader_SID"), false);
}

// 4.
void CreateOtherPurchaseListTable(Database& db)
{
    TableDef td = db.CreateTableDef(QStringLiteral("Other_Purchase_List"));
    Field item = td.CreateField(QStringLiteral("Item_Name"), dbText, 100);
    item.SetAllowZeroLength(true);
    td.Fields().Append(item);
    newField(td, QStringLiteral("Quantity"), dbInteger);
    db.TableDefs().Append(td);
}

// 5.
void CreatePackPositionsTable(Database& db)
{
    createTitleTable(db, QStringLiteral("Pack_Positions"), QStringLiteral("Pack_Titles"), 60,
                     QStringLiteral("Pack_Titles"),
                     {{"Cub Master", 1}, {"Advancement Chair", 5}, {"Asst. Cubmaster", 2}, {"Treasure", 4},
                      {"Charter Representitive", 4}, {"Committee Chair", 3}, {"Den Leader Coach", 5},
                      {"Membership Chair", 5}, {"Quartermaster", 5}, {"Secretary", 4}});
}

// 6.
void AddAdultEmailField(Database& db)
{
    TableDef adults = db.TableDefs()[QStringLiteral("Adults")];
    Field email = adults.CreateField(QStringLiteral("Email"), dbText, 100);
    adults.Fields().Append(email);
    email.SetAllowZeroLength(true);
    db.TableDefs().Refresh();
}

// withKey adds the auto-number Assigned_SID between Month and Quantity; the temporary copy AAS_TMP
// is made without it.
void appendAwardFields(TableDef& td, bool withKey)
{
    newField(td, QStringLiteral("Scout_SID"), dbInteger);
    newField(td, QStringLiteral("Insignia_SID"), dbInteger);
    newField(td, QStringLiteral("Date_Assigned"), dbDate);
    newField(td, QStringLiteral("Year"), dbInteger);
    newField(td, QStringLiteral("Month"), dbInteger);
    if (withKey) {
        Field key = td.CreateField(QStringLiteral("Assigned_SID"), dbLong);
        key.SetAttributes(dbAutoIncrField);
        td.Fields().Append(key);
    }
    newField(td, QStringLiteral("Quantity"), dbInteger);
}

// Copies the five award fields of every row from one table to another. quantityOne writes 1 into
// each new Quantity instead of reading one, which suits a source without a Quantity field: the
// older Assigned_Awards_Scouts made by CreatePreviousLayout has none.
void copyAwardRows(Database& db, const QString& from, const QString& to, bool quantityOne)
{
    static const char* const kFields[] = {"Scout_SID", "Insignia_SID", "Date_Assigned", "Year", "Month"};
    Recordset src = db.OpenRecordset(from, dbOpenTable);
    Recordset dst = db.OpenRecordset(to, dbOpenTable);
    if (!(src.IsBOF() && src.IsEOF())) {
        src.MoveFirst();
        while (!src.IsEOF()) {
            dst.AddNew();
            for (const char* f : kFields)
                dst.Fields(QString::fromLatin1(f)) = src.Value(QString::fromLatin1(f));
            dst.Fields(QStringLiteral("Quantity")) =
                quantityOne ? QVariant(1) : src.Value(QStringLiteral("Quantity"));
            dst.Update();
            src.MoveNext();
        }
    }
    src.Close();
    dst.Close();
}

// 7.
void RebuildAssignedAwardsScouts(Database& db)
{
    // Rebuilds Assigned_Awards_Scouts with an auto-number key and indexes. The rows go to AAS_TMP
    // with Quantity 1, the old table is dropped, the new one is made, and the rows come back with
    // the Quantity they got in AAS_TMP. A table of 3 awards thus ends with 3 rows, each numbered
    // by Assigned_SID and each with Quantity 1.
    TableDef tmp = db.CreateTableDef(QStringLiteral("AAS_TMP"));
    appendAwardFields(tmp, false);
    db.TableDefs().Append(tmp);

    copyAwardRows(db, QStringLiteral("Assigned_Awards_Scouts"), QStringLiteral("AAS_TMP"), true);

    db.TableDefs().Delete(QStringLiteral("Assigned_Awards_Scouts"));
    db.TableDefs().Refresh();

    TableDef aas = db.CreateTableDef(QStringLiteral("Assigned_Awards_Scouts"));
    appendAwardFields(aas, true);
    appendIndex(aas, QStringLiteral("Assigned_SID_PK"), QStringLiteral("Assigned_SID"), true);
    // Each of these five fields gets a plain index named after the field itself.
    for (const char* f : {"Date_Assigned", "Insignia_SID", "Month", "Scout_SID", "Year"})
        appendIndex(aas, QString::fromLatin1(f), QString::fromLatin1(f), false);
    db.TableDefs().Append(aas);

    copyAwardRows(db, QStringLiteral("AAS_TMP"), QStringLiteral("Assigned_Awards_Scouts"), false);

    db.TableDefs().Delete(QStringLiteral("AAS_TMP"));
}

// 8.
void ReshapePurchaseListTable(Database& db)
{
    TableDef pl = db.TableDefs()[QStringLiteral("Purchase_List")];
    // The three old fields are dropped rather than converted, so the values that existing rows
    // held in them are gone. The new Award_Name is 40 characters long, and Insignia_Type takes the
    // place of Award_Type.
    pl.Fields().Delete(QStringLiteral("Award_Name"));
    pl.Fields().Delete(QStringLiteral("Award_Type"));
    pl.Fields().Delete(QStringLiteral("Insignia_SID"));
    pl.Fields().Append(pl.CreateField(QStringLiteral("Award_Name"), dbText, 40));
    pl.Fields().Append(pl.CreateField(QStringLiteral("Insignia_Type"), dbText, 40));
    pl.Fields().Append(pl.CreateField(QStringLiteral("Quantity"), dbInteger));
    db.TableDefs().Refresh();
}

// 9.
void AddScoutFields(Database& db)
{
    TableDef scouts = db.TableDefs()[QStringLiteral("Scouts")];
    // Twenty fields are added to Scouts; the text ones accept an empty string.
    const FieldSpec added[] = {
        {"Alt_Parent_Address", dbText, 60}, {"Alt_Parent_City", dbText, 40},
        {"Alt_Parent_State", dbText, 30},   {"Alt_Parent_Zip", dbText, 10},
        {"Parent1_Email", dbText, 100},     {"Parent1_Use_Scout_Add", dbBoolean, 0},
        {"Parent1_Home_Phone", dbText, 20}, {"Parent1_Work_Phone", dbText, 20},
        {"Parent1_Correspondance", dbBoolean, 0}, {"Parent2_Work_Phone", dbText, 20},
        {"Parent2_Use_Scout_Add", dbBoolean, 0},  {"Parent2_Email", dbText, 100},
        {"Parent2_Correspondance", dbBoolean, 0}, {"Grade_In_School", dbInteger, 0},
        {"Boys_Life", dbBoolean, 0},        {"BSA_Number", dbText, 50},
        {"Scouts_Email", dbText, 100},      {"Parent2_Home_Phone", dbText, 20},
        {"Parent1_Den_Leader_SID", dbInteger, 0}, {"Parent2_Den_Leader_SID", dbInteger, 0},
    };
    for (const FieldSpec& f : added) {
        const QString name = QString::fromLatin1(f.name);
        Field fld = scouts.CreateField(name, f.type, f.size);
        scouts.Fields().Append(fld);
        if (f.type == dbText)
            fld.SetAllowZeroLength(true);
        // The default of True applies to new rows; the loop below sets both flags to true on each
        // scout already stored.
        if (name == QLatin1String("Parent1_Use_Scout_Add") || name == QLatin1String("Parent2_Use_Scout_Add"))
            fld.SetDefaultValue(QStringLiteral("True"));
    }
    db.TableDefs().Refresh();

    Recordset rs = db.OpenRecordset(QStringLiteral("Scouts"), dbOpenTable);
    if (!(rs.IsBOF() && rs.IsEOF())) {
        rs.MoveFirst();
        while (!rs.IsEOF()) {
            rs.Edit();
            rs.Fields(QStringLiteral("Parent1_Use_Scout_Add")) = true;
            rs.Fields(QStringLiteral("Parent2_Use_Scout_Add")) = true;
            rs.Update();
            rs.MoveNext();
        }
    }
    rs.Close();
}

// Every stored query of the current layout is made through this: a query definition under the
// given name, with its SQL text.
void storeQuery(Database& db, const char* name, const char* sql)
{
    QueryDef q = db.CreateQueryDef(QString::fromLatin1(name));
    q.SetSQL(QString::fromLatin1(sql));
}

// 10.
void CreateJoinAssignedAdultsQuery(Database& db)
{
    storeQuery(db, "Join_AssignedAdultsWInsgnias",
               "SELECT Insignias.Insignia_Name AS Award_Name, 1 AS Qty, Assigned_Awards_Adults.Insignia_SID, "
               "Insignias.Insignia_Type, Assigned_Awards_Adults.Date_Assigned FROM Assigned_Awards_Adults LEFT JOIN "
               "Insignias ON Assigned_Awards_Adults.Insignia_SID = Insignias.Insignia_SID ORDER BY "
               "Assigned_Awards_Adults.Insignia_SID");
}

// 11.
void CreateJoinAssignedScoutsQuery(Database& db)
{
    // A null Quantity counts as 1 in Qty, while the adults' query always gives 1. Both queries
    // list the same five columns in the same order, which the UNION ALL in step 15 needs.
    storeQuery(db, "Join_AssignedScoutsWInsignias",
               "SELECT Insignias.Insignia_Name AS Award_Name,  IIf(IsNull(Quantity),1,Quantity) AS Qty, "
               "Assigned_Awards_Scouts.Insignia_SID, Insignias.Insignia_Type, Assigned_Awards_Scouts.Date_Assigned "
               "FROM Assigned_Awards_Scouts LEFT JOIN Insignias ON Assigned_Awards_Scouts.Insignia_SID = "
               "Insignias.Insignia_SID ORDER BY Assigned_Awards_Scouts.Insignia_SID");
}

// 12.
void CreateLeaderAssignmentsQuery(Database& db)
{
    // Reads Union_Pack_Den_Positions, which step 14 stores. Pack positions come out of that union
    // with Den_SID 0, so their den number and den type read N/A.
    storeQuery(db, "Leader_Assignments",
               "SELECT IIf(B.Den_SID=0,\"N/A\",A.Den_Number) AS Den_Number, IIf(B.Den_SID=0,\"N/A\",A.Den_Type) AS "
               "Den_Type, B.Position_Title, B.Den_SID, B.Leader_SID, B.Leader_Pack_Assn FROM Union_Pack_Den_Positions "
               "AS B LEFT JOIN Dens AS A ON B.Den_SID = A.Den_SID");
}

// 13.
void CreateScoutsParentsQuery(Database& db)
{
    storeQuery(db, "Scouts_Parents_As_DenLeader",
               "SELECT A.Last_Name, A.First_Name, A.MI, B.Den_Title, B.Adult_SID, B.Den_SID FROM "
               "Leader_Den_Assignments AS B, Adults AS A WHERE (((A.Adult_SID)=[B].[Adult_SID])) ");
}

// 14.
void CreateUnionPositionsQuery(Database& db)
{
    // Den assignments get N/A as Leader_Pack_Assn and pack positions get Den_SID 0, so each row
    // shows which of the two kinds it is.
    storeQuery(db, "Union_Pack_Den_Positions",
               "Select Adult_SID As Leader_SID, Den_SID, Den_Title as Position_Title, \"N/A\"as Leader_Pack_Assn "
               "From Leader_Den_Assignments UNION ALL Select Leader_SID, 0 as Den_SID, Position_Title, "
               "Leader_Pack_Assn From Leader_Pack_Assn");
}

// 15.
void CreateUnionAwardsQuery(Database& db)
{
    // Lists the awards of scouts and adults together, with the five columns of the two join
    // queries.
    storeQuery(db, "UnionAwardsScoutAdults",
               "SELECT * From Join_AssignedScoutsWInsignias UNION ALL Select * from Join_AssignedAdultsWInsgnias");
}

} // namespace

// The older layout that the upgrade steps start from: eight tables. Dens, Scouts, Adults and
// Insignias have a primary key; the other four have none.
void CreatePreviousLayout(Database& db)
{
    makeTable(db, QStringLiteral("Dens"),
              {{"Den_SID", dbInteger, 0}, {"Den_Number", dbLong, 0}, {"Den_Type", dbText, kText},
               {"Den_Name", dbText, kText}, {"Year_Started", dbLong, 0}, {"Active", dbText, kText}},
              "Den_SID");
    makeTable(db, QStringLiteral("Scouts"),
              {{"Scout_SID", dbInteger, 0}, {"First_Name", dbText, kText}, {"MI", dbText, kText},
               {"Last_Name", dbText, kText}, {"Address", dbText, kText}, {"City", dbText, kText},
               {"State", dbText, kText}, {"Zip_Code", dbText, kText}, {"Phone", dbText, kText},
               {"Birth_date", dbDate, 0}, {"Parent_Name1", dbText, kText}, {"Parent_Name2", dbText, kText},
               {"Note", dbMemo, 0}, {"Active", dbText, kText}, {"Pack_Start_Date", dbDate, 0},
               {"Tigar", dbText, kText}, {"Years_In_Other_Pack", dbLong, 0}, {"Years_In_Scouts", dbLong, 0},
               {"School", dbText, kText}, {"Assigned_Den_SID", dbInteger, 0}},
              "Scout_SID");
    makeTable(db, QStringLiteral("Adults"),
              {{"Adult_SID", dbInteger, 0}, {"First_Name", dbText, kText}, {"MI", dbText, kText},
               {"Last_Name", dbText, kText}, {"Address", dbText, kText}, {"City", dbText, kText},
               {"State", dbText, kText}, {"Zip_Code", dbText, kText}, {"Phone", dbText, kText},
               {"WorkPhone", dbText, kText}, {"Birth_date", dbDate, 0}, {"Pack_Start_Date", dbDate, 0},
               {"Years_In_Other_Pack", dbLong, 0}, {"Years_In_Scouts", dbLong, 0}, {"Note", dbMemo, 0},
               {"Active", dbText, kText}, {"Assigned_Den_SID", dbInteger, 0}},
              "Adult_SID");
    makeTable(db, QStringLiteral("Insignias"),
              {{"Insignia_SID", dbInteger, 0}, {"Insignia_Name", dbText, kText}, {"Insignia_Type", dbText, kText},
               {"Description", dbMemo, 0}},
              "Insignia_SID");
    makeTable(db, QStringLiteral("Assigned_Awards_Scouts"),
              {{"Scout_SID", dbInteger, 0}, {"Insignia_SID", dbInteger, 0}, {"Date_Assigned", dbDate, 0},
               {"Year", dbInteger, 0}, {"Month", dbInteger, 0}});
    makeTable(db, QStringLiteral("Assigned_Awards_Adults"),
              {{"Adult_SID", dbInteger, 0}, {"Insignia_SID", dbInteger, 0}, {"Date_Assigned", dbDate, 0},
               {"Year", dbInteger, 0}, {"Month", dbInteger, 0}});
    makeTable(db, QStringLiteral("PackInfo"), {{"Pack Number", dbLong, 0}, {"Name", dbText, kText}});
    makeTable(db, QStringLiteral("Purchase_List"),
              {{"Award_Name", dbText, kText}, {"Award_Type", dbText, kText}, {"Insignia_SID", dbInteger, 0}});
}

void ApplyDatabaseUpdates(Database& db, const std::function<void()>& beforeCommit)
{
    // The steps change the file one definition at a time; one transaction
    // around them all leaves the file as it was when any step fails.
    Transaction upgrade(db);
    CreateDenTitlesTable(db);
    CreateLeaderDenAssignmentsTable(db);
    CreateLeaderPackAssnTable(db);
    CreateOtherPurchaseListTable(db);
    CreatePackPositionsTable(db);
    AddAdultEmailField(db);
    RebuildAssignedAwardsScouts(db);
    ReshapePurchaseListTable(db);
    AddScoutFields(db);
    CreateJoinAssignedAdultsQuery(db);
    CreateJoinAssignedScoutsQuery(db);
    CreateLeaderAssignmentsQuery(db);
    CreateScoutsParentsQuery(db);
    CreateUnionPositionsQuery(db);
    CreateUnionAwardsQuery(db);
    // Runs inside the transaction, after the last step and before Commit.
    if (beforeCommit)
        beforeCommit();
    upgrade.Commit();
}

bool ApplyDatabaseUpdates()
{
    // Upgrades the open main database and returns false whenever the upgrade returns.
    ApplyDatabaseUpdates(MainDB);
    return false;
}

void CreateCurrentLayoutFile(const QString& path)
{
    // The file is built under the name path plus .new, so path itself appears only once the whole
    // layout is in place. A .new file left over from an earlier run is removed first.
    const QString work = path + QStringLiteral(".new");
    QFile::remove(work);
    try {
        Database db = CreateDatabase(work);
        CreatePreviousLayout(db);
        ApplyDatabaseUpdates(db);
        db.Close();
    } catch (...) {
        QFile::remove(work);
        throw;
    }
    // QFile::rename does not overwrite, so a file already at path makes this fail, and a
    // CannotOpen error is thrown.
    if (!QFile::rename(work, path)) {
        QFile::remove(work);
        throw DaoError(err::CannotOpen, QStringLiteral("DAO.DBEngine"),
                       QStringLiteral("Could not create '%1'.").arg(path));
    }
}

namespace {

// The names a current-layout file holds: its tables, each with its fields,
// and its stored queries; and the rows a new, empty file starts with.
struct LayoutNames {
    QList<QPair<QString, QStringList>> tables;
    QStringList queries;
    QStringList startingRows;
};

// Every row of every table of the file, one text a row ("table|v1|v2..."),
// sorted.
QStringList rowsOf(Database& db)
{
    QStringList tables;
    // Table names come from sqlite_master, so every table in the file is read, whatever the table
    // definitions list.
    Recordset names = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    for (; !names.IsEOF(); names.MoveNext())
        tables << names.Fields(0).Value().toString();
    names.Close();
    QStringList rows;
    for (const QString& table : tables) {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList cells{table};
            // A null value and an empty text both become an empty cell, so they compare alike.
            for (int c = 0; c < rs.FieldCount(); ++c)
                cells << rs.Fields(c).Value().toString();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    // Sorting makes the result independent of the order in which tables and rows come back.
    rows.sort();
    return rows;
}

// The current layout as the upgrade steps make it, read once from an empty
// file made by them; the steps stay the one description of the layout.
const LayoutNames& currentLayout()
{
    // Built on the first call only. If building throws, the static stays uninitialised and the
    // next call tries again. The temporary folder and its file are deleted when dir goes out of
    // scope, after db is closed.
    static const LayoutNames layout = [] {
        QTemporaryDir dir;
        if (!dir.isValid())
            throw DaoError(err::CannotOpen, QStringLiteral("DAO.DBEngine"),
                           QStringLiteral("No temporary folder could be made: %1").arg(dir.errorString()));
        const QString path = dir.filePath(QStringLiteral("layout.mdb"));
        CreateCurrentLayoutFile(path);
        LayoutNames names;
        Database db = OpenDatabase(path);
        // Field names are kept per table, in the order the file lists them; types and sizes are
        // not kept.
        for (int i = 0; i < db.TableDefs().Count(); ++i) {
            const TableDef td = db.TableDefs()[i];
            QStringList fields;
            for (int k = 0; k < td.Fields().Count(); ++k)
                fields << td.Fields()[k].Name();
            names.tables.append({td.Name(), fields});
        }
        for (int i = 0; i < db.QueryDefs().Count(); ++i)
            names.queries << db.QueryDefs()[i].Name();
        // The rows an empty current file starts with, such as the title rows of Den_Titles and
        // Pack_Positions.
        names.startingRows = rowsOf(db);
        db.Close();
        return names;
    }();
    return layout;
}

} // namespace

void CheckCurrentLayoutFile(const QString& path)
{
    const QString source = QStringLiteral("DAO.DBEngine");
    // Damage is reported before any layout check, as error 3049, with all problems joined by
    // semicolons.
    const QStringList problems = IntegrityProblems(path);
    if (!problems.isEmpty())
        throw DaoError(3049, source,
                       QStringLiteral("The database file is damaged: %1").arg(problems.join(QLatin1String("; "))));
    const QString notThisVersion = QStringLiteral("The file is no database of this version of Norvel: ");
    // Read before the file is opened, so the first call in a run also builds the temporary
    // reference file.
    const LayoutNames& layout = currentLayout();
    Database db = OpenDatabase(path);
    // Every table is checked for presence before any field is, so a missing table is what gets
    // reported first. Extra tables, fields and queries in the file are accepted.
    for (const auto& [table, fields] : layout.tables) {
        if (!db.TableDefs().Contains(table))
            throw DaoError(err::InputTableNotFound, source,
                           notThisVersion + QStringLiteral("it has no table '%1'.").arg(table));
    }
    for (const auto& [table, fields] : layout.tables) {
        const FieldList held = db.TableDefs()[table].Fields();
        QStringList names;
        for (int k = 0; k < held.Count(); ++k)
            names << held[k].Name();
        for (const QString& field : fields) {
            // Field names match without regard to case, and a field's type is not compared.
            if (!names.contains(field, Qt::CaseInsensitive))
                throw DaoError(err::ItemNotFound, source,
                               notThisVersion + QStringLiteral("its table '%1' has no field '%2'.").arg(table, field));
        }
    }
    for (const QString& query : layout.queries) {
        if (!db.QueryDefs().Contains(query))
            throw DaoError(err::InputTableNotFound, source,
                           notThisVersion + QStringLiteral("it has no stored query '%1'.").arg(query));
    }
    db.Close();
}

bool HoldsRecords(const QString& path)
{
    const QFileInfo file(path);
    // An existing file of zero bytes holds nothing and is not opened.
    if (file.isFile() && file.size() == 0)
        return false;
    try {
        const QStringList& starting = currentLayout().startingRows;
        Database db = OpenDatabase(path);
        // Any difference from the empty file's rows counts as holding records: one added scout, or
        // a title row changed or removed, makes this true.
        const bool more = rowsOf(db) != starting;
        db.Close();
        return more;
    } catch (const DaoError&) {
        // No database that can be read: what it holds is unknown.
        return true;
    }
}

int NewRecordSID(Database& db, const QString& table)
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("Dens"), QStringLiteral("Den_SID")},
        {QStringLiteral("Scouts"), QStringLiteral("Scout_SID")},
        {QStringLiteral("Adults"), QStringLiteral("Adult_SID")},
        {QStringLiteral("Insignias"), QStringLiteral("Insignia_SID")},
    };
    // Only these four tables have a key rule; any other table name throws ItemNotFound.
    const QString key = keys.value(table);
    if (key.isEmpty())
        throw DaoError(err::ItemNotFound, QStringLiteral("NewRecordSID"), QStringLiteral("No id rule for '%1'.").arg(table));
    Recordset rs = db.OpenRecordset(QStringLiteral("Select Max(%1) AS [MaxSID]from %2").arg(key, table));
    const QVariant max = rs.Value(QStringLiteral("MaxSID"));
    rs.Close();
    // An empty table gives a null maximum, so its first id is 1.
    if (max.isNull())
        return 1;
    // For example, a largest id of 41 gives 42. A largest id of 32767 would give 32768, which is
    // refused with the message below.
    const int next = max.toInt() + 1;
    if (next > 32767)
        throw DaoError(err::NumericOverflow, QStringLiteral("NewRecordSID"),
                       QStringLiteral("No further %1 can be numbered: the largest id, 32767, is in use.").arg(table));
    return next;
}
