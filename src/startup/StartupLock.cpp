#include "startup/StartupLock.h"

#include "settings/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <unistd.h>

#include <memory>

namespace {
std::unique_ptr<QLockFile>& heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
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
    std::unique_ptr<QLockFile>& lock = heldLock();
    if (lock && lock->isLocked())
        return true;
    auto candidate = std::make_unique<QLockFile>(InstanceLockPath());
    // 0: a lock is stale only when the process that made it is gone.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0))
        return false;
    lock = std::move(candidate);
    return true;
}

void ReleaseInstanceLock()
{
    std::unique_ptr<QLockFile>& lock = heldLock();
    if (lock)
        lock->unlock();
    lock.reset();
}
