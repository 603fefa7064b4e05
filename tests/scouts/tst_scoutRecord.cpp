// The scout's record: each field shown from the row and saved back, the
// defaults of a new scout, the edits that mark the record as changed, the
// den combo, the calendar hand-off, and Enter and Esc on the pages.

#include "ScoutFixture.h"

#include "NumberBoxRows.h"
#include "core/dlgCalendar.h"
#include "leaders/frmDenInfo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include "platform/FlexGrid.h"

namespace {

// What a control shows: a box's text, a list's text ("" with no entry
// chosen), "1" or "0" for a check box or option button.
QString shown(QWidget* w)
{
    // Tried from the most specific kind of control to the most general. An editable list reports
    // its edit text even when no entry matches, so the den box shows a partly typed den such as
    // "Wolf Den".
    if (auto e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto c = qobject_cast<QComboBox*>(w))
        return c->currentIndex() < 0 && !c->isEditable() ? QString() : c->currentText();
    if (auto b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    // Any other kind of control gives "?", so comparing it with a real value, or with "", fails
    // instead of passing by chance.
    return QStringLiteral("?");
}

// Sets a control the way `shown` reads it back: "1" checks a button, and any other text unchecks
// it. It sets the value directly and sends no keystrokes.
void type(QWidget* w, const QString& value)
{
    if (auto e = qobject_cast<QLineEdit*>(w))
        e->setText(value);
    else if (auto c = qobject_cast<QComboBox*>(w))
        c->setEditText(value);
    else if (auto b = qobject_cast<QAbstractButton*>(w))
        b->setChecked(value == QLatin1String("1"));
    else if (auto p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(value);
}

} // namespace

// QtTest runs each private slot as a test. A slot with a `_data` twin runs once for each row its
// twin adds, and reads the row's columns through QFETCH.
class tst_scoutRecord : public QObject {
    Q_OBJECT

private slots:
    void fieldRoundTrip_data();
    void fieldRoundTrip();
    void newScoutDefaults();
    void newScoutHasNoLeaderLinks();
    void everyEditMarksChanged();
    void maximumLengths();
    void pickingADen();
    void cancelTakesEditsBack_data();
    void cancelTakesEditsBack();
    void enterAndEsc_data();
    void enterAndEsc();
    void calendar_data();
    void calendar();
    void badDateRefused_data();
    void badDateRefused();
    void typedLengthLimits_data();
    void typedLengthLimits();
    void denChangedInDenWindow_data();
    void denChangedInDenWindow();
    void denDeletedInDenWindow_data();
    void denDeletedInDenWindow();
    void typicalValuesShowWhole_data();
    void typicalValuesShowWhole();
    void longValuesShownFromStart_data();
    void longValuesShownFromStart();
    void saveOnAFullDisk_data();
    void saveOnAFullDisk();
    void numberLongerThanBoxRefused_data();
    void numberLongerThanBoxRefused();
};

// Each row sets one field of scout 1 to `stored`, names the control bound to it, and gives the
// text that control must show. It may also give a value typed over it, and it gives the value the
// field must hold after an unrelated save.
void tst_scoutRecord::fieldRoundTrip_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<QVariant>("typed"); // null: nothing typed
    QTest::addColumn<QVariant>("saved");
    // `none` has three uses. As `stored` it writes SQL Null. As `typed` it leaves the control
    // alone. As `saved` it requires the field to be Null after the save.
    const QVariant none;
    const QDate march5(2001, 3, 5);
    // A birth date of 1/1/1001 shows an empty box. A Null birth date, or an emptied box, is saved
    // as this date. A Null pack start date stays Null (see the "pack start Null" row).
    const QDate noBirth(1001, 1, 1);

    QTest::newRow("first name") << "First_Name" << QVariant("Amy") << "txtFirst" << "Amy" << none << QVariant("Amy");
    // A Null e-mail comes back as the empty text, not Null, once the record is saved through
    // another field.
    QTest::newRow("e-mail Null") << "Scouts_Email" << none << "txtEmail" << "" << none << QVariant("");
    QTest::newRow("alternate city") << "Alt_Parent_City" << QVariant("Troy") << "txtAltCity" << "Troy" << none
                                    << QVariant("Troy");
    QTest::newRow("second parent work phone") << "Parent2_Work_Phone" << QVariant("555-0101") << "txtParent2WPhone"
                                              << "555-0101" << none << QVariant("555-0101");
    QTest::newRow("note") << "Note" << QVariant("line 1\nline 2") << "txtScoutNote" << "line 1\nline 2" << none
                          << QVariant("line 1\nline 2");
    // A stored text longer than its box is shown whole and written back as
    // it is when another field is saved.
    const QString longFirst = QStringLiteral("Maximilian-Alexander Bartholomew Jr. III, Esq"); // 45 in a box of 40
    const QString longCity = QStringLiteral("Llanfairpwllgwyngyll-on-the-Sea Town"); // 36 in a box of 30
    QTest::newRow("first name longer than its box")
        << "First_Name" << QVariant(longFirst) << "txtFirst" << longFirst << none << QVariant(longFirst);
    QTest::newRow("alternate city longer than its box") << "Alt_Parent_City" << QVariant(longCity) << "txtAltCity"
                                                        << longCity << none << QVariant(longCity);
    // Stored line breaks are kept; typed lines end in CR LF.
    QTest::newRow("note with CR LF, untouched") << "Note" << QVariant("line 1\r\nline 2\r\n") << "txtScoutNote"
                                                << "line 1\nline 2\n" << none << QVariant("line 1\r\nline 2\r\n");
    // The bare CR is shown as a line break but written back unchanged, because the note itself was
    // never edited.
    QTest::newRow("note with a bare CR, untouched") << "Note" << QVariant("line 1\rline 2") << "txtScoutNote"
                                                    << "line 1\nline 2" << none << QVariant("line 1\rline 2");
    QTest::newRow("note, lines typed") << "Note" << QVariant("line 1\r\nline 2") << "txtScoutNote"
                                       << "line 1\nline 2" << QVariant("line 1\nline 2\nline 3")
                                       << QVariant("line 1\r\nline 2\r\nline 3");

    QTest::newRow("birth 01/01/1001") << "Birth_date" << QVariant(noBirth) << "txtDOB" << "" << none
                                      << QVariant(noBirth);
    QTest::newRow("birth Null") << "Birth_date" << none << "txtDOB" << "" << none << QVariant(noBirth);
    QTest::newRow("birth date") << "Birth_date" << QVariant(march5) << "txtDOB" << "3/5/2001" << none
                                << QVariant(march5);
    // A two-digit year is widened and read month first: "03/05/01" is saved as 5 March 2001.
    QTest::newRow("birth typed 03/05/01") << "Birth_date" << none << "txtDOB" << "" << QVariant("03/05/01")
                                          << QVariant(march5);
    QTest::newRow("birth emptied") << "Birth_date" << QVariant(march5) << "txtDOB" << "3/5/2001" << QVariant("")
                                   << QVariant(noBirth);
    // Unlike the birth date, a Null pack start date stays Null when the record is saved.
    QTest::newRow("pack start Null") << "Pack_Start_Date" << none << "txtPackStartDate" << "" << none << none;
    QTest::newRow("pack start typed 3/5/2001") << "Pack_Start_Date" << none << "txtPackStartDate" << ""
                                               << QVariant("3/5/2001") << QVariant(march5);
    QTest::newRow("pack start date") << "Pack_Start_Date" << QVariant(march5) << "txtPackStartDate" << "3/5/2001"
                                     << none << QVariant(march5);
    // A year written with two leading zeros is the two-digit year it writes:
    // no date before the year 100 is stored.
    const QList<QPair<const char*, QDate>> zeroYears{
        {"1/5/0024", QDate(2024, 1, 5)}, {"1/1/0099", QDate(1999, 1, 1)}, {"1/1/0001", QDate(2001, 1, 1)}};
    // Each text gives two rows, one for each date box, named from the text, such as "birth typed
    // 1/5/0024". The traced years are 0024 to 2024, 0099 to 1999 and 0001 to 2001.
    for (const auto& [text, date] : zeroYears) {
        QTest::newRow(qPrintable(QStringLiteral("birth typed %1").arg(QLatin1String(text))))
            << "Birth_date" << none << "txtDOB" << "" << QVariant(text) << QVariant(date);
        QTest::newRow(qPrintable(QStringLiteral("pack start typed %1").arg(QLatin1String(text))))
            << "Pack_Start_Date" << none << "txtPackStartDate" << "" << QVariant(text) << QVariant(date);
    }

    // Only an upper-case "Y" shows Yes. Lower-case "y", empty text and Null all show No and are
    // saved as "N".
    QTest::newRow("active Y") << "Active" << QVariant("Y") << "comActive" << "Yes" << none << QVariant("Y");
    QTest::newRow("active y") << "Active" << QVariant("y") << "comActive" << "No" << none << QVariant("N");
    QTest::newRow("active N") << "Active" << QVariant("N") << "comActive" << "No" << none << QVariant("N");
    QTest::newRow("active empty") << "Active" << QVariant("") << "comActive" << "No" << none << QVariant("N");
    QTest::newRow("active Null") << "Active" << none << "comActive" << "No" << none << QVariant("N");

    // Unlike Active, a Null or empty Tigar field shows no entry (""), yet it is still saved as
    // "N". A lower-case "n" shows No.
    QTest::newRow("tiger Null") << "Tigar" << none << "comWasTiger" << "" << none << QVariant("N");
    QTest::newRow("tiger empty") << "Tigar" << QVariant("") << "comWasTiger" << "" << none << QVariant("N");
    QTest::newRow("tiger Y") << "Tigar" << QVariant("Y") << "comWasTiger" << "Yes" << none << QVariant("Y");
    QTest::newRow("tiger n") << "Tigar" << QVariant("n") << "comWasTiger" << "No" << none << QVariant("N");

    // Boys_Life holds a boolean. Null shows No and is saved as false.
    QTest::newRow("boys life Null") << "Boys_Life" << none << "cmbBoysLife" << "No" << none << QVariant(false);
    QTest::newRow("boys life True") << "Boys_Life" << QVariant(true) << "cmbBoysLife" << "Yes" << none
                                    << QVariant(true);

    // Typed numbers are read from their leading digits. "2x" saves 2, and "ab" or an empty box
    // saves 0, even over a stored 4.
    QTest::newRow("years in other pack 3") << "Years_In_Other_Pack" << QVariant(3) << "txtYearsInOtherPack" << "3"
                                           << none << QVariant(3);
    QTest::newRow("years in other pack 2x") << "Years_In_Other_Pack" << none << "txtYearsInOtherPack" << ""
                                            << QVariant("2x") << QVariant(2);
    QTest::newRow("years in scouts ab") << "Years_In_Scouts" << QVariant(4) << "txtYearsInScouts" << "4"
                                        << QVariant("ab") << QVariant(0);
    QTest::newRow("years in scouts empty") << "Years_In_Scouts" << none << "txtYearsInScouts" << "" << none
                                           << QVariant(0);
    QTest::newRow("grade 2x") << "Grade_In_School" << QVariant(4) << "txtGrade" << "4" << QVariant("2x")
                              << QVariant(2);
    QTest::newRow("grade ab") << "Grade_In_School" << none << "txtGrade" << "" << QVariant("ab") << QVariant(0);
    // A stored number longer than its box is shown whole and written back as
    // it is.
    QTest::newRow("years in scouts 100, untouched") << "Years_In_Scouts" << QVariant(100) << "txtYearsInScouts"
                                                    << "100" << none << QVariant(100);
    // "-10" is three characters in a box whose typing limit is 2. It is still shown and saved
    // unchanged because it was never typed.
    QTest::newRow("grade -10, untouched") << "Grade_In_School" << QVariant(-10) << "txtGrade" << "-10" << none
                                          << QVariant(-10);

    // A Null use-scout-address field leaves the option unchecked and saves false.
    QTest::newRow("parent 1 address Null") << "Parent1_Use_Scout_Add" << none << "optP1UseScoutAdd" << "0" << none
                                           << QVariant(false);
    QTest::newRow("parent 1 address True") << "Parent1_Use_Scout_Add" << QVariant(true) << "optP1UseScoutAdd"
                                           << "1" << none << QVariant(true);
    // For parent 2, a stored false shows as the alternate-address option checked, and a true
    // checks the scout-address option.
    QTest::newRow("parent 2 address False") << "Parent2_Use_Scout_Add" << QVariant(false) << "optParent2UseAltAdd"
                                            << "1" << none << QVariant(false);
    QTest::newRow("parent 2 address True") << "Parent2_Use_Scout_Add" << QVariant(true) << "optP2UseScoutAdd"
                                           << "1" << none << QVariant(true);

    QTest::newRow("parent 1 correspondence Null") << "Parent1_Correspondance" << none << "chkP1IncludeCorr" << "0"
                                                  << none << QVariant(false);
    QTest::newRow("parent 1 correspondence True") << "Parent1_Correspondance" << QVariant(true)
                                                  << "chkP1IncludeCorr" << "1" << none << QVariant(true);
    QTest::newRow("parent 2 correspondence True") << "Parent2_Correspondance" << QVariant(true)
                                                  << "chkP2IncludeCorr" << "1" << none << QVariant(true);
    // Unticking the box through `type` ("0") saves false over the stored true.
    QTest::newRow("parent 2 correspondence cleared") << "Parent2_Correspondance" << QVariant(true)
                                                     << "chkP2IncludeCorr" << "1" << QVariant("0")
                                                     << QVariant(false);

    // The leader boxes show only whether a leader id is stored. A ticked box keeps the id and
    // saves it back unchanged, while an unticked box saves Null.
    QTest::newRow("parent 1 leader 7") << "Parent1_Den_Leader_SID" << QVariant(7) << "chkP1DenLeader" << "1" << none
                                       << QVariant(7);
    QTest::newRow("parent 1 leader Null") << "Parent1_Den_Leader_SID" << none << "chkP1DenLeader" << "0" << none
                                          << none;
    QTest::newRow("parent 2 leader 5") << "Parent2_Den_Leader_SID" << QVariant(5) << "chkP2DenLeader" << "1" << none
                                       << QVariant(5);
    QTest::newRow("parent 2 leader box cleared") << "Parent2_Den_Leader_SID" << QVariant(5) << "chkP2DenLeader"
                                                 << "1" << QVariant("0") << none;

    // The den is shown by the text built from its row: den 1, added as Wolf 3, shows "Wolf Den 3".
    // Null, 0 and an id with no den row all show nothing and save Null, so id 99 is dropped.
    QTest::newRow("den") << "Assigned_Den_SID" << QVariant(1) << "comDen" << "Wolf Den 3" << none << QVariant(1);
    QTest::newRow("den Null") << "Assigned_Den_SID" << none << "comDen" << "" << none << none;
    QTest::newRow("den 0") << "Assigned_Den_SID" << QVariant(0) << "comDen" << "" << none << none;
    QTest::newRow("den without a row") << "Assigned_Den_SID" << QVariant(99) << "comDen" << "" << none << none;
    // A partial den text matches no entry, so the den is saved as Null even though id 1 was
    // stored.
    QTest::newRow("den typed in part") << "Assigned_Den_SID" << QVariant(1) << "comDen" << "Wolf Den 3"
                                       << QVariant("Wolf Den") << none;
}

void tst_scoutRecord::fieldRoundTrip()
{
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(QString, control);
    QFETCH(QString, shows);
    QFETCH(QVariant, typed);
    QFETCH(QVariant, saved);

    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    // The field name is spliced into the SQL, while the value is bound. A null QVariant therefore
    // writes SQL Null.
    MainDB.Execute(QStringLiteral("Update Scouts Set %1 = ? Where Scout_SID = 1").arg(field), {stored});
    frmScouts* w = db.open();
    // The label check that follows passes for every row, including rows that store Active as "N",
    // "y", empty or Null. After this click, scout 1 is therefore listed whatever its Active value.
    w->optActive_Inactive->click();
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 1"));

    QWidget* c = w->findChild<QWidget*>(control);
    QVERIFY(c);
    QCOMPARE(shown(c), shows);
    QVERIFY(!w->cmdSave->isEnabled()); // showing a scout is no edit

    if (!typed.isNull())
        type(c, typed.toString());
    // Editing School marks the record changed, so Save writes every field, including the one under
    // test when nothing was typed into it.
    w->txtSchool->setText(QStringLiteral("Elm"));
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QVERIFY(!w->cmdSave->isEnabled());
    const QVariant actual = db.field(1, field);
    // Nullness is compared before text, so Null and "" are told apart. Dates and numbers are
    // compared through their text form.
    QCOMPARE(actual.isNull(), saved.isNull());
    if (!saved.isNull())
        QCOMPARE(actual.toString(), saved.toString());
    QCOMPARE(db.field(1, "School").toString(), QStringLiteral("Elm"));
}

// The stored scout is given values that differ from the defaults. Each default seen after New must
// therefore come from New and not be left over from Amy.
void tst_scoutRecord::newScoutDefaults()
{
    ScoutDb db;
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QStringLiteral("B"), QStringLiteral("Y"),
                {{"Parent1_Use_Scout_Add", false}, {"Parent2_Use_Scout_Add", false},
                 {"Parent1_Correspondance", false}, {"Parent2_Correspondance", true}, {"Boys_Life", true},
                 {"Tigar", "Y"}, {"Note", "note"}});
    frmScouts* w = db.open();
    // The Note page is shown first, so the check after New proves that New returns to the first
    // page.
    w->tabScout->setCurrentIndex(2);
    w->cmdNew->click();
    QCOMPARE(w->tabScout->currentIndex(), 0);
    QVERIFY(w->optP1UseScoutAdd->isChecked());
    QVERIFY(w->optP2UseScoutAdd->isChecked());
    QVERIFY(w->chkP1IncludeCorr->isChecked());
    QVERIFY(!w->chkP2IncludeCorr->isChecked());
    QCOMPARE(w->cmbBoysLife->currentText(), QStringLiteral("No"));
    QCOMPARE(w->comActive->currentText(), QStringLiteral("Yes"));
    QCOMPARE(w->comWasTiger->currentText(), QStringLiteral("No"));
    // The den list of a new scout shows a single space, not the empty text.
    QCOMPARE(w->comDen->currentText(), QStringLiteral(" "));
    QCOMPARE(w->txtScoutNote->toPlainText(), QString());
    QCOMPARE(w->txtMi->text(), QString());
    QCOMPARE(w->fgScoutsAwards->Rows(), 1);
    w->txtFirst->setText(QStringLiteral("Nat"));
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    // The new scout is saved as id 2. Its birth date becomes the 1/1/1001 "no date" value, and its
    // pack start date becomes today.
    QCOMPARE(db.field(2, "Birth_date").toDate(), QDate(1001, 1, 1));
    QCOMPARE(db.field(2, "Pack_Start_Date").toDate(), QDate::currentDate());
    QCOMPARE(db.field(2, "Active").toString(), QStringLiteral("Y"));
    QCOMPARE(db.field(2, "Tigar").toString(), QStringLiteral("N"));
    QCOMPARE(db.field(2, "Boys_Life").toBool(), false);
    QCOMPARE(db.field(2, "Parent1_Use_Scout_Add").toBool(), true);
    QCOMPARE(db.field(2, "Parent1_Correspondance").toBool(), true);
    QCOMPARE(db.field(2, "Parent2_Correspondance").toBool(), false);
    QCOMPARE(db.field(2, "Assigned_Den_SID"), QVariant());
    QCOMPARE(db.field(2, "MI").toString(), QString());
    QVERIFY(!db.field(2, "MI").isNull()); // an empty box is the empty text
}

void tst_scoutRecord::newScoutHasNoLeaderLinks()
{
    ScoutDb db;
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Parent1_Den_Leader_SID", 7}, {"Parent2_Den_Leader_SID", 5}});
    frmScouts* w = db.open();
    QVERIFY(w->chkP1DenLeader->isChecked());
    // Parent1LeaderSID holds the leader id read from the row, here 7.
    QCOMPARE(w->Parent1LeaderSID, 7);
    w->cmdNew->click();
    QVERIFY(!w->chkP1DenLeader->isChecked());
    QVERIFY(!w->chkP2DenLeader->isChecked());
    // New clears both leader ids to 0 as well as the boxes, so Amy's leaders cannot be saved onto
    // the new scout.
    QCOMPARE(w->Parent1LeaderSID, 0);
    QCOMPARE(w->Parent2LeaderSID, 0);
    w->txtFirst->setText(QStringLiteral("Nat"));
    w->cmdSave->click();
    QCOMPARE(db.field(2, "Parent1_Den_Leader_SID"), QVariant());
    QCOMPARE(db.field(2, "Parent2_Den_Leader_SID"), QVariant());
    // Ticking the box now would link no adult unless one is picked.
    QCOMPARE(w->Parent1LeaderSID, 0);
}

// Each edit is checked alone: Cancel first returns the record to its stored state with Save
// disabled. A single real keystroke must then enable Save.
void tst_scoutRecord::everyEditMarksChanged()
{
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    frmScouts* w = db.open();
    const QStringList boxes = {
        "txtFirst", "txtLast", "txtMi", "txtDOB", "txtAddress", "txtCity", "txtState", "txtZip", "txtPhone",
        "txtEmail", "txtPackStartDate", "txtSchool", "txtYearsInOtherPack", "txtYearsInScouts", "txtBSANum",
        "txtGrade", "txtParent1", "txtParent1HPhone", "txtParent1WPhone", "txtParent1Email", "txtParent2",
        "txtParent2HPhone", "txtParent2WPhone", "txtParent2Email", "txtAltAddress", "txtAltCity", "txtAltState",
        "txtAltZip"};
    for (const QString& name : boxes) {
        w->cmdCancel->click();
        QVERIFY(!w->cmdSave->isEnabled());
        // keyClicks sends real key events, so the change tracking must respond to typing and not
        // only to setText.
        QTest::keyClicks(w->findChild<QLineEdit*>(name), QStringLiteral("7"));
        QVERIFY2(w->cmdSave->isEnabled(), qPrintable(name));
    }
    // The same Cancel-then-edit pattern is used for the controls that are not line edits.
    auto check = [&](const char* what, const std::function<void()>& edit) {
        w->cmdCancel->click();
        edit();
        QVERIFY2(w->cmdSave->isEnabled(), what);
    };
    check("note", [&] { QTest::keyClicks(w->txtScoutNote, QStringLiteral("x")); });
    // Flips Active between indexes 0 and 1 from whichever index it holds, so the edit is always a
    // change.
    check("active", [&] { w->comActive->setCurrentIndex(1 - w->comActive->currentIndex()); });
    check("tiger", [&] { w->comWasTiger->setCurrentIndex(0); });
    check("boys life", [&] { w->cmbBoysLife->setCurrentIndex(0); });
    check("parent 1 alternate", [&] { w->optParent1UseAltAdd->click(); });
    check("parent 2 alternate", [&] { w->optParent2UseAltAdd->click(); });
    check("parent 1 correspondence", [&] { w->chkP1IncludeCorr->click(); });
    check("parent 2 correspondence", [&] { w->chkP2IncludeCorr->click(); });
    check("parent 1 leader", [&] { w->chkP1DenLeader->click(); });
    check("den", [&] { w->comDen->setCurrentIndex(0); });
    // Typing into the den box's line edit marks a change even when no entry is chosen.
    check("den typed", [&] { QTest::keyClicks(w->comDen->lineEdit(), QStringLiteral("x")); });
}

// TypingLimit is the limit applied to what the user types. maxLength stays at QLineEdit's 32767,
// so a longer stored text loaded with setText is shown whole.
void tst_scoutRecord::maximumLengths()
{
    ScoutDb db;
    frmScouts* w = db.open();
    const QList<QPair<QString, int>> limits = {
        {"txtFirst", 40}, {"txtLast", 40}, {"txtMi", 1}, {"txtAddress", 40}, {"txtPhone", 20}, {"txtCity", 30},
        {"txtState", 25}, {"txtZip", 10}, {"txtDOB", 10}, {"txtParent1", 60}, {"txtParent2", 60},
        {"txtPackStartDate", 10}, {"txtYearsInOtherPack", 2}, {"txtYearsInScouts", 2}, {"txtSchool", 40},
        {"txtBSANum", 50}, {"txtEmail", 100}, {"txtAltAddress", 60}, {"txtAltCity", 30}, {"txtAltState", 25},
        {"txtAltZip", 10}, {"txtParent1Email", 100}, {"txtParent1HPhone", 20}, {"txtParent1WPhone", 20},
        {"txtParent2Email", 100}, {"txtParent2HPhone", 20}, {"txtParent2WPhone", 20}, {"txtGrade", 2}};
    for (const auto& [name, max] : limits) {
        auto* e = w->findChild<QLineEdit*>(name);
        QVERIFY2(e, qPrintable(name));
        QCOMPARE(RecordControls::TypingLimit(e), max);
        QCOMPARE(e->maxLength(), 32767); // a stored text is never cut
    }
    // The lists the user picks from, and the pages.
    for (QComboBox* c : {w->comActive, w->comWasTiger, w->cmbBoysLife}) {
        QVERIFY(!c->isEditable());
        QCOMPARE(c->count(), 2);
        QCOMPARE(c->itemText(0), QStringLiteral("Yes"));
        QCOMPARE(c->itemText(1), QStringLiteral("No"));
    }
    // The den list is editable, unlike the three Yes/No lists, so a den can be typed by its text.
    QVERIFY(w->comDen->isEditable());
    QCOMPARE(w->tabScout->tabText(0), QStringLiteral("Scout Information"));
    QCOMPARE(w->tabScout->tabText(1), QStringLiteral("Awards"));
    QCOMPARE(w->tabScout->tabText(2), QStringLiteral("Note"));
    QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("Primary Parent/Guardian"));
    QCOMPARE(w->SSTab1->tabText(1), QStringLiteral("2nd Parent/Gauardian"));
    QCOMPARE(w->SSTab1->tabText(2), QStringLiteral("Alternate Address"));
}

// GetDenSIDPub returns 0 when no den is chosen and the den's id when the text matches an entry. It
// returns -1 when typed text matches no entry: "Bear Den" is not "Bear Den 4".
void tst_scoutRecord::pickingADen()
{
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addDen(2, QStringLiteral("Bear"), 4);
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    frmScouts* w = db.open();
    QCOMPARE(w->GetDenSIDPub(), 0);
    // Entry 1 is Bear Den 4, the second den added, whose id is 2.
    w->comDen->setCurrentIndex(1);
    QCOMPARE(w->GetDenSIDPub(), 2);
    QVERIFY(w->cmdSave->isEnabled());
    w->comDen->setEditText(QStringLiteral("Bear Den"));
    QCOMPARE(w->GetDenSIDPub(), -1);
    w->comDen->setEditText(QStringLiteral("Wolf Den 3"));
    QCOMPARE(w->GetDenSIDPub(), 1);
    w->cmdSave->click();
    QCOMPARE(db.field(1, "Assigned_Den_SID"), QVariant(1));
}

void tst_scoutRecord::cancelTakesEditsBack_data()
{
    // The control edited as a user does (typed over, or the box clicked) on
    // its page (`page` of the record, `inner` of the parents' pages, -1 for
    // none), the field it is saved to, and the page shown when Cancel is
    // pressed.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("cancelOn");
    // For the three Scout Information rows, `inner` is -1 because these controls sit outside the
    // parents' pages.
    QTest::newRow("Scout Information: middle initial") << "txtMi" << "Q" << "MI" << 0 << -1 << 0;
    QTest::newRow("Scout Information: den") << "comDen" << "Bear Den 4" << "Assigned_Den_SID" << 0 << -1 << 0;
    QTest::newRow("Scout Information: active") << "comActive" << "No" << "Active" << 0 << -1 << 0;
    QTest::newRow("Primary Parent/Guardian: name") << "txtParent1" << "Lee" << "Parent_Name1" << 0 << 0 << 0;
    // An empty `typed` marks a button. The test clicks it instead of typing.
    QTest::newRow("Primary Parent/Guardian: alternate address used")
        << "optParent1UseAltAdd" << "" << "Parent1_Use_Scout_Add" << 0 << 0 << 0;
    QTest::newRow("Primary Parent/Guardian: Den Leader unticked")
        << "chkP1DenLeader" << "" << "Parent1_Den_Leader_SID" << 0 << 0 << 0;
    QTest::newRow("2nd Parent/Gauardian: e-mail") << "txtParent2Email" << "kim@example.org" << "Parent2_Email" << 0
                                                  << 1 << 0;
    QTest::newRow("2nd Parent/Gauardian: Den Leader unticked")
        << "chkP2DenLeader" << "" << "Parent2_Den_Leader_SID" << 0 << 1 << 0;
    QTest::newRow("Alternate Address: address") << "txtAltAddress" << "9 Pine Rd" << "Alt_Parent_Address" << 0 << 2
                                                << 0;
    // The first name is edited on the first page, but Cancel is pressed on the Awards page. Cancel
    // restores the record whatever page is shown.
    QTest::newRow("Awards: first name edited before") << "txtFirst" << "Zoe" << "First_Name" << 0 << -1 << 1;
    QTest::newRow("Note: the note") << "txtScoutNote" << "more" << "Note" << 2 << -1 << 2;
}

void tst_scoutRecord::cancelTakesEditsBack()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(int, page);
    QFETCH(int, inner);
    QFETCH(int, cancelOn);
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addDen(2, QStringLiteral("Bear"), 4);
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QStringLiteral("B"), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 1}, {"Parent_Name1", "Pat"}, {"Parent1_Use_Scout_Add", true},
                 {"Parent1_Den_Leader_SID", 7}, {"Parent2_Email", "p2@example.org"}, {"Parent2_Den_Leader_SID", 5},
                 {"Alt_Parent_Address", "2 Oak St"}, {"Note", "note"}});
    frmScouts* w = db.open();
    // The stored value and the shown text are taken before any edit, so both can be compared after
    // Cancel.
    const QVariant stored = db.field(1, field);
    QWidget* c = w->findChild<QWidget*>(control);
    QVERIFY(c);
    const QString shows = shown(c);

    // The control's pages are brought forward so that the keystrokes and the mouse click reach a
    // visible control, as a user's would.
    w->tabScout->setCurrentIndex(page);
    if (inner >= 0)
        w->SSTab1->setCurrentIndex(inner);
    if (auto e = qobject_cast<QLineEdit*>(c)) {
        e->selectAll();
        QTest::keyClicks(e, typed);
    } else if (auto combo = qobject_cast<QComboBox*>(c); combo && combo->isEditable()) {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
    } else if (combo) {
        combo->setCurrentIndex(combo->findText(typed));
    } else if (auto note = qobject_cast<QPlainTextEdit*>(c)) {
        QTest::keyClicks(note, typed);
    } else {
        // Buttons are clicked with the mouse at x 6, half their height, so the change goes through
        // the button's own click handling.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }
    QVERIFY(shown(c) != shows);
    QVERIFY(w->cmdSave->isEnabled());
    // Editing shows no message box.
    QCOMPARE(db.boxes.count(), 0);

    w->tabScout->setCurrentIndex(cancelOn);
    w->cmdCancel->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(db.newStateButtons(), QStringLiteral("11111"));
    QCOMPARE(w->lblRecordInfo->text(), QStringLiteral("Scout 1 of 1"));
    QCOMPARE(shown(c), shows); // the stored value again
    // The name label is built from the stored name, with a leading space and the middle initial.
    // It stays " Amy B Adams" even after "Zoe" was typed and cancelled.
    QCOMPARE(w->lblScoutName->text(), QStringLiteral(" Amy B Adams"));
    QCOMPARE(w->Parent1LeaderSID, 7);
    QCOMPARE(w->Parent2LeaderSID, 5);
    QCOMPARE(w->GetDenSIDPub(), 1);

    // Another edit, saved: nothing cancelled is written with it.
    w->txtSchool->setText(QStringLiteral("Elm"));
    QVERIFY(w->cmdSave->isEnabled());
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.field(1, "School").toString(), QStringLiteral("Elm"));
    // The cancelled value must not reach the database when a later, unrelated edit is saved.
    QCOMPARE(db.field(1, field), stored);
    QCOMPARE(shown(c), shows);
    // No save prompt appears at any point, neither on Cancel nor on the later save.
    QCOMPARE(db.prompts(), 0);
}

// Enter saves on the first two pages whatever has focus, including the scouts list. On the Note
// page it never saves, even when the list has focus.
void tst_scoutRecord::enterAndEsc_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("enterSaves");
    QTest::newRow("Scout Information, a box") << 0 << "txtFirst" << true;
    QTest::newRow("Scout Information, the list") << 0 << "lbScouts" << true;
    QTest::newRow("Awards, the grid") << 1 << "fgScoutsAwards" << true;
    QTest::newRow("Note, the note") << 2 << "txtScoutNote" << false;
    QTest::newRow("Note, the list") << 2 << "lbScouts" << false;
}

void tst_scoutRecord::enterAndEsc()
{
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(bool, enterSaves);
    ScoutDb db;
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    frmScouts* w = db.open();
    // The window is activated so that the key events reach the focused widget.
    w->activateWindow();
    w->txtSchool->setText(QStringLiteral("Elm"));
    w->tabScout->setCurrentIndex(page);
    auto* target = w->findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    if (enterSaves) {
        QCOMPARE(db.field(1, "School").toString(), QStringLiteral("Elm"));
        QVERIFY(!w->cmdSave->isEnabled());
    } else {
        // In the note, Return inserts a line break. From the list, it adds nothing to the note.
        QCOMPARE(w->txtScoutNote->toPlainText(), target == w->txtScoutNote ? QStringLiteral("\n") : QString());
        // School is still Null because nothing was saved.
        QCOMPARE(db.field(1, "School"), QVariant());
        QVERIFY(w->cmdSave->isEnabled());
        // Back on the first page Enter saves again.
        w->tabScout->setCurrentIndex(0);
        w->txtFirst->setFocus();
        // The keypad Enter key saves as Return does.
        QTest::keyClick(w->txtFirst, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(db.field(1, "School").toString(), QStringLiteral("Elm"));
        // A line typed is stored with a CR LF break.
        QCOMPARE(db.field(1, "Note").toString(),
                 target == w->txtScoutNote ? QStringLiteral("\r\n") : QString());
    }

    // Esc presses Cancel.
    w->txtSchool->setText(QStringLiteral("Oak"));
    // Esc is sent on the same page and widget as Enter. Cancel then reloads "Elm", the value saved
    // earlier, and discards "Oak".
    w->tabScout->setCurrentIndex(page);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(w->txtSchool->text(), QStringLiteral("Elm")); // the stored value again
    QCOMPARE(db.field(1, "School").toString(), QStringLiteral("Elm"));
    QCOMPARE(db.prompts(), 0);
}

void tst_scoutRecord::calendar_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("pick");
    QTest::newRow("birth date, picked") << "txtDOB" << true;
    QTest::newRow("birth date, cancelled") << "txtDOB" << false;
    QTest::newRow("pack start, picked") << "txtPackStartDate" << true;
    QTest::newRow("pack start, cancelled") << "txtPackStartDate" << false;
}

// Double-clicking a date box opens dlgCalendar as a modal dialog. The test answers it from the
// onNextModal hook, registered before the click.
void tst_scoutRecord::calendar()
{
    QFETCH(QString, box);
    QFETCH(bool, pick);
    ScoutDb db;
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Birth_date", QDate(1995, 1, 2)}, {"Pack_Start_Date", QDate(2000, 9, 1)}});
    frmScouts* w = db.open();
    auto* e = w->findChild<QLineEdit*>(box);
    const QString before = e->text();
    bool seen = false;
    onNextModal([&](QWidget* dialog) {
        auto* cal = qobject_cast<dlgCalendar*>(dialog);
        // Any other modal dialog is closed, leaving `seen` false so that the test fails instead of
        // hanging.
        seen = cal != nullptr;
        if (!cal) {
            dialog->close();
            return;
        }
        if (pick) {
            // Choosing 5 March 2001 fills the box as "3/5/2001": month first, with no leading
            // zeros.
            cal->ccCalendar->setSelectedDate(QDate(2001, 3, 5));
            cal->cmdSelectDate->click();
        } else {
            cal->cmdCancel->click();
        }
    });
    QTest::mouseDClick(e, Qt::LeftButton);
    QVERIFY(seen);
    if (pick) {
        QCOMPARE(e->text(), QStringLiteral("3/5/2001"));
        QVERIFY(w->cmdSave->isEnabled());
        w->cmdSave->click();
        QCOMPARE(db.field(1, box == QLatin1String("txtDOB") ? "Birth_date" : "Pack_Start_Date").toDate(),
                 QDate(2001, 3, 5));
    } else {
        // A cancelled calendar leaves the text as it was and does not mark the record changed.
        QCOMPARE(e->text(), before);
        QVERIFY(!w->cmdSave->isEnabled());
    }
}

// A date box whose text is no date is refused with the date message when the
// user leaves it and when the record is saved (Save, Enter, the save prompt):
// nothing is written, the focus goes to the box, no error is reported, and
// the window stays usable.
void tst_scoutRecord::badDateRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    // Two boxes times five ways of leaving or saving gives ten rows, named like "txtDOB, Tab".
    for (const char* box : {"txtDOB", "txtPackStartDate"}) {
        for (const char* how : {"click Save", "Enter", "Tab", "Next, save prompt Yes", "new scout, Enter"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(box), QLatin1String(how))))
                << box << how;
    }
}

void tst_scoutRecord::badDateRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    ScoutDb db;
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Birth_date", QDate(1995, 1, 2)}, {"Pack_Start_Date", QDate(2000, 9, 1)}});
    // A second scout gives Next a record to move to.
    db.addScout(2, QStringLiteral("Bob"), QStringLiteral("Baker"));
    frmScouts* w = db.open();
    // The window must be active for the focus checks and the Tab key to behave as they do for a
    // user.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    const bool isNew = how.startsWith(QLatin1String("new"));
    if (isNew) {
        w->cmdNew->click();
        w->txtLast->setText(QStringLiteral("Cole"));
    }
    // A valid edit next to the bad date. The checks below confirm that it is kept on screen but
    // not written.
    w->txtCity->setText(QStringLiteral("Elm"));
    auto* e = w->findChild<QLineEdit*>(box);
    e->setFocus();
    e->clear();
    // The text is typed key by key into the cleared box. February 30 is no date.
    QTest::keyClicks(e, QStringLiteral("2/30/2019"));
    // The record label is taken before the attempt, to prove the window did not move to another
    // record.
    const QString info = w->lblRecordInfo->text();

    if (how == QLatin1String("Tab")) {
        QTest::keyClick(e, Qt::Key_Tab);
    } else if (how.endsWith(QLatin1String("Enter"))) {
        QTest::keyClick(e, Qt::Key_Return);
    } else if (how == QLatin1String("click Save")) {
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    } else {
        w->txtCity->setFocus(); // moved by the program: no check on the way
        // The queued vbYes answers the save prompt that Next raises for the unsaved edit.
        db.boxes.queue(vbYes);
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(db.prompts(), 1);
    }
    QStringList dateMessages;
    // Exactly one date message is required. Leaving the box and saving must not each report the
    // same refusal.
    for (const auto& call : db.boxes.calls()) {
        if (call.prompt.startsWith(QLatin1String("Invalid Date format")))
            dateMessages << call.prompt;
    }
    QCOMPARE(dateMessages.size(), 1);
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(QApplication::focusWidget(), e);
    QCOMPARE(e->text(), QStringLiteral("2/30/2019"));
    QCOMPARE(w->txtCity->text(), QStringLiteral("Elm"));
    QCOMPARE(w->lblRecordInfo->text(), info);
    QVERIFY(w->cmdSave->isEnabled());
    // Still two scouts, so a refused new scout is not inserted. Scout 1's City stays Null and its
    // dates keep their stored values.
    QCOMPARE(db.scouts(), 2);
    QVERIFY(db.field(1, "City").isNull());
    QCOMPARE(db.field(1, "Birth_date").toDate(), QDate(1995, 1, 2));
    QCOMPARE(db.field(1, "Pack_Start_Date").toDate(), QDate(2000, 9, 1));
    QCOMPARE(w->NewRecord, isNew);

    // Corrected, the same record is saved.
    e->setText(QStringLiteral("3/5/2001"));
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(db.errors.reports.size(), 0);
    QVERIFY(!w->cmdSave->isEnabled());
    // After the correction, a new scout is saved as id 3, and Amy's edit goes to id 1.
    const int sid = isNew ? 3 : 1;
    QCOMPARE(db.scouts(), isNew ? 3 : 2);
    QCOMPARE(db.field(sid, "City").toString(), QStringLiteral("Elm"));
    QCOMPARE(db.field(sid, box == QLatin1String("txtDOB") ? "Birth_date" : "Pack_Start_Date").toDate(),
             QDate(2001, 3, 5));
}

// What the user types or pastes is held to the box's limit, counted as the
// database counts characters and never cut inside a character; a stored text
// longer than its box can be shortened but takes no more.
void tst_scoutRecord::typedLengthLimits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("how"); // "paste", "type" or "backspace"
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("saved");
    // Thirty-nine characters is one short of the first name's typing limit of 40.
    const QString a39(39, QLatin1Char('a'));
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString city36 = QStringLiteral("Llanfairpwllgwyngyll-on-the-Sea Town");
    // The row names this character an emoji. It fits as the fortieth character, so it is kept
    // whole.
    QTest::newRow("an emoji at the limit is stored whole") << "First_Name" << "txtFirst" << a39 << "paste" << smile
                                                           << a39 + smile;
    // "b" takes the fortieth place. The emoji would be the forty-first, so it is dropped entirely,
    // not cut in half.
    QTest::newRow("an emoji past the limit is left out whole")
        << "First_Name" << "txtFirst" << a39 << "paste" << "b" + smile << a39 + "b";
    // Forty-one are pasted and forty kept, so each emoji counts as one toward the limit of 40.
    QTest::newRow("forty emoji fill a first name") << "First_Name" << "txtFirst" << "" << "paste"
                                                   << QString(smile).repeated(41) << QString(smile).repeated(40);
    // The stored city has 36 characters in a box limited to 30. A typed "x" adds nothing.
    QTest::newRow("a longer stored city takes no more") << "Alt_Parent_City" << "txtAltCity" << city36 << "type" << "x"
                                                        << city36;
    // Backspace leaves 35 characters, still over 30. Shortening is allowed even though the text
    // stays past the limit.
    QTest::newRow("a longer stored city can be shortened")
        << "Alt_Parent_City" << "txtAltCity" << city36 << "backspace" << "" << city36.chopped(1);
}

void tst_scoutRecord::typedLengthLimits()
{
    QFETCH(QString, field);
    QFETCH(QString, control);
    QFETCH(QString, stored);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, saved);
    ScoutDb db;
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    // Storing through SQL bypasses the typing limit, which is how a text longer than its box gets
    // into the record.
    MainDB.Execute(QStringLiteral("Update Scouts Set %1 = ? Where Scout_SID = 1").arg(field), {stored});
    frmScouts* w = db.open();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* box = w->findChild<QLineEdit*>(control);
    QCOMPARE(box->text(), stored);
    // The alternate city sits on the third of the parents' pages, which is shown so that the keys
    // reach it.
    if (control == QLatin1String("txtAltCity"))
        w->SSTab1->setCurrentIndex(2);
    box->setFocus();
    // The cursor moves to the end without selecting, so pasted or typed input is appended and
    // Backspace removes the last character.
    box->end(false);
    if (how == QLatin1String("paste")) {
        QApplication::clipboard()->setText(input);
        // The paste goes through the clipboard and Ctrl+V, as a user's would, so the limit must
        // apply to pasted text too.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("type")) {
        QTest::keyClicks(box, input);
    } else {
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    QCOMPARE(box->text(), saved);
    w->txtSchool->setText(QStringLiteral("Elm"));
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.field(1, field).toString(), saved);
    QCOMPARE(box->text(), saved); // what is stored is what the box shows
}

// A den whose type or number the den window changed while the scout window
// was open (the number of dens unchanged): the scout shown keeps its den when
// another field is saved, and the den box shows the den's new text.
void tst_scoutRecord::denChangedInDenWindow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("amysDen"); // the text shown for Amy's den afterwards
    QTest::addColumn<QString>("bobsDen");
    QTest::newRow("type changed") << "Update Dens Set Den_Type = 'Bear' Where Den_SID = 1" << "Bear Den 3"
                                  << "Webelos Den 4";
    QTest::newRow("number changed") << "Update Dens Set Den_Number = 5 Where Den_SID = 1" << "Wolf Den 5"
                                    << "Webelos Den 4";
    // One UPDATE swaps the two dens' texts: den 1 becomes Webelos 4 and den 2 becomes Wolf 3. The
    // ids stay the same, so each scout must keep its id while showing the new text.
    QTest::newRow("texts of two dens swapped")
        << "Update Dens Set Den_Type = Case Den_SID When 1 Then 'Webelos' Else 'Wolf' End, "
           "Den_Number = Case Den_SID When 1 Then 4 Else 3 End"
        << "Webelos Den 4" << "Wolf Den 3";
}

void tst_scoutRecord::denChangedInDenWindow()
{
    QFETCH(QString, change);
    QFETCH(QString, amysDen);
    QFETCH(QString, bobsDen);
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    db.addDen(2, QStringLiteral("Webelos"), 4);
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 1}});
    db.addScout(2, QStringLiteral("Bob"), QStringLiteral("Baker"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 2}});
    frmScouts* w = db.open();
    QCOMPARE(w->comDen->currentText(), QStringLiteral("Wolf Den 3"));
    // The change is made straight in the database. The open scout window is not notified of it.
    MainDB.Execute(change);

    // Amy shown again, an unrelated edit saved.
    w->cmdNext->click();
    w->cmdPrevious->click();
    QCOMPARE(w->txtLast->text(), QStringLiteral("Adams"));
    QCOMPARE(w->comDen->currentText(), amysDen);
    QCOMPARE(w->GetDenSIDPub(), 1);
    w->txtSchool->setText(QStringLiteral("Elm"));
    w->cmdSave->click();
    // Amy's den id is written back unchanged, even though its text changed.
    QCOMPARE(db.field(1, "Assigned_Den_SID"), QVariant(1));
    QCOMPARE(db.field(1, "School").toString(), QStringLiteral("Elm"));

    // Bob too.
    w->cmdNext->click();
    QCOMPARE(w->comDen->currentText(), bobsDen);
    w->txtSchool->setText(QStringLiteral("Oak"));
    w->cmdSave->click();
    QCOMPARE(db.field(2, "Assigned_Den_SID"), QVariant(2));
    QCOMPARE(db.errors.reports.size(), 0);
}

// The den window deletes the den of the scout on screen (or of the new scout
// being entered) while the scout window is open: the save writes the scout
// without a den, never the deleted den's id, and the den box no longer offers
// that den.
void tst_scoutRecord::denDeletedInDenWindow_data()
{
    QTest::addColumn<bool>("newScout");
    QTest::addColumn<bool>("otherDen"); // a second den stays
    QTest::addColumn<QStringList>("entries"); // the den box's entries afterwards
    QTest::newRow("edit, another den stays") << false << true << QStringList{"Webelos Den 4"};
    QTest::newRow("edit, the only den") << false << false << QStringList();
    QTest::newRow("new scout, another den stays") << true << true << QStringList{"Webelos Den 4"};
    QTest::newRow("new scout, the only den") << true << false << QStringList();
}

void tst_scoutRecord::denDeletedInDenWindow()
{
    QFETCH(bool, newScout);
    QFETCH(bool, otherDen);
    ScoutDb db;
    // With no second den, deleting this one leaves the den list empty.
    db.addDen(1, QStringLiteral("Wolf"), 1);
    if (otherDen)
        db.addDen(2, QStringLiteral("Webelos"), 4);
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"Assigned_Den_SID", 1}});
    frmScouts* w = db.open();
    QCOMPARE(w->comDen->currentText(), QStringLiteral("Wolf Den 1"));
    int sid = 1;
    if (newScout) {
        w->cmdNew->click();
        w->txtFirst->setText(QStringLiteral("Nat"));
        w->txtLast->setText(QStringLiteral("North"));
        // The new scout is given Wolf Den 1 by choosing its text.
        w->comDen->setCurrentIndex(w->comDen->findText(QStringLiteral("Wolf Den 1")));
        // CurrentScoutSID is read as the id the new scout will be saved under.
        sid = w->CurrentScoutSID;
    }
    QCOMPARE(w->GetDenSIDPub(), 1);

    // The den window deletes Wolf Den 1, its first den.
    auto* dens = Windows::Load<frmDenInfo>(QStringLiteral("frmDenInfo"));
    // The den window opens on Wolf Den 1, so Delete removes that den.
    QCOMPARE(dens->GetDenSID(), 1);
    dens->cmdDelete->click();
    Windows::Close(QStringLiteral("frmDenInfo"));
    QCOMPARE(rowCount(MainDB, QStringLiteral("Select * From Dens Where Den_SID = 1")), 0);

    w->txtSchool->setText(QStringLiteral("Elm"));
    w->cmdSave->click();
    QCOMPARE(db.errors.reports.size(), 0);
    QCOMPARE(db.field(sid, "School").toString(), QStringLiteral("Elm"));
    // The save writes Null for the den, not the deleted id 1.
    QCOMPARE(db.field(sid, "Assigned_Den_SID"), QVariant());
    QVERIFY(!w->cmdSave->isEnabled());
    QCOMPARE(w->comDen->currentText(), QString());
    QCOMPARE(w->GetDenSIDPub(), 0);
    QStringList entries;
    for (int i = 0; i < w->comDen->count(); ++i)
        entries << w->comDen->itemText(i);
    QTEST(entries, "entries");
    // DenSIDs holds one id for each entry in the den list, so its size must follow the entries.
    QCOMPARE(w->DenSIDs.size(), entries.size());
}

// Each box shows a typical value of its field whole at the window's own size:
// the start of the text is in view while the end is.
void tst_scoutRecord::typicalValuesShowWhole_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::newRow("city") << "txtCity" << "Springfield";
    QTest::newRow("state") << "txtState" << "Illinois";
    QTest::newRow("zip") << "txtZip" << "62701-1234";
    QTest::newRow("phone") << "txtPhone" << "(217) 555-0199";
    QTest::newRow("e-mail") << "txtEmail" << "parent.name@example.org";
    QTest::newRow("address") << "txtAddress" << "1234 Evergreen Terrace";
    QTest::newRow("first name") << "txtFirst" << "Christopher";
    QTest::newRow("last name") << "txtLast" << "Montgomery";
    QTest::newRow("birth date") << "txtDOB" << "12/31/2004";
    QTest::newRow("pack start date") << "txtPackStartDate" << "12/31/2004";
    QTest::newRow("school") << "txtSchool" << "Lincoln Elementary School";
    QTest::newRow("BSA number") << "txtBSANum" << "123456789";
    QTest::newRow("years in other pack") << "txtYearsInOtherPack" << "10";
    QTest::newRow("grade") << "txtGrade" << "10";
    QTest::newRow("parent's home phone") << "txtParent1HPhone" << "(217) 555-0199";
    QTest::newRow("parent's work phone") << "txtParent2WPhone" << "(217) 555-0199";
    QTest::newRow("alternate city") << "txtAltCity" << "Springfield";
    QTest::newRow("alternate zip") << "txtAltZip" << "62701-1234";
    QTest::newRow("city of two words") << "txtCity" << "North Olmsted";
    QTest::newRow("phone with extension") << "txtPhone" << "(440) 555-0143 x2271";
    QTest::newRow("parent's work phone with extension") << "txtParent1WPhone" << "(216) 555-0199 x2271";
    QTest::newRow("den") << "comDen" << "Webelos (2nd Yr) Den 12";
    QTest::newRow("den filter") << "cmbSelectedDens" << "Webelos (2nd Yr) Den 12";
}

void tst_scoutRecord::typicalValuesShowWhole()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    ScoutDb db;
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"));
    frmScouts* w = db.open();
    auto* widget = w->findChild<QWidget*>(control);
    QVERIFY(widget);
    // Brings forward the parents' page that holds the control, if any, so that the box is visible
    // and paints.
    for (int page = 0; page < w->SSTab1->count(); ++page)
        if (w->SSTab1->widget(page)->isAncestorOf(widget))
            w->SSTab1->setCurrentIndex(page);
    auto* combo = qobject_cast<QComboBox*>(widget);
    // For the two lists, the line edit inside the combo is the box checked.
    QLineEdit* box = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(widget);
    QVERIFY(box);
    {
        // The control's own signals are blocked while the text is set.
        const QSignalBlocker quiet(widget);
        box->setText(value); // the cursor at its end, the end in view
    }
    QVERIFY(box->isVisible());
    box->grab(); // painted: the box scrolls its text to keep the cursor in view
    // The cursor sits at the end, so the end of the text is in view. A click at the box's left
    // edge reading position 0 means the start is in view too, so the whole value shows.
    QCOMPARE(box->cursorPositionAt(QPoint(0, box->height() / 2)), 0);
}

// A value wider than its box is shown from its start, as after Home, each
// time a record is shown: when the window opens, after Next, after Cancel and
// after a save (by the button, or by Enter in the box typed in). The box the
// user types in keeps the cursor where the user put it.
void tst_scoutRecord::longValuesShownFromStart_data()
{
    // The rows, each one naming a step, come from the fixture's shared list.
    ScoutDb::longValueSteps();
}

void tst_scoutRecord::longValuesShownFromStart()
{
    QFETCH(QString, step);
    ScoutDb db;
    const QString city = QStringLiteral("North Ridgeville Township");
    db.addScout(1, QStringLiteral("Amy"), QStringLiteral("Adams"), QString(), QStringLiteral("Y"),
                {{"City", city}, {"School", "Lincoln Elementary School of North Olmsted"}});
    db.addScout(2, QStringLiteral("Bob"), QStringLiteral("Baker"), QString(), QStringLiteral("Y"),
                {{"City", city}, {"School", "Holy Trinity Lutheran School of Avon Lake"}});
    frmScouts* w = db.open();
    db.userStep(step, w->txtCity);
    // A QCOMPARE that fails inside the helper returns only from the helper, so the test stops here
    // explicitly.
    if (QTest::currentTestFailed())
        return;

    if (step == QLatin1String("save") || step == QLatin1String("enter"))
        QCOMPARE(db.field(1, "City").toString(), QStringLiteral("North Ridgeville Townshi"));
    db.checkShownFromStart(step, w->txtCity, {w->txtCity, w->txtSchool}, QStringLiteral("North Rixgeville Township"));
}

void tst_scoutRecord::saveOnAFullDisk_data()
{
    QTest::addColumn<bool>("newRecord");
    QTest::newRow("an edit") << false;
    QTest::newRow("a new scout") << true;
}

void tst_scoutRecord::saveOnAFullDisk()
{
    QFETCH(bool, newRecord);
    ScoutDb db;
    // The fixture drives the full-disk save against the Scouts table, keyed by Scout_SID, for
    // either an edit or a new scout.
    db.saveOnAFullDisk(newRecord, QStringLiteral("Scouts"), QStringLiteral("Scout_SID"));
}

// A number box's number is written only when the box can show it back
// whole: a number longer than the box (also one no double holds, such as
// 1e309) is refused with a message, the focus goes to the box, and nothing
// is written.
void tst_scoutRecord::numberLongerThanBoxRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    // Every number from NumbersPastTwoCharacters is tried in each of the three two-character
    // number boxes.
    for (const char* box : {"txtYearsInOtherPack", "txtYearsInScouts", "txtGrade"}) {
        for (const auto& [typed, number] : NumbersPastTwoCharacters())
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(box), typed))) << box << typed << number;
    }
}

void tst_scoutRecord::numberLongerThanBoxRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    ScoutDb db;
    db.addDen(1, QStringLiteral("Wolf"), 3);
    // The fixture refuses the number for the given box. The stored values 1, 2 and 3 are passed
    // for the three number fields.
    db.numberLongerThanBoxRefused(QStringLiteral("Scouts"), QStringLiteral("Scout_SID"), box, typed, number,
                                  {{"Years_In_Other_Pack", 1}, {"Years_In_Scouts", 2}, {"Grade_In_School", 3}});
}

QTEST_MAIN(tst_scoutRecord)
#include "tst_scoutRecord.moc"
