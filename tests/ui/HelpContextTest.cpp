/*
 * Checks how windows and their controls get help topics and what F1 then opens. A window's name,
 * at times with its caption or flags, gives a topic number; SetHelpContextIDs puts it on the
 * controls, and F1 turns the focused control's number into a page in the Help folder. The fixture
 * replaces the opener with one that records paths, and tests of the real help window take that
 * recorder out first. The help window is one shared instance, so the tests that open it delete it
 * at the end.
 */
#include "TestEnvironment.h"

#include "settings/Globals.h"
#include "ui/ColorHandler.h"
#include "ui/HelpContext.h"
#include "ui/HelpWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace {
// Gives each test a Help folder with three empty pages and a list of the pages asked for.
class HelpContextTest : public TallixTest
{
protected:
    HelpContextTest()
    {
        // The lambda holds this fixture, so the destructor has to take it out again.
        SetHelpOpener([this](const QUrl& url) { opened << url.toLocalFile(); });
        QDir().mkpath(gvProgramDirectory + QStringLiteral("Help"));
        for (const char* page : {"index.html", "110.html", "14.html"}) {
            QFile file(gvProgramDirectory + QStringLiteral("Help/") + QLatin1String(page));
            // Opening for writing creates the file. An empty one will do where a test checks just
            // which page is chosen.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    ~HelpContextTest() override { SetHelpOpener({}); }

    // The parent owns the widget and frees it with the dialog. The object name matters, since some
    // topics are given by control name.
    template <class T> T* add(QWidget* parent, const char* name)
    {
        auto* widget = new T(parent);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }

    QStringList opened;
};
} // namespace

TEST(HelpTopics, WindowTable)
{
    // Topic 0 means the window has none. The caption tells the two frmListAddDelete lists apart,
    // with outer spaces ignored: labor gives 6, material 16. For frmModelSelection the leftmost
    // flag set in these rows decides: {true, true, false} gives 37 and {false, true, true} gives
    // 30.
    struct Case
    {
        const char* window;
        const char* caption;
        ModelSelectionFlags flags;
        int topic;
    };
    const Case cases[] = {
        {"frmMatCosts", "", {}, 14},
        {"frmSumModelData", "", {}, 8},
        {"frmSumRptData", "", {}, 8},
        {"frmPreview", "", {}, 1100},
        {"FRMMATCOSTS", "", {}, 0}, // letter case counts
        {"frmAbout", "", {}, 0},
        {"frmListAddDelete", "  Add/Edit/Delete Labor List ", {}, 6},
        {"frmListAddDelete", "Add/Edit/Delete Material List", {}, 16},
        {"frmModelSelection", "", {true, true, false}, 37},
        {"frmModelSelection", "", {false, true, true}, 30},
        {"frmModelSelection", "", {false, false, true}, 35},
        {"frmModelSelection", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " '" << c.caption << "'");
        EXPECT_EQ(HelpContextForWindow(QLatin1String(c.window), QLatin1String(c.caption), c.flags),
                  c.topic);
    }
}

TEST_F(HelpContextTest, ListedWindowGivesItsTopicToTheHelpTakingKindsOnly)
{
    QDialog form;
    form.setObjectName(QStringLiteral("frmMatCosts"));
    auto* text = add<QLineEdit>(&form, "txtSearch");
    auto* check = add<QCheckBox>(&form, "chkPartNumber");
    auto* combo = add<QComboBox>(&form, "cboCategory");
    auto* label = add<QLabel>(&form, "lblTitle");
    auto* button = add<QPushButton>(&form, "cmdClose");
    auto* grid = add<QTableView>(&form, "DBGrid");
    // Kinds that keep the topic of their design.
    auto* list = add<QListWidget>(&form, "lstCategories");
    auto* tree = add<QTreeWidget>(&form, "tvProjects");
    auto* threeD = add<QCheckBox>(&form, "chkPartNumber3D");
    // This property sets the box apart from the plain check box above: it keeps its 7 while the
    // plain one takes 14.
    threeD->setProperty(ThreeDControlProperty, true);
    // These topics are set before the window's own is spread, so an overwrite would show as 14.
    SetHelpContextID(button, 3);
    SetHelpContextID(list, 5);
    SetHelpContextID(tree, 6);
    SetHelpContextID(threeD, 7);
    ASSERT_TRUE(SetHelpContextIDs(&form));
    EXPECT_EQ(HelpContextID(text), 14);
    EXPECT_EQ(HelpContextID(check), 14);
    EXPECT_EQ(HelpContextID(combo), 14);
    EXPECT_EQ(HelpContextID(grid), 14);
    // A label takes no topic from the window, and as none was set on it, it reads 0.
    EXPECT_EQ(HelpContextID(label), 0);
    EXPECT_EQ(HelpContextID(button), 3);
    EXPECT_EQ(HelpContextID(list), 5);
    EXPECT_EQ(HelpContextID(tree), 6);
    EXPECT_EQ(HelpContextID(threeD), 7);
}

TEST_F(HelpContextTest, GeneralDataWindowBlocksByName)
{
    // In this window the topic depends on the control's name, so two line edits can differ:
    // txtProjectTitle gets 110 and txtClientName 120.
    QDialog form;
    form.setObjectName(QStringLiteral("frmGPD"));
    auto* title = add<QLineEdit>(&form, "txtProjectTitle");
    auto* taxYes = add<QRadioButton>(&form, "OptTaxYes");
    auto* client = add<QLineEdit>(&form, "txtClientName");
    auto* company = add<QCheckBox>(&form, "chkCompanyPrintComment");
    auto* other = add<QLineEdit>(&form, "txtSomethingElse");
    // Not every named control exists: reported, the others still set.
    EXPECT_FALSE(SetHelpContextIDs(&form));
    EXPECT_EQ(HelpContextID(title), 110);
    EXPECT_EQ(HelpContextID(taxYes), 110);
    EXPECT_EQ(HelpContextID(client), 120);
    EXPECT_EQ(HelpContextID(company), 130);
    // A name that belongs to no block gets no topic, even though the control is a line edit like
    // the others.
    EXPECT_EQ(HelpContextID(other), 0);
}

TEST_F(HelpContextTest, F1OpensTheTopicPageOrTheIndex)
{
    InstallHelpKeyFilter();
    QDialog form;
    form.setObjectName(QStringLiteral("frmMatCosts"));
    auto* text = add<QLineEdit>(&form, "txtSearch");
    auto* plain = add<QLineEdit>(&form, "txtNoTopic");
    SetHelpContextIDs(&form);
    // Must follow SetHelpContextIDs, which would otherwise replace 999 with the window's 14, as it
    // does for every line edit of a listed window.
    SetHelpContextID(plain, 999); // no page for it
    form.show();
    text->setFocus();
    QTest::keyClick(text, Qt::Key_F1);
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_F1);
    // Topic 14 has a page in the fixture's folder; 999 has none, so F1 falls back to the index.
    EXPECT_EQ(opened, (QStringList{gvProgramDirectory + QStringLiteral("Help/14.html"),
                                   gvProgramDirectory + QStringLiteral("Help/index.html")}));
}

TEST_F(HelpContextTest, F1OpensThePageInTheProgramsOwnHelpWindow)
{
    SetHelpOpener({}); // the real way, no outside browser
    const QString folder = gvProgramDirectory + QStringLiteral("Help/");
    // Overwrites the fixture's empty page with real content. The file closes as the lambda ends,
    // so the text is on disk before F1 reads it. A failed ASSERT leaves the lambda, not the test.
    const auto write = [&](const char* name, const char* html) {
        QFile file(folder + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    };
    write("index.html", "<html><head><title>Tallix Help</title></head><body>"
                        "<a href=\"14.html\">Material Costs</a></body></html>");
    write("14.html", "<html><head><title>Material Costs</title></head><body>Materials "
                     "<a href=\"index.html\">All help topics</a></body></html>");
    InstallHelpKeyFilter();
    QDialog form;
    form.setObjectName(QStringLiteral("frmMatCosts"));
    auto* text = add<QLineEdit>(&form, "txtSearch");
    SetHelpContextIDs(&form);
    form.show();
    text->setFocus();
    QTest::keyClick(text, Qt::Key_F1);

    HelpWindow* help = HelpWindow::instance();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentPage().toLocalFile(), folder + QStringLiteral("14.html"));
    // The window title is taken from the title element of the page shown.
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Material Costs"));
    EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Materials")));

    auto* index = help->findChild<QAction*>(QStringLiteral("HelpIndex"));
    auto* back = help->findChild<QAction*>(QStringLiteral("HelpBack"));
    auto* forward = help->findChild<QAction*>(QStringLiteral("HelpForward"));
    ASSERT_TRUE(index && back && forward);
    // The topic page is the first one shown, so there is nothing to go back to. From here the path
    // is 14, index, back to 14, forward to index.
    EXPECT_FALSE(back->isEnabled());
    index->trigger();
    EXPECT_EQ(help->currentPage().toLocalFile(), folder + QStringLiteral("index.html"));
    ASSERT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(help->currentPage().toLocalFile(), folder + QStringLiteral("14.html"));
    ASSERT_TRUE(forward->isEnabled());
    forward->trigger();
    EXPECT_EQ(help->currentPage().toLocalFile(), folder + QStringLiteral("index.html"));

    // A second request reuses the window.
    ShowHelpTopic(14);
    EXPECT_EQ(HelpWindow::instance(), help);
    EXPECT_EQ(help->currentPage().toLocalFile(), folder + QStringLiteral("14.html"));
    // Frees the shared instance, so a later test does not find this window with its history.
    delete help;
}

TEST_F(HelpContextTest, HelpAskedForInAModalWindowStandsInFrontAndTakesInput)
{
    SetHelpOpener({});
    InstallHelpKeyFilter();
    // Records whether the help window is shut out by a modal window.
    struct BlockWatch : QObject
    {
        bool blocked = false;
        // Keeps the latest state: a window that is blocked and then unblocked counts as free.
        // Returning false lets every event go on to its receiver.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (qobject_cast<HelpWindow*>(watched)) {
                if (event->type() == QEvent::WindowBlocked)
                    blocked = true;
                else if (event->type() == QEvent::WindowUnblocked)
                    blocked = false;
            }
            return false;
        }
    } watch;
    // Installed on the application, since the help window does not exist yet and could not be
    // watched directly.
    qApp->installEventFilter(&watch);

    QDialog modal;
    modal.setObjectName(QStringLiteral("frmModelSelection"));
    auto* text = add<QLineEdit>(&modal, "txtSearch");
    SetHelpContextIDs(&modal);
    QPointer<HelpWindow> help;
    bool inFront = false;
    // Ties the timer to this scope: if the context is destroyed first, the lambda, which refers to
    // locals, does not run.
    QObject context;
    // exec() does not return until the dialog closes, so the steps are queued beforehand and run
    // inside its event loop.
    QTimer::singleShot(0, &context, [&] {
        text->setFocus();
        QTest::keyClick(text, Qt::Key_F1);
        help = HelpWindow::instance();
        // Taken while the dialog is still up; after exec() returns nothing would block the help
        // window anyway.
        inFront = help && help->isVisible() && !watch.blocked;
        // It takes clicks: the index is reached while the modal window is up.
        if (help)
            help->findChild<QAction*>(QStringLiteral("HelpIndex"))->trigger();
        // Without this exec() would not return and the test would hang.
        modal.accept();
    });
    modal.exec();
    qApp->removeEventFilter(&watch);
    ASSERT_FALSE(help.isNull());
    EXPECT_TRUE(inFront);
    // The modal window gone, help stays open on its own.
    EXPECT_TRUE(help->isVisible());
    // A parent would take the help window along when it is destroyed, so it must have none.
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_FALSE(watch.blocked);
    delete help;
}

TEST(HelpTopics, ShippedPagesCoverEveryTopic)
{
    // Holds the topics the tests above expect from the window and control names, such as 110, 120
    // and 130 for frmGPD. A new topic needs both a page and an entry here; without the page F1
    // shows the index.
    for (int topic : {110, 120, 130, 4,  6,  7,  8,  9,  10, 11, 13, 14,
                      16,  17,  19,  20, 21, 23, 28, 30, 35, 37, 39, 1100}) {
        SCOPED_TRACE(topic);
        EXPECT_TRUE(
            QFile::exists(TestShippedDirectory() + QStringLiteral("Help/%1.html").arg(topic)));
    }
    EXPECT_TRUE(QFile::exists(TestShippedDirectory() + QStringLiteral("Help/index.html")));
}
