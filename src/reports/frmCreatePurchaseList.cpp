#include "reports/frmCreatePurchaseList.h"

#include "core/LeaveCheck.h"
#include "core/Module1.h"
#include "core/WaitCursor.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DateText.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"
#include "platform/report/ReportControl.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kDateError = QStringLiteral("Date Selection Error");

// The awards given in the range, summed by award name and type. The award
// catalogue may hold an empty name or type ("" when no type was chosen),
// which Purchase_List refuses: such a value is written, and grouped, as
// Null, like the name and type of a given award whose award was deleted.
// The list is in the order of the names, as the catalogue is.
// A date stored with a time of day counts on its day: the range runs from the
// first day's start to the start of the day after the last.
const QString kBuildList = QStringLiteral(
    "Insert Into Purchase_List (Award_Name, Quantity, Insignia_Type) "
    "Select IIf(Award_Name = \"\", Null, Award_Name) As Name, Sum(Qty), "
    "IIf(Insignia_Type = \"\", Null, Insignia_Type) As Type "
    "From UnionAwardsScoutAdults Where Date_Assigned >= ? And Date_Assigned < ? "
    "Group By IIf(Insignia_Type = \"\", Null, Insignia_Type), IIf(Award_Name = \"\", Null, Award_Name) "
    "Order By Name, Type");

} // namespace

frmCreatePurchaseList::frmCreatePurchaseList(QWidget* parent)
    : QDialog(parent)
{
    buildControls();

    connect(cmdCreate, &QPushButton::clicked, this, &frmCreatePurchaseList::cmdCreate_Click);
    connect(cmdClearOtherList, &QPushButton::clicked, this, &frmCreatePurchaseList::cmdClearOtherList_Click);
    connect(cmdPreviewList, &QPushButton::clicked, this, &frmCreatePurchaseList::cmdPreviewList_Click);
    connect(cmdPrintList, &QPushButton::clicked, this, &frmCreatePurchaseList::cmdPrintList_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCreatePurchaseList::cmdCancel_Click);
    for (QLineEdit* box : {txtStartDate, txtEndDate}) {
        box->installEventFilter(this);
        CheckDateOnLeave(this, box);
    }

    Form_Load();
}

void frmCreatePurchaseList::buildControls()
{
    setObjectName(QStringLiteral("frmCreatePurchaseList"));
    setWindowTitle(QStringLiteral("Create Purchase List"));

    Frame1 = named(new QGroupBox(QStringLiteral("Assigned Award Date Range"), this), "Frame1");
    Label1 = named(new QLabel(QStringLiteral("From:")), "Label1");
    txtStartDate = named(new QLineEdit, "txtStartDate");
    Label2 = named(new QLabel(QStringLiteral("To:")), "Label2");
    txtEndDate = named(new QLineEdit, "txtEndDate");
    for (QLineEdit* box : {txtStartDate, txtEndDate})
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    auto* range = new QHBoxLayout(Frame1);
    range->addWidget(Label1);
    range->addWidget(txtStartDate);
    range->addSpacing(12);
    range->addWidget(Label2);
    range->addWidget(txtEndDate);

    cmdCreate = named(new QPushButton(QStringLiteral("&Create List"), this), "cmdCreate");
    cmdCreate->setDefault(true);

    dcAssignedPurchases = named(new DataSource(this), "dcAssignedPurchases");
    dbgAssignedPurchases = named(new DataGrid(this), "dbgAssignedPurchases");
    dbgAssignedPurchases->SetCaption(QStringLiteral("Assigned Awards Purchase List"));
    dbgAssignedPurchases->SetReadOnly(true); // only Create List writes the list
    dbgAssignedPurchases->FixColumnOrder(
        {QStringLiteral("Quantity"), QStringLiteral("Award_Name"), QStringLiteral("Insignia_Type")});
    dbgAssignedPurchases->SetColumnCaption(QStringLiteral("Quantity"), QStringLiteral("Quantity"));
    dbgAssignedPurchases->SetColumnCaption(QStringLiteral("Award_Name"), QStringLiteral("Award Name"));
    dbgAssignedPurchases->SetColumnCaption(QStringLiteral("Insignia_Type"), QStringLiteral("Award Type"));
    dbgAssignedPurchases->SetDataSource(dcAssignedPurchases);

    dcOtherPurchaseList = named(new DataSource(this), "dcOtherPurchaseList");
    dbgOtherPurchaseList = named(new DataGrid(this), "dbgOtherPurchaseList");
    dbgOtherPurchaseList->SetCaption(QStringLiteral("Other Purchase List"));
    dbgOtherPurchaseList->SetReadOnly(false); // items are added on its last line
    dbgOtherPurchaseList->FixColumnOrder({QStringLiteral("Quantity"), QStringLiteral("Item_Name")});
    dbgOtherPurchaseList->SetColumnCaption(QStringLiteral("Quantity"), QStringLiteral("Quantity"));
    dbgOtherPurchaseList->SetColumnCaption(QStringLiteral("Item_Name"), QStringLiteral("Item to Purchase"));
    dbgOtherPurchaseList->SetDataSource(dcOtherPurchaseList);
    for (DataGrid* grid : {dbgAssignedPurchases, dbgOtherPurchaseList})
        grid->View()->horizontalHeader()->setStretchLastSection(true);

    cmdClearOtherList = named(new QPushButton(QStringLiteral("Clear Other List"), this), "cmdClearOtherList");
    cmdPreviewList = named(new QPushButton(QStringLiteral("&View Purchase List"), this), "cmdPreviewList");
    cmdPrintList = named(new QPushButton(QStringLiteral("&Print Purchase List"), this), "cmdPrintList");
    cmdCancel = named(new QPushButton(QStringLiteral("&Quit"), this), "cmdCancel");
    for (QPushButton* b : {cmdClearOtherList, cmdPreviewList, cmdPrintList, cmdCancel})
        b->setAutoDefault(false);
    cmdCreate->setAutoDefault(false);

    crPurchaseList = new ReportControl(this);
    crPurchaseList->setObjectName(QStringLiteral("crPurchaseList"));

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(cmdCreate, 0, Qt::AlignBottom);
    top->addStretch(1);

    auto* clearRow = new QHBoxLayout;
    clearRow->addStretch(1);
    clearRow->addWidget(cmdClearOtherList);

    auto* grids = new QGridLayout;
    grids->addWidget(dbgAssignedPurchases, 0, 0);
    grids->addWidget(dbgOtherPurchaseList, 0, 1);
    grids->addLayout(clearRow, 1, 1);
    grids->setColumnStretch(0, 3);
    grids->setColumnStretch(1, 2);
    grids->setRowStretch(0, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPreviewList);
    buttons->addWidget(cmdPrintList);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    resize(820, 480);
}

// The current month as the range, both grids on the program's database file,
// and the award list of the last opening emptied.
void frmCreatePurchaseList::Form_Load()
{
    const QDate today = QDate::currentDate();
    txtStartDate->setText(FormatShortDate(FirstOfMonth(today)));
    txtEndDate->setText(FormatShortDate(LastOfMonth(today)));

    dcOtherPurchaseList->SetDatabaseName(AppFolder + DbFileName);
    dcAssignedPurchases->SetDatabaseName(AppFolder + DbFileName);
    dcOtherPurchaseList->SetRecordSource(QStringLiteral("Other_Purchase_List"));
    dcAssignedPurchases->SetRecordSource(QStringLiteral("Purchase_List"));
    RunReported([] { MainDB.Execute(QStringLiteral("Delete From Purchase_List")); });
    RefreshGrid(dcAssignedPurchases, dbgAssignedPurchases);
    RefreshGrid(dcOtherPurchaseList, dbgOtherPurchaseList);
}

void frmCreatePurchaseList::RefreshGrid(DataSource* source, DataGrid* grid)
{
    RunReported([source] { source->Refresh(); });
    grid->Rebind();
    // Each column as wide as its caption and texts; the last one takes the
    // room that is left.
    grid->View()->resizeColumnsToContents();
}

// ---- Create List --------------------------------------------------------------

void frmCreatePurchaseList::cmdCreate_Click()
{
    if (txtStartDate->text().isEmpty() || txtEndDate->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter a start date and end date"), vbOKOnly, kDateError);
        return;
    }
    // Enter presses Create List while the focus is still in a date box, so
    // the box's own check on leaving has not run: each text is checked here.
    if (!DateBoxesValid({txtStartDate, txtEndDate}))
        return;
    if (ParseDate(txtEndDate->text()) < ParseDate(txtStartDate->text())) {
        MsgBox(QStringLiteral("The start date needs to be equal to or older then the end date"), vbOKOnly,
               kDateError);
        return;
    }
    BuildPurchaseList();
}

// Empties Purchase_List and fills it with the awards given from the start
// date to the end date, both included, in one transaction: when the build
// fails (a sum beyond the Quantity field's 16-bit range, say) the failure is
// reported and the list before it stays.
void frmCreatePurchaseList::BuildPurchaseList()
{
    const WaitCursor wait;
    const QDate start = ParseDate(txtStartDate->text());
    const QDate end = ParseDate(txtEndDate->text());
    RunReported([&] {
        dao::Transaction build(MainDB);
        MainDB.Execute(QStringLiteral("Delete From Purchase_List"));
        MainDB.Execute(kBuildList, {isoDateText(start), isoDayAfterText(end)});
        build.Commit();
    });
    dcAssignedPurchases->SetRecordSource(QStringLiteral("Purchase_List"));
    RefreshGrid(dcAssignedPurchases, dbgAssignedPurchases);
}

// ---- the other items ------------------------------------------------------------

// A row still being typed is dropped, not written after the delete.
void frmCreatePurchaseList::cmdClearOtherList_Click()
{
    dbgOtherPurchaseList->CancelUpdate();
    RunReported([] { MainDB.Execute(QStringLiteral("Delete From Other_Purchase_List")); });
    RefreshGrid(dcOtherPurchaseList, dbgOtherPurchaseList);
}

// ---- View, Print, Quit ------------------------------------------------------------

// An item typed and not yet written is written first, so that it is printed;
// a refused one is reported and stays in the grid for correction, and the
// report does not run.
void frmCreatePurchaseList::cmdPreviewList_Click()
{
    if (dbgOtherPurchaseList->Update())
        RunPurchaseListReport(QStringLiteral("VIEW"));
}

void frmCreatePurchaseList::cmdPrintList_Click()
{
    if (dbgOtherPurchaseList->Update())
        RunPurchaseListReport(QStringLiteral("PRINT"));
}

void frmCreatePurchaseList::RunPurchaseListReport(const QString& mode)
{
    const QString database = AppFolder + DbFileName;
    crPurchaseList->SetDataSourcePath(0, database);
    crPurchaseList->SetReportFile(AppFolder + QStringLiteral("/PurchaseList.rpt"));
    crPurchaseList->SetSubReport(QStringLiteral("OtherPurchaseList"));
    crPurchaseList->SetDataSourcePath(0, database);
    crPurchaseList->SetSetting34(true);
    crPurchaseList->SetPreviewTitle(QStringLiteral("Purchase List"));
    crPurchaseList->SetPreviewWindowState(crptMaximized);
    crPurchaseList->SetOutputTarget(mode == QLatin1String("VIEW") ? crptToWindow : crptToPrinter);
    crPurchaseList->SetSetting50(1);
    crPurchaseList->SetSetting51(0);
    crPurchaseList->StartReport();
}

// An item typed and not yet written is written before the window closes, so
// nothing typed is lost; a refused one keeps the window open for correction
// (Esc in the grid drops it). Closing by the window's frame, or by the
// program (backup and restore), drops it without asking.
void frmCreatePurchaseList::cmdCancel_Click()
{
    if (dbgOtherPurchaseList->Update())
        close();
}

void frmCreatePurchaseList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- the date boxes -----------------------------------------------------------------

void frmCreatePurchaseList::DateBox_DblClick(QLineEdit* box)
{
    ShowCalendar(this);
    if (!CalendarDate.isEmpty()) {
        box->setText(CalendarDate);
        CalendarDate.clear();
    }
}

bool frmCreatePurchaseList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == txtStartDate || watched == txtEndDate)) {
        DateBox_DblClick(static_cast<QLineEdit*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
