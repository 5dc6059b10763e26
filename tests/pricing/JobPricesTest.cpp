#include "PricingTestSupport.h"

#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "pricing/PricingFormulas.h"
#include "values/Values.h"

#include <gtest/gtest.h>

namespace {

// A taxed unit of $1,234.57 (cost $900) and an untaxed labour line of $260
// (cost $200), at 8.875 %, as the windows store them.
void smallJob(ProjectDocument& job)
{
    job.SystemQuotes.TaxPercentage = 8.875;
    job.GPDProjectFormat.TaxLabor = false;
    job.CLGModelData[0].ModelQty = 1;
    job.ModelInfo[0].CLGModelDealerCost = 900;
    job.ModelInfo[0].CLGSalePrice = 1234.57;
    LaborListItem& line = job.Labor[0];
    line.LaborDescription = QStringLiteral("Install");
    line.QtyHrs = 4;
    line.LaborPerHour = 50;
    line.LaborCost = 200;
    line.LaborPrice = 260;
    StoreJobTotals(job);
}

} // namespace

// The percentage a row stores is the one its box shows, to a tenth, half
// away from zero; one short of 100 never reaches it.
TEST(ShownPercent, IsThePercentageAsTheSummaryShowsIt)
{
    for (const double percentage :
         {0.0, 0.05, 12.25, 45.55, 45.36, -3.45, 99.94, 99.95, 99.999, -99.96, 100.0, 150.04}) {
        EXPECT_EQ(ShownPercent(percentage), SafeSingle(FormatPercent(percentage))) << percentage;
    }
}

// Every figure of the price totals follows from the rows, the tax rate and
// the "Profit (%)": the tax from the taxable rows, the total from the rows,
// tax and "Profit (%)", Profit ($) from the rows over their costs; working
// out a job whose figures agree changes nothing.
TEST_F(PricingTest, EveryFigureFollowsFromTheRowsTheRateAndTheProfit)
{
    ProjectDocument job;
    smallJob(job);
    const SystemQuotesRec& q = job.SystemQuotes;
    EXPECT_EQ(FormatMoney(q.TaxSalePrice), "$109.57");
    EXPECT_EQ(FormatMoney(q.TotalSalePrice), "$1,604.14");
    EXPECT_EQ(FormatMoney(q.Profit), "$394.57");
    EXPECT_EQ(FormatPercent(q.ModelGrossMargin), "27.1");

    job.SystemQuotes.TotalGrossMargin = 10;
    EXPECT_EQ(WorkOutJobPrices(job), QString());
    EXPECT_EQ(FormatMoney(q.TotalSalePrice), "$1,782.38");
    const SystemQuotesRec once = q;
    WorkOutJobPrices(job);
    EXPECT_EQ(q, once);

    // A total stored apart from its rows is worked out again from them.
    job.SystemQuotes.TotalSalePrice = 5001604.14;
    job.SystemQuotes.TaxSalePrice = 5000000;
    WorkOutJobPrices(job);
    EXPECT_EQ(q, once);
}

// A "Profit (%)" of 100 or more prices nothing: the job keeps the total it
// has, at the "Profit (%)" that total makes over the rows, and says so when
// that changed; without a total the total is the rows and tax.
TEST_F(PricingTest, AProfitThatPricesNothingKeepsTheTotal)
{
    ProjectDocument job;
    smallJob(job);
    job.SystemQuotes.TotalSalePrice = 3208.28;
    job.SystemQuotes.TotalGrossMargin = 150;
    EXPECT_EQ(WorkOutJobPrices(job),
              QStringLiteral("The job's Profit (%) of 150.0 cannot price its new figures.  The "
                             "total sale price stays $3,208.28, a Profit (%) of 50.0."));
    EXPECT_EQ(FormatMoney(job.SystemQuotes.TotalSalePrice), "$3,208.28");
    EXPECT_EQ(WorkOutJobPrices(job), QString());

    job.SystemQuotes.TotalSalePrice = 0;
    job.SystemQuotes.TotalGrossMargin = 100;
    EXPECT_EQ(WorkOutJobPrices(job), QString());
    EXPECT_EQ(FormatMoney(job.SystemQuotes.TotalSalePrice), "$1,604.14");
    EXPECT_EQ(job.SystemQuotes.TotalGrossMargin, 0.0);
}

// A row follows its lines when it costs what they cost and sells for what
// they sell for, or for a price its stored margin keeps: one typed, or one
// priced from a margin typed ($1.00 at 45.5 % sells for $1.83, whose margin
// shows as 45.4).
TEST_F(PricingTest, ARowFollowsItsLinesOrAPriceItsMarginKeeps)
{
    ProjectDocument job;
    job.CLGModelData[0].ModelQty = 1;
    job.ModelInfo[0].CLGModelDealerCost = 1;
    job.ModelInfo[0].CLGSalePrice = 2;
    StoreJobTotals(job);
    EXPECT_TRUE(RowFollowsItsLines(job, QuoteRow::Model));
    SystemQuotesRec& q = job.SystemQuotes;
    const struct
    {
        Money sale;
        double margin;
        bool follows;
    } cases[] = {{1.83, 45.5, true},
                 {1.83, 45.4, true},
                 {1.83, 40.0, false},
                 {2.5, 60.0, true},
                 {2.5, 50.0, false}};
    for (const auto& c : cases) {
        q.ModelSalePrice = c.sale;
        q.ModelGrossMargin = c.margin;
        EXPECT_EQ(RowFollowsItsLines(job, QuoteRow::Model), c.follows) << c.sale << " " << c.margin;
    }
    q.ModelSalePrice = 2;
    q.ModelDealerCost = 1.5;
    EXPECT_FALSE(RowFollowsItsLines(job, QuoteRow::Model));
}
