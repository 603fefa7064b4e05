#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

bool FileSystemObject::FileExists(const QString& path) const
{
    QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

bool FileSystemObject::FolderExists(const QString& path) const
{
    return QFileInfo(path).isDir();
}

std::int64_t FileSystemObject::FileSize(const QString& path) const
{
    QFileInfo fi(path);
    return fi.exists() ? fi.size() : -1;
}

void FileSystemObject::CopyFile(const QString& source, const QString& target, bool overwrite) const
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError{53, QStringLiteral("File not found: %1").arg(source)};
    if (!overwrite && QFileInfo::exists(target))
        throw FileError{58, QStringLiteral("File already exists: %1").arg(target)};
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw FileError{75, QStringLiteral("Path/File access error: %1").arg(target)};
    char buf[1 << 16];
    for (;;) {
        const qint64 n = in.read(buf, sizeof buf);
        if (n < 0)
            throw FileError{57, QStringLiteral("Device I/O error reading %1").arg(source)};
        if (n == 0)
            break;
        if (out.write(buf, n) != n) {
            out.cancelWriting();
            throw FileError{61, QStringLiteral("Disk full writing %1").arg(target)};
        }
    }
    if (!out.commit())
        throw FileError{75, QStringLiteral("Path/File access error: %1").arg(target)};
}

void FileSystemObject::DeleteFile(const QString& path) const
{
    if (!QFileInfo::exists(path))
        throw FileError{53, QStringLiteral("File not found: %1").arg(path)};
    if (!QFile::remove(path))
        throw FileError{70, QStringLiteral("Permission denied: %1").arg(path)};
}

std::int64_t FileSystemObject::FreeSpace(const QString& folder) const
{
    QStorageInfo info(folder);
    return info.isValid() ? info.bytesAvailable() : -1;
}
