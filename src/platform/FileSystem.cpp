#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>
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
int syncToDisk(int fd, const QString&, bool folder)
{
    return (folder ? ::fsync(fd) : ::fdatasync(fd)) == 0 ? 0 : errno;
}

// Writes the file `path`, the target or a copy of it, open as `fd`, through
// to the disk.
void flushFile(int fd, const QString& path, const QString& target)
{
    if (const int error = SyncToDisk(fd, path, false))
        throw fileError(error, QStringLiteral("writing"), target);
}

// Writes the entries of the target's folder through to the disk. (Closing
// a folder's descriptor drops no lock of a file in it.)
void flushFolderOf(const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = fd < 0 ? errno : SyncToDisk(fd, folder, true);
    if (fd >= 0)
        ::close(fd);
    if (error)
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
    Fd& operator=(Fd&& o) noexcept
    {
        std::swap(fd_, o.fd_);
        return *this;
    }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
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

// What a copy reads: the file `source`, or, when that is empty, `bytes`.
class CopyInput {
public:
    CopyInput(const QString& source, const QByteArray& bytes)
        : source_(source), bytes_(bytes)
    {
        if (source.isEmpty())
            return;
        if (!QFileInfo(source).isFile())
            throw FileError{53, QStringLiteral("File not found: %1").arg(source)};
        fd_ = Fd(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
        if (fd_.get() < 0)
            throw fileError(errno, QStringLiteral("reading"), source);
    }

    // The next bytes, at most `size` of them, into `buffer`: their number,
    // 0 at the end.
    qint64 read(char* buffer, qint64 size)
    {
        if (source_.isEmpty()) {
            const qint64 got = std::min(size, qint64(bytes_.size()) - done_);
            std::memcpy(buffer, bytes_.constData() + done_, size_t(got));
            done_ += got;
            return got;
        }
        for (;;) {
            const ssize_t got = ::read(fd_.get(), buffer, size_t(size));
            if (got >= 0)
                return got;
            if (errno != EINTR)
                throw fileError(errno, QStringLiteral("reading"), source_);
        }
    }

private:
    QString source_;
    QByteArray bytes_;
    qint64 done_ = 0;
    Fd fd_;
};

// Copies every byte of `in` to `out`, each write through WriteToDisk.
// Failures name `target`, the file the user knows the copy by.
void copyBytes(CopyInput& in, Fd& out, const QString& target)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
        if (got == 0)
            break;
        for (qint64 done = 0; done < got;) {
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
}

// Closes `out` after a copy: a write the system had held back can fail only
// then.
void closeCopy(Fd& out, const QString& target)
{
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

OverwrittenFile::OverwrittenFile(const QString& source, const QString& target, bool flushToDisk,
                                 const QByteArray& bytes)
{
    CopyInput in(source, bytes);
    Fd out(::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (out.get() < 0)
        throw fileError(errno, QStringLiteral("copying to"), target);
    copyBytes(in, out, target);
    if (flushToDisk) {
        flushFile(out.get(), target, target);
        flushFolderOf(LinkedFile(target));
    }
    fd_ = out.release();
}

OverwrittenFile::~OverwrittenFile()
{
    // Every byte was flushed, or the copy reported as failed: an error of
    // the close changes nothing.
    if (fd_ >= 0)
        ::close(fd_);
}

// ---------------------------------------------------------------- StagedCopy

StagedCopy::StagedCopy(const QString& source, const QString& target, const QByteArray& bytes)
    : target_(target), file_(LinkedFile(target))
{
    CopyInput in(source, bytes);
    Fd out = createTemp(file_, target_, &temp_);
    try {
        copyBytes(in, out, target_);
    } catch (const FileError&) {
        QFile::remove(temp_);
        throw;
    }
    size_ = QFileInfo(temp_).size();
    fd_ = out.release();
}

StagedCopy::~StagedCopy()
{
    if (fd_ >= 0)
        ::close(fd_);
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
    // Flushed and closed once: a name found taken leaves it to be put in
    // place under another.
    if (fd_ >= 0) {
        Fd out(std::exchange(fd_, -1));
        if (flushToDisk)
            flushFile(out.get(), temp_, shownAs);
        closeCopy(out, shownAs);
    }
    const QByteArray from = QFile::encodeName(temp_), to = QFile::encodeName(path);
    const int error = replace ? (::rename(from.constData(), to.constData()) == 0 ? 0 : errno)
                              : renameNoReplace(from, to);
    if (error)
        throw fileError(error, replace ? QStringLiteral("replacing") : QStringLiteral("making"), shownAs);
    committed_ = true;
    if (flushToDisk)
        flushFolderOf(path);
}
