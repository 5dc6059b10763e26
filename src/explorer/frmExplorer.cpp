/*
 * Runs the explorer window: a tree of project folders beside a list of details, with a toolbar, a
 * popup menu and a status bar. Choosing a node leads to ShowNodeDetails, which reads the node's
 * rows, sets the selection tools and refills list, caption and status text. SetupTreeView replaces
 * the tree's items as a whole, so item pointers do not survive it and a node wanted again is
 * looked up by path or name. Entries of the list carry an index into m_rows. The layout is worked
 * out in twips and turned into pixels when controls are placed.
 */
#include "explorer/frmExplorer.h"

#include "dialogs/OptionsModel.h"
#include "explorer/ExplorerCommands.h"
#include "explorer/ExplorerHooks.h"
#include "explorer/ExplorerIcons.h"
#include "explorer/ExplorerLayout.h"
#include "explorer/ExplorerTools.h"
#include "explorer/ProjectTree.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/ListedNames.h"
#include "ui/Twips.h"
#include "values/MessageText.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;
// The node's text as it was built. The column shows OneLineName of it, which may differ, so
// comparisons go through NodeName, which reads this role.
constexpr int kNameRole = Qt::UserRole + 2;
// The same number as kPathRole, without a clash: this one is set on rows of the details list, the
// other on tree nodes.
constexpr int kRowRole = Qt::UserRole;

// Windows enter in Form_Load and leave in Form_Unload or the destructor. The QPointers turn null
// when a window is destroyed, so readers test each entry.
QList<QPointer<frmExplorer>>& openWindows()
{
    static QList<QPointer<frmExplorer>> windows;
    return windows;
}

// One table for all explorer windows, keyed by tool; the handler is told at the call which window
// was clicked.
QHash<QString, frmExplorer::ToolHandler>& toolHandlers()
{
    static QHash<QString, frmExplorer::ToolHandler> handlers;
    return handlers;
}

// The project tree: a click on the node that is already selected shows its
// details again, and a double click may be taken for opening a project
// instead of the tree's own expanding.
class ProjectTreeWidget : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

    std::function<void()> onClickOnSelected;
    std::function<bool()> onDoubleClick;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Remembered before the base class handles the press. If the press moves the selection,
        // currentItemChanged has already shown the details; the callback is for a press that
        // leaves the current item as it was. The itemAt test keeps a click on the empty area below
        // the nodes from counting.
        QTreeWidgetItem* before = currentItem();
        QTreeWidget::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && before && currentItem() == before &&
            itemAt(event->position().toPoint()) == before && onClickOnSelected)
            onClickOnSelected();
    }
    // Taking the focus selects no node: after a build none is selected
    // until the user picks one.
    void focusInEvent(QFocusEvent* event) override
    {
        if (currentItem()) {
            QTreeWidget::focusInEvent(event);
            return;
        }
        // Without a current item the base class makes one current on taking the focus. The tree's
        // signals stay blocked until that is cleared again, or currentItemChanged would load the
        // details of a node nobody picked.
        const QSignalBlocker quiet(this);
        QTreeWidget::focusInEvent(event);
        selectionModel()->clearCurrentIndex();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // A callback that returns true has used up the double click; the base class, which would
        // expand or collapse the node, is then not called.
        if (event->button() == Qt::LeftButton && onDoubleClick && onDoubleClick()) {
            event->accept();
            return;
        }
        QTreeWidget::mouseDoubleClickEvent(event);
    }
};

// The grab area of the splitter.
class SplitterGrip : public QWidget
{
public:
    explicit SplitterGrip(frmExplorer* owner) : QWidget(owner), m_owner(owner)
    {
        setCursor(Qt::SplitHCursor);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { m_owner->imgSplitter_MouseDown(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The position is relative to the grip, which stays where it is during a drag; only the
        // grey bar moves. The owner adds the grip's own left edge.
        m_owner->imgSplitter_MouseMove(PixelsToTwipsX(qRound(event->position().x())));
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_owner->imgSplitter_MouseUp(); }

private:
    frmExplorer* m_owner;
};

// Takes twips and sets pixels. A width or height that comes out negative in a very small window
// becomes 0.
void place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(TwipsToPixelsX(qRound(left)), TwipsToPixelsY(qRound(top)),
                        qMax(0, TwipsToPixelsX(qRound(width))),
                        qMax(0, TwipsToPixelsY(qRound(height))));
}

QTreeWidgetItem* treeItem(const TreeNode& node, const std::array<QIcon, 12>& icons)
{
    auto* item = new QTreeWidgetItem(QStringList{OneLineName(node.text)});
    item->setData(0, kNameRole, node.text);
    // Images are numbered from 1 and the icons from 0, so image 1 takes icons[0]; the constructor
    // fills the array with the same shift.
    item->setIcon(0, icons[static_cast<std::size_t>(int(node.image) - 1)]);
    item->setData(0, kPathRole, node.path);
    item->setData(0, kKeyRole, node.key);
    for (const TreeNode& child : node.children)
        item->addChild(treeItem(child, icons));
    return item;
}

// Expansion needs the items in the tree.
void expandAsBuilt(QTreeWidgetItem* item, const TreeNode& node)
{
    if (node.expanded)
        item->setExpanded(true);
    // Item and node are paired by position alone, so this has to run before anything sorts, adds
    // or removes items.
    for (int i = 0; i < item->childCount(); ++i)
        expandAsBuilt(item->child(i), node.children[static_cast<std::size_t>(i)]);
}

// Strict: an item is not its own ancestor, and a null item has none.
bool isAncestor(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* up = item ? item->parent() : nullptr; up; up = up->parent()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

QString openProjectFile()
{
    const auto& hook = ExplorerHooks().openProjectFile;
    return hook ? hook() : QString();
}

} // namespace

frmExplorer::frmExplorer(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmExplorer"));
    setWindowTitle(ExplorerCaption);
    setSizeGripEnabled(false);

    InstallExplorerCommands();
    createTools();
    for (int i = 0; i < int(m_nodeIcons.size()); ++i)
        m_nodeIcons[static_cast<std::size_t>(i)] = NodeIcon(static_cast<NodeImage>(i + 1));

    picTitles = Named(new QFrame(this), QStringLiteral("picTitles"));
    picTitles->setFrameShape(QFrame::Panel);
    picTitles->setFrameShadow(QFrame::Raised);
    lblTitle0 =
        Named(new QLabel(QStringLiteral(" Projects:"), picTitles), QStringLiteral("lblTitle_0"));
    lblTitle1 =
        Named(new QLabel(QStringLiteral(" Details:"), picTitles), QStringLiteral("lblTitle_1"));

    auto* tree = new ProjectTreeWidget(this);
    tvProjects = Named<QTreeWidget>(tree, QStringLiteral("tvProjects"));
    tvProjects->setHeaderHidden(true);
    tvProjects->setColumnCount(1);
    tvProjects->setIconSize(QSize(16, 16));
    tvProjects->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProjects->setContextMenuPolicy(Qt::CustomContextMenu);
    ShowCutTextWhole(tvProjects);
    tree->onClickOnSelected = [this] { tvProjects_NodeClick(); };
    tree->onDoubleClick = [this] { return tvProjects_DblClick(); };
    // Also reached when code selects a node, so setCurrentItem is enough to show its details.
    // tvProjects_Collapse sets m_collapsing to hold this back while it moves the selection itself.
    connect(tvProjects, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_collapsing)
            tvProjects_NodeClick();
    });
    connect(tvProjects, &QTreeWidget::itemCollapsed, this, &frmExplorer::tvProjects_Collapse);
    connect(tvProjects, &QWidget::customContextMenuRequested, this,
            &frmExplorer::tvProjects_MouseDown);

    imgSplitter = Named<QWidget>(new SplitterGrip(this), QStringLiteral("imgSplitter"));
    picSplitter = Named(new QWidget(this), QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(grey);
    picSplitter->hide();

    lvDetails = Named(new QTreeWidget(this), QStringLiteral("lvDetails"));
    lvDetails->setRootIsDecorated(false);
    lvDetails->setUniformRowHeights(true);
    lvDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    ShowCutTextWhole(lvDetails);
    // Both columns take the width of what they show; a long value makes the
    // list scroll sideways instead of being cut.
    lvDetails->header()->setStretchLastSection(false);
    // The grab area lies under the list's edge, as an image control does.
    imgSplitter->lower();

    sbStatusBar = Named(new QStatusBar(this), QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    auto panel = [this](const QString& name, int stretch) {
        auto* label = Named(new QLabel(sbStatusBar), name);
        // A panel names files: their names are text, never markup.
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        sbStatusBar->addPermanentWidget(label, stretch);
        return label;
    };
    // The text panel has the only stretch and takes the room that the date and time panels leave.
    m_panelText = panel(QStringLiteral("sbStatusBarText"), 1);
    m_panelDate = panel(QStringLiteral("sbStatusBarDate"), 0);
    m_panelTime = panel(QStringLiteral("sbStatusBarTime"), 0);
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &frmExplorer::updateClock);
}

frmExplorer::~frmExplorer()
{
    openWindows().removeAll(QPointer<frmExplorer>(this));
}

// Makes one action for each tool and adds that same action to the toolbar and the popup menu, so
// enabling or disabling it through m_tools changes both at once. The actions have to exist before
// the bands are filled, as the bands look them up by key.
void frmExplorer::createTools()
{
    m_toolbar = Named(new QToolBar(ExplorerTools::ToolbarBand, this), ExplorerTools::ToolbarBand);
    m_toolbar->setIconSize(QSize(16, 16));
    // The seventeen tools fit the window's default width.
    m_toolbar->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 0px; } QToolButton { padding: 0px; }"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_popup = Named(new QMenu(ExplorerTools::PopupBand, this), ExplorerTools::PopupBand);
    for (const ExplorerTools::Tool& definition : ExplorerTools::Tools()) {
        auto* action = Named(new QAction(definition.caption, this), definition.key);
        action->setToolTip(definition.caption);
        action->setIcon(ExplorerToolIcon(definition.key));
        action->setIconVisibleInMenu(false);
        // A copy of its own for the lambda, which runs long after this loop has ended.
        const QString key = definition.key;
        connect(action, &QAction::triggered, this, [this, key] { ActiveBar_Click(key); });
        m_tools.insert(key, action);
    }
    const auto fill = [this](QWidget* band, const QString& name) {
        for (const ExplorerTools::BandEntry& entry : ExplorerTools::Band(name)) {
            if (entry.beginGroup) {
                // addAction comes from QWidget and serves both bands, but addSeparator does not,
                // hence the cast. What is not a menu is taken for a toolbar, so fill() must be
                // given no third kind of widget.
                if (auto* menu = qobject_cast<QMenu*>(band))
                    menu->addSeparator();
                else
                    static_cast<QToolBar*>(band)->addSeparator();
            }
            band->addAction(m_tools.value(entry.key));
        }
    };
    fill(m_toolbar, ExplorerTools::ToolbarBand);
    fill(m_popup, ExplorerTools::PopupBand);
}

// Leaves out windows that are destroyed, not loaded or on their way out, so callers can use the
// pointers without further tests. The list is a copy and stays steady if a window opens or closes
// while it is walked.
QList<frmExplorer*> frmExplorer::OpenWindows()
{
    QList<frmExplorer*> windows;
    for (const QPointer<frmExplorer>& window : openWindows()) {
        if (window && window->isFormLoaded() && !window->isGoingAway())
            windows << window.data();
    }
    return windows;
}

void frmExplorer::RebuildAll()
{
    for (frmExplorer* window : OpenWindows()) {
        window->tvProjects->clear();
        window->lvDetails->clear();
        window->SetupTreeView();
    }
}

void frmExplorer::ShowExplorer(frmExplorer* window)
{
    if (!window)
        return;
    // Asked before the window is shown, since loading changes the answer. Only a window that was
    // not loaded takes the stored placement; one that is merely brought to the front stays where
    // the user has put it.
    const bool opening = !window->isFormLoaded();
    if (const auto& showChild = ExplorerHooks().showChild) {
        showChild(window);
    } else {
        window->Load();
        window->show();
        window->raise();
    }
    if (opening)
        window->RestorePlacement();
}

void frmExplorer::SetToolHandler(const QString& key, ToolHandler handler)
{
    // An empty handler takes the tool's entry out, after which a click on the tool does nothing.
    if (handler)
        toolHandlers().insert(key, std::move(handler));
    else
        toolHandlers().remove(key);
}

void frmExplorer::ActiveBar_Click(const QString& key)
{
    // A copy, so a handler that replaces or removes its own entry while running does not destroy
    // itself.
    const ToolHandler handler = toolHandlers().value(key);
    if (handler)
        handler(*this);
}

void frmExplorer::Form_Load()
{
    // The window takes its stored placement as it is shown (ShowExplorer).
    lvDetails->setColumnCount(2);
    lvDetails->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    SetExplorerToolbarState();
    SetupTreeView();
    // Removed before it is added, so a window that loads again is still listed once.
    openWindows().removeAll(QPointer<frmExplorer>(this));
    openWindows().append(this);
    // Fills the date and time at once; the timer's first tick comes a second later.
    updateClock();
    m_clock->start();
}

void frmExplorer::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    QWidget* frame = outerFrame();
    // The geometry of a minimized window is not worth restoring: the placement stored before is
    // kept. The view mode is written in either case.
    if (!frame->isMinimized()) {
        const QRect outer = frame->geometry();
        ExplorerLayout::WritePlacement(
            {double(PixelsToTwipsX(outer.left())), double(PixelsToTwipsY(outer.top())),
             double(PixelsToTwipsX(outer.width())), double(PixelsToTwipsY(outer.height()))});
    }
    ExplorerLayout::WriteViewMode(m_viewMode);
    m_clock->stop();
    openWindows().removeAll(QPointer<frmExplorer>(this));
}

// The widget whose place and width count as the window's: the MDI sub-window around the form when
// there is one, else the form itself. Placement, minimum width and layout all go through it.
QWidget* frmExplorer::outerFrame()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return this;
}

void frmExplorer::RestorePlacement()
{
    const ExplorerLayout::Placement placement = ExplorerLayout::ReadPlacement();
    QWidget* frame = outerFrame();
    const QRect outer(TwipsToPixelsX(qRound(placement.left)), TwipsToPixelsY(qRound(placement.top)),
                      TwipsToPixelsX(qRound(placement.width)),
                      TwipsToPixelsY(qRound(placement.height)));
    if (frame == this) {
        resize(outer.size());
        move(outer.topLeft());
    } else {
        frame->setGeometry(outer);
    }
}

void frmExplorer::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // The window is never narrower than 3000 twips.
    outerFrame()->setMinimumWidth(TwipsToPixelsX(ExplorerLayout::kMinimumWindowWidth));
}

void frmExplorer::resizeEvent(QResizeEvent* event)
{
    FormBase::resizeEvent(event);
    Form_Resize();
}

void frmExplorer::Form_Resize()
{
    QWidget* frame = outerFrame();
    const int minimum = TwipsToPixelsX(ExplorerLayout::kMinimumWindowWidth);
    // The resize can lead back here through resizeEvent; that second pass finds the width at the
    // minimum and does not resize again.
    if (frame->width() < minimum && !frame->isMinimized())
        frame->resize(minimum, frame->height());
    // A window made narrow for a while keeps the splitter where the user put
    // it for when it is wide again.
    double x = m_splitter;
    const double kept = m_splitter;
    SizeControls(x);
    m_splitter = kept;
}

// Lays out all controls for a splitter wanted at x, in twips. The layout may settle on another
// position; that one goes back through x and into m_splitter. Form_Resize therefore puts the old
// m_splitter back afterwards, while imgSplitter_MouseUp lets the new one stand.
void frmExplorer::SizeControls(double& x)
{
    const int toolbarHeight = m_toolbar->sizeHint().height();
    m_toolbar->setGeometry(0, 0, width(), toolbarHeight);
    // Before the window is shown isVisible() is false for its toolbar too, which says nothing
    // about the toolbar being hidden, so room is kept for it. In a visible window a hidden toolbar
    // gives 0 and the titles move to the top.
    const int titlesTop = m_toolbar->isVisible() || !isVisible() ? toolbarHeight : 0;
    const int statusHeight = sbStatusBar->sizeHint().height();
    sbStatusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);

    ExplorerLayout::Input input;
    input.windowWidth = PixelsToTwipsX(outerFrame()->width());
    input.innerHeight = PixelsToTwipsY(height());
    input.titlesTop = PixelsToTwipsY(titlesTop);
    input.toolbarVisible = titlesTop > 0;
    input.toolbarHeight = PixelsToTwipsY(toolbarHeight);
    input.statusBarVisible = !sbStatusBar->isHidden();
    input.statusBarHeight = PixelsToTwipsY(statusHeight);
    const ExplorerLayout::Layout layout = ExplorerLayout::SizeControls(x, input);
    x = layout.splitter;
    m_splitter = layout.splitter;

    picTitles->setGeometry(0, titlesTop, width(),
                           TwipsToPixelsY(ExplorerLayout::kTitleStripHeight));
    place(lblTitle0, 0, 0, layout.treeTitleWidth, ExplorerLayout::kTitleStripHeight);
    place(lblTitle1, layout.listTitleLeft, 0, layout.listTitleWidth,
          ExplorerLayout::kTitleStripHeight);
    place(tvProjects, 0, layout.treeTop, layout.treeWidth, layout.treeHeight);
    place(imgSplitter, layout.splitterLeft, layout.splitterTop, ExplorerLayout::kSplitterWidth,
          layout.splitterHeight);
    place(lvDetails, layout.listLeft, layout.listTop, layout.listWidth, layout.listHeight);
    // The outer width counts the frame; the list ends inside the window.
    if (lvDetails->geometry().right() >= width())
        lvDetails->resize(qMax(0, width() - lvDetails->x()), lvDetails->height());
}

// Starts a drag: a grey bar, half as wide as the grip and a little shorter, appears over the
// controls at the grip's left edge. The controls keep their sizes until the button is released.
void frmExplorer::imgSplitter_MouseDown()
{
    const QRect grip = imgSplitter->geometry();
    picSplitter->setGeometry(grip.left(), grip.top(),
                             TwipsToPixelsX(ExplorerLayout::kSplitterWidth / 2),
                             qMax(0, grip.height() - TwipsToPixelsY(20)));
    picSplitter->show();
    picSplitter->raise();
    SplitterMoving = true;
}

void frmExplorer::imgSplitter_MouseMove(double x)
{
    if (!SplitterMoving)
        return;
    // Adding the grip's left edge turns x into a position in the window; DragBarPosition then
    // gives the place for the bar, with the frame's width taken into account.
    const double position = ExplorerLayout::DragBarPosition(x + PixelsToTwipsX(imgSplitter->x()),
                                                            PixelsToTwipsX(outerFrame()->width()));
    picSplitter->move(TwipsToPixelsX(qRound(position)), picSplitter->y());
}

void frmExplorer::imgSplitter_MouseUp()
{
    // The bar's place, not the mouse's, becomes the new splitter position, so whatever
    // DragBarPosition made of the drag holds here too. This calls SizeControls directly, because
    // Form_Resize would bring the old position back.
    double x = PixelsToTwipsX(picSplitter->x());
    SizeControls(x);
    picSplitter->hide();
    SplitterMoving = false;
}

void frmExplorer::paintEvent(QPaintEvent* event)
{
    // Read at each paint, so a view mode stored elsewhere shows at the next repaint. applyViewMode
    // returns at once when the mode is unchanged; without that, every paint would alter the list's
    // header again.
    applyViewMode(ExplorerLayout::ReadViewMode());
    FormBase::paintEvent(event);
}

void frmExplorer::applyViewMode(int mode)
{
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    // The report view shows both columns under their headings; the other
    // views show the items alone.
    const bool report = mode == 3;
    lvDetails->setHeaderHidden(!report);
    lvDetails->setColumnHidden(1, !report);
}

void frmExplorer::updateClock()
{
    const QLocale locale = QLocale::system();
    m_panelDate->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    m_panelTime->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

void frmExplorer::SetExplorerToolbarState()
{
    // The looked-up action is used untested, so each key in SelectionTools() must belong to a tool
    // that createTools() has made.
    for (const QString& key : ExplorerTools::SelectionTools())
        m_tools.value(key)->setEnabled(false);
}

void frmExplorer::SetupTreeView()
{
    HourglassScope busy;
    tvProjects->clear();
    const TreeNode root = BuildProjectTree(ExplorerFolders::FromGlobals());
    // The items are put together outside the tree and added in one step. The TreeNode data is
    // needed once more afterwards, for the expansion.
    QTreeWidgetItem* top = treeItem(root, m_nodeIcons);
    tvProjects->addTopLevelItem(top);
    expandAsBuilt(top, root);
    // No node is selected in a tree built anew, so no file's details are
    // shown.
    setWindowTitle(ExplorerCaption);
}

void frmExplorer::RebuildExplorerTree()
{
    tvProjects->clear();
    lvDetails->clear();
    m_rows.clear();
    SetupTreeView();
}

// Builds the tree anew and selects the Systems node of the project with this path, looking only in
// the program's own folder. The path must match exactly, including case.
void frmExplorer::ShowProjectSystems(const QString& projectPath)
{
    SetupTreeView();
    QTreeWidgetItem* root = tvProjects->topLevelItem(0);
    for (int f = 0; root && f < root->childCount(); ++f) {
        QTreeWidgetItem* folder = root->child(f);
        if (NodeName(folder) != ExplorerText::ProgramFolder)
            continue;
        for (int p = 0; p < folder->childCount(); ++p) {
            QTreeWidgetItem* project = folder->child(p);
            // Systems is expected as the first child. A project node without children gives null
            // here and is passed over by the test below.
            QTreeWidgetItem* systems = project->child(0);
            if (project->data(0, kPathRole).toString() != projectPath || !systems ||
                NodeName(systems) != ExplorerText::Systems)
                continue;
            systems->setExpanded(true);
            project->setExpanded(true);
            folder->setExpanded(true);
            // This shows the details as well, through currentItemChanged.
            tvProjects->setCurrentItem(systems);
            return;
        }
    }
    // The project is gone: nothing is selected and nothing shown.
    lvDetails->clear();
    m_rows.clear();
}

// Notes the names from the root down to the selected node, rebuilds, and follows those names
// through the new tree as far as they still exist. If the path was root, folder, A.tlw, Systems,
// System 2 and System 2 is gone, Systems becomes the selected node. Among siblings of the same
// name the first is taken.
void frmExplorer::RebuildKeepingSelection()
{
    QStringList texts;
    // Gathered before SetupTreeView, which deletes these items.
    for (const QTreeWidgetItem* node = tvProjects->currentItem(); node; node = node->parent())
        texts.prepend(NodeName(node));
    SetupTreeView();
    QTreeWidgetItem* found = nullptr;
    for (const QString& text : texts) {
        QTreeWidgetItem* next = nullptr;
        const int count = found ? found->childCount() : tvProjects->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* candidate = found ? found->child(i) : tvProjects->topLevelItem(i);
            if (NodeName(candidate) == text)
                next = candidate;
        }
        if (!next)
            break;
        found = next;
    }
    // Opens the nodes above the found one so that it can be seen; the found node itself is left as
    // built.
    for (QTreeWidgetItem* up = found ? found->parent() : nullptr; up; up = up->parent())
        up->setExpanded(true);
    // Selecting a node shows its details.
    if (found)
        tvProjects->setCurrentItem(found);
    else
        ShowNodeDetails();
}

QString frmExplorer::NodeName(const QTreeWidgetItem* node)
{
    return node->data(0, kNameRole).toString();
}

QString frmExplorer::selectedNodePath() const
{
    const QTreeWidgetItem* item = tvProjects->currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}

// The details row behind the list's current entry, as a copy that outlives the next refill of
// m_rows. An index outside m_rows gives no row.
std::optional<DetailRow> frmExplorer::selectedRow() const
{
    const QTreeWidgetItem* item = lvDetails->currentItem();
    if (!item)
        return std::nullopt;
    const int index = item->data(0, kRowRole).toInt();
    if (index < 0 || index >= int(m_rows.size()))
        return std::nullopt;
    return m_rows[static_cast<std::size_t>(index)];
}

// A plain copy of what the details code needs to know of the node, so that code does not touch
// tree items. The root has an empty parentText.
std::optional<SelectedNode> frmExplorer::selectedNode() const
{
    const QTreeWidgetItem* item = tvProjects->currentItem();
    if (!item)
        return std::nullopt;
    SelectedNode node;
    node.text = NodeName(item);
    if (item->parent())
        node.parentText = NodeName(item->parent());
    node.path = item->data(0, kPathRole).toString();
    node.childCount = item->childCount();
    return node;
}

// Refills everything that depends on the selected node: list, m_rows, tool states, caption and
// status text. It also runs with no node selected, and then works with an empty selection.
void frmExplorer::ShowNodeDetails()
{
    lvDetails->clear();
    m_rows.clear();
    const std::optional<SelectedNode> selected = selectedNode();
    DetailsContext context{ExplorerFolders::FromGlobals(), openProjectFile()};
    // Another program's file is read by a process of its own, which may take
    // a while on a damaged file.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The leading :: calls the free function; the plain name would mean this method. Override
    // cursors stack, so nothing may return between setting and restoring one.
    NodeDetails details = ::ShowNodeDetails(selected, context);
    QApplication::restoreOverrideCursor();

    // Starts from the present states, so a tool that the functions below leave alone keeps the
    // state it has when all are written back.
    ToolStates states;
    for (const QString& key : ExplorerTools::SelectionTools())
        states[key] = m_tools.value(key)->isEnabled();
    if (!selected) {
        ::SetExplorerToolbarState(states);
    } else {
        ToolConditions conditions = ToolConditions::FromClipboard();
        conditions.systemNodes = selected->childCount;
        conditions.openProject = details.openProject;
        SetToolStatesForNode(states, details.node.kind, conditions);
    }
    for (const auto& [key, enabled] : states)
        m_tools.value(key)->setEnabled(enabled);

    m_rows = std::move(details.rows);
    QList<QTreeWidgetItem*> items;
    items.reserve(int(m_rows.size()));
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const QString value = OneLineName(m_rows[i].value);
        auto* row = new QTreeWidgetItem({OneLineName(m_rows[i].item), value});
        // The link from list entry to m_rows that selectedRow() follows; it holds because both are
        // filled in the same order.
        row->setData(0, kRowRole, int(i));
        row->setToolTip(1, PlainToolTip(value));
        items << row;
    }
    lvDetails->addTopLevelItems(items);
    if (!m_rows.empty()) {
        lvDetails->resizeColumnToContents(0);
        lvDetails->resizeColumnToContents(1);
    }
    setWindowTitle(details.caption);
    // A table of the file that cannot be read is said so beside the rows,
    // whose values it leaves empty: on one line, whole in its tooltip where
    // the status line cuts it.
    ShowName(m_panelText, details.failure);
}

void frmExplorer::tvProjects_NodeClick()
{
    lvDetails->clear();
    ShowNodeDetails();
}

void frmExplorer::tvProjects_Collapse(QTreeWidgetItem* node)
{
    // A node that hides the selected one becomes the selected node, as the
    // tree shows it; its details follow.
    if (isAncestor(node, tvProjects->currentItem())) {
        // Keeps currentItemChanged from loading the details, since they are loaded below in any
        // case; otherwise a file would be read twice for one collapse.
        m_collapsing = true;
        tvProjects->setCurrentItem(node);
        m_collapsing = false;
    }
    lvDetails->clear();
    ShowNodeDetails();
}

// Returns true when the double click has been dealt with, false to let the tree expand or collapse
// the node as usual. The test for ".tlw" heeds case and accepts it anywhere in the name.
bool frmExplorer::tvProjects_DblClick()
{
    QTreeWidgetItem* node = tvProjects->currentItem();
    if (!node || !NodeName(node).contains(QStringLiteral(".tlw")))
        return false;
    if (!RegistryOptions::DoubleClickOpensProject())
        return false;
    tvProjects->collapseItem(node);
    // A matching name under another folder counts as dealt with but opens nothing: the node is
    // only collapsed.
    if (!node->parent() || NodeName(node->parent()) != ExplorerText::ProgramFolder)
        return true;
    // Taken out now, since the node may be gone when the timer fires. With this window as the
    // timer's context, the open is dropped if the window is destroyed first.
    const QString path = node->data(0, kPathRole).toString();
    // The open rebuilds this tree: it runs once the tree's event is over.
    QTimer::singleShot(0, this, [path] {
        if (const auto& open = ExplorerHooks().openProject)
            open(path);
    });
    return true;
}

void frmExplorer::tvProjects_MouseDown(const QPoint& position)
{
    // Selecting the node under the mouse first sets the tools for it before the menu appears. On
    // the empty area the selection stays, and the menu applies to that.
    if (QTreeWidgetItem* node = tvProjects->itemAt(position);
        node && node != tvProjects->currentItem())
        tvProjects->setCurrentItem(node);
    m_popup->popup(tvProjects->viewport()->mapToGlobal(position));
}
