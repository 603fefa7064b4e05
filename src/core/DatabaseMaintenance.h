#pragma once
// What the File menu's maintenance commands share: the windows they close
// before they work on the database file, MainDB closed and opened again
// around that work, the repair itself, and the backup's file name, free space
// and error lines.

#include "core/Module1.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The record and work windows that keep record sets on the database file, in
// the order backup, restore and repair close them.
const QStringList& DatabaseWindows();
// Closes the open ones in that order, through their slots and without any
// question (unsaved changes are lost), then closes MainDB.
void CloseDatabaseWindowsAndMainDB();
// Opens MainDB again on AppFolder + DbFileName; the error when it failed.
PendingError ReopenMainDB();

// The File menu's "Repair Database": closes the windows and MainDB, checks
// the file's integrity and rebuilds it when it passes or when only indexes
// are damaged (rebuilt from their tables first; a file whose table data is
// damaged is reported and left as it is), then opens MainDB again in every
// case. No question, and no message when it succeeds.
void RepairDatabaseFile();

// Removes from `folder` the temporary files that copies of the program's own
// (of the database, the previous layout's file and its kept copy, and the
// backup) leave when a stop cuts them off, and those beside the file the
// database's name links to when it is a link. Start-up calls it on the
// program's folder.
void RemoveCutDatabaseCopies(const QString& folder);

// The backup file in `folder`: the folder followed by "/Dravenly11_Backup".
QString BackupFileIn(const QString& folder);

// Throws DaoError 3049, whose text points the user to the File menu's repair,
// when the database file at `path` fails SQLite's integrity check; a backup
// is made only of a sound file.
void CheckSoundBeforeBackup(const QString& path);

// The bytes the user may still write on the volume that holds `folder`
// (QStorageInfo::bytesAvailable); -1 when it cannot be read. Backup reads
// the free space through this one function, which tests replace.
using FreeSpaceFunction = std::int64_t (*)(const QString& folder);
extern FreeSpaceFunction BackupFreeSpace;

// The lines of the backup's and the restore's error report that name the
// error: "Error: " and its description, a line break, "Error Number: " and
// its number, written with a leading blank when it is not negative.
QString ErrorReportLines(const PendingError& error);
