#include "ui/ListedNames.h"

#include "ui/BoxWidths.h"
#include "ui/UserBox.h"
#include "values/MessageText.h"

#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace {

// The name an entry or row stands for, beside the text it shows.
constexpr int kNameRole = Qt::UserRole;

// The text a box was given, and what the box held of it once shown.
constexpr const char* kGivenProperty = "tallixGivenText";
constexpr const char* kShownProperty = "tallixShownText";

// What a box holds, as the user typed it.
QString textOf(const QLineEdit* box)
{
    return box->text();
}

// A box of several lines gives its lines ended by "\n" and keeps a
// non-breaking space, which its plain text would turn into a blank.
QString textOf(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    for (const QChar end : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(end, QLatin1Char('\n'));
    return text;
}

QString textOf(const QLabel* label)
{
    return label->text();
}

void putText(QLineEdit* box, const QString& text)
{
    box->setText(text);
}

void putText(QPlainTextEdit* box, const QString& text)
{
    box->setPlainText(text);
}

void putText(QLabel* label, const QString& text)
{
    label->setText(text);
}

// The text the box stands for: the text it was given while it holds what it
// held of it once shown, or else the text typed into it.
template <class Box> QString givenText(const Box* box)
{
    const QString held = textOf(box);
    const QVariant shown = box->property(kShownProperty);
    return shown.isValid() && shown.toString() == held ? box->property(kGivenProperty).toString()
                                                       : held;
}

// Shows `shown` in the box, which stands for `given` from then on. What the
// box holds of it is kept, not what it was handed: a box may keep less (no
// more characters than its length) or otherwise, and would not stand for the
// text it was given, which every show would then write into it again.
template <class Box> void showGiven(Box* box, const QString& given, const QString& shown)
{
    // Set first, so that what the box's own signals read is the text given.
    box->setProperty(kGivenProperty, given);
    box->setProperty(kShownProperty, shown);
    putText(box, shown);
    box->setProperty(kShownProperty, textOf(box));
}

// Shows `given` in the box as `shown`, unless the box stands for it already;
// the box the user is in (UserBox::Keeps) is left as it is and shows it as
// the user leaves it, through `show`. True when the box was written.
template <class Box>
bool showInBox(Box* box, const QString& given, const QString& shown,
               bool (*show)(Box*, const QString&))
{
    if (UserBox::Keeps(box)) {
        const QPointer<Box> held = box;
        UserBox::Hold(box, shown, [held, given, show] {
            if (held)
                show(held, given);
        });
        return false;
    }
    if (givenText(box) == given)
        return false;
    showGiven(box, given, shown);
    return true;
}

// The pixels a label has for its text: inside its frame, its margins and
// the indent it keeps from its frame.
int labelTextRoom(const QLabel* label)
{
    int room = label->contentsRect().width() - 2 * label->margin();
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    return room - std::max(indent, 0);
}

// The name as the label shows it: on one line, cut with "…" where the label
// is too narrow for it. A label not shown yet has no width of its own to cut
// it to; it is fitted as it shows.
QString fittedName(const QLabel* label, const QString& name)
{
    const QString whole = OneLineName(name);
    if (!label->isVisible())
        return whole;
    return label->fontMetrics().elidedText(whole, Qt::ElideRight, labelTextRoom(label));
}

// Fits a label's name to the label as its width changes, and names it whole
// in the tooltip where the label does not show it as it is.
class NameLabelFit : public QObject
{
public:
    explicit NameLabelFit(QLabel* label) : QObject(label), m_label(label) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange: {
            const QString name = givenText(m_label);
            showGiven(m_label, name, fittedName(m_label, name));
            break;
        }
        case QEvent::ToolTip: {
            const QString name = givenText(m_label);
            if (m_label->text() == name)
                break;
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               PlainToolTip(OneLineName(name)), m_label);
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLabel* m_label;
};

} // namespace

void ListNames(QComboBox* box, const QStringList& names)
{
    box->clear();
    for (const QString& name : names)
        box->addItem(OneLineName(name), name);
}

QString ListedName(const QComboBox* box, int index)
{
    if (index < 0 || index >= box->count())
        return QString();
    const QVariant name = box->itemData(index, kNameRole);
    return name.isValid() ? name.toString() : box->itemText(index);
}

QStringList ListedNames(const QComboBox* box)
{
    QStringList names;
    names.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        names << ListedName(box, i);
    return names;
}

QString ChosenName(const QComboBox* box)
{
    const QString shown = box->currentText();
    int index = box->currentIndex();
    if (index < 0 || box->itemText(index) != shown)
        index = box->findText(shown);
    return index >= 0 ? ListedName(box, index) : shown;
}

void SetUpNameList(QListWidget* list)
{
    // A name wider than the list ends in "..." and is named whole in its
    // tooltip; the list never scrolls sideways.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    ShowCutTextWhole(list);
}

void ListNames(QListWidget* list, const QStringList& names, int current)
{
    const QSignalBlocker blocker(list);
    while (list->count() > names.size())
        delete list->takeItem(list->count() - 1);
    for (int row = 0; row < names.size(); ++row) {
        const QString& name = names.at(row);
        QListWidgetItem* item = list->item(row);
        if (!item) {
            item = new QListWidgetItem;
            list->addItem(item);
        }
        const QVariant listed = item->data(kNameRole);
        if (!listed.isValid() || listed.toString() != name) {
            item->setData(kNameRole, name);
            item->setText(OneLineName(name.trimmed()));
        }
    }
    if (current >= 0 && current < list->count()) {
        list->setCurrentRow(current, QItemSelectionModel::ClearAndSelect);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

QString ListedName(const QListWidget* list, int row)
{
    const QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
    return item ? item->data(kNameRole).toString() : QString();
}

bool ShowName(QLineEdit* box, const QString& name)
{
    return showInBox(box, name, OneLineName(name), &ShowName);
}

QString NameIn(const QLineEdit* box)
{
    return givenText(box);
}

bool ShowLines(QPlainTextEdit* box, const QString& text)
{
    return showInBox(box, text, LinesAsTyped(text), &ShowLines);
}

QString LinesIn(const QPlainTextEdit* box)
{
    return givenText(box);
}

void ShowName(QLabel* label, const QString& name)
{
    if (!label->findChild<NameLabelFit*>(QString(), Qt::FindDirectChildrenOnly)) {
        label->setTextFormat(Qt::PlainText);
        // The label takes the width its window gives it, not its text's.
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        label->installEventFilter(new NameLabelFit(label));
    }
    label->setAccessibleName(OneLineName(name));
    showGiven(label, name, fittedName(label, name));
}

QString NameIn(const QLabel* label)
{
    return givenText(label);
}
