#pragma once

#include "details/EquipmentWindow.h"
#include "details/OperatingCosts.h"
#include "details/RecordFields.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
struct ProjectDocument;

// True while the water-heater window is loaded.
extern bool gvWHInfoLoaded;

// "Water Heater Information": the water heater of one system, its model
// data, its dealer cost and sale price for one unit, its quantity and its
// operating costs. It stores into the system it shows only what the user
// changed; a new quantity derives the equipment totals, the tax and the
// total list price at once. Closing stores, refreshes the price summary and
// the detailed model data window and saves the project into its working
// copy.
class frmWHInfo : public EquipmentWindow
{
    Q_OBJECT
public:
    explicit frmWHInfo(QWidget* parent = nullptr);
    ~frmWHInfo() override;

    // Takes the box the user is in, as leaving it would; every other box was
    // taken as it was left.
    void WriteBackFields() override;
    WriteBackRank writeBackRank() const override { return WriteBackRank::WaterHeater; }
    // Shows the current system from the records (model selection calls it
    // when it closes).
    void SetWHModelInfo();
    int shownSystem() const { return m_system; }

    QComboBox* cmbWHOpCostforSystem = nullptr;
    QCheckBox* chkWHProvidesHeat = nullptr;

    // Handlers.
    void btnClose_Click();
    void btnWHModelNum_Click();
    void btnWHDatabase_Click();
    void cmbWHOpCostforSystem_Click(int system);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void boxEdited(const QString& name, const QString& text) override;
    void boxLeft(const QString& name, bool typed) override;

private:
    // How many twips wider than designed the full rows' boxes are, so that
    // every box shows its largest figure whole: twice as much as each box of
    // a pair (an even number).
    int figureWidening() const;
    void show(int system);
    // Takes the named boxes' texts into the water heater's record.
    void takeBoxes(const QStringList& names);
    void takeOperatingCosts();
    void leaveQuantity(bool typed);
    void leaveModelNumber();
    void showOperatingCostSavings();
    // Derives the equipment totals and refreshes the summary after a price,
    // quantity or model changed.
    void followPriceChanges();
    OperatingCostTexts operatingCosts() const;
    // Puts the cost and price typed here and not stored yet into `job`.
    void putTypedPrices(ProjectDocument& job) const;

    FieldTexts m_shown;
    // What each box held when it was last shown or left with an amount it
    // could take: a refused amount gives way to it.
    FieldTexts m_accepted;
    // The operating costs as shown from the records; m_baseline is the
    // system the list shows now.
    OperatingCostTexts m_shownCosts;
    int m_baseline = 0;
    QString m_shownQuantity;
    int m_system = 0;
    bool m_pricesChanged = false;
    bool m_showing = false;
    bool m_closing = false;
};
