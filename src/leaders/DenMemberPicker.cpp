/*
 * Gives each den member picker its shared layout: a frame holding a multi-selection list, a row
 * with Select and Cancel, and DialogKeys bound to both buttons. A subclass fills the list through
 * FillList, which keeps an id vector parallel to the rows, and implements WriteSelected, which can
 * map SelectedRows through that vector. Select writes before it accepts; Cancel rejects without
 * writing.
 */
#include "leaders/DenMemberPicker.h"

#include "core/Module1.h"
#include "core/RecordWindow.h"
#include "leaders/DenMembers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DenMemberPicker::DenMemberPicker(const QString& caption, const QString& frameCaption, const char* listName)
{
    setWindowTitle(caption);
    FraScoutList = new QGroupBox(frameCaption, this);
    FraScoutList->setObjectName(QStringLiteral("FraScoutList"));
    list_ = new QListWidget(FraScoutList);
    list_->setObjectName(QLatin1String(listName));
    // Each click toggles one entry.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    // Sorting stays off so row k keeps matching sids[k].
    list_->setSortingEnabled(false);
    cmdSelect = RecordControls::Button(this, "cmdSelect", QStringLiteral("&Select"));
    cmdCancel = RecordControls::Button(this, "cmdCancel", QStringLiteral("&Cancel"));
    keys_ = new DialogKeys(this, cmdSelect, cmdCancel);

    auto* frameLayout = new QVBoxLayout(FraScoutList);
    frameLayout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addWidget(FraScoutList, 1);
    top->addLayout(buttons);

    connect(cmdSelect, &QPushButton::clicked, this, &DenMemberPicker::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DenMemberPicker::cmdCancel_Click);
}

void DenMemberPicker::FillList(dao::Recordset& rs, const QString& sidField, QVector<int>& sids)
{
    list_->clear();
    sids.clear();
    // Reads from the recordset's current position up to EOF and leaves it there; an empty
    // recordset leaves both the list and the ids empty.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        list_->addItem(DenMembers::PickerEntry(rs.Value(QStringLiteral("First_Name")), rs.Value(QStringLiteral("MI")),
                                               rs.Value(QStringLiteral("Last_Name"))));
        // Exactly one id is appended for each row added, so sids[k] is row k's id.
        sids << rs.Value(sidField).toInt();
    }
}

QVector<int> DenMemberPicker::SelectedRows() const
{
    QVector<int> rows;
    for (int k = 0; k < list_->count(); ++k)
        if (list_->item(k)->isSelected())
            rows << k;
    return rows;
}

void DenMemberPicker::cmdSelect_Click()
{
    // The selected entries are written before accept() closes the dialog.
    WriteSelected();
    accept();
}

void DenMemberPicker::cmdCancel_Click()
{
    reject();
}
