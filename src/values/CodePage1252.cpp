/*
 * Converts between code page 1252 bytes and Unicode characters through one 32-entry table for 0x80
 * to 0x9F; outside that range byte and code point are equal.
 */
#include "values/CodePage1252.h"

namespace {

// 0x80..0x9F of code page 1252; 0 marks the five undefined bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QChar Cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0 && kCp1252High[byte - 0x80] != 0)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

QString DecodeCp1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(Cp1252ToUnicode(static_cast<unsigned char>(byte)));
    return text;
}

int UnicodeToCp1252(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return code;
    // Codes from 0x80 to 0x9F get here, so the index stays in the table. U+0080 has a defined
    // slot, so it goes on to the search and gives -1.
    if (code < 0xA0 && kCp1252High[code - 0x80] == 0)
        return code; // the undefined bytes stand for themselves
    for (int i = 0; i < 32; ++i) {
        // Codes here are at least 0x80, so the 0 entries cannot match.
        if (kCp1252High[i] == code)
            return 0x80 + i;
    }
    return -1;
}
