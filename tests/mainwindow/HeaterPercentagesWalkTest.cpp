// A water heater's price typed into the detail window, the water-heater
// window or both, through the main window: whichever window stores it, the
// file holds the price with the margin and mark-up it makes.

#include "MainWindowSession.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "pricing/JobPrices.h"
#include "pricing/PricingRecords.h"
#include "project/Project.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"
#include "values/Values.h"

#include <QStringList>

#include <vector>

namespace {

class HeaterPercentagesWalk : public MainWindowWalk
{
protected:
    MessageScript script;
};

// The price typed in the detail window, the water-heater window, or both in
// either order (the one typed last standing), taken by Save or by the
// water-heater window's Close: the file holds the price at its own margin and
// mark-up, the job's figures as the program works them out, and it opens
// again without a word.
TEST_F(HeaterPercentagesWalk, TheFileHoldsThePriceWithTheMarginAndMarkUpItMakes)
{
    enum class Where
    {
        Detail,
        Heater
    };
    struct Typed
    {
        Where where;
        const char* price;
    };
    const struct
    {
        const char* name;
        std::vector<Typed> typed;
        bool closeHeater; // the water-heater window's Close before Save
        Money price;
        double margin;
        double markUp;
    } cases[] = {
        {"detail then water heater",
         {{Where::Detail, "2500"}, {Where::Heater, "2000"}},
         false,
         2000,
         60.0,
         150.0},
        {"water heater then detail",
         {{Where::Heater, "2000"}, {Where::Detail, "2500"}},
         false,
         2500,
         68.0,
         212.5},
        {"water heater alone", {{Where::Heater, "2000"}}, false, 2000, 60.0, 150.0},
        {"water heater alone, closed", {{Where::Heater, "2000"}}, true, 2000, 60.0, 150.0},
    };
    const QString path = gvProjectsDirectory + "Heater.tlw";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // A water heater of $1,000 (cost $800).
        OpenUnitsJob(*mdi, path, {{Rec::Unit::WaterHeater, 800, 1000, "WH-40"}});
        FormBase* sum = OpenPriceSummary(*mdi);
        ASSERT_NE(sum, nullptr);
        ClickAndSettle(sum, "btnDetailedModelData");
        FormBase* detail = loadedWindow("frmDetailModelData");
        FormBase* heater = OpenByTool(*mdi, "ToolHotWater", "frmWHInfo");
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(heater, nullptr);
        for (const Typed& t : c.typed) {
            if (t.where == Where::Detail)
                TypeInto(detail, "txtWHSalesPrice", QString::fromLatin1(t.price));
            else
                TypeInto(heater, "txtPrice", QString::fromLatin1(t.price));
        }
        if (c.closeHeater)
            ClickAndSettle(heater, "btnClose");
        ProjectDocument saved = SavedSilently(*mdi, script, path);
        const ModelInfoRec& p = saved.ModelInfo[0];
        EXPECT_EQ(p.WHSalePrice, c.price);
        EXPECT_EQ(FormatPercent(p.WHModelGrossMargin), FormatPercent(c.margin));
        EXPECT_EQ(FormatPercent(p.WHModelPriceMarkup), FormatPercent(c.markUp));
        EXPECT_EQ(saved.SystemQuotes.ModelSalePrice, c.price);
        const SystemQuotesRec held = saved.SystemQuotes;
        WorkOutJobPrices(saved);
        EXPECT_EQ(saved.SystemQuotes, held);

        const qsizetype saving = script.messages().size();
        CloseAndOpen(*mdi, path);
        EXPECT_EQ(script.messages().mid(saving), QStringList{});
    }
}

} // namespace
