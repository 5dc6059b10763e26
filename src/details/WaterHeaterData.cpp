/*
 * Binds the water heater's boxes to the system's records and judges the figures typed into them.
 * The Refused functions store nothing: they answer with a message, or an empty text when the
 * figure can be taken, so a caller asks them before it stores. A cost or price is stored through
 * storeHeaterMoney, whether by the field list or by PutWaterHeaterPrices, so both routes make the
 * same percentages and list price. The equipment totals are derived again only by
 * PutWaterHeaterPrices and ApplyWaterHeaterQuantity; storing a field through the list leaves them
 * as they were.
 */
#include "details/WaterHeaterData.h"

#include "details/MiscModelData.h"

#include "pricing/EquipmentTotals.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "values/NumberHelpers.h"

#include <QStringList>

namespace {
// Stores the dealer cost or the sale price typed for one water heater as
// the detail window stores a unit's prices: with the percentages they make.
// The list price follows the sale price at the water heater's list discount.
void storeHeaterMoney(ModelInfoRec& p, Money ModelInfoRec::*field, const QString& text)
{
    // Only the measure typed is set here. Any field other than WHSalePrice is taken as the dealer
    // cost, so this helper serves just those two.
    TypedUnitPrices typed;
    (field == &ModelInfoRec::WHSalePrice ? typed.salePrice : typed.dealerCost) =
        RoundMoney(SafeSingle(text));
    typed.listFollowsSale = true;
    StoreTypedUnitPrices(Rec::prices(Rec::Unit::WaterHeater, p), typed);
}

// The dealer cost or the sale price of one water heater, as money.
RecordField moneyField(const char* box, Money ModelInfoRec::*field)
{
    // The width is left at 0, so KeepBoxesWithinFields sets no limit on a money box.
    return {QString::fromLatin1(box),
            [field](int system) { return FormatMoney(Rec::modelInfo(system).*field); },
            [field](int system, const QString& text) {
                storeHeaterMoney(Rec::modelInfo(system), field, text);
            }};
}

std::vector<RecordField> buildHeaterFields()
{
    constexpr auto wh = &Rec::wh;
    const auto trimmed = TextStore::Trimmed;
    // A last argument of true leaves the field without a store function, so StoreChangedFields
    // passes it over. The two figures with a unit after them are such fields, so their texts are
    // not read back as numbers.
    return {
        TextField("txtWHDatabase", wh, &WHModelRec::DB, trimmed),
        TextField("txtWHModelType", wh, &WHModelRec::ModelType, trimmed, true),
        TextField("txtWHModelNum", wh, &WHModelRec::ModelNum, trimmed),
        TextField("txtWHModelDesc", wh, &WHModelRec::ModelDesc, trimmed),
        NumberField("txtWHStorVol", wh, &WHModelRec::StorVol, DetailNumberFormat,
                    QStringLiteral(" MBH"), true),
        NumberField("txtWHEFF", wh, &WHModelRec::EFF, DetailNumberFormat, QStringLiteral(" Seer"),
                    true),
        TextField("txtWHFuelType", wh, &WHModelRec::FuelType, trimmed),
        moneyField("txtCost", &ModelInfoRec::WHModelDealerCost),
        moneyField("txtPrice", &ModelInfoRec::WHSalePrice),
        NumberField("txtWHHT", wh, &WHModelRec::Height, DetailNumberFormat),
        NumberField("txtWHLen", wh, &WHModelRec::Length, DetailNumberFormat),
        NumberField("txtWHWID", wh, &WHModelRec::Width, DetailNumberFormat),
        NumberField("txtWHWT", wh, &WHModelRec::Weight, DetailNumberFormat),
        TextField("txtWHParts", wh, &WHModelRec::Parts, trimmed),
        TextField("txtWHLabor", wh, &WHModelRec::Labor, trimmed),
        TextField("txtWHNotes", wh, &WHModelRec::Notes, trimmed),
    };
}
} // namespace

const std::vector<RecordField>& WaterHeaterFields()
{
    // Built once, at the first call. The fields hold no system but are given one at each call, so
    // one list serves all systems.
    static const std::vector<RecordField> fields = buildHeaterFields();
    return fields;
}

QString WaterHeaterLeaveText(const QString& box, const QString& text)
{
    if (box == QLatin1String("txtCost") || box == QLatin1String("txtPrice"))
        return FormatMoney(SafeSingle(DecimalText(text)));
    if (box == QLatin1String("txtWHHT") || box == QLatin1String("txtWHLen") ||
        box == QLatin1String("txtWHWID") || box == QLatin1String("txtWHWT"))
        return FormatNumber(SafeSingle(DecimalText(text)), DetailNumberFormat);
    return text;
}

bool WaterHeaterFigureBox(const QString& box)
{
    // The quantity and the operating costs are listed here although WaterHeaterFields has no field
    // for them.
    static const QStringList figures = {QStringLiteral("txtWHModelQty"),
                                        QStringLiteral("txtCost"),
                                        QStringLiteral("txtPrice"),
                                        QStringLiteral("txtWHHT"),
                                        QStringLiteral("txtWHLen"),
                                        QStringLiteral("txtWHWID"),
                                        QStringLiteral("txtWHWT"),
                                        QStringLiteral("txtWHOpCostforSystem"),
                                        QStringLiteral("txtWHProposedOpCost"),
                                        QStringLiteral("txtWHOpCostSavings")};
    return figures.contains(box);
}

QString WaterHeaterFigureKept(const QString& box)
{
    if (box == QLatin1String("txtCost"))
        return QStringLiteral("  The dealer cost is kept.");
    if (box == QLatin1String("txtPrice"))
        return QStringLiteral("  The sale price is kept.");
    // One test covers the three operating cost boxes, whose names all contain OpCost. The quantity
    // and the dimensions go on to UnitFigureKept.
    if (box.contains(QLatin1String("OpCost")))
        return QStringLiteral("  The operating cost is kept.");
    return UnitFigureKept(box);
}

QString RefusedWaterHeaterPrice(int system, const QString& costText, const QString& priceText)
{
    // The stored override goes before the typed cost: with 500 typed as the cost and an override
    // of 450, the price is judged against 450.
    const Money cost =
        EffectiveOverride(SafeSingle(costText), Rec::modelInfo(system).WHModelDealerOverride);
    const Money price = SafeSingle(DecimalText(priceText));
    // The line is judged only when the price for one unit is within range itself. A price beyond
    // the range goes on to RefusedSalePrice, so the message is about the price and not about the
    // line.
    if (const QString line = RefusedLineAmount(Rec::wh(system).ModelQty, price);
        AmountInRange(price) && !line.isEmpty())
        return line + QStringLiteral("  The sale price is kept.");
    return RefusedSalePrice(cost, price);
}

QString RefusedWaterHeaterCost(int system, const QString& costText)
{
    const Money cost = SafeSingle(DecimalText(costText));
    QString refusal = RefusedAmount(cost);
    // The line, quantity times cost, is looked at only when the cost for one unit passes, so the
    // first refusal found is the one told.
    if (refusal.isEmpty())
        refusal = RefusedLineAmount(Rec::wh(system).ModelQty, cost);
    return refusal.isEmpty() ? refusal : refusal + QStringLiteral("  The dealer cost is kept.");
}

QString RefusedWaterHeaterQuantity(int system, double quantity, const QString& costText,
                                   const QString& priceText)
{
    const ModelInfoRec& p = Rec::modelInfo(system);
    // The override and the list price have no box among WaterHeaterFields, so they come from the
    // record, beside the two amounts typed.
    const QString refusal = RefusedLineQuantity(quantity, {SafeSingle(DecimalText(costText)),
                                                           SafeSingle(DecimalText(priceText)),
                                                           p.WHModelDealerOverride, p.WHLDPrice});
    return refusal.isEmpty() ? refusal
                             : refusal + QStringLiteral("  The water heater keeps its quantity.");
}

void PutWaterHeaterPrices(ProjectDocument& project, int system, const FieldTexts& shown,
                          const FieldTexts& now)
{
    bool typed = false;
    const std::pair<const char*, Money ModelInfoRec::*> boxes[] = {
        {"txtCost", &ModelInfoRec::WHModelDealerCost}, {"txtPrice", &ModelInfoRec::WHSalePrice}};
    // Cost before price, the order of WaterHeaterFields, so that the second store finds the new
    // cost when both were typed. A box missing from shown counts as changed, one missing from now
    // is passed over.
    for (const auto& [name, field] : boxes) {
        const QString box = QString::fromLatin1(name);
        const auto text = now.find(box);
        const auto was = shown.find(box);
        if (text == now.end() || (was != shown.end() && was->second == text->second))
            continue;
        storeHeaterMoney(Rec::modelInfo(system, project), field, text->second);
        typed = true;
    }
    // Once, after both boxes, and not at all when neither changed, so the document's totals then
    // stay as they are.
    if (typed)
        RecomputeEquipmentTotals(project);
}

void ApplyWaterHeaterQuantity(int system, qint16 quantity)
{
    // Stored first, because the totals are derived from the quantity in the record.
    Rec::wh(system).ModelQty = quantity;
    RecomputeEquipmentTotals();
}
