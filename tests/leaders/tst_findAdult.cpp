// The adult window's Find button with dlgFindAdult: the dialog and its den
// list, the search (all adults whatever the view, den filter and order, by
// last name), Select All, Cancel, and the search without result.

#include "AdultFixture.h"

#include "leaders/dlgFindAdult.h"

#include <QGroupBox>

namespace {

// What the next find dialog is told: texts for its boxes (a null text leaves
// the box alone; "<erase>" in the first box types a letter and erases it), the den ("" leaves it; a den text with `pickDen` is picked
// from the list, else typed) and the way it is closed.
struct DialogScript {
    QString first;
    QString last;
    QString mi;
    QString den;
    bool pickDen = false;
    // Any value other than "find", "selectAll", "cancel" or "escape" closes the dialog by its
    // frame; cancel_data passes "frame" to reach that branch.
    QString how = QStringLiteral("find");
};

// Arranges the next modal window, clicks the window's Find, and returns whether the dialog opened
// empty, with Find disabled and no den chosen.
bool runFind(frmAdults* w, const DialogScript& script)
{
    // The handler is copied into onNextModal, so the flag is reached through a shared pointer to
    // get back to this function.
    auto seen = std::make_shared<bool>(false);
    onNextModal([script, seen](QWidget* dialog) {
        auto* d = qobject_cast<dlgFindAdult*>(dialog);
        // Any other modal window is closed, and the result stays false.
        if (!d) {
            dialog->close();
            return;
        }
        *seen = d->txtFirst->text().isEmpty() && !d->cmdFind->isEnabled() && d->SelectedDenSID == -1;
        // Typing and erasing a letter leaves the box empty but enables Find, which permits a
        // search with every box empty.
        if (script.first == QLatin1String("<erase>")) {
            QTest::keyClicks(d->txtFirst, QStringLiteral("x"));
            QTest::keyClick(d->txtFirst, Qt::Key_Backspace);
        } else if (!script.first.isNull()) {
            QTest::keyClicks(d->txtFirst, script.first);
        }
        if (!script.last.isNull())
            QTest::keyClicks(d->txtLast, script.last);
        if (!script.mi.isNull())
            QTest::keyClicks(d->txtMI, script.mi);
        if (!script.den.isEmpty()) {
            const int index = d->cmbDen->findText(script.den);
            // setCurrentIndex alone does not emit activated, which Qt raises only for user
            // choices, so the signal is sent by hand. A den missing from the list, or one not
            // marked for picking, is typed instead.
            if (script.pickDen && index >= 0) {
                d->cmbDen->setCurrentIndex(index);
                emit d->cmbDen->activated(index);
            } else {
                QTest::keyClicks(d->cmbDen->lineEdit(), script.den);
            }
        }
        if (script.how == QLatin1String("find"))
            d->cmdFind->click();
        else if (script.how == QLatin1String("selectAll"))
            d->cmdSelectAll->click();
        else if (script.how == QLatin1String("cancel"))
            d->cmdCancel->click();
        else if (script.how == QLatin1String("escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->close();
    });
    w->cmdFind->click();
    return *seen;
}

const QString kNoMatch = QStringLiteral("No data found for the selected search cryteria");

// Dens: 1 Wolf Den 3, 2 Bear Den 5 (active), 3 Tiger Den 1 (inactive).
// Adults: Smith John A (den 1), Smythe Jane (inactive, den 1 twice), Smalley
// Joe B (den 2), O'Brien Sam, Jones Al, Adams Amy (Assigned_Den_SID 2 only).
void addSearchAdults(AdultDb& db)
{
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addDen(2, QStringLiteral("Bear"), 5);
    // Tiger is inactive, so the dialog's den list leaves it out.
    db.addDen(3, QStringLiteral("Tiger"), 1, QStringLiteral("N"));
    db.addAdult(1, QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("A"));
    db.addAdult(2, QStringLiteral("Jane"), QStringLiteral("Smythe"), QVariant(), QStringLiteral("N"));
    db.addAdult(3, QStringLiteral("Joe"), QStringLiteral("Smalley"), QStringLiteral("B"));
    db.addAdult(4, QStringLiteral("Sam"), QStringLiteral("O'Brien"), QStringLiteral("C"));
    db.addAdult(5, QStringLiteral("Al"), QStringLiteral("Jones"));
    db.addAdult(6, QStringLiteral("Amy"), QStringLiteral("Adams"), QVariant(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 2}});
    db.addDenPosition(1, 1);
    db.addDenPosition(2, 1);
    // Jane's second title in den 1 must not make her appear twice in the den 1 results.
    db.addDenPosition(2, 1, QStringLiteral("Den Chief"));
    db.addDenPosition(3, 2);
    db.addPackPosition(4);
}

} // namespace

class tst_findAdult : public QObject {
    Q_OBJECT

private slots:
    // Closing every window after each test keeps a dialog or a form from reaching the next test.
    void cleanup() { unloadAllWindows(); }

    void dialog();
    void focusAndTabOrder();
    void searches_data();
    void searches();
    void noActiveDen();
    void selectAll();
    void cancel_data();
    void cancel();
    void noMatch_data();
    void noMatch();
    void registered();
};

// The den list holds active dens only, shown as "Name Den N", with DenSIDs in the same order. The
// dialog opens with no den chosen.
void tst_findAdult::dialog()
{
    AdultDb db;
    addSearchAdults(db);
    dlgFindAdult d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Find Adult(s)"));
    QCOMPARE(d.frmeFindScout->title(), QStringLiteral("Enter Adult's Name"));
    QCOMPARE(d.fraDen->title(), QString());
    for (const char* name : {"txtFirst", "txtLast", "txtMI", "cmbDen", "cmdFind", "cmdSelectAll", "cmdCancel"})
        QVERIFY2(d.findChild<QWidget*>(QLatin1String(name)), name);
    QStringList dens;
    for (int i = 0; i < d.cmbDen->count(); ++i)
        dens << d.cmbDen->itemText(i);
    QCOMPARE(dens, (QStringList{"Wolf Den 3", "Bear Den 5"}));
    QCOMPARE(d.DenSIDs, (QVector<int>{1, 2}));
    QCOMPARE(d.cmbDen->currentText(), QString());
    QCOMPARE(d.SelectedDenSID, -1);
    QVERIFY(!d.cmdFind->isEnabled());
    QVERIFY(d.cmdFind->isDefault());
    // Find is enabled by an edit even when the box ends empty, so it does not depend on the text.
    QTest::keyClicks(d.txtMI, QStringLiteral("a"));
    QTest::keyClick(d.txtMI, Qt::Key_Backspace);
    QVERIFY(d.cmdFind->isEnabled());
}

// The dialog opens with the focus in the first name and Tab walks its
// controls in their order, Find included once a letter has enabled it.
void tst_findAdult::focusAndTabOrder()
{
    AdultDb db;
    addSearchAdults(db);
    frmAdults* w = db.open();
    QStringList opened;
    QStringList enabled;
    onNextModal([&](QWidget* dialog) {
        auto* d = qobject_cast<dlgFindAdult*>(dialog);
        QVERIFY(d);
        // A walk lists the starting widget and each Tab stop after it, so 6 Tabs end back on
        // txtFirst. Disabled Find is skipped.
        opened = focusWalk(d, 6);
        QTest::keyClicks(d->txtFirst, QStringLiteral("j"));
        // Focus goes back to txtFirst so the second walk starts where the first did.
        d->txtFirst->setFocus();
        enabled = focusWalk(d, 7);
        d->close();
    });
    w->cmdFind->click();
    QCOMPARE(opened,
             (QStringList{"txtFirst", "txtLast", "txtMI", "cmbDen", "cmdSelectAll", "cmdCancel", "txtFirst"}));
    QCOMPARE(enabled, (QStringList{"txtFirst", "txtLast", "txtMI", "cmbDen", "cmdFind", "cmdSelectAll", "cmdCancel",
                                   "txtFirst"}));
}

// Results are given as "Last, First M." in last-name order. Names match by case-insensitive
// prefix, blanks around a name are trimmed, and inactive Jane is found too. A typed den text that
// was not picked falls to the first entry, Wolf Den 3.
void tst_findAdult::searches_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("mi");
    QTest::addColumn<QString>("den");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QStringList>("found");
    const QString none;
    QTest::newRow("every box empty") << "<erase>" << none << none << "" << false
                                     << QStringList{"Adams, Amy", "Jones, Al", "O'Brien, Sam C.", "Smalley, Joe B.",
                                                    "Smith, John A.", "Smythe, Jane"};
    QTest::newRow("sm") << none << "sm" << none << "" << false
                        << QStringList{"Smalley, Joe B.", "Smith, John A.", "Smythe, Jane"};
    QTest::newRow("Jo + Sm") << "Jo" << "Sm" << none << "" << false
                             << QStringList{"Smalley, Joe B.", "Smith, John A."};
    QTest::newRow("blanks around") << none << "  smi " << none << "" << false << QStringList{"Smith, John A."};
    QTest::newRow("O'Brien") << none << "O'Brien" << none << "" << false << QStringList{"O'Brien, Sam C."};
    QTest::newRow("initial") << none << none << "b" << "" << false << QStringList{"Smalley, Joe B."};
    QTest::newRow("den picked") << none << none << none << "Bear Den 5" << true << QStringList{"Smalley, Joe B."};
    QTest::newRow("den picked, by positions") << none << none << none << "Wolf Den 3" << true
                                              << QStringList{"Smith, John A.", "Smythe, Jane"};
    QTest::newRow("den typed: the first entry") << none << none << none << "Bear" << false
                                                << QStringList{"Smith, John A.", "Smythe, Jane"};
    QTest::newRow("den and name") << "Ja" << none << none << "Wolf Den 3" << true << QStringList{"Smythe, Jane"};
}

void tst_findAdult::searches()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, mi);
    QFETCH(QString, den);
    QFETCH(bool, pick);
    QFETCH(QStringList, found);
    AdultDb db;
    addSearchAdults(db);
    frmAdults* w = db.open();
    // Whatever the window's view, den filter and order.
    w->optOrderFirstName->click();
    w->cmbSelectedDens->setEditText(QStringLiteral("Bear Den 5"));
    DialogScript s;
    s.first = first;
    s.last = last;
    s.mi = mi;
    s.den = den;
    s.pickDen = pick;
    QVERIFY(runFind(w, s));
    // The entries are formatted by the window's order option, in last-name order.
    QStringList expected;
    // Converts each result to the first-name form now chosen, e.g. "Smith, John A." becomes "John
    // A. Smith".
    for (const QString& e : found) {
        // "Last, First M." -> "First M. Last"
        const QString lastName = e.section(QStringLiteral(", "), 0, 0);
        expected << e.section(QStringLiteral(", "), 1) + QLatin1Char(' ') + lastName;
    }
    QCOMPARE(db.listTexts(), expected);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 1 of %1").arg(found.size()));
    QCOMPARE(w->lbAdults->currentRow(), 0);
    // The window shows the first result, so its last name box holds that adult's last name.
    QCOMPARE(w->txtLast->text(), found.first().section(QStringLiteral(", "), 0, 0));
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// The only den is inactive, so the list is empty and the typed text matches nothing. FindDenSID
// stays -1 and both adults come back unfiltered.
void tst_findAdult::noActiveDen()
{
    AdultDb db;
    db.addDen(3, QStringLiteral("Tiger"), 1, QStringLiteral("N"));
    db.addAdult(1, QStringLiteral("John"), QStringLiteral("Smith"));
    db.addAdult(2, QStringLiteral("Jane"), QStringLiteral("Smythe"));
    db.addDenPosition(1, 3);
    frmAdults* w = db.open();
    DialogScript s;
    s.den = QStringLiteral("Tiger Den 1");
    QVERIFY(runFind(w, s));
    QCOMPARE(w->FindDenSID, -1);
    QCOMPARE(db.listTexts(), (QStringList{"Smith, John", "Smythe, Jane"}));
}

// A search for "Smi" first narrows the list to Smith alone; Select All must then bring back the 5
// active adults and clear the search request.
void tst_findAdult::selectAll()
{
    AdultDb db;
    addSearchAdults(db);
    frmAdults* w = db.open();
    QVERIFY(runFind(w, DialogScript{QString(), QStringLiteral("Smi")}));
    QCOMPARE(w->lbAdults->count(), 1);
    DialogScript s;
    s.how = QStringLiteral("selectAll");
    QVERIFY(runFind(w, s));
    // The full list under the view "Active".
    QCOMPARE(w->lbAdults->count(), 5);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 1 of 5"));
    QVERIFY(!w->FindRequested);
}

void tst_findAdult::cancel_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("frame") << "frame";
}

void tst_findAdult::cancel()
{
    QFETCH(QString, how);
    AdultDb db;
    addSearchAdults(db);
    // Opening at adult 2 and editing the city makes the window ask to save; the queued No answers
    // that question.
    frmAdults* w = db.openAt(2);
    w->txtCity->setText(QStringLiteral("Elm"));
    db.boxes.queue(vbNo);
    DialogScript s;
    s.last = QStringLiteral("Smi");
    s.how = how;
    QVERIFY(runFind(w, s));
    // The save prompt still comes; the window stays as it was.
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(w->lbAdults->count(), 5);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Adult 2 of 5"));
    // Neither request flag may stay set after the dialog is closed without a search.
    QVERIFY(!w->FindRequested && !w->SelectAllRequested);
}

// In the second row the earlier all-adult search shows six entries and the window moves to the
// sixth. After the failed search the list is back to 5 active adults, and position 6 is beyond the
// end, so the last one is shown.
void tst_findAdult::noMatch_data()
{
    QTest::addColumn<int>("before");   // position shown before the search
    QTest::addColumn<bool>("fromSearch"); // from an earlier, wider search result
    QTest::addColumn<QString>("shown");
    QTest::newRow("same position") << 3 << false << "Adult 3 of 5";
    QTest::newRow("beyond the end: the last") << 6 << true << "Adult 5 of 5";
}

void tst_findAdult::noMatch()
{
    QFETCH(int, before);
    QFETCH(bool, fromSearch);
    QFETCH(QString, shown);
    AdultDb db;
    addSearchAdults(db);
    frmAdults* w = db.open();
    if (fromSearch)
        QVERIFY(runFind(w, DialogScript{QStringLiteral("<erase>")})); // all six adults, the inactive one too
    // Next steps from the first adult, so before - 1 clicks land on position before.
    for (int i = 1; i < before; ++i)
        w->cmdNext->click();
    QCOMPARE(w->CurrentPosition, QString::number(before));
    // No adult's last name starts with "Zz", so the search must end in the one no-data box with
    // only OK.
    QVERIFY(runFind(w, DialogScript{QString(), QStringLiteral("Zz")}));
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, kNoMatch);
    QCOMPARE(db.boxes.last().title, QStringLiteral("No Data Found"));
    QCOMPARE(db.boxes.last().buttons, int(vbOKOnly));
    QCOMPARE(w->lblRecordInfo->text(), shown);
    QCOMPARE(w->lbAdults->count(), 5);
    // The list's selected row and CurrentPosition must agree after the window falls back.
    QCOMPARE(w->lbAdults->currentRow() + 1, w->CurrentPosition.toInt());
    QCOMPARE(db.errors.reports.size(), 0);
}

// The fixture is built first, and both window names must then be found in the window registry.
void tst_findAdult::registered()
{
    AdultDb db;
    QVERIFY(Windows::IsRegistered(QStringLiteral("dlgFindAdult")));
    QVERIFY(Windows::IsRegistered(QStringLiteral("frmAdults")));
}

QTEST_MAIN(tst_findAdult)
#include "tst_findAdult.moc"
