#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The Windows code page 1252 (Western), in which the files of the earlier
// edition, the maker's other programs and their settings files hold their
// texts, one byte per character.

// The characters of code page 1252; bytes the code page leaves undefined
// map to the same code point.
QChar Cp1252ToUnicode(unsigned char byte);
QString DecodeCp1252(const QByteArray& bytes);
// The code page 1252 byte of a character, or -1 when it has none.
int UnicodeToCp1252(QChar ch);
