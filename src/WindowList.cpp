// The program's windows, each in its slot (see core/Windows.h). This is the
// composition root: the one place that knows every window of every feature
// folder, so that core knows none of them.

#include "awards/dlgFindInsignia.h"
#include "awards/frmAssignInsignias.h"
#include "awards/frmInsigniaInfo.h"
#include "core/Windows.h"
#include "core/dlgCalendar.h"
#include "core/dlgError.h"
#include "core/dlgHelp.h"
#include "core/frmAbout.h"
#include "core/frmSplash.h"
#include "core/mdiPellmark.h"
#include "leaders/dlgAddAdults.h"
#include "leaders/dlgAddScouts.h"
#include "leaders/frmDenInfo.h"
#include "leaders/frmPackDenPositions.h"
#include "reports/frmCreatePurchaseList.h"
#include "scouts/dlgFindScout.h"
#include "scouts/frmEditAssignedAward.h"
#include "scouts/frmScouts.h"

void RegisterProgramWindows()
{
    using Windows::Register;

    // Start-up and the frame.
    Register(QStringLiteral("frmSplash"), WindowKind::TopLevel, [] { return new frmSplash; });
    Register(QStringLiteral("mdiPellmark"), WindowKind::TopLevel, [] { return new mdiPellmark; });

    // Shared dialogs.
    Register(QStringLiteral("dlgError"), WindowKind::Modal, [] { return new dlgError; });
    Register(QStringLiteral("dlgCalendar"), WindowKind::Modal, [] { return new dlgCalendar; });
    Register(QStringLiteral("frmAbout"), WindowKind::Modal, [] { return new frmAbout; });
    Register(QStringLiteral("dlgHelp"), WindowKind::Modal, [] { return new dlgHelp; });

    // Forms menu.
    Register(QStringLiteral("frmScouts"), WindowKind::Child, [] { return new frmScouts; });
    Register(QStringLiteral("frmAssignInsignias"), WindowKind::Child, [] { return new frmAssignInsignias; });
    Register(QStringLiteral("frmDenInfo"), WindowKind::Child, [] { return new frmDenInfo; });
    Register(QStringLiteral("frmInsigniaInfo"), WindowKind::Child, [] { return new frmInsigniaInfo; });
    Register(QStringLiteral("frmPackDenPositions"), WindowKind::Child, [] { return new frmPackDenPositions; });

    // The award catalogue's find dialog.
    Register(QStringLiteral("dlgFindInsignia"), WindowKind::Modal, [] { return new dlgFindInsignia; });

    // The scout window's dialogs.
    Register(QStringLiteral("dlgFindScout"), WindowKind::Modal, [] { return new dlgFindScout; });
    Register(QStringLiteral("frmEditAssignedAward"), WindowKind::Modal, [] { return new frmEditAssignedAward; });

    // The den window's member pickers.
    Register(QStringLiteral("dlgAddScouts"), WindowKind::Modal, [] { return new dlgAddScouts; });
    Register(QStringLiteral("dlgAddAdults"), WindowKind::Modal, [] { return new dlgAddAdults; });

    // Reports menu.
    Register(QStringLiteral("frmCreatePurchaseList"), WindowKind::Modal, [] { return new frmCreatePurchaseList; });

    // The main window's menus show these by name once they are registered here:
    //   Forms menu, WindowKind::Child: frmPackInformation, frmScouts, frmAdults,
    //     frmDenInfo, frmInsigniaInfo, frmPackDenPositions, frmAssignInsignias
    //   Reports menu, WindowKind::Modal: dlgReportSelect1, dlgAwardsList,
    //     frmCreatePurchaseList, dlgScoutList, dlgAdultList, dlgCombinedRoster
    //   File menu: frmDataBackup (WindowKind::TopLevel), frmRestorBackup
    //     (WindowKind::Modal), and the command "mnuRepairDatabase"
    //     (Windows::RegisterCommand)
}
