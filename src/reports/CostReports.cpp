#include "project/Project.h"
#include "pricing/EfficiencyUnits.h"
#include "pricing/JobPrices.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "report/ReportCanvas.h"
#include "report/ReportPrimitives.h"
#include "reportdata/PricedSystems.h"
#include "reportdata/ReportFormats.h"
#include "reports/CostReportGraphs.h"
#include "reports/EquipmentDataTables.h"
#include "reports/PageFrame.h"
#include "reports/ProjectReports.h"
#include "reports/ReportHelpers.h"
#include "settings/Globals.h"
#include "settings/ReportStyleSettings.h"
#include "values/MessageText.h"
#include "values/Values.h"

namespace {

QString totalMoney(Money value)
{
    return FormatNumber(RoundMoney(value), QStringLiteral("$###,###,##0.00"));
}

QString lineMoney(Money value)
{
    return FormatNumber(RoundMoney(value), QStringLiteral("$#,###,##0.00"));
}

// As the windows show it (a margin short of 100 never reads as 100).
QString percent(double value)
{
    return FormatPercent(value);
}

// The project's profit, to the two decimals the dealer reads it in.
QString profitRate(double value)
{
    return FormatPercent(value, 2);
}

// A ratio of the systems' totals as a percentage.
QString ratio(double part, double whole)
{
    return FormatPercent(part / whole * 100.0) + QLatin1Char('%');
}

// The tax rate with the third decimal a rate may have ("8.25", "8.875").
QString taxRate(double value)
{
    return FormatNumber(value, QStringLiteral("#0.00#"));
}

// The widest cell of the dealer's summary: the systems' cost, printed after a
// minus.
QString widestSubtracted()
{
    return QStringLiteral("-  ") + LargestAmountText();
}

const QString CustomerBlockFormat = QStringLiteral("<+2000|<+3140|<+2000|<+3140");
const QString SalePriceFormat = QStringLiteral("<+2090|>+2090");
const QString SalePriceHeader = QStringLiteral("Equipment Description|Sale Price");
const QString CostFormat = QStringLiteral("<+2090|>+1400|>+1400|>+1100|>+1100|>+1100|>+2090");

QString costHeader()
{
    return QStringLiteral("Equipment Description|Dealer") + gvCrLf +
           QStringLiteral("Cost|Dealer Override|Gross Margin|Price Markup|List Discount|Sale") +
           gvCrLf + QStringLiteral("Price");
}

// Customer, phone, date, address, job and city; then the comment.
void customerBlock(ReportCanvas& canvas, bool emptyCommentRow)
{
    // Each name, address and number on one line and never turned around.
    const auto shown = [](const auto& field) { return OneLineName(field.trimmed()); };
    ReportTable block = ReportTable::fromFormat(CustomerBlockFormat);
    block.addRow({QStringLiteral("Customer:"), shown(GPDClientFormat.Name),
                  QStringLiteral("Phone:"), shown(GPDClientFormat.Phone)});
    block.addRow({QStringLiteral("Date:"), shown(GPDProjectFormat.Date), QStringLiteral("Address:"),
                  shown(GPDClientFormat.Address)});
    block.addRow({QStringLiteral("Job Name:"), shown(GPDProjectFormat.Title),
                  QStringLiteral("City, State:"), shown(GPDClientFormat.CityStateZip)});
    canvas.setTableBorder(0);
    canvas.addTable(block);

    // The comment keeps its lines, each printed as typed.
    const QString comment = LinesAsTyped(GPDProjectFormat.Comment.trimmed());
    if (comment.isEmpty() && !emptyCommentRow)
        return;
    ReportTable commentTable = ReportTable::fromFormat(QStringLiteral("<+2000|<+8280"));
    if (comment.isEmpty())
        commentTable.addEmptyRow();
    else
        commentTable.addRow({QStringLiteral("Comment:"), comment});
    canvas.addTable(commentTable);
}

// Section heading, second form: the heading box straight at the current line.
void sectionHeadingHere(ReportCanvas& canvas, const QString& title)
{
    ApplySecondaryHeaderStyle(canvas);
    SectionHeadingBox(canvas, title);
}

// The style of the per-system headings; withFont false keeps the font name.
void systemHeadingStyle(ReportCanvas& canvas, bool withFont)
{
    const ReportStyleFormat& s = ReportStyleSettings;
    if (withFont)
        canvas.setFontName(s.SecondaryHeaderFont);
    canvas.setFontSize(s.BodyFontSize + 1);
    canvas.setFontBold(true);
    canvas.setFontItalic(true);
    canvas.setTextColor(s.SecondaryHeaderTextColor);
}

void systemHeading(ReportCanvas& canvas, const QString& text, bool withFont)
{
    systemHeadingStyle(canvas, withFont);
    KeepWithNext(canvas, HeadingRoom(canvas));
    canvas.beginHeading();
    canvas.paragraph(text);
    canvas.endHeading();
}

// The price cells of one unit, or of one group of the project totals.
struct PriceChain
{
    Money cost = 0;
    Money override = 0;
    double margin = 0;
    double markup = 0;
    double discount = 0;
    Money sale = 0;
};

// What the two views of the report print differently; the rest of the
// report is one sequence for both.
struct CostView
{
    bool dealer = false;

    // A table of price rows (the dealer's six cells, or the sale price),
    // its money columns fitted to the largest amount.
    ReportTable priceTable(bool withHeader = true) const
    {
        ReportTable table = ReportTable::fromFormat(dealer ? CostFormat : SalePriceFormat,
                                                    !withHeader ? QString()
                                                    : dealer    ? costHeader()
                                                                : SalePriceHeader);
        if (dealer)
            table.fitColumns({1, 2, 6}, LargestAmountText());
        else
            table.fitColumns({1}, LargestAmountText());
        return table;
    }
    // A price row: the dealer's six cells, or the sale price alone.
    QStringList priceRow(const QString& label, const PriceChain& p) const
    {
        if (!dealer)
            return {label, totalMoney(p.sale)};
        return {label,
                totalMoney(p.cost),
                totalMoney(p.override),
                percent(p.margin),
                percent(p.markup),
                percent(p.discount),
                totalMoney(p.sale)};
    }

    // The table of material lines, its quantity column fitted to the
    // largest quantity and its money columns to the largest amount.
    ReportTable materialTable() const
    {
        if (!dealer)
            return ReportTable::fromFormat(
                       QStringLiteral("<+600|<+2600|^+600|>+1400"),
                       QStringLiteral("Item Qty|Item Description|Tax Y/N|Sale Price"))
                .fitColumns({0}, WidestPrintedQuantity())
                .fitColumns({3}, LargestAmountText());
        return ReportTable::fromFormat(
                   QStringLiteral("<+600|<+2600|^+600|>+1200|>+1200|>+1000|>+1000|>+1000|>+1400"),
                   QStringLiteral("Item Qty|Item") + gvCrLf +
                       QStringLiteral("Description|Tax Y/N|Unit") + gvCrLf +
                       QStringLiteral("Cost|Qty") + gvCrLf +
                       QStringLiteral("Cost|Gross Margin|Price Markup|List Discount|Sale") +
                       gvCrLf + QStringLiteral("Price"))
            .fitColumns({0}, WidestPrintedQuantity())
            .fitColumns({3, 4, 8}, LargestAmountText());
    }
    QStringList materialRow(const MaterialRec& line) const
    {
        const QString tax = line.Tax == 1 ? QStringLiteral("Y") : QStringLiteral("N");
        if (!dealer)
            return {QString::number(line.ItemQty), OneLineName(line.Description.trimmed()), tax,
                    lineMoney(line.SalePrice)};
        const Money quantityCost = RoundMoney(double(line.ItemQty) * line.UnitCst);
        return {QString::number(line.ItemQty),
                OneLineName(line.Description.trimmed()),
                tax,
                lineMoney(line.UnitCst),
                lineMoney(quantityCost),
                percent(line.GrossMargin),
                percent(line.PriceMarkup),
                percent(line.ListDiscount),
                lineMoney(line.SalePrice)};
    }
    // The totals line under the materials or the labour: its label, then
    // the cost (the dealer's view) and the price under their columns, the
    // blanks between them standing under the columns between.
    QStringList totalsRow(const QString& label, qsizetype blanks, Money cost, Money price) const
    {
        QStringList row{label};
        if (dealer) {
            row.append(totalMoney(cost));
            for (qsizetype i = 0; i < blanks; ++i)
                row.append(QString());
        }
        row.append(totalMoney(price));
        return row;
    }
};

// One unit's price row and the rows under it, as both views print them.
template <typename Unit>
void unitRows(ReportTable& table, const CostView& view, const QString& label,
              const PriceChain& prices, const Unit& unit, float capacity,
              const QString& efficiencyUnit)
{
    table.addRow(view.priceRow(label, prices));
    table.addRow({OneLineName(unit.ModelDesc.trimmed())});
    table.addRow({OneLineName(unit.ModelNum.trimmed())});
    table.addRow({PlainNumberText(capacity) + QStringLiteral(" MBH")});
    table.addRow({PlainNumberText(unit.EFF) + efficiencyUnit});
}

// The price table of one priced system: cooling and heating unit, and the
// water heater when it has a model number.
ReportTable systemTable(const CostView& view, int system)
{
    const auto s = static_cast<std::size_t>(system);
    // The dealer's margin and mark-up of each unit, the water heater's too,
    // are worked out from its prices for the report only, as the windows
    // work them out (a unit without a sale price has none); the project
    // keeps its own, and its list discount prints as stored. An override of
    // 0 stands for the dealer cost, as everywhere: it prints as that cost.
    // Each row is the line's total, as the model totals count it: the
    // cost, override and price of one unit times the unit's quantity (the
    // percentages are those of one unit and of the line alike).
    ModelInfoRec p = ModelInfo[s];
    for (Rec::Unit unit : {Rec::Unit::Cooling, Rec::Unit::Heating, Rec::Unit::WaterHeater}) {
        const Rec::UnitPrices prices = Rec::prices(unit, p);
        *prices.dealerOverride = EffectiveOverride(*prices.dealerCost, *prices.dealerOverride);
        if (view.dealer) {
            *prices.grossMargin =
                CalcGrossMargin(*prices.dealerOverride, *prices.salePrice).valueOrZero();
            *prices.priceMarkup =
                CalcPriceMarkup(*prices.dealerOverride, *prices.salePrice).valueOrZero();
        }
        const qint16 quantity = Rec::quantity(unit, system);
        for (auto* amount : {prices.dealerCost, prices.dealerOverride, prices.salePrice})
            *amount *= quantity;
    }
    ReportTable table = view.priceTable();
    table.addEmptyRow();
    const CLGModelRec& cooling = CLGModelData[s];
    unitRows(table, view, QStringLiteral("Cooling Model:"),
             {p.CLGModelDealerCost, p.CLGModelDealerOverride, p.CLGModelGrossMargin,
              p.CLGModelPriceMarkup, p.CLGModelListDiscount, p.CLGSalePrice},
             cooling, cooling.Cap, QStringLiteral(" SEER"));
    table.addEmptyRow();
    // A heating unit's efficiency is printed in the unit its type is rated in.
    const HTGModelRec& heating = HTGModelData[s];
    unitRows(table, view, QStringLiteral("Heating Model:"),
             {p.HTGModelDealerCost, p.HTGModelDealerOverride, p.HTGModelGrossMargin,
              p.HTGModelPriceMarkup, p.HTGModelListDiscount, p.HTGSalePrice},
             heating, heating.Cap, HeatingEfficiencyUnit(heating.ModelType.trimmed()));
    table.addEmptyRow();
    const WHModelRec& water = WHModelData[s];
    if (!water.ModelNum.isBlank())
        unitRows(table, view, QStringLiteral("Water Heater:"),
                 {p.WHModelDealerCost, p.WHModelDealerOverride, p.WHModelGrossMargin,
                  p.WHModelPriceMarkup, p.WHModelListDiscount, p.WHSalePrice},
                 water, water.StorVol, QStringLiteral(" SEER"));
    return table;
}

// A section of lines (materials, labour): the heading, the lines and the
// totals under them, then two empty lines. The totals line's label spans the
// lines' first labelColumns columns; its figures stand under the lines'
// other columns as the lines lay them out.
void lineSection(ReportCanvas& canvas, const QString& title, const ReportTable& lines,
                 const QStringList& totalsRow, int labelColumns, bool sectionFollows = true)
{
    canvas.setTableBorder(2);
    sectionHeadingHere(canvas, title);
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
    canvas.addTable(lines);
    ReportTable totals;
    totals.columns = JoinLeadingColumns(canvas.fittedColumns(lines.columns), labelColumns);
    totals.addEmptyRow();
    totals.addRow(totalsRow);
    canvas.addTable(totals);
    // The space before the next section; the last one would only push an
    // empty page onto the end of the report.
    if (!sectionFollows)
        return;
    canvas.paragraph(QString());
    canvas.paragraph(QString());
}

// Everything from the per-system model costs to the end of the report.
void modelMaterialAndLabourCosts(ReportCanvas& canvas, const CostView& view)
{
    const SystemQuotesRec& q = SystemQuotes;
    canvas.setTableBorder(3);
    sectionHeadingHere(canvas, QStringLiteral("Cooling/Heating Model Costs for All Systems"));
    canvas.paragraph(QString());
    for (const int i : PricedSystems(gvProject)) {
        systemHeading(canvas,
                      QStringLiteral("Cooling/Heating Model Costs for System Number %1").arg(i + 1),
                      true);
        ApplyBodyStyle(canvas);
        canvas.paragraph(QString());
        canvas.addTable(systemTable(view, i));
        canvas.paragraph(QString());
    }

    // The dealer's view checks the page before the model totals; the
    // customer's only after them.
    if (view.dealer)
        NewPageIfNearBottom(canvas);
    canvas.setTableBorder(2);
    systemHeading(canvas, QStringLiteral("Total Cooling/Heating Model Costs for All Systems"),
                  false);
    canvas.paragraph(QString());
    ApplyBodyStyle(canvas);
    ReportTable modelTotals = view.priceTable();
    modelTotals.addEmptyRow();
    modelTotals.addRow(view.priceRow(QStringLiteral("Totals:"),
                                     {q.ModelDealerCost, q.ModelDealerOverride, q.ModelGrossMargin,
                                      q.ModelPriceMarkup, q.ModelListDiscount, q.ModelSalePrice}));
    canvas.addTable(modelTotals);
    canvas.paragraph(QString());
    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);

    // The totals add up the lines printed, not the project's totals.
    ReportTable materials = view.materialTable();
    materials.addEmptyRow();
    Money materialCost = 0;
    Money materialTotal = 0;
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& line = Materials[static_cast<std::size_t>(i)];
        if (line.ItemQty > 0 && line.Accessory != 1) {
            materials.addRow(view.materialRow(line));
            materialCost += RoundMoney(double(line.ItemQty) * line.UnitCst);
            materialTotal += line.SalePrice;
        }
    }
    lineSection(canvas, QStringLiteral("Material Costs for All Systems"), materials,
                view.totalsRow(QStringLiteral("Material Totals:"), 3, materialCost, materialTotal),
                view.dealer ? 4 : 3);
    NewPageIfNearBottom(canvas);

    bool anyAccessory = false;
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& line = Materials[static_cast<std::size_t>(i)];
        if (line.ItemQty > 0 && line.Accessory == 1)
            anyAccessory = true;
    }

    ReportTable labor =
        view.dealer ? ReportTable::fromFormat(
                          QStringLiteral("<+600|<+4200|>+1000|>+1400|>+1000|>+1000|>+1400"),
                          QStringLiteral("Qty Hrs|Labor") + gvCrLf +
                              QStringLiteral("Description|Labor $/Hour|Labor") + gvCrLf +
                              QStringLiteral("Costs|Gross Margin|Price Markup|Labor") + gvCrLf +
                              QStringLiteral("Price"))
                    : ReportTable::fromFormat(
                          QStringLiteral("<+600|<+4200|>+1000|>+1400"),
                          QStringLiteral("Qty Hrs|Labor Description|Labor $/Hour|Labor Price"));
    labor.fitColumns({0}, WidestPrintedHours());
    if (view.dealer)
        labor.fitColumns({2, 3, 6}, LargestAmountText());
    else
        labor.fitColumns({2, 3}, LargestAmountText());
    labor.addEmptyRow();
    Money laborCost = 0;
    Money laborTotal = 0;
    for (int i = 0; i < SavedLaborRowCount; ++i) {
        const LaborListItem& line = Labor[static_cast<std::size_t>(i)];
        if (line.QtyHrs <= 0)
            continue;
        if (view.dealer)
            labor.addRow(
                {PlainNumberText(line.QtyHrs), OneLineName(line.LaborDescription.trimmed()),
                 lineMoney(line.LaborPerHour), lineMoney(line.LaborCost), percent(line.GrossMargin),
                 percent(line.PriceMarkup), lineMoney(line.LaborPrice)});
        else
            labor.addRow({PlainNumberText(line.QtyHrs),
                          OneLineName(line.LaborDescription.trimmed()),
                          lineMoney(line.LaborPerHour), lineMoney(line.LaborPrice)});
        laborCost += line.LaborCost;
        laborTotal += line.LaborPrice;
    }
    lineSection(canvas, QStringLiteral("Labor Costs for All Systems"), labor,
                view.totalsRow(QStringLiteral("Labor Totals:"), 2, laborCost, laborTotal), 3,
                anyAccessory);

    // The page is turned only for a section that follows, so the report
    // never ends on an empty page.
    if (!anyAccessory)
        return;
    NewPageIfNearBottom(canvas);
    sectionHeadingHere(canvas, QStringLiteral("Optional Accessory Costs"));
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
    ReportTable accessories = view.materialTable();
    accessories.addEmptyRow();
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& line = Materials[static_cast<std::size_t>(i)];
        if (line.ItemQty > 0 && line.Accessory == 1)
            accessories.addRow(view.materialRow(line));
    }
    canvas.addTable(accessories);
    canvas.paragraph(QString());
}

} // namespace

void PrintDetailedCostReportCustomer(ReportCanvas& canvas)
{
    const CostView view{false};
    DrawPageHeaderFooter(canvas);
    ReportTitle(canvas, QStringLiteral("Detailed Cost Report"), 0);
    customerBlock(canvas, false);

    SectionHeading(canvas, QStringLiteral("Equipment Specification"));
    PrintEquipmentData(canvas, EquipmentDataStyle::CostReport);

    const SystemQuotesRec& q = SystemQuotes;
    ReportTable summary = ReportTable::fromFormat(QStringLiteral("<~2000|>~1500"));
    summary.fitColumns({1}, LargestAmountText());
    summary.addEmptyRow();
    summary.addRow({QStringLiteral("Systems Sales Price:"), totalMoney(q.ModelSalePrice)});
    canvas.setTableBorder(0);
    canvas.addTable(summary);
    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);

    SectionHeading(canvas, QStringLiteral("Overall Costs for All Systems"));
    ReportTable overall = view.priceTable();
    overall.addEmptyRow();
    overall.addRow({QStringLiteral("Model:"), totalMoney(q.ModelSalePrice)});
    overall.addRow({QStringLiteral("Taxable Materials:"), totalMoney(q.TaxMatSalePrice)});
    overall.addRow({QStringLiteral("Non-Tax Materials:"), totalMoney(q.NonTaxSalePrice)});
    overall.addRow({QStringLiteral("Labor:"), totalMoney(q.LaborSalePrice)});
    overall.addRow({QStringLiteral("Tax (") + taxRate(q.TaxPercentage) + QStringLiteral("%):"),
                    totalMoney(q.TaxSalePrice)});
    canvas.setTableBorder(3);
    canvas.addTable(overall);
    ReportTable totals = view.priceTable(false);
    totals.addEmptyRow();
    totals.addRow({QStringLiteral("Totals:"), totalMoney(q.TotalSalePrice)});
    canvas.setTableBorder(0);
    canvas.addTable(totals);
    canvas.paragraph(QString());
    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);

    modelMaterialAndLabourCosts(canvas, view);
}

void PrintDetailedCostReportDealer(ReportCanvas& canvas)
{
    const CostView view{true};
    DrawPageHeaderFooter(canvas);
    // The outline of the last box the frame placed.
    OutlineLastBox(canvas);
    ReportTitle(canvas, QStringLiteral("Detailed Cost Report"), 0);
    customerBlock(canvas, true);

    SectionHeading(canvas, QStringLiteral("Equipment Specification"));
    PrintEquipmentData(canvas, EquipmentDataStyle::CostReport);

    const SystemQuotesRec& q = SystemQuotes;
    const Money modelProfit = RoundMoney(q.ModelSalePrice - q.ModelDealerCost);
    ReportTable summary = ReportTable::fromFormat(QStringLiteral("<~2500|>~1500"));
    summary.fitColumns({1}, widestSubtracted());
    summary.addEmptyRow();
    summary.addRow({QStringLiteral("Systems Sales Price:"), totalMoney(q.ModelSalePrice)});
    summary.addRow(
        {QStringLiteral("Systems Cost:"), QStringLiteral("-  ") + totalMoney(q.ModelDealerCost)});
    summary.addRow({QString(), QString(16, QLatin1Char('-'))});
    summary.addRow({QStringLiteral("Systems Profit:"), totalMoney(modelProfit)});
    summary.addEmptyRow();
    // A ratio without a divisor is left out.
    if (q.ModelDealerCost != 0)
        summary.addRow(
            {QStringLiteral("Systems Cost Markup:"), ratio(modelProfit, q.ModelDealerCost)});
    if (q.ModelSalePrice != 0)
        summary.addRow(
            {QStringLiteral("Systems Profit Margin:"), ratio(modelProfit, q.ModelSalePrice)});
    summary.addEmptyRow();
    canvas.setTableBorder(0);
    canvas.addTable(summary);

    const bool graphs = ReportStyleSettings.PrintGraphs == 1;
    if (graphs)
        PrintOverallProfitsGraph(canvas);
    NewPageIfNearBottom(canvas);

    SectionHeading(canvas, QStringLiteral("Overall Costs for All Systems"));
    ReportTable overall = view.priceTable();
    overall.addEmptyRow();
    overall.addRow(view.priceRow(QStringLiteral("Model:"),
                                 {q.ModelDealerCost, q.ModelDealerOverride, q.ModelGrossMargin,
                                  q.ModelPriceMarkup, q.ModelListDiscount, q.ModelSalePrice}));
    overall.addRow(view.priceRow(QStringLiteral("Taxable Materials:"),
                                 {q.TaxMatDealerCost, q.TaxMatDealerOverride, q.TaxMatGrossMargin,
                                  q.TaxMatPriceMarkup, q.TaxMatListDiscount, q.TaxMatSalePrice}));
    overall.addRow(view.priceRow(QStringLiteral("Non-Tax Materials:"),
                                 {q.NonTaxDealerCost, q.NonTaxDealerOverride, q.NonTaxGrossMargin,
                                  q.NonTaxPriceMarkup, q.NonTaxListDiscount, q.NonTaxSalePrice}));
    overall.addRow(view.priceRow(QStringLiteral("Labor:"),
                                 {q.LaborDealerCost, q.LaborDealerOverride, q.LaborGrossMargin,
                                  q.LaborPriceMarkup, q.LaborListDiscount, q.LaborSalePrice}));
    canvas.setTableBorder(3);
    canvas.addTable(overall);
    const Money pretax = PretaxSubtotal(q);
    const Money extraProfit = ProfitOverRowsWithTax(q);
    ReportTable totals = view.priceTable(false);
    totals.addRow({QStringLiteral("Pretax Subtotals:"), totalMoney(q.TotalDealerCost),
                   totalMoney(q.TotalDealerOverride), QString(), QString(), QString(),
                   totalMoney(pretax)});
    totals.addRow({QStringLiteral("Tax Rate: ") + taxRate(q.TaxPercentage) + QLatin1Char('%'),
                   QString(), QString(), QString(), QString(), QStringLiteral("Tax:"),
                   totalMoney(q.TaxSalePrice)});
    totals.addRow({QStringLiteral("Profit: ") + profitRate(q.TotalGrossMargin) + QLatin1Char('%'),
                   QString(), QString(), QString(), QString(), QStringLiteral("Profit:"),
                   totalMoney(extraProfit)});
    totals.addRow({QString(), QString(), QString(), QString(), QString(), QStringLiteral("Total:"),
                   totalMoney(q.TotalSalePrice)});
    canvas.setTableBorder(3);
    canvas.addTable(totals);

    if (graphs)
        PrintProjectCostsGraph(canvas);
    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);

    modelMaterialAndLabourCosts(canvas, view);
}
