#pragma once

#include "pricing/JobTotals.h"
#include "pricing/PriceLimits.h"
#include "project/Project.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The price summary window, shown in one of two views: the analysis view
// (frmSumModelData, the full price grid) and the prices-only view
// (frmSumRptData). Both are loaded together; the one in use is shown.

// True while the analysis view / the prices-only view is loaded.
extern bool gvSumModelDataLoaded;
extern bool gvSumRptDataLoaded;

// The main window's System Quotes command: brings the view in use to the
// front when the views are loaded; otherwise opens the analysis view and,
// when the user last chose the prices-only view, switches to it.
void ShowSystemQuotes();

// Windows of other parts of the program that the summary views open. Each is
// set by the part that owns the window; while one is not set, its command
// shows "This option is not yet available in this program."
enum class ModelKind
{
    Cooling,
    Heating
};
struct SummaryWindowHooks
{
    // Shows the model selection window modally for the current system's
    // cooling or heating unit and returns when it has closed. It sets the
    // selecting flags of the kind itself. title: the window's title, or empty
    // to keep the one the window gives itself.
    std::function<void(ModelKind kind, const QString& title)> selectModel;
    // Show the windows modeless.
    std::function<void()> showDetailedModelData;
    std::function<void()> showMaterialCosts;
    std::function<void()> showLaborCosts;
    std::function<void()> showWHInfo;
    // Set by the main window: shows a view as its child window and brings it
    // to the front. Without it a view is shown as a window of its own.
    std::function<void(QWidget* view)> showChild;
};
SummaryWindowHooks& SummaryHooks();

// The command that makes another system (0 to 4) the current one for every
// window that shows a system, in one take: the box typed and not left is
// taken first, into the system it was typed for (so no window ever shows one
// system and stores into another), CurrentSystem changes, and every open
// window then shows the new current system, once.
void ChangeCurrentSystem(int system);
