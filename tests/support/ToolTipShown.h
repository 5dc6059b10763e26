#pragma once

// What a tooltip shows the user: asked for as the pointer rests on a widget,
// read back from the tooltip window itself as the text it draws and the size
// it takes on the screen.

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QSize>
#include <QString>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

struct ToolTipShown
{
    QString text; // the characters drawn; a picture shows as U+FFFC, a place to wrap as nothing
    QSize size;   // the tooltip window's size; empty when none showed
};

// Rests the pointer on `widget` at `at` (the viewport of an item view for an
// item's tooltip) and reads the tooltip that shows, then hides it.
inline ToolTipShown ShowToolTip(QWidget* widget, QPoint at)
{
    QToolTip::hideText();
    QHelpEvent rest(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &rest);
    ToolTipShown shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* tip = qobject_cast<QLabel*>(top);
        if (!tip || top->objectName() != QLatin1String("qtooltip_label") || !tip->isVisible())
            continue;
        const bool rich = tip->textFormat() == Qt::RichText ||
                          (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
        if (rich) {
            QTextDocument drawn;
            drawn.setHtml(tip->text());
            shown.text = drawn.toPlainText();
        } else {
            shown.text = tip->text();
        }
        shown.text.remove(QChar(0x200B));
        shown.size = tip->size();
    }
    QToolTip::hideText();
    return shown;
}

// What a label that cuts a text too long for it says: the text it shows, or
// the text its tooltip names whole.
inline QString LabelSays(QLabel* label)
{
    const QString whole = ShowToolTip(label, label->rect().center()).text.trimmed();
    return whole.isEmpty() ? label->text() : whole;
}
