/*
 * Decides whether a file can serve as a model database and, where the EPA field is missing, adds
 * and fills it. CheckModelDatabaseFormat first opens the file read-only and gathers a TableState
 * per table, then opens it again for writing only if a table with rows lacks the field. The
 * upgrade selects the columns EpaRuleFields names and passes them row by row to EpaCompliant, so
 * those two functions must agree on a table's fields. Failures return through refused() with a
 * number and a text.
 */
#include "equipment/ModelDatabaseFormat.h"

#include "db/Database.h"
#include "db/Schema.h"

#include <QFileInfo>
#include <QSqlError>

#include <array>

namespace ModelDb {

namespace {

// Sets which defect is reported when a file has several: with HP File and WH File both missing,
// the message names HP File. It must hold the same tables as UpgradeOrder, which counts on a
// collected state for each of them.
constexpr std::array<ModelTable, 5> ProbeOrder = {ModelTable::AC, ModelTable::HP, ModelTable::GSHP,
                                                  ModelTable::GAMA, ModelTable::WH};
// The order in which the upgrade treats the tables.
constexpr std::array<ModelTable, 5> UpgradeOrder = {
    ModelTable::AC, ModelTable::GAMA, ModelTable::GSHP, ModelTable::HP, ModelTable::WH};

// The rule constants are single precision, as are the figures they test.
bool atLeast(const ModelRecord& row, const QString& field, float limit)
{
    // An unreadable figure fails before the comparison, so the initial zero is never tested.
    // Reading the figure into a float gives it the precision of the limit: a stored 2.8 becomes
    // the same value as 2.8F and passes.
    float value = 0.0F;
    return ModelField::toSingle(row.value(field), value) && value >= limit;
}

FormatCheckResult refused(int number, const QString& text)
{
    FormatCheckResult result;
    result.outcome = FormatCheckResult::Refused;
    result.errorNumber = number;
    result.errorText = text;
    return result;
}

// Case is ignored so that a column stored as "epa" counts as the EPA field and is not added a
// second time.
bool containsName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// What the read-only pass learned about one table, kept because the upgrade runs on a new
// connection after the first is gone.
struct TableState
{
    ModelTable table;
    bool hasEpa = false;
    qint64 rows = 0;
};

} // namespace

QString tableName(ModelTable table)
{
    switch (table) {
    case ModelTable::AC:
        return QStringLiteral("AC File");
    case ModelTable::HP:
        return QStringLiteral("HP File");
    case ModelTable::GSHP:
        return QStringLiteral("GS HP File");
    case ModelTable::GAMA:
        return QStringLiteral("GAMA File");
    case ModelTable::WH:
        return QStringLiteral("WH File");
    }
    return {};
}

// The order here is also the column order of the upgrade's SELECT and of the ModelRecord built
// from it. A field EpaCompliant reads but this list omits would be neither checked for nor
// selected.
QStringList EpaRuleFields(ModelTable table)
{
    switch (table) {
    case ModelTable::AC:
        return {QStringLiteral("Seer")};
    case ModelTable::HP:
        return {QStringLiteral("HSPF")};
    case ModelTable::GSHP:
        return {QStringLiteral("HSPF"), QStringLiteral("CoolingEER"), QStringLiteral("COP")};
    case ModelTable::GAMA:
        return {QStringLiteral("AFUE"), QStringLiteral("FuelType")};
    case ModelTable::WH:
        return {QStringLiteral("Eff")};
    }
    return {};
}

bool EpaCompliant(ModelTable table, const ModelRecord& row)
{
    switch (table) {
    case ModelTable::AC:
        return atLeast(row, QStringLiteral("Seer"), 12.0F);
    case ModelTable::HP:
        return atLeast(row, QStringLiteral("HSPF"), 7.0F);
    case ModelTable::GSHP:
        return atLeast(row, QStringLiteral("HSPF"), 7.0F) &&
               atLeast(row, QStringLiteral("CoolingEER"), 13.0F) &&
               atLeast(row, QStringLiteral("COP"), 2.8F);
    case ModelTable::GAMA: {
        // Fuel codes up to 4 are furnaces, above 4 boilers.
        float fuel = 0.0F;
        if (!ModelField::toSingle(row.value(QStringLiteral("FuelType")), fuel))
            return false;
        // The fuel code picks the limit: an AFUE of 87 fails with code 4, which needs 90, and
        // passes with code 5, which needs 85.
        return (fuel <= 4.0F && atLeast(row, QStringLiteral("AFUE"), 90.0F)) ||
               (fuel > 4.0F && atLeast(row, QStringLiteral("AFUE"), 85.0F));
    }
    case ModelTable::WH:
        return atLeast(row, QStringLiteral("Eff"), 90.0F);
    }
    return false;
}

FormatCheckResult CheckModelDatabaseFormat(const QString& path)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return refused(ErrFileNotFound,
                       QStringLiteral("The file \"%1\" does not exist.").arg(path));

    std::vector<TableState> states;
    bool upgradeNeeded = false;
    {
        // The read-only connection lives only in this block, so it is closed before the file is
        // opened for writing below.
        QString error;
        std::unique_ptr<Database> db = Database::open(path, Database::Mode::ReadOnly, &error);
        if (!db)
            return refused(ErrNotADatabase, error);

        // Every table and every field a rule needs is checked before anything
        // is written, so a file is never left half upgraded.
        for (ModelTable table : ProbeOrder) {
            const QString name = tableName(table);
            if (!db->hasTable(name))
                return refused(ErrTableMissing,
                               QStringLiteral("The table \"%1\" is missing.").arg(name));
            const QStringList columns = db->columns(name);
            TableState state{table, containsName(columns, EPAField), 0};
            QSqlQuery count =
                db->query(QStringLiteral("SELECT count(*) FROM ") + QuoteIdentifier(name));
            // A count returns one row even for an empty table, so no row here means that the query
            // itself failed.
            if (!count.next())
                return refused(ErrNotADatabase, count.lastError().text());
            state.rows = count.value(0).toLongLong();
            if (state.hasEpa && state.rows > 0) {
                // The first row in stored order must hold an EPA value.
                QSqlQuery first = db->query(QStringLiteral("SELECT ") + QuoteIdentifier(EPAField) +
                                            QStringLiteral(" FROM ") + QuoteIdentifier(name) +
                                            QStringLiteral(" ORDER BY rowid LIMIT 1"));
                if (!first.next() || first.value(0).isNull())
                    return refused(ErrEpaIncomplete,
                                   QStringLiteral("The table \"%1\" has rows without an EPA value.")
                                       .arg(name));
            }
            if (!state.hasEpa) {
                // Rule fields are demanded only of tables lacking EPA; where the field exists, its
                // stored values are used and no rule is applied.
                for (const QString& field : EpaRuleFields(table)) {
                    if (!containsName(columns, field))
                        return refused(ErrFieldMissing,
                                       QStringLiteral("The table \"%1\" has no field \"%2\".")
                                           .arg(name, field));
                }
                // An empty table without EPA does not start an upgrade by itself, so a file can
                // pass while that table still lacks the field. If another table starts one, the
                // empty table gets the field too.
                if (state.rows > 0)
                    upgradeNeeded = true;
            }
            states.push_back(state);
        }
    }
    if (!upgradeNeeded) {
        FormatCheckResult passed;
        passed.outcome = FormatCheckResult::Passed;
        return passed;
    }

    QString error;
    std::unique_ptr<Database> db = Database::open(path, Database::Mode::ReadWrite, &error);
    if (!db)
        return refused(ErrCannotWrite, error);
    // Declared after db and so destroyed before it. The returns below, up to the commit, leave the
    // transaction uncommitted.
    Transaction transaction(*db);
    if (!transaction.isActive())
        return refused(ErrCannotWrite, db->connection().lastError().text());
    for (ModelTable table : UpgradeOrder) {
        // The result is used without a test against end(): the probe returns early unless it has
        // stored a state for all five tables.
        const auto state = std::find_if(states.begin(), states.end(),
                                        [table](const TableState& s) { return s.table == table; });
        if (state->hasEpa)
            continue;
        const QString name = tableName(table);
        if (!db->exec(QStringLiteral("ALTER TABLE ") + QuoteIdentifier(name) +
                          QStringLiteral(" ADD COLUMN ") + QuoteIdentifier(EPAField) +
                          QStringLiteral(" BOOLEAN"),
                      {}, &error))
            return refused(ErrCannotWrite, error);

        const QStringList fields = EpaRuleFields(table);
        QStringList select;
        for (const QString& field : fields)
            select << QuoteIdentifier(field);
        // The rowid comes first, which shifts the rule fields by one: fields[0] is read from
        // column 1.
        QSqlQuery rows =
            db->query(QStringLiteral("SELECT rowid, ") + select.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM ") + QuoteIdentifier(name));
        if (!rows.isActive())
            return refused(ErrUpgradeFailed, rows.lastError().text());
        // Results are collected first and the SELECT is finished before any UPDATE, so the table
        // is not changed while it is still being read.
        std::vector<std::pair<qint64, bool>> values;
        while (rows.next()) {
            QVariantList fieldValues;
            for (int i = 0; i < fields.size(); ++i)
                fieldValues << rows.value(i + 1);
            values.emplace_back(rows.value(0).toLongLong(),
                                EpaCompliant(table, ModelRecord(fields, fieldValues)));
        }
        rows.finish();
        QSqlQuery update(db->connection());
        if (!update.prepare(QStringLiteral("UPDATE ") + QuoteIdentifier(name) +
                            QStringLiteral(" SET ") + QuoteIdentifier(EPAField) +
                            QStringLiteral(" = ? WHERE rowid = ?")))
            return refused(ErrUpgradeFailed, update.lastError().text());
        // Each row read gets a value, also when its figures are missing or unreadable, which
        // counts as not compliant. An empty table has nothing to update and only gains the column.
        for (const auto& [rowid, compliant] : values) {
            update.bindValue(0, DbValue::fromBool(compliant));
            update.bindValue(1, rowid);
            if (!update.exec())
                return refused(ErrCannotWrite, update.lastError().text());
        }
    }
    if (!transaction.commit(&error))
        return refused(ErrCannotWrite, error);
    FormatCheckResult upgraded;
    upgraded.outcome = FormatCheckResult::Upgraded;
    return upgraded;
}

} // namespace ModelDb
