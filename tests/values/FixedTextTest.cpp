#include "values/FixedText.h"

#include <gtest/gtest.h>

TEST(FixedText, AssignmentCutsAndPads)
{
    struct Case {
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
