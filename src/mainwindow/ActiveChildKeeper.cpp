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

void ActiveChildKeeper::childChosen(QMdiSubWindow* child)
{
    for (auto& open : m_open)
        open.second = child;
    if (m_return)
        m_return = child;
}

QMdiSubWindow* ActiveChildKeeper::childHolding(QObject* watched) const
{
    for (QObject* object = watched; object; object = object->parent()) {
        if (auto* child = qobject_cast<QMdiSubWindow*>(object))
            return child->mdiArea() == m_area ? child : nullptr;
        if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
            return nullptr;
    }
    return nullptr;
}

QMdiSubWindow* ActiveChildKeeper::frontChild() const
{
    if (QMdiSubWindow* active = m_area->activeSubWindow(); active && active->isVisible())
        return active;
    // The active child is closing: the area gives the front to the one
    // active before it.
    const QList<QMdiSubWindow*> children = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if ((*child)->isVisible())
            return *child;
    }
    return nullptr;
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
    case QEvent::MouseButtonPress:
        // A click lands in a child while the main window waits to be active
        // again: the child clicked into is where the user is.
        if (m_return) {
            if (QMdiSubWindow* child = childHolding(watched))
                m_return = child;
        }
        break;
    case QEvent::WindowActivate:
        // The focus the main window gets back as it becomes active lands in
        // the widget that had it or, when that one went with its window in
        // the meantime, in the first child of the focus chain, the explorer:
        // the child in front as the window becomes active stays there.
        if (watched == m_mainWindow) {
            if (!m_return || !m_return->isVisible())
                m_return = frontChild();
            if (m_return)
                QTimer::singleShot(0, this, [this] { restore(); });
        }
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
