#pragma once

#include "startup/StartupHooks.h"

// What the program's start-up asks of the main window's layer: the open
// project's start-up values and the main window itself.
StartupHooks ProgramStartupHooks();

// The program's entry: sets up the application, runs the start-up and the
// event loop. Returns the process exit code.
int RunTallix(int argc, char** argv);
