/*
 * Turns the three DOS price files of a folder into rows of a new price database. Each step reads
 * its whole file into memory first and then writes the rows through a TableWriter in a single
 * transaction. ConvertMaterials has to succeed first, because it creates the m_database that the
 * other two steps and Commit work on; without it they fail with a message. Failures travel back as
 * a DosStepResult, which the step message functions turn into text for the user.
 */
#include "dosconvert/DosPriceConversion.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Statement.h"
#include "dosconvert/DosFolders.h"
#include "foreign/DosPriceFiles.h"
#include "values/Values.h"
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"
#include "values/MessageText.h"

#include <QDir>
#include <QLocale>

namespace {

constexpr int kMaterialLimit = 10001;
constexpr int kChecklistLimit = 1001;

// These numbers reach the user through the materials and footnotes messages, so changing one
// changes what is shown.
constexpr int kFileNotFound = 53;
constexpr int kPathNotFound = 76;
constexpr int kReadFailed = 57;
constexpr int kTooManyRecords = 9;
constexpr int kDatabaseFailed = 3051;

DosStepResult failed(int number, const QString& detail)
{
    return {false, number, detail};
}

// Reads one of the folder's DOS files whole, or says why it could not.
template <typename Read>
auto readFile(const QString& folder, const QString& name, int limit, const QString& kind, Read read,
              DosStepResult& step) -> decltype(read(QString(), 0, nullptr))
{
    const QString path = FindDosFile(folder, name);
    if (path.isEmpty()) {
        // A blank folder is tested by itself because QDir takes an empty path for the current
        // folder, which exists: the failure would then be 53 instead of 76.
        step = QDir(folder.trimmed()).exists() && !folder.trimmed().isEmpty()
                   ? failed(kFileNotFound, QStringLiteral("The folder %1 holds no file %2.")
                                               .arg(QuotedName(folder.trimmed()), QuotedName(name)))
                   : failed(kPathNotFound, QStringLiteral("The folder %1 does not exist.")
                                               .arg(QuotedName(folder.trimmed())));
        return std::nullopt;
    }
    QString error;
    auto records = read(path, limit, &error);
    if (!records) {
        // The reason names the file and says it cannot be read.
        step = failed(kReadFailed, error);
        return std::nullopt;
    }
    // A file over the limit is refused whole, so that a database is not filled from just the first
    // part of it.
    if (records->overLimit) {
        step = failed(kTooManyRecords,
                      QStringLiteral("The file %1 holds more than %2 %3; none was converted.")
                          .arg(QuotedName(path), QLocale::c().toString(limit), kind));
        return std::nullopt;
    }
    return records;
}

// Adds rows to one table of the new database in one transaction: a step
// that fails part-way adds nothing. The INSERT is prepared once and each row
// is bound to it by position.
class TableWriter
{
public:
    // Nothing is thrown or returned when opening or preparing fails. The reason stays in m_error,
    // row() then gives null, add() does nothing, and finish() reports it, so callers can run their
    // loop without checking each row.
    TableWriter(const QString& path, const QString& table, const QStringList& columns)
    {
        m_db = OpenMaterialDatabase(path, Database::Mode::ReadWrite, &m_error);
        if (!m_db)
            return;
        m_transaction = std::make_unique<Transaction>(*m_db);
        m_statement = std::make_unique<Statement>(*m_db, InsertStatement(table, columns));
        if (!m_statement->isValid())
            m_error = m_statement->error();
    }

    // The statement to bind the next row's values to, by position (1 is the
    // first column); then add() writes the row.
    Statement* row() { return ok() ? m_statement.get() : nullptr; }

    void add()
    {
        if (ok() && !m_statement->execute())
            m_error = m_statement->error();
    }

    DosStepResult finish()
    {
        // The statement is released before the commit so that it is no longer in use on the
        // connection. m_db is tested first below because m_transaction is null when the database
        // did not open; a failing commit puts its reason into m_error for the message.
        m_statement.reset();
        if (m_db && m_error.isEmpty() && m_transaction->commit(&m_error))
            return {};
        return failed(kDatabaseFailed,
                      QStringLiteral("The new price database cannot be written: ") + m_error);
    }

private:
    // The first error blocks every later row, so its text is not overwritten. A null statement
    // covers a database that did not open.
    bool ok() const { return m_statement && m_error.isEmpty(); }

    QString m_error;
    // Members are destroyed in reverse order, so the statement and the transaction go before the
    // database they refer to. Keep this order.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Transaction> m_transaction;
    std::unique_ptr<Statement> m_statement;
};

QString withDetail(const QString& message, const DosStepResult& step)
{
    return step.detail.isEmpty() ? message : message + QStringLiteral("\n\n") + step.detail;
}

// Blanks off both ends; carriage returns stay, so blank lines stay too.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Only the space character counts; QString::trimmed would take the carriage returns too. For
    // three blanks start stops at 3, equal to end, and the result is empty.
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

} // namespace

bool HasDosMaterialFile(const QString& folder)
{
    return !FindDosFile(folder.trimmed(), QStringLiteral("tallix.mat")).isEmpty();
}

QString MaterialsStepMessage(const DosStepResult& step)
{
    return withDetail(QStringLiteral("Error:  Invalid Tallix Directory: ") +
                          QString::number(step.errorNumber),
                      step);
}

QString ChecklistsStepMessage(const DosStepResult& step)
{
    // The number is left out here, so only the detail tells one failure from another.
    return withDetail(QStringLiteral("Error:  Invalid Tallix Directory"), step);
}

QString FootnotesStepMessage(const DosStepResult& step)
{
    // No space stands before the number, unlike in the materials message: a missing folder gives
    // "Directory:76" here.
    return withDetail(QStringLiteral("Error:  Invalid Tallix Directory:") +
                          QString::number(step.errorNumber),
                      step);
}

QString DosLibraryFootnoteText(const DosFootnoteRecord& footnote)
{
    QString text;
    // The whole text is trimmed each time, but once it holds a carriage return only the new line's
    // trailing blanks can go. Lines "  Note ", "  x " and "" give "Note", "  x" and an empty line,
    // each ended by a carriage return.
    for (const QString& line : footnote.lines)
        text = trimBlanks(text + line) + QLatin1Char('\r');
    return text;
}

DosPriceConversion::DosPriceConversion(QString target) : m_target(std::move(target)) {}

// Defined here because the header only declares NewPriceDatabase, and unique_ptr needs the
// complete type to delete it.
DosPriceConversion::~DosPriceConversion() = default;

DosStepResult DosPriceConversion::ConvertMaterials(const QString& folder,
                                                   const std::function<void()>& writing)
{
    DosStepResult step;
    const auto materials = readFile(folder, QStringLiteral("Tallix.mat"), kMaterialLimit,
                                    QStringLiteral("materials"), ReadDosMaterialFile, step);
    if (!materials)
        return step;
    // Calling an empty std::function throws, and the default argument is empty.
    if (writing)
        writing();
    QString error;
    m_database = NewPriceDatabase::create(m_target, &error);
    if (!m_database)
        return failed(kDatabaseFailed, error);
    TableWriter writer(
        m_database->path(), QStringLiteral("Materials"),
        {QStringLiteral("Description"), QStringLiteral("UnitCst"), QStringLiteral("ListCst")});
    for (const DosMaterialRecord& material : materials->records) {
        if (Statement* row = writer.row()) {
            row->bindText(1, material.description);
            row->bindDouble(2, material.unitCost);
            row->bindDouble(3, material.listCost);
        }
        writer.add();
    }
    step = writer.finish();
    // Dropping the database makes the later steps and Commit refuse, so a database without its
    // materials cannot replace the target.
    if (!step.ok)
        m_database.reset();
    return step;
}

DosStepResult DosPriceConversion::ConvertChecklists(const QString& folder)
{
    DosStepResult step;
    const auto checklists = readFile(folder, QStringLiteral("Tallix.chk"), kChecklistLimit,
                                     QStringLiteral("checklists"), ReadDosChecklistFile, step);
    if (!checklists)
        return step;
    if (!m_database)
        return failed(kDatabaseFailed, QStringLiteral("There is no new price database."));
    TableWriter writer(m_database->path(), QStringLiteral("Material Lists"),
                       {QStringLiteral("List Name"), QStringLiteral("Description"),
                        QStringLiteral("ItemQty"), QStringLiteral("Accessory"),
                        QStringLiteral("Tax"), QStringLiteral("UnitCst"), QStringLiteral("ListCst"),
                        QStringLiteral("SalePrice"), QStringLiteral("Part Number")});
    for (const DosChecklistRecord& list : checklists->records) {
        for (int k = 0; k < DosChecklistRecord::ItemCount; ++k) {
            const auto item = static_cast<std::size_t>(k);
            // A checklist with no quantity above 0 adds no rows, so its name does not appear in
            // the new database.
            if (list.quantities[item] <= 0)
                continue;
            if (Statement* row = writer.row()) {
                // The positions follow the column list given to the writer above; change both
                // together.
                row->bindText(1, list.name);
                row->bindText(2, list.items[item]);
                row->bindInteger(3, list.quantities[item]);
                row->bindInteger(4, 0);
                row->bindInteger(5, 1);
                row->bindDouble(6, 0.0);
                row->bindDouble(7, 0.0);
                row->bindDouble(8, 0.0);
                row->bindText(9, QStringLiteral(" "));
            }
            writer.add();
        }
    }
    // Unlike a failed materials step, a failure here keeps m_database, so the rows already
    // committed stay and Commit can still be called.
    return writer.finish();
}

DosStepResult DosPriceConversion::ConvertFootnotes(const QString& folder)
{
    DosStepResult step;
    const auto footnotes = readFile(folder, QStringLiteral("Tallix.bpt"), DosFootnoteLimit,
                                    QStringLiteral("footnotes"), ReadDosFootnoteFile, step);
    if (!footnotes)
        return step;
    if (!m_database)
        return failed(kDatabaseFailed, QStringLiteral("There is no new price database."));
    TableWriter writer(m_database->path(), QStringLiteral("FootNotes"),
                       {QStringLiteral("FootNoteName"), QStringLiteral("Description")});
    int number = 0;
    for (const DosFootnoteRecord& footnote : footnotes->records) {
        if (Statement* row = writer.row()) {
            row->bindText(1, QString::number(number));
            row->bindText(2, DosLibraryFootnoteText(footnote));
        }
        // Counts every record, blank ones included, so the name is the footnote's place in the
        // file: the third is "2".
        ++number;
        writer.add();
    }
    return writer.finish();
}

bool DosPriceConversion::Commit(QString* backupPath, QString* error)
{
    // error is written without a null check, so the caller must pass a valid pointer.
    if (!m_database) {
        *error = QStringLiteral("There is no new price database.");
        return false;
    }
    return m_database->commit(backupPath, error);
}
