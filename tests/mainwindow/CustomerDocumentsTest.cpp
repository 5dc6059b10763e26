// The customer's documents print what the job is: a job opened through the
// main window, its sales proposal written as a PDF (read back with
// pdftotext), its detailed cost report and its word-processor proposal (read
// back from the document's XML) say the same thing about each unit, each
// block of rows and each banner line.

#include "QStringPrinter.h"

#include "MainWindowSession.h"
#include "ProposalOutputs.h"

#include "mainwindow/ProgramProjectStore.h"
#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingRecords.h"
#include "platform/MessageService.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "reportdata/ReportFormats.h"
#include "reportdata/ReportOptionsSettings.h"
#include "richtext/RtfWriter.h"
#include "settings/UserCompanyDetails.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

class CustomerDocuments : public MainWindowWalk
{
protected:
    // A two-system job without water heaters: system 1 has two cooling units
    // at $1,358.39 each (list price $1,500.00) and a furnace at $1,500.00,
    // system 2 one cooling unit at $2,400.00. adjust changes it before it is
    // written; the main window then opens it.
    void openJob(const std::function<void()>& adjust = {})
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Documents job");
        const auto unit = [](int system, Rec::Unit kind, const char* model, qint16 quantity,
                             float cost, float sale, float list) {
            const Rec::UnitPrices p = Rec::prices(kind, system);
            *p.dealerCost = cost;
            *p.salePrice = sale;
            *p.ldPrice = list;
            DeriveUnitPercentages(p);
            Rec::quantity(kind, system) = quantity;
            if (kind == Rec::Unit::Cooling)
                Rec::clg(system).ModelNum = QString::fromLatin1(model);
            else
                Rec::htg(system).ModelNum = QString::fromLatin1(model);
        };
        unit(0, Rec::Unit::Cooling, "FAC10-018A", 2, 1000, 1358.39F, 1500);
        unit(0, Rec::Unit::Heating, "FU-1", 1, 1000, 1500, 1600);
        unit(1, Rec::Unit::Cooling, "AC-2", 1, 1800, 2400, 2600);
        CLGModelData[0].ModelType = CLGModelData[1].ModelType = QStringLiteral("Air Conditioner");
        HTGModelData[0].ModelType = QStringLiteral("Furnace");
        if (adjust)
            adjust();
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        const QString path = gvProjectsDirectory + "Documents.tlw";
        SaveToNewFileAndOpen(*mdi, path);
    }

    QString docx() { return ProposalDocxText(gvProjectsDirectory + "Documents.docx"); }
};

// The cells of a table row after its label: in the PDF's text laid out
// as printed, the rest of the label's line; in the .docx's text, one cell
// to a line up to the next label.
QStringList rowOf(const QString& text, const QString& label)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.startsWith(label))
            continue;
        if (line != label)
            return line.mid(label.size())
                .split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts)
                .replaceInStrings(QRegularExpression(QStringLiteral("^\\s+")), QString());
        QStringList row;
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            const QString cell = lines[j].trimmed();
            if (cell.endsWith(QLatin1Char(':')))
                break;
            if (!cell.isEmpty())
                row << cell;
        }
        return row;
    }
    return {};
}

// The banner: everything before the project summary's heading.
QString bannerOf(const QString& text)
{
    return text.left(text.indexOf(QStringLiteral("Project Summary")));
}

} // namespace

// A row called a total is the line's total: twice the unit at a quantity of
// 2, in the printed proposal, the cost report and the word-processor
// proposal alike; the list price stays the price of one.
TEST_F(CustomerDocuments, ATotalPriceCountsEveryUnit)
{
    openJob();
    const QStringList totals{QStringLiteral("$2,716.78"), QStringLiteral("$2,400.00")};
    const QStringList lists{QStringLiteral("$1,500.00"), QStringLiteral("$2,600.00")};
    const QString pdf = ProposalPdfText(true);
    const QString word = docx();
    for (const QString* document : {&pdf, &word}) {
        SCOPED_TRACE(document == &pdf ? "pdf" : "docx");
        EXPECT_EQ(rowOf(*document, QStringLiteral("Total Price:")), totals);
        EXPECT_EQ(rowOf(*document, QStringLiteral("List Price:")), lists);
        EXPECT_FALSE(document->contains(QStringLiteral("$1,358.39")));
    }

    // The cost report's unit rows add up to its model totals.
    const QStringList cells = CostReportCells();
    const qsizetype cooling = cells.indexOf(QStringLiteral("Cooling Model:"));
    ASSERT_GE(cooling, 0);
    EXPECT_EQ(cells.value(cooling + 1), QStringLiteral("$2,716.78"));
    const qsizetype totalsRow = cells.indexOf(
        QStringLiteral("Totals:"),
        cells.indexOf(QStringLiteral("Total Cooling/Heating Model Costs for All Systems")));
    ASSERT_GE(totalsRow, 0);
    EXPECT_EQ(cells.value(totalsRow + 1), QStringLiteral("$6,616.78"));
}

// Without a water heater in any system, neither document has a water-heater
// block: both print the cooling and the heating block and nothing more.
TEST_F(CustomerDocuments, BothDocumentsShowTheSameBlocks)
{
    openJob();
    const QString pdf = ProposalPdfText();
    const QString word = docx();
    for (const char* label : {"Equipment Manufacturer:", "Unit Model Number:", "Total Price:"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(pdf.count(QLatin1String(label)), 2);
        EXPECT_EQ(word.count(QLatin1String(label)), 2);
    }
}

// A banner line with nothing to say is not printed; the keys still choose
// the lines that have a value.
TEST_F(CustomerDocuments, TheBannerPrintsNoEmptyLine)
{
    struct Case
    {
        const char* name;
        const char* phone;
        const char* fax;
        const char* printFax;
        QStringList shown;
        QStringList absent;
    };
    const Case cases[] = {
        {"no fax given", "(513) 555-0142", "", "1", {"Phone: (513) 555-0142"}, {"Fax:"}},
        {"a fax",
         "(513) 555-0142",
         "(513) 555-0143",
         "1",
         {"Phone: (513) 555-0142", "Fax: (513) 555-0143"},
         {}},
        {"a fax not to be printed",
         "(513) 555-0142",
         "(513) 555-0143",
         "0",
         {"Phone: (513) 555-0142"},
         {"Fax:"}},
        {"no phone either", "", "", "1", {"Hale & Sons"}, {"Phone:", "Fax:"}},
    };
    openJob();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserCompanyDetails = {QStringLiteral("Hale & Sons"), QStringLiteral("1200 Parkway"),
                              QString(), QStringLiteral("Milford, OH 45150"),
                              QString::fromLatin1(c.phone)};
        gvIniFileHandler().MyWriteAppProfileString(QStringLiteral("BannerOptions"),
                                                   QStringLiteral("CompanyFax"),
                                                   QString::fromLatin1(c.fax));
        gvIniFileHandler().MyWriteAppProfileString(QStringLiteral("BannerOptions"),
                                                   QStringLiteral("PrintCompanyFax"),
                                                   QString::fromLatin1(c.printFax));
        const QString pdf = bannerOf(ProposalPdfText());
        const QString word = bannerOf(docx());
        for (const QString* banner : {&pdf, &word}) {
            SCOPED_TRACE(banner == &pdf ? "pdf" : "docx");
            ASSERT_TRUE(banner->contains(QStringLiteral("Milford, OH 45150")))
                << banner->toStdString();
            for (const QString& line : c.shown)
                EXPECT_TRUE(banner->contains(line)) << line.toStdString();
            for (const QString& line : c.absent)
                EXPECT_FALSE(banner->contains(line)) << line.toStdString();
        }
    }
}

// Every text of the job prints in the order typed on every document: a
// direction override typed in a comment, a material or labour description, a
// part number or a footnote, also as its first character, turns nothing
// around, a comment keeps its lines, and the total put into a footnote prints
// as formatted, after right-to-left words too. Each document is read back as
// the customer gets it: the reports as PDF files, the .docx from its XML and
// as LibreOffice lays it out.
TEST_F(CustomerDocuments, EveryTextPrintsInTheOrderTyped)
{
    const QString rlo(QChar(0x202E));
    // "The total amount", in Arabic.
    const QString arabic = QStringLiteral(
        "\u0627\u0644\u0645\u0628\u0644\u063A \u0627\u0644\u0625\u062C\u0645\u0627\u0644\u064A");
    const auto footnote = [](const QString& text) {
        QTextDocument document;
        document.setPlainText(text);
        return FootnoteRec{QStringLiteral("Terms"), DocumentToRtf(document)};
    };
    MessageScript script;
    openJob([&] {
        GPDProjectFormat.Comment = "Call first " + rlo + "AB 12\r\nGate " + rlo + "code 42";
        GPDClientFormat.Comment = "Client " + rlo + "keys 7\r\nDog " + rlo + "in yard";
        GPDClientFormat.ClientPrintComment = 1;
        GPDCompanyFormat.Comment = "Company " + rlo + "crew B1\nVan " + rlo + "B 3";
        GPDCompanyFormat.CompanyPrintComment = 1;
        MaterialRec& tape = Materials[0];
        tape.Description = "Duct tape " + rlo + "roll 3";
        tape.PartNumber = "PN " + rlo + "7-A";
        tape.ItemQty = 2;
        tape.SalePrice = 24;
        MaterialRec& humidifier = Materials[1];
        humidifier.Description = "Humidifier " + rlo + "HU 5";
        humidifier.ItemQty = 1;
        humidifier.SalePrice = 250;
        humidifier.Accessory = 1;
        LaborListItem& labour = Labor[0];
        labour.LaborDescription = "Install " + rlo + "line set 2";
        labour.QtyHrs = 3;
        labour.LaborPerHour = 40;
        labour.LaborPrice = 150;
        FootNotes = {footnote("The total is " + rlo + "<$$$$> today."),
                     footnote(rlo + "Due on signing: " + arabic + " <$$$$>."),
                     {}};
        gvNumOfFootnotes = 2;
        AccRptFootNotes = {footnote("Accessories add to " + rlo + "<$$$$> here."),
                           footnote("With the accessories: " + arabic + " <$$$$>"),
                           {}};
        gvNumOfAccRptFootnotes = 2;
        PutMaterialTotals(Materials, gvProject);
        PutLaborTotals(gvProject);
    });
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    const QString total = FormatFinalPrice(SystemQuotes.TotalSalePrice);
    ASSERT_FALSE(total.isEmpty());
    const QString projectComment[] = {"Call first AB 12", "Gate code 42"};
    const QStringList comments{"Client keys 7", "Dog in yard", "Company crew B1", "Van B 3"};
    const QString footnoteText = "The total is " + total + " today.";
    // The total laid out turned around, as right-to-left words before it
    // would turn it.
    const QString turned = total.mid(1) + total.left(1);

    const QString docxPath = gvProjectsDirectory + "Documents.docx";
    const QString word = ProposalDocxText(docxPath);
    QString error;
    const std::optional<RenderedPdf> laidOut =
        RenderWithLibreOffice(docxPath, dataRoot.file(QStringLiteral("render")), &error);
    ASSERT_TRUE(laidOut.has_value()) << error.toStdString();

    struct Document
    {
        const char* what;
        QString text;
        QStringList lines;      // each printed whole on a line
        bool footnotes = false; // whether it prints the footnotes with the total
    };
    const QString signing = QStringLiteral("Due on signing:");
    const Document documents[] = {
        {"cost report",
         ReportPdfText(PreviewDetailedCostReport, true),
         {projectComment[0], projectComment[1], "Duct tape roll 3", "Humidifier HU 5",
          "Install line set 2"}},
        {"installer's report",
         ReportPdfText(PreviewInstallersReport, true),
         {"Duct tape roll 3", "PN 7-A", "Install line set 2"}},
        {"accessories report",
         ReportPdfText(PreviewOptionalAccessoriesReport, true),
         {"Humidifier HU 5", "Accessories add to " + total + " here.", "With the accessories:"},
         true},
        {"proposal", ProposalPdfText(true), comments + QStringList{footnoteText, signing}, true},
        {"word proposal", word, comments + QStringList{footnoteText, signing}, true},
        {"word proposal laid out", laidOut->pages.join(QLatin1Char('\n')),
         comments + QStringList{footnoteText, signing}, true},
    };
    for (const Document& document : documents) {
        SCOPED_TRACE(document.what);
        const QStringList printed = document.text.split(QLatin1Char('\n'));
        for (const QString& line : document.lines) {
            // The line stands on a printed line, alone or beside other
            // cells.
            const bool found =
                std::any_of(printed.begin(), printed.end(), [&](const QString& text) {
                    const QString cells = text.simplified();
                    return cells == line || cells.endsWith(" " + line) ||
                           cells.startsWith(line + " ") || cells.contains(" " + line + " ");
                });
            QStringList near; // the printed lines holding its first word
            for (const QString& text : printed)
                if (text.contains(line.section(QLatin1Char(' '), 0, 0)))
                    near << text.simplified();
            EXPECT_TRUE(found) << line.toStdString()
                               << " is not among: " << near.join(" / ").toStdString();
        }
        // A comment's lines are not run together.
        for (const QString& joined : {"Call first AB 12 Gate code 42", "Client keys 7 Dog in yard",
                                      "Company crew B1 Van B 3"})
            for (const QString& text : printed)
                EXPECT_FALSE(text.simplified().contains(joined)) << text.toStdString();
        EXPECT_FALSE(document.text.contains(rlo));
        // Beside right-to-left words too, the total prints as formatted.
        if (document.footnotes) {
            EXPECT_TRUE(document.text.contains(total));
            EXPECT_FALSE(document.text.contains(turned)) << document.text.toStdString();
        }
    }
}
