#pragma once

#include <QString>

#include <optional>

// What the program asks of the X11 desktop it draws on: the keyboard's lock
// keys and bringing another program's window to the front. Both go through
// the application's own connection to the X server, on the GUI thread, so
// the program holds no X connection of its own: an X server it does not draw
// on can neither end nor stall it. Where the program draws on no X server
// (another platform, offscreen) every answer is "not known" and nothing is
// done.

struct LockKeys
{
    bool capsLock = false;
    bool numLock = false;
};

// The Caps Lock and Num Lock state of the core keyboard, or nothing when the
// platform gives no lock state.
std::optional<LockKeys> ReadLockKeys();

// Asks the window manager to bring to the front the top-level window whose
// title is exactly `title` or, failing that, the first whose title begins
// with it. Returns false when no such window is listed (or the program draws
// on no X server); nothing is waited for but the server's answers.
bool ActivateWindowTitled(const QString& title);
