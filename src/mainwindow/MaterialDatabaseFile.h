#pragma once

#include <QString>

// Upkeep of the material database file: repair in place, a backup copy, and
// replacing it by a backup copy. Nothing here shows a message.
namespace MaterialDatabaseFile {

// Checks the SQLite file's integrity, then rebuilds its indexes and compacts
// it. Returns false and the error text when the file is damaged or cannot be
// opened.
bool Repair(const QString& path, QString* error);

// Copies the database to the backup file, replacing it only once the copy is
// complete.
bool Export(const QString& databasePath, const QString& backupPath, QString* error);

// Whether the file is a material database holding every table of the
// database in use (an SQLite file with at least a "Materials" table when the
// database in use cannot be read).
bool IsMaterialDatabase(const QString& candidate, const QString& databaseInUse, QString* error);

// Replaces the database in use by the backup file: the safety copy first,
// then the backup copied into place atomically. On failure the database in
// use is unchanged.
bool Import(const QString& backupPath, const QString& databasePath, const QString& safetyCopyPath,
            QString* error);

// The folder the export and import dialogs start in: the first mounted
// removable medium, else the home folder.
QString RemovableMediaFolder();

} // namespace MaterialDatabaseFile
