#pragma once
// The nine award types as option buttons, shared by the award catalogue
// window and its find dialog: the same names, captions and order in both.
// An option's caption is also the text stored in Insignia_Type, and the
// options are always tested in this order.

#include <QList>
#include <QString>

class QGridLayout;
class QRadioButton;
class QWidget;

namespace InsigniaTypes {

struct TypeOption {
    const char* name; // the option's control name
    QString caption;  // its caption and stored text
};

// optSegment "Segment", optBeltLoop "Belt Loop", optPin "Pin", optPatch
// "Patch", optTrophy "Trophy", optLetter "Letter", optMedal "Medal",
// optActBadge "Activity Badge Pin", optRnkAdvancement "Rank Advancement".
const QList<TypeOption>& Options();

// Makes the nine options inside `frame`, none chosen, placed in three columns
// of `grid` from row `firstRow`; returns them in order.
QList<QRadioButton*> MakeOptions(QWidget* frame, QGridLayout* grid, int firstRow = 0);

// The caption of the first chosen option, in order; "" when none is chosen.
QString ChosenType(const QList<QRadioButton*>& options);

// `options` are those MakeOptions returned, in their order.

// Chooses the first option whose caption is exactly `type` (letter case
// counts); when none has that caption, no option is chosen. Choosing runs
// the options' toggled handling as a click would.
void ChooseType(const QList<QRadioButton*>& options, const QString& type);

// Takes the choice away from every option of `options`.
void ChooseNone(const QList<QRadioButton*>& options);

} // namespace InsigniaTypes
