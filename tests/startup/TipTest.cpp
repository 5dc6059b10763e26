/*
 * Checks how the tip form reads its tips, shows one and stores the startup setting. ReadTipLines
 * is tried on its own first, then through the form: a test writes TIPOFDAY.TXT into
 * gvProgramDirectory, loads the form and reads the label back. The file has to be written before
 * the load, which fills the label.
 */
#include "TestEnvironment.h"

#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "settings/ProgramRegistrySettings.h"
#include "startup/frmTip.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {
class TipTest : public TallixTest
{
protected:
    ~TipTest() override { delete Forms::find<frmTip>(); }

    // The file closes as it goes out of scope, so its content is written out before the form reads
    // it. A failed open ends only this helper, not the calling test.
    void writeTips(const QByteArray& content)
    {
        QFile file(gvProgramDirectory + QStringLiteral("TIPOFDAY.TXT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString tipText(frmTip* tip) const
    {
        return tip->findChild<QLabel*>(QStringLiteral("lblTipText"))->text();
    }
    QString showTipsSetting() const
    {
        return ProgramRegistrySettings::GetSetting(QStringLiteral("Options"),
                                                   QStringLiteral("Show Tips at Startup"));
    }
};
} // namespace

TEST(TipLines, LineEndsTable)
{
    struct Case
    {
        const char* content;
        QStringList lines;
    };
    // CR LF, a lone CR and a lone LF each end one line. An end after the last line adds no empty
    // one, but a blank line between two others is kept.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\rtwo", {"one", "two"}},
        {"one\n\nthree\n", {"one", "", "three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(ReadTipLines(QByteArray(c.content)), c.lines);
    }
}

TEST_F(TipTest, OneLineFileAlwaysShowsThatLine)
{
    writeTips("Press F1 for help.\r\n");
    frmTip* tip = Forms::get<frmTip>();
    tip->Load();
    EXPECT_EQ(tipText(tip), QStringLiteral("Press F1 for help."));
    tip->cmdNextTip_Click();
    EXPECT_EQ(tipText(tip), QStringLiteral("Press F1 for help."));
}

TEST_F(TipTest, EveryTipCanBePicked)
{
    writeTips("a\nb\nc\n");
    frmTip* tip = Forms::get<frmTip>();
    tip->Load();
    QSet<QString> seen;
    // With even picks among three tips, 200 clicks would miss one with a chance of about 3 *
    // (2/3)^200, near 2e-35.
    for (int i = 0; i < 200; ++i) {
        tip->cmdNextTip_Click();
        seen.insert(tipText(tip));
    }
    EXPECT_EQ(seen, (QSet<QString>{"a", "b", "c"}));
}

TEST_F(TipTest, EmptyFileShowsNoTipAndNoMessage)
{
    writeTips("");
    frmTip* tip = Forms::get<frmTip>();
    tip->Load();
    EXPECT_EQ(tipText(tip), QString());
    tip->cmdNextTip_Click();
    EXPECT_EQ(tipText(tip), QString());
}

TEST_F(TipTest, MissingFileShowsHowToCreateIt)
{
    frmTip* tip = Forms::get<frmTip>();
    tip->Load();
    EXPECT_TRUE(tipText(tip).startsWith(
        QStringLiteral("That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file")));
    EXPECT_FALSE(tip->LoadTips(QString()));
}

TEST_F(TipTest, CheckBoxStoresTheStartupSetting)
{
    writeTips("a\n");
    frmTip* tip = Forms::get<frmTip>();
    tip->Load();
    // Ticked at load, which stores "1".
    EXPECT_EQ(showTipsSetting(), QStringLiteral("1"));
    tip->findChild<QCheckBox*>(QStringLiteral("chkLoadTipsAtStartup"))->click();
    EXPECT_EQ(showTipsSetting(), QStringLiteral("0"));
}

TEST_F(TipTest, RendersPng)
{
    QFile shipped(TestShippedDirectory() + QStringLiteral("TIPOFDAY.TXT"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QStringList tips = ReadTipLines(shipped.readAll());
    ASSERT_FALSE(tips.isEmpty());
    // A single tip in the file makes the pick certain, so the label can be compared.
    writeTips(tips.first().toUtf8());
    frmTip* tip = Forms::get<frmTip>();
    tip->show();
    EXPECT_EQ(tipText(tip), tips.first());
    EXPECT_TRUE(tip->grab().save(TestPngDirectory() + QStringLiteral("frmTip.png")));
}
