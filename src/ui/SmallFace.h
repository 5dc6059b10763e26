#pragma once

#include <QString>

// The small 8-point face the price summary and the equipment windows were
// designed for: a condensed sans-serif (Debian's fonts-dejavu-extra). Where
// it is missing, the desktop's sans-serif face stands in, wider; the boxes
// that show figures are measured in whichever face is drawn (BoxWidths.h).

// The family the windows ask for.
QString SmallFaceFamily();

// A style sheet rule that draws every widget of a window in that face.
QString SmallFaceStyleRule();
