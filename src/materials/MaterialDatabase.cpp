#include "materials/MaterialDatabase.h"

#include "materials/RecordMatching.h"
#include "settings/ProgramRegistrySettings.h"

#include "settings/Globals.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"
#include "values/Values.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <unordered_map>
#include <string_view>

std::vector<MaterialRec> MaterialDatabaseRecords(1);
bool gvMaterialDatabaseInUse = false;
qint16 gvNumOfMaterials = 0;
bool gvMaterialsLoaded = false;
QString gvLastGoodMaterialDatabasePath;

std::unique_ptr<Database> OpenMaterialDatabase(const QString& path, Database::Mode mode,
                                               QString* error)
{
    std::unique_ptr<Database> db = Database::open(path, mode, error);
    if (db)
        LimitValueSize(db->handle(), LargestMaterialDatabaseValue);
    return db;
}

QString MaterialDatabaseFault(const QString& path, const QString& cause)
{
    return QStringLiteral("The material database %1 cannot be loaded: %2.")
        .arg(QuotedName(path), cause);
}

QString MaterialDatabaseOpenFault(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("the file does not exist");
    if (!info.isReadable())
        return QStringLiteral("the file cannot be read");
    if (!IsSqliteFile(path))
        return QStringLiteral(
            "it is no database (a file of another kind, or its first page is damaged)");
    return QStringLiteral("its list of tables is damaged");
}

QString MaterialTableFault(Database& db, const QString& table, const QStringList& fields,
                           const QString& error)
{
    if (!db.hasTable(table))
        return QStringLiteral("it has no table %1").arg(table);
    const QStringList columns = db.columns(table);
    for (const QString& field : fields) {
        if (!columns.contains(field, Qt::CaseInsensitive))
            return QStringLiteral("the field %1 of the table %2 is missing").arg(field, table);
    }
    if (const QString longValue = db.longValue(table); !longValue.isEmpty())
        return longValue;
    if (const QString damage = DamageFound(db); !damage.isEmpty())
        return damage;
    return QStringLiteral("the table %1 cannot be read (%2)").arg(table, error.trimmed());
}

namespace {

MaterialLoadResult failed(const QString& path, int errorNumber, int location, const QString& cause)
{
    MaterialLoadResult result;
    result.ok = false;
    result.errorNumber = errorNumber;
    result.location = location;
    result.path = path;
    result.cause = cause;
    result.detail = cause;
    return result;
}

// A stored text into a record's field, as Qt's SQLite driver would give it;
// Null leaves the field blank.
template <std::size_t N> void readText(const Statement& query, int column, FixedText<N>& field)
{
    if (const std::optional<QByteArrayView> bytes = query.textBytes(column))
        field = FixedText<N>::fromUtf8(*bytes);
    else if (!query.isNull(column))
        field = query.text(column);
}

// A stored money value to the cent (one kept as a 4-byte real reads as the
// decimal it stands for); no value when it does not convert or lies beyond
// the largest amount.
std::optional<Money> toMoney(const Statement& query, int column)
{
    bool ok = false;
    const double number = query.number(column, &ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > static_cast<double>(FLT_MAX))
        return std::nullopt;
    const Money amount = SingleDecimalValue(number);
    if (!AmountInRange(amount))
        return std::nullopt;
    return RoundMoney(amount);
}

constexpr std::size_t MaxMaterials = 32767;

const QString MaterialsColumns =
    QStringLiteral("SELECT [Description], [Category], [Part Number], [UnitCst], [ListCst], rowid "
                   "FROM [Materials] ");
constexpr int RowIdColumn = 5;

// A load refused for what the file holds; `what` ends the sentence.
MaterialLoadResult refused(int errorNumber, const QString& path, const QString& what)
{
    MaterialLoadResult result = failed(path, errorNumber, 5, what);
    result.refusal = MaterialDatabaseFault(path, what);
    return result;
}

// The load refused at a row of Materials that holds a value longer than the
// connection reads; no value when none is found.
std::optional<MaterialLoadResult> longValueRefused(Database& db, const QString& path)
{
    const QString longValue = db.longValue(QStringLiteral("Materials"));
    if (longValue.isEmpty())
        return std::nullopt;
    return refused(MaterialLoadError::ReadFailed, path, longValue);
}

// The load refused at a cost of the current row (column 3 or 4) that the
// program does not take: the row's line in stored order and its item, the
// column, the figure and the largest amount.
MaterialLoadResult costRefused(Database& db, const QString& path, const Statement& row, int column)
{
    qint64 line = 0;
    {
        Statement count(db, QStringLiteral("SELECT count(*) FROM [Materials] WHERE rowid <= ?"));
        count.bindInteger(1, row.value(RowIdColumn).toLongLong());
        if (count.next())
            line = qint64(count.number(0));
    }
    FixedText<22> item;
    readText(row, 0, item);
    bool ok = false;
    const double number = row.number(column, &ok);
    QString figure = QStringLiteral("is no amount");
    if (ok && std::isfinite(number)) {
        // A figure too large for any stored cost is not written out digit by
        // digit.
        const QString amount = std::fabs(number) > double(FLT_MAX)
                                   ? QStringLiteral("more than any amount")
                                   : FormatNumber(RoundMoney(SingleDecimalValue(number)),
                                                  QStringLiteral("$#,###,##0.00"));
        QString limit = RefusedAmount(number);
        if (limit.endsWith(QLatin1Char('.')))
            limit.chop(1);
        figure = QStringLiteral("is %1.  %2").arg(amount, limit);
    }
    return refused(MaterialLoadError::Overflow, path,
                   QStringLiteral("the %1 of line %2 of the table Materials%3 %4")
                       .arg(row.columnName(column))
                       .arg(line)
                       .arg(item.isBlank()
                                ? QString()
                                : QStringLiteral(" (%1)").arg(QuotedName(item.trimmed())),
                            figure));
}

// The current row's costs (columns 3 and 4), 0 for Null; the failure when
// one is out of range.
std::optional<MaterialLoadResult> readCosts(Database& db, const QString& path,
                                            const Statement& query, Money& unitCost,
                                            Money& listCost)
{
    for (const auto& [column, cost] : {std::pair{3, &unitCost}, std::pair{4, &listCost}}) {
        if (query.isNull(column))
            continue;
        const auto value = toMoney(query, column);
        if (!value)
            return costRefused(db, path, query, column);
        *cost = *value;
    }
    return std::nullopt;
}

// Two texts in SQLite's NOCASE order: the UTF-8 bytes compared as unsigned
// numbers with only the ASCII letters folded, a zero byte ending the
// comparison, then the shorter one first.
int compareNoCase(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : int(byte);
    };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int left = fold(a[i]);
        const int right = fold(b[i]);
        if (left != right)
            return left - right;
        if (left == 0)
            break;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The rows in the order of ORDER BY [Category] COLLATE NOCASE, [Description]
// COLLATE NOCASE, rowid, read in their rowid order and sorted here, which
// takes a fraction of SQLite's sort, with the spare blank entry past the
// last record. No value when the table holds what only SQL orders or reports
// (a category, description or part number that is no text, a cost out of
// range, too many rows, a failed read, a value longer than the connection
// reads): the sorted query then reads it as ever. A cost out of range refuses
// the file: `refusal` then says why.
std::optional<std::vector<MaterialRec>> readSortedHere(Database& db, const QString& path,
                                                       std::size_t expected,
                                                       std::optional<MaterialLoadResult>& refusal)
{
    Statement query(db, MaterialsColumns + QStringLiteral("ORDER BY rowid"));
    if (!query.isValid())
        return std::nullopt;

    // Each distinct category once, numbered in the order met; -1 is Null.
    std::unordered_map<std::string, int> categoryIds;
    std::vector<const std::string*> categoryTexts;
    int lastCategory = -1;
    // The descriptions and part numbers as stored, one after the other, and
    // the descriptions again with their ASCII letters folded; the texts are
    // decoded in the final order, so that the records' texts lie in memory
    // in the order they are walked.
    std::string texts;
    texts.reserve(expected * 40);
    std::string folded;
    folded.reserve(expected * 24);
    bool zeroByte = false;
    struct Row
    {
        int category = -1;
        int descriptionSize = 0;
        qsizetype description = -1; // in texts; -1 for Null
        qsizetype foldedDescription = 0;
        qsizetype partNumber = -1; // in texts; -1 for Null
        int partNumberSize = 0;
        Money unitCost = 0.0;
        Money listCost = 0.0;
    };
    // Where the text of a column went in texts; false when it is no text.
    const auto keep = [&](const Statement& row, int column, qsizetype& offset, int& size) {
        if (row.isNull(column))
            return true;
        if (!row.isText(column))
            return false;
        const QByteArrayView bytes = *row.textBytes(column);
        offset = qsizetype(texts.size());
        size = int(bytes.size());
        texts.append(bytes.data(), std::size_t(bytes.size()));
        return true;
    };
    std::vector<Row> rows;
    rows.reserve(expected);
    while (query.next()) {
        if (rows.size() >= MaxMaterials)
            return std::nullopt;
        Row& row = rows.emplace_back();
        if (query.isText(1)) {
            const QByteArrayView bytes = *query.textBytes(1);
            const std::string_view text(bytes.data(), std::size_t(bytes.size()));
            if (lastCategory < 0 || *categoryTexts[std::size_t(lastCategory)] != text) {
                const auto [entry, added] =
                    categoryIds.try_emplace(std::string(text), int(categoryTexts.size()));
                if (added)
                    categoryTexts.push_back(&entry->first);
                lastCategory = entry->second;
            }
            row.category = lastCategory;
        } else if (!query.isNull(1)) {
            return std::nullopt;
        }
        if (!keep(query, 0, row.description, row.descriptionSize) ||
            !keep(query, 2, row.partNumber, row.partNumberSize))
            return std::nullopt;
        if ((refusal = readCosts(db, path, query, row.unitCost, row.listCost)))
            return std::nullopt;
        if (row.description >= 0) {
            row.foldedDescription = qsizetype(folded.size());
            for (const char c : std::string_view(texts.data() + row.description,
                                                 std::size_t(row.descriptionSize))) {
                zeroByte = zeroByte || c == '\0';
                folded.push_back(c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c);
            }
        }
    }
    // A value longer than the connection reads is met again by the sorted
    // query, which names it.
    if (!query.error().isEmpty())
        return std::nullopt;

    // The categories ranked in their order; equal ones share a rank.
    std::vector<int> byCategory(categoryTexts.size());
    for (std::size_t i = 0; i < byCategory.size(); ++i)
        byCategory[i] = int(i);
    std::sort(byCategory.begin(), byCategory.end(), [&](int a, int b) {
        return compareNoCase(*categoryTexts[std::size_t(a)], *categoryTexts[std::size_t(b)]) < 0;
    });
    std::vector<int> rank(categoryTexts.size());
    for (std::size_t i = 0; i < byCategory.size(); ++i) {
        const auto id = std::size_t(byCategory[i]);
        rank[id] = i > 0 && compareNoCase(*categoryTexts[std::size_t(byCategory[i - 1])],
                                          *categoryTexts[id]) == 0
                       ? rank[std::size_t(byCategory[i - 1])]
                       : int(i);
    }

    const auto description = [&](const Row& row) {
        return std::string_view(folded.data() + row.foldedDescription,
                                std::size_t(row.descriptionSize));
    };
    std::vector<int> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Stable, so that equal keys keep their rowid order; Null comes first.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Row& left = rows[std::size_t(a)];
        const Row& right = rows[std::size_t(b)];
        const int leftRank = left.category < 0 ? -1 : rank[std::size_t(left.category)];
        const int rightRank = right.category < 0 ? -1 : rank[std::size_t(right.category)];
        if (leftRank != rightRank)
            return leftRank < rightRank;
        if (left.description < 0 || right.description < 0)
            return left.description < 0 && right.description >= 0;
        // Without a zero byte the folded texts compare as plain bytes.
        return (zeroByte ? compareNoCase(description(left), description(right))
                         : description(left).compare(description(right))) < 0;
    });

    const auto stored = [&](qsizetype offset, int size) {
        return QByteArrayView(texts.data() + offset, size);
    };
    std::vector<MaterialRec> sorted(rows.size() + 1);
    // Lines of one category share its padded text.
    std::vector<std::optional<FixedText<255>>> categories(categoryTexts.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Row& row = rows[std::size_t(order[i])];
        MaterialRec& record = sorted[i];
        if (row.description >= 0)
            record.Description =
                FixedText<22>::fromUtf8(stored(row.description, row.descriptionSize));
        if (row.partNumber >= 0)
            record.PartNumber = FixedText<35>::fromUtf8(stored(row.partNumber, row.partNumberSize));
        record.UnitCst = row.unitCost;
        record.ListCst = row.listCost;
        record.SalePrice = row.listCost;
        if (row.category < 0)
            continue;
        std::optional<FixedText<255>>& category = categories[std::size_t(row.category)];
        if (!category) {
            const std::string& text = *categoryTexts[std::size_t(row.category)];
            category =
                FixedText<255>::fromUtf8(QByteArrayView(text.data(), qsizetype(text.size())));
        }
        record.Category = *category;
    }
    return sorted;
}

} // namespace

MaterialLoadResult ReadMaterialsDatabase(const QString& path, std::vector<MaterialRec>& records)
{
    // Step 1: open the database.
    if (!QFileInfo(path).isFile())
        return failed(path, MaterialLoadError::FileNotFound, 1, MaterialDatabaseOpenFault(path));
    if (!QFileInfo(path).isReadable())
        return failed(path, MaterialLoadError::CannotRead, 1, MaterialDatabaseOpenFault(path));
    auto db = OpenMaterialDatabase(path, Database::Mode::ReadOnly);
    if (!db)
        return failed(path, MaterialLoadError::NotADatabase, 1, MaterialDatabaseOpenFault(path));

    // Step 2: the query.
    if (!db->hasTable(QStringLiteral("Materials")))
        return failed(path, MaterialLoadError::TableMissing, 2,
                      QStringLiteral("it has no table Materials"));
    const QStringList columns = db->columns(QStringLiteral("Materials"));
    for (const char* name : {"Description", "Category", "Part Number", "UnitCst", "ListCst"}) {
        if (!columns.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
            return failed(path, MaterialLoadError::FieldMissing, 2,
                          QStringLiteral("the field %1 of the table Materials is missing")
                              .arg(QLatin1String(name)));
    }
    std::size_t expected = 0;
    {
        Statement count(*db, QStringLiteral("SELECT count(*) FROM [Materials]"));
        if (count.next())
            expected = std::size_t(std::clamp(count.number(0), 0.0, double(MaxMaterials)));
    }
    std::optional<MaterialLoadResult> refusal;
    if (std::optional<std::vector<MaterialRec>> sorted =
            readSortedHere(*db, path, expected, refusal)) {
        records = std::move(*sorted);
        return {};
    }
    if (refusal)
        return *refusal;

    std::vector<MaterialRec> loaded;
    loaded.reserve(expected + 1);
    {
        Statement query(*db,
                        MaterialsColumns + QStringLiteral("ORDER BY [Category] COLLATE NOCASE, "
                                                          "[Description] COLLATE NOCASE, rowid"));
        if (!query.isValid())
            return failed(path, MaterialLoadError::ReadFailed, 2,
                          MaterialTableFault(*db, QStringLiteral("Materials"), {}, query.error()));

        // Lines of one category come together and share its padded text.
        QByteArray categoryBytes;
        FixedText<255> category;
        // Steps 3 to 5: every row into the entry of the same position.
        while (query.next()) {
            if (loaded.size() >= MaxMaterials)
                return failed(
                    path, MaterialLoadError::Overflow, 3,
                    QStringLiteral("the table Materials holds more rows than can be loaded"));
            MaterialRec& record = loaded.emplace_back();
            if (const std::optional<QByteArrayView> bytes = query.textBytes(1)) {
                if (*bytes != categoryBytes) {
                    category = FixedText<255>::fromUtf8(*bytes);
                    categoryBytes = bytes->toByteArray();
                }
                record.Category = category;
            } else if (!query.isNull(1)) {
                record.Category = query.text(1);
            }
            readText(query, 0, record.Description);
            readText(query, 2, record.PartNumber);
            if (std::optional<MaterialLoadResult> failure =
                    readCosts(*db, path, query, record.UnitCst, record.ListCst))
                return *failure;
            record.SalePrice = record.ListCst;
        }
        // The sort reads every row before the first comes back: the row
        // holding a long value is looked for from the first on.
        if (query.valueTooLarge())
            refusal = longValueRefused(*db, path);
        if (refusal)
            return *refusal;
        if (!query.error().isEmpty())
            return failed(path, MaterialLoadError::ReadFailed, 5,
                          MaterialTableFault(*db, QStringLiteral("Materials"), {}, query.error()));
    }
    loaded.emplace_back(); // the spare blank entry past the last record
    records = std::move(loaded);
    return {};
}

namespace {
std::function<void(bool)>& loadObserver()
{
    static std::function<void(bool)> observer;
    return observer;
}

MaterialLoadResult loadMaterialsDatabase();
} // namespace

void SetMaterialDatabaseLoadObserver(std::function<void(bool loaded)> observer)
{
    loadObserver() = std::move(observer);
}

MaterialLoadResult LoadMaterialsDatabase()
{
    const MaterialLoadResult result = loadMaterialsDatabase();
    if (loadObserver())
        loadObserver()(result.ok);
    return result;
}

namespace {
MaterialLoadResult loadMaterialsDatabase()
{
    std::vector<MaterialRec> records;
    MaterialLoadResult result = ReadMaterialsDatabase(gvMaterialDatabasePath, records);
    if (!result) {
        // The records loaded before stay as they were.
        gvMaterialsLoaded = false;
        // Without a database that loaded before, the path stays as it is, so
        // the user's setting is not replaced by an empty one at the exit.
        if (!gvLastGoodMaterialDatabasePath.isEmpty())
            gvMaterialDatabasePath = gvLastGoodMaterialDatabasePath;
        return result;
    }
    MaterialDatabaseRecords = std::move(records);
    gvNumOfMaterials = static_cast<qint16>(MaterialDatabaseRecords.size() - 1);
    gvMaterialsLoaded = true;

    // Step 7: remember the material database in use for the next start.
    ProgramRegistrySettings::SaveSetting(
        QStringLiteral("Settings"), QStringLiteral("MaterialDatabase"), gvMaterialDatabasePath);
    return result;
}
} // namespace

QString MaterialDatabaseErrorMessage(const MaterialLoadResult& result, const QString& until)
{
    // A file refused for what it holds, and one that is missing or cannot be
    // read, is told so without the error number: its format is not at fault.
    const bool notRead = result.errorNumber == MaterialLoadError::FileNotFound ||
                         result.errorNumber == MaterialLoadError::CannotRead;
    const QString lead =
        !result.refusal.isEmpty() || notRead
            ? QString()
            : QStringLiteral("This material database is of the wrong format or is corrupted.  If "
                             "you have the DOS version of TALLIX, please convert the DOS materials "
                             "database for use with Windows by clicking on the Database menu item "
                             "and selecting CONVERT DOS TALLIX FOOTNOTE AND MATERIAL DATABASES.  "
                             "If you don't have the DOS version of TALLIX, please reinstall TALLIX "
                             "for Windows. Error: %1\nLocation = %2")
                  .arg(result.errorNumber)
                  .arg(result.location);
    return DamagedMaterialDatabaseMessage(lead, result.path, result.cause, until);
}

QString MaterialLoadFault(const MaterialLoadResult& result)
{
    return MaterialDatabaseFault(result.path, result.cause);
}

QString DamagedMaterialDatabaseMessage(const QString& lead, const QString& path,
                                       const QString& cause, const QString& until)
{
    QString text = lead.isEmpty() ? QString() : lead + QStringLiteral("\n\n");
    text += MaterialDatabaseFault(path, cause);
    if (!until.isEmpty())
        text += QStringLiteral("\n\n") + until;
    return text + QStringLiteral("\n\n") + MaterialDatabaseMending(path);
}

void MergeProjectMaterials(std::span<const MaterialRec> projectLines)
{
    RecordMatcher matcher(MaterialDatabaseRecords, gvNumOfMaterials);
    for (const MaterialRec& line : projectLines) {
        // A blank line is no material: it is passed over, never kept.
        if (IsBlankMaterialLine(line))
            continue;
        const QString description = line.Description.trimmed();
        if (MaterialRec* record = matcher.take(description, line.UnitCst)) {
            record->Accessory = line.Accessory;
            record->ItemQty = line.ItemQty;
            record->Tax = line.Tax;
            record->GrossMargin = line.GrossMargin;
            record->PriceMarkup = line.PriceMarkup;
            record->ListDiscount = line.ListDiscount;
            record->SalePrice = line.SalePrice;
            continue;
        }
        MaterialRec appended = line;
        appended.Category = QString();
        if (!AppendMaterialRecord(MaterialDatabaseRecords, gvNumOfMaterials, appended))
            return;
    }
}

void ClearMaterialSelections()
{
    const int count =
        std::min<int>(gvNumOfMaterials, static_cast<int>(MaterialDatabaseRecords.size()));
    for (int i = 0; i < count; ++i) {
        MaterialRec& record = MaterialDatabaseRecords[static_cast<std::size_t>(i)];
        record.ItemQty = 0;
        record.GrossMargin = 0.0;
        record.PriceMarkup = 0.0;
        record.ListDiscount = 0.0;
        record.SalePrice = 0.0;
        record.Tax = 0;
        record.Accessory = 0;
    }
}

bool ReadMaterialCategories(const QString& path, QStringList& categories, QString* error)
{
    categories.clear();
    const auto fail = [&](const QString& why) {
        if (error)
            *error =
                QStringLiteral("The categories of the material database %1 cannot be read: %2.")
                    .arg(QuotedName(path), why);
        return false;
    };
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("the file does not exist"));
    auto db = OpenMaterialDatabase(path, Database::Mode::ReadOnly);
    if (!db)
        return fail(MaterialDatabaseOpenFault(path));
    if (!db->hasTable(QStringLiteral("Categories")))
        return fail(QStringLiteral("it has no table Categories"));
    if (!db->columns(QStringLiteral("Categories"))
             .contains(QStringLiteral("Category"), Qt::CaseInsensitive))
        return fail(QStringLiteral("the field Category of the table Categories is missing"));
    QSqlQuery query = db->query(QStringLiteral(
        "SELECT [Category] FROM [Categories] ORDER BY [Category] COLLATE NOCASE, rowid"));
    while (query.isActive() && query.next()) {
        const QString category = DbValue::text(query.value(0));
        if (!category.trimmed().isEmpty())
            categories << category;
    }
    if (!query.lastError().isValid())
        return true;
    // None of the list is shown as if it were all of it. The sort reads every
    // row before the first comes back, so a long value stops the query at
    // once; it is looked for from the first row on.
    categories.clear();
    return fail(MaterialTableFault(*db, QStringLiteral("Categories"), {QStringLiteral("Category")},
                                   query.lastError().text()));
}

QString UnreadableCategoriesMessage(const QString& path, const QString& error, bool edited)
{
    const QString what =
        edited ? QStringLiteral("listed, added, renamed or deleted") : QStringLiteral("listed");
    return error +
           QStringLiteral("\n\nNo category can be %1 until the database is mended.").arg(what) +
           QStringLiteral("\n\n") + MaterialDatabaseMending(path);
}

QString MaterialDatabaseSafetyCopyPath(const QString& programDirectory, const QString& databasePath)
{
    return programDirectory + ExtractBaseName(databasePath) + QStringLiteral("mdb.old");
}

namespace {

// " or the copy the last import kept", naming the copy it kept of the
// database at path; empty when there is none.
QString orKeptCopy(const QString& path)
{
    const QString kept = MaterialDatabaseSafetyCopyPath(gvProgramDirectory, path);
    return QFileInfo(kept).isFile()
               ? QStringLiteral(" or the copy the last import kept, ") + QuotedName(kept)
               : QString();
}

// The backup the import takes in place of the database at path, ending the
// sentence.
QString backupToPick(const QString& path)
{
    return QStringLiteral("pick a backup you exported") + orKeptCopy(path) + QLatin1Char('.');
}

bool isInUse(const QString& path)
{
    return QFileInfo(path).absoluteFilePath() ==
           QFileInfo(gvMaterialDatabasePath.trimmed()).absoluteFilePath();
}

// The way to mend a file that is there but may not be read: neither Repair
// nor the import can read it either.
QString unreadableMending()
{
    return QStringLiteral("To mend it, give your user account permission to read and write the "
                          "file.");
}

// The way to mend a file that is missing: the import puts a backup in place
// of the material database in use; any other file is put back by hand.
QString missingMending(const QString& path)
{
    if (isInUse(path))
        return QStringLiteral("To mend it, choose Import TALLIX Material/Footnote Database From "
                              "Disk on the Database menu and ") +
               backupToPick(path);
    return QStringLiteral("To mend it, copy a backup you exported") + orKeptCopy(path) +
           QStringLiteral(" to that name.");
}

} // namespace

QString MaterialDatabaseMending(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return missingMending(path);
    if (!file.isReadable())
        return unreadableMending();
    const bool inUse = isInUse(path);
    const QString repair =
        inUse ? QStringLiteral("To mend it, choose Repair Material/Footnote Database on the "
                               "Database menu.")
              : QStringLiteral("To mend it, first make it the material database in use: choose "
                               "Edit Material Database on the Database menu and pick it with the "
                               "button beside the Material Database box.  Then choose Repair "
                               "Material/Footnote Database on the Database menu.");
    return repair +
           QStringLiteral("  If Repair cannot mend it, choose Import TALLIX "
                          "Material/Footnote Database From Disk there and ") +
           backupToPick(path);
}

QString MaterialDatabaseImportMending(const QString& path)
{
    const QFileInfo file(path);
    if (file.isFile() && !file.isReadable())
        return unreadableMending();
    return QStringLiteral(
               "To mend it, choose Import TALLIX Material/Footnote Database From Disk on "
               "the Database menu and ") +
           backupToPick(path);
}
