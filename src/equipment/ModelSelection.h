#pragma once

#include <QString>

#include <functional>
#include <vector>

// Which unit of the current system the model selection window is choosing.
// The opener sets the one for the unit True and the other two False; the
// window tests them in the order cooling, heating, water heater.
extern bool gvSelectingCLGModel;
extern bool gvSelectingHTGModel;
extern bool gvSelectingWHModel;

// True while the model selection window is loaded.
extern bool gvModelSelectionLoaded;

enum class SelectionKind;

// Sets the flags for the kind and shows the model selection window modally
// for the current system; returns when it has closed. title: the window's
// title, or empty to keep the one the window gives itself. The command that
// calls it takes the box typed and not left first (TakeTypedBox).
void ShowModelSelection(SelectionKind kind, const QString& title = QString());

// Connects the model-number commands of the price summary views to the
// model selection window. Called once at start-up.
void InstallModelSelectionHooks();
