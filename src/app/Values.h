#pragma once

#include <QString>

// Number texts use one fixed notation whatever the user's locale: "." for
// decimals, "," for thousands, "$" for money.

// Parses the program's own money and number texts ("$1,234.50", "-$12.00",
// "12.5", "(12.00)" is not accepted). Blank, invalid or out-of-range text
// (beyond single precision) gives 0.
float SafeSingle(const QString& text);

// Formats a value with a VB-style format string ("$#,###,##0.00",
// "$###,###,##0.00", "##0.0", "##0.00", "###0.00", "###0", "#,##0.00" ...),
// rounding half away from zero on the decimal form of the value. Negative
// money is written "-$12.00".
QString FormatNumber(double value, const QString& format);
