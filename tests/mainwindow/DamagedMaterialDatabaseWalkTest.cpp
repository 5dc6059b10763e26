// A material database holding a value longer than any field the program
// keeps (a gigabyte in a cost ended the program at File > Open, the material
// window's rows took twice that, Repair read it whole) is refused wherever the
// user meets it, the table and column named, and none of the value is read;
// nothing the user had is lost: the import from disk refuses such a file
// before it replaces the database in use. A table that cannot be read (a
// long first row, a column renamed, the table gone) is named the same way by
// every window that reads it, with the commands that mend the database, and
// Repair says what it mended and what it could not.

#include "../explorer/ExplorerFixtures.h"
#include "LongValues.h"
#include "MainWindowSession.h"
#include "WindowsByTool.h"
#include "QStringPrinter.h"

#include "db/Database.h"
#include "mainwindow/frmMDI.h"
#include "materials/MaterialDatabase.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/FormBase.h"
#include "values/MessageText.h"

#include <QFile>
#include <QPushButton>
#include <QSqlQuery>

#include <functional>
#include <string>

namespace {

const QString kLongCost = QStringLiteral("the column UnitCst of the table Materials holds more "
                                         "than 16 MB, more than TALLIX keeps of any field");

// The commands that mend the material database in use, as the messages over
// it name them; after Repair, the import alone.
const QString kMend =
    QStringLiteral("To mend it, choose Repair Material/Footnote Database on the Database menu.  If "
                   "Repair cannot mend it, choose Import TALLIX Material/Footnote Database From "
                   "Disk there and pick a backup you exported.");
const QString kImportMend =
    QStringLiteral("To mend it, choose Import TALLIX Material/Footnote Database From Disk on the "
                   "Database menu and pick a backup you exported.");

// What the windows say of a table they cannot read; %1 is the quoted file.
const QString kCategoriesLong = QStringLiteral(
    "The categories of the material database %1 cannot be read: the column Category of the table "
    "Categories holds more than 16 MB, more than TALLIX keeps of any field.");
const QString kCategoriesColumn =
    QStringLiteral("The categories of the material database %1 cannot be read: the field "
                   "Category of the table Categories is missing.");
const QString kCategoriesTable = QStringLiteral(
    "The categories of the material database %1 cannot be read: it has no table Categories.");
const QString kFootnotesLong = QStringLiteral(
    "The footnote library %1 cannot be read: the column FootNoteName of the table FootNotes holds "
    "more than 16 MB, more than TALLIX keeps of any field.");
const QString kFootnotesColumn = QStringLiteral("The footnote library %1 cannot be read: the field "
                                                "FootNoteName of the table FootNotes is missing.");
const QString kFootnotesTable = QStringLiteral("The footnote library %1 has no table FootNotes.");
const QString kListsColumn =
    QStringLiteral("The material lists of the material database %1 cannot be read: the field List "
                   "Name of the table Material Lists is missing.");
const QString kLabourListsColumn =
    QStringLiteral("The labor lists of the price database %1 cannot be read: the field "
                   "Description of the table Labor Lists is missing.");

// How a table of a database is damaged: its first row holds a value longer
// than the program reads, a column it reads is renamed, or the table is gone.
enum class Damage
{
    LongFirstRow,
    RenamedColumn,
    MissingTable
};

// An index whose entries no longer match its table, as a write cut off part
// way leaves it.
void mismatchIndex(const QString& path)
{
    auto db = Database::open(path, Database::Mode::ReadWrite);
    ASSERT_NE(db, nullptr);
    QString error;
    ASSERT_TRUE(db->exec("PRAGMA writable_schema = ON", {}, &error)) << error.toStdString();
    ASSERT_TRUE(db->exec("UPDATE sqlite_master SET sql = 'CREATE INDEX [Materials.Key] ON "
                         "[Materials] ([Part Number])' WHERE name = 'Materials.Key'",
                         {}, &error))
        << error.toStdString();
}

// The file's first page overwritten, as a copy cut off part way or another
// program's file saved under its name leaves it: it is no database.
void overwriteFirstPage(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.write(QByteArray(512, 'x')) == 512);
}

// The first page of a table or index overwritten, as a bad sector of the
// disk leaves it. The number of the page.
qint64 damagePageOf(const QString& path, const QString& name)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        EXPECT_NE(db, nullptr);
        if (!db)
            return 0;
        QSqlQuery q = db->query("SELECT rootpage FROM sqlite_master WHERE name = ?", {name});
        EXPECT_TRUE(q.next());
        page = q.value(0).toLongLong();
        QSqlQuery size = db->query("PRAGMA page_size");
        EXPECT_TRUE(size.next());
        pageSize = size.value(0).toLongLong();
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.seek((page - 1) * pageSize));
    EXPECT_EQ(file.write(QByteArray(int(pageSize), char(0xff))), pageSize);
    return page;
}

// A page of an index that no longer reads as one: an index of the
// categories, on a page of its own, overwritten. The number of the page.
qint64 damageIndexPage(const QString& path)
{
    RunOnFile(path, "CREATE INDEX [Categories.Name] ON [Categories] ([Category])");
    return damagePageOf(path, QStringLiteral("Categories.Name"));
}

// The field Category of the table Materials renamed.
void renameMaterialsCategory(const QString& path)
{
    RunOnFile(path, "ALTER TABLE [Materials] RENAME COLUMN [Category] TO [Category Old]");
}

// The words of a failed load before the file and its cause.
QString wrongFormat(int error, int location)
{
    return QStringLiteral(
               "This material database is of the wrong format or is corrupted.  If you have the "
               "DOS version of TALLIX, please convert the DOS materials database for use with "
               "Windows by clicking on the Database menu item and selecting CONVERT DOS TALLIX "
               "FOOTNOTE AND MATERIAL DATABASES.  If you don't have the DOS version of TALLIX, "
               "please reinstall TALLIX for Windows. Error: %1\nLocation = %2")
        .arg(error)
        .arg(location);
}

// What the list managers and the list of lists say of a material list table
// that cannot be read: the lists alone, never the whole database, cannot be
// read, with the commands that mend it; %1 stands for the quoted file.
QString listsUnread(int /*error*/, const QString& cause)
{
    return "The material lists of the material database %1 cannot be read: " + cause + ".\n\n" +
           kMend;
}

// The material database that cannot be loaded, quoted, and why; %1 stands
// for the quoted file.
QString loadFault(const QString& cause)
{
    return "The material database %1 cannot be loaded: " + cause + ".";
}

// The words of a place, the file and its cause, what cannot be done until
// it is mended, and the commands that mend it; %1 stands for the quoted file.
QString damaged(const QString& lead, const QString& cause, const QString& until = QString())
{
    return (lead.isEmpty() ? QString() : lead + "\n\n") + loadFault(cause) +
           (until.isEmpty() ? QString() : "\n\n" + until) + "\n\n" + kMend;
}

const QString kNoDatabase =
    QStringLiteral("it is no database (a file of another kind, or its first page is damaged)");
const QString kNoCategoryField =
    QStringLiteral("the field Category of the table Materials is missing");

class DamagedMaterialDatabaseWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
        ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "0");
        QFile::setPermissions(gvMaterialDatabasePath, QFile::ReadOwner | QFile::WriteOwner);
        WriteProjectFile(job);
    }

    // The row id of the first ("min") or last ("max") row of a table.
    static qint64 rowOf(const QString& path, const QString& table, const char* which)
    {
        auto db = Database::open(path, Database::Mode::ReadOnly);
        EXPECT_NE(db, nullptr);
        if (!db)
            return 0;
        QSqlQuery q = db->query(QStringLiteral("SELECT %1(rowid) FROM [%2]").arg(which, table));
        EXPECT_TRUE(q.next());
        return q.value(0).toLongLong();
    }

    // Stores a long value in a column of the last row of a table of a
    // database, by default the last material.
    static void storeLongValue(const QString& path, const QString& column,
                               const QString& table = QStringLiteral("Materials"))
    {
        const qint64 last = rowOf(path, table, "max");
        ASSERT_GT(last, 1);
        StoreLongValue(path, table, column, LargestMaterialDatabaseValue + 1, false, last);
    }

    static void damageTable(const QString& path, const QString& table, const QString& column,
                            Damage damage)
    {
        switch (damage) {
        case Damage::LongFirstRow: {
            const qint64 first = rowOf(path, table, "min");
            StoreLongValue(path, table, column, LargestMaterialDatabaseValue + 1, false, first,
                           first);
            break;
        }
        case Damage::RenamedColumn:
            RunOnFile(path, QStringLiteral("ALTER TABLE [%1] RENAME COLUMN [%2] TO [%2 Old]")
                                .arg(table, column));
            break;
        case Damage::MissingTable:
            RunOnFile(path, QStringLiteral("DROP TABLE [%1]").arg(table));
            break;
        }
    }

    // Starts the program over its database and opens the job.
    void startWithJob()
    {
        MessageScript script;
        script.file(job);
        LoadMainWindow(*mdi);
        settle();
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        ASSERT_TRUE(gvProjectOpen);
    }

    // Clicks a tool of the main window and lets what it started run; SQLite
    // holds none of a long value on the way.
    void clickReadingNoLongValue(const char* tool)
    {
        const SqliteMemoryPeak peak;
        mdi->ActiveBar_Click(tool);
        settle();
        EXPECT_LT(peak.bytes(), LargestMaterialDatabaseValue) << tool;
    }

    static QString cannotBeLoaded(const QString& path, const QString& why)
    {
        return QStringLiteral("The material database \"%1\" cannot be loaded: %2.").arg(path, why);
    }

    const QString job = gvProjectsDirectory + "Job.tlw";
};

} // namespace

TEST_F(DamagedMaterialDatabaseWalk, StartUpAndFileOpenNameTheLongValueAndOpenTheProject)
{
    storeLongValue(gvMaterialDatabasePath, QStringLiteral("UnitCst"));
    const QString refusal = cannotBeLoaded(gvMaterialDatabasePath, kLongCost);
    {
        MessageScript script;
        const SqliteMemoryPeak peak;
        LoadMainWindow(*mdi);
        settle();
        EXPECT_LT(peak.bytes(), LargestMaterialDatabaseValue);
        // Said with its icon: what cannot be used now, and the commands
        // that mend it as the Database menu names them.
        EXPECT_EQ(script.messages(),
                  QStringList{refusal +
                              "\n\nUntil it is mended, its materials and categories cannot be "
                              "used: no material can be chosen from it or edited.\n\n" +
                              kMend});
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].icon, MsgIcon::Exclamation);
    }
    ASSERT_FALSE(gvMaterialsLoaded);

    MessageScript script;
    script.file(job);
    clickReadingNoLongValue("ToolOpen");
    EXPECT_EQ(script.messages(), QStringList{refusal + "\n\n" + kMend});
    EXPECT_TRUE(gvProjectOpen);
    EXPECT_EQ(gvProjectFileName, job);
}

TEST_F(DamagedMaterialDatabaseWalk, TheMaterialWindowNamesTheLongValueWithoutReadingIt)
{
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
    ASSERT_TRUE(gvMaterialsLoaded);
    // The file changes under the running program.
    storeLongValue(gvMaterialDatabasePath, QStringLiteral("UnitCst"));

    MessageScript script;
    script.file(QString()); // the dialog to choose another database is cancelled
    clickReadingNoLongValue("ToolMaterialDB");
    ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
    EXPECT_EQ(script.messages()[0],
              "This database does not contain valid Material records.  Please select another "
              "database.\nLocation = 3\n\n" +
                  cannotBeLoaded(gvMaterialDatabasePath, kLongCost) + "\n\n" + kMend);
    FormBase* editor = loadedWindow("frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    editor->close();
    settle();
}

// Over a long value among the categories or the footnotes, whose materials
// load, the windows that show them open saying so, the value named; no
// category is added to a list that cannot be read.
TEST_F(DamagedMaterialDatabaseWalk, TheCategoryAndFootnoteWindowsNameALongValue)
{
    storeLongValue(gvMaterialDatabasePath, QStringLiteral("Category"),
                   QStringLiteral("Categories"));
    storeLongValue(gvMaterialDatabasePath, QStringLiteral("Description"),
                   QStringLiteral("FootNotes"));
    startWithJob();
    ASSERT_TRUE(gvMaterialsLoaded);
    const QString path = QuotedName(gvMaterialDatabasePath);
    {
        MessageScript script;
        clickReadingNoLongValue("ToolMaterialDB");
        EXPECT_EQ(script.messages(),
                  QStringList{"The categories of the material database " + path +
                              " cannot be read: the column Category of the table Categories "
                              "holds more than 16 MB, more than TALLIX keeps of any field."
                              "\n\nNo category can be listed, added, renamed or deleted until "
                              "the database is mended.\n\n" +
                              kMend});
        for (const ShownMessage& shown : script.shown())
            EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
        FormBase* editor = loadedWindow("frmEditMaterials");
        ASSERT_NE(editor, nullptr);
        for (const char* command : {"btnNewCategory", "btnRenameCategory", "btnDeleteCategory"}) {
            auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(command));
            ASSERT_NE(button, nullptr) << command;
            EXPECT_FALSE(button->isEnabled()) << command;
        }
        editor->close();
        settle();
    }
    {
        MessageScript script;
        clickReadingNoLongValue("ToolFootnotes");
        EXPECT_EQ(script.messages(),
                  QStringList{"The footnote library " + path +
                              " cannot be read: the column Description of the table FootNotes "
                              "holds more than 16 MB, more than TALLIX keeps of any field.\n\n" +
                              kMend});
        EXPECT_NE(loadedWindow("frmFootnotes"), nullptr);
    }
}

// Materials imported from a spreadsheet into a database the program cannot
// load are not reported as a complete import: the long value is named.
TEST_F(DamagedMaterialDatabaseWalk, TheSpreadsheetImportNamesTheLongValueItCannotLoad)
{
    storeLongValue(gvMaterialDatabasePath, QStringLiteral("UnitCst"));
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
    ASSERT_FALSE(gvMaterialsLoaded);
    MessageScript script;
    script.file(QStringLiteral(TALLIX_TEST_SOURCE_DIR "/../materials/fixtures/materials.xls"));
    script.answer(MsgResult::No); // the materials are added to those there
    clickReadingNoLongValue("ToolsConvertMaterialDBFromExcel");
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.messages().last(),
              "The materials were imported, but the material database cannot be loaded.\n\n" +
                  cannotBeLoaded(gvMaterialDatabasePath, kLongCost) + "\n\n" + kMend);
    EXPECT_EQ(script.shown().back().icon, MsgIcon::Exclamation);
    EXPECT_FALSE(script.messages().contains("Import from Excel complete."));
    EXPECT_FALSE(gvMaterialsLoaded);
}

TEST_F(DamagedMaterialDatabaseWalk, RepairRefusesTheLongValueWithoutReadingItAndChangesNothing)
{
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
    storeLongValue(gvMaterialDatabasePath, QStringLiteral("UnitCst"));
    const QByteArray before = FileBytes(gvMaterialDatabasePath);

    MessageScript script;
    clickReadingNoLongValue("ToolRepairTallixDatabase");
    EXPECT_EQ(
        script.messages(),
        QStringList{QStringLiteral("Repair unsuccessful!\nThe file \"%1\" cannot be used: %2.\n\n")
                        .arg(gvMaterialDatabasePath, kLongCost) +
                    kImportMend});
    EXPECT_TRUE(FileBytes(gvMaterialDatabasePath) == before);
}

// A backup the program could not load is refused before anything is
// replaced: the database in use and its materials stay, and no safety copy
// is made over the last one.
TEST_F(DamagedMaterialDatabaseWalk, ImportFromDiskRefusesABackupTheProgramCannotLoad)
{
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
    ASSERT_TRUE(gvMaterialsLoaded);
    // The database in use holds a table whose name reads from right to left;
    // a backup must hold it too.
    const QString oddTable = QChar(0x202E) + QStringLiteral("Notes");
    RunOnFile(gvMaterialDatabasePath, "CREATE TABLE [" + oddTable + "] (Note TEXT)");
    const QByteArray inUse = FileBytes(gvMaterialDatabasePath);
    const qint16 materials = gvNumOfMaterials;
    const QString safetyCopy = gvProgramDirectory + "tallixmdb.old";

    // A name that turns the sentence after it around and breaks its line
    // unless quoted.
    const QString longBackup = dataRoot.file(QStringLiteral("long") + QChar(0x202E) +
                                             QStringLiteral("x") + QChar(0x2028) + ".baq");
    ASSERT_TRUE(QFile::copy(gvMaterialDatabasePath, longBackup));
    QFile::setPermissions(longBackup, QFile::ReadOwner | QFile::WriteOwner);
    storeLongValue(longBackup, QStringLiteral("UnitCst"));
    const QString dearBackup = dataRoot.file("dear.baq");
    ASSERT_TRUE(QFile::copy(gvMaterialDatabasePath, dearBackup));
    QFile::setPermissions(dearBackup, QFile::ReadOwner | QFile::WriteOwner);
    RunOnFile(dearBackup, "UPDATE Materials SET UnitCst = 999999999.99 WHERE rowid = 2");
    QString dearItem;
    {
        auto db = Database::open(dearBackup, Database::Mode::ReadOnly);
        QSqlQuery q = db->query("SELECT Description FROM Materials WHERE rowid = 2");
        ASSERT_TRUE(q.next());
        dearItem = q.value(0).toString().trimmed();
    }

    const QString lackingBackup = dataRoot.file("lacking.baq");
    ASSERT_TRUE(QFile::copy(gvMaterialDatabasePath, lackingBackup));
    QFile::setPermissions(lackingBackup, QFile::ReadOwner | QFile::WriteOwner);
    RunOnFile(lackingBackup, "DROP TABLE [" + oddTable + "]");

    // Backups holding every table, one of whose columns cannot be read.
    const auto renamed = [&](const char* name, const QString& table, const QString& column) {
        const QString backup = dataRoot.file(name);
        EXPECT_TRUE(QFile::copy(gvMaterialDatabasePath, backup));
        QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner);
        damageTable(backup, table, column, Damage::RenamedColumn);
        return backup;
    };
    const QString categoriesBackup = renamed("categories.baq", "Categories", "Category");
    const QString footnotesBackup = renamed("footnotes.baq", "FootNotes", "FootNoteName");
    const QString materialsBackup = renamed("materials.baq", "Materials", "Category");
    const QString listsBackup = renamed("lists.baq", "Material Lists", "List Name");
    const QString labourBackup = renamed("labour.baq", "Labor Lists", "Description");

    // Backups damaged: no database at all, a page of an index that does not
    // read, an index that no longer matches its table.
    const auto copied = [&](const char* name, const std::function<void(const QString&)>& damage) {
        const QString backup = dataRoot.file(name);
        EXPECT_TRUE(QFile::copy(gvMaterialDatabasePath, backup));
        QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner);
        damage(backup);
        return backup;
    };
    const QString noDatabaseBackup = copied("nodatabase.baq", overwriteFirstPage);
    qint64 page = 0;
    const QString pageBackup =
        copied("page.baq", [&](const QString& backup) { page = damageIndexPage(backup); });
    const QString indexBackup = copied("index.baq", mismatchIndex);

    for (const auto& [backup, why] :
         {std::pair{longBackup, QStringLiteral("The file %1 cannot be used: %2.")
                                    .arg(QuotedName(longBackup), kLongCost)},
          std::pair{lackingBackup,
                    QStringLiteral("The file \"%1\" is not a material database: it has no table "
                                   "\"Notes\".")
                        .arg(lackingBackup)},
          std::pair{dearBackup,
                    cannotBeLoaded(dearBackup,
                                   QStringLiteral("the UnitCst of line 2 of the table Materials "
                                                  "(\"%1\") is $999,999,999.99.  An amount can "
                                                  "be at most $99,999,999.99")
                                       .arg(dearItem))},
          std::pair{categoriesBackup, kCategoriesColumn.arg(QuotedName(categoriesBackup))},
          std::pair{footnotesBackup, kFootnotesColumn.arg(QuotedName(footnotesBackup))},
          std::pair{materialsBackup, loadFault(kNoCategoryField).arg(QuotedName(materialsBackup))},
          std::pair{listsBackup, kListsColumn.arg(QuotedName(listsBackup))},
          std::pair{labourBackup, kLabourListsColumn.arg(QuotedName(labourBackup))},
          std::pair{noDatabaseBackup, QStringLiteral("The file %1 cannot be used: %2.")
                                          .arg(QuotedName(noDatabaseBackup), kNoDatabase)},
          std::pair{pageBackup, QStringLiteral("The file %1 cannot be used: it is damaged at page "
                                               "%2.")
                                    .arg(QuotedName(pageBackup))
                                    .arg(page)},
          std::pair{indexBackup, QStringLiteral("The file %1 cannot be used: its index "
                                                "\"Materials.Key\" does not match its table.")
                                     .arg(QuotedName(indexBackup))}}) {
        SCOPED_TRACE(backup.toStdString());
        MessageScript script;
        script.file(backup);
        clickReadingNoLongValue("ToolImportTallixDatabaseFromDisk");
        ASSERT_FALSE(script.messages().isEmpty());
        EXPECT_EQ(script.messages().last(), "Import failed.  " + why);
        EXPECT_TRUE(FileBytes(gvMaterialDatabasePath) == inUse);
        EXPECT_FALSE(QFile::exists(safetyCopy));
        EXPECT_TRUE(gvMaterialsLoaded);
        EXPECT_EQ(gvNumOfMaterials, materials);
    }
}

// A material database in use whose index no longer matches its table (a
// crash part way through a write) refuses to delete a material it lists: the
// editor names the file, the index and the commands that mend it, and the
// material stays.
TEST_F(DamagedMaterialDatabaseWalk, TheEditorsDeleteNamesAnIndexThatDoesNotMatchItsTable)
{
    startWithJob();
    mismatchIndex(gvMaterialDatabasePath);
    const QByteArray before = FileBytes(gvMaterialDatabasePath);
    FormBase* editor = OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    MessageScript script;
    ClickAndSettle(editor, "btnDeleteMaterial");
    EXPECT_EQ(script.messages(),
              QStringList{"The materials could not be deleted.\n\n" +
                          loadFault("its index \"Materials.Key\" does not match its table")
                              .arg(QuotedName(gvMaterialDatabasePath)) +
                          "\n\n" + kMend});
    editor->close();
    settle();
    EXPECT_TRUE(FileBytes(gvMaterialDatabasePath) == before);
}

namespace {

// A window that reads a table of the material database in use, opened by its
// tool over the table damaged (the list editor through the list manager, on
// the list named): what it says.
struct UnreadableTableCase
{
    const char* name;
    const char* table;
    const char* column;
    Damage damage;
    const char* tool;
    const char* window;
    QString says;        // %1 is the quoted file
    QString consequence; // what cannot be done until it is mended; may be empty
    const char* list = nullptr;
};

const QString kNotListed =
    QStringLiteral("No category can be listed until the database is mended.");
const QString kNotEdited = QStringLiteral(
    "No category can be listed, added, renamed or deleted until the database is mended.");

const char* const kLists = "ToolMaterialLists";
const char* const kMaterials = "ToolMaterialCosts";
const char* const kEditor = "ToolMaterialDB";
const char* const kFootnotes = "ToolFootnotes";

const UnreadableTableCase kUnreadableTables[] = {
    {"MaterialListsLongFirstCategory", "Categories", "Category", Damage::LongFirstRow, kLists,
     "frmMatList", kCategoriesLong, kNotListed, "Split System Changeout"},
    {"MaterialListsRenamedCategory", "Categories", "Category", Damage::RenamedColumn, kLists,
     "frmMatList", kCategoriesColumn, kNotListed, "Split System Changeout"},
    {"MaterialListsNoCategories", "Categories", "Category", Damage::MissingTable, kLists,
     "frmMatList", kCategoriesTable, kNotListed, "Split System Changeout"},
    {"MaterialsLongFirstCategory", "Categories", "Category", Damage::LongFirstRow, kMaterials,
     "frmMatCosts", kCategoriesLong, kNotListed},
    {"MaterialsRenamedCategory", "Categories", "Category", Damage::RenamedColumn, kMaterials,
     "frmMatCosts", kCategoriesColumn, kNotListed},
    {"MaterialsNoCategories", "Categories", "Category", Damage::MissingTable, kMaterials,
     "frmMatCosts", kCategoriesTable, kNotListed},
    {"EditorLongFirstCategory", "Categories", "Category", Damage::LongFirstRow, kEditor,
     "frmEditMaterials", kCategoriesLong, kNotEdited},
    {"EditorRenamedCategory", "Categories", "Category", Damage::RenamedColumn, kEditor,
     "frmEditMaterials", kCategoriesColumn, kNotEdited},
    {"FootnotesLongFirstName", "FootNotes", "FootNoteName", Damage::LongFirstRow, kFootnotes,
     "frmFootnotes", kFootnotesLong, QString()},
    {"FootnotesRenamedName", "FootNotes", "FootNoteName", Damage::RenamedColumn, kFootnotes,
     "frmFootnotes", kFootnotesColumn, QString()},
    {"FootnotesNoTable", "FootNotes", "FootNoteName", Damage::MissingTable, kFootnotes,
     "frmFootnotes", kFootnotesTable, QString()},
};

void PrintTo(const UnreadableTableCase& c, std::ostream* os)
{
    *os << c.name;
}

// A table of cases, each in a program started anew and named by its name.
template <class Case>
class DamagedDatabaseCases : public DamagedMaterialDatabaseWalk,
                             public ::testing::WithParamInterface<Case>
{
public:
    static std::string nameOf(const ::testing::TestParamInfo<Case>& info)
    {
        return info.param.name;
    }
};
using UnreadableTableWalk = DamagedDatabaseCases<UnreadableTableCase>;

} // namespace

// The window opens saying which file, table and column it cannot read and
// how to mend the database, instead of showing an empty list without a word
// or the database engine's own error.
TEST_P(UnreadableTableWalk, TheWindowNamesTheTableAndTheWayToMendIt)
{
    const UnreadableTableCase& c = GetParam();
    startWithJob();
    // The file changes under the running program.
    damageTable(gvMaterialDatabasePath, c.table, c.column, c.damage);

    MessageScript script;
    FormBase* window = c.list ? OpenListEditor(*mdi, c.tool, c.list, c.window)
                              : OpenByTool(*mdi, c.tool, c.window);
    EXPECT_NE(window, nullptr);
    const QString says = c.says.arg(QuotedName(gvMaterialDatabasePath));
    EXPECT_EQ(script.messages(),
              QStringList{says + (c.consequence.isEmpty() ? QString() : "\n\n" + c.consequence) +
                          "\n\n" + kMend});
    for (const ShownMessage& shown : script.shown())
        EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
}

INSTANTIATE_TEST_SUITE_P(Tables, UnreadableTableWalk, ::testing::ValuesIn(kUnreadableTables),
                         UnreadableTableWalk::nameOf);

namespace {

// Where the user meets the material database in use that cannot be read: the
// start-up, File > Open of the job, the material list editor through the list
// manager, the job's material window, the material database editor.
enum class Place
{
    StartUp,
    FileOpen,
    MaterialLists,
    Materials,
    Editor
};

// The material database in use damaged, and what is said where the user
// meets it, one message each; %1 stands for the quoted file.
struct UnusableDatabaseCase
{
    const char* name;
    std::function<void(const QString& path)> damage;
    Place place;
    QStringList says;
};

void dropMaterialLists(const QString& path)
{
    RunOnFile(path, "DROP TABLE [Material Lists]");
}

const QString kEditorRefuses =
    QStringLiteral("This database does not contain valid Material records.  Please select another "
                   "database.\nLocation = 3");
const QString kNothingUsable = QStringLiteral(
    "Until it is mended, its materials, categories and footnotes cannot be used: no material or "
    "footnote can be chosen from it or edited.");
const QString kMaterialsUnusable =
    QStringLiteral("Until it is mended, its materials and categories cannot be used: no material "
                   "can be chosen from it or edited.");
const QString kNoListTable = QStringLiteral("it has no table Material Lists");

const UnusableDatabaseCase kUnusableDatabases[] = {
    {"StartUpNoDatabase",
     overwriteFirstPage,
     Place::StartUp,
     {damaged(wrongFormat(3343, 1), kNoDatabase, kNothingUsable)}},
    {"FileOpenNoDatabase",
     overwriteFirstPage,
     Place::FileOpen,
     {damaged(wrongFormat(3343, 1), kNoDatabase)}},
    // The list manager, then the list editor's materials and its list of
    // lists.
    {"MaterialListsNoDatabase",
     overwriteFirstPage,
     Place::MaterialLists,
     {listsUnread(3343, kNoDatabase), damaged(wrongFormat(3343, 1), kNoDatabase),
      listsUnread(3343, kNoDatabase)}},
    // The materials, the list of lists and the categories.
    {"MaterialsNoDatabase",
     overwriteFirstPage,
     Place::Materials,
     {damaged(wrongFormat(3343, 1), kNoDatabase), listsUnread(3343, kNoDatabase),
      "The categories of the material database %1 cannot be read: " + kNoDatabase +
          ".\n\nNo category can be listed until the database is mended.\n\n" + kMend}},
    {"EditorNoDatabase", overwriteFirstPage, Place::Editor, {damaged(kEditorRefuses, kNoDatabase)}},
    {"StartUpNoCategoryField",
     renameMaterialsCategory,
     Place::StartUp,
     {damaged(wrongFormat(3265, 2), kNoCategoryField, kMaterialsUnusable)}},
    {"FileOpenNoCategoryField",
     renameMaterialsCategory,
     Place::FileOpen,
     {damaged(wrongFormat(3265, 2), kNoCategoryField)}},
    {"MaterialListsNoCategoryField",
     renameMaterialsCategory,
     Place::MaterialLists,
     {damaged(wrongFormat(3265, 2), kNoCategoryField)}},
    {"MaterialsNoCategoryField",
     renameMaterialsCategory,
     Place::Materials,
     {damaged(wrongFormat(3265, 2), kNoCategoryField)}},
    {"EditorNoCategoryField",
     renameMaterialsCategory,
     Place::Editor,
     {damaged(kEditorRefuses, kNoCategoryField)}},
    {"MaterialListsNoListTable",
     dropMaterialLists,
     Place::MaterialLists,
     {listsUnread(3078, kNoListTable), listsUnread(3078, kNoListTable)}},
    {"MaterialsNoListTable",
     dropMaterialLists,
     Place::Materials,
     {listsUnread(3078, kNoListTable)}},
};

void PrintTo(const UnusableDatabaseCase& c, std::ostream* os)
{
    *os << c.name;
}

using UnusableDatabaseWalk = DamagedDatabaseCases<UnusableDatabaseCase>;

} // namespace

// Each place names the file, what is wrong with it and the commands that mend
// it, after its own words, instead of the words alone or the database
// engine's error.
TEST_P(UnusableDatabaseWalk, EachPlaceNamesTheFileTheCauseAndTheWayToMendIt)
{
    const UnusableDatabaseCase& c = GetParam();
    const QString path = gvMaterialDatabasePath;
    QStringList says;
    for (const QString& message : c.says)
        says << QString(message).arg(QuotedName(path));
    if (c.place == Place::StartUp) {
        c.damage(path);
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
        EXPECT_EQ(script.messages(), says);
        return;
    }
    startWithJob();
    if (c.place == Place::Materials) {
        // The material window reads the database again once the editor
        // has had it.
        FormBase* editor = OpenByTool(*mdi, kEditor, "frmEditMaterials");
        ASSERT_NE(editor, nullptr);
        editor->close();
        settle();
    }
    // The file changes under the running program.
    c.damage(path);

    MessageScript script;
    switch (c.place) {
    case Place::StartUp:
        break;
    case Place::FileOpen:
        script.file(job);
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        EXPECT_TRUE(gvProjectOpen);
        break;
    case Place::MaterialLists:
        OpenListEditor(*mdi, kLists, "Split System Changeout", "frmMatList");
        break;
    case Place::Materials:
        OpenByTool(*mdi, kMaterials, "frmMatCosts");
        break;
    case Place::Editor:
        script.file(QString()); // the dialog to choose another database is cancelled
        if (FormBase* editor = OpenByTool(*mdi, kEditor, "frmEditMaterials")) {
            editor->close();
            settle();
        }
        break;
    }
    EXPECT_EQ(script.messages(), says);
}

INSTANTIATE_TEST_SUITE_P(Places, UnusableDatabaseWalk, ::testing::ValuesIn(kUnusableDatabases),
                         UnusableDatabaseWalk::nameOf);

// The material database editor refusing a database without categories keeps
// the reason in its message; with the choice of another database cancelled it
// holds no file, and no command that needs one can be given.
TEST_F(DamagedMaterialDatabaseWalk, TheEditorNamesAMissingTableAndOffersNoCommandWithoutAFile)
{
    damageTable(gvMaterialDatabasePath, "Categories", "Category", Damage::MissingTable);
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
    ASSERT_TRUE(gvMaterialsLoaded);

    MessageScript script;
    script.file(QString()); // the dialog to choose another database is cancelled
    FormBase* editor = OpenByTool(*mdi, kEditor, "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(script.messages(),
              QStringList{
                  "This database does not contain valid Material records.  Please select "
                  "another database.\nLocation = 3\n\n" +
                  loadFault("it has no table Categories").arg(QuotedName(gvMaterialDatabasePath)) +
                  "\n\n" + kMend});
    for (const char* command : {"btnNewCategory", "btnRenameCategory", "btnDeleteCategory",
                                "btnAddMaterial", "btnDeleteMaterial"}) {
        auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(command));
        ASSERT_NE(button, nullptr) << command;
        EXPECT_FALSE(button->isEnabled()) << command;
    }
    editor->close();
    settle();
}

namespace {

// A material database damaged before the program starts, and what Repair
// then says of it; %1 is the quoted file.
struct RepairCase
{
    const char* name;
    std::function<void(const QString& path)> damage;
    QString says;
};

const QString kNoDamage = QStringLiteral(
    "Repair found no damage to mend in the database %1: it rebuilt its indexes and compacted it.");
// Damage Repair found and cannot mend is never called no damage.
const QString kStillWrong = QStringLiteral(
    "Repair rebuilt the indexes of the database %1 and compacted it, but it cannot mend what is "
    "wrong:\n\n");

const RepairCase kRepairCases[] = {
    {"ASoundFile", [](const QString&) {}, kNoDamage},
    {"AnIndexThatNoLongerMatchesItsTable", mismatchIndex,
     "Database repaired.\n\nRepair rebuilt the indexes of the database %1 that did not match its "
     "tables, and compacted it."},
    {"NoCategories", [](const QString& path) { RunOnFile(path, "DROP TABLE [Categories]"); },
     kStillWrong + kCategoriesTable + "\n\n" + kImportMend},
    {"MaterialListsWithoutTheirListName",
     [](const QString& path) {
         RunOnFile(path, "ALTER TABLE [Material Lists] RENAME COLUMN [List Name] TO [Name]");
     },
     kStillWrong + kListsColumn + "\n\n" + kImportMend},
    {"LabourListsWithoutTheirDescription",
     [](const QString& path) {
         RunOnFile(path, "ALTER TABLE [Labor Lists] RENAME COLUMN [Description] TO [Text]");
     },
     kStillWrong + kLabourListsColumn + "\n\n" + kImportMend},
    {"ARenamedFootnoteName",
     [](const QString& path) {
         RunOnFile(path, "ALTER TABLE [FootNotes] RENAME COLUMN [FootNoteName] TO [Name]");
     },
     kStillWrong + kFootnotesColumn + "\n\n" + kImportMend},
    {"NoMaterials", [](const QString& path) { RunOnFile(path, "DROP TABLE [Materials]"); },
     kStillWrong + loadFault("it has no table Materials") + "\n\n" + kImportMend},
    {"NoDatabase", overwriteFirstPage,
     "Repair unsuccessful!\nThe file %1 cannot be used: " + kNoDatabase + ".\n\n" + kImportMend},
    {"ADamagedIndexPage", [](const QString& path) { damageIndexPage(path); },
     "Repair unsuccessful!\nThe file %1 cannot be used: it is damaged at page 22.\n\n" +
         kImportMend},
    {"ALongFirstCategory",
     [](const QString& path) {
         StoreLongValue(path, "Categories", "Category", LargestMaterialDatabaseValue + 1, false, 0,
                        1);
     },
     "Repair unsuccessful!\nThe file %1 cannot be used: the column Category of the table "
     "Categories holds more than 16 MB, more than TALLIX keeps of any field.\n\n" +
         kImportMend},
};

void PrintTo(const RepairCase& c, std::ostream* os)
{
    *os << c.name;
}

using RepairWalk = DamagedDatabaseCases<RepairCase>;

} // namespace

// Repair says what it mended, and what it found no way to mend together with
// the way that is left; "Database repaired." only when it mended something
// and the program reads the whole database again.
TEST_P(RepairWalk, SaysWhatItMendedAndWhatIsStillWrong)
{
    const RepairCase& c = GetParam();
    c.damage(gvMaterialDatabasePath);
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
    MessageScript script;
    mdi->ActiveBar_Click("ToolRepairTallixDatabase");
    settle();
    EXPECT_EQ(script.messages(), QStringList{c.says.arg(QuotedName(gvMaterialDatabasePath))});
    if (c.says.startsWith("Repair unsuccessful!"))
        return;
    // The file holds no damage that Repair could have mended.
    auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadOnly);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->damage(Database::Check::Full), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Databases, RepairWalk, ::testing::ValuesIn(kRepairCases),
                         RepairWalk::nameOf);

// The footnote library beside another material database in use: its message
// names the way to make it the database that Repair and the import act on,
// and that way leads to Repair naming what it cannot mend there.
TEST_F(DamagedMaterialDatabaseWalk, AFootnoteLibraryNotInUseNamesTheWayToMendIt)
{
    const QString library = gvMaterialDatabasePath;
    const QString prices = dataRoot.file("Prices.mdb");
    ASSERT_TRUE(QFile::copy(library, prices));
    QFile::setPermissions(prices, QFile::ReadOwner | QFile::WriteOwner);
    damageTable(library, "FootNotes", "FootNoteName", Damage::RenamedColumn);
    gvMaterialDatabasePath = prices;
    startWithJob();
    {
        MessageScript script;
        EXPECT_NE(OpenByTool(*mdi, kFootnotes, "frmFootnotes"), nullptr);
        EXPECT_EQ(script.messages(),
                  QStringList{kFootnotesColumn.arg(QuotedName(library)) +
                              "\n\nTo mend it, first make it the material database in use: "
                              "choose Edit Material Database on the Database menu and pick it "
                              "with the button beside the Material Database box.  Then choose "
                              "Repair Material/Footnote Database on the Database menu.  If "
                              "Repair cannot mend it, choose Import TALLIX Material/Footnote "
                              "Database From Disk there and pick a backup you exported."});
    }
    {
        MessageScript script;
        script.file(library);
        FormBase* editor = OpenByTool(*mdi, kEditor, "frmEditMaterials");
        ClickAndSettle(editor, "btnChangeDB");
        EXPECT_EQ(script.messages(), QStringList());
        ASSERT_EQ(gvMaterialDatabasePath, library);
        editor->close();
        settle();
    }
    MessageScript script;
    mdi->ActiveBar_Click("ToolRepairTallixDatabase");
    settle();
    EXPECT_EQ(script.messages(),
              QStringList{kStillWrong.arg(QuotedName(library)) +
                          kFootnotesColumn.arg(QuotedName(library)) + "\n\n" + kImportMend});
}

// The material database in use gone: every message says it is missing, not
// of the wrong format, and gives the mend that works; Repair names that
// mend, and the import puts the backup in its place.
TEST_F(DamagedMaterialDatabaseWalk, AMissingDatabaseIsToldMissingAndTheImportPutsABackupInPlace)
{
    const QString path = gvMaterialDatabasePath;
    const QString backup = dataRoot.file("tallix.baq");
    ASSERT_TRUE(QFile::copy(path, backup));
    ASSERT_TRUE(QFile::remove(path));
    const QString missing = QStringLiteral("the file does not exist");
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
        EXPECT_EQ(script.messages(), QStringList{loadFault(missing).arg(QuotedName(path)) + "\n\n" +
                                                 kNothingUsable + "\n\n" + kImportMend});
    }
    ASSERT_FALSE(gvMaterialsLoaded);
    {
        MessageScript script;
        mdi->ActiveBar_Click("ToolRepairTallixDatabase");
        settle();
        EXPECT_EQ(script.messages(),
                  QStringList{QStringLiteral("Repair unsuccessful!\nThe file %1 cannot be used: "
                                             "%2.\n\n")
                                  .arg(QuotedName(path), missing) +
                              kImportMend});
    }
    MessageScript script;
    script.file(backup);
    mdi->ActiveBar_Click("ToolImportTallixDatabaseFromDisk");
    settle();
    ASSERT_FALSE(script.messages().isEmpty());
    EXPECT_EQ(script.messages().last(), "Import complete.");
    EXPECT_TRUE(FileBytes(path) == FileBytes(backup));
    EXPECT_TRUE(gvMaterialsLoaded);
    EXPECT_GT(gvNumOfMaterials, 0);
    EXPECT_TRUE(mdi->action(QStringLiteral("ToolMaterialDB"))->isEnabled());
}

// A page of the footnote library that does not read: the footnote window
// says so in words, never with the database engine's own text.
TEST_F(DamagedMaterialDatabaseWalk, TheFootnoteWindowNamesADamagedPageInWords)
{
    startWithJob();
    const qint64 page = damagePageOf(gvMaterialDatabasePath, QStringLiteral("FootNotes"));
    MessageScript script;
    EXPECT_NE(OpenByTool(*mdi, kFootnotes, "frmFootnotes"), nullptr);
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("The footnote library %1 cannot be read: it is damaged "
                                         "at page %2.")
                              .arg(QuotedName(gvMaterialDatabasePath))
                              .arg(page) +
                          "\n\n" + kMend});
}
