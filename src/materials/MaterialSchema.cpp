/*
 * Holds the table layout of the material database and creates new, empty databases from it. The
 * layout is built once and then serves both the creation of files and the lookup of text widths.
 * MakeDB asks before it replaces a file, then lets NewPriceDatabase build the new one under a
 * temporary name beside the target. Its commit first copies the old file to a backup and then
 * moves the new one into place. The NewPriceDatabase object owns the temporary file until that
 * move succeeds, and its destructor removes it otherwise.
 */
#include "materials/MaterialSchema.h"

#include "db/Database.h"
#include "settings/Globals.h"
#include "values/FileReplace.h"
#include "values/MessageText.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

namespace {

FieldDef text(const char* name, int size, bool allowZeroLength = true)
{
    return {QString::fromLatin1(name), FieldType::Text, size, allowZeroLength};
}
// Size 0 because a width matters only for text fields.
FieldDef single(const char* name)
{
    return {QString::fromLatin1(name), FieldType::Single, 0, true};
}
FieldDef integer(const char* name)
{
    return {QString::fromLatin1(name), FieldType::Integer, 0, true};
}

// Each entry gives the name, the fields in column order and the indexes. The names of the two list
// tables and their fields are repeated in NamedLists.cpp, which refuses a table that lacks one of
// them, so change both together.
std::vector<TableDef> buildTables()
{
    return {
        {QStringLiteral("Materials"),
         {text("Description", 255), single("UnitCst"), single("ListCst"), text("Part Number", 255),
          text("Category", 255)},
         {{QStringLiteral("Key"), {QStringLiteral("Description")}}}},
        {QStringLiteral("Categories"), {text("Category", 255)}, {}},
        {QStringLiteral("CheckLists"),
         {text("Description", 17, false), text("Item", 22, false), integer("Qty")},
         {}},
        // Footnote names are held in 255 characters in memory.
        {QStringLiteral("FootNotes"),
         {text("FootNoteName", 255), {QStringLiteral("Description"), FieldType::Memo, 0, true}},
         {}},
        {QStringLiteral("Material Lists"),
         {text("List Name", 255), text("Description", 255), integer("Accessory"), integer("Tax"),
          single("UnitCst"), single("ListCst"), integer("ItemQty"), single("SalePrice"),
          text("Part Number", 255), text("Category", 255)},
         {}},
        {QStringLiteral("Labor Lists"),
         {text("List Name", 255), single("Qtyhrs"), text("Description", 255),
          single("LaborPerHour"), single("GrossMargin"), single("PriceMarkup"),
          single("LaborPrice")},
         {}},
    };
}

} // namespace

const std::vector<TableDef>& MaterialDatabaseTables()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference.
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

int MaterialTextWidth(const QString& table, const QString& column)
{
    for (const TableDef& def : MaterialDatabaseTables()) {
        if (def.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        // CheckLists and Item give 22. FootNotes and Description give 0, because that field is a
        // memo without a fixed width.
        const FieldDef* field = def.field(column);
        return field && field->type == FieldType::Text ? field->size : 0;
    }
    return 0;
}

bool CreateMaterialDatabase(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists()) {
        if (error)
            *error = QStringLiteral("The file %1 already exists.").arg(QuotedName(path));
        return false;
    }
    QString why;
    if (CreateDatabaseFile(path, MaterialDatabaseTables(), &why))
        return true;
    if (error)
        *error = QStringLiteral("The material database %1 could not be created: %2")
                     .arg(QuotedName(path), why);
    return false;
}

NewPriceDatabase::NewPriceDatabase(QString target, QString path)
    : m_target(std::move(target)), m_path(std::move(path))
{
}

NewPriceDatabase::~NewPriceDatabase()
{
    if (!m_committed)
        RemoveDatabaseFile(m_path);
}

std::unique_ptr<NewPriceDatabase> NewPriceDatabase::create(const QString& target, QString* error)
{
    const QFileInfo info(target);
    // For a target tallix.mdb the name is .tallix.mdb.new- and 32 hexadecimal digits. It lies in
    // the target's own directory, so the final move stays within one volume, and the random part
    // keeps two attempts apart.
    const QString path = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                         QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!CreateMaterialDatabase(path, error))
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<NewPriceDatabase>(new NewPriceDatabase(target, path));
}

bool NewPriceDatabase::commit(QString* backupPath, QString* error)
{
    const QFileInfo info(m_target);
    if (info.exists()) {
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        QString backup =
            info.absolutePath() + QStringLiteral("/OldTallix-") + stamp + QStringLiteral(".mdb");
        // A second backup within the same second gets the suffix -2, the next one -3.
        for (int n = 2; QFileInfo::exists(backup); ++n)
            backup = info.absolutePath() + QStringLiteral("/OldTallix-") + stamp +
                     QLatin1Char('-') + QString::number(n) + QStringLiteral(".mdb");
        // A copy rather than a move, so the target stays in place if the step after it fails.
        if (!ReplaceFileByCopy(m_target, backup, error))
            return false;
        if (backupPath)
            *backupPath = backup;
    }
    if (!MoveFileOver(m_path, m_target, error))
        return false;
    // Set only after the move: until then the destructor still has a temporary file to remove.
    m_committed = true;
    return true;
}

MakeDBResult MakeDB(const QString& fileName,
                    const std::function<bool(const QString& path)>& confirmReplace)
{
    MakeDBResult result;
    result.path = gvProgramDirectory + fileName;
    // An empty confirmReplace counts as a no, so an existing file is replaced only on an explicit
    // yes.
    if (QFileInfo::exists(result.path) && !(confirmReplace && confirmReplace(result.path))) {
        result.outcome = MakeDBOutcome::Declined;
        return result;
    }
    const std::unique_ptr<NewPriceDatabase> database =
        NewPriceDatabase::create(result.path, &result.error);
    // The outcome starts as Failed, so a failure in create or commit needs no branch of its own;
    // the error text is already in the result.
    if (database && database->commit(&result.backupPath, &result.error))
        result.outcome = MakeDBOutcome::Created;
    return result;
}
