/*
 * Builds a model database file in one pass: a table name gives a field list, a field name gives a
 * column type, and the Builder constructor turns both into CREATE TABLE statements. The options
 * shape the tables while the constructor runs. Rows are then inserted against the columns the file
 * really has, so the same row data can be given to a complete file and to a reduced one. The
 * Builder owns the open database, and callers let it go out of scope before other code reads or
 * hashes the file.
 */
#pragma once

// Model databases built from code for the tests and the benchmark: every
// table with the fields the program reads, optionally without EPA or without
// a table, and rows inserted by field name.

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <utility>
#include <vector>

namespace ModelFixture {

// A name without a branch of its own falls through to the last line and gets ManufName alone,
// which is how "Header" receives its field. A new equipment table therefore needs its own branch,
// or insert() would drop its other fields without a word.
inline QStringList tableColumns(const QString& table)
{
    // Shared by the three cooling and heat pump tables, which append it to their own fields. The
    // furnace and water heater tables spell out what they need, because they have just a few of
    // these fields.
    const QStringList cooling = {"CompStartKit",
                                 "CrankcaseHeater",
                                 "CondensateRemoval",
                                 "HILOPressureSwitch",
                                 "HILOPressure",
                                 "SupportForCondenser",
                                 "Electrical",
                                 "AirHandler",
                                 "RefrigTubingMaxLen",
                                 "Height",
                                 "Length",
                                 "Width",
                                 "Weight",
                                 "CompressorWarranty",
                                 "CoilWarranty",
                                 "PartsWarranty",
                                 "LaborWarranty",
                                 "Added",
                                 "Updated"};
    if (table == "AC File")
        return QStringList{"EPA",        "Model",     "Capacity",  "Seer",
                           "DealerCost", "ListPrice", "Tradename", "Description",
                           "Eer",        "Sound",     "COP"} +
               cooling;
    if (table == "HP File")
        return QStringList{"EPA",
                           "Model",
                           "CoolCapacity",
                           "Seer",
                           "HPCap5",
                           "HSPF",
                           "DealerCost",
                           "ListPrice",
                           "Tradename",
                           "Description",
                           "Eer",
                           "Sound",
                           "CoolCOP",
                           "CompressorStartKit",
                           "MicroprocWarranty"} +
               cooling;
    // The efficiency fields differ from the other two cooling tables: CoolingEER stands where they
    // have Seer and Eer. HeatingCOP and COP are separate fields, and the EPA rule cases supply
    // COP.
    if (table == "GS HP File")
        return QStringList{"EPA",
                           "Model",
                           "CoolingCapacity",
                           "CoolingEER",
                           "HeatingCapacity",
                           "HSPF",
                           "DealerCost",
                           "ListPrice",
                           "Tradename",
                           "Description",
                           "Sound",
                           "HeatingCOP",
                           "COP",
                           "ARICFM",
                           "CompressorStartKit",
                           "MicroprocWarranty"} +
               cooling;
    // Furnaces and boilers share this table. FuelType tells them apart: the window tests count
    // values up to 4 as furnaces and higher ones as boilers.
    if (table == "GAMA File")
        return {"EPA",
                "Model",
                "Capacity",
                "AFUE",
                "CFMRate",
                "DealerCost",
                "ListPrice",
                "Tradename",
                "Description",
                "FuelType",
                "FurnElec",
                "Config",
                "AvailableCooling",
                "HeatExchangerType",
                "IgnitionSystemType",
                "ExhaustVentType",
                "CondensateRemoval",
                "Height",
                "Width",
                "Length",
                "Weight",
                "HeatExchangeWarranty",
                "PartsWarranty",
                "LaborWarranty",
                "Added",
                "Updated"};
    if (table == "WH File")
        return {"EPA",       "Model",       "StorVol",  "EFF",   "DealerCost", "ListPrice",
                "Tradename", "Description", "FuelType", "Added", "Updated"};
    return {"ManufName"};
}

// The tables that carry an EPA field. Header is left out because it has none, so tests can use
// this list both as tablesWithoutEpa and to check that each table has gained the field. The static
// list is built on the first call, and the reference stays valid afterwards.
inline const QStringList& equipmentTables()
{
    static const QStringList tables = {"AC File", "HP File", "GS HP File", "GAMA File", "WH File"};
    return tables;
}

// A field that is not listed becomes REAL, so a new text field must be added to the list. SQLite
// would otherwise turn text that looks like a number into one: "007" would be stored as 7.0.
inline QString typeOf(const QString& column)
{
    static const QStringList texts = {"Model",
                                      "Tradename",
                                      "Description",
                                      "CompStartKit",
                                      "CrankcaseHeater",
                                      "CondensateRemoval",
                                      "HILOPressureSwitch",
                                      "HILOPressure",
                                      "SupportForCondenser",
                                      "Electrical",
                                      "AirHandler",
                                      "CompressorWarranty",
                                      "CoilWarranty",
                                      "PartsWarranty",
                                      "LaborWarranty",
                                      "Added",
                                      "Updated",
                                      "CompressorStartKit",
                                      "MicroprocWarranty",
                                      "FurnElec",
                                      "Config",
                                      "AvailableCooling",
                                      "HeatExchangerType",
                                      "IgnitionSystemType",
                                      "ExhaustVentType",
                                      "HeatExchangeWarranty",
                                      "ManufName"};
    // SQLite gives BOOLEAN numeric affinity, so -1 and 0 are stored as integers, and the field can
    // still hold NULL.
    if (column == "EPA")
        return "BOOLEAN";
    if (column == "FuelType")
        return "INTEGER";
    return texts.contains(column) ? "TEXT" : "REAL";
}

// Left at its defaults it yields a complete file in the current format. Names are compared
// exactly, including case, so a misspelled entry has no effect and the table or field is created
// after all.
struct Options
{
    QStringList tablesWithoutEpa; // these tables lack the EPA field
    QStringList missingTables;    // these tables are not created
    QStringList missingColumns;   // "Table.Column" pairs left out
    // An empty name leaves the Header table without a row.
    QString manufacturer = "Fixture Air";
};

class Builder
{
public:
    explicit Builder(const QString& path, const Options& options = {}) : m_options(options)
    {
        m_db = Database::create(path);
        // Header takes the same path as the equipment tables, so missingTables can leave it out as
        // well.
        for (const QString& table : equipmentTables() + QStringList{"Header"}) {
            if (options.missingTables.contains(table))
                continue;
            QStringList columns;
            for (const QString& column : tableColumns(table)) {
                if (column == "EPA" && options.tablesWithoutEpa.contains(table))
                    continue;
                // The table name is part of the key: "GS HP File.COP" drops COP there while "AC
                // File" keeps its own COP.
                if (options.missingColumns.contains(table + "." + column))
                    continue;
                columns << QString("\"%1\" %2").arg(column, typeOf(column));
            }
            // The quotes are needed because the table names contain spaces.
            m_db->exec(QString("CREATE TABLE \"%1\" (%2)").arg(table, columns.join(", ")));
        }
        // The row can be written only when the table was created above, hence the same test on
        // missingTables.
        if (!options.missingTables.contains("Header") && !options.manufacturer.isEmpty())
            insert("Header", {{"ManufName", options.manufacturer}});
    }

    // The reference is good until close() or the end of the Builder; do not call this after
    // close().
    Database& db() { return *m_db; }

    // Inserts one row; fields not named stay NULL, fields the table lacks
    // are left out.
    Builder& insert(const QString& table, const QVariantMap& values)
    {
        // The three lists grow together, so the nth mark and the nth bound value belong to the nth
        // name. The map runs in key order, which may differ from the table's order; naming the
        // columns in the INSERT makes that harmless.
        QStringList names, marks;
        QVariantList binds;
        // Read from the file instead of tableColumns(), so that fields removed through the options
        // are known to be absent. SQLite ignores case in column names, and the comparison below
        // does the same.
        const QStringList columns = m_db->columns(table);
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (!columns.contains(it.key(), Qt::CaseInsensitive))
                continue;
            names << QString("\"%1\"").arg(it.key());
            marks << "?";
            binds << it.value();
        }
        m_db->exec(QString("INSERT INTO \"%1\" (%2) VALUES (%3)")
                       .arg(table, names.join(", "), marks.join(", ")),
                   binds);
        return *this;
    }

    // Rows inserted between begin() and commit() form one transaction. Without it SQLite commits
    // each INSERT separately, which is slow for large tables.
    void begin() { m_db->connection().transaction(); }
    void commit() { m_db->connection().commit(); }
    // Destroys the Database ahead of the Builder. Neither insert() nor db() may be used
    // afterwards.
    void close() { m_db.reset(); }

private:
    Options m_options;
    std::unique_ptr<Database> m_db;
};

} // namespace ModelFixture
