#include "projectdata/FootnoteNameList.h"

#include "ui/BoxWidths.h"
#include "values/MessageText.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {

// The name a row stands for, beside the text it shows.
constexpr int kNameRole = Qt::UserRole;

} // namespace

void SetUpFootnoteNameList(QListWidget* list)
{
    // A name wider than the list ends in "..." and is named whole in its
    // tooltip; the list never scrolls sideways.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    ShowCutTextWhole(list);
}

void ShowFootnoteNames(QListWidget* list, const QStringList& names, int current)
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

QString ListedFootnoteName(const QListWidget* list, int row)
{
    const QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
    return item ? item->data(kNameRole).toString() : QString();
}
