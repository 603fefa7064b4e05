#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

// The program's SyncToDisk: fdatasync for a file, fsync for a folder.
int syncToDisk(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDWR);
    if (fd < 0)
        return errno;
    const int error = (folder ? ::fsync(fd) : ::fdatasync(fd)) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Writes the file `path`, the target or a copy of it, through to the disk.
void flushFile(const QString& path, const QString& target)
{
    if (const int error = SyncToDisk(path, false))
        throw fileError(error, QStringLiteral("writing"), target);
}

// Writes the entries of the target's folder through to the disk.
void flushFolderOf(const QString& target)
{
    if (const int error = SyncToDisk(QFileInfo(target).absolutePath(), true))
        throw fileError(error, QStringLiteral("writing the folder of"), target);
}

// The temporary file of a copy to `target`: the target's name followed by
// "." and six letters or digits in place of the X's.
const QString TempSuffix = QStringLiteral(".XXXXXX");

} // namespace

SyncToDiskFunction SyncToDisk = syncToDisk;

void RemoveCutCopies(const QString& folder, const QString& targetName)
{
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{%1}$").arg(TempSuffix.size() - 1));
    const QDir dir(folder);
    const QStringList names = dir.entryList({targetName + QStringLiteral(".*")}, QDir::Files | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (name.startsWith(targetName) && suffix.match(name.mid(targetName.size())).hasMatch())
            QFile::remove(dir.filePath(name));
    }
}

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

void OverwriteFile(const QString& source, const QString& target, bool flushToDisk)
{
    if (!QFileInfo(source).isFile())
        throw FileError{53, QStringLiteral("File not found: %1").arg(source)};
    std::error_code ec;
    std::filesystem::copy_file(nativePath(source), nativePath(target),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        throw fileError(ec.value(), QStringLiteral("copying to"), target);
    if (flushToDisk) {
        flushFile(target, target);
        flushFolderOf(target);
    }
}

// ---------------------------------------------------------------- StagedCopy

StagedCopy::StagedCopy(const QString& source, const QString& target)
    : target_(target)
{
    if (!QFileInfo(source).isFile())
        throw FileError{53, QStringLiteral("File not found: %1").arg(source)};
    {
        // A new file of a unique name in the target's folder.
        QTemporaryFile temp(target + TempSuffix);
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
    if (flushToDisk)
        flushFile(temp_, target_);
    std::error_code ec;
    std::filesystem::rename(nativePath(temp_), nativePath(target_), ec);
    if (ec)
        throw fileError(ec.value(), QStringLiteral("replacing"), target_);
    committed_ = true;
    if (flushToDisk)
        flushFolderOf(target_);
}
