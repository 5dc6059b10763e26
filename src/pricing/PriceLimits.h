#pragma once

#include "values/Values.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QWidget;
struct ProjectDocument;
struct SystemQuotesRec;

// The limits an entry must keep a priced line and a total within: no line
// (a quantity of a unit, hours at a rate) and no total may pass LargestAmount.
// Each function gives why an entry cannot be taken, or an empty text when it
// can; callers add what the box keeps.

// A line of `quantity` at `unitAmount` each.
QString RefusedLineAmount(double quantity, Money unitAmount);
// A total that an entry would make `total`.
QString RefusedTotal(Money total);
// A quantity for a unit or line priced at `unitAmounts` each: one above
// LargestQuantity, or one that takes any of its line amounts beyond
// LargestAmount.
QString RefusedLineQuantity(double quantity, std::initializer_list<Money> unitAmounts);

// The amounts of a job that must lie within LargestAmount, in a fixed order:
// each unit's four prices times its quantity, each material line's cost and
// sale price, each labour line's cost and price, the four rows of the price
// summary, the pretax subtotals, the taxable amount, the tax, the profits and
// the totals.
// LinesAside leaves out the material and labour lines, for a change that
// cannot move them (the price summary's).
enum class JobFigureSet
{
    All,
    LinesAside
};
std::vector<Money> JobFigures(const ProjectDocument& project, JobFigureSet set = JobFigureSet::All);
// Why a job cannot hold the figures it now holds when it held `before`
// (JobFigures of the job as it was): the first figure beyond LargestAmount
// that was not beyond it before, or was but less far, named with what it
// would be and the limit ("The total sale price would be $135,012,000.00.  A total can
// be at most $99,999,999.99."). Empty when there is none: a change that
// leaves a figure beyond the limit as it was, or brings it nearer, is no
// reason, so that a job read with such a figure can still be mended.
QString RefusedFigures(const ProjectDocument& project, const std::vector<Money>& before,
                       JobFigureSet set = JobFigureSet::All);

// An amount as a message names it: to the cent, or "more than any amount"
// when it is not finite.
QString AmountInMessage(Money amount);
// Whether a message names two amounts alike: to the cent, or both as not
// finite.
bool AmountsNamedAlike(Money a, Money b);

// The first figure of the job beyond LargestAmount, the total sale price
// before any other, as "The total sale price is $108,897,596.41"; empty when
// every figure lies within it.
QString FigureBeyondTheLimit(const ProjectDocument& project);

// What a change made outside the price summary does to a job's prices, told
// before it is made.
struct PriceChangeCheck
{
    // Why the change cannot be made: a figure it would take beyond the
    // largest amount. Nothing of the job may change then.
    QString refusal;
    // What the user is told when the change is made: the job's "Profit (%)"
    // could not price its new rows, so the total sale price was kept.
    QString note;

    bool refused() const { return !refusal.isEmpty(); }
};
// Compares a job before a change made outside the price summary with the job
// after it, its prices worked out again (WorkOutJobPrices and the
// functions that call it, which give the note); only the refusal is set. A
// material or labour line is compared with the same line before, wherever
// the change moved it (a line removed above it moves it up).
PriceChangeCheck CheckPriceChange(const ProjectDocument& before, const ProjectDocument& after);
// A copy of `project` with `change` made to it and its prices worked out as
// after any change made outside the price summary (WorkOutJobPrices: the job
// keeps its "Profit (%)"); what the user would be told of its profit goes
// into `note` when given.
ProjectDocument PricedCopy(const ProjectDocument& project,
                           const std::function<void(ProjectDocument&)>& change,
                           QString* note = nullptr);
// Why the prices `change` would give a job cannot be taken, and what the user
// is told when they are: the change is made to a copy of `project`, whose
// prices are then worked out as after any change made outside the price
// summary (WorkOutJobPrices: the job keeps its "Profit (%)").
// `project` itself is left as it is.
PriceChangeCheck TryPriceChange(const ProjectDocument& project,
                                const std::function<void(ProjectDocument&)>& change);
// TryPriceChange for a command that changed the units of a job: `changed` is
// the job `before` with the command's records written, its equipment totals
// not yet derived (StoreEquipmentTotals would derive them).
PriceChangeCheck TryEquipmentChange(const ProjectDocument& before, const ProjectDocument& changed);
// What the user is told when the job's "Profit (%)" of `profit` could not
// price its new figures and its total was kept: `after` holds its price
// totals.
QString ProfitNote(double profit, const SystemQuotesRec& after);
