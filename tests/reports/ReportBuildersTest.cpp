/*
 * Runs the report builders and report drivers on the global project, then reads the result back
 * from the tables and chart data they return or from the operations recorded on the canvas. A test
 * fills the project, writes its options to the settings, draws, and only then looks: options
 * written after a drawing have no effect on it. Drivers may be run again on the same canvas, and
 * the checks then see the last run alone. Direct calls to the smaller printing functions are put
 * between startDoc and endDoc.
 */
#include "ReportFixture.h"

#include "pricing/JobPrices.h"
#include "pricing/PricingFormulas.h"
#include "report/ReportPrimitives.h"
#include "reports/CostReportGraphs.h"
#include "reports/EquipmentDataTables.h"
#include "reports/FootnotePrinting.h"
#include "reports/PageFrame.h"
#include "reports/ProjectReports.h"
#include "reports/ReportDrivers.h"
#include "reports/ReportHelpers.h"
#include "reports/TitleAndBanner.h"
#include "richtext/RtfWriter.h"

#include <QFile>
#include <QImage>
#include <QTextCursor>

namespace {

class ReportBuildersTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // Has to be in place before a test draws, so that its pages get the frame the reports use.
        canvas.setNewPageHandler(ReportPageFrameRule);
    }

    std::vector<const TextOp*> textsOn(int page) const
    {
        std::vector<const TextOp*> out;
        for (const PageOp& op : canvas.pages()[static_cast<std::size_t>(page - 1)].ops)
            if (const auto* t = std::get_if<TextOp>(&op))
                out.push_back(t);
        return out;
    }

    // Compares whole texts, takes the first hit in page order and gives null if there is none. The
    // pointer leads into the canvas's pages and must not be used after the next drawing.
    const TextOp* find(const QString& text) const
    {
        for (const ReportPage& page : canvas.pages())
            for (const PageOp& op : page.ops)
                if (const auto* t = std::get_if<TextOp>(&op); t && t->text == text)
                    return t;
        return nullptr;
    }

    std::vector<const ImageOp*> images() const
    {
        std::vector<const ImageOp*> out;
        for (const ReportPage& page : canvas.pages())
            for (const PageOp& op : page.ops)
                if (const auto* i = std::get_if<ImageOp>(&op))
                    out.push_back(i);
        return out;
    }

    // Charts come in the order they were drawn, which the cost graph test relies on: profits
    // first, costs second.
    std::vector<const ChartOp*> charts() const
    {
        std::vector<const ChartOp*> out;
        for (const ReportPage& page : canvas.pages())
            for (const PageOp& op : page.ops)
                if (const auto* c = std::get_if<ChartOp>(&op))
                    out.push_back(c);
        return out;
    }

    QString text() const { return documentText(canvas); }

    // The file is a PNG whatever its name ends in, so a test can vary the ending without varying
    // the kind of data.
    QString picture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dataRoot.file(name);
        image.save(path, "PNG");
        return path;
    }

    // The name matters to the banner: a canvas called frmBanner gets the default banner, this one
    // the banner set in the options.
    ReportCanvas canvas{QStringLiteral("frmPreview")};
};

} // namespace

// ---- Equipment specification tables

TEST_F(ReportBuildersTest, EquipmentTablesShowThePricedSystems)
{
    // Systems 2 and 4 priced; system 3 has a cooling unit but no price.
    priceSystems({1, 3});
    // A table that chose its columns by model number instead of price would show this text.
    CLGModelData[2].ModelNum = QStringLiteral("UNPRICED");
    CLGModelData[1].Manuf = QStringLiteral("Cool | Co; Ltd");
    const ReportTable cost = BuildEquipmentDataTable(gvProject, EquipmentDataStyle::CostReport);
    EXPECT_EQ(cost.header, QStringList({"", "SYSTEM #2", "SYSTEM #4"}));
    EXPECT_FALSE(cost.headerShade.has_value());
    // The rows are subscripted below, so their number is settled first. Row 0 is the empty row
    // that opens the group.
    ASSERT_GE(cost.rows.size(), 3u);
    EXPECT_EQ(cost.rows[1], QStringList({"Equipment Manufacturer:", "Cool | Co; Ltd", "Coolco"}));
    EXPECT_EQ(cost.rows[2], QStringList({"Unit Model Number:", "AC-2", "AC-4"}));
    for (const QStringList& row : cost.rows)
        EXPECT_FALSE(row.contains("UNPRICED"));

    const ReportTable installer =
        BuildEquipmentDataTable(gvProject, EquipmentDataStyle::InstallersReport);
    EXPECT_TRUE(installer.headerShade.has_value());
    EXPECT_EQ(installer.rows[1], QStringList({"CLG Unit Model Number:", "AC-2", "AC-4"}));
    EXPECT_EQ(installer.rows[4].value(0), "CLG Unit Capacity:");
    EXPECT_EQ(installer.rows[4].value(1), "36.00");
    // No water heater among the shown systems: two groups of six rows.
    EXPECT_EQ(installer.rows.size(), 12u);
}

TEST_F(ReportBuildersTest, OneSystemTableTakesItsColumnsFromThePricedSystem)
{
    struct Case
    {
        const char* name;
        bool waterHeaterPriced;
        QStringList header;
    };
    const Case cases[] = {
        {"with hot water", true, {"", "COOLING", "HEATING", "HOT WATER"}},
        {"without hot water", false, {"", "COOLING", "HEATING", ""}},
    };
    for (const Case& c : cases) {
        // googletest calls SetUp once per test; calling it again keeps the first case's priced
        // water heater out of the second.
        SetUp();
        priceSystems({2}, c.waterHeaterPriced);
        // A dealer cost on an unpriced system does not choose the column.
        ModelInfo[4].CLGModelDealerCost = 999.0F;
        const ReportTable t = BuildEquipmentDataTable(gvProject, EquipmentDataStyle::CostReport);
        EXPECT_EQ(t.header, c.header) << c.name;
        EXPECT_EQ(t.rows[2].value(1), "AC-3") << c.name;
        EXPECT_EQ(t.rows[2].value(3), c.waterHeaterPriced ? "WH-3" : "") << c.name;
    }
}

TEST_F(ReportBuildersTest, EquipmentRowsFollowTheCapacityAndEfficiencyKeys)
{
    priceSystems({0, 1, 2, 3, 4}, true);
    ReportOptions o;
    // Both 0 and 2 leave their rows out; the three groups then hold 1 + 3 rows each, 12 in all.
    o.setEquipmentRow(EquipmentKey::Capacity, 0);
    o.setEquipmentRow(EquipmentKey::Efficiency, 2);
    writeOptions(o);
    const ReportTable t = BuildEquipmentDataTable(gvProject, EquipmentDataStyle::CostReport);
    EXPECT_EQ(t.columns.size(), 6u);
    EXPECT_EQ(t.header.value(5), "SYSTEM #5");
    // Three groups of an empty row and three text rows.
    EXPECT_EQ(t.rows.size(), 12u);
    for (const QStringList& row : t.rows)
        EXPECT_FALSE(row.value(0).contains("Capacity") || row.value(0).contains("Efficiency"));
}

// ---- Title page and banner

TEST_F(ReportBuildersTest, TitlePagePlacesTheLogoByItsShape)
{
    struct Case
    {
        const char* name;
        int width, height;
        QRectF rect; // twips
    };
    // Each rectangle has its centre at (5760, 8640). The 2:1 picture becomes 5760 by 2880 and the
    // 4:1 picture 8640 by 2160, keeping their shapes. A square picture is 2880 by 2880, except
    // that the ending .jpg in small letters widens it to 3830; .JPG does not.
    const Case cases[] = {
        {"wide.png", 200, 100, QRectF(QPointF(2880, 7200), QPointF(8640, 10080))},
        {"wider.png", 400, 100, QRectF(QPointF(1440, 7560), QPointF(10080, 9720))},
        {"photo.jpg", 100, 100, QRectF(QPointF(3845, 7200), QPointF(7675, 10080))},
        {"PHOTO.JPG", 100, 100, QRectF(QPointF(4320, 7200), QPointF(7200, 10080))},
    };
    for (const Case& c : cases) {
        ReportOptions o;
        o.TitlePageLogo = picture(c.name, c.width, c.height);
        writeOptions(o);
        PreviewTitlePageReport(canvas);
        ASSERT_EQ(images().size(), 1u) << c.name;
        EXPECT_EQ(images().front()->rect, c.rect) << c.name;
    }
    GPDProjectFormat.Title = QStringLiteral("  lower case  ");
    ReportOptions o;
    o.PrintLogo = 0;
    writeOptions(o);
    PreviewTitlePageReport(canvas);
    EXPECT_TRUE(images().empty());
    // find matches whole texts, so the title was both trimmed and set in capitals.
    EXPECT_TRUE(find("LOWER CASE"));
    const TextOp* client = find("John Smith");
    ASSERT_TRUE(client);
    EXPECT_NEAR(client->pos.x() + client->width / 2, 5760, 1); // centred in the client box
    savePngs(canvas, "title-page");
}

TEST_F(ReportBuildersTest, UnreadablePictureIsLeftOutWithAWarning)
{
    const QString broken = dataRoot.file("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be opened, but its bytes are no picture, so the failure comes from
    // decoding and not from a missing file.
    file.write("not a picture");
    file.close();
    ReportOptions o;
    o.TitlePageLogo = broken;
    writeOptions(o);
    PreviewTitlePageReport(canvas);
    EXPECT_TRUE(images().empty());
    EXPECT_TRUE(find("TALLIX SALES PROPOSAL"));
    ASSERT_EQ(canvas.warnings().size(), 1);
    EXPECT_TRUE(canvas.warnings().front().contains("broken.png"));
}

TEST_F(ReportBuildersTest, BannerDefaultsAndCustomPicture)
{
    // No settings: the default banner with every line that has a value; no
    // fax is given, so there is no fax line.
    PreviewBanner(canvas);
    EXPECT_TRUE(find("Acme Heating"));
    EXPECT_TRUE(find("12 Main Street Suite 4"));
    EXPECT_TRUE(find("Phone: 555-0100"));
    EXPECT_FALSE(find("Fax:"));
    EXPECT_TRUE(images().empty());

    ReportOptions o;
    o.BannerFile = picture("banner.png", 755, 130);
    writeOptions(o);
    PreviewBanner(canvas);
    ASSERT_EQ(images().size(), 1u);
    EXPECT_FALSE(find("Phone: 555-0100"));

    // A valid picture too large to read whole is printed, not dropped.
    o.BannerFile = WriteLargePicture(dataRoot.file("large.png"));
    writeOptions(o);
    PreviewBanner(canvas);
    ASSERT_EQ(images().size(), 1u);
    EXPECT_EQ(images().front()->image.size(), QSize(2250, 1125));
    EXPECT_TRUE(canvas.warnings().isEmpty());

    // The banner dialog always previews the default banner.
    ReportCanvas dialog(QStringLiteral("frmBanner"));
    // BannerFile still names the large picture at this point, yet this canvas prints the text
    // lines.
    PreviewBanner(dialog);
    EXPECT_TRUE(PageText(dialog.pages().front()).contains("Phone: 555-0100"));

    BannerOptions b;
    // Neither 2 nor -1 prints its line, although the company has a phone number and the fax is
    // filled in below.
    b.PrintCompanyPhone = 2;
    b.PrintCompanyFax = -1;
    b.CompanyFax = QStringLiteral("555-0133"); // a fax its key leaves out
    ASSERT_TRUE(WriteBannerOptions(gvIniFileHandler(), b));
    PreviewBanner(dialog);
    EXPECT_FALSE(PageText(dialog.pages().front()).contains("Phone:"));
    EXPECT_FALSE(PageText(dialog.pages().front()).contains("Fax:"));
}

// ---- Sales proposal and footnotes

TEST_F(ReportBuildersTest, ProjectSummaryRowsFollowTheOptions)
{
    // An ID made of blanks counts as none, so its row goes too.
    GPDCompanyFormat.CompanyIDNumber = QStringLiteral("   ");
    GPDClientFormat.Comment = QStringLiteral("Call first");
    ReportOptions o;
    o.CompanyRep = 0;
    o.ClientFax = 0;
    o.CompanyFax = 0;
    writeOptions(o);
    PreviewSalesProposal(canvas);
    EXPECT_FALSE(find("Company Rep:"));
    EXPECT_FALSE(find("ID Number:"));
    EXPECT_EQ(text().count("Fax:"), 0); // and the banner has no fax to print
    // The client's comment is not flagged for printing: an empty comment row.
    EXPECT_FALSE(find("Call first"));
    // No footnote was added, so their heading is left out as well.
    EXPECT_FALSE(find("Footnotes"));
    // The client's and the company's names share the first row.
    const TextOp* client = find("John Smith");
    const TextOp* company = find("Rita Rep");
    ASSERT_TRUE(client);
    EXPECT_FALSE(company);
}

TEST_F(ReportBuildersTest, ClientAndCompanyFaxFollowTheirOwnKeys)
{
    GPDClientFormat.Fax = QStringLiteral("555-0111");
    GPDCompanyFormat.Fax = QStringLiteral("555-0122");
    struct Case
    {
        qint16 clientFax, companyFax;
    };
    // Both numbers are filled in for each case, so the keys alone decide what is shown.
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.clientFax << " " << c.companyFax);
        ReportOptions o;
        o.ClientFax = c.clientFax;
        o.CompanyFax = c.companyFax;
        writeOptions(o);
        PreviewSalesProposal(canvas);
        EXPECT_EQ(find("555-0111") != nullptr, c.clientFax == 1);
        EXPECT_EQ(find("555-0122") != nullptr, c.companyFax == 1);
    }
}

TEST_F(ReportBuildersTest, FootnotePlaceholdersAreActedOn)
{
    SystemQuotes.TotalSalePrice = 12345.5F;
    // The placeholder is replaced wherever it occurs in a note, twice here, with the total as
    // money: 12345.5 reads "$12,345.50".
    addFootnote("Pay <$$$$> now or <$$$$> later.");
    addFootnote("First part<PAGE>Second part");
    // <STOP> ends this footnote only; the next one still prints.
    addFootnote("Shown<STOP>Hidden");
    addFootnote("Kept <page> and <Stop> as typed.");
    canvas.startDoc();
    PrintProposalFootnotes(canvas);
    canvas.endDoc();
    const QString all = text();
    EXPECT_TRUE(all.contains("Pay $12,345.50 now or $12,345.50 later.")) << all.toStdString();
    // One <PAGE> in capitals makes two pages; the one in small letters breaks nothing.
    EXPECT_EQ(canvas.pageCount(), 2);
    EXPECT_EQ(pageOf(canvas, "First part"), 1);
    EXPECT_EQ(pageOf(canvas, "Second part"), 2);
    EXPECT_TRUE(all.contains("Shown"));
    EXPECT_FALSE(all.contains("Hidden"));
    EXPECT_TRUE(all.contains("Kept <page> and <Stop> as typed."));
}

TEST_F(ReportBuildersTest, PlaceholdersWorkInsideFormattedText)
{
    SystemQuotes.TotalSalePrice = 99.5F;
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    // Both placeholders are cut by a change of format, "<$$" from "$$>" and "<PA" from "GE>", so a
    // search within single runs would miss them.
    cursor.insertText("Price <$$", bold);
    cursor.insertText("$$> end<PA", italic);
    cursor.insertText("GE>next", bold);
    canvas.startDoc();
    PrintFootnote(canvas, DocumentToRtf(doc));
    canvas.endDoc();
    EXPECT_TRUE(text().contains("$99.50")) << text().toStdString();
    EXPECT_EQ(pageOf(canvas, "next"), 2);
}

TEST_F(ReportBuildersTest, AHeadingNearThePageEndMovesWithItsBox)
{
    canvas.startDoc();
    // From 14000 twips down there is too little room left for the heading and its box.
    canvas.setCurrentY(14000);
    ApplySecondaryHeaderStyle(canvas);
    SectionHeadingBox(canvas, "Late Heading");
    canvas.endDoc();
    ASSERT_EQ(canvas.pageCount(), 2);
    EXPECT_EQ(pageOf(canvas, "Late Heading"), 2);
    int boxes = 0;
    for (const PageOp& op : canvas.pages()[1].ops)
        if (const auto* r = std::get_if<RectOp>(&op);
            r && r->brush.color == QColor(0xFF, 0xFF, 0xC0))
            ++boxes;
    // One box in this colour on page 2: it moved together with its text and was not drawn twice
    // there.
    EXPECT_EQ(boxes, 1);
}

TEST_F(ReportBuildersTest, HeadingTextsStayInsideTheirBoxes)
{
    // The default heading fonts (16-point titles, 14-point sections): each
    // heading's baseline and descenders lie inside the box drawn behind it.
    priceSystems({0});
    addMaterial(0, "Condensate Pump", 1, 71, 105.25f);
    addMaterial(1, "Neutralizer", 2, 39, 116.98f, true);
    addLabor(0, "Install furnace", 4, 65, 260);
    addFootnote("Payment is due on completion.");
    PrintSelectedReports(canvas);

    const QStringList headings = {"Project Summary",
                                  "Sales Report",
                                  "Footnotes",
                                  "Detailed Cost Report",
                                  "Equipment Specification",
                                  "Material Costs for All Systems",
                                  "Optional Accessories Report",
                                  "Installer's Report",
                                  "Labor Summary"};
    // Counts the headings found, without which the test would pass on a canvas that holds none of
    // them.
    int checked = 0;
    for (const ReportPage& page : canvas.pages()) {
        // Boxes are taken in drawing order and forgotten at each new page, so a heading is
        // measured against the last wide box before it on its own page.
        const RectOp* box = nullptr;
        for (const PageOp& op : page.ops) {
            if (const auto* r = std::get_if<RectOp>(&op); r && r->rect.width() > 10000)
                box = r; // the last full-width box drawn so far
            const auto* t = std::get_if<TextOp>(&op);
            if (!t || !headings.contains(t->text))
                continue;
            ASSERT_NE(box, nullptr) << t->text.toStdString();
            // pos.y() is the baseline. A 16-point heading is 320 twips in size, so the box must
            // reach at least 224 twips above it and 64 below.
            EXPECT_LE(box->rect.top(), t->pos.y() - 0.7 * t->font.sizeTwips)
                << t->text.toStdString();
            EXPECT_LE(t->pos.y() + 0.2 * t->font.sizeTwips, box->rect.bottom())
                << t->text.toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, headings.size()); // some appear in more than one report
}

// ---- Optional accessories and installer's report

TEST_F(ReportBuildersTest, AccessoriesAreNumberedWithoutGaps)
{
    // Of the rows set here only 0 and 2 are to be printed: row 1 has quantity 0, row 3 is no
    // accessory, row 4 has the accessory flag 2, and row 1000 is a copy of row 0 outside the rows
    // the report lists.
    addMaterial(0, "Zoning kit", 1, 10, 100, true);
    addMaterial(1, "Not ordered", 0, 10, 100, true);
    addMaterial(2, "  Air cleaner", 2, 10, 1234.5F, true);
    addMaterial(3, "Material", 5, 10, 100);
    Materials[4] = Materials[0];
    Materials[4].Accessory = 2;
    Materials[1000] = Materials[0];
    addAccessoryFootnote("Before the table");
    addAccessoryFootnote("After the table");
    PreviewOptionalAccessoriesReport(canvas);
    const QString all = text();
    // Number, quantity, description and price of each row: the air cleaner is number 2 although a
    // skipped row lies before it, and its leading blanks are gone.
    EXPECT_TRUE(all.contains("1\n1\nZoning kit\n$100.00\n2\n2\nAir cleaner\n$1,234.50"))
        << all.toStdString();
    EXPECT_FALSE(all.contains("Not ordered"));
    EXPECT_FALSE(all.contains("Material"));
    EXPECT_EQ(all.count("Zoning kit"), 1);
    // The first accessory footnote goes above the table, the next one below it.
    EXPECT_LT(all.indexOf("Before the table"), all.indexOf("Item Description"));
    EXPECT_GT(all.indexOf("After the table"), all.indexOf("Air cleaner"));
}

TEST_F(ReportBuildersTest, InstallerListsMaterialsAndLabourToInstall)
{
    priceSystems({0});
    addMaterial(0, "Duct", 3, 10, 40);
    addMaterial(1, "Accessory", 1, 10, 40, true);
    addMaterial(2, "Blank part", 1, 1, 1);
    // A part number that begins with a null character counts as blank; the text behind it must not
    // print.
    Materials[2].PartNumber = QString(QChar(0)) + QStringLiteral("junk");
    addLabor(0, "Set unit", 2.5F, 40, 100);
    addLabor(1, "Not done", 0, 40, 0);
    // Index 15 lies outside the labour rows the report lists, so it is left out in spite of its
    // four hours.
    Labor[15].QtyHrs = 4;
    Labor[15].LaborDescription = QStringLiteral("Spare row");
    PreviewInstallersReport(canvas);
    const QString all = text();
    EXPECT_TRUE(all.contains("Duct\nP-0\n3\n___________________________")) << all.toStdString();
    EXPECT_FALSE(all.contains("Accessory"));
    EXPECT_TRUE(all.contains("Blank part\n1\n"));
    EXPECT_FALSE(all.contains("junk"));
    EXPECT_TRUE(all.contains("Set unit\n2.5\n"));
    EXPECT_FALSE(all.contains("Not done"));
    EXPECT_FALSE(all.contains("Spare row"));
    EXPECT_TRUE(all.contains("Technician:"));
}

// ---- Detailed cost report

TEST_F(ReportBuildersTest, CustomerViewListsPricedSystemsAndSumsPrintedLines)
{
    priceSystems({1, 3});
    // The model number is enough for a water heater line, so system 4 has one and system 2 has
    // none.
    WHModelData[3].ModelNum = QStringLiteral("WH-4"); // a water heater without a price
    addMaterial(0, "Duct", 3, 12.5F, 40);
    addMaterial(1, "Filter", 1, 5, 10, false, false);
    addLabor(0, "Set unit", 8, 40, 400);
    SystemQuotes.TaxMatSalePrice = 999; // the printed totals add the lines
    PreviewDetailedCostReport(canvas);
    const QString all = text();
    EXPECT_TRUE(all.contains("Cooling/Heating Model Costs for System Number 2"));
    EXPECT_TRUE(all.contains("Cooling/Heating Model Costs for System Number 4"));
    EXPECT_FALSE(all.contains("System Number 1"));
    EXPECT_EQ(all.count("Water Heater:"), 1);
    // 40 + 10 = 50, with the taxable and the non-taxable line in one total, and not the 999 stored
    // in the quotes.
    EXPECT_TRUE(all.contains("Material Totals:\n$50.00")) << all.toStdString();
    EXPECT_TRUE(all.contains("Filter\nN\n$10.00"));
    EXPECT_TRUE(all.contains("Labor Totals:\n$400.00"));
    EXPECT_FALSE(all.contains("Comment:"));
    EXPECT_FALSE(all.contains("Optional Accessory Costs"));
    EXPECT_FALSE(all.contains("Dealer"));
}

TEST_F(ReportBuildersTest, DealerViewComputesMarginsForPrintingOnly)
{
    priceSystems({0});
    // From the override 1000 and the sale price 1250 come a margin of 250 / 1250 = 20.0 and a
    // markup of 250 / 1000 = 25.0. The stored 3 and 4 are not printed; the list discount of 7 is.
    ModelInfo[0].CLGModelDealerOverride = 1000;
    ModelInfo[0].CLGSalePrice = 1250;
    ModelInfo[0].CLGModelGrossMargin = 3;
    ModelInfo[0].CLGModelPriceMarkup = 4;
    ModelInfo[0].CLGModelListDiscount = 7;
    addMaterial(0, "Duct", 3, 12.5F, 40);
    // This copy, compared after printing, shows that the margins worked out for the page were not
    // written back to the project.
    const ProjectDocument before = gvProject;
    ReportOptions o;
    o.ShowDealersCost = 1;
    writeOptions(o);
    PreviewDetailedCostReport(canvas);
    const QString all = text();
    EXPECT_TRUE(all.contains("Cooling Model:\n$1,000.00\n$1,000.00\n20.0\n25.0\n7.0\n$1,250.00"))
        << all.toStdString();
    EXPECT_TRUE(gvProject == before);
    EXPECT_TRUE(all.contains("$12.50\n$37.50"));
    EXPECT_FALSE(all.contains("Comment:"));
    savePngs(canvas, "dealer-cost");
}

TEST_F(ReportBuildersTest, DealerMarginsComeFromTheOverrideNotTheCost)
{
    // Each unit costs less than its override; the margins printed are those
    // of the override and the sale price: 20.0 and 25.0.
    priceSystems({0}, true);
    ModelInfoRec& p = ModelInfo[0];
    // Worked from the cost of 900 instead, the margin would be 350 / 1250 = 28.0 and the markup
    // 350 / 900 = 38.9.
    p.CLGModelDealerCost = 900;
    p.CLGModelDealerOverride = 1000;
    p.CLGSalePrice = 1250;
    p.HTGModelDealerCost = 700;
    p.HTGModelDealerOverride = 800;
    p.HTGSalePrice = 1000;
    p.WHModelDealerCost = 250;
    p.WHModelDealerOverride = 360;
    p.WHSalePrice = 450;
    ReportOptions o;
    o.ShowDealersCost = 1;
    writeOptions(o);
    PreviewDetailedCostReport(canvas);
    const QString all = text();
    // Cost, override, margin, markup, list discount and sale price, in that order.
    for (const char* row : {"Cooling Model:\n$900.00\n$1,000.00\n20.0\n25.0\n0.0\n$1,250.00",
                            "Heating Model:\n$700.00\n$800.00\n20.0\n25.0\n0.0\n$1,000.00",
                            "Water Heater:\n$250.00\n$360.00\n20.0\n25.0\n0.0\n$450.00"})
        EXPECT_TRUE(all.contains(QLatin1String(row))) << row;
}

TEST_F(ReportBuildersTest, TheCostGraphsCountTheNonTaxableMaterials)
{
    // Models $1,800.00 cost and $2,250.00 sale; taxable materials $40.00 and
    // $60.00, non-taxable $60.00 and $80.00; no labour.
    priceSystems({0});
    addMaterialInItsGroup(0, "Duct", 4, 10, 60, true);
    addMaterialInItsGroup(1, "Thermostat", 1, 60, 80, false);
    ReportOptions o;
    o.ShowDealersCost = 1;
    writeOptions(o);
    PreviewDetailedCostReport(canvas);
    ASSERT_EQ(charts().size(), 2u);
    const ChartData& profits = charts()[0]->chart;
    // Profit is sale less cost over the groups: (2250 - 1800) + (60 - 40) + (80 - 60) = 490.
    EXPECT_EQ(profits.bottomTitle, "Overall Profits $490.00");
    EXPECT_EQ(profits.values, (std::vector<std::vector<double>>{{2250, 140, 0}, {1800, 100, 0}}));
    // The materials' share of the cost holds both groups; the point's value
    // is the taxable sale price.
    const ChartData& costs = charts()[1]->chart;
    EXPECT_EQ(costs.bottomTitle, "Project Costs $1,900.00");
    // 1800 / 1900 = 94.7 percent and (40 + 60) / 1900 = 5.3 percent. Labour without a cost gets no
    // label.
    EXPECT_EQ(costs.labels, QStringList({"Models 94.7%", "Materials 5.3%"}));
    EXPECT_EQ(costs.values, (std::vector<std::vector<double>>{{2250, 60}}));
}

TEST_F(ReportBuildersTest, DealerSummaryLeavesOutRatiosWithoutADivisor)
{
    struct Case
    {
        float cost, sale;
        bool markup, margin;
        const char* profit;
    };
    // Markup divides by the cost and margin by the sale price. A cost of 0 drops the markup while
    // the margin of 1000 / 1000 still prints, and with both at 0 neither ratio appears.
    const Case cases[] = {{800, 1000, true, true, "$200.00"},
                          {0, 1000, false, true, "$1,000.00"},
                          {0, 0, false, false, "$0.00"}};
    ReportOptions o;
    o.ShowDealersCost = 1;
    writeOptions(o);
    for (const Case& c : cases) {
        SystemQuotes.ModelDealerCost = c.cost;
        SystemQuotes.ModelSalePrice = c.sale;
        PreviewDetailedCostReport(canvas);
        const QString all = text();
        EXPECT_EQ(all.contains("Systems Cost Markup:"), c.markup) << c.cost;
        EXPECT_EQ(all.contains("Systems Profit Margin:"), c.margin) << c.cost;
        EXPECT_TRUE(all.contains(QStringLiteral("Systems Profit:\n") + c.profit)) << c.cost;
    }
    // The canvas still holds the last case, in which the cost is 0.
    EXPECT_TRUE(text().contains("Systems Cost:\n-  $0.00"));
    SystemQuotes.ModelDealerCost = 800;
    SystemQuotes.ModelSalePrice = 1000;
    PreviewDetailedCostReport(canvas);
    EXPECT_TRUE(text().contains("Systems Cost Markup:\n25.0%\nSystems Profit Margin:\n20.0%"));
}

TEST_F(ReportBuildersTest, DealerPercentagesShortOf100NeverReadAs100)
{
    // A systems margin of 99.95 %, a project profit of 99.996 % and a line
    // margin of 99.96 % read as the windows show them; 100 itself stays 100.
    ReportOptions o;
    o.ShowDealersCost = 1;
    writeOptions(o);
    // (1000 - 0.5) / 0.5 gives the markup of 199900 percent, and 999.5 / 1000 the margin of 99.95.
    SystemQuotes.ModelDealerCost = 0.5;
    SystemQuotes.ModelSalePrice = 1000;
    SystemQuotes.TotalGrossMargin = 99.996;
    addMaterial(0, "Duct", 1, 10, 20);
    Materials[0].GrossMargin = 99.96F;
    Materials[0].PriceMarkup = 100.0F;
    PreviewDetailedCostReport(canvas);
    const QString all = text();
    // Figures just short of 100 stop at 99.9, or at 99.99 with two decimals, where ordinary
    // rounding would turn 99.96 into 100.0.
    for (const char* expected : {"Systems Cost Markup:\n199900.0%", "Systems Profit Margin:\n99.9%",
                                 "Profit: 99.99%", "$10.00\n$10.00\n99.9\n100.0\n"})
        EXPECT_TRUE(all.contains(QLatin1String(expected))) << expected << "\n" << all.toStdString();
}

TEST_F(ReportBuildersTest, TheDealerTotalsAreTheJobsOwnFigures)
{
    // Rows in odd cents, labour taxed at 8.875 % and a "Profit (%)" of 17.3:
    // the pretax subtotal, tax, Profit and total printed are those the job
    // works out, to the cent.
    priceSystems({0, 1}, true);
    ModelInfo[1].WHSalePrice = 450.37F;
    addMaterialInItsGroup(0, "Duct", 3, 10.11F, 13.33F, true);
    addMaterialInItsGroup(1, "Thermostat", 1, 60.07F, 80.01F, false);
    addLabor(0, "Install", 2.5F, 45.5F, 51.17F);
    GPDProjectFormat.TaxLabor = true;
    SystemQuotes.TaxPercentage = 8.875F;
    SystemQuotes.TotalGrossMargin = 17.3;
    // Must follow all the inputs above, the tax settings and the Profit percentage included, and
    // come before the drawing, for the report prints the totals this call leaves in SystemQuotes.
    WorkOutJobPrices(gvProject);
    const SystemQuotesRec& q = SystemQuotes;
    ReportOptions o;
    o.ShowDealersCost = 1;
    writeOptions(o);
    PreviewDetailedCostReport(canvas);
    const QString all = text();
    // The expected texts join neighbouring lines, so their order on the page is checked as well as
    // the amounts.
    for (const QString& expected :
         {FormatMoney(q.TotalDealerOverride) + "\n" + FormatMoney(PretaxSubtotal(q)) +
              "\nTax Rate: 8.875%\nTax:\n" + FormatMoney(q.TaxSalePrice),
          "Profit: 17.30%\nProfit:\n" + FormatMoney(ProfitOverRowsWithTax(q)) + "\nTotal:\n" +
              FormatMoney(q.TotalSalePrice)})
        EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << "\n" << all.toStdString();
}

TEST_F(ReportBuildersTest, GraphsFromTheProjectTotals)
{
    SystemQuotesRec q;
    q.ModelSalePrice = 1000;
    q.TaxMatSalePrice = 200;
    q.LaborSalePrice = 500;
    q.ModelDealerCost = 800;
    q.TaxMatDealerCost = 150;
    q.LaborDealerCost = 300;
    // A local record is passed, so the global totals play no part: 1700 in sales less 1250 in cost
    // is 450.
    const ChartData profits = OverallProfitsChart(q, true);
    EXPECT_EQ(profits.kind, ChartData::Kind::Bars);
    EXPECT_EQ(profits.bottomTitle, "Overall Profits $450.00");
    EXPECT_EQ(profits.values,
              (std::vector<std::vector<double>>{{1000, 200, 500}, {800, 150, 300}}));
    const ChartData costs = ProjectCostsChart(q, false);
    EXPECT_EQ(costs.bottomTitle, "Project Costs $1,250.00");
    // Shares of the cost of 1250: 800, 150 and 300.
    EXPECT_EQ(costs.labels, QStringList({"Models 64.0%", "Materials 12.0%", "Labor 24.0%"}));
    EXPECT_FALSE(costs.color);

    SystemQuotesRec labour;
    labour.LaborSalePrice = 50;
    labour.LaborDealerCost = 40;
    labour.NonTaxSalePrice = 70;
    // Models at 0.16 of 40.16 make up 0.4 percent and are left out of the graph, while labour
    // keeps its true share of 40 / 40.16 = 99.6. The materials have a sale price but no cost, so
    // they are left out too.
    labour.ModelDealerCost = 0.16F;
    const ChartData one = ProjectCostsChart(labour, true);
    EXPECT_EQ(one.labels, QStringList({"Labor 99.6%"}));
    EXPECT_EQ(one.values, (std::vector<std::vector<double>>{{50}}));
    labour.LaborDealerCost = 0;
    labour.ModelDealerCost = 0;
    // With no cost at all the chart still has one label, an empty one.
    EXPECT_EQ(ProjectCostsChart(labour, true).labels, QStringList({""}));
}

TEST_F(ReportBuildersTest, AGraphThatDoesNotFitMovesToTheNextPage)
{
    canvas.startDoc();
    // From here the graph would end at 12000 + 5760 = 17760 twips, past the bottom margin.
    canvas.setCurrentY(12000);
    PrintOverallProfitsGraph(canvas);
    canvas.endDoc();
    ASSERT_EQ(charts().size(), 1u);
    EXPECT_EQ(canvas.pageCount(), 2);
    EXPECT_LE(charts().front()->rect.bottom(), ReportCanvas::MarginBottom);
    EXPECT_EQ(charts().front()->rect.left(), 720);
    // 10080 by 5760 twips is 7 by 4 inches; the graph keeps this size on the new page and is not
    // shrunk to fit.
    EXPECT_EQ(charts().front()->rect.width(), 10080);
    EXPECT_EQ(charts().front()->rect.height(), 5760);
}
