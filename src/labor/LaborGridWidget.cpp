/*
 * Lays out the labour lines as rows of text boxes with headings and help buttons, and keeps those
 * boxes and a LaborGrid in step. Typing goes from a box through onEdited into the grid's editText,
 * and the grid's onLineChanged brings the line's texts back through mirrorLine; m_mirroring stops
 * that second half from counting as typing. Focus changes arrive in eventFilter, which starts the
 * grid's leave handling, while handleKey lets the grid choose the box an arrow key or Enter goes
 * to. The grid is held by reference, so it must outlive the widget.
 */
#include "labor/LaborGridWidget.h"

#include "dialogs/frmHelpInfo.h"
#include "materials/LaborListItem.h"
#include "materialwindows/WindowControls.h"
#include "pricing/PricingFormulas.h"
#include "ui/TextWidth.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/FormBase.h"
#include "ui/KeyboardNavigation.h"
#include "ui/ListedNames.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <vector>

namespace {

// What a column shows, for the width its boxes need.
enum class Figure
{
    Text,
    Hours,
    Money,
    Percent
};

// A description has no widest text, so Text leaves the switch and gives the empty string.
QString widestText(Figure figure)
{
    switch (figure) {
    case Figure::Hours:
        return WidestHoursText();
    case Figure::Money:
        return WidestMoneyText();
    case Figure::Percent:
        return WidestPercentText();
    case Figure::Text:
        break;
    }
    return QString();
}

// One column of the grid as designed. x and width are in twips and stand for the layout before
// widening; the constructor works out the final ones.
struct Column
{
    LaborField field;
    const char* box;
    const char* button; // "" for none
    const char* label;
    const char* caption;
    const char* tip;
    int x;
    int width;
    Figure figure;
};

// The order here is the order on screen, in the tab chain and in entryFields(). The positions
// leave room for the help button: the hours box ends at 120 + 735 = 855, its button runs from 870
// to 1125, and the description box starts at 1200. A changed x or width has to keep that gap.
const Column kColumns[] = {
    {LaborField::QtyHrs, "txtQtyHrs", "btnQtyHrs", "lblQtyHrs", "Qty Hrs", "Quantity of Hours Help",
     120, 735, Figure::Hours},
    {LaborField::LaborDesc, "txtLaborDesc", "btnLaborDesc", "lblLaborDesc", "Labor Description",
     "Labor Description Help", 1200, 3375, Figure::Text},
    {LaborField::LaborPerHour, "txtLaborPerHour", "btnLaborPerHour", "lblLaborPerHour",
     "Labor $/Hour", "Labor Per Hour Help", 4920, 975, Figure::Money},
    {LaborField::LaborCost, "txtLaborCost", "", "lblLaborCost", "Labor Cost$", "", 6240, 1095,
     Figure::Money},
    {LaborField::GrossMargin, "txtGrossMargin", "btnGrossMargin", "lblLaborGrossMargin",
     "Gross Margin%", "Gross Margin Help", 7440, 735, Figure::Percent},
    {LaborField::PriceMarkup, "txtPriceMarkup", "btnPriceMarkup", "lblLaborPriceMarkup",
     "Price% Markup", "Price Markup Help", 8520, 735, Figure::Percent},
    {LaborField::LaborPrice, "txtLaborPrice", "btnLaborPrice", "lblLaborPrice", "Labor Price$",
     "Labor Price Help", 9600, 1095, Figure::Money},
};

} // namespace

LaborGridWidget::LaborGridWidget(LaborGrid& grid, QWidget* parent, int left, int top)
    : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("LaborGrid"));
    // The hours, money and percentage boxes widen to their widest text; the
    // columns to their right move along.
    std::vector<WidenedColumns::Column> designed;
    // Filled in the order of kColumns, so that index c below means the same column in kColumns, xs
    // and widths.
    for (const Column& column : kColumns)
        designed.push_back({column.x, column.width, widestText(column.figure)});
    const WidenedColumns widened(this, designed);
    // Must be set before the widget is placed, because widthTwips() adds it to the designed width.
    m_widening = widened.widening();
    std::array<int, std::size(kColumns)> xs{};
    std::array<int, std::size(kColumns)> widths{};
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        xs[c] = widened.x(c);
        widths[c] = widened.width(c);
    }
    Twips::place(this, left, top, widthTwips(), kHeightTwips);
    // Each heading is centred over its box and help button and keeps within
    // them, so neighbouring headings never run together: a heading wider
    // than its column wraps onto a second line.
    for (std::size_t c = 0; c < std::size(kColumns); ++c)
        ColumnHeading(this, QString::fromLatin1(kColumns[c].label),
                      QString::fromLatin1(kColumns[c].caption), xs[c] - 45,
                      widths[c] + (*kColumns[c].button ? 345 : 90));
    for (int k = 0; k < kLaborLines; ++k) {
        const int y = 480 + 300 * k;
        const QString suffix = QLatin1Char('_') + QString::number(k);
        for (std::size_t c = 0; c < std::size(kColumns); ++c) {
            const Column& column = kColumns[c];
            QLineEdit* edit = LineBox(this, QString::fromLatin1(column.box) + suffix, k,
                                      static_cast<int>(column.field), xs[c], y, widths[c]);
            if (column.field != LaborField::LaborDesc)
                edit->setAlignment(Qt::AlignRight);
            else
                ShowCutTextWhole(edit);
            switch (column.field) {
            case LaborField::QtyHrs:
            case LaborField::LaborPerHour:
            case LaborField::LaborPrice:
                InstallDigitKeyFilter(edit);
                break;
            // A price below the cost makes these percentages negative: a cost of 100 sold at 80 is
            // a mark-up of -20%. The other number boxes are installed without AllowMinus.
            case LaborField::GrossMargin:
            case LaborField::PriceMarkup:
                InstallDigitKeyFilter(edit, DigitKeyEventFilter::AllowMinus);
                break;
            // The cost is worked out by the grid and cannot be typed. With ClickFocus the Tab key
            // passes it by, and a click on it is sent on by eventFilter.
            case LaborField::LaborCost:
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::ClickFocus);
                break;
            case LaborField::LaborDesc:
                KeepTextWithin(edit, &LaborListItem::LaborDescription);
                break;
            }
            edit->installEventFilter(this);
            const LaborField f = column.field;
            // textChanged also fires when the program sets the text, hence the test of
            // m_mirroring. onEdited runs before editText, so its handler still finds the previous
            // text in the grid.
            connect(edit, &QLineEdit::textChanged, this, [this, k, f, edit] {
                if (m_mirroring)
                    return;
                if (onEdited)
                    onEdited(edit);
                m_grid.editText(k, f, NameIn(edit));
            });
            // Indexed by the field's enum value and not by c, so field() works whatever the order
            // of kColumns.
            m_fields[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)] = edit;
            if (*column.button) {
                QToolButton* button = PlacedToolButton(
                    this, QString::fromLatin1(column.button) + suffix, QStringLiteral("?"),
                    QString::fromLatin1(column.tip), xs[c] + widths[c] + 15, y + 15, 255);
                // onHelp is looked up at the click, so the window may set it after building the
                // grid.
                connect(button, &QToolButton::clicked, this, [this, k, f] {
                    if (onHelp)
                        onHelp(field(k, f), FieldHelp(f));
                });
            }
        }
    }
    // The cost boxes come after every line's editable boxes in the tab order.
    QWidget* previous = nullptr;
    // Each setTabOrder call links one pair, so previous carries the chain across lines: a line's
    // price box leads to the next line's hours box.
    for (int k = 0; k < kLaborLines; ++k)
        for (const Column& column : kColumns) {
            if (column.field == LaborField::LaborCost)
                continue;
            QWidget* current = field(k, column.field);
            if (previous)
                setTabOrder(previous, current);
            previous = current;
        }
    for (int k = 0; k < kLaborLines; ++k) {
        setTabOrder(previous, field(k, LaborField::LaborCost));
        previous = field(k, LaborField::LaborCost);
    }
    // The grid has a single onLineChanged, so this replaces a handler set earlier. The mirrorAll()
    // that follows shows what the grid held before the connection.
    m_grid.onLineChanged = [this](int k) { mirrorLine(k); };
    mirrorAll();
}

QLineEdit* LaborGridWidget::field(int k, LaborField f) const
{
    return m_fields[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)];
}

QList<QWidget*> LaborGridWidget::entryFields() const
{
    QList<QWidget*> fields;
    for (int k = 0; k < kLaborLines; ++k)
        for (const Column& column : kColumns)
            if (LaborGrid::IsEntryField(column.field))
                fields << field(k, column.field);
    return fields;
}

// Does nothing for null or for a box outside this widget; the ancestor test is needed because
// locate() looks only at the control itself. Unlike a real focus change, this neither calls onLeft
// nor opens a TakeIntoJob, which stay with the caller.
void LaborGridWidget::leaveField(QWidget* box)
{
    int k = 0;
    LaborField f = LaborField::QtyHrs;
    if (box && isAncestorOf(box) && locate(box, k, f))
        m_grid.leave(k, f);
}

void LaborGridWidget::mirrorAll()
{
    for (int k = 0; k < kLaborLines; ++k)
        mirrorLine(k);
}

// Writes all of the line's boxes, since one entry can change several figures. The flag is put back
// to its earlier value and not simply cleared, so a nested call does not end the guard of the
// outer one. The casts rely on LaborField running from 0 to kLaborFieldCount - 1 without gaps.
void LaborGridWidget::mirrorLine(int k)
{
    const bool wasMirroring = m_mirroring;
    m_mirroring = true;
    for (int f = 0; f < kLaborFieldCount; ++f)
        ShowLineText(m_fields[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)],
                     m_grid.text(k, static_cast<LaborField>(f)));
    m_mirroring = wasMirroring;
}

bool LaborGridWidget::locate(const QObject* control, int& k, LaborField& f) const
{
    return LocateLineBox(control, k, f);
}

// Sees the focus events of the boxes before they do. It handles them on the side and passes each
// on to the base class, so the box still does its own focus work.
bool LaborGridWidget::eventFilter(QObject* watched, QEvent* event)
{
    int k = 0;
    LaborField f = LaborField::QtyHrs;
    if (!locate(watched, k, f))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The cost only shows: the focus goes on to the line's margin.
        if (f == LaborField::LaborCost)
            field(k, LaborField::GrossMargin)->setFocus(Qt::OtherFocusReason);
        else
            SelectTextOnFocusIn(field(k, f), event);
    } else if (IsLeavingFocusOut(event)) {
        // The grid's handling comes first, so onLeft finds the line as the leave left it, with the
        // figures recalculated or an entry refused. Both run in the same TakeIntoJob, which makes
        // them one take.
        TakeIntoJob([&] {
            m_grid.leave(k, f);
            if (onLeft)
                onLeft(field(k, f));
        });
    }
    return QWidget::eventFilter(watched, event);
}

// Returns false, leaving the key to others, when the focus is not in a line box, is in a cost box,
// or the key does not navigate. locate() has to come before the IsEntryField test, which reads the
// f it fills in.
bool LaborGridWidget::handleKey(QWidget* focused, QKeyEvent* event)
{
    int k = 0;
    LaborField f = LaborField::QtyHrs;
    if (!focused || !locate(focused, k, f) || !LaborGrid::IsEntryField(f) ||
        !IsNavigationKey(event))
        return false;
    const qint16 direction = NavigationDirection(focused, event->key(), event->modifiers());
    // All five targets are worked out before MoveFocus picks one by direction; that is harmless
    // because Neighbour is const and only names a box.
    const auto target = [this, k, f](int d) -> QWidget* {
        const LaborGrid::Target t = m_grid.Neighbour(k, f, d);
        return field(t.line, t.field);
    };
    return MoveFocus(direction, target(NavigateLeft), target(NavigateRight), target(NavigateUp),
                     target(NavigateDown), target(NavigateEnter));
}

// Builds the request that a help button hands to onHelp. It is static and uses no state of a grid.
HelpRequest LaborGridWidget::FieldHelp(LaborField field)
{
    switch (field) {
    case LaborField::QtyHrs:
        return ValueHelp(QStringLiteral("Quantity Hours Help"),
                         QStringLiteral("Please Enter the Quantity of Hours:"),
                         QStringLiteral("This field is used to select the number of hours required "
                                        "of this particular labor "
                                        "item.  Enter the quantity desired of this item."));
    case LaborField::LaborDesc:
        return ValueHelp(
            QStringLiteral("Labor Description Help"),
            QStringLiteral("Please Enter the Labor Description:"),
            QStringLiteral(
                "This field allows a description to be associated with this item.  Notice that "
                "labor "
                "costs could also include subcontracts, permits, and other unusual items."));
    case LaborField::LaborPerHour:
        return ValueHelp(
            QStringLiteral("Labor Per Hour Help"), QStringLiteral("Labor Per Hour:"),
            QStringLiteral(
                "This field is used to identify the dealer's cost per hour.  This information "
                "multiplied by the quantity of hours to calculate the takeoff's labor item's "
                "cost."));
    case LaborField::GrossMargin:
        return GrossMarginHelp();
    case LaborField::PriceMarkup:
        return PriceMarkupHelp();
    case LaborField::LaborPrice:
        return ValueHelp(
            QStringLiteral("Labor Price Help"), QStringLiteral("Please Enter the Labor Price:"),
            QStringLiteral(
                "This field is used to identify the selling prices of the item that your customer "
                "will pay.  If you modify this number, Tallix will recalculate the gross margin, "
                "price markup, and list discount relative to this item.  On the other hand, if you "
                "enter or modify the gross margin or price markup the final sale price will be "
                "calculated."));
    // The cost column has no help button, so no click asks for this case. Listing it keeps the
    // switch complete without a default, which lets a compiler point out a field added later.
    case LaborField::LaborCost:
        break;
    }
    // A box that only shows asks for nothing.
    return HelpRequest{};
}
