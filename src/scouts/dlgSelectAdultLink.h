#pragma once
// Select Den Leader: the leaders of the scout's den (the den the scout window
// shows), from which the user picks the adult record of a parent who leads
// the den. The scout window's "Den Leader" boxes show it modally from the
// window slot "dlgSelectAdultLink"; Select hands the picked adult back through
// frmScouts::SetParentDenLeaderSID, Cancel hands back none (0), and closing by
// the frame or Esc hands back nothing.

#include "platform/dao/Dao.h"

#include <QDialog>
#include <QVector>

class QListWidget;
class QPushButton;

class dlgSelectAdultLink : public QDialog {
    Q_OBJECT
public:
    dlgSelectAdultLink();

    QListWidget* lstDenLeaders;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

    // The den's leaders, and AdultSIDs[k]: Adult_SID of list entry k.
    dao::Recordset rsDenLeaders;
    QVector<qint16> AdultSIDs;

private:
    void Form_Load();
    void cmdSelect_Click();
    void cmdCancel_Click();
};
