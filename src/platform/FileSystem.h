#pragma once
// The file operations the program needs: existence, size, delete and a
// drive's free space, and copies put in place whole (StagedCopy). Database
// files are copied through platform/dao/DatabaseFile.h.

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

// Copies straight over the target's own bytes, for when the volume has room
// for only one of the two. A failed or cut copy leaves the target damaged.
// With `flushToDisk` the bytes are written through to the disk, and the
// folder's entry after them, before it returns. Throws FileError on failure.
void OverwriteFile(const QString& source, const QString& target, bool flushToDisk = false);

// Writes a file's data (or, with `folder`, a folder's entries) through to the
// disk; 0 when done, else the system's error number. Every flush to disk goes
// through this one function, which tests replace to make a flush fail.
using SyncToDiskFunction = int (*)(const QString& path, bool folder);
extern SyncToDiskFunction SyncToDisk;

// Removes what a copy to `targetName` in `folder` leaves there when it is cut
// off (the program killed, the power cut): the temporary files of StagedCopy,
// named `targetName` followed by "." and six letters or digits. Nothing else
// is touched; a file that cannot be removed stays for the next time.
void RemoveCutCopies(const QString& folder, const QString& targetName);

struct FileError {
    long Number;
    QString Description;
};

// A copy of a file made beside its target: the bytes go to a new temporary
// file in the target's folder, and Commit() renames that file over the
// target in one step. Until then the target is untouched, and a copy that is
// never committed is removed again, so a failed or cut copy leaves the
// target as it was. Throws FileError on failure.
class StagedCopy {
public:
    StagedCopy(const QString& source, const QString& target);
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    const QString& Path() const { return temp_; } // the temporary file
    const QString& Target() const { return target_; }
    std::int64_t Size() const { return size_; }   // bytes copied

    // Renames the copy over the target. With `flushToDisk` the copy's bytes
    // are written through to the disk first and the folder's entry after the
    // rename, so a power cut cannot leave the target without its content.
    void Commit(bool flushToDisk = false);

private:
    QString target_;
    QString temp_;
    std::int64_t size_ = 0;
    bool committed_ = false;
};
