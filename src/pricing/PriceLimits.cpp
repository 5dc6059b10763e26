#include "pricing/PriceLimits.h"

#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/PricingFormulas.h"
#include "project/Project.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

QString RefusedLineAmount(double quantity, Money unitAmount)
{
    if (AmountInRange(quantity * unitAmount))
        return QString();
    return QStringLiteral("A line can be at most %1.").arg(LargestAmountText());
}

QString RefusedTotal(Money total)
{
    if (AmountInRange(total))
        return QString();
    return QStringLiteral("A total can be at most %1.").arg(LargestAmountText());
}

QString RefusedLineQuantity(double quantity, std::initializer_list<Money> unitAmounts)
{
    if (QString refusal = RefusedQuantity(quantity); !refusal.isEmpty())
        return refusal;
    for (const Money amount : unitAmounts) {
        if (QString refusal = RefusedLineAmount(quantity, amount); !refusal.isEmpty())
            return refusal;
    }
    return QString();
}

namespace {

// Whether a figure is a line of the job (a unit, a material or labour line)
// or one of its totals; each has its own limit text.
enum class FigureReach
{
    Line,
    Total
};

// Calls visit(amount, reach, name) for each figure of the job in one fixed
// order; name() gives the figure's name, as a message begins it.
template <class Visit>
void visitJobFigures(const ProjectDocument& p, JobFigureSet set, Visit&& visit)
{
    static const char* const kUnits[] = {"cooling unit", "heating unit", "water heater"};
    static const char* const kPrices[] = {"dealer cost", "dealer override", "sale price",
                                          "list price"};
    for (int s = 0; s < NumberOfSystems; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const ModelInfoRec& m = p.ModelInfo[i];
        const std::array<std::array<Money, 4>, 3> prices = {{
            {m.CLGModelDealerCost,
             EffectiveOverride(m.CLGModelDealerCost, m.CLGModelDealerOverride), m.CLGSalePrice,
             m.CLGLDPrice},
            {m.HTGModelDealerCost,
             EffectiveOverride(m.HTGModelDealerCost, m.HTGModelDealerOverride), m.HTGSalePrice,
             m.HTGLDPrice},
            {m.WHModelDealerCost, EffectiveOverride(m.WHModelDealerCost, m.WHModelDealerOverride),
             m.WHSalePrice, m.WHLDPrice},
        }};
        const double quantities[3] = {static_cast<double>(p.CLGModelData[i].ModelQty),
                                      static_cast<double>(p.HTGModelData[i].ModelQty),
                                      static_cast<double>(p.WHModelData[i].ModelQty)};
        for (std::size_t u = 0; u < 3; ++u) {
            for (std::size_t k = 0; k < 4; ++k) {
                visit(prices[u][k] * quantities[u], FigureReach::Line, [=] {
                    return QStringLiteral("The %1 of the %2 of system %3")
                        .arg(QLatin1String(kPrices[k]), QLatin1String(kUnits[u]))
                        .arg(s + 1);
                });
            }
        }
    }
    for (int n = 0; set == JobFigureSet::All && n < SavedMaterialLineCount; ++n) {
        const MaterialRec& line = p.Materials[static_cast<std::size_t>(n)];
        visit(line.ItemQty * line.UnitCst, FigureReach::Line,
              [=] { return QStringLiteral("The cost of material line %1").arg(n + 1); });
        visit(line.SalePrice, FigureReach::Line,
              [=] { return QStringLiteral("The sale price of material line %1").arg(n + 1); });
    }
    for (int n = 0; set == JobFigureSet::All && n < SavedLaborRowCount; ++n) {
        const LaborListItem& line = p.Labor[static_cast<std::size_t>(n)];
        visit(line.LaborCost, FigureReach::Line,
              [=] { return QStringLiteral("The cost of labor line %1").arg(n + 1); });
        visit(line.LaborPrice, FigureReach::Line,
              [=] { return QStringLiteral("The price of labor line %1").arg(n + 1); });
    }

    const SystemQuotesRec& q = p.SystemQuotes;
    struct Row
    {
        const char* name;
        Money cost, override, sale, list;
    };
    const Row rows[] = {
        {"Model", q.ModelDealerCost, q.ModelDealerOverride, q.ModelSalePrice, q.ModelLDPrice},
        {"Taxable Materials", q.TaxMatDealerCost, q.TaxMatDealerOverride, q.TaxMatSalePrice,
         q.TaxMatLDPrice},
        {"Non-Tax Materials", q.NonTaxDealerCost, q.NonTaxDealerOverride, q.NonTaxSalePrice,
         q.NonTaxLDPrice},
        {"Labor", q.LaborDealerCost, q.LaborDealerOverride, q.LaborSalePrice, q.LaborLDPrice},
    };
    for (const Row& row : rows) {
        const Money amounts[4] = {row.cost, row.override, row.sale, row.list};
        for (std::size_t k = 0; k < 4; ++k) {
            visit(amounts[k], FigureReach::Total, [=] {
                return QStringLiteral("The %1 of the %2 row")
                    .arg(QLatin1String(kPrices[k]), QLatin1String(row.name));
            });
        }
    }
    const Money subtotal = PretaxSubtotal(q);
    const SalesTax tax = ComputeSalesTax(q.ModelSalePrice, q.TaxMatSalePrice, q.LaborSalePrice,
                                         q.TaxPercentage, p.GPDProjectFormat.TaxLabor);
    // The total sale price first: where several pass the limit, the one the
    // customer pays is named.
    const std::pair<Money, const char*> totals[] = {
        {q.TotalSalePrice, "The total sale price"},
        {RowsWithTax(q), "The pretax subtotal with its tax"},
        {subtotal, "The pretax subtotal of the sales prices"},
        {tax.taxableAmount, "The taxable amount"},
        {q.TaxSalePrice, "The tax"},
        {q.TotalDealerCost, "The pretax subtotal of the dealer costs"},
        {q.TotalDealerOverride, "The pretax subtotal of the dealer overrides"},
        {q.Profit, "The profit of the rows"},
        {ProfitOverRowsWithTax(q), "Profit ($)"},
        {q.TotalLDPrice, "The total list price"},
    };
    for (const auto& [amount, name] : totals)
        visit(amount, FigureReach::Total, [name = name] { return QString::fromLatin1(name); });
}

} // namespace

std::vector<Money> JobFigures(const ProjectDocument& project, JobFigureSet set)
{
    std::vector<Money> figures;
    figures.reserve(2 * SavedMaterialLineCount + 2 * SavedLaborRowCount + 100);
    visitJobFigures(project, set,
                    [&](Money amount, FigureReach, const auto&) { figures.push_back(amount); });
    return figures;
}

QString RefusedFigures(const ProjectDocument& project, const std::vector<Money>& before,
                       JobFigureSet set)
{
    QString refusal;
    std::size_t n = 0;
    visitJobFigures(project, set, [&](Money amount, FigureReach reach, const auto& name) {
        const std::size_t index = n++;
        if (!refusal.isEmpty() || AmountInRange(amount))
            return;
        // A figure that was beyond the limit already and comes no further is
        // left to be mended.
        if (index < before.size() && !AmountInRange(before[index]) &&
            !(std::fabs(amount) > std::fabs(before[index])))
            return;
        refusal = QStringLiteral("%1 would be %2.  %3")
                      .arg(name(), AmountInMessage(amount),
                           reach == FigureReach::Line ? RefusedLineAmount(1.0, amount)
                                                      : RefusedTotal(amount));
    });
    return refusal;
}

QString ProfitNote(double profit, const SystemQuotesRec& after)
{
    return QStringLiteral("The job's Profit (%) of %1 cannot price its new figures.  The total "
                          "sale price stays %2, a Profit (%) of %3.")
        .arg(FormatPercent(profit), FormatMoney(after.TotalSalePrice),
             FormatPercent(after.TotalGrossMargin));
}

namespace {

// Puts into `aligned` (lines 0 to count - 1) the line of `before` that each
// line of `after` is: the first one not yet taken with the same key, else
// the one at its own place.
template <class Line, std::size_t Size, class Key>
void alignLines(const std::array<Line, Size>& before, const std::array<Line, Size>& after,
                std::array<Line, Size>& aligned, int count, Key key)
{
    using Place = std::vector<std::size_t>;
    std::map<decltype(key(before[0])), Place> places;
    for (std::size_t n = static_cast<std::size_t>(count); n-- > 0;)
        places[key(before[n])].push_back(n);
    for (std::size_t n = 0; n < static_cast<std::size_t>(count); ++n) {
        const auto found = places.find(key(after[n]));
        if (found == places.end() || found->second.empty()) {
            aligned[n] = before[n];
            continue;
        }
        aligned[n] = before[found->second.back()];
        found->second.pop_back();
    }
}

// `before` with its material and labour lines in the order of `after`'s:
// lines move up when one above them is removed and down when one is put
// above them, and each is compared with itself as it was. A material line is
// known by its description and unit cost (as the material window matches
// the project's lines), a labour line by its description and rate.
ProjectDocument linesAsBefore(const ProjectDocument& before, const ProjectDocument& after)
{
    ProjectDocument aligned = before;
    alignLines(before.Materials, after.Materials, aligned.Materials, SavedMaterialLineCount,
               [](const MaterialRec& line) {
                   return std::pair(line.Description.trimmed(), line.UnitCst);
               });
    alignLines(before.Labor, after.Labor, aligned.Labor, SavedLaborRowCount,
               [](const LaborListItem& line) {
                   return std::pair(line.LaborDescription.trimmed(), line.LaborPerHour);
               });
    return aligned;
}

} // namespace

PriceChangeCheck CheckPriceChange(const ProjectDocument& before, const ProjectDocument& after)
{
    QString refusal = RefusedFigures(after, JobFigures(before));
    // A line beyond the limit that is no further than it was may have moved:
    // it is looked for among the lines before by what it is.
    if (!refusal.isEmpty())
        refusal = RefusedFigures(after, JobFigures(linesAsBefore(before, after)));
    return {refusal, QString()};
}

ProjectDocument PricedCopy(const ProjectDocument& project,
                           const std::function<void(ProjectDocument&)>& change, QString* note)
{
    ProjectDocument trial = project;
    change(trial);
    const QString told = WorkOutJobPrices(trial);
    if (note)
        *note = told;
    return trial;
}

PriceChangeCheck TryPriceChange(const ProjectDocument& project,
                                const std::function<void(ProjectDocument&)>& change)
{
    QString note;
    PriceChangeCheck check = CheckPriceChange(project, PricedCopy(project, change, &note));
    if (!check.refused())
        check.note = note;
    return check;
}

PriceChangeCheck TryEquipmentChange(const ProjectDocument& before, const ProjectDocument& changed)
{
    return TryPriceChange(before, [&](ProjectDocument& project) {
        project = changed;
        RecomputeEquipmentTotals(project);
        RecomputeTotalListPrice(project);
    });
}

QString AmountInMessage(Money amount)
{
    return std::isfinite(amount) ? FormatMoney(RoundMoney(amount))
                                 : QStringLiteral("more than any amount");
}

bool AmountsNamedAlike(Money a, Money b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return std::isfinite(a) == std::isfinite(b);
    return RoundMoney(a) == RoundMoney(b);
}

QString FigureBeyondTheLimit(const ProjectDocument& project)
{
    const auto named = [](const QString& name, Money amount) {
        return QStringLiteral("%1 is %2").arg(name, AmountInMessage(amount));
    };
    // The one the customer pays comes first; else the first in the job's
    // order.
    if (!AmountInRange(project.SystemQuotes.TotalSalePrice))
        return named(QStringLiteral("The total sale price"), project.SystemQuotes.TotalSalePrice);
    QString figure;
    visitJobFigures(project, JobFigureSet::All, [&](Money amount, FigureReach, const auto& name) {
        if (figure.isEmpty() && !AmountInRange(amount))
            figure = named(name(), amount);
    });
    return figure;
}
