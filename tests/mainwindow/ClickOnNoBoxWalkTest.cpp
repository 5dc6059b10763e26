// A click that lands on no box is no leave, through the main window: a
// job window's title bar, a label, an empty part of its panel, its scroll
// bar, the main window's background and status bar leave the focus, the
// text and the caret of a half-typed figure or text where they were and take
// nothing; the rest typed goes on after the first part. A right click on a
// box opens one menu, and a show of the job while a box is typed leaves its
// text.

#include "ClickOnNoBox.h"
#include "QStringPrinter.h"

#include "ui/FormBase.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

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

            QTest::mouseClick(spot.widget, Qt::LeftButton, {}, spot.at);
            settle();
            // The material grid's scroll bar moves its page a line: the focus
            // goes with the line to the row that now shows it.
            if (entry.window == EntryWindow::Material && place == NoBox::ScrollBar)
                box = window->findChild<QWidget*>(QStringLiteral("txtSalePrice_0"));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(TextOf(box), QString::fromLatin1(entry.first));
            EXPECT_EQ(CaretOf(box), caret) << "the caret moved or the text was selected";
            EXPECT_EQ(entry.kept(gvProject), before) << "the click took the box";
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
        EXPECT_EQ(TextOf(box), QString::fromLatin1(entry.first)) << "the show wrote over the box";
        EXPECT_EQ(CaretOf(box), caret);
        EXPECT_EQ(entry.kept(gvProject), before);
        TypeRestAndSave(*mdi, script, box, entry);
    }
}
