/*
 * Holds the clipboard shared by the explorer windows, the tables of tools and bands, and the rules
 * that enable a tool for the selected node. Tools are known by key throughout: bands, captions and
 * enabled states all refer to the same strings, so a key must be spelled alike in each. To update
 * the states, a caller takes the conditions from the clipboard, adds what it knows of the selected
 * node, and passes both with its state map to SetToolStatesForNode.
 */
#include "explorer/ExplorerTools.h"

// A copied project has no flag of its own; a non-empty path is what marks it as copied.
QString gvCopiedProjectFile;
// Pastes of a system are enabled by this flag, not by the number or project stored beside it.
bool gvSystemCopied = false;
qint16 gvCopiedSystemNumber = 0;
QString gvCopiedSystemProject;
bool gvMaterialCopied = false;
QString gvCopiedMaterialProject;
QString gvCopiedMaterialDescription;
// Starts at -1 until a copy sets it; gvMaterialCopied, not this value, decides whether pasting is
// enabled.
qint64 gvCopiedMaterialRow = -1;
bool gvLaborCopied = false;
QString gvCopiedLaborProject;
QString gvCopiedLaborDescription;
qint64 gvCopiedLaborRow = -1;

namespace ExplorerTools {

const std::vector<Tool>& Tools()
{
    // Built on the first call and kept for the rest of the run, so references to it stay valid.
    // The order of entries does not affect the bands, which have their own.
    static const std::vector<Tool> tools = {
        {"ToolExpand", "Expand"},
        {"ToolExpandAll", "Expand All"},
        {"ToolRefreshProjectList", "Refresh Project List"},
        {"ToolExploreWithWinExplorer", "Explore Project Folder with Windows Explorer"},
        {"ToolExploreProjectInNewWindow", "Explore Selected Project in New Window"},
        {"ToolOpenSelectedProject", "Open Selected Project"},
        {"ToolCopySelectedProject", "Copy Selected Project"},
        {"ToolPasteProject", "Paste Project"},
        {"ToolDeleteSelectedProject", "Delete Selected Project"},
        {"ToolCopySelectedSystem", "Copy Selected System"},
        {"ToolPasteSelectedSystem", "Paste Selected System"},
        {"ToolDeleteSelectedSystem", "Delete Selected System"},
        {"ToolCopySelectedMaterialEntry", "Copy Selected Material Entry"},
        {"ToolPasteSelectedMaterialEntry", "Paste Selected Material Entry"},
        {"ToolDeleteSelectedMaterialEntry", "Delete Selected Material Entry"},
        {"ToolCopySelectedLaborEntry", "Copy Selected Labor Entry"},
        {"ToolPasteSelectedLaborEntry", "Paste Selected Labor Entry"},
        {"ToolDeleteSelectedLaborEntry", "Delete Selected Labor Entry"},
        {"ToolHelp", "Help with Project Explorer"},
    };
    return tools;
}

QString Caption(const QString& key)
{
    // Compares the whole key with case; an unknown key gives an empty caption.
    for (const Tool& tool : Tools()) {
        if (tool.key == key)
            return tool.caption;
    }
    return {};
}

namespace {
// A band written as keys, "|" starting a new group.
std::vector<BandEntry> band(const char* layout)
{
    // "A | B C" gives A without a separator, B with one before it and C without.
    std::vector<BandEntry> entries;
    bool group = false;
    for (const QString& word :
         QString::fromLatin1(layout).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QStringLiteral("|")) {
            // Merely remembered until the next key arrives, so a doubled bar gives one separator
            // and a bar at the end gives none.
            group = true;
            continue;
        }
        entries.push_back({word, group});
        group = false;
    }
    return entries;
}
} // namespace

const std::vector<BandEntry>& Band(const QString& name)
{
    // The literals join into one string, so each piece but the last must end in a blank; without
    // it two keys would fuse into one unknown word.
    static const std::vector<BandEntry> toolbar = band(
        "ToolRefreshProjectList ToolExploreWithWinExplorer ToolExploreProjectInNewWindow | "
        "ToolOpenSelectedProject ToolCopySelectedProject ToolPasteProject "
        "ToolDeleteSelectedProject | "
        "ToolCopySelectedSystem ToolPasteSelectedSystem ToolDeleteSelectedSystem | "
        "ToolCopySelectedMaterialEntry ToolPasteSelectedMaterialEntry "
        "ToolDeleteSelectedMaterialEntry | "
        "ToolCopySelectedLaborEntry ToolPasteSelectedLaborEntry ToolDeleteSelectedLaborEntry | "
        "ToolHelp");
    // Adds the two expand tools and leaves out the refresh tool and the two explore tools of the
    // toolbar.
    static const std::vector<BandEntry> popup = band(
        "ToolExpand ToolExpandAll | "
        "ToolOpenSelectedProject ToolDeleteSelectedProject ToolCopySelectedProject "
        "ToolPasteProject | "
        "ToolCopySelectedSystem ToolPasteSelectedSystem ToolDeleteSelectedSystem | "
        "ToolCopySelectedMaterialEntry ToolPasteSelectedMaterialEntry "
        "ToolDeleteSelectedMaterialEntry | "
        "ToolCopySelectedLaborEntry ToolPasteSelectedLaborEntry ToolDeleteSelectedLaborEntry | "
        "ToolHelp");
    // Any name other than PopupBand gets the toolbar's entries.
    return name == PopupBand ? popup : toolbar;
}

const QStringList& SelectionTools()
{
    // Expand, Expand All, Refresh Project List, Windows Explorer and Help are absent because they
    // do not depend on the selected node; no state is written for them here.
    static const QStringList keys = {"ToolExploreProjectInNewWindow",
                                     "ToolOpenSelectedProject",
                                     "ToolDeleteSelectedProject",
                                     "ToolCopySelectedProject",
                                     "ToolPasteProject",
                                     "ToolCopySelectedSystem",
                                     "ToolPasteSelectedSystem",
                                     "ToolCopySelectedMaterialEntry",
                                     "ToolPasteSelectedMaterialEntry",
                                     "ToolCopySelectedLaborEntry",
                                     "ToolPasteSelectedLaborEntry",
                                     "ToolDeleteSelectedSystem",
                                     "ToolDeleteSelectedMaterialEntry",
                                     "ToolDeleteSelectedLaborEntry"};
    return keys;
}

} // namespace ExplorerTools

ToolConditions ToolConditions::FromClipboard()
{
    // The clipboard knows nothing of the selection, so systemNodes stays 0 and openProject false.
    // The caller must fill in both, or the limit of five systems and the protection of the open
    // project would not take effect.
    ToolConditions conditions;
    conditions.projectCopied = !gvCopiedProjectFile.isEmpty();
    conditions.systemCopied = gvSystemCopied;
    conditions.materialCopied = gvMaterialCopied;
    conditions.laborCopied = gvLaborCopied;
    return conditions;
}

void SetExplorerToolbarState(ToolStates& states)
{
    // Writes all the keys, which also creates the entries that an empty map lacks.
    for (const QString& key : ExplorerTools::SelectionTools())
        states[key] = false;
}

void SetToolStatesForNode(ToolStates& states, NodeKind kind, const ToolConditions& conditions)
{
    switch (kind) {
    case NodeKind::None:
        return;
    // Folders and the sibling programs' files offer no tool that acts on a project of this
    // program.
    case NodeKind::Root:
    case NodeKind::ProgramFolder:
    case NodeKind::OmberlyFolder:
    case NodeKind::BrantelFolder:
    case NodeKind::HalvornFolder:
    case NodeKind::OmberlyFile:
    case NodeKind::HalvornFile:
    case NodeKind::BrantelFile:
        SetExplorerToolbarState(states);
        return;
    default:
        // Leaves the nodes within a project: ProjectFile, Systems, System, Materials, Labor and
        // Footnotes.
        break;
    }
    const auto set = [&states](const char* key, bool on) { states[QLatin1String(key)] = on; };
    // Set to on when the condition holds, else left as it is.
    const auto setWhen = [&states](const char* key, bool condition) {
        if (condition)
            states[QLatin1String(key)] = true;
    };
    set("ToolExploreProjectInNewWindow", true);
    set("ToolOpenSelectedProject", true);
    set("ToolDeleteSelectedProject", true);
    set("ToolCopySelectedProject", true);
    // With no project copied, the map is not touched, so a key it lacked before is still missing
    // afterwards.
    setWhen("ToolPasteProject", conditions.projectCopied);

    // At most one of these four is true. For a ProjectFile or Footnotes node all are false, which
    // turns off every system, material and labour tool below.
    const bool system = kind == NodeKind::System;
    const bool systems = kind == NodeKind::Systems;
    const bool materials = kind == NodeKind::Materials;
    const bool labor = kind == NodeKind::Labor;
    set("ToolCopySelectedSystem", system);
    // With a system copied and four system nodes, pasting is turned on. With five nodes the
    // earlier state stays, which is off if a Materials node was shown just before.
    if (systems)
        setWhen("ToolPasteSelectedSystem", conditions.systemNodes < 5 && conditions.systemCopied);
    else
        set("ToolPasteSelectedSystem", false);
    set("ToolDeleteSelectedSystem", system);
    set("ToolCopySelectedMaterialEntry", materials);
    // Selecting the Materials node is enough to enable copy and delete; whether a row is selected
    // in the list is not considered here.
    if (materials)
        setWhen("ToolPasteSelectedMaterialEntry", conditions.materialCopied);
    else
        set("ToolPasteSelectedMaterialEntry", false);
    set("ToolDeleteSelectedMaterialEntry", materials);
    set("ToolCopySelectedLaborEntry", labor);
    if (labor)
        setWhen("ToolPasteSelectedLaborEntry", conditions.laborCopied);
    else
        set("ToolPasteSelectedLaborEntry", false);
    set("ToolDeleteSelectedLaborEntry", labor);

    // Has to come last, since it overrides what was switched on above. For the Labor node of the
    // open project with a labour line copied, paste goes on and then off again here, while
    // copying, which leaves the file unchanged, stays on.
    if (conditions.openProject) {
        for (const char* key :
             {"ToolDeleteSelectedProject", "ToolPasteSelectedSystem", "ToolDeleteSelectedSystem",
              "ToolPasteSelectedMaterialEntry", "ToolDeleteSelectedMaterialEntry",
              "ToolPasteSelectedLaborEntry", "ToolDeleteSelectedLaborEntry"})
            set(key, false);
    }
}
