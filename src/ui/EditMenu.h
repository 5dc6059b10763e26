#pragma once

class QWidget;

// The Edit menu's commands on the text field the user is in. Copy, Cut and
// Paste act on the focused control of the main window's active child window
// (pass that window; none: nothing is done), Delete and Undo on the
// application's focused control. The clipboard is used as plain text. A
// command that cannot act ends quietly.

// True for a text box (QLineEdit, QPlainTextEdit) and an editable combo box;
// false for none and for every other control, rich-text boxes included.
bool IsEditableControl(const QWidget* control);

// Puts the selected text of an editable control on the clipboard.
void EditCopy(QWidget* activeChild);
// Puts the selected text of any control that has one on the clipboard and
// removes it from the control (read-only controls keep it).
void EditCut(QWidget* activeChild);
// Removes the selection of the focused editable control, or the character
// after its caret when nothing is selected.
void EditDelete();
// Replaces the selection of an editable control by the clipboard's text (no
// text: the selection is removed). A one-line box receives it as its paste
// key, so a number box's key rule applies to the pasted text.
void EditPaste(QWidget* activeChild);
// Selects the whole text of the focused text box (one or several lines) or
// editable combo box; any other control is left alone.
void SelectAllInActiveControl();
// Posts Ctrl+Z to the program's own focused control, whose undo does the
// rest after the command has returned.
void EditUndo();
