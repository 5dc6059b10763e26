// A new contractor's first start: the program asks for the contractor's own
// company before anything else, and the answer heads the banner of the first
// proposal.

#include "../startup/UserCompanyQuestion.h"
#include "MainWindowSession.h"
#include "TestEnvironment.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "report/ReportPainter.h"
#include "reports/frmPreview.h"
#include "settings/ProgramRegistrySettings.h"
#include "startup/Main.h"
#include "startup/StartupLock.h"
#include "startup/frmSplash.h"
#include "startup/frmUserCompany.h"

#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// The window lives in the fixture because a start-up hook creates it, inside Main(), while the
// test goes on driving it after Main() has returned.
class FirstStartWalk : public TallixTest
{
protected:
    // Runs even when an ASSERT ends the test early, so mdi may still be null here. The hooks are
    // replaced by an empty set because the test's hook captures this fixture and must not outlive
    // it.
    void TearDown() override
    {
        CloseWithoutSaving(mdi);
        SetStartupHooks({});
        ReleaseInstanceLock();
    }

    std::unique_ptr<frmMDI> mdi;
};
} // namespace

TEST_F(FirstStartWalk, TheCompanyGivenAtTheFirstStartHeadsTheProposalsBanner)
{
    ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
    ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "0");
    StartupHooks hooks;
    // Takes the place of the program's own way of showing the window: the window is shown first
    // and then loaded, and the fixture keeps it.
    hooks.showMainWindow = [this] {
        mdi = std::make_unique<frmMDI>();
        mdi->resize(1280, 960);
        mdi->show();
        mdi->MDIForm_Load(QString());
    };
    SetStartupHooks(hooks);
    MessageScript script;

    QObject answer;
    bool asked = false;
    // Set up before Main(), which returns only after the question has been answered. The flag
    // proves that it was asked at all.
    WhenUserCompanyAsked(&answer, [&](frmUserCompany* question) {
        asked = true;
        TypeUserCompany(question, HaleAndSons());
        question->grab().save(TestPngDirectory() + QStringLiteral("first-start-question.png"));
        question->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    });
    ASSERT_TRUE(Main());
    ASSERT_TRUE(asked);
    Forms::find<frmSplash>()->DismissSplash();
    // The main window's start-up ends just after its first frame.
    ASSERT_TRUE(QTest::qWaitFor([] { return !gvStartingUp; }, kPatienceMs));
    settle();
    // Only the hook fills mdi, so a window here means the start-up got as far as showing it.
    ASSERT_TRUE(mdi);

    // A new project, previewed: the proposal's banner carries the company.
    mdi->ActiveBar_Click("ToolNew");
    settle();
    mdi->ActiveBar_Click("ToolPreview");
    settle();
    frmPreview* preview = Forms::find<frmPreview>();
    ASSERT_NE(preview, nullptr);
    const ReportPage* banner = nullptr;
    // There is no break, so the last page with this heading is the one checked.
    for (const ReportPage& page : preview->canvas().pages())
        if (PageText(page).contains(QStringLiteral("Project Summary")))
            banner = &page;
    ASSERT_NE(banner, nullptr);
    const QString text = PageText(*banner);
    // EXPECT rather than ASSERT, so one missing line does not hide the others.
    for (const char* line : {"Hale & Sons Heating and Cooling", "1200 Industrial Parkway Suite 4",
                             "Milford, OH 45150", "Phone: (513) 555-0142"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    RenderPageImage(*banner, 96)
        .save(TestPngDirectory() + QStringLiteral("first-start-proposal-banner.png"));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}
