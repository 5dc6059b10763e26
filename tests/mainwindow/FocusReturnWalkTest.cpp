// A box the focus comes back to keeps what was typed, through the main
// window: the program's window deactivated and activated again, a menu
// opened and closed by a second click or by Esc, a menu the window system
// makes the active window, a pop-up closed. Only a box
// the user goes to selects its text. The menu bar's keyboard mode (a menu
// closed with Esc) is no leave: the box is taken when the user goes on to
// another box.

#include "HalfTypedFigures.h"
#include "MainWindowSession.h"
#include "QStringPrinter.h"

#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "projectdata/FootnoteLibrary.h"
#include "startup/frmTip.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// How the focus goes away from the box and comes back to it.
struct FocusReturn
{
    const char* name;
    std::function<void(frmMDI&, QLineEdit*)> awayAndBack;
};

// Closes the pop-up in front with Esc, as the user does.
void escapeFromPopup()
{
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no pop-up is open";
    QTest::keyClick(popup, Qt::Key_Escape);
    settle();
}

const FocusReturn kReturns[] = {
    {"another application in front and closed",
     [](frmMDI& mdi, QLineEdit*) {
         QApplication::setActiveWindow(nullptr);
         settle();
         QApplication::setActiveWindow(&mdi);
         settle();
     }},
    {"a menu opened and closed by a second click",
     [](frmMDI& mdi, QLineEdit*) {
         ClickMenuTitle(mdi, QStringLiteral("Help"));
         ASSERT_NE(QApplication::activePopupWidget(), nullptr);
         ClickMenuTitle(mdi, QStringLiteral("Help"));
         EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
     }},
    {"a menu closed with Esc, then the menu bar with Esc",
     [](frmMDI& mdi, QLineEdit* box) {
         const ProjectDocument before = gvProject;
         ClickMenuTitle(mdi, QStringLiteral("Help"));
         escapeFromPopup();
         // The menu bar keeps the keyboard, as desktops do; the box is not
         // taken, as no command was chosen.
         EXPECT_EQ(QApplication::focusWidget(), mdi.menuBar());
         EXPECT_TRUE(gvProject == before) << "the menu bar's keyboard mode took the box";
         QTest::keyClick(mdi.menuBar(), Qt::Key_Escape);
         settle();
     }},
    {"a menu that the window system makes the active window as it closes",
     [](frmMDI& mdi, QLineEdit*) {
         ClickMenuTitle(mdi, QStringLiteral("Help"));
         QWidget* menu = QApplication::activePopupWidget();
         ASSERT_NE(menu, nullptr);
         ClickMenuTitle(mdi, QStringLiteral("Help"));
         ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
         // The window system's word that the menu has the keyboard comes
         // once the menu has closed: the program makes it the active window.
         QApplication::setActiveWindow(menu);
         settle();
         ASSERT_EQ(QApplication::activeWindow(), menu);
         QApplication::setActiveWindow(&mdi);
         settle();
     }},
    {"the Edit pop-up opened over the box and closed",
     [](frmMDI& mdi, QLineEdit* box) {
         mdi.PopUpBand(QStringLiteral("Edit"), box->mapToGlobal(box->rect().center()));
         settle();
         escapeFromPopup();
     }},
};

class FocusReturnWalk : public MainWindowWalk
{
};

} // namespace

// Each half-typed figure, each way back: the box keeps the first half, its
// caret after it, and the rest typed goes on after it.
TEST_F(FocusReturnWalk, TheRestOfAHalfTypedFigureGoesOnAfterTheFirstPart)
{
    int job = 0;
    for (const FocusReturn& back : kReturns) {
        for (const HalfTypedFigure& figure : HalfTypedFigures()) {
            SCOPED_TRACE(std::string(back.name) + ", " + figure.name);
            restart();
            MessageScript script;
            FormBase* window =
                OpenForHalfTypedFigure(*mdi, figure, QStringLiteral("Return%1.tlw").arg(++job));
            ASSERT_NE(window, nullptr);
            QLineEdit* box = TypeFirstHalf(window, figure);
            ASSERT_NE(box, nullptr);
            const double before = figure.kept(gvProject);
            back.awayAndBack(*mdi, box);
            EXPECT_EQ(figure.kept(gvProject), before) << "the way back took the box";
            EXPECT_FALSE(box->hasSelectedText()) << box->selectedText().toStdString();
            EXPECT_EQ(box->cursorPosition(), int(qstrlen(figure.first)));
            TypeSecondHalfAndSave(*mdi, script, box, figure);
        }
    }
}

// A menu closed with Esc leaves the menu bar the keyboard: the figure typed
// stays the box's, and goes into the job as the user clicks into another
// box.
TEST_F(FocusReturnWalk, AMenuClosedWithEscTakesNothingUntilTheUserGoesOn)
{
    MessageScript script;
    OpenUnitsJob(*mdi, gvProjectsDirectory + "Escape.tlw",
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                  {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
    FormBase* sum = OpenPriceSummary(*mdi);
    ASSERT_NE(sum, nullptr);
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    QLineEdit* row = LineBox(sum, "txtModelSalePrice");
    ASSERT_NE(row, nullptr);
    row->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClicks(row, QStringLiteral("160000"));
    settle();
    const Money before = SystemQuotes.ModelSalePrice;
    ASSERT_NE(before, 160000.0);

    ClickMenuTitle(*mdi, QStringLiteral("Help"));
    escapeFromPopup();
    EXPECT_EQ(QApplication::focusWidget(), mdi->menuBar());
    EXPECT_EQ(SystemQuotes.ModelSalePrice, before);
    EXPECT_EQ(row->text(), "160000");

    QLineEdit* other = LineBox(sum, "txtCLGModelDesc");
    ASSERT_NE(other, nullptr);
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    settle();
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(SystemQuotes.ModelSalePrice, 160000.0);
    EXPECT_EQ(SavedSilently(*mdi, script, gvProjectFileName).SystemQuotes.ModelSalePrice, 160000.0);
    EXPECT_EQ(script.messages(), QStringList{});
}

namespace {

// A box that reacts to its own leave beside taking it, typed into; what it
// must show while the user is away from it without leaving it, and once left.
struct OwnLeaveRule
{
    const char* name;
    // Opens the box's window and types into the box; returns the box.
    std::function<QLineEdit*(frmMDI&)> typeInto;
    // Nothing of the box is done yet: the user has not left it.
    std::function<void(QLineEdit*)> notLeft;
    // What the leave does.
    std::function<void(QLineEdit*)> left;
};

QLineEdit* GoAndType(FormBase* window, const char* name, const QString& keys)
{
    QLineEdit* box = window ? LineBox(window, name) : nullptr;
    if (!box || !box->isVisible())
        return nullptr;
    box->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClicks(box, keys);
    settle();
    return box;
}

std::optional<QStringList> LibraryNames()
{
    FootnoteLibrary library;
    return library.ListLibraryFootnotes();
}

const OwnLeaveRule kOwnLeaveRules[] = {
    {"Report Options' starting page number, formatted as it is left",
     [](frmMDI& mdi) {
         FormBase* options = OpenByTool(mdi, "ToolReportOptions", "frmReportOptions");
         if (auto* pages = options ? options->findChild<QTabWidget*>() : nullptr)
             pages->setCurrentWidget(options->findChild<QWidget*>(QStringLiteral("tabOther")));
         return GoAndType(options, "txtStartingPageNo", QStringLiteral("00"));
     },
     [](QLineEdit* box) {
         EXPECT_EQ(box->text(), "00");
         EXPECT_EQ(box->cursorPosition(), 2);
     },
     [](QLineEdit* box) { EXPECT_EQ(box->text(), "0"); }},
    {"a new library footnote's name, written to the library as it is left",
     [](frmMDI& mdi) {
         FormBase* footnotes = OpenByTool(mdi, "ToolFootnotes", "frmFootnotes");
         if (!footnotes)
             return static_cast<QLineEdit*>(nullptr);
         ClickAndSettle(footnotes, "btnNew");
         QLineEdit* box = LineBox(loadedWindow("frmFootnoteNew"), "txtNewFootNoteName");
         if (!box)
             return box;
         box->setFocus(Qt::TabFocusReason);
         box->selectAll();
         QTest::keyClicks(box, QStringLiteral("Warranty terms"));
         settle();
         return box;
     },
     [](QLineEdit*) {
         EXPECT_FALSE(LibraryNames().value_or(QStringList()).contains("Warranty terms"));
     },
     [](QLineEdit*) {
         EXPECT_TRUE(LibraryNames().value_or(QStringList()).contains("Warranty terms"));
     }},
};

} // namespace

// The boxes that do something of their own as they are left do it as the
// one rule of leaving says, as every box is taken: not while another
// application has the keyboard; once the user goes on to another box.
TEST_F(FocusReturnWalk, ABoxsOwnLeaveWaitsForTheUserToLeaveIt)
{
    int job = 0;
    for (const OwnLeaveRule& rule : kOwnLeaveRules) {
        SCOPED_TRACE(rule.name);
        restart();
        MessageScript script;
        OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("Own%1.tlw").arg(++job),
                     {{Rec::Unit::Cooling, 100000, 150000, "AC-150"}});
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        QLineEdit* box = rule.typeInto(*mdi);
        ASSERT_NE(box, nullptr);
        if (!box->window()->isActiveWindow()) {
            box->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
        }
        ASSERT_TRUE(box->hasFocus());

        // Another application in front and closed.
        QWidget* window = box->window();
        QApplication::setActiveWindow(nullptr);
        settle();
        rule.notLeft(box);
        QApplication::setActiveWindow(window);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), box);
        rule.notLeft(box);

        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        EXPECT_FALSE(box->hasFocus());
        rule.left(box);
    }
}

// A box left for another window of the program shows its text from its
// start while the user is away, and the caret comes back where the user
// left it with the focus.
TEST_F(FocusReturnWalk, ABoxLeftForAnotherWindowShowsItsStartUntilTheUserIsBack)
{
    MessageScript script;
    OpenUnitsJob(*mdi, gvProjectsDirectory + "Start.tlw",
                 {{Rec::Unit::Cooling, 100000, 150000, "AC-150"}});
    FormBase* general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    const QString title = QStringLiteral("Harbor Street Lofts, building twelve");
    QLineEdit* box = GoAndType(general, "txtProjectTitle", title);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->cursorPosition(), int(title.size()));

    frmTip* tip = Forms::get<frmTip>();
    tip->show();
    tip->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tip));
    settle();
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), title) << "the box was not left";
    EXPECT_EQ(box->cursorPosition(), 0) << "the box does not show its start";

    tip->close();
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
    settle();
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->cursorPosition(), int(title.size()));
    EXPECT_FALSE(box->hasSelectedText());
}
