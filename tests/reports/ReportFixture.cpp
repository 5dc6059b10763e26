/*
 * Puts the report globals into a known state around each test, and gives tests helpers that fill
 * in systems, materials, labor and footnotes and read the drawn pages back. The pricing helpers
 * write line records and also update the running totals in SystemQuotes, so a total depends on
 * which helpers ran and in what order. The footnote helpers append RTF to a counted list. The
 * reading helpers work on a finished canvas, or on a PDF through command line tools.
 */
#include "ReportFixture.h"

#include "report/ReportPainter.h"
#include "reports/PageFrame.h"

#include <QDir>
#include <QProcess>

namespace {

// An empty string stands for a program that could not start or did not finish within 30 seconds;
// output printed before the limit is dropped.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void ReportFixture::SetUp()
{
    // The reset comes first so that it cannot wipe the values set below.
    InitializeProjectDocument(gvProject);
    ReportStyleSettings = ReportStyleFormat();
    UserCompanyDetails = UserCompanyFormat{
        QStringLiteral("Acme Heating"), QStringLiteral("12 Main Street"), QStringLiteral("Suite 4"),
        QStringLiteral("Springfield, IL 62701"), QStringLiteral("555-0100")};
    gvSuppressPageHeader = false;
    // The same day as the project's Date text below; change both together.
    SetReportToday(QDate(2024, 3, 18));

    GPDProjectFormat.Title = QStringLiteral("Smith Residence");
    GPDProjectFormat.DesignedBy = QStringLiteral("Pat Designer");
    GPDProjectFormat.Date = QStringLiteral("03/18/2024");
    GPDClientFormat.Name = QStringLiteral("John Smith");
    GPDClientFormat.Address = QStringLiteral("4 Elm Road");
    GPDClientFormat.CityStateZip = QStringLiteral("Springfield, IL 62702");
    GPDClientFormat.Phone = QStringLiteral("555-0199");
    GPDCompanyFormat.Name = QStringLiteral("Acme Heating");
    GPDCompanyFormat.Representative = QStringLiteral("Rita Rep");
    GPDCompanyFormat.Address = QStringLiteral("12 Main Street");
    GPDCompanyFormat.CityStateZip = QStringLiteral("Springfield, IL 62701");
    GPDCompanyFormat.Phone = QStringLiteral("555-0100");
    SystemQuotes.TaxPercentage = 8.25F;
}

void ReportFixture::TearDown()
{
    SetReportToday(QDate());
    InitializeProjectDocument(gvProject);
}

void ReportFixture::priceSystems(std::initializer_list<int> systems, bool withWaterHeater)
{
    for (const int s : systems) {
        const auto i = static_cast<std::size_t>(s);
        // Systems count from 0 but their names count from 1: system 0 gets AC-1 and FU-1.
        const QString n = QString::number(s + 1);
        CLGModelData[i].Manuf = QStringLiteral("Coolco");
        CLGModelData[i].ModelNum = QStringLiteral("AC-") + n;
        CLGModelData[i].ModelDesc = QStringLiteral("Air Conditioner ") + n;
        CLGModelData[i].ModelType = QStringLiteral("Air Conditioner");
        CLGModelData[i].Cap = 36.0F;
        CLGModelData[i].EFF = 13.5F;
        CLGModelData[i].ModelQty = 1;
        HTGModelData[i].Manuf = QStringLiteral("Heatco");
        HTGModelData[i].ModelNum = QStringLiteral("FU-") + n;
        HTGModelData[i].ModelDesc = QStringLiteral("Furnace ") + n;
        HTGModelData[i].ModelType = QStringLiteral("Furnace");
        HTGModelData[i].Cap = 80.0F;
        HTGModelData[i].EFF = 95.0F;
        HTGModelData[i].ModelQty = 1;
        ModelInfoRec& p = ModelInfo[i];
        // Cooling prices rise by 100 per system, so system 2 costs 1200 and sells for 1450, while
        // heating stays at 800 and 1000.
        p.CLGModelDealerCost = 1000.0F + 100.0F * s;
        p.CLGModelDealerOverride = p.CLGModelDealerCost;
        p.CLGSalePrice = 1250.0F + 100.0F * s;
        p.HTGModelDealerCost = 800.0F;
        p.HTGModelDealerOverride = 800.0F;
        p.HTGSalePrice = 1000.0F;
        if (withWaterHeater) {
            WHModelData[i].Manuf = QStringLiteral("Watco");
            WHModelData[i].ModelNum = QStringLiteral("WH-") + n;
            WHModelData[i].ModelDesc = QStringLiteral("Water Heater ") + n;
            WHModelData[i].StorVol = 40.0F;
            WHModelData[i].EFF = 0.62F;
            WHModelData[i].ModelQty = 1;
            p.WHModelDealerCost = 300.0F;
            p.WHModelDealerOverride = 300.0F;
            p.WHSalePrice = 450.0F;
        }
        // The water heater fields are added even when withWaterHeater is false, so figures already
        // in the record count again. With zeroed records, system 0 adds 1800 to the cost and 2250
        // to the sale price, or 2100 and 2700 with a water heater.
        SystemQuotes.ModelDealerCost +=
            p.CLGModelDealerCost + p.HTGModelDealerCost + p.WHModelDealerCost;
        SystemQuotes.ModelSalePrice += p.CLGSalePrice + p.HTGSalePrice + p.WHSalePrice;
    }
    // The total is rebuilt here, not added to, which replaces a TotalSalePrice set earlier.
    // NonTaxSalePrice is not part of the sum, so call this before booking non-taxable lines with
    // addMaterialInItsGroup and before a test sets its own total.
    SystemQuotes.TotalSalePrice =
        SystemQuotes.ModelSalePrice + SystemQuotes.TaxMatSalePrice + SystemQuotes.LaborSalePrice;
}

void ReportFixture::priceWaterHeaterOnly(int system)
{
    const auto i = static_cast<std::size_t>(system);
    WHModelData[i].Manuf = QStringLiteral("Watco");
    WHModelData[i].ModelNum = QStringLiteral("WH-ONLY");
    WHModelData[i].ModelDesc = QStringLiteral("Water Heater Only");
    WHModelData[i].StorVol = 50.0F;
    WHModelData[i].EFF = 0.9F;
    WHModelData[i].ModelQty = 1;
    ModelInfo[i].WHModelDealerCost = 500.0F;
    ModelInfo[i].WHSalePrice = 700.0F;
    SystemQuotes.ModelDealerCost += 500.0F;
    SystemQuotes.ModelSalePrice += 700.0F;
    SystemQuotes.TotalSalePrice += 700.0F;
}

void ReportFixture::addMaterial(int line, const QString& description, qint16 qty, float unitCost,
                                float salePrice, bool accessory, bool taxable)
{
    MaterialRec& m = Materials[static_cast<std::size_t>(line)];
    m.Description = description;
    m.PartNumber = QStringLiteral("P-%1").arg(line);
    m.ItemQty = qty;
    m.UnitCst = unitCost;
    m.SalePrice = salePrice;
    m.Accessory = accessory ? 1 : 0;
    m.Tax = taxable ? 1 : 0;
    m.GrossMargin = 20.0F;
    m.PriceMarkup = 25.0F;
    // Accessory lines stay out of the totals. Otherwise the cost is per unit but salePrice is for
    // the whole line: 3 units at 10 with a salePrice of 40 add 30 and 40. The tax flag plays no
    // part in the choice of group here.
    if (!accessory) {
        SystemQuotes.TaxMatDealerCost += qty * unitCost;
        SystemQuotes.TaxMatSalePrice += salePrice;
        SystemQuotes.TotalSalePrice += salePrice;
    }
}

void ReportFixture::addMaterialInItsGroup(int line, const QString& description, qint16 qty,
                                          float unitCost, float salePrice, bool taxable)
{
    addMaterial(line, description, qty, unitCost, salePrice, false, taxable);
    if (taxable)
        return;
    // addMaterial has just booked the line in the taxable group, so it is moved to the other one.
    // TotalSalePrice already holds the price and must not change.
    SystemQuotes.TaxMatDealerCost -= qty * unitCost;
    SystemQuotes.TaxMatSalePrice -= salePrice;
    SystemQuotes.NonTaxDealerCost += qty * unitCost;
    SystemQuotes.NonTaxSalePrice += salePrice;
}

void ReportFixture::addLabor(int line, const QString& description, float hours, float rate,
                             float price)
{
    LaborListItem& l = Labor[static_cast<std::size_t>(line)];
    l.LaborDescription = description;
    l.QtyHrs = hours;
    l.LaborPerHour = rate;
    l.LaborCost = hours * rate;
    // The price is taken as given, not worked out from the cost: 4 hours at 50 cost 200 whatever
    // the price is.
    l.LaborPrice = price;
    SystemQuotes.LaborDealerCost += hours * rate;
    SystemQuotes.LaborSalePrice += price;
    SystemQuotes.TotalSalePrice += price;
}

QString ReportFixture::footnoteRtf(const QString& text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    return DocumentToRtf(doc);
}

void ReportFixture::addFootnote(const QString& text)
{
    addFootnoteRtf(footnoteRtf(text));
}

void ReportFixture::addFootnoteRtf(const QString& rtf)
{
    // Makes room for the new note and one blank entry after it: the first note goes to index 0 of
    // a list of 2. The count serves as the index, so it goes up last.
    FootNotes.resize(static_cast<std::size_t>(gvNumOfFootnotes) + 2);
    FootNotes[static_cast<std::size_t>(gvNumOfFootnotes)].Description = rtf;
    ++gvNumOfFootnotes;
}

void ReportFixture::addAccessoryFootnote(const QString& text)
{
    AccRptFootNotes.resize(static_cast<std::size_t>(gvNumOfAccRptFootnotes) + 2);
    AccRptFootNotes[static_cast<std::size_t>(gvNumOfAccRptFootnotes)].Description =
        footnoteRtf(text);
    ++gvNumOfAccRptFootnotes;
}

void ReportFixture::writeOptions(const ReportOptions& options)
{
    // ASSERT_TRUE returns from this helper only: the test is marked as failed, but its body goes
    // on.
    ASSERT_TRUE(WriteReportOptions(gvIniFileHandler(), options));
}

QString ReportFixture::documentText(const ReportCanvas& canvas)
{
    QStringList pages;
    for (const ReportPage& page : canvas.pages())
        pages.append(PageText(page));
    return pages.join(QLatin1Char('\f'));
}

int ReportFixture::pageOf(const ReportCanvas& canvas, const QString& text)
{
    // Each page is searched by itself, so text that runs over a page break is not found. The
    // result is the page's own number, not its index.
    for (const ReportPage& page : canvas.pages())
        if (PageText(page).contains(text))
            return page.number;
    return 0;
}

QString ReportFixture::pdfText(const QString& pdf)
{
    // The "-" sends the text to standard output, where run collects it.
    return run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

QString ReportFixture::pdfInfo(const QString& pdf)
{
    return run(QStringLiteral("pdfinfo"), {pdf});
}

void ReportFixture::savePngs(const ReportCanvas& canvas, const QString& name)
{
    const QDir dir(TestPngDirectory());
    for (const ReportPage& page : canvas.pages())
        RenderPageImage(page, 96).save(
            dir.filePath(QStringLiteral("%1-%2.png").arg(name).arg(page.number)));
}
