#pragma once

#include "labor/LaborGrid.h"

#include <QWidget>

#include <array>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QToolButton;
struct HelpRequest;

// The fifteen labour lines of the labour costs window and the labour list
// editor as controls, mirroring a LaborGrid. The boxes are named after their
// column with the line appended ("txtQtyHrs_3").
class LaborGridWidget : public QWidget
{
    Q_OBJECT
public:
    // The width as designed; money and percentage columns widen to their
    // widest text in the font in use, and the grid with them.
    static constexpr int kDesignedWidthTwips = 11160;
    static constexpr int kHeightTwips = 480 + kLaborLines * 300;

    // Builds the grid inside parent with its top-left corner at (left, top)
    // in twips.
    LaborGridWidget(LaborGrid& grid, QWidget* parent, int left, int top);

    QLineEdit* field(int k, LaborField f) const;
    // Width of the grid in twips as laid out.
    int widthTwips() const { return kDesignedWidthTwips + m_widening; }
    // The editable boxes; the windows pop up the "Edit" band on them.
    QList<QWidget*> entryFields() const;

    // The window's key preview: the arrow keys and Enter move between the
    // boxes of the lines. True when the key was used up.
    bool handleKey(QWidget* focused, QKeyEvent* event);

    // Shows every line again.
    void mirrorAll();
    // Runs the leave handling of `box` when it is a box of the grid: as a
    // command that takes the box without a focus change must.
    void leaveField(QWidget* box);

    // A help button was pressed; the window shows the request.
    std::function<void(QWidget* target, const HelpRequest& request)> onHelp;
    // The user changed a box of a line: its hours, description, rate,
    // percentages or price.
    std::function<void(QWidget* box)> onEdited;
    // A box of a line was left (IsLeavingFocusOut): what was typed is the
    // job's to take. It runs within the take of the leave (TakeIntoJob),
    // after the line's own handling.
    std::function<void(QWidget* box)> onLeft;

    static HelpRequest FieldHelp(LaborField field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mirrorLine(int k);
    bool locate(const QObject* control, int& k, LaborField& field) const;

    LaborGrid& m_grid;
    bool m_mirroring = false;
    int m_widening = 0;
    std::array<std::array<QLineEdit*, kLaborFieldCount>, kLaborLines> m_fields{};
};
