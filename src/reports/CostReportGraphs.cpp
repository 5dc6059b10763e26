/*
 * Turns the project's quote totals into two charts for the cost report and draws them on the
 * report canvas. Each chart is first built as plain data from the quote record it is given,
 * without touching the canvas. The print functions pass in the global quotes and the colour
 * setting, then hand the result to one shared placing step that sets pen, brush and edges and
 * moves the position down.
 */
#include "reports/CostReportGraphs.h"

#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "report/ReportPrimitives.h"
#include "reports/ReportHelpers.h"
#include "settings/ReportStyleSettings.h"
#include "values/Values.h"

namespace {

QString money(Money value)
{
    return FormatNumber(RoundMoney(value), QStringLiteral("$#,###,##0.00"));
}

// Places the chart between x1 and x2 (hundredths of an inch), 4 inches high
// from the current position, and moves the position below it.
void placeChart(ReportCanvas& canvas, const ChartData& chart, qint32 x1, qint32 x2)
{
    const double height = InchHundredthsToTwips(400);
    // This has to run before the current position is read for the top edge, because it may move
    // the position to a new page.
    KeepWithNext(canvas, height);
    canvas.setPenStyle(0);
    canvas.setPenWidth(2);
    canvas.setPenColor(0);
    canvas.setBrushColor(0);
    canvas.setBrushStyle(1);
    canvas.setX1(InchHundredthsToTwips(x1));
    canvas.setX2(InchHundredthsToTwips(x2));
    canvas.setY1(canvas.currentY());
    canvas.setY2(canvas.y1() + height);
    canvas.drawChart(chart);
    canvas.setCurrentY(canvas.y2());
}

} // namespace

ChartData OverallProfitsChart(const SystemQuotesRec& q, bool color)
{
    // Tax is no part of this profit: models sold at 1000 and costing 700, with labour at 500
    // costing 400, give 400.
    const Money profit = RoundMoney(
        (q.ModelSalePrice - q.ModelDealerCost) + (q.TaxMatSalePrice - q.TaxMatDealerCost) +
        (q.NonTaxSalePrice - q.NonTaxDealerCost) + (q.LaborSalePrice - q.LaborDealerCost));
    ChartData chart;
    chart.kind = ChartData::Kind::Bars;
    chart.color = color;
    chart.bottomTitle = QStringLiteral("Overall Profits ") + money(profit);
    chart.valueFormat = QStringLiteral("\\$#####0");
    chart.legends = {QStringLiteral("Sales Price"), QStringLiteral("Dealer Cost")};
    chart.labels = {QStringLiteral("Models"), QStringLiteral("Materials"), QStringLiteral("Labor")};
    // One row per legend and one column per label, in the same order; taxable and non-tax
    // materials share a column.
    chart.values = {
        {q.ModelSalePrice, q.TaxMatSalePrice + q.NonTaxSalePrice, q.LaborSalePrice},
        {q.ModelDealerCost, q.TaxMatDealerCost + q.NonTaxDealerCost, q.LaborDealerCost}};
    return chart;
}

ChartData ProjectCostsChart(const SystemQuotesRec& q, bool color)
{
    const Money totalCost =
        RoundMoney(q.ModelDealerCost + q.TaxMatDealerCost + q.NonTaxDealerCost + q.LaborDealerCost);
    ChartData chart;
    chart.kind = ChartData::Kind::Pie;
    chart.color = color;
    chart.bottomTitle = QStringLiteral("Project Costs ") + money(totalCost);
    // The pie has a single series, which must exist before add appends to it.
    chart.values.resize(1);
    // Each point is a group's sale price, labelled with its share of the
    // dealer cost; without any dealer cost the shares and labels are left out.
    auto add = [&](const QString& name, Money share, Money value) {
        // With 600 of a total cost of 1000, the models' label ends in 60.0%. An empty label is
        // still appended, so labels and values stay paired by index.
        chart.labels.append(totalCost != 0
                                ? name + QLatin1Char(' ') +
                                      FormatNumber(share / totalCost, QStringLiteral("##.0%"))
                                : QString());
        chart.values[0].push_back(value);
    };
    // A group without a sale price gets no slice, yet its cost stays in the total the shares are
    // divided by.
    if (q.ModelSalePrice > 0)
        add(QStringLiteral("Models"), q.ModelDealerCost, q.ModelSalePrice);
    if (q.TaxMatSalePrice > 0)
        add(QStringLiteral("Materials"), q.TaxMatDealerCost + q.NonTaxDealerCost,
            q.TaxMatSalePrice);
    if (q.LaborSalePrice > 0)
        add(QStringLiteral("Labor"), q.LaborDealerCost, q.LaborSalePrice);
    return chart;
}

void PrintOverallProfitsGraph(ReportCanvas& canvas)
{
    placeChart(canvas, OverallProfitsChart(SystemQuotes, ReportStyleSettings.ColorGraphs == 1), 50,
               750);
}

void PrintProjectCostsGraph(ReportCanvas& canvas)
{
    // The last box drawn is outlined again with the graph's pen.
    OutlineLastBox(canvas);
    placeChart(canvas, ProjectCostsChart(SystemQuotes, ReportStyleSettings.ColorGraphs == 1), 0,
               800);
}
