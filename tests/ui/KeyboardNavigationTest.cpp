/*
 * Checks moving between input fields with the arrow and Enter keys at three levels: which key and
 * modifier pairs count, which direction a key gives for a line edit's caret, and where the focus
 * ends up. The first two tests call plain functions on fields that are not shown. The last one
 * shows a real window and sends simulated key presses through a FieldNavigator. Its steps start
 * from the focus the step before left, so their order matters.
 */
#include "ui/KeyboardNavigation.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(KeyboardNavigation, NavigationKeys)
{
    const int keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left,
                        Qt::Key_Up,     Qt::Key_Right, Qt::Key_Down};
    for (const int key : keys) {
        EXPECT_TRUE(IsNavigationKey(key, Qt::NoModifier)) << key;
        // Qt sets the keypad modifier for keys on the numeric pad, so it must not block navigation
        // as Shift, Ctrl and Alt do.
        EXPECT_TRUE(IsNavigationKey(key, Qt::KeypadModifier)) << key;
        for (const Qt::KeyboardModifier m :
             {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            EXPECT_FALSE(IsNavigationKey(key, m)) << key;
            // The null field shows that a modified key is turned down without looking at a field.
            EXPECT_EQ(NavigationDirection(nullptr, key, m), NavigateNone) << key;
        }
    }
    for (const int key :
         {Qt::Key_Tab, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_A})
        EXPECT_FALSE(IsNavigationKey(key, Qt::NoModifier)) << key;
}

TEST(KeyboardNavigation, DirectionFollowsTheCaret)
{
    QLineEdit field(QStringLiteral("12.50"));
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Up, Qt::NoModifier), NavigateUp);
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Down, Qt::NoModifier), NavigateDown);
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Return, Qt::NoModifier), NavigateEnter);
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Tab, Qt::NoModifier), NavigateNone);

    field.setSelection(0, 2); // caret at 0 with text selected after it
    // The selection covers 0 to 2 of 5 characters. It touches the start, so Left leaves the field,
    // but not the end, so Right stays.
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Left, Qt::NoModifier), NavigateLeft);
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Right, Qt::NoModifier), NavigateNone);
    field.setCursorPosition(2);
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Left, Qt::NoModifier), NavigateNone);
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Right, Qt::NoModifier), NavigateNone);
    field.setCursorPosition(5);
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Right, Qt::NoModifier), NavigateRight);
    field.setSelection(5, -5); // whole text selected, caret reported at 0
    // The selection reaches from 0 to 5 and touches both ends, so both arrows leave.
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Right, Qt::NoModifier), NavigateRight);
    EXPECT_EQ(NavigationDirection(&field, Qt::Key_Left, Qt::NoModifier), NavigateLeft);

    // With no text the caret is at the start and the end at once.
    QLineEdit empty;
    EXPECT_EQ(NavigationDirection(&empty, Qt::Key_Right, Qt::NoModifier), NavigateRight);
    EXPECT_EQ(NavigationDirection(&empty, Qt::Key_Left, Qt::NoModifier), NavigateLeft);
}

TEST(KeyboardNavigation, MoveFocusAndTheNeighbourTable)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QLineEdit* fields[4];
    for (QLineEdit*& f : fields) {
        f = new QLineEdit(&window);
        layout->addWidget(f);
    }
    // hasFocus is true only in the active window, so showing and activating come before setFocus.
    window.show();
    QApplication::setActiveWindow(&window);
    fields[0]->setFocus();

    // 0 and 6 pick none of the five targets: the focus stays, although fields[1] could take it.
    EXPECT_FALSE(MoveFocus(0, fields[1], fields[1], fields[1], fields[1], fields[1]));
    EXPECT_FALSE(MoveFocus(6, fields[1], fields[1], fields[1], fields[1], fields[1]));
    EXPECT_TRUE(fields[0]->hasFocus());
    EXPECT_TRUE(MoveFocus(NavigateDown, nullptr, nullptr, nullptr, fields[2], nullptr));
    EXPECT_TRUE(fields[2]->hasFocus());
    fields[3]->setEnabled(false);
    // Enter picks the fifth target. A disabled widget cannot take the focus, so the call reports
    // false.
    EXPECT_FALSE(MoveFocus(NavigateEnter, nullptr, nullptr, nullptr, nullptr, fields[3]));
    EXPECT_TRUE(fields[2]->hasFocus());
    fields[3]->setEnabled(true);

    FieldNavigator navigator(&window);
    navigator.setNeighbours(fields[0], fields[3], fields[1], fields[2], fields[2], fields[1]);
    fields[0]->setText(QStringLiteral("abc"));
    fields[0]->setFocus();
    fields[0]->setCursorPosition(1);
    QTest::keyClick(fields[0], Qt::Key_Left); // moves the caret to the start
    EXPECT_TRUE(fields[0]->hasFocus());
    EXPECT_EQ(fields[0]->cursorPosition(), 0);
    QTest::keyClick(fields[0], Qt::Key_Left); // at the edge: to the left neighbour
    EXPECT_TRUE(fields[3]->hasFocus());
    fields[0]->setFocus();
    QTest::keyClick(fields[0], Qt::Key_Return);
    EXPECT_TRUE(fields[1]->hasFocus());
    fields[0]->setFocus();
    // Shift turns the key down although fields[0] has neighbours set.
    QTest::keyClick(fields[0], Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(fields[0]->hasFocus());
}
