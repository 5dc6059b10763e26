#include "details/DetailedModelData.h"

#include "details/OperatingCosts.h"
#include "details/RecordFields.h"

#include "pricing/EquipmentTotals.h"
#include "pricing/ModelClearing.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "values/NumberHelpers.h"
#include "values/Values.h"
#include "platform/MessageService.h"

#include <algorithm>
#include <iterator>

namespace {
std::size_t at(DetailBox box)
{
    return static_cast<std::size_t>(box);
}

int clampSystem(int system)
{
    return system < 0 || system >= NumberOfSystems ? 0 : system;
}

// A line total of a per-unit price, to the cent.
QString lineTotal(Money perUnit, qint16 quantity)
{
    return FormatMoney(perUnit * quantity);
}

// The money a user types into a unit's price row.
constexpr PriceMeasure kTypedMoney[] = {PriceMeasure::DealerOverride, PriceMeasure::SalePrice};

// A unit as a message names it.
QString unitName(DetailUnit unit)
{
    switch (unit) {
    case DetailUnit::Cooling:
        return QStringLiteral("cooling unit");
    case DetailUnit::Heating:
        return QStringLiteral("heating unit");
    case DetailUnit::WaterHeater:
        break;
    }
    return QStringLiteral("water heater");
}

// The operating-cost boxes of the cooling or heating unit.
struct OpCostBoxes
{
    DetailBox existing;
    DetailBox proposed;
    DetailBox savings;
};
OpCostBoxes opCostBoxes(DetailUnit unit)
{
    if (unit == DetailUnit::Cooling)
        return {DetailBox::txtCLGOpCostforSystem, DetailBox::txtCLGProposedOpCost,
                DetailBox::txtCLGOpCostSavings};
    return {DetailBox::txtHTGOpCostforSystem, DetailBox::txtHTGProposedOpCost,
            DetailBox::txtHTGOpCostSavings};
}
} // namespace

QString DetailBoxName(DetailBox box)
{
    static const char* const names[] = {
#define TALLIX_DETAIL_NAME(name) #name,
        TALLIX_DETAIL_BOXES(TALLIX_DETAIL_NAME)
#undef TALLIX_DETAIL_NAME
    };
    static_assert(sizeof(names) / sizeof(names[0]) == kDetailBoxCount);
    return QString::fromLatin1(names[at(box)]);
}

std::optional<DetailBox> DetailBoxNamed(const QString& name)
{
    for (int i = 0; i < kDetailBoxCount; ++i) {
        if (DetailBoxName(static_cast<DetailBox>(i)) == name)
            return static_cast<DetailBox>(i);
    }
    return std::nullopt;
}

DetailBox PriceBox(DetailUnit unit, PriceMeasure measure)
{
    return static_cast<DetailBox>(static_cast<int>(DetailBox::txtCLGDealerCost) +
                                  static_cast<int>(unit) * kPriceMeasureCount +
                                  static_cast<int>(measure));
}

std::optional<PriceCell> PriceCellOf(DetailBox box)
{
    const int offset = static_cast<int>(box) - static_cast<int>(DetailBox::txtCLGDealerCost);
    if (offset < 0)
        return std::nullopt;
    return PriceCell{static_cast<DetailUnit>(offset / kPriceMeasureCount),
                     static_cast<PriceMeasure>(offset % kPriceMeasureCount)};
}

bool IsOperatingCostBox(DetailBox box)
{
    for (DetailUnit unit : {DetailUnit::Cooling, DetailUnit::Heating}) {
        const OpCostBoxes boxes = opCostBoxes(unit);
        if (box == boxes.existing || box == boxes.proposed || box == boxes.savings)
            return true;
    }
    return false;
}

bool IsReadOnlyDetailBox(DetailBox box)
{
    switch (box) {
    case DetailBox::txtCLGModelNum:
    case DetailBox::txtCLGModelType:
    case DetailBox::txtCLGCap:
    case DetailBox::txtCLGEFF:
    case DetailBox::txtCLGHeatingCapacity:
    case DetailBox::txtHTGModelNum:
    case DetailBox::txtHTGModelType:
    case DetailBox::txtHTGCap:
    case DetailBox::txtHTGEFF:
        return true;
    default:
        break;
    }
    const auto cell = PriceCellOf(box);
    return cell && cell->measure == PriceMeasure::DealerCost;
}

DetailedModelData::DetailedModelData()
    : m_chains{PriceChain(m_priceEdited), PriceChain(m_priceEdited), PriceChain(m_priceEdited)}
{
    for (int u = 0; u < kDetailUnitCount; ++u) {
        const auto unit = static_cast<DetailUnit>(u);
        // A row the job cannot take is refused as its box is left.
        chain(unit).refusedByJob = [this, unit] {
            return m_showing > 0 ? QString()
                                 : RefusedUnitChange([this, unit](ProjectDocument& job) {
                                       writeUnitPrices(unit, job);
                                   });
        };
        chain(unit).onPutBack = [this] {
            if (onPutBack)
                onPutBack();
        };
        chain(unit).onTextChanged = [this, unit](PriceMeasure measure) {
            const DetailBox box = PriceBox(unit, measure);
            if (m_showing > 0)
                markShown(box);
            if (onTextChanged)
                onTextChanged(box);
        };
    }
}

const QString& DetailedModelData::text(DetailBox box) const
{
    if (const auto cell = PriceCellOf(box))
        return m_chains[static_cast<std::size_t>(cell->unit)].text(cell->measure);
    return m_text[at(box)];
}

void DetailedModelData::write(DetailBox box, const QString& text)
{
    if (const auto cell = PriceCellOf(box)) {
        chain(cell->unit).setText(cell->measure, text);
        return;
    }
    if (m_text[at(box)] == text)
        return;
    m_text[at(box)] = text;
    if (m_showing > 0)
        markShown(box);
    if (onTextChanged)
        onTextChanged(box);
}

bool DetailedModelData::changedSinceShown(DetailBox box) const
{
    return text(box) != m_shown[at(box)];
}

void DetailedModelData::markShown(DetailBox box)
{
    m_shown[at(box)] = text(box);
    m_accepted[at(box)] = text(box);
}

void DetailedModelData::edit(DetailBox box, const QString& text)
{
    if (IsReadOnlyDetailBox(box))
        return;
    if (const auto cell = PriceCellOf(box))
        chain(cell->unit).type(cell->measure, text);
    else
        write(box, text);
}

void DetailedModelData::leave(DetailBox box, bool typed)
{
    // Text that is no number in a quantity, the electric backup or an
    // operating cost is never read as one: it is refused and the box shows
    // what it held.
    const bool quantity = box == DetailBox::txtCLGModelQty || box == DetailBox::txtHTGModelQty;
    const bool figure = quantity || box == DetailBox::txtElecBackup || IsOperatingCostBox(box);
    if (const QString refusal = figure ? RefusedFigureText(text(box)) : QString();
        !refusal.isEmpty()) {
        write(box, m_accepted[at(box)]);
        if (onPutBack)
            onPutBack();
        ShowRefusal(refusal, quantity ? QStringLiteral("  The unit keeps its quantity.")
                             : box == DetailBox::txtElecBackup
                                 ? QStringLiteral("  The electric backup is kept.")
                                 : QStringLiteral("  The operating cost is kept."));
        return;
    }
    if (const auto cell = PriceCellOf(box)) {
        // A row the job refused shows what it had: nothing is taken.
        if (chain(cell->unit).leave(cell->measure) && typed)
            takeUnitPrices(cell->unit);
        return;
    }
    switch (box) {
    case DetailBox::txtCLGModelQty:
        leaveQuantity(DetailUnit::Cooling, typed);
        return;
    case DetailBox::txtHTGModelQty:
        leaveQuantity(DetailUnit::Heating, typed);
        return;
    case DetailBox::txtElecBackup:
        write(box, DecimalText(text(box)));
        break;
    default:
        if (IsOperatingCostBox(box)) {
            leaveOpCost(box);
            if (typed)
                takeOperatingCosts();
            return;
        }
        break;
    }
    if (typed)
        takeText(box);
}

void DetailedModelData::takeText(DetailBox box)
{
    CLGModelRec& clg = Rec::clg(m_system);
    HTGModelRec& htg = Rec::htg(m_system);
    switch (box) {
    case DetailBox::txtCLGDB:
        clg.DB = text(box).trimmed();
        break;
    case DetailBox::txtCLGModelDesc:
        clg.ModelDesc = text(box);
        break;
    case DetailBox::txtAirHandler:
        clg.AirHandler = text(box);
        break;
    case DetailBox::txtHTGDatabase:
        htg.DB = text(box).trimmed();
        break;
    case DetailBox::txtHTGModelDesc:
        htg.ModelDesc = text(box);
        break;
    case DetailBox::txtElecBackup:
        htg.ElecBackup = SafeSingle(text(box));
        break;
    default:
        return;
    }
    markShown(box);
}

void DetailedModelData::takeOperatingCosts()
{
    for (DetailUnit unit : {DetailUnit::Cooling, DetailUnit::Heating}) {
        const std::size_t i = unit == DetailUnit::Cooling ? 0 : 1;
        const OpCostBoxes boxes = opCostBoxes(unit);
        const OperatingCostTexts shown{m_shownOpCostSystem[i], m_shown[at(boxes.existing)],
                                       m_shown[at(boxes.proposed)], m_shown[at(boxes.savings)]};
        const OperatingCostTexts now{m_opCostSystem[i], text(boxes.existing), text(boxes.proposed),
                                     text(boxes.savings)};
        StoreOperatingCosts(unit, m_system, shown, now);
        m_shownOpCostSystem[i] = m_opCostSystem[i];
        for (DetailBox box : {boxes.existing, boxes.proposed, boxes.savings})
            markShown(box);
    }
}

void DetailedModelData::leaveOpCost(DetailBox box)
{
    // An amount beyond the largest gives way to the one the box last held.
    if (ShowRefusal(RefusedOperatingCost(text(box))))
        write(box, m_accepted[at(box)]);
    write(box, OperatingCostText(text(box)));
    m_accepted[at(box)] = text(box);
    if (box == DetailBox::txtCLGOpCostSavings || box == DetailBox::txtHTGOpCostSavings)
        return;
    // Both units' savings follow, whichever amount was left.
    for (DetailUnit unit : {DetailUnit::Cooling, DetailUnit::Heating}) {
        const OpCostBoxes boxes = opCostBoxes(unit);
        write(boxes.existing, OperatingCostOrZero(text(boxes.existing)));
        write(boxes.proposed, OperatingCostOrZero(text(boxes.proposed)));
    }
    for (DetailUnit unit : {DetailUnit::Cooling, DetailUnit::Heating}) {
        const OpCostBoxes boxes = opCostBoxes(unit);
        write(boxes.savings, OperatingCostSavingsText(text(boxes.existing), text(boxes.proposed)));
        for (DetailBox written : {boxes.existing, boxes.proposed, boxes.savings})
            m_accepted[at(written)] = text(written);
    }
}

int DetailedModelData::opCostSystem(DetailUnit unit) const
{
    return m_opCostSystem[unit == DetailUnit::Cooling ? 0 : 1];
}

void DetailedModelData::chooseOpCostSystem(DetailUnit unit, int system)
{
    if (unit == DetailUnit::WaterHeater)
        return;
    const std::size_t i = unit == DetailUnit::Cooling ? 0 : 1;
    system = clampSystem(system);
    if (m_opCostSystem[i] == system)
        return;
    const OpCostBoxes boxes = opCostBoxes(unit);
    // An existing cost typed for the system left is kept for that system.
    if (changedSinceShown(boxes.existing))
        StoreExistingOperatingCost(unit, m_opCostSystem[i], text(boxes.existing));
    m_opCostSystem[i] = system;
    ++m_showing;
    write(boxes.existing, ExistingOperatingCostText(unit, system));
    --m_showing;
    if (onOpCostSystemChanged)
        onOpCostSystemChanged(unit);
    leaveOpCost(boxes.existing);
    // A choice made with the mouse is the job's at once.
    takeOperatingCosts();
}

void DetailedModelData::show(int system)
{
    system = clampSystem(system);
    ++m_showing;
    m_system = system;
    m_caption = QStringLiteral("Detailed Model Data for System %1   ").arg(system + 1);

    const CLGModelRec& clg = Rec::clg(system);
    write(DetailBox::txtCLGDB, clg.DB.trimmed());
    write(DetailBox::txtCLGModelNum, clg.ModelNum.trimmed());
    write(DetailBox::txtCLGModelQty, QString::number(clg.ModelQty));
    write(DetailBox::txtCLGModelDesc, clg.ModelDesc.trimmed());
    write(DetailBox::txtCLGModelType, clg.ModelType.trimmed());
    write(DetailBox::txtCLGCap, FormatNumber(clg.Cap, DetailNumberFormat));
    write(DetailBox::txtCLGEFF, FormatNumber(clg.EFF, DetailNumberFormat));
    write(DetailBox::txtCLGHeatingCapacity, FormatNumber(clg.HeatingCapacity, DetailNumberFormat));
    write(DetailBox::txtAirHandler, clg.AirHandler.trimmed());

    const HTGModelRec& htg = Rec::htg(system);
    write(DetailBox::txtHTGDatabase, htg.DB.trimmed());
    write(DetailBox::txtHTGModelNum, htg.ModelNum.trimmed());
    write(DetailBox::txtHTGModelQty, QString::number(htg.ModelQty));
    write(DetailBox::txtHTGModelDesc, htg.ModelDesc.trimmed());
    write(DetailBox::txtHTGModelType, htg.ModelType.trimmed());
    write(DetailBox::txtHTGCap, FormatNumber(htg.Cap, DetailNumberFormat));
    write(DetailBox::txtHTGEFF, FormatNumber(htg.EFF, DetailNumberFormat));
    write(DetailBox::txtElecBackup, FormatNumber(htg.ElecBackup, DetailNumberFormat));

    for (DetailUnit unit : {DetailUnit::Cooling, DetailUnit::Heating}) {
        const std::size_t i = unit == DetailUnit::Cooling ? 0 : 1;
        const OpCostBoxes boxes = opCostBoxes(unit);
        const OperatingCostTexts costs = ShowOperatingCosts(unit, system);
        m_opCostSystem[i] = costs.baseline;
        write(boxes.existing, costs.existing);
        write(boxes.proposed, costs.proposed);
        write(boxes.savings, costs.savings);
    }
    m_shownOpCostSystem = m_opCostSystem;

    for (int u = 0; u < kDetailUnitCount; ++u)
        showUnitPrices(static_cast<DetailUnit>(u));

    for (int i = 0; i < kDetailBoxCount; ++i)
        markShown(static_cast<DetailBox>(i));
    --m_showing;
    if (onShown)
        onShown();
}

void DetailedModelData::showUnitPrices(DetailUnit unit)
{
    ++m_showing;
    const Rec::UnitPrices p = Rec::prices(unit, m_system);
    const qint16 q = Rec::quantity(unit, m_system);
    m_shownQty[static_cast<std::size_t>(unit)] = q;
    // An override of 0 stands for the dealer cost everywhere else in the
    // program; the window shows the amount it stands for.
    const Money override = EffectiveOverride(*p.dealerCost, *p.dealerOverride);
    write(PriceBox(unit, PriceMeasure::DealerCost), lineTotal(*p.dealerCost, q));
    write(PriceBox(unit, PriceMeasure::DealerOverride), lineTotal(override, q));
    write(PriceBox(unit, PriceMeasure::GrossMargin), FormatPercent(*p.grossMargin));
    write(PriceBox(unit, PriceMeasure::PriceMarkup), FormatPercent(*p.priceMarkup));
    write(PriceBox(unit, PriceMeasure::ListDiscount), FormatPercent(*p.listDiscount));
    write(PriceBox(unit, PriceMeasure::SalePrice), lineTotal(*p.salePrice, q));
    // The list discount is measured against the unit's list price, so the
    // discount shown is the one the records hold.
    chain(unit).listBasis = RoundMoney(*p.ldPrice * q);
    chain(unit).recalculateFromOverride();
    --m_showing;
}

void DetailedModelData::writeUnitPrices(DetailUnit unit, ProjectDocument& project) const
{
    const auto box = [unit](PriceMeasure measure) { return PriceBox(unit, measure); };
    const Rec::UnitPrices p = Rec::prices(unit, m_system, project);
    const qint16 q = m_shownQty[static_cast<std::size_t>(unit)];
    // Line totals back to per-unit prices, unrounded so that the quantity
    // gives the line total back to the cent; without a quantity the amount
    // is taken as it stands.
    const auto perUnit = [q](const QString& text) -> Money {
        const Money amount = RoundMoney(SafeSingle(text));
        return q != 0 ? amount / q : amount;
    };
    // Money is stored where it changed (a line total divided back may differ
    // from the stored price by the rounding to cents). The percentages stored
    // are those of the prices stored, which the row shows: so the row stays
    // consistent whatever was typed, and the unit's list price comes back
    // from its list discount as the file is read. A unit without a list price
    // takes its sale price as one.
    TypedUnitPrices typed;
    if (changedSinceShown(box(PriceMeasure::DealerOverride)))
        typed.dealerOverride = perUnit(text(box(PriceMeasure::DealerOverride)));
    if (changedSinceShown(box(PriceMeasure::SalePrice)))
        typed.salePrice = perUnit(text(box(PriceMeasure::SalePrice)));
    if (typed.dealerOverride || typed.salePrice)
        StoreTypedUnitPrices(p, typed);
}

void DetailedModelData::takeUnitPrices(DetailUnit unit)
{
    // Prices the job cannot take are never stored: the unit keeps its prices.
    if (const QString refusal =
            RefusedUnitChange([&](ProjectDocument& job) { writeUnitPrices(unit, job); });
        !refusal.isEmpty()) {
        showUnitPrices(unit);
        ShowRefusal(refusal, QStringLiteral("  The unit keeps its prices."));
        return;
    }
    // A unit of no quantity has a line of $0.00 whatever its price: the
    // amount typed is kept as the price of one unit, and the row shows the
    // line it makes.
    const bool pricedNoLine =
        m_shownQty[static_cast<std::size_t>(unit)] == 0 &&
        std::any_of(std::begin(kTypedMoney), std::end(kTypedMoney), [&](PriceMeasure measure) {
            const DetailBox box = PriceBox(unit, measure);
            return changedSinceShown(box) && RoundMoney(SafeSingle(text(box))) != 0.0;
        });
    writeUnitPrices(unit, gvProject);
    for (int m = 1; m < kPriceMeasureCount; ++m)
        markShown(PriceBox(unit, static_cast<PriceMeasure>(m)));
    m_pricesChanged = true;
    if (pricedNoLine)
        MsgBox(QStringLiteral("The quantity of the %1 is 0, so its line comes to $0.00.  The "
                              "amount typed is kept as the price of one %1.")
                   .arg(unitName(unit)),
               MsgButtons::Ok, MsgIcon::Information);
}

void DetailedModelData::leaveQuantity(DetailUnit unit, bool typed)
{
    const DetailBox box =
        unit == DetailUnit::Cooling ? DetailBox::txtCLGModelQty : DetailBox::txtHTGModelQty;
    const std::optional<double> number = ParseNumberText(text(box));
    write(box, WholeNumberText(text(box)));
    if (!typed && !changedSinceShown(box))
        return;
    // A quantity the unit cannot hold, or one that takes its line beyond the
    // largest amount, is refused; the unit keeps the quantity it had.
    const Rec::UnitPrices p = Rec::prices(unit, m_system);
    const QString kept = QStringLiteral("  The unit keeps its quantity.");
    if (number && ShowRefusal(RefusedLineQuantity(*number, {*p.dealerCost, *p.dealerOverride,
                                                            *p.salePrice, *p.ldPrice}),
                              kept)) {
        write(box, m_shown[at(box)]);
        return;
    }
    // So is one that takes a row or a total of the job beyond it.
    const auto quantity = static_cast<qint16>(ParseNumberText(text(box)).value_or(0));
    if (const QString refusal = RefusedUnitChange(
            [&](ProjectDocument& job) { Rec::quantity(unit, m_system, job) = quantity; });
        !refusal.isEmpty()) {
        write(box, m_shown[at(box)]);
        ShowRefusal(refusal, kept);
        return;
    }
    // Typed again as it stood, the quantity still brings the equipment
    // totals back to the units.
    Rec::quantity(unit, m_system) = quantity;
    markShown(box);
    RecomputeEquipmentTotals();
    RecomputeTotalListPrice();
    m_pricesChanged = true;
    showUnitPrices(unit);
}

void DetailedModelData::chooseDatabase(DetailUnit unit, const QString& path)
{
    const DetailBox box =
        unit == DetailUnit::Cooling ? DetailBox::txtCLGDB : DetailBox::txtHTGDatabase;
    if (unit == DetailUnit::WaterHeater)
        return;
    write(box, path);
    takeText(box);
}

void DetailedModelData::deleteModel(DetailUnit unit)
{
    const DetailBox number =
        unit == DetailUnit::Cooling ? DetailBox::txtCLGModelNum : DetailBox::txtHTGModelNum;
    if (unit == DetailUnit::WaterHeater || text(number).trimmed().isEmpty())
        return;
    if (unit == DetailUnit::Cooling)
        ClearCoolingModel(m_system);
    else
        ClearHeatingModel(m_system);
    RecomputeEquipmentTotals();
    m_pricesChanged = true;
    show(m_system);
}
