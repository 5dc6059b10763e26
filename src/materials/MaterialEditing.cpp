/*
 * Reads, changes and searches the rows of a material database, and creates new databases from a
 * template. Each operation that works inside a database opens its own connection from the path it
 * is given and drops it on return, so no connection or transaction lasts from one call to the
 * next. The rowid ties a MaterialRow in memory to its record: ReadMaterialRows and AddMaterialRow
 * supply it, WriteMaterialField and DeleteMaterialRows use it to find the record again. Category
 * changes first collect the rowids whose names match under SameCategory, then change those rows
 * inside a transaction. Failures come back as the return value, with the text for the user going
 * through the optional error pointer.
 */
#include "materials/MaterialEditing.h"

#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "values/Values.h"
#include "materials/NamedLists.h"
#include "settings/Globals.h"
#include "values/FileHelpers.h"
#include "values/FileReplace.h"
#include "values/MessageText.h"

#include <QFileInfo>
#include <QSqlError>

#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The longest cell text or category name written, in QString characters; longer text is cut, not
// refused.
constexpr int kTextWidth = 255;

// Always returns false, so a failing function can store its text and leave in one statement. A
// null error is accepted and the text dropped.
bool setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A change of the materials that the database refused: where SQLite's check
// finds the file damaged (an index that no longer matches its table refuses
// the change of a row it lists), the file, the damage and the commands that
// mend it take the place of the database's own error text. Always false.
bool changeRefused(Database& db, const QString& path, QString* error)
{
    // When the check finds no damage, the error text the caller has already stored stays as it is.
    if (const QString damage = DamageFound(db); !damage.isEmpty())
        setError(error, DamagedMaterialDatabaseMessage(QString(), path, damage));
    return false;
}

// Returns null with the error text set when the file does not open or lacks the Materials table,
// so callers only test the pointer and return false.
std::unique_ptr<Database> openForWriting(const QString& path, QString* error)
{
    std::unique_ptr<Database> db = OpenMaterialDatabase(path, Database::Mode::ReadWrite, error);
    if (db && !db->hasTable(QStringLiteral("Materials"))) {
        setError(error, QStringLiteral("The database \"%1\" has no Materials table.").arg(path));
        return nullptr;
    }
    return db;
}

// Names are compared in the program (a literal match that ignores case); SQL
// sees only row numbers and bound values.
std::vector<qint64> rowsOfCategory(Database& db, const QString& table, const QString& name,
                                   bool firstOnly)
{
    std::vector<qint64> rowids;
    // The order settles which row counts as the first: by name, and by the lower rowid among names
    // that differ only in ASCII letter case. NOCASE folds ASCII letters alone and does not trim,
    // so the match itself is left to SameCategory.
    QSqlQuery query =
        db.query(QStringLiteral("SELECT rowid, [Category] FROM [%1] ORDER BY [Category] COLLATE "
                                "NOCASE, rowid")
                     .arg(table));
    while (query.next()) {
        // A NULL category reads back as an empty string and would match an empty name, so it is
        // passed over explicitly.
        if (query.value(1).isNull() || !SameCategory(query.value(1).toString(), name))
            continue;
        rowids.push_back(query.value(0).toLongLong());
        if (firstOnly)
            break;
    }
    return rowids;
}

bool setCategory(Database& db, const QString& table, const std::vector<qint64>& rowids,
                 const QString& value, QString* error)
{
    // Stops at the first row that fails. Rows before it are already updated, so callers run this
    // inside a transaction and commit only when it returns true.
    for (qint64 rowid : rowids) {
        // A table name cannot be bound as a value, so it is put into the statement text; callers
        // pass only fixed names.
        if (!db.exec(QStringLiteral("UPDATE [%1] SET [Category] = ? WHERE rowid = ?").arg(table),
                     {value, rowid}, error))
            return false;
    }
    return true;
}

// The column's name in the file, without brackets. Part Number contains a space, so the statement
// using it must add them.
QString columnName(MaterialColumn column)
{
    switch (column) {
    case MaterialColumn::Category:
        return QStringLiteral("Category");
    case MaterialColumn::Description:
        return QStringLiteral("Description");
    case MaterialColumn::PartNumber:
        return QStringLiteral("Part Number");
    case MaterialColumn::UnitCost:
        return QStringLiteral("UnitCst");
    case MaterialColumn::ListCost:
        return QStringLiteral("ListCst");
    }
    return {};
}

bool isCost(MaterialColumn column)
{
    return column == MaterialColumn::UnitCost || column == MaterialColumn::ListCost;
}

// A cost as the grid takes it: empty is 0, otherwise the text must be a
// number in the program's notation, with or without "$" and thousands.
std::optional<Money> costFromText(const QString& text)
{
    // Trimming comes first, so a cell of blanks counts as empty and gives 0, while a lone "$"
    // leaves nothing to parse and is refused.
    QString plain = text.trimmed();
    if (plain.isEmpty())
        return 0.0;
    // Both signs are removed wherever they stand: "$1,234.50" becomes "1234.50" and gives 1234.5,
    // and "1,2" gives 12.
    plain.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return std::nullopt;
    return value;
}

} // namespace

QString MaterialOrderClause(MaterialColumn column)
{
    // Each order ends in rowid, so rows with equal keys come back in the same sequence on each
    // read. The result is built from fixed text only, which lets ReadMaterialRows append it to its
    // statement.
    switch (column) {
    case MaterialColumn::Category:
        return QStringLiteral("[Category] COLLATE NOCASE, [Description] COLLATE NOCASE, rowid");
    case MaterialColumn::Description:
        return QStringLiteral("[Description] COLLATE NOCASE, rowid");
    case MaterialColumn::PartNumber:
        return QStringLiteral("[Part Number] COLLATE NOCASE, [Description] COLLATE NOCASE, rowid");
    case MaterialColumn::UnitCost:
        return QStringLiteral("[UnitCst], [Description] COLLATE NOCASE, rowid");
    case MaterialColumn::ListCost:
        return QStringLiteral("[ListCst], [Description] COLLATE NOCASE, rowid");
    }
    return QStringLiteral("rowid");
}

bool ReadMaterialRows(const QString& databasePath, MaterialColumn order,
                      std::vector<MaterialRow>& rows, QString* error)
{
    std::unique_ptr<Database> db = OpenMaterialDatabase(databasePath, Database::Mode::ReadOnly);
    if (!db)
        return setError(
            error, MaterialDatabaseFault(databasePath, MaterialDatabaseOpenFault(databasePath)));
    // Declared after db, so it is destroyed before the connection it runs on.
    QSqlQuery query(db->connection());
    query.setForwardOnly(true);
    // The sort reads every row before the first comes back: a row holding a
    // value longer than the connection reads is looked for from the first on
    // and named.
    const auto failed = [&] {
        static const QStringList fields = {
            QStringLiteral("Category"), QStringLiteral("Description"),
            QStringLiteral("Part Number"), QStringLiteral("UnitCst"), QStringLiteral("ListCst")};
        return setError(
            error, MaterialDatabaseFault(databasePath,
                                         MaterialTableFault(*db, QStringLiteral("Materials"),
                                                            fields, query.lastError().text())));
    };
    if (!query.exec(QStringLiteral("SELECT rowid, [Category], [Description], [Part Number], "
                                   "[UnitCst], [ListCst] FROM [Materials] ORDER BY ") +
                    MaterialOrderClause(order)))
        return failed();
    // Rows gather in a local list and replace the caller's only after the whole read succeeds; a
    // failure halfway leaves the caller's rows untouched.
    std::vector<MaterialRow> read;
    while (query.next()) {
        MaterialRow row;
        row.rowid = query.value(0).toLongLong();
        // An invalid QVariant stands for NULL, which keeps it apart from an empty category.
        row.category = query.value(1).isNull() ? QVariant() : QVariant(query.value(1).toString());
        row.description = DbValue::text(query.value(2));
        row.partNumber = DbValue::text(query.value(3));
        row.unitCost = DbValue::money(query.value(4));
        row.listCost = DbValue::money(query.value(5));
        read.push_back(std::move(row));
    }
    // next() returns false both at the end of the rows and on an error; only lastError tells a
    // complete read from a broken one.
    if (query.lastError().isValid())
        return failed();
    rows = std::move(read);
    return true;
}

QString RefusedMaterialField(MaterialColumn column, const QString& text)
{
    // Text columns refuse nothing; WriteMaterialField cuts an overlong text instead.
    if (!isCost(column))
        return QString();
    const std::optional<Money> cost = costFromText(text);
    QString refusal =
        cost ? RefusedAmount(*cost) : QStringLiteral("%1 is not an amount.").arg(QuotedName(text));
    return refusal.isEmpty() ? refusal : refusal + QStringLiteral("  The cost is kept.");
}

bool WriteMaterialField(const QString& databasePath, MaterialRow& row, MaterialColumn column,
                        const QString& text, QString* error)
{
    // Tested before the file is opened, so a refused value never reaches the database. It also
    // means a cost column has a readable number from here on, and the fallback to 0 below is not
    // reached.
    if (const QString refusal = RefusedMaterialField(column, text); !refusal.isEmpty())
        return setError(error, refusal);
    QVariant value;
    if (isCost(column)) {
        // A cost is kept to the cent, as every window and report shows it.
        value = RoundMoney(costFromText(text).value_or(0.0));
    } else {
        // An emptied cell holds the empty text, never NULL.
        value = text.isNull() ? QString(QLatin1String("")) : text.left(kTextWidth);
    }
    std::unique_ptr<Database> db = openForWriting(databasePath, error);
    if (!db)
        return false;
    if (!db->exec(QStringLiteral("UPDATE [Materials] SET [%1] = ? WHERE rowid = ?")
                      .arg(columnName(column)),
                  {value, row.rowid}, error))
        return changeRefused(*db, databasePath, error);
    // The row in memory changes only once the write has succeeded, and takes the value as written:
    // a description of 300 characters comes back here as its first 255, a cost rounded.
    switch (column) {
    case MaterialColumn::Category:
        row.category = value;
        break;
    case MaterialColumn::Description:
        row.description = value.toString();
        break;
    case MaterialColumn::PartNumber:
        row.partNumber = value.toString();
        break;
    case MaterialColumn::UnitCost:
        row.unitCost = value.toDouble();
        break;
    case MaterialColumn::ListCost:
        row.listCost = value.toDouble();
        break;
    }
    return true;
}

bool AddMaterialRow(const QString& databasePath, MaterialRow& row, QString* error)
{
    std::unique_ptr<Database> db = openForWriting(databasePath, error);
    if (!db)
        return false;
    QSqlQuery insert(db->connection());
    if (!insert.prepare(QStringLiteral("INSERT INTO [Materials] ([Category], [Description], "
                                       "[Part Number], [UnitCst], [ListCst]) VALUES "
                                       "('', '', '', 0, 0)")) ||
        !insert.exec()) {
        // The statement's own error is stored first; changeRefused replaces it only when it finds
        // damage.
        setError(error, insert.lastError().text());
        return changeRefused(*db, databasePath, error);
    }
    // Resetting the row clears whatever the caller passed in. The default category is NULL, so it
    // is then set to the empty text that was inserted.
    row = MaterialRow();
    row.rowid = insert.lastInsertId().toLongLong();
    row.category = QString(QLatin1String(""));
    return true;
}

bool DeleteMaterialRows(const QString& databasePath, const std::vector<qint64>& rowids,
                        QString* error)
{
    std::unique_ptr<Database> db = openForWriting(databasePath, error);
    if (!db)
        return false;
    Transaction transaction(*db);
    // A failure leaves before the commit, so the deletions already made in this loop are not
    // committed on their own.
    for (qint64 rowid : rowids) {
        if (!db->exec(QStringLiteral("DELETE FROM [Materials] WHERE rowid = ?"), {rowid}, error))
            return changeRefused(*db, databasePath, error);
    }
    return transaction.commit(error);
}

bool SameCategory(const QString& a, const QString& b)
{
    // Blanks at either end and letter case are ignored: " Pipe " matches "pipe". Two blank names
    // match as well.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool AddCategory(const QString& databasePath, const QString& name, QString* error)
{
    // Opened without the test for a Materials table, since only Categories is written; a missing
    // Categories table shows up as a failed insert.
    std::unique_ptr<Database> db =
        OpenMaterialDatabase(databasePath, Database::Mode::ReadWrite, error);
    return db && db->exec(QStringLiteral("INSERT INTO [Categories] ([Category]) VALUES (?)"),
                          {name.trimmed().left(kTextWidth)}, error);
}

bool RenameCategory(const QString& databasePath, const QString& oldName, const QString& newName,
                    QString* error)
{
    std::unique_ptr<Database> db = openForWriting(databasePath, error);
    if (!db)
        return false;
    const QString name = newName.trimmed().left(kTextWidth);
    Transaction transaction(*db);
    // Each list of rowids is complete before its updates begin, so renaming cannot disturb the
    // search. With categories "Pipe" (rowid 3) and "pipe" (rowid 7), renaming "PIPE" changes row 3
    // and leaves row 7, while materials under any of these spellings take the new name.
    if (!setCategory(*db, QStringLiteral("Categories"),
                     rowsOfCategory(*db, QStringLiteral("Categories"), oldName, true), name,
                     error) ||
        !setCategory(*db, QStringLiteral("Materials"),
                     rowsOfCategory(*db, QStringLiteral("Materials"), oldName, false), name, error))
        return false;
    return transaction.commit(error);
}

bool DeleteCategory(const QString& databasePath, const QString& name, QString* error)
{
    std::unique_ptr<Database> db = openForWriting(databasePath, error);
    if (!db)
        return false;
    Transaction transaction(*db);
    // The list holds one rowid at most. When no category has the name, nothing is deleted here,
    // but materials carrying it are still emptied below.
    for (qint64 rowid : rowsOfCategory(*db, QStringLiteral("Categories"), name, true)) {
        if (!db->exec(QStringLiteral("DELETE FROM [Categories] WHERE rowid = ?"), {rowid}, error))
            return false;
    }
    // The value is an empty text, not a null string, so these materials hold '' and stay distinct
    // from those whose category is NULL.
    if (!setCategory(*db, QStringLiteral("Materials"),
                     rowsOfCategory(*db, QStringLiteral("Materials"), name, false), QString(""),
                     error))
        return false;
    return transaction.commit(error);
}

int FindMaterial(const std::vector<MaterialRow>& rows, int after, const QString& text,
                 bool partNumbers)
{
    const QString wanted = text.trimmed();
    // The search does not wrap: after = 0 starts at row 1, and after = the last row gives -1.
    // Values below -1 start at row 0.
    for (int i = std::max(after + 1, 0); i < int(rows.size()); ++i) {
        const QString& field =
            partNumbers ? rows[size_t(i)].partNumber : rows[size_t(i)].description;
        // Any string contains the empty text, so without the first test an empty search would also
        // stop at rows whose field is blank.
        if (!field.isEmpty() && field.contains(wanted, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

SwitchStep CheckEditableMaterialDatabase(const QString& path, QString* error)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        setError(error, QStringLiteral("The file \"%1\" does not exist.").arg(path));
        return SwitchStep::Open;
    }
    // Opened for writing although nothing is written, so a file that opens only for reading fails
    // here and not at the first edit.
    std::unique_ptr<Database> db = OpenMaterialDatabase(path, Database::Mode::ReadWrite);
    if (!db) {
        setError(error, MaterialDatabaseFault(path, MaterialDatabaseOpenFault(path)));
        return SwitchStep::Open;
    }
    // Materials is tested first, so it is the table named when both are missing.
    for (const char* table : {"Materials", "Categories"}) {
        if (!db->hasTable(QLatin1String(table))) {
            setError(error,
                     MaterialDatabaseFault(
                         path, QStringLiteral("it has no table %1").arg(QLatin1String(table))));
            return SwitchStep::Open;
        }
    }
    return SwitchStep::None;
}

CreateDatabaseResult CheckNewMaterialDatabaseName(const QString& path)
{
    // Paths are compared in absolute form, so a relative path and a full path to the same place
    // are recognised as equal.
    const QString target = QFileInfo(path).absoluteFilePath();
    // A blank path matches nothing, so having no database in use blocks no name. Letter case
    // counts in this comparison.
    auto same = [&target](const QString& other) {
        return !other.trimmed().isEmpty() &&
               QFileInfo(other.trimmed()).absoluteFilePath() == target;
    };
    if (same(gvMaterialDatabasePath))
        return CreateDatabaseResult::InUse;
    // The price database is the program's own: it is matched by name in the
    // program folder whatever the letter case.
    const QString price = QFileInfo(PriceDatabasePath()).absoluteFilePath();
    if (ParentPath(price) == ParentPath(target) &&
        ExtractFileName(price).compare(ExtractFileName(target), Qt::CaseInsensitive) == 0)
        return CreateDatabaseResult::PriceDatabase;
    // The folder and file name are joined without a separator, so gvProgramDirectory must end with
    // one.
    const QString blank = gvProgramDirectory + QStringLiteral("blank.mdb");
    if (!QFileInfo(blank).isFile())
        return CreateDatabaseResult::NoTemplate;
    return CreateDatabaseResult::Created;
}

CreateDatabaseResult CreateNewMaterialDatabase(const QString& path, QString* error)
{
    // The name is checked again here, so a caller need not have done so. A refusal leaves error
    // untouched; only a failed copy can fill it, so the caller words the other outcomes from the
    // result.
    const CreateDatabaseResult refused = CheckNewMaterialDatabaseName(path);
    if (refused != CreateDatabaseResult::Created)
        return refused;
    return ReplaceFileByCopy(gvProgramDirectory + QStringLiteral("blank.mdb"),
                             QFileInfo(path).absoluteFilePath(), error)
               ? CreateDatabaseResult::Created
               : CreateDatabaseResult::Failed;
}
