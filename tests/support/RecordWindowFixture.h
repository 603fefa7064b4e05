#pragma once
// What the tests of every record window share (scouts, dens, award
// catalogue): a database in a temporary program folder, scripted message
// boxes, a catcher for the error report, the window in its window slot, and
// short readings of the buttons the record windows have in common.
//
// A window's own fixture derives from RecordWindowFixture<itsWindow> and adds
// its rows, readings and any teardown of its own (run before the window is
// deleted here).

#include "NumberBoxRows.h"
#include "TestSupport.h"

#include "core/Module1.h"
#include "core/Windows.h"

#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <utility>

// Rows of a list window's order test: the people ("First|Initial|Last", in
// the order written), the order chosen (by first name or not) and the list's
// entries. Names in the order people read them: letter case aside, a letter
// with an accent beside the same letter without it; names alike but for case
// in the order of the next name.
inline void addNameOrderRows()
{
    QTest::newRow("accents beside their letters, by last name")
        << QStringList{"Ann||Zimmerman", "Ann||Ñúñez", "Ann||Nash", "Ann||Espinoza", "Ann||Échevarría",
                       "Ann||de la Cruz", "Ann||Brooks", "Ann||Ávila", "Ann||Avery", "Ann||Álvarez"}
        << false
        << QStringList{"Álvarez, Ann", "Avery, Ann", "Ávila, Ann", "Brooks, Ann", "de la Cruz, Ann",
                       "Échevarría, Ann", "Espinoza, Ann", "Nash, Ann", "Ñúñez, Ann", "Zimmerman, Ann"};
    QTest::newRow("accents beside their letters, by first name")
        << QStringList{"Zoe||Nash", "Émile||Nash", "Ella||Nash", "Eli||Nash", "Ángel||Nash", "Amy||Nash"} << true
        << QStringList{"Amy Nash", "Ángel Nash", "Eli Nash", "Ella Nash", "Émile Nash", "Zoe Nash"};
    QTest::newRow("a name alike but for case: first name next")
        << QStringList{"Cal||ÁVILA", "Bea||ávila", "Ann||Ávila", "Zed||Avery"} << false
        << QStringList{"Avery, Zed", "Ávila, Ann", "ávila, Bea", "ÁVILA, Cal"};
    QTest::newRow("a first name alike but for case: initial next")
        << QStringList{"ÉMILE|B|Nash", "émile|A|Nash", "Eli||Nash"} << true
        << QStringList{"Eli Nash", "émile A. Nash", "ÉMILE B. Nash"};
}

template <class Window>
struct RecordWindowFixture {
    TempAppFolder folder;
    ScriptedMsgBox boxes{vbOK};
    ErrorReportCatcher errors;
    QPointer<Window> window;

    // `slot`: the window slot the Forms menu loads the window into.
    explicit RecordWindowFixture(QString slot)
        : slot_(std::move(slot))
    {
        folder.installCurrentDb();
    }
    ~RecordWindowFixture() { delete window.data(); }
    RecordWindowFixture(const RecordWindowFixture&) = delete;
    RecordWindowFixture& operator=(const RecordWindowFixture&) = delete;

    // The window in its slot, as the Forms menu makes it, shown on its own.
    Window* open()
    {
        window = Windows::Load<Window>(slot_);
        window->show();
        return window;
    }

    // Opens the window and moves to the record at `position` with Next.
    Window* openAt(int position)
    {
        Window* w = open();
        for (int i = 1; i < position; ++i)
            w->cmdNext->click();
        return w;
    }

    // A Save on a disk with no room left (FullDisk), in a list window (scouts,
    // adults) whose `table` holds one person, id 1 in `sidField`: an edit of
    // that person, or with `newRecord` a new one. It is said plainly
    // (DiskFullNotice), not in the report that says the program shuts down;
    // the window keeps the edits and the file is unchanged; once there is
    // room, Save writes them.
    void saveOnAFullDisk(bool newRecord, const QString& table, const QString& sidField)
    {
        addPerson(table, sidField, 1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(),
                  QStringLiteral("Y"), {});
        const QString file = AppFolder + DbFileName;
        // A file opened before keeps its room: MainDB is opened again on the
        // full disk.
        MainDB.Close();
        FullDisk full;
        MainDB = dao::OpenDatabase(file);
        const QByteArray before = fileBytes(file);
        Window* w = open();
        if (newRecord) {
            w->cmdNew->click();
            w->txtLast->setText(QStringLiteral("North"));
        }
        w->txtFirst->setText(QStringLiteral("Nat"));
        boxes.clear();
        w->cmdSave->click();

        QCOMPARE(errors.reports.size(), 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, AppTitle);
        QCOMPARE(boxes.last().buttons, vbOKOnly + vbExclamation);
        QCOMPARE(boxes.last().prompt, DiskFullNotice(file));
        QCOMPARE(w->txtFirst->text(), QStringLiteral("Nat"));
        QCOMPARE(w->txtLast->text(), newRecord ? QStringLiteral("North") : QStringLiteral("Adams"));
        QVERIFY(w->cmdSave->isEnabled());
        QCOMPARE(fileBytes(file), before);

        // Room made, the same Save writes them.
        full.setRoom(qint64(1) << 30);
        w->cmdSave->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(errors.reports.size(), 0);
        QVERIFY(!w->cmdSave->isEnabled());
        const QString rows = QStringLiteral("Select * From %1").arg(table);
        QCOMPARE(rowCount(MainDB, rows), newRecord ? 2 : 1);
        QCOMPARE(rowCount(MainDB, rows + QStringLiteral(" Where First_Name = 'Nat'")), 1);
    }

    // A number typed into the number box `box` of a list window (scouts,
    // adults) whose `table` holds one person, id 1 in `sidField`, with the
    // numbers `stored`, that the box cannot show back whole: the Save is
    // refused with NumberTooLongMessage(`number`, 2), the focus goes to the
    // box, the edits stay and nothing is written; a number that fits is then
    // written with the other edit.
    void numberLongerThanBoxRefused(const QString& table, const QString& sidField, const QString& box,
                                    const QString& typed, const QString& number, const QVariantMap& stored)
    {
        addPerson(table, sidField, 1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(),
                  QStringLiteral("Y"), stored);
        auto read = [&](const QString& field) {
            return scalar(MainDB, QStringLiteral("Select %1 From %2 Where %3 = 1").arg(field, table, sidField));
        };
        Window* w = open();
        auto* e = w->template findChild<QLineEdit*>(box);
        QVERIFY(e);
        e->setText(typed);
        w->txtCity->setText(QStringLiteral("Elm"));
        boxes.clear();
        w->cmdSave->click();
        QCOMPARE(boxes.prompts(), QStringList{NumberTooLongMessage(number, 2)});
        QCOMPARE(errors.reports.size(), 0);
        QCOMPARE(w->focusWidget(), e);
        QCOMPARE(e->text(), typed);
        QVERIFY(w->cmdSave->isEnabled());
        QVERIFY(read(QStringLiteral("City")).isNull());
        for (auto it = stored.begin(); it != stored.end(); ++it)
            QCOMPARE(read(it.key()).toInt(), it.value().toInt());

        // A number that fits is written.
        e->setText(QStringLiteral("12"));
        w->cmdSave->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(errors.reports.size(), 0);
        QCOMPARE(read(QStringLiteral("City")).toString(), QStringLiteral("Elm"));
    }

    // A den (Den_Name "<type> den", started 2000).
    void addDen(int sid, const QString& type, int number, const QString& active = QStringLiteral("Y"))
    {
        insertRow(MainDB, QStringLiteral("Dens"),
                  {{QStringLiteral("Den_SID"), sid}, {QStringLiteral("Den_Number"), number},
                   {QStringLiteral("Den_Type"), type}, {QStringLiteral("Den_Name"), type + QStringLiteral(" den")},
                   {QStringLiteral("Year_Started"), 2000}, {QStringLiteral("Active"), active}});
    }

    // A person of `table` (Scouts, Adults) with its id field `sidField`, names
    // and Active; `more` sets further fields.
    void addPerson(const QString& table, const QString& sidField, int sid, const QString& first, const QString& last,
                   const QVariant& mi, const QVariant& active, const QVariantMap& more)
    {
        insertRow(MainDB, table,
                  {{sidField, sid}, {QStringLiteral("First_Name"), first}, {QStringLiteral("Last_Name"), last},
                   {QStringLiteral("MI"), mi}, {QStringLiteral("Active"), active}},
                  more);
    }

    // Active people from "First|Initial|Last" texts, numbered from 1 in the
    // order given.
    void addPeople(const QString& table, const QString& sidField, const QStringList& people)
    {
        for (qsizetype k = 0; k < people.size(); ++k) {
            const QStringList p = people[k].split(QLatin1Char('|'));
            addPerson(table, sidField, int(k) + 1, p[0], p[2], p[1].isEmpty() ? QVariant() : QVariant(p[1]),
                      QStringLiteral("Y"), {});
        }
    }

    // How many save prompts ("Save Changes", Yes/No) were shown.
    int prompts() const
    {
        int n = 0;
        for (const auto& c : boxes.calls())
            if (c.prompt == QLatin1String("Data Changes Not Saved.Do you want to save your changes")
                && c.title == QLatin1String("Save Changes") && c.buttons == vbYesNo)
                ++n;
        return n;
    }

    // The enabled state of the widgets, as a string of 1 and 0 in their order.
    static QString bits(std::initializer_list<const QWidget*> widgets)
    {
        QString s;
        for (const QWidget* w : widgets)
            s += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    // First, Prev, Next, Last.
    QString nav() const
    {
        return bits({window->cmdFirst, window->cmdPrevious, window->cmdNext, window->cmdLast});
    }

    // Where a one-line box shows its text from, as painted: the position of
    // the character at its left edge (0: the start of the text is in view).
    static int shownFrom(QLineEdit* box)
    {
        box->grab(); // painted: the box scrolls its text to keep the cursor in view
        return box->cursorPositionAt(QPoint(0, box->height() / 2));
    }

    // A step of the user on the window just opened, after which the boxes
    // show a record: "opened" (nothing more), "next" (Next), "cancel",
    // "save" and "enter" (the last character of `edited` deleted, then
    // Cancel, Save, or Enter in the box), "typing" (in `edited` the ninth
    // character replaced by "x", the cursor left after it).
    void userStep(const QString& step, QLineEdit* edited)
    {
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (step == QLatin1String("next")) {
            QTest::mouseClick(window->cmdNext, Qt::LeftButton);
            return;
        }
        if (step == QLatin1String("opened"))
            return;
        edited->setFocus();
        if (step == QLatin1String("typing")) {
            QTest::keyClick(edited, Qt::Key_Home);
            for (int i = 0; i < 9; ++i)
                QTest::keyClick(edited, Qt::Key_Right);
            QTest::keyClick(edited, Qt::Key_Backspace);
            QTest::keyClick(edited, Qt::Key_X);
            return;
        }
        QTest::keyClick(edited, Qt::Key_End);
        QTest::keyClick(edited, Qt::Key_Backspace);
        QVERIFY(window->cmdSave->isEnabled());
        if (step == QLatin1String("cancel"))
            QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
        else if (step == QLatin1String("save"))
            QTest::mouseClick(window->cmdSave, Qt::LeftButton);
        else if (step == QLatin1String("enter"))
            QTest::keyClick(edited, Qt::Key_Return);
        else
            QFAIL(qPrintable(QStringLiteral("no step ") + step));
    }

    // The rows of a test of values wider than their boxes: the steps of
    // userStep, in the column "step".
    static void longValueSteps()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("opened") << "opened";
        QTest::newRow("next, the same city") << "next";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("save") << "save";
        QTest::newRow("save by Enter") << "enter";
        QTest::newRow("typing") << "typing";
    }

    // After userStep(step, edited): Save is on only while the user types;
    // each of `boxes` holds a value wider than itself and shows it from its
    // start, as after Home (the cursor before the first character, the
    // start in view), but for `edited` while typing, which holds `typed`
    // with the cursor where the user left it.
    void checkShownFromStart(const QString& step, QLineEdit* edited, std::initializer_list<QLineEdit*> boxes,
                             const QString& typed)
    {
        const bool typing = step == QLatin1String("typing");
        QCOMPARE(window->cmdSave->isEnabled(), typing);
        for (QLineEdit* box : boxes) {
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) > box->width(),
                     qPrintable(box->objectName()));
            if (typing && box == edited) {
                QCOMPARE(box->text(), typed);
                QCOMPARE(box->cursorPosition(), 9);
                continue;
            }
            QCOMPARE(box->cursorPosition(), 0);
            QCOMPARE(shownFrom(box), 0);
        }
    }

    // The entries of a list, in list order.
    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

private:
    QString slot_;
};
