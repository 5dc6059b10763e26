#pragma once

#include <QString>

class QTextDocument;

// Writes a QTextDocument as the RTF that footnotes are stored in: fonts,
// sizes, bold, italic, underline, colours, alignment, left, right and
// first-line indents, bullets, paragraphs, line breaks and tabs. Characters of
// code page 1252 are written as "\'hh", all others as "\uN?". RtfToDocument
// reads the result back to the same content.
QString DocumentToRtf(const QTextDocument& document);

// The RTF of a plain text (one paragraph per line) in the document's
// default font.
QString PlainTextToRtf(const QString& text);
