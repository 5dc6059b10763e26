// After a dialog the user is back where he was: the window that opened a
// message, a question or a file dialog is the active one once it closes,
// with the project explorer open beside it. A window of its own that stays
// open beside the work (the tip of the day, Options) takes nobody back when
// it closes: the window the user went to stays in front.

#include "MainWindowSession.h"

#include "explorer/frmExplorer.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QTreeWidget>

#include <functional>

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

using DialogReturnWalk = MainWindowWalk;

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
    mdi->ActiveBar_Click("ToolProjectExplorer");
    settle();
    auto* explorer = qobject_cast<frmExplorer*>(loadedWindow("frmExplorer"));
    ASSERT_NE(explorer, nullptr);
    mdi->ActiveBar_Click("ToolNew");
    settle();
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
