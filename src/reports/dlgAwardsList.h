#pragma once
// The award list: the award catalogue as a summary or, with "Detailed
// Report" checked, with each award's description. The database is given to
// the report control once, when the dialog loads; each View or Print then
// names the layout and runs it, without a preview title of its own.

#include "reports/ReportDialog.h"

class QCheckBox;

class dlgAwardsList : public ReportDialog {
    Q_OBJECT
public:
    explicit dlgAwardsList(QWidget* parent = nullptr);

    // --- Controls (objectName = member name) --------------------------------
    QCheckBox* chkDetailed;
    ReportControl* crAwardList;

protected:
    void Run(int outputTarget) override;

private:
    void Form_Load();
    void SetReportFile();
};
