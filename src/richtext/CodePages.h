#pragma once

#include <QChar>

// The single-byte Windows code pages that rich text names through a font's
// character set (\fcharset) or code page (\cpg, \ansicpg): 1252 (Western),
// 1250 (Central European), 1251 (Cyrillic), 1253 (Greek) and 1254 (Turkish).
// Bytes a code page leaves undefined map to the same code point.

bool IsKnownCodePage(int codePage);
// The code page of an RTF character set number; 0 for a character set
// without one of the code pages above (symbol fonts, the default set, the
// multi-byte sets).
int CodePageOfCharset(int charset);
// The character of a byte in a code page; an unknown code page is read as
// 1252.
QChar CodePageToUnicode(int codePage, unsigned char byte);
