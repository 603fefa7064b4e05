#include "leaders/dlgFindAdult.h"

#include "core/ListWindow.h"
#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "core/Windows.h"
#include "leaders/frmAdults.h"
#include "platform/Named.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

dlgFindAdult::dlgFindAdult(QWidget* parent)
    : FindDialog(QStringLiteral("frmAdults"), parent)
{
    setObjectName(QStringLiteral("dlgFindAdult"));
    setWindowTitle(QStringLiteral("Find Adult(s)"));

    frmeFindScout = named(new QGroupBox(QStringLiteral("Enter Adult's Name"), this), "frmeFindScout");
    txtFirst = named(new QLineEdit(frmeFindScout), "txtFirst");
    txtLast = named(new QLineEdit(frmeFindScout), "txtLast");
    txtMI = named(new QLineEdit(frmeFindScout), "txtMI");
    txtMI->setMaximumWidth(60);
    auto* grid = new QGridLayout(frmeFindScout);
    grid->addWidget(new QLabel(QStringLiteral("First:"), frmeFindScout), 0, 0);
    grid->addWidget(txtFirst, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Last:"), frmeFindScout), 1, 0);
    grid->addWidget(txtLast, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("MI:"), frmeFindScout), 2, 0);
    grid->addWidget(txtMI, 2, 1, Qt::AlignLeft);

    fraDen = named(new QGroupBox(this), "fraDen");
    cmbDen = RecordControls::EditableCombo(fraDen, "cmbDen");
    cmbDen->setMinimumContentsLength(16);
    auto* denRow = new QHBoxLayout(fraDen);
    denRow->addWidget(new QLabel(QStringLiteral("Den:"), fraDen));
    denRow->addWidget(cmbDen, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(frmeFindScout);
    left->addWidget(fraDen);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(ButtonColumn());
    top->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtFirst, txtLast);
    setTabOrder(txtLast, txtMI);
    setTabOrder(txtMI, cmbDen);
    setTabOrder(cmbDen, cmdFind);
    setTabOrder(cmdFind, cmdSelectAll);
    setTabOrder(cmdSelectAll, cmdCancel);
    // The dialog opens in the first control of its tab order.
    txtFirst->setFocus();

    // Any change of a box or of the den's text, erasing included, enables Find.
    for (QLineEdit* box : {txtFirst, txtLast, txtMI})
        connect(box, &QLineEdit::textChanged, this, [this] { EnableFind(); });
    connect(cmbDen, &QComboBox::editTextChanged, this, [this] { EnableFind(); });
    // Only the user's pick from the list chooses a den.
    connect(cmbDen, &QComboBox::activated, this, [this](int index) {
        DenListIndex = index;
        EnableFind();
    });
    cmbDen->DropDown = [this] {
        FillDenList();
        return true;
    };

    // Load.
    SelectedDenSID = -1;
    FillDenList();
}

void dlgFindAdult::FillDenList()
{
    RunReported([&] {
        dao::Recordset rs = MainDB.OpenRecordset(QStringLiteral("Select Den_Number, Den_Type, Den_SID From Dens ")
                                                 + QStringLiteral("Where Active = 'Y' Order by Den_Number"));
        const ListWindow::DenList dens = ListWindow::ReadDens(rs);
        // Refilling the list is no choice of a den: the text stays as it is.
        cmbDen->ReplaceItems(dens.Texts, dens.SIDData());
        if (!dens.SIDs.isEmpty())
            DenSIDs = dens.SIDs;
    });
}

void dlgFindAdult::HandOverCriteria()
{
    // The den of the entry last picked, or of the first entry when none was
    // picked; a typed text is not looked up. No den without a den text or
    // without an active den.
    const int denSID = ListWindow::DenSIDAt(cmbDen, DenListIndex);
    if (!cmbDen->currentText().isEmpty() && denSID >= 0)
        SelectedDenSID = denSID;
    if (auto* adults = Windows::Load<frmAdults>(QStringLiteral("frmAdults")))
        adults->SetFindData(txtFirst->text(), txtLast->text(), txtMI->text(), SelectedDenSID);
}
