#pragma once

#include "labor/LaborGridWidget.h"

#include <QString>

class QFrame;
class QPushButton;
class QWidget;
struct LaborListItem;

// The layout the labour costs window and the labour list editor share: one
// framed panel with a row of options at the top, the labour lines below and
// a row of commands at the foot.
namespace LaborWindowLayout {

constexpr int kGridTop = 540;
constexpr int kCommandsTop = kGridTop + LaborGridWidget::kHeightTwips + 120;
constexpr int kViewHeight = kCommandsTop + 375 + 120;

// Makes the window's view and returns the framed panel that fills it.
QFrame* MakeView(QWidget*& view);
// Sizes the view and its panel to the grid as laid out; returns the view's
// width in twips, which the commands at the foot keep to the right of.
int FitView(QWidget* view, QFrame* panel, const LaborGridWidget* grid);
// A command of the row at the foot, its left edge at x.
QPushButton* FootCommand(QWidget* panel, const QString& name, const QString& text, int x);

} // namespace LaborWindowLayout

// Empties a labour line: it shows the project's rate again (the rate per
// hour it held stays in the record).
void ClearLaborLine(LaborListItem& line);
