/*
 * Lets the user edit the list of toolbar entries in a dialog with the available buttons on one
 * side and the current ones on the other. The list m_buttons is what counts: a click handler
 * changes it and calls changed(), which rebuilds both list widgets from it and hands the whole
 * list to the apply callback. Each change therefore goes out at once, and Close only ends the
 * dialog. A row of lstCurrent is also the index of its entry in m_buttons, which the handlers rely
 * on.
 */
#include "mainwindow/frmCustomizeToolbar.h"

#include "mainwindow/CommandTable.h"
#include "mainwindow/ToolIcons.h"
#include "mainwindow/ToolbarLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Drops the mnemonic mark and the dots of a menu caption, so "&Open..." reads "Open". A key the
// command table doesn't know is shown as it is.
QString captionOf(const QString& key)
{
    const ToolDefinition* tool = CommandTable::find(key);
    QString caption = tool ? tool->caption : key;
    return caption.remove(QLatin1Char('&')).remove(QStringLiteral("..."));
}
} // namespace

// The widgets are made without a parent or handed to layouts, and the dialog's grid makes them its
// children. The apply callback isn't called while the dialog is being built.
frmCustomizeToolbar::frmCustomizeToolbar(QStringList buttons,
                                         std::function<void(const QStringList&)> apply,
                                         QWidget* parent)
    : QDialog(parent), m_buttons(std::move(buttons)), m_apply(std::move(apply))
{
    setObjectName(QStringLiteral("frmCustomizeToolbar"));
    setWindowTitle(QStringLiteral("Customize Toolbar"));
    auto* grid = new QGridLayout(this);
    lstAvailable = new QListWidget;
    lstAvailable->setObjectName(QStringLiteral("lstAvailable"));
    lstCurrent = new QListWidget;
    lstCurrent->setObjectName(QStringLiteral("lstCurrent"));
    for (QListWidget* list : {lstAvailable, lstCurrent}) {
        list->setIconSize(QSize(20, 20));
        list->setMinimumSize(290, 320);
    }
    auto* availableLabel = new QLabel(QStringLiteral("A&vailable toolbar buttons:"));
    availableLabel->setBuddy(lstAvailable);
    auto* currentLabel = new QLabel(QStringLiteral("Current toolbar &buttons:"));
    currentLabel->setBuddy(lstCurrent);
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(currentLabel, 0, 2);
    grid->addWidget(lstAvailable, 1, 0);
    grid->addWidget(lstCurrent, 1, 2);

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this a button would become the dialog's default as it takes the focus. Close is
        // made the default instead.
        b->setAutoDefault(false);
        return b;
    };
    cmdAdd = button("cmdAdd", QStringLiteral("&Add ->"));
    cmdRemove = button("cmdRemove", QStringLiteral("<- &Remove"));
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(cmdAdd);
    middle->addWidget(cmdRemove);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);

    cmdClose = button("cmdClose", QStringLiteral("&Close"));
    cmdClose->setDefault(true);
    cmdReset = button("cmdReset", QStringLiteral("R&eset"));
    cmdMoveUp = button("cmdMoveUp", QStringLiteral("Move &Up"));
    cmdMoveDown = button("cmdMoveDown", QStringLiteral("Move &Down"));
    auto* side = new QVBoxLayout;
    side->addWidget(cmdClose);
    side->addWidget(cmdReset);
    side->addSpacing(16);
    side->addWidget(cmdMoveUp);
    side->addWidget(cmdMoveDown);
    side->addStretch();
    grid->addLayout(side, 1, 3);

    connect(cmdAdd, &QPushButton::clicked, this, &frmCustomizeToolbar::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmCustomizeToolbar::cmdRemove_Click);
    connect(cmdMoveUp, &QPushButton::clicked, this, &frmCustomizeToolbar::cmdMoveUp_Click);
    connect(cmdMoveDown, &QPushButton::clicked, this, &frmCustomizeToolbar::cmdMoveDown_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmCustomizeToolbar::cmdReset_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // A double click does what the button beside the list does; the handlers take the current row,
    // not the item the signal carries.
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this,
            &frmCustomizeToolbar::cmdAdd_Click);
    connect(lstCurrent, &QListWidget::itemDoubleClicked, this,
            &frmCustomizeToolbar::cmdRemove_Click);
    connect(lstAvailable, &QListWidget::currentRowChanged, this,
            &frmCustomizeToolbar::updateButtons);
    connect(lstCurrent, &QListWidget::currentRowChanged, this, &frmCustomizeToolbar::updateButtons);
    // Comes last, as it fills both lists and sets the state of buttons that must exist by then.
    fillLists(0);
}

// The caller owns the item until it adds it to a list widget, which then deletes it on clear().
QListWidgetItem* frmCustomizeToolbar::itemFor(const QString& entry) const
{
    auto* item = new QListWidgetItem;
    // The entry itself is kept beside the caption, since the handlers need the key and can't get
    // it back from the text shown.
    item->setData(Qt::UserRole, entry);
    // Entries without a picture keep the column of the others' names.
    QPixmap blank(20, 20);
    blank.fill(Qt::transparent);
    const QIcon picture = entry == ToolbarSeparator() ? QIcon() : ToolIcon(entry);
    item->setIcon(picture.isNull() ? QIcon(blank) : picture);
    item->setText(entry == ToolbarSeparator() ? QStringLiteral("Separator") : captionOf(entry));
    return item;
}

// Rebuilds both lists from m_buttons and selects currentRow in the current one; a row past the end
// becomes the last, and -1 selects nothing.
void frmCustomizeToolbar::fillLists(int currentRow)
{
    // Read before clear(), which loses the selection. Keeping the row number lets the user add
    // several buttons in turn: once an added tool has left the list, the next one stands in its
    // row.
    const int availableRow = std::max(lstAvailable->currentRow(), 0);
    lstAvailable->clear();
    lstCurrent->clear();
    // A separator can be added any number of times.
    lstAvailable->addItem(itemFor(ToolbarSeparator()));
    for (const QString& key : ToolbarCandidates())
        if (!m_buttons.contains(key))
            lstAvailable->addItem(itemFor(key));
    for (const QString& entry : m_buttons)
        lstCurrent->addItem(itemFor(entry));
    // If the last of 5 rows was added, row 4 is gone and row 3 is selected. The separator entry
    // keeps this list from being empty.
    lstAvailable->setCurrentRow(std::min(availableRow, lstAvailable->count() - 1));
    // With an empty toolbar both limits are -1, so nothing is selected.
    lstCurrent->setCurrentRow(std::clamp(currentRow, -1, int(lstCurrent->count()) - 1));
    // Called directly too, because a selection that stays at -1 sends no signal.
    updateButtons();
}

void frmCustomizeToolbar::updateButtons()
{
    const int row = lstCurrent->currentRow();
    cmdAdd->setEnabled(lstAvailable->currentRow() >= 0);
    cmdRemove->setEnabled(row >= 0);
    cmdMoveUp->setEnabled(row > 0);
    cmdMoveDown->setEnabled(row >= 0 && row < lstCurrent->count() - 1);
}

// To be called after m_buttons has changed, with the row to select next. The callback may be
// empty.
void frmCustomizeToolbar::changed(int currentRow)
{
    fillLists(currentRow);
    if (m_apply)
        m_apply(m_buttons);
}

void frmCustomizeToolbar::cmdAdd_Click()
{
    const QListWidgetItem* item = lstAvailable->currentItem();
    if (!item)
        return;
    // The new button goes after the one selected on the toolbar, or at its
    // end when none is.
    const int at =
        lstCurrent->currentRow() >= 0 ? lstCurrent->currentRow() + 1 : int(m_buttons.size());
    // The key is copied out of the item before changed() clears the list and deletes the item.
    // With row 2 selected the new entry goes in at 3 and is selected, so further additions follow
    // in order.
    m_buttons.insert(at, item->data(Qt::UserRole).toString());
    changed(at);
}

void frmCustomizeToolbar::cmdRemove_Click()
{
    const int row = lstCurrent->currentRow();
    if (row < 0 || row >= m_buttons.size())
        return;
    m_buttons.removeAt(row);
    // The entry that moves up into the gap is selected, or the new last one: removing row 3 of 4
    // selects row 2, and removing the only entry gives -1.
    changed(std::min(row, int(m_buttons.size()) - 1));
}

void frmCustomizeToolbar::cmdMoveUp_Click()
{
    const int row = lstCurrent->currentRow();
    if (row <= 0 || row >= m_buttons.size())
        return;
    m_buttons.swapItemsAt(row, row - 1);
    // The selection follows the moved entry, so repeated clicks carry it further.
    changed(row - 1);
}

void frmCustomizeToolbar::cmdMoveDown_Click()
{
    const int row = lstCurrent->currentRow();
    // The last row has nothing below it to swap with; for an empty toolbar the row is -1 and the
    // first test returns.
    if (row < 0 || row >= m_buttons.size() - 1)
        return;
    m_buttons.swapItemsAt(row, row + 1);
    changed(row + 1);
}

void frmCustomizeToolbar::cmdReset_Click()
{
    // Replaces all the user's changes without asking, and the callback gets the default list at
    // once.
    m_buttons = DefaultToolbarButtons();
    changed(0);
}
