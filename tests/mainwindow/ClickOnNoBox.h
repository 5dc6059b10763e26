#pragma once

// A figure or a text half typed into a box of each job window, and a click
// between the halves that lands on no box: the window's title bar, a label,
// an empty part of its panel, its scroll bar, the main window's background
// or status bar. Shared by the walks offscreen and on an X desktop.

#include "MainWindowSession.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The windows of a job that take a figure or a text.
enum class EntryWindow
{
    Summary,
    Detail,
    Heater,
    Misc,
    Material,
    Labour,
    General
};

// A box of a job window, what is typed into it in two halves, and where the
// job keeps it.
struct HalfTypedEntry
{
    const char* name;
    EntryWindow window;
    std::vector<std::pair<const char*, const char*>> before; // boxes typed and left first
    const char* box;
    const char* first;
    const char* second;
    std::function<QString(const ProjectDocument&)> kept;
    const char* whole;
};

inline QString Figure(double value)
{
    return QString::number(value, 'f', 2);
}

// A figure box of every job window, and the text boxes of a labour line and
// the general data window.
inline const std::vector<HalfTypedEntry>& HalfTypedEntries()
{
    static const std::vector<HalfTypedEntry> entries = {
        {"the summary's Model row",
         EntryWindow::Summary,
         {},
         "txtModelSalePrice",
         "1600",
         "00",
         [](const ProjectDocument& job) { return Figure(job.SystemQuotes.ModelSalePrice); },
         "160000.00"},
        {"the detail window's cooling price",
         EntryWindow::Detail,
         {},
         "txtCLGSalePrice",
         "15",
         "1000",
         [](const ProjectDocument& job) { return Figure(job.ModelInfo[0].CLGSalePrice); },
         "151000.00"},
        {"the water heater's price",
         EntryWindow::Heater,
         {},
         "txtPrice",
         "9",
         "70",
         [](const ProjectDocument& job) { return Figure(job.ModelInfo[0].WHSalePrice); },
         "970.00"},
        {"the misc window's cooling height",
         EntryWindow::Misc,
         {},
         "txtCLGHT",
         "3",
         "6",
         [](const ProjectDocument& job) { return Figure(job.CLGModelData[0].Height); },
         "36.00"},
        {"a material line's price",
         EntryWindow::Material,
         {{"txtItemQty_1", "2"}},
         "txtSalePrice_1",
         "3",
         "00",
         [](const ProjectDocument& job) {
             for (const MaterialRec& line : job.Materials)
                 if (line.ItemQty > 0)
                     return Figure(line.SalePrice);
             return QString();
         },
         "300.00"},
        {"a labour line's price",
         EntryWindow::Labour,
         {{"txtQtyHrs_0", "4"}, {"txtLaborPerHour_0", "45"}},
         "txtLaborPrice_0",
         "2",
         "75",
         [](const ProjectDocument& job) { return Figure(job.Labor[0].LaborPrice); },
         "275.00"},
        {"a labour line's description",
         EntryWindow::Labour,
         {{"txtQtyHrs_0", "4"}},
         "txtLaborDesc_0",
         "Remove old ",
         "furnace",
         [](const ProjectDocument& job) { return job.Labor[0].LaborDescription.trimmed(); },
         "Remove old furnace"},
        {"the general data window's labour rate",
         EntryWindow::General,
         {},
         "txtLaborRate",
         "5",
         "5",
         [](const ProjectDocument& job) { return Figure(job.GPDProjectFormat.LaborRate); },
         "55.00"},
        {"the general data window's comment",
         EntryWindow::General,
         {},
         "txtProjectComment",
         "Back door ",
         "code 1234",
         [](const ProjectDocument& job) { return job.GPDProjectFormat.Comment.trimmed(); },
         "Back door code 1234"},
    };
    return entries;
}

// The job window, opened the way the user opens it: the summary, water
// heater, material, labour and general data windows by their toolbar
// commands, the detail window by the summary's command, the misc window by
// the detail window's.
inline FormBase* OpenJobWindow(frmMDI& mdi, EntryWindow window)
{
    switch (window) {
    case EntryWindow::Summary:
        return OpenPriceSummary(mdi);
    case EntryWindow::Detail: {
        FormBase* sum = OpenPriceSummary(mdi);
        if (!sum)
            return nullptr;
        ClickAndSettle(sum, "btnDetailedModelData");
        return loadedWindow("frmDetailModelData");
    }
    case EntryWindow::Heater:
        return OpenByTool(mdi, "ToolHotWater", "frmWHInfo");
    case EntryWindow::Misc: {
        FormBase* detail = OpenJobWindow(mdi, EntryWindow::Detail);
        if (!detail)
            return nullptr;
        ClickAndSettle(detail, "btnMiscModelData");
        return loadedWindow("frmMisModelData");
    }
    case EntryWindow::Material:
        return OpenByTool(mdi, "ToolMaterialCosts", "frmMatCosts");
    case EntryWindow::Labour:
        return OpenByTool(mdi, "ToolLaborCosts", "frmLaborCosts");
    case EntryWindow::General:
        return OpenByTool(mdi, "ToolGPD", "frmGPD");
    }
    return nullptr;
}

// A text box's caret and selection as the user sees them.
struct Caret
{
    int position = 0;
    bool selection = false;
    bool operator==(const Caret&) const = default;
};

inline Caret CaretOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return {line->cursorPosition(), line->hasSelectedText()};
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return {plain->textCursor().position(), plain->textCursor().hasSelection()};
    return {};
}

inline QString TextOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    return QString();
}

// A unit job opened from the file `name` (a cooling unit of $150,000, cost
// $100,000, and a water heater of $1,000, cost $600), the entry's window
// opened, smaller than its content so that its scroll bars show, the boxes
// it needs typed and left; then the user goes to the entry's box with Tab
// and types the first half. Returns the box. `beforeTyping` runs once the
// window is open, before the user goes to the box.
inline QWidget* TypeFirstPart(frmMDI& mdi, const HalfTypedEntry& entry, const QString& name,
                              FormBase*& window, const std::function<void()>& beforeTyping = {})
{
    OpenUnitsJob(mdi, gvProjectsDirectory + name,
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                  {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
    window = OpenJobWindow(mdi, entry.window);
    EXPECT_NE(window, nullptr) << entry.name;
    if (!window)
        return nullptr;
    for (const auto& [box, keys] : entry.before)
        TypeInto(window, box, QString::fromLatin1(keys));
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        frame->showNormal();
        frame->move(20, 20);
        frame->resize(std::min(frame->width(), 560), std::min(frame->height(), 420));
    }
    if (beforeTyping)
        beforeTyping();
    mdi.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mdi));
    auto* box = window->findChild<QWidget*>(QString::fromLatin1(entry.box));
    EXPECT_NE(box, nullptr) << entry.box;
    if (!box)
        return nullptr;
    box->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(box->hasFocus()) << entry.box;
    QTest::keyClicks(box, QString::fromLatin1(entry.first));
    settle();
    EXPECT_EQ(TextOf(box), QString::fromLatin1(entry.first));
    return box;
}

// Where a click lands that is no box, as a widget and a point of it.
struct NoBoxSpot
{
    QWidget* widget = nullptr;
    QPoint at;
};

// What the user clicks between the halves.
enum class NoBox
{
    TitleBar,
    Label,
    Panel,
    ScrollBar,
    Background,
    StatusBar
};

inline const char* NoBoxName(NoBox place)
{
    switch (place) {
    case NoBox::TitleBar:
        return "its title bar";
    case NoBox::Label:
        return "a label";
    case NoBox::Panel:
        return "an empty part of its panel";
    case NoBox::ScrollBar:
        return "its scroll bar";
    case NoBox::Background:
        return "the main window's background";
    case NoBox::StatusBar:
        return "the main window's status bar";
    }
    return "";
}

// A point of a widget that the user sees, away from its edges.
inline std::optional<QPoint> SeenPoint(QWidget* widget)
{
    const QRect seen = widget->visibleRegion().boundingRect();
    if (seen.width() < 4 || seen.height() < 4)
        return std::nullopt;
    return seen.center();
}

// The spot of `place` for the window; a null widget when the window has none.
inline NoBoxSpot FindNoBoxSpot(frmMDI& mdi, FormBase* window, NoBox place)
{
    switch (place) {
    case NoBox::TitleBar: {
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (!frame)
            return {};
        const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
        return {frame, QPoint(frame->width() / 3, height / 2)};
    }
    case NoBox::Label:
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty())
                if (const auto at = SeenPoint(label))
                    return {label, *at};
        }
        return {};
    case NoBox::Panel: {
        // A point of the window where the user sees a frame or panel.
        for (int y = 8; y < window->height(); y += 9) {
            for (int x = 8; x < window->width(); x += 9) {
                QWidget* under = window->childAt(x, y);
                if (!under)
                    continue;
                const QByteArray kind = under->metaObject()->className();
                if (kind == "QFrame" || kind == "QWidget" || kind == "QGroupBox")
                    return {under, under->mapFrom(window, QPoint(x, y))};
            }
        }
        return {};
    }
    case NoBox::ScrollBar:
        for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
            // A box's own scroll bar is the box's.
            QWidget* owner = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
            if (!bar->isVisible() || qobject_cast<QPlainTextEdit*>(owner))
                continue;
            // The arrow that moves its view by a step.
            const bool vertical = bar->orientation() == Qt::Vertical;
            return {bar, vertical ? QPoint(bar->width() / 2, bar->height() - 4)
                                  : QPoint(bar->width() - 4, bar->height() / 2)};
        }
        return {};
    case NoBox::Background: {
        QWidget* area = mdi.mdiArea()->viewport();
        const QPoint corner(area->width() - 6, area->height() - 6);
        return {area->childAt(corner) ? nullptr : area, corner};
    }
    case NoBox::StatusBar:
        return {mdi.statusBar(), QPoint(mdi.statusBar()->width() / 2, 6)};
    }
    return {};
}

// Back in the box, the rest is typed and the box left with Tab: the job and
// the saved file hold the whole entry, and nothing was said.
inline void TypeRestAndSave(frmMDI& mdi, MessageScript& script, QWidget* box,
                            const HalfTypedEntry& entry)
{
    ASSERT_EQ(QApplication::focusWidget(), box) << "the focus is in the box";
    QTest::keyClicks(box, QString::fromLatin1(entry.second));
    EXPECT_EQ(TextOf(box), QString::fromLatin1(entry.first) + QString::fromLatin1(entry.second));
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_EQ(entry.kept(gvProject), QString::fromLatin1(entry.whole));
    EXPECT_EQ(entry.kept(SavedSilently(mdi, script, gvProjectFileName)),
              QString::fromLatin1(entry.whole));
    EXPECT_EQ(script.messages(), QStringList{});
}
