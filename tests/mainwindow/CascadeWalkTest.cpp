// Window > Cascade through the main window: every shown child window keeps
// its own size, or as much of it as the area leaves below and beside its
// corner, each corner a title bar lower than the one behind, down the area's
// upper half and again from its top; the project explorer comes back at the
// next start at the size it had.

#include "MainWindowSession.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "explorer/frmExplorer.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

QMdiArea* mdiArea(frmMDI& mdi)
{
    auto* area = mdi.findChild<QMdiArea*>();
    EXPECT_NE(area, nullptr);
    return area;
}

QMdiSubWindow* frameOf(QWidget* form)
{
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

} // namespace

TEST_F(MainWindowWalk, CascadeKeepsEachWindowUsableAndTheExplorerComesBackItsSize)
{
    MessageScript script;
    OpenUnitsJob(*mdi, gvProjectsDirectory + "Cascade.tlw",
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                  {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
    ASSERT_NE(OpenByTool(*mdi, "ToolGPD", "frmGPD"), nullptr);
    ASSERT_NE(OpenPriceSummary(*mdi), nullptr);
    ASSERT_NE(OpenByTool(*mdi, "ToolHotWater", "frmWHInfo"), nullptr);
    mdi->ActiveBar_Click(QStringLiteral("ToolProjectExplorer"));
    settle();
    QMdiSubWindow* explorer = frameOf(mainExplorer());
    ASSERT_NE(explorer, nullptr);
    QMdiArea* area = mdiArea(*mdi);
    ASSERT_NE(area, nullptr);

    std::map<QMdiSubWindow*, QSize> own;
    for (QMdiSubWindow* child : area->subWindowList())
        if (child->isVisible() && !child->isMinimized())
            own[child] = child->size();
    ASSERT_GE(own.size(), 4u);
    const QSize explorerSize = explorer->size();

    mdi->ActiveBar_Click(QStringLiteral("ToolCascade"));
    settle();

    const QSize room = area->viewport()->size();
    std::vector<int> tops;
    for (const auto& [child, size] : own) {
        SCOPED_TRACE(child->widget()->objectName().toStdString());
        const QRect placed = child->geometry();
        EXPECT_EQ(placed.width(), std::min(size.width(), room.width() - placed.x()));
        EXPECT_EQ(placed.height(), std::min(size.height(), room.height() - placed.y()));
        EXPECT_GT(child->widget()->height(), placed.height() / 2) << "shrunk to its title bar";
        EXPECT_EQ(placed.x(), placed.y());
        tops.push_back(placed.y());
    }
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(std::unique(tops.begin(), tops.end()), tops.end()) << "two windows on one corner";
    EXPECT_EQ(explorer->size(), explorerSize);

    // The next start shows the explorer as it opens.
    restart();
    LoadMainWindow(*mdi);
    settle();
    QMdiSubWindow* again = frameOf(mainExplorer());
    ASSERT_NE(again, nullptr);
    // Kept in twips: a pixel either way.
    EXPECT_NEAR(again->width(), explorerSize.width(), 1);
    EXPECT_NEAR(again->height(), explorerSize.height(), 1);
}

// Cascaded in a main window made small, more windows than the area's upper
// half has corners for: the corners go down the upper half a title bar at a
// time and start again at the top, so each window has at least half the area
// below its corner (or its own height).
TEST_F(MainWindowWalk, CascadeStartsAgainAtTheTopOnceTheCornersReachTheMiddle)
{
    MessageScript script;
    OpenUnitsJob(*mdi, gvProjectsDirectory + "Many.tlw",
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                  {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
    for (const auto& [tool, form] :
         {std::pair{"ToolGPD", "frmGPD"}, std::pair{"ToolSystemQuotes", "frmSumModelData"},
          std::pair{"ToolHotWater", "frmWHInfo"}, std::pair{"ToolFootnotes", "frmFootnotes"},
          std::pair{"ToolMaterialCosts", "frmMatCosts"},
          std::pair{"ToolLaborCosts", "frmLaborCosts"},
          std::pair{"ToolReportOptions", "frmReportOptions"},
          std::pair{"ToolPreview", "frmPreview"}})
        ASSERT_NE(OpenByTool(*mdi, tool, form), nullptr) << tool;
    mdi->ActiveBar_Click(QStringLiteral("ToolProjectExplorer"));
    settle();
    ASSERT_NE(mainExplorer(), nullptr);
    mdi->resize(1024, 420);
    settle();
    QMdiArea* area = mdiArea(*mdi);
    ASSERT_NE(area, nullptr);
    std::map<QMdiSubWindow*, QSize> own;
    for (QMdiSubWindow* child : area->subWindowList())
        if (child->isVisible() && !child->isMinimized())
            own[child] = child->size();

    mdi->ActiveBar_Click(QStringLiteral("ToolCascade"));
    settle();

    const QSize room = area->viewport()->size();
    std::vector<int> tops;
    for (const auto& [child, size] : own)
        tops.push_back(child->y());
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    ASSERT_GE(tops.size(), 2u);
    const int step = tops[1] - tops[0];
    ASSERT_GT(step, 0);
    const int corners = std::max(room.height() / 2 / step, 1);
    ASSERT_GT(int(own.size()), corners) << "too few windows to reach the middle";
    EXPECT_EQ(int(tops.size()), corners) << "every corner of the upper half taken, none below";
    for (const auto& [child, size] : own) {
        SCOPED_TRACE(child->widget()->objectName().toStdString());
        const QRect placed = child->geometry();
        EXPECT_EQ(placed.x(), placed.y());
        EXPECT_EQ(placed.y() % step, 0);
        EXPECT_LE(placed.y() + step, room.height() / 2) << "its title bar below the middle";
        EXPECT_GE(placed.height(), std::min(size.height(), room.height() / 2));
    }
}
