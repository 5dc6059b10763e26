/*
 * Turns three tables of a project database into plain records, copying fields by column name
 * without converting them. Each reader asks the DatabaseSource for its rows, passes the caller's
 * error pointer straight through, and gives no value when the source gives none. The readers share
 * no state and can be called in any order.
 */
#include "foreign/BrantelFile.h"

// The member's name is also the column name looked up, so renaming a member in the header changes
// which column is read.
#define BRANTEL_FIELD(record, row, name) record.name = row.field(QStringLiteral(#name))

// The loads are tested separately, not summed, so 500 and -500 still count as a load.
bool BrantelSystem::HasLoad() const
{
    return CoolingLoad.number() != 0.0 || HeatingLoad.number() != 0.0;
}

std::optional<std::optional<BrantelGeneral>> ReadBrantelGeneral(DatabaseSource& source,
                                                                QString* error)
{
    const auto rows = source.rows(QStringLiteral("GPD"), 1, error);
    if (!rows)
        return std::nullopt;
    // The typed empty optional fills the outer value and leaves the inner one empty; std::nullopt
    // here would report an empty table as unreadable.
    if (rows->empty())
        return std::optional<BrantelGeneral>();
    const SourceRow& row = rows->front();
    BrantelGeneral g;
    BRANTEL_FIELD(g, row, ProjectTitle);
    BRANTEL_FIELD(g, row, ProjectDesignedBy);
    BRANTEL_FIELD(g, row, ProjectDate);
    BRANTEL_FIELD(g, row, ProjectComment);
    BRANTEL_FIELD(g, row, ProjectPrintComment);
    BRANTEL_FIELD(g, row, ClientName);
    BRANTEL_FIELD(g, row, ClientAddress);
    BRANTEL_FIELD(g, row, ClientCity);
    BRANTEL_FIELD(g, row, ClientPhone);
    BRANTEL_FIELD(g, row, ClientFax);
    BRANTEL_FIELD(g, row, ClientComment);
    BRANTEL_FIELD(g, row, ClientPrintComment);
    BRANTEL_FIELD(g, row, CompanyName);
    BRANTEL_FIELD(g, row, CompanyRepresentative);
    BRANTEL_FIELD(g, row, CompanyAddress);
    BRANTEL_FIELD(g, row, CompanyCity);
    BRANTEL_FIELD(g, row, CompanyPhone);
    BRANTEL_FIELD(g, row, CompanyFax);
    BRANTEL_FIELD(g, row, CompanyComment);
    BRANTEL_FIELD(g, row, CompanyPrintComment);
    return std::optional<BrantelGeneral>(g);
}

std::optional<std::vector<BrantelSystem>> ReadBrantelSystems(DatabaseSource& source, int maxRows,
                                                             QString* error)
{
    // A dump source takes a negative limit as "all rows", so -1 is raised to 0 and yields no rows
    // instead.
    const auto rows = source.rows(QStringLiteral("System"), std::max(maxRows, 0), error);
    if (!rows)
        return std::nullopt;
    std::vector<BrantelSystem> systems;
    int position = 0;
    for (const SourceRow& row : *rows) {
        BrantelSystem s;
        // Rows without a load are counted too, so the third stored row has position 2 whatever the
        // rows before it hold.
        s.position = position++;
        BRANTEL_FIELD(s, row, CoolingLoad);
        BRANTEL_FIELD(s, row, HeatingLoad);
        BRANTEL_FIELD(s, row, EquipmentTypeCooling);
        BRANTEL_FIELD(s, row, EquipmentModelCooling);
        BRANTEL_FIELD(s, row, EquipmentDescriptionCooling);
        BRANTEL_FIELD(s, row, EquipmentTradenameCooling);
        BRANTEL_FIELD(s, row, EquipmentEfficiencyCooling);
        BRANTEL_FIELD(s, row, EquipmentCapacityCooling);
        BRANTEL_FIELD(s, row, EquipmentSoundCooling);
        BRANTEL_FIELD(s, row, EquipmentTypeHeating);
        BRANTEL_FIELD(s, row, EquipmentModelHeating);
        BRANTEL_FIELD(s, row, EquipmentDescriptionHeating);
        BRANTEL_FIELD(s, row, EquipmentTradenameHeating);
        BRANTEL_FIELD(s, row, EquipmentEfficiencyHeating);
        BRANTEL_FIELD(s, row, EquipmentCapacityHeating);
        systems.push_back(s);
    }
    return systems;
}

std::optional<std::optional<BrantelVersion>> ReadBrantelVersion(DatabaseSource& source,
                                                                QString* error)
{
    const auto rows = source.rows(QStringLiteral("Version"), 1, error);
    if (!rows)
        return std::nullopt;
    // A table without rows is a successful read, kept apart from the failure above.
    if (rows->empty())
        return std::optional<BrantelVersion>();
    const SourceRow& row = rows->front();
    BrantelVersion v;
    BRANTEL_FIELD(v, row, Major);
    BRANTEL_FIELD(v, row, Minor);
    BRANTEL_FIELD(v, row, Revision);
    return std::optional<BrantelVersion>(v);
}
