/*
 * Works out two things from a unit's type code: its type text and which capacity and efficiency it
 * takes. The text comes in two steps, from code to type number through one of four tables, then
 * from number to text. The ratings have one overload for a version 6 or 7 record, whose values
 * pass through decimal text, and one for the reader component, whose values may be missing. No
 * state is kept between calls.
 */
#include "energyimport/OmberlyEquipment.h"

#include "foreign/OmberlyFile.h"
#include "foreign/ReaderComponents.h"
#include "foreign/RecordFile.h"

#include <array>

namespace {

// Stands for a code without a type, both in the tables and outside their range. EquipmentTypeName
// has no case for it, so it ends as an empty text.
constexpr qint32 NoType = -1;

// The type numbers of the energy-analysis program's codes, by code.
constexpr std::array<qint32, 9> CoolingTypesV6V7 = {0, 1, 2, 3, 4, 5, 6, 6, 14};
// Code 5 means type 14 here but type 5 in the table above, where type 14 has code 8, so a code is
// only meaningful together with its file version.
constexpr std::array<qint32, 6> CoolingTypesLater = {0, 1, 2, 3, 4, 14};
constexpr std::array<qint32, 17> HeatingTypesV6V7 = {7, 1,  2, 3, 4,  9,      12, 10, 13,
                                                     8, 11, 6, 6, 15, NoType, 16, 17};
// Lacks the two entries for type 6, so later codes move down by two: type 15 has code 13 above and
// 11 here, type 17 has code 16 above and 14 here.
constexpr std::array<qint32, 15> HeatingTypesLater = {7,  1, 2,  3,  4,      9,  12, 10,
                                                      13, 8, 11, 15, NoType, 16, 17};

template <std::size_t N> qint32 typeOf(const std::array<qint32, N>& table, qint32 code)
{
    // Tested before the cast below, which would turn a negative code into a huge index.
    if (code < 0 || code >= static_cast<qint32>(N))
        return NoType;
    return table[static_cast<std::size_t>(code)];
}

// A version 6 or 7 rating goes through its decimal text of seven significant
// digits, as the energy-analysis program's own figures are written.
float throughText(float value)
{
    // Digits past the seventh are lost: 1234567.875 becomes "1234568" and reads back as 1234568.
    return SingleOrZero(QString::number(static_cast<double>(value), 'g', 7).toDouble());
}

UnitRating fromRecord(float capacity, float efficiency)
{
    return {throughText(capacity), throughText(efficiency)};
}

// A real from the reader, range-checked as every outside number is.
std::optional<float> checked(std::optional<float> value)
{
    // A missing value must stay missing and not become 0, since 0 would be stored as a rating.
    if (!value)
        return std::nullopt;
    return SingleOrZero(static_cast<double>(*value));
}

UnitRating fromReader(std::optional<float> capacity, std::optional<float> efficiency)
{
    return {checked(capacity), checked(efficiency)};
}

} // namespace

QString EquipmentTypeName(qint32 number, bool version6Or7)
{
    switch (number) {
    case 0:
        return QStringLiteral("Standard Air Conditioner");
    case 1:
        return QStringLiteral("Air Source Heat Pump");
    case 2:
        return QStringLiteral("Two-Speed Heat Pump");
    case 3:
        return QStringLiteral("Ground Source Heat Pump");
    case 4:
        return version6Or7 ? QStringLiteral("Ground Water/Direct Exchange")
                           : QStringLiteral("Direct Exchange Heat Pump");
    case 5:
        return QStringLiteral("Natural Gas Air Conditioner");
    case 6:
        return QStringLiteral("Natural Gas Heat Pump");
    case 7:
        return QStringLiteral("Electric Resistance");
    case 8:
        return QStringLiteral("Fuel Oil Furnace");
    case 9:
        return QStringLiteral("Natural Gas Furnace");
    case 10:
        return QStringLiteral("Propane Furnace");
    case 11:
        return QStringLiteral("Fuel Oil Boiler");
    case 12:
        return QStringLiteral("Natural Gas Boiler");
    case 13:
        return QStringLiteral("Propane Boiler");
    case 14:
        return QStringLiteral("Two Stage A/C");
    case 15:
        return QStringLiteral("Natural Gas HW Space Heater");
    case 16:
        return QStringLiteral("Fuel Oil HW Space Heater");
    case 17:
        return QStringLiteral("Two Stage Furnace");
    default:
        return QString();
    }
}

// The version picks the table as well as the wording. Heating code 11, for example, is type 6,
// "Natural Gas Heat Pump", in a version 6 or 7 file and type 15, "Natural Gas HW Space Heater", in
// a later one.
QString EquipmentTypeNameForImport(bool cooling, qint32 code, bool version6Or7)
{
    qint32 type = NoType;
    if (cooling)
        type = version6Or7 ? typeOf(CoolingTypesV6V7, code) : typeOf(CoolingTypesLater, code);
    else
        type = version6Or7 ? typeOf(HeatingTypesV6V7, code) : typeOf(HeatingTypesLater, code);
    return EquipmentTypeName(type, version6Or7);
}

std::optional<UnitRating> CoolingRating(const OmberlySystemRec& system, bool ratingSelectorIsZero)
{
    switch (system.coolingTypeCode) {
    case 0:
    case 1:
    case 2:
        if (ratingSelectorIsZero)
            return fromRecord(system.coolingCapacity1, system.coolingEfficiency1);
        return fromRecord(system.coolingCapacity2, system.coolingEfficiency2);
    case 3:
    case 4:
        return fromRecord(system.coolingCapacity1, system.coolingEfficiency1);
    case 8:
        return fromRecord(system.twoStageAirConditionerCapacity,
                          system.twoStageAirConditionerEfficiency);
    // Codes 5 to 7 end here too: they have a type text but no rating.
    default:
        return std::nullopt;
    }
}

// Here the two-stage unit is code 5, not 8, and each code with a type text has a rating, so only
// codes outside 0 to 5 return no value.
std::optional<UnitRating> CoolingRating(OmberlySystem& system, qint32 code,
                                        bool ratingSelectorIsZero)
{
    switch (code) {
    case 0:
    case 1:
    case 2:
        if (ratingSelectorIsZero)
            return fromReader(system.CoolingCapacity(), system.CoolingEfficiency());
        return fromReader(system.CoolingCapacity2(), system.CoolingEfficiency2());
    case 3:
    case 4:
        return fromReader(system.CoolingCapacity(), system.CoolingEfficiency2());
    case 5:
        return fromReader(system.TwoStageCoolingCapacity(), system.TwoStageCoolingEfficiency());
    default:
        return std::nullopt;
    }
}

std::optional<UnitRating> HeatingRating(const OmberlySystemRec& system)
{
    const qint16 code = system.heatingTypeCode;
    // The range includes code 14, which has no type text but still gets a rating.
    if (code >= 0 && code <= 15)
        return fromRecord(system.heatingCapacity, system.heatingEfficiency);
    if (code == 16)
        return fromRecord(system.twoStageFurnaceCapacity, system.twoStageFurnaceEfficiency);
    return std::nullopt;
}

std::optional<UnitRating> HeatingRating(OmberlySystem& system, qint32 code)
{
    // The bounds are two lower than for a record, following the shorter table; code 12 is the one
    // with a rating but no type text.
    if (code >= 0 && code <= 13)
        return fromReader(system.HeatingCapacity(), system.HeatingEfficiency());
    if (code == 14)
        return fromReader(system.TwoStageHeatingCapacity(), system.TwoStageHeatingEfficiency());
    return std::nullopt;
}
