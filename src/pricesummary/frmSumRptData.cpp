#include "pricesummary/frmSumRptData.h"

#include "ui/HelpContext.h"
#include "settings/Globals.h"
#include "platform/LogoPicture.h"
#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "ui/BoxWidths.h"
#include "ui/Twips.h"
#include "ui/UserBox.h"
#include "values/Values.h"
#include "dialogs/ModelDatabaseDialog.h"
#include "dialogs/WorkingCopySave.h"
#include "pricesummary/PriceSummary.h"
#include "pricing/PricingFormulas.h"
#include "pricing/PricingRecords.h"
#include "pricesummary/SummaryViews.h"
#include "pricesummary/SummaryWindowFrame.h"
#include "pricesummary/frmSumModelData.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>

namespace {
// The boxes this view copies from the analysis view, in the order it copies.
constexpr SumBox kCopied[] = {SumBox::txtModelSalePrice,  SumBox::txtTaxMatSalePrice,
                              SumBox::txtNonTaxSalePrice, SumBox::txtLaborSalesPrice,
                              SumBox::txtTaxPercentage,   SumBox::txtTaxSalePrice,
                              SumBox::txtSuperProfit,     SumBox::txtTotalSalePrice};
constexpr SumBox kModelBoxes[] = {
    SumBox::txtCLGDB,        SumBox::txtCLGModelNum,  SumBox::txtCLGModelQty,
    SumBox::txtCLGModelDesc, SumBox::txtCLGModelType, SumBox::txtCLGCap,
    SumBox::txtCLGEFF,       SumBox::txtHTGDatabase,  SumBox::txtHTGModelNum,
    SumBox::txtHTGModelQty,  SumBox::txtHTGModelDesc, SumBox::txtHTGModelType,
    SumBox::txtHTGCap,       SumBox::txtHTGEFF};

bool isMoneyBox(SumBox which)
{
    return which == SumBox::txtModelSalePrice || which == SumBox::txtTaxMatSalePrice ||
           which == SumBox::txtNonTaxSalePrice || which == SumBox::txtLaborSalesPrice ||
           which == SumBox::txtTotalSalePrice;
}

frmSumModelData* analysisView()
{
    return Forms::get<frmSumModelData>();
}
} // namespace

frmSumRptData::frmSumRptData(QWidget* parent) : SummaryViewBase(SummaryView::PricesOnly, parent)
{
    setObjectName(QStringLiteral("frmSumRptData"));
    buildFrame(6135);
    buildTopFrame();
    buildBottomFrame(3120, 5280);
    for (SumBox which : kCopied)
        box(which)->setAlignment(Qt::AlignRight);
    std::vector<QWidget*> order;
    for (SumBox which :
         {SumBox::txtModelSalePrice, SumBox::txtTaxMatSalePrice, SumBox::txtNonTaxSalePrice,
          SumBox::txtLaborSalesPrice, SumBox::txtTaxPercentage, SumBox::txtTotalSalePrice})
        order.push_back(box(which));
    appendModelTabOrder(order);
    setTabOrderList(order);
    finishWiring();
    attachPopupBand(Picture1, QStringLiteral("Project"));
}

frmSumRptData::~frmSumRptData()
{
    destroyContent();
    gvSumRptDataLoaded = false;
}

void frmSumRptData::buildTopFrame()
{
    fraTop = new QGroupBox(QStringLiteral("Overall Costs for All Systems"), DataPanel);
    fraTop->setObjectName(QStringLiteral("fraTop"));
    Twips::place(fraTop, 120, 120, 9255, 2895);
    // The boxes widen to show the largest amount whole in the window's font;
    // their help buttons and the picture move along.
    const int width = BoxTwipsToShow(fraTop, LargestAmountText(), 1215);
    const int button = 1920 + width - 15;
    QLabel* heading = makeLabel(fraTop, QStringLiteral("lblSalePrice"),
                                QStringLiteral("Sales Price"), 1920, 200, width);
    heading->setAlignment(Qt::AlignHCenter);

    struct Row
    {
        int y;
        const char* name;
        const char* label;
        SumBox which;
        const char* button;
    };
    const Row rows[] = {
        {480, "lblModel", "Model:", SumBox::txtModelSalePrice, "btnModelSalePrice"},
        {720, "lblTaxMaterials", "Taxable Materials:", SumBox::txtTaxMatSalePrice,
         "btnTaxMatSalePrice"},
        {960, "lblNonTaxMaterials", "Non-Tax Materials:", SumBox::txtNonTaxSalePrice,
         "btnNonTaxSalePrice"},
        {1200, "lblLabor", "Labor:", SumBox::txtLaborSalesPrice, "btnLaborSalePrice"},
        {2280, "lblTotal", "Totals:", SumBox::txtTotalSalePrice, "btnTotalsSalePrice"},
    };
    for (const Row& row : rows) {
        makeLabel(fraTop, QString::fromLatin1(row.name), QString::fromLatin1(row.label), 120, row.y,
                  1695);
        makeBox(row.which, fraTop, 1920, row.y, width, true);
        makeHelpButton(fraTop, QString::fromLatin1(row.button), button, row.y);
    }
    // The tax rate's box widens to the left to show the widest rate whole,
    // into the room its label's text leaves; its help button stays.
    const int rate = BoxTwipsToShow(fraTop, WidestTaxRateText(), 495);
    const int rateX = 1080 - (rate - 495);
    makeLabel(fraTop, QStringLiteral("lblTax"), QStringLiteral("Tax (%):"), 120, 1560,
              std::min(855, rateX - 120));
    makeBox(SumBox::txtTaxPercentage, fraTop, rateX, 1560, rate, true);
    makeHelpButton(fraTop, QStringLiteral("btnTaxPercentage"), 1560, 1560);
    makeBox(SumBox::txtTaxSalePrice, fraTop, 1920, 1560, width, false);
    makeLabel(fraTop, QStringLiteral("lblProfit1"), QStringLiteral("Profit:"), 120, 1920, 1695);
    makeBox(SumBox::txtSuperProfit, fraTop, 1920, 1920, width, false);

    chkHideInfo = new QCheckBox(QStringLiteral("Hide Analysis Information"), fraTop);
    chkHideInfo->setObjectName(QStringLiteral("chkHideInfo"));
    Twips::place(chkHideInfo, 120, 2560, 3015, 285);

    Picture1 = new QLabel(fraTop);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setScaledContents(true);
    Twips::place(Picture1, 4080 + width - 1215, 240, 4575, 2535);
}

void frmSumRptData::Form_Load()
{
    gvSumRptDataLoaded = true;
    viewPort()->InitViewPort();
    frmSumModelData* analysis = analysisView();
    if (!gvSumModelDataLoaded)
        analysis->Load();
    SetSystemQuotes();
    SetHelpContextIDs(this);
    OuterFrame(this)->move(OuterFrame(analysis)->pos());
    // A missing or unreadable logo leaves the picture empty.
    const QImage logo = LoadPictureFile(gvProgramDirectory + QStringLiteral("tallogo.wmf"));
    if (!logo.isNull())
        Picture1->setPixmap(QPixmap::fromImage(logo));
}

void frmSumRptData::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    if (m_closing)
        return;
    m_closing = true;
    SaveWorkingCopyReportingFailure(this);
    gvSumRptDataLoaded = false;
    if (frmSumModelData* analysis = Forms::find<frmSumModelData>())
        analysis->Unload();
}

void frmSumRptData::SetSystemQuotes()
{
    frmSumModelData* analysis = analysisView();
    if (!gvSumModelDataLoaded)
        analysis->Load();
    PriceSummary& sheet = analysis->sheet();
    for (SumBox which : kCopied)
        mirrorText(which, sheet.text(which));
    fraBottom->setTitle(sheet.fraBottomCaption());
    chkHideInfo->setChecked(analysis->chkHideInfo->isChecked());
    for (SumBox which : kModelBoxes)
        mirrorText(which, sheet.text(which));
}

void frmSumRptData::boxTextChanged(SumBox which, const QString& text)
{
    if (which == SumBox::txtSuperProfit || mirroring())
        return;
    // Every change the user makes goes at once into the analysis view's box
    // of that name; what the program writes here (the analysis view's
    // figures, a box reformatted as it is left) is no typing.
    if (gvSumModelDataLoaded)
        analysisView()->sheet().editText(which, text);
}

void frmSumRptData::boxFocusOut(SumBox which)
{
    if (m_closing || !gvSumModelDataLoaded)
        return;
    // Reformatting what the box holds is no typing: what the user typed is
    // taken as reformatted, and a box only clicked into keeps the figure it
    // showed. Leaving the box then counts as the analysis view's leave, a
    // take that ends with both views showing the job.
    QLineEdit* edit = box(which);
    const auto reformat = [this, which](const QString& text) {
        mirrorText(which, text);
        analysisView()->sheet().reformatTyped(which, text);
    };
    // Text that is no number is not reformatted as one: the analysis view's
    // leave puts it back.
    if (PriceSummary::IsFigureBox(which) && !IsFigureText(edit->text())) {
        analysisView()->sheet().LostFocus(which);
        return;
    }
    if (which == SumBox::txtTaxPercentage) {
        // Two decimals at least, and the third of a rate that has one.
        reformat(FormatNumber(SafeSingle(TaxRateText(edit->text())), QStringLiteral("##0.00#")));
    } else if (isMoneyBox(which)) {
        reformat(FormatNumber(SafeSingle(edit->text()), QStringLiteral("###0.00")));
        reformat(FormatMoney(SafeSingle(edit->text())));
    } else if (which == SumBox::txtCLGModelQty || which == SumBox::txtHTGModelQty) {
        reformat(WholeNumberText(edit->text()));
    } else if (which != SumBox::txtCLGDB && which != SumBox::txtHTGDatabase &&
               which != SumBox::txtCLGModelDesc && which != SumBox::txtHTGModelDesc) {
        return;
    }
    analysisView()->sheet().LostFocus(which);
}

std::optional<DigitKeyEventFilter::Sign> frmSumRptData::numericKeyRule(SumBox which) const
{
    if (isMoneyBox(which) || which == SumBox::txtTaxPercentage || which == SumBox::txtCLGModelQty ||
        which == SumBox::txtHTGModelQty)
        return DigitKeyEventFilter::NoMinus;
    return std::nullopt;
}

void frmSumRptData::command(const QString& name)
{
    frmSumModelData* analysis = analysisView();
    PriceSummary& sheet = analysis->sheet();
    const SummaryWindowHooks& hooks = SummaryHooks();
    // Every command takes the box typed and not left first, as leaving it
    // would (also one pressed by a key, which moves no focus), once: the
    // close (closeEvent), the step to another system and the database chosen
    // take it in their own take; the others take it before they open
    // another window.
    auto open = [&](const std::function<void()>& show) {
        TakeTypedBox();
        if (show)
            show();
        else
            showNotAvailable();
    };
    auto selectModel = [&](bool cooling) {
        TakeTypedBox();
        // The analysis view's model command, with this view's caption; the
        // model applied is shown in both views as its take ends.
        if (!analysis->SelectModel(
                cooling, cooling ? QStringLiteral("Model Selection Screen - Cooling Models")
                                 : QStringLiteral("Model Selection Screen - Heating Models"))) {
            showNotAvailable();
            return;
        }
        if (box(SumBox::txtHTGModelNum)->isVisible())
            box(SumBox::txtHTGModelNum)->setFocus(Qt::OtherFocusReason);
    };
    auto chooseDatabase = [&](SumBox which) {
        // A choice made with the mouse is the job's at once, as in the
        // analysis view.
        TakeIntoJob([&] {
            TakeTypedBox();
            const QString chosen = ChooseModelDatabaseFile(this, QStringLiteral("Open"));
            if (!chosen.isEmpty()) {
                UserBox::Release(box(which));
                sheet.ChooseDatabase(which, chosen);
            }
        });
    };

    if (name == QLatin1String("btnClose"))
        close();
    else if (name == QLatin1String("btnNextSystem"))
        ChangeCurrentSystem(Rec::steppedSystem(Rec::currentSystem(), 1));
    else if (name == QLatin1String("btnPreviousSystem"))
        ChangeCurrentSystem(Rec::steppedSystem(Rec::currentSystem(), -1));
    else if (name == QLatin1String("btnSelectCLGModel") || name == QLatin1String("btnCLGModelNum"))
        selectModel(true);
    else if (name == QLatin1String("btnSelectHTGModel") || name == QLatin1String("btnHTGModelNum"))
        selectModel(false);
    else if (name == QLatin1String("btnCLGDB"))
        chooseDatabase(SumBox::txtCLGDB);
    else if (name == QLatin1String("btnHTGDB"))
        chooseDatabase(SumBox::txtHTGDatabase);
    else if (name == QLatin1String("btnDetailedModelData"))
        open(hooks.showDetailedModelData);
    else if (name == QLatin1String("btnMaterialCosts"))
        open(hooks.showMaterialCosts);
    else if (name == QLatin1String("btnLaborCosts"))
        open(hooks.showLaborCosts);
    else if (name == QLatin1String("btnWHInfo"))
        open(hooks.showWHInfo);
}

void frmSumRptData::hideInfoClicked(bool ticked)
{
    if (ticked)
        return;
    frmSumModelData* analysis = analysisView();
    analysis->chkHideInfo->setChecked(false);
    if (!IsViewMaximized(analysis))
        OuterFrame(analysis)->move(OuterFrame(this)->pos());
    ShowView(analysis);
    HideView(this);
    ProgramRegistrySettings::SaveSetting(QStringLiteral("frmSumModelData"),
                                         QStringLiteral("chkHideInfo"), QStringLiteral("0"));
}
