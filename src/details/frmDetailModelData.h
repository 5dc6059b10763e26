#pragma once

#include "details/DetailedModelData.h"
#include "details/EquipmentWindow.h"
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
// operating costs. It shows the current system and stores into it each box
// the user typed into as it is left; a unit's price, quantity or model
// stored derives the equipment totals again. Closing takes the box the user
// is in and saves the project into its working copy.
class frmDetailModelData : public EquipmentWindow
{
    Q_OBJECT
public:
    explicit frmDetailModelData(QWidget* parent = nullptr);
    ~frmDetailModelData() override;

    // Shows the current system as the job holds it.
    void showJob() override;

    DetailedModelData& data() { return m_data; }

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
    // Derives the equipment totals and works out the job's figures after a
    // unit's price, quantity or model was stored, within the take that
    // stored it; the note of the job's "Profit (%)" is told once every
    // window shows the job.
    void followPriceChanges();

    // Takes the box typed and not left, then opens another window through
    // its hook.
    void openAfterTake(const std::function<void()>& show);

    DetailedModelData m_data;
    QGroupBox* fraMain = nullptr;
    QFrame* TotalPanel = nullptr;
    QComboBox* cmbCLGOpCostforSystem = nullptr;
    QComboBox* cmbHTGOpCostforSystem = nullptr;
    bool m_closing = false;
    bool m_showingLists = false;
};
