// The material window and the material database editor, opened through the
// main window: a line's percentages show whole as far as the window takes
// them typed, and a database path too long for its box is named whole in the
// box's tooltip.

#include "QStringPrinter.h"
#include "ToolTipShown.h"

#include "MainWindowSession.h"
#include "WindowsByTool.h"

#include "platform/MessageService.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "ui/BoxWidths.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

using MaterialWindowShowsWhole = MainWindowWalk;

} // namespace

TEST_F(MaterialWindowShowsWhole, TheWidestPercentagesAndALongDatabasePathShowWhole)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    FormBase* window = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
    ASSERT_NE(window, nullptr);
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));

    // The mark-up and the list discount at the ends of what a line takes.
    const auto typeAndTab = [&](const char* name, const char* keys) {
        QLineEdit* box = LineBox(window, name);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(keys));
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    };
    typeAndTab("txtItemQty_0", "3");
    typeAndTab("txtPriceMarkup_0", "99900");
    typeAndTab("txtItemQty_1", "2");
    typeAndTab("txtListDiscount_1", "-99900");
    ASSERT_EQ(script.messages(), QStringList{});
    const struct
    {
        const char* box;
        const char* shown;
    } figures[] = {{"txtPriceMarkup_0", "99900.0"}, {"txtListDiscount_1", "-99900.0"}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.box);
        QLineEdit* box = LineBox(window, f.box);
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(box->hasFocus());
        EXPECT_EQ(box->text(), QString::fromLatin1(f.shown));
        EXPECT_EQ(FigureShownIn(box), box->text());
    }

    // The database chosen from a folder whose name takes the path past its
    // box.
    const QString folder = gvProgramDirectory +
                           "Material databases of the heating, ventilating and air-conditioning "
                           "trade, with this year's prices/";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "tallix.mdb";
    ASSERT_TRUE(QFile::copy(gvMaterialDatabasePath, path));
    script.answer(MsgResult::Yes); // the lines selected give way to the new database's
    script.file(path);
    ClickAndSettle(window, "btnChangeDB");
    QLineEdit* db = LineBox(window, "txtDBLocation");
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->text(), path);
    EXPECT_TRUE(TextTooWideForBox(db));
    EXPECT_EQ(ShowToolTip(db, QPoint(4, 4)).text.trimmed(), path);
    ClickAndSettle(window, "btnClose");

    FormBase* editor = OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    db = LineBox(editor, "txtDBLocation");
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->text(), path);
    EXPECT_TRUE(TextTooWideForBox(db));
    EXPECT_EQ(ShowToolTip(db, QPoint(4, 4)).text.trimmed(), path);
}
