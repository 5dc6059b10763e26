/*
 * Checks how report and banner options travel between their structs and the INI file: which
 * defaults stand in for missing keys, what a save writes, and how stored text turns into flags and
 * numbers. The fixture keeps one handler on a Tallix.ini in the test's data folder. Tests put text
 * in that file directly or save through the handler, then look at the raw text, at the options
 * read back, or at both. The flag test rewrites the file between readings, so the handler has to
 * follow the file as it stands.
 */
#include "reportdata/ReportOptionsSettings.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class ReportOptionsSettingsTest : public TallixTest
{
protected:
    // Opening for writing truncates the file, so each call replaces the whole content. A failed
    // ASSERT_TRUE leaves only this function, and the calling test goes on.
    void write(const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A file that cannot be opened gives an empty string, so the text checks that follow fail
    // instead of the read itself.
    QString read() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString path = dataRoot.file(QStringLiteral("Tallix.ini"));
    // Must stay below path: members are initialised in the order of declaration, and the handler
    // is built from path.
    INIFileHandler ini{path};
};

} // namespace

TEST_F(ReportOptionsSettingsTest, NoFileGivesEveryDefault)
{
    const ReportOptions o = ReadReportOptions(ini);
    EXPECT_EQ(o.PrintTitleReport, 1);
    EXPECT_EQ(o.PrintSalesReport, 1);
    EXPECT_EQ(o.PrintOptionalAccessoriesRpt, 1);
    EXPECT_EQ(o.PrintDetailedCostReport, 1);
    EXPECT_EQ(o.ShowDealersCost, 0);
    EXPECT_EQ(o.PrintInstallersReport, 1);
    // Four flags at 1 each add up to 4.
    EXPECT_EQ(o.ClientFax + o.CompanyRep + o.CompanyID + o.CompanyFax, 4);
    for (int i = 0; i < kEquipmentKeyCount; ++i)
        EXPECT_EQ(o.EquipmentRows[i], 1) << EquipmentKeyName(EquipmentKey(i)).toStdString();
    EXPECT_EQ(o.AutoRefresh, 1);
    EXPECT_EQ(o.StartingPageNoText, QStringLiteral("1"));
    EXPECT_EQ(o.LineSpacingText, QStringLiteral("100"));
    EXPECT_EQ(o.PrintLogo, 1);
    EXPECT_EQ(o.TitlePageLogo, gvProgramDirectory + QStringLiteral("tallogo.wmf"));
    EXPECT_EQ(o.UseCustomBanner, 1);
    EXPECT_TRUE(o.BannerFile.isEmpty());
    EXPECT_EQ(o.Styles.MainHeaderBackColor, 12640511);
    EXPECT_EQ(o.Styles.SecondaryHeaderBackColor, 12648447);
    // Negative because the top bit is set: 0x80000005 read as a signed 32-bit number.
    EXPECT_EQ(o.Styles.BodyBackColor, -2147483643);
    EXPECT_EQ(o.Styles.MainHeaderFont, QStringLiteral("Arial"));
    EXPECT_EQ(o.Styles.SecondaryHeaderFontSize, 14);
    EXPECT_TRUE(o.Styles.MainHeaderFontBold);
    EXPECT_FALSE(o.Styles.BodyFontBold);
    EXPECT_FALSE(QFile::exists(path)); // reading creates nothing
}

TEST_F(ReportOptionsSettingsTest, SaveWritesAllKeysKeepsUnknownOnesAndReadsBack)
{
    // The file starts with a comment, an unknown key, one known key at 1 and a second section, so
    // the save has to change one value and add the other keys without disturbing what surrounds
    // them.
    write("; settings\n[ReportOptions]\nMyOwnKey=keep me\nchkCapacity=1\n\n[Other]\nA=1\n");
    ReportOptions o;
    o.PrintSalesReport = 0;
    o.ShowDealersCost = 1;
    o.CompanyID = 0;
    o.setEquipmentRow(EquipmentKey::Capacity, 0);
    o.setEquipmentRow(EquipmentKey::CFMRate, 0);
    o.AutoRefresh = 0;
    // The page number is held twice, as the text of its box and as a number in Styles. Setting one
    // here does not set the other, so both get 3.
    o.StartingPageNoText = QStringLiteral("3");
    o.Styles.StartingPageNo = 3;
    o.TitlePageLogo = QStringLiteral("/pictures/my logo.png");
    o.BannerFile = QStringLiteral("/pictures/banner.bmp");
    o.Styles.BodyFont = QStringLiteral("Liberation Serif");
    o.Styles.BodyFontSize = 12;
    o.Styles.BodyFontItalic = true;
    o.Styles.MainHeaderTextColor = 255;
    ASSERT_TRUE(WriteReportOptions(ini, o));

    const QString text = read();
    EXPECT_TRUE(text.startsWith(QStringLiteral("; settings\n[ReportOptions]\nMyOwnKey=keep me\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Other]\nA=1")));
    // Counts lines by their equals signs: 73 option keys plus MyOwnKey and A. chkCapacity is one
    // of the 73, so writing it a second time instead of replacing it would give 76. The count
    // holds only while no stored value contains an equals sign.
    EXPECT_EQ(text.count(QLatin1Char('=')), 73 + 2) << text.toStdString();
    // The same flag is stored under two keys. The leading line break matters: without it, this
    // search would also match inside chkPrintSalesReport=0 and could not show that both were
    // written.
    EXPECT_TRUE(text.contains(QStringLiteral("\nPrintSalesReport=0\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nchkPrintSalesReport=0\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nlblBody=-2147483643\n")));
    // Font switches are stored as the words True and False, unlike the report flags, which are
    // stored as numbers.
    EXPECT_TRUE(text.contains(QStringLiteral("\nBodyFontItalic=True\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nMainHeaderFontItalic=False\n")));

    const ReportOptions back = ReadReportOptions(ini);
    EXPECT_EQ(back.PrintSalesReport, 0);
    EXPECT_EQ(back.ShowDealersCost, 1);
    EXPECT_EQ(back.CompanyID, 0);
    EXPECT_EQ(back.EquipmentRows, o.EquipmentRows);
    EXPECT_EQ(back.AutoRefresh, 0);
    EXPECT_EQ(back.StartingPageNoText, QStringLiteral("3"));
    EXPECT_EQ(back.Styles.StartingPageNo, 3);
    EXPECT_EQ(back.TitlePageLogo, o.TitlePageLogo);
    EXPECT_EQ(back.BannerFile, o.BannerFile);
    EXPECT_EQ(back.Styles.BodyFont, o.Styles.BodyFont);
    EXPECT_EQ(back.Styles.BodyFontSize, 12);
    EXPECT_TRUE(back.Styles.BodyFontItalic);
    EXPECT_EQ(back.Styles.MainHeaderTextColor, 255);
    EXPECT_EQ(back.Styles.BodyBackColor, -2147483643);
}

TEST_F(ReportOptionsSettingsTest, BlankPageBoxesAreStoredBlankAndReadBackAsZero)
{
    ReportOptions o;
    // A null text and one made only of blanks both count as a blank box.
    o.StartingPageNoText = QString();
    o.LineSpacingText = QStringLiteral("  ");
    ASSERT_TRUE(WriteReportOptions(ini, o));
    EXPECT_TRUE(read().contains(QStringLiteral("\ntxtStartingPageNo=\n")));

    const ReportOptions back = ReadReportOptions(ini);
    // The key exists with nothing after the equals sign, which reads as 0. A missing key would
    // give the default instead, 1 for the page and 100 for the spacing.
    EXPECT_EQ(back.Styles.StartingPageNo, 0);
    EXPECT_EQ(back.StartingPageNoText, QStringLiteral("0"));
    EXPECT_EQ(back.Styles.LineSpacing, 0);
    EXPECT_EQ(back.LineSpacingText, QStringLiteral("0"));

    // A blank box leaves the number the reports use as it was.
    EXPECT_FALSE(WholeNumberSetting(QStringLiteral(" ")).has_value());
    // Digits at the start count and the rest is dropped, so 12a gives 12. A fraction is rounded,
    // 99.5 to 100. 40000 is above 32767, the largest qint16, and gives no value rather than a
    // wrapped one.
    EXPECT_EQ(WholeNumberSetting(QStringLiteral("12a")), std::optional<qint16>(12));
    EXPECT_EQ(WholeNumberSetting(QStringLiteral("99.5")), std::optional<qint16>(100));
    EXPECT_FALSE(WholeNumberSetting(QStringLiteral("40000")).has_value());
}

TEST_F(ReportOptionsSettingsTest, FlagValuesOnBothKeyTests)
{
    struct Case
    {
        const char* stored; // nullptr: the key is missing
        bool notZero;
        bool exactlyOne;
    };
    // A missing key passes both tests because the default is 1, while an empty value fails both.
    // Text after a leading number is ignored, so "1 'True" is exactly one, but a word alone counts
    // as zero. 0.5 also ends up as zero. 99999 does not fit a qint16, yet it must still count as
    // not zero and not as one.
    const Case cases[] = {
        {nullptr, true, true},  {"1", true, true},      {"0", false, false},
        {"2", true, false},     {"-1", true, false},    {"", false, false},
        {"True", false, false}, {"12 ;x", true, false}, {"2.5", true, false},
        {"0.5", false, false},  {"1.0", true, true},    {"1 'True", true, true},
        {"99999", true, false},
    };
    for (const Case& c : cases) {
        // The section header is written either way, so the nullptr case tests a missing key and
        // not a missing section.
        write(c.stored ? QByteArray("[ReportOptions]\nchkHeight=") + c.stored + "\n"
                       : QByteArray("[ReportOptions]\n"));
        const qint16 flag = ReadReportOptions(ini).equipmentRow(EquipmentKey::Height);
        EXPECT_EQ(PassesKeyTest(flag, KeyTest::NotZero), c.notZero)
            << (c.stored ? c.stored : "missing");
        EXPECT_EQ(PassesKeyTest(flag, KeyTest::ExactlyOne), c.exactlyOne)
            << (c.stored ? c.stored : "missing");
    }
}

TEST_F(ReportOptionsSettingsTest, BannerOptionsDefaultsAndRoundTrip)
{
    const BannerOptions d = ReadBannerOptions(ini);
    EXPECT_TRUE(d.Description.isEmpty() && d.CompanyFax.isEmpty() && d.LeftPicture.isEmpty());
    // Eight print flags at 1 each, read while there is no file.
    EXPECT_EQ(d.PrintCompanyName + d.PrintDescription + d.PrintCompanyAddress +
                  d.PrintCityStateZip + d.PrintCompanyPhone + d.PrintCompanyFax +
                  d.PrintLeftPicture + d.PrintRightPicture,
              8);

    BannerOptions o;
    o.Description = QStringLiteral("Heating & Cooling since 1952");
    o.CompanyFax = QStringLiteral("555-0100");
    o.RightPicture = QStringLiteral("/pictures/right.png");
    // Only two of the eight flags are cleared. PrintRightPicture stays at 1 and is checked at the
    // end, to show that a 0 does not spill over to a neighbour.
    o.PrintCompanyFax = 0;
    o.PrintLeftPicture = 0;
    ASSERT_TRUE(WriteBannerOptions(ini, o));
    EXPECT_TRUE(read().contains(QStringLiteral("\nPrintCompanyFax=0\n")));
    const BannerOptions back = ReadBannerOptions(ini);
    EXPECT_EQ(back.Description, o.Description);
    EXPECT_EQ(back.CompanyFax, o.CompanyFax);
    EXPECT_EQ(back.RightPicture, o.RightPicture);
    EXPECT_EQ(back.PrintCompanyFax, 0);
    EXPECT_EQ(back.PrintLeftPicture, 0);
    EXPECT_EQ(back.PrintRightPicture, 1);
}
