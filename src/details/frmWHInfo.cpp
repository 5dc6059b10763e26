#include "details/frmWHInfo.h"

#include "details/DetailWindows.h"
#include "details/WaterHeaterData.h"
#include "dialogs/ModelDatabaseDialog.h"
#include "dialogs/WorkingCopySave.h"
#include "equipment/ModelQueries.h"
#include "equipment/ModelSelection.h"
#include "pricing/PricingFormulas.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/ModelClearing.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "settings/Globals.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "ui/ViewPort.h"
#include "ui/WindowPlacement.h"
#include "values/Values.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <utility>

bool gvWHInfoLoaded = false;

namespace {
constexpr int kHeaterRowTop = 120;
constexpr int kHeaterRowPitch = 315;
// The boxes of a full row, of a pair of boxes side by side, and the
// existing operating cost's box beside its system list.
constexpr int kHeaterRowBox = 2520;
constexpr int kHeaterPairBox = 1380;
constexpr int kHeaterExistingBox = 1920;

int rowY(int row)
{
    return kHeaterRowTop + row * kHeaterRowPitch;
}

const QString kQuantity = QStringLiteral("txtWHModelQty");
const QString kModelNumber = QStringLiteral("txtWHModelNum");
const QString kExisting = QStringLiteral("txtWHOpCostforSystem");
const QString kProposed = QStringLiteral("txtWHProposedOpCost");
const QString kSavingsBox = QStringLiteral("txtWHOpCostSavings");
const QString kCost = QStringLiteral("txtCost");
const QString kPrice = QStringLiteral("txtPrice");
} // namespace

frmWHInfo::frmWHInfo(QWidget* parent)
    : EquipmentWindow(QStringLiteral("DataPanel"), 5400, 6600, parent)
{
    setObjectName(QStringLiteral("frmWHInfo"));
    setWindowTitle(QStringLiteral("Water Heater Information"));
    QFrame* p = panel();
    // The boxes widen to show their figures whole; each box of a pair by
    // half as much as a full row's, so that the right edges stay in line.
    const int widening = figureWidening();
    const int half = widening / 2;
    widenContent(widening);

    struct Row
    {
        const char* label;
        const char* box;
        const char* button;
        bool readOnly;
    };
    const Row rows[] = {
        {"WH Database:", "txtWHDatabase", "btnWHDatabase", false},
        {"WH Model Num:", "txtWHModelNum", "btnWHModelNum", false},
        {"WH Model Qty:", "txtWHModelQty", "btnWHModelQty", false},
        {"Model Description:", "txtWHModelDesc", "btnWHModelDesc", false},
        {"Model Type:", "txtWHModelType", nullptr, true},
        {"Storage Volume:", "txtWHStorVol", nullptr, true},
        {"Efficiency:", "txtWHEFF", nullptr, true},
        {"Fuel Type:", "txtWHFuelType", "btnWHFuelType", false},
    };
    int row = 0;
    for (const Row& r : rows) {
        addLabel(p, QString::fromLatin1(r.label), 120, rowY(row), 2160);
        addBox(p, QString::fromLatin1(r.box), 2280, rowY(row), kHeaterRowBox + widening,
               r.readOnly);
        if (r.button)
            addHelpButton(p, QString::fromLatin1(r.button), 4785 + widening, rowY(row));
        ++row;
    }
    // Pairs of boxes side by side.
    struct Pair
    {
        const char* label;
        const char* box;
        const char* button;
    };
    const Pair pairs[3][2] = {
        {{"Cost:", "txtCost", "btnCost"}, {"Price:", "txtPrice", "btnPrice"}},
        {{"Height:", "txtWHHT", "btnWHHT"}, {"Length:", "txtWHLen", "btnWHLen"}},
        {{"Width:", "txtWHWID", "btnWHWID"}, {"Weight:", "txtWHWT", "btnWHWT"}},
    };
    for (const auto& pair : pairs) {
        for (int side = 0; side < 2; ++side) {
            const int left = side == 0 ? 120 : 2700 + half;
            addLabel(p, QString::fromLatin1(pair[side].label), left, rowY(row), 720);
            QLineEdit* box = addBox(p, QString::fromLatin1(pair[side].box), left + 720, rowY(row),
                                    kHeaterPairBox + half);
            addHelpButton(p, QString::fromLatin1(pair[side].button), left + 2085 + half, rowY(row));
            if (row == 8)
                box->setAlignment(Qt::AlignRight);
        }
        ++row;
    }
    const Row more[] = {
        {"Parts Warranty:", "txtWHParts", "btnWHParts", false},
        {"Labor Warranty:", "txtWHLabor", "btnWHLabor", false},
        {"Operating Cost for System:", "txtWHOpCostforSystem", "btnWHOpCostforSystem", false},
        {"Proposed Operating Cost:", "txtWHProposedOpCost", "btnWHProposedOpCost", false},
        {"Operating Cost Savings:", "txtWHOpCostSavings", "btnWHOpCostSavings", false},
    };
    for (const Row& r : more) {
        const bool existing = QLatin1String(r.box) == kExisting;
        addLabel(p, QString::fromLatin1(r.label), 120, rowY(row), 2160);
        // The system list comes before the cost it chooses, in the Tab order too.
        if (existing) {
            cmbWHOpCostforSystem = new QComboBox(p);
            cmbWHOpCostforSystem->setObjectName(QStringLiteral("cmbWHOpCostforSystem"));
            cmbWHOpCostforSystem->addItems({QStringLiteral("1"), QStringLiteral("2"),
                                            QStringLiteral("3"), QStringLiteral("4"),
                                            QStringLiteral("5")});
            Twips::place(cmbWHOpCostforSystem, 2280, rowY(row), 600, 285);
            connect(cmbWHOpCostforSystem, &QComboBox::currentIndexChanged, this, [this](int index) {
                if (!m_showing && index >= 0)
                    TakeIntoJob([&] { cmbWHOpCostforSystem_Click(index); });
            });
        }
        QLineEdit* box = addBox(p, QString::fromLatin1(r.box), existing ? 2880 : 2280, rowY(row),
                                (existing ? kHeaterExistingBox : kHeaterRowBox) + widening);
        addHelpButton(p, QString::fromLatin1(r.button), 4785 + widening, rowY(row));
        if (QLatin1String(r.box).contains(QLatin1String("OpCost"))) {
            box->setAlignment(Qt::AlignRight);
            InstallDigitKeyFilter(box);
        }
        ++row;
    }
    InstallDigitKeyFilter(lineBox(kQuantity));

    addLabel(p, QStringLiteral("Notes:"), 120, rowY(row), 1200);
    addHelpButton(p, QStringLiteral("btnWHNotes"), 2040, rowY(row));
    addNotes(p, QStringLiteral("txtWHNotes"), 2280, rowY(row), 2760 + widening, 660);
    chkWHProvidesHeat = new QCheckBox(QStringLiteral("Used for both Hot Water and Space Heat"), p);
    chkWHProvidesHeat->setObjectName(QStringLiteral("chkWHProvidesHeat"));
    Twips::place(chkWHProvidesHeat, 120, 5850, 4800 + widening, 285);
    // A choice made with the mouse is the job's at once.
    connect(chkWHProvidesHeat, &QCheckBox::clicked, this, [this](bool checked) {
        TakeIntoJob([&] { Rec::wh(m_system).WHIsHydroAirComponent = checked ? 1 : 0; });
    });
    connect(
        addCommand(p, QStringLiteral("btnClose"), QStringLiteral("&Close"), 120, 6180, 2100, 360),
        &QPushButton::clicked, this, &frmWHInfo::btnClose_Click);
    connect(addCommand(p, QStringLiteral("btnSelectWHModel"),
                       QStringLiteral("&Select Water Heater"), 2580 + widening, 6180, 2460, 360),
            &QPushButton::clicked, this, &frmWHInfo::btnWHModelNum_Click);
    connect(findChild<QToolButton*>(QStringLiteral("btnWHModelNum")), &QToolButton::clicked, this,
            &frmWHInfo::btnWHModelNum_Click);
    connect(findChild<QToolButton*>(QStringLiteral("btnWHDatabase")), &QToolButton::clicked, this,
            &frmWHInfo::btnWHDatabase_Click);
    findChild<QToolButton*>(QStringLiteral("btnWHDatabase"))
        ->setToolTip(QStringLiteral("Click here to select a water heater database"));
    findChild<QToolButton*>(QStringLiteral("btnWHModelNum"))
        ->setToolTip(QStringLiteral("Click here to select your water heater for this system"));

    passFocus(QStringLiteral("txtWHModelType"), QStringLiteral("txtWHModelDesc"));
    passFocus(QStringLiteral("txtWHStorVol"), QStringLiteral("txtWHModelDesc"));
    passFocus(QStringLiteral("txtWHEFF"), QStringLiteral("txtWHFuelType"));

    attachPopupBand(p, QStringLiteral("Project"));
    KeepBoxesWithinFields(this, WaterHeaterFields());
    finishWiring(WaterHeaterHelp(), WaterHeaterKeyMap());
}

frmWHInfo::~frmWHInfo()
{
    gvWHInfoLoaded = false;
}

int frmWHInfo::figureWidening() const
{
    // The cost and the price stand in a pair; the operating costs (the
    // existing one beside its system list, the narrowest) and the quantity
    // in full rows.
    const QString largest = LargestAmountText();
    const int pair = wideningToShow(largest, kHeaterPairBox);
    const int row = std::max(wideningToShow(largest, kHeaterExistingBox),
                             wideningToShow(WidestUnitQuantityText(), kHeaterRowBox));
    return 2 * std::max({0, pair, (row + 1) / 2});
}

void frmWHInfo::Form_Load()
{
    gvWHInfoLoaded = true;
    m_viewPort->InitViewPort();
    SetHelpContextIDs(this);
    show(Rec::currentSystem());
}

void frmWHInfo::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    if (m_closing)
        return;
    m_closing = true;
    BusyCursor();
    // The box the user was in was taken as the window began to close, each
    // other box as it was left.
    SaveWorkingCopyReportingFailure(this);
    gvWHInfoLoaded = false;
    NormalCursor();
}

void frmWHInfo::followPriceChanges()
{
    if (!std::exchange(m_pricesChanged, false))
        return;
    RecomputeEquipmentTotals();
    TellOnceShown(WorkOutJobPrices());
}

void frmWHInfo::show(int system)
{
    // The job shown again leaves the box being typed as it is; another
    // system's records are no longer what was typed over.
    if (system != m_system)
        forgetTyping();
    m_showing = true;
    m_system = system < 0 || system >= NumberOfSystems ? 0 : system;
    setWindowTitle(QStringLiteral("Water Heater Information for System %1").arg(m_system + 1));
    m_shown = ShowRecordFields(WaterHeaterFields(), m_system);
    for (const auto& [box, text] : m_shown)
        showText(box, text);
    m_shownQuantity = QString::number(Rec::wh(m_system).ModelQty);
    showText(kQuantity, m_shownQuantity);
    m_shownCosts = ShowOperatingCosts(OperatingCostUnit::WaterHeater, m_system);
    m_baseline = m_shownCosts.baseline;
    cmbWHOpCostforSystem->setCurrentIndex(m_baseline);
    showText(kExisting, m_shownCosts.existing);
    showText(kProposed, m_shownCosts.proposed);
    showText(kSavingsBox, m_shownCosts.savings);
    chkWHProvidesHeat->setChecked(Rec::wh(m_system).WHIsHydroAirComponent == 1);
    m_accepted = m_shown;
    m_accepted[kExisting] = m_shownCosts.existing;
    m_accepted[kProposed] = m_shownCosts.proposed;
    m_accepted[kSavingsBox] = m_shownCosts.savings;
    m_showing = false;
}

OperatingCostTexts frmWHInfo::operatingCosts() const
{
    return {cmbWHOpCostforSystem->currentIndex(), boxText(kExisting), boxText(kProposed),
            boxText(kSavingsBox)};
}

void frmWHInfo::takeBoxes(const QStringList& names)
{
    const FieldTexts now = boxTexts();
    StoreChangedFields(WaterHeaterFields(), m_system, m_shown, now,
                       [&names](const QString& box) { return names.contains(box); });
    for (const QString& name : names) {
        if (m_shown.count(name))
            m_shown[name] = now.at(name);
    }
}

void frmWHInfo::takeOperatingCosts()
{
    const OperatingCostTexts costs = operatingCosts();
    StoreOperatingCosts(OperatingCostUnit::WaterHeater, m_system, m_shownCosts, costs);
    m_shownCosts = costs;
    m_baseline = costs.baseline;
}

void frmWHInfo::showJob()
{
    if (!m_closing)
        show(Rec::currentSystem());
}

void frmWHInfo::leaveQuantity(bool typed)
{
    const QString text = boxText(kQuantity);
    const std::optional<double> number = ParseNumberText(text);
    // A quantity the water heater cannot hold is refused aloud; the box shows
    // the quantity it had.
    if (number && (typed || text != m_shownQuantity) &&
        ShowRefusal(RefusedWaterHeaterQuantity(m_system, *number, boxText(kCost), boxText(kPrice)),
                    this)) {
        showText(kQuantity, m_shownQuantity);
        return;
    }
    const QString whole = WholeNumberText(text);
    showText(kQuantity, whole);
    if (!typed && whole == m_shownQuantity)
        return;
    // So is one that takes a row or a total of the job beyond it.
    const auto quantity = static_cast<qint16>(ParseNumberText(whole).value_or(0));
    if (const QString refusal = RefusedUnitChange([this, quantity](ProjectDocument& job) {
            job.WHModelData[static_cast<std::size_t>(m_system)].ModelQty = quantity;
        });
        !refusal.isEmpty()) {
        showText(kQuantity, m_shownQuantity);
        ShowRefusal(refusal, QStringLiteral("  The water heater keeps its quantity."), this);
        return;
    }
    // Typed again as it stood, the quantity still brings the equipment
    // totals back to the units.
    ApplyWaterHeaterQuantity(m_system, quantity);
    m_shownQuantity = whole;
    m_pricesChanged = true;
}

void frmWHInfo::putTypedPrices(ProjectDocument& job) const
{
    PutWaterHeaterPrices(job, m_system, m_shown, boxTexts());
}

void frmWHInfo::leaveModelNumber()
{
    // Emptying the model number takes the water heater out of the system.
    // It counts when the box is left, so retyping a number does not wipe
    // the record on the way.
    if (!boxText(kModelNumber).trimmed().isEmpty() || Rec::wh(m_system).ModelNum.isBlank())
        return;
    ClearWaterHeaterModel(m_system);
    m_pricesChanged = true;
    followPriceChanges();
}

void frmWHInfo::showOperatingCostSavings()
{
    for (const QString& name : {kExisting, kProposed})
        showText(name, OperatingCostOrZero(boxText(name)));
    showText(kSavingsBox, OperatingCostSavingsText(boxText(kExisting), boxText(kProposed)));
    for (const QString& name : {kExisting, kProposed, kSavingsBox})
        m_accepted[name] = boxText(name);
}

void frmWHInfo::boxEdited(const QString& name, const QString& text)
{
    // Each box is taken as it is left.
    Q_UNUSED(name);
    Q_UNUSED(text);
}

void frmWHInfo::boxLeft(const QString& name, bool typed)
{
    if (m_closing)
        return;
    // Text that is no number is never read as one: it is refused, the box
    // shows what it had, and nothing of it is taken.
    if (WaterHeaterFigureBox(name) &&
        putBackUnlessNumber(name, name == kQuantity ? m_shownQuantity : m_accepted[name],
                            WaterHeaterFigureKept(name)))
        return;
    if (name == kQuantity) {
        leaveQuantity(typed);
        followPriceChanges();
    } else if (name == kModelNumber) {
        leaveModelNumber();
        if (typed && !boxText(kModelNumber).trimmed().isEmpty())
            takeBoxes({name});
    } else if (name == kExisting || name == kProposed || name == kSavingsBox) {
        // An amount beyond the largest gives way to the one the box last held.
        if (ShowRefusal(RefusedOperatingCost(boxText(name)), this))
            showText(name, m_accepted[name]);
        showText(name, OperatingCostText(boxText(name)));
        m_accepted[name] = boxText(name);
        if (name != kSavingsBox)
            showOperatingCostSavings();
        if (typed)
            takeOperatingCosts();
    } else if (name == kPrice || name == kCost) {
        if ((name == kPrice &&
             ShowRefusal(RefusedWaterHeaterPrice(m_system, boxText(kCost), boxText(name)), this)) ||
            (name == kCost && ShowRefusal(RefusedWaterHeaterCost(m_system, boxText(name)), this))) {
            // The amount the box last held.
            showText(name, m_accepted[name]);
            return;
        }
        showText(name, WaterHeaterLeaveText(name, boxText(name)));
        // Nor is a cost or price that takes a row or a total of the job
        // beyond the largest amount.
        if (typed || boxText(name) != m_accepted[name]) {
            if (const QString refusal =
                    RefusedUnitChange([this](ProjectDocument& job) { putTypedPrices(job); });
                !refusal.isEmpty()) {
                showText(name, m_accepted[name]);
                ShowRefusal(refusal,
                            name == kPrice ? QStringLiteral("  The sale price is kept.")
                                           : QStringLiteral("  The dealer cost is kept."),
                            this);
                return;
            }
        }
        m_accepted[name] = boxText(name);
        // The job can take the cost and price shown (tried above): they are
        // taken. Typed again as they stood, they still bring the equipment
        // totals back to the units.
        if (typed) {
            takeBoxes({kCost, kPrice});
            m_pricesChanged = true;
            followPriceChanges();
        }
    } else if (lineBox(name)) {
        showText(name, WaterHeaterLeaveText(name, boxText(name)));
        m_accepted[name] = boxText(name);
        if (typed)
            takeBoxes({name});
    } else if (typed) {
        takeBoxes({name});
    }
}

void frmWHInfo::cmbWHOpCostforSystem_Click(int system)
{
    // An existing cost typed for the system left is kept for that system.
    if (boxText(kExisting) != m_shownCosts.existing)
        StoreExistingOperatingCost(OperatingCostUnit::WaterHeater, m_baseline, boxText(kExisting));
    m_baseline = system;
    m_shownCosts.existing = ExistingOperatingCostText(OperatingCostUnit::WaterHeater, system);
    m_accepted[kExisting] = m_shownCosts.existing;
    showText(kExisting, m_shownCosts.existing);
    // A choice made with the mouse is the job's at once.
    boxLeft(kExisting, true);
}

void frmWHInfo::btnClose_Click()
{
    close();
}

void frmWHInfo::btnWHModelNum_Click()
{
    // The box typed and not left is taken first: the selection shows the
    // records.
    TakeTypedBox();
    ShowModelSelection(SelectionKind::WaterHeater);
    focusBox(QStringLiteral("txtWHHT"));
}

void frmWHInfo::btnWHDatabase_Click()
{
    // One take: the box typed and not left first, then the file chosen,
    // which is the job's at once (a choice made with the mouse); the focus
    // the command moves to the database's box leaves no other box.
    TakeIntoJob([&] {
        TakeTypedBox();
        const QString chosen = ChooseModelDatabaseFile(this, QStringLiteral("Open"));
        if (!chosen.isEmpty()) {
            UserBox::Release(lineBox(QStringLiteral("txtWHDatabase")));
            showText(QStringLiteral("txtWHDatabase"), chosen);
            takeBoxes({QStringLiteral("txtWHDatabase")});
        }
        focusBox(QStringLiteral("txtWHDatabase"));
    });
}
