/*
 * Fills a project document by hand and checks the sales proposal's equipment table twice over: as
 * the data ProposalEquipmentTable returns, and as the text PrintProposalSystems leaves on the
 * pages. Project and options belong to the fixture object, which googletest makes anew for each
 * test; the report style is global and is reset in SetUp. Systems are indexed from 0 here and
 * numbered from 1 in the printed texts, so index 2 is "System #3".
 */
#include "reports/ProposalTables.h"

#include "report/PageOps.h"
#include "report/ReportCanvas.h"
#include "report/ReportPainter.h"
#include "report/ReportPrimitives.h"
#include "settings/ReportStyleSettings.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class ProposalTablesTest : public TallixTest
{
protected:
    void SetUp() override { ReportStyleSettings = ReportStyleFormat(); }

    // The prices follow from one figure: 5000 gives a cooling sale price of 5000, a cooling list
    // price of 6250 and a heating sale price of 2500. A price of 0 leaves both units unpriced
    // though their models are filled in.
    void system(int s, const QString& cooling, const QString& heating, float price)
    {
        CLGModelRec& c = project.CLGModelData[s];
        c.Manuf = QStringLiteral("Coolco");
        c.ModelNum = cooling;
        c.ModelType = QStringLiteral("Heat Pump");
        c.ModelDesc = QStringLiteral("Two-stage heat pump");
        c.Cap = 36000.0F;
        c.EFF = 16.0F;
        c.ModelQty = 1;
        HTGModelRec& h = project.HTGModelData[s];
        h.Manuf = QStringLiteral("Heatco");
        h.ModelNum = heating;
        h.ModelType = QStringLiteral("Furnace");
        h.Cap = 80000.0F;
        h.EFF = 96.0F;
        h.ModelQty = 1;
        project.ModelInfo[s].CLGSalePrice = price;
        project.ModelInfo[s].CLGLDPrice = price * 1.25F;
        project.ModelInfo[s].HTGSalePrice = price / 2;
    }
    // A hydroAir of 1 together with a price brings the note on space heat under the table.
    void waterHeater(int s, float price, qint16 hydroAir)
    {
        WHModelRec& w = project.WHModelData[s];
        w.Manuf = QStringLiteral("Aquaco");
        w.ModelNum = QStringLiteral("WH-%1").arg(s + 1);
        w.StorVol = 50.0F;
        w.WHIsHydroAirComponent = hydroAir;
        w.ModelQty = 1;
        project.ModelInfo[s].WHSalePrice = price;
    }

    // The body's labels, the first cell of every row.
    static QStringList labels(const ReportTable& table)
    {
        QStringList result;
        // value(0) gives an empty string for a row without cells, where at(0) would fail.
        for (const QStringList& row : table.rows)
            result << row.value(0);
        return result;
    }

    // Draws the table from the top of a page in the body style, keeps a
    // picture of its first page for a person to look at and returns the texts
    // of every page.
    QString draw(const QString& pngName)
    {
        ReportCanvas canvas;
        canvas.startDoc();
        ApplyBodyStyle(canvas);
        PrintProposalSystems(canvas, project, options);
        canvas.endDoc();
        // QImage::save does not create folders, so the path has to exist first.
        QDir().mkpath(TestPngDirectory());
        RenderPageImage(canvas.pages().front(), 100)
            .save(TestPngDirectory() + QLatin1Char('/') + pngName);
        QString text;
        // The text is read from every page, since the table may run past the first, the only one
        // pictured.
        for (const ReportPage& page : canvas.pages())
            text += PageText(page) + QLatin1Char('\n');
        return text;
    }

    ProjectDocument project;
    ReportOptions options;
};

} // namespace

TEST_F(ProposalTablesTest, SystemsOneAndThreePricedHeadersAndNotes)
{
    system(0, QStringLiteral("HP-1"), QStringLiteral("F-1"), 5000.0F);
    system(2, QStringLiteral("HP-3"), QStringLiteral("F-3"), 6000.0F);
    waterHeater(2, 900.0F, 1);
    system(1, QStringLiteral("HP-2"), QStringLiteral("F-2"), 0.0F); // not priced
    project.ModelInfo[1].HTGSalePrice = 0.0F;

    const ProposalTableDrawing drawing = ProposalEquipmentTable(project, options);
    const ReportTable& table = drawing.table;
    // One label column and one for each of the two priced systems; system 2 takes none.
    ASSERT_EQ(table.columns.size(), 3u);
    EXPECT_EQ(table.columns[0].widthTwips, 3600);
    EXPECT_EQ(table.columns[2].widthTwips, 3550);
    EXPECT_EQ(table.header,
              (QStringList{QString(), QStringLiteral("SYSTEM #1"), QStringLiteral("SYSTEM #3")}));
    EXPECT_EQ(table.headerShade, std::optional<qint32>(0xC0E0FF));
    EXPECT_TRUE(table.rows.front().join(QString()).isEmpty());
    EXPECT_TRUE(drawing.emptyLineAfter);
    EXPECT_EQ(drawing.notes,
              QStringList{QStringLiteral(
                  "  Water Heater is used for both Hot Water and Space Heat in System #3")});

    const QStringList rows = labels(table);
    EXPECT_EQ(rows.count(QString()), 3); // one empty row before each group
    EXPECT_EQ(rows.count(QStringLiteral("List Price:")), 3);
    const auto listPrice =
        std::find_if(table.rows.begin(), table.rows.end(), [](const QStringList& r) {
            return r.value(0) == QLatin1String("List Price:");
        });
    // find_if stops at the cooling group's row: 5000 * 1.25 = 6250 and 6000 * 1.25 = 7500.
    EXPECT_EQ(*listPrice, (QStringList{QStringLiteral("List Price:"), QStringLiteral("$6,250.00"),
                                       QStringLiteral("$7,500.00")}));

    const QString text = draw(QStringLiteral("proposal-table-systems-1-and-3.png"));
    EXPECT_TRUE(text.contains(QStringLiteral("SYSTEM #3")));
    EXPECT_TRUE(text.contains(QStringLiteral("in System #3")));
}

TEST_F(ProposalTablesTest, EveryKeyZeroAndEveryKeyOne)
{
    system(0, QStringLiteral("HP-1"), QStringLiteral("F-1"), 5000.0F);
    system(1, QStringLiteral("HP-2"), QStringLiteral("F-2"), 5000.0F);
    waterHeater(1, 800.0F, 0);
    options.EquipmentRows.fill(0);
    // With the keys at 0 each group still has its empty row and three identifying rows, so 3 * 4 =
    // 12 labels.
    const QStringList none = labels(ProposalEquipmentTable(project, options).table);
    const QStringList identification = {QString(), QStringLiteral("Equipment Manufacturer:"),
                                        QStringLiteral("Unit Model Number:"),
                                        QStringLiteral("Unit Description:")};
    EXPECT_EQ(none, identification + identification + identification);

    options.EquipmentRows.fill(1);
    const QStringList all = labels(ProposalEquipmentTable(project, options).table);
    // Each 1 is a group's empty row, the larger numbers its text rows: 71 in all.
    EXPECT_EQ(all.size(), 1 + 28 + 1 + 24 + 1 + 16); // no heat pump among the heating units
    EXPECT_TRUE(all.contains(QStringLiteral("Operating Cost for System #1:")));
    EXPECT_TRUE(all.contains(QStringLiteral("CFM Rate:")));
    draw(QStringLiteral("proposal-table-every-row.png"));
}

TEST_F(ProposalTablesTest, ABarInAManufacturerStaysInItsCell)
{
    system(0, QStringLiteral("HP-1"), QStringLiteral("F-1"), 5000.0F);
    system(3, QStringLiteral("HP-4"), QStringLiteral("F-4"), 5000.0F);
    project.CLGModelData[3].Manuf = QStringLiteral("Cool|co; Ltd");
    const QString text = draw(QStringLiteral("proposal-table-bar-in-text.png"));
    // contains on the split list compares whole lines, so a cell cut at the bar or the semicolon
    // would not match.
    EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(QStringLiteral("Cool|co; Ltd")));
}

TEST_F(ProposalTablesTest, OneSystemWithAndWithoutHotWater)
{
    system(1, QStringLiteral("HP-2"), QStringLiteral("F-2"), 4000.0F);
    // The flag alone, without a price for the water heater, must bring neither the column heading
    // nor the note.
    project.WHModelData[1].WHIsHydroAirComponent = 1;
    ProposalTableDrawing drawing = ProposalEquipmentTable(project, options);
    // The fourth column stays in place, with an empty heading, when there is no hot water.
    EXPECT_EQ(drawing.table.columns.size(), 4u);
    EXPECT_EQ(drawing.table.header, (QStringList{QString(), QStringLiteral("COOLING"),
                                                 QStringLiteral("HEATING"), QString()}));
    EXPECT_FALSE(drawing.emptyLineAfter);
    EXPECT_TRUE(drawing.notes.isEmpty());
    EXPECT_EQ(drawing.table.rows.at(1).size(), 3); // the empty fourth cell

    waterHeater(1, 1200.0F, 1);
    // The table holds the project as it was when built, so it is built again once the water heater
    // is added.
    drawing = ProposalEquipmentTable(project, options);
    EXPECT_EQ(drawing.table.header.last(), QStringLiteral("HOT WATER"));
    EXPECT_TRUE(drawing.emptyLineAfter);
    // With a single system the note does not name it.
    EXPECT_EQ(drawing.notes, QStringList{QStringLiteral(
                                 "  Water Heater is used for both Hot Water and Space Heat")});
    const QString text = draw(QStringLiteral("proposal-table-one-system.png"));
    EXPECT_TRUE(text.contains(QStringLiteral("HOT WATER")));
    EXPECT_TRUE(text.contains(QStringLiteral("$1,200.00")));
}

TEST_F(ProposalTablesTest, NoPricedSystemDrawsNothing)
{
    ReportCanvas canvas;
    canvas.startDoc();
    const double before = canvas.currentY();
    PrintProposalSystems(canvas, project, options);
    // An exact comparison fits here, since nothing may move the drawing position, not even an
    // empty line.
    EXPECT_EQ(canvas.currentY(), before);
    canvas.endDoc();
}
