/*
 * Checks field by field what applying a chosen model writes into the project, using tables of
 * expected sources. The fixture builds a database with one row per kind, and the field lists say
 * for each field where its value must come from. For each kind, check() resets the project, fills
 * the fields with old values, loads the row, applies it to one system and reads every field back.
 * The records are global, so that order matters. A kind's position in a test's array must match
 * the position of its source in each field's list.
 */
#include "ModelFixture.h"

#include "TestEnvironment.h"
#include "equipment/ModelApply.h"
#include "equipment/ModelRowSet.h"
#include "project/Project.h"

#include <functional>

// Every field a chosen model writes, per kind, against a model database in
// which every column holds a value of its own: a field copied from the wrong
// column, or not copied at all, or a field cleared or kept against the rule,
// shows in the table.

namespace {

// Text columns hold their own name; number columns a number of their own.
QVariant uniqueValue(const QString& table, const QString& column)
{
    if (ModelFixture::typeOf(column) == "TEXT")
        return column;
    // EPA is held at 0 and so has no number of its own; none of the field lists names it as a
    // source.
    if (column == "EPA")
        return 0;
    // The number follows from the column's position in its table: the first column gets 100.5, the
    // fifth 140.5. The half reveals a copy that drops the fraction. The same column name can have
    // another number in another table, so the expected value must be computed with the table the
    // row came from.
    return 100 + ModelFixture::tableColumns(table).indexOf(column) * 10 + 0.5;
}

// Builds a full row from the unique values, then replaces the two columns that the tests must
// control.
QVariantMap uniqueRow(const QString& table, const QString& model, int fuel)
{
    QVariantMap row;
    for (const QString& column : ModelFixture::tableColumns(table))
        row.insert(column, uniqueValue(table, column));
    // The model name replaces the column's own name, so that check() can find the row by it and
    // the two rows of "GAMA File" stay distinct.
    row.insert("Model", model);
    // Inserting without this test would add a FuelType key to the row of a table that has no such
    // column. For such tables the fuel argument has no effect.
    if (row.contains("FuelType"))
        row.insert("FuelType", fuel);
    return row;
}

// What a field holds after the copy: the value of a column of the row, a
// fixed text, or what it held before (kept) or nothing (cleared).
struct Source
{
    enum Kind
    {
        Column,
        Fixed,
        Cleared,
        Kept
    } kind;
    // A column name for Column and the expected text for Fixed; the other two kinds leave it
    // empty.
    QString text;
};
Source col(const char* column)
{
    return {Source::Column, QString::fromLatin1(column)};
}
// The text "<db>" is a placeholder that check() replaces with the database path, which is not
// known when the lists are built. Numbers are given as text too, such as "1", because every
// comparison is made on strings.
Source fixed(const char* text)
{
    return {Source::Fixed, QString::fromLatin1(text)};
}
// Cleared expects an empty text or 0, and kept expects the old value, "old" or 7. A field that is
// skipped by mistake therefore never passes as cleared.
const Source cleared{Source::Cleared, {}};
const Source kept{Source::Kept, {}};

// One field: how it is read, how it is filled before the copy, and what it
// holds after it, per kind in the order of the kinds of its record.
struct Field
{
    const char* name;
    bool text; // a text field; else a number
    std::function<QString()> read;
    std::function<void()> fillOld; // texts "old", numbers 7
    // Indexed by the position of the kind, so a list for three kinds needs three sources in the
    // same order.
    std::vector<Source> after;
};

// The system that is filled, applied to and read back. A copy that landed in another system would
// leave the old values here and fail.
constexpr int kSystem = 3;

// This has to be a macro because the record and member are names, not values; the member name also
// becomes the label in failure messages. The lambdas capture nothing, as they reach a global
// record through a constant index. Reading trims the text, so blank padding around a value does
// not count as a difference. The sources come last, as variable arguments, since their number
// differs by list.
#define TEXT_FIELD(rec, f, ...)                                                                    \
    Field                                                                                          \
    {                                                                                              \
#f, true, [] { return rec[kSystem].f.trimmed(); }, [] { rec[kSystem].f = "old"; },         \
        {                                                                                          \
            __VA_ARGS__                                                                            \
        }                                                                                          \
    }
// The cast to double lets integer and floating members share one text form, the same one check()
// uses for the expected number. The old value 7 cannot be mistaken for a copied column, because
// those numbers end in .5.
#define NUMBER_FIELD(rec, f, ...)                                                                  \
    Field                                                                                          \
    {                                                                                              \
#f, false,                                                                                 \
            [] { return QString::number(double(rec[kSystem].f)); }, [] { rec[kSystem].f = 7; },    \
        {                                                                                          \
            __VA_ARGS__                                                                            \
        }                                                                                          \
    }

// Cooling kinds, in order: air conditioner, heat pump, ground-source heat pump.
std::vector<Field> coolingFields()
{
    // The kinds differ in a few places only. Capacity comes from a differently named column in
    // each, and efficiency from Seer except for the ground-source heat pump, which uses
    // CoolingEER. The air conditioner leaves WarrantyOnMicropoc as it was, while both heat pumps
    // write it. One DealerCost fills both the cost and the override, and one ListPrice fills both
    // prices.
    return {
        TEXT_FIELD(CLGModelData, DB, fixed("<db>"), fixed("<db>"), fixed("<db>")),
        TEXT_FIELD(CLGModelData, Manuf, fixed("Unique Maker"), fixed("Unique Maker"),
                   fixed("Unique Maker")),
        TEXT_FIELD(CLGModelData, ModelNum, col("Model"), col("Model"), col("Model")),
        TEXT_FIELD(CLGModelData, ModelType, fixed("Air Conditioner"), fixed("Heat Pump"),
                   fixed("Ground Source Heat Pump")),
        NUMBER_FIELD(CLGModelData, ModelQty, fixed("1"), fixed("1"), fixed("1")),
        TEXT_FIELD(CLGModelData, ModelDesc, col("Description"), col("Description"),
                   col("Description")),
        NUMBER_FIELD(CLGModelData, Cap, col("Capacity"), col("CoolCapacity"),
                     col("CoolingCapacity")),
        NUMBER_FIELD(CLGModelData, EFF, col("Seer"), col("Seer"), col("CoolingEER")),
        NUMBER_FIELD(CLGModelData, HeatingCapacity, kept, kept, kept),
        TEXT_FIELD(CLGModelData, AirHandler, col("AirHandler"), col("AirHandler"),
                   col("AirHandler")),
        NUMBER_FIELD(CLGModelData, SoundLevel, col("Sound"), col("Sound"), col("Sound")),
        TEXT_FIELD(CLGModelData, CompressorStartKit, col("CompStartKit"), col("CompStartKit"),
                   col("CompStartKit")),
        TEXT_FIELD(CLGModelData, CrankcaseHeater, col("CrankcaseHeater"), col("CrankcaseHeater"),
                   col("CrankcaseHeater")),
        TEXT_FIELD(CLGModelData, CondensateRemoval, col("CondensateRemoval"),
                   col("CondensateRemoval"), col("CondensateRemoval")),
        TEXT_FIELD(CLGModelData, HILOPressure, col("HILOPressure"), col("HILOPressure"),
                   col("HILOPressure")),
        TEXT_FIELD(CLGModelData, SupportForCondenser, col("SupportForCondenser"),
                   col("SupportForCondenser"), col("SupportForCondenser")),
        TEXT_FIELD(CLGModelData, Electrical, col("Electrical"), col("Electrical"),
                   col("Electrical")),
        NUMBER_FIELD(CLGModelData, RefrigTubingMaxLen, col("RefrigTubingMaxLen"),
                     col("RefrigTubingMaxLen"), col("RefrigTubingMaxLen")),
        NUMBER_FIELD(CLGModelData, Height, col("Height"), col("Height"), col("Height")),
        NUMBER_FIELD(CLGModelData, Length, col("Length"), col("Length"), col("Length")),
        NUMBER_FIELD(CLGModelData, Width, col("Width"), col("Width"), col("Width")),
        NUMBER_FIELD(CLGModelData, Weight, col("Weight"), col("Weight"), col("Weight")),
        TEXT_FIELD(CLGModelData, WarrantyOnMicropoc, kept, col("MicroprocWarranty"),
                   col("MicroprocWarranty")),
        TEXT_FIELD(CLGModelData, CompressorWarranty, col("CompressorWarranty"),
                   col("CompressorWarranty"), col("CompressorWarranty")),
        TEXT_FIELD(CLGModelData, Parts, col("PartsWarranty"), col("PartsWarranty"),
                   col("PartsWarranty")),
        TEXT_FIELD(CLGModelData, Coil, col("CoilWarranty"), col("CoilWarranty"),
                   col("CoilWarranty")),
        TEXT_FIELD(CLGModelData, Labor, col("LaborWarranty"), col("LaborWarranty"),
                   col("LaborWarranty")),
        TEXT_FIELD(CLGModelData, Notes, kept, kept, kept),
        NUMBER_FIELD(ModelInfo, CLGModelDealerCost, col("DealerCost"), col("DealerCost"),
                     col("DealerCost")),
        NUMBER_FIELD(ModelInfo, CLGModelDealerOverride, col("DealerCost"), col("DealerCost"),
                     col("DealerCost")),
        NUMBER_FIELD(ModelInfo, CLGModelGrossMargin, cleared, cleared, cleared),
        NUMBER_FIELD(ModelInfo, CLGModelPriceMarkup, cleared, cleared, cleared),
        NUMBER_FIELD(ModelInfo, CLGModelListDiscount, cleared, cleared, cleared),
        NUMBER_FIELD(ModelInfo, CLGSalePrice, col("ListPrice"), col("ListPrice"), col("ListPrice")),
        NUMBER_FIELD(ModelInfo, CLGLDPrice, col("ListPrice"), col("ListPrice"), col("ListPrice")),
    };
}

// Heating kinds, in order: heat pump, ground-source heat pump, furnace, boiler.
std::vector<Field> heatingFields()
{
    // Both heat pumps clear the fields that only furnaces and boilers fill, such as FuelType and
    // CFMRate, yet keep WarrantyOnHeatExchanger. Furnaces and boilers in turn keep SoundLevel. So
    // "not supplied by this kind" does not always mean cleared, and each field needs its own rule.
    // Furnace and boiler both expect "Gas", although their rows are built with fuel numbers 2 and
    // 6.
    return {
        TEXT_FIELD(HTGModelData, DB, fixed("<db>"), fixed("<db>"), fixed("<db>"), fixed("<db>")),
        TEXT_FIELD(HTGModelData, Manuf, fixed("Unique Maker"), fixed("Unique Maker"),
                   fixed("Unique Maker"), fixed("Unique Maker")),
        TEXT_FIELD(HTGModelData, ModelType, fixed("Heat Pump"), fixed("Ground Source Heat Pump"),
                   fixed("Furnace"), fixed("Boiler")),
        TEXT_FIELD(HTGModelData, ModelNum, col("Model"), col("Model"), col("Model"), col("Model")),
        NUMBER_FIELD(HTGModelData, ModelQty, fixed("1"), fixed("1"), fixed("1"), fixed("1")),
        TEXT_FIELD(HTGModelData, ModelDesc, col("Description"), col("Description"),
                   col("Description"), col("Description")),
        NUMBER_FIELD(HTGModelData, SoundLevel, col("Sound"), col("Sound"), kept, kept),
        NUMBER_FIELD(HTGModelData, Cap, col("HPCap5"), col("HeatingCapacity"), col("Capacity"),
                     col("Capacity")),
        NUMBER_FIELD(HTGModelData, EFF, col("HSPF"), col("HSPF"), col("AFUE"), col("AFUE")),
        NUMBER_FIELD(HTGModelData, ElecBackup, kept, kept, kept, kept),
        TEXT_FIELD(HTGModelData, Configuration, cleared, cleared, col("Config"), col("Config")),
        TEXT_FIELD(HTGModelData, FuelType, cleared, cleared, fixed("Gas"), fixed("Gas")),
        TEXT_FIELD(HTGModelData, HeatExchangerType, cleared, cleared, col("HeatExchangerType"),
                   col("HeatExchangerType")),
        TEXT_FIELD(HTGModelData, CondensateRemoval, col("CondensateRemoval"),
                   col("CondensateRemoval"), col("CondensateRemoval"), col("CondensateRemoval")),
        TEXT_FIELD(HTGModelData, IgnitionSystemType, cleared, cleared, col("IgnitionSystemType"),
                   col("IgnitionSystemType")),
        TEXT_FIELD(HTGModelData, ExhaustVentType, cleared, cleared, col("ExhaustVentType"),
                   col("ExhaustVentType")),
        NUMBER_FIELD(HTGModelData, CFMRate, cleared, cleared, col("CFMRate"), col("CFMRate")),
        NUMBER_FIELD(HTGModelData, Height, col("Height"), col("Height"), col("Height"),
                     col("Height")),
        NUMBER_FIELD(HTGModelData, Length, col("Length"), col("Length"), col("Length"),
                     col("Length")),
        NUMBER_FIELD(HTGModelData, Width, col("Width"), col("Width"), col("Width"), col("Width")),
        NUMBER_FIELD(HTGModelData, Weight, col("Weight"), col("Weight"), col("Weight"),
                     col("Weight")),
        TEXT_FIELD(HTGModelData, WarrantyOnHeatExchanger, kept, kept, col("HeatExchangeWarranty"),
                   col("HeatExchangeWarranty")),
        TEXT_FIELD(HTGModelData, Parts, col("PartsWarranty"), col("PartsWarranty"),
                   col("PartsWarranty"), col("PartsWarranty")),
        TEXT_FIELD(HTGModelData, Labor, col("LaborWarranty"), col("LaborWarranty"),
                   col("LaborWarranty"), col("LaborWarranty")),
        TEXT_FIELD(HTGModelData, Notes, kept, kept, kept, kept),
        NUMBER_FIELD(ModelInfo, HTGModelDealerCost, col("DealerCost"), col("DealerCost"),
                     col("DealerCost"), col("DealerCost")),
        NUMBER_FIELD(ModelInfo, HTGModelDealerOverride, col("DealerCost"), col("DealerCost"),
                     col("DealerCost"), col("DealerCost")),
        NUMBER_FIELD(ModelInfo, HTGModelGrossMargin, cleared, cleared, cleared, cleared),
        NUMBER_FIELD(ModelInfo, HTGModelPriceMarkup, cleared, cleared, cleared, cleared),
        NUMBER_FIELD(ModelInfo, HTGModelListDiscount, cleared, cleared, cleared, cleared),
        NUMBER_FIELD(ModelInfo, HTGSalePrice, col("ListPrice"), col("ListPrice"), col("ListPrice"),
                     col("ListPrice")),
        NUMBER_FIELD(ModelInfo, HTGLDPrice, col("ListPrice"), col("ListPrice"), col("ListPrice"),
                     col("ListPrice")),
    };
}

// There is one kind here, so each field has a single source. Sizes and the parts and labor
// warranties are cleared, not kept, so nothing of the previous model remains in them; only the
// notes survive.
std::vector<Field> waterHeaterFields()
{
    return {
        TEXT_FIELD(WHModelData, DB, fixed("<db>")),
        TEXT_FIELD(WHModelData, Manuf, fixed("Unique Maker")),
        TEXT_FIELD(WHModelData, ModelType, fixed("Water Heater")),
        TEXT_FIELD(WHModelData, ModelNum, col("Model")),
        NUMBER_FIELD(WHModelData, ModelQty, fixed("1")),
        TEXT_FIELD(WHModelData, ModelDesc, col("Description")),
        NUMBER_FIELD(WHModelData, StorVol, col("StorVol")),
        NUMBER_FIELD(WHModelData, EFF, col("EFF")),
        TEXT_FIELD(WHModelData, FuelType, fixed("Propane")),
        NUMBER_FIELD(WHModelData, Height, cleared),
        NUMBER_FIELD(WHModelData, Length, cleared),
        NUMBER_FIELD(WHModelData, Width, cleared),
        NUMBER_FIELD(WHModelData, Weight, cleared),
        TEXT_FIELD(WHModelData, Parts, cleared),
        TEXT_FIELD(WHModelData, Labor, cleared),
        TEXT_FIELD(WHModelData, Notes, kept),
        NUMBER_FIELD(WHModelData, WHIsHydroAirComponent, fixed("1")), // the box is ticked
        NUMBER_FIELD(ModelInfo, WHModelDealerCost, col("DealerCost")),
        NUMBER_FIELD(ModelInfo, WHModelDealerOverride, col("DealerCost")),
        NUMBER_FIELD(ModelInfo, WHModelGrossMargin, cleared),
        NUMBER_FIELD(ModelInfo, WHModelPriceMarkup, cleared),
        NUMBER_FIELD(ModelInfo, WHModelListDiscount, cleared),
        NUMBER_FIELD(ModelInfo, WHSalePrice, col("ListPrice")),
        NUMBER_FIELD(ModelInfo, WHLDPrice, col("ListPrice")),
    };
}

// Ties a selection to its test row. The tab chooses the query and the slot of the current row, the
// table is needed to recompute the unique numbers, and the model must equal the name that SetUp
// inserted.
struct Kind
{
    const char* name;
    SelectionKind kind;
    int tab;
    const char* table;
    const char* model;
};

class ModelApplyFieldsTest : public TallixTest
{
protected:
    void SetUp() override
    {
        path = dataRoot.file("Unique.mdb");
        ModelFixture::Options options;
        // The field lists expect this exact name as the manufacturer of every kind.
        options.manufacturer = "Unique Maker";
        ModelFixture::Builder b(path, options);
        // These rows are named after their table, for example "M-AC File", and the kinds in the
        // tests repeat those names.
        for (const char* table : {"AC File", "HP File", "GS HP File"})
            b.insert(table, uniqueRow(table, QStringLiteral("M-%1").arg(table), 0));
        // Furnace and boiler share one table, so they hold the same unique numbers and differ only
        // in model name and fuel.
        b.insert("GAMA File", uniqueRow("GAMA File", "M-Furnace", 2));
        b.insert("GAMA File", uniqueRow("GAMA File", "M-Boiler", 6));
        b.insert("WH File", uniqueRow("WH File", "M-WH File", 2));
    }

    // Fills every field with an old value, applies the kind's row and checks
    // each field against its rule.
    void check(const Kind& kind, std::size_t index, const std::vector<Field>& fields)
    {
        SCOPED_TRACE(kind.name);
        // Several kinds run within one test, so each starts from an empty project. The fill must
        // follow this reset, so that the old values are what the copy finds.
        gvProject = ProjectDocument{};
        for (const Field& field : fields)
            field.fillOld();

        ModelSelectionInput input;
        input.kind = kind.kind;
        // Set for every kind, but it matters to the water heater's list, which expects
        // WHIsHydroAirComponent to be 1.
        input.whProvidesHeat = true;
        // Every tab points to the same database, so the path expected for "<db>" is the same
        // whichever tab a kind uses.
        for (int t = 0; t < ModelTabs::Count; ++t)
            input.databaseText[static_cast<std::size_t>(t)] = path;
        ModelRowSet rows;
        ASSERT_TRUE(rows.load(path, ModelFilter::baseQuery(kind.tab)));
        const int row = static_cast<int>(rows.models().indexOf(QString::fromLatin1(kind.model)));
        // indexOf gives -1 when the tab's query does not return the model; stopping here keeps
        // that from being used as a row number.
        ASSERT_GE(row, 0);
        input.currentRow[static_cast<std::size_t>(kind.tab)] = rows.record(row);
        // Three pairs of flag and tab, for cooling, heating and water heater. Exactly one flag is
        // true for a kind, so one part of the selection is applied.
        input.choice = {kind.kind == SelectionKind::Cooling,     kind.tab,
                        kind.kind == SelectionKind::Heating,     kind.tab,
                        kind.kind == SelectionKind::WaterHeater, kind.tab};
        // Without this stop, a refused selection would show up as a long run of fields still
        // holding old values.
        ASSERT_TRUE(ApplySelectedModel(input, kSystem));

        for (const Field& field : fields) {
            SCOPED_TRACE(field.name);
            // Guards the access below against a list with fewer sources than kinds. A failure ends
            // the check of this kind, while the test's loop still goes on to the next.
            ASSERT_LT(index, field.after.size());
            const Source& source = field.after[index];
            QString expected;
            switch (source.kind) {
            case Source::Column: {
                // The row's "Model" names the row; every other column holds its own value.
                const QVariant value =
                    source.text == "Model"
                        ? QVariant(QString::fromLatin1(kind.model))
                        : uniqueValue(QString::fromLatin1(kind.table), source.text);
                // The number takes the same path to text as in the field's read function, so 140.5
                // is "140.5" on both sides.
                expected = field.text ? value.toString() : QString::number(value.toDouble());
                break;
            }
            case Source::Fixed:
                expected = source.text == "<db>" ? path : source.text;
                break;
            case Source::Cleared:
                expected = field.text ? QString() : QStringLiteral("0");
                break;
            case Source::Kept:
                // These must stay the same as the values that the two field macros fill in.
                expected = field.text ? QStringLiteral("old") : QStringLiteral("7");
                break;
            }
            // An EXPECT, so that one wrong field does not hide the others; the two traces name the
            // kind and the field.
            EXPECT_EQ(field.read(), expected);
        }
    }

    // Set in SetUp before each test; check() uses it both as the database to load and as the text
    // expected in the DB field.
    QString path;
};

} // namespace

TEST_F(ModelApplyFieldsTest, CoolingKindsWriteEveryFieldByTheirList)
{
    const std::vector<Field> fields = coolingFields();
    // The order must be that of the sources in coolingFields(): swapping two entries would test
    // each against the other's rules.
    const Kind kinds[] = {
        {"air conditioner", SelectionKind::Cooling, ModelTabs::AC, "AC File", "M-AC File"},
        {"heat pump", SelectionKind::Cooling, ModelTabs::HP, "HP File", "M-HP File"},
        {"ground-source heat pump", SelectionKind::Cooling, ModelTabs::GSHP, "GS HP File",
         "M-GS HP File"},
    };
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        check(kinds[i], i, fields);
}

TEST_F(ModelApplyFieldsTest, HeatingKindsWriteEveryFieldByTheirList)
{
    const std::vector<Field> fields = heatingFields();
    // Heat pumps reuse the tables of the cooling test but are applied as heating. Furnace and
    // boiler read the same table through different tabs, so each tab's query has to return its own
    // model.
    const Kind kinds[] = {
        {"heat pump", SelectionKind::Heating, ModelTabs::HP, "HP File", "M-HP File"},
        {"ground-source heat pump", SelectionKind::Heating, ModelTabs::GSHP, "GS HP File",
         "M-GS HP File"},
        {"furnace", SelectionKind::Heating, ModelTabs::Furnaces, "GAMA File", "M-Furnace"},
        {"boiler", SelectionKind::Heating, ModelTabs::Boilers, "GAMA File", "M-Boiler"},
    };
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        check(kinds[i], i, fields);
}

TEST_F(ModelApplyFieldsTest, TheWaterHeaterWritesEveryFieldByItsList)
{
    // Index 0 is the only valid one here, since each water heater field lists one source.
    check({"water heater", SelectionKind::WaterHeater, ModelTabs::WH, "WH File", "M-WH File"}, 0,
          waterHeaterFields());
}
