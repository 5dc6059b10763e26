#pragma once

#include "project/Project.h"
#include "values/FixedText.h"
#include "values/Values.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class Database;
class Statement;

// Reading the tables of a project file into the project in memory: the rows
// of a table, the conversion of one stored value, and the columns of each
// record, shared by the load of a project and the import from another one.

// The largest value a cell of a project file may hold, in bytes: the
// footnote text, the longest field the program keeps.
constexpr int LargestProjectCell = FootnoteTextLimit;

// The rows of one table of a project file in stored order, with its columns
// found by name regardless of case. A table that is missing has no rows. One
// that cannot be read has no rows, and one whose rows stop at a row that
// cannot be read has no more rows: failure() then says why, naming the table.
//
// No value of more than LargestProjectCell bytes is read: the reader limits
// its connection so (LimitValueSize) for as long as the connection lasts, and
// a row holding such a value cannot be read, its failure naming the column.
class ProjectTableReader
{
public:
    ProjectTableReader(Database& db, const QString& table);
    ~ProjectTableReader();
    ProjectTableReader(const ProjectTableReader&) = delete;
    ProjectTableReader& operator=(const ProjectTableReader&) = delete;

    const QString& table() const { return m_table; }
    bool exists() const { return m_exists && m_failure.isEmpty(); }
    // Why the table or its next row cannot be read, as a sentence for the
    // user without its full stop ("the table Labor cannot be read: ..."); empty
    // while it can be read.
    const QString& failure() const { return m_failure; }
    bool hasColumn(const QString& name) const { return m_columns.contains(name.toLower()); }
    // Steps to the next row; false at the end of the table and, for good, at
    // a row that cannot be read.
    bool next();
    // The stored row id of the current row (the row's identity in its
    // table); -1 when there is no current row.
    qint64 rowId() const;
    // The value of a column of the current row; an invalid value when the
    // table has no such column.
    QVariant value(const QString& name) const;
    // The same for a column name the code spells as a literal: the position
    // found for it is kept, so rows after the first are read without any
    // name lookup.
    QVariant value(const char* name) const;
    // The value of a column of the current row as a text field `width`
    // characters wide keeps it: a stored text (or bytes) cut to that width,
    // of which no more is decoded; a number in its text form. No value for
    // Null, no such column or no current row.
    std::optional<QString> fieldText(const char* name, qsizetype width) const;
    std::optional<QString> fieldText(const QString& name, qsizetype width) const;

    // The first of the given columns that the table lacks, or an empty text.
    QString missingColumn(const QStringList& names) const;

private:
    int literalColumn(const char* name) const;
    std::optional<QString> fieldTextAt(int column, qsizetype width) const;
    QString failureOfRow() const;

    Database& m_db;
    QString m_table;
    // Rows are read straight from SQLite: a project's load reads thousands of
    // values, and Qt's driver would copy each through a cache of its own.
    std::unique_ptr<Statement> m_rows;
    bool m_onRow = false;
    bool m_finished = false;
    qint64 m_lastRowId = 0;
    bool m_anyRow = false;
    QHash<QString, int> m_columns;
    QStringList m_columnNames;
    mutable QHash<const char*, int> m_literalColumns;
    bool m_exists = false;
    QString m_failure;
};

// Conversions of one stored value into a field of the project in memory.
// Each returns false, leaving the target as it was, for a Null or missing
// value or a number out of the target's range. Texts go into fixed-width
// fields as they are (cut or padded, not trimmed); whole numbers round
// halves to even; Booleans are "not zero".
bool ReadStoredValue(const QVariant& value, float& target);
bool ReadStoredValue(const QVariant& value, double& target);
bool ReadStoredValue(const QVariant& value, qint16& target);
bool ReadStoredValue(const QVariant& value, bool& target);
bool ReadStoredValue(const QVariant& value, QString& target);
template <std::size_t N> bool ReadStoredValue(const QVariant& value, FixedText<N>& target)
{
    if (value.isNull())
        return false;
    target = value.toString();
    return true;
}

// The same for a column of a reader's current row, leaving the field as it
// was when the table has no such column or there is no row. Of a long text,
// only as much is read as a fixed-width field keeps.
template <typename T>
bool ReadStoredField(const ProjectTableReader& reader, const char* column, T& target)
{
    return ReadStoredValue(reader.value(column), target);
}
template <std::size_t N>
bool ReadStoredField(const ProjectTableReader& reader, const char* column, FixedText<N>& target)
{
    const std::optional<QString> text = reader.fieldText(column, static_cast<qsizetype>(N));
    if (!text)
        return false;
    target = *text;
    return true;
}

struct TolerantFieldReader
{
    const ProjectTableReader& reader;
    bool hasRow = true;

    template <typename T> void operator()(const char* column, T& target) const
    {
        if (!hasRow)
            return;
        ReadStoredField(reader, column, target);
    }
};

// Reads the rows the reader has not yet stepped to, lines past those a job
// keeps, as far as each can be read: the first
// LinesLeftUnread::kNamedUnreadLines into `lines`, the rest counted in
// `more`.
template <typename Line, typename ReadFields>
void ReadLinesLeftUnread(ProjectTableReader& reader, std::vector<Line>& lines, qint64& more,
                         ReadFields readFields)
{
    while (reader.next()) {
        if (lines.size() < LinesLeftUnread::kNamedUnreadLines)
            readFields(TolerantFieldReader{reader}, lines.emplace_back());
        else
            ++more;
    }
}

// The general blocks, each from the first row of its table. A missing table,
// an empty table or an unreadable column leaves just those fields as they
// were. The project block is read without ProgramVersion and without the
// stored footnote count. Each returns why its table cannot be read
// (ProjectTableReader::failure), or an empty text.
QString ReadProjectBlock(Database& db, GPDProjectRec& project);
QString ReadClientBlock(Database& db, GPDClientRec& client);
// idColumnMissing, when given, is set to whether the table has no
// CompanyIDNumber column.
QString ReadCompanyBlock(Database& db, GPDCompanyRec& company, bool* idColumnMissing = nullptr);

// The columns of each record, read through `read(column, field)` (a reader
// that stops at the first failure, or a TolerantFieldReader).

// The equipment, tax and total groups of the price totals, with the labour
// list discount, the profit and the tax rate.
template <class Read> void ReadEquipmentQuoteFields(const Read& read, SystemQuotesRec& q)
{
    read("ModelDealerCost", q.ModelDealerCost);
    read("TaxDealerCost", q.TaxDealerCost);
    read("TotalDealerCost", q.TotalDealerCost);
    read("ModelDealerOverride", q.ModelDealerOverride);
    read("TaxDealerOverride", q.TaxDealerOverride);
    read("TotalDealerOverride", q.TotalDealerOverride);
    read("ModelGrossMargin", q.ModelGrossMargin);
    read("TotalGrossMargin", q.TotalGrossMargin);
    read("ModelPriceMarkup", q.ModelPriceMarkup);
    read("TotalPriceMarkup", q.TotalPriceMarkup);
    read("ModelListDiscount", q.ModelListDiscount);
    read("LaborListDiscount", q.LaborListDiscount);
    read("TotalListDiscount", q.TotalListDiscount);
    read("ModelSalePrice", q.ModelSalePrice);
    read("TaxSalePrice", q.TaxSalePrice);
    read("TotalSalePrice", q.TotalSalePrice);
    read("Profit", q.Profit);
    read("TaxPercentage", q.TaxPercentage);
    read("ModelLDPrice", q.ModelLDPrice);
    read("TotalLDPrice", q.TotalLDPrice);
}

// The taxable and non-taxable material groups of the price totals.
template <class Read> void ReadMaterialQuoteFields(const Read& read, SystemQuotesRec& q)
{
    read("TaxMatDealerCost", q.TaxMatDealerCost);
    read("NonTaxDealerCost", q.NonTaxDealerCost);
    read("TaxMatDealerOverride", q.TaxMatDealerOverride);
    read("NonTaxDealerOverride", q.NonTaxDealerOverride);
    read("TaxMatGrossMargin", q.TaxMatGrossMargin);
    read("NonTaxGrossMargin", q.NonTaxGrossMargin);
    read("TaxMatPriceMarkup", q.TaxMatPriceMarkup);
    read("NonTaxPriceMarkup", q.NonTaxPriceMarkup);
    read("TaxMatListDiscount", q.TaxMatListDiscount);
    read("NonTaxListDiscount", q.NonTaxListDiscount);
    read("TaxMatSalePrice", q.TaxMatSalePrice);
    read("NonTaxSalePrice", q.NonTaxSalePrice);
    read("TaxMatLDPrice", q.TaxMatLDPrice);
    read("NonTaxLDPrice", q.NonTaxLDPrice);
}

// The labour group of the price totals, without its list discount.
template <class Read> void ReadLaborQuoteFields(const Read& read, SystemQuotesRec& q)
{
    read("LaborDealerCost", q.LaborDealerCost);
    read("LaborDealerOverride", q.LaborDealerOverride);
    read("LaborGrossMargin", q.LaborGrossMargin);
    read("LaborPriceMarkup", q.LaborPriceMarkup);
    read("LaborSalePrice", q.LaborSalePrice);
    read("LaborLDPrice", q.LaborLDPrice);
}

// The six stored prices of each unit (the list prices are not stored).
template <class Read> void ReadModelInfoFields(const Read& read, ModelInfoRec& m)
{
    read("CLGModelDealerCost", m.CLGModelDealerCost);
    read("CLGModelDealerOverride", m.CLGModelDealerOverride);
    read("CLGModelGrossMargin", m.CLGModelGrossMargin);
    read("CLGModelPriceMarkup", m.CLGModelPriceMarkup);
    read("CLGModelListDiscount", m.CLGModelListDiscount);
    read("CLGSalePrice", m.CLGSalePrice);
    read("HTGModelDealerCost", m.HTGModelDealerCost);
    read("HTGModelDealerOverride", m.HTGModelDealerOverride);
    read("HTGModelGrossMargin", m.HTGModelGrossMargin);
    read("HTGModelPriceMarkup", m.HTGModelPriceMarkup);
    read("HTGModelListDiscount", m.HTGModelListDiscount);
    read("HTGSalePrice", m.HTGSalePrice);
    read("WHModelDealerCost", m.WHModelDealerCost);
    read("WHModelDealerOverride", m.WHModelDealerOverride);
    read("WHModelGrossMargin", m.WHModelGrossMargin);
    read("WHModelPriceMarkup", m.WHModelPriceMarkup);
    read("WHModelListDiscount", m.WHModelListDiscount);
    read("WHSalePrice", m.WHSalePrice);
}

// The operating costs of the cooling and heating, without the systems chosen
// for the existing costs.
template <class Read> void ReadOperatingCostFields(const Read& read, SystemInfoRec& s)
{
    read("CLGOpCostforSystem", s.CLGOpCostforSystem);
    read("CLGProposedOpCost", s.CLGProposedOpCost);
    read("CLGOpCostSavings", s.CLGOpCostSavings);
    read("HTGOpCostforSystem", s.HTGOpCostforSystem);
    read("HTGProposedOpCost", s.HTGProposedOpCost);
    read("HTGOpCostSavings", s.HTGOpCostSavings);
}

template <class Read> void ReadCLGModelFields(const Read& read, CLGModelRec& r)
{
    read("DB", r.DB);
    read("Manuf", r.Manuf);
    read("ModelNum", r.ModelNum);
    read("ModelType", r.ModelType);
    read("ModelQty", r.ModelQty);
    read("ModelDesc", r.ModelDesc);
    read("Cap", r.Cap);
    read("EFF", r.EFF);
    read("HeatingCapacity", r.HeatingCapacity);
    read("AirHandler", r.AirHandler);
    read("SoundLevel", r.SoundLevel);
    read("CompressorStartKit", r.CompressorStartKit);
    read("CrankcaseHeater", r.CrankcaseHeater);
    read("CondensateRemoval", r.CondensateRemoval);
    read("HILOPressure", r.HILOPressure);
    read("SupportForCondenser", r.SupportForCondenser);
    read("Electrical", r.Electrical);
    read("RefrigTubingMaxLen", r.RefrigTubingMaxLen);
    read("Height", r.Height);
    read("Length", r.Length);
    read("Width", r.Width);
    read("Weight", r.Weight);
    read("WarrantyOnMicropoc", r.WarrantyOnMicropoc);
    read("CompressorWarranty", r.CompressorWarranty);
    read("Parts", r.Parts);
    read("Coil", r.Coil);
    read("Labor", r.Labor);
    read("Notes", r.Notes);
}

template <class Read> void ReadHTGModelFields(const Read& read, HTGModelRec& r)
{
    read("DB", r.DB);
    read("Manuf", r.Manuf);
    read("ModelType", r.ModelType);
    read("ModelNum", r.ModelNum);
    read("ModelQty", r.ModelQty);
    read("ModelDesc", r.ModelDesc);
    read("SoundLevel", r.SoundLevel);
    read("Cap", r.Cap);
    read("EFF", r.EFF);
    read("ElecBackup", r.ElecBackup);
    read("Configuration", r.Configuration);
    read("FuelType", r.FuelType);
    read("HeatExchangerType", r.HeatExchangerType);
    read("CondensateRemoval", r.CondensateRemoval);
    read("IgnitionSystemType", r.IgnitionSystemType);
    read("ExhaustVentType", r.ExhaustVentType);
    read("CFMRate", r.CFMRate);
    read("Height", r.Height);
    read("Length", r.Length);
    read("Width", r.Width);
    read("Weight", r.Weight);
    read("WarrantyOnHeatExchanger", r.WarrantyOnHeatExchanger);
    read("Parts", r.Parts);
    read("Labor", r.Labor);
    read("Notes", r.Notes);
}

template <class Read> void ReadWHModelFields(const Read& read, WHModelRec& r)
{
    read("DB", r.DB);
    read("Manuf", r.Manuf);
    read("ModelType", r.ModelType);
    read("ModelNum", r.ModelNum);
    read("ModelQty", r.ModelQty);
    read("ModelDesc", r.ModelDesc);
    read("StorVol", r.StorVol);
    read("EFF", r.EFF);
    read("FuelType", r.FuelType);
    read("Height", r.Height);
    read("Length", r.Length);
    read("Width", r.Width);
    read("Weight", r.Weight);
    read("Parts", r.Parts);
    read("Labor", r.Labor);
    read("Notes", r.Notes);
    read("WHIsHydroAirComponent", r.WHIsHydroAirComponent);
}

// A material line; its category is not kept in the project file.
template <class Read> void ReadMaterialLineFields(const Read& read, MaterialRec& m)
{
    read("Accessory", m.Accessory);
    read("ItemQty", m.ItemQty);
    read("Description", m.Description);
    read("PartNumber", m.PartNumber);
    read("Tax", m.Tax);
    read("UnitCst", m.UnitCst);
    read("ListCst", m.ListCst);
    read("GrossMargin", m.GrossMargin);
    read("PriceMarkup", m.PriceMarkup);
    read("ListDiscount", m.ListDiscount);
    read("SalePrice", m.SalePrice);
}

template <class Read> void ReadLaborLineFields(const Read& read, LaborListItem& l)
{
    read("QtyHrs", l.QtyHrs);
    read("LaborDescription", l.LaborDescription);
    read("LaborPerHour", l.LaborPerHour);
    read("LaborCost", l.LaborCost);
    read("GrossMargin", l.GrossMargin);
    read("PriceMarkup", l.PriceMarkup);
    read("LaborPrice", l.LaborPrice);
    // A row of no hours keeps what was typed on its line: every row is a
    // line of the job (the reader brings one of fewer hours to none).
    l.KeptWithoutHours = !(l.QtyHrs > 0.0);
}
