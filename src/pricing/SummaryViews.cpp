#include "pricing/SummaryViews.h"

#include "ui/FormBase.h"
#include "settings/ProgramRegistrySettings.h"
#include "pricing/PriceSummary.h"
#include "pricing/SummaryWindowFrame.h"
#include "pricing/frmSumModelData.h"
#include "pricing/frmSumRptData.h"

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

void RefreshSummaryViews(PriceChangeSource source)
{
    if (!gvSumModelDataLoaded) {
        if (source != PriceChangeSource::ModelSelection)
            RecalculateProjectPrices();
        return;
    }
    frmSumModelData* analysis = Forms::get<frmSumModelData>();
    PriceSummary& sheet = analysis->sheet();
    if (source != PriceChangeSource::ModelSelection)
        sheet.ValuesChanged = true;
    sheet.SetSystemQuotes();
    if (source == PriceChangeSource::MaterialsOrLabor) {
        sheet.GetSystemQuotes();
        sheet.RecalcSubTotalSalePrice();
    } else {
        // The model row's percentages follow its new prices.
        sheet.ValuesChanged = true;
        sheet.QuoteCalculations(FieldSalePrice, RowModel);
    }
    sheet.GetSystemQuotes();
    if (gvSumRptDataLoaded)
        Forms::get<frmSumRptData>()->SetSystemQuotes();
}

void RecalculateProjectPrices()
{
    PriceSummary sheet;
    sheet.Load();
    // Opening keeps a stored total as if typed; after a change of prices the
    // total follows the rows and the tax, as the open views' refresh does.
    sheet.RecalcTotalSalePrice();
    sheet.RefreshProfitAndTotals();
    sheet.GetSystemQuotes();
}
