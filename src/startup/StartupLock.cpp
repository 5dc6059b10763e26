#include "startup/StartupLock.h"

#include <QDir>
#include <QLockFile>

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
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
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
