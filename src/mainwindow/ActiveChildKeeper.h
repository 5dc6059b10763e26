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
//
// A child chosen after the dialog opened takes the place of the one it
// found: the window a command brings to the front once its dialogs are done
// (the general data of a project just opened), or the child the user clicks
// into before the main window is active again, stays in front. Whenever the
// main window becomes active again, the child in front at that moment stays
// there: its focus does not take the project explorer forward because the
// widget that had it went with its window in the meantime.
class ActiveChildKeeper : public QObject
{
public:
    ActiveChildKeeper(QWidget* mainWindow, QMdiArea* area);
    ~ActiveChildKeeper() override;

    // The program brought the child to the front (see frmMDI::BringChildToFront).
    void childChosen(QMdiSubWindow* child);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isModalDialog(const QObject* watched) const;
    // The child of the area that holds the object, or nullptr.
    QMdiSubWindow* childHolding(QObject* watched) const;
    // The active child, or when it is closing the one active before it.
    QMdiSubWindow* frontChild() const;
    void restore();

    QWidget* m_mainWindow;
    QMdiArea* m_area;
    // The dialogs open, each with the child that was active as it opened.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QMdiSubWindow>>> m_open;
    // The child to make active again once the main window is active.
    QPointer<QMdiSubWindow> m_return;
};
