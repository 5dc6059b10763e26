#pragma once

#include <QString>

#include <cstddef>
#include <vector>

class QAbstractItemView;
class QWidget;

// Widths of the text boxes that must show their widest text whole (the
// largest amount, the largest quantity) in the font the box gets where it
// is made; windows laid out in twips widen such boxes and move what stands
// to their right.

// The width in twips a one-line box (285 twips high) made in parent needs to
// show text whole inside its frame, margins and caret; never less than
// designedTwips.
int BoxTwipsToShow(QWidget* parent, const QString& text, int designedTwips);

// The width in pixels a column of the grid needs to show text whole in one
// of its cells, inside the cell's text margins and the grid line.
int CellPixelsToShow(const QAbstractItemView* grid, const QString& text);

// A row of boxes designed in twips, left to right. A column with a widest
// text widens to show it whole in a box made in parent; every column to its
// right moves along by as much.
class WidenedColumns
{
public:
    struct Column
    {
        int x = 0;
        int width = 0;
        QString widest; // empty: the column keeps its designed width
    };

    WidenedColumns(QWidget* parent, const std::vector<Column>& designed);

    int x(std::size_t column) const { return m_x.at(column); }
    int width(std::size_t column) const { return m_width.at(column); }
    // How much wider the column is than designed.
    int extra(std::size_t column) const { return m_extra.at(column); }
    // How far the column moved right: the widening of the columns before it.
    int shift(std::size_t column) const { return m_shift.at(column); }
    // The widening of the whole row.
    int widening() const { return m_widening; }

private:
    std::vector<int> m_x;
    std::vector<int> m_width;
    std::vector<int> m_extra;
    std::vector<int> m_shift;
    int m_widening = 0;
};
