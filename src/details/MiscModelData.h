#pragma once

#include "details/RecordFields.h"

#include <QString>

#include <vector>

// The descriptive data of a system's cooling and heating units that the
// miscellaneous model data window shows: components, electrical data,
// dimensions, warranties and notes, 37 boxes in all. Cooling texts are
// stored as typed, heating texts without surrounding blanks; numbers show
// with two decimals.
const std::vector<RecordField>& MiscModelFields();

// The eleven boxes that hold numbers (sound level, tubing length,
// dimensions, weights, CFM rate).
bool IsMiscNumberBox(const QString& box);
// What a refusal of a figure typed into a box of a unit's own data says the
// unit keeps, naming the unit and the figure by the box ("txtCLGHT": "  The
// cooling unit keeps its height."): the misc window's numbers and the water
// heater's quantity and dimensions.
QString UnitFigureKept(const QString& box);
