/*
 * Turns arrow keys and Enter in a window's text fields into focus moves. FieldNavigator watches
 * each listed field; a key press there passes IsNavigationKey, then NavigationDirection, which
 * reads the caret for Left and Right, then MoveFocus, which picks the neighbour. The result of
 * MoveFocus decides whether the key is swallowed, so a key that moves nothing still reaches the
 * field.
 */
#include "ui/KeyboardNavigation.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

struct Caret
{
    int selStart = 0;
    int selLength = 0;
    int textLength = 0;
};

// SelStart is where the selection begins, whichever end the caret is at.
std::optional<Caret> caretOf(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
        Caret caret;
        // With no selection selectionStart() gives -1, so the caret position stands in for it.
        caret.selStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        caret.selLength = static_cast<int>(line->selectedText().size());
        caret.textLength = static_cast<int>(line->text().size());
        return caret;
    }
    const QTextDocument* document = nullptr;
    QTextCursor cursor;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field)) {
        document = plain->document();
        cursor = plain->textCursor();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(field)) {
        document = rich->document();
        cursor = rich->textCursor();
    }
    if (!document)
        return std::nullopt;
    Caret caret;
    caret.selStart = cursor.selectionStart();
    caret.selLength = cursor.selectionEnd() - cursor.selectionStart();
    // characterCount() includes the final paragraph separator, so an empty document counts 1 and
    // gives length 0.
    caret.textLength = document->characterCount() - 1;
    return caret;
}

// The keypad modifier is left out, so the keypad's Enter and arrows still navigate.
constexpr Qt::KeyboardModifiers BlockingModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

} // namespace

bool IsNavigationKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & BlockingModifiers)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

bool IsNavigationKey(const QKeyEvent* event)
{
    return event && IsNavigationKey(event->key(), event->modifiers());
}

qint16 NavigationDirection(const QWidget* field, int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & BlockingModifiers)
        return NavigateNone;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return NavigateEnter;
    case Qt::Key_Up:
        return NavigateUp;
    case Qt::Key_Down:
        return NavigateDown;
    case Qt::Key_Left: {
        const std::optional<Caret> caret = caretOf(field);
        // A selection that starts at 0 counts too, whichever end its caret is at.
        return caret && caret->selStart == 0 ? NavigateLeft : NavigateNone;
    }
    case Qt::Key_Right: {
        const std::optional<Caret> caret = caretOf(field);
        if (!caret)
            return NavigateNone;
        // In "hello" a caret at 5 moves on; with only "lo" selected the start is 3, so the key
        // stays in the field. An empty field is at both edges, as 0 == 0.
        const bool atEnd = caret->selStart == caret->textLength;
        const bool allSelected = caret->selStart == 0 && caret->selLength == caret->textLength;
        return atEnd || allSelected ? NavigateRight : NavigateNone;
    }
    default:
        return NavigateNone;
    }
}

bool MoveFocus(qint16 direction, QWidget* left, QWidget* right, QWidget* up, QWidget* down,
               QWidget* enter)
{
    QWidget* target = nullptr;
    switch (direction) {
    case NavigateLeft:
        target = left;
        break;
    case NavigateRight:
        target = right;
        break;
    case NavigateUp:
        target = up;
        break;
    case NavigateDown:
        target = down;
        break;
    case NavigateEnter:
        target = enter;
        break;
    default:
        return false;
    }
    if (!target || !target->isEnabled() || target->isHidden())
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void FieldNavigator::setNeighbours(QWidget* field, QWidget* left, QWidget* right, QWidget* up,
                                   QWidget* down, QWidget* enter)
{
    if (!field)
        return;
    // Listing a field again replaces its neighbours.
    m_table[field] = Neighbours{left, right, up, down, enter};
    field->installEventFilter(this);
    // The entry goes as the field dies, so that a later object at the same address does not
    // inherit its neighbours. The neighbours themselves are QPointers and turn null on their own.
    connect(field, &QObject::destroyed, this, [this](QObject* gone) { m_table.erase(gone); });
}

bool FieldNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto entry = m_table.find(watched);
    if (entry == m_table.end() || !IsNavigationKey(key))
        return false;
    auto* field = qobject_cast<QWidget*>(watched);
    const Neighbours& n = entry->second;
    // False, as for Left in the middle of a text, lets the field handle the key.
    return MoveFocus(NavigationDirection(field, key->key(), key->modifiers()), n.left, n.right,
                     n.up, n.down, n.enter);
}
