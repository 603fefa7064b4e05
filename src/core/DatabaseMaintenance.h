#pragma once
// What the File menu's maintenance commands share: the windows they close
// before they work on the database file, MainDB closed and opened again
// around that work, the repair itself, and the backup's file name, free space
// and error lines.

#include "core/Module1.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Whether AppFolder names the program's folder: the absolute path of a
// folder that exists. The system gives an empty name for the folder of a
// program whose folder's name, or that of a folder above it, is not valid
// text (bytes of another encoding, from an old archive).
bool ProgramFolderKnown();
// The plain message that the program cannot name its own folder, and where
// to move it.
QString ProgramFolderUnknownNotice();
// Says so under `title` and returns false when the program cannot name its
// folder: start-up then opens nothing, and backup, restore, repair and the
// upgrade refuse, so that no file outside the program's folder is made or
// changed (every path in it would lead elsewhere, an empty name to the root
// of the file system).
bool CheckProgramFolder(const QString& title);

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
// backup) leave when a stop cuts them off, and, for each of those names that
// is a link, those beside the file it points to. Start-up calls it on the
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
