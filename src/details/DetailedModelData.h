#pragma once

#include "details/PriceChain.h"
#include "pricing/PricingRecords.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

// The detailed model data of one system as the texts of the detail window's
// boxes: the cooling and heating units' identification, capacities and
// operating costs, and the price rows of the cooling unit, the heating unit
// and the water heater. It shows a system's records and stores back into
// that system's records only the boxes the user changed, so that showing a
// system, stepping between systems and closing without edits leave every
// stored value as it was. The window only shows these texts and forwards
// events.

#define TALLIX_DETAIL_BOXES(X)                                                                     \
    X(txtCLGDB)                                                                                    \
    X(txtCLGModelNum)                                                                              \
    X(txtCLGModelQty)                                                                              \
    X(txtCLGModelDesc)                                                                             \
    X(txtCLGModelType)                                                                             \
    X(txtCLGCap)                                                                                   \
    X(txtCLGEFF)                                                                                   \
    X(txtCLGHeatingCapacity)                                                                       \
    X(txtAirHandler)                                                                               \
    X(txtCLGOpCostforSystem)                                                                       \
    X(txtCLGProposedOpCost)                                                                        \
    X(txtCLGOpCostSavings)                                                                         \
    X(txtHTGDatabase)                                                                              \
    X(txtHTGModelNum)                                                                              \
    X(txtHTGModelQty)                                                                              \
    X(txtHTGModelDesc)                                                                             \
    X(txtHTGModelType)                                                                             \
    X(txtHTGCap)                                                                                   \
    X(txtHTGEFF)                                                                                   \
    X(txtElecBackup)                                                                               \
    X(txtHTGOpCostforSystem)                                                                       \
    X(txtHTGProposedOpCost)                                                                        \
    X(txtHTGOpCostSavings)                                                                         \
    X(txtCLGDealerCost)                                                                            \
    X(txtCLGDealerOverride)                                                                        \
    X(txtCLGGrossMargin)                                                                           \
    X(txtCLGPriceMarkup)                                                                           \
    X(txtCLGListDiscount)                                                                          \
    X(txtCLGSalePrice)                                                                             \
    X(txtHTGModelCost)                                                                             \
    X(txtHTGDealerOverride)                                                                        \
    X(txtHTGGrossMargin)                                                                           \
    X(txtHTGPriceMarkup)                                                                           \
    X(txtHTGListDiscount)                                                                          \
    X(txtHTGSalesPrice)                                                                            \
    X(txtWHModelCost)                                                                              \
    X(txtWHDealerOverride)                                                                         \
    X(txtWHGrossMargin)                                                                            \
    X(txtWHPriceMarkup)                                                                            \
    X(txtWHListDiscount)                                                                           \
    X(txtWHSalesPrice)

enum class DetailBox
{
#define TALLIX_DETAIL_ENUM(name) name,
    TALLIX_DETAIL_BOXES(TALLIX_DETAIL_ENUM)
#undef TALLIX_DETAIL_ENUM
};
inline constexpr int kDetailBoxCount = 41;

// The control name of a box ("txtCLGDB"), and the box of a name.
QString DetailBoxName(DetailBox box);
std::optional<DetailBox> DetailBoxNamed(const QString& name);

// The three units priced in the window.
using DetailUnit = Rec::Unit;
inline constexpr int kDetailUnitCount = 3;

// The box of a unit's price measure, and the unit and measure of a price box.
DetailBox PriceBox(DetailUnit unit, PriceMeasure measure);
struct PriceCell
{
    DetailUnit unit;
    PriceMeasure measure;
};
std::optional<PriceCell> PriceCellOf(DetailBox box);

// The existing-cost, proposed-cost and savings boxes of the cooling and
// heating units.
bool IsOperatingCostBox(DetailBox box);

// Boxes that only show what the program fills in (model number and type,
// capacities, efficiencies, dealer costs).
bool IsReadOnlyDetailBox(DetailBox box);

class DetailedModelData
{
public:
    DetailedModelData();
    DetailedModelData(const DetailedModelData&) = delete;
    DetailedModelData& operator=(const DetailedModelData&) = delete;

    const QString& text(DetailBox box) const;
    // Called after a box's text changed (the window mirrors it).
    std::function<void(DetailBox)> onTextChanged;
    // Called after a system was shown (the caption and the combo boxes changed).
    std::function<void()> onShown;
    // Called after an operating-cost list changed its entry.
    std::function<void(DetailUnit)> onOpCostSystemChanged;

    // A value the user entered in a box: typed, pasted or from the help dialog.
    void edit(DetailBox box, const QString& text);
    // The focus left a box: its leave step (reformat, work out what follows).
    void leave(DetailBox box);

    // "Detailed Model Data for System N   ".
    const QString& frameCaption() const { return m_caption; }
    // The system shown (0 to 4).
    int shownSystem() const { return m_system; }

    // The entry (0 to 4) of a unit's operating-cost list: the system whose
    // existing cost is the baseline. Cooling and heating only.
    int opCostSystem(DetailUnit unit) const;
    // The user chose another entry: the box shows that system's existing
    // cost (what was typed for the system left is kept for it) and the
    // savings follow.
    void chooseOpCostSystem(DetailUnit unit, int system);

    // Fills every box from the records of a system (0 to 4).
    void show(int system);
    // Stores into the records of the system shown what the user changed
    // since the system was shown. Read-only boxes are never stored.
    void store();
    // Stores, then shows the current system again from the records (after
    // another window changed them).
    void refresh();
    // Stores, then shows the next (previous) system, wrapping 4 to 0 and 0
    // to 4; CurrentSystem and every open window that shows a system follow.
    void nextSystem();
    void previousSystem();
    // The Delete key in a model-number box: the unit's model is taken out of
    // the system shown and the equipment totals follow. Nothing happens for
    // a unit without a model.
    void deleteModel(DetailUnit unit);

    // The figures typed here, as the job's record of typed figures knows
    // them (TypedFigures.h): each unit's price row, and the cooling and
    // heating units' quantities.
    static int PricesKey(DetailUnit unit) { return static_cast<int>(unit); }
    static int QuantityKey(DetailUnit unit) { return 10 + static_cast<int>(unit); }
    // The figure of a box, if it is one.
    static std::optional<int> FigureKeyOf(DetailBox box);
    // Stores the figure `key` typed here (a unit's prices, or its quantity,
    // as leaving the box does), leaving the others as they are.
    void takeFigure(int key);
    // What storing the figure `key` puts into `project`.
    void putFigure(ProjectDocument& project, int key) const;

    // True when a price, quantity or model was changed in the records since
    // the last call (the equipment totals and the summary are to follow).
    bool takePricesChanged() { return std::exchange(m_pricesChanged, false); }

    PriceChain& chain(DetailUnit unit) { return m_chains[static_cast<std::size_t>(unit)]; }
    // The flag shared by the price rows: a price was edited and not yet
    // worked through.
    bool priceEdited() const { return m_priceEdited; }

private:
    void write(DetailBox box, const QString& text);
    bool changedSinceShown(DetailBox box) const;
    void markShown(DetailBox box);
    void showUnitPrices(DetailUnit unit);
    // Stores a unit's typed prices, when the job can take them; else the
    // unit keeps its prices, and the refusal is shown.
    void storeUnitPrices(DetailUnit unit);
    // Whether a unit's price row shows other than it showed when the system
    // was shown.
    bool pricesTyped(DetailUnit unit) const;
    // Puts into `project` the prices typed for the units of the system shown
    // that the job's record of typed figures does not hold (it puts those in
    // their order), as store() stores them, and derives the equipment totals
    // again when there were any.
    void putPricesTypedOutsideRecord(ProjectDocument& project) const;
    // Writes a unit's typed prices into `project`; false when its row shows
    // what it showed when the system was shown.
    bool writeUnitPrices(DetailUnit unit, ProjectDocument& project) const;
    // Why the job cannot take the prices typed here, with `more` (a new
    // quantity) made to it, or an empty text.
    QString refusedByJob(const std::function<void(ProjectDocument&)>& more = {}) const;
    void leaveQuantity(DetailUnit unit);
    void leaveOpCost(DetailBox box);
    void stepSystem(int delta);

    std::array<QString, kDetailBoxCount> m_text;
    // What each box showed when the system was shown: only boxes that differ
    // from it are stored.
    std::array<QString, kDetailBoxCount> m_shown;
    // What each box held when it was last shown or left with an amount it
    // could take: a refused amount gives way to it.
    std::array<QString, kDetailBoxCount> m_accepted;
    std::array<int, 2> m_opCostSystem{};
    std::array<int, 2> m_shownOpCostSystem{};
    // The quantities the money boxes are line totals of.
    std::array<qint16, kDetailUnitCount> m_shownQty{};
    bool m_priceEdited = false;
    std::array<PriceChain, kDetailUnitCount> m_chains;
    QString m_caption;
    int m_system = 0;
    int m_showing = 0;
    bool m_pricesChanged = false;
};
