#pragma once
// Adds leaders to the den on screen in the den window: offers the active
// adults that hold no position in the den yet; Select gives each chosen
// adult a position in the den without a title.

#include "leaders/DenMemberPicker.h"

class dlgAddAdults : public DenMemberPicker {
    Q_OBJECT
public:
    explicit dlgAddAdults();

    QListWidget* lstAdults;

    dao::Recordset rsAdults;
    QVector<int> AdultSIDs; // AdultSIDs[k]: Adult_SID of entry k of lstAdults

protected:
    void WriteSelected() override { AddSelectedLeaders(); }

private:
    void Form_Load();
    void AddSelectedLeaders();
};
