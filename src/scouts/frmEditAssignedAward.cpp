#include "scouts/frmEditAssignedAward.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"
#include "scouts/EditAwardHandoff.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

using RecordFields::Text;
using RecordFields::Val;

frmEditAssignedAward::frmEditAssignedAward(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditAssignedAward"));
    setWindowTitle(QStringLiteral("Edit Assigned Award"));

    txtDateAssigned = named(new QLineEdit(this), "txtDateAssigned");
    cmbAward = named(new QComboBox(this), "cmbAward");
    cmbAward->setEditable(true);
    // A typed text stays as typed: it is never added to the list nor
    // completed from it, and only a pick from the list changes the award.
    RecordControls::PickOnly(cmbAward);
    // As wide as 30 characters, whatever the length of the longest award
    // name; the list drops down as wide as its entries.
    cmbAward->setMinimumContentsLength(30);
    cmbAward->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    RecordControls::ListDropDown(cmbAward);
    txtQuantity = named(new QLineEdit(this), "txtQuantity");
    cmdSave = RecordControls::Button(this, "cmdSave", QStringLiteral("&Save"));
    Command2 = RecordControls::Button(this, "Command2", QStringLiteral("&Cancel"));
    // The dialog has no default button: Enter presses only a focused button.

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Date Assigned:"), this), 0, 0);
    fields->addWidget(txtDateAssigned, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Award:"), this), 1, 0);
    fields->addWidget(cmbAward, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Quantity:"), this), 2, 0);
    fields->addWidget(txtQuantity, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(Command2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(fields);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtDateAssigned, cmbAward);
    setTabOrder(cmbAward, txtQuantity);
    setTabOrder(txtQuantity, cmdSave);
    setTabOrder(cmdSave, Command2);

    // A pick of an entry, also of the entry that is already current, and a
    // change of the entry by the program.
    connect(cmbAward, &QComboBox::currentIndexChanged, this, &frmEditAssignedAward::SelectAwardSID);
    connect(cmbAward, &QComboBox::activated, this, &frmEditAssignedAward::SelectAwardSID);
    connect(cmdSave, &QPushButton::clicked, this, &frmEditAssignedAward::cmdSave_Click);
    // Cancel, Esc and closing by the frame hand nothing back.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    txtDateAssigned->installEventFilter(this);
    CheckDateOnLeave(this, txtDateAssigned);

    Form_Load();
}

void frmEditAssignedAward::Form_Load()
{
    FillAwardList();
    RecordFields::ShowText(txtDateAssigned, EditDateAssigned);
    RecordFields::ShowText(txtQuantity, QString::number(EditQuantity));
    RecordFields::ShowText(cmbAward, EditAwardName);
    SelectedInsigniaSID = EditInsigniaSID;
}

void frmEditAssignedAward::FillAwardList()
{
    RunReported([&] {
        // Filling the list picks no award: the award handed in stays chosen.
        const QSignalBlocker quiet(cmbAward);
        cmbAward->clear();
        dao::Recordset rs = MainDB.OpenRecordset(QStringLiteral("Select * From Insignias")
                                                 + QStringLiteral(" Order by Insignia_Name, Insignia_Type"));
        if (rs.IsEOF())
            return;
        rs.MoveLast();
        rs.MoveFirst();
        InsigniaSIDs.resize(int(rs.RecordCount()));
        for (int i = 0; !rs.IsEOF() && i < InsigniaSIDs.size(); ++i, rs.MoveNext()) {
            cmbAward->addItem(Text(rs.Value(QStringLiteral("Insignia_Name"))) + QLatin1Char(' ')
                              + Text(rs.Value(QStringLiteral("Insignia_Type"))));
            InsigniaSIDs[i] = qint16(rs.Value(QStringLiteral("Insignia_SID")).toInt());
        }
        cmbAward->setCurrentIndex(-1);
    });
}

void frmEditAssignedAward::SelectAwardSID(int index)
{
    if (index >= 0 && index < InsigniaSIDs.size())
        SelectedInsigniaSID = InsigniaSIDs[index];
}

void frmEditAssignedAward::cmdSave_Click()
{
    // A date text that is no date is refused with the date message; the
    // dialog stays open with the focus in the date box.
    if (!DateBoxesValid({txtDateAssigned}))
        return;
    // The quantity is read first: a number beyond the range of the field is
    // refused with a message that names the range, before anything is
    // handed back; the dialog stays open with the user's values and the
    // focus in the quantity box.
    const double quantity = std::nearbyint(Val(txtQuantity->text()));
    if (!(quantity >= -32768.0 && quantity <= 32767.0)) {
        MsgBox(QStringLiteral("The quantity must be a number from -32768 to 32767.") + vbCrLf + vbCrLf
                   + QStringLiteral("Please re-enter the quantity."),
               vbOKOnly + vbExclamation, AppTitle);
        txtQuantity->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The award changes only when the box's text changed; a typed text that
    // names no entry keeps the award last picked (at first the one handed in).
    if (cmbAward->currentText() != EditAwardName)
        EditInsigniaSID = SelectedInsigniaSID;
    EditQuantity = qint16(quantity);
    EditDateAssigned = txtDateAssigned->text();
    EditAwardSaved = true;
    accept();
}

void frmEditAssignedAward::txtDateAssigned_DblClick()
{
    ShowCalendar(this);
    if (!CalendarDate.isEmpty()) {
        txtDateAssigned->setText(CalendarDate);
        cmdSave->setEnabled(true);
    }
}

bool frmEditAssignedAward::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDateAssigned && event->type() == QEvent::MouseButtonDblClick) {
        txtDateAssigned_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
