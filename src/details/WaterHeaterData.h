#pragma once

#include "details/RecordFields.h"

#include <QString>

struct ProjectDocument;

#include <vector>

// The water heater of a system as the water-heater window shows it: its model
// record, its dealer cost and sale price for one unit. The quantity, the
// operating costs and the space-heating tick are handled on their own.
const std::vector<RecordField>& WaterHeaterFields();

// What a cost, price or dimension box shows when it is left: its value as
// money (cost and price) or with two decimals (dimensions), 0 for a blank
// box. Other boxes keep their text.
QString WaterHeaterLeaveText(const QString& box, const QString& text);
// Whether the window's box holds a figure: the quantity, the cost and
// price, the dimensions and the operating costs.
bool WaterHeaterFigureBox(const QString& box);
// What a refusal of a figure typed into one of those boxes says is kept
// ("  The sale price is kept.", "  The water heater keeps its height.").
QString WaterHeaterFigureKept(const QString& box);

// Why the price typed for a system's water heater cannot be taken, or an
// empty text when it can: a price of 0 or less is refused while the water
// heater has a cost (its override, or the dealer cost typed beside it). So is a price beyond the
// largest amount, or one whose line (the system's quantity of water heaters at that price) would
// be.
QString RefusedWaterHeaterPrice(int system, const QString& costText, const QString& priceText);
// Why the dealer cost typed for a system's water heater cannot be taken, or
// an empty text when it can: a cost, or a line of the system's quantity at
// that cost, beyond the largest amount. The text says the cost is kept.
QString RefusedWaterHeaterCost(int system, const QString& costText);
// Why a quantity typed for a system's water heater cannot be taken, or an
// empty text when it can: one above the largest quantity, or one that takes
// the unit's line beyond the largest amount at the cost and price typed
// beside it. The text says the quantity is kept.
QString RefusedWaterHeaterQuantity(int system, double quantity, const QString& costText,
                                   const QString& priceText);

// Puts into `project` the dealer cost and sale price typed for a system's
// water heater (`now`, the window's boxes) where they differ from what the
// window showed (`shown`), as storing the boxes stores them, and derives its
// equipment totals again when there was one.
void PutWaterHeaterPrices(ProjectDocument& project, int system, const FieldTexts& shown,
                          const FieldTexts& now);

// Stores a new quantity of the system's water heater, then derives the
// equipment totals again. The tax and the other figures that follow from them
// are the job's to work out (WorkOutJobPrices), as for every unit changed.
void ApplyWaterHeaterQuantity(int system, qint16 quantity);
