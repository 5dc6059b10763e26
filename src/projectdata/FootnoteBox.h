#pragma once

#include <QString>

class QTextEdit;

// Makes a box that shows or edits footnotes lay its text out as the
// printed page does (WrappingDocumentLayout): wrapped at word boundaries,
// a run too long for a line broken anywhere, in a time that grows only with
// the text's length however it was typed, pasted or loaded.
void SetUpFootnoteBox(QTextEdit* box);

// Shows a footnote's rich text in a box the user edits, in place of what the
// box held, laid out as SetUpFootnoteBox says.
void ShowFootnoteText(QTextEdit* box, const QString& rtf);
