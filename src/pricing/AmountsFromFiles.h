#pragma once

#include "pricing/PricingRecords.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// What every reader of project files and of other programs' project files
// does with an amount the program does not take: a price, cost or operating
// cost beyond LargestAmount, labour hours beyond LargestHours, or a cost,
// price or percentage on a labour line of no hours, which prices nothing.
// The unit or line that holds it comes in at $0.00 (all its prices and
// percentages 0; a labour line keeps its hours unless they are the figure
// beyond the limit, and a line of no hours, or fewer, comes in without hours
// and keeps its rate), and the reader tells the user which, with what the
// file held (pricing/ReadJob.h). The rows and totals are then worked out
// again from what was taken.

// One unit, line or general amount brought in at $0.00.
struct SetAsideAmount
{
    // Why the figure the file held was not taken.
    enum class Limit
    {
        Amount,  // beyond LargestAmount
        Hours,   // beyond LargestHours
        NoHours, // a labour line of no hours priced, or hours below 0
    };
    enum class Part
    {
        Unit,           // a unit of a system: its prices
        OperatingCosts, // a unit's operating costs in its system
        MaterialLine,
        LaborLine,
        LaborRate, // the project's labour rate
    };
    Part part = Part::Unit;
    int system = 0; // 0 to 4, for a unit and its operating costs
    Rec::Unit unit = Rec::Unit::Cooling;
    int line = 0; // the index of a material or labour line
    // For the user: what it is and what the file held, e.g. "the cooling
    // unit "4CX" of system 2 (sale price $500,000,000.00)", "labor line 2
    // "Crane hire" (no hours, price $500.00)".
    QString text;
    Limit passed = Limit::Amount;
};

// The parts of a job a reader took from a file, and that are looked at.
struct ReadParts
{
    std::array<bool, NumberOfSystems> systems{true, true, true, true, true};
    // Material and labour lines [first, end).
    int firstMaterialLine = 0;
    int endMaterialLine = SavedMaterialLineCount;
    int firstLaborLine = 0;
    int endLaborLine = SavedLaborRowCount;
    bool laborRate = true;
    // The tax rate of the price totals.
    bool taxRate = true;

    // Nothing: a reader names what it took.
    static ReadParts none();
};

// Brings each unit, line and general amount of the parts that holds an amount
// the program does not take in at $0.00, in the order the job lists them
// (the units of systems 1 to 5, their operating costs, the material lines,
// the labour lines, the labour rate), and returns what it brought in so. A
// unit's list price counts as its own amount. Nothing else changes: the
// caller works the rows and totals out again.
std::vector<SetAsideAmount> SetAsideAmountsBeyondTheLimit(ProjectDocument& project,
                                                          const ReadParts& parts = {});

// One material or labour line, the line `line` of the job, as
// SetAsideAmountsBeyondTheLimit brings it in: what it brought in so, or
// nothing when the line comes in as it is. A reader that shows lines before
// it brings them in shows them so.
std::optional<SetAsideAmount> SetAsideMaterialLine(MaterialRec& m, int line);
std::optional<SetAsideAmount> SetAsideLaborLine(LaborListItem& l, int line);

// A tax rate the price summary's tax-rate box does not take (RefusedTaxRate,
// or no number at all) is not taken from a file either: the job comes in
// with a rate of 0 %. Returns the rate the file held, as a message names it
// (TaxRateInMessage), or nothing when the rate is taken.
std::optional<QString> SetAsideTaxRate(SystemQuotesRec& quotes);
// A tax rate as a message names it: "1,000,000.0%", "-6.25%", "3e+38%", and
// a rate just below 0 % as it is, "-0.0001%".
QString TaxRateInMessage(double rate);

// The texts of the amounts, listed so that a message stays on the screen.
QString SetAsideList(const std::vector<SetAsideAmount>& amounts);

// The lines a reader left unread, each named with the amount the file holds
// for it (a material line's sale price, a labour line's price), listed so
// that a message stays on the screen: "material line 1001 "Ductwork"
// ($500,000,000.00)", and "and 12 more material lines" past those named.
QString UnreadLinesList(const LinesLeftUnread& unread);

// The names of a unit, and of a line as the user finds it in its window, each
// name from the job quoted on one line (QuotedName): "the cooling unit "4CX"
// of system 2", "material line 12 "Copper pipe"",
// "labor line 3 "Install"" ("labor line 3" without a description).
QString UnitName(const ProjectDocument& project, Rec::Unit unit, int system);
QString MaterialLineName(int line, const QString& description);
QString LaborLineName(int line, const QString& description);
