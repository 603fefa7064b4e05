#pragma once
// Adds scouts to the den on screen in the den window: offers the active
// scouts that have no den; Select gives the chosen ones this den.

#include "leaders/DenMemberPicker.h"

class dlgAddScouts : public DenMemberPicker {
    Q_OBJECT
public:
    explicit dlgAddScouts();

    QListWidget* lstScouts;

    dao::Recordset rsScouts;
    QVector<int> ScoutSIDs; // ScoutSIDs[k]: Scout_SID of entry k of lstScouts

protected:
    void WriteSelected() override { AssignSelectedScouts(); }

private:
    void Form_Load();
    void AssignSelectedScouts();
};
