#pragma once

#include "foreign/DatabaseSource.h"

#include <QString>

#include <optional>
#include <vector>

// The commercial load program's project file (".brn"), a Jet database of
// which three tables are read: "GPD" (its first row), "System" (rows by
// their position in stored order) and "Version" (its first row). Every field
// is found by name and kept as the file holds it (SourceField: missing, Null
// or a value), so each reader can apply its own rule to a missing field or a
// Null.

// The first row of "GPD".
struct BrantelGeneral
{
    SourceField ProjectTitle, ProjectDesignedBy, ProjectDate, ProjectComment, ProjectPrintComment;
    SourceField ClientName, ClientAddress, ClientCity, ClientPhone, ClientFax, ClientComment,
        ClientPrintComment;
    SourceField CompanyName, CompanyRepresentative, CompanyAddress, CompanyCity, CompanyPhone,
        CompanyFax, CompanyComment, CompanyPrintComment;
};

// One row of "System".
struct BrantelSystem
{
    int position = 0; // in the table's stored order, from 0
    SourceField CoolingLoad, HeatingLoad;
    SourceField EquipmentTypeCooling, EquipmentModelCooling, EquipmentDescriptionCooling,
        EquipmentTradenameCooling, EquipmentEfficiencyCooling, EquipmentCapacityCooling,
        EquipmentSoundCooling;
    SourceField EquipmentTypeHeating, EquipmentModelHeating, EquipmentDescriptionHeating,
        EquipmentTradenameHeating, EquipmentEfficiencyHeating, EquipmentCapacityHeating;

    // Either load differs from 0; a load without a value counts as 0.
    bool HasLoad() const;
};

// The first row of "Version".
struct BrantelVersion
{
    SourceField Major, Minor, Revision;
};

// The rows the readers look at: "System" is read no further than its 14th
// row.
inline constexpr int BrantelSystemRowLimit = 14;

// Each reads its table; the outer no value (with the error text) means the
// table is missing or unreadable, the inner no value that it has no row.
std::optional<std::optional<BrantelGeneral>> ReadBrantelGeneral(DatabaseSource& source,
                                                                QString* error = nullptr);
std::optional<std::vector<BrantelSystem>> ReadBrantelSystems(DatabaseSource& source,
                                                             int maxRows = BrantelSystemRowLimit,
                                                             QString* error = nullptr);
std::optional<std::optional<BrantelVersion>> ReadBrantelVersion(DatabaseSource& source,
                                                                QString* error = nullptr);
