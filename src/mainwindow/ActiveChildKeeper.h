#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Gives the main window's child windows back their order after a dialog: the
// child that was active when a dialog (a message, a question, a file dialog,
// a window of its own) opened is active again once it closes, also when the
// window system hands the activation back to the main window afterwards and
// its focus lands in another child (the project explorer, say).
class ActiveChildKeeper : public QObject
{
public:
    ActiveChildKeeper(QWidget* mainWindow, QMdiArea* area);
    ~ActiveChildKeeper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isDialog(const QObject* watched) const;
    void restore();

    QWidget* m_mainWindow;
    QMdiArea* m_area;
    // The dialogs open, each with the child that was active as it opened.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QMdiSubWindow>>> m_open;
    // The child to make active again once the main window is active.
    QPointer<QMdiSubWindow> m_return;
};
