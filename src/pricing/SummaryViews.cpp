#include "pricing/SummaryViews.h"

#include "pricing/EquipmentTotals.h"
#include "ui/FormBase.h"
#include "settings/ProgramRegistrySettings.h"
#include "pricing/PriceLimits.h"
#include "pricing/PriceSummary.h"
#include "platform/MessageService.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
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

namespace {

void tellProfitNote(const QString& note)
{
    if (!note.isEmpty())
        MsgBox(note, MsgButtons::Ok, MsgIcon::Information);
}

} // namespace

void RefreshSummaryViews(PriceChangeSource source, std::optional<Money> rowsBefore)
{
    if (!gvSumModelDataLoaded) {
        if (source != PriceChangeSource::ModelSelection)
            tellProfitNote(RecalculateProjectPrices(gvProject, rowsBefore));
        return;
    }
    frmSumModelData* analysis = Forms::get<frmSumModelData>();
    PriceSummary& sheet = analysis->sheet();
    bool kept = true;
    double profit = 0.0;
    // What the user is typing in the summary and has not left is not the
    // job's yet: the change is priced with what the job holds, as it was
    // tried (TryPriceChange), and the boxes keep what was typed, to be taken
    // or refused when they are left.
    sheet.WithTypedBoxesAside([&] {
        // The change was made in another window: the job keeps the "Profit
        // (%)" the summary shows.
        profit = sheet.ProfitPercent();
        const Money total = SafeSingle(sheet.text(SumBox::txtTotalSalePrice));
        const QString before = FormatMoney(sheet.RowsWithTax());
        if (source != PriceChangeSource::ModelSelection)
            sheet.ValuesChanged = true;
        sheet.SetSystemQuotes();
        if (source == PriceChangeSource::MaterialsOrLabor) {
            sheet.GetSystemQuotes();
            sheet.RecalcSubTotalSalePrice();
            // The material and labour rows show the percentages of the prices
            // they now show.
            for (int row = RowTaxMat; row <= RowLabor; ++row) {
                sheet.ValuesChanged = true;
                sheet.QuoteCalculations(FieldSalePrice, row);
            }
        } else {
            // The model row's percentages follow its new prices.
            sheet.ValuesChanged = true;
            sheet.QuoteCalculations(FieldSalePrice, RowModel);
        }
        kept = FormatMoney(sheet.RowsWithTax()) == before || sheet.KeepProfitPercent(profit, total);
        sheet.GetSystemQuotes();
    });
    if (gvSumRptDataLoaded)
        Forms::get<frmSumRptData>()->SetSystemQuotes();
    if (!kept)
        tellProfitNote(ProfitNote(profit, gvProject.SystemQuotes));
}

std::optional<double> ShownProfitPercent()
{
    if (!gvSumModelDataLoaded)
        return std::nullopt;
    return Forms::get<frmSumModelData>()->sheet().HeldProfitPercent();
}

std::vector<SystemView>& SystemViews()
{
    static std::vector<SystemView> views;
    return views;
}

void StoreSystemViews()
{
    for (const SystemView& view : SystemViews()) {
        if (view.store)
            view.store();
    }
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
        if (view.show)
            view.show();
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

namespace {

// The subtotal and tax the stored total was last worked out over. The stored
// profit is that subtotal less the rows' cost, which is stored as the total
// override, so the subtotal is the two together; the tax is stored as it
// was.
Money storedRowsWithTax(const SystemQuotesRec& q)
{
    const Money cost = q.TotalDealerOverride != 0.0 ? q.TotalDealerOverride : q.TotalDealerCost;
    return RoundMoney(q.Profit + cost + q.TaxSalePrice);
}

} // namespace

Money StoredRowsWithTax(const SystemQuotesRec& q)
{
    return RoundMoney(q.ModelSalePrice + q.TaxMatSalePrice + q.NonTaxSalePrice + q.LaborSalePrice +
                      q.TaxSalePrice);
}

QString RecalculateProjectPrices(ProjectDocument& project, std::optional<Money> rowsBefore)
{
    const SystemQuotesRec& q = project.SystemQuotes;
    const double profit = q.TotalGrossMargin;
    const Money storedTotal = q.TotalSalePrice;
    // Rows the change moved are rows the total no longer stands over, even
    // where the stored profit and cost, which a file can hold apart from its
    // rows, make the same figure.
    const QString before = FormatMoney(rowsBefore.value_or(storedRowsWithTax(q)));
    PriceSummary sheet(project);
    // Opening keeps the stored total as if typed.
    sheet.Load();
    // A change that moved neither the rows nor the tax leaves the total as
    // it was; otherwise the job keeps its "Profit (%)".
    bool kept = true;
    if (storedTotal == 0.0 || FormatMoney(sheet.RowsWithTax()) != before)
        kept = sheet.KeepProfitPercent(profit, storedTotal);
    else
        sheet.RefreshProfitAndTotals();
    sheet.GetSystemQuotes();
    return kept ? QString() : ProfitNote(profit, q);
}

QString FollowPriceChange(ProjectDocument& project, PriceChangeSource source,
                          std::optional<Money> rowsBefore)
{
    RecomputeTotalListPrice(project);
    QString note;
    if (&project == &gvProject)
        RefreshSummaryViews(source, rowsBefore);
    else
        note = RecalculateProjectPrices(project, rowsBefore);
    // The tax follows the new totals; the list-price total takes the tax as
    // it now is.
    RecomputeTotalListPrice(project);
    return note;
}

PriceChangeCheck StoreDerivedFigures(ProjectDocument& project,
                                     const std::function<void(ProjectDocument&)>& derive,
                                     PriceChangeSource source)
{
    PriceChangeCheck check = TryPriceChange(project, derive);
    if (check.refused())
        return check;
    const Money rowsBefore = StoredRowsWithTax(project.SystemQuotes);
    derive(project);
    check.note = FollowPriceChange(project, source, rowsBefore);
    return check;
}

PriceChangeCheck StoreEquipmentTotals(ProjectDocument& project)
{
    return StoreDerivedFigures(
        project, [](ProjectDocument& job) { RecomputeEquipmentTotals(job); },
        PriceChangeSource::ModelApplied);
}
