/*
 * Keeps the nine award types in one static table and builds radio options from it, pairing the
 * i-th button with the i-th table entry. ChosenType and ChooseType map between buttons and
 * captions by that position, so the buttons passed in must be those MakeOptions made, in its
 * order. ChooseType falls back to ChooseNone when no caption matches.
 */
#include "awards/InsigniaTypes.h"

#include <QGridLayout>
#include <QRadioButton>

namespace InsigniaTypes {

const QList<TypeOption>& Options()
{
    static const QList<TypeOption> options{
        {"optSegment", QStringLiteral("Segment")},
        {"optBeltLoop", QStringLiteral("Belt Loop")},
        {"optPin", QStringLiteral("Pin")},
        {"optPatch", QStringLiteral("Patch")},
        {"optTrophy", QStringLiteral("Trophy")},
        {"optLetter", QStringLiteral("Letter")},
        {"optMedal", QStringLiteral("Medal")},
        {"optActBadge", QStringLiteral("Activity Badge Pin")},
        {"optRnkAdvancement", QStringLiteral("Rank Advancement")},
    };
    return options;
}

QList<QRadioButton*> MakeOptions(QWidget* frame, QGridLayout* grid, int firstRow)
{
    QList<QRadioButton*> made;
    const QList<TypeOption>& options = Options();
    for (int i = 0; i < options.size(); ++i) {
        auto* option = new QRadioButton(options[i].caption, frame);
        option->setObjectName(QLatin1String(options[i].name));
        // Three per row: index 7 ("Activity Badge Pin") goes to row firstRow + 2, column 1.
        grid->addWidget(option, firstRow + i / 3, i % 3);
        made << option;
    }
    return made;
}

QString ChosenType(const QList<QRadioButton*>& options)
{
    // The loop stops at the shorter of the button list and the table.
    for (int i = 0; i < options.size() && i < Options().size(); ++i)
        if (options[i]->isChecked())
            return Options()[i].caption;
    return QString();
}

void ChooseType(const QList<QRadioButton*>& options, const QString& type)
{
    for (int i = 0; i < options.size() && i < Options().size(); ++i)
        if (Options()[i].caption == type) {
            options[i]->setChecked(true);
            return;
        }
    ChooseNone(options);
}

void ChooseNone(const QList<QRadioButton*>& options)
{
    // Options that exclude each other refuse to be unchecked one by one.
    for (QRadioButton* option : options)
        if (option->isChecked()) {
            // Exclusivity is lifted only for the uncheck, then restored so that later clicks still
            // exclude each other.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
}

} // namespace InsigniaTypes
