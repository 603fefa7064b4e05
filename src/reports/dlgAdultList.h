#pragma once
// The adult roster: alphabetical with each adult's positions, or grouped by
// dens with the pack positions. The layout's sub-report reads the database
// too, so the database is given to the report and to its sub-report.

#include "reports/ReportDialog.h"

class dlgAdultList : public RosterDialog {
    Q_OBJECT
public:
    explicit dlgAdultList(QWidget* parent = nullptr);

    // --- Controls (objectName = member name) --------------------------------
    ReportControl* crAdultList;

protected:
    void Run(int outputTarget) override;

private:
    void RunAdultListReport();
};
