#pragma once

#include "startup/StartupHooks.h"

// The program's start-up: works out the folders, seeds the data root on the
// first start, reads and creates the settings file, loads the colour scheme,
// the report text styles and the user's company, then shows the splash
// window, which leads to the main window.

// Establishes the program's global state; runs once per run before any window.
// Returns false when the program is to end (the common folder could not be
// found; the user has been told).
bool InitializeProgram();

// The hourglass, InitializeProgram, then the splash window. Returns false when
// the program is to end at once (another copy runs).
bool Main();

// Names the organisation and the application for the per-user settings;
// before the application object is made.
void SetApplicationNames();

// Installs the hooks and the help key, then runs Main inside the application
// object that exists. Returns false when the program is to end at once.
bool StartTallix(StartupHooks hooks);

// The whole run: the application object, Main and the event loop. Returns
// the process exit code.
int TallixMain(int argc, char** argv, StartupHooks hooks);
