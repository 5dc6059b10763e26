#include "mainwindow/MaterialDatabaseFile.h"

#include "values/FileHelpers.h"
#include "db/Database.h"
#include "mainwindow/FileOps.h"

#include <QDir>
#include <QSqlError>
#include <QStorageInfo>

namespace MaterialDatabaseFile {

bool Repair(const QString& path, QString* error)
{
    QString openError;
    auto db = Database::open(path, Database::Mode::ReadWrite, &openError);
    if (!db) {
        if (error)
            *error = openError;
        return false;
    }
    const QStringList problems = db->damage(Database::Check::Full);
    if (!problems.isEmpty()) {
        if (error)
            *error = problems.join(QLatin1Char('\n'));
        return false;
    }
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
    auto chosen = Database::open(candidate, Database::Mode::ReadOnly, &openError);
    if (!chosen) {
        if (error)
            *error = openError;
        return false;
    }
    QStringList required = {QStringLiteral("Materials")};
    if (auto current = Database::open(databaseInUse, Database::Mode::ReadOnly))
        required = current->connection().tables();
    for (const QString& table : std::as_const(required)) {
        if (table.startsWith(QStringLiteral("sqlite_")))
            continue;
        if (!chosen->hasTable(table)) {
            if (error)
                *error =
                    QStringLiteral("The file %1 is not a material database: it has no table %2.")
                        .arg(candidate, table);
            return false;
        }
    }
    return true;
}

QString SafetyCopyPath(const QString& programDirectory, const QString& databasePath)
{
    return programDirectory + ExtractBaseName(databasePath) + QStringLiteral("mdb.old");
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
