#pragma once
// The file operations the program needs: existence, size, delete and a
// drive's free space, and copies put in place whole (StagedCopy). Database
// files are copied through platform/dao/DatabaseFile.h.

#include <QByteArray>
#include <QString>

#include <cstdint>

class FileSystemObject {
public:
    bool FileExists(const QString& path) const;
    bool FolderExists(const QString& path) const;
    std::int64_t FileSize(const QString& path) const; // -1 when missing
    void DeleteFile(const QString& path) const;
    std::int64_t FreeSpace(const QString& folder) const; // bytes free on its volume
};

// A copy straight over the target's own bytes, for when the volume has room
// for only one of the two. A failed or cut copy leaves the target damaged.
// With `flushToDisk` the bytes are written through to the disk, and the
// folder's entry after them, before the constructor returns. A target that
// is not there yet is made as any new file of the user's (read and write for
// its owner, as the umask allows); one that is keeps its permissions. Throws
// FileError on failure. From `bytes` in place of a source file when `source`
// is empty.
// The target stays open until this goes: its bytes are written and flushed
// through that one descriptor. Closing any descriptor of a file drops every
// lock the process holds on it (POSIX record locks, SQLite's among them), so
// a lock taken on the target before lasts while this lives, and is released
// only after it has gone.
class OverwrittenFile {
public:
    OverwrittenFile(const QString& source, const QString& target, bool flushToDisk = false,
                    const QByteArray& bytes = {});
    ~OverwrittenFile();
    OverwrittenFile(const OverwrittenFile&) = delete;
    OverwrittenFile& operator=(const OverwrittenFile&) = delete;

private:
    int fd_ = -1;
};

// Writes bytes of a copy to the open file `fd`, as write(2) does: the number
// written, or -1 with errno set. Every write of a copy goes through this one
// function, which tests replace to make a write fail (a full disk).
using WriteToDiskFunction = long (*)(int fd, const void* data, unsigned long size);
extern WriteToDiskFunction WriteToDisk;

// Writes a file's data (or, with `folder`, a folder's entries) through to the
// disk, through `fd`, a descriptor open on it (`path` names it); 0 when done,
// else the system's error number. Every flush to disk goes through this one
// function, which tests replace to make a flush fail.
using SyncToDiskFunction = int (*)(int fd, const QString& path, bool folder);
extern SyncToDiskFunction SyncToDisk;

// Removes what a copy to `targetName` in `folder` leaves there when it is cut
// off (the program killed, the power cut): the temporary files of StagedCopy,
// named `targetName` followed by the program's own marker ".~pellmark-copy-"
// and six letters or digits, a name no one types by hand. Nothing else is
// touched, however much it looks like one; a file that cannot be removed
// stays for the next time.
void RemoveCutCopies(const QString& folder, const QString& targetName);
// Removes what copies to the file `target` left when they were cut off: those
// beside it, and, when it is a link, those beside the file it points to,
// which is where a copy to it is made (StagedCopy), whatever that file's name
// and folder.
void RemoveCutCopiesOf(const QString& target);

struct FileError {
    long Number;
    QString Description;
};

// The error of the operation on a file that has just failed, from the
// system's error number (errno; EIO when none is set), numbered as the
// classic file-system object numbers them (61 "Disk full" for a volume
// without room, 70 "Permission denied", ...), its text naming what was done
// (`what`) and the file.
FileError LastFileError(const QString& what, const QString& path);

// The file a path names: a symbolic link followed to the file it points to
// (through every link of a chain); any other path as it is.
QString LinkedFile(const QString& path);

// A copy of a file made beside its target: the bytes go to a new temporary
// file in the target's folder, and Commit() renames that file over the
// target in one step. Until then the target is untouched, and a copy that is
// never committed is removed again, so a failed or cut copy leaves the
// target as it was. A target that is a symbolic link stays one: the copy is
// made beside the file it points to and replaces that file. The copy gets
// the permissions of any new file of the user's (read and write for its
// owner, as the umask allows), whatever the source's. Throws FileError on
// failure, naming the target as given. From `bytes` in place of a source
// file when `source` is empty.
class StagedCopy {
public:
    StagedCopy(const QString& source, const QString& target, const QByteArray& bytes = {});
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    const QString& Path() const { return temp_; } // the temporary file
    const QString& Target() const { return file_; } // the file it replaces
    std::int64_t Size() const { return size_; }   // bytes copied

    // Renames the copy over the target. With `flushToDisk` the copy's bytes
    // are written through to the disk first and the folder's entry after the
    // rename, so a power cut cannot leave the target without its content.
    void Commit(bool flushToDisk = false);
    // Puts the copy in place as a new file `path` in the target's folder,
    // never over another: throws FileError 58 when a file of that name is
    // there, and leaves it as it was.
    void CommitNew(const QString& path, bool flushToDisk = false);

private:
    void putInPlace(const QString& path, const QString& shownAs, bool flushToDisk, bool replace);

    QString target_; // as given, for messages
    QString file_;   // the file the copy replaces
    QString temp_;
    int fd_ = -1; // the temporary file, open until it is put in place
    std::int64_t size_ = 0;
    bool committed_ = false;
};
