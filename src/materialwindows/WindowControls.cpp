/*
 * Makes the placed controls and help requests of the line windows and carries typed lines to their
 * store. LineBox writes a line and a column number into two dynamic properties of its box,
 * LocateLineBox reads them back and SetLineBoxLine gives the box another line, so a handler needs
 * just the control to know which cell it serves. LinesTaken works through the two functions handed
 * to it: one stores the shown lines and answers with a refusal text, the other brings the stored
 * lines back before the refusal is said.
 */
#include "materialwindows/WindowControls.h"

#include "dialogs/frmHelpInfo.h"
#include "platform/MessageService.h"
#include "pricing/PricingFormulas.h"
#include "ui/BoxWidths.h"
#include "ui/FormBase.h"
#include "ui/ListedNames.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "ui/ViewPort.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <utility>

namespace {

// QLineEdit declares no properties of these names, so Qt keeps them as dynamic ones. Writers and
// readers share the constants, because a misspelt name would give no error, just an invalid value.
const char* const kLineProperty = "gridLine";
const char* const kColumnProperty = "gridColumn";

} // namespace

QLabel* PlacedLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                    int width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    Twips::place(label, x, y, width, 285);
    return label;
}

QLabel* ColumnHeading(QWidget* parent, const QString& name, const QString& text, int x, int width)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    Twips::place(label, x, 0, width, 465);
    return label;
}

QToolButton* PlacedToolButton(QWidget* parent, const QString& name, const QString& text,
                              const QString& tip, int x, int y, int size)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    // Without a focus policy a click leaves the focus in the box being edited, so that box gets no
    // focus-out from it.
    button->setFocusPolicy(Qt::NoFocus);
    Twips::place(button, x, y, size, size);
    return button;
}

QPushButton* PlacedCommand(QWidget* parent, const QString& name, const QString& text, int x, int y,
                           int width, int height)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    Twips::place(button, x, y, width, height);
    return button;
}

ViewPort* FinishWindowView(FormBase* form, QWidget* view, const QList<QWidget*>& editBoxes,
                           QWidget* projectArea)
{
    for (QWidget* box : editBoxes)
        form->attachPopupBand(box, QStringLiteral("Edit"));
    form->attachPopupBand(projectArea, QStringLiteral("Project"));
    // findChildren goes down the whole tree, but as it stands now: a control made later would miss
    // the filter, so the view has to be complete before this call. Qt asks the filter installed
    // last first, which puts the form ahead of filters the controls got earlier.
    for (QWidget* child : view->findChildren<QWidget*>())
        child->installEventFilter(form);
    return new ViewPort(form, view);
}

QLineEdit* LineBox(QWidget* parent, const QString& name, int line, int column, int x, int y,
                   int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setProperty(kLineProperty, line);
    edit->setProperty(kColumnProperty, column);
    Twips::place(edit, x, y, width, 285);
    MarkFiguresTooWide(edit);
    return edit;
}

QString WidestMoneyText()
{
    return LargestAmountText();
}

QString WidestQuantityText()
{
    return FormatNumber(LargestQuantity, QStringLiteral("##0"));
}

QString WidestHoursText()
{
    return FormatNumber(LargestHours, QStringLiteral("#,##0.0"));
}

bool LocateLineBox(const QObject* control, int& line, int& column)
{
    // A control without the tags gives invalid values, and line and column then stay as the caller
    // had them. A line set by SetLineBoxLine alone is not enough, as the column must be there too.
    const QVariant l = control->property(kLineProperty);
    const QVariant c = control->property(kColumnProperty);
    if (!l.isValid() || !c.isValid())
        return false;
    line = l.toInt();
    column = c.toInt();
    return true;
}

void SetLineBoxLine(QObject* control, int line)
{
    control->setProperty(kLineProperty, line);
}

void ShowLineText(QLineEdit* edit, const QString& text)
{
    // QLineEdit leaves the cursor at the end of a text it is given; position 0 makes a box too
    // narrow for its text show the beginning.
    if (ShowName(edit, text))
        edit->setCursorPosition(edit->hasFocus() ? edit->text().size() : 0);
}

HelpRequest ValueHelp(const QString& caption, const QString& prompt, const QString& text)
{
    HelpRequest request;
    request.kind = HelpRequestKind::Value;
    request.caption = caption;
    request.prompt = prompt;
    request.helpText = text;
    return request;
}

HelpRequest GrossMarginHelp()
{
    return ValueHelp(
        QStringLiteral("Gross Margin Help"), QStringLiteral("Please Enter the Gross Margin:"),
        QStringLiteral(
            "This field is used to identify the gross margin for the sale price of the item.  "
            "Gross profit margin is defined as the percentage of the final price that is your "
            "gross profit.  Positive gross margin means you are earning a profit, a negative "
            "indicates a loss.  As an example, let's look at a unit that costs you $750, has a "
            "list price of $1200, and you sell for $1000.  The profit is $250 (1000 - 750).  So "
            "the gross profit margin is 250/1000 which is 25%, as 25% of the price is sheer "
            "profit.  If you modify this number, TALLIX will recalculate the gross margin, price "
            "markup, and sale price for this item."));
}

// Uses the figures of GrossMarginHelp: 250 / 750 is 33.3% of the cost here, 250 / 1000 is 25% of
// the price there. The two texts have to be changed together.
HelpRequest PriceMarkupHelp()
{
    return ValueHelp(
        QStringLiteral("Price Markup Help"), QStringLiteral("Please Enter the Price Markup:"),
        QStringLiteral(
            "This field is used to identify the price markup for the sale price of the item.  "
            "Price markup is defined as the percentage of your cost that you mark (or change) the "
            "selling price.  Positive price markup means you are earning a profit, negative means "
            "a loss.  As an example, let's look at a unit that costs you $750, has a list price "
            "of $1200, and you sell for $1000.  The price of the item has been marked up from "
            "$750 to $1000, which is an increase of $250.  So the price markup is 33.3%, as you "
            "marked up a unit costing $750 by $250, one third of your cost.  If you modify this "
            "number, TALLIX will recalculate the gross margin, price markup, and sale price for "
            "this item."));
}

HelpRequest CategoriesHelp()
{
    // Kind and prompt are not set and stay as HelpRequest makes them, unlike in the requests built
    // by ValueHelp.
    HelpRequest request;
    request.caption = QStringLiteral("Categories Help");
    request.helpText = QStringLiteral(
        "Categories allow you to logically group your materials.  When you select a category, "
        "you will be automatically taken to the materials that are within that category.  If "
        "you wish to add, edit, or delete any categories, click on the Edit/Add Materials "
        "button and you will be able to do so from the Edit/Add Materials screen.  In this "
        "screen, you can also select and determine which materials go into which category.");
    return request;
}

HelpRequest MaterialSearchHelp()
{
    HelpRequest request = ValueHelp(
        QStringLiteral("Model Search Help"), QStringLiteral("Search for:"),
        QStringLiteral("The Search option allows you to search the Materials database by typing "
                       "in a Material name in the Search textbox and clicking Search."));
    request.modal = true;
    return request;
}

// The window is pointed to and not owned, and whatever the two functions capture has to live as
// long as this object. showJob may be empty; store may not, since take() calls it untested.
LinesTaken::LinesTaken(QWidget* window, QString notStored, std::function<QString()> store,
                       std::function<void()> showJob)
    : m_window(window), m_notStored(std::move(notStored)), m_store(std::move(store)),
      m_showJob(std::move(showJob))
{
}

void LinesTaken::takeIfTyped(const QWidget* box)
{
    // A box that held no typing stops here, so moving through the lines with Tab stores nothing.
    if (UserBox::Take(box))
        take();
}

void LinesTaken::take()
{
    // The empty text is the sign of success, so a store function that fails without giving a
    // reason would pass for one that worked.
    const QString refusal = m_store();
    if (refusal.isEmpty())
        return;
    // The lines show what the job keeps while the refusal is read.
    if (m_showJob)
        m_showJob();
    ShowRefusal(refusal, m_notStored, m_window);
}
