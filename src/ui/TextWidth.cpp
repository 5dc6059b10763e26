#include "ui/TextWidth.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

void KeepTextWithin(QLineEdit* box, int width)
{
    box->setMaxLength(width);
}

void KeepTextWithin(QPlainTextEdit* box, int width)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, width] {
        const QString text = box->toPlainText();
        if (text.size() <= width)
            return;
        // The caret stays where it was, or at the end of what is kept.
        const int position = std::min(box->textCursor().position(), width);
        box->setPlainText(text.left(width));
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}
