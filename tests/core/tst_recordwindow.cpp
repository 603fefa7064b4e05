// The record windows' shared mechanics on their own: the caption, the
// button states over a real record set, the save prompt, the dialog keys,
// the combo events and the field conversions.

#include "TestSupport.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class tst_recordwindow : public QObject {
    Q_OBJECT

private slots:
    void val_data();
    void val();
    void shownAsText();
    void dateForSave();
    void captionAndButtons();
    void movesWithoutList();
    void savePrompt_data();
    void savePrompt();
    void dialogKeys();
    void eventCombo();
};

void tst_recordwindow::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("2x") << "2x" << 2.0;
    QTest::newRow("ab") << "ab" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks anywhere") << " 1 2" << 12.0;
    QTest::newRow("sign and fraction") << "-2.5kg" << -2.5;
    QTest::newRow("exponent") << "1e2" << 100.0;
    QTest::newRow("lone point") << "." << 0.0;
}

void tst_recordwindow::val()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(RecordFields::Val(text), value);
}

void tst_recordwindow::shownAsText()
{
    using namespace RecordFields;
    QCOMPARE(ShowAsText(QVariant()), QString());
    QCOMPARE(ShowAsText(QVariant(QString())), QString());
    QCOMPARE(ShowAsText(QVariant(QDate(2001, 3, 5))), QStringLiteral("3/5/2001"));
    QCOMPARE(ShowAsText(QVariant(2.0)), QStringLiteral("2"));
    QCOMPARE(ShowAsText(QVariant(qint64(12))), QStringLiteral("12"));
    QCOMPARE(ShowBirthDate(QVariant(QDate(1001, 1, 1))), QString());
    QCOMPARE(ShowBirthDate(QVariant()), QString());
    QCOMPARE(ShowBirthDate(QVariant(QDate(1995, 12, 31))), QStringLiteral("12/31/1995"));
}

void tst_recordwindow::dateForSave()
{
    QCOMPARE(RecordFields::DateForSave(QStringLiteral("3/5/2001"), QStringLiteral("F")), QStringLiteral("03/05/2001"));
    QCOMPARE(RecordFields::DateForSave(QStringLiteral("2001-03-05"), QStringLiteral("F")),
             QStringLiteral("03/05/2001"));
    try {
        RecordFields::DateForSave(QStringLiteral("2/29/2001"), QStringLiteral("Birth_date"));
        QFAIL("no error");
    } catch (const dao::DaoError& e) {
        QCOMPARE(e.Number(), long(dao::err::TypeMismatch));
        QVERIFY(e.Description().contains(QLatin1String("Birth_date")));
    }
}

void tst_recordwindow::captionAndButtons()
{
    TempAppFolder folder;
    folder.installCurrentDb();
    for (int i = 1; i <= 3; ++i)
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (?, ?)"), {i, i});
    QWidget host;
    QPushButton first, previous, next, last, save, del, find;
    QLabel caption;
    RecordNavigator nav(QStringLiteral("Den"));
    nav.SetButtons({&first, &previous, &next, &last, nullptr, &save, &del, &find});
    nav.SetCaptionLabel(&caption);
    auto state = [&] {
        QString s;
        for (QPushButton* b : {&first, &previous, &next, &last, &del, &find})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };

    nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Dens Order by Den_Number")));
    QCOMPARE(nav.Count, 3);
    nav.Set.MoveFirst();
    nav.SetPosition(1);
    nav.SetNavButtons();
    nav.ShowRecordInfo();
    QCOMPARE(caption.text(), QStringLiteral("Den 1 of 3"));
    QCOMPARE(state(), QStringLiteral("001111"));

    nav.MoveToPosition(3);
    QCOMPARE(nav.Set.Value(QStringLiteral("Den_SID")).toInt(), 3);
    nav.SetPosition(3);
    nav.SetNavButtons();
    QCOMPARE(state(), QStringLiteral("110011"));

    // Past the last row: back onto it, Next and Last off.
    nav.Set.MoveNext();
    nav.SetPosition(4);
    nav.SetNavButtons();
    QCOMPARE(nav.Position, QStringLiteral("3"));
    QVERIFY(!nav.Set.IsEOF());
    QVERIFY(!next.isEnabled() && !last.isEnabled());

    nav.BeginNew();
    nav.ShowRecordInfo();
    QCOMPARE(caption.text(), QStringLiteral("Den (New)"));
    nav.DiscardNew();
    QCOMPARE(nav.Set.EditMode(), 0);
    QCOMPARE(nav.Set.Value(QStringLiteral("Den_SID")).toInt(), 3);

    save.setEnabled(true);
    nav.DisableRecordButtons();
    QCOMPARE(state(), QStringLiteral("000001"));
    QVERIFY(!save.isEnabled());

    nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Dens Where Den_SID = 0")));
    nav.SetNavButtons();
    nav.ShowRecordInfo();
    QCOMPARE(caption.text(), QStringLiteral("None"));
    QCOMPARE(nav.Position, QStringLiteral("0"));
    QCOMPARE(state(), QStringLiteral("000000"));
}

void tst_recordwindow::movesWithoutList()
{
    TempAppFolder folder;
    folder.installCurrentDb();
    for (int i = 1; i <= 3; ++i)
        MainDB.Execute(QStringLiteral("Insert Into Dens (Den_SID, Den_Number) Values (?, ?)"), {i, i});
    QPushButton first, previous;
    RecordNavigator nav(QStringLiteral("Den"));
    nav.SetButtons({&first, &previous, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    nav.Open(MainDB.OpenRecordset(QStringLiteral("Select * From Dens Order by Den_Number")));
    auto sid = [&] { return nav.Set.Value(QStringLiteral("Den_SID")).toInt(); };
    using Move = RecordNavigator::Move;

    QVERIFY(nav.MoveWithoutList(Move::First));
    QCOMPARE(nav.Position, QStringLiteral("1"));
    // A step before the first row is taken back.
    QVERIFY(!nav.MoveWithoutList(Move::Previous));
    QCOMPARE(sid(), 1);
    QCOMPARE(nav.Position, QStringLiteral("1"));
    QVERIFY(nav.MoveWithoutList(Move::Next));
    QCOMPARE(sid(), 2);
    QCOMPARE(nav.Position, QStringLiteral("2"));
    QVERIFY(nav.MoveWithoutList(Move::Last));
    QCOMPARE(sid(), 3);
    QCOMPARE(nav.Position, QStringLiteral("3"));
    // A step past the last row is taken back.
    QVERIFY(!nav.MoveWithoutList(Move::Next));
    QCOMPARE(sid(), 3);
    QCOMPARE(nav.Position, QStringLiteral("3"));
    QVERIFY(nav.MoveWithoutList(Move::Previous));
    QCOMPARE(sid(), 2);

    // Deleting a middle row shows the one before it.
    nav.Set.Delete();
    nav.Recount();
    nav.MoveAfterDelete();
    QCOMPARE(sid(), 1);
    QCOMPARE(nav.Position, QStringLiteral("1"));
    QVERIFY(first.isEnabled());
    // Deleting the first row shows the new first one, First and Prev off.
    nav.Set.Delete();
    nav.Recount();
    nav.MoveAfterDelete();
    QCOMPARE(sid(), 3);
    QCOMPARE(nav.Position, QStringLiteral("1"));
    QVERIFY(!first.isEnabled());
    QVERIFY(!previous.isEnabled());

    // A new row dropped: the last row again; in an empty set, none.
    nav.BeginNew();
    QVERIFY(nav.DropNewToLast());
    QVERIFY(!nav.NewRecord);
    QCOMPARE(nav.Count, 1);
    QCOMPARE(nav.Position, QStringLiteral("1"));
    QCOMPARE(sid(), 3);
    nav.Set.Delete();
    nav.BeginNew();
    QVERIFY(!nav.DropNewToLast());
    QCOMPARE(nav.Count, 0);
    QCOMPARE(nav.Set.EditMode(), 0);
}

void tst_recordwindow::savePrompt_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveWorks");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("saveOnAfter");
    QTest::newRow("no changes") << false << int(vbYes) << true << 0 << 0 << true << false;
    QTest::newRow("No") << true << int(vbNo) << true << 1 << 0 << true << false;
    QTest::newRow("Yes, saved") << true << int(vbYes) << true << 1 << 1 << true << false;
    QTest::newRow("Yes, refused") << true << int(vbYes) << false << 1 << 1 << false << true;
}

void tst_recordwindow::savePrompt()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, saveWorks);
    QFETCH(int, asked);
    QFETCH(int, saves);
    QFETCH(bool, goOn);
    QFETCH(bool, saveOnAfter);
    ScriptedMsgBox boxes;
    boxes.queue(answer);
    QPushButton save;
    RecordNavigator nav(QStringLiteral("Award"));
    nav.SetButtons({nullptr, nullptr, nullptr, nullptr, nullptr, &save, nullptr, nullptr});
    save.setEnabled(changed);
    QCOMPARE(nav.HasChanges(), changed);
    int calls = 0;
    const bool result = nav.PromptSaveChanges([&] {
        ++calls;
        return saveWorks;
    });
    QCOMPARE(boxes.count(), asked);
    if (asked) {
        QCOMPARE(boxes.last().prompt, QStringLiteral("Data Changes Not Saved.Do you want to save your changes"));
        QCOMPARE(boxes.last().title, QStringLiteral("Save Changes"));
        QCOMPARE(boxes.last().buttons, int(vbYesNo));
    }
    QCOMPARE(calls, saves);
    QCOMPARE(result, goOn);
    QCOMPARE(save.isEnabled(), saveOnAfter);
}

void tst_recordwindow::dialogKeys()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit;
    auto* note = new QPlainTextEdit;
    auto* save = new QPushButton(QStringLiteral("Save"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(note), static_cast<QWidget*>(save),
                       static_cast<QWidget*>(cancel)})
        layout->addWidget(w);
    DialogKeys keys(&window, save, cancel);
    window.show();
    QSignalSpy saved(save, &QPushButton::clicked);
    QSignalSpy cancelled(cancel, &QPushButton::clicked);
    QVERIFY(save->isDefault());

    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(saved.count(), 1);
    QTest::keyClick(note, Qt::Key_Return); // the note takes Enter itself
    QCOMPARE(saved.count(), 1);
    QCOMPARE(note->toPlainText(), QStringLiteral("\n"));
    save->setEnabled(false);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(saved.count(), 1);
    save->setEnabled(true);
    keys.SetDefaultButton(nullptr);
    QVERIFY(!save->isDefault());
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(saved.count(), 1);
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
}

void tst_recordwindow::eventCombo()
{
    EventCombo combo;
    combo.setEditable(true);
    combo.setCompleter(nullptr);
    int runs = 0;
    QObject::connect(&combo, &EventCombo::ChangedOrPicked, [&] { ++runs; });

    combo.ReplaceItems({QStringLiteral("Wolf Den 3"), QStringLiteral("Bear Den 4")});
    QCOMPARE(runs, 0);
    QCOMPARE(combo.currentText(), QString());

    combo.setEditText(QStringLiteral("Bear"));
    QCOMPARE(runs, 1);
    combo.SetTextRun(QStringLiteral("Bear"));
    QCOMPARE(runs, 2); // the same text set again still runs the handling

    // A pick through the list: once, whether or not the text changes.
    combo.showPopup();
    emit combo.activated(1); // as the list does after setting the text
    combo.hidePopup();
    combo.setCurrentIndex(1);
    QCOMPARE(combo.currentText(), QStringLiteral("Bear Den 4"));
    const int before = runs;
    combo.showPopup();
    emit combo.activated(1);
    combo.hidePopup();
    QCOMPARE(runs, before + 1);

    QCOMPARE(combo.SelectedIndex(), 1);
    combo.setEditText(QStringLiteral("Wolf Den 3"));
    QCOMPARE(combo.SelectedIndex(), 0);
    combo.setEditText(QStringLiteral("wolf den 3"));
    QCOMPARE(combo.SelectedIndex(), -1);

    combo.SelectIndex(-1);
    QCOMPARE(combo.currentText(), QString());
    combo.SelectIndex(0);
    QCOMPARE(combo.currentText(), QStringLiteral("Wolf Den 3"));

    // Refilling keeps the text and runs nothing.
    runs = 0;
    combo.ReplaceItems({QStringLiteral("Tiger Den 1"), QStringLiteral("Wolf Den 3")});
    QCOMPARE(runs, 0);
    QCOMPARE(combo.currentText(), QStringLiteral("Wolf Den 3"));
    QCOMPARE(combo.currentIndex(), 1);

    // The drop-down handler runs first and may keep the list shut.
    int drops = 0;
    combo.DropDown = [&] {
        ++drops;
        return false;
    };
    combo.showPopup();
    QCOMPARE(drops, 1);
    QVERIFY(!combo.view()->isVisible());
}

QTEST_MAIN(tst_recordwindow)
#include "tst_recordwindow.moc"
