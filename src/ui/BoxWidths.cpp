#include "ui/BoxWidths.h"

#include "ui/Twips.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

int BoxTwipsToShow(QWidget* parent, const QString& text, int designedTwips)
{
    // A box made where the real one is made gets its font, also one a style
    // sheet of the window sets; it is measured as the box lays out its text:
    // inside the style's contents rectangle and the text margins, the line
    // edit keeps 2 pixels free on each side and one for the caret.
    QLineEdit probe(parent);
    probe.hide();
    probe.ensurePolished();
    Twips::place(&probe, 0, 0, designedTwips, 285);
    QStyleOptionFrame option;
    option.initFrom(&probe);
    option.rect = probe.contentsRect();
    option.lineWidth = probe.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &probe);
    option.state |= QStyle::State_Sunken;
    const QRect room = probe.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &probe)
                           .marginsRemoved(probe.textMargins());
    const int chrome = probe.width() - room.width() + 2 * 2 + 1;
    // The box lays its text out in fractions of a pixel: a text of 95.3
    // pixels needs 96.
    const double pixels = chrome + std::ceil(QFontMetricsF(probe.font()).horizontalAdvance(text));
    const int twips = int(std::ceil(pixels * TwipsPerPixelX()));
    return std::max(designedTwips, twips);
}

int CellPixelsToShow(const QAbstractItemView* grid, const QString& text)
{
    // The item delegate keeps the focus frame's margin and one pixel free on
    // each side of a cell's text; the grid line takes one more.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const auto pixels =
        static_cast<int>(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(text)));
    return pixels + 2 * margin + 1;
}

WidenedColumns::WidenedColumns(QWidget* parent, const std::vector<Column>& designed)
{
    for (const Column& column : designed) {
        const int width = column.widest.isEmpty()
                              ? column.width
                              : BoxTwipsToShow(parent, column.widest, column.width);
        m_shift.push_back(m_widening);
        m_x.push_back(column.x + m_widening);
        m_width.push_back(width);
        m_extra.push_back(width - column.width);
        m_widening += width - column.width;
    }
}
