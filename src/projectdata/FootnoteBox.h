#pragma once

#include <QString>

class QTextEdit;

// Shows a footnote's rich text in a box the user edits, in place of what the
// box held, laid out in a time that grows only with the text's length: a
// footnote with a run of text longer than any word (thousands of characters
// with no place to wrap) wraps anywhere, where wrapping at word boundaries
// would look for a boundary along the rest of the run for every line.
// Every other footnote wraps at word boundaries.
void ShowFootnoteText(QTextEdit* box, const QString& rtf);
