#pragma once

#include <QString>

// One copy of the program at a time, through a lock file in the user's runtime
// folder ($XDG_RUNTIME_DIR, else the temporary folder). A lock left by a copy
// that no longer runs is taken over.

QString InstanceLockPath();

// True when this process holds the lock (also when it already held it); false
// when another running copy holds it.
bool AcquireInstanceLock();

// Gives the lock up (at the end of the run, and in tests).
void ReleaseInstanceLock();
