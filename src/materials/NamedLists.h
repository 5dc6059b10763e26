#pragma once

#include "values/Values.h"

#include "materials/LaborListItem.h"
#include "materials/MaterialRec.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>
#include <vector>

// Named material lists and labour lists: rows of the tables "Material Lists"
// and "Labor Lists" of a material database. A list is the set of rows whose
// "List Name", without blanks at either end, equals the list's name without
// blanks at either end; letter case counts. Rows are read in stored order.
// Material lists live in the material database in use, labour lists in the
// program's price database tallix.mdb. Nothing here shows a message: each
// operation returns what happened and the caller shows the list table's
// error text.

// The labour list being edited (rows 0 to 14 are shown; row 15 only takes the
// 16th line of a stored list).
extern std::array<LaborListItem, 16> WorkingLaborList;

// What a list operation reports; the message says it in words.
struct ListResult
{
    bool ok = true;
    int errorNumber = 0;
    QString detail; // the underlying reason, for tests
    // Where the file or its table cannot be read (missing or damaged, a
    // field missing, a value longer than the program reads): the file and
    // the cause, a clause that ends a sentence; empty for every other
    // failure.
    QString path;
    QString cause;

    explicit operator bool() const { return ok; }
};

// Error numbers of a failed list operation.
namespace ListError {
constexpr int SubscriptOutOfRange = 9; // a labour list of more than 16 rows
constexpr int FileNotFound = 3024;
constexpr int NotADatabase = 3343;
constexpr int TableMissing = 3078;
constexpr int FieldMissing = 3265;
constexpr int FieldTooSmall = 3163; // a text longer than its field
constexpr int WriteFailed = 3027;
} // namespace ListError

// What failed, in words: where the file or its table cannot be read, that
// its lists cannot be read, with the file and the cause
// (UnreadableListsText), and the commands that mend it
// (MaterialDatabaseMending); a change the database refused, with its reason;
// otherwise that the lists cannot be used, and why.
QString MaterialListsErrorText(const ListResult& result);
// The same of the labour lists.
QString LaborListsErrorText(const ListResult& result);

// The program's price database, home of the labour lists.
QString PriceDatabasePath();

// The text a list-name box shows when no list is chosen.
QString NoListText(); // "(None)"
// "(None)" and the separator line of the recently-used block name no list
// and can never be saved as one.
bool IsReservedListName(const QString& name);

enum class ListTable
{
    Material, // "Material Lists"
    Labor     // "Labor Lists"
};

// That the lists of a table of the database at path cannot be read, naming
// the file and the cause (a clause that ends the sentence): "The material
// lists of the material database "…" cannot be read: it has no table
// Material Lists." The rest of the database may well be read.
QString UnreadableListsText(ListTable table, const QString& path, const QString& cause);

// The distinct list names of a table in stored order, each as its first row
// spells it (blanks kept); names equal after trimming are one.
ListResult ReadListNames(const QString& databasePath, ListTable table, QStringList& names);

// The lines of a material list in stored order: Accessory, Description (22),
// Tax, PartNumber (35), UnitCst, ListCst, ItemQty, SalePrice.
ListResult ReadMaterialList(const QString& databasePath, const QString& listName,
                            std::vector<MaterialRec>& lines);

// Applies a material list to records 0 to count - 1: each line goes to the
// first record of its trimmed description not yet taken by an earlier line
// (Accessory, Description, Tax, PartNumber, UnitCst, ListCst, ItemQty and
// SalePrice); a line that finds none is appended after the last record when
// its quantity is above 0 (empty category, count grows, the spare entry stays
// last). When the list cannot be read nothing changes.
ListResult ApplyMaterialList(const QString& databasePath, const QString& listName,
                             std::vector<MaterialRec>& records, qint16& count);

// The lines of a labour list in stored order (QtyHrs, LaborDescription (50),
// LaborPerHour, GrossMargin, PriceMarkup, LaborPrice; LaborCost is hours
// times rate).
ListResult ReadLaborList(const QString& databasePath, const QString& listName,
                         std::vector<LaborListItem>& lines);

// Reads a labour list and puts it into rows 0 to 15 of target, each row
// cleared first (hours 0, blank description, the given rate, the rest 0).
// A list of more than 16 rows fills the 16 rows and reports error 9; a list
// that cannot be read leaves target as it was.
ListResult LoadLaborList(const QString& databasePath, const QString& listName,
                         std::span<LaborListItem, 16> target, Money laborRate);

// Empties rows 0 to 14: hours 0, blank description, the given rate, gross
// margin, mark-up and price 0; LaborCost and row 15 keep their values.
void ClearLaborList(std::span<LaborListItem, 16> rows, Money laborRate);

// Deletes every row of the list; a name without rows deletes nothing.
ListResult DeleteList(const QString& databasePath, ListTable table, const QString& listName);

// Replaces the list by the entries with a quantity above 0, in order, in one
// transaction: when anything fails the stored list stays as it was. Writes
// the trimmed name, the trimmed description and category, Accessory, Tax, the
// whole 35-character part number, UnitCst, ListCst, ItemQty and SalePrice.
ListResult SaveMaterialList(const QString& databasePath, const QString& listName,
                            std::span<const MaterialRec> entries);

// One line of a labour list as the editor's boxes hold it. The editor takes
// no longer a description than LaborListItem keeps, which is narrower than
// the table's field.
struct LaborListRow
{
    Money hours = 0.0;
    QString description;
    Money ratePerHour = 0.0;
    double grossMargin = 0.0;
    double priceMarkup = 0.0;
    Money price = 0.0;
};

// Replaces the list by the lines with hours above 0, in order, in one
// transaction: the trimmed name, Qtyhrs, the trimmed description,
// LaborPerHour, GrossMargin, PriceMarkup and LaborPrice. When anything fails
// the stored list stays as it was.
ListResult SaveLaborList(const QString& databasePath, const QString& listName,
                         std::span<const LaborListRow> lines);
