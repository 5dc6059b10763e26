/*
 * Checks the RTF reader and writer against each other and against fixed RTF strings. The
 * round-trip tests write a document with DocumentToRtf, read that back with RtfToDocument and
 * compare the two; others feed in escapes, code pages, broken input, bullets and a sample file and
 * compare mainly the plain text. Where formatting matters, DescribeDocument first turns a document
 * into lines of text, so equal means equally described, not equal in Qt's internal fragments.
 */
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A readable description of a document's content and formatting, so a
// failing comparison prints what differs. Characters of equal formatting are
// merged into one run, whatever fragments the document holds.
QStringList DescribeDocument(const QTextDocument& document)
{
    QStringList lines;
    const auto describeChar = [&document](const QTextCharFormat& f) {
        // value(0) gives an empty string for an empty list, so a format without a family is
        // described by the document's default font, as is one without a size, which Qt reports as
        // 0. Two documents with different default fonts can therefore differ here although their
        // formats are the same.
        QString family = f.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = document.defaultFont().family();
        double size = f.fontPointSize();
        if (size <= 0)
            size = document.defaultFont().pointSizeF();
        // No brush gives "auto" but explicit black gives "#000000", so a black colour that is lost
        // or added shows up as a difference.
        QString color = QStringLiteral("auto");
        if (f.foreground().style() != Qt::NoBrush)
            color = f.foreground().color().name();
        // Bold, italic, underlined blue text in 8 point Liberation Serif reads "BIU #0000ff
        // Liberation Serif 8". DemiBold and heavier count as bold.
        return QStringLiteral("%1%2%3 %4 %5 %6")
            .arg(f.fontWeight() >= QFont::DemiBold ? QStringLiteral("B") : QStringLiteral("-"))
            .arg(f.fontItalic() ? QStringLiteral("I") : QStringLiteral("-"))
            .arg(f.fontUnderline() ? QStringLiteral("U") : QStringLiteral("-"))
            .arg(color, family)
            .arg(size);
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        QString align = QStringLiteral("left");
        switch (bf.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            align = QStringLiteral("centre");
            break;
        case Qt::AlignRight:
            align = QStringLiteral("right");
            break;
        case Qt::AlignJustify:
            align = QStringLiteral("justify");
            break;
        default:
            break;
        }
        // Margins are in pixels, and at 96 pixels per inch a pixel is 15 twips, so a margin of 24
        // prints as li=360. Rounding absorbs fractions: 400 twips are about 26.67 pixels and still
        // print as 400.
        lines << QStringLiteral("paragraph %1 li=%2 fi=%3%4")
                     .arg(align)
                     .arg(std::lround(bf.leftMargin() * 15))
                     .arg(std::lround(bf.textIndent() * 15))
                     .arg(block.textList() ? QStringLiteral(" bullet") : QString());
        QString run;
        QString runFormat;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString format = describeChar(fragment.charFormat());
            // A run is written out only when the format changes, while runFormat still holds the
            // old one. No change follows the last run, hence the same step after the loop. An
            // empty paragraph gives its paragraph line alone.
            if (format != runFormat && !run.isEmpty()) {
                lines << QStringLiteral("  [%1] %2").arg(runFormat, run);
                run.clear();
            }
            runFormat = format;
            run += fragment.text();
        }
        if (!run.isEmpty())
            lines << QStringLiteral("  [%1] %2").arg(runFormat, run);
    }
    return lines;
}

QString Fixture(const QString& name)
{
    return QStringLiteral(TALLIX_TEST_SOURCE_DIR "/fixtures/") + name;
}

QString Read(const QString& rtf)
{
    return RtfToPlainText(rtf);
}

// A footnote that uses every format of the footnote toolbar.
void BuildToolbarDocument(QTextDocument& document)
{
    document.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 8));
    QTextCursor cursor(&document);
    // Sets no property at all, so text in this format depends on the default font set above.
    QTextCharFormat plain;
    const auto insert = [&cursor](const QString& text, const QTextCharFormat& format) {
        cursor.insertText(text, format);
    };
    insert(QStringLiteral("Plain "), plain);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    insert(QStringLiteral("bold "), bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    insert(QStringLiteral("italic "), italic);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    insert(QStringLiteral("underlined "), underline);
    QTextCharFormat all = bold;
    all.setFontItalic(true);
    all.setFontUnderline(true);
    all.setForeground(QColor(0, 0, 255));
    insert(QStringLiteral("all three in blue "), all);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    insert(QStringLiteral("red "), red);
    QTextCharFormat black;
    black.setForeground(QColor(0, 0, 0));
    insert(QStringLiteral("black "), black);
    QTextCharFormat font;
    font.setFontFamilies({QStringLiteral("Liberation Sans")});
    font.setFontPointSize(14);
    insert(QStringLiteral("sans 14 "), font);
    QTextCharFormat half;
    half.setFontPointSize(10.5);
    insert(QStringLiteral("ten and a half"), half);
    insert(QStringLiteral("\tafter a tab"), plain);
    // A line separator breaks the line but stays in the paragraph. All text so far is therefore
    // block 0, the centred and right paragraphs are 1 and 2, and the bullets are 3 and 4, which
    // the test below relies on.
    insert(QString(QChar::LineSeparator) + QStringLiteral("line two"), plain);

    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centre);
    insert(QStringLiteral("Centred: <$$$$>"), plain);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setLeftMargin(400 / RtfTwipsPerPixel);
    cursor.insertBlock(right);
    insert(QStringLiteral("Right, indented 400: <PAGE>"), plain);

    QTextBlockFormat bulleted;
    bulleted.setLeftMargin(200 / RtfTwipsPerPixel);
    cursor.insertBlock(bulleted);
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDisc);
    list.setIndent(0);
    // createList puts the current paragraph into the new list, and insertBlock() without a format
    // copies the paragraph's format with its list, so the second bullet joins the first. Inserting
    // a block with a fresh format, as done next, leaves the list.
    cursor.createList(list);
    insert(QStringLiteral("first bullet"), plain);
    cursor.insertBlock();
    insert(QStringLiteral("second bullet <STOP>"), bold);

    QTextBlockFormat after;
    // An empty paragraph with a large margin, followed by one with none: the margin has to survive
    // without text to carry it and must not leak into the next paragraph.
    after.setLeftMargin(10000 / RtfTwipsPerPixel);
    cursor.insertBlock(after);
    cursor.insertBlock(QTextBlockFormat());
    // Covers braces and backslash, which RTF must escape, letters inside and outside code page
    // 1252, and an emoji that takes a surrogate pair.
    insert(
        QStringLiteral("Braces {} and \\ backslash, caf\u00e9 \u20ac5, \u4e2d\u6587, \U0001F600"),
        plain);
}

} // namespace

TEST(Rtf, EveryToolbarFormatSurvivesWriteAndRead)
{
    QTextDocument original;
    BuildToolbarDocument(original);
    const QString rtf = DocumentToRtf(original);

    QTextDocument read;
    // DescribeDocument falls back on the default font, so both documents need the same one for the
    // comparison to be fair.
    read.setDefaultFont(original.defaultFont());
    RtfToDocument(rtf, &read);
    EXPECT_EQ(DescribeDocument(read), DescribeDocument(original)) << rtf.toStdString();
    // Writing what was read gives the same RTF again.
    EXPECT_EQ(DocumentToRtf(read), rtf);
    // Both bullet paragraphs belong to one list.
    const QTextBlock first = read.findBlockByNumber(3);
    // Block 3 is the first bullet. The test must stop here on null, as the list is dereferenced
    // below.
    ASSERT_NE(first.textList(), nullptr);
    EXPECT_EQ(first.textList(), first.next().textList());
    EXPECT_EQ(first.textList()->format().style(), QTextListFormat::ListDisc);
}

TEST(Rtf, TokensAndPlainTextSurvive)
{
    // The text that ends in a newline has an empty last paragraph, which must not be mistaken for
    // the \par that merely closes the text before it.
    const QStringList texts = {
        QStringLiteral("Total <$$$$> due."),
        QStringLiteral("<PAGE>"),
        QStringLiteral("Printed<STOP>not printed"),
        QStringLiteral("<$$$$><PAGE><STOP>"),
        QStringLiteral("two\n\nempty lines between\n"),
        QStringLiteral(""),
        QStringLiteral("  blanks around  "),
    };
    for (const QString& text : texts) {
        const QString rtf = PlainTextToRtf(text);
        EXPECT_TRUE(LooksLikeRtf(rtf));
        EXPECT_EQ(RtfToPlainText(rtf), text) << rtf.toStdString();
    }
}

TEST(Rtf, WritesCodePage1252AndUnicodeEscapes)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("caf\u00e9 \u20ac \u4e2d"));
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat font;
    // The family name mixes a letter of code page 1252 with characters outside it, so names in the
    // font table are tested as well as body text.
    font.setFontFamilies({QStringLiteral("Caf\u00e9 \u660e\u671d")});
    all.mergeCharFormat(font);
    const QString rtf = DocumentToRtf(document);
    QTextDocument read;
    RtfToDocument(rtf, &read);
    EXPECT_EQ(read.begin().begin().fragment().charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("Caf\u00e9 \u660e\u671d")});
    EXPECT_TRUE(rtf.contains(QStringLiteral("caf\\'e9")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\'80")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u20013?")));
    for (const QChar ch : rtf)
        EXPECT_LT(ch.unicode(), 0x80) << "RTF stays 7-bit";
}

TEST(Rtf, ReadsEscapesAndSpecialCharacters)
{
    struct Case
    {
        const char* rtf;
        QString text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi caf\\'e9 \\'80\\'96\\'93}", QStringLiteral("caf\u00e9 \u20ac\u2013\u201c")},
        {"{\\rtf1 \\u8364?x}", QStringLiteral("\u20acx")},
        {"{\\rtf1 \\u-3913?x}", QString(QChar(0xF0B7)) + QStringLiteral("x")},
        {"{\\rtf1\\uc2 \\u8364\\'80\\'80x}", QStringLiteral("\u20acx")},
        {"{\\rtf1\\uc0 \\u8364 x}", QStringLiteral("\u20acx")},
        {"{\\rtf1 {\\uc2 \\u8364 ab}\\u8364 ab}", QStringLiteral("\u20ac\u20acb")},
        {"{\\rtf1 \\u-10179?\\u-8704?}", QStringLiteral("\U0001F600")},
        {"{\\rtf1 a\\{b\\}c\\\\d}", QStringLiteral("a{b}c\\d")},
        {"{\\rtf1 a\\tab b\\line c\\par d}", QStringLiteral("a\tb\nc\nd")},
        {"{\\rtf1 \\lquote x\\rquote  \\ldblquote y\\rdblquote  a\\~b\\-c\\emdash}",
         // (plain text shows the non-breaking space as a blank)
         QStringLiteral("\u2018x\u2019 \u201cy\u201d a bc\u2014")},
        {"{\\rtf1 one\\par two\\par}", QStringLiteral("one\ntwo")},
        {"{\\rtf1 one\\par\\par}", QStringLiteral("one\n")},
        {"{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}b}",
         QStringLiteral("ashownb")},
        {"{\\rtf1 a{\\v hidden}b}", QStringLiteral("ab")},
        {"Just plain text\r\nover two lines", QStringLiteral("Just plain text\nover two lines")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(QString::fromLatin1(c.rtf)), c.text) << c.rtf;
}

TEST(Rtf, ReadsBytesInTheCodePageOfTheirFont)
{
    // One word per character set, written as a word processor saves it: the
    // bytes of the font's code page.
    const QString fonts = QStringLiteral(
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fcharset238 Arial CE;}"
        "{\\f2\\fswiss\\fcharset204 Arial Cyr;}{\\f3\\fswiss\\fcharset161 Arial Greek;}"
        "{\\f4\\fswiss\\fcharset162 Arial Tur;}{\\f5\\fnil\\fcharset0\\cpg1251 Courier;}}");
    struct Case
    {
        const char* body;
        QString text;
    };
    // Byte b3 is a superscript three in \f0 but a Polish letter in \f1, so decoding has to follow
    // the current font. \f9 is not in the table, and its byte is read as code page 1252.
    const Case cases[] = {
        {"\\f0 caf\\'e9 \\'b3", QStringLiteral("caf\u00e9 \u00b3")},
        {"\\f1 \\'b3\\'f3d\\'9f", QStringLiteral("\u0142\u00f3d\u017a")}, // łódź
        {"\\f2 \\'cc\\'ee\\'f1\\'ea\\'e2\\'e0",
         QStringLiteral("\u041c\u043e\u0441\u043a\u0432\u0430")},
        {"\\f3 \\'c1\\'e8\\'de\\'ed\\'e1", QStringLiteral("\u0391\u03b8\u03ae\u03bd\u03b1")},
        {"\\f4 \\'dd\\'fe\\'f0", QStringLiteral("\u0130\u015f\u011f")},
        {"\\f5 \\'e0", QStringLiteral("\u0430")}, // \cpg wins
        {"\\f9 \\'e9", QStringLiteral("\u00e9")}, // unknown font
    };
    for (const Case& c : cases) {
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0") + fonts +
                            QString::fromLatin1(c.body) + QStringLiteral("}");
        EXPECT_EQ(Read(rtf), c.text) << c.body;
    }
    // The document's code page stands for fonts without a character set.
    EXPECT_EQ(Read(QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 \\'e0}")), QStringLiteral("\u0430"));
}

TEST(Rtf, CyrillicFootnoteSurvivesReadAndWriteBack)
{
    const QString stored = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
        "\\f0\\fs20 \\'c3\\'e0\\'f0\\'e0\\'ed\\'f2\\'e8\\'ff 5 \\'eb\\'e5\\'f2\\par}");
    const QString expected = QStringLiteral("\u0413\u0430\u0440\u0430\u043d\u0442\u0438\u044f 5 "
                                            "\u043b\u0435\u0442");
    QTextDocument read;
    RtfToDocument(stored, &read);
    // Stops if the first read is wrong, so a failure below points to writing or to reading back.
    ASSERT_EQ(read.toPlainText(), expected);
    QTextDocument again;
    RtfToDocument(DocumentToRtf(read), &again);
    EXPECT_EQ(again.toPlainText(), expected);
}

TEST(Rtf, MalformedRtfGivesTextWithoutCrashing)
{
    struct Case
    {
        QString rtf;
        QString text;
    };
    // A reader that calls itself for each group would run out of stack on 200000 nested ones.
    const QString deep = QStringLiteral("{\\rtf1 start") + QString(200000, QLatin1Char('{')) +
                         QStringLiteral("deep") + QString(200000, QLatin1Char('}')) +
                         QStringLiteral(" end}");
    const QString unclosed =
        QStringLiteral("{\\rtf1 a") + QString(5000, QLatin1Char('{')) + QStringLiteral("b");
    // \bin4 takes four characters as data, so the braces among them open and close nothing; a
    // count past the end takes the rest, and a negative one takes nothing. A broken \' escape
    // loses only its backslash and quote, leaving "a4" and "azzb". Surplus closing braces do not
    // end the reading, so " def" still arrives. QStringLiteral keeps the embedded NUL, which the
    // reader drops while keeping the blank after it.
    const Case cases[] = {
        {QStringLiteral("{\\rtf1 never closed"), QStringLiteral("never closed")},
        {QStringLiteral("{\\rtf1 abc}}}} def}"), QStringLiteral("abc def")},
        {deep, QStringLiteral("startdeep end")},
        {unclosed, QStringLiteral("ab")},
        {QStringLiteral("{\\rtf1 A\\bin4 {{}}B}"), QStringLiteral("AB")},
        {QStringLiteral("{\\rtf1 A\\bin999999 {{"), QStringLiteral("A")},
        {QStringLiteral("{\\rtf1 A\\bin-5 B}"), QStringLiteral("AB")},
        {QStringLiteral("{\\rtf1 x{\\pict\\pngblip 89504e470d0a}y}"), QStringLiteral("xy")},
        {QStringLiteral("{\\rtf1 x{\\object\\objemb{\\*\\objdata 0102}}y}"), QStringLiteral("xy")},
        {QStringLiteral("{\\rtf1 x{\\*\\unknowndest {nested} text}y}"), QStringLiteral("xy")},
        {QStringLiteral("{\\rtf1 x{\\header page head}y}"), QStringLiteral("xy")},
        {QStringLiteral("{\\rtf1 a\\"), QStringLiteral("a")},
        {QStringLiteral("{\\rtf1 a\\'4"), QStringLiteral("a4")},
        {QStringLiteral("{\\rtf1 a\\'zzb}"), QStringLiteral("azzb")},
        {QStringLiteral("{\\rtf1\\fs99999999999999999\\cf99999\\f-7 big}"), QStringLiteral("big")},
        {QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Broken"), QString()},
        {QStringLiteral("{\\rtf1\\verylongcontrolwordthatgoesonandonandonandon1 x}"),
         QStringLiteral("x")},
        {QStringLiteral("{\\rtf1 \0 nul}"), QStringLiteral(" nul")},
        {QString(), QString()},
    };
    // The message is cut to 80 characters because the deep case has more than 400000.
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.rtf), c.text) << c.rtf.left(80).toStdString();
}

TEST(Rtf, ReadsRichEditBullets)
{
    // Each bullet comes with a \pntext group, marker text for readers that do not know lists,
    // which must not turn up in the result. The second paragraph has no \pard and so keeps the
    // bullet of the first; the \pard before "plain" ends it.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 "
        "Symbol;}}\r\n\\viewkind4\\uc1\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1"
        "\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200\\f0\\fs16 one\\par\r\n{\\pntext\\f1\\'B7"
        "\\tab}two\\par\r\n\\pard plain\\par\r\n}\r\n");
    QTextDocument document;
    RtfToDocument(rtf, &document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("one\ntwo\nplain"));
    const QTextBlock one = document.begin();
    ASSERT_NE(one.textList(), nullptr);
    EXPECT_EQ(one.textList(), one.next().textList());
    EXPECT_EQ(std::lround(one.blockFormat().leftMargin() * RtfTwipsPerPixel), 200);
    // The hanging first line, \fi-200, comes back as no indent on a bulleted paragraph.
    EXPECT_EQ(one.blockFormat().textIndent(), 0.0);
    EXPECT_EQ(one.next().next().textList(), nullptr);
    // \fs counts half points, so \fs16 is 8 point.
    EXPECT_EQ(one.begin().fragment().charFormat().fontPointSize(), 8.0);
}

TEST(Rtf, ReadsAWordProcessorDocument)
{
    QFile file(Fixture(QStringLiteral("footnote-sample.rtf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString rtf = DecodeImportedText(file.readAll());
    ASSERT_TRUE(LooksLikeRtf(rtf));

    QTextDocument document;
    RtfToDocument(rtf, &document);
    // toPlainText also turns a line break within a paragraph into a newline, so the 8 strings
    // below come from 7 paragraphs, and the bullets are blocks 3 and 4.
    const QStringList paragraphs = document.toPlainText().split(QLatin1Char('\n'));
    const QStringList expected = {
        QStringLiteral("Warranty terms for all equipment and red notice."),
        QStringLiteral("Centred heading"),
        QStringLiteral("Price:\t<$$$$> \u2013 5% caf\u00e9"),
        QStringLiteral("First bullet"),
        QStringLiteral("Second bullet"),
        QStringLiteral("Indented half an inch"),
        QStringLiteral("second line"), // a line break within the paragraph
        QStringLiteral("<STOP>"),
    };
    EXPECT_EQ(paragraphs, expected);

    const QStringList description = DescribeDocument(document);
    // Matches a whole line of the description, so a run must agree in format, text and where it
    // starts and ends. The position of the line is not checked.
    const auto has = [&description](const QString& line) {
        return description.contains(line)
                   ? testing::AssertionSuccess()
                   : testing::AssertionFailure()
                         << line.toStdString() << " not in\n"
                         << description.join(QLatin1Char('\n')).toStdString();
    };
    EXPECT_TRUE(has(QStringLiteral("  [B-- auto DejaVu Serif 12] Warranty")));
    EXPECT_TRUE(has(QStringLiteral("  [-I- auto DejaVu Serif 12] all")));
    EXPECT_TRUE(has(QStringLiteral("  [--U auto DejaVu Serif 12] equipment")));
    EXPECT_TRUE(has(QStringLiteral("  [--- #ff0000 DejaVu Serif 12] red notice")));
    EXPECT_TRUE(has(QStringLiteral("paragraph centre li=0 fi=0")));
    EXPECT_TRUE(has(QStringLiteral("  [--- auto Liberation Sans 14] Centred heading")));
    EXPECT_TRUE(has(QStringLiteral("paragraph right li=0 fi=0")));
    EXPECT_TRUE(has(QStringLiteral("paragraph left li=360 fi=0 bullet")));
    EXPECT_TRUE(has(QStringLiteral("paragraph left li=720 fi=0")));
    EXPECT_EQ(document.findBlockByNumber(3).textList(), document.findBlockByNumber(4).textList());

    // What was read is stored in our own form and reads back the same.
    QTextDocument again;
    RtfToDocument(DocumentToRtf(document), &again);
    EXPECT_EQ(DescribeDocument(again), description);
}

TEST(Rtf, DecodesImportedFiles)
{
    // Bytes that form valid UTF-8 are decoded as such. A lone e9 is not valid, so the next two
    // inputs are read as code page 1252, where 80 is the euro sign.
    EXPECT_EQ(DecodeImportedText(QByteArray("caf\xc3\xa9")), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(DecodeImportedText(QByteArray("caf\xe9 \x80")), QStringLiteral("caf\u00e9 \u20ac"));
    EXPECT_EQ(DecodeImportedText(QByteArray("{\\rtf1 \xe9}")), QStringLiteral("{\\rtf1 \u00e9}"));
    // Each byte must map to a character of its own, even the five that code page 1252 leaves
    // unassigned, or the way back could not return it. The counter is an int because an unsigned
    // char would wrap from 255 to 0 and never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        const QChar ch = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        EXPECT_EQ(UnicodeToCp1252(ch), byte) << byte;
    }
}
