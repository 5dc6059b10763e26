#pragma once

class QWidget;

// A summary view may live inside a sub-window of the main window: these act
// on what the user sees (the sub-window when there is one).
QWidget* OuterFrame(QWidget* view);
// Shows a view through the main window's hook (as a child window) or alone.
void ShowView(QWidget* view);
void HideView(QWidget* view);
bool IsViewMaximized(QWidget* view);
void MaximizeView(QWidget* view);
