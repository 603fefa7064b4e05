// The adult window's record: its fields shown from and saved to the row of
// the adult set, emptied, enabled and disabled.

#include "leaders/frmAdults.h"

#include "core/Module1.h"
#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace RecordFields;

void frmAdults::ShowAdultRecord()
{
    RunReported([&] {
        auto v = [&](const char* field) { return rsAdults.Value(QLatin1String(field)); };
        ShowNameAndAddress();
        ShowText(txtDOB, ShowBirthDate(v("Birth_date")));
        {
            // Null and empty select "Y"; a stored value with no entry of its
            // own selects none and is kept until the user picks one.
            const QString active = Text(v("Active"));
            const int index = active.isEmpty() ? 0 : comActive->findText(active, Qt::MatchExactly | Qt::MatchCaseSensitive);
            KeptActive = index < 0 ? v("Active") : QVariant();
            comActive->setCurrentIndex(index);
        }
        ShowText(txtPackStartDate, ShowAsText(v("Pack_Start_Date")));
        ShowText(txtYearsInOtherPack, ShowAsText(v("Years_In_Other_Pack")));
        ShowText(txtYearsInScouts, ShowAsText(v("Years_In_Scouts")));
        ShowText(txtEmail, ShowAsText(v("Email")));
        ShowText(txtWorkPhone, ShowAsText(v("WorkPhone")));
        ShowRecordEnd(txtNote);
    });
}

bool frmAdults::SaveAdult()
{
    return SaveWith({txtYearsInOtherPack, txtYearsInScouts}, [&] {
        if (txtDOB->text().isEmpty())
            txtDOB->setText(FormatShortDate(NoBirthDate()));
        const QVariant birth = DateForSave(txtDOB->text(), QStringLiteral("Birth_date"));
        const QVariant packStart = txtPackStartDate->text().isEmpty()
            ? QVariant()
            : QVariant(DateForSave(txtPackStartDate->text(), QStringLiteral("Pack_Start_Date")));
        const QVariant active = comActive->currentIndex() < 0 ? KeptActive : QVariant(comActive->currentText());
        RecordNavigator::FieldValues values = NameAndAddressValues();
        values += RecordNavigator::FieldValues{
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

        return values;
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

QList<QWidget*> frmAdults::SwitchedFields() const
{
    // Fifteen controls; the e-mail box is not among them.
    return {txtFirst, txtLast,           txtMi,         txtAddress,          txtPhone,
            txtCity,  txtState,          txtZip,        txtDOB,              comActive,
            txtPackStartDate, txtYearsInOtherPack, txtYearsInScouts, txtWorkPhone, txtNote};
}

void frmAdults::DeleteAwardsOfAdult()
{
    MainDB.Execute(QStringLiteral("Delete From Assigned_Awards_Adults Where Adult_SID = ?"),
                   {rsAdults.Value(QStringLiteral("Adult_SID"))});
}
