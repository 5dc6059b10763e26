#include "pricesummary/SummaryViews.h"

#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "ui/FormBase.h"
#include "settings/ProgramRegistrySettings.h"
#include "pricing/PriceLimits.h"
#include "pricesummary/PriceSummary.h"
#include "platform/MessageService.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryWindowFrame.h"
#include "pricesummary/frmSumModelData.h"
#include "pricesummary/frmSumRptData.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMdiSubWindow>

bool gvSumModelDataLoaded = false;
bool gvSumRptDataLoaded = false;

SummaryWindowHooks& SummaryHooks()
{
    static SummaryWindowHooks hooks;
    return hooks;
}

QWidget* OuterFrame(QWidget* view)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
        return sub;
    return view;
}

void ShowView(QWidget* view)
{
    if (SummaryHooks().showChild) {
        SummaryHooks().showChild(view);
        return;
    }
    OuterFrame(view)->show();
    view->show();
    view->raise();
    view->activateWindow();
}

void HideView(QWidget* view)
{
    QWidget* frame = OuterFrame(view);
    frame->hide();
    if (frame != view)
        view->hide();
}

bool IsViewMaximized(QWidget* view)
{
    return OuterFrame(view)->isMaximized();
}

void MaximizeView(QWidget* view)
{
    OuterFrame(view)->showMaximized();
}

void ShowSystemQuotes()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (gvSumModelDataLoaded) {
        frmSumModelData* analysis = Forms::get<frmSumModelData>();
        if (analysis->isVisible())
            ShowView(analysis);
        else
            ShowView(Forms::get<frmSumRptData>());
    } else {
        frmSumModelData* analysis = Forms::get<frmSumModelData>();
        analysis->Load();
        ShowView(analysis);
        const QString choice = ProgramRegistrySettings::GetSetting(
            QStringLiteral("frmSumModelData"), QStringLiteral("chkHideInfo"), QStringLiteral("0"));
        if (choice.trimmed().toDouble() != 0.0)
            analysis->chkHideInfo->setChecked(true);
    }
    QGuiApplication::restoreOverrideCursor();
}

namespace {

void tellProfitNote(const QString& note)
{
    if (!note.isEmpty())
        MsgBox(note, MsgButtons::Ok, MsgIcon::Information);
}

} // namespace

void InstallPriceSummary()
{
    SetOpenJobFollower(RefreshSummaryViews);
}

void RefreshSummaryViews(PriceChangeSource source)
{
    // The selection's own refresh follows a change already worked out when
    // the model was applied (ModelApplied): the views only show it.
    const bool workOut = source != PriceChangeSource::ModelSelection;
    if (!gvSumModelDataLoaded) {
        if (workOut)
            tellProfitNote(WorkOutJobPrices(gvProject));
        return;
    }
    frmSumModelData* analysis = Forms::get<frmSumModelData>();
    PriceSummary& sheet = analysis->sheet();
    QString note;
    // What the user is typing in the summary and has not left is not the
    // job's yet: the change is priced with what the job holds, as it was
    // tried (TryPriceChange), and the boxes keep what was typed, to be taken
    // or refused when they are left.
    sheet.WithTypedBoxesAside([&] {
        if (workOut) {
            // The change was made in another window: the job keeps its
            // "Profit (%)".
            note = WorkOutJobPrices(gvProject);
            sheet.ValuesChanged = true;
        }
        sheet.ShowJob();
    });
    if (gvSumRptDataLoaded)
        Forms::get<frmSumRptData>()->SetSystemQuotes();
    tellProfitNote(note);
}

std::vector<SystemView>& SystemViews()
{
    static std::vector<SystemView> views;
    return views;
}

void RefreshSystemViews()
{
    // A window's refresh may refresh the summary, whose own changes come
    // back here; the outer refresh shows the records as they end up.
    static bool refreshing = false;
    if (refreshing)
        return;
    refreshing = true;
    for (const SystemView& view : SystemViews()) {
        if (view)
            view();
    }
    refreshing = false;
}

void ChangeCurrentSystem(int system)
{
    WriteBackProjectWindows();
    Rec::setCurrentSystem(system);
    if (gvSumModelDataLoaded) {
        PriceSummary& sheet = Forms::get<frmSumModelData>()->sheet();
        sheet.ValuesChanged = true;
        sheet.SetSystemQuotes();
        if (gvSumRptDataLoaded)
            Forms::get<frmSumRptData>()->SetSystemQuotes();
    }
    RefreshSystemViews();
}
