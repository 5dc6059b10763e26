#pragma once

#include "values/Values.h"

#include "values/FixedText.h"

#include <QtGlobal>

// One labour line of the project or of a named labour list; a line counts
// when QtyHrs > 0.
struct LaborListItem
{
    Money QtyHrs = 0.0;
    FixedText<50> LaborDescription;
    Money LaborPerHour = 0.0;
    Money LaborCost = 0.0;
    double GrossMargin = 0.0;
    double PriceMarkup = 0.0;
    Money LaborPrice = 0.0;
    // A project line without hours that keeps what was typed on it (its
    // rate, its description), where a blank line shows the project's rate.
    // It counts in no total or report; the project file keeps it as a row of
    // no hours.
    bool KeptWithoutHours = false;

    bool operator==(const LaborListItem&) const = default;
};
