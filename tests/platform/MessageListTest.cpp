#include "platform/MessageService.h"

#include <gtest/gtest.h>

TEST(ListedLines, ShowsTheFirstLinesAndCountsTheRest)
{
    QStringList lines;
    for (int n = 1; n <= 25; ++n)
        lines << QStringLiteral("line %1").arg(n);
    const struct
    {
        qsizetype count;
        QString expected;
    } cases[] = {
        {0, QString()},
        {1, QStringLiteral("line 1")},
        // One line more than shown is listed rather than counted.
        {4, QStringLiteral("line 1\nline 2\nline 3\nline 4")},
        {5, QStringLiteral("line 1\nline 2\nline 3\n...and 2 more.")},
        {25, QStringLiteral("line 1\nline 2\nline 3\n...and 22 more.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListedLines(lines.first(c.count), 3), c.expected) << c.count;
}
