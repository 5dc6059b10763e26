#include "project/ProjectFields.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"

#include "settings/Globals.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "values/MessageText.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <array>
#include <limits>
#include <vector>

namespace {

// Why a file could not be read; the first failure ends the load.
struct ReadError
{
    QString text;
};

// One column into one field; a failure names the table and the column.
struct RowReader
{
    const ProjectTableReader& reader;
    std::optional<ReadError>& error;

    template <typename T> void operator()(const char* column, T& target) const
    {
        if (error)
            return;
        if (!ReadStoredField(reader, column, target))
            error = ReadError{
                QStringLiteral(
                    "the column %1 of the table %2 holds no value or a value out of range.")
                    .arg(QString::fromLatin1(column), reader.table())};
    }
};

// Opens a table the load cannot do without: it must exist and hold every
// column the load reads. Asked again after its rows, it tells whether they
// stopped at a row that cannot be read.
std::optional<ReadError> requireTable(const ProjectTableReader& reader,
                                      const QStringList& columns = {})
{
    if (!reader.exists()) {
        if (!reader.failure().isEmpty())
            return ReadError{reader.failure() + QLatin1Char('.')};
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

// The general data is read tolerantly: an empty table or an unreadable
// column leaves just those fields as they were; a table whose row cannot be
// read is an error. Each table must be there with every column the save
// writes, so that a file that opens can be saved; only the company's
// identification number, which files of an older layout lack, is added by
// the load.
std::optional<ReadError> readGeneralData(Database& db, ProjectDocument& doc, bool& companyIdMissing)
{
    for (const QString& table :
         {QStringLiteral("GPDProjectFormat"), QStringLiteral("GPDClientFormat"),
          QStringLiteral("GPDCompanyFormat")}) {
        QStringList columns = fieldNames(table);
        columns.removeAll(QStringLiteral("CompanyIDNumber"));
        const ProjectTableReader reader(db, table);
        if (auto error = requireTable(reader, columns))
            return error;
    }
    doc.GPDProjectFormat.ProgramVersion = gvVersionText;
    // gvNumOfFootnotes is taken from the rows of FootNotes, so a stored
    // count that disagrees with them cannot hide or invent footnotes.
    for (const QString& failure :
         {ReadProjectBlock(db, doc.GPDProjectFormat), ReadClientBlock(db, doc.GPDClientFormat),
          ReadCompanyBlock(db, doc.GPDCompanyFormat, &companyIdMissing)}) {
        if (!failure.isEmpty())
            return ReadError{failure + QLatin1Char('.')};
    }
    return std::nullopt;
}

std::optional<ReadError> readSystemQuotes(Database& db, SystemQuotesRec& q)
{
    ProjectTableReader reader(db, QStringLiteral("SystemQuotes"));
    if (auto error = requireTable(reader, fieldNames(reader.table())))
        return error;
    if (!reader.next())
        return requireTable(reader).value_or(
            ReadError{QStringLiteral("the table SystemQuotes holds no row.")});
    std::optional<ReadError> error;
    const RowReader read{reader, error};
    ReadEquipmentQuoteFields(read, q);
    ReadMaterialQuoteFields(read, q);
    ReadLaborQuoteFields(read, q);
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
    ProjectTableReader reader(db, table);
    if (auto error = requireTable(reader, columns))
        return error;
    bool anyRow = false;
    while (reader.next()) {
        anyRow = true;
        qint16 systemNumber = 0;
        if (!ReadStoredValue(reader.value("SystemNumber"), systemNumber))
            continue; // a row without a system number belongs to no system
        if (systemNumber < 1 || systemNumber > NumberOfSystems)
            continue;
        std::optional<ReadError> error;
        const RowReader read{reader, error};
        readRow(read, records[static_cast<std::size_t>(systemNumber - 1)]);
        if (error)
            return error;
    }
    if (auto error = requireTable(reader))
        return error;
    if (!anyRow)
        return ReadError{QStringLiteral("the table %1 holds no rows.").arg(table)};
    return std::nullopt;
}

std::optional<ReadError> readSystems(Database& db, ProjectDocument& doc)
{
    // The list prices come from the list discounts as the file holds them,
    // in double precision.
    std::array<StoredListDiscounts, NumberOfSystems> discounts;
    for (std::size_t i = 0; i < discounts.size(); ++i) {
        const ModelInfoRec& m = doc.ModelInfo[i];
        discounts[i] = {m.CLGModelListDiscount, m.HTGModelListDiscount, m.WHModelListDiscount};
    }
    if (auto error =
            readPerSystem(db, QStringLiteral("ModelInfo"), fieldNames(QStringLiteral("ModelInfo")),
                          doc.ModelInfo, [&](const RowReader& read, ModelInfoRec& m) {
                              ReadModelInfoFields(read, m);
                              StoredListDiscounts& held =
                                  discounts[static_cast<std::size_t>(&m - doc.ModelInfo.data())];
                              read("CLGModelListDiscount", held.cooling);
                              read("HTGModelListDiscount", held.heating);
                              read("WHModelListDiscount", held.waterHeater);
                          }))
        return error;
    // A list price no number holds comes of a sale price far beyond the
    // largest amount: it reads as more than any amount, so that the unit is
    // set aside and named with the others beyond the limit rather than the
    // file refused.
    for (std::size_t i = 0; i < discounts.size(); ++i) {
        ModelInfoRec& m = doc.ModelInfo[i];
        m.CLGLDPrice = m.HTGLDPrice = m.WHLDPrice = std::numeric_limits<Money>::infinity();
        CalcModelLDPrices(m, discounts[i]);
    }

    // Every field the save writes comes back, the systems chosen for the
    // existing operating costs and the water heater's costs included.
    if (auto error = readPerSystem(db, QStringLiteral("SystemInfo"),
                                   fieldNames(QStringLiteral("SystemInfo")), doc.SystemInfo,
                                   [](const RowReader& read, SystemInfoRec& s) {
                                       ReadOperatingCostFields(read, s);
                                       read("CLGSystemSelected", s.CLGSystemSelected);
                                       read("HTGSystemSelected", s.HTGSystemSelected);
                                       read("WHOpCostforSystem", s.WHOpCostforSystem);
                                       read("WHSystemSelected", s.WHSystemSelected);
                                       read("WHProposedOpCost", s.WHProposedOpCost);
                                       read("WHOpCostSavings", s.WHOpCostSavings);
                                   }))
        return error;

    if (auto error = readPerSystem(
            db, QStringLiteral("CLGModelData"), fieldNames(QStringLiteral("CLGModelData")),
            doc.CLGModelData,
            [](const RowReader& read, CLGModelRec& r) { ReadCLGModelFields(read, r); }))
        return error;
    if (auto error = readPerSystem(
            db, QStringLiteral("HTGModelData"), fieldNames(QStringLiteral("HTGModelData")),
            doc.HTGModelData,
            [](const RowReader& read, HTGModelRec& r) { ReadHTGModelFields(read, r); }))
        return error;
    return readPerSystem(db, QStringLiteral("WHModelData"),
                         fieldNames(QStringLiteral("WHModelData")), doc.WHModelData,
                         [](const RowReader& read, WHModelRec& r) { ReadWHModelFields(read, r); });
}

// The rows of a table of lines come back packed from line 0 in stored order,
// as many as the job keeps; lines past the rows keep their values. Rows past
// those are lines the job does not keep: they are left unread, as far as
// they can be read into `unread` for the user to be told of them.
template <typename Line, std::size_t N, typename ReadFields>
std::optional<ReadError> readLines(Database& db, const QString& table, std::array<Line, N>& lines,
                                   std::size_t kept, std::vector<Line>& unread, qint64& more,
                                   ReadFields readFields)
{
    ProjectTableReader reader(db, table);
    if (auto error = requireTable(reader, fieldNames(reader.table())))
        return error;
    for (std::size_t k = 0; k < kept && reader.next(); ++k) {
        std::optional<ReadError> error;
        readFields(RowReader{reader, error}, lines[k]);
        if (error)
            return error;
    }
    ReadLinesLeftUnread(reader, unread, more, readFields);
    return requireTable(reader);
}

std::optional<ReadError> readMaterials(Database& db, ProjectDocument& doc, LinesLeftUnread& unread)
{
    return readLines(db, QStringLiteral("Materials"), doc.Materials, SavedMaterialLineCount,
                     unread.materials, unread.moreMaterials,
                     [](const auto& read, MaterialRec& m) { ReadMaterialLineFields(read, m); });
}

std::optional<ReadError> readLabor(Database& db, ProjectDocument& doc, LinesLeftUnread& unread)
{
    return readLines(db, QStringLiteral("Labor"), doc.Labor, SavedLaborRowCount, unread.labor,
                     unread.moreLabor,
                     [](const auto& read, LaborListItem& l) { ReadLaborLineFields(read, l); });
}

// Reads every row of a footnote table; the array gets one spare blank entry
// past the last footnote, and the count is the number of rows read.
std::optional<ReadError> readFootnotes(Database& db, const QString& table,
                                       std::vector<FootnoteRec>& notes, qint16& count)
{
    ProjectTableReader reader(db, table);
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
    if (auto error = requireTable(reader))
        return error;
    count = static_cast<qint16>(read.size());
    read.emplace_back();
    notes = std::move(read);
    return std::nullopt;
}

LoadProjectResult unreadable(const QString& fileName, const QString& why)
{
    LoadProjectResult result;
    result.status = LoadProjectStatus::Unreadable;
    result.error = QStringLiteral("The file %1 cannot be opened as a TALLIX project: %2")
                       .arg(QuotedName(fileName), why);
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
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return unreadable(fileName, QStringLiteral("it is a folder, not a file."));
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
    LinesLeftUnread unread;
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
        // No value longer than any field keeps is read, by the check either.
        LimitValueSize(db->handle(), LargestProjectCell);
        // A damaged page would otherwise read as a table without rows or
        // with fewer rows, and the project would open with parts missing.
        if (!db->damage().isEmpty())
            return unreadable(fileName, QStringLiteral("it is damaged."));

        std::optional<ReadError> error = readGeneralData(*db, loaded, companyIdMissing);
        if (!error)
            error = readSystemQuotes(*db, loaded.SystemQuotes);
        if (!error)
            error = readSystems(*db, loaded);
        if (!error)
            error = readMaterials(*db, loaded, unread);
        if (!error)
            error = readLabor(*db, loaded, unread);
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
    result.unread = std::move(unread);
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
