// Names as the user gave them, through the main window: a recent file shows
// in the File menu as it is named, and a project whose name is as long as the
// file system allows is saved and opened like any other.

#include "../explorer/ExplorerFixtures.h"
#include "MainWindowSession.h"

#include "project/Project.h"
#include "settings/INIFileHandler.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

class NamesAsTheyAreWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
};

// A name of the given length in bytes as the file system counts them: the
// stem of `letter`s, then ".tlw".
QString NameOfBytes(int bytes, const QString& letter = QStringLiteral("J"))
{
    const int letterBytes = int(letter.toUtf8().size());
    const int stemBytes = bytes - 4;
    QString stem = letter.repeated(stemBytes / letterBytes);
    stem += QString(stemBytes % letterBytes, QLatin1Char('j'));
    return stem + QStringLiteral(".tlw");
}

// The project title the file holds.
QString ProjectTitleIn(const QString& path)
{
    ProjectDocument document;
    InitializeProjectDocument(document);
    EXPECT_TRUE(LoadProject(document, path).loaded()) << path.toStdString();
    return document.GPDProjectFormat.Title.trimmed();
}

// The files of the folder, hidden ones too, but for the untitled project's.
QStringList FilesIn(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    files.removeIf([](const QString& name) { return name.startsWith(QLatin1String("Untitled.")); });
    return files;
}

// The File menu of the main window: the menu that holds the recent files.
QMenu* FileMenu(frmMDI& mdi)
{
    for (QAction* entry : mdi.menuBar()->actions()) {
        if (entry->menu() && entry->menu()->actions().contains(mdi.action("RecentFile1")))
            return entry->menu();
    }
    return nullptr;
}

// What a menu entry's caption shows: "&&" is one "&", a single "&" marks
// the access key and is not shown.
QString MenuShows(const QString& caption)
{
    QString shown;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (caption.at(at) == QLatin1Char('&') && at + 1 < caption.size())
            ++at;
        shown += caption.at(at);
    }
    return shown;
}

} // namespace

// The File menu lists a recent file as it is named, quoted as every message
// quotes a name: an "&" in the name is shown, not taken for the access key,
// and a direction override neither turns the entry around nor stays in it.
// Each entry keeps its number as its access key and opens its file.
TEST_F(NamesAsTheyAreWalk, TheFileMenuListsRecentFilesAsTheyAreNamed)
{
    const QString ampersand = gvProjectsDirectory + "R&D.tlw";
    const QString turned = gvProjectsDirectory + QChar(0x202E) + "Boiler.tlw";
    for (const QString& path : {ampersand, turned})
        WriteProjectFile(path);
    INIFileHandler& ini = gvIniFileHandler();
    ini.MyWriteAppProfileString("RecentFiles", "File0", ampersand);
    ini.MyWriteAppProfileString("RecentFiles", "File1", turned);
    mdi->BuildRecentFilesMenu();

    QMenu* menu = FileMenu(*mdi);
    ASSERT_NE(menu, nullptr);
    const struct
    {
        const char* tool;
        QString shows;
        QKeySequence key;
    } entries[] = {
        {"RecentFile1", "1: \"" + gvProjectsDirectory + "R&D.tlw\"", QKeySequence("Alt+1")},
        {"RecentFile2", "2: \"" + gvProjectsDirectory + "Boiler.tlw\"", QKeySequence("Alt+2")},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.tool);
        QAction* action = mdi->action(entry.tool);
        ASSERT_TRUE(menu->actions().contains(action));
        EXPECT_TRUE(action->isVisible());
        EXPECT_EQ(MenuShows(action->text()), entry.shows);
        EXPECT_EQ(QKeySequence::mnemonic(action->text()), entry.key);
    }
    menu->popup(mdi->mapToGlobal(QPoint(0, 0)));
    settle();
    EXPECT_TRUE(menu->grab().save(TestPngDirectory() + "FileMenu-recent-files.png"));
    menu->hide();

    MessageScript script;
    mdi->action("RecentFile1")->trigger();
    settle();
    EXPECT_EQ(gvProjectFileName, ampersand);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// A project named with the most bytes the file system takes is saved through
// File > Save, closed, opened through File > Open, changed and saved again;
// nothing is said, each save is in the file, and nothing is left beside it
// once it is closed.
TEST_F(NamesAsTheyAreWalk, AProjectWithTheLongestNameIsSavedAndOpened)
{
    const struct
    {
        const char* name;
        QString file;
    } cases[] = {
        {"247 bytes", NameOfBytes(247)},
        {"250 bytes", NameOfBytes(250)},
        {"255 bytes", NameOfBytes(255)},
        {"255 bytes of two-byte letters", NameOfBytes(255, QStringLiteral("\u00e9"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(QFile::encodeName(c.file).size(), QString::fromLatin1(c.name).left(3).toInt());
        const QString path = gvProjectsDirectory + c.file;
        MessageScript script;
        mdi->ActiveBar_Click("ToolNew");
        settle();
        TypeInto(loadedWindow("frmGPD"), "txtProjectTitle", QStringLiteral("First"));
        script.file(path.chopped(4)); // the extension is added
        mdi->ActiveBar_Click("ToolSave");
        settle();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
        EXPECT_EQ(gvProjectFileName, path);
        EXPECT_EQ(ProjectTitleIn(path), "First");
        mdi->ActiveBar_Click("ToolClose");
        settle();

        script.file(path);
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        ASSERT_TRUE(gvProjectOpen);
        ASSERT_EQ(gvProjectFileName, path);
        EXPECT_EQ(BoxText(loadedWindow("frmGPD"), "txtProjectTitle"), "First");
        TypeInto(loadedWindow("frmGPD"), "txtProjectTitle", QStringLiteral("Second"));
        mdi->ActiveBar_Click("ToolSave");
        settle();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
        EXPECT_EQ(ProjectTitleIn(path), "Second");
        mdi->ActiveBar_Click("ToolClose");
        settle();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
        EXPECT_EQ(FilesIn(gvProjectsDirectory), QStringList{c.file});
        ASSERT_TRUE(QFile::remove(path));
    }
}
