#pragma once

// A figure or a text half typed into a box of each job window, and a click
// between the halves that lands on no box: the window's title bar, a label,
// an empty part of its panel, each part of every scroll bar, the main
// window's background or status bar; or on another job window, which comes
// forward. Shared by the walks offscreen and on an X desktop.

#include "MainWindowSession.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "richtext/RtfReader.h"
#include "ui/FieldHelpers.h"
#include "values/Values.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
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
    General,
    Footnotes,
    ReportOptions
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
    // What the box needs in the window before the user goes to it: its page
    // of tabs shown, its line chosen.
    std::function<void(FormBase*)> ready = {};
};

// The user's click at a point of a widget, as the window system delivers it:
// to the window the widget is in, which gives the focus the click gives and,
// for the right button, the widget's context menu event.
inline void UserClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseClick(window, button, {}, window->mapFromGlobal(widget->mapToGlobal(at)));
}

// The user's drag with the left button from one point of a widget to another.
inline void UserDrag(QWidget* widget, QPoint from, QPoint to)
{
    QWindow* window = widget->window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, window->mapFromGlobal(widget->mapToGlobal(from)));
    QTest::mouseMove(window, window->mapFromGlobal(widget->mapToGlobal((from + to) / 2)));
    QTest::mouseMove(window, window->mapFromGlobal(widget->mapToGlobal(to)));
    QTest::mouseRelease(window, Qt::LeftButton, {}, window->mapFromGlobal(widget->mapToGlobal(to)));
}

// A tab of a window's tabs clicked by the user, found by what it shows.
inline void ClickTab(QWidget* window, const char* shown)
{
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->isVisible() &&
                bar->tabText(i).remove(QLatin1Char('&')) == QLatin1String(shown)) {
                UserClick(bar, bar->tabRect(i).center());
                settle();
                return;
            }
        }
    }
    ADD_FAILURE() << "no tab " << shown;
}

// Short lines, more than a text box of a window shows at once.
inline QString ManyLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// The job's texts that the windows show in boxes with scroll bars, each
// longer than its box, and one footnote without text yet.
inline void LongTextsAndAFootnote(ProjectDocument& job)
{
    job.GPDProjectFormat.Comment = ManyLines(20);
    job.GPDClientFormat.Comment = ManyLines(20);
    job.GPDCompanyFormat.Comment = ManyLines(20);
    job.WHModelData[0].Notes = ManyLines(20);
    job.CLGModelData[0].Notes = ManyLines(20);
    job.HTGModelData[0].Notes = ManyLines(20);
    job.FootNotes = {{QStringLiteral("Terms"), QString()}, {}};
    job.NumOfFootnotes = 1;
}

// The footnote's text in a window's box of footnotes: its line chosen.
inline void ChooseFirstFootnote(FormBase* window)
{
    QListWidget* list = nullptr;
    for (auto* shown : window->findChildren<QListWidget*>(QStringLiteral("lstSelectedFootnotes"))) {
        if (shown->isVisible())
            list = shown;
    }
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(0);
    settle();
    QTextEdit* box = nullptr;
    for (auto* shown : window->findChildren<QTextEdit*>(QStringLiteral("rtxtFootnoteText"))) {
        if (shown->isVisible())
            box = shown;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEnabled());
}

inline QString FootnoteText(const ProjectDocument& job)
{
    return RtfToPlainText(job.FootNotes[0].Description).trimmed();
}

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
        {"the general data window's client name",
         EntryWindow::General,
         {},
         "txtClientName",
         "Harbor",
         " Lofts",
         [](const ProjectDocument& job) { return job.GPDClientFormat.Name.trimmed(); },
         "Harbor Lofts",
         [](FormBase* window) { ClickTab(window, "Client Data"); }},
        {"the water heater's notes",
         EntryWindow::Heater,
         {},
         "txtWHNotes",
         "Replace ",
         "anode",
         [](const ProjectDocument& job) { return job.WHModelData[0].Notes.trimmed(); },
         "Replace anode"},
        {"the misc window's cooling notes",
         EntryWindow::Misc,
         {},
         "txtCLGNotes",
         "Check ",
         "coil",
         [](const ProjectDocument& job) { return job.CLGModelData[0].Notes.trimmed(); },
         "Check coil"},
        {"a footnote's text",
         EntryWindow::Footnotes,
         {},
         "rtxtFootnoteText",
         "Net 30 ",
         "days",
         FootnoteText,
         "Net 30 days",
         ChooseFirstFootnote},
        {"Report Options' footnote text",
         EntryWindow::ReportOptions,
         {},
         "rtxtFootnoteText",
         "Due ",
         "now",
         FootnoteText,
         "Due now",
         [](FormBase* window) {
             ClickTab(window, "Footnotes - Sales Proposal");
             ChooseFirstFootnote(window);
         }},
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
    case EntryWindow::Footnotes:
        return OpenByTool(mdi, "ToolFootnotes", "frmFootnotes");
    case EntryWindow::ReportOptions:
        return OpenByTool(mdi, "ToolReportOptions", "frmReportOptions");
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
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return {rich->textCursor().position(), rich->textCursor().hasSelection()};
    return {};
}

// A unit job opened from the file `name` (a cooling unit of $150,000, cost
// $100,000, and a water heater of $1,000, cost $600, comments and notes longer
// than their boxes, a footnote), the entry's window opened, smaller than its
// content so that its scroll bars show, the boxes it needs typed and left;
// then the user goes to the entry's box with Tab and types the first half.
// Returns the box.
// `openFirst` opens other windows before the entry's; `arrange` arranges the
// windows once the entry's is open.
inline QWidget* TypeFirstPart(frmMDI& mdi, const HalfTypedEntry& entry, const QString& name,
                              FormBase*& window, const std::function<void()>& openFirst = {},
                              const std::function<void()>& arrange = {})
{
    OpenUnitsJob(mdi, gvProjectsDirectory + name,
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                  {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}},
                 0, 0, LongTextsAndAFootnote);
    if (openFirst)
        openFirst();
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
    if (arrange)
        arrange();
    mdi.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mdi));
    if (entry.ready)
        entry.ready(window);
    auto* box = window->findChild<QWidget*>(QString::fromLatin1(entry.box));
    EXPECT_NE(box, nullptr) << entry.box;
    if (!box)
        return nullptr;
    box->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_TRUE(box->hasFocus()) << entry.box;
    QTest::keyClicks(box, QString::fromLatin1(entry.first));
    settle();
    EXPECT_EQ(TextBoxText(box), QString::fromLatin1(entry.first));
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

// Whether the user's click at the point of the widget lands on the widget
// itself, not on a child of it nor on a window over it: what its window
// finds under the point.
inline bool LandsOn(QWidget* widget, QPoint at)
{
    QWidget* top = widget->window();
    return top->childAt(top->mapFromGlobal(widget->mapToGlobal(at))) == widget;
}

// The parts of a scroll bar the user clicks, drags or turns the wheel over.
enum class BarPart
{
    Arrow,
    Trough,
    Slider,
    Wheel
};

inline const char* BarPartName(BarPart part)
{
    switch (part) {
    case BarPart::Arrow:
        return "its arrow";
    case BarPart::Trough:
        return "its trough";
    case BarPart::Slider:
        return "its slider dragged";
    case BarPart::Wheel:
        return "the wheel over it";
    }
    return "";
}

// Where the bar's style draws one of its parts (an arrow, a trough, the
// slider, the groove), in the bar's own coordinates.
inline QRect ScrollBarPartRect(const QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Where the part of the bar is drawn; none when the bar shows no such part
// (a slider that fills its trough).
inline std::optional<QRect> BarPartRect(const QScrollBar* bar, BarPart part)
{
    const QStyle::SubControl control = part == BarPart::Arrow    ? QStyle::SC_ScrollBarAddLine
                                       : part == BarPart::Trough ? QStyle::SC_ScrollBarAddPage
                                       : part == BarPart::Slider ? QStyle::SC_ScrollBarSlider
                                                                 : QStyle::SC_ScrollBarGroove;
    const QRect drawn = ScrollBarPartRect(bar, control);
    // A part the window's own view port has scrolled away is none the user
    // can reach.
    if (drawn.width() < 3 || drawn.height() < 3 ||
        !LandsOn(const_cast<QScrollBar*>(bar), drawn.center()))
        return std::nullopt;
    return drawn;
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
            // The arrow that moves its view by a step, where the user sees it.
            if (const std::optional<QRect> arrow = BarPartRect(bar, BarPart::Arrow))
                return {bar, arrow->center()};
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
    EXPECT_EQ(TextBoxText(box),
              QString::fromLatin1(entry.first) + QString::fromLatin1(entry.second));
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_EQ(entry.kept(gvProject), QString::fromLatin1(entry.whole));
    EXPECT_EQ(entry.kept(SavedSilently(mdi, script, gvProjectFileName)),
              QString::fromLatin1(entry.whole));
    EXPECT_EQ(script.messages(), QStringList{});
}

// The frame of a window shown inside the main window.
inline QMdiSubWindow* FrameOf(const QWidget* window)
{
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

// A job window that is not the entry's, opened before it: the general data
// window, or the water heater's for an entry of the general data window.
inline FormBase* OpenOtherWindow(frmMDI& mdi, const HalfTypedEntry& entry)
{
    return entry.window == EntryWindow::General ? OpenByTool(mdi, "ToolHotWater", "frmWHInfo")
                                                : OpenByTool(mdi, "ToolGPD", "frmGPD");
}

// What the job holds once it has taken the first part alone: the figure it
// makes in a figure box, the text as typed, trimmed, in a text box.
inline QString KeptFirstPart(const HalfTypedEntry& entry)
{
    const QString first = QString::fromLatin1(entry.first);
    return ParseNumberText(QString::fromLatin1(entry.whole)) ? Figure(SafeSingle(first))
                                                             : first.trimmed();
}

// A point of the widget's own, within the rectangle, where the user's click
// lands on the widget itself; none when the widget is covered or full of
// children there.
inline std::optional<QPoint> OwnSpot(QWidget* widget, const QRect& within)
{
    for (int y = within.top() + 3; y < within.bottom() - 2; y += 5) {
        for (int x = within.left() + 3; x < within.right() - 2; x += 5) {
            if (LandsOn(widget, QPoint(x, y)))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// Where the user clicks a window that is no box, seen on top: its title bar,
// one of its labels, an empty part of its panel.
inline NoBoxSpot SeenNoBoxSpot(FormBase* window, NoBox place)
{
    switch (place) {
    case NoBox::TitleBar: {
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (!frame)
            return {};
        const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
        // Short of the buttons at its right end.
        if (const auto at = OwnSpot(frame, QRect(0, 0, frame->width() * 2 / 3, height)))
            return {frame, *at};
        return {};
    }
    case NoBox::Label:
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            if (const auto at = OwnSpot(label, label->rect()))
                return {label, *at};
        }
        return {};
    case NoBox::Panel:
        for (QWidget* panel : window->findChildren<QWidget*>()) {
            const QByteArray kind = panel->metaObject()->className();
            if (!panel->isVisible() ||
                (kind != "QFrame" && kind != "QWidget" && kind != "QGroupBox"))
                continue;
            if (const auto at = OwnSpot(panel, panel->rect()))
                return {panel, *at};
        }
        return {};
    default:
        return {};
    }
}

// The scroll bars of a window that the user sees: each text box's and
// list's own and the window's. The material grid's own bar moves its page of
// lines, and the focus with its line, a walk of its own.
inline std::vector<QScrollBar*> SeenScrollBars(QWidget* window)
{
    std::vector<QScrollBar*> bars;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
        if (bar->isVisible() && !bar->visibleRegion().isEmpty() &&
            bar->objectName() != QLatin1String("ScrMatCosts"))
            bars.push_back(bar);
    }
    return bars;
}

// Who a scroll bar scrolls, for the messages: its box or list, or the window.
inline QString BarOwner(const QScrollBar* bar)
{
    for (const QWidget* up = bar->parentWidget(); up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
            return up->objectName() +
                   (bar->orientation() == Qt::Vertical ? " (vertical)" : " (horizontal)");
    }
    return QString();
}

// The part of the bar the user can work: one drawn where the user sees it,
// a slider with room to move in its groove (the wheel's part).
inline std::optional<QRect> WorkablePart(const QScrollBar* bar, BarPart part)
{
    const std::optional<QRect> drawn = BarPartRect(bar, part);
    if (!drawn || part != BarPart::Slider)
        return drawn;
    const std::optional<QRect> groove = BarPartRect(bar, BarPart::Wheel);
    if (!groove || (bar->orientation() == Qt::Vertical ? groove->height() <= drawn->height()
                                                       : groove->width() <= drawn->width()))
        return std::nullopt;
    return drawn;
}

// How far the user drags a slider: along its bar, towards its end.
inline QPoint SliderDrag(const QScrollBar* bar)
{
    return bar->orientation() == Qt::Vertical ? QPoint(0, 12) : QPoint(12, 0);
}

// The user works the part of the bar: a click on its arrow or trough, a drag
// of its slider, the wheel turned over it. False when the bar has no such
// part. Offscreen the wheel's turn is handed to the bar as the window passes
// it on; the desktop walk turns a real wheel.
inline bool WorkScrollBar(QScrollBar* bar, BarPart part)
{
    const std::optional<QRect> drawn = WorkablePart(bar, part);
    if (!drawn)
        return false;
    switch (part) {
    case BarPart::Arrow:
    case BarPart::Trough:
        UserClick(bar, drawn->center());
        break;
    case BarPart::Slider:
        UserDrag(bar, drawn->center(), drawn->center() + SliderDrag(bar));
        break;
    case BarPart::Wheel: {
        const QPoint at = drawn->center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        break;
    }
    }
    settle();
    return true;
}

// The box as the user left it between the halves: it has the keyboard, the
// first part, the caret where it was, and the job has taken nothing of it.
inline void ExpectStillTyping(QWidget* box, const HalfTypedEntry& entry, const Caret& caret,
                              const QString& kept)
{
    EXPECT_EQ(QApplication::focusWidget(), box) << "the keyboard left the box";
    EXPECT_EQ(TextBoxText(box), QString::fromLatin1(entry.first));
    EXPECT_EQ(CaretOf(box), caret) << "the caret moved or the text was selected";
    EXPECT_EQ(entry.kept(gvProject), kept) << "the box was taken";
}

// A program started anew by `restart` for each half-typed entry; in the
// entry's window every scroll bar that shows, each part of it worked by
// `work` as the user does (false when the bar has no such part): the bar
// scrolls and the box being typed stays as the user left it. Then the rest
// is typed and the job saved.
inline void WorkEveryScrollBarWhileTyping(const std::function<frmMDI&()>& restart,
                                          const std::function<bool(QScrollBar*, BarPart)>& work)
{
    int job = 0;
    for (const HalfTypedEntry& entry : HalfTypedEntries()) {
        SCOPED_TRACE(entry.name);
        frmMDI& mdi = restart();
        MessageScript script;
        FormBase* window = nullptr;
        QWidget* box = TypeFirstPart(mdi, entry, QStringLiteral("Bar%1.tlw").arg(++job), window);
        ASSERT_NE(box, nullptr);
        const QString kept = entry.kept(gvProject);
        const Caret caret = CaretOf(box);
        const std::vector<QScrollBar*> bars = SeenScrollBars(window);
        ASSERT_FALSE(bars.empty());
        for (QScrollBar* bar : bars) {
            for (const BarPart part :
                 {BarPart::Arrow, BarPart::Trough, BarPart::Slider, BarPart::Wheel}) {
                SCOPED_TRACE(BarOwner(bar).toStdString() + ", " + BarPartName(part));
                bar->setValue(bar->minimum());
                settle();
                if (!work(bar, part))
                    continue;
                if (bar->maximum() > bar->minimum())
                    EXPECT_GT(bar->value(), bar->minimum()) << "the bar did not scroll";
                ExpectStillTyping(box, entry, caret, kept);
                if (QApplication::focusWidget() != box)
                    return;
            }
        }
        TypeRestAndSave(mdi, script, box, entry);
    }
}

// A program started anew by `restart` for each half-typed entry and each
// spot of another job window that is no box (its title bar, a label, an
// empty part of its panel; after Window > Cascade its title bar), the other
// window behind the entry's; `click` clicks the spot as the user does, with
// the frame of the other window. The other window comes forward, the focus
// goes into it, and the box half typed is left: the job takes the first part.
inline void
ClickAnotherWindowWhileTyping(const std::function<frmMDI&()>& restart,
                              const std::function<void(const NoBoxSpot&, QMdiSubWindow*)>& click)
{
    int job = 0;
    for (const bool cascaded : {false, true}) {
        for (const HalfTypedEntry& entry : HalfTypedEntries()) {
            for (const NoBox place : {NoBox::TitleBar, NoBox::Label, NoBox::Panel}) {
                if (cascaded && place != NoBox::TitleBar)
                    continue;
                SCOPED_TRACE(std::string(entry.name) + ", the other window's " + NoBoxName(place) +
                             (cascaded ? ", cascaded" : ""));
                frmMDI& mdi = restart();
                MessageScript script;
                FormBase* other = nullptr;
                FormBase* window = nullptr;
                QWidget* box = TypeFirstPart(
                    mdi, entry, QStringLiteral("Other%1.tlw").arg(++job), window,
                    [&] { other = OpenOtherWindow(mdi, entry); },
                    [&] {
                        if (cascaded)
                            mdi.ActiveBar_Click(QStringLiteral("ToolCascade"));
                        else if (other)
                            FrameOf(other)->move(600, 40);
                        settle();
                    });
                ASSERT_NE(box, nullptr);
                ASSERT_NE(other, nullptr);
                ASSERT_EQ(mdi.mdiArea()->activeSubWindow(), FrameOf(window));
                const NoBoxSpot spot = SeenNoBoxSpot(other, place);
                ASSERT_NE(spot.widget, nullptr) << "the other window shows no such spot";

                click(spot, FrameOf(other));
                EXPECT_EQ(mdi.mdiArea()->activeSubWindow(), FrameOf(other))
                    << "the window clicked did not come forward";
                EXPECT_TRUE(other->isAncestorOf(QApplication::focusWidget()));
                EXPECT_EQ(entry.kept(gvProject), KeptFirstPart(entry)) << "the box was not left";
                EXPECT_EQ(script.messages(), QStringList{});
            }
        }
    }
}
