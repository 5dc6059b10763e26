#pragma once

#include <QObject>
#include <QPointer>

#include <map>

class QKeyEvent;
class QWidget;

// Moving between a window's text fields with the arrow keys and Enter, while
// Left and Right still move the caret inside a field until it reaches the
// field's edge. Each window keeps its own table of neighbours.

// Direction codes of NavigationDirection and MoveFocus.
enum NavigationCode : qint16
{
    NavigateNone = 0,
    NavigateLeft = 1,
    NavigateRight = 2,
    NavigateUp = 3,
    NavigateDown = 4,
    NavigateEnter = 5
};

// True for Enter, Return and the four arrow keys with none of Shift, Ctrl and
// Alt held (keypad keys count).
bool IsNavigationKey(int key, Qt::KeyboardModifiers modifiers);
bool IsNavigationKey(const QKeyEvent* event);

// The direction of the key in the field: Up, Down and Enter always move; Left
// only with the caret at the start of the text; Right only with the caret at
// the end or the whole text selected. A field without a caret (not a
// QLineEdit, QPlainTextEdit or QTextEdit) gives 0 for Left and Right.
qint16 NavigationDirection(const QWidget* field, int key, Qt::KeyboardModifiers modifiers);

// Gives the focus to the neighbour of the direction (1 left, 2 right, 3 up,
// 4 down, 5 Enter) and returns true; returns false and touches nothing for any
// other direction and for a neighbour that is missing, hidden or disabled.
bool MoveFocus(qint16 direction, QWidget* left, QWidget* right, QWidget* up, QWidget* down,
               QWidget* enter);

// A window's neighbour table, applied as the window's key preview: a
// navigation key in a listed field moves the focus and goes no further;
// otherwise the key reaches the field.
class FieldNavigator : public QObject
{
public:
    explicit FieldNavigator(QObject* parent = nullptr) : QObject(parent) {}

    struct Neighbours
    {
        QPointer<QWidget> left, right, up, down, enter;
    };

    // Lists a field with its five neighbours (any may be null).
    void setNeighbours(QWidget* field, QWidget* left, QWidget* right, QWidget* up, QWidget* down,
                       QWidget* enter);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<const QObject*, Neighbours> m_table;
};
