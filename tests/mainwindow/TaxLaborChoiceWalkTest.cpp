// "Tax Labor?" is one choice of the job, shown in the general data window and
// in the labour window, through the main window: a choice made in either is
// the job's, both windows show it at once, the job is priced again at once
// keeping its "Profit (%)", and the other window's write-back never undoes
// it. Saved and opened again, the file holds the choice with the totals of
// the job's lines and the profit it had.

#include "DerivedTotals.h"
#include "MainWindowSession.h"
#include "PricedJob.h"
#include "QStringPrinter.h"
#include "WindowsByTool.h"

#include <QRadioButton>

#include <ostream>

namespace {

struct TaxChoice
{
    const char* name;
    const char* window; // where the choice is made
    bool taxed;
};

void PrintTo(const TaxChoice& c, std::ostream* os)
{
    *os << c.name;
}

const TaxChoice kChoices[] = {
    {"GeneralDataNo", "frmGPD", false},
    {"GeneralDataYes", "frmGPD", true},
    {"LabourNo", "frmLaborCosts", false},
    {"LabourYes", "frmLaborCosts", true},
};

// A window's option for the choice (the labour window names its No
// "optTaxNo").
QRadioButton* option(QWidget* window, bool taxed)
{
    const bool labour = window->objectName() == QLatin1String("frmLaborCosts");
    const char* name = taxed ? "OptTaxYes" : labour ? "optTaxNo" : "OptTaxNo";
    auto* button = window->findChild<QRadioButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

class TaxLaborChoice : public MainWindowWalk, public ::testing::WithParamInterface<TaxChoice>
{
};

TEST_P(TaxLaborChoice, IsTheJobsShownInBothWindowsPricedAtOnceAndKept)
{
    const TaxChoice& c = GetParam();
    MessageScript script;
    const QString job = gvProjectsDirectory + "Job.tlw";
    WritePricedJob(job, !c.taxed);
    OpenPricedJob(*mdi, job);
    // File > Open leaves the general data window open.
    FormBase* general = loadedWindow("frmGPD");
    ASSERT_NE(general, nullptr);
    FormBase* labWindow = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labWindow, nullptr);
    QRadioButton* chosen =
        option(QLatin1String(c.window) == QLatin1String("frmGPD") ? general : labWindow, c.taxed);
    ASSERT_NE(chosen, nullptr);
    chosen->click();
    settle();
    EXPECT_EQ(GPDProjectFormat.TaxLabor, c.taxed);
    for (FormBase* window : {general, labWindow})
        EXPECT_TRUE(option(window, c.taxed)->isChecked()) << window->objectName().toStdString();
    ExpectTotalsDerivedFromLines(gvProject, "as chosen", kPricedJobProfit);
    for (FormBase* window : {general, labWindow})
        RenderWindow(window, QStringLiteral("tax_labor_%1_%2.png")
                                 .arg(QString::fromLatin1(c.name), window->objectName()));

    ClickAndSettle(labWindow, "btnClose");
    SaveAndReopenPricedJob(*mdi, script, job);
    EXPECT_EQ(GPDProjectFormat.TaxLabor, c.taxed);
    general = loadedWindow("frmGPD");
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(option(general, c.taxed)->isChecked());
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(BoxText(sum, "txtTotalGrossMargin"), QStringLiteral("10.0"));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Choices, TaxLaborChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
