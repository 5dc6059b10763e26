#include "mainwindow/MaterialDatabaseFile.h"

#include "values/MessageText.h"
#include "db/Database.h"
#include "mainwindow/FileOps.h"
#include "materials/MaterialDatabase.h"
#include "materials/NamedLists.h"
#include "projectdata/FootnoteLibrary.h"

#include <QDir>
#include <QSqlError>
#include <QStorageInfo>

namespace MaterialDatabaseFile {

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The file cannot be used as it is, for the cause given.
QString unusableFile(const QString& path, const QString& cause)
{
    return QStringLiteral("The file %1 cannot be used: %2.").arg(QuotedName(path), cause);
}

// What the file holds that makes it unusable as it is: damage SQLite finds,
// then a value longer than the connection reads; empty when neither.
QString unusable(Database& db, Database::Check depth)
{
    if (const QStringList problems = db.damage(depth); !problems.isEmpty())
        return unusableFile(db.path(), DamageInWords(problems));
    if (const QString longValue = db.longValue(); !longValue.isEmpty())
        return unusableFile(db.path(), longValue);
    return QString();
}

} // namespace

bool Repair(const QString& path, QString* error, bool* mended)
{
    if (mended)
        *mended = false;
    auto db = OpenMaterialDatabase(path, Database::Mode::ReadWrite);
    if (!db)
        return fail(error, unusableFile(path, MaterialDatabaseOpenFault(path)));
    // Pages that do not read as a database are no damage that rebuilding can
    // mend, and a long value would stop the rebuild part-way.
    if (const QString why = unusable(*db, Database::Check::Quick); !why.isEmpty())
        return fail(error, why);
    // What the whole check finds beyond the quick one lies in the indexes,
    // which are rebuilt from their tables.
    const bool indexesWrong = !db->damage(Database::Check::Full).isEmpty();
    if (!db->exec(QStringLiteral("REINDEX"), {}, error) ||
        !db->exec(QStringLiteral("VACUUM"), {}, error))
        return false;
    if (const QStringList left = db->damage(Database::Check::Full); !left.isEmpty())
        return fail(error, unusableFile(path, DamageInWords(left)));
    if (mended)
        *mended = indexesWrong;
    return true;
}

namespace {

// The lists of a table that cannot be read, in a sentence naming the file
// and the cause; empty when they are read.
QString unreadableLists(const QString& path, ListTable table)
{
    QStringList names;
    const ListResult read = ReadListNames(path, table, names);
    if (read)
        return QString();
    return UnreadableListsText(table, path, read.cause.isEmpty() ? read.detail : read.cause);
}

} // namespace

QStringList UnreadableParts(const QString& path, bool priceDatabase)
{
    QStringList problems;
    QStringList names;
    QString why;
    if (!ReadMaterialCategories(path, names, &why))
        problems << why;
    if (const QString lists = unreadableLists(path, ListTable::Material); !lists.isEmpty())
        problems << lists;
    if (priceDatabase) {
        FootnoteLibrary library(path);
        if (!library.rows())
            problems << library.errorString();
        if (const QString lists = unreadableLists(path, ListTable::Labor); !lists.isEmpty())
            problems << lists;
    }
    return problems;
}

QString RepairReport(const QString& path, bool mended, const QStringList& stillWrong)
{
    const QString name = QuotedName(path);
    if (stillWrong.isEmpty())
        return mended ? QStringLiteral("Database repaired.\n\nRepair rebuilt the indexes of the "
                                       "database %1 that did not match its tables, and compacted "
                                       "it.")
                            .arg(name)
                      : QStringLiteral("Repair found no damage to mend in the database %1: it "
                                       "rebuilt its indexes and compacted it.")
                            .arg(name);
    // What is still wrong is damage all the same: Repair says it found it
    // and could not mend it, never that it found none.
    const QString did =
        mended ? QStringLiteral("Repair rebuilt the indexes of the database %1 that did not match "
                                "its tables, and compacted it, but it cannot mend what is still "
                                "wrong:")
                     .arg(name)
               : QStringLiteral("Repair rebuilt the indexes of the database %1 and compacted it, "
                                "but it cannot mend what is wrong:")
                     .arg(name);
    return did + QStringLiteral("\n\n") + stillWrong.join(QStringLiteral("\n\n")) +
           QStringLiteral("\n\n") + MaterialDatabaseImportMending(path);
}

bool Export(const QString& databasePath, const QString& backupPath, QString* error)
{
    return FileOps::ReplaceCopy(databasePath, backupPath, error);
}

bool IsMaterialDatabase(const QString& candidate, const QString& databaseInUse, QString* error)
{
    auto chosen = OpenMaterialDatabase(candidate, Database::Mode::ReadOnly);
    if (!chosen)
        return fail(error, unusableFile(candidate, MaterialDatabaseOpenFault(candidate)));
    // Every table of the database in use, and every table the program reads
    // of it when that cannot be read (or lacks one).
    const bool priceDatabase = IsFootnoteLibrary(databaseInUse);
    QStringList required;
    if (auto current = OpenMaterialDatabase(databaseInUse, Database::Mode::ReadOnly))
        required = current->tables();
    QStringList read = {QStringLiteral("Materials"), QStringLiteral("Categories"),
                        QStringLiteral("Material Lists")};
    if (priceDatabase)
        read << QStringLiteral("FootNotes") << QStringLiteral("Labor Lists");
    for (const QString& table : std::as_const(read)) {
        if (!required.contains(table, Qt::CaseInsensitive))
            required << table;
    }
    for (const QString& table : std::as_const(required)) {
        if (!chosen->hasTable(table))
            return fail(
                error, QStringLiteral("The file %1 is not a material database: it has no table %2.")
                           .arg(QuotedName(candidate), QuotedName(table)));
    }
    // The file is taken only as the program can use it: sound, each index
    // matching its table as Repair would leave it, no value longer than it
    // reads, materials it loads, and every field of the categories, lists
    // and footnotes it reads from the database in use.
    if (const QString why = unusable(*chosen, Database::Check::Quick); !why.isEmpty())
        return fail(error, why);
    if (const QStringList wrong = chosen->damage(Database::Check::Full); !wrong.isEmpty())
        return fail(error, unusableFile(candidate, DamageInWords(wrong)));
    chosen.reset();
    std::vector<MaterialRec> records;
    if (const MaterialLoadResult loaded = ReadMaterialsDatabase(candidate, records); !loaded)
        return fail(error, MaterialLoadFault(loaded));
    const QStringList unreadable = UnreadableParts(candidate, priceDatabase);
    if (!unreadable.isEmpty())
        return fail(error, unreadable.first());
    return true;
}

bool Import(const QString& backupPath, const QString& databasePath, const QString& safetyCopyPath,
            QString* error)
{
    if (FileOps::FileExists(databasePath) &&
        !FileOps::ReplaceCopy(databasePath, safetyCopyPath, error))
        return false;
    return FileOps::ReplaceCopy(backupPath, databasePath, error);
}

QString RemovableMediaFolder()
{
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() &&
            (root.startsWith(QStringLiteral("/media/")) ||
             root.startsWith(QStringLiteral("/run/media/"))))
            return root;
    }
    return QDir::homePath();
}

} // namespace MaterialDatabaseFile
