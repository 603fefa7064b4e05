// Database files as a whole: copies of their committed content, put in place
// in one step; the integrity check; the stamp in the header.
#include "TestSupport.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "platform/dao/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>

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

    void replacedFileKeepsNoJournal()
    {
        // The file to be replaced has a hot journal beside it: the copy put in
        // its place must not have that journal rolled back into it.
        CreateCurrentLayoutFile(target);
        leaveHotJournal(target);
        const QByteArray bytes = fileBytes(source);
        CopyDatabaseFile(source, target);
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
        CopyDatabaseFile(source, target);
        QVERIFY(!QFile::exists(target + "-journal"));
        QCOMPARE(fileBytes(target), bytes);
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
