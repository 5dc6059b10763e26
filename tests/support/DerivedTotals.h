#pragma once

// The check that a project's stored price totals are the ones the program
// derives from its own units and lines: every total, to the cent, and every
// row's percentages as the price summary shows them.

#include "pricing/JobTotals.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// One unit of system 1 of the open project at `cost` and `sale`, its list
// price the sale price and its percentages those of the two.
inline void PriceFirstSystemUnit(Rec::Unit unit, Money cost, Money sale)
{
    const Rec::UnitPrices p = Rec::prices(unit, 0);
    *p.dealerCost = cost;
    *p.salePrice = sale;
    *p.ldPrice = sale;
    *p.grossMargin = CalcGrossMargin(cost, sale).value;
    *p.priceMarkup = CalcPriceMarkup(cost, sale).value;
    Rec::quantity(unit, 0) = 1;
}

// The total a job's subtotal and tax give with its "Profit (%)": raised so
// that the profit is that share of the total; subtotal plus tax for a job
// without a profit or with one of 100 % or more, which prices nothing.
inline Money TotalWithProfit(Money rowsWithTax, double profitPercent)
{
    if (profitPercent == 0.0 || !(profitPercent < 100.0))
        return rowsWithTax;
    return RoundMoney(rowsWithTax / (1.0 - profitPercent / 100.0));
}

// What "Profit (%)" typed into the price summary leaves in a document whose
// rows and tax are its own: the percentage, and the total it gives over
// them.
inline void TypeProfitPercent(ProjectDocument& document, double profitPercent)
{
    SystemQuotesRec& q = document.SystemQuotes;
    const Money subtotal =
        RoundMoney(q.ModelSalePrice + q.TaxMatSalePrice + q.NonTaxSalePrice + q.LaborSalePrice);
    q.TotalGrossMargin = profitPercent;
    q.TotalSalePrice = TotalWithProfit(RoundMoney(subtotal + q.TaxSalePrice), profitPercent);
}

// The price totals the program works out for the document's units and
// lines. The groups are what closing its material and labour windows and
// applying its models store; the tax, total, profit and total list price
// are worked out here by hand from those groups, the tax rate and the job's
// "Profit (%)", which it keeps: the one given, else the one it holds.
inline SystemQuotesRec DerivedQuotes(ProjectDocument document,
                                     std::optional<double> keptProfit = std::nullopt)
{
    const double profitPercent = keptProfit.value_or(document.SystemQuotes.TotalGrossMargin);
    StoreMaterialTotals(KeptMaterialLines(document), document);
    StoreLaborTotals(document);
    StoreEquipmentTotals(document);
    SystemQuotesRec d = document.SystemQuotes;
    const Money subtotal =
        RoundMoney(d.ModelSalePrice + d.TaxMatSalePrice + d.NonTaxSalePrice + d.LaborSalePrice);
    const Money taxable = RoundMoney(d.ModelSalePrice + d.TaxMatSalePrice +
                                     (document.GPDProjectFormat.TaxLabor ? d.LaborSalePrice : 0.0));
    d.TaxSalePrice = RoundMoney(taxable * d.TaxPercentage / 100.0);
    const Money rowsWithTax = RoundMoney(subtotal + d.TaxSalePrice);
    d.TotalSalePrice = TotalWithProfit(rowsWithTax, profitPercent);
    d.TotalGrossMargin = profitPercent < 100.0 ? profitPercent : 0.0;
    const auto cost = [](Money dealerCost, Money dealerOverride) {
        return dealerOverride != 0.0 ? dealerOverride : dealerCost;
    };
    d.TotalDealerCost =
        RoundMoney(d.ModelDealerCost + d.TaxMatDealerCost + d.NonTaxDealerCost + d.LaborDealerCost);
    d.TotalDealerOverride = RoundMoney(cost(d.ModelDealerCost, d.ModelDealerOverride) +
                                       cost(d.TaxMatDealerCost, d.TaxMatDealerOverride) +
                                       cost(d.NonTaxDealerCost, d.NonTaxDealerOverride) +
                                       cost(d.LaborDealerCost, d.LaborDealerOverride));
    d.Profit = RoundMoney(
        subtotal - (d.TotalDealerOverride != 0.0 ? d.TotalDealerOverride : d.TotalDealerCost));
    d.TotalLDPrice = RoundMoney(d.ModelLDPrice + d.TaxMatLDPrice + d.NonTaxLDPrice +
                                d.LaborLDPrice + d.TaxSalePrice);
    return d;
}

// Fails the calling test for each stored total or percentage that is not
// the derived one; `what` names the project in the failures. keptProfit is
// the "Profit (%)" the job must still hold, when the test knows it.
inline void ExpectTotalsDerivedFromLines(const ProjectDocument& document,
                                         const std::string& what = {},
                                         std::optional<double> keptProfit = std::nullopt)
{
    const SystemQuotesRec d = DerivedQuotes(document, keptProfit);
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
