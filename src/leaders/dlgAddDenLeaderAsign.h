#pragma once
// Add Leader Den Assignment: adds a den position (a den and a den title) or a
// pack position (a pack title) to the adult on screen in the adult window,
// with the title's sort rank, then refreshes the window's positions grid.

#include "leaders/PositionDialog.h"

class EventCombo;
class QGroupBox;
class QLabel;
class QRadioButton;

class dlgAddDenLeaderAsign : public PositionDialog {
    Q_OBJECT
public:
    explicit dlgAddDenLeaderAsign(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QRadioButton* optDenPosition;
    QRadioButton* optPackPosition;
    QLabel* lblDen;
    EventCombo* cmbDen;
    QLabel* lblDenTitle;
    EventCombo* cmbDenTitles;
    QLabel* lblPackTitle;
    EventCombo* cmbPackTitles;

    int AdultSID = 0;
    // DenSIDs[k] is the Den_SID of entry k of cmbDen.
    QVector<int> DenSIDs;
    // The entry of cmbDen last picked from its list; -1 for none.
    int DenListIndex = -1;
    QVector<int> DenTitleSortOrders;
    QVector<int> PackTitleSortOrders;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillDenList();
    void FillDenTitleList();
    void FillPackTitleList();
    void SaveDenPosition();
    void SavePackPosition();
    void ShowDenControls(bool den);

    int pickedDenTitle_ = -1;
    int pickedPackTitle_ = -1;
};
