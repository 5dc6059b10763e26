// The price summary's figures as the file keeps them, through the main
// window, at a tax rate and a Profit (%) that are not 0: whatever the user
// types into the summary (a row price, a percentage, a quantity, the tax
// rate, the total, the Profit (%)), the file holds the figures the job's one
// function works out for it, to the cent, and opens again without a word. A
// file whose figures agree opens unchanged: Close asks nothing.

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "project/Project.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QCheckBox>
#include <QFile>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace {

// A job of one cooling unit of $1,500 (cost $1,000), worked out at a tax
// rate of `rate`, then changed by `change` and written to a new file at
// `path` as it stands.
void writeUnitFile(const QString& path, double rate,
                   const std::function<void(ProjectDocument&)>& change)
{
    QFile::remove(path);
    QString error;
    ASSERT_EQ(CreateProjectFile(path, &error), CreateProjectResult::Created) << error.toStdString();
    ProjectDocument job;
    InitializeProjectDocument(job);
    job.SystemQuotes.TaxPercentage = rate;
    const Rec::UnitPrices p = Rec::prices(Rec::Unit::Cooling, 0, job);
    *p.dealerCost = 1000;
    *p.salePrice = 1500;
    *p.ldPrice = 1500;
    Rec::quantity(Rec::Unit::Cooling, 0, job) = 1;
    job.CLGModelData[0].ModelNum = QStringLiteral("AC-1");
    RecomputeEquipmentTotals(job);
    WorkOutJobPrices(job);
    change(job);
    ASSERT_TRUE(SaveProject(job, path).ok);
}

class SummaryFigures : public MainWindowWalk
{
protected:
    MessageScript script;

    // A job of one cooling unit of `sale` (cost `cost`) taxed at `rate`, at
    // a "Profit (%)" of `profit`, saved as `name` and opened.
    QString openTaxedJob(const QString& name, Money cost, Money sale, double rate, double profit)
    {
        const QString path = gvProjectsDirectory + name;
        OpenUnitsJob(*mdi, path, {{Rec::Unit::Cooling, cost, sale, "AC-1"}}, rate, profit);
        return path;
    }

    // Save says nothing; the file then agrees with the one function and
    // opens again without a word, unchanged. Returns what it holds.
    ProjectDocument expectSavedAsWorkedOut(const QString& path)
    {
        const qsizetype before = script.messages().size();
        mdi->ActiveBar_Click("ToolSave");
        settle();
        EXPECT_EQ(script.messages().mid(before), QStringList{});
        const ProjectDocument saved = JobSavedIn(path);
        ProjectDocument worked = saved;
        WorkOutJobPrices(worked);
        EXPECT_EQ(worked.SystemQuotes, saved.SystemQuotes);
        CloseAndOpen(*mdi, path);
        EXPECT_EQ(script.messages().mid(before), QStringList{});
        EXPECT_FALSE(gvProjectChanged);
        EXPECT_EQ(SystemQuotes, saved.SystemQuotes);
        return saved;
    }
};

// Each figure the summary takes, typed into a taxed job at a Profit (%) of
// 12.5: the file holds what the one function works out for what the user
// made, and the summary showed it. A row price, the tax rate or a quantity
// typed here makes the Profit (%) 0; a total typed makes the Profit (%) it
// comes to; a Profit (%) typed prices the total.
TEST_F(SummaryFigures, EachFigureTypedIsSavedAsTheJobWorksItOut)
{
    struct Case
    {
        const char* name;
        const char* box;
        const char* typed;
        double profit; // the Profit (%) the job then holds; < 0: the one the total makes
    };
    const Case cases[] = {
        {"row price", "txtModelSalePrice", "1600", 0.0},
        {"row margin", "txtModelGrossMargin", "40", 0.0},
        {"row mark-up", "txtModelPriceMarkup", "55.5", 0.0},
        {"tax rate", "txtTaxPercentage", "6.5", 0.0},
        {"quantity", "txtCLGModelQty", "2", 0.0},
        {"Profit (%)", "txtTotalGrossMargin", "33.3", 33.3},
        {"total", "txtTotalSalePrice", "2000", -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const QString path = openTaxedJob(QStringLiteral("Typed.tlw"), 1000, 1500, 8.25, 12.5);
        FormBase* sum = OpenPriceSummary(*mdi);
        ASSERT_NE(sum, nullptr);
        TypeInto(sum, c.box, c.typed);
        ASSERT_EQ(script.messages(), QStringList{});
        const QString shownTotal = BoxText(sum, "txtTotalSalePrice");
        const QString shownTax = BoxText(sum, "txtTaxSalePrice");
        const ProjectDocument saved = expectSavedAsWorkedOut(path);
        const SystemQuotesRec& q = saved.SystemQuotes;
        EXPECT_EQ(FormatMoney(q.TotalSalePrice), shownTotal);
        EXPECT_EQ(FormatMoney(q.TaxSalePrice), shownTax);
        EXPECT_EQ(q.TotalSalePrice, RoundMoney(q.TotalSalePrice));
        if (c.profit >= 0.0)
            EXPECT_EQ(q.TotalGrossMargin, c.profit);
        else
            EXPECT_EQ(q.TotalSalePrice, 2000.0);
    }
}

// A Profit (%) typed prices a total to the cent: 33.3 % over $1,000.00 is
// $1,499.25, which the box shows and the file keeps.
TEST_F(SummaryFigures, AProfitTypedStoresItsTotalToTheCent)
{
    const QString path = openTaxedJob(QStringLiteral("Cent.tlw"), 800, 1000, 0, 0);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtTotalGrossMargin", "33.3");
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$1,499.25"));
    EXPECT_EQ(expectSavedAsWorkedOut(path).SystemQuotes.TotalSalePrice, 1499.25);
}

// A mark-up or margin typed with more decimals than a percentage shows is
// stored as the one function works it out, from the price it made (to a
// tenth), in the summary's rows and the detail window's units alike: the
// file agrees with itself and opens again without a word.
TEST_F(SummaryFigures, APercentageTypedWithMoreDecimalsIsStoredAsTheJobKeepsIt)
{
    struct Case
    {
        const char* name;
        bool detail;
        const char* box;
    };
    const Case cases[] = {
        {"summary margin", false, "txtModelGrossMargin"},
        {"summary mark-up", false, "txtModelPriceMarkup"},
        {"summary list discount", false, "txtModelListDiscount"},
        {"detail margin", true, "txtCLGGrossMargin"},
        {"detail mark-up", true, "txtCLGPriceMarkup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const QString path = openTaxedJob(QStringLiteral("Decimals.tlw"), 1000, 1500, 8.25, 0);
        FormBase* sum = OpenPriceSummary(*mdi);
        ASSERT_NE(sum, nullptr);
        FormBase* window = sum;
        if (c.detail) {
            ClickAndSettle(sum, "btnDetailedModelData");
            window = loadedWindow("frmDetailModelData");
            ASSERT_NE(window, nullptr);
        }
        TypeInto(window, c.box, "12.345");
        ASSERT_EQ(script.messages(), QStringList{});
        const SystemQuotesRec q = expectSavedAsWorkedOut(path).SystemQuotes;
        for (const double percentage :
             {q.ModelGrossMargin, q.ModelPriceMarkup, q.ModelListDiscount})
            EXPECT_EQ(percentage, ShownPercent(percentage));
    }
}

// A file whose typed total's Profit (%) is kept to a tenth (as an earlier
// edition kept it) opens with the total it holds and nothing to tell: the
// Profit (%) stands for that total in full, and Close asks nothing, as the
// user changed nothing. The job is taxed: the total is made over the rows
// and their tax.
TEST_F(SummaryFigures, AProfitKeptToATenthOpensUnchanged)
{
    const QString path = gvProjectsDirectory + QStringLiteral("Tenth.tlw");
    writeUnitFile(path, 8.25, [](ProjectDocument& job) {
        // $1,800.00 typed over rows and tax of $1,623.75: 9.7916…%, kept as
        // 9.8.
        WorkOutTypedTotal(job, 1800);
        ASSERT_EQ(job.SystemQuotes.TotalSalePrice, 1800.0);
        job.SystemQuotes.TotalGrossMargin = RoundToDecimals(job.SystemQuotes.TotalGrossMargin, 1);
        ASSERT_EQ(job.SystemQuotes.TotalGrossMargin, 9.8);
    });

    mdi->FileToOpen() = path;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(script.messages(), QStringList{});
    EXPECT_EQ(SystemQuotes.TotalSalePrice, 1800.0);
    EXPECT_EQ(FormatPercent(SystemQuotes.TotalGrossMargin), QStringLiteral("9.8"));
    EXPECT_FALSE(gvProjectChanged);
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$1,800.00"));
    EXPECT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("9.8"));
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_EQ(script.messages(), QStringList{});
    EXPECT_FALSE(gvProjectOpen);
}

// A Profit (%) refused names the total the job would store: over its rows
// and their tax, with a material line typed in the material window or
// without one.
TEST_F(SummaryFigures, ARefusedProfitNamesTheTotalWithTheTax)
{
    for (const bool lineTyped : {false, true}) {
        SCOPED_TRACE(lineTyped ? "a line typed in the material window" : "the summary alone");
        restart();
        openTaxedJob(QStringLiteral("Refused.tlw"), 100000, 151000, 10, 0);
        FormBase* sum = OpenPriceSummary(*mdi);
        ASSERT_NE(sum, nullptr);
        // Rows of $151,000 and their tax of $15,100.
        Money withTax = 166100;
        if (lineTyped) {
            FormBase* materials = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
            ASSERT_NE(materials, nullptr);
            auto* tax = materials->findChild<QCheckBox*>(QStringLiteral("chkTax_0"));
            ASSERT_NE(tax, nullptr);
            TypeInto(materials, "txtItemQty_0", "1");
            TypeInto(materials, "txtSalePrice_0", "1000", false);
            withTax += tax->isChecked() ? 1100 : 1000;
        }
        const qsizetype before = script.messages().size();
        TypeInto(sum, "txtTotalGrossMargin", "99.9");
        const QStringList told = script.messages().mid(before);
        ASSERT_EQ(told.size(), 1) << told.join("|").toStdString();
        EXPECT_TRUE(told[0].startsWith(
            QStringLiteral("A Profit (%) of 99.9 would make the total sale price %1.")
                .arg(FormatMoney(RoundMoney(withTax * 1000)))))
            << told[0].toStdString();
    }
}

// A file whose sum beyond the largest amount (its total list price) follows
// its rows, beside a total that does not: the message names the sum with the
// total, each with what the file held and what it is now.
TEST_F(SummaryFigures, ASumHeldBeyondTheLimitIsNamed)
{
    const QString path = gvProjectsDirectory + QStringLiteral("Sum.tlw");
    writeUnitFile(path, 0, [](ProjectDocument& job) {
        job.SystemQuotes.TotalSalePrice = 1600;
        job.SystemQuotes.TotalLDPrice = 200000000;
    });

    mdi->FileToOpen() = path;
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_TRUE(gvProjectOpen);
    ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    const QString message = script.messages()[0];
    EXPECT_TRUE(message.contains(QStringLiteral("the total sale price: $1,600.00 in the file, now "
                                                "$1,500.00")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("the total list price: $200,000,000.00 in the "
                                                "file, now %1")
                                     .arg(FormatMoney(SystemQuotes.TotalLDPrice))))
        << message.toStdString();
}

} // namespace
