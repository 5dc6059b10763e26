/*
 * Checks the edit commands against real widgets in a shown window. The clipboard commands take the
 * window and act on the control that has its focus, while delete and undo take no argument and
 * find the focused control themselves. Each test therefore moves the focus first, then sets a
 * selection, runs a command and compares the widget's text and the clipboard. The clipboard is
 * shared by the whole application, so the fixture gives it a known text before each test.
 */
#include "ui/EditMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Builds one window holding the kinds of control that the commands tell apart. The window owns the
// controls through its layout, so the raw pointers stay valid for the length of a test and need no
// deletion.
class EditMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout = new QVBoxLayout(&child);
        text = add(new QLineEdit(QStringLiteral("Hello world")));
        editableCombo = add(new QComboBox);
        editableCombo->setEditable(true);
        editableCombo->setEditText(QStringLiteral("combo text"));
        listCombo = add(new QComboBox);
        listCombo->addItem(QStringLiteral("item"));
        list = add(new QListWidget);
        rich = add(new QTextEdit(QStringLiteral("rich text")));
        child.show();
        // Focus reaches a widget only in the active window, so without this the commands would
        // find no focused control.
        QApplication::setActiveWindow(&child);
        QApplication::clipboard()->setText(QStringLiteral("clip"));
    }

    // Returns the widget with its own type, so the fixture can call members such as setEditable
    // without a cast.
    template <typename T> T* add(T* widget)
    {
        layout->addWidget(widget);
        return widget;
    }

    // Also accepts a focused child of the control, as an editable combo box contains a line edit.
    // A failed assertion here ends this helper but not the test that called it.
    void focus(QWidget* w)
    {
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(child.focusWidget() == w || child.focusWidget()->parentWidget() == w, true);
    }

    QString clip() const { return QApplication::clipboard()->text(); }

    QWidget child;
    QVBoxLayout* layout = nullptr;
    QLineEdit* text = nullptr;
    QComboBox* editableCombo = nullptr;
    QComboBox* listCombo = nullptr;
    QListWidget* list = nullptr;
    QTextEdit* rich = nullptr;
};

} // namespace

TEST_F(EditMenuTest, EditableControls)
{
    EXPECT_FALSE(IsEditableControl(nullptr));
    EXPECT_TRUE(IsEditableControl(text));
    QPlainTextEdit plain;
    EXPECT_TRUE(IsEditableControl(&plain));
    EXPECT_TRUE(IsEditableControl(editableCombo));
    EXPECT_FALSE(IsEditableControl(listCombo));
    EXPECT_FALSE(IsEditableControl(list));
    // Rich text does not count as editable, although plain multi-line text does.
    EXPECT_FALSE(IsEditableControl(rich));
    QLabel label;
    EXPECT_FALSE(IsEditableControl(&label));
}

TEST_F(EditMenuTest, CopyCutAndPasteInATextBox)
{
    focus(text);
    text->deselect();
    EditCopy(&child);
    EXPECT_EQ(clip(), QString()); // nothing selected copies an empty text

    text->setSelection(0, 5);
    EditCopy(&child);
    EXPECT_EQ(clip(), QStringLiteral("Hello"));
    // Six characters from position 5 of "Hello world" are " world", with the space, so "Hello"
    // remains.
    text->setSelection(5, 6);
    EditCut(&child);
    EXPECT_EQ(clip(), QStringLiteral(" world"));
    EXPECT_EQ(text->text(), QStringLiteral("Hello"));

    text->setSelection(0, 2);
    // Replaces the clipboard after the selection is made. Pasting "J" over "He" turns "Hello" into
    // "Jllo".
    QApplication::clipboard()->setText(QStringLiteral("J"));
    EditPaste(&child);
    EXPECT_EQ(text->text(), QStringLiteral("Jllo"));

    // Pasting from a cleared clipboard still replaces the selection, so the "J" goes and "llo"
    // remains.
    QApplication::clipboard()->clear();
    text->setSelection(0, 1);
    EditPaste(&child);
    EXPECT_EQ(text->text(), QStringLiteral("llo"));

    // Without a window the commands do nothing, even though the text box still has the focus.
    EditCopy(nullptr);
    EditCut(nullptr);
    EditPaste(nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("llo"));
}

TEST_F(EditMenuTest, DeleteRemovesSelectionOrNextCharacter)
{
    focus(text);
    text->setCursorPosition(0);
    EditDelete();
    EXPECT_EQ(text->text(), QStringLiteral("ello world"));
    text->setSelection(4, 6);
    EditDelete();
    EXPECT_EQ(text->text(), QStringLiteral("ello"));
    // The caret stands behind the last character, so there is nothing to delete. The read-only
    // case below starts at position 0, where a character could otherwise go.
    text->setCursorPosition(4);
    EditDelete();
    EXPECT_EQ(text->text(), QStringLiteral("ello"));
    text->setReadOnly(true);
    text->setCursorPosition(0);
    EditDelete();
    EXPECT_EQ(text->text(), QStringLiteral("ello"));
}

TEST_F(EditMenuTest, ComboBoxesAndOtherControls)
{
    focus(editableCombo);
    editableCombo->lineEdit()->setSelection(0, 5);
    EditCopy(&child);
    EXPECT_EQ(clip(), QStringLiteral("combo"));

    QApplication::clipboard()->setText(QStringLiteral("keep"));
    // A combo box that is a plain list has no text to edit, so all four commands must leave both
    // its item and the clipboard alone.
    focus(listCombo);
    EditCopy(&child);
    EditPaste(&child);
    EditCut(&child);
    EditDelete();
    EXPECT_EQ(clip(), QStringLiteral("keep"));
    EXPECT_EQ(listCombo->currentText(), QStringLiteral("item"));

    focus(list);
    EditCut(&child);
    EXPECT_EQ(clip(), QStringLiteral("keep"));

    // Cut makes no editability test: the rich-text box's selection is cut.
    focus(rich);
    // textCursor() returns a copy, so the selection takes effect only once the cursor is set back.
    // KeepAnchor holds the start at 0 and selects "rich".
    QTextCursor cursor = rich->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    rich->setTextCursor(cursor);
    EditCopy(&child);
    EXPECT_EQ(clip(), QStringLiteral("keep"));
    EditCut(&child);
    EXPECT_EQ(clip(), QStringLiteral("rich"));
    EXPECT_EQ(rich->toPlainText(), QStringLiteral(" text"));
}

TEST_F(EditMenuTest, UndoPostsTheKeyToTheFocusedControl)
{
    focus(text);
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("typed"));
    EXPECT_EQ(text->text(), QStringLiteral("typed"));
    EditUndo();
    EXPECT_EQ(text->text(), QStringLiteral("typed")); // queued, not yet done
    QApplication::processEvents();
    // Undo works as a posted key press and takes effect when events are processed. How much of the
    // typing one undo takes back is left open, so the check asks only for a change.
    EXPECT_NE(text->text(), QStringLiteral("typed"));
}
