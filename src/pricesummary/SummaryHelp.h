#pragma once

#include "pricesummary/SummaryBoxes.h"
#include "pricesummary/SummaryNavigation.h"

#include <QString>

#include <optional>
#include <vector>

// The field help buttons of the summary views: each opens the shared
// help-and-input dialog for its box.
struct SummaryHelpButton
{
    QString button; // "btnModelSalePrice"
    SumBox target;  // the box of the button's own window
    QString title;  // the dialog's title in this view
    QString prompt; // empty: help only, no prompt and no value box
    QString helpText;
    QString toolTip; // empty: none
};

// The help buttons a view has, in the order they are laid out.
const std::vector<SummaryHelpButton>& SummaryHelpButtons(SummaryView view);
// The help button of that name in a view, if it has one.
std::optional<SummaryHelpButton> FindSummaryHelpButton(SummaryView view, const QString& button);
