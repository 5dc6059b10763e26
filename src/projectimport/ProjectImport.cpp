#include "projectimport/ProjectImport.h"

#include "db/Database.h"
#include "labor/LaborWindowLayout.h"
#include "materialwindows/QuoteCalcs.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/ModelClearing.h"
#include "pricing/PriceLimits.h"
#include "pricing/SummaryViews.h"
#include "project/ModelDatabaseName.h"
#include "project/Project.h"
#include "project/ProjectFields.h"
#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "values/FileHelpers.h"
#include "values/Values.h"

#include <QSqlQuery>

#include <limits>
#include <memory>

QString gvImportSourcePath;

namespace {

// The table every project file has and no other database of the program.
const QString kProjectTable = QStringLiteral("GPDProjectFormat");

// Opens the source read-only; nullptr when it is no project file or a
// damaged one, whose lines would come over only in part.
std::unique_ptr<Database> openSource(const QString& fileName)
{
    auto db = Database::open(fileName.trimmed(), Database::Mode::ReadOnly);
    if (db && (!db->hasTable(kProjectTable) || !db->damage().isEmpty()))
        db.reset();
    return db;
}

// The first row of a table read into a record; nothing when it has none.
template <typename Record, typename ReadFields>
void importFirstRow(Database& db, const QString& table, Record& record, ReadFields readFields)
{
    ProjectTableReader reader(db, table);
    readFields(TolerantFieldReader{reader, reader.exists() && reader.next()}, record);
}

// Each row whose SystemNumber is 1 to 5 goes to that system's record; rows
// with any other number or none are passed over.
template <typename Record, typename ReadFields>
void importPerSystem(Database& db, const QString& table,
                     std::array<Record, NumberOfSystems>& records, ReadFields readFields)
{
    ProjectTableReader reader(db, table);
    while (reader.next()) {
        qint16 systemNumber = 0;
        if (!ReadStoredValue(reader.value("SystemNumber"), systemNumber) || systemNumber < 1 ||
            systemNumber > NumberOfSystems)
            continue;
        readFields(TolerantFieldReader{reader},
                   records[static_cast<std::size_t>(systemNumber - 1)]);
    }
}

// The model database the source names, read into `database`, stays only when
// it is there (a name with blanks around it names the same file); otherwise
// the project keeps its own, `own`.
void takeDatabaseThatExists(FixedText<255>& database, const QString& own)
{
    if (ModelDatabaseExists(database.text()))
        database = database.trimmed();
    else
        database = own;
}

void importSystems(Database& db, ProjectDocument& doc)
{
    importFirstRow(db, QStringLiteral("SystemQuotes"), doc.SystemQuotes,
                   [](const TolerantFieldReader& read, SystemQuotesRec& q) {
                       ReadEquipmentQuoteFields(read, q);
                   });
    importPerSystem(db, QStringLiteral("ModelInfo"), doc.ModelInfo,
                    [](const TolerantFieldReader& read, ModelInfoRec& m) {
                        ReadModelInfoFields(read, m);
                        CalcModelLDPrices(m);
                    });
    importPerSystem(db, QStringLiteral("SystemInfo"), doc.SystemInfo,
                    [](const TolerantFieldReader& read, SystemInfoRec& s) {
                        ReadOperatingCostFields(read, s);
                    });
    importPerSystem(db, QStringLiteral("CLGModelData"), doc.CLGModelData,
                    [](const TolerantFieldReader& read, CLGModelRec& r) {
                        const QString own = r.DB.text();
                        ReadCLGModelFields(read, r);
                        takeDatabaseThatExists(r.DB, own);
                    });
    importPerSystem(db, QStringLiteral("HTGModelData"), doc.HTGModelData,
                    [](const TolerantFieldReader& read, HTGModelRec& r) {
                        const QString own = r.DB.text();
                        ReadHTGModelFields(read, r);
                        takeDatabaseThatExists(r.DB, own);
                    });
    importPerSystem(db, QStringLiteral("WHModelData"), doc.WHModelData,
                    [](const TolerantFieldReader& read, WHModelRec& r) {
                        const QString own = r.DB.text();
                        ReadWHModelFields(read, r);
                        takeDatabaseThatExists(r.DB, own);
                    });
}

// The source's rows replace the lines from the first on, as many as the
// project keeps in its file; the lines past them are cleared, so the project
// holds the source's lines and no others. A source without the table leaves
// the lines as they are.
template <typename Line, std::size_t N, typename ReadFields, typename Clear>
void importLines(Database& db, const QString& table, std::array<Line, N>& lines, std::size_t kept,
                 ReadFields readFields, Clear clear)
{
    ProjectTableReader reader(db, table);
    if (!reader.exists())
        return;
    std::size_t k = 0;
    for (; k < kept && reader.next(); ++k)
        readFields(TolerantFieldReader{reader}, lines[k]);
    for (; k < N; ++k)
        clear(lines[k]);
}

// The footnotes of a table with one spare blank entry past the last; the
// count is the number of rows taken.
void importFootnotes(Database& db, const QString& table, std::vector<FootnoteRec>& notes,
                     qint16& count)
{
    ProjectTableReader reader(db, table);
    if (!reader.exists())
        return;
    std::vector<FootnoteRec> rows;
    while (rows.size() < static_cast<std::size_t>(std::numeric_limits<qint16>::max()) &&
           reader.next()) {
        FootnoteRec& note = rows.emplace_back();
        const TolerantFieldReader read{reader};
        read("Name", note.Name);
        read("Description", note.Description);
    }
    count = static_cast<qint16>(rows.size());
    rows.emplace_back();
    notes = std::move(rows);
}

void importBlocks(Database& db, ProjectDocument& doc, const ImportChoices& choices)
{
    if (choices.project) {
        doc.GPDProjectFormat.ProgramVersion = gvVersionText;
        const QString ownDatabase = doc.GPDProjectFormat.DefaultDB.text();
        ReadProjectBlock(db, doc.GPDProjectFormat);
        if (!ModelDatabaseExists(doc.GPDProjectFormat.DefaultDB.text()))
            doc.GPDProjectFormat.DefaultDB = ownDatabase;
    }
    if (choices.client)
        ReadClientBlock(db, doc.GPDClientFormat);
    if (choices.company)
        ReadCompanyBlock(db, doc.GPDCompanyFormat);
    if (choices.systems)
        importSystems(db, doc);
    if (choices.materials) {
        importLines(
            db, QStringLiteral("Materials"), doc.Materials, SavedMaterialLineCount,
            [](const TolerantFieldReader& read, MaterialRec& m) {
                ReadMaterialLineFields(read, m);
            },
            [](MaterialRec& m) { m = MaterialRec{}; });
        importFirstRow(db, QStringLiteral("SystemQuotes"), doc.SystemQuotes,
                       [](const TolerantFieldReader& read, SystemQuotesRec& q) {
                           ReadMaterialQuoteFields(read, q);
                       });
    }
    if (choices.labor) {
        importLines(
            db, QStringLiteral("Labor"), doc.Labor, SavedLaborRowCount,
            [](const TolerantFieldReader& read, LaborListItem& l) { ReadLaborLineFields(read, l); },
            [](LaborListItem& l) { ClearLaborLine(l); });
        importFirstRow(db, QStringLiteral("SystemQuotes"), doc.SystemQuotes,
                       [](const TolerantFieldReader& read, SystemQuotesRec& q) {
                           ReadLaborQuoteFields(read, q);
                       });
    }
    if (choices.footnotes)
        importFootnotes(db, QStringLiteral("FootNotes"), doc.FootNotes, doc.NumOfFootnotes);
    if (choices.accessoryFootnotes)
        importFootnotes(db, QStringLiteral("AccRptFootNotes"), doc.AccRptFootNotes,
                        doc.NumOfAccRptFootnotes);
}

// The totals are the project's own for what it now holds, as the windows
// store them after such a change, never the source's.
void storeImportedTotals(ProjectDocument& project, const ImportChoices& choices)
{
    if (choices.materials)
        StoreMaterialTotals(std::span<const MaterialRec>(project.Materials), project);
    if (choices.labor)
        StoreLaborTotals(project);
    if (choices.systems) {
        for (int s = 0; s < NumberOfSystems; ++s)
            CountImportedUnits(s, project);
        StoreEquipmentTotals(project);
    }
}

} // namespace

QString NotAProjectFileMessage()
{
    return QStringLiteral("This is not a properly formatted Tallix for Windows Project File.");
}

ImportResult ImportProjectFileData(const QString& fileName, const ImportChoices& choices)
{
    ImportResult result;
    {
        auto db = openSource(fileName);
        if (!db) {
            result.error = NotAProjectFileMessage();
            return result;
        }
        const ProjectDocument before = gvProject;
        ProjectDocument imported = gvProject;
        importBlocks(*db, imported, choices);
        // Priced on a copy first: an import that would take a figure of the
        // job beyond the largest amount changes nothing.
        ProjectDocument priced = imported;
        storeImportedTotals(priced, choices);
        if (const PriceChangeCheck check = CheckPriceChange(before, priced); check.refused()) {
            result.error = QStringLiteral("Nothing was imported from %1.  %2")
                               .arg(fileName.trimmed(), check.refusal);
            return result;
        }
        gvProject = std::move(imported);
        storeImportedTotals(gvProject, choices);
        result.imported = true;
        result.changed = !(gvProject == before);
    }
    if (result.changed)
        gvProjectChanged = true;
    if (!gvMaterialsLoaded) {
        result.materialsAttempted = true;
        result.materials = LoadMaterialsDatabase();
    }
    return result;
}

QString DefaultImportSource()
{
    const QString recent =
        ReadIniString(QStringLiteral("RecentFiles"), QStringLiteral("File0"), gvIniFileName);
    return FileExists(recent) ? recent : QString();
}

// ---- Preview ---------------------------------------------------------------

namespace {

// A stored value as a grid or a preview line shows it: a Null as nothing,
// a number in its format (the shortest form without one), a text trimmed.
QString shown(const QVariant& value, const QString& numberFormat = QString(), bool amount = false)
{
    if (value.isNull())
        return {};
    if (numberFormat.isEmpty())
        return value.toString().trimmed();
    // An amount is shown to the cent at any size; another number (hours, a
    // quantity) as the single it was saved as.
    if (amount || numberFormat == QLatin1String("Currency")) {
        Money amount = 0.0;
        return ReadStoredValue(value, amount) ? FormatNumber(RoundMoney(amount), numberFormat)
                                              : QString();
    }
    float number = 0.0F;
    return ReadStoredValue(value, number) ? FormatNumber(number, numberFormat) : QString();
}

const QString kGeneral = QStringLiteral("General Number");
const QString kCurrency = QStringLiteral("Currency");

// The first row of a general table as one line: each piece is a literal text
// or, in braces, a column whose value is shown there.
QString previewLine(Database& db, const QString& table, const QStringList& pieces)
{
    ProjectTableReader reader(db, table);
    if (!reader.next())
        return {};
    QString line;
    for (const QString& piece : pieces) {
        if (piece.startsWith(QLatin1Char('{'))) {
            const QString column = piece.mid(1, piece.size() - 2);
            const bool rate = column == QLatin1String("LaborRate");
            line += shown(reader.value(column), rate ? kGeneral : QString(), rate);
        } else {
            line += piece;
        }
    }
    return line;
}

// The rows of a table in stored order: each column with its number format
// (empty for a text).
std::vector<QStringList> previewRows(Database& db, const QString& table,
                                     const std::vector<std::pair<QString, QString>>& columns)
{
    std::vector<QStringList> rows;
    ProjectTableReader reader(db, table);
    while (reader.next()) {
        QStringList row;
        for (const auto& [column, format] : columns)
            row << shown(reader.value(column), format);
        rows.push_back(row);
    }
    return rows;
}

// The unit columns of the systems grid: manufacturer, model number, type,
// quantity and description of each unit, each with its unit's prefix.
const char* const kUnits[] = {"CLG", "HTG", "WH"};
const char* const kUnitFields[] = {"Manuf", "ModelNum", "ModelType", "ModelQty", "ModelDesc"};

QStringList systemCaptions()
{
    QStringList captions = {QStringLiteral("Sys Num")};
    for (const char* unit : kUnits) {
        for (const char* field : kUnitFields)
            captions << QStringLiteral("%1 %2").arg(QLatin1String(unit), QLatin1String(field));
    }
    return captions;
}

std::vector<QStringList> previewSystems(Database& db)
{
    for (const char* unit : kUnits) {
        if (!db.hasTable(QLatin1String(unit) + QStringLiteral("ModelData")))
            return {};
    }
    QStringList select = {QStringLiteral("CLGModelData.SystemNumber")};
    QStringList formats = {kGeneral};
    for (const char* unit : kUnits) {
        for (const char* field : kUnitFields) {
            select
                << QStringLiteral("%1ModelData.%2").arg(QLatin1String(unit), QLatin1String(field));
            formats << (QLatin1String(field) == QLatin1String("ModelQty") ? kGeneral : QString());
        }
    }
    // One row for each system number that all three unit tables hold.
    QSqlQuery query = db.query(
        QStringLiteral("SELECT %1 FROM (CLGModelData INNER JOIN HTGModelData ON "
                       "CLGModelData.SystemNumber = HTGModelData.SystemNumber) INNER JOIN "
                       "WHModelData ON HTGModelData.SystemNumber = WHModelData.SystemNumber "
                       "ORDER BY CLGModelData.rowid, HTGModelData.rowid, WHModelData.rowid")
            .arg(select.join(QStringLiteral(", "))));
    std::vector<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < select.size(); ++i)
            row << shown(query.value(i), formats[i]);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

QString UnreadablePreviewMessage()
{
    return QStringLiteral("This project file is corrupted and unusable.");
}

ImportPreview ReadImportPreview(const QString& fileName)
{
    ImportPreview preview;
    preview.materials.captions = {QStringLiteral("Item Qty"), QStringLiteral("Description"),
                                  QStringLiteral("Sale Price")};
    preview.labor.captions = {QStringLiteral("Qty Hrs"), QStringLiteral("Labor Description"),
                              QStringLiteral("Labor Price")};
    preview.footnotes.captions = {QStringLiteral("Name")};
    preview.accessoryFootnotes.captions = {QStringLiteral("Name")};
    preview.systems.captions = systemCaptions();

    auto db = openSource(fileName);
    if (!db)
        return preview;
    preview.readable = true;
    preview.project = previewLine(*db, kProjectTable,
                                  {"{Title}", "; ", "Designed by: ", "{DesignedBy}", "; ",
                                   "Date:", "{Date}", "; ", "Labor Rate:", "{LaborRate}", "; "});
    preview.client = previewLine(*db, QStringLiteral("GPDClientFormat"),
                                 {"{Name}", "; ", "Address: ", "{Address}", "; ", "{CityStateZip}",
                                  "; ", "Phone:", "{Phone}", "; ", "Fax:", "{Fax}", "; "});
    preview.company = previewLine(*db, QStringLiteral("GPDCompanyFormat"),
                                  {"{Name}", "; ", "Company Rep: ", "{Representative}", "; ",
                                   "Address: ", "{Address}", "; ", "{CityStateZip}", "; ",
                                   "Phone:", "{Phone}", "; ", "Fax:", "{Fax}", "; "});
    preview.materials.rows =
        previewRows(*db, QStringLiteral("Materials"),
                    {{"ItemQty", "Standard"}, {"Description", ""}, {"SalePrice", kCurrency}});
    preview.labor.rows =
        previewRows(*db, QStringLiteral("Labor"),
                    {{"QtyHrs", kGeneral}, {"LaborDescription", ""}, {"LaborPrice", kCurrency}});
    preview.footnotes.rows = previewRows(*db, QStringLiteral("FootNotes"), {{"Name", ""}});
    preview.accessoryFootnotes.rows =
        previewRows(*db, QStringLiteral("AccRptFootNotes"), {{"Name", ""}});
    preview.systems.rows = previewSystems(*db);
    return preview;
}
