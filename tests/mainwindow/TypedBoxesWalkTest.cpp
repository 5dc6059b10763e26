// What the user typed into the price summary, through the main window: a
// Save takes what is typed and not left, or refuses it aloud, whichever
// window holding a typed line of its own is written back first, and never
// shows the records over a box the user is typing in. A Profit (%) a refusal
// keeps is the one the job held, and leaving the tax rate as it was changes
// nothing.

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "pricing/JobPrices.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"
#include "values/Values.h"

#include <QFile>

#include <functional>
#include <ostream>

namespace {

const QString kProfitRefused =
    QStringLiteral("A total can be at most $99,999,999.99.  The Profit (%) is kept.");

// The windows besides the summary that keep a typed line until they store it.
enum class Holder
{
    Materials,
    Labour,
    Detail
};

// What is typed into the summary and not left before the Save.
enum class Typed
{
    Profit,   // a Profit (%) of 99.9, which the job's total cannot take
    ModelSale // a Model row sale price of $160,000
};

struct SaveCase
{
    const char* name;
    Holder holder;
    Typed typed;
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

const SaveCase kSaveCases[] = {
    {"ProfitMaterialsFirst", Holder::Materials, Typed::Profit},
    {"ProfitLabourFirst", Holder::Labour, Typed::Profit},
    {"ProfitDetailFirst", Holder::Detail, Typed::Profit},
    {"ModelSaleMaterialsFirst", Holder::Materials, Typed::ModelSale},
    {"ModelSaleLabourFirst", Holder::Labour, Typed::ModelSale},
    {"ModelSaleDetailFirst", Holder::Detail, Typed::ModelSale},
};

ProjectDocument savedJob(const QString& path)
{
    ProjectDocument saved;
    InitializeProjectDocument(saved);
    EXPECT_TRUE(LoadProject(saved, path).loaded()) << path.toStdString();
    return saved;
}

Money rows(const SystemQuotesRec& q)
{
    return RoundMoney(q.ModelSalePrice + q.TaxMatSalePrice + q.NonTaxSalePrice + q.LaborSalePrice);
}

class TypedBoxes : public MainWindowWalk
{
protected:
    MessageScript script;

    // A cooling unit of $150,000 taxed at 8.875 % without a profit:
    // $163,312.50. The main window opens it from the file `name` and the
    // price summary is shown.
    FormBase* openJob(const QString& name = QStringLiteral("Typed.tlw"))
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        GPDProjectFormat.Title = QStringLiteral("Typed job");
        GPDProjectFormat.TaxLabor = true;
        SystemQuotes.TaxPercentage = 8.875;
        PriceFirstSystemUnit(Rec::Unit::Cooling, 100000, 150000);
        Rec::clg(0).ModelNum = QStringLiteral("AC-150");
        Rec::clg(0).ModelType = QStringLiteral("Air Conditioner");
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        QFile::remove(gvProjectsDirectory + name);
        SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + name);
        EXPECT_EQ(FormatMoney(SystemQuotes.TotalSalePrice), QStringLiteral("$163,312.50"));
        return OpenPriceSummary(*mdi);
    }

    // A job of one labour line, an hour at `price`, without tax, its
    // figures as `adjust` leaves them; the main window opens it from the
    // file `name`.
    void openLabourJob(Money price, const QString& name, const std::function<void()>& adjust = {})
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        SystemQuotes.TaxPercentage = 0;
        LaborListItem& line = Labor[0];
        line.QtyHrs = 1;
        line.LaborDescription = QStringLiteral("Install");
        line.LaborPerHour = line.LaborCost = line.LaborPrice = price;
        StoreLaborTotals();
        if (adjust)
            adjust();
        SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + name);
    }

    // The holder's window with a line typed and left, not yet stored: $1,000
    // more for the job; for the detail window with a price, the unit's sale
    // price $1,000 higher, else its description.
    FormBase* typeLine(Holder holder, bool priced, FormBase* sum)
    {
        FormBase* window = nullptr;
        switch (holder) {
        case Holder::Materials:
            window = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
            TypeInto(window, "txtItemQty_0", "1");
            TypeInto(window, "txtSalePrice_0", "1000");
            break;
        case Holder::Labour:
            window = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
            TypeInto(window, "txtQtyHrs_0", "1");
            TypeInto(window, "txtLaborPrice_0", "1000");
            break;
        case Holder::Detail:
            ClickAndSettle(sum, "btnDetailedModelData");
            window = loadedWindow("frmDetailModelData");
            if (priced)
                TypeInto(window, "txtCLGSalePrice", "151000");
            else
                TypeInto(window, "txtCLGModelDesc", "Rooftop unit");
            break;
        }
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Types into the summary and goes straight to the Save tool, the box not
    // left; `first`, when given, is written back before the Save.
    void typeAndSave(FormBase* sum, Typed typed, FormBase* first)
    {
        const char* box = typed == Typed::Profit ? "txtTotalGrossMargin" : "txtModelSalePrice";
        const QString keys =
            typed == Typed::Profit ? QStringLiteral("99.9") : QStringLiteral("160000");
        TypeInto(sum, box, keys, false);
        if (first) {
            first->WriteBackFields();
            // The box the user is in still shows what was typed.
            EXPECT_EQ(BoxText(sum, box), keys);
        }
        mdi->ActiveBar_Click("ToolSave");
        settle();
    }

    // The file as the Save left it, the summary showing the same.
    void expectSaved(FormBase* sum, const QString& path, Holder holder, Typed typed,
                     const qsizetype shownBefore)
    {
        const ProjectDocument saved = savedJob(path);
        const SystemQuotesRec& q = saved.SystemQuotes;
        const QStringList shown = script.messages().mid(shownBefore);
        const bool rowTyped = typed == Typed::ModelSale;
        const bool lineTyped = holder != Holder::Detail || !rowTyped;
        if (rowTyped) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
        } else {
            ASSERT_EQ(shown.size(), 1) << shown.join("|").toStdString();
            EXPECT_TRUE(
                shown[0].startsWith(QStringLiteral("A Profit (%) of 99.9 would make the total")))
                << shown[0].toStdString();
            EXPECT_TRUE(shown[0].endsWith(kProfitRefused)) << shown[0].toStdString();
        }
        EXPECT_EQ(q.ModelSalePrice, rowTyped                   ? 160000.0
                                    : holder == Holder::Detail ? 151000.0
                                                               : 150000.0);
        EXPECT_EQ(rows(q), (rowTyped ? 160000.0 : 150000.0) + (lineTyped ? 1000.0 : 0.0));
        EXPECT_EQ(q.TotalGrossMargin, 0.0);
        EXPECT_EQ(q.TotalSalePrice, RoundMoney(rows(q) + q.TaxSalePrice));
        EXPECT_EQ(q.TaxSalePrice, RoundMoney(rows(q) * 0.08875));
        if (holder == Holder::Detail && rowTyped)
            EXPECT_EQ(saved.CLGModelData[0].ModelDesc.trimmed(), QStringLiteral("Rooftop unit"));
        EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), FormatMoney(q.TotalSalePrice));
        // The box the user is in still shows what was typed; a Profit (%)
        // refused put its box back.
        EXPECT_EQ(BoxText(sum, "txtModelSalePrice"),
                  rowTyped ? QStringLiteral("160000") : FormatMoney(q.ModelSalePrice));
        EXPECT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("0.0"));
    }
};

class TypedAndSaved : public TypedBoxes, public ::testing::WithParamInterface<SaveCase>
{
};

// The window holding the typed line is written back before anything else:
// the summary's box the user is in is still taken or refused aloud, never
// priced unchecked and never shown over.
TEST_P(TypedAndSaved, WhicheverWindowIsWrittenBackFirst)
{
    const SaveCase& c = GetParam();
    FormBase* sum = openJob();
    ASSERT_NE(sum, nullptr);
    FormBase* holder = typeLine(c.holder, c.typed == Typed::Profit, sum);
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    typeAndSave(sum, c.typed, holder);
    expectSaved(sum, gvProjectFileName, c.holder, c.typed, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, TypedAndSaved, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Save tool alone, again and again with new windows: every Save ends
// alike.
TEST_F(TypedBoxes, EverySaveWritesTheWindowsBackAlike)
{
    for (int round = 0; round < 24; ++round) {
        const SaveCase& c = kSaveCases[round % std::size(kSaveCases)];
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << c.name);
        const qsizetype before = script.messages().size();
        FormBase* sum = openJob(QStringLiteral("Typed%1.tlw").arg(round));
        ASSERT_NE(sum, nullptr);
        FormBase* holder = typeLine(c.holder, c.typed == Typed::Profit, sum);
        ASSERT_NE(holder, nullptr);
        typeAndSave(sum, c.typed, nullptr);
        expectSaved(sum, gvProjectFileName, c.holder, c.typed, before);
        mdi->ActiveBar_Click("ToolClose");
        settle();
        ASSERT_FALSE(gvProjectOpen);
    }
}

// A Profit (%) of 50 typed into the summary over rows of $40,000,000 makes
// a total of $80,000,000, and a labour line typed afterwards is tried with
// it: $60,000,000 of rows would make $120,000,000.00, refused as the line is
// left, and nothing beyond the largest amount is stored.
TEST_F(TypedBoxes, AChangeIsTriedWithTheProfitTheSummaryPricesItWith)
{
    openLabourJob(40000000, QStringLiteral("Margin.tlw"));
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtTotalGrossMargin", "50");
    ASSERT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$80,000,000.00"));
    FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    TypeInto(labour, "txtLaborPrice_0", "60000000");
    ClickAndSettle(labour, "btnClose");
    ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_TRUE(script.messages()[0].startsWith(
        QStringLiteral("The total sale price would be $120,000,000.00.  ")));
    EXPECT_EQ(SystemQuotes.TotalSalePrice, 80000000.0);
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$80,000,000.00"));
}

// A Profit (%) refused keeps the one the job held, exactly: 10 typed over
// rows of $1,000 makes $1,111.11, and a labour line of $9,000,000 afterwards
// makes $10,000,000.00, not a total of a margin worked out from the cents.
TEST_F(TypedBoxes, ARefusedProfitKeepsTheOneHeld)
{
    openLabourJob(1000, QStringLiteral("Held.tlw"));
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    TypeInto(sum, "txtTotalGrossMargin", "10");
    ASSERT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$1,111.11"));
    const QString held = BoxText(sum, "txtTotalGrossMargin");
    TypeInto(sum, "txtTotalGrossMargin", "100");
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("A Profit (%) must be less than 100% "
                                                            "(99.9% at most).  The Profit (%) is "
                                                            "kept.")});
    EXPECT_EQ(BoxText(sum, "txtTotalGrossMargin"), held);
    EXPECT_EQ(SystemQuotes.TotalGrossMargin, 10.0);
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$1,111.11"));
    FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    TypeInto(labour, "txtLaborPrice_0", "9000000");
    ClickAndSettle(labour, "btnClose");
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$10,000,000.00"));
    mdi->ActiveBar_Click("ToolSave");
    settle();
    const SystemQuotesRec saved = savedJob(gvProjectFileName).SystemQuotes;
    EXPECT_EQ(saved.TotalSalePrice, 10000000.0);
    EXPECT_EQ(saved.TotalGrossMargin, 10.0);
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
}

// The same with a Profit (%) read from the file: the box shows "10.0", and a
// refusal keeps the 10 the job held, not the margin of the rounded $1,111.11.
TEST_F(TypedBoxes, ARefusedProfitReadFromTheFileKeepsTheOneHeld)
{
    openLabourJob(1000, QStringLiteral("HeldRead.tlw"), [] {
        SystemQuotes.TotalGrossMargin = 10;
        SystemQuotes.TotalSalePrice = 1111.11;
    });
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    ASSERT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("10.0"));
    ASSERT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$1,111.11"));
    TypeInto(sum, "txtTotalGrossMargin", "100");
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("A Profit (%) must be less than 100% "
                                                            "(99.9% at most).  The Profit (%) is "
                                                            "kept.")});
    EXPECT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("10.0"));
    EXPECT_EQ(SystemQuotes.TotalGrossMargin, 10.0);
    FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    TypeInto(labour, "txtLaborPrice_0", "9000000");
    ClickAndSettle(labour, "btnClose");
    EXPECT_EQ(BoxText(sum, "txtTotalSalePrice"), QStringLiteral("$10,000,000.00"));
    EXPECT_EQ(SystemQuotes.TotalSalePrice, 10000000.0);
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
}

// Leaving the tax rate as it was, entered or retyped alike, changes nothing:
// the job keeps its Profit (%) and its total. A new rate prices the rows and
// tax afresh, as it always has.
TEST_F(TypedBoxes, LeavingTheTaxRateUnchangedChangesNothing)
{
    const struct
    {
        const char* name;
        const char* typed; // nothing typed: the box is entered and left
        bool changed;
    } leaves[] = {
        {"entered and left", "", false},
        {"the same rate retyped", "8.875", false},
        {"the same rate with a trailing zero", "8.8750", false},
        {"a new rate", "7", true},
    };
    for (const auto& l : leaves) {
        SCOPED_TRACE(l.name);
        restart();
        FormBase* sum = openJob(QStringLiteral("Tax.tlw"));
        ASSERT_NE(sum, nullptr);
        TypeInto(sum, "txtTotalGrossMargin", "10");
        const SystemQuotesRec before = SystemQuotes;
        ASSERT_EQ(before.TotalGrossMargin, 10.0);
        const QStringList shown = BoxTexts(sum);
        TypeInto(sum, "txtTaxPercentage", QString::fromLatin1(l.typed));
        if (l.changed) {
            EXPECT_EQ(SystemQuotes.TaxPercentage, 7.0);
            EXPECT_EQ(SystemQuotes.TotalSalePrice, RoundMoney(150000 * 1.07));
        } else {
            EXPECT_EQ(BoxTexts(sum), shown);
            EXPECT_EQ(SystemQuotes.TotalGrossMargin, 10.0);
            EXPECT_EQ(SystemQuotes.TotalSalePrice, before.TotalSalePrice);
            EXPECT_EQ(SystemQuotes.TaxPercentage, before.TaxPercentage);
        }
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

} // namespace
