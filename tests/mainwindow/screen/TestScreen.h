#pragma once

// The X server these walks run the program on, as the test sees it through
// a connection of its own; null when no server could be started (the walks
// are then skipped).

#ifdef TALLIX_HAVE_X11
typedef struct _XDisplay Display;
Display* TestScreen();
#endif
