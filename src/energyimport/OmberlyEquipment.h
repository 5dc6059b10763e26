#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct OmberlySystemRec;
class OmberlySystem;

// How the energy-analysis program's equipment of one system becomes a
// cooling or heating unit of this program: the type text from the program's
// type code, and which of the file's capacities and efficiencies the unit
// takes. Version 6 and 7 files number their types differently from later
// files, which are read through the reader component.

// The type text of one of this program's type numbers; "" for a number
// without one. Number 4 reads "Ground Water/Direct Exchange" for a version 6
// or 7 file and "Direct Exchange Heat Pump" for a later one.
QString EquipmentTypeName(qint32 number, bool version6Or7);

// The type text of the energy-analysis program's cooling or heating type
// code; "" for a code without an entry.
QString EquipmentTypeNameForImport(bool cooling, qint32 code, bool version6Or7);

// A unit's capacity and efficiency as the file gives them. A member the
// reader cannot deliver has no value (the unit's field then keeps its value).
struct UnitRating
{
    std::optional<float> capacity;
    std::optional<float> efficiency;
};

// The cooling unit's rating by its type code; no value for a code whose
// rating the file does not hold. ratingSelectorIsZero: the project's cooling
// rating selector is 0, which picks the first rating of types 0 to 2.
// On a version 6 or 7 file the values are taken as their decimal text of
// seven significant digits reads back.
std::optional<UnitRating> CoolingRating(const OmberlySystemRec& system, bool ratingSelectorIsZero);
std::optional<UnitRating> CoolingRating(OmberlySystem& system, qint32 code,
                                        bool ratingSelectorIsZero);

// The heating unit's rating by its type code, in the same way.
std::optional<UnitRating> HeatingRating(const OmberlySystemRec& system);
std::optional<UnitRating> HeatingRating(OmberlySystem& system, qint32 code);
