#include "labor/LaborGridWidget.h"

#include "dialogs/frmHelpInfo.h"
#include "ui/FieldHelpers.h"
#include "ui/KeyboardNavigation.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

const char* const kLineProperty = "laborLine";
const char* const kFieldProperty = "laborField";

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
};

const Column kColumns[] = {
    {LaborField::QtyHrs, "txtQtyHrs", "btnQtyHrs", "lblQtyHrs", "Qty Hrs", "Quantity of Hours Help",
     120, 735},
    {LaborField::LaborDesc, "txtLaborDesc", "btnLaborDesc", "lblLaborDesc", "Labor Description",
     "Labor Description Help", 1200, 3375},
    {LaborField::LaborPerHour, "txtLaborPerHour", "btnLaborPerHour", "lblLaborPerHour",
     "Labor $/Hour", "Labor Per Hour Help", 4920, 975},
    {LaborField::LaborCost, "txtLaborCost", "", "lblLaborCost", "Labor Cost$", "", 6240, 1095},
    {LaborField::GrossMargin, "txtGrossMargin", "btnGrossMargin", "lblLaborGrossMargin",
     "Gross Margin%", "Gross Margin Help", 7440, 735},
    {LaborField::PriceMarkup, "txtPriceMarkup", "btnPriceMarkup", "lblLaborPriceMarkup",
     "Price% Markup", "Price Markup Help", 8520, 735},
    {LaborField::LaborPrice, "txtLaborPrice", "btnLaborPrice", "lblLaborPrice", "Labor Price$",
     "Labor Price Help", 9600, 1095},
};

} // namespace

LaborGridWidget::LaborGridWidget(LaborGrid& grid, QWidget* parent, int left, int top)
    : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("LaborGrid"));
    Twips::place(this, left, top, kWidthTwips, kHeightTwips);
    for (const Column& column : kColumns) {
        auto* label = new QLabel(QString::fromLatin1(column.caption), this);
        label->setObjectName(QString::fromLatin1(column.label));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        // Centred over the box and its help button, a little wider.
        Twips::place(label, column.x - 90, 0, column.width + 435, 465);
    }
    for (int k = 0; k < kLaborLines; ++k) {
        const int y = 480 + 300 * k;
        const QString suffix = QLatin1Char('_') + QString::number(k);
        for (const Column& column : kColumns) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QString::fromLatin1(column.box) + suffix);
            edit->setProperty(kLineProperty, k);
            edit->setProperty(kFieldProperty, static_cast<int>(column.field));
            Twips::place(edit, column.x, y, column.width, 285);
            if (column.field != LaborField::LaborDesc)
                edit->setAlignment(Qt::AlignRight);
            switch (column.field) {
            case LaborField::QtyHrs:
            case LaborField::LaborPerHour:
            case LaborField::LaborPrice:
                InstallDigitKeyFilter(edit);
                break;
            case LaborField::GrossMargin:
            case LaborField::PriceMarkup:
                InstallDigitKeyFilter(edit, DigitKeyEventFilter::AllowMinus);
                break;
            case LaborField::LaborCost:
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::ClickFocus);
                break;
            case LaborField::LaborDesc:
                break;
            }
            edit->installEventFilter(this);
            const LaborField f = column.field;
            connect(edit, &QLineEdit::textChanged, this, [this, k, f](const QString& text) {
                if (!m_mirroring)
                    m_grid.editText(k, f, text);
            });
            m_fields[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)] = edit;
            if (*column.button) {
                auto* button = new QToolButton(this);
                button->setObjectName(QString::fromLatin1(column.button) + suffix);
                button->setText(QStringLiteral("?"));
                button->setToolTip(QString::fromLatin1(column.tip));
                button->setFocusPolicy(Qt::NoFocus);
                Twips::place(button, column.x + column.width + 15, y + 15, 255, 255);
                connect(button, &QToolButton::clicked, this, [this, k, f] {
                    if (onHelp)
                        onHelp(field(k, f), FieldHelp(f));
                });
            }
        }
    }
    // The cost boxes come after every line's editable boxes in the tab order.
    QWidget* previous = nullptr;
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

void LaborGridWidget::leaveFocusedField()
{
    int k = 0;
    LaborField f = LaborField::QtyHrs;
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused) && locate(focused, k, f))
        m_grid.leave(k, f);
}

void LaborGridWidget::mirrorAll()
{
    for (int k = 0; k < kLaborLines; ++k)
        mirrorLine(k);
}

void LaborGridWidget::mirrorLine(int k)
{
    const bool wasMirroring = m_mirroring;
    m_mirroring = true;
    for (int f = 0; f < kLaborFieldCount; ++f) {
        QLineEdit* edit = m_fields[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)];
        const QString& text = m_grid.text(k, static_cast<LaborField>(f));
        if (edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(edit->hasFocus() ? text.size() : 0);
        }
    }
    m_mirroring = wasMirroring;
}

bool LaborGridWidget::locate(const QObject* control, int& k, LaborField& f) const
{
    const QVariant line = control->property(kLineProperty);
    const QVariant which = control->property(kFieldProperty);
    if (!line.isValid() || !which.isValid())
        return false;
    k = line.toInt();
    f = static_cast<LaborField>(which.toInt());
    return true;
}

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
            SelectAllText(field(k, f));
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            m_grid.leave(k, f);
    }
    return QWidget::eventFilter(watched, event);
}

bool LaborGridWidget::handleKey(QWidget* focused, QKeyEvent* event)
{
    int k = 0;
    LaborField f = LaborField::QtyHrs;
    if (!focused || !locate(focused, k, f) || !LaborGrid::IsEntryField(f) ||
        !IsNavigationKey(event))
        return false;
    const qint16 direction = NavigationDirection(focused, event->key(), event->modifiers());
    const auto target = [this, k, f](int d) -> QWidget* {
        const LaborGrid::Target t = m_grid.Neighbour(k, f, d);
        return field(t.line, t.field);
    };
    return MoveFocus(direction, target(NavigateLeft), target(NavigateRight), target(NavigateUp),
                     target(NavigateDown), target(NavigateEnter));
}

HelpRequest LaborGridWidget::FieldHelp(LaborField field)
{
    HelpRequest request;
    request.kind = HelpRequestKind::Value;
    switch (field) {
    case LaborField::QtyHrs:
        request.caption = QStringLiteral("Quantity Hours Help");
        request.prompt = QStringLiteral("Please Enter the Quantity of Hours:");
        request.helpText = QStringLiteral(
            "This field is used to select the number of hours required of this particular labor "
            "item.  Enter the quantity desired of this item.");
        break;
    case LaborField::LaborDesc:
        request.caption = QStringLiteral("Labor Description Help");
        request.prompt = QStringLiteral("Please Enter the Labor Description:");
        request.helpText = QStringLiteral(
            "This field allows a description to be associated with this item.  Notice that labor "
            "costs could also include subcontracts, permits, and other unusual items.");
        break;
    case LaborField::LaborPerHour:
        request.caption = QStringLiteral("Labor Per Hour Help");
        request.prompt = QStringLiteral("Labor Per Hour:");
        request.helpText = QStringLiteral(
            "This field is used to identify the dealer's cost per hour.  This information "
            "multiplied by the quantity of hours to calculate the takeoff's labor item's cost.");
        break;
    case LaborField::GrossMargin:
        request.caption = QStringLiteral("Gross Margin Help");
        request.prompt = QStringLiteral("Please Enter the Gross Margin:");
        request.helpText = QStringLiteral(
            "This field is used to identify the gross margin for the sale price of the item.  "
            "Gross profit margin is defined as the percentage of the final price that is your "
            "gross profit.  Positive gross margin means you are earning a profit, a negative "
            "indicates a loss.  As an example, let's look at a unit that costs you $750, has a "
            "list price of $1200, and you sell for $1000.  The profit is $250 (1000 - 750).  So "
            "the gross profit margin is 250/1000 which is 25%, as 25% of the price is sheer "
            "profit.  If you modify this number, TALLIX will recalculate the gross margin, price "
            "markup, and sale price for this item.");
        break;
    case LaborField::PriceMarkup:
        request.caption = QStringLiteral("Price Markup Help");
        request.prompt = QStringLiteral("Please Enter the Price Markup:");
        request.helpText = QStringLiteral(
            "This field is used to identify the price markup for the sale price of the item.  "
            "Price markup is defined as the percentage of your cost that you mark (or change) the "
            "selling price.  Positive price markup means you are earning a profit, negative means "
            "a loss.  As an example, let's look at a unit that costs you $750, has a list price "
            "of $1200, and you sell for $1000.  The price of the item has been marked up from "
            "$750 to $1000, which is an increase of $250.  So the price markup is 33.3%, as you "
            "marked up a unit costing $750 by $250, one third of your cost.  If you modify this "
            "number, TALLIX will recalculate the gross margin, price markup, and sale price for "
            "this item.");
        break;
    case LaborField::LaborPrice:
        request.caption = QStringLiteral("Labor Price Help");
        request.prompt = QStringLiteral("Please Enter the Labor Price:");
        request.helpText = QStringLiteral(
            "This field is used to identify the selling prices of the item that your customer "
            "will pay.  If you modify this number, Tallix will recalculate the gross margin, "
            "price markup, and list discount relative to this item.  On the other hand, if you "
            "enter or modify the gross margin or price markup the final sale price will be "
            "calculated.");
        break;
    case LaborField::LaborCost:
        request.kind = HelpRequestKind::HelpOnly;
        break;
    }
    return request;
}
