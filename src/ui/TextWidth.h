#pragma once

#include "values/FixedText.h"

#include <cstddef>

class QLineEdit;
class QPlainTextEdit;

// A box whose text a file keeps in a fixed width takes no more than that
// width: a key typed past it is refused, and a paste, a drop or a text set
// into the box is cut at it, so the box never shows what the file would not
// keep. The width is the field's the text goes to (its FixedText width).
void KeepTextWithin(QLineEdit* box, int width);
void KeepTextWithin(QPlainTextEdit* box, int width);

template <class Box, class Record, std::size_t N>
void KeepTextWithin(Box* box, FixedText<N> Record::*)
{
    KeepTextWithin(box, static_cast<int>(N));
}
