#pragma once

#include "values/CodePage1252.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

// Footnotes are stored as RTF. These functions read that RTF into a
// QTextDocument for editing, printing and export. They read the formatting
// the footnote toolbar produces (bold, italic, underline, colour, font, size,
// alignment, indents, bullets, paragraphs, line breaks, tabs), Unicode
// escapes, and bytes in the code page of their font's character set (Western,
// Central European, Cyrillic, Greek, Turkish; CodePages.h), 1252 by default. Destinations they do
// not know, pictures, objects and binary data are skipped; group nesting is limited. They never
// fail: what cannot be read is left out and the text that can be read is kept.

// Paragraph indents are held in the document in pixels of a 96 dpi screen.
inline constexpr double RtfTwipsPerPixel = 15.0;

// Groups nested deeper than this are read as if their braces were absent.
inline constexpr int RtfMaxGroupDepth = 64;

// True when the text starts (after blanks) with "{\rtf".
bool LooksLikeRtf(const QString& text);

// Replaces the document's content by the footnote text. A text that is not
// RTF is taken as plain text, one paragraph per line.
void RtfToDocument(const QString& rtf, QTextDocument* document);

// The footnote's text without formatting, paragraphs separated by "\n".
QString RtfToPlainText(const QString& rtf);

// The text of a file chosen for import: RTF and text that is not valid
// UTF-8 are read as code page 1252, other text as UTF-8.
QString DecodeImportedText(const QByteArray& bytes);
