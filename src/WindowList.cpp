// The program's windows, each in its slot (see core/Windows.h). This is the
// composition root: the one place that knows every window of every feature
// folder, so that core knows none of them.

#include "awards/dlgFindInsignia.h"
#include "awards/frmAddAdultAwards.h"
#include "awards/frmAddPellmark.h"
#include "awards/frmAssignInsignias.h"
#include "awards/frmInsigniaInfo.h"
#include "core/DatabaseMaintenance.h"
#include "core/Windows.h"
#include "core/dlgCalendar.h"
#include "core/dlgError.h"
#include "core/dlgHelp.h"
#include "core/frmAbout.h"
#include "core/frmDataBackup.h"
#include "core/frmRestorBackup.h"
#include "core/frmSplash.h"
#include "core/mdiPellmark.h"
#include "leaders/dlgAddAdults.h"
#include "leaders/dlgAddScouts.h"
#include "leaders/dlgAddDenLeaderAsign.h"
#include "leaders/dlgAddDenLeaderAsignEdit.h"
#include "leaders/dlgFindAdult.h"
#include "leaders/frmAdults.h"
#include "leaders/frmDenInfo.h"
#include "leaders/frmPackDenPositions.h"
#include "leaders/frmPackInformation.h"
#include "reports/dlgAdultList.h"
#include "reports/dlgAwardsList.h"
#include "reports/dlgCombinedRoster.h"
#include "reports/dlgReportSelect1.h"
#include "reports/dlgScoutList.h"
#include "reports/frmCreatePurchaseList.h"
#include "scouts/dlgFindScout.h"
#include "scouts/dlgSelectAdultLink.h"
#include "scouts/frmEditAssignedAward.h"
#include "scouts/frmScouts.h"

// Registers each window under a name, with the kind Windows opens it as and a factory that makes
// it. Each factory lambda builds a new instance on every call and hands it to whoever called, so
// no window is made here, only the recipe for it. A window opened by a name that is not registered
// here cannot be built from this list. The names match the class names, spelled as they stand.
void RegisterProgramWindows()
{
    using Windows::Register;

    // Start-up and the frame.
    Register(QStringLiteral("frmSplash"), WindowKind::TopLevel, [] { return new frmSplash; });
    // The frame registers as a top-level window like the splash, not as a child of anything.
    Register(QStringLiteral("mdiPellmark"), WindowKind::TopLevel, [] { return new mdiPellmark; });

    // Shared dialogs.
    Register(QStringLiteral("dlgError"), WindowKind::Modal, [] { return new dlgError; });
    // Shared modal dialogs, usable from any feature, since core includes none of their headers
    // itself.
    Register(QStringLiteral("dlgCalendar"), WindowKind::Modal, [] { return new dlgCalendar; });
    Register(QStringLiteral("frmAbout"), WindowKind::Modal, [] { return new frmAbout; });
    Register(QStringLiteral("dlgHelp"), WindowKind::Modal, [] { return new dlgHelp; });

    // File menu: backup, restore and repair of the database file.
    Register(QStringLiteral("frmDataBackup"), WindowKind::TopLevel, [] { return new frmDataBackup; });
    // Restore opens modally, while backup above opens as a top-level window.
    Register(QStringLiteral("frmRestorBackup"), WindowKind::Modal, [] { return new frmRestorBackup; });
    // Repair has no window: the menu command name is bound straight to the function, and Windows
    // runs it in place of opening a window.
    Windows::RegisterCommand(QStringLiteral("mnuRepairDatabase"), RepairDatabaseFile);

    // Forms menu.
    Register(QStringLiteral("frmPackInformation"), WindowKind::Child, [] { return new frmPackInformation; });
    // Child windows, one per record kind on the Forms menu; the kind keeps them apart from the
    // modal dialogs that they open themselves.
    Register(QStringLiteral("frmScouts"), WindowKind::Child, [] { return new frmScouts; });
    Register(QStringLiteral("frmAdults"), WindowKind::Child, [] { return new frmAdults; });
    Register(QStringLiteral("frmAssignInsignias"), WindowKind::Child, [] { return new frmAssignInsignias; });
    Register(QStringLiteral("frmDenInfo"), WindowKind::Child, [] { return new frmDenInfo; });
    Register(QStringLiteral("frmInsigniaInfo"), WindowKind::Child, [] { return new frmInsigniaInfo; });
    Register(QStringLiteral("frmPackDenPositions"), WindowKind::Child, [] { return new frmPackDenPositions; });

    // The award catalogue's find dialog.
    Register(QStringLiteral("dlgFindInsignia"), WindowKind::Modal, [] { return new dlgFindInsignia; });

    // The scout window's dialogs.
    Register(QStringLiteral("dlgFindScout"), WindowKind::Modal, [] { return new dlgFindScout; });
    // These dialogs are opened from inside the scout window, so they are registered as modal and
    // block that window until closed.
    Register(QStringLiteral("frmEditAssignedAward"), WindowKind::Modal, [] { return new frmEditAssignedAward; });
    Register(QStringLiteral("dlgSelectAdultLink"), WindowKind::Modal, [] { return new dlgSelectAdultLink; });
    Register(QStringLiteral("frmAddPellmark"), WindowKind::Modal, [] { return new frmAddPellmark; });

    // The adult window's dialogs.
    Register(QStringLiteral("dlgFindAdult"), WindowKind::Modal, [] { return new dlgFindAdult; });
    // The adult window's dialogs, registered the same way as the scout window's.
    Register(QStringLiteral("dlgAddDenLeaderAsign"), WindowKind::Modal, [] { return new dlgAddDenLeaderAsign; });
    Register(QStringLiteral("dlgAddDenLeaderAsignEdit"), WindowKind::Modal, [] { return new dlgAddDenLeaderAsignEdit; });
    Register(QStringLiteral("frmAddAdultAwards"), WindowKind::Modal, [] { return new frmAddAdultAwards; });

    // The den window's member pickers.
    Register(QStringLiteral("dlgAddScouts"), WindowKind::Modal, [] { return new dlgAddScouts; });
    // Pickers that the den window opens to add members to a den.
    Register(QStringLiteral("dlgAddAdults"), WindowKind::Modal, [] { return new dlgAddAdults; });

    // Reports menu.
    Register(QStringLiteral("dlgReportSelect1"), WindowKind::Modal, [] { return new dlgReportSelect1; });
    // Each report has its own selection dialog, all modal; the report engine itself runs after the
    // dialog's choice.
    Register(QStringLiteral("dlgAwardsList"), WindowKind::Modal, [] { return new dlgAwardsList; });
    Register(QStringLiteral("dlgScoutList"), WindowKind::Modal, [] { return new dlgScoutList; });
    Register(QStringLiteral("dlgAdultList"), WindowKind::Modal, [] { return new dlgAdultList; });
    Register(QStringLiteral("dlgCombinedRoster"), WindowKind::Modal, [] { return new dlgCombinedRoster; });
    Register(QStringLiteral("frmCreatePurchaseList"), WindowKind::Modal, [] { return new frmCreatePurchaseList; });
}
