// Every window the main window opens, on the smallest screen the program is
// made for, 1024 x 768 pixels: opened by its command, maximised, and opened
// again after it was closed maximised, a child window lies whole inside the
// main window's area and a window of its own whole on the screen. The
// material windows show every column of their lines at once, without
// scrolling, part numbers hidden or shown, each figure column wide enough
// for the largest figure and each description whole in its tooltip.

#include "../../explorer/ExplorerFixtures.h"
#include "../../explorer/ExplorerTreeClicks.h"
#include "../../loadimport/BrantelFixture.h"
#include "../../loadimport/HalvornFixture.h"
#include "../../project/ProjectTestSupport.h"
#include "MainWindowSession.h"
#include "ShownWhole.h"
#include "ToolTipShown.h"
#include "WindowsByTool.h"

#include "dialogs/frmOptions.h"
#include "explorer/frmExplorer.h"
#include "labor/LaborGridWidget.h"
#include "mainwindow/CommandTable.h"
#include "materialwindows/MaterialGrid.h"
#include "materialwindows/WindowControls.h"
#include "pricing/PricingFormulas.h"
#include "project/WorkingCopy.h"
#include "reportdata/ReportOptionsSettings.h"
#include "reportoptions/ProposalFormats.h"
#include "startup/Seeding.h"
#include "startup/frmTempFile.h"
#include "ui/HelpContext.h"
#include "ui/HelpWindow.h"
#include "ui/ViewPort.h"
#include "values/FileReplace.h"
#include "project/Project.h"
#include "settings/INIFileHandler.h"
#include "settings/OptionsSettings.h"
#include "settings/ProgramRegistrySettings.h"
#include "settings/UserCompanyDetails.h"
#include "values/MessageText.h"
#include "values/Values.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs `look` on the modal `Dialog` once it shows, while the command that
// opens it waits for it; the looking ends with `looking`.
template <typename Dialog>
void LookWhenShown(const QObject& looking, const std::function<void(Dialog*)>& look, int wait = 0)
{
    QTimer::singleShot(wait, &looking, [&looking, look] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            LookWhenShown<Dialog>(looking, look, 10);
        else
            look(dialog);
    });
}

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

// The grids that show every column at once when their window is maximised:
// their columns fit the grid rather than scroll sideways. (The model selection's grids
// hold up to 26 columns of a model's data and scroll.)
const QStringList kGridsThatFit = {"lstSystem", "DBGridSystems"};

// Each grid of the window the user can see is whole where it stands, and a
// grid that fits its columns shows each of them without scrolling sideways.
void ExpectEveryGridSeen(QWidget* window, const QWidget* outermost, bool maximised)
{
    for (QAbstractItemView* grid : window->findChildren<QAbstractItemView*>()) {
        if (!grid->isVisibleTo(window) || !grid->isVisible() || grid->inherits("QHeaderView") ||
            grid->inherits("QListView") || grid->inherits("QComboBoxListView"))
            continue;
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_TRUE(SeenWhole(grid, outermost));
        auto* table = qobject_cast<QTableView*>(grid);
        if (!table || !maximised || !kGridsThatFit.contains(grid->objectName()))
            continue;
        const QHeaderView* header = table->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const int left = header->sectionViewportPosition(c);
            EXPECT_TRUE(left >= 0 && left + header->sectionSize(c) <= table->viewport()->width())
                << "column " << c << " at " << left << " of width " << header->sectionSize(c)
                << " in a grid " << table->viewport()->width() << " wide";
        }
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << "the grid scrolls sideways";
    }
}

// Every button of the window is whole where it stands; a button placed
// outside its window on purpose, out of the user's sight (the palette's
// button that takes the Enter key), is not one to reach.
void ExpectEveryButtonSeen(QWidget* window, const QWidget* outermost)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->isWindow() && button->window() == window->window() &&
            button->parentWidget()->rect().intersects(button->geometry()))
            EXPECT_TRUE(SeenWhole(button, outermost)) << button->text().toStdString();
}

// The import windows with a source chosen: a project of the program with
// systems whose models have long names, and the files of the two load
// programs as their programs leave them. Each is put in place once.
void InstallImportSources()
{
    const QString sources = gvProjectsDirectory + "Sources/";
    if (QFileInfo::exists(sources))
        return;
    ASSERT_TRUE(QDir().mkpath(sources));
    WriteProjectFile(sources + "Earlier.tlw", [](ProjectDocument& p) {
        for (int s = 0; s < 4; ++s) {
            p.CLGModelData[s].ModelNum =
                QStringLiteral("FROSTEL-SPLIT-SYSTEM-COOLING-UNIT-%1").arg(s + 1);
            p.CLGModelData[s].ModelQty = 1;
            p.HTGModelData[s].ModelNum =
                QStringLiteral("FROSTEL-CONDENSING-GAS-FURNACE-%1").arg(s + 1);
            p.HTGModelData[s].ModelQty = 1;
        }
    });
    InstallHalvorn(sources + "halvorn", sources + "c", "C:\\Jobs\\House.hlv");
    ASSERT_TRUE(houseFile(4).save(sources + "c/Jobs/House.hlv"));
    InstallBrantel(sources + "brantel", sources + "c", "C:\\Buildings\\Office.brn");
    BrantelFile::office(sources + "c/Buildings/Office.brn", 4);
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

// The price summary, opened by its command, in the view that shows prices
// only or in the one with the models' data.
QWidget* OpenSummaryView(frmMDI& mdi, bool pricesOnly)
{
    mdi.ActiveBar_Click("ToolSystemQuotes");
    settle();
    const char* wanted = pricesOnly ? "frmSumRptData" : "frmSumModelData";
    const char* other = pricesOnly ? "frmSumModelData" : "frmSumRptData";
    if (FormBase* shown = loadedWindow(wanted); shown && shown->isVisible())
        return shown;
    FormBase* shown = loadedWindow(other);
    if (!shown || !shown->isVisible())
        return nullptr;
    if (auto* hide = shown->findChild<QCheckBox*>(QStringLiteral("chkHideInfo")))
        hide->click();
    settle();
    return loadedWindow(wanted);
}

// The window `window` a button of the window `from` opens.
WindowCase throughButton(const char* window, std::function<QWidget*(frmMDI&)> from,
                         const char* button)
{
    return {window, [=](frmMDI& mdi) -> QWidget* {
                QWidget* opener = from(mdi);
                if (!opener)
                    return nullptr;
                ClickAndSettle(opener, button);
                return loadedWindow(window);
            }};
}

// The window `window` a button of the window `from` opens, `from` opened by
// the toolbar command `tool`.
WindowCase throughButton(const char* window, const char* tool, const char* from, const char* button)
{
    return throughButton(
        window, [=](frmMDI& mdi) -> QWidget* { return OpenByTool(mdi, tool, from); }, button);
}

// An import window with its source chosen.
WindowCase importWithSource(const char* tool, const char* window)
{
    return {window, [=](frmMDI& mdi) -> QWidget* {
                InstallImportSources();
                MessageScript script;
                script.file(gvProjectsDirectory + "Sources/Earlier.tlw");
                QWidget* shown = OpenByTool(mdi, tool, window);
                if (shown && QLatin1String(window) == QLatin1String("frmImportFromTallix"))
                    ClickAndSettle(shown, "btnSelectProject");
                return shown;
            }};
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

    // The menu is no wider than the screen, and needs no more room than the
    // screen offers it, its own margins counted: a menu that needs more is
    // cut at the screen's edge, its entries with it.
    static void expectMenuWithinTheScreen(const QMenu* menu)
    {
        const QRect screen = menu->screen()->availableGeometry();
        EXPECT_LE(menu->width(), screen.width());
        EXPECT_LE(menu->sizeHint().width(), screen.width());
    }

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
        const QWidget* outermost =
            qobject_cast<QMdiSubWindow*>(window->parentWidget()) ? area() : window;
        QWidget* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ExpectEveryGridSeen(window, outermost, (frame ? frame : window)->isMaximized());
        ExpectEveryButtonSeen(window, outermost);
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
        importWithSource("ToolImportFromTallix", "frmImportFromTallix"),
        importWithSource("ToolImportFromHalvorn", "frmImportFromHalvorn"),
        importWithSource("ToolImportFromBrantel", "frmImportFromBrantel"),
        WindowCase{"frmSumRptData", [](frmMDI& mdi) { return OpenSummaryView(mdi, true); }},
        throughButton(
            "frmDetailModelData", [](frmMDI& mdi) { return OpenSummaryView(mdi, false); },
            "btnDetailedModelData"),
        throughButton(
            "frmMisModelData",
            [](frmMDI& mdi) -> QWidget* {
                QWidget* summary = OpenSummaryView(mdi, false);
                if (!summary)
                    return nullptr;
                ClickAndSettle(summary, "btnDetailedModelData");
                return loadedWindow("frmDetailModelData");
            },
            "btnMiscModelData"),
        throughButton("frmFootnoteNew", "ToolFootnotes", "frmFootnotes", "btnSelectedNew"),
        // The help of a field, the footnote library of the report options and
        // the colour palette of the options.
        throughButton("frmHelpInfo", "ToolLaborCosts", "frmLaborCosts", "btnQtyHrs_0"),
        throughButton("frmSelectFootNoteFromDB", "ToolReportOptions", "frmReportOptions",
                      "btnAddFromDatabase"),
        WindowCase{"frmColorSelect",
                   [](frmMDI& mdi) -> QWidget* {
                       auto* options =
                           qobject_cast<frmOptions*>(OpenByTool(mdi, "ToolOptions", "frmOptions"));
                       if (!options)
                           return nullptr;
                       options->SampleClick(QStringLiteral("lblLabelText"));
                       settle();
                       return loadedWindow("frmColorSelect");
                   }},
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
    LookWhenShown<QWidget>(looking, [&](QWidget* modal) {
        shown = QString::fromLatin1(modal->metaObject()->className());
        frame = modal->frameGeometry();
        renderScreen(QStringLiteral("%1-1024x768.png").arg(shown));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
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

// Each cell of the grid that its column cuts is whole in its tooltip.
void ExpectCutCellsWholeInTheirTooltips(QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex cell = model->index(r, c);
            const QString text = cell.data().toString();
            if (text.isEmpty() || ShowsWhole(grid, cell, text))
                continue;
            SCOPED_TRACE(text.toStdString());
            grid->scrollTo(cell);
            settle();
            // A figure's tooltip says it is too wide for its cell.
            const QString tip = ShowToolTip(grid->viewport(), grid->visualRect(cell).center()).text;
            if (ReadsAsFigure(text))
                EXPECT_TRUE(tip.startsWith(text)) << tip.toStdString();
            else
                EXPECT_EQ(tip, text);
        }
    }
}

// The model selection, from each of the three commands that show it, lies
// whole on the screen, opened and maximised: its buttons, its EPA panel and
// every grid, each grid showing every column.
struct SelectionCase
{
    const char* name;
    const char* tool;
    const char* window;
    const char* button;
};

void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModelSelectionOnTheSmallScreen : public SmallScreenWalk,
                                       public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(ModelSelectionOnTheSmallScreen, OpensWholeFromItsCommand)
{
    const SelectionCase& c = GetParam();
    QWidget* opener = OpenByTool(*mdi, c.tool, c.window);
    ASSERT_NE(opener, nullptr);
    bool shown = false;
    MessageScript script;
    WithModelSelection(
        [&] { ClickAndSettle(opener, c.button); },
        [&](frmModelSelection* selection) {
            shown = true;
            for (const bool maximised : {false, true}) {
                SCOPED_TRACE(maximised ? "maximised" : "opened");
                if (maximised) {
                    selection->showMaximized();
                    settle();
                }
                renderScreen(QStringLiteral("frmModelSelection-%1-1024x768%2.png")
                                 .arg(QLatin1String(c.name), maximised ? "-maximised" : ""));
                EXPECT_TRUE(
                    selection->screen()->availableGeometry().contains(selection->frameGeometry()))
                    << "window " << described(selection->frameGeometry());
                ExpectEveryButtonSeen(selection, selection);
                auto* tabs = selection->findChild<QTabWidget*>();
                ASSERT_NE(tabs, nullptr);
                for (int t = 0; t < tabs->count(); ++t) {
                    if (!tabs->isTabEnabled(t))
                        continue;
                    SCOPED_TRACE(tabs->tabText(t).toStdString());
                    tabs->setCurrentIndex(t);
                    settle();
                    ExpectEveryGridSeen(selection, selection, maximised);
                    for (QTableView* grid : tabs->widget(t)->findChildren<QTableView*>())
                        ExpectCutCellsWholeInTheirTooltips(grid);
                    for (QLabel* epa : tabs->widget(t)->findChildren<QLabel*>())
                        if (epa->objectName().startsWith(QLatin1String("imgEPA")))
                            EXPECT_TRUE(SeenWhole(epa, selection));
                }
            }
            ClickAndSettle(selection, "btnClose");
        });
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, ModelSelectionOnTheSmallScreen,
                         ::testing::Values(SelectionCase{"Cooling", "ToolSystemQuotes",
                                                         "frmSumModelData", "btnSelectCLGModel"},
                                           SelectionCase{"Heating", "ToolSystemQuotes",
                                                         "frmSumModelData", "btnSelectHTGModel"},
                                           SelectionCase{"WaterHeater", "ToolHotWater", "frmWHInfo",
                                                         "btnSelectWHModel"}),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) {
                             return std::string(info.param.name);
                         });

// Twenty lines of the widest letters: the box that shows them, a message
// or an input box, stays whole on the screen with its buttons, the lines in
// a pane that scrolls; a short text shows in the box itself.
TEST_F(SmallScreenWalk, MessageAndInputBoxesStayWholeOnTheScreen)
{
    QStringList lines;
    for (int n = 0; n < 20; ++n)
        lines << QString(72, QLatin1Char('W'));
    const QString wide = lines.join(QLatin1Char('\n'));
    const struct
    {
        const char* name;
        bool input;
        QString text;
        bool pane;
    } cases[] = {
        {"a message of wide letters", false, wide, true},
        {"an input box of wide letters", true, wide, true},
        {"a short message", false, QStringLiteral("Short.\n\nTwo lines."), false},
        {"a short prompt", true, QStringLiteral("Please enter the name:"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool looked = false;
        const QObject looking;
        LookWhenShown<QDialog>(looking, [&](QDialog* box) {
            looked = true;
            renderScreen(QStringLiteral("%1-1024x768-%2.png")
                             .arg(c.input ? "InputBox" : "MessageBox", c.pane ? "long" : "short"));
            EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()))
                << "box " << described(box->frameGeometry());
            EXPECT_EQ(box->findChild<QPlainTextEdit*>(QStringLiteral("txtLongMessage")) != nullptr,
                      c.pane);
            for (QPushButton* button : box->findChildren<QPushButton*>())
                if (button->isVisible())
                    EXPECT_TRUE(box->screen()->availableGeometry().contains(onScreen(button)))
                        << button->text().toStdString() << " at " << described(onScreen(button));
            box->reject();
        });
        if (c.input)
            InputBox(c.text, QString(), QString(), mdi.get());
        else
            MsgBox(c.text, MsgButtons::YesNoCancel, MsgIcon::Question, QString(), 0, mdi.get());
        settle();
        EXPECT_TRUE(looked);
    }
}

// With the toolbar along the left or the right edge the main window's area
// is narrower: each of its windows still opens whole in it, every button
// within reach.
TEST_F(SmallScreenWalk, WindowsOpenWholeBesideAToolbarAlongAnEdge)
{
    for (const char* edge : {"ToolAlignLeft", "ToolAlignRight"}) {
        SCOPED_TRACE(edge);
        mdi->ActiveBar_Click(QString::fromLatin1(edge));
        settle();
        for (const char* window : {"frmFootnotes", "frmFootnoteNew"}) {
            SCOPED_TRACE(window);
            FormBase* footnotes = OpenByTool(*mdi, "ToolFootnotes", "frmFootnotes");
            ASSERT_NE(footnotes, nullptr);
            QWidget* shown = footnotes;
            if (QLatin1String(window) == QLatin1String("frmFootnoteNew")) {
                ClickAndSettle(footnotes, "btnSelectedNew");
                shown = loadedWindow("frmFootnoteNew");
            }
            ASSERT_NE(shown, nullptr);
            renderScreen(QStringLiteral("%1-1024x768-%2.png").arg(window, edge));
            expectWhole(shown);
            ExpectEveryButtonSeen(shown, area());
            MessageScript script;
            script.answer(MsgResult::No);
            shown->close();
            if (footnotes != shown)
                footnotes->close();
            settle();
        }
    }
    mdi->ActiveBar_Click(QStringLiteral("ToolAlignTop"));
    settle();
}

// A name or a description its box, cell or tree cuts on the small screen
// is whole in its tooltip, as plain text; a box the user left shows the
// start of its text: the databases and paths of the general data, the price
// summary and the equipment windows, the labour descriptions, the material
// database's categories and the explorer's names.
TEST_F(SmallScreenWalk, ACutNameIsWholeInItsTooltip)
{
    const QString models =
        gvCommonDirectory + "Frostel Comfort Systems of North America, residential <b>2026.mdb";
    ASSERT_TRUE(QFile::copy(gvCommonDirectory + "Frostel.mdb", models));
    const QString name = QStringLiteral("Smith residence, second floor addition with the "
                                        "basement <i>finished and a new boiler.tlw");
    const QString job = gvProjectsDirectory + name;
    WriteProjectFile(job, [&](ProjectDocument& p) {
        p.GPDProjectFormat.DefaultDB = models;
        p.CLGModelData[0].DB = models;
        p.CLGModelData[0].ModelNum = QStringLiteral("AC-24");
        p.CLGModelData[0].ModelQty = 1;
        p.HTGModelData[0].DB = models;
        p.HTGModelData[0].ModelNum = QStringLiteral("FN-60");
        p.HTGModelData[0].ModelQty = 1;
        p.WHModelData[0].DB = models;
    });
    MessageScript script;
    script.file(job);
    mdi->ActiveBar_Click("ToolOpen");
    settle();
    ASSERT_EQ(gvProjectFileName, job);

    const auto expectWholeInTip = [](QLineEdit* box, const QString& text) {
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->text().trimmed(), text);
        EXPECT_FALSE(ShowsWhole(box, box->text())) << "the text fits: nothing to show";
        EXPECT_EQ(box->cursorPosition(), 0) << "the box shows the end of its text";
        EXPECT_EQ(ShowToolTip(box, QPoint(4, 4)).text, box->text());
    };
    struct Box
    {
        const char* window;
        const char* box;
    };
    const struct
    {
        const char* tool;
        const char* window;
        const char* button; // the window's button that opens the boxes' window, or none
        Box box;
    } databases[] = {
        {"ToolGPD", "frmGPD", nullptr, {"frmGPD", "txtDefDB"}},
        {"ToolSystemQuotes", "frmSumModelData", nullptr, {"frmSumModelData", "txtCLGDB"}},
        {"ToolSystemQuotes", "frmSumModelData", nullptr, {"frmSumModelData", "txtHTGDatabase"}},
        {"ToolSystemQuotes",
         "frmSumModelData",
         "btnDetailedModelData",
         {"frmDetailModelData", "txtCLGDB"}},
        {"ToolSystemQuotes",
         "frmSumModelData",
         "btnDetailedModelData",
         {"frmDetailModelData", "txtHTGDatabase"}},
        {"ToolHotWater", "frmWHInfo", nullptr, {"frmWHInfo", "txtWHDatabase"}},
    };
    for (const auto& d : databases) {
        SCOPED_TRACE(d.box.window);
        QWidget* window = OpenByTool(*mdi, d.tool, d.window);
        ASSERT_NE(window, nullptr);
        if (d.button)
            ClickAndSettle(window, d.button);
        expectWholeInTip(LineBox(loadedWindow(d.box.window), d.box.box), models);
    }

    // A description typed into the labour window, as long as the file keeps
    // it, the box left.
    const QString description =
        QStringLiteral("Startup, combustion test, check-out, <b>boiler</b>");
    FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    TypeInto(labour, "txtLaborDesc_0", description);
    expectWholeInTip(LineBox(labour, "txtLaborDesc_0"), description);

    // The material database's categories: each one its cell cuts.
    FormBase* editor = OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    auto* grid = editor->findChild<QTableView*>(QStringLiteral("GridMatDB"));
    ASSERT_NE(grid, nullptr);
    int cut = 0;
    for (int row = 0; row < grid->model()->rowCount() && cut < 5; ++row) {
        const QModelIndex cell = grid->model()->index(row, 0);
        const QString category = cell.data().toString();
        if (ShowsWhole(grid, cell, category))
            continue;
        ++cut;
        SCOPED_TRACE(category.toStdString());
        grid->scrollTo(cell);
        settle();
        EXPECT_EQ(ShowToolTip(grid->viewport(), grid->visualRect(cell).center()).text, category);
    }
    EXPECT_GT(cut, 0) << "no category is cut";
    ClickAndSettle(editor, "btnClose");

    // The explorer's tree names the job whole.
    mdi->ActiveBar_Click("ToolProjectExplorer");
    settle();
    frmExplorer* explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);
    QTreeWidget* tree = explorer->projectTree();
    QTreeWidgetItem* node = findNode(tree, projectPath(name));
    ASSERT_NE(node, nullptr);
    const QPoint at = textPoint(tree, node);
    EXPECT_GT(tree->visualItemRect(node).left() + neededPixels(tree->font(), name),
              tree->viewport()->width())
        << "the tree shows the whole name: nothing to show";
    EXPECT_EQ(ShowToolTip(tree->viewport(), at).text, name);
}

// The question about a working copy a crash left, asked by File > Open,
// names the project as its file is named: every text of the window is
// plain, so a name that reads as markup draws no picture and changes no
// letter, and the window stays whole on the screen with its OK button, a
// long name wrapped and every line of the window whole.
TEST_F(SmallScreenWalk, TheWorkingCopyQuestionShowsTheNameAsItIsAndStaysWhole)
{
    const QString names[] = {
        QStringLiteral("<img src=x width=2000>.tlw"),
        QStringLiteral("<b>x.tlw"),
        QStringLiteral("<font size=7>Job.tlw"),
        QString(240, QLatin1Char('W')) + QStringLiteral(".tlw"),
        QStringLiteral("Smith residence, second floor addition with the basement finished, a "
                       "new boiler and the garage heated, revised for the owner in spring.tlw"),
    };
    // Each name also with the longest question: the copy older than the
    // project, and another project file beside it that had a working copy of
    // that name.
    std::vector<std::pair<QString, bool>> cases;
    for (const QString& name : names)
        cases.insert(cases.end(), {{name, false}, {name, true}});
    int number = 0;
    for (const auto& [name, olderAndShared] : cases) {
        SCOPED_TRACE(name.toStdString() + (olderAndShared ? " older and shared" : ""));
        if (gvProjectOpen) {
            MessageScript script;
            mdi->ActiveBar_Click("ToolClose");
            settle();
        }
        const QString path = gvProjectsDirectory + name;
        QFile::remove(path);
        WriteProjectFile(path);
        ASSERT_TRUE(QFile::copy(path, WorkingCopyName(path)));
        const QString sharer = name + ".2";
        if (olderAndShared) {
            WriteProjectFile(gvProjectsDirectory + sharer);
            QFile copy(WorkingCopyName(path));
            ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
            ASSERT_TRUE(copy.setFileTime(QFileInfo(path).lastModified().addDays(-1),
                                         QFileDevice::FileModificationTime));
        }
        bool looked = false;
        const QObject looking;
        LookWhenShown<frmTempFile>(looking, [&](frmTempFile* dialog) {
            looked = true;
            renderScreen(QStringLiteral("frmTempFile-1024x768-%1.png").arg(++number));
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                const bool plain =
                    label->textFormat() == Qt::PlainText ||
                    (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
                EXPECT_TRUE(plain) << label->objectName().toStdString() << " shows markup";
                const int whole = label->wordWrap() ? label->heightForWidth(label->width())
                                                    : label->sizeHint().height();
                EXPECT_GE(label->height(), whole) << label->objectName().toStdString() << " cut";
            }
            for (const QRadioButton* choice : dialog->findChildren<QRadioButton*>())
                EXPECT_GE(choice->height(), choice->sizeHint().height())
                    << choice->objectName().toStdString() << " cut";
            QString question = dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            question.remove(QChar(0x200B)); // the long-name wrapping marks show as nothing
            EXPECT_TRUE(question.contains("\"" + name + "\"")) << question.toStdString();
            EXPECT_EQ(question.contains("\"" + sharer + "\""), olderAndShared)
                << question.toStdString();
            EXPECT_EQ(question.contains("the project was saved after it"), olderAndShared)
                << question.toStdString();
            EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()))
                << "window " << described(dialog->frameGeometry());
            ExpectEveryButtonSeen(dialog, dialog);
            EXPECT_TRUE(dialog->screen()->availableGeometry().contains(
                onScreen(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")))));
            dialog->optTempFile(1)->setChecked(true);
            dialog->cmdOK_Click();
        });
        MessageScript script;
        script.file(path);
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        EXPECT_TRUE(looked);
        EXPECT_EQ(gvProjectFileName, path);
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    }
}

// The question about an untitled project a crash left, its longest words
// with them, shows whole on the screen: every line and choice of it.
TEST_F(SmallScreenWalk, TheUntitledCopysQuestionStaysWhole)
{
    {
        MessageScript script;
        mdi->ActiveBar_Click("ToolClose");
        settle();
    }
    ASSERT_FALSE(gvProjectOpen);
    WriteProjectFile(gvProjectsDirectory + QStringLiteral("Untitled.tmp"));
    bool looked = false;
    const QObject looking;
    LookWhenShown<frmTempFile>(looking, [&](frmTempFile* dialog) {
        looked = true;
        renderScreen(QStringLiteral("frmTempFile-1024x768-untitled.png"));
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            const int whole = label->wordWrap() ? label->heightForWidth(label->width())
                                                : label->sizeHint().height();
            EXPECT_GE(label->height(), whole) << label->objectName().toStdString() << " cut";
            EXPECT_GE(label->width(), label->wordWrap() ? 0 : label->sizeHint().width())
                << label->objectName().toStdString() << " cut";
        }
        for (const QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
            EXPECT_GE(choice->height(), choice->sizeHint().height())
                << choice->objectName().toStdString() << " cut";
            EXPECT_GE(choice->width(), choice->sizeHint().width())
                << choice->objectName().toStdString() << " cut";
        }
        EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()))
            << "window " << described(dialog->frameGeometry());
        ExpectEveryButtonSeen(dialog, dialog);
        dialog->optTempFile(2)->setChecked(true); // kept
        dialog->cmdOK_Click();
    });
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    EXPECT_TRUE(looked);
    EXPECT_FALSE(gvProjectOpen);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

} // namespace

// The File menu stays within the screen whatever its recent files are
// named, and leaves out of a path only what the screen has no room for: a
// path that fits is shown whole; a long folder gives way in its middle, the
// file name whole; a name too wide for the screen by itself gives way in its
// middle too; a letter written in two halves is never split. A path longer
// than the settings file keeps is not listed, however often it is opened.
TEST_F(SmallScreenWalk, TheFileMenuShowsRecentFilesWithinTheScreen)
{
    const QString twoHalves = QString::fromUtf8("\xF0\x9D\x90\x96"); // a bold W
    ASSERT_EQ(twoHalves.size(), 2);
    const qsizetype kept = ProfileValueWidth;
    // Folders and names as wide as the screen makes them cut, each no longer
    // than the settings file keeps of a path.
    const QString deep = gvProjectsDirectory + twoHalves.repeated(20) + "/";
    const QString wide = gvProjectsDirectory + twoHalves.repeated(60) + "/";
    ASSERT_TRUE(QDir().mkpath(wide));
    const QString deepest = gvProjectsDirectory + QString(100, QLatin1Char('F')) + "/";
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir().mkpath(deepest));
    ASSERT_TRUE(QDir().mkpath(gvProjectsDirectory + "Residential"));
    const QString tooLong = deepest + QString(200, QLatin1Char('J')) + ".tlw";
    ASSERT_GT(tooLong.size(), kept);
    const struct
    {
        const char* name;
        QString path;
    } files[] = {
        {"too long to keep", tooLong},
        {"an ordinary name", gvProjectsDirectory + "Residential/Smith residence 2024.tlw"},
        {"a long name", gvProjectsDirectory +
                            QString(kept - gvProjectsDirectory.size() - 4, QLatin1Char('W')) +
                            ".tlw"},
        {"a name of two-half letters", deep + twoHalves.repeated(30) + ".tlw"},
        {"another name of two-half letters", deep + "j" + twoHalves.repeated(30) + ".tlw"},
        {"a long folder", deepest + "Boiler Changeout.tlw"},
        {"a short name in a folder of two-half letters", wide + "Job.tlw"},
        {"another short name in a folder of two-half letters", wide + "Jobs.tlw"},
        {"too long to keep, opened again", tooLong},
    };
    MessageScript script;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        if (!QFileInfo::exists(f.path))
            WriteProjectFile(f.path);
        script.file(f.path);
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        ASSERT_EQ(gvProjectFileName, f.path);
    }

    QMenu* menu = mdi->band("File");
    ASSERT_NE(menu, nullptr);
    menu->popup(mdi->mapToGlobal(QPoint(0, 0)));
    settle();
    renderScreen(QStringLiteral("FileMenu-recent-files-1024x768.png"));
    const QRect screen = menu->screen()->availableGeometry();
    expectMenuWithinTheScreen(menu);
    const QFontMetrics metrics = menu->fontMetrics();
    const auto widthOf = [&metrics](const QString& caption) {
        return metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, caption)
            .width();
    };
    // A few of the widest letters.
    const int few = 4 * std::max(metrics.horizontalAdvance(QLatin1Char('W')),
                                 metrics.horizontalAdvance(twoHalves));
    QStringList listed;
    std::vector<int> cutWidths;
    std::vector<int> wholeWidths; // of the cut entries, were they whole
    for (int n = 1; n <= 8; ++n) {
        const QAction* entry = mdi->action(QStringLiteral("RecentFile%1").arg(n));
        if (!entry->isVisible())
            continue;
        const QString shows = MenuShows(entry->text());
        SCOPED_TRACE(shows.toStdString());
        EXPECT_TRUE(QStringView(shows).isValidUtf16()) << "a letter is split";
        listed << entry->statusTip();
        const QString path = entry->statusTip().mid(1, entry->statusTip().size() - 2);
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const QString whole = QStringLiteral("%1: \"%2\"").arg(n).arg(path);
        if (shows == whole)
            continue;
        cutWidths.push_back(widthOf(entry->text()));
        wholeWidths.push_back(widthOf(QString(whole).replace("&", "&&")));
        EXPECT_TRUE(shows.startsWith(QStringLiteral("%1: \"%2").arg(n).arg(path.left(3))));
        EXPECT_TRUE(shows.contains(QLatin1String("...")));
        EXPECT_TRUE(shows.endsWith(QLatin1String(".tlw\"")));
        // The name is whole wherever the screen has room for it.
        if (metrics.horizontalAdvance(name) < screen.width() / 2)
            EXPECT_TRUE(shows.endsWith("/" + name + "\""));
    }
    // Cut only as far as the screen needs: each cut entry takes the width
    // the screen offers the menu's entries, to within a few letters.
    ASSERT_FALSE(cutWidths.empty()) << "no entry is cut: nothing to show";
    EXPECT_GT(menu->width(), screen.width() - few);
    const int widest = *std::max_element(cutWidths.begin(), cutWidths.end());
    for (const int width : cutWidths)
        EXPECT_GT(width, widest - few);
    // And only an entry that would not fit whole is cut.
    for (const int width : wholeWidths)
        EXPECT_GT(width, widest);
    menu->hide();

    QStringList expected;
    for (auto it = std::rbegin(files); it != std::rend(files); ++it)
        if (it->path != tooLong)
            expected << QuotedName(it->path);
    EXPECT_EQ(listed, expected);
}

// The File menu of a new session lists the recent files an earlier one left
// in Tallix.ini, each within the screen: a folder of letters written in two
// halves gives way in its middle, and the start kept before "..." never ends
// with the first half of a letter. The folders start at the root, so where
// the start is cut does not hang on the temporary folder; the run of letters
// starts one place further along from entry to entry, so that the room the
// screen offers ends between the halves of a letter in several of them.
TEST_F(SmallScreenWalk, TheFileMenuNeverEndsTheStartOfAPathWithHalfALetter)
{
    const QString twoHalves = QString::fromUtf8("\xF0\x9D\x90\x96"); // a bold W
    const int entries = CommandTable::MaxRecentFiles;
    QStringList paths;
    for (int n = 0; n < entries; ++n)
        paths << "/" + QString(n, QLatin1Char('j')) + twoHalves.repeated(100) +
                     QStringLiteral("/Job %1.tlw").arg(n + 1);
    ASSERT_LE(paths.last().size(), ProfileValueWidth);
    CloseWithoutSaving(mdi);
    ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
    ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "0");
    INIFileHandler& ini = gvIniFileHandler();
    ASSERT_TRUE(WriteNumberOfPreviousProjects(ini, QString::number(entries)));
    for (int n = 0; n < entries; ++n)
        ASSERT_TRUE(
            ini.MyWriteAppProfileString("RecentFiles", QStringLiteral("File%1").arg(n), paths[n]));
    mdi = std::make_unique<frmMDI>();
    mdi->setGeometry(kMainWindow);
    mdi->show();
    MessageScript script;
    LoadMainWindow(*mdi);
    settle();

    QMenu* menu = mdi->band("File");
    ASSERT_NE(menu, nullptr);
    menu->popup(mdi->mapToGlobal(QPoint(0, 0)));
    settle();
    expectMenuWithinTheScreen(menu);
    for (int n = 0; n < entries; ++n) {
        const QAction* entry = mdi->action(QStringLiteral("RecentFile%1").arg(n + 1));
        ASSERT_TRUE(entry->isVisible()) << n + 1;
        const QString shows = MenuShows(entry->text());
        SCOPED_TRACE(shows.toStdString());
        EXPECT_EQ(entry->statusTip(), QuotedName(paths[n]));
        EXPECT_TRUE(QStringView(shows).isValidUtf16()) << "a letter is split";
        const qsizetype cut = shows.indexOf(QLatin1String("..."));
        ASSERT_GT(cut, 0);
        EXPECT_FALSE(shows.at(cut - 1).isHighSurrogate()) << "the start ends with half a letter";
        EXPECT_TRUE(shows.endsWith(QStringLiteral("/Job %1.tlw\"").arg(n + 1)));
    }
    menu->hide();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

// F1 in the model selection opens the help page of what it selects, whole
// on the screen with room for its title bar above it; Esc closes it.
TEST_F(SmallScreenWalk, HelpAskedForInTheModelSelectionOpensItsPageWhole)
{
    ReplacementBatch seeding;
    ASSERT_TRUE(SeedDataRoot(gvProgramDirectory, TestShippedDirectory(), seeding).ok);
    ASSERT_TRUE(seeding.commit());
    InstallHelpKeyFilter();
    QWidget* summary = OpenByTool(*mdi, "ToolSystemQuotes", "frmSumModelData");
    ASSERT_NE(summary, nullptr);
    QPointer<HelpWindow> help;
    QString page;
    QRect frame;
    QRect placed;
    MessageScript script;
    WithModelSelection([&] { ClickAndSettle(summary, "btnSelectCLGModel"); },
                       [&](frmModelSelection* selection) {
                           // The user is in the window, wherever its focus is.
                           selection->activateWindow();
                           QApplication::setActiveWindow(selection);
                           settle();
                           QWidget* focus = QApplication::focusWidget();
                           ASSERT_TRUE(focus && focus->window() == selection);
                           QTest::keyClick(focus, Qt::Key_F1);
                           settle();
                           help = HelpWindow::instance();
                           if (help) {
                               page = help->currentPage().toLocalFile();
                               frame = help->frameGeometry();
                               placed = help->geometry();
                               renderScreen(
                                   QStringLiteral("frmHelp-over-frmModelSelection-1024x768.png"));
                           }
                           ClickAndSettle(selection, "btnClose");
                       });
    ASSERT_FALSE(help.isNull());
    EXPECT_EQ(page, gvProgramDirectory + "Help/37.html");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame)) << "window " << described(frame);
    const int titleBar = help->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, help);
    EXPECT_GE(placed.top() - titleBar, screen.top()) << "window " << described(placed);
    ASSERT_TRUE(help->isVisible());
    help->activateWindow();
    QTest::keyClick(help, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(help.isNull() || !help->isVisible());
}

// A message box whose text leaves less than a title bar's height of the
// screen shows its text in a pane that scrolls, so that the box with the
// title bar the window manager puts above it stays whole on the screen.
TEST_F(SmallScreenWalk, AMessageBoxLeavesRoomForItsTitleBar)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Each number of lines, up to a box taller than the screen.
    int lines = 20;
    bool taller = false;
    while (!taller && lines < 80) {
        SCOPED_TRACE(lines);
        QStringList text;
        for (int n = 1; n <= lines; ++n)
            text << QStringLiteral("Line %1 of the message.").arg(n);
        bool looked = false;
        const QObject looking;
        LookWhenShown<QDialog>(looking, [&](QDialog* box) {
            looked = true;
            const bool pane =
                box->findChild<QPlainTextEdit*>(QStringLiteral("txtLongMessage")) != nullptr;
            taller = pane;
            const int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
            EXPECT_LE(box->height() + titleBar, screen.height())
                << "box " << described(box->geometry()) << (pane ? " with" : " without")
                << " a pane";
            box->reject();
        });
        MsgBox(text.join(QLatin1Char('\n')), MsgButtons::Ok, MsgIcon::Information, QString(), 0,
               mdi.get());
        settle();
        ASSERT_TRUE(looked);
        ++lines;
    }
    EXPECT_TRUE(taller) << "no box was given a pane";
}

namespace {

// Each heading of the grid's columns that its section or the grid's edge
// cuts is whole in its tooltip; returns how many are cut.
int ExpectCutHeadingsWholeInTheirTooltips(QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int cut = 0;
    for (int c = 0; c < header->count(); ++c) {
        const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
        // A column the grid scrolls to.
        grid->scrollTo(grid->model()->index(0, c));
        settle();
        const int left = header->sectionViewportPosition(c);
        const int needed = neededPixels(header->font(), heading) + 2 * margin;
        if (header->isSectionHidden(c) || (needed <= header->sectionSize(c) && left >= 0 &&
                                           left + needed <= header->viewport()->width()))
            continue;
        ++cut;
        SCOPED_TRACE(heading.toStdString());
        const int right = std::min(left + header->sectionSize(c), header->viewport()->width());
        const QPoint at((std::max(left, 0) + right) / 2, header->height() / 2);
        EXPECT_EQ(ShowToolTip(header->viewport(), at).text, heading);
    }
    return cut;
}

} // namespace

// The import windows, opened and maximised: the headings of TALLIX's
// systems that their narrowed columns cut are whole in their tooltips; the
// load programs' grids of systems take the room of a maximised window, so
// that their figures show whole, and what a column still cuts is whole in
// its tooltip.
TEST_F(SmallScreenWalk, TheImportWindowsShowWhatTheyCutInTooltips)
{
    {
        SCOPED_TRACE("Import from TALLIX");
        QWidget* window =
            importWithSource("ToolImportFromTallix", "frmImportFromTallix").open(*mdi);
        ASSERT_NE(window, nullptr);
        auto* systems = window->findChild<QTableView*>(QStringLiteral("DBGridSystems"));
        ASSERT_NE(systems, nullptr);
        ASSERT_GT(systems->model()->rowCount(), 0);
        EXPECT_GT(ExpectCutHeadingsWholeInTheirTooltips(systems), 0) << "no heading is cut";
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        (frame ? static_cast<QWidget*>(frame) : window)->showMaximized();
        settle();
        SCOPED_TRACE("maximised");
        EXPECT_GT(ExpectCutHeadingsWholeInTheirTooltips(systems), 0) << "no heading is cut";
        ExpectCutCellsWholeInTheirTooltips(systems);
        ClickAndSettle(window, "btnCancel");
    }
    for (const char* tool : {"ToolImportFromHalvorn", "ToolImportFromBrantel"}) {
        SCOPED_TRACE(tool);
        const QString name = "frm" + QString::fromLatin1(tool).mid(4);
        const QByteArray window8 = name.toLatin1();
        QWidget* window = importWithSource(tool, window8.constData()).open(*mdi);
        ASSERT_NE(window, nullptr);
        auto* grid = window->findChild<QTableView*>(QStringLiteral("lstSystem"));
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->model()->rowCount(), 0);
        ExpectCutCellsWholeInTheirTooltips(grid);
        const int opened = grid->width();
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        (frame ? static_cast<QWidget*>(frame) : window)->showMaximized();
        settle();
        SCOPED_TRACE("maximised");
        renderScreen(name + "-1024x768-maximised-grid.png");
        EXPECT_GT(grid->width(), opened) << "the grid does not grow";
        const QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (const int c : {1, 2}) // the cooling and heating loads
                EXPECT_TRUE(
                    ShowsWhole(grid, model->index(r, c), model->index(r, c).data().toString()));
        ExpectCutCellsWholeInTheirTooltips(grid);
        ClickAndSettle(window, "cmdClose");
    }
}

namespace {

// The label shows the text on one line, cut with "…" at its end where it is
// too narrow for it, and names it whole in its tooltip.
void ExpectLabelCuts(QLabel* label, const QString& shown)
{
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->objectName().toStdString());
    const QString text = label->text();
    ASSERT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
    EXPECT_TRUE(shown.startsWith(text.chopped(1))) << text.toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width());
    EXPECT_EQ(ShowToolTip(label, label->rect().center()).text.trimmed(), shown);
}

} // namespace

// A name as long as it is kept (255 characters), with a line break and a
// direction override in it, shows on one line and in the order typed, cut
// with "…" where its box or label is too narrow for it and whole in its
// tooltip, and widens no window past the screen: the user's company in the
// About box, the banner's description and fax, the proposal format Report
// Options lists and names as current, and why the explorer cannot read a
// file in its status line. What the user leaves as shown keeps its stored
// text.
TEST_F(SmallScreenWalk, ALongNameShowsOnOneLineCutAndWholeInItsTooltip)
{
    const QChar override(0x202E);
    const auto shownOf = [override](QString stored) {
        return stored.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(override);
    };
    QString name = QStringLiteral("Hale\n& Sons ") + override + QStringLiteral("Heating");
    while (name.size() < 255)
        name += QStringLiteral(" and Cooling");
    name.truncate(255);
    const QString phone = QStringLiteral("555") + override + QStringLiteral("0199");

    // The company's name with its line break, and on one line.
    for (const QString& company : {name, QString(name).replace(QLatin1Char('\n'), ' ')}) {
        SCOPED_TRACE(company == name ? "About box, the name with its line break"
                                     : "About box, the name on one line");
        UserCompanyDetails = {company, QStringLiteral("12 Birch Road"), QString(),
                              QStringLiteral("Milford, OH 45150"), phone};
        bool looked = false;
        const QObject looking;
        LookWhenShown<QWidget>(looking, [&](QWidget* about) {
            looked = true;
            renderScreen(QStringLiteral("frmAbout-1024x768-long-name.png"));
            const QRect screen = about->screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(about->frameGeometry()))
                << "window " << described(about->frameGeometry());
            // No window manager makes the window wider than the screen.
            EXPECT_LE(about->minimumSizeHint().width(), screen.width());
            auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOKButton"));
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(SeenWhole(ok, about));
            EXPECT_TRUE(screen.contains(onScreen(ok))) << "OK at " << described(onScreen(ok));
            ExpectLabelCuts(about->findChild<QLabel*>(QStringLiteral("lblHeadLabel_0")),
                            shownOf(company));
            EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblHeadLabel_3"))->text(),
                      QStringLiteral("5550199"));
            about->close();
        });
        mdi->ActiveBar_Click(QStringLiteral("ToolAboutTallix"));
        settle();
        EXPECT_TRUE(looked);
    }

    {
        SCOPED_TRACE("banner");
        // The settings file keeps a value on one line.
        const QString description = shownOf(name).left(40) + override + shownOf(name).mid(40);
        BannerOptions banner = ReadBannerOptions(gvIniFileHandler());
        banner.Description = description;
        banner.CompanyFax = phone;
        ASSERT_TRUE(WriteBannerOptions(gvIniFileHandler(), banner));
        FormBase* window = OpenByTool(*mdi, "ToolProposalBanner", "frmBanner");
        ASSERT_NE(window, nullptr);
        QLineEdit* box = LineBox(window, "txtDescription");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), shownOf(description));
        EXPECT_EQ(ShowToolTip(box, QPoint(4, 4)).text.trimmed(), shownOf(description));
        EXPECT_EQ(BoxText(window, "txtCompanyFax"), QStringLiteral("5550199"));
        window->close();
        settle();
        banner = ReadBannerOptions(gvIniFileHandler());
        EXPECT_EQ(banner.Description, description) << "left as shown, kept as stored";
        EXPECT_EQ(banner.CompanyFax, phone);
    }

    {
        SCOPED_TRACE("Report Options");
        const QString formats = gvProgramDirectory + "Proposals.mdb";
        ASSERT_TRUE(QFile::copy(TestShippedDirectory() + "Proposals.mdb", formats));
        QFile::setPermissions(formats, QFile::ReadOwner | QFile::WriteOwner);
        FormBase* options = OpenByTool(*mdi, "ToolReportOptions", "frmReportOptions");
        ASSERT_NE(options, nullptr);
        MessageScript script;
        script.input(name);
        ClickAndSettle(options, "btnSaveNewFormat");
        EXPECT_EQ(script.messages(), QStringList{QuotedName(name) + " successfully saved."});
        renderScreen(QStringLiteral("frmReportOptions-1024x768-long-format.png"));
        expectWhole(options);
        ExpectLabelCuts(options->findChild<QLabel*>(QStringLiteral("lblCurrentFormat")),
                        shownOf(name));
        auto* list = options->findChild<QComboBox*>(QStringLiteral("cmbProposalFormats"));
        ASSERT_NE(list, nullptr);
        const int entry = list->findText(shownOf(name));
        ASSERT_GE(entry, 0) << "the format is not listed on one line";
        EXPECT_TRUE(SeenWhole(list, area()));
        // The list, dropped down, cuts the name at the screen's edge and names
        // it whole in its tooltip.
        list->showPopup();
        settle();
        QAbstractItemView* view = list->view();
        const QRect item = view->visualRect(view->model()->index(entry, 0));
        EXPECT_EQ(ShowToolTip(view->viewport(), item.center()).text.trimmed(), shownOf(name));
        list->hidePopup();
        settle();
        // Saved again under the name it is stored under.
        script.answer(MsgResult::Yes);
        ClickAndSettle(options, "btnSaveFormat");
        EXPECT_EQ(script.messages().size(), 3) << script.messages().join('|').toStdString();
        const std::optional<QStringList> names = ProposalFormatStore().names();
        ASSERT_TRUE(names.has_value());
        EXPECT_EQ(names->count(name), 1);
        options->close();
        settle();
        // Opened again with the format listed from the start.
        options = OpenByTool(*mdi, "ToolReportOptions", "frmReportOptions");
        ASSERT_NE(options, nullptr);
        expectWhole(options);
        list = options->findChild<QComboBox*>(QStringLiteral("cmbProposalFormats"));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(SeenWhole(list, area()));
        EXPECT_TRUE(
            SeenWhole(options->findChild<QLabel*>(QStringLiteral("lblCurrentFormat")), area()));
        options->close();
        settle();
    }

    {
        SCOPED_TRACE("explorer");
        const QString file =
            QStringLiteral("Hale and Sons Heating and Cooling, the house on Birch Road with the "
                           "new boiler, the second floor and the garage.tlw");
        WriteProjectFile(gvProjectsDirectory + file, [](ProjectDocument& p) {
            p.FootNotes = {{QStringLiteral("Terms"), QStringLiteral("{\\rtf1 Net 30.}")}, {}};
            p.NumOfFootnotes = 1;
        });
        MakeRowsUnreadable(gvProjectsDirectory + file, "FootNotes");
        frmExplorer::RebuildAll();
        mdi->ActiveBar_Click("ToolProjectExplorer");
        settle();
        frmExplorer* explorer = mainExplorer();
        ASSERT_NE(explorer, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(explorer->parentWidget());
        (frame ? static_cast<QWidget*>(frame) : static_cast<QWidget*>(explorer))->showMaximized();
        settle();
        QTreeWidgetItem* node =
            findNode(explorer->projectTree(), projectPath(file) << QStringLiteral("Footnotes"));
        ASSERT_NE(node, nullptr);
        clickNode(explorer->projectTree(), node);
        settle();
        ExpectLabelCuts(explorer->findChild<QLabel*>(QStringLiteral("sbStatusBarText")),
                        file + QStringLiteral(" cannot be read: the table Footnotes cannot be "
                                              "read: malformed JSON."));
    }
}
