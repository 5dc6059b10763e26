/*
 * Shows one system's cooling and heating units with the price rows of both and of the water
 * heater, and brings what the user types into the job. Boxes are found by the names DetailBoxName
 * gives; typing goes through boxEdited and boxLeft to m_data, whose onTextChanged brings changed
 * texts back to the boxes. When a leave changed prices, followPriceChanges derives the totals and
 * then the job's prices. The boxes must be built before the constructor looks them up by name, and
 * m_data's callbacks set before Form_Load shows a system.
 */
#include "details/frmDetailModelData.h"

#include "details/DetailWindows.h"
#include "dialogs/ModelDatabaseDialog.h"
#include "dialogs/WorkingCopySave.h"
#include "equipment/ModelSelection.h"
#include "equipment/ModelQueries.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "ui/TextWidth.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "settings/Globals.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "ui/ViewPort.h"
#include "values/Values.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

// Set by Form_Load and cleared by Form_Unload, or by the destructor when the window goes without
// being unloaded.
bool gvDetailModelDataLoaded = false;

namespace {
// The width of the boxes of the frame's two halves, and the room the
// operating cost's system list takes at their left.
constexpr int kUnitBoxWidth = 2055;
constexpr int kSystemListRoom = 615;

QString nameOf(DetailBox box)
{
    return DetailBoxName(box);
}

// The key rule of a box: money and amounts take one ".", percentages also
// one "-"; text boxes take any key.
std::optional<DigitKeyEventFilter::Sign> keyRule(DetailBox box)
{
    // A dealer cost passes its focus on to the override, so it gets no key filter. A percentage
    // takes a minus because a price below the cost makes the margin and the mark-up negative.
    if (const auto cell = PriceCellOf(box)) {
        if (cell->measure == PriceMeasure::DealerCost)
            return std::nullopt;
        return IsPercentageMeasure(cell->measure) ? DigitKeyEventFilter::AllowMinus
                                                  : DigitKeyEventFilter::NoMinus;
    }
    if (box == DetailBox::txtCLGModelQty || box == DetailBox::txtHTGModelQty ||
        box == DetailBox::txtElecBackup || IsOperatingCostBox(box))
        return DigitKeyEventFilter::NoMinus;
    return std::nullopt;
}
} // namespace

frmDetailModelData::frmDetailModelData(QWidget* parent)
    : EquipmentWindow(QStringLiteral("DataPanel"), 9495, 6375, parent)
{
    setObjectName(QStringLiteral("frmDetailModelData"));
    setWindowTitle(QStringLiteral("Detailed Model Data"));
    // Only the position is restored; the width follows from the widening worked out below.
    setPlacementSection(QStringLiteral("frmDetailModelData"), PlacementRestore::PositionOnly);
    const WidenedColumns prices = priceColumns();
    const int unitWidening = unitColumnWidening();
    // The frame's two halves widen alike; the frame, the price table and the
    // content widen to the wider of the frame's boxes and the table's.
    const int widening = std::max(prices.widening(), 2 * unitWidening);
    // If the table needs 300 more and each half of the frame 200, everything widens by max(300, 2
    // * 200) = 400. This is settled before the build steps, which all place their controls by it.
    widenContent(widening);
    buildFrame(widening, unitWidening);
    buildPriceTable(prices, widening);
    buildCommands(widening);

    // The cast reaches each box because the values of DetailBox run from 0 to kDetailBoxCount - 1.
    // The boxes must exist by now, as lineBox looks them up by name.
    for (int i = 0; i < kDetailBoxCount; ++i) {
        const auto box = static_cast<DetailBox>(i);
        if (const auto rule = keyRule(box))
            InstallDigitKeyFilter(lineBox(nameOf(box)), *rule);
    }
    // Focus that lands on one of these boxes goes on to a box of the same unit that the tab order
    // visits: from a dealer cost to its override, from a model's figures to its description.
    const std::pair<DetailBox, DetailBox> passes[] = {
        {DetailBox::txtCLGDealerCost, DetailBox::txtCLGDealerOverride},
        {DetailBox::txtCLGCap, DetailBox::txtCLGModelDesc},
        {DetailBox::txtCLGEFF, DetailBox::txtCLGModelDesc},
        {DetailBox::txtCLGHeatingCapacity, DetailBox::txtCLGModelDesc},
        {DetailBox::txtCLGModelType, DetailBox::txtCLGModelDesc},
        {DetailBox::txtHTGModelCost, DetailBox::txtHTGDealerOverride},
        {DetailBox::txtHTGCap, DetailBox::txtHTGModelDesc},
        {DetailBox::txtHTGEFF, DetailBox::txtHTGModelDesc},
        {DetailBox::txtHTGModelType, DetailBox::txtHTGModelDesc},
        {DetailBox::txtWHModelCost, DetailBox::txtWHDealerOverride},
    };
    for (const auto& [from, to] : passes)
        passFocus(nameOf(from), nameOf(to));

    // The way back from m_data to the window: it knows boxes only as DetailBox values, and the
    // names are put in here. The caption and the system lists are no such boxes, so onShown
    // refreshes them apart.
    m_data.onTextChanged = [this](DetailBox box) { showText(nameOf(box), m_data.text(box)); };
    m_data.onShown = [this] {
        showCaption();
        showOpCostLists();
    };
    m_data.onOpCostSystemChanged = [this](DetailUnit) { showOpCostLists(); };
    m_data.onPutBack = [] { UserBox::PutBack(); };

    // Tab order: down the cooling column, down the heating column, then the
    // price rows.
    const DetailBox order[] = {DetailBox::txtCLGDB,
                               DetailBox::txtCLGModelNum,
                               DetailBox::txtCLGModelQty,
                               DetailBox::txtCLGModelDesc,
                               DetailBox::txtAirHandler,
                               DetailBox::txtCLGOpCostforSystem,
                               DetailBox::txtCLGProposedOpCost,
                               DetailBox::txtCLGOpCostSavings,
                               DetailBox::txtHTGDatabase,
                               DetailBox::txtHTGModelNum,
                               DetailBox::txtHTGModelQty,
                               DetailBox::txtHTGModelDesc,
                               DetailBox::txtElecBackup,
                               DetailBox::txtHTGOpCostforSystem,
                               DetailBox::txtHTGProposedOpCost,
                               DetailBox::txtHTGOpCostSavings};
    // Qt sets the tab order pair by pair, so the last box has to be remembered across both loops.
    // That is what joins the heating column's last box to the first price box.
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (DetailBox box : order)
        chain(lineBox(nameOf(box)));
    for (int u = 0; u < kDetailUnitCount; ++u) {
        // Starts at 1 to leave out DealerCost, whose value is 0 and whose box passes its focus on
        // to the override.
        for (int m = 1; m < kPriceMeasureCount; ++m)
            chain(lineBox(
                nameOf(PriceBox(static_cast<DetailUnit>(u), static_cast<PriceMeasure>(m)))));
    }

    // A text box takes no more than its field keeps.
    KeepTextWithin(lineBox(nameOf(DetailBox::txtCLGDB)), &CLGModelRec::DB);
    KeepTextWithin(lineBox(nameOf(DetailBox::txtCLGModelDesc)), &CLGModelRec::ModelDesc);
    KeepTextWithin(lineBox(nameOf(DetailBox::txtAirHandler)), &CLGModelRec::AirHandler);
    KeepTextWithin(lineBox(nameOf(DetailBox::txtHTGDatabase)), &HTGModelRec::DB);
    KeepTextWithin(lineBox(nameOf(DetailBox::txtHTGModelDesc)), &HTGModelRec::ModelDesc);

    for (QWidget* popup : {static_cast<QWidget*>(panel()), static_cast<QWidget*>(fraMain),
                           static_cast<QWidget*>(TotalPanel)})
        attachPopupBand(popup, QStringLiteral("Project"));
    finishWiring(DetailedModelDataHelp(), DetailedModelDataKeyMap());
}

frmDetailModelData::~frmDetailModelData()
{
    gvDetailModelDataLoaded = false;
}

WidenedColumns frmDetailModelData::priceColumns()
{
    // One entry for each PriceMeasure, in the order of the enum, because buildPriceTable uses the
    // measure as the column index. Each gives the left edge, the width and the text that has to
    // fit; the three percentages name no text.
    const QString largest = LargestAmountText();
    return WidenedColumns(panel(), {{1440, 1335, largest},
                                    {2820, 1335, largest},
                                    {4500, 795, {}},
                                    {5580, 795, {}},
                                    {6660, 795, {}},
                                    {7740, 1155, largest}});
}

int frmDetailModelData::unitColumnWidening() const
{
    // The operating costs show amounts, beside the system list; the
    // quantities show a number of units.
    return std::max({0, wideningToShow(LargestAmountText(), kUnitBoxWidth - kSystemListRoom),
                     wideningToShow(WidestUnitQuantityText(), kUnitBoxWidth)});
}

void frmDetailModelData::buildFrame(int widening, int unitWidening)
{
    fraMain = new QGroupBox(panel());
    fraMain->setObjectName(QStringLiteral("fraMain"));
    Twips::place(fraMain, 120, 120, 9255 + widening, 3615);
    addHelpButton(fraMain, QStringLiteral("btnsysnum"), 3840, 0, 285);

    // One line of the frame, at the same height in both halves. A null label or button is left
    // out.
    struct Row
    {
        int y;
        const char* clgLabel;
        DetailBox clg;
        const char* clgButton;
        const char* htgLabel;
        DetailBox htg;
        const char* htgButton;
    };
    const Row rows[] = {
        {300, "CLG Database:", DetailBox::txtCLGDB, "btnCLGDB",
         "HTG Database:", DetailBox::txtHTGDatabase, "btnHTGDB"},
        {600, "CLG Model Num:", DetailBox::txtCLGModelNum, "btnCLGModelNum",
         "HTG Model Num:", DetailBox::txtHTGModelNum, "btnHTGModelNum"},
        {900, "CLG Model Qty:", DetailBox::txtCLGModelQty, "btnCLGModelQty",
         "HTG Model Qty:", DetailBox::txtHTGModelQty, "btnHTGModelQty"},
        {1200, "Model Description:", DetailBox::txtCLGModelDesc, "btnCLGModelDesc",
         "Model Description:", DetailBox::txtHTGModelDesc, "btnHTGModelDesc"},
        {1500, "Model Type:", DetailBox::txtCLGModelType, nullptr,
         "Model Type:", DetailBox::txtHTGModelType, nullptr},
        {1800, nullptr, DetailBox::txtCLGCap, nullptr, "HTG Capacity:", DetailBox::txtHTGCap,
         nullptr},
        {2100, "Heating Capacity (MBH):", DetailBox::txtCLGHeatingCapacity, nullptr,
         "Efficiency:", DetailBox::txtHTGEFF, nullptr},
        {2400, "Air Handler:", DetailBox::txtAirHandler, "btnAirHandler",
         "Elec. Backup Cap. (KW):", DetailBox::txtElecBackup, "btnElecBackup"},
        {2700, "Operating Cost for System:", DetailBox::txtCLGOpCostforSystem,
         "btnCLGOpCostforSystem", "Operating Cost for System:", DetailBox::txtHTGOpCostforSystem,
         "btnHTGOpCostforSystem"},
        {3000, "Proposed Operating Cost:", DetailBox::txtCLGProposedOpCost, "btnCLGProposedOpCost",
         "Proposed Operating Cost:", DetailBox::txtHTGProposedOpCost, "btnHTGProposedOpCost"},
        {3300, "Operating Cost Savings:", DetailBox::txtCLGOpCostSavings, "btnCLGOpCostSavings",
         "Operating Cost Savings:", DetailBox::txtHTGOpCostSavings, "btnHTGOpCostSavings"},
    };
    // The heating half keeps to the frame's right edge.
    constexpr int clgX = 2280;
    // With a widening of 400 and a unit widening of 200 the heating half moves right by 200 and
    // its boxes grow by 200, so its right edge moves by the same 400 as the frame's. When the
    // price table asks for more, say 500, the shift becomes 300 and the edges still agree.
    const int htgShift = widening - unitWidening;
    const int htgX = 6840 + htgShift;
    const int width = kUnitBoxWidth + unitWidening;
    for (const Row& row : rows) {
        // Testing the cooling box is enough, since both operating costs for the system stand in
        // the same row. Their boxes start 615 further right and are 615 narrower, so the right
        // edges stay in line with the other rows.
        const bool opCost = row.clg == DetailBox::txtCLGOpCostforSystem;
        const int boxX = opCost ? kSystemListRoom : 0;
        if (row.clgLabel)
            addLabel(fraMain, QString::fromLatin1(row.clgLabel), 120, row.y, 2160);
        addLabel(fraMain, QString::fromLatin1(row.htgLabel), 4680 + htgShift, row.y, 2160);
        // The cooling capacity is placed after the loop, narrower, to leave room for the
        // efficiency. Adding it here as well would give the frame two boxes of one name, and
        // lookups by name need one.
        if (row.clg != DetailBox::txtCLGCap)
            addBox(fraMain, nameOf(row.clg), clgX + boxX, row.y, width - boxX,
                   IsReadOnlyDetailBox(row.clg));
        addBox(fraMain, nameOf(row.htg), htgX + boxX, row.y, width - boxX,
               IsReadOnlyDetailBox(row.htg));
        // The button starts 15 before the box ends, so the two overlap slightly and no gap shows:
        // without widening the cooling buttons are at 2280 + 2055 - 15 = 4320.
        if (row.clgButton)
            addHelpButton(fraMain, QString::fromLatin1(row.clgButton), clgX + width - 15, row.y,
                          row.clg == DetailBox::txtAirHandler ? 285 : 255);
        if (row.htgButton)
            addHelpButton(fraMain, QString::fromLatin1(row.htgButton), htgX + width - 15, row.y,
                          row.htg == DetailBox::txtElecBackup ? 285 : 255);
    }
    // Cooling capacity and efficiency share a row.
    addLabel(fraMain, QStringLiteral("CLG Cap:"), 120, 1800, 840);
    addBox(fraMain, nameOf(DetailBox::txtCLGCap), 960, 1800, 1440, true);
    addLabel(fraMain, QStringLiteral("EFF:"), 2520, 1800, 480);
    // Ends at 3000 + 1335 = 4335, where the other cooling boxes end (2280 + 2055), and widens with
    // them.
    addBox(fraMain, nameOf(DetailBox::txtCLGEFF), 3000, 1800, 1335 + unitWidening, true);

    cmbCLGOpCostforSystem = new QComboBox(fraMain);
    cmbHTGOpCostforSystem = new QComboBox(fraMain);
    cmbCLGOpCostforSystem->setObjectName(QStringLiteral("cmbCLGOpCostforSystem"));
    cmbHTGOpCostforSystem->setObjectName(QStringLiteral("cmbHTGOpCostforSystem"));
    for (QComboBox* list : {cmbCLGOpCostforSystem, cmbHTGOpCostforSystem}) {
        // Filled before the signal is connected: the first item added to an empty list becomes the
        // current one, and that change would otherwise count as a choice.
        list->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5")});
        const DetailUnit unit =
            list == cmbCLGOpCostforSystem ? DetailUnit::Cooling : DetailUnit::Heating;
        // The signal also comes when the program sets the list, which m_showingLists tells apart
        // from a choice. An index below 0 means no item is chosen. The index passed on counts from
        // 0, so the item "3" arrives as 2.
        connect(list, &QComboBox::currentIndexChanged, this, [this, unit](int index) {
            if (m_showingLists || index < 0)
                return;
            // A choice made with the mouse is the job's at once.
            TakeIntoJob([&] { m_data.chooseOpCostSystem(unit, index); });
        });
    }
    // The list is 600 wide in the 615 kept free for it, which leaves 15 before the operating cost
    // box.
    Twips::place(cmbCLGOpCostforSystem, clgX, 2700, 600, 285);
    Twips::place(cmbHTGOpCostforSystem, htgX, 2700, 600, 285);
}

void frmDetailModelData::buildPriceTable(const WidenedColumns& columns, int widening)
{
    TotalPanel = new QFrame(panel());
    TotalPanel->setObjectName(QStringLiteral("TotalPanel"));
    TotalPanel->setFrameShape(QFrame::Panel);
    TotalPanel->setFrameShadow(QFrame::Sunken);
    Twips::place(TotalPanel, 120, 3840, 9225 + widening, 1575);

    // The captions here and the button names below are both indexed by PriceMeasure, like the
    // columns. A new measure needs an entry in each, in the same place.
    const char* captions[kPriceMeasureCount] = {" Dealer Cost",      "Dealer Override",
                                                "Gross Margin %",    "Price Markup %",
                                                "List   Discount %", "Sale Price"};
    for (int m = 0; m < kPriceMeasureCount; ++m) {
        const auto c = static_cast<std::size_t>(m);
        QLabel* label = addLabel(TotalPanel, QString::fromLatin1(captions[m]), columns.x(c), 0,
                                 columns.width(c), 600);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(true);
    }
    struct UnitRow
    {
        DetailUnit unit;
        const char* label;
        const char* buttonPrefix;
    };
    const UnitRow rows[] = {{DetailUnit::Cooling, "Cooling Model:", "CLG"},
                            {DetailUnit::Heating, "Heating Model:", "HTG"},
                            {DetailUnit::WaterHeater, "Water Heater:", "WH"}};
    const char* buttonNames[kPriceMeasureCount] = {nullptr,       "DealerOverride", "GrossMargin",
                                                   "PriceMarkup", "ListDiscount",   "SalePrice"};
    // Steps of 300 put the rows at 660, 960 and 1260, below the captions, which take the first 600
    // of the panel.
    int y = 660;
    for (const UnitRow& row : rows) {
        addLabel(TotalPanel, QString::fromLatin1(row.label), 120, y, 1320);
        for (int m = 0; m < kPriceMeasureCount; ++m) {
            const auto c = static_cast<std::size_t>(m);
            const DetailBox box = PriceBox(row.unit, static_cast<PriceMeasure>(m));
            QLineEdit* edit = addBox(TotalPanel, nameOf(box), columns.x(c), y, columns.width(c),
                                     IsReadOnlyDetailBox(box));
            edit->setAlignment(Qt::AlignRight);
            // The dealer cost has no button. The others are named from the unit's prefix and the
            // measure, as in btnCLGGrossMargin.
            if (buttonNames[m])
                addHelpButton(TotalPanel,
                              QStringLiteral("btn%1%2").arg(QString::fromLatin1(row.buttonPrefix),
                                                            QString::fromLatin1(buttonNames[m])),
                              columns.x(c) + columns.width(c) - 15, y);
        }
        y += 300;
    }
}

void frmDetailModelData::buildCommands(int widening)
{
    QFrame* p = panel();
    const int top = 5520;
    // The commands stand in two rows, 360 apart. Close is 735 high and spans both.
    const int second = 5880;
    connect(
        addCommand(p, QStringLiteral("btnClose"), QStringLiteral("&Close"), 120, top, 1215, 735),
        &QPushButton::clicked, this, &frmDetailModelData::btnClose_Click);
    connect(addCommand(p, QStringLiteral("btnSelectCLGModel"),
                       QStringLiteral("&Select Cooling Model"), 1440, top, 1935),
            &QPushButton::clicked, this, [this] { btnModelNum_Click(DetailUnit::Cooling); });
    connect(addCommand(p, QStringLiteral("btnWHInfo"), QStringLiteral("H&ot Water"), 1440, second,
                       1935),
            &QPushButton::clicked, this, &frmDetailModelData::btnWHInfo_Click);
    connect(addCommand(p, QStringLiteral("btnSelectHTGModel"),
                       QStringLiteral("Select He&ating Model"), 3480, top, 1935),
            &QPushButton::clicked, this, [this] { btnModelNum_Click(DetailUnit::Heating); });
    connect(addCommand(p, QStringLiteral("btnMiscModelData"),
                       QStringLiteral("Edit M&isc Model Data"), 3480, second, 1935),
            &QPushButton::clicked, this, &frmDetailModelData::btnMiscModelData_Click);
    connect(addCommand(p, QStringLiteral("btnMaterialCosts"),
                       QStringLiteral("Edit &Material Costs"), 5520, top, 1935),
            &QPushButton::clicked, this, &frmDetailModelData::btnMaterialCosts_Click);
    connect(addCommand(p, QStringLiteral("btnLaborCosts"), QStringLiteral("Edit &Labor Costs"),
                       5520, second, 1935),
            &QPushButton::clicked, this, &frmDetailModelData::btnLaborCosts_Click);
    // Only the two system buttons move with the widening. They end at 7560 + 1815 = 9375, which is
    // the right edge of the frame (120 + 9255), and so stay in line with it.
    connect(addCommand(p, QStringLiteral("btnNextSystem"), QStringLiteral("Next System >>"),
                       7560 + widening, top, 1815),
            &QPushButton::clicked, this, &frmDetailModelData::btnNextSystem_Click);
    connect(addCommand(p, QStringLiteral("btnPreviousSystem"), QStringLiteral("<< Previous System"),
                       7560 + widening, second, 1815),
            &QPushButton::clicked, this, &frmDetailModelData::btnPreviousSystem_Click);

    // The model-database and model buttons beside their boxes.
    const std::pair<const char*, const char*> picks[] = {
        {"btnCLGDB", "Click here to select a cooling database "},
        {"btnHTGDB", "Click here to select a heating database "},
        {"btnCLGModelNum", "Click here to select your cooling model for this system"},
        {"btnHTGModelNum", "Click here to select your heating model for this system"}};
    // These buttons are made by buildFrame, which therefore has to run before this method: the
    // pointers found by name are used directly, here and in the connections below.
    for (const auto& [name, tip] : picks) {
        auto* button = findChild<QToolButton*>(QString::fromLatin1(name));
        button->setToolTip(QString::fromLatin1(tip));
    }
    connect(findChild<QToolButton*>(QStringLiteral("btnCLGDB")), &QToolButton::clicked, this,
            [this] { btnDB_Click(DetailUnit::Cooling); });
    connect(findChild<QToolButton*>(QStringLiteral("btnHTGDB")), &QToolButton::clicked, this,
            [this] { btnDB_Click(DetailUnit::Heating); });
    connect(findChild<QToolButton*>(QStringLiteral("btnCLGModelNum")), &QToolButton::clicked, this,
            [this] { btnModelNum_Click(DetailUnit::Cooling); });
    connect(findChild<QToolButton*>(QStringLiteral("btnHTGModelNum")), &QToolButton::clicked, this,
            [this] { btnModelNum_Click(DetailUnit::Heating); });
}

void frmDetailModelData::showCaption()
{
    fraMain->setTitle(m_data.frameCaption());
}

void frmDetailModelData::showOpCostLists()
{
    // setCurrentIndex sends its signal before it returns, so the flag has to be up around both
    // calls. Without it, showing another system would go through TakeIntoJob as if the user had
    // chosen from the lists.
    m_showingLists = true;
    cmbCLGOpCostforSystem->setCurrentIndex(m_data.opCostSystem(DetailUnit::Cooling));
    cmbHTGOpCostforSystem->setCurrentIndex(m_data.opCostSystem(DetailUnit::Heating));
    m_showingLists = false;
}

void frmDetailModelData::Form_Load()
{
    gvDetailModelDataLoaded = true;
    SetHelpContextIDs(this);
    m_viewPort->InitViewPort();
    // The first showing of a system. The callbacks set in the constructor carry its texts, the
    // caption and the lists into the window.
    m_data.show(Rec::currentSystem());
}

// Leaves cancel as it came, so the window closes even when the working copy cannot be saved; the
// failure is only reported. A second call while closing does nothing.
void frmDetailModelData::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    if (m_closing)
        return;
    // Set before the save, so that a box left or a showJob during it finds the window closing and
    // returns at once.
    m_closing = true;
    // The box the user was in was taken as the window began to close, each
    // other box as it was left.
    SaveWorkingCopyReportingFailure(this);
    gvDetailModelDataLoaded = false;
}

void frmDetailModelData::followPriceChanges()
{
    // The equipment totals follow a price, quantity or model stored here; a
    // description or another text leaves them, and a Model row typed in the
    // summary, as they are.
    if (!m_data.takePricesChanged())
        return;
    // The totals come first, because the tax and the other figures of the job's prices follow from
    // them.
    RecomputeEquipmentTotals();
    TellOnceShown(WorkOutJobPrices());
}

void frmDetailModelData::showJob()
{
    if (m_closing)
        return;
    // The box being typed keeps what was typed (showText), and the figures
    // that follow it what it holds; another system's records are no longer
    // what was typed over.
    if (m_data.shownSystem() != Rec::currentSystem())
        forgetTyping();
    // Read before m_data.show, and after forgetTyping, so that a text typed for one system is not
    // carried into another.
    const QString typed = typedBox();
    m_data.show(Rec::currentSystem());
    // show has just filled m_data from the records, while the box on screen still holds the typed
    // text. Handing that text to edit brings the two together again, with the figures that depend
    // on it. An empty name means no box is being typed.
    if (const auto box = DetailBoxNamed(typed); box && !typed.isEmpty())
        m_data.edit(*box, boxTexts().at(typed));
}

void frmDetailModelData::boxEdited(const QString& name, const QString& text)
{
    // Only passes the text to m_data while the user types; the storing waits for boxLeft. A name
    // that is no DetailBox is passed over.
    if (const auto box = DetailBoxNamed(name))
        m_data.edit(*box, text);
}

void frmDetailModelData::boxLeft(const QString& name, bool typed)
{
    // While the window closes, nothing is stored from here any more: Form_Unload is already
    // saving, and a later store would miss that save.
    if (m_closing)
        return;
    if (const auto box = DetailBoxNamed(name)) {
        // What the box took is stored as it is left; the totals follow.
        m_data.leave(*box, typed);
        // Called after every leave of a known box; it returns at once when no price, quantity or
        // model changed.
        followPriceChanges();
    }
}

// Returns true when the key was used up here. Only the two model number boxes have keys of their
// own: Delete there takes out the whole model, not one character, and F10 opens the selection.
bool frmDetailModelData::boxKey(const QString& name, int key)
{
    const auto box = DetailBoxNamed(name);
    if (!box || (*box != DetailBox::txtCLGModelNum && *box != DetailBox::txtHTGModelNum))
        return false;
    const DetailUnit unit =
        *box == DetailBox::txtCLGModelNum ? DetailUnit::Cooling : DetailUnit::Heating;
    // The totals and prices are worked out within the same take as the deletion, so the job gets
    // both as one change.
    if (key == Qt::Key_Delete) {
        // Takes the unit's model out of the system.
        TakeIntoJob([&] {
            m_data.deleteModel(unit);
            followPriceChanges();
        });
        return true;
    }
    if (key == Qt::Key_F10) {
        btnModelNum_Click(unit);
        return true;
    }
    return false;
}

void frmDetailModelData::btnClose_Click()
{
    close();
}

void frmDetailModelData::btnNextSystem_Click()
{
    // Every open window that shows a system follows, this one too.
    ChangeCurrentSystem(Rec::steppedSystem(Rec::currentSystem(), 1));
}

void frmDetailModelData::btnPreviousSystem_Click()
{
    ChangeCurrentSystem(Rec::steppedSystem(Rec::currentSystem(), -1));
}

void frmDetailModelData::btnDB_Click(DetailUnit unit)
{
    // One take: the box typed and not left first, then the file chosen,
    // which is the job's at once (a choice made with the mouse).
    TakeIntoJob([&] {
        // Comes before the dialog, so what was typed is taken even when the user then chooses no
        // file and the lambda returns early.
        TakeTypedBox();
        const QString chosen = ChooseModelDatabaseFile(this, QStringLiteral("Open"));
        if (chosen.isEmpty())
            return;
        UserBox::Release(lineBox(
            nameOf(unit == DetailUnit::Cooling ? DetailBox::txtCLGDB : DetailBox::txtHTGDatabase)));
        m_data.chooseDatabase(unit, chosen);
    });
}

// Shared by the command buttons, the small buttons beside the model numbers and F10 in those
// boxes.
void frmDetailModelData::btnModelNum_Click(DetailUnit unit)
{
    // The box typed and not left is taken first: the selection shows the
    // records.
    TakeTypedBox();
    ShowModelSelection(unit == DetailUnit::Cooling ? SelectionKind::Cooling
                                                   : SelectionKind::Heating);
    // The focus moves on to the next thing to fill in: after the cooling model the heating model
    // number, after the heating model the first override of the price table.
    focusBox(nameOf(unit == DetailUnit::Cooling ? DetailBox::txtHTGModelNum
                                                : DetailBox::txtCLGDealerOverride));
}

void frmDetailModelData::btnWHInfo_Click()
{
    // Taken first, so that the window opened next finds the typed figure in the records and not
    // the one before it.
    TakeTypedBox();
    ShowWaterHeaterInformation();
}

void frmDetailModelData::btnMiscModelData_Click()
{
    TakeTypedBox();
    ShowMiscModelData();
}

void frmDetailModelData::btnMaterialCosts_Click()
{
    // The hook may be empty when nothing has been set for it; openAfterTake deals with that.
    openAfterTake(SummaryHooks().showMaterialCosts);
}

void frmDetailModelData::btnLaborCosts_Click()
{
    openAfterTake(SummaryHooks().showLaborCosts);
}

void frmDetailModelData::openAfterTake(const std::function<void()>& show)
{
    // The typed box is taken whether or not there is a window to open.
    TakeTypedBox();
    // Calling an empty std::function throws, so it is tested first and the user is told instead.
    if (show)
        show();
    else
        showNotAvailable();
}
