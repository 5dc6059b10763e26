/*
 * Checks the explorer's tool tables and the rules that switch its selection tools by kind of node.
 * Each case copies a starting map of states, lets SetToolStatesForNode change it in place and
 * compares the sorted keys that are on. The starting map matters because some kinds leave certain
 * tools as they were, so the outcome depends on the node visited before.
 */
#include "explorer/ExplorerTools.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// The selection tools that are on.
QStringList enabled(const ToolStates& states)
{
    // Keys are read with at(), so the map must already hold each selection tool. Sorting makes the
    // result independent of the order of the tools.
    QStringList on;
    for (const QString& key : ExplorerTools::SelectionTools()) {
        if (states.at(key))
            on << key;
    }
    on.sort();
    return on;
}

// SetExplorerToolbarState has to enter the selection keys into the empty map, since enabled()
// looks each one up.
ToolStates allOff()
{
    ToolStates states;
    SetExplorerToolbarState(states);
    return states;
}

ToolStates allOn()
{
    ToolStates states;
    for (const QString& key : ExplorerTools::SelectionTools())
        states[key] = true;
    return states;
}

// These four come on for a project file and for the nodes inside it. The expected lists below
// build on them.
const QStringList kProjectTools = {"ToolCopySelectedProject", "ToolDeleteSelectedProject",
                                   "ToolExploreProjectInNewWindow", "ToolOpenSelectedProject"};

// The list is taken by value, so adding to it leaves kProjectTools unchanged.
QStringList with(QStringList keys, const QStringList& more)
{
    keys << more;
    keys.sort();
    return keys;
}

} // namespace

TEST(ExplorerBands, ShareOneToolPerKey)
{
    // The size is asserted, not just expected, because entry 3 of this band is read by index
    // below.
    ASSERT_EQ(ExplorerTools::Band(ExplorerTools::ToolbarBand).size(), 17u);
    ASSERT_EQ(ExplorerTools::Band(ExplorerTools::PopupBand).size(), 16u);
    EXPECT_EQ(ExplorerTools::SelectionTools().size(), 14);
    for (const QString& band : {ExplorerTools::ToolbarBand, ExplorerTools::PopupBand}) {
        for (const ExplorerTools::BandEntry& entry : ExplorerTools::Band(band))
            EXPECT_FALSE(ExplorerTools::Caption(entry.key).isEmpty()) << entry.key.toStdString();
    }
    EXPECT_EQ(ExplorerTools::Caption("ToolExploreWithWinExplorer"),
              "Explore Project Folder with Windows Explorer");
    EXPECT_TRUE(ExplorerTools::Band(ExplorerTools::ToolbarBand)[3].beginGroup);
}

TEST(ExplorerToolStates, FollowTheKindOfNode)
{
    ToolConditions copiedAll;
    copiedAll.projectCopied = copiedAll.systemCopied = true;
    copiedAll.materialCopied = copiedAll.laborCopied = true;
    // Four and five systems lie on either side of the limit for pasting another one.
    ToolConditions fourSystems = copiedAll;
    fourSystems.systemNodes = 4;
    ToolConditions fiveSystems = copiedAll;
    fiveSystems.systemNodes = 5;
    ToolConditions openProject = copiedAll;
    openProject.openProject = true;

    // Starting from allOn shows which tools a kind switches off, starting from allOff which it
    // switches on. With five systems the system paste is neither: it stays off from allOff and
    // stays on from allOn. For the open project's labour, the eight tools of the ordinary labour
    // case lose the project delete, the labour paste and the labour delete, which leaves five.
    const struct
    {
        const char* name;
        ToolStates before;
        NodeKind kind;
        ToolConditions conditions;
        QStringList on;
    } cases[] = {
        {"root", allOn(), NodeKind::Root, copiedAll, {}},
        {"folder", allOn(), NodeKind::ProgramFolder, copiedAll, {}},
        {"sibling file", allOn(), NodeKind::HalvornFile, copiedAll, {}},
        {"project, nothing copied", allOff(), NodeKind::ProjectFile, {}, kProjectTools},
        {"project after a copy", allOff(), NodeKind::ProjectFile, copiedAll,
         with(kProjectTools, {"ToolPasteProject"})},
        {"system", allOff(), NodeKind::System, copiedAll,
         with(kProjectTools,
              {"ToolPasteProject", "ToolCopySelectedSystem", "ToolDeleteSelectedSystem"})},
        {"systems with four", allOff(), NodeKind::Systems, fourSystems,
         with(kProjectTools, {"ToolPasteProject", "ToolPasteSelectedSystem"})},
        {"systems with five", allOff(), NodeKind::Systems, fiveSystems,
         with(kProjectTools, {"ToolPasteProject"})},
        {"materials, nothing copied",
         allOff(),
         NodeKind::Materials,
         {},
         with(kProjectTools, {"ToolCopySelectedMaterialEntry", "ToolDeleteSelectedMaterialEntry"})},
        {"materials after a copy", allOff(), NodeKind::Materials, copiedAll,
         with(kProjectTools,
              {"ToolPasteProject", "ToolCopySelectedMaterialEntry",
               "ToolPasteSelectedMaterialEntry", "ToolDeleteSelectedMaterialEntry"})},
        {"labor after a copy", allOff(), NodeKind::Labor, copiedAll,
         with(kProjectTools, {"ToolPasteProject", "ToolCopySelectedLaborEntry",
                              "ToolPasteSelectedLaborEntry", "ToolDeleteSelectedLaborEntry"})},
        {"footnotes",
         allOn(),
         NodeKind::Footnotes,
         {},
         with(kProjectTools, {"ToolPasteProject"})}, // the paste keeps its state
        {"systems reached from materials", allOn(), NodeKind::Systems, fiveSystems,
         with(kProjectTools, {"ToolPasteProject", "ToolPasteSelectedSystem"})},
        {"node of no kind", allOn(), NodeKind::None, {}, enabled(allOn())},
        {"the open project's labour",
         allOff(),
         NodeKind::Labor,
         openProject,
         {"ToolCopySelectedLaborEntry", "ToolCopySelectedProject", "ToolExploreProjectInNewWindow",
          "ToolOpenSelectedProject", "ToolPasteProject"}},
    };
    for (const auto& c : cases) {
        ToolStates states = c.before;
        SetToolStatesForNode(states, c.kind, c.conditions);
        QStringList expected = c.on;
        expected.sort();
        EXPECT_EQ(enabled(states), expected) << c.name;
    }
}
