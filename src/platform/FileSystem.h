#pragma once
// The file operations the program needs: existence, size, copy, delete and
// a drive's free space.

#include <QString>

#include <cstdint>

class FileSystemObject {
public:
    bool FileExists(const QString& path) const;
    bool FolderExists(const QString& path) const;
    std::int64_t FileSize(const QString& path) const; // -1 when missing
    // Copies through a temporary file in the target's folder that is renamed
    // into place, so a copy cut short never leaves a partial file under the
    // target's name. Throws FileError on failure.
    void CopyFile(const QString& source, const QString& target, bool overwrite = true) const;
    void DeleteFile(const QString& path) const;
    std::int64_t FreeSpace(const QString& folder) const; // bytes free on its volume
};

struct FileError {
    long Number;
    QString Description;
};
