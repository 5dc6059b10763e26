/*
 * Checks the rows, caption and failure text that the explorer shows for a selected node, from
 * recognising the node by its text up to reading the files it stands for. Most tests write small
 * real files below the test's data folders, damage or alter some of them with SQL, and compare the
 * rows with literal labels and values. Rows are looked up by position, so a row added or moved in
 * the details shifts the indexes used here. Paths come from the global project folders, which have
 * to be set before a file is written or a context is built from them.
 */
#include "explorer/NodeDetails.h"

#include "pricing/JobTotals.h"
#include "project/ProjectFields.h"
#include "settings/Globals.h"

#include "../project/ProjectTestSupport.h"
#include "ExplorerFixtures.h"
#include "RecordWriter.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Keeps the order of the rows, so one comparison checks the labels, their number and their
// sequence together.
QStringList items(const std::vector<DetailRow>& rows)
{
    QStringList result;
    for (const DetailRow& row : rows)
        result << row.item;
    return result;
}

// Position i here belongs to position i of items() for the same rows.
QStringList values(const std::vector<DetailRow>& rows)
{
    QStringList result;
    for (const DetailRow& row : rows)
        result << row.value;
    return result;
}

class NodeDetailsTest : public TallixTest
{
protected:
    // Joins the two texts without adding a separator, so the folder's global has to end in a
    // slash.
    QString project(const QString& name) const { return gvProjectsDirectory + name; }
};

} // namespace

// Each case pairs a text with its parent's text, because the same text can mean different things:
// "house.hlv" is a file under "HALVORN Projects" and nothing under "TALLIX Projects". Extensions
// match in either case, but "system 3" in lower case is no system, while blanks around "System 3"
// do no harm.
TEST(NodeKinds, AreRecognisedByTheTextsOfTheNodeAndItsParent)
{
    const struct
    {
        const char* text;
        // No value stands for a node without a parent, which the root needs and which leaves
        // "house.tlw" unrecognised.
        std::optional<QString> parent;
        NodeKind kind;
        // The number read from the text of a system node, 0 for the other kinds.
        int system;
    } cases[] = {
        {"Corvane Software", std::nullopt, NodeKind::Root, 0},
        {"TALLIX Projects", "Corvane Software", NodeKind::ProgramFolder, 0},
        {"HALVORN Projects", "Corvane Software", NodeKind::HalvornFolder, 0},
        {"Systems", "house.tlw", NodeKind::Systems, 0},
        {" System 3 ", "Systems", NodeKind::System, 3},
        {"system 3", "Systems", NodeKind::None, 0},
        {"Labor", "house.tlw", NodeKind::Labor, 0},
        {"Labor costs.tlw", "TALLIX Projects", NodeKind::ProjectFile, 0},
        {"JOB.TLW", "TALLIX Projects", NodeKind::ProjectFile, 0},
        {"old.BAK", "TALLIX Projects", NodeKind::ProjectFile, 0},
        {"notes.txt", "TALLIX Projects", NodeKind::None, 0},
        {"plan.omb", "OMBERLY Projects", NodeKind::OmberlyFile, 0},
        {"Office.BRN", "BRANTEL Projects", NodeKind::BrantelFile, 0},
        {"house.hlv", "HALVORN Projects", NodeKind::HalvornFile, 0},
        {"house.hlv", "TALLIX Projects", NodeKind::None, 0},
        {"house.tlw", std::nullopt, NodeKind::None, 0},
    };
    for (const auto& c : cases) {
        const NodeClass node = ClassifyNode(QString::fromLatin1(c.text), c.parent);
        EXPECT_EQ(node.kind, c.kind) << c.text;
        EXPECT_EQ(node.systemNumber, c.system) << c.text;
    }
}

// A size exactly between two kilobytes goes to the even one: 1536 bytes are 1.5 and give 2, 2560
// are 2.5 and also give 2, 3584 are 3.5 and give 4. The two large sizes are halves as well,
// 39062.5 going down and 39063.5 going up.
TEST(NodeDetailValues, KilobytesRoundHalvesToEven)
{
    const struct
    {
        qint64 bytes;
        const char* text;
    } cases[] = {{0, "0KB"},
                 {100, "0KB"},
                 {512, "0KB"},
                 {1536, "2KB"},
                 {2560, "2KB"},
                 {3584, "4KB"},
                 // Beyond a 16-bit count of kilobytes the size still shows.
                 {40000000, "39062KB"},
                 {40001024, "39064KB"}};
    for (const auto& c : cases)
        EXPECT_EQ(KilobyteText(c.bytes), c.text) << c.bytes;
}

// Without a selection the result is still complete: no rows, kind None and the plain caption.
TEST_F(NodeDetailsTest, NoNodeSelectedShowsNothing)
{
    const NodeDetails details = ShowNodeDetails(std::nullopt, {});
    EXPECT_TRUE(details.rows.empty());
    EXPECT_EQ(details.node.kind, NodeKind::None);
    EXPECT_EQ(details.caption, ExplorerCaption);
}

TEST_F(NodeDetailsTest, TheRootShowsTheMakersFourRows)
{
    const NodeDetails details =
        ShowNodeDetails(SelectedNode{"Corvane Software", std::nullopt, {}, 4}, {});
    EXPECT_EQ(items(details.rows),
              (QStringList{"Address:", "City:", "Technical Support:", "Fax:"}));
    EXPECT_EQ(details.caption, ExplorerCaption);
}

// The files are written out of order and listed by name. A name counts when it contains one of the
// extensions in either case, so "a.tlw.old" is listed although it ends otherwise, and "notes.txt"
// is not.
TEST_F(NodeDetailsTest, AFolderListsItsProjectFilesWithTheirSizes)
{
    WriteFile(project("a.tlw"), QByteArray(1536, 'x'));
    WriteFile(project("a.tmp"), QByteArray(2560, 'x'));
    WriteFile(project("a.bak"), QByteArray(100, 'x'));
    WriteFile(project("c.BAK"));
    WriteFile(project("b.TLW"));
    WriteFile(project("a.tlw.old"));
    WriteFile(project("notes.txt"));

    const NodeDetails details = ShowNodeDetails(
        SelectedNode{"TALLIX Projects", "Corvane Software", gvProjectsDirectory, 0}, {});
    EXPECT_EQ(items(details.rows),
              (QStringList{"a.bak", "a.tlw", "a.tlw.old", "a.tmp", "b.TLW", "c.BAK"}));
    EXPECT_EQ(values(details.rows), (QStringList{"0KB", "2KB", "0KB", "2KB", "0KB", "0KB"}));
    // The row shows the bare name but carries the full path.
    EXPECT_EQ(details.rows[1].path, project("a.tlw"));

    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(FolderRows(dataRoot.file("nowhere/"), ".tlw").empty());
}

TEST_F(NodeDetailsTest, AProjectFileShowsItsSummary)
{
    const QString path = project("Smith house.tlw");
    WriteProjectFile(path, [](ProjectDocument& p) {
        p.GPDProjectFormat.Title = QStringLiteral("Smith residence");
        p.GPDProjectFormat.DesignedBy = QStringLiteral("J. Doe");
        p.GPDProjectFormat.Date = QStringLiteral("03/14/2024");
        // A unit sold $12.50 below its cost, untaxed.
        p.SystemQuotes.TaxPercentage = 0;
        p.CLGModelData[0].ModelQty = 1;
        // One unit costing 1,234,580.00 and sold for 1,234,567.50 gives a profit of -12.50. Both
        // amounts are exact even in single precision, so the expected texts do not hang on
        // rounding.
        p.ModelInfo[0].CLGModelDealerCost = 1234580;
        p.ModelInfo[0].CLGSalePrice = 1234567.5;
        // Has to follow the amounts above, since the total and profit rows are expected to come
        // from what is stored here.
        StoreJobTotals(p);
    });
    // Set in the saved file, with a blank on each side, to show that the version row does not trim
    // what it reads.
    RunOnFile(path, "UPDATE GPDProjectFormat SET ProgramVersion = ' 2.1 '");
    WriteFile(project("Smith house.tmp"));

    // The second member is the path of the project open in the program. Being the selected file,
    // it gives the status "Open" and sets openProject.
    const DetailsContext context{ExplorerFolders::FromGlobals(), path};
    const NodeDetails details =
        ShowNodeDetails(SelectedNode{"Smith house.tlw", "TALLIX Projects", path, 4}, context);
    EXPECT_EQ(items(details.rows),
              (QStringList{"Filename:", "Title:", "Designed by:", "Date:", "TALLIX Version No:",
                           "Total Sales Price:", "Total Profit:", "Modified:", "Size:", "Status:",
                           "TMP File Exists:"}));
    const QStringList shown = values(details.rows);
    EXPECT_EQ(shown[0], path);
    EXPECT_EQ(details.rows[0].path, path);
    // Six rows from the title to the profit. A loss has its minus sign before the dollar sign.
    EXPECT_EQ(shown.mid(1, 6), (QStringList{"Smith residence", "J. Doe", "03/14/2024", " 2.1 ",
                                            "$1,234,567.50", "-$12.50"}));
    // Time and size depend on the run, so the expected texts are taken from the file itself.
    EXPECT_EQ(shown[7], GeneralDateText(QFileInfo(path).lastModified()));
    EXPECT_EQ(shown[8], QString::number(QFileInfo(path).size()) + " bytes");
    EXPECT_EQ(shown.mid(9), (QStringList{"Open", "Yes"}));
    EXPECT_EQ(details.caption, "Exploring - Smith house.tlw");
    EXPECT_TRUE(details.openProject);
}

// The Status row compares the whole path as it is; the working copy is the
// name with its last extension replaced.
TEST_F(NodeDetailsTest, StatusAndWorkingCopyRows)
{
    WriteProjectFile(project("my.job.tlw"));
    // A decoy: the working copy of "my.job.tlw" would be "my.job.tmp", so this file must not turn
    // its row to "Yes".
    WriteFile(project("my.tmp"));
    WriteProjectFile(project("JOB.TLW"));
    WriteFile(project("JOB.tmp"));
    const struct
    {
        const char* name;
        // Empty when no project is open. The last case differs from the file's name in letter case
        // alone and still counts as another file.
        QString open;
        const char* status;
        const char* workingCopy;
    } cases[] = {
        {"my.job.tlw", {}, "Not Open", "No"},
        {"JOB.TLW", project("JOB.TLW"), "Open", "Yes"},
        {"JOB.TLW", project("job.tlw"), "Not Open", "Yes"},
    };
    for (const auto& c : cases) {
        const std::vector<DetailRow> rows = ProjectFileRows(project(c.name), c.open);
        // Stops the test before the indexes 9 and 10 could run past the end of a shorter list.
        ASSERT_EQ(rows.size(), 11u);
        EXPECT_EQ(rows[9].value, c.status) << c.name;
        EXPECT_EQ(rows[10].value, c.workingCopy) << c.name;
    }
}

// A file that cannot be read shows its labels with empty values, never the
// values of the file shown before it.
TEST_F(NodeDetailsTest, AnUnreadableProjectFileShowsEmptyValues)
{
    // A readable file with a title, a model and a labor line, so that anything kept from it would
    // show up in the rows of the files below.
    WriteProjectFile(project("good.tlw"), [](ProjectDocument& p) {
        p.GPDProjectFormat.Title = QStringLiteral("Good");
        p.CLGModelData[0].ModelNum = QStringLiteral("AC-1");
        p.Labor[0].QtyHrs = 1;
        p.Labor[0].LaborPrice = 99;
    });
    WriteFile(project("text.tlw"), "not a database at all");
    WriteFile(project("empty.tlw"));
    // Has to be read before the others. It also proves that there was a title to carry over.
    ASSERT_EQ(ProjectFileRows(project("good.tlw"), {})[1].value, "Good");

    const struct
    {
        const char* name;
        // The size comes from the file system, so a file that is no database still shows it.
        // "gone.tlw" is never written and has none.
        const char* size;
    } files[] = {{"text.tlw", "21 bytes"}, {"empty.tlw", "0 bytes"}, {"gone.tlw", ""}};
    for (const auto& file : files) {
        const QString path = project(file.name);
        const QStringList shown = values(ProjectFileRows(path, {}));
        ASSERT_EQ(shown.size(), 11);
        EXPECT_EQ(shown[0], path);
        // The two amounts among these six are empty too, not "$0.00".
        EXPECT_EQ(shown.mid(1, 6), QStringList(6, QString())) << file.name;
        EXPECT_EQ(shown[8], file.size);
        EXPECT_EQ(shown.mid(9), (QStringList{"Not Open", "No"}));

        const std::vector<DetailRow> system = SystemRows(path, 1);
        // Three groups of seven rows. A readable file drops the last group when the system has no
        // water heater, which cannot be known here.
        EXPECT_EQ(system.size(), 21u) << "all labels, the water heater's too";
        EXPECT_EQ(values(system), QStringList(21, QString()));
        EXPECT_EQ(values(SystemsRows(path)), QStringList(6, QString()));
        EXPECT_EQ(items(LaborRows(path)), QStringList{"Total:"});
        // A file that cannot be opened at all still gets a total of zero for its materials. A
        // single table that cannot be read leaves that total empty instead, as the next test
        // shows.
        EXPECT_EQ(values(MaterialRows(path)), QStringList{"$0.00"});
        EXPECT_TRUE(FootnoteRows(path).empty());
    }
}

// A table whose rows cannot be read showed as one without rows (no title, no
// footnotes, materials of $0.00), and a value of a gigabyte took all the
// memory. The details leave that table's values empty, list none of its
// lines, and say why, naming the file and the table (and the column); the
// other tables of the file still show.
TEST_F(NodeDetailsTest, ATableThatCannotBeReadIsSaidSoAndShowsNothingOfIt)
{
    const QString path = project("Broken.tlw");
    // Builds the project afresh for each kind of damage, so that the damage of one step does not
    // reach the next.
    const auto write = [&] {
        // Clears away the damaged file of the step before. On the first call there is nothing to
        // remove, which does no harm.
        QFile::remove(path);
        WriteProjectFile(path, [](ProjectDocument& p) {
            p.GPDProjectFormat.Title = QStringLiteral("Smith residence");
            p.SystemQuotes.TotalSalePrice = 1250.0;
            p.Materials[0].ItemQty = 2;
            p.Materials[0].Description = QStringLiteral("Flex duct");
            p.Materials[0].SalePrice = 80.0;
            p.FootNotes = {{QStringLiteral("Terms"), QStringLiteral("{\\rtf1 Net 30.}")}, {}};
            p.NumOfFootnotes = 1;
        });
    };
    // Selects a node directly below the project file: its parent's text is the file's name and its
    // path is that of the file.
    const auto details = [&](const char* node) {
        return ShowNodeDetails(SelectedNode{QString::fromLatin1(node), "Broken.tlw", path, 0}, {});
    };

    write();
    MakeRowsUnreadable(path, "GPDProjectFormat");
    NodeDetails shown = ShowNodeDetails(SelectedNode{"Broken.tlw", "TALLIX Projects", path, 4}, {});
    // Title, designer, date and version come from the damaged table and are empty, while the two
    // amounts come from another table and still show.
    EXPECT_EQ(values(shown.rows).mid(1, 6), (QStringList{"", "", "", "", "$1,250.00", "$0.00"}));
    EXPECT_EQ(shown.failure, "Broken.tlw cannot be read: the table GPDProjectFormat cannot be "
                             "read: malformed JSON.");

    write();
    // The message spells this table "Footnotes". SQLite matches table names without regard to
    // letter case.
    MakeRowsUnreadable(path, "FootNotes");
    shown = details("Footnotes");
    EXPECT_TRUE(shown.rows.empty());
    EXPECT_EQ(shown.failure,
              "Broken.tlw cannot be read: the table Footnotes cannot be read: malformed JSON.");
    // One material and the total. The failure belongs to the node shown, so a node that does not
    // need the damaged table reports none.
    EXPECT_EQ(details("Materials").rows.size(), 2u);
    EXPECT_EQ(details("Materials").failure, "");

    write();
    // One above the limit, the smallest length that is refused.
    StoreLongValue(path, "Materials", "Description", LargestProjectCell + 1);
    shown = details("Materials");
    EXPECT_EQ(items(shown.rows), QStringList{"Total:"});
    // Left empty because "$0.00" would read as a real total of no materials.
    EXPECT_EQ(values(shown.rows), QStringList{""});
    EXPECT_EQ(shown.failure, "Broken.tlw cannot be read: the column Description of the table "
                             "Materials holds more than 16 MB, more than TALLIX keeps of any "
                             "field.");
    // One as long as the limit is listed as far as its field keeps it.
    StoreLongValue(path, "Materials", "Description", LargestProjectCell);
    shown = details("Materials");
    // The quantity 2 comes first, then the 22 characters that the description field keeps of the
    // long value.
    EXPECT_EQ(items(shown.rows), (QStringList{"2 - " + QString(22, 'x'), "Total:"}));
    EXPECT_EQ(shown.failure, "");
}

TEST_F(NodeDetailsTest, ASystemShowsItsUnits)
{
    const QString path = project("house.tlw");
    WriteProjectFile(path, [](ProjectDocument& p) {
        // Index 2 holds system 3, as the arrays count from 0 and the systems from 1.
        CLGModelRec& cooling = p.CLGModelData[2];
        cooling.ModelNum = QStringLiteral("XR");
        cooling.Manuf = QStringLiteral("Frostel");
        cooling.ModelType = QStringLiteral("Heat Pump");
        cooling.ModelQty = 1234;
        cooling.ModelDesc = QStringLiteral("Split system");
        cooling.Cap = 36000;
        cooling.EFF = 13;
        p.HTGModelData[2].ModelNum = QStringLiteral("F-80");
        // A water heater is shown when its model number is not blank, so this line brings in the
        // third group of rows.
        p.WHModelData[2].ModelNum = QStringLiteral("WH-40");
        p.WHModelData[2].ModelQty = 1;
        p.WHModelData[2].StorVol = 40;
        p.WHModelData[2].EFF = 0.62F;
    });
    // The rows are found by their system number, wherever they stand.
    RunOnFile(path, "UPDATE CLGModelData SET SystemNumber = 6 - SystemNumber");
    // Taking the number from 6 swaps 1 with 5 and 2 with 4 and leaves 3 alone, so the row marked
    // here is the one first stored for system 5.
    RunOnFile(path, "UPDATE CLGModelData SET ModelNum = 'wrong' WHERE SystemNumber = 1");

    const std::vector<DetailRow> rows = SystemRows(path, 2); // stored as system 3 before
    EXPECT_EQ(items(rows).mid(0, 7),
              (QStringList{"Cooling Model No:", "Manufacturer:", "Model Type:", "Model Qty:",
                           "Model Description:", "Capacity:", "Efficiency:"}));
    // The same subtraction undoes itself, giving each row its first number again. Without it,
    // system 1 would show the model number "wrong" further down.
    RunOnFile(path, "UPDATE CLGModelData SET SystemNumber = 6 - SystemNumber");
    const std::vector<DetailRow> third = SystemRows(path, 3);
    // Cooling fills the rows 0 to 6, heating 7 to 13 and the water heater 14 to 20. The checks
    // below rely on these positions.
    ASSERT_EQ(third.size(), 21u);
    // Quantities are whole numbers with thousands separators, while capacity and efficiency have
    // two decimals.
    EXPECT_EQ(values(third).mid(0, 7), (QStringList{"XR", "Frostel", "Heat Pump", "1,234",
                                                    "Split system", "36,000.00", "13.00"}));
    EXPECT_EQ(third[7].item, "Heating Model No:");
    EXPECT_EQ(third[7].value, "F-80");
    EXPECT_EQ(items(third).mid(14),
              (QStringList{"Water Heater Model No:", "Manufacturer:", "Model Type:", "Model Qty:",
                           "Model Description:", "Storage Volume:", "Efficiency:"}));
    EXPECT_EQ(third[14].value, "WH-40");
    EXPECT_EQ(third[19].value, "40.00");
    EXPECT_EQ(third[20].value, "0.62");

    // A system without a water heater (its model number stored as blanks)
    // and without a cooling model.
    const std::vector<DetailRow> first = SystemRows(path, 1);
    // Seven rows fewer, those of the water heater. The cooling rows stay even without a model.
    ASSERT_EQ(first.size(), 14u);
    // Numbers that were read as zero appear as zeros, unlike those of a file that cannot be read,
    // which are empty.
    EXPECT_EQ(values(first).mid(0, 7), (QStringList{"", "", "", "0", "", "0.00", "0.00"}));
}

TEST_F(NodeDetailsTest, TheSystemsNodeShowsTheEquipmentTotals)
{
    const QString path = project("house.tlw");
    WriteProjectFile(path, [](ProjectDocument& p) {
        // The unit the totals are those of.
        p.CLGModelData[0].ModelQty = 1;
        p.ModelInfo[0].CLGModelDealerCost = 12345.6F;
        p.ModelInfo[0].CLGSalePrice = 16460.8F;
        p.SystemQuotes.ModelDealerCost = 12345.6F;
        p.SystemQuotes.ModelDealerOverride = 12345.6F;
        // The stored percentages agree with the unit: the gain is 16,460.80 - 12,345.60 =
        // 4,115.20, which is 25% of the sale price and 33.333% of the cost.
        p.SystemQuotes.ModelGrossMargin = 25;
        p.SystemQuotes.ModelPriceMarkup = 33.333F;
        p.SystemQuotes.ModelListDiscount = 0;
        p.SystemQuotes.ModelSalePrice = 16460.8F;
    });
    const std::vector<DetailRow> rows = SystemsRows(path);
    EXPECT_EQ(
        items(rows),
        (QStringList{"Total Cost of All Models:", "Total Override of All Models:",
                     "Total Gross Margin of All Models:", "Total Price Markup of All Models:",
                     "Total List Discount of All Models:", "Total Sales Price of All Models:"}));
    // Amounts have two decimals and percentages one, so 33.333 shows as 33.3.
    EXPECT_EQ(values(rows),
              (QStringList{"$12,345.60", "$12,345.60", "25.0", "33.3", "0.0", "$16,460.80"}));

    // A margin short of 100 reads as the price windows show it.
    RunOnFile(path, QStringLiteral("UPDATE SystemQuotes SET ModelGrossMargin = 99.95"));
    // Rounded up, 99.95 would read 100.0, a margin that is not reached.
    EXPECT_EQ(values(SystemsRows(path)).value(2), QStringLiteral("99.9"));
}

// The explorer reads the amounts of a file to the cent, however large, and
// its totals add them up to the cent.
TEST_F(NodeDetailsTest, AmountsAndTheirTotalsKeepEveryCentAtAnySize)
{
    const QString path = project("big.tlw");
    WriteProjectFile(path, [](ProjectDocument& p) {
        // Hides the helper items() inside this lambda. The descriptions serve below to find the
        // stored rows again.
        const char* items[] = {"Chiller", "Tower", "Valve"};
        for (std::size_t i = 0; i < 3; ++i) {
            p.Materials[i].ItemQty = 1;
            p.Materials[i].Description = QString::fromLatin1(items[i]);
        }
        p.Labor[0].QtyHrs = 400;
        p.Labor[0].LaborDescription = QStringLiteral("Rigging");
        p.Labor[1].QtyHrs = 900;
        p.Labor[1].LaborDescription = QStringLiteral("Piping");
    });
    // The prices go in by SQL so that the document's own fields cannot round them first. In single
    // precision 412345.67 would become 412345.65625 and show 66 cents. Trimming the column lets
    // the match hold whether or not descriptions are stored padded with blanks.
    RunOnFile(path,
              "UPDATE Materials SET SalePrice = 241850.41 WHERE rtrim(Description) = 'Chiller'");
    RunOnFile(path,
              "UPDATE Materials SET SalePrice = 199999.99 WHERE rtrim(Description) = 'Tower'");
    RunOnFile(path, "UPDATE Materials SET SalePrice = 0.01 WHERE rtrim(Description) = 'Valve'");
    RunOnFile(path,
              "UPDATE Labor SET LaborPrice = 131072.03 WHERE rtrim(LaborDescription) = 'Rigging'");
    RunOnFile(path,
              "UPDATE Labor SET LaborPrice = 412345.67 WHERE rtrim(LaborDescription) = 'Piping'");
    // The rows those of the lines and of a unit, the total typed.
    RunOnFile(path, "UPDATE ModelInfo SET CLGModelDealerCost = 412345.67, CLGModelDealerOverride "
                    "= 2019836.01, CLGSalePrice = 1234567.89 WHERE SystemNumber = 1");
    // With a quantity of one, the unit's amounts are also the equipment totals.
    RunOnFile(path, "UPDATE CLGModelData SET ModelQty = 1 WHERE SystemNumber = 1");
    // Untaxed, at a "Profit (%)" of 0: the total is the rows, $2,219,836.00,
    // and the profit the rows over the unit's override.
    RunOnFile(path, "UPDATE SystemQuotes SET TaxPercentage = 0, TotalGrossMargin = 0, "
                    "TotalSalePrice = 2219836, Profit = 199999.99, ModelDealerCost = 412345.67, "
                    "ModelDealerOverride = 2019836.01, ModelSalePrice = 1234567.89, "
                    "NonTaxSalePrice = 441850.41, LaborSalePrice = 543417.70, TotalDealerCost = "
                    "412345.67, TotalDealerOverride = 2019836.01, TaxSalePrice = 0, TaxDealerCost "
                    "= 0");

    // The cents carry over: 241,850.41 + 199,999.99 + 0.01 = 441,850.41.
    EXPECT_EQ(values(MaterialRows(path)),
              (QStringList{"$241,850.41", "$199,999.99", "$0.01", "$441,850.41"}));
    // The total is 131,072.03 + 412,345.67 = 543,417.70.
    EXPECT_EQ(values(LaborRows(path)), (QStringList{"$131,072.03", "$412,345.67", "$543,417.70"}));
    const QStringList systems = values(SystemsRows(path));
    EXPECT_EQ(systems.mid(0, 2), (QStringList{"$412,345.67", "$2,019,836.01"}));
    EXPECT_EQ(systems.last(), "$1,234,567.89");
    const DetailsContext context{ExplorerFolders::FromGlobals(), path};
    const QStringList summary =
        values(ShowNodeDetails(SelectedNode{"big.tlw", "TALLIX Projects", path, 4}, context).rows);
    // The total is 1,234,567.89 for the unit, 441,850.41 for materials and 543,417.70 for labor,
    // together 2,219,836.00. Less the override of 2,019,836.01 this leaves 199,999.99.
    EXPECT_EQ(summary.mid(5, 2), (QStringList{"$2,219,836.00", "$199,999.99"}));
}

TEST_F(NodeDetailsTest, MaterialsLaborAndFootnotesListTheirLines)
{
    const QString path = project("house.tlw");
    WriteProjectFile(path, [](ProjectDocument& p) {
        p.Materials[0] = {};
        p.Materials[0].ItemQty = 2;
        p.Materials[0].Description = QStringLiteral("Pipe");
        p.Materials[0].SalePrice = 1234.5F;
        p.Materials[1].ItemQty = 1;
        // Marks the line as an accessory, which keeps it out of the list and its 80.00 out of the
        // total.
        p.Materials[1].Accessory = 1;
        p.Materials[1].Description = QStringLiteral("Thermostat");
        p.Materials[1].SalePrice = 80;
        p.Materials[2].ItemQty = 3;
        p.Materials[2].Description = QStringLiteral("Pipe insulation");
        p.Materials[2].SalePrice = 0.25F;
        p.Labor[0].QtyHrs = 2;
        p.Labor[0].LaborDescription = QStringLiteral("Install");
        p.Labor[0].LaborPrice = 300;
        p.Labor[1].QtyHrs = 1;
        // This line has no description. It is listed all the same, with an empty label, and counts
        // in the total.
        p.Labor[1].LaborPrice = 45.5F;
        p.FootNotes.resize(2);
        p.FootNotes[0].Name = QStringLiteral("Warranty B");
        p.FootNotes[1].Name = QStringLiteral("Access A");
        // The number of footnotes is a field apart from the list, so it is set together with the
        // list's size.
        p.NumOfFootnotes = 2;
    });

    const std::vector<DetailRow> materials = MaterialRows(path);
    EXPECT_EQ(items(materials), (QStringList{"2 - Pipe", "3 - Pipe insulation", "Total:"}));
    // The price of a line already covers its quantity: the total is 1,234.50 + 0.25, not
    // multiplied by 2 and 3.
    EXPECT_EQ(values(materials), (QStringList{"$1,234.50", "$0.25", "$1,234.75"}));
    // Each line carries the id of its stored row, by which an edit can find it again even when two
    // lines read alike.
    EXPECT_NE(materials[0].rowId, materials[1].rowId);
    EXPECT_GE(materials[0].rowId, 0);

    const std::vector<DetailRow> labor = LaborRows(path);
    EXPECT_EQ(items(labor), (QStringList{"Install", "", "Total:"}));
    EXPECT_EQ(values(labor), (QStringList{"$300.00", "$45.50", "$345.50"}));

    const std::vector<DetailRow> footnotes = FootnoteRows(path);
    // Footnotes keep their stored order, which here is not the alphabetical one, and have neither
    // values nor a total row.
    EXPECT_EQ(items(footnotes), (QStringList{"Warranty B", "Access A"}));
    EXPECT_EQ(values(footnotes), (QStringList{"", ""}));

    // Without lines only the totals remain.
    const QString bare = project("bare.tlw");
    WriteProjectFile(bare);
    EXPECT_EQ(items(MaterialRows(bare)), QStringList{"Total:"});
    EXPECT_EQ(values(LaborRows(bare)), QStringList{"$0.00"});
    EXPECT_TRUE(FootnoteRows(bare).empty());
}

namespace {

// An energy-analysis file: the title texts in record 2, the comment in
// record 3.
void WriteOmberlyFile(const QString& path)
{
    RecordWriter file(903);
    // Arguments are the record, the offset in it, the field's width and the text. The fields
    // adjoin, 160 + 40 = 200 and 200 + 40 = 240, so a wrong offset would pick up a neighbour's
    // text. The leading blanks are there to be trimmed by the reader.
    file.text(2, 160, 40, " Plan A").text(2, 200, 40, " Ann").text(2, 240, 20, "1/2/2003");
    file.text(3, 130, 200, " Cold");
    // A failed ASSERT leaves this helper alone, not the test that called it, which goes on and
    // reports its own failures.
    ASSERT_TRUE(file.save(path));
}

// A residential file of the first generation: its project record follows
// another one.
void WriteHalvornFile(const QString& path)
{
    RecordWriter file(1024);
    // Puts a record with another tag first, so the reader has to find the project record by its
    // tag and not by its place.
    file.text(1, 0, 8, "INFO");
    file.text(2, 0, 8, "GPD1A").text(2, 10, 40, " Plan A").text(2, 50, 40, " Ann");
    file.text(2, 90, 40, "1/2/2003").text(2, 130, 200, " Cold");
    ASSERT_TRUE(file.save(path));
}

// A commercial file with its table "GPD" (an SQLite file stands in for the
// program's own database, as in the readers' tests).
void WriteBrantelFile(const QString& path)
{
    // The test creates the folders of the other two programs but not this one.
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    auto db = Database::create(path);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->exec("CREATE TABLE GPD (ProjectTitle TEXT, ProjectDesignedBy TEXT, "
                         "ProjectDate TEXT, ProjectComment TEXT)"));
    // Blanks on both sides tell a text shown as stored from a trimmed one.
    ASSERT_TRUE(db->exec("INSERT INTO GPD VALUES (' Plan A ', ' Ann ', '1/2/2003', ' Cold ')"));
}

} // namespace

// Each sibling kind, with and without a working copy beside the file.
TEST_F(NodeDetailsTest, SiblingFilesShowTheirSummary)
{
    // The three folders have to be set before the context and the cases below, which both take
    // their values from these globals.
    gvOmberlyProjectsDirectory = dataRoot.file("omb/");
    gvHalvornProjectsDirectory = dataRoot.file("hlv/");
    gvBrantelProjectsDirectory = dataRoot.file("brn/");
    QDir().mkpath(gvOmberlyProjectsDirectory);
    QDir().mkpath(gvHalvornProjectsDirectory);
    const DetailsContext context{ExplorerFolders::FromGlobals(), {}};
    const QStringList trimmed{"Plan A", "Ann", "1/2/2003", "Cold"};
    // The commercial program's database texts are shown as stored.
    const QStringList asStored{" Plan A ", " Ann ", "1/2/2003", " Cold "};
    const struct
    {
        const char* name;
        const char* parent;
        QString folder;
        void (*write)(const QString&);
        // Each file has a base name of its own, so a working copy left by one case cannot answer
        // for the next.
        const char* workingCopy; // written beside the file when set
        NodeKind kind;
        const char* titleLabel;
        QStringList summary;
        const char* tmpRow;
    } cases[] = {
        {"my.plan.omb", "OMBERLY Projects", gvOmberlyProjectsDirectory, WriteOmberlyFile,
         "my.plan.tmp", NodeKind::OmberlyFile, "Plan:", trimmed, "Yes"},
        {"plan.omb", "OMBERLY Projects", gvOmberlyProjectsDirectory, WriteOmberlyFile, nullptr,
         NodeKind::OmberlyFile, "Plan:", trimmed, "No"},
        {"house.hlv", "HALVORN Projects", gvHalvornProjectsDirectory, WriteHalvornFile, "house.tmp",
         NodeKind::HalvornFile, "Project Title:", trimmed, "Yes"},
        {"cabin.HLV", "HALVORN Projects", gvHalvornProjectsDirectory, WriteHalvornFile, nullptr,
         NodeKind::HalvornFile, "Project Title:", trimmed, "No"},
        {"Office.BRN", "BRANTEL Projects", gvBrantelProjectsDirectory, WriteBrantelFile,
         "Office.tmp", NodeKind::BrantelFile, "Title:", asStored, "Yes"},
        {"store.brn", "BRANTEL Projects", gvBrantelProjectsDirectory, WriteBrantelFile, nullptr,
         NodeKind::BrantelFile, "Title:", asStored, "No"},
    };
    for (const auto& c : cases) {
        // The folder's text ends in a slash, so the name can follow directly.
        const QString path = c.folder + c.name;
        c.write(path);
        if (c.workingCopy)
            WriteFile(c.folder + c.workingCopy);
        const NodeDetails details =
            ShowNodeDetails(SelectedNode{c.name, QString::fromLatin1(c.parent), path}, context);
        EXPECT_EQ(details.node.kind, c.kind) << c.name;
        // Eight rows, without the version, price and status rows of a TALLIX project. Only the
        // title's label differs between the programs.
        EXPECT_EQ(items(details.rows),
                  (QStringList{"Filename:", c.titleLabel, "Designed by:", "Date:",
                               "Project Comment:", "Modified:", "Size:", "TMP File Exists:"}))
            << c.name;
        const QStringList shown = values(details.rows);
        EXPECT_EQ(shown[0], path);
        EXPECT_EQ(shown.mid(1, 4), c.summary) << c.name;
        EXPECT_EQ(shown[6], QString::number(QFileInfo(path).size()) + " bytes");
        EXPECT_EQ(shown[7], c.tmpRow) << c.name;
        EXPECT_EQ(details.caption, QStringLiteral("Exploring - ") + c.name);
    }
}

// Files that cannot be read as their program's project show the file's own
// rows and empty values; a file gone since the tree was built is neither read
// nor created.
TEST_F(NodeDetailsTest, UnreadableSiblingFilesShowEmptyValues)
{
    RecordWriter noProjectRecord(1024);
    // One whole record of the right length whose tag is in lower case. It is not taken for a
    // project record, so the text behind it must not appear as a title.
    noProjectRecord.text(1, 0, 8, "gpd1a").text(1, 10, 40, "lower-case tag");
    ASSERT_TRUE(noProjectRecord.save(dataRoot.file("later.hlv")));
    // A single byte, far shorter than one record of this format.
    WriteFile(dataRoot.file("one.omb"), "x");
    WriteFile(dataRoot.file("text.brn"), "not a database");
    const struct
    {
        // Given directly, since these rows are asked for without a tree node that would tell the
        // program.
        SiblingProgram program;
        const char* name;
        const char* size;
    } cases[] = {{SiblingProgram::Residential, "later.hlv", "1024 bytes"},
                 {SiblingProgram::EnergyAnalysis, "one.omb", "1 bytes"},
                 {SiblingProgram::Commercial, "text.brn", "14 bytes"},
                 {SiblingProgram::Commercial, "gone.brn", ""}};
    for (const auto& c : cases) {
        const QString path = dataRoot.file(c.name);
        const QStringList shown = values(SiblingFileRows(c.program, path));
        ASSERT_EQ(shown.size(), 8) << c.name;
        EXPECT_EQ(shown[0], path);
        EXPECT_EQ(shown.mid(1, 4), QStringList(4, QString())) << c.name;
        EXPECT_EQ(shown[6], c.size) << c.name;
        EXPECT_EQ(shown[7], "No");
    }
    // SQLite can create a missing database when it is asked to open one, so this makes sure that
    // reading left no file behind.
    EXPECT_FALSE(QFileInfo::exists(dataRoot.file("gone.brn")));
}
