// The scout window's den filter and den lists: the filter's effect on the
// list, the den a new scout takes from it, the filter rebuilt as dens come
// and go (also inside a reopening of the set, and how often the set is
// opened then), and the den entries keeping their dens.

#include "ScoutFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <sqlite3.h>

class tst_scoutDenLists : public QObject {
    Q_OBJECT

private slots:
    void denFilter();
    void newWithDenFilter_data();
    void newWithDenFilter();
    void typedDenFilterWithEdits();
    void denFilterRebuild();
    void denFilterRebuiltInsideReopen();
    void setOpenings_data();
    void setOpenings();

    // Faults mended.
    void denEntriesKeepTheirDens_data();
    void denEntriesKeepTheirDens();
    void denAddedSinceListFilled();
    void denDropDownRefillsOnlyDens();
};

namespace {

// Counts the runs of statements that read the scout set ("... From Scouts ...
// Order by ..."), on every connection opened while it exists.
class ScoutSetRuns {
public:
    ScoutSetRuns()
    {
        runs_ = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection));
    }
    ~ScoutSetRuns() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&traceConnection)); }
    // Runs since the last call.
    int take()
    {
        const int n = runs_;
        runs_ = 0;
        return n;
    }

private:
    static int traceConnection(sqlite3* db, const char**, const void*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &traceStatement, nullptr);
        return SQLITE_OK;
    }
    static int traceStatement(unsigned, void*, void* statement, void*)
    {
        const QByteArray sql = QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).toLower();
        if (sql.contains("from scouts") && sql.contains("order by"))
            ++runs_;
        return 0;
    }
    static inline int runs_ = 0;
};

} // namespace

void tst_scoutDenLists::denFilter()
{
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addDen(2, QStringLiteral("Bear"), 4);
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 1}});
    db.addScout(2, QStringLiteral("Bob"), QStringLiteral("Baker"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 2}});
    db.addScout(3, QStringLiteral("Cal"), QStringLiteral("Clark"));
    frmScouts* w = db.open();
    // The filter list holds the dens in number order and "<All>" last.
    QCOMPARE(w->cmbSelectedDens->count(), 3);
    QCOMPARE(w->cmbSelectedDens->itemText(0), QStringLiteral("Wolf Den 3"));
    QCOMPARE(w->cmbSelectedDens->itemText(2), QStringLiteral("<All>"));
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("<All>"));
    QCOMPARE(db.listTexts().size(), 3);

    // Picking a den.
    w->cmbSelectedDens->setCurrentIndex(1);
    QCOMPARE(db.listTexts(), QStringList{"Baker, Bob"});
    QCOMPARE(w->comDen->currentText(), QStringLiteral("Bear Den 4"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 1"));

    // "<All>" lists scouts with and without a den.
    w->cmbSelectedDens->setCurrentIndex(2);
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal"}));

    // A typed text that names no den (in part, or with other letter case).
    for (const QString& typed : {QStringLiteral("Wolf Den"), QStringLiteral("wolf den 3")}) {
        w->cmbSelectedDens->setEditText(typed);
        QCOMPARE(w->lbScouts->count(), 0);
        QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("None"));
        QVERIFY(!w->cmdFind->isEnabled());
    }
    // Typing the den's full text.
    w->cmbSelectedDens->setEditText(QStringLiteral("Wolf Den 3"));
    QCOMPARE(db.listTexts(), QStringList{"Adams, Amy"});
    QCOMPARE(db.prompts(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_scoutDenLists::newWithDenFilter_data()
{
    QTest::addColumn<int>("filterIndex"); // -1: "<All>"
    QTest::addColumn<QString>("denShown");
    QTest::addColumn<QVariant>("denSaved");
    QTest::newRow("a den") << 1 << "Bear Den 4" << QVariant(2);
    QTest::newRow("<All>") << -1 << " " << QVariant();
}

void tst_scoutDenLists::newWithDenFilter()
{
    QFETCH(int, filterIndex);
    QFETCH(QString, denShown);
    QFETCH(QVariant, denSaved);
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addDen(2, QStringLiteral("Bear"), 4);
    db.addScout(1, QStringLiteral("Bob"), QStringLiteral("Baker"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 2}});
    frmScouts* w = db.open();
    if (filterIndex >= 0)
        w->cmbSelectedDens->setCurrentIndex(filterIndex);
    w->cmdNew->click();
    QCOMPARE(w->comDen->currentText(), denShown);
    QCOMPARE(w->GetDenSIDPub(), denSaved.isNull() ? -1 : denSaved.toInt());
    w->txtFirst->setText(QStringLiteral("Nat"));
    w->txtLast->setText(QStringLiteral("Nash"));
    w->cmdSave->click();
    QCOMPARE(db.field(2, "Assigned_Den_SID"), denSaved);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_scoutDenLists::typedDenFilterWithEdits()
{
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    addThree(db);
    frmScouts* w = db.open();
    w->txtSchool->setText(QStringLiteral("Cedar"));
    db.boxes.queue(vbNo);
    QTest::keyClick(w->cmbSelectedDens->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("<All"));
    QCOMPARE(w->lbScouts->count(), 0);
    QCOMPARE(db.field(1, "School"), QVariant());
}

void tst_scoutDenLists::denFilterRebuild()
{
    ScoutDb db;
    addThree(db);
    frmScouts* w = db.open();
    // No den yet: the message, and both lists stay empty.
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().title, QStringLiteral("Selection Error"));
    QCOMPARE(db.boxes.last().prompt,
             QStringLiteral("There is no Active Den(s) available to select from. Please create or activate a Den in "
                            "the Den From."));
    QCOMPARE(w->cmbSelectedDens->count(), 0);

    w->cmbSelectedDens->setEditText(QString());
    QCOMPARE(w->lbScouts->count(), 3);

    // Two dens with one text: the first in number order is taken.
    db.addDen(7, QStringLiteral("Wolf"), 3);
    db.addDen(8, QStringLiteral("Wolf"), 3);
    db.addDen(9, QStringLiteral("Bear"), 1);
    // The filter's text was empty: the first den becomes the filter.
    w->cmbSelectedDens->showPopup();
    w->cmbSelectedDens->hidePopup();
    QCOMPARE(w->cmbSelectedDens->count(), 4);
    QCOMPARE(w->cmbSelectedDens->itemText(3), QStringLiteral("<All>"));
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("Bear Den 1"));
    QCOMPARE(w->GetDenSID(QStringLiteral("Wolf Den 3")), 7);
    QCOMPARE(w->GetDenSID(QStringLiteral("Wolf Den")), -1);
    QCOMPARE(w->GetDenSID(QString()), -1);
    QCOMPARE(w->GetDenName(8), QStringLiteral("Wolf Den 3"));
    QCOMPARE(w->GetDenName(99), QString());
}

void tst_scoutDenLists::denFilterRebuiltInsideReopen()
{
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    addThree(db);
    db.addScout(5, QStringLiteral("Eve"), QStringLiteral("Egan"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 2}});
    frmScouts* w = db.open();
    QCOMPARE(w->cmbSelectedDens->count(), 2);
    db.addDen(2, QStringLiteral("Bear"), 1);
    // Emptying the filter reopens the set; the reopening finds a den more
    // and rebuilds the filter, whose first den becomes its text and reopens
    // the set once more inside the first reopening.
    w->cmbSelectedDens->setEditText(QString());
    QCOMPARE(w->cmbSelectedDens->count(), 3);
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("Bear Den 1"));
    QCOMPARE(db.listTexts(), QStringList{"Egan, Eve"});
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 1"));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Egan"));
    QCOMPARE(db.buttons(), QStringLiteral("00001011"));
    QCOMPARE(db.prompts(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// How often the scout set is opened: once at load (a den filter rebuilt at
// load keeps "<All>", which selects the scouts just opened), and once more
// when a rebuilt filter takes another text than the one in effect.
void tst_scoutDenLists::setOpenings_data()
{
    QTest::addColumn<int>("dens");
    QTest::addColumn<bool>("emptyFilterAfterNewDen");
    QTest::addColumn<int>("openings"); // in units of one plain opening of the set
    QTest::addColumn<QStringList>("list");

    const QStringList all{"Adams, Amy", "Baker, Bob", "Clark, Cal"};
    QTest::newRow("load, no den") << 0 << false << 1 << all;
    QTest::newRow("load, dens") << 2 << false << 1 << all;
    QTest::newRow("filter emptied, a den added since") << 1 << true << 2 << QStringList{"Baker, Bob"};
}

void tst_scoutDenLists::setOpenings()
{
    QFETCH(int, dens);
    QFETCH(bool, emptyFilterAfterNewDen);
    QFETCH(int, openings);
    QFETCH(QStringList, list);

    ScoutSetRuns runs;
    ScoutDb db;
    for (int d = 1; d <= dens; ++d)
        db.addDen(d + 1, QStringLiteral("Wolf"), d + 1);
    addThree(db);
    MainDB.Execute(QStringLiteral("Update Scouts Set Assigned_Den_SID = 1 Where Scout_SID = 2"));
    // One plain opening of the set, once the connection has read the table.
    MainDB.OpenRecordset(QStringLiteral("Select * From Scouts Order by Last_Name, First_Name "));
    runs.take();
    MainDB.OpenRecordset(QStringLiteral("Select * From Scouts Order by Last_Name, First_Name "));
    const int plain = runs.take();
    QVERIFY(plain > 0);

    frmScouts* w = db.open();
    if (emptyFilterAfterNewDen) {
        QCOMPARE(runs.take(), plain);
        db.addDen(1, QStringLiteral("Bear"), 1);
        w->cmbSelectedDens->setEditText(QString());
        QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("Bear Den 1"));
    }
    QCOMPARE(runs.take(), openings * plain);
    QCOMPARE(db.listTexts(), list);
    QCOMPARE(w->lbScouts->currentRow(), 0);
    QCOMPARE(w->txtLast->text(), list.first().section(QLatin1Char(','), 0, 0));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of %1").arg(list.size()));
    QCOMPARE(db.errors.reports.size(), 0);
}

// Each entry of the den filter and of the den box keeps the id of the den it
// was made for: after dens were renumbered, deleted or added while the window
// was open, an entry lists its own den's scouts, and New on it gives the new
// scout that den.
void tst_scoutDenLists::denEntriesKeepTheirDens_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("entry");  // picked in the filter after it dropped down again
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("den");        // the new scout's den, -1 for none
    QTest::addColumn<QString>("denText"); // the new scout's den box

    QTest::newRow("nothing changed") << QStringList() << "Bear Den 2" << QStringList{"Baker, Bob"} << 20
                                     << "Bear Den 2";
    const QStringList renumber{"Update Dens Set Den_Number = 3 Where Den_SID = 10"};
    QTest::newRow("renumbered, the den itself") << renumber << "Wolf Den 1" << QStringList{"Adams, Amy"} << 10
                                                << "Wolf Den 3";
    QTest::newRow("renumbered, the den moved past") << renumber << "Bear Den 2" << QStringList{"Baker, Bob"} << 20
                                                    << "Bear Den 2";
    const QStringList swap{"Delete From Dens Where Den_SID = 10",
                           "Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, Active) "
                           "Values (40, 0, 'Tiger', 'Tiger den', 2000, 'Y')"};
    QTest::newRow("one deleted, one added: an entry after it") << swap << "Lion Den 4" << QStringList{"Clark, Cal"}
                                                               << 30 << "Lion Den 4";
}

void tst_scoutDenLists::denEntriesKeepTheirDens()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, entry);
    ScoutDb db;
    db.addDen(10, QStringLiteral("Wolf"), 1);
    db.addDen(20, QStringLiteral("Bear"), 2);
    db.addDen(30, QStringLiteral("Lion"), 4);
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 10}});
    db.addScout(2, QStringLiteral("Bob"), QStringLiteral("Baker"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 20}});
    db.addScout(3, QStringLiteral("Cal"), QStringLiteral("Clark"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 30}});
    frmScouts* w = db.open();
    for (const QString& sql : changes)
        MainDB.Execute(sql);
    w->cmbSelectedDens->showPopup();
    const int index = w->cmbSelectedDens->findText(entry);
    QVERIFY(index >= 0);
    w->cmbSelectedDens->setCurrentIndex(index);
    w->cmbSelectedDens->hidePopup();
    QCOMPARE(w->cmbSelectedDens->currentText(), entry);
    QTEST(db.listTexts(), "listed");
    // The den box's entries carry their dens' ids.
    for (int i = 0; i < w->comDen->count(); ++i)
        QCOMPARE(w->comDen->itemData(i).toInt(), w->DenSIDs.value(i));

    w->cmdNew->click();
    QTEST(w->ScoutDenSID, "den");
    QTEST(w->comDen->currentText(), "denText");
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_scoutDenLists::denAddedSinceListFilled()
{
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    addThree(db);
    // Baker's den 2 was deleted before the window opened ...
    MainDB.Execute(QStringLiteral("Update Scouts Set Assigned_Den_SID = 2 Where Scout_SID = 2"));
    frmScouts* w = db.open();
    QCOMPARE(w->comDen->count(), 1);
    // ... and the den window adds a den that is given the id 2 again.
    db.addDen(2, QStringLiteral("Bear"), 4);
    w->cmdNext->click();
    QCOMPARE(w->comDen->currentText(), QStringLiteral("Bear Den 4"));
    QCOMPARE(w->GetDenSIDPub(), 2);
    QVERIFY(!w->cmdSave->isEnabled());
    // An unrelated edit keeps the den.
    w->txtSchool->setText(QStringLiteral("Elm"));
    w->cmdSave->click();
    QCOMPARE(db.field(2, "Assigned_Den_SID"), QVariant(2));
    QCOMPARE(db.field(2, "School").toString(), QStringLiteral("Elm"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_scoutDenLists::denDropDownRefillsOnlyDens()
{
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addDen(2, QStringLiteral("Bear"), 4);
    addThree(db);
    frmScouts* w = db.open();
    QCOMPARE(w->cmbSelectedDens->count(), 3);
    db.addDen(3, QStringLiteral("Tiger"), 1);

    // During New and during an edit, the drop-down of the scout's den combo
    // brings the new den and changes nothing else.
    w->cmdNew->click();
    w->txtFirst->setText(QStringLiteral("Nat"));
    w->comDen->showPopup();
    w->comDen->hidePopup();
    QCOMPARE(w->comDen->count(), 3);
    QCOMPARE(w->comDen->itemText(0), QStringLiteral("Tiger Den 1"));
    QCOMPARE(w->cmbSelectedDens->count(), 3);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout (New)"));
    QCOMPARE(w->txtFirst->text(), QStringLiteral("Nat"));
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(db.boxes.count(), 0);
    w->comDen->setCurrentIndex(0);
    w->cmdSave->click();
    QCOMPARE(db.field(5, "Assigned_Den_SID"), QVariant(3));
    QCOMPARE(db.field(5, "First_Name").toString(), QStringLiteral("Nat"));

    db.addDen(4, QStringLiteral("Lion"), 2);
    w->txtSchool->setText(QStringLiteral("Elm"));
    w->comDen->showPopup();
    w->comDen->hidePopup();
    QCOMPARE(w->comDen->count(), 4);
    QCOMPARE(w->cmbSelectedDens->count(), 3);
    QCOMPARE(w->txtSchool->text(), QStringLiteral("Elm"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 4 of 4"));
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

QTEST_MAIN(tst_scoutDenLists)
#include "tst_scoutDenLists.moc"
