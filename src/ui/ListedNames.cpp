#include "ui/ListedNames.h"

#include "ui/BoxWidths.h"
#include "values/MessageText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

// The name an entry or row stands for, beside the text it shows.
constexpr int kNameRole = Qt::UserRole;

// The name a box was given, beside the text it shows.
constexpr const char* kBoxNameProperty = "tallixShownName";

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

void ShowName(QLineEdit* box, const QString& name)
{
    if (NameIn(box) == name)
        return;
    box->setProperty(kBoxNameProperty, name);
    box->setText(OneLineName(name));
}

QString NameIn(const QLineEdit* box)
{
    const QString shown = box->text();
    const QVariant name = box->property(kBoxNameProperty);
    return name.isValid() && OneLineName(name.toString()) == shown ? name.toString() : shown;
}

void ShowLines(QPlainTextEdit* box, const QString& text)
{
    if (LinesIn(box) == text)
        return;
    box->setProperty(kBoxNameProperty, text);
    box->setPlainText(LinesAsTyped(text));
}

QString LinesIn(const QPlainTextEdit* box)
{
    const QString shown = box->toPlainText();
    const QVariant text = box->property(kBoxNameProperty);
    return text.isValid() && LinesAsTyped(text.toString()) == shown ? text.toString() : shown;
}
