// The project explorer's commands as the user reaches them: every tool
// clicked on the explorer's toolbar, and again chosen from the band the
// right mouse button pops up over the tree, in the explorer the main window
// opens at start-up. Projects, systems, material and labour lines are
// copied, pasted and deleted on disk; the project open in the main window is
// left alone; a project whose systems the explorer changed opens with its
// equipment totals derived from its systems, and one whose lines it changed
// with the totals its material and labour windows store.

#include "../explorer/ExplorerFixtures.h"
#include "../explorer/ExplorerTreeClicks.h"
#include "DerivedTotals.h"
#include "LifeCycleFakes.h"
#include "LinesBeyondKeptJob.h"
#include "MainWindowSession.h"
#include "OldLineJob.h"
#include "ProposalOutputs.h"
#include "QStringPrinter.h"
#include "RowsAstrayJob.h"
#include "TestEnvironment.h"

#include "explorer/ExplorerTools.h"
#include "explorer/frmExplorer.h"
#include "mainwindow/ProgramProjectStore.h"
#include "pricing/JobTotals.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/PricingFormulas.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/HelpContext.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

enum class Band
{
    Toolbar,
    Popup,
};

QStringList items(const frmExplorer* explorer)
{
    QStringList result;
    for (const DetailRow& row : explorer->rows())
        result << row.item;
    return result;
}

// The value of the details row the item names; empty when there is none.
QString valueOf(const frmExplorer* explorer, const QString& item)
{
    for (const DetailRow& row : explorer->rows()) {
        if (row.item == item)
            return row.value;
    }
    return {};
}

QStringList values(const frmExplorer* explorer)
{
    QStringList result;
    for (const DetailRow& row : explorer->rows())
        result << row.value;
    return result;
}

QStringList childTexts(QTreeWidgetItem* node)
{
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

ProjectDocument load(const QString& path)
{
    ProjectDocument document;
    InitializeProjectDocument(document);
    EXPECT_TRUE(LoadProject(document, path).loaded()) << path.toStdString();
    return document;
}

class ExplorerCommandsWalk : public MainWindowWalk, public ::testing::WithParamInterface<Band>
{
protected:
    QPointer<frmExplorer> explorer;
    QStringList helpPages;

    void SetUp() override
    {
        MainWindowWalk::SetUp();
        // The clipboard lives as long as the program: each walk starts with
        // nothing copied.
        gvCopiedProjectFile.clear();
        gvSystemCopied = gvMaterialCopied = gvLaborCopied = false;
        ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
        SetHelpOpener([this](const QUrl& page) { helpPages << page.toLocalFile(); });
        WriteProjectFile(project("Baker.tlw"), [](ProjectDocument& p) {
            PricedProject(p, QStringLiteral("Baker Street"));
            ModelInfoRec& m = p.ModelInfo[1];
            m.CLGModelDealerCost = 3100;
            m.CLGModelGrossMargin = 27;
            m.HTGModelDealerCost = 900;
            m.HTGSalePrice = 1250;
            p.CLGModelData[1].ModelQty = 1;
            p.CLGModelData[1].Manuf = QStringLiteral("Frostel");
            p.CLGModelData[1].DB = gvCommonDirectory + "Frostel.mdb";
            p.HTGModelData[1].DB = gvCommonDirectory + "Frostel.mdb";
            p.WHModelData[1].DB = gvCommonDirectory + "Frostel.mdb";
            p.CLGModelData[1].Notes = QStringLiteral("Pad 'A' * [north]");
            p.HTGModelData[1].ModelNum = QStringLiteral("AH-36");
            p.HTGModelData[1].ModelQty = 2;
            p.SystemInfo[1].CLGOpCostforSystem = 910;
            p.SystemInfo[1].WHProposedOpCost = 240;
            const char* materials[] = {"Pipe insulation", "Pipe", "Joe's fitting", "Duct * [8in]"};
            std::size_t i = 0;
            p.Materials[i].Accessory = 1;
            p.Materials[i].ItemQty = 1;
            p.Materials[i++].Description = QStringLiteral("Pipe wrap kit");
            for (const char* description : materials) {
                p.Materials[i].ItemQty = qint16(i * 2);
                p.Materials[i].SalePrice = float(i * 10);
                p.Materials[i++].Description = QString::fromLatin1(description);
            }
            i = 0;
            for (const char* description : {"Ductwork repair", "Ductwork", "Owner's walkthrough"}) {
                p.Labor[i].QtyHrs = 2;
                p.Labor[i].LaborPrice = 180;
                p.Labor[i++].LaborDescription = QString::fromLatin1(description);
            }
            // Its totals as the program stores them for its units and lines.
            StoreJobTotals(p);
        });
        // A priced job with "Profit (%)" 10 typed into its summary.
        WriteProjectFile(project("Clinic.tlw"), [](ProjectDocument& p) {
            p.ModelInfo[0].HTGSalePrice = 3100;
            p.HTGModelData[0].ModelQty = 1;
            StoreEquipmentTotals(p);
            TypeProfitPercent(p, 10);
        });
        WriteProjectFile(project("Duplex.tlw"));
        WriteProjectFile(project("Home.tlw"));
        WriteProjectFile(project("Full.tlw"));
        RunOnFile(project("Full.tlw"),
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15) "
                  "INSERT INTO Labor SELECT 1, 'Hour ' || i, 40, 40, 0, 0, 40 FROM n");

        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
        explorer = mainExplorer();
        ASSERT_NE(explorer, nullptr);
        // Wide enough for the whole toolbar.
        explorer->parentWidget()->resize(900, 700);
        settle();
    }

    void TearDown() override
    {
        SetHelpOpener({});
        MainWindowWalk::TearDown();
    }

    static QString project(const QString& name) { return gvProjectsDirectory + name; }

    void select(const QStringList& path)
    {
        QTreeWidget* tree = explorer->projectTree();
        QTreeWidgetItem* node = findNode(tree, path);
        ASSERT_NE(node, nullptr) << path.join('/').toStdString();
        clickNode(tree, node);
        ASSERT_EQ(tree->currentItem(), node);
    }

    void selectRow(const QString& item)
    {
        QTreeWidget* list = explorer->detailsList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list->topLevelItem(i);
            if (row->text(0) != item)
                continue;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(row).center());
            ASSERT_TRUE(explorer->selectedRow());
            ASSERT_EQ(explorer->selectedRow()->item, item);
            return;
        }
        FAIL() << "no row " << item.toStdString();
    }

    // A system or a line of a source, copied and pasted into a target with the
    // explorer's tools, and the message the paste gives.
    struct Paste
    {
        const char* name;
        QStringList source;
        const char* row; // a line of the source's list, or none for a system
        const char* copy;
        QStringList target;
        const char* paste;
        QString message;
    };
    void copyAndPaste(const Paste& c)
    {
        select(c.source);
        if (c.row)
            selectRow(QString::fromLatin1(c.row));
        use(c.copy);
        select(c.target);
        use(c.paste);
    }

    // The labour line "Ductwork" of Baker.tlw pasted into `file`, or else its
    // material line `deleted` deleted (answering Yes), and the messages that
    // followed but the question.
    QStringList pasteDuctworkOrDelete(MessageScript& script, const QString& file, bool paste,
                                      const QString& deleted)
    {
        return pasteOrDelete(script, file, paste ? LinesBeyond::Labor : LinesBeyond::Materials,
                             paste, deleted);
    }

    // Baker.tlw's line of the kind (the labour line "Ductwork", the material
    // line "4 - Pipe") pasted into `file`, or else the line `deleted` of the
    // kind deleted (answering Yes), and the messages that followed but the
    // question.
    QStringList pasteOrDelete(MessageScript& script, const QString& file, LinesBeyond kind,
                              bool paste, const QString& deleted)
    {
        const bool labour = kind == LinesBeyond::Labor;
        const char* node = labour ? "Labor" : "Materials";
        const qsizetype shown = script.messages().size();
        if (paste) {
            select(projectPath("Baker.tlw") << node);
            selectRow(labour ? "Ductwork" : "4 - Pipe");
            use(labour ? "ToolCopySelectedLaborEntry" : "ToolCopySelectedMaterialEntry");
            select(projectPath(file) << node);
            use(labour ? "ToolPasteSelectedLaborEntry" : "ToolPasteSelectedMaterialEntry");
        } else {
            select(projectPath(file) << node);
            selectRow(deleted);
            script.answer(MsgResult::Yes);
            use(labour ? "ToolDeleteSelectedLaborEntry" : "ToolDeleteSelectedMaterialEntry");
        }
        QStringList messages = script.messages().mid(shown);
        if (!paste && !messages.isEmpty())
            messages.removeFirst(); // the question
        return messages;
    }

    // What File > Open makes of the file: the job and the messages it gives.
    // The project is then closed without saving what the read changed.
    struct Opened
    {
        ProjectDocument job;
        QStringList messages;
    };
    Opened openAndClose(MessageScript& script, const QString& path)
    {
        const qsizetype before = script.messages().size();
        mdi->FileToOpen() = path;
        mdi->mnuFileOpen_Click();
        settle();
        EXPECT_EQ(gvProjectFileName, path);
        Opened opened{gvProject, script.messages().mid(before)};
        if (gvProjectChanged)
            script.answer(MsgResult::No);
        mdi->ActiveBar_Click("ToolClose");
        settle();
        EXPECT_FALSE(gvProjectOpen);
        return opened;
    }

    // A file the explorer wrote opens through File > Open without a word,
    // with the totals it holds.
    void expectOpensWithoutAWord(MessageScript& script, const QString& path,
                                 const SystemQuotesRec& held)
    {
        const Opened opened = openAndClose(script, path);
        EXPECT_EQ(opened.messages, QStringList());
        EXPECT_EQ(opened.job.SystemQuotes, held);
    }

    // Clicks the tool on the band of the run, or on the other band when the
    // tool is not there: the toolbar's button, or the pop-up band's entry
    // after a right click on the selected node.
    void use(const char* key)
    {
        QAction* tool = explorer->tool(QLatin1String(key));
        ASSERT_NE(tool, nullptr) << key;
        ASSERT_TRUE(tool->isEnabled()) << key;
        Band band = GetParam();
        if (band == Band::Toolbar && !explorer->toolbar()->actions().contains(tool))
            band = Band::Popup;
        if (band == Band::Popup && !explorer->popupBand()->actions().contains(tool))
            band = Band::Toolbar;
        if (band == Band::Toolbar) {
            QWidget* button = explorer->toolbar()->widgetForAction(tool);
            ASSERT_NE(button, nullptr) << key;
            ASSERT_TRUE(button->isVisible()) << key;
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTreeWidget* tree = explorer->projectTree();
            QTreeWidgetItem* node = tree->currentItem();
            const QPoint point = node ? textPoint(tree, node) : QPoint(2, 2);
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, point,
                                         tree->viewport()->mapToGlobal(point));
            QApplication::sendEvent(tree->viewport(), &rightClick);
            QMenu* popup = explorer->popupBand();
            ASSERT_TRUE(popup->isVisible()) << key;
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(tool).center());
        }
        settle();
    }
};

} // namespace

TEST_P(ExplorerCommandsWalk, NavigationAndOpening)
{
    MessageScript script;
    QTreeWidget* tree = explorer->projectTree();

    select(projectPath("Clinic.tlw"));
    use("ToolExpand");
    EXPECT_TRUE(findNode(tree, projectPath("Clinic.tlw"))->isExpanded());
    use("ToolExpandAll");
    for (const QString& name : {"Baker.tlw", "Duplex.tlw", "Home.tlw"})
        EXPECT_TRUE(findNode(tree, projectPath(name) << "Systems")->isExpanded());

    // Rebuilt: collapsed again, nothing selected, nothing shown.
    use("ToolRefreshProjectList");
    EXPECT_FALSE(findNode(tree, projectPath("Clinic.tlw"))->isExpanded());
    EXPECT_EQ(tree->currentItem(), nullptr);
    EXPECT_TRUE(explorer->rows().empty());
    EXPECT_FALSE(explorer->tool("ToolDeleteSelectedProject")->isEnabled());

    UrlRecorder files;
    QDesktopServices::setUrlHandler("file", &files, "open");
    use("ToolExploreWithWinExplorer");
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(files.opened, QList<QUrl>{QUrl::fromLocalFile(gvProjectsDirectory)});

    use("ToolHelp");
    EXPECT_EQ(helpPages, QStringList{HelpPageFor(1800)});

    select(projectPath("Baker.tlw") << "Labor");
    use("ToolExploreProjectInNewWindow");
    ASSERT_EQ(frmExplorer::OpenWindows().size(), 2);
    QPointer<frmExplorer> second = frmExplorer::OpenWindows().last();
    EXPECT_NE(findNode(second->projectTree(), projectPath("Clinic.tlw")), nullptr);
    second->parentWidget()->close();
    settle();
    EXPECT_FALSE(second);

    // The project of a System node opens in the main window.
    select(projectPath("Baker.tlw") << "Systems"
                                    << "System 2");
    use("ToolOpenSelectedProject");
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(gvProjectFileName, project("Baker.tlw"));
    EXPECT_EQ(mdi->windowTitle(), "Tallix - BAKER.TLW");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

TEST_P(ExplorerCommandsWalk, ProjectFilesAreCopiedPastedAndDeleted)
{
    MessageScript script;
    QTreeWidget* tree = explorer->projectTree();
    mdi->FileToOpen() = project("Home.tlw");
    mdi->ActiveBar_Click("ToolOpen");
    settle();
    ASSERT_EQ(gvProjectFileName, project("Home.tlw"));
    const QByteArray home = FileBytes(project("Home.tlw"));

    select(projectPath("Baker.tlw") << "Labor");
    use("ToolCopySelectedProject");
    script.input(QStringLiteral("Baker copy"));
    use("ToolPasteProject");
    EXPECT_EQ(FileBytes(project("Baker copy.tlw")), FileBytes(project("Baker.tlw")));
    EXPECT_NE(findNode(tree, projectPath("Baker copy.tlw")), nullptr);

    // Pasted onto a file that is there: asked first.
    select(projectPath("Duplex.tlw"));
    const QByteArray duplex = FileBytes(project("Duplex.tlw"));
    script.input(QStringLiteral("Duplex"));
    script.answer(MsgResult::No);
    use("ToolPasteProject");
    EXPECT_EQ(FileBytes(project("Duplex.tlw")), duplex);
    // Names that are refused, and the project open in the main window.
    script.input(QStringLiteral("Duplex.old"));
    use("ToolPasteProject");
    select(projectPath("Duplex.tlw"));
    script.input(QStringLiteral("../Duplex"));
    use("ToolPasteProject");
    select(projectPath("Duplex.tlw"));
    script.input(QStringLiteral("Home"));
    use("ToolPasteProject");
    EXPECT_EQ(FileBytes(project("Home.tlw")), home);

    // The open project cannot be deleted: its tool is off, and the command
    // refuses all the same.
    select(projectPath("Home.tlw"));
    EXPECT_FALSE(explorer->tool("ToolDeleteSelectedProject")->isEnabled());
    explorer->ActiveBar_Click("ToolDeleteSelectedProject");
    EXPECT_TRUE(QFile::exists(project("Home.tlw")));

    select(projectPath("Baker copy.tlw"));
    script.answer(MsgResult::No);
    use("ToolDeleteSelectedProject");
    EXPECT_TRUE(QFile::exists(project("Baker copy.tlw")));
    script.answer(MsgResult::Yes);
    use("ToolDeleteSelectedProject");
    EXPECT_FALSE(QFile::exists(project("Baker copy.tlw")));
    EXPECT_EQ(findNode(tree, projectPath("Baker copy.tlw")), nullptr);

    // The copied file deleted since: nothing to paste.
    select(projectPath("Duplex.tlw"));
    use("ToolCopySelectedProject");
    ASSERT_TRUE(QFile::remove(project("Duplex.tlw")));
    use("ToolPasteProject");

    EXPECT_EQ(
        script.messages(),
        (QStringList{"\"Duplex.tlw\" already exists. Do you want to replace it?",
                     "Your filename cannot contain a period.",
                     "A project file name cannot contain \"/\", \"\\\", \"..\" or control "
                     "characters.",
                     "\"Home.tlw\" is open in TALLIX and cannot be replaced from the explorer.",
                     "\"Home.tlw\" is open in TALLIX and cannot be deleted from the explorer.",
                     "Are you sure you want to delete the selected project file, \"Baker "
                     "copy.tlw\"?",
                     "Are you sure you want to delete the selected project file, \"Baker "
                     "copy.tlw\"?",
                     "The following error occurred in Sub ActiveBar_Click: The copied "
                     "project file \"" +
                         project("Duplex.tlw") + "\" does not exist any more."}));
}

TEST_P(ExplorerCommandsWalk, ASystemPastedAndDeletedOpensWithDerivedTotals)
{
    MessageScript script;
    QTreeWidget* tree = explorer->projectTree();

    select(projectPath("Baker.tlw") << "Systems"
                                    << "System 2");
    use("ToolCopySelectedSystem");
    select(projectPath("Clinic.tlw") << "Systems");
    use("ToolPasteSelectedSystem");
    QTreeWidgetItem* systems = findNode(tree, projectPath("Clinic.tlw") << "Systems");
    ASSERT_NE(systems, nullptr);
    EXPECT_EQ(childTexts(systems), (QStringList{"System 1", "System 2"}));
    EXPECT_EQ(tree->currentItem(), systems);
    EXPECT_EQ(items(explorer).value(5), "Total Sales Price of All Models:");
    EXPECT_EQ(explorer->rows().at(5).value, FormatMoney(3100.0 + 4250 + 1250 * 2));
    for (int pass = 0; pass < 3; ++pass)
        settle();
    RenderWindow(explorer, "explorer_system_pasted.png");

    select(projectPath("Clinic.tlw") << "Systems"
                                     << "System 1");
    script.answer(MsgResult::Yes);
    use("ToolDeleteSelectedSystem");
    EXPECT_EQ(childTexts(findNode(tree, projectPath("Clinic.tlw") << "Systems")),
              QStringList{"System 2"});

    // Opened in the main window: the copied system whole, the cleared one
    // empty, and every total what applying and clearing the models in the
    // project's windows would have stored, with the "Profit (%)" the job
    // had.
    select(projectPath("Clinic.tlw"));
    use("ToolOpenSelectedProject");
    ASSERT_EQ(gvProjectFileName, project("Clinic.tlw"));
    const ProjectDocument baker = load(project("Baker.tlw"));
    EXPECT_EQ(ModelInfo[1], baker.ModelInfo[1]);
    EXPECT_EQ(CLGModelData[1], baker.CLGModelData[1]);
    EXPECT_EQ(HTGModelData[1], baker.HTGModelData[1]);
    EXPECT_EQ(WHModelData[1], baker.WHModelData[1]);
    EXPECT_EQ(SystemInfo[1], baker.SystemInfo[1]);
    EXPECT_EQ(ModelInfo[0], ModelInfoRec{});
    EXPECT_TRUE(EquipmentTotalsAreCurrent());
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 4250 + 1250 * 2);
    ExpectTotalsDerivedFromLines(gvProject, "Clinic.tlw", 10.0);
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->findChild<QLineEdit*>("txtModelSalePrice")->text(),
              FormatMoney(4250.0 + 1250 * 2));

    // Now open there, the project's systems stay as they are.
    select(projectPath("Clinic.tlw") << "Systems");
    EXPECT_FALSE(explorer->tool("ToolPasteSelectedSystem")->isEnabled());
    const QByteArray clinic = FileBytes(project("Clinic.tlw"));
    explorer->ActiveBar_Click("ToolPasteSelectedSystem");
    EXPECT_EQ(FileBytes(project("Clinic.tlw")), clinic);
    EXPECT_EQ(
        script.messages(),
        (QStringList{"Are you sure you want to delete this system, System 1 of \"Clinic.tlw\"?",
                     "\"Clinic.tlw\" is open in TALLIX and cannot be changed from the explorer."}));
}

TEST_P(ExplorerCommandsWalk, MaterialAndLaborLinesAreTheOnesShown)
{
    MessageScript script;

    // "Pipe" is found as itself, not as the "Pipe insulation" stored first.
    for (const char* item : {"4 - Pipe", "6 - Joe's fitting", "8 - Duct * [8in]"}) {
        select(projectPath("Baker.tlw") << "Materials");
        selectRow(QString::fromLatin1(item));
        use("ToolCopySelectedMaterialEntry");
        select(projectPath("Duplex.tlw") << "Materials");
        use("ToolPasteSelectedMaterialEntry");
    }
    EXPECT_EQ(items(explorer),
              (QStringList{"4 - Pipe", "6 - Joe's fitting", "8 - Duct * [8in]", "Total:"}));

    select(projectPath("Baker.tlw") << "Materials");
    selectRow("4 - Pipe");
    script.answer(MsgResult::Yes);
    use("ToolDeleteSelectedMaterialEntry");
    EXPECT_EQ(items(explorer), (QStringList{"2 - Pipe insulation", "6 - Joe's fitting",
                                            "8 - Duct * [8in]", "Total:"}));
    EXPECT_EQ(load(project("Baker.tlw")).Materials[0].Description.trimmed(), "Pipe wrap kit");

    select(projectPath("Baker.tlw") << "Labor");
    selectRow("Owner's walkthrough");
    use("ToolCopySelectedLaborEntry");
    select(projectPath("Duplex.tlw") << "Labor");
    use("ToolPasteSelectedLaborEntry");
    EXPECT_EQ(items(explorer), (QStringList{"Owner's walkthrough", "Total:"}));

    // A project that holds all the labour lines it keeps takes no more.
    const QByteArray full = FileBytes(project("Full.tlw"));
    select(projectPath("Full.tlw") << "Labor");
    use("ToolPasteSelectedLaborEntry");
    EXPECT_EQ(FileBytes(project("Full.tlw")), full);

    select(projectPath("Baker.tlw") << "Labor");
    selectRow("Ductwork");
    script.answer(MsgResult::Yes);
    use("ToolDeleteSelectedLaborEntry");
    EXPECT_EQ(items(explorer), (QStringList{"Ductwork repair", "Owner's walkthrough", "Total:"}));

    EXPECT_EQ(
        script.messages(),
        (QStringList{"Are you sure you want to delete the material, \"4 - Pipe\"?",
                     "\"Full.tlw\" already holds 15 labor lines, as many as a project keeps: no "
                     "line was pasted.",
                     "Are you sure you want to delete the labor entry, \"Ductwork\"?"}));
    for (int pass = 0; pass < 3; ++pass)
        settle();
    RenderWindow(explorer, "explorer_labor_after_delete.png");
}

// A project read with a material line beyond the largest amount (two of
// $60,000,000, an accessory): deleting the small line above it, which moves
// it up, is no reason to refuse, and the file keeps the old line. The user is
// told of the line, as File > Open tells of it.
TEST_P(ExplorerCommandsWalk, ALineDeletedAboveAnOldLineBeyondTheLargestIsDeleted)
{
    MessageScript script;
    WriteProjectFile(project("Old line.tlw"), [](ProjectDocument& p) {
        PutSmallLineAboveAnOldLine(p);
        StoreJobTotals(p);
    });
    use("ToolRefreshProjectList");
    select(projectPath("Old line.tlw") << "Materials");
    selectRow("1 - Small");
    script.answer(MsgResult::Yes);
    use("ToolDeleteSelectedMaterialEntry");
    EXPECT_EQ(script.messages(),
              (QStringList{"Are you sure you want to delete the material, \"1 - Small\"?",
                           QStringLiteral("The project \"%1\" holds amounts beyond the "
                                          "largest amount, $99,999,999.99.\n\nThe cost of "
                                          "material line 1 is $120,000,000.00.  Lower or remove "
                                          "units and lines until it is at most $99,999,999.99.")
                               .arg(project("Old line.tlw"))}));
    const ProjectDocument kept = load(project("Old line.tlw"));
    EXPECT_EQ(kept.Materials[0].Description.trimmed(), "Big");
    EXPECT_EQ(kept.Materials[1].ItemQty, 0);
}

// A material line and a labour line pasted into a project that is not open,
// and one of its own lines deleted: opened in the main window, it holds the
// totals of its lines with the "Profit (%)" it had, and its price summary and
// cost report show the figures that opening and closing its material and
// labour windows, unedited, leave.
TEST_P(ExplorerCommandsWalk, LinesPastedAndDeletedOpenWithTheTotalsTheirWindowsStore)
{
    MessageScript script;
    WriteProjectFile(project("Supply.tlw"), [](ProjectDocument& p) {
        MaterialRec& m = p.Materials[0];
        m.ItemQty = 4;
        m.Description = QStringLiteral("Condensate pump kit");
        m.PartNumber = QStringLiteral("CP-4");
        m.Tax = 1;
        m.UnitCst = 12.5F;
        m.ListCst = 18;
        m.GrossMargin = 20;
        m.PriceMarkup = 25;
        m.SalePrice = 62.5F;
        LaborListItem& l = p.Labor[0];
        l.QtyHrs = 2.5F;
        l.LaborDescription = QStringLiteral("Pump and drain line");
        l.LaborPerHour = 40;
        l.LaborCost = 100;
        l.GrossMargin = 20;
        l.PriceMarkup = 25;
        l.LaborPrice = 125;
    });
    // A priced job whose totals are those of its lines, with "Profit (%)" 10.
    WriteProjectFile(project("Rowe.tlw"), [](ProjectDocument& p) {
        p.GPDProjectFormat.Title = QStringLiteral("Rowe residence");
        p.ModelInfo[0].CLGModelDealerCost = 2400;
        p.ModelInfo[0].CLGSalePrice = 3000;
        p.CLGModelData[0].ModelQty = 1;
        MaterialRec& m = p.Materials[0];
        m.ItemQty = 1;
        m.Description = QStringLiteral("Filter rack");
        m.Tax = 1;
        m.UnitCst = 30;
        m.GrossMargin = 25;
        m.PriceMarkup = 33.3F;
        m.SalePrice = 40;
        LaborListItem& l = p.Labor[0];
        l.QtyHrs = 1;
        l.LaborDescription = QStringLiteral("Startup check");
        l.LaborPerHour = 40;
        l.LaborCost = 40;
        l.GrossMargin = 20;
        l.PriceMarkup = 25;
        l.LaborPrice = 50;
        CalcModelLDPrices(p.ModelInfo[0]);
        RecomputeEquipmentTotals(p);
        StoreMaterialTotals(p.Materials, p);
        StoreLaborTotals(p);
        TypeProfitPercent(p, 10);
    });
    use("ToolRefreshProjectList");

    select(projectPath("Supply.tlw") << "Materials");
    selectRow("4 - Condensate pump kit");
    use("ToolCopySelectedMaterialEntry");
    select(projectPath("Rowe.tlw") << "Materials");
    use("ToolPasteSelectedMaterialEntry");
    selectRow("1 - Filter rack");
    script.answer(MsgResult::Yes);
    use("ToolDeleteSelectedMaterialEntry");
    select(projectPath("Supply.tlw") << "Labor");
    selectRow("Pump and drain line");
    use("ToolCopySelectedLaborEntry");
    select(projectPath("Rowe.tlw") << "Labor");
    use("ToolPasteSelectedLaborEntry");

    select(projectPath("Rowe.tlw"));
    use("ToolOpenSelectedProject");
    ASSERT_EQ(gvProjectFileName, project("Rowe.tlw"));
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(LineBox(summary, "txtTaxMatSalePrice")->text(), FormatMoney(62.5F));
    EXPECT_EQ(LineBox(summary, "txtLaborSalesPrice")->text(), FormatMoney(50.0F + 125));
    const QStringList opened = BoxTexts(summary);
    const QStringList report = CostReportCells();
    const SystemQuotesRec stored = SystemQuotes;
    ExpectTotalsDerivedFromLines(gvProject, "Rowe.tlw", 10.0);

    for (const char* tool : {"ToolMaterialCosts", "ToolLaborCosts"}) {
        SCOPED_TRACE(tool);
        mdi->ActiveBar_Click(tool);
        settle();
        FormBase* window = loadedWindow(tool == std::string("ToolMaterialCosts") ? "frmMatCosts"
                                                                                 : "frmLaborCosts");
        ASSERT_NE(window, nullptr);
        ClickAndSettle(window, "btnClose");
    }
    EXPECT_EQ(BoxTexts(summary), opened);
    EXPECT_EQ(CostReportCells(), report);
    for (const auto& [name, before, after] :
         {std::tuple{"TaxSalePrice", stored.TaxSalePrice, SystemQuotes.TaxSalePrice},
          std::tuple{"TotalSalePrice", stored.TotalSalePrice, SystemQuotes.TotalSalePrice},
          std::tuple{"Profit", stored.Profit, SystemQuotes.Profit},
          std::tuple{"TotalLDPrice", stored.TotalLDPrice, SystemQuotes.TotalLDPrice}})
        EXPECT_EQ(FormatMoney(after), FormatMoney(before)) << name;
    EXPECT_EQ(script.messages(),
              QStringList{"Are you sure you want to delete the material, \"1 - Filter rack\"?"});
    RenderWindow(summary, "explorer_pasted_lines_summary.png");
}

// A line whose source file holds a value the program cannot load is not
// pasted, and the message names the file it comes from.
TEST_P(ExplorerCommandsWalk, ALineThatCannotBeReadIsRefusedNamingItsSource)
{
    MessageScript script;
    select(projectPath("Baker.tlw") << "Labor");
    selectRow("Ductwork");
    use("ToolCopySelectedLaborEntry");
    RunOnFile(project("Baker.tlw"),
              "UPDATE Labor SET LaborPrice = NULL WHERE trim(LaborDescription) = 'Ductwork'");
    const QByteArray duplex = FileBytes(project("Duplex.tlw"));
    select(projectPath("Duplex.tlw") << "Labor");
    use("ToolPasteSelectedLaborEntry");
    EXPECT_EQ(FileBytes(project("Duplex.tlw")), duplex);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(project("Baker.tlw")))
        << script.messages()[0].toStdString();
    EXPECT_FALSE(script.messages()[0].contains("Duplex")) << script.messages()[0].toStdString();
}

// A paste whose totals, worked out as the program works them out for the
// open project with the job's "Profit (%)", would pass $99,999,999.99 is
// refused, naming the file and the figure, and the file stays as it was,
// byte for byte: a $90,000,000 system or an $80,000,000 material line beside
// $30,000,000 of labour taxed at 8.875 %, and a $10,000,000 system beside
// a $75,000,000 one whose job has a "Profit (%)" of 10.
TEST_P(ExplorerCommandsWalk, APasteThatWouldPassTheLargestAmountLeavesTheFileAsItWas)
{
    MessageScript script;
    // The sources: a $90,000,000 and a $10,000,000 system, an $80,000,000
    // material line.
    for (const auto& [name, cost, price] : {std::tuple{"Chiller.tlw", 80000000.0, 90000000.0},
                                            std::tuple{"Annex.tlw", 9000000.0, 10000000.0}}) {
        WriteProjectFile(project(QString::fromLatin1(name)), [cost, price](ProjectDocument& p) {
            p.CLGModelData[0].ModelNum = QStringLiteral("CH-1");
            p.CLGModelData[0].ModelQty = 1;
            p.ModelInfo[0].CLGModelDealerCost = cost;
            p.ModelInfo[0].CLGSalePrice = price;
            CalcModelLDPrices(p.ModelInfo[0]);
            StoreEquipmentTotals(p);
        });
    }
    WriteProjectFile(project("Pad.tlw"), [](ProjectDocument& p) {
        MaterialRec& m = p.Materials[0];
        m.ItemQty = 1;
        m.Description = QStringLiteral("Chiller pad");
        m.Tax = 1;
        m.UnitCst = 70000000;
        m.SalePrice = 80000000;
        StoreMaterialTotals(p.Materials, p);
    });
    WriteProjectFile(project("Tower.tlw"), [](ProjectDocument& p) {
        p.SystemQuotes.TaxPercentage = 8.875;
        LaborListItem& l = p.Labor[0];
        l.QtyHrs = 1;
        l.LaborDescription = QStringLiteral("Crane and rigging");
        l.LaborPerHour = l.LaborCost = l.LaborPrice = 30000000;
        StoreLaborTotals(p);
    });
    WriteProjectFile(project("Campus.tlw"), [](ProjectDocument& p) {
        p.SystemQuotes.TaxPercentage = 8.875;
        p.CLGModelData[0].ModelNum = QStringLiteral("CH-7500");
        p.CLGModelData[0].ModelQty = 1;
        p.ModelInfo[0].CLGModelDealerCost = 70000000;
        p.ModelInfo[0].CLGSalePrice = 75000000;
        CalcModelLDPrices(p.ModelInfo[0]);
        StoreEquipmentTotals(p);
        TypeProfitPercent(p, 10);
    });
    use("ToolRefreshProjectList");

    const QString total = QStringLiteral("  A total can be at most $99,999,999.99.");
    const Paste cases[] = {
        {"system",
         projectPath("Chiller.tlw") << "Systems"
                                    << "System 1",
         nullptr, "ToolCopySelectedSystem", projectPath("Tower.tlw") << "Systems",
         "ToolPasteSelectedSystem",
         "Nothing was pasted into \"Tower.tlw\".  The total sale price would be $130,650,000.00." +
             total},
        {"material line", projectPath("Pad.tlw") << "Materials", "1 - Chiller pad",
         "ToolCopySelectedMaterialEntry", projectPath("Tower.tlw") << "Materials",
         "ToolPasteSelectedMaterialEntry",
         "Nothing was pasted into \"Tower.tlw\".  The total sale price would be $119,762,500.00." +
             total},
        {"system into a job with a profit",
         projectPath("Annex.tlw") << "Systems"
                                  << "System 1",
         nullptr, "ToolCopySelectedSystem", projectPath("Campus.tlw") << "Systems",
         "ToolPasteSelectedSystem",
         "Nothing was pasted into \"Campus.tlw\".  The total sale price would be $102,826,388.89." +
             total},
    };
    for (const Paste& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = project(c.target.value(c.target.size() - 2));
        const QByteArray stored = FileBytes(target);
        const qsizetype shown = script.messages().size();
        copyAndPaste(c);
        EXPECT_EQ(script.messages().mid(shown), QStringList{c.message});
        EXPECT_EQ(script.shown().back().icon, MsgIcon::Exclamation);
        EXPECT_EQ(FileBytes(target), stored);
    }
}

// A system or line pasted from a file that holds an amount beyond the largest
// amount comes in at $0.00, in the target file as in its totals, and the
// user is told which: the file never receives the figure. The message names
// the part pasted as what held the figure, and the target file only for what
// it held itself.
TEST_P(ExplorerCommandsWalk, APastedAmountBeyondTheLargestComesInAtZeroWithAWord)
{
    MessageScript script;
    WriteProjectFile(project("Chiller.tlw"), [](ProjectDocument& p) {
        p.CLGModelData[0].ModelNum = QStringLiteral("CH-1");
        p.CLGModelData[0].ModelQty = 1;
        p.ModelInfo[0].CLGModelDealerCost = 1000;
        p.ModelInfo[0].CLGSalePrice = 1500;
        MaterialRec& m = p.Materials[0];
        m.ItemQty = 1;
        m.Description = QStringLiteral("Chiller pad");
        m.UnitCst = 1000;
        m.SalePrice = 1500;
        for (const char* description : {"Crane lift", "Overtime"}) {
            LaborListItem& l = p.Labor[description[0] == 'C' ? 0 : 1];
            l.QtyHrs = 6;
            l.LaborDescription = QString::fromLatin1(description);
            l.LaborPerHour = 40;
            l.LaborCost = 240;
            l.LaborPrice = 300;
        }
    });
    RunOnFile(project("Chiller.tlw"),
              QStringLiteral("UPDATE ModelInfo SET CLGSalePrice = 1.5e8 WHERE SystemNumber = 1"));
    RunOnFile(project("Chiller.tlw"), QStringLiteral("UPDATE Materials SET SalePrice = 1.5e8"));
    RunOnFile(project("Chiller.tlw"),
              QStringLiteral("UPDATE Labor SET LaborPerHour = 1.5e8 "
                             "WHERE trim(LaborDescription) = 'Crane lift'"));
    RunOnFile(project("Chiller.tlw"), QStringLiteral("UPDATE Labor SET QtyHrs = 40000 "
                                                     "WHERE trim(LaborDescription) = 'Overtime'"));
    // The tower's first system is priced: the system pasted fills its second.
    WriteProjectFile(project("Tower.tlw"), [](ProjectDocument& p) {
        p.CLGModelData[0].ModelNum = QStringLiteral("AC-1");
        p.CLGModelData[0].ModelQty = 1;
        p.ModelInfo[0].CLGModelDealerCost = 800;
        p.ModelInfo[0].CLGSalePrice = 1200;
        StoreJobTotals(p);
    });
    // The pier's own line of $20.00 is stored at $120,000,000.
    WriteProjectFile(project("Pier.tlw"), [](ProjectDocument& p) {
        p.SystemQuotes.TaxPercentage = 0;
        p.Materials[0].ItemQty = 1;
        p.Materials[0].Description = QStringLiteral("Pier");
        p.Materials[0].UnitCst = 10;
        p.Materials[0].SalePrice = 20;
        StoreJobTotals(p);
    });
    RunOnFile(project("Pier.tlw"), QStringLiteral("UPDATE Materials SET SalePrice = 1.2e8"));
    use("ToolRefreshProjectList");

    const QString beyond =
        QStringLiteral(" holds amounts beyond the largest amount, $99,999,999.99.");
    const QString came = QStringLiteral("\n\nThese units and lines came in at $0.00:\n");
    const QString pad = QStringLiteral("The material entry \"Chiller pad\" pasted from "
                                       "\"Chiller.tlw\"") +
                        beyond;
    const Paste cases[] = {
        {"system",
         projectPath("Chiller.tlw") << "Systems"
                                    << "System 1",
         nullptr, "ToolCopySelectedSystem", projectPath("Tower.tlw") << "Systems",
         "ToolPasteSelectedSystem",
         "System 1 pasted from \"Chiller.tlw\"" + beyond + came +
             "the cooling unit \"CH-1\" of system 2 (sale price $150,000,000.00)"},
        {"material line", projectPath("Chiller.tlw") << "Materials", "1 - Chiller pad",
         "ToolCopySelectedMaterialEntry", projectPath("Tower.tlw") << "Materials",
         "ToolPasteSelectedMaterialEntry",
         pad + came + "material line 1 \"Chiller pad\" (sale price $150,000,000.00)"},
        {"labour line", projectPath("Chiller.tlw") << "Labor", "Crane lift",
         "ToolCopySelectedLaborEntry", projectPath("Tower.tlw") << "Labor",
         "ToolPasteSelectedLaborEntry",
         "The labor entry \"Crane lift\" pasted from \"Chiller.tlw\"" + beyond + came +
             "labor line 1 \"Crane lift\" (rate $150,000,000.00)"},
        // Set aside for its hours alone: the message names the hours' limit.
        {"labour hours", projectPath("Chiller.tlw") << "Labor", "Overtime",
         "ToolCopySelectedLaborEntry", projectPath("Tower.tlw") << "Labor",
         "ToolPasteSelectedLaborEntry",
         "The labor entry \"Overtime\" pasted from \"Chiller.tlw\" holds labor hours beyond the "
         "largest number of hours, 32,767." +
             came + "labor line 2 \"Overtime\" (40,000.0 hours at $40.00 an hour)"},
        // The target holds a figure beyond the limit of its own: each is
        // named with what held it.
        {"material line onto a file beyond the limit", projectPath("Chiller.tlw") << "Materials",
         "1 - Chiller pad", "ToolCopySelectedMaterialEntry", projectPath("Pier.tlw") << "Materials",
         "ToolPasteSelectedMaterialEntry",
         "The project \"" + project("Pier.tlw") + "\"" + beyond + "  " + pad + came +
             "material line 1 \"Pier\" (sale price $120,000,000.00)\nmaterial line 2 \"Chiller "
             "pad\" (sale price $150,000,000.00)\n\nThe rows and totals were worked out again "
             "from what was taken:\nthe total sale price: $20.00 in the file, now $0.00\nthe "
             "dealer cost of the Non-Tax Materials row: $10.00 in the file, now $0.00\nthe dealer "
             "override of the Non-Tax Materials row: $10.00 in the file, now $0.00\nthe sale price "
             "of the Non-Tax Materials row: $20.00 in the file, now $0.00\nthe list price of the "
             "Non-Tax Materials row: $20.00 in the file, now $0.00"},
    };
    for (const Paste& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype shown = script.messages().size();
        copyAndPaste(c);
        EXPECT_EQ(script.messages().mid(shown), QStringList{c.message});
    }
    const ProjectDocument tower = load(project("Tower.tlw"));
    EXPECT_EQ(tower.CLGModelData[1].ModelNum.trimmed(), QStringLiteral("CH-1"));
    EXPECT_EQ(tower.ModelInfo[1].CLGSalePrice, 0.0);
    EXPECT_EQ(tower.ModelInfo[0].CLGSalePrice, 1200.0);
    EXPECT_EQ(tower.Materials[0].Description.trimmed(), QStringLiteral("Chiller pad"));
    EXPECT_EQ(tower.Materials[0].SalePrice, 0.0);
    // The labour line keeps its hours, as File > Open keeps them, so the
    // target opened and saved keeps the line.
    EXPECT_EQ(tower.Labor[0].LaborDescription.trimmed(), QStringLiteral("Crane lift"));
    EXPECT_EQ(tower.Labor[0].QtyHrs, 6.0);
    EXPECT_EQ(tower.Labor[0].LaborPerHour, 0.0);
    ExpectTotalsDerivedFromLines(tower, "Tower.tlw");
    const ProjectDocument pier = load(project("Pier.tlw"));
    EXPECT_EQ(pier.Materials[1].Description.trimmed(), QStringLiteral("Chiller pad"));
    EXPECT_EQ(pier.Materials[0].SalePrice, 0.0);
    EXPECT_EQ(pier.Materials[1].SalePrice, 0.0);
    mdi->FileToOpen() = project("Tower.tlw");
    mdi->mnuFileOpen_Click();
    settle();
    ASSERT_EQ(gvProjectFileName, project("Tower.tlw"));
    mdi->ActiveBar_Click("ToolSave");
    settle();
    const ProjectDocument saved = load(project("Tower.tlw"));
    EXPECT_EQ(saved.Labor[0].LaborDescription.trimmed(), QStringLiteral("Crane lift"));
    EXPECT_EQ(saved.Labor[0].QtyHrs, 6.0);
}

// A file whose stored rows and totals cannot stand as they are is read as
// File > Open reads it: rows under lines that add up beyond the largest
// amount (written as $0.00 by the release before), a stored total of
// $500,000,000 over a Model row of as much, and a tax rate of 1,000,000 %
// are worked out again from the lines, the change is taken, and the message
// names what the file held.
TEST_P(ExplorerCommandsWalk, AFileWhoseRowsCannotStandIsWorkedOutAgainWithAWord)
{
    MessageScript script;
    // A cooling unit and a small taxed line of $15.00, priced.
    const auto unitAndSmallLine = [](ProjectDocument& p, Money cost, Money sale) {
        p.CLGModelData[0].ModelNum = QStringLiteral("AC-1");
        p.CLGModelData[0].ModelQty = 1;
        p.ModelInfo[0].CLGModelDealerCost = cost;
        p.ModelInfo[0].CLGSalePrice = sale;
        MaterialRec& m = p.Materials[0];
        m.ItemQty = 1;
        m.Description = QStringLiteral("Small");
        m.Tax = 1;
        m.UnitCst = 10;
        m.SalePrice = 15;
        CalcModelLDPrices(p.ModelInfo[0]);
        StoreJobTotals(p);
    };
    // A unit of $59.25 and the small line, taxed at 8.25 %: $80.38; then two
    // pads of $60,000,000 the rows do not hold.
    WriteProjectFile(project("Stale.tlw"), [&](ProjectDocument& p) {
        unitAndSmallLine(p, 40, 59.25);
        for (std::size_t k = 1; k < 3; ++k) {
            MaterialRec& m = p.Materials[k];
            m.ItemQty = 1;
            m.Description = QStringLiteral("Chiller pad %1").arg(k);
            m.UnitCst = 50000000;
            m.SalePrice = 60000000;
        }
    });
    WriteProjectFile(project("Unit.tlw"),
                     [&](ProjectDocument& p) { unitAndSmallLine(p, 1000, 1500); });
    RunOnFile(project("Unit.tlw"),
              QStringLiteral("UPDATE SystemQuotes SET ModelSalePrice = 5e8, TotalSalePrice = 5e8"));
    WriteProjectFile(project("Rate.tlw"),
                     [&](ProjectDocument& p) { unitAndSmallLine(p, 1000, 1500); });
    RunOnFile(project("Rate.tlw"), QStringLiteral("UPDATE SystemQuotes SET TaxPercentage = 1e6"));
    use("ToolRefreshProjectList");

    const QString head = QStringLiteral(
        "The project \"%1\" holds amounts beyond the largest amount, $99,999,999.99.\n\nThe "
        "rows and totals were worked out again from what was taken:\n");
    const struct
    {
        const char* file;
        bool paste; // else the small line is deleted
        QString message;
        const char* total;
    } cases[] = {
        // Every amount within the limit, only their sum beyond it.
        {"Stale.tlw", false,
         "The project \"" + project("Stale.tlw") + "\" holds rows that do not follow its units and lines, and units "
         "and lines that add up beyond the largest amount, $99,999,999.99.\n\nThe rows and "
         "totals were worked out again from what was taken:\nthe total sale price: $80.38 in "
         "the file, now $120,000,064.14\nthe dealer cost of the Non-Tax Materials row: $0.00 in "
         "the file, now $100,000,000.00\nthe dealer override of the Non-Tax Materials row: $0.00 "
         "in the file, now $100,000,000.00\nthe sale price of the Non-Tax Materials row: $0.00 in "
         "the file, now $120,000,000.00\nthe list price of the Non-Tax Materials row: $0.00 in "
         "the file, now $120,000,000.00\n\nLower or remove units and lines until the total sale "
         "price is at most $99,999,999.99.",
         "$120,000,064.14"},
        // Baker's labour line of $180.00 pasted beside the unit and the line,
        // all taxed: $1,695.00 and $139.84.
        {"Unit.tlw", true,
         head.arg(project("Unit.tlw")) +
             "the total sale price: $500,000,000.00 in the file, now $1,834.84\nthe sale price of "
             "the Model row: $500,000,000.00 in the file, now $1,500.00",
         "$1,834.84"},
        // The unit alone, untaxed: the tax rate a file holds beyond what the
        // tax-rate box takes comes in at 0 %, as File > Open takes it.
        {"Rate.tlw", false,
         "The project \"" + project("Rate.tlw") + "\" holds a tax rate that is not from 0% to less than "
         "100%.\n\nThe tax rate, 1,000,000.0%, came in at 0%.\n\nThe rows and totals were "
         "worked out again from what was taken:\nthe total sale price: $1,639.99 in the file, "
         "now $1,500.00\nthe tax: $124.99 in the file, now $0.00",
         "$1,500.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QString::fromLatin1(c.file);
        const QStringList messages = pasteDuctworkOrDelete(script, file, c.paste, "1 - Small");
        EXPECT_EQ(messages, QStringList{c.message});
        const ProjectDocument saved = load(project(file));
        EXPECT_EQ(FormatMoney(saved.SystemQuotes.TotalSalePrice), QLatin1String(c.total));
        EXPECT_LT(saved.SystemQuotes.TaxPercentage, 100.0);
        ExpectTotalsDerivedFromLines(saved, c.file);
    }
}

// A line pasted into a job whose total was typed over rows of nothing (a
// "Profit (%)" of 100, which prices no rows): the job keeps its total, and
// the user is told so.
TEST_P(ExplorerCommandsWalk, APasteThatKeepsTheTotalOfTheJobSaysSo)
{
    MessageScript script;
    WriteProjectFile(project("Gift.tlw"), [](ProjectDocument& p) {
        p.SystemQuotes.TotalSalePrice = 5000;
        p.SystemQuotes.TotalGrossMargin = 100;
    });
    use("ToolRefreshProjectList");
    select(projectPath("Baker.tlw") << "Labor");
    selectRow("Ductwork");
    use("ToolCopySelectedLaborEntry");
    select(projectPath("Gift.tlw") << "Labor");
    use("ToolPasteSelectedLaborEntry");
    EXPECT_EQ(items(explorer), (QStringList{"Ductwork", "Total:"}));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(
        "The job's Profit (%) of 100.0 cannot price its new figures.  The total sale price stays "
        "$5,000.00, a Profit (%) of "))
        << script.messages()[0].toStdString();
    EXPECT_EQ(load(project("Gift.tlw")).SystemQuotes.TotalSalePrice, 5000.0);
}

// A file whose rows follow its lines but whose tax, total or "Profit (%)"
// do not follow the rows (a total raised by $5,000,000, a tax raised by as
// much at a rate of 0 %, a "Profit (%)" of 50 over a total that is the rows)
// is read one way whichever way it comes in: File > Open, the explorer's
// Delete of a line and Import from TALLIX give the job the same figures, the
// tax from the rate, the total from the rows, tax and "Profit (%)", and the
// first two name each figure they changed.
TEST_P(ExplorerCommandsWalk, ATaxTotalOrProfitThatDoesNotFollowTheRowsIsReadOneWay)
{
    const struct
    {
        const char* name;
        const char* sql;
        const char* told;
    } cases[] = {
        {"a raised total", "UPDATE SystemQuotes SET TotalSalePrice = 5000060",
         "the total sale price: $5,000,060.00 in the file, now $60.00"},
        {"a raised tax",
         "UPDATE SystemQuotes SET TaxSalePrice = 5000000, TaxDealerCost = 5000000, "
         "TotalSalePrice = 5000060, TotalLDPrice = 5000060",
         "the total sale price: $5,000,060.00 in the file, now $60.00\nthe tax: $5,000,000.00 in "
         "the file, now $0.00"},
        {"a dropped profit", "UPDATE SystemQuotes SET TotalGrossMargin = 50",
         "the total sale price: $60.00 in the file, now $120.00"},
    };
    const QString path = project("Raised.tlw");
    // A taxed pad of $60 (cost $50) at a rate of 0 %, and a note of $0.00
    // to delete, at a "Profit (%)" of 0: $60.00.
    const auto write = [&](const char* sql) {
        QFile::remove(path);
        WriteProjectFile(path, [](ProjectDocument& p) {
            p.SystemQuotes.TaxPercentage = 0;
            const char* lines[] = {"Pad", "Note"};
            for (std::size_t k = 0; k < 2; ++k) {
                MaterialRec& m = p.Materials[k];
                m.ItemQty = 1;
                m.Tax = 1;
                m.Description = QString::fromLatin1(lines[k]);
            }
            p.Materials[0].UnitCst = 50;
            p.Materials[0].SalePrice = 60;
            StoreJobTotals(p);
        });
        RunOnFile(path, QString::fromLatin1(sql));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageScript script;
        const QString told = QStringLiteral("The project \"%1\" holds a tax, total or profit that "
                                            "does not follow its rows.\n\nThe rows and totals "
                                            "were worked out again from what was taken:\n%2")
                                 .arg(path, QLatin1String(c.told));

        write(c.sql);
        mdi->FileToOpen() = path;
        mdi->mnuFileOpen_Click();
        settle();
        ASSERT_EQ(gvProjectFileName, path);
        EXPECT_EQ(script.messages(),
                  QStringList{told + "\n\nThe file keeps what it holds until you save the "
                                     "project."});
        const SystemQuotesRec opened = SystemQuotes;
        EXPECT_TRUE(gvProjectChanged);
        script.answer(MsgResult::No);
        mdi->ActiveBar_Click("ToolClose");
        settle();
        ASSERT_FALSE(gvProjectOpen);

        use("ToolRefreshProjectList");
        EXPECT_EQ(pasteDuctworkOrDelete(script, "Raised.tlw", false, "1 - Note"),
                  QStringList{told});
        EXPECT_EQ(load(path).SystemQuotes, opened);

        write(c.sql);
        const qsizetype before = script.messages().size();
        mdi->ActiveBar_Click("ToolNew");
        settle();
        mdi->ActiveBar_Click("ToolImportFromTallix");
        settle();
        FormBase* dialog = loadedWindow("frmImportFromTallix");
        ASSERT_NE(dialog, nullptr);
        script.file(path);
        ClickAndSettle(dialog, "btnSelectProject");
        ClickAndSettle(dialog, "btnImport");
        EXPECT_EQ(script.messages().mid(before),
                  QStringList{
                      QStringLiteral("Import from Tallix Project \"%1\" complete.").arg(path)});
        EXPECT_EQ(SystemQuotes, opened);
        script.answer(MsgResult::No);
        mdi->ActiveBar_Click("ToolClose");
        settle();
        ASSERT_FALSE(gvProjectOpen);
    }
}

// Files whose rows do not follow their lines, every figure within the
// largest amount (RowsAstrayJob.h): the explorer's Delete of a line and a
// paste onto them read them as File > Open does, working the rows and
// totals out again and naming them, the job keeping its "Profit (%)"; the
// file written then opens without a word.
TEST_P(ExplorerCommandsWalk, RowsThatDoNotFollowTheLinesAreWorkedOutAgainWithAWord)
{
    MessageScript script;
    const struct
    {
        const char* file;
        RowsAstray kind;
        bool paste; // else the filter is deleted
    } cases[] = {
        {"Lowered delete.tlw", RowsAstray::Lowered, false},
        {"Lowered paste.tlw", RowsAstray::Lowered, true},
        {"Raised delete.tlw", RowsAstray::Raised, false},
        {"Raised paste.tlw", RowsAstray::Raised, true},
    };
    for (const auto& c : cases)
        WriteRowsAstrayJob(project(QString::fromLatin1(c.file)), c.kind);
    use("ToolRefreshProjectList");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QString::fromLatin1(c.file);
        const QStringList messages = pasteDuctworkOrDelete(script, file, c.paste, "1 - Filter");
        const ProjectDocument saved = load(project(file));
        const SystemQuotesRec& q = saved.SystemQuotes;
        ExpectTotalsDerivedFromLines(saved, c.file, 10.0);
        EXPECT_EQ(messages,
                  QStringList{QStringLiteral("The project \"%1\" holds rows that do not follow its "
                                             "units and lines.\n\nThe rows and totals were worked "
                                             "out again from what was taken:\nthe total sale "
                                             "price: $5,555,632.38 in the file, now %2\n")
                                  .arg(project(file), FormatMoney(q.TotalSalePrice)) +
                              RowsAstrayRedone(c.kind, FormatMoney(q.NonTaxDealerCost),
                                               FormatMoney(q.NonTaxSalePrice))});

        expectOpensWithoutAWord(script, project(file), q);
    }
}

// Files holding an amount beyond the largest amount: a cooling unit of
// $500,000,000, or a material line of $1,420,000,000, beside the line
// "Washer" of $12. The explorer's details pane shows the figures File > Open
// gives the job, and its Delete of the washer and a paste onto the file set
// aside what File > Open sets aside, in the file they write as in its
// totals, and say so as File > Open does: opened, the file written says
// nothing more.
TEST_P(ExplorerCommandsWalk, AFileBeyondTheLimitIsReadAsFileOpenReadsIt)
{
    MessageScript script;
    const struct
    {
        const char* file;
        const char* sql;
        const char* setAside;
        bool paste; // else the washer is deleted
        // The row the set-aside unit or line made: its cost and price in the
        // file, as File > Open reads it, and after the command.
        const char* row;
        const char* held[2];
        const char* read[2];
        const char* edited[2];
    } cases[] = {
        {"Big unit.tlw", "UPDATE ModelInfo SET CLGSalePrice = 5e8 WHERE SystemNumber = 1",
         "the cooling unit \"AC-1\" of system 1 (sale price $500,000,000.00)", false, "Model",
         {"$1,000.00", "$1,500.00"}, {"$0.00", "$0.00"}, {"$0.00", "$0.00"}},
        {"Big unit.tlw", "UPDATE ModelInfo SET CLGSalePrice = 5e8 WHERE SystemNumber = 1",
         "the cooling unit \"AC-1\" of system 1 (sale price $500,000,000.00)", true, "Model",
         {"$1,000.00", "$1,500.00"}, {"$0.00", "$0.00"}, {"$0.00", "$0.00"}},
        {"Big line.tlw",
         "UPDATE Materials SET SalePrice = 1.42e9 WHERE trim(Description) = 'Chiller pad'",
         "material line 2 \"Chiller pad\" (sale price $1,420,000,000.00)", false,
         "Non-Tax Materials", {"$1,010.00", "$1,512.00"}, {"$10.00", "$12.00"},
         {"$0.00", "$0.00"}},
        {"Big line.tlw",
         "UPDATE Materials SET SalePrice = 1.42e9 WHERE trim(Description) = 'Chiller pad'",
         "material line 2 \"Chiller pad\" (sale price $1,420,000,000.00)", true,
         "Non-Tax Materials", {"$1,010.00", "$1,512.00"}, {"$10.00", "$12.00"},
         {"$10.00", "$12.00"}},
    };
    // The lines naming the row the set-aside unit or line made, as it is now.
    const auto rowLines = [](const char* row, const char* const held[2],
                             const char* const now[2]) {
        return QStringLiteral("\nthe dealer cost of the %1 row: %2 in the file, now %4\nthe "
                              "dealer override of the %1 row: %2 in the file, now %4\nthe sale "
                              "price of the %1 row: %3 in the file, now %5\nthe list price of "
                              "the %1 row: %3 in the file, now %5")
            .arg(QLatin1String(row), QLatin1String(held[0]), QLatin1String(held[1]),
                 QLatin1String(now[0]), QLatin1String(now[1]));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.paste ? " paste" : " delete"));
        const QString file = QString::fromLatin1(c.file);
        const QString path = project(file);
        QFile::remove(path);
        // A unit of $1,500 and lines of $12 and $1,500, untaxed: $3,012.00.
        WriteProjectFile(path, [](ProjectDocument& p) {
            p.SystemQuotes.TaxPercentage = 0;
            p.CLGModelData[0].ModelNum = QStringLiteral("AC-1");
            p.CLGModelData[0].ModelQty = 1;
            p.ModelInfo[0].CLGModelDealerCost = 1000;
            p.ModelInfo[0].CLGSalePrice = 1500;
            CalcModelLDPrices(p.ModelInfo[0]);
            const struct
            {
                const char* description;
                Money cost;
                Money sale;
            } lines[] = {{"Washer", 10, 12}, {"Chiller pad", 1000, 1500}};
            for (std::size_t k = 0; k < 2; ++k) {
                p.Materials[k].ItemQty = 1;
                p.Materials[k].Description = QString::fromLatin1(lines[k].description);
                p.Materials[k].UnitCst = lines[k].cost;
                p.Materials[k].SalePrice = lines[k].sale;
            }
            StoreJobTotals(p);
        });
        RunOnFile(path, QString::fromLatin1(c.sql));
        use("ToolRefreshProjectList");

        // What File > Open makes of the file, and says.
        const auto [opened, said] = openAndClose(script, path);
        const QString read = QStringLiteral("holds amounts beyond the largest amount, "
                                            "$99,999,999.99.\n\nThese units and lines came in at "
                                            "$0.00:\n%1\n\nThe rows and totals were worked out "
                                            "again from what was taken:\nthe total sale price: "
                                            "$3,012.00 in the file, now ")
                                 .arg(QLatin1String(c.setAside));
        EXPECT_EQ(said,
                  QStringList{QStringLiteral("The project \"%1\" ").arg(path) + read + "$1,512.00" +
                              rowLines(c.row, c.held, c.read) +
                              "\n\nThe file keeps what it holds until you save the project."});

        // The details pane shows the job File > Open gives.
        select(projectPath(file));
        EXPECT_EQ(valueOf(explorer, "Total Sales Price:"), QStringLiteral("$1,512.00"));
        EXPECT_EQ(valueOf(explorer, "Total Profit:"), FormatMoney(opened.SystemQuotes.Profit));
        select(projectPath(file) << "Systems");
        EXPECT_EQ(valueOf(explorer, "Total Sales Price of All Models:"),
                  FormatMoney(opened.SystemQuotes.ModelSalePrice));
        select(projectPath(file) << "Materials");
        EXPECT_EQ(values(explorer),
                  (QStringList{FormatMoney(opened.Materials[0].SalePrice),
                               FormatMoney(opened.Materials[1].SalePrice),
                               FormatMoney(opened.SystemQuotes.NonTaxSalePrice)}));
        if (!c.paste) {
            for (int pass = 0; pass < 3; ++pass)
                settle();
            RenderWindow(explorer, QStringLiteral("explorer_%1_materials.png").arg(file));
        }

        const QStringList messages = pasteDuctworkOrDelete(script, file, c.paste, "1 - Washer");
        const ProjectDocument saved = load(path);
        // Baker's labour line of $180.00 pasted, or the washer deleted.
        const QString total = c.paste ? QStringLiteral("$1,692.00") : QStringLiteral("$1,500.00");
        EXPECT_EQ(FormatMoney(saved.SystemQuotes.TotalSalePrice), total);
        EXPECT_EQ(messages,
                  QStringList{QStringLiteral("The project \"%1\" ").arg(path) + read + total +
                              rowLines(c.row, c.held, c.edited)});
        ExpectTotalsDerivedFromLines(saved, c.file);
        EXPECT_EQ(saved.ModelInfo[0].CLGSalePrice, opened.ModelInfo[0].CLGSalePrice);
        for (const MaterialRec& line : saved.Materials) {
            if (line.Description.trimmed() == QLatin1String("Chiller pad"))
                EXPECT_EQ(line.SalePrice, opened.Materials[1].SalePrice);
        }

        expectOpensWithoutAWord(script, path, saved.SystemQuotes);
    }
}

// Files holding more lines than a project keeps (LinesBeyondKeptJob.h),
// read as File > Open reads them: the details pane lists the lines the job
// keeps, with its figures; a paste onto the file is refused, the job holding
// all the lines it keeps, and leaves the file as it was; the Delete of a
// line leaves the line beyond unread and says so as File > Open does, and
// the file it writes holds the lines kept, with their totals, and opens
// without a word.
TEST_P(ExplorerCommandsWalk, LinesBeyondThoseAProjectKeepsAreLeftUnreadWithAWord)
{
    MessageScript script;
    const QString file = QStringLiteral("Lines.tlw");
    const QString path = project(file);
    for (const LinesBeyond kind : {LinesBeyond::Materials, LinesBeyond::Labor}) {
        const bool materials = kind == LinesBeyond::Materials;
        SCOPED_TRACE(materials ? "materials" : "labour");
        QFile::remove(path);
        WriteLinesBeyondKeptJob(path, kind);
        use("ToolRefreshProjectList");

        // What File > Open makes of the file, and says.
        const Opened read = openAndClose(script, path);
        const SystemQuotesRec& opened = read.job.SystemQuotes;
        EXPECT_EQ(read.messages,
                  QStringList{LinesBeyondKeptMessage(path, kind) +
                              "\n\nThe file keeps what it holds until you save the project."});

        // The details pane shows the job File > Open gives.
        select(projectPath(file));
        EXPECT_EQ(valueOf(explorer, "Total Sales Price:"), FormatMoney(opened.TotalSalePrice));
        select(projectPath(file) << (materials ? "Materials" : "Labor"));
        const QStringList shown = values(explorer);
        EXPECT_EQ(shown.size(), (materials ? SavedMaterialLineCount : SavedLaborRowCount) + 1);
        EXPECT_EQ(shown.value(shown.size() - 1),
                  FormatMoney(materials ? opened.NonTaxSalePrice : opened.LaborSalePrice));

        // A paste finds the job full.
        const QByteArray held = FileBytes(path);
        EXPECT_EQ(pasteOrDelete(script, file, kind, true, QString()),
                  QStringList{QStringLiteral("\"Lines.tlw\" already holds %1 %2 lines, as many as "
                                             "a project keeps: no line was pasted.")
                                  .arg(materials ? SavedMaterialLineCount : SavedLaborRowCount)
                                  .arg(QLatin1String(materials ? "material" : "labor"))});
        EXPECT_EQ(FileBytes(path), held);

        // The first line deleted: $1.19 or $4.00 less.
        EXPECT_EQ(pasteOrDelete(script, file, kind, false, materials ? "1 - Line 1" : "Crew 1"),
                  QStringList{LinesBeyondKeptMessage(project(file), kind)});
        const ProjectDocument saved = load(path);
        EXPECT_EQ(LinesInFile(path, kind),
                  (materials ? SavedMaterialLineCount : SavedLaborRowCount) - 1);
        EXPECT_EQ(FormatMoney(saved.SystemQuotes.TotalSalePrice),
                  materials ? QStringLiteral("$1,188.81") : QStringLiteral("$56.00"));
        ExpectTotalsDerivedFromLines(saved, "Lines.tlw");

        expectOpensWithoutAWord(script, path, saved.SystemQuotes);
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, ExplorerCommandsWalk, ::testing::Values(Band::Toolbar, Band::Popup),
                         [](const ::testing::TestParamInfo<Band>& info) {
                             return info.param == Band::Toolbar ? "Toolbar" : "RightClickBand";
                         });
