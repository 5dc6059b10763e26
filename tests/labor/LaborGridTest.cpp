/*
 * Checks the sums, refusals and cursor order of LaborGrid on the object alone, with no window. The
 * tests put text in through editText, which stands for typing, and leave, which stands for going
 * on to another box, then compare the formatted strings the grid hands back. A grid built with
 * false holds lines of the job, one built with true holds lines of a labour list, and the two
 * differ in what they recalculate, clear and step over. MessageScript collects the refusals in
 * place of a user.
 */
#include "labor/LaborGrid.h"

#include "platform/MessageService.h"

#include "../materialwindows/MaterialTestSupport.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The members are public because the case tables call them from lambdas through a LaborGridTest
// reference, where protected access would not compile. GoogleTest builds a new fixture for each
// test, so no line carries over.
class LaborGridTest : public TallixTest
{
public:
    LaborGridTest()
    {
        grid.laborRate = [] { return 40.0F; };
    }

    const QString& text(LaborField f) const { return grid.text(0, f); }

    // Goes through both steps of an entry. A test of what single keys do calls editText alone.
    void enter(LaborField f, const QString& value)
    {
        grid.editText(0, f, value);
        grid.leave(0, f);
    }

    // A line of the given hours and rate, left so its cost follows.
    void line(const char* hours, const char* rate)
    {
        enter(LaborField::QtyHrs, QString::fromLatin1(hours));
        enter(LaborField::LaborPerHour, QString::fromLatin1(rate));
    }

    LaborGrid grid{false};
};

} // namespace

TEST_F(LaborGridTest, PricesFollowHoursRateMarginAndMarkup)
{
    struct Case
    {
        const char* name;
        std::function<void(LaborGridTest&)> act;
        const char* cost;
        const char* price;
        const char* margin;
        const char* markup;
        const char* kept = nullptr; // the end of its refusal, where refused
    };
    const Case cases[] = {
        {"hours 10 at 40", [](LaborGridTest& t) { t.line("10", "40"); }, "$400.00", "$400.00",
         "0.0", "0.0"},
        {"a margin of 20 on $400",
         [](LaborGridTest& t) {
             // Margin is a share of the price: 400 / (1 - 0.20) = 500. Mark-up is a share of the
             // cost: 100 / 400 = 25%.
             t.line("10", "40");
             t.enter(LaborField::GrossMargin, "20");
         },
         "$400.00", "$500.00", "20.0", "25.0"},
        {"a mark-up of 25 on $400",
         [](LaborGridTest& t) {
             t.line("10", "40");
             t.enter(LaborField::PriceMarkup, "25");
         },
         "$400.00", "$500.00", "20.0", "25.0"},
        {"$1,000 cost and $1,306.42 price",
         [](LaborGridTest& t) {
             t.line("10", "100");
             t.enter(LaborField::LaborPrice, "1306.42");
         },
         "$1,000.00", "$1,306.42", "23.5", "30.6"},
        {"passing through the margin keeps the price",
         [](LaborGridTest& t) {
             t.line("10", "100");
             t.enter(LaborField::LaborPrice, "1306.42");
             // Nothing was typed in these boxes, so leaving them must not reprice. Working back
             // from the rounded 23.5 would give 1000 / 0.765 = 1307.19, and from 30.6 it would
             // give 1306.00.
             t.grid.leave(0, LaborField::GrossMargin);
             t.grid.leave(0, LaborField::PriceMarkup);
         },
         "$1,000.00", "$1,306.42", "23.5", "30.6"},
        // A line with a cost needs a price above 0: refused, the price kept.
        {"the price cleared and left",
         [](LaborGridTest& t) {
             t.line("10", "40");
             t.enter(LaborField::GrossMargin, "20");
             t.enter(LaborField::LaborPrice, "");
         },
         "$400.00", "$500.00", "20.0", "25.0", "The sale price is kept."},
        {"a mark-up of -100 on $400",
         [](LaborGridTest& t) {
             t.line("10", "40");
             // 400 x (1 - 1.00) gives a price of 0, which a line with a cost may not have, so
             // price and mark-up both stay.
             t.enter(LaborField::PriceMarkup, "-100");
         },
         "$400.00", "$400.00", "0.0", "0.0", "The line keeps its price mark-up."},
        {"new hours reset the price to the cost",
         [](LaborGridTest& t) {
             t.line("10", "40");
             t.enter(LaborField::GrossMargin, "20");
             // The margin is dropped, not applied again: 5 x 40 = 200, where a kept 20% would give
             // 250.
             t.enter(LaborField::QtyHrs, "5");
         },
         "$200.00", "$200.00", "0.0", "0.0"},
        {"hours below 0.05 leave the line without hours",
         [](LaborGridTest& t) {
             // Must stay the last case: the checks after the loop read the description and the
             // rate of 55 that it leaves in the grid. Kept as hours, 0.04 would cost 0.04 x 55 =
             // $2.20.
             t.line("10", "55");
             t.grid.editText(0, LaborField::LaborDesc, "Set unit");
             t.enter(LaborField::QtyHrs, "0.04");
         },
         "$0.00", "$0.00", "0.0", "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a new grid drops the lines of the last case and its callback with them, so the
        // rate is set again.
        grid = LaborGrid(false);
        grid.laborRate = [] { return 40.0F; };
        MessageScript script;
        c.act(*this);
        EXPECT_EQ(script.messages(),
                  c.kept ? QStringList{QStringLiteral("A sale price must be more than $0.00 "
                                                      "while the cost is more than $0.00.  ") +
                                       QLatin1String(c.kept)}
                         : QStringList());
        EXPECT_EQ(text(LaborField::LaborCost), c.cost);
        EXPECT_EQ(text(LaborField::LaborPrice), c.price);
        EXPECT_EQ(text(LaborField::GrossMargin), c.margin);
        EXPECT_EQ(text(LaborField::PriceMarkup), c.markup);
        EXPECT_FALSE(grid.percentValuesChanged());
    }
    // A line of the job without hours keeps its description and rate; a
    // line of a labour list is empty again, at the project's rate.
    EXPECT_EQ(text(LaborField::LaborDesc), "Set unit");
    EXPECT_EQ(text(LaborField::LaborPerHour), "$55.00");
    grid = LaborGrid(true);
    grid.laborRate = [] { return 40.0F; };
    line("10", "55");
    grid.editText(0, LaborField::LaborDesc, "Set unit");
    enter(LaborField::QtyHrs, "0");
    EXPECT_TRUE(text(LaborField::LaborDesc).isEmpty());
    EXPECT_EQ(text(LaborField::LaborPerHour), "$40.00");
}

TEST_F(LaborGridTest, TypingAPriceDerivesMarginAndMarkupAtEachKey)
{
    line("1", "100");
    // At a cost of 100, a price of 1 gives -99 / 100 = -99% mark-up and -99 / 1 = -9900% margin;
    // 12 gives -88% and -88 / 12 = -733.3%. No leave follows, so the percentages come from the
    // keys alone.
    grid.editText(0, LaborField::LaborPrice, "1");
    EXPECT_EQ(text(LaborField::PriceMarkup), "-99.0");
    EXPECT_EQ(text(LaborField::GrossMargin), "-9900.0");
    grid.editText(0, LaborField::LaborPrice, "12");
    EXPECT_EQ(text(LaborField::PriceMarkup), "-88.0");
    EXPECT_EQ(text(LaborField::GrossMargin), "-733.3");
}

TEST_F(LaborGridTest, AMarginOfAHundredOrMoreIsRefused)
{
    MessageScript script;
    for (const char* margin : {"100", "150"}) {
        line("10", "40");
        // The price would be 400 / (1 - margin), which has no answer at 100 and is 400 / -0.5 =
        // -800 at 150.
        enter(LaborField::GrossMargin, QString::fromLatin1(margin));
        EXPECT_EQ(text(LaborField::LaborPrice), "$400.00") << margin;
        EXPECT_EQ(text(LaborField::GrossMargin), "0.0") << margin;
    }
    EXPECT_EQ(script.shown().size(), 2U);
    EXPECT_TRUE(script.sawMessage("gross margin must be less than 100%"));
}

TEST_F(LaborGridTest, StoredLinesOpenAsTheWindowsShowThem)
{
    LaborListItem stored;
    stored.QtyHrs = 2.0F;
    stored.LaborDescription = QStringLiteral("Start-up and check");
    stored.LaborPerHour = 50.0F;
    stored.LaborCost = 90.0F;
    stored.LaborPrice = 150.0F;
    stored.GrossMargin = 10.0F;
    stored.PriceMarkup = 20.0F;
    // The stored figures disagree with each other, which shows what a job line recalculates: 2 x
    // 50 = 100 replaces the cost of 90, and the kept price of 150 gives 50 / 150 = 33.3% and 50 /
    // 100 = 50%.
    grid.ShowProjectLine(0, stored);
    EXPECT_EQ(text(LaborField::LaborCost), "$100.00");
    EXPECT_EQ(text(LaborField::LaborPrice), "$150.00");
    EXPECT_EQ(text(LaborField::GrossMargin), "33.3");
    EXPECT_EQ(text(LaborField::PriceMarkup), "50.0");
    EXPECT_EQ(text(LaborField::LaborDesc), "Start-up and check");

    // An empty line shows the project's rate whatever its own rate is.
    LaborListItem empty;
    empty.LaborPerHour = 75.0F;
    grid.ShowProjectLine(1, empty);
    EXPECT_EQ(grid.text(1, LaborField::LaborPerHour), "$40.00");

    // The list editor shows the stored margin and mark-up of a line.
    LaborGrid list(true);
    list.laborRate = [] { return 40.0F; };
    stored.LaborCost = 100.0F;
    stored.QtyHrs = 1234.5F;
    list.ShowListLine(0, stored);
    EXPECT_EQ(list.text(0, LaborField::QtyHrs), "1,234.5");
    EXPECT_EQ(list.text(0, LaborField::GrossMargin), "10.0");
    EXPECT_EQ(list.text(0, LaborField::PriceMarkup), "20.0");
    const LaborListRow row = list.Row(0);
    EXPECT_EQ(row.hours, 1234.5F);
    EXPECT_EQ(row.price, 150.0F);
}

TEST_F(LaborGridTest, ArrowsAndEnterWrapRoundTheLines)
{
    using T = LaborGrid::Target;
    const auto same = [](T a, T b) { return a.line == b.line && a.field == b.field; };
    EXPECT_TRUE(same(grid.Neighbour(14, LaborField::LaborPrice, 5), T{0, LaborField::QtyHrs}));
    EXPECT_TRUE(same(grid.Neighbour(0, LaborField::QtyHrs, 3), T{14, LaborField::QtyHrs}));
    EXPECT_TRUE(same(grid.Neighbour(0, LaborField::QtyHrs, 1), T{14, LaborField::LaborPrice}));
    EXPECT_TRUE(same(grid.Neighbour(3, LaborField::LaborDesc, 5), T{3, LaborField::LaborPerHour}));
    EXPECT_TRUE(
        same(grid.Neighbour(3, LaborField::LaborPerHour, 2), T{3, LaborField::GrossMargin}));
    LaborGrid list(true);
    EXPECT_TRUE(same(list.Neighbour(3, LaborField::LaborDesc, 5), T{3, LaborField::GrossMargin}));
}

TEST_F(LaborGridTest, AnEnteredPercentageMovesThePriceOnlyByATenthOrMore)
{
    // Cost $100.00. The price derived from the entry replaces the price only
    // when the two differ by 0.10 or more.
    struct Case
    {
        const char* price;
        LaborField field;
        const char* entry;
        const char* result;
    };
    // The prices lie on both sides of the limit. 100 / 0.75 = 133.33 is 0.08 from 133.25, which
    // stays, and 0.11 from 133.22, which gives way; 133.30 is 0.09 from 133.39 and 133.21, and
    // 0.11 from 133.41 and 133.19.
    const Case cases[] = {
        {"133.25", LaborField::GrossMargin, "25", "$133.25"}, // derived 133.33
        {"133.22", LaborField::GrossMargin, "25", "$133.33"},
        {"133.39", LaborField::PriceMarkup, "33.3", "$133.39"}, // derived 133.30
        {"133.41", LaborField::PriceMarkup, "33.3", "$133.30"},
        {"133.21", LaborField::PriceMarkup, "33.3", "$133.21"},
        {"133.19", LaborField::PriceMarkup, "33.3", "$133.30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " " + c.entry);
        grid = LaborGrid(false);
        grid.laborRate = [] { return 40.0F; };
        line("1", "100");
        enter(LaborField::LaborPrice, QString::fromLatin1(c.price));
        enter(c.field, QString::fromLatin1(c.entry));
        EXPECT_EQ(text(LaborField::LaborPrice), c.result);
    }
}
