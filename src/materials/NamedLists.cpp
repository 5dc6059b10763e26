/*
 * Reads, applies, replaces and deletes the named lists stored as rows of two database tables, and
 * puts their failures into words. Each operation opens the file through openListTable, which
 * checks the table and its fields, and then walks the rows with selectRows, which compares trimmed
 * names in code. Readers collect into a local vector and hand it over only when the whole read
 * succeeded. Writers delete the old rows and insert the new ones inside one Transaction, so an
 * early return before commit keeps the stored list. Failures travel back as a ListResult, and a
 * filled cause marks those where the file or table could not be read.
 */
#include "materials/NamedLists.h"

#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "materials/RecordMatching.h"
#include "settings/Globals.h"
#include "values/Values.h"
#include "values/MessageText.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

std::array<LaborListItem, 16> WorkingLaborList;

namespace {

// Leaves path and cause empty, which makes listErrorText choose its wording by the error number.
ListResult failed(int errorNumber, const QString& detail)
{
    ListResult result;
    result.ok = false;
    result.errorNumber = errorNumber;
    result.detail = detail;
    return result;
}

// The file or its table cannot be read, for the cause given.
ListResult unreadable(int errorNumber, const QString& path, const QString& cause)
{
    // The cause also becomes the detail; it is the non-empty cause field that makes listErrorText
    // name the file and the way to mend it.
    ListResult result = failed(errorNumber, cause);
    result.path = path;
    result.cause = cause;
    return result;
}

QString tableName(ListTable table)
{
    return table == ListTable::Material ? QStringLiteral("Material Lists")
                                        : QStringLiteral("Labor Lists");
}

// The order is binding. selectRows puts rowid at column 0, so List Name is column 1 and Category
// column 10, and ReadMaterialList reads by these positions. SaveMaterialList binds its values in
// the same order, so a field moved here has to move in both.
const QStringList& materialListFields()
{
    static const QStringList fields = {QStringLiteral("List Name"),   QStringLiteral("Description"),
                                       QStringLiteral("Accessory"),   QStringLiteral("Tax"),
                                       QStringLiteral("UnitCst"),     QStringLiteral("ListCst"),
                                       QStringLiteral("ItemQty"),     QStringLiteral("SalePrice"),
                                       QStringLiteral("Part Number"), QStringLiteral("Category")};
    return fields;
}

// Binding in the same way for ReadLaborList and SaveLaborList: Qtyhrs is column 2 and LaborPrice
// column 7. There is no field for the labor cost, which is worked out on reading.
const QStringList& laborListFields()
{
    static const QStringList fields = {
        QStringLiteral("List Name"),   QStringLiteral("Qtyhrs"),
        QStringLiteral("Description"), QStringLiteral("LaborPerHour"),
        QStringLiteral("GrossMargin"), QStringLiteral("PriceMarkup"),
        QStringLiteral("LaborPrice")};
    return fields;
}

const QStringList& fieldsOf(ListTable table)
{
    return table == ListTable::Material ? materialListFields() : laborListFields();
}

// Opens the database and checks that the list table and its fields exist.
std::unique_ptr<Database> openListTable(const QString& path, ListTable table, Database::Mode mode,
                                        ListResult& result)
{
    // Tested before opening, so that a missing file is reported as FileNotFound and not as a file
    // that is no database.
    if (!QFileInfo(path).isFile()) {
        result = unreadable(ListError::FileNotFound, path, MaterialDatabaseOpenFault(path));
        return nullptr;
    }
    auto db = OpenMaterialDatabase(path, mode);
    if (!db) {
        result = unreadable(ListError::NotADatabase, path, MaterialDatabaseOpenFault(path));
        return nullptr;
    }
    if (!db->hasTable(tableName(table))) {
        result = unreadable(ListError::TableMissing, path,
                            QStringLiteral("it has no table %1").arg(tableName(table)));
        return nullptr;
    }
    const QStringList columns = db->columns(tableName(table));
    // The whole field list is required, whatever the caller wants to do, because selectRows names
    // all the fields in its SELECT. The first one missing is the one reported.
    for (const QString& field : fieldsOf(table)) {
        if (!columns.contains(field, Qt::CaseInsensitive)) {
            result = unreadable(ListError::FieldMissing, path,
                                QStringLiteral("the field %1 of the table %2 is missing")
                                    .arg(field, tableName(table)));
            return nullptr;
        }
    }
    // Callers go on with this result and may return it at the end, so it has to say success here.
    result = ListResult();
    return db;
}

// The brackets are needed because names such as List Name and Part Number contain blanks. The
// labor fields begin as [List Name], [Qtyhrs], [Description].
QString columnList(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << QLatin1Char('[') + field + QLatin1Char(']');
    return quoted.join(QStringLiteral(", "));
}

// Runs a SELECT of the table's fields (and rowid) in stored order; calls
// visit for every row of the list named (or every row when name is null).
template <class Visit>
ListResult selectRows(Database& db, ListTable table, const QString& wanted, Visit visit)
{
    // The query fetches the rows of all lists, and the name is compared below, so that trimming
    // and letter case follow QString and not the database's own rules. The rowid at column 0 is
    // what deleteRows works with.
    QSqlQuery query = db.query(QStringLiteral("SELECT rowid, %1 FROM [%2] ORDER BY rowid")
                                   .arg(columnList(fieldsOf(table)), tableName(table)));
    // A row holding a value longer than the connection reads ends the list
    // there; the column is named, as is damage that stops the read.
    const auto unread = [&] {
        // TableMissing serves here as the number for any read that breaks off; the actual reason
        // is in the cause.
        return unreadable(
            ListError::TableMissing, db.path(),
            MaterialTableFault(db, tableName(table), fieldsOf(table), query.lastError().text()));
    };
    if (!query.isActive())
        return unread();
    while (query.next()) {
        const QString name = DbValue::text(query.value(1)).trimmed();
        // Only the stored name is trimmed here, so callers pass wanted already trimmed.
        if (!wanted.isNull() && name != wanted)
            continue;
        // A visitor may end the walk early by returning false, which still counts as success.
        if (!visit(query))
            break;
    }
    // next() returns false at the end of the rows and on an error alike. Without this check a list
    // cut short by damage would pass as complete, and a save could replace it after deleting only
    // some of its rows.
    if (query.lastError().isValid())
        return unread();
    return {};
}

// The message of a failed list operation, with what the table holds that
// the program does not take. Only the lists are named as unreadable: the
// materials and the rest of the database may load.
QString listErrorText(ListTable table, const ListResult& result)
{
    // Comes before the tests of the number, because an unreadable file gets the same wording
    // whichever number it carries.
    if (!result.cause.isEmpty())
        return UnreadableListsText(table, result.path, result.cause) + QStringLiteral("\n\n") +
               MaterialDatabaseMending(result.path);
    const QString lists = table == ListTable::Material ? QStringLiteral("material lists")
                                                       : QStringLiteral("labor lists");
    // A change the database refused (its reason as the database gives it),
    // or a list the program cannot take (the reason a sentence of its own).
    if (result.errorNumber == ListError::WriteFailed)
        return QStringLiteral("The change to the %1 could not be written: %2")
            .arg(lists, result.detail);
    if (result.errorNumber == ListError::FieldTooSmall)
        return QStringLiteral("The change to the %1 could not be written.  %2")
            .arg(lists, result.detail);
    return QStringLiteral("The %1 cannot be used.  %2").arg(lists, result.detail);
}

// Everything but the rate takes the defaults of LaborListItem, the cost included, whereas
// ClearLaborList leaves the cost alone.
LaborListItem clearedLaborRow(Money laborRate)
{
    LaborListItem row;
    row.LaborPerHour = laborRate;
    return row;
}

} // namespace

QString MaterialListsErrorText(const ListResult& result)
{
    return listErrorText(ListTable::Material, result);
}

QString LaborListsErrorText(const ListResult& result)
{
    return listErrorText(ListTable::Labor, result);
}

QString UnreadableListsText(ListTable table, const QString& path, const QString& cause)
{
    const bool material = table == ListTable::Material;
    return QStringLiteral("The %1 lists of the %2 %3 cannot be read: %4.")
        .arg(material ? QStringLiteral("material") : QStringLiteral("labor"),
             material ? QStringLiteral("material database") : QStringLiteral("price database"),
             QuotedName(path), cause);
}

QString PriceDatabasePath()
{
    // Joined without a separator, so gvProgramDirectory has to end with one.
    return gvProgramDirectory + QStringLiteral("tallix.mdb");
}

QString NoListText()
{
    return QStringLiteral("(None)");
}

bool IsReservedListName(const QString& name)
{
    // Blanks around the name do not get it past the check, but otherwise the text must match
    // exactly, letter case included.
    const QString trimmed = name.trimmed();
    return trimmed == NoListText() || trimmed == QStringLiteral("-------------------------");
}

ListResult ReadListNames(const QString& databasePath, ListTable table, QStringList& names)
{
    ListResult result;
    auto db = openListTable(databasePath, table, Database::Mode::ReadOnly, result);
    if (!db)
        return result;
    QStringList found;
    // Holds the comparison keys, while found keeps the spelling to hand back. If the rows say
    // "Deck " and later "Deck", the result is the single name "Deck " with its blank.
    QStringList trimmed;
    result = selectRows(*db, table, QString(), [&](const QSqlQuery& row) {
        const QString name = DbValue::text(row.value(1));
        if (!trimmed.contains(name.trimmed())) {
            trimmed << name.trimmed();
            found << name;
        }
        return true;
    });
    // On failure the caller's names stay as they were, even if some rows had been read.
    if (result)
        names = found;
    return result;
}

ListResult ReadMaterialList(const QString& databasePath, const QString& listName,
                            std::vector<MaterialRec>& lines)
{
    ListResult result;
    auto db = openListTable(databasePath, ListTable::Material, Database::Mode::ReadOnly, result);
    if (!db)
        return result;
    std::vector<MaterialRec> read;
    // Columns: 0 rowid, then the fields in the order of materialListFields().
    result = selectRows(*db, ListTable::Material, listName.trimmed(), [&](const QSqlQuery& row) {
        // Column 10, the category, is not taken over, so Category stays blank in the lines
        // returned.
        MaterialRec line;
        line.Description = DbValue::text(row.value(2));
        line.Accessory = DbValue::integer(row.value(3));
        line.Tax = DbValue::integer(row.value(4));
        line.UnitCst = DbValue::money(row.value(5));
        line.ListCst = DbValue::money(row.value(6));
        line.ItemQty = DbValue::integer(row.value(7));
        line.SalePrice = DbValue::money(row.value(8));
        line.PartNumber = DbValue::text(row.value(9));
        read.push_back(std::move(line));
        return true;
    });
    if (result)
        lines = std::move(read);
    return result;
}

ListResult ApplyMaterialList(const QString& databasePath, const QString& listName,
                             std::vector<MaterialRec>& records, qint16& count)
{
    // The list is read in full before any record is touched, so a failed read leaves records and
    // count alone.
    std::vector<MaterialRec> lines;
    ListResult result = ReadMaterialList(databasePath, listName, lines);
    if (!result)
        return result;

    // Each record is given out once. With one record "Nail" and two list lines "Nail", the first
    // line updates the record; the second finds none and is appended if its quantity is above 0.
    RecordMatcher matcher(records, count);
    // Appending waits until all lines have been matched, because it changes the records and the
    // count the matcher was built on. The pointers lead into lines, which must not change before
    // the second loop is done.
    std::vector<const MaterialRec*> unmatched;
    for (const MaterialRec& line : lines) {
        MaterialRec* record = matcher.take(line.Description.trimmed());
        if (!record) {
            // A line without a quantity may update a record but does not add one.
            if (line.ItemQty > 0)
                unmatched.push_back(&line);
            continue;
        }
        // The record's category, gross margin, markup and discount are not touched and keep the
        // values they had.
        record->Accessory = line.Accessory;
        record->Description = line.Description.text();
        record->Tax = line.Tax;
        record->PartNumber = line.PartNumber.text();
        record->UnitCst = line.UnitCst;
        record->ListCst = line.ListCst;
        record->ItemQty = line.ItemQty;
        record->SalePrice = line.SalePrice;
    }
    for (const MaterialRec* line : unmatched) {
        // Starts from the defaults, so the new record has a blank category and percentages of 0.
        MaterialRec appended;
        appended.Accessory = line->Accessory;
        appended.Description = line->Description.text();
        appended.Tax = line->Tax;
        appended.PartNumber = line->PartNumber.text();
        appended.UnitCst = line->UnitCst;
        appended.ListCst = line->ListCst;
        appended.ItemQty = line->ItemQty;
        appended.SalePrice = line->SalePrice;
        if (!AppendMaterialRecord(records, count, appended))
            break;
    }
    return result;
}

ListResult ReadLaborList(const QString& databasePath, const QString& listName,
                         std::vector<LaborListItem>& lines)
{
    ListResult result;
    auto db = openListTable(databasePath, ListTable::Labor, Database::Mode::ReadOnly, result);
    if (!db)
        return result;
    std::vector<LaborListItem> read;
    result = selectRows(*db, ListTable::Labor, listName.trimmed(), [&](const QSqlQuery& row) {
        // As an example, 2.5 hours at a rate of 40 give a LaborCost of 100, whatever price the row
        // stores.
        LaborListItem line;
        line.QtyHrs = DbValue::single(row.value(2));
        line.LaborDescription = DbValue::text(row.value(3));
        line.LaborPerHour = DbValue::money(row.value(4));
        line.GrossMargin = DbValue::single(row.value(5));
        line.PriceMarkup = DbValue::single(row.value(6));
        line.LaborPrice = DbValue::money(row.value(7));
        // The table keeps no cost: it is the hours at the line's rate.
        line.LaborCost = RoundMoney(line.QtyHrs * line.LaborPerHour);
        read.push_back(std::move(line));
        return true;
    });
    if (result)
        lines = std::move(read);
    return result;
}

ListResult LoadLaborList(const QString& databasePath, const QString& listName,
                         std::span<LaborListItem, 16> target, Money laborRate)
{
    std::vector<LaborListItem> lines;
    ListResult result = ReadLaborList(databasePath, listName, lines);
    if (!result)
        return result;
    // All 16 rows are cleared first, so that a short list leaves nothing of the previous one
    // behind: after a list of 3 lines, rows 3 to 15 are empty at the given rate.
    for (LaborListItem& row : target)
        row = clearedLaborRow(laborRate);
    // A list of 18 lines fills the 16 rows and drops the last two; the check below then reports
    // it. In that case the result is a failure although target has changed.
    const std::size_t filled = std::min(lines.size(), target.size());
    for (std::size_t k = 0; k < filled; ++k)
        target[k] = lines[k];
    if (lines.size() > target.size())
        return failed(ListError::SubscriptOutOfRange,
                      QStringLiteral("The labor list %1 holds more than %2 rows.")
                          .arg(QuotedName(listName.trimmed()), QString::number(target.size())));
    return result;
}

void ClearLaborList(std::span<LaborListItem, 16> rows, Money laborRate)
{
    // Stops at 15 to spare the last row. The LaborCost left in a cleared row does not reach
    // ComputeLaborTotals, which skips lines without hours.
    for (std::size_t k = 0; k < 15; ++k) {
        LaborListItem& row = rows[k];
        row.QtyHrs = 0.0;
        row.LaborDescription = QString();
        row.LaborPerHour = laborRate;
        row.GrossMargin = 0.0;
        row.PriceMarkup = 0.0;
        row.LaborPrice = 0.0;
    }
}

namespace {

// Deletes the rows of the list named; false and the error when it failed.
bool deleteRows(Database& db, ListTable table, const QString& wanted, ListResult& result)
{
    // The rowids are collected before anything is deleted, so the table does not change under the
    // running SELECT.
    QList<qint64> rowids;
    result = selectRows(db, table, wanted, [&](const QSqlQuery& row) {
        rowids << row.value(0).toLongLong();
        return true;
    });
    // A read that failed part of the way deletes nothing, since the rowids gathered so far are
    // incomplete.
    if (!result)
        return false;
    QString why;
    for (qint64 rowid : rowids) {
        // The table name cannot be a bound parameter and comes from the fixed names in tableName;
        // the rowid is bound. If a later row fails, the rows already deleted come back only
        // because the caller does not commit its transaction.
        if (!db.exec(QStringLiteral("DELETE FROM [%1] WHERE rowid = ?").arg(tableName(table)),
                     {rowid}, &why)) {
            result = failed(ListError::WriteFailed, why);
            return false;
        }
    }
    return true;
}

// The 255 is the width MaterialSchema.cpp declares for List Name and Description and has to follow
// it.
ListResult textTooLong(const QString& what)
{
    return failed(ListError::FieldTooSmall,
                  QStringLiteral("%1 is longer than its field of 255 characters.").arg(what));
}

} // namespace

ListResult DeleteList(const QString& databasePath, ListTable table, const QString& listName)
{
    ListResult result;
    auto db = openListTable(databasePath, table, Database::Mode::ReadWrite, result);
    if (!db)
        return result;
    // Opened before the first row goes, so a list is deleted whole or not at all.
    Transaction transaction(*db);
    if (!deleteRows(*db, table, listName.trimmed(), result))
        return result;
    QString why;
    if (!transaction.commit(&why))
        return failed(ListError::WriteFailed, why);
    return result;
}

ListResult SaveMaterialList(const QString& databasePath, const QString& listName,
                            std::span<const MaterialRec> entries)
{
    const QString name = listName.trimmed();
    // Measured after trimming and before the file is opened: 255 characters pass, 256 are refused.
    if (name.size() > 255)
        return textTooLong(QStringLiteral("The list name"));
    ListResult result;
    auto db = openListTable(databasePath, ListTable::Material, Database::Mode::ReadWrite, result);
    if (!db)
        return result;
    // Has to start before deleteRows, so that the old rows and the new ones are exchanged in one
    // step.
    Transaction transaction(*db);
    if (!deleteRows(*db, ListTable::Material, name, result))
        return result;
    // The ten placeholders stand for the ten names of materialListFields(); a field added there
    // needs one more here and a value below.
    const QString insert = QStringLiteral("INSERT INTO [Material Lists] (%1) VALUES (?, ?, ?, ?, "
                                          "?, ?, ?, ?, ?, ?)")
                               .arg(columnList(materialListFields()));
    QString why;
    for (const MaterialRec& entry : entries) {
        // If no entry passes, the old rows are still deleted and none are written. As a list
        // exists only through its rows, its name then disappears from ReadListNames as well.
        if (entry.ItemQty <= 0)
            continue;
        // The values follow the order of materialListFields(). The part number is the one text
        // written without trimming.
        if (!db->exec(insert,
                      {name, entry.Description.trimmed(), int(entry.Accessory), int(entry.Tax),
                       double(entry.UnitCst), double(entry.ListCst), int(entry.ItemQty),
                       double(entry.SalePrice), entry.PartNumber.text(), entry.Category.trimmed()},
                      &why))
            return failed(ListError::WriteFailed, why);
    }
    if (!transaction.commit(&why))
        return failed(ListError::WriteFailed, why);
    return result;
}

ListResult SaveLaborList(const QString& databasePath, const QString& listName,
                         std::span<const LaborListRow> lines)
{
    const QString name = listName.trimmed();
    if (name.size() > 255)
        return textTooLong(QStringLiteral("The list name"));
    ListResult result;
    auto db = openListTable(databasePath, ListTable::Labor, Database::Mode::ReadWrite, result);
    if (!db)
        return result;
    // Covers the delete and all the inserts, as in SaveMaterialList, including the length check
    // inside the loop.
    Transaction transaction(*db);
    if (!deleteRows(*db, ListTable::Labor, name, result))
        return result;
    const QString insert =
        QStringLiteral("INSERT INTO [Labor Lists] (%1) VALUES (?, ?, ?, ?, ?, ?, ?)")
            .arg(columnList(laborListFields()));
    QString why;
    for (const LaborListRow& line : lines) {
        // Written as a negated comparison so that hours that are not a number are skipped too; NaN
        // <= 0 would be false and let them through.
        if (!(line.hours > 0.0))
            continue;
        const QString description = line.description.trimmed();
        // Lines without hours are not measured, as they are not written. When this returns, the
        // old rows have already been deleted within the transaction, and leaving without commit is
        // what keeps them.
        if (description.size() > 255)
            return textTooLong(QStringLiteral("A labor description"));
        // The values follow the order of laborListFields(), seven in all.
        if (!db->exec(insert,
                      {name, double(line.hours), description, double(line.ratePerHour),
                       double(line.grossMargin), double(line.priceMarkup), double(line.price)},
                      &why))
            return failed(ListError::WriteFailed, why);
    }
    if (!transaction.commit(&why))
        return failed(ListError::WriteFailed, why);
    return result;
}
