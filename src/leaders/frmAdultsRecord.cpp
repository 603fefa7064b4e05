// The adult window's record: its fields shown from and saved to the row of
// the adult set, emptied, enabled and disabled.

#include "leaders/frmAdults.h"

#include "core/LeaveCheck.h"
#include "core/Module1.h"
#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <initializer_list>

using namespace RecordFields;

void frmAdults::ShowAdultRecord()
{
    RunReported([&] {
        auto v = [&](const char* field) { return rsAdults.Value(QLatin1String(field)); };
        txtFirst->setText(ShowAsText(v("First_Name")));
        txtLast->setText(ShowAsText(v("Last_Name")));
        txtMi->setText(ShowAsText(v("MI")));
        txtAddress->setText(ShowAsText(v("Address")));
        txtPhone->setText(ShowAsText(v("Phone")));
        txtCity->setText(ShowAsText(v("City")));
        txtState->setText(ShowAsText(v("State")));
        txtZip->setText(ShowAsText(v("Zip_Code")));
        txtDOB->setText(ShowBirthDate(v("Birth_date")));
        {
            // Null and empty select "Y"; a stored value with no entry of its
            // own selects none and is kept until the user picks one.
            const QString active = Text(v("Active"));
            const int index = active.isEmpty() ? 0 : comActive->findText(active, Qt::MatchExactly | Qt::MatchCaseSensitive);
            KeptActive = index < 0 ? v("Active") : QVariant();
            comActive->setCurrentIndex(index);
        }
        txtPackStartDate->setText(ShowAsText(v("Pack_Start_Date")));
        txtYearsInOtherPack->setText(ShowAsText(v("Years_In_Other_Pack")));
        txtYearsInScouts->setText(ShowAsText(v("Years_In_Scouts")));
        txtEmail->setText(ShowAsText(v("Email")));
        txtWorkPhone->setText(ShowAsText(v("WorkPhone")));
        ShowMultiLine(txtNote, ShowAsText(v("Note")));
        CurrentAdultSID = v("Adult_SID").toInt();
        Nav.MarkUnchanged();
        ReloadAwardGrid();
        ShowRecordInfo();
    });
}

bool frmAdults::SaveAdult()
{
    // Both dates are checked before anything is written: a text that is no
    // date is refused with the date message, the focus goes to its box, and
    // the edits stay on screen.
    if (!DateBoxesValid({txtDOB, txtPackStartDate}))
        return false;
    return RunReported([&] {
        if (txtDOB->text().isEmpty())
            txtDOB->setText(FormatShortDate(NoBirthDate()));
        const QVariant birth = DateForSave(txtDOB->text(), QStringLiteral("Birth_date"));
        const QVariant packStart = txtPackStartDate->text().isEmpty()
            ? QVariant()
            : QVariant(DateForSave(txtPackStartDate->text(), QStringLiteral("Pack_Start_Date")));
        const QVariant active = comActive->currentIndex() < 0 ? KeptActive : QVariant(comActive->currentText());
        const RecordNavigator::FieldValues values = {
            {"First_Name", txtFirst->text()},
            {"Last_Name", txtLast->text()},
            {"MI", txtMi->text()},
            {"Address", txtAddress->text()},
            {"Phone", txtPhone->text()},
            {"City", txtCity->text()},
            {"State", txtState->text()},
            {"Zip_Code", txtZip->text()},
            {"Birth_date", birth},
            {"WorkPhone", txtWorkPhone->text()},
            {"Email", txtEmail->text()},
            {"Note", MultiLineForSave(txtNote)},
            {"Active", active},
            {"Pack_Start_Date", packStart},
            {"Years_In_Other_Pack", Val(txtYearsInOtherPack->text())},
            {"Years_In_Scouts", Val(txtYearsInScouts->text())},
            // The den link of the previous layout; an adult's dens are its
            // den positions.
            {"Assigned_Den_SID", QVariant()},
        };

        // A refused write writes nothing; a refused new row stays pending
        // with the user's values on screen.
        Nav.WriteRecord(values, QStringLiteral("Adult_SID"), CurrentAdultSID);

        if (NewRecord) {
            // The row is written: the new record has ended, also when the
            // save prompt of a navigation wrote it.
            NewRecord = false;
            EnableRecordCommands();
            AdultCount = AdultCount + 1;
            Nav.SetPosition(AdultCount);
            lbAdults->addItem(ListWindow::NewEntry(txtFirst->text(), txtMi->text(), txtLast->text()));
            if (AdultCount == 1) {
                cmdSave->setEnabled(false);
                OpenAdults();
            }
            if (AdultCount > 0) {
                SetNavButtons();
                ShowAdultRecord();
                SelectListEntry(AdultCount);
            }
        } else {
            SetNavButtons();
            ShowAdultRecord();
        }
        NewRecord = false;
    });
}

void frmAdults::ClearAdultFields()
{
    RunReported([&] {
        for (QLineEdit* e : {txtFirst, txtLast, txtMi, txtAddress, txtPhone, txtCity, txtState, txtZip, txtDOB,
                             txtPackStartDate, txtYearsInOtherPack, txtYearsInScouts, txtWorkPhone, txtEmail})
            e->setText(QString());
        PopulateDenAssignments();
        ShowMultiLine(txtNote, QString());
    });
}

namespace {

// The fifteen controls that DisableAdultFields and EnableAdultFields switch;
// the e-mail box is not among them.
void setFieldsEnabled(frmAdults* w, bool on)
{
    for (QWidget* c : std::initializer_list<QWidget*>{w->txtFirst, w->txtLast, w->txtMi, w->txtAddress, w->txtPhone,
                                                      w->txtCity, w->txtState, w->txtZip, w->txtDOB, w->comActive,
                                                      w->txtPackStartDate, w->txtYearsInOtherPack,
                                                      w->txtYearsInScouts, w->txtWorkPhone, w->txtNote})
        c->setEnabled(on);
}

} // namespace

void frmAdults::DisableAdultFields()
{
    setFieldsEnabled(this, false);
}

void frmAdults::EnableAdultFields()
{
    setFieldsEnabled(this, true);
}

void frmAdults::DeleteAwardsOfAdult()
{
    MainDB.Execute(QStringLiteral("Delete From Assigned_Awards_Adults Where Adult_SID = ?"),
                   {rsAdults.Value(QStringLiteral("Adult_SID"))});
}
