#include "LifeCycleFakes.h"
#include "TestEnvironment.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "platform/MessageService.h"
#include "equipment/ModelSelection.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/RecentFiles.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"

#include <QFile>

namespace {

// The life cycle on real project databases.
class ProjectStoreLifeCycleTest : public TallixTest
{
protected:
    INIFileHandler& ini = gvIniFileHandler();
    ProgramProjectStore store;
    FakeView view;
    RecentFiles recent{ini};
    ProjectLifeCycle life{store, view, recent, ini};

    void SetUp() override
    {
        gvProjectFileName.clear();
        gvWorkingFileName.clear();
        recent.Build();
        // The material database that loads along with a project.
        QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath);
    }
    QString projects(const QString& name) const { return gvProjectsDirectory + name; }

    static QString titleIn(const QString& path)
    {
        ProjectDocument document;
        InitializeProjectDocument(document);
        EXPECT_TRUE(LoadProject(document, path).loaded()) << path.toStdString();
        return document.GPDProjectFormat.Title.trimmed();
    }
};

TEST_F(ProjectStoreLifeCycleTest, NewSaveAsAndOpenAgain)
{
    MessageScript script;
    ASSERT_TRUE(life.mnuFileNew_Click());
    EXPECT_EQ(gvWorkingFileName, projects("Untitled.tmp"));
    EXPECT_TRUE(QFile::exists(projects("Untitled.hid")));
    EXPECT_FALSE(GPDProjectFormat.Date.trimmed().isEmpty());

    GPDProjectFormat.Title = QStringLiteral("Smith residence");
    gvProjectChanged = true;
    script.file(projects("Smith"));
    ASSERT_EQ(life.mnuFileSave_Click(), SaveResult::Saved);
    EXPECT_EQ(gvProjectFileName, projects("Smith.tlw"));
    EXPECT_EQ(titleIn(projects("Smith.tlw")), "Smith residence");
    EXPECT_EQ(titleIn(projects("Smith.tmp")), "Smith residence");

    CurrentSystem = 3;
    gvSelectingHTGModel = true;
    ASSERT_TRUE(life.mnuFileNew_Click());
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "");
    // The new project starts on the first system with no model kind chosen.
    EXPECT_EQ(CurrentSystem, 0);
    EXPECT_FALSE(gvSelectingHTGModel);
    script.file(projects("Smith.tlw"));
    ASSERT_TRUE(life.mnuFileOpen_Click());
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "Smith residence");
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

TEST_F(ProjectStoreLifeCycleTest, NewStartsFromAutoloadTemplate)
{
    QString error;
    ASSERT_EQ(CreateProjectFile(projects("AUTOLOAD.TLW"), &error), CreateProjectResult::Created);
    ProjectDocument templ;
    InitializeProjectDocument(templ);
    templ.GPDProjectFormat.Title = QStringLiteral("Company template");
    ASSERT_TRUE(SaveProject(templ, projects("AUTOLOAD.TLW")).ok);
    ini.MyWriteAppProfileString("Options", "NewProjectsCopyAutoload", "1");

    MessageScript script;
    ASSERT_TRUE(life.mnuFileNew_Click());
    EXPECT_EQ(gvWorkingFileName, projects("Untitled.tmp"));
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "Company template");
    EXPECT_EQ(titleIn(projects("Untitled.tmp")), "Company template");
}

TEST_F(ProjectStoreLifeCycleTest, AnEarlierEditionFileIsRefusedBySize)
{
    QFile dos(projects("OLDJOB.tlw"));
    ASSERT_TRUE(dos.open(QIODevice::WriteOnly));
    dos.write(QByteArray(3870, 'D'));
    dos.close();
    MessageScript script;
    script.file(dos.fileName());
    EXPECT_FALSE(life.mnuFileOpen_Click());
    EXPECT_TRUE(script.sawMessage("This is a DOS TALLIX Project File."));
    EXPECT_FALSE(gvProjectOpen);
}

} // namespace
