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
    if (SummaryHooks().showChild) {
        SummaryHooks().showChild(window);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void ShowDetailedModelData()
{
    if (frmDetailModelData* open = loaded<frmDetailModelData>()) {
        if (open->data().shownSystem() != Rec::currentSystem())
            open->SetDetailedModelData();
        showChild(open);
        return;
    }
    showChild(Forms::get<frmDetailModelData>());
}

void ShowWaterHeaterInformation()
{
    if (frmWHInfo* open = loaded<frmWHInfo>()) {
        if (open->shownSystem() != Rec::currentSystem())
            open->SetWHModelInfo();
        showChild(open);
        return;
    }
    frmWHInfo* window = Forms::get<frmWHInfo>();
    showChild(window);
    // It opens in the middle every time.
    CenterForm(window);
}

void ShowMiscModelData()
{
    frmMisModelData* window = Forms::get<frmMisModelData>();
    window->setTitleNumber(Rec::currentSystem() + 1);
    showChild(window);
}

void ModelsChangedElsewhere()
{
    if (frmMisModelData* misc = loaded<frmMisModelData>())
        misc->RefreshAfterModelChange();
}

void UnitPricesChangedIn(const QWidget* source)
{
    if (frmDetailModelData* detail = loaded<frmDetailModelData>(); detail && detail != source)
        detail->SetDetailedModelData();
    if (frmWHInfo* waterHeater = loaded<frmWHInfo>(); waterHeater && waterHeater != source)
        waterHeater->SetWHModelInfo();
}

void InstallDetailWindowHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    SummaryHooks().showDetailedModelData = [] { ShowDetailedModelData(); };
    SummaryHooks().showWHInfo = [] { ShowWaterHeaterInformation(); };
    // Each open window shows the current system's records again.
    SystemViews().push_back([] {
        if (frmDetailModelData* detail = loaded<frmDetailModelData>())
            detail->SetDetailedModelData();
        if (frmWHInfo* waterHeater = loaded<frmWHInfo>())
            waterHeater->SetWHModelInfo();
        ModelsChangedElsewhere();
    });
    ModelSelectionClosedHandlers().push_back([] {
        if (frmDetailModelData* detail = loaded<frmDetailModelData>())
            detail->SetDetailedModelData();
        if (frmWHInfo* waterHeater = loaded<frmWHInfo>())
            waterHeater->SetWHModelInfo();
        ModelsChangedElsewhere();
    });
}
