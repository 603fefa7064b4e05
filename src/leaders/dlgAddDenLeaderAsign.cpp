/*
 * Adds a position to the adult shown in the adult window. The option buttons switch between the
 * den controls (den and den title) and the pack title box. Save routes to SaveDenPosition or
 * SavePackPosition according to the checked option. Save starts disabled when the den list or the
 * den title list is empty, ShowDenControls sets it again on each switch, and leaving a title box
 * that holds text enables it. A save that writes refreshes the window's positions grid and closes
 * the dialog.
 */
#include "leaders/dlgAddDenLeaderAsign.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "leaders/frmAdults.h"
#include "platform/Named.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

dlgAddDenLeaderAsign::dlgAddDenLeaderAsign(QWidget* parent)
    : PositionDialog("dlgAddDenLeaderAsign", QStringLiteral("Add Leader Den Assignment"), parent)
{
    using namespace RecordControls;
    Frame1 = Frame(this, "Frame1", QString());
    optDenPosition = Option(Frame1, "optDenPosition", QStringLiteral("Den Position"));
    optPackPosition = Option(Frame1, "optPackPosition", QStringLiteral("Pack Position"));
    // This is checked before the toggled handlers are connected, so no handler runs here. The hide
    // calls at the end of the constructor set the starting view instead.
    optDenPosition->setChecked(true);
    auto* options = new QHBoxLayout(Frame1);
    options->addWidget(optDenPosition);
    options->addWidget(optPackPosition);

    lblDen = Label(this, QStringLiteral("Den:"), "lblDen");
    cmbDen = Combo("cmbDen", &DenListIndex);
    lblDenTitle = Label(this, QStringLiteral("Den Title:"), "lblDenTitle");
    cmbDenTitles = Combo("cmbDenTitles", &pickedDenTitle_);
    lblPackTitle = Label(this, QStringLiteral("Pack Title:"), "lblPackTitle");
    cmbPackTitles = Combo("cmbPackTitles", &pickedPackTitle_);

    auto* g = new QGridLayout;
    g->addWidget(lblDen, 0, 0);
    g->addWidget(cmbDen, 0, 1);
    g->addWidget(lblDenTitle, 1, 0);
    g->addWidget(cmbDenTitles, 1, 1);
    g->addWidget(lblPackTitle, 2, 0);
    g->addWidget(cmbPackTitles, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Frame1);
    top->addLayout(g);
    top->addLayout(buttons);
    // With SetFixedSize the dialog takes exactly its layout's size. Hiding one set of controls
    // therefore shrinks it, while the caption strut keeps it from getting narrower than its title.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(optDenPosition, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ShowDenControls(true);
    });
    connect(optPackPosition, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ShowDenControls(false);
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (optDenPosition->isChecked())
            SaveDenPosition();
        else
            SavePackPosition();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving a title box with a text in it enables Save.
    cmbDenTitles->installEventFilter(this);
    cmbPackTitles->installEventFilter(this);

    // Load.
    if (frmAdults* adults = Adults())
        AdultSID = adults->GetAdultSID();
    // AdultSID must be set before this call, because FillDens leaves out the dens this adult
    // already holds a den position in. With no adult window, AdultSID stays 0.
    FillDenList();
    FillDenTitleList();
    FillPackTitleList();
    // The pack controls start hidden to match the checked Den Position option.
    cmbPackTitles->hide();
    lblPackTitle->hide();
}

bool dlgAddDenLeaderAsign::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto* box = watched == cmbDenTitles ? cmbDenTitles : watched == cmbPackTitles ? cmbPackTitles : nullptr;
        // Only a FocusOut of one of the two title boxes counts. The event is still passed on, so
        // the box handles it as usual. Enabling Save does not choose a title: a typed text still
        // fails Chosen.
        if (box && !box->currentText().isEmpty())
            cmdSave->setEnabled(true);
    }
    return PositionDialog::eventFilter(watched, event);
}

void dlgAddDenLeaderAsign::FillDenList()
{
    if (FillDens(cmbDen, DenSIDs, AdultSID, QStringLiteral("Order By Den_Number")) == 0)
        cmdSave->setEnabled(false);
}

void dlgAddDenLeaderAsign::FillDenTitleList()
{
    if (FillTitles(cmbDenTitles, DenTitleSortOrders, QStringLiteral("Select * from Den_Titles Order by Sort_Order, Den_Title "),
                   QStringLiteral("Den_Title"))
        == 0)
        cmdSave->setEnabled(false);
}

void dlgAddDenLeaderAsign::FillPackTitleList()
{
    FillTitles(cmbPackTitles, PackTitleSortOrders,
               QStringLiteral("Select * From Pack_Positions Order by Sort_Order, Pack_Titles"),
               QStringLiteral("Pack_Titles"));
}

void dlgAddDenLeaderAsign::ShowDenControls(bool den)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDen, cmbDenTitles, lblDen, lblDenTitle})
        w->setVisible(den);
    cmbPackTitles->setVisible(!den);
    lblPackTitle->setVisible(!den);
    // Example: switching to Den Position with 4 dens and 0 den titles disables Save. Switching to
    // Pack Position with 6 pack titles enables it.
    cmdSave->setEnabled(den ? cmbDenTitles->count() > 0 && cmbDen->count() > 0 : cmbPackTitles->count() > 0);
}

void dlgAddDenLeaderAsign::SaveDenPosition()
{
    // A den and a title, both chosen from their lists; else nothing is
    // written and the dialog stays open (a typed den text names no den).
    const int den = Chosen(cmbDen, DenListIndex);
    const int title = Chosen(cmbDenTitles, pickedDenTitle_);
    // Nothing is written unless DenSIDAt gives an id of 0 or more and the title index lies within
    // DenTitleSortOrders. A typed den or title therefore leaves the dialog open.
    const int denSID = ListWindow::DenSIDAt(cmbDen, den);
    if (denSID < 0 || title < 0 || title >= DenTitleSortOrders.size())
        return;
    // The title written is the list entry's text, which Chosen has matched to the shown text. It
    // is written with the rank FillTitles read for that entry.
    const bool written = RunReported([&] {
        MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Den_SID, Adult_SID, Den_Title, Sort_Order) "
                                      "Values (?, ?, ?, ?)"),
                       {denSID, AdultSID, cmbDenTitles->itemText(title), DenTitleSortOrders[title]});
    });
    // A failed insert keeps the dialog open and leaves the grid unrefreshed.
    if (!written)
        return;
    if (frmAdults* adults = Adults())
        adults->PopulateDenAssignments();
    accept();
}

void dlgAddDenLeaderAsign::SavePackPosition()
{
    const int title = Chosen(cmbPackTitles, pickedPackTitle_);
    if (title < 0 || title >= PackTitleSortOrders.size())
        return;
    const bool written = RunReported([&] {
        // Pack positions go to their own table, with the adult's id as Leader_SID and no den.
        MainDB.Execute(QStringLiteral("Insert Into Leader_Pack_Assn (Position_Title, Leader_SID, Sort_Order) "
                                      "Values (?, ?, ?)"),
                       {cmbPackTitles->itemText(title), AdultSID, PackTitleSortOrders[title]});
    });
    if (!written)
        return;
    if (frmAdults* adults = Adults())
        adults->PopulateDenAssignments();
    accept();
}
