#pragma once

// The program's entry: sets up the application, runs the start-up and the
// event loop. Returns the process exit code.
int RunTallix(int argc, char** argv);
