#pragma once

#include "richtext/FootnotePlaceholders.h"
#include "values/Values.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTextDocument;

// A footnote ready to print or export. Its rich text is decoded first, so
// the placeholders are found in the text the reader sees, also where
// formatting runs through them: every "<$$$$>" becomes the total price
// (FormatFinalPrice) in the formatting it stood in; the note ends before the
// first "<STOP>"; each "<PAGE>" ends a piece, and the next piece starts on a
// new page. The direction marks, embeddings, overrides and isolates the note
// holds are left out, so it prints in the order typed; in a note with
// right-to-left words the total is put in isolated left to right, so it
// prints as formatted whatever the words around it. The stored note is not
// changed. There is always at least one piece (an empty note gives one empty
// piece).
std::vector<std::unique_ptr<QTextDocument>> ExpandFootnote(const QString& rtf,
                                                           Money totalSalePrice);

// The same pieces as plain text, paragraphs separated by "\n".
QStringList ExpandFootnoteText(const QString& rtf, Money totalSalePrice);
