#pragma once

// Whether a text shows whole in a line box or a grid cell, measured by the
// box's font against its contents rectangle as the widget lays out its text;
// and whether a figure too wide for its box is drawn as the mark instead.

#include "ui/BoxWidths.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QModelIndex>
#include <QSignalBlocker>
#include <QString>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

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

// True when the box shows its text whole or, its text a figure too wide for
// it, draws a row of '#' signs filling its room in its place: the box is
// drawn as it draws such a row held as its own text. A box being edited
// shows what is typed.
inline ::testing::AssertionResult ShowsWholeOrMarked(QLineEdit* box)
{
    const QString text = box->text();
    if (box->hasFocus() || ShowsWhole(box, text))
        return ::testing::AssertionSuccess();
    const QImage drawn = box->grab().toImage();
    QImage marked;
    {
        const QSignalBlocker quiet(box);
        box->setText(TooWideMark(box->font(), BoxTextRoom(box)));
        marked = box->grab().toImage();
        box->setText(text);
    }
    if (drawn == marked)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << box->objectName().toStdString() << ": \"" << text.toStdString()
           << "\" does not fit and is not drawn as the mark";
}

// True when the grid cell shows its text whole or, its text a figure too wide
// for it, is marked: its tooltip names the figure as too large to show.
inline ::testing::AssertionResult ShowsWholeOrMarked(QTableView* grid, const QModelIndex& cell)
{
    const QString text = cell.data().toString();
    if (ShowsWhole(grid, cell, text))
        return ::testing::AssertionSuccess();
    const QPoint at = grid->visualRect(cell).center();
    QHelpEvent tip(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid->viewport(), &tip);
    const QString shown = QToolTip::text();
    QToolTip::hideText();
    if (shown == text + QStringLiteral(" is too large to show here."))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << grid->objectName().toStdString() << " column " << cell.column() << ": \""
           << text.toStdString() << "\" does not fit and is not marked";
}
