#pragma once
// The purchase list: the awards given in a date range, summed by award name
// and type into Purchase_List, beside a free list of other items to buy
// (Other_Purchase_List) that the user types into its grid. Both are
// previewed or printed together through "PurchaseList.rpt" and its
// sub-report "OtherPurchaseList". A modal window in the slot
// "frmCreatePurchaseList" (core/Windows.h), opened by "&Purchase List".
//
// Purchase_List belongs to this window: opening it empties the table, and
// only Create List fills it again, in one transaction, so a build that fails
// leaves the list before it as it was.

#include <QDialog>
#include <QString>

class DataGrid;
class DataSource;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportControl;

class frmCreatePurchaseList : public QDialog {
    Q_OBJECT
public:
    explicit frmCreatePurchaseList(QWidget* parent = nullptr);

    // --- Controls (objectName = member name) --------------------------------
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txtStartDate;
    QLabel* Label2;
    QLineEdit* txtEndDate;
    QPushButton* cmdCreate;
    DataSource* dcAssignedPurchases;
    DataGrid* dbgAssignedPurchases;
    DataSource* dcOtherPurchaseList;
    DataGrid* dbgOtherPurchaseList;
    QPushButton* cmdClearOtherList;
    QPushButton* cmdPreviewList;
    QPushButton* cmdPrintList;
    QPushButton* cmdCancel;
    ReportControl* crPurchaseList;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc presses Quit.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Load();

    void cmdCreate_Click();
    void cmdClearOtherList_Click();
    void cmdPreviewList_Click();
    void cmdPrintList_Click();
    void cmdCancel_Click();
    void DateBox_DblClick(QLineEdit* box);

    void BuildPurchaseList();

private slots:
    // The report run: "VIEW" (exactly so) previews, any other mode prints.
    void RunPurchaseListReport(const QString& mode);

private:
    // Reads a data source again and redraws its grid.
    void RefreshGrid(DataSource* source, DataGrid* grid);
};
