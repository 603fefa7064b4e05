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
#include <cstdlib>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dao;

namespace {

// Whether another process finds a lock held on the database file at `path`:
// any of SQLite's lock bytes (the pending and reserved bytes and the shared
// range), which a writer of another program must take first.
bool lockHeldElsewhere(const QString& path)
{
    // The name is encoded before the fork, so the child only has to open, query and exit.
    const QByteArray name = QFile::encodeName(path);
    // POSIX record locks belong to a process, and F_GETLK never reports the asking process's own
    // locks. So a forked child asks instead and answers through its exit status.
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDONLY);
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        // The range starts at SQLite's pending byte. The length 2 + 510 covers the pending and
        // reserved bytes and the 510-byte shared range after them.
        probe.l_start = 0x40000000;
        probe.l_len = 2 + 510;
        // F_GETLK sets l_type to F_UNLCK when a write lock on the whole range could be taken, and
        // otherwise describes a lock that conflicts. Exit status 2 means the file could not be
        // opened or queried.
        if (fd < 0 || ::fcntl(fd, F_GETLK, &probe) != 0)
            std::_Exit(2);
        // _Exit ends the child without running exit handlers or static destructors inherited from
        // the test process.
        std::_Exit(probe.l_type == F_UNLCK ? 0 : 1);
    }
    int status = 0;
    // Only exit status 1 counts as held. A failed fork, a failed wait, a crash or the error status
    // 2 all give false.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

} // namespace

// Each slot runs against the temporary folder that init empties and fills with a source database;
// target names the file the operations write.
class TestDatabaseFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Both paths are set anew by init before every test.
    QString source, target;

private slots:
    void init()
    {
        // Emptying and recreating the folder before each test drops whatever an earlier test left,
        // so the entriesOf checks see only this test's files.
        QVERIFY(QDir(dir.path()).removeRecursively() && QDir().mkpath(dir.path()));
        source = dir.filePath("source.mdb");
        target = dir.filePath("target.mdb");
        // The source gets the current layout and one Scouts row, Tom Reed with Scout_SID 1, which
        // later tests read back from their copies.
        CreateCurrentLayoutFile(source);
        Database db = OpenDatabase(source);
        db.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (1, 'Tom', 'Reed', 'Y')");
        db.Close();
    }

    void copyIsPutInPlaceOnlyByCommit()
    {
        // The target starts with known bytes that are no database, so the test can tell whether
        // the copy reached it.
        QVERIFY(writeFileBytes(target, "the old copy"));
        const QByteArray bytes = fileBytes(source);
        {
            // While the copy object lives, its content sits in a separate file in the target's
            // folder, the size of the source, and the target still holds its old bytes.
            DatabaseFileCopy copy(source, target);
            QCOMPARE(copy.Size(), qint64(bytes.size()));
            QCOMPARE(QFileInfo(copy.Path()).absolutePath(), dir.path());
            QCOMPARE(fileBytes(copy.Path()), bytes);
            QCOMPARE(fileBytes(target), QByteArray("the old copy"));
        }
        // Never committed: the temporary file is gone, the target as it was.
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        QCOMPARE(fileBytes(target), QByteArray("the old copy"));

        // Commit is tried both with and without flushing. Either way the target gets exactly the
        // source's bytes, and no second file stays in the folder.
        for (bool flush : {false, true}) {
            DatabaseFileCopy copy(source, target);
            copy.Commit(flush);
            QCOMPARE(fileBytes(target), bytes);
            QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        }
    }

    void copyHoldsOnlyCommittedPages()
    {
        // leaveHotJournal returns the file's committed bytes, while the file itself is left
        // holding uncommitted pages with a hot journal beside it.
        const QByteArray committed = leaveHotJournal(source);
        QVERIFY(fileBytes(source) != committed);
        QVERIFY(QFile::exists(source + "-journal"));

        // The copy must equal the committed bytes, not the file as it lies on disk, so the
        // journal's pages have to be played back first.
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
        // The lambda lets each step below run whichever operation the data row chose.
        auto copy = [&] {
            if (inPlace)
                OverwriteWithDatabaseFile(source, target);
            else
                CopyDatabaseFile(source, target);
        };
        // The file to be replaced has a hot journal beside it: the copy put in
        // its place must not have that journal rolled back into it.
        CreateCurrentLayoutFile(target);
        // If this journal stayed, the next connection to open whatever file sits at this path
        // would roll it back into that file.
        leaveHotJournal(target);
        const QByteArray bytes = fileBytes(source);
        copy();
        QVERIFY(!QFile::exists(target + "-journal"));
        QCOMPARE(fileBytes(target), bytes);
        // Opening and closing the target is the step that would replay a leftover journal. The
        // bytes compared again afterwards show that nothing was played into the copy.
        Database db = OpenDatabase(target);
        QCOMPARE(scalar(db, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
        db.Close();
        QCOMPARE(fileBytes(target), bytes);
        QVERIFY(IntegrityProblems(target).isEmpty());

        // A journal beside a file that is no database goes as well.
        QVERIFY(writeFileBytes(target, "no database"));
        // A 4096-byte journal of filler beside a target that is no database shows that the
        // journal's removal does not depend on the old target being readable.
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
        // This gives eight rows: each of the two files, held in the middle of a write or in WAL
        // mode, with each way of copying.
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
        // The other program holds either the source or the target, and the error must name that
        // file.
        const QString held = file == "source" ? source : target;
        OtherProgram other(held);
        if (doing == "writing")
            other.beginWrite();
        else
            other.commitInWalMode(3);
        // The folder listing, the target's bytes and the held file's journal are recorded here and
        // compared after the refused call.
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
        // Besides matching InUseByAnotherProgram, the text must itself carry the path and the
        // words another program, so the user sees which file to close.
        QVERIFY2(e.Description.contains(held) && e.Description.contains("another program", Qt::CaseInsensitive), qPrintable(e.Description));
        // Nothing of the other program's is touched: its journal is live.
        QCOMPARE(entriesOf(dir.path()), before);
        QCOMPARE(fileBytes(target), targetBytes);
        QCOMPARE(fileBytes(held + "-journal"), journal);
        // Only a write in progress can be finished. Its commit succeeding, and its row being
        // readable afterwards, show that the journal the copy left alone was still the live one.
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
        // Three committed Other_Rows rows are left only in the source's WAL.
        leaveWal(source, 3);
        if (inPlace)
            OverwriteWithDatabaseFile(source, target);
        else
            CopyDatabaseFile(source, target);
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        // The source is checked as well: it ends in rollback-journal mode with the rows folded in,
        // and the copy equals it byte for byte.
        for (const QString& path : {source, target}) {
            QCOMPARE(fileBytes(path).at(18), char(1)); // a rollback journal's file
            Database db = OpenDatabase(path);
            QCOMPARE(rowCount(db, "SELECT * FROM Other_Rows"), 3);
            QCOMPARE(scalar(db, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
            db.Close();
        }
        QCOMPARE(fileBytes(target), fileBytes(source));
    }

    void readOnlyFileInWalModeIsCopiedWhole_data()
    {
        QTest::addColumn<QString>("readOnly"); // "files": the file, its WAL and index 0444; "folder": theirs
        QTest::addColumn<bool>("inPlace");
        for (const char* what : {"files", "folder"}) {
            QTest::addRow("read-only %s, a copy put in place", what) << QString(what) << false;
            QTest::addRow("read-only %s, a copy over the target's bytes", what) << QString(what) << true;
        }
    }

    void readOnlyFileInWalModeIsCopiedWhole()
    {
        // A program stopped while it had the file open in WAL mode, and the
        // file cannot be written: SQLite reads the WAL's rows but cannot fold
        // them back into the file. The copy holds them, in a file that needs
        // no WAL; the file and its WAL stay as they were.
        QFETCH(QString, readOnly);
        QFETCH(bool, inPlace);
        // The database moves into a subfolder of its own, so that folder alone can be made
        // unwritable without touching the target's folder.
        QVERIFY(QDir(dir.path()).mkdir("media"));
        const QString file = dir.filePath("media/pack.mdb");
        QVERIFY(QFile::rename(source, file));
        CreateCurrentLayoutFile(target);
        // This leaves three committed rows in the WAL, with its -shm index beside it, as a program
        // stopped in the middle of a session would.
        leaveWalOfStoppedProgram(file, 3);
        const QStringList files = entriesOf(dir.filePath("media"));
        QCOMPARE(files, QStringList({"pack.mdb", "pack.mdb-shm", "pack.mdb-wal"}));
        const QByteArray bytes = fileBytes(file), wal = fileBytes(file + "-wal");
        PendingError e;
        {
            // At most one of the two guards is set up, and both end with the block, so the
            // permissions they impose cover only the copy call.
            std::optional<UnwritableFolder> locked;
            std::optional<NoPermissionOverride> asUser;
            // For "files", each of the three files gets mode 0444 and the call runs without a
            // permission override; for "folder", the media folder is made unwritable instead.
            if (readOnly == "files") {
                for (const QString& name : files)
                    QVERIFY(setFileMode(dir.filePath("media/" + name), 0444));
                asUser.emplace();
            } else {
                locked.emplace(dir.filePath("media"));
            }
            e = CatchError([&] {
                if (inPlace)
                    OverwriteWithDatabaseFile(file, target, true);
                else
                    CopyDatabaseFile(file, target, true);
            });
        }
        // An empty description means that no error was caught.
        QCOMPARE(e.Description, QString());
        // The file, its WAL and its index keep their bytes: the copy read the WAL's rows without
        // checkpointing them into the read-only source.
        QCOMPARE(entriesOf(dir.filePath("media")), files);
        QCOMPARE(fileBytes(file), bytes);
        QCOMPARE(fileBytes(file + "-wal"), wal);
        // Only the target appears beside media, so no temporary file or journal was left in the
        // target's folder.
        QCOMPARE(entriesOf(dir.path()), QStringList({"media", "target.mdb"}));
        QCOMPARE(fileBytes(target).at(18), char(1)); // a rollback journal's file
        QVERIFY(IntegrityProblems(target).isEmpty());
        // The copy opens as a plain rollback-journal file yet holds the three rows that existed
        // only in the source's WAL, and Tom as well.
        Database db = OpenDatabase(target);
        QCOMPARE(rowCount(db, "SELECT * FROM Other_Rows"), 3);
        QCOMPARE(scalar(db, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
        db.Close();
        QCOMPARE(entriesOf(dir.path()), QStringList({"media", "target.mdb"}));
    }

    void copyOverAFileLeftInWalModeLeavesNoWal()
    {
        // The file replaced was left in WAL mode and can only be read: its
        // WAL would be played into the copy put in its place, and goes.
        CreateCurrentLayoutFile(target);
        // The target's WAL holds the Other_Rows table. The copy comes from the source, which has
        // no such table, so finding it would mean the old WAL was replayed.
        leaveWalOfStoppedProgram(target, 3);
        // The empty suffix makes the loop cover the file itself as well as its WAL and index.
        for (const char* suffix : {"", "-wal", "-shm"})
            QVERIFY(setFileMode(target + suffix, 0444));
        const QByteArray bytes = fileBytes(source);
        {
            NoPermissionOverride asUser;
            // The call runs without a permission override, so the read-only modes apply to it.
            QCOMPARE(CatchError([&] { CopyDatabaseFile(source, target, true); }).Description, QString());
        }
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        QCOMPARE(fileBytes(target), bytes);
        Database db = OpenDatabase(target);
        // Zero rows in sqlite_master for Other_Rows show that the old WAL's table never reached
        // the copy.
        QCOMPARE(rowCount(db, "SELECT * FROM sqlite_master WHERE name = 'Other_Rows'"), 0);
        QCOMPARE(scalar(db, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
        db.Close();
    }

    void lockOfTheReplacedFileHeldThroughEveryFlush()
    {
        // A copy over the target's own bytes holds the target's lock until
        // they are on the disk: another program that tries it at each flush
        // finds it held.
        CreateCurrentLayoutFile(target);
        // The lock must be free before the copy starts, so a later held result can only come from
        // the copy.
        QVERIFY(!lockHeldElsewhere(target));
        // The replacement lambda captures nothing, so it reaches the locked path, the log and the
        // real function through statics.
        static QString locked;
        locked = target;
        static QStringList tried;
        tried.clear();
        static SyncToDiskFunction programSync;
        programSync = SyncToDisk;
        // Each flush first records whether another process would find the target's lock held, then
        // does the real flush and returns its result.
        SyncToDisk = [](int fd, const QString& path, bool isFolder) {
            tried << QStringLiteral("%1 %2").arg(isFolder ? "folder" : "file",
                                                 lockHeldElsewhere(locked) ? "held" : "free");
            return programSync(fd, path, isFolder);
        };
        // CatchError stops a thrown error, so the restore of SyncToDisk that follows still runs.
        const PendingError e = CatchError([&] { OverwriteWithDatabaseFile(source, target, true); });
        SyncToDisk = programSync;
        QCOMPARE(e.Description, QString());
        // There must be exactly two flushes, the file's and then the folder's, both with the lock
        // still held.
        QCOMPARE(tried, QStringList({"file held", "folder held"}));
        // The lock is released once the copy is done.
        QVERIFY(!lockHeldElsewhere(target));
        QCOMPARE(fileBytes(target), fileBytes(source));
    }

    void pathLongerThanSQLiteTakes_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char* operation : {"IntegrityProblems", "SettleDatabaseFile", "CheckNotInUse", "CopyDatabaseFile"})
            QTest::newRow(operation) << QString(operation);
    }

    void pathLongerThanSQLiteTakes()
    {
        // SQLite cannot open the file: the error is reported, and the
        // connection SQLite made for it is closed again.
        QFETCH(QString, operation);
        QString folder = dir.path();
        // This appends 200-character folder names until the path is longer than the default VFS's
        // mxPathname. For example, with a limit of 512 and a 30-character temporary path, the
        // length goes 231, 432, 633, so three names are added.
        while (folder.size() <= sqlite3_vfs_find(nullptr)->mxPathname)
            folder += "/" + QString(200, QLatin1Char('d'));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/pack.mdb";
        QVERIFY(QFile::copy(source, file));
        // QFile copes with this length while SQLite cannot open the file, and that is the case
        // every operation must report.
        QVERIFY(!EngineCanOpen(file));
        auto run = [&] {
            return CatchError([&] {
                if (operation == "IntegrityProblems")
                    IntegrityProblems(file);
                else if (operation == "SettleDatabaseFile")
                    SettleDatabaseFile(file);
                else if (operation == "CheckNotInUse")
                    CheckNotInUse(file);
                else
                    CopyDatabaseFile(file, target);
            });
        };
        // A first run is not measured, so allocations SQLite makes only once are already in place
        // before memory is read.
        run();
        const sqlite3_int64 used = sqlite3_memory_used();
        for (int i = 0; i < 3; ++i) {
            const PendingError e = run();
            QVERIFY(e.Number != 0);
            QVERIFY(!e.Description.isEmpty());
        }
        // Memory left unchanged after three failing runs shows that each run closed the connection
        // SQLite had made.
        QCOMPARE(sqlite3_memory_used(), used);
        // A failed copy must leave no target behind.
        QVERIFY(!QFile::exists(target));
    }

    void failedCopyLeavesTarget_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<long>("number");
        // Each row pairs a fault with the error number it must raise.
        QTest::newRow("source is no database") << "garbage" << 3343L;
        QTest::newRow("source missing") << "missing" << 3024L;
        QTest::newRow("target is a folder") << "folder" << 75L;
        QTest::newRow("target's folder unwritable") << "unwritable" << 70L;
    }

    void failedCopyLeavesTarget()
    {
        QFETCH(QString, fault);
        QFETCH(long, number);
        // from and to start as the fixture files, and each fault changes one of them.
        QString from = source, to = target;
        if (fault == "garbage") {
            from = dir.filePath("garbage.mdb");
            QVERIFY(writeFileBytes(from, QByteArray(8192, 'g')));
        } else if (fault == "missing") {
            from = dir.filePath("missing.mdb");
        } else if (fault == "folder") {
            // A folder named target.mdb stands where the target file should go.
            QVERIFY(QDir(dir.path()).mkdir("target.mdb"));
        } else {
            // This case uses a subfolder holding an old target, so the temporary folder itself
            // stays writable for the listing checks.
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
        // The guard ends before the checks, so the locked folder can be listed and later removed.
        locked.reset();
        QCOMPARE(e.Number, number);
        QVERIFY(!e.Description.isEmpty());
        // Whatever the fault, the folder listing and the source are as before, so no temporary
        // file stays.
        QCOMPARE(entriesOf(dir.path()), before);
        QCOMPARE(fileBytes(from), sourceBytes);
        if (fault == "unwritable") {
            QCOMPARE(entriesOf(dir.filePath("locked")), QStringList{"target.mdb"});
            QCOMPARE(fileBytes(to), QByteArray("the old copy"));
        }
    }

    void copyIsWritableByItsOwner_data()
    {
        QTest::addColumn<QString>("how");  // "staged", "in place" (over no file yet) or "over a file"
        QTest::addColumn<int>("mode");     // the source's permissions
        // This gives ten rows: both ways of copying, each from a source with one of five modes,
        // read-only ones among them.
        for (const char* how : {"staged", "in place"}) {
            for (int mode : {0444, 0400, 0440, 0600, 0755})
                QTest::addRow("%s, source %o", how, mode) << QString(how) << mode;
        }
    }

    void copyIsWritableByItsOwner()
    {
        QFETCH(QString, how);
        QFETCH(int, mode);
        const QByteArray bytes = fileBytes(source);
        // The source's mode must not pass on to the copy.
        QVERIFY(setFileMode(source, mode));
        {
            // As an ordinary user: the copy is written through to the disk
            // and opened again for writing.
            NoPermissionOverride asUser;
            const PendingError e = CatchError([&] {
                if (how == "staged")
                    CopyDatabaseFile(source, target, true);
                else
                    OverwriteWithDatabaseFile(source, target, true);
                // Opening and inserting inside the same CatchError means any failure to write to
                // the copy shows up as a non-empty description.
                Database db = OpenDatabase(target);
                db.Execute("INSERT INTO Scouts (Scout_SID, First_Name, Last_Name, Active) VALUES (2, 'Sam', 'Ford', 'Y')");
                db.Close();
            });
            QCOMPARE(e.Description, QString());
        }
        // Whatever the source's mode was, the target's mode equals newFileMode().
        QCOMPARE(fileMode(target), newFileMode());
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        // The source keeps its bytes, including when its mode forbade writing.
        QCOMPARE(fileBytes(source), bytes);
    }

    void fullDiskIsCalledSo_data()
    {
        QTest::addColumn<bool>("inPlace");
        // A room of 0 means no space at all. A negative value divides the source's size, so -2
        // leaves room for half of it.
        QTest::addColumn<qint64>("room");
        QTest::newRow("a new copy, no room") << false << qint64(0);
        QTest::newRow("a new copy, room for half") << false << qint64(-2);
        QTest::newRow("over the target, room for half") << true << qint64(-2);
    }

    void fullDiskIsCalledSo()
    {
        QFETCH(bool, inPlace);
        QFETCH(qint64, room);
        QVERIFY(writeFileBytes(target, "the old copy"));
        // For example, a 40960-byte source with room -2 gives 40960 / 2 = 20480 bytes of room.
        if (room < 0)
            room = QFileInfo(source).size() / -room;
        PendingError e;
        {
            // The FullDisk limit lasts only for this block, so the checks after it run without it.
            FullDisk full(room);
            e = CatchError([&] {
                if (inPlace)
                    OverwriteWithDatabaseFile(source, target, true);
                else
                    CopyDatabaseFile(source, target, true);
            });
        }
        QCOMPARE(e.Number, 61L);
        // The message must start with Disk full and name the target.
        QVERIFY2(e.Description.startsWith("Disk full") && e.Description.contains(target), qPrintable(e.Description));
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        // Only the staged copy is checked for leaving the old target's bytes intact.
        if (!inPlace)
            QCOMPARE(fileBytes(target), QByteArray("the old copy"));
    }

    void linkedTargetStaysALink()
    {
        // The target is a link to a file in another folder (through a
        // second link, written relative to its own folder).
        QVERIFY(QDir(dir.path()).mkdir("synced"));
        const QString real = dir.filePath("synced/pack.mdb");
        QVERIFY(writeFileBytes(real, "the old file"));
        // The inner link is written relative to dir, so it resolves to synced/pack.mdb there.
        QVERIFY(QFile::link("synced/pack.mdb", dir.filePath("middle.mdb")));
        QVERIFY(QFile::link(dir.filePath("middle.mdb"), target));
        // The copy goes through both links into the real file.
        CopyDatabaseFile(source, target, true);
        // Neither link is replaced by a regular file, and the listings show no temporary file in
        // either folder.
        QVERIFY(QFileInfo(target).isSymLink());
        QVERIFY(QFileInfo(dir.filePath("middle.mdb")).isSymLink());
        QCOMPARE(fileBytes(real), fileBytes(source));
        QCOMPARE(entriesOf(dir.path()), QStringList({"middle.mdb", "source.mdb", "synced", "target.mdb"}));
        QCOMPARE(entriesOf(dir.filePath("synced")), QStringList{"pack.mdb"});
    }

    void integrityProblems()
    {
        QVERIFY(IntegrityProblems(source).isEmpty());
        damageDatabase(source);
        QVERIFY(!IntegrityProblems(source).isEmpty());
        // A missing file is an error with number 3024, as a missing source is for
        // CopyDatabaseFile.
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
        // The replacement lambda captures nothing, so the choice of which flush fails and the
        // record of flushes live in statics.
        static bool failFolder = false;
        failFolder = folder;
        static QStringList flushed;
        flushed.clear();
        const SyncToDiskFunction programSync = SyncToDisk;
        SyncToDisk = [](int, const QString& path, bool isFolder) {
            flushed << QStringLiteral("%1 %2").arg(isFolder ? "folder" : "file", QFileInfo(path).fileName());
            // This returns EIO for the folder's flush when failFolder is set, and otherwise for
            // the file's flush; the other kind succeeds.
            return isFolder == failFolder ? EIO : 0;
        };
        const PendingError e = CatchError([&] {
            if (inPlace)
                OverwriteWithDatabaseFile(source, target, true);
            else
                CopyDatabaseFile(source, target, true);
        });
        SyncToDisk = programSync;
        // Either flush failing gives error number 57, with the target named in the message.
        QCOMPARE(e.Number, 57L);
        QVERIFY2(e.Description.contains(target), qPrintable(e.Description));
        // A failed file flush stops the work at once, so only one flush is recorded. A failed
        // folder flush comes second, after the file's flush succeeded.
        QCOMPARE(flushed.size(), folder ? 2 : 1);
        QCOMPARE(flushed.last().startsWith("folder"), folder);
        // A new copy whose bytes may not be on the disk never takes the
        // target's place; no temporary file stays.
        QCOMPARE(entriesOf(dir.path()), QStringList({"source.mdb", "target.mdb"}));
        // The old bytes are checked only where the staged file's own flush failed, before that
        // file could take the target's place.
        if (!inPlace && !folder)
            QCOMPARE(fileBytes(target), QByteArray("the old copy"));

        // Flushed without failure: the file, then its folder.
        flushed.clear();
        // A second run, with every flush succeeding, records the order of the flushes.
        SyncToDisk = [](int, const QString& path, bool isFolder) {
            flushed << QStringLiteral("%1 %2").arg(isFolder ? "folder" : "file", QFileInfo(path).fileName());
            return 0;
        };
        if (inPlace)
            OverwriteWithDatabaseFile(source, target, true);
        else
            CopyDatabaseFile(source, target, true);
        SyncToDisk = programSync;
        QCOMPARE(flushed.size(), 2);
        // The staged copy flushes its temporary file, named after the target with a further dot
        // suffix; the in-place copy flushes the target itself.
        QVERIFY(flushed.at(0).startsWith(inPlace ? "file target.mdb" : "file target.mdb."));
        // The second flush is the target's folder, reported under the temporary directory's last
        // name component.
        QCOMPARE(flushed.at(1), QStringLiteral("folder ") + QFileInfo(dir.path()).fileName());
        QCOMPARE(fileBytes(target), fileBytes(source));
    }

    void cutCopiesAreRemovedByTheirNamesOnly_data()
    {
        QTest::addColumn<QString>("name"); // "" for a copy cut off by a kill
        QTest::addColumn<QString>("kind"); // "file", "folder" or "link"
        QTest::addColumn<bool>("removed");
        // Only this row expects removal: a real cut copy left behind by leaveCutCopy.
        QTest::newRow("a copy cut off") << "" << "file" << true;
        // What users name their own copies.
        for (const char* name : {"target.mdb.backup", "target.mdb.241217", "target.mdb.Spring", "target.mdb.bak",
                                 "target.mdb.PKgnSz", "target.mdb.abcdef", "target.mdb.12345", "target.mdb.1234567",
                                 "target.mdb.abc_de", "target.mdbx.abcdef", "other.mdb.abcdef", "Target.mdb.abcdef"})
            QTest::addRow("%s", name) << name << "file" << false;
        // Names that come close to the program's own.
        for (const char* name : {"target.mdb.~pellmark-copy-abc12", "target.mdb.~pellmark-copy-abc1234",
                                 "target.mdb.~pellmark-copy-abc_de", "target.mdb.pellmark-copy-abcdef",
                                 "Target.mdb.~pellmark-copy-abcdef", "xtarget.mdb.~pellmark-copy-abcdef",
                                 "target.mdb.~pellmark-copy-abcdef.old"})
            QTest::addRow("%s", name) << name << "file" << false;
        // FOLDER and Link01 are six letters or digits, like a real cut copy's suffix, so these
        // rows show that a matching name alone is not enough when the entry is no regular file.
        QTest::newRow("a folder of a cut copy's name") << "target.mdb.~pellmark-copy-FOLDER" << "folder" << false;
        QTest::newRow("a link of a cut copy's name") << "target.mdb.~pellmark-copy-Link01" << "link" << false;
    }

    void cutCopiesAreRemovedByTheirNamesOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        if (name.isEmpty()) {
            // Cut off by a kill: never committed, never destroyed.
            name = leaveCutCopy(source, target);
            // A cut copy's name is the target's name, the ~-prefixed copy marker and exactly six
            // letters or digits.
            QVERIFY(QRegularExpression("^target\\.mdb\\.~pellmark-copy-[A-Za-z0-9]{6}$").match(name).hasMatch());
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else if (kind == "link") {
            QVERIFY(QFile::link(source, dir.filePath(name)));
        } else {
            QVERIFY(writeFileBytes(dir.filePath(name), "kept"));
        }
        // Only entries in the given folder that match the target's cut-copy pattern go; the source
        // and every near miss stay.
        RemoveCutCopies(dir.path(), "target.mdb");
        QStringList left{"source.mdb"};
        if (!removed)
            left << name;
        // entriesOf is compared against a sorted list, so the expected names are sorted too.
        left.sort();
        QCOMPARE(entriesOf(dir.path()), left);
        if (kind == "file" && !removed)
            QCOMPARE(fileBytes(dir.filePath(name)), QByteArray("kept"));
        // A folder that is not there: nothing to do.
        RemoveCutCopies(dir.filePath("missing"), "target.mdb");
    }

    void damagedIndexesRebuilt_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QStringList>("rebuilt"); // empty: refused
        // The damage kind travels through the data table as an int and is cast back to Damage when
        // the test runs.
        QTest::newRow("an index's root page") << int(Damage::IndexRootPage) << QStringList{"Damage_Target_Name"};
        QTest::newRow("entries missing from an index")
            << int(Damage::IndexEntries) << QStringList{"Damage_Target_Name"};
        // Damage to a table's data cannot be mended by rebuilding indexes, so no index is listed
        // and the call must be refused.
        QTest::newRow("a table's data") << int(Damage::TableData) << QStringList{};
    }

    void damagedIndexesRebuilt()
    {
        QFETCH(int, damage);
        QFETCH(QStringList, rebuilt);
        // A sound file yields an empty list of rebuilt indexes.
        QCOMPARE(RebuildDamagedIndexes(source), QStringList()); // a sound file: nothing to do
        damageDatabase(source, Damage(damage));
        const QByteArray damaged = fileBytes(source);
        // The QCOMPARE sits inside CatchError, so a refused call shows up through its error number
        // instead of a result.
        const PendingError e = CatchError([&] { QCOMPARE(RebuildDamagedIndexes(source), rebuilt); });
        if (rebuilt.isEmpty()) {
            // When the call is refused with 3049, the damaged file is left byte for byte as it
            // was.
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
        // RepairDatabase rebuilds the file, which drops the unused pages, so the integrity check
        // then comes back empty.
        RepairDatabase(source);
        QCOMPARE(IntegrityProblems(source), QStringList());
        Database db = OpenDatabase(source);
        QCOMPARE(scalar(db, "SELECT First_Name FROM Scouts").toString(), QStringLiteral("Tom"));
        // The expected number of Damage_Target rows depends on which damage damageDatabase
        // applied.
        const int rows = damage == int(Damage::IndexEntries) ? 2010 : 2000;
        QCOMPARE(rowCount(db, "SELECT * FROM Damage_Target"), rows);
        db.Close();
    }

    void stampGoesWithItsTransaction()
    {
        // A new file and a missing one both read as stamp 0, and neither raises an error.
        QCOMPARE(FileStamp(source), 0);
        QCOMPARE(FileStamp(dir.filePath("missing.mdb")), 0);
        Database db = OpenDatabase(source);
        {
            // The transaction is destroyed without Commit, so the stamp set inside it is rolled
            // back.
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
        // The stamp is read back from the copy, so it travels with the file's content.
        CopyDatabaseFile(source, target);
        QCOMPARE(FileStamp(target), 123456);
    }
};

// QTEST_MAIN builds a main that runs every private slot, with init before each. The moc include
// supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestDatabaseFile)
#include "tst_databaseFile.moc"
