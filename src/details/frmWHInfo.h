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
// operating costs. It shows the current system and stores into it each box
// the user typed into as it is left; a new cost, price or quantity derives
// the equipment totals and works out the job's figures at once. Closing
// takes the box the user is in and saves the project into its working copy.
class frmWHInfo : public EquipmentWindow
{
    Q_OBJECT
public:
    explicit frmWHInfo(QWidget* parent = nullptr);
    ~frmWHInfo() override;

    // Shows the current system as the job holds it.
    void showJob() override;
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
    // Derives the equipment totals and works out the job's figures after a
    // price, quantity or model changed, within the take that changed it; the
    // note of the job's "Profit (%)" is told once every window shows the
    // job.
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
