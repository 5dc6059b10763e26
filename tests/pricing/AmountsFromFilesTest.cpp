// A unit or line read from a file with an amount beyond the largest amount
// (or labour hours beyond the largest hours) comes in at $0.00, named with
// what the file held; units and lines within the limit, and the parts a
// reader did not take, are left as they are.

#include "PricingTestSupport.h"

#include "pricing/AmountsFromFiles.h"
#include "pricing/PricingRecords.h"
#include "pricing/ReadJob.h"

#include <gtest/gtest.h>

using AmountsFromFilesTest = PricingTest;

namespace {

QStringList texts(const std::vector<SetAsideAmount>& amounts)
{
    QStringList list;
    for (const SetAsideAmount& amount : amounts)
        list << amount.text;
    return list;
}

// A job with one amount beyond the limit in each of its parts, and one unit
// and line of each kind within it.
ProjectDocument jobBeyondTheLimit()
{
    ProjectDocument job;
    ModelInfoRec& system2 = job.ModelInfo[1];
    job.CLGModelData[1].ModelNum = QStringLiteral("4CX");
    system2.CLGModelDealerCost = 1000;
    system2.CLGSalePrice = 5e8;
    system2.CLGModelGrossMargin = 99.9998;
    // A list price beyond the limit is the unit's own amount too.
    system2.HTGSalePrice = 90000000;
    system2.HTGLDPrice = 112500000;
    system2.HTGModelListDiscount = 20;
    system2.WHSalePrice = 1500; // within
    job.SystemInfo[2].HTGProposedOpCost = 6e8;
    // Savings alone beyond the limit, the costs they come from within it.
    job.SystemInfo[3].WHOpCostforSystem = 900;
    job.SystemInfo[3].WHProposedOpCost = 700;
    job.SystemInfo[3].WHOpCostSavings = 2e8;
    job.Materials[0].Description = QStringLiteral("Line set");
    job.Materials[0].ItemQty = 1;
    job.Materials[0].UnitCst = 40; // within
    job.Materials[4].Description = QStringLiteral("Copper pipe");
    job.Materials[4].ItemQty = 2;
    job.Materials[4].UnitCst = 1.5e8;
    job.Labor[0].LaborDescription = QStringLiteral("Install");
    job.Labor[0].QtyHrs = 40000;
    job.Labor[0].LaborPerHour = 40;
    job.Labor[2].LaborDescription = QStringLiteral("Start-up");
    job.Labor[2].QtyHrs = 1;
    job.Labor[2].LaborPrice = -5e8;
    job.GPDProjectFormat.LaborRate = 2e8;
    return job;
}

} // namespace

TEST_F(AmountsFromFilesTest, EachUnitAndLineBeyondTheLimitComesInAtZeroNamed)
{
    ProjectDocument job = jobBeyondTheLimit();
    const std::vector<SetAsideAmount> amounts = SetAsideAmountsBeyondTheLimit(job);
    EXPECT_EQ(texts(amounts),
              QStringList({"the cooling unit \"4CX\" of system 2 (sale price $500,000,000.00)",
                           "the heating unit of system 2 (list price $112,500,000.00)",
                           "the heating operating costs of system 3 (proposed cost "
                           "$600,000,000.00)",
                           "the water heating operating costs of system 4 (savings "
                           "$200,000,000.00)",
                           "material line 5 \"Copper pipe\" (cost $150,000,000.00)",
                           "labor line 1 \"Install\" (40,000.0 hours at $40.00 an hour)",
                           "labor line 3 \"Start-up\" (price -$500,000,000.00)",
                           "the labor rate ($200,000,000.00 an hour)"}));

    const ModelInfoRec& system2 = job.ModelInfo[1];
    for (const Rec::Unit unit : {Rec::Unit::Cooling, Rec::Unit::Heating}) {
        const Rec::UnitPrices p = Rec::prices(unit, job.ModelInfo[1]);
        EXPECT_EQ(*p.dealerCost + *p.dealerOverride + *p.salePrice + *p.ldPrice, 0.0);
        EXPECT_EQ(*p.grossMargin + *p.priceMarkup + *p.listDiscount, 0.0);
    }
    EXPECT_EQ(system2.WHSalePrice, 1500.0);
    EXPECT_EQ(job.CLGModelData[1].ModelNum.trimmed(), QStringLiteral("4CX"));
    EXPECT_EQ(job.SystemInfo[2].HTGProposedOpCost, 0.0);
    const SystemInfoRec& system4 = job.SystemInfo[3];
    EXPECT_EQ(system4.WHOpCostforSystem + system4.WHProposedOpCost + system4.WHOpCostSavings, 0.0);
    EXPECT_EQ(job.Materials[0].UnitCst, 40.0);
    EXPECT_EQ(job.Materials[4].UnitCst, 0.0);
    // The line stays, with its description and quantity.
    EXPECT_EQ(job.Materials[4].ItemQty, 2);
    // Hours beyond the limit give way to the most a line holds, so that the
    // line stays in the job as well.
    EXPECT_EQ(job.Labor[0].QtyHrs, 32767.0);
    EXPECT_EQ(job.Labor[0].LaborPerHour, 0.0);
    EXPECT_EQ(job.Labor[2].LaborPrice, 0.0);
    // Hours within the limit stay, so the line stays in the job.
    EXPECT_EQ(job.Labor[2].QtyHrs, 1.0);
    EXPECT_EQ(job.Labor[2].LaborDescription.trimmed(), QStringLiteral("Start-up"));
    EXPECT_EQ(job.GPDProjectFormat.LaborRate, 0.0);

    // Brought within the limit, the job has nothing more to set aside.
    EXPECT_TRUE(SetAsideAmountsBeyondTheLimit(job).empty());
}

TEST_F(AmountsFromFilesTest, OnlyThePartsAReaderTookAreLookedAt)
{
    ProjectDocument job = jobBeyondTheLimit();
    ReadParts parts = ReadParts::none();
    parts.systems[1] = true;
    parts.firstLaborLine = 2;
    parts.endLaborLine = 3;
    EXPECT_EQ(texts(SetAsideAmountsBeyondTheLimit(job, parts)),
              QStringList({"the cooling unit \"4CX\" of system 2 (sale price $500,000,000.00)",
                           "the heating unit of system 2 (list price $112,500,000.00)",
                           "labor line 3 \"Start-up\" (price -$500,000,000.00)"}));
    EXPECT_EQ(job.Materials[4].UnitCst, 1.5e8);
    EXPECT_EQ(job.Labor[0].QtyHrs, 40000.0);
    EXPECT_EQ(job.SystemInfo[2].HTGProposedOpCost, 6e8);
    EXPECT_EQ(job.GPDProjectFormat.LaborRate, 2e8);
    EXPECT_TRUE(SetAsideAmountsBeyondTheLimit(job, ReadParts::none()).empty());
}

TEST_F(AmountsFromFilesTest, TheMessageListsEveryLine)
{
    ProjectDocument job;
    for (int k = 0; k < 30; ++k) {
        job.Materials[static_cast<std::size_t>(k)].Description = QStringLiteral("Part %1").arg(k);
        job.Materials[static_cast<std::size_t>(k)].SalePrice = 2e8;
    }
    const ReadJobMend mend = ReadJob(job, {});
    const QString message = ReadJobMessage({ReadFile::Kind::Project, "Job.tlw"}, job, mend);
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "The project \"Job.tlw\" holds amounts beyond the largest amount, $99,999,999.99.\n\n"
        "These units and lines came in at $0.00:\nmaterial line 1 \"Part 0\" (sale price "
        "$200,000,000.00)\n")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("\nmaterial line 30 \"Part 29\" (sale price "
                                                "$200,000,000.00)")))
        << message.toStdString();
    EXPECT_EQ(message.count(QLatin1Char('\n')), 32);
    // Read again, the job has nothing to tell.
    EXPECT_EQ(ReadJobMessage({ReadFile::Kind::Project, "Job.tlw"}, job, ReadJob(job, {})),
              QString());
}

// Lines a file holds past those the job keeps are named with the amounts the
// file holds for them, past the thousand named by their count; the job they
// were left out of counts as changed, its figures as they were.
TEST_F(AmountsFromFilesTest, TheMessageNamesTheLinesLeftUnread)
{
    ProjectDocument job;
    LinesLeftUnread unread;
    for (std::size_t k = 0; k < LinesLeftUnread::kNamedUnreadLines; ++k) {
        MaterialRec& m = unread.materials.emplace_back();
        m.Description = QStringLiteral("Duct %1").arg(k + 1);
        m.SalePrice = k == 0 ? 5e8 : 1.5;
    }
    unread.moreMaterials = 1234;
    LaborListItem& crane = unread.labor.emplace_back();
    crane.LaborDescription = QStringLiteral("Crane");
    crane.LaborPrice = 64;
    unread.labor.emplace_back().LaborPrice = -2;
    const SystemQuotesRec held = job.SystemQuotes;
    const ReadJobMend mend = ReadJob(job, unread);
    EXPECT_TRUE(mend.changed);
    EXPECT_EQ(job.SystemQuotes, held);
    const QString message = ReadJobMessage({ReadFile::Kind::Project, "Job.tlw", true}, job, mend);
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "The project \"Job.tlw\" holds more material lines than a project keeps, 1,000, and more "
        "labor lines than a project keeps, 15.\n\nThese lines were left unread:\nmaterial "
        "line 1001 \"Duct 1\" ($500,000,000.00)\nmaterial line 1002 \"Duct 2\" ($1.50)\n")))
        << message.left(400).toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(
        "\nmaterial line 2000 \"Duct 1000\" ($1.50)\nand 1,234 more material lines\nlabor line "
        "16 \"Crane\" ($64.00)\nlabor line 17 (-$2.00)\n\nThe file "
        "keeps what it holds until you save the project.")))
        << message.right(400).toStdString();
}

// A labour line of no hours prices nothing: what it holds beside its
// description and rate comes in at $0.00, each amount named, and the line
// stays in the job without hours, its rate kept unless that is beyond the
// limit (a cost beyond it takes nothing else). Hours below 0 are none.
TEST_F(AmountsFromFilesTest, ALabourLineWithoutHoursComesInPricingNothing)
{
    const struct
    {
        const char* name;
        LaborListItem held;
        const char* named; // nothing when the line comes in as it is
        SetAsideAmount::Limit passed;
        Money rate; // the rate it comes in with
    } cases[] = {
        {"a lump sum",
         {0, QStringLiteral("Crane hire"), 55, 500, 19.4, 24, 620},
         "labor line 2 \"Crane hire\" (no hours, cost $500.00, price $620.00)",
         SetAsideAmount::Limit::NoHours,
         55},
        {"a cost beyond the limit",
         {0, QStringLiteral("Crane hire"), 55, 5e8, 0, 0, 620},
         "labor line 2 \"Crane hire\" (no hours, cost $500,000,000.00, price $620.00)",
         SetAsideAmount::Limit::Amount,
         55},
        {"a price alone",
         {0, QStringLiteral("Crane hire"), 45, 0, 0, 0, 500},
         "labor line 2 \"Crane hire\" (no hours, price $500.00)",
         SetAsideAmount::Limit::NoHours,
         45},
        {"a margin alone",
         {0, QString(), 45, 0, 20, 0, 0},
         "labor line 2 (no hours, gross margin 20.0%)",
         SetAsideAmount::Limit::NoHours,
         45},
        {"hours below 0",
         {-3, QStringLiteral("Set unit"), 45, -135, 0, 0, -135},
         "labor line 2 \"Set unit\" (-3.0 hours, cost -$135.00, price -$135.00)",
         SetAsideAmount::Limit::NoHours,
         45},
        {"a rate and a description",
         {0, QStringLiteral("Crane hire"), 55, 0, 0, 0, 0},
         nullptr,
         SetAsideAmount::Limit::NoHours,
         55},
        {"a rate beyond the limit",
         {0, QStringLiteral("Crane hire"), 2e8, 0, 0, 0, 500},
         "labor line 2 \"Crane hire\" (no hours, rate $200,000,000.00, price $500.00)",
         SetAsideAmount::Limit::Amount,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectDocument job;
        LaborListItem held = c.held;
        held.KeptWithoutHours = true;
        job.Labor[1] = held;
        const std::vector<SetAsideAmount> amounts = SetAsideAmountsBeyondTheLimit(job);
        LaborListItem expected = held;
        if (c.named) {
            ASSERT_EQ(amounts.size(), 1u);
            EXPECT_EQ(amounts[0].text, QString::fromLatin1(c.named));
            EXPECT_EQ(amounts[0].passed, c.passed);
            expected = LaborListItem{0, held.LaborDescription, c.rate, 0, 0, 0, 0, true};
        } else {
            EXPECT_TRUE(amounts.empty());
        }
        EXPECT_EQ(job.Labor[1], expected);
        // Read again, the line has nothing more to set aside.
        EXPECT_TRUE(SetAsideAmountsBeyondTheLimit(job).empty());
    }
}
