#pragma once

#include <QString>

// The text of a long footnote: one word of `length` letters, or as many
// characters in words.

inline QString LongFootnoteOfOneWord(qsizetype length)
{
    return QString(length, QLatin1Char('W'));
}

inline QString LongFootnoteOfWords(qsizetype length)
{
    QString text;
    text.reserve(length + 16);
    while (text.size() < length)
        text += QStringLiteral("Warranty ");
    text.truncate(length);
    return text;
}
