#pragma once

// Figures typed in two halves into a box of each kind of job window, opened
// through the main window: between the halves the focus goes away from the
// box and comes back to it (the program's window deactivated and activated
// again, a menu or pop-up closed), and the figure the job takes as the box is
// left is the whole one.

#include "MainWindowSession.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "settings/Globals.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <utility>
#include <vector>

// A box of a job window and a figure typed into it in two halves.
struct HalfTypedFigure
{
    const char* name;
    const char* tool; // the toolbar command that opens the window
    const char* form;
    std::vector<std::pair<const char*, const char*>> before; // boxes typed and left first
    const char* box;
    const char* first;
    const char* second;
    double (*kept)(const ProjectDocument&); // where the job keeps the figure
    double whole;
};

// One box of each way the windows select a box's text as the user goes to
// it: the water heater window, a labour line, a material line, the price
// summary's Model row and the general data window.
inline const std::vector<HalfTypedFigure>& HalfTypedFigures()
{
    static const std::vector<HalfTypedFigure> figures = {
        {"the water heater's price",
         "ToolHotWater",
         "frmWHInfo",
         {},
         "txtPrice",
         "9",
         "70",
         [](const ProjectDocument& job) -> double { return job.ModelInfo[0].WHSalePrice; },
         970},
        {"a labour line's price",
         "ToolLaborCosts",
         "frmLaborCosts",
         {{"txtQtyHrs_0", "4"}, {"txtLaborPerHour_0", "45"}},
         "txtLaborPrice_0",
         "2",
         "75",
         [](const ProjectDocument& job) -> double { return job.Labor[0].LaborPrice; },
         275},
        {"a material line's price",
         "ToolMaterialCosts",
         "frmMatCosts",
         {{"txtItemQty_0", "2"}},
         "txtSalePrice_0",
         "3",
         "00",
         [](const ProjectDocument& job) -> double {
             for (const MaterialRec& line : job.Materials)
                 if (line.ItemQty > 0)
                     return line.SalePrice;
             return -1;
         },
         300},
        {"the summary's Model row",
         "ToolSystemQuotes",
         "frmSumModelData",
         {},
         "txtModelSalePrice",
         "1600",
         "00",
         [](const ProjectDocument& job) -> double { return job.SystemQuotes.ModelSalePrice; },
         160000},
        {"the general data window's labour rate",
         "ToolGPD",
         "frmGPD",
         {},
         "txtLaborRate",
         "5",
         "5",
         [](const ProjectDocument& job) -> double { return job.GPDProjectFormat.LaborRate; },
         55},
    };
    return figures;
}

// A cooling unit of $150,000 (cost $100,000) and a water heater of $1,000
// (cost $600), opened from the file `name`; the figure's window opened by its
// toolbar command, the boxes it needs typed and left, the main window
// active. Returns the window.
inline FormBase* OpenForHalfTypedFigure(frmMDI& mdi, const HalfTypedFigure& figure,
                                        const QString& name)
{
    OpenUnitsJob(mdi, gvProjectsDirectory + name,
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                  {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
    FormBase* window = OpenByTool(mdi, figure.tool, figure.form);
    EXPECT_NE(window, nullptr) << figure.form;
    if (!window)
        return nullptr;
    for (const auto& [box, keys] : figure.before)
        TypeInto(window, box, QString::fromLatin1(keys));
    mdi.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mdi));
    return window;
}

// The user goes to the box with Tab, as into any box, and types the first
// half of the figure, which replaces what the box showed.
inline QLineEdit* TypeFirstHalf(FormBase* window, const HalfTypedFigure& figure)
{
    QLineEdit* box = LineBox(window, figure.box);
    if (!box)
        return nullptr;
    box->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), box->text()) << "a box gone to selects its text";
    QTest::keyClicks(box, QString::fromLatin1(figure.first));
    settle();
    EXPECT_EQ(box->text(), QString::fromLatin1(figure.first));
    return box;
}

// Back in the box, the user types the second half and leaves the box with
// Tab: the job and the saved file hold the whole figure, and nothing was
// said.
inline void TypeSecondHalfAndSave(frmMDI& mdi, MessageScript& script, QLineEdit* box,
                                  const HalfTypedFigure& figure)
{
    ASSERT_EQ(QApplication::focusWidget(), box) << "the focus is back in the box";
    EXPECT_EQ(box->text(), QString::fromLatin1(figure.first));
    QTest::keyClicks(box, QString::fromLatin1(figure.second));
    EXPECT_EQ(box->text(), QString::fromLatin1(figure.first) + QString::fromLatin1(figure.second));
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_EQ(figure.kept(gvProject), figure.whole);
    EXPECT_EQ(figure.kept(SavedSilently(mdi, script, gvProjectFileName)), figure.whole);
    EXPECT_EQ(script.messages(), QStringList{});
}

// A title of the main window's menu bar, by what it shows ("Help").
inline QAction* MenuTitle(frmMDI& mdi, const QString& shown)
{
    for (QAction* title : mdi.menuBar()->actions())
        if (MenuShows(title->text()) == shown)
            return title;
    ADD_FAILURE() << "no menu " << shown.toStdString();
    return nullptr;
}

// Clicks a title of the main window's menu bar.
inline void ClickMenuTitle(frmMDI& mdi, const QString& shown)
{
    QAction* title = MenuTitle(mdi, shown);
    if (!title)
        return;
    QMenuBar* bar = mdi.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    settle();
}
