/*
 * Carries out file operations through POSIX calls and returns each outcome as 0 or an errno value,
 * which FileErrorText turns into words. Callers reach the operations through Files(), which gives
 * the system's own object unless a ScopedFileSystem has put another in its place. When a change is
 * made but its folder cannot be synced, the change goes into a mutex-guarded list that stays until
 * TakeUnconfirmedChanges empties it, and a listener is told.
 */
#include "values/FileSystem.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Must wrap the system call directly: any call in between could overwrite errno.
int result(int returned)
{
    return returned == 0 ? 0 : errno;
}

// A descriptor for syncing: files and folders alike are opened read-only.
int syncPath(const QString& path, int flags)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return errno;
    // The error is captured before close, which may set errno itself.
    const int synced = result(::fsync(fd));
    ::close(fd);
    return synced;
}

FileSystem& systemFiles()
{
    static FileSystem files;
    return files;
}

// Null selects systemFiles(). No lock guards it, so swap it only while no other thread is using
// Files().
FileSystem* current = nullptr;

QMutex& unconfirmedMutex()
{
    static QMutex mutex;
    return mutex;
}

std::vector<UnconfirmedChange>& unconfirmedChanges()
{
    static std::vector<UnconfirmedChange> changes;
    return changes;
}

std::function<void()>& unconfirmedListener()
{
    static std::function<void()> listener;
    return listener;
}

} // namespace

int FileSystem::create(const QString& path, int& fd)
{
    // O_TRUNC empties a file already there, which is how a leftover temporary file gets reused;
    // the umask narrows 0666.
    fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? errno : 0;
}

int FileSystem::write(int fd, const char* data, qint64 size)
{
    // One write may take only part of the data: if 40000 of 65536 bytes go out, the next round
    // sends the remaining 25536. A signal before anything was written just repeats the call.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

int FileSystem::sync(int fd)
{
    return result(::fsync(fd));
}

int FileSystem::close(int fd)
{
    return result(::close(fd));
}

int FileSystem::status(const QString& path, struct stat& info)
{
    return result(::stat(native(path).constData(), &info));
}

int FileSystem::syncFile(const QString& path)
{
    return syncPath(path, 0);
}

int FileSystem::rename(const QString& from, const QString& to)
{
    // An existing target is replaced in one step, so its name always leads to either the old or
    // the new content.
    return result(std::rename(native(from).constData(), native(to).constData()));
}

int FileSystem::renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = native(from);
    const QByteArray target = native(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    // Only these two errors mean the flag is unsupported; others, such as EEXIST for a taken name,
    // go to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a hard link never replaces a file.
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    ::unlink(source.constData());
    return 0;
}

int FileSystem::remove(const QString& path)
{
    return result(::unlink(native(path).constData()));
}

int FileSystem::syncFolder(const QString& folder)
{
    // An empty folder means the current one; O_DIRECTORY makes the open fail for anything but a
    // folder.
    return syncPath(folder.isEmpty() ? QStringLiteral(".") : folder, O_DIRECTORY);
}

int FileSystem::syncAll(const QString& path)
{
    const int fd = ::open(native(path.isEmpty() ? QStringLiteral(".") : path).constData(),
                          O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Flushes the whole file system holding path, so ReplacementBatch::commit needs one call per
    // file system rather than one per file.
    const int synced = result(::syncfs(fd));
    ::close(fd);
    return synced;
}

FileSystem& Files()
{
    return current ? *current : systemFiles();
}

// Scopes must end in reverse order, since each restores the pointer it found; fileSystem has to
// outlive its scope.
ScopedFileSystem::ScopedFileSystem(FileSystem& fileSystem) : m_previous(current)
{
    current = &fileSystem;
}

ScopedFileSystem::~ScopedFileSystem()
{
    current = m_previous;
}

bool FolderSyncCountsAsDone(int errorNumber)
{
    // EINVAL is how a file system says it cannot sync a folder, and a folder without read
    // permission cannot be opened for it.
    return errorNumber == 0 || errorNumber == EINVAL || errorNumber == EACCES ||
           errorNumber == EPERM;
}

void SyncFolderAfterChange(const QString& folder, const QString& changedFile)
{
    const int failed = Files().syncFolder(folder);
    if (!FolderSyncCountsAsDone(failed))
        NoteUnconfirmedChange(changedFile, failed);
}

void NoteUnconfirmedChange(const QString& path, int errorNumber)
{
    std::function<void()> listener;
    {
        const QMutexLocker lock(&unconfirmedMutex());
        std::vector<UnconfirmedChange>& changes = unconfirmedChanges();
        // A path already listed keeps its first error, yet the listener is still called.
        if (std::none_of(changes.begin(), changes.end(),
                         [&](const UnconfirmedChange& change) { return change.path == path; }))
            changes.push_back({path, errorNumber});
        // Copied under the lock but called after it is released, so the listener may call
        // TakeUnconfirmedChanges without deadlocking.
        listener = unconfirmedListener();
    }
    if (listener)
        listener();
}

std::vector<UnconfirmedChange> TakeUnconfirmedChanges()
{
    const QMutexLocker lock(&unconfirmedMutex());
    return std::exchange(unconfirmedChanges(), {});
}

void SetUnconfirmedChangeListener(std::function<void()> listener)
{
    const QMutexLocker lock(&unconfirmedMutex());
    unconfirmedListener() = std::move(listener);
}

QString FileErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case ENOENT:
        return QStringLiteral("the folder or file does not exist");
    case EIO:
        return QStringLiteral("the disk could not be read or written");
    case EFBIG:
        return QStringLiteral("the file is too large for the disk");
    default:
        break;
    }
    const QString text = QString::fromLocal8Bit(std::strerror(errorNumber));
    // Lower case lets the text follow the colon in messages such as "Cannot write ...: ...".
    return text.isEmpty() ? text : text.at(0).toLower() + text.mid(1).toLower();
}
