// The per-person award adders (the scout's and the adult's "Add Awards"):
// the award catalogue with its ticks, the collected list and the four move
// buttons, the date box, Add and Cancel, the rows written and the person
// window's award history; each case runs on every adder.

#include "AdderFixture.h"

#include "core/dlgCalendar.h"

#include <QApplication>
#include <QCalendarWidget>

// Drives each person's award adder through the fixture. Every data function builds its rows from
// adderSides(), so each case runs once per side. A case makes a side, opens the person window and
// then the adder, either directly with openAdder() or modally through runAdder(). The checks read
// the adder's two lists and its parallel AwardTexts and InsigniaSIDs arrays, the message boxes and
// error reports the side collects, the rows written to the side's table, and the history shown in
// the person window. cleanup() unloads every window so that no adder or person window carries over
// into the next case.
class tst_awardAdders : public QObject {
    Q_OBJECT

private slots:
    // Runs after every case, passed or failed, so a dialog left open by a failed check cannot leak
    // into the next case.
    void cleanup() { unloadAllWindows(); }

    void controls_data() { sides(); }
    void controls();
    void emptyCatalogue_data() { sides(); }
    void emptyCatalogue();
    void catalogueInTheReadersOrder_data() { sides(); }
    void catalogueInTheReadersOrder();
    void moves_data();
    void moves();
    void hourglassWhileMoving_data();
    void hourglassWhileMoving();
    void addWritesRows_data() { sides(); }
    void addWritesRows();
    void yearWithLeadingZeros_data();
    void yearWithLeadingZeros();
    void addRefused_data();
    void addRefused();
    void keys_data();
    void keys();
    void closingWritesNothing_data();
    void closingWritesNothing();
    void sameNameAndTypeTakeFirstId_data();
    void sameNameAndTypeTakeFirstId();
    void calendar_data();
    void calendar();
    void eachOpeningStartsEmpty_data() { sides(); }
    void eachOpeningStartsEmpty();

    // Faults mended.
    void refusedRowWritesNone_data();
    void refusedRowWritesNone();
    void longAwardsShowWhole_data() { sides(); }
    void longAwardsShowWhole();

private:
    // Shared data function: one column "person" and one row per side that adderSides() returns,
    // each row named by its side.
    static void sides();
};

// Crosses every side with both raise actions the trigger in refusedRowWritesNone can take, so each
// side gives two rows, named like "<side>, Abort".
void tst_awardAdders::refusedRowWritesNone_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("raise");
    for (const QString& side : adderSides())
        for (const char* raise : {"Abort", "Rollback"})
            QTest::addRow("%s, %s", qPrintable(side), raise) << side << QString::fromLatin1(raise);
}

void tst_awardAdders::sides()
{
    QTest::addColumn<QString>("person");
    for (const QString& side : adderSides())
        QTest::newRow(qPrintable(side)) << side;
}

// Checks the adder as it opens: captions, the frames that hold each list, extended selection in
// the collected list, Add as the default button, and the four-award catalogue shown unticked with
// an empty date and nothing collected.
void tst_awardAdders::controls()
{
    QFETCH(QString, person);
    auto side = makeSide(person);
    side->openPersonWindow();
    PersonAwardAdder* d = side->openAdder();
    QVERIFY(d);
    QCOMPARE(d->objectName(), side->adderSlot());
    QCOMPARE(d->windowTitle(), QStringLiteral("Add Awards"));
    QCOMPARE(d->Label1->text(), QStringLiteral("Date Assigned:"));
    QCOMPARE(d->fraSelected->title(), QStringLiteral("Selected Awards to Add"));
    QCOMPARE(d->fraAwardList->title(), QStringLiteral("Awards List"));
    QVERIFY(d->fraSelected->isAncestorOf(d->lbSelected));
    QVERIFY(d->fraAwardList->isAncestorOf(d->lbAwardList));
    QCOMPARE(d->lbSelected->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(d->cmdSelectSelected->text(), QStringLiteral("<"));
    QCOMPARE(d->cmdRemoveSelected->text(), QStringLiteral(">"));
    QCOMPARE(d->cmdSelectAll->text(), QStringLiteral("<<"));
    QCOMPARE(d->cmdRemoveAll->text(), QStringLiteral(">>"));
    QPushButton* add = side->addButton(d);
    QVERIFY(add);
    QCOMPARE(add->text(), QStringLiteral("&Add"));
    QVERIFY(add->isDefault());
    QCOMPARE(d->cmdCancel->text(), QStringLiteral("&Cancel"));

    // The whole catalogue sorted by text, none ticked; the arrays in reading
    // order (name, then type).
    QCOMPARE(letters(entries(d->lbAwardList)), QStringLiteral("ABCW"));
    for (QListWidgetItem* item : entries(d->lbAwardList))
        QCOMPARE(item->checkState(), Qt::Unchecked);
    // AwardTexts and InsigniaSIDs are parallel by index: Arrow Patch has id 2, Bobcat Rank
    // Advancement 3, Compass Pin 4 and Whittling Belt Loop 1. The ids therefore follow the sorted
    // texts, not the id order.
    QCOMPARE(int(d->AwardCount), 4);
    QCOMPARE(d->AwardTexts,
             (QStringList{"Arrow Patch", "Bobcat Rank Advancement", "Compass Pin", "Whittling Belt Loop"}));
    QCOMPARE(d->InsigniaSIDs, (QVector<qint16>{2, 3, 4, 1}));
    QCOMPARE(d->txtAssignedDate->text(), QString());
    QCOMPARE(d->lbSelected->count(), 0);
}

// With every catalogue row deleted before opening, each of the four move buttons must do nothing
// and raise no error report.
void tst_awardAdders::emptyCatalogue()
{
    QFETCH(QString, person);
    auto side = makeSide(person);
    MainDB.Execute(QStringLiteral("Delete From Insignias"));
    side->openPersonWindow();
    PersonAwardAdder* d = side->openAdder();
    QCOMPARE(d->lbAwardList->count(), 0);
    QCOMPARE(int(d->AwardCount), 0);
    // Each step of the script, separated by semicolons, is one of the four moves, run here on
    // empty lists.
    runScript(d, QStringLiteral("<;<<;>;>>"));
    QCOMPARE(d->lbSelected->count(), 0);
    QCOMPARE(side->errors().reports.size(), 0);
}

// The award list in the catalogue's order: letter case aside, a letter with
// an accent beside the same letter without it.
void tst_awardAdders::catalogueInTheReadersOrder()
{
    QFETCH(QString, person);
    auto side = makeSide(person);
    MainDB.Execute(QStringLiteral("Delete From Insignias"));
    // Inserted with ids 1 to 5 in this order and all of type Patch, so each shown text is the name
    // followed by " Patch".
    const QStringList names{"Zoo Trip", "Émile Award", "eagle", "Ábaco", "Arrow"};
    for (qsizetype k = 0; k < names.size(); ++k)
        MainDB.Execute(QStringLiteral("Insert Into Insignias (Insignia_SID, Insignia_Name, Insignia_Type, Description) "
                                      "Values (?, ?, 'Patch', ' ')"),
                       {int(k) + 1, names[k]});
    side->openPersonWindow();
    PersonAwardAdder* d = side->openAdder();
    const QStringList ordered{"Ábaco Patch", "Arrow Patch", "eagle Patch", "Émile Award Patch", "Zoo Trip Patch"};
    QStringList shown;
    for (QListWidgetItem* item : entries(d->lbAwardList))
        shown << item->text();
    QCOMPARE(shown, ordered);
    QCOMPARE(d->AwardTexts, ordered);
    // Traced through the insert order: Ábaco is id 4, Arrow 5, eagle 3, Émile Award 2 and Zoo Trip
    // 1, which gives {4, 5, 3, 2, 1}. A plain code-point sort would instead put Zoo Trip second,
    // before the lower-case and accented names.
    QCOMPARE(d->InsigniaSIDs, (QVector<qint16>{4, 5, 3, 2, 1}));
}

// Each row holds a script run on a fresh adder, then the letters expected in the collected list
// and the letters expected ticked in the catalogue. The two are equal in every row, so a tick and
// membership in the collected list always change together.
void tst_awardAdders::moves_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("ticked");
    for (const QString& side : adderSides()) {
        // Returns a pointer to the new row so that the rows below can stream into it through
        // *row(...). Each row name is prefixed by the side.
        auto row = [&](const char* name) { return &QTest::newRow(qPrintable(side + QStringLiteral(": ") + name)); };
        *row("a tick collects, sorted") << side << "+W;+A" << "AW" << "AW";
        *row("tick three, untick one") << side << "+A;+C;+W;-C" << "AW" << "AW";
        *row("double-click unticks") << side << "+A;+C;+W;dbl C" << "AW" << "AW";
        *row("double-click the last one") << side << "+B;dbl B" << "" << "";
        *row(">> with nothing highlighted") << side << "+A;+B;+C;>>" << "" << "";
        *row("< with the first award current") << side << "cur A;<" << "A" << "A";
        *row("< on a ticked award adds nothing") << side << "+A;cur A;<" << "A" << "A";
        *row("< with no current award") << side << "cur -;<" << "" << "";
        *row("< at opening: no current award") << side << "<" << "" << "";
        *row("<< after some ticks") << side << "+B;+W;<<" << "ABCW" << "ABCW";
        *row("<< twice") << side << "<<;<<" << "ABCW" << "ABCW";
        *row("> with two of four highlighted") << side << "<<;hl BW;>" << "AC" << "AC";
        *row("> with nothing current") << side << "+A;+B;>" << "AB" << "AB";
        *row("> with one highlighted") << side << "+A;+B;hl A;>" << "B" << "B";
        *row(">> then tick again") << side << "<<;>>;+C" << "C" << "C";
        *row("< after a removal keeps the current award") << side << "cur W;+A;hl A;>;<" << "W" << "W";
    }
}

// No move may show a message box or write a row; only the two lists change.
void tst_awardAdders::moves()
{
    QFETCH(QString, person);
    QFETCH(QString, script);
    QFETCH(QString, selected);
    QFETCH(QString, ticked);
    auto side = makeSide(person);
    side->openPersonWindow();
    PersonAwardAdder* d = side->openAdder();
    runScript(d, script);
    QCOMPARE(selectedLetters(d), selected);
    QCOMPARE(tickedLetters(d), ticked);
    QCOMPARE(side->boxes().count(), 0);
    QCOMPARE(side->rows(), 0);
}

// Each row prepares the lists with "before" and then runs the single move under test: << with one
// award already collected, > with two of four highlighted, and >> with all four collected.
void tst_awardAdders::hourglassWhileMoving_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("move");
    for (const QString& side : adderSides()) {
        QTest::newRow(qPrintable(side + QStringLiteral(": <<"))) << side << "+A" << "<<";
        QTest::newRow(qPrintable(side + QStringLiteral(": >"))) << side << "<<;hl AC" << ">";
        QTest::newRow(qPrintable(side + QStringLiteral(": >>"))) << side << "<<" << ">>";
    }
}

void tst_awardAdders::hourglassWhileMoving()
{
    QFETCH(QString, person);
    QFETCH(QString, before);
    QFETCH(QString, move);
    auto side = makeSide(person);
    side->openPersonWindow();
    PersonAwardAdder* d = side->openAdder();
    runScript(d, before);
    // What the lists and the pointer were each time the collected list changed.
    QStringList seen;
    // Called on each insertion or removal in the collected list's model, so it samples the cursor
    // and the lists in the middle of a move, while the move is still running.
    auto note = [&] {
        const QCursor* c = QApplication::overrideCursor();
        seen << QStringLiteral("%1%2%3")
                    .arg(c && c->shape() == Qt::WaitCursor ? "wait" : "arrow")
                    .arg(d->lbSelected->isEnabled() ? " on" : " off")
                    .arg(d->lbAwardList->isEnabled() ? " on" : " off");
    };
    // Connected with the adder as context, so the lambda is dropped when the adder is destroyed.
    // Because the setup script ran earlier, only the move below is observed.
    connect(d->lbSelected->model(), &QAbstractItemModel::rowsInserted, d, note);
    connect(d->lbSelected->model(), &QAbstractItemModel::rowsRemoved, d, note);
    runScript(d, move);
    QVERIFY(!seen.isEmpty());
    // Every sample must show the wait cursor with both lists disabled. After the move, the
    // override cursor must be gone and both lists enabled again.
    QCOMPARE(seen.count(QStringLiteral("wait off off")), seen.size());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(d->lbSelected->isEnabled());
    QVERIFY(d->lbAwardList->isEnabled());
}

// Collects W and A, dates them 3/5/2004 and clicks Add inside runAdder. The adder must then close
// and be unloaded, which the QPointer shows by becoming null.
void tst_awardAdders::addWritesRows()
{
    QFETCH(QString, person);
    auto side = makeSide(person);
    side->openPersonWindow();
    const int sid = side->personOnScreen();
    QVERIFY(sid > 0);
    QPointer<PersonAwardAdder> shown;
    QVERIFY(runAdder(*side, [&](PersonAwardAdder* d) {
        shown = d;
        runScript(d, QStringLiteral("+W;+A"));
        d->txtAssignedDate->setText(QStringLiteral("3/5/2004"));
        side->addButton(d)->click();
    }));
    QVERIFY(shown.isNull()); // closed and unloaded
    // No quantity: empty, which counts as one.
    QCOMPARE(side->given(), (QStringList{QStringLiteral("%1|2|2004-03-05|2004|3|<null>").arg(sid),
                                         QStringLiteral("%1|1|2004-03-05|2004|3|<null>").arg(sid)}));
    // Both shown, whatever order the history gives awards of one date.
    QStringList history = side->historyRows();
    // The given rows checked above come in list order: Arrow (id 2) before Whittling (id 1). The
    // date 3/5/2004 is read month first and stored as 2004-03-05, with year 2004 and month 3.
    // Sorting the history makes its check independent of how awards of one date are ordered.
    history.sort();
    QCOMPARE(history, (QStringList{"3/5/2004 | Arrow Patch", "3/5/2004 | Whittling Belt Loop"}));
    QCOMPARE(side->boxes().count(), 0);
    QCOMPARE(side->errors().reports.size(), 0);
}

// A year written with two leading zeros is the two-digit year it writes: no
// date before the year 100 is stored.
void tst_awardAdders::yearWithLeadingZeros_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // "date|year|month"
    // Three typed dates: year 0024 is stored as 2024, 0099 as 1999 and 0001 as 2001. The leading
    // zeros are dropped and the two digits left are read as a two-digit year.
    for (const QString& side : adderSides()) {
        for (const auto& [typed, stored] : QList<QPair<const char*, const char*>>{
                 {"1/5/0024", "2024-01-05|2024|1"}, {"1/1/0099", "1999-01-01|1999|1"}, {"1/1/0001", "2001-01-01|2001|1"}})
            QTest::newRow(qPrintable(side + QStringLiteral(": ") + QLatin1String(typed))) << side << typed << stored;
    }
}

void tst_awardAdders::yearWithLeadingZeros()
{
    QFETCH(QString, person);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    auto side = makeSide(person);
    side->openPersonWindow();
    const int sid = side->personOnScreen();
    QVERIFY(sid > 0);
    QVERIFY(runAdder(*side, [&](PersonAwardAdder* d) {
        runScript(d, QStringLiteral("+A"));
        d->txtAssignedDate->setText(typed);
        side->addButton(d)->click();
    }));
    // The expected row is the person id, award A's id 2, the stored date, year and month from the
    // data row, and a null quantity.
    QCOMPARE(side->given(), (QStringList{QStringLiteral("%1|2|%2|<null>").arg(sid).arg(stored)}));
    QCOMPARE(side->boxes().count(), 0);
    QCOMPARE(side->errors().reports.size(), 0);
}

void tst_awardAdders::addRefused_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("title");  // of the message shown; "" for none
    QTest::addColumn<bool>("stays");     // the dialog stays open
    // The message for an invalid date carries the application title as its title, while the
    // missing-date message has its own.
    const QString invalid = AppTitle;
    // Across these rows, a badly formed date is refused even with nothing collected, while an
    // empty date is refused only when awards are collected. With nothing collected, an empty date
    // or a valid one closes the adder without a message.
    for (const QString& side : adderSides()) {
        auto row = [&](const char* name) { return &QTest::newRow(qPrintable(side + QStringLiteral(": ") + name)); };
        *row("no date with awards") << side << "+A;+C" << "" << "Missing Date" << true;
        *row("no date") << side << "+A" << "" << "Missing Date" << true;
        *row("a date that is no date") << side << "+A;+C" << "2/30/2004" << invalid << true;
        *row("a text that is no date") << side << "+A" << "soon" << invalid << true;
        // The date is checked before anything else, also with nothing collected.
        *row("nothing collected, no date") << side << "" << "soon" << invalid << true;
        *row("nothing collected, empty date") << side << "" << "" << "" << false;
        *row("nothing collected, a date") << side << "+A;-A" << "3/5/2004" << "" << false;
    }
}

// The history is captured before the adder opens, so the case can show that it stays unchanged. No
// row is written in any of these cases.
void tst_awardAdders::addRefused()
{
    QFETCH(QString, person);
    QFETCH(QString, script);
    QFETCH(QString, date);
    QFETCH(QString, title);
    QFETCH(bool, stays);
    auto side = makeSide(person);
    side->openPersonWindow();
    const QStringList history = side->historyRows();
    PersonAwardAdder* d = side->openAdder();
    QPointer<PersonAwardAdder> guard(d);
    runScript(d, script);
    const QString selected = selectedLetters(d);
    d->txtAssignedDate->setText(date);
    side->addButton(d)->click();
    QCOMPARE(side->rows(), 0);
    QCOMPARE(side->historyRows(), history);
    if (title.isEmpty()) {
        QCOMPARE(side->boxes().count(), 0);
    } else {
        QCOMPARE(side->boxes().count(), 1);
        QCOMPARE(side->boxes().last().title, title);
        QCOMPARE(side->boxes().last().buttons, int(vbOKOnly));
        if (title == QLatin1String("Missing Date"))
            QCOMPARE(side->boxes().last().prompt, QStringLiteral("Please select an Assigned Date."));
        else
            QVERIFY(side->boxes().last().prompt.startsWith(QStringLiteral("Invalid Date format")));
    }
    // A refused Add keeps the dialog open with its collected awards and typed date, and puts the
    // focus back in the date box. Otherwise the dialog closes or hides; QTRY_VERIFY waits for the
    // event loop to carry that out.
    if (stays) {
        QVERIFY(guard);
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), d->txtAssignedDate);
        QCOMPARE(selectedLetters(d), selected);
        QCOMPARE(d->txtAssignedDate->text(), date);
    } else {
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    }
}

// Return adds the two collected awards, B and C, so two rows are written and two history lines
// shown; Escape cancels and writes none.
void tst_awardAdders::keys_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("rows");
    for (const QString& side : adderSides()) {
        QTest::newRow(qPrintable(side + QStringLiteral(": Enter presses Add"))) << side << int(Qt::Key_Return) << 2;
        QTest::newRow(qPrintable(side + QStringLiteral(": Esc cancels"))) << side << int(Qt::Key_Escape) << 0;
    }
}

void tst_awardAdders::keys()
{
    QFETCH(QString, person);
    QFETCH(int, key);
    QFETCH(int, rows);
    auto side = makeSide(person);
    side->openPersonWindow();
    QPointer<PersonAwardAdder> shown;
    QVERIFY(runAdder(*side, [&](PersonAwardAdder* d) {
        shown = d;
        runScript(d, QStringLiteral("+B;+C"));
        d->txtAssignedDate->setText(QStringLiteral("10/2/2003"));
        // The key is sent to the date box, not to a button, so Return reaches Add only as the
        // dialog's default button.
        QTest::keyClick(d->txtAssignedDate, Qt::Key(key));
        QVERIFY(!d->isVisible());
    }));
    QVERIFY(shown.isNull());
    QCOMPARE(side->rows(), rows);
    QCOMPARE(side->historyRows().size(), rows);
}

void tst_awardAdders::closingWritesNothing_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<bool>("byFrame");
    for (const QString& side : adderSides()) {
        QTest::newRow(qPrintable(side + QStringLiteral(": Cancel"))) << side << false;
        QTest::newRow(qPrintable(side + QStringLiteral(": the frame"))) << side << true;
    }
}

// Closing by the frame and clicking Cancel must both hide the adder and write nothing, even with
// the whole catalogue collected and a valid date typed.
void tst_awardAdders::closingWritesNothing()
{
    QFETCH(QString, person);
    QFETCH(bool, byFrame);
    auto side = makeSide(person);
    side->openPersonWindow();
    QVERIFY(runAdder(*side, [&](PersonAwardAdder* d) {
        runScript(d, QStringLiteral("<<"));
        d->txtAssignedDate->setText(QStringLiteral("10/2/2003"));
        if (byFrame)
            d->close();
        else
            d->cmdCancel->click();
        QVERIFY(!d->isVisible());
    }));
    QCOMPARE(side->rows(), 0);
    QCOMPARE(side->boxes().count(), 0);
}

void tst_awardAdders::sameNameAndTypeTakeFirstId_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<int>("entry");
    for (const QString& side : adderSides()) {
        QTest::newRow(qPrintable(side + QStringLiteral(": the first entry ticked"))) << side << 0;
        QTest::newRow(qPrintable(side + QStringLiteral(": the second entry ticked"))) << side << 1;
    }
}

// A second Compass Pin with id 9 sorts beside the first, so the list reads ABCCW with the twins at
// rows 2 and 3. Whichever twin is ticked, the row must carry the id of the twin that comes first
// in AwardTexts.
void tst_awardAdders::sameNameAndTypeTakeFirstId()
{
    QFETCH(QString, person);
    QFETCH(int, entry);
    auto side = makeSide(person);
    addInsignia(9, QStringLiteral("Compass"), QStringLiteral("Pin")); // C's twin
    side->openPersonWindow();
    const int sid = side->personOnScreen();
    PersonAwardAdder* d = side->openAdder();
    QCOMPARE(letters(entries(d->lbAwardList)), QStringLiteral("ABCCW"));
    // The twin read first is the one whose id the rows get.
    const int first = d->InsigniaSIDs.at(d->AwardTexts.indexOf(QStringLiteral("Compass Pin")));
    QCOMPARE(d->AwardTexts.count(QStringLiteral("Compass Pin")), 2);
    // Ticking either twin collects a single C, as the check on the collected letters shows.
    d->lbAwardList->item(2 + entry)->setCheckState(Qt::Checked);
    QCOMPARE(selectedLetters(d), QStringLiteral("C"));
    d->txtAssignedDate->setText(QStringLiteral("3/5/2004"));
    side->addButton(d)->click();
    QCOMPARE(side->given().size(), 1);
    // Only the person id and award id at the start of the row are checked.
    QVERIFY(side->given().first().startsWith(QStringLiteral("%1|%2|").arg(sid).arg(first)));
}

void tst_awardAdders::calendar_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<bool>("pick");
    for (const QString& side : adderSides()) {
        QTest::newRow(qPrintable(side + QStringLiteral(": a date picked"))) << side << true;
        QTest::newRow(qPrintable(side + QStringLiteral(": cancelled"))) << side << false;
    }
}

// Double-clicking the date box opens the calendar modally, and the handler picks 5 March 2004. The
// date box shows 3/5/2004, month first, only when the date is taken; on cancel it keeps 1/1/2000.
void tst_awardAdders::calendar()
{
    QFETCH(QString, person);
    QFETCH(bool, pick);
    auto side = makeSide(person);
    side->openPersonWindow();
    PersonAwardAdder* d = side->openAdder();
    d->txtAssignedDate->setText(QStringLiteral("1/1/2000"));
    const QDate day(2004, 3, 5);
    onNextModal([pick, day](QWidget* w) {
        auto* cal = qobject_cast<dlgCalendar*>(w);
        // Any other modal is closed so that its loop returns and the case fails on the check below
        // instead of hanging.
        if (!cal) {
            w->close();
            return;
        }
        cal->ccCalendar->setSelectedDate(day);
        if (pick)
            cal->cmdSelectDate->click();
        else
            cal->cmdCancel->click();
    });
    QTest::mouseDClick(d->txtAssignedDate, Qt::LeftButton);
    QCOMPARE(d->txtAssignedDate->text(), pick ? QStringLiteral("3/5/2004") : QStringLiteral("1/1/2000"));
}

// Cancels one session with two awards and a date, then opens the adder again. The second opening
// must show no date, nothing collected and nothing ticked. The "?" starting values make the checks
// fail if the second lambda never ran.
void tst_awardAdders::eachOpeningStartsEmpty()
{
    QFETCH(QString, person);
    auto side = makeSide(person);
    side->openPersonWindow();
    QVERIFY(runAdder(*side, [&](PersonAwardAdder* d) {
        runScript(d, QStringLiteral("+A;+C"));
        d->txtAssignedDate->setText(QStringLiteral("3/5/2004"));
        d->cmdCancel->click();
    }));
    QString date = QStringLiteral("?"), selected = QStringLiteral("?"), ticked = QStringLiteral("?");
    QVERIFY(runAdder(*side, [&](PersonAwardAdder* d) {
        date = d->txtAssignedDate->text();
        selected = selectedLetters(d);
        ticked = tickedLetters(d);
        d->cmdCancel->click();
    }));
    QCOMPARE(date, QString());
    QCOMPARE(selected, QString());
    QCOMPARE(ticked, QString());
}

// ---------------------------------------------------------------------------
// Faults mended

void tst_awardAdders::refusedRowWritesNone()
{
    // The database refuses a row of award B: the rows of one Add are written
    // all together or not at all.
    QFETCH(QString, person);
    QFETCH(QString, raise);
    auto side = makeSide(person);
    side->openPersonWindow();
    const int sid = side->personOnScreen();
    // A trigger on the side's table refuses any row for Insignia_SID 3 (award B), using the raise
    // action from the data row. A and W would be accepted on their own, so a partial write would
    // leave their rows behind.
    MainDB.Execute(QStringLiteral("Create Trigger RefuseBobcat Before Insert On %1 When New.Insignia_SID = 3 "
                                  "Begin Select Raise(%2, 'refused'); End")
                       .arg(side->table(), raise));
    const QStringList history = side->historyRows();
    PersonAwardAdder* d = side->openAdder();
    QPointer<PersonAwardAdder> guard(d);
    runScript(d, QStringLiteral("+A;+B;+W"));
    d->txtAssignedDate->setText(QStringLiteral("3/5/2004"));
    side->addButton(d)->click();
    // Exactly one error report must appear, carrying the trigger's message. No rows and an
    // unchanged history show that none of the three awards stayed written, and no transaction may
    // be left open.
    QCOMPARE(side->errors().reports.size(), 1);
    QCOMPARE(side->errors().reports.first().description, QStringLiteral("refused"));
    QCOMPARE(side->rows(), 0);
    QCOMPARE(side->historyRows(), history);
    QVERIFY(guard && d->isVisible());
    QCOMPARE(selectedLetters(d), QStringLiteral("ABW"));
    QCOMPARE(tickedLetters(d), QStringLiteral("ABW"));
    QCOMPARE(d->txtAssignedDate->text(), QStringLiteral("3/5/2004"));
    QVERIFY(!MainDB.InTransaction());

    // A second try, once the database takes the rows, gives each award once.
    MainDB.Execute(QStringLiteral("Drop Trigger RefuseBobcat"));
    // The same dialog, still open with its lists and date, adds again once the trigger is dropped.
    // The error count stays at one.
    side->addButton(d)->click();
    QCOMPARE(side->errors().reports.size(), 1);
    QCOMPARE(side->given().size(), 3);
    // Award ids 2, 3 and 1 are A, B and W. Each must have exactly one row for the person, so the
    // refused try left nothing behind to be doubled.
    for (int award : {2, 3, 1})
        QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From %1 Where %2 = ? And Insignia_SID = ?")
                                      .arg(side->table(), side->personField()),
                          {sid, award}),
                 1);
    QCOMPARE(side->historyRows().size(), 3);
    // A successful Add closes the adder.
    QTRY_VERIFY(guard.isNull() || !guard->isVisible());
}

void tst_awardAdders::longAwardsShowWhole()
{
    QFETCH(QString, person);
    auto side = makeSide(person);
    addInsignia(20, QStringLiteral("Webelos Activity Badge: Naturalist"), QStringLiteral("Activity Badge Pin"));
    side->openPersonWindow();
    PersonAwardAdder* d = side->openAdder();
    QVERIFY(d);
    // Adds a long award with id 20, then waits until the adder is exposed so that the lists have
    // their laid-out widths before anything is measured.
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Every entry of the award list shows whole, and so it does once moved
    // to the selected list.
    for (int i = 0; i < d->lbAwardList->count(); ++i) {
        const QRect entry = d->lbAwardList->visualItemRect(d->lbAwardList->item(i));
        const int text = d->lbAwardList->fontMetrics().horizontalAdvance(d->lbAwardList->item(i)->text());
        // The text width, measured with the list's font, must fit in the viewport to the right of
        // the entry's left edge. The failure message names the entry.
        QVERIFY2(text <= d->lbAwardList->viewport()->width() - entry.left(),
                 qPrintable(d->lbAwardList->item(i)->text()));
    }
    // The collected list must be at least as wide as the catalogue list, so an entry that fits in
    // one still fits once moved.
    QVERIFY(d->lbSelected->viewport()->width() >= d->lbAwardList->viewport()->width());
}

QTEST_MAIN(tst_awardAdders)
#include "tst_awardAdders.moc"
