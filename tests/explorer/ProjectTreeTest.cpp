/*
 * Checks the explorer's project tree by writing real files into folders, building the tree from
 * them and comparing the nodes that result. Each test first prepares its files, and where needed
 * the global folder variables, then calls build(), because the folders are taken from those
 * globals at that moment. The small lookup helpers return pointers and references into the built
 * tree, so every test keeps its root in a local variable while it looks at the nodes. The cases
 * cover sorting and images, system nodes, the limit on a listing, and the folders of sibling
 * programs.
 */
#include "explorer/ProjectTree.h"

#include "settings/Globals.h"

#include "ExplorerFixtures.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Takes the direct children only, in their stored order, so comparing the list checks order and
// count as well as names.
QStringList texts(const TreeNode& node)
{
    QStringList result;
    for (const TreeNode& child : node.children)
        result << child.text;
    return result;
}

// Matches the text exactly, including case, and gives null when there is no such child. The
// pointer is into the node's own children and is valid only as long as that node.
const TreeNode* child(const TreeNode& node, const QString& text)
{
    for (const TreeNode& c : node.children) {
        if (c.text == text)
            return &c;
    }
    return nullptr;
}

class ProjectTreeTest : public TallixTest
{
protected:
    // File names are appended to this directly, so the global has to end with a separator.
    QString projects() const { return gvProjectsDirectory; }
    TreeNode build() const { return BuildProjectTree(ExplorerFolders::FromGlobals()); }
    const TreeNode& programFolder(const TreeNode& root) const
    {
        const TreeNode* folder = child(root, QStringLiteral("TALLIX Projects"));
        EXPECT_NE(folder, nullptr);
        return *folder;
    }
};

} // namespace

// The folder of the issue: project files sorted by name, their image by the
// backup and working copy beside them, other files and working copies left
// out.
TEST_F(ProjectTreeTest, ProjectFilesAreListedWithTheirImages)
{
    // Written out of order on purpose, so that the expected order below comes from sorting and not
    // from creation.
    WriteProjectFile(projects() + "b.tlw");
    WriteProjectFile(projects() + "a.tlw");
    WriteFile(projects() + "a.tmp");
    WriteFile(projects() + "notes.txt", "notes");
    WriteProjectFile(projects() + "JOB.TLW");
    WriteProjectFile(projects() + "JOB.TLW.tmp"); // its working copy, no project of its own
    WriteProjectFile(projects() + "my.job.tlw");
    WriteFile(projects() + "my.job.tmp");
    WriteProjectFile(projects() + "c.tlw");
    WriteFile(projects() + "c.bak");
    WriteFile(projects() + "c.tmp");

    const TreeNode root = build();
    EXPECT_EQ(root.text, "Corvane Software");
    EXPECT_EQ(root.key, "CorvaneSoftware");
    // No sibling program's folder is recorded.
    EXPECT_EQ(texts(root), QStringList{"TALLIX Projects"});
    const TreeNode& folder = programFolder(root);
    // The sort ignores case: JOB.TLW stands between c.tlw and my.job.tlw, whereas a plain
    // character comparison would put it first.
    EXPECT_EQ(texts(folder), (QStringList{"a.tlw", "b.tlw", "c.tlw", "JOB.TLW", "my.job.tlw"}));
    const struct
    {
        const char* name;
        NodeImage image;
    } images[] = {
        {"a.tlw", NodeImage::ProjectWithWorkingCopy},
        {"b.tlw", NodeImage::ProjectFile},
        {"c.tlw", NodeImage::ProjectWithBackup}, // the backup is tested first
        {"JOB.TLW", NodeImage::ProjectWithWorkingCopy},
        // A working copy named the earlier way: the last extension replaced.
        {"my.job.tlw", NodeImage::ProjectWithWorkingCopy},
    };
    for (const auto& expected : images) {
        const TreeNode* project = child(folder, expected.name);
        // Ends the test here on a missing node, since the checks below dereference the pointer.
        ASSERT_NE(project, nullptr) << expected.name;
        EXPECT_EQ(project->image, expected.image) << expected.name;
        EXPECT_EQ(project->key, QStringLiteral("Project-") + expected.name);
        EXPECT_EQ(project->path, projects() + expected.name);
        EXPECT_FALSE(project->expanded);
        EXPECT_EQ(texts(*project), (QStringList{"Systems", "Materials", "Labor", "Footnotes"}));
        for (const TreeNode& part : project->children)
            EXPECT_EQ(part.path, project->path) << "every node of a project names its file";
    }
    EXPECT_TRUE(root.expanded);
    EXPECT_TRUE(folder.expanded);
}

TEST_F(ProjectTreeTest, OnlyPricedSystemsGetANode)
{
    WriteProjectFile(projects() + "house.tlw",
                     [](ProjectDocument& p) { PricedProject(p, QStringLiteral("House")); });
    WriteProjectFile(projects() + "unpriced.tlw");
    // Neither file can supply prices, yet both must keep their project node, with an empty Systems
    // node under it.
    WriteFile(projects() + "broken.tlw", "not a database");
    WriteFile(projects() + "empty.tlw");
    // A project whose ModelInfo rows stand in another order and whose
    // system 1 row has an empty price.
    WriteProjectFile(projects() + "shuffled.tlw");
    // Leaves only the system 1 row. With system 5 added and system 1's cooling price set to NULL,
    // system 5 is the only one expected to show.
    RunOnFile(projects() + "shuffled.tlw", "DELETE FROM ModelInfo WHERE SystemNumber <> 1");
    RunOnFile(projects() + "shuffled.tlw",
              "INSERT INTO ModelInfo (SystemNumber, HTGSalePrice) VALUES (5, 1.5)");
    RunOnFile(projects() + "shuffled.tlw",
              "UPDATE ModelInfo SET CLGSalePrice = NULL WHERE SystemNumber = 1");
    // A file without the water heater's price column, its system 3 priced
    // for cooling and its system 2 with a text for a price.
    const QString older = projects() + "older.tlw";
    WriteProjectFile(older);
    RunOnFile(older, "UPDATE ModelInfo SET CLGSalePrice = 900 WHERE SystemNumber = 3");
    // Text in a price column must not count as a price, so system 2 stays out of the expected
    // list.
    RunOnFile(older, "UPDATE ModelInfo SET HTGSalePrice = 'abc' WHERE SystemNumber = 2");
    // The missing column must not stop the other prices from being read: system 3 still shows
    // through its cooling price.
    RunOnFile(older, "ALTER TABLE ModelInfo DROP COLUMN WHSalePrice");

    const TreeNode root = build();
    const TreeNode& folder = programFolder(root);
    // The "?" tells a missing project or Systems node apart from a Systems node without children,
    // which gives an empty list. An ASSERT cannot be used here because the lambda returns a value.
    const auto systems = [&](const char* name) {
        const TreeNode* project = child(folder, name);
        EXPECT_NE(project, nullptr) << name;
        const TreeNode* node = project ? child(*project, "Systems") : nullptr;
        return node ? texts(*node) : QStringList{"?"};
    };
    EXPECT_EQ(systems("house.tlw"), (QStringList{"System 2", "System 4"}));
    EXPECT_EQ(systems("unpriced.tlw"), QStringList{});
    EXPECT_EQ(systems("broken.tlw"), QStringList{});
    EXPECT_EQ(systems("empty.tlw"), QStringList{});
    EXPECT_EQ(systems("shuffled.tlw"), QStringList{"System 5"});
    EXPECT_EQ(systems("older.tlw"), QStringList{"System 3"});
    const TreeNode* house = child(folder, "house.tlw");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->children.front().key, "house.tlw-Systems");
    // The key joins the file name and the number without the space that the node's text has:
    // "System 4" becomes "house.tlw-System4".
    EXPECT_EQ(house->children.front().children.back().key, "house.tlw-System4");
}

// Every file counts towards the 300 names a folder listing holds; names
// beyond them get no node.
TEST_F(ProjectTreeTest, AFolderListingHoldsThreeHundredNames)
{
    // Sorts ahead of the p files and takes one of the 300 places, though it never becomes a node.
    WriteFile(projects() + "a-notes.txt");
    // Padding to three digits makes name order equal number order, from p000 to p348.
    for (int i = 0; i < 349; ++i)
        WriteFile(projects() + QStringLiteral("p%1.tlw").arg(i, 3, 10, QLatin1Char('0')));

    const TreeNode root = build();
    const TreeNode& folder = programFolder(root);
    // 300 names less a-notes.txt leave 299 projects, p000 to p298; the other 50 files get no node.
    ASSERT_EQ(folder.children.size(), 299u);
    EXPECT_EQ(folder.children.front().text, "p000.tlw");
    EXPECT_EQ(folder.children.back().text, "p298.tlw");
}

TEST_F(ProjectTreeTest, SiblingFoldersShowTheirProjectFiles)
{
    const QString omberly = dataRoot.file("Omberly/");
    const QString brantel = dataRoot.file("Brantel/");
    // Also creates the Omberly folder itself, as mkpath makes missing parents.
    QDir().mkpath(omberly + "Projects");
    QDir().mkpath(brantel); // the program without its projects folder
    gvOmberlyDirectory = omberly;
    gvOmberlyProjectsDirectory = omberly + "Projects/";
    gvBrantelDirectory = brantel;
    gvBrantelProjectsDirectory = brantel + "Projects/";
    gvHalvornDirectory = dataRoot.file("Halvorn/"); // recorded, but gone
    gvHalvornProjectsDirectory = gvHalvornDirectory + "Projects/";
    WriteFile(gvOmberlyProjectsDirectory + "z.omb");
    WriteFile(gvOmberlyProjectsDirectory + "plan.OMB");
    WriteFile(gvOmberlyProjectsDirectory + "plan.tmp");
    // A project of the main program, which must not be listed in a sibling's folder.
    WriteFile(gvOmberlyProjectsDirectory + "a.tlw");

    const TreeNode root = build();
    // Halvorn is absent because its folder does not exist, while Brantel keeps a node although
    // only its projects folder is missing.
    EXPECT_EQ(texts(root),
              (QStringList{"BRANTEL Projects", "OMBERLY Projects", "TALLIX Projects"}));
    const TreeNode* energy = child(root, "OMBERLY Projects");
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->image, NodeImage::OmberlyFolder);
    EXPECT_EQ(texts(*energy), (QStringList{"plan.OMB", "z.omb"}));
    // plan.tmp is found by replacing the extension, as for my.job.tlw, and .OMB matches in
    // capitals too.
    EXPECT_EQ(energy->children.front().image, NodeImage::ProjectWithWorkingCopy);
    EXPECT_EQ(energy->children.front().path, gvOmberlyProjectsDirectory + "plan.OMB");
    // Unlike the main program's projects, a sibling's project has no part nodes below it.
    EXPECT_TRUE(energy->children.front().children.empty());
    EXPECT_FALSE(energy->expanded);
    EXPECT_TRUE(child(root, "BRANTEL Projects")->children.empty());
}
