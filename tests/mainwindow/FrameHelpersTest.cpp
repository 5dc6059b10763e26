/*
 * Checks helpers that work without a window: composing a background from wallpaper settings,
 * finding another program through a folder recorded in an INI file, and repairing, checking,
 * importing and exporting a material database. Each test makes the files it needs and looks at
 * what the helper returns or leaves on disk. The database tests mark every file with a row of its
 * own, so reading that row back tells whose contents a path now holds.
 */
#include "TestEnvironment.h"

#include "ui/ColorHandler.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "mainwindow/Background.h"
#include "mainwindow/ExternalPrograms.h"
#include "mainwindow/MaterialDatabaseFile.h"
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"

#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// One settings object is changed step by step, so each check inherits what the earlier ones set.
// The previous colour (1, 2, 3) is used nowhere else, so finding it in a result means it was
// passed through.
TEST(ComposedBackground, ChoicesAndBadValues)
{
    TempDataRoot root;
    const QColor workspace = WindowsColorToQColor(ApplicationWorkspaceColor);
    const QColor previous(1, 2, 3);
    WallpaperSettings s;
    EXPECT_EQ(ComposeBackground(s, 100, 80, 100, previous).color, workspace);

    s.WallpaperPictureOrColorOption = 1;
    s.WallpaperLastCustomColorSelected = 0x0000FF; // BGR: red
    // Red sits in the lowest byte of the stored number. Read as RGB the same number would give
    // blue, so this also catches swapped channels.
    EXPECT_EQ(ComposeBackground(s, 100, 80, 100, previous).color, QColor(255, 0, 0));

    // Out-of-range choices and modes fall back to the default, silently.
    s.WallpaperPictureOrColorOption = 3;
    // The custom colour is still red from the step before, so getting the workspace colour shows
    // that choice 3 is not taken for choice 1.
    EXPECT_EQ(ComposeBackground(s, 100, 80, 100, previous).color, workspace);
    s.WallpaperPictureOrColorOption = 2;
    s.WallPaperCenterTileStretchOrFit = 4;
    EXPECT_FALSE(ComposeBackground(s, 100, 80, 100, previous).hasPicture);

    // A missing or unreadable picture keeps the previous colour, no picture.
    s.WallPaperCenterTileStretchOrFit = 0;
    s.WallpaperPictureFilename = root.file("missing.png");
    ComposedBackground missing = ComposeBackground(s, 100, 80, 100, previous);
    EXPECT_FALSE(missing.hasPicture);
    EXPECT_EQ(missing.color, previous);
    QFile bad(root.file("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    // Closing flushes the text to disk. The file then exists and can be opened, and the failure
    // comes from decoding it, unlike the missing file above.
    bad.close();
    s.WallpaperPictureFilename = bad.fileName();
    EXPECT_FALSE(ComposeBackground(s, 100, 80, 100, previous).hasPicture);

    // A real picture is centred on the free-area colour.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(root.file("pic.png")));
    s.WallpaperPictureFilename = root.file("pic.png");
    s.MostRecentBackgroundColorWhetherCustomOrDefault = 0xFF0000; // BGR: blue
    const ComposedBackground composed = ComposeBackground(s, 100, 80, 100, previous);
    ASSERT_TRUE(composed.hasPicture);
    // The result has the size of the area, not of the picture. Centred in 100 x 80, the 20 x 10
    // picture covers x 40 to 59 and y 35 to 44, so (50, 40) falls inside it and (5, 5) on the
    // surrounding colour.
    EXPECT_EQ(composed.picture.size(), QSize(100, 80));
    EXPECT_EQ(composed.picture.pixelColor(50, 40), QColor(Qt::green));
    EXPECT_EQ(composed.picture.pixelColor(5, 5), QColor(Qt::blue));

    // Stored values are read as the options dialog shows them: a mode out of
    // range is its default, centre.
    INIFileHandler ini(root.file("background.ini"));
    ini.MyWriteAppProfileString("Miscellaneous", "WallpaperPictureOrColorOption", "2");
    ini.MyWriteAppProfileString("Miscellaneous", "WallpaperPictureFilename", root.file("pic.png"));
    ini.MyWriteAppProfileString("Miscellaneous", "WallPaperCenterTileStretchOrFit", "9");
    const ComposedBackground stored =
        ComposeBackground(ReadWallpaperSettings(ini), 100, 80, 100, previous);
    ASSERT_TRUE(stored.hasPicture);
    EXPECT_EQ(stored.picture.pixelColor(50, 40), QColor(Qt::green));
    // No background colour was written to this INI file, so the surround is the workspace colour
    // and not the blue set in the settings object above.
    EXPECT_EQ(stored.picture.pixel(5, 5), WindowsColorToQColor(ApplicationWorkspaceColor).rgb());
}

class MakerProgramsTest : public TallixTest
{
protected:
    void record(const QString& key, const QString& folder)
    {
        INIFileHandler winIni(WinIniPath());
        winIni.MyWriteAppProfileString("Corvane Software", key, folder);
    }
    // Opening for writing creates the file, and the destructor closes it. An empty file will do,
    // as the lookup only needs it to exist.
    static void touch(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
    }
};

TEST_F(MakerProgramsTest, FoldersComeFromWinIniWithOrWithoutTrailingSlash)
{
    EXPECT_TRUE(
        FindMakerProgram(OmberlyProgram(), WinIniPath()).isEmpty()); // not installed: About message
    for (const char* folder : {"/opt/omberly", "/opt/omberly/"}) {
        // The second pass overwrites the same key, so each lookup sees just one form of the
        // folder. Both must give a path with a single slash before the file name.
        record("OMBERLYDirectory", folder);
        // The test creates no such file: for this program the recorded folder is enough, while the
        // next test's program must exist on disk.
        EXPECT_EQ(FindMakerProgram(OmberlyProgram(), WinIniPath()), "/opt/omberly/OMBERLY.EXE");
    }
}

TEST_F(MakerProgramsTest, TheResidentialProgramIsTheFirstExecutableThatExists)
{
    const QString folder = dataRoot.file("halvorn/");
    QDir().mkpath(folder);
    record("HALVORNDirectory", folder);
    // The folder is recorded and exists, but holds no executable yet, so nothing is found.
    EXPECT_TRUE(FindMakerProgram(HalvornProgram(), WinIniPath()).isEmpty());
    touch(folder + "Halvorn.exe");
    EXPECT_EQ(FindMakerProgram(HalvornProgram(), WinIniPath()), folder + "Halvorn.exe");
    touch(folder + "Halvorn8.exe");
    // Both executables exist now, and Halvorn8.exe wins over the Halvorn.exe found a moment ago.
    EXPECT_EQ(FindMakerProgram(HalvornProgram(), WinIniPath()), folder + "Halvorn8.exe");
    EXPECT_TRUE(HalvornProgram().aboutText.endsWith(
        "\nPlease call Corvane Software if you are interested in this program."));
}

class MaterialDatabaseFileTest : public TallixTest
{
protected:
    // A material database with the given tables, each with the columns the
    // material load reads.
    QString makeDatabase(const QString& name, const QStringList& tables)
    {
        // The file name also becomes the Description of the one Materials row, which
        // firstDescription() reads back to identify the file after a copy. The insert needs
        // Materials to be among the given tables.
        const QString path = dataRoot.file(name);
        auto db = Database::create(path);
        for (const QString& table : tables)
            db->exec(QStringLiteral("CREATE TABLE \"%1\" (Category TEXT, Description TEXT, "
                                    "[Part Number] TEXT, UnitCst REAL, ListCst REAL)")
                         .arg(table));
        db->exec("INSERT INTO Materials (Category, Description) VALUES ('Duct', ?)", {name});
        return path;
    }
    // Opens the file read-only so that looking does not change it. Gives an empty string when
    // Materials has no row.
    static QString firstDescription(const QString& path)
    {
        auto db = Database::open(path, Database::Mode::ReadOnly);
        QSqlQuery q = db->query("SELECT Description FROM Materials");
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    }
};

TEST_F(MaterialDatabaseFileTest, RepairChecksAndCompactsTheFile)
{
    const QString path = makeDatabase("tallix.mdb", {"Materials", "FootNotes"});
    QString error;
    EXPECT_TRUE(MaterialDatabaseFile::Repair(path, &error)) << error.toStdString();
    // The marker row must survive the repair, not just the file.
    EXPECT_EQ(firstDescription(path), "tallix.mdb");

    QFile junk(dataRoot.file("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'x'));
    junk.close();
    EXPECT_FALSE(MaterialDatabaseFile::Repair(junk.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(MaterialDatabaseFileTest, ImportChecksTheTablesAndKeepsASafetyCopy)
{
    const QString inUse = makeDatabase("Prices.mdb", {"Materials", "FootNotes", "MaterialLists"});
    // A backup holds every table the program reads, each with its fields,
    // and those of the database in use.
    const QString good = dataRoot.file("good.baq");
    // The program's own schema comes without MaterialLists. It is added below only because the
    // database in use has it, and a backup must not lack a table that is in use.
    ASSERT_TRUE(CreateMaterialDatabase(good));
    {
        auto db = Database::open(good, Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec("CREATE TABLE MaterialLists (Category TEXT)"));
        ASSERT_TRUE(db->exec("INSERT INTO Materials (Category, Description) VALUES ('Duct', ?)",
                             {QStringLiteral("good.baq")}));
    }
    // Has MaterialLists but not the table whose name is written with a space, which is the one the
    // error must name.
    const QString noLists =
        makeDatabase("nolists.baq", {"Materials", "FootNotes", "MaterialLists", "Categories"});
    const QString partial = makeDatabase("partial.baq", {"Materials"});
    QString error;
    EXPECT_FALSE(MaterialDatabaseFile::IsMaterialDatabase(partial, inUse, &error));
    EXPECT_TRUE(error.contains("FootNotes"));
    EXPECT_FALSE(
        MaterialDatabaseFile::IsMaterialDatabase(dataRoot.file("none.baq"), inUse, &error));
    EXPECT_FALSE(MaterialDatabaseFile::IsMaterialDatabase(noLists, inUse, &error));
    EXPECT_TRUE(error.contains("Material Lists")) << error.toStdString();
    EXPECT_TRUE(MaterialDatabaseFile::IsMaterialDatabase(good, inUse, &error))
        << error.toStdString();

    const QString safety = MaterialDatabaseSafetyCopyPath(gvProgramDirectory, inUse);
    // The dot of the file name is dropped and .old added: Prices.mdb becomes Pricesmdb.old, in the
    // program's folder.
    EXPECT_EQ(safety, gvProgramDirectory + "Pricesmdb.old");
    ASSERT_TRUE(MaterialDatabaseFile::Import(good, inUse, safety, &error));
    EXPECT_EQ(firstDescription(inUse), "good.baq");
    // The safety copy holds the marker of the replaced database, so it was taken before the import
    // overwrote the file.
    EXPECT_EQ(firstDescription(safety), "Prices.mdb");

    // An import that cannot read its file leaves the database in use alone.
    EXPECT_FALSE(MaterialDatabaseFile::Import(dataRoot.file("gone.baq"), inUse, safety, &error));
    EXPECT_EQ(firstDescription(inUse), "good.baq");
}

// The target already exists and is plain text, so the export has to replace it and cannot write
// into it as a database. Materials alone is enough here: exporting does not ask for the full set
// of tables that the import check does.
TEST_F(MaterialDatabaseFileTest, ExportReplacesAnOldBackup)
{
    const QString inUse = makeDatabase("tallix.mdb", {"Materials"});
    const QString backup = dataRoot.file("tallix.baq");
    QFile old(backup);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old backup");
    old.close();
    QString error;
    ASSERT_TRUE(MaterialDatabaseFile::Export(inUse, backup, &error));
    EXPECT_EQ(firstDescription(backup), "tallix.mdb");
}

} // namespace
