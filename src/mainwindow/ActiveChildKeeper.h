#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Gives the main window's child windows back their order after a modal
// dialog: the child that was active when a modal dialog (a message, a
// question, a file dialog, a window of its own shown modally) opened is
// active again once it closes, also when the window system hands the
// activation back to the main window afterwards and its focus lands in
// another child (the project explorer, say). A modeless window (the tip of
// the day, Options) leaves the user free to move between the children while
// it is open, so its closing leaves the active child where it is.
class ActiveChildKeeper : public QObject
{
public:
    ActiveChildKeeper(QWidget* mainWindow, QMdiArea* area);
    ~ActiveChildKeeper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isModalDialog(const QObject* watched) const;
    void restore();

    QWidget* m_mainWindow;
    QMdiArea* m_area;
    // The dialogs open, each with the child that was active as it opened.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QMdiSubWindow>>> m_open;
    // The child to make active again once the main window is active.
    QPointer<QMdiSubWindow> m_return;
};
