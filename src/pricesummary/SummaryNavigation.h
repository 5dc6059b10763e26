#pragma once

#include "ui/KeyboardNavigation.h"
#include "pricesummary/SummaryBoxes.h"

#include <optional>

// Moving between the summary views' boxes with Enter and the arrow keys, as
// in a spreadsheet, by a fixed map per view. The key's direction is the
// program's NavigationDirection (app/KeyboardNavigation.h).

enum class SummaryView
{
    Analysis,
    PricesOnly
};

// The box the focus moves to from a box in a direction (a NavigationCode);
// none when the box takes no part in the view's map or the direction is 0.
std::optional<SumBox> NavigationTarget(SummaryView view, SumBox from, int direction);
