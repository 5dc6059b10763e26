#pragma once

#include "values/Values.h"

#include "materials/MaterialRec.h"
#include "pricing/PricingFormulas.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The page engine of the two material windows (the material selection window
// and the material list editor): a list of material lines of any length
// shown 15 rows at a time, three filtered views of the selected lines, the
// pricing of each line, the search and the category jump. The rows are plain
// texts here; the windows mirror them into their controls and forward the
// user's typing, clicks and focus changes.
//
// A write into a row field runs the field's change handling at once, before
// the writer goes on, and only when the text really changes. The handlers
// nest as the line pricing needs: a new quantity gives a new quantity cost,
// a new quantity cost resets the sale price to the list price, and a new sale
// price derives the line's mark-up, gross margin and list discount.

constexpr int kMaterialPageRows = 15;
// The row that holds the line the user is in while the page shows it not.
constexpr int kHeldRow = kMaterialPageRows;

// The text fields of a row.
enum class MatField
{
    ItemQty,
    ItemDesc,
    Category,
    PartNum,
    UnitCost,
    QtyCost,
    GrossMargin,
    PriceMarkup,
    ListDiscount,
    SalePrice,
};
constexpr int kMatFieldCount = 10;

// Which list the rows show.
enum class MatView
{
    All,                 // every line
    SelectedMaterials,   // lines with a quantity that are no accessories
    SelectedAccessories, // accessory lines with a quantity
    SelectedBoth,        // every line with a quantity
};

// The text colour of a row's eight price and description boxes.
enum class LineColour
{
    Black,
    Red,     // a material with a quantity (RGB 255, 0, 0)
    DarkBlue // an accessory with a quantity (RGB 0, 0, 192)
};

struct MaterialRowState
{
    std::array<QString, kMatFieldCount> text;
    int accessory = 0; // check box value
    int tax = 0;       // check box value
    bool visible = true;
    LineColour colour = LineColour::Black;
    bool found = false; // the search's green mark on the quantity box

    const QString& operator[](MatField field) const { return text[static_cast<int>(field)]; }
};

// Who changed a field: the program's own writes never count as an entry.
enum class EditSource
{
    Program,
    User
};

// What tells the two windows apart.
struct MaterialPageOptions
{
    QString title; // "Select Material Costs" / "Edit/Add Material List"
    // The selection window normalises the quantity and prices the line on
    // every keystroke; the list editor when the quantity box is left.
    bool quantityRecomputesOnChange = true;
    // Zeroing a quantity also clears the line's accessory box.
    bool zeroingClearsAccessory = true;
    // A line prices nothing without a quantity: a price or percentage typed
    // into a row of quantity 0 gives way, as its box is left, to what such a
    // row shows, and the user is told why.
    bool pricesNeedAQuantity = false;
};

// What a search remembers between two searches: the text of the last hit
// (or "Not Found") and the index of the line found last.
struct MaterialSearchState
{
    QString text;
    int position = 0;
};

class MaterialPage
{
public:
    explicit MaterialPage(MaterialPageOptions options);
    MaterialPage(const MaterialPage&) = delete;
    MaterialPage& operator=(const MaterialPage&) = delete;

    // Called after a row's texts, boxes, colour or visibility changed.
    std::function<void(int row)> onRowChanged;
    // Called after the caption, the scroll bar or the repeat caption changed.
    std::function<void()> onPageChanged;
    // Called as the line the user is in moves from row `from` to row `to`
    // (either may be kHeldRow), before any row is shown anew: the window's
    // box of the line goes with it.
    std::function<void(int from, int to)> onUserRowMoved;
    // Set by the window whose lines are the job's: why the job cannot take
    // the lines as they now are (a figure they would take beyond the largest
    // amount), or an empty text. A leave or a tick the job cannot take
    // gives the row back what it had and is refused aloud.
    std::function<QString()> linesRefused;
    // Called when an entry of the user (a figure typed, a box ticked) was
    // refused aloud and the row shows again what it had: nothing of it is
    // the job's to take.
    std::function<void()> onEntryRefused;

    // The list shown in the full view: entries 0 to *count - 1 of records
    // (the vector holds at least *count entries). The lists must outlive the
    // page. Showing starts with Restart().
    void attach(std::vector<MaterialRec>* records, qint16* count);
    // Back to the full view: the remembered percentages zeroed, the scroll
    // range taken from the count (the value kept within it) and the page at
    // the scroll value filled. The caption tells the count.
    void Restart();
    // After the list grew (a list applied): the scroll range and the
    // remembered percentages cover the new lines.
    void ListGrew();

    const MaterialPageOptions& options() const { return m_options; }
    const MaterialRowState& row(int r) const { return m_rows[static_cast<std::size_t>(r)]; }
    MatView view() const { return m_view; }
    bool viewingAll() const { return m_view == MatView::All; }
    int scrollValue() const { return m_scrollValue; }
    int scrollMax() const { return m_scrollMax; }
    bool scrollVisible() const { return m_scrollVisible; }
    bool pageReady() const { return m_pageReady; }
    const QString& caption() const { return m_caption; }
    const QString& repeatSearchCaption() const { return m_repeatSearchCaption; }
    int count() const;
    // The lines of the filtered view shown (or last shown).
    int filteredCount() const { return m_filteredCount; }
    const MaterialRec& filtered(int index) const;
    bool percentFieldEdited() const { return m_percentEdited; }
    double lineGrossMargin(int k) const;
    double linePriceMarkup(int k) const;
    double lineListDiscount(int k) const;
    // The position of a row's line in the list shown.
    int position(int r) const { return r == kHeldRow ? m_heldPosition : m_scrollValue + r; }

    // The user went to a box of row r (kHeldRow: the box of the line held),
    // or left it. While the user is in a row its line keeps its row as the
    // page moves: it goes to the row that shows the line, or to kHeldRow
    // while the line is off the page; the move neither stores it into its
    // list nor fills it. A held line the user leaves goes into its list, as
    // the page's rows go when the page moves.
    void enterRow(int r);
    void leaveRow();
    std::optional<int> userRow() const { return m_userRow; }
    bool holding() const { return m_userRow == kHeldRow; }
    // The page row that the held line left: the one that stands in for it.
    int heldFrom() const { return m_heldFrom; }
    // Moves the page so that the held line is on it again, in its top or
    // bottom row.
    void showHeldLine();

    // A field written by the user (typed or entered in the help dialog).
    void editText(int r, MatField field, const QString& text);
    // A field written by the program.
    void setText(int r, MatField field, const QString& text);
    void setAccessory(int r, int value);
    void setTax(int r, int value);
    // The focus left an entry field: its leave handling.
    void leave(int r, MatField field);
    // A key was released in an entry field: the caption tells the position.
    void keyReleased(int r);

    // The scroll bar's value changed: the page shown is stored into its list,
    // then the page at the new value is shown (the value is kept in range).
    void setScrollValue(int value);
    // Keyboard paging: 14 lines at a time; false when the page is refilling.
    bool pageDown();
    bool pageUp();
    // Up in row 0 / Down in row 14: the page moves one line when it can.
    bool lineUpAtTop();
    bool lineDownAtBottom();

    // The page rows and a line held into the list they show (the full list
    // or the view).
    void StorePage();
    // A copy of the full list (entries 0 to count - 1) with the page's rows
    // and a filtered view shown folded in; the page is left as it is.
    std::vector<MaterialRec> ListWithEdits() const;

    // The view buttons and View All.
    void ShowView(MatView view);
    void ViewAll();
    // Quantity, tax and accessory of every line become 0 (their prices
    // stay); a filtered view goes back to the full list first.
    void ClearSelections();

    // The description search: the text of the search box changed (or Repeat
    // Search): finds the next line whose description holds the text, in any
    // case, and marks it green on the page; asks to restart when none is left.
    void Search(const QString& text);
    void RepeatSearch() { Search(m_searchBoxText); }
    // Keeps the search's memory in state (which must outlive the page)
    // instead of in the page, so it outlasts the window.
    void keepSearchIn(MaterialSearchState* state) { m_search = state; }
    // Moves the page to the first line of the category (exact, trimmed).
    void JumpToCategory(const QString& category);

    // True when any line of the full list has a quantity above 0.
    bool AnySelected() const;

private:
    MaterialRec& entry(int k);
    bool validPosition(int k) const;
    double& remembered(std::vector<double>& values, int k);
    void ensurePositions(int size);
    void write(int r, MatField field, const QString& text, EditSource source);
    void setCheck(int r, bool accessory, int value);
    // A check box the user set: the line follows it, and a box the job
    // cannot take is refused (refusedByJob) and keeps its value.
    void checkByUser(int r, bool accessory, int value);
    void changed(int r, MatField field, EditSource source);
    void notifyRow(int r);
    void notifyPage();
    void entryRefused();

    // Row handlers.
    void quantityChange(int r);
    // Why the row's line cannot hold the quantity its box shows (above the
    // largest, or a line amount past the largest amount); empty when it can.
    QString quantityRefusal(int r) const;
    void quantityLeave(int r);
    void accessoryClick(int r);
    void colourRow(int r, bool tickTaxWhenUnpriced);
    void quantityCostChange(int r);
    void salePriceChange(int r);
    void pendingPercentEdit(int r, MatField field, EditSource source);
    void grossMarginLeave(int r);
    void priceMarkupLeave(int r);
    void listDiscountLeave(int r);
    void salePriceLeave(int r);
    // Shows a refusal of the price rules, if there is one, ended by what the
    // line keeps; true when it was shown (the pending percentage entry is then
    // done with).
    bool refused(const QString& refusal, const QString& kept);
    // A row as it was before the user began typing into one of its fields.
    struct RowBeforeTyping
    {
        int row = 0;
        MatField field = MatField::ItemQty;
        int position = 0;
        MaterialRowState state;
        double grossMargin = 0.0;
        double priceMarkup = 0.0;
        double listDiscount = 0.0;
    };
    RowBeforeTyping rowBeforeTyping(int r, MatField field) const;
    // The row and its remembered percentages as they were before the typing.
    void putBack(const RowBeforeTyping& before);
    // As the quantity box typed into is left: a quantity the line cannot
    // hold is refused, with one message, and the row is put back as it was
    // before the typing (`before`; without it, the quantity typed over).
    // True when refused.
    bool refusedQuantity(int r, const std::optional<RowBeforeTyping>& before,
                         const QString& typedOver);
    // As a price or percentage box of a row of quantity 0 is left, where the
    // user typed a figure the row cannot price: the row shows what a row of
    // no quantity shows, and the user is told why.
    void pricedNothing(int r, MatField field);
    // When the row's quantity, price, tax or accessory box moved since
    // `before` and the job cannot take the lines as they now are, the row
    // gets back what it had and the refusal is shown, followed by what the
    // row keeps; true then.
    bool refusedByJob(const RowBeforeTyping& before, const QString& kept);
    // The box `field` as a refusal of an entry in it names it.
    static LineFigure lineFigure(MatField field);
    Money listCost(int k) const;

    // Page engine.
    // Fills the page's rows with the lines from `top` on, but row `kept`.
    void fillRows(int top, int kept = -1);
    void fillRow(int r, const MaterialRec& e, bool fromView);
    // Stores the page's rows into the lines from `top` on, but row `kept`.
    void storeRows(int top, int kept = -1);
    // The line the user is in goes from row `from` to row `to` with what
    // the user typed into it.
    void moveUserRow(int from, int to, int line);
    // Before the page is filled anew from its list (stored into it first
    // when `store`): a held line ends held, and the user's box stands for
    // the row it stood in for.
    void endHold(bool store);
    // The typing of the held row is done with.
    void forgetHeldTyping();
    // Moves the page to show the lines from `value` on; with
    // keepUserLine, the line the user is in goes along (setScrollValue).
    void moveTo(int value, bool keepUserLine);
    void ShowAllMaterials();
    void buildView(MatView view);
    void showAllCaption();
    void placeFound(int index);

    MaterialPageOptions m_options;
    std::vector<MaterialRec>* m_records = nullptr;
    qint16* m_count = nullptr;
    std::vector<MaterialRec> m_filteredList; // the view's lines, blank entries after them
    std::vector<int> m_filteredSources;      // each view line's position in the full list
    int m_filteredCount = 0;
    // The page's rows, then the held row.
    std::array<MaterialRowState, kMaterialPageRows + 1> m_rows;
    MatView m_view = MatView::All;
    int m_scrollValue = 0;
    int m_scrollMax = 0;
    bool m_scrollVisible = true;
    int m_pageTop = 0;
    bool m_pageReady = true;
    std::optional<int> m_userRow; // the row of the box the user is in
    int m_heldPosition = -1;      // the held line's position in the list shown
    int m_heldFrom = 0;
    bool m_percentEdited = false;
    // The row whose price the user is typing, and the price it had before.
    PriceBeforeTyping m_priceBeforeTyping;
    // The row whose quantity the user is typing, and the quantity it had
    // before.
    PriceBeforeTyping m_quantityBeforeTyping;
    // The row whose field the user is typing into, as it was before.
    std::optional<RowBeforeTyping> m_rowBeforeTyping;
    std::vector<double> m_grossMargins;
    std::vector<double> m_priceMarkups;
    std::vector<double> m_listDiscounts;
    QString m_caption;
    QString m_repeatSearchCaption = QStringLiteral("Repe&at Search");
    QString m_searchBoxText; // the text searched for last
    MaterialSearchState m_ownSearch;
    MaterialSearchState* m_search = &m_ownSearch;
};

// The caption prefix of a view: title + " - Viewing All Materials and
// Accessories - " and the like.
QString MaterialViewCaptionPrefix(const QString& title, MatView view, bool positionCaption);
