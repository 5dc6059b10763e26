/*
 * Edits one named material list over a private copy of all material records, showing them a page
 * at a time. The constructor hands the page object the addresses of the working list and its
 * count, then builds the grid and commands around it. Loading fills the list from the material
 * database or refuses, and a stored list is laid over the records after that. Saving gathers the
 * edits back into the full list and writes it under the name in the box. A single saved flag,
 * cleared by key presses, decides whether closing asks first; unloading leads back to the list
 * manager.
 */
#include "labor/frmMatList.h"

#include "dialogs/frmHelpInfo.h"
#include "labor/frmListAddDelete.h"
#include "materials/MaterialDatabase.h"
#include "materials/NamedLists.h"
#include "materialwindows/MaterialGrid.h"
#include "materialwindows/MaterialWindowHooks.h"
#include "materialwindows/WindowControls.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "materials/MaterialSchema.h"
#include "ui/TextWidth.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/ListedNames.h"
#include "ui/SmallFace.h"
#include "ui/Twips.h"
#include "ui/ViewPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// Set at the start of Form_Load, so it is true even for a window that refuses, until that window
// is unloaded or destroyed.
bool gvMatListLoaded = false;

namespace {

// In twips. The lowest control, the options panel, ends at 4440 + 1815 = 6255, which leaves 270
// below it.
constexpr int kViewHeight = 6525;

MaterialPageOptions listEditorOptions()
{
    MaterialPageOptions options;
    options.title = QStringLiteral("Edit/Add Material List");
    // The list editor prices a line when its quantity is left.
    options.quantityRecomputesOnChange = false;
    options.zeroingClearsAccessory = false;
    return options;
}

// Builds one command button of the fixed width 2400. The column at 120 therefore ends at 2520,
// just short of the next one at 2580. A caption of two lines needs a height above the default.
QPushButton* command(QWidget* parent, const QString& name, const QString& text, int x, int y,
                     int height = 375)
{
    // The commands leave the focus in the lines.
    QPushButton* button = PlacedCommand(parent, name, text, x, y, 2400, height);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

frmMatList::frmMatList(QWidget* parent) : FormBase(parent), m_page(listEditorOptions())
{
    setObjectName(QStringLiteral("frmMatList"));
    setWindowTitle(
        QStringLiteral("Edit/Add Material List - Viewing All Materials and Accessories"));
    // The position is restored but not the size, because the size follows from the view built
    // below.
    setPlacementSection(QStringLiteral("frmMatList"), PlacementRestore::PositionOnly);

    m_list.resize(1);
    // Until Form_Load the list is just the spare entry with a count of 0. The page gets pointers
    // to both members, so the records moved in later reach it without attaching again.
    m_page.attach(&m_list, &m_count);
    // The search's text and last hit outlast the window: a repeat after the
    // editor is opened again goes on after the line found last.
    static MaterialSearchState search;
    m_page.keepSearchIn(&search);
    // The window was designed for a small 8-point face; its lines are
    // measured in it as they are built, inside the window.
    setStyleSheet(SmallFaceStyleRule());
    View = new QWidget(this);
    View->setObjectName(QStringLiteral("View"));
    // The grid comes before layOutView, which asks it for its width, and buildCommands comes
    // before FinishWindowView, which needs the name box.
    m_grid = new MaterialGrid(m_page, View, 0, 0);
    buildCommands();
    layOutView();

    m_grid->onHelp = [](QWidget* target, const HelpRequest& request) {
        ShowHelpInfo(target, request);
    };
    // The page changes its own caption and repeat-search text; this copies them to the window
    // title and the button.
    m_grid->onPageChanged = [this] {
        setWindowTitle(m_page.caption());
        btnRepeatSearch->setText(m_page.repeatSearchCaption());
    };
    m_viewPort = FinishWindowView(this, View, m_grid->entryFields() << txtListName, View);
    // Maximised, the window gives the grid its width for the descriptions.
    m_grid->growWithWindow(this, [this] { layOutView(); });
}

frmMatList::~frmMatList()
{
    gvMatListLoaded = false;
}

void frmMatList::buildCommands()
{
    // Takes the action by value, since it must live as long as the button's connection and not
    // just for this call.
    const auto wire = [this](QPushButton* b, std::function<void()> run) {
        connect(b, &QPushButton::clicked, this, std::move(run));
    };
    wire(command(View, QStringLiteral("btnClose"), QStringLiteral("&Close"), 120, 4440),
         [this] { close(); });
    wire(command(View, QStringLiteral("btnSaveAssembly"), QStringLiteral("Sa&ve List"), 120, 4800),
         [this] { btnSaveAssembly_Click(); });
    QPushButton* btnClear =
        command(View, QStringLiteral("btnClear"), QStringLiteral("C&lear"), 120, 5160);
    btnClear->setToolTip(QStringLiteral("Clear Material List"));
    wire(btnClear, [this] { btnClear_Click(); });
    QPushButton* btnSearch =
        command(View, QStringLiteral("btnSearch"), QStringLiteral("&Search"), 120, 5520);
    btnSearch->setToolTip(QStringLiteral("Search the Materials database for a specific material"));
    wire(btnSearch, [this] { btnSearch_Click(); });
    btnRepeatSearch = command(View, QStringLiteral("btnRepeatSearch"),
                              QStringLiteral("Repe&at Search"), 120, 5880);
    btnRepeatSearch->setToolTip(QStringLiteral("Repeat your previous search"));
    wire(btnRepeatSearch, [this] { m_page.RepeatSearch(); });

    struct ViewButton
    {
        const char* name;
        const char* text;
        const char* tip;
        int y;
        int height;
        MatView view;
    };
    // The captions that can run to two lines get 450 instead of 375, so these rows are spaced
    // wider than the left column: 4800 + 450 = 5250, and the next starts at 5280.
    const ViewButton views[] = {
        {"btnViewAll", "View All", "Click here to View All Materials and Accessories", 4440, 375,
         MatView::All},
        {"btnViewMaterials", "View Selected Materials",
         "Click here to View all the Materials you have selected", 4800, 450,
         MatView::SelectedMaterials},
        {"btnViewAccessories", "View Selected Accessories",
         "Click here to View all of the Accessories you have selected", 5280, 450,
         MatView::SelectedAccessories},
        {"btnViewBoth", "View Selected Materials\nand Accessories",
         "Click here to View all of the Materials and Accessories you have selected", 5760, 450,
         MatView::SelectedBoth},
    };
    for (const ViewButton& v : views) {
        QPushButton* b = command(View, QString::fromLatin1(v.name), QString::fromLatin1(v.text),
                                 2580, v.y, v.height);
        b->setToolTip(QString::fromLatin1(v.tip));
        // Copied out of the row because the click comes long after this local table is gone.
        const MatView which = v.view;
        wire(b, [this, which] { m_page.ShowView(which); });
    }

    auto* PnlOptions = new QFrame(View);
    PnlOptions->setObjectName(QStringLiteral("PnlOptions"));
    PnlOptions->setFrameShape(QFrame::StyledPanel);
    // The right edge, 5100 + 5715 = 10815, is the least width that layOutView gives the view.
    Twips::place(PnlOptions, 5100, 4440, 5715, 1815);
    ChkPartNum = new QCheckBox(QStringLiteral("View Part Numbers"), PnlOptions);
    ChkPartNum->setObjectName(QStringLiteral("ChkPartNum"));
    Twips::place(ChkPartNum, 120, 120, 2400, 285);
    connect(ChkPartNum, &QCheckBox::toggled, this, [this] { ChkPartNum_Click(); });
    PlacedLabel(PnlOptions, QStringLiteral("lblCategoryName"), QStringLiteral("Category:"), 120,
                540, 855);
    auto* btnCategoryHelp =
        PlacedToolButton(PnlOptions, QStringLiteral("btnCategoryHelp"), QStringLiteral("?"),
                         QStringLiteral("Material List Help"), 1000, 525, 285);
    cmbCategory = new QComboBox(PnlOptions);
    cmbCategory->setObjectName(QStringLiteral("cmbCategory"));
    cmbCategory->setEditable(true);
    // Text typed into the box is not added to the categories.
    cmbCategory->setInsertPolicy(QComboBox::NoInsert);
    Twips::place(cmbCategory, 1320, 510, 4335, 315);
    // Qt sends activated for a choice by the user only, so filling the box in Form_Load does not
    // make the page jump.
    connect(cmbCategory, &QComboBox::activated, this, [this](int index) {
        BusyCursor();
        m_page.JumpToCategory(cmbCategory->itemText(index));
        NormalCursor();
    });
    connect(btnCategoryHelp, &QToolButton::clicked, this,
            [this] { ShowHelpInfo(cmbCategory, CategoriesHelp()); });
    PlacedLabel(PnlOptions, QStringLiteral("lblListName"), QStringLiteral("Material List Name:"),
                120, 960, 5535);
    txtListName = new QLineEdit(PnlOptions);
    txtListName->setObjectName(QStringLiteral("txtListName"));
    Twips::place(txtListName, 120, 1260, 5295, 315);
    // The limit comes from the width of the table column the name is saved in.
    KeepTextWithin(txtListName, MaterialTextWidth(QStringLiteral("Material Lists"),
                                                  QStringLiteral("List Name")));
    // A list's name the box cuts is whole in its tooltip.
    ShowCutTextWhole(txtListName);

    // The search text, written by the search dialog.
    txtSearch = new QLineEdit(View);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setVisible(false);
    // The search runs when the text changes. Writing the same text again sends no signal; going on
    // to the next hit is the work of Repeat Search.
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_page.Search(text); });
}

// Sizes the view to the grid or to the options panel, whichever reaches further right, plus the
// margin. It must run again whenever the grid's width changes, as with part numbers or a maximised
// window.
void frmMatList::layOutView()
{
    View->setFixedSize(
        TwipsToPixelsX(std::max(m_grid->widthTwips(), 10815) + MaterialGrid::kRightMarginTwips),
        TwipsToPixelsY(kViewHeight));
}

void frmMatList::Form_Load()
{
    BusyCursor();
    gvMatListLoaded = true;
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);

    // The editor's own copy of the materials of the material database in use.
    std::vector<MaterialRec> records;
    const MaterialLoadResult read = ReadMaterialsDatabase(gvMaterialDatabasePath, records);
    // The records end with a spare entry that is not a material: 16 entries are 15 materials and
    // pass, 15 entries are 14 and are refused. A failed read counts as 0.
    const int materials = read ? static_cast<int>(records.size()) - 1 : 0;
    if (!read || materials < kLeastMaterials) {
        NormalCursor();
        MsgBox(!read ? MaterialDatabaseErrorMessage(read)
                     : QStringLiteral("You must have at least 15 materials in your material "
                                      "database before you can use the Material Lists feature."),
               MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        m_refused = true;
        // Nothing was loaded, so unloading the refused window must not ask about saving.
        m_listSaved = true;
        return;
    }
    for (MaterialRec& record : records)
        record.SalePrice = 0.0; // a new list starts without prices
    m_list = std::move(records);
    m_count = static_cast<qint16>(materials);
    // The page still stands on the old contents, so it starts over once both list and count are
    // replaced.
    m_page.Restart();
    cmbCategory->addItems(ReadCategoriesSayingWhyNot(gvMaterialDatabasePath.trimmed(), false, this)
                              .value_or(QStringList()));
    // Adding items to the box selects the first one; this puts the neutral text back, as no
    // category has been chosen yet.
    cmbCategory->setCurrentText(NoListText());
    m_listSaved = false;
    NormalCursor();
}

void frmMatList::setListName(const QString& name)
{
    ShowName(txtListName, name);
}

QString frmMatList::listName() const
{
    return NameIn(txtListName);
}

// Must follow Form_Load, because the stored list is applied to the records loaded there. A refused
// window has no such records and ignores the call.
void frmMatList::OpenList(const QString& name)
{
    if (m_refused)
        return;
    const ListResult applied = ApplyMaterialList(gvMaterialDatabasePath, name, m_list, m_count);
    // Applying a list can change the list and its count, so the page is told before it is
    // restarted.
    m_page.ListGrew();
    m_page.Restart();
    if (!applied)
        MsgBox(MaterialListsErrorText(applied), MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
}

bool frmMatList::btnSaveAssembly_Click()
{
    const QString name = listName();
    if (!AcceptListName(name, this))
        return false;
    BusyCursor();
    // The edits of a filtered view reach the full list first.
    m_page.ViewAll();
    m_page.StorePage();
    // The span stops at the count and so leaves out the spare entry: with 20 materials the vector
    // holds 21 and the first 20 are saved.
    const ListResult saved = SaveMaterialList(
        gvMaterialDatabasePath, name,
        std::span<const MaterialRec>(m_list.data(), static_cast<std::size_t>(m_count)));
    NormalCursor();
    if (!saved) {
        MsgBox(MaterialListsErrorText(saved), MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        // The saved flag stays as it was, and the false result keeps a closing editor open.
        return false;
    }
    m_listSaved = true;
    return true;
}

void frmMatList::btnClear_Click()
{
    if (MsgBox(QStringLiteral("You have chosen to clear the selected materials.  Are you sure you "
                              "want to do this?"),
               MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
        return;
    m_page.ClearSelections();
}

void frmMatList::btnSearch_Click()
{
    // The hidden box is the target of the dialog; text written there starts the search through its
    // change signal.
    ShowHelpInfo(txtSearch, MaterialSearchHelp());
}

void frmMatList::ChkPartNum_Click()
{
    // The column changes the grid's width, so the view is resized next, then the grid is fitted to
    // the window, and the scrolling set up last from the final sizes.
    m_grid->setPartNumbersShown(ChkPartNum->isChecked());
    layOutView();
    m_grid->fitToWindow();
    m_viewPort->InitViewPort();
    // The set-up leaves a maximised window as it is: it is laid out anew.
    m_viewPort->ResizeViewPort();
}

void frmMatList::Form_QueryUnload(bool& cancel)
{
    // A quantity is priced when its field is left, and clicking Close does not move the focus, so
    // the field is left here before the question about saving.
    m_grid->leaveField(focusWidget());
    if (KeepListEditorOpen(this, m_listSaved,
                           QStringLiteral("Do you wish to save this Material List?"),
                           [this] { return btnSaveAssembly_Click(); }))
        cancel = true;
}

void frmMatList::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    CloseHelpInfoWindow();
    // Cleared before the list manager comes back, so that code run from there sees the editor as
    // gone.
    gvMatListLoaded = false;
    ReturnToListManager(ListKind::Material);
}

bool frmMatList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The list lives in the material database: keys mark the list, never
        // the project, as changed.
        m_listSaved = false;
        // A key the grid handles stops here; the others go on to the base class and the focused
        // control.
        if (m_grid->handleKey(qobject_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
            return true;
    }
    return FormBase::eventFilter(watched, event);
}
