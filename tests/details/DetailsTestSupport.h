/*
 * Gives the detail window tests a common starting point and a readable way to compare projects.
 * The fixture resets the global project, creates a working file and, when a test ends, unloads the
 * forms. A test that needs priced equipment then calls the static filler, which writes straight
 * into the global records. The filler clears nothing, so it counts on the reset for the fields it
 * leaves alone. The comparison is a free function that works on two project values and changes
 * neither.
 */
#pragma once

#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "pricing/EquipmentTotals.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/WorkingCopy.h"
#include "ui/FormBase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>

#include <ostream>
#include <string>

// The record groups in which two projects differ ("" when none), so that a
// failed comparison says where to look.
inline std::string DifferingRecords(const ProjectDocument& a, const ProjectDocument& b)
{
    std::string groups;
    // Names are joined in checking order: if SystemQuotes and the model record at index 2 differ,
    // the result is "SystemQuotes, ModelInfo2".
    const auto note = [&groups](bool same, const char* name) {
        if (!same)
            groups += std::string(groups.empty() ? "" : ", ") + name;
    };
    note(a.GPDProjectFormat == b.GPDProjectFormat, "GPDProjectFormat");
    note(a.SystemQuotes == b.SystemQuotes, "SystemQuotes");
    // One index serves five arrays in both projects, so each must hold at least as many elements
    // as a.SystemInfo. The numbers count from 0: ModelInfo2 belongs to system 3.
    for (std::size_t i = 0; i < a.SystemInfo.size(); ++i) {
        const std::string n = std::to_string(i);
        // The joined name is a temporary that lives until the call ends; note copies its text into
        // groups, so no pointer to it is kept.
        note(a.SystemInfo[i] == b.SystemInfo[i], ("SystemInfo" + n).c_str());
        note(a.ModelInfo[i] == b.ModelInfo[i], ("ModelInfo" + n).c_str());
        note(a.CLGModelData[i] == b.CLGModelData[i], ("CLGModelData" + n).c_str());
        note(a.HTGModelData[i] == b.HTGModelData[i], ("HTGModelData" + n).c_str());
        note(a.WHModelData[i] == b.WHModelData[i], ("WHModelData" + n).c_str());
    }
    note(a.Materials == b.Materials && a.Labor == b.Labor, "Materials or Labor");
    note(a.FootNotes == b.FootNotes && a.AccRptFootNotes == b.AccRptFootNotes, "FootNotes");
    return groups;
}

// A fresh project with a working copy for each test, system 1 shown.
class DetailsTest : public TallixTest
{
protected:
    DetailsTest()
    {
        gvProject = ProjectDocument{};
        SystemQuotes.TaxPercentage = 8.25F;
        CurrentSystem = 0;
        gvWorkingFileName = dataRoot.file("Job.tmp");
        QString error;
        // ASSERT macros return from the function and so cannot be used in a constructor. With
        // EXPECT a failure is recorded with its reason, and the test body still runs.
        EXPECT_EQ(CreateProjectFile(gvWorkingFileName, &error), CreateProjectResult::Created)
            << error.toStdString();
    }

    ~DetailsTest() override
    {
        Forms::unloadAll();
        // deleteLater only posts an event, which needs an event loop to deliver it. Sending these
        // events for all objects (nullptr) deletes what is waiting before the TallixTest part of
        // the fixture is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Five priced systems: cooling and heating units in every system, a water
    // heater in systems 1, 3 and 5, quantities from 0 to 3, operating costs,
    // percentages that the prices do not reproduce exactly, an override of 0
    // and a list discount; the equipment totals derived from them.
    static void PriceFiveSystems()
    {
        for (int i = 0; i < NumberOfSystems; ++i) {
            const auto s = static_cast<std::size_t>(i);
            const float f = static_cast<float>(i);
            ModelInfoRec& p = ModelInfo[s];
            p.CLGModelDealerCost = 1000.0F + 125.5F * f;
            // System 4 (i = 3) gets the 0; the others get 950, 1050, 1150 and 1350.
            p.CLGModelDealerOverride = i == 3 ? 0.0F : 950.0F + 100.0F * f;
            // For system 1, the override of 950 and the price of 1500 would give a margin of 36.7
            // and a mark-up of 57.9, so a recalculation shows up against these values.
            p.CLGModelGrossMargin = 23.456F;
            p.CLGModelPriceMarkup = 31.7F;
            p.CLGModelListDiscount = i == 1 ? 10.0F : 0.0F;
            p.CLGSalePrice = 1500.0F + 33.333F * f;
            p.HTGModelDealerCost = 500.0F + 10.0F * f;
            p.HTGModelDealerOverride = 480.0F;
            p.HTGModelGrossMargin = 40.0F;
            p.HTGSalePrice = 800.0F;
            CLGModelRec& clg = CLGModelData[s];
            clg.DB = QStringLiteral("/models/Acme.mdb");
            clg.ModelNum = QStringLiteral("AC-%1").arg(100 + i);
            clg.ModelType = QStringLiteral("Air Conditioner");
            clg.ModelDesc = QStringLiteral("Hi-EFF Series");
            // The quantities come out as 1, 2, 3, 1 and 0: system 5 has a model number but no
            // units.
            clg.ModelQty = static_cast<qint16>(i == 4 ? 0 : 1 + i % 3);
            clg.Cap = 36000.457F;
            clg.EFF = 14.5F;
            clg.AirHandler = QStringLiteral("AH-2");
            clg.Electrical = QStringLiteral("240V, 30A, 50HZ");
            clg.Height = 34.5F;
            clg.Notes = QStringLiteral("Downstairs");
            HTGModelRec& htg = HTGModelData[s];
            htg.DB = QStringLiteral("/models/Acme.mdb");
            htg.ModelNum = QStringLiteral("FU-%1").arg(80 + i);
            htg.ModelType = QStringLiteral("Furnace");
            htg.ModelQty = 1;
            htg.Cap = 80.0F;
            htg.EFF = 95.0F;
            htg.ElecBackup = 5.0F;
            htg.FuelType = QStringLiteral("Natural Gas");
            if (i % 2 == 0) {
                p.WHModelDealerCost = 300.0F;
                p.WHModelDealerOverride = 290.0F;
                p.WHModelPriceMarkup = 50.0F;
                p.WHSalePrice = 450.0F;
                // A price of 450 after a discount of 10 belongs to a list price of 500 (450 /
                // 0.9).
                p.WHModelListDiscount = 10.0F;
                WHModelRec& wh = WHModelData[s];
                wh.ModelNum = QStringLiteral("WH-%1").arg(40 + i);
                wh.ModelType = QStringLiteral("Water Heater");
                // i / 2 is 0, 1 and 2 here, so systems 1, 3 and 5 get 1, 2 and 3 water heaters.
                wh.ModelQty = static_cast<qint16>(1 + i / 2);
                wh.StorVol = 40.0F;
                wh.EFF = 0.62F;
                wh.FuelType = QStringLiteral("Propane");
            }
            SystemInfoRec& info = SystemInfo[s];
            info.CLGOpCostforSystem = 1200.0F + f;
            // Gives 2, 3, 4, 0 and 1, never the system's own index, whereas heating and water
            // heating below use i itself.
            info.CLGSystemSelected = static_cast<qint16>((i + 2) % 5);
            info.CLGProposedOpCost = 900.0F;
            info.CLGOpCostSavings = 300.0F;
            info.HTGOpCostforSystem = 700.0F;
            info.HTGSystemSelected = static_cast<qint16>(i);
            info.WHOpCostforSystem = 220.0F;
            info.WHSystemSelected = static_cast<qint16>(i);
        }
        // The list prices as loading the project computes them.
        for (ModelInfoRec& p : ModelInfo)
            CalcModelLDPrices(p);
        // Has to follow both loops, so that the quantities and unit prices are in place when the
        // totals are derived.
        RecomputeEquipmentTotals();
        // Plain inputs set after the last calculation here: a test that wants a tax including them
        // must trigger that itself.
        SystemQuotes.TaxMatSalePrice = 200.0F;
        SystemQuotes.LaborSalePrice = 300.0F;
    }
};
