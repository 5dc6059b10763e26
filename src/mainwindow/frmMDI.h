#pragma once

#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ProjectLifeCycle.h"
#include "mainwindow/RecentFiles.h"
#include "mainwindow/ToolbarLayout.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class ActiveChildKeeper;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

// The program's main window: the frame that holds every editing window as a
// child, carries the only menu bar and toolbar (one action per tool key,
// shared by the menus, the toolbar and the pop-up bands) and runs the
// project-file commands. There is one instance, frmMDI::instance().
class frmMDI : public QMainWindow
{
    Q_OBJECT
public:
    // store: the project-file store; the program's own when null.
    explicit frmMDI(std::unique_ptr<ProjectFileStore> store = nullptr, QWidget* parent = nullptr);
    ~frmMDI() override;

    static frmMDI* instance();

    // The start-up: placement, recent files, the first project and the
    // background; then, once the window has shown its first frame, the tool
    // pictures, the material database, the end of the splash window, the
    // explorer and the tip when asked for. gvStartingUp is cleared at its end.
    // commandLine: the project file named on the command line, or empty.
    void MDIForm_Load(const QString& commandLine);
    // The placement of the start-up: the stored one, or on the first start
    // the whole screen. Done before the window is first shown, it is created
    // at its place and size and drawn once; MDIForm_Load does it otherwise.
    void PlaceForStartup();

    // FileToOpen: a path handed to the next Open command.
    QString& FileToOpen() { return m_lifeCycle->FileToOpen; }
    void MakeFileExtensions() { m_lifeCycle->MakeFileExtensions(); }

    ProjectLifeCycle& lifeCycle() { return *m_lifeCycle; }
    RecentFiles& recentFiles() { return *m_recentFiles; }
    CommandDispatcher& dispatcher() { return m_dispatcher; }
    QMdiArea* mdiArea() const { return m_mdiArea; }
    // Makes a child window the active one, in front of the others; it stays
    // so when a dialog of the command that brought it closes.
    void BringChildToFront(QMdiSubWindow* child);

    // The action of a tool key (one per key), or nullptr.
    QAction* action(const QString& key) const { return m_actions.value(key); }
    // A pop-up band ("File", "Edit" ...) as a menu, or nullptr.
    QMenu* band(const QString& name) const { return m_bands.value(name); }
    QToolBar* mainToolbar() const { return m_toolbar; }
    // The toolbar's buttons (tool keys, separators) and the side it is docked at.
    ToolbarLayout toolbarLayout() const;
    void setToolbarButtons(const QStringList& buttons);
    // Pops a band up at a screen position.
    void PopUpBand(const QString& name, const QPoint& globalPos);

    // The dispatcher of every tool.
    void ActiveBar_Click(const QString& key);
    void EnableActiveBarTools();
    void DisableActiveBarTools();
    void BuildRecentFilesMenu();

    // Paints the background behind the child windows from Tallix.ini.
    void DrawBackground(bool fromIni = true);
    // Whether the menus and the toolbar show tool tips (the options dialog's
    // "Show Toolbar Tips"); on at start.
    bool toolTipsShown() const { return m_toolTipsShown; }
    void setToolTipsShown(bool shown);
    // Opens a file, web page or mail address with its associated program.
    void OpenAssociatedProgram(QWidget* owner, const QString& target);

    // The status bar's second panel.
    void SetStatusText(const QString& text);
    QString statusText() const;

    // Replaces the recovery dialog for a left-over working copy (tests).
    void setTempFileAsker(std::function<TempFileChoice(const QString&)> asker);

    // The commands.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void mnuFileConvertDOSTALLIXProjectFile();
    void mnuFileImportFromTallix();
    void mnuFileImportFromOmberly();
    void mnuFileImportFromHalvorn();
    void mnuFileImportFromBrantel();
    void mnuFilePreview_Click();
    void mnuFilePrint_Click();
    void mnuFilePrintSetup_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditDelete_Click();
    void mnuEditUndo_Click();
    void mnuEditSelectAll_Click();
    void mnuProjectGPD_Click();
    void mnuProjectSystemQuotes_Click();
    void mnuProjectMaterialCosts_Click();
    void mnuProjectLaborCosts_Click();
    void mnuProjectFootnotes_Click();
    void mnuProjectHotWater_Click();
    void mnuProjectMaterialLists_Click();
    void mnuProjectLaborLists_Click();
    void mnuProjectMaterialsDataBase_Click();
    void mnuProjectModelDataBase_Click();
    void mnuProjectExplorer_Click();
    void mnuConvertMaterialsFromExcelToAccess_Click();
    void mnuRepairTallixDatabase_Click();
    void mnuExportTallixDatabaseToDisk_Click();
    void mnuImportTallixDatabaseFromDisk_Click();
    void mnuToolsConvert_Click();
    void mnuToolsConvertTallixDB_Click();
    void mnuToolsOptions_Click();
    void mnuToolsCalculator_Click();
    void mnuToolsOmberly_Click();
    void mnuToolsHalvorn_Click();
    void mnuToolsBrantel_Click();
    void mnuToolsCorvaneToolbar_Click();
    void mnuReportsReportOptions_Click();
    void mnuReportsCustomizeProposalBanner_Click();
    void mnuToolbarAlignTop_Click();
    void mnuToolbarAlignLeft_Click();
    void mnuToolbarAlignRight_Click();
    void mnuToolbarAlignBottom_Click();
    void mnuToolbarCustomizeToolbar_Click();
    void mnuWindowArrange_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowResetToFullSize_Click();
    void mnuWindowResetAllToFullSize_Click();
    void mnuWindowCloseWindow_Click();
    void mnuWindowCloseAllProjectWindows_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearchHelp_Click();
    void mnuHelpOverview_Click();
    void mnuHelpReadme_Click();
    void mnuHelpSendMailToTechSupport_Click();
    void mnuHelpAbout_Click();
    void mnuHelpAboutCorvaneSoftware_Click();
    void mnuCorvaneFreeSoftwareDemos_Click();
    void mnuCorvaneNewsRoom_Click();
    void mnuCorvaneProgramUpdates_Click();
    void mnuCorvaneTrainingServices_Click();
    void mnuCorvaneHomePage_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class View;
    friend class View;

    void createActions();
    void createBands();
    void createStatusBar();
    void registerCommands();
    void updateClock();
    // The Caps Lock and Num Lock panels show the keys' state: dimmed when off.
    void updateLockPanels();
    // The part of the start-up that follows the first frame; runs once.
    void MDIForm_LoadAfterFirstFrame();
    void showToolIcons();
    void MDIForm_Unload();
    void showHelp(const QString& file);
    // Runs an import command: unloads the project windows, then opens the
    // import's window.
    void runImport(const QString& key);
    // The window whose focused field the Edit commands work on.
    QWidget* editTargetWindow() const;
    void dockToolbar(Qt::ToolBarArea area);
    static Qt::ToolBarArea dockArea(const QString& dock);
    void saveToolbarLayout();

    std::unique_ptr<ProjectFileStore> m_store;
    std::unique_ptr<View> m_view;
    std::unique_ptr<RecentFiles> m_recentFiles;
    std::unique_ptr<ProjectLifeCycle> m_lifeCycle;
    CommandDispatcher m_dispatcher;
    std::function<TempFileChoice(const QString&)> m_tempFileAsker;

    QMdiArea* m_mdiArea = nullptr;
    ActiveChildKeeper* m_childKeeper = nullptr; // a child of the window
    QToolBar* m_toolbar = nullptr;
    QStringList m_toolbarButtons; // tool keys and separators, in order
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_bands;
    QLabel* m_panelDate = nullptr;
    QLabel* m_panelStatus = nullptr;
    QLabel* m_panelTime = nullptr;
    QLabel* m_panelCaps = nullptr;
    QLabel* m_panelNum = nullptr;
    QTimer* m_tmrAutoSave = nullptr;
    QTimer* m_clock = nullptr;
    QColor m_backgroundColor; // the background's colour, behind any picture
    bool m_closing = false;
    bool m_loadPending = false;    // the start-up waits for the first frame
    int m_failedMaterialLoads = 0; // loads of the material database that failed
    // The start-up's project open already tried the material database and
    // reported its failure.
    bool m_materialsFailedInStartupOpen = false;
    bool m_placedForStartup = false;
    bool m_toolTipsShown = true;
};
