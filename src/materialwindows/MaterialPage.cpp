/*
 * Keeps a scrolling page of text rows in step with a list of material records that the caller
 * owns. Records are shown through fillRow and read back through storeRow; in between, what the
 * user typed lives only in m_rows, so scrolling, switching views and clearing store the page
 * first. A filtered view works on copies in m_filteredList, with m_filteredSources naming the
 * full-list line each came from, and foldView writes them back. The line being edited travels with
 * the scroll and waits in kHeldRow while it is off the page. Call attach and then Restart before
 * relying on the rows.
 */
#include "materialwindows/MaterialPage.h"

#include "platform/MessageService.h"
#include "pricing/PricingFormulas.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <algorithm>

namespace {

// The Repeat Search button's caption names the text searched for as typed:
// on one line, never turned around, and with no "&" taken for an access key.
QString repeatSearchCaptionFor(const QString& text)
{
    return QStringLiteral("Repeat Search for ") + DoubleAmpersands(OneLineName(text));
}

// A line counts as selected once its quantity is above 0. An Accessory value other than 0 or 1
// keeps a line out of both single views, yet SelectedBoth still takes it. MatView::All yields
// false because the full list is never built by filtering.
bool qualifies(const MaterialRec& record, MatView view)
{
    if (record.ItemQty <= 0)
        return false;
    switch (view) {
    case MatView::SelectedMaterials:
        return record.Accessory == 0;
    case MatView::SelectedAccessories:
        return record.Accessory == 1;
    case MatView::SelectedBoth:
        return true;
    case MatView::All:
        break;
    }
    return false;
}

// The words end in a space because callers append a number straight after them. For the two views
// with accessories, positionCaption decides only whether a space stands before the last dash.
QString viewWords(MatView view, bool positionCaption)
{
    switch (view) {
    case MatView::All:
        return QStringLiteral(" - Viewing All Materials and Accessories - ");
    case MatView::SelectedMaterials:
        return QStringLiteral(" - Viewing Selected Materials - ");
    case MatView::SelectedAccessories:
        return positionCaption ? QStringLiteral(" - Viewing Selected Accessories - ")
                               : QStringLiteral(" - Viewing Selected Accessories- ");
    case MatView::SelectedBoth:
        return positionCaption ? QStringLiteral(" - Viewing Selected Materials and Accessories - ")
                               : QStringLiteral(" - Viewing Selected Materials and Accessories- ");
    }
    return {};
}

// One static blank lets filtered() return a reference even for an index outside the list.
const MaterialRec& blankRecord()
{
    static const MaterialRec blank;
    return blank;
}

} // namespace

QString MaterialViewCaptionPrefix(const QString& title, MatView view, bool positionCaption)
{
    return title + viewWords(view, positionCaption);
}

MaterialPage::MaterialPage(MaterialPageOptions options) : m_options(std::move(options))
{
    for (MaterialRowState& row : m_rows)
        row.text[static_cast<int>(MatField::ItemQty)] = QStringLiteral("0");
}

// Only the pointers are kept, so the vector and the counter must outlive their use here. Nothing
// is redrawn or resized until Restart runs.
void MaterialPage::attach(std::vector<MaterialRec>* records, qint16* count)
{
    m_records = records;
    m_count = count;
}

// The counter may disagree with the vector, so it is held between 0 and the vector's size: a
// counter of 5 over 3 records gives 3, and a negative one gives 0. Code that indexes m_records
// relies on this bound. It stays the full list's count while a view is shown.
int MaterialPage::count() const
{
    if (!m_records || !m_count)
        return 0;
    return std::clamp<int>(*m_count, 0, static_cast<int>(m_records->size()));
}

const MaterialRec& MaterialPage::filtered(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_filteredList.size()))
        return blankRecord();
    return m_filteredList[static_cast<std::size_t>(index)];
}

// This getter and the two after it answer 0.0 for a position that has no remembered value yet,
// without growing the vector as remembered() does.
double MaterialPage::lineGrossMargin(int k) const
{
    return k >= 0 && k < static_cast<int>(m_grossMargins.size())
               ? m_grossMargins[static_cast<std::size_t>(k)]
               : 0.0;
}

double MaterialPage::linePriceMarkup(int k) const
{
    return k >= 0 && k < static_cast<int>(m_priceMarkups.size())
               ? m_priceMarkups[static_cast<std::size_t>(k)]
               : 0.0;
}

double MaterialPage::lineListDiscount(int k) const
{
    return k >= 0 && k < static_cast<int>(m_listDiscounts.size())
               ? m_listDiscounts[static_cast<std::size_t>(k)]
               : 0.0;
}

// In a view the bound is the size of m_filteredList, which includes the blank entries buildView
// adds. With 3 selected lines and 15 rows to a page, that list has 16 entries, so the hidden rows
// have valid positions too.
bool MaterialPage::validPosition(int k) const
{
    if (k < 0)
        return false;
    if (m_view == MatView::All)
        return k < count();
    return k < static_cast<int>(m_filteredList.size());
}

// The record behind a position in whichever list m_view selects, so any store must happen before
// m_view changes. A bad position gets a shared scratch record, blanked on each such call, and what
// is written there reaches no list. The reference does not survive a resize or rebuild of the
// list.
MaterialRec& MaterialPage::entry(int k)
{
    static MaterialRec scratch;
    if (!validPosition(k)) {
        scratch = MaterialRec();
        return scratch;
    }
    if (m_view == MatView::All)
        return (*m_records)[static_cast<std::size_t>(k)];
    return m_filteredList[static_cast<std::size_t>(k)];
}

// Grows the three vectors together and never shrinks them, so values already remembered keep their
// positions.
void MaterialPage::ensurePositions(int size)
{
    const auto wanted = static_cast<std::size_t>(std::max(size, 0));
    for (auto* values : {&m_grossMargins, &m_priceMarkups, &m_listDiscounts})
        if (values->size() < wanted)
            values->resize(wanted, 0.0);
}

// Gives a writable slot for position k, growing all three vectors when k lies past the end. A
// negative k gets a scratch value reset to 0.0. A later growth can move the storage, so the
// reference should not be kept across another call.
double& MaterialPage::remembered(std::vector<double>& values, int k)
{
    static double scratch = 0.0;
    if (k < 0) {
        scratch = 0.0;
        return scratch;
    }
    if (static_cast<std::size_t>(k) >= values.size())
        ensurePositions(k + 1);
    return values[static_cast<std::size_t>(k)];
}

void MaterialPage::notifyRow(int r)
{
    if (onRowChanged)
        onRowChanged(r);
}

void MaterialPage::notifyPage()
{
    if (onPageChanged)
        onPageChanged();
}

void MaterialPage::entryRefused()
{
    if (onEntryRefused)
        onEntryRefused();
}

void MaterialPage::showAllCaption()
{
    m_caption = MaterialViewCaptionPrefix(m_options.title, MatView::All, false) +
                QString::number(count()) + QStringLiteral(" Materials");
}

// Starts over from the records as they are: a held line is dropped unsaved and the page is not
// stored, so text not yet stored is lost. The scroll position is kept as far as the new limit
// allows.
void MaterialPage::Restart()
{
    endHold(false);
    m_view = MatView::All;
    // One slot more than there are lines, the same margin ListGrew keeps.
    m_grossMargins.assign(static_cast<std::size_t>(std::max(count(), 0)) + 1, 0.0);
    m_priceMarkups = m_grossMargins;
    m_listDiscounts = m_grossMargins;
    m_percentEdited = false;
    m_scrollVisible = true;
    for (MaterialRowState& row : m_rows)
        row.visible = true;
    m_scrollMax = std::max(count() - kMaterialPageRows, 0);
    m_scrollValue = std::min(m_scrollValue, m_scrollMax);
    // While this is false the paging and line-step methods refuse to move, so the rows cannot be
    // scrolled halfway through a fill.
    m_pageReady = false;
    fillRows(m_scrollValue);
    m_pageTop = m_scrollValue;
    m_pageReady = true;
    showAllCaption();
    for (int r = 0; r < kMaterialPageRows; ++r)
        notifyRow(r);
    notifyPage();
}

// Makes room for lines added to the list without refilling the rows. In a view the scroll limit
// belongs to the filtered list and is left alone; ShowAllMaterials works out the full list's limit
// later.
void MaterialPage::ListGrew()
{
    ensurePositions(count() + 1);
    if (m_view == MatView::All)
        m_scrollMax = std::max(count() - kMaterialPageRows, 0);
    notifyPage();
}

// ---- Filling and storing the page ------------------------------------------

void MaterialPage::fillRow(int r, const MaterialRec& e, bool fromView)
{
    setCheck(r, true, e.Accessory);
    write(r, MatField::ItemDesc, e.Description.trimmed(), EditSource::Program);
    write(r, MatField::Category, e.Category.trimmed(), EditSource::Program);
    write(r, MatField::PartNum, e.PartNumber.text(), EditSource::Program);
    write(r, MatField::UnitCost, FormatNumber(e.UnitCst, QStringLiteral("$#,##0.00")),
          EditSource::Program);
    write(r, MatField::ItemQty, FormatNumber(e.ItemQty, QStringLiteral("##0")),
          EditSource::Program);
    write(r, MatField::QtyCost, FormatNumber(e.ItemQty * e.UnitCst, QStringLiteral("$#,##0.00")),
          EditSource::Program);
    // The full list shows no price for a line that is not selected; a view
    // keeps the price the user gave its line.
    const QString price = !fromView && e.ItemQty < 1
                              ? QStringLiteral("$0.00")
                              : FormatNumber(e.SalePrice, QStringLiteral("$#,###,##0.00"));
    write(r, MatField::SalePrice, price, EditSource::Program);
    quantityChange(r);
    quantityLeave(r);
    setCheck(r, false, e.Tax);
    salePriceChange(r);
    const QString discount = m_rows[static_cast<std::size_t>(r)][MatField::ListDiscount].trimmed();
    if (discount == QLatin1String("-1.0") || discount == QLatin1String("-1.$"))
        write(r, MatField::ListDiscount, QStringLiteral("0.00"), EditSource::Program);
    MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
    if (row.found) {
        row.found = false;
        notifyRow(r);
    }
}

// Positions past the end are filled from a blank record, which wipes what the row showed before.
// The row numbered kept is left untouched; -1 matches no row.
void MaterialPage::fillRows(int top, int kept)
{
    const bool fromView = m_view != MatView::All;
    for (int r = 0; r < kMaterialPageRows; ++r) {
        if (r == kept)
            continue;
        const int k = top + r;
        // Taken as a copy, so a handler that writes to the list during the fill cannot change the
        // values still to be shown.
        const MaterialRec e = validPosition(k) ? entry(k) : MaterialRec();
        fillRow(r, e, fromView);
    }
}

namespace {

// A row's entries as its record holds them: the quantity, the two boxes, the
// percentages and the sale price as shown.
void storeRow(const MaterialRowState& row, MaterialRec& e)
{
    e.Accessory = static_cast<qint16>(row.accessory);
    const std::optional<double> quantity = ParseNumberText(row[MatField::ItemQty]);
    // Text that does not parse, or a number that RoundToInt16 gives no value for, ends as quantity
    // 0, which means the line is not selected.
    const std::optional<qint16> whole = quantity ? RoundToInt16(*quantity) : std::nullopt;
    e.ItemQty = whole.value_or(0);
    e.Tax = static_cast<qint16>(row.tax);
    e.GrossMargin = SafeSingle(row[MatField::GrossMargin]);
    e.PriceMarkup = SafeSingle(row[MatField::PriceMarkup]);
    e.ListDiscount = SafeSingle(row[MatField::ListDiscount]);
    e.SalePrice = SafeSingle(row[MatField::SalePrice]);
}

// Folds a view's lines back into the full list: each goes to the line it
// was taken from (sources holds their positions in the full list), so lines
// whose descriptions look alike never trade places; a line whose quantity
// was set to 0 in the view leaves the selection.
void foldView(const std::vector<MaterialRec>& view, const std::vector<int>& sources,
              std::vector<MaterialRec>& list, int count)
{
    // Stopping at the end of sources leaves out the blank entries that pad the view, since they
    // have no line to go back to.
    for (std::size_t j = 0; j < sources.size() && j < view.size(); ++j) {
        const int k = sources[j];
        if (k < 0 || k >= count)
            continue;
        const MaterialRec& s = view[j];
        MaterialRec& w = list[static_cast<std::size_t>(k)];
        if (s.ItemQty != 0) {
            w = s;
            continue;
        }
        // Clears the selection and its pricing but still takes over the descriptive fields and
        // costs from the view's copy.
        w.Accessory = 0;
        w.ItemQty = 0;
        w.Tax = 0;
        w.GrossMargin = 0.0;
        w.PriceMarkup = 0.0;
        w.ListDiscount = 0.0;
        w.SalePrice = 0.0;
        w.Description = s.Description;
        w.PartNumber = s.PartNumber;
        w.Category = s.Category;
        w.UnitCst = s.UnitCst;
        w.ListCst = s.ListCst;
    }
}

} // namespace

// Row r goes to position top + r, so top must be the line the rows were filled from. The kept row
// is skipped because moveTo carries its text along instead.
void MaterialPage::storeRows(int top, int kept)
{
    for (int r = 0; r < kMaterialPageRows; ++r) {
        const int k = top + r;
        if (r != kept && validPosition(k))
            storeRow(m_rows[static_cast<std::size_t>(r)], entry(k));
    }
}

// ---- The line the user is in ------------------------------------------------

void MaterialPage::enterRow(int r)
{
    if (m_userRow == r)
        return;
    leaveRow();
    m_userRow = r;
}

// Only a held line is stored here. A row on the page keeps its text in m_rows until the page is
// next stored.
void MaterialPage::leaveRow()
{
    if (holding()) {
        if (validPosition(m_heldPosition))
            storeRow(m_rows[kHeldRow], entry(m_heldPosition));
        forgetHeldTyping();
    }
    m_userRow.reset();
}

// The held row is reused for whichever line is parked next, so typing remembered for it must not
// outlive the current one.
void MaterialPage::forgetHeldTyping()
{
    m_priceBeforeTyping.take(kHeldRow);
    m_quantityBeforeTyping.take(kHeldRow);
    if (m_rowBeforeTyping && m_rowBeforeTyping->row == kHeldRow)
        m_rowBeforeTyping.reset();
}

// Moves the row's text and its remembered typing together. When the target is the held row, the
// line's position is noted for storing it later, and the row it left is noted so endHold can send
// the user back there. The listener hears of the move before the text is copied.
void MaterialPage::moveUserRow(int from, int to, int line)
{
    if (from == to)
        return;
    m_userRow = to;
    if (to == kHeldRow) {
        m_heldPosition = line;
        m_heldFrom = from;
    }
    if (onUserRowMoved)
        onUserRowMoved(from, to);
    m_rows[static_cast<std::size_t>(to)] = m_rows[static_cast<std::size_t>(from)];
    // The typing goes on in the row the line is in now.
    if (m_rowBeforeTyping && m_rowBeforeTyping->row == from)
        m_rowBeforeTyping->row = to;
    for (PriceBeforeTyping* typing : {&m_priceBeforeTyping, &m_quantityBeforeTyping})
        if (std::optional<QString> before = typing->take(from))
            typing->typed(to, *before);
}

// Gives up the held row, writing its text to the record only if store is true. The user is put
// back in the row the line was scrolled out of, which by now may show another line.
void MaterialPage::endHold(bool store)
{
    if (!holding())
        return;
    if (store && validPosition(m_heldPosition))
        storeRow(m_rows[kHeldRow], entry(m_heldPosition));
    forgetHeldTyping();
    m_userRow = m_heldFrom;
    if (onUserRowMoved)
        onUserRowMoved(kHeldRow, m_heldFrom);
}

void MaterialPage::showHeldLine()
{
    if (holding())
        setScrollValue(m_heldPosition < m_scrollValue ? m_heldPosition
                                                      : m_heldPosition - kMaterialPageRows + 1);
}

// Builds the list as it would be after storing, working on copies so that neither the records nor
// the view change. Needs an attached list.
std::vector<MaterialRec> MaterialPage::ListWithEdits() const
{
    std::vector<MaterialRec> list(m_records->begin(), m_records->begin() + count());
    std::vector<MaterialRec> view = m_filteredList;
    std::vector<MaterialRec>& shown = m_view == MatView::All ? list : view;
    // The last index is the held row, which counts only while a line is held; otherwise its text
    // is a leftover.
    for (int r = 0; r <= kMaterialPageRows; ++r) {
        const int k = position(r);
        if (r < kMaterialPageRows || holding())
            if (k >= 0 && k < static_cast<int>(shown.size()))
                storeRow(m_rows[static_cast<std::size_t>(r)], shown[static_cast<std::size_t>(k)]);
    }
    // Folding comes after the rows have been stored into the view copy, or the edits on the shown
    // page would be missing from the result.
    if (m_view != MatView::All)
        foldView(view, m_filteredSources, list, count());
    return list;
}

void MaterialPage::StorePage()
{
    storeRows(m_scrollValue);
    if (holding() && validPosition(m_heldPosition))
        storeRow(m_rows[kHeldRow], entry(m_heldPosition));
}

void MaterialPage::setScrollValue(int value)
{
    moveTo(value, true);
}

void MaterialPage::moveTo(int value, bool keepUserLine)
{
    value = std::clamp(value, 0, m_scrollMax);
    if (value == m_scrollValue)
        return;
    m_pageReady = false;
    // The line the user is in goes along with what was typed into it, a
    // percentage typed still one to take as its box is left.
    const std::optional<int> from = keepUserLine ? m_userRow : std::nullopt;
    const int line = from ? position(*from) : -1;
    // Saved so that the flag comes through the refill of the other rows unchanged.
    const bool percentEdited = m_percentEdited;
    // Uses m_pageTop, the line the rows were last filled from, and must run before the rows are
    // overwritten. The user's own row is left out because its text moves on unstored.
    storeRows(m_pageTop, from.value_or(-1));
    m_scrollValue = value;
    int to = -1;
    if (from) {
        to = line >= value && line < value + kMaterialPageRows ? line - value : kHeldRow;
        moveUserRow(*from, to, line);
    }
    fillRows(value, to);
    m_pageTop = value;
    m_pageReady = true;
    if (from) {
        m_percentEdited = percentEdited;
        // The box that took the row the line left shows that row.
        notifyRow(*from);
        notifyRow(to);
    }
    notifyPage();
}

// Steps 14 lines and stops at the limit: with a limit of 30, top 10 goes to 24 and top 20 goes to
// 30. The result tells whether the page was ready, not whether it moved.
bool MaterialPage::pageDown()
{
    if (!m_pageReady)
        return false;
    setScrollValue(m_scrollValue < m_scrollMax - 14 ? m_scrollValue + 14 : m_scrollMax);
    return true;
}

// The mirror of pageDown: top 20 goes to 6, and 14 or less goes to 0.
bool MaterialPage::pageUp()
{
    if (!m_pageReady)
        return false;
    setScrollValue(m_scrollValue > 13 ? m_scrollValue - 14 : 0);
    return true;
}

bool MaterialPage::lineUpAtTop()
{
    if (m_scrollValue <= 0 || !m_pageReady)
        return false;
    setScrollValue(m_scrollValue - 1);
    return true;
}

bool MaterialPage::lineDownAtBottom()
{
    // In a view count() still measures the full list, so m_scrollMax is the limit that stops at
    // the view's end.
    if (!m_pageReady || m_scrollValue >= count() - kMaterialPageRows ||
        m_scrollValue >= m_scrollMax)
        return false;
    setScrollValue(m_scrollValue + 1);
    return true;
}

// Captions the page with the line's place, counted from 1. For a short list the total is the
// scroll limit plus the number of the last visible row: a view with 4 visible rows and limit 0
// gives 4, and limit 5 with 15 visible rows gives 20.
void MaterialPage::keyReleased(int r)
{
    int rows = kMaterialPageRows;
    if (m_scrollMax < 15) {
        rows = 0;
        for (int i = 0; i < kMaterialPageRows; ++i)
            if (m_rows[static_cast<std::size_t>(i)].visible)
                rows = i + 1;
    }
    const int total = m_scrollMax < 15 ? m_scrollMax + rows : m_scrollMax + 15;
    m_caption = MaterialViewCaptionPrefix(m_options.title, m_view, true) +
                QString::number(position(r) + 1) + QStringLiteral(" of ") + QString::number(total) +
                QStringLiteral(" Materials");
    notifyPage();
}

bool MaterialPage::AnySelected() const
{
    const int n = count();
    for (int i = 0; i < n; ++i)
        if ((*m_records)[static_cast<std::size_t>(i)].ItemQty > 0)
            return true;
    return false;
}

// ---- Views ----------------------------------------------------------------

void MaterialPage::ShowAllMaterials()
{
    // The view's page goes into its lines first.
    endHold(true);
    // Must run while m_view still names the filtered view, since entry() would otherwise send
    // these rows to the full list.
    storeRows(m_scrollValue);
    m_view = MatView::All;
    showAllCaption();
    for (int r = 0; r < kMaterialPageRows; ++r) {
        for (MatField f : {MatField::GrossMargin, MatField::PriceMarkup, MatField::ListDiscount})
            write(r, f, QStringLiteral("0.0"), EditSource::Program);
        MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
        if (!row.visible) {
            row.visible = true;
            notifyRow(r);
        }
    }
    m_scrollVisible = true;

    // Every line of the view is folded back: edits made on any of its pages
    // reach the full list.
    const int n = count();
    // Comes before fillRows, which reads the full list and would show the values from before the
    // view's edits.
    foldView(m_filteredList, m_filteredSources, *m_records, n);

    // The full list's first page, the rows working on the full list's
    // positions from the start.
    m_scrollMax = std::max(n - kMaterialPageRows, 0);
    m_scrollValue = 0;
    m_pageReady = false;
    fillRows(0);
    m_pageTop = 0;
    m_pageReady = true;
    notifyPage();
}

void MaterialPage::ViewAll()
{
    if (m_view == MatView::All)
        return;
    ShowAllMaterials();
}

// Asking for the view already shown does not rebuild it, so a line whose quantity was set to 0
// there stays in it until the view is folded back.
void MaterialPage::ShowView(MatView view)
{
    if (view == MatView::All) {
        ViewAll();
        return;
    }
    // Another filtered view is folded back into the full list first.
    if (m_view != MatView::All && m_view != view)
        ShowAllMaterials();
    endHold(true);
    if (view == MatView::SelectedMaterials)
        moveTo(0, false);
    if (m_view == view) {
        notifyPage();
        return;
    }
    buildView(view);
}

void MaterialPage::buildView(MatView view)
{
    // The edits of the page shown reach the full list before it is copied.
    endHold(true);
    storeRows(m_scrollValue);
    // Done while m_view is still All, so the scroll stores into and reads from the full list.
    moveTo(0, false);
    m_view = view;

    m_filteredList.clear();
    m_filteredSources.clear();
    const int n = count();
    for (int i = 0; i < n; ++i) {
        const MaterialRec& record = (*m_records)[static_cast<std::size_t>(i)];
        if (qualifies(record, view)) {
            m_filteredList.push_back(record);
            m_filteredSources.push_back(i);
        }
    }
    // Counted before the padding is added. Search, JumpToCategory and the caption use this count
    // so that blank entries are not taken for lines.
    m_filteredCount = static_cast<int>(m_filteredList.size());
    // Blank entries after the lines: the hidden rows of a short view store
    // into them.
    m_filteredList.resize(static_cast<std::size_t>(std::max(m_filteredCount, kMaterialPageRows)) +
                          1);
    ensurePositions(static_cast<int>(m_filteredList.size()));

    m_scrollValue = 0;
    // Rows are only hidden in this method, never shown again; ShowAllMaterials and Restart make
    // them visible.
    for (int r = 0; r < std::min(m_filteredCount, kMaterialPageRows); ++r) {
        const MaterialRec e = m_filteredList[static_cast<std::size_t>(r)];
        setCheck(r, true, e.Accessory);
        write(r, MatField::ItemQty, FormatNumber(e.ItemQty, QStringLiteral("##0")),
              EditSource::Program);
        write(r, MatField::ItemDesc, e.Description.trimmed(), EditSource::Program);
        write(r, MatField::PartNum, e.PartNumber.trimmed(), EditSource::Program);
        write(r, MatField::Category, e.Category.trimmed(), EditSource::Program);
        setCheck(r, false, e.Tax);
        write(r, MatField::UnitCost, FormatNumber(e.UnitCst, QStringLiteral("$#,##0.00")),
              EditSource::Program);
        write(r, MatField::QtyCost,
              FormatNumber(e.ItemQty * e.UnitCst, QStringLiteral("$#,##0.00")),
              EditSource::Program);
        write(r, MatField::GrossMargin, FormatPercent(e.GrossMargin), EditSource::Program);
        write(r, MatField::PriceMarkup, FormatPercent(e.PriceMarkup), EditSource::Program);
        write(r, MatField::ListDiscount, FormatPercent(e.ListDiscount), EditSource::Program);
        write(r, MatField::SalePrice, FormatNumber(e.SalePrice, QStringLiteral("$#,###,##0.00")),
              EditSource::Program);
        // The percentages shown derive from the price shown, also for a line
        // whose stored percentages were never worked out (a list applied).
        salePriceChange(r);
        MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
        if (row.found) {
            row.found = false;
            notifyRow(r);
        }
    }
    for (int r = m_filteredCount; r < kMaterialPageRows; ++r) {
        write(r, MatField::ItemQty, QStringLiteral("0"), EditSource::Program);
        for (MatField f : {MatField::ItemDesc, MatField::Category, MatField::PartNum})
            write(r, f, QString(), EditSource::Program);
        setCheck(r, true, 0);
        setCheck(r, false, 0);
        for (MatField f : {MatField::UnitCost, MatField::QtyCost, MatField::GrossMargin,
                           MatField::PriceMarkup, MatField::ListDiscount, MatField::SalePrice})
            write(r, f, QStringLiteral("0"), EditSource::Program);
        MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
        row.visible = false;
        row.found = false;
        notifyRow(r);
        m_scrollVisible = false;
    }
    m_scrollMax = m_filteredCount >= kMaterialPageRows ? m_filteredCount - kMaterialPageRows : 0;
    m_caption = MaterialViewCaptionPrefix(m_options.title, view, false) +
                QString::number(m_filteredCount) + QStringLiteral(" Selected");
    m_pageTop = 0;
    notifyPage();
}

// Returns to the full list first, so the view's edits are folded in before the selections go. The
// loop resets only quantity, tax and accessory; the prices and percentages just stored stay in the
// records.
void MaterialPage::ClearSelections()
{
    endHold(true);
    ViewAll();
    storeRows(m_scrollValue);
    const int n = count();
    for (int i = 0; i < n; ++i) {
        MaterialRec& record = (*m_records)[static_cast<std::size_t>(i)];
        record.ItemQty = 0;
        record.Tax = 0;
        record.Accessory = 0;
    }
    m_pageReady = false;
    fillRows(m_scrollValue);
    m_pageReady = true;
    notifyPage();
}

// ---- Search and categories ---------------------------------------------------

void MaterialPage::placeFound(int index)
{
    const int top = index <= m_scrollMax ? (index >= 8 ? index - 7 : 0) : m_scrollMax;
    setScrollValue(top);
    const int r = index - m_scrollValue;
    if (r >= 0 && r < kMaterialPageRows) {
        m_rows[static_cast<std::size_t>(r)].found = true;
        notifyRow(r);
    }
}

// Finds the next line containing the text. After a miss the user is asked whether to start again;
// Yes runs the loop once more, and any other answer ends it.
void MaterialPage::Search(const QString& text)
{
    static const QString notFound = QStringLiteral("Not Found");
    m_searchBoxText = text;
    for (;;) {
        for (int r = 0; r < kMaterialPageRows; ++r) {
            MaterialRowState& row = m_rows[static_cast<std::size_t>(r)];
            if (row.found) {
                row.found = false;
                notifyRow(r);
            }
        }
        const int start = text == m_search->text ? m_search->position + 1 : 0;
        const int end = m_view == MatView::All ? count() : m_filteredCount;
        int hit = -1;
        for (int i = std::max(start, 0); i < end; ++i) {
            const MaterialRec& line = m_view == MatView::All
                                          ? (*m_records)[static_cast<std::size_t>(i)]
                                          : m_filteredList[static_cast<std::size_t>(i)];
            // The description as stored, padding included.
            if (line.Description.text().contains(text, Qt::CaseInsensitive)) {
                hit = i;
                break;
            }
        }
        if (hit >= 0) {
            placeFound(hit);
            m_search->text = text;
            m_search->position = hit;
        } else {
            m_search->text = notFound;
        }
        const QString remembered = m_search->text.trimmed();
        if (remembered != notFound && !remembered.isEmpty()) {
            m_repeatSearchCaption = repeatSearchCaptionFor(text);
            notifyPage();
            return;
        }
        const MsgResult answer =
            MsgBox(QStringLiteral("No more records found with ") + QuotedName(text.trimmed()) +
                       QStringLiteral(".  Restart search from the beginning?"),
                   MsgButtons::YesNo, MsgIcon::None, QString(), 1);
        if (answer != MsgResult::Yes) {
            notifyPage();
            return;
        }
        m_repeatSearchCaption = repeatSearchCaptionFor(text);
    }
}

void MaterialPage::JumpToCategory(const QString& category)
{
    const QString wanted = category.trimmed();
    const int end = m_view == MatView::All ? count() : m_filteredCount;
    int target = 0;
    for (int i = 0; i < end; ++i) {
        const MaterialRec& line = m_view == MatView::All
                                      ? (*m_records)[static_cast<std::size_t>(i)]
                                      : m_filteredList[static_cast<std::size_t>(i)];
        if (line.Category.trimmed() == wanted) {
            target = std::min(i, m_scrollMax);
            break;
        }
    }
    setScrollValue(target);
}
