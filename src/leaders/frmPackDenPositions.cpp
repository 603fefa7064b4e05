#include "leaders/frmPackDenPositions.h"

#include "core/Module1.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Named.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>


namespace {

const QString kDenLayout = QStringLiteral("/Den_Titles.grd");
const QString kPackLayout = QStringLiteral("/Pack_Titles.grd");

// A title grid: edited in place, new titles on its last line, a title
// stored without blanks around it (so the list's checks for an empty and a
// repeated title see it as it reads); its columns' captions when the layout
// file gives none.
DataGrid* titleGrid(QWidget* parent, const char* name, const QString& caption, const QString& titleField)
{
    auto* grid = named(new DataGrid(parent), name);
    grid->SetCaption(caption);
    grid->SetReadOnly(false);
    grid->TrimTypedText({titleField});
    grid->SetColumnCaption(titleField, QStringLiteral("Position Title"));
    grid->SetColumnCaption(QStringLiteral("Sort_Order"), QStringLiteral("Sort Rank"));
    return grid;
}

} // namespace

frmPackDenPositions::frmPackDenPositions(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPackDenPositions"));
    setWindowTitle(QStringLiteral("Pack & Den Positoins"));

    dcDenPositions = named(new DataSource(this), "dcDenPositions");
    dbgDenPositions = titleGrid(this, "dbgDenPositions", QStringLiteral("Den Leader Titles"),
                                QStringLiteral("Den_Title"));
    dbgDenPositions->SetDataSource(dcDenPositions);
    cmdRefreshDenPostions = named(new QPushButton(QStringLiteral("Refresh"), this), "cmdRefreshDenPostions");
    Label1 = named(new QLabel(QStringLiteral("Add new records at the last line."), this), "Label1");

    dcPackPositions = named(new DataSource(this), "dcPackPositions");
    dbgPackPositions = titleGrid(this, "dbgPackPositions", QStringLiteral("Pack Positions"),
                                 QStringLiteral("Pack_Titles"));
    dbgPackPositions->SetDataSource(dcPackPositions);
    cmdRefreshPackPostions = named(new QPushButton(QStringLiteral("Refresh"), this), "cmdRefreshPackPostions");
    Label2 = named(new QLabel(QStringLiteral("Add new records at the last line."), this), "Label2");

    Label3 = named(new QLabel(QStringLiteral("Sort Rank = The order the Position will show on some reports"), this),
                   "Label3");
    Command1 = named(new QPushButton(QStringLiteral("&Close"), this), "Command1");

    auto* layout = new QGridLayout(this);
    layout->addWidget(dbgDenPositions, 0, 0, 1, 2);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(cmdRefreshDenPostions, 1, 1);
    layout->addWidget(dbgPackPositions, 0, 2, 1, 2);
    layout->addWidget(Label2, 1, 2);
    layout->addWidget(cmdRefreshPackPostions, 1, 3);
    layout->addWidget(Label3, 2, 0, 1, 3);
    layout->addWidget(Command1, 2, 3);
    layout->setRowStretch(0, 1);

    connect(cmdRefreshDenPostions, &QPushButton::clicked, this, &frmPackDenPositions::cmdRefreshDenPostions_Click);
    connect(cmdRefreshPackPostions, &QPushButton::clicked, this, &frmPackDenPositions::cmdRefreshPackPostions_Click);
    connect(Command1, &QPushButton::clicked, this, &frmPackDenPositions::Command1_Click);

    Form_Load();
    FitToRows();
}

void frmPackDenPositions::FitToRows()
{
    // The grids are tall enough to show every title and the new-row line
    // without scrolling (measured polished, in the fonts they are shown in).
    ensurePolished();
    for (DataGrid* grid : {dbgDenPositions, dbgPackPositions}) {
        QTableView* view = grid->View();
        view->setMinimumHeight(view->verticalHeader()->length() + view->horizontalHeader()->sizeHint().height()
                               + 2 * view->frameWidth());
    }
    resize(sizeHint());
}

void frmPackDenPositions::Form_Load()
{
    dcDenPositions->SetDatabaseName(AppFolder + DbFileName);
    dcPackPositions->SetDatabaseName(AppFolder + DbFileName);
    dcDenPositions->SetRecordSource(QStringLiteral("Select * from Den_Titles Order By Sort_Order,  Den_Title "));
    dcPackPositions->SetRecordSource(QStringLiteral("Select * from Pack_Positions Order By Sort_Order, Pack_Titles"));
    RefreshGrid(dbgDenPositions, dcDenPositions, kDenLayout);
    RefreshGrid(dbgPackPositions, dcPackPositions, kPackLayout);
}

void frmPackDenPositions::RefreshGrid(DataGrid* grid, DataSource* source, const QString& layoutFile)
{
    RunReported([&] { source->Refresh(); });
    grid->Rebind();
    grid->update();
    grid->LoadLayout(AppFolder + layoutFile);
}

// A title typed and not yet written is written before the list is read
// again; a refused one stays on screen for correction.
void frmPackDenPositions::cmdRefreshDenPostions_Click()
{
    if (dbgDenPositions->Update())
        RefreshGrid(dbgDenPositions, dcDenPositions, kDenLayout);
}

void frmPackDenPositions::cmdRefreshPackPostions_Click()
{
    if (dbgPackPositions->Update())
        RefreshGrid(dbgPackPositions, dcPackPositions, kPackLayout);
}

// Close writes what was typed and not yet written, so no title typed is
// lost; a refused one keeps the window open for correction (Esc in its grid
// drops it). Closing by the window's frame drops it without asking.
void frmPackDenPositions::Command1_Click()
{
    if (dbgDenPositions->Update() && dbgPackPositions->Update())
        close();
}
