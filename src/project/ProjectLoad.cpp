#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"

#include "settings/Globals.h"
#include "db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cfloat>
#include <cmath>

namespace {

// Why a file could not be read; the first failure ends the load.
struct ReadError
{
    QString text;
};

// The rows of one table in stored order, with its columns found by name
// regardless of case.
class TableReader
{
public:
    TableReader(Database& db, const QString& table) : m_table(table), m_query(db.connection())
    {
        m_query.setForwardOnly(true);
        m_exists = db.hasTable(table);
        if (!m_exists)
            return;
        if (!m_query.exec(
                QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteIdentifier(table)))) {
            m_failure = m_query.lastError().text();
            return;
        }
        const QSqlRecord record = m_query.record();
        for (int i = 0; i < record.count(); ++i)
            m_columns.insert(record.fieldName(i).toLower(), i);
    }

    const QString& table() const { return m_table; }
    bool exists() const { return m_exists && m_failure.isEmpty(); }
    const QString& failure() const { return m_failure; }
    bool hasColumn(const QString& name) const { return m_columns.contains(name.toLower()); }
    bool next() { return m_query.next(); }
    QVariant value(const QString& name) const
    {
        const auto it = m_columns.constFind(name.toLower());
        return it == m_columns.constEnd() ? QVariant() : m_query.value(*it);
    }
    // The same for a column name the code spells as a literal: the position
    // found for it is kept, so rows after the first are read without any
    // name lookup.
    QVariant value(const char* name) const
    {
        auto it = m_literalColumns.constFind(name);
        if (it == m_literalColumns.constEnd()) {
            const auto column = m_columns.constFind(QString::fromLatin1(name).toLower());
            it = m_literalColumns.insert(name, column == m_columns.constEnd() ? -1 : *column);
        }
        return *it < 0 ? QVariant() : m_query.value(*it);
    }

    // The first of the given columns that the table lacks, or an empty text.
    QString missingColumn(const QStringList& names) const
    {
        for (const QString& name : names) {
            if (!hasColumn(name))
                return name;
        }
        return {};
    }

private:
    QString m_table;
    QSqlQuery m_query;
    QHash<QString, int> m_columns;
    mutable QHash<const char*, int> m_literalColumns;
    bool m_exists = false;
    QString m_failure;
};

// Conversions of one stored value. Each returns false, leaving the target as
// it was, for a Null value or a number out of the target's range.
bool readNumber(const QVariant& value, double& number)
{
    if (value.isNull())
        return false;
    bool ok = false;
    number = value.toDouble(&ok);
    return ok && std::isfinite(number);
}

bool readValue(const QVariant& value, float& target)
{
    double number = 0.0;
    if (!readNumber(value, number) || std::fabs(number) > static_cast<double>(FLT_MAX))
        return false;
    target = static_cast<float>(number);
    return true;
}

bool readValue(const QVariant& value, qint16& target)
{
    double number = 0.0;
    if (!readNumber(value, number))
        return false;
    number = std::nearbyint(number); // halves to even, as integer fields round
    if (number < -32768.0 || number > 32767.0)
        return false;
    target = static_cast<qint16>(number);
    return true;
}

bool readValue(const QVariant& value, bool& target)
{
    double number = 0.0;
    if (!readNumber(value, number))
        return false;
    target = number != 0.0;
    return true;
}

template <std::size_t N> bool readValue(const QVariant& value, FixedText<N>& target)
{
    if (value.isNull())
        return false;
    target = value.toString();
    return true;
}

bool readValue(const QVariant& value, QString& target)
{
    if (value.isNull())
        return false;
    target = value.toString();
    return true;
}

// One column into one field; a failure names the table and the column.
struct RowReader
{
    const TableReader& reader;
    std::optional<ReadError>& error;

    template <typename T> void operator()(const char* column, T& target) const
    {
        if (error)
            return;
        if (!readValue(reader.value(column), target))
            error = ReadError{
                QStringLiteral(
                    "the column %1 of the table %2 holds no value or a value out of range.")
                    .arg(QString::fromLatin1(column), reader.table())};
    }
};

// The tolerant reading of the general data: a missing table, an empty table or
// an unreadable column leaves just those fields as they were.
struct TolerantReader
{
    const TableReader& reader;
    bool hasRow;

    template <typename T> void operator()(const char* column, T& target) const
    {
        if (hasRow)
            readValue(reader.value(column), target);
    }
};

void readGeneralData(Database& db, ProjectDocument& doc, bool& companyIdMissing)
{
    doc.GPDProjectFormat.ProgramVersion = gvVersionText;
    {
        TableReader reader(db, QStringLiteral("GPDProjectFormat"));
        const TolerantReader read{reader, reader.exists() && reader.next()};
        GPDProjectRec& p = doc.GPDProjectFormat;
        read("Title", p.Title);
        read("DesignedBy", p.DesignedBy);
        read("Date", p.Date);
        read("DefaultDB", p.DefaultDB);
        read("Comment", p.Comment);
        read("ProjectPrintComment", p.ProjectPrintComment);
        read("LaborRate", p.LaborRate);
        read("TaxLabor", p.TaxLabor);
        read("SingleProposalType", p.SingleProposalType);
        read("ImportGPD", p.ImportGPD);
        read("ImportGPD_FName", p.ImportGPD_FName);
        // gvNumOfFootnotes is taken from the rows of FootNotes, so a stored
        // count that disagrees with them cannot hide or invent footnotes.
    }
    {
        TableReader reader(db, QStringLiteral("GPDClientFormat"));
        const TolerantReader read{reader, reader.exists() && reader.next()};
        GPDClientRec& c = doc.GPDClientFormat;
        read("Name", c.Name);
        read("Address", c.Address);
        read("CityStateZip", c.CityStateZip);
        read("Phone", c.Phone);
        read("Fax", c.Fax);
        read("Comment", c.Comment);
        read("ClientPrintComment", c.ClientPrintComment);
    }
    {
        TableReader reader(db, QStringLiteral("GPDCompanyFormat"));
        const TolerantReader read{reader, reader.exists() && reader.next()};
        GPDCompanyRec& m = doc.GPDCompanyFormat;
        read("Name", m.Name);
        read("Representative", m.Representative);
        read("Address", m.Address);
        read("CityStateZip", m.CityStateZip);
        read("Phone", m.Phone);
        read("Fax", m.Fax);
        read("Comment", m.Comment);
        read("CompanyPrintComment", m.CompanyPrintComment);
        // A column that exists without a value (a repaired file loaded again
        // before it was saved) keeps the field as it is.
        companyIdMissing = reader.exists() && !reader.hasColumn(QStringLiteral("CompanyIDNumber"));
        read("CompanyIDNumber", m.CompanyIDNumber);
    }
}

// Opens a table the load cannot do without: it must exist and hold every
// column the load reads.
std::optional<ReadError> requireTable(const TableReader& reader, const QStringList& columns)
{
    if (!reader.exists()) {
        if (!reader.failure().isEmpty())
            return ReadError{QStringLiteral("the table %1 cannot be read: %2")
                                 .arg(reader.table(), reader.failure())};
        return ReadError{QStringLiteral("the table %1 is missing.").arg(reader.table())};
    }
    const QString missing = reader.missingColumn(columns);
    if (!missing.isEmpty())
        return ReadError{QStringLiteral("the column %1 of the table %2 is missing.")
                             .arg(missing, reader.table())};
    return std::nullopt;
}

QStringList fieldNames(const QString& table)
{
    QStringList names;
    for (const FieldDef& field : ProjectTable(table)->fields)
        names << field.name;
    return names;
}

std::optional<ReadError> readSystemQuotes(Database& db, SystemQuotesRec& q)
{
    TableReader reader(db, QStringLiteral("SystemQuotes"));
    if (auto error = requireTable(reader, fieldNames(reader.table())))
        return error;
    if (!reader.next())
        return ReadError{QStringLiteral("the table SystemQuotes holds no row.")};
    std::optional<ReadError> error;
    const RowReader read{reader, error};
    read("ModelDealerCost", q.ModelDealerCost);
    read("TaxMatDealerCost", q.TaxMatDealerCost);
    read("NonTaxDealerCost", q.NonTaxDealerCost);
    read("LaborDealerCost", q.LaborDealerCost);
    read("TaxDealerCost", q.TaxDealerCost);
    read("TotalDealerCost", q.TotalDealerCost);
    read("ModelDealerOverride", q.ModelDealerOverride);
    read("TaxMatDealerOverride", q.TaxMatDealerOverride);
    read("NonTaxDealerOverride", q.NonTaxDealerOverride);
    read("LaborDealerOverride", q.LaborDealerOverride);
    read("TaxDealerOverride", q.TaxDealerOverride);
    read("TotalDealerOverride", q.TotalDealerOverride);
    read("ModelGrossMargin", q.ModelGrossMargin);
    read("TaxMatGrossMargin", q.TaxMatGrossMargin);
    read("NonTaxGrossMargin", q.NonTaxGrossMargin);
    read("LaborGrossMargin", q.LaborGrossMargin);
    read("TotalGrossMargin", q.TotalGrossMargin);
    read("ModelPriceMarkup", q.ModelPriceMarkup);
    read("TaxMatPriceMarkup", q.TaxMatPriceMarkup);
    read("NonTaxPriceMarkup", q.NonTaxPriceMarkup);
    read("LaborPriceMarkup", q.LaborPriceMarkup);
    read("TotalPriceMarkup", q.TotalPriceMarkup);
    read("ModelListDiscount", q.ModelListDiscount);
    read("TaxMatListDiscount", q.TaxMatListDiscount);
    read("NonTaxListDiscount", q.NonTaxListDiscount);
    read("LaborListDiscount", q.LaborListDiscount);
    read("TotalListDiscount", q.TotalListDiscount);
    read("ModelSalePrice", q.ModelSalePrice);
    read("TaxMatSalePrice", q.TaxMatSalePrice);
    read("NonTaxSalePrice", q.NonTaxSalePrice);
    read("LaborSalePrice", q.LaborSalePrice);
    read("TaxSalePrice", q.TaxSalePrice);
    read("TotalSalePrice", q.TotalSalePrice);
    read("Profit", q.Profit);
    read("TaxPercentage", q.TaxPercentage);
    read("ModelLDPrice", q.ModelLDPrice);
    read("TaxMatLDPrice", q.TaxMatLDPrice);
    read("NonTaxLDPrice", q.NonTaxLDPrice);
    read("LaborLDPrice", q.LaborLDPrice);
    read("TotalLDPrice", q.TotalLDPrice);
    return error;
}

// Reads a per-system table: each row whose SystemNumber is 1 to 5 fills that
// system's element; a later row for the same system overwrites an earlier one;
// a system without a row keeps its values. The table must hold a row.
template <typename Record, typename ReadRow>
std::optional<ReadError>
readPerSystem(Database& db, const QString& table, const QStringList& columns,
              std::array<Record, NumberOfSystems>& records, ReadRow readRow)
{
    TableReader reader(db, table);
    if (auto error = requireTable(reader, columns))
        return error;
    bool anyRow = false;
    while (reader.next()) {
        anyRow = true;
        qint16 systemNumber = 0;
        if (!readValue(reader.value("SystemNumber"), systemNumber))
            continue; // a row without a system number belongs to no system
        if (systemNumber < 1 || systemNumber > NumberOfSystems)
            continue;
        std::optional<ReadError> error;
        const RowReader read{reader, error};
        readRow(read, records[static_cast<std::size_t>(systemNumber - 1)]);
        if (error)
            return error;
    }
    if (!anyRow)
        return ReadError{QStringLiteral("the table %1 holds no rows.").arg(table)};
    return std::nullopt;
}

std::optional<ReadError> readSystems(Database& db, ProjectDocument& doc)
{
    if (auto error =
            readPerSystem(db, QStringLiteral("ModelInfo"), fieldNames(QStringLiteral("ModelInfo")),
                          doc.ModelInfo, [](const RowReader& read, ModelInfoRec& m) {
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
                          }))
        return error;
    for (ModelInfoRec& info : doc.ModelInfo) {
        if (!CalcModelLDPrices(info))
            return ReadError{
                QStringLiteral("a list price of the table ModelInfo is out of range.")};
    }

    // Every field the save writes comes back, the systems chosen for the
    // existing operating costs and the water heater's costs included.
    if (auto error = readPerSystem(db, QStringLiteral("SystemInfo"),
                                   fieldNames(QStringLiteral("SystemInfo")), doc.SystemInfo,
                                   [](const RowReader& read, SystemInfoRec& s) {
                                       read("CLGOpCostforSystem", s.CLGOpCostforSystem);
                                       read("CLGSystemSelected", s.CLGSystemSelected);
                                       read("CLGProposedOpCost", s.CLGProposedOpCost);
                                       read("CLGOpCostSavings", s.CLGOpCostSavings);
                                       read("HTGOpCostforSystem", s.HTGOpCostforSystem);
                                       read("HTGSystemSelected", s.HTGSystemSelected);
                                       read("HTGProposedOpCost", s.HTGProposedOpCost);
                                       read("HTGOpCostSavings", s.HTGOpCostSavings);
                                       read("WHOpCostforSystem", s.WHOpCostforSystem);
                                       read("WHSystemSelected", s.WHSystemSelected);
                                       read("WHProposedOpCost", s.WHProposedOpCost);
                                       read("WHOpCostSavings", s.WHOpCostSavings);
                                   }))
        return error;

    if (auto error = readPerSystem(db, QStringLiteral("CLGModelData"),
                                   fieldNames(QStringLiteral("CLGModelData")), doc.CLGModelData,
                                   [](const RowReader& read, CLGModelRec& r) {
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
                                   }))
        return error;

    if (auto error = readPerSystem(db, QStringLiteral("HTGModelData"),
                                   fieldNames(QStringLiteral("HTGModelData")), doc.HTGModelData,
                                   [](const RowReader& read, HTGModelRec& r) {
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
                                   }))
        return error;

    return readPerSystem(db, QStringLiteral("WHModelData"),
                         fieldNames(QStringLiteral("WHModelData")), doc.WHModelData,
                         [](const RowReader& read, WHModelRec& r) {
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
                         });
}

std::optional<ReadError> readMaterials(Database& db, ProjectDocument& doc)
{
    TableReader reader(db, QStringLiteral("Materials"));
    if (auto error = requireTable(reader, fieldNames(reader.table())))
        return error;
    // Rows come back packed from line 0 in stored order; lines past the rows
    // keep their values.
    std::size_t k = 0;
    while (reader.next()) {
        if (k >= doc.Materials.size())
            return ReadError{QStringLiteral("the table Materials holds more than %1 rows.")
                                 .arg(MaterialLineCount)};
        MaterialRec& m = doc.Materials[k++];
        std::optional<ReadError> error;
        const RowReader read{reader, error};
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
        if (error)
            return error;
    }
    return std::nullopt;
}

std::optional<ReadError> readLabor(Database& db, ProjectDocument& doc)
{
    TableReader reader(db, QStringLiteral("Labor"));
    if (auto error = requireTable(reader, fieldNames(reader.table())))
        return error;
    // Only the first 16 rows have a place; further rows are not read.
    for (std::size_t k = 0; k < doc.Labor.size() && reader.next(); ++k) {
        LaborListItem& l = doc.Labor[k];
        std::optional<ReadError> error;
        const RowReader read{reader, error};
        read("QtyHrs", l.QtyHrs);
        read("LaborDescription", l.LaborDescription);
        read("LaborPerHour", l.LaborPerHour);
        read("LaborCost", l.LaborCost);
        read("GrossMargin", l.GrossMargin);
        read("PriceMarkup", l.PriceMarkup);
        read("LaborPrice", l.LaborPrice);
        if (error)
            return error;
    }
    return std::nullopt;
}

// Reads every row of a footnote table; the array gets one spare blank entry
// past the last footnote, and the count is the number of rows read.
std::optional<ReadError> readFootnotes(Database& db, const QString& table,
                                       std::vector<FootnoteRec>& notes, qint16& count)
{
    TableReader reader(db, table);
    if (auto error = requireTable(reader, {QStringLiteral("Name"), QStringLiteral("Description")}))
        return error;
    std::vector<FootnoteRec> read;
    while (reader.next()) {
        if (read.size() >= 32767)
            return ReadError{QStringLiteral("the table %1 holds too many rows.").arg(table)};
        FootnoteRec note;
        std::optional<ReadError> error;
        const RowReader readColumn{reader, error};
        readColumn("Name", note.Name);
        readColumn("Description", note.Description);
        if (error)
            return error;
        read.push_back(std::move(note));
    }
    count = static_cast<qint16>(read.size());
    read.emplace_back();
    notes = std::move(read);
    return std::nullopt;
}

LoadProjectResult unreadable(const QString& fileName, const QString& why)
{
    LoadProjectResult result;
    result.status = LoadProjectStatus::Unreadable;
    result.error = QStringLiteral("The file \"%1\" cannot be opened as a TALLIX project: %2")
                       .arg(fileName, why);
    return result;
}

} // namespace

bool IsEarlierEditionProjectFile(const QString& fileName)
{
    const QFileInfo info(fileName.trimmed());
    if (!info.isFile())
        return false;
    // The earlier edition's project files are 3861 to 3879 bytes long, or
    // five whole records of 5314 bytes.
    const qint64 size = info.size();
    const bool earlierSize = (size >= 3861 && size <= 3879) || size == 5 * 5314;
    return earlierSize && !IsSqliteFile(info.filePath());
}

QString EarlierEditionProjectMessage()
{
    return QStringLiteral("This is a DOS TALLIX Project File.  Please select Convert DOS TALLIX "
                          "Project Files from the File menu.");
}

LoadProjectResult LoadProject(ProjectDocument& document, const QString& fileName)
{
    const QString path = fileName.trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return unreadable(fileName, QStringLiteral("the file does not exist."));
    if (IsEarlierEditionProjectFile(path)) {
        LoadProjectResult result;
        result.status = LoadProjectStatus::EarlierEdition;
        result.error = EarlierEditionProjectMessage();
        return result;
    }

    // Everything is read into a copy first, so a file that fails part-way
    // leaves the project as it was.
    ProjectDocument loaded = document;
    bool companyIdMissing = false;
    {
        QString why;
        auto db = Database::open(path, Database::Mode::ReadOnly, &why);
        if (!db) {
            return unreadable(fileName,
                              QFileInfo(path).isReadable()
                                  ? QStringLiteral("it is not a project file, or it is damaged.")
                                  : QStringLiteral("you have no permission to read it."));
        }

        readGeneralData(*db, loaded, companyIdMissing);
        std::optional<ReadError> error = readSystemQuotes(*db, loaded.SystemQuotes);
        if (!error)
            error = readSystems(*db, loaded);
        if (!error)
            error = readMaterials(*db, loaded);
        if (!error)
            error = readLabor(*db, loaded);
        if (!error)
            error = readFootnotes(*db, QStringLiteral("FootNotes"), loaded.FootNotes,
                                  loaded.NumOfFootnotes);
        if (!error)
            error = readFootnotes(*db, QStringLiteral("AccRptFootNotes"), loaded.AccRptFootNotes,
                                  loaded.NumOfAccRptFootnotes);
        if (error)
            return unreadable(fileName, error->text);
    }

    LoadProjectResult result;
    if (companyIdMissing) {
        // Files of an older layout lack the company's identification number;
        // the column is added so that the next save can write it.
        QString why;
        if (auto db = Database::open(path, Database::Mode::ReadWrite, &why)) {
            result.repairedCompanyIDNumber = db->exec(QStringLiteral(
                "ALTER TABLE [GPDCompanyFormat] ADD COLUMN [CompanyIDNumber] TEXT(40)"));
        }
    }
    document = std::move(loaded);
    result.status = LoadProjectStatus::Loaded;
    return result;
}

LoadProjectDataResult LoadProjectData(const QString& fileName)
{
    LoadProjectDataResult result;
    static_cast<LoadProjectResult&>(result) = LoadProject(gvProject, fileName);
    if (result.loaded() && !gvMaterialsLoaded) {
        result.materialsAttempted = true;
        result.materials = LoadMaterialsDatabase();
    }
    return result;
}
