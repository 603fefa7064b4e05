#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The error of a failed file operation, numbered as the classic file-system
// object numbers them.
FileError fileError(int code, const QString& what, const QString& path)
{
    long number = 75; // Path/File access error
    QString text = QStringLiteral("Path/File access error");
    switch (code) {
    case ENOENT:
        number = 53;
        text = QStringLiteral("File not found");
        break;
    case ENOTDIR:
        number = 76;
        text = QStringLiteral("Path not found");
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        number = 70;
        text = QStringLiteral("Permission denied");
        break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        number = 61;
        text = QStringLiteral("Disk full");
        break;
    case EIO:
        number = 57;
        text = QStringLiteral("Device I/O error");
        break;
    default:
        break;
    }
    const QString detail = QString::fromLocal8Bit(std::strerror(code));
    return FileError{number, QStringLiteral("%1 %2 %3 (%4)").arg(text, what, path, detail)};
}

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Writes the file's data, or the folder's entries, through to the disk.
bool syncPath(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDWR);
    if (fd < 0)
        return false;
    const bool ok = (folder ? ::fsync(fd) : ::fdatasync(fd)) == 0;
    ::close(fd);
    return ok;
}

} // namespace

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

void OverwriteFile(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        throw FileError{53, QStringLiteral("File not found: %1").arg(source)};
    std::error_code ec;
    std::filesystem::copy_file(nativePath(source), nativePath(target),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        throw fileError(ec.value(), QStringLiteral("copying to"), target);
}

// ---------------------------------------------------------------- StagedCopy

StagedCopy::StagedCopy(const QString& source, const QString& target)
    : target_(target)
{
    if (!QFileInfo(source).isFile())
        throw FileError{53, QStringLiteral("File not found: %1").arg(source)};
    {
        // A new file of a unique name in the target's folder.
        QTemporaryFile temp(target + QStringLiteral(".XXXXXX"));
        temp.setAutoRemove(false);
        if (!temp.open())
            throw fileError(errno ? errno : EACCES, QStringLiteral("creating a file in"),
                            QFileInfo(target).absolutePath());
        temp_ = temp.fileName();
    }
    std::error_code ec;
    std::filesystem::copy_file(nativePath(source), nativePath(temp_),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        QFile::remove(temp_);
        throw fileError(ec.value(), QStringLiteral("copying to"), target);
    }
    size_ = QFileInfo(temp_).size();
}

StagedCopy::~StagedCopy()
{
    if (!committed_)
        QFile::remove(temp_);
}

void StagedCopy::Commit(bool flushToDisk)
{
    if (flushToDisk && !syncPath(temp_, false))
        throw fileError(errno, QStringLiteral("writing"), target_);
    std::error_code ec;
    std::filesystem::rename(nativePath(temp_), nativePath(target_), ec);
    if (ec)
        throw fileError(ec.value(), QStringLiteral("replacing"), target_);
    committed_ = true;
    if (flushToDisk && !syncPath(QFileInfo(target_).absolutePath(), true))
        throw fileError(errno, QStringLiteral("writing the folder of"), target_);
}
