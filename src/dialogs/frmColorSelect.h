#pragma once

#include "ui/FormBase.h"
#include "dialogs/EnhancedInput.h"

#include <QPointer>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

// The pop-up palette of twenty colours. An owner sets itself as OwnerForm,
// puts the current colour into the communicator, marks it and shows the
// palette; a click on a cell puts that colour into the communicator, calls
// the owner's slot SetControlColorToWhatWasOnColorSelectForm by name,
// enables the owner's cmdApplyColors when it has one, and hides the palette
// while the owner stays open.
class frmColorSelect : public FormBase, public ComboHelpWindow
{
    Q_OBJECT
public:
    explicit frmColorSelect(QWidget* parent = nullptr);

    // The loaded palette (created and built on first use).
    static frmColorSelect* instance();

    // Shows the palette modeless without placing it.
    void Display() override;
    bool visible() const override { return isVisible(); }
    // The input-field object the palette serves as a list window; one is
    // made when it is read before any was set.
    EnhancedInput* ownerEnhancedInputObject() const override;
    void setOwnerEnhancedInputObject(EnhancedInput* field) override { m_field = field; }
    // Marks the first cell of the communicator's colour; leaves the mark where
    // it was when no cell has that colour.
    void DrawSquareAroundColorOnOwnerForm();

    void setOwnerForm(QWidget* owner) { m_owner = owner; }
    QWidget* ownerForm() const { return m_owner; }

    // The colour carried both ways (a Windows colour value): the background
    // colour of the hidden label lblColorCommunicator.
    qint32 communicatorColor() const { return m_communicator; }
    void setCommunicatorColor(qint32 color);

    // The cell the mark is on; -1 before the first mark.
    int markedCell() const { return m_marked; }

    void lblColor_Click(int index);
    void lblColor_MouseMove(int index);
    void cmdDefaultButton_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 20> lblColor{};
    std::array<QWidget*, 3> shpCurrentColor{};
    QLabel* lblColorCommunicator = nullptr;
    QPushButton* cmdDefaultButton = nullptr;
    QPointer<QWidget> m_owner;
    qint32 m_communicator = 0;
    int m_marked = -1;
    mutable EnhancedInput* m_field = nullptr;
    mutable std::unique_ptr<EnhancedInput> m_ownField;
};
