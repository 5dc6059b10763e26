#pragma once

#include <QString>

// The help texts of the price and model fields that the summary views and the
// equipment detail windows share, word for word.
namespace PriceHelpText {
const QString& ModelDescription();
const QString& CoolingQuantity();
const QString& HeatingQuantity();
const QString& DealerOverride();
const QString& GrossMargin();
const QString& PriceMarkup();
const QString& ListDiscount();
const QString& SalePrice();
} // namespace PriceHelpText
