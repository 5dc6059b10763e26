#pragma once

#include <QString>
#include <QStringList>

// Upkeep of the material database file: repair in place, a backup copy, and
// replacing it by a backup copy. Nothing here shows a message.
namespace MaterialDatabaseFile {

// Checks the SQLite file, rebuilds its indexes and compacts it, then checks
// it whole again. An index that no longer matches its table is mended so
// (mended then says so); any other damage, and a value longer than the
// program reads, is not: Repair then returns false and the error text, as it
// does when the file cannot be opened or the damage is still there after the
// rebuild.
bool Repair(const QString& path, QString* error, bool* mended = nullptr);

// What the program cannot read of the material database at path beside its
// materials: its categories and material lists and, for the price database
// (which holds them), its footnote library and labour lists; one message
// each, naming the file, table and field. Empty when all are read.
QStringList UnreadableParts(const QString& path, bool priceDatabase);

// What Repair of the material database at path says once it rebuilt the
// file: whether it mended an index, and what is still wrong (the materials
// that do not load, UnreadableParts) with the way to mend it that is left.
QString RepairReport(const QString& path, bool mended, const QStringList& stillWrong);

// Copies the database to the backup file, replacing it only once the copy is
// complete.
bool Export(const QString& databasePath, const QString& backupPath, QString* error);

// Whether the file is a material database holding every table of the
// database in use and every table the program reads (its materials,
// categories and material lists and, where the database in use is the price
// database, its footnotes and labour lists), each with every field read, and
// whose materials load. The database in use may be missing.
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
