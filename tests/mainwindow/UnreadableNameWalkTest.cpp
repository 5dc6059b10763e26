// A project file whose name is not valid UTF-8 text, as another system writes
// names in another encoding: Qt takes every file name as UTF-8 text, so no
// name the program can give opens such a file. It is listed in the explorer
// by its name as far as it can be shown, and the explorer's details, the
// command line and the explorer's double click each name it and say why it
// cannot be opened; none says that it does not exist.

#include "../explorer/ExplorerFixtures.h"
#include "../explorer/ExplorerTreeClicks.h"
#include "MainWindowSession.h"

#include "explorer/frmExplorer.h"
#include "settings/ProgramRegistrySettings.h"
#include "values/MessageText.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

#include <fcntl.h>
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
        const auto* status = explorer->findChild<QLabel*>("sbStatusBarText");
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->text(), why);
    }
    {
        SCOPED_TRACE("the explorer's double click");
        MessageScript script;
        doubleClickNode(tree, node);
        settle();
        EXPECT_TRUE(toldWhy(script, why)) << script.messages().join('|').toStdString();
    }
}
