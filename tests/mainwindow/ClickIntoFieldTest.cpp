// A number typed into a field that the user clicked into replaces the whole
// entry: clicking "$0.00" and typing 65 gives $65.00, not $0.0065.

#include "TestEnvironment.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <memory>
#include <ostream>

namespace {

struct ClickCase
{
    const char* tool;
    const char* field;
    const char* typed;
    const char* shown; // the field's text after the focus has left it
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.tool << " " << c.field;
}

class ClickIntoFieldTest : public TallixTest, public ::testing::WithParamInterface<ClickCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath));
        mdi = std::make_unique<frmMDI>();
        mdi->resize(1200, 900);
        mdi->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mdi.get()));
        MessageScript script;
        mdi->ActiveBar_Click("ToolNew");
        QApplication::processEvents();
        ASSERT_TRUE(gvProjectOpen);
    }
    void TearDown() override
    {
        MessageScript script;
        script.answer(MsgResult::No);
        mdi->ActiveBar_Click("ToolClose");
        mdi->hide();
        Forms::unloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdi.reset();
    }

    std::unique_ptr<frmMDI> mdi;
};

} // namespace

TEST_P(ClickIntoFieldTest, TypingAfterAClickReplacesTheEntry)
{
    const ClickCase& c = GetParam();
    mdi->ActiveBar_Click(c.tool);
    QApplication::processEvents();
    auto* field = mdi->findChild<QLineEdit*>(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    ASSERT_TRUE(field->isVisible());

    // The click goes through the main window, as the window system sends it:
    // the press gives the focus and then places the caret.
    QWindow* window = mdi->windowHandle();
    const QPoint at = field->mapTo(mdi.get(), field->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), field->text());

    QTest::keyClicks(field, c.typed);
    QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
}

INSTANTIATE_TEST_SUITE_P(EntryFields, ClickIntoFieldTest,
                         ::testing::Values(ClickCase{"ToolGPD", "txtLaborRate", "65", "$65.00"},
                                           // The window opens in line 0's hours.
                                           ClickCase{"ToolLaborCosts", "txtQtyHrs_1", "4", "4.0"},
                                           ClickCase{"ToolMaterialCosts", "txtItemQty_0", "2",
                                                     "2"}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             return std::string(info.param.tool + 4);
                         });
