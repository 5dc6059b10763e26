#pragma once

#include "values/Values.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>

// A project file of the earlier DOS edition (".tlx"): records of 5314 bytes,
// record 1 the project (`DosProjectRec`), record 2 the units of the systems
// (`DosEquipmentRec`), records 3 to 5 DOS systems 1 to 3 (`DosSystemRec`).
// Only the fields the conversion takes are read. A file shorter than five
// records reads as if the missing bytes were zero: its texts read as blanks
// (a unit past the end has a blank model number, so it is absent) and its
// numbers as 0. Every real is range-checked (RecordFile.h); amounts are taken
// to the cent as they are read.

// One material or accessory line.
struct DosMaterialLine
{
    qint16 quantity = 0; // the line exists when it is above 0
    QString description; // 22 characters
    QChar taxable;       // "Y", "N" or any other character (no value)
    Money unitCost = 0.0;
    Money listCost = 0.0;
    double priceMarkup = 0.0;
    double listDiscount = 0.0;
    Money salePrice = 0.0;
};

// Record 1: project data and the 50 project-wide accessory lines.
struct DosProjectRec
{
    static constexpr int LineCount = 50;
    QString date, title, designer;                                      // 20 characters
    QString clientName, clientAddress, clientCityStateZip, clientPhone; // 20 characters
    QString comment;                                                    // 57 characters
    QString defaultDatabase;                                            // 10 characters
    Money laborRate = 0.0;
    double taxPercentage = 0.0;
    std::array<DosMaterialLine, LineCount> accessoryLines;
    // Footnote numbers (record n of the footnote file; 0 means none).
    std::array<qint16, 5> accessoryReportFootnotes{};
    std::array<qint16, 16> proposalFootnotes{};
    QChar taxLabor; // "Y" means labour is taxed
};

// One unit of record 2: the cooling unit (u = 1) or the heating unit (u = 2)
// of a system. Where the two kinds store different things in one field, both
// names are given.
struct DosUnit
{
    qint16 typeCode = 0; // 1 air conditioner, 2 heat pump, 3 furnace, 4 boiler
    qint16 quantity = 0;
    QString modelNumber;                       // 40 characters; blank means the unit is absent
    QString description;                       // 22
    QString manufacturer;                      // 15
    QString compressorOrHeatExchangerWarranty; // 8 each
    QString coilWarranty;
    QString microprocessorWarranty;
    QString partsWarranty;
    QString laborWarranty;
    float capacity = 0.0F;
    float heatingCapacity = 0.0F;
    float efficiency = 0.0F;
    QString startKitOrConfiguration; // 15 each
    QString crankcaseHeaterOrFuelType;
    QString condensateRemoval;
    QString hiLoPressureOrHeatExchangerType;
    QString ignitionSystemType;
    QString condenserSupportOrVentType;
    QString electricalOrAirFlow; // heating: the air flow rate written as a number
    float soundLevel = 0.0F;
    qint16 refrigerantTubingLength = 0;
    float height = 0.0F;
    float length = 0.0F;
    float width = 0.0F;
    qint16 weight = 0;
    Money existingOperatingCost = 0.0;
    Money proposedOperatingCost = 0.0;
    QString notes; // 15: entry (u, s) of the notes array
    Money dealerCost = 0.0;
    Money dealerOverride = 0.0;
    double priceMarkup = 0.0;
    double listDiscount = 0.0;
    Money salePrice = 0.0;

    bool isAbsent() const { return modelNumber.trimmed().isEmpty(); }
    // The model number as a project keeps it: its first 35 characters, then
    // trimmed.
    QString projectModelNumber() const { return modelNumber.left(35).trimmed(); }
};

// Record 2: the cooling and heating units of systems 1 to 6.
struct DosEquipmentRec
{
    static constexpr int SystemCount = 6;
    // units[s - 1][u - 1]: unit u (1 cooling, 2 heating) of system s.
    std::array<std::array<DosUnit, 2>, SystemCount> units;
    // The heating unit's electric back-up heat, per system.
    std::array<float, SystemCount> electricBackup{};

    const DosUnit& unit(int u, int s) const
    {
        return units[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(u - 1)];
    }
};

// One labour line of a system record.
struct DosLaborLine
{
    qint16 hours = 0;
    QString description; // 25 characters
    QChar taxable;
    Money ratePerHour = 0.0;
    Money cost = 0.0;
    double priceMarkup = 0.0;
    Money price = 0.0;
};

// Records 3 to 5: one system's price totals, material and labour lines.
struct DosSystemRec
{
    static constexpr int GroupCount = 5; // position 1 not used, then taxable
                                         // materials, non-taxable, labour, total
    static constexpr int LineCount = 50;
    static constexpr int LaborCount = 13;
    std::array<Money, GroupCount> dealerCost{};
    std::array<Money, GroupCount> dealerOverride{};
    std::array<double, GroupCount> priceMarkup{};
    std::array<double, GroupCount> listDiscount{};
    std::array<Money, GroupCount> salePrice{};
    std::array<DosMaterialLine, LineCount> materialLines;
    std::array<DosLaborLine, LaborCount> laborLines;
};

struct DosProjectFile
{
    static constexpr int RecordLength = 5314;
    static constexpr int RecordCount = 5;

    DosProjectRec project;
    DosEquipmentRec equipment;
    std::array<DosSystemRec, 3> systems;
    // How many bytes the file holds (a complete file holds 26,570).
    qint64 fileSize = 0;
    bool isComplete() const { return fileSize >= qint64(RecordLength) * RecordCount; }
};

// Reads the five records of a DOS project file. No value and the error text
// when the file cannot be opened or read.
std::optional<DosProjectFile> ReadDosProjectFile(const QString& path, QString* error = nullptr);
