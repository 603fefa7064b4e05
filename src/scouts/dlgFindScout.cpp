/*
 * Builds the Find Scout(s) dialog on the shared find-dialog base and hands the typed name parts to
 * the scout window. The constructor lays out a framed group of three boxes beside the base's
 * button column, then sets the tab order and the focus. It also wires each box so that any change
 * enables Find. HandOverCriteria passes the three texts in first, last, initial order.
 */
#include "scouts/dlgFindScout.h"

#include "core/Windows.h"
#include "platform/Named.h"
#include "scouts/frmScouts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

dlgFindScout::dlgFindScout(QWidget* parent)
    : FindDialog(QStringLiteral("frmScouts"), parent)
{
    setObjectName(QStringLiteral("dlgFindScout"));
    setWindowTitle(QStringLiteral("Find Scout(s)"));

    frmeFindScout = named(new QGroupBox(QStringLiteral("Enter Scout's Name"), this), "frmeFindScout");
    lblHint = new QLabel(QStringLiteral("Enter full or partial text of the Scouts Name"), frmeFindScout);
    txtFirst = named(new QLineEdit(frmeFindScout), "txtFirst");
    txtLast = named(new QLineEdit(frmeFindScout), "txtLast");
    txtMI = named(new QLineEdit(frmeFindScout), "txtMI");
    txtMI->setMaximumWidth(60);

    auto* grid = new QGridLayout(frmeFindScout);
    grid->addWidget(lblHint, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("First:"), frmeFindScout), 1, 0);
    grid->addWidget(txtFirst, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Last:"), frmeFindScout), 2, 0);
    grid->addWidget(txtLast, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("MI:"), frmeFindScout), 3, 0);
    // Aligned left so the narrow initial box keeps its width instead of filling the grid column.
    grid->addWidget(txtMI, 3, 1, Qt::AlignLeft);

    auto* top = new QHBoxLayout(this);
    top->addWidget(frmeFindScout, 1);
    // The base's button column sits to the right of the frame.
    top->addLayout(ButtonColumn());
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtFirst, txtLast);
    setTabOrder(txtLast, txtMI);
    setTabOrder(txtMI, cmdFind);
    setTabOrder(cmdFind, cmdSelectAll);
    setTabOrder(cmdSelectAll, cmdCancel);
    // The dialog opens in the first control of its tab order.
    txtFirst->setFocus();

    // Any change of a box, erasing included, enables Find.
    for (QLineEdit* box : {txtFirst, txtLast, txtMI})
        connect(box, &QLineEdit::textChanged, this, [this] { EnableFind(); });
}

void dlgFindScout::HandOverCriteria()
{
    // When the slot yields no window, the texts are dropped. The boxes are passed untrimmed, so
    // typed spaces count.
    if (auto* scouts = Windows::Load<frmScouts>(QStringLiteral("frmScouts")))
        scouts->SetFindData(txtFirst->text(), txtLast->text(), txtMI->text());
}
