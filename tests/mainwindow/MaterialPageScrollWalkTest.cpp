// A figure half typed into a box of a material line, through the main
// window, and the page of lines moved between the halves with the grid's
// scroll bar (its down arrow, its trough, its slider dragged) or the wheel
// over the grid, taking the line off the page or leaving it on: the box
// stays the line's, with its text and caret, out of sight while its line is
// off the page; the rest typed goes on after the first half, and Tab or the
// toolbar's Save gives the job and the saved file the whole figure on the
// line typed and nothing on any other. Scrolled back, the window shows what
// the job holds, as it does opened afresh.

#include "ClickOnNoBox.h"
#include "QStringPrinter.h"

#include "materials/MaterialRec.h"
#include "materialwindows/MaterialGrid.h"
#include "materialwindows/frmMatCosts.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QWheelEvent>

namespace {

using MaterialPageScrollWalk = MainWindowWalk;

// A box of a material line and what is typed into it in two halves.
struct LineEntry
{
    const char* name;
    const char* column; // the box's name without its row
    bool quantityFirst; // the line is given a quantity of 2 first
    const char* first;
    const char* second;
    QString (*kept)(const MaterialRec&);
    const char* whole;
};

const LineEntry kEntries[] = {
    {"the sales price", "txtSalePrice", true, "9", "80",
     [](const MaterialRec& line) { return Figure(line.SalePrice); }, "980.00"},
    {"the quantity", "txtItemQty", false, "1", "2",
     [](const MaterialRec& line) { return QString::number(line.ItemQty); }, "12"},
    {"the gross margin", "txtGrossMargin", true, "2", "5",
     [](const MaterialRec& line) { return Figure(line.GrossMargin); }, "25.00"},
};

// A move of the page: where the page starts (its top line; -3 for three
// lines before its last page), the row of the line typed into, and whether
// the move takes that line off the page.
struct PageMove
{
    int top;
    int row;
    bool off;
};

// Per way, a move that takes the line off the page and one that leaves it
// on: two clicks on the down arrow move the line of row 1 off the top, one
// moves it to row 0; a click in the trough pages down, near the end of the
// list only as far as the last page; the slider is dragged 40 lines or 4;
// a notch of the wheel moves 3 lines.
PageMove MoveOf(BarPart way, bool off)
{
    switch (way) {
    case BarPart::Arrow:
        return {0, 1, off};
    case BarPart::Trough:
        return off ? PageMove{0, 1, true} : PageMove{-3, 10, false};
    case BarPart::Slider:
        return off ? PageMove{0, 1, true} : PageMove{0, 8, false};
    case BarPart::Wheel:
        return off ? PageMove{0, 1, true} : PageMove{0, 5, false};
    }
    return {};
}

// The user moves the page the way given: the mouse on the grid's scroll bar,
// or the wheel turned a notch over a line's description.
void MovePage(FormBase* window, QScrollBar* bar, BarPart way, bool off)
{
    switch (way) {
    case BarPart::Arrow:
        for (int click = 0; click < (off ? 2 : 1); ++click) {
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              ScrollBarPartRect(bar, QStyle::SC_ScrollBarAddLine).center());
            settle();
        }
        return;
    case BarPart::Trough:
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          ScrollBarPartRect(bar, QStyle::SC_ScrollBarAddPage).center());
        return;
    case BarPart::Slider: {
        const QRect groove = ScrollBarPartRect(bar, QStyle::SC_ScrollBarGroove);
        const QRect slider = ScrollBarPartRect(bar, QStyle::SC_ScrollBarSlider);
        const QPoint grip = slider.center();
        const int target = bar->value() + (off ? 40 : 4);
        const QPoint to(grip.x(),
                        groove.top() + grip.y() - slider.top() +
                            QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), target,
                                                            groove.height() - slider.height()));
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        for (const QPoint at : {(grip + to) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), bar->mapToGlobal(QPointF(at)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
        }
        QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
        return;
    }
    case BarPart::Wheel: {
        QLineEdit* over = LineBox(window, "txtItemDesc_7");
        ASSERT_NE(over, nullptr);
        const QPointF at = QRectF(over->rect()).center();
        QWheelEvent notch(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system delivers it: what the box leaves goes on to
        // the widgets it lies on.
        QSpontaneKeyEvent::setSpontaneous(&notch);
        qApp->notify(over, &notch);
        return;
    }
    }
}

// The lines the job holds, one text each.
QStringList JobLines(const ProjectDocument& job)
{
    QStringList lines;
    for (const MaterialRec& line : job.Materials)
        if (line.ItemQty > 0)
            lines << QStringLiteral("%1 x%2 %3 %4%")
                         .arg(line.Description.trimmed())
                         .arg(line.ItemQty)
                         .arg(Figure(line.SalePrice), Figure(line.GrossMargin));
    return lines;
}

// The job holds the entry's whole figure on the line of that description,
// and no other line.
void ExpectWholeOnTheLineOnly(const ProjectDocument& job, const LineEntry& entry,
                              const QString& description)
{
    const MaterialRec* typed = nullptr;
    int selected = 0;
    for (const MaterialRec& kept : job.Materials) {
        if (kept.ItemQty <= 0)
            continue;
        ++selected;
        if (kept.Description.trimmed() == description.trimmed())
            typed = &kept;
    }
    EXPECT_EQ(selected, 1) << "another line was changed: "
                           << JobLines(job).join(QStringLiteral("; ")).toStdString();
    ASSERT_NE(typed, nullptr) << "the line typed is not in the job";
    EXPECT_EQ(entry.kept(*typed), QString::fromLatin1(entry.whole));
}

// What every box of the grid's rows shows, by name.
QStringList GridTexts(FormBase* window)
{
    QStringList texts;
    for (const char* column :
         {"txtItemQty", "txtItemDesc", "txtCategory", "txtPartNum", "txtUnitCost", "txtQtyCost",
          "txtGrossMargin", "txtPriceMarkup", "txtListDiscount", "txtSalePrice"}) {
        for (int r = 0; r < kMaterialPageRows; ++r) {
            const QString name =
                QString::fromLatin1(column) + QLatin1Char('_') + QString::number(r);
            texts << name + QLatin1Char('=') + BoxText(window, name);
        }
    }
    return texts;
}

frmMatCosts* OpenMaterials(frmMDI& mdi)
{
    auto* window = static_cast<frmMatCosts*>(OpenByTool(mdi, "ToolMaterialCosts", "frmMatCosts"));
    if (window) {
        // The window shows whole, its scroll bar in sight.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame->showMaximized();
        settle();
    }
    return window;
}

// The page set to start at `top` (-3: three lines before the last page).
void PlacePage(QScrollBar* bar, int top)
{
    bar->setValue(top < 0 ? bar->maximum() + top : top);
    settle();
}

// The user goes to a box of the grid with Tab, the main window in front;
// nullptr when the grid has no such box.
QLineEdit* GoToGridBox(frmMDI& mdi, FormBase* window, const QString& name)
{
    mdi.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mdi));
    QLineEdit* box = LineBox(window, name);
    if (box)
        box->setFocus(Qt::TabFocusReason);
    return box;
}

// One walk: the entry's first half typed, the page moved, the rest typed and
// the box left with Tab, or the toolbar's Save clicked (and the box left
// after).
void WalkOne(frmMDI& mdi, const LineEntry& entry, BarPart way, const PageMove& move, bool save,
             const QString& path)
{
    MessageScript script;
    OpenUnitsJob(mdi, path,
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                  {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
    frmMatCosts* window = OpenMaterials(mdi);
    ASSERT_NE(window, nullptr);
    QScrollBar* bar = window->grid()->scrollBar();
    ASSERT_FALSE(bar->visibleRegion().isEmpty()) << "the grid's scroll bar is in sight";
    PlacePage(bar, move.top);
    const int top = bar->value();
    const int line = top + move.row;
    const QString row = QString::number(move.row);
    const QString column = QString::fromLatin1(entry.column);
    if (entry.quantityFirst)
        TypeInto(window, QStringLiteral("txtItemQty_") + row, QStringLiteral("2"));
    const QString description = BoxText(window, QStringLiteral("txtItemDesc_") + row);
    const QStringList before = JobLines(gvProject);

    QLineEdit* box = GoToGridBox(mdi, window, column + QLatin1Char('_') + row);
    ASSERT_NE(box, nullptr);
    settle();
    QTest::keyClicks(box, QString::fromLatin1(entry.first));
    settle();
    ASSERT_EQ(box->text(), QString::fromLatin1(entry.first));
    const Caret caret = CaretOf(box);

    MovePage(window, bar, way, move.off);
    settle();
    const int moved = line - bar->value();
    ASSERT_EQ(moved < 0 || moved >= kMaterialPageRows, move.off)
        << "the page went to " << bar->value();
    // The line's box keeps the focus, its text and its caret: out of sight
    // while the line is off the page, in the line's row while it is on.
    if (move.off)
        EXPECT_EQ(QApplication::focusWidget(), box);
    box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromLatin1(entry.first));
    EXPECT_EQ(CaretOf(box), caret);
    if (move.off)
        EXPECT_TRUE(box->visibleRegion().isEmpty()) << "the box of a line off the page is seen";
    else
        EXPECT_EQ(box->objectName(), column + QLatin1Char('_') + QString::number(moved));
    for (int r = 0; r < kMaterialPageRows; ++r) {
        QLineEdit* other = LineBox(window, column + QLatin1Char('_') + QString::number(r));
        if (other && other != box)
            EXPECT_NE(other->text(), QString::fromLatin1(entry.first)) << "row " << r;
    }
    EXPECT_EQ(JobLines(gvProject), before) << "the scroll took the box";

    QTest::keyClicks(box, QString::fromLatin1(entry.second));
    EXPECT_EQ(box->text(), QString::fromLatin1(entry.first) + QString::fromLatin1(entry.second));
    if (save) {
        ClickTool(mdi, "ToolSave");
    } else {
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        EXPECT_FALSE(box->hasFocus());
    }
    const auto holdsWhole = [&](const ProjectDocument& job) {
        ExpectWholeOnTheLineOnly(job, entry, description);
    };
    holdsWhole(gvProject);
    holdsWhole(save ? JobSavedIn(path) : SavedSilently(mdi, script, path));
    if (save) {
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        holdsWhole(gvProject);
    }
    EXPECT_EQ(script.messages(), QStringList{});

    // Scrolled back, the window shows what it shows opened afresh.
    PlacePage(bar, top);
    const QStringList shown = GridTexts(window);
    const QStringList held = JobLines(gvProject);
    ClickAndSettle(window, "btnClose");
    EXPECT_EQ(JobLines(gvProject), held);
    window = OpenMaterials(mdi);
    ASSERT_NE(window, nullptr);
    PlacePage(window->grid()->scrollBar(), top);
    EXPECT_EQ(shown, GridTexts(window));
    EXPECT_EQ(script.messages(), QStringList{});
}

// Every entry, the line taken off the page and left on it, Tab and Save.
void WalkEvery(std::unique_ptr<frmMDI>& mdi, BarPart way, const std::function<void()>& restart)
{
    int job = 0;
    for (const LineEntry& entry : kEntries) {
        for (const bool off : {true, false}) {
            for (const bool save : {false, true}) {
                SCOPED_TRACE(std::string(entry.name) + ", " + BarPartName(way) +
                             (off ? ", the line off the page" : ", the line on the page") +
                             (save ? ", Save" : ", Tab"));
                restart();
                WalkOne(*mdi, entry, way, MoveOf(way, off), save,
                        gvProjectsDirectory +
                            QStringLiteral("Scroll%1%2.tlw").arg(static_cast<int>(way)).arg(++job));
            }
        }
    }
}

} // namespace

TEST_F(MaterialPageScrollWalk, TheDownArrowLeavesTheTypedFigureWithItsLine)
{
    WalkEvery(mdi, BarPart::Arrow, [this] { restart(); });
}

TEST_F(MaterialPageScrollWalk, AClickInTheTroughLeavesTheTypedFigureWithItsLine)
{
    WalkEvery(mdi, BarPart::Trough, [this] { restart(); });
}

TEST_F(MaterialPageScrollWalk, TheSliderDraggedLeavesTheTypedFigureWithItsLine)
{
    WalkEvery(mdi, BarPart::Slider, [this] { restart(); });
}

TEST_F(MaterialPageScrollWalk, TheWheelOverTheGridLeavesTheTypedFigureWithItsLine)
{
    WalkEvery(mdi, BarPart::Wheel, [this] { restart(); });
}

// The box of a line off the page whose focus went to the menu bar is the
// user's still; the focus going on from there into a box of another line
// leaves it, and the job takes the whole figure, once.
TEST_F(MaterialPageScrollWalk, TheFocusGoingOnFromTheMenuBarLeavesTheBoxOfALineOffThePage)
{
    MessageScript script;
    OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("MenuBar.tlw"),
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"}});
    frmMatCosts* window = OpenMaterials(*mdi);
    ASSERT_NE(window, nullptr);
    const LineEntry& price = kEntries[0];
    TypeInto(window, "txtItemQty_1", QStringLiteral("2"));
    const QString description = BoxText(window, "txtItemDesc_1");
    const QStringList before = JobLines(gvProject);
    QLineEdit* box = GoToGridBox(*mdi, window, QStringLiteral("txtSalePrice_1"));
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QString::fromLatin1(price.first) + QString::fromLatin1(price.second));
    MovePage(window, window->grid()->scrollBar(), BarPart::Arrow, true);
    settle();
    ASSERT_TRUE(box->visibleRegion().isEmpty());

    // The menu bar takes the keyboard, as Alt gives it.
    mdi->menuBar()->setFocus(Qt::MenuBarFocusReason);
    settle();
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(JobLines(gvProject), before);
    QLineEdit* other = LineBox(window, "txtItemQty_5");
    ASSERT_NE(other, nullptr);
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    settle();
    EXPECT_TRUE(other->hasFocus());
    ExpectWholeOnTheLineOnly(gvProject, price, description);
    EXPECT_EQ(script.messages(), QStringList{});
}

// The box of a line off the page comes back into sight as the line comes
// back onto the page, in the line's row, with what was typed and its caret,
// and the user's still: the rest typed goes on after it.
TEST_F(MaterialPageScrollWalk, TheBoxOfALineOffThePageComesBackWithItsLine)
{
    MessageScript script;
    OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("Back.tlw"),
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"}});
    frmMatCosts* window = OpenMaterials(*mdi);
    ASSERT_NE(window, nullptr);
    QScrollBar* bar = window->grid()->scrollBar();
    const LineEntry& price = kEntries[0];
    TypeInto(window, "txtItemQty_1", QStringLiteral("2"));
    const QString description = BoxText(window, "txtItemDesc_1");
    QLineEdit* box = GoToGridBox(*mdi, window, QStringLiteral("txtSalePrice_1"));
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("9"));
    MovePage(window, bar, BarPart::Arrow, true);
    settle();
    ASSERT_TRUE(box->visibleRegion().isEmpty());
    QTest::keyClicks(box, QStringLiteral("8"));
    const Caret caret = CaretOf(box);

    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          ScrollBarPartRect(bar, QStyle::SC_ScrollBarSubLine).center());
        settle();
    }
    ASSERT_EQ(bar->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(box->visibleRegion().isEmpty());
    EXPECT_EQ(LineBox(window, "txtSalePrice_1"), box);
    EXPECT_EQ(BoxText(window, "txtItemDesc_1"), description);
    EXPECT_EQ(box->text(), QStringLiteral("98"));
    EXPECT_EQ(CaretOf(box), caret);
    QTest::keyClicks(box, QStringLiteral("0"));
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    ExpectWholeOnTheLineOnly(gvProject, price, description);
    EXPECT_EQ(BoxText(window, "txtSalePrice_1"), QStringLiteral("$980.00"));
    EXPECT_EQ(script.messages(), QStringList{});
}
