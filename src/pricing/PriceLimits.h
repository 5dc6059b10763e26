#pragma once

#include "values/Values.h"

#include <QString>

#include <initializer_list>

class QWidget;

// The limits an entry must keep a priced line and a total within: no line
// (a quantity of a unit, hours at a rate) and no total may pass LargestAmount.
// Each function gives why an entry cannot be taken, or an empty text when it
// can; callers add what the box keeps.

// A line of `quantity` at `unitAmount` each.
QString RefusedLineAmount(double quantity, Money unitAmount);
// A total that an entry would make `total`.
QString RefusedTotal(Money total);
// A quantity for a unit or line priced at `unitAmounts` each: one above
// LargestQuantity, or one that takes any of its line amounts beyond
// LargestAmount.
QString RefusedLineQuantity(double quantity, std::initializer_list<Money> unitAmounts);
// Shows a refusal of the rules above, followed by what the box keeps ("  The
// unit keeps its quantity."), when there is one; true when it was shown.
bool ShowRefusal(const QString& refusal, const QString& kept, QWidget* parent = nullptr);
