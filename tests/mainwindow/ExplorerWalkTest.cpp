// The project explorer as the user reaches it: opened at start-up and by the
// main window's command, a project opened by a double click (with both
// settings of the option), and the tree following the project's life cycle:
// saved under another name, closed, opened again, with a second explorer
// window open beside the first; closed with Esc and with the window manager.

#include "../explorer/ExplorerFixtures.h"
#include "../explorer/ExplorerTreeClicks.h"
#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "ToolTipShown.h"

#include "dialogs/OptionsModel.h"
#include "explorer/ExplorerLayout.h"
#include "explorer/frmExplorer.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/frmMDI.h"
#include "pricing/JobTotals.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/FormBase.h"
#include "ui/Twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <memory>

namespace {

void select(frmExplorer* explorer, const QStringList& path)
{
    QTreeWidget* tree = explorer->projectTree();
    QTreeWidgetItem* node = findNode(tree, path);
    ASSERT_NE(node, nullptr) << path.join('/').toStdString();
    clickNode(tree, node);
    ASSERT_EQ(tree->currentItem(), node);
}

void doubleClick(frmExplorer* explorer, const QString& name)
{
    QTreeWidgetItem* node = findNode(explorer->projectTree(), projectPath(name));
    ASSERT_NE(node, nullptr) << name.toStdString();
    doubleClickNode(explorer->projectTree(), node);
    settle();
}

// The list lays itself out in passes of the event loop.
void render(frmExplorer* explorer, const QString& name)
{
    for (int pass = 0; pass < 3; ++pass)
        settle();
    RenderWindow(explorer, name);
}

class ExplorerWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
        WriteProjectFile(gvProjectsDirectory + "Baker Street.tlw", [](ProjectDocument& p) {
            PricedProject(p, QStringLiteral("Baker Street Retrofit"));
            p.GPDProjectFormat.DesignedBy = QStringLiteral("M. Hudson");
            p.GPDProjectFormat.Date = QStringLiteral("3/14/2024");
            p.CLGModelData[1].Manuf = QStringLiteral("Frostel");
            p.CLGModelData[1].ModelType = QStringLiteral("Heat Pump");
            p.CLGModelData[1].ModelQty = 1;
            p.CLGModelData[1].ModelDesc = QStringLiteral("3 ton split heat pump");
            p.CLGModelData[1].Cap = 36000;
            p.CLGModelData[1].EFF = 16;
            p.HTGModelData[1].ModelNum = QStringLiteral("AH-36");
            p.HTGModelData[1].Manuf = QStringLiteral("Frostel");
            p.HTGModelData[1].ModelType = QStringLiteral("Air Handler");
            p.HTGModelData[1].ModelQty = 1;
            p.HTGModelData[1].Cap = 34000;
            p.HTGModelData[1].EFF = 9.5F;
            p.WHModelData[1].ModelNum = QStringLiteral("WH-50");
            p.WHModelData[1].Manuf = QStringLiteral("Frostel");
            p.WHModelData[1].ModelType = QStringLiteral("Gas");
            p.WHModelData[1].ModelQty = 1;
            p.WHModelData[1].StorVol = 50;
            p.WHModelData[1].EFF = 0.67F;
            const struct
            {
                int qty;
                const char* description;
                float price;
                int accessory;
            } lines[] = {{2, "Line set 3/8 x 3/4", 184.0F, 0},
                         {1, "Condensate pump", 96.5F, 0},
                         {40, "Flex duct 8in", 312.0F, 0},
                         {1, "WiFi thermostat", 249.0F, 1}};
            int i = 0;
            for (const auto& line : lines) {
                MaterialRec& m = p.Materials[static_cast<std::size_t>(i++)];
                m.ItemQty = qint16(line.qty);
                m.Description = QString::fromLatin1(line.description);
                m.SalePrice = line.price;
                m.Accessory = qint16(line.accessory);
            }
            p.Labor[0].QtyHrs = 6;
            p.Labor[0].LaborDescription = QStringLiteral("Install heat pump");
            p.Labor[0].LaborPrice = 540;
            StoreJobTotals(p);
        });
        WriteProjectFile(gvProjectsDirectory + "Clinic.tlw", [](ProjectDocument& p) {
            p.GPDProjectFormat.Title = QStringLiteral("Clinic annex");
            p.ModelInfo[0].HTGSalePrice = 3100;
        });
        WriteProjectFile(gvProjectsDirectory + "Duplex.tlw");
        WriteFile(gvProjectsDirectory + "notes.txt", "call back on Friday");

        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
};

} // namespace

TEST_F(ExplorerWalk, OpensAtStartAndFromTheMainWindowsCommand)
{
    // "Show Explorer at Startup" is set when it was never stored.
    QPointer<frmExplorer> explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(explorer->parentWidget());
    ASSERT_NE(frame, nullptr) << "a child of the main window";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), QRect(TwipsToPixelsX(1000), TwipsToPixelsY(1000),
                                       TwipsToPixelsX(6500), TwipsToPixelsY(6500)));
    EXPECT_NE(findNode(explorer->projectTree(), projectPath("Baker Street.tlw")), nullptr);
    EXPECT_EQ(findNode(explorer->projectTree(), projectPath("notes.txt")), nullptr);

    // Moved, then closed with Esc: the placement is kept.
    frame->setGeometry(QRect(30, 20, TwipsToPixelsX(8000), TwipsToPixelsY(6000)));
    settle();
    QTest::keyClick(explorer->projectTree(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(explorer);
    EXPECT_EQ(mainExplorer(), nullptr);

    // The command opens it again where it was; a second command brings the
    // same window forward.
    mdi->ActiveBar_Click("ToolProjectExplorer");
    settle();
    explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);
    frame = qobject_cast<QMdiSubWindow*>(explorer->parentWidget());
    EXPECT_EQ(frame->pos(), QPoint(30, 20));
    EXPECT_NEAR(frame->width(), TwipsToPixelsX(8000), 1);
    mdi->ActiveBar_Click("ToolProjectExplorer");
    settle();
    EXPECT_EQ(frmExplorer::OpenWindows().size(), 1);
    EXPECT_EQ(mdi->mdiArea()->activeSubWindow(), frame);

    // The window manager's close box.
    frame->close();
    settle();
    EXPECT_FALSE(explorer);

    // Without the option the next start shows no explorer.
    RegistryOptions::SetShowExplorerAtStartup(0);
    CloseWithoutSaving(mdi);
    mdi = std::make_unique<frmMDI>(std::make_unique<ProgramProjectStore>());
    mdi->show();
    MessageScript script;
    LoadMainWindow(*mdi);
    settle();
    EXPECT_EQ(mainExplorer(), nullptr);
}

TEST_F(ExplorerWalk, TheTreeFollowsTheProjectThroughItsLifeCycle)
{
    MessageScript script;
    QPointer<frmExplorer> explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);
    const QString baker = gvProjectsDirectory + "Baker Street.tlw";

    // The pictures of a project, a System node and the materials, in a
    // window made wider than it first opens.
    explorer->parentWidget()->resize(TwipsToPixelsX(10000), TwipsToPixelsY(6500));
    select(explorer, projectPath("Baker Street.tlw"));
    EXPECT_EQ(detail(explorer, "Title:"), "Baker Street Retrofit");
    EXPECT_EQ(detail(explorer, "Status:"), "Not Open");
    render(explorer, "explorer_project.png");
    select(explorer, projectPath("Baker Street.tlw") << "Systems"
                                                     << "System 2");
    EXPECT_EQ(explorer->rows().size(), 21u);
    render(explorer, "explorer_system.png");
    select(explorer, projectPath("Baker Street.tlw") << "Materials");
    EXPECT_EQ(detail(explorer, "Total:"), "$592.50");
    render(explorer, "explorer_materials.png");

    // A double click opens the project in the main window; the tree is
    // built again, with no node selected.
    doubleClick(explorer, "Baker Street.tlw");
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(gvProjectFileName, baker);
    EXPECT_EQ(mdi->windowTitle(), "Tallix - BAKER STREET.TLW");
    EXPECT_EQ(explorer->projectTree()->currentItem(), nullptr);
    EXPECT_TRUE(explorer->rows().empty());
    select(explorer, projectPath("Baker Street.tlw"));
    EXPECT_EQ(detail(explorer, "Status:"), "Open");
    EXPECT_EQ(detail(explorer, "TMP File Exists:"), "Yes");
    EXPECT_FALSE(explorer->tool("ToolDeleteSelectedProject")->isEnabled())
        << "the open project cannot be deleted";
    EXPECT_TRUE(explorer->tool("ToolCopySelectedProject")->isEnabled());

    // With the option set to expand, a double click only expands.
    mdi->ActiveBar_Click("ToolOptions");
    settle();
    FormBase* options = loadedWindow("frmOptions");
    ASSERT_NE(options, nullptr);
    ClickAndSettle(options, "optExpandProject");
    ClickAndSettle(options, "cmdOKButton");
    doubleClick(explorer, "Clinic.tlw");
    EXPECT_EQ(gvProjectFileName, baker);
    EXPECT_TRUE(findNode(explorer->projectTree(), projectPath("Clinic.tlw"))->isExpanded());

    // An unsaved change does not show; the saved file's values do.
    mdi->ActiveBar_Click("ToolGPD");
    settle();
    FormBase* gpd = loadedWindow("frmGPD");
    ASSERT_NE(gpd, nullptr);
    auto* title = gpd->findChild<QLineEdit*>("txtProjectTitle");
    ASSERT_NE(title, nullptr);
    title->setFocus(Qt::OtherFocusReason);
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Baker Street, phase 2"));
    settle();
    select(explorer, projectPath("Baker Street.tlw"));
    EXPECT_EQ(detail(explorer, "Title:"), "Baker Street Retrofit");

    // A second explorer window beside the first.
    QPointer<frmExplorer> second = new frmExplorer;
    frmExplorer::ShowExplorer(second);
    settle();
    ASSERT_EQ(frmExplorer::OpenWindows().size(), 2);

    // Saved under another name: both trees show the new file, open.
    const QString renamed = gvProjectsDirectory + "Baker Street phase 2.tlw";
    script.file(renamed);
    mdi->ActiveBar_Click("ToolSaveAs");
    settle();
    ASSERT_EQ(gvProjectFileName, renamed);
    for (frmExplorer* window : {explorer.data(), second.data()}) {
        select(window, projectPath("Baker Street phase 2.tlw"));
        EXPECT_EQ(detail(window, "Title:"), "Baker Street, phase 2");
        EXPECT_EQ(detail(window, "Status:"), "Open");
        select(window, projectPath("Baker Street.tlw"));
        EXPECT_EQ(detail(window, "Status:"), "Not Open");
        EXPECT_EQ(detail(window, "TMP File Exists:"), "No");
    }

    // Closed: nothing is open any more.
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_EQ(mdi->windowTitle(), "Tallix");
    select(explorer, projectPath("Baker Street phase 2.tlw"));
    EXPECT_EQ(detail(explorer, "Status:"), "Not Open");
    // Its working copy went with it.
    EXPECT_EQ(detail(explorer, "TMP File Exists:"), "No");
    EXPECT_TRUE(explorer->tool("ToolDeleteSelectedProject")->isEnabled());

    // Opened again with the Open command.
    mdi->FileToOpen() = renamed;
    mdi->ActiveBar_Click("ToolOpen");
    settle();
    ASSERT_EQ(mdi->windowTitle(), "Tallix - BAKER STREET PHASE 2.TLW");
    select(second, projectPath("Baker Street phase 2.tlw"));
    EXPECT_EQ(detail(second, "Status:"), "Open");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();

    // The window manager closes the second window; the first stays.
    second->parentWidget()->close();
    settle();
    EXPECT_FALSE(second);
    EXPECT_EQ(frmExplorer::OpenWindows(), QList<frmExplorer*>{explorer.data()});
}

// The title names the file whose details the explorer shows, and no file
// while it shows none: it once kept the last project file selected while the
// nodes of another file, a folder, or a tree built anew for the project the
// main window opened were shown.
TEST_F(ExplorerWalk, TheTitleNamesTheFileWhoseDetailsAreShown)
{
    MessageScript script;
    QPointer<frmExplorer> explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);
    const struct
    {
        QStringList node;
        const char* title;
    } steps[] = {
        {projectPath("Clinic.tlw"), "Exploring - Clinic.tlw"},
        {projectPath("Duplex.tlw") << "Materials", "Exploring - Duplex.tlw"},
        {projectPath("Baker Street.tlw") << "Systems"
                                         << "System 2",
         "Exploring - Baker Street.tlw"},
        {{"Corvane Software", "TALLIX Projects"}, "Project Explorer"},
        {projectPath("Clinic.tlw") << "Footnotes", "Exploring - Clinic.tlw"},
        {{"Corvane Software"}, "Project Explorer"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.node.join('/').toStdString());
        select(explorer, step.node);
        EXPECT_EQ(explorer->windowTitle(), step.title);
    }

    // Another project opened in the main window: the tree is built anew with
    // no node selected.
    select(explorer, projectPath("Clinic.tlw"));
    mdi->FileToOpen() = gvProjectsDirectory + "Duplex.tlw";
    mdi->ActiveBar_Click("ToolOpen");
    settle();
    ASSERT_EQ(gvProjectFileName, gvProjectsDirectory + "Duplex.tlw");
    EXPECT_EQ(explorer->projectTree()->currentItem(), nullptr);
    EXPECT_EQ(explorer->windowTitle(), "Project Explorer");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

// The tree and the title name a project file as it is named: a line break
// in the name shows as a blank, a direction override does not turn it
// around, and a "[*]" stays (it is not taken for the mark of unsaved
// changes); a name the tree cuts is named whole, as it shows, in its
// tooltip. The node still stands for its file: it keeps its place when the
// tree is built anew, and a double click opens the file. Maximised, the
// explorer's title is in the main window's title bar.
TEST_F(ExplorerWalk, TheTreeAndTheTitleNameTheFileAsItIsNamed)
{
    const QString longStem(120, QLatin1Char('W'));
    const struct
    {
        const char* name;
        QString file;
        QString shown;
    } cases[] = {
        {"a line break", "Two\nLines.tlw", "Two Lines.tlw"},
        {"a direction override", QChar(0x202E) + QStringLiteral("Boiler.tlw"), "Boiler.tlw"},
        {"a right-to-left mark", QStringLiteral("Attic") + QChar(0x200F) + QStringLiteral(".tlw"),
         "Attic.tlw"},
        {"the mark of unsaved changes", "Job [*].tlw", "Job [*].tlw"},
        {"a long name cut", "Cut\r\n" + longStem + ".tlw", "Cut  " + longStem + ".tlw"},
    };
    for (const auto& c : cases)
        WriteProjectFile(gvProjectsDirectory + c.file);
    frmExplorer::RebuildAll();
    settle();
    MessageScript script;
    QPointer<frmExplorer> explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);
    QTreeWidget* tree = explorer->projectTree();
    auto* frame = qobject_cast<QMdiSubWindow*>(explorer->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showMaximized();
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidgetItem* node = findNode(tree, projectPath(c.file));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(0), c.shown);
        select(explorer, projectPath(c.file));
        ASSERT_NE(mdi->windowHandle(), nullptr);
        EXPECT_EQ(mdi->windowHandle()->title(), "Tallix - [Exploring - " + c.shown + "]");
        EXPECT_EQ(detail(explorer, "Filename:"), gvProjectsDirectory + c.file);

        // Built anew, the tree selects the same node.
        select(explorer, projectPath(c.file) << "Materials");
        explorer->RebuildKeepingSelection();
        settle();
        QTreeWidgetItem* materials = tree->currentItem();
        ASSERT_NE(materials, nullptr);
        ASSERT_NE(materials->parent(), nullptr);
        EXPECT_EQ(frmExplorer::NodeName(materials->parent()), c.file);
    }

    // The long name is cut by the tree, and named in its tooltip as shown.
    QTreeWidgetItem* cut = findNode(tree, projectPath(cases[4].file));
    ASSERT_NE(cut, nullptr);
    const QPoint at = textPoint(tree, cut);
    ASSERT_LT(tree->viewport()->width(),
              QFontMetrics(tree->font()).horizontalAdvance(cases[4].shown));
    EXPECT_EQ(ShowToolTip(tree->viewport(), at).text.trimmed(), cases[4].shown);

    // A double click opens the file of the name.
    doubleClick(explorer, cases[0].file);
    EXPECT_EQ(gvProjectFileName, gvProjectsDirectory + cases[0].file);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

// A change saved under the project's own name shows at once in the tree and
// in the project's details, as the file now holds it.
TEST_F(ExplorerWalk, ASavedChangeShowsInTheExplorer)
{
    MessageScript script;
    QPointer<frmExplorer> explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);
    doubleClick(explorer, "Clinic.tlw");
    ASSERT_EQ(gvProjectFileName, gvProjectsDirectory + "Clinic.tlw");
    EXPECT_EQ(findNode(explorer->projectTree(), projectPath("Clinic.tlw") << "Systems"
                                                                          << "System 2"),
              nullptr);

    mdi->ActiveBar_Click("ToolGPD");
    settle();
    TypeInto(loadedWindow("frmGPD"), "txtProjectTitle", "Clinic annex, west wing");
    ModelInfo[1].CLGSalePrice = 2400;
    mdi->ActiveBar_Click("ToolSave");
    settle();
    ASSERT_FALSE(gvProjectChanged);

    select(explorer, projectPath("Clinic.tlw"));
    EXPECT_EQ(detail(explorer, "Title:"), "Clinic annex, west wing");
    EXPECT_EQ(detail(explorer, "Status:"), "Open");
    EXPECT_NE(findNode(explorer->projectTree(), projectPath("Clinic.tlw") << "Systems"
                                                                          << "System 2"),
              nullptr);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

// The folder: project files among other files, names with several
// dots and in capitals, files that are no project, and more names than a
// listing holds.
TEST_F(ExplorerWalk, AFolderOfManyKindsOfFiles)
{
    MessageScript script;
    for (const char* name : {"a.tlw", "b.tlw", "JOB.TLW", "my.job.tlw", "gone.tlw"})
        WriteProjectFile(gvProjectsDirectory + name);
    WriteFile(gvProjectsDirectory + "a.tmp");
    WriteFile(gvProjectsDirectory + "empty.tlw");
    WriteFile(gvProjectsDirectory + "broken.tlw", "no database");
    for (int i = 0; i < 350; ++i)
        WriteFile(gvProjectsDirectory + QStringLiteral("p%1.tlw").arg(i, 3, 10, QLatin1Char('0')));
    frmExplorer::RebuildAll();
    QPointer<frmExplorer> explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);

    // The first 300 names of the folder: its 12 named files and p000 to
    // p287; 10 of the named ones are project files.
    QTreeWidgetItem* folder =
        findNode(explorer->projectTree(), {"Corvane Software", "TALLIX Projects"});
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->childCount(), 298);
    EXPECT_NE(findNode(explorer->projectTree(), projectPath("p287.tlw")), nullptr);
    EXPECT_EQ(findNode(explorer->projectTree(), projectPath("p288.tlw")), nullptr);
    EXPECT_EQ(findNode(explorer->projectTree(), projectPath("a.tmp")), nullptr);

    // Files that cannot be read show empty values, each its own.
    QFile::remove(gvProjectsDirectory + "gone.tlw");
    for (const char* name : {"empty.tlw", "broken.tlw", "gone.tlw"}) {
        select(explorer, projectPath(name));
        EXPECT_EQ(detail(explorer, "Filename:"), gvProjectsDirectory + name);
        EXPECT_EQ(detail(explorer, "Title:"), "") << name;
        EXPECT_EQ(detail(explorer, "Total Sales Price:"), "") << name;
        QTreeWidgetItem* systems =
            findNode(explorer->projectTree(), projectPath(name) << "Systems");
        ASSERT_NE(systems, nullptr);
        EXPECT_EQ(systems->childCount(), 0) << name;
    }
    EXPECT_EQ(detail(explorer, "Size:"), "");

    // A name in capitals is no project for the double click.
    doubleClick(explorer, "JOB.TLW");
    EXPECT_FALSE(gvProjectOpen);

    // my.job.tlw opens, and its working copy is my.job.tlw.tmp; one left
    // over by an earlier version as my.job.tmp, which no other project file
    // beside it can have had, is offered by that name and goes with the
    // answer.
    ASSERT_TRUE(
        QFile::copy(gvProjectsDirectory + "my.job.tlw", gvProjectsDirectory + "my.job.tmp"));
    QStringList asked;
    mdi->setTempFileAsker([&asked](const QString& caption) {
        asked << caption;
        return TempFileChoice::Discard;
    });
    doubleClick(explorer, "my.job.tlw");
    EXPECT_EQ(asked, QStringList{"Temporary File Detected:  my.job.TMP"});
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(gvProjectFileName, gvProjectsDirectory + "my.job.tlw");
    EXPECT_FALSE(QFile::exists(gvProjectsDirectory + "my.job.tmp"));
    EXPECT_TRUE(QFile::exists(gvProjectsDirectory + "my.job.tlw.tmp"));
    select(explorer, projectPath("my.job.tlw"));
    EXPECT_EQ(detail(explorer, "Status:"), "Open");
    EXPECT_EQ(detail(explorer, "TMP File Exists:"), "Yes");
    QTreeWidgetItem* node = findNode(explorer->projectTree(), projectPath("my.job.tlw"));
    EXPECT_EQ(node->text(0), "my.job.tlw");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}
