#pragma once

#include "equipment/ModelQueries.h"
#include "equipment/ModelRecord.h"

#include <QString>

#include <array>
#include <optional>

// Which grid rows the user has clicked in the model selection window: per
// kind, whether a row was chosen and on which tab.
struct ModelRowChoice
{
    bool CLGRowChosen = false;
    int CLGRowTab = 0;
    bool HTGRowChosen = false;
    int HTGRowTab = 0;
    bool WHRowChosen = false;
    int WHRowTab = 0;
};

// What the selection window hands to the copy of a chosen model.
struct ModelSelectionInput
{
    SelectionKind kind = SelectionKind::None;
    ModelRowChoice choice;
    // The current row of each tab; no value when the tab lists no row or has
    // no database open.
    std::array<std::optional<ModelRecord>, ModelTabs::Count> currentRow;
    // The database box of each tab, as shown.
    std::array<QString, ModelTabs::Count> databaseText;
    bool whProvidesHeat = false; // "Used for both Hot Water and Space Heat"
};

// The ModelType texts of the kinds.
namespace ModelTypeText {
inline const QString AirConditioner = QStringLiteral("Air Conditioner");
inline const QString HeatPump = QStringLiteral("Heat Pump");
inline const QString GroundSource = QStringLiteral("Ground Source Heat Pump");
inline const QString Furnace = QStringLiteral("Furnace");
inline const QString Boiler = QStringLiteral("Boiler");
inline const QString WaterHeater = QStringLiteral("Water Heater");
} // namespace ModelTypeText

// The fuel texts of the GAMA File codes (furnaces 1-4, boilers 5-8) and of
// the WH File codes (1-5); empty for any other code.
QString FurnaceFuelText(qint64 code);
QString BoilerFuelText(qint64 code);
QString WaterHeaterFuelText(qint64 code);

// The first ManufName of the Header table of a model database; empty when
// the file, the table, a row or the field is missing.
QString ReadManufacturerName(const QString& path);

// Copies the chosen row of the kind being selected into the unit of the
// given system: the old model's record and prices are cleared, the row's
// fields and prices are copied (a field the row lacks, leaves empty or that
// does not convert stays cleared), ModelQty becomes 1, DB the database of the
// tab the row was chosen on and Manuf the maker named in that database. The
// equipment totals are then derived again, every figure that follows from
// them worked out (WorkOutJobPrices, the job keeping its "Profit (%)"; what
// the user is to be told of it goes to `profitNote`), and the project is
// marked changed. Nothing is shown: the caller applies the model in a take.
// With no row chosen for the kind (or no row to copy) nothing changes and
// false is returned. The kind's chosen flag is cleared when it was used.
bool ApplySelectedModel(ModelSelectionInput& input, int system, QString* profitNote = nullptr);

// Why the chosen row cannot be applied to the unit of the given system: a
// line, a row, the tax or a total of the open project that it would take
// beyond the largest amount, the job keeping its "Profit (%)". Empty when it
// can be applied or when nothing is chosen. Nothing changes.
QString RefusedModelChoice(const ModelSelectionInput& input, int system);
