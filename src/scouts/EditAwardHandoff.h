#pragma once
// The given award being edited, handed between the scout window's Edit
// button on its page "Awards" and the dialog frmEditAssignedAward. The window
// sets all of them before it shows the dialog; the dialog's Save hands the
// edited values back and sets EditAwardSaved. They keep their last values
// between edits.

#include <QString>
#include <QtGlobal>

// Assigned_SID of the given award being edited.
extern qint32 EditAssignedSID;
// The date given, as text.
extern QString EditDateAssigned;
extern qint16 EditQuantity;
// The award as the award grid shows it: name, " ", type.
extern QString EditAwardName;
// Insignia_SID of the award; the dialog's Save changes it when another award
// was chosen.
extern qint16 EditInsigniaSID;
// The dialog was closed by Save (false before the dialog is shown).
extern bool EditAwardSaved;
