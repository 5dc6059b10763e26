/*
 * Covers the splash window, the ways it gives way to the main window, and the picture lookup
 * behind its logo. The fixture replaces the main window with a counter through the startup hooks,
 * so a test can see how often it would have opened. A key, a click or the timer leads to that
 * hook, and repeated dismissals must not call it again. The logo is configured as a .wmf while the
 * file supplied is a .png, so showing it relies on the fallback tested last.
 */
#include "TestEnvironment.h"

#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "platform/LogoPicture.h"
#include "startup/Main.h"
#include "platform/MessageService.h"
#include "startup/StartupLock.h"
#include "ui/Twips.h"
#include "startup/frmSplash.h"

#include <QFile>
#include <QLabel>
#include <QTest>

namespace {
class SplashTest : public TallixTest
{
protected:
    SplashTest()
    {
        gvLogoFileName = QStringLiteral("tallogo.wmf");
        StartupHooks hooks;
        // The hook captures the fixture, so it must be cleared before the fixture is destroyed;
        // the destructor does that.
        hooks.showMainWindow = [this] { ++mainWindowShown; };
        SetStartupHooks(hooks);
    }
    ~SplashTest() override
    {
        delete Forms::find<frmSplash>();
        SetStartupHooks({});
        ReleaseInstanceLock();
    }

    // An ASSERT in a helper leaves only the helper. If the copy fails, the test goes on and its
    // own logo checks fail as well.
    void copyLogo()
    {
        ASSERT_TRUE(QFile::copy(TestShippedDirectory() + QStringLiteral("tallogo.png"),
                                gvProgramDirectory + QStringLiteral("tallogo.png")));
    }

    int mainWindowShown = 0;
};
} // namespace

TEST_F(SplashTest, ShowsLogoNameAndVersionAndRendersPng)
{
    copyLogo();
    frmSplash* splash = Forms::get<frmSplash>();
    splash->show();
    ASSERT_TRUE(splash->isFormLoaded());
    auto* logo = splash->findChild<QLabel*>(QStringLiteral("imgLogo"));
    ASSERT_TRUE(logo);
    // isVisibleTo asks whether the label itself is hidden, whatever the state of the window around
    // it.
    EXPECT_TRUE(logo->isVisibleTo(splash));
    EXPECT_FALSE(logo->pixmap().isNull());
    // The window is sized around the logo: 6720 twips wide plus 100.
    EXPECT_EQ(splash->width(), TwipsToPixelsX(6820));
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
              QStringLiteral("Version ") + gvVersionText);
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("lblTallix2"))->text(),
              QStringLiteral("Tallix"));
    EXPECT_TRUE(splash->grab().save(TestPngDirectory() + QStringLiteral("frmSplash.png")));
}

TEST_F(SplashTest, WithoutLogoKeepsDesignSize)
{
    frmSplash* splash = Forms::get<frmSplash>();
    splash->show();
    EXPECT_FALSE(splash->findChild<QLabel*>(QStringLiteral("imgLogo"))->isVisibleTo(splash));
    // Without a picture the window keeps 6825 by 5535 twips, slightly wider than the 6820 it gets
    // from the logo.
    EXPECT_EQ(splash->size(), QSize(TwipsToPixelsX(6825), TwipsToPixelsY(5535)));
}

TEST_F(SplashTest, ClickKeyAndTimerShowTheMainWindowOnce)
{
    frmSplash* splash = Forms::get<frmSplash>();
    splash->show();
    QTest::keyClick(splash, Qt::Key_Space);
    EXPECT_EQ(mainWindowShown, 1);
    // Further dismissals (a click, the timer) change nothing.
    splash->DismissSplash();
    EXPECT_EQ(mainWindowShown, 1);
}

TEST_F(SplashTest, ClickHidesTheWindowAndShowsTheMainWindow)
{
    frmSplash* splash = Forms::get<frmSplash>();
    splash->show();
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(SplashTest, TimerShowsTheMainWindow)
{
    frmSplash* splash = Forms::get<frmSplash>();
    splash->show();
    // Showing the splash must not open the main window by itself; otherwise the wait below would
    // prove nothing about the timer.
    EXPECT_EQ(mainWindowShown, 0);
    // Runs the event loop until the count is 1, and fails once kPatienceMs has passed.
    QTRY_COMPARE_WITH_TIMEOUT(mainWindowShown, 1, kPatienceMs);
}

TEST_F(SplashTest, MetafileNameFallsBackToPngOrSvgOfTheSameBaseName)
{
    const QString wmf = gvProgramDirectory + QStringLiteral("tallogo.wmf");
    // With no file of that base name present, the lookup gives an empty path and the loader a null
    // picture.
    EXPECT_EQ(ExistingPictureFile(wmf), QString());
    EXPECT_TRUE(LoadPictureFile(wmf).isNull());
    copyLogo();
    // The same .wmf name now resolves to the .png beside it.
    EXPECT_EQ(ExistingPictureFile(wmf), gvProgramDirectory + QStringLiteral("tallogo.png"));
    EXPECT_FALSE(LoadPictureFile(wmf).isNull());
    // A file that is not a picture reads as no picture.
    QFile bad(gvProgramDirectory + QStringLiteral("broken.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    EXPECT_TRUE(LoadPictureFile(bad.fileName()).isNull());
}
