#pragma once
// Gives one award on one date to many scouts and adults at once: the award
// and the date at the top, the selected people on the left, and on the right
// the whole pack (scouts or adults) or one den's scouts and adults to pick
// them from. "Assign Now" writes one given-award row per selected person.

#include "platform/dao/Dao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVector>
#include <QWidget>

#include <functional>

class FlexGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmAssignInsignias : public QWidget {
    Q_OBJECT

public:
    // A drop-down whose list is refilled each time it opens.
    class DropDownCombo : public QComboBox {
    public:
        using QComboBox::QComboBox;
        std::function<void()> DropDown;
        void showPopup() override;
    };
    // The date box, which offers the calendar on a double-click.
    class DateBox : public QLineEdit {
    public:
        using QLineEdit::QLineEdit;
        std::function<void()> DblClick;

    protected:
        void mouseDoubleClickEvent(QMouseEvent* event) override;
    };

    explicit frmAssignInsignias(QWidget* parent = nullptr);
    ~frmAssignInsignias() override;

    // Den_SID of the first den entry whose text is exactly denText; 0 when
    // there is none.
    short GetDenSID(const QString& denText) const;

    QGroupBox* frmInsigniaAssignment;
    QLabel* Label1;
    DropDownCombo* cboAward;
    QLabel* Label2;
    DateBox* txtAssignDate;
    QPushButton* cmdAssignAward;
    QPushButton* cmdClearAll;
    QPushButton* cmdExit;
    QGroupBox* Frame2;
    FlexGrid* fgSelected;
    QTabWidget* SSTabAssignInsignias;
    QPushButton* cmdSelectAllSel;
    QPushButton* cmdUnSelAll;
    QGroupBox* Frame3;
    QRadioButton* optListOfScouts;
    QRadioButton* optListOfAdults;
    FlexGrid* fgSelectFrom;
    QLabel* Label3;
    DropDownCombo* comDen;
    QGroupBox* Frame1;
    QPushButton* cmdSelAllByDenAdults;
    FlexGrid* fgSelAdultsFromByDen;
    QGroupBox* FraScouts;
    QPushButton* cmdSelAllByDenScouts;
    FlexGrid* fgSelScoutsFromByDen;
    QLabel* Label4;

private:
    void buildControls();
    void Form_Load();

    void FillSelectFrom();
    void FillScoutsByDen();
    void FillAdultsByDen();
    void fillDenList(FlexGrid* grid, const QString& table, const QString& idField, int& count,
                     dao::Recordset& rs, const QString& kind);
    QString GetSelectedMark(int id) const;
    QString GetSelectedMarkOfType(int id, const QString& kind) const;

    void SelectPackRow(int row);
    void SelectDenRow(int row, bool fromScouts);
    void selectRow(FlexGrid* source, int row, const QString& kind);
    void UnselectPackRow(int row);
    void UnselectDenScoutRow(int row);
    void UnselectDenAdultRow(int row);
    void unselectRow(FlexGrid* source, int sourceCount, int row, bool packList);
    void ClearSelected();
    void SelectAll(const QString& which);
    void AssignAward();

    void cboAward_DropDown();
    void cboAward_Click(int index);
    void comDen_DropDown();
    void comDen_Click(int index);
    void txtAssignDate_DblClick();
    bool txtAssignDate_Validate();
    void cmdAssignAward_Click();
    void cmdClearAll_Click();
    void cmdExit_Click();
    void SSTabAssignInsignias_Click();
    void optListOfScouts_Click();
    void optListOfAdults_Click();
    void fgSelected_DblClick();

    int SelectedCount = 0;
    int PackListCount = 0;
    int DenScoutCount = 0;
    int DenAdultCount = 0;
    QString PackListType;
    QString ChosenDenSIDText;
    QVector<short> DenSIDs;
    QVector<short> InsigniaSIDs;
    short ChosenAwardSID = 0;
    dao::Recordset rsPackList;
    dao::Recordset rsDenScouts;
    dao::Recordset rsDenAdults;

};
