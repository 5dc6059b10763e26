#pragma once

#include "values/Values.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The material database editor's work on a material database: its Materials
// rows in one of five orders, editing, adding and deleting them, its
// categories, the description search, switching to another database and
// creating a new one. Every change is written to the file at once; nothing
// here shows a message. Category names reach SQL only as bound values and
// are matched literally, ignoring case: a category "A*" matches only itself.

// One row of Materials; rowid names it in the file.
struct MaterialRow
{
    qint64 rowid = 0;
    QVariant category; // NULL stays NULL (imported materials)
    QString description;
    QString partNumber;
    Money unitCost = 0.0;
    Money listCost = 0.0;
};

// The grid's columns, in order.
enum class MaterialColumn
{
    Category,
    Description,
    PartNumber,
    UnitCost,
    ListCost
};
inline constexpr int kMaterialColumnCount = 5;

// The order of the rows, chosen by a click on a column header: by that
// column, then by description (Description alone for the description column).
QString MaterialOrderClause(MaterialColumn column);

// Reads every row of Materials in the order of the column. False and the
// error text when the file or the table cannot be read.
bool ReadMaterialRows(const QString& databasePath, MaterialColumn order,
                      std::vector<MaterialRow>& rows, QString* error = nullptr);

// Why a cell of the column cannot take the text, or an empty text when it
// can: a cost must be empty (0) or read as a number ("$1,234.50", "12.5")
// within LargestAmount. The text ends by saying that the cost is kept.
QString RefusedMaterialField(MaterialColumn column, const QString& text);

// Writes one field of a row. A cost written as empty text is 0; any other
// text must read as a number ("$1,234.50", "12.5"). Texts are cut at 255
// characters. False and the error text when the value is refused
// (RefusedMaterialField) or the write fails; the row is then unchanged.
bool WriteMaterialField(const QString& databasePath, MaterialRow& row, MaterialColumn column,
                        const QString& text, QString* error = nullptr);

// Appends a row with empty texts and zero costs; its rowid in row.
bool AddMaterialRow(const QString& databasePath, MaterialRow& row, QString* error = nullptr);

// Deletes the rows, in the order given, in one transaction.
bool DeleteMaterialRows(const QString& databasePath, const std::vector<qint64>& rowids,
                        QString* error = nullptr);

// Appends a Categories row; a name already there is added again.
bool AddCategory(const QString& databasePath, const QString& name, QString* error = nullptr);
// Renames the first category of the name (in name order) and gives every
// material of the old name the new one, in one transaction.
bool RenameCategory(const QString& databasePath, const QString& oldName, const QString& newName,
                    QString* error = nullptr);
// Deletes the first category of the name (in name order) and empties the
// category of every material of that name, in one transaction.
bool DeleteCategory(const QString& databasePath, const QString& name, QString* error = nullptr);

// True when the category names match as the category commands match them.
bool SameCategory(const QString& a, const QString& b);

// The first row after `after` (-1: from the first row) whose description, or
// with partNumbers whose part number, contains the text, ignoring case; -1
// when none does. An empty text matches every row with a description.
int FindMaterial(const std::vector<MaterialRow>& rows, int after, const QString& text,
                 bool partNumbers);

// The steps of switching to another material database, numbered as the
// failure message counts them.
enum class SwitchStep
{
    None = 0,
    TakePath = 1,
    PointControls = 2,
    Open = 3,
    SavePath = 4,
    Remember = 5
};
// Checks that the file is a material database the editor can work on (it
// opens, and has the Materials and Categories tables). SwitchStep::None when
// it is; else the step that failed, with the error text.
SwitchStep CheckEditableMaterialDatabase(const QString& path, QString* error = nullptr);

// What creating a new material database came to.
enum class CreateDatabaseResult
{
    Created,
    InUse,         // the name is the material database in use
    PriceDatabase, // the name is the program's price database tallix.mdb
    NoTemplate,    // blank.mdb is missing from the program folder
    Failed         // the copy failed; the error text says why
};
// Whether a new material database may take that name: Created when it may,
// else the reason it may not (the file is not touched).
CreateDatabaseResult CheckNewMaterialDatabaseName(const QString& path);
// Copies blank.mdb of the program folder to the path through a temporary
// file beside it (an existing file of that name is replaced only when the
// copy is complete). Refuses the material database in use and tallix.mdb.
CreateDatabaseResult CreateNewMaterialDatabase(const QString& path, QString* error = nullptr);
