// The award catalogue's find dialog and the window's side of the find: the
// dialog's controls, a table of searches, no match, Select All, Cancel, Esc
// and closing by the frame, the save prompt after the dialog, and the record
// commands on a search result.

#include "AwardFixture.h"

#include "awards/dlgFindInsignia.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>

#include <memory>

namespace {

// How the dialog is answered.
enum class Answer { Find, SelectAll, Cancel, Esc, Frame, EnterOnCancel };

// What the dialog showed when it came up, for the checks.
struct Shown {
    // Tests the award window's Find command and the modal find dialog it opens. answerFind queues
    // a handler with onNextModal that fills in the dialog and answers it; find() queues that
    // handler and clicks the window's Find, failing if the dialog never came up or was left open.
    // Each case builds an AwardDb, usually loads the eleven-award catalogue from addCatalogue, and
    // opens the window. It then checks the caption, the name on screen, the navigation and record
    // states, the message boxes, and the window's FindRequested, SelectAllRequested and
    // FindNamePattern. names() reads the open set by walking it with Next, and kAll is the whole
    // catalogue in the order the window shows it.
    bool shown = false;
    int boxesBefore = -1;   // message boxes already shown when the dialog came up
    bool leftOpen = false;  // the answer did not close the dialog
};

// Clicks an option where a user does: on its round mark.
void clickOption(QRadioButton* option)
{
    // x = 6 is a fixed offset from the left edge, on the indicator, and half the height hits its
    // middle. The option is checked through real mouse events, as a user would check it, rather
    // than by setChecked.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Answers the next find dialog: types `name` (a null name: types a letter
// and erases it), clicks the option with the caption `type` ("All" for "All
// Award Types", "" for none), then answers.
std::shared_ptr<Shown> answerFind(AwardDb& db, const QString& name, const QString& type, Answer answer)
{
    // Shared with the caller because the handler runs later, when the dialog's modal loop starts
    // inside the caller's click; the shared pointer keeps the record alive after this function
    // returns.
    auto shown = std::make_shared<Shown>();
    // The handler captures this pointer, so db must still exist when the dialog comes up.
    ScriptedMsgBox* boxes = &db.boxes;
    onNextModal([=](QWidget* w) {
        shown->shown = true;
        // Taken before the handler types anything, so any message box the window showed before
        // opening the dialog is counted here.
        shown->boxesBefore = boxes->count();
        auto* d = qobject_cast<dlgFindInsignia*>(w);
        QVERIFY(d);
        // A null name, unlike an empty one, means type a letter and erase it, which leaves the box
        // empty after an edit. An empty name types nothing.
        if (name.isNull()) {
            QTest::keyClicks(d->txtInsigniaName, QStringLiteral("x"));
            QTest::keyClick(d->txtInsigniaName, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(d->txtInsigniaName, name);
        }
        if (type == QLatin1String("All"))
            clickOption(d->OptAllInsigniaTypes);
        else if (!type.isEmpty())
            clickOption(d->findChild<QRadioButton*>(typeOptionNames()[typeCaptions().indexOf(type)]));
        switch (answer) {
        case Answer::Find:
            d->cmdFind->click();
            break;
        case Answer::SelectAll:
            d->cmdSelectAll->click();
            break;
        case Answer::Cancel:
            d->cmdCancel->click();
            break;
        case Answer::Esc:
            QTest::keyClick(d, Qt::Key_Escape);
            break;
        case Answer::Frame:
            d->close();
            break;
        case Answer::EnterOnCancel:
            // Enter presses the focused button, not Find, the default.
            QApplication::setActiveWindow(d);
            // The dialog must be the active window for the key to reach the focused button; the
            // wait makes sure activation has happened.
            QVERIFY(QTest::qWaitForWindowActive(d));
            d->cmdCancel->setFocus();
            QTest::keyClick(d->cmdCancel, Qt::Key_Return);
            break;
        }
        // An answer that leaves the dialog open is recorded and the dialog is closed, so the modal
        // loop ends and the caller fails instead of hanging.
        if (d->isVisible()) {
            shown->leftOpen = true;
            d->close();
        }
    });
    return shown;
}

// Clicks the window's Find and answers the dialog.
void find(AwardDb& db, const QString& name, const QString& type, Answer answer = Answer::Find)
{
    // The handler must be queued before the click, because the click does not return until the
    // dialog has closed.
    auto shown = answerFind(db, name, type, answer);
    db.window->cmdFind->click();
    QVERIFY(shown->shown);
    QVERIFY(!shown->leftOpen);
}

// The names of the open set, from the first award on, by Next; ends on the
// first award again.
QStringList names(AwardDb& db)
{
    QStringList out;
    // Starts from First and clicks Next InsigniaCount times, reading one name before each click.
    // The final Next goes past the end, so First is clicked again to leave the window on the first
    // award.
    frmInsigniaInfo* w = db.window;
    w->cmdFirst->click();
    for (int i = 0; i < w->InsigniaCount; ++i) {
        out << db.name();
        w->cmdNext->click();
    }
    w->cmdFirst->click();
    return out;
}

// Eleven awards, stored out of name order.
void addCatalogue(AwardDb& db)
{
    // Ids run from 1 to 11, but id 11 is stored first and the names are out of order, so the
    // window's order cannot come from storage order. The names differ in case ("Bear", "BEAR
    // Claw"), include % and _, an apostrophe, and names starting with digits.
    db.addAward(11, QStringLiteral("O'Brien Cup"), QStringLiteral("Trophy"));
    db.addAward(1, QStringLiteral("Bear"), QStringLiteral("Rank Advancement"));
    db.addAward(2, QStringLiteral("Belt Loop Chess"), QStringLiteral("Belt Loop"));
    db.addAward(3, QStringLiteral("Belt Loop Swimming"), QStringLiteral("Belt Loop"));
    db.addAward(4, QStringLiteral("BEAR Claw"), QStringLiteral("Patch"));
    db.addAward(5, QStringLiteral("Arrow of Light"), QStringLiteral("Rank Advancement"));
    db.addAward(6, QStringLiteral("100% Club"), QStringLiteral("Patch"));
    db.addAward(7, QStringLiteral("100 Days"), QStringLiteral("Pin"));
    db.addAward(8, QStringLiteral("Top_Seller"), QStringLiteral("Trophy"));
    db.addAward(9, QStringLiteral("TopXSeller"), QStringLiteral("Trophy"));
    db.addAward(10, QStringLiteral("Whittling Chip"), QStringLiteral("Patch"));
}

// The expected order ignores case ("Bear" before "BEAR Claw"), puts digits before letters, "100
// Days" before "100% Club", and "Top_Seller" before "TopXSeller".
const QStringList kAll{"100 Days", "100% Club", "Arrow of Light", "Bear", "BEAR Claw", "Belt Loop Chess",
                       "Belt Loop Swimming", "O'Brien Cup", "Top_Seller", "TopXSeller", "Whittling Chip"};
// The text of the message shown when a search finds nothing.
const QString kNoMatch = QStringLiteral("No data found for the selected search cryteria");

} // namespace

class tst_dlgFindInsignia : public QObject {
    Q_OBJECT

private slots:
    void dialogControls();
    void opensWithFocusOnTheName();
    void eachCriterionEnablesFind_data();
    void eachCriterionEnablesFind();
    void searches_data();
    void searches();
    void noMatch_data();
    void noMatch();
    void noMatchInEmptyCatalogue();
    void selectAllAfterFind();
    void cancelAndEscChangeNothing_data();
    void cancelAndEscChangeNothing();
    void frameCloseActsAsCancel();
    void savePromptAfterTheDialog_data();
    void savePromptAfterTheDialog();
    void findOffWhileNewPending();
    void recordCommandsOnAResult();
    void registered();
};

// Checks the dialog inside the handler: that it is modal, its titles, and the name box with only
// QLineEdit's default 32767 as its length limit. It also checks the nine type options in order
// inside the type frame plus All Award Types, that no option is checked, and that Find is off and
// the default button.
void tst_dlgFindInsignia::dialogControls()
{
    AwardDb db;
    addCatalogue(db);
    db.open();
    auto checked = std::make_shared<bool>(false);
    onNextModal([checked](QWidget* w) {
        auto* d = qobject_cast<dlgFindInsignia*>(w);
        QVERIFY(d);
        QVERIFY(d->isModal());
        QCOMPARE(d->windowTitle(), QStringLiteral("Find Awards"));
        QCOMPARE(d->fraInsigniaFind->title(), QStringLiteral("Award Search Criteria"));
        QCOMPARE(d->fraAdvanceType->title(), QStringLiteral("Award Type"));
        bool nameLabel = false;
        for (QLabel* l : d->fraInsigniaFind->findChildren<QLabel*>())
            nameLabel |= l->text() == QLatin1String("Name of Award");
        QVERIFY(nameLabel);
        QCOMPARE(d->txtInsigniaName->text(), QString());
        QCOMPARE(d->txtInsigniaName->maxLength(), 32767); // no limit of its own
        const QList<QRadioButton*> nine{d->optSegment, d->optBeltLoop, d->optPin,
                                        d->optPatch,   d->optTrophy,   d->optLetter,
                                        d->optMedal,   d->optActBadge, d->optRnkAdvancement};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(nine[i]->objectName(), typeOptionNames()[i]);
            QCOMPARE(nine[i]->text(), typeCaptions()[i]);
            QCOMPARE(nine[i]->parentWidget(), d->fraAdvanceType);
        }
        QCOMPARE(d->OptAllInsigniaTypes->objectName(), QStringLiteral("OptAllInsigniaTypes"));
        QCOMPARE(d->OptAllInsigniaTypes->text(), QStringLiteral("All Award Types"));
        // No option chosen when the dialog opens.
        for (QRadioButton* o : d->fraAdvanceType->findChildren<QRadioButton*>())
            QVERIFY(!o->isChecked());
        QCOMPARE(d->fraAdvanceType->findChildren<QRadioButton*>().size(), 10);
        QCOMPARE(d->cmdFind->text(), QStringLiteral("&Find"));
        QCOMPARE(d->cmdSelectAll->text(), QStringLiteral("&Select All"));
        QCOMPARE(d->cmdCancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(!d->cmdFind->isEnabled());
        QVERIFY(d->cmdFind->isDefault());
        QVERIFY(!d->cmdSelectAll->isDefault());
        *checked = true;
        d->cmdCancel->click();
    });
    db.window->cmdFind->click();
    // The handler sets the flag only after every check has passed, so a failed check inside it
    // also fails here.
    QVERIFY(*checked);
    QCOMPARE(db.boxes.count(), 0);
}

// The dialog opens with the focus in its first control, the award's name;
// Tab goes on to the award types.
void tst_dlgFindInsignia::opensWithFocusOnTheName()
{
    AwardDb db;
    addCatalogue(db);
    db.open();
    QStringList walked;
    onNextModal([&](QWidget* dialog) {
        walked = focusWalk(dialog, 1);
        dialog->close();
    });
    db.window->cmdFind->click();
    QCOMPARE(walked, (QStringList{"txtInsigniaName", "optSegment"}));
}

// One row per criterion: the name box and each of the ten options, by object name.
void tst_dlgFindInsignia::eachCriterionEnablesFind_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("name") << "txtInsigniaName";
    for (const QString& name : typeOptionNames())
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("all types") << "OptAllInsigniaTypes";
}

void tst_dlgFindInsignia::eachCriterionEnablesFind()
{
    QFETCH(QString, control);
    AwardDb db;
    addCatalogue(db);
    db.open();
    auto enabled = std::make_shared<bool>(false);
    onNextModal([=](QWidget* w) {
        auto* d = qobject_cast<dlgFindInsignia*>(w);
        if (control == QLatin1String("txtInsigniaName")) {
            // Typed and erased again, Find stays on.
            QTest::keyClicks(d->txtInsigniaName, QStringLiteral("x"));
            QTest::keyClick(d->txtInsigniaName, Qt::Key_Backspace);
        } else {
            clickOption(d->findChild<QRadioButton*>(control));
        }
        *enabled = d->cmdFind->isEnabled() && (control == QLatin1String("txtInsigniaName")
                                                || d->findChild<QRadioButton*>(control)->isChecked());
        d->cmdCancel->click();
    });
    db.window->cmdFind->click();
    QVERIFY(*enabled);
}

void tst_dlgFindInsignia::searches_data()
{
    QTest::addColumn<QString>("name"); // typed into the dialog
    QTest::addColumn<QString>("type"); // the option clicked; "All", or "" for none
    QTest::addColumn<QStringList>("found");
    // A name matches by prefix in any case: "be" finds these four, while "bEaR" finds only Bear
    // and BEAR Claw. Blanks around the name are ignored.
    const QStringList be{"Bear", "BEAR Claw", "Belt Loop Chess", "Belt Loop Swimming"};
    QTest::newRow("prefix, lower case") << "be" << "All" << be;
    QTest::newRow("prefix, upper case, no option") << "BE" << "" << be;
    QTest::newRow("prefix, mixed case") << "bEaR" << "All" << QStringList{"Bear", "BEAR Claw"};
    QTest::newRow("prefix between blanks") << "  be  " << "All" << be;
    QTest::newRow("type only") << "" << "Belt Loop" << QStringList{"Belt Loop Chess", "Belt Loop Swimming"};
    QTest::newRow("type only, three") << "" << "Patch" << QStringList{"100% Club", "BEAR Claw", "Whittling Chip"};
    QTest::newRow("both") << "be" << "Patch" << QStringList{"BEAR Claw"};
    QTest::newRow("both, other type") << "BE" << "Rank Advancement" << QStringList{"Bear"};
    QTest::newRow("neither") << "" << "All" << kAll;
    QTest::newRow("name typed and erased, no option") << QString() << "" << kAll;
    QTest::newRow("blanks only") << "   " << "All" << kAll;
    QTest::newRow("percent is plain text") << "100%" << "All" << QStringList{"100% Club"};
    QTest::newRow("underscore is plain text") << "Top_" << "All" << QStringList{"Top_Seller"};
    QTest::newRow("apostrophe") << "o'b" << "All" << QStringList{"O'Brien Cup"};
    // In the name, ? matches any one character and * any run of characters, while % and _ match
    // only themselves. So Top?S finds both Top_Seller and TopXSeller, but Top_ finds only
    // Top_Seller.
    QTest::newRow("question mark keeps its meaning") << "Top?S" << "Trophy" << QStringList{"Top_Seller", "TopXSeller"};
    QTest::newRow("star keeps its meaning") << "B*Chess" << "" << QStringList{"Belt Loop Chess"};
}

// Starting on the third award, every search leaves the window on the first result, with Save off
// and FindRequested set. Walking the set must give exactly the expected names and end back on the
// first award.
void tst_dlgFindInsignia::searches()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QStringList, found);
    AwardDb db;
    addCatalogue(db);
    frmInsigniaInfo* w = db.openAt(3);
    find(db, name, type, Answer::Find);
    QCOMPARE(db.boxes.count(), 0);
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of %1").arg(found.size()));
    QCOMPARE(db.name(), found.first());
    // One navigation pattern is expected for a result of several awards, another for a single
    // award.
    QCOMPARE(db.nav(), found.size() > 1 ? QStringLiteral("0011") : QStringLiteral("1100"));
    QVERIFY(!w->cmdSave->isEnabled());
    QVERIFY(w->FindRequested);
    QCOMPARE(names(db), found);
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of %1").arg(found.size()));
}

void tst_dlgFindInsignia::noMatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("name") << "Zebra" << "All";
    QTest::newRow("type") << "" << "Medal";
    QTest::newRow("name and type") << "Bear" << "Belt Loop";
    // % and _ alone find nothing: they match only themselves, and no name begins with either.
    QTest::newRow("percent") << "%" << "";
    QTest::newRow("underscore") << "_" << "";
}

// A search that matches nothing shows the no-data box once. The window then shows the whole
// catalogue from its first award, with FindRequested cleared and navigation working through to the
// last award.
void tst_dlgFindInsignia::noMatch()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    AwardDb db;
    addCatalogue(db);
    frmInsigniaInfo* w = db.openAt(4);
    find(db, name, type);
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, kNoMatch);
    QCOMPARE(db.boxes.last().title, QStringLiteral("No Data Found"));
    QCOMPARE(db.boxes.last().buttons, int(vbOKOnly));
    // The whole catalogue, from its first award, with working navigation.
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 11"));
    QCOMPARE(db.name(), kAll.first());
    QCOMPARE(db.nav(), QStringLiteral("0011"));
    QCOMPARE(db.record(), QStringLiteral("1011"));
    QVERIFY(!w->FindRequested);
    w->cmdNext->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 2 of 11"));
    QCOMPARE(db.name(), kAll[1]);
    QCOMPARE(db.nav(), QStringLiteral("1111"));
    w->cmdLast->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 11 of 11"));
    QCOMPARE(db.name(), kAll.last());
    QCOMPARE(names(db), kAll);
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.errors.reports.size(), 0);
}

// With nothing stored, the no-match box still shows, and the window shows None with a count of
// zero.
void tst_dlgFindInsignia::noMatchInEmptyCatalogue()
{
    AwardDb db;
    frmInsigniaInfo* w = db.open();
    find(db, QStringLiteral("A"), QStringLiteral("All"));
    QCOMPARE(db.boxes.count(), 1);
    QCOMPARE(db.boxes.last().prompt, kNoMatch);
    QCOMPARE(db.caption(), QStringLiteral("None"));
    QCOMPARE(db.nav(), QStringLiteral("0000"));
    QCOMPARE(db.record(), QStringLiteral("1001"));
    QCOMPARE(w->InsigniaCount, 0);
    QCOMPARE(db.errors.reports.size(), 0);
}

// A new award saved while a result of four is open becomes its fifth. Select All then shows all
// twelve, with the new award (id 12) placed by name between Belt Loop Swimming and O'Brien Cup, at
// index 7.
void tst_dlgFindInsignia::selectAllAfterFind()
{
    AwardDb db;
    addCatalogue(db);
    frmInsigniaInfo* w = db.open();
    find(db, QStringLiteral("be"), QStringLiteral("All"));
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 4"));
    // A new award joins the end of the result.
    w->cmdNew->click();
    w->txtInsigniaName->setText(QStringLiteral("Cub Scout Pin"));
    w->optPin->click();
    w->cmdSave->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 5 of 5"));
    QCOMPARE(db.award(12, "Insignia_Name").toString(), QStringLiteral("Cub Scout Pin"));
    find(db, QStringLiteral(""), QString(), Answer::SelectAll);
    QVERIFY(w->SelectAllRequested);
    QVERIFY(!w->FindRequested);
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 12"));
    QStringList all = kAll;
    all.insert(7, QStringLiteral("Cub Scout Pin"));
    QCOMPARE(names(db), all);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_dlgFindInsignia::cancelAndEscChangeNothing_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel") << int(Answer::Cancel);
    QTest::newRow("Esc") << int(Answer::Esc);
    QTest::newRow("Enter on Cancel") << int(Answer::EnterOnCancel);
}

// A search for "be" and one Next leave the window on Award 2 of 4, BEAR Claw. Cancel, Esc, or
// Enter on the focused Cancel must then keep the result, the position and the stored pattern "be",
// even though "Top" and Trophy were entered.
void tst_dlgFindInsignia::cancelAndEscChangeNothing()
{
    QFETCH(int, answer);
    AwardDb db;
    addCatalogue(db);
    frmInsigniaInfo* w = db.open();
    find(db, QStringLiteral("be"), QStringLiteral("All"));
    w->cmdNext->click();
    // Typed criteria are not handed over.
    find(db, QStringLiteral("Top"), QStringLiteral("Trophy"), Answer(answer));
    QVERIFY(!w->FindRequested);
    QVERIFY(!w->SelectAllRequested);
    QCOMPARE(w->FindNamePattern, QStringLiteral("be"));
    QCOMPARE(db.caption(), QStringLiteral("Award 2 of 4"));
    QCOMPARE(db.name(), QStringLiteral("BEAR Claw"));
    QCOMPARE(db.boxes.count(), 0);
}

void tst_dlgFindInsignia::frameCloseActsAsCancel()
{
    // Closing the dialog by its frame answers Cancel: the window does not
    // repeat the search or Select All answered before.
    AwardDb db;
    addCatalogue(db);
    frmInsigniaInfo* w = db.open();
    find(db, QStringLiteral("be"), QStringLiteral("All"));
    w->cmdLast->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 4 of 4"));
    find(db, QStringLiteral("Top"), QString(), Answer::Frame);
    QCOMPARE(db.caption(), QStringLiteral("Award 4 of 4"));

    // After Select All and Last (Award 11 of 11), a frame close keeps that position too.
    find(db, QStringLiteral(""), QString(), Answer::SelectAll);
    w->cmdLast->click();
    find(db, QStringLiteral(""), QString(), Answer::Frame);
    QCOMPARE(db.caption(), QStringLiteral("Award 11 of 11"));
    QCOMPARE(db.boxes.count(), 0);
}

// Each answer is crossed with Yes and No to the save question. Find "bear" leaves two awards,
// Select All leaves eleven, and Cancel or a frame close leave the window on the fifth of eleven.
void tst_dlgFindInsignia::savePromptAfterTheDialog_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("save"); // answer to the save prompt
    QTest::addColumn<QString>("caption");
    for (int save : {int(vbYes), int(vbNo)}) {
        const char* s = save == vbYes ? "Yes" : "No";
        QTest::newRow(qPrintable(QStringLiteral("Find, %1").arg(s))) << int(Answer::Find) << save << "Award 1 of 2";
        QTest::newRow(qPrintable(QStringLiteral("Select All, %1").arg(s)))
            << int(Answer::SelectAll) << save << "Award 1 of 11";
        QTest::newRow(qPrintable(QStringLiteral("Cancel, %1").arg(s))) << int(Answer::Cancel) << save << "Award 5 of 11";
        QTest::newRow(qPrintable(QStringLiteral("Frame, %1").arg(s))) << int(Answer::Frame) << save << "Award 5 of 11";
    }
}

void tst_dlgFindInsignia::savePromptAfterTheDialog()
{
    QFETCH(int, answer);
    QFETCH(int, save);
    QFETCH(QString, caption);
    AwardDb db;
    addCatalogue(db);
    frmInsigniaInfo* w = db.openAt(5); // BEAR Claw, id 4
    w->txtInsigniaInfo->setPlainText(QStringLiteral("Edited"));
    // The answer to the save question is queued before the click, since the question comes up
    // while the click is still running.
    db.boxes.queue(save);
    auto shown = answerFind(db, QStringLiteral("bear"), QStringLiteral("All"), Answer(answer));
    w->cmdFind->click();
    QVERIFY(shown->shown);
    QCOMPARE(shown->boxesBefore, 0); // the dialog first, then the question
    QCOMPARE(db.prompts(), 1);
    QCOMPARE(db.boxes.count(), 1);
    // Yes writes the edit to BEAR Claw (id 4); No leaves its stored description, a single blank.
    QCOMPARE(db.award(4, "Description").toString(),
             save == vbYes ? QStringLiteral("Edited") : QStringLiteral(" "));
    QCOMPARE(db.caption(), caption);
    // Either way the edit is settled, so Save is off.
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.errors.reports.size(), 0);
}

// While a new award is pending, Find is off and clicking it opens no dialog. Cancel, or a Save of
// the new award, turns Find back on.
void tst_dlgFindInsignia::findOffWhileNewPending()
{
    AwardDb db;
    addCatalogue(db);
    frmInsigniaInfo* w = db.open();
    QVERIFY(w->cmdFind->isEnabled());
    w->cmdNew->click();
    QVERIFY(!w->cmdFind->isEnabled());
    QTest::mouseClick(w->cmdFind, Qt::LeftButton);
    QVERIFY(!QApplication::activeModalWidget());
    w->cmdCancel->click();
    QVERIFY(w->cmdFind->isEnabled());
    w->cmdNew->click();
    w->txtInsigniaName->setText(QStringLiteral("Zz"));
    w->cmdSave->click();
    QVERIFY(w->cmdFind->isEnabled());
    QCOMPARE(db.boxes.count(), 0);
}

void tst_dlgFindInsignia::recordCommandsOnAResult()
{
    AwardDb db;
    addCatalogue(db);
    frmInsigniaInfo* w = db.open();
    // Belt Loop awards whose names start with "belt": Chess (id 2) and Swimming (id 3).
    find(db, QStringLiteral("belt"), QStringLiteral("Belt Loop"));
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 2"));
    // An edit is written to the award on screen.
    w->txtInsigniaInfo->setPlainText(QStringLiteral("Checkmate"));
    w->cmdSave->click();
    QCOMPARE(db.award(2, "Description").toString(), QStringLiteral("Checkmate"));
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 2"));
    // Delete works within the result, down to none, and only on its awards.
    w->cmdDelete->click();
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 1"));
    QCOMPARE(db.name(), QStringLiteral("Belt Loop Swimming"));
    w->cmdDelete->click();
    QCOMPARE(db.caption(), QStringLiteral("None"));
    // Only the two awards of the result are gone, so nine of the eleven remain.
    QCOMPARE(db.awards(), 9);
    QCOMPARE(db.nav(), QStringLiteral("0000"));

    // With no award on screen but awards stored, a save is a new award under
    // the next id, not an edit of a stored one.
    w->txtInsigniaName->setText(QStringLiteral("Belt Loop Art"));
    w->cmdSave->click();
    QCOMPARE(db.awards(), 10);
    QCOMPARE(db.award(12, "Insignia_Name").toString(), QStringLiteral("Belt Loop Art"));
    // With no option picked after the deletes, the new award is stored with type Segment.
    QCOMPARE(db.award(12, "Insignia_Type").toString(), QStringLiteral("Segment"));
    // The catalogue's first award is still stored exactly once, so the save did not overwrite a
    // stored award.
    QCOMPARE(rowCount(MainDB, "Select * From Insignias Where Insignia_Name = ?", {kAll.first()}), 1);
    QCOMPARE(db.caption(), QStringLiteral("Award 1 of 1"));
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.boxes.count(), 0);
}

void tst_dlgFindInsignia::registered()
{
    // Both windows must be registered with Windows under their names.
    QVERIFY(Windows::IsRegistered(QStringLiteral("dlgFindInsignia")));
    QVERIFY(Windows::IsRegistered(QStringLiteral("frmInsigniaInfo")));
}

QTEST_MAIN(tst_dlgFindInsignia)
#include "tst_dlgFindInsignia.moc"
