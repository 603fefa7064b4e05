// A parent as den leader: the two "Den Leader" boxes of the scout window,
// their focus flags, the dialog that lists the leaders of the scout's den
// (dlgSelectAdultLink), and the links the scout's save writes.

#include "ScoutFixture.h"

#include "scouts/dlgSelectAdultLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace {

const QString kNoDen = QStringLiteral("This Scout record needs to be assinged to a den. \r\n"
                                      "Please assign the Scout to a Den and then retry.");

// Dens: 1 Wolf Den 3 (leaders Ann B Carter 12 and Dan Evans 11; a pack-only
// adult Zed Young 13 leads none), 2 Bear Den 4 (no leaders).
// Scouts, by position in the list:
//   1 Amy Adams, den 1, no links
//   2 Bob Baker, den 1, first parent linked to Ann, second to Dan
//   3 Cal Clark, no den
//   4 Dora Dunn, den 2
//   5 Eve Ellis, den 1, second parent linked to Ann
struct LinkDb : ScoutDb {
    // What each dialog listed, and how the next one is answered: the entry to
    // pick and Select, "select" (Select with nothing picked), "cancel" or
    // "frame"; empty: no dialog is expected (one that comes is closed).
    QList<QStringList> dialogs;
    QString answer;
    int unexpected = 0;

    LinkDb()
    {
        addDen(1, QStringLiteral("Wolf"), 3);
        addDen(2, QStringLiteral("Bear"), 4);
        addAdult(11, QStringLiteral("Dan"), QStringLiteral("Evans"), QString());
        addAdult(12, QStringLiteral("Ann"), QStringLiteral("Carter"), QStringLiteral("B"));
        addAdult(13, QStringLiteral("Zed"), QStringLiteral("Young"), QString());
        lead(11, 1, QStringLiteral("Den Leader"));
        lead(12, 1, QStringLiteral("Asst. Den Leader"));
        addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                 {{"Assigned_Den_SID", 1}});
        addScout(2, QStringLiteral("Bob"), QStringLiteral("Baker"), QString(), QStringLiteral("Y"),
                 {{"Assigned_Den_SID", 1}, {"Parent1_Den_Leader_SID", 12}, {"Parent2_Den_Leader_SID", 11}});
        addScout(3, QStringLiteral("Cal"), QStringLiteral("Clark"));
        addScout(4, QStringLiteral("Dora"), QStringLiteral("Dunn"), QString(), QStringLiteral("Y"),
                 {{"Assigned_Den_SID", 2}});
        addScout(5, QStringLiteral("Eve"), QStringLiteral("Ellis"), QString(), QStringLiteral("Y"),
                 {{"Assigned_Den_SID", 1}, {"Parent2_Den_Leader_SID", 12}});

        Windows::Register(QStringLiteral("dlgSelectAdultLink"), WindowKind::Modal, [this] {
            auto* d = new dlgSelectAdultLink;
            dialogs << texts(d->lstDenLeaders);
            const QString a = std::exchange(answer, QString());
            QTimer::singleShot(0, d, [this, d, a] { respond(d, a); });
            return d;
        });
    }
    ~LinkDb()
    {
        Windows::Register(QStringLiteral("dlgSelectAdultLink"), WindowKind::Modal,
                          [] { return new dlgSelectAdultLink; });
    }

    void respond(dlgSelectAdultLink* d, const QString& a)
    {
        if (a.isEmpty()) {
            ++unexpected;
            d->close();
        } else if (a == QLatin1String("cancel")) {
            d->cmdCancel->click();
        } else if (a == QLatin1String("frame")) {
            d->close();
        } else if (a == QLatin1String("select")) {
            d->cmdSelect->click();
        } else {
            const auto found = d->lstDenLeaders->findItems(a, Qt::MatchExactly);
            if (found.isEmpty()) {
                ++unexpected;
                d->close();
                return;
            }
            d->lstDenLeaders->setCurrentItem(found.first());
            d->cmdSelect->click();
        }
    }

    void addAdult(int sid, const QString& first, const QString& last, const QString& mi)
    {
        MainDB.Execute(QStringLiteral("Insert Into Adults (Adult_SID, First_Name, Last_Name, MI, Active) "
                                      "Values (?, ?, ?, ?, 'Y')"),
                       {sid, first, last, mi});
    }
    void lead(int adult, int den, const QString& title)
    {
        MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order) "
                                      "Values (?, ?, ?, 1)"),
                       {adult, den, title});
    }

    // The scout window on the scout at `position`, active, with the parent's
    // page shown.
    frmScouts* openOn(int position, int parent)
    {
        frmScouts* w = openAt(position);
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        w->tabScout->setCurrentIndex(0);
        w->SSTab1->setCurrentIndex(parent - 1);
        return w;
    }

    QCheckBox* box(int parent) const { return parent == 1 ? window->chkP1DenLeader : window->chkP2DenLeader; }
    int link(int parent) const { return parent == 1 ? window->Parent1LeaderSID : window->Parent2LeaderSID; }
    QString stored(int scout, int parent)
    {
        const QVariant v = field(scout, QStringLiteral("Parent%1_Den_Leader_SID").arg(parent));
        return v.isNull() ? QStringLiteral("null") : v.toString();
    }
    int noDenMessages() const
    {
        int n = 0;
        for (const auto& c : boxes.calls())
            if (c.prompt == kNoDen && c.title == QLatin1String("Assignement Error") && c.buttons == vbOKOnly)
                ++n;
        return n;
    }

    // A click on the box with the mouse, as a user gives it: the focus comes
    // with the press (unless the box has it already), the value changes on
    // the release.
    void click(int parent)
    {
        QCheckBox* b = box(parent);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    // Runs the steps separated by ";" on the box of `parent`:
    //   click          a click; no dialog expected
    //   click>X        a click answered in the dialog by X (see `answer`)
    //   key>X          the focus comes by Tab, then Space, answered by X
    //   space>X        Space on the box, which keeps the focus, answered by X
    //   away           the focus goes to another box by a mouse click
    //   edit           an edit of the record before
    //   den:T          the den box's text set to T
    //   new            New (the den box then holds one blank)
    void run(int parent, const QString& script)
    {
        for (const QString& raw : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString step = raw.trimmed();
            const int arrow = step.indexOf(QLatin1Char('>'));
            const QString verb = arrow < 0 ? step : step.left(arrow);
            answer = arrow < 0 ? QString() : step.mid(arrow + 1);
            if (verb == QLatin1String("click")) {
                click(parent);
            } else if (verb == QLatin1String("key")) {
                box(parent)->setFocus(Qt::TabFocusReason);
                QTest::keyClick(box(parent), Qt::Key_Space);
            } else if (verb == QLatin1String("space")) {
                // The scout window active again, with the focus back on the
                // box it never left.
                QApplication::setActiveWindow(window);
                QVERIFY(QTest::qWaitForWindowActive(window));
                QVERIFY(box(parent)->hasFocus());
                QTest::keyClick(box(parent), Qt::Key_Space);
            } else if (verb == QLatin1String("away")) {
                QLineEdit* other = parent == 1 ? window->txtParent1 : window->txtParent2;
                QTest::mouseClick(other, Qt::LeftButton);
            } else if (verb == QLatin1String("edit")) {
                window->txtParent1->setText(window->txtParent1->text() + QStringLiteral("x"));
            } else if (verb == QLatin1String("new")) {
                window->cmdNew->click();
                window->SSTab1->setCurrentIndex(parent - 1);
            } else if (verb.startsWith(QLatin1String("den:"))) {
                window->comDen->setEditText(verb.mid(4));
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
            if (!answer.isEmpty() || verb == QLatin1String("click") || verb == QLatin1String("space")) {
                // The scout window becomes active again once a dialog or
                // message has gone, as on a desktop; the focus comes back to
                // the box it never left.
                QApplication::setActiveWindow(window);
                QVERIFY(QTest::qWaitForWindowActive(window));
            }
            answer.clear();
        }
    }
};

} // namespace

class tst_parentDenLeader : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { unloadAllWindows(); }

    void netResults_data();
    void netResults();
    void wolfDenLeadersListed();
    void noDenMessage_data();
    void noDenMessage();
    void cancelWritesNullOnlyAtSave();
    void storedLinkTicksWithoutDialog();
    void denTextNamingNoDenListsNone();
    void loadErrorReported();
    void publicOperations();

    // Faults mended.
    void linkZeroWrittenAsNull();
    void emptyPickKeepsEarlierEdits_data();
    void emptyPickKeepsEarlierEdits();
    void showingNextScoutOpensNoDialog();
};

void tst_parentDenLeader::netResults_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("parent");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<int>("messages");
    // Stored after Save is clicked (nothing happens while Save is off), for
    // this parent and for the other one.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("other");

    QTest::newRow("ticks the box, picks an adult") << 1 << 1 << "click>Dan Evans" << true << 11 << true << 1 << 0
                                                   << "11" << "null";
    QTest::newRow("the second parent picks") << 1 << 2 << "click>Ann B. Carter" << true << 12 << true << 1 << 0
                                             << "12" << "null";
    QTest::newRow("by keys") << 1 << 1 << "key>Ann B. Carter" << true << 12 << true << 1 << 0 << "12" << "null";
    QTest::newRow("ticks the box, cancels") << 1 << 1 << "click>cancel" << false << 0 << false << 1 << 0 << "null"
                                            << "null";
    QTest::newRow("ticks the box, closes the dialog's frame")
        << 1 << 1 << "click>frame" << false << 0 << false << 1 << 0 << "null" << "null";
    QTest::newRow("ticks the box, picks nothing") << 1 << 1 << "click>select" << false << 0 << false << 1 << 0
                                                  << "null" << "null";
    QTest::newRow("ticks the box in a den without leaders")
        << 4 << 1 << "click>select" << false << 0 << false << 1 << 0 << "null" << "null";
    QTest::newRow("no den: box clear, Save on") << 3 << 1 << "click" << false << 0 << true << 0 << 1 << "null"
                                                << "null";
    // A new scout's den box holds one blank: no den, the message, no dialog.
    QTest::newRow("a new scout without a den") << 1 << 1 << "new;click" << false << 0 << true << 0 << 1
                                               << "null" << "null";
    QTest::newRow("unticks the box") << 2 << 1 << "click" << false << 0 << true << 0 << 0 << "null" << "11";
    QTest::newRow("unticks the second parent's box") << 2 << 2 << "click" << false << 0 << true << 0 << 0 << "null"
                                                     << "12";
    QTest::newRow("clicks the box again without its having lost the focus: link dropped")
        << 1 << 1 << "click>Dan Evans;click" << false << 0 << true << 1 << 0 << "null" << "null";
    QTest::newRow("clicks the box again after the focus went away")
        << 1 << 1 << "click>Dan Evans;away;click" << false << 0 << true << 1 << 0 << "null" << "null";
    QTest::newRow("unticks, then ticks after the focus went away, picks")
        << 2 << 1 << "click;away;click>Dan Evans" << true << 11 << true << 1 << 0 << "11" << "11";
    QTest::newRow("picks for a parent whose other parent is linked")
        << 5 << 1 << "click>Dan Evans" << true << 11 << true << 1 << 0 << "11" << "12";

    // Every tick of the user, by the mouse or by Space, with the focus kept
    // on the box between them, opens the dialog.
    for (int parent : {1, 2}) {
        const QByteArray p = "parent " + QByteArray::number(parent) + ": ";
        QTest::newRow(p + "ticks, cancels, ticks again by the mouse, cancels")
            << 1 << parent << "click>cancel;click>cancel" << false << 0 << false << 2 << 0 << "null" << "null";
        QTest::newRow(p + "ticks, cancels, ticks again by the mouse, picks")
            << 1 << parent << "click>cancel;click>Dan Evans" << true << 11 << true << 2 << 0 << "11" << "null";
        QTest::newRow(p + "ticks by Space, cancels, Space again, cancels")
            << 1 << parent << "key>cancel;space>cancel" << false << 0 << false << 2 << 0 << "null" << "null";
        QTest::newRow(p + "ticks by Space, cancels, Space again, picks")
            << 1 << parent << "key>cancel;space>Ann B. Carter" << true << 12 << true << 2 << 0 << "12" << "null";
        QTest::newRow(p + "ticks and picks, unticks, ticks again, cancels")
            << 1 << parent << "click>Dan Evans;click;click>cancel" << false << 0 << true << 2 << 0 << "null"
            << "null";
        QTest::newRow(p + "ticks and picks, unticks, ticks again, picks another")
            << 1 << parent << "click>Dan Evans;space;space>Ann B. Carter" << true << 12 << true << 2 << 0 << "12"
            << "null";
    }
    // Bob's parents are linked to Ann (12) and Dan (11).
    QTest::newRow("a stored link unticked and ticked again, cancels")
        << 2 << 1 << "click;click>cancel" << false << 0 << true << 1 << 0 << "null" << "11";
    QTest::newRow("a stored link unticked and ticked again by Space, picks")
        << 2 << 2 << "key;space>Ann B. Carter" << true << 12 << true << 1 << 0 << "12" << "12";
}

void tst_parentDenLeader::netResults()
{
    QFETCH(int, position);
    QFETCH(int, parent);
    QFETCH(QString, script);
    QFETCH(bool, ticked);
    QFETCH(int, link);
    QFETCH(bool, save);
    QFETCH(int, dialogs);
    QFETCH(int, messages);
    QFETCH(QString, stored);
    QFETCH(QString, other);
    LinkDb db;
    frmScouts* w = db.openOn(position, parent);
    QVERIFY(w);
    const int scout = w->CurrentScoutSID;
    QVERIFY(!w->cmdSave->isEnabled());
    db.run(parent, script);
    QCOMPARE(db.unexpected, 0);
    QCOMPARE(db.box(parent)->isChecked(), ticked);
    QCOMPARE(db.link(parent), link);
    QCOMPARE(w->cmdSave->isEnabled(), save);
    QCOMPARE(db.dialogs.size(), dialogs);
    QCOMPARE(db.noDenMessages(), messages);
    QCOMPARE(db.boxes.count(), messages);
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.stored(scout, parent), stored);
    QCOMPARE(db.stored(scout, 3 - parent), other);
    // A box shows a tick only while an adult is linked.
    QCOMPARE(db.box(parent)->isChecked(), stored != QLatin1String("null"));
}

void tst_parentDenLeader::wolfDenLeadersListed()
{
    LinkDb db;
    frmScouts* w = db.openOn(1, 1);
    QVERIFY(w);
    QCOMPARE(w->comDen->currentText(), QStringLiteral("Wolf Den 3"));
    db.run(1, QStringLiteral("click>Dan Evans"));
    // Ordered by first name, initial and last name; the pack-only adult and
    // the other den's leaders are not listed.
    QCOMPARE(db.dialogs, (QList<QStringList>{{"Ann B. Carter", "Dan Evans"}}));
    QVERIFY(w->chkP1DenLeader->isChecked());
    w->cmdSave->click();
    QCOMPARE(db.stored(1, 1), QStringLiteral("11"));
    QCOMPARE(db.stored(1, 2), QStringLiteral("null"));
    // Shown again after the save: ticked, with the link.
    QVERIFY(w->chkP1DenLeader->isChecked());
    QCOMPARE(w->Parent1LeaderSID, 11);
}

void tst_parentDenLeader::noDenMessage_data()
{
    QTest::addColumn<int>("parent");
    QTest::addColumn<bool>("newScout");
    QTest::addColumn<QString>("denText"); // typed into a new scout's den box; "keep" types nothing
    QTest::newRow("first parent") << 1 << false << "keep";
    QTest::newRow("second parent") << 2 << false << "keep";
    QTest::newRow("a new scout whose den box was emptied") << 1 << true << "";
    QTest::newRow("a new scout, the den box as New leaves it") << 1 << true << "keep";
    QTest::newRow("a new scout, second parent, the den box as New leaves it") << 2 << true << "keep";
    QTest::newRow("a new scout whose den box holds blanks") << 1 << true << "   ";
}

void tst_parentDenLeader::noDenMessage()
{
    QFETCH(int, parent);
    QFETCH(bool, newScout);
    QFETCH(QString, denText);
    LinkDb db;
    frmScouts* w = db.openOn(newScout ? 1 : 3, parent);
    QVERIFY(w);
    if (newScout) {
        w->cmdNew->click();
        if (denText != QLatin1String("keep"))
            w->comDen->setEditText(denText);
        w->SSTab1->setCurrentIndex(parent - 1);
    }
    db.run(parent, QStringLiteral("click"));
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, kNoDen);
    QCOMPARE(db.boxes.last().title, QStringLiteral("Assignement Error"));
    QCOMPARE(db.boxes.last().buttons, int(vbOKOnly));
    QVERIFY(!db.box(parent)->isChecked());
    QCOMPARE(db.link(parent), 0);
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(db.dialogs.size(), 0);
}

void tst_parentDenLeader::cancelWritesNullOnlyAtSave()
{
    // Bob's first parent is linked to Ann: untick, then tick again and cancel
    // the dialog. The stored link goes only with a save.
    LinkDb db;
    frmScouts* w = db.openOn(2, 1);
    QVERIFY(w);
    db.run(1, QStringLiteral("click;away;click>cancel"));
    QCOMPARE(db.dialogs.size(), 1);
    QVERIFY(!w->chkP1DenLeader->isChecked());
    QCOMPARE(w->Parent1LeaderSID, 0);
    QCOMPARE(db.stored(2, 1), QStringLiteral("12"));
    QVERIFY(w->cmdSave->isEnabled()); // the untick before is still unsaved
    w->cmdSave->click();
    QCOMPARE(db.stored(2, 1), QStringLiteral("null"));
    QCOMPARE(db.stored(2, 2), QStringLiteral("11"));
}

void tst_parentDenLeader::storedLinkTicksWithoutDialog()
{
    LinkDb db;
    frmScouts* w = db.openOn(1, 1);
    QVERIFY(w);
    QVERIFY(!w->chkP1DenLeader->isChecked());
    w->cmdNext->click(); // Bob
    QVERIFY(w->chkP1DenLeader->isChecked());
    QVERIFY(w->chkP2DenLeader->isChecked());
    QCOMPARE(w->Parent1LeaderSID, 12);
    QCOMPARE(w->Parent2LeaderSID, 11);
    QVERIFY(!w->cmdSave->isEnabled());
    w->cmdNext->click(); // Cal: no links
    QVERIFY(!w->chkP1DenLeader->isChecked());
    QCOMPARE(w->Parent1LeaderSID, 0);
    QCOMPARE(db.dialogs.size(), 0);
    QCOMPARE(db.unexpected, 0);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_parentDenLeader::denTextNamingNoDenListsNone()
{
    LinkDb db;
    frmScouts* w = db.openOn(1, 1);
    QVERIFY(w);
    db.run(1, QStringLiteral("den:Wolf Den;click>select"));
    QCOMPARE(w->GetDenSIDPub(), -1);
    QCOMPARE(db.dialogs, QList<QStringList>{QStringList()});
    QVERIFY(!w->chkP1DenLeader->isChecked());
    QCOMPARE(db.boxes.count(), 0);
}

void tst_parentDenLeader::loadErrorReported()
{
    LinkDb db;
    frmScouts* w = db.openOn(1, 1);
    QVERIFY(w);
    MainDB.QueryDefs().Delete(QStringLiteral("Scouts_Parents_As_DenLeader"));
    db.run(1, QStringLiteral("click>select"));
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.dialogs, QList<QStringList>{QStringList()});
    QVERIFY(!w->chkP1DenLeader->isChecked());
    QCOMPARE(w->Parent1LeaderSID, 0);
}

void tst_parentDenLeader::publicOperations()
{
    LinkDb db;
    frmScouts* w = db.openOn(4, 1);
    QVERIFY(w);
    QCOMPARE(w->GetDenSIDPub(), 2);
    w->SetParentDenLeaderSID(13);
    QCOMPARE(w->ChosenLeaderSID, 13);
    QVERIFY(Windows::IsRegistered(QStringLiteral("dlgSelectAdultLink")));
    // The dialog as the program makes it.
    auto* d = new dlgSelectAdultLink;
    QCOMPARE(d->windowTitle(), QStringLiteral("Select Den Leader"));
    QCOMPARE(d->cmdSelect->text(), QStringLiteral("&Select"));
    QCOMPARE(d->cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(d->lstDenLeaders->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(d->lstDenLeaders->count(), 0); // Bear Den 4 has no leaders
    delete d;
}

// ---------------------------------------------------------------------------
// Faults mended

void tst_parentDenLeader::linkZeroWrittenAsNull()
{
    // Untick, then tick again without the box losing the focus, and cancel
    // the dialog: no adult is linked, and the save writes Null, not 0.
    LinkDb db;
    frmScouts* w = db.openOn(2, 1);
    QVERIFY(w);
    db.run(1, QStringLiteral("click;click>cancel"));
    QVERIFY(!w->chkP1DenLeader->isChecked());
    QCOMPARE(w->Parent1LeaderSID, 0);
    QCOMPARE(db.dialogs.size(), 1);
    QVERIFY(w->cmdSave->isEnabled()); // the untick before is still unsaved
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.stored(2, 1), QStringLiteral("null"));
    QCOMPARE(db.stored(2, 2), QStringLiteral("11"));
    QVERIFY(!w->chkP1DenLeader->isChecked()); // shown again as stored
}

void tst_parentDenLeader::emptyPickKeepsEarlierEdits_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("the dialog's frame") << "frame";
    QTest::newRow("Select with nothing picked") << "select";
}

void tst_parentDenLeader::emptyPickKeepsEarlierEdits()
{
    QFETCH(QString, answer);
    LinkDb db;
    frmScouts* w = db.openOn(1, 1);
    QVERIFY(w);
    db.run(1, QStringLiteral("edit;click>") + answer);
    QVERIFY(!w->chkP1DenLeader->isChecked());
    QCOMPARE(w->Parent1LeaderSID, 0);
    QVERIFY(w->cmdSave->isEnabled());
    // Leaving the scout still asks; Yes stores the edit.
    db.boxes.queue(vbYes);
    w->cmdNext->click();
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(db.field(1, QStringLiteral("Parent_Name1")).toString(), QStringLiteral("x"));
    QCOMPARE(db.stored(1, 1), QStringLiteral("null"));
}

void tst_parentDenLeader::showingNextScoutOpensNoDialog()
{
    // The focus came to the box, then went to the list, where Bob is picked:
    // showing Bob ticks the box by the program, which opens no dialog.
    LinkDb db;
    frmScouts* w = db.openOn(1, 1);
    QVERIFY(w);
    w->chkP1DenLeader->setFocus(Qt::TabFocusReason);
    QVERIFY(!w->Parent1BoxFocused); // the focus alone is no change of the user's
    QListWidget* list = w->lbScouts;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(w->CurrentScoutSID, 2);
    QVERIFY(w->chkP1DenLeader->isChecked());
    QCOMPARE(w->Parent1LeaderSID, 12);
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.dialogs.size(), 0);
    QCOMPARE(db.unexpected, 0);
    QCOMPARE(db.boxes.count(), 0);
}

QTEST_MAIN(tst_parentDenLeader)
#include "tst_parentDenLeader.moc"
