#pragma once

#include <QString>

#include <optional>

// What the program asks of the X11 desktop named by $DISPLAY: the keyboard's
// lock keys and bringing another program's window to the front. Where no X
// server can be reached (another platform, or none running) every answer is
// "not known" and nothing is done.

struct LockKeys
{
    bool capsLock = false;
    bool numLock = false;
};

// Opens the connection the lock keys are read through and looks up the Num
// Lock modifier; thread-safe, so the start-up can do it while the
// application object is being made. Reading the keys does it when nobody has.
void PrepareLockKeys();

// The Caps Lock and Num Lock state of the core keyboard, or nothing when the
// platform gives no lock state.
std::optional<LockKeys> ReadLockKeys();

// Asks the window manager to bring to the front the top-level window whose
// title is exactly `title` or, failing that, the first whose title begins
// with it. Returns false when no such window is listed (or there is no X
// server); nothing is waited for.
bool ActivateWindowTitled(const QString& title);
