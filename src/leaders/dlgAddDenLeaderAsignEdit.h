#pragma once
// Edit Adult Leader Assignment: changes the title of the position of the
// adult window's positions grid's current row, or moves a den position to
// another den, then refreshes the window's positions grid.

#include "leaders/PositionDialog.h"

class EventCombo;
class QLabel;

class dlgAddDenLeaderAsignEdit : public PositionDialog {
    Q_OBJECT
public:
    explicit dlgAddDenLeaderAsignEdit(QWidget* parent = nullptr);

    QLabel* lblDen;
    EventCombo* cmbDen;
    QLabel* lblDen0rPack;
    EventCombo* cmbDenTitles;

    int AdultSID = 0;
    // The position being changed, as the adult window hands it over.
    QString DenText;
    QString PositionTitle;
    QString PackAssnId;
    int OldDenSID = 0; // 0 for a pack position
    bool DenChanged = false;
    int DenListIndex = -1;
    QVector<int> DenSIDs;
    QVector<int> TitleSortOrders;

private:
    void FillDenList();
    void FillTitleList();
    void Save();
    void MoveDenPosition();
    void UpdateDenPosition();
    void UpdatePackPosition();
    // The den position being changed: the row of this adult in the old den
    // with the old title (an empty title matching an empty one), since an
    // adult may hold two positions in one den.
    dao::Recordset OpenOldDenPosition();
    void Refresh();

    int pickedTitle_ = -1;
};
