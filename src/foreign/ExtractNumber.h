#pragma once

#include <QString>

// The number in a text that holds it among other characters, as the load
// programs write their equipment values ("13.0 SEER", "36,000 Btuh",
// "Eff: 80%"). Reading runs from the first character: digits are collected,
// one "." after a digit is taken, "," is passed over, and any other
// character ends the reading once a digit has been seen (before it, it is
// passed over). The collected digits are read with "." as the decimal point
// whatever the locale. The result is never negative; a text without digits,
// and a number beyond single precision (a 40-digit text), give 0. Only the
// first 32,767 characters are read.
float ExtractNumber(const QString& text);
