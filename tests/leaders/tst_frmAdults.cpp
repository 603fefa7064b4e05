// The adult window as a whole: the set and its filters, the list, navigation,
// the caption, the record commands, the save prompt, the keys and the
// window's states.

#include "AdultFixture.h"

#include "core/mdiPellmark.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

class tst_frmAdults : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot after every test function and every data row, so each test starts
    // with no windows open and its own open() or openAt() builds a fresh window.
    void cleanup() { unloadAllWindows(); }

    void emptyTable();
    void threeAdults();
    void listTexts_data();
    void listTexts();
    void listOrderIgnoresLetterCase_data();
    void listOrderIgnoresLetterCase();
    void newThenSave();
    void firstAdultIntoEmptySet_data();
    void firstAdultIntoEmptySet();
    void newThenCancel();
    void newThenCancelInEmptySet();
    void views_data();
    void views();
    void denFilter_data();
    void denFilter();
    void denFilterStatement();
    void fillDenListsListsInactiveDens();
    void denEntriesKeepTheirDens_data();
    void denEntriesKeepTheirDens();
    void noDenMessage();
    void deleteAdult();
    void deleteChain();
    void failedDeleteKeepsAll_data();
    void failedDeleteKeepsAll();
    void escapeAsksDelete();
    void enterKey_data();
    void enterKey();
    void closeAsksFirst();
    void registeredInFormsMenu();
    void databaseErrorReported();

    // Faults mended.
    void leavingNewRecordEndsIt_data();
    void leavingNewRecordEndsIt();
    void failedSaveInPromptStays();
};

namespace {

// The prompt of the delete question, compared character for character by deleteAdult and
// escapeAsksDelete, so it must match the window's text exactly as written here.
const QString kDeleteQuestion = QStringLiteral(
    "ARE YOU SURE YOU WANT TO DELETE THE CURRENT ADULT RECORD and all of the Adult's Award Records? The "
    "alternitive is to set the adult to inactive. This will retain all the Adult's data in the program, but "
    "disable the Adult from showing up on reports.");

} // namespace

void tst_frmAdults::emptyTable()
{
    // With no adults added, the window opens on an empty set: empty list, caption None, all
    // filters at their defaults and no message box shown.
    AdultDb db;
    frmAdults* w = db.open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Adult Information"));
    QCOMPARE(w->lbAdults->count(), 0);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("None"));
    QCOMPARE(db.buttons(), QStringLiteral("00001000")); // only New
    QVERIFY(w->cmdExit->isEnabled());
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("<All>"));
    QVERIFY(w->optActive->isChecked() && w->optOrderLastName->isChecked());
    QVERIFY(!w->tabAdult->isEnabled());
    QCOMPARE(w->tabAdult->currentIndex(), 0);
    // These fifteen inputs are the ones the window disables one by one while the set is empty; the
    // same list is reused below to check they are enabled again after New.
    const QList<QWidget*> fifteen{w->txtFirst, w->txtLast, w->txtMi, w->txtAddress, w->txtPhone,
                                  w->txtCity, w->txtState, w->txtZip, w->txtDOB, w->comActive,
                                  w->txtPackStartDate, w->txtYearsInOtherPack, w->txtYearsInScouts,
                                  w->txtWorkPhone, w->txtNote};
    for (QWidget* c : fifteen)
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    // The e-mail box is not among them; it stands on the disabled tab.
    for (QWidget* c : fifteen)
        QVERIFY(c->testAttribute(Qt::WA_ForceDisabled));
    QVERIFY(!w->txtEmail->testAttribute(Qt::WA_ForceDisabled));
    QVERIFY(!w->txtEmail->isEnabledTo(w));
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);

    // New on an empty set enables the tab and the inputs and fills defaults: Active is Y and the
    // pack start date is today in the short date format.
    w->cmdNew->click();
    QVERIFY(w->tabAdult->isEnabled());
    for (QWidget* c : fifteen)
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QCOMPARE(w->comActive->currentText(), QStringLiteral("Y"));
    QCOMPARE(w->txtPackStartDate->text(), FormatShortDate(QDate::currentDate()));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult (New)"));
    QCOMPARE(db.buttons(), QStringLiteral("00000100")); // Save alone
    // All five buttons read by newStateButtons are off while a new record is open; after a save or
    // a cancel they read 11111.
    QCOMPARE(db.newStateButtons(), QStringLiteral("00000"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmAdults::threeAdults()
{
    AdultDb db;
    // addThree puts in Adams, Baker and Clark as active adults plus the inactive Dunn, so the
    // default Active view lists three of its four adults.
    addThree(db);
    frmAdults* w = db.open();
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal"}));
    QCOMPARE(w->lbAdults->currentRow(), 0);
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 1 of 3"));
    // Reading the three button checks together, the first two digits drop to 0 on the first row
    // and the third and fourth on the last row; a middle row has all four on.
    QCOMPARE(db.buttons(), QStringLiteral("00111011"));

    w->cmdNext->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 2 of 3"));
    QCOMPARE(w->lbAdults->currentRow(), 1);
    QCOMPARE(db.buttons(), QStringLiteral("11111011"));
    w->cmdLast->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    QCOMPARE(db.buttons(), QStringLiteral("11001011"));
    w->cmdPrevious->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    w->cmdFirst->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));

    // A click and an arrow key in the list show that adult.
    QTest::mouseClick(w->lbAdults->viewport(), Qt::LeftButton, {},
                      w->lbAdults->visualItemRect(w->lbAdults->item(2)).center());
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 3 of 3"));
    // The list needs focus for the arrow key to move its current row; moving the row shows that
    // adult just as a click does.
    w->lbAdults->setFocus();
    QTest::keyClick(w->lbAdults, Qt::Key_Up);
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 2 of 3"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmAdults::listTexts_data()
{
    // The initial is a QVariant so one column can carry a null value, a real letter and a blank,
    // for the two name orders.
    QTest::addColumn<QVariant>("mi");
    QTest::addColumn<bool>("byFirstName");
    QTest::addColumn<QString>("entry");
    QTest::newRow("last name, initial") << QVariant("A") << false << "Smith, John A.";
    QTest::newRow("first name, initial") << QVariant("A") << true << "John A. Smith";
    QTest::newRow("last name, no initial") << QVariant() << false << "Smith, John";
    QTest::newRow("first name, no initial") << QVariant() << true << "John Smith";
    // A blank initial is listed as if there were none: no stray space or full stop is left in
    // either order.
    QTest::newRow("last name, blank initial") << QVariant(" ") << false << "Smith, John";
    QTest::newRow("first name, blank initial") << QVariant(" ") << true << "John Smith";
}

void tst_frmAdults::listTexts()
{
    QFETCH(QVariant, mi);
    QFETCH(bool, byFirstName);
    QFETCH(QString, entry);
    AdultDb db;
    db.addAdult(1, QStringLiteral("John"), QStringLiteral("Smith"), mi);
    frmAdults* w = db.open();
    // Ordering by first name switches the entries to "First I. Last"; the default last-name order
    // lists "Last, First I.".
    if (byFirstName)
        w->optOrderFirstName->click();
    QCOMPARE(db.listTexts(), QStringList{entry});
}

void tst_frmAdults::listOrderIgnoresLetterCase_data()
{
    QTest::addColumn<QStringList>("people"); // "First|Initial|Last", in the order written
    QTest::addColumn<bool>("byFirstName");
    QTest::addColumn<QStringList>("entries");
    // Each person is written as First|Initial|Last with an empty initial; the lower-case "ann" and
    // the "de la Cruz" surname test that upper and lower case sort together.
    const QStringList three{"Bob||Evans", "Maria||de la Cruz", "ann||Davis"};
    // By last name "de la Cruz" falls between Davis and Evans, which a case-sensitive sort would
    // not give, since every upper-case letter sorts before every lower-case one.
    QTest::newRow("by last name") << three << false << QStringList{"Davis, ann", "de la Cruz, Maria", "Evans, Bob"};
    QTest::newRow("by first name") << three << true << QStringList{"ann Davis", "Bob Evans", "Maria de la Cruz"};
    // addNameOrderRows appends further rows to this same table.
    addNameOrderRows();
}

// Names in the order people read them, without regard to letter case, a
// letter with an accent beside the same letter without it.
void tst_frmAdults::listOrderIgnoresLetterCase()
{
    QFETCH(QStringList, people);
    QFETCH(bool, byFirstName);
    QFETCH(QStringList, entries);
    AdultDb db;
    db.addPeople(QStringLiteral("Adults"), QStringLiteral("Adult_SID"), people);
    frmAdults* w = db.open();
    if (byFirstName)
        w->optOrderFirstName->click();
    QCOMPARE(db.listTexts(), entries);
}

void tst_frmAdults::newThenSave()
{
    AdultDb db;
    addThree(db);
    // openAt(2) opens the window showing Baker, as newThenCancel's check of "Adult 2 of 3"
    // confirms.
    frmAdults* w = db.openAt(2);
    w->cmdNew->click();
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult (New)"));
    QCOMPARE(w->fgAdultsAwards->Rows(), 1);
    QTest::keyClicks(w->txtFirst, QStringLiteral("Zoe"));
    QTest::keyClicks(w->txtLast, QStringLiteral("Zed"));
    w->cmdSave->click();
    // Five rows: the four from addThree plus the new one, though only four are listed under the
    // Active view.
    QCOMPARE(db.adults(), 5);
    // The adult just saved is listed last with a "<New>" prefix and a trailing space rather than
    // in name order, and it becomes the current row, index 3, shown as 4 of 4.
    QCOMPARE(db.listTexts().last(), QStringLiteral("<New>Zed, Zoe "));
    QCOMPARE(w->lbAdults->currentRow(), 3);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 4 of 4"));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Zed"));
    QCOMPARE(db.buttons(), QStringLiteral("11001011"));
    QCOMPARE(db.newStateButtons(), QStringLiteral("11111"));
    // Neither Active nor the pack start date was typed; both defaults filled in by New are written
    // to the new row with id 5.
    QCOMPARE(db.field(5, "Active").toString(), QStringLiteral("Y"));
    QCOMPARE(db.field(5, "Pack_Start_Date").toDate(), QDate::currentDate());
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmAdults::firstAdultIntoEmptySet_data()
{
    // Each row saves the first adult of an empty set and checks whether it falls inside the
    // current filters.
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("denFilter");
    QTest::addColumn<QString>("caption");
    QTest::newRow("inside the filters") << "Y" << false << "Adult 1 of 1";
    // An adult saved as inactive under the Active view, or saved with no den under a den filter,
    // is outside the set, so the window goes back to its empty state with caption None.
    QTest::newRow("inactive under Active") << "N" << false << "None";
    QTest::newRow("den filter on a den") << "Y" << true << "None";
}

void tst_frmAdults::firstAdultIntoEmptySet()
{
    QFETCH(QString, active);
    QFETCH(bool, denFilter);
    QFETCH(QString, caption);
    AdultDb db;
    db.addDen(7, QStringLiteral("Wolf"), 3);
    frmAdults* w = db.open();
    if (denFilter)
        w->cmbSelectedDens->setEditText(QStringLiteral("Wolf Den 3"));
    w->cmdNew->click();
    QTest::keyClicks(w->txtFirst, QStringLiteral("Amy"));
    QTest::keyClicks(w->txtLast, QStringLiteral("Adams"));
    w->comActive->setCurrentText(active);
    w->cmdSave->click();
    QCOMPARE(db.adults(), 1);
    QCOMPARE(w->lblRecordInfo->text(), caption);
    if (caption == QLatin1String("None")) {
        QCOMPARE(w->lbAdults->count(), 0);
        QVERIFY(!w->tabAdult->isEnabled());
        QVERIFY(!w->txtFirst->isEnabled());
        QCOMPARE(db.buttons(), QStringLiteral("00001000"));
    } else {
        QCOMPARE(db.listTexts(), QStringList{"Adams, Amy"});
        QCOMPARE(db.buttons(), QStringLiteral("00001011"));
    }
    // Only the first of the five new-state buttons is checked here, since the others differ
    // between the case with a listed adult and the case without.
    QCOMPARE(db.newStateButtons().left(1), QStringLiteral("1"));
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmAdults::newThenCancel()
{
    AdultDb db;
    addThree(db);
    frmAdults* w = db.openAt(2);
    w->cmdNew->click();
    // Cancel drops the unsaved record and shows the adult that was current before New, Baker, with
    // no row added: adults() stays at the four from addThree.
    w->cmdCancel->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 2 of 3"));
    QCOMPARE(db.adults(), 4);
    QCOMPARE(db.newStateButtons(), QStringLiteral("11111"));
}

void tst_frmAdults::newThenCancelInEmptySet()
{
    AdultDb empty;
    frmAdults* e = empty.open();
    e->cmdNew->click();
    // Cancel in an empty set returns to the empty state: caption None, tab disabled and only New
    // on.
    e->cmdCancel->click();
    QCOMPARE(e->lblRecordInfo->text(), QStringLiteral("None"));
    QVERIFY(!e->tabAdult->isEnabled());
    QCOMPARE(empty.buttons(), QStringLiteral("00001000"));
}

void tst_frmAdults::views_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("Active") << "Active" << QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal"};
    QTest::newRow("Inactive") << "Inactive" << QStringList{"Dunn, Dan"};
    QTest::newRow("All") << "All" << QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal", "Dunn, Dan", "Eve, Ed"};
}

void tst_frmAdults::views()
{
    QFETCH(QString, view);
    QFETCH(QStringList, entries);
    AdultDb db;
    addThree(db);
    // Eve has Active stored as Null, so she is listed only under All, not under Active or
    // Inactive.
    db.addAdult(5, QStringLiteral("Ed"), QStringLiteral("Eve"), QString(), QVariant()); // Active Null
    db.open();
    // setView switches among Active, Inactive and All; each view reloads the list with its own
    // filter on Active.
    db.setView(view);
    QCOMPARE(db.listTexts(), entries);
}

void tst_frmAdults::denFilter_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("den");
    QTest::addColumn<QStringList>("entries");
    // Adams: two positions in Wolf Den 3; Baker: Bear Den 5 only; Clark: a
    // pack position only; Dunn (inactive): Wolf Den 3. Den 9 is a second
    // Wolf Den 3, later in Den_Number order (by its number 3 too; kept after
    // den 7 by its id), holding Eve.
    const QStringList all{"Adams, Amy", "Baker, Bob", "Clark, Cal", "Dunn, Dan", "Eve, Ed"};
    // An empty filter text and <All> both list every adult of the view.
    QTest::newRow("All, <All>") << "All" << "<All>" << all;
    QTest::newRow("All, Wolf Den 3") << "All" << "Wolf Den 3" << QStringList{"Adams, Amy", "Dunn, Dan"};
    QTest::newRow("Active, Wolf Den 3") << "Active" << "Wolf Den 3" << QStringList{"Adams, Amy"};
    QTest::newRow("Inactive, Wolf Den 3") << "Inactive" << "Wolf Den 3" << QStringList{"Dunn, Dan"};
    QTest::newRow("All, Bear Den 5") << "All" << "Bear Den 5" << QStringList{"Baker, Bob"};
    // Text that matches no den entry exactly lists nobody, and the caption becomes None.
    QTest::newRow("typed text naming no den") << "All" << "Wolf Den" << QStringList{};
    QTest::newRow("All, empty text") << "All" << "" << all;
}

void tst_frmAdults::denFilter()
{
    QFETCH(QString, view);
    QFETCH(QString, den);
    QFETCH(QStringList, entries);
    AdultDb db;
    addThree(db);
    db.addAdult(5, QStringLiteral("Ed"), QStringLiteral("Eve"));
    db.addDen(7, QStringLiteral("Wolf"), 3);
    db.addDen(8, QStringLiteral("Bear"), 5);
    db.addDen(9, QStringLiteral("Wolf"), 3);
    // Adams holds two positions in den 7 and is still listed once under Wolf Den 3.
    db.addDenPosition(1, 7, QStringLiteral("Den Leader"));
    db.addDenPosition(1, 7, QStringLiteral("Den Chief"));
    db.addDenPosition(2, 8);
    db.addPackPosition(3);
    db.addDenPosition(4, 7);
    db.addDenPosition(5, 9);
    frmAdults* w = db.open();
    db.setView(view);
    w->cmbSelectedDens->setEditText(den);
    QCOMPARE(db.listTexts(), entries);
    // The caption always shows the first of the filtered adults, so its count is the number of
    // entries listed.
    QCOMPARE(w->lblRecordInfo->text(), entries.isEmpty()
                 ? QStringLiteral("None")
                 : QStringLiteral("Adult 1 of %1").arg(entries.size()));
    // With two dens both called Wolf Den 3, the name resolves to den 7, the one listed first.
    QCOMPARE(w->GetDenSID(QStringLiteral("Wolf Den 3")), 7);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmAdults::denFilterStatement()
{
    // The filter's rows are exactly those of the statement with the den's id
    // in its subquery, under each view.
    AdultDb db;
    addThree(db);
    db.addDen(7, QStringLiteral("Wolf"), 3);
    db.addDenPosition(1, 7);
    db.addDenPosition(4, 7);
    // Baker holds two positions in den 7, so a join would list him twice; the In subquery counts
    // him once, and the window's count must agree. Under Active the count is 2 (Adams, Baker),
    // under Inactive 1 (Dunn), under All 3.
    db.addDenPosition(2, 7);
    db.addDenPosition(2, 7, QStringLiteral("Den Chief"));
    frmAdults* w = db.open();
    for (const QString& view : {QStringLiteral("Active"), QStringLiteral("Inactive"), QStringLiteral("All")}) {
        db.setView(view);
        w->cmbSelectedDens->setEditText(QStringLiteral("Wolf Den 3"));
        // The spacing of these fragments follows the statement the window builds; only the set of
        // rows is compared, not the text.
        const QString where = view == QLatin1String("All")        ? QStringLiteral("Where ")
                              : view == QLatin1String("Active")   ? QStringLiteral("Where  Active = 'Y'  And ")
                                                                  : QStringLiteral("Where  Active = 'N'  And ");
        const QString sql = QStringLiteral("Select * From Adults ") + where
            + QStringLiteral(" Adult_SID In (Select Leader_Den_Assignments.Adult_SID ")
            + QStringLiteral(" From Leader_Den_Assignments ")
            + QStringLiteral(" Where Leader_Den_Assignments.Den_SID = 7 ) ")
            + QStringLiteral(" Order by Last_Name, First_Name ");
        QCOMPARE(w->lbAdults->count(), rowCount(MainDB, sql));
        // Going back to <All> at the end of each pass makes the next pass's setEditText a real
        // change of text that applies the filter again.
        w->cmbSelectedDens->setEditText(QStringLiteral("<All>"));
    }
}

void tst_frmAdults::fillDenListsListsInactiveDens()
{
    AdultDb db;
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    // Bear is inactive and has the larger id yet is listed, after Wolf, because entries follow den
    // number and inactive dens are included.
    db.addDen(2, QStringLiteral("Bear"), 5, QStringLiteral("N"));
    db.addDen(1, QStringLiteral("Wolf"), 3);
    frmAdults* w = db.open();
    QStringList entries;
    for (int i = 0; i < w->cmbSelectedDens->count(); ++i)
        entries << w->cmbSelectedDens->itemText(i);
    // <All> is always the last entry and the one selected on opening.
    QCOMPARE(entries, (QStringList{"Wolf Den 3", "Bear Den 5", "<All>"}));
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("<All>"));
    // DenSIDs holds the den ids in the same order as the entries before <All>: Wolf is id 1, Bear
    // id 2.
    QCOMPARE(w->DenSIDs, (QVector<int>{1, 2}));
    QCOMPARE(w->GetDenSID(QStringLiteral("Bear Den 5")), 2);
    // GetDenSID returns -1 for any text that is not a den entry, <All> and an empty string among
    // them, and GetDenName returns an empty string for an id with no entry.
    QCOMPARE(w->GetDenSID(QStringLiteral("<All>")), -1);
    QCOMPARE(w->GetDenSID(QString()), -1);
    QCOMPARE(w->GetDenName(2), QStringLiteral("Bear Den 5"));
    QCOMPARE(w->GetDenName(99), QString());

    // A den added later: the drop-down rebuilds the entries.
    db.addDen(3, QStringLiteral("Tiger"), 9);
    // Dropping the list down reloads the dens from the database: the Tiger den added behind the
    // window's back makes four entries, and <All> stays selected.
    w->cmbSelectedDens->showPopup();
    w->cmbSelectedDens->hidePopup();
    QCOMPARE(w->cmbSelectedDens->count(), 4);
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("<All>"));
    QCOMPARE(db.boxes.count(), 0);
}

// Each entry of the den filter keeps the id of the den it was made for: dens
// renumbered, deleted or added while the window is open never make an entry
// list another den's leaders, whether the entries are rebuilt or not.
void tst_frmAdults::denEntriesKeepTheirDens_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("entry");      // picked after the filter dropped down again
    QTest::addColumn<QStringList>("entries"); // the filter's entries then
    QTest::addColumn<QStringList>("listed");

    // Dens 10, 20 and 30 are numbered 1, 2 and 4, so the entries start in that order; Eve (id 5)
    // holds no position until the swap rows give her one in den 40.
    const QStringList before{"Wolf Den 1", "Bear Den 2", "Lion Den 4", "<All>"};
    QTest::newRow("nothing changed") << QStringList() << "Bear Den 2" << before << QStringList{"Baker, Bob"};
    // Renumbering den 10 to 3 keeps the number of dens, and in these rows the entries are rebuilt
    // only where that number changes, so the old labels stay but each still means its own den id.
    const QStringList renumber{"Update Dens Set Den_Number = 3 Where Den_SID = 10"};
    QTest::newRow("renumbered, the den itself") << renumber << "Wolf Den 1" << before << QStringList{"Adams, Amy"};
    QTest::newRow("renumbered, the den moved past") << renumber << "Bear Den 2" << before << QStringList{"Baker, Bob"};
    QTest::newRow("type changed") << QStringList{"Update Dens Set Den_Type = 'Tiger' Where Den_SID = 30"}
                                  << "Lion Den 4" << before << QStringList{"Clark, Cal"};
    const QStringList swap{"Delete From Leader_Den_Assignments Where Den_SID = 10",
                           "Delete From Dens Where Den_SID = 10",
                           "Insert Into Dens (Den_SID, Den_Number, Den_Type, Den_Name, Year_Started, Active) "
                           "Values (40, 0, 'Tiger', 'Tiger den', 2000, 'Y')",
                           "Insert Into Leader_Den_Assignments (Adult_SID, Den_SID, Den_Title, Sort_Order) "
                           "Values (5, 40, 'Den Leader', 1)"};
    // Den 10 is deleted and den 40 added, so the count is unchanged and the entries are not
    // rebuilt; "Wolf Den 1" still means id 10, which now has no leaders, and it does not list Eve
    // of den 40.
    QTest::newRow("one deleted, one added: the entry of the den gone lists nobody")
        << swap << "Wolf Den 1" << before << QStringList();
    QTest::newRow("one deleted, one added: an entry after it") << swap << "Lion Den 4" << before
                                                               << QStringList{"Clark, Cal"};
    // Deleting den 10 alone drops the count from three to two, so the entries are rebuilt without
    // Wolf Den 1.
    QTest::newRow("one deleted: rebuilt") << swap.mid(0, 2) << "Bear Den 2"
                                          << QStringList{"Bear Den 2", "Lion Den 4", "<All>"}
                                          << QStringList{"Baker, Bob"};
    // Adding den 40 alone raises the count to four; Tiger Den 0 is listed first by its number and
    // the other entries keep their dens.
    QTest::newRow("one added in front: rebuilt")
        << swap.mid(2) << "Wolf Den 1" << QStringList{"Tiger Den 0", "Wolf Den 1", "Bear Den 2", "Lion Den 4", "<All>"}
        << QStringList{"Adams, Amy"};
}

void tst_frmAdults::denEntriesKeepTheirDens()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, entry);
    AdultDb db;
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    db.addAdult(2, QStringLiteral("Bob"), QStringLiteral("Baker"));
    db.addAdult(3, QStringLiteral("Cal"), QStringLiteral("Clark"));
    db.addAdult(5, QStringLiteral("Ed"), QStringLiteral("Eve"));
    db.addDen(10, QStringLiteral("Wolf"), 1);
    db.addDen(20, QStringLiteral("Bear"), 2);
    db.addDen(30, QStringLiteral("Lion"), 4);
    db.addDenPosition(1, 10);
    db.addDenPosition(2, 20);
    db.addDenPosition(3, 30);
    frmAdults* w = db.open();
    for (const QString& sql : changes)
        MainDB.Execute(sql);
    // The popup is shown before the pick so any rebuild triggered by the drop-down has happened
    // when findText looks for the entry.
    w->cmbSelectedDens->showPopup();
    const int index = w->cmbSelectedDens->findText(entry);
    QVERIFY(index >= 0);
    w->cmbSelectedDens->setCurrentIndex(index);
    w->cmbSelectedDens->hidePopup();
    QStringList entries;
    for (int i = 0; i < w->cmbSelectedDens->count(); ++i)
        entries << w->cmbSelectedDens->itemText(i);
    QTEST(entries, "entries");
    QCOMPARE(w->cmbSelectedDens->currentText(), entry);
    QTEST(db.listTexts(), "listed");
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmAdults::noDenMessage()
{
    AdultDb db;
    db.addAdult(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    frmAdults* w = db.open();
    // Opening with adults and no den shows the message once.
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt,
             QStringLiteral("There is no Active Den(s) available to select from. Please create or activate "
                            "Den(s) in the Den From."));
    QCOMPARE(db.boxes.last().title, QStringLiteral("Selection Error"));
    QCOMPARE(db.boxes.last().buttons, int(vbOKOnly));
    // Each drop-down again; the filter keeps its text.
    w->cmbSelectedDens->showPopup();
    w->cmbSelectedDens->hidePopup();
    QCOMPARE(db.boxes.count(), 2);
    QCOMPARE(w->cmbSelectedDens->currentText(), QStringLiteral("<All>"));
    QCOMPARE(db.listTexts(), QStringList{"Adams, Amy"});
}

void tst_frmAdults::deleteAdult()
{
    AdultDb db;
    addThree(db);
    // Removing Dunn (id 4) leaves Clark with id 3 as the largest, which the end of the test relies
    // on.
    MainDB.Execute(QStringLiteral("Delete From Adults Where Adult_SID = 4")); // Clark has the largest id
    db.addDen(7, QStringLiteral("Wolf"), 3);
    db.addInsignia(1, QStringLiteral("Knot"));
    // Clark gets two den positions, a pack position and an award, and Baker an award of the same
    // insignia, so the delete must remove only Clark's rows from each table.
    db.addDenPosition(3, 7);
    db.addDenPosition(3, 7, QStringLiteral("Den Chief"));
    db.addPackPosition(3);
    db.giveAward(3, 1, QDate(2001, 3, 1));
    db.giveAward(2, 1, QDate(2001, 3, 1));
    frmAdults* w = db.openAt(3);
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    // The queued answer is taken by the next message box, here the delete question, so Yes
    // confirms the delete.
    db.boxes.queue(vbYes);
    w->cmdDelete->click();
    QCOMPARE(db.boxes.last().prompt, kDeleteQuestion);
    QCOMPARE(db.boxes.last().title, QStringLiteral("Delete Adult"));
    QCOMPARE(db.boxes.last().buttons, int(vbYesNo));
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Adults Where Adult_SID = 3")), 0);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Assigned_Awards_Adults Where Adult_SID = 3")), 0);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Den_Assignments Where Adult_SID = 3")), 0);
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Pack_Assn Where Leader_SID = 3")), 0);
    // Baker's award survives, so the award table keeps one row.
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Assigned_Awards_Adults")), 1);
    // With the last row deleted the window moves to the row before it, Baker, now 2 of 2.
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 2 of 2"));

    // The next new adult takes Clark's id again, with nothing of Clark's.
    w->cmdNew->click();
    QTest::keyClicks(w->txtLast, QStringLiteral("Zed"));
    w->cmdSave->click();
    // The saved adult takes id 3, Clark's old id, and the award grid shows only its header row, so
    // none of Clark's awards follow the reused id.
    QCOMPARE(db.field(3, "Last_Name").toString(), QStringLiteral("Zed"));
    QCOMPARE(w->fgAdultsAwards->Rows(), 1);
    QCOMPARE(db.errors.reports.size(), 0);
}

void tst_frmAdults::deleteChain()
{
    AdultDb db;
    addThree(db);
    frmAdults* w = db.openAt(2);
    db.boxes.queue(vbYes);
    // Deleting Baker from the middle shows the adult that moved into his place, Clark, now 2 of 2.
    w->cmdDelete->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 2 of 2"));
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Clark, Cal"}));
    db.boxes.queue(vbYes);
    // Deleting Clark, the last row, goes back to Adams; with one adult left all four navigation
    // buttons are off.
    w->cmdDelete->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 1 of 1"));
    QCOMPARE(db.nav(), QStringLiteral("0000"));
    db.boxes.queue(vbYes);
    // Deleting the last adult returns the window to its empty state with the inputs cleared.
    w->cmdDelete->click();
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("None"));
    QCOMPARE(w->txtLast->text(), QString());
    QVERIFY(!w->tabAdult->isEnabled());
    QCOMPARE(db.buttons(), QStringLiteral("00001000"));
}

void tst_frmAdults::failedDeleteKeepsAll_data()
{
    QTest::addColumn<QString>("raise");
    QTest::newRow("ABORT") << "ABORT";
    QTest::newRow("ROLLBACK") << "ROLLBACK";
}

// The file refuses the adult's row, the last write of Delete: the adult keeps
// its awards and positions, the window its list, counts and record, and the
// trigger's message is the one error reported.
void tst_frmAdults::failedDeleteKeepsAll()
{
    QFETCH(QString, raise);
    AdultDb db;
    addThree(db);
    db.addDen(7, QStringLiteral("Wolf"), 3);
    db.addInsignia(1, QStringLiteral("Knot"));
    db.addDenPosition(2, 7);
    db.addDenPosition(2, 7, QStringLiteral("Den Chief"));
    db.addPackPosition(2);
    db.giveAward(2, 1, QDate(2001, 3, 1));
    db.giveAward(2, 1, QDate(2001, 4, 1));
    // refuseWrite adds a trigger that raises with ABORT or ROLLBACK on deleting Baker's Adults
    // row; the trigger is named Refuse_Adults_DELETE, as the drop below shows.
    refuseWrite(MainDB, QStringLiteral("Adults"), QStringLiteral("DELETE"), QStringLiteral("old.Adult_SID = 2"), raise,
                QStringLiteral("Adult kept for the test"));
    frmAdults* w = db.openAt(2);
    // A snapshot of every table taken before the delete; comparing it afterwards shows that no
    // earlier write of the delete was kept.
    const QStringList rows = allRows(MainDB);
    const int awardRows = w->fgAdultsAwards->Rows();
    db.boxes.queue(vbYes);
    w->cmdDelete->click();
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.errors.reports.first().description, QStringLiteral("Adult kept for the test"));
    QCOMPARE(allRows(MainDB), rows);
    // Under either raise no transaction is left open, so later writes are not caught in a stale
    // one.
    QVERIFY(!MainDB.InTransaction());
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal"}));
    QCOMPARE(w->lbAdults->currentRow(), 1);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 2 of 3"));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QCOMPARE(w->fgAdultsAwards->Rows(), awardRows);

    // With the trigger gone the same delete goes through, and the one error reported earlier stays
    // the only one.
    MainDB.Execute(QStringLiteral("Drop Trigger Refuse_Adults_DELETE"));
    db.boxes.queue(vbYes);
    w->cmdDelete->click();
    QCOMPARE(db.errors.reports.size(), 1);
    QCOMPARE(db.field(2, QStringLiteral("Adult_SID")), QVariant());
    // Baker held every den position, so removing his leaves the table empty.
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Leader_Den_Assignments")), 0);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 2 of 2"));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Clark, Cal"}));
}

void tst_frmAdults::escapeAsksDelete()
{
    AdultDb db;
    addThree(db);
    frmAdults* w = db.open();
    // The window must be the active window for the key press to reach its focused input.
    QApplication::setActiveWindow(w);
    w->txtFirst->setFocus();
    db.boxes.queue(vbNo);
    // Escape from an input asks the delete question; answering No deletes nothing and keeps the
    // current adult.
    QTest::keyClick(w->txtFirst, Qt::Key_Escape);
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, kDeleteQuestion);
    QCOMPARE(db.adults(), 4);
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 1 of 3"));
}

void tst_frmAdults::enterKey_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("Adult Information") << 0;
    QTest::newRow("Awards") << 1;
    QTest::newRow("Note") << 2;
}

void tst_frmAdults::enterKey()
{
    QFETCH(int, page);
    AdultDb db;
    addThree(db);
    frmAdults* w = db.open();
    // The edit to First is made without typing, but Save still counts it as a change to save.
    w->txtFirst->setText(QStringLiteral("Amelia"));
    w->txtNote->setPlainText(QStringLiteral("one"));
    w->tabAdult->setCurrentIndex(page);
    // On the Note page Return goes to the note editor itself; on the other pages it goes to the
    // page widget.
    QWidget* target = page == 2 ? static_cast<QWidget*>(w->txtNote) : w->tabAdult->currentWidget();
    target->setFocus();
    if (page == 2)
        w->txtNote->moveCursor(QTextCursor::End);
    QTest::keyClick(target, Qt::Key_Return);
    if (page == 2) {
        // In the note Return only adds a new line: the change stays unsaved with Save on, and Amy
        // is still stored.
        QCOMPARE(w->txtNote->toPlainText(), QStringLiteral("one\n"));
        QVERIFY(w->cmdSave->isEnabled());
        QCOMPARE(db.field(1, "First_Name").toString(), QStringLiteral("Amy"));
    } else {
        // On the other pages Return saves the edit and turns Save off.
        QVERIFY(!w->cmdSave->isEnabled());
        QCOMPARE(db.field(1, "First_Name").toString(), QStringLiteral("Amelia"));
    }
}

void tst_frmAdults::closeAsksFirst()
{
    AdultDb db;
    addThree(db);
    frmAdults* w = db.open();
    w->txtFirst->setText(QStringLiteral("Amelia"));
    // Exit with an unsaved edit asks to save; Yes saves Amelia and then the window closes.
    db.boxes.queue(vbYes);
    w->cmdExit->click();
    QCOMPARE(db.prompts(), 1);
    // QTRY_VERIFY keeps the event loop running until the window is gone, for a close that finishes
    // later in the loop.
    QTRY_VERIFY(db.window.isNull());
    QCOMPARE(db.field(1, "First_Name").toString(), QStringLiteral("Amelia"));
}

void tst_frmAdults::registeredInFormsMenu()
{
    AdultDb db;
    auto* main = Windows::Load<mdiPellmark>(QStringLiteral("mdiPellmark"));
    QVERIFY(main);
    // The Adults menu item opens the window as a subwindow of the main window's MDI area.
    main->mnuAdults->trigger();
    auto* w = Windows::Find<frmAdults>(QStringLiteral("frmAdults"));
    QVERIFY(w);
    QVERIFY(main->findChild<QMdiArea*>());
    bool inArea = false;
    for (QMdiSubWindow* sub : main->findChild<QMdiArea*>()->subWindowList())
        inArea = inArea || sub->widget() == w;
    QVERIFY(inArea);
    // Triggering the menu again finds the same window rather than opening a second.
    main->mnuAdults->trigger();
    QCOMPARE(Windows::Find<frmAdults>(QStringLiteral("frmAdults")), w); // one window
}

void tst_frmAdults::databaseErrorReported()
{
    AdultDb db;
    addThree(db);
    db.addDen(7, QStringLiteral("Wolf"), 3);
    frmAdults* w = db.open();
    // With Leader_Den_Assignments dropped, the den filter's subquery fails, and the failure is
    // reported once.
    MainDB.Execute(QStringLiteral("Drop Table Leader_Den_Assignments"));
    w->cmbSelectedDens->setEditText(QStringLiteral("Wolf Den 3"));
    QCOMPARE(db.errors.reports.size(), 1);
    // The window stays usable.
    w->cmbSelectedDens->setEditText(QStringLiteral("<All>"));
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal"}));
}

void tst_frmAdults::leavingNewRecordEndsIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("First") << "First";
    QTest::newRow("Last") << "Last";
    QTest::newRow("list") << "list";
    QTest::newRow("view") << "view";
    QTest::newRow("order") << "order";
    QTest::newRow("den filter") << "den";
}

void tst_frmAdults::leavingNewRecordEndsIt()
{
    QFETCH(QString, how);
    AdultDb db;
    addThree(db);
    frmAdults* w = db.openAt(2);
    w->cmdNew->click();
    QCOMPARE(db.newStateButtons(), QStringLiteral("00000"));
    // Leaving a new record brings up a message box; the queued No answers it without saving, so no
    // row is added.
    db.boxes.queue(vbNo);
    if (how == QLatin1String("First"))
        w->cmdFirst->click();
    else if (how == QLatin1String("Last"))
        w->cmdLast->click();
    else if (how == QLatin1String("list"))
        w->lbAdults->setCurrentRow(0);
    else if (how == QLatin1String("view"))
        w->optActive_Inactive->click();
    else if (how == QLatin1String("order"))
        w->optOrderFirstName->click();
    else
        w->cmbSelectedDens->setEditText(QStringLiteral("<All> "));
    QCOMPARE(db.newStateButtons().left(3), how == QLatin1String("den") ? QStringLiteral("100")
                                                                        : QStringLiteral("111"));
    QVERIFY(w->lblRecordInfo->text() != QLatin1String("Adult (New)"));
    QCOMPARE(db.adults(), 4);
    QVERIFY(!w->NewRecord);
    // An edit saved now changes the adult shown, not a new row.
    if (w->AdultCount > 0) {
        w->txtMi->setText(QStringLiteral("Q"));
        w->cmdSave->click();
        QCOMPARE(db.adults(), 4);
    }
}

void tst_frmAdults::failedSaveInPromptStays()
{
    AdultDb db;
    addThree(db);
    frmAdults* w = db.open();
    // The date is not valid, so saving fails on it.
    w->txtPackStartDate->setText(QStringLiteral("13/45/2001"));
    // Next with an unsaved edit asks to save; Yes tries the save, which fails on the date.
    db.boxes.queue(vbYes);
    w->cmdNext->click();
    // The date message, and the adult stays with its edits and Save on.
    QVERIFY(db.boxes.last().prompt.startsWith(QStringLiteral("Invalid Date format")));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->txtPackStartDate->text(), QStringLiteral("13/45/2001"));
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(w->lbAdults->currentRow(), 0);
    // The bad date was never written: the stored start date stays null.
    QVERIFY(db.field(1, "Pack_Start_Date").isNull());
    QCOMPARE(db.errors.reports.size(), 0);
}

QTEST_MAIN(tst_frmAdults)
#include "tst_frmAdults.moc"
