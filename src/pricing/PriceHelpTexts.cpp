/*
 * Holds the help wording for the model and price inputs, one function for each text. Each function
 * builds its string in a local static on the first call and returns a reference to it, so callers
 * share one copy that lasts until the program ends. The functions share no state and can be called
 * in any order.
 */
#include "pricing/PriceHelpTexts.h"

namespace PriceHelpText {
const QString& ModelDescription()
{
    // The compiler joins the quoted pieces into one string with nothing between them, so a piece
    // that ends between words needs its own trailing space. The text holds no line breaks of its
    // own.
    static const QString text = QStringLiteral(
        "This input is used to enter a description of the model, such as 'CP Hi-EFF Series', "
        "'Horizontal Upflow', or 'Uni-Flo'.  You could also use this input to highlight a special "
        "feature for this model.");
    return text;
}

const QString& CoolingQuantity()
{
    static const QString text = QStringLiteral(
        "This input is used to identify the quantity of cooling units that are considered for "
        "this system.  For most quotes, a single cooling model will be used for a given system.  "
        "In this case, enter '1' for the quantity.  Occasionally, you may need to quote a "
        "proposal for a number of duplicate units.  This may occur if, say, ten identical units "
        "are used for a small strip mall.  In this case, enter the number of models to "
        "duplicate for this system.");
    return text;
}

const QString& HeatingQuantity()
{
    static const QString text = QStringLiteral(
        "This input is used to identify the quantity of heating units that are considered for "
        "this system.  For most quotes, a single heating model will be used for a given system.  "
        "In this case, enter '1' for the quantity.  Occasionally, you may need to quote a "
        "proposal for a number of duplicate units.  This may occur if, say, ten identical units "
        "are used for a small strip mall.  In this case, enter the number of models to "
        "duplicate for this system.");
    return text;
}

const QString& DealerOverride()
{
    // The sale price is not among the figures said to change. At a sale price of 1000, an override
    // that brings the cost from 750 down to 700 lifts the margin from 25 to 30 and the mark-up
    // from 33.3 to 42.9.
    static const QString text = QStringLiteral(
        "This field is used to identify the dealer's override to dealer cost for the item.  This "
        "allows you to modify the base cost, yet not modify the database's nominal dealer cost.  A "
        "good reason to override your nominal dealer costs is if the manufacturer is running a "
        "special, 'this week only' discount, yet you do not want to change your main database.  "
        "Changing the dealer override will cause TALLIX to recalculate the gross margin, price "
        "markup, and list discount for this item.");
    return text;
}

const QString& GrossMargin()
{
    // The margin is a share of the sale price, which is why the same profit of 250 is 25% here and
    // 33.3% in PriceMarkup. Those two texts and ListDiscount use one example, so its numbers have
    // to change together.
    static const QString text = QStringLiteral(
        "This field is used to identify the gross margin for the sale price of the item.  Gross "
        "profit margin is defined as the percentage of the final price that is your gross profit.  "
        "Positive gross margin means you are earning a profit, a negative indicates a loss.  As an "
        "example, let's look at a unit that costs you $750, has a list price of $1200, and you "
        "sell "
        "for $1000.  The profit is $250 (1000 - 750).  So the gross profit margin is 250/1000 "
        "which "
        "is 25%, as 25% of the price is sheer profit.  If you modify this number, TALLIX will "
        "recalculate the gross margin, list discount, and sale price for this item.");
    return text;
}

const QString& PriceMarkup()
{
    // The division is by the cost, so a mark-up can pass 100 where a margin cannot: a cost of 400
    // sold at 1000 is marked up by 150% at a margin of 60%.
    static const QString text = QStringLiteral(
        "This field is used to identify the price markup for the sale price of the item.  Price "
        "markup is defined as the percentage of your cost that you mark (or change) the selling "
        "price.  Positive price markup means you are earning a profit, negative means a loss.  As "
        "an example, let's look at a unit that costs you $750, has a list price of $1200, and you "
        "sell for $1000.  The price of the item has been marked up from $750 to $1000, which is an "
        "increase of $250.  So the price markup is 33.3%, as you marked up a unit costing $750 by "
        "$250, one third of your cost.  If you modify this number, TALLIX will recalculate the "
        "gross margin, list discount, and sale price for this item.");
    return text;
}

const QString& ListDiscount()
{
    // The cost plays no part: (1200 - 1000) / 1200 is 0.1667, and a sale price of 1500 would give
    // -25%. The text is for showing as it stands, since QString::arg reads a percent sign followed
    // by digits as a place marker.
    static const QString text = QStringLiteral(
        "This field is used to identify the list discount for the sale price of the item.  List "
        "discount is defined as the percent change in list price relative to the selling price.  A "
        "positive list discount means that you sell below list price, a negative list discount "
        "means that you sell above list price.  As an example, let's look at a unit that costs you "
        "$750, has a list price of $1200, and you sell for $1000, which is a reduction in price by "
        "$200.  So the list discount is %16.7, since you discounted a $1200 unit by $200 (one "
        "sixth).  If you modify this number TALLIX will recalculate the gross margin, price "
        "markup, "
        "and sale price for this item.");
    return text;
}

const QString& SalePrice()
{
    // The price and the percentages describe one sale, so typing either settles the other: at a
    // cost of 750, a margin of 25% and a price of 1000 are the same choice.
    static const QString text = QStringLiteral(
        "This field is used to identify the selling prices of the item that your customer will "
        "pay.  If you modify this number, Tallix will recalculate the gross margin, price markup, "
        "and list discount relative to this item.  On the other hand, if you enter or modify the "
        "gross margin, price markup, or list discount, the final sale price will be calculated.");
    return text;
}
} // namespace PriceHelpText
