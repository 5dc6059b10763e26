#include "materials/MaterialDatabase.h"

#include "materials/RecordMatching.h"
#include "settings/ProgramRegistrySettings.h"

#include "settings/Globals.h"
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

std::vector<MaterialRec> MaterialDatabaseRecords(1);
bool gvMaterialDatabaseInUse = false;
qint16 gvNumOfMaterials = 0;
bool gvMaterialsLoaded = false;
QString gvLastGoodMaterialDatabasePath;

namespace {

MaterialLoadResult failed(int errorNumber, int location, const QString& detail)
{
    MaterialLoadResult result;
    result.ok = false;
    result.errorNumber = errorNumber;
    result.location = location;
    result.detail = detail;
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

// A stored money value as a single-precision number; no value when it does
// not convert or does not fit.
std::optional<float> toSingle(const Statement& query, int column)
{
    bool ok = false;
    const double number = query.number(column, &ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > static_cast<double>(FLT_MAX))
        return std::nullopt;
    return static_cast<float>(number);
}

} // namespace

MaterialLoadResult ReadMaterialsDatabase(const QString& path, std::vector<MaterialRec>& records)
{
    // Step 1: open the database.
    if (!QFileInfo(path).isFile())
        return failed(MaterialLoadError::FileNotFound, 1,
                      QStringLiteral("The file \"%1\" does not exist.").arg(path));
    QString why;
    auto db = Database::open(path, Database::Mode::ReadOnly, &why);
    if (!db)
        return failed(MaterialLoadError::NotADatabase, 1, why);

    // Step 2: the query.
    if (!db->hasTable(QStringLiteral("Materials")))
        return failed(MaterialLoadError::TableMissing, 2,
                      QStringLiteral("The table Materials is missing."));
    const QStringList columns = db->columns(QStringLiteral("Materials"));
    for (const char* name : {"Description", "Category", "Part Number", "UnitCst", "ListCst"}) {
        if (!columns.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
            return failed(MaterialLoadError::FieldMissing, 2,
                          QStringLiteral("The field %1 of the table Materials is missing.")
                              .arg(QLatin1String(name)));
    }
    std::vector<MaterialRec> loaded;
    {
        Statement count(*db, QStringLiteral("SELECT count(*) FROM [Materials]"));
        if (count.next())
            loaded.reserve(std::size_t(std::clamp(count.number(0), 0.0, 32767.0)) + 1);
    }
    {
        Statement query(
            *db, QStringLiteral("SELECT [Description], [Category], [Part Number], [UnitCst], "
                                "[ListCst] FROM [Materials] ORDER BY [Category] COLLATE NOCASE, "
                                "[Description] COLLATE NOCASE, rowid"));
        if (!query.isValid())
            return failed(MaterialLoadError::ReadFailed, 2, query.error());

        // Lines of one category come together and share its padded text.
        QByteArray categoryBytes;
        FixedText<255> category;
        // Steps 3 to 5: every row into the entry of the same position.
        while (query.next()) {
            if (loaded.size() >= 32767)
                return failed(
                    MaterialLoadError::Overflow, 3,
                    QStringLiteral("The table Materials holds more rows than can be loaded."));
            MaterialRec& record = loaded.emplace_back();
            readText(query, 0, record.Description);
            if (const std::optional<QByteArrayView> bytes = query.textBytes(1)) {
                if (*bytes != categoryBytes) {
                    category = FixedText<255>::fromUtf8(*bytes);
                    categoryBytes = bytes->toByteArray();
                }
                record.Category = category;
            } else if (!query.isNull(1)) {
                record.Category = query.text(1);
            }
            readText(query, 2, record.PartNumber);
            if (!query.isNull(3)) {
                const auto value = toSingle(query, 3);
                if (!value)
                    return failed(
                        MaterialLoadError::Overflow, 5,
                        QStringLiteral("A unit cost of the table Materials is out of range."));
                record.UnitCst = *value;
            }
            if (!query.isNull(4)) {
                const auto value = toSingle(query, 4);
                if (!value)
                    return failed(
                        MaterialLoadError::Overflow, 5,
                        QStringLiteral("A list cost of the table Materials is out of range."));
                record.ListCst = *value;
                record.SalePrice = *value;
            }
        }
        if (!query.error().isEmpty())
            return failed(MaterialLoadError::ReadFailed, 5, query.error());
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

QString MaterialDatabaseErrorMessage(const MaterialLoadResult& result)
{
    return QStringLiteral(
               "This material database is of the wrong format or is corrupted.  If you have the "
               "DOS "
               "version of TALLIX, please convert the DOS materials database for use with Windows "
               "by "
               "clicking on the Database menu item and selecting CONVERT DOS TALLIX FOOTNOTE AND "
               "MATERIAL DATABASES.  If you don't have the DOS version of TALLIX, please reinstall "
               "TALLIX "
               "for Windows. Error: ") +
           QString::number(result.errorNumber) + QLatin1Char('\n') + QStringLiteral("Location = ") +
           QString::number(result.location);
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
        record.GrossMargin = 0.0F;
        record.PriceMarkup = 0.0F;
        record.ListDiscount = 0.0F;
        record.SalePrice = 0.0F;
        record.Tax = 0;
        record.Accessory = 0;
    }
}

bool ReadMaterialCategories(const QString& path, QStringList& categories)
{
    categories.clear();
    if (!QFileInfo(path).isFile())
        return false;
    auto db = Database::open(path, Database::Mode::ReadOnly);
    if (!db || !db->hasTable(QStringLiteral("Categories")))
        return false;
    QSqlQuery query = db->query(QStringLiteral(
        "SELECT [Category] FROM [Categories] ORDER BY [Category] COLLATE NOCASE, rowid"));
    if (!query.isActive())
        return false;
    while (query.next()) {
        const QString category = DbValue::text(query.value(0));
        if (!category.trimmed().isEmpty())
            categories << category;
    }
    return !query.lastError().isValid();
}
