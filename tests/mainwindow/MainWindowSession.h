#pragma once

// What tests that drive the whole program through the main window share:
// the shipped databases in place, finding a window by name, letting posted
// events run, and ending the session without saving.

#include "TestEnvironment.h"

#include "equipment/ModelRecord.h"
#include "equipment/frmModelSelection.h"
#include "explorer/frmExplorer.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/WindowCommands.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"
#include "ui/FormBase.h"
#include "values/NumberHelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

// A loaded window by its objectName, or nullptr.
inline FormBase* loadedWindow(const char* name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* form = qobject_cast<FormBase*>(widget);
        if (form && form->isFormLoaded() && form->objectName() == QLatin1String(name))
            return form;
    }
    return nullptr;
}

// The project explorer the main window opened, or nullptr.
inline frmExplorer* mainExplorer()
{
    return qobject_cast<frmExplorer*>(loadedWindow("frmExplorer"));
}

// Runs pending events and the deletions they posted.
inline void settle()
{
    QApplication::processEvents();
    for (int pass = 0; pass < 3; ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the main window's start-up to its end: MDIForm_Load, then what follows
// the window's first frame.
inline void LoadMainWindow(frmMDI& window, const QString& commandLine = QString())
{
    window.MDIForm_Load(commandLine);
    EXPECT_TRUE(QTest::qWaitFor([] { return !gvStartingUp; }, kPatienceMs));
}

// Copies the shipped material database and the model database "Frostel.mdb"
// (writable) to where the program looks; returns the model database's path.
inline QString InstallShippedDatabases()
{
    EXPECT_TRUE(QFile::copy(TestShippedDirectory() + "tallix.mdb", gvMaterialDatabasePath));
    const QString frostel = gvCommonDirectory + "Frostel.mdb";
    EXPECT_TRUE(QFile::copy(TestShippedDirectory() + "Common/Frostel.mdb", frostel));
    QFile::setPermissions(frostel, QFile::ReadOwner | QFile::WriteOwner);
    return frostel;
}

// Ends the program: whatever is still open goes without saving.
inline void CloseWithoutSaving(std::unique_ptr<frmMDI>& mdi)
{
    {
        MessageScript script;
        for (int i = 0; i < 4; ++i)
            script.answer(MsgResult::No);
        if (mdi && mdi->isVisible())
            mdi->close();
        Forms::unloadAll();
        settle();
    }
    mdi.reset();
    settle();
}

// Clicks a window's button found by its objectName and lets what the click
// started run.
inline void ClickAndSettle(QWidget* window, const char* name)
{
    ASSERT_NE(window, nullptr) << name;
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
    settle();
}

// Clicks the main window's toolbar button of a command, as the user does.
inline void ClickTool(frmMDI& mdi, const char* key)
{
    QAction* action = mdi.action(QString::fromLatin1(key));
    ASSERT_NE(action, nullptr) << key;
    for (QToolBar* bar : mdi.findChildren<QToolBar*>()) {
        if (QWidget* button = bar->widgetForAction(action); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            return;
        }
    }
    FAIL() << "no toolbar button for " << key;
}

// A text box of a window by its objectName.
inline QLineEdit* LineBox(QWidget* window, const QString& name)
{
    auto* edit = window ? window->findChild<QLineEdit*>(name) : nullptr;
    EXPECT_NE(edit, nullptr) << name.toStdString();
    return edit;
}
inline QLineEdit* LineBox(QWidget* window, const char* name)
{
    return LineBox(window, QString::fromLatin1(name));
}

// The text a window's box shows; empty when there is no such box.
inline QString BoxText(QWidget* window, const QString& name)
{
    const QLineEdit* edit = LineBox(window, name);
    return edit ? edit->text() : QString();
}
inline QString BoxText(QWidget* window, const char* name)
{
    return BoxText(window, QString::fromLatin1(name));
}

// An amount as the windows and reports show it.
inline QString MoneyText(double value)
{
    return FormatNumber(value, QStringLiteral("$#,###,##0.00"));
}

// Leaves the box that has the focus as the user does with Tab: the focus goes
// on to the next box of its window.
inline void TabOutOf(QWidget* box)
{
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    EXPECT_FALSE(box->hasFocus()) << box->objectName().toStdString();
}

// Types into a box as the user does, its window active and the old text
// selected, and leaves it with Tab (TabOutOf); with leave false the box keeps
// the focus, as when the user goes straight to a command.
inline void TypeInto(QWidget* window, const QString& name, const QString& keys, bool leave = true)
{
    QLineEdit* edit = LineBox(window, name);
    ASSERT_NE(edit, nullptr);
    if (QWidget* top = edit->window(); !top->isActiveWindow()) {
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    if (leave)
        TabOutOf(edit);
    settle();
}

// Opens the model selection with `open`, picks the given row of the tab it
// shows and selects it; returns that row (an empty record when the tab has
// no such row, and the window is closed without a choice).
// Runs `act` on the model selection window once `open` has shown it.
inline void WithModelSelection(const std::function<void()>& open,
                               const std::function<void(frmModelSelection*)>& act)
{
    std::function<void()> wait = [&] {
        auto* selection = static_cast<frmModelSelection*>(loadedWindow("frmModelSelection"));
        if (!selection || !selection->isVisible()) {
            QTimer::singleShot(10, wait);
            return;
        }
        act(selection);
    };
    QTimer::singleShot(0, wait);
    open();
    settle();
}

inline ModelRecord ChooseModel(const std::function<void()>& open, int row = 0)
{
    ModelRecord chosen;
    WithModelSelection(open, [&](frmModelSelection* selection) {
        const int tab = selection->currentTab();
        if (selection->tabSource(tab).rows.count() > row) {
            selection->setCurrentRow(tab, row);
            selection->Grid_Click(tab);
            chosen = selection->tabSource(tab).rows.record(row);
        }
        ClickAndSettle(selection, chosen.names().isEmpty() ? "btnClose" : "btnSelectModel");
    });
    return chosen;
}

// What a menu entry's caption shows: "&&" is one "&", a single "&" marks
// the access key and is not shown.
inline QString MenuShows(const QString& caption)
{
    QString shown;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (caption.at(at) == QLatin1Char('&') && at + 1 < caption.size())
            ++at;
        shown += caption.at(at);
    }
    return shown;
}

// Closes the project and opens the file again through the main window.
inline void CloseAndOpen(frmMDI& mdi, const QString& path)
{
    mdi.ActiveBar_Click("ToolClose");
    settle();
    mdi.FileToOpen() = path;
    mdi.mnuFileOpen_Click();
    settle();
    ASSERT_TRUE(gvProjectOpen);
}

// The job a project file holds, read as it is.
inline ProjectDocument JobSavedIn(const QString& path)
{
    ProjectDocument saved;
    InitializeProjectDocument(saved);
    EXPECT_TRUE(LoadProject(saved, path).loaded()) << path.toStdString();
    return saved;
}

// Writes the program's project to a new project file at the path and opens
// that file through the main window.
inline void SaveToNewFileAndOpen(frmMDI& mdi, const QString& path)
{
    QString error;
    ASSERT_EQ(CreateProjectFile(path, &error), CreateProjectResult::Created) << error.toStdString();
    ASSERT_TRUE(SaveProject(gvProject, path).ok);
    mdi.FileToOpen() = path;
    mdi.mnuFileOpen_Click();
    settle();
    ASSERT_TRUE(gvProjectOpen);
}

// The end of a walk that changed a new project: closing asks to save
// (cancelled, the project stays open); then the project is saved as `name`
// in the projects folder, closed without a question and opened again.
// Returns the saved path.
inline QString SaveCloseAndReopen(frmMDI& mdi, MessageScript& script, const QString& name)
{
    script.answer(MsgResult::Cancel);
    mdi.ActiveBar_Click("ToolClose");
    settle();
    EXPECT_TRUE(script.sawMessage("Do you wish to save this project?"));
    EXPECT_TRUE(gvProjectOpen);
    const QString saved = gvProjectsDirectory + name + ".tlw";
    script.file(gvProjectsDirectory + name);
    mdi.ActiveBar_Click("ToolSave");
    settle();
    EXPECT_EQ(gvProjectFileName, saved);
    const qsizetype asked = script.messages().size();
    CloseAndOpen(mdi, saved);
    EXPECT_EQ(script.messages().size(), asked);
    return saved;
}

// Every text box of a window, by name, with its text.
inline QStringList BoxTexts(const QWidget* window)
{
    QStringList texts;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        texts << box->objectName() + QLatin1Char('=') + box->text();
    return texts;
}

// The bytes of a file.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Saves a picture of a window, with its frame when it is a child of the main
// window, into the tests' picture folder.
inline void RenderWindow(QWidget* window, const QString& name)
{
    ASSERT_NE(window, nullptr);
    QWidget* shown =
        qobject_cast<QMdiSubWindow*>(window->parentWidget()) ? window->parentWidget() : window;
    EXPECT_TRUE(shown->grab().save(TestPngDirectory() + name));
}

// Replaces the opener of a window command for as long as it lives; the
// command's own opener comes back however the test ends.
class ScopedOpener
{
public:
    ScopedOpener(const QString& key, WindowCommands::Opener replacement)
        : m_key(key), m_saved(WindowCommands::opener(key))
    {
        WindowCommands::setOpener(m_key, std::move(replacement));
    }
    ~ScopedOpener() { WindowCommands::setOpener(m_key, m_saved); }
    ScopedOpener(const ScopedOpener&) = delete;
    ScopedOpener& operator=(const ScopedOpener&) = delete;

private:
    QString m_key;
    WindowCommands::Opener m_saved;
};

// A walk through the whole program: the shipped databases in place and the
// main window shown; whatever is still open at the end goes without saving.
class MainWindowWalk : public TallixTest
{
protected:
    std::unique_ptr<frmMDI> mdi;

    void SetUp() override
    {
        InstallShippedDatabases();
        showMainWindow();
    }

    void TearDown() override { CloseWithoutSaving(mdi); }

    // Ends the program, whatever is open going without saving, and starts it
    // again with a new main window.
    void restart()
    {
        CloseWithoutSaving(mdi);
        showMainWindow();
    }

private:
    void showMainWindow()
    {
        mdi = std::make_unique<frmMDI>();
        mdi->resize(1280, 1024);
        mdi->show();
        settle();
    }
};
