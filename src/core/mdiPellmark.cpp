/*
 * Builds the main window: a QMdiArea as the central widget and a menu bar whose items either show
 * a window registered by name through Windows::Show, run a named command, or call this class's own
 * slots. The constructor builds every menu, sets the area's scroll policy, places the window on
 * the primary screen and runs MDIForm_Load last. Activation events drive MDIForm_Activate, which
 * starts a pending database update, guarded by upgrading_ and holdUpgrade_. Closing first closes
 * each child window and keeps the main window open while any child stays visible, and the Window
 * menu is rebuilt from the open children each time it drops down.
 */
#include "core/mdiPellmark.h"

#include "core/DatabaseLayout.h"
#include "core/Module1.h"
#include "core/Windows.h"
#include "platform/MsgBox.h"
#include "platform/Named.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace {

// Creates a menu owned by `parent` and gives the menu and its menuAction the same object name, so
// either can be found by it; the menu goes under `under` when one is given, else straight onto the
// bar.
QMenu* addMenu(QWidget* parent, QMenu* under, QMenuBar* bar, const char* name, const QString& caption)
{
    auto menu = named(new QMenu(caption, parent), name);
    named(menu->menuAction(), name);
    if (under)
        under->addMenu(menu);
    else
        bar->addMenu(menu);
    return menu;
}

QAction* addItem(QMenu* under, const char* name, const QString& caption)
{
    // addAction creates the action inside `under`, so that menu owns it; only its object name is
    // set here.
    return named(under->addAction(caption), name);
}

// A menu item that shows the window of that name from its slot; it does
// nothing while no window is registered under the name.
QAction* addWindowItem(QMenu* under, const char* name, const QString& caption, const char* window)
{
    QAction* item = addItem(under, name, caption);
    // The window name is copied into a QString that the lambda captures by value.
    const QString slot = QString::fromLatin1(window);
    // The action is the connection's context object, so the connection ends when the action is
    // destroyed.
    QObject::connect(item, &QAction::triggered, item, [slot] { Windows::Show(slot); });
    return item;
}

} // namespace

mdiPellmark::mdiPellmark(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiPellmark"));
    setWindowTitle(QStringLiteral("Quentara"));

    mdiArea = named(new QMdiArea(this), "mdiArea");
    setCentralWidget(mdiArea);

    QMenuBar* bar = menuBar();
    // Binds this window and the bar, so each call names only the menu, its caption and, for a
    // submenu, the menu it goes under.
    auto menu = [&](const char* name, const QString& caption, QMenu* under = nullptr) {
        return addMenu(this, under, bar, name, caption);
    };

    ID_TEST_MENU = menu("ID_TEST_MENU", QStringLiteral("Test Menu"));
    ID_DB_11_UPDATE = addItem(ID_TEST_MENU, "ID_DB_11_UPDATE", QStringLiteral("Database Update from 1.0 to 1.1"));
    // Disabling the Test Menu's own action below keeps this item out of reach from the bar.
    connect(ID_DB_11_UPDATE, &QAction::triggered, this, [] { RunReported([] { ApplyDatabaseUpdates(); }); });
    // The test menu stays shut.
    ID_TEST_MENU->menuAction()->setEnabled(false);

    mnuFile = menu("mnuFile", QStringLiteral("&File"));
    mnuRepairDatabase = addItem(mnuFile, "mnuRepairDatabase", QStringLiteral("Repair Database"));
    // Unlike the window items, this one runs a named command instead of showing a window.
    connect(mnuRepairDatabase, &QAction::triggered, this,
            [] { Windows::RunCommand(QStringLiteral("mnuRepairDatabase")); });
    // Passing mnuFile makes this a submenu of File rather than an entry on the bar.
    ID_BACKUP_RESTORE_MENU = menu("ID_BACKUP_RESTORE_MENU", QStringLiteral("Backup/Restore Menu"), mnuFile);
    ID_BACKUP_DATABASE = addWindowItem(ID_BACKUP_RESTORE_MENU, "ID_BACKUP_DATABASE",
                                       QStringLiteral("&Backup Database..."), "frmDataBackup");
    ID_RESTOR_BACKUP = addWindowItem(ID_BACKUP_RESTORE_MENU, "ID_RESTOR_BACKUP",
                                     QStringLiteral("Restore Database..."), "frmRestorBackup");
    mnuFile->addSeparator();
    mnuExit = addItem(mnuFile, "mnuExit", QStringLiteral("&Exit Norvel"));
    connect(mnuExit, &QAction::triggered, this, &mdiPellmark::mnuExit_Click);

    mnuForms = menu("mnuForms", QStringLiteral("F&orms"));
    mnuPackInformation = addWindowItem(mnuForms, "mnuPackInformation", QStringLiteral("&Pack Information ..."),
                                       "frmPackInformation");
    mnuScouts = addWindowItem(mnuForms, "mnuScouts", QStringLiteral("&Scouts ..."), "frmScouts");
    mnuAdults = addWindowItem(mnuForms, "mnuAdults", QStringLiteral("Ad&ults ..."), "frmAdults");
    mnuDenInfo = addWindowItem(mnuForms, "mnuDenInfo", QStringLiteral("&Den Information ..."), "frmDenInfo");
    mnuInsigniaInfo = addWindowItem(mnuForms, "mnuInsigniaInfo", QStringLiteral("A&ward Information ..."),
                                    "frmInsigniaInfo");
    ID_Pack_Den_Positions = addWindowItem(mnuForms, "ID_Pack_Den_Positions",
                                          QStringLiteral("Pack and Den Positoins ..."), "frmPackDenPositions");
    mnuAssignInsignias = addWindowItem(mnuForms, "mnuAssignInsignias", QStringLiteral("&Assign Awards ..."),
                                       "frmAssignInsignias");

    mnuReports = menu("mnuReports", QStringLiteral("&Reports"));
    mnuRepAssignedAwards = addWindowItem(mnuReports, "mnuRepAssignedAwards", QStringLiteral("&Assigned Awards"),
                                         "dlgReportSelect1");
    mnuRepAwardList = addWindowItem(mnuReports, "mnuRepAwardList", QStringLiteral("Awards &List"), "dlgAwardsList");
    mnuPurchaseList = addWindowItem(mnuReports, "mnuPurchaseList", QStringLiteral("&Purchase List"),
                                    "frmCreatePurchaseList");
    ID_ROSTERS = menu("ID_ROSTERS", QStringLiteral("&Rosters"), mnuReports);
    mnuRptScoutList = addWindowItem(ID_ROSTERS, "mnuRptScoutList", QStringLiteral("Scout Roster"), "dlgScoutList");
    mnuRptAdultList = addWindowItem(ID_ROSTERS, "mnuRptAdultList", QStringLiteral("Adult Roster"), "dlgAdultList");
    ID_COMBINED_ROSTER = addWindowItem(ID_ROSTERS, "ID_COMBINED_ROSTER", QStringLiteral("Combined Roster"),
                                       "dlgCombinedRoster");

    ID_WINDOWS_MENU = menu("ID_WINDOWS_MENU", QStringLiteral("&Window"));
    // The Window menu has no fixed items: it is rebuilt just before each drop-down.
    connect(ID_WINDOWS_MENU, &QMenu::aboutToShow, this, &mdiPellmark::ID_WINDOWS_MENU_Fill);

    mnuHelp = menu("mnuHelp", QStringLiteral("&Help"));
    mnuHelpTopics = addWindowItem(mnuHelp, "mnuHelpTopics", QStringLiteral("&Norvel Help Topics"), "dlgHelp");
    mnuAbout = addWindowItem(mnuHelp, "mnuAbout", QStringLiteral("&About"), "frmAbout");

    // The child windows' frames are moved in; what still runs past the
    // area's right or bottom edge is reached by scrolling.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PlaceOnScreen();

    MDIForm_Load();
}

void mdiPellmark::PlaceOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The restored size: centred, its whole frame (caption bar included)
    // inside the screen's free area.
    const QRect avail = screen->availableGeometry();
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    // The frame's estimate: the MDI frame width on each side, plus the caption bar's height on
    // top.
    const QSize frame(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    // Example: a free area of 1920x1040 gives 1680x910; with a border of 4 and a caption of 30 the
    // frame is 8x38, and the bound 1912x1002 does not cut it. The bound only bites when an eighth
    // of the area is smaller than the frame.
    const QSize size = QSize(avail.width() * 7 / 8, avail.height() * 7 / 8).boundedTo(avail.size() - frame);
    resize(size);
    // Centring the size-plus-frame rectangle puts the frame's top-left where the whole frame,
    // caption bar included, sits in the middle of the free area.
    move(avail.center() - QRect(QPoint(), size + frame).center());
    // The record windows are as large as their fields need: the main window
    // opens maximized, so that each of them opens whole in it.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void mdiPellmark::MDIForm_Load()
{
    setCursor(Qt::ArrowCursor);
}

bool mdiPellmark::event(QEvent* e)
{
    // The base class handles every event first, and its result is returned unchanged.
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        MDIForm_Activate();
    else if (e->type() == QEvent::WindowDeactivate && !upgrading_)
        holdUpgrade_ = false;
    return handled;
}

void mdiPellmark::MDIForm_Activate()
{
    // Returns when no update is pending, one is running (activation re-entered through a box it
    // shows), or a stopped one is held.
    if (!UpgradeNeeded || upgrading_ || holdUpgrade_)
        return;
    upgrading_ = true;
    UpdateDatabase();
    upgrading_ = false;
    // If UpgradeNeeded is still set, the update stopped; the hold keeps the activation its closing
    // boxes give back from starting it again at once.
    holdUpgrade_ = UpgradeNeeded;
}

void mdiPellmark::mnuExit_Click()
{
    // Only Yes closes, and close() then goes through closeEvent.
    if (MsgBox(QStringLiteral("Exit Quentara (Norvel)"), vbYesNo, QStringLiteral("Exit")) == vbYes)
        close();
}

void mdiPellmark::closeEvent(QCloseEvent* e)
{
    // The child windows are unloaded first; one that stays open keeps the
    // main window open too.
    mdiArea->closeAllSubWindows();
    // closeAllSubWindows lets each child refuse; a child that is still not hidden refused, so the
    // close event is ignored and the main window stays open.
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        if (!sub->isHidden()) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

void mdiPellmark::ID_WINDOWS_MENU_Fill()
{
    // clear() deletes the old entries this menu owns, and their connections go with them.
    ID_WINDOWS_MENU->clear();
    QMdiSubWindow* active = mdiArea->activeSubWindow();
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        // Hidden child windows get no entry.
        if (sub->isHidden())
            continue;
        QString caption = sub->windowTitle();
        // Ampersands are doubled so a caption such as "A & B" shows as written instead of marking
        // a shortcut key.
        QAction* item = ID_WINDOWS_MENU->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setCheckable(true);
        item->setChecked(sub == active);
        // The QPointer becomes null if the child window is destroyed while the entry still exists;
        // clicking the entry then does nothing.
        connect(item, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub) {
                // A minimized child window is restored before it is activated, so it shows in the
                // area.
                if (sub->isMinimized())
                    sub->showNormal();
                mdiArea->setActiveSubWindow(sub);
            }
        });
    }
    // A menu without entries would drop down as an empty strip.
    if (ID_WINDOWS_MENU->isEmpty())
        ID_WINDOWS_MENU->addAction(NoOpenWindows)->setEnabled(false);
}
