#pragma once
// The combined roster: leaders and scouts grouped by den.

#include "reports/ReportDialog.h"

class QLabel;

class dlgCombinedRoster : public ReportDialog {
    Q_OBJECT
public:
    explicit dlgCombinedRoster(QWidget* parent = nullptr);

    // --- Controls (objectName = member name) --------------------------------
    QLabel* Label1;
    ReportControl* crCombinedList;

protected:
    void Run(int outputTarget) override;

private:
    void RunCombinedRosterReport();
};
