#pragma once
// The award catalogue's find dialog: the beginning of an award's name and/or
// one of the nine award types. It hands them to the catalogue window
// frmInsigniaInfo through the find protocol (core/FindProtocol.h) and closes;
// the window searches.

#include "core/FindProtocol.h"

#include <QList>

class QGroupBox;
class QLineEdit;
class QRadioButton;

class dlgFindInsignia : public FindDialog {
    Q_OBJECT
public:
    explicit dlgFindInsignia(QWidget* parent = nullptr);

    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* fraInsigniaFind;
    QLineEdit* txtInsigniaName;
    QGroupBox* fraAdvanceType;
    QRadioButton* optSegment;
    QRadioButton* optBeltLoop;
    QRadioButton* optPin;
    QRadioButton* optPatch;
    QRadioButton* optTrophy;
    QRadioButton* optLetter;
    QRadioButton* optMedal;
    QRadioButton* optActBadge;
    QRadioButton* optRnkAdvancement;
    QRadioButton* OptAllInsigniaTypes;

protected:
    void HandOverCriteria() override;

private:
    QList<QRadioButton*> typeOptions_; // the nine, in their order
};
