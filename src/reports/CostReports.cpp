#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "report/ReportPrimitives.h"
#include "reportdata/PricedSystems.h"
#include "reportdata/ReportFormats.h"
#include "reports/CostReportGraphs.h"
#include "reports/EquipmentSpecTables.h"
#include "reports/PageFrame.h"
#include "reports/ProjectReports.h"
#include "reports/ReportHelpers.h"
#include "settings/Globals.h"
#include "settings/ReportStyleSettings.h"
#include "values/Values.h"

namespace {

QString totalMoney(float value)
{
    return FormatNumber(value, QStringLiteral("$###,###,##0.00"));
}

QString lineMoney(float value)
{
    return FormatNumber(value, QStringLiteral("$#,###,##0.00"));
}

QString percent(float value)
{
    return FormatNumber(value, QStringLiteral("##0.0"));
}

QString rate(float value)
{
    return FormatNumber(value, QStringLiteral("#0.00"));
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

// The title bar with the page frame drawn first, so the report's first page
// carries it however that page began.
void costReportTitle(ReportCanvas& canvas)
{
    ApplyMainHeaderStyle(canvas);
    SetReportDefaults(canvas, 1, 0);
    TitleBar(canvas, QStringLiteral("Detailed Cost Report"));
    ApplyBodyStyle(canvas);
    SetReportDefaults(canvas, 0, 0);
    canvas.paragraph(QString());
}

// Customer, phone, date, address, job and city; then the comment.
void customerBlock(ReportCanvas& canvas, bool emptyCommentRow)
{
    ReportTable block = ReportTable::fromFormat(CustomerBlockFormat);
    block.addRow({QStringLiteral("Customer:"), GPDClientFormat.Name.trimmed(),
                  QStringLiteral("Phone:"), GPDClientFormat.Phone.trimmed()});
    block.addRow({QStringLiteral("Date:"), GPDProjectFormat.Date.trimmed(),
                  QStringLiteral("Address:"), GPDClientFormat.Address.trimmed()});
    block.addRow({QStringLiteral("Job Name:"), GPDProjectFormat.Title.trimmed(),
                  QStringLiteral("City, State:"), GPDClientFormat.CityStateZip.trimmed()});
    canvas.setTableBorder(0);
    canvas.addTable(block);

    const QString comment = GPDProjectFormat.Comment.trimmed();
    if (comment.isEmpty() && !emptyCommentRow)
        return;
    ReportTable commentTable = ReportTable::fromFormat(QStringLiteral("<+2000|<+8280"));
    if (comment.isEmpty())
        commentTable.addEmptyRow();
    else
        commentTable.addRow({QStringLiteral("Comment:"), comment});
    canvas.addTable(commentTable);
}

// Section heading, first form: an empty line, the heading on its box, then
// the body style and an empty line.
void sectionHeading(ReportCanvas& canvas, const QString& title)
{
    ApplySecondaryHeaderStyle(canvas);
    canvas.paragraph(QString());
    SectionHeadingBox(canvas, title);
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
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
    canvas.paragraph(text);
}

// The rows of one unit under its price row, as both views print them.
void unitRows(ReportTable& table, const QString& description, const QString& modelNumber,
              float capacity, float efficiency)
{
    table.addRow({description});
    table.addRow({modelNumber});
    table.addRow({PlainNumberText(capacity) + QStringLiteral(" MBH")});
    table.addRow({PlainNumberText(efficiency) + QStringLiteral(" SEER")});
}

void accessoryCheckAndSection(ReportCanvas& canvas, const QString& format, const QString& header,
                              QStringList (*row)(const MaterialRec&))
{
    bool anyAccessory = false;
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& line = Materials[static_cast<std::size_t>(i)];
        if (line.ItemQty > 0 && line.Accessory == 1)
            anyAccessory = true;
    }
    if (!anyAccessory)
        return;
    sectionHeadingHere(canvas, QStringLiteral("Optional Accessory Costs"));
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
    ReportTable table = ReportTable::fromFormat(format, header);
    table.addEmptyRow();
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& line = Materials[static_cast<std::size_t>(i)];
        if (line.ItemQty > 0 && line.Accessory == 1)
            table.addRow(row(line));
    }
    canvas.addTable(table);
    canvas.paragraph(QString());
}

QString taxFlag(const MaterialRec& line)
{
    return line.Tax == 1 ? QStringLiteral("Y") : QStringLiteral("N");
}

// ---- Customer view

QStringList customerMaterialRow(const MaterialRec& line)
{
    return {QString::number(line.ItemQty), line.Description.trimmed(), taxFlag(line),
            lineMoney(line.SalePrice)};
}

// ---- Dealer view

// Six cells: dealer cost, override, gross margin, mark-up, list discount, sale price.
QStringList priceChain(const QString& label, float cost, float override, float margin, float markup,
                       float discount, float sale)
{
    return {label,           totalMoney(cost),  totalMoney(override), percent(margin),
            percent(markup), percent(discount), totalMoney(sale)};
}

const QString MaterialFormat =
    QStringLiteral("<+600|<+2600|^+600|>+1200|>+1200|>+1000|>+1000|>+1000|>+1400");

QString materialHeader()
{
    return QStringLiteral("Item Qty|Item") + gvCrLf + QStringLiteral("Description|Tax Y/N|Unit") +
           gvCrLf + QStringLiteral("Cost|Qty") + gvCrLf +
           QStringLiteral("Cost|Gross Margin|Price Markup|List Discount|Sale") + gvCrLf +
           QStringLiteral("Price");
}

QStringList dealerMaterialRow(const MaterialRec& line)
{
    const float quantityCost = static_cast<float>(line.ItemQty) * line.UnitCst;
    return {QString::number(line.ItemQty), line.Description.trimmed(), taxFlag(line),
            lineMoney(line.UnitCst),       lineMoney(quantityCost),    percent(line.GrossMargin),
            percent(line.PriceMarkup),     percent(line.ListDiscount), lineMoney(line.SalePrice)};
}

} // namespace

void PrintDetailedCostReportCustomer(ReportCanvas& canvas)
{
    DrawPageHeaderFooter(canvas);
    costReportTitle(canvas);
    customerBlock(canvas, false);

    sectionHeading(canvas, QStringLiteral("Equipment Specification"));
    PrintEquipmentSpec(canvas, EquipmentSpecStyle::CostReport);

    const SystemQuotesRec& q = SystemQuotes;
    ReportTable summary = ReportTable::fromFormat(QStringLiteral("<~2000|>~1500"));
    summary.addEmptyRow();
    summary.addRow({QStringLiteral("Systems Sales Price:"), totalMoney(q.ModelSalePrice)});
    canvas.setTableBorder(0);
    canvas.addTable(summary);
    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);

    sectionHeading(canvas, QStringLiteral("Overall Costs for All Systems"));
    ReportTable overall = ReportTable::fromFormat(SalePriceFormat, SalePriceHeader);
    overall.addEmptyRow();
    overall.addRow({QStringLiteral("Model:"), totalMoney(q.ModelSalePrice)});
    overall.addRow({QStringLiteral("Taxable Materials:"), totalMoney(q.TaxMatSalePrice)});
    overall.addRow({QStringLiteral("Non-Tax Materials:"), totalMoney(q.NonTaxSalePrice)});
    overall.addRow({QStringLiteral("Labor:"), totalMoney(q.LaborSalePrice)});
    overall.addRow({QStringLiteral("Tax (") + rate(q.TaxPercentage) + QStringLiteral("%):"),
                    totalMoney(q.TaxSalePrice)});
    canvas.setTableBorder(3);
    canvas.addTable(overall);
    ReportTable totals = ReportTable::fromFormat(SalePriceFormat);
    totals.addEmptyRow();
    totals.addRow({QStringLiteral("Totals:"), totalMoney(q.TotalSalePrice)});
    canvas.setTableBorder(0);
    canvas.addTable(totals);
    canvas.paragraph(QString());
    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);

    canvas.setTableBorder(3);
    sectionHeadingHere(canvas, QStringLiteral("Cooling/Heating Model Costs for All Systems"));
    canvas.paragraph(QString());
    for (const int i : PricedSystems(gvProject)) {
        const auto s = static_cast<std::size_t>(i);
        systemHeading(canvas,
                      QStringLiteral("Cooling/Heating Model Costs for System Number %1").arg(i + 1),
                      true);
        ApplyBodyStyle(canvas);
        canvas.paragraph(QString());
        const ModelInfoRec& prices = ModelInfo[s];
        ReportTable table = ReportTable::fromFormat(SalePriceFormat, SalePriceHeader);
        table.addEmptyRow();
        table.addRow({QStringLiteral("Cooling Model:"), totalMoney(prices.CLGSalePrice)});
        unitRows(table, CLGModelData[s].ModelDesc.trimmed(), CLGModelData[s].ModelNum.trimmed(),
                 CLGModelData[s].Cap, CLGModelData[s].EFF);
        table.addEmptyRow();
        table.addRow({QStringLiteral("Heating Model:"), totalMoney(prices.HTGSalePrice)});
        unitRows(table, HTGModelData[s].ModelDesc.trimmed(), HTGModelData[s].ModelNum.trimmed(),
                 HTGModelData[s].Cap, HTGModelData[s].EFF);
        table.addEmptyRow();
        if (!WHModelData[s].ModelNum.isBlank()) {
            table.addRow({QStringLiteral("Water Heater:"), totalMoney(prices.WHSalePrice)});
            unitRows(table, WHModelData[s].ModelDesc.trimmed(), WHModelData[s].ModelNum.trimmed(),
                     WHModelData[s].StorVol, WHModelData[s].EFF);
        }
        canvas.addTable(table);
        canvas.paragraph(QString());
    }

    canvas.setTableBorder(2);
    systemHeading(canvas, QStringLiteral("Total Cooling/Heating Model Costs for All Systems"),
                  false);
    canvas.paragraph(QString());
    ApplyBodyStyle(canvas);
    ReportTable modelTotals = ReportTable::fromFormat(SalePriceFormat, SalePriceHeader);
    modelTotals.addEmptyRow();
    modelTotals.addRow({QStringLiteral("Totals:"), totalMoney(q.ModelSalePrice)});
    canvas.addTable(modelTotals);
    canvas.paragraph(QString());
    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);

    canvas.setTableBorder(2);
    sectionHeadingHere(canvas, QStringLiteral("Material Costs for All Systems"));
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
    const QString materialFormat = QStringLiteral("<+600|<+2600|^+600|>+1400");
    const QString materialHeader = QStringLiteral("Item Qty|Item Description|Tax Y/N|Sale Price");
    ReportTable materials = ReportTable::fromFormat(materialFormat, materialHeader);
    materials.addEmptyRow();
    float materialTotal = 0;
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& line = Materials[static_cast<std::size_t>(i)];
        if (line.ItemQty > 0 && line.Accessory != 1) {
            materials.addRow(customerMaterialRow(line));
            materialTotal += line.SalePrice;
        }
    }
    canvas.addTable(materials);
    ReportTable materialTotals = ReportTable::fromFormat(QStringLiteral("<+3800|>+1400"));
    materialTotals.addEmptyRow();
    materialTotals.addRow({QStringLiteral("Material Totals:"), totalMoney(materialTotal)});
    canvas.addTable(materialTotals);
    canvas.paragraph(QString());
    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);

    canvas.setTableBorder(2);
    sectionHeadingHere(canvas, QStringLiteral("Labor Costs for All Systems"));
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
    ReportTable labor = ReportTable::fromFormat(
        QStringLiteral("<+600|<+4200|>+1000|>+1400"),
        QStringLiteral("Qty Hrs|Labor Description|Labor $/Hour|Labor Price"));
    labor.addEmptyRow();
    float laborTotal = 0;
    for (int i = 0; i < SavedLaborRowCount; ++i) {
        const LaborListItem& line = Labor[static_cast<std::size_t>(i)];
        if (line.QtyHrs > 0) {
            labor.addRow({PlainNumberText(line.QtyHrs), line.LaborDescription.trimmed(),
                          lineMoney(line.LaborPerHour), lineMoney(line.LaborPrice)});
            laborTotal += line.LaborPrice;
        }
    }
    canvas.addTable(labor);
    ReportTable laborTotals = ReportTable::fromFormat(QStringLiteral("<+5800|>+1400"));
    laborTotals.addEmptyRow();
    laborTotals.addRow({QStringLiteral("Labor Totals:"), totalMoney(laborTotal)});
    canvas.addTable(laborTotals);
    canvas.paragraph(QString());
    canvas.paragraph(QString());
    NewPageIfNearBottom(canvas);

    accessoryCheckAndSection(canvas, materialFormat, materialHeader, customerMaterialRow);
}

void PrintDetailedCostReportDealer(ReportCanvas& canvas)
{
    DrawPageHeaderFooter(canvas);
    // The outline of the last box the frame placed.
    canvas.setPenStyle(0);
    canvas.setPenWidth(2);
    canvas.setPenColor(0);
    canvas.setBrushColor(0);
    canvas.setBrushStyle(1);
    canvas.drawRectangle();
    costReportTitle(canvas);
    customerBlock(canvas, true);

    sectionHeading(canvas, QStringLiteral("Equipment Specification"));
    PrintEquipmentSpec(canvas, EquipmentSpecStyle::CostReport);

    const SystemQuotesRec& q = SystemQuotes;
    const float modelProfit = q.ModelSalePrice - q.ModelDealerCost;
    ReportTable summary = ReportTable::fromFormat(QStringLiteral("<~2500|>~1500"));
    summary.addEmptyRow();
    summary.addRow({QStringLiteral("Systems Sales Price:"), totalMoney(q.ModelSalePrice)});
    summary.addRow(
        {QStringLiteral("Systems Cost:"), QStringLiteral("-  ") + totalMoney(q.ModelDealerCost)});
    summary.addRow({QString(), QString(16, QLatin1Char('-'))});
    summary.addRow({QStringLiteral("Systems Profit:"), totalMoney(modelProfit)});
    summary.addEmptyRow();
    // A ratio without a divisor is left out.
    if (q.ModelDealerCost != 0)
        summary.addRow({QStringLiteral("Systems Cost Markup:"),
                        FormatNumber(static_cast<double>(modelProfit) / q.ModelDealerCost,
                                     QStringLiteral("##0.0%"))});
    if (q.ModelSalePrice != 0)
        summary.addRow({QStringLiteral("Systems Profit Margin:"),
                        FormatNumber(static_cast<double>(modelProfit) / q.ModelSalePrice,
                                     QStringLiteral("##0.0%"))});
    summary.addEmptyRow();
    canvas.setTableBorder(0);
    canvas.addTable(summary);

    const bool graphs = ReportStyleSettings.PrintGraphs == 1;
    if (graphs)
        PrintOverallProfitsGraph(canvas);
    NewPageIfNearBottom(canvas);

    sectionHeading(canvas, QStringLiteral("Overall Costs for All Systems"));
    ReportTable overall = ReportTable::fromFormat(CostFormat, costHeader());
    overall.addEmptyRow();
    overall.addRow(priceChain(QStringLiteral("Model:"), q.ModelDealerCost, q.ModelDealerOverride,
                              q.ModelGrossMargin, q.ModelPriceMarkup, q.ModelListDiscount,
                              q.ModelSalePrice));
    overall.addRow(priceChain(QStringLiteral("Taxable Materials:"), q.TaxMatDealerCost,
                              q.TaxMatDealerOverride, q.TaxMatGrossMargin, q.TaxMatPriceMarkup,
                              q.TaxMatListDiscount, q.TaxMatSalePrice));
    overall.addRow(priceChain(QStringLiteral("Non-Tax Materials:"), q.NonTaxDealerCost,
                              q.NonTaxDealerOverride, q.NonTaxGrossMargin, q.NonTaxPriceMarkup,
                              q.NonTaxListDiscount, q.NonTaxSalePrice));
    overall.addRow(priceChain(QStringLiteral("Labor:"), q.LaborDealerCost, q.LaborDealerOverride,
                              q.LaborGrossMargin, q.LaborPriceMarkup, q.LaborListDiscount,
                              q.LaborSalePrice));
    canvas.setTableBorder(3);
    canvas.addTable(overall);
    const float pretax =
        q.ModelSalePrice + q.TaxMatSalePrice + q.NonTaxSalePrice + q.LaborSalePrice;
    const float extraProfit = q.TotalSalePrice - pretax - q.TaxSalePrice;
    ReportTable totals = ReportTable::fromFormat(CostFormat);
    totals.addRow({QStringLiteral("Pretax Subtotals:"), totalMoney(q.TotalDealerCost),
                   totalMoney(q.TotalDealerOverride), QString(), QString(), QString(),
                   totalMoney(pretax)});
    totals.addRow({QStringLiteral("Tax Rate: ") + rate(q.TaxPercentage) + QLatin1Char('%'),
                   QString(), QString(), QString(), QString(), QStringLiteral("Tax:"),
                   totalMoney(q.TaxSalePrice)});
    totals.addRow({QStringLiteral("Profit: ") + rate(q.TotalGrossMargin) + QLatin1Char('%'),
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

    canvas.setTableBorder(3);
    sectionHeadingHere(canvas, QStringLiteral("Cooling/Heating Model Costs for All Systems"));
    canvas.paragraph(QString());
    for (const int i : PricedSystems(gvProject)) {
        const auto s = static_cast<std::size_t>(i);
        systemHeading(canvas,
                      QStringLiteral("Cooling/Heating Model Costs for System Number %1").arg(i + 1),
                      true);
        ApplyBodyStyle(canvas);
        canvas.paragraph(QString());
        // The margins are worked out from the override and the sale price for
        // the report only; the project keeps its own.
        ModelInfoRec p = ModelInfo[s];
        CalcCostPercentages(p.CLGModelDealerOverride, p.CLGModelGrossMargin, p.CLGModelPriceMarkup,
                            p.CLGModelListDiscount, 0.0F, p.CLGSalePrice);
        CalcCostPercentages(p.HTGModelDealerOverride, p.HTGModelGrossMargin, p.HTGModelPriceMarkup,
                            p.HTGModelListDiscount, 0.0F, p.HTGSalePrice);
        ReportTable table = ReportTable::fromFormat(CostFormat, costHeader());
        table.addEmptyRow();
        table.addRow(priceChain(QStringLiteral("Cooling Model:"), p.CLGModelDealerCost,
                                p.CLGModelDealerOverride, p.CLGModelGrossMargin,
                                p.CLGModelPriceMarkup, p.CLGModelListDiscount, p.CLGSalePrice));
        unitRows(table, CLGModelData[s].ModelDesc.trimmed(), CLGModelData[s].ModelNum.trimmed(),
                 CLGModelData[s].Cap, CLGModelData[s].EFF);
        table.addEmptyRow();
        table.addRow(priceChain(QStringLiteral("Heating Model:"), p.HTGModelDealerCost,
                                p.HTGModelDealerOverride, p.HTGModelGrossMargin,
                                p.HTGModelPriceMarkup, p.HTGModelListDiscount, p.HTGSalePrice));
        unitRows(table, HTGModelData[s].ModelDesc.trimmed(), HTGModelData[s].ModelNum.trimmed(),
                 HTGModelData[s].Cap, HTGModelData[s].EFF);
        table.addEmptyRow();
        if (!WHModelData[s].ModelNum.isBlank()) {
            table.addRow(priceChain(QStringLiteral("Water Heater:"), p.WHModelDealerCost,
                                    p.WHModelDealerOverride, p.WHModelGrossMargin,
                                    p.WHModelPriceMarkup, p.WHModelListDiscount, p.WHSalePrice));
            unitRows(table, WHModelData[s].ModelDesc.trimmed(), WHModelData[s].ModelNum.trimmed(),
                     WHModelData[s].StorVol, WHModelData[s].EFF);
        }
        canvas.addTable(table);
        canvas.paragraph(QString());
    }

    NewPageIfNearBottom(canvas);
    canvas.setTableBorder(2);
    systemHeading(canvas, QStringLiteral("Total Cooling/Heating Model Costs for All Systems"),
                  false);
    canvas.paragraph(QString());
    ApplyBodyStyle(canvas);
    ReportTable modelTotals = ReportTable::fromFormat(CostFormat, costHeader());
    modelTotals.addEmptyRow();
    modelTotals.addRow(priceChain(QStringLiteral("Totals:"), q.ModelDealerCost,
                                  q.ModelDealerOverride, q.ModelGrossMargin, q.ModelPriceMarkup,
                                  q.ModelListDiscount, q.ModelSalePrice));
    canvas.addTable(modelTotals);
    canvas.paragraph(QString());
    canvas.paragraph(QString());

    NewPageIfNearBottom(canvas);
    canvas.setTableBorder(2);
    sectionHeadingHere(canvas, QStringLiteral("Material Costs for All Systems"));
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
    ReportTable materials = ReportTable::fromFormat(MaterialFormat, materialHeader());
    materials.addEmptyRow();
    float materialCost = 0;
    float materialTotal = 0;
    for (int i = 0; i < SavedMaterialLineCount; ++i) {
        const MaterialRec& line = Materials[static_cast<std::size_t>(i)];
        if (line.ItemQty > 0 && line.Accessory != 1) {
            materials.addRow(dealerMaterialRow(line));
            materialCost += static_cast<float>(line.ItemQty) * line.UnitCst;
            materialTotal += line.SalePrice;
        }
    }
    canvas.addTable(materials);
    ReportTable materialTotals =
        ReportTable::fromFormat(QStringLiteral("<+5000|>+1200|>+1000|>+1000|>+1000|>+1400"));
    materialTotals.addEmptyRow();
    materialTotals.addRow({QStringLiteral("Material Totals:"), totalMoney(materialCost), QString(),
                           QString(), QString(), totalMoney(materialTotal)});
    canvas.addTable(materialTotals);
    canvas.paragraph(QString());
    canvas.paragraph(QString());

    NewPageIfNearBottom(canvas);
    canvas.setTableBorder(2);
    sectionHeadingHere(canvas, QStringLiteral("Labor Costs for All Systems"));
    ApplyBodyStyle(canvas);
    canvas.paragraph(QString());
    ReportTable labor =
        ReportTable::fromFormat(QStringLiteral("<+600|<+4200|>+1000|>+1400|>+1000|>+1000|>+1400"),
                                QStringLiteral("Qty Hrs|Labor") + gvCrLf +
                                    QStringLiteral("Description|Labor $/Hour|Labor") + gvCrLf +
                                    QStringLiteral("Costs|Gross Margin|Price Markup|Labor") +
                                    gvCrLf + QStringLiteral("Price"));
    labor.addEmptyRow();
    float laborCost = 0;
    float laborTotal = 0;
    for (int i = 0; i < SavedLaborRowCount; ++i) {
        const LaborListItem& line = Labor[static_cast<std::size_t>(i)];
        if (line.QtyHrs > 0) {
            labor.addRow({PlainNumberText(line.QtyHrs), line.LaborDescription.trimmed(),
                          lineMoney(line.LaborPerHour), lineMoney(line.LaborCost),
                          percent(line.GrossMargin), percent(line.PriceMarkup),
                          lineMoney(line.LaborPrice)});
            laborCost += line.LaborCost;
            laborTotal += line.LaborPrice;
        }
    }
    canvas.addTable(labor);
    ReportTable laborTotals =
        ReportTable::fromFormat(QStringLiteral("<+5800|>+1400|>+1000|>+1000|>+1400"));
    laborTotals.addEmptyRow();
    laborTotals.addRow({QStringLiteral("Labor Totals:"), totalMoney(laborCost), QString(),
                        QString(), totalMoney(laborTotal)});
    canvas.addTable(laborTotals);
    canvas.paragraph(QString());
    canvas.paragraph(QString());

    NewPageIfNearBottom(canvas);
    accessoryCheckAndSection(canvas, MaterialFormat, materialHeader(), dealerMaterialRow);
}
