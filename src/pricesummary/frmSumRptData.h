#pragma once

#include "pricesummary/SummaryViewBase.h"

class QLabel;

// The prices-only view of the price summary: the sale prices, tax, profit and
// total above the current system's units. It keeps nothing of its own: every
// edit goes into the analysis view's box of the same name, whose handling
// recalculates, and this view copies the results back.
class frmSumRptData : public SummaryViewBase
{
    Q_OBJECT
public:
    explicit frmSumRptData(QWidget* parent = nullptr);
    ~frmSumRptData() override;

    // Copies the analysis view's texts into this view.
    void SetSystemQuotes();

    QLabel* Picture1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void boxTextChanged(SumBox which, const QString& text) override;
    void boxFocusOut(SumBox which) override;
    std::optional<DigitKeyEventFilter::Sign> numericKeyRule(SumBox which) const override;
    void command(const QString& name) override;
    void hideInfoClicked(bool ticked) override;

private:
    void buildTopFrame();

    bool m_closing = false;
};
