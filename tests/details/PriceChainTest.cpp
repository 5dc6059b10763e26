#include "QStringPrinter.h"
#include "details/PriceChain.h"

#include "platform/MessageService.h"
#include "values/Values.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace {
using M = PriceMeasure;

// A row as the window shows it: override (also the dealer cost) and sale
// price, percentages worked out from them, no edit pending.
struct Row
{
    bool edited = false;
    PriceChain chain{edited};

    Row(const char* override, const char* sale, float basis)
    {
        chain.setText(M::DealerCost, QString::fromLatin1(override));
        chain.setText(M::DealerOverride, QString::fromLatin1(override));
        chain.setText(M::SalePrice, QString::fromLatin1(sale));
        chain.listBasis = basis;
        chain.recalculateFromOverride();
    }

    // The user types into a box and leaves it.
    void type(M measure, const char* text)
    {
        chain.setText(measure, QString::fromLatin1(text));
        chain.leave(measure);
    }

    QString operator[](M measure) const { return chain.text(measure); }
};

struct GoldenCase
{
    const char* name;
    const char* override;
    const char* sale;
    float basis;
    M typedInto;
    const char* typed;
    const char* expectOverride;
    const char* expectGrossMargin;
    const char* expectMarkup;
    const char* expectListDiscount;
    const char* expectSale;
};

// The price chain's golden values: whichever measure is typed, the others
// follow from it, the override and the list basis.
const GoldenCase kGolden[] = {
    {"GrossMargin20", "$1,000.00", "$1,000.00", 1250, M::GrossMargin, "20", "$1,000.00", "20.0",
     "25.0", "0.0", "$1,250.00"},
    {"ListDiscount10", "$1,000.00", "$1,250.00", 1250, M::ListDiscount, "10", "$1,000.00", "11.1",
     "12.5", "10.0", "$1,125.00"},
    {"Markup30", "$1,000.00", "$1,250.00", 1250, M::PriceMarkup, "30", "$1,000.00", "23.1", "30.0",
     "-4.0", "$1,300.00"},
    // The largest margin: the sale price is 1,000 times the cost.
    {"GrossMargin99_9", "$1.00", "$1.00", 0, M::GrossMargin, "99.9", "$1.00", "99.9", "99900.0",
     "0.0", "$1,000.00"},
    // A row without a cost may go without a price; it shows no margin.
    {"SaleZeroWithoutCost", "$0.00", "$800.00", 800, M::SalePrice, "0", "$0.00", "0.0", "0.0",
     "100.0", "$0.00"},
    // An override of 0 stands for the dealer cost, and shows it.
    {"OverrideZero", "$500.00", "$800.00", 800, M::DealerOverride, "0", "$500.00", "37.5", "60.0",
     "0.0", "$800.00"},
    {"OverrideTyped", "$500.00", "$800.00", 1000, M::DealerOverride, "600", "$600.00", "25.0",
     "33.3", "20.0", "$800.00"},
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name;
}

class PriceChainGolden : public ::testing::TestWithParam<GoldenCase>
{
};
} // namespace

TEST_P(PriceChainGolden, OtherMeasuresFollowTheTypedOne)
{
    const GoldenCase& c = GetParam();
    Row row(c.override, c.sale, c.basis);
    row.type(c.typedInto, c.typed);
    EXPECT_EQ(row[M::DealerOverride], QString::fromLatin1(c.expectOverride));
    EXPECT_EQ(row[M::GrossMargin], QString::fromLatin1(c.expectGrossMargin));
    EXPECT_EQ(row[M::PriceMarkup], QString::fromLatin1(c.expectMarkup));
    EXPECT_EQ(row[M::ListDiscount], QString::fromLatin1(c.expectListDiscount));
    EXPECT_EQ(row[M::SalePrice], QString::fromLatin1(c.expectSale));
    // The edit is worked through.
    EXPECT_FALSE(row.edited);
}

INSTANTIATE_TEST_SUITE_P(Golden, PriceChainGolden, ::testing::ValuesIn(kGolden),
                         [](const auto& info) { return std::string(info.param.name); });

// Typing one measure after another works from what the row shows then.
TEST(PriceChain, StepsBuildOnEachOther)
{
    Row row("$1,000.00", "$1,000.00", 1250);
    row.type(M::GrossMargin, "20");
    EXPECT_EQ(row[M::SalePrice], "$1,250.00");
    row.type(M::ListDiscount, "10");
    EXPECT_EQ(row[M::SalePrice], "$1,125.00");
    EXPECT_EQ(row[M::GrossMargin], "11.1");
    EXPECT_EQ(row[M::PriceMarkup], "12.5");
    // The kept margin is the full-precision one behind "11.1".
    EXPECT_NEAR(row.chain.grossMargin(), 11.1111F, 1e-3F);
}

// Reformatting moves a percentage by 0.05 at most: such a change neither
// replaces the kept value nor counts as an edit.
TEST(PriceChain, ChangesOfATenthOrLessAreNotEdits)
{
    Row row("$1,000.00", "$1,250.00", 1250);
    ASSERT_EQ(row[M::GrossMargin], "20.0");
    row.type(M::GrossMargin, "20.04");
    EXPECT_EQ(row[M::GrossMargin], "20.0");
    EXPECT_EQ(row[M::SalePrice], "$1,250.00");
    EXPECT_FLOAT_EQ(row.chain.grossMargin(), 20.0F);

    row.chain.setText(M::GrossMargin, "20.5");
    EXPECT_TRUE(row.edited);
    EXPECT_FLOAT_EQ(row.chain.grossMargin(), 20.5F);
}

// An emptied percentage box left without another edit prices nothing and
// shows the percentage of the row's price again; so does a lone "-" or a
// text that is no number (from the help dialog).
TEST(PriceChain, EmptiedPercentageShowsThePercentageOfThePrice)
{
    // An emptied box says nothing; text that is no number is refused aloud.
    const std::pair<const char*, const char*> cases[] = {
        {"", nullptr},
        {"-", "\"-\" is not a number.  The sale price is kept."},
        {"abc", "\"abc\" is not a number.  The sale price is kept."}};
    for (const auto& [typed, said] : cases) {
        MessageScript script;
        Row row("$1,000.00", "$1,250.00", 1250);
        row.chain.setText(M::PriceMarkup, QString::fromLatin1(typed));
        row.edited = false;
        row.chain.leave(M::PriceMarkup);
        EXPECT_EQ(row[M::PriceMarkup], "25.0") << typed;
        EXPECT_FLOAT_EQ(row.chain.priceMarkup(), 25.0F) << typed;
        EXPECT_EQ(row[M::SalePrice], "$1,250.00") << typed;
        EXPECT_FALSE(row.edited);
        EXPECT_EQ(script.messages(), said ? QStringList{QString::fromLatin1(said)} : QStringList{})
            << typed;
    }
}

// A percentage that would give a negative, zero or absurd sale price, a sale
// price of 0 or less, or a list discount without a list price, is refused with a message; the row
// keeps its price and shows its percentages again.
TEST(PriceChain, PercentagesThatCannotPriceTheRowAreRefused)
{
    const char* const kNoPrice =
        "A sale price must be more than $0.00 while the cost is more than $0.00.";
    struct Case
    {
        M measure;
        const char* typed;
        float basis;
        const char* message;
    };
    const Case cases[] = {
        {M::GrossMargin, "100", 1250, "A gross margin must be less than 100% (99.9% at most)."},
        {M::GrossMargin, "150", 1250, "A gross margin must be less than 100% (99.9% at most)."},
        {M::PriceMarkup, "-101", 1250, "A price mark-up must lie between -100% and 99,900%."},
        {M::PriceMarkup, "100000", 1250, "A price mark-up must lie between -100% and 99,900%."},
        {M::ListDiscount, "101", 1250, "A list discount must lie between -99,900% and 100%."},
        {M::ListDiscount, "10", 0, "There is no list price to take a list discount from."},
        // A price of 0 or less, typed or worked out, for a row with a cost.
        {M::SalePrice, "0", 1250, kNoPrice},
        {M::SalePrice, "-10", 1250, kNoPrice},
        {M::PriceMarkup, "-100", 1250, kNoPrice},
        {M::ListDiscount, "100", 1250, kNoPrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageScript script;
        Row row("$1,000.00", "$1,250.00", c.basis);
        const QString shown = row[c.measure];
        row.type(c.measure, c.typed);
        EXPECT_EQ(script.messages(), QStringList{QString::fromLatin1(c.message) +
                                                 QStringLiteral("  The sale price is kept.")});
        EXPECT_EQ(row[M::SalePrice], "$1,250.00");
        EXPECT_EQ(row[c.measure], shown);
        EXPECT_EQ(row[M::GrossMargin], "20.0");
        EXPECT_FALSE(row.edited);
    }
}

// Leaving a box without an edit pending recomputes nothing.
TEST(PriceChain, LeavingWithoutAnEditChangesNothing)
{
    Row row("$1,000.00", "$1,300.00", 1250);
    const QString gm = row[M::GrossMargin];
    for (M m : {M::DealerOverride, M::GrossMargin, M::PriceMarkup, M::ListDiscount, M::SalePrice})
        row.chain.leave(m);
    EXPECT_EQ(row[M::GrossMargin], gm);
    EXPECT_EQ(row[M::SalePrice], "$1,300.00");
    EXPECT_EQ(row[M::ListDiscount], "-4.0");
}
