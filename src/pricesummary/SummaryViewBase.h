#pragma once

#include "ui/FieldHelpers.h"
#include "ui/FormBase.h"
#include "ui/ViewPort.h"
#include "pricesummary/SummaryBoxes.h"
#include "pricesummary/SummaryNavigation.h"

#include <array>
#include <optional>
#include <vector>

class PriceSummary;

class QAbstractButton;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// What both summary views share: the scrolling frame, the model frame of the
// current system, the command buttons, the field help buttons and the
// keyboard handling. Each view supplies its price frame and what its boxes
// and commands do.
class SummaryViewBase : public FormBase
{
    Q_OBJECT
public:
    // The view's box of that name, or nullptr when this view has none.
    QLineEdit* box(SumBox which) const { return m_boxes[static_cast<std::size_t>(which)]; }
    SummaryView view() const { return m_view; }

    QGroupBox* fraBottom = nullptr;
    QCheckBox* chkHideInfo = nullptr;

protected:
    SummaryViewBase(SummaryView view, QWidget* parent);

    // Builds the frame: the scrolling port, the content of the given height in
    // twips and the panel that carries the frames and buttons.
    void buildFrame(int contentHeight);
    QLineEdit* makeBox(SumBox which, QWidget* parent, int x, int y, int width, bool editable,
                       bool locked = false);
    QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                      int width, int height = 255);
    QToolButton* makeHelpButton(QWidget* parent, const QString& name, int x, int y);
    QPushButton* makeCommand(const QString& name, const QString& caption, int x, int y,
                             int width = 2055, int height = 375);
    // Widens the content, its panel and the window by that many twips, for a
    // top frame that widened to show its boxes whole; the model frame built
    // after it widens with it.
    void widenContent(int twips);
    // The model frame at the given top and the command buttons below it.
    void buildBottomFrame(int top, int commandsTop);
    // Destroys the content while the window's own members still exist; each
    // view's destructor calls it first.
    void destroyContent();
    void setTabOrderList(const std::vector<QWidget*>& order);
    // Appends the model frame's part of the tab order: the hide check box,
    // then the cooling and heating units' editable boxes.
    void appendModelTabOrder(std::vector<QWidget*>& order) const;
    // Connects the boxes, help buttons and commands; call last.
    void finishWiring();

    // What the view does on its boxes' events.
    virtual void boxTextChanged(SumBox which, const QString& text) = 0;
    virtual void boxFocusOut(SumBox which) = 0;
    // The key rule of a numeric box (money and quantities NoMinus,
    // percentages AllowMinus); none for a box that takes any key.
    virtual std::optional<DigitKeyEventFilter::Sign> numericKeyRule(SumBox which) const = 0;
    virtual void command(const QString& name) = 0;
    virtual void hideInfoClicked(bool ticked) = 0;
    // Runs the leave handling of the view's box, as leaving it would, so
    // that what is read back is what the user would see after Tab; the box
    // keeps its text, caret and selection.
    void takeBox(QWidget* taken) override;
    // Whether the program is writing the view's boxes (no user edit then).
    bool mirroring() const { return m_mirroring; }
    void mirrorText(SumBox which, const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void helpButton_Click(const QString& name);
    void showNotAvailable();

    // The scrolling view port; each view sets it up as it loads.
    ViewPort* viewPort() const { return m_viewPort; }

    QFrame* View_Port = nullptr;
    QWidget* View = nullptr;
    QFrame* DataPanel = nullptr;
    QGroupBox* fraTop = nullptr;

private:
    bool boxEvent(SumBox which, QLineEdit* edit, QEvent* event);
    // The box is left or taken by a command: its leave handling
    // (boxFocusOut), in one take.
    void leave(SumBox which, QLineEdit* edit);
    bool keyPreview(QKeyEvent* event);

    SummaryView m_view;
    ViewPort* m_viewPort = nullptr;
    // How much wider than designed the content is, in twips.
    int m_widening = 0;
    std::array<QLineEdit*, kSumBoxCount> m_boxes{};
    bool m_mirroring = false;
    bool m_destroying = false;
};
