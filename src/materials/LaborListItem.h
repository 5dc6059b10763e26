#pragma once

#include "values/FixedText.h"

#include <QtGlobal>

// One labour line of the project or of a named labour list; a line counts
// when QtyHrs > 0.
struct LaborListItem
{
    float QtyHrs = 0.0F;
    FixedText<50> LaborDescription;
    float LaborPerHour = 0.0F;
    float LaborCost = 0.0F;
    float GrossMargin = 0.0F;
    float PriceMarkup = 0.0F;
    float LaborPrice = 0.0F;

    bool operator==(const LaborListItem&) const = default;
};
