#include "mainwindow/ActiveChildKeeper.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>

ActiveChildKeeper::ActiveChildKeeper(QWidget* mainWindow, QMdiArea* area)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_area(area)
{
    qApp->installEventFilter(this);
}

ActiveChildKeeper::~ActiveChildKeeper()
{
    qApp->removeEventFilter(this);
}

bool ActiveChildKeeper::isModalDialog(const QObject* watched) const
{
    const auto* dialog = qobject_cast<const QDialog*>(watched);
    return dialog && dialog->isWindow() && dialog->isModal() && dialog != m_mainWindow;
}

bool ActiveChildKeeper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (isModalDialog(watched) && !event->spontaneous()) {
            m_open.erase(std::remove_if(m_open.begin(), m_open.end(),
                                        [](const auto& open) { return !open.first; }),
                         m_open.end());
            const auto* dialog = static_cast<QWidget*>(watched);
            const bool known =
                std::any_of(m_open.begin(), m_open.end(),
                            [dialog](const auto& open) { return open.first == dialog; });
            if (!known)
                m_open.emplace_back(static_cast<QWidget*>(watched), m_area->activeSubWindow());
        }
        break;
    case QEvent::Hide:
        // The modal dialogs were listed as they opened.
        if (!m_open.empty() && !event->spontaneous()) {
            const auto found =
                std::find_if(m_open.begin(), m_open.end(),
                             [watched](const auto& open) { return open.first == watched; });
            if (found != m_open.end()) {
                m_return = found->second;
                m_open.erase(found);
                // Whatever takes the activation as the dialog goes (the
                // window system's choice, the first child of the main
                // window's focus chain) runs first.
                QTimer::singleShot(0, this, [this] { restore(); });
            }
        }
        break;
    case QEvent::WindowActivate:
        if (watched == m_mainWindow && m_return)
            QTimer::singleShot(0, this, [this] { restore(); });
        break;
    default:
        break;
    }
    return false;
}

void ActiveChildKeeper::restore()
{
    QMdiSubWindow* child = m_return;
    if (!child || !child->isVisible() || child->mdiArea() != m_area) {
        m_return.clear();
        return;
    }
    // The child is made active once the main window is active again; until
    // then it is kept to be made so.
    if (m_area->activeSubWindow() != child)
        m_area->setActiveSubWindow(child);
    if (m_mainWindow->isActiveWindow())
        m_return.clear();
}
