/*
 * Checks the .docx writer without a word processor: documents are built in memory, turned into
 * bytes, opened again as a package, and compared as XML elements, paragraphs and tables. One
 * shared sample document serves the tests of the package structure, the section and the table
 * layout, so a change to it shifts their expected numbers. Tests of formats, borders and pictures
 * build small documents of their own. The last test goes through a real file to cover replacing
 * and failing.
 */
#include "docx/DocxDocument.h"
#include "docx/DocxWriter.h"

#include "DocxContents.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace Docx;

namespace {

// Writes the document and parses the result in one step. It returns a value, and gtest's ASSERT
// macros work only in functions returning void, so failures are recorded with EXPECT and the
// caller goes on with an empty package.
DocxPackage Written(const Document& document)
{
    QString error;
    const std::optional<QByteArray> bytes = DocxBytes(document, &error);
    EXPECT_TRUE(bytes.has_value()) << error.toStdString();
    std::optional<DocxPackage> package =
        DocxPackage::fromBytes(bytes.value_or(QByteArray()), &error);
    EXPECT_TRUE(package.has_value()) << error.toStdString();
    return package.value_or(DocxPackage());
}

QImage TestImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the fill is what gives the picture fixed content.
    image.fill(qRgb(200, 30, 30));
    return image;
}

// A document that uses every kind of content the writer knows.
Document FullDocument()
{
    Document document;
    document.page.topMargin = document.page.bottomMargin = 36;
    document.page.leftMargin = document.page.rightMargin = 36;
    document.page.differentFirstPage = true;
    const CharFormat small{QStringLiteral("Arial"), 10, false, false, {}};
    ParagraphFormat shaded;
    shaded.shading = Shading{};
    shaded.borders = ParagraphBorders{};
    // The right stop is given before the centre one on purpose: the section test expects them
    // written in order of position, 5400 twips and then 10800.
    shaded.tabStops = {{InchesToPoints(7.5F), TabAlignment::Right},
                       {InchesToPoints(3.75F), TabAlignment::Center}};
    document.addHeaderParagraph(shaded, small)
        .addText(QStringLiteral("Company\t\tPage "), small)
        .addField(FieldKind::Page, QStringLiteral("1"), small);
    document.addFooterParagraph({}, small)
        .addText(QStringLiteral("\t\t"), small)
        .addField(FieldKind::Date, QStringLiteral("1/2/2024"), small);
    document.addFirstPageFooterParagraph({}, small).addField(FieldKind::Date,
                                                             QStringLiteral("1/2/2024"), small);

    const int picture = document.addPicture(TestImage(40, 20)).value();
    document.addParagraph({Alignment::Center}).addPicture(picture, 79.2, 79.2);
    // The three widths add up to 7.5 inches, the space a Letter page leaves between half-inch
    // margins.
    Table& table =
        document.addTable({InchesToPoints(1.2F), InchesToPoints(5.1F), InchesToPoints(1.2F)});
    Row& row = table.addRow();
    // Only the middle cell gets content, so the outer two show what is written for an empty cell.
    // The blanks around the word have to survive the round trip.
    row.cell(1).addParagraph().addText(QStringLiteral("  middle  "), small);
    // This table follows the first with nothing added between them, which makes the writer put in
    // the separating paragraph that the table test counts.
    document.addTable({540}).addRow().cell(0).addParagraph().addText(QStringLiteral("second"),
                                                                     small);
    return document;
}

} // namespace

TEST(DocxUnits, InchesBecomeTwipsByRounding)
{
    struct Case
    {
        float inches;
        double points;
        int twips;
    };
    // 5.1 has no exact float value: the conversion gives slightly less than 367.2 points and so
    // slightly less than 7344 twips. Cutting off the fraction would yield 7343, which is why the
    // conversion must round.
    const Case cases[] = {
        {0.0F, 0.0, 0},          {0.5F, 36.0, 720},    {1.2F, 86.4, 1728},
        {5.1F, 367.19998, 7344}, {8.5F, 612.0, 12240}, {11.0F, 792.0, 15840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        EXPECT_NEAR(InchesToPoints(c.inches), c.points, 1e-4);
        EXPECT_EQ(PointsToTwips(InchesToPoints(c.inches)), c.twips);
    }
    // Narrowed to float, the result must equal the product in float arithmetic exactly; the
    // tolerance used in the loop would hide a small difference.
    EXPECT_EQ(static_cast<float>(InchesToPoints(5.1F)), 5.1F * 72.0F);
    // At 20 twips to the point these are 200.48 and 200.52 twips, one on each side of the rounding
    // limit.
    EXPECT_EQ(PointsToTwips(10.024), 200);
    EXPECT_EQ(PointsToTwips(10.026), 201);
}

TEST(DocxText, XmlSafeTextDropsOnlyWhatXmlCannotHold)
{
    struct Case
    {
        QString in;
        QString out;
    };
    // XML 1.0 allows only tab, line feed and carriage return below U+0020, and neither lone
    // surrogates nor U+FFFE and U+FFFF. A proper surrogate pair, as in the emoji, stays whole.
    // Markup characters pass unchanged, since escaping is not this function's work. The literal
    // with control characters is split because a hex escape takes in every hex digit after it:
    // "\x01b" would be one character.
    const Case cases[] = {
        {QStringLiteral("plain & <tags> \"quoted\""), QStringLiteral("plain & <tags> \"quoted\"")},
        {QStringLiteral("a\x01"
                        "b\x1F"
                        "c\x0B"),
         QStringLiteral("abc")},
        {QStringLiteral("tab\tline\ncr\r"), QStringLiteral("tab\tline\ncr\r")},
        {QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00), QStringLiteral("x")},
        {QString::fromUtf8("\xF0\x9F\x98\x80 ok"), QString::fromUtf8("\xF0\x9F\x98\x80 ok")},
        {QString(QChar(0xFFFE)) + QChar(0xFFFF) + QStringLiteral("\u00E9"),
         QStringLiteral("\u00E9")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlSafeText(c.in), c.out);
}

TEST(DocxText, UserTextIsEscapedKeepsItsBlanksAndLosesUnholdableCharacters)
{
    Document document;
    const CharFormat format;
    // The control character stands between the closing tag and two blanks: it has to go while the
    // blanks stay. The tags are user text and must come back as text, not as elements.
    document.addParagraph().addText(QStringLiteral("  <b>Fish & \"Chips\"</b>\x02  "), format);
    // The pair \r\n counts as one line break, so it reads back as a single \n, and the tab remains
    // a tab.
    document.addParagraph().addText(QStringLiteral("one\ttwo\r\nthree"), format);
    const DocxPackage package = Written(document);

    EXPECT_EQ(XmllintMessages(package.part(QStringLiteral("word/document.xml"))), QString());
    const std::vector<BodyBlock> body = package.body();
    ASSERT_GE(body.size(), 2u);
    EXPECT_EQ(body[0].paragraphText, QStringLiteral("  <b>Fish & \"Chips\"</b>  "));
    EXPECT_EQ(body[1].paragraphText, QStringLiteral("one\ttwo\nthree"));
    const std::vector<const XmlElement*> texts =
        package.xml(QStringLiteral("word/document.xml")).descendants(QStringLiteral("w:t"));
    ASSERT_FALSE(texts.empty());
    // Without xml:space="preserve" a reader may drop the blanks at either end of a text element.
    for (const XmlElement* text : texts)
        EXPECT_EQ(text->attribute(QStringLiteral("xml:space")), QStringLiteral("preserve"));
}

TEST(DocxPackageTest, EveryPartIsWellFormedAndEveryRelationshipResolves)
{
    const DocxPackage package = Written(FullDocument());
    const QStringList entries = package.entries();
    for (const char* required :
         {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
          "word/styles.xml", "word/settings.xml", "word/media/image1.png"})
        EXPECT_TRUE(entries.contains(QLatin1String(required))) << required;

    const XmlElement& types = package.xml(QStringLiteral("[Content_Types].xml"));
    QStringList overridden;
    for (const XmlElement* override : types.childrenNamed(QStringLiteral("Override")))
        overridden << override->attribute(QStringLiteral("PartName"));
    // Both .xml and .rels entries must be well formed, but only the .xml parts under word/ are
    // required to have an Override of their own. Part names in the content types start with a
    // slash and archive entries do not, so the slash is added before comparing.
    for (const QString& entry : entries) {
        if (entry.endsWith(QLatin1String(".xml")) || entry.endsWith(QLatin1String(".rels"))) {
            SCOPED_TRACE(entry.toStdString());
            EXPECT_EQ(XmllintMessages(package.part(entry)), QString());
        }
        if (entry.startsWith(QLatin1String("word/")) && entry.endsWith(QLatin1String(".xml")))
            EXPECT_TRUE(overridden.contains(QLatin1Char('/') + entry)) << entry.toStdString();
    }

    // Each relationship of the main part names a part of the package, and each
    // picture of the body names an image relationship.
    const XmlElement& relationships = package.xml(QStringLiteral("word/_rels/document.xml.rels"));
    QStringList ids;
    for (const XmlElement* relationship :
         relationships.childrenNamed(QStringLiteral("Relationship"))) {
        ids << relationship->attribute(QStringLiteral("Id"));
        // Targets are relative to the folder of the part that owns the relationships, here
        // word/document.xml, so "word/" is put in front to get the entry name.
        EXPECT_TRUE(package.has(QStringLiteral("word/") +
                                relationship->attribute(QStringLiteral("Target"))))
            << relationship->attribute(QStringLiteral("Target")).toStdString();
    }
    // A set drops duplicates, so equal sizes mean that no relationship id is used twice.
    EXPECT_EQ(ids.size(), QSet<QString>(ids.begin(), ids.end()).size());
    const std::vector<const XmlElement*> blips =
        package.xml(QStringLiteral("word/document.xml")).descendants(QStringLiteral("a:blip"));
    // The sample document places one picture, so exactly one a:blip is expected; its r:embed is
    // looked up among the ids collected above.
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_TRUE(ids.contains(blips[0]->attribute(QStringLiteral("r:embed"))));
}

TEST(DocxPackageTest, SectionCarriesThePageAndTheFirstPageHeaderAndFooter)
{
    const DocxPackage package = Written(FullDocument());
    const XmlElement* section = package.sectionProperties();
    ASSERT_NE(section, nullptr);
    const XmlElement* size = section->child(QStringLiteral("w:pgSz"));
    const XmlElement* margins = section->child(QStringLiteral("w:pgMar"));
    ASSERT_TRUE(size && margins);
    // The sample document sets no page size, so these are the defaults: 612 by 792 points at 20
    // twips each, or 12240 by 15840.
    EXPECT_EQ(size->attribute(QStringLiteral("w:w")), QStringLiteral("12240"));
    EXPECT_EQ(size->attribute(QStringLiteral("w:h")), QStringLiteral("15840"));
    // The four margins were set to 36 points, which is 720 twips. The header and footer distances
    // are not set by the sample document and must come out as 720 too.
    for (const char* side : {"w:top", "w:bottom", "w:left", "w:right", "w:header", "w:footer"})
        EXPECT_EQ(margins->attribute(QLatin1String(side)), QStringLiteral("720")) << side;
    EXPECT_EQ(margins->attribute(QStringLiteral("w:gutter")), QStringLiteral("0"));
    // w:titlePg is what makes a word processor use the "first" header and footer; without it those
    // parts would be ignored.
    EXPECT_NE(section->child(QStringLiteral("w:titlePg")), nullptr);

    const QString header =
        package.referencedPart(QStringLiteral("headerReference"), QStringLiteral("default"));
    const QString firstHeader =
        package.referencedPart(QStringLiteral("headerReference"), QStringLiteral("first"));
    const QString footer =
        package.referencedPart(QStringLiteral("footerReference"), QStringLiteral("default"));
    const QString firstFooter =
        package.referencedPart(QStringLiteral("footerReference"), QStringLiteral("first"));
    EXPECT_EQ(package.partParagraphs(header), QStringList{QStringLiteral("Company\t\tPage 1")});
    // No first-page header was added to the document, yet a part for it is expected, holding one
    // empty paragraph.
    EXPECT_EQ(package.partParagraphs(firstHeader), QStringList{QString()});
    EXPECT_EQ(package.partParagraphs(footer), QStringList{QStringLiteral("\t\t1/2/2024")});
    EXPECT_EQ(package.partParagraphs(firstFooter), QStringList{QStringLiteral("1/2/2024")});

    // The fields are live: PAGE in the header, DATE in both footers.
    const auto instructions = [&package](const QString& part) {
        // Collects the field codes of one part in document order. They are trimmed, so blanks
        // around a code make no difference.
        QStringList found;
        for (const XmlElement* field : package.xml(part).descendants(QStringLiteral("w:fldSimple")))
            found << field->attribute(QStringLiteral("w:instr")).trimmed();
        return found;
    };
    EXPECT_EQ(instructions(header), QStringList{QStringLiteral("PAGE")});
    EXPECT_EQ(instructions(footer), QStringList{QStringLiteral("DATE")});
    EXPECT_EQ(instructions(firstFooter), QStringList{QStringLiteral("DATE")});

    // The header's tab stops in position order, in twips.
    const std::vector<const XmlElement*> tabs =
        package.xml(header).descendants(QStringLiteral("w:tab"));
    // There may be more than two matches, because w:tab is also the element for a tab character
    // inside a run and the header text has two of those. Paragraph properties come before the
    // runs, so the first two matches are the tab stops.
    ASSERT_GE(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->attribute(QStringLiteral("w:pos")), QStringLiteral("5400"));
    EXPECT_EQ(tabs[0]->attribute(QStringLiteral("w:val")), QStringLiteral("center"));
    EXPECT_EQ(tabs[1]->attribute(QStringLiteral("w:pos")), QStringLiteral("10800"));
    EXPECT_EQ(tabs[1]->attribute(QStringLiteral("w:val")), QStringLiteral("right"));
}

TEST(DocxPackageTest, NoHeaderOrFooterPartsWithoutContent)
{
    Document document;
    document.addParagraph().addText(QStringLiteral("body"), CharFormat());
    const DocxPackage package = Written(document);
    // Searching all entry names also catches a relationship file left behind for a header or
    // footer.
    for (const QString& entry : package.entries())
        EXPECT_FALSE(entry.contains(QLatin1String("header")) ||
                     entry.contains(QLatin1String("footer")))
            << entry.toStdString();
    EXPECT_EQ(package.sectionProperties()->child(QStringLiteral("w:titlePg")), nullptr);
}

TEST(DocxTables, CellsEndWithAParagraphAndTablesNeverTouch)
{
    const DocxPackage package = Written(FullDocument());
    const std::vector<BodyBlock> body = package.body();
    // picture paragraph, banner table, separating paragraph, second table, closing paragraph
    ASSERT_EQ(body.size(), 5u);
    EXPECT_FALSE(body[0].isTable);
    EXPECT_TRUE(body[1].isTable);
    // Word processors join two tables that follow each other directly, so this paragraph is what
    // keeps them apart.
    EXPECT_FALSE(body[2].isTable);
    EXPECT_TRUE(body[3].isTable);
    EXPECT_FALSE(body[4].isTable);

    const DocxTableCells& banner = body[1].table;
    // 1.2 inches are 1728 twips and 5.1 inches are 7344, in the order in which the columns were
    // given.
    EXPECT_EQ(banner.gridTwips, (std::vector<int>{1728, 7344, 1728}));
    EXPECT_EQ(banner.cells, (std::vector<std::vector<QString>>{
                                {QString(), QStringLiteral("  middle  "), QString()}}));
    // The file format requires a paragraph at the end of each table cell, so even the two cells
    // that got no content must have one.
    for (const XmlElement* cell : banner.element->descendants(QStringLiteral("w:tc"))) {
        ASSERT_FALSE(cell->children.empty());
        EXPECT_EQ(cell->children.back().name, QStringLiteral("w:p"));
    }
    const std::vector<const XmlElement*> widths =
        banner.element->descendants(QStringLiteral("w:tcW"));
    // One row of three cells gives three widths; the middle one has to repeat its column's width
    // in the grid.
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_EQ(widths[1]->attribute(QStringLiteral("w:w")), QStringLiteral("7344"));
}

TEST(DocxTables, BordersShadingAndRowEdges)
{
    Document document;
    Table& box = document.addTable({540});
    box.borders = TableBorders::box(Border::single());
    box.shading = Shading{};
    box.addRow().cell(0).addParagraph().addText(QStringLiteral("Heading"), CharFormat());
    document.addParagraph();
    Table& grid = document.addTable({270, 270});
    // Neither row gets any cell content; the cells must still be written, and they read back as
    // empty strings.
    grid.addRow();
    grid.addRow();
    // Only row 0 gets edges, so its two cells must carry w:tcBorders and those of row 1 must have
    // none.
    grid.setRowEdges(0, Border::single(), Border::single());
    const DocxPackage package = Written(document);
    const std::vector<DocxTableCells> tables = package.tables();
    ASSERT_EQ(tables.size(), 2u);

    // at(0) throws if the table has no borders element, so the test fails here and does not read
    // past an empty list.
    const XmlElement* boxBorders =
        tables[0].element->descendants(QStringLiteral("w:tblBorders")).at(0);
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"}) {
        const XmlElement* edge = boxBorders->child(QLatin1String(side));
        ASSERT_NE(edge, nullptr) << side;
        EXPECT_EQ(edge->attribute(QStringLiteral("w:val")), QStringLiteral("single"));
        // Border widths are counted in eighths of a point, so 4 is a line of half a point.
        EXPECT_EQ(edge->attribute(QStringLiteral("w:sz")), QStringLiteral("4"));
        EXPECT_EQ(edge->attribute(QStringLiteral("w:color")), QStringLiteral("auto"));
    }
    // A box has lines only around the outside; "nil" rules out a vertical line between columns.
    EXPECT_EQ(boxBorders->child(QStringLiteral("w:insideV"))->attribute(QStringLiteral("w:val")),
              QStringLiteral("nil"));
    const XmlElement* shading = tables[0].element->descendants(QStringLiteral("w:shd")).at(0);
    // A default Shading is a 25 percent pattern in the automatic colour over a white fill, not a
    // plain grey fill.
    EXPECT_EQ(shading->attribute(QStringLiteral("w:val")), QStringLiteral("pct25"));
    EXPECT_EQ(shading->attribute(QStringLiteral("w:color")), QStringLiteral("auto"));
    EXPECT_EQ(shading->attribute(QStringLiteral("w:fill")), QStringLiteral("FFFFFF"));

    const std::vector<const XmlElement*> rows =
        tables[1].element->childrenNamed(QStringLiteral("w:tr"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->descendants(QStringLiteral("w:tcBorders")).size(), 2u);
    EXPECT_TRUE(rows[1]->descendants(QStringLiteral("w:tcBorders")).empty());
    EXPECT_EQ(tables[1].cells,
              (std::vector<std::vector<QString>>{{QString(), QString()}, {QString(), QString()}}));
}

TEST(DocxFormats, RunAndParagraphPropertiesAsWritten)
{
    Document document;
    const CharFormat heading{QStringLiteral("Times New Roman"), 14.5, true, true,
                             qRgb(0x12, 0xAB, 0xEF)};
    ParagraphFormat centred;
    centred.alignment = Alignment::Center;
    document.addParagraph(centred, heading).addText(QStringLiteral("Title"), heading);
    const DocxPackage package = Written(document);
    const XmlElement& xml = package.xml(QStringLiteral("word/document.xml"));
    const XmlElement* run = xml.descendants(QStringLiteral("w:r")).at(0);
    const XmlElement* properties = run->child(QStringLiteral("w:rPr"));
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->child(QStringLiteral("w:rFonts"))->attribute(QStringLiteral("w:ascii")),
              QStringLiteral("Times New Roman"));
    EXPECT_EQ(properties->child(QStringLiteral("w:b"))->attribute(QStringLiteral("w:val")),
              QStringLiteral("1"));
    EXPECT_EQ(properties->child(QStringLiteral("w:i"))->attribute(QStringLiteral("w:val")),
              QStringLiteral("1"));
    EXPECT_EQ(properties->child(QStringLiteral("w:color"))->attribute(QStringLiteral("w:val")),
              QStringLiteral("12ABEF"));
    // Font sizes are written in half points, so 14.5 points become 29. This is also why a size
    // with a half survives without rounding.
    EXPECT_EQ(properties->child(QStringLiteral("w:sz"))->attribute(QStringLiteral("w:val")),
              QStringLiteral("29"));
    EXPECT_EQ(xml.descendants(QStringLiteral("w:jc")).at(0)->attribute(QStringLiteral("w:val")),
              QStringLiteral("center"));
}

// A right-to-left paragraph is written so (w:bidi, before its alignment); a
// right-to-left run is marked so (w:rtl, after its sizes) and carries its
// bold and italics in the complex-script style it is drawn in; a
// left-to-right run is written as before.
TEST(DocxFormats, RightToLeftParagraphsAndRuns)
{
    Document document;
    ParagraphFormat rightToLeft;
    rightToLeft.rightToLeft = true;
    CharFormat arabic;
    arabic.bold = true;
    arabic.italic = true;
    arabic.rightToLeft = true;
    // The paragraph mixes a right-to-left run with a left-to-right one, so the marking has to be
    // decided for each run and not taken from the paragraph.
    document.addParagraph(rightToLeft)
        .addText(QStringLiteral("\u0627\u0644\u0643\u0644\u064A "), arabic)
        .addText(QStringLiteral("B1"), CharFormat{});
    document.addParagraph().addText(QStringLiteral("Left"), CharFormat{});
    const DocxPackage package = Written(document);
    const XmlElement& xml = package.xml(QStringLiteral("word/document.xml"));
    const std::vector<const XmlElement*> paragraphs = xml.descendants(QStringLiteral("w:p"));
    ASSERT_EQ(paragraphs.size(), 2u);
    const auto names = [](const XmlElement* element) {
        QStringList list;
        // A missing element gives an empty list. A paragraph without w:pPr therefore counts as
        // having no w:bidi, which is what the second paragraph is checked for.
        for (const XmlElement& child : element ? element->children : std::vector<XmlElement>{})
            list << child.name;
        return list;
    };
    const QStringList paragraph = names(paragraphs[0]->child(QStringLiteral("w:pPr")));
    EXPECT_TRUE(paragraph.contains(QStringLiteral("w:bidi")));
    // indexOf returns -1 for a name that is absent, which would also be less than the other index,
    // so the presence of w:bidi is checked first. A missing w:jc makes this check fail.
    EXPECT_LT(paragraph.indexOf(QStringLiteral("w:bidi")),
              paragraph.indexOf(QStringLiteral("w:jc")));
    EXPECT_FALSE(
        names(paragraphs[1]->child(QStringLiteral("w:pPr"))).contains(QStringLiteral("w:bidi")));

    const std::vector<const XmlElement*> runs = paragraphs[0]->childrenNamed(QStringLiteral("w:r"));
    ASSERT_EQ(runs.size(), 2u);
    const XmlElement* right = runs[0]->child(QStringLiteral("w:rPr"));
    ASSERT_NE(right, nullptr);
    // The whole list is compared, because the schema fixes the order of run properties and an
    // element in the wrong place makes the file invalid.
    EXPECT_EQ(names(right), QStringList({"w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:color",
                                         "w:sz", "w:szCs", "w:rtl"}));
    EXPECT_EQ(right->child(QStringLiteral("w:bCs"))->attribute(QStringLiteral("w:val")), "1");
    EXPECT_EQ(right->child(QStringLiteral("w:iCs"))->attribute(QStringLiteral("w:val")), "1");
    // Bold and italics are written even when they are off, but w:bCs, w:iCs and w:rtl must not
    // appear in a left-to-right run.
    EXPECT_EQ(names(runs[1]->child(QStringLiteral("w:rPr"))),
              QStringList({"w:rFonts", "w:b", "w:i", "w:color", "w:sz", "w:szCs"}));
}

TEST(DocxPictures, StoredAsPngAtTheirPlacedSize)
{
    Document document;
    QImage indexed(30, 10, QImage::Format_Indexed8);
    // The colour table has to be there before the fill, since fill(1) writes index 1, which stands
    // for green here.
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(0, 255, 0)});
    indexed.fill(1);
    indexed.setDotsPerMeterX(7559); // 192 dots per inch
    indexed.setDotsPerMeterY(7559);
    const int picture = document.addPicture(indexed).value();
    // A null image is refused with an empty result, so callers have to check before using the
    // number.
    EXPECT_FALSE(document.addPicture(QImage()).has_value());
    // At 192 dots per inch, 30 pixels are 11.25 points. The tolerance is needed because 7559 dots
    // per metre is only nearly 192 per inch.
    EXPECT_NEAR(document.pictures()[0].naturalWidth, 30 * 72.0 / 192.0, 0.01);
    document.addParagraph().addPicture(picture, 36, 12);

    const DocxPackage package = Written(document);
    QByteArray png = package.part(QStringLiteral("word/media/image1.png"));
    // The buffer works on png directly and does not copy it, so png has to outlive both the buffer
    // and the reader.
    QBuffer buffer(&png);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage back = reader.read();
    EXPECT_EQ(back.size(), QSize(30, 10));
    // pixel() returns a colour and not an index, so the check holds whichever pixel format the PNG
    // is read into.
    EXPECT_EQ(back.pixel(5, 5), qRgb(0, 255, 0));
    const XmlElement* extent = package.xml(QStringLiteral("word/document.xml"))
                                   .descendants(QStringLiteral("wp:extent"))
                                   .at(0);
    // Drawing sizes are in English Metric Units, 12700 to the point: 36 by 12 points become 457200
    // by 152400. The placed size counts here, not the natural one of 11.25 by 3.75 points.
    EXPECT_EQ(extent->attribute(QStringLiteral("cx")), QString::number(36 * 12700));
    EXPECT_EQ(extent->attribute(QStringLiteral("cy")), QString::number(12 * 12700));
}

class DocxFileTest : public TallixTest
{
};

TEST_F(DocxFileTest, WritingReplacesTheFileOrLeavesItAlone)
{
    const QString path = dataRoot.file(QStringLiteral("out.docx"));
    {
        // The inner scope closes the old file, which flushes it, before the writer replaces it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString error;
    ASSERT_TRUE(WriteDocxFile(FullDocument(), path, &error)) << error.toStdString();
    // The old content was not an archive, so a package that opens shows that the file was really
    // replaced.
    EXPECT_TRUE(DocxPackage::fromFile(path).has_value());

    const QString missingFolder = dataRoot.file(QStringLiteral("no/such/folder/out.docx"));
    // The folder does not exist, so writing must fail with a message and leave nothing at the
    // path.
    EXPECT_FALSE(WriteDocxFile(FullDocument(), missingFolder, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));
}
