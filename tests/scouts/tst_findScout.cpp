// The scout window's Find button with dlgFindScout: the dialog, the search
// under the window's view and den filter, Select All, Cancel, and the search
// without result with its way back.

#include "ScoutFixture.h"

#include "scouts/dlgFindScout.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// What the next find dialog is told: the texts typed into its boxes (a null
// text leaves the box alone; "<erase>" types a letter and erases it) and the
// way it is closed: "find", "selectAll", "cancel", "escape" or "frame".
struct DialogScript {
    QString first;
    QString last;
    QString mi;
    // The default close is Find. Besides the names above, a text "enter on " followed by an object
    // name presses Enter on that child. "frame", and any other unmatched text, has no branch of
    // its own and falls through to close().
    QString how = QStringLiteral("find");
};

// Enter with the focus on `target`.
void enterOn(QWidget* target)
{
    // Key events go to the active window, so the dialog is made active and awaited before the
    // focus is set. A failing QVERIFY here returns early, before any key is sent.
    QApplication::setActiveWindow(target->window());
    QVERIFY(QTest::qWaitForWindowActive(target->window()));
    target->setFocus();
    // Checks that the focus really landed, so the Enter below reaches the intended widget and not
    // whatever held the focus before.
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_Return);
}

// Presses the window's Find button and answers its dialog. Returns false when
// no find dialog (opened with three empty boxes) came.
bool runFind(frmScouts* w, const DialogScript& script)
{
    // The callback holds its own copy of this pointer and writes the same bool that runFind reads
    // after the click. The bool stays false when no dialog reached the callback.
    auto seen = std::make_shared<bool>(false);
    onNextModal([script, seen](QWidget* dialog) {
        auto* d = qobject_cast<dlgFindScout*>(dialog);
        // Some other modal window came. It is closed so the click can return, and seen stays
        // false.
        if (!d) {
            dialog->close();
            return;
        }
        *seen = d->txtFirst->text().isEmpty() && d->txtLast->text().isEmpty() && d->txtMI->text().isEmpty()
            && !d->cmdFind->isEnabled();
        // A null text (the default of DialogScript and of `none` in the data rows) leaves the box
        // untouched. "<erase>" leaves the box empty but, as dialog() checks, with Find enabled.
        auto type = [](QLineEdit* box, const QString& text) {
            if (text == QLatin1String("<erase>")) {
                QTest::keyClicks(box, QStringLiteral("x"));
                QTest::keyClick(box, Qt::Key_Backspace);
            } else if (!text.isNull()) {
                QTest::keyClicks(box, text);
            }
        };
        // The boxes are typed in the order first, last, MI, before the dialog is closed in the way
        // the script names.
        type(d->txtFirst, script.first);
        type(d->txtLast, script.last);
        type(d->txtMI, script.mi);
        if (script.how == QLatin1String("find"))
            d->cmdFind->click();
        else if (script.how == QLatin1String("selectAll"))
            d->cmdSelectAll->click();
        else if (script.how == QLatin1String("cancel"))
            d->cmdCancel->click();
        else if (script.how == QLatin1String("escape"))
            QTest::keyClick(d, Qt::Key_Escape);
        else if (script.how.startsWith(QLatin1String("enter on ")))
            enterOn(d->findChild<QWidget*>(script.how.mid(9)));
        else
            d->close();
        // Without this close, the dialog would stay open and the Find click below would not come
        // back.
        if (d->isVisible())
            d->close(); // left open by a failed check: as closed by its frame
    });
    // seen is true only if the dialog opened with its three boxes empty and Find disabled. A true
    // result therefore also vouches for the dialog's opening state.
    w->cmdFind->click();
    return *seen;
}

// A script that types only the last name and presses Find; first and MI stay null and untouched.
DialogScript last(const QString& text)
{
    DialogScript s;
    s.last = text;
    return s;
}

// The message box text that the window shows when a search finds nothing.
const QString kNoMatch = QStringLiteral("No data found for the selected search criteria");

// The scouts of the search table. Den 1 is "Wolf Den 3".
void addSearchScouts(ScoutDb& db)
{
    // Den 1 holds Smith (active) and Smalley (inactive), which the den filter rows rely on.
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addScout(1, QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("A"), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 1}});
    // Smythe's MI is a database Null, while Jones's below is an empty string. searches() checks
    // this difference, and the blanks-alone row depends on it.
    db.addScout(2, QStringLiteral("Jane"), QStringLiteral("Smythe"), QVariant(), QStringLiteral("Y"));
    db.addScout(3, QStringLiteral("Joe"), QStringLiteral("Smalley"), QStringLiteral("B"), QStringLiteral("N"),
                {{"Assigned_Den_SID", 1}});
    db.addScout(4, QStringLiteral("Sam"), QStringLiteral("O'Brien"), QStringLiteral("C"), QStringLiteral("Y"));
    db.addScout(5, QStringLiteral("Al"), QStringLiteral("Jones"), QString(), QStringLiteral("Y"));
    // 50%Hill and 5000Hill differ only after "50". The "50% literally" row lists only Kim, which
    // shows that a typed % is taken as a plain character.
    db.addScout(6, QStringLiteral("Kim"), QStringLiteral("50%Hill"), QString(), QStringLiteral("Y"));
    db.addScout(7, QStringLiteral("Lee"), QStringLiteral("5000Hill"), QString(), QStringLiteral("Y"));
    // Quotes and a semicolon in a stored name, searched by the "quotes and semicolons" row; the
    // row count of 8 is checked afterwards.
    db.addScout(8, QStringLiteral("Ty"), QStringLiteral("Re'd\"; Drop"), QString(), QStringLiteral("Y"));
}

} // namespace

class tst_findScout : public QObject {
    Q_OBJECT

private slots:
    // Each test opens its own window, so all windows are unloaded between test functions.
    void cleanup() { unloadAllWindows(); }

    void dialog();
    void focusAndTabOrder();
    void searches_data();
    void searches();
    void selectAllAfterSearch();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void frameCloseActsAsCancel_data();
    void frameCloseActsAsCancel();
    void searchResultIsTheOpenSet();
    void failedSaveInPromptStopsFind();
    void noMatchReturnsToPosition();
    void noMatchPositionGone_data();
    void noMatchPositionGone();
    void registered();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
};

void tst_findScout::dialog()
{
    // The dialog is built on its own, without the scout window, to check its fixed texts and
    // controls.
    dlgFindScout d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Find Scout(s)"));
    QCOMPARE(d.frmeFindScout->title(), QStringLiteral("Enter Scout's Name"));
    QVERIFY(d.findChild<QLabel*>() != nullptr);
    QStringList labels;
    for (auto* l : d.findChildren<QLabel*>())
        labels << l->text();
    QVERIFY(labels.contains(QStringLiteral("Enter full or partial text of the Scouts Name")));
    QVERIFY(labels.contains(QStringLiteral("First:")) && labels.contains(QStringLiteral("Last:"))
            && labels.contains(QStringLiteral("MI:")));
    // These object names are the ones that enterOn and the Tab walk look up with findChild.
    for (const char* name : {"txtFirst", "txtLast", "txtMI", "cmdFind", "cmdSelectAll", "cmdCancel"})
        QVERIFY2(d.findChild<QWidget*>(QLatin1String(name)), name);
    // 32767 is QLineEdit's own default maxLength.
    QCOMPARE(d.txtFirst->maxLength(), 32767); // no length limit
    QVERIFY(!d.cmdFind->isEnabled());
    // As the default button, Find is what Enter presses while the focus is in a box;
    // enterPressesTheFocusedButton relies on this.
    QVERIFY(d.cmdFind->isDefault());
    // Erasing a typed letter leaves Find enabled.
    QTest::keyClicks(d.txtMI, QStringLiteral("a"));
    QTest::keyClick(d.txtMI, Qt::Key_Backspace);
    QVERIFY(d.cmdFind->isEnabled());
}

// The dialog opens with the focus in the first name and Tab walks its
// controls in their order, Find included once a letter has enabled it.
void tst_findScout::focusAndTabOrder()
{
    ScoutDb db;
    addSearchScouts(db);
    frmScouts* w = db.open();
    QStringList opened;
    QStringList enabled;
    onNextModal([&](QWidget* dialog) {
        auto* d = qobject_cast<dlgFindScout*>(dialog);
        QVERIFY(d);
        // Five Tabs give six names, wrapping back to txtFirst. Find is missing because it is still
        // disabled.
        opened = focusWalk(d, 5);
        QTest::keyClicks(d->txtFirst, QStringLiteral("j"));
        // Typing "j" enables Find. The focus goes back to the first box so the second walk starts
        // where the first did, and six Tabs now pass through Find.
        d->txtFirst->setFocus();
        enabled = focusWalk(d, 6);
        d->close();
    });
    w->cmdFind->click();
    QCOMPARE(opened, (QStringList{"txtFirst", "txtLast", "txtMI", "cmdSelectAll", "cmdCancel", "txtFirst"}));
    QCOMPARE(enabled,
             (QStringList{"txtFirst", "txtLast", "txtMI", "cmdFind", "cmdSelectAll", "cmdCancel", "txtFirst"}));
}

void tst_findScout::searches_data()
{
    // view is the object name of a view radio button on the window. den is edit text for the den
    // box, and an empty den leaves that box alone.
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("den");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("mi");
    QTest::addColumn<QStringList>("listed");

    const QString active = QStringLiteral("optActive");
    const QString all = QStringLiteral("optActive_Inactive");
    const QString none;
    // Smalley also matches "sm" but is inactive, so the active view lists only two. Entries read
    // "Last, First MI." with no initial when the MI is empty.
    QTest::newRow("sm") << active << none << none << "sm" << none << QStringList{"Smith, John A.", "Smythe, Jane"};
    QTest::newRow("SM, letter case ignored") << active << none << none << "SM" << none
                                             << QStringList{"Smith, John A.", "Smythe, Jane"};
    QTest::newRow("sm, all") << all << none << none << "sm" << none
                             << QStringList{"Smalley, Joe B.", "Smith, John A.", "Smythe, Jane"};
    QTest::newRow("sm, inactive") << "optInactive" << none << none << "sm" << none << QStringList{"Smalley, Joe B."};
    QTest::newRow("first and last") << all << none << "Jo" << "Sm" << none
                                    << QStringList{"Smalley, Joe B.", "Smith, John A."};
    // The blanks are trimmed for the search; searches() still expects FindFirst to keep "  jo " as
    // typed.
    QTest::newRow("blanks around") << active << none << "  jo " << " sm  " << none << QStringList{"Smith, John A."};
    QTest::newRow("initial alone") << all << none << none << none << "a" << QStringList{"Smith, John A."};
    // Blanks alone make the pattern "*", which every stored initial, empty
    // included, matches; Smythe's Null initial does not.
    QTest::newRow("initial of blanks, Null no match")
        << all << none << none << none << "  "
        << QStringList{"50%Hill, Kim", "5000Hill, Lee", "Jones, Al", "O'Brien, Sam C.", "Re'd\"; Drop, Ty",
                       "Smalley, Joe B.", "Smith, John A."};
    QTest::newRow("initial b") << all << none << none << none << "B" << QStringList{"Smalley, Joe B."};
    QTest::newRow("den filter") << all << "Wolf Den 3" << none << "sm" << none
                                << QStringList{"Smalley, Joe B.", "Smith, John A."};
    // Smalley is in den 1 but inactive, so only Smith remains.
    QTest::newRow("den filter, active") << active << "Wolf Den 3" << none << "s" << none
                                        << QStringList{"Smith, John A."};
    QTest::newRow("apostrophe") << active << none << none << "O'Brien" << none << QStringList{"O'Brien, Sam C."};
    QTest::newRow("quotes and semicolons") << active << none << none << "re'd\"; d" << none
                                           << QStringList{"Re'd\"; Drop, Ty"};
    // 5000Hill also begins with "50" but is not listed, so % does not act as a wildcard.
    QTest::newRow("50% literally") << active << none << none << "50%" << none << QStringList{"50%Hill, Kim"};
    // * acts as a wildcard: Smith and Smythe both have an h after the S; Jones and O'Brien have no
    // S to begin with.
    QTest::newRow("wildcard") << active << none << none << "S*h" << none << QStringList{"Smith, John A.", "Smythe, Jane"};
    // The boxes are emptied with Find enabled, and all seven active scouts come back, Smythe
    // included. So an empty MI box puts no condition on the initial, unlike the blanks-alone row.
    QTest::newRow("empty boxes") << active << none << "<erase>" << "<erase>" << "<erase>"
                                 << QStringList{"50%Hill, Kim", "5000Hill, Lee", "Jones, Al", "O'Brien, Sam C.",
                                                "Re'd\"; Drop, Ty", "Smith, John A.", "Smythe, Jane"};
    QTest::newRow("empty boxes, den") << all << "Wolf Den 3" << "<erase>" << none << none
                                      << QStringList{"Smalley, Joe B.", "Smith, John A."};
}

void tst_findScout::searches()
{
    QFETCH(QString, view);
    QFETCH(QString, den);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, mi);
    QFETCH(QStringList, listed);

    ScoutDb db;
    addSearchScouts(db);
    // The Null and the empty string must stay distinct in the table for the blanks-alone row to
    // mean anything.
    QVERIFY(db.field(2, QStringLiteral("MI")).isNull());
    QCOMPARE(db.field(5, QStringLiteral("MI")), QVariant(QString()));
    frmScouts* w = db.open();
    // The view is chosen by clicking the radio button found by its object name.
    w->findChild<QRadioButton*>(view)->click();
    if (!den.isEmpty())
        w->cmbSelectedDens->setEditText(den);
    // Away from the first scout, so that the search is seen to move.
    if (w->cmdLast->isEnabled())
        w->cmdLast->click();

    QVERIFY(runFind(w, DialogScript{first, last, mi}));
    QCOMPARE(db.listTexts(), listed);
    QCOMPARE(w->lbScouts->currentRow(), 0);
    // For the "sm" row this is "Scout 1 of 2".
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of %1").arg(listed.size()));
    // The text before ", " is the last name, for example "Smith" from "Smith, John A.".
    QCOMPARE(w->txtLast->text(), listed.first().section(QStringLiteral(", "), 0, 0));
    QVERIFY(w->FindRequested);
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
    // All 8 rows remain after searches typed with quotes and semicolons.
    QCOMPARE(db.scouts(), 8); // the typed texts changed nothing
    // The criteria stay as they were handed over, untrimmed.
    QCOMPARE(w->FindFirst, first == QLatin1String("<erase>") ? QString() : first);
}

void tst_findScout::selectAllAfterSearch()
{
    ScoutDb db;
    addSearchScouts(db);
    frmScouts* w = db.open();
    QVERIFY(runFind(w, last(QStringLiteral("sm"))));
    w->cmdNext->click();
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 2"));

    DialogScript all;
    all.how = QStringLiteral("selectAll");
    QVERIFY(runFind(w, all));
    // Seven is the number of scouts with Active "Y"; Smalley is not among them.
    QCOMPARE(db.listTexts().size(), 7);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 7"));
    // 50%Hill comes first in the sorted list.
    QCOMPARE(w->txtLast->text(), QStringLiteral("50%Hill"));
    QVERIFY(w->SelectAllRequested);
    QVERIFY(!w->FindRequested);
}

void tst_findScout::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    // With no edit, no save prompt comes, and the queued answer is never taken from the queue
    // (boxes.count stays 0).
    QTest::newRow("unchanged record") << false << int(vbNo);
    QTest::newRow("edited, answered No") << true << int(vbNo);
    QTest::newRow("edited, answered Yes") << true << int(vbYes);
}

void tst_findScout::cancelChangesNothing()
{
    QFETCH(bool, edited);
    QFETCH(int, answer);
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    addThree(db);
    frmScouts* w = db.open();
    // The list sorts Adams, Baker, Clark, so Next shows Baker, Scout_SID 2, the row checked below.
    w->cmdNext->click();
    if (edited)
        w->txtPhone->setText(QStringLiteral("555-0101"));
    // The answer to the save prompt that the edited record brings up during Find.
    db.boxes.queue(answer);

    DialogScript cancel;
    cancel.last = QStringLiteral("Adams");
    cancel.how = QStringLiteral("cancel");
    QVERIFY(runFind(w, cancel));
    // The save prompt, and nothing else.
    QCOMPARE(db.prompts(), edited ? 1 : 0);
    QCOMPARE(db.boxes.count(), edited ? 1 : 0);
    // Baker's phone is stored only when the prompt was answered Yes.
    QCOMPARE(db.field(2, QStringLiteral("Phone")).toString(),
             edited && answer == vbYes ? QStringLiteral("555-0101") : QString());
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal"}));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 3"));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QVERIFY(!w->FindRequested && !w->SelectAllRequested);
    // "Adams" was typed but the dialog was cancelled, so no last name reaches the window.
    QCOMPARE(w->FindLast, QString()); // Cancel hands over no criteria
}

void tst_findScout::frameCloseActsAsCancel_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("frame") << "frame";
    QTest::newRow("escape") << "escape";
}

void tst_findScout::frameCloseActsAsCancel()
{
    QFETCH(QString, how);
    ScoutDb db;
    addSearchScouts(db);
    frmScouts* w = db.open();
    // A search with a result leaves the find flag set; a dialog closed
    // without an answer must not repeat it.
    QVERIFY(runFind(w, last(QStringLiteral("sm"))));
    w->cmdNext->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Smythe"));

    DialogScript closeIt;
    closeIt.first = QStringLiteral("Al");
    closeIt.how = how;
    // "Al" is typed and the dialog closed, which must neither search for Al nor repeat the earlier
    // "sm" search.
    QVERIFY(runFind(w, closeIt));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Smythe"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 2"));
    QCOMPARE(db.listTexts(), (QStringList{"Smith, John A.", "Smythe, Jane"}));
    QVERIFY(!w->FindRequested && !w->SelectAllRequested);
    QCOMPARE(w->FindFirst, QString());

    // After Select All as well: nothing is reopened.
    DialogScript all;
    all.how = QStringLiteral("selectAll");
    QVERIFY(runFind(w, all));
    w->cmdLast->click();
    QVERIFY(runFind(w, closeIt));
    // After Select All and Last, the window stays on the last of the seven active scouts.
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 7 of 7"));
    QCOMPARE(db.boxes.count(), 0);
}

void tst_findScout::searchResultIsTheOpenSet()
{
    ScoutDb db;
    addSearchScouts(db);
    frmScouts* w = db.open();
    QVERIFY(runFind(w, last(QStringLiteral("sm"))));
    // The digits run First, Prev, Next, Last, New, Save, Delete, Find. On the first of two scouts,
    // First and Prev are off, Next and Last on, and Save off with nothing edited.
    QCOMPARE(db.buttons(), QStringLiteral("00111011"));
    w->cmdNext->click();
    QCOMPARE(w->txtFirst->text(), QStringLiteral("Jane"));
    // On the last of the two, First and Prev turn on and Next and Last turn off.
    QCOMPARE(db.buttons(), QStringLiteral("11001011"));
    // Save works on the scout found.
    w->txtPhone->setText(QStringLiteral("555-0199"));
    w->cmdSave->click();
    // Scout_SID 2 is Jane Smythe, so the save reached the scout that was found.
    QCOMPARE(db.field(2, QStringLiteral("Phone")).toString(), QStringLiteral("555-0199"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 2"));
    // A change of view reopens the full list and clears the find flag.
    w->optActive_Inactive->click();
    // Eight is every scout, Smalley the inactive one included.
    QCOMPARE(db.listTexts().size(), 8);
    QVERIFY(!w->FindRequested);
}

void tst_findScout::failedSaveInPromptStopsFind()
{
    ScoutDb db;
    addSearchScouts(db);
    frmScouts* w = db.open();
    // Next moves to the second of the seven active scouts, 5000Hill, which is given a date that
    // cannot be read.
    w->cmdNext->click();
    w->txtDOB->setText(QStringLiteral("no date"));
    // Yes to the save prompt, so the save is attempted and refused.
    db.boxes.queue(vbYes);
    QVERIFY(runFind(w, last(QStringLiteral("sm"))));
    // The save was refused with the date message; the window stays on the
    // record with its edit and searches nothing.
    QCOMPARE(db.prompts(), 1);
    // The refusal shows up as a message box, not as a report to the error catcher.
    QCOMPARE(db.errors.reports.size(), 0);
    QVERIFY(db.boxes.last().prompt.startsWith(QStringLiteral("Invalid Date format")));
    QCOMPARE(w->txtDOB->text(), QStringLiteral("no date"));
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 7"));
    QCOMPARE(db.listTexts().size(), 7);
}

void tst_findScout::noMatchReturnsToPosition()
{
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    addThree(db);
    frmScouts* w = db.open();
    w->cmdNext->click();
    QVERIFY(runFind(w, last(QStringLiteral("zz"))));
    // The record is unchanged, so the only box is the no-match message.
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, kNoMatch);
    QCOMPARE(db.boxes.last().title, QStringLiteral("No Data Found"));
    QCOMPARE(db.boxes.last().buttons, int(vbOKOnly));
    QCOMPARE(db.listTexts(), (QStringList{"Adams, Amy", "Baker, Bob", "Clark, Cal"}));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Baker"));
    QCOMPARE(w->lbScouts->currentRow(), 1);
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 2 of 3"));
    // In the middle of three, all four move buttons are on; Save is off.
    QCOMPARE(db.buttons(), QStringLiteral("11111011"));
    QCOMPARE(db.errors.reports.size(), 0);

    // From a search result: back to the same position number of the full list.
    QVERIFY(runFind(w, last(QStringLiteral("c"))));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 1"));
    QVERIFY(runFind(w, last(QStringLiteral("zz"))));
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    // The window was at position 1 of the one-row result, so it returns to position 1 of the full
    // list, Adams, not to Clark.
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 3"));
}

void tst_findScout::noMatchPositionGone_data()
{
    // How the full list shrinks while the window shows Clark, Scout 3 of 3.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("shown scout saved inactive") << "inactive" << "Scout 2 of 2" << "Baker"
                                                << QStringList{"Adams, Amy", "Baker, Bob"};
    QTest::newRow("saved inactive through the prompt") << "prompt" << "Scout 2 of 2" << "Baker"
                                                       << QStringList{"Adams, Amy", "Baker, Bob"};
    QTest::newRow("rows deleted elsewhere") << "deleted" << "Scout 1 of 1" << "Adams"
                                            << QStringList{"Adams, Amy"};
    QTest::newRow("list now empty") << "empty" << "None" << "" << QStringList{};
}

void tst_findScout::noMatchPositionGone()
{
    QFETCH(QString, setup);
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    addThree(db);
    frmScouts* w = db.open();
    w->cmdLast->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Clark"));
    if (setup == QLatin1String("inactive")) {
        w->comActive->setCurrentIndex(1); // "No"
        w->cmdSave->click();
        // Saved as inactive, Clark still shows as 3 of 3 until the list is read again.
        QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 3 of 3"));
    } else if (setup == QLatin1String("prompt")) {
        w->comActive->setCurrentIndex(1);
        // Active is changed but not saved. Find brings up the save prompt, and the queued Yes
        // saves Clark as inactive before the search.
        db.boxes.queue(vbYes); // save before the search
    } else if (setup == QLatin1String("deleted")) {
        // The rows are removed straight through MainDB, so the window's list still shows three
        // scouts.
        MainDB.Execute(QStringLiteral("Delete From Scouts Where Scout_SID In (2, 3)"));
    } else {
        MainDB.Execute(QStringLiteral("Delete From Scouts"));
    }

    QVERIFY(runFind(w, last(QStringLiteral("zz"))));
    // In the prompt case the save prompt also comes up, so the test only looks for the no-match
    // text among the prompts.
    QVERIFY(db.boxes.prompts().contains(kNoMatch));
    QCOMPARE(db.errors.reports.size(), 0);
    QTEST(db.listTexts(), "listed");
    QTEST(w->lblRecordInfo->text(), "caption");
    QTEST(w->txtLast->text(), "shown");
    const int count = db.listTexts().size();
    // Position 3 no longer exists, so the window lands on the last remaining row. With two rows
    // that is row 1, "Scout 2 of 2". With none it is row -1 and the caption is "None".
    QCOMPARE(w->lbScouts->currentRow(), count - 1);
    if (count == 0) {
        // With no scouts left, only New is on.
        QCOMPARE(db.buttons(), QStringLiteral("00001000"));
        QVERIFY(!w->tabScout->isEnabled());
    } else {
        // One scout gives no movement at all; two leave the window on the last, with First and
        // Prev on.
        QCOMPARE(db.buttons(), count == 1 ? QStringLiteral("00001011") : QStringLiteral("11001011"));
    }
    // In the delete cases Clark's row is gone, so the field reads as an empty string.
    QCOMPARE(db.field(3, QStringLiteral("Active")).toString(),
             setup == QLatin1String("inactive") || setup == QLatin1String("prompt") ? QStringLiteral("N")
                                                                                    : QString());
}

void tst_findScout::registered()
{
    QVERIFY(Windows::IsRegistered(QStringLiteral("dlgFindScout")));
}

// Enter presses the focused button; in a box it presses Find, the default.
void tst_findScout::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("found");
    // Enter in a box presses the default Find, so the "sm" search lists its two active scouts.
    QTest::newRow("a box: Find") << "txtLast" << 2 << true;
    QTest::newRow("Find") << "cmdFind" << 2 << true;
    QTest::newRow("Select All") << "cmdSelectAll" << 7 << false;
    QTest::newRow("Cancel") << "cmdCancel" << 7 << false;
}

void tst_findScout::enterPressesTheFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(int, listed);
    QFETCH(bool, found);
    ScoutDb db;
    addSearchScouts(db);
    frmScouts* w = db.open();
    // Starting at the last scout lets the Cancel row show that the position is kept, as "Scout 7
    // of 7".
    w->cmdLast->click();
    DialogScript script = last(QStringLiteral("sm"));
    // For example "enter on cmdCancel". runFind drops the first 9 characters, the length of "enter
    // on ", to get the object name.
    script.how = QStringLiteral("enter on ") + focus;
    QVERIFY(runFind(w, script));
    QCOMPARE(db.listTexts().size(), listed);
    QCOMPARE(w->FindRequested, found);
    QCOMPARE(w->lblRecordInfo->text(),
             focus == QLatin1String("cmdCancel") ? QStringLiteral("Scout 7 of 7") : QStringLiteral("Scout 1 of %1").arg(listed));
    QCOMPARE(db.boxes.count(), 0);
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_findScout)
#include "tst_findScout.moc"
