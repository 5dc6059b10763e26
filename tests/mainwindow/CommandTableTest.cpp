/*
 * Holds the main window's commands to a design written out as literal tables: their texts,
 * handlers, places in the menus and toolbar, and enabled state at start. The tests get actions
 * from a frmMDI by key and compare them with the rows; whole bands are compared as one line of
 * keys, which keysOf builds from the actions' object names. The expected values are spelled out
 * here and not read from CommandTable, so a deliberate change to a command's text, place or
 * handler has to be made in these tables as well.
 */
#include "LifeCycleFakes.h"
#include "TestEnvironment.h"

#include "mainwindow/CommandTable.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <memory>

namespace {

// The commands as the program is designed, in the order the dispatcher
// compares their keys: key, menu caption, tool tip, status text.
struct DesignedTool
{
    // Used both to look up the action and to ask the dispatcher for a handler, so it must match
    // the program's key letter for letter, case included.
    const char* key;
    // An "&" marks the access key and is part of the comparison: "E&xit" and "&Exit" are different
    // captions here.
    const char* caption;
    // Compared exactly with QAction::toolTip(). Qt derives a tip from the caption when none is
    // set, so a row whose tip differs from its caption, such as "&GPD" with "General Project
    // Data", also proves that the program sets one.
    const char* toolTip;
    const char* status;
};
// The rows are checked one by one and later searched by key, so their order does not affect a
// result. A command that gets a handler and an entry in CommandTable needs a row here too, or the
// reverse check in the first test fails; the recent file entries are exempt.
const DesignedTool kDesignedTools[] = {
    {"ToolNew", "&New Project", "New Project", "Creates a new project"},
    {"ToolOpen", "&Open Project", "Open Project", "Opens a project"},
    {"ToolOpenDOSTALLIXProject", "Open DOS TALLIX Project", "Open DOS TALLIX Project", ""},
    {"ToolClose", "&Close Project", "Close Project", "Closes active project"},
    {"ToolSave", "&Save Project", "Save Project", "Saves current active project"},
    {"ToolSaveAs", "Save Project &As", "Save Project As", "Saves current project with a new name"},
    {"ToolImportFromTallix", "Import from TALLIX", "Import from TALLIX for Windows", ""},
    {"ToolImportFromOmberly", "Import from OMBERLY", "Import from OMBERLY", ""},
    {"ToolImportFromHalvorn", "Import from HALVORN", "Import from HALVORN", ""},
    {"ToolImportFromBrantel", "Import from BRANTEL", "Import from BRANTEL", ""},
    {"ToolExit", "E&xit", "Exit", "Close all windows and exit"},
    {"ToolCut", "C&ut", "Cut", "Cut current selection to clipboard"},
    {"ToolCopy", "C&opy", "Copy", "Copy current selection to clipboard"},
    {"ToolPaste", "&Paste", "Paste", "Paste clipboard contents into document"},
    {"ToolDelete", "D&elete", "Delete", "Delete selection"},
    {"ToolSelectAll", "Select &All", "Select All", "Select whole field"},
    {"ToolUndo", "&Undo", "Undo", "Undo last action"},
    {"ToolGPD", "&GPD", "General Project Data", "General Project Data"},
    {"ToolModelDB", "Edit M&odel Database", "Edit Model Database", "Edit Model Database"},
    {"ToolMaterialDB", "Edit M&aterial Database", "Edit Material Database",
     "Edit Material Database"},
    {"ToolsConvertMaterialDBFromExcel", "&Convert Material Database from Excel",
     "Convert Material Database from Excel", ""},
    {"ToolRepairTallixDatabase", "Repair Material/Footnote Database",
     "Repair Material/Footnote Database", ""},
    {"ToolExportTallixDatabaseToDisk", "Export TALLIX Material/Footnote Database to Disk",
     "Export TALLIX Material/Footnote Database to Disk", ""},
    {"ToolImportTallixDatabaseFromDisk", "Import TALLIX Material/Footnote Database From Disk",
     "Import TALLIX Material/Footnote Database From Disk", ""},
    {"ToolConvertARIGAMA", "Convert &ARI/GAMA Database Files", "Convert ARI/GAMA Database Files",
     "Convert ARI/GAMA Database Files"},
    {"ToolReportOptions", "&Report Options", "Report Options", "Report Options"},
    {"ToolPreview", "Quick Pre&view Reports", "Quick Preview Reports",
     "Print preview current project"},
    {"ToolProposalBanner", "Customize Proposal &Banner", "Customize Proposal Banner",
     "Customize Proposal Banner"},
    {"ToolPrint", "Quick &Print Reports", "Quick Print Reports", "Print current project reports"},
    {"ToolPrinterSetup", "Printer Set&up", "Printer Setup",
     "Select Printer and choose options for it."},
    {"ToolConvertTallixDB", "Convert DOS &TALLIX Footnote and Material Databases",
     "Convert DOS TALLIX Footnote and Material Databases",
     "Convert DOS TALLIX Footnote and Material Databases"},
    {"ToolCorvaneToolbar", "Run Corvane &Toolbar Program", "Corvane Toolbar",
     "Run Corvane Toolbar Program"},
    {"ToolHalvorn", "Run &Halvorn Program", "Halvorn", "Run Halvorn Program"},
    {"ToolOmberly", "Run Omberly Program", "Omberly", "Run Omberly Program"},
    {"ToolBrantel", "Run &Brantel Program", "Brantel", "Run Brantel Program"},
    {"ToolSorrin", "", "", ""},
    {"ToolSystemQuotes", "System &Quotes", "Edit System Quotes", "Edit System Quotes"},
    {"ToolMaterialCosts", "&Material Costs", "Edit/Add Materials", "Edit/Add Materials"},
    {"ToolLaborCosts", "&Labor Costs", "Edit/Add Labor", "Edit/Add Labor"},
    {"ToolHotWater", "&Hot Water", "Hot Water", "Hot Water"},
    {"ToolFootnotes", "&Footnotes", "Edit/Add Footnotes", "Edit/Add Footnotes"},
    {"ToolMaterialLists", "Ma&terial Lists", "Material Lists", "Material Lists"},
    {"ToolLaborLists", "La&bor Lists", "Labor Lists", "Labor Lists"},
    {"ToolOptions", "&Options", "Options", "Program Options"},
    {"ToolProjectExplorer", "Project Explorer", "Project Explorer", ""},
    {"ToolCalculator", "Ca&lculator", "Calculator", "Calculator"},
    {"ToolAlignTop", "Align &Top", "Align Toolbar Top", ""},
    {"ToolAlignLeft", "Align &Left", "Align Toolbar Left", ""},
    {"ToolAlignRight", "Align &Right", "Align Toolbar Right", ""},
    {"ToolAlignBottom", "Align &Bottom", "Align Toolbar &Bottom", ""},
    {"ToolCustomizeToolbar", "&Customize Toolbar", "Customize Toolbar", ""},
    {"ToolArrangeIcons", "&Arrange Icons", "Arrange Icons", "Arrange Icons"},
    {"ToolCascade", "&Cascade", "Cascade", "Cascade"},
    {"ToolTileHorizontal", "Tile &Horizontal", "Tile Horizontal", "Tile Horizontal"},
    {"ToolTileVertical", "Tile &Vertical", "Tile Vertical", "Tile Vertical"},
    {"ToolResetWindows", "Reset &Window to Full Size", "Reset Window to Full Size",
     "Reset Windows to Full Size"},
    {"ToolResetAll", "Reset All to &Full Size", "Reset All to Full Size", "Reset All to Full Size"},
    {"ToolCloseWindow", "C&lose Window", "Close Window", "Close Window"},
    {"ToolCloseAllProjectWindows", "Cl&ose All Project Windows", "Close All Project Windows",
     "Close All Project Windows"},
    {"ToolContents", "&Contents", "Contents", "Contents"},
    {"ToolSearchForHelp", "&Search for Help On", "Search for Help On", "Search for Help On"},
    {"ToolOverview", "&Overview", "Overview", "Overview"},
    {"ToolReadme", "&Readme", "Readme", "View Readme for Tallix"},
    {"ToolSendMailToTechSupport", "Send Mail to Technical Support Desk",
     "Send Mail to Technical Support Desk", "Send Mail to Technical Support Desk"},
    {"ToolAboutCorvaneSoftware", "About Corvane Software", "About Corvane Software",
     "About Corvane Software"},
    {"ToolAboutTallix", "About TALLIX", "About TALLIX", "About TALLIX"},
    {"ToolFreeSoftware", "&Free Software Demos", "Free Software Demos", "Free Software Demos"},
    {"ToolNewsRoom", "&News Room", "News Room", "Corvane Software News Room"},
    {"ToolProgramUpdates", "Program &Updates", "Program Updates", "Program Updates"},
    {"ToolTrainingServices", "&Training Services", "Training Services", "Training Services"},
    {"ToolCorvaneHomePage", "Corvane Software &Home Page", "Corvane Software Home Page",
     "Corvane Software Home Page"},
};

// The bands as designed: their tool keys in order, "|" for a separator line.
const std::pair<const char*, const char*> kDesignedBands[] = {
    {"Main Menu", "mnuFile mnuEdit mnuProject mnuReports ToolDatabase mnuTools mnuWindow mnuHelp"},
    {"Main Toolbar",
     "ToolNew ToolOpen ToolClose ToolSave | ToolCut ToolCopy ToolPaste ToolDelete ToolSelectAll "
     "ToolUndo | ToolGPD ToolSystemQuotes ToolMaterialCosts ToolLaborCosts ToolFootnotes "
     "ToolHotWater | ToolMaterialLists ToolLaborLists | ToolModelDB ToolMaterialDB | "
     "ToolConvertARIGAMA ToolProjectExplorer ToolReportOptions ToolPreview ToolPrint | ToolHalvorn "
     "ToolOmberly ToolBrantel ToolCorvaneToolbar"},
    {"File",
     "ToolNew ToolOpen ToolOpenDOSTALLIXProject ToolClose ToolSave ToolSaveAs | "
     "ToolImportFromOmberly ToolImportFromTallix ToolImportFromBrantel ToolImportFromHalvorn | "
     "ToolPrinterSetup ToolPreview ToolPrint | RecentFile1 RecentFile2 RecentFile3 RecentFile4 "
     "RecentFile5 RecentFile6 RecentFile7 RecentFile8 RecentFile9 RecentFile10 RecentFile11 "
     "RecentFile12 RecentFile13 RecentFile14 RecentFile15 RecentFile16 RecentFile17 RecentFile18 "
     "RecentFile19 RecentFile20 | ToolExit"},
    {"Edit", "ToolCut ToolCopy ToolPaste ToolUndo ToolSelectAll ToolDelete"},
    {"Project",
     "ToolGPD ToolSystemQuotes ToolMaterialCosts ToolLaborCosts ToolFootnotes ToolHotWater"},
    {"Reports", "ToolReportOptions ToolProposalBanner | ToolPrinterSetup ToolPreview ToolPrint"},
    {"Database", "ToolModelDB ToolMaterialDB ToolsConvertMaterialDBFromExcel | ToolMaterialLists "
                 "ToolLaborLists | ToolImportTallixDatabaseFromDisk ToolExportTallixDatabaseToDisk "
                 "ToolRepairTallixDatabase | ToolConvertTallixDB"},
    {"Tools", "ToolOptions ToolProjectExplorer | ToolConvertARIGAMA | ToolHalvorn ToolOmberly "
              "ToolBrantel ToolCorvaneToolbar | ToolsToolbar | ToolCalculator"},
    {"Toolbar", "ToolAlignTop ToolAlignLeft ToolAlignRight ToolAlignBottom | ToolCustomizeToolbar"},
    {"Window", "ToolArrangeIcons ToolCascade ToolTileHorizontal ToolTileVertical ToolResetWindows "
               "ToolResetAll ToolCloseWindow ToolCloseAllProjectWindows"},
    {"Help", "ToolContents ToolSearchForHelp ToolOverview ToolReadme | HelpCorvaneSoftOnTheWeb "
             "ToolSendMailToTechSupport | ToolAboutCorvaneSoftware ToolAboutTallix"},
    {"Corvane Software on the Web",
     "ToolFreeSoftware ToolNewsRoom ToolProgramUpdates ToolTrainingServices | ToolCorvaneHomePage"},
};

// The tools that open a sub-menu, with the band they open.
const std::pair<const char*, const char*> kSubMenus[] = {
    {"mnuFile", "File"},          {"mnuEdit", "Edit"},
    {"mnuProject", "Project"},    {"mnuReports", "Reports"},
    {"ToolDatabase", "Database"}, {"mnuTools", "Tools"},
    {"mnuWindow", "Window"},      {"mnuHelp", "Help"},
    {"ToolsToolbar", "Toolbar"},  {"HelpCorvaneSoftOnTheWeb", "Corvane Software on the Web"},
};

// The 22 tools that need an open project, by the band they are reached in.
const std::pair<const char*, const char*> kProjectTools[] = {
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

// The keys of a row of actions as the user meets them, "|" for a separator.
QString keysOf(const QList<QAction*>& actions)
{
    // An action without an object name still adds an empty entry, which shows up as a doubled
    // space, so a nameless entry in a menu makes the comparison fail instead of being passed over.
    QStringList keys;
    // A separator is recognised before its name is read, so whatever name it carries does not
    // matter. Cut, a separator and Copy give "ToolCut | ToolCopy".
    for (const QAction* action : actions)
        keys << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    // The single blank between keys has to match the spacing of kDesignedBands, where adjoining
    // string literals are glued together and each piece that is continued therefore ends in a
    // blank.
    return keys.join(QLatin1Char(' '));
}

// GoogleTest makes a new fixture object for each test, so a state that one test changes, such as
// the enabling of the Brantel import, does not reach the next.
class CommandTableTest : public TallixTest
{
protected:
    // Built while the fixture is constructed, after its TallixTest base and before SetUp runs. The
    // window is handed a FakeProjectStore through a unique_ptr, so the fixture keeps no handle on
    // the store.
    std::unique_ptr<frmMDI> window = std::make_unique<frmMDI>(std::make_unique<FakeProjectStore>());
};

} // namespace

// Goes through the design first and the program second: each designed row must be found with its
// texts, then each entry of CommandTable must have a handler exactly when the design lists it. The
// second pass catches a command added to the program without a row here, which the first cannot
// notice.
TEST_F(CommandTableTest, EveryCommandHasItsDesignedCaptionTipAndStatus)
{
    // Filled by the first loop and searched by the second, so the row's key must be added before
    // the ToolSorrin branch skips the rest of the body.
    QStringList designedKeys;
    for (const DesignedTool& tool : kDesignedTools) {
        const QString key = QString::fromLatin1(tool.key);
        SCOPED_TRACE(tool.key);
        designedKeys << key;
        // Asked of ToolSorrin too, ahead of its branch: it has no action, yet the dispatcher must
        // know its key.
        EXPECT_TRUE(window->dispatcher().hasHandler(key));
        if (key == QLatin1String("ToolSorrin")) {
            // Accepted, runs nothing and stands in no band.
            EXPECT_EQ(window->action(key), nullptr);
            // Has to exist before the click, so that a message raised by the command would be
            // recorded in it; an empty record afterwards shows that the click said nothing.
            MessageScript script;
            window->ActiveBar_Click(key);
            EXPECT_TRUE(script.shown().empty());
            // The checks below need an action to read, and this key has none.
            continue;
        }
        const QAction* action = window->action(key);
        // Fatal, because the lines below dereference the pointer. It ends the whole test, so the
        // rows after a missing action go unchecked in that run, while a wrong text is only noted
        // and the loop goes on.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(tool.caption));
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(tool.toolTip));
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(tool.status));
    }
    // No command the design does not have, and the sub-menu tools only open
    // their band.
    for (const ToolDefinition& tool : CommandTable::tools()) {
        // The recent file entries have no row in kDesignedTools, so the comparison below would
        // demand that they have no handler. Their texts are checked at the end of this test.
        if (CommandTable::recentFileNumber(tool.key) > 0)
            continue;
        SCOPED_TRACE(tool.key.toStdString());
        // Compares two yes-or-no answers, so it fails in both directions. ToolSave is designed and
        // must have a handler; mnuFile is in no row and must have none.
        EXPECT_EQ(designedKeys.contains(tool.key), window->dispatcher().hasHandler(tool.key));
    }
    for (const auto& [key, band] : kSubMenus) {
        SCOPED_TRACE(key);
        // A key in kSubMenus must not also get a row in kDesignedTools, since the first loop
        // demands a handler for each row and this line forbids one.
        EXPECT_FALSE(window->dispatcher().hasHandler(QString::fromLatin1(key)));
        const QAction* action = window->action(QString::fromLatin1(key));
        ASSERT_NE(action, nullptr);
        ASSERT_NE(action->menu(), nullptr);
        // Ties the opening tool to the right menu by the menu's object name: mnuFile must open the
        // one named "File", not just any menu.
        EXPECT_EQ(action->menu()->objectName(), QString::fromLatin1(band));
    }
    // This line and the next dereference the action unchecked; that holds because both keys are in
    // kSubMenus and the loop above ends the test if either action is missing.
    EXPECT_EQ(window->action("ToolsToolbar")->toolTip(), "Toolbar Options");
    // The tip has a capital "On" where the band's name has "on". The comparison is case-sensitive,
    // so the two spellings must not be made alike on one side only.
    EXPECT_EQ(window->action("HelpCorvaneSoftOnTheWeb")->toolTip(), "Corvane Software On the Web");
    // The numbers run from 1, as in the keys, and cover the twenty RecentFile entries of the File
    // band.
    for (int n = 1; n <= 20; ++n) {
        const QAction* recent = window->action(QStringLiteral("RecentFile%1").arg(n));
        ASSERT_NE(recent, nullptr);
        EXPECT_EQ(recent->toolTip(), QStringLiteral("Recent File %1").arg(n));
        // Only the first eight entries carry a status text: number 8 expects "Recent File 8",
        // while number 9 expects none although its tool tip is "Recent File 9".
        EXPECT_EQ(recent->statusTip(),
                  n <= 8 ? QStringLiteral("Recent File %1").arg(n) : QString());
    }
}

// Turns each band's actions into a line of keys and compares it with the designed line, so a
// missing, extra or moved entry, or a misplaced separator, fails that band. All entries count,
// shown or hidden, because Qt's actions() lists hidden ones too.
TEST_F(CommandTableTest, TheMenusAndTheToolbarAreLaidOutAsDesigned)
{
    for (const auto& [name, keys] : kDesignedBands) {
        SCOPED_TRACE(name);
        const QString band = QString::fromLatin1(name);
        QList<QAction*> actions;
        // The menu bar and the toolbar are read from their own widgets; the other names are looked
        // up as menus through band().
        if (band == QLatin1String("Main Menu"))
            actions = window->menuBar()->actions();
        else if (band == QLatin1String("Main Toolbar"))
            actions = window->mainToolbar()->actions();
        else if (QMenu* menu = window->band(band))
            actions = menu->actions();
        // If band() finds no menu, the list stays empty and the mismatch is reported here, without
        // a null pointer being followed and with the remaining bands still checked.
        EXPECT_EQ(keysOf(actions), QString::fromLatin1(keys));
    }
    // The toolbar's own captions, without access keys.
    const std::pair<const char*, const char*> toolbarCaptions[] = {
        {"ToolDelete", "Delete"},
        {"ToolGPD", "GPD"},
        {"ToolSystemQuotes", "System Quotes"},
        {"ToolMaterialCosts", "Material Costs"},
        {"ToolLaborCosts", "Labor Costs"},
        {"ToolReportOptions", "Report Options"},
    };
    // iconText() falls back on the caption without its "&" when no text of its own is set, so
    // "D&elete" may yield "Delete" either way. It is separate from the tool tip: ToolLaborCosts
    // shows "Labor Costs" here but has the tip "Edit/Add Labor".
    for (const auto& [key, caption] : toolbarCaptions)
        EXPECT_EQ(window->action(QString::fromLatin1(key))->iconText(),
                  QString::fromLatin1(caption))
            << key;
}

// Checks the program's list of project tools against kProjectTools, then the enabled state of a
// window on which nothing has been called yet, and last what EnableActiveBarTools does to the one
// tool that starts disabled.
TEST_F(CommandTableTest, The22ProjectToolsAndTheBrantelImportsStartingState)
{
    // Fatal, because the loop indexes both lists up to the length of kProjectTools; a shorter
    // program list would be read past its end.
    ASSERT_EQ(CommandTable::projectTools().size(), std::size(kProjectTools));
    for (std::size_t i = 0; i < std::size(kProjectTools); ++i) {
        // Compared position by position, so the order counts as well as the content. It is not the
        // order of the menus: here ToolUndo is followed by ToolDelete, in the Edit band by
        // ToolSelectAll.
        EXPECT_EQ(CommandTable::projectTools()[i].band,
                  QString::fromLatin1(kProjectTools[i].first));
        EXPECT_EQ(CommandTable::projectTools()[i].key,
                  QString::fromLatin1(kProjectTools[i].second));
    }
    // Every tool starts enabled but the File band's Brantel import.
    for (const DesignedTool& tool : kDesignedTools) {
        // ToolSorrin has no action and is passed over. For the others the expected state is the
        // outcome of the key comparison: true for ToolSave, false for ToolImportFromBrantel.
        if (const QAction* action = window->action(QString::fromLatin1(tool.key)))
            EXPECT_EQ(action->isEnabled(),
                      QLatin1String(tool.key) != QLatin1String("ToolImportFromBrantel"))
                << tool.key;
    }
    // Must stay below the loop, which reads the starting state that this call changes: the Brantel
    // import, just seen disabled, has to be enabled afterwards.
    window->EnableActiveBarTools();
    EXPECT_TRUE(window->action("ToolImportFromBrantel")->isEnabled());
}
