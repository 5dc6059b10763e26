// The material grid keeps to the width of the smallest screen in the face
// its windows draw it in: where the small face is missing and a wider one
// stands in, the description column and then the category column give up
// their widening, never their designed width, while every money column keeps
// showing the largest amount and the percentage columns as wide a percentage
// as fits.

#include "materialwindows/MaterialGrid.h"
#include "materialwindows/WindowControls.h"
#include "pricing/PricingFormulas.h"

#include "ui/SmallFace.h"
#include "ui/Twips.h"
#include "values/Values.h"

#include "ShownWhole.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MaterialGridWidth, TheGridFitsTheSmallestScreenInEitherFaceTheFiguresWhole)
{
    MaterialPageOptions options;
    options.title = QStringLiteral("Select Material Costs");
    MaterialPage page(options);
    std::vector<MaterialRec> records(16);
    qint16 count = 15;
    page.attach(&records, &count);
    page.Restart();

    // A child window that fills the main window's area of a 1024-pixel-wide
    // screen: the grid, its right margin and the view port's set-up margin
    // inside the window's frame.
    const int frame = 2 * QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const auto windowPixels = [frame](const MaterialGrid& grid) {
        return TwipsToPixelsX(grid.widthTwips() + MaterialGrid::kRightMarginTwips + 10) + frame;
    };
    struct Face
    {
        const char* name;
        QString rule;
        bool textWhole; // the widest category and a description in capitals show whole
        // The widest percentage shown whole: the widest a line takes, or in a
        // wider face one short of it.
        QString percent;
    };
    const Face faces[] = {
        {"the small face", SmallFaceStyleRule(), true, WidestPercentText()},
        // What the small face falls back to where it is missing: wider.
        {"the desktop's sans-serif face",
         QStringLiteral("QWidget { font-family: sans-serif; font-size: 8pt; }"), false,
         QStringLiteral("-999.9")},
    };
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        QWidget window;
        window.setStyleSheet(face.rule);
        MaterialGrid grid(page, &window, 0, 0);
        // The boxes take the face as they are polished for showing.
        window.ensurePolished();
        for (const bool partNumbers : {false, true}) {
            SCOPED_TRACE(partNumbers ? "part numbers shown" : "part numbers hidden");
            grid.setPartNumbersShown(partNumbers);
            EXPECT_LE(windowPixels(grid), 1024);
            for (MatField f : {MatField::UnitCost, MatField::QtyCost, MatField::SalePrice})
                EXPECT_TRUE(ShowsWhole(grid.field(0, f), LargestAmountText()));
            for (MatField f :
                 {MatField::GrossMargin, MatField::PriceMarkup, MatField::ListDiscount})
                EXPECT_TRUE(ShowsWhole(grid.field(0, f), face.percent));
            // The columns as designed: 1095 and 1935 twips.
            EXPECT_GE(grid.field(0, MatField::Category)->width(), TwipsToPixelsX(1095));
            EXPECT_GE(grid.field(0, MatField::ItemDesc)->width(), TwipsToPixelsX(1935));
            if (face.textWhole && !partNumbers) {
                EXPECT_TRUE(ShowsWhole(grid.field(0, MatField::Category),
                                       QStringLiteral("Water Heater Accessories")));
                EXPECT_TRUE(ShowsWhole(grid.field(0, MatField::ItemDesc),
                                       QStringLiteral("DOWNFLOW BASE 24X48 WM")));
            }
        }
    }
}

} // namespace
