#include "PrintedWords.h"
#include "QStringPrinter.h"
#include "ReportFixture.h"

#include "report/ReportPainter.h"
#include "reports/PageFrame.h"
#include "reports/ReportDrivers.h"

#include <QRectF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class ReportDriversTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        canvas.setNewPageHandler(ReportPageFrameRule);
    }

    ReportOptions select(bool title, bool proposal, bool cost, bool accessories, bool installer)
    {
        ReportOptions o;
        o.PrintTitleReport = title ? 1 : 0;
        o.PrintSalesReport = proposal ? 1 : 0;
        o.PrintDetailedCostReport = cost ? 1 : 0;
        o.PrintOptionalAccessoriesRpt = accessories ? 1 : 0;
        o.PrintInstallersReport = installer ? 1 : 0;
        return o;
    }

    // The right block of the running header of the page, as the frame wrote it.
    QString pageHeader(int page) const
    {
        return canvas.pages()[static_cast<std::size_t>(page - 1)].header;
    }

    ReportCanvas canvas{QStringLiteral("frmPreview")};
};

} // namespace

TEST_F(ReportDriversTest, AllReportsInOrderEachFromANewPageWithTheFrameRules)
{
    priceSystems({0, 1}, true);
    addMaterial(0, "Duct tape", 2, 5.0F, 12.0F);
    addMaterial(1, "Humidifier", 1, 150.0F, 250.0F, true);
    addLabor(0, "Install furnace", 8.0F, 40.0F, 400.0F);
    addFootnote("Prices hold for 30 days.");
    writeOptions(select(true, true, true, true, true));

    PrintSelectedReports(canvas);
    savePngs(canvas, "all-reports");

    const int title = pageOf(canvas, "TALLIX SALES PROPOSAL");
    const int proposal = pageOf(canvas, "Project Summary");
    const int cost = pageOf(canvas, "Detailed Cost Report");
    const int accessories = pageOf(canvas, "Optional Accessories Report");
    const int installer = pageOf(canvas, "Installer's Report");
    EXPECT_EQ(title, 1);
    EXPECT_EQ(proposal, 2);
    EXPECT_GT(cost, proposal);
    EXPECT_GT(accessories, cost);
    EXPECT_GT(installer, accessories);

    // The title page and the proposal's first page carry no running header;
    // the cost report draws its own frame on its first page.
    EXPECT_EQ(pageHeader(1), "");
    EXPECT_FALSE(pageHeader(proposal).contains("Page"));
    EXPECT_TRUE(pageHeader(cost).contains(QStringLiteral("Page %1}").arg(cost)))
        << pageHeader(cost).toStdString();
    EXPECT_TRUE(pageHeader(installer).contains("Smith Residence"));
    EXPECT_TRUE(canvas.pages().back().footer.contains("2024"));
    // The accessories report draws the frame itself on a page the event framed:
    // the band is drawn twice there.
    int bands = 0;
    for (const PageOp& op : canvas.pages()[static_cast<std::size_t>(accessories - 1)].ops)
        if (const auto* r = std::get_if<RectOp>(&op);
            r && r->brush.color == QColor(0xE0, 0xE0, 0xE0))
            ++bands;
    EXPECT_EQ(bands, 2);
}

TEST_F(ReportDriversTest, PageBreaksDependOnlyOnTitleAndProposal)
{
    priceSystems({0});
    addMaterial(0, "Accessory", 1, 10.0F, 20.0F, true);
    // Cost report and accessories only: the accessories follow on the same page.
    writeOptions(select(false, false, true, true, false));
    PrintSelectedReports(canvas);
    EXPECT_EQ(pageOf(canvas, "Optional Accessories Report"),
              pageOf(canvas, "Labor Costs for All Systems"));

    // Chosen, but the project has no accessory (the setting was ticked for
    // another project, or never stored): no empty accessories report.
    Materials[0].Accessory = 0;
    writeOptions(select(false, false, true, true, false));
    PrintSelectedReports(canvas);
    EXPECT_EQ(pageOf(canvas, "Optional Accessories Report"), 0);
    EXPECT_GT(pageOf(canvas, "Labor Costs for All Systems"), 0);

    // Nothing selected: an empty document of one page (the footer stays as
    // the last report left it).
    writeOptions(select(false, false, false, false, false));
    PrintSelectedReports(canvas);
    ASSERT_EQ(canvas.pageCount(), 1);
    EXPECT_FALSE(PageText(canvas.pages().front()).contains("Report"));
}

TEST_F(ReportDriversTest, ProposalAloneLeavesItsSecondPageUnframed)
{
    priceSystems({0});
    for (int i = 0; i < 30; ++i)
        addFootnote(QStringLiteral("Footnote %1 ").arg(i) + QString("long text ").repeated(60));
    writeOptions(select(false, true, false, false, false));
    PrintSelectedReports(canvas);
    ASSERT_GE(canvas.pageCount(), 3);
    EXPECT_FALSE(pageHeader(2).contains("Page"));
    EXPECT_TRUE(pageHeader(3).contains("Page 3}"));
    EXPECT_FALSE(gvSuppressPageHeader);
}

TEST_F(ReportDriversTest, PageNumbersFollowTheStartingNumberAndSwitches)
{
    priceSystems({0});
    ReportStyleSettings.StartingPageNo = 5;
    for (int i = 0; i < 30; ++i)
        addLabor(i % 15, QStringLiteral("Labour %1").arg(i), 1.0F, 40.0F, 50.0F);
    PreviewInstallersReport(canvas);
    ASSERT_GE(canvas.pageCount(), 1);
    canvas.startDoc();
    canvas.newPage();
    canvas.endDoc();
    EXPECT_TRUE(pageHeader(2).endsWith(" Page 6}")) << pageHeader(2).toStdString();
    EXPECT_TRUE(pageHeader(2).startsWith("{TALLIX - RADA Riduvuzevu var Odoro Dovodavi "
                                         "Divazad\\line Acme Heating\\line 555-0100}||{Corvane "
                                         "Software Development, Inc.\\line Smith Residence\\line"));

    ReportStyleSettings.PrintPageNumbers = 0;
    ReportStyleSettings.PrintDate = 0;
    canvas.startDoc();
    canvas.newPage();
    canvas.endDoc();
    EXPECT_TRUE(pageHeader(2).endsWith("Smith Residence\\line}")) << pageHeader(2).toStdString();
    EXPECT_EQ(canvas.pages()[1].footer, "||");
}

TEST_F(ReportDriversTest, CostReportViewFollowsTheDealerSwitch)
{
    priceSystems({0});
    PreviewDetailedCostReport(canvas); // no settings file: the customer's view
    EXPECT_EQ(pageOf(canvas, "Systems Profit:"), 0);
    ReportOptions o;
    o.ShowDealersCost = 1;
    writeOptions(o);
    PreviewDetailedCostReport(canvas);
    EXPECT_GT(pageOf(canvas, "Systems Profit:"), 0);
}

TEST_F(ReportDriversTest, AllReportsAsPdfAtLetterSize)
{
    priceSystems({0, 2}, true);
    addMaterial(0, "Duct tape", 2, 5.0F, 12.0F);
    addFootnote("Total price <$$$$> includes installation.");
    PrintSelectedReports(canvas);
    const QString pdf = dataRoot.file("all.pdf");
    QString error;
    ASSERT_TRUE(WritePdf(canvas.pages(), pdf, &error)) << error.toStdString();
    const QString info = pdfInfo(pdf);
    EXPECT_TRUE(info.contains("612 x 792 pts")) << info.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(canvas.pageCount()))));
    const QString text = pdfText(pdf);
    const qsizetype title = text.indexOf("TALLIX SALES PROPOSAL");
    const qsizetype summary = text.indexOf("Project Summary");
    const qsizetype installer = text.indexOf("Installer's Report");
    EXPECT_GE(title, 0);
    EXPECT_GT(summary, title);
    EXPECT_GT(installer, summary);
    EXPECT_TRUE(text.contains("John Smith"));
    EXPECT_TRUE(text.contains(QStringLiteral("Total price $5,612.00 includes installation.")))
        << text.toStdString();
}

TEST_F(ReportDriversTest, TheCostReportEndsOnItsLastLine)
{
    // Nothing priced: the dealer's report ends low on its second page.
    ReportOptions o = select(false, false, true, false, false);
    o.ShowDealersCost = 1;
    writeOptions(o);
    PrintSelectedReports(canvas);
    EXPECT_EQ(pageOf(canvas, "Labor Totals:"), canvas.pageCount());
}

TEST_F(ReportDriversTest, ALaterReportStartsANewPageAfterTheTitleOrTheProposalAlone)
{
    priceSystems({0});
    addMaterial(0, "Humidifier", 1, 150.0F, 250.0F, true);
    addFootnote("Prices hold for 30 days.");
    for (const bool title : {true, false}) {
        for (const char* report :
             {"Detailed Cost Report", "Optional Accessories Report", "Installer's Report"}) {
            const QString heading = QLatin1String(report);
            SCOPED_TRACE(heading.toStdString() +
                         (title ? " after the title" : " after the proposal"));
            writeOptions(select(title, !title, heading == "Detailed Cost Report",
                                heading == "Optional Accessories Report",
                                heading == "Installer's Report"));
            PrintSelectedReports(canvas);
            const int before =
                pageOf(canvas, title ? "TALLIX SALES PROPOSAL" : "Prices hold for 30 days.");
            ASSERT_GT(before, 0);
            EXPECT_EQ(pageOf(canvas, heading), before + 1);
        }
    }
}

TEST_F(ReportDriversTest, PageOneTakesBackANoFrameLeftByAnEarlierDocument)
{
    // An earlier document may end with the frame of its next page still
    // suppressed; the first page of the next document takes that back, so
    // its second page is framed.
    priceSystems({0});
    for (int i = 0; i < 15; ++i)
        addLabor(i, QStringLiteral("Labour %1 ").arg(i) + QString("long text ").repeated(20), 1.0F,
                 40.0F, 50.0F);
    for (int i = 0; i < 40; ++i)
        addMaterial(i, QStringLiteral("Material %1").arg(i), 1, 5.0F, 8.0F);
    gvSuppressPageHeader = true;
    PreviewInstallersReport(canvas);
    ASSERT_GE(canvas.pageCount(), 2);
    EXPECT_TRUE(pageHeader(2).contains("Page 2}")) << pageHeader(2).toStdString();
    EXPECT_FALSE(gvSuppressPageHeader);
}

namespace {

// The running header of a page as printed: its words in the band above the
// text column, left of the paper's middle or right of it, a line each.
struct PrintedHeader
{
    QStringList left;
    QStringList right;
    std::vector<PdfWord> words;
};

PrintedHeader printedHeader(const std::vector<PdfWord>& page)
{
    constexpr double BandBottom = 54; // the text column's top, 0.75 inch down the paper
    constexpr double Middle = 306;
    std::vector<PdfWord> words;
    for (const PdfWord& w : page)
        if (w.box.bottom() < BandBottom)
            words.push_back(w);
    std::sort(words.begin(), words.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.bottom() < b.box.bottom(); });
    PrintedHeader header;
    header.words = words;
    // Words whose feet stand within 2 points of each other share a line
    // (a line drawn smaller stands on the same base line).
    for (auto from = words.begin(); from != words.end();) {
        auto to = from;
        while (to != words.end() && to->box.bottom() - from->box.bottom() < 2)
            ++to;
        std::vector<PdfWord> line(from, to);
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QStringList left;
        QStringList right;
        for (const PdfWord& w : line)
            (w.box.left() < Middle ? left : right).append(w.text);
        if (!left.isEmpty())
            header.left.append(left.join(QLatin1Char(' ')));
        if (!right.isEmpty())
            header.right.append(right.join(QLatin1Char(' ')));
        from = to;
    }
    return header;
}

} // namespace

// The running header prints the company's name and phone and the job's title
// as typed: no character of them is the header's markup, each stays on its
// line and in its column, clear of the program's icon in the middle, of the
// paper's edge and of the page number. A line too long for its column is
// drawn smaller and, past that, cut with an ellipsis.
TEST_F(ReportDriversTest, TheRunningHeaderPrintsEachNameAsTypedInItsColumn)
{
    const QString longName =
        QStringLiteral("Acme Heating, Ventilating & Air Conditioning of the Greater Springfield ")
            .repeated(4)
            .left(255);
    const QString name78 = longName.left(78);
    struct Case
    {
        const char* what;
        QString company;
        QString phone;
        QString title;
        bool whole; // the company and the phone printed whole, not cut
    };
    const Case cases[] = {
        {"a bar and an ampersand", "Acme | Heating & Air", "555-0100 | 555-0101",
         "Smith | Residence", true},
        {"line breaks and braces", "Acme \\line Heating {North}", "555 \\line 0100}",
         "{Smith} Residence \\line Annex", true},
        {"a backslash before a brace", "Acme \\{ Heating \\\\ Air \\|", "\\", "Smith \\}", true},
        {"78 characters and a wide title", name78, "555-0100", QString(40, QLatin1Char('W')), true},
        {"255 characters", longName, longName, "Smith Residence", false},
    };
    priceSystems({0});
    for (int i = 0; i < 40; ++i)
        addMaterial(i, QStringLiteral("Material %1").arg(i), 1, 5.0F, 8.0F);
    for (int i = 0; i < 15; ++i)
        addLabor(i, QStringLiteral("Labour %1 ").arg(i) + QString("long text ").repeated(40), 1.0F,
                 40.0F, 50.0F);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserCompanyDetails.Name = c.company;
        UserCompanyDetails.Phone = c.phone;
        GPDProjectFormat.Title = c.title;
        PreviewInstallersReport(canvas);
        ASSERT_GE(canvas.pageCount(), 3);
        const QString pdf = dataRoot.file("header.pdf");
        QString error;
        ASSERT_TRUE(WritePdf(canvas.pages(), pdf, &error)) << error.toStdString();
        const auto pages = PdfWords(pdf);
        ASSERT_EQ(static_cast<int>(pages.size()), canvas.pageCount());

        // A line as printed: the name whole, or its beginning and an ellipsis.
        const auto printedAs = [](const QString& line, const QString& typed, bool whole) {
            const QString simplified = typed.simplified();
            if (whole)
                return line == simplified;
            return line.endsWith(QChar(0x2026)) && line.size() > 40 &&
                   simplified.startsWith(line.chopped(1).trimmed());
        };
        // The second and the third page.
        for (std::size_t p = 1; p < 3; ++p) {
            SCOPED_TRACE(QStringLiteral("page %1").arg(p + 1).toStdString());
            const PrintedHeader header = printedHeader(pages[p]);
            EXPECT_EQ(header.left.size(), 3) << header.left.join(" / ").toStdString();
            EXPECT_EQ(header.right.size(), 3) << header.right.join(" / ").toStdString();
            if (header.left.size() != 3 || header.right.size() != 3)
                continue;
            EXPECT_EQ(header.left[0], "TALLIX - RADA Riduvuzevu var Odoro Dovodavi Divazad");
            EXPECT_TRUE(printedAs(header.left[1], c.company, c.whole))
                << header.left[1].toStdString();
            EXPECT_TRUE(printedAs(header.left[2], c.phone, c.whole))
                << header.left[2].toStdString();
            EXPECT_EQ(header.right[0], "Corvane Software Development, Inc.");
            EXPECT_TRUE(printedAs(header.right[1], c.title, true)) << header.right[1].toStdString();
            EXPECT_EQ(header.right[2], QStringLiteral("Page %1").arg(p + 1));

            // The icon stands from 294 to 318 points across, the text column
            // from 36 to 576; the page number's words touch no other word.
            for (const PdfWord& w : header.words) {
                SCOPED_TRACE(w.text.toStdString());
                EXPECT_TRUE(w.box.right() <= 294 || w.box.left() >= 318);
                EXPECT_GE(w.box.left(), 36 - 0.5);
                EXPECT_LE(w.box.right(), 576 + 0.5);
                if (w.text.startsWith("Page") || w.text == QString::number(p + 1))
                    for (const PdfWord& other : header.words)
                        if (&other != &w && other.text != "Page" &&
                            other.text != QString::number(p + 1))
                            EXPECT_FALSE(other.box.intersects(w.box)) << other.text.toStdString();
            }
        }
    }
}
