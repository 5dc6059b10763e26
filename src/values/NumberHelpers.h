#pragma once

#include <QString>
#include <QStringList>

// Number and text helpers of the entry fields that need no widget: small
// comparisons, safe division, the digit key rule, whole-number texts and the
// sorting of name lists.

qint16 MaxInteger(qint16 a, qint16 b);
qint16 MinInteger(qint16 a, qint16 b);
qint32 MinLong(qint32 a, qint32 b);
// b when b > a, else a (also when the two cannot be compared).
double MaxSingle(double a, double b);

// 0 when b is 0, else a / b.
double SafeDivide(double a, double b);

// The key code itself for the digits (48 to 57) and Backspace (8), else 0.
qint16 DigitKeyFilter(qint16 keyCode);

// The text that a whole-number box shows for a typed text: text that is no
// number, lies outside -32768 to 32767 or is negative gives "0".
QString WholeNumberText(const QString& text);
// The text that a decimal box shows when it is left: the value in the format
// "###0.00"; text that is no number gives "0.00".
QString DecimalText(const QString& text);

// Sorts elements 0 to last + 1 in place by character code (upper case before
// lower case); equal elements keep their order. Callers with count names pass
// count - 2; a last below 0 changes nothing.
void SortStrings(QStringList& list, qint16 last);
