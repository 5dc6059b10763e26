#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// The main toolbar's customisation: the buttons that can be added (a
// separator always among them) beside the toolbar's own buttons, with Add,
// Remove, Move Up, Move Down and Reset. Every change reaches the toolbar at
// once through the apply function; Close ends the dialog.
class frmCustomizeToolbar : public QDialog
{
    Q_OBJECT
public:
    frmCustomizeToolbar(QStringList buttons, std::function<void(const QStringList&)> apply,
                        QWidget* parent = nullptr);

    QStringList buttons() const { return m_buttons; }

    QListWidget* lstAvailable = nullptr;
    QListWidget* lstCurrent = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdMoveUp = nullptr;
    QPushButton* cmdMoveDown = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void cmdReset_Click();

private:
    void fillLists(int currentRow);
    void updateButtons();
    void changed(int currentRow);
    QListWidgetItem* itemFor(const QString& entry) const;

    QStringList m_buttons;
    std::function<void(const QStringList&)> m_apply;
};
