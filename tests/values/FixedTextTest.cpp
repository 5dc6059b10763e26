/*
 * Checks that a fixed-width text holds exactly its width in characters, short input filled with
 * blanks on the right and long input cut. The decoding tests take QString::fromUtf8 on the whole
 * input as their yardstick, so malformed bytes need no written-out results.
 */
#include "values/FixedText.h"

#include <gtest/gtest.h>

TEST(FixedText, AssignmentCutsAndPads)
{
    struct Case
    {
        QString value;
        QString stored;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("     ")},
        {QStringLiteral("ab"), QStringLiteral("ab   ")},
        {QStringLiteral("abcde"), QStringLiteral("abcde")},
        {QStringLiteral("abcdefgh"), QStringLiteral("abcde")},
    };
    for (const Case& c : cases) {
        FixedText<5> text = c.value;
        EXPECT_EQ(text.text(), c.stored) << c.value.toStdString();
    }
    EXPECT_EQ(FixedText<5>().text(), QStringLiteral("     "));
    EXPECT_EQ(FixedText<6>(QStringLiteral(" a b ")).trimmed(), QStringLiteral("a b"));
    EXPECT_EQ(FixedText<6>(QStringLiteral(" a b ")).rtrimmed(), QStringLiteral(" a b"));
}

TEST(FixedText, TextFromADatabaseIsAssignedAsItsDecodedText)
{
    // The byte order mark is a literal of its own because the b of "bom" would be read as a
    // further hex digit. The entry with a zero byte states its length, since a plain literal would
    // end at that byte.
    const QByteArray cases[] = {
        "",
        "short",
        "exactly five",
        "much longer than the field allows",
        "caf\xc3\xa9 \xe2\x82\xac",
        "\xef\xbb\xbf"
        "bom",
        "bad \xff byte",
        "cut \xe2\x82",
        QByteArray("nul\0inside", 10),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_EQ(FixedText<12>::fromUtf8(bytes).text(),
                  FixedText<12>(QString::fromUtf8(bytes)).text());
    }
}

// Of a long text only the bytes that reach the field's characters are
// decoded: whatever the characters' lengths, invalid bytes or a byte order
// mark, the field gets what decoding the whole text and cutting it gives.
TEST(FixedText, OfALongTextOnlyWhatReachesTheWidthIsDecodedAndTheResultIsTheSame)
{
    const QByteArray units[] = {
        "a", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9d\x84\x9e", "\xff", "\xe2\x82", "\xf4\x90\x80\x80",
    };
    for (const QByteArray& unit : units) {
        // The "b" shifts the units by one, so that a character of two UTF-16 units is cut in half
        // at even widths as well as at odd ones.
        for (const QByteArray& start :
             {QByteArray(), QByteArray("\xef\xbb\xbf"), QByteArray("b")}) {
            // At width 255 the 200 letters "a" leave 55 places, so padding is checked as well as
            // cutting.
            const QByteArray bytes = start + unit.repeated(200);
            const QString whole = QString::fromUtf8(bytes);
            for (const qsizetype width : {1, 2, 3, 7, 40, 255}) {
                SCOPED_TRACE(QString::fromLatin1(unit.toHex()).toStdString() + " " +
                             std::to_string(width));
                EXPECT_EQ(TextFromUtf8(bytes, width), whole.left(width));
                EXPECT_EQ(PaddedTextFromUtf8(bytes, width),
                          whole.left(width).leftJustified(width, QLatin1Char(' ')));
            }
        }
    }
}
