#pragma once

// The check that a project's stored price totals are the ones the program
// derives from its own units and lines: every total, to the cent, and every
// row's percentages as the price summary shows them.

#include "materialwindows/QuoteCalcs.h"
#include "pricing/SummaryViews.h"
#include "project/Project.h"
#include "pricing/PricingFormulas.h"

#include <gtest/gtest.h>

#include <string>

// The price totals the program works out for the document's units and lines:
// what closing its material and labour windows and applying its models
// store.
inline SystemQuotesRec DerivedQuotes(ProjectDocument document)
{
    StoreMaterialTotals(std::span<const MaterialRec>(document.Materials), document);
    StoreLaborTotals(document);
    StoreEquipmentTotals(document);
    return document.SystemQuotes;
}

// Fails the calling test for each stored total or percentage that is not
// the derived one; `what` names the project in the failures.
inline void ExpectTotalsDerivedFromLines(const ProjectDocument& document,
                                         const std::string& what = {})
{
    const SystemQuotesRec d = DerivedQuotes(document);
    const SystemQuotesRec& s = document.SystemQuotes;
    struct Figure
    {
        const char* name;
        double stored;
        double derived;
    };
    const Figure money[] = {
        {"ModelDealerCost", s.ModelDealerCost, d.ModelDealerCost},
        {"ModelDealerOverride", s.ModelDealerOverride, d.ModelDealerOverride},
        {"ModelSalePrice", s.ModelSalePrice, d.ModelSalePrice},
        {"ModelLDPrice", s.ModelLDPrice, d.ModelLDPrice},
        {"TaxMatDealerCost", s.TaxMatDealerCost, d.TaxMatDealerCost},
        {"TaxMatSalePrice", s.TaxMatSalePrice, d.TaxMatSalePrice},
        {"TaxMatLDPrice", s.TaxMatLDPrice, d.TaxMatLDPrice},
        {"NonTaxDealerCost", s.NonTaxDealerCost, d.NonTaxDealerCost},
        {"NonTaxSalePrice", s.NonTaxSalePrice, d.NonTaxSalePrice},
        {"NonTaxLDPrice", s.NonTaxLDPrice, d.NonTaxLDPrice},
        {"LaborDealerCost", s.LaborDealerCost, d.LaborDealerCost},
        {"LaborSalePrice", s.LaborSalePrice, d.LaborSalePrice},
        {"LaborLDPrice", s.LaborLDPrice, d.LaborLDPrice},
        {"TaxSalePrice", s.TaxSalePrice, d.TaxSalePrice},
        {"TotalDealerCost", s.TotalDealerCost, d.TotalDealerCost},
        {"TotalDealerOverride", s.TotalDealerOverride, d.TotalDealerOverride},
        {"TotalSalePrice", s.TotalSalePrice, d.TotalSalePrice},
        {"Profit", s.Profit, d.Profit},
        {"TotalLDPrice", s.TotalLDPrice, d.TotalLDPrice},
    };
    for (const Figure& f : money)
        EXPECT_EQ(FormatMoney(f.stored).toStdString(), FormatMoney(f.derived).toStdString())
            << what << " " << f.name;
    const Figure percentages[] = {
        {"ModelGrossMargin", s.ModelGrossMargin, d.ModelGrossMargin},
        {"ModelPriceMarkup", s.ModelPriceMarkup, d.ModelPriceMarkup},
        {"ModelListDiscount", s.ModelListDiscount, d.ModelListDiscount},
        {"TotalGrossMargin", s.TotalGrossMargin, d.TotalGrossMargin},
        {"TotalPriceMarkup", s.TotalPriceMarkup, d.TotalPriceMarkup},
    };
    for (const Figure& f : percentages)
        EXPECT_EQ(FormatPercent(f.stored).toStdString(), FormatPercent(f.derived).toStdString())
            << what << " " << f.name;
}
