/*
 * Checks the recent-projects list through the menu entries it offers and the settings it leaves
 * behind. The RecentFiles under test and the assertions share one INI handler, so a test can
 * change a setting, rebuild the list and then read the stored keys directly. Tests that add files
 * call Build first, either themselves or through setCount.
 */
#include "TestEnvironment.h"

#include "settings/INIFileHandler.h"
#include "mainwindow/RecentFiles.h"

namespace {

class RecentFilesTest : public TallixTest
{
protected:
    // Must stay declared before recent, which is constructed from it: members are initialised in
    // declaration order.
    INIFileHandler& ini = gvIniFileHandler();
    RecentFiles recent{ini};

    void setCount(const QString& count)
    {
        // The count is passed as text, so out-of-range values can be tried too; the Build after it
        // makes the list take the new setting.
        ini.MyWriteAppProfileString("Options", "NumberOfPreviousProjectsOnFileMenu", count);
        recent.Build();
    }
    QStringList visibleCaptions() const
    {
        QStringList captions;
        for (const RecentFiles::MenuEntry& entry : recent.menuEntries())
            if (entry.visible)
                captions << entry.caption;
        return captions;
    }
};

TEST_F(RecentFilesTest, TheMenuShowsTheNewestEntriesFirst)
{
    recent.Build();
    for (int i = 1; i <= 10; ++i)
        recent.Add(QStringLiteral("/jobs/House%1.tlw").arg(i));
    // Ten files go in and eight show: House10 leads, House3 is eighth, and House2 and House1 have
    // dropped off.
    const QStringList captions = visibleCaptions();
    ASSERT_EQ(captions.size(), 8);
    EXPECT_EQ(captions.first(), "&1: \"/jobs/House10.tlw\"");
    EXPECT_EQ(captions.last(), "&8: \"/jobs/House3.tlw\"");
}

TEST_F(RecentFilesTest, AnEntryAlreadyListedKeepsItsPlace)
{
    recent.Build();
    for (const char* name : {"/j/a.tlw", "/j/b.tlw", "/j/c.tlw"})
        recent.Add(name);
    // The third is "/j/a.tlw"; letter case and blanks do not make a new entry.
    for (const char* again : {"/j/a.tlw", "  /J/A.TLW  ", "/j/A.tlw"})
        recent.Add(again);
    EXPECT_EQ(visibleCaptions(),
              QStringList({"&1: \"/j/c.tlw\"", "&2: \"/j/b.tlw\"", "&3: \"/j/a.tlw\""}));
}

TEST_F(RecentFilesTest, TheCountLimitsWhatIsShownButKeepsTheKeys)
{
    recent.Build();
    for (int i = 1; i <= 8; ++i)
        recent.Add(QStringLiteral("/p/%1.tlw").arg(i));
    setCount("4");
    EXPECT_EQ(visibleCaptions().size(), 4);
    // Raising the count brings "/p/1.tlw", the oldest, back in eighth place, so lowering it only
    // hid entries.
    setCount("8");
    EXPECT_EQ(visibleCaptions().size(), 8);
    EXPECT_EQ(visibleCaptions().last(), "&8: \"/p/1.tlw\"");

    // A count of 25 is held to 20. Files 9 to 30 then bring the total added to 30, more than
    // enough to fill all twenty places.
    setCount("25");
    EXPECT_EQ(recent.count(), 20);
    for (int i = 9; i <= 30; ++i)
        recent.Add(QStringLiteral("/p/%1.tlw").arg(i));
    EXPECT_EQ(visibleCaptions().size(), 20);

    // A negative count is held to 0.
    setCount("-3");
    EXPECT_EQ(recent.count(), 0);
}

TEST_F(RecentFilesTest, WithCountZeroEachFileReplacesFile0)
{
    setCount("0");
    recent.Add("/p/one.tlw");
    recent.Add("/p/two.tlw");
    EXPECT_TRUE(visibleCaptions().isEmpty());
    EXPECT_EQ(ini.MyGetAppProfileString("RecentFiles", "File0", ""), "/p/two.tlw");
    // The fallback "none" comes back, which shows that the second file did not push the first down
    // into File1.
    EXPECT_EQ(ini.MyGetAppProfileString("RecentFiles", "File1", "none"), "none");
}

TEST_F(RecentFilesTest, LastOpenedHoldsOnlyProjectFiles)
{
    struct Case
    {
        const char* project;
        const char* stored;
    };
    for (const Case& c : {Case{"/jobs/House1.tlw", "/jobs/House1.tlw"},
                          Case{"/jobs/HOUSE1.TLW", "/jobs/HOUSE1.TLW"}, Case{"/p/Untitled.hid", ""},
                          Case{"", ""}}) {
        recent.WriteLastOpened(c.project);
        // The fallback "missing" matches no expected text, so a case where nothing was stored
        // fails.
        EXPECT_EQ(recent.LastOpened("missing"), c.stored) << c.project;
    }
}

} // namespace
