#pragma once
// The scout roster: alphabetical, or grouped by dens.

#include "reports/ReportDialog.h"

class dlgScoutList : public ReportDialog {
    Q_OBJECT
public:
    explicit dlgScoutList(QWidget* parent = nullptr);

    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* Frame1;
    QRadioButton* optAlpha;
    QRadioButton* optGroupByDens;
    ReportControl* crScoutList;

protected:
    void Run(int outputTarget) override;

private:
    void RunScoutListReport();
};
