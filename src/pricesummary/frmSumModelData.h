#pragma once

#include "pricesummary/PriceSummary.h"
#include "pricesummary/SummaryViewBase.h"

class QLabel;

// The analysis view of the price summary: the project's price grid above the
// current system's cooling and heating units. It shows the pricing engine
// (PriceSummary) and forwards the events of its boxes to it.
class frmSumModelData : public SummaryViewBase
{
    Q_OBJECT
public:
    explicit frmSumModelData(QWidget* parent = nullptr);
    ~frmSumModelData() override;

    PriceSummary& sheet() { return m_sheet; }

    // Both views show the job's figures and the current system's units.
    void showJob() override;

    // Command handlers (the prices-only view runs some of them too).
    void btnNextSystem_Click();
    void btnPreviousSystem_Click();
    void btnModelNum_Click(bool cooling);
    // The model command's work without its focus move: opens the model
    // selection window (title: its caption, or empty for its own). False,
    // with nothing shown, when no selection window is connected.
    bool SelectModel(bool cooling, const QString& title);
    void btnDB_Click(bool cooling);
    void chkHideInfo_Click();

    QLabel* lblLabor = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void boxTextChanged(SumBox which, const QString& text) override;
    void boxFocusOut(SumBox which) override;
    std::optional<DigitKeyEventFilter::Sign> numericKeyRule(SumBox which) const override;
    void command(const QString& name) override;
    void hideInfoClicked(bool ticked) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopFrame();
    void showCaptions();
    void openOther(const std::function<void()>& show);

    PriceSummary m_sheet;
    bool m_closing = false;
};
