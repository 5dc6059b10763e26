#pragma once

#include "values/Values.h"

#include "materials/LaborListItem.h"
#include "materials/NamedLists.h"
#include "pricing/PricingFormulas.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

// The fifteen labour lines of the labour costs window and of the labour list
// editor, as plain texts with their change and leave handling: hours and rate
// give the cost, the price follows every new cost, the mark-up and gross
// margin follow every new price, and a gross margin or mark-up the user
// entered gives the price when its box is left. A line of the job without
// hours prices nothing: it keeps its description and rate, and a price or
// percentage left on it is refused aloud. The windows mirror the texts into
// their boxes and forward the user's typing and focus changes.

constexpr int kLaborLines = 15;

enum class LaborField
{
    QtyHrs,
    LaborDesc,
    LaborPerHour,
    LaborCost,
    GrossMargin,
    PriceMarkup,
    LaborPrice,
};
constexpr int kLaborFieldCount = 7;

class LaborGrid
{
public:
    // listEditor: the labour list editor's grid (Enter in a description
    // skips the rate); otherwise the labour costs window's.
    explicit LaborGrid(bool listEditor);

    // Called after a line's texts changed.
    std::function<void(int line)> onLineChanged;
    // The project's labour rate, shown in every empty line.
    std::function<Money()> laborRate;
    // Set by the window whose lines are the job's: why the job cannot take
    // the lines as they now are (a figure they would take beyond the largest
    // amount), or an empty text. A leave the job cannot take gives the line
    // back what it had before the typing and is refused aloud.
    std::function<QString()> linesRefused;
    // Called when an entry of the user was refused aloud and the line shows
    // again what it had: nothing of it is the job's to take.
    std::function<void()> onEntryRefused;

    bool listEditor() const { return m_listEditor; }
    const QString& text(int k, LaborField field) const;
    bool percentValuesChanged() const { return m_percentValuesChanged; }
    void clearPercentValuesChanged() { m_percentValuesChanged = false; }

    // A box written by the user (typed or entered in the help dialog).
    void editText(int k, LaborField field, const QString& text);
    // A box written by the program.
    void setText(int k, LaborField field, const QString& text);
    // The focus left a box: its leave handling.
    void leave(int k, LaborField field);

    // Shows a project line as the labour costs window does when it opens:
    // the cost is hours times rate, the margin and mark-up follow the stored
    // price.
    void ShowProjectLine(int k, const LaborListItem& line);
    // Shows a line of the working labour list as the list editor does: its
    // cost, price, margin and mark-up as stored.
    void ShowListLine(int k, const LaborListItem& line);
    // The texts of a line's boxes.
    using LineTexts = std::array<QString, kLaborFieldCount>;
    const LineTexts& texts(int k) const { return m_text[static_cast<std::size_t>(k)]; }
    // Shows `texts` in the line as they are, without the handling of a
    // change: the texts of a line shown whole (ShowProjectLine of another
    // grid). Any typing in the line ends.
    void showTexts(int k, const LineTexts& texts);
    // The line's boxes as a record (description cut to 50 characters).
    LaborListItem Line(int k) const;
    // The line's boxes as a list row (description whole).
    LaborListRow Row(int k) const;

    // The field the arrow keys and Enter move to from a box of line k:
    // direction 1 left, 2 right, 3 up, 4 down, 5 Enter. Lines wrap round.
    struct Target
    {
        int line = 0;
        LaborField field = LaborField::QtyHrs;
    };
    static bool IsEntryField(LaborField field) { return field != LaborField::LaborCost; }
    Target Neighbour(int k, LaborField field, int direction) const;

private:
    QString& slot(int k, LaborField field);
    void write(int k, LaborField field, const QString& text, bool user);
    void changed(int k, LaborField field, bool user);
    void formatDecimal(int k, LaborField field);
    void hoursOrRateLeave(int k, LaborField field);
    void priceChange(int k);
    void grossMarginLeave(int k);
    void priceMarkupLeave(int k);
    void priceLeave(int k);
    Money rate() const;
    void entryRefused();
    // Shows a refusal of the price rules, if there is one, ended by what the
    // line keeps; true when it was shown (the pending percentage entry is then
    // done with).
    bool refused(const QString& refusal, const QString& kept);
    // A line as it was before the user began typing into one of its boxes.
    struct LineBeforeTyping
    {
        int line = 0;
        LaborField field = LaborField::QtyHrs;
        std::array<QString, kLaborFieldCount> text;
    };
    // When the line's cost or price moved since `before` and the job cannot
    // take the lines as they now are, the line gets back what it had and the
    // refusal is shown, followed by what the line keeps; true then.
    bool refusedByJob(const LineBeforeTyping& before);
    // The box `field` as a refusal of an entry in it names it.
    static LineFigure lineFigure(LaborField field);
    // A price, gross margin or mark-up left on a line of the job without
    // hours, which prices nothing: the line shows $0.00 again and the user
    // is told that what was typed is not kept.
    void pricedNothing(int k, LaborField field);

    bool m_listEditor = false;
    bool m_percentValuesChanged = false;
    // The line whose price the user is typing, and the price it had before.
    PriceBeforeTyping m_priceBeforeTyping;
    // The hours and the rate a line had before the user began typing new
    // ones, which a refused entry gives way to.
    PriceBeforeTyping m_hoursBeforeTyping;
    PriceBeforeTyping m_rateBeforeTyping;
    std::optional<LineBeforeTyping> m_lineBeforeTyping;
    std::array<LineTexts, kLaborLines> m_text;
};
