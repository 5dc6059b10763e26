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
