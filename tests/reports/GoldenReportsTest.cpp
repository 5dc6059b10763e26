/*
 * Draws the reports for a set of made-up projects and compares the result, as text, with stored
 * dumps. A test fills the project, writes the options, gives a canvas its page frame rule and then
 * runs a report driver, in that order, because the driver takes only the canvas and finds the rest
 * in shared state. The finished pages go to compare(), to pictures, or into a PDF whose text is
 * searched.
 */
#include "ReportFixture.h"

#include "report/ReportPainter.h"
#include "reports/PageFrame.h"
#include "reports/ReportDrivers.h"

#include <QDir>
#include <QFile>

// Each report on projects with one, two and five priced systems and with a
// system priced through its water heater alone, compared page operation by
// page operation with the reviewed dumps in golden/. Set
// TALLIX_UPDATE_GOLDEN=1 to write the dumps anew after a deliberate change,
// then review the difference before committing it.

namespace {

enum class Project
{
    OneSystem,
    TwoSystems,
    FiveSystems,
    WaterHeaterOnly
};

class GoldenReportsTest : public ReportFixture
{
protected:
    // Prices the chosen systems first and then adds the same comment, materials, labor, tax and
    // footnotes to any project. It adds to what is there, so it needs a freshly reset project.
    void build(Project project)
    {
        switch (project) {
        case Project::OneSystem:
            priceSystems({2}, true);
            break;
        case Project::TwoSystems:
            priceSystems({0, 3});
            break;
        case Project::FiveSystems:
            priceSystems({0, 1, 2, 3, 4}, true);
            break;
        case Project::WaterHeaterOnly:
            priceWaterHeaterOnly(1);
            break;
        }
        GPDProjectFormat.Comment = QStringLiteral("Replace the old boiler.");
        addMaterial(0, "Flex duct", 4, 12.5F, 80);
        addMaterial(1, "Thermostat", 1, 60, 95, false, false);
        addMaterial(2, "Air cleaner", 1, 300, 450, true);
        addLabor(0, "Remove old unit", 3, 40, 150);
        addLabor(1, "Install system", 10.5F, 45, 600);
        SystemQuotes.TaxSalePrice = 17.34F;
        // The tax is also added to the total by hand, as setting the tax field alone would leave
        // the total without it. With two systems, 5,725.00 becomes the 5,742.34 that the PDF test
        // looks for.
        SystemQuotes.TotalSalePrice += 17.34F;
        addFootnote("All work is guaranteed for one year. Total: <$$$$>.");
        // The text after <STOP> must not be printed; the PDF test checks that the internal note is
        // absent.
        addFootnote("Permits are included.<STOP>Internal note");
        addAccessoryFootnote("These accessories may be added at any time.");
        addAccessoryFootnote("Prices of accessories include installation.");
    }

    static QString projectName(Project project)
    {
        switch (project) {
        case Project::OneSystem:
            return QStringLiteral("one");
        case Project::TwoSystems:
            return QStringLiteral("two");
        case Project::FiveSystems:
            return QStringLiteral("five");
        case Project::WaterHeaterOnly:
            return QStringLiteral("wh-only");
        }
        // Not reached for the four projects above; it gives the function a result after the
        // switch.
        return QString();
    }

    static QString dump(const ReportCanvas& canvas)
    {
        QString out;
        for (const ReportPage& page : canvas.pages())
            out += DumpPage(page);
        return out;
    }

    // Either writes the dump or checks it, never both: in update mode the file is replaced and the
    // function returns without comparing.
    void compare(const QString& name, const QString& actual)
    {
        const QString path =
            QStringLiteral(TALLIX_TEST_SOURCE_DIR "/golden/") + name + QStringLiteral(".txt");
        if (qEnvironmentVariableIntValue("TALLIX_UPDATE_GOLDEN") == 1) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(actual.toUtf8());
            return;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "no golden dump " << path.toStdString();
        const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        const QStringList lines = actual.split(QLatin1Char('\n'));
        // Stops at the first line that differs, as later ones would mostly repeat the same shift.
        // It runs to the end of the shorter text, so the check of the line counts below is needed
        // to catch lines missing or added at the end.
        for (qsizetype i = 0; i < std::min(expected.size(), lines.size()); ++i)
            ASSERT_EQ(lines[i].toStdString(), expected[i].toStdString())
                << name.toStdString() << " line " << i + 1;
        EXPECT_EQ(lines.size(), expected.size()) << name.toStdString();
    }
};

} // namespace

TEST_F(GoldenReportsTest, EveryReportOnEveryProject)
{
    // The two cost reports share one driver and differ in the dealer flag, which becomes
    // ShowDealersCost below.
    const PreviewedReport reports[] = {
        {"proposal", PreviewSalesProposal},
        {"cost-customer", PreviewDetailedCostReport},
        {"cost-dealer", PreviewDetailedCostReport, true},
        {"accessories", PreviewOptionalAccessoriesReport},
        {"installer", PreviewInstallersReport},
    };
    for (const Project project : {Project::OneSystem, Project::TwoSystems, Project::FiveSystems,
                                  Project::WaterHeaterOnly}) {
        for (const PreviewedReport& report : reports) {
            // The test framework calls SetUp() and TearDown() once per test, but this test makes
            // twenty reports, five for each of four projects. They are called by hand so that
            // build() does not pile its lines and tax onto the previous project.
            SetUp();
            build(project);
            ReportOptions options;
            options.ShowDealersCost = report.dealer ? 1 : 0;
            writeOptions(options);
            ReportCanvas canvas(QStringLiteral("frmPreview"));
            // Has to be in place before the driver runs, since the pages are made while it draws.
            canvas.setNewPageHandler(ReportPageFrameRule);
            report.driver(canvas);
            const QString name =
                QString::fromLatin1(report.name) + QLatin1Char('-') + projectName(project);
            EXPECT_TRUE(canvas.warnings().isEmpty()) << name.toStdString();
            // A failed ASSERT inside compare() leaves that function only, so TearDown() still runs
            // and the remaining reports are still compared.
            compare(name, dump(canvas));
            if (project == Project::FiveSystems)
                savePngs(canvas, name);
            TearDown();
        }
    }
}

TEST_F(GoldenReportsTest, TitlePage)
{
    ReportOptions options;
    // The logo comes from the source tree, so the page does not depend on files installed on the
    // machine.
    options.TitlePageLogo = QStringLiteral(TALLIX_TEST_SOURCE_DIR "/golden/logo.png");
    writeOptions(options);
    ReportCanvas canvas(QStringLiteral("frmPreview"));
    canvas.setNewPageHandler(ReportPageFrameRule);
    PreviewTitlePageReport(canvas);
    savePngs(canvas, QStringLiteral("title"));
    compare(QStringLiteral("title"), dump(canvas));
}

TEST_F(GoldenReportsTest, PdfTextCarriesTheProjectsValues)
{
    build(Project::TwoSystems);
    ReportOptions options;
    options.ShowDealersCost = 1;
    writeOptions(options);
    ReportCanvas canvas(QStringLiteral("frmPrint"));
    canvas.setNewPageHandler(ReportPageFrameRule);
    // Draws the selected reports onto one canvas, so that a single PDF holds the values of all of
    // them.
    PrintSelectedReports(canvas);
    const QString pdf = dataRoot.file("reports.pdf");
    QString error;
    ASSERT_TRUE(WritePdf(canvas.pages(), pdf, &error)) << error.toStdString();
    const QString text = pdfText(pdf);
    // The values come from different places: the fixture's client, the systems' prices, the
    // materials and labor of build(), and the footnote in which <$$$$> has been replaced by the
    // total.
    for (const char* value :
         {"John Smith", "SMITH RESIDENCE", "$1,250.00", "$1,550.00", "$5,742.34",
          "All work is guaranteed for one year. Total: $5,742.34.", "Permits are included.",
          "These accessories may be added at any time.", "Air cleaner", "$450.00", "Install system",
          "10.5", "Overall Profits", "Project Costs"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(value))) << value;
    EXPECT_FALSE(text.contains("Internal note"));
}
