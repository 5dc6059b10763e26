#pragma once

#include "pricing/PricingRecords.h"

#include <QString>

// The operating-cost boxes of the equipment detail windows: the existing
// annual cost (of the system chosen as the baseline), the proposed cost and
// the savings, in dollars.

// What an amount box shows when it is left: its value as money, 0 for a text
// that is no number.
QString OperatingCostText(const QString& text);
// Why an amount typed into an operating-cost box cannot be taken (one beyond
// the largest amount), or an empty text when it can. The text says the cost
// is kept.
QString RefusedOperatingCost(const QString& text);
// The savings of an existing against a proposed cost, as money (negative when
// the proposed cost is higher). An empty box counts as $0.00.
QString OperatingCostSavingsText(const QString& existing, const QString& proposed);
// The money an empty existing or proposed box is set to before the savings
// are worked out; a box with text keeps it.
QString OperatingCostOrZero(const QString& text);

// Whose operating costs: the cooling unit, the heating unit or the water
// heater of a system.
using OperatingCostUnit = Rec::Unit;

// The operating-cost boxes of one unit as shown: the baseline system (0 to 4)
// whose existing cost is used, that existing cost, the proposed cost and the
// savings.
struct OperatingCostTexts
{
    int baseline = 0;
    QString existing;
    QString proposed;
    QString savings;
};

// The texts of a unit's operating costs from the records of a system.
OperatingCostTexts ShowOperatingCosts(OperatingCostUnit unit, int system);
// The existing cost of a baseline system, as money.
QString ExistingOperatingCostText(OperatingCostUnit unit, int baseline);
// Stores what differs from what was shown: the existing cost into the
// baseline system chosen now, the baseline choice, the proposed cost and the
// savings into the system.
void StoreOperatingCosts(OperatingCostUnit unit, int system, const OperatingCostTexts& shown,
                         const OperatingCostTexts& now);
// Stores an existing cost typed for a baseline system.
void StoreExistingOperatingCost(OperatingCostUnit unit, int baseline, const QString& text);
