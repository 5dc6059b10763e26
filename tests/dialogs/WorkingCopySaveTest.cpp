#include "TestEnvironment.h"

#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "dialogs/WorkingCopySave.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/WorkingCopy.h"

TEST(WorkingCopySaveTest, AFailedSaveIsShownAndNothingIsSavedWithoutAProject)
{
    TempDataRoot root;
    gvProject = ProjectDocument();
    gvWorkingFileName = root.file("Job.tmp"); // no such file yet
    gvProjectChanged = false;
    gvProjectOpen = true;
    {
        MessageScript script;
        EXPECT_FALSE(SaveWorkingCopyReportingFailure(nullptr));
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages().first().contains("Job.tmp"));
        // Saving is no edit: the flag says only whether something was changed.
        EXPECT_FALSE(gvProjectChanged);
    }
    {
        // A closed project has no working copy to save into.
        gvProjectOpen = false;
        MessageScript script;
        EXPECT_TRUE(SaveWorkingCopyReportingFailure(nullptr));
        EXPECT_TRUE(script.shown().empty());
        gvProjectOpen = true;
    }

    QString error;
    ASSERT_EQ(CreateProjectFile(gvWorkingFileName, &error), CreateProjectResult::Created)
        << error.toStdString();
    MessageScript script;
    EXPECT_TRUE(SaveWorkingCopyReportingFailure(nullptr));
    EXPECT_TRUE(script.messages().isEmpty());
    gvWorkingFileName.clear();
    gvProjectOpen = false;
}
