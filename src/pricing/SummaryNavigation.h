#pragma once

#include "pricing/SummaryBoxes.h"

#include <optional>

// Moving between the summary views' boxes with Enter and the arrow keys, as
// in a spreadsheet, by a fixed map per view.

// Direction codes: 0 none, 1 Left, 2 Right, 3 Up, 4 Down, 5 Enter.
enum NavDirection
{
    NavNone = 0,
    NavLeft = 1,
    NavRight = 2,
    NavUp = 3,
    NavDown = 4,
    NavEnter = 5
};

// Keys as the windows see them.
enum class NavKey
{
    Other,
    Enter,
    Left,
    Up,
    Right,
    Down
};

// True only for Enter and the four arrows without Shift, Ctrl or Alt.
bool IsNavigationKey(NavKey key, bool modifiers);

// The direction a key asks for in a box with that caret and selection: Left
// only with the caret before the first character, Right only after the last
// character or with the whole text selected.
int NavigationDirection(NavKey key, bool modifiers, int selectionStart, int selectionLength,
                        int textLength);

enum class SummaryView
{
    Analysis,
    PricesOnly
};

// The box the focus moves to from a box in a direction; none when the box
// takes no part in the view's map or the direction is 0.
std::optional<SumBox> NavigationTarget(SummaryView view, SumBox from, int direction);
