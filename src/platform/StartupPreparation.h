#pragma once

// Start-up work that needs neither the application object nor anything the
// program has read: loading the font configuration. Begun on a thread of its
// own before the application object is made, it runs while that object waits
// on the window system, instead of after it.

// Starts the work; once per process, before the application object is made.
void BeginStartupPreparation();

// Waits until the font configuration is loaded, so the first text the program
// measures finds it ready. Returns at once when nothing was begun.
void FinishStartupPreparation();
