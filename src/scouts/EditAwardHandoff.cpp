/*
 * Defines the award hand-off variables, starting at zero, empty and false.
 */
#include "scouts/EditAwardHandoff.h"

qint32 EditAssignedSID = 0;
QString EditDateAssigned;
qint16 EditQuantity = 0;
QString EditAwardName;
qint16 EditInsigniaSID = 0;
bool EditAwardSaved = false;
