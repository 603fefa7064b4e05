#pragma once
// The scout roster: alphabetical, or grouped by dens.

#include "reports/ReportDialog.h"

class dlgScoutList : public RosterDialog {
    Q_OBJECT
public:
    explicit dlgScoutList(QWidget* parent = nullptr);

    // --- Controls (objectName = member name) --------------------------------
    ReportControl* crScoutList;

protected:
    void Run(int outputTarget) override;

private:
    void RunScoutListReport();
};
