/*
 * Carries out editing commands on the control that has the focus. Apart from undo, which only
 * posts keys, a command finds its control through the given child window or the application's
 * focus, taking a combo box and its inner edit field as one. One-line text is then handled through
 * a QLineEdit, multi-line text through a QTextCursor. Nothing is kept between calls except what
 * the clipboard holds.
 */
#include "ui/EditMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The control that the child window's focus is in; the edit field of a combo
// box stands for the combo box.
QWidget* targetOf(QWidget* activeChild)
{
    if (!activeChild)
        return nullptr;
    // A window remembers its own focus widget, so the box is still found while the keyboard focus
    // is elsewhere, as in a menu.
    QWidget* control = activeChild->focusWidget();
    if (control && qobject_cast<QComboBox*>(control->parentWidget()))
        control = control->parentWidget();
    return control;
}

QWidget* focusedControl()
{
    QWidget* control = QApplication::focusWidget();
    if (control && qobject_cast<QComboBox*>(control->parentWidget()))
        control = control->parentWidget();
    return control;
}

// The line edit that holds a text box's or an editable combo box's text.
QLineEdit* lineEditOf(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return nullptr;
}

// QTextCursor gives U+2029 between paragraphs and U+2028 for a line break within one. Both become
// line feeds, so the clipboard gets ordinary plain text.
QString plainSelection(const QTextCursor& cursor)
{
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The control's selected text; no value when the control has no text
// selection at all.
std::optional<QString> selectedTextOf(QWidget* control)
{
    // A box with nothing selected gives an empty string, not nullopt. A null control or a combo
    // box without an edit field fails every cast and ends at nullopt.
    if (QLineEdit* line = lineEditOf(control))
        return line->selectedText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plainSelection(plain->textCursor());
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return plainSelection(rich->textCursor());
    return std::nullopt;
}

// Replaces the control's selection by the text, unless it is read-only.
void replaceSelection(QWidget* control, const QString& text)
{
    if (QLineEdit* line = lineEditOf(control)) {
        if (line->isReadOnly())
            return;
        // Without a selection, del() would remove the character after the caret.
        if (line->hasSelectedText())
            line->del();
        line->insert(text);
        return;
    }
    auto replaceIn = [&text](auto* edit) {
        if (edit->isReadOnly())
            return;
        // textCursor() returns a copy: insertText changes the document through it, replacing the
        // selection, and setTextCursor then moves the visible caret to match.
        QTextCursor cursor = edit->textCursor();
        cursor.insertText(text);
        edit->setTextCursor(cursor);
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        replaceIn(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        replaceIn(rich);
}

} // namespace

// Read-only boxes count as editable here, so copying and selecting all still work on them.
bool IsEditableControl(const QWidget* control)
{
    if (!control)
        return false;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
        return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return false;
}

void EditCopy(QWidget* activeChild)
{
    QWidget* control = targetOf(activeChild);
    if (!IsEditableControl(control))
        return;
    if (const std::optional<QString> text = selectedTextOf(control))
        QApplication::clipboard()->setText(*text);
}

void EditCut(QWidget* activeChild)
{
    // Unlike EditCopy, this does not ask IsEditableControl: having a text selection is enough, so
    // rich-text boxes are cut too.
    QWidget* control = targetOf(activeChild);
    const std::optional<QString> text = selectedTextOf(control);
    if (!text)
        return;
    QApplication::clipboard()->setText(*text);
    replaceSelection(targetOf(activeChild), QString());
}

void EditDelete()
{
    QWidget* control = focusedControl();
    if (!IsEditableControl(control))
        return;
    if (QLineEdit* line = lineEditOf(control)) {
        const int selStart =
            line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        // With the caret at 3 in "abc", selStart equals the size and nothing follows to delete. A
        // selection starts before the end, so this comparison does not stop it.
        if (line->isReadOnly() || selStart == line->text().size())
            return;
        line->del();
        return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        QTextCursor cursor = plain->textCursor();
        // characterCount() includes the final paragraph mark: "abc" counts 4, and its last caret
        // position is 3.
        if (plain->isReadOnly() ||
            cursor.selectionStart() == plain->document()->characterCount() - 1)
            return;
        cursor.deleteChar();
        plain->setTextCursor(cursor);
    }
}

void EditPaste(QWidget* activeChild)
{
    QWidget* control = targetOf(activeChild);
    if (!IsEditableControl(control))
        return;
    // A one-line box takes the paste as its own paste key, so a box with a
    // key rule (the number boxes) lets in only what typing would.
    if (QLineEdit* line = lineEditOf(control)) {
        const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Paste);
        if (!keys.isEmpty()) {
            const QKeyCombination key = keys.first()[0];
            QKeyEvent paste(QEvent::KeyPress, key.key(), key.keyboardModifiers());
            // sendEvent delivers before it returns, so the event can live on the stack. Event
            // filters on the box, such as DigitKeyEventFilter, see it before the box does.
            QCoreApplication::sendEvent(line, &paste);
            return;
        }
    }
    // Reached by multi-line boxes, and by one-line boxes when the platform has no paste key.
    replaceSelection(control, QApplication::clipboard()->text());
}

void SelectAllInActiveControl()
{
    QWidget* control = focusedControl();
    if (!IsEditableControl(control))
        return;
    if (QLineEdit* line = lineEditOf(control))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
}

void EditUndo()
{
    QWidget* control = QApplication::focusWidget();
    if (!control)
        return;
    // The event queue takes ownership of posted events and deletes them, so they have to be
    // created with new.
    QCoreApplication::postEvent(
        control,
        new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")));
    QCoreApplication::postEvent(
        control,
        new QKeyEvent(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")));
}
