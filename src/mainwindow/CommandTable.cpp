/*
 * Holds the fixed description of the menus and toolbars: a table of tools, a table of bands that
 * refer to those tools by key, and a few lookups over both. A tool that opens a sub-menu names its
 * band, so a menu is followed from a band entry through find to the tool, and from the tool's band
 * name through band to the next list. The tables are built on first use and stay unchanged
 * afterwards, which lets the lookups hand out pointers into them. Keys and band names are compared
 * exactly, letter case included.
 */
#include "mainwindow/CommandTable.h"

#include <QHash>

namespace CommandTable {
namespace {

// Builds the tool table in three steps: the ordinary commands, the numbered recent file tools,
// then the tools that open a sub-menu. Bands hold nothing but keys, so the texts of a tool are
// written once here however many bands show it.
std::vector<ToolDefinition> buildTools()
{
    // Each row starts with the key and ends with the name of the band the tool opens, which is
    // empty for all rows of this list. The texts between them may be empty too: "ToolSorrin" has a
    // key and nothing else, so find succeeds for it and a caller gets empty texts.
    std::vector<ToolDefinition> t = {
        {"ToolNew", "&New Project", "New Project", "Creates a new project", {}},
        {"ToolOpen", "&Open Project", "Open Project", "Opens a project", {}},
        {"ToolOpenDOSTALLIXProject", "Open DOS TALLIX Project", "Open DOS TALLIX Project", {}, {}},
        {"ToolClose", "&Close Project", "Close Project", "Closes active project", {}},
        {"ToolSave", "&Save Project", "Save Project", "Saves current active project", {}},
        {"ToolSaveAs",
         "Save Project &As",
         "Save Project As",
         "Saves current project with a new name",
         {}},
        {"ToolImportFromTallix", "Import from TALLIX", "Import from TALLIX for Windows", {}, {}},
        {"ToolImportFromOmberly", "Import from OMBERLY", "Import from OMBERLY", {}, {}},
        {"ToolImportFromHalvorn", "Import from HALVORN", "Import from HALVORN", {}, {}},
        {"ToolImportFromBrantel", "Import from BRANTEL", "Import from BRANTEL", {}, {}},
        {"ToolExit", "E&xit", "Exit", "Close all windows and exit", {}},
        {"ToolCut", "C&ut", "Cut", "Cut current selection to clipboard", {}},
        {"ToolCopy", "C&opy", "Copy", "Copy current selection to clipboard", {}},
        {"ToolPaste", "&Paste", "Paste", "Paste clipboard contents into document", {}},
        {"ToolDelete", "D&elete", "Delete", "Delete selection", {}},
        {"ToolSelectAll", "Select &All", "Select All", "Select whole field", {}},
        {"ToolUndo", "&Undo", "Undo", "Undo last action", {}},
        {"ToolGPD", "&GPD", "General Project Data", "General Project Data", {}},
        {"ToolModelDB", "Edit M&odel Database", "Edit Model Database", "Edit Model Database", {}},
        {"ToolMaterialDB",
         "Edit M&aterial Database",
         "Edit Material Database",
         "Edit Material Database",
         {}},
        {"ToolsConvertMaterialDBFromExcel",
         "&Convert Material Database from Excel",
         "Convert Material Database from Excel",
         {},
         {}},
        {"ToolRepairTallixDatabase",
         "Repair Material/Footnote Database",
         "Repair Material/Footnote Database",
         {},
         {}},
        {"ToolExportTallixDatabaseToDisk",
         "Export TALLIX Material/Footnote Database to Disk",
         "Export TALLIX Material/Footnote Database to Disk",
         {},
         {}},
        {"ToolImportTallixDatabaseFromDisk",
         "Import TALLIX Material/Footnote Database From Disk",
         "Import TALLIX Material/Footnote Database From Disk",
         {},
         {}},
        {"ToolConvertARIGAMA",
         "Convert &ARI/GAMA Database Files",
         "Convert ARI/GAMA Database Files",
         "Convert ARI/GAMA Database Files",
         {}},
        {"ToolReportOptions", "&Report Options", "Report Options", "Report Options", {}},
        {"ToolPreview",
         "Quick Pre&view Reports",
         "Quick Preview Reports",
         "Print preview current project",
         {}},
        {"ToolProposalBanner",
         "Customize Proposal &Banner",
         "Customize Proposal Banner",
         "Customize Proposal Banner",
         {}},
        {"ToolPrint",
         "Quick &Print Reports",
         "Quick Print Reports",
         "Print current project reports",
         {}},
        {"ToolPrinterSetup",
         "Printer Set&up",
         "Printer Setup",
         "Select Printer and choose options for it.",
         {}},
        {"ToolConvertTallixDB",
         "Convert DOS &TALLIX Footnote and Material Databases",
         "Convert DOS TALLIX Footnote and Material Databases",
         "Convert DOS TALLIX Footnote and Material Databases",
         {}},
        {"ToolCorvaneToolbar",
         "Run Corvane &Toolbar Program",
         "Corvane Toolbar",
         "Run Corvane Toolbar Program",
         {}},
        {"ToolHalvorn", "Run &Halvorn Program", "Halvorn", "Run Halvorn Program", {}},
        {"ToolOmberly", "Run Omberly Program", "Omberly", "Run Omberly Program", {}},
        {"ToolBrantel", "Run &Brantel Program", "Brantel", "Run Brantel Program", {}},
        {"ToolSorrin", {}, {}, {}, {}},
        {"ToolSystemQuotes", "System &Quotes", "Edit System Quotes", "Edit System Quotes", {}},
        {"ToolMaterialCosts", "&Material Costs", "Edit/Add Materials", "Edit/Add Materials", {}},
        {"ToolLaborCosts", "&Labor Costs", "Edit/Add Labor", "Edit/Add Labor", {}},
        {"ToolHotWater", "&Hot Water", "Hot Water", "Hot Water", {}},
        {"ToolFootnotes", "&Footnotes", "Edit/Add Footnotes", "Edit/Add Footnotes", {}},
        {"ToolMaterialLists", "Ma&terial Lists", "Material Lists", "Material Lists", {}},
        {"ToolLaborLists", "La&bor Lists", "Labor Lists", "Labor Lists", {}},
        {"ToolOptions", "&Options", "Options", "Program Options", {}},
        {"ToolProjectExplorer", "Project Explorer", "Project Explorer", {}, {}},
        {"ToolCalculator", "Ca&lculator", "Calculator", "Calculator", {}},
        {"ToolAlignTop", "Align &Top", "Align Toolbar Top", {}, {}},
        {"ToolAlignLeft", "Align &Left", "Align Toolbar Left", {}, {}},
        {"ToolAlignRight", "Align &Right", "Align Toolbar Right", {}, {}},
        {"ToolAlignBottom", "Align &Bottom", "Align Toolbar &Bottom", {}, {}},
        {"ToolCustomizeToolbar", "&Customize Toolbar", "Customize Toolbar", {}, {}},
        {"ToolArrangeIcons", "&Arrange Icons", "Arrange Icons", "Arrange Icons", {}},
        {"ToolCascade", "&Cascade", "Cascade", "Cascade", {}},
        {"ToolTileHorizontal", "Tile &Horizontal", "Tile Horizontal", "Tile Horizontal", {}},
        {"ToolTileVertical", "Tile &Vertical", "Tile Vertical", "Tile Vertical", {}},
        {"ToolResetWindows",
         "Reset &Window to Full Size",
         "Reset Window to Full Size",
         "Reset Windows to Full Size",
         {}},
        {"ToolResetAll",
         "Reset All to &Full Size",
         "Reset All to Full Size",
         "Reset All to Full Size",
         {}},
        {"ToolCloseWindow", "C&lose Window", "Close Window", "Close Window", {}},
        {"ToolCloseAllProjectWindows",
         "Cl&ose All Project Windows",
         "Close All Project Windows",
         "Close All Project Windows",
         {}},
        {"ToolContents", "&Contents", "Contents", "Contents", {}},
        {"ToolSearchForHelp",
         "&Search for Help On",
         "Search for Help On",
         "Search for Help On",
         {}},
        {"ToolOverview", "&Overview", "Overview", "Overview", {}},
        {"ToolReadme", "&Readme", "Readme", "View Readme for Tallix", {}},
        {"ToolSendMailToTechSupport",
         "Send Mail to Technical Support Desk",
         "Send Mail to Technical Support Desk",
         "Send Mail to Technical Support Desk",
         {}},
        {"ToolAboutCorvaneSoftware",
         "About Corvane Software",
         "About Corvane Software",
         "About Corvane Software",
         {}},
        {"ToolAboutTallix", "About TALLIX", "About TALLIX", "About TALLIX", {}},
        {"ToolFreeSoftware",
         "&Free Software Demos",
         "Free Software Demos",
         "Free Software Demos",
         {}},
        {"ToolNewsRoom", "&News Room", "News Room", "Corvane Software News Room", {}},
        {"ToolProgramUpdates", "Program &Updates", "Program Updates", "Program Updates", {}},
        {"ToolTrainingServices",
         "&Training Services",
         "Training Services",
         "Training Services",
         {}},
        {"ToolCorvaneHomePage",
         "Corvane Software &Home Page",
         "Corvane Software Home Page",
         "Corvane Software Home Page",
         {}},
    };
    // These keys must keep the form that recentFileNumber accepts: the prefix, then the number
    // from 1 without leading zeros. Changing the form here without changing it there would leave
    // the dispatcher unable to recognise them.
    for (int n = 1; n <= MaxRecentFiles; ++n) {
        const QString number = QString::number(n);
        // The fourth text is filled for the first eight tools only: number 8 gets "Recent File 8",
        // number 9 an empty string.
        t.push_back({QStringLiteral("RecentFile") + number,
                     QStringLiteral("Recent File ") + number,
                     QStringLiteral("Recent File ") + number,
                     n <= 8 ? QStringLiteral("Recent File ") + number : QString(),
                     {}});
    }
    // Tools that only open a sub-menu.
    t.push_back({"mnuFile", "&File", {}, {}, "File"});
    // The last value of these rows has to equal a name given to makeBand in buildBands, since band
    // finds a sub-menu by that exact text.
    t.push_back({"mnuEdit", "&Edit", {}, {}, "Edit"});
    t.push_back({"mnuProject", "&Project", {}, {}, "Project"});
    t.push_back({"mnuReports", "&Reports", {}, {}, "Reports"});
    t.push_back({"ToolDatabase", "Database", {}, {}, "Database"});
    t.push_back({"mnuTools", "&Tools", {}, {}, "Tools"});
    t.push_back({"mnuWindow", "&Window", {}, {}, "Window"});
    t.push_back({"mnuHelp", "&Help", {}, {}, "Help"});
    // The band "Toolbar" is the pop-up with the alignment commands, not the band "Main Toolbar"
    // that holds the buttons.
    t.push_back({"ToolsToolbar", "Toolbar", "Toolbar Options", {}, "Toolbar"});
    // The captions write "On the Web" but the band name has a small "on". The band name must stay
    // as it is in buildBands, because the comparison is case sensitive.
    t.push_back({"HelpCorvaneSoftOnTheWeb",
                 "&Corvane Software On the Web",
                 "Corvane Software On the Web",
                 {},
                 "Corvane Software on the Web"});
    return t;
}

// Builds a band from keys; a key written "/Key" has a separator before it.
BandDefinition makeBand(const QString& name, BandDefinition::Kind kind, const QStringList& keys)
{
    BandDefinition band{name, kind, {}};
    for (const QString& entry : keys) {
        // The slash is a mark for this function alone and is cut off before the key is stored:
        // "/ToolExit" becomes the key "ToolExit" with the separator flag set. Left in place, it
        // would keep find from matching the key.
        if (entry.startsWith(QLatin1Char('/')))
            band.entries.push_back({entry.mid(1), true});
        else
            band.entries.push_back({entry, false});
    }
    return band;
}

// Builds the bands with their entries in the order written here. The separator belongs to the
// entry and not to the tool, so one tool can differ between bands: "ToolCut" starts a group on the
// main toolbar but has no separator in the Edit menu.
std::vector<BandDefinition> buildBands()
{
    using K = BandDefinition::Kind;
    // The File menu is put together beforehand because its length depends on MaxRecentFiles, while
    // the other bands are plain lists.
    QStringList file = {"ToolNew",
                        "ToolOpen",
                        "ToolOpenDOSTALLIXProject",
                        "ToolClose",
                        "ToolSave",
                        "ToolSaveAs",
                        "/ToolImportFromOmberly",
                        "ToolImportFromTallix",
                        "ToolImportFromBrantel",
                        "ToolImportFromHalvorn",
                        "/ToolPrinterSetup",
                        "ToolPreview",
                        "ToolPrint"};
    // Only the first recent file carries the slash, so the whole run forms one group:
    // "/RecentFile1", then "RecentFile2", "RecentFile3" and so on.
    for (int n = 1; n <= MaxRecentFiles; ++n)
        file << (n == 1 ? QStringLiteral("/RecentFile1")
                        : QStringLiteral("RecentFile") + QString::number(n));
    // Added after the loop so that Exit stays last, in a group of its own below the recent files.
    file << "/ToolExit";
    // Every name passed here is what band searches for. Renaming a pop-up means changing the last
    // value of the tool that opens it in buildTools, and for File, Edit, Project and Reports the
    // pairs in projectTools as well.
    return {
        makeBand("Main Menu", K::MenuBar,
                 {"mnuFile", "mnuEdit", "mnuProject", "mnuReports", "ToolDatabase", "mnuTools",
                  "mnuWindow", "mnuHelp"}),
        makeBand("Main Toolbar", K::Toolbar,
                 {"ToolNew",
                  "ToolOpen",
                  "ToolClose",
                  "ToolSave",
                  "/ToolCut",
                  "ToolCopy",
                  "ToolPaste",
                  "ToolDelete",
                  "ToolSelectAll",
                  "ToolUndo",
                  "/ToolGPD",
                  "ToolSystemQuotes",
                  "ToolMaterialCosts",
                  "ToolLaborCosts",
                  "ToolFootnotes",
                  "ToolHotWater",
                  "/ToolMaterialLists",
                  "ToolLaborLists",
                  "/ToolModelDB",
                  "ToolMaterialDB",
                  "/ToolConvertARIGAMA",
                  "ToolProjectExplorer",
                  "ToolReportOptions",
                  "ToolPreview",
                  "ToolPrint",
                  "/ToolHalvorn",
                  "ToolOmberly",
                  "ToolBrantel",
                  "ToolCorvaneToolbar"}),
        makeBand("File", K::Popup, file),
        makeBand("Edit", K::Popup,
                 {"ToolCut", "ToolCopy", "ToolPaste", "ToolUndo", "ToolSelectAll", "ToolDelete"}),
        makeBand("Project", K::Popup,
                 {"ToolGPD", "ToolSystemQuotes", "ToolMaterialCosts", "ToolLaborCosts",
                  "ToolFootnotes", "ToolHotWater"}),
        makeBand("Reports", K::Popup,
                 {"ToolReportOptions", "ToolProposalBanner", "/ToolPrinterSetup", "ToolPreview",
                  "ToolPrint"}),
        makeBand("Database", K::Popup,
                 {"ToolModelDB", "ToolMaterialDB", "ToolsConvertMaterialDBFromExcel",
                  "/ToolMaterialLists", "ToolLaborLists", "/ToolImportTallixDatabaseFromDisk",
                  "ToolExportTallixDatabaseToDisk", "ToolRepairTallixDatabase",
                  "/ToolConvertTallixDB"}),
        makeBand("Tools", K::Popup,
                 {"ToolOptions", "ToolProjectExplorer", "/ToolConvertARIGAMA", "/ToolHalvorn",
                  "ToolOmberly", "ToolBrantel", "ToolCorvaneToolbar", "/ToolsToolbar",
                  "/ToolCalculator"}),
        makeBand("Toolbar", K::Popup,
                 {"ToolAlignTop", "ToolAlignLeft", "ToolAlignRight", "ToolAlignBottom",
                  "/ToolCustomizeToolbar"}),
        makeBand("Window", K::Popup,
                 {"ToolArrangeIcons", "ToolCascade", "ToolTileHorizontal", "ToolTileVertical",
                  "ToolResetWindows", "ToolResetAll", "ToolCloseWindow",
                  "ToolCloseAllProjectWindows"}),
        makeBand("Help", K::Popup,
                 {"ToolContents", "ToolSearchForHelp", "ToolOverview", "ToolReadme",
                  "/HelpCorvaneSoftOnTheWeb", "ToolSendMailToTechSupport",
                  "/ToolAboutCorvaneSoftware", "ToolAboutTallix"}),
        makeBand("Corvane Software on the Web", K::Popup,
                 {"ToolFreeSoftware", "ToolNewsRoom", "ToolProgramUpdates", "ToolTrainingServices",
                  "/ToolCorvaneHomePage"}),
    };
}
} // namespace

const std::vector<ToolDefinition>& tools()
{
    // Built on the first call and kept until the program ends. Nothing adds to it later, so the
    // addresses that find returns stay valid.
    static const std::vector<ToolDefinition> table = buildTools();
    return table;
}

// Looks a tool up by its exact key and returns nullptr for an unknown one, so the result needs a
// test before use. The pointer leads into the shared table and is not the caller's to delete.
const ToolDefinition* find(const QString& key)
{
    // The index is made once from the finished table. It stores positions, and stays right because
    // the table neither grows nor changes its order.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> map;
        const auto& all = tools();
        // Keys should be unique: insert replaces an earlier value, so of two rows with the same
        // key only the later one could be found.
        for (int i = 0; i < int(all.size()); ++i)
            map.insert(all[i].key, i);
        return map;
    }();
    const auto it = index.constFind(key);
    return it == index.constEnd() ? nullptr : &tools()[*it];
}

const std::vector<BandDefinition>& bands()
{
    static const std::vector<BandDefinition> table = buildBands();
    return table;
}

// Searches the bands one after another, which is enough for a dozen of them. The first exact match
// wins; an unknown or empty name gives nullptr, since no band has an empty name.
const BandDefinition* band(const QString& name)
{
    for (const BandDefinition& b : bands())
        if (b.name == name)
            return &b;
    return nullptr;
}

// Pairs of a band name and the key of an entry in that band. The band is part of the pair because
// a key can occur in several: "ToolPreview" is listed here for File, though Reports and the main
// toolbar show it as well. Keys are written without the separator slash, as makeBand stores them.
const std::vector<BandTool>& projectTools()
{
    static const std::vector<BandTool> list = {
        {"File", "ToolClose"},
        {"File", "ToolSave"},
        {"File", "ToolSaveAs"},
        {"File", "ToolPreview"},
        {"File", "ToolPrint"},
        {"File", "ToolImportFromTallix"},
        {"File", "ToolImportFromOmberly"},
        {"File", "ToolImportFromHalvorn"},
        {"File", "ToolImportFromBrantel"},
        {"Edit", "ToolCut"},
        {"Edit", "ToolCopy"},
        {"Edit", "ToolPaste"},
        {"Edit", "ToolUndo"},
        {"Edit", "ToolDelete"},
        {"Edit", "ToolSelectAll"},
        {"Project", "ToolGPD"},
        {"Project", "ToolSystemQuotes"},
        {"Project", "ToolMaterialCosts"},
        {"Project", "ToolLaborCosts"},
        {"Project", "ToolFootnotes"},
        {"Project", "ToolHotWater"},
        {"Reports", "ToolReportOptions"},
    };
    return list;
}

// Gives a short caption for a few of the main toolbar's tools, apart from the texts in the tool
// table: "ToolMaterialCosts" is "Material Costs" here, while its third text there is "Edit/Add
// Materials".
QString toolbarCaption(const QString& key)
{
    static const QHash<QString, QString> captions = {
        {"ToolDelete", "Delete"},
        {"ToolGPD", "GPD"},
        {"ToolSystemQuotes", "System Quotes"},
        {"ToolMaterialCosts", "Material Costs"},
        {"ToolLaborCosts", "Labor Costs"},
        {"ToolReportOptions", "Report Options"},
    };
    // A key that is not listed gives an empty string, so a caller can tell by isEmpty that there
    // is no caption.
    return captions.value(key);
}

// Turns a recent file key back into its number, the reverse of the loop in buildTools. Zero means
// the key is not one of them, which is why the dispatcher tests for a number above 0.
int recentFileNumber(const QString& key)
{
    static const QString prefix = QStringLiteral("RecentFile");
    // The comparison is case sensitive, so "recentfile1" ends here.
    if (!key.startsWith(prefix))
        return 0;
    bool ok = false;
    // For the bare prefix the rest is empty, the conversion fails and ok stays false.
    const int n = key.mid(prefix.size()).toInt(&ok);
    // Building the key again from the number lets through only the exact spelling: "RecentFile07"
    // converts to 7, but 7 gives "RecentFile7", which differs, so the result is 0. The range test
    // turns away "RecentFile0" and numbers above MaxRecentFiles, for which buildTools makes no
    // tool.
    if (!ok || n < 1 || n > MaxRecentFiles || key != prefix + QString::number(n))
        return 0;
    return n;
}

} // namespace CommandTable
