#pragma once

// Whether a text shows whole in a line box or a grid cell, measured by the
// box's font against its contents rectangle as the widget lays out its text.

#include <QFontMetricsF>
#include <QLineEdit>
#include <QModelIndex>
#include <QString>
#include <QStyle>
#include <QTableView>

#include <cmath>

#include <gtest/gtest.h>

// The whole pixels a text takes: widgets lay text out in fractions of a pixel,
// so a text of 95.3 pixels needs 96.
inline int neededPixels(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// True when text fits whole inside a line box: its width less the frame the
// style draws, the line edit's 2-pixel margins and the caret's pixel.
inline ::testing::AssertionResult ShowsWhole(const QLineEdit* box, const QString& text)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins margins = box->textMargins();
    const int room =
        box->contentsRect().width() - 2 * frame - margins.left() - margins.right() - 2 * 2 - 1;
    const int needed = neededPixels(box->font(), text);
    if (needed <= room)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << box->objectName().toStdString() << ": \"" << text.toStdString() << "\" needs "
           << needed << " pixels, the box has room for " << room;
}

// True when text fits whole inside a grid cell: its rectangle (the grid line
// left out) less the item's text margins, the focus frame's margin and a
// pixel on each side.
inline ::testing::AssertionResult ShowsWhole(const QTableView* grid, const QModelIndex& cell,
                                             const QString& text)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int room = grid->visualRect(cell).width() - 2 * margin;
    const int needed = neededPixels(grid->font(), text);
    if (needed <= room)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << grid->objectName().toStdString() << " column " << cell.column() << ": \""
           << text.toStdString() << "\" needs " << needed << " pixels, the cell has room for "
           << room;
}
