// Database files as a whole: copies of their committed content, put in place
// in one step; the integrity check; the stamp in the header.
#include "TestSupport.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/dao/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <sqlite3.h>

#include <cerrno>
#include <memory>
#include <optional>

using namespace dao;

class TestDatabaseFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString source, target;

private slots:
    void init()
    {
        QVERIFY(QDir(dir.path()).removeRecursively() && QDir().mkpath(dir.path()));
        source = dir.filePath("source.mdb");
        target = dir.filePath("target.mdb");
        CreateCurrentLayoutFile(source);
        Database db = OpenDatabase(source);
        db.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (1, 'Tom', 'Reed', 'Y')");
        db.Close();
    }

    void copyIsPutInPlaceOnlyByCommit()
    {
        QVERIFY(writeFileBytes(target, "the old copy"));
        const QByteArray bytes = fileBytes(source);
        {
            DatabaseFileCopy copy(source, target);
            QCOMPARE(copy.Size(), qint64(bytes.size()));
            QCOMPARE(QFileInfo(copy.Path()).absolutePath(), dir.path());
            QCOMPARE(fileBytes(copy.Path()), bytes);
            QCOMPARE(fileBytes(target), QByteArray("the old copy"));
        }
        // Never committed: the temporary file is gone, the target as it was.
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        QCOMPARE(fileBytes(target), QByteArray("the old copy"));

        for (bool flush : {false, true}) {
            DatabaseFileCopy copy(source, target);
            copy.Commit(flush);
            QCOMPARE(fileBytes(target), bytes);
            QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        }
    }

    void copyHoldsOnlyCommittedPages()
    {
        const QByteArray committed = leaveHotJournal(source);
        QVERIFY(fileBytes(source) != committed);
        QVERIFY(QFile::exists(source + "-journal"));

        CopyDatabaseFile(source, target);
        QCOMPARE(fileBytes(target), committed);
        // The source was rolled back on the way.
        QCOMPARE(fileBytes(source), committed);
        QVERIFY(!QFile::exists(source + "-journal"));
    }

    void replacedFileKeepsNoJournal_data()
    {
        QTest::addColumn<bool>("inPlace"); // straight over the target's bytes
        QTest::newRow("a copy put in place") << false;
        QTest::newRow("a copy over the target's bytes") << true;
    }

    void replacedFileKeepsNoJournal()
    {
        QFETCH(bool, inPlace);
        auto copy = [&] {
            if (inPlace)
                OverwriteWithDatabaseFile(source, target);
            else
                CopyDatabaseFile(source, target);
        };
        // The file to be replaced has a hot journal beside it: the copy put in
        // its place must not have that journal rolled back into it.
        CreateCurrentLayoutFile(target);
        leaveHotJournal(target);
        const QByteArray bytes = fileBytes(source);
        copy();
        QVERIFY(!QFile::exists(target + "-journal"));
        QCOMPARE(fileBytes(target), bytes);
        Database db = OpenDatabase(target);
        QCOMPARE(scalar(db, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
        db.Close();
        QCOMPARE(fileBytes(target), bytes);
        QVERIFY(IntegrityProblems(target).isEmpty());

        // A journal beside a file that is no database goes as well.
        QVERIFY(writeFileBytes(target, "no database"));
        QVERIFY(writeFileBytes(target + "-journal", QByteArray(4096, 'j')));
        copy();
        QVERIFY(!QFile::exists(target + "-journal"));
        QCOMPARE(fileBytes(target), bytes);
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
    }

    void anotherProgramOnTheFile_data()
    {
        QTest::addColumn<QString>("file");  // the file the other program has: "source" or "target"
        QTest::addColumn<QString>("doing"); // "writing": in the middle of a write; "wal": open in WAL mode
        QTest::addColumn<bool>("inPlace");
        for (const char* file : {"source", "target"})
            for (const char* doing : {"writing", "wal"})
                for (bool inPlace : {false, true})
                    QTest::addRow("%s, %s%s", file, doing, inPlace ? ", in place" : "")
                        << QString(file) << QString(doing) << inPlace;
    }

    void anotherProgramOnTheFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, doing);
        QFETCH(bool, inPlace);
        CreateCurrentLayoutFile(target);
        const QString held = file == "source" ? source : target;
        OtherProgram other(held);
        if (doing == "writing")
            other.beginWrite();
        else
            other.commitInWalMode(3);
        const QStringList before = entriesOf(dir.path());
        const QByteArray targetBytes = fileBytes(target);
        const QByteArray journal = fileBytes(held + "-journal");

        const PendingError e = CatchError([&] {
            if (inPlace)
                OverwriteWithDatabaseFile(source, target);
            else
                CopyDatabaseFile(source, target);
        });
        // Refused, saying plainly which file another program has open.
        QCOMPARE(e.Number, long(err::FileInUse));
        QCOMPARE(e.Description, InUseByAnotherProgram(held));
        QVERIFY2(e.Description.contains(held) && e.Description.contains("another program", Qt::CaseInsensitive), qPrintable(e.Description));
        // Nothing of the other program's is touched: its journal is live.
        QCOMPARE(entriesOf(dir.path()), before);
        QCOMPARE(fileBytes(target), targetBytes);
        QCOMPARE(fileBytes(held + "-journal"), journal);
        if (doing == "writing") {
            QCOMPARE(other.commit(), SQLITE_OK);
            other.close();
            Database db = OpenDatabase(held);
            QCOMPARE(scalar(db, "SELECT Name FROM Other_Rows").toString(), QStringLiteral("being written"));
            db.Close();
            QVERIFY(IntegrityProblems(held).isEmpty());
        }
    }

    void fileInWalModeIsCopiedWhole_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("a copy put in place") << false;
        QTest::newRow("a copy over the target's bytes") << true;
    }

    void fileInWalModeIsCopiedWhole()
    {
        // A program stopped while it had the file open in WAL mode left
        // committed rows in the WAL: the copy holds them, in a file that
        // needs no WAL.
        QFETCH(bool, inPlace);
        CreateCurrentLayoutFile(target);
        leaveWal(source, 3);
        if (inPlace)
            OverwriteWithDatabaseFile(source, target);
        else
            CopyDatabaseFile(source, target);
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        for (const QString& path : {source, target}) {
            QCOMPARE(fileBytes(path).at(18), char(1)); // a rollback journal's file
            Database db = OpenDatabase(path);
            QCOMPARE(rowCount(db, "SELECT * FROM Other_Rows"), 3);
            QCOMPARE(scalar(db, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
            db.Close();
        }
        QCOMPARE(fileBytes(target), fileBytes(source));
    }

    void failedCopyLeavesTarget_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<long>("number");
        QTest::newRow("source is no database") << "garbage" << 3343L;
        QTest::newRow("source missing") << "missing" << 3024L;
        QTest::newRow("target is a folder") << "folder" << 75L;
        QTest::newRow("target's folder unwritable") << "unwritable" << 70L;
    }

    void failedCopyLeavesTarget()
    {
        QFETCH(QString, fault);
        QFETCH(long, number);
        QString from = source, to = target;
        if (fault == "garbage") {
            from = dir.filePath("garbage.mdb");
            QVERIFY(writeFileBytes(from, QByteArray(8192, 'g')));
        } else if (fault == "missing") {
            from = dir.filePath("missing.mdb");
        } else if (fault == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("target.mdb"));
        } else {
            QVERIFY(QDir(dir.path()).mkdir("locked"));
            to = dir.filePath("locked/target.mdb");
            QVERIFY(writeFileBytes(to, "the old copy"));
        }
        const QStringList before = entriesOf(dir.path());
        const QByteArray sourceBytes = fileBytes(from);
        std::optional<UnwritableFolder> locked;
        if (fault == "unwritable")
            locked.emplace(dir.filePath("locked"));
        const PendingError e = CatchError([&] { CopyDatabaseFile(from, to); });
        locked.reset();
        QCOMPARE(e.Number, number);
        QVERIFY(!e.Description.isEmpty());
        QCOMPARE(entriesOf(dir.path()), before);
        QCOMPARE(fileBytes(from), sourceBytes);
        if (fault == "unwritable") {
            QCOMPARE(entriesOf(dir.filePath("locked")), QStringList{"target.mdb"});
            QCOMPARE(fileBytes(to), QByteArray("the old copy"));
        }
    }

    void integrityProblems()
    {
        QVERIFY(IntegrityProblems(source).isEmpty());
        damageDatabase(source);
        QVERIFY(!IntegrityProblems(source).isEmpty());
        QCOMPARE(CatchError([&] { IntegrityProblems(dir.filePath("missing.mdb")); }).Number, 3024L);
    }

    void flushThatFailsIsReported_data()
    {
        QTest::addColumn<bool>("inPlace"); // straight over the target's bytes
        QTest::addColumn<bool>("folder");  // the folder's flush fails, not the file's
        QTest::newRow("a new copy's bytes") << false << false;
        QTest::newRow("the folder after the rename") << false << true;
        QTest::newRow("bytes copied over the target") << true << false;
        QTest::newRow("the folder of a copy over the target") << true << true;
    }

    void flushThatFailsIsReported()
    {
        QFETCH(bool, inPlace);
        QFETCH(bool, folder);
        QVERIFY(writeFileBytes(target, "the old copy"));
        static bool failFolder = false;
        failFolder = folder;
        static QStringList flushed;
        flushed.clear();
        const SyncToDiskFunction programSync = SyncToDisk;
        SyncToDisk = [](const QString& path, bool isFolder) {
            flushed << QStringLiteral("%1 %2").arg(isFolder ? "folder" : "file", QFileInfo(path).fileName());
            return isFolder == failFolder ? EIO : 0;
        };
        const PendingError e = CatchError([&] {
            if (inPlace)
                OverwriteWithDatabaseFile(source, target, true);
            else
                CopyDatabaseFile(source, target, true);
        });
        SyncToDisk = programSync;
        QCOMPARE(e.Number, 57L);
        QVERIFY2(e.Description.contains(target), qPrintable(e.Description));
        QCOMPARE(flushed.size(), folder ? 2 : 1);
        QCOMPARE(flushed.last().startsWith("folder"), folder);
        // A new copy whose bytes may not be on the disk never takes the
        // target's place; no temporary file stays.
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        if (!inPlace && !folder)
            QCOMPARE(fileBytes(target), QByteArray("the old copy"));

        // Flushed without failure: the file, then its folder.
        flushed.clear();
        SyncToDisk = [](const QString& path, bool isFolder) {
            flushed << QStringLiteral("%1 %2").arg(isFolder ? "folder" : "file", QFileInfo(path).fileName());
            return 0;
        };
        if (inPlace)
            OverwriteWithDatabaseFile(source, target, true);
        else
            CopyDatabaseFile(source, target, true);
        SyncToDisk = programSync;
        QCOMPARE(flushed.size(), 2);
        QVERIFY(flushed.at(0).startsWith(inPlace ? "file target.mdb" : "file target.mdb."));
        QCOMPARE(flushed.at(1), QStringLiteral("folder ") + QFileInfo(dir.path()).fileName());
        QCOMPARE(fileBytes(target), fileBytes(source));
    }

    void cutCopiesAreRemovedByTheirNamesOnly()
    {
        // Copies cut off by a kill: never committed, never destroyed.
        QStringList cut;
        for (const QString& name : {QStringLiteral("target.mdb"), QStringLiteral("target.mdb")}) {
            cut << leaveCutCopy(source, dir.filePath(name));
            QVERIFY(QRegularExpression("^target\\.mdb\\.[A-Za-z0-9]{6}$").match(cut.last()).hasMatch());
        }
        const QStringList others = {"target.mdb.bak", "target.mdb.12345", "target.mdb.1234567", "target.mdb.abc_de",
                                    "target.mdbx.abcdef", "other.mdb.abcdef", "Target.mdb.abcdef"};
        for (const QString& name : others)
            QVERIFY(writeFileBytes(dir.filePath(name), "kept"));
        QVERIFY(QDir(dir.path()).mkdir("target.mdb.FOLDER"));
        RemoveCutCopies(dir.path(), "target.mdb");
        QStringList left = others;
        left << "source.mdb" << "target.mdb.FOLDER";
        left.sort();
        QCOMPARE(entriesOf(dir.path()), left);
        // A folder that is not there: nothing to do.
        RemoveCutCopies(dir.filePath("missing"), "target.mdb");
    }

    void damagedIndexesRebuilt_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QStringList>("rebuilt"); // empty: refused
        QTest::newRow("an index's root page") << int(Damage::IndexRootPage) << QStringList{"Damage_Target_Name"};
        QTest::newRow("entries missing from an index")
            << int(Damage::IndexEntries) << QStringList{"Damage_Target_Name"};
        QTest::newRow("a table's data") << int(Damage::TableData) << QStringList{};
    }

    void damagedIndexesRebuilt()
    {
        QFETCH(int, damage);
        QFETCH(QStringList, rebuilt);
        QCOMPARE(RebuildDamagedIndexes(source), QStringList()); // a sound file: nothing to do
        damageDatabase(source, Damage(damage));
        const QByteArray damaged = fileBytes(source);
        const PendingError e = CatchError([&] { QCOMPARE(RebuildDamagedIndexes(source), rebuilt); });
        if (rebuilt.isEmpty()) {
            QCOMPARE(e.Number, 3049L);
            QCOMPARE(fileBytes(source), damaged);
            return;
        }
        QCOMPARE(e.Number, 0L);
        // What the damaged root page held is no longer reached; the repair's
        // rebuild of the file drops it.
        for (const QString& problem : IntegrityProblems(source))
            QVERIFY2(QRegularExpression("^Page \\d+(:| is) never used$").match(problem).hasMatch(),
                     qPrintable(problem));
        RepairDatabase(source);
        QCOMPARE(IntegrityProblems(source), QStringList());
        Database db = OpenDatabase(source);
        QCOMPARE(scalar(db, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
        const int rows = damage == int(Damage::IndexEntries) ? 2010 : 2000;
        QCOMPARE(rowCount(db, "SELECT * FROM Damage_Target"), rows);
        db.Close();
    }

    void stampGoesWithItsTransaction()
    {
        QCOMPARE(FileStamp(source), 0);
        QCOMPARE(FileStamp(dir.filePath("missing.mdb")), 0);
        Database db = OpenDatabase(source);
        {
            Transaction dropped(db);
            SetFileStamp(db, 123456);
        }
        QCOMPARE(FileStamp(source), 0);
        {
            Transaction kept(db);
            SetFileStamp(db, 123456);
            kept.Commit();
        }
        db.Close();
        QCOMPARE(FileStamp(source), 123456);
        CopyDatabaseFile(source, target);
        QCOMPARE(FileStamp(target), 123456);
    }
};

QTEST_MAIN(TestDatabaseFile)
#include "tst_databaseFile.moc"
