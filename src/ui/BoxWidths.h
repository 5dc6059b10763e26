#pragma once

#include <QString>

#include <cstddef>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QFont;
class QLineEdit;
class QTableView;
class QWidget;

// Widths of the text boxes that must show their widest text whole (the
// largest amount, the largest quantity) in the font the box gets where it
// is made; windows laid out in twips widen such boxes and move what stands
// to their right.
//
// A figure wider than any box is made for (a percentage worked out from a
// price a thousand times its cost, a sum an old file holds past the largest
// amount) is never shown with digits missing: a box or grid cell too narrow
// for it shows a row of '#' signs in its place, as a spreadsheet does, and
// its tooltip names the figure. While the user edits the box, it shows the
// figure itself, from its first digit.

// The width in twips a one-line box (285 twips high) made in parent needs to
// show text whole inside its frame, margins and caret; never less than
// designedTwips.
int BoxTwipsToShow(QWidget* parent, const QString& text, int designedTwips);

// The width in pixels a column of the grid needs to show text whole in one
// of its cells, inside the cell's text margins and the grid line.
int CellPixelsToShow(const QAbstractItemView* grid, const QString& text);

// The pixels a one-line box has for its text: inside its frame, the style's
// margins and its text margins, less the 2 pixels the line edit keeps free on
// each side and one for the caret.
int BoxTextRoom(const QLineEdit* box);

// True when the box's text is wider than its room (BoxTextRoom): the box
// shows only part of it at a time.
bool TextTooWideForBox(const QLineEdit* box);

// Selects the box's whole text with the caret at its end, where the box
// scrolls to show it; a text too wide for the box is selected from its end
// back to its start, so the box shows the text's beginning.
void SelectWholeBoxText(QLineEdit* box);

// The mark shown in place of a figure too wide for its room: as many '#'
// signs as fit in roomPixels of font, one at least.
QString TooWideMark(const QFont& font, int roomPixels);

// What a box shows: its text, or the mark where its text is a figure
// (ReadsAsFigure) wider than the box's room and the box is not being edited.
QString FigureShownIn(const QLineEdit* box);

// What a grid cell cellPixels wide shows of text in font: the text, or the
// mark where it is a figure wider than the cell's room (CellPixelsToShow).
QString FigureShownInCell(const QAbstractItemView* grid, const QFont& font, int cellPixels,
                          const QString& text);

// Makes the box show a figure too wide for it as the mark, with the figure
// in its tooltip.
void MarkFiguresTooWide(QLineEdit* box);

// Makes every cell of the grid show a figure too wide for it as the mark,
// with the figure in its tooltip (the grid's item delegate).
void MarkFiguresTooWide(QAbstractItemView* grid);

// Makes the box show the start of its text whenever the user is not in it,
// and name a text wider than the box whole in a plain-text tooltip, as a
// name is shown (OneLineName): on one line and never turned around. A text
// with a line break or a direction mark in it is not shown as it is and
// counts as cut, whatever its width.
void ShowCutTextWhole(QLineEdit* box);

// Makes each item of the view, and each heading of a table's or a tree's
// columns, whose text its cell, its section or the view's edge cuts name
// that text whole in a plain-text tooltip; an item's text as the box's
// above, on one line and counted as cut where it is not shown as it is.
void ShowCutTextWhole(QAbstractItemView* view);

// Makes the text of a drop-down list's box, and each entry its list cuts,
// named whole in a plain-text tooltip.
void ShowCutTextWhole(QComboBox* box);

// Narrows the grid's columns, each by its share, so that together they are
// no wider than `pixels` and the grid needs no scrolling sideways; the last
// column stretches to the grid's edge.
void FitColumnsToWidth(QTableView* grid, int pixels);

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
