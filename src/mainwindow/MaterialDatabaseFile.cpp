#include "mainwindow/MaterialDatabaseFile.h"

#include "values/MessageText.h"
#include "db/Database.h"
#include "mainwindow/FileOps.h"
#include "materials/MaterialDatabase.h"

#include <QDir>
#include <QSqlError>
#include <QStorageInfo>

namespace MaterialDatabaseFile {

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// What the file holds that makes it unusable as it is: damage SQLite finds,
// then a value longer than the connection reads; empty when neither.
QString unusable(Database& db, Database::Check depth)
{
    if (const QStringList problems = db.damage(depth); !problems.isEmpty())
        return problems.join(QLatin1Char('\n'));
    if (const QString longValue = db.longValue(); !longValue.isEmpty())
        return QStringLiteral("The file %1 cannot be used: %2.")
            .arg(QuotedName(db.path()), longValue);
    return QString();
}

} // namespace

bool Repair(const QString& path, QString* error)
{
    QString openError;
    auto db = OpenMaterialDatabase(path, Database::Mode::ReadWrite, &openError);
    if (!db)
        return fail(error, openError);
    // A long value is no damage that rebuilding can mend; it would stop the
    // rebuild part-way.
    if (const QString why = unusable(*db, Database::Check::Full); !why.isEmpty())
        return fail(error, why);
    return db->exec(QStringLiteral("REINDEX"), {}, error) &&
           db->exec(QStringLiteral("VACUUM"), {}, error);
}

bool Export(const QString& databasePath, const QString& backupPath, QString* error)
{
    return FileOps::ReplaceCopy(databasePath, backupPath, error);
}

bool IsMaterialDatabase(const QString& candidate, const QString& databaseInUse, QString* error)
{
    QString openError;
    auto chosen = OpenMaterialDatabase(candidate, Database::Mode::ReadOnly, &openError);
    if (!chosen)
        return fail(error, openError);
    QStringList required = {QStringLiteral("Materials")};
    if (auto current = OpenMaterialDatabase(databaseInUse, Database::Mode::ReadOnly))
        required = current->tables();
    for (const QString& table : std::as_const(required)) {
        if (!chosen->hasTable(table))
            return fail(
                error, QStringLiteral("The file %1 is not a material database: it has no table %2.")
                           .arg(QuotedName(candidate), QuotedName(table)));
    }
    // The file is taken only as the program can use it: sound, no value
    // longer than it reads, and materials it loads.
    if (const QString why = unusable(*chosen, Database::Check::Quick); !why.isEmpty())
        return fail(error, why);
    chosen.reset();
    std::vector<MaterialRec> records;
    if (const MaterialLoadResult loaded = ReadMaterialsDatabase(candidate, records); !loaded)
        return fail(error, MaterialDatabaseErrorMessage(loaded));
    return true;
}

bool Import(const QString& backupPath, const QString& databasePath, const QString& safetyCopyPath,
            QString* error)
{
    if (FileOps::FileExists(databasePath) &&
        !FileOps::ReplaceCopy(databasePath, safetyCopyPath, error))
        return false;
    return FileOps::ReplaceCopy(backupPath, databasePath, error);
}

QString RemovableMediaFolder()
{
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() &&
            (root.startsWith(QStringLiteral("/media/")) ||
             root.startsWith(QStringLiteral("/run/media/"))))
            return root;
    }
    return QDir::homePath();
}

} // namespace MaterialDatabaseFile
