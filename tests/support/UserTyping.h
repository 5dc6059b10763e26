#pragma once

// Typing into a box and leaving it as the user does, for the window tests:
// the box has the focus in its active window, what is typed replaces the
// old text, and Tab moves the focus on to the next box.

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Gives the box the focus in its active window, as the user goes to it.
inline void GoToBox(QWidget* box)
{
    if (QWidget* top = box->window(); !top->isActiveWindow()) {
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
    }
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(box->hasFocus()) << box->objectName().toStdString();
}

// Leaves the box that has the focus with Tab: the focus goes on.
inline void TabFromBox(QWidget* box)
{
    EXPECT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(box->hasFocus()) << box->objectName().toStdString();
}

// Goes to the box, types over its text and, with `leave`, leaves it with
// Tab; without, the box keeps the focus, as when the user goes straight to
// a command.
inline void TypeIntoBox(QLineEdit* box, const QString& keys, bool leave = true)
{
    GoToBox(box);
    box->selectAll();
    QTest::keyClicks(box, keys);
    if (leave)
        TabFromBox(box);
}
