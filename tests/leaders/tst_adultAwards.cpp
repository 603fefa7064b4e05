// The page "Awards" of the adult window: the grid of given awards, oldest
// first, the name above it, Delete of the grid's current row, and the two
// operations the award adder calls back.

#include "AdultFixture.h"

// Each test builds its own AdultDb and opens the adult window itself. cleanup unloads every window
// after each test, so no window or registered dialog state carries over into the next test.
class tst_adultAwards : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { unloadAllWindows(); }

    void gridAndName();
    void deleteAward_data();
    void deleteAward();
    void awardMissingFromCatalogue();
    void addOpensTheAdder();
    void followsTheAdultShown();
};

namespace {

// Adams (1) has three awards given out of order and a fourth of a deleted
// award; Baker (2) none.
void addAwards(AdultDb& db)
{
    db.addDen(50, QStringLiteral("Lion"), 1);
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QStringLiteral("Q"));
    db.addAdult(2, QStringLiteral("Bob"), QStringLiteral("Baker"));
    db.addInsignia(1, QStringLiteral("Knot"), QStringLiteral("Patch"));
    // The catalogue name ends in two spaces. The expected grid text "Leader Pin Pin" shows that
    // the window trims the name before joining it to the type.
    db.addInsignia(2, QStringLiteral("Leader Pin  "), QStringLiteral("Pin"));
    db.addInsignia(3, QStringLiteral("Medal"), QStringLiteral("Medal"));
    // The three awards are given in the order March, January, February, so the grid's oldest-first
    // order cannot come from insertion order.
    db.giveAward(1, 1, QDate(2001, 3, 1));
    db.giveAward(1, 2, QDate(2001, 1, 15));
    db.giveAward(1, 3, QDate(2001, 2, 2));
}

// Counts an adult's stored award rows straight from the table, so the checks see what Delete
// removed from the file rather than what the grid shows.
int awardsOf(int adult)
{
    return rowCount(MainDB, QStringLiteral("Select * From Assigned_Awards_Adults Where Adult_SID = ?"), {adult});
}

} // namespace

void tst_adultAwards::gridAndName()
{
    AdultDb db;
    addAwards(db);
    frmAdults* w = db.open();
    // Right after opening.
    QCOMPARE(w->lblAdultName->text(), QStringLiteral(" Amy Q Adams"));
    FlexGrid* g = w->fgAdultsAwards;
    // Column 0 is narrow and unlabelled, column 1 is the date and column 2 the award name and
    // type. Column 3 of the first data row holds " 2", the id of the Leader Pin insignia given in
    // that row, with a leading space.
    QCOMPARE(g->Cols(), 4);
    QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("Date Assigned"));
    QCOMPARE(g->TextMatrix(0, 2), QStringLiteral("Award"));
    QCOMPARE(g->ColWidth(0), 200);
    QCOMPARE(g->ColWidth(1), 1500);
    QCOMPARE(g->ColWidth(2), 4000);
    QCOMPARE(g->ColWidth(3), 2000);
    QCOMPARE(g->RowHeight(0), 250);
    QCOMPARE(g->ColAlignment(1), int(flexAlignCenterCenter));
    QCOMPARE(g->ColAlignment(2), int(flexAlignLeftCenter));
    QCOMPARE(g->ColAlignment(3), int(flexAlignCenterTop));
    // Rows come as "date|name type", with month/day/year dates without leading zeros, oldest
    // first.
    QCOMPARE(db.awardRows(),
             (QStringList{"1/15/2001|Leader Pin Pin", "2/2/2001|Medal Medal", "3/1/2001|Knot Patch"}));
    QCOMPARE(g->TextMatrix(1, 3), QStringLiteral(" 2"));
    // Row 0 is the header, so row 3 is the last of Adams's three data rows, the 3/1/2001 Knot
    // Patch.
    QCOMPARE(g->Row(), 3); // the newest
    QCOMPARE(w->GetAdultSID(), 1);

    // An adult without awards: the header alone; Delete does nothing.
    w->cmdNext->click();
    QCOMPARE(w->lblAdultName->text(), QStringLiteral(" Bob Baker"));
    QCOMPARE(g->Rows(), 1);
    // With only the header row, Delete removes nothing: Adams still has three stored awards and no
    // error is reported.
    w->cmdDeleteAward->click();
    QCOMPARE(awardsOf(1), 3);
    QCOMPARE(w->GetAdultSID(), 2);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_adultAwards::deleteAward_data()
{
    // clickRow counts grid rows from 1, with the header as row 0. A value of 0 leaves the current
    // row where opening put it, on the newest award.
    QTest::addColumn<int>("clickRow"); // 0: no click
    QTest::addColumn<QStringList>("left");
    // Without a click the newest award (3/1/2001 Knot Patch) goes. Clicking row 1 deletes the
    // oldest (1/15/2001 Leader Pin) instead.
    QTest::newRow("without a click: the newest") << 0 << QStringList{"1/15/2001|Leader Pin Pin", "2/2/2001|Medal Medal"};
    QTest::newRow("after a click: that row") << 1 << QStringList{"2/2/2001|Medal Medal", "3/1/2001|Knot Patch"};
}

void tst_adultAwards::deleteAward()
{
    QFETCH(int, clickRow);
    QFETCH(QStringList, left);
    AdultDb db;
    addAwards(db);
    // Baker holds the same award on the same date as Adams's Knot Patch. Deleting it for Adams
    // must match the adult too, so awardsOf(2) stays 1.
    db.giveAward(2, 1, QDate(2001, 3, 1)); // Baker's, the same award and day
    frmAdults* w = db.open();
    if (clickRow > 0) {
        FlexGrid* g = w->fgAdultsAwards;
        // The model has no header row, so model row clickRow - 1 is grid row clickRow. For
        // example, clickRow 1 clicks model row 0 and Row() becomes 1.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(clickRow - 1, 0)).center());
        QCOMPARE(g->Row(), clickRow);
    }
    w->cmdDeleteAward->click();
    QCOMPARE(db.awardRows(), left);
    QCOMPARE(awardsOf(1), 2);
    QCOMPARE(awardsOf(2), 1); // no question, and nothing of another adult
    QCOMPARE(db.boxes.count(), 0);
    // Deleting an award leaves Save disabled, so the adult's record fields are not marked as
    // changed.
    QVERIFY(!w->cmdSave->isEnabled());
}

void tst_adultAwards::awardMissingFromCatalogue()
{
    AdultDb db;
    addAwards(db);
    // Award 9 has no catalogue entry, so no grid row shows it, but it stays stored.
    db.giveAward(1, 9, QDate(2001, 5, 5)); // no award 9 in the catalogue
    db.giveAward(1, 3, QDate(2001, 2, 2)); // the same award twice on one day
    frmAdults* w = db.open();
    QCOMPARE(db.awardRows(), (QStringList{"1/15/2001|Leader Pin Pin", "2/2/2001|Medal Medal",
                                          "2/2/2001|Medal Medal", "3/1/2001|Knot Patch"}));
    // Both identical rows go together.
    FlexGrid* g = w->fgAdultsAwards;
    // Model row 1 is grid row 2, the first of the two identical 2/2/2001 Medal rows. Delete
    // removes both stored rows with that award and date.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
    w->cmdDeleteAward->click();
    QCOMPARE(db.awardRows(), (QStringList{"1/15/2001|Leader Pin Pin", "3/1/2001|Knot Patch"}));
    // Five rows were stored: the three awards, award 9 and the duplicate Medal. The two Medal rows
    // go, leaving three, award 9 among them.
    QCOMPARE(awardsOf(1), 3); // the unlisted one stays
}

void tst_adultAwards::addOpensTheAdder()
{
    AdultDb db;
    addAwards(db);
    frmAdults* w = db.open();
    int seenSID = -1;
    // The factory for frmAddAdultAwards returns a plain dialog. Once that dialog runs, it reads
    // the adult the window shows, stores an award for that adult, calls ReloadAwardGrid and
    // accepts.
    Windows::Register(QStringLiteral("frmAddAdultAwards"), WindowKind::Modal, [&] {
        auto* d = new QDialog;
        // The zero-delay timer fires only after the dialog's modal loop has started, so accept()
        // ends that loop. With d as the context object, the call is dropped if d is destroyed
        // first.
        QTimer::singleShot(0, d, [&, d] {
            auto* adults = Windows::Find<frmAdults>(QStringLiteral("frmAdults"));
            seenSID = adults->GetAdultSID();
            db.giveAward(seenSID, 1, QDate(2002, 1, 1));
            adults->ReloadAwardGrid();
            d->accept();
        });
        return d;
    });
    w->cmdAddAward->click();
    // Unregistering means later opens do not reach a factory whose lambda captures this test's
    // locals by reference.
    Windows::Unregister(QStringLiteral("frmAddAdultAwards"));
    QCOMPARE(seenSID, 1);
    // The 2002 award sorts last, so ReloadAwardGrid re-read the stored awards and sorted them
    // again.
    QCOMPARE(db.awardRows().last(), QStringLiteral("1/1/2002|Knot Patch"));

    // During New the award buttons are off.
    w->cmdNew->click();
    QVERIFY(!w->cmdAddAward->isEnabled() && !w->cmdDeleteAward->isEnabled());
    QCOMPARE(w->fgAdultsAwards->Rows(), 1);
}

void tst_adultAwards::followsTheAdultShown()
{
    AdultDb db;
    addAwards(db);
    db.addAdult(3, QStringLiteral("Cal"), QStringLiteral("Clark"));
    db.giveAward(3, 3, QDate(2003, 3, 3));
    frmAdults* w = db.open();
    // what labels the failure message, name is the expected label text and rows is the expected
    // number of data rows.
    struct Step {
        const char* what;
        QString name;
        int rows;
    };
    auto check = [&](const Step& s) {
        QVERIFY2(w->lblAdultName->text() == s.name, s.what);
        // Rows() counts the header row, hence the + 1.
        QVERIFY2(w->fgAdultsAwards->Rows() == s.rows + 1, s.what);
    };
    w->cmdLast->click();
    check({"Last", QStringLiteral(" Cal Clark"), 1});
    w->cmdPrevious->click();
    check({"Prev", QStringLiteral(" Bob Baker"), 0});
    w->cmdFirst->click();
    check({"First", QStringLiteral(" Amy Q Adams"), 3});
    w->cmdNext->click();
    check({"Next", QStringLiteral(" Bob Baker"), 0});
    // Selecting a list row directly, without a navigation button, must reload the name and the
    // grid too. Row 2 of the list is Clark.
    w->lbAdults->setCurrentRow(2);
    check({"list", QStringLiteral(" Cal Clark"), 1});
    QCOMPARE(db.errors.reports.size(), 0);
}

QTEST_MAIN(tst_adultAwards)
#include "tst_adultAwards.moc"
