// A material line's quantity typed in the material window through the main
// window: a quantity the line cannot hold is refused aloud as its box is
// left, and the line keeps the quantity and price it had.

#include "QStringPrinter.h"

#include "MainWindowSession.h"

#include "platform/MessageService.h"
#include "project/Project.h"

#include <QLineEdit>
#include <QTest>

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

// The quantity is typed whole, without a word however far past the limit it
// goes, and refused once as Tab leaves its box: the line shows again what it
// had, and what the keys after the limit typed is no quantity of the job.
TEST_F(MaterialQuantityWalk, AQuantityPastTheLimitIsRefusedOnlyAsItsBoxIsLeft)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    FormBase* window = openMaterials(*mdi);
    ASSERT_NE(window, nullptr);
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    QLineEdit* box = LineBox(window, "txtItemQty_0");
    ASSERT_NE(box, nullptr);
    const auto type = [&](const QString& keys) {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, keys);
        settle();
    };
    const auto leave = [&] {
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    };
    type(QStringLiteral("3"));
    leave();
    ASSERT_EQ(Materials[0].ItemQty, 3);
    const QStringList line = BoxTexts(window);
    ASSERT_TRUE(script.messages().isEmpty());

    const QString refusal =
        QStringLiteral("A quantity can be at most 32,767.  The line keeps its quantity.");
    for (const char* typed : {"32768", "329999", "99999"}) {
        SCOPED_TRACE(typed);
        const qsizetype before = script.messages().size();
        type(QString::fromLatin1(typed));
        EXPECT_EQ(script.messages().size(), before);
        EXPECT_EQ(box->text(), QString::fromLatin1(typed));
        leave();
        EXPECT_EQ(script.messages().mid(before), QStringList{refusal});
        EXPECT_EQ(BoxTexts(window), line);
        EXPECT_EQ(Materials[0].ItemQty, 3);
    }
    ClickAndSettle(window, "btnClose");
    EXPECT_EQ(Materials[0].ItemQty, 3);
    EXPECT_EQ(script.messages().size(), 3);
}
