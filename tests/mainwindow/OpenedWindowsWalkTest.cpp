// The windows the main window's commands open, as the user meets them: each
// opens with its first box focused, so the first keys typed go into it, no
// two captions a window shows together claim one access key, and no window
// inside the main window claims an access key of the menu bar.

#include "MainWindowSession.h"
#include "PricedJob.h"
#include "WindowsByTool.h"

#include "mainwindow/WindowCommands.h"
#include "mainwindow/frmCustomizeToolbar.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "startup/frmUserCompany.h"
#include "ui/FormBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

namespace {

class OpenedWindows : public MainWindowWalk
{
protected:
    MessageScript script;

    // A new project through File > New, as the user starts one.
    void newProject()
    {
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        mdi->action(QStringLiteral("ToolNew"))->trigger();
        settle();
        ASSERT_TRUE(gvProjectOpen);
    }
};

// The window the focus is in, or nullptr.
const FormBase* focusedWindow()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (const auto* form = qobject_cast<FormBase*>(w))
            return form;
    }
    return nullptr;
}

// The access keys a window's captions claim: its buttons', its labels', its
// tabs' and its frames', each key with every caption that claims it; with
// shownOnly, only the captions the window shows as it stands.
std::multimap<QKeySequence, QString> accessKeys(const QWidget* window, bool shownOnly = false)
{
    std::multimap<QKeySequence, QString> keys;
    const auto claim = [&](const QWidget* control, const QString& caption) {
        if (shownOnly && !control->isVisibleTo(window))
            return;
        if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty())
            keys.emplace(key, caption);
    };
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        claim(button, button->text());
    for (const QLabel* label : window->findChildren<QLabel*>())
        claim(label, label->text());
    for (const QTabBar* tabs : window->findChildren<QTabBar*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!shownOnly || tabs->isTabVisible(i))
                claim(tabs, tabs->tabText(i));
        }
    }
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
        claim(frame, frame->title());
    return keys;
}

// The access keys that two captions a window shows together claim, one line
// a key ("Alt+C: &Close | &Convert"), as the window stands and on each page
// of its tabs in turn ("[Colors] Alt+S: ..." for a page of its own); the
// pages shown before are shown again.
QStringList SharedAccessKeys(QWidget* window)
{
    const auto sharedKeys = [window] {
        std::map<QKeySequence, QStringList> claims;
        for (const auto& [key, caption] : accessKeys(window, true))
            claims[key] << caption;
        QStringList lines;
        for (const auto& [key, captions] : claims) {
            if (captions.size() > 1)
                lines << key.toString() + QStringLiteral(": ") +
                             captions.join(QStringLiteral(" | "));
        }
        return lines;
    };
    QStringList shared = sharedKeys();
    const QStringList asItStands = shared;
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            settle();
            for (const QString& line : sharedKeys()) {
                if (!asItStands.contains(line))
                    shared << QStringLiteral("[") + pages->tabText(page) + QStringLiteral("] ") +
                                  line;
            }
        }
        pages->setCurrentIndex(shown);
        settle();
    }
    return shared;
}

// Runs `open`, which brings up a modal dialog, and `act` once the dialog is
// shown; the dialog is closed then. Fails when no dialog came up.
void WhileModal(const std::function<void()>& open, const std::function<void()>& act)
{
    const QWidget* before = QApplication::activeModalWidget();
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == before || !dialog->isVisible())
            return;
        poll.stop();
        shown = true;
        act();
        dialog->reject();
    });
    poll.start();
    open();
    settle();
    EXPECT_TRUE(shown);
}

} // namespace

// Each command that opens a window, the project new: the window opens with
// the focus in its first box (past a tabbed window's tabs, on its first
// page), and after File > New the keys typed at once are the project's title.
TEST_F(OpenedWindows, EachWindowOpensWithItsFirstBoxFocused)
{
    newProject();
    const FormBase* general = focusedWindow();
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->objectName(), QStringLiteral("frmGPD"));
    QWidget* typed = QApplication::focusWidget();
    ASSERT_NE(typed, nullptr);
    QTest::keyClicks(typed, QStringLiteral("Smith residence"));
    TabOutOf(typed);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Smith residence"));

    const struct
    {
        const char* tool;
        const char* form;
        const char* box;
    } cases[] = {
        {"ToolGPD", "frmGPD", "txtProjectTitle"},
        {"ToolSystemQuotes", "frmSumModelData", "txtModelDealerOverride"},
        {"ToolHotWater", "frmWHInfo", "txtWHDatabase"},
        {"ToolMaterialCosts", "frmMatCosts", "ComboSelectMatList"},
        {"ToolLaborCosts", "frmLaborCosts", "txtQtyHrs_0"},
        {"ToolFootnotes", "frmFootnotes", "DBLFootNoteName"},
        {"ToolReportOptions", "frmReportOptions", "chkPrintTitleReport"},
        {"ToolProposalBanner", "frmBanner", "txtDescription"},
        {"ToolOptions", "frmOptions", "cmbMostRecentlyUsedFiles"},
        {"ToolProjectExplorer", "frmExplorer", "tvProjects"},
        {"ToolMaterialLists", "frmListAddDelete", "ComboLists"},
        {"ToolLaborLists", "frmListAddDelete", "ComboLists"},
        {"ToolMaterialDB", "frmEditMaterials", "txtSearch"},
        {"ToolImportFromTallix", "frmImportFromTallix", "txtTallixProject"},
        {"ToolConvertTallixDB", "frmConvertOldTallixInfo", "txtTallixPath"},
        {"ToolImportFromHalvorn", "frmImportFromHalvorn", "cmdSelect"},
        {"ToolImportFromBrantel", "frmImportFromBrantel", "cmdSelect"},
        {"ToolPreview", "frmPreview", "ToolReportName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        Forms::unloadAll();
        settle();
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        FormBase* window = OpenByTool(*mdi, c.tool, c.form);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }, kPatienceMs));
        const QWidget* focused = QApplication::focusWidget();
        // A box whose text is edited in a box of its own (an editable list)
        // counts as that box.
        while (focused && focused->parentWidget() && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(window->isAncestorOf(focused)) << focused->objectName().toStdString();
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(c.box));
    }
    EXPECT_EQ(script.messages(), QStringList{});
}

// Every window and dialog the main window's commands open (and the first
// start's question for the user's company), each opened as the user opens it
// with a priced job loaded, on each page of its tabs: no two captions it
// shows together claim one access key (the key would only move between them;
// a disabled caption counts, as it is enabled again as the job changes).
TEST_F(OpenedWindows, NoTwoCaptionsShownTogetherShareAnAccessKey)
{
    const QString job = gvProjectsDirectory + "Job.tlw";
    WritePricedJob(job);
    OpenPricedJob(*mdi, job);
    ASSERT_FALSE(HasFatalFailure());

    QSet<QString> seen;
    QStringList shared;
    // Every window of the program on the screen.
    const auto checkShown = [&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (!widget->isVisible() ||
                !(qobject_cast<FormBase*>(widget) || qobject_cast<frmCustomizeToolbar*>(widget)))
                continue;
            seen << widget->objectName();
            for (const QString& keys : SharedAccessKeys(widget)) {
                const QString line = widget->objectName() + QStringLiteral(": ") + keys;
                if (!shared.contains(line))
                    shared << line;
            }
        }
    };
    const auto click = [](const char* window, const char* button) {
        return [=] { ClickAndSettle(loadedWindow(window), button); };
    };
    const auto tool = [this](const char* key) {
        return [this, key] {
            mdi->ActiveBar_Click(QString::fromLatin1(key));
            settle();
        };
    };
    // A dialog that keeps the user until it closes is checked while it is up.
    const auto modal = [&](const std::function<void()>& open) {
        return [=, &checkShown] { WhileModal(open, checkShown); };
    };
    const struct
    {
        const char* way;
        std::function<void()> open;
    } opens[] = {
        {"General data", tool("ToolGPD")},
        {"System quotes", tool("ToolSystemQuotes")},
        {"Cooling model", modal(click("frmSumModelData", "btnSelectCLGModel"))},
        {"Heating model", modal(click("frmSumModelData", "btnSelectHTGModel"))},
        {"Detailed model data", click("frmSumModelData", "btnDetailedModelData")},
        {"Misc model data", click("frmDetailModelData", "btnMiscModelData")},
        {"Summary for the proposal", click("frmSumModelData", "chkHideInfo")},
        {"Hot water", tool("ToolHotWater")},
        {"Water heater model", modal(click("frmWHInfo", "btnSelectWHModel"))},
        {"Material costs", tool("ToolMaterialCosts")},
        {"Material database from material costs", click("frmMatCosts", "btnEditAddMaterials")},
        {"Labor costs", tool("ToolLaborCosts")},
        // The help stays beside its window until answered.
        {"Tax labor help",
         [&] {
             click("frmLaborCosts", "btnTaxLabor")();
             checkShown();
             click("frmHelpInfo", "btnCancel")();
         }},
        {"Footnotes", tool("ToolFootnotes")},
        {"New footnote", click("frmFootnotes", "btnNew")},
        {"Report options", tool("ToolReportOptions")},
        {"Footnote from the database", click("frmReportOptions", "btnAddFromDatabase")},
        {"Proposal banner", tool("ToolProposalBanner")},
        {"Options", tool("ToolOptions")},
        {"Project explorer", tool("ToolProjectExplorer")},
        {"Preview", tool("ToolPreview")},
        {"Import from TALLIX", tool("ToolImportFromTallix")},
        {"Import from OMBERLY", modal(tool("ToolImportFromOmberly"))},
        {"Import from HALVORN", tool("ToolImportFromHalvorn")},
        {"Import from BRANTEL", tool("ToolImportFromBrantel")},
        {"Convert DOS databases", tool("ToolConvertTallixDB")},
        {"Folder to convert", click("frmConvertOldTallixInfo", "btnBrowse")},
        {"Material database", tool("ToolMaterialDB")},
        {"Material lists", tool("ToolMaterialLists")},
        {"Material list",
         [this] {
             OpenListEditor(*mdi, "ToolMaterialLists", "Split System Changeout", "frmMatList");
         }},
        {"Labor list",
         [this] { OpenListEditor(*mdi, "ToolLaborLists", "Furnace Replacement", "frmLaborList"); }},
        {"Customize toolbar", modal(tool("ToolCustomizeToolbar"))},
        {"Tip of the day", [] { WindowCommands::runQuietly(QStringLiteral("TipOfTheDay")); }},
        {"About", modal(tool("ToolAboutTallix"))},
        {"First start's company question", modal([] { AskForUserCompanyWhenNoneRecorded(); })},
    };
    for (const auto& open : opens) {
        SCOPED_TRACE(open.way);
        open.open();
        ASSERT_FALSE(HasFatalFailure());
        checkShown();
    }
    EXPECT_EQ(shared, QStringList{});
    for (const char* form : {"frmGPD",
                             "frmSumModelData",
                             "frmSumRptData",
                             "frmDetailModelData",
                             "frmMisModelData",
                             "frmModelSelection",
                             "frmWHInfo",
                             "frmMatCosts",
                             "frmEditMaterials",
                             "frmLaborCosts",
                             "frmFootnotes",
                             "frmFootnoteNew",
                             "frmReportOptions",
                             "frmSelectFootNoteFromDB",
                             "frmBanner",
                             "frmOptions",
                             "frmExplorer",
                             "frmPreview",
                             "frmImportFromTallix",
                             "frmImportFromOmberly6or7",
                             "frmImportFromHalvorn",
                             "frmImportFromBrantel",
                             "frmConvertOldTallixInfo",
                             "BrowseForm",
                             "frmListAddDelete",
                             "frmMatList",
                             "frmLaborList",
                             "frmCustomizeToolbar",
                             "frmHelpInfo",
                             "frmTip",
                             "frmAbout",
                             "frmUserCompany"})
        EXPECT_TRUE(seen.contains(QLatin1String(form))) << form;
}

// Report Options' two "Filename" labels each take the focus to their own
// picture's path box, which passes it on to that picture's Browse button (a
// path is chosen through Browse only).
TEST_F(OpenedWindows, EachFilenameLabelOfReportOptionsLeadsToItsOwnPicture)
{
    newProject();
    FormBase* options = OpenByTool(*mdi, "ToolReportOptions", "frmReportOptions");
    ASSERT_NE(options, nullptr);
    const struct
    {
        const char* check;
        const char* label;
        const char* box;
        const char* browse;
    } pictures[] = {
        {"chkPrintLogo", "lblLogoFileName", "txtTitlePageLogo", "btnLogoFileBrowse"},
        {"chkUseCustomBanner", "lblBannerFilename", "txtBannerFile", "btnBannerFileBrowse"}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.label);
        auto* check = options->findChild<QAbstractButton*>(QLatin1String(picture.check));
        auto* label = options->findChild<QLabel*>(QLatin1String(picture.label));
        auto* box = options->findChild<QWidget*>(QLatin1String(picture.box));
        auto* browse = options->findChild<QWidget*>(QLatin1String(picture.browse));
        ASSERT_TRUE(check && label && box && browse);
        // The box takes the focus only while its picture is printed, on the
        // page the user is on.
        for (QTabWidget* pages : options->findChildren<QTabWidget*>()) {
            for (int page = 0; page < pages->count(); ++page) {
                if (pages->widget(page)->isAncestorOf(label))
                    pages->setCurrentIndex(page);
            }
        }
        if (!check->isChecked())
            check->click();
        settle();
        ASSERT_TRUE(box->isVisible() && box->isEnabled());
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        ASSERT_NE(from, browse);
        QTest::keySequence(from, QKeySequence::mnemonic(label->text()));
        settle();
        EXPECT_EQ(QApplication::focusWidget(), browse);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// Every window shown inside the main window, opened as the user opens it: no
// caption of it claims an access key of the menu bar (Alt+E opens the Edit
// menu wherever the focus is), and in the general data window the keys of
// its pages go to those pages.
TEST_F(OpenedWindows, NoWindowInsideTheMainWindowTakesAnAccessKeyOfTheMenuBar)
{
    const auto* bar = mdi->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    std::map<QKeySequence, QString> menus;
    for (const QAction* menu : bar->actions()) {
        if (const QKeySequence key = QKeySequence::mnemonic(menu->text()); !key.isEmpty())
            menus.emplace(key, menu->text());
    }
    ASSERT_GE(menus.size(), 7u);

    newProject();
    // Each way into a window, one after the other; the windows of each are
    // checked as they stand then.
    const std::vector<std::function<void()>> opens = {
        [&] { OpenByTool(*mdi, "ToolGPD", "frmGPD"); },
        [&] { OpenByTool(*mdi, "ToolSystemQuotes", "frmSumModelData"); },
        [&] { ClickAndSettle(loadedWindow("frmSumModelData"), "btnDetailedModelData"); },
        [&] { ClickAndSettle(loadedWindow("frmDetailModelData"), "btnMiscModelData"); },
        [&] { OpenByTool(*mdi, "ToolHotWater", "frmWHInfo"); },
        [&] { OpenByTool(*mdi, "ToolMaterialCosts", "frmMatCosts"); },
        [&] { OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts"); },
        [&] { OpenByTool(*mdi, "ToolFootnotes", "frmFootnotes"); },
        [&] { OpenByTool(*mdi, "ToolReportOptions", "frmReportOptions"); },
        [&] { OpenByTool(*mdi, "ToolProposalBanner", "frmBanner"); },
        [&] { OpenByTool(*mdi, "ToolProjectExplorer", "frmExplorer"); },
        [&] { OpenByTool(*mdi, "ToolPreview", "frmPreview"); },
        [&] { OpenByTool(*mdi, "ToolImportFromTallix", "frmImportFromTallix"); },
        [&] { OpenByTool(*mdi, "ToolConvertTallixDB", "frmConvertOldTallixInfo"); },
        [&] { ClickAndSettle(loadedWindow("frmConvertOldTallixInfo"), "btnBrowse"); },
        [&] { OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials"); },
        [&] { OpenByTool(*mdi, "ToolMaterialLists", "frmListAddDelete"); },
        [&] { OpenListEditor(*mdi, "ToolMaterialLists", "Split System Changeout", "frmMatList"); },
        [&] { OpenListEditor(*mdi, "ToolLaborLists", "Furnace Replacement", "frmLaborList"); },
        // The summary's other view.
        [&] {
            OpenByTool(*mdi, "ToolSystemQuotes", "frmSumModelData");
            ClickAndSettle(loadedWindow("frmSumModelData"), "chkHideInfo");
        },
    };
    QSet<QString> seen;
    QStringList clashes;
    for (const auto& open : opens) {
        open();
        ASSERT_FALSE(HasFatalFailure());
        for (const QMdiSubWindow* sub : mdi->findChild<QMdiArea*>()->subWindowList()) {
            const QWidget* window = sub->widget();
            if (!window || !window->isVisible())
                continue;
            seen << window->objectName();
            for (const auto& [key, caption] : accessKeys(window)) {
                const auto menu = menus.find(key);
                const QString clash = window->objectName() + QStringLiteral(": \"") + caption +
                                      QStringLiteral("\" takes the key of \"") +
                                      (menu == menus.end() ? QString() : menu->second) + u'"';
                if (menu != menus.end() && !clashes.contains(clash))
                    clashes << clash;
            }
        }
    }
    EXPECT_EQ(clashes, QStringList{});
    for (const char* form : {"frmGPD",
                             "frmSumModelData",
                             "frmSumRptData",
                             "frmDetailModelData",
                             "frmMisModelData",
                             "frmWHInfo",
                             "frmMatCosts",
                             "frmLaborCosts",
                             "frmFootnotes",
                             "frmReportOptions",
                             "frmBanner",
                             "frmExplorer",
                             "frmPreview",
                             "frmImportFromTallix",
                             "frmConvertOldTallixInfo",
                             "BrowseForm",
                             "frmEditMaterials",
                             "frmListAddDelete",
                             "frmMatList",
                             "frmLaborList"})
        EXPECT_TRUE(seen.contains(QLatin1String(form))) << form;

    // The general data window's pages by their keys, the menu bar left shut.
    FormBase* general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    ASSERT_NE(general, nullptr);
    auto* pages = general->findChild<QTabWidget*>(QStringLiteral("tabMain"));
    ASSERT_NE(pages, nullptr);
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    for (int page : {1, 2, 0}) {
        const QKeySequence key = QKeySequence::mnemonic(pages->tabText(page));
        ASSERT_FALSE(key.isEmpty()) << page;
        QTest::keySequence(box, key);
        settle();
        EXPECT_EQ(pages->currentIndex(), page);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
    }
}
