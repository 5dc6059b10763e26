// The explorer's changes to project files on disk, without a window: the
// name of a pasted project, a system pasted and cleared, material and labour
// lines pasted and deleted by the row the list shows, and a change that fails
// midway leaving the file as it was.

#include "explorer/NodeDetails.h"
#include "explorer/ProjectFileEdits.h"
#include "explorer/ProjectTree.h"

#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "settings/Globals.h"
#include "values/FileSystem.h"

#include "../project/ProjectTestSupport.h"
#include "DerivedTotals.h"
#include "ExplorerFixtures.h"
#include "QStringPrinter.h"
#include "RecordingFileSystem.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <cerrno>
#include <functional>

#include <gtest/gtest.h>

namespace {

ProjectDocument load(const QString& path)
{
    ProjectDocument document;
    InitializeProjectDocument(document);
    const LoadProjectResult result = LoadProject(document, path);
    EXPECT_TRUE(result.loaded()) << result.error.toStdString();
    return document;
}

QByteArray bytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The document as the program stores it after a change of systems: the
// equipment totals and all that follows from them.
ProjectDocument withDerivedTotals(ProjectDocument document)
{
    StoreEquipmentTotals(document);
    return document;
}

// A system with every price, model field and operating cost filled, the
// texts holding quotes, pattern characters and a long path.
void FullSystem(ProjectDocument& p, std::size_t i)
{
    ModelInfoRec& m = p.ModelInfo[i];
    m = {101, 102, 23, 30, 10, 2100, 0, 201, 0, 22, 28, 12, 1800, 0, 301, 0, 20, 25, 0, 650, 0};
    CLGModelRec& c = p.CLGModelData[i];
    c.DB = gvCommonDirectory + QString(180, QLatin1Char('d')) + ".mdb";
    c.Manuf = "Frostel";
    c.ModelNum = "XR-36 'B'";
    c.ModelType = "Heat Pump";
    c.ModelQty = 2;
    c.ModelDesc = "3 ton * [split]";
    c.Cap = 36000;
    c.EFF = 16.5F;
    c.Electrical = "230V";
    c.Notes = QString(240, QLatin1Char('n'));
    HTGModelRec& h = p.HTGModelData[i];
    h.DB = c.DB;
    h.ModelNum = "AH-36";
    h.ModelQty = 1;
    h.FuelType = "Gas";
    h.Cap = 60000;
    WHModelRec& w = p.WHModelData[i];
    w.ModelNum = "WH-50";
    w.ModelQty = 1;
    w.StorVol = 50;
    w.WHIsHydroAirComponent = 1;
    SystemInfoRec& s = p.SystemInfo[i];
    s = {910, 4, 620, 290, 1210, 3, 800, 410, 330, 2, 250, 80};
}

QString insertLines(const char* table, int count)
{
    const bool materials = QLatin1String(table) == QLatin1String("Materials");
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < %1) INSERT INTO %2 %3 FROM n")
        .arg(count)
        .arg(QLatin1String(table))
        .arg(materials ? QStringLiteral("SELECT 0, 1, 'Line ' || i, '', 0, 1, 1, 0, 0, 0, 1")
                       : QStringLiteral("SELECT 1, 'Hour ' || i, 40, 40, 0, 0, 40"));
}

class ProjectFileEditsTest : public TallixTest
{
protected:
    QString project(const QString& name) const { return gvProjectsDirectory + name; }

    // The row the explorer lists with that text.
    DetailRow listed(EntryTable table, const QString& path, const QString& item)
    {
        const std::vector<DetailRow> rows =
            table == EntryTable::Materials ? MaterialRows(path) : LaborRows(path);
        for (const DetailRow& row : rows) {
            if (row.item == item)
                return row;
        }
        ADD_FAILURE() << "no row " << item.toStdString();
        return {};
    }

    EntryRef entry(EntryTable table, const QString& path, const QString& item)
    {
        const DetailRow row = listed(table, path, item);
        return {path, row.rowId,
                table == EntryTable::Materials ? MaterialRowDescription(row.item) : row.item};
    }
};

// A shop whose earlier lines contain the later ones' descriptions, and
// descriptions with a quote and the pattern characters of a search.
void Shop(ProjectDocument& p)
{
    const struct
    {
        int accessory;
        int qty;
        const char* description;
        float price;
    } lines[] = {{1, 1, "Pipe wrap kit", 35},
                 {0, 4, "Pipe insulation", 80},
                 {0, 10, "Pipe", 55},
                 {0, 1, "Joe's fitting", 12.5F},
                 {0, 2, "Duct * 8in", 64},
                 {0, 3, "[Bracket] set", 27},
                 {0, 1, "", 5}};
    std::size_t i = 0;
    for (const auto& line : lines) {
        MaterialRec& m = p.Materials[i++];
        m.Accessory = qint16(line.accessory);
        m.ItemQty = qint16(line.qty);
        m.Description = QString::fromLatin1(line.description);
        m.PartNumber = QStringLiteral("P-%1").arg(i);
        m.Tax = 1;
        m.UnitCst = line.price / 2;
        m.SalePrice = line.price;
    }
    const struct
    {
        float hours;
        const char* description;
        float price;
    } labor[] = {{3, "Ductwork repair", 270},
                 {2, "Ductwork", 180},
                 {1, "Owner's walkthrough", 90},
                 {1, "Seal * [joints]", 95}};
    i = 0;
    for (const auto& line : labor) {
        LaborListItem& l = p.Labor[i++];
        l.QtyHrs = line.hours;
        l.LaborDescription = QString::fromLatin1(line.description);
        l.LaborPerHour = 90;
        l.LaborCost = line.price / 2;
        l.LaborPrice = line.price;
    }
}

} // namespace

TEST(PastedProjectNames, TakeTheExtensionOnceAndRefuseWhatLeavesTheFolder)
{
    using Kind = PastedProjectName::Kind;
    const struct
    {
        const char* typed;
        Kind kind;
        const char* fileName;
    } cases[] = {
        {"New Project", Kind::Name, "New Project.tlw"},
        {"Budget", Kind::Name, "Budget.tlw"},
        {"Budget.tlw", Kind::Name, "Budget.tlw"},
        {"Budget.TLW", Kind::Name, "Budget.TLW"},
        {"  Budget", Kind::Name, "  Budget.tlw"},
        {"Budget.old", Kind::Period, ""},
        {"Old.tlw.bak", Kind::Period, ""},
        {"", Kind::Empty, ""},
        {"   ", Kind::Empty, ""},
        {"jobs/Budget", Kind::NotAllowed, ""},
        {"jobs\\Budget", Kind::NotAllowed, ""},
        {"..", Kind::NotAllowed, ""},
        {"..tlw", Kind::NotAllowed, ""},
        {"Bud\tget", Kind::NotAllowed, ""},
        {"Budget\n.tlw", Kind::NotAllowed, ""},
    };
    for (const auto& c : cases) {
        const PastedProjectName name = PastedProjectFileName(QString::fromLatin1(c.typed));
        EXPECT_EQ(name.kind, c.kind) << c.typed;
        EXPECT_EQ(name.fileName, QString::fromLatin1(c.fileName)) << c.typed;
    }
}

TEST_F(ProjectFileEditsTest, DeletingAProjectFileTakesItsJournalAndKeepsItsWorkingCopy)
{
    const QString job = project("Job.tlw");
    WriteProjectFile(job);
    WriteFile(job + "-journal", "left by a write cut short");
    WriteFile(project("Job.tlw.tmp"), "working copy");
    QString error;
    ASSERT_TRUE(DeleteProjectFile(job, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(job));
    EXPECT_FALSE(QFile::exists(job + "-journal"));
    EXPECT_TRUE(QFile::exists(project("Job.tlw.tmp")));

    EXPECT_FALSE(DeleteProjectFile(job, &error));
    EXPECT_EQ(error, "Cannot delete \"" + job + "\": the file does not exist.");
    const QString locked = project("Locked.tlw");
    WriteProjectFile(locked);
    QFile::setPermissions(locked, QFile::ReadOwner);
    EXPECT_FALSE(DeleteProjectFile(locked, &error));
    EXPECT_EQ(error, "Cannot delete \"" + locked + "\": the file is read-only.");
    EXPECT_TRUE(QFile::exists(locked));
}

TEST_F(ProjectFileEditsTest, APastedSystemArrivesWholeInTheFirstFreeSystemWithDerivedTotals)
{
    const QString source = project("Source.tlw");
    const QString target = project("Target.tlw");
    WriteProjectFile(source, [](ProjectDocument& p) { FullSystem(p, 2); });
    WriteProjectFile(target, [](ProjectDocument& p) {
        p.ModelInfo[0].CLGSalePrice = 3000;
        p.CLGModelData[0].ModelQty = 1;
        p.ModelInfo[1].HTGSalePrice = 1500;
        p.HTGModelData[1].ModelQty = 1;
        // Filled in but not priced: free, and written over.
        p.CLGModelData[2].ModelNum = "OLD-1";
        p.CLGModelData[2].ModelQty = 3;
        p.SystemInfo[2].CLGSystemSelected = 1;
        p.SystemInfo[2].WHSystemSelected = 2;
        p.Materials[0].ItemQty = 1;
        p.Materials[0].Description = "Line set";
        // A total the user typed, and stale equipment totals.
        p.SystemQuotes.TotalSalePrice = 12345;
        p.SystemQuotes.ModelSalePrice = 1;
    });
    const ProjectDocument sourceProject = load(source);
    ProjectDocument expected = load(target);

    const FileEditResult pasted = PasteSystem(source, 3, target);
    ASSERT_TRUE(pasted.done()) << pasted.message.toStdString();
    EXPECT_EQ(pasted.system, 3);

    // Prices, models and every operating cost come whole; the choices of the
    // systems whose costs are the existing ones name the target's systems.
    expected.ModelInfo[2] = sourceProject.ModelInfo[2];
    expected.CLGModelData[2] = sourceProject.CLGModelData[2];
    expected.HTGModelData[2] = sourceProject.HTGModelData[2];
    expected.WHModelData[2] = sourceProject.WHModelData[2];
    SystemInfoRec info = sourceProject.SystemInfo[2];
    info.CLGSystemSelected = 1;
    info.HTGSystemSelected = 0;
    info.WHSystemSelected = 2;
    expected.SystemInfo[2] = info;
    expected = withDerivedTotals(expected);
    const ProjectDocument after = load(target);
    EXPECT_EQ(after.CLGModelData[2].DB, sourceProject.CLGModelData[2].DB);
    EXPECT_EQ(after.SystemInfo[2], expected.SystemInfo[2]);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(after.SystemQuotes.ModelSalePrice, 3000 + 1500 + 2100 * 2 + 1800 + 650);
    // The total typed earlier gives way to the one the new prices give.
    ExpectTotalsDerivedFromLines(after);

    // Each paste fills the next free system, until none is left.
    EXPECT_EQ(PasteSystem(source, 3, target).system, 4);
    EXPECT_EQ(PasteSystem(source, 3, target).system, 5);
    EXPECT_EQ(PricedSystemsOfFile(target), (std::array<bool, 5>{true, true, true, true, true}));
    const QByteArray full = bytes(target);
    const FileEditResult refused = PasteSystem(source, 3, target);
    EXPECT_EQ(refused.status, FileEditResult::Status::Refused);
    EXPECT_EQ(refused.message,
              "\"Target.tlw\" has no free system: a system is pasted into one whose "
              "sale prices are all 0.");
    EXPECT_EQ(bytes(target), full);
}

TEST_F(ProjectFileEditsTest, ASystemThatCannotBeReadWholeIsNotPasted)
{
    const QString source = project("Source.tlw");
    const QString target = project("Target.tlw");
    WriteProjectFile(source, [](ProjectDocument& p) { FullSystem(p, 2); });
    WriteProjectFile(target);
    const QByteArray before = bytes(target);

    RunOnFile(source, "DELETE FROM WHModelData WHERE SystemNumber = 3");
    FileEditResult result = PasteSystem(source, 3, target);
    EXPECT_EQ(result.status, FileEditResult::Status::Refused);
    EXPECT_EQ(result.message, "System 3 is no longer in \"Source.tlw\".");

    // A value the program cannot load stops the paste before the file is
    // replaced.
    RunOnFile(source, "UPDATE HTGModelData SET Cap = NULL WHERE SystemNumber = 2");
    result = PasteSystem(source, 2, target);
    EXPECT_EQ(result.status, FileEditResult::Status::Failed);
    EXPECT_TRUE(result.message.contains(target)) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains("Cap")) << result.message.toStdString();

    QFile::remove(source);
    EXPECT_EQ(PasteSystem(source, 1, target).status, FileEditResult::Status::Failed);
    EXPECT_EQ(bytes(target), before);
    EXPECT_EQ(QDir(gvProjectsDirectory).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Target.tlw"});
}

// A table whose rows cannot be read was taken for one without the row: the
// paste said the system or line was no longer there, or that the target had
// no free system. The change is refused as a failure naming the file and the
// table, and no file changes.
TEST_F(ProjectFileEditsTest, ATableThatCannotBeReadStopsAPasteOrDeleteNamingIt)
{
    const QString source = project("Source.tlw");
    const QString target = project("Target.tlw");
    const QString shop = project("Shop.tlw");
    WriteProjectFile(source, [](ProjectDocument& p) { FullSystem(p, 2); });
    WriteProjectFile(target);
    WriteProjectFile(shop, Shop);
    const EntryRef pipe = entry(EntryTable::Materials, shop, "10 - Pipe");
    MakeRowsUnreadable(shop, "Materials");
    const QByteArray shopBefore = bytes(shop);
    const QByteArray targetBefore = bytes(target);
    const auto unreadable = [](const QString& path, const char* table) {
        return QStringLiteral("\"%1\" cannot be read: the table %2 cannot be read: malformed JSON.")
            .arg(path, QString::fromLatin1(table));
    };
    // The file changed is read as File > Open reads it, and refused as File >
    // Open refuses it.
    const auto unopened = [](const QString& path, const char* table) {
        return QStringLiteral("The file \"%1\" cannot be opened as a TALLIX project: the table "
                              "%2 cannot be read: malformed JSON.")
            .arg(path, QString::fromLatin1(table));
    };

    FileEditResult pasted = PasteEntry(EntryTable::Materials, pipe, target);
    EXPECT_EQ(pasted.status, FileEditResult::Status::Failed);
    EXPECT_EQ(pasted.message, unreadable(shop, "Materials"));
    FileEditResult deleted = DeleteEntry(EntryTable::Materials, pipe);
    EXPECT_EQ(deleted.status, FileEditResult::Status::Failed);
    EXPECT_EQ(deleted.message, unopened(shop, "Materials"));
    MakeRowsUnreadable(source, "HTGModelData");
    FileEditResult result = PasteSystem(source, 3, target);
    EXPECT_EQ(result.status, FileEditResult::Status::Failed);
    EXPECT_EQ(result.message, unreadable(source, "HTGModelData"));
    EXPECT_EQ(bytes(target), targetBefore);

    QFile::remove(source);
    WriteProjectFile(source, [](ProjectDocument& p) { FullSystem(p, 2); });
    MakeRowsUnreadable(target, "ModelInfo");
    const QByteArray brokenTarget = bytes(target);
    result = PasteSystem(source, 3, target);
    EXPECT_EQ(result.status, FileEditResult::Status::Failed);
    EXPECT_EQ(result.message, unopened(target, "ModelInfo"));
    EXPECT_EQ(bytes(target), brokenTarget);
    EXPECT_EQ(bytes(shop), shopBefore);
}

TEST_F(ProjectFileEditsTest, AClearedSystemLoadsEmptyAndTheTotalsFollow)
{
    const QString path = project("Office.tlw");
    WriteProjectFile(path, [](ProjectDocument& p) {
        for (std::size_t i : {0u, 1u, 2u})
            FullSystem(p, i);
        p.SystemQuotes.TotalSalePrice = 999;
    });
    // A second row for system 2, which the load would take over the first.
    RunOnFile(path, "INSERT INTO ModelInfo SELECT * FROM ModelInfo WHERE SystemNumber = 2");
    ProjectDocument expected = load(path);

    const FileEditResult cleared = ClearSystem(path, 2);
    ASSERT_TRUE(cleared.done()) << cleared.message.toStdString();
    expected.ModelInfo[1] = {};
    expected.CLGModelData[1] = {};
    expected.HTGModelData[1] = {};
    expected.WHModelData[1] = {};
    expected.SystemInfo[1] = {};
    EXPECT_EQ(load(path), withDerivedTotals(expected));
    EXPECT_EQ(PricedSystemsOfFile(path), (std::array<bool, 5>{true, false, true, false, false}));
}

TEST_F(ProjectFileEditsTest, AChangeThatFailsMidwayLeavesTheFileAsItWas)
{
    const QString path = project("Office.tlw");
    WriteProjectFile(path, [](ProjectDocument& p) { FullSystem(p, 0); });
    const QByteArray before = bytes(path);
    // Another window reads the file while it changes.
    auto reader = Database::open(path, Database::Mode::ReadOnly);
    ASSERT_NE(reader, nullptr);
    const auto price = [](Database& db) {
        QSqlQuery query = db.query("SELECT CLGSalePrice FROM ModelInfo WHERE SystemNumber = 1");
        return query.next() ? query.value(0).toDouble() : -1.0;
    };
    {
        RecordingFileSystem files;
        ScopedFileSystem scoped(files);
        files.failOn("rename", "Office.tlw.partial", EIO);
        const FileEditResult result = ClearSystem(path, 1);
        EXPECT_EQ(result.status, FileEditResult::Status::Failed);
        EXPECT_TRUE(result.message.startsWith("Cannot write \"" + path + "\""))
            << result.message.toStdString();
    }
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(QDir(gvProjectsDirectory).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Office.tlw"});

    // Replaced whole: the reader goes on seeing the file it opened.
    ASSERT_TRUE(ClearSystem(path, 1).done());
    EXPECT_EQ(price(*reader), 2100.0);
    auto fresh = Database::open(path, Database::Mode::ReadOnly);
    EXPECT_EQ(price(*fresh), 0.0);

    QFile::setPermissions(path, QFile::ReadOwner);
    const QByteArray cleared = bytes(path);
    const FileEditResult readOnly = ClearSystem(path, 2);
    EXPECT_EQ(readOnly.message, "Cannot write \"" + path + "\": the file is read-only.");
    EXPECT_EQ(bytes(path), cleared);
}

TEST_F(ProjectFileEditsTest, APastedLineIsTheOneTheListShows)
{
    const QString shop = project("Shop.tlw");
    const QString target = project("Target.tlw");
    WriteProjectFile(shop, Shop);
    const ProjectDocument source = load(shop);
    const struct
    {
        EntryTable table;
        const char* item;
        std::size_t line; // in the source
    } cases[] = {
        {EntryTable::Materials, "10 - Pipe", 2},
        {EntryTable::Materials, "4 - Pipe insulation", 1},
        {EntryTable::Materials, "1 - Joe's fitting", 3},
        {EntryTable::Materials, "2 - Duct * 8in", 4},
        {EntryTable::Materials, "3 - [Bracket] set", 5},
        {EntryTable::Materials, "1 - ", 6},
        {EntryTable::Labor, "Ductwork", 1},
        {EntryTable::Labor, "Owner's walkthrough", 2},
        {EntryTable::Labor, "Seal * [joints]", 3},
    };
    for (const auto& c : cases) {
        WriteProjectFile(target, [](ProjectDocument& p) { p.SystemQuotes.TaxMatSalePrice = 70; });
        ProjectDocument expected = load(target);
        const FileEditResult pasted = PasteEntry(c.table, entry(c.table, shop, c.item), target);
        ASSERT_TRUE(pasted.done()) << c.item << ": " << pasted.message.toStdString();
        // The line as stored and the totals of its group; nothing else.
        const ProjectDocument after = load(target);
        if (c.table == EntryTable::Materials) {
            expected.Materials[0] = source.Materials[c.line];
            EXPECT_EQ(after.SystemQuotes.TaxMatSalePrice, source.Materials[c.line].SalePrice);
        } else {
            expected.Labor[0] = source.Labor[c.line];
            EXPECT_EQ(after.SystemQuotes.LaborSalePrice, source.Labor[c.line].LaborPrice);
        }
        expected.SystemQuotes = after.SystemQuotes;
        EXPECT_EQ(after, expected) << c.item;
        QFile::remove(target);
    }

    // Pasted twice into its own file, a line is there twice.
    const EntryRef pipe = entry(EntryTable::Materials, shop, "10 - Pipe");
    ASSERT_TRUE(PasteEntry(EntryTable::Materials, pipe, shop).done());
    ASSERT_TRUE(PasteEntry(EntryTable::Materials, pipe, shop).done());
    const ProjectDocument twice = load(shop);
    EXPECT_EQ(twice.Materials[7], source.Materials[2]);
    EXPECT_EQ(twice.Materials[8], source.Materials[2]);
}

TEST_F(ProjectFileEditsTest, AStoredRowThatChangedIsFoundByItsDescriptionOrLeftAlone)
{
    const QString shop = project("Shop.tlw");
    const QString target = project("Target.tlw");
    WriteProjectFile(shop, Shop);
    WriteProjectFile(target);
    const ProjectDocument source = load(shop);
    const EntryRef pipe = entry(EntryTable::Materials, shop, "10 - Pipe");

    // Saved again since the list was read: the row now holds another line,
    // and the copied line is stored further on.
    RunOnFile(shop, QStringLiteral("INSERT INTO Materials SELECT * FROM Materials WHERE rowid = %1")
                        .arg(pipe.rowId));
    RunOnFile(shop, QStringLiteral("UPDATE Materials SET Description = 'Valve' WHERE rowid = %1")
                        .arg(pipe.rowId));
    ASSERT_TRUE(PasteEntry(EntryTable::Materials, pipe, target).done());
    EXPECT_EQ(load(target).Materials[0], source.Materials[2]) << "Pipe, not Pipe insulation";

    // A delete removes the row it was shown, or nothing.
    const QByteArray before = bytes(shop);
    EXPECT_FALSE(EntryIsStored(EntryTable::Materials, pipe));
    const FileEditResult refused = DeleteEntry(EntryTable::Materials, pipe);
    EXPECT_EQ(refused.status, FileEditResult::Status::Refused);
    EXPECT_EQ(refused.message, "The material entry \"Pipe\" is no longer in \"Shop.tlw\".");
    EXPECT_EQ(bytes(shop), before);

    // Nothing of that description is left to paste.
    RunOnFile(shop, "DELETE FROM Materials WHERE Description LIKE 'Pipe%'");
    EXPECT_EQ(PasteEntry(EntryTable::Materials, pipe, target).status,
              FileEditResult::Status::Refused);
}

TEST_F(ProjectFileEditsTest, ADeleteRemovesExactlyTheRowShown)
{
    const QString shop = project("Shop.tlw");
    WriteProjectFile(shop, Shop);
    const ProjectDocument before = load(shop);
    for (const auto& [table, item] :
         {std::pair{EntryTable::Materials, "10 - Pipe"}, std::pair{EntryTable::Labor, "Ductwork"},
          std::pair{EntryTable::Materials, "1 - Joe's fitting"}}) {
        const EntryRef line = entry(table, shop, QString::fromLatin1(item));
        ASSERT_TRUE(EntryIsStored(table, line));
        const FileEditResult deleted = DeleteEntry(table, line);
        ASSERT_TRUE(deleted.done()) << item << ": " << deleted.message.toStdString();
    }
    const ProjectDocument after = load(shop);
    EXPECT_EQ(after.Materials[0], before.Materials[0]);
    EXPECT_EQ(after.Materials[1], before.Materials[1]);
    EXPECT_EQ(after.Materials[2], before.Materials[4]);
    EXPECT_EQ(after.Materials[3], before.Materials[5]);
    EXPECT_EQ(after.Labor[0], before.Labor[0]);
    EXPECT_EQ(after.Labor[1], before.Labor[2]);
    // The totals follow the lines left (the accessory counts for none).
    EXPECT_EQ(after.SystemQuotes.TaxMatSalePrice, 80 + 64 + 27 + 5);
    EXPECT_EQ(after.SystemQuotes.TaxMatDealerCost, 40 * 4 + 32 * 2 + 13.5 * 3 + 2.5);
    EXPECT_EQ(after.SystemQuotes.LaborSalePrice, 270 + 90 + 95);
    EXPECT_EQ(after.SystemQuotes.LaborDealerCost, 135 + 45 + 47.5);
}

// A line pasted or deleted leaves the project's totals as closing its
// material or labour window does: the group's cost, override, sale and list
// price, and the tax, total (a total typed earlier included), profit,
// percentages and total list price that follow. The equipment totals and the
// project open in the main window stay as they were.
TEST_F(ProjectFileEditsTest, ALinePastedOrDeletedBringsTheTotalsAlong)
{
    const QString shop = project("Shop.tlw");
    const QString job = project("Job.tlw");
    WriteProjectFile(shop, Shop);
    WriteProjectFile(job, [](ProjectDocument& p) {
        p.GPDProjectFormat.TaxLabor = false;
        p.ModelInfo[0].CLGModelDealerCost = 2400;
        p.ModelInfo[0].CLGSalePrice = 3000;
        p.CLGModelData[0].ModelQty = 1;
        RecomputeEquipmentTotals(p);
        p.SystemQuotes.TotalSalePrice = 9999;
    });
    const SystemQuotesRec before = load(job).SystemQuotes;
    // The open project, put back as it was for the tests that follow.
    struct Restore
    {
        ProjectDocument kept = gvProject;
        ~Restore() { gvProject = kept; }
    } restore;
    Materials[0].ItemQty = 3;
    Materials[0].Description = "Open job's line";
    SystemQuotes.TaxMatSalePrice = 77;
    const ProjectDocument open = gvProject;

    const auto money = [](float value) { return FormatMoney(value).toStdString(); };
    const struct
    {
        const char* step;
        std::function<FileEditResult()> change;
        float taxMatCost, taxMatSale, laborCost, laborSale;
        const char *tax, *total, *profit, *taxMatMargin, *laborMarkup;
    } steps[] = {
        // Joe's fitting: 1 x 6.25, sold for 12.50, taxed.
        {"material pasted",
         [&] {
             return PasteEntry(EntryTable::Materials,
                               entry(EntryTable::Materials, shop, "1 - Joe's fitting"), job);
         },
         6.25F, 12.5F, 0, 0, "$248.53", "$3,261.03", "$606.25", "50.0", "0.0"},
        // Ductwork: 90 for 2 hours, sold for 180; labour is not taxed.
        {"labour pasted",
         [&] {
             return PasteEntry(EntryTable::Labor, entry(EntryTable::Labor, shop, "Ductwork"), job);
         },
         6.25F, 12.5F, 90, 180, "$248.53", "$3,441.03", "$696.25", "50.0", "100.0"},
        {"material deleted",
         [&] {
             return DeleteEntry(EntryTable::Materials,
                                entry(EntryTable::Materials, job, "1 - Joe's fitting"));
         },
         0, 0, 90, 180, "$247.50", "$3,427.50", "$690.00", "0.0", "100.0"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const FileEditResult result = step.change();
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        const SystemQuotesRec q = load(job).SystemQuotes;
        EXPECT_EQ(q.TaxMatDealerCost, step.taxMatCost);
        EXPECT_EQ(q.TaxMatDealerOverride, step.taxMatCost);
        EXPECT_EQ(q.TaxMatSalePrice, step.taxMatSale);
        EXPECT_EQ(q.TaxMatLDPrice, step.taxMatSale);
        EXPECT_EQ(q.LaborDealerCost, step.laborCost);
        EXPECT_EQ(q.LaborDealerOverride, step.laborCost);
        EXPECT_EQ(q.LaborSalePrice, step.laborSale);
        EXPECT_EQ(q.LaborLDPrice, step.laborCost);
        EXPECT_EQ(money(q.TaxSalePrice), step.tax);
        EXPECT_EQ(money(q.TotalSalePrice), step.total);
        EXPECT_EQ(money(q.Profit), step.profit);
        EXPECT_EQ(FormatPercent(q.TaxMatGrossMargin), step.taxMatMargin);
        EXPECT_EQ(FormatPercent(q.LaborPriceMarkup), step.laborMarkup);
        EXPECT_EQ(money(q.TotalLDPrice),
                  money(before.ModelLDPrice + step.taxMatSale + step.laborCost + q.TaxSalePrice));
        EXPECT_EQ(q.ModelDealerCost, before.ModelDealerCost);
        EXPECT_EQ(q.ModelSalePrice, before.ModelSalePrice);
    }
    EXPECT_EQ(gvProject, open);
}

TEST_F(ProjectFileEditsTest, APasteStopsAtTheLinesAProjectKeeps)
{
    // The file's name holds "%1", and the message names it as it is.
    const QString shop = project("Shop.tlw");
    WriteProjectFile(shop, Shop);
    const struct
    {
        EntryTable table;
        const char* name;
        const char* item;
        int capacity;
        const char* message;
    } cases[] = {
        {EntryTable::Materials, "Materials", "10 - Pipe", 1000,
         "\"Full %1.tlw\" already holds 1000 material lines, as many as a project keeps: no line "
         "was "
         "pasted."},
        {EntryTable::Labor, "Labor", "Ductwork", 15,
         "\"Full %1.tlw\" already holds 15 labor lines, as many as a project keeps: no line was "
         "pasted."},
    };
    for (const auto& c : cases) {
        const QString full = project("Full %1.tlw");
        WriteProjectFile(full);
        RunOnFile(full, insertLines(c.name, c.capacity - 1));
        const EntryRef line = entry(c.table, shop, QString::fromLatin1(c.item));
        ASSERT_TRUE(PasteEntry(c.table, line, full).done()) << c.name;
        const QByteArray atCapacity = bytes(full);
        const FileEditResult refused = PasteEntry(c.table, line, full);
        EXPECT_EQ(refused.status, FileEditResult::Status::Refused) << c.name;
        EXPECT_EQ(refused.message, QString::fromLatin1(c.message));
        EXPECT_EQ(bytes(full), atCapacity) << c.name;
        QFile::remove(full);
    }
}

// A labour row of no hours that holds a cost and price, as another tool
// wrote it, is a line like any other: the explorer lists it as the job holds
// it, pricing nothing; a paste finds it by its description and brings it in
// pricing nothing, named; and a file of fifteen rows with it holds as many
// lines as the explorer lists and a project keeps.
TEST_F(ProjectFileEditsTest, ALabourRowWithoutHoursIsALineOfTheJob)
{
    const auto listedItems = [](const std::vector<DetailRow>& rows) {
        QStringList texts;
        for (const DetailRow& row : rows)
            texts << row.item + QLatin1Char('=') + row.value;
        return texts;
    };
    const QString shop = project("Shop.tlw");
    WriteProjectFile(shop, Shop);
    RunOnFile(shop, QStringLiteral("INSERT INTO Labor (QtyHrs, LaborDescription, LaborPerHour, "
                                   "LaborCost, GrossMargin, PriceMarkup, LaborPrice) VALUES (0, "
                                   "'Crane hire', 55, 500, 0, 0, 500)"));
    EXPECT_EQ(
        listedItems(LaborRows(shop)),
        (QStringList{"Ductwork repair=$270.00", "Ductwork=$180.00", "Owner's walkthrough=$90.00",
                     "Seal * [joints]=$95.00", "Crane hire=$0.00", "Total:=$635.00"}));

    const QString target = project("Target.tlw");
    WriteProjectFile(target);
    const FileEditResult pasted =
        PasteEntry(EntryTable::Labor, entry(EntryTable::Labor, shop, "Crane hire"), target);
    ASSERT_TRUE(pasted.done()) << pasted.message.toStdString();
    EXPECT_EQ(pasted.read,
              QStringLiteral("The labor entry \"Crane hire\" pasted from \"Shop.tlw\" holds labor "
                             "lines without hours that hold a cost or price.\n\nThese units and "
                             "lines came in at $0.00:\nlabor line 1 \"Crane hire\" (no hours, cost "
                             "$500.00, price $500.00)"));
    const ProjectDocument after = load(target);
    EXPECT_EQ(after.Labor[0],
              (LaborListItem{0, QStringLiteral("Crane hire"), 55, 0, 0, 0, 0, true}));
    EXPECT_EQ(after.SystemQuotes.LaborSalePrice, 0.0);
    EXPECT_EQ(listedItems(LaborRows(target)), (QStringList{"Crane hire=$0.00", "Total:=$0.00"}));

    RunOnFile(shop, insertLines("Labor", 10));
    EXPECT_EQ(LaborRows(shop).size(), 16u);
    const FileEditResult full =
        PasteEntry(EntryTable::Labor, entry(EntryTable::Labor, target, "Crane hire"), shop);
    EXPECT_EQ(full.status, FileEditResult::Status::Refused);
    EXPECT_EQ(full.message, QStringLiteral("\"Shop.tlw\" already holds 15 labor lines, as many as "
                                           "a project keeps: no line was pasted."));
}
