// The energy-analysis program's type codes and ratings as the import maps
// them: the type text of every code of both numberings, and which capacity
// and efficiency each code takes, from a version 6 or 7 record and from the
// reader component.

#include "FakeReaderComponents.h"
#include "QStringPrinter.h"

#include "energyimport/OmberlyEquipment.h"
#include "foreign/OmberlyFile.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Codes -1 and 17 lie just outside the known range and must give an empty text for both kinds and
// both numberings. The first argument picks cooling (true) or heating (false), and the last picks
// the version 6 and 7 numbering (true) or the later one.
TEST(OmberlyEquipment, TypeTextsFollowEachNumbering)
{
    const QString ac = QStringLiteral("Standard Air Conditioner");
    const QString ashp = QStringLiteral("Air Source Heat Pump");
    const QString twoSpeed = QStringLiteral("Two-Speed Heat Pump");
    const QString gshp = QStringLiteral("Ground Source Heat Pump");
    const QString gasAc = QStringLiteral("Natural Gas Air Conditioner");
    const QString gasHp = QStringLiteral("Natural Gas Heat Pump");
    const QString electric = QStringLiteral("Electric Resistance");
    const QString oilFurnace = QStringLiteral("Fuel Oil Furnace");
    const QString gasFurnace = QStringLiteral("Natural Gas Furnace");
    const QString propaneFurnace = QStringLiteral("Propane Furnace");
    const QString oilBoiler = QStringLiteral("Fuel Oil Boiler");
    const QString gasBoiler = QStringLiteral("Natural Gas Boiler");
    const QString propaneBoiler = QStringLiteral("Propane Boiler");
    const QString twoStageAc = QStringLiteral("Two Stage A/C");
    const QString gasHw = QStringLiteral("Natural Gas HW Space Heater");
    const QString oilHw = QStringLiteral("Fuel Oil HW Space Heater");
    const QString twoStageFurnace = QStringLiteral("Two Stage Furnace");
    // A default-constructed QString is null, and QString compares null and empty as equal, so the
    // checks below accept either form of "no text".
    const QString none;
    const struct
    {
        qint32 code;
        QString coolingV6V7, coolingLater, heatingV6V7, heatingLater;
    } cases[] = {
        {-1, none, none, none, none},
        {0, ac, ac, electric, electric},
        {1, ashp, ashp, ashp, ashp},
        {2, twoSpeed, twoSpeed, twoSpeed, twoSpeed},
        {3, gshp, gshp, gshp, gshp},
        // The same code names the same unit with another text in each version.
        {4, QStringLiteral("Ground Water/Direct Exchange"),
         QStringLiteral("Direct Exchange Heat Pump"),
         QStringLiteral("Ground Water/Direct Exchange"),
         QStringLiteral("Direct Exchange Heat Pump")},
        {5, gasAc, twoStageAc, gasFurnace, gasFurnace},
        {6, gasHp, none, gasBoiler, gasBoiler},
        {7, gasHp, none, propaneFurnace, propaneFurnace},
        {8, twoStageAc, none, propaneBoiler, propaneBoiler},
        {9, none, none, oilFurnace, oilFurnace},
        {10, none, none, oilBoiler, oilBoiler},
        {11, none, none, gasHp, gasHw},
        {12, none, none, gasHp, none},
        {13, none, none, gasHw, oilHw},
        {14, none, none, none, twoStageFurnace},
        {15, none, none, oilHw, none},
        {16, none, none, twoStageFurnace, none},
        {17, none, none, none, none},
    };
    for (const auto& c : cases) {
        // All rows fail at the same source lines, so the trace adds the code to the message to
        // tell them apart.
        SCOPED_TRACE(c.code);
        // Code 5 shows why each row needs four texts: as cooling it is a gas air conditioner in
        // versions 6 and 7 but "Two Stage A/C" later, while as heating it is a gas furnace in
        // both.
        EXPECT_EQ(EquipmentTypeNameForImport(true, c.code, true), c.coolingV6V7);
        EXPECT_EQ(EquipmentTypeNameForImport(true, c.code, false), c.coolingLater);
        EXPECT_EQ(EquipmentTypeNameForImport(false, c.code, true), c.heatingV6V7);
        EXPECT_EQ(EquipmentTypeNameForImport(false, c.code, false), c.heatingLater);
    }
}

// What a rating case expects: no rating, or capacity and efficiency.
struct Expected
{
    bool rated;
    // The defaults let {false} stand for "no rating"; both numbers are ignored in that case.
    float capacity = 0.0F;
    float efficiency = 0.0F;
};

void ExpectRating(const std::optional<UnitRating>& rating, const Expected& expected)
{
    // A failed ASSERT returns from this helper only, so the calling loop goes on to its remaining
    // codes.
    ASSERT_EQ(rating.has_value(), expected.rated);
    if (!rating)
        return;
    // Capacity and efficiency are optional on their own, inside an optional rating. Comparing
    // against a filled optional makes a missing number fail the check instead of being
    // dereferenced.
    EXPECT_EQ(rating->capacity, std::optional<float>(expected.capacity));
    EXPECT_EQ(rating->efficiency, std::optional<float>(expected.efficiency));
}

TEST(OmberlyEquipment, AVersion6Or7RecordRatesEachTypeFromItsOwnFields)
{
    OmberlySystemRec rec;
    // Each field gets a different number, so a rating built from the wrong field shows at once.
    // They are small whole numbers, which the seven-digit text conversion leaves unchanged, so
    // exact comparison works.
    rec.coolingEfficiency1 = 11.0F;
    rec.coolingCapacity1 = 101.0F;
    rec.coolingCapacity2 = 102.0F;
    rec.coolingEfficiency2 = 12.0F;
    rec.twoStageAirConditionerCapacity = 108.0F;
    rec.twoStageAirConditionerEfficiency = 18.0F;
    rec.heatingCapacity = 120.0F;
    rec.heatingEfficiency = 116.0F;
    rec.twoStageFurnaceCapacity = 136.0F;
    rec.twoStageFurnaceEfficiency = 140.0F;

    const Expected none{false};
    const Expected first{true, 101.0F, 11.0F}, second{true, 102.0F, 12.0F};
    const struct
    {
        qint16 code;
        // The flag passed to CoolingRating decides the column: selectorZero is expected for true,
        // selectorOther for false. Code 1 thus gives 101 and 11 with true, but 102 and 12 with
        // false.
        Expected selectorZero, selectorOther;
    } cooling[] = {
        {0, first, second},
        {1, first, second},
        {2, first, second},
        // Types 3 and 4 always take the first rating.
        {3, first, first},
        {4, first, first},
        {5, none, none},
        {6, none, none},
        {7, none, none},
        {8, {true, 108.0F, 18.0F}, {true, 108.0F, 18.0F}},
        {9, none, none},
        {-1, none, none},
    };
    for (const auto& c : cooling) {
        SCOPED_TRACE(c.code);
        // Here the type code travels inside the record, so one record serves all rows and only its
        // code changes. The reader's overload takes the code as an argument instead.
        rec.coolingTypeCode = c.code;
        ExpectRating(CoolingRating(rec, true), c.selectorZero);
        ExpectRating(CoolingRating(rec, false), c.selectorOther);
    }

    const Expected furnace{true, 120.0F, 116.0F};
    const struct
    {
        // Code 16 is the one row that takes the two-stage furnace pair, 136 and 140. Codes 17 and
        // -1 must give no rating at all, not a rating of zeros.
        qint16 code;
        Expected rating;
    } heating[] = {{0, furnace},
                   {7, furnace},
                   {13, furnace},
                   // 14 has no type text, yet its rating is read.
                   {14, furnace},
                   {15, furnace},
                   {16, {true, 136.0F, 140.0F}},
                   {17, none},
                   {-1, none}};
    for (const auto& c : heating) {
        SCOPED_TRACE(c.code);
        rec.heatingTypeCode = c.code;
        ExpectRating(HeatingRating(rec), c.rating);
    }
}

TEST(OmberlyEquipment, AVersion6Or7RatingIsTakenAsItsSevenDigitText)
{
    OmberlySystemRec rec;
    // The nearest float is about 35999.99609, which to seven significant digits is 36000.00. The
    // efficiency below likewise becomes 13.12346. The comparisons are exact, so both would fail if
    // the stored floats were passed on unrounded.
    rec.coolingCapacity1 = 35999.996F;
    rec.coolingEfficiency1 = 13.123456789F;
    const std::optional<UnitRating> rating = CoolingRating(rec, true);
    ASSERT_TRUE(rating);
    EXPECT_EQ(rating->capacity, std::optional<float>(36000.0F));
    EXPECT_EQ(rating->efficiency, std::optional<float>(13.12346F));
}

TEST(OmberlyEquipment, TheReaderRatesEachTypeFromItsOwnMembers)
{
    ScopedFakeReaderComponents components;
    const QString file = QStringLiteral("later.omb");
    // The system is filed under the same name that setFileName receives below; that name is how
    // the list finds it. Members are looked up by their text names, so a misspelt one would count
    // as absent.
    components.fake().omberly[file].systems = {{
        {"CoolingCapacity", 201.0F},
        {"CoolingEfficiency", 21.0F},
        {"CoolingCapacity2", 202.0F},
        {"CoolingEfficiency2", 22.0F},
        {"TwoStageCoolingCapacity", 205.0F},
        {"TwoStageCoolingEfficiency", 25.0F},
        {"HeatingCapacity", 220.0F},
        {"HeatingEfficiency", 216.0F},
        {"TwoStageHeatingCapacity", 236.0F},
        {"TwoStageHeatingEfficiency", std::numeric_limits<float>::quiet_NaN()},
    }};
    std::unique_ptr<OmberlySystemList> list = ReaderComponents().createOmberlySystemList();
    list->setFileName(file);
    // Item counts from 1, while the fake's own list counts from 0: Item(1) is systems[0].
    std::unique_ptr<OmberlySystem> item = list->Item(1);
    ASSERT_TRUE(item);

    const Expected none{false};
    const Expected first{true, 201.0F, 21.0F}, second{true, 202.0F, 22.0F};
    // Types 3 and 4 pair the first capacity with the second efficiency.
    const Expected mixed{true, 201.0F, 22.0F};
    const struct
    {
        // This numbering moves the two-stage pair: cooling code 5 takes it here, where a version 6
        // or 7 record takes it at code 8. Code 8 has no rating here.
        qint32 code;
        Expected selectorZero, selectorOther;
    } cooling[] = {{0, first, second},
                   {2, first, second},
                   {3, mixed, mixed},
                   {4, mixed, mixed},
                   {5, {true, 205.0F, 25.0F}, {true, 205.0F, 25.0F}},
                   {6, none, none},
                   {8, none, none}};
    for (const auto& c : cooling) {
        SCOPED_TRACE(c.code);
        ExpectRating(CoolingRating(*item, c.code, true), c.selectorZero);
        ExpectRating(CoolingRating(*item, c.code, false), c.selectorOther);
    }

    const Expected furnace{true, 220.0F, 216.0F};
    const struct
    {
        // The two-stage heating pair sits at code 14 here and at 16 in the older record, so 15 and
        // 16 now give nothing.
        qint32 code;
        Expected rating;
    } heating[] = {{0, furnace},
                   {13, furnace},
                   // A member that is not a finite number reads as 0.
                   {14, {true, 236.0F, 0.0F}},
                   {15, none},
                   {16, none}};
    for (const auto& c : heating) {
        SCOPED_TRACE(c.code);
        ExpectRating(HeatingRating(*item, c.code), c.rating);
    }

    // A member the reader cannot deliver has no value.
    components.fake().omberly[file].systems[0].erase("CoolingCapacity2");
    // The item is fetched again after the erase, so the check does not depend on what the earlier
    // item still holds. Code 1 with false selects the second pair, whose capacity is now gone: the
    // rating still exists, with only its efficiency of 22. An absent member therefore differs from
    // a non-finite one, which reads as 0.
    const std::optional<UnitRating> partial = CoolingRating(*list->Item(1), 1, false);
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->capacity);
    EXPECT_EQ(partial->efficiency, std::optional<float>(22.0F));
}

} // namespace
