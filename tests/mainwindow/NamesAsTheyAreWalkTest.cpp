// Names as the user gave them, through the main window: a recent file shows
// in the File menu as it is named, a message names what the user typed or
// chose quoted, a long name wraps in its tooltip and scrolls in its input box
// on the smallest screen, and a project whose name is as long as the file
// system allows is saved and opened like any other.

#include "../explorer/ExplorerFixtures.h"
#include "MainWindowSession.h"
#include "ToolTipShown.h"
#include "WindowsByTool.h"

#include "equipment/frmModelSelection.h"
#include "materials/NamedLists.h"
#include "project/Project.h"
#include "projectdata/RichTextToolbarWidget.h"
#include "projectdata/frmFootnoteNew.h"
#include "settings/INIFileHandler.h"
#include "values/MessageText.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <algorithm>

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

    // Starts the program again over its material database changed from
    // outside by `sql`.
    void restartWithMaterials(const QString& sql)
    {
        restart();
        RunOnFile(gvMaterialDatabasePath, sql);
        MessageScript script;
        LoadMainWindow(*mdi);
    }

    // Starts the program again with the material list "Split System
    // Changeout" and the labour list "Furnace Replacement" both renamed from
    // outside to kListStored, a name with a line break and a direction
    // override in it.
    void restartWithListsRenamed()
    {
        restart();
        const QString stored =
            QStringLiteral("'Attic' || char(10) || 'run ' || char(8238) || '%1'").arg(kListTail);
        RunOnFile(gvMaterialDatabasePath,
                  QStringLiteral("UPDATE [Material Lists] SET [List Name] = %1 "
                                 "WHERE [List Name] = 'Split System Changeout'")
                      .arg(stored));
        RunOnFile(gvMaterialDatabasePath,
                  QStringLiteral("UPDATE [Labor Lists] SET [List Name] = %1 "
                                 "WHERE [List Name] = 'Furnace Replacement'")
                      .arg(stored));
        MessageScript script;
        LoadMainWindow(*mdi);
    }

    static inline const QString kListTail = QStringLiteral("north wing, second floor, every room");
    static inline const QString kListStored =
        QStringLiteral("Attic\nrun ") + QChar(0x202E) + kListTail;
    static inline const QString kListShown = QStringLiteral("Attic run ") + kListTail;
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

} // namespace

// The File menu lists a recent file as it is named, quoted as every message
// quotes a name: an "&" in the name is shown, not taken for the access key,
// and a direction override neither turns the entry around nor stays in it.
// Each entry keeps its number as its access key and opens its file.
TEST_F(NamesAsTheyAreWalk, TheFileMenuListsRecentFilesAsTheyAreNamed)
{
    const QString ampersand = gvProjectsDirectory + "R&D.tlw";
    const QString turned = gvProjectsDirectory + QChar(0x202E) + "Boiler.tlw";
    MessageScript script;
    for (const QString& path : {ampersand, turned}) {
        WriteProjectFile(path);
        script.file(path);
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        ASSERT_EQ(gvProjectFileName, path);
    }

    QMenu* menu = FileMenu(*mdi);
    ASSERT_NE(menu, nullptr);
    const struct
    {
        const char* tool;
        const char* number;
        QString name;
        QKeySequence key;
    } entries[] = {
        {"RecentFile1", "1", "Boiler.tlw", QKeySequence("Alt+1")},
        {"RecentFile2", "2", "R&D.tlw", QKeySequence("Alt+2")},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.tool);
        QAction* action = mdi->action(entry.tool);
        ASSERT_TRUE(menu->actions().contains(action));
        EXPECT_TRUE(action->isVisible());
        // The whole path, or, where the temporary folder makes it wider
        // than the screen, the name whole after the start and end of its
        // folder.
        const QString shows = MenuShows(action->text());
        const QString start = QStringLiteral("%1: \"").arg(QLatin1String(entry.number));
        if (shows != start + gvProjectsDirectory + entry.name + "\"") {
            EXPECT_TRUE(shows.startsWith(start + gvProjectsDirectory.left(3)))
                << shows.toStdString();
            EXPECT_TRUE(shows.endsWith("/" + entry.name + "\"")) << shows.toStdString();
            EXPECT_TRUE(shows.contains("...")) << shows.toStdString();
        }
        EXPECT_FALSE(shows.contains(QChar(0x202E)));
        EXPECT_EQ(QKeySequence::mnemonic(action->text()), entry.key);
    }
    menu->popup(mdi->mapToGlobal(QPoint(0, 0)));
    settle();
    EXPECT_TRUE(menu->grab().save(TestPngDirectory() + "FileMenu-recent-files.png"));
    menu->hide();

    mdi->action("RecentFile2")->trigger();
    settle();
    EXPECT_EQ(gvProjectFileName, ampersand);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// A recent file deep in folders shows in the File menu within the screen:
// its file name whole, written as it is ("&" and "%1" shown), the start and
// the end of its folder around "..."; the status bar shows the whole path.
TEST_F(NamesAsTheyAreWalk, TheFileMenuShortensALongPathButNotItsName)
{
    // As many levels as the settings file keeps of a path: the path is
    // far wider than the screen, whatever the temporary folder.
    const QString name = QStringLiteral("R&D %1 Boiler Changeout.tlw");
    QString folder = gvProjectsDirectory;
    QString last;
    for (int level = 1;; ++level) {
        const QString next = QStringLiteral("Customers and their houses, level %1/").arg(level);
        if (folder.size() + next.size() + name.size() > ProfileValueWidth)
            break;
        folder += next;
        last = next;
    }
    ASSERT_FALSE(last.isEmpty());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + name;
    WriteProjectFile(path);
    MessageScript script;
    script.file(path);
    mdi->ActiveBar_Click("ToolOpen");
    settle();
    ASSERT_EQ(gvProjectFileName, path);

    QAction* entry = mdi->action("RecentFile1");
    const QString shows = MenuShows(entry->text());
    EXPECT_TRUE(shows.startsWith("1: \"" + gvProjectsDirectory.left(10))) << shows.toStdString();
    EXPECT_TRUE(shows.endsWith(last.mid(last.indexOf("level")) + name + "\""))
        << shows.toStdString();
    EXPECT_TRUE(shows.contains("...")) << shows.toStdString();
    EXPECT_EQ(entry->statusTip(), "\"" + path + "\"");

    QMenu* menu = FileMenu(*mdi);
    ASSERT_NE(menu, nullptr);
    menu->popup(mdi->mapToGlobal(QPoint(0, 0)));
    settle();
    EXPECT_LE(menu->width(), menu->screen()->availableGeometry().width());
    EXPECT_TRUE(menu->grab().save(TestPngDirectory() + "FileMenu-long-path.png"));
    menu->hide();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// The title bar shows the open project's name as it is named: a "[*]" in it
// stays (it is not taken for the mark of unsaved changes), a line break
// shows as a blank and a direction override does not turn it around.
TEST_F(NamesAsTheyAreWalk, TheTitleBarShowsTheProjectAsItIsNamed)
{
    const struct
    {
        const char* name;
        QString file;
        QString title;
    } cases[] = {
        {"the mark of unsaved changes", "Job [*].tlw", "Tallix - JOB [*].TLW"},
        {"twice", "A[*][*]B.tlw", "Tallix - A[*][*]B.TLW"},
        {"a line break", "Two\nLines.tlw", "Tallix - TWO LINES.TLW"},
        {"a direction override", QChar(0x202E) + QStringLiteral("Boiler.tlw"),
         "Tallix - BOILER.TLW"},
    };
    MessageScript script;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = gvProjectsDirectory + c.file;
        WriteProjectFile(path);
        script.file(path);
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        ASSERT_EQ(gvProjectFileName, path);
        ASSERT_NE(mdi->windowHandle(), nullptr);
        EXPECT_EQ(mdi->windowHandle()->title(), c.title);
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// A project named with the most bytes the file system takes is saved through
// File > Save, closed, opened through File > Open, changed and saved again;
// nothing is said, each save is in the file, and nothing is left beside it
// once it is closed. One byte more is refused as too long.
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

    // A name longer than any file can have is refused saying so, and the
    // project stays open, unsaved.
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    const QString tooLong = gvProjectsDirectory + NameOfBytes(256);
    script.file(tooLong);
    mdi->ActiveBar_Click("ToolSave");
    settle();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].endsWith(
        QStringLiteral("Cannot write \"%1\": file name too long.").arg(tooLong)))
        << script.messages()[0].toStdString();
    EXPECT_TRUE(gvProjectOpen);
    EXPECT_TRUE(gvProjectFileName.endsWith("Untitled.hid"));
    EXPECT_EQ(FilesIn(gvProjectsDirectory), QStringList());
}

// The smallest screen the program is made for.
const QRect kSmallestScreen(0, 0, 1024, 768);

// A category of 255 letters without a place to break, written into the
// material database from outside, shows whole in its tooltip in the
// material window, wrapped within the smallest screen.
TEST_F(NamesAsTheyAreWalk, ALongCategoryWrapsInItsTooltipWithinTheScreen)
{
    const QString category(255, QLatin1Char('W'));
    restartWithMaterials(QStringLiteral("UPDATE Materials SET Category = '%1'").arg(category));
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    FormBase* window = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
    ASSERT_NE(window, nullptr);
    QLineEdit* box = LineBox(window, "txtCategory_0");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->text().trimmed(), category);
    const ToolTipShown tip = ShowToolTip(box, QPoint(4, 4));
    EXPECT_EQ(tip.text.trimmed(), category);
    EXPECT_LE(tip.size.width(), kSmallestScreen.width());
    EXPECT_LE(tip.size.height(), kSmallestScreen.height());
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// A category of 10,000 letters written from outside is named in the Rename
// prompt of the material database window: the box moves the prompt into a
// pane that scrolls, as a long message does, so that the box, its text box
// and its OK and Cancel buttons stay on the smallest screen.
TEST_F(NamesAsTheyAreWalk, ALongPromptScrollsInItsBoxOnTheScreen)
{
    const QString category(10000, QLatin1Char('W'));
    restartWithMaterials(
        QStringLiteral("INSERT INTO Categories (Category) VALUES ('%1')").arg(category));
    FormBase* editor = OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    auto* categories = editor->findChild<QComboBox*>(QStringLiteral("dbcmbCategory"));
    ASSERT_NE(categories, nullptr);
    const int item = categories->findText(category);
    ASSERT_GE(item, 0);
    categories->setCurrentIndex(item);
    settle();

    QString shown;
    QSize size;
    QStringList buttonsOff;
    bool inputOn = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            shown += label->text();
        if (const auto* pane = dialog->findChild<QPlainTextEdit*>())
            shown += pane->toPlainText();
        shown.remove(QChar(0x200B));
        size = dialog->frameGeometry().size();
        // Where the box stands on the smallest screen, centred as on any.
        const QPoint placed = kSmallestScreen.center() - dialog->rect().center();
        const auto onScreen = [&](const QWidget* widget) {
            return kSmallestScreen.contains(
                QRect(widget->mapTo(dialog, QPoint(0, 0)) + placed, widget->size()));
        };
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            if (!onScreen(button) || !dialog->screen()->availableGeometry().contains(
                                         QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                buttonsOff << button->text();
        if (const QLineEdit* input = dialog->findChild<QLineEdit*>())
            inputOn = onScreen(input);
        dialog->grab().save(TestPngDirectory() + "InputBox-10000.png");
        dialog->reject();
    });
    poll.start(10);
    ClickAndSettle(editor, "btnRenameCategory");
    poll.stop();

    EXPECT_EQ(shown, QStringLiteral("Please enter the new name for the category \"") + category +
                         QStringLiteral("\"."));
    EXPECT_LE(size.width(), kSmallestScreen.width());
    EXPECT_LE(size.height(), kSmallestScreen.height());
    EXPECT_EQ(buttonsOff, QStringList());
    EXPECT_TRUE(inputOn);
}

// What the user typed into a search or a cost, a direction override before
// it: each window's message names it quoted as every message names a name,
// the override left out, so that it cannot turn the message around.
TEST_F(NamesAsTheyAreWalk, WhatTheUserTypedIsNamedQuoted)
{
    const QString typed = QChar(0x202E) + QStringLiteral("ZZZ<b>");
    const QString quoted = QStringLiteral("\"ZZZ<b>\"");
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();

    // The material database window: the question, then none found at all.
    FormBase* editor = OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    LineBox(editor, "txtSearch")->setText(typed);
    script.answer(MsgResult::Yes);
    ClickAndSettle(editor, "btnSearch");
    EXPECT_EQ(script.messages(), QStringList({"No more records found with " + quoted +
                                                  ".  Restart search from the beginning?",
                                              "No records found with " + quoted + "."}));
    // A cost that is no amount; the unit cost is the fourth column.
    QAbstractItemModel* costs = editor->findChild<QTableView*>()->model();
    EXPECT_FALSE(costs->setData(costs->index(0, 3), typed, Qt::EditRole));
    EXPECT_EQ(script.messages().last(), quoted + " is not an amount.  The cost is kept.");
    ClickAndSettle(editor, "btnClose");

    // The project's material window: the question, answered No.
    FormBase* materials = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
    ASSERT_NE(materials, nullptr);
    qsizetype before = script.messages().size();
    LineBox(materials, "txtSearch")->setText(typed);
    settle();
    EXPECT_EQ(script.messages().mid(before), QStringList{"No more records found with " + quoted +
                                                         ".  Restart search from the beginning?"});
    ClickAndSettle(materials, "btnClose");

    // The model selection of the price summary: the question, then none.
    FormBase* summary = OpenPriceSummary(*mdi);
    ASSERT_NE(summary, nullptr);
    before = script.messages().size();
    WithModelSelection([&] { ClickAndSettle(summary, "btnSelectCLGModel"); },
                       [&](frmModelSelection* selection) {
                           QPointer<frmModelSelection> window = selection;
                           script.answer(MsgResult::Yes);
                           LineBox(window, "txtSearch")->setText(typed);
                           settle();
                           if (window)
                               ClickAndSettle(window, "btnClose");
                       });
    EXPECT_EQ(script.messages().mid(before),
              QStringList({"No more records found with " + quoted +
                               ".  Do you wish to search again from the beginning?",
                           "No more records found with " + quoted + "."}));
}

// A text file chosen for a footnote that cannot be read is named quoted,
// without the direction override in its name.
TEST_F(NamesAsTheyAreWalk, AFootnoteFileThatCannotBeReadIsNamedQuoted)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    FormBase* footnotes = OpenByTool(*mdi, "ToolFootnotes", "frmFootnotes");
    ASSERT_NE(footnotes, nullptr);
    ClickAndSettle(footnotes, "btnSelectedNew");
    auto* editor = qobject_cast<frmFootnoteNew*>(loadedWindow("frmFootnoteNew"));
    ASSERT_NE(editor, nullptr);
    const QString missing = gvProjectsDirectory + QChar(0x202E) + "txt.smreT";
    script.file(missing);
    script.answer(MsgResult::Yes);
    editor->toolbar()->ActiveBar_Click(QStringLiteral("ToolImportTextFile"));
    settle();
    ASSERT_EQ(script.messages().size(), 2) << script.messages().join("|").toStdString();
    EXPECT_EQ(script.messages()[1], "The file \"" + gvProjectsDirectory +
                                        "txt.smreT\" cannot be read: No such file or directory");
}

// A material list and a labour list renamed from outside with a line break
// and a direction override in their names: every list chooser (the material
// and labour windows' lists, among their recently chosen too, and the list
// manager's) shows each name on one line and not turned around, names it
// whole in its tooltip where the box cuts it, and what is chosen there is the
// list of that name.
TEST_F(NamesAsTheyAreWalk, AListChooserShowsANameOnOneLineAndTakesItsList)
{
    const QString& stored = kListStored;
    const QString& shown = kListShown;
    restartWithListsRenamed();
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();

    const auto showsNamesOnOneLine = [&](QComboBox* lists) {
        for (int i = 0; i < lists->count(); ++i) {
            const QString text = lists->itemText(i);
            EXPECT_EQ(OneLineName(text), text) << text.toStdString();
        }
        const int index = lists->findText(shown);
        EXPECT_GE(index, 0);
        return index;
    };
    const auto choose = [&](QComboBox* lists, int index) {
        lists->setCurrentIndex(index);
        emit lists->activated(index);
        settle();
    };
    const auto linesIn = [](const auto& lines, auto taken) {
        return std::count_if(lines.begin(), lines.end(), taken);
    };

    // The material window: the name, its tooltip, the list it applies, then
    // again from the recently chosen at the top.
    FormBase* materials = OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts");
    ASSERT_NE(materials, nullptr);
    auto* materialLists = materials->findChild<QComboBox*>(QStringLiteral("ComboSelectMatList"));
    ASSERT_NE(materialLists, nullptr);
    const int material = showsNamesOnOneLine(materialLists);
    ASSERT_GE(material, 0);
    choose(materialLists, material);
    const auto chosenMaterial = [](const MaterialRec& line) { return line.ItemQty > 0; };
    const auto materialLines = linesIn(Materials, chosenMaterial);
    EXPECT_GT(materialLines, 0);
    EXPECT_EQ(materialLists->itemText(0), shown);
    EXPECT_EQ(materialLists->currentText(), shown);
    QLineEdit* box = materialLists->lineEdit();
    ASSERT_LT(box->width(), box->fontMetrics().horizontalAdvance(shown));
    EXPECT_EQ(ShowToolTip(box, QPoint(4, 4)).text.trimmed(), shown);
    script.answer(MsgResult::Yes);
    ClickAndSettle(materials, "btnClear");
    ASSERT_EQ(linesIn(Materials, chosenMaterial), 0);
    choose(materialLists, 0);
    EXPECT_EQ(linesIn(Materials, chosenMaterial), materialLines);
    ClickAndSettle(materials, "btnClose");

    // The labour window.
    FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    auto* labourLists = labour->findChild<QComboBox*>(QStringLiteral("ComboSelectList"));
    ASSERT_NE(labourLists, nullptr);
    const int labourList = showsNamesOnOneLine(labourLists);
    ASSERT_GE(labourList, 0);
    choose(labourLists, labourList);
    EXPECT_GT(linesIn(Labor, [](const LaborListItem& line) { return line.QtyHrs > 0; }), 0);
    ClickAndSettle(labour, "btnClose");

    // The list manager: Delete List deletes the list of the name chosen.
    mdi->ActiveBar_Click("ToolMaterialLists");
    settle();
    auto* manager = Forms::find<frmListAddDelete>();
    ASSERT_NE(manager, nullptr);
    const int managed = showsNamesOnOneLine(manager->comboLists());
    ASSERT_GE(managed, 0);
    manager->comboLists()->setCurrentIndex(managed);
    ClickAndSettle(manager, "btnDeleteMaterialList");
    EXPECT_LT(manager->comboLists()->findText(shown), 0);
    QStringList names;
    ASSERT_TRUE(ReadListNames(gvMaterialDatabasePath, ListTable::Material, names));
    EXPECT_FALSE(names.contains(stored));
    EXPECT_EQ(script.messages(), QStringList{"You have chosen to clear the selected materials.  "
                                             "Are you sure you want to do this?"});
}

// A list chosen by the name its chooser shows is the job's at once, however
// the user then ends: the window's Close, Esc or the window manager's close
// (then Save), File > Close answered Yes or No, or Save then Exit. The file
// holds the list's lines exactly when the user chose to keep them, and only
// File > Close asks anything.
TEST_F(NamesAsTheyAreWalk, AListChosenByItsShownNameIsKeptAsTheUserChose)
{
    enum class End
    {
        CloseButton,
        Escape,
        WindowManager,
        CloseYes,
        CloseNo,
        SaveThenExit
    };
    const std::pair<End, const char*> ends[] = {
        {End::CloseButton, "Close"},     {End::Escape, "Esc"},
        {End::WindowManager, "manager"}, {End::CloseYes, "File Close Yes"},
        {End::CloseNo, "File Close No"}, {End::SaveThenExit, "Save, Exit"}};
    const struct
    {
        const char* tool;
        const char* form;
        const char* chooser;
    } windows[] = {{"ToolMaterialCosts", "frmMatCosts", "ComboSelectMatList"},
                   {"ToolLaborCosts", "frmLaborCosts", "ComboSelectList"}};
    for (const auto& w : windows) {
        for (const auto& [end, endName] : ends) {
            SCOPED_TRACE(std::string(w.form) + ", " + endName);
            restartWithListsRenamed();
            MessageScript script;
            const QString path = gvProjectsDirectory + QStringLiteral("Lists.tlw");
            QFile::remove(path);
            WriteProjectFile(path);
            mdi->FileToOpen() = path;
            mdi->mnuFileOpen_Click();
            settle();
            ASSERT_TRUE(gvProjectOpen);
            FormBase* window = OpenByTool(*mdi, w.tool, w.form);
            ASSERT_NE(window, nullptr);
            auto* lists = window->findChild<QComboBox*>(QString::fromLatin1(w.chooser));
            ASSERT_NE(lists, nullptr);
            const int index = lists->findText(kListShown);
            ASSERT_GE(index, 0);
            lists->setCurrentIndex(index);
            emit lists->activated(index);
            settle();

            switch (end) {
            case End::CloseButton:
                ClickAndSettle(window, "btnClose");
                break;
            case End::Escape:
                QTest::keyClick(window->focusWidget() ? window->focusWidget() : window,
                                Qt::Key_Escape);
                break;
            case End::WindowManager:
                (qobject_cast<QMdiSubWindow*>(window->parentWidget()) ? window->parentWidget()
                                                                      : window)
                    ->close();
                break;
            case End::CloseYes:
            case End::CloseNo:
                script.answer(end == End::CloseYes ? MsgResult::Yes : MsgResult::No);
                mdi->ActiveBar_Click("ToolClose");
                break;
            case End::SaveThenExit:
                mdi->ActiveBar_Click("ToolSave");
                settle();
                mdi->close();
                break;
            }
            settle();
            const bool windowEnd =
                end == End::CloseButton || end == End::Escape || end == End::WindowManager;
            if (windowEnd) {
                EXPECT_EQ(loadedWindow(w.form), nullptr);
                mdi->ActiveBar_Click("ToolSave");
                settle();
            }
            const bool asked = end == End::CloseYes || end == End::CloseNo;
            EXPECT_EQ(script.messages().size(), asked ? 1 : 0)
                << script.messages().join("|").toStdString();

            const ProjectDocument saved = JobSavedIn(path);
            const auto materialLines =
                std::count_if(saved.Materials.begin(), saved.Materials.end(),
                              [](const MaterialRec& line) { return line.ItemQty > 0; });
            const auto labourLines =
                std::count_if(saved.Labor.begin(), saved.Labor.end(),
                              [](const LaborListItem& line) { return line.QtyHrs > 0; });
            const bool material = QLatin1String(w.form) == QLatin1String("frmMatCosts");
            EXPECT_EQ((material ? materialLines : labourLines) > 0, end != End::CloseNo);
            EXPECT_EQ(material ? labourLines : materialLines, 0);
        }
    }
}
