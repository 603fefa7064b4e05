/*
 * Changes one position that the adult window hands over through GetDenText: its den text, title,
 * pack row id and old den id. An old den id of 0 marks a pack position; for one, the den controls
 * are hidden and the title list holds pack titles. Save sends a pack position to
 * UpdatePackPosition. A den position goes to MoveDenPosition when the user picked another den, and
 * to UpdateDenPosition otherwise; both den paths find the old row through OpenOldDenPosition. Each
 * path that writes refreshes the window's positions grid.
 */
#include "leaders/dlgAddDenLeaderAsignEdit.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "leaders/frmAdults.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

dlgAddDenLeaderAsignEdit::dlgAddDenLeaderAsignEdit(QWidget* parent)
    : PositionDialog("dlgAddDenLeaderAsignEdit", QStringLiteral("Edit Adult Leader Assignment"), parent)
{
    using namespace RecordControls;
    lblDen = Label(this, QStringLiteral("Den:"), "lblDen");
    cmbDen = Combo("cmbDen", &DenListIndex);
    lblDen0rPack = Label(this, QStringLiteral("Den Title:"), "lblDen0rPack");
    cmbDenTitles = Combo("cmbDenTitles", &pickedTitle_);
    auto* g = new QGridLayout;
    g->addWidget(lblDen, 0, 0);
    g->addWidget(cmbDen, 0, 1);
    g->addWidget(lblDen0rPack, 1, 0);
    g->addWidget(cmbDenTitles, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(g);
    top->addLayout(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Only the user's pick from the den list chooses another den.
    connect(cmbDen, &QComboBox::activated, this, [this] { DenChanged = true; });
    connect(cmdSave, &QPushButton::clicked, this, &dlgAddDenLeaderAsignEdit::Save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    DenChanged = false;
    if (frmAdults* adults = Adults()) {
        AdultSID = adults->GetAdultSID();
        adults->GetDenText(DenText, PositionTitle, PackAssnId, OldDenSID);
    }
    // The old den and title are shown first, and FillDenList then refills the list while keeping
    // the shown text. The old den is not among the entries, since FillDens leaves out dens the
    // adult holds a position in.
    if (OldDenSID != 0) {
        RecordFields::ShowText(cmbDen, DenText);
        RecordFields::ShowText(cmbDenTitles, PositionTitle);
        FillDenList();
    } else {
        lblDen->hide();
        cmbDen->hide();
        lblDen0rPack->setText(QStringLiteral("Pack Position:"));
        RecordFields::ShowText(cmbDenTitles, PositionTitle);
    }
    FillTitleList();
}

void dlgAddDenLeaderAsignEdit::FillDenList()
{
    FillDens(cmbDen, DenSIDs, AdultSID, QString());
}

void dlgAddDenLeaderAsignEdit::FillTitleList()
{
    if (OldDenSID != 0)
        FillTitles(cmbDenTitles, TitleSortOrders,
                   QStringLiteral("Select * from Den_Titles Order By Sort_Order, Den_Title"), QStringLiteral("Den_Title"));
    else
        FillTitles(cmbDenTitles, TitleSortOrders,
                   QStringLiteral("Select * from Pack_Positions Order By Sort_Order, Pack_Titles"),
                   QStringLiteral("Pack_Titles"));
}

void dlgAddDenLeaderAsignEdit::Save()
{
    if (OldDenSID == 0) {
        UpdatePackPosition();
        return;
    }
    const int den = Chosen(cmbDen, DenListIndex);
    const int denSID = ListWindow::DenSIDAt(cmbDen, den);
    // A move needs three things: a user pick of a den, a pick that still matches the shown text,
    // and a den other than the old one. Any other case, a typed den text included, keeps the den
    // and updates the title.
    if (DenChanged && denSID >= 0 && denSID != OldDenSID)
        MoveDenPosition();
    else
        UpdateDenPosition();
}

void dlgAddDenLeaderAsignEdit::Refresh()
{
    if (frmAdults* adults = Adults())
        adults->PopulateDenAssignments();
}

dao::Recordset dlgAddDenLeaderAsignEdit::OpenOldDenPosition()
{
    // PositionTitle is bound twice: once for the equality test, and once so that an empty
    // PositionTitle also matches a row whose Den_Title is Null.
    return MainDB.OpenRecordset(QStringLiteral("Select * from Leader_Den_Assignments  Where Adult_SID = ? and Den_SID = ? "
                                               "and (Den_Title = ? or (? = '' and Den_Title Is Null))"),
                                dao::dbOpenDynaset, {AdultSID, OldDenSID, PositionTitle, PositionTitle});
}

void dlgAddDenLeaderAsignEdit::UpdatePackPosition()
{
    const int title = Chosen(cmbDenTitles, pickedTitle_);
    if (title >= 0 && title < TitleSortOrders.size()) {
        RunReported([&] {
            bool ok = false;
            // The pack row is found by its numeric id. A PackAssnId that is not an integer writes
            // nothing.
            const qint64 key = PackAssnId.toLongLong(&ok);
            if (!ok)
                return;
            MainDB.Execute(QStringLiteral("Update Leader_Pack_Assn Set Position_Title = ?, Sort_Order = ? "
                                          "Where Leader_Pack_Assn = ?"),
                           {cmbDenTitles->itemText(title), TitleSortOrders[title], key});
            Refresh();
        });
    }
    // The dialog closes whether or not a title was chosen and a row written.
    accept();
}

void dlgAddDenLeaderAsignEdit::UpdateDenPosition()
{
    const int title = Chosen(cmbDenTitles, pickedTitle_);
    if (!cmbDen->currentText().isEmpty() && title >= 0 && title < TitleSortOrders.size()) {
        RunReported([&] {
            dao::Recordset rs = OpenOldDenPosition();
            // If no row matches the old den and title, nothing is written and the grid is not
            // refreshed.
            if (rs.IsEOF())
                return;
            rs.Edit();
            rs.Fields(QStringLiteral("Den_Title")) = cmbDenTitles->itemText(title);
            rs.Fields(QStringLiteral("Sort_Order")) = TitleSortOrders[title];
            rs.Update();
            Refresh();
        });
    }
    accept();
}

void dlgAddDenLeaderAsignEdit::MoveDenPosition()
{
    const int den = Chosen(cmbDen, DenListIndex);
    // The shown title moves as it stands, typed text included.
    const QString title = cmbDenTitles->currentText();
    RunReported([&] {
        // The old row goes and the new one comes together or not at all.
        dao::Transaction move(MainDB);
        dao::Recordset rs = OpenOldDenPosition();
        // The position keeps its place on the rosters: the rank of its title
        // in the list, as Add and Update write it, or, for a title the list
        // does not hold, the rank it had.
        QVariant rank;
        // MatchFixedString compares without case. A typed "cubmaster" finds a listed "Cubmaster"
        // of rank 1 and takes rank 1. With neither a listed title nor an old row, rank stays a
        // Null QVariant.
        if (const int listed = cmbDenTitles->findText(title, Qt::MatchFixedString); listed >= 0
            && listed < TitleSortOrders.size())
            rank = TitleSortOrders[listed];
        if (!rs.IsEOF()) {
            if (rank.isNull())
                rank = rs.Value(QStringLiteral("Sort_Order"));
            rs.Delete();
        }
        rs.Close();
        MainDB.Execute(QStringLiteral("Insert Into Leader_Den_Assignments (Den_SID, Adult_SID, Den_Title, Sort_Order) "
                                      "Values (?, ?, ?, ?)"),
                       {ListWindow::DenSIDAt(cmbDen, den), AdultSID, title, rank});
        move.Commit();
        // Refresh comes after the commit, so the grid reads the moved row.
        Refresh();
    });
    accept();
}
