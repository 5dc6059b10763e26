// The DOS project command shows the program's one progress window while it
// makes the converted project the open one, and takes it away before the
// project's general data window shows. No command and no autosave starts
// while it runs.

#include "../mainwindow/MainWindowSession.h"
#include "DosFixtures.h"

#include "dosconvert/DosFolders.h"
#include "startup/frmTempFile.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

struct ProgressStep
{
    int percent;
    bool shown;
    bool beforeGPD; // the general data window had not come up yet
    QString title;
    QString text;
};

// A DOS project file in the DOS files' folder; the command's dialogs are
// answered to convert it into "Smith" in the projects folder.
void prepareDosProject(const TempDataRoot& dataRoot, MessageScript& script)
{
    const QString dos = dataRoot.file("dos");
    QDir().mkpath(dos);
    ASSERT_TRUE(DosFixture::Project().save(dos + "/SMITH.TLX"));
    SaveDosTallixPath(dos);
    script.file(dos + "/SMITH.TLX");
    script.file(QString()); // no footnote file
    script.file(gvProjectsDirectory + "Smith");
}

} // namespace

TEST_F(MainWindowWalk, TheDosProjectConversionShowsTheProgressWindowThroughItsSteps)
{
    MessageScript script;
    prepareDosProject(dataRoot, script);

    // The window the command will use, watched as its bar moves.
    frmStatus* status = Forms::get<frmStatus>();
    std::vector<ProgressStep> steps;
    QObject::connect(status->ProgressBar, &QProgressBar::valueChanged, status, [&](int value) {
        steps.push_back({value, status->isVisible(), loadedWindow("frmGPD") == nullptr,
                         status->windowTitle(), status->lblStatus->text()});
        if (value == 30)
            status->grab().save(TestPngDirectory() + "frmStatus_dos_conversion.png");
    });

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

TEST_F(MainWindowWalk, NoCommandOrAutosaveStartsWhileTheDosProjectConversionRuns)
{
    MessageScript script;
    prepareDosProject(dataRoot, script);

    // Halfway through the progress steps the user clicks Save and the
    // autosave comes due; both wait until the conversion is over.
    bool converting = false;
    QStringList started;
    QStringList startedInside;
    const auto starts = [&](const QString& what) {
        started << what;
        if (converting)
            startedInside << what;
    };
    auto* autosave = mdi->findChild<QTimer*>(QStringLiteral("tmrAutoSave"));
    ASSERT_NE(autosave, nullptr);
    const int interval = autosave->interval();
    QObject::connect(autosave, &QTimer::timeout, mdi.get(), [&] {
        starts(QStringLiteral("autosave"));
        autosave->start(interval);
    });
    frmStatus* status = Forms::get<frmStatus>();
    QObject::connect(status->ProgressBar, &QProgressBar::valueChanged, status, [&](int value) {
        if (value != 30)
            return;
        QTimer::singleShot(0, mdi.get(), [&] {
            starts(QStringLiteral("Save"));
            mdi->action(QStringLiteral("ToolSave"))->trigger();
        });
        autosave->start(0);
    });

    converting = true;
    mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
    converting = false;
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return started.size() == 2; }, kPatienceMs))
        << started.join('|').toStdString();
    EXPECT_TRUE(startedInside.isEmpty()) << startedInside.join('|').toStdString();
}
