#pragma once

#include <QString>

// One copy of the program at a time, through a lock file in a folder of the
// user's own: the runtime folder ($XDG_RUNTIME_DIR, when it is a folder the
// user owns), else "run/" under the program's data root. The lock is the
// system's lock on the open file, so it ends with the process that holds it.

QString InstanceLockPath();

// True when this process holds the lock (also when it already held it); false
// when another running copy holds it.
bool AcquireInstanceLock();

// Gives the lock up (at the end of the run, and in tests).
void ReleaseInstanceLock();
