/*
 * Fills a list with the den leaders of the scout window's current den and hands the chosen adult's
 * Adult_SID back to that window. Form_Load runs from the constructor, so the list is full before
 * the dialog shows. AdultSIDs maps each list row to its SID. Select and Cancel both report through
 * SetParentDenLeaderSID before closing, Cancel with 0.
 */
#include "scouts/dlgSelectAdultLink.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "core/Windows.h"
#include "platform/Named.h"
#include "scouts/frmScouts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using RecordFields::Text;

namespace {

// Callers check for null, so when the scout window is absent nothing is handed back.
frmScouts* scoutWindow()
{
    return Windows::Find<frmScouts>(QStringLiteral("frmScouts"));
}

// "John A. Smith", or "John Smith" when the initial is empty or blank.
QString leaderEntry(const QString& first, const QString& mi, const QString& last)
{
    // all_of is true on an empty string, so an empty initial and one of spaces both give one
    // space. ("John","","Smith") gives "John Smith"; ("John","A","Smith") gives "John A. Smith".
    const bool noInitial = std::all_of(mi.begin(), mi.end(), [](QChar c) { return c == QLatin1Char(' '); });
    const QString initial = noInitial ? QStringLiteral(" ") : QLatin1Char(' ') + mi + QStringLiteral(". ");
    return first + initial + last;
}

} // namespace

dlgSelectAdultLink::dlgSelectAdultLink()
{
    setObjectName(QStringLiteral("dlgSelectAdultLink"));
    setWindowTitle(QStringLiteral("Select Den Leader"));

    lstDenLeaders = named(new QListWidget(this), "lstDenLeaders");
    lstDenLeaders->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdSelect = named(new QPushButton(QStringLiteral("&Select"), this), "cmdSelect");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    // Enter presses no button.
    for (QPushButton* b : {cmdSelect, cmdCancel})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(lstDenLeaders);
    top->addLayout(buttons);
    lstDenLeaders->setFixedSize(260, 160);
    top->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(lstDenLeaders, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);

    connect(cmdSelect, &QPushButton::clicked, this, &dlgSelectAdultLink::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgSelectAdultLink::cmdCancel_Click);

    Form_Load();
}

void dlgSelectAdultLink::Form_Load()
{
    frmScouts* scouts = scoutWindow();
    // Without a scout window, den 0 is queried.
    const int den = scouts ? scouts->GetDenSIDPub() : 0;
    // The leaders read before an error stay listed; the error is reported
    // when the load ends.
    RunReported([&] {
        rsDenLeaders = MainDB.OpenRecordset(QStringLiteral("Select * From Scouts_Parents_As_DenLeader ")
                                                + QStringLiteral("Where Den_SID = ?")
                                                + QStringLiteral(" Order By First_Name, MI, Last_Name"),
                                            dao::dbOpenDynaset, {den});
        // One zeroed slot per counted record. List row k and AdultSIDs[k] belong to the same
        // leader.
        AdultSIDs = QVector<qint16>(int(rsDenLeaders.RecordCount()), 0);
        for (int k = 0; !rsDenLeaders.IsEOF(); rsDenLeaders.MoveNext(), ++k) {
            lstDenLeaders->addItem(leaderEntry(Text(rsDenLeaders.Value(QStringLiteral("First_Name"))),
                                               Text(rsDenLeaders.Value(QStringLiteral("MI"))),
                                               Text(rsDenLeaders.Value(QStringLiteral("Last_Name")))));
            // Adult_SID is narrowed to 16 bits.
            AdultSIDs[k] = qint16(rsDenLeaders.Value(QStringLiteral("Adult_SID")).toInt());
        }
    });
}

void dlgSelectAdultLink::cmdSelect_Click()
{
    int sid = 0;
    const QList<QListWidgetItem*> picked = lstDenLeaders->selectedItems();
    // value() returns 0 for a row outside AdultSIDs, so such a row hands back 0, the same as no
    // selection.
    if (!picked.isEmpty())
        sid = AdultSIDs.value(lstDenLeaders->row(picked.first()), 0);
    // Set before the dialog closes, so the scout window reads the choice once the modal call
    // returns.
    if (frmScouts* scouts = scoutWindow())
        scouts->SetParentDenLeaderSID(sid);
    accept();
}

void dlgSelectAdultLink::cmdCancel_Click()
{
    // Cancel overwrites any earlier choice with 0. Esc and the close box call reject() directly
    // and skip this.
    if (frmScouts* scouts = scoutWindow())
        scouts->SetParentDenLeaderSID(0);
    reject();
}
