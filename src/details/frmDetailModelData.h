#pragma once

#include "details/DetailedModelData.h"
#include "details/EquipmentWindow.h"
#include "pricing/EquipmentTotals.h"
#include "ui/BoxWidths.h"

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;

// True while the detailed model data window is loaded.
extern bool gvDetailModelDataLoaded;

// "Detailed Model Data": one system's cooling unit, heating unit and water
// heater priced in detail (dealer cost, override, margin, mark-up, list
// discount, sale price), with the cooling and heating units' model data and
// operating costs. It shows the system that was current when it opened or
// that its system buttons chose, and stores into that system what the user
// changed there. Closing stores, derives the equipment totals again,
// refreshes the price summary and saves the project into its working copy.
class frmDetailModelData : public EquipmentWindow
{
    Q_OBJECT
public:
    explicit frmDetailModelData(QWidget* parent = nullptr);
    ~frmDetailModelData() override;

    // Takes the box the user is in, as leaving it would; every other box was
    // taken as it was left.
    void WriteBackFields() override;
    WriteBackRank writeBackRank() const override { return WriteBackRank::UnitDetails; }
    // What the window's own commands run first: the box typed and not left,
    // in this window or another, is taken.
    void GetDetailedModelData() { TakeTypedBox(); }
    // Shows the current system from the records; other windows call it
    // after they changed the records.
    void SetDetailedModelData();

    DetailedModelData& data() { return m_data; }
    QComboBox* opCostList(DetailUnit unit) const;

    // Handlers.
    void btnClose_Click();
    void btnNextSystem_Click();
    void btnPreviousSystem_Click();
    void btnModelNum_Click(DetailUnit unit);
    void btnDB_Click(DetailUnit unit);
    void btnWHInfo_Click();
    void btnMiscModelData_Click();
    void btnMaterialCosts_Click();
    void btnLaborCosts_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void boxEdited(const QString& name, const QString& text) override;
    void boxLeft(const QString& name, bool typed) override;
    bool boxKey(const QString& name, int key) override;

private:
    // The price table's columns, its money columns widened to show the
    // largest amount whole; the window widens by as much as they do, the
    // frame's heating half and the system commands keeping to its right edge.
    WidenedColumns priceColumns();
    // How much the boxes of the frame's halves widen to show the largest
    // operating cost and quantity whole.
    int unitColumnWidening() const;
    // The frame, the table and the commands of a window widened that many
    // twips.
    void buildFrame(int widening, int unitWidening);
    void buildPriceTable(const WidenedColumns& columns, int widening);
    void buildCommands(int widening);
    void showCaption();
    void showOpCostLists();
    // Derives the equipment totals and refreshes the summary after the
    // records changed (changed: also values the summary shows).
    void followChanges(bool changed);
    // Runs `store`, counts the project changed when it changed it, and
    // follows what it changed (followChanges).
    void storeAndFollow(const std::function<void()>& store);

    // Takes the box typed and not left, then opens another window through
    // its hook.
    void storeAndOpen(const std::function<void()>& show);

    DetailedModelData m_data;
    QGroupBox* fraMain = nullptr;
    QFrame* TotalPanel = nullptr;
    QComboBox* cmbCLGOpCostforSystem = nullptr;
    QComboBox* cmbHTGOpCostforSystem = nullptr;
    // What the units' prices added up to when the window opened or last
    // derived the equipment totals: totals typed into the summary's model
    // row stay until a unit changes.
    EquipmentTotals m_unitTotals;
    bool m_closing = false;
    bool m_showingLists = false;
};
