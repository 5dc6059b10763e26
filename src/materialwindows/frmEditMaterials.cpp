/*
 * Edits a material database in a grid, together with its list of categories. The path box drives
 * the opening: a change of its text runs txtDBLocation_Change, and switchDatabase then checks the
 * file, loads it into the model, records the path and refills the category lists. The current cell
 * of the grid decides the caption, the category box and the row that a picked category is written
 * to. m_rowSelection switches between editing cells and marking rows for deletion, and the marked
 * rows are kept as rowids in m_selectionSet. A file that cannot be opened leads back to the last
 * one that could.
 */
#include "materialwindows/frmEditMaterials.h"

#include "materials/MaterialSchema.h"
#include "dialogs/frmHelpInfo.h"
#include "materials/MaterialDatabase.h"
#include "materials/MaterialEditing.h"
#include "materialwindows/MaterialEditorModel.h"
#include "materialwindows/MaterialWindowHooks.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/Twips.h"
#include "ui/ViewPort.h"
#include "values/FileHelpers.h"
#include "values/Values.h"
#include "values/MessageText.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

// All in twips, and each band starts from the one above: the grid ends at 1230 + 4560 = 5790, the
// categories start at 5850 and the commands at 6405, which makes the view 6900 high. A change of
// kGridHeight moves everything below it.
constexpr int kViewWidth = 10800;
constexpr int kPanelWidth = 10560;
constexpr int kGridTop = 1230;
constexpr int kGridHeight = 4560;
constexpr int kCategoriesTop = kGridTop + kGridHeight + 60;
constexpr int kCommandsTop = kCategoriesTop + 555;
constexpr int kViewHeight = kCommandsTop + 375 + 120;
const QString kCaption = QStringLiteral("Edit/Add Materials");

// Sets the panel 120 twips from the left; with a width of 10560 in a view of 10800 the same 120
// remain on the right.
QFrame* panel(QWidget* parent, const char* name, int top, int height)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    Twips::place(frame, 120, top, kPanelWidth, height);
    return frame;
}

// The fixed top of 105 suits the panels 495 high: 105 + 285 + 105 = 495 puts the label in the
// middle.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int width)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    Twips::place(l, x, 105, width, 285);
    return l;
}

// The default height goes with a top of 75 inside a panel: 75 + 345 + 75 = 495. The commands at
// the foot of the view pass 375 instead.
QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
                    int height = 345)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    Twips::place(b, x, y, width, height);
    return b;
}

// Centred in a panel like the labels, with 90 + 315 + 90 = 495. It takes no focus, so a click
// leaves the focus where it was.
QToolButton* pictureButton(QWidget* parent, const char* name, const QString& text,
                           const QString& tip, int x)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    Twips::place(b, x, 90, 315, 315);
    return b;
}

// The file dialogs of the window start in the program folder.
FileDialogRequest databaseDialog(const QString& title, const QString& filter)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.directory = gvProgramDirectory;
    request.defaultSuffix = QStringLiteral("mdb");
    return request;
}

QString countText(int n)
{
    return FormatNumber(double(n), QStringLiteral("###,##0"));
}

// The Category cells carry a drop-down button that opens the category list.
class CategoryCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Receives the index of the cell whose button was clicked. It may stay unset; the click is
    // then swallowed without effect.
    std::function<void(const QModelIndex&)> onButton;

    // A square as high as the cell, at its right end. QRect::right() is the last pixel inside,
    // hence the + 1: a cell from 0 to 99 that is 20 high gets its button from 80 to 99. Painting
    // and clicking both use this, so the button is hit where it is drawn.
    static QRect buttonRect(const QRect& cell)
    {
        const int side = cell.height();
        return QRect(cell.right() - side + 1, cell.top(), side, side);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The text is painted from a copy of the option that ends just before the button, at 79 in
        // a cell from 0 to 99 that is 20 high, so a long category does not run under it.
        QStyleOptionViewItem text(option);
        text.rect.setRight(option.rect.right() - option.rect.height());
        QStyledItemDelegate::paint(painter, text, index);
        // The button is only drawn, as no widget exists for it in the cell. An option without a
        // widget falls back to the application's style.
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        QStyleOptionButton face;
        face.rect = buttonRect(option.rect);
        face.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButtonBevel, &face, painter, option.widget);
        QStyleOption arrow;
        arrow.rect = face.rect.adjusted(4, 5, -4, -5);
        arrow.state = QStyle::State_Enabled;
        arrow.palette = option.palette;
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // Only a release of the left button inside the square counts as a click on it, and true
        // ends the handling there. Everything else goes to the base class, so that the rest of the
        // cell behaves like any other.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                buttonRect(option.rect).contains(mouse->position().toPoint())) {
                if (onButton)
                    onButton(index);
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
};

} // namespace

frmEditMaterials::frmEditMaterials(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmEditMaterials"));
    setWindowTitle(kCaption);
    setPlacementSection(QStringLiteral("frmEditMaterials"), PlacementRestore::PositionOnly);

    // The order of building matters: the panels are children of View, buildGrid hands m_model to
    // the grid, and GridMatDB_RowColChange uses the caption, the category box and the pop-up list
    // without testing them. No database is loaded before Form_Load, when all of these exist.
    View = new QWidget;
    View->setObjectName(QStringLiteral("PnlFormPanel"));
    View->setFixedSize(TwipsToPixelsX(kViewWidth), TwipsToPixelsY(kViewHeight));
    m_model = new MaterialEditorModel(this);
    // The model reports through these two callbacks, and the messages appear over this window. A
    // refusal is a whole message by itself, while the text of a failed write is the reason put
    // after a sentence.
    m_model->onRefused = [this](const QString& refusal) {
        MsgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
    };
    m_model->onWriteFailed = [this](const QString& error) {
        MsgBox(QStringLiteral("The change could not be stored.\n\n") + error, MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, this);
    };
    buildDatabasePanel();
    buildSearchPanel();
    buildGrid();
    buildCategoryPanel();
    buildCommands();

    // The category list pops up over the grid, below the cell whose button
    // opened it.
    DBLstCategories = new QListWidget(View);
    DBLstCategories->setObjectName(QStringLiteral("DBLstCategories"));
    DBLstCategories->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBLstCategories->hide();
    connect(DBLstCategories, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { DBLstCategories_Click(item->text()); });

    attachPopupBand(View, QStringLiteral("Project"));
    attachPopupBand(txtSearch, QStringLiteral("Edit"));
    m_viewPort = new ViewPort(this, View);
}

void frmEditMaterials::buildDatabasePanel()
{
    QFrame* PnlDBBrowse = panel(View, "PnlDBBrowse", 120, 495);
    label(PnlDBBrowse, "lblMatDB", QStringLiteral("Material Database:"), 120, 1680);
    txtDBLocation = new QLineEdit(PnlDBBrowse);
    txtDBLocation->setObjectName(QStringLiteral("txtDBLocation"));
    txtDBLocation->setReadOnly(true);
    ShowCutTextWhole(txtDBLocation);
    txtDBLocation->installEventFilter(this);
    Twips::place(txtDBLocation, 1860, 90, 6600, 315);
    // textChanged also fires for setText, which is how a database gets opened although the box is
    // read-only. It stays silent when the text is the same, so Form_Load and btnChangeDB_Click
    // call the handler themselves in that case.
    connect(txtDBLocation, &QLineEdit::textChanged, this, [this] { txtDBLocation_Change(); });
    auto* btnChangeDB = pictureButton(PnlDBBrowse, "btnChangeDB", QStringLiteral("..."),
                                      QStringLiteral("Change Material Databases"), 8520);
    connect(btnChangeDB, &QToolButton::clicked, this, &frmEditMaterials::btnChangeDB_Click);
    auto* btnCreateNewDatabase =
        button(PnlDBBrowse, "btnCreateNewDatabase", QStringLiteral("Cre&ate New"), 8940, 75, 1500);
    connect(btnCreateNewDatabase, &QPushButton::clicked, this,
            &frmEditMaterials::btnCreateNewDatabase_Click);
}

void frmEditMaterials::buildSearchPanel()
{
    QFrame* PnlSearch = panel(View, "PnlSearch", 675, 495);
    label(PnlSearch, "lblSearch", QStringLiteral("Search Description For:"), 120, 2220);
    txtSearch = new QLineEdit(PnlSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    InstallSelectAllOnFocus(txtSearch);
    Twips::place(txtSearch, 2400, 90, 4440, 315);
    auto* btnSearch = button(PnlSearch, "btnSearch", QStringLiteral("&Search"), 6960, 75, 1680);
    connect(btnSearch, &QPushButton::clicked, this, &frmEditMaterials::btnSearch_Click);
    auto* btnSearchAgain =
        button(PnlSearch, "btnSearchAgain", QStringLiteral("Search A&gain"), 8760, 75, 1680);
    connect(btnSearchAgain, &QPushButton::clicked, this, &frmEditMaterials::btnSearchAgain_Click);
}

void frmEditMaterials::buildGrid()
{
    QFrame* PnlDBPanel = panel(View, "PnlDBPanel", kGridTop, kGridHeight);
    GridMatDB = new QTableView(PnlDBPanel);
    GridMatDB->setObjectName(QStringLiteral("GridMatDB"));
    GridMatDB->setModel(m_model);
    // Typing, a double click or the edit key opens a cell. A single click just makes it current.
    GridMatDB->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    // setCellEditing puts these same two settings back after rows were marked, so a change here
    // has to be made there too.
    GridMatDB->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridMatDB->setSelectionMode(QAbstractItemView::SingleSelection);
    MarkFiguresTooWide(GridMatDB);
    ShowCutTextWhole(GridMatDB);
    GridMatDB->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(285));
    GridMatDB->verticalHeader()->setFixedWidth(TwipsToPixelsX(240));
    GridMatDB->horizontalHeader()->setSectionsClickable(true);
    GridMatDB->horizontalHeader()->setHighlightSections(false);
    Twips::place(GridMatDB, 60, 60, kPanelWidth - 120, kGridHeight - 120);
    // The cost columns show the largest amount whole in the grid's font;
    // what the grid then lacks of room comes off the description column, so
    // the grid keeps its size.
    std::array<int, kMaterialColumnCount> widths{};
    // One width in twips for each column in the order of MaterialColumn, 9660 in all. The loop
    // below reads kMaterialColumnCount of them, so a new column needs its width here.
    const int designed[] = {2340, 3300, 1860, 1080, 1080};
    const int amount = CellPixelsToShow(GridMatDB, LargestAmountText());
    int total = 0;
    for (int column = 0; column < kMaterialColumnCount; ++column) {
        widths[column] = TwipsToPixelsX(designed[column]);
        if (column == int(MaterialColumn::UnitCost) || column == int(MaterialColumn::ListCost))
            widths[column] = std::max(widths[column], amount);
        total += widths[column];
    }
    const int frame = 2 * GridMatDB->frameWidth();
    // Reads the grid's width, so the grid must have been placed before. The scroll bar is taken
    // off even while none shows, which keeps the columns in view when rows are added later.
    const int room =
        GridMatDB->width() - frame - GridMatDB->verticalHeader()->width() -
        GridMatDB->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, GridMatDB);
    int& description = widths[int(MaterialColumn::Description)];
    // The description gives up what is missing, but no more than half its width. With 220 pixels
    // and a total of 700, a room of 650 leaves it 170; a room of 560 would leave 80, so it stops
    // at 110 and the grid scrolls sideways.
    if (total > room)
        description = std::max(description / 2, description - (total - room));
    for (int column = 0; column < kMaterialColumnCount; ++column)
        GridMatDB->setColumnWidth(column, widths[column]);
    // A view does not take ownership of a column delegate; the grid as its parent deletes it.
    auto* categoryCells = new CategoryCellDelegate(GridMatDB);
    categoryCells->onButton = [this](const QModelIndex& index) {
        // The cell must be current first: GridMatDB_ButtonClick places the list below the current
        // cell, and the category picked goes into the current row.
        moveTo(index.row(), int(MaterialColumn::Category));
        GridMatDB_ButtonClick();
    };
    GridMatDB->setItemDelegateForColumn(int(MaterialColumn::Category), categoryCells);
    // Key presses arrive at the table itself but mouse presses at its viewport, so the filter goes
    // on both.
    GridMatDB->installEventFilter(this);
    GridMatDB->viewport()->installEventFilter(this);
    connect(GridMatDB->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmEditMaterials::GridMatDB_HeadClick);
    // setModel gives the view a new selection model, so this connection must come after it and
    // would be lost with another model.
    connect(GridMatDB->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { GridMatDB_RowColChange(); });
}

void frmEditMaterials::buildCategoryPanel()
{
    QFrame* PnlCategories = panel(View, "PnlCategories", kCategoriesTop, 495);
    label(PnlCategories, "lblCategory", QStringLiteral("Category:"), 120, 900);
    dbcmbCategory = new QComboBox(PnlCategories);
    dbcmbCategory->setObjectName(QStringLiteral("dbcmbCategory"));
    // Editable, so that the box can show a text that is not in its list, such as the blank of a
    // material without a category. NoInsert keeps Enter from adding what was typed; the entries
    // come from loadCategories alone.
    dbcmbCategory->setEditable(true);
    dbcmbCategory->setInsertPolicy(QComboBox::NoInsert);
    Twips::place(dbcmbCategory, 1080, 90, 3780, 315);
    // activated is sent for a choice by the user and not for changes made in code.
    // GridMatDB_RowColChange can therefore write to the box without sending the grid to another
    // row.
    connect(dbcmbCategory, &QComboBox::activated, this, [this] { dbcmbCategory_Click(); });
    auto* btnCategoryHelp = pictureButton(PnlCategories, "btnCategoryHelp", QStringLiteral("?"),
                                          QStringLiteral("Material List Help"), 4920);
    connect(btnCategoryHelp, &QToolButton::clicked, this, &frmEditMaterials::btnCategoryHelp_Click);
    btnNewCategory =
        button(PnlCategories, "btnNewCategory", QStringLiteral("&New"), 5460, 75, 1260);
    connect(btnNewCategory, &QPushButton::clicked, this, &frmEditMaterials::btnNewCategory_Click);
    btnRenameCategory =
        button(PnlCategories, "btnRenameCategory", QStringLiteral("Rena&me"), 6840, 75, 1260);
    connect(btnRenameCategory, &QPushButton::clicked, this,
            &frmEditMaterials::btnRenameCategory_Click);
    btnDeleteCategory =
        button(PnlCategories, "btnDeleteCategory", QStringLiteral("De&lete"), 8220, 75, 1260);
    connect(btnDeleteCategory, &QPushButton::clicked, this,
            &frmEditMaterials::btnDeleteCategory_Click);
}

void frmEditMaterials::buildCommands()
{
    btnAddMaterial = button(View, "btnAddMaterial", QStringLiteral("Add Mater&ial"), 120,
                            kCommandsTop, 2280, 375);
    connect(btnAddMaterial, &QPushButton::clicked, this, &frmEditMaterials::btnAddMaterial_Click);
    btnDeleteMaterial = button(View, "btnDeleteMaterial", QStringLiteral("&Delete Material"), 2520,
                               kCommandsTop, 2280, 375);
    connect(btnDeleteMaterial, &QPushButton::clicked, this,
            &frmEditMaterials::btnDeleteMaterial_Click);
    btnClose = button(View, "btnClose", QStringLiteral("&Close"), 8820, kCommandsTop, 1860, 375);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

// ---- Opening and closing ---------------------------------------------------

void frmEditMaterials::Form_Load()
{
    BusyCursor();
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);
    // The editor holds the material database for as long as it is open, by
    // whichever way it was opened.
    gvMaterialDatabaseInUse = true;
    const QString path = gvMaterialDatabasePath.trimmed();
    // setText signals nothing when the text stays the same, so the handler is called directly then
    // and the database is read in both cases.
    if (txtDBLocation->text() == path)
        txtDBLocation_Change();
    else
        txtDBLocation->setText(path);
    NormalCursor();
}

void frmEditMaterials::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    CloseHelpInfoWindow();
    // The material windows read the database again the next time.
    gvMaterialsLoaded = false;
    // Undoes what Form_Load and OpenMaterialDatabaseEditor set. While it stayed true,
    // RefuseWhileMaterialDatabaseInUse would go on refusing the material commands.
    gvMaterialDatabaseInUse = false;
}

// ---- The material database in use ------------------------------------------

void frmEditMaterials::txtDBLocation_Change()
{
    // The way back below sets the text of the path box, which signals again and would start a
    // second switch inside the first. Each way out has to clear the flag, or later changes of the
    // path would be ignored.
    if (m_switching)
        return;
    m_switching = true;
    const QString chosen = txtDBLocation->text().trimmed();
    QString why;
    const SwitchStep failed = switchDatabase(chosen, &why);
    if (failed == SwitchStep::None) {
        m_switching = false;
        return;
    }
    NormalCursor();
    // Without a database that opened before, the file refused stays the
    // material database in use: the commands that mend it are named.
    const QString good = gvLastGoodMaterialDatabasePath.trimmed();
    // switchDatabase records a path after it has loaded, so this still compares with the path from
    // before. If the file in use fails at the start and nothing opened earlier, the mending
    // commands are added; if the user picks another file and that one fails, they are not.
    const bool staysInUse =
        chosen == gvMaterialDatabasePath.trimmed() && (good.isEmpty() || good == chosen);
    MsgBox(QStringLiteral("This database does not contain valid Material records.  Please select "
                          "another database.") +
               QChar(10) + QStringLiteral("Location = ") + QString::number(int(failed)) +
               (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why) +
               (staysInUse ? QStringLiteral("\n\n") + MaterialDatabaseMending(chosen) : QString()),
           MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    // Back to the database that opened last; without one the grid stays
    // empty and the material database in use is not changed.
    txtDBLocation->setText(good);
    // Empties the window in three cases: no database opened before, the last good one is the very
    // file that just failed, or going back to it fails as well. The tests run from left to right,
    // so the second switch is tried only for a different, known path. The empty path then turns
    // the file commands off.
    if (good.isEmpty() || good == chosen || switchDatabase(good) != SwitchStep::None) {
        m_model->load(QString(), MaterialColumn::Description);
        loadCategories();
        enableFileCommands();
        showPositionCaption();
    }
    // Cleared before the dialog opens, so that the file chosen there is handled by a run of its
    // own. If that file fails too, its run asks again, until one opens or the user cancels.
    m_switching = false;
    btnChangeDB_Click();
}

// Checks, loads and then records. A file that fails either step leaves the path in use, the stored
// setting and the last good path as they were, and txtDBLocation_Change depends on that to find
// its way back.
SwitchStep frmEditMaterials::switchDatabase(const QString& path, QString* why)
{
    if (const SwitchStep failed = CheckEditableMaterialDatabase(path, why);
        failed != SwitchStep::None)
        return failed;
    // Keeps the column the grid is sorted by when the database changes.
    if (!m_model->load(path, m_model->order(), why))
        return SwitchStep::Open;
    gvMaterialDatabasePath = path;
    if (ProgramRegistrySettings::GetSetting(QStringLiteral("Settings"),
                                            QStringLiteral("MaterialDatabase")) != path)
        ProgramRegistrySettings::SaveSetting(QStringLiteral("Settings"),
                                             QStringLiteral("MaterialDatabase"), path);
    gvLastGoodMaterialDatabasePath = path;
    // The categories come first: enableFileCommands looks at their number and at whether they
    // could be read, and moveTo then shows the category of the first row in the refilled box. An
    // empty database gets -1, which means no current row.
    loadCategories();
    enableFileCommands();
    moveTo(m_model->rowCount() > 0 ? 0 : -1);
    showPositionCaption();
    return SwitchStep::None;
}

void frmEditMaterials::btnChangeDB_Click()
{
    const QString chosen =
        GetOpenFileName(databaseDialog(QStringLiteral("Change Material Database"),
                                       QStringLiteral("TALLIX Database (*.mdb *.MDB)")),
                        this);
    if (chosen.isEmpty())
        return;
    BusyCursor();
    if (chosen == txtDBLocation->text())
        txtDBLocation_Change(); // the same file again is read afresh
    else
        txtDBLocation->setText(chosen);
    NormalCursor();
}

void frmEditMaterials::btnCreateNewDatabase_Click()
{
    FileDialogRequest request =
        databaseDialog(QStringLiteral("New Material Database"),
                       QStringLiteral("Tallix Material Database (*.mdb *.MDB)"));
    request.confirmOverwrite = false; // asked below, with what replacing means
    const QString chosen = GetSaveFileName(request, this).trimmed();
    if (chosen.isEmpty())
        return;
    const QString name = ExtractFileName(chosen);
    // Created from this check just lets the name through; the file is made by
    // CreateNewMaterialDatabase below. The question about replacing is therefore asked for a name
    // that passed, and a refused name goes straight to its message.
    CreateDatabaseResult result = CheckNewMaterialDatabaseName(chosen);
    if (result == CreateDatabaseResult::Created && FileExists(chosen) &&
        MsgBox(QStringLiteral("The file %1 already exists.  Do you want to replace it with a new, "
                              "empty material database?")
                   .arg(QuotedName(name)),
               MsgButtons::YesNo, MsgIcon::Exclamation, request.title, 1, this) != MsgResult::Yes)
        return;
    QString error;
    if (result == CreateDatabaseResult::Created) {
        BusyCursor();
        result = CreateNewMaterialDatabase(chosen, &error);
        NormalCursor();
    }
    // Success leaves through its own return, and the other results fall out of the switch to the
    // message at the end. For Failed the reason from CreateNewMaterialDatabase is put behind a
    // sentence; the rest write their own text over error.
    switch (result) {
    case CreateDatabaseResult::Created:
        BusyCursor();
        // The new file is opened like a chosen one: the changed text runs txtDBLocation_Change,
        // which checks it and puts it in use.
        txtDBLocation->setText(chosen);
        NormalCursor();
        return;
    case CreateDatabaseResult::InUse:
        error = QStringLiteral("%1 is the material database you are editing.  Please choose "
                               "another name for the new material database.")
                    .arg(QuotedName(name));
        break;
    case CreateDatabaseResult::PriceDatabase:
        error = QStringLiteral("%1 is the program's own price database and cannot be replaced.  "
                               "Please choose another name for the new material database.")
                    .arg(QuotedName(name));
        break;
    case CreateDatabaseResult::NoTemplate:
        error = QStringLiteral("The empty material database blank.mdb is missing from %1.")
                    .arg(QuotedName(gvProgramDirectory));
        break;
    case CreateDatabaseResult::Failed:
        error = QStringLiteral("The new material database could not be created.\n\n") + error;
        break;
    }
    MsgBox(error, MsgButtons::Ok, MsgIcon::Exclamation, request.title, 0, this);
}

// ---- Captions and the current row ------------------------------------------

int frmEditMaterials::currentRow() const
{
    // -1 stands for no current row in this class: moveTo clears the current cell for it, the
    // caption counts it as 0 and search passes it on to FindMaterial.
    const QModelIndex current = GridMatDB->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void frmEditMaterials::moveTo(int row, int column)
{
    // A row out of range, -1 included, leaves no cell current. clearCurrentIndex sends no signal
    // when there was none before, so the caption and the category box are brought up to date by a
    // direct call.
    if (row < 0 || row >= m_model->rowCount()) {
        GridMatDB->selectionModel()->clearCurrentIndex();
        GridMatDB_RowColChange();
        return;
    }
    // Without a column the present one is kept. An invalid index has column -1, which becomes 0
    // here.
    if (column < 0)
        column = std::max(GridMatDB->currentIndex().column(), 0);
    const QModelIndex index = m_model->index(row, column);
    // While rows are being marked, the current cell moves without touching the selection, or each
    // step would wipe out the marks. Callers that change the mode must therefore do so before they
    // call moveTo.
    const auto command =
        m_rowSelection ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect;
    GridMatDB->selectionModel()->setCurrentIndex(index, command);
    GridMatDB->scrollTo(index);
}

void frmEditMaterials::showPositionCaption()
{
    // Rows count from 0 but are shown from 1: row 0 of 120 reads as 1 of 120, and no current row
    // as 0 of 120.
    const int row = currentRow();
    setWindowTitle(kCaption + QStringLiteral(" - ") + countText(row < 0 ? 0 : row + 1) +
                   QStringLiteral(" of ") + countText(m_model->rowCount()) +
                   QStringLiteral(" Materials"));
}

// Moving to another cell writes the position caption through GridMatDB_RowColChange, so this has
// to be called after moveTo to stay visible.
void frmEditMaterials::showTotalCaption()
{
    setWindowTitle(kCaption + QStringLiteral(" - ") + countText(m_model->rowCount()) +
                   QStringLiteral(" Total Materials"));
}

void frmEditMaterials::GridMatDB_RowColChange()
{
    // The list hangs below the cell that opened it, but a pick is written to the current row. It
    // is closed on a move so that the pick cannot land in a different row from the one it was
    // opened for.
    DBLstCategories->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBLstCategories->hide();
    const int row = currentRow();
    if (row < 0) {
        dbcmbCategory->setCurrentIndex(-1);
        dbcmbCategory->setEditText(QString());
    } else {
        const QVariant category = m_model->rows()[size_t(row)].category;
        // A material without a category blanks the box. Otherwise the text is written when it
        // differs by more than outer spaces, which leaves the text cursor alone when nothing
        // changes.
        if (category.isNull()) {
            dbcmbCategory->setCurrentIndex(-1);
            dbcmbCategory->setEditText(QString());
        } else if (category.toString().trimmed() != dbcmbCategory->currentText().trimmed()) {
            dbcmbCategory->setEditText(category.toString());
        }
    }
    showPositionCaption();
}

// ---- Materials ---------------------------------------------------------------

void frmEditMaterials::btnAddMaterial_Click()
{
    QString error;
    const int row = m_model->appendMaterial(&error);
    if (row < 0) {
        MsgBox(QStringLiteral("The material could not be added.\n\n") + error, MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    // Ends the marking of rows before the move, because moveTo chooses how to select by that mode.
    // The new material starts in its Category cell.
    setCellEditing();
    moveTo(row, int(MaterialColumn::Category));
    showTotalCaption();
    GridMatDB->setFocus(Qt::OtherFocusReason);
}

void frmEditMaterials::btnDeleteMaterial_Click()
{
    std::vector<qint64> rowids;
    int next = -1;
    // With rows being marked, the marked rowids are deleted and not the current row. Otherwise the
    // current row is the one to go, and without one the user is told to select it.
    if (m_rowSelection) {
        rowids = m_selectionSet;
        next = currentRow();
    } else {
        const int row = currentRow();
        if (row < 0) {
            MsgBox(QStringLiteral("There is no material selected.  Please select a material "
                                  "before clicking the delete button."),
                   MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
            return;
        }
        rowids.push_back(m_model->rows()[size_t(row)].rowid);
        next = row;
    }
    // The set can be empty while rows are being marked, for example after a sort or an earlier
    // delete. Then nothing is deleted and just the caption changes.
    if (!rowids.empty()) {
        QString error;
        if (!m_model->deleteMaterials(rowids, &error)) {
            MsgBox(QStringLiteral("The materials could not be deleted.\n\n") + error,
                   MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, this);
            return;
        }
        m_selectionSet.clear();
        GridMatDB->clearSelection();
        // The material that followed the deleted one becomes current.
        moveTo(std::min(next, m_model->rowCount() - 1));
    }
    showTotalCaption();
}

void frmEditMaterials::GridMatDB_HeadClick(int column)
{
    if (column < 0 || column >= kMaterialColumnCount)
        return;
    BusyCursor();
    // The row number changes with the order but the rowid does not, so the rowid is taken before
    // the load and looked up after it. That keeps the same material current in the new order.
    const int row = currentRow();
    const qint64 rowid = row >= 0 ? m_model->rows()[size_t(row)].rowid : -1;
    m_model->load(m_model->databasePath(), static_cast<MaterialColumn>(column));
    // Emptied so that the delete command cannot take rows that were marked before the grid was
    // loaded again.
    m_selectionSet.clear();
    moveTo(m_model->positionOf(rowid));
    NormalCursor();
}

// Reads the same database again in the same order, for changes that were written past the model,
// such as a renamed category. The current material is found again by its rowid and its column is
// kept; with no current cell before, the column is 0.
void frmEditMaterials::reloadKeepingCurrent()
{
    const int row = currentRow();
    const qint64 rowid = row >= 0 ? m_model->rows()[size_t(row)].rowid : -1;
    const int column = std::max(GridMatDB->currentIndex().column(), 0);
    m_model->reload();
    m_selectionSet.clear();
    moveTo(m_model->positionOf(rowid), column);
}

// ---- Cell editing and row selection ----------------------------------------

void frmEditMaterials::setCellEditing()
{
    // Returns at once when cells are already being edited, so that clicks and key presses can call
    // it freely. Leaving the marking of rows drops the marks, both the rowids and what the grid
    // shows.
    if (!m_rowSelection)
        return;
    m_rowSelection = false;
    m_selectionSet.clear();
    GridMatDB->clearSelection();
    GridMatDB->setSelectionBehavior(QAbstractItemView::SelectItems);
    GridMatDB->setSelectionMode(QAbstractItemView::SingleSelection);
    btnDeleteMaterial->setText(QStringLiteral("&Delete Material"));
}

void frmEditMaterials::setRowSelection()
{
    if (m_rowSelection)
        return;
    m_rowSelection = true;
    // Removes the selected cell of the editing mode first. It would otherwise stay highlighted
    // without its rowid being in m_selectionSet, which setCellEditing left empty.
    GridMatDB->clearSelection();
    GridMatDB->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridMatDB->setSelectionMode(QAbstractItemView::MultiSelection);
    btnDeleteMaterial->setText(QStringLiteral("&Delete Materials"));
}

void frmEditMaterials::addToSelection(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const qint64 rowid = m_model->rows()[size_t(row)].rowid;
    // Marking a row twice adds its rowid once, so a delete gets no duplicates.
    if (std::find(m_selectionSet.begin(), m_selectionSet.end(), rowid) == m_selectionSet.end())
        m_selectionSet.push_back(rowid);
    // Select adds to the highlight and does not toggle it, so the grid and m_selectionSet agree
    // when a row is marked again.
    GridMatDB->selectionModel()->select(m_model->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool frmEditMaterials::GridMatDB_KeyDown(QKeyEvent* event)
{
    // Marks the current row and steps down, so that pressing the key repeatedly marks one row
    // after another. On the last row the current cell stays where it is. True keeps the key from
    // the grid.
    if (event->key() == Qt::Key_F12) {
        setRowSelection();
        const int row = currentRow();
        addToSelection(row);
        if (row + 1 < m_model->rowCount())
            moveTo(row + 1);
        return true;
    }
    // Any other key that reaches the grid ends the marking and drops the marks, the arrow keys
    // included.
    setCellEditing();
    const QModelIndex current = GridMatDB->currentIndex();
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        current.isValid() && current.column() == int(MaterialColumn::Category)) {
        // Empties the category at once without opening the cell. The current cell does not move,
        // so no signal comes and the category box has to be refreshed by hand.
        m_model->setData(current, QString());
        GridMatDB_RowColChange();
        return true;
    }
    return false;
}

bool frmEditMaterials::GridMatDB_MouseDown(QMouseEvent* event)
{
    // Ends the marking but returns false, so that the table still gets the press and makes the
    // cell current.
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
        setCellEditing();
        return false;
    }
    if (event->button() != Qt::RightButton)
        return false;
    // rowAt gives -1 below the last row; the press is then used up without marking anything.
    const int row = GridMatDB->rowAt(event->position().toPoint().y());
    if (row < 0)
        return true;
    // The mode is changed before the move, so that moveTo leaves earlier marks alone. True keeps
    // the press from the table, whose own handling could change the marks just set.
    setRowSelection();
    moveTo(row);
    addToSelection(row);
    return true;
}

bool frmEditMaterials::eventFilter(QObject* watched, QEvent* event)
{
    // A handler returns true when it has dealt with the event, which then goes no further. On
    // false the event goes to FormBase like those of the other controls.
    if (watched == GridMatDB && event->type() == QEvent::KeyPress) {
        if (GridMatDB_KeyDown(static_cast<QKeyEvent*>(event)))
            return true;
    } else if (watched == GridMatDB->viewport() && event->type() == QEvent::MouseButtonPress) {
        if (GridMatDB_MouseDown(static_cast<QMouseEvent*>(event)))
            return true;
    } else if (watched == txtDBLocation && event->type() == QEvent::FocusIn) {
        // The path box takes no typing; another database is chosen with its
        // button.
        txtSearch->setFocus(Qt::OtherFocusReason);
    }
    return FormBase::eventFilter(watched, event);
}

// ---- Categories --------------------------------------------------------------

void frmEditMaterials::loadCategories()
{
    const QString path = m_model->databasePath();
    // Without a database the list is empty and nothing is wrong with it, but
    // there is no file to add a category to. A category added to a list that
    // cannot be read would be written and never shown.
    const std::optional<QStringList> read =
        path.isEmpty() ? std::nullopt : ReadCategoriesSayingWhyNot(path, true, this);
    // False both without a database and with categories that could not be read. Either way the
    // list is empty, and enableCategoryCommands turns all three category commands off.
    m_categoriesRead = read.has_value();
    const QStringList names = read.value_or(QStringList());
    // clear empties the box and addItems makes the first entry current, so the text is saved
    // before and put back after. It comes back even when it is not in the list, and callers that
    // want another text must set it before this call. The buttons are left to the callers.
    const QString shown = dbcmbCategory->currentText();
    dbcmbCategory->clear();
    dbcmbCategory->addItems(names);
    dbcmbCategory->setCurrentIndex(-1);
    dbcmbCategory->setEditText(shown);
    DBLstCategories->clear();
    DBLstCategories->addItems(names);
}

void frmEditMaterials::enableCategoryCommands(int fewest)
{
    // fewest is the number of listed categories from which Rename and Delete are offered: a list
    // of one is enough for 1 but not for 2. New needs just a list that could be read.
    const bool enough = m_categoriesRead && dbcmbCategory->count() >= fewest;
    btnNewCategory->setEnabled(m_categoriesRead);
    btnDeleteCategory->setEnabled(enough);
    btnRenameCategory->setEnabled(enough);
}

void frmEditMaterials::enableFileCommands()
{
    // The model's path is empty when no database is loaded. Must run after loadCategories, since
    // the category commands depend on the entries and on m_categoriesRead.
    const bool held = !m_model->databasePath().isEmpty();
    btnAddMaterial->setEnabled(held);
    btnDeleteMaterial->setEnabled(held);
    enableCategoryCommands(2);
}

QString frmEditMaterials::askCategoryName(const QString& prompt, const QString& title)
{
    // Asks again until the name has no apostrophe or the user cancels. Cancelling gives an empty
    // name and so does an answer of spaces, so the callers need to test for nothing else.
    for (;;) {
        const std::optional<QString> answer =
            InputBox(prompt, title, QString(), this,
                     MaterialTextWidth(QStringLiteral("Categories"), QStringLiteral("Category")));
        if (!answer)
            return QString();
        if (!answer->contains(QLatin1Char('\'')))
            return answer->trimmed();
        MsgBox(QStringLiteral("You can't have a Category name with a '.  Please try again."),
               MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    }
}

void frmEditMaterials::btnNewCategory_Click()
{
    const QString name =
        askCategoryName(QStringLiteral("Please enter the name of the new category."),
                        QStringLiteral("New Category"));
    BusyCursor();
    QString error;
    // An empty name stops at the first test, and the lists are just read again. When adding fails,
    // the method leaves before that with the lists as they were, and the cursor is set back before
    // the message waits for an answer.
    if (!name.isEmpty() && !AddCategory(m_model->databasePath(), name, &error)) {
        NormalCursor();
        MsgBox(QStringLiteral("The category could not be added.\n\n") + error, MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, this);
        return;
    }
    loadCategories();
    enableCategoryCommands(1);
    NormalCursor();
}

void frmEditMaterials::btnRenameCategory_Click()
{
    // Takes the text of the box, which the user can also type, and not the entry selected in the
    // list.
    const QString oldName = dbcmbCategory->currentText().trimmed();
    if (oldName.isEmpty())
        return;
    const QString newName =
        askCategoryName(QStringLiteral("Please enter the new name for the category ") +
                            QuotedName(oldName) + QStringLiteral("."),
                        QStringLiteral("Rename Category"));
    if (newName.isEmpty())
        return;
    BusyCursor();
    QString error;
    const bool renamed = RenameCategory(m_model->databasePath(), oldName, newName, &error);
    // Set before loadCategories, which puts back the text it finds in the box; the old name would
    // otherwise return.
    if (renamed)
        dbcmbCategory->setEditText(newName);
    // The lists and the rows are read again whether or not the renaming worked, and the failure is
    // told last, over a window that is up to date.
    loadCategories();
    reloadKeepingCurrent();
    NormalCursor();
    if (!renamed)
        MsgBox(QStringLiteral("The category could not be renamed.\n\n") + error, MsgButtons::Ok,
               MsgIcon::Exclamation, QString(), 0, this);
}

void frmEditMaterials::btnDeleteCategory_Click()
{
    const QString name = dbcmbCategory->currentText().trimmed();
    if (!name.isEmpty()) {
        if (MsgBox(QStringLiteral("Are you sure you want to delete the category ") +
                       QuotedName(dbcmbCategory->currentText()) + QStringLiteral("?"),
                   MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) == MsgResult::Yes) {
            BusyCursor();
            DeleteCategory(m_model->databasePath(), name);
            // Blanked before loadCategories, which would otherwise restore the deleted name.
            dbcmbCategory->setEditText(QString());
        }
        // Runs after either answer to the question, so the lists and the rows are read again after
        // No as well.
        BusyCursor();
        loadCategories();
        reloadKeepingCurrent();
        NormalCursor();
    }
    enableCategoryCommands(1);
}

void frmEditMaterials::btnCategoryHelp_Click()
{
    HelpRequest request;
    request.kind = HelpRequestKind::HelpOnly;
    request.caption = QStringLiteral("Categories Help");
    request.helpText = QStringLiteral(
        "Categories allow you to logically group your materials.  When you select a category, "
        "you will be automatically taken to the materials that are within that category.  You "
        "can add, delete, or rename categories to fit your individual needs.  You can also "
        "select and determine which materials go into which category by clicking on the button "
        "that appears in each field of the Category column.");
    ShowHelpInfo(dbcmbCategory, request);
}

void frmEditMaterials::dbcmbCategory_Click()
{
    const QString name = dbcmbCategory->currentText().trimmed();
    if (name.isEmpty())
        return;
    BusyCursor();
    // Goes to the first row of the category in the order the grid is sorted by. Rows without a
    // category are passed over, and when none matches the current cell stays.
    const std::vector<MaterialRow>& rows = m_model->rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].category.isNull() && SameCategory(rows[i].category.toString(), name)) {
            moveTo(int(i));
            break;
        }
    }
    NormalCursor();
}

void frmEditMaterials::GridMatDB_ButtonClick()
{
    const QModelIndex current = GridMatDB->currentIndex();
    if (!current.isValid())
        return;
    const QRect cell = GridMatDB->visualRect(current);
    // The cell's place is known in the viewport's coordinates, but the list is a child of View,
    // which lets it hang over the grid's edge. It starts one pixel below the cell and is 6 x 285 =
    // 1710 twips high, the height of six rows.
    const QPoint below = GridMatDB->viewport()->mapTo(View, cell.bottomLeft());
    DBLstCategories->setGeometry(below.x(), below.y() + 1, cell.width(), TwipsToPixelsY(285) * 6);
    DBLstCategories->show();
    DBLstCategories->raise();
    DBLstCategories->setFocus(Qt::OtherFocusReason);
}

void frmEditMaterials::DBLstCategories_Click(const QString& category)
{
    const QModelIndex current = GridMatDB->currentIndex();
    DBLstCategories->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBLstCategories->hide();
    if (!current.isValid())
        return;
    // Takes the row of the current cell but fixes the column, so the value goes into Category
    // whichever column is current. The cell does not move, so the category box is refreshed by the
    // call that follows.
    m_model->setData(m_model->index(current.row(), int(MaterialColumn::Category)), category);
    GridMatDB_RowColChange();
    GridMatDB->setFocus(Qt::OtherFocusReason);
}

// ---- Search -------------------------------------------------------------------

void frmEditMaterials::search(bool partNumbers)
{
    const QString text = txtSearch->text().trimmed();
    const std::vector<MaterialRow>& rows = m_model->rows();
    // Both search commands start from the current row. They differ in partNumbers: Search makes a
    // second pass with the last argument true when the first finds nothing, while Search Again
    // goes straight to the question.
    int found = FindMaterial(rows, currentRow(), text, false);
    if (found < 0 && partNumbers)
        found = FindMaterial(rows, currentRow(), text, true);
    if (found < 0) {
        if (MsgBox(QStringLiteral("No more records found with ") + QuotedName(text) +
                       QStringLiteral(".  Restart search from the beginning?"),
                   MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) != MsgResult::Yes)
            return;
        // -1, no current row, starts the search at the top of the grid. Nothing found there means
        // there is no match to offer, and the current cell stays where it was.
        found = FindMaterial(rows, -1, text, false);
        if (found < 0) {
            MsgBox(QStringLiteral("No records found with ") + QuotedName(text) +
                       QStringLiteral("."),
                   MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
            return;
        }
    }
    // Drops marked rows before the move, so that moveTo selects the cell it found.
    setCellEditing();
    moveTo(found);
}

void frmEditMaterials::btnSearch_Click()
{
    search(true);
}

void frmEditMaterials::btnSearchAgain_Click()
{
    search(false);
}

bool OpenMaterialDatabaseEditor()
{
    // Must come before the guard: an open editor has itself set gvMaterialDatabaseInUse and would
    // otherwise be refused its own window. Here it is just shown again.
    if (Forms::isLoaded<frmEditMaterials>()) {
        ShowMaterialWindow(Forms::get<frmEditMaterials>());
        return true;
    }
    if (RefuseWhileMaterialDatabaseInUse())
        return false;
    BusyCursor();
    // Claims the database before the window is fetched and shown; Form_Unload gives it up again.
    // The result is true when the editor was shown and false when another window holds the
    // database.
    gvMaterialDatabaseInUse = true;
    ShowMaterialWindow(Forms::get<frmEditMaterials>());
    NormalCursor();
    return true;
}
