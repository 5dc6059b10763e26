/*
 * Runs the modal window in which a cooling, heating or water heater model is picked from database
 * tables, one tab for each type of equipment. Three global flags say which unit is being chosen;
 * they decide the enabled tabs, the query and where a clicked row is recorded. Control runs
 * largely through text boxes: writing a tab's database box opens that file, and a new text in a
 * hidden filter or search box filters or searches the tab on top. Database changes and filters
 * pass through refresh, which checks the file, loads the rows and moves the cursor to the first
 * one. A failed load rolls the tab back to the database and query it had. Select Model gathers the
 * current rows, tests them for refusal, applies the choice to the job, saves and closes.
 */
#include "equipment/frmModelSelection.h"
#include "ui/ViewPort.h"

#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "ui/HelpContext.h"
#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "values/MessageText.h"
#include "values/Values.h"
#include "ui/WindowPlacement.h"
#include "dialogs/ModelDatabaseDialog.h"
#include "dialogs/WorkingCopySave.h"
#include "dialogs/frmHelpInfo.h"
#include "equipment/ModelDatabaseFormat.h"
#include "equipment/ModelGridModel.h"
#include "equipment/ModelSelection.h"
#include "equipment/ModelSelectionSetup.h"
#include "pricing/PriceLimits.h"
#include "pricesummary/SummaryViews.h"
#include "pricesummary/frmSumModelData.h"
#include "project/Project.h"
#include "project/WorkingCopy.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// ShowModelSelection sets these together, so at most one is true afterwards; with
// SelectionKind::None all three are false, and the window then neither filters nor disables a tab.
bool gvSelectingCLGModel = false;
bool gvSelectingHTGModel = false;
bool gvSelectingWHModel = false;
bool gvModelSelectionLoaded = false;

namespace {

// This array and the four below are indexed by tab number and share one order. A new tab needs an
// entry in each: a std::array with too few initialisers still compiles and leaves null pointers at
// its end.
const std::array<const char*, ModelTabs::Count> TabCaptions = {
    "Air Conditioners ", " Heat Pumps ", "GS Heat Pumps",
    " Furnaces ",        " Boilers ",    "Water Heaters "};
const std::array<const char*, ModelTabs::Count> GridNames = {
    "DBACGrid", "DBGridHP", "DBGSHPGrid", "DBFurnaceGrid", "DBBoilerGrid", "DBWHGrid"};
const std::array<const char*, ModelTabs::Count> ModelTypes = {
    "Air Conditioners", "Heat Pumps", "Ground Source Heat Pumps",
    "Furnaces",         "Boilers",    "Water Heaters"};
const std::array<const char*, ModelTabs::Count> DBButtonCaptions = {
    "Change AC Model Database",      "Change HP Model Database",     "Change GSHP Model Database",
    "Change Furnace Model Database", "Change Boiler Model Database", "Change WH Model Database"};
const std::array<const char*, ModelTabs::Count> CountSuffixes = {
    " AC Models", " HP Models", " GSHP Models", " Furnace Models", " Boiler Models", " WH Models"};

// The letters after & are the shortcut keys. With those of the other buttons in the bottom panel
// they make n, x, E, S, R, M and C, so a new caption has to avoid these.
const QString MinCapPrefix = QStringLiteral("Set Mi&nimum Capacity = ");
const QString MaxCapPrefix = QStringLiteral("Set Ma&ximum Capacity = ");
const QString MinEffPrefix = QStringLiteral("Set Minimum &Efficiency = ");

// The ranges overlap on purpose of use: heat pumps and ground source heat pumps both cool and
// heat, so their tabs belong to either kind. AC is cooling alone, furnaces and boilers heating
// alone.
bool isKindTab(SelectionKind kind, int tab)
{
    switch (kind) {
    case SelectionKind::Cooling:
        return tab >= ModelTabs::AC && tab <= ModelTabs::GSHP;
    case SelectionKind::Heating:
        return tab >= ModelTabs::HP && tab <= ModelTabs::Boilers;
    case SelectionKind::WaterHeater:
        return tab == ModelTabs::WH;
    case SelectionKind::None:
        break;
    }
    return false;
}

QString kindPrefix(SelectionKind kind)
{
    switch (kind) {
    case SelectionKind::Cooling:
        return QStringLiteral("Selecting Cooling Models");
    case SelectionKind::Heating:
        return QStringLiteral("Selecting Heating Models");
    case SelectionKind::WaterHeater:
        return QStringLiteral("Selecting Water Heaters");
    case SelectionKind::None:
        break;
    }
    return {};
}

// The fixed widths by field name are tested first, then the price format, and the caption's length
// decides the rest. A caption of 10 characters gives 9 * 10 + 16 = 106 pixels; one of 5 gives 61
// and is raised to 70.
int columnWidthFor(const QTableView* grid, const ModelGridColumn& column)
{
    if (column.field == QLatin1String("Description"))
        return 300;
    if (column.field == QLatin1String("Model"))
        return 110;
    if (column.field == QLatin1String("Tradename"))
        return 160;
    if (column.field == QLatin1String("EPA"))
        return 40;
    // A price column shows the largest amount whole in the grid's font.
    if (column.format == ModelGridColumn::Format::Currency)
        return std::max(92, CellPixelsToShow(grid, LargestAmountText()));
    return std::max(70, 9 * static_cast<int>(column.caption.size()) + 16);
}

} // namespace

// The flags have to be set before Load, because Form_Load reads them to pick the tabs, the
// databases and the help contexts. exec then blocks until the window closes.
void ShowModelSelection(SelectionKind kind, const QString& title)
{
    // The command that opens the selection took the box typed and not left
    // first, into the model it was typed for: a model chosen now brings its
    // own prices.
    gvSelectingCLGModel = kind == SelectionKind::Cooling;
    gvSelectingHTGModel = kind == SelectionKind::Heating;
    gvSelectingWHModel = kind == SelectionKind::WaterHeater;
    // The window is loaded anew for each selection: an instance that closed
    // and still waits for its deletion is not reused.
    if (frmModelSelection* stale = Forms::find<frmModelSelection>();
        stale && !stale->isFormLoaded() && !stale->isVisible())
        delete stale;
    // Held by a QPointer because the window may be gone after Load; the pointer is then null and
    // the steps below are skipped.
    QPointer<frmModelSelection> window = Forms::get<frmModelSelection>();
    window->Load();
    // Set after Load, since loading writes a caption of its own with the number of models, which
    // would replace this title.
    if (window && !title.isEmpty())
        window->setWindowTitle(title);
    if (window)
        window->exec();
}

void InstallModelSelectionHooks()
{
    // The summary views know two kinds here: whatever is not cooling is opened as heating. Water
    // heaters are not chosen through this hook.
    SummaryHooks().selectModel = [](ModelKind kind, const QString& title) {
        ShowModelSelection(
            kind == ModelKind::Cooling ? SelectionKind::Cooling : SelectionKind::Heating, title);
    };
}

// Builds the controls alone. Databases are opened in Form_Load, once the flags say which unit is
// being chosen.
frmModelSelection::frmModelSelection(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmModelSelection"));
    setWindowTitle(QStringLiteral("Model Selection Screen"));
    setModal(true);
    buildWindow();
}

frmModelSelection::~frmModelSelection() = default;

namespace {
// The project's default equipment database; a project whose general data
// have not been shown yet has none recorded and uses the program's default.
QString projectDefaultDatabase()
{
    const QString recorded = GPDProjectFormat.DefaultDB.trimmed();
    return recorded.isEmpty() ? DefaultEquipmentDatabase() : recorded;
}

// The database a unit's record names; a unit that names none yet is chosen
// from the project's default database.
template <std::size_t N> QString unitDatabase(const FixedText<N>& recorded)
{
    // A name of blanks counts as none, hence the trim before the test.
    const QString name = recorded.trimmed();
    return name.isEmpty() ? projectDefaultDatabase() : name;
}
} // namespace

QString frmModelSelection::CheckToSeeIfDbaseExists(const QString& name)
{
    // The leading :: is needed: inside the class the bare name means this member, not the free
    // function it wraps.
    return ::CheckToSeeIfDbaseExists(name, projectDefaultDatabase());
}

// Draws the EPA sign in code, green for a compliant model and grey otherwise. Its 150 x 86 pixels
// match the fixed size buildTab gives the label; change both together or the sign is cut or leaves
// a margin.
QPixmap frmModelSelection::epaPicture(bool compliant)
{
    QPixmap picture(150, 86);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = compliant ? QColor(46, 139, 87) : QColor(150, 150, 150);
    p.setBrush(fill);
    p.setPen(QPen(fill.darker(140), 2));
    p.drawRoundedRect(QRectF(2, 2, 146, 82), 10, 10);
    p.setPen(Qt::white);
    QFont big = p.font();
    big.setBold(true);
    big.setPixelSize(30);
    p.setFont(big);
    p.drawText(QRect(0, 6, 150, 40), Qt::AlignCenter, QStringLiteral("EPA"));
    QFont small = big;
    small.setPixelSize(14);
    p.setFont(small);
    p.drawText(QRect(0, 46, 150, 32), Qt::AlignCenter,
               compliant ? QStringLiteral("Compliant") : QStringLiteral("Not Compliant"));
    return picture;
}

void frmModelSelection::buildWindow()
{
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("View"));
    auto* layout = new QVBoxLayout(view);
    TabModelSelection = new QTabWidget(view);
    TabModelSelection->setObjectName(QStringLiteral("TabModelSelection"));
    for (int t = 0; t < ModelTabs::Count; ++t)
        TabModelSelection->addTab(buildTab(t), QString::fromLatin1(TabCaptions[t]));
    layout->addWidget(TabModelSelection, 1);
    // Connected after the tabs were added, because adding the first one already changes the
    // current tab, and the handler uses buttons and boxes that are created further down.
    // m_settingTab keeps changes made by setTabOnTop from running it as well.
    connect(TabModelSelection, &QTabWidget::currentChanged, this, [this] {
        if (!m_settingTab)
            TabModelSelection_Click();
    });

    auto* panel = new QFrame(view);
    panel->setObjectName(QStringLiteral("PnlBottomPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    auto* buttons = new QGridLayout(panel);
    // Takes the member pointer by reference, so the button is stored in the member and placed in
    // the panel's grid in one step.
    auto makeButton = [&](QPushButton*& button, const QString& name, const QString& caption,
                          int row, int column) {
        button = new QPushButton(caption, panel);
        button->setObjectName(name);
        buttons->addWidget(button, row, column);
    };
    makeButton(btnSetMinCap, QStringLiteral("btnSetMinCap"), MinCapPrefix + QStringLiteral("0"), 0,
               0);
    makeButton(btnSetMaxCap, QStringLiteral("btnSetMaxCap"),
               QStringLiteral("   ") + MaxCapPrefix + QStringLiteral("999.9"), 0, 1);
    makeButton(btnSetMinEff, QStringLiteral("btnSetMinEff"), MinEffPrefix + QStringLiteral("0"), 0,
               2);
    makeButton(btnSearch, QStringLiteral("btnSearch"), QStringLiteral("&Search"), 1, 0);
    makeButton(btnRepeatSearch, QStringLiteral("btnRepeatSearch"), QStringLiteral("&Repeat Search"),
               1, 1);
    makeButton(btnSelectModel, QStringLiteral("btnSelectModel"), QStringLiteral("Select &Model"), 0,
               3);
    makeButton(btnClose, QStringLiteral("btnClose"), QStringLiteral("&Cancel"), 1, 3);
    // Enter presses this button unless another push button has the focus.
    btnSelectModel->setDefault(true);

    // These boxes are never shown. They carry a value from the input dialog to the window:
    // showFilterDialog and btnSearch_Click hand one over, and a change of its text runs the
    // handler connected below. Their starting texts are the same limits Form_Load sets, 0 and
    // 999.9, and are in place before the handlers are connected.
    auto hiddenBox = [&](QLineEdit*& box, const QString& name, const QString& text) {
        box = new QLineEdit(text, panel);
        box->setObjectName(name);
        box->setVisible(false);
    };
    hiddenBox(txtMinCap, QStringLiteral("txtMinCap"), QStringLiteral("0"));
    hiddenBox(txtMaxCap, QStringLiteral("txtMaxCap"), QStringLiteral("999.9"));
    hiddenBox(txtMinEff, QStringLiteral("txtMinEff"), QStringLiteral("0"));
    hiddenBox(txtSearch, QStringLiteral("txtSearch"), QString());
    layout->addWidget(panel);

    connect(btnSetMinCap, &QPushButton::clicked, this, [this] { btnSetMinCap_Click(); });
    connect(btnSetMaxCap, &QPushButton::clicked, this, [this] { btnSetMaxCap_Click(); });
    connect(btnSetMinEff, &QPushButton::clicked, this, [this] { btnSetMinEff_Click(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
    connect(btnRepeatSearch, &QPushButton::clicked, this, [this] { btnRepeatSearch_Click(); });
    connect(btnSelectModel, &QPushButton::clicked, this, [this] { btnSelectModel_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    connect(txtMinCap, &QLineEdit::textChanged, this, [this] { txtMinCap_Change(); });
    connect(txtMaxCap, &QLineEdit::textChanged, this, [this] { txtMaxCap_Change(); });
    connect(txtMinEff, &QLineEdit::textChanged, this, [this] { txtMinEff_Change(); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });

    // Whole on a screen of 1024 x 768 pixels, its frame too.
    m_viewPort = InstallViewPort(this, view, 1000, 660);
    resize(1000, 660);
}

// Builds the page of tab t: the fields above, the grid below and their connections. Object names
// end in the tab number, or come from GridNames for the grid. The tab number is captured by value
// in the handlers, so each of them knows its own tab.
QWidget* frmModelSelection::buildTab(int t)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("frmTopFrame_%1").arg(t));
    auto* fields = new QGridLayout(frame);
    fields->setContentsMargins(0, 0, 0, 0);
    auto label = [&](const QString& name, const QString& text, int row, int column) {
        auto* l = new QLabel(text, frame);
        l->setObjectName(QStringLiteral("%1_%2").arg(name).arg(t));
        fields->addWidget(l, row, column);
    };
    auto box = [&](const QString& name, int row, int column, int span) {
        auto* b = new QLineEdit(frame);
        b->setObjectName(QStringLiteral("%1_%2").arg(name).arg(t));
        b->setReadOnly(true);
        b->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 192); }"));
        // eventFilter passes the focus of these boxes on, so the cursor does not settle in a field
        // that cannot be edited.
        b->installEventFilter(this);
        MarkFiguresTooWide(b);
        // A database's path or a model's description the box cuts is whole
        // in its tooltip.
        ShowCutTextWhole(b);
        fields->addWidget(b, row, column, 1, span);
        return b;
    };
    label(QStringLiteral("lblModelType"), QStringLiteral("Model Type:"), 0, 0);
    txtModelType[t] = box(QStringLiteral("txtModelType"), 0, 1, 1);
    txtModelType[t]->setText(QString::fromLatin1(ModelTypes[t]));
    label(QStringLiteral("lblDatabase"), QStringLiteral("Database:"), 1, 0);
    txtDatabase[t] = box(QStringLiteral("txtDatabase"), 1, 1, 2);
    btnDB[t] = new QPushButton(QString::fromLatin1(DBButtonCaptions[t]), frame);
    btnDB[t]->setObjectName(QStringLiteral("btnDB_%1").arg(t));
    fields->addWidget(btnDB[t], 0, 2);
    label(QStringLiteral("lblModelDescription"), QStringLiteral("Model Description:"), 2, 0);
    txtModelDescription[t] = box(QStringLiteral("txtModelDescription"), 2, 1, 2);
    // Only the three tabs from AC to GSHP have a sound level box. Grid_RowColChange tests the
    // pointer before it writes there.
    if (t <= ModelTabs::GSHP) {
        label(QStringLiteral("lblSoundLevel"), QStringLiteral("Sound Level (dB):"), 3, 0);
        txtSoundLevel[t] = box(QStringLiteral("txtSoundLevel"), 3, 1, 1);
    }
    if (t == ModelTabs::WH) {
        chkWHProvidesHeat =
            new QCheckBox(QStringLiteral("Used for both Hot Water and Space Heat"), frame);
        chkWHProvidesHeat->setObjectName(QStringLiteral("chkWHProvidesHeat"));
        fields->addWidget(chkWHProvidesHeat, 3, 1, 1, 2);
    }
    imgEPA[t] = new QLabel(frame);
    imgEPA[t]->setObjectName(QStringLiteral("imgEPA_%1").arg(t));
    imgEPA[t]->setFixedSize(150, 86);
    fields->addWidget(imgEPA[t], 0, 3, 4, 1, Qt::AlignRight | Qt::AlignTop);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 1);
    layout->addWidget(frame);

    TabSource& source = m_tabs[static_cast<std::size_t>(t)];
    // The grid model works on the row set of the tab, which is why refresh calls reload on it
    // after each successful load.
    source.model = new ModelGridModel(source.rows, ModelGridColumns(t), this);
    auto* view = new QTableView(page);
    view->setObjectName(QString::fromLatin1(GridNames[t]));
    view->setModel(source.model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid has a current row from the start but highlights none: the row is selected visibly
    // once it has been clicked, when Grid_Click switches to single selection. Loading a tab thus
    // does not look like a choice already made.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setShowGrid(false);
    MarkFiguresTooWide(view);
    // A model's name or description its column cuts is whole in its tooltip.
    ShowCutTextWhole(view);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(20);
    view->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(255, 255, 192); }"));
    for (int c = 0; c < source.model->columnCount(); ++c)
        view->setColumnWidth(
            c, columnWidthFor(view, source.model->columns()[static_cast<std::size_t>(c)]));
    grid[t] = view;
    layout->addWidget(view, 1);

    connect(view, &QTableView::clicked, this, [this, t] { Grid_Click(t); });
    // The selection model belongs to the model given to the view, so this connection has to follow
    // setModel; a later setModel would replace the selection model and leave the handler
    // unconnected.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, t] { Grid_RowColChange(t); });
    // A text written by restoreDatabaseBox names the database the tab already lists, so it must
    // not open it again.
    connect(txtDatabase[t], &QLineEdit::textChanged, this, [this, t] {
        if (!m_restoringDatabaseBox)
            txtDatabase_Change(t);
    });
    connect(btnDB[t], &QPushButton::clicked, this, [this, t] { btnDB_Click(t); });
    return page;
}

// btnClose is tested because the tabs, with their boxes, are built before the bottom panel. The
// event itself is passed on and not swallowed.
bool frmModelSelection::eventFilter(QObject* watched, QEvent* event)
{
    // The boxes that only show values hand the focus to Cancel.
    if (event->type() == QEvent::FocusIn && btnClose && qobject_cast<QLineEdit*>(watched))
        btnClose->setFocus();
    return FormBase::eventFilter(watched, event);
}

int frmModelSelection::currentTab() const
{
    return TabModelSelection->currentIndex();
}

SelectionKind frmModelSelection::kind() const
{
    return SelectionKindFrom(gvSelectingCLGModel, gvSelectingHTGModel, gvSelectingWHModel);
}

// Moves to a tab without running TabModelSelection_Click. A caller that wants the tab filtered and
// its buttons updated calls that handler itself.
void frmModelSelection::setTabOnTop(int tab)
{
    m_settingTab = true;
    TabModelSelection->setCurrentIndex(tab);
    m_settingTab = false;
}

// The current row is where the grid's cursor stands, whether or not the row is highlighted; -1
// when the grid has none.
int frmModelSelection::currentRow(int tab) const
{
    const QModelIndex index = grid[tab]->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// Moving the current index runs Grid_RowColChange, which fills the boxes above the grid. Column 0
// is used because that handler sends the cursor there anyway. The row is highlighted only after a
// click has allowed selection.
void frmModelSelection::setCurrentRow(int tab, int row)
{
    QTableView* view = grid[tab];
    view->setCurrentIndex(view->model()->index(row, 0));
    view->scrollTo(view->currentIndex());
    if (view->selectionMode() != QAbstractItemView::NoSelection)
        view->selectRow(row);
}

bool frmModelSelection::epaIndicatorCompliant(int tab) const
{
    // 1 stands for compliant and 2 for not compliant, as Grid_RowColChange stores them.
    return m_epaShown[static_cast<std::size_t>(tab)] == 1;
}

// Prepares the state the tabs rely on, then lets InitModelSelectionTabs open the databases. The
// order matters: database names, base queries and filter limits have to be in place before the
// first box is written, since that already loads rows.
void frmModelSelection::Form_Load()
{
    // An index outside the job's systems falls back to system 0, so the arrays below are never
    // read out of range.
    const std::size_t system = static_cast<std::size_t>(
        CurrentSystem >= 0 && CurrentSystem < NumberOfSystems ? CurrentSystem : 0);
    const QString cooling = CheckToSeeIfDbaseExists(CLGModelData[system].DB.trimmed());
    const QString heating = CheckToSeeIfDbaseExists(HTGModelData[system].DB.trimmed());
    const QString water = CheckToSeeIfDbaseExists(WHModelData[system].DB.trimmed());
    // One name per tab in tab order: AC, HP and GSHP start from the cooling unit's database,
    // furnaces and boilers from the heating unit's. When a heating model is chosen,
    // InitModelSelectionTabs writes the heating unit's database to HP and GSHP too.
    const std::array<QString, ModelTabs::Count> names = {cooling, cooling, cooling,
                                                         heating, heating, water};
    for (int t = 0; t < ModelTabs::Count; ++t) {
        m_tabs[static_cast<std::size_t>(t)].databaseName = names[static_cast<std::size_t>(t)];
        m_tabs[static_cast<std::size_t>(t)].recordSource = ModelFilter::baseQuery(t);
    }
    BusyCursor();
    gvModelSelectionLoaded = true;
    for (int t = 0; t < ModelTabs::Count; ++t) {
        // 999.9 as the maximum and 0 as the minimums stand for no limit, as the help texts of the
        // filter dialogs tell the user.
        m_maxCapByTab[static_cast<std::size_t>(t)] = 999.9F;
        m_minCapByTab[static_cast<std::size_t>(t)] = 0.0F;
        m_minEffByTab[static_cast<std::size_t>(t)] = 0.0F;
        m_searchTextByTab[static_cast<std::size_t>(t)].clear();
    }
    m_viewPort->InitViewPort();
    CenterForm(this);
    SetHelpContextIDs(
        this, ModelSelectionFlags{gvSelectingCLGModel, gvSelectingHTGModel, gvSelectingWHModel});
    InitModelSelectionTabs();

    const int t = currentTab();
    // InitModelSelectionTabs leaves AC, HP or WH on top, depending on the unit, so these three
    // cases are enough. The caption replaces the one TabModelSelection_Click has just set.
    if (t == ModelTabs::AC)
        setCaptionCount(QStringLiteral("Selecting Cooling Models"), t, CountSuffixes[0]);
    else if (t == ModelTabs::HP)
        setCaptionCount(QStringLiteral("Selecting Heating Models"), t, CountSuffixes[1]);
    else if (t == ModelTabs::WH)
        setCaptionCount(QStringLiteral("Selecting Water Heater Models"), t, CountSuffixes[5]);
    NormalCursor();
}

// Opens the unit's database in each tab that fits it. Writing a box runs txtDatabase_Change, which
// lists the whole table; the limits are applied afterwards to the tab left on top, and to another
// tab when the user turns to it. While this runs, m_openingOwnDatabases is set, so a file already
// reported as unusable is not reported again.
void frmModelSelection::InitModelSelectionTabs()
{
    const std::size_t system = static_cast<std::size_t>(
        CurrentSystem >= 0 && CurrentSystem < NumberOfSystems ? CurrentSystem : 0);
    // A tab is put on top before its box is written: the box's change opens
    // the database for the tab on top.
    m_openingOwnDatabases = true;
    if (gvSelectingCLGModel) {
        for (int t = ModelTabs::AC; t <= ModelTabs::GSHP; ++t) {
            setTabOnTop(t);
            writeDatabaseBox(t, unitDatabase(CLGModelData[system].DB));
        }
        setTabOnTop(ModelTabs::AC);
        // Called by hand because setTabOnTop suppresses the tab's own signal.
        TabModelSelection_Click();
    } else if (gvSelectingHTGModel) {
        for (int t = ModelTabs::HP; t <= ModelTabs::Boilers; ++t) {
            setTabOnTop(t);
            writeDatabaseBox(t, unitDatabase(HTGModelData[system].DB));
        }
        setTabOnTop(ModelTabs::HP);
        TabModelSelection_Click();
    } else if (gvSelectingWHModel) {
        setTabOnTop(ModelTabs::WH);
        writeDatabaseBox(currentTab(), unitDatabase(WHModelData[system].DB));
        TabModelSelection_Click();
    }
    m_openingOwnDatabases = false;
}

void frmModelSelection::writeDatabaseBox(int tab, const QString& text)
{
    // The assignment is the whole trigger: QLineEdit signals a changed text, and the handler
    // connected in buildTab opens the database.
    txtDatabase[tab]->setText(text);
}

void frmModelSelection::setCaptionCount(const QString& prefix, int tab, const QString& suffix)
{
    const int n = m_tabs[static_cast<std::size_t>(tab)].rows.count();
    setWindowTitle(prefix + QStringLiteral(" - ") + QString::number(n) + suffix);
}

// The one way rows get into a tab. It uses the tab's databaseName and recordSource, so a caller
// sets these first and puts the old values back when false is returned; the row set itself keeps
// its former rows. A tab without a record source has nothing to load and counts as a success. Both
// error pointers may be null.
bool frmModelSelection::refresh(int tab, QString* error, int* errorNumber)
{
    TabSource& source = m_tabs[static_cast<std::size_t>(tab)];
    if (!source.recordSource)
        return true;
    const QString path = ResolveModelDatabasePath(source.databaseName);
    QString why;
    // A file the tab has not listed yet is checked (and upgraded) first.
    if (!source.rows.isOpen() || QFileInfo(path).absoluteFilePath() != source.rows.path()) {
        // Changing a limit loads the same file again and skips this check; it runs for the tab's
        // first file and whenever the path differs from the one listed.
        const ModelDb::FormatCheckResult check = ModelDb::CheckModelDatabaseFormat(path);
        if (!check.ok()) {
            if (error)
                *error = check.errorText;
            if (errorNumber)
                *errorNumber = check.errorNumber;
            return false;
        }
    }
    if (!source.rows.load(path, *source.recordSource, &why)) {
        if (error)
            *error = why;
        // A load that fails after the check passed is reported under this one number, whatever the
        // cause; the text in error tells more.
        if (errorNumber)
            *errorNumber = ModelDb::ErrFieldMissing;
        return false;
    }
    // The grid has to learn of the new rows before the cursor is placed on one of them.
    source.model->reload();
    afterRowsChanged(tab);
    return true;
}

// Setting the row updates the picture and boxes through the grid's signal. An empty table has no
// row to move to, so the handler is called directly; it then blanks the boxes and shows the sign
// for not compliant.
void frmModelSelection::afterRowsChanged(int tab)
{
    // As a refreshed data control, the tab stands on its first row.
    if (m_tabs[static_cast<std::size_t>(tab)].rows.count() > 0)
        setCurrentRow(tab, 0);
    else
        Grid_RowColChange(tab);
    hideCostColumnIfChosen(tab);
}

// An open analysis window is asked for its check box, since the user may have changed it;
// otherwise the stored setting decides. A stored text that is no number converts to 0 and leaves
// the column visible.
void frmModelSelection::hideCostColumnIfChosen(int tab)
{
    bool hidden = false;
    if (frmSumModelData* analysis = Forms::find<frmSumModelData>();
        analysis && gvSumModelDataLoaded && analysis->chkHideInfo)
        hidden = analysis->chkHideInfo->isChecked();
    else
        hidden =
            ProgramRegistrySettings::GetSetting(QStringLiteral("frmSumModelData"),
                                                QStringLiteral("chkHideInfo"), QStringLiteral("0"))
                .trimmed()
                .toInt() != 0;
    if (hidden)
        grid[tab]->setColumnHidden(ModelGridCostColumn(tab), true);
}

// Makes the window follow the tab on top: the buttons show that tab's limits and search text, tabs
// that do not fit the unit are disabled, and the rows are filtered by the tab's limits. The limits
// are kept per tab, so turning back to a tab finds them as they were.
void frmModelSelection::TabModelSelection_Click()
{
    const int t = currentTab();
    const std::size_t i = static_cast<std::size_t>(t);
    btnSetMinCap->setText(MinCapPrefix + ModelFilter::conv(m_minCapByTab[i]));
    btnSetMaxCap->setText(MaxCapPrefix + ModelFilter::conv(m_maxCapByTab[i]));
    btnSetMinEff->setText(MinEffPrefix + ModelFilter::conv(m_minEffByTab[i]));
    btnSearch->setText(QStringLiteral("&Search for ") + m_searchTextByTab[i].trimmed());

    for (QTableView* view : grid) {
        // Highlights are removed in every grid, so a highlighted row is one clicked since the last
        // change of tab.
        view->clearSelection();
        view->setSelectionMode(QAbstractItemView::NoSelection);
    }

    const SelectionKind k = kind();
    if (k != SelectionKind::None) {
        for (int tab = 0; tab < ModelTabs::Count; ++tab)
            TabModelSelection->setTabEnabled(tab, isKindTab(k, tab));
        if (isKindTab(k, t)) {
            // When filterQuery yields no query, refresh returns true without loading and the tab
            // keeps its rows.
            m_tabs[i].recordSource = ModelFilter::filterQuery(
                t, k, m_minCapByTab[i], m_maxCapByTab[i], m_minEffByTab[i], false);
            int number = 0;
            if (!refresh(t, nullptr, &number)) {
                // Turning to a tab is not a choice of file, so a database already reported is
                // passed over quietly here. The former value is put back rather than false,
                // because InitModelSelectionTabs calls this with the flag set.
                const bool opening = m_openingOwnDatabases;
                m_openingOwnDatabases = true;
                reportDatabaseFailure(t, number);
                m_openingOwnDatabases = opening;
            }
            setCaptionCount(kindPrefix(k), t, QString::fromLatin1(CountSuffixes[i]));
        }
    }

    // The hidden boxes are shared by the tabs and must follow the tab on top. If one kept 36 from
    // the tab just left, entering 36 here would change no text and so apply no filter. A text that
    // does change here runs its handler, which stores the same limit and filters this tab once
    // more.
    txtMinCap->setText(ModelFilter::conv(m_minCapByTab[i]));
    txtMaxCap->setText(ModelFilter::conv(m_maxCapByTab[i]));
    txtMinEff->setText(ModelFilter::conv(m_minEffByTab[i]));
}

// Opens the database named in the tab's box. The file's format is checked before the tab's source
// is touched; after that the new name and the base query are tried through refresh, and a failure
// puts the former pair back.
void frmModelSelection::txtDatabase_Change(int index)
{
    const int t = index;
    const std::size_t i = static_cast<std::size_t>(t);
    const QString name = txtDatabase[t]->text().trimmed();
    const ModelDb::FormatCheckResult check =
        ModelDb::CheckModelDatabaseFormat(ResolveModelDatabasePath(name));
    if (!check.ok()) {
        reportDatabaseFailure(t, check.errorNumber);
        return;
    }
    TabSource& source = m_tabs[i];
    const QString previousName = source.databaseName;
    const std::optional<ModelQuery> previousSource = source.recordSource;
    source.databaseName = name;
    // A newly opened database lists its whole table until the next filter.
    source.recordSource = ModelFilter::baseQuery(t);
    int number = 0;
    if (!refresh(t, nullptr, &number)) {
        // Put back before the report, not after: the report may let the user open another file,
        // whose name and query would then be overwritten. restoreDatabaseBox also reads this name
        // to correct the box.
        source.databaseName = previousName;
        source.recordSource = previousSource;
        reportDatabaseFailure(t, number);
    }
}

namespace {
// The model database files the window has said it cannot open while the
// program runs.
QSet<QString>& reportedDatabases()
{
    // Holds absolute paths, so a name recorded with and without ".mdb" counts as one file when it
    // resolves to the same path.
    static QSet<QString> files;
    return files;
}
} // namespace

// Tells the user that a database cannot be used and offers another. It can run nested: a file
// picked in btnDB_Click goes into the box, txtDatabase_Change tries it, and a failure comes back
// here.
void frmModelSelection::reportDatabaseFailure(int tab, int errorNumber)
{
    const QString name = txtDatabase[tab]->text().trimmed();
    const QString file = QFileInfo(ResolveModelDatabasePath(name)).absoluteFilePath();
    // Read before the file is inserted below, or each file would count as reported at its first
    // failure.
    const bool alreadyReported = reportedDatabases().contains(file);
    reportedDatabases().insert(file);
    if (m_openingOwnDatabases && alreadyReported) {
        // Said once already, with the file dialog offered then; the tab
        // shows what it lists.
        restoreDatabaseBox(tab);
        return;
    }
    MsgBox(QStringLiteral("The database ") + txtDatabase[tab]->text().trimmed() +
               QStringLiteral(" is not a properly formatted manufacturer's model database for ") +
               txtModelType[tab]->text() +
               QStringLiteral(".  Please choose another database.  Error ") +
               QString::number(errorNumber),
           MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    // A bounded chain: each failure offers one file dialog, and cancelling it
    // ends the chain.
    ++m_databaseChangeDepth;
    // The depth is 1 at the first failure and grows with each unusable file picked in turn.
    // Failures 1 to 20 offer the file dialog; the 21st shows its message alone, and the nested
    // calls return.
    if (m_databaseChangeDepth <= 20) {
        // A file chosen in the dialog is the user's own choice.
        const bool opening = m_openingOwnDatabases;
        // With the flag cleared, a file that was reported earlier gets its message again when the
        // user picks it, instead of being passed over in silence.
        m_openingOwnDatabases = false;
        btnDB_Click(tab);
        m_openingOwnDatabases = opening;
    }
    --m_databaseChangeDepth;
    // After a successful pick the tab's name already matches the box and nothing is written. After
    // a cancel the box returns to the database still listed.
    restoreDatabaseBox(tab);
}

void frmModelSelection::restoreDatabaseBox(int tab)
{
    // The box names what the tab lists, so the name recorded with a chosen
    // model is the database its row came from.
    const QString listed = m_tabs[static_cast<std::size_t>(tab)].databaseName;
    if (txtDatabase[tab]->text().trimmed() != listed.trimmed()) {
        // Without the flag this text would run txtDatabase_Change and load the listed database a
        // second time.
        m_restoringDatabaseBox = true;
        txtDatabase[tab]->setText(listed.trimmed());
        m_restoringDatabaseBox = false;
    }
}

// Works on the tab on top, whichever tab is passed. An empty name means the dialog was cancelled,
// and the box stays as it is.
void frmModelSelection::btnDB_Click(int index)
{
    Q_UNUSED(index);
    const int t = currentTab();
    const QString chosen = ChooseModelDatabaseFile(this, QString());
    if (!chosen.isEmpty())
        writeDatabaseBox(t, chosen);
}

// Records that a row was clicked and on which tab, separately for cooling, heating and water
// heater. HP and GSHP rows serve either unit, so there the flag of the unit being chosen decides:
// the same click on a heat pump counts as cooling or as heating.
void frmModelSelection::Grid_Click(int tab)
{
    const int t = currentTab();
    switch (tab) {
    case ModelTabs::AC:
        m_choice.CLGRowChosen = true;
        m_choice.CLGRowTab = t;
        break;
    case ModelTabs::HP:
    case ModelTabs::GSHP:
        if (gvSelectingCLGModel) {
            m_choice.CLGRowChosen = true;
            m_choice.CLGRowTab = t;
        } else {
            m_choice.HTGRowChosen = true;
            m_choice.HTGRowTab = t;
        }
        break;
    case ModelTabs::Furnaces:
    case ModelTabs::Boilers:
        m_choice.HTGRowChosen = true;
        m_choice.HTGRowTab = t;
        break;
    case ModelTabs::WH:
        m_choice.WHRowChosen = true;
        m_choice.WHRowTab = t;
        break;
    default:
        return;
    }
    QTableView* view = grid[tab];
    // Up to the first click the grid refuses selection, so that click moved the cursor without
    // highlighting the row; selectRow makes up for it.
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    const int row = currentRow(tab);
    if (row >= 0)
        view->selectRow(row);
}

// Shows the row under the cursor in the fields above the grid. It runs whenever the cursor moves,
// and is called directly for an empty table, where the row is -1 and an empty record blanks the
// fields.
void frmModelSelection::Grid_RowColChange(int tab)
{
    QTableView* view = grid[tab];
    const QModelIndex current = view->currentIndex();
    if (current.isValid() && current.column() != 0) {
        // The cursor stays on the EPA column; moving it runs this again.
        view->setCurrentIndex(current.sibling(current.row(), 0));
        return;
    }
    const int row = current.isValid() ? current.row() : -1;
    const TabSource& source = m_tabs[static_cast<std::size_t>(tab)];
    // Column 0 is the EPA column; any text but "Yes", and a grid without a row, counts as not
    // compliant.
    const bool compliant = row >= 0 && source.model->cellText(row, 0) == QLatin1String("Yes");
    imgEPA[tab]->setPixmap(epaPicture(compliant));
    m_epaShown[static_cast<std::size_t>(tab)] = compliant ? 1 : 2;

    // The bound boxes show the current row.
    const ModelRecord record = row >= 0 ? source.rows.record(row) : ModelRecord();
    // toText leaves its target alone when the field is missing or NULL, so the description has to
    // start empty, or text from elsewhere could remain in the box.
    QString description;
    ModelField::toText(record.value(QStringLiteral("Description")), description);
    txtModelDescription[tab]->setText(OneLineName(description));
    if (txtSoundLevel[tab]) {
        QString sound;
        ModelField::toText(record.value(QStringLiteral("Sound")), sound);
        txtSoundLevel[tab]->setText(sound);
    }
}

// Collects what the window knows into one input, asks whether the choice would be refused, and
// only then changes the job. A refusal returns before TakeIntoJob, so the job and m_choice stay as
// they were.
void frmModelSelection::btnSelectModel_Click()
{
    ModelSelectionInput input;
    input.kind = kind();
    input.choice = m_choice;
    for (int t = 0; t < ModelTabs::Count; ++t) {
        const std::size_t i = static_cast<std::size_t>(t);
        // A tab that has loaded nothing, or has no current row, keeps the default record in the
        // input.
        const int row = currentRow(t);
        if (m_tabs[i].recordSource && m_tabs[i].rows.isOpen() && row >= 0)
            input.currentRow[i] = m_tabs[i].rows.record(row);
        // The name of the listed database is taken, not the text of the box, so that row and
        // database belong together.
        input.databaseText[i] = m_tabs[i].databaseName.trimmed();
    }
    input.whProvidesHeat = chkWHProvidesHeat->isChecked();
    const int system = CurrentSystem >= 0 && CurrentSystem < NumberOfSystems ? CurrentSystem : 0;
    // A model whose prices would take a figure of the job beyond the largest
    // amount is not applied: the window stays open for another choice.
    if (ShowRefusal(RefusedModelChoice(input, system),
                    QStringLiteral("  The unit keeps its model."), this))
        return;
    // The model is the job's in one take, which ends with every open window
    // showing the job; the note of its "Profit (%)" is told then.
    TakeIntoJob([&] {
        QString profitNote;
        // m_applied turns true when the model was applied and is not reset here if it was not.
        if (ApplySelectedModel(input, system, &profitNote))
            m_applied = true;
        TellOnceShown(profitNote);
    });
    // Copied back so that the window keeps the choice as it stands after the model was applied.
    m_choice = input.choice;

    // The window closes whatever the outcome of the save; the job in memory already has the model
    // by then.
    SaveWorkingCopyReportingFailure(this);
    close();
}

void frmModelSelection::btnClose_Click()
{
    close();
}

void frmModelSelection::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // cancel is left untouched, so the unloading is not held up from here.
    gvModelSelectionLoaded = false;
}

// ---- Filters ----

void frmModelSelection::showFilterDialog(QLineEdit* box, const QString& caption,
                                         const QString& help, const QString& prompt, float value)
{
    // The dialog starts from the tab's stored limit and is given the hidden box as its target; the
    // work on a new value is done by that box's change handler.
    HelpRequest request;
    request.kind = HelpRequestKind::Value;
    request.caption = caption;
    request.helpText = help;
    request.prompt = prompt;
    request.value = ModelFilter::conv(value);
    request.modal = true;
    ShowHelpInfo(box, request);
}

void frmModelSelection::btnSetMinCap_Click()
{
    showFilterDialog(
        txtMinCap, QStringLiteral("Set Minimum Capacity"),
        QStringLiteral(
            "This input tells TALLIX what is the minimum capacity for which you wish to display "
            "models.  TALLIX automatically selects all models that have capacities greater than "
            "the value you enter.  TALLIX also selects all models that have capacities within 10% "
            "of the value you entered.  Capacity is rated in MBH.  Selecting '0' for this input "
            "means that you don't want to set a minimum displayed capacity."),
        QStringLiteral("Please Enter the Minimum Capacity:"),
        m_minCapByTab[static_cast<std::size_t>(currentTab())]);
}

void frmModelSelection::btnSetMaxCap_Click()
{
    showFilterDialog(
        txtMaxCap, QStringLiteral("Set Maximum Capacity"),
        QStringLiteral(
            "This input tells TALLIX what is the maximum capacity for which you wish to display "
            "models.  TALLIX automatically selects all models that have capacities less than the "
            "value you enter.  TALLIX also selects all models that have capacities within 10% of "
            "the value you entered.  Capacity is rated in MBH.  Entering '999.9' for this input "
            "means that you don't want to set a maximum displayed capacity."),
        QStringLiteral("Please Enter the Maximum Capacity:"),
        m_maxCapByTab[static_cast<std::size_t>(currentTab())]);
}

void frmModelSelection::btnSetMinEff_Click()
{
    showFilterDialog(
        txtMinEff, QStringLiteral("Set Minimum Efficiency"),
        QStringLiteral(
            "This input tells TALLIX what is the minimum efficiency for which you wish to display "
            "models.  TALLIX automatically selects all models that have efficiencies greater than "
            "the value you enter.  TALLIX also selects all models that have efficiencies within "
            "10% of the value you entered.  Selecting '0' for this input means that you don't want "
            "to set a minimum displayed efficiency."),
        QStringLiteral("Please Enter the Minimum Efficiency:"),
        m_minEffByTab[static_cast<std::size_t>(currentTab())]);
}

void frmModelSelection::txtMinCap_Change()
{
    filterBoxChanged(txtMinCap, m_minCapByTab, btnSetMinCap, MinCapPrefix);
}

void frmModelSelection::txtMaxCap_Change()
{
    filterBoxChanged(txtMaxCap, m_maxCapByTab, btnSetMaxCap, MaxCapPrefix);
}

void frmModelSelection::txtMinEff_Change()
{
    filterBoxChanged(txtMinEff, m_minEffByTab, btnSetMinEff, MinEffPrefix);
}

// Shared by the three limits. A blank box keeps the tab's stored limit, which the button then
// shows, but the filter is applied all the same. The limit must be stored before ApplyModelFilter
// runs, because the query is built from the arrays and not from the box.
void frmModelSelection::filterBoxChanged(QLineEdit* box, std::array<float, 7>& values,
                                         QPushButton* button, const QString& prefix)
{
    const int t = currentTab();
    const std::size_t i = static_cast<std::size_t>(t);
    if (!box->text().trimmed().isEmpty()) {
        // Reformatting changes the text and so runs this handler once more,
        // nested; the reformatted text reformats to itself.
        FormatDecimalTextBox(box);
        values[i] = SafeSingle(box->text());
    }
    ApplyModelFilter();
    button->setText(prefix + ModelFilter::conv(values[i]));
}

// Lists the tab on top again under its current limits. Unlike a failure to open a database, a
// failure here gives a message without offering a file dialog, since the tab still lists its
// former rows.
void frmModelSelection::ApplyModelFilter()
{
    const int t = currentTab();
    const std::size_t i = static_cast<std::size_t>(t);
    const std::optional<ModelQuery> query = ModelFilter::filterQuery(
        t, kind(), m_minCapByTab[i], m_maxCapByTab[i], m_minEffByTab[i], true);
    if (!query)
        return;
    TabSource& source = m_tabs[i];
    const std::optional<ModelQuery> previous = source.recordSource;
    // Set before refresh, which runs whatever query the tab holds; the former one is kept for the
    // way back.
    source.recordSource = query;
    QString error;
    int number = 0;
    if (!refresh(t, &error, &number)) {
        // The tab keeps listing what it listed.
        source.recordSource = previous;
        MsgBox(
            QStringLiteral("The database ") + txtDatabase[t]->text().trimmed() +
                QStringLiteral(" is not a properly formatted manufacturer's model database for ") +
                txtModelType[t]->text() + QStringLiteral(".  Error ") + QString::number(number),
            MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
    }
}

// ---- Search ----

void frmModelSelection::btnSearch_Click()
{
    HelpRequest request;
    request.kind = HelpRequestKind::Value;
    request.caption = QStringLiteral("Search for a Specific Model");
    request.helpText = QStringLiteral(
        "This input is used to search the database for a particular model.  You can type in the "
        "complete model number or a few characters and the program will search the database for a "
        "model that matches your input.  If no match is found the program will return to the "
        "previous position.");
    request.prompt = QStringLiteral("Search for:");
    // Offers the last search text again, so it can be edited instead of typed anew.
    request.value = txtSearch->text();
    request.modal = true;
    ShowHelpInfo(txtSearch, request);
}

void frmModelSelection::btnRepeatSearch_Click()
{
    // Calls the handler directly, as the text has not changed and the box would send no signal.
    // The search starts after the current row and so finds the next match.
    txtSearch_Change();
}

// Searches the model numbers the tab lists, which are those that passed its filter. An empty text
// is stored for the tab too, but starts no search and shows no message.
void frmModelSelection::txtSearch_Change()
{
    const int t = currentTab();
    const QString text = txtSearch->text().trimmed();
    const bool allowed = !text.isEmpty();
    if (t >= 0 && t < ModelTabs::Count)
        m_searchTextByTab[static_cast<std::size_t>(t)] = text;

    if (allowed && t >= 0 && t < ModelTabs::Count) {
        const TabSource& source = m_tabs[static_cast<std::size_t>(t)];
        const QStringList& models = source.rows.models();
        // The search goes on from the row after the current one; quotes and
        // pattern characters are ordinary characters.
        const int found = ModelSearch::find(models, currentRow(t) + 1, text);
        if (found >= 0) {
            setCurrentRow(t, found);
        } else if (MsgBox(QStringLiteral("No more records found with ") + QuotedName(text) +
                              QStringLiteral(".  Do you wish to search again from the beginning?"),
                          MsgButtons::YesNo, MsgIcon::None, QString(), 0, this) == MsgResult::Yes) {
            // The second search covers the list from row 0, so it can return to the row it began
            // from when that is the sole match. If nothing matches at all, the cursor stays on the
            // first row.
            if (!models.isEmpty())
                setCurrentRow(t, 0);
            const int first = ModelSearch::find(models, 0, text);
            if (first >= 0)
                setCurrentRow(t, first);
            else
                MsgBox(QStringLiteral("No more records found with ") + QuotedName(text) +
                           QStringLiteral("."),
                       MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        }
    }
    btnSearch->setText(
        QStringLiteral("Search for ") +
        (t >= 0 && t < ModelTabs::Count ? m_searchTextByTab[static_cast<std::size_t>(t)] : text));
}
