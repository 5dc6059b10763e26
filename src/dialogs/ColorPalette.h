#pragma once

#include <QRect>
#include <QRectF>

#include <array>

// The colour picker's palette as plain data: twenty fixed colours in a grid
// of four columns and five rows (row-major), the cell geometry, the lookup of
// a colour's cell and the marking square around a cell.

// Colours as Windows values &H00BBGGRR (red in the low byte).
inline constexpr std::array<qint32, 20> PaletteColors = {
    0x00FFFFFF, 0x00000000, 0x00E0E0E0, 0x00808080, // white, black, light grey, grey
    0x000000FF, 0x00000080, 0x0000FFFF, 0x00C0FFFF, // red, dark red, yellow, light yellow
    0x0000FF00, 0x00008000, 0x00FFFF00, 0x00808000, // green, dark green, cyan, teal
    0x00C00000, 0x00800000, 0x00FF00FF, 0x00800080, // blue, navy, magenta, purple
    0x00C0DCC0, 0x00F0CAA6, 0x00F0FBFF, 0x00A4A0A0, // pale green, sky blue, cream, medium grey
};

inline constexpr int PaletteColumns = 4;
inline constexpr int PaletteRows = 5;

// The palette's width for its outer height: four fifths of it.
int PaletteWidthForHeight(int outerHeight);

// Cell i of a palette whose inside is width by height: a quarter of the
// width and a fifth of the height, at column i mod 4 and row i / 4.
QRectF PaletteCellRect(int index, double insideWidth, double insideHeight);

// The first cell holding the colour; -1 when the palette has none.
int PaletteCellOfColor(qint32 color);

// The three nested rectangles that mark a cell: the outer one on the cell,
// each further one inside the one before by that one's border width (in
// pixels, converted with the whole twips per pixel tx, ty).
std::array<QRect, 3> MarkingSquares(const QRect& cell, int borderWidth0, int borderWidth1, int tx,
                                    int ty);
