/*
 * Computes the size, cells and marking squares of a colour palette from plain numbers, keeping no
 * state between calls.
 */
#include "dialogs/ColorPalette.h"

#include "values/Values.h"

int PaletteWidthForHeight(int outerHeight)
{
    // The width is rounded to two decimals before the fraction is cut off: a height of 7 gives
    // 5.60 and so 5.
    const float width = float(outerHeight) * 4.0f / 5.0f;
    return int(SafeSingle(QString::number(width, 'f', 2)));
}

QRectF PaletteCellRect(int index, double insideWidth, double insideHeight)
{
    const float cw = float(insideWidth / PaletteColumns);
    const float ch = float(insideHeight / PaletteRows);
    // Integer division gives the row: cell 6 lies in column 2 of row 1, both counted from 0.
    return QRectF((index % PaletteColumns) * cw, (index / PaletteColumns) * ch, cw, ch);
}

int PaletteCellOfColor(qint32 color)
{
    for (int i = 0; i < int(PaletteColors.size()); ++i) {
        if (PaletteColors[i] == color)
            return i;
    }
    return -1;
}

std::array<QRect, 3> MarkingSquares(const QRect& cell, int borderWidth0, int borderWidth1, int tx,
                                    int ty)
{
    std::array<QRect, 3> squares;
    squares[0] = cell;
    const auto inset = [tx, ty](const QRect& outer, int border) {
        return QRect(outer.left() + border * tx, outer.top() + border * ty,
                     outer.width() - 2 * border * tx, outer.height() - 2 * border * ty);
    };
    // Each border is taken off both sides, so the width shrinks by twice its size. With tx 15 and
    // borders of 1 and 2, a cell 300 wide gives squares 300, 270 and 210 wide.
    squares[1] = inset(squares[0], borderWidth0);
    squares[2] = inset(squares[1], borderWidth1);
    return squares;
}
