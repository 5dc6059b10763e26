#pragma once

#include "explorer/NodeDetails.h"
#include "ui/FormBase.h"

#include <QHash>
#include <QIcon>
#include <QList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// "Project Explorer": a tree of the projects folder and the sibling programs'
// project folders on the left, the details of the selected node on the right,
// a splitter between them, its own toolbar and the tree's pop-up band, which
// share one action per tool key. Several may be open; the main window has all
// of them rebuilt after it opens, closes, saves under a new name or converts
// a project. Project files are only read.
class frmExplorer : public FormBase
{
    Q_OBJECT
public:
    explicit frmExplorer(QWidget* parent = nullptr);
    ~frmExplorer() override;

    // The loaded explorer windows, in the order they were loaded.
    static QList<frmExplorer*> OpenWindows();
    // Clears the tree and the details of every open explorer window and
    // builds its tree again.
    static void RebuildAll();
    // Shows a window as a child of the main window and brings it forward; a
    // window that opens takes its stored placement.
    static void ShowExplorer(frmExplorer* window);

    // The command of a tool key, run on the window whose tool was clicked; a
    // tool without one does nothing.
    using ToolHandler = std::function<void(frmExplorer& window)>;
    static void SetToolHandler(const QString& key, ToolHandler handler);

    // Builds the tree from the folders on disk; no node is selected after it.
    void SetupTreeView();
    // Clears the tree and the details and builds the tree again.
    void RebuildExplorerTree();
    // Builds the tree again with the project's Systems node open down to its
    // systems, and selects it (its details follow).
    void ShowProjectSystems(const QString& projectPath);
    // Builds the tree again and selects the node that was selected, or the
    // nearest node above it that is still there; its details follow.
    void RebuildKeepingSelection();
    // Fills the details and sets the tools for the selected node.
    void ShowNodeDetails();
    // Lays the controls out with the splitter at x (twips), clamped in place.
    void SizeControls(double& x);
    void ActiveBar_Click(const QString& key);

    QTreeWidget* projectTree() const { return tvProjects; }
    // The name a node of the tree stands for (a file's own name), which it
    // shows on one line and never turned around.
    static QString NodeName(const QTreeWidgetItem* node);
    QTreeWidget* detailsList() const { return lvDetails; }
    QAction* tool(const QString& key) const { return m_tools.value(key); }
    QMenu* popupBand() const { return m_popup; }
    QToolBar* toolbar() const { return m_toolbar; }
    // The file the selected node stands for; empty without a selection.
    QString selectedNodePath() const;
    std::optional<SelectedNode> selectedNode() const;
    // The rows shown, and the selected one with what it stands for.
    const std::vector<DetailRow>& rows() const { return m_rows; }
    std::optional<DetailRow> selectedRow() const;

    // The tree's events.
    void tvProjects_NodeClick();
    void tvProjects_Collapse(QTreeWidgetItem* node);
    // True when the double click opened (or was taken for) a project; false
    // leaves the tree's own expanding and collapsing.
    bool tvProjects_DblClick();
    // A right-button press at a position of the tree: the node there is
    // selected, then the pop-up band shows.
    void tvProjects_MouseDown(const QPoint& position);

    // The splitter, x in twips from the splitter's left edge.
    void imgSplitter_MouseDown();
    void imgSplitter_MouseMove(double x);
    void imgSplitter_MouseUp();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createTools();
    void Form_Resize();
    void RestorePlacement();
    void SetExplorerToolbarState();
    void applyViewMode(int mode);
    void updateClock();
    // The window's outer frame: its MDI frame, or the window itself.
    QWidget* outerFrame();

    QToolBar* m_toolbar = nullptr;
    QMenu* m_popup = nullptr;
    QHash<QString, QAction*> m_tools;
    QFrame* picTitles = nullptr;
    QLabel* lblTitle0 = nullptr;
    QLabel* lblTitle1 = nullptr;
    QTreeWidget* tvProjects = nullptr;
    QWidget* imgSplitter = nullptr;
    QWidget* picSplitter = nullptr;
    QTreeWidget* lvDetails = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    // Says why a table of the file whose details are shown cannot be read.
    QLabel* m_panelText = nullptr;
    QLabel* m_panelDate = nullptr;
    QLabel* m_panelTime = nullptr;
    QTimer* m_clock = nullptr;

    std::array<QIcon, 12> m_nodeIcons; // the tree's pictures, by image number less 1
    std::vector<DetailRow> m_rows;
    double m_splitter = 3000; // twips, where the user put the splitter
    bool SplitterMoving = false;
    int m_viewMode = 3;
    bool m_collapsing = false;
};
