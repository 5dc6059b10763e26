// A material line's quantity typed in the material window through the main
// window: a quantity the line cannot hold is refused aloud and the line
// keeps the quantity and price it had.

#include "QStringPrinter.h"

#include "MainWindowSession.h"

#include "platform/MessageService.h"
#include "project/Project.h"

namespace {

using MaterialQuantityWalk = MainWindowWalk;

FormBase* openMaterials(frmMDI& mdi)
{
    mdi.ActiveBar_Click("ToolMaterialCosts");
    settle();
    return loadedWindow("frmMatCosts");
}

} // namespace

TEST_F(MaterialQuantityWalk, AQuantityTooLargeIsRefusedAndTheLineKeepsItsOwn)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    FormBase* window = openMaterials(*mdi);
    ASSERT_NE(window, nullptr);
    TypeInto(window, "txtItemQty_0", "3");
    const QStringList line = BoxTexts(window);
    const QString price = LineBox(window, "txtSalePrice_0")->text();
    ASSERT_NE(price, QStringLiteral("$0.00"));
    ASSERT_TRUE(script.messages().isEmpty());

    const QString refusal =
        QStringLiteral("A quantity can be at most 32,767.  The line keeps its quantity.");
    for (const char* typed : {"99999", "32768", "65536"}) {
        SCOPED_TRACE(typed);
        const qsizetype before = script.messages().size();
        TypeInto(window, "txtItemQty_0", QString::fromLatin1(typed));
        EXPECT_EQ(script.messages().mid(before), QStringList{refusal});
        EXPECT_EQ(BoxTexts(window), line);
    }

    // The largest quantity is taken.
    const qsizetype before = script.messages().size();
    TypeInto(window, "txtItemQty_0", QStringLiteral("32767"));
    EXPECT_EQ(script.messages().size(), before);
    EXPECT_EQ(LineBox(window, "txtItemQty_0")->text(), QStringLiteral("32767"));
    TypeInto(window, "txtItemQty_0", QStringLiteral("3"));

    // The line the window stores is the one it shows.
    ClickAndSettle(window, "btnClose");
    window = openMaterials(*mdi);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LineBox(window, "txtItemQty_0")->text(), QStringLiteral("3"));
    EXPECT_EQ(LineBox(window, "txtSalePrice_0")->text(), price);
}
