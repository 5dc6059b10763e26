/*
 * Pins down how numbers become text and text becomes numbers: formatting by pattern, rounding to
 * cents and whole numbers, and readers that differ in strictness. Tables give written-out results
 * for single functions. Other tests hold functions against each other: RoundMoney must return the
 * cent that FormatNumber shows, and SafeSingle must read back the money text that FormatNumber
 * writes, so their rounding and comma rules can only change together.
 */
#include "values/Values.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

TEST(Values, FormatNumberTable)
{
    struct Case
    {
        double value;
        const char* format;
        const char* expected;
    };
    // Halves round away from zero on the decimal digits, not on the binary value: 2.675 is stored
    // slightly below that, yet shows as 2.68. What rounds to zero loses its minus sign. A percent
    // sign multiplies by 100, and # drops a leading zero that 0 would show, so 0.004 becomes .4%.
    // Semicolons separate the patterns for positive, negative and zero values.
    const Case cases[] = {
        {1234.5, "$#,###,##0.00", "$1,234.50"},
        {-12, "$#,###,##0.00", "-$12.00"},
        {0, "$#,###,##0.00", "$0.00"},
        {1234567.891, "$###,###,##0.00", "$1,234,567.89"},
        {0.125, "##0.00", "0.13"},
        {2.675, "##0.00", "2.68"},
        {-2.675, "##0.00", "-2.68"},
        {2.5, "###0", "3"},
        {-2.5, "###0", "-3"},
        {12345.5, "###0", "12346"},
        {12.34, "##0.0", "12.3"},
        {0.05, "##0.0", "0.1"},
        {1234.5, "###0.00", "1234.50"},
        {1234.5, "#,##0.00", "1,234.50"},
        {999.995, "#,##0.00", "1,000.00"},
        {-0.001, "0.00", "0.00"},
        {7.5, "0", "8"},
        {0.004, "##.0%", ".4%"},
        {0.125, "##0.0%", "12.5%"},
        {6.5, "##0.0#", "6.5"},
        {6.125, "##0.0#", "6.13"},
        {6, "##0.0#", "6.0"},
        {42, "\\$#####0", "$42"},
        {1234.5, "Currency", "$1,234.50"},
        {1234.5, "Standard", "1,234.50"},
        {0, "#", ""},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"nil\"", "nil"},
        {1e39, "#,##0", "1,000,000,000,000,000,000,000,000,000,000,000,000,000"},
        {std::numeric_limits<double>::infinity(), "0.00", "0.00"},
        {1234.5, "", "1234.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.format;
}

TEST(Values, FormatNumberRoundsSinglesOnTheirOwnDecimalForm)
{
    EXPECT_EQ(FormatNumber(0.125f, QStringLiteral("##0.00")), QStringLiteral("0.13"));
    EXPECT_EQ(FormatNumber(2.675f, QStringLiteral("##0.00")), QStringLiteral("2.68"));
    // The float nearest 1.005 is about 1.004999995. Rounding its digits as a double would give
    // 1.00; its short decimal form as a float gives 1.01.
    EXPECT_EQ(FormatNumber(1.005f, QStringLiteral("##0.00")), QStringLiteral("1.01"));
    EXPECT_EQ(FormatNumber(float(0.1) * 3.0f, QStringLiteral("##0.0")), QStringLiteral("0.3"));
    EXPECT_EQ(FormatNumber(3, QStringLiteral("###0.00")), QStringLiteral("3.00"));
    EXPECT_EQ(FormatNumber(qint16(-4), QStringLiteral("###0")), QStringLiteral("-4"));
}

// Whatever the amount, the cent it rounds to is the one its printed form
// shows: amounts of every size, half cents, near half cents and sums and
// products of cents.
TEST(Values, MoneyRoundsToTheCentItsPrintedFormShows)
{
    std::mt19937_64 random(49);
    std::vector<double> amounts;
    for (int i = 0; i < 20000; ++i) {
        // Drawing the exponent gives small sizes as much weight as large ones; an even draw up to
        // 10^15 would hardly ever yield an everyday amount.
        const double magnitude =
            std::pow(10.0, std::uniform_real_distribution<double>(-3, 15)(random));
        const long long cents = std::uniform_int_distribution<long long>(0, 99999999999LL)(random);
        amounts.push_back((i % 2 ? -1.0 : 1.0) * magnitude *
                          std::uniform_real_distribution<double>(0, 1)(random));
        amounts.push_back((cents + 0.5) / 100.0);                       // half cents
        amounts.push_back(static_cast<double>(cents) / 100.0 * 1.0875); // a cent amount taxed
        // One step toward zero from the half cent, where rounding the binary value and rounding
        // the printed digits can come out a cent apart.
        amounts.push_back(std::nextafter((cents + 0.5) / 100.0, 0.0));
    }
    for (const double amount : amounts) {
        const QString shown = FormatNumber(amount, QStringLiteral("0.00"));
        // ASSERT ends the test at the first mismatch among the 80,000 amounts, and 17 digits are
        // enough to identify the failing double exactly.
        ASSERT_EQ(RoundMoney(amount), shown.toDouble())
            << shown.toStdString() << " " << QString::number(amount, 'g', 17).toStdString();
    }
}

TEST(Values, MoneyRoundsToTheCentAsTheSumOnPaperDoes)
{
    struct Case
    {
        double value;
        double expected;
        const char* shown;
    };
    // The largest amount lies just under 2^46 = 70,368,744,177,664, where neighbouring doubles
    // become 1/64 apart, wider than a cent. NaN counts as zero in both functions.
    const Case cases[] = {
        {10.05 * 1.5, 15.08, "$15.08"},               // 15.075 exactly on paper
        {199999.99 * 1.10, 219999.99, "$219,999.99"}, // 219,999.989
        {17667.96 / 0.8701, 20305.67, "$20,305.67"},
        {412345.67 + 412345.67 * 0.08875, 448941.35, "$448,941.35"},
        {241850.41, 241850.41, "$241,850.41"},
        {-2.675, -2.68, "-$2.68"},
        {0.1 + 0.2, 0.3, "$0.30"},
        {123456789012.345, 123456789012.35, "$123,456,789,012.35"},
        // From $10,000,000,000,000 on, 15 digits no longer hold the cents.
        {12345678901234.57, 12345678901234.57, "$12,345,678,901,234.57"},
        {-10000000000000.01, -10000000000000.01, "-$10,000,000,000,000.01"},
        {70368744177663.99, 70368744177663.99, "$70,368,744,177,663.99"},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, "$0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundMoney(c.value), c.expected) << c.shown;
        // The pattern has nine places before the point; longer amounts still print in full, with
        // their commas.
        EXPECT_EQ(FormatNumber(c.value, QStringLiteral("$###,###,##0.00")),
                  QString::fromLatin1(c.shown));
    }
}

TEST(Values, AStoredFourByteRealReadsAsTheDecimalItStoodFor)
{
    // A value that a float can hold exactly is taken back to its short decimal: 241850.40625
    // becomes 241850.4. The double 241850.41 is no such value and stays. 3000000.25 does fit a
    // float, but seven digits would lose its quarter.
    const std::pair<double, double> cases[] = {
        {double(241850.41F), 241850.4}, // 241850.40625
        {double(1234.56F), 1234.56},    {double(0.1F), 0.1},
        {241850.41, 241850.41},   // no 4-byte real: as it is
        {3000000.25, 3000000.25}, // beyond the range: a whole-cent amount stays
        {16777218.0, 16777218.0},
    };
    for (const auto& [stored, read] : cases)
        EXPECT_EQ(SingleDecimalValue(stored), read) << stored;
}

TEST(Values, SafeSingleReadsTheProgramsOwnTexts)
{
    struct Case
    {
        const char* text;
        float expected;
    };
    // The whole text has to be a number, or the result is 0: "12abc" gives 0, not 12. Commas must
    // stand between proper groups of three, and 1e39 is refused as beyond the range of a float.
    // The nonzero results are exact in binary, so comparing with a float works whatever the
    // precision returned.
    const Case cases[] = {
        {"$1,234.50", 1234.5f},
        {"-$12.00", -12.0f},
        {"$-12", -12.0f},
        {"12.5", 12.5f},
        {"  7 ", 7.0f},
        {".5", 0.5f},
        {"-.5", -0.5f},
        {"5.", 5.0f},
        {"+3", 3.0f},
        {"1e3", 1000.0f},
        {"1,234,567", 1234567.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"   ", 0.0f},
        {"1e39", 0.0f},
        {"-1e39", 0.0f},
        {"12abc", 0.0f},
        {"(12.00)", 0.0f},
        {"12,5", 0.0f},
        {",5", 0.0f},
        {"1,,5", 0.0f},
        {"$", 0.0f},
        {"-", 0.0f},
        {"1e", 0.0f},
        {"1e-400", 0.0f},
        {"12.5.1", 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeSingle(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(Values, FormatAndParseRoundTrip)
{
    // As a float 241850.41 would come back as 241850.40625, so this equality needs a result with
    // the precision of a double.
    const double values[] = {1234.5, -12.0, 0.01, 99999.99, 1234567.0, 241850.41};
    for (const double value : values) {
        const QString money = FormatNumber(value, QStringLiteral("$#,###,##0.00"));
        EXPECT_EQ(SafeSingle(money), value) << money.toStdString();
    }
    // Fixes both directions separately, since a round trip alone would pass if two errors
    // cancelled out.
    EXPECT_EQ(FormatNumber(1234.5, QStringLiteral("$#,###,##0.00")), QStringLiteral("$1,234.50"));
    EXPECT_EQ(SafeSingle(QStringLiteral("$1,234.50")), 1234.5f);
}

TEST(Values, NumbersIgnoreTheUsersLocale)
{
    const QLocale saved;
    // German swaps the roles of point and comma. The default is shared by the whole process, so it
    // is put back below; EXPECT rather than ASSERT lets a failed check still reach that line.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(SafeSingle(QStringLiteral("12.5")), 12.5f);
    EXPECT_EQ(FormatNumber(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    QLocale::setDefault(saved);
}

TEST(Values, ValReadsTheLeadingNumber)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    // Reading stops at the first character that does not fit and keeps what came before, so "1e"
    // gives 1. Blanks are skipped even between digits, and D marks an exponent like E. Hex digits
    // that fit 16 bits are read as a signed 16-bit number: &h8000 is 32768 - 65536 = -32768.
    const Case cases[] = {
        {"1 'True", 1},     {"16abc", 16},      {"", 0},        {"abc", 0},  {" - 1 2 . 5", -12.5},
        {"1.5e2x", 150},    {"1.5D-1", 0.15},   {"1e", 1},      {".5", 0.5}, {"&HFF", 255},
        {"&h8000", -32768}, {"&HFFFFFFFF", -1}, {"&O777", 511}, {"&Hzz", 0}, {"&", 0},
        {"\t7\n", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.expected) << c.text;
    // Overflow gives infinity here, where SafeSingle gives 0; a hex number overflows once it needs
    // more than 32 bits.
    EXPECT_TRUE(std::isinf(Val(QStringLiteral("1e400"))));
    EXPECT_TRUE(std::isinf(Val(QStringLiteral("&H100000000"))));
}

TEST(Values, WhatReadsAsAFigure)
{
    struct Case
    {
        const char* text;
        bool figure;
    };
    // A sign and a dollar may lead and one percent sign may end the text, but digits are required
    // and nothing else may stand beside them.
    const Case cases[] = {
        {"$1,234.56", true},
        {"-$5.00", true},
        {"-  $5.00", true},
        {"99900.0", true},
        {"8.875%", true},
        {"1,234,567.8%", true},
        {"32767", true},
        {"", false},
        {"%", false},
        {"$", false},
        {"12 V", false},
        {"Condensate pump 3/4", false},
        {"Profit: 45.2%", false},
        {"1.5.2", false},
        {"50%%", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadsAsFigure(QString::fromLatin1(c.text)), c.figure) << c.text;
}

TEST(Values, RoundingToWholeNumbers)
{
    // Halves go to the even neighbour, unlike in FormatNumber, where 2.5 shows as 3.
    EXPECT_EQ(RoundToInt16(2.5), 2);
    EXPECT_EQ(RoundToInt16(3.5), 4);
    EXPECT_EQ(RoundToInt16(-2.5), -2);
    EXPECT_EQ(RoundToInt16(7.6), 8);
    // The range applies to the rounded value: -32768.4 rounds into it, while 32767.5 rounds to
    // 32768 and gives no result.
    EXPECT_EQ(RoundToInt16(-32768.4), -32768);
    EXPECT_EQ(RoundToInt16(32767.5), std::nullopt);
    EXPECT_EQ(RoundToInt16(std::nan("")), std::nullopt);
    EXPECT_EQ(RoundToInt32(2147483647.0), 2147483647);
    EXPECT_EQ(RoundToInt32(2147483648.0), std::nullopt);
}

// Hours are refused where the tenth the labour boxes keep them to would pass
// 32,767: they take hours to the cent, then to the tenth.
TEST(Values, HoursAboveTheLargestAreRefused)
{
    const QString refusal = QStringLiteral("Hours can be at most 32,767.");
    // The two steps matter at 32767.049: to the cent it is 32767.05, then to the tenth 32767.1,
    // which is too much. Rounded straight to the tenth it would be 32767.0 and pass.
    const struct
    {
        double hours;
        bool refused;
    } cases[] = {{0, false},        {32767, false},   {32767.04, false},
                 {32767.049, true}, {32767.05, true}, {32767.1, true},
                 {40000, true},     {1e30, true},     {HUGE_VAL, true}};
    for (const auto& c : cases)
        EXPECT_EQ(RefusedHours(c.hours), c.refused ? refusal : QString()) << c.hours;
}
