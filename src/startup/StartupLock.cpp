#include "startup/StartupLock.h"

#include "settings/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The descriptor of the lock file while this process holds its lock.
int& heldLock()
{
    static int fd = -1;
    return fd;
}
} // namespace

QString InstanceLockPath()
{
    // Only a folder of this user: in a folder shared between users another
    // user's copy, or anyone who can create the file, would keep this user's
    // program from starting.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo runtimeInfo(runtime);
    if (!runtime.isEmpty() && runtimeInfo.isDir() && runtimeInfo.ownerId() == ::getuid())
        return QDir(runtime).filePath(QStringLiteral("tallix.lock"));
    QString dataRoot = gvProgramDirectory;
    if (dataRoot.isEmpty())
        dataRoot = DataRootDirectory();
    const QString folder = QDir(dataRoot).filePath(QStringLiteral("run"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir(folder).filePath(QStringLiteral("tallix.lock"));
}

bool AcquireInstanceLock()
{
    int& held = heldLock();
    if (held >= 0)
        return true;
    // The system's lock on the open file: it goes with the process, however
    // the process ends, so no lock is ever left behind, and taking it writes
    // nothing that would have to reach the disk.
    const int fd = ::open(QFile::encodeName(InstanceLockPath()).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock file that cannot be made says nothing about another copy.
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    held = fd;
    return true;
}

void ReleaseInstanceLock()
{
    int& held = heldLock();
    if (held < 0)
        return;
    ::flock(held, LOCK_UN);
    ::close(held);
    held = -1;
}
