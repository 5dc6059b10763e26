// The DOS project command shows the program's one progress window while it
// makes the converted project the open one, and takes it away before the
// project's general data window shows.

#include "../mainwindow/MainWindowSession.h"
#include "DosFixtures.h"

#include "dosconvert/DosFolders.h"
#include "startup/frmTempFile.h"

#include <QLabel>
#include <QProgressBar>

namespace {

struct ProgressStep
{
    int percent;
    bool shown;
    bool beforeGPD; // the general data window had not come up yet
    QString title;
    QString text;
};

} // namespace

TEST_F(MainWindowWalk, TheDosProjectConversionShowsTheProgressWindowThroughItsSteps)
{
    const QString dos = dataRoot.file("dos");
    QDir().mkpath(dos);
    ASSERT_TRUE(DosFixture::Project().save(dos + "/SMITH.TLX"));
    SaveDosTallixPath(dos);

    // The window the command will use, watched as its bar moves.
    frmStatus* status = Forms::get<frmStatus>();
    std::vector<ProgressStep> steps;
    QObject::connect(status->ProgressBar, &QProgressBar::valueChanged, status, [&](int value) {
        steps.push_back({value, status->isVisible(), loadedWindow("frmGPD") == nullptr,
                         status->windowTitle(), status->lblStatus->text()});
        if (value == 30)
            status->grab().save(TestPngDirectory() + "frmStatus_dos_conversion.png");
    });

    MessageScript script;
    script.file(dos + "/SMITH.TLX");
    script.file(QString()); // no footnote file
    script.file(gvProjectsDirectory + "Smith");
    mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
    settle();
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();

    std::vector<int> percents;
    for (const ProgressStep& step : steps) {
        percents.push_back(step.percent);
        EXPECT_TRUE(step.shown) << step.percent;
        EXPECT_TRUE(step.beforeGPD) << step.percent;
        EXPECT_EQ(step.title, QStringLiteral("Converting..."));
        EXPECT_EQ(
            step.text,
            QStringLiteral("Converting DOS Tallix Project File to Windows TALLIX Project File"));
    }
    EXPECT_EQ(percents, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 100}));
    // Gone at the end; the converted project's general data shows.
    EXPECT_FALSE(Forms::isLoaded<frmStatus>());
    EXPECT_NE(loadedWindow("frmGPD"), nullptr);
}
