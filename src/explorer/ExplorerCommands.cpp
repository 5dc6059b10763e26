/*
 * Carries out the commands of the explorer window's toolbar on project files, on the systems in
 * them and on their material and labor lines. InstallExplorerCommands ties tool keys to handlers,
 * and a handler works on the window it is given, finding its subject from the selected tree node.
 * The copy commands touch no file: they put a path, and where needed a number or row, into
 * globals, which the paste commands read later, so a copy made in one explorer window can be
 * pasted in another. Commands that change a project file first make sure that it is not the one
 * open in the main window.
 */
#include "explorer/ExplorerCommands.h"

#include "explorer/ExplorerHooks.h"
#include "explorer/ExplorerNodes.h"
#include "explorer/ExplorerTools.h"
#include "explorer/ProjectFileEdits.h"
#include "explorer/frmExplorer.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "values/FileHelpers.h"
#include "values/FileReplace.h"
#include "values/MessageText.h"

#include <QAction>
#include <QFileInfo>
#include <QStringList>
#include <QTreeWidget>

namespace {

constexpr int kExplorerHelpTopic = 1800;

void reportError(const QString& text)
{
    MsgBox(QLatin1String(kExplorerErrorReport) + text);
}

// Refused and Failed are told first and alone. Otherwise a read message and a note share one box,
// parted by a blank line, and the read message decides the icon: a note by itself is only
// information. A result with neither text shows nothing, so a plain success stays silent.
void report(const FileEditResult& result)
{
    if (result.status == FileEditResult::Status::Refused)
        MsgBox(result.message, MsgButtons::Ok, MsgIcon::Exclamation);
    else if (result.status == FileEditResult::Status::Failed)
        reportError(result.message);
    else if (!result.read.isEmpty()) {
        QStringList told{result.read};
        if (!result.note.isEmpty())
            told << result.note;
        MsgBox(told.join(QStringLiteral("\n\n")), MsgButtons::Ok, MsgIcon::Exclamation);
    } else if (!result.note.isEmpty())
        MsgBox(result.note, MsgButtons::Ok, MsgIcon::Information);
}

// The main window works on its project's file and saves over it: while it
// has the project open, the explorer leaves that file alone.
bool refuseOpenProject(const QString& path, const char* what)
{
    // The hook is asked again at each check, so the answer follows the project open at that
    // moment. With no hook installed, no file is refused.
    const auto& hook = ExplorerHooks().openProjectFile;
    if (!hook || !SameFile(path, hook()))
        return false;
    MsgBox(QStringLiteral("%1 is open in TALLIX and cannot be %2 from the explorer.")
               .arg(QuotedName(QFileInfo(path).fileName()), QLatin1String(what)));
    return true;
}

// With no node selected the result is a default NodeClass, so callers can look at its kind without
// testing for a selection first.
NodeClass selectedClass(const frmExplorer& window)
{
    const std::optional<SelectedNode> node = window.selectedNode();
    return node ? ClassifyNode(node->text, node->parentText) : NodeClass{};
}

void enableToolbarTool(frmExplorer& window, const char* key)
{
    // A key the window has no tool for is passed over.
    if (QAction* tool = window.tool(QLatin1String(key)))
        tool->setEnabled(true);
}

// ---- Navigation -------------------------------------------------------------

void expandSelected(frmExplorer& window)
{
    if (QTreeWidgetItem* node = window.projectTree()->currentItem())
        node->setExpanded(true);
}

void exploreWithFileBrowser(frmExplorer& window)
{
    if (const auto& open = ExplorerHooks().openAssociatedProgram)
        open(&window, gvProjectsDirectory);
}

void exploreInNewWindow(frmExplorer&)
{
    frmExplorer::ShowExplorer(new frmExplorer);
}

void openSelectedProject(frmExplorer& window)
{
    // Without a project the main window's Open asks for a file.
    if (const auto& open = ExplorerHooks().openProject)
        open(FindSelectedProjectFile(window));
}

// ---- Project files ------------------------------------------------------------

void deleteSelectedProject(frmExplorer& window)
{
    // A node inside a project, such as a system or its materials, also gives the project's path,
    // so the command then deletes the whole file and not just that part.
    const QString path = FindSelectedProjectFile(window);
    if (path.isEmpty() || refuseOpenProject(path, "deleted"))
        return;
    // The question names the file, so the user sees which one goes.
    if (MsgBox(QStringLiteral("Are you sure you want to delete the selected project file, %1?")
                   .arg(QuotedName(QFileInfo(path).fileName())),
               MsgButtons::YesNo) != MsgResult::Yes)
        return;
    QString why;
    if (!DeleteProjectFile(path, &why)) {
        reportError(why);
        return;
    }
    window.RebuildExplorerTree();
}

void copySelectedProject(frmExplorer& window)
{
    const QString path = FindSelectedProjectFile(window);
    // A selection outside any project leaves the earlier copied path in place.
    if (!path.isEmpty())
        gvCopiedProjectFile = path;
    // Tests the remembered path and not the selection, so a project copied earlier, even from
    // another explorer window, also enables the paste tool of this one.
    if (!gvCopiedProjectFile.isEmpty())
        enableToolbarTool(window, "ToolPasteProject");
}

void pasteProject(frmExplorer& window)
{
    // Taken by value before any dialog opens, so a later change of the global does not alter what
    // this paste copies.
    const QString source = gvCopiedProjectFile;
    if (source.isEmpty())
        return;
    // Copying remembered only the path, so the file may have been moved or deleted since.
    if (!FileExists(source)) {
        reportError(QStringLiteral("The copied project file %1 does not exist any more.")
                        .arg(QuotedName(source)));
        return;
    }
    // A cancelled box gives no value, which becomes an empty string here, so cancelling and typing
    // nothing are handled alike.
    const PastedProjectName name = PastedProjectFileName(
        InputBox(QStringLiteral("Please type a file name for the project "
                                "you are about to paste."),
                 QStringLiteral("Paste Project"), QStringLiteral("New Project"), &window)
            .value_or(QString()));
    switch (name.kind) {
    case PastedProjectName::Kind::Empty:
        return;
    case PastedProjectName::Kind::NotAllowed:
        MsgBox(NameNotAllowedMessage());
        window.RebuildExplorerTree();
        return;
    case PastedProjectName::Kind::Period:
        MsgBox(QStringLiteral("Your filename cannot contain a period."));
        window.RebuildExplorerTree();
        return;
    case PastedProjectName::Kind::Name:
        break;
    }
    // The parts are joined as they stand, so the directory has to end with a separator: "C:/Work/"
    // and "A" give "C:/Work/A", but "C:/Work" and "A" would give "C:/WorkA".
    const QString target = gvProjectsDirectory + name.fileName;
    // Comes before the question about replacing, so the user is not asked to agree to something
    // that is then refused.
    if (refuseOpenProject(target, "replaced"))
        return;
    if (QFileInfo::exists(target) &&
        MsgBox(QStringLiteral("%1 already exists. Do you want to replace it?")
                   .arg(QuotedName(name.fileName)),
               MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // Both variables are declared outside the block because they outlive the busy scope, which has
    // to end before a message box waits for the user.
    QString why;
    bool copied = false;
    {
        HourglassScope busy;
        copied = ReplaceFileByCopy(source, target, &why);
    }
    if (!copied) {
        reportError(why);
        return;
    }
    window.RebuildExplorerTree();
}

// ---- Systems ------------------------------------------------------------------

void copySelectedSystem(frmExplorer& window)
{
    const NodeClass node = selectedClass(window);
    if (node.kind != NodeKind::System)
        return;
    // The system is remembered by project path and number, not by its content, so a paste works
    // from the source file as it is at that time.
    gvSystemCopied = true;
    gvCopiedSystemNumber = static_cast<qint16>(node.systemNumber);
    gvCopiedSystemProject = window.selectedNodePath();
}

void pasteSelectedSystem(frmExplorer& window)
{
    // The selected node only decides the target file. PasteSystem is not told which system in it
    // was selected.
    const QString target = FindSelectedProjectFile(window);
    if (!gvSystemCopied || target.isEmpty() || refuseOpenProject(target, "changed"))
        return;
    FileEditResult result;
    {
        HourglassScope busy;
        result = PasteSystem(gvCopiedSystemProject, gvCopiedSystemNumber, target);
    }
    report(result);
    // Only a failure leaves the tree as it was; a refused paste still shows the target's systems.
    if (result.status != FileEditResult::Status::Failed)
        window.ShowProjectSystems(target);
}

void deleteSelectedSystem(frmExplorer& window)
{
    const NodeClass node = selectedClass(window);
    const QString path = window.selectedNodePath();
    // The kind is tested first, so a node that is not a system ends the command without a message,
    // even in the open project.
    if (node.kind != NodeKind::System || refuseOpenProject(path, "changed"))
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to delete this system, System %1 of %2?")
                   .arg(node.systemNumber)
                   .arg(QuotedName(QFileInfo(path).fileName())),
               MsgButtons::YesNo) == MsgResult::Yes) {
        FileEditResult result;
        {
            HourglassScope busy;
            result = ClearSystem(path, node.systemNumber);
        }
        report(result);
        if (!result.done())
            return;
    }
    // Also reached when the user answers No.
    window.ShowProjectSystems(path);
}

// ---- Material and labour lines ---------------------------------------------

struct EntryKind
{
    // Holds all that differs between the two kinds of line, so copyEntry, pasteEntry and
    // deleteEntry serve both. The pointers lead to separate globals for each kind, so copying a
    // labor line does not displace a copied material.
    EntryTable table;
    NodeKind node;
    const char* pasteTool;
    // Ends with a comma and a space because deleteEntry adds the quoted name and the question
    // mark.
    const char* deleteQuestion;
    bool* copied;
    QString* project;
    QString* description;
    qint64* row;
};

// The values are matched to the fields by position, so a field added to EntryKind has to be placed
// alike in both tables. The const covers the pointers, not the globals they lead to, which
// copyEntry writes.
const EntryKind kMaterials{EntryTable::Materials,
                           NodeKind::Materials,
                           "ToolPasteSelectedMaterialEntry",
                           "Are you sure you want to delete the material, ",
                           &gvMaterialCopied,
                           &gvCopiedMaterialProject,
                           &gvCopiedMaterialDescription,
                           &gvCopiedMaterialRow};
const EntryKind kLabor{EntryTable::Labor,
                       NodeKind::Labor,
                       "ToolPasteSelectedLaborEntry",
                       "Are you sure you want to delete the labor entry, ",
                       &gvLaborCopied,
                       &gvCopiedLaborProject,
                       &gvCopiedLaborDescription,
                       &gvCopiedLaborRow};

// The line selected in the list of the kind's node; none for the total row.
std::optional<EntryRef> selectedEntry(const frmExplorer& window, const EntryKind& kind)
{
    const std::optional<DetailRow> row = window.selectedRow();
    // Row id 0 is accepted as a line; only negative ids are turned away.
    if (selectedClass(window).kind != kind.node || !row || row->rowId < 0)
        return std::nullopt;
    // The text of a material row has to be converted to get its description, while a labor row's
    // text is the description itself.
    const QString description =
        kind.table == EntryTable::Materials ? MaterialRowDescription(row->item) : row->item;
    return EntryRef{window.selectedNodePath(), row->rowId, description};
}

void copyEntry(frmExplorer& window, const EntryKind& kind)
{
    // Without a usable line the earlier copy stays as it was, since the four globals are only
    // written together.
    const std::optional<EntryRef> entry = selectedEntry(window, kind);
    if (!entry)
        return;
    *kind.copied = true;
    *kind.project = entry->path;
    *kind.description = entry->description;
    *kind.row = entry->rowId;
    enableToolbarTool(window, kind.pasteTool);
}

void pasteEntry(frmExplorer& window, const EntryKind& kind)
{
    const QString target = FindSelectedProjectFile(window);
    if (!*kind.copied || target.isEmpty() || refuseOpenProject(target, "changed"))
        return;
    FileEditResult result;
    {
        HourglassScope busy;
        // The braces put the remembered values back in the order selectedEntry uses: path, row id,
        // description.
        result = PasteEntry(kind.table, {*kind.project, *kind.row, *kind.description}, target);
    }
    report(result);
    if (result.status != FileEditResult::Status::Failed)
        window.RebuildKeepingSelection();
}

void deleteEntry(frmExplorer& window, const EntryKind& kind)
{
    const std::optional<EntryRef> entry = selectedEntry(window, kind);
    if (!entry || refuseOpenProject(entry->path, "changed"))
        return;
    // The list may be older than the file, so the line is looked up before the user is asked. The
    // question quotes the row's text as listed, not the converted description; the row can be read
    // without a test because selectedEntry has just found one.
    if (!EntryIsStored(kind.table, *entry)) {
        MsgBox(EntryNoLongerStoredMessage(kind.table, *entry));
    } else if (MsgBox(QLatin1String(kind.deleteQuestion) + QuotedName(window.selectedRow()->item) +
                          QLatin1Char('?'),
                      MsgButtons::YesNo) == MsgResult::Yes) {
        FileEditResult result;
        {
            HourglassScope busy;
            result = DeleteEntry(kind.table, *entry);
        }
        report(result);
        if (result.status == FileEditResult::Status::Failed)
            return;
    }
    // Reached when the line was already gone, after a No and after a deletion that did not fail,
    // so a line that is no longer stored leaves the list.
    window.RebuildKeepingSelection();
}

} // namespace

QString FindSelectedProjectFile(const frmExplorer& window)
{
    // Nodes of other kinds give an empty path, which the delete and paste commands take as a
    // reason to stop and openSelectedProject passes on.
    switch (selectedClass(window).kind) {
    case NodeKind::ProjectFile:
    case NodeKind::Systems:
    case NodeKind::System:
    case NodeKind::Materials:
    case NodeKind::Labor:
    case NodeKind::Footnotes:
        return window.selectedNodePath();
    default:
        return {};
    }
}

void InstallExplorerCommands()
{
    using Command = void (*)(frmExplorer&);
    // The paste keys are also used by the copy commands to enable their tools, as with
    // "ToolPasteProject", so a key changed here has to be changed there too. The small lambdas for
    // lines supply the EntryKind that a handler's single parameter has no room for.
    const std::pair<const char*, frmExplorer::ToolHandler> commands[] = {
        {"ToolExpand", Command(expandSelected)},
        {"ToolExpandAll", [](frmExplorer& window) { window.projectTree()->expandAll(); }},
        {"ToolRefreshProjectList", [](frmExplorer& window) { window.RebuildExplorerTree(); }},
        {"ToolExploreWithWinExplorer", Command(exploreWithFileBrowser)},
        {"ToolExploreProjectInNewWindow", Command(exploreInNewWindow)},
        {"ToolOpenSelectedProject", Command(openSelectedProject)},
        {"ToolDeleteSelectedProject", Command(deleteSelectedProject)},
        {"ToolCopySelectedProject", Command(copySelectedProject)},
        {"ToolPasteProject", Command(pasteProject)},
        {"ToolCopySelectedSystem", Command(copySelectedSystem)},
        {"ToolPasteSelectedSystem", Command(pasteSelectedSystem)},
        {"ToolDeleteSelectedSystem", Command(deleteSelectedSystem)},
        {"ToolCopySelectedMaterialEntry", [](frmExplorer& w) { copyEntry(w, kMaterials); }},
        {"ToolPasteSelectedMaterialEntry", [](frmExplorer& w) { pasteEntry(w, kMaterials); }},
        {"ToolDeleteSelectedMaterialEntry", [](frmExplorer& w) { deleteEntry(w, kMaterials); }},
        {"ToolCopySelectedLaborEntry", [](frmExplorer& w) { copyEntry(w, kLabor); }},
        {"ToolPasteSelectedLaborEntry", [](frmExplorer& w) { pasteEntry(w, kLabor); }},
        {"ToolDeleteSelectedLaborEntry", [](frmExplorer& w) { deleteEntry(w, kLabor); }},
        {"ToolHelp", [](frmExplorer&) { ShowHelpTopic(kExplorerHelpTopic); }},
    };
    // Handlers are set on the class and not on one window, so no window needs to exist yet.
    for (const auto& [key, handler] : commands)
        frmExplorer::SetToolHandler(QLatin1String(key), handler);
}
