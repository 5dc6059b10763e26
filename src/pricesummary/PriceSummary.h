#pragma once

#include "values/Values.h"

#include "pricesummary/SummaryBoxes.h"
#include "project/Project.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The pricing engine of the price summary: the analysis view's text boxes as
// plain texts, with the change handling, the recalculation of the price grid,
// the display of the open project's prices and their read-back into its
// records. The windows only show these texts and forward events.
//
// The summary turns what the user typed into what the user made of the job:
// a row's price (typed, or priced from a percentage or a default margin), a
// quantity, the tax rate, the total and the "Profit (%)". A row price, the
// tax rate or a quantity typed here makes the "Profit (%)" 0, the total the
// rows and tax; a total typed makes the "Profit (%)" it comes to. Every other
// figure (the tax, the sums, Profit ($), the total from the "Profit (%)") is
// the job's, worked out by WorkOutJobPrices and its kin, never here.
//
// A write into a box runs the box's change handling at once, before the
// writer goes on, but only when the text really changes; a write that leaves
// the text as it was runs nothing. This rule ends every chain of totals.
class PriceSummary
{
public:
    PriceSummary();

    // Called after a box's text changed (the window mirrors it); the change
    // handling of the box runs after this.
    std::function<void(SumBox)> onTextChanged;
    // Called when the bottom frame's or the labour row's caption changed.
    std::function<void()> onCaptionsChanged;
    // Called when a box left holds text that is no number: it shows what it
    // showed before the typing began (onTextChanged told it), and nothing of
    // it was taken.
    std::function<void(SumBox)> onPutBack;

    const QString& text(SumBox box) const { return m_text[static_cast<std::size_t>(box)]; }
    // A write by the program (the recalculation, the display).
    void setText(SumBox box, const QString& text);
    // A value the user entered: typed, chosen in the help dialog or forwarded
    // from the prices-only view. A percentage entered so is taken exactly.
    void editText(SumBox box, const QString& text);
    // The prices-only view reformats a box it leaves: what the user typed
    // there is taken as reformatted, still as typed when it was typed; a box
    // the user did not type into keeps its figure.
    void reformatTyped(SumBox box, const QString& text);

    // "Model Information for System N  " and the labour row's label.
    const QString& fraBottomCaption() const { return m_fraBottomCaption; }
    const QString& lblLaborCaption() const { return m_lblLaborCaption; }

    // The grid holds changes not yet recalculated; arms SetSystemQuotes.
    bool ValuesChanged = false;

    // The pricing steps of opening the analysis view: shows the project's
    // prices, restores the stored total and profit and derives every row's
    // percentages.
    void Load();

    // Recalculates after a measure of a row changed (field and row codes of
    // SummaryBoxes.h); (0, 0) refreshes tax, profit and totals only. Arithmetic
    // errors are reported in a message box and the remaining steps still run.
    // The total row's margin field prices the total from the "Profit (%)"
    // entered; any other keeps the total shown, unless the rows now sell for
    // another subtotal.
    void QuoteCalculations(int field, int row);
    void SetLaborTaxCaption();

    // "Profit (%)" as the sheet holds it: the percentage the user entered
    // while the box still shows it, else the value the box shows.
    double ProfitPercent() const;

    // Shows the project records (only while ValuesChanged is set), the
    // units of the current system.
    void SetSystemQuotes();
    // Shows the records as a change made outside the summary left them,
    // every figure worked out (WorkOutJobPrices): the rows' percentages, the
    // total and the "Profit (%)" as the records hold them (only while
    // ValuesChanged is set).
    void ShowJob();
    // Reads what the user made back into the project records, the units into
    // the system the boxes show, and works the job's figures out from them
    // (WorkOutJobPrices).
    void GetSystemQuotes();
    int shownSystem() const { return m_system; }
    void DoAllMiddleItemsAtLoadTime();
    // The totals follow the rows as the boxes show them: the total and its
    // "Profit (%)" stand, unless the rows sell for another subtotal than
    // shown (a row price made here), which makes the "Profit (%)" 0.
    void RecalcSubTotalSalePrice();

    // Focus left a box: its leave handling (reformat, read back, recalculate),
    // a take into the job (TakeIntoJob).
    void LostFocus(SumBox box);
    // Whether the box holds a figure (a price, percentage, rate or quantity),
    // not a text.
    static bool IsFigureBox(SumBox box);
    // The box a box that only shows a result hands the focus to, if any.
    static std::optional<SumBox> PassFocusTarget(SumBox box);

    // A model database chosen with the file dialog for the cooling or heating
    // unit: shown in its box and stored at once into the current system.
    void ChooseDatabase(SumBox box, const QString& path);

    // The entered percentage of a row (1 to 5) and field (3 to 5).
    double entry(int row, int field) const;

    // How many change handlers ran and the deepest nesting of writes seen;
    // tests use them to see that chains end.
    int changeRuns() const { return m_changeRuns; }
    int deepestNesting() const { return m_deepestNesting; }

private:
    enum class Source
    {
        Program,
        User
    };
    // What leaving a box may change, put back when the leave would take a
    // figure of the job beyond the largest amount.
    struct LeaveState
    {
        std::array<QString, kSumBoxCount> text;
        std::array<std::array<double, 3>, 4> entries;
        double totalGrossMarginEntry;
        std::optional<SumBox> entered;
        bool valuesChanged;
        SystemQuotesRec quotes;
        std::array<ModelInfoRec, NumberOfSystems> modelInfo;
        std::array<CLGModelRec, NumberOfSystems> coolingUnits;
        std::array<HTGModelRec, NumberOfSystems> heatingUnits;
        std::array<WHModelRec, NumberOfSystems> waterHeaters;
        std::vector<Money> figures;
    };
    LeaveState leaveState() const;
    // The records of `state` back into the job.
    void putBackRecords(const LeaveState& state);
    // Puts back what leaving the box `left` changed; the box shows what it
    // showed before the user typed into it.
    void restore(const LeaveState& state, SumBox left);
    double* percentageEntryOf(SumBox box);
    // The box's text was the user's entry since the program last wrote it
    // or it was last left: true when it was, which it no longer is.
    bool takeEntry(SumBox box);
    void leave(SumBox box);
    void write(SumBox box, const QString& text, Source source);
    void change(SumBox box, Source source);
    void trackPercentageEntry(SumBox box, double& entryValue, Source source);
    // What the user made of the total: the "Profit (%)" entered prices it
    // (Profit); a row price, the tax rate or a quantity made here makes the
    // "Profit (%)" 0 (Rows); otherwise the total shown stands, with the
    // "Profit (%)" it makes (Kept: a total typed, or one kept).
    enum class TotalMade
    {
        Profit,
        Rows,
        Kept
    };
    // The job's price totals with the rows, tax rate, total and "Profit (%)"
    // as the boxes show them.
    SystemQuotesRec quotesAsShown() const;
    // `shown` with every other figure worked out for what the user made
    // (WorkOutJobTotals, WorkOutTypedTotal), over the open project's units.
    static SystemQuotesRec workedOut(SystemQuotesRec shown, TotalMade made);
    // Works the totals out for what the user made and shows them.
    void workOutTotals(TotalMade made);
    // Shows the figures of the price totals `worked` that follow the rows,
    // the "Profit (%)" among them when `showProfit`.
    void showTotals(const SystemQuotesRec& worked, bool showProfit = true);
    void modelNumberChange(bool cooling);
    void wipeModel(bool cooling);
    void quantityLeave();
    void readShownNumber(SumBox box, float& field, const QString& shownFromField) const;

    static SystemQuotesRec& quotes() { return gvProject.SystemQuotes; }
    static CLGModelRec& coolingUnit(int system)
    {
        return gvProject.CLGModelData[static_cast<std::size_t>(system)];
    }
    static HTGModelRec& heatingUnit(int system)
    {
        return gvProject.HTGModelData[static_cast<std::size_t>(system)];
    }
    // The system a newly shown sheet shows.
    int currentSystem() const;

    Money value(SumBox box) const;
    void show(SumBox box, Money value, bool money);
    Money rowCost(int row) const;
    Money rowListPrice(int row) const;
    // The sale and list price the row's record holds (last read back).
    struct StoredRowPrices
    {
        Money salePrice = 0.0;
        Money listPrice = 0.0;
    };
    StoredRowPrices storedRowPrices(int row) const;
    void rowSteps(int field, int row);
    void applyDefaultMargin(int row);
    // Tells why a percentage entered in a row cannot price it, if it cannot;
    // the row then shows the percentage of its price again.
    bool refusedEntry(int row, int field);
    // Tells why a sale price entered in a row cannot be taken, if it cannot;
    // the row then shows the price it had.
    bool refusedSalePrice(int row);
    // Refuses an override typed beyond the largest amount: the box shows the
    // stored override again.
    bool refusedOverride(SumBox box);
    // Why a "Profit (%)" entered cannot price the total over the rows and
    // tax the job would store, or an empty text when it can.
    QString refusedProfit(double profit) const;
    double* entryFor(int row, int field);

    std::array<QString, kSumBoxCount> m_text;
    QString m_fraBottomCaption;
    QString m_lblLaborCaption;
    bool m_formIsLoading = false;
    // The system whose units the model boxes show and store into.
    int m_system = 0;

    // Entered percentages: gross margin, mark-up and list discount of the
    // four rows, and the total row's gross margin ("Profit (%)").
    std::array<std::array<double, 3>, 4> m_entries{};
    double m_totalGrossMarginEntry = 0.0;
    // The box whose text is what the user entered, since the program last
    // wrote it or it was last left; a show of the job (ShowJob) leaves it as
    // typed. The user types into one box at a time.
    std::optional<SumBox> m_entered;
    bool m_showingJob = false;
    std::array<QString, kSumBoxCount> m_beforeTyping;
    std::array<double, kSumBoxCount> m_entryBeforeTyping{};

    int m_nesting = 0;
    int m_changeRuns = 0;
    int m_deepestNesting = 0;
};

// Whether a box of the analysis view takes the percentage key filter.
bool IsPercentageBox(SumBox box);
