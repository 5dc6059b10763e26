// A click that lands on no box is no leave, through the main window: a
// job window's title bar, a label, an empty part of its panel, its scroll
// bar, the main window's background and status bar leave the focus, the
// text and the caret of a half-typed figure or text where they were and take
// nothing; the rest typed goes on after the first part. Every scroll bar of
// a job window scrolls and leaves the keyboard in the box being typed, a
// preview's page zooms and leaves it there too. A click on another window
// brings it forward and leaves the box; the focus coming back to the box
// with its window or its page of tabs keeps its caret. A right click on a
// box opens one menu, and a show of the job while a box is typed leaves its
// text.

#include "ClickOnNoBox.h"
#include "QStringPrinter.h"

#include "reports/ReportPreviewWidget.h"
#include "ui/FormBase.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <string>

namespace {

class ClickOnNoBoxWalk : public MainWindowWalk
{
};

// The menus shown while it lives, by what their first entry says.
class MenusShown : public QObject
{
public:
    MenusShown() { qApp->installEventFilter(this); }
    ~MenusShown() override { qApp->removeEventFilter(this); }
    MenusShown(const MenusShown&) = delete;
    MenusShown& operator=(const MenusShown&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && event->type() == QEvent::Show)
            shown << (menu->actions().isEmpty() ? QString() : menu->actions().first()->text());
        return false;
    }

    QStringList shown;
};

} // namespace

// Every job window, every spot that is no box.
TEST_F(ClickOnNoBoxWalk, AClickOnNoBoxLeavesTheHalfTypedEntryWhereItWas)
{
    int job = 0;
    for (const HalfTypedEntry& entry : HalfTypedEntries()) {
        for (const NoBox place : {NoBox::TitleBar, NoBox::Label, NoBox::Panel, NoBox::ScrollBar,
                                  NoBox::Background, NoBox::StatusBar}) {
            SCOPED_TRACE(std::string(entry.name) + ", " + NoBoxName(place));
            restart();
            MessageScript script;
            FormBase* window = nullptr;
            QWidget* box =
                TypeFirstPart(*mdi, entry, QStringLiteral("NoBox%1.tlw").arg(++job), window);
            ASSERT_NE(box, nullptr);
            const NoBoxSpot spot = FindNoBoxSpot(*mdi, window, place);
            ASSERT_NE(spot.widget, nullptr) << "no such spot in the window";
            const QString before = entry.kept(gvProject);
            const Caret caret = CaretOf(box);

            UserClick(spot.widget, spot.at);
            settle();
            // The material grid's scroll bar moves its page a line: the focus
            // goes with the line to the row that now shows it.
            if (spot.widget->objectName() == QLatin1String("ScrMatCosts"))
                box = window->findChild<QWidget*>(QStringLiteral("txtSalePrice_0"));
            ExpectStillTyping(box, entry, caret, before);
            TypeRestAndSave(*mdi, script, box, entry);
        }
    }
}

// A right click on a box of the summary, a material line and a labour line
// opens the main window's Edit band and nothing after it.
TEST_F(ClickOnNoBoxWalk, ARightClickOnABoxOpensOneMenu)
{
    struct Case
    {
        const char* name;
        EntryWindow window;
        const char* box;
    };
    const Case cases[] = {
        {"the summary's Model row", EntryWindow::Summary, "txtModelSalePrice"},
        {"a material line's quantity", EntryWindow::Material, "txtItemQty_0"},
        {"a labour line's hours", EntryWindow::Labour, "txtQtyHrs_0"},
        {"a labour line's description", EntryWindow::Labour, "txtLaborDesc_0"},
        {"the water heater's price", EntryWindow::Heater, "txtPrice"},
    };
    int job = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("Menu%1.tlw").arg(++job),
                     {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                      {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
        FormBase* window = OpenJobWindow(*mdi, c.window);
        ASSERT_NE(window, nullptr);
        QLineEdit* box = LineBox(window, c.box);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::TabFocusReason);
        settle();
        // Each menu that opens is counted, and closed once it has opened.
        MenusShown menus;
        // The click, and the context menu event a desktop sends the box for
        // it (on the press, or on the release where its style says so).
        const QPoint at = box->rect().center();
        QTest::mouseClick(box, Qt::RightButton, {}, at);
        QContextMenuEvent asked(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &asked);
        settle();
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            settle();
        }
        const QStringList opened = menus.shown;
        EXPECT_EQ(opened.size(), 1) << opened.join('|').toStdString();
    }
}

// The job shown in every window while a figure or a text is half typed (as
// the project explorer's change of the open project shows it): the box keeps
// what was typed and its caret, and the rest typed goes on after it.
TEST_F(ClickOnNoBoxWalk, AShowLeavesTheBoxBeingTypedAsItIs)
{
    int job = 0;
    for (const HalfTypedEntry& entry : HalfTypedEntries()) {
        SCOPED_TRACE(entry.name);
        restart();
        MessageScript script;
        FormBase* window = nullptr;
        QWidget* box = TypeFirstPart(*mdi, entry, QStringLiteral("Shown%1.tlw").arg(++job), window);
        ASSERT_NE(box, nullptr);
        const QString before = entry.kept(gvProject);
        const Caret caret = CaretOf(box);
        ShowJobInEveryWindow();
        settle();
        EXPECT_EQ(TextBoxText(box), QString::fromLatin1(entry.first))
            << "the show wrote over the box";
        EXPECT_EQ(CaretOf(box), caret);
        EXPECT_EQ(entry.kept(gvProject), before);
        TypeRestAndSave(*mdi, script, box, entry);
    }
}

// Every scroll bar of the window of each half-typed entry (the box's own,
// another box's or list's, the window's), each part of it: the bar scrolls,
// and the focus, the text and the caret of the box being typed stay as they
// were, nothing taken.
TEST_F(ClickOnNoBoxWalk, AScrollBarScrollsAndTheKeyboardStaysInTheBoxBeingTyped)
{
    WorkEveryScrollBarWhileTyping(
        [this]() -> frmMDI& {
            restart();
            return *mdi;
        },
        [](QScrollBar* bar, BarPart part) { return WorkScrollBar(bar, part); });
}

// A click on another job window's title bar, a label or an empty part of
// its panel brings that window forward and leaves the box half typed in the
// window before, which takes what was typed; after Window > Cascade the
// windows behind are picked by their title bars the same way.
TEST_F(ClickOnNoBoxWalk, AClickOnAnotherWindowBringsItForwardAndLeavesTheBox)
{
    ClickAnotherWindowWhileTyping(
        [this]() -> frmMDI& {
            restart();
            return *mdi;
        },
        [](const NoBoxSpot& spot, QMdiSubWindow*) {
            UserClick(spot.widget, spot.at);
            settle();
        });
}

namespace {

// How the focus goes away from the box's window or page and comes back.
struct WayBack
{
    const char* name;
    // False when the box's window offers no such way.
    std::function<bool(frmMDI&, FormBase* window, QWidget* box)> awayAndBack;
};

// Another window in front: the general data window, or the water heater's
// for a box of the general data window.
FormBase* OpenOtherInFront(frmMDI& mdi, FormBase* window)
{
    FormBase* other = window->objectName() == QLatin1String("frmGPD")
                          ? OpenByTool(mdi, "ToolHotWater", "frmWHInfo")
                          : OpenByTool(mdi, "ToolGPD", "frmGPD");
    EXPECT_NE(other, nullptr);
    if (other)
        FrameOf(other)->move(600, 40);
    settle();
    return other;
}

// What a box shows and where its caret is as the focus comes back to it,
// before the box's window handles the focus.
class BoxAsFocusComesBack : public QObject
{
public:
    explicit BoxAsFocusComesBack(QWidget* box) : m_box(box) { box->installEventFilter(this); }
    ~BoxAsFocusComesBack() override
    {
        if (m_box)
            m_box->removeEventFilter(this);
    }
    BoxAsFocusComesBack(const BoxAsFocusComesBack&) = delete;
    BoxAsFocusComesBack& operator=(const BoxAsFocusComesBack&) = delete;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            seen = true;
            text = TextBoxText(m_box);
            caret = CaretOf(m_box);
        }
        return false;
    }

    bool seen = false;
    QString text;
    Caret caret;

private:
    QPointer<QWidget> m_box;
};

const WayBack kWaysBack[] = {
    {"another tab of its window and back",
     [](frmMDI&, FormBase*, QWidget* box) {
         QTabWidget* tabs = nullptr;
         for (QWidget* up = box->parentWidget(); up && !tabs; up = up->parentWidget())
             tabs = qobject_cast<QTabWidget*>(up);
         if (!tabs)
             return false;
         QTabBar* bar = tabs->tabBar();
         const int own = tabs->currentIndex();
         int other = (own + 1) % tabs->count();
         while (!tabs->isTabEnabled(other))
             other = (other + 1) % tabs->count();
         UserClick(bar, bar->tabRect(other).center());
         settle();
         EXPECT_EQ(tabs->currentIndex(), other);
         UserClick(bar, bar->tabRect(own).center());
         settle();
         return true;
     }},
    {"another window in front, its Window > Close Window",
     [](frmMDI& mdi, FormBase* window, QWidget*) {
         OpenOtherInFront(mdi, window);
         mdi.ActiveBar_Click(QStringLiteral("ToolCloseWindow"));
         settle();
         return true;
     }},
    {"another window in front, Ctrl+Tab",
     [](frmMDI& mdi, FormBase* window, QWidget*) {
         OpenOtherInFront(mdi, window);
         QWidget* keys = QApplication::focusWidget();
         QTest::keyPress(keys, Qt::Key_Control);
         QTest::keyClick(keys, Qt::Key_Tab, Qt::ControlModifier);
         QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
         settle();
         return true;
     }},
    {"another window in front, a click on the window's title bar",
     [](frmMDI& mdi, FormBase* window, QWidget*) {
         OpenOtherInFront(mdi, window);
         const NoBoxSpot spot = SeenNoBoxSpot(window, NoBox::TitleBar);
         EXPECT_NE(spot.widget, nullptr);
         if (spot.widget)
             UserClick(spot.widget, spot.at);
         settle();
         return true;
     }},
};

} // namespace

// The focus coming back to the box with its window or its page of tabs
// puts the caret where the user left it and selects nothing: the next key
// goes on where the user was. Going away left the box (another box, window
// or command took the focus), which may have formatted it; a text the leave
// did not rewrite then takes the rest typed after the first part.
TEST_F(ClickOnNoBoxWalk, TheFocusComingBackWithItsWindowOrPageKeepsTheCaret)
{
    int job = 0;
    for (const WayBack& way : kWaysBack) {
        for (const HalfTypedEntry& entry : HalfTypedEntries()) {
            SCOPED_TRACE(std::string(entry.name) + ", " + way.name);
            restart();
            MessageScript script;
            FormBase* window = nullptr;
            QWidget* box =
                TypeFirstPart(*mdi, entry, QStringLiteral("Back%1.tlw").arg(++job), window);
            ASSERT_NE(box, nullptr);
            const Caret caret = CaretOf(box);
            const BoxAsFocusComesBack comingBack(box);
            if (!way.awayAndBack(*mdi, window, box))
                continue;
            ASSERT_EQ(QApplication::focusWidget(), box) << "the focus did not come back";
            ASSERT_TRUE(comingBack.seen);
            EXPECT_EQ(TextBoxText(box), comingBack.text) << "the way back wrote the box";
            // Where the user left it, within the text the leave left.
            Caret left = caret;
            left.position = std::min(left.position, int(comingBack.text.size()));
            EXPECT_EQ(CaretOf(box), left) << "the caret is not where the user left it";
            if (comingBack.text == QString::fromLatin1(entry.first))
                TypeRestAndSave(*mdi, script, box, entry);
        }
    }
}

namespace {

// A box the user types text into: a one-line box that is not part of a list
// box, a text box, a rich text box; shown, enabled and not locked.
bool IsTextBox(const QWidget* widget)
{
    if (!widget->isVisible() || !widget->isEnabled() || widget->visibleRegion().isEmpty())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly() && !qobject_cast<const QComboBox*>(line->parentWidget());
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return false;
}

// The text boxes a window shows now; of a grid of lines, the first line's.
std::vector<QWidget*> ShownTextBoxes(QWidget* window)
{
    std::vector<QWidget*> boxes;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        const qsizetype line = name.lastIndexOf(QLatin1Char('_'));
        if (line > 0 && name.mid(line + 1).toInt() > 0)
            continue;
        if (IsTextBox(widget))
            boxes.push_back(widget);
    }
    return boxes;
}

// Where a right click on the box lands: its view port for a text box.
QWidget* ClickedPartOf(QWidget* box)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        return area->viewport();
    return box;
}

} // namespace

// Every text box of every job window, on each of its pages, the rich text
// boxes of the footnotes window and Report Options too: a right click opens
// one menu at most, Esc closes it, and the key typed next lands in the box.
TEST_F(ClickOnNoBoxWalk, ARightClickEscAndAKeyInEveryTextBoxOpenOneMenuAndTypeIntoTheBox)
{
    int job = 0;
    for (const EntryWindow kind :
         {EntryWindow::Summary, EntryWindow::Detail, EntryWindow::Heater, EntryWindow::Misc,
          EntryWindow::Material, EntryWindow::Labour, EntryWindow::General, EntryWindow::Footnotes,
          EntryWindow::ReportOptions}) {
        restart();
        MessageScript script;
        OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("Right%1.tlw").arg(++job),
                     {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                      {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}},
                     0, 0, LongTextsAndAFootnote);
        FormBase* window = OpenJobWindow(*mdi, kind);
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->objectName().toStdString());
        auto* pages = window->findChild<QTabWidget*>();
        for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
            if (pages) {
                UserClick(pages->tabBar(), pages->tabBar()->tabRect(page).center());
                settle();
                if (auto* list = pages->currentWidget()->findChild<QListWidget*>(
                        QStringLiteral("lstSelectedFootnotes")))
                    ChooseFirstFootnote(window);
            } else if (kind == EntryWindow::Footnotes) {
                ChooseFirstFootnote(window);
            }
            for (QWidget* box : ShownTextBoxes(window)) {
                SCOPED_TRACE(box->objectName().toStdString());
                MenusShown menus;
                // The user's Esc as the first menu shows.
                bool escaped = false;
                QTimer escape;
                QObject::connect(&escape, &QTimer::timeout, [&] {
                    if (QWidget* popup = QApplication::activePopupWidget()) {
                        escape.stop();
                        escaped = true;
                        QTest::keyClick(popup, Qt::Key_Escape);
                    }
                });
                escape.start(5);
                QWidget* clicked = ClickedPartOf(box);
                UserClick(clicked, clicked->rect().center(), Qt::RightButton);
                settle();
                escape.stop();
                if (!escaped) {
                    escape.start(5);
                    (void)QTest::qWaitFor([&] { return escaped; }, 100);
                    escape.stop();
                }
                settle();
                // Some boxes open no menu of their own.
                EXPECT_LE(menus.shown.size(), 1) << menus.shown.join('|').toStdString();
                // A second menu would have the key: it is closed unused.
                if (QApplication::activePopupWidget()) {
                    ADD_FAILURE() << "a menu still has the keyboard after Esc";
                    while (QWidget* popup = QApplication::activePopupWidget()) {
                        popup->close();
                        settle();
                    }
                    continue;
                }
                // A box that hands the focus on at once has the key typed
                // where it went.
                if (QApplication::focusWidget() != box)
                    continue;
                const QString before = TextBoxText(box);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
                settle();
                EXPECT_NE(TextBoxText(box), before) << "the key did not land in the box";
            }
        }
    }
}

// A click on the page a preview shows (Report Options', the banner's) zooms
// it, a click on the grey around the page does nothing; the keyboard stays
// in the box being typed, its text and caret as they were, and the next
// keys go on into it.
TEST_F(ClickOnNoBoxWalk, AClickOnAPreviewLeavesTheKeyboardInTheBoxBeingTyped)
{
    struct Case
    {
        const char* tool;
        const char* form;
        const char* box;
    };
    const Case cases[] = {
        {"ToolReportOptions", "frmReportOptions", "txtStartingPageNo"},
        {"ToolProposalBanner", "frmBanner", "txtDescription"},
    };
    int job = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        restart();
        MessageScript script;
        OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("Preview%1.tlw").arg(++job),
                     {{Rec::Unit::Cooling, 100000, 150000, "AC-150"}});
        FormBase* window = OpenByTool(*mdi, c.tool, c.form);
        ASSERT_NE(window, nullptr);
        FrameOf(window)->move(0, 0);
        settle();
        QLineEdit* box = LineBox(window, c.box);
        ASSERT_NE(box, nullptr);
        // Report Options' box is on a page of its tabs.
        if (auto* pages = window->findChild<QTabWidget*>())
            pages->setCurrentWidget(window->findChild<QWidget*>(QStringLiteral("tabOther")));
        ASSERT_TRUE(box->isVisible());
        box->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(box, QStringLiteral("12"));
        settle();
        const QString typed = box->text();
        const Caret caret = CaretOf(box);
        auto* page = window->findChild<ReportPreviewWidget*>(QStringLiteral("vsPreview"));
        auto* port = window->findChild<QScrollArea*>(QStringLiteral("vsPreviewPort"));
        ASSERT_TRUE(page && port);
        const int zoom = page->zoom();
        // The grey first: the page zoomed in may fill the port.
        for (QWidget* clicked : {port->viewport(), static_cast<QWidget*>(page)}) {
            SCOPED_TRACE(clicked == page ? "the page" : "the grey around it");
            const std::optional<QPoint> spot = OwnSpot(clicked, clicked->rect());
            ASSERT_TRUE(spot.has_value());
            UserClick(clicked, *spot);
            settle();
            ASSERT_EQ(QApplication::focusWidget(), box) << "the preview took the keyboard";
            EXPECT_EQ(box->text(), typed);
            EXPECT_EQ(CaretOf(box), caret);
            EXPECT_EQ(page->zoom(), clicked == page ? zoom + 10 : zoom);
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        EXPECT_EQ(box->text(), typed + QStringLiteral("3"));
    }
}
