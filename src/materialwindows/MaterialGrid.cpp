#include "materialwindows/MaterialGrid.h"

#include "dialogs/frmHelpInfo.h"
#include "materialwindows/WindowControls.h"
#include "pricing/PricingFormulas.h"
#include "ui/FieldHelpers.h"
#include "ui/FormBase.h"
#include "ui/BoxWidths.h"
#include "ui/KeyboardNavigation.h"
#include "ui/ListedNames.h"
#include "ui/Twips.h"
#include "values/MessageText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Column names as the controls are named.
const char* fieldName(MatField field)
{
    switch (field) {
    case MatField::ItemQty:
        return "txtItemQty";
    case MatField::ItemDesc:
        return "txtItemDesc";
    case MatField::Category:
        return "txtCategory";
    case MatField::PartNum:
        return "txtPartNum";
    case MatField::UnitCost:
        return "txtUnitCost";
    case MatField::QtyCost:
        return "txtQtyCost";
    case MatField::GrossMargin:
        return "txtGrossMargin";
    case MatField::PriceMarkup:
        return "txtPriceMarkup";
    case MatField::ListDiscount:
        return "txtListDiscount";
    case MatField::SalePrice:
        return "txtSalePrice";
    }
    return "";
}

constexpr MatField kEntryFields[] = {MatField::ItemQty, MatField::GrossMargin,
                                     MatField::PriceMarkup, MatField::ListDiscount,
                                     MatField::SalePrice};

bool isEntryField(MatField field)
{
    return std::find(std::begin(kEntryFields), std::end(kEntryFields), field) !=
           std::end(kEntryFields);
}

bool isLocked(MatField field)
{
    return !isEntryField(field);
}

// The name of a box of column f in row r; the column's spare box has no row.
QString boxName(int r, MatField f)
{
    return QString::fromLatin1(fieldName(f)) + QLatin1Char('_') +
           (r == kHeldRow ? QStringLiteral("spare") : QString::number(r));
}

// The help buttons of a row, in the order of MaterialGrid::m_buttons.
enum Button
{
    ButtonItemQty,
    ButtonAccessory,
    ButtonGrossMargin,
    ButtonPriceMarkup,
    ButtonListDiscount,
    ButtonSalesPrice
};

// The money and percentage columns of the slider panel, left to right, as
// designed: the box, the help button at its right edge (none for -1) and the
// heading above them. Each box widens to its widest text; the columns to its
// right move along.
struct FigureColumn
{
    MatField field;
    int x;
    int width;
    bool money;
    int button;
    const char* buttonName;
    const char* buttonTip;
    const char* heading;
};

constexpr FigureColumn kFigureColumns[] = {
    {MatField::UnitCost, 3600, 735, true, -1, "", "", "lblLaborPerHour"},
    {MatField::QtyCost, 4440, 735, true, -1, "", "", "lblLaborCost"},
    {MatField::GrossMargin, 5280, 495, false, ButtonGrossMargin, "btnGrossMargin",
     "Gross Margin Help", "lblLaborGrossMargin"},
    {MatField::PriceMarkup, 6120, 495, false, ButtonPriceMarkup, "btnPriceMarkup",
     "Price Markup Help", "lblLaborPriceMarkup"},
    {MatField::ListDiscount, 6960, 495, false, ButtonListDiscount, "btnListDiscount",
     "List Discount Help", "lblListDsct"},
    {MatField::SalePrice, 7800, 855, true, ButtonSalesPrice, "btnSalesPrice", "Sale Price Help",
     "lblSalePrice"},
};

// The quantity box as designed.
constexpr int kQuantityWidth = 375;

// The thickness of the view port's scroll bars.
constexpr int kScrollBarTwips = 255;

// The category and description columns as designed, and the tax box between
// the description and the figure columns.
constexpr int kCategoryWidth = 1095;
constexpr int kDescriptionX = 1200;
constexpr int kDescriptionWidth = 1935;
constexpr int kTaxX = 3240;

// The headings of the sliding columns as designed.
struct Heading
{
    const char* name;
    const char* text;
    int x;
    int width;
};

constexpr Heading kSlidingHeadings[] = {
    {"lblCategory", "Item Category", 0, kCategoryWidth},
    {"lblItemDesc", "Item Description", kDescriptionX, kDescriptionWidth},
    {"lblTax", "Sales Tax?", 3120, 495},
    {"lblLaborPerHour", "Unit Cost", 3600, 735},
    {"lblLaborCost", "Qty Cost", 4440, 735},
    {"lblLaborGrossMargin", "Gross Margin%", 5220, 840},
    {"lblLaborPriceMarkup", "Price% Markup", 6060, 840},
    {"lblListDsct", "List Dsct%", 6900, 840},
    {"lblSalePrice", "Sales Price", 7740, 1140},
};

// A description of the 22 characters a line's description holds, each as
// wide as a capital O, one of the widest letters: a description in capitals,
// its blanks and digits among them, shows whole. One of many Ws or Ms is
// named in the box's tooltip.
QString widestDescriptionText()
{
    return QString(22, QLatin1Char('O'));
}

// The longest category the shipped material database holds: the category
// column shows every shipped category whole.
QString widestCategoryText()
{
    return QStringLiteral("Water Heater Accessories");
}

// The smallest screen the program is made for is 1024 pixels wide, and so is
// the main window's area there. A child window that fills the area has room
// for a grid that wide less the window's frame on either side, the view
// port's set-up margin of 10 twips, the grid's right margin in its window
// and a pixel for each rounding of twips to pixels.
constexpr int kSmallestScreenPixels = 1024;

int widestGridTwips()
{
    const int frame = QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return PixelsToTwipsX(kSmallestScreenPixels - 2 * frame - 3) - 10 -
           MaterialGrid::kRightMarginTwips;
}

const QColor kLockedBack(255, 224, 192);
const QColor kFoundBack(0, 255, 0);

QColor colourOf(LineColour colour)
{
    switch (colour) {
    case LineColour::Red:
        return {255, 0, 0};
    case LineColour::DarkBlue:
        return {0, 0, 192};
    case LineColour::Black:
        break;
    }
    return {0, 0, 0};
}

} // namespace

MaterialGrid::MaterialGrid(MaterialPage& page, QWidget* parent, int left, int top)
    : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("MaterialGrid"));
    Twips::place(this, left, top, 12135, 4335);
    // The widths the quantity and figure columns need in this font: the
    // quantity box widens to the largest quantity and moves everything to
    // its right along; each figure column widens to its widest text and
    // moves the columns to its right.
    m_quantityWidening =
        BoxTwipsToShow(this, WidestQuantityText(), kQuantityWidth) - kQuantityWidth;
    m_widestTwips = widestGridTwips();
    // The percentage columns show the widest percentage a line takes; in a
    // face too wide for that within the smallest screen, part numbers shown,
    // the widest of narrower ones that fits, a wider figure showing as the
    // mark with the figure in its tooltip.
    const auto widened = [this](const QString& percent) {
        std::vector<WidenedColumns::Column> designed;
        for (const FigureColumn& column : kFigureColumns)
            designed.push_back(
                {column.x, column.width, column.money ? WidestMoneyText() : percent});
        return WidenedColumns(this, designed);
    };
    WidenedColumns figures = widened(WidestPercentText());
    for (const char* narrower : {"99900.0", "-9999.9", "-999.9"}) {
        if (12135 + m_quantityWidening + figures.widening() <= m_widestTwips)
            break;
        figures = widened(QString::fromLatin1(narrower));
    }
    for (std::size_t c = 0; c < std::size(kFigureColumns); ++c) {
        m_figureShift[c] = figures.shift(c);
        m_figureWidth[c] = figures.width(c);
    }
    m_widening = figures.widening();
    m_descriptionWidening =
        BoxTwipsToShow(this, widestDescriptionText(), kDescriptionWidth) - kDescriptionWidth;
    m_categoryWidening =
        BoxTwipsToShow(this, widestCategoryText(), kCategoryWidth) - kCategoryWidth;

    ColumnHeading(this, QStringLiteral("lblAccessory"), QStringLiteral("Acc- essory"), 60, 735);
    // The quantity's heading keeps its width, over the middle of the wider
    // box and its button, clear of the accessory's heading.
    ColumnHeading(this, QStringLiteral("lblItemQty"), QStringLiteral("Item Qty"),
                  720 + m_quantityWidening / 2, 615);
    lblPartNum = ColumnHeading(this, QStringLiteral("lblPartNum"), QStringLiteral("Part Number"),
                               1560 + m_quantityWidening, 1095);

    PnlLabelSlider = new QFrame(this);
    PnlLabelSlider->setObjectName(QStringLiteral("PnlLabelSlider"));
    for (std::size_t h = 0; h < std::size(kSlidingHeadings); ++h)
        m_slidingHeadings[h] =
            ColumnHeading(PnlLabelSlider, QString::fromLatin1(kSlidingHeadings[h].name),
                          QString::fromLatin1(kSlidingHeadings[h].text), kSlidingHeadings[h].x,
                          kSlidingHeadings[h].width);

    PnlMain = new QFrame(this);
    PnlMain->setObjectName(QStringLiteral("PnlMain"));
    PnlMain->setFrameShape(QFrame::StyledPanel);
    PnlSlider = new QFrame(PnlMain);
    PnlSlider->setObjectName(QStringLiteral("PnlSlider"));

    for (int r = 0; r < kMaterialPageRows; ++r)
        buildRow(r);

    ScrMatCosts = new QScrollBar(Qt::Vertical, PnlSlider);
    ScrMatCosts->setObjectName(QStringLiteral("ScrMatCosts"));
    ScrMatCosts->setSingleStep(1);
    ScrMatCosts->setPageStep(15);
    // The keyboard reaches the bar with Tab; a click on it leaves the focus
    // in the box the user is in (scrollChanged).
    ScrMatCosts->setFocusPolicy(Qt::TabFocus);
    ScrMatCosts->installEventFilter(this);
    connect(ScrMatCosts, &QScrollBar::valueChanged, this, &MaterialGrid::scrollChanged);

    for (MatField f : kEntryFields) {
        QLineEdit* first = field(0, f);
        m_spare[static_cast<std::size_t>(f)] = makeBox(kHeldRow, f, first->parentWidget(), 0, 0, 0);
        m_spare[static_cast<std::size_t>(f)]->hide();
    }

    placeSlidingColumns();
    setPartNumbersShown(false);

    m_page.onRowChanged = [this](int r) { mirrorRow(r); };
    m_page.onPageChanged = [this] { mirrorPage(); };
    m_page.onUserRowMoved = [this](int from, int to) { moveUserBox(from, to); };
    mirrorAll();
}

QLineEdit* MaterialGrid::makeBox(int r, MatField f, QWidget* parent, int x, int y, int width)
{
    QLineEdit* edit = LineBox(parent, boxName(r, f), r, static_cast<int>(f), x, y, width);
    if (isLocked(f)) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, kLockedBack);
        edit->setPalette(palette);
    }
    if (f == MatField::UnitCost || f == MatField::QtyCost || f == MatField::GrossMargin ||
        f == MatField::PriceMarkup || f == MatField::ListDiscount || f == MatField::SalePrice)
        edit->setAlignment(Qt::AlignRight);
    if (f == MatField::ItemQty || f == MatField::SalePrice)
        InstallDigitKeyFilter(edit);
    else if (isEntryField(f))
        InstallDigitKeyFilter(edit, DigitKeyEventFilter::AllowMinus);
    edit->installEventFilter(this);
    // What is typed goes to the row the box stands for as it is typed.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
        int row = 0;
        MatField column = MatField::ItemQty;
        if (m_mirroring || !locate(edit, row, column))
            return;
        const bool figure = column != MatField::ItemDesc && column != MatField::Category &&
                            column != MatField::PartNum;
        if (figure && onFigureEdited)
            onFigureEdited(edit);
        m_page.editText(row, column, NameIn(edit));
    });
    return edit;
}

void MaterialGrid::buildRow(int r)
{
    const int mainTop = 120 + 240 * r;
    const int sliderTop = 240 * r;
    const QString suffix = QLatin1Char('_') + QString::number(r);
    const auto makeField = [&](MatField f, QWidget* parent, int x, int y, int width) {
        QLineEdit* edit = makeBox(r, f, parent, x, y, width);
        m_fields[static_cast<std::size_t>(r)][static_cast<int>(f)] = edit;
        return edit;
    };
    const auto makeCheck = [&](const QString& name, QWidget* parent, int x, int y) {
        auto* box = new QCheckBox(parent);
        box->setObjectName(name + suffix);
        Twips::place(box, x, y, 255, 255);
        return box;
    };
    const auto helpButton = [](QWidget* parent, const QString& name, const QString& tip, int x,
                               int y) {
        return PlacedToolButton(parent, name, QStringLiteral("?"), tip, x, y, 255);
    };
    auto& buttons = m_buttons[static_cast<std::size_t>(r)];

    m_accessory[static_cast<std::size_t>(r)] =
        makeCheck(QStringLiteral("chkAccessory"), PnlMain, 120, mainTop);
    buttons[ButtonAccessory] = helpButton(PnlMain, QStringLiteral("btnAccessory") + suffix,
                                          QStringLiteral("Accessory Help"), 360, mainTop);
    const int q = m_quantityWidening;
    makeField(MatField::ItemQty, PnlMain, 720, mainTop, kQuantityWidth + q);
    buttons[ButtonItemQty] = helpButton(PnlMain, QStringLiteral("btnItemQty") + suffix,
                                        QStringLiteral("Item Qty Help"), 1080 + q, mainTop);
    makeField(MatField::PartNum, PnlMain, 1440 + q, mainTop, 1095);

    // The sliding columns are placed by placeSlidingColumns.
    makeField(MatField::Category, PnlSlider, 0, sliderTop, kCategoryWidth);
    makeField(MatField::ItemDesc, PnlSlider, kDescriptionX, sliderTop, kDescriptionWidth);
    m_tax[static_cast<std::size_t>(r)] =
        makeCheck(QStringLiteral("chkTax"), PnlSlider, kTaxX, sliderTop);
    for (const FigureColumn& column : kFigureColumns) {
        makeField(column.field, PnlSlider, column.x, sliderTop, column.width);
        if (column.button >= 0)
            buttons[static_cast<std::size_t>(column.button)] =
                helpButton(PnlSlider, QString::fromLatin1(column.buttonName) + suffix,
                           QString::fromLatin1(column.buttonTip), column.x, sliderTop);
    }

    // A check box's value reaches the page however it changes: a click, or
    // the accessory help writing it.
    // A tick is taken into the job at once, as a box is when it is left.
    const auto ticked = [this, r](bool accessory, int state) {
        if (m_mirroring)
            return;
        TakeIntoJob([&] {
            const int value = state == Qt::Unchecked ? 0 : 1;
            if (accessory)
                m_page.setAccessory(r, value);
            else
                m_page.setTax(r, value);
            if (onLeft)
                onLeft(nullptr);
        });
    };
    connect(m_accessory[static_cast<std::size_t>(r)], &QCheckBox::stateChanged, this,
            [ticked](int state) { ticked(true, state); });
    connect(m_tax[static_cast<std::size_t>(r)], &QCheckBox::stateChanged, this,
            [ticked](int state) { ticked(false, state); });

    const auto wire = [this, r](QToolButton* button, MatField f) {
        connect(button, &QToolButton::clicked, this, [this, r, f] {
            if (onHelp)
                onHelp(field(r, f), FieldHelp(f));
        });
    };
    wire(buttons[ButtonItemQty], MatField::ItemQty);
    wire(buttons[ButtonGrossMargin], MatField::GrossMargin);
    wire(buttons[ButtonPriceMarkup], MatField::PriceMarkup);
    wire(buttons[ButtonListDiscount], MatField::ListDiscount);
    wire(buttons[ButtonSalesPrice], MatField::SalePrice);
    connect(buttons[ButtonAccessory], &QToolButton::clicked, this, [this, r] {
        if (onHelp)
            onHelp(accessoryBox(r), AccessoryHelp(field(r, MatField::ItemDesc)->text()));
    });
}

QLineEdit* MaterialGrid::field(int r, MatField f) const
{
    return m_fields[static_cast<std::size_t>(r)][static_cast<int>(f)];
}

QList<QWidget*> MaterialGrid::entryFields() const
{
    QList<QWidget*> fields;
    for (int r = 0; r < kMaterialPageRows; ++r)
        for (MatField f : kEntryFields)
            fields << field(r, f);
    for (MatField f : kEntryFields)
        fields << m_spare[static_cast<std::size_t>(f)];
    return fields;
}

QLineEdit*& MaterialGrid::slot(int r, MatField f)
{
    return r == kHeldRow ? m_spare[static_cast<std::size_t>(f)]
                         : m_fields[static_cast<std::size_t>(r)][static_cast<std::size_t>(f)];
}

void MaterialGrid::placeBox(QLineEdit* box, int r, MatField f)
{
    slot(r, f) = box;
    box->setObjectName(boxName(r, f));
    SetLineBoxLine(box, r);
}

void MaterialGrid::moveUserBox(int from, int to)
{
    QLineEdit* box = m_userBox;
    int r = 0;
    MatField f = MatField::ItemQty;
    if (!box || !locate(box, r, f) || r != from || from == to)
        return;
    // The box trades places with the box of the row it goes to; off the
    // page, it lies just above its panel, out of sight, and the spare box
    // takes its place.
    QLineEdit* other = slot(to, f);
    const QRect place = box->geometry();
    if (to == kHeldRow) {
        box->move(place.x(), -place.height()); // as placeSlidingColumns places it
        other->setGeometry(place);
        other->show();
    } else if (from == kHeldRow) {
        box->setGeometry(other->geometry());
        other->hide();
    } else {
        box->setGeometry(other->geometry());
        other->setGeometry(place);
    }
    placeBox(box, to, f);
    placeBox(other, from, f);
    orderTabs();
}

void MaterialGrid::orderTabs()
{
    // Row by row, as the boxes were made; the box of a held line comes
    // after the box that stands in for it.
    QLineEdit* held = m_page.holding() ? m_userBox.data() : nullptr;
    QWidget* previous = accessoryBox(0);
    const auto next = [&previous](QWidget* widget) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    for (int r = 0; r < kMaterialPageRows; ++r) {
        if (r > 0)
            next(accessoryBox(r));
        for (MatField f : kEntryFields) {
            if (f == MatField::GrossMargin)
                next(taxBox(r));
            next(field(r, f));
            int line = 0;
            MatField column = MatField::ItemQty;
            if (held && r == m_page.heldFrom() && locate(held, line, column) && column == f)
                next(held);
        }
    }
}

void MaterialGrid::enterBox(QLineEdit* box, int r)
{
    // A box whose focus went to no box is left as the focus goes on from
    // there to this one.
    if (m_userBox && m_userBox != box)
        leaveBox(m_userBox);
    m_userBox = box;
    m_page.enterRow(r);
}

void MaterialGrid::leaveBox(QLineEdit* box)
{
    int r = 0;
    MatField f = MatField::ItemQty;
    if (!locate(box, r, f))
        return;
    TakeIntoJob([&] {
        m_page.leave(r, f);
        if (onLeft)
            onLeft(box);
    });
    if (box == m_userBox)
        leftBox();
}

void MaterialGrid::leftBox()
{
    QLineEdit* box = m_userBox;
    m_userBox = nullptr;
    const bool held = m_page.holding();
    m_page.leaveRow();
    // The box of a line off the page is its column's spare again.
    if (held && box)
        box->hide();
}

void MaterialGrid::wheelEvent(QWheelEvent* event)
{
    // As over any list; at the end of the list the wheel goes on to the
    // window's view.
    event->ignore();
    if (ScrMatCosts->isVisible())
        QCoreApplication::sendEvent(ScrMatCosts, event);
}

int MaterialGrid::widthTwips() const
{
    return (m_partNumbersShown ? 12135 : 10800) + m_quantityWidening + slidingWidening();
}

int MaterialGrid::textWideningRoom() const
{
    const int fixed = (m_partNumbersShown ? 12135 : 10800) + m_quantityWidening + m_widening;
    return std::max(m_widestTwips - fixed, 0);
}

int MaterialGrid::categoryExtra() const
{
    return std::min(m_categoryWidening, textWideningRoom()) + m_spareWidth / 3;
}

int MaterialGrid::descriptionExtra() const
{
    // The category keeps its widening first: a description cut short still
    // shows whole in its tooltip.
    const int room = textWideningRoom() - std::min(m_categoryWidening, textWideningRoom());
    return std::min(m_descriptionWidening, room) + m_spareWidth - m_spareWidth / 3;
}

int MaterialGrid::slidingWidening() const
{
    return m_widening + categoryExtra() + descriptionExtra();
}

void MaterialGrid::setSpareWidth(int twips)
{
    twips = std::max(twips, 0);
    if (twips == m_spareWidth)
        return;
    m_spareWidth = twips;
    placeSlidingColumns();
    layOutSlider();
}

void MaterialGrid::placeSlidingColumns()
{
    // The category and description columns take their widening; every
    // column to their right moves along by it.
    const int category = categoryExtra();
    const int text = category + descriptionExtra();
    const auto figureX = [&](std::size_t c) {
        return kFigureColumns[c].x + m_figureShift[c] + text;
    };
    for (int r = 0; r < kMaterialPageRows; ++r) {
        const int top = 240 * r;
        Twips::place(field(r, MatField::Category), 0, top, kCategoryWidth + category, 285);
        Twips::place(field(r, MatField::ItemDesc), kDescriptionX + category, top,
                     kDescriptionWidth + descriptionExtra(), 285);
        Twips::place(taxBox(r), kTaxX + text, top, 255, 255);
        for (std::size_t c = 0; c < std::size(kFigureColumns); ++c) {
            const FigureColumn& column = kFigureColumns[c];
            Twips::place(field(r, column.field), figureX(c), top, m_figureWidth[c], 285);
            // The help button overlaps the box's right edge by 15 twips.
            if (column.button >= 0)
                Twips::place(
                    m_buttons[static_cast<std::size_t>(r)][static_cast<std::size_t>(column.button)],
                    figureX(c) + m_figureWidth[c] - 15, top, 255, 255);
        }
    }
    for (std::size_t h = 0; h < std::size(kSlidingHeadings); ++h) {
        const Heading& heading = kSlidingHeadings[h];
        int x = heading.x + text;
        int width = heading.width;
        if (h == 0) {
            x = heading.x;
            width += category;
        } else if (h == 1) {
            x = heading.x + category;
            width += descriptionExtra();
        }
        // A figure column's heading moves and widens with its box.
        for (std::size_t c = 0; c < std::size(kFigureColumns); ++c) {
            if (qstrcmp(kFigureColumns[c].heading, heading.name) == 0) {
                x += m_figureShift[c];
                width += m_figureWidth[c] - kFigureColumns[c].width;
            }
        }
        Twips::place(m_slidingHeadings[h], x, 0, width, 465);
    }
    Twips::place(ScrMatCosts, 8880 + slidingWidening(), 0, 252, 3612);
    // The spare boxes lie as the top row's; the box of a line off the page
    // just above it, out of sight.
    for (MatField f : kEntryFields) {
        QLineEdit* spare = m_spare[static_cast<std::size_t>(f)];
        if (!spare)
            continue;
        QRect place = field(0, f)->geometry();
        if (spare->isVisibleTo(this))
            place.moveTop(-place.height());
        spare->setGeometry(place);
    }
}

void MaterialGrid::growWithWindow(QWidget* form, std::function<void()> layOutView)
{
    m_form = form;
    m_layOutView = std::move(layOutView);
    form->installEventFilter(this);
}

void MaterialGrid::fitToWindow()
{
    if (!m_form || !m_layOutView)
        return;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(m_form->parentWidget());
    if (!frame)
        frame = m_form;
    int spare = 0;
    if (frame->windowState() & Qt::WindowMaximized) {
        // What the view is without the spare width, and the inside the
        // window has for it, less the bar a view too high for it needs.
        const QWidget* view = parentWidget();
        const int natural = PixelsToTwipsX(view->width()) - m_spareWidth;
        int inside = PixelsToTwipsX(m_form->width());
        if (view->height() > m_form->height())
            inside -= kScrollBarTwips;
        spare = inside - natural;
    }
    if (std::max(spare, 0) == m_spareWidth)
        return;
    setSpareWidth(spare);
    m_layOutView();
}

void MaterialGrid::setPartNumbersShown(bool shown)
{
    m_partNumbersShown = shown;
    // The part numbers take room the text columns may have had.
    placeSlidingColumns();
    layOutSlider();
    lblPartNum->setVisible(shown);
    for (int r = 0; r < kMaterialPageRows; ++r)
        field(r, MatField::PartNum)->setVisible(shown && m_page.row(r).visible);
}

void MaterialGrid::layOutSlider()
{
    // Part numbers hidden: the sliding columns lie over the part-number
    // column; shown: they move 1200 twips to the right.
    const int shift = (m_partNumbersShown ? 1200 : 0) + m_quantityWidening;
    const int sliding = slidingWidening();
    Twips::place(PnlMain, 120, 480,
                 10680 + m_quantityWidening + sliding + (m_partNumbersShown ? 1215 : 0), 3855);
    Twips::place(PnlSlider, 1440 + shift, 120, 9135 + sliding, 3615);
    Twips::place(PnlLabelSlider, 1560 + shift, 0, 9135 + sliding, 480);
    resize(TwipsToPixelsX(widthTwips()), TwipsToPixelsY(4335));
}

void MaterialGrid::leaveField(QWidget* box)
{
    int r = 0;
    MatField f = MatField::ItemQty;
    if (box && isAncestorOf(box) && locate(box, r, f) && isEntryField(f))
        m_page.leave(r, f);
}

void MaterialGrid::mirrorAll()
{
    for (int r = 0; r < kMaterialPageRows; ++r)
        mirrorRow(r);
    mirrorPage();
}

void MaterialGrid::colourBox(QLineEdit* edit, MatField f, const MaterialRowState& row)
{
    if (f == MatField::Category || f == MatField::PartNum)
        return;
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colourOf(row.colour));
    if (f == MatField::ItemQty)
        palette.setColor(QPalette::Base,
                         row.found ? kFoundBack : QWidget::palette().color(QPalette::Base));
    edit->setPalette(palette);
}

void MaterialGrid::mirrorRow(int r)
{
    const MaterialRowState& row = m_page.row(r);
    const bool wasMirroring = m_mirroring;
    m_mirroring = true;
    if (r == kHeldRow) {
        // The held line shows only in the box the user is in.
        int line = 0;
        MatField f = MatField::ItemQty;
        if (m_page.holding() && m_userBox && locate(m_userBox, line, f) && line == kHeldRow) {
            ShowLineText(m_userBox, row[f]);
            colourBox(m_userBox, f, row);
        }
        m_mirroring = wasMirroring;
        return;
    }
    for (int f = 0; f < kMatFieldCount; ++f) {
        ShowLineText(m_fields[static_cast<std::size_t>(r)][static_cast<std::size_t>(f)],
                     row.text[static_cast<std::size_t>(f)]);
    }
    field(r, MatField::ItemDesc)->setToolTip(PlainToolTip(OneLineName(row[MatField::ItemDesc])));
    field(r, MatField::Category)->setToolTip(PlainToolTip(OneLineName(row[MatField::Category])));
    const auto checkState = [](int value) {
        return value == 0 ? Qt::Unchecked : (value == 1 ? Qt::Checked : Qt::PartiallyChecked);
    };
    accessoryBox(r)->setCheckState(checkState(row.accessory));
    taxBox(r)->setCheckState(checkState(row.tax));

    for (int f = 0; f < kMatFieldCount; ++f)
        colourBox(m_fields[static_cast<std::size_t>(r)][static_cast<std::size_t>(f)],
                  static_cast<MatField>(f), row);

    for (int f = 0; f < kMatFieldCount; ++f) {
        QLineEdit* edit = m_fields[static_cast<std::size_t>(r)][static_cast<std::size_t>(f)];
        const bool visible =
            row.visible && (static_cast<MatField>(f) != MatField::PartNum || m_partNumbersShown);
        if (edit->isVisibleTo(this) != visible)
            edit->setVisible(visible);
    }
    accessoryBox(r)->setVisible(row.visible);
    taxBox(r)->setVisible(row.visible);
    for (QToolButton* button : m_buttons[static_cast<std::size_t>(r)])
        button->setVisible(row.visible);
    m_mirroring = wasMirroring;
}

void MaterialGrid::mirrorPage()
{
    const bool wasMirroring = m_mirroring;
    m_mirroring = true;
    ScrMatCosts->setRange(0, m_page.scrollMax());
    ScrMatCosts->setValue(m_page.scrollValue());
    ScrMatCosts->setVisible(m_page.scrollVisible());
    m_mirroring = wasMirroring;
    if (onPageChanged)
        onPageChanged();
}

void MaterialGrid::scrollChanged(int value)
{
    // Nothing is taken: the box the user is in goes with its line, as it
    // is (moveUserBox).
    if (!m_mirroring)
        m_page.setScrollValue(value);
}

bool MaterialGrid::locate(const QObject* control, int& r, MatField& f) const
{
    return LocateLineBox(control, r, f);
}

bool MaterialGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form) {
        // Before the view port lays the view out for the window's new size.
        if (event->type() == QEvent::Resize)
            fitToWindow();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == ScrMatCosts) {
        if (event->type() == QEvent::FocusIn && !m_page.viewingAll() && m_page.scrollMax() == 0)
            field(0, MatField::ItemQty)->setFocus(Qt::OtherFocusReason);
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsNavigationKey(key)) {
                if (key->key() == Qt::Key_Left)
                    field(0, MatField::ItemQty)->setFocus(Qt::OtherFocusReason);
                else if (key->key() == Qt::Key_Right)
                    field(kMaterialPageRows - 1, MatField::ItemQty)->setFocus(Qt::OtherFocusReason);
                return key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                       key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    int r = 0;
    MatField f = MatField::ItemQty;
    if (!locate(watched, r, f))
        return QWidget::eventFilter(watched, event);
    auto* box = static_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The fields that only show pass the focus on in their row.
        if (f == MatField::ItemDesc || f == MatField::Category || f == MatField::PartNum) {
            field(r, MatField::ItemQty)->setFocus(Qt::OtherFocusReason);
        } else if (f == MatField::UnitCost) {
            taxBox(r)->setFocus(Qt::OtherFocusReason);
        } else if (f == MatField::QtyCost) {
            field(r, MatField::GrossMargin)->setFocus(Qt::OtherFocusReason);
        } else {
            SelectTextOnFocusIn(box, event);
            enterBox(box, r);
        }
        break;
    case QEvent::FocusOut:
        if (IsLeavingFocusOut(event) && isEntryField(f) && (!m_userBox || box == m_userBox))
            leaveBox(box);
        break;
    case QEvent::KeyRelease:
        if (isEntryField(f))
            m_page.keyReleased(r);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool MaterialGrid::handleKey(QWidget* focused, QKeyEvent* event)
{
    int r = 0;
    MatField f = MatField::ItemQty;
    const bool inBox = focused && locate(focused, r, f) && isEntryField(f);
    const bool pageKey = event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp;
    const qint16 direction = inBox && IsNavigationKey(event)
                                 ? NavigationDirection(focused, event->key(), event->modifiers())
                                 : qint16(NavigateNone);
    // A key that moves from the box of a line off the page starts from the
    // line, back on the page.
    if (inBox && r == kHeldRow && (pageKey || direction != NavigateNone)) {
        m_page.showHeldLine();
        locate(focused, r, f);
    }
    // A move of the page by a key goes on to the box of the row the key was
    // pressed in, which now shows another line; the box left is taken.
    const auto goOnInRow = [&](bool moved) {
        if (inBox && moved && field(r, f) != focused)
            field(r, f)->setFocus(Qt::OtherFocusReason);
        return moved;
    };
    if (pageKey) {
        // The page keys act whichever control has the focus and go on to it,
        // once: not again as the control leaves the key to the panels it
        // lies on.
        if (focused != QApplication::focusWidget())
            return false;
        goOnInRow(event->key() == Qt::Key_PageDown ? m_page.pageDown() : m_page.pageUp());
        return false;
    }
    if (direction == NavigateNone)
        return false;
    const int up = std::max(r - 1, 0);
    const int down = std::min(r + 1, kMaterialPageRows - 1);
    const auto at = [this](int row, MatField which) -> QWidget* { return field(row, which); };
    // Left and right walk the entry fields in their order, from the end of
    // one row to the start of the next.
    const auto i = static_cast<std::size_t>(
        std::find(std::begin(kEntryFields), std::end(kEntryFields), f) - std::begin(kEntryFields));
    const std::size_t last = std::size(kEntryFields) - 1;
    QWidget* left = i == 0 ? at(up, kEntryFields[last]) : at(r, kEntryFields[i - 1]);
    QWidget* right = i == last ? at(down, kEntryFields[0]) : at(r, kEntryFields[i + 1]);
    bool moved = false;
    if (direction == NavigateUp && r == 0) {
        // The focus stays in the top row, which shows the line above.
        goOnInRow(m_page.lineUpAtTop());
        moved = true;
    } else if (direction == NavigateDown && r == kMaterialPageRows - 1) {
        goOnInRow(m_page.lineDownAtBottom());
        moved = true;
    } else {
        moved = MoveFocus(direction, left, right, at(up, f), at(down, f), right);
    }
    return moved;
}

HelpRequest MaterialGrid::FieldHelp(MatField field)
{
    switch (field) {
    case MatField::ItemQty:
        return ValueHelp(
            QStringLiteral("Item Quantity Help"), QStringLiteral("Please Enter the Item Quantity:"),
            QStringLiteral(
                "This field is used to select the quantity required of this particular material.  "
                "Enter the quantity desired of this item.  Entering '0' causes TALLIX to remove "
                "this "
                "item from the takeoff list.  Note that clicking the 'View Materials' button "
                "causes "
                "TALLIX to toggle between displaying all materials and displaying only selected "
                "materials.  Clicking on the 'View Checklist' causes TALLIX to load the checklist "
                "and "
                "compare the items taken off and the items stored in the checklist.  This is very "
                "useful as a reminder of materials required for a quote."));
    case MatField::GrossMargin:
        return GrossMarginHelp();
    case MatField::PriceMarkup:
        return PriceMarkupHelp();
    case MatField::ListDiscount:
        return ValueHelp(
            QStringLiteral("List Discount Help"), QStringLiteral("Please Enter List Discount:"),
            QStringLiteral(
                "This field is used to identify the list discount for the sale price of the item.  "
                "List discount is defined as the percent change in list price relative to the "
                "selling price.  A positive list discount means that you sell below list price, a "
                "negative list discount means that you sell above list price.  As an example, "
                "let's "
                "look at a unit that costs you $750, has a list price of $1200, and you sell for "
                "$1000, which is a reduction in price by $200.  So the list discount is %16.7, "
                "since "
                "you discounted a $1200 unit by $200 (one sixth).  If you modify this number "
                "TALLIX "
                "will recalculate the gross margin, price markup, and sale price for this item."));
    case MatField::SalePrice:
        return ValueHelp(
            QStringLiteral("Sales Price Help"), QStringLiteral("Please Enter the Sales Price:"),
            QStringLiteral(
                "This field is used to identify the selling prices of the item that your customer "
                "will pay.  If you modify this number, Tallix will recalculate the gross margin, "
                "price markup, and list discount relative to this item.  On the other hand, if you "
                "enter or modify the gross margin, price markup, or list discount the final sales "
                "price will be calculated."));
    default:
        break;
    }
    // A box that only shows asks for nothing.
    return HelpRequest{};
}

HelpRequest MaterialGrid::AccessoryHelp(const QString& description)
{
    HelpRequest request;
    request.kind = HelpRequestKind::Check;
    request.caption = QStringLiteral("Accessory Help for ") + description.trimmed();
    request.helpText = QStringLiteral(
        "In TALLIX, you can select a material as an Accessory.  An accessory is a material that "
        "does not appear on your sales quote but is still needed to complete the job you are "
        "quoting for.  Click on the checkbox below to select the current material as an "
        "accessory.");
    request.checkCaption = QStringLiteral("Select Material as an Accessory");
    return request;
}
