#pragma once

#include <QString>

// The unit a heating model's efficiency is rated in, by its model type:
// " HSPF" for heat pumps, " AFUE" for furnaces and boilers, else none.
QString HeatingEfficiencyUnit(const QString& modelType);
