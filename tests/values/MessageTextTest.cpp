#include "values/MessageText.h"

#include "QStringPrinter.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

TEST(QuotedName, QuotesANameOnOneLineWithNothingThatTurnsTheTextAround)
{
    const struct
    {
        QString name;
        QString shown;
    } cases[] = {
        {"Copper pipe", "\"Copper pipe\""},
        {"", "\"\""},
        {"<b>Bold &amp; Co.tlw", "\"<b>Bold &amp; Co.tlw\""},
        // Line breaks, tabs and the other control characters as blanks.
        {"A\nB\r\nC\tD\x01"
         "E",
         "\"A B  C D E\""},
        {QString("A") + QChar(0x85) + "B" + QChar(0x2028) + "C" + QChar(0x2029) + "D",
         "\"A B C D\""},
        // Direction overrides, embeddings, isolates and marks left out.
        {QString(QChar(0x202E)) + "$500,000,000.00", "\"$500,000,000.00\""},
        {QString(QChar(0x202B)) + "a" + QChar(0x202C) + QChar(0x2067) + "b" + QChar(0x2069) +
             QChar(0x200F) + QChar(0x200E) + QChar(0x061C) + "c",
         "\"abc\""},
        // Letters of any script stay.
        {QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d Pipe"),
         QString::fromUtf8("\"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d Pipe\"")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedName(c.name), c.shown);
}

TEST(WrappableText, GivesALongRunPlacesToWrapAndLeavesTheRestAsItIs)
{
    const QChar zeroWidthSpace(0x200B);
    // Text that wraps at its blanks and slashes already.
    for (const QString text : {QStringLiteral("The project file holds amounts beyond the limit."),
                               QStringLiteral("/home/user/.local/share/Tallix/Projects/Smith.tlw"),
                               QString(30, QLatin1Char('W'))})
        EXPECT_EQ(WrappableText(text), text);

    const QString name = QString(200, QLatin1Char('W')) + QStringLiteral(".tlw");
    const QString wrappable = WrappableText(QStringLiteral("The project ") + name + " holds");
    EXPECT_EQ(QString(wrappable).remove(zeroWidthSpace), "The project " + name + " holds");
    const QStringList runs = wrappable.split(zeroWidthSpace);
    EXPECT_EQ(runs.size(), 7);
    for (const QString& run : runs.mid(1, 5))
        EXPECT_EQ(run, QString(30, QLatin1Char('W')));

    // A place to wrap never falls inside a character: an accented letter of
    // two code points or one outside the basic plane.
    const QString accented = QString("e") + QChar(0x0301);
    const QString wide = QString::fromUtf8("\xf0\x9d\x90\x80"); // one letter, two units
    for (const QString& letter : {accented, wide}) {
        const QString shown = WrappableText(letter.repeated(100));
        EXPECT_EQ(QString(shown).remove(zeroWidthSpace), letter.repeated(100));
        for (const QString& run : shown.split(zeroWidthSpace))
            EXPECT_EQ(run, letter.repeated(run.size() / letter.size()));
    }
}
