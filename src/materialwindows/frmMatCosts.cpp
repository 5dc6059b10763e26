/*
 * Runs the window where a job's material lines are chosen from a material database. The
 * constructor builds the options panel, grid and commands and wires the grid's callbacks;
 * Form_Load then puts the database path in txtDBLocation, whose change handler opens the database
 * and refreshes the checklists and caption. Edits pass from a grid field to m_lines as the field
 * is left, while clearing and choosing a checklist take the lines at once inside TakeIntoJob.
 * OpenMaterialCosts marks the material database as in use before it shows a new window, and
 * Form_Unload closes the selection again.
 */
#include "materialwindows/frmMatCosts.h"

#include "dialogs/frmHelpInfo.h"
#include "materials/MaterialDatabase.h"
#include "materials/NamedLists.h"
#include "materialwindows/MaterialGrid.h"
#include "materialwindows/MaterialWindowHooks.h"
#include "materialwindows/WindowControls.h"
#include "platform/MessageService.h"
#include "pricing/PriceLimits.h"
#include "settings/Globals.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/ListedNames.h"
#include "ui/RecentlyUsedList.h"
#include "ui/SmallFace.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "ui/ViewPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Positions in twips, each built on the one before: the grid starts at 1440, the commands at 1440
// + 4335 + 105 = 5880, and the view is 5880 + 435 + 375 + 120 = 6810 high. The 435 is also the
// offset of the second command row in buildCommands, so the two change together.
constexpr int kCostsGridTop = 1440;
constexpr int kCostsCommandsTop = kCostsGridTop + 4335 + 105;
constexpr int kCostsViewHeight = kCostsCommandsTop + 435 + 375 + 120;

HelpRequest helpOnly(const QString& caption, const QString& text)
{
    HelpRequest request;
    request.kind = HelpRequestKind::HelpOnly;
    request.caption = caption;
    request.helpText = text;
    return request;
}

} // namespace

// The grid has to exist before layOutView, which reads its width, and before FinishWindowView,
// which is handed its entry fields. m_viewPort is set only at the end, so nothing earlier in here
// may use it.
frmMatCosts::frmMatCosts(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmMatCosts"));
    setWindowTitle(QStringLiteral("Select Material Costs"));
    setPlacementSection(QStringLiteral("frmMatCosts"), PlacementRestore::PositionOnly);
    // The window was designed for a small 8-point face; its lines are
    // measured in it as they are built, inside the window.
    setStyleSheet(SmallFaceStyleRule());

    View = new QWidget(this);
    View->setObjectName(QStringLiteral("View"));
    buildOptions();
    m_grid = new MaterialGrid(page(), View, 0, kCostsGridTop);
    buildCommands(kCostsCommandsTop);
    layOutView();

    m_grid->onHelp = [](QWidget* target, const HelpRequest& request) {
        ShowHelpInfo(target, request);
    };
    m_grid->onPageChanged = [this] { updateCaption(); };
    m_grid->onFigureEdited = [](QWidget* box) { UserBox::TypedInto(box); };
    // A line is taken into the job as its field is left or its check box
    // changes; an entry refused was put back, and leaves nothing to take.
    page().onEntryRefused = [] { UserBox::PutBack(); };
    // With a box, its line is taken only if something was typed there; without one, the lines are
    // taken with no such test.
    m_grid->onLeft = [this](QWidget* box) {
        if (box)
            m_lines.takeIfTyped(box);
        else
            m_lines.take();
    };
    m_viewPort = FinishWindowView(this, View, m_grid->entryFields(), View);
    // Maximised, the window gives the grid its width for the descriptions.
    m_grid->growWithWindow(this, [this] { layOutView(); });
}

frmMatCosts::~frmMatCosts()
{
    // The flag set in Form_Load stays up until the window object is destroyed; Form_Unload leaves
    // it alone.
    gvMatCostsLoaded = false;
}

void frmMatCosts::buildOptions()
{
    auto* PnlOptions = new QFrame(View);
    PnlOptions->setObjectName(QStringLiteral("PnlOptions"));
    PnlOptions->setFrameShape(QFrame::StyledPanel);
    Twips::place(PnlOptions, 120, 120, 10560, 1215);

    PlacedLabel(PnlOptions, QStringLiteral("lblDBName"), QStringLiteral("Database:"), 120, 135,
                1740);
    txtDBLocation = new QLineEdit(PnlOptions);
    txtDBLocation->setObjectName(QStringLiteral("txtDBLocation"));
    txtDBLocation->setReadOnly(true);
    Twips::place(txtDBLocation, 1920, 120, 4860, 285);
    ShowCutTextWhole(txtDBLocation);
    // textChanged also fires when the program sets the text, and that is how a database gets
    // opened: the box is read-only, so callers set a path and the handler does the rest.
    connect(txtDBLocation, &QLineEdit::textChanged, this, [this] { txtDBLocation_Change(); });
    auto* btnChangeDB =
        PlacedToolButton(PnlOptions, QStringLiteral("btnChangeDB"), QStringLiteral("..."),
                         QStringLiteral("Change Material Database"), 6840, 120, 285);
    connect(btnChangeDB, &QToolButton::clicked, this, &frmMatCosts::btnChangeDB_Click);
    auto* btnDatabaseHelp =
        PlacedToolButton(PnlOptions, QStringLiteral("btnDatabaseHelp"), QStringLiteral("?"),
                         QStringLiteral("Database Help"), 7185, 120, 285);
    connect(btnDatabaseHelp, &QToolButton::clicked, this, [this] {
        ShowHelpInfo(
            txtDBLocation,
            helpOnly(QStringLiteral("Material Database Help"),
                     QStringLiteral("Any material database in the TALLIX format (a database file "
                                    "*.mdb) can be used to select your materials from.  Your "
                                    "materials vendor may supply you with a database of their "
                                    "materials and prices.  Click the button beside the database "
                                    "name to choose another material database.")));
    });

    PlacedLabel(PnlOptions, QStringLiteral("lblMaterialList"),
                QStringLiteral("Material Checklist:"), 120, 480, 1740);
    ComboSelectMatList = new QComboBox(PnlOptions);
    ComboSelectMatList->setObjectName(QStringLiteral("ComboSelectMatList"));
    ComboSelectMatList->setEditable(true);
    ComboSelectMatList->setInsertPolicy(QComboBox::NoInsert);
    Twips::place(ComboSelectMatList, 1920, 450, 3120, 315);
    ShowCutTextWhole(ComboSelectMatList);
    // activated fires for the user's choice and not for changes made in code, so SetComboList and
    // btnClear_Click can reset the box without choosing a list.
    connect(ComboSelectMatList, &QComboBox::activated, this,
            [this](int index) { ComboSelectMatList_Click(ListedName(ComboSelectMatList, index)); });
    auto* btnSelectMaterialList =
        PlacedToolButton(PnlOptions, QStringLiteral("btnSelectMaterialList"), QStringLiteral("?"),
                         QStringLiteral("Material List Help"), 5100, 465, 285);
    connect(btnSelectMaterialList, &QToolButton::clicked, this, [this] {
        ShowHelpInfo(
            ComboSelectMatList,
            helpOnly(QStringLiteral("Model List Help"),
                     QStringLiteral("Material Lists can be used to speed up the entry of your "
                                    "project by making TALLIX automatically select common "
                                    "materials for you!  All you have to do is define a Material "
                                    "List once and let TALLIX do the rest of the work!  Once a "
                                    "Material List has been defined, select which Material List "
                                    "you want to use, and TALLIX will automatically select all of "
                                    "the Materials within that List for you!")));
    });
    auto* btnEditAddAssembly =
        PlacedCommand(PnlOptions, QStringLiteral("btnEditAddAssembly"),
                      QStringLiteral("Edit/Add/Delete Material Checklist"), 5460, 450, 3180, 330);
    btnEditAddAssembly->setToolTip(QStringLiteral("Edit/Add/Delete Material Checklist"));
    connect(btnEditAddAssembly, &QPushButton::clicked, this,
            &frmMatCosts::btnEditAddAssembly_Click);

    PlacedLabel(PnlOptions, QStringLiteral("lblCategoryName"), QStringLiteral("Category:"), 120,
                840, 1740);
    cmbCategory = new QComboBox(PnlOptions);
    cmbCategory->setObjectName(QStringLiteral("cmbCategory"));
    cmbCategory->setEditable(true);
    cmbCategory->setInsertPolicy(QComboBox::NoInsert);
    Twips::place(cmbCategory, 1920, 810, 3120, 315);
    connect(cmbCategory, &QComboBox::activated, this,
            [this](int index) { cmbCategory_Click(cmbCategory->itemText(index)); });
    auto* btnCategoryHelp =
        PlacedToolButton(PnlOptions, QStringLiteral("btnCategoryHelp"), QStringLiteral("?"),
                         QStringLiteral("Category Help"), 5100, 825, 285);
    connect(btnCategoryHelp, &QToolButton::clicked, this,
            [this] { ShowHelpInfo(cmbCategory, CategoriesHelp()); });
    ChkPartNum = new QCheckBox(QStringLiteral("View Part Numbers"), PnlOptions);
    ChkPartNum->setObjectName(QStringLiteral("ChkPartNum"));
    Twips::place(ChkPartNum, 5460, 840, 2235, 285);
    connect(ChkPartNum, &QCheckBox::toggled, this, [this] { ChkPartNum_Click(); });

    txtSearch = new QLineEdit(PnlOptions);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    Twips::place(txtSearch, 8760, 120, 1680, 285);
    // The search runs from here, on each change of the text; the Search button only shows help.
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { page().Search(text); });
    auto* btnSearch = PlacedCommand(PnlOptions, QStringLiteral("btnSearch"),
                                    QStringLiteral("&Search"), 8760, 450, 1680, 330);
    btnSearch->setToolTip(QStringLiteral("Search the Material List for a particular Material"));
    connect(btnSearch, &QPushButton::clicked, this, &frmMatCosts::btnSearch_Click);
    btnRepeatSearch = PlacedCommand(PnlOptions, QStringLiteral("btnRepeatSearch"),
                                    QStringLiteral("Repe&at Search"), 8760, 810, 1680, 330);
    btnRepeatSearch->setToolTip(QStringLiteral("Repeat your previous search"));
    connect(btnRepeatSearch, &QPushButton::clicked, this, [this] { page().RepeatSearch(); });
}

void frmMatCosts::buildCommands(int top)
{
    // Places and widths are in twips, with y counted from the top passed in: 0 for the first row,
    // 435 for the second. Both strings are read as Latin-1, so they must stay within it.
    struct Command
    {
        const char* name;
        const char* text;
        int x;
        int y;
        int width;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"btnViewMaterials", "View Selected Materials", 120, 0, 2280,
         [this] { page().ShowView(MatView::SelectedMaterials); }},
        {"btnViewAccessories", "View Selected Accessories", 2460, 0, 2460,
         [this] { page().ShowView(MatView::SelectedAccessories); }},
        {"btnViewBoth", "View Selected Materials and Accessories", 4980, 0, 3780,
         [this] { page().ShowView(MatView::SelectedBoth); }},
        {"btnViewAll", "View All", 8820, 0, 1860, [this] { page().ViewAll(); }},
        {"btnClear", "Clear Select&ions", 120, 435, 2280, [this] { btnClear_Click(); }},
        {"btnEditAddMaterials", "Edit/Add &Materials", 2460, 435, 2460,
         [this] { btnEditAddMaterials_Click(); }},
        {"btnEditLaborCosts", "Edit &Labor Costs", 4980, 435, 3780,
         [this] { btnEditLaborCosts_Click(); }},
        {"btnClose", "&Close", 8820, 435, 1860, [this] { btnClose_Click(); }},
    };
    for (const Command& command : commands) {
        QPushButton* b = PlacedCommand(View, QString::fromLatin1(command.name),
                                       QString::fromLatin1(command.text), command.x,
                                       top + command.y, command.width);
        // connect keeps its own copy of the function, so the button goes on working after this
        // local table is gone.
        connect(b, &QPushButton::clicked, this, command.run);
        m_commands << b;
        // Kept because ComboSelectMatList_Click needs a button to give the focus to when the first
        // quantity field is hidden.
        if (b->objectName() == QLatin1String("btnClose"))
            btnClose = b;
    }
}

// The width follows the grid, which changes with the window's size and the part number column,
// while the height stays at 6810 twips. Call it again after anything that alters the grid's width.
void frmMatCosts::layOutView()
{
    View->setFixedSize(TwipsToPixelsX(m_grid->widthTwips() + MaterialGrid::kRightMarginTwips),
                       TwipsToPixelsY(kCostsViewHeight));
}

void frmMatCosts::Form_Load()
{
    BusyCursor();
    gvMatCostsLoaded = true;
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);
    // Setting a text the box already holds emits no textChanged, so the handler is called directly
    // in that case; otherwise the database would not be opened. Either way it has been opened by
    // the time the categories are read below.
    if (txtDBLocation->text() == gvMaterialDatabasePath)
        txtDBLocation_Change();
    else
        txtDBLocation->setText(gvMaterialDatabasePath);
    cmbCategory->addItems(m_selection.Categories(this));
    cmbCategory->setCurrentText(NoListText());
    NormalCursor();
}

// cancel is left as it came, so nothing in this handler keeps the window from closing.
void frmMatCosts::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    CloseHelpInfoWindow();
    m_selection.Close(this);
}

// Takes a field's entry into the job without waiting for the focus to move. A null box, or one
// outside the grid, is ignored. leaveField comes first, so that takeIfTyped finds the field in the
// state that leaving it produces.
void frmMatCosts::takeBox(QWidget* box)
{
    // The field counts as left.
    if (!box || !m_grid->isAncestorOf(box))
        return;
    TakeIntoJob([this, box] {
        m_grid->leaveField(box);
        m_lines.takeIfTyped(box);
    });
}

// One field with untaken typing anywhere in the grid holds back the whole refresh, not just that
// of its own line.
void frmMatCosts::showJob()
{
    // Lines typed into and not yet taken stay as they are until taken.
    if (!UserBox::TypedIn(m_grid))
        m_selection.ShowJob();
}

// The check brings two messages: the note is passed on for telling here, while the refusal goes
// back to the caller, who has to act on it.
QString frmMatCosts::storeLines()
{
    const PriceChangeCheck check = m_selection.WriteBack();
    TellOnceShown(check.note);
    return check.refusal;
}

void frmMatCosts::txtDBLocation_Change()
{
    // Stops the handler from re-entering itself. If B is asked for and OpenDatabase answers with
    // A, setting the text to A fires textChanged again; that nested call returns here, and the
    // checklists and caption are refreshed once, by the outer call.
    if (m_changingDatabase)
        return;
    m_changingDatabase = true;
    const QString shown = m_selection.OpenDatabase(txtDBLocation->text(), this);
    if (shown != txtDBLocation->text())
        txtDBLocation->setText(shown);
    m_changingDatabase = false;
    SetComboList();
    updateCaption();
}

// When the names cannot be had, the box keeps its present entries and text.
void frmMatCosts::SetComboList()
{
    const std::optional<QStringList> names = m_selection.ListNames(this);
    if (!names)
        return;
    ListNames(ComboSelectMatList, *names);
    GetMostRecentlyUsedFileList(ComboSelectMatList);
    // Leaving no entry current also empties the edit text, so this has to come before the "(None)"
    // text is set.
    ComboSelectMatList->setCurrentIndex(-1);
    ComboSelectMatList->setCurrentText(NoListText());
}

void frmMatCosts::updateCaption()
{
    setWindowTitle(page().caption());
    btnRepeatSearch->setText(page().repeatSearchCaption());
}

void frmMatCosts::btnChangeDB_Click()
{
    BusyCursor();
    // Asked before the file dialog opens, so a refusal costs the user no wasted choice. Each way
    // out from here restores the cursor.
    if (!m_selection.MayChangeDatabase(this)) {
        NormalCursor();
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Select Material Database");
    request.filter = QStringLiteral("TALLIX Database (*.mdb *.MDB)");
    request.directory = gvProgramDirectory;
    request.defaultSuffix = QStringLiteral("mdb");
    NormalCursor();
    const QString chosen = GetOpenFileName(request, this);
    if (chosen.isEmpty())
        return;
    // Compared before the text is set, since afterwards the two would normally match. A different
    // path opens through textChanged; the same path emits nothing and needs the direct call below.
    // Testing later would open a new file twice.
    const bool same = chosen == txtDBLocation->text();
    txtDBLocation->setText(chosen);
    // The same file again: its records are read afresh.
    if (same)
        txtDBLocation_Change();
}

void frmMatCosts::btnClear_Click()
{
    if (MsgBox(QStringLiteral("You have chosen to clear the selected materials.  Are you sure you "
                              "want to do this?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    // Cleared lines are the job's at once.
    TakeIntoJob([this] {
        page().ClearSelections();
        m_lines.take();
    });
    // The lines no longer come from a checklist, so none is shown as chosen.
    ComboSelectMatList->setCurrentText(NoListText());
}

void frmMatCosts::btnClose_Click()
{
    close();
}

void frmMatCosts::btnEditAddMaterials_Click()
{
    // The hook is copied into a local, so that after close() nothing of this window is needed to
    // start the editor. If the close is refused, the editor is not started and the window keeps
    // the database.
    const auto editor = MaterialHooks().showMaterialDatabaseEditor;
    // With no editor hooked in, RunMaterialHook deals with the empty hook and the window stays
    // open.
    if (!editor) {
        RunMaterialHook(editor, this);
        return;
    }
    // This window closes, giving up the material database, before the
    // editor takes it.
    if (close())
        editor();
}

void frmMatCosts::btnEditAddAssembly_Click()
{
    RunMaterialHook(MaterialHooks().openMaterialListManager, this);
}

void frmMatCosts::btnEditLaborCosts_Click()
{
    RunMaterialHook(MaterialHooks().showLaborCosts, this);
}

void frmMatCosts::btnSearch_Click()
{
    ShowHelpInfo(txtSearch, MaterialSearchHelp());
}

void frmMatCosts::ComboSelectMatList_Click(const QString& name)
{
    // The separator and "(None)" name no list: choosing them changes nothing.
    if (IsReservedListName(name)) {
        ComboSelectMatList->setCurrentText(NoListText());
        return;
    }
    // A list chosen is the job's at once.
    TakeIntoJob([&] {
        // Lines are taken only when the list was really chosen; a false result leaves the job's
        // lines untouched.
        if (m_selection.ChooseList(name, this))
            m_lines.take();
    });
    SaveMostRecentlyUsedFileList(ComboSelectMatList);
    QLineEdit* first = m_grid->field(0, MatField::ItemQty);
    if (first->isVisible())
        first->setFocus(Qt::OtherFocusReason);
    else
        btnClose->setFocus(Qt::OtherFocusReason);
}

void frmMatCosts::cmbCategory_Click(const QString& category)
{
    BusyCursor();
    page().JumpToCategory(category);
    NormalCursor();
}

// The order matters: showing or hiding the part numbers changes the grid's width, layOutView sizes
// the view to it, and only then are the grid fitted and the view port set up from the new sizes.
void frmMatCosts::ChkPartNum_Click()
{
    m_grid->setPartNumbersShown(ChkPartNum->isChecked());
    layOutView();
    m_grid->fitToWindow();
    m_viewPort->InitViewPort();
    // The set-up leaves a maximised window as it is: it is laid out anew.
    m_viewPort->ResizeViewPort();
}

// A key the grid handles is swallowed here. The FocusIn branch only moves the focus on to the
// checklist box; the event itself still goes to the base class.
bool frmMatCosts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (m_grid->handleKey(qobject_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
            return true;
    } else if (event->type() == QEvent::FocusIn && watched == txtDBLocation) {
        // The database box takes no typing; the database is changed with
        // its button.
        ComboSelectMatList->setFocus(Qt::OtherFocusReason);
    }
    return FormBase::eventFilter(watched, event);
}

bool OpenMaterialCosts()
{
    // An open window is brought forward before the in-use test, because that window itself had the
    // flag set and the test would refuse it.
    if (Forms::isLoaded<frmMatCosts>()) {
        ShowMaterialWindow(Forms::get<frmMatCosts>());
        return true;
    }
    if (RefuseWhileMaterialDatabaseInUse())
        return false;
    BusyCursor();
    // Set before the window is created and shown, so the database already counts as taken while
    // Form_Load opens it.
    gvMaterialDatabaseInUse = true;
    ShowMaterialWindow(Forms::get<frmMatCosts>());
    NormalCursor();
    return true;
}
