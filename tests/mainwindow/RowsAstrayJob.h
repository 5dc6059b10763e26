#pragma once

// A job whose stored rows and totals do not follow its lines, though every
// figure lies within the largest amount, as a save cut short or an outside
// tool leaves one: a cooling unit of $59.25 taxed at 8.25 % ($64.14) and two
// non-taxable material lines, priced with a "Profit (%)" of 10, then changed
// in the file.
// - Lowered: a pad of $5,000,000 (cost $4,000,000) lowered to $55 (cost
//   $50) beside a filter of $5 (cost $4), the rows and totals as the
//   program stored them for the old pad: $5,555,632.38.
// - Raised: a pad of $55 and the filter, their Non-Tax Materials row raised
//   to $5,000,000 and the total to $5,555,632.38.
// Either way the lines give $124.14 of rows and tax, $137.93 with the
// profit.

#include "DerivedTotals.h"

#include "../explorer/ExplorerFixtures.h"

#include "pricing/JobTotals.h"
#include "pricing/PricingRecords.h"
#include "project/Project.h"

enum class RowsAstray
{
    Lowered,
    Raised,
};

inline void WriteRowsAstrayJob(const QString& path, RowsAstray kind)
{
    const bool lowered = kind == RowsAstray::Lowered;
    WriteProjectFile(path, [lowered](ProjectDocument& p) {
        p.CLGModelData[0].ModelNum = QStringLiteral("AC-1");
        p.CLGModelData[0].ModelQty = 1;
        p.ModelInfo[0].CLGModelDealerCost = 40;
        p.ModelInfo[0].CLGSalePrice = 59.25;
        CalcModelLDPrices(p.ModelInfo[0]);
        const struct
        {
            const char* description;
            Money cost;
            Money sale;
        } lines[] = {{"Pad", lowered ? 4000000.0 : 50.0, lowered ? 5000000.0 : 55.0},
                     {"Filter", 4, 5}};
        for (std::size_t k = 0; k < 2; ++k) {
            MaterialRec& m = p.Materials[k];
            m.ItemQty = 1;
            m.Description = QString::fromLatin1(lines[k].description);
            m.UnitCst = lines[k].cost;
            m.SalePrice = lines[k].sale;
        }
        StoreJobTotals(p);
        TypeProfitPercent(p, 10);
    });
    RunOnFile(path, lowered ? QStringLiteral("UPDATE Materials SET UnitCst = 50, SalePrice = 55 "
                                             "WHERE trim(Description) = 'Pad'")
                            : QStringLiteral("UPDATE SystemQuotes SET NonTaxSalePrice = 5000000, "
                                             "TotalSalePrice = 5555632.38"));
}

// The rows of the message that names the job's rows worked out again, after
// its total: as the program now holds them for the lines it keeps.
inline QString RowsAstrayRedone(RowsAstray kind, const QString& dealerCost,
                                const QString& salePrice)
{
    if (kind == RowsAstray::Raised)
        return QStringLiteral("the sale price of the Non-Tax Materials row: $5,000,000.00 in the "
                              "file, now %1")
            .arg(salePrice);
    return QStringLiteral("the dealer cost of the Non-Tax Materials row: $4,000,004.00 in the "
                          "file, now %1\nthe dealer override of the Non-Tax Materials row: "
                          "$4,000,004.00 in the file, now %1\nthe sale price of the Non-Tax "
                          "Materials row: $5,000,005.00 in the file, now %2\nthe list price of "
                          "the Non-Tax Materials row: $5,000,005.00 in the file, now %2")
        .arg(dealerCost, salePrice);
}
