#pragma once

// A priced job whose system 1 already holds a cooling and a heating unit,
// each with figures and data of its own, and whose price carries a "Profit
// (%)", for the walks that bring other models into it: what the old units
// carried must not stay with the new models, and the totals must be those of
// what the job then holds, with the profit it had.

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "ProposalOutputs.h"

#include "pricing/JobTotals.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"

#include <QStringList>

// The old units' texts and figures, as the documents would print them.
inline QStringList OldUnitMarks()
{
    return {"OLD-AC-48", "Old split 4 ton", "9 yr coil",   "460V 3ph", "AH-OLD",
            "3,333.33",  "OLD-FN-99",       "Old furnace", "2,222.99", "7 yr exch"};
}

// The "Profit (%)" typed into the priced job's summary.
constexpr double kPricedJobProfit = 10.0;

// The model database the priced job's units and default name: the shipped
// one, which the walks install.
inline QString PricedJobModels()
{
    return gvCommonDirectory + "Frostel.mdb";
}

inline void WritePricedJob(const QString& path, bool taxLabour = true)
{
    ProjectDocument p;
    InitializeProjectDocument(p);
    {
        p.GPDProjectFormat.Title = QStringLiteral("Priced job");
        p.GPDProjectFormat.TaxLabor = taxLabour;
        p.GPDProjectFormat.DefaultDB = PricedJobModels();
        p.SystemQuotes.TaxPercentage = 6.5F;
        CLGModelRec& c = p.CLGModelData[0];
        c.DB = PricedJobModels();
        c.ModelNum = QStringLiteral("OLD-AC-48");
        c.ModelDesc = QStringLiteral("Old split 4 ton");
        c.ModelType = QStringLiteral("Air Conditioner");
        c.ModelQty = 1;
        c.Coil = QStringLiteral("9 yr coil");
        c.Electrical = QStringLiteral("460V 3ph");
        c.AirHandler = QStringLiteral("AH-OLD");
        c.Height = 44;
        c.Weight = 321;
        HTGModelRec& h = p.HTGModelData[0];
        h.DB = PricedJobModels();
        h.ModelNum = QStringLiteral("OLD-FN-99");
        h.ModelDesc = QStringLiteral("Old furnace");
        h.ModelType = QStringLiteral("Furnace");
        h.ModelQty = 1;
        h.WarrantyOnHeatExchanger = QStringLiteral("7 yr exch");
        ModelInfoRec& m = p.ModelInfo[0];
        m.CLGModelDealerCost = 2100;
        m.CLGModelDealerOverride = 2050;
        m.CLGSalePrice = 3333.33F;
        m.CLGModelListDiscount = 10;
        m.HTGModelDealerCost = 1500;
        m.HTGModelDealerOverride = 1400;
        m.HTGSalePrice = 2222.99F;
        CalcModelLDPrices(m);
        MaterialRec& line = p.Materials[0];
        line.ItemQty = 2;
        line.Description = QStringLiteral("Line set");
        line.Tax = 1;
        line.UnitCst = 40;
        line.SalePrice = 110;
        LaborListItem& l = p.Labor[0];
        l.QtyHrs = 4;
        l.LaborDescription = QStringLiteral("Change-out");
        l.LaborPerHour = 45;
        l.LaborCost = 180;
        l.LaborPrice = 260;
        StoreMaterialTotals(std::span<const MaterialRec>(p.Materials), p);
        StoreLaborTotals(p);
        StoreEquipmentTotals(p);
        TypeProfitPercent(p, kPricedJobProfit);
    }
    QString error;
    ASSERT_EQ(CreateProjectFile(path, &error), CreateProjectResult::Created) << error.toStdString();
    const SaveProjectResult saved = SaveProject(p, path);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
}

// Fails for every mark of the old units the text holds.
inline void ExpectNoOldUnitMarks(const QString& text, const std::string& what)
{
    for (const QString& mark : OldUnitMarks())
        EXPECT_FALSE(text.contains(mark)) << what << ": " << mark.toStdString();
}

// Opens the priced job through the main window.
inline void OpenPricedJob(frmMDI& mdi, const QString& job)
{
    mdi.FileToOpen() = job;
    mdi.mnuFileOpen_Click();
    settle();
    ASSERT_EQ(gvProjectFileName, job);
}

// Saves the open job to its file, closes it and opens it again; the job read
// back holds the totals of its own lines with the "Profit (%)" it keeps.
inline void SaveAndReopenPricedJob(frmMDI& mdi, MessageScript& script, const QString& job,
                                   double keptProfit = kPricedJobProfit)
{
    script.file(job);
    mdi.ActiveBar_Click("ToolSave");
    settle();
    CloseAndOpen(mdi, job);
    ASSERT_EQ(gvProjectFileName, job);
    ExpectTotalsDerivedFromLines(gvProject, "Job.tlw", keptProfit);
}

// Fails for every mark of the old units that the sales proposal, as PDF and
// as the word-processor file "Job.docx", prints.
inline void ExpectNoOldUnitMarksInProposals()
{
    ExpectNoOldUnitMarks(ProposalPdfText(), "PDF");
    ExpectNoOldUnitMarks(ProposalDocxText(gvProjectsDirectory + "Job.docx"), "docx");
}
