// A project file whose name is not valid UTF-8 text, as another system writes
// names in another encoding: Qt takes every file name as UTF-8 text, so no
// name the program can give opens such a file. It is listed in the explorer
// by its name as far as it can be shown, and the explorer's details, the
// command line and the explorer's double click each name it and say why it
// cannot be opened; none says that it does not exist.

#include "../explorer/ExplorerFixtures.h"
#include "../explorer/ExplorerTreeClicks.h"
#include "MainWindowSession.h"
#include "ToolTipShown.h"
#include "WindowsByTool.h"

#include "explorer/frmExplorer.h"
#include "settings/ProgramRegistrySettings.h"
#include "values/MessageText.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class UnreadableNameWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
        ProgramRegistrySettings::SaveSetting("Options", "Show Explorer at Startup", "1");
        // "Job\xE9.tlw": "é" in Latin-1, a byte that is no UTF-8.
        const QString made = gvProjectsDirectory + "Job.tlw";
        WriteProjectFile(made);
        QFile file(made);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        file.close();
        QFile::remove(made);
        const QByteArray raw = QFile::encodeName(gvProjectsDirectory) + "Job\xE9.tlw";
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())),
                  ssize_t(content.size()));
        ::close(fd);
    }

    const QString shown = gvProjectsDirectory + QStringLiteral("Job\uFFFD.tlw");
};

bool toldWhy(const MessageScript& script, const QString& why)
{
    bool told = false;
    for (const QString& text : script.messages()) {
        EXPECT_FALSE(text.contains("does not exist")) << text.toStdString();
        told = told || text.contains(why);
    }
    return told;
}

} // namespace

TEST_F(UnreadableNameWalk, AProjectFileWhoseNameIsNoTextIsListedAndNamedAsUnreadable)
{
    const QString why = UnreadableFileNameText(shown);
    EXPECT_TRUE(why.contains("\"" + shown + "\"")) << why.toStdString();
    {
        SCOPED_TRACE("the command line");
        MessageScript script;
        LoadMainWindow(*mdi, shown);
        settle();
        EXPECT_TRUE(toldWhy(script, why)) << script.messages().join('|').toStdString();
    }

    QPointer<frmExplorer> explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);
    QTreeWidget* tree = explorer->projectTree();
    QTreeWidgetItem* node = findNode(tree, projectPath(QStringLiteral("Job\uFFFD.tlw")));
    ASSERT_NE(node, nullptr) << "the file is not listed";
    {
        SCOPED_TRACE("the explorer's details");
        MessageScript script;
        clickNode(tree, node);
        settle();
        auto* status = explorer->findChild<QLabel*>("sbStatusBarText");
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(LabelSays(status), why);
    }
    {
        SCOPED_TRACE("the explorer's double click");
        MessageScript script;
        doubleClickNode(tree, node);
        settle();
        EXPECT_TRUE(toldWhy(script, why)) << script.messages().join('|').toStdString();
    }
}

// A project in a folder whose name is not valid UTF-8 text: File > Open and
// Import from TALLIX name the folder and say why the file cannot be opened;
// neither says that the file does not exist or is damaged.
TEST_F(UnreadableNameWalk, AProjectInAFolderWhoseNameIsNoTextIsNamedByItsFolder)
{
    // "Customers\xE9/Job.tlw", the folder's "é" in Latin-1.
    const QByteArray folder = QFile::encodeName(gvProjectsDirectory) + "Customers\xE9";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray raw = QFile::encodeName(gvProjectsDirectory) + "Job\xE9.tlw";
    ASSERT_EQ(::rename(raw.constData(), (folder + "/Job.tlw").constData()), 0);
    const QString shownFolder = gvProjectsDirectory + QStringLiteral("Customers\uFFFD");
    const QString path = shownFolder + "/Job.tlw";
    const QString why = UnreadableFileNameText(path);
    EXPECT_TRUE(why.contains("folder \"" + shownFolder + "\"")) << why.toStdString();
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
    {
        SCOPED_TRACE("File > Open");
        MessageScript script;
        script.file(path);
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        EXPECT_TRUE(toldWhy(script, why)) << script.messages().join('|').toStdString();
    }
    {
        SCOPED_TRACE("Import from TALLIX");
        MessageScript script;
        mdi->ActiveBar_Click("ToolNew");
        settle();
        ASSERT_TRUE(gvProjectOpen);
        FormBase* import = OpenByTool(*mdi, "ToolImportFromTallix", "frmImportFromTallix");
        ASSERT_NE(import, nullptr);
        script.file(path);
        ClickAndSettle(import, "btnSelectProject");
        EXPECT_TRUE(toldWhy(script, why)) << script.messages().join('|').toStdString();
        for (const QString& text : script.messages())
            EXPECT_FALSE(text.contains("corrupted")) << text.toStdString();
        ClickAndSettle(import, "btnCancel");
    }
}
