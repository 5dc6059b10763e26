/*
 * Checks the rules behind the report options dialog without opening a window: how a comment tick
 * enters the project, how box names lead to option flags, and how a footnote list keeps track of
 * the entry being edited. The tests call these functions directly and look at the global project
 * and its changed flag, which the fixture resets before each test.
 */
#include "reportoptions/ReportFootnoteSide.h"
#include "reportoptions/ReportOptionsState.h"

#include "settings/Globals.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class ReportOptionsLogicTest : public TallixTest
{
protected:
    void SetUp() override
    {
        gvProject = ProjectDocument();
        gvProjectChanged = false;
    }
};

} // namespace

TEST_F(ReportOptionsLogicTest, ACommentTickGoesIntoItsFlagAndMarksTheProjectOnlyWhenItChanges)
{
    // The flag of a new project is already 0, so taking a 0 returns false and leaves the project
    // unmarked.
    EXPECT_FALSE(TakeCommentTick(gvProject, QStringLiteral("chkClientComment"), 0));
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_TRUE(TakeCommentTick(gvProject, QStringLiteral("chkClientComment"), 1));
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 1);
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 0);
    EXPECT_TRUE(gvProjectChanged);
    gvProjectChanged = false;
    EXPECT_TRUE(TakeCommentTick(gvProject, QStringLiteral("chkCompComment"), 1));
    EXPECT_EQ(GPDClientFormat.ClientPrintComment, 1);
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 1);
    EXPECT_TRUE(gvProjectChanged);
    // A box that is not one of the two comment boxes is turned down, even with a tick of 1.
    EXPECT_FALSE(TakeCommentTick(gvProject, QStringLiteral("chkWeight"), 1));
}

TEST_F(ReportOptionsLogicTest, EveryOptionBoxHasAFlag)
{
    ReportOptionsState state;
    int boxes = 0;
    for (const OptionFrame& frame : OptionFrames()) {
        // Mark goes through its own order of the boxes, which must be as long as the list of
        // boxes.
        EXPECT_EQ(frame.boxes.size(), frame.markOrder.size()) << frame.name;
        for (const OptionBox& box : frame.boxes) {
            EXPECT_NE(CheckBoxFlag(state, QLatin1String(box.name)), nullptr) << box.name;
            ++boxes;
        }
    }
    // One number per frame, 44 boxes in all; adding a box means changing this sum.
    EXPECT_EQ(boxes, 6 + 6 + 18 + 8 + 6);
    EXPECT_EQ(CheckBoxFlag(state, QStringLiteral("chkNoSuchBox")), nullptr);
    EXPECT_FALSE(BoxClickMarksChanged(QStringLiteral("chkAutoRefresh")));
}

TEST_F(ReportOptionsLogicTest, FootnoteSideKeepsTheBoxOnItsEntry)
{
    for (const char* name : {"A", "B", "C"})
        AppendFootnote(FootnoteListKind::AccRpt, QLatin1String(name), QLatin1String(name));
    ReportFootnoteSide side(FootnoteListKind::AccRpt);
    EXPECT_EQ(side.show(1), std::optional<QString>(QStringLiteral("B")));

    // Moving another entry over it: the tie follows the entry.
    EXPECT_EQ(side.move(0, 1), std::optional<int>(1));
    // The order is now B, A, C, so the shown B has gone from index 1 to 0.
    EXPECT_EQ(side.shownEntry(), std::optional<int>(0));
    EXPECT_TRUE(side.storeText(QStringLiteral("B edited")));
    EXPECT_EQ(AccRptFootNotes[0].Description, QStringLiteral("B edited"));
    EXPECT_FALSE(side.storeText(QStringLiteral("B edited"))); // unchanged

    // Removing an entry before it shifts the tie; removing it lets go.
    EXPECT_TRUE(side.remove(1));
    // Index 1 held A, which stood after B, so the tie stays at 0.
    EXPECT_EQ(side.shownEntry(), std::optional<int>(0));
    EXPECT_TRUE(side.remove(0));
    EXPECT_FALSE(side.shownEntry());
    EXPECT_FALSE(side.storeText(QStringLiteral("lost")));
    EXPECT_EQ(side.names().size(), 1);
    EXPECT_EQ(AccRptFootNotes[0].Description, QStringLiteral("C"));

    // With one entry left, a step above the top and an index of 5 are both refused.
    EXPECT_FALSE(side.move(0, -1));
    EXPECT_FALSE(side.show(5));
    EXPECT_TRUE(gvProjectChanged);
}
