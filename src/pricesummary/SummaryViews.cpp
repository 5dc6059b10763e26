/*
 * Shows, hides and maximizes the summary views, whether a view stands alone or sits in a
 * QMdiSubWindow, and changes the current system. ShowView hands over to the showChild hook when
 * one is set; otherwise the helpers act through OuterFrame. The views set and clear the loaded
 * flags themselves, and ShowSystemQuotes reads the analysis view's flag to choose between raising
 * and loading.
 */
#include "pricesummary/SummaryViews.h"

#include "pricing/EquipmentTotals.h"
#include "ui/FormBase.h"
#include "settings/ProgramRegistrySettings.h"
#include "pricing/PriceLimits.h"
#include "pricesummary/PriceSummary.h"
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
    // HideView hides frame and view separately, and a child hidden explicitly stays hidden when
    // its parent is shown, so both are shown here.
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
        // Comes after ShowView because the switch copies this view's position or maximized state.
        // A stored "1" ticks the box; "0" or blank text converts to 0.0 and leaves it.
        if (choice.trimmed().toDouble() != 0.0)
            analysis->chkHideInfo->setChecked(true);
    }
    QGuiApplication::restoreOverrideCursor();
}

void ChangeCurrentSystem(int system)
{
    TakeIntoJob([system] {
        TakeTypedBox();
        Rec::setCurrentSystem(system);
    });
}
