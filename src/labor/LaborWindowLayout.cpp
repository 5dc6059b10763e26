/*
 * Builds the framed view of a labour window, sizes it to its grid, places its foot commands and
 * blanks labour lines. MakeView comes first, then the grid is laid on the panel; FitView measures
 * that grid, and the width it returns gives each FootCommand its x.
 */
#include "labor/LaborWindowLayout.h"

#include "materials/LaborListItem.h"
#include "materialwindows/WindowControls.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QPushButton>

namespace LaborWindowLayout {

QFrame* MakeView(QWidget*& view)
{
    view = new QWidget;
    view->setObjectName(QStringLiteral("View"));
    auto* panel = new QFrame(view);
    panel->setObjectName(QStringLiteral("pnlFormPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

int FitView(QWidget* view, QFrame* panel, const LaborGridWidget* grid)
{
    const int width = grid->widthTwips() + 240;
    view->setFixedSize(TwipsToPixelsX(width), TwipsToPixelsY(kViewHeight));
    Twips::place(panel, 0, 0, width, kViewHeight);
    return width;
}

QPushButton* FootCommand(QWidget* panel, const QString& name, const QString& text, int x)
{
    // A command placed at width - 2295 ends 360 twips short of the view's right edge (2295 -
    // 1935).
    return PlacedCommand(panel, name, text, x, kCommandsTop, 1935);
}

} // namespace LaborWindowLayout

void ClearLaborLine(LaborListItem& line)
{
    line.QtyHrs = 0.0;
    line.LaborDescription = QString();
    line.LaborPrice = 0.0;
    line.LaborCost = 0.0;
    line.GrossMargin = 0.0;
    line.PriceMarkup = 0.0;
    line.KeptWithoutHours = false;
}
