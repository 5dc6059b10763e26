/*
 * Converts operating costs between box texts and money, and moves them between the boxes and the
 * SystemInfo records. fieldsOf picks a unit's four members and infoOf a system's record; showing
 * and storing both go through them. The existing cost belongs to the baseline system, while the
 * baseline choice, proposed cost and savings belong to the system shown, so one store can write to
 * two records.
 */
#include "details/OperatingCosts.h"

#include "pricing/PricingFormulas.h"
#include "project/Project.h"
#include "values/NumberHelpers.h"
#include "values/Values.h"

QString OperatingCostText(const QString& text)
{
    return FormatMoney(SafeSingle(DecimalText(text)));
}

QString RefusedOperatingCost(const QString& text)
{
    // Converts the text just as OperatingCostText does, so the amount checked is the one the box
    // would show.
    const QString refusal = RefusedAmount(SafeSingle(DecimalText(text)));
    return refusal.isEmpty() ? refusal
                             : refusal + QStringLiteral("  The operating cost is kept.");
}

QString OperatingCostOrZero(const QString& text)
{
    // A text of blanks alone counts as empty; other text comes back untrimmed.
    return text.trimmed().isEmpty() ? FormatMoney(0.0) : text;
}

QString OperatingCostSavingsText(const QString& existing, const QString& proposed)
{
    // An existing cost of 500 against a proposed 620 gives -120.
    return FormatMoney(RoundMoney(SafeSingle(existing) - SafeSingle(proposed)));
}

namespace {
struct Fields
{
    Money SystemInfoRec::*existing;
    qint16 SystemInfoRec::*selected;
    Money SystemInfoRec::*proposed;
    Money SystemInfoRec::*savings;
};

Fields fieldsOf(OperatingCostUnit unit)
{
    switch (unit) {
    case OperatingCostUnit::Cooling:
        return {&SystemInfoRec::CLGOpCostforSystem, &SystemInfoRec::CLGSystemSelected,
                &SystemInfoRec::CLGProposedOpCost, &SystemInfoRec::CLGOpCostSavings};
    case OperatingCostUnit::Heating:
        return {&SystemInfoRec::HTGOpCostforSystem, &SystemInfoRec::HTGSystemSelected,
                &SystemInfoRec::HTGProposedOpCost, &SystemInfoRec::HTGOpCostSavings};
    case OperatingCostUnit::WaterHeater:
        // The water heater's members are returned below the switch, so every path returns a value.
        break;
    }
    return {&SystemInfoRec::WHOpCostforSystem, &SystemInfoRec::WHSystemSelected,
            &SystemInfoRec::WHProposedOpCost, &SystemInfoRec::WHOpCostSavings};
}

// A baseline outside 0 to 4 (a damaged file) is taken as system 1.
int validSystem(int system)
{
    return system < 0 || system >= NumberOfSystems ? 0 : system;
}

SystemInfoRec& infoOf(int system)
{
    return SystemInfo[static_cast<std::size_t>(validSystem(system))];
}
} // namespace

OperatingCostTexts ShowOperatingCosts(OperatingCostUnit unit, int system)
{
    const Fields f = fieldsOf(unit);
    const SystemInfoRec& info = infoOf(system);
    OperatingCostTexts texts;
    // Corrected before use, so the baseline shown and the cost read belong to the same system.
    texts.baseline = validSystem(info.*f.selected);
    texts.existing = ExistingOperatingCostText(unit, texts.baseline);
    texts.proposed = FormatMoney(info.*f.proposed);
    texts.savings = FormatMoney(info.*f.savings);
    return texts;
}

QString ExistingOperatingCostText(OperatingCostUnit unit, int baseline)
{
    return FormatMoney(infoOf(baseline).*fieldsOf(unit).existing);
}

void StoreExistingOperatingCost(OperatingCostUnit unit, int baseline, const QString& text)
{
    infoOf(baseline).*fieldsOf(unit).existing = RoundMoney(SafeSingle(text));
}

void StoreOperatingCosts(OperatingCostUnit unit, int system, const OperatingCostTexts& shown,
                         const OperatingCostTexts& now)
{
    const Fields f = fieldsOf(unit);
    SystemInfoRec& info = infoOf(system);
    // Only changed texts are stored, so an untouched box doesn't write its formatted text over the
    // record's figure. With the baseline moved from 0 to 2 and a new cost typed, the cost goes to
    // system 2's record.
    if (now.existing != shown.existing)
        StoreExistingOperatingCost(unit, now.baseline, now.existing);
    if (now.baseline != shown.baseline)
        info.*f.selected = static_cast<qint16>(validSystem(now.baseline));
    if (now.proposed != shown.proposed)
        info.*f.proposed = SafeSingle(now.proposed);
    if (now.savings != shown.savings)
        info.*f.savings = SafeSingle(now.savings);
}
