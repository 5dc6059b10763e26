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
// and the water heater. It shows a system's records and takes each box the
// user typed into into that system's records as the box is left, so that
// showing a system, stepping between systems and closing without edits
// leave every stored value as it was. The window only shows these texts and
// forwards events.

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
    // Called when a box left held text that is no number: it shows what it
    // held before (onTextChanged told it), and nothing of it was taken.
    std::function<void()> onPutBack;

    // A value the user entered in a box: typed, pasted or from the help dialog.
    void edit(DetailBox box, const QString& text);
    // The focus left a box: its leave step (reformat, work out what follows),
    // and a box the user typed into since it was shown or last left (`typed`)
    // is taken into the records of the system shown, even when it shows what
    // it showed. What the job refuses is not taken: the box shows what it
    // had, and nothing else changes.
    void leave(DetailBox box, bool typed);

    // "Detailed Model Data for System N   ".
    const QString& frameCaption() const { return m_caption; }
    // The system shown (0 to 4).
    int shownSystem() const { return m_system; }

    // The entry (0 to 4) of a unit's operating-cost list: the system whose
    // existing cost is the baseline. Cooling and heating only.
    int opCostSystem(DetailUnit unit) const;
    // The user chose another entry: the box shows that system's existing
    // cost and the savings follow; the choice is taken into the job at once.
    void chooseOpCostSystem(DetailUnit unit, int system);

    // Fills every box from the records of a system (0 to 4).
    void show(int system);
    // A model database chosen with the file dialog for the cooling or
    // heating unit: shown in its box and the job's at once.
    void chooseDatabase(DetailUnit unit, const QString& path);
    // The Delete key in a model-number box: the unit's model is taken out of
    // the system shown and the equipment totals follow. Nothing happens for
    // a unit without a model.
    void deleteModel(DetailUnit unit);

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
    // Takes a unit's price row into the job as its box is left: what it
    // shows is stored, and the equipment totals follow the unit even when
    // the row shows what it showed (a Model row typed in the summary gives
    // way to the units again). Prices the job cannot take are refused
    // aloud; the unit keeps its prices.
    void takeUnitPrices(DetailUnit unit);
    // Writes a unit's price row into `project` where it shows other than it
    // showed when the system was shown.
    void writeUnitPrices(DetailUnit unit, ProjectDocument& project) const;
    // Takes a text of the unit records (a description, a database, the air
    // handler, the electric backup) as its box is left.
    void takeText(DetailBox box);
    // Takes the operating costs of the cooling and heating units as shown.
    void takeOperatingCosts();
    void leaveQuantity(DetailUnit unit, bool typed);
    void leaveOpCost(DetailBox box);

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
