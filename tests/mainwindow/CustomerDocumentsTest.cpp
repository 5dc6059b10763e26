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
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "reportdata/ReportOptionsSettings.h"
#include "settings/UserCompanyDetails.h"

#include <QRegularExpression>

#include <functional>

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
