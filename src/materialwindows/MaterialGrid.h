#pragma once

#include "materialwindows/MaterialPage.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;
class QWheelEvent;
struct HelpRequest;

// The 15 rows of a material window and their headings, mirroring a
// MaterialPage: the fixed columns (accessory, quantity, part number) on the
// main panel, the sliding columns (category to sale price) and the page
// scroll bar ScrMatCosts on the slider panel, which moves right to uncover
// the part numbers. The controls carry the names of their columns with the
// row appended ("txtItemQty_3"); the windows find them by name.
//
// The box the user is in stands for its line until the user leaves it: as
// the page moves, it goes to the row that shows its line, trading places
// with the box there, and while its line is off the page it lies out of
// sight, keeping the focus and the keys, with the column's spare box
// standing in for its row.
class MaterialGrid : public QWidget
{
    Q_OBJECT
public:
    // Builds the grid inside parent with its top-left corner at (left, top)
    // in twips: the headings first, the rows 480 twips below.
    MaterialGrid(MaterialPage& page, QWidget* parent, int left, int top);

    // The controls of a row.
    QLineEdit* field(int r, MatField f) const;
    QCheckBox* accessoryBox(int r) const { return m_accessory[static_cast<std::size_t>(r)]; }
    QCheckBox* taxBox(int r) const { return m_tax[static_cast<std::size_t>(r)]; }
    QScrollBar* scrollBar() const { return ScrMatCosts; }
    // The editable line fields of every row and the help buttons: the
    // windows pop up the "Edit" band on them.
    QList<QWidget*> entryFields() const;

    // Shows or hides the part-number column (the slider panels move).
    void setPartNumbersShown(bool shown);
    bool partNumbersShown() const { return m_partNumbersShown; }
    // Width of the grid in twips as laid out now. The grid lays itself out
    // no wider than a child window filling the main window of the smallest
    // screen (1024 pixels wide) shows whole, with the grid's right margin in
    // its window beside it: the description column, then the category column
    // give up their widening (never their designed width) to stay inside;
    // the figure columns always show the largest figure.
    int widthTwips() const;
    // The room the windows keep right of the grid.
    static constexpr int kRightMarginTwips = 120;

    // The width beyond its layout the grid is given, in twips: a third widens
    // the category column, the rest the description column, and the columns
    // to their right move along.
    void setSpareWidth(int twips);
    int spareWidth() const { return m_spareWidth; }
    // While the window (form) is maximised, the grid takes the width its
    // inside has beyond the view, whose size layOutView sets from the
    // grid's; otherwise none. Followed on every resize of the window;
    // fitToWindow follows it after the grid's own width changed.
    void growWithWindow(QWidget* form, std::function<void()> layOutView);
    void fitToWindow();

    // The window's key preview for a key pressed in the grid: the arrow keys
    // and Enter move between the five entry fields of the rows and scroll at
    // the page's edges; Page Up and Page Down page through the list. From
    // the box of a line off the page they first bring the line back. A move
    // of the page by a key goes to the box of the row the key was pressed
    // in, as the arrows go from box to box. True when the key was used up.
    bool handleKey(QWidget* focused, QKeyEvent* event);

    // Shows the whole page again (after the window replaced its list).
    void mirrorAll();
    // Runs the leave handling of `box` when it is an entry field of the
    // grid: as a command that takes the box without a focus change must.
    void leaveField(QWidget* box);

    // A help button of a row was pressed; the window shows the request.
    std::function<void(QWidget* target, const HelpRequest& request)> onHelp;
    // The page's caption or scroll bar changed.
    std::function<void()> onPageChanged;
    // The user changed a figure of a line in that box: a quantity, cost,
    // percentage or price.
    std::function<void(QWidget* box)> onFigureEdited;
    // An entry field `box` was left (IsLeavingFocusOut), or a line's check
    // box changed (no box): what the user made is the job's to take, a tick
    // at once. It runs within the take of the leave or the tick
    // (TakeIntoJob), after the row's own handling.
    std::function<void(QWidget* box)> onLeft;

    // The field help of the line fields, shared by the two material windows.
    static HelpRequest FieldHelp(MatField field);
    static HelpRequest AccessoryHelp(const QString& description);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The wheel over the lines turns the page.
    void wheelEvent(QWheelEvent* event) override;

private:
    void buildRow(int r);
    // A box of column f standing for row r (kHeldRow: the column's spare).
    QLineEdit* makeBox(int r, MatField f, QWidget* parent, int x, int y, int width);
    // The box of row r (kHeldRow: the spare) in column f.
    QLineEdit*& slot(int r, MatField f);
    // Makes the box the one of row r in column f.
    void placeBox(QLineEdit* box, int r, MatField f);
    // The page moves the line the user is in from row `from` to row `to`.
    void moveUserBox(int from, int to);
    // The user went to an entry box of row r.
    void enterBox(QLineEdit* box, int r);
    // The user left the box: it is taken (TakeIntoJob), and is the user's
    // no longer (leftBox).
    void leaveBox(QLineEdit* box);
    void leftBox();
    // The keys go through the rows as they show them.
    void orderTabs();
    // The text colours of a box of the row.
    void colourBox(QLineEdit* edit, MatField f, const MaterialRowState& row);
    void mirrorRow(int r);
    void mirrorPage();
    void layOutSlider();
    void placeSlidingColumns();
    // How much of their widening the category and description columns may
    // take in the widest the grid may be.
    int textWideningRoom() const;
    int categoryExtra() const;
    int descriptionExtra() const;
    // How much wider the sliding columns are than designed.
    int slidingWidening() const;
    void scrollChanged(int value);
    // The row and field of a control; false when it is none of the rows'.
    bool locate(const QObject* control, int& r, MatField& field) const;

    MaterialPage& m_page;
    bool m_mirroring = false;
    bool m_partNumbersShown = false;

    QFrame* PnlMain = nullptr;
    QFrame* PnlSlider = nullptr;
    QFrame* PnlLabelSlider = nullptr;
    QLabel* lblPartNum = nullptr;
    QScrollBar* ScrMatCosts = nullptr;
    std::array<std::array<QLineEdit*, kMatFieldCount>, kMaterialPageRows> m_fields{};
    // Per entry column, the box that stands for no row of the page: hidden,
    // or the box of the user's line while it is off the page.
    std::array<QLineEdit*, kMatFieldCount> m_spare{};
    // The entry box the user is in.
    QPointer<QLineEdit> m_userBox;
    std::array<QCheckBox*, kMaterialPageRows> m_accessory{};
    std::array<QCheckBox*, kMaterialPageRows> m_tax{};
    // btnItemQty, btnAccessory, btnGrossMargin, btnPriceMarkup,
    // btnListDiscount, btnSalesPrice of each row.
    std::array<std::array<QToolButton*, 6>, kMaterialPageRows> m_buttons{};
    // The quantity and figure columns as laid out in the font in use: how
    // much wider the quantity box is than designed; each figure column's
    // width and how far it moved right within the sliding columns, in twips;
    // and how much wider the figure columns are together.
    int m_quantityWidening = 0;
    std::array<int, 6> m_figureWidth{};
    std::array<int, 6> m_figureShift{};
    int m_widening = 0;
    // How much wider the category and description columns are to show a
    // category and a description whole, and the spare width the window
    // gives, in twips.
    int m_categoryWidening = 0;
    int m_descriptionWidening = 0;
    int m_spareWidth = 0;
    // The widest the grid lays itself out without spare width, in twips.
    int m_widestTwips = 0;
    std::array<QLabel*, 9> m_slidingHeadings{};
    QPointer<QWidget> m_form;
    std::function<void()> m_layOutView;
};
