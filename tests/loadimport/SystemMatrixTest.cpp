// The choice of source and target systems: the default pairs for each count
// of sources, the column rule, the master box and the pairs an import takes.

#include "loadimport/SystemMatrix.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<int> ticked(const SystemMatrix& m)
{
    std::set<int> boxes;
    for (int k = 0; k < m.boxCount(); ++k) {
        if (m.isTicked(k))
            boxes.insert(k);
    }
    return boxes;
}

std::set<int> disabled(const SystemMatrix& m)
{
    std::set<int> boxes;
    for (int k = 0; k < m.boxCount(); ++k) {
        if (!m.isEnabled(k))
            boxes.insert(k);
    }
    return boxes;
}

// A preview's steps for a new listing of n sources.
void list(SystemMatrix& m, int n)
{
    m.removeBoxes();
    m.setSourceCount(n);
    m.setMasterEnabled(true);
    m.arrangeBoxes(true);
    m.setDefaults();
}

} // namespace

TEST(SystemMatrix, DefaultPairsFollowTheCountOfSources)
{
    const struct
    {
        int sources;
        std::set<int> boxes;
        std::vector<SystemPair> pairs;
    } cases[] = {
        {1, {0, 1, 2, 3, 4}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {2, {0, 2, 4, 6, 8}, {{1, 1}, {1, 3}, {1, 5}, {2, 2}, {2, 4}}},
        {3, {0, 3, 6, 9, 12}, {{1, 1}, {1, 4}, {2, 2}, {2, 5}, {3, 3}}},
        // Source 5 does not exist: target 5 takes none.
        {4, {0, 6, 12, 18}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        // Sources 6 and 7 take no target.
        {7, {0, 6, 12, 18, 24}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sources);
        SystemMatrix m;
        list(m, c.sources);
        EXPECT_EQ(m.boxCount(), 5 * c.sources);
        EXPECT_EQ(ticked(m), c.boxes);
        // Listed while the master box is unticked: every box stays free and
        // no pair is imported.
        EXPECT_EQ(disabled(m), std::set<int>{});
        EXPECT_TRUE(m.pairs().empty());
        m.setMasterTicked(true);
        EXPECT_EQ(m.pairs(), c.pairs);
    }
}

TEST(SystemMatrix, ATickBlocksTheOtherSourcesOfItsTarget)
{
    SystemMatrix m;
    m.setMasterTicked(true);
    list(m, 2);
    // Listed while ticked: each default blocks the other box of its column.
    EXPECT_EQ(disabled(m), (std::set<int>{1, 3, 5, 7, 9}));

    m.setTicked(0, false); // target 1 free again for both sources
    EXPECT_TRUE(m.isEnabled(5));
    m.setTicked(5, true); // source 2 into target 1
    EXPECT_FALSE(m.isEnabled(0));
    EXPECT_EQ(m.pairs(), (std::vector<SystemPair>{{1, 3}, {1, 5}, {2, 1}, {2, 2}, {2, 4}}));

    // Four sources: target 5 has no default and its boxes stay free.
    list(m, 4);
    for (int source = 1; source <= 4; ++source)
        EXPECT_TRUE(m.isEnabled(SystemMatrix::BoxIndex(source, 5))) << source;
    EXPECT_FALSE(m.isEnabled(SystemMatrix::BoxIndex(2, 1)));
}

TEST(SystemMatrix, TheMasterBoxClearsAndRestoresTheBoxes)
{
    SystemMatrix m;
    m.setMasterTicked(true);
    list(m, 3);
    m.setTicked(SystemMatrix::BoxIndex(3, 5), true);
    m.setMasterTicked(false);
    EXPECT_EQ(ticked(m), std::set<int>{});
    EXPECT_EQ(static_cast<int>(disabled(m).size()), 15);
    EXPECT_FALSE(m.anyTicked());

    m.setMasterTicked(true);
    EXPECT_EQ(ticked(m), (std::set<int>{0, 3, 6, 9, 12}));
    EXPECT_EQ(m.pairs().size(), 5U);
}

// A dialog that opens on a file of two systems lists them before it restores
// its remembered choice.
TEST(SystemMatrix, OpeningWithTheStoredChoiceBlocksColumnsOnlyWhereDefaultsAreClicked)
{
    for (const bool clickDefaults : {true, false}) {
        SCOPED_TRACE(clickDefaults);
        SystemMatrix m(clickDefaults);
        list(m, 2);
        m.setMasterTicked(false);
        m.setDefaults();
        m.setMasterTicked(true);
        EXPECT_EQ(ticked(m), (std::set<int>{0, 2, 4, 6, 8}));
        const std::set<int> blocked =
            clickDefaults ? std::set<int>{1, 3, 5, 7, 9} : std::set<int>{};
        EXPECT_EQ(disabled(m), blocked);
    }

    // Stored "ImportSystems" 1 and "ImportSystems2" 0: the second decides,
    // and its change clears the boxes.
    SystemMatrix m(true);
    list(m, 2);
    m.setMasterTicked(true);
    m.setMasterTicked(false);
    EXPECT_EQ(ticked(m), std::set<int>{});
    EXPECT_TRUE(m.pairs().empty());
}

TEST(SystemMatrix, AListingWithoutSourcesOrWithoutItsFileLeavesOnlyTheFirstBox)
{
    SystemMatrix m;
    m.setMasterTicked(true);
    list(m, 5);
    ASSERT_EQ(m.boxCount(), 25);

    list(m, 0);
    EXPECT_EQ(m.boxCount(), 1);
    EXPECT_FALSE(m.isTicked(0));
    EXPECT_TRUE(m.isEnabled(0));
    EXPECT_FALSE(m.masterTicked());
    EXPECT_FALSE(m.masterEnabled());
    EXPECT_TRUE(m.pairs().empty());

    // The file gone: the old boxes are removed and none created; a master
    // box that is disabled sets no defaults.
    m.setMasterEnabled(true);
    m.setMasterTicked(true);
    list(m, 3);
    m.removeBoxes();
    m.setMasterEnabled(false);
    m.arrangeBoxes(false);
    m.setDefaults();
    EXPECT_EQ(m.boxCount(), 1);
    EXPECT_FALSE(m.isTicked(0));
    EXPECT_TRUE(m.pairs().empty());
}
