/*
 * Translates between a box, its control name and its grid cell, using the box's enum value as its
 * position in the list.
 */
#include "pricesummary/SummaryBoxes.h"

#include <array>

namespace {
const std::array<QString, kSumBoxCount>& names()
{
    static const std::array<QString, kSumBoxCount> list = {
#define TALLIX_BOX_NAME(name) QStringLiteral(#name),
        TALLIX_SUMMARY_BOXES(TALLIX_BOX_NAME)
#undef TALLIX_BOX_NAME
    };
    return list;
}
} // namespace

QString SumBoxName(SumBox box)
{
    const int index = static_cast<int>(box);
    // Count is turned away here too, since the table has no name for it.
    if (index < 0 || index >= kSumBoxCount)
        return QString();
    return names()[static_cast<std::size_t>(index)];
}

// Neither argument is checked; row 2, field 3 gives 1 * 6 + 2 = 8, txtTaxMatGrossMargin.
SumBox GridBox(int row, int field)
{
    // The four cost rows are laid out six boxes each, in field order.
    return static_cast<SumBox>((row - 1) * 6 + (field - 1));
}

GridCell GridCellOf(SumBox box)
{
    const int index = static_cast<int>(box);
    if (index < 0 || index >= 24)
        return {};
    return {index / 6 + 1, index % 6 + 1};
}
