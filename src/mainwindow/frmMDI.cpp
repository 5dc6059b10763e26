#include "mainwindow/frmMDI.h"

#include "ui/EditMenu.h"
#include "ui/FieldHelpers.h"
#include "values/FileHelpers.h"
#include "values/FileReplace.h"
#include "values/MessageText.h"
#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "ui/HelpContext.h"
#include "ui/ViewPort.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/WindowPlacement.h"
#include "startup/frmAbout.h"
#include "startup/frmSplash.h"
#include "startup/frmTempFile.h"
#include "mainwindow/ToolbarLayout.h"
#include "mainwindow/frmCustomizeToolbar.h"
#include "platform/X11Desktop.h"
#include "dialogs/OptionsModel.h"
#include "dialogs/frmOptions.h"
#include "details/DetailWindows.h"
#include "equipment/ModelSelection.h"
#include "mainwindow/ActiveChildKeeper.h"
#include "mainwindow/Background.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/ExternalPrograms.h"
#include "mainwindow/FileOps.h"
#include "mainwindow/MaterialDatabaseFile.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/ToolIcons.h"
#include "mainwindow/WindowCommands.h"
#include "materials/MaterialDatabase.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/frmGPD.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QProgressBar>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>

namespace {
frmMDI* g_instance = nullptr;

// The start-up message over a material database that cannot be loaded: why,
// what cannot be used until it is mended, and the commands that mend it.
QString materialDatabaseNotLoaded(const MaterialLoadResult& refused)
{
    // The footnote library is the program folder's material database; it
    // is named only where that is the database refused.
    const bool footnotesOff =
        IsFootnoteLibrary(gvMaterialDatabasePath) && !FootnoteLibrary().rows().has_value();
    return MaterialDatabaseErrorMessage(
        refused, footnotesOff ? QStringLiteral("Until it is mended, its materials, categories and "
                                               "footnotes cannot be used: no material or footnote "
                                               "can be chosen from it or edited.")
                              : QStringLiteral("Until it is mended, its materials and categories "
                                               "cannot be used: no material can be chosen from it "
                                               "or edited."));
}

constexpr int kAutoSaveInterval = 65535;
// How long the start-up waits for the window's first frame at most.
constexpr int kFirstFrameWait = 500;

void writeRegistryValue(const QString& section, const QString& key, const QString& value)
{
    ProgramRegistrySettings::SaveSetting(section, key, value);
}

class BusyCursorScope
{
public:
    BusyCursorScope() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursorScope() { QApplication::restoreOverrideCursor(); }
};

const QString kSupportMail = QStringLiteral("mailto:support@corvane-software.example");
const QString kWebSite = QStringLiteral("https://www.corvane-software.example/");
} // namespace

// The main window as the project-file commands see it.
class frmMDI::View : public LifeCycleView
{
public:
    explicit View(frmMDI& window) : m_window(window) {}

    void UnloadProjectWindows() override { ::UnloadProjectWindows(); }
    void WriteBackProjectWindows() override { ::WriteBackProjectWindows(); }
    void SetCaption(const QString& caption) override { m_window.setWindowTitle(caption); }
    void SetProjectToolsEnabled(bool enabled) override
    {
        if (enabled)
            m_window.EnableActiveBarTools();
        else
            m_window.DisableActiveBarTools();
    }
    void RefreshExplorer() override
    {
        if (const auto& refresh = WindowCommands::services().refreshExplorer)
            refresh();
    }
    void ShowGPD() override { WindowCommands::runQuietly(QStringLiteral("ToolGPD")); }
    TempFileChoice AskTempFile(const TempFileQuestion& question) override
    {
        // The Open command's hourglass gives way while the user chooses.
        const AnswerPointer pointer;
        if (m_window.m_tempFileAsker)
            return m_window.m_tempFileAsker(question.caption);
        // Shown modally; the choice is read before the window is unloaded.
        QPointer<frmTempFile> dialog = Forms::get<frmTempFile>();
        dialog->setWindowTitle(question.caption);
        dialog->SetProjectFileName(question.projectFileName);
        if (!question.copyDate.isEmpty())
            dialog->SetOlderCopy(question.copyDate, question.projectDate);
        dialog->SetSharedWith(question.sharedWith);
        dialog->exec();
        if (!dialog)
            return TempFileChoice::DoNotOpen;
        const int choice = dialog->selectedChoice();
        dialog->Unload();
        return choice == 0   ? TempFileChoice::Recover
               : choice == 1 ? TempFileChoice::Discard
                             : TempFileChoice::DoNotOpen;
    }
    void SetStatusText(const QString& text) override { m_window.SetStatusText(text); }
    void RecentFilesChanged() override { m_window.BuildRecentFilesMenu(); }
    // The program's hourglass: shown once however often asked for.
    void BusyCursor() override { ::BusyCursor(); }
    void NormalCursor() override { ::NormalCursor(); }
    // The one progress window every long command shares. It is painted at
    // once; no other window event runs in between, so no command or
    // autosave can start inside the one that shows it.
    void ShowProgress(int percent) override
    {
        frmStatus* status = Forms::get<frmStatus>();
        if (!status->isVisible()) {
            status->Load();
            status->setWindowTitle(QStringLiteral("Converting..."));
            status->lblStatus->setText(QStringLiteral(
                "Converting DOS Tallix Project File to Windows TALLIX Project File"));
            status->show();
        }
        status->ProgressBar->show();
        status->ProgressBar->setValue(percent);
        status->raise();
        status->DrawNow();
    }
    void EndProgress() override
    {
        if (frmStatus* status = Forms::find<frmStatus>())
            status->Unload();
    }

private:
    frmMDI& m_window;
};

frmMDI::frmMDI(std::unique_ptr<ProjectFileStore> store, QWidget* parent)
    : QMainWindow(parent),
      m_store(store ? std::move(store) : std::make_unique<ProgramProjectStore>())
{
    g_instance = this;
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("Tallix"));
    setAcceptDrops(true);

    m_view = std::make_unique<View>(*this);
    m_recentFiles = std::make_unique<RecentFiles>(gvIniFileHandler());
    m_lifeCycle =
        std::make_unique<ProjectLifeCycle>(*m_store, *m_view, *m_recentFiles, gvIniFileHandler());
    m_lifeCycle->DosProjectConverter = WindowCommands::services().convertDosProject;

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIClient"));
    m_mdiArea->viewport()->installEventFilter(this);
    setCentralWidget(m_mdiArea);
    // A child window that closes gives the front back to the one active
    // before it, as the desktop's own windows do. In the order of opening
    // (Qt's default) it went to the child opened after it, or round to the
    // first: the project explorer, opened at start-up.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A click anywhere on a child window that is not in front (its title
    // bar, a label, a panel) brings it forward, as on every desktop: its
    // frame takes the focus by the click and hands it to the box the window
    // was in, and the box left in the window before is left. The frame of
    // the window in front and the area's background take none by a click,
    // so the box the user is in keeps it.
    m_mdiArea->setFocusPolicy(Qt::NoFocus);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        const QMdiSubWindow* front = m_mdiArea->activeSubWindow();
        for (QMdiSubWindow* child : m_mdiArea->subWindowList())
            child->setFocusPolicy(child == front ? Qt::TabFocus : Qt::StrongFocus);
    });
    m_childKeeper = new ActiveChildKeeper(this, m_mdiArea);

    createActions();
    createBands();
    createStatusBar();
    registerCommands();

    FormBase::setPopupBandHandler([](QWidget*, const QString& bandName, const QPoint& globalPos) {
        if (g_instance)
            g_instance->PopUpBand(bandName, globalPos);
    });

    frmAbout::setAssociatedProgramOpener([](QWidget* owner, const QString& target) {
        if (g_instance)
            g_instance->OpenAssociatedProgram(owner, target);
    });

    // The options dialog switches this window's tool tips and repaints its
    // background after storing a new one.
    SetOptionsHooks({[] { return g_instance && g_instance->toolTipsShown(); },
                     [](bool shown) {
                         if (g_instance)
                             g_instance->setToolTipsShown(shown);
                     },
                     [] {
                         if (g_instance)
                             g_instance->DrawBackground(true);
                     }});
    // The price summary's model commands open the model selection window,
    // its detail and hot-water commands the equipment detail windows.
    InstallModelSelectionHooks();
    InstallDetailWindowHooks();
    // The commands that edit the material database follow its every load
    // (start-up, Repair, Import from Disk, a spreadsheet import, a project
    // opened).
    SetMaterialDatabaseLoadObserver([](bool loaded) {
        if (g_instance && !loaded)
            ++g_instance->m_failedMaterialLoads;
        if (g_instance)
            for (const char* key : {"ToolMaterialDB", "ToolMaterialLists", "ToolLaborLists"})
                g_instance->m_actions.value(QString::fromLatin1(key))->setEnabled(loaded);
    });

    m_tmrAutoSave = new QTimer(this);
    m_tmrAutoSave->setObjectName(QStringLiteral("tmrAutoSave"));
    m_tmrAutoSave->setInterval(kAutoSaveInterval);
    connect(m_tmrAutoSave, &QTimer::timeout, this, [this] { m_lifeCycle->AutoSaveTick(); });
    m_tmrAutoSave->start();
}

frmMDI::~frmMDI()
{
    if (g_instance == this) {
        g_instance = nullptr;
        FormBase::setPopupBandHandler({});
        frmAbout::setAssociatedProgramOpener({});
        SetOptionsHooks({});
        SetMaterialDatabaseLoadObserver({});
    }
}

frmMDI* frmMDI::instance()
{
    return g_instance;
}

void frmMDI::createActions()
{
    QPixmap blank(24, 24);
    blank.fill(Qt::transparent);
    const QIcon blankIcon(blank);
    for (const ToolDefinition& tool : CommandTable::tools()) {
        if (tool.caption.isEmpty() && tool.subMenuBand.isEmpty())
            continue; // a key in no band
        auto* action = new QAction(tool.caption, this);
        action->setObjectName(tool.key);
        action->setToolTip(tool.toolTip.isEmpty() ? QString(tool.caption).remove(QLatin1Char('&'))
                                                  : tool.toolTip);
        action->setStatusTip(tool.statusText);
        const QString toolbarText = CommandTable::toolbarCaption(tool.key);
        if (!toolbarText.isEmpty())
            action->setIconText(toolbarText);
        // The pictures come just after the first frame (see showToolIcons);
        // until then a blank one keeps the toolbar from showing the texts.
        if (HasToolIcon(tool.key))
            action->setIcon(blankIcon);
        action->setIconVisibleInMenu(false);
        if (tool.subMenuBand.isEmpty()) {
            const QString key = tool.key;
            connect(action, &QAction::triggered, this, [this, key] { ActiveBar_Click(key); });
        }
        m_actions.insert(tool.key, action);
    }
    // The File band's copy of this import starts disabled; the project tools
    // switch it with the others.
    m_actions.value(QStringLiteral("ToolImportFromBrantel"))->setEnabled(false);
}

void frmMDI::createBands()
{
    for (const BandDefinition& definition : CommandTable::bands()) {
        if (definition.kind == BandDefinition::Popup) {
            auto* menu = new QMenu(definition.name, this);
            menu->setObjectName(definition.name);
            menu->setToolTipsVisible(true);
            m_bands.insert(definition.name, menu);
        }
    }
    auto fill = [this](QWidget* target, const BandDefinition& definition) {
        for (const BandEntry& entry : definition.entries) {
            const ToolDefinition* tool = CommandTable::find(entry.key);
            QAction* action = m_actions.value(entry.key);
            if (!tool || !action)
                continue;
            if (entry.beginGroup) {
                if (auto* menu = qobject_cast<QMenu*>(target))
                    menu->addSeparator();
                else if (auto* bar = qobject_cast<QToolBar*>(target))
                    bar->addSeparator();
            }
            if (!tool->subMenuBand.isEmpty())
                action->setMenu(m_bands.value(tool->subMenuBand));
            target->addAction(action);
        }
    };
    for (const BandDefinition& definition : CommandTable::bands()) {
        if (definition.kind == BandDefinition::Popup)
            fill(m_bands.value(definition.name), definition);
    }
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Main Menu"));
    fill(bar, *CommandTable::band(QStringLiteral("Main Menu")));

    m_toolbar = new QToolBar(QStringLiteral("Main Toolbar"), this);
    m_toolbar->setObjectName(QStringLiteral("Main Toolbar"));
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The layout the user chose last time, else the designed one.
    ToolbarLayout layout;
    layout.buttons = DefaultToolbarButtons();
    const std::optional<QByteArray> saved =
        gvProgramDirectory.isEmpty()
            ? std::nullopt
            : ReadRegularFile(gvProgramDirectory + QStringLiteral("toolbar.lyt"), 64 * 1024);
    if (saved) {
        if (const std::optional<ToolbarLayout> read = ParseToolbarLayout(*saved))
            layout = *read;
    }
    addToolBar(dockArea(layout.dock), m_toolbar);
    setToolbarButtons(layout.buttons);
}

Qt::ToolBarArea frmMDI::dockArea(const QString& dock)
{
    if (dock == QLatin1String("Left"))
        return Qt::LeftToolBarArea;
    if (dock == QLatin1String("Right"))
        return Qt::RightToolBarArea;
    if (dock == QLatin1String("Bottom"))
        return Qt::BottomToolBarArea;
    return Qt::TopToolBarArea;
}

void frmMDI::setToolbarButtons(const QStringList& buttons)
{
    m_toolbarButtons = buttons;
    m_toolbar->clear();
    for (const QString& entry : buttons) {
        if (entry == ToolbarSeparator())
            m_toolbar->addSeparator();
        else if (QAction* action = m_actions.value(entry))
            m_toolbar->addAction(action);
    }
    // The toolbar's buttons ask this window whether to show their tool tips.
    for (QToolButton* button : m_toolbar->findChildren<QToolButton*>())
        button->installEventFilter(this);
}

ToolbarLayout frmMDI::toolbarLayout() const
{
    ToolbarLayout layout;
    layout.buttons = m_toolbarButtons;
    switch (toolBarArea(m_toolbar)) {
    case Qt::LeftToolBarArea:
        layout.dock = QStringLiteral("Left");
        break;
    case Qt::RightToolBarArea:
        layout.dock = QStringLiteral("Right");
        break;
    case Qt::BottomToolBarArea:
        layout.dock = QStringLiteral("Bottom");
        break;
    default:
        layout.dock = QStringLiteral("Top");
    }
    return layout;
}

void frmMDI::saveToolbarLayout()
{
    WriteFileReplacing(gvProgramDirectory + QStringLiteral("toolbar.lyt"),
                       ToolbarLayoutText(toolbarLayout()));
}

void frmMDI::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    auto panel = [bar](const QString& name, const QString& text, int stretch) {
        auto* label = new QLabel(text);
        label->setObjectName(name);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(60);
        bar->addPermanentWidget(label, stretch);
        return label;
    };
    m_panelDate = panel(QStringLiteral("StatusBarDate"), QString(), 0);
    m_panelStatus = panel(QStringLiteral("StatusBarStatus"), QStringLiteral("Status"), 1);
    m_panelTime = panel(QStringLiteral("StatusBarTime"), QString(), 0);
    m_panelCaps = panel(QStringLiteral("StatusBarCaps"), QStringLiteral("CAPS"), 0);
    m_panelNum = panel(QStringLiteral("StatusBarNum"), QStringLiteral("NUM"), 0);
    m_panelCaps->setAlignment(Qt::AlignCenter);
    m_panelNum->setAlignment(Qt::AlignCenter);
    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("StatusBarClock"));
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &frmMDI::updateClock);
    m_clock->start();
    updateClock();
}

void frmMDI::updateClock()
{
    const QLocale locale = QLocale::system();
    m_panelDate->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    m_panelTime->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
    updateLockPanels();
}

void frmMDI::updateLockPanels()
{
    // Where the platform tells no lock state the panels stay as they are.
    const std::optional<LockKeys> keys = ReadLockKeys();
    if (!keys)
        return;
    m_panelCaps->setEnabled(keys->capsLock);
    m_panelNum->setEnabled(keys->numLock);
}

void frmMDI::SetStatusText(const QString& text)
{
    m_panelStatus->setText(text);
}

QString frmMDI::statusText() const
{
    return m_panelStatus->text();
}

void frmMDI::setTempFileAsker(std::function<TempFileChoice(const QString&)> asker)
{
    m_tempFileAsker = std::move(asker);
}

void frmMDI::registerCommands()
{
    using Command = void (frmMDI::*)();
    const std::pair<const char*, Command> commands[] = {
        {"ToolNew", &frmMDI::mnuFileNew_Click},
        {"ToolOpen", &frmMDI::mnuFileOpen_Click},
        {"ToolOpenDOSTALLIXProject", &frmMDI::mnuFileConvertDOSTALLIXProjectFile},
        {"ToolClose", &frmMDI::mnuFileClose_Click},
        {"ToolSave", &frmMDI::mnuFileSave_Click},
        {"ToolSaveAs", &frmMDI::mnuFileSaveAs_Click},
        {"ToolImportFromTallix", &frmMDI::mnuFileImportFromTallix},
        {"ToolImportFromOmberly", &frmMDI::mnuFileImportFromOmberly},
        {"ToolImportFromHalvorn", &frmMDI::mnuFileImportFromHalvorn},
        {"ToolImportFromBrantel", &frmMDI::mnuFileImportFromBrantel},
        {"ToolExit", &frmMDI::mnuFileExit_Click},
        {"ToolCut", &frmMDI::mnuEditCut_Click},
        {"ToolCopy", &frmMDI::mnuEditCopy_Click},
        {"ToolPaste", &frmMDI::mnuEditPaste_Click},
        {"ToolDelete", &frmMDI::mnuEditDelete_Click},
        {"ToolSelectAll", &frmMDI::mnuEditSelectAll_Click},
        {"ToolUndo", &frmMDI::mnuEditUndo_Click},
        {"ToolGPD", &frmMDI::mnuProjectGPD_Click},
        {"ToolModelDB", &frmMDI::mnuProjectModelDataBase_Click},
        {"ToolMaterialDB", &frmMDI::mnuProjectMaterialsDataBase_Click},
        {"ToolsConvertMaterialDBFromExcel", &frmMDI::mnuConvertMaterialsFromExcelToAccess_Click},
        {"ToolRepairTallixDatabase", &frmMDI::mnuRepairTallixDatabase_Click},
        {"ToolExportTallixDatabaseToDisk", &frmMDI::mnuExportTallixDatabaseToDisk_Click},
        {"ToolImportTallixDatabaseFromDisk", &frmMDI::mnuImportTallixDatabaseFromDisk_Click},
        {"ToolConvertARIGAMA", &frmMDI::mnuToolsConvert_Click},
        {"ToolReportOptions", &frmMDI::mnuReportsReportOptions_Click},
        {"ToolPreview", &frmMDI::mnuFilePreview_Click},
        {"ToolProposalBanner", &frmMDI::mnuReportsCustomizeProposalBanner_Click},
        {"ToolPrint", &frmMDI::mnuFilePrint_Click},
        {"ToolPrinterSetup", &frmMDI::mnuFilePrintSetup_Click},
        {"ToolConvertTallixDB", &frmMDI::mnuToolsConvertTallixDB_Click},
        {"ToolCorvaneToolbar", &frmMDI::mnuToolsCorvaneToolbar_Click},
        {"ToolHalvorn", &frmMDI::mnuToolsHalvorn_Click},
        {"ToolOmberly", &frmMDI::mnuToolsOmberly_Click},
        {"ToolBrantel", &frmMDI::mnuToolsBrantel_Click},
        {"ToolSorrin", nullptr},
        {"ToolSystemQuotes", &frmMDI::mnuProjectSystemQuotes_Click},
        {"ToolMaterialCosts", &frmMDI::mnuProjectMaterialCosts_Click},
        {"ToolLaborCosts", &frmMDI::mnuProjectLaborCosts_Click},
        {"ToolHotWater", &frmMDI::mnuProjectHotWater_Click},
        {"ToolFootnotes", &frmMDI::mnuProjectFootnotes_Click},
        {"ToolMaterialLists", &frmMDI::mnuProjectMaterialLists_Click},
        {"ToolLaborLists", &frmMDI::mnuProjectLaborLists_Click},
        {"ToolOptions", &frmMDI::mnuToolsOptions_Click},
        {"ToolProjectExplorer", &frmMDI::mnuProjectExplorer_Click},
        {"ToolCalculator", &frmMDI::mnuToolsCalculator_Click},
        {"ToolAlignTop", &frmMDI::mnuToolbarAlignTop_Click},
        {"ToolAlignLeft", &frmMDI::mnuToolbarAlignLeft_Click},
        {"ToolAlignRight", &frmMDI::mnuToolbarAlignRight_Click},
        {"ToolAlignBottom", &frmMDI::mnuToolbarAlignBottom_Click},
        {"ToolCustomizeToolbar", &frmMDI::mnuToolbarCustomizeToolbar_Click},
        {"ToolArrangeIcons", &frmMDI::mnuWindowArrange_Click},
        {"ToolCascade", &frmMDI::mnuWindowCascade_Click},
        {"ToolTileHorizontal", &frmMDI::mnuWindowTileHorizontal_Click},
        {"ToolTileVertical", &frmMDI::mnuWindowTileVertical_Click},
        {"ToolResetWindows", &frmMDI::mnuWindowResetToFullSize_Click},
        {"ToolResetAll", &frmMDI::mnuWindowResetAllToFullSize_Click},
        {"ToolCloseWindow", &frmMDI::mnuWindowCloseWindow_Click},
        {"ToolCloseAllProjectWindows", &frmMDI::mnuWindowCloseAllProjectWindows_Click},
        {"ToolContents", &frmMDI::mnuHelpContents_Click},
        {"ToolSearchForHelp", &frmMDI::mnuHelpSearchHelp_Click},
        {"ToolOverview", &frmMDI::mnuHelpOverview_Click},
        {"ToolReadme", &frmMDI::mnuHelpReadme_Click},
        {"ToolSendMailToTechSupport", &frmMDI::mnuHelpSendMailToTechSupport_Click},
        {"ToolAboutCorvaneSoftware", &frmMDI::mnuHelpAboutCorvaneSoftware_Click},
        {"ToolAboutTallix", &frmMDI::mnuHelpAbout_Click},
        {"ToolFreeSoftware", &frmMDI::mnuCorvaneFreeSoftwareDemos_Click},
        {"ToolNewsRoom", &frmMDI::mnuCorvaneNewsRoom_Click},
        {"ToolProgramUpdates", &frmMDI::mnuCorvaneProgramUpdates_Click},
        {"ToolTrainingServices", &frmMDI::mnuCorvaneTrainingServices_Click},
        {"ToolCorvaneHomePage", &frmMDI::mnuCorvaneHomePage_Click},
    };
    for (const auto& [key, command] : commands) {
        const Command run = command;
        m_dispatcher.setHandler(QString::fromLatin1(key),
                                run ? CommandDispatcher::Handler([this, run] { (this->*run)(); })
                                    : CommandDispatcher::Handler([] {}));
    }
    m_dispatcher.setRecentFileHandler([this](int n) { m_lifeCycle->OpenRecentFile(n); });
}

void frmMDI::BringChildToFront(QMdiSubWindow* child)
{
    m_mdiArea->setActiveSubWindow(child);
    child->raise();
    m_childKeeper->childChosen(child);
}

void frmMDI::ActiveBar_Click(const QString& key)
{
    m_dispatcher.dispatch(key);
}

void frmMDI::PopUpBand(const QString& name, const QPoint& globalPos)
{
    if (QMenu* menu = m_bands.value(name))
        menu->popup(globalPos);
}

void frmMDI::EnableActiveBarTools()
{
    for (const CommandTable::BandTool& tool : CommandTable::projectTools())
        m_actions.value(tool.key)->setEnabled(true);
}

void frmMDI::DisableActiveBarTools()
{
    for (const CommandTable::BandTool& tool : CommandTable::projectTools())
        m_actions.value(tool.key)->setEnabled(false);
}

namespace {

// Whether a recent file's caption leaves the menu within the screen's
// available width: the menu is as wide as its widest entry's text, as its
// font measures it, and a width of its own around that, which is measured
// once with the entry `probe` (a recent file's) wider than every other. The
// measure lays the whole menu out: it is taken at the first caption asked
// about, so a list without recent files (every first start) costs nothing.
std::function<bool(const QString&)> RecentFileFits(QMenu* menu, QAction* probe,
                                                   const QScreen* screen)
{
    if (!menu || !probe || !screen || !menu->actions().contains(probe))
        return {};
    const QFontMetrics metrics = menu->fontMetrics();
    const auto textWidth = [metrics](const QString& caption) {
        return metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, caption)
            .width();
    };
    const int available = screen->availableGeometry().width();
    return
        [textWidth, available, measured = QPointer<QMenu>(menu), entry = QPointer<QAction>(probe),
         room = std::optional<int>()](const QString& caption) mutable {
            if (!room) {
                int chrome = 0;
                if (measured && entry) {
                    const QString widest(400, QLatin1Char('W'));
                    const bool wasVisible = entry->isVisible();
                    const QString text = entry->text();
                    entry->setText(widest);
                    entry->setVisible(true);
                    chrome = measured->sizeHint().width() - textWidth(widest);
                    entry->setText(text);
                    entry->setVisible(wasVisible);
                }
                room = available - chrome;
            }
            return textWidth(caption) <= *room;
        };
}

} // namespace

void frmMDI::BuildRecentFilesMenu()
{
    m_recentFiles->Build();
    const std::vector<RecentFiles::MenuEntry> entries = m_recentFiles->menuEntries(
        RecentFileFits(m_bands.value(QStringLiteral("File")),
                       m_actions.value(QStringLiteral("RecentFile1")), screen()));
    for (int i = 0; i < CommandTable::MaxRecentFiles; ++i) {
        QAction* action = m_actions.value(QStringLiteral("RecentFile") + QString::number(i + 1));
        action->setVisible(entries[i].visible);
        if (entries[i].visible) {
            action->setText(entries[i].caption);
            action->setStatusTip(entries[i].statusTip);
        }
    }
}

void frmMDI::MDIForm_Load(const QString& commandLine)
{
    gvStartingUp = true;
    // The hourglass shows for the whole start-up. The start-up open ends it,
    // as every Open command does, so it is shown again after the open.
    ::BusyCursor();
    if (!m_placedForStartup)
        PlaceForStartup();
    BuildRecentFilesMenu();
    // What replacements cut short by a crash left behind is cleared before
    // anything is opened: temporary files go, an old file set aside returns.
    // The material database is mostly in the data root: each folder once.
    QStringList folders;
    for (const QString& folder :
         {gvProgramDirectory, gvProjectsDirectory, ParentPath(gvMaterialDatabasePath)}) {
        const QString clean = QDir::cleanPath(folder);
        if (!folders.contains(clean)) {
            folders << clean;
            RemoveReplacementLeftovers(folder);
        }
    }
    const int failedLoads = m_failedMaterialLoads;
    m_lifeCycle->OpenProjectAtStartup(commandLine);
    m_materialsFailedInStartupOpen = m_failedMaterialLoads > failedLoads;
    ::BusyCursor();
    // Nothing reaches the material database before it is loaded; its load
    // after the first frame switches its commands on again.
    for (const char* key : {"ToolMaterialDB", "ToolMaterialLists", "ToolLaborLists"})
        m_actions.value(QString::fromLatin1(key))->setEnabled(false);
    DrawBackground(true);
    // The window shows itself with what it needs for that; the rest of the
    // start-up follows its first frame.
    m_loadPending = true;
    QWindow* window = windowHandle();
    if (!window || !isVisible() || window->isExposed()) {
        QTimer::singleShot(0, this, &frmMDI::MDIForm_LoadAfterFirstFrame);
        return;
    }
    window->installEventFilter(this);
    // A window that is never exposed (shown minimised) waits no longer.
    QTimer::singleShot(kFirstFrameWait, this, &frmMDI::MDIForm_LoadAfterFirstFrame);
}

void frmMDI::PlaceForStartup()
{
    m_placedForStartup = true;
    // The first start, with no placement stored, fills the screen so the
    // toolbar and the first project window show whole.
    if (WindowPlacementStored(gvIniFileHandler(), QStringLiteral("MDIForm")))
        RestoreWindowPlacement(this, QStringLiteral("MDIForm"), false);
    else
        ShowFirstStartMaximised(this);
}

void frmMDI::MDIForm_LoadAfterFirstFrame()
{
    if (!m_loadPending || m_closing)
        return;
    m_loadPending = false;
    if (QWindow* window = windowHandle())
        window->removeEventFilter(this);
    showToolIcons();
    // A project opened at start-up has already loaded the material database
    // when it could; a failure it reported is not read and reported again.
    if (!m_materialsFailedInStartupOpen) {
        const MaterialLoadResult materials = LoadMaterialsDatabase();
        if (!materials.ok)
            MsgBox(materialDatabaseNotLoaded(materials), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    if (frmSplash* splash = Forms::find<frmSplash>())
        splash->Unload();
    // Read as the options dialog shows them.
    if (RegistryOptions::ShowExplorerAtStartup())
        WindowCommands::runQuietly(QStringLiteral("ToolProjectExplorer"));
    if (RegistryOptions::ShowTipsAtStartup())
        WindowCommands::runQuietly(QStringLiteral("TipOfTheDay"));
    gvStartingUp = false;
    ::NormalCursor();
}

void frmMDI::showToolIcons()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        if (HasToolIcon(it.key()))
            it.value()->setIcon(ToolIcon(it.key()));
    }
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    const bool goOn = m_lifeCycle->QueryClose();
    SaveWindowPlacement(this, QStringLiteral("MDIForm"));
    if (!goOn) {
        event->ignore();
        return;
    }
    m_closing = true;
    MDIForm_Unload();
    event->accept();
    // The end of the program: every other window goes with it.
    QCoreApplication::quit();
}

void frmMDI::MDIForm_Unload()
{
    // The toolbar's layout, read back at the next start.
    saveToolbarLayout();
    writeRegistryValue(QStringLiteral("Settings"), QStringLiteral("MaterialDatabase"),
                       gvMaterialDatabasePath);
    const QString priceDatabase = gvProgramDirectory + QStringLiteral("tallix.mdb");
    if (FileOps::FileExists(priceDatabase))
        FileOps::ReplaceCopy(priceDatabase, gvProgramDirectory + QStringLiteral("tallix.md2"));
    m_lifeCycle->DeleteFilesAtExit();
    const auto children = m_mdiArea->subWindowList();
    for (QMdiSubWindow* child : children)
        child->close();
}

void frmMDI::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmMDI::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    event->acceptProposedAction();
    // The drop ends before the Open command asks its questions.
    QTimer::singleShot(0, this, [this, files] { m_lifeCycle->DropFiles(files); });
}

void frmMDI::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    DrawBackground(true);
}

bool frmMDI::eventFilter(QObject* watched, QEvent* event)
{
    // The first frame is painted while the exposure is handled; what waits
    // for it runs just after.
    if (event->type() == QEvent::Expose && watched == windowHandle() && m_loadPending &&
        windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &frmMDI::MDIForm_LoadAfterFirstFrame);
    }
    if (event->type() == QEvent::ToolTip && !m_toolTipsShown &&
        qobject_cast<QToolButton*>(watched) && watched->parent() == m_toolbar)
        return true;
    if (watched == m_mdiArea->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press that a child window passed on (a right click on one of its
        // boxes that opened the box's own menu) is not the background's.
        if (mouse->button() == Qt::RightButton &&
            !m_mdiArea->viewport()->childAt(mouse->position().toPoint())) {
            PopUpBand(QStringLiteral("File"), mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDI::DrawBackground(bool fromIni)
{
    if (!fromIni)
        return; // the options dialog draws its own preview
    const QSize area = m_mdiArea->viewport()->size();
    // The colour the area shows under a picture is kept apart: a picture's
    // brush has no colour of its own to fall back to.
    if (!m_backgroundColor.isValid())
        m_backgroundColor = m_mdiArea->background().color();
    const ComposedBackground composed =
        ComposeBackground(ReadWallpaperSettings(gvIniFileHandler()), area.width(), area.height(),
                          width(), m_backgroundColor);
    if (composed.hasPicture) {
        m_mdiArea->setBackground(QBrush(composed.picture));
    } else {
        m_backgroundColor = composed.color;
        m_mdiArea->setBackground(QBrush(composed.color));
    }
}

void frmMDI::setToolTipsShown(bool shown)
{
    m_toolTipsShown = shown;
    for (QMenu* menu : std::as_const(m_bands))
        menu->setToolTipsVisible(shown);
}

void frmMDI::OpenAssociatedProgram(QWidget* owner, const QString& target)
{
    Q_UNUSED(owner);
    const QUrl url =
        target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"))
            ? QUrl(target)
            : QUrl::fromLocalFile(target);
    if (!QDesktopServices::openUrl(url)) {
        MsgBox(QStringLiteral("An error has occurred in opening the associated program.") + gvCrLf +
                   gvCrLf + QStringLiteral("Error = ") + target,
               MsgButtons::Ok, MsgIcon::Information, QStringLiteral("ShellExecute Error"));
    }
}

// ---- File commands ---------------------------------------------------------

void frmMDI::mnuFileNew_Click()
{
    m_lifeCycle->mnuFileNew_Click();
}

void frmMDI::mnuFileOpen_Click()
{
    m_lifeCycle->mnuFileOpen_Click();
}

void frmMDI::mnuFileClose_Click()
{
    m_lifeCycle->mnuFileClose_Click();
}

void frmMDI::mnuFileSave_Click()
{
    m_lifeCycle->mnuFileSave_Click();
}

void frmMDI::mnuFileSaveAs_Click()
{
    m_lifeCycle->mnuFileSaveAs_Click();
}

void frmMDI::mnuFileExit_Click()
{
    close();
}

void frmMDI::mnuFileConvertDOSTALLIXProjectFile()
{
    const auto& convert = WindowCommands::services().convertDosProject;
    if (!convert) {
        ShowNotYetAvailable();
        return;
    }
    m_lifeCycle->ConvertDosProjectFile(convert);
}

void frmMDI::runImport(const QString& key)
{
    // An import that is not built yet says so before it closes any window.
    if (!WindowCommands::isWired(key)) {
        ShowNotYetAvailable();
        return;
    }
    ::BusyCursor();
    ::UnloadProjectWindows();
    WindowCommands::run(key);
    ::NormalCursor();
}

void frmMDI::mnuFileImportFromTallix()
{
    runImport(QStringLiteral("ToolImportFromTallix"));
}

void frmMDI::mnuFileImportFromOmberly()
{
    runImport(QStringLiteral("ToolImportFromOmberly"));
}

void frmMDI::mnuFileImportFromHalvorn()
{
    runImport(QStringLiteral("ToolImportFromHalvorn"));
}

void frmMDI::mnuFileImportFromBrantel()
{
    runImport(QStringLiteral("ToolImportFromBrantel"));
}

void frmMDI::mnuFilePreview_Click()
{
    WindowCommands::run(QStringLiteral("ToolPreview"));
}

void frmMDI::mnuFilePrint_Click()
{
    WindowCommands::run(QStringLiteral("ToolPrint"));
}

void frmMDI::mnuFilePrintSetup_Click()
{
    // As every command, it takes the box typed and not left first.
    ::TakeTypedBox();
    static QPrinter printer;
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, this);
    dialog->exec();
    delete dialog.data();
}

// ---- Edit commands ---------------------------------------------------------

QWidget* frmMDI::editTargetWindow() const
{
    // A program window of its own (the options dialog, say) that pops up the
    // Edit band is the one its command works in; otherwise the active child.
    QWidget* active = QApplication::activeWindow();
    if (active && active != this && qobject_cast<FormBase*>(active))
        return active;
    QMdiSubWindow* child = m_mdiArea->activeSubWindow();
    return child ? child->widget() : nullptr;
}

void frmMDI::mnuEditCut_Click()
{
    ::BusyCursor();
    EditCut(editTargetWindow());
    ::NormalCursor();
}

void frmMDI::mnuEditCopy_Click()
{
    ::BusyCursor();
    EditCopy(editTargetWindow());
    ::NormalCursor();
}

void frmMDI::mnuEditPaste_Click()
{
    ::BusyCursor();
    EditPaste(editTargetWindow());
    ::NormalCursor();
}

void frmMDI::mnuEditDelete_Click()
{
    ::BusyCursor();
    EditDelete();
    ::NormalCursor();
}

void frmMDI::mnuEditUndo_Click()
{
    ::BusyCursor();
    EditUndo();
    ::NormalCursor();
}

void frmMDI::mnuEditSelectAll_Click()
{
    ::BusyCursor();
    SelectAllInActiveControl();
    ::NormalCursor();
}

// ---- Project commands ------------------------------------------------------

void frmMDI::mnuProjectGPD_Click()
{
    // A minimised general data window is restored; otherwise it is shown
    // (loading it when needed) and brought to the front.
    if (frmGPD* gpd = Forms::find<frmGPD>(); gpd && gpd->isFormLoaded()) {
        auto* frame = qobject_cast<QMdiSubWindow*>(gpd->parentWidget());
        if (frame && frame->isMinimized()) {
            frame->showNormal();
            return;
        }
    }
    WindowCommands::run(QStringLiteral("ToolGPD"));
}

void frmMDI::mnuProjectSystemQuotes_Click()
{
    WindowCommands::run(QStringLiteral("ToolSystemQuotes"));
}

void frmMDI::mnuProjectMaterialCosts_Click()
{
    WindowCommands::run(QStringLiteral("ToolMaterialCosts"));
}

void frmMDI::mnuProjectLaborCosts_Click()
{
    WindowCommands::run(QStringLiteral("ToolLaborCosts"));
}

void frmMDI::mnuProjectFootnotes_Click()
{
    WindowCommands::run(QStringLiteral("ToolFootnotes"));
}

void frmMDI::mnuProjectHotWater_Click()
{
    WindowCommands::run(QStringLiteral("ToolHotWater"));
}

void frmMDI::mnuProjectMaterialLists_Click()
{
    WindowCommands::run(QStringLiteral("ToolMaterialLists"));
}

void frmMDI::mnuProjectLaborLists_Click()
{
    WindowCommands::run(QStringLiteral("ToolLaborLists"));
}

void frmMDI::mnuProjectMaterialsDataBase_Click()
{
    WindowCommands::run(QStringLiteral("ToolMaterialDB"));
}

void frmMDI::mnuProjectExplorer_Click()
{
    WindowCommands::run(QStringLiteral("ToolProjectExplorer"));
}

namespace {
// Starts one of the maker's tools in the common folder.
void startCommonProgram(const QString& name)
{
    const QString path = gvCommonDirectory + name;
    if (!FileOps::FileExists(path) || !QProcess::startDetached(path, {}, gvCommonDirectory))
        MsgBox(QStringLiteral("Cannot find ") + path + QStringLiteral("."), MsgButtons::Ok,
               MsgIcon::Exclamation);
}

void runMakerProgram(const MakerProgram& program)
{
    // A copy that runs already comes to the front instead of a second one.
    if (ActivateWindowTitled(program.windowTitle))
        return;
    const QString path = FindMakerProgram(program, WinIniPath());
    if (path.isEmpty()) {
        MsgBox(program.aboutText, MsgButtons::Ok, MsgIcon::Information, program.aboutTitle);
        return;
    }
    // A program that cannot be started gives no message, as the launchers
    // skip every failure of their own.
    QProcess::startDetached(
        path, {}, ExtractFileName(path).isEmpty() ? QString() : path.left(path.lastIndexOf('/')));
}
} // namespace

void frmMDI::mnuProjectModelDataBase_Click()
{
    startCommonProgram(QStringLiteral("Senvale.exe"));
}

void frmMDI::mnuToolsConvert_Click()
{
    startCommonProgram(QStringLiteral("Pormix.exe"));
}

void frmMDI::mnuConvertMaterialsFromExcelToAccess_Click()
{
    if (const auto& import = WindowCommands::services().importMaterialsFromExcel)
        import();
    else
        ShowNotYetAvailable();
}

// ---- Material database upkeep ----------------------------------------------

void frmMDI::mnuRepairTallixDatabase_Click()
{
    // A reload that fails goes back to the database loaded before: what is
    // still wrong is told of the file repaired.
    const QString path = gvMaterialDatabasePath;
    QString error;
    bool repaired;
    bool mended = false;
    {
        BusyCursorScope busy;
        repaired = MaterialDatabaseFile::Repair(path, &error, &mended);
    }
    if (!repaired) {
        // The cause in words, then what is left to do: a backup imported in
        // place of the file, also of one that is missing.
        MsgBox(QStringLiteral("Repair unsuccessful!\n") + error + QStringLiteral("\n\n") +
               MaterialDatabaseImportMending(path));
        return;
    }
    const MaterialLoadResult reload = LoadMaterialsDatabase();
    QStringList stillWrong;
    if (!reload.ok)
        stillWrong << MaterialLoadFault(reload);
    stillWrong << MaterialDatabaseFile::UnreadableParts(path, IsFootnoteLibrary(path));
    MsgBox(MaterialDatabaseFile::RepairReport(path, mended, stillWrong));
}

void frmMDI::mnuExportTallixDatabaseToDisk_Click()
{
    MsgBox(QStringLiteral(
        "Please insert a blank, formatted 1.44 MB floppy disk into your floppy drive."));
    if (!FileOps::FileExists(gvMaterialDatabasePath))
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Export Material/Footnote Database to Disk");
    request.filter = QStringLiteral("TALLIX Backup Database (*.baq *.BAQ)");
    request.directory = MaterialDatabaseFile::RemovableMediaFolder();
    request.fileName = QStringLiteral("tallix.baq");
    request.defaultSuffix = QStringLiteral("baq");
    const QString target = GetSaveFileName(request, this).trimmed();
    if (target.isEmpty())
        return; // cancelled
    QString error;
    bool ok;
    {
        BusyCursorScope busy;
        ok = MaterialDatabaseFile::Export(gvMaterialDatabasePath, target, &error);
    }
    if (ok)
        MsgBox(QStringLiteral("Export complete."));
    else
        MsgBox(QStringLiteral("Export failed.  Try another disk.  ") + error);
}

void frmMDI::mnuImportTallixDatabaseFromDisk_Click()
{
    if (const auto& inUse = WindowCommands::services().materialDatabaseInUse; inUse && inUse()) {
        MsgBox(QStringLiteral(
            "The material database is open in another window.  Close the material windows "
            "before importing a database."));
        return;
    }
    MsgBox(QStringLiteral("Please insert the 1.44 MB floppy disk that contains the exported TALLIX "
                          "materials/footnotes database into your floppy drive."));
    // A material database that is missing is put back so: the backup takes
    // its place.
    FileDialogRequest request;
    request.title = QStringLiteral("Import Material/Footnote Database from Disk");
    request.filter = QStringLiteral("TALLIX Backup Database (*.baq *.BAQ)");
    request.directory = MaterialDatabaseFile::RemovableMediaFolder();
    const QString chosen = GetOpenFileName(request, this).trimmed();
    if (chosen.isEmpty())
        return; // cancelled
    if (!FileOps::FileExists(chosen)) {
        MsgBox(QStringLiteral("Import failed.  The file %1 does not exist.\n\nThe material "
                              "database in use was not changed.")
                   .arg(QuotedName(chosen)));
        return;
    }
    QString error;
    if (!MaterialDatabaseFile::IsMaterialDatabase(chosen, gvMaterialDatabasePath, &error)) {
        MsgBox(QStringLiteral("Import failed.  ") + error);
        return;
    }
    bool ok;
    {
        BusyCursorScope busy;
        ok = MaterialDatabaseFile::Import(
            chosen, gvMaterialDatabasePath,
            MaterialDatabaseSafetyCopyPath(gvProgramDirectory, gvMaterialDatabasePath), &error);
    }
    if (!ok) {
        MsgBox(QStringLiteral("Import failed.  ") + error +
               QStringLiteral("\n\nThe material database in use was not changed."));
        return;
    }
    const MaterialLoadResult reload = LoadMaterialsDatabase();
    if (!reload.ok) {
        MsgBox(QStringLiteral("The database was imported but could not be loaded.\n\n") +
               MaterialDatabaseErrorMessage(reload));
        return;
    }
    MsgBox(QStringLiteral("Import complete."));
}

// ---- Tools -----------------------------------------------------------------

void frmMDI::mnuToolsConvertTallixDB_Click()
{
    WindowCommands::run(QStringLiteral("ToolConvertTallixDB"));
}

void frmMDI::mnuToolsOptions_Click()
{
    WindowCommands::run(QStringLiteral("ToolOptions"));
}

void frmMDI::mnuToolsCalculator_Click()
{
    for (const QString& program : CalculatorPrograms()) {
        if (QProcess::startDetached(program, {}))
            return;
    }
    MsgBox(QStringLiteral("Cannot find Window's Calculator."), MsgButtons::Ok,
           MsgIcon::Exclamation);
}

void frmMDI::mnuToolsOmberly_Click()
{
    runMakerProgram(OmberlyProgram());
}

void frmMDI::mnuToolsHalvorn_Click()
{
    runMakerProgram(HalvornProgram());
}

void frmMDI::mnuToolsBrantel_Click()
{
    runMakerProgram(BrantelProgram());
}

void frmMDI::mnuToolsCorvaneToolbar_Click()
{
    runMakerProgram(CorvaneToolbarProgram());
}

// ---- Reports ---------------------------------------------------------------

void frmMDI::mnuReportsReportOptions_Click()
{
    WindowCommands::run(QStringLiteral("ToolReportOptions"));
}

void frmMDI::mnuReportsCustomizeProposalBanner_Click()
{
    WindowCommands::run(QStringLiteral("ToolProposalBanner"));
}

// ---- Toolbar placement -----------------------------------------------------

void frmMDI::dockToolbar(Qt::ToolBarArea area)
{
    removeToolBar(m_toolbar);
    addToolBar(area, m_toolbar);
    m_toolbar->show();
}

void frmMDI::mnuToolbarAlignTop_Click()
{
    dockToolbar(Qt::TopToolBarArea);
}

void frmMDI::mnuToolbarAlignLeft_Click()
{
    dockToolbar(Qt::LeftToolBarArea);
}

void frmMDI::mnuToolbarAlignRight_Click()
{
    dockToolbar(Qt::RightToolBarArea);
}

void frmMDI::mnuToolbarAlignBottom_Click()
{
    dockToolbar(Qt::BottomToolBarArea);
}

void frmMDI::mnuToolbarCustomizeToolbar_Click()
{
    frmCustomizeToolbar dialog(
        m_toolbarButtons, [this](const QStringList& buttons) { setToolbarButtons(buttons); }, this);
    dialog.exec();
    m_toolbar->show();
    // Kept at once, so a run that does not end normally keeps it too.
    saveToolbarLayout();
}

// ---- Window ----------------------------------------------------------------

void frmMDI::mnuWindowArrange_Click()
{
    const QSize area = m_mdiArea->viewport()->size();
    int x = 0;
    for (QMdiSubWindow* child : m_mdiArea->subWindowList()) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        child->move(x, area.height() - size.height());
        x += size.width();
    }
}

void frmMDI::mnuWindowCascade_Click()
{
    // Each shown window keeps its own size, one title bar lower and to the
    // right of the one behind it, the front one in front still; a window
    // larger than the room below and beside its corner is made as large as
    // the area allows. (The area's own cascade sizes a window to its size
    // hint: for a window laid out without a layout, its title bar alone.)
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* child : m_mdiArea->subWindowList(QMdiArea::StackingOrder))
        if (child->isVisible() && !child->isMinimized())
            shown << child;
    if (shown.isEmpty())
        return;
    QStyleOptionTitleBar titleBar;
    titleBar.initFrom(shown.front());
    const int step = std::max(
        shown.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, shown.front()),
        1);
    const QSize area = m_mdiArea->viewport()->size();
    // The corners go down the area's upper half and start again at its top,
    // so each window has at least half the area.
    const int rows = std::max(area.height() / 2 / step, 1);
    for (int i = 0; i < shown.size(); ++i) {
        QMdiSubWindow* child = shown[i];
        if (child->isMaximized())
            child->showNormal();
        const int offset = (i % rows) * step;
        const QSize own = child->size();
        child->setGeometry(offset, offset, std::min(own.width(), area.width() - offset),
                           std::min(own.height(), area.height() - offset));
        child->raise();
    }
    DrawBackground(true);
}

void frmMDI::mnuWindowTileHorizontal_Click()
{
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList();
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* child : children)
        if (child->isVisible() && !child->isMinimized())
            shown << child;
    const QSize area = m_mdiArea->viewport()->size();
    for (int i = 0; i < shown.size(); ++i) {
        const int h = area.height() / int(shown.size());
        shown[i]->showNormal();
        shown[i]->setGeometry(0, i * h, area.width(), h);
    }
    DrawBackground(true);
}

void frmMDI::mnuWindowTileVertical_Click()
{
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList();
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* child : children)
        if (child->isVisible() && !child->isMinimized())
            shown << child;
    const QSize area = m_mdiArea->viewport()->size();
    for (int i = 0; i < shown.size(); ++i) {
        const int w = area.width() / int(shown.size());
        shown[i]->showNormal();
        shown[i]->setGeometry(i * w, 0, w, area.height());
    }
    DrawBackground(true);
}

void frmMDI::mnuWindowResetToFullSize_Click()
{
    ::BusyCursor();
    // A window without a view port stays as it is.
    if (QMdiSubWindow* active = m_mdiArea->activeSubWindow())
        if (ViewPort* port = ViewPort::of(active->widget()))
            port->ResetToFullSize();
    ::NormalCursor();
}

void frmMDI::mnuWindowResetAllToFullSize_Click()
{
    ::BusyCursor();
    // Every loaded program window with a view port but the frame's own and
    // the small dialogs.
    static const QStringList skipped = {
        QStringLiteral("frmMDI"),      QStringLiteral("frmPrint"),
        QStringLiteral("frmExplorer"), QStringLiteral("BrowseForm"),
        QStringLiteral("frmAbout"),    QStringLiteral("frmColorSelect"),
        QStringLiteral("frmHelpInfo"), QStringLiteral("frmSplash"),
        QStringLiteral("frmTempFile"), QStringLiteral("frmTip"),
        QStringLiteral("frmPreview")};
    std::vector<QPointer<FormBase>> forms;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* form = qobject_cast<FormBase*>(widget);
        if (form && form->isFormLoaded() && !skipped.contains(form->objectName()))
            forms.emplace_back(form);
    }
    for (const QPointer<FormBase>& form : forms) {
        if (ViewPort* port = form ? ViewPort::of(form) : nullptr)
            port->ResetToFullSize();
    }
    ::NormalCursor();
}

void frmMDI::mnuWindowCloseWindow_Click()
{
    if (QMdiSubWindow* active = m_mdiArea->activeSubWindow())
        active->close();
}

void frmMDI::mnuWindowCloseAllProjectWindows_Click()
{
    ::UnloadProjectWindows();
}

// ---- Help ------------------------------------------------------------------

void frmMDI::showHelp(const QString& file)
{
    if (!FileOps::FileExists(file)) {
        MsgBox(QStringLiteral("Cannot find the help file ") + file + QStringLiteral("."),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    ShowHelpPage(file);
}

void frmMDI::mnuHelpContents_Click()
{
    showHelp(gvProgramDirectory + QStringLiteral("Help/index.html"));
}

void frmMDI::mnuHelpSearchHelp_Click()
{
    mnuHelpContents_Click();
}

void frmMDI::mnuHelpOverview_Click()
{
    ShowHelpTopic(0);
}

void frmMDI::mnuHelpReadme_Click()
{
    OpenAssociatedProgram(this, gvProgramDirectory + QStringLiteral("README.DOC"));
}

void frmMDI::mnuHelpSendMailToTechSupport_Click()
{
    OpenAssociatedProgram(this, kSupportMail);
}

void frmMDI::mnuHelpAbout_Click()
{
    WindowCommands::run(QStringLiteral("ToolAboutTallix"));
}

void frmMDI::mnuHelpAboutCorvaneSoftware_Click()
{
    // The maker's common help, when it ships as a page; else the program's own.
    const QString common = gvCommonDirectory + QStringLiteral("Corvane.html");
    showHelp(FileOps::FileExists(common) ? common
                                         : gvProgramDirectory + QStringLiteral("Help/index.html"));
}

void frmMDI::mnuCorvaneFreeSoftwareDemos_Click()
{
    OpenAssociatedProgram(this, kWebSite + QStringLiteral("demos"));
}

void frmMDI::mnuCorvaneNewsRoom_Click()
{
    OpenAssociatedProgram(this, kWebSite + QStringLiteral("news"));
}

void frmMDI::mnuCorvaneProgramUpdates_Click()
{
    OpenAssociatedProgram(this, kWebSite + QStringLiteral("updates"));
}

void frmMDI::mnuCorvaneTrainingServices_Click()
{
    OpenAssociatedProgram(this, kWebSite + QStringLiteral("training"));
}

void frmMDI::mnuCorvaneHomePage_Click()
{
    OpenAssociatedProgram(this, kWebSite);
}
