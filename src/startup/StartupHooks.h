#pragma once

#include <functional>

// What start-up asks of the layers above it: the main window lives in a
// higher folder, so start-up and the splash window reach it through these.

struct StartupHooks
{
    // Gives the in-memory project its start-up values (called by
    // InitializeProgram once the folders and settings are known).
    std::function<void()> setProjectStartupValues;
    // Creates, loads and shows the main window; the splash window calls it
    // once. Its loading unloads the splash window.
    std::function<void()> showMainWindow;
};

// Installs the hooks used by InitializeProgram and the splash window.
void SetStartupHooks(StartupHooks hooks);
const StartupHooks& CurrentStartupHooks();
