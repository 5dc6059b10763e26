// The explorer window on its own: its controls, the tree's events, the
// splitter, the placement it keeps and several windows side by side. The
// way from the main window is walked in tests/mainwindow.

#include "explorer/ExplorerHooks.h"
#include "explorer/ExplorerLayout.h"
#include "explorer/ExplorerTools.h"
#include "explorer/frmExplorer.h"

#include "dialogs/OptionsModel.h"
#include "settings/Globals.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/Twips.h"

#include "ExplorerFixtures.h"
#include "ExplorerTreeClicks.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "ToolTipShown.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Runs pending events and then the deletions asked for with deleteLater, which processEvents does
// not carry out by itself when no event loop is running. Tests call it before they look at the
// effect of opening, resizing or closing a window.
void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList detailItems(const frmExplorer& window)
{
    QStringList items;
    for (const DetailRow& row : window.rows())
        items << row.item;
    return items;
}

// A tool without an action is reported as a failure, and the null check then lets the loop go on
// to the remaining keys.
QStringList enabledSelectionTools(const frmExplorer& window)
{
    QStringList on;
    for (const QString& key : ExplorerTools::SelectionTools()) {
        const QAction* tool = window.tool(key);
        EXPECT_NE(tool, nullptr) << key.toStdString();
        if (tool && tool->isEnabled())
            on << key;
    }
    return on;
}

class ExplorerWindowTest : public TallixTest
{
protected:
    void SetUp() override
    {
        ExplorerHooks() = {};
        WriteProjectFile(gvProjectsDirectory + "a.tlw",
                         [](ProjectDocument& p) { PricedProject(p, QStringLiteral("Alpha")); });
        WriteProjectFile(gvProjectsDirectory + "b.tlw");
    }
    void TearDown() override
    {
        // Windows a test left open are unloaded and their pending deletions run before the hooks
        // are emptied, so no window carries over into the next test.
        for (frmExplorer* window : frmExplorer::OpenWindows())
            window->Unload();
        settle();
        ExplorerHooks() = {};
    }

    // The window has no parent and no owner in the test. It goes away when it is closed, or at the
    // latest through TearDown.
    frmExplorer* open()
    {
        auto* window = new frmExplorer;
        frmExplorer::ShowExplorer(window);
        settle();
        return window;
    }
};

} // namespace

TEST_F(ExplorerWindowTest, OpensWithTheTreeAndNoNodeSelected)
{
    frmExplorer* window = open();
    EXPECT_EQ(window->windowTitle(), "Project Explorer");
    QTreeWidget* list = window->detailsList();
    EXPECT_EQ(list->headerItem()->text(0), "Item");
    EXPECT_EQ(list->headerItem()->text(1), "Value");
    EXPECT_FALSE(list->isHeaderHidden());
    EXPECT_EQ(window->projectTree()->currentItem(), nullptr);
    EXPECT_TRUE(enabledSelectionTools(*window).isEmpty());
    for (const char* key : {"ToolRefreshProjectList", "ToolExploreWithWinExplorer", "ToolHelp"}) {
        ASSERT_NE(window->tool(key), nullptr) << key;
        EXPECT_TRUE(window->tool(key)->isEnabled()) << key;
    }
    QTreeWidgetItem* folder =
        findNode(window->projectTree(), {"Corvane Software", "TALLIX Projects"});
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->isExpanded());
    // The two children are the files SetUp wrote. The folder starts expanded, while the projects
    // in it start collapsed.
    ASSERT_EQ(folder->childCount(), 2);
    EXPECT_FALSE(folder->child(0)->isExpanded());
    // One action per tool, in the toolbar and in the pop-up band alike.
    EXPECT_TRUE(window->popupBand()->actions().contains(window->tool("ToolCopySelectedSystem")));
    EXPECT_TRUE(window->toolbar()->actions().contains(window->tool("ToolCopySelectedSystem")));
    // A window of its own takes the stored placement: 1000, 1000, 6500 by 6500 twips.
    EXPECT_EQ(window->size(), QSize(TwipsToPixelsX(6500), TwipsToPixelsY(6500)));
}

TEST_F(ExplorerWindowTest, TheSelectedNodeGivesTheDetailsAndTheTools)
{
    frmExplorer* window = open();
    QTreeWidget* tree = window->projectTree();
    QTreeWidgetItem* project = findNode(tree, projectPath("a.tlw"));
    ASSERT_NE(project, nullptr);
    clickNode(tree, project);
    EXPECT_EQ(tree->currentItem(), project);
    // A project gives eleven rows, the second of which holds the title. The details list must show
    // as many rows as the window keeps.
    EXPECT_EQ(window->rows().size(), 11u);
    ASSERT_EQ(window->detailsList()->topLevelItemCount(), 11);
    EXPECT_EQ(window->detailsList()->topLevelItem(1)->text(1), "Alpha");
    EXPECT_EQ(window->windowTitle(), "Exploring - a.tlw");
    // Nothing has been copied yet, so only the four project tools are on and no paste.
    EXPECT_EQ(enabledSelectionTools(*window).size(), 4);

    // A System node: the caption stays, the system tools follow.
    project->setExpanded(true);
    ASSERT_GT(project->childCount(), 0);
    QTreeWidgetItem* systems = project->child(0);
    systems->setExpanded(true);
    ASSERT_GE(systems->childCount(), 2);
    tree->setCurrentItem(systems->child(1));
    // PricedProject sets prices at the zero-based indexes 1 and 3, which are systems 2 and 4.
    // Systems without a price get no node here, so System 4 is the second child.
    EXPECT_EQ(systems->child(1)->text(0), "System 4");
    EXPECT_EQ(window->rows().size(), 14u);
    EXPECT_EQ(window->windowTitle(), "Exploring - a.tlw");
    ASSERT_NE(window->tool("ToolCopySelectedSystem"), nullptr);
    EXPECT_TRUE(window->tool("ToolCopySelectedSystem")->isEnabled());
    // A node inside a project still answers with the path of the project's file.
    EXPECT_EQ(window->selectedNodePath(), gvProjectsDirectory + "a.tlw");

    // Collapsing the project while its system is selected selects the project.
    project->setExpanded(false);
    // The rows drop from 14 back to 11 and the system tool goes off, so a selection moved by
    // collapsing updates the window just as a click does.
    EXPECT_EQ(tree->currentItem(), project);
    EXPECT_EQ(window->rows().size(), 11u);
    EXPECT_FALSE(window->tool("ToolCopySelectedSystem")->isEnabled());

    // The root: the maker's rows, every selection tool off.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(detailItems(*window),
              (QStringList{"Address:", "City:", "Technical Support:", "Fax:"}));
    EXPECT_TRUE(enabledSelectionTools(*window).isEmpty());

    // A selected row keeps what it stands for.
    QTreeWidgetItem* folder = findNode(tree, {"Corvane Software", "TALLIX Projects"});
    ASSERT_NE(folder, nullptr);
    tree->setCurrentItem(folder);
    // The folder's rows follow the order of the file names, so the second row stands for b.tlw.
    window->detailsList()->setCurrentItem(window->detailsList()->topLevelItem(1));
    ASSERT_TRUE(window->selectedRow());
    EXPECT_EQ(window->selectedRow()->path, gvProjectsDirectory + "b.tlw");

    // A click on the selected node reads the file again.
    WriteFile(gvProjectsDirectory + "c.tlw");
    // The folder is already the current node, so the click changes no selection; the new row shows
    // that the click alone is enough to read the folder again.
    clickNode(tree, folder);
    EXPECT_EQ(detailItems(*window), (QStringList{"a.tlw", "b.tlw", "c.tlw"}));
}

// A value read from the file shows in its row's tooltip as it is: a title
// that reads as markup shows its characters, not a picture.
TEST_F(ExplorerWindowTest, AValueShowsInItsTooltipAsItIs)
{
    // Shown as rich text, this title would become an image 2000 wide. The size limits below catch
    // that even if the tooltip's text compares equal.
    const QString title = QStringLiteral("<img src=x width=2000>");
    WriteProjectFile(gvProjectsDirectory + "t.tlw",
                     [&title](ProjectDocument& p) { PricedProject(p, title); });
    frmExplorer* window = open();
    QTreeWidget* tree = window->projectTree();
    QTreeWidgetItem* project = findNode(tree, projectPath("t.tlw"));
    ASSERT_NE(project, nullptr);
    clickNode(tree, project);
    QTreeWidget* list = window->detailsList();
    ASSERT_GE(list->topLevelItemCount(), 2);
    QTreeWidgetItem* row = list->topLevelItem(1);
    ASSERT_EQ(row->text(1), title);
    // The point lies four pixels inside the value column at the top of the row, so the tooltip
    // asked for is that of the value and not of the label.
    const ToolTipShown tip =
        ShowToolTip(list->viewport(), list->visualItemRect(row).topLeft() +
                                          QPoint(list->columnViewportPosition(1) + 4, 4));
    EXPECT_EQ(tip.text, title);
    EXPECT_LT(tip.size.width(), 400);
    EXPECT_LT(tip.size.height(), 100);
}

TEST_F(ExplorerWindowTest, ARightClickSelectsTheNodeUnderTheMouseAndPopsUpTheBand)
{
    frmExplorer* window = open();
    QTreeWidget* tree = window->projectTree();
    QTreeWidgetItem* a = findNode(tree, projectPath("a.tlw"));
    QTreeWidgetItem* b = findNode(tree, projectPath("b.tlw"));
    ASSERT_TRUE(a && b);
    // Another project is selected first, so that the move to b.tlw can only come from the right
    // click.
    tree->setCurrentItem(a);
    window->tvProjects_MouseDown(textPoint(tree, b));
    EXPECT_EQ(tree->currentItem(), b);
    EXPECT_EQ(window->windowTitle(), "Exploring - b.tlw");
    ASSERT_FALSE(window->rows().empty());
    EXPECT_EQ(window->rows().front().value, gvProjectsDirectory + "b.tlw");
    EXPECT_TRUE(window->popupBand()->isVisible());
    // The menu is closed here so that it does not stay up after the test.
    window->popupBand()->close();
}

TEST_F(ExplorerWindowTest, ADoubleClickOpensOrExpandsAsTheOptionSays)
{
    QStringList opened;
    // The hook only records the path, so the test can count openings without a main window.
    ExplorerHooks().openProject = [&opened](const QString& path) { opened << path; };
    frmExplorer* window = open();
    QTreeWidget* tree = window->projectTree();
    QTreeWidgetItem* a = findNode(tree, projectPath("a.tlw"));
    ASSERT_NE(a, nullptr);
    tree->setCurrentItem(a);

    doubleClickNode(tree, a);
    settle();
    EXPECT_EQ(opened, QStringList{gvProjectsDirectory + "a.tlw"});
    // With the option on, the double click goes to opening the project and the tree's own
    // expanding must not happen as well.
    EXPECT_FALSE(a->isExpanded());

    RegistryOptions::SetDoubleClickOpensProject(false);
    doubleClickNode(tree, a);
    settle();
    // The count stays at one from the first double click: with the option off nothing is opened.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(a->isExpanded()) << "the tree's own expanding";

    // Other nodes never open anything.
    RegistryOptions::SetDoubleClickOpensProject(true);
    ASSERT_GT(a->childCount(), 0);
    tree->setCurrentItem(a->child(0));
    // The handler returns false when it opened nothing, both for a node inside a project and for
    // no node at all.
    EXPECT_FALSE(window->tvProjects_DblClick());
    tree->setCurrentItem(nullptr);
    EXPECT_FALSE(window->tvProjects_DblClick());
    // Pending events run before the last count, so an opening that was only queued would show up
    // too.
    settle();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ExplorerWindowTest, TheSplitterAndTheWidthKeepTheirLimits)
{
    frmExplorer* window = open();
    QWidget* grip = window->findChild<QWidget*>("imgSplitter");
    QWidget* bar = window->findChild<QWidget*>("picSplitter");
    ASSERT_TRUE(grip && bar);

    window->imgSplitter_MouseDown();
    EXPECT_TRUE(bar->isVisible());
    // The move is far past the left edge. While dragging, the bar stops at 500 twips; on release
    // the splitter takes its own stricter limit, so the tree ends up 1500 twips wide.
    window->imgSplitter_MouseMove(-100000);
    EXPECT_EQ(bar->x(), TwipsToPixelsX(500));
    window->imgSplitter_MouseUp();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(window->projectTree()->width(), TwipsToPixelsX(1500));

    window->imgSplitter_MouseDown();
    // The offset counts from where the grip now stands, so 200 pixels to the right of 1500 twips
    // is expected. The tolerance of 2 covers rounding between twips and pixels.
    window->imgSplitter_MouseMove(PixelsToTwipsX(200));
    window->imgSplitter_MouseUp();
    EXPECT_EQ(window->projectTree()->width(), grip->x());
    EXPECT_NEAR(grip->x(), TwipsToPixelsX(1500) + 200, 2);

    // Twenty pixels is below the least width, so the window must widen itself again to 3000 twips,
    // and the list must still end inside it.
    window->resize(20, window->height());
    settle();
    EXPECT_EQ(window->width(), TwipsToPixelsX(3000));
    EXPECT_LE(window->detailsList()->geometry().right(), window->width());
}

TEST_F(ExplorerWindowTest, ClosingKeepsThePlacementAndTheViewMode)
{
    frmExplorer* window = open();
    window->setGeometry(QRect(QPoint(40, 30), QSize(TwipsToPixelsX(7200), TwipsToPixelsY(5400))));
    settle();
    window->close();
    settle();
    const ExplorerLayout::Placement stored = ExplorerLayout::ReadPlacement();
    // The size goes from twips to whole pixels and back. At 96 dots per inch a pixel is 15 twips,
    // so the tolerance of 20 allows for a little more than one pixel of rounding.
    EXPECT_NEAR(stored.width, 7200, 20);
    EXPECT_NEAR(stored.height, 5400, 20);
    EXPECT_EQ(ProgramRegistrySettings::GetSetting("Settings", "ViewMode"), "3");

    // The next window opens at that place and size.
    frmExplorer* next = open();
    // The stored size is rounded to whole twips before it is converted, and the new window must
    // match it to the pixel.
    EXPECT_EQ(next->size(),
              QSize(TwipsToPixelsX(qRound(stored.width)), TwipsToPixelsY(qRound(stored.height))));
}

TEST_F(ExplorerWindowTest, SeveralWindowsAreRebuiltTogether)
{
    // A QPointer turns null when its window is deleted, which lets the end of the test see the
    // deletion without touching a dangling pointer.
    QPointer<frmExplorer> first = open();
    QPointer<frmExplorer> second = open();
    EXPECT_EQ(frmExplorer::OpenWindows().size(), 2);
    // Both windows select the root, which gives four rows, so that the rebuild has a selection and
    // rows to clear in each.
    first->projectTree()->setCurrentItem(first->projectTree()->topLevelItem(0));
    second->projectTree()->setCurrentItem(second->projectTree()->topLevelItem(0));
    EXPECT_EQ(second->rows().size(), 4u);

    WriteProjectFile(gvProjectsDirectory + "new.tlw");
    // The file was written after both trees were built. One static call has to bring it into each
    // window, and it leaves both without a selection.
    frmExplorer::RebuildAll();
    for (frmExplorer* window : {first.data(), second.data()}) {
        EXPECT_EQ(window->projectTree()->currentItem(), nullptr);
        EXPECT_TRUE(window->rows().empty());
        EXPECT_NE(
            findNode(window->projectTree(), {"Corvane Software", "TALLIX Projects", "new.tlw"}),
            nullptr);
    }

    // Closing one window deletes only that one and takes it off the list of open windows; the
    // other stays.
    first->close();
    settle();
    EXPECT_FALSE(first);
    EXPECT_EQ(frmExplorer::OpenWindows(), QList<frmExplorer*>{second.data()});
}
