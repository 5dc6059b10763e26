#pragma once

// The material groups of the open project's price totals (SumMaterialTotals
// of pricing/JobTotals.h) from the material window's records 0 to
// gvNumOfMaterials - 1: the caller runs it while they still carry the
// selections.
void SumMaterialTotals();
