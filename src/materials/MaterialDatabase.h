#pragma once

#include "db/Database.h"
#include "materials/MaterialRec.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The material database in use (the file gvMaterialDatabasePath names) in
// memory, with the project's selections merged in.

// Entries 0 to gvNumOfMaterials - 1 are the records, in Category, Description
// order; one spare blank entry follows them.
extern std::vector<MaterialRec> MaterialDatabaseRecords;
extern qint16 gvNumOfMaterials;
// MaterialDatabaseRecords holds the material database in use.
extern bool gvMaterialsLoaded;
// The material database is open in the material selection window or in the
// material database editor; the main window opens neither while it is set.
extern bool gvMaterialDatabaseInUse;
// The material database that the material windows last loaded successfully;
// a failed load falls back to it. Empty until then.
extern QString gvLastGoodMaterialDatabasePath;

// The longest value read from a material or footnote database, in bytes: as
// long as the longest field the program keeps, a footnote's text. A file
// holding a longer value is refused, the table and column that hold it named.
constexpr int LargestMaterialDatabaseValue = 16 * 1024 * 1024;

// Opens a material or footnote database (Database::open) whose connection
// reads no value longer than LargestMaterialDatabaseValue (LimitValueSize),
// before anything of the file is checked or read.
std::unique_ptr<Database> OpenMaterialDatabase(const QString& path, Database::Mode mode,
                                               QString* error = nullptr);

// What a material database load reports. errorNumber and location (the step
// 1 to 7 that failed) go into the message the caller shows.
struct MaterialLoadResult
{
    bool ok = true;
    int errorNumber = 0;
    int location = 0;
    QString detail; // the underlying reason, for logs and tests
    // The file read and what is wrong with it, a clause for the user that
    // ends a sentence without its full stop ("it has no table Materials").
    QString path;
    QString cause;
    // What the file holds that the program does not take (a value longer
    // than it reads, a cost beyond the largest amount), as the sentence the
    // user is shown in place of the one with the error number; empty for
    // every other failure.
    QString refusal;

    explicit operator bool() const { return ok; }
};

// Error numbers of a failed load.
namespace MaterialLoadError {
constexpr int FileNotFound = 3024;
constexpr int NotADatabase = 3343;
constexpr int CannotRead = 3051; // the file is there but may not be read
constexpr int TableMissing = 3078;
constexpr int FieldMissing = 3265;
constexpr int Overflow = 6;
constexpr int ReadFailed = 3021;
} // namespace MaterialLoadError

// Reads the Materials table of gvMaterialDatabasePath ("SELECT * FROM
// Materials ORDER BY Category, Description") into MaterialDatabaseRecords:
// quantities and percentages 0, SalePrice = ListCst, Null fields blank or 0.
// On success sets gvNumOfMaterials, gvMaterialsLoaded = true and stores the
// path in the per-user settings ("Settings", "MaterialDatabase"). Either way
// the load observer is told how it went.
//
// On failure the records and gvNumOfMaterials are left exactly as they were,
// gvMaterialsLoaded becomes false and gvMaterialDatabasePath becomes
// gvLastGoodMaterialDatabasePath. The caller shows
// MaterialDatabaseErrorMessage(result) (OK button, application title) and,
// when the material selection window is loaded, writes
// gvLastGoodMaterialDatabasePath into its txtDBLocation box.
MaterialLoadResult LoadMaterialsDatabase();

// Told the outcome of every LoadMaterialsDatabase (true when it loaded), so
// the commands that need the material database follow its state; an empty
// function stops it.
void SetMaterialDatabaseLoadObserver(std::function<void(bool loaded)> observer);

// The same load from any file into the given records; touches no global.
MaterialLoadResult ReadMaterialsDatabase(const QString& path, std::vector<MaterialRec>& records);

// The message the caller shows for a failed load
// (DamagedMaterialDatabaseMessage): the error number and step, unless the
// file is refused for what it holds or is missing or cannot be read (its
// format is then not at fault), then the file and what is wrong with
// it, what cannot be done until it is mended (none when empty) and the
// commands that mend it.
QString MaterialDatabaseErrorMessage(const MaterialLoadResult& result,
                                     const QString& until = QString());
// The file of a failed load and what is wrong with it (MaterialDatabaseFault).
QString MaterialLoadFault(const MaterialLoadResult& result);

// 'The material database "…" cannot be loaded: ' and the cause, a clause
// that ends the sentence.
QString MaterialDatabaseFault(const QString& path, const QString& cause);
// The message over the material database at path that cannot be used as it
// is: the words of the place that meets it (none when empty), the file and
// the cause (MaterialDatabaseFault), what cannot be done until it is mended
// (none when empty), and the commands that mend it
// (MaterialDatabaseMending).
QString DamagedMaterialDatabaseMessage(const QString& lead, const QString& path,
                                       const QString& cause, const QString& until = QString());

// Why the file at path does not open as a database, a clause that ends a
// sentence: it is missing or cannot be read, is no database, or its list of
// tables is damaged.
QString MaterialDatabaseOpenFault(const QString& path);
// Why a read of the fields of a table of an open database failed with the
// database's error text, a clause that ends a sentence: the table or a field
// missing, a value longer than the connection reads, the damage SQLite's
// check finds (DamageInWords), else the error text itself.
QString MaterialTableFault(Database& db, const QString& table, const QStringList& fields,
                           const QString& error);

// Merges the project's material lines into the records: a line matching a
// record (equal UnitCst, equal trimmed Description, case counts; only the
// records present at the start are candidates, and each record takes one
// line at most) gives it its Accessory, ItemQty, Tax, GrossMargin,
// PriceMarkup, ListDiscount and SalePrice; an unmatched line is appended with
// an empty category. Lines with a blank description are passed over.
void MergeProjectMaterials(std::span<const MaterialRec> projectLines);

// Removes every selection from records 0 to gvNumOfMaterials - 1 (ItemQty,
// GrossMargin, PriceMarkup, ListDiscount, SalePrice, Tax, Accessory to 0),
// keeping the database data.
void ClearMaterialSelections();

// The category names of the Categories table in category order ("Select *
// from Categories order by Category"); empty names are left out. False when
// the file cannot be read, has no Categories table or no field Category in it
// (categories then stays empty); the error text then names the file and,
// where a field is missing or a value longer than the program keeps stood in
// the way, its column and table.
bool ReadMaterialCategories(const QString& path, QStringList& categories, QString* error = nullptr);

// The message over categories that cannot be read: ReadMaterialCategories's
// error, what cannot be done with them until the database at path is mended
// (listing them and, where they are edited, adding, renaming and deleting
// them), and the commands that mend it (MaterialDatabaseMending).
QString UnreadableCategoriesMessage(const QString& path, const QString& error, bool edited);

// The safety copy made before an import: the program folder, the base name
// of the database in use (up to its first "."), then "mdb.old".
QString MaterialDatabaseSafetyCopyPath(const QString& programDirectory,
                                       const QString& databasePath);

// The end of a message over a material or footnote database at path that
// cannot be used as it is: the commands of the Database menu that mend it,
// Repair, then a backup imported (the copy the last import kept named when
// there is one). Repair and the import act on the material database in use:
// any other file is to be made the material database in use first. A missing
// file is mended by the import alone (any other than the one in use by a
// backup copied to its name), one that may not be read by the permission to
// read it.
QString MaterialDatabaseMending(const QString& path);
// The same once Repair has been tried: a backup imported (the permission to
// read it for a file that may not be read).
QString MaterialDatabaseImportMending(const QString& path);
