#include "project/ProjectFields.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"

#include "settings/Globals.h"
#include "values/Values.h"
#include "db/Database.h"

#include "FullProject.h"
#include "ProjectTestSupport.h"
#include "RecordingFileSystem.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <limits>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

class ProjectStoreTest : public TallixTest
{
protected:
    void SetUp() override
    {
        gvVersionText = QStringLiteral("1.0.0");
        path = dataRoot.file(QStringLiteral("Job.tlw"));
        ASSERT_EQ(CreateProjectFile(path), CreateProjectResult::Created);
        InitializeProjectDocument(newProject);
    }

    // A project file saved from a new project, with one statement applied.
    void saveNewProjectAndRun(const QString& sql)
    {
        ASSERT_TRUE(SaveProject(newProject, path));
        auto db = Database::open(path, Database::Mode::ReadWrite);
        QString error;
        ASSERT_TRUE(db->exec(sql, {}, &error)) << error.toStdString();
    }

    QString path;
    ProjectDocument newProject;
};

TEST_F(ProjectStoreTest, FullProjectRoundTripsFieldByField)
{
    ProjectDocument original = newProject;
    FillFullProject(original);
    const SaveProjectResult saved = SaveProject(original, path);
    ASSERT_TRUE(saved) << saved.error.toStdString();

    ProjectDocument loaded = newProject;
    const LoadProjectResult result = LoadProject(loaded, path);
    ASSERT_TRUE(result.loaded()) << result.error.toStdString();

    ProjectDocument expected = original;
    expected.GPDProjectFormat.ProgramVersion = gvVersionText;
    ExpectSameProject(loaded, expected);

    EXPECT_EQ(RowCount(path, QStringLiteral("Materials")), 1000);
    EXPECT_EQ(RowCount(path, QStringLiteral("Labor")), 15);
    for (const char* table :
         {"GPDProjectFormat", "GPDClientFormat", "GPDCompanyFormat", "SystemQuotes"})
        EXPECT_EQ(RowCount(path, QString::fromLatin1(table)), 1) << table;
    for (const char* table :
         {"ModelInfo", "SystemInfo", "CLGModelData", "HTGModelData", "WHModelData"})
        EXPECT_EQ(RowCount(path, QString::fromLatin1(table)), 5) << table;

    // Saving the loaded project again gives the same file content.
    const QStringList first = DumpDatabase(path);
    ASSERT_TRUE(SaveProject(loaded, path));
    loaded.GPDProjectFormat.ProgramVersion = original.GPDProjectFormat.ProgramVersion;
    ASSERT_TRUE(SaveProject(loaded, path));
    EXPECT_EQ(DumpDatabase(path), first);
}

// A file of the earlier single-precision program holds its amounts as 4-byte
// reals widened to doubles: they open as the cents that program showed, and
// the amounts this program stores open to the cent at any size.
TEST_F(ProjectStoreTest, AmountsOpenAsTheCentsTheyWereSavedWith)
{
    struct Case
    {
        double stored;
        const char* shown;
    };
    const Case cases[] = {
        {double(241850.41F), "$241,850.40"}, // 241850.40625, shown so before
        {double(199999.99F), "$199,999.98"},
        {double(1234.56F), "$1,234.56"},
        {double(-987654.32F), "-$987,654.30"},
        {241850.41, "$241,850.41"},
        {1303209.99, "$1,303,209.99"},
        {3000000.25, "$3,000,000.25"},
        {99999999.99, "$99,999,999.99"},
        // Beyond the largest amount: read as the file holds it, for the
        // caller to bring within the limit.
        {123456792.0, "$123,456,792.00"},
    };
    const QString money = QStringLiteral("$###,###,##0.00");
    for (const Case& c : cases) {
        ProjectDocument saved = newProject;
        saved.SystemQuotes.TaxDealerCost = c.stored;
        saved.ModelInfo[0].CLGSalePrice = c.stored;
        ASSERT_TRUE(SaveProject(saved, path));
        ProjectDocument loaded = newProject;
        ASSERT_TRUE(LoadProject(loaded, path).loaded());
        EXPECT_EQ(FormatNumber(loaded.SystemQuotes.TaxDealerCost, money),
                  QString::fromLatin1(c.shown));
        EXPECT_EQ(FormatNumber(loaded.ModelInfo[0].CLGSalePrice, money),
                  QString::fromLatin1(c.shown));
    }
}

TEST_F(ProjectStoreTest, SaveWritesTheRowsAndValuesOfTheFileFormat)
{
    ProjectDocument project = newProject;
    project.GPDProjectFormat.Title = QStringLiteral("Abc");
    project.GPDProjectFormat.ImportGPD_FName = QStringLiteral("   /data/load.prj  ");
    project.Materials[2].ItemQty = 2;
    project.Materials[2].Description = QStringLiteral("Second");
    project.Materials[3].Description = QStringLiteral("Not selected");
    project.Materials[4].ItemQty = 1;
    project.Materials[4].Description = QStringLiteral("Fourth");
    project.Materials[5].ItemQty = -1;
    project.Materials[1000].ItemQty = 9; // never reaches the file
    project.Labor[1].LaborDescription = QStringLiteral("Priced but no hours");
    project.Labor[1].LaborPrice = 10.0F;
    project.Labor[15].QtyHrs = 3.0F; // never reaches the file
    project.CLGModelData[0].SoundLevel = 71.5F;
    ASSERT_TRUE(SaveProject(project, path));

    auto db = Database::open(path, Database::Mode::ReadOnly);
    QSqlQuery general = db->query(QStringLiteral(
        "SELECT Title, ImportGPD_FName, gvNumOfFootnotes, TaxLabor FROM GPDProjectFormat"));
    ASSERT_TRUE(general.next());
    EXPECT_EQ(general.value(0).toString(), QStringLiteral("Abc") + QString(37, QLatin1Char(' ')));
    EXPECT_EQ(general.value(1).toString(), QStringLiteral("/data/load.prj"));
    EXPECT_EQ(general.value(2).toInt(), 0);
    EXPECT_EQ(general.value(3).toInt(), -1);

    QSqlQuery materials =
        db->query(QStringLiteral("SELECT Description FROM Materials ORDER BY rowid"));
    QStringList descriptions;
    while (materials.next())
        descriptions << materials.value(0).toString().trimmed();
    EXPECT_EQ(descriptions, (QStringList{QStringLiteral("Second"), QStringLiteral("Fourth")}));
    EXPECT_EQ(RowCount(path, QStringLiteral("Labor")), 0);
    EXPECT_EQ(RowCount(path, QStringLiteral("FootNotes")), 0);

    QSqlQuery systems = db->query(
        QStringLiteral("SELECT SystemNumber, Soundlevel FROM CLGModelData ORDER BY rowid"));
    QList<int> numbers;
    while (systems.next())
        numbers << systems.value(0).toInt();
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5}));
    db.reset();

    // A file holding rows of another writer holds exactly this save's rows afterwards.
    auto writable = Database::open(path, Database::Mode::ReadWrite);
    ASSERT_TRUE(writable->exec(QStringLiteral("INSERT INTO Labor (QtyHrs) VALUES (99)")));
    ASSERT_TRUE(writable->exec(QStringLiteral("INSERT INTO ModelInfo (SystemNumber) VALUES (9)")));
    writable.reset();
    ASSERT_TRUE(SaveProject(project, path));
    EXPECT_EQ(RowCount(path, QStringLiteral("Labor")), 0);
    EXPECT_EQ(RowCount(path, QStringLiteral("ModelInfo")), 5);
}

TEST_F(ProjectStoreTest, FailedSaveLeavesTheFileAsItWas)
{
    ProjectDocument project = newProject;
    FillFullProject(project);
    ASSERT_TRUE(SaveProject(newProject, path));
    {
        // The save fails part-way: every table before Labor is already emptied
        // and refilled when its first labour row is refused.
        auto db = Database::open(path, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Labor BEGIN "
                                            "SELECT RAISE(ABORT, 'disk full'); END")));
    }
    const QStringList before = DumpDatabase(path);

    const SaveProjectResult result = SaveProject(project, path);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.contains(QStringLiteral("disk full"))) << result.error.toStdString();
    EXPECT_EQ(DumpDatabase(path), before);
}

TEST_F(ProjectStoreTest, ValuesTheFileCannotHoldAreRefusedBeforeAnythingIsKept)
{
    ProjectDocument project = newProject;
    project.Materials[0].ItemQty = 1;
    ASSERT_TRUE(SaveProject(project, path));
    const QStringList before = DumpDatabase(path);

    ProjectDocument notANumber = project;
    notANumber.Labor[0].QtyHrs = 1.0F;
    notANumber.Labor[0].LaborCost = std::numeric_limits<float>::quiet_NaN();
    const SaveProjectResult result = SaveProject(notANumber, path);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.contains(QStringLiteral("LaborCost"))) << result.error.toStdString();
    EXPECT_EQ(DumpDatabase(path), before);

    ProjectDocument infinite = project;
    infinite.SystemQuotes.Profit = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(SaveProject(infinite, path));
    EXPECT_EQ(DumpDatabase(path), before);
}

TEST_F(ProjectStoreTest, SaveIntoAMissingFileIsAnErrorAndCreatesNothing)
{
    const QString missing = dataRoot.file(QStringLiteral("Missing.tmp"));
    gvWorkingFileName = missing;
    gvProjectChanged = true;
    const SaveProjectResult result = SaveCurrentProject();
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(gvProjectChanged);
}

TEST_F(ProjectStoreTest, UnreadableFilesGiveAClearMessageAndLeaveTheProject)
{
    ProjectDocument full = newProject;
    FillFullProject(full);
    ASSERT_TRUE(SaveProject(full, path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray sqlite = saved.readAll();
    saved.close();

    const QString otherSchema = dataRoot.file(QStringLiteral("other.tlw"));
    {
        auto db = Database::create(otherSchema);
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE Customers (Name TEXT, Phone TEXT)")));
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Customers VALUES ('a', 'b')")));
    }

    struct Case
    {
        const char* name;
        QByteArray content; // empty: the file is made by other means
    };
    const Case cases[] = {
        {"empty.tlw", QByteArray()},
        {"text.tlw", QByteArray("Job notes\r\nThis is a plain text file.\r\n").repeated(20)},
        {"truncated.tlw", sqlite.left(sqlite.size() / 3)},
        {"garbage.tlw", QByteArray(10000, '\x7f')},
        {"other.tlw", QByteArray()},
    };
    for (const Case& c : cases) {
        const QString file = dataRoot.file(QString::fromLatin1(c.name));
        if (!c.content.isEmpty() || QString::fromLatin1(c.name) == QStringLiteral("empty.tlw"))
            WriteFile(file, c.content);
        ProjectDocument project = newProject;
        const LoadProjectResult result = LoadProject(project, file);
        EXPECT_EQ(result.status, LoadProjectStatus::Unreadable) << c.name;
        EXPECT_TRUE(result.error.contains(file)) << c.name << ": " << result.error.toStdString();
        EXPECT_TRUE(project == newProject) << c.name;
    }

    ProjectDocument project = newProject;
    const LoadProjectResult missing =
        LoadProject(project, dataRoot.file(QStringLiteral("nothing.tlw")));
    EXPECT_EQ(missing.status, LoadProjectStatus::Unreadable);
    EXPECT_TRUE(missing.error.endsWith("the file does not exist.")) << missing.error.toStdString();
    // A folder named like a project is told as a folder.
    const QString folder = dataRoot.file(QStringLiteral("Folder.tlw"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const LoadProjectResult inFolder = LoadProject(project, folder);
    EXPECT_EQ(inFolder.status, LoadProjectStatus::Unreadable);
    EXPECT_EQ(inFolder.error, "The file \"" + folder +
                                  "\" cannot be opened as a TALLIX project: it is a folder, not a "
                                  "file.");
    EXPECT_TRUE(project == newProject);
}

TEST_F(ProjectStoreTest, EarlierEditionFilesAreRecognisedBySizeAndRefused)
{
    struct Case
    {
        int size;
        bool earlier;
    };
    const Case cases[] = {{3860, false}, {3861, true},  {3870, true},
                          {3879, true},  {3880, false}, {26570, true}};
    for (const Case& c : cases) {
        const QString file = dataRoot.file(QStringLiteral("dos%1.tlw").arg(c.size));
        WriteFile(file, QByteArray(c.size, ' '));
        EXPECT_EQ(IsEarlierEditionProjectFile(file), c.earlier) << c.size;
        ProjectDocument project = newProject;
        const LoadProjectResult result = LoadProject(project, file);
        EXPECT_EQ(result.status,
                  c.earlier ? LoadProjectStatus::EarlierEdition : LoadProjectStatus::Unreadable)
            << c.size;
        if (c.earlier)
            EXPECT_EQ(result.error, EarlierEditionProjectMessage());
        EXPECT_TRUE(project == newProject) << c.size;
    }
}

TEST_F(ProjectStoreTest, MissingTablesColumnsAndRowsAreRefused)
{
    const char* const statements[] = {
        "DROP TABLE SystemQuotes",
        "DELETE FROM SystemQuotes",
        "DELETE FROM HTGModelData",
        "DROP TABLE AccRptFootNotes",
        "ALTER TABLE WHModelData DROP COLUMN StorVol",
        // The general data is read tolerantly, but every table and column the
        // save writes must be there.
        "DROP TABLE GPDProjectFormat",
        "ALTER TABLE GPDProjectFormat DROP COLUMN Title",
        "ALTER TABLE GPDProjectFormat DROP COLUMN gvNumOfFootnotes",
        "DROP TABLE GPDClientFormat",
        "ALTER TABLE GPDCompanyFormat DROP COLUMN Representative",
        "UPDATE ModelInfo SET CLGSalePrice = NULL WHERE SystemNumber = 2",
        "UPDATE CLGModelData SET ModelQty = 40000 WHERE SystemNumber = 1",
    };
    for (const char* sql : statements) {
        saveNewProjectAndRun(QString::fromLatin1(sql));
        ProjectDocument project = newProject;
        const LoadProjectResult result = LoadProject(project, path);
        EXPECT_EQ(result.status, LoadProjectStatus::Unreadable) << sql;
        EXPECT_FALSE(result.error.isEmpty()) << sql;
        EXPECT_TRUE(project == newProject) << sql;
        QFile::remove(path);
        ASSERT_EQ(CreateProjectFile(path), CreateProjectResult::Created);
    }
}

// The largest value a REAL column holds is read as it is, an amount or hours
// like any other beyond the limits, which the program's readers set aside and
// name; the list price it would make reads as more than any amount.
TEST_F(ProjectStoreTest, TheLargestValuesTheColumnsHoldAreRead)
{
    saveNewProjectAndRun(QStringLiteral(
        "UPDATE ModelInfo SET CLGSalePrice = 1.7976931348623157e308 WHERE SystemNumber = 1"));
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        ASSERT_TRUE(
            db->exec(QStringLiteral("INSERT INTO Labor (QtyHrs, LaborDescription, LaborPerHour, "
                                    "LaborCost, GrossMargin, PriceMarkup, LaborPrice) VALUES "
                                    "(1e300, 'x', 0, 0, 0, 0, 0)")));
    }
    ProjectDocument project = newProject;
    const LoadProjectResult result = LoadProject(project, path);
    ASSERT_TRUE(result.loaded()) << result.error.toStdString();
    EXPECT_EQ(project.ModelInfo[0].CLGSalePrice, std::numeric_limits<double>::max());
    EXPECT_EQ(project.ModelInfo[0].CLGLDPrice, std::numeric_limits<double>::infinity());
    EXPECT_EQ(project.ModelInfo[1].CLGLDPrice, newProject.ModelInfo[1].CLGLDPrice);
    EXPECT_EQ(project.Labor[0].QtyHrs, 1e300);
}

// A table whose rows cannot be read (here a computed column that cannot be
// worked out, which SQLite's checks of the file do not see) was read as one
// without rows: the general data came up blank, the footnotes were gone and
// the next save made it so. The file is refused, naming the table.
TEST_F(ProjectStoreTest, ATableWhoseRowsCannotBeReadRefusesTheFile)
{
    ProjectDocument saved = newProject;
    saved.GPDProjectFormat.Title = QStringLiteral("Smith residence");
    saved.Materials[0].ItemQty = 1;
    saved.Labor[0].QtyHrs = 2.0F;
    saved.FootNotes = {{QStringLiteral("Terms"), QStringLiteral("{\\rtf1 Net 30.}")}, {}};
    saved.NumOfFootnotes = 1;
    for (const char* table : {"GPDProjectFormat", "GPDCompanyFormat", "SystemQuotes",
                              "HTGModelData", "Materials", "Labor", "FootNotes"}) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(SaveProject(saved, path));
        MakeRowsUnreadable(path, QString::fromLatin1(table));
        ProjectDocument project = newProject;
        const LoadProjectResult result = LoadProject(project, path);
        EXPECT_EQ(result.status, LoadProjectStatus::Unreadable);
        EXPECT_EQ(result.error, QStringLiteral("The file \"%1\" cannot be opened as a TALLIX "
                                               "project: the table %2 cannot be read: malformed "
                                               "JSON.")
                                    .arg(path, QString::fromLatin1(table)));
        EXPECT_TRUE(project == newProject);
        QFile::remove(path);
        ASSERT_EQ(CreateProjectFile(path), CreateProjectResult::Created);
    }
}

// A value longer than any field keeps, by as little as a byte (a title or a
// footnote of a gigabyte took the program's memory and ended it), refuses the
// file, naming its table and column, as a text or as bytes, in whatever
// table. None of it is read.
TEST_F(ProjectStoreTest, AValueLongerThanAnyFieldKeepsRefusesTheFile)
{
    ProjectDocument saved = newProject;
    saved.Materials[0].ItemQty = 1;
    saved.Materials[1].ItemQty = 1;
    saved.FootNotes = {{QStringLiteral("Terms"), QStringLiteral("{\\rtf1 Net 30.}")}, {}};
    saved.NumOfFootnotes = 1;
    saved.AccRptFootNotes = saved.FootNotes;
    saved.NumOfAccRptFootnotes = 1;
    const struct
    {
        const char* table;
        const char* column;
        bool asBytes;
        qint64 fromRow;
    } cases[] = {
        {"GPDProjectFormat", "Title", false, 0},
        {"FootNotes", "Description", false, 0},
        {"AccRptFootNotes", "Description", true, 0},
        {"Materials", "Description", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(SaveProject(saved, path));
        StoreLongValue(path, QString::fromLatin1(c.table), QString::fromLatin1(c.column),
                       LargestProjectCell + 1, c.asBytes, c.fromRow);
        ProjectDocument project = newProject;
        const LoadProjectResult result = LoadProject(project, path);
        EXPECT_EQ(result.status, LoadProjectStatus::Unreadable);
        EXPECT_EQ(result.error,
                  QStringLiteral("The file \"%1\" cannot be opened as a TALLIX "
                                 "project: the column %2 of the table %3 holds more "
                                 "than 16 MB, more than TALLIX keeps of any field.")
                      .arg(path, QString::fromLatin1(c.column), QString::fromLatin1(c.table)));
        EXPECT_TRUE(project == newProject);
    }
}

// A long value a field can hold in part is read as far as the field keeps it,
// characters of several bytes whole, as a text or as bytes; a footnote is read
// whole up to its limit.
TEST_F(ProjectStoreTest, ALongValueIsReadAsFarAsItsFieldKeeps)
{
    ProjectDocument saved = newProject;
    saved.FootNotes = {{QStringLiteral("Terms"), QStringLiteral("{\\rtf1 Net 30.}")}, {}};
    saved.NumOfFootnotes = 1;
    ASSERT_TRUE(SaveProject(saved, path));
    StoreLongValue(path, QStringLiteral("GPDProjectFormat"), QStringLiteral("Title"),
                   LargestProjectCell);
    StoreLongValue(path, QStringLiteral("FootNotes"), QStringLiteral("Description"),
                   FootnoteTextLimit);
    const QString name = QStringLiteral("Zo\u00eb \u00c5str\u00f6m \u20ac\U0001D11E ").repeated(8);
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE GPDClientFormat SET Name = ?"), {name}));
        ASSERT_TRUE(
            db->exec(QStringLiteral("UPDATE GPDCompanyFormat SET Name = ?"), {name.toUtf8()}));
    }
    ProjectDocument project = newProject;
    const LoadProjectResult result = LoadProject(project, path);
    ASSERT_TRUE(result.loaded()) << result.error.toStdString();
    EXPECT_EQ(project.GPDProjectFormat.Title.text(), QString(40, QLatin1Char('x')));
    EXPECT_EQ(project.GPDClientFormat.Name, FixedText<40>(name));
    EXPECT_EQ(project.GPDCompanyFormat.Name, FixedText<40>(name));
    EXPECT_EQ(project.FootNotes[0].Description.size(), FootnoteTextLimit);
}

// A print-comment flag another tool wrote (2, -1, 5) is read as 0, as the
// general data window shows it and no document prints it; 1 is read as 1.
TEST_F(ProjectStoreTest, APrintCommentFlagOtherThanOneIsReadAsNone)
{
    ASSERT_TRUE(SaveProject(newProject, path));
    const struct
    {
        qint16 stored;
        qint16 held;
    } cases[] = {{2, 0}, {-1, 0}, {5, 0}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            auto db = Database::open(path, Database::Mode::ReadWrite);
            ASSERT_TRUE(db);
            for (const auto& [table, column] :
                 {std::pair{"GPDProjectFormat", "ProjectPrintComment"},
                  {"GPDClientFormat", "ClientPrintComment"},
                  {"GPDCompanyFormat", "CompanyPrintComment"}})
                ASSERT_TRUE(db->exec(QStringLiteral("UPDATE %1 SET %2 = ?")
                                         .arg(QLatin1String(table), QLatin1String(column)),
                                     {c.stored}));
        }
        ProjectDocument loaded = newProject;
        ASSERT_TRUE(LoadProject(loaded, path).loaded());
        EXPECT_EQ(loaded.GPDProjectFormat.ProjectPrintComment, c.held);
        EXPECT_EQ(loaded.GPDClientFormat.ClientPrintComment, c.held);
        EXPECT_EQ(loaded.GPDCompanyFormat.CompanyPrintComment, c.held);
    }
}

// A footnote longer than the load takes is refused by the save, so no project
// is written that could not be opened again; one of just that length is kept.
TEST_F(ProjectStoreTest, AFootnoteIsSavedUpToTheLengthThatOpensAgain)
{
    ProjectDocument project = newProject;
    project.FootNotes = {{QStringLiteral("Terms"), QString(FootnoteTextLimit, QLatin1Char('x'))},
                         {}};
    project.NumOfFootnotes = 1;
    ASSERT_TRUE(SaveProject(project, path));
    ProjectDocument loaded = newProject;
    ASSERT_TRUE(LoadProject(loaded, path));
    EXPECT_TRUE(loaded.FootNotes == project.FootNotes);

    // Fewer characters than the limit, but more bytes.
    project.AccRptFootNotes = {
        {QStringLiteral("Filters"), QString(FootnoteTextLimit / 2, QChar(0xe9)) + QLatin1Char('x')},
        {}};
    project.NumOfAccRptFootnotes = 1;
    const SaveProjectResult result = SaveProject(project, path);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, QStringLiteral("The project could not be saved to \"%1\": the value "
                                           "of Description in table AccRptFootNotes is longer "
                                           "than 16 MB.")
                                .arg(path));
    loaded = newProject;
    ASSERT_TRUE(LoadProject(loaded, path));
    EXPECT_EQ(loaded.NumOfAccRptFootnotes, 0);
}

// An amount beyond the largest one in a price table is read as the general
// data reads one: the field keeps what it had and the rest of the file opens.
// Percentages are no amounts.
TEST_F(ProjectStoreTest, LoadFollowsTheRowsOfTheFile)
{
    ProjectDocument saved = newProject;
    saved.ModelInfo[2].CLGSalePrice = 90.0F;
    saved.ModelInfo[2].CLGModelListDiscount = 10.0F;
    saved.CLGModelData[4].ModelNum = QStringLiteral("FIVE");
    for (int i = 0; i < 20; ++i) {
        saved.Materials[i].ItemQty = static_cast<qint16>(i + 1);
        saved.Materials[i].Description = QStringLiteral("Line %1").arg(i);
    }
    ASSERT_TRUE(SaveProject(saved, path));
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        // A second row for system 3 wins; system 5 has no cooling row; rows of
        // unknown systems are ignored; 20 labour rows, of which the job keeps
        // 15 and leaves the rest unread.
        ASSERT_TRUE(db->exec(QStringLiteral(
            "INSERT INTO ModelInfo SELECT * FROM ModelInfo WHERE SystemNumber = 3")));
        ASSERT_TRUE(
            db->exec(QStringLiteral("UPDATE ModelInfo SET CLGSalePrice = 45 WHERE rowid = (SELECT "
                                    "max(rowid) FROM ModelInfo)")));
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM CLGModelData WHERE SystemNumber = 5")));
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO CLGModelData (SystemNumber) VALUES (7)")));
        ASSERT_TRUE(
            db->exec(QStringLiteral("INSERT INTO CLGModelData (SystemNumber) VALUES (NULL)")));
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Labor VALUES (?, ?, 40, 0, 0, 0, 0)"),
                                 {i + 1, QStringLiteral("Row %1").arg(i)}));
        ASSERT_TRUE(db->exec(
            QStringLiteral("INSERT INTO FootNotes VALUES ('a', 'x'), ('b', 'y'), ('c', 'z')")));
        ASSERT_TRUE(db->exec(
            QStringLiteral("UPDATE GPDProjectFormat SET gvNumOfFootnotes = 1, ProgramVersion = "
                           "'0.9'")));
    }
    ProjectDocument loaded = newProject;
    loaded.CLGModelData[4].ModelNum = QStringLiteral("KEPT");
    const LoadProjectResult result = LoadProject(loaded, path);
    ASSERT_TRUE(result.loaded()) << result.error.toStdString();
    EXPECT_EQ(loaded.ModelInfo[2].CLGSalePrice, 45.0F);
    EXPECT_FLOAT_EQ(loaded.ModelInfo[2].CLGLDPrice, 50.0F);
    EXPECT_EQ(loaded.CLGModelData[4].ModelNum.trimmed(), QStringLiteral("KEPT"));
    EXPECT_EQ(loaded.Labor[14].LaborDescription.trimmed(), QStringLiteral("Row 14"));
    EXPECT_EQ(loaded.Labor[15], newProject.Labor[15]);
    ASSERT_EQ(result.unread.labor.size(), 5U);
    EXPECT_EQ(result.unread.labor[0].LaborDescription.trimmed(), QStringLiteral("Row 15"));
    EXPECT_EQ(result.unread.labor[4].QtyHrs, 20.0);
    EXPECT_TRUE(result.unread.materials.empty());
    EXPECT_EQ(loaded.Materials[19].Description.trimmed(), QStringLiteral("Line 19"));
    EXPECT_EQ(loaded.NumOfFootnotes, 3);
    EXPECT_EQ(loaded.FootNotes.size(), 4U);
    EXPECT_EQ(loaded.FootNotes[2].Name.trimmed(), QStringLiteral("c"));
    EXPECT_EQ(loaded.NumOfAccRptFootnotes, 0);
    EXPECT_EQ(loaded.AccRptFootNotes.size(), 1U);
    EXPECT_EQ(loaded.GPDProjectFormat.ProgramVersion.trimmed(), QStringLiteral("1.0.0"));
}

// A file of more material lines than a job keeps, as another program leaves
// one: the job reads lines 0 to 999; the rows past them are left unread,
// the first thousand of them returned as far as they can be read (a value
// that cannot be read there refuses nothing) and the rest counted.
TEST_F(ProjectStoreTest, LinesPastThoseTheJobKeepsAreLeftUnread)
{
    saveNewProjectAndRun(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2003) "
        "INSERT INTO Materials (Accessory, ItemQty, Description, PartNumber, Tax, UnitCst, "
        "ListCst, GrossMargin, PriceMarkup, ListDiscount, SalePrice) SELECT 0, 1, 'Line ' || i, "
        "'', 0, 1, 0, 0, 0, 0, CASE i WHEN 1002 THEN 'none' ELSE i END FROM n"));
    ProjectDocument loaded = newProject;
    const LoadProjectResult result = LoadProject(loaded, path);
    ASSERT_TRUE(result.loaded()) << result.error.toStdString();
    EXPECT_EQ(loaded.Materials[999].Description.trimmed(), QStringLiteral("Line 1000"));
    EXPECT_EQ(loaded.Materials[999].SalePrice, 1000.0);
    EXPECT_EQ(loaded.Materials[1000], newProject.Materials[1000]);
    const LinesLeftUnread& unread = result.unread;
    ASSERT_EQ(unread.materials.size(), LinesLeftUnread::kNamedUnreadLines);
    EXPECT_EQ(unread.materials[0].Description.trimmed(), QStringLiteral("Line 1001"));
    EXPECT_EQ(unread.materials[0].SalePrice, 1001.0);
    EXPECT_EQ(unread.materials[1].Description.trimmed(), QStringLiteral("Line 1002"));
    EXPECT_EQ(unread.materials[1].SalePrice, 0.0);
    EXPECT_EQ(unread.materials.back().Description.trimmed(), QStringLiteral("Line 2000"));
    EXPECT_EQ(unread.moreMaterials, 3);
    EXPECT_TRUE(unread.labor.empty());
    EXPECT_EQ(unread.moreLabor, 0);
}

TEST_F(ProjectStoreTest, ToleratesGapsInTheGeneralDataAndRepairsTheCompanyNumber)
{
    ProjectDocument saved = newProject;
    saved.GPDProjectFormat.Title = QStringLiteral("Kept title");
    saved.GPDClientFormat.Name = QStringLiteral("Gone client");
    saved.GPDCompanyFormat.Name = QStringLiteral("Company");
    ASSERT_TRUE(SaveProject(saved, path));
    {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM GPDClientFormat")));
        ASSERT_TRUE(
            db->exec(QStringLiteral("ALTER TABLE GPDCompanyFormat DROP COLUMN CompanyIDNumber")));
    }
    ProjectDocument loaded = newProject;
    loaded.GPDClientFormat.Name = QStringLiteral("New value");
    RecordingFileSystem files;
    LoadProjectResult result;
    {
        ScopedFileSystem recording(files);
        result = LoadProject(loaded, path);
    }
    ASSERT_TRUE(result.loaded()) << result.error.toStdString();
    EXPECT_TRUE(result.repairedCompanyIDNumber);
    // The added column is on the disk (data synced, journal removed, folder
    // synced) before the load returns.
    EXPECT_GT(files.durableCommitEnd(path), 0U) << files.log().join('\n').toStdString();
    EXPECT_TRUE(files.notDurable().isEmpty()) << files.notDurable().join('\n').toStdString();
    EXPECT_EQ(loaded.GPDProjectFormat.Title.trimmed(), QStringLiteral("Kept title"));
    EXPECT_EQ(loaded.GPDClientFormat.Name.trimmed(), QStringLiteral("New value"));
    EXPECT_EQ(loaded.GPDCompanyFormat.Name.trimmed(), QStringLiteral("Company"));
    EXPECT_TRUE(loaded.GPDCompanyFormat.CompanyIDNumber.isBlank());

    auto db = Database::open(path, Database::Mode::ReadOnly);
    EXPECT_TRUE(db->columns(QStringLiteral("GPDCompanyFormat"))
                    .contains(QStringLiteral("CompanyIDNumber")));
    db.reset();
    // Loaded again before a save: the column holds no value, the field stays.
    const LoadProjectResult again = LoadProject(loaded, path);
    EXPECT_TRUE(again.loaded());
    EXPECT_FALSE(again.repairedCompanyIDNumber);
    // The repaired file takes a save.
    loaded.GPDCompanyFormat.CompanyIDNumber = QStringLiteral("ID-7");
    const SaveProjectResult saved2 = SaveProject(loaded, path);
    ASSERT_TRUE(saved2) << saved2.error.toStdString();
    ProjectDocument reloaded = newProject;
    ASSERT_TRUE(LoadProject(reloaded, path).loaded());
    EXPECT_EQ(reloaded.GPDCompanyFormat.CompanyIDNumber.trimmed(), QStringLiteral("ID-7"));
}

TEST_F(ProjectStoreTest, WorkingCopyLoadClearsTheChangedFlagOnEveryPath)
{
    FillFullProject(gvProject);
    ASSERT_TRUE(SaveProjectData(path));
    const ProjectDocument saved = gvProject;

    InitializeProjectData();
    gvWorkingFileName = path;
    gvProjectChanged = true;
    const LoadProjectDataResult result = LoadCurrentProject();
    EXPECT_TRUE(result.loaded());
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_TRUE(gvProject.Materials == saved.Materials);
    // No material database in the data root: the load says so, the project stays loaded.
    EXPECT_TRUE(result.materialsAttempted);
    EXPECT_FALSE(result.materials);

    InitializeProjectData();
    const ProjectDocument reset = gvProject;
    gvWorkingFileName = dataRoot.file(QStringLiteral("missing.tmp"));
    gvProjectChanged = true;
    const LoadProjectDataResult failed = LoadCurrentProject();
    EXPECT_FALSE(failed.loaded());
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_TRUE(gvProject == reset);
}

TEST_F(ProjectStoreTest, SaveInterruptedByACrashIsRolledBackOnTheNextLoad)
{
    ProjectDocument full = newProject;
    FillFullProject(full);
    ASSERT_TRUE(SaveProject(full, path));

    // A process that dies in the middle of a save leaves the file half
    // written beside its journal.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto db = Database::open(path, Database::Mode::ReadWrite);
        db->exec(QStringLiteral("PRAGMA cache_size = 1")); // written to the file before the commit
        db->exec(QStringLiteral("BEGIN"));
        db->exec(QStringLiteral("DELETE FROM Materials"));
        db->exec(QStringLiteral("UPDATE GPDProjectFormat SET Title = 'half written'"));
        for (int i = 0; i < 200; ++i)
            db->exec(QStringLiteral("INSERT INTO Labor (QtyHrs, LaborDescription) VALUES (1, ?)"),
                     {QString(50, QLatin1Char('x'))});
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));

    ProjectDocument loaded = newProject;
    const LoadProjectResult result = LoadProject(loaded, path);
    ASSERT_TRUE(result.loaded()) << result.error.toStdString();
    EXPECT_TRUE(loaded.Materials == full.Materials);
    EXPECT_TRUE(loaded.GPDProjectFormat.Title == full.GPDProjectFormat.Title);
    EXPECT_TRUE(loaded.Labor == full.Labor);
}
