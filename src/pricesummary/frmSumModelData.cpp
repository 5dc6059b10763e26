#include "pricesummary/frmSumModelData.h"

#include "ui/HelpContext.h"
#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/BoxWidths.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "values/Values.h"
#include "dialogs/ModelDatabaseDialog.h"
#include "dialogs/WorkingCopySave.h"
#include "pricing/PriceLimits.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "pricesummary/SummaryWindowFrame.h"
#include "pricesummary/frmSumRptData.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

frmSumModelData::frmSumModelData(QWidget* parent) : SummaryViewBase(SummaryView::Analysis, parent)
{
    setObjectName(QStringLiteral("frmSumModelData"));
    setPlacementSection(QStringLiteral("frmSumModelData"), PlacementRestore::PositionOnly);
    buildFrame(6375);
    buildTopFrame();
    buildBottomFrame(3360, 5520);

    // The tax row's two boxes lie outside the view port, hidden.
    makeBox(SumBox::txtTaxDealerCost, this, 0, 0, 1215, false)->hide();
    makeBox(SumBox::txtTaxDealerOverride, this, 0, 0, 1215, false)->hide();
    box(SumBox::txtTaxDealerCost)->setEnabled(false);
    box(SumBox::txtTaxDealerOverride)->setEnabled(false);

    m_sheet.onTextChanged = [this](SumBox which) { mirrorText(which, m_sheet.text(which)); };
    m_sheet.onCaptionsChanged = [this] { showCaptions(); };
    m_sheet.onPutBack = [](SumBox) { UserBox::PutBack(); };
    for (int i = 0; i < kSumBoxCount; ++i)
        mirrorText(static_cast<SumBox>(i), m_sheet.text(static_cast<SumBox>(i)));
    showCaptions();

    // Tab order: the editable grid row by row, the totals, then the models.
    std::vector<QWidget*> order;
    for (int r = RowModel; r <= RowLabor; ++r) {
        for (int f = FieldDealerOverride; f <= FieldSalePrice; ++f)
            order.push_back(box(GridBox(r, f)));
    }
    for (SumBox which :
         {SumBox::txtTotalDealerOverride, SumBox::txtTotalGrossMargin, SumBox::txtTotalSalePrice})
        order.push_back(box(which));
    appendModelTabOrder(order);
    order.push_back(box(SumBox::txtTaxPercentage));
    setTabOrderList(order);
    finishWiring();

    // When the window gets the focus (also as a child of the main window,
    // whose own activation it does not see) the labour row's caption follows
    // a tax choice made in another window meanwhile.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (isFormLoaded() && now && isAncestorOf(now) && !(before && isAncestorOf(before)))
            m_sheet.SetLaborTaxCaption();
    });
}

frmSumModelData::~frmSumModelData()
{
    destroyContent();
    gvSumModelDataLoaded = false;
}

void frmSumModelData::buildTopFrame()
{
    fraTop = new QGroupBox(QStringLiteral("Overall Costs for All Systems"), DataPanel);
    fraTop->setObjectName(QStringLiteral("fraTop"));

    // The six columns as designed; the money columns widen to show the
    // largest amount whole in the window's font, the percentage columns the
    // widest percentage a row takes: a list discount of -99,900 %, as wide
    // as the margin a mark-up of -99.9 % gives, and wider than a mark-up of
    // 99,900 % or the tax rate the margin column also holds. What stands
    // right of a widened column (its help button, the columns, labels and
    // boxes after it) moves along. The frame and the window widen by as
    // much.
    const QString largest = LargestAmountText();
    const QString widestPercentage = WidestPercentText();
    const WidenedColumns columns(fraTop, {{1920, 1215, largest},
                                          {3240, 1215, largest},
                                          {4800, 615, widestPercentage},
                                          {5760, 615, widestPercentage},
                                          {6720, 615, widestPercentage},
                                          {7880, 1015, largest}});
    Twips::place(fraTop, 120, 60, 9255 + columns.widening(), 3255);
    widenContent(columns.widening());
    constexpr std::size_t Cost = 0;
    constexpr std::size_t Override = 1;
    constexpr std::size_t Margin = 2;
    constexpr std::size_t Markup = 3;
    constexpr std::size_t Sale = 5;
    // A column's help button overlaps its boxes' right edge by 15 twips.
    const auto buttonX = [&columns](std::size_t c) { return columns.x(c) + columns.width(c) - 15; };

    struct Heading
    {
        const char* name;
        const char* text;
    };
    const Heading headings[] = {
        {"lblDealerCost", "Dealer Cost"},          {"lblDealerOverride", "Dealer\nOverride"},
        {"lblGrossMargin", "Gross Margin %"},      {"lblPriceMarkup", "  Price Markup %"},
        {"lblListDiscount", "   List Discount %"}, {"lblSalePrice", "Sales Price"},
    };
    for (std::size_t c = 0; c < std::size(headings); ++c) {
        QLabel* label = makeLabel(fraTop, QString::fromLatin1(headings[c].name),
                                  QString::fromLatin1(headings[c].text), columns.x(c), 240,
                                  columns.width(c), 450);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(true);
        label->setProperty("heading", true);
    }

    const char* rowNames[4] = {"Model", "TaxMat", "NonTax", "Labor"};
    const char* rowLabels[4] = {"Model:", "Taxable Materials:", "Non-Tax Materials:", "Labor:"};
    const char* fieldNames[6] = {"DealerCost",  "DealerOverride", "GrossMargin",
                                 "PriceMarkup", "ListDiscount",   "SalePrice"};
    for (int r = 0; r < 4; ++r) {
        const int y = 720 + r * 240;
        QLabel* label = makeLabel(fraTop, r == 3 ? QStringLiteral("lblLabor") : QString(),
                                  QString::fromLatin1(rowLabels[r]), 120, y, 1695);
        if (r == 3)
            lblLabor = label;
        for (std::size_t f = 0; f < 6; ++f) {
            QLineEdit* edit = makeBox(GridBox(r + 1, static_cast<int>(f) + 1), fraTop, columns.x(f),
                                      y, columns.width(f), f != 0);
            edit->setAlignment(Qt::AlignRight);
            if (f > 0)
                makeHelpButton(fraTop,
                               QStringLiteral("btn%1%2").arg(QString::fromLatin1(rowNames[r]),
                                                             QString::fromLatin1(fieldNames[f])),
                               buttonX(f), y);
        }
    }

    makeLabel(fraTop, QString(), QStringLiteral("Pretax Subtotals:"), 120, 1800, 1695);
    makeBox(SumBox::txtTotalDealerCost, fraTop, columns.x(Cost), 1800, columns.width(Cost), false);
    QLineEdit* totalOverride = makeBox(SumBox::txtTotalDealerOverride, fraTop, columns.x(Override),
                                       1800, columns.width(Override), true);
    totalOverride->setProperty("readOnlyBox", true);
    makeHelpButton(fraTop, QStringLiteral("btnTotalsDealerOverride"), buttonX(Override), 1800);
    makeBox(SumBox::txtProfit, fraTop, columns.x(Markup), 1800, 855, false)->hide();
    makeBox(SumBox::txtSubTotalSalePrice, fraTop, columns.x(Sale), 1800, columns.width(Sale),
            false);

    // The labels of the lower rows keep their distance to the box they name.
    makeLabel(fraTop, QString(), QStringLiteral("Taxable Amount:"), 120, 2160, 1695);
    QLineEdit* taxable = makeBox(SumBox::txtTaxableAmount, fraTop, columns.x(Cost) - 15, 2160,
                                 columns.width(Cost), false);
    taxable->setEnabled(false);
    makeLabel(fraTop, QString(), QStringLiteral("Tax Rate (%):"), columns.x(Margin) - 1560, 2160,
              1500);
    makeBox(SumBox::txtTaxPercentage, fraTop, columns.x(Margin), 2160, columns.width(Margin), true);
    makeHelpButton(fraTop, QStringLiteral("btnTaxPercentage"), buttonX(Margin), 2160);
    makeLabel(fraTop, QString(), QStringLiteral("Tax ($):"), columns.x(Sale) - 1085, 2160, 1000);
    makeBox(SumBox::txtTaxSalePrice, fraTop, columns.x(Sale), 2160, columns.width(Sale), false);

    makeLabel(fraTop, QStringLiteral("lblProfit0"), QStringLiteral("Profit (%):"),
              columns.x(Margin) - 1680, 2520, 1620);
    makeBox(SumBox::txtTotalGrossMargin, fraTop, columns.x(Margin), 2520, columns.width(Margin),
            true);
    makeHelpButton(fraTop, QStringLiteral("btnTotalsGrossMargin"), buttonX(Margin), 2520);
    makeLabel(fraTop, QStringLiteral("lblProfit1"), QStringLiteral("Profit ($):"),
              columns.x(Sale) - 1085, 2520, 1000);
    makeBox(SumBox::txtSuperProfit, fraTop, columns.x(Sale) - 5, 2520, columns.width(Sale), false);

    chkHideInfo = new QCheckBox(QStringLiteral("Hide Analysis Info"), fraTop);
    chkHideInfo->setObjectName(QStringLiteral("chkHideInfo"));
    Twips::place(chkHideInfo, 120, 2880, 2115, 285);
    makeLabel(fraTop, QString(), QStringLiteral("Total ($):"), columns.x(Sale) - 1080, 2880, 1000);
    makeBox(SumBox::txtTotalSalePrice, fraTop, columns.x(Sale), 2880, columns.width(Sale), true);
    makeHelpButton(fraTop, QStringLiteral("btnTotalsSalePrice"), buttonX(Sale), 2880);

    for (SumBox which :
         {SumBox::txtTotalDealerCost, SumBox::txtTotalDealerOverride, SumBox::txtSubTotalSalePrice,
          SumBox::txtTaxableAmount, SumBox::txtTaxPercentage, SumBox::txtTaxSalePrice,
          SumBox::txtTotalGrossMargin, SumBox::txtSuperProfit, SumBox::txtTotalSalePrice})
        box(which)->setAlignment(Qt::AlignRight);
}

void frmSumModelData::showCaptions()
{
    if (fraBottom)
        fraBottom->setTitle(m_sheet.fraBottomCaption());
    if (lblLabor)
        lblLabor->setText(m_sheet.lblLaborCaption());
}

void frmSumModelData::Form_Load()
{
    gvSumModelDataLoaded = true;
    viewPort()->InitViewPort();
    m_sheet.Load();
    SetHelpContextIDs(this);
    // The other view is loaded with this one, hidden.
    Forms::get<frmSumRptData>()->Load();
}

void frmSumModelData::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    if (m_closing)
        return;
    m_closing = true;
    SaveWorkingCopyReportingFailure(this);
    gvSumModelDataLoaded = false;
    if (frmSumRptData* other = Forms::find<frmSumRptData>())
        other->Unload();
}

void frmSumModelData::showJob()
{
    if (m_closing)
        return;
    m_sheet.SetLaborTaxCaption();
    m_sheet.ValuesChanged = true;
    m_sheet.ShowJob();
    if (gvSumRptDataLoaded)
        Forms::get<frmSumRptData>()->SetSystemQuotes();
}

bool frmSumModelData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut &&
        watched->objectName() == QLatin1String("btnLaborCosts")) {
        if (IsLeavingFocusOut(event) && isFormLoaded() && !m_closing) {
            // Leaving the labour command recomputes the labour row, in one
            // take.
            TakeIntoJob([this] {
                m_sheet.ValuesChanged = true;
                m_sheet.LostFocus(SumBox::txtLaborDealerOverride);
                m_sheet.ValuesChanged = true;
                m_sheet.LostFocus(SumBox::txtLaborSalesPrice);
            });
        }
    }
    return SummaryViewBase::eventFilter(watched, event);
}

void frmSumModelData::boxTextChanged(SumBox which, const QString& text)
{
    if (!mirroring())
        m_sheet.editText(which, text);
}

void frmSumModelData::boxFocusOut(SumBox which)
{
    if (!m_closing)
        m_sheet.LostFocus(which);
}

std::optional<DigitKeyEventFilter::Sign> frmSumModelData::numericKeyRule(SumBox which) const
{
    if (IsPercentageBox(which))
        return DigitKeyEventFilter::AllowMinus;
    const GridCell cell = GridCellOf(which);
    if ((cell.row != 0 && (cell.field == FieldDealerOverride || cell.field == FieldSalePrice)) ||
        which == SumBox::txtTaxPercentage || which == SumBox::txtTotalSalePrice ||
        which == SumBox::txtCLGModelQty || which == SumBox::txtHTGModelQty)
        return DigitKeyEventFilter::NoMinus;
    return std::nullopt;
}

void frmSumModelData::btnNextSystem_Click()
{
    // Every open window that shows a system follows, the summary views too.
    ChangeCurrentSystem(Rec::steppedSystem(Rec::currentSystem(), 1));
}

void frmSumModelData::btnPreviousSystem_Click()
{
    ChangeCurrentSystem(Rec::steppedSystem(Rec::currentSystem(), -1));
}

bool frmSumModelData::SelectModel(bool cooling, const QString& title)
{
    if (!SummaryHooks().selectModel)
        return false;
    // Its closing shows the job in every window.
    SummaryHooks().selectModel(cooling ? ModelKind::Cooling : ModelKind::Heating, title);
    return true;
}

void frmSumModelData::btnModelNum_Click(bool cooling)
{
    if (!SelectModel(cooling, QString())) {
        showNotAvailable();
        return;
    }
    if (QLineEdit* target = box(SumBox::txtHTGModelNum); target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

void frmSumModelData::btnDB_Click(bool cooling)
{
    const SumBox which = cooling ? SumBox::txtCLGDB : SumBox::txtHTGDatabase;
    // One take: the box typed and not left first, then the file chosen,
    // which is the job's at once (a choice made with the mouse); the focus
    // the command moves to the database's box leaves no other box.
    TakeIntoJob([&] {
        TakeTypedBox();
        const QString chosen = ChooseModelDatabaseFile(this, QStringLiteral("Open"));
        if (!chosen.isEmpty()) {
            UserBox::Release(box(which));
            m_sheet.ChooseDatabase(which, chosen);
        }
        if (QLineEdit* target = box(which); target && target->isVisible())
            target->setFocus(Qt::OtherFocusReason);
    });
}

void frmSumModelData::openOther(const std::function<void()>& show)
{
    if (show)
        show();
    else
        showNotAvailable();
}

void frmSumModelData::command(const QString& name)
{
    // Every command takes the box typed and not left first, as leaving it
    // would (also one pressed by a key, which moves no focus), once: the
    // close (closeEvent), the step to another system (ChangeCurrentSystem)
    // and the database chosen take it in their own take; the others take it
    // before they open another window.
    const SummaryWindowHooks& hooks = SummaryHooks();
    if (name == QLatin1String("btnClose")) {
        close();
        return;
    }
    if (name == QLatin1String("btnNextSystem")) {
        btnNextSystem_Click();
        return;
    }
    if (name == QLatin1String("btnPreviousSystem")) {
        btnPreviousSystem_Click();
        return;
    }
    if (name == QLatin1String("btnCLGDB") || name == QLatin1String("btnHTGDB")) {
        btnDB_Click(name == QLatin1String("btnCLGDB"));
        return;
    }
    TakeTypedBox();
    if (name == QLatin1String("btnSelectCLGModel") || name == QLatin1String("btnCLGModelNum"))
        btnModelNum_Click(true);
    else if (name == QLatin1String("btnSelectHTGModel") || name == QLatin1String("btnHTGModelNum"))
        btnModelNum_Click(false);
    else if (name == QLatin1String("btnDetailedModelData"))
        openOther(hooks.showDetailedModelData);
    else if (name == QLatin1String("btnMaterialCosts"))
        openOther(hooks.showMaterialCosts);
    else if (name == QLatin1String("btnLaborCosts"))
        openOther(hooks.showLaborCosts);
    else if (name == QLatin1String("btnWHInfo"))
        openOther(hooks.showWHInfo);
}

void frmSumModelData::hideInfoClicked(bool ticked)
{
    if (ticked)
        chkHideInfo_Click();
}

void frmSumModelData::chkHideInfo_Click()
{
    if (!chkHideInfo->isChecked())
        return;
    TakeTypedBox();
    frmSumRptData* other = Forms::get<frmSumRptData>();
    other->Load();
    if (IsViewMaximized(this)) {
        ShowView(other);
        MaximizeView(other);
    } else {
        ShowView(other);
        OuterFrame(other)->move(OuterFrame(this)->pos());
    }
    HideView(this);
    other->SetSystemQuotes();
    ProgramRegistrySettings::SaveSetting(QStringLiteral("frmSumModelData"),
                                         QStringLiteral("chkHideInfo"), QStringLiteral("1"));
}
