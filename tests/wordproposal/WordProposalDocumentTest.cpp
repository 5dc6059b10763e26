/*
 * Builds whole proposals and checks the XML read back from them: page setup, header and footer,
 * banner, project summary, footnotes and table lines, and also the progress reported on the way.
 * FontOf(), RunLook() and Lines() turn the properties of an element into a short text, so that an
 * expected look can be written as a string. Where a test loops over cases, they share one project
 * and one settings file, so each pass first removes or overwrites what the pass before left
 * behind. The tests of the file name and of the colours call plain functions and need no fixture.
 */
#include "ProposalFixture.h"

#include <QFile>

namespace {

// The first line of the page header. Its two tabs skip the centre stop, so the last part ends at
// the right margin.
const QString ProgramLine = QStringLiteral(
    "TALLIX - RADA Riduvuzevu var Odoro Dovodavi Divazad\t\tCorvane Software Development, Inc.");

// Returns one property of a run, or empty text when the run does not set it. The font's name is
// read from w:ascii, other properties from w:val.
QString FontOf(const XmlElement& run, const QString& property)
{
    const XmlElement* properties = run.child(QStringLiteral("w:rPr"));
    const XmlElement* element = properties ? properties->child(property) : nullptr;
    if (!element)
        return QString();
    if (property == QLatin1String("w:rFonts"))
        return element->attribute(QStringLiteral("w:ascii"));
    return element->attribute(QStringLiteral("w:val"));
}

// Size, bold and italic of a paragraph's first run: "16 1 0".
QString RunLook(const XmlElement& paragraph)
{
    // Only the first run counts; a change of look later in the paragraph goes unnoticed.
    const std::vector<const XmlElement*> runs = paragraph.descendants(QStringLiteral("w:r"));
    const XmlElement* properties = runs.empty() ? nullptr : runs[0]->child(QStringLiteral("w:rPr"));
    if (!properties) {
        // An empty paragraph: the look of its mark.
        const XmlElement* pPr = paragraph.child(QStringLiteral("w:pPr"));
        properties = pPr ? pPr->child(QStringLiteral("w:rPr")) : nullptr;
    }
    if (!properties)
        return QString();
    const auto value = [properties](const char* name) {
        const XmlElement* element = properties->child(QLatin1String(name));
        return element ? element->attribute(QStringLiteral("w:val")) : QString();
    };
    // w:sz counts half points, so 32 is shown as 16. Bold and italic are the raw attribute values,
    // which means "0" is expected to be written out; a missing element would leave a gap in the
    // text.
    return QStringLiteral("%1 %2 %3")
        .arg(value("w:sz").toInt() / 2.0)
        .arg(value("w:b"), value("w:i"));
}

} // namespace

TEST_F(ProposalTest, PageHeaderFooterAndHeadingsOfTheDocument)
{
    PriceSystem(0);
    AddFootnote(QStringLiteral("Terms apply."));
    styles.SecondaryHeaderFont = QStringLiteral("Times New Roman");
    styles.SecondaryHeaderFontSize = 15;
    styles.SecondaryHeaderTextColor = 0x0000FF; // red, as Windows stores it
    const DocxPackage package = Proposal();

    // Each XML part has to pass xmllint without a message, the relationship parts included.
    for (const QString& entry : package.entries())
        if (entry.endsWith(QLatin1String(".xml")) || entry.endsWith(QLatin1String(".rels")))
            EXPECT_EQ(XmllintMessages(package.part(entry)), QString()) << entry.toStdString();

    // Letter paper, half-inch margins, header and footer half an inch from
    // the edge, and a first page of its own.
    const XmlElement* section = package.sectionProperties();
    ASSERT_NE(section, nullptr);
    // Sizes are in twips, 1440 to the inch: 12240 is 8.5 inches and 15840 is 11 inches.
    EXPECT_EQ(section->child(QStringLiteral("w:pgSz"))->attribute(QStringLiteral("w:w")),
              QStringLiteral("12240"));
    EXPECT_EQ(section->child(QStringLiteral("w:pgSz"))->attribute(QStringLiteral("w:h")),
              QStringLiteral("15840"));
    // 720 twips are half an inch. Left and right margins together leave 12240 - 1440 = 10800 twips
    // for the text, the width that the heading boxes and the tables fill.
    const XmlElement* margins = section->child(QStringLiteral("w:pgMar"));
    for (const char* side : {"w:top", "w:bottom", "w:left", "w:right", "w:header", "w:footer"})
        EXPECT_EQ(margins->attribute(QLatin1String(side)), QStringLiteral("720")) << side;
    // This element makes Word use the parts of type "first" on page 1; without it the default
    // header would appear there too.
    EXPECT_NE(section->child(QStringLiteral("w:titlePg")), nullptr);

    // Pages after the first: three shaded header lines with the page number;
    // every page: the date in the footer; page 1 has no header.
    const QString header =
        package.referencedPart(QStringLiteral("headerReference"), QStringLiteral("default"));
    // The fixture stores the title with two leading blanks; the header shows it trimmed.
    EXPECT_EQ(package.partParagraphs(header),
              (QStringList{ProgramLine, QStringLiteral("Acme Heating\t\tMiller Residence"),
                           QStringLiteral("555-0100\t\tPage 1")}));
    EXPECT_EQ(package.partParagraphs(package.referencedPart(QStringLiteral("headerReference"),
                                                            QStringLiteral("first"))),
              QStringList{QString()});
    // Page 1 takes its footer from the "first" part, so the date has to be in both parts.
    for (const QString& type : {QStringLiteral("default"), QStringLiteral("first")}) {
        const QString footer = package.referencedPart(QStringLiteral("footerReference"), type);
        EXPECT_EQ(package.partParagraphs(footer), QStringList{QStringLiteral("\t\t3/5/2024")});
        // The date text is the stored result of a DATE field. The text comes from the date in
        // Input(), 5 March 2024, and the field code has to be there as well.
        EXPECT_EQ(package.xml(footer)
                      .descendants(QStringLiteral("w:fldSimple"))
                      .at(0)
                      ->attribute(QStringLiteral("w:instr")),
                  QStringLiteral(" DATE "));
    }
    const XmlElement& headerXml = package.xml(header);
    EXPECT_EQ(headerXml.descendants(QStringLiteral("w:fldSimple"))
                  .at(0)
                  ->attribute(QStringLiteral("w:instr")),
              QStringLiteral(" PAGE "));
    EXPECT_EQ(headerXml.descendants(QStringLiteral("w:shd")).size(), 3u);
    QStringList stops;
    // w:tab is both the definition of a tab stop and the tab character in a run. Only a definition
    // has w:pos, which sorts out the characters. The centre stop, 5400, is half the text width.
    for (const XmlElement* tab :
         headerXml.child(QStringLiteral("w:p"))->descendants(QStringLiteral("w:tab")))
        if (tab->attributes.contains(QStringLiteral("w:pos")))
            stops << tab->attribute(QStringLiteral("w:val")) +
                         tab->attribute(QStringLiteral("w:pos"));
    EXPECT_EQ(stops, (QStringList{QStringLiteral("center5400"), QStringLiteral("right10800")}));

    // The three heading boxes, shaded and boxed, in the secondary-header style.
    for (const QString& heading : {QStringLiteral("Project Summary"),
                                   QStringLiteral("Sales Report"), QStringLiteral("Footnotes")}) {
        SCOPED_TRACE(heading.toStdString());
        const DocxTableCells* box = nullptr;
        // Kept in a variable because `box` points into it; looping over the returned temporary
        // would leave that pointer dangling.
        const std::vector<DocxTableCells> tables = package.tables();
        for (const DocxTableCells& table : tables)
            if (table.cells.size() == 1 && table.cells[0] == std::vector<QString>{heading})
                box = &table;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->gridTwips, std::vector<int>{10800});
        EXPECT_EQ(box->element->descendants(QStringLiteral("w:shd"))
                      .at(0)
                      ->attribute(QStringLiteral("w:val")),
                  QStringLiteral("pct25"));
        const XmlElement* run = box->element->descendants(QStringLiteral("w:r")).at(0);
        EXPECT_EQ(FontOf(*run, QStringLiteral("w:rFonts")), QStringLiteral("Times New Roman"));
        // 15 points, written as half points.
        EXPECT_EQ(FontOf(*run, QStringLiteral("w:sz")), QStringLiteral("30"));
        // The stored colour has red in its lowest byte while the document writes red first, so
        // 0x0000FF becomes FF0000.
        EXPECT_EQ(FontOf(*run, QStringLiteral("w:color")), QStringLiteral("FF0000"));
    }
}

TEST_F(ProposalTest, HeaderTitleIsTrimmedAndEmptyDetailsLeaveTheTabs)
{
    project.GPDProjectFormat.Title = QString();
    company = UserCompanyFormat();
    const DocxPackage package = Proposal();
    const QString header =
        package.referencedPart(QStringLiteral("headerReference"), QStringLiteral("default"));
    // The tabs stay even with nothing between them; they keep the page number at the right margin.
    EXPECT_EQ(package.partParagraphs(header),
              (QStringList{ProgramLine, QStringLiteral("\t\t"), QStringLiteral("\t\tPage 1")}));
}

TEST_F(ProposalTest, ProgressFollowsTheSteps)
{
    QStringList steps;
    Proposal(&steps);
    // Each entry is a caption and its value joined by "|", as the fixture records them. The last
    // step has a value but an empty caption.
    const QStringList withoutFootnotes = {
        QStringLiteral("Converting Sales Proposal for Microsoft Word...|-1"),
        QStringLiteral("Developing Sales Proposal Banner...|10"),
        QStringLiteral("Developing Sales Proposal Header...|15"),
        QStringLiteral("Developing Sales Proposal Footer...|20"),
        QStringLiteral("Developing Project Summary...|30"),
        QStringLiteral("Developing Sales Proposal System Data...|40"),
        QStringLiteral("|50"),
    };
    EXPECT_EQ(steps, withoutFootnotes);

    AddFootnote(QStringLiteral("A note."));
    // Proposal() appends to the list, so the steps of the first run have to go.
    steps.clear();
    Proposal(&steps);
    // The footnotes step is reported only when the project has a footnote, after the steps that
    // are there in any case.
    EXPECT_EQ(steps,
              withoutFootnotes + QStringList{QStringLiteral("Developing Footnotes Section...|75")});
}

TEST_F(ProposalTest, DefaultBannerShowsTheCompanyBlockAsTheKeysSay)
{
    struct Case
    {
        const char* name;
        // Keys and values for the "BannerOptions" section; a key not listed is missing from the
        // file.
        QList<QPair<QString, QString>> keys;
        QStringList lines; // the middle cell's paragraphs
        QStringList looks; // size, bold, italic of each
    };
    // A missing key prints its line. The description is empty by default but still takes a
    // paragraph in its own look, 12 points bold italic. With every line off, one empty paragraph
    // remains, since a table cell must hold at least one. In the last case PrintCompanyAddress is
    // "2" and the address is left out, so that key is tested for exactly 1. The fax number given
    // there ends the block, and no empty paragraph follows it.
    const Case cases[] = {
        {"defaults",
         {},
         // No fax: no fax line, the block ends in an empty paragraph.
         {QStringLiteral("Acme Heating"), QString(), QStringLiteral("1 Main St Suite 2"),
          QStringLiteral("Springfield, IL 62701"), QStringLiteral("Phone: 555-0100"), QString()},
         {QStringLiteral("16 1 0"), QStringLiteral("12 1 1"), QStringLiteral("10 0 0"),
          QStringLiteral("10 0 0"), QStringLiteral("10 0 0"), QStringLiteral("10 0 0")}},
        {"every line off",
         {{QStringLiteral("PrintCompanyName"), QStringLiteral("0")},
          {QStringLiteral("PrintDescription"), QStringLiteral("0")},
          {QStringLiteral("PrintCompanyAddress"), QStringLiteral("0")},
          {QStringLiteral("PrintCityStateZip"), QStringLiteral("0")},
          {QStringLiteral("PrintCompanyPhone"), QStringLiteral("0")},
          {QStringLiteral("PrintCompanyFax"), QStringLiteral("0")}},
         {QString()},
         {QStringLiteral("10 0 0")}},
        {"description without the name, the banner's own fax",
         {{QStringLiteral("PrintCompanyName"), QStringLiteral("0")},
          {QStringLiteral("Description"), QStringLiteral("Comfort since 1950")},
          {QStringLiteral("CompanyFax"), QStringLiteral("555-0199")},
          {QStringLiteral("PrintCompanyAddress"), QStringLiteral("2")},
          {QStringLiteral("PrintCityStateZip"), QStringLiteral("0")},
          {QStringLiteral("PrintCompanyPhone"), QStringLiteral("0")}},
         {QStringLiteral("Comfort since 1950"), QStringLiteral("Fax: 555-0199")},
         {QStringLiteral("12 1 1"), QStringLiteral("10 0 0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The keys of the case before must not reach this one; the first case relies on having
        // none.
        QFile::remove(settings.appProfileFileName());
        for (const auto& [key, value] : c.keys)
            Set(QStringLiteral("BannerOptions"), key, value);
        const DocxPackage package = Proposal();
        const std::vector<DocxTableCells> tables = package.tables();
        ASSERT_FALSE(tables.empty());
        const DocxTableCells& banner = tables[0];
        // Two picture cells of 1.2 inches beside the text cell: 1728 + 7344 + 1728 = 10800 twips.
        EXPECT_EQ(banner.gridTwips, (std::vector<int>{1728, 7344, 1728}));
        ASSERT_EQ(banner.cells.size(), 1u);
        // No picture is set in these cases, so the outer cells stay empty but keep their place and
        // width.
        EXPECT_EQ(banner.cells[0][0], QString());
        EXPECT_EQ(banner.cells[0][2], QString());
        EXPECT_TRUE(banner.element->descendants(QStringLiteral("w:drawing")).empty());
        const XmlElement* middle = banner.element->descendants(QStringLiteral("w:tc")).at(1);
        QStringList lines;
        QStringList looks;
        // Each paragraph adds one entry to both lists, so the entries at the same index describe
        // the same paragraph.
        for (const XmlElement* paragraph : middle->childrenNamed(QStringLiteral("w:p"))) {
            lines << ParagraphText(*paragraph);
            looks << RunLook(*paragraph);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(looks, c.looks);
    }
}

TEST_F(ProposalTest, BannerPictures)
{
    const QString left = WritePicture(QStringLiteral("left.png"));
    const QString custom = WritePicture(QStringLiteral("banner.png"), 960, 96);
    // This file exists but holds no picture. That is a failure, while the path set for the right
    // picture below names no file at all and merely leaves its cell empty.
    const QString broken = dataRoot.file(QStringLiteral("broken.png"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    Set(QStringLiteral("BannerOptions"), QStringLiteral("LeftPicture"), left);
    Set(QStringLiteral("BannerOptions"), QStringLiteral("RightPicture"),
        dataRoot.file(QStringLiteral("none.png")));
    Set(QStringLiteral("ReportOptions"), QStringLiteral("txtBannerFile"), custom);

    // A custom banner that is switched off: the default banner, the left
    // picture 1.1 inches square, the right cell empty for a missing file.
    Set(QStringLiteral("ReportOptions"), QStringLiteral("chkUseCustomBanner"), QStringLiteral("0"));
    DocxPackage package = Proposal();
    const DocxTableCells banner = package.tables().at(0);
    ASSERT_EQ(banner.gridTwips.size(), 3u);
    const std::vector<const XmlElement*> cells =
        banner.element->descendants(QStringLiteral("w:tc"));
    ASSERT_EQ(cells.size(), 3u);
    const std::vector<const XmlElement*> extents =
        cells[0]->descendants(QStringLiteral("wp:extent"));
    ASSERT_EQ(extents.size(), 1u);
    // Extents are in EMU, 12700 to the point: 1.1 inches are 79.2 points, or 1005840 EMU. The
    // picture is 40 by 20 pixels, yet both sides are the same, so its shape is not kept here. The
    // 'f' format stops QString::number() from writing the value with an exponent.
    EXPECT_EQ(extents[0]->attribute(QStringLiteral("cx")), QString::number(79.2 * 12700, 'f', 0));
    EXPECT_EQ(extents[0]->attribute(QStringLiteral("cy")), QString::number(79.2 * 12700, 'f', 0));
    EXPECT_TRUE(cells[2]->descendants(QStringLiteral("w:drawing")).empty());
    EXPECT_TRUE(package.has(QStringLiteral("word/media/image1.png")));

    // The custom banner: the picture at its own size in the first paragraph,
    // no banner table.
    Set(QStringLiteral("ReportOptions"), QStringLiteral("chkUseCustomBanner"), QStringLiteral("1"));
    package = Proposal();
    const std::vector<BodyBlock> body = package.body();
    ASSERT_FALSE(body.empty());
    EXPECT_FALSE(body[0].isTable);
    // child() looks at the body's own paragraphs, so a paragraph inside a table cell would not be
    // taken for the first one.
    const XmlElement* first = package.xml(QStringLiteral("word/document.xml"))
                                  .child(QStringLiteral("w:body"))
                                  ->child(QStringLiteral("w:p"));
    const std::vector<const XmlElement*> customExtent =
        first->descendants(QStringLiteral("wp:extent"));
    ASSERT_EQ(customExtent.size(), 1u);
    // 960 by 96 pixels at 96 dots per inch, made smaller to fit the 7.5-inch text width.
    EXPECT_EQ(customExtent[0]->attribute(QStringLiteral("cx")), QString::number(540 * 12700));
    // The picture is 10 inches or 720 points wide and is reduced to 540, a factor of 0.75. Its
    // height of 72 points shrinks by the same factor to 54.
    EXPECT_EQ(customExtent[0]->attribute(QStringLiteral("cy")), QString::number(54 * 12700));
    // With a custom banner the first table is already the box of the summary heading.
    EXPECT_EQ(package.tables().at(0).cells,
              (std::vector<std::vector<QString>>{{QStringLiteral("Project Summary")}}));
    EXPECT_EQ(package.referencedPart(QStringLiteral("headerReference"), QStringLiteral("default")),
              QStringLiteral("word/header1.xml"));

    // A picture that exists but cannot be read stops the export and says which.
    for (const auto& [section, key] :
         {std::pair{QStringLiteral("ReportOptions"), QStringLiteral("txtBannerFile")},
          std::pair{QStringLiteral("BannerOptions"), QStringLiteral("LeftPicture")}}) {
        // Turns on the banner that uses the broken file. In the second pass the custom banner file
        // is still the broken one, so the switch has to be 0 for the left picture of the default
        // banner to be tried.
        Set(QStringLiteral("ReportOptions"), QStringLiteral("chkUseCustomBanner"),
            key == QLatin1String("txtBannerFile") ? QStringLiteral("1") : QStringLiteral("0"));
        Set(section, key, broken);
        QString error;
        // Called directly and not through Proposal(), which would count the failure as a failed
        // test. The empty progress function shows that a caller may go without one.
        EXPECT_FALSE(BuildWordSalesProposal(Input(), {}, &error).has_value());
        EXPECT_TRUE(error.contains(broken)) << error.toStdString();
    }
}

TEST_F(ProposalTest, ALargeValidBannerPictureIsPlacedNotRefused)
{
    // 6000 by 3000 pixels, ten inches wide: read at the size it is shown at.
    Set(QStringLiteral("ReportOptions"), QStringLiteral("txtBannerFile"),
        WriteLargePicture(dataRoot.file(QStringLiteral("large.png"))));
    Set(QStringLiteral("ReportOptions"), QStringLiteral("chkUseCustomBanner"), QStringLiteral("1"));
    const DocxPackage package = Proposal(); // fails when the picture is refused
    // Proposal() returns an empty package when the build fails, so the part is checked before its
    // elements are used.
    ASSERT_TRUE(package.has(QStringLiteral("word/document.xml")));
    const XmlElement* first = package.xml(QStringLiteral("word/document.xml"))
                                  .child(QStringLiteral("w:body"))
                                  ->child(QStringLiteral("w:p"));
    const std::vector<const XmlElement*> extent = first->descendants(QStringLiteral("wp:extent"));
    ASSERT_EQ(extent.size(), 1u);
    // The 7.5-inch text width, the shape kept.
    EXPECT_EQ(extent[0]->attribute(QStringLiteral("cx")), QString::number(540 * 12700));
    // Half the width, as in the picture: 540 x 3000 / 6000 = 270 points.
    EXPECT_EQ(extent[0]->attribute(QStringLiteral("cy")), QString::number(270 * 12700));
    const QImage stored = QImage::fromData(package.part(QStringLiteral("word/media/image1.png")));
    // The picture is stored smaller than its file: 7.5 inches at 300 pixels to the inch are 2250
    // pixels, and half of that is 1125.
    EXPECT_EQ(stored.size(), QSize(2250, 1125));
}

TEST_F(ProposalTest, ProjectSummaryRowsFollowTheDataAndTheKeys)
{
    struct Case
    {
        const char* name;
        QString id;
        QString clientComment, companyComment;
        // Whether each comment is to be printed. Only the value 1 prints it; 0, 2 and -1 appear
        // below as values that do not.
        qint16 clientPrint, companyPrint;
        QList<QPair<QString, QString>> keys;
        std::vector<std::vector<QString>> used; // trimmed cells of the used rows
    };
    // The company here is the one stored in the project, "Acme HVAC", and not the fixture's
    // `company` member, "Acme Heating", which supplies the banner and the page header. This local
    // name hides that member.
    const std::vector<QString> company = {QString(), QString(), QStringLiteral("Company:"),
                                          QStringLiteral("Acme HVAC")};
    // The representative shares the client's row, so switching it off empties one cell and leaves
    // the row in place.
    const auto client = [](const QString& rep) {
        return std::vector<QString>{QStringLiteral("Client:"), QStringLiteral("Jane Miller"),
                                    QStringLiteral("Company Rep:"), rep};
    };
    const std::vector<QString> address = {QStringLiteral("Address:"), QStringLiteral("9 Elm St"),
                                          QStringLiteral("Address:"), QStringLiteral("1 Main St")};
    const std::vector<QString> city = {QStringLiteral("City:"), QStringLiteral("Dayton"),
                                       QStringLiteral("City:"), QStringLiteral("Springfield")};
    const std::vector<QString> phone = {QStringLiteral("Phone:"), QStringLiteral("555-0111"),
                                        QStringLiteral("Phone:"), QStringLiteral("555-0100")};
    // The two fax numbers have separate keys but one row; each can be blank without the other.
    const auto fax = [](const QString& clientFax, const QString& companyFax) {
        return std::vector<QString>{QStringLiteral("Fax:"), clientFax, QStringLiteral("Fax:"),
                                    companyFax};
    };
    // The ID row appears when the project has an ID, even if CompanyID is "0"; the key only
    // empties the value, and "2" shows it. The comment row appears when either comment has text,
    // even if its flag keeps that text out, so a row with two labels and no values is possible.
    // Rows that do not appear leave no gap: those below move up.
    const Case cases[] = {
        {"no ID, no comments",
         QString(),
         QString(),
         QString(),
         1,
         1,
         {},
         {company, client(QStringLiteral("Bob")), address, city, phone,
          fax(QStringLiteral("555-0112"), QStringLiteral("555-0101"))}},
        {"ID switched off, rep and both faxes off",
         QStringLiteral("ID-77"),
         QString(),
         QString(),
         1,
         1,
         {{QStringLiteral("CompanyID"), QStringLiteral("0")},
          {QStringLiteral("CompanyRep"), QStringLiteral("0")},
          {QStringLiteral("ClientFax"), QStringLiteral("0")},
          {QStringLiteral("CompanyFax"), QStringLiteral("")}},
         {company,
          client(QString()),
          {QString(), QString(), QStringLiteral("ID Number:"), QString()},
          address,
          city,
          phone,
          fax(QString(), QString())}},
        {"ID shown, client comment not to print",
         QStringLiteral("ID-77"),
         QStringLiteral("Gate code 12"),
         QString(),
         0,
         1,
         {{QStringLiteral("CompanyID"), QStringLiteral("2")}},
         {company,
          client(QStringLiteral("Bob")),
          {QString(), QString(), QStringLiteral("ID Number:"), QStringLiteral("ID-77")},
          address,
          city,
          phone,
          fax(QStringLiteral("555-0112"), QStringLiteral("555-0101")),
          {QStringLiteral("Comment:"), QString(), QStringLiteral("Comment:"), QString()}}},
        // A comment prints for a flag of 1 alone, as the PDF proposal prints it.
        {"comment flags other than 1",
         QString(),
         QStringLiteral("Gate code 12"),
         QStringLiteral("Licensed and insured"),
         2,
         -1,
         {},
         {company,
          client(QStringLiteral("Bob")),
          address,
          city,
          phone,
          fax(QStringLiteral("555-0112"), QStringLiteral("555-0101")),
          {QStringLiteral("Comment:"), QString(), QStringLiteral("Comment:"), QString()}}},
        {"client fax off, company fax on",
         QString(),
         QString(),
         QString(),
         1,
         1,
         {{QStringLiteral("ClientFax"), QStringLiteral("0")}},
         {company, client(QStringLiteral("Bob")), address, city, phone,
          fax(QString(), QStringLiteral("555-0101"))}},
        {"company fax off, client fax on",
         QString(),
         QString(),
         QString(),
         1,
         1,
         {{QStringLiteral("CompanyFax"), QStringLiteral("0")}},
         {company, client(QStringLiteral("Bob")), address, city, phone,
          fax(QStringLiteral("555-0112"), QString())}},
        {"company comment only",
         QString(),
         QString(),
         QStringLiteral("Licensed and insured"),
         1,
         1,
         {},
         {company,
          client(QStringLiteral("Bob")),
          address,
          city,
          phone,
          fax(QStringLiteral("555-0112"), QStringLiteral("555-0101")),
          {QStringLiteral("Comment:"), QString(), QStringLiteral("Comment:"),
           QStringLiteral("Licensed and insured")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the keys of the case before, so that a case without keys is tested with the
        // defaults.
        QFile::remove(settings.appProfileFileName());
        for (const auto& [key, value] : c.keys)
            Set(QStringLiteral("ReportOptions"), key, value);
        // The fields are set anew on each pass because the cases share one project; an ID or a
        // comment left from the case before would add a row.
        GPDCompanyRec& co = project.GPDCompanyFormat;
        co.Name = QStringLiteral("Acme HVAC");
        co.Representative = QStringLiteral("Bob");
        co.CompanyIDNumber = c.id;
        co.Address = QStringLiteral("1 Main St");
        co.CityStateZip = QStringLiteral("Springfield");
        co.Phone = QStringLiteral("555-0100");
        co.Fax = QStringLiteral("555-0101");
        co.Comment = c.companyComment;
        co.CompanyPrintComment = c.companyPrint;
        GPDClientRec& cl = project.GPDClientFormat;
        cl.Name = QStringLiteral("Jane Miller");
        cl.Address = QStringLiteral("9 Elm St");
        cl.CityStateZip = QStringLiteral("Dayton");
        cl.Phone = QStringLiteral("555-0111");
        cl.Fax = QStringLiteral("555-0112");
        cl.Comment = c.clientComment;
        cl.ClientPrintComment = c.clientPrint;

        const DocxPackage package = Proposal();
        const std::optional<DocxTableCells> summary =
            ProposalTest::TableAfterHeading(package, QStringLiteral("Project Summary"));
        ASSERT_TRUE(summary.has_value());
        // Label and value for the client, then the same for the company: 1800 + 3600 twice is
        // 10800 twips.
        EXPECT_EQ(summary->gridTwips, (std::vector<int>{1800, 3600, 1800, 3600}));
        // The table has eight rows whatever is used. That is just enough for the six basic rows
        // with the ID row and the comment row added.
        ASSERT_EQ(summary->cells.size(), 8u);
        std::vector<std::vector<QString>> expected = c.used;
        // Fills the expected table up to eight rows with rows of four empty cells, so the unused
        // rows are checked to be empty too.
        expected.resize(8, std::vector<QString>(4));
        EXPECT_EQ(summary->trimmedCells(), expected);
        // Values keep their stored blanks.
        EXPECT_EQ(summary->cells[0][3], project.GPDCompanyFormat.Name.text());
    }
}

TEST_F(ProposalTest, TheSalesReportHeadingStandsBelowTheSummary)
{
    // With six rows used the summary still ends before the next heading,
    // and a paragraph keeps the two tables apart.
    const std::vector<BodyBlock> body = Proposal().body();
    int summary = -1;
    // Recognises the summary by its eight rows. No system is priced in this test, so no equipment
    // table can be mistaken for it.
    for (std::size_t i = 0; i < body.size(); ++i)
        if (body[i].isTable && body[i].table.cells.size() == 8)
            summary = static_cast<int>(i);
    ASSERT_GE(summary, 0);
    // Makes sure that the two blocks after the summary exist before they are indexed.
    ASSERT_LT(summary + 2, static_cast<int>(body.size()));
    EXPECT_FALSE(body[static_cast<std::size_t>(summary) + 1].isTable);
    EXPECT_EQ(body[static_cast<std::size_t>(summary) + 2].table.cells,
              (std::vector<std::vector<QString>>{{QStringLiteral("Sales Report")}}));
    // Word joins two tables that follow each other directly, so each pair needs a paragraph
    // between them, here checked through the whole body.
    for (std::size_t i = 1; i < body.size(); ++i)
        EXPECT_FALSE(body[i].isTable && body[i - 1].isTable) << i;
}

TEST_F(ProposalTest, FootnotesWithTheirPlaceholders)
{
    project.SystemQuotes.TotalSalePrice = 12345.5F;
    // Two placeholders in one note: both have to be replaced by the total, 12345.5 written as
    // $12,345.50.
    AddFootnote(QStringLiteral("Price <$$$$> or <$$$$> in total."));
    // Everything from the first <STOP> on is dropped, including a placeholder and a second <STOP>.
    // The blank before it stays, hence "Kept. " below.
    AddFootnote(QStringLiteral("Kept. <STOP> Dropped <$$$$> <STOP> too."));
    AddFootnote(
        QStringLiteral("Page one.<PAGE>Page two.\nSecond line, <page> and <stop> as typed."));
    // A copy from before the build, to show afterwards that the placeholders were filled in
    // without touching the project.
    const std::vector<FootnoteRec> stored(project.FootNotes.begin(), project.FootNotes.end());
    const DocxPackage package = Proposal();

    EXPECT_TRUE(ProposalTest::HasHeading(package, QStringLiteral("Footnotes")));
    QStringList paragraphs = ProposalTest::BodyParagraphs(package);
    const qsizetype first =
        paragraphs.indexOf(QStringLiteral("Price $12,345.50 or $12,345.50 in total."));
    ASSERT_GE(first, 0) << paragraphs.join(QLatin1Char('|')).toStdString();
    // Three notes give four paragraphs, because the line break in the third starts a new one.
    // <PAGE> turns into a page break, read back as \f. The markers in small letters stay as text,
    // so case matters.
    EXPECT_EQ(paragraphs.mid(first, 4),
              (QStringList{QStringLiteral("Price $12,345.50 or $12,345.50 in total."),
                           QStringLiteral("Kept. "), QStringLiteral("Page one.\fPage two."),
                           QStringLiteral("Second line, <page> and <stop> as typed.")}));
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), project.FootNotes.begin()));

    // No footnotes, no section.
    project.NumOfFootnotes = 0;
    // The count alone decides: the three notes are still stored in the project, but with a count
    // of 0 neither they nor the heading appear.
    EXPECT_FALSE(ProposalTest::HasHeading(Proposal(), QStringLiteral("Footnotes")));
}

TEST(WordProposalNames, SuggestedFileName)
{
    // Blanks around the title are trimmed, and a title without any other character leaves the bare
    // "Sales Proposal.docx". Characters such as / : " * ? and the tab become blanks, and several
    // blanks in a row become one: A/B: "Big" *job*? ends as "A B Big job". From "../etc" only
    // "etc" is left, without the dots and the slash.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("  Miller Residence  "),
         QStringLiteral("Miller Residence Sales Proposal.docx")},
        {QString(), QStringLiteral("Sales Proposal.docx")},
        {QStringLiteral("   "), QStringLiteral("Sales Proposal.docx")},
        {QStringLiteral("A/B: \"Big\" *job*?"), QStringLiteral("A B Big job Sales Proposal.docx")},
        {QStringLiteral("../etc"), QStringLiteral("etc Sales Proposal.docx")},
        {QStringLiteral("Tab\there"), QStringLiteral("Tab here Sales Proposal.docx")},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(SuggestedProposalFileName(title), name) << title.toStdString();
}

TEST(WordProposalColors, StoredColoursBecomeRgbOrAutomatic)
{
    // 0 gives no colour, so black text is left to the automatic colour of the document.
    EXPECT_FALSE(DocumentTextColor(0).has_value());
    // A value with the highest bit set names a Windows system colour and holds no red, green and
    // blue to convert.
    EXPECT_FALSE(DocumentTextColor(qint32(0x80000008u)).has_value());
    EXPECT_EQ(DocumentTextColor(0x0000FF), qRgb(255, 0, 0));
    EXPECT_EQ(DocumentTextColor(0xFF0000), qRgb(0, 0, 255));
    // Three different bytes show the order: the lowest, 0x99, is red, 0x66 is green and the
    // highest, 0x33, is blue.
    EXPECT_EQ(DocumentTextColor(0x336699), qRgb(0x99, 0x66, 0x33));
}

namespace {

// The lines of a table's or a cell's borders element, side by side:
// "top single 4, bottom single 4"; sides without a line are left out.
QString Lines(const XmlElement* borders)
{
    // A missing element counts as no lines, so callers can pass the result of child() without
    // testing it.
    if (!borders)
        return QString();
    QStringList lines;
    for (const XmlElement& side : borders->children) {
        const QString style = side.attribute(QStringLiteral("w:val"));
        // A side can be listed and still have no line; "nil" and "none" say so explicitly.
        if (style.isEmpty() || style == QLatin1String("nil") || style == QLatin1String("none"))
            continue;
        // mid(2) cuts the "w:" from the element's name. w:sz counts eighths of a point here, so 4
        // is a line of half a point.
        lines << QStringLiteral("%1 %2 %3")
                     .arg(side.name.mid(2), style, side.attribute(QStringLiteral("w:sz")));
    }
    return lines.join(QStringLiteral(", "));
}

} // namespace

TEST_F(ProposalTest, TableLinesAndTheFootnotesLook)
{
    // Two priced systems, so the lines are checked on the table with a column for each system.
    PriceSystem(0, true);
    PriceSystem(2, true);
    AddFootnote(QStringLiteral("Prices hold for 30 days."));
    styles.BodyFont = QStringLiteral("Courier New");
    styles.BodyFontSize = 9;
    styles.BodyFontItalic = true;
    styles.BodyTextColor = 0x008000;
    styles.SecondaryHeaderFont = QStringLiteral("Times New Roman");
    styles.SecondaryHeaderFontSize = 15;
    styles.SecondaryHeaderFontBold = true;
    const DocxPackage package = Proposal();

    // The equipment table: no lines of its own, a half-point line above and
    // below each cell of the header row, none elsewhere.
    const std::optional<DocxTableCells> table = ProposalTest::EquipmentTable(package);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(Lines(table->element->child(QStringLiteral("w:tblPr"))
                        ->child(QStringLiteral("w:tblBorders"))),
              QString());
    const std::vector<const XmlElement*> rows =
        table->element->childrenNamed(QStringLiteral("w:tr"));
    ASSERT_GT(rows.size(), 2u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const XmlElement* cell : rows[r]->childrenNamed(QStringLiteral("w:tc"))) {
            const XmlElement* edges =
                cell->child(QStringLiteral("w:tcPr"))->child(QStringLiteral("w:tcBorders"));
            // The lines belong to the cells of row 0. Row 1 has to be without a top line, and the
            // rows between the groups get no line either.
            EXPECT_EQ(Lines(edges),
                      r == 0 ? QStringLiteral("top single 4, bottom single 4") : QString())
                << "row " << r;
        }
    }

    // Each heading stands in a box of half-point lines.
    for (const QString& heading : {QStringLiteral("Project Summary"),
                                   QStringLiteral("Sales Report"), QStringLiteral("Footnotes")}) {
        SCOPED_TRACE(heading.toStdString());
        bool found = false;
        for (const DocxTableCells& box : package.tables()) {
            if (box.cells.size() != 1 || box.cells[0] != std::vector<QString>{heading})
                continue;
            found = true;
            EXPECT_EQ(Lines(box.element->child(QStringLiteral("w:tblPr"))
                                ->child(QStringLiteral("w:tblBorders"))),
                      QStringLiteral("top single 4, left single 4, bottom single 4, right single "
                                     "4"));
        }
        // Without this a missing heading would pass, because the check inside the loop would never
        // run.
        EXPECT_TRUE(found);
    }

    // The footnotes are written in the body style.
    const XmlElement& document = package.xml(QStringLiteral("word/document.xml"));
    const XmlElement* note = nullptr;
    // Searches all paragraphs of the document, those in table cells included, for the one with
    // exactly the text of the note.
    for (const XmlElement* paragraph : document.descendants(QStringLiteral("w:p")))
        if (ParagraphText(*paragraph) == QLatin1String("Prices hold for 30 days."))
            note = paragraph;
    ASSERT_NE(note, nullptr);
    for (const XmlElement* run : note->descendants(QStringLiteral("w:r"))) {
        EXPECT_EQ(FontOf(*run, QStringLiteral("w:rFonts")), QStringLiteral("Courier New"));
        // 9 points in half points.
        EXPECT_EQ(FontOf(*run, QStringLiteral("w:sz")), QStringLiteral("18"));
        EXPECT_EQ(FontOf(*run, QStringLiteral("w:color")), QStringLiteral("008000"));
    }
    // 9 points, not bold, italic: the body style set above, not the bold secondary-header style of
    // the heading over it.
    EXPECT_EQ(RunLook(*note), QStringLiteral("9 0 1"));
}
