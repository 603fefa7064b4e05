#include "awards/dlgFindInsignia.h"

#include "awards/InsigniaTypes.h"
#include "awards/frmInsigniaInfo.h"
#include "platform/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

dlgFindInsignia::dlgFindInsignia(QWidget* parent)
    : FindDialog(QStringLiteral("frmInsigniaInfo"), parent)
{
    setObjectName(QStringLiteral("dlgFindInsignia"));
    setWindowTitle(QStringLiteral("Find Awards"));
    setAttribute(Qt::WA_DeleteOnClose);

    // --- The name ---------------------------------------------------------------
    fraInsigniaFind = named(new QGroupBox(QStringLiteral("Award Search Criteria")), "fraInsigniaFind");
    txtInsigniaName = named(new QLineEdit, "txtInsigniaName");
    {
        auto* label = new QLabel(QStringLiteral("Name of Award"));
        label->setBuddy(txtInsigniaName);
        auto* g = new QGridLayout(fraInsigniaFind);
        g->addWidget(label, 0, 0);
        g->addWidget(txtInsigniaName, 0, 1);
        g->setColumnStretch(1, 1);
    }

    // --- The type: one of the nine, or all ----------------------------------------------
    fraAdvanceType = named(new QGroupBox(QStringLiteral("Award Type")), "fraAdvanceType");
    {
        auto* g = new QGridLayout(fraAdvanceType);
        typeOptions_ = InsigniaTypes::MakeOptions(fraAdvanceType, g);
        QRadioButton** members[] = {&optSegment, &optBeltLoop, &optPin, &optPatch, &optTrophy,
                                    &optLetter,  &optMedal,    &optActBadge, &optRnkAdvancement};
        for (int i = 0; i < typeOptions_.size(); ++i)
            *members[i] = typeOptions_[i];
        OptAllInsigniaTypes =
            named(new QRadioButton(QStringLiteral("All Award Types"), fraAdvanceType), "OptAllInsigniaTypes");
        g->addWidget(OptAllInsigniaTypes, 3, 0, 1, 3);
    }

    // A change of the name or a click on any option enables Find.
    connect(txtInsigniaName, &QLineEdit::textChanged, this, [this] { EnableFind(); });
    for (QRadioButton* option : fraAdvanceType->findChildren<QRadioButton*>())
        connect(option, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen)
                EnableFind();
        });

    auto* criteria = new QVBoxLayout;
    criteria->addWidget(fraInsigniaFind);
    criteria->addWidget(fraAdvanceType);
    auto* top = new QHBoxLayout(this);
    top->addLayout(criteria, 1);
    top->addLayout(ButtonColumn());
    // The dialog opens in the first control of its tab order.
    txtInsigniaName->setFocus();
}

void dlgFindInsignia::HandOverCriteria()
{
    // The name as typed; the type of the first chosen of the nine options,
    // or "" for "All Award Types" or no option.
    if (auto* host = dynamic_cast<frmInsigniaInfo*>(Host()))
        host->SetFindData(txtInsigniaName->text(), InsigniaTypes::ChosenType(typeOptions_));
}
