#pragma once
// The assigned-awards report: the awards given to scouts or to adults,
// narrowed to one person, one den and a date condition. The choices become a
// selection formula in the report engine's formula language and a caption
// that says in words what was selected; the report shows the caption as its
// heading and in the preview title. Only active persons are ever reported.

#include "reports/ReportDialog.h"

#include <QStringList>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;

class dlgReportSelect1 : public ReportDialog {
    Q_OBJECT
public:
    explicit dlgReportSelect1(QWidget* parent = nullptr);

    // --- Controls (objectName = member name) --------------------------------
    QRadioButton* optScouts;
    QRadioButton* optAdults;
    QLabel* lblScoutOrAdult;
    QComboBox* cmbScoutOrAdult;
    QLabel* Label2;
    QComboBox* cmbDen;
    QGroupBox* Frame1; // "Date Range"
    QComboBox* cmdDateRangeOperator;
    QLineEdit* txtDateFrom;
    QLineEdit* txtDateTo;
    ReportControl* crAssignedAwardsReport;

    // --- Window-level state ---------------------------------------------------
    // Entry i of cmbScoutOrAdult (i from 1; entry 0 is "<All>") is the person
    // PersonSIDs[i] with the display name PersonNames[i] ("Pat J. Doe");
    // element 0 of both stands for "<All>" and is never used.
    QVector<short> PersonSIDs;
    QStringList PersonNames;
    short PersonSID = 0;   // the person last picked, and its entry
    short PersonIndex = 0;
    // The same for the dens of cmbDen ("Wolf Den 3").
    QVector<short> DenSIDs;
    QStringList DenNames;
    short DenSID = 0;
    short DenIndex = 0;
    // What the last run selected, as a formula and in words.
    QString SelectionFormula;
    QString SelectionCaption;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Run(int outputTarget) override;

private:
    void Form_Load();
    void optScouts_Click();
    void optAdults_Click();
    void cmbScoutOrAdult_Click();
    void cmbDen_Click();
    void DateBox_DblClick(QLineEdit* box);

    void FillScoutList();
    void FillAdultList();
    // The twins' common steps: the active rows of `table` with id `idField`.
    void FillPersonList(const QString& table, const QString& idField);
    void FillDenList();
    void EnableDateTo();
    void BuildSelection();
    void RunAssignedAwardsReport();
};
