#include "ui/TextEntry.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {

// The box that takes the text, or nullptr for a box that takes none.
QLineEdit* editableBox(QObject* watched)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    return box && !box->isReadOnly() && box->isEnabled() ? box : nullptr;
}

class TextEntryFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Drop) {
            QLineEdit* box = editableBox(watched);
            auto* drop = static_cast<QDropEvent*>(event);
            // Text moved within the box itself is no new text.
            if (!box || !drop->mimeData()->hasText() || drop->source() == box)
                return false;
            // A copy: the text stays where it came from, whatever the box keeps.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            box->deselect();
            box->setCursorPosition(box->cursorPositionAt(drop->position().toPoint()));
            TypeTextAsKeys(box, drop->mimeData()->text());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            QLineEdit* box = editableBox(watched);
            if (!box)
                return false;
            // The press placed the caret; the selection's text goes in there.
            box->deselect();
            TypeTextAsKeys(box, QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        return false;
    }
};

} // namespace

void InstallTextEntryFilter()
{
    static QPointer<TextEntryFilter> filter;
    if (!filter && qApp) {
        filter = new TextEntryFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

void TypeTextAsKeys(QLineEdit* box, const QString& text)
{
    const QPointer<QLineEdit> guarded(box);
    for (const QChar c : text) {
        if (!guarded)
            return;
        if (c.unicode() < 32 || c.unicode() == 127)
            continue;
        // An ASCII character has a key code of its own (its upper case).
        const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &release);
    }
}
