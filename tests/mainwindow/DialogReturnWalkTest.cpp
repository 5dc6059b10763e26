// After a dialog the user is back where he was: the window that opened a
// message, a question or a file dialog is the active one once it closes,
// with the project explorer open beside it. A window of its own that stays
// open beside the work (the tip of the day, Options) takes nobody back when
// it closes: the window the user went to stays in front. A child window that
// closes gives the front back to the one the user was in before it, and the
// window that a command brings forward after its dialogs (the general data
// of a project opened or converted), or that the user clicks into, stays in
// front.

#include "MainWindowSession.h"
#include "../dosconvert/DosFixtures.h"

#include "dosconvert/DosFolders.h"
#include "explorer/frmExplorer.h"
#include "platform/MessageService.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <deque>
#include <functional>
#include <memory>

namespace {

// Closes the next modal dialog once it is up.
void closeNextDialog()
{
    QTimer::singleShot(20, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        else
            closeNextDialog();
    });
}

// The window system's part as the main window becomes active again after a
// dialog: the focus goes into the main window's first child, the explorer's
// tree.
class FocusLandsInExplorer : public QObject
{
public:
    explicit FocusLandsInExplorer(QWidget* target) : m_target(target) {}
    bool armed = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (armed && event->type() == QEvent::WindowActivate && m_target) {
            armed = false;
            m_target->setFocus(Qt::ActiveWindowFocusReason);
        }
        return false;
    }

private:
    QPointer<QWidget> m_target;
};

// One answer to a modal dialog of the program, shown for real: a file
// dialog takes the path (empty: cancelled), a message box the button.
struct DialogAnswer
{
    QString path;
    QMessageBox::StandardButton button = QMessageBox::NoButton;
};

// Answers the modal dialogs as they come up, in turn, for as long as it
// lives; a dialog that was not expected is cancelled and fails the test.
// Each is answered once it is in front with the focus in it, as the user
// answers it: a file dialog gets its path typed into the box that has the
// focus, its name box. (A file dialog does not put a file chosen for it into
// its name box while the box has the focus: answered on a timer, a dialog
// that came to the front before the answer kept an empty name.)
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(std::deque<DialogAnswer> answers) : m_answers(std::move(answers))
    {
        qApp->installEventFilter(this);
    }
    // True once every answer was given.
    bool allAnswered() const { return m_answers.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::WindowActivate && dialog &&
            dialog == QApplication::activeModalWidget()) {
            // Once the activation has given the dialog its focus.
            QMetaObject::invokeMethod(
                this,
                [this, shown = QPointer<QDialog>(dialog)] {
                    if (shown && shown->isVisible() && shown->isActiveWindow())
                        answer(shown);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void answer(QDialog* dialog)
    {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        auto* box = qobject_cast<QMessageBox*>(dialog);
        const std::string title = dialog->windowTitle().toStdString();
        const DialogAnswer next = m_answers.empty() ? DialogAnswer{} : m_answers.front();
        if (!m_answers.empty() && files && next.button == QMessageBox::NoButton) {
            m_answers.pop_front();
            auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (next.path.isEmpty() || !name) {
                if (!next.path.isEmpty())
                    ADD_FAILURE() << "no name box has the focus in " << title;
                files->reject();
                return;
            }
            name->setText(next.path);
            // As its Open or Save button does.
            static_cast<QDialog*>(files)->accept();
            if (files->isVisible())
                ADD_FAILURE() << title << " stays open after " << next.path.toStdString();
        } else if (!m_answers.empty() && box && box->button(next.button)) {
            m_answers.pop_front();
            box->button(next.button)->click();
        } else {
            ADD_FAILURE() << "an unexpected dialog: " << title << " "
                          << (box ? box->text().toStdString() : std::string());
            dialog->reject();
        }
    }

    std::deque<DialogAnswer> m_answers;
};

class DialogReturnWalk : public MainWindowWalk
{
protected:
    QString dos = dataRoot.file("dos");

    // A project of this program saved in the projects folder.
    QString saveProject(const QString& name)
    {
        const QString path = gvProjectsDirectory + name;
        InitializeProjectData();
        EXPECT_EQ(CreateProjectFile(path), CreateProjectResult::Created);
        EXPECT_TRUE(SaveProjectData(path).ok);
        return path;
    }

    // The project explorer opened, then a new project; the explorer, or
    // nullptr.
    frmExplorer* explorerAndANewProject()
    {
        mdi->ActiveBar_Click("ToolProjectExplorer");
        settle();
        auto* explorer = qobject_cast<frmExplorer*>(loadedWindow("frmExplorer"));
        mdi->ActiveBar_Click("ToolNew");
        settle();
        return explorer;
    }
};

// The window in the main window's active child frame, or nullptr.
QWidget* activeChild(const frmMDI& mdi)
{
    const QMdiSubWindow* child = mdi.mdiArea()->activeSubWindow();
    return child ? child->widget() : nullptr;
}

// The objectName of the window in the active child frame.
QString activeName(const frmMDI& mdi)
{
    const QWidget* child = activeChild(mdi);
    return child ? child->objectName() : QString();
}

// The main window becomes active again, as when the user clicks into it, and
// what that starts has run.
void activateMainWindow(frmMDI& mdi)
{
    mdi.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
    settle();
}

} // namespace

TEST_F(DialogReturnWalk, TheWindowThatOpenedADialogIsActiveAgain)
{
    frmExplorer* explorer = explorerAndANewProject();
    ASSERT_NE(explorer, nullptr);
    mdi->ActiveBar_Click("ToolGPD");
    settle();
    FormBase* window = loadedWindow("frmGPD");
    ASSERT_NE(window, nullptr);
    const auto active = [&] { return activeChild(*mdi); };
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    ASSERT_EQ(active(), window);
    FocusLandsInExplorer landing(explorer->projectTree());
    mdi->installEventFilter(&landing);

    struct Case
    {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"a message",
         [&] {
             MsgBox(QStringLiteral("A message."), MsgButtons::Ok, MsgIcon::None, QString(), 0,
                    window);
         }},
        {"a question",
         [&] {
             MsgBox(QStringLiteral("A question?"), MsgButtons::YesNo, MsgIcon::Question, QString(),
                    0, window);
         }},
        {"a file dialog", [&] { GetOpenFileName(FileDialogRequest{}, window); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(active(), window);
        closeNextDialog();
        c.open();
        // The main window is active again once the dialog is gone.
        landing.armed = true;
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        settle();
        EXPECT_EQ(active(), window);
    }
    mdi->removeEventFilter(&landing);
}

TEST_F(DialogReturnWalk, AWindowOfItsOwnLeavesTheUserWhereHeIsWhenItCloses)
{
    // The start-up shows the explorer and the tip of the day (the options'
    // defaults); New closes the tip and shows the new project's general data.
    {
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }
    ASSERT_NE(loadedWindow("frmTip"), nullptr);
    ASSERT_NE(loadedWindow("frmExplorer"), nullptr);
    mdi->ActiveBar_Click("ToolNew");
    settle();
    EXPECT_EQ(loadedWindow("frmTip"), nullptr);
    ASSERT_NE(loadedWindow("frmGPD"), nullptr);
    activateMainWindow(*mdi);
    EXPECT_EQ(activeName(*mdi), QStringLiteral("frmGPD"));

    // Options opens over the general data; the user goes on to the price
    // summary and then cancels Options.
    mdi->ActiveBar_Click("ToolGPD");
    settle();
    ASSERT_EQ(activeName(*mdi), QStringLiteral("frmGPD"));
    mdi->ActiveBar_Click("ToolOptions");
    settle();
    FormBase* options = loadedWindow("frmOptions");
    ASSERT_NE(options, nullptr);
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    const QString summary = activeName(*mdi);
    ASSERT_TRUE(summary.startsWith("frmSum")) << summary.toStdString();
    ClickAndSettle(options, "cmdCancelButton");
    EXPECT_EQ(loadedWindow("frmOptions"), nullptr);
    activateMainWindow(*mdi);
    EXPECT_EQ(activeName(*mdi), summary);
}

TEST_F(DialogReturnWalk, AChildWindowThatClosesGivesTheFrontBackToTheOneBefore)
{
    // The explorer, opened first as at start-up, and a new project's general
    // data and price summary.
    mdi->ActiveBar_Click("ToolProjectExplorer");
    settle();
    mdi->ActiveBar_Click("ToolNew");
    settle();
    activateMainWindow(*mdi);
    DosFixture::WritePriceFiles(dos);

    struct Case
    {
        const char* window;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"frmWHInfo", [&] { mdi->ActiveBar_Click("ToolHotWater"); }},
        {"frmMatCosts", [&] { mdi->ActiveBar_Click("ToolMaterialCosts"); }},
        {"frmDetailModelData",
         [&] { ClickAndSettle(loadedWindow("frmSumModelData"), "btnDetailedModelData"); }},
        {"frmPreview", [&] { mdi->ActiveBar_Click("ToolPreview"); }},
        // The DOS price files converted from the Database menu.
        {"frmConvertOldTallixInfo",
         [&] {
             mdi->ActiveBar_Click("ToolConvertTallixDB");
             settle();
             QWidget* window = loadedWindow("frmConvertOldTallixInfo");
             ASSERT_NE(window, nullptr);
             window->findChild<QLineEdit*>("txtTallixPath")->setText(dos);
             MessageScript script;
             script.answer(MsgResult::Yes);
             ClickAndSettle(window, "btnConvert");
             EXPECT_TRUE(script.sawMessage("Do you wish to convert the DOS TALLIX databases?"));
         }},
    };
    // Its Close button, Esc, and the close box of its frame.
    const std::function<void(FormBase*)> closings[] = {
        [](FormBase* window) {
            const char* name =
                window->findChild<QAbstractButton*>("ToolClose") ? "ToolClose" : "btnClose";
            ClickAndSettle(window, name);
        },
        [](FormBase* window) {
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
        },
        [](FormBase* window) {
            qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
            settle();
        },
    };
    for (const Case& c : cases) {
        for (size_t way = 0; way < std::size(closings); ++way) {
            SCOPED_TRACE(std::string(c.window) + ", closing " + std::to_string(way));
            mdi->ActiveBar_Click("ToolSystemQuotes");
            settle();
            ASSERT_EQ(activeName(*mdi), QStringLiteral("frmSumModelData"));
            c.open();
            settle();
            FormBase* window = loadedWindow(c.window);
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(activeChild(*mdi), window);
            closings[way](window);
            ASSERT_EQ(loadedWindow(c.window), nullptr);
            EXPECT_EQ(activeName(*mdi), QStringLiteral("frmSumModelData"));
            activateMainWindow(*mdi);
            EXPECT_EQ(activeName(*mdi), QStringLiteral("frmSumModelData"));
        }
    }
}

TEST_F(DialogReturnWalk, TheGeneralDataOfAProjectOpenedOrConvertedStaysInFront)
{
    QDir().mkpath(dos);
    ASSERT_TRUE(DosFixture::Project().save(dos + "/SMITH.TLX"));
    ASSERT_TRUE(DosFixture::Footnotes().save(dos + "/TALLIX.BPT"));
    SaveDosTallixPath(dos);
    const QString house = saveProject("House.tlw");
    mdi->ActiveBar_Click("ToolProjectExplorer");
    settle();
    auto* explorer = qobject_cast<frmExplorer*>(loadedWindow("frmExplorer"));
    ASSERT_NE(explorer, nullptr);
    {
        MessageScript script;
        mdi->FileToOpen() = house;
        mdi->mnuFileOpen_Click();
        settle();
    }
    ASSERT_TRUE(gvProjectOpen);
    FocusLandsInExplorer landing(explorer->projectTree());
    mdi->installEventFilter(&landing);

    // The user works in the explorer, which stays open through both commands,
    // and chooses the file in the command's own dialogs.
    struct Case
    {
        const char* tool;
        std::deque<DialogAnswer> answers;
    };
    const Case cases[] = {
        {"ToolOpen", {{house}}},
        {"ToolOpenDOSTALLIXProject", {{dos + "/SMITH.TLX"}, {gvProjectsDirectory + "Smith.tlw"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        mdi->ActiveBar_Click("ToolProjectExplorer");
        settle();
        activateMainWindow(*mdi);
        ASSERT_EQ(activeChild(*mdi), explorer);
        const DialogAnswerer answerer(c.answers);
        mdi->ActiveBar_Click(c.tool);
        settle();
        EXPECT_TRUE(answerer.allAnswered());
        ASSERT_TRUE(gvProjectOpen);
        EXPECT_EQ(activeName(*mdi), QStringLiteral("frmGPD"));
        // The main window active again, its focus landing in the explorer.
        landing.armed = true;
        activateMainWindow(*mdi);
        EXPECT_EQ(activeName(*mdi), QStringLiteral("frmGPD"));
    }
    EXPECT_EQ(gvProjectFileName, gvProjectsDirectory + "Smith.tlw");
    mdi->removeEventFilter(&landing);
}

TEST_F(DialogReturnWalk, TheWindowTheUserClicksIntoAfterADialogStaysInFront)
{
    frmExplorer* explorer = explorerAndANewProject();
    ASSERT_NE(explorer, nullptr);
    activateMainWindow(*mdi);
    FormBase* gpd = loadedWindow("frmGPD");
    ASSERT_EQ(activeChild(*mdi), gpd);

    // A question from the general data; once it is answered the main window
    // is not active until the user clicks into it: into the explorer's tree.
    closeNextDialog();
    MsgBox(QStringLiteral("A question?"), MsgButtons::YesNo, MsgIcon::Question, QString(), 0, gpd);
    settle();
    ASSERT_FALSE(mdi->isActiveWindow());
    QWidget* tree = explorer->projectTree()->viewport();
    QTest::mouseClick(tree, Qt::LeftButton, {}, QPoint(5, tree->height() - 5));
    settle();
    activateMainWindow(*mdi);
    EXPECT_EQ(activeChild(*mdi), explorer);
}

TEST_F(DialogReturnWalk, AWindowClosedBeforeTheMainWindowIsActiveAgainGivesTheFrontBack)
{
    frmExplorer* explorer = explorerAndANewProject();
    ASSERT_NE(explorer, nullptr);
    FocusLandsInExplorer landing(explorer->projectTree());
    mdi->installEventFilter(&landing);

    // What leaves the main window without the activation while the hot water
    // window is open over the summary; the user then closes the hot water
    // window with its button, which makes the main window active again.
    struct Case
    {
        const char* name;
        std::function<void(FormBase* hotWater)> away;
    };
    const Case cases[] = {
        {"a question",
         [](FormBase* hotWater) {
             closeNextDialog();
             MsgBox(QStringLiteral("A question?"), MsgButtons::YesNo, MsgIcon::Question, QString(),
                    0, hotWater);
         }},
        {"Options",
         [&](FormBase*) {
             mdi->ActiveBar_Click("ToolOptions");
             settle();
             ClickAndSettle(loadedWindow("frmOptions"), "cmdCancelButton");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdi->ActiveBar_Click("ToolSystemQuotes");
        settle();
        activateMainWindow(*mdi);
        mdi->ActiveBar_Click("ToolHotWater");
        settle();
        FormBase* hotWater = loadedWindow("frmWHInfo");
        ASSERT_EQ(activeChild(*mdi), hotWater);
        c.away(hotWater);
        settle();
        ASSERT_FALSE(mdi->isActiveWindow());
        ClickAndSettle(hotWater, "btnClose");
        landing.armed = true;
        activateMainWindow(*mdi);
        EXPECT_EQ(activeName(*mdi), QStringLiteral("frmSumModelData"));
    }
    mdi->removeEventFilter(&landing);
}
