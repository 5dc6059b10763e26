/*
 * Brings the equipment detail windows to the front for the current system, and hooks two of them
 * into the price summary's commands. The detailed and water heater windows are looked up first and
 * refilled only if they show another system; the third just gets a new title number. All three end
 * in showChild, which prefers the summary's own way of showing.
 */
#include "details/DetailWindows.h"

#include "details/frmDetailModelData.h"
#include "details/frmMisModelData.h"
#include "details/frmWHInfo.h"
#include "equipment/ModelSelection.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "ui/WindowPlacement.h"

namespace {
// A loaded window of the class, or nullptr.
template <class T> T* loaded()
{
    T* form = Forms::find<T>();
    return form && form->isFormLoaded() ? form : nullptr;
}

void showChild(QWidget* window)
{
    // A hook that is set does all the showing; the plain calls below are the fallback without one.
    if (SummaryHooks().showChild) {
        SummaryHooks().showChild(window);
        return;
    }
    window->show();
    // Showing a window that is already visible does not bring it forward.
    window->raise();
    window->activateWindow();
}
} // namespace

void ShowDetailedModelData()
{
    if (frmDetailModelData* open = loaded<frmDetailModelData>()) {
        // For the same system the boxes are left as they stand.
        if (open->data().shownSystem() != Rec::currentSystem())
            open->showJob();
        showChild(open);
        return;
    }
    showChild(Forms::get<frmDetailModelData>());
}

void ShowWaterHeaterInformation()
{
    if (frmWHInfo* open = loaded<frmWHInfo>()) {
        if (open->shownSystem() != Rec::currentSystem())
            open->showJob();
        showChild(open);
        return;
    }
    // A window already loaded has returned above, so it is not centered again.
    frmWHInfo* window = Forms::get<frmWHInfo>();
    showChild(window);
    // It opens in the middle every time.
    CenterForm(window);
}

void ShowMiscModelData()
{
    frmMisModelData* window = Forms::get<frmMisModelData>();
    // Systems count from 0, so system 0 is titled 1.
    window->setTitleNumber(Rec::currentSystem() + 1);
    showChild(window);
}

void InstallDetailWindowHooks()
{
    static bool installed = false;
    // A second call leaves the hooks as they are, even if they were replaced since.
    if (installed)
        return;
    installed = true;
    SummaryHooks().showDetailedModelData = [] { ShowDetailedModelData(); };
    SummaryHooks().showWHInfo = [] { ShowWaterHeaterInformation(); };
}
