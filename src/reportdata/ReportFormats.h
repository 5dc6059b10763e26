#pragma once

#include "values/Values.h"

#include <QString>

// The cell texts of the report tables.

// A value as plain decimal text: at most seven significant digits, no
// trailing zeros, no grouping ("1200", "1187.5", "0").
QString PlainNumberText(float value);

// The project's total as the footnotes' price placeholder shows it:
// "$###,###,##0.00".
QString FormatFinalPrice(Money value);

// The text without the blanks at either end (only the blank character is
// removed, as the records pad with it).
QString TrimBlanks(const QString& text);
