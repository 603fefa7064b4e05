// The message box every window calls.

#include "TestSupport.h"
#include "platform/MsgBox.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QMessageBox>
#include <QtTest>

namespace {

// What the box put on screen, read inside the hook while the box is still open; button and
// default-button texts have their '&' mnemonic markers removed so they compare with plain labels
// such as "Yes".
struct Shown {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Shows a real box and presses the button whose text is `press` (or Esc
// when `press` is empty).
int showAndPress(const QString& prompt, int style, const QString& title, const QString& press, Shown* shown)
{
    // The hook is set before MsgBox is called, because MsgBox returns only once a button or Esc
    // closes the box; the lambda copies `press` and the `shown` pointer, so the Shown it writes to
    // must outlive the call.
    onNextModal([=](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        shown->text = box->text();
        shown->title = box->windowTitle();
        shown->icon = box->icon();
        // The order of box->buttons() follows the box's layout rather than the style, which is why
        // onScreen sorts both lists before comparing them.
        for (QAbstractButton* b : box->buttons())
            shown->buttons << b->text().remove('&');
        // With no default button, defaultButton stays empty.
        if (box->defaultButton())
            shown->defaultButton = box->defaultButton()->text().remove('&');
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // Buttons are matched on the stripped text, so "Yes" finds a button labelled "&Yes".
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == press)
                b->click();
    });
    // The result is the vb answer constant of the button pressed or of Esc, which the tests
    // compare with the expected one.
    return MsgBox(prompt, style, title);
}

} // namespace

class TestMsgBox : public QObject {
    Q_OBJECT

private slots:
    void scriptedAnswersAndDefaultTitle();
    void onScreen_data();
    void onScreen();
    void defaultButton_data();
    void defaultButton();
};

// Nothing is shown here: ScriptedMsgBox answers from its queue first, so "first" gets the queued
// vbNo, and once the queue is empty the vbOK given to its constructor answers "second"; each call
// is recorded with its prompt, style and title.
void TestMsgBox::scriptedAnswersAndDefaultTitle()
{
    ScriptedMsgBox boxes(vbOK);
    boxes.queue(vbNo);
    QCOMPARE(MsgBox("first", vbYesNo), int(vbNo));
    QCOMPARE(MsgBox("second", vbOKOnly, "Own Title"), int(vbOK));
    QCOMPARE(boxes.count(), 2);
    // A call without a title gets the program's own title; a title passed in is kept as given.
    QCOMPARE(boxes.calls()[0].title, QStringLiteral("Quentara (Norvel)"));
    QCOMPARE(boxes.calls()[0].buttons, int(vbYesNo));
    QCOMPARE(boxes.calls()[1].title, QStringLiteral("Own Title"));
    QCOMPARE(boxes.prompts(), QStringList({"first", "second"}));
}

// Each style ORs a button set with an optional icon flag; the rows pin the mapping of vbCritical
// to Critical, vbQuestion to Question, vbExclamation to Warning, and no flag to NoIcon.
void TestMsgBox::onScreen_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("icon");
    QTest::newRow("Yes/No, Yes") << int(vbYesNo) << "Yes" << int(vbYes) << QStringList{"Yes", "No"}
                                 << int(QMessageBox::NoIcon);
    // Esc on a Yes/No box answers vbNo.
    QTest::newRow("Yes/No, Esc") << int(vbYesNo) << "" << int(vbNo) << QStringList{"Yes", "No"}
                                 << int(QMessageBox::NoIcon);
    QTest::newRow("OK, critical") << int(vbOKOnly | vbCritical) << "OK" << int(vbOK) << QStringList{"OK"}
                                  << int(QMessageBox::Critical);
    QTest::newRow("Yes/No/Cancel, question, Cancel")
        << int(vbYesNoCancel | vbQuestion) << "Cancel" << int(vbCancel) << QStringList{"Yes", "No", "Cancel"}
        << int(QMessageBox::Question);
    QTest::newRow("OK/Cancel, exclamation") << int(vbOKCancel | vbExclamation) << "OK" << int(vbOK)
                                            << QStringList{"OK", "Cancel"} << int(QMessageBox::Warning);
}

void TestMsgBox::onScreen()
{
    QFETCH(int, style);
    QFETCH(QString, press);
    QFETCH(int, answer);
    QFETCH(QStringList, buttons);
    QFETCH(int, icon);
    Shown shown;
    // The prompt is written with CR LF and the box must show a plain LF, so MsgBox turns each
    // "\r\n" into "\n".
    QCOMPARE(showAndPress("Line one\r\nLine two", style, QString(), press, &shown), answer);
    QCOMPARE(shown.text, QStringLiteral("Line one\nLine two"));
    QCOMPARE(shown.title, QStringLiteral("Quentara (Norvel)"));
    QCOMPARE(int(shown.icon), icon);
    QStringList got = shown.buttons;
    got.sort();
    buttons.sort();
    QCOMPARE(got, buttons);
}

// With no default flag the first button is the default; vbDefaultButton2 and vbDefaultButton3 pick
// the second and the third.
void TestMsgBox::defaultButton_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << int(vbYesNo) << "Yes";
    QTest::newRow("second") << int(vbYesNo | vbDefaultButton2) << "No";
    QTest::newRow("third") << int(vbYesNoCancel | vbDefaultButton3) << "Cancel";
}

void TestMsgBox::defaultButton()
{
    QFETCH(int, style);
    QFETCH(QString, expected);
    Shown shown;
    // The expected button is pressed only to close the box; its answer is not checked here.
    showAndPress("Choose", style, "Title", expected, &shown);
    QCOMPARE(shown.defaultButton, expected);
    QCOMPARE(shown.title, QStringLiteral("Title"));
}

QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
