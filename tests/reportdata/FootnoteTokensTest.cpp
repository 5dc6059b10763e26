/*
 * Checks how footnote text is expanded: the price token becomes a formatted amount, <STOP> cuts
 * the rest of the note and <PAGE> splits it into pieces. One test compares the pieces as plain
 * text, case by case. The other opens the returned documents and looks at the bold, italic and
 * alignment they kept.
 */
#include "reportdata/FootnoteTokens.h"

#include "richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

const QString kHeader = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");

// The added brace closes the group that kHeader opens, so a body must keep its own braces
// balanced.
QString rtf(const QString& body)
{
    return kHeader + body + QStringLiteral("}");
}

} // namespace

TEST(FootnoteTokensTest, PlainTextExpansion)
{
    const QString price = QStringLiteral("$12,345.50");
    // Beside right-to-left words ("the total" in Hebrew), the price isolated
    // left to right, so that they do not turn it.
    const QString hebrew = QStringLiteral("\u05D4\u05E1\u05DB\u05D5\u05DD");
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Only the Hebrew case expects
    // them, so the other cases fail if the marks are added everywhere.
    const QString isolated = QChar(0x2066) + price + QChar(0x2069);
    struct Case
    {
        const char* name;
        QString note;
        QStringList pieces;
    };
    // Each <PAGE> ahead of a <STOP> adds one piece: two breaks give three, a leading break gives
    // an empty first piece, and an empty note still gives one. In "\\b0  now" the first space ends
    // the control word and the second is text, hence the single blank after the price.
    const Case cases[] = {
        {"price twice",
         rtf(QStringLiteral("Total <$$$$>, again <$$$$>.")),
         {"Total " + price + ", again " + price + "."}},
        {"stop cuts the rest",
         rtf(QStringLiteral("Kept <STOP> dropped <$$$$>\\par more")),
         {QStringLiteral("Kept ")}},
        {"two stops cut at the first",
         rtf(QStringLiteral("A<STOP>B<STOP>C")),
         {QStringLiteral("A")}},
        {"page splits",
         rtf(QStringLiteral("First.<PAGE>Second.\\par Third.<PAGE>Fourth.")),
         {QStringLiteral("First."), QStringLiteral("Second.\nThird."), QStringLiteral("Fourth.")}},
        {"page after stop has no effect",
         rtf(QStringLiteral("A<STOP>B<PAGE>C")),
         {QStringLiteral("A")}},
        {"leading page", rtf(QStringLiteral("<PAGE>Text")), {QString(), QStringLiteral("Text")}},
        {"lower case is text",
         rtf(QStringLiteral("<page> <Stop> <$$$$ >")),
         {QStringLiteral("<page> <Stop> <$$$$ >")}},
        {"token through formatting",
         rtf(QStringLiteral("Pay <$$\\b $$>\\b0  now<ST\\i OP>gone")),
         {"Pay " + price + " now"}},
        {"not rich text", QStringLiteral("Plain <$$$$>"), {"Plain " + price}},
        {"the note's own direction marks go, the first one too",
         QChar(0x202E) + QStringLiteral("Due ") + QChar(0x200F) + QStringLiteral("<$$$$> now"),
         {"Due " + price + " now"}},
        {"beside right-to-left words",
         QStringLiteral("Total ") + hebrew + QStringLiteral(" <$$$$>, again <$$$$>."),
         {"Total " + hebrew + " " + isolated + ", again " + isolated + "."}},
        {"empty note", QString(), {QString()}},
    };
    // A float holds 12345.5 exactly, so the expected cents do not depend on rounding.
    for (const Case& c : cases)
        EXPECT_EQ(ExpandFootnoteText(c.note, 12345.5F), c.pieces) << c.name;
}

TEST(FootnoteTokensTest, PiecesKeepTheirFormatting)
{
    // The break stands inside the second paragraph, so both pieces need that paragraph's centring.
    // The closing \\par adds no empty line to the text expected below.
    const QString note = rtf(
        QStringLiteral("{\\b Bold <$$$$>}\\par\\qc Centred<PAGE>{\\i after}\\par\\qr Right\\par"));
    const auto pieces = ExpandFootnote(note, 0.0F);
    ASSERT_EQ(pieces.size(), 2u);

    // The price takes the bold of the placeholder.
    QTextCursor price = pieces[0]->find(QStringLiteral("$0.00"));
    ASSERT_FALSE(price.isNull());
    EXPECT_EQ(price.charFormat().fontWeight(), QFont::Bold);
    // The mask drops any vertical flags, so only the horizontal part is compared.
    EXPECT_EQ(pieces[0]->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);

    // The second piece starts in the centred paragraph the break stood in.
    EXPECT_EQ(pieces[1]->toPlainText(), QStringLiteral("after\nRight"));
    EXPECT_EQ(pieces[1]->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(pieces[1]->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // find() leaves the cursor at the end of the match and charFormat() describes the character
    // before it, here the last letter of "after".
    QTextCursor italic = pieces[1]->find(QStringLiteral("after"));
    EXPECT_TRUE(italic.charFormat().fontItalic());
}
