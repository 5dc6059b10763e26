#include "projectimport/ProjectImport.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "labor/LaborWindowLayout.h"
#include "pricing/AmountsFromFiles.h"
#include "pricing/JobPrices.h"
#include "pricing/JobTotals.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/ModelClearing.h"
#include "pricing/PriceLimits.h"
#include "pricing/ReadJob.h"
#include "project/ModelDatabaseName.h"
#include "project/Project.h"
#include "project/ProjectFields.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "values/FileHelpers.h"
#include "values/Values.h"
#include "values/MessageText.h"

#include <QSqlError>
#include <QSqlQuery>

#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

QString gvImportSourcePath;

namespace {

// The table every project file has and no other database of the program.
const QString kProjectTable = QStringLiteral("GPDProjectFormat");

// Opens the source read-only; nullptr when it is no project file or a
// damaged one, whose lines would come over only in part. No value longer
// than any field keeps is read from it.
std::unique_ptr<Database> openSource(const QString& fileName)
{
    auto db = Database::open(fileName.trimmed(), Database::Mode::ReadOnly);
    if (db)
        LimitValueSize(db->handle(), LargestProjectCell);
    if (db && (!db->hasTable(kProjectTable) || !db->damage().isEmpty()))
        db.reset();
    return db;
}

// The first failure of the readers of an import: the table whose row cannot
// be read ends the import, and the open project stays as it was.
class ImportFailure
{
public:
    void note(const QString& failure)
    {
        if (m_text.isEmpty())
            m_text = failure;
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The first row of a table read into a record; nothing when it has none.
template <typename Record, typename ReadFields>
void importFirstRow(Database& db, const QString& table, Record& record, ReadFields readFields,
                    ImportFailure& failure)
{
    ProjectTableReader reader(db, table);
    readFields(TolerantFieldReader{reader, reader.exists() && reader.next()}, record);
    failure.note(reader.failure());
}

// Each row whose SystemNumber is 1 to 5 goes to that system's record; rows
// with any other number or none are passed over.
template <typename Record, typename ReadFields>
void importPerSystem(Database& db, const QString& table,
                     std::array<Record, NumberOfSystems>& records, ReadFields readFields,
                     ImportFailure& failure)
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
    failure.note(reader.failure());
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

void importSystems(Database& db, ProjectDocument& doc, ImportFailure& failure)
{
    // The systems bring the source's "Profit (%)" and tax rate, and its Model
    // row as File > Open reads it (takeSourcesModelRow); the tax and totals
    // are worked out for what the job then holds, never taken from the
    // source, whose totals are those of its own lines.
    importFirstRow(
        db, QStringLiteral("SystemQuotes"), doc.SystemQuotes,
        [](const TolerantFieldReader& read, SystemQuotesRec& q) {
            read("TotalGrossMargin", q.TotalGrossMargin);
            read("TaxPercentage", q.TaxPercentage);
        },
        failure);
    importPerSystem(
        db, QStringLiteral("ModelInfo"), doc.ModelInfo,
        [](const TolerantFieldReader& read, ModelInfoRec& m) {
            ReadModelInfoFields(read, m);
            CalcModelLDPrices(m);
        },
        failure);
    importPerSystem(
        db, QStringLiteral("SystemInfo"), doc.SystemInfo,
        [](const TolerantFieldReader& read, SystemInfoRec& s) { ReadOperatingCostFields(read, s); },
        failure);
    // A unit takes the source's model database only where that file exists.
    const auto unitRow = [](auto readFields) {
        return [readFields](const TolerantFieldReader& read, auto& unit) {
            const QString own = unit.DB.text();
            readFields(read, unit);
            takeDatabaseThatExists(unit.DB, own);
        };
    };
    importPerSystem(db, QStringLiteral("CLGModelData"), doc.CLGModelData,
                    unitRow([](const TolerantFieldReader& read, CLGModelRec& r) {
                        ReadCLGModelFields(read, r);
                    }),
                    failure);
    importPerSystem(db, QStringLiteral("HTGModelData"), doc.HTGModelData,
                    unitRow([](const TolerantFieldReader& read, HTGModelRec& r) {
                        ReadHTGModelFields(read, r);
                    }),
                    failure);
    importPerSystem(
        db, QStringLiteral("WHModelData"), doc.WHModelData,
        unitRow([](const TolerantFieldReader& read, WHModelRec& r) { ReadWHModelFields(read, r); }),
        failure);
}

// The source's rows replace the lines from the first on, as many as the
// project keeps in its file; the lines past them are cleared, so the project
// holds the source's lines and no others. Rows past those the project keeps
// are left unread, into `unread` and `more` for the user to be told of them.
// A source without the table leaves the lines as they are.
template <typename Line, std::size_t N, typename ReadFields, typename Clear>
void importLines(Database& db, const QString& table, std::array<Line, N>& lines, std::size_t kept,
                 std::vector<Line>& unread, qint64& more, ReadFields readFields, Clear clear,
                 ImportFailure& failure)
{
    ProjectTableReader reader(db, table);
    failure.note(reader.failure());
    if (!reader.exists())
        return;
    std::size_t k = 0;
    for (; k < kept && reader.next(); ++k)
        readFields(TolerantFieldReader{reader}, lines[k]);
    ReadLinesLeftUnread(reader, unread, more, readFields);
    failure.note(reader.failure());
    for (; k < N; ++k)
        clear(lines[k]);
}

// The footnotes of a table with one spare blank entry past the last; the
// count is the number of rows taken.
void importFootnotes(Database& db, const QString& table, std::vector<FootnoteRec>& notes,
                     qint16& count, ImportFailure& failure)
{
    ProjectTableReader reader(db, table);
    failure.note(reader.failure());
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
    failure.note(reader.failure());
    count = static_cast<qint16>(rows.size());
    rows.emplace_back();
    notes = std::move(rows);
}

// Returns why the source cannot be read, or an empty text. The lines of the
// source past those the project keeps are left unread, into `unread`.
QString importBlocks(Database& db, ProjectDocument& doc, const ImportChoices& choices,
                     LinesLeftUnread& unread)
{
    ImportFailure failure;
    if (choices.project) {
        doc.GPDProjectFormat.ProgramVersion = gvVersionText;
        const QString ownDatabase = doc.GPDProjectFormat.DefaultDB.text();
        failure.note(ReadProjectBlock(db, doc.GPDProjectFormat));
        if (!ModelDatabaseExists(doc.GPDProjectFormat.DefaultDB.text()))
            doc.GPDProjectFormat.DefaultDB = ownDatabase;
    }
    if (choices.client)
        failure.note(ReadClientBlock(db, doc.GPDClientFormat));
    if (choices.company)
        failure.note(ReadCompanyBlock(db, doc.GPDCompanyFormat));
    if (choices.systems)
        importSystems(db, doc, failure);
    if (choices.materials) {
        importLines(
            db, QStringLiteral("Materials"), doc.Materials, SavedMaterialLineCount,
            unread.materials, unread.moreMaterials,
            [](const TolerantFieldReader& read, MaterialRec& m) {
                ReadMaterialLineFields(read, m);
            },
            [](MaterialRec& m) { m = MaterialRec{}; }, failure);
    }
    if (choices.labor) {
        importLines(
            db, QStringLiteral("Labor"), doc.Labor, SavedLaborRowCount, unread.labor,
            unread.moreLabor,
            [](const TolerantFieldReader& read, LaborListItem& l) { ReadLaborLineFields(read, l); },
            [](LaborListItem& l) { ClearLaborLine(l); }, failure);
    }
    if (choices.footnotes)
        importFootnotes(db, QStringLiteral("FootNotes"), doc.FootNotes, doc.NumOfFootnotes,
                        failure);
    if (choices.accessoryFootnotes)
        importFootnotes(db, QStringLiteral("AccRptFootNotes"), doc.AccRptFootNotes,
                        doc.NumOfAccRptFootnotes, failure);
    return failure.text();
}

// The Model row the systems brought from a source read whole stays where it
// follows the units the job now holds (a price typed into the source's row,
// say); otherwise it is derived from them.
void deriveModelRow(ProjectDocument& job, bool rowBrought)
{
    if (!rowBrought || !RowFollowsItsLines(job, QuoteRow::Model))
        RecomputeEquipmentTotals(job);
}

// The totals are the project's own for what it now holds, as the windows
// store them after such a change, never the source's. A store that would
// take a figure beyond the largest amount is refused: its refusal is
// returned, and the project is left part-way. Otherwise the first note of
// the job's "Profit (%)" a store gave is returned (a later store prices
// with the "Profit (%)" the first one left). `taxedBefore` is whether the
// project taxed labour before the import; `rowBrought`, whether the systems
// brought the Model row of a source read whole.
PriceChangeCheck storeImportedTotals(ProjectDocument& project, const ImportChoices& choices,
                                     bool taxedBefore, bool rowBrought)
{
    PriceChangeCheck stored;
    const auto store = [&stored](const PriceChangeCheck& check) {
        stored.refusal = check.refusal;
        if (stored.note.isEmpty())
            stored.note = check.note;
    };
    // The project block's "Tax Labor?" is the job's choice as either window
    // makes it: the job is priced again at once, keeping its "Profit (%)".
    if (project.GPDProjectFormat.TaxLabor != taxedBefore)
        store(StoreDerivedFigures(project, [](ProjectDocument&) {}));
    if (choices.materials && !stored.refused())
        store(StoreMaterialTotals(KeptMaterialLines(project), project));
    if (choices.labor && !stored.refused())
        store(StoreLaborTotals(project));
    if (choices.systems && !stored.refused()) {
        for (int s = 0; s < NumberOfSystems; ++s)
            CountImportedUnits(s, project);
        store(StoreDerivedFigures(
            project, [rowBrought](ProjectDocument& job) { deriveModelRow(job, rowBrought); }));
    }
    return stored;
}

// The totals storeImportedTotals would store, worked out on a copy whatever
// they come to, so that a check of the copy names the first figure the import
// would take beyond the largest amount (a line before the row it makes).
void deriveImportedTotals(ProjectDocument& copy, const ImportChoices& choices, bool rowBrought)
{
    if (choices.materials)
        PutMaterialTotals(KeptMaterialLines(copy), copy);
    if (choices.labor)
        PutLaborTotals(copy);
    if (choices.systems) {
        for (int s = 0; s < NumberOfSystems; ++s)
            CountImportedUnits(s, copy);
        deriveModelRow(copy, rowBrought);
    }
    WorkOutJobPrices(copy);
}

// The source's price totals as its file holds them and as File > Open reads
// them (ReadJob): its rows kept where they follow its units and lines, else
// worked out again, and the "Profit (%)" the read leaves it (the one it
// stores, or the one its total makes where a "Profit (%)" of 100 or more
// prices nothing). None when the source cannot be read whole.
struct SourceTotals
{
    SystemQuotesRec held;
    SystemQuotesRec opened;
};
std::optional<SourceTotals> sourceAsOpened(const QString& fileName)
{
    ProjectDocument source;
    InitializeProjectDocument(source);
    const LoadProjectResult loaded = LoadProject(source, fileName);
    if (!loaded.loaded())
        return std::nullopt;
    const ReadJobMend read = ReadJob(source, loaded.unread);
    return SourceTotals{read.held, source.SystemQuotes};
}

// The systems bring the source's Model row and "Profit (%)" as File > Open
// reads them.
void takeSourcesModelRow(ProjectDocument& job, const SystemQuotesRec& opened)
{
    const QuoteRowFields f = FieldsOf(QuoteRow::Model);
    SystemQuotesRec& q = job.SystemQuotes;
    for (Money SystemQuotesRec::*money : {f.dealerCost, f.dealerOverride, f.salePrice, f.listPrice})
        q.*money = opened.*money;
    for (double SystemQuotesRec::*percent : {f.grossMargin, f.priceMarkup, f.listDiscount})
        q.*percent = opened.*percent;
    q.TotalGrossMargin = opened.TotalGrossMargin;
}

// A "Profit (%)" of the source that File > Open sets aside (100 or more, which
// prices nothing) is named as File > Open names it: the one the file holds
// and the one the job now has.
void tellSourcesProfit(ReadJobMend& read, const SourceTotals& source)
{
    if (ShownPercent(source.held.TotalGrossMargin) == ShownPercent(source.opened.TotalGrossMargin))
        return;
    read.held.TotalGrossMargin = source.held.TotalGrossMargin;
    read.profitTold = true;
    read.figuresAstray = true;
}

// The parts of the project the chosen blocks take from the source.
ReadParts readParts(const ImportChoices& choices)
{
    ReadParts parts = ReadParts::none();
    if (choices.systems)
        parts.systems.fill(true);
    if (choices.materials)
        parts.endMaterialLine = SavedMaterialLineCount;
    if (choices.labor)
        parts.endLaborLine = SavedLaborRowCount;
    parts.laborRate = choices.project;
    // The tax rate comes with the systems' price totals.
    parts.taxRate = choices.systems;
    return parts;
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
        LinesLeftUnread unread;
        if (const QString failure = importBlocks(*db, imported, choices, unread);
            !failure.isEmpty()) {
            result.error = UnreadableSourceMessage(failure);
            return result;
        }
        std::optional<SourceTotals> source;
        if (choices.systems)
            source = sourceAsOpened(fileName.trimmed());
        if (source)
            takeSourcesModelRow(imported, source->opened);
        // What the source brought passes the rule every reader keeps; the
        // totals are worked out again below.
        ReadJobMend read = ReadJob(imported, readParts(choices), before, std::move(unread));
        if (source)
            tellSourcesProfit(read, *source);
        // Priced on a copy first: an import that would take a figure of the
        // job beyond the largest amount changes nothing.
        ProjectDocument priced = imported;
        deriveImportedTotals(priced, choices, source.has_value());
        QString refusal = CheckPriceChange(before, priced).refusal;
        if (refusal.isEmpty()) {
            gvProject = std::move(imported);
            // The stores hold the limit themselves as well.
            const PriceChangeCheck stored = storeImportedTotals(
                gvProject, choices, before.GPDProjectFormat.TaxLabor, source.has_value());
            refusal = stored.refusal;
            if (stored.refused())
                gvProject = before;
            else
                result.note = stored.note;
        }
        if (!refusal.isEmpty()) {
            result.error = QStringLiteral("Nothing was imported from %1.  %2")
                               .arg(QuotedName(fileName.trimmed()), refusal);
            result.refused = true;
            return result;
        }
        result.imported = true;
        result.changed = !(gvProject == before);
        result.read =
            ReadJobMessage({ReadFile::Kind::Project, fileName.trimmed()}, gvProject, read);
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

// A text column of the reader's current row, as wide as the column is
// declared in a project file, trimmed; a Null as nothing.
QString shownText(const ProjectTableReader& reader, const QString& table, const QString& column)
{
    const qsizetype width = DeclaredTextWidth(table, column);
    if (width == 0)
        return shown(reader.value(column));
    return reader.fieldText(column, width).value_or(QString()).trimmed();
}

// The first row of a general table as one line: each piece is a literal text
// or, in braces, a column whose value is shown there, a text as wide as its
// column is declared.
QString previewLine(Database& db, const QString& table, const QStringList& pieces,
                    ImportFailure& failure)
{
    ProjectTableReader reader(db, table);
    if (!reader.next()) {
        failure.note(reader.failure());
        return {};
    }
    QString line;
    for (const QString& piece : pieces) {
        if (piece.startsWith(QLatin1Char('{'))) {
            const QString column = piece.mid(1, piece.size() - 2);
            if (column == QLatin1String("LaborRate"))
                line += shown(reader.value(column), kGeneral, true);
            else
                line += shownText(reader, table, column);
        } else {
            line += piece;
        }
    }
    return line;
}

// The rows of a table in stored order: each column with its number format
// (empty for a text, shown as wide as its column is declared).
std::vector<QStringList> previewRows(Database& db, const QString& table,
                                     const std::vector<std::pair<const char*, QString>>& columns,
                                     ImportFailure& failure)
{
    std::vector<QStringList> rows;
    ProjectTableReader reader(db, table);
    while (reader.next()) {
        QStringList row;
        for (const auto& [column, format] : columns)
            row << (format.isEmpty() ? shownText(reader, table, QLatin1String(column))
                                     : shown(reader.value(column), format));
        rows.push_back(row);
    }
    failure.note(reader.failure());
    return failure.text().isEmpty() ? rows : std::vector<QStringList>();
}

// The lines of a table in stored order, each as the import brings it in
// (`bringIn`, the rule of every reader: SetAsideMaterialLine,
// SetAsideLaborLine): its quantity or hours and its price (`figures`) beside
// its description, shown as wide as its column is declared.
template <typename Line, typename ReadFields, typename BringIn, typename Figures>
std::vector<QStringList> previewLines(Database& db, const QString& table, const char* description,
                                      ReadFields readFields, BringIn bringIn, Figures figures,
                                      ImportFailure& failure)
{
    std::vector<QStringList> rows;
    ProjectTableReader reader(db, table);
    for (int k = 0; reader.next(); ++k) {
        Line line;
        readFields(TolerantFieldReader{reader}, line);
        bringIn(line, k);
        const auto [quantity, price] = figures(line);
        rows.push_back({quantity, shownText(reader, table, QLatin1String(description)), price});
    }
    failure.note(reader.failure());
    return failure.text().isEmpty() ? rows : std::vector<QStringList>();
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

std::vector<QStringList> previewSystems(Database& db, ImportFailure& failure)
{
    for (const char* unit : kUnits) {
        const QString table = QLatin1String(unit) + QStringLiteral("ModelData");
        if (!db.hasTable(table))
            return {};
        // The tables are joined by SQL below; a row that cannot be read is
        // found first, naming its table.
        ProjectTableReader reader(db, table);
        while (reader.next()) {
        }
        failure.note(reader.failure());
    }
    if (!failure.text().isEmpty())
        return {};
    QStringList select = {QStringLiteral("CLGModelData.SystemNumber")};
    QStringList formats = {kGeneral};
    std::vector<qsizetype> widths = {0};
    for (const char* unit : kUnits) {
        const QString table = QLatin1String(unit) + QStringLiteral("ModelData");
        for (const char* field : kUnitFields) {
            const QString column = QStringLiteral("%1.%2").arg(table, QLatin1String(field));
            const qsizetype width = DeclaredTextWidth(table, QLatin1String(field));
            if (width > 0) {
                // Of a text only what reaches its width is read: as many
                // characters of a text as reach it in bytes of a byte value.
                select << QStringLiteral("CASE WHEN typeof(%1) IN ('text', 'blob') THEN "
                                         "substr(%1, 1, %2) ELSE %1 END")
                              .arg(column)
                              .arg(3 * width + 6);
            } else {
                select << column;
            }
            formats << (QLatin1String(field) == QLatin1String("ModelQty") ? kGeneral : QString());
            widths.push_back(width);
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
        for (int i = 0; i < select.size(); ++i) {
            const qsizetype width = widths[static_cast<std::size_t>(i)];
            row << (width > 0 ? query.value(i).toString().left(width).trimmed()
                              : shown(query.value(i), formats[i]));
        }
        rows.push_back(row);
    }
    if (query.lastError().isValid()) {
        failure.note(
            QStringLiteral("the tables CLGModelData, HTGModelData and WHModelData cannot be "
                           "read together: %1")
                .arg(query.lastError().text()));
        return {};
    }
    return rows;
}

} // namespace

QString UnreadableSourceMessage(const QString& failure)
{
    return QStringLiteral("This project file cannot be read: %1.").arg(failure);
}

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

    // A name that is not text names no file: it is named, not called damaged.
    if (HasUnreadableFileName(fileName)) {
        preview.error = UnreadableFileNameText(fileName);
        return preview;
    }
    auto db = openSource(fileName);
    if (!db) {
        preview.error = UnreadablePreviewMessage();
        return preview;
    }
    ImportFailure failure;
    ImportPreview read = preview;
    read.project = previewLine(*db, kProjectTable,
                               {"{Title}", "; ", "Designed by: ", "{DesignedBy}", "; ",
                                "Date:", "{Date}", "; ", "Labor Rate:", "{LaborRate}", "; "},
                               failure);
    read.client = previewLine(*db, QStringLiteral("GPDClientFormat"),
                              {"{Name}", "; ", "Address: ", "{Address}", "; ", "{CityStateZip}",
                               "; ", "Phone:", "{Phone}", "; ", "Fax:", "{Fax}", "; "},
                              failure);
    read.company = previewLine(*db, QStringLiteral("GPDCompanyFormat"),
                               {"{Name}", "; ", "Company Rep: ", "{Representative}", "; ",
                                "Address: ", "{Address}", "; ", "{CityStateZip}", "; ",
                                "Phone:", "{Phone}", "; ", "Fax:", "{Fax}", "; "},
                               failure);
    // A line shows what the import brings of it: a line the import takes at
    // $0.00 shows at $0.00.
    read.materials.rows = previewLines<MaterialRec>(
        *db, QStringLiteral("Materials"), "Description",
        [](const TolerantFieldReader& fields, MaterialRec& m) {
            ReadMaterialLineFields(fields, m);
        },
        [](MaterialRec& m, int k) { SetAsideMaterialLine(m, k); },
        [](const MaterialRec& m) {
            return std::pair{FormatNumber(m.ItemQty, QStringLiteral("Standard")),
                             FormatNumber(RoundMoney(m.SalePrice), kCurrency)};
        },
        failure);
    read.labor.rows = previewLines<LaborListItem>(
        *db, QStringLiteral("Labor"), "LaborDescription",
        [](const TolerantFieldReader& fields, LaborListItem& l) { ReadLaborLineFields(fields, l); },
        [](LaborListItem& l, int k) { SetAsideLaborLine(l, k); },
        [](const LaborListItem& l) {
            // Hours are kept as the single the file holds.
            return std::pair{FormatNumber(static_cast<float>(l.QtyHrs), kGeneral),
                             FormatNumber(RoundMoney(l.LaborPrice), kCurrency)};
        },
        failure);
    read.footnotes.rows = previewRows(*db, QStringLiteral("FootNotes"), {{"Name", ""}}, failure);
    read.accessoryFootnotes.rows =
        previewRows(*db, QStringLiteral("AccRptFootNotes"), {{"Name", ""}}, failure);
    read.systems.rows = previewSystems(*db, failure);
    // A file with a table that cannot be read shows nothing of itself, as
    // its import would take nothing.
    if (!failure.text().isEmpty()) {
        preview.error = UnreadableSourceMessage(failure.text());
        return preview;
    }
    read.readable = true;
    return read;
}
