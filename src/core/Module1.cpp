/*
 * Storage for the program-wide state declared in Module1.h; the number starts at zero and the flag
 * false.
 */
#include "core/Module1.h"

dao::Database MainDB;
QString AppFolder;
QString OldDbFileName;
QString DbFileName;
QString CalendarDate;
long ErrNumber = 0;
QString ErrSource;
QString ErrDescription;
QString ErrType;
QString ErrMessage;
FileSystemObject FileSys;
bool UpgradeNeeded = false;
