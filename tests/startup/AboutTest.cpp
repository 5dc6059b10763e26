/*
 * Opens the About window through the form registry and checks its company lines, version caption,
 * web link and logo. The window takes its text from global company details and its picture from
 * the program folder, so each test sets these before Load or show. The fixture puts the shared
 * state back afterwards.
 */
#include "TestEnvironment.h"

#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "settings/UserCompanyDetails.h"
#include "startup/frmAbout.h"

#include <QFile>
#include <QLabel>

namespace {
class AboutTest : public TallixTest
{
protected:
    // The form registry, the company details and the opener are shared by the whole process, so
    // they are reset here for the next test. Deleting is harmless when no form was opened, because
    // find then gives null.
    ~AboutTest() override
    {
        delete Forms::find<frmAbout>();
        UserCompanyDetails = {};
        frmAbout::setAssociatedProgramOpener({});
    }

    // Collects the five heading labels from top to bottom. They are looked up by object name, so
    // the names must match those the form gives them.
    QStringList headLines(frmAbout* about) const
    {
        QStringList lines;
        for (int i = 0; i < 5; ++i)
            lines << about->findChild<QLabel*>(QStringLiteral("lblHeadLabel_%1").arg(i))->text();
        return lines;
    }
};
} // namespace

TEST_F(AboutTest, CompanyLinesWithAndWithoutSecondAddress)
{
    UserCompanyDetails = {QStringLiteral("Hale & Sons Heating"), QStringLiteral("12 Birch Road"),
                          QString(), QStringLiteral("Milford, OH 45150"),
                          QStringLiteral("(513) 555-0142")};
    frmAbout* about = Forms::get<frmAbout>();
    about->Load();
    // The empty second address leaves no gap: the later lines move up and the fifth label ends up
    // blank.
    EXPECT_EQ(headLines(about),
              (QStringList{QStringLiteral("Hale & Sons Heating"), QStringLiteral("12 Birch Road"),
                           QStringLiteral("Milford, OH 45150"), QStringLiteral("(513) 555-0142"),
                           QString()}));
    // Plain text: the ampersand shows as itself.
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblHeadLabel_0"))->textFormat(),
              Qt::PlainText);
    about->Unload();
    // Deleting the form makes the next get supply a fresh one, filled from the changed details.
    delete about;

    UserCompanyDetails.Address2 = QStringLiteral("Suite 4");
    about = Forms::get<frmAbout>();
    about->Load();
    // With all five details present, the phone number moves from index 3 to index 4.
    EXPECT_EQ(headLines(about).at(2), QStringLiteral("Suite 4"));
    EXPECT_EQ(headLines(about).at(4), QStringLiteral("(513) 555-0142"));
}

TEST_F(AboutTest, VersionCaptionAndWebAddress)
{
    QString opened;
    // Catches the target in a local variable, so no browser is started. The fixture's destructor
    // removes this opener before another test can call it.
    frmAbout::setAssociatedProgramOpener([&](QWidget*, const QString& target) { opened = target; });
    frmAbout* about = Forms::get<frmAbout>();
    about->Load();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About TALLIX"));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblVersionLabel"))->text(),
              QStringLiteral(" Version ") + gvVersionText);
    about->lblWebAddress_Click();
    EXPECT_EQ(opened, about->findChild<QLabel*>(QStringLiteral("lblWebAddress"))->text());
}

TEST_F(AboutTest, WithoutLogoOpensWithoutPicture)
{
    // The logo was not copied into the program folder, and the form must still load.
    frmAbout* about = Forms::get<frmAbout>();
    about->Load();
    EXPECT_TRUE(about->findChild<QLabel*>(QStringLiteral("picLogoPic"))->pixmap().isNull());
}

TEST_F(AboutTest, RendersPng)
{
    // The logo has to be in place before the form is shown, as the picture is checked straight
    // afterwards.
    ASSERT_TRUE(QFile::copy(TestShippedDirectory() + QStringLiteral("tallogo.png"),
                            gvProgramDirectory + QStringLiteral("tallogo.png")));
    UserCompanyDetails = {QStringLiteral("Hale & Sons Heating"), QStringLiteral("12 Birch Road"),
                          QStringLiteral("Suite 4"), QStringLiteral("Milford, OH 45150"),
                          QStringLiteral("(513) 555-0142")};
    frmAbout* about = Forms::get<frmAbout>();
    about->show();
    EXPECT_FALSE(about->findChild<QLabel*>(QStringLiteral("picLogoPic"))->pixmap().isNull());
    EXPECT_TRUE(about->grab().save(TestPngDirectory() + QStringLiteral("frmAbout.png")));
}
