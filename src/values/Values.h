#pragma once

#include <QString>

#include <concepts>
#include <optional>

// Number texts use one fixed notation whatever the user's locale: "." for
// decimals, "," for thousands, "$" for money.

// An amount of money in dollars, kept to the cent at any size (never in
// single precision). Each result is rounded to the cent where it is stored
// or shown. Percentages are plain doubles.
using Money = double;

// The largest amount a price, cost, line, unit or total may hold. A typed,
// imported or converted amount above it is refused; every money box and
// report column is wide enough to show it whole ("$99,999,999.99").
constexpr Money LargestAmount = 99999999.99;

// The amount rounded half away from zero to the cent, on its decimal form of
// 15 significant digits (so 10.05 x 1.5 gives 15.08, as the sum on paper
// does); from $10,000,000,000,000 on, where 15 digits no longer hold the
// cents, on its shortest decimal form, which does. A value that is not
// finite gives 0.
Money RoundMoney(double value);
// The same to `decimals` places (0 to 6): a percentage to a tenth, say.
double RoundToDecimals(double value, int decimals);

// Parses the program's own money and number texts ("$1,234.50", "-$12.00",
// "12.5", "(12.00)" is not accepted). Blank, invalid or out-of-range text
// (beyond the range of a 4-byte real) gives 0. The value is kept in full:
// a typed amount keeps every cent.
double SafeSingle(const QString& text);

// The decimal a stored 4-byte real stands for: a value below 1,048,576 that a
// 4-byte real holds exactly is taken as that real's shortest decimal form
// (241850.40625 reads as 241850.4, as it always showed), any other value as
// it is. Files written when amounts were kept in 4-byte reals so open with the
// figures they showed. From 1,048,576 on the shortest form of a 4-byte real
// can differ from a whole-cent amount that a double holds (3000000.25 would
// read as 3000000.2), so such values are taken as they are.
double SingleDecimalValue(double value);

// The same parse without the fall-back to 0: no value when the text is blank,
// holds anything but one number in the fixed notation (an optional sign and
// "$", digits with "," before each group of three, an optional "." part and exponent,
// surrounding blanks) or does not fit a double.
std::optional<double> ParseNumberText(const QString& text);
// Whether a figure box's text reads as a figure: blank (0) or one number
// (ParseNumberText). Text that is no number is never read in part.
bool IsFigureText(const QString& text);

// Formats a value with a VB-style format string ("$#,###,##0.00",
// "$###,###,##0.00", "##0.0", "##0.00", "###0.00", "###0", "#,##0.00" ...),
// rounding half away from zero on the decimal form of the value. Negative
// money is written "-$12.00".
//
// Besides "0" and "#" placeholders, "," grouping and "." the format may hold
// "%" (the value is shown in hundredths), literal text (quoted, after "\" or
// any other character) and up to three sections "positive;negative;zero".
// The named formats "Currency", "Standard", "Fixed", "Percent" and
// "General Number" are understood. A value that is not finite formats as 0.
QString FormatNumber(double value, const QString& format);
// A single-precision value is rounded on its own shortest decimal form, so
// 2.675f formats with two decimals as "2.68".
QString FormatNumber(float value, const QString& format);
template <std::integral T> QString FormatNumber(T value, const QString& format)
{
    return FormatNumber(static_cast<double>(value), format);
}

// The leading number of a text, as settings values are read: blanks, tabs and
// line feeds anywhere are ignored; an optional sign, digits, an optional "."
// part and an optional exponent (E or D) form the number; "&H" and "&O" read
// a hexadecimal or octal integer. Reading stops at the first character that
// fits none of these; text that begins with no number gives 0. A number too
// large for a double gives an infinite value, which callers treat as out of
// range.
double Val(const QString& text);

// The nearest whole number, halves to the even neighbour; no value when the
// result lies outside the 16-bit or 32-bit range or the value is not finite.
std::optional<qint16> RoundToInt16(double value);
std::optional<qint32> RoundToInt32(double value);

// The largest amount as the program shows it, "$99,999,999.99": the widest
// amount a money box or report column must show whole on one line.
QString LargestAmountText();

// Whether a text reads as a figure: an amount ("$1,234.56", "-$5.00", a
// subtracted "-  $5.00"), a percentage ("99900.0", "8.875%") or a number
// ("32767"). Where a figure has too little room it is never broken nor shown
// with digits missing: a box shows a mark in its place (ui/BoxWidths.h), a
// report draws it smaller (report/ReportCanvas.h).
bool ReadsAsFigure(const QString& text);

// True when the amount, to the cent, lies within LargestAmount either way
// (a value that is not finite never does).
bool AmountInRange(double amount);
// An amount read from a file or database, to the cent: 0 when it is not
// finite or lies beyond LargestAmount, as every out-of-range number reads.
Money AmountOrZero(double amount);
// Why a figure box cannot take what it holds: text that is no number
// (IsFigureText), named as it stands ("\"7.0.5\" is not a number."); an
// empty text for a figure. Every figure box refuses such text so, and the
// box shows what it had. Callers add what the box keeps.
QString RefusedFigureText(const QString& text);

// Why a typed amount cannot be taken ("An amount can be at most
// $99,999,999.99."), or an empty text when it can. Callers add what the box
// keeps.
QString RefusedAmount(double amount);

// The largest quantity of a unit or line, the reach of a 16-bit whole number.
constexpr int LargestQuantity = 32767;
// Why a typed quantity cannot be taken ("A quantity can be at most 32,767."),
// or an empty text when it can: one that rounds to a whole number above
// LargestQuantity. Callers add
// what the box keeps.
QString RefusedQuantity(double quantity);

// The most hours a labour line may hold: as many as a quantity, so that the
// labour boxes and the reports' hours columns show every figure whole
// ("32,767.0").
constexpr int LargestHours = LargestQuantity;
// Why typed hours cannot be taken ("Hours can be at most 32,767."), or an
// empty text when they can: hours that, kept to the tenth as the labour boxes
// keep them (to the cent first), pass LargestHours. Callers add what the box
// keeps.
QString RefusedHours(double hours);
