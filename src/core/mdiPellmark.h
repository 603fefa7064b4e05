#pragma once
// The main window: the menu bar and the area of the child windows.

#include <QMainWindow>
#include <QString>

class QAction;
class QMdiArea;
class QMenu;

// The Window menu's only entry while no child window is open.
inline const QString NoOpenWindows = QStringLiteral("(no open windows)");

class mdiPellmark : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiPellmark(QWidget* parent = nullptr);

    QMdiArea* mdiArea;

    QMenu* ID_TEST_MENU;
    QAction* ID_DB_11_UPDATE;
    QMenu* mnuFile;
    QAction* mnuRepairDatabase;
    QMenu* ID_BACKUP_RESTORE_MENU;
    QAction* ID_BACKUP_DATABASE;
    QAction* ID_RESTOR_BACKUP;
    QAction* mnuExit;
    QMenu* mnuForms;
    QAction* mnuPackInformation;
    QAction* mnuScouts;
    QAction* mnuAdults;
    QAction* mnuDenInfo;
    QAction* mnuInsigniaInfo;
    QAction* ID_Pack_Den_Positions;
    QAction* mnuAssignInsignias;
    QMenu* mnuReports;
    QAction* mnuRepAssignedAwards;
    QAction* mnuRepAwardList;
    QAction* mnuPurchaseList;
    QMenu* ID_ROSTERS;
    QAction* mnuRptScoutList;
    QAction* mnuRptAdultList;
    QAction* ID_COMBINED_ROSTER;
    QMenu* ID_WINDOWS_MENU;
    QMenu* mnuHelp;
    QAction* mnuHelpTopics;
    QAction* mnuAbout;

    // Runs each time the window becomes the active window.
    void MDIForm_Activate();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The main window's place: maximized on the screen, its restored frame
    // inside the screen's free area.
    void PlaceOnScreen();
    void MDIForm_Load();
    void mnuExit_Click();
    void ID_WINDOWS_MENU_Fill();

    bool upgrading_ = false;
    // Set after an upgrade that stopped: its own boxes give the activation
    // back when they close, which is no new activation of the window.
    bool holdUpgrade_ = false;
};
