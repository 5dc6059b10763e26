#include "explorer/ProjectFileEdits.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "pricing/JobTotals.h"
#include "pricing/ReadJob.h"
#include "pricing/PriceLimits.h"
#include "project/Project.h"
#include "project/ProjectFields.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "values/FileHelpers.h"
#include "values/FileReplace.h"
#include "values/Values.h"
#include "values/MessageText.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>

namespace {

// A project file's name as the messages name it: quoted on one line.
QString fileNameOf(const QString& path)
{
    return QuotedName(QFileInfo(path).fileName());
}

FileEditResult refused(const QString& message)
{
    return {FileEditResult::Status::Refused, message};
}

FileEditResult failed(const QString& message)
{
    return {FileEditResult::Status::Failed, message};
}

FileEditResult done()
{
    return {FileEditResult::Status::Done, QString()};
}

// Why a table of a file cannot be read, naming the file.
QString unreadableFile(const QString& path, const ProjectTableReader& reader)
{
    return QStringLiteral("%1 cannot be read: %2.").arg(QuotedName(path), reader.failure());
}

// The totals a change leaves to derive before its file is published.
enum class Totals
{
    Equipment, // a system pasted or cleared
    Materials, // a material line pasted or deleted
    Labor,     // a labour line pasted or deleted
};

// A project file changed through a copy beside it: the copy is opened for the
// change and moved over the file only once the program loads it.
class ProjectFileEdit
{
public:
    explicit ProjectFileEdit(QString path)
        : m_path(std::move(path)), m_copy(CopyTemporaryFile(m_path))
    {
    }
    ~ProjectFileEdit()
    {
        m_db.reset();
        if (!m_published)
            RemoveDatabaseFile(m_copy);
    }
    ProjectFileEdit(const ProjectFileEdit&) = delete;
    ProjectFileEdit& operator=(const ProjectFileEdit&) = delete;

    // Copies the file and opens the copy for the change. The file is read as
    // File > Open reads it (ReadJob): what the program does not take as the
    // file holds it comes into the copy as the program takes it, before the
    // change, and the lines past those the job keeps leave it, so that the
    // change is made to the job the program holds and checked against the
    // figures it makes.
    bool begin(QString* error)
    {
        if (IsReadOnlyFile(m_path)) {
            if (error)
                *error = QStringLiteral("Cannot write %1: the file is read-only.")
                             .arg(QuotedName(m_path));
            return false;
        }
        InitializeProjectDocument(m_held);
        LoadProjectResult loaded = LoadProject(m_held, m_path);
        if (!loaded.loaded()) {
            if (error)
                *error = loaded.error;
            return false;
        }
        m_read = ReadJob(m_held, std::move(loaded.unread));
        RemoveDatabaseFile(m_copy);
        if (!CopyFileData(m_path, m_copy, error)) {
            named(error);
            return false;
        }
        m_db = Database::open(m_copy, Database::Mode::ReadWrite, error);
        if (!m_db || (m_read.changed && !writeRead(*m_db, m_held, m_read, error))) {
            named(error);
            return false;
        }
        return true;
    }

    Database& db() { return *m_db; }

    // The totals are derived from the copy as it now holds the systems or
    // lines, as the program derives them for the open project, and written
    // into it before it is published. A change whose totals would take a
    // figure beyond the largest amount (further than the file as it was
    // took it) is refused: `undone` says what did not happen ("Nothing was
    // pasted into Job.tlw.") and the file stays as it was.
    // `pasted` names the parts of the file a paste brought: they pass the
    // rule File > Open reads a file by, in the file as in the totals (a unit
    // or line holding an amount the program does not take comes in at
    // $0.00), and the result's message names what they held as `part`
    // ("The material entry "Pipe" pasted from "Job.tlw"") apart from what the
    // file was read with.
    FileEditResult publish(Totals totals, const QString& undone,
                           const ReadParts& pasted = ReadParts::none(),
                           const QString& part = QString())
    {
        m_db.reset();
        QString why;
        ProjectDocument project;
        InitializeProjectDocument(project);
        LoadProjectResult loaded = LoadProject(project, m_copy);
        if (!loaded.loaded())
            return failed(named(loaded.error));
        const ReadJobMend brought = ReadJob(project, pasted, m_held, std::move(loaded.unread));
        PriceChangeCheck check = deriveTotals(project, totals);
        if (!check.refused())
            check.refusal = CheckPriceChange(m_held, project).refusal;
        if (check.refused())
            return refused(undone + QStringLiteral("  ") + check.refusal);
        {
            auto db = Database::open(m_copy, Database::Mode::ReadWrite, &why);
            if (!db || !writeRead(*db, project, brought, &why))
                return failed(named(why));
        }
        // The file keeps its permissions.
        QFile::setPermissions(m_copy, QFileInfo(m_path).permissions());
        if (!MoveFileOver(m_copy, m_path, &why))
            return failed(named(why));
        m_published = true;
        FileEditResult result = done();
        result.note = check.note;
        // One message for the file as it was read and what was pasted into
        // it.
        result.read =
            ReadJobMessage({ReadFile::Kind::Project, m_path}, project, m_read, {part, brought});
        if (!result.read.isEmpty() && result.note == m_read.profitNote)
            result.note.clear();
        return result;
    }

private:
    // What the program stores after such a change to the open project: its
    // refusal, or what the user is to be told of the job's "Profit (%)".
    static PriceChangeCheck deriveTotals(ProjectDocument& project, Totals totals)
    {
        switch (totals) {
        case Totals::Equipment:
            // What applying or clearing a model in the project's windows
            // stores: the equipment totals and everything that follows.
            return StoreEquipmentTotals(project);
        case Totals::Materials:
            // What closing the project's material window would store.
            return StoreMaterialTotals(KeptMaterialLines(project), project);
        case Totals::Labor:
            return StoreLaborTotals(project);
        }
        return {};
    }

    // Writes what `project` holds of the units and lines that came in at
    // $0.00, and its price totals, into the open file, and takes the lines
    // left unread out of it.
    static bool writeRead(Database& db, const ProjectDocument& project, const ReadJobMend& read,
                          QString* error)
    {
        Transaction transaction(db);
        for (const SetAsideAmount& amount : read.setAside) {
            if (!zeroInFile(db, project, amount, error))
                return false;
        }
        if (!read.unread.empty() &&
            !(dropUnread(db, QStringLiteral("Materials"), SavedMaterialLineCount, error) &&
              dropUnread(db, QStringLiteral("Labor"), SavedLaborRowCount, error)))
            return false;
        return StoreSystemQuotes(db, project.SystemQuotes, error) && transaction.commit(error);
    }

    // Deletes the rows of a table of lines past the `kept` a job keeps: lines
    // load packed from the first row in stored order.
    static bool dropUnread(Database& db, const QString& table, int kept, QString* error)
    {
        return db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT rowid FROM %1 ORDER "
                                      "BY rowid LIMIT -1 OFFSET ?)")
                           .arg(QuoteIdentifier(table)),
                       {kept}, error);
    }

    // Writes the amounts a unit or line came in with, $0.00, into its row; a
    // labour line's hours and rate are those it came in with in `project`
    // (its hours kept unless they were the figure beyond the limit or fewer
    // than none, its rate kept on a line of no hours).
    static bool zeroInFile(Database& db, const ProjectDocument& project,
                           const SetAsideAmount& amount, QString* error)
    {
        QVariantList values;
        const QString unit = amount.unit == Rec::Unit::Cooling   ? QStringLiteral("CLG")
                             : amount.unit == Rec::Unit::Heating ? QStringLiteral("HTG")
                                                                 : QStringLiteral("WH");
        QString table;
        QStringList columns;
        QString row = QStringLiteral("[SystemNumber] = ?");
        QVariant key = amount.system + 1;
        switch (amount.part) {
        case SetAsideAmount::Part::Unit:
            table = QStringLiteral("ModelInfo");
            for (const char* column : {"ModelDealerCost", "ModelDealerOverride", "ModelGrossMargin",
                                       "ModelPriceMarkup", "ModelListDiscount", "SalePrice"})
                columns << unit + QLatin1String(column);
            break;
        case SetAsideAmount::Part::OperatingCosts:
            table = QStringLiteral("SystemInfo");
            for (const char* column : {"OpCostforSystem", "ProposedOpCost", "OpCostSavings"})
                columns << unit + QLatin1String(column);
            break;
        case SetAsideAmount::Part::MaterialLine:
        case SetAsideAmount::Part::LaborLine: {
            const bool material = amount.part == SetAsideAmount::Part::MaterialLine;
            table = material ? QStringLiteral("Materials") : QStringLiteral("Labor");
            columns = material
                          ? QStringList{"UnitCst",     "ListCst",      "GrossMargin",
                                        "PriceMarkup", "ListDiscount", "SalePrice"}
                          : QStringList{"LaborCost", "GrossMargin", "PriceMarkup", "LaborPrice"};
            // Lines load packed from the first row in stored order.
            row = QStringLiteral("rowid = (SELECT rowid FROM %1 ORDER BY rowid LIMIT 1 OFFSET ?)")
                      .arg(QuoteIdentifier(table));
            key = amount.line;
            break;
        }
        case SetAsideAmount::Part::LaborRate:
            table = QStringLiteral("GPDProjectFormat");
            columns << QStringLiteral("LaborRate");
            row = QStringLiteral("1");
            key = QVariant();
            break;
        }
        QStringList assignments;
        for (const QString& column : columns)
            assignments << QuoteIdentifier(column) + QStringLiteral(" = 0");
        if (amount.part == SetAsideAmount::Part::LaborLine) {
            const LaborListItem& line = project.Labor[static_cast<std::size_t>(amount.line)];
            assignments << QuoteIdentifier(QStringLiteral("QtyHrs")) + QStringLiteral(" = ?")
                        << QuoteIdentifier(QStringLiteral("LaborPerHour")) + QStringLiteral(" = ?");
            values << line.QtyHrs << line.LaborPerHour;
        }
        if (key.isValid())
            values << key;
        return db.exec(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(QuoteIdentifier(table), assignments.join(QStringLiteral(", ")), row),
            values, error);
    }

    // The user knows the file by its own name, not by its copy's.
    void named(QString* error) const
    {
        if (error)
            error->replace(m_copy, m_path);
    }
    QString named(QString error) const { return error.replace(m_copy, m_path); }

    QString m_path;
    QString m_copy;
    std::unique_ptr<Database> m_db;
    bool m_published = false;
    // The file as File > Open reads it, and what that read changed.
    ProjectDocument m_held;
    ReadJobMend m_read;
};

// The first row of a query's result as a number; 0 without one.
qint64 countOf(Database& db, const QString& sql, const QVariantList& values, QString* error)
{
    QSqlQuery query = db.query(sql, values);
    const bool row = query.isActive() && query.next();
    if (!row && query.lastError().isValid()) {
        *error = query.lastError().text();
        return -1;
    }
    return row ? query.value(0).toLongLong() : 0;
}

QStringList quoted(const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        result << QuoteIdentifier(name);
    return result;
}

// ---- Systems ------------------------------------------------------------------

const std::array<const char*, 5> kSystemTables = {"ModelInfo", "CLGModelData", "HTGModelData",
                                                  "WHModelData", "SystemInfo"};

// The fields a paste carries: all but the number, and, of the operating
// costs, all but the choices of the systems whose costs are the existing
// ones, which name systems of the target project.
QStringList pastedColumns(const QString& table)
{
    QStringList columns;
    for (const FieldDef& field : ProjectTable(table)->fields) {
        if (field.name.compare(QStringLiteral("SystemNumber"), Qt::CaseInsensitive) == 0 ||
            field.name.endsWith(QStringLiteral("SystemSelected"), Qt::CaseInsensitive))
            continue;
        columns << field.name;
    }
    return columns;
}

struct SystemRow
{
    QString table;
    QStringList columns;
    QVariantList values;
};

// Moves the reader to the first row of the system; false when there is none.
bool findSystemRow(ProjectTableReader& reader, int system)
{
    while (reader.next()) {
        qint16 number = 0;
        if (ReadStoredValue(reader.value("SystemNumber"), number) && number == system)
            return true;
    }
    return false;
}

// The five rows of the system, or the result that ends the paste.
std::optional<FileEditResult> readSystem(const QString& source, int system,
                                         std::vector<SystemRow>& rows)
{
    QString why;
    auto db = Database::open(source, Database::Mode::ReadOnly, &why);
    if (!db)
        return failed(why);
    for (const char* name : kSystemTables) {
        const QString table = QString::fromLatin1(name);
        ProjectTableReader reader(*db, table);
        SystemRow row{table, pastedColumns(table), {}};
        const QString missing = reader.missingColumn(row.columns);
        if (!reader.exists() || !missing.isEmpty())
            return failed(QStringLiteral("%1 is not a TALLIX project file: its table %2 cannot be "
                                         "read.")
                              .arg(QuotedName(source), table));
        const bool found = findSystemRow(reader, system);
        if (!reader.failure().isEmpty())
            return failed(unreadableFile(source, reader));
        if (!found)
            return refused(QStringLiteral("System %1 is no longer in %2.")
                               .arg(system)
                               .arg(fileNameOf(source)));
        for (const QString& column : row.columns)
            row.values << reader.value(column);
        rows.push_back(std::move(row));
    }
    return std::nullopt;
}

// The number of the first ModelInfo row, in stored order, whose three sale
// prices are 0; 0 when there is none or the rows cannot be read (failure then
// says why).
int firstFreeSystem(Database& db, const QString& path, QString* failure)
{
    ProjectTableReader reader(db, QStringLiteral("ModelInfo"));
    while (reader.next()) {
        qint16 number = 0;
        if (!ReadStoredValue(reader.value("SystemNumber"), number) || number < 1 ||
            number > NumberOfSystems)
            continue;
        bool free = true;
        for (const char* price : {"CLGSalePrice", "HTGSalePrice", "WHSalePrice"}) {
            Money value = 0.0;
            // An empty price is no price of 0.
            free = free && ReadStoredValue(reader.value(price), value) && RoundMoney(value) == 0.0;
        }
        if (free)
            return number;
    }
    if (!reader.failure().isEmpty())
        *failure = unreadableFile(path, reader);
    return 0;
}

// Sets the columns of every row of the system; false with the error text when
// the table holds no row for it.
bool updateSystemRows(Database& db, const QString& table, int system, const QStringList& columns,
                      QVariantList values, const QString& fileName, QString* error)
{
    const qint64 rows = countOf(db,
                                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [SystemNumber] = ?")
                                    .arg(QuoteIdentifier(table)),
                                {system}, error);
    if (rows < 0)
        return false;
    if (rows == 0) {
        *error = QStringLiteral("%1 has no row for system %2 in its table %3.")
                     .arg(fileName, QString::number(system), table);
        return false;
    }
    QStringList assignments;
    for (const QString& column : columns)
        assignments << QuoteIdentifier(column) + QStringLiteral(" = ?");
    values << system;
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE [SystemNumber] = ?")
                       .arg(QuoteIdentifier(table), assignments.join(QStringLiteral(", "))),
                   values, error);
}

// ---- Entries ------------------------------------------------------------------

const QString& tableName(EntryTable table)
{
    static const QString materials = QStringLiteral("Materials");
    static const QString labor = QStringLiteral("Labor");
    return table == EntryTable::Materials ? materials : labor;
}

const char* descriptionColumn(EntryTable table)
{
    return table == EntryTable::Materials ? "Description" : "LaborDescription";
}

QStringList entryColumns(EntryTable table)
{
    QStringList columns;
    for (const FieldDef& field : ProjectTable(tableName(table))->fields)
        columns << field.name;
    return columns;
}

// Whether the explorer lists the current row (optional accessories are not
// listed; every labour row is a line, one of no hours too), and with which
// description.
std::optional<QString> listedDescription(EntryTable table, const ProjectTableReader& reader)
{
    if (table == EntryTable::Materials) {
        qint16 accessory = 0;
        if (ReadStoredValue(reader.value("Accessory"), accessory) && accessory == 1)
            return std::nullopt;
    }
    // As wide as the explorer lists it.
    const char* column = descriptionColumn(table);
    return reader.fieldText(column, DeclaredTextWidth(tableName(table), QLatin1String(column)))
        .value_or(QString())
        .trimmed();
}

bool sameDescription(const QString& stored, const QString& wanted)
{
    return stored.compare(wanted, Qt::CaseInsensitive) == 0;
}

// The row of the entry in an open file (see PasteEntry); -1 when none, or
// when the rows cannot be read (failure then says why).
qint64 matchingRow(Database& db, EntryTable table, const EntryRef& entry, bool storedRowOnly,
                   QString* failure)
{
    ProjectTableReader reader(db, tableName(table));
    qint64 equal = -1;
    qint64 containing = -1;
    while (reader.next()) {
        const std::optional<QString> description = listedDescription(table, reader);
        if (!description)
            continue;
        if (reader.rowId() == entry.rowId && sameDescription(*description, entry.description))
            return entry.rowId;
        if (equal < 0 && sameDescription(*description, entry.description))
            equal = reader.rowId();
        if (containing < 0 && description->contains(entry.description, Qt::CaseInsensitive))
            containing = reader.rowId();
    }
    if (!reader.failure().isEmpty()) {
        *failure = unreadableFile(entry.path, reader);
        return -1;
    }
    if (storedRowOnly)
        return -1;
    return equal >= 0 ? equal : containing;
}

// The first column of a line whose stored value the program cannot load into
// its field (a Null, a text in a number, a number out of range); empty when
// every value loads.
QString unreadableColumn(EntryTable table, const QVariantList& values)
{
    const std::vector<FieldDef>& fields = ProjectTable(tableName(table))->fields;
    for (std::size_t i = 0; i < fields.size() && i < std::size_t(values.size()); ++i) {
        const QVariant& value = values[qsizetype(i)];
        bool readable = false;
        switch (fields[i].type) {
        case FieldType::Boolean: {
            bool flag = false;
            readable = ReadStoredValue(value, flag);
            break;
        }
        case FieldType::Integer: {
            qint16 whole = 0;
            readable = ReadStoredValue(value, whole);
            break;
        }
        case FieldType::Single: {
            float single = 0.0F;
            readable = ReadStoredValue(value, single);
            break;
        }
        case FieldType::Long:
        case FieldType::Double: {
            double number = 0.0;
            readable = ReadStoredValue(value, number);
            break;
        }
        case FieldType::Text:
        case FieldType::Memo: {
            QString text;
            readable = ReadStoredValue(value, text);
            break;
        }
        }
        if (!readable)
            return fields[i].name;
    }
    return {};
}

Totals totalsOf(EntryTable table)
{
    return table == EntryTable::Materials ? Totals::Materials : Totals::Labor;
}

QString entryKind(EntryTable table)
{
    return table == EntryTable::Materials ? QStringLiteral("material entry")
                                          : QStringLiteral("labor entry");
}

} // namespace

// ---- Whole project files ----------------------------------------------------

PastedProjectName PastedProjectFileName(const QString& typed)
{
    PastedProjectName result;
    if (typed.trimmed().isEmpty())
        return result;
    bool control = false;
    for (const QChar c : typed)
        control = control || c.category() == QChar::Other_Control;
    if (control || typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\')) ||
        typed.contains(QStringLiteral(".."))) {
        result.kind = PastedProjectName::Kind::NotAllowed;
        return result;
    }
    if (typed.endsWith(QStringLiteral(".tlw"), Qt::CaseInsensitive)) {
        result.kind = PastedProjectName::Kind::Name;
        result.fileName = typed;
        return result;
    }
    if (typed.contains(QLatin1Char('.'))) {
        result.kind = PastedProjectName::Kind::Period;
        return result;
    }
    result.kind = PastedProjectName::Kind::Name;
    result.fileName = typed + QStringLiteral(".tlw");
    return result;
}

QString NameNotAllowedMessage()
{
    return QStringLiteral(
        "A project file name cannot contain \"/\", \"\\\", \"..\" or control characters.");
}

bool DeleteProjectFile(const QString& path, QString* error)
{
    if (!FileExists(path)) {
        if (error)
            *error =
                QStringLiteral("Cannot delete %1: the file does not exist.").arg(QuotedName(path));
        return false;
    }
    if (IsReadOnlyFile(path)) {
        if (error)
            *error =
                QStringLiteral("Cannot delete %1: the file is read-only.").arg(QuotedName(path));
        return false;
    }
    if (!RemoveFile(path, error))
        return false;
    // A journal left beside a deleted database would be played into the next
    // file of that name.
    for (const char* suffix : SqliteCompanionSuffixes)
        RemoveFile(path + QLatin1String(suffix));
    return true;
}

// ---- Systems ------------------------------------------------------------------

FileEditResult PasteSystem(const QString& source, int sourceSystem, const QString& target)
{
    std::vector<SystemRow> rows;
    if (std::optional<FileEditResult> ended = readSystem(source, sourceSystem, rows))
        return *ended;

    ProjectFileEdit edit(target);
    QString why;
    if (!edit.begin(&why))
        return failed(why);
    const int system = firstFreeSystem(edit.db(), target, &why);
    if (!why.isEmpty())
        return failed(why);
    if (system == 0)
        return refused(QStringLiteral("%1 has no free system: a system is pasted into one whose "
                                      "sale prices are all 0.")
                           .arg(fileNameOf(target)));
    {
        Transaction transaction(edit.db());
        for (const SystemRow& row : rows) {
            if (!updateSystemRows(edit.db(), row.table, system, row.columns, row.values,
                                  fileNameOf(target), &why))
                return failed(why);
        }
        if (!transaction.commit(&why))
            return failed(why);
    }
    ReadParts pasted = ReadParts::none();
    pasted.systems[static_cast<std::size_t>(system - 1)] = true;
    FileEditResult result = edit.publish(
        Totals::Equipment, QStringLiteral("Nothing was pasted into %1.").arg(fileNameOf(target)),
        pasted,
        QStringLiteral("System %1 pasted from %2").arg(sourceSystem).arg(fileNameOf(source)));
    if (result.done())
        result.system = system;
    return result;
}

FileEditResult ClearSystem(const QString& path, int system)
{
    ProjectFileEdit edit(path);
    QString why;
    if (!edit.begin(&why))
        return failed(why);
    {
        Transaction transaction(edit.db());
        for (const char* name : kSystemTables) {
            const QString table = QString::fromLatin1(name);
            QStringList columns;
            QVariantList values;
            for (const FieldDef& field : ProjectTable(table)->fields) {
                if (field.name == QStringLiteral("SystemNumber"))
                    continue;
                columns << field.name;
                const bool text = field.type == FieldType::Text || field.type == FieldType::Memo;
                // An empty text, not a Null, which no load accepts.
                values << (text ? QVariant(QString::fromLatin1("")) : QVariant(0));
            }
            if (!updateSystemRows(edit.db(), table, system, columns, values, fileNameOf(path),
                                  &why))
                return failed(why);
        }
        if (!transaction.commit(&why))
            return failed(why);
    }
    return edit.publish(
        Totals::Equipment,
        QStringLiteral("System %1 of %2 was not deleted.").arg(system).arg(fileNameOf(path)));
}

// ---- Material and labour lines ---------------------------------------------

QString MaterialRowDescription(const QString& itemText)
{
    const qsizetype dash = itemText.indexOf(QStringLiteral("- "));
    return dash < 0 ? itemText : itemText.mid(dash + 2);
}

FileEditResult PasteEntry(EntryTable table, const EntryRef& entry, const QString& target)
{
    const QStringList columns = entryColumns(table);
    QVariantList values;
    {
        QString why;
        auto db = Database::open(entry.path, Database::Mode::ReadOnly, &why);
        if (!db)
            return failed(why);
        const qint64 row = matchingRow(*db, table, entry, false, &why);
        if (!why.isEmpty())
            return failed(why);
        if (row < 0)
            return refused(EntryNoLongerStoredMessage(table, entry));
        QSqlQuery query = db->query(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                .arg(quoted(columns).join(QStringLiteral(", ")), QuoteIdentifier(tableName(table))),
            {row});
        if (!query.isActive() || !query.next())
            return failed(
                QStringLiteral("%1: %2").arg(QuotedName(entry.path), query.lastError().text()));
        for (int i = 0; i < columns.size(); ++i)
            values << query.value(i);
    }
    // A line the program could not load is refused here, naming the file it
    // comes from, before the target is touched.
    if (const QString column = unreadableColumn(table, values); !column.isEmpty())
        return failed(QStringLiteral("The %1 %2 in %3 cannot be read: its %4 holds a value "
                                     "TALLIX cannot load. Nothing was pasted.")
                          .arg(entryKind(table), QuotedName(entry.description),
                               QuotedName(entry.path), column));

    ProjectFileEdit edit(target);
    QString why;
    if (!edit.begin(&why))
        return failed(why);
    const qint64 count = countOf(
        edit.db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QuoteIdentifier(tableName(table))),
        {}, &why);
    if (count < 0)
        return failed(why);
    const qint64 capacity =
        table == EntryTable::Materials ? SavedMaterialLineCount : SavedLaborRowCount;
    if (count >= capacity)
        return refused(QStringLiteral("%1 already holds %2 %3 lines, as many as a project keeps: "
                                      "no line was pasted.")
                           .arg(fileNameOf(target), QString::number(capacity),
                                table == EntryTable::Materials ? QStringLiteral("material")
                                                               : QStringLiteral("labor")));
    {
        Transaction transaction(edit.db());
        if (!edit.db().exec(InsertStatement(tableName(table), columns), values, &why) ||
            !transaction.commit(&why))
            return failed(why);
    }
    // The line pasted is the one after those the file held.
    ReadParts pasted = ReadParts::none();
    const int line = static_cast<int>(count);
    if (table == EntryTable::Materials) {
        pasted.firstMaterialLine = line;
        pasted.endMaterialLine = line + 1;
    } else {
        pasted.firstLaborLine = line;
        pasted.endLaborLine = line + 1;
    }
    return edit.publish(
        totalsOf(table), QStringLiteral("Nothing was pasted into %1.").arg(fileNameOf(target)),
        pasted,
        QStringLiteral("The %1 %2 pasted from %3")
            .arg(entryKind(table), QuotedName(entry.description), fileNameOf(entry.path)));
}

QString EntryNoLongerStoredMessage(EntryTable table, const EntryRef& entry)
{
    return QStringLiteral("The %1 %2 is no longer in %3.")
        .arg(entryKind(table), QuotedName(entry.description), fileNameOf(entry.path));
}

bool EntryIsStored(EntryTable table, const EntryRef& entry)
{
    auto db = Database::open(entry.path, Database::Mode::ReadOnly);
    QString failure;
    return db && matchingRow(*db, table, entry, true, &failure) >= 0;
}

FileEditResult DeleteEntry(EntryTable table, const EntryRef& entry)
{
    ProjectFileEdit edit(entry.path);
    QString why;
    if (!edit.begin(&why))
        return failed(why);
    const qint64 row = matchingRow(edit.db(), table, entry, true, &why);
    if (!why.isEmpty())
        return failed(why);
    if (row < 0)
        return refused(EntryNoLongerStoredMessage(table, entry));
    {
        Transaction transaction(edit.db());
        if (!edit.db().exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?")
                                .arg(QuoteIdentifier(tableName(table))),
                            {entry.rowId}, &why) ||
            !transaction.commit(&why))
            return failed(why);
    }
    return edit.publish(totalsOf(table), QStringLiteral("The %1 %2 was not deleted from %3.")
                                             .arg(entryKind(table), QuotedName(entry.description),
                                                  fileNameOf(entry.path)));
}
