// The award assignment window's Assign Now: the typed date kept, the checks
// of the date (on Assign Now, on leaving its box, before an access key or a
// click acts, only within the window), the calendar, and a refused write
// that writes nothing.

#include "AssignFixture.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sqlite3.h>

// Each test opens a new window over the database that initEach has just seeded. It drives the
// window with the mouse, keys and scripted message boxes, then reads back the grids and the
// Assigned_Awards tables. cleanupEach closes the window and drops the folder before the next data
// row.
class tst_assignNow : public AssignWindowTest {
    Q_OBJECT

private slots:
    // The recording log is set once for the whole run and taken away at its end, so the entries of
    // every test go to the same RecordingLog.
    void initTestCase() { initCase(); }
    void cleanupTestCase() { cleanupCase(); }
    // init runs before every data row, so each row starts with empty award tables and CalendarDate
    // cleared.
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    // A row is a typed date, the text the database gives back for Date_Assigned cast to text, and
    // the expected Month; the expected Year is read from the first four characters of stored.
    void assignKeepsTheTypedDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("month");
        QTest::newRow("short date") << "3/5/2004" << "2004-03-05" << 3;
        QTest::newRow("date and time") << "3/5/2004 10:30 PM" << "2004-03-05 22:30:00" << 3;
        QTest::newRow("month name") << "March 5, 2004" << "2004-03-05" << 3;
        QTest::newRow("day, month name, hour") << "5 Nov 2004 8 AM" << "2004-11-05 08:00:00" << 11;
        // A year written with two leading zeros is the two-digit year it writes.
        QTest::newRow("1/5/0024") << "1/5/0024" << "2024-01-05" << 1;
        // As a worked case, "1/1/0099" is stored in 1999 and "1/1/0001" in 2001, so the two-digit
        // year 99 falls in the 1900s and 01 in the 2000s.
        QTest::newRow("1/1/0099") << "1/1/0099" << "1999-01-01" << 1;
        QTest::newRow("1/1/0001") << "1/1/0001" << "2001-01-01" << 1;
    }

    // One scout (Ann Smith) and one adult (Ida Moss) are selected, so each table gets exactly one
    // row to read back.
    void assignKeepsTheTypedDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, month);
        openWindow();
        // packRow looks the name up in column 1 of the pack list; the option click on the next
        // line switches that list to adults before Ida Moss is looked up.
        doubleClickRow(w->fgSelectFrom, packRow(QStringLiteral("Ann Smith")));
        QTest::mouseClick(w->optListOfAdults, Qt::LeftButton);
        doubleClickRow(w->fgSelectFrom, packRow(QStringLiteral("Ida Moss")));
        choose(w->cboAward, QStringLiteral("Bobcat Rank Advancement"));
        w->txtAssignDate->setText(typed);
        // ScriptedMsgBox records each message box the window asks for; a count of zero shows that
        // the assignment passed every check.
        ScriptedMsgBox boxes;
        QTest::mouseClick(w->cmdAssignAward, Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        for (const char* table : {"Assigned_Awards_Scouts", "Assigned_Awards_Adults"}) {
            const QString from = QStringLiteral(" From %1").arg(QLatin1String(table));
            // The CAST reads the value as the database holds it, so "3/5/2004 10:30 PM" must come
            // back as "2004-03-05 22:30:00", not in the typed form.
            QCOMPARE(scalar(MainDB, "Select CAST(Date_Assigned AS TEXT) AS D" + from).toString(), stored);
            // stored.left(4) gives the expected year: 2004 from "2004-03-05", and 1999 for the row
            // typed as "1/1/0099".
            QCOMPARE(scalar(MainDB, "Select [Year]" + from).toInt(), stored.left(4).toInt());
            QCOMPARE(scalar(MainDB, "Select [Month]" + from).toInt(), month);
        }
    }

    // An empty award means none is picked, and an empty focus means the row does not check where
    // the focus lands.
    void assignChecks_data()
    {
        QTest::addColumn<QString>("award");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        const QString invalid = QStringLiteral("Invalid Date format (mm/dd/yy or m/d/yyyy) \r\n"
                                               " or an invalid date has been entered. \r\n\r\n"
                                               "Please re-enter the date.");
        // The award is checked before the date, so "no award, no date" gets the same prompt as "no
        // award".
        QTest::newRow("no award") << "" << "3/5/2004" << "An Award needs to be selected!" << "Error" << "cboAward";
        QTest::newRow("no award, no date") << "" << "" << "An Award needs to be selected!" << "Error" << "cboAward";
        QTest::newRow("no date") << "Archery Belt Loop" << "" << "An Assigned Date needs to be entered!" << "Error"
                                 << "";
        // "2/30/2004" keeps the format but names no real day, while "soon" is no date at all; both
        // get the same prompt and send the focus back to the date box.
        QTest::newRow("no such day") << "Archery Belt Loop" << "2/30/2004" << invalid << "Quentara (Norvel)"
                                     << "txtAssignDate";
        QTest::newRow("no date at all") << "Archery Belt Loop" << "soon" << invalid << "Quentara (Norvel)"
                                        << "txtAssignDate";
    }

    // Row 1 of the pack list is the scout with id 3, as the last check of fgSelected shows.
    void assignChecks()
    {
        QFETCH(QString, award);
        QFETCH(QString, date);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        openWindow();
        doubleClickRow(w->fgSelectFrom, 1);
        if (!award.isEmpty())
            choose(w->cboAward, award);
        // Typed without leaving the box; the button is reached directly.
        w->txtAssignDate->setText(date);
        // The focus goes to the grid rather than through the date box, and click() reaches the
        // button without a mouse press. So only Assign Now's own check runs, not the check on
        // leaving the box.
        w->fgSelectFrom->setFocus();
        ScriptedMsgBox boxes;
        w->cmdAssignAward->click();
        // Exactly one message is shown: the checks stop at the first input that fails.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().prompt, prompt);
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(boxes.last().buttons, int(vbOKOnly));
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A refused assignment writes nothing and keeps the award, the date and the selection, so
        // the user can correct them and try again.
        QCOMPARE(count("Assigned_Awards_Scouts"), 0);
        QCOMPARE(count("Assigned_Awards_Adults"), 0);
        QCOMPARE(w->cboAward->currentText(), award);
        QCOMPARE(w->txtAssignDate->text(), date);
        QCOMPARE(selected(w->fgSelected), QStringList{"Scout:3"});
    }

    // A button's access key leaves the date box first, so that its check
    // runs: a refused date keeps the window open and the focus in the box.
    void accessKeyLeavesTheDateBoxFirst_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("no such day, Alt+C") << "2/30/2004" << "c" << 1 << false;
        // 2004 is a leap year, so 2/29/2004 passes; an empty box passes too.
        QTest::newRow("a date, Alt+C") << "2/29/2004" << "c" << 0 << true;
        QTest::newRow("an empty box, Alt+C") << "" << "c" << 0 << true;
        QTest::newRow("no date at all, Alt+C") << "soon" << "c" << 1 << false;
    }

    // The date is typed into the focused box and Alt+key is pressed there. Alt+C reaches Close,
    // which acts only when the date box may be left.
    void accessKeyLeavesTheDateBoxFirst()
    {
        QFETCH(QString, date);
        QFETCH(QString, key);
        QFETCH(int, messages);
        QFETCH(bool, pressed);
        openWindow();
        w->txtAssignDate->setFocus();
        QTest::keyClicks(w->txtAssignDate, date);
        ScriptedMsgBox boxes;
        // toLatin1 turns the "c" of the row into the char that QTest::keyClick takes.
        QTest::keyClick(w->txtAssignDate, key.at(0).toLatin1(), Qt::AltModifier);
        QCOMPARE(boxes.count(), messages);
        if (messages)
            QVERIFY(boxes.last().prompt.startsWith("Invalid Date format"));
        // Close hides the window, so the window is visible exactly when the key was not acted on.
        QCOMPARE(w->isVisible(), !pressed); // Close closes the window
        if (!pressed)
            QCOMPARE(QApplication::focusWidget(), w->txtAssignDate);
        QCOMPARE(w->txtAssignDate->text(), date);
    }

    // The click that follows a refused date's message acts. The click that
    // was refused is over when the message closes: the user let the mouse
    // button go while the message was shown.
    void clickAfterRefusedDateActs()
    {
        openWindow();
        doubleClickRow(w->fgSelectFrom, 1);
        QCOMPARE(selected(w->fgSelected).size(), 1);
        w->txtAssignDate->setFocus();
        QTest::keyClicks(w->txtAssignDate, QStringLiteral("2/30/2004"));
        ScriptedMsgBox boxes;
        {
            // SetMsgBoxHandler hands back the handler it replaces. The new handler releases the
            // mouse over Clear All while the message is up, then passes the call to the replaced
            // handler, so ScriptedMsgBox still counts it.
            const MsgBoxHandler scripted = SetMsgBoxHandler([&](const MsgBoxCall& call) {
                QTest::mouseRelease(w->cmdClearAll, Qt::LeftButton);
                return scripted(call);
            });
            // The press leaves the date box, the check refuses 2/30/2004 and shows its message,
            // and the handler sends the release during that message.
            QTest::mousePress(w->cmdClearAll, Qt::LeftButton);
            // Putting back the earlier handler keeps later messages from sending another release.
            SetMsgBoxHandler(scripted);
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(QApplication::focusWidget(), w->txtAssignDate);
        QCOMPARE(selected(w->fgSelected).size(), 1); // the refused click did nothing

        // The date corrected, the next click clears.
        w->txtAssignDate->setText(QStringLiteral("2/29/2004"));
        // With a valid date, the same button clears both the selection and the date box, and no
        // new message appears.
        QTest::mouseClick(w->cmdClearAll, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(selected(w->fgSelected).size(), 0);
        QCOMPARE(w->txtAssignDate->text(), QString());
    }

    // The click that follows a refused date's message acts also when the
    // message took the refused click's release: the user let the mouse button
    // go over the message, which blocks the window, so the window never sees
    // the release.
    void clickAfterEatenReleaseActs()
    {
        openWindow();
        doubleClickRow(w->fgSelectFrom, 1);
        QCOMPARE(selected(w->fgSelected).size(), 1);
        w->txtAssignDate->setFocus();
        QTest::keyClicks(w->txtAssignDate, QStringLiteral("2/30/2004"));
        ScriptedMsgBox boxes;
        bool blocked = false;
        {
            // The release is sent while a modal dialog of the window is active, so Qt blocks it
            // from the window, as happens when the user lets go over a real message.
            const MsgBoxHandler scripted = SetMsgBoxHandler([&](const MsgBoxCall& call) {
                QDialog message(w.get());
                message.setModal(true);
                message.show();
                blocked = QApplication::activeModalWidget() == &message;
                QTest::mouseRelease(w->cmdClearAll, Qt::LeftButton); // blocked: the window never sees it
                message.close();
                return scripted(call);
            });
            QTest::mousePress(w->cmdClearAll, Qt::LeftButton);
            SetMsgBoxHandler(scripted);
        }
        // blocked proves the dialog really was the active modal widget; without that, the release
        // could have reached the window and this case would only repeat the one before it.
        QVERIFY(blocked);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(QApplication::focusWidget(), w->txtAssignDate);
        QCOMPARE(selected(w->fgSelected).size(), 1); // the refused click did nothing

        // The date corrected, the next click clears.
        w->txtAssignDate->setText(QStringLiteral("2/29/2004"));
        QTest::mouseClick(w->cmdClearAll, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(selected(w->fgSelected).size(), 0);
        QCOMPARE(w->txtAssignDate->text(), QString());
    }

    void refusedDateHoldsTheFocus()
    {
        openWindow();
        doubleClickRow(w->fgSelectFrom, 1);
        choose(w->cboAward, QStringLiteral("Archery Belt Loop"));
        w->txtAssignDate->setFocus();
        // 2001 is not a leap year, so 2/29/2001 names no day.
        QTest::keyClicks(w->txtAssignDate, QStringLiteral("2/29/2001"));
        ScriptedMsgBox boxes;

        // Tab: the message, and the focus stays.
        QTest::keyClick(w->txtAssignDate, Qt::Key_Tab);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().prompt.startsWith("Invalid Date format"));
        QCOMPARE(QApplication::focusWidget(), w->txtAssignDate);

        // A click on "Assign Now": the message once, and the click does nothing.
        QTest::mouseClick(w->cmdAssignAward, Qt::LeftButton);
        // The count rises by one only, so the click shows the message once and Assign Now does not
        // act.
        QCOMPARE(boxes.count(), 2);
        QVERIFY(boxes.last().prompt.startsWith("Invalid Date format"));
        QCOMPARE(QApplication::focusWidget(), w->txtAssignDate);
        QCOMPARE(count("Assigned_Awards_Scouts"), 0);

        // Corrected, the same click assigns.
        w->txtAssignDate->setText(QStringLiteral("2/29/2004"));
        QTest::mouseClick(w->cmdAssignAward, Qt::LeftButton);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(count("Assigned_Awards_Scouts"), 1);
        // The Month column gets 2 from the corrected 2/29/2004.
        QCOMPARE(scalar(MainDB, QStringLiteral("Select Month From Assigned_Awards_Scouts")).toInt(), 2);

        // An empty box passes.
        w->txtAssignDate->setFocus();
        // An empty box is let go on leaving, so Tab moves the focus on with no message.
        QTest::keyClick(w->txtAssignDate, Qt::Key_Tab);
        QCOMPARE(boxes.count(), 2);
        QVERIFY(QApplication::focusWidget() != w->txtAssignDate);
    }

    void dateIsCheckedOnlyWithinTheWindow()
    {
        // The window beside another control of the same frame, as child
        // windows stand in the main window.
        QWidget frame;
        // The layout makes the window and the line edit children of frame, so both are deleted
        // with frame at the end of the test.
        auto* layout = new QHBoxLayout(&frame);
        auto* window = new frmAssignInsignias;
        auto* elsewhere = new QLineEdit;
        layout->addWidget(window);
        layout->addWidget(elsewhere);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        window->txtAssignDate->setFocus();
        window->txtAssignDate->setText(QStringLiteral("13/45/2001"));
        ScriptedMsgBox boxes;
        // Leaving the box for a control outside the window brings no message, even though
        // 13/45/2001 has month 13.
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(QApplication::focusWidget(), elsewhere);
        window->txtAssignDate->setFocus();
        // With the focus back in the box, a click inside the window runs the check: one message,
        // and Clear All does not clear.
        QTest::mouseClick(window->cmdClearAll, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(window->txtAssignDate->text(), QStringLiteral("13/45/2001")); // the click did nothing
    }

    void calendarFillsTheDate_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::newRow("picked") << true;
        QTest::newRow("cancelled") << false;
    }

    void calendarFillsTheDate()
    {
        QFETCH(bool, pick);
        openWindow();
        w->txtAssignDate->setText(QStringLiteral("1/2/2003"));
        QString picked;
        // onNextModal handles the next modal dialog: it presses Select Date or Cancel and reads
        // CalendarDate while the dialog's press has just set it.
        onNextModal([&](QWidget* dlg) {
            auto* button = dlg->findChild<QPushButton*>(pick ? "cmdSelectDate" : "cmdCancel");
            QVERIFY(button);
            button->click();
            picked = CalendarDate;
        });
        // A double-click on the date box opens the calendar.
        QTest::mouseDClick(w->txtAssignDate, Qt::LeftButton);
        if (pick) {
            // The picked date is today's in short form, although the box held 1/2/2003 when the
            // calendar was opened.
            QCOMPARE(picked, FormatShortDate(QDate::currentDate()));
            QCOMPARE(w->txtAssignDate->text(), picked);
        } else {
            QCOMPARE(w->txtAssignDate->text(), QStringLiteral("1/2/2003"));
        }
        // In both cases CalendarDate is empty again once the calendar has closed.
        QCOMPARE(CalendarDate, QString());
    }

    // raise is the RAISE kind of the trigger and adult is the refused Adult_SID: 1 is Ida Moss,
    // selected in the middle of the list, and 5 is Kim Hart, selected last.
    void failedWriteWritesNothing_data()
    {
        QTest::addColumn<QString>("raise");
        QTest::addColumn<int>("adult");
        QTest::newRow("a middle row, ABORT") << "ABORT" << 1;
        QTest::newRow("a middle row, ROLLBACK") << "ROLLBACK" << 1;
        QTest::newRow("the last row, ABORT") << "ABORT" << 5;
        QTest::newRow("the last row, ROLLBACK") << "ROLLBACK" << 5;
    }

    void failedWriteWritesNothing()
    {
        QFETCH(QString, raise);
        QFETCH(int, adult);
        // A rule in the file that refuses one adult's award.
        sqlite3* raw = nullptr;
        // A second SQLite connection on the same file adds the trigger beside the window's own
        // MainDB connection.
        QCOMPARE(sqlite3_open(qPrintable(MainDB.Name()), &raw), SQLITE_OK);
        const QByteArray trigger = QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Assigned_Awards_Adults "
                                                  "WHEN NEW.Adult_SID = %1 BEGIN SELECT RAISE(%2, "
                                                  "'refused for the test'); END")
                                       .arg(adult)
                                       .arg(raise)
                                       .toUtf8();
        QCOMPARE(sqlite3_exec(raw, trigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK);

        openWindow();
        // Two scouts and then two adults are selected, in the order the fgSelected check expects.
        doubleClickRow(w->fgSelectFrom, packRow(QStringLiteral("Dan Adams")));
        doubleClickRow(w->fgSelectFrom, packRow(QStringLiteral("Cal Jones")));
        QTest::mouseClick(w->optListOfAdults, Qt::LeftButton);
        doubleClickRow(w->fgSelectFrom, packRow(QStringLiteral("Ida Moss")));
        doubleClickRow(w->fgSelectFrom, packRow(QStringLiteral("Kim Hart")));
        choose(w->cboAward, QStringLiteral("Arrow of Light Rank Advancement"));
        w->txtAssignDate->setText(QStringLiteral("11/20/2005"));

        QString reported;
        // The write error comes up in a modal dialog; the handler copies its description and
        // presses OK to close it.
        onNextModal([&](QWidget* dlg) {
            if (auto* d = dlg->findChild<QPlainTextEdit*>("txtErrorDescription"))
                reported = d->toPlainText();
            dlg->findChild<QPushButton*>("cmdOk")->click();
        });
        QTest::mouseClick(w->cmdAssignAward, Qt::LeftButton);
        // The trigger's own message must reach the error dialog.
        QVERIFY2(reported.contains("refused for the test"), qPrintable(reported));
        // No row is kept in either table and no transaction is left open, so the rows before the
        // refused one are undone as well.
        QCOMPARE(count("Assigned_Awards_Scouts"), 0);
        QCOMPARE(count("Assigned_Awards_Adults"), 0);
        QVERIFY(!MainDB.InTransaction());
        // Everything stays for another try.
        QCOMPARE(w->cboAward->currentText(), QStringLiteral("Arrow of Light Rank Advancement"));
        QCOMPARE(w->txtAssignDate->text(), QStringLiteral("11/20/2005"));
        QCOMPARE(selected(w->fgSelected), (QStringList{"Scout:3", "Scout:2", "Adult:1", "Adult:5"}));

        // Once the trigger is dropped and its connection closed, the same click writes all four
        // rows with no message.
        QCOMPARE(sqlite3_exec(raw, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        ScriptedMsgBox boxes;
        QTest::mouseClick(w->cmdAssignAward, Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(count("Assigned_Awards_Scouts"), 2);
        QCOMPARE(count("Assigned_Awards_Adults"), 2);
        // Award 3 is Arrow of Light, and 2005 with month 11 come from the typed 11/20/2005; both
        // adult rows must carry all four values.
        QCOMPARE(scalar(MainDB, QStringLiteral("Select Count(*) From Assigned_Awards_Adults Where Insignia_SID = ?"
                                               " And Date_Assigned = ? And [Year] = ? And [Month] = ?"),
                        {3, QDate(2005, 11, 20), 2005, 11})
                     .toInt(),
                 2);
    }
};

// QTEST_MAIN creates the QApplication that the window and QTest need and runs every private slot
// in turn.
QTEST_MAIN(tst_assignNow)
#include "tst_assignNow.moc"
