#include "pricing/AmountsFromFiles.h"

#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "values/MessageText.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

ReadParts ReadParts::none()
{
    ReadParts parts;
    parts.systems.fill(false);
    parts.endMaterialLine = 0;
    parts.endLaborLine = 0;
    parts.laborRate = false;
    parts.taxRate = false;
    return parts;
}

namespace {

using NamedAmount = std::pair<const char*, Money>;

// The first amount beyond the largest amount, as "sale price
// $500,000,000.00"; nothing when every one is within it.
std::optional<QString> firstBeyond(std::initializer_list<NamedAmount> amounts)
{
    for (const auto& [name, amount] : amounts) {
        if (!AmountInRange(amount))
            return QStringLiteral("%1 %2").arg(QLatin1String(name), AmountInMessage(amount));
    }
    return std::nullopt;
}

const char* unitKind(Rec::Unit unit)
{
    switch (unit) {
    case Rec::Unit::Cooling:
        return "cooling unit";
    case Rec::Unit::Heating:
        return "heating unit";
    case Rec::Unit::WaterHeater:
        break;
    }
    return "water heater";
}

QString modelNumber(const ProjectDocument& project, Rec::Unit unit, int system)
{
    const auto i = static_cast<std::size_t>(system);
    switch (unit) {
    case Rec::Unit::Cooling:
        return project.CLGModelData[i].ModelNum.trimmed();
    case Rec::Unit::Heating:
        return project.HTGModelData[i].ModelNum.trimmed();
    case Rec::Unit::WaterHeater:
        break;
    }
    return project.WHModelData[i].ModelNum.trimmed();
}

// A unit's operating costs in its system: the existing one, the proposed one
// and the savings.
std::array<Money*, 3> operatingCosts(SystemInfoRec& s, Rec::Unit unit)
{
    switch (unit) {
    case Rec::Unit::Cooling:
        return {&s.CLGOpCostforSystem, &s.CLGProposedOpCost, &s.CLGOpCostSavings};
    case Rec::Unit::Heating:
        return {&s.HTGOpCostforSystem, &s.HTGProposedOpCost, &s.HTGOpCostSavings};
    case Rec::Unit::WaterHeater:
        break;
    }
    return {&s.WHOpCostforSystem, &s.WHProposedOpCost, &s.WHOpCostSavings};
}

constexpr Rec::Unit kUnits[] = {Rec::Unit::Cooling, Rec::Unit::Heating, Rec::Unit::WaterHeater};

void setAsideUnits(ProjectDocument& project, int system, std::vector<SetAsideAmount>& out)
{
    for (const Rec::Unit unit : kUnits) {
        const Rec::UnitPrices p = Rec::prices(unit, system, project);
        const std::optional<QString> held = firstBeyond({{"dealer cost", *p.dealerCost},
                                                         {"dealer override", *p.dealerOverride},
                                                         {"sale price", *p.salePrice},
                                                         {"list price", *p.ldPrice}});
        if (!held)
            continue;
        *p.dealerCost = *p.dealerOverride = *p.salePrice = *p.ldPrice = 0.0;
        *p.grossMargin = *p.priceMarkup = *p.listDiscount = 0.0;
        out.push_back({SetAsideAmount::Part::Unit, system, unit, 0,
                       QStringLiteral("%1 (%2)").arg(UnitName(project, unit, system), *held)});
    }
}

void setAsideOperatingCosts(ProjectDocument& project, int system, std::vector<SetAsideAmount>& out)
{
    for (const Rec::Unit unit : kUnits) {
        const std::array<Money*, 3> costs =
            operatingCosts(project.SystemInfo[static_cast<std::size_t>(system)], unit);
        const std::optional<QString> held = firstBeyond(
            {{"existing cost", *costs[0]}, {"proposed cost", *costs[1]}, {"savings", *costs[2]}});
        if (!held)
            continue;
        for (Money* cost : costs)
            *cost = 0.0;
        const char* kind = unit == Rec::Unit::Cooling   ? "cooling"
                           : unit == Rec::Unit::Heating ? "heating"
                                                        : "water heating";
        out.push_back({SetAsideAmount::Part::OperatingCosts, system, unit, 0,
                       QStringLiteral("the %1 operating costs of system %2 (%3)")
                           .arg(QLatin1String(kind))
                           .arg(system + 1)
                           .arg(*held)});
    }
}

// What a labour line of no hours holds beside its description and rate, none
// of which it prices: "no hours, cost $500.00, price $620.00", "-3.0 hours,
// cost -$135.00", "no hours, gross margin 20.0%", and a rate it cannot keep,
// "no hours, rate $200,000,000.00"; nothing when it holds none of it. The
// percentages are named only for a line that holds neither a cost nor a
// price, which they are worked out from.
std::optional<QString> heldWithoutHours(const LaborListItem& l)
{
    QStringList figures;
    if (!AmountInRange(l.LaborPerHour))
        figures << QStringLiteral("rate %1").arg(AmountInMessage(l.LaborPerHour));
    for (const auto& [name, amount] : {NamedAmount{"cost", l.LaborCost}, {"price", l.LaborPrice}}) {
        if (amount != 0.0)
            figures << QStringLiteral("%1 %2").arg(QLatin1String(name), AmountInMessage(amount));
    }
    if (l.LaborCost == 0.0 && l.LaborPrice == 0.0) {
        for (const auto& [name, percentage] :
             {std::pair<const char*, double>{"gross margin", l.GrossMargin},
              {"price mark-up", l.PriceMarkup}}) {
            if (percentage != 0.0) {
                figures << QStringLiteral("%1 %2%").arg(QLatin1String(name),
                                                        FormatPercent(percentage));
                break;
            }
        }
    }
    if (l.QtyHrs < 0.0)
        figures.prepend(
            QStringLiteral("%1 hours").arg(FormatNumber(l.QtyHrs, QStringLiteral("#,##0.0"))));
    else if (!figures.isEmpty())
        figures.prepend(QStringLiteral("no hours"));
    if (figures.isEmpty())
        return std::nullopt;
    return figures.join(QStringLiteral(", "));
}

} // namespace

std::optional<SetAsideAmount> SetAsideMaterialLine(MaterialRec& m, int line)
{
    const std::optional<QString> held =
        firstBeyond({{"cost", m.UnitCst}, {"list price", m.ListCst}, {"sale price", m.SalePrice}});
    if (!held)
        return std::nullopt;
    m.UnitCst = m.ListCst = m.SalePrice = 0.0;
    m.GrossMargin = m.PriceMarkup = m.ListDiscount = 0.0;
    return SetAsideAmount{
        SetAsideAmount::Part::MaterialLine, 0, Rec::Unit::Cooling, line,
        QStringLiteral("%1 (%2)").arg(MaterialLineName(line, m.Description.text()), *held)};
}

std::optional<SetAsideAmount> SetAsideLaborLine(LaborListItem& l, int line)
{
    std::optional<QString> held;
    SetAsideAmount::Limit passed = SetAsideAmount::Limit::Amount;
    const bool hoursBeyond = !RefusedHours(l.QtyHrs).isEmpty();
    const bool withoutHours = !hoursBeyond && !(l.QtyHrs > 0.0);
    if (hoursBeyond) {
        passed = SetAsideAmount::Limit::Hours;
        held = QStringLiteral("%1 hours").arg(FormatNumber(l.QtyHrs, QStringLiteral("#,##0.0")));
        // The line comes in without its rate, which the window would price
        // the most hours a line holds at: the message keeps it for the user
        // who corrects the hours.
        if (l.LaborPerHour != 0.0 && AmountInRange(l.LaborPerHour))
            *held += QStringLiteral(" at %1 an hour").arg(AmountInMessage(l.LaborPerHour));
    } else if (withoutHours) {
        // Whatever it holds comes in at $0.00, so all of it is named.
        held = heldWithoutHours(l);
        if (AmountInRange(l.LaborPerHour) && AmountInRange(l.LaborCost) &&
            AmountInRange(l.LaborPrice))
            passed = SetAsideAmount::Limit::NoHours;
    } else {
        held =
            firstBeyond({{"rate", l.LaborPerHour}, {"cost", l.LaborCost}, {"price", l.LaborPrice}});
    }
    if (!held)
        return std::nullopt;
    // Hours beyond the limit give way to the most a line holds, so that the
    // line stays a line with hours, listed with its description wherever the
    // job's labour is printed, for the user to correct. A line without hours
    // keeps its description and its rate (one within the largest amount), as
    // the labour window keeps a line typed before its hours, and prices
    // nothing; a line with hours prices nothing only at no rate.
    if (hoursBeyond)
        l.QtyHrs = LargestHours;
    if (withoutHours) {
        l.QtyHrs = 0.0;
        l.KeptWithoutHours = true;
    }
    if (!withoutHours || !AmountInRange(l.LaborPerHour))
        l.LaborPerHour = 0.0;
    l.LaborCost = l.LaborPrice = 0.0;
    l.GrossMargin = l.PriceMarkup = 0.0;
    return SetAsideAmount{
        SetAsideAmount::Part::LaborLine,
        0,
        Rec::Unit::Cooling,
        line,
        QStringLiteral("%1 (%2)").arg(LaborLineName(line, l.LaborDescription.text()), *held),
        passed};
}

std::vector<SetAsideAmount> SetAsideAmountsBeyondTheLimit(ProjectDocument& project,
                                                          const ReadParts& parts)
{
    std::vector<SetAsideAmount> out;
    for (int s = 0; s < NumberOfSystems; ++s) {
        if (parts.systems[static_cast<std::size_t>(s)])
            setAsideUnits(project, s, out);
    }
    for (int s = 0; s < NumberOfSystems; ++s) {
        if (parts.systems[static_cast<std::size_t>(s)])
            setAsideOperatingCosts(project, s, out);
    }
    for (int k = std::max(parts.firstMaterialLine, 0);
         k < std::min(parts.endMaterialLine, SavedMaterialLineCount); ++k) {
        if (auto amount = SetAsideMaterialLine(project.Materials[static_cast<std::size_t>(k)], k))
            out.push_back(std::move(*amount));
    }
    for (int k = std::max(parts.firstLaborLine, 0);
         k < std::min(parts.endLaborLine, SavedLaborRowCount); ++k) {
        if (auto amount = SetAsideLaborLine(project.Labor[static_cast<std::size_t>(k)], k))
            out.push_back(std::move(*amount));
    }
    Money& rate = project.GPDProjectFormat.LaborRate;
    if (parts.laborRate && !AmountInRange(rate)) {
        out.push_back({SetAsideAmount::Part::LaborRate, 0, Rec::Unit::Cooling, 0,
                       QStringLiteral("the labor rate (%1 an hour)").arg(AmountInMessage(rate))});
        rate = 0.0;
    }
    return out;
}

QString SetAsideList(const std::vector<SetAsideAmount>& amounts)
{
    QStringList texts;
    for (const SetAsideAmount& amount : amounts)
        texts << amount.text;
    return ListedLines(texts);
}

QString UnreadLinesList(const LinesLeftUnread& unread)
{
    QStringList texts;
    const auto named = [&texts](const QString& name, Money amount) {
        texts << QStringLiteral("%1 (%2)").arg(name, AmountInMessage(amount));
    };
    const auto more = [&texts](qint64 count, const char* kind) {
        if (count > 0)
            texts << QStringLiteral("and %1 more %2 lines")
                         .arg(FormatNumber(count, QStringLiteral("#,##0")), QLatin1String(kind));
    };
    int line = SavedMaterialLineCount;
    for (const MaterialRec& m : unread.materials)
        named(MaterialLineName(line++, m.Description.text()), m.SalePrice);
    more(unread.moreMaterials, "material");
    line = SavedLaborRowCount;
    for (const LaborListItem& l : unread.labor)
        named(LaborLineName(line++, l.LaborDescription.text()), l.LaborPrice);
    more(unread.moreLabor, "labor");
    return ListedLines(texts);
}

QString UnitName(const ProjectDocument& project, Rec::Unit unit, int system)
{
    const QString model = modelNumber(project, unit, system);
    const QString kind =
        model.isEmpty()
            ? QLatin1String(unitKind(unit))
            : QStringLiteral("%1 %2").arg(QLatin1String(unitKind(unit)), QuotedName(model));
    return QStringLiteral("the %1 of system %2").arg(kind).arg(system + 1);
}

namespace {
QString lineName(const char* kind, int line, const QString& description)
{
    const QString name = QStringLiteral("%1 line %2").arg(QLatin1String(kind)).arg(line + 1);
    const QString shown = description.trimmed();
    return shown.isEmpty() ? name : QStringLiteral("%1 %2").arg(name, QuotedName(shown));
}
} // namespace

QString MaterialLineName(int line, const QString& description)
{
    return lineName("material", line, description);
}

QString LaborLineName(int line, const QString& description)
{
    return lineName("labor", line, description);
}

std::optional<QString> SetAsideTaxRate(SystemQuotesRec& quotes)
{
    const double rate = quotes.TaxPercentage;
    if (std::isfinite(rate) && RefusedTaxRate(rate).isEmpty())
        return std::nullopt;
    quotes.TaxPercentage = 0.0;
    return TaxRateInMessage(rate);
}

QString TaxRateInMessage(double rate)
{
    // Beyond a billion percent the digits tell the user nothing more.
    if (std::isfinite(rate) && std::fabs(rate) < 1e9) {
        const QString shown = FormatNumber(rate, QStringLiteral("#,##0.0##"));
        // A rate below 0 % that the format rounds to 0.0 is refused for its
        // sign: it is named to its first digits, never as 0.0%.
        if (rate >= 0.0 || shown.startsWith(QLatin1Char('-')))
            return shown + QLatin1Char('%');
    }
    return QString::number(rate, 'g', 7) + QLatin1Char('%');
}
