#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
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
    case EEXIST:
        number = 58;
        text = QStringLiteral("File already exists");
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

// The temporary file of a copy to `target`: the target's name, the program's
// own marker, and six letters or digits.
const QString TempMarker = QStringLiteral(".~pellmark-copy-");
constexpr int TempRandomLength = 6;

long writeToDisk(int fd, const void* data, unsigned long size)
{
    return long(::write(fd, data, size));
}

// A file descriptor, closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes it: 0, or the error of a failed close (a write the system had
    // held back can fail only then).
    int close()
    {
        const int error = ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
        return error == EINTR ? 0 : error;
    }

private:
    int fd_;
};

Fd openSource(const QString& source)
{
    if (!QFileInfo(source).isFile())
        throw FileError{53, QStringLiteral("File not found: %1").arg(source)};
    Fd in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        throw fileError(errno, QStringLiteral("reading"), source);
    return in;
}

// Copies every byte of `in` to `out`, each write through WriteToDisk, and
// closes `out`. Failures name `target`, the file the user knows the copy by.
void copyBytes(Fd& in, Fd& out, const QString& source, const QString& target)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw fileError(errno, QStringLiteral("reading"), source);
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const long wrote = WriteToDisk(out.get(), buffer.data() + done, (unsigned long)(got - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote < 0)
                throw fileError(errno, QStringLiteral("copying to"), target);
            if (wrote == 0) // nothing taken: no room left
                throw fileError(ENOSPC, QStringLiteral("copying to"), target);
            done += wrote;
        }
    }
    if (const int error = out.close())
        throw fileError(error, QStringLiteral("copying to"), target);
}

// A new file of a unique temporary name beside `file`, made as any new file
// of the user's is made (0666 less the umask), open for writing.
Fd createTemp(const QString& file, const QString& target, QString* path)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        QString name = file + TempMarker;
        for (int i = 0; i < TempRandomLength; ++i)
            name += letters.at(int(QRandomGenerator::global()->bounded(qint64(letters.size()))));
        Fd out(::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (out.get() >= 0) {
            *path = name;
            return out;
        }
        error = errno;
    }
    throw fileError(error, QStringLiteral("creating a file in"), QFileInfo(target).absolutePath());
}

// Renames `from` to `to` only when nothing of that name is there; 0, or the
// error number (EEXIST when the name is taken).
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that rename: a second link, then the first goes.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno != EPERM && errno != ENOSYS)
        return errno;
    // Nor links: the name is checked, then taken.
    struct stat st {};
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

FileError LastFileError(const QString& what, const QString& path)
{
    return fileError(errno ? errno : EIO, what, path);
}

SyncToDiskFunction SyncToDisk = syncToDisk;
WriteToDiskFunction WriteToDisk = writeToDisk;

QString LinkedFile(const QString& path)
{
    QString file = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(file);
        if (!info.isSymLink())
            break;
        file = info.symLinkTarget();
    }
    return file;
}

void RemoveCutCopies(const QString& folder, const QString& targetName)
{
    const QRegularExpression cut(QStringLiteral("^%1%2[A-Za-z0-9]{%3}$")
                                     .arg(QRegularExpression::escape(targetName), QRegularExpression::escape(TempMarker))
                                     .arg(TempRandomLength));
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
        if (cut.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
}

void RemoveCutCopiesOf(const QString& target)
{
    const QFileInfo file(target);
    RemoveCutCopies(file.absolutePath(), file.fileName());
    const QFileInfo linked(LinkedFile(target));
    if (linked.absoluteFilePath() != file.absoluteFilePath())
        RemoveCutCopies(linked.absolutePath(), linked.fileName());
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
    Fd in = openSource(source);
    Fd out(::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (out.get() < 0)
        throw fileError(errno, QStringLiteral("copying to"), target);
    copyBytes(in, out, source, target);
    if (flushToDisk) {
        flushFile(target, target);
        flushFolderOf(LinkedFile(target));
    }
}

// ---------------------------------------------------------------- StagedCopy

StagedCopy::StagedCopy(const QString& source, const QString& target)
    : target_(target), file_(LinkedFile(target))
{
    Fd in = openSource(source);
    Fd out = createTemp(file_, target_, &temp_);
    try {
        copyBytes(in, out, source, target_);
    } catch (const FileError&) {
        QFile::remove(temp_);
        throw;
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
    putInPlace(file_, target_, flushToDisk, true);
}

void StagedCopy::CommitNew(const QString& path, bool flushToDisk)
{
    putInPlace(path, path, flushToDisk, false);
}

void StagedCopy::putInPlace(const QString& path, const QString& shownAs, bool flushToDisk, bool replace)
{
    if (flushToDisk)
        flushFile(temp_, shownAs);
    const QByteArray from = QFile::encodeName(temp_), to = QFile::encodeName(path);
    const int error = replace ? (::rename(from.constData(), to.constData()) == 0 ? 0 : errno)
                              : renameNoReplace(from, to);
    if (error)
        throw fileError(error, replace ? QStringLiteral("replacing") : QStringLiteral("making"), shownAs);
    committed_ = true;
    if (flushToDisk)
        flushFolderOf(path);
}
