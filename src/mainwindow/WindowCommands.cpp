#include "mainwindow/WindowCommands.h"

#include "ui/FormBase.h"
#include "ui/WindowPlacement.h"
#include "startup/frmAbout.h"
#include "startup/frmTip.h"
#include "dialogs/frmOptions.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ProgramProjectStore.h"
#include "settings/Globals.h"
#include "mainwindow/frmMDI.h"
#include "details/DetailWindows.h"
#include "energyimport/frmImportFromOmberly6or7.h"
#include "explorer/ExplorerHooks.h"
#include "explorer/frmExplorer.h"
#include "dosconvert/DosProjectCommand.h"
#include "dosconvert/frmConvertOldTallixInfo.h"
#include "mainwindow/ProgramProjectStore.h"
#include "project/WorkingCopy.h"
#include "labor/frmLaborCosts.h"
#include "labor/frmListAddDelete.h"
#include "loadimport/frmImportFromBrantel.h"
#include "loadimport/frmImportFromHalvorn.h"
#include "materials/MaterialDatabase.h"
#include "materialwindows/MaterialImport.h"
#include "materialwindows/MaterialWindowHooks.h"
#include "materialwindows/frmEditMaterials.h"
#include "materialwindows/frmMatCosts.h"
#include "pricesummary/SummaryViews.h"
#include "projectdata/frmFootnotes.h"
#include "projectdata/frmGPD.h"
#include "projectimport/frmImportFromTallix.h"
#include "reports/frmPreview.h"
#include "reports/frmPrint.h"
#include "reportoptions/frmBanner.h"
#include "reportoptions/frmReportOptions.h"
#include "settings/Globals.h"
#include "ui/FieldHelpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QResizeEvent>
#include <QTabBar>
#include <QPointer>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace WindowCommands {
namespace {

// The longest the hourglass waits for an opened window to draw itself.
constexpr int kHourglassFrameWait = 2000;

// Ends the hourglass once a window that a command opened is on the screen:
// the window loads and shows during the command but draws itself only after
// the command has returned to the event loop, and the user waits for that
// frame too. A window that goes, or draws nothing within kHourglassFrameWait
// (covered by another, say), ends it as well.
class FirstFrameWatch : public QObject
{
public:
    explicit FirstFrameWatch(QWidget* window) : QObject(window), m_window(window)
    {
        // The window or any of its controls may be the first to draw.
        qApp->installEventFilter(this);
        // A window that was open already draws again as it comes to the front.
        window->update();
        QTimer::singleShot(kHourglassFrameWait, this, [this] { end(); });
    }
    ~FirstFrameWatch() override
    {
        // The window went before it drew itself.
        if (!m_ended)
            NormalCursor();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_drawn && watched->isWidgetType() &&
            (watched == m_window || m_window->isAncestorOf(static_cast<QWidget*>(watched)))) {
            // The frame goes to the screen once the painting in progress ends.
            m_drawn = true;
            QTimer::singleShot(0, this, [this] { end(); });
        } else if (event->type() == QEvent::Hide && watched == m_window) {
            end();
        }
        return false;
    }

private:
    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        qApp->removeEventFilter(this);
        NormalCursor();
        deleteLater();
    }

    QWidget* m_window;
    bool m_drawn = false;
    bool m_ended = false;
};

// Loads a window and shows it with `show` under the hourglass, which stays
// until the window has drawn itself.
template <class Window> void ShowUnderHourglass(const std::function<void(Window*)>& show)
{
    BusyCursor();
    QPointer<Window> window = Forms::get<Window>();
    show(window);
    if (window && window->isVisible()) {
        // A handler that ran as the window loaded may have ended it already.
        BusyCursor();
        new FirstFrameWatch(window);
    } else {
        NormalCursor();
    }
}

void ShowChild(QWidget* window)
{
    ShowChildAndFront(window);
}

// A preview window already open comes to the front where it is and draws the
// report it shows again, as the job is now; a new one opens at the top left
// of the main window and draws every selected report.
void ShowPreviewWindow()
{
    // The reports draw what the job holds, the box typed and not left taken
    // first (it keeps what was typed).
    WriteBackProjectWindows();
    const bool loaded = Forms::isLoaded<frmPreview>();
    frmPreview* preview = Forms::get<frmPreview>();
    ShowChildAndFront(preview);
    if (loaded) {
        preview->DrawShownReportAgain();
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(preview->parentWidget()))
        sub->move(0, 0);
    preview->DrawAllReports();
}

// Report Options draws its preview from the job: the box typed and not left
// is taken first. A window open already draws it again, as it comes to the
// front.
void ShowReportOptions()
{
    TakeTypedBox();
    const bool loaded = Forms::isLoaded<frmReportOptions>();
    ShowUnderHourglass<frmReportOptions>(ShowChild);
    if (loaded)
        Forms::get<frmReportOptions>()->RefreshPreview();
}

// The import dialogs of the load programs propose the file handed to the
// next open or import.
template <class Dialog> void ShowLoadImportDialog()
{
    Dialog* dialog = Forms::get<Dialog>();
    if (frmMDI* mdi = frmMDI::instance())
        dialog->proposeFile(std::exchange(mdi->FileToOpen(), QString()));
    ShowAndFront(dialog);
}

// The price summary and the windows it opens are children of the main window.
void showSummaryWindowsAsChildren()
{
    SummaryHooks().showChild = [](QWidget* view) { ShowChildAndFront(view); };
}

// One line per wired command: the tool key and what brings up its window.
// The services below are wired in buildServices().
// The windows that the material and labour windows and the summary views
// open, wired once.
void installWindowHooks()
{
    ReportOptionsHooks().showChild = [](QWidget* window) { ShowChildAndFront(window); };
    MaterialWindowHooks& material = MaterialHooks();
    material.showChild = [](QWidget* window) { ShowChildAndFront(window); };
    material.openMaterialListManager = [] {
        OpenListManager(ListKind::Material, QStringLiteral("frmMatCosts"));
    };
    material.showLaborCosts = [] { ShowLaborCosts(); };
    material.showMaterialDatabaseEditor = [] { OpenMaterialDatabaseEditor(); };
    SummaryHooks().showMaterialCosts = [] { OpenMaterialCosts(); };
    SummaryHooks().showLaborCosts = [] { ShowLaborCosts(); };
    ExplorerWindowHooks& explorer = ExplorerHooks();
    explorer.showChild = [](QWidget* window) { ShowChildAndFront(window); };
    // The project is open for the user while the main window shows it (its
    // Close tool on).
    explorer.openProjectFile = [] {
        const frmMDI* mdi = frmMDI::instance();
        const QAction* close = mdi ? mdi->action(QStringLiteral("ToolClose")) : nullptr;
        return gvProjectOpen && close && close->isEnabled() ? gvProjectFileName : QString();
    };
    explorer.openAssociatedProgram = [](QWidget* owner, const QString& path) {
        if (frmMDI* mdi = frmMDI::instance())
            mdi->OpenAssociatedProgram(owner, path);
    };
    // A double click on a project file opens it as the Open command does
    // with a file named beforehand.
    explorer.openProject = [](const QString& path) {
        if (frmMDI* mdi = frmMDI::instance()) {
            mdi->FileToOpen() = path;
            mdi->mnuFileOpen_Click();
        }
    };
    DosConversionHooks().showChild = [](QWidget* window) { ShowChildAndFront(window); };
}

QHash<QString, Opener> buildTable()
{
    installWindowHooks();
    return {
        {"ToolReportOptions", [] { ShowReportOptions(); }},
        {"ToolProposalBanner",
         [] {
             ShowUnderHourglass<frmBanner>(
                 [](QWidget* window) { ShowChildAndFront(window, ChildOpening::Centred); });
         }},
        {"ToolAboutTallix", [] { Forms::get<frmAbout>()->exec(); }},
        {"TipOfTheDay", [] { ShowAndFront(Forms::get<frmTip>()); }},
        {"ToolFootnotes", [] { ShowUnderHourglass<frmFootnotes>(ShowChild); }},
        {"ToolProjectExplorer", [] { ShowUnderHourglass<frmExplorer>(frmExplorer::ShowExplorer); }},
        {"ToolGPD", [] { ShowUnderHourglass<frmGPD>(ShowChild); }},
        {"ToolOptions", [] { ShowUnderHourglass<frmOptions>(ShowAndFront); }},
        {"ToolSystemQuotes",
         [] {
             showSummaryWindowsAsChildren();
             ShowSystemQuotes();
         }},
        {"ToolHotWater",
         [] {
             showSummaryWindowsAsChildren();
             ShowWaterHeaterInformation();
         }},
        {"ToolMaterialCosts", [] { OpenMaterialCosts(); }},
        {"ToolPreview", [] { ShowPreviewWindow(); }},
        {"ToolPrint", [] { PrintSelectedReportsCommand(frmMDI::instance()); }},
        {"ToolLaborCosts", [] { ShowLaborCosts(); }},
        {"ToolMaterialLists", [] { OpenListManager(ListKind::Material, QString()); }},
        {"ToolLaborLists", [] { OpenListManager(ListKind::Labor, QString()); }},
        {"ToolMaterialDB", [] { OpenMaterialDatabaseEditor(); }},
        {"ToolImportFromTallix", [] { ShowChildAndFront(Forms::get<frmImportFromTallix>()); }},
        // A modal dialog made anew each time, so no choice stays from the
        // last import.
        {"ToolImportFromOmberly",
         [] {
             QPointer<frmImportFromOmberly6or7> dialog =
                 new frmImportFromOmberly6or7(frmMDI::instance());
             dialog->ShowImportDialog();
             if (dialog)
                 dialog->Unload();
         }},
        {"ToolConvertTallixDB",
         [] {
             frmConvertOldTallixInfo* window = Forms::get<frmConvertOldTallixInfo>();
             const bool loaded = window->isFormLoaded();
             ShowChildAndFront(window);
             // Centred in the main window once it is one of its children.
             if (!loaded)
                 CenterForm(window);
         }},
        {"ToolImportFromHalvorn", [] { ShowLoadImportDialog<frmImportFromHalvorn>(); }},
        {"ToolImportFromBrantel", [] { ShowLoadImportDialog<frmImportFromBrantel>(); }},
    };
}

QHash<QString, Opener>& table()
{
    static QHash<QString, Opener> openers = buildTable();
    return openers;
}

Services buildServices()
{
    installWindowHooks();
    Services s;
    s.materialDatabaseInUse = [] { return gvMaterialDatabaseInUse; };
    s.importMaterialsFromExcel = [] { ImportMaterialsFromExcel(frmMDI::instance()); };
    s.refreshExplorer = [] { frmExplorer::RebuildAll(); };
    s.convertDosProject = [](const QString& dosFile) {
        const DosProjectConversionResult converted = ConvertDosProject(dosFile, frmMDI::instance());
        if (!converted.opened)
            return false;
        gvProjectFileName = converted.projectFileName;
        gvWorkingFileName = converted.workingFileName;
        gvProjectOpen = true;
        return true;
    };
    return s;
}
} // namespace

bool run(const QString& key)
{
    if (runQuietly(key))
        return true;
    ShowNotYetAvailable();
    return false;
}

bool runQuietly(const QString& key)
{
    const auto it = table().constFind(key);
    if (it == table().constEnd() || !*it)
        return false;
    const Opener opener = *it; // the opener may rewire the table
    opener();
    return true;
}

bool isWired(const QString& key)
{
    const auto it = table().constFind(key);
    return it != table().constEnd() && bool(*it);
}

QStringList wiredKeys()
{
    QStringList keys;
    for (auto it = table().constBegin(); it != table().constEnd(); ++it) {
        if (*it)
            keys << it.key();
    }
    return keys;
}

void setOpener(const QString& key, Opener opener)
{
    if (opener)
        table().insert(key, std::move(opener));
    else
        table().remove(key);
}

Opener opener(const QString& key)
{
    return table().value(key);
}

Services& services()
{
    static Services s = buildServices();
    return s;
}

// True when the control is a tab bar or one of its scroll buttons.
static bool InTabBar(const QWidget* control, const QWidget* window)
{
    for (const QWidget* w = control; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QTabBar*>(w))
            return true;
    }
    return false;
}

// A window opening gets the focus in its first box, so that the first keys
// typed go into it. That is the first control Tab reaches, as the window
// itself would choose, but for a tabbed window whose tabs come first: there
// the first box of the page shown. A window whose load gave a box the focus
// keeps it.
static void FocusFirstBox(QWidget* window)
{
    if (window->focusWidget())
        return;
    bool pastTabs = false;
    for (QWidget* next = window->nextInFocusChain(); next && next != window;
         next = next->nextInFocusChain()) {
        QWidget* box = next;
        while (box->focusProxy())
            box = box->focusProxy();
        if (!window->isAncestorOf(box) || !(box->focusPolicy() & Qt::TabFocus))
            continue;
        if (InTabBar(box, window)) {
            pastTabs = true;
            continue;
        }
        if (!pastTabs)
            return;
        if (box->isEnabled() && box->isVisibleTo(window)) {
            box->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The top-left corner that keeps a window inside an area, as far as it fits.
static QPoint KeptInside(const QRect& window, const QRect& area)
{
    const int left =
        std::max(area.left(), std::min(window.left(), area.right() + 1 - window.width()));
    const int top =
        std::max(area.top(), std::min(window.top(), area.bottom() + 1 - window.height()));
    return {left, top};
}

void ShowChildAndFront(QWidget* window, ChildOpening placement)
{
    if (!window)
        return;
    frmMDI* mdi = frmMDI::instance();
    if (!mdi) {
        ShowAndFront(window);
        return;
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QSize designed;
    const bool opening = !sub;
    if (!sub) {
        // Loaded first, so the child window has the size its load gives it.
        if (auto* form = qobject_cast<FormBase*>(window))
            form->Load();
        FocusFirstBox(window);
        designed = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
        sub = mdi->mdiArea()->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose, true);
        // The child decides when it closes; its frame goes with it.
        QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        // The window's stored placement belongs to its frame: the load above
        // placed the window before it had one.
        if (auto* form = qobject_cast<FormBase*>(window);
            form && !form->placementSection().isEmpty() &&
            form->placementRestore() != FormBase::PlacementRestore::Never)
            RestoreWindowPlacement(window, form->placementSection(),
                                   form->placementRestore() ==
                                       FormBase::PlacementRestore::PositionOnly);
    }
    window->show();
    sub->show();
    // A minimised window comes back as it was before, maximised or not.
    if (sub->isMinimized())
        sub->setWindowState(sub->windowState() & ~Qt::WindowMinimized);
    // A window that sizes itself as it is shown (its view port) gets a frame
    // that fits once that has happened.
    const bool centred = opening && placement == ChildOpening::Centred;
    const auto fit = [sub = QPointer<QMdiSubWindow>(sub), window = QPointer<QWidget>(window),
                      designed, opening, centred, area = QPointer<QMdiArea>(mdi->mdiArea())] {
        if (!sub || !window)
            return;
        const QSize frame = sub->size() - sub->contentsRect().size();
        const QSize needed = window->size().expandedTo(designed) + frame;
        if (sub->width() < needed.width() || sub->height() < needed.height())
            sub->resize(sub->size().expandedTo(needed));
        // A window placed beside the others before it had its full size
        // would reach past the frame's right or lower edge: it opens moved
        // in as far as the frame allows.
        if (opening && area && area->isVisible() && !sub->isMaximized())
            sub->move(KeptInside(sub->geometry(), area->viewport()->rect()));
        // Centred once the frame exists and has its size.
        if (centred && !sub->isMaximized())
            CenterForm(window);
        // The window lays out its content for the size its frame gives it,
        // also when that is the size it already had.
        QResizeEvent resized(window->size(), window->size());
        QCoreApplication::sendEvent(window, &resized);
    };
    fit();
    QTimer::singleShot(0, sub, fit);
    mdi->BringChildToFront(sub);
}

void ShowAndFront(QWidget* window)
{
    if (!window)
        return;
    // A window of its own stays above the main window, as a dialog does over
    // its owner: a click on the main window does not bury it.
    if (frmMDI* mdi = frmMDI::instance();
        mdi && window != mdi && !window->parentWidget() && qobject_cast<QDialog*>(window))
        window->setParent(mdi, window->windowFlags());
    if (!window->isVisible())
        FocusFirstBox(window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace WindowCommands
