/*
 * Builds the "Scout Information" page and moves one scout record between the database row and its
 * widgets. ShowScoutRecord copies the current rsScouts row into the widgets. SaveScout hands
 * SaveWith a list of field values read back from them. ClearScoutFields and SetNewDefaults preset
 * the widgets for an empty or new record. Several members carry state between these methods:
 * ScoutDenSID, Parent1LeaderSID and Parent2LeaderSID are written here and by the den and
 * leader-box handlers, and are then read by SaveScout. BuildScoutInfoPage has to run first,
 * because every other method reaches the widgets it creates.
 */
#include "scouts/frmScouts.h"

#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/MsgBox.h"
#include "scouts/frmScoutsParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>

// The scout's record: the page "Scout Information", the display of the row
// on screen, its save, what New presets, and the parents' den-leader links.

using namespace RecordFields;
using namespace ScoutWindow;

// ---------------------------------------------------------------------------
// The pages

void frmScouts::BuildScoutInfoPage()
{
    // Page 1: "Scout Information".
    frmeScoutInfo = new QFrame;
    frmeScoutInfo->setObjectName(QStringLiteral("frmeScoutInfo"));
    frmeScoutInfo->setFrameShape(QFrame::NoFrame);

    {
        auto* g = MakeNameFrame(frmeScoutInfo, QStringLiteral("Scout Name/Date of Birth"), QStringLiteral("M."), 10);
        // yesNoList fills index 0 with "Yes" and index 1 with "No". ShowScoutRecord relies on that
        // order when it picks an index from a stored value.
        comActive = yesNoList(fraName, "comActive");
        AddRow(g, 1, 4, QStringLiteral("Active"), comActive);
    }

    fraAddress = Frame(frmeScoutInfo, "fraAddress", QStringLiteral("Primary Address/Phone"));
    txtAddress = TextBox(fraAddress, "txtAddress", 40);
    txtEmail = TextBox(fraAddress, "txtEmail", 100);
    txtCity = TextBox(fraAddress, "txtCity", 30);
    txtState = TextBox(fraAddress, "txtState", 25);
    txtZip = TextBox(fraAddress, "txtZip", 10);
    txtPhone = TextBox(fraAddress, "txtPhone", 20);
    {
        auto* g = new QGridLayout(fraAddress);
        AddRow(g, 0, 0, QStringLiteral("Address:"), txtAddress, 3);
        AddRow(g, 1, 0, QStringLiteral("E-mail Address"), txtEmail, 3);
        AddRow(g, 2, 0, QStringLiteral("City"), txtCity);
        AddRow(g, 2, 2, QStringLiteral("State"), txtState);
        AddRow(g, 3, 0, QStringLiteral("Zip"), txtZip);
        AddRow(g, 3, 2, QStringLiteral("Phone:"), txtPhone);
    }

    fraOther = Frame(frmeScoutInfo, "fraOther", QStringLiteral("Other Information"));
    txtPackStartDate = TextBox(fraOther, "txtPackStartDate", 10);
    txtSchool = TextBox(fraOther, "txtSchool", 40);
    comWasTiger = yesNoList(fraOther, "comWasTiger");
    txtYearsInOtherPack = TextBox(fraOther, "txtYearsInOtherPack", 2);
    txtYearsInScouts = TextBox(fraOther, "txtYearsInScouts", 2);
    txtBSANum = TextBox(fraOther, "txtBSANum", 50);
    txtGrade = TextBox(fraOther, "txtGrade", 2);
    cmbBoysLife = yesNoList(fraOther, "cmbBoysLife");
    {
        auto* g = new QGridLayout(fraOther);
        AddRow(g, 0, 0, QStringLiteral("Pack Start Date"), txtPackStartDate);
        AddRow(g, 0, 2, QStringLiteral("School"), txtSchool);
        AddRow(g, 1, 0, QStringLiteral("Was Scout a Tiger:"), comWasTiger);
        AddRow(g, 1, 2, QStringLiteral("Years In Other Pack:"), txtYearsInOtherPack);
        AddRow(g, 2, 0, QStringLiteral("Years In Scouts:"), txtYearsInScouts);
        AddRow(g, 2, 2, QStringLiteral("BSA Number"), txtBSANum);
        AddRow(g, 3, 0, QStringLiteral("Grade"), txtGrade);
        AddRow(g, 3, 2, QStringLiteral("Boys Life"), cmbBoysLife);
    }

    SSTab1 = new QTabWidget(frmeScoutInfo);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Builds one parent's tab and writes each new widget into the window member passed by
    // reference, so both parents share a single layout. n == 1 picks the first parent's object
    // names, and any other n picks the second's.
    auto parentPage = [this](int n, QLineEdit*& name, QLineEdit*& home, QLineEdit*& work, QLineEdit*& email,
                             QGroupBox*& useFrame, QRadioButton*& useScout, QRadioButton*& useAlt,
                             QCheckBox*& corr, QCheckBox*& leader) {
        auto* page = new QWidget;
        const bool first = n == 1;
        name = TextBox(page, first ? "txtParent1" : "txtParent2", 60);
        home = TextBox(page, first ? "txtParent1HPhone" : "txtParent2HPhone", 20);
        work = TextBox(page, first ? "txtParent1WPhone" : "txtParent2WPhone", 20);
        email = TextBox(page, first ? "txtParent1Email" : "txtParent2Email", 100);
        useFrame = Frame(page, first ? "fraP1UseAddress" : "fraP2UseAddress", QStringLiteral("Use Address"));
        useScout = Option(useFrame, first ? "optP1UseScoutAdd" : "optP2UseScoutAdd", QStringLiteral("Scouts"));
        useAlt = Option(useFrame, first ? "optParent1UseAltAdd" : "optParent2UseAltAdd", QStringLiteral("Alternate"));
        // A new page starts on "Scouts". ShowScoutRecord and ClearScoutFields later check one of
        // the two options explicitly.
        useScout->setChecked(true);
        auto* uf = new QHBoxLayout(useFrame);
        uf->addWidget(useScout);
        uf->addWidget(useAlt);
        corr = check(page, first ? "chkP1IncludeCorr" : "chkP2IncludeCorr", QStringLiteral("Include in Correspondence"));
        // The leader box gets the address of this parent's flag, so DenLeaderBoxChanged can tell a
        // user's tick from a value the program sets.
        leader = new UserCheckBox(page, first ? "chkP1DenLeader" : "chkP2DenLeader", QStringLiteral("Den Leader"),
                                  first ? &Parent1BoxFocused : &Parent2BoxFocused);
        auto* g = new QGridLayout(page);
        AddRow(g, 0, 0, QStringLiteral("Name"), name, 3);
        AddRow(g, 1, 0, QStringLiteral("Home Phone"), home);
        AddRow(g, 1, 2, QStringLiteral("Work Phone"), work);
        AddRow(g, 2, 0, QStringLiteral("E-mail Address:"), email, 3);
        g->addWidget(useFrame, 3, 0, 1, 2);
        g->addWidget(corr, 3, 2);
        g->addWidget(leader, 3, 3);
        return page;
    };
    // Tabs are added in order: first parent at index 0, second parent at 1, alternate address at
    // 2.
    SSTab1->addTab(parentPage(1, txtParent1, txtParent1HPhone, txtParent1WPhone, txtParent1Email, fraP1UseAddress,
                              optP1UseScoutAdd, optParent1UseAltAdd, chkP1IncludeCorr, chkP1DenLeader),
                   QStringLiteral("Primary Parent/Guardian"));
    SSTab1->addTab(parentPage(2, txtParent2, txtParent2HPhone, txtParent2WPhone, txtParent2Email, fraP2UseAddress,
                              optP2UseScoutAdd, optParent2UseAltAdd, chkP2IncludeCorr, chkP2DenLeader),
                   QStringLiteral("2nd Parent/Gauardian"));
    {
        auto* page = new QWidget;
        txtAltAddress = TextBox(page, "txtAltAddress", 60);
        txtAltCity = TextBox(page, "txtAltCity", 30);
        txtAltState = TextBox(page, "txtAltState", 25);
        txtAltZip = TextBox(page, "txtAltZip", 10);
        auto* g = new QGridLayout(page);
        AddRow(g, 0, 0, QStringLiteral("Address:"), txtAltAddress, 3);
        AddRow(g, 1, 0, QStringLiteral("City"), txtAltCity);
        AddRow(g, 1, 2, QStringLiteral("State"), txtAltState);
        AddRow(g, 2, 0, QStringLiteral("Zip"), txtAltZip);
        // The stretch row below the three filled rows keeps them at the top of the tab.
        g->setRowStretch(3, 1);
        SSTab1->addTab(page, QStringLiteral("Alternate Address"));
    }

    // Each box is wide enough for a typical value of its field.
    const std::initializer_list<std::pair<QWidget*, QString>> typical = {
        {txtDOB, QStringLiteral("12/31/2004")},
        {txtAddress, QStringLiteral("1234 Evergreen Terrace")},
        {txtEmail, QStringLiteral("parent.name@example.org")},
        {txtCity, TypicalCity},
        {txtState, QStringLiteral("Illinois")},
        {txtZip, QStringLiteral("62701-1234")},
        {txtPhone, TypicalPhone},
        {txtPackStartDate, QStringLiteral("12/31/2004")},
        {txtSchool, QStringLiteral("Lincoln Elementary School")},
        {txtYearsInOtherPack, QStringLiteral("10")},
        {txtYearsInScouts, QStringLiteral("10")},
        {txtBSANum, QStringLiteral("123456789")},
        {txtGrade, QStringLiteral("10")},
        {txtParent1HPhone, TypicalPhone},
        {txtParent1WPhone, TypicalPhone},
        {txtParent2HPhone, TypicalPhone},
        {txtParent2WPhone, TypicalPhone},
        {txtAltCity, TypicalCity},
        {txtAltState, QStringLiteral("Illinois")},
        {txtAltZip, QStringLiteral("62701-1234")},
    };
    for (const auto& [box, value] : typical)
        RecordControls::WideEnoughFor(box, value);

    {
        // Name frame across both columns on top, then address and other information side by side,
        // then the parent tabs across the bottom.
        auto* g = new QGridLayout(frmeScoutInfo);
        g->addWidget(fraName, 0, 0, 1, 2);
        g->addWidget(fraAddress, 1, 0);
        g->addWidget(fraOther, 1, 1);
        g->addWidget(SSTab1, 2, 0, 1, 2);
    }
    tabScout->addTab(frmeScoutInfo, QStringLiteral("Scout Information"));
}

// ---------------------------------------------------------------------------
// The record

void frmScouts::ShowScoutRecord()
{
    RunReported([&] {
        // Reads a field of the current rsScouts row by name.
        auto v = [&](const char* field) { return rsScouts.Value(QLatin1String(field)); };
        ShowNameAndAddress();
        ShowText(txtDOB, ShowBirthDate(v("Birth_Date")));
        ShowText(txtParent1, ShowAsText(v("Parent_Name1")));
        ShowText(txtParent2, ShowAsText(v("Parent_Name2")));
        // Only the exact text "Y" shows Yes (index 0); anything else, Null included, shows No
        // (index 1).
        comActive->setCurrentIndex(Text(v("Active")) == QLatin1String("Y") ? 0 : 1);
        ShowText(txtPackStartDate, ShowAsText(v("Pack_Start_Date")));
        {
            const QString tiger = Text(v("Tigar"));
            // An empty value shows no entry (index -1), "Y" shows Yes, and any other text shows
            // No. A blank box then saves as "N", because flag in SaveScout writes "Y" only for the
            // text "Yes".
            comWasTiger->setCurrentIndex(tiger.isEmpty() ? -1 : tiger == QLatin1String("Y") ? 0 : 1);
        }
        ShowText(txtYearsInOtherPack, ShowAsText(v("Years_In_Other_Pack")));
        ShowText(txtYearsInScouts, ShowAsText(v("Years_In_Scouts")));
        ShowText(txtSchool, ShowAsText(v("School")));
        ShowText(txtBSANum, ShowAsText(v("BSA_Number")));
        ShowText(txtEmail, ShowAsText(v("Scouts_Email")));
        ShowText(txtAltAddress, ShowAsText(v("Alt_Parent_Address")));
        ShowText(txtAltCity, ShowAsText(v("Alt_Parent_City")));
        ShowText(txtAltState, ShowAsText(v("Alt_Parent_State")));
        ShowText(txtAltZip, ShowAsText(v("Alt_Parent_Zip")));
        ShowText(txtParent1Email, ShowAsText(v("Parent1_Email")));
        ShowText(txtParent1HPhone, ShowAsText(v("Parent1_Home_Phone")));
        ShowText(txtParent1WPhone, ShowAsText(v("Parent1_Work_Phone")));
        (v("Parent1_Use_Scout_Add").toBool() ? optP1UseScoutAdd : optParent1UseAltAdd)->setChecked(true);
        chkP1IncludeCorr->setChecked(v("Parent1_Correspondance").toBool());
        ShowText(txtParent2Email, ShowAsText(v("Parent2_Email")));
        ShowText(txtParent2HPhone, ShowAsText(v("Parent2_Home_Phone")));
        ShowText(txtParent2WPhone, ShowAsText(v("Parent2_Work_Phone")));
        (v("Parent2_Use_Scout_Add").toBool() ? optP2UseScoutAdd : optParent2UseAltAdd)->setChecked(true);
        chkP2IncludeCorr->setChecked(v("Parent2_Correspondance").toBool());
        ShowText(txtGrade, ShowAsText(v("Grade_In_School")));
        // Boys_Life is stored as a boolean, not as "Y"/"N", so it is read with toBool here and
        // written as a comparison in SaveScout.
        cmbBoysLife->setCurrentIndex(v("Boys_Life").toBool() ? 0 : 1);
        {
            const QVariant l1 = v("Parent1_Den_Leader_SID");
            // A Null link means no leader: the SID becomes 0 and the box is unticked. Any stored
            // value, even 0, ticks the box. The program sets these ticks, so the box's flag is
            // down and DenLeaderBoxChanged asks for no adult.
            Parent1LeaderSID = l1.isNull() ? 0 : l1.toInt();
            chkP1DenLeader->setChecked(!l1.isNull());
            const QVariant l2 = v("Parent2_Den_Leader_SID");
            Parent2LeaderSID = l2.isNull() ? 0 : l2.toInt();
            chkP2DenLeader->setChecked(!l2.isNull());
        }
        {
            const QVariant den = v("Assigned_Den_SID");
            // A Null, 0 or negative den shows a blank den box and sets ScoutDenSID to 0.
            if (!den.isNull() && den.toInt() > 0) {
                ScoutDenSID = den.toInt();
                // A den the den entries do not know yet (added since they
                // were filled), or whose text they do not hold for it
                // (its type or number changed since, so that its text is
                // missing or stands for another den), is looked up in fresh
                // entries, so that the scout keeps it.
                const QString name = GetDenName(ScoutDenSID);
                // Refills the den entries when this SID is not among DenSIDs, or when its name
                // maps back to another SID. For example, if den 5's name now resolves to 7, the
                // entries are refilled. An empty name with a known SID needs no refill.
                if (!DenSIDs.contains(ScoutDenSID) || (!name.isEmpty() && GetDenSID(name) != ScoutDenSID))
                    FillDenCombo(false);
                comDen->SetTextRun(name);
            } else {
                comDen->SetTextRun(QString());
                ScoutDenSID = 0;
            }
        }
        ShowRecordEnd(txtScoutNote);
    });
}

bool frmScouts::SaveScout()
{
    // The lambda returns the field values. Boxes and dates are all read and converted before
    // SaveWith writes anything.
    return SaveWith({txtYearsInOtherPack, txtYearsInScouts, txtGrade}, [&] {
        // Every value is read and converted first: a value that cannot be
        // written (a date box whose text is no date) stops the save before
        // anything is written.
        auto flag = [](QComboBox* c) { return QVariant(c->currentText() == QLatin1String("Yes") ? "Y" : "N"); };
        // A parent's link: the linked adult while the box is ticked; Null when
        // it is clear, and also when it is ticked without a linked adult (0
        // names no adult).
        auto leaderLink = [](QCheckBox* box, int sid) { return box->isChecked() && sid != 0 ? QVariant(sid) : QVariant(); };
        // An empty birth date is saved as the text "01/01/1001", not as Null. The pack start date
        // below saves Null when empty.
        const QVariant birth = txtDOB->text().isEmpty() ? QVariant(QStringLiteral("01/01/1001"))
                                                        : QVariant(DateForSave(txtDOB->text(), QStringLiteral("Birth_date")));
        const QVariant packStart = txtPackStartDate->text().isEmpty()
            ? QVariant()
            : QVariant(DateForSave(txtPackStartDate->text(), QStringLiteral("Pack_Start_Date")));
        // A den deleted in the den window since the scout was shown (or since
        // its entry was filled) is no den: the scout is saved without one, as
        // when its den is missing on display, and the den box loses the entry.
        QVariant den = ScoutDenSID >= 1 ? QVariant(ScoutDenSID) : QVariant();
        // Checks that the den row still exists. With no matching row the scout is saved with a
        // Null den and the den box is refilled from a fresh den list.
        if (!den.isNull()
            && MainDB.OpenRecordset(QStringLiteral("Select Den_SID From Dens Where Den_SID = ?"), dao::dbOpenDynaset,
                                    {den})
                   .IsEOF()) {
            den = QVariant();
            FillDenComboFrom(ListWindow::ReadDenList());
        }
        // Starts from the name and address fields and appends the rest. Active and Tigar go in as
        // "Y"/"N" text, the check boxes and Boys_Life as booleans.
        RecordNavigator::FieldValues values = NameAndAddressValues();
        values += RecordNavigator::FieldValues{
            {"Birth_date", birth},
            {"Parent_Name1", txtParent1->text()},
            {"Parent_Name2", txtParent2->text()},
            {"Active", flag(comActive)},
            {"Pack_Start_Date", packStart},
            {"Tigar", flag(comWasTiger)},
            {"Years_In_Other_Pack", Val(txtYearsInOtherPack->text())},
            {"Years_In_Scouts", Val(txtYearsInScouts->text())},
            {"School", txtSchool->text()},
            {"BSA_Number", txtBSANum->text()},
            {"Scouts_Email", txtEmail->text()},
            {"Alt_Parent_Address", txtAltAddress->text()},
            {"Alt_Parent_City", txtAltCity->text()},
            {"Alt_Parent_State", txtAltState->text()},
            {"Alt_Parent_Zip", txtAltZip->text()},
            {"Parent1_Email", txtParent1Email->text()},
            {"Parent1_Home_Phone", txtParent1HPhone->text()},
            {"Parent1_Work_Phone", txtParent1WPhone->text()},
            {"Parent1_Use_Scout_Add", optP1UseScoutAdd->isChecked()},
            {"Parent1_Correspondance", chkP1IncludeCorr->isChecked()},
            {"Parent2_Email", txtParent2Email->text()},
            {"Parent2_Home_Phone", txtParent2HPhone->text()},
            {"Parent2_Work_Phone", txtParent2WPhone->text()},
            {"Parent2_Use_Scout_Add", optP2UseScoutAdd->isChecked()},
            {"Parent2_Correspondance", chkP2IncludeCorr->isChecked()},
            {"Grade_In_School", Val(txtGrade->text())},
            {"Boys_Life", cmbBoysLife->currentText() == QLatin1String("Yes")},
            {"Parent1_Den_Leader_SID", leaderLink(chkP1DenLeader, Parent1LeaderSID)},
            {"Parent2_Den_Leader_SID", leaderLink(chkP2DenLeader, Parent2LeaderSID)},
            {"Assigned_Den_SID", den},
            {"Note", MultiLineForSave(txtScoutNote)},
        };

        return values;
    });
}

void frmScouts::ClearScoutFields()
{
    RunReported([&] {
        // A single blank, not an empty string. DenLeaderBoxChanged trims the den box text, so this
        // still counts as no den.
        comDen->SetTextRun(QStringLiteral(" "));
        for (QLineEdit* e : {txtFirst, txtLast, txtMi, txtDOB, txtAddress, txtCity, txtState, txtZip, txtPhone,
                             txtEmail, txtPackStartDate, txtSchool, txtYearsInOtherPack, txtYearsInScouts, txtBSANum,
                             txtGrade, txtParent1, txtParent1HPhone, txtParent1WPhone, txtParent1Email, txtParent2,
                             txtParent2HPhone, txtParent2WPhone, txtParent2Email, txtAltAddress, txtAltCity,
                             txtAltState, txtAltZip})
            e->setText(QString());
        ShowMultiLine(txtScoutNote, QString());
        optP1UseScoutAdd->setChecked(true);
        optP2UseScoutAdd->setChecked(true);
        // The first parent defaults to receiving correspondence and the second does not. Boys Life
        // defaults to No (index 1).
        chkP1IncludeCorr->setChecked(true);
        chkP2IncludeCorr->setChecked(false);
        cmbBoysLife->setCurrentIndex(1);
        // An empty or new record is linked to no leader.
        chkP1DenLeader->setChecked(false);
        chkP2DenLeader->setChecked(false);
        // Zeroing both SIDs matters: SaveScout writes a Null link whenever the SID is 0, whatever
        // the tick.
        Parent1LeaderSID = 0;
        Parent2LeaderSID = 0;
    });
}

QList<QWidget*> frmScouts::SwitchedFields() const
{
    // Lists only some widgets: the e-mail, parent phones and e-mails, alternate address, grade,
    // Boys Life and the parents' check boxes and options are not in it.
    return {comDen,           txtFirst,    txtLast,    txtMi,
            txtAddress,       txtPhone,    txtCity,    txtState,
            txtZip,           txtDOB,      txtParent1, txtParent2,
            comActive,        txtPackStartDate, comWasTiger, txtYearsInOtherPack,
            txtYearsInScouts, txtSchool,   txtScoutNote};
}

void frmScouts::DenLeaderBoxChanged(int parent)
{
    // parent == 1 selects the first parent's box, flag and link; any other value selects the
    // second's.
    QCheckBox* box = parent == 1 ? chkP1DenLeader : chkP2DenLeader;
    bool& focused = parent == 1 ? Parent1BoxFocused : Parent2BoxFocused;
    int& link = parent == 1 ? Parent1LeaderSID : Parent2LeaderSID;
    // Taken before MarkChanged below, so a cancelled pick can restore the unchanged state the
    // record had before the click.
    const bool changedBefore = Nav.HasChanges();

    // Every change of the box is an edit. A value the program sets (showing
    // or emptying a record) does no more: the flag is up only while the user
    // changes the box, so each tick of the user asks for a leader.
    Nav.MarkChanged();
    // The flag is up only during a user's click, through UserCheckBox. A change set by the program
    // stops after MarkChanged.
    if (focused) {
        if (box->isChecked()) {
            // A den box that is empty or holds blanks only (as a new
            // record's does) names no den.
            if (comDen->currentText().trimmed().isEmpty()) {
                // With no den, the box is unticked again. That nested run still sees the flag up
                // and the box clear, so it sets the link to 0 and lowers the flag.
                MsgBox(QStringLiteral("This Scout record needs to be assinged to a den. ") + vbCrLf
                           + QStringLiteral("Please assign the Scout to a Den and then retry."),
                       vbOKOnly, QStringLiteral("Assignement Error"));
                // Runs this handling once more, nested: the link is dropped.
                box->setChecked(false);
            } else {
                // SelectAdultLink shows the adult dialog and reports whether it left a positive
                // SID.
                const bool picked = SelectAdultLink();
                if (!picked) {
                    // Nested as above; an empty pick changes nothing else, so
                    // the mark of edits made before the click stays as it was.
                    box->setChecked(false);
                    // Runs after the nested run, whose own MarkChanged it undoes when nothing had
                    // changed before the click.
                    if (!changedBefore)
                        Nav.MarkUnchanged();
                }
                // After a cancelled pick ChosenLeaderSID is 0, so the link stays dropped.
                link = ChosenLeaderSID;
            }
        } else {
            // A user's untick drops the link. SaveScout then writes Null for it.
            link = 0;
        }
    }
    // Lowered here as well, since this handling can run without a user click.
    focused = false;
}

bool frmScouts::SelectAdultLink()
{
    // Reset before the dialog, so a dialog closed without a pick reads as none: only a value above
    // 0 counts.
    ChosenLeaderSID = 0;
    Windows::Show(QStringLiteral("dlgSelectAdultLink"), this);
    return ChosenLeaderSID > 0;
}

void frmScouts::comDen_Change()
{
    // The den follows the box text, so a typed text that names no den yields whatever GetDenSID
    // returns for it.
    ScoutDenSID = GetDenSID(comDen->currentText());
    Nav.MarkChanged();
}

// Part of Delete's one transaction: an error goes on to Delete, which
// reports it once, after the transaction has taken the awards back.
void frmScouts::DeleteAwardsOfScout()
{
    // Removes every award row of the scout in the current rsScouts row, matched by its Scout_SID
    // as a parameter.
    MainDB.Execute(QStringLiteral("Delete From Assigned_Awards_Scouts Where Scout_SID = ?"),
                   {rsScouts.Value(QStringLiteral("Scout_SID"))});
}

// ---------------------------------------------------------------------------
// What New presets

void frmScouts::SetNewDefaults()
{
    // A new record starts with "Was Scout a Tiger" on No (index 1).
    comWasTiger->setCurrentIndex(1);
}

void frmScouts::TakeDenFilter()
{
    const QString filter = cmbSelectedDens->currentText();
    if (!filter.isEmpty() && filter != AllDens) {
        // The den box's entry of the den the filter's entry stands for.
        const int filterSID = Filters.DenFilterSID();
        // Finds the den box entry whose item data equals the filter's den SID. For example, SID 3
        // stored at entry 2 gives 2. A negative filter SID or a missing entry falls back to the
        // filter box's own selected index.
        const int entry = filterSID >= 0 ? comDen->findData(filterSID) : -1;
        const int index = entry >= 0 ? entry : cmbSelectedDens->SelectedIndex();
        comDen->SetTextRun(filter);
        comDen->SelectIndex(index);
        ScoutDenSID = GetDenSID(comDen->currentText());
    } else {
        // With no den filter, ScoutDenSID is -1. SaveScout saves only SIDs of 1 or more, so a new
        // record saved this way has a Null den.
        ScoutDenSID = -1;
    }
}
