#pragma once

// A job as an old file holds it: a small material line above a line whose
// cost lies beyond the largest amount (two of $60,000,000, an accessory, so
// that no row holds it), for the walks that take the small line out.

#include "project/Project.h"

inline void PutSmallLineAboveAnOldLine(ProjectDocument& p)
{
    MaterialRec& small = p.Materials[0];
    small.ItemQty = 1;
    small.Description = QStringLiteral("Small");
    small.Tax = 1;
    small.UnitCst = 10;
    small.SalePrice = 15;
    MaterialRec& big = p.Materials[1];
    big.Accessory = 1;
    big.ItemQty = 2;
    big.Description = QStringLiteral("Big");
    big.UnitCst = 60000000;
    big.SalePrice = 1000;
}
