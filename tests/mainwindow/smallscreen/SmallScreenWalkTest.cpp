// Every window the main window opens, on the smallest screen the program is
// made for, 1024 x 768 pixels: opened by its command, maximised, and opened
// again after it was closed maximised, a child window lies whole inside the
// main window's area and a window of its own whole on the screen. The
// material windows show every column of their lines at once, without
// scrolling, part numbers hidden or shown, each figure column wide enough
// for the largest figure and each description whole in its tooltip.

#include "MainWindowSession.h"
#include "ShownWhole.h"
#include "ToolTipShown.h"
#include "WindowsByTool.h"

#include "materialwindows/MaterialGrid.h"
#include "materialwindows/WindowControls.h"
#include "startup/Seeding.h"
#include "ui/HelpWindow.h"
#include "ui/ViewPort.h"
#include "values/FileReplace.h"
#include "values/Values.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

#include <functional>
#include <ostream>
#include <string>

namespace {

// What a maximised main window has of a 1024 x 768 screen: less a panel of
// 40 pixels along its foot and the window's title bar.
const QRect kMainWindow(0, 30, 1024, 768 - 30 - 40);

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

std::string described(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// True when every frame and window the widget lies in, up to `outermost`,
// shows all of it.
::testing::AssertionResult SeenWhole(const QWidget* widget, const QWidget* outermost)
{
    const QRect rect = onScreen(widget);
    for (const QWidget* around = widget->parentWidget(); around; around = around->parentWidget()) {
        if (!onScreen(around).contains(rect))
            return ::testing::AssertionFailure()
                   << widget->objectName().toStdString() << " at " << described(rect)
                   << " is cut by " << around->objectName().toStdString() << " at "
                   << described(onScreen(around));
        if (around == outermost)
            break;
    }
    return ::testing::AssertionSuccess();
}

// A window the main window opens, and how the user opens it.
struct WindowCase
{
    const char* window;
    std::function<QWidget*(frmMDI&)> open;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.window;
}

// The window `window` the toolbar command `tool` opens.
WindowCase byTool(const char* tool, const char* window)
{
    return {window, [=](frmMDI& mdi) { return OpenByTool(mdi, tool, window); }};
}

// The editor `window` of the named list `list`, through the list manager the
// command `tool` opens.
WindowCase listEditor(const char* tool, const char* list, const char* window)
{
    return {window, [=](frmMDI& mdi) { return OpenListEditor(mdi, tool, list, window); }};
}

// The main window on the small screen, a new project open.
class SmallScreenWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->geometry(), QRect(0, 0, 1024, 768))
            << "the walks run on the offscreen screen their CMakeLists.txt configures";
        MainWindowWalk::SetUp();
        mdi->setGeometry(kMainWindow);
        settle();
        MessageScript script;
        mdi->ActiveBar_Click("ToolNew");
        settle();
        ASSERT_TRUE(gvProjectOpen);
    }

    const QWidget* area() const { return mdi->mdiArea()->viewport(); }

    // A child window's frame lies whole inside the main window's area, a
    // window of its own whole on the screen.
    void expectWhole(QWidget* window)
    {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            EXPECT_TRUE(area()->rect().contains(frame->geometry()))
                << "frame " << described(frame->geometry()) << " in an area of "
                << described(area()->rect());
        else
            EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
                << "window " << described(window->frameGeometry());
    }

    // A material window's line columns, their headings and buttons and the
    // page's scroll bar are all seen without scrolling the window; the
    // figures the columns were widened for still show whole, and each
    // description and category is whole in its tooltip.
    void expectEveryColumnSeen(QWidget* window, const MaterialGrid* grid)
    {
        const ViewPort* port = ViewPort::of(window);
        ASSERT_NE(port, nullptr);
        EXPECT_FALSE(port->horizontalBar()->isVisible()) << "the window scrolls sideways";
        for (QWidget* control : grid->findChildren<QWidget*>()) {
            const bool rowZero = control->objectName().endsWith(QLatin1String("_0"));
            if ((rowZero || qobject_cast<QLabel*>(control)) && control->isVisible() &&
                !control->isWindow())
                EXPECT_TRUE(SeenWhole(control, area()));
        }
        EXPECT_TRUE(SeenWhole(grid->scrollBar(), area()));
        for (MatField f : {MatField::UnitCost, MatField::QtyCost, MatField::SalePrice})
            EXPECT_TRUE(ShowsWhole(grid->field(0, f), LargestAmountText()));
        for (MatField f : {MatField::GrossMargin, MatField::PriceMarkup, MatField::ListDiscount})
            EXPECT_TRUE(ShowsWhole(grid->field(0, f), WidestPercentText()));
        EXPECT_TRUE(ShowsWhole(grid->field(0, MatField::ItemQty), WidestQuantityText()));
        for (int r = 0; r < kMaterialPageRows; ++r) {
            for (MatField f : {MatField::ItemDesc, MatField::Category}) {
                QLineEdit* box = grid->field(r, f);
                EXPECT_EQ(ShowToolTip(box, QPoint(4, 4)).text.trimmed(), box->text().trimmed())
                    << box->objectName().toStdString();
            }
        }
    }

    // The window is whole; a material window shows every column, its part
    // numbers hidden and shown. Pictures of the screen go to `picture`, the
    // name's "%1" standing for the part numbers shown.
    void expectShownWhole(QWidget* window, const QString& picture)
    {
        renderScreen(picture.arg(QString()));
        expectWhole(window);
        const auto* grid = window->findChild<MaterialGrid*>();
        if (!grid)
            return;
        auto* partNumbers = window->findChild<QCheckBox*>(QStringLiteral("ChkPartNum"));
        ASSERT_NE(partNumbers, nullptr);
        for (const bool shown : {false, true}) {
            SCOPED_TRACE(shown ? "part numbers shown" : "part numbers hidden");
            partNumbers->setChecked(shown);
            settle();
            if (shown)
                renderScreen(picture.arg(QStringLiteral("-part-numbers")));
            expectWhole(window);
            expectEveryColumnSeen(window, grid);
        }
        partNumbers->setChecked(false);
        settle();
    }

    // A picture of the screen as the user sees it: the main window and the
    // windows of their own over it.
    void renderScreen(const QString& name)
    {
        QImage screen(1024, 768, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        QPainter painter(&screen);
        painter.drawPixmap(mdi->geometry().topLeft(), mdi->grab());
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != mdi.get() &&
                top->objectName() != QLatin1String("qtooltip_label"))
                painter.drawPixmap(top->geometry().topLeft(), top->grab());
        painter.end();
        EXPECT_TRUE(screen.save(TestPngDirectory() + name));
    }
};

class EveryWindowOnTheSmallScreen : public SmallScreenWalk,
                                    public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(EveryWindowOnTheSmallScreen, OpensMaximisesAndOpensAgainWhole)
{
    const WindowCase& c = GetParam();
    const auto picture = [&c](const char* state) {
        return QStringLiteral("%1-1024x768%2%3.png")
            .arg(QLatin1String(c.window), QLatin1String(state));
    };
    QWidget* window = c.open(*mdi);
    ASSERT_NE(window, nullptr);
    {
        SCOPED_TRACE("opened");
        expectShownWhole(window, picture(""));
    }

    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    (frame ? static_cast<QWidget*>(frame) : window)->showMaximized();
    settle();
    {
        SCOPED_TRACE("maximised");
        expectShownWhole(window, picture("-maximised"));
    }

    // Closed maximised: a window that unloads goes away.
    const QPointer<QWidget> closed = window;
    {
        MessageScript script;
        script.answer(MsgResult::No);
        window->close();
        settle();
    }
    ASSERT_TRUE(!closed || !closed->isVisible());
    window = c.open(*mdi);
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE("opened again after it was closed maximised");
    expectShownWhole(window, picture("-again"));
}

INSTANTIATE_TEST_SUITE_P(
    MainWindowCommands, EveryWindowOnTheSmallScreen,
    ::testing::Values(
        byTool("ToolGPD", "frmGPD"), byTool("ToolSystemQuotes", "frmSumModelData"),
        byTool("ToolMaterialCosts", "frmMatCosts"), byTool("ToolLaborCosts", "frmLaborCosts"),
        byTool("ToolHotWater", "frmWHInfo"), byTool("ToolFootnotes", "frmFootnotes"),
        byTool("ToolMaterialLists", "frmListAddDelete"),
        listEditor("ToolMaterialLists", "Split System Changeout", "frmMatList"),
        listEditor("ToolLaborLists", "Furnace Replacement", "frmLaborList"),
        byTool("ToolMaterialDB", "frmEditMaterials"), byTool("ToolProjectExplorer", "frmExplorer"),
        byTool("ToolReportOptions", "frmReportOptions"), byTool("ToolPreview", "frmPreview"),
        byTool("ToolProposalBanner", "frmBanner"), byTool("ToolOptions", "frmOptions"),
        byTool("ToolImportFromTallix", "frmImportFromTallix"),
        byTool("ToolImportFromHalvorn", "frmImportFromHalvorn"),
        byTool("ToolImportFromBrantel", "frmImportFromBrantel"),
        byTool("ToolConvertTallixDB", "frmConvertOldTallixInfo"),
        // The start-up's tip of the day, through the command it runs.
        WindowCase{"frmTip",
                   [](frmMDI&) -> QWidget* {
                       WindowCommands::runQuietly(QStringLiteral("TipOfTheDay"));
                       settle();
                       return loadedWindow("frmTip");
                   }},
        WindowCase{"frmHelp",
                   [](frmMDI& mdi) -> QWidget* {
                       ReplacementBatch seeding;
                       EXPECT_TRUE(
                           SeedDataRoot(gvProgramDirectory, TestShippedDirectory(), seeding).ok);
                       EXPECT_TRUE(seeding.commit());
                       mdi.ActiveBar_Click("ToolContents");
                       settle();
                       return HelpWindow::instance();
                   }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) {
        return std::string(info.param.window);
    });

// The dialogs the main window's commands show modally lie whole on the
// screen while they wait for the user.
struct DialogCase
{
    const char* tool;
    const char* dialog; // its class
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.tool;
}

class EveryDialogOnTheSmallScreen : public SmallScreenWalk,
                                    public ::testing::WithParamInterface<DialogCase>
{
};

TEST_P(EveryDialogOnTheSmallScreen, OpensWholeOnTheScreen)
{
    const DialogCase& c = GetParam();
    QString shown;
    QRect frame;
    // Looks for the dialog while the command waits for it; the looking ends
    // with the test.
    const QObject looking;
    std::function<void()> look = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(10, &looking, look);
            return;
        }
        shown = QString::fromLatin1(modal->metaObject()->className());
        frame = modal->frameGeometry();
        renderScreen(QStringLiteral("%1-1024x768.png").arg(shown));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    };
    QTimer::singleShot(0, &looking, look);
    {
        MessageScript script;
        mdi->ActiveBar_Click(QString::fromLatin1(c.tool));
        settle();
    }
    ASSERT_EQ(shown, QLatin1String(c.dialog));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame))
        << "dialog " << described(frame);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindowCommands, EveryDialogOnTheSmallScreen,
    ::testing::Values(DialogCase{"ToolAboutTallix", "frmAbout"},
                      DialogCase{"ToolCustomizeToolbar", "frmCustomizeToolbar"},
                      DialogCase{"ToolImportFromOmberly", "frmImportFromOmberly6or7"},
                      DialogCase{"ToolPrinterSetup", "QPrintDialog"}),
    [](const ::testing::TestParamInfo<DialogCase>& info) {
        return std::string(info.param.dialog);
    });

} // namespace
