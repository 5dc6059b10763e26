// The price summary opened from the main window gives its figures and
// headings room: a percentage the rows take (a mark-up of 99,900 %, a list
// discount of -99,900 %, the margin of a mark-up of -99.9 %) shows whole, not
// as the mark of a figure too wide, and each column heading shows its lines
// whole, inside the frame and above the boxes it heads.

#include "MainWindowSession.h"
#include "ShownWhole.h"
#include "WindowsByTool.h"

#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/PricingRecords.h"
#include "project/Project.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class SummaryRoomWalk : public MainWindowWalk
{
protected:
    // A job whose cooling unit costs, lists and sells at $1,000.00, saved
    // and opened, and the price summary opened on it.
    FormBase* openSummary()
    {
        gvProject = ProjectDocument{};
        InitializeProjectDocument(gvProject);
        SystemQuotes.TaxPercentage = 0;
        const Rec::UnitPrices prices = Rec::prices(Rec::Unit::Cooling, 0);
        *prices.dealerCost = 1000;
        *prices.salePrice = 1000;
        *prices.ldPrice = 1000;
        DeriveUnitPercentages(prices);
        Rec::quantity(Rec::Unit::Cooling, 0) = 1;
        Rec::clg(0).ModelNum = QStringLiteral("AC-1");
        RecomputeEquipmentTotals();
        WorkOutJobPrices();
        SaveToNewFileAndOpen(*mdi, gvProjectsDirectory + "Room.tlw");
        return OpenPriceSummary(*mdi);
    }
};

// Each percentage typed is taken and every percentage of its row shows
// whole.
TEST_F(SummaryRoomWalk, APercentageTheRowsTakeShowsWhole)
{
    MessageScript script;
    FormBase* summary = openSummary();
    ASSERT_NE(summary, nullptr);
    const struct
    {
        const char* box;
        const char* keys;
        const char* shows; // the box that shows the percentage
        QString figure;
    } cases[] = {
        {"txtModelPriceMarkup", "99900", "txtModelPriceMarkup", QStringLiteral("99900.0")},
        {"txtModelPriceMarkup", "-99.9", "txtModelGrossMargin", QStringLiteral("-99900.0")},
        {"txtModelListDiscount", "-99900", "txtModelListDiscount", QStringLiteral("-99900.0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        QLineEdit* box = LineBox(summary, c.box);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        ASSERT_FALSE(box->hasFocus());
        EXPECT_EQ(BoxText(summary, c.shows), c.figure);
        for (const char* name :
             {"txtModelGrossMargin", "txtModelPriceMarkup", "txtModelListDiscount"}) {
            QLineEdit* percentage = LineBox(summary, name);
            ASSERT_NE(percentage, nullptr);
            EXPECT_TRUE(ShowsWhole(percentage, percentage->text()));
        }
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

// The column headings of the rows show their lines whole, below the frame's
// title and above the first row's boxes.
TEST_F(SummaryRoomWalk, TheColumnHeadingsShowWhole)
{
    FormBase* summary = openSummary();
    ASSERT_NE(summary, nullptr);
    auto* frame = summary->findChild<QGroupBox*>(QStringLiteral("fraTop"));
    ASSERT_NE(frame, nullptr);
    const struct
    {
        const char* heading;
        const char* box;
    } columns[] = {
        {"lblDealerCost", "txtModelDealerCost"},
        {"lblDealerOverride", "txtModelDealerOverride"},
        {"lblGrossMargin", "txtModelGrossMargin"},
        {"lblPriceMarkup", "txtModelPriceMarkup"},
        {"lblListDiscount", "txtModelListDiscount"},
        {"lblSalePrice", "txtModelSalePrice"},
    };
    const int titleBottom = frame->contentsRect().top();
    for (const auto& c : columns) {
        SCOPED_TRACE(c.heading);
        auto* heading = frame->findChild<QLabel*>(QString::fromLatin1(c.heading));
        ASSERT_NE(heading, nullptr);
        QLineEdit* box = LineBox(summary, c.box);
        ASSERT_NE(box, nullptr);
        // The heading's lines stand at its bottom.
        const int lines = heading->heightForWidth(heading->width());
        EXPECT_LE(lines, heading->height());
        EXPECT_GE(heading->geometry().bottom() + 1 - lines, titleBottom);
        EXPECT_LE(heading->geometry().bottom(), box->geometry().top());
    }
}

} // namespace
