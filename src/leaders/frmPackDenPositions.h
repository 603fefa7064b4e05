#pragma once
// The two title lists that positions are chosen from, edited in place: the
// den titles (Den_Titles) and the pack positions (Pack_Positions), each with
// its sort rank. A child window of the main window, in the window slot
// "frmPackDenPositions" (core/Windows.h). Changing or adding a title changes
// no position already held: each position keeps its own copy of its title
// and rank.

#include <QString>
#include <QWidget>

class DataGrid;
class DataSource;
class QLabel;
class QPushButton;

class frmPackDenPositions : public QWidget {
    Q_OBJECT
public:
    explicit frmPackDenPositions(QWidget* parent = nullptr);

    // --- Controls (objectName = member name) --------------------------------
    DataGrid* dbgDenPositions;
    DataSource* dcDenPositions;
    QPushButton* cmdRefreshDenPostions;
    QLabel* Label1;
    DataGrid* dbgPackPositions;
    DataSource* dcPackPositions;
    QPushButton* cmdRefreshPackPostions;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;

private:
    void Form_Load();
    void FitToRows();
    // Requery, re-bind and redraw one grid and reload its layout file.
    void RefreshGrid(DataGrid* grid, DataSource* source, const QString& layoutFile);
    void cmdRefreshDenPostions_Click();
    void cmdRefreshPackPostions_Click();
    void Command1_Click();
};
