// A command run in the middle of a figure or a text, through the main
// window: it takes what the box holds and leaves the box as it was, its
// text, caret and selection; the rest typed goes on after the first part
// and is taken as the box is left. The project counts as changed when a
// take changes the job: a figure refused and put back, or a text typed and
// undone, leaves it unchanged, and Close asks nothing.

#include "ClickOnNoBox.h"
#include "HalfTypedFigures.h"
#include "QStringPrinter.h"

#include "mainwindow/ToolbarLayout.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "reportoptions/frmReportOptions.h"
#include "reports/ReportPrinting.h"
#include "ui/UserBox.h"
#include "values/Values.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Clicks the entry of a menu of the main window's menu bar that runs the
// command `key`.
void ChooseFromMenu(frmMDI& mdi, const QString& title, const char* key)
{
    ClickMenuTitle(mdi, title);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the menu did not open";
    QAction* command = mdi.action(QString::fromLatin1(key));
    ASSERT_NE(command, nullptr) << key;
    QAction* entry = nullptr;
    for (QAction* candidate : menu->actions())
        if (candidate == command || candidate->objectName() == QLatin1String(key) ||
            MenuShows(candidate->text()) == MenuShows(command->text()))
            entry = candidate;
    ASSERT_NE(entry, nullptr) << "no menu entry for " << key;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    settle();
}

// The user answers the next window that opens modally (with `every`, each
// one while it lives): once it is in front, the user clicks into its first
// text box, types there, and closes it, with OK for a window of ours, with
// Esc for any other.
class ModalWindowAnswer : public QObject
{
public:
    explicit ModalWindowAnswer(QObject* parent, bool every = false)
        : QObject(parent), m_every(every)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isModal() || m_answering)
            return false;
        m_answering = true;
        QTimer::singleShot(0, dialog, [self = QPointer<ModalWindowAnswer>(this), dialog] {
            answer(dialog);
            if (self && self->m_every)
                self->m_answering = false;
            else if (self)
                self->deleteLater();
        });
        return false;
    }

private:
    static void answer(QDialog* dialog)
    {
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog)) << "the window did not come to the front";
        if (auto* name = dialog->findChild<QLineEdit*>(); name && name->isVisible()) {
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClicks(name, QStringLiteral("Harbor"));
        }
        if (dialog->objectName() == QLatin1String("commandsWindow"))
            dialog->accept();
        else
            dialog->reject();
    }

    bool m_every;
    bool m_answering = false;
};

void AnswerNextModalWindow()
{
    qApp->installEventFilter(new ModalWindowAnswer(qApp));
}

// A window that a command opens modally and the user answers, in place of
// the file dialog, the message box or the print dialog that the scripted
// service answers without showing: it takes the keyboard from the main
// window and gives it back as it closes.
void ShowModalWindowAnswered()
{
    QDialog window(QApplication::activeWindow());
    window.setObjectName(QStringLiteral("commandsWindow"));
    new QLineEdit(&window);
    AnswerNextModalWindow();
    window.exec();
}

// The summary opened, the user goes to its Model row's sales price and types
// "16" there, not leaving it; nullptr when the box is not there.
QLineEdit* TypeIntoModelRow(frmMDI& mdi, FormBase*& summary)
{
    summary = OpenPriceSummary(mdi);
    if (!summary)
        return nullptr;
    mdi.activateWindow();
    if (!QTest::qWaitForWindowActive(&mdi))
        return nullptr;
    QLineEdit* box = LineBox(summary, "txtModelSalePrice");
    if (!box)
        return nullptr;
    box->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClicks(box, QStringLiteral("16"));
    settle();
    return box;
}

// The boxes of the table, and the summary's tax rate, whose first half and
// the rest ("7", ".5") must not make another number together.
std::vector<HalfTypedEntry> Entries()
{
    std::vector<HalfTypedEntry> entries = HalfTypedEntries();
    entries.push_back(
        {"the summary's tax rate",
         EntryWindow::Summary,
         {},
         "txtTaxPercentage",
         "7",
         ".5",
         [](const ProjectDocument& job) { return Figure(job.SystemQuotes.TaxPercentage); },
         "7.50"});
    return entries;
}

// A command that takes the box the user is in: `prepare` runs once the
// entry's window is open, `run` runs the command.
struct MidCommand
{
    const char* name;
    std::function<void(frmMDI&, FormBase* window)> prepare;
    std::function<void(frmMDI&, MessageScript&)> run;
};

class CommandMidFigureWalk : public MainWindowWalk
{
protected:
    void TearDown() override
    {
        SetPrintDialogRunner({});
        MainWindowWalk::TearDown();
    }

    std::vector<MidCommand> commands()
    {
        const QString pdf = dataRoot.file(QStringLiteral("printed.pdf"));
        return {
            {"the toolbar's Save",
             {},
             [](frmMDI& mdi, MessageScript&) { ClickTool(mdi, "ToolSave"); }},
            {"File > Save",
             {},
             [](frmMDI& mdi, MessageScript&) {
                 ChooseFromMenu(mdi, QStringLiteral("File"), "ToolSave");
             }},
            {"Report Options' Print Reports",
             [pdf](frmMDI& mdi, FormBase* window) {
                 ASSERT_NE(OpenByTool(mdi, "ToolReportOptions", "frmReportOptions"), nullptr);
                 SetPrintDialogRunner([pdf](QPrinter& printer, QWidget*) {
                     printer.setOutputFormat(QPrinter::PdfFormat);
                     printer.setOutputFileName(pdf);
                     return true;
                 });
                 // Back to the entry's window.
                 mdi.mdiArea()->setActiveSubWindow(
                     qobject_cast<QMdiSubWindow*>(window->parentWidget()));
                 settle();
             },
             [pdf](frmMDI&, MessageScript&) {
                 auto* options = loadedWindow("frmReportOptions");
                 ASSERT_NE(options, nullptr);
                 options->findChild<QAction*>(QStringLiteral("ToolPrintReports"))->trigger();
                 settle();
                 EXPECT_TRUE(QFile::exists(pdf));
             }},
            {"the toolbar's Print Preview, which opens the preview",
             {},
             [](frmMDI& mdi, MessageScript&) { ClickTool(mdi, "ToolPreview"); }},
        };
    }
};

} // namespace

// Every box of the table, every command: the command takes the first half
// and leaves the box as it was; the rest typed and the box left with Tab
// make the whole figure, in the job and in the saved file.
TEST_F(CommandMidFigureWalk, ACommandTakesTheBoxAndLeavesItAsTyped)
{
    int job = 0;
    for (const MidCommand& command : commands()) {
        for (const HalfTypedEntry& entry : Entries()) {
            SCOPED_TRACE(std::string(entry.name) + ", " + command.name);
            restart();
            MessageScript script;
            FormBase* window = nullptr;
            const std::function<void()> prepare = [&] {
                if (command.prepare)
                    command.prepare(*mdi, window);
            };
            QWidget* box = TypeFirstPart(*mdi, entry, QStringLiteral("Mid%1.tlw").arg(++job),
                                         window, {}, prepare);
            ASSERT_NE(box, nullptr);
            const Caret caret = CaretOf(box);

            command.run(*mdi, script);
            EXPECT_EQ(TextBoxText(box), QString::fromLatin1(entry.first))
                << "the command wrote the box";
            EXPECT_EQ(CaretOf(box), caret) << "the caret moved or the text was selected";
            EXPECT_EQ(entry.kept(gvProject), KeptFirstPart(entry)) << "the command took nothing";
            EXPECT_EQ(script.messages(), QStringList{});
            if (QApplication::focusWidget() != box) {
                // The command opened a window: the user brings the entry's
                // window back, the box has the focus again and still shows
                // what was typed, and the user goes on after it.
                auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
                ASSERT_NE(frame, nullptr);
                mdi->mdiArea()->setActiveSubWindow(frame);
                settle();
                ASSERT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(TextBoxText(box), QString::fromLatin1(entry.first));
                QTest::keyClick(box, Qt::Key_End);
            }
            TypeRestAndSave(*mdi, script, box, entry);
        }
    }
}

// A command that opens a window modally (a file dialog, the save question,
// the print dialog) takes the box the user is in once, as it starts; the
// window is part of the command and no leave of the box: while it is up and
// once it has closed, the box holds what was typed, with the caret where it
// was, and what is typed after it goes on after the first part.
TEST_F(CommandMidFigureWalk, AWindowTheCommandOpensModallyIsNoLeave)
{
    struct DialogCommand
    {
        const char* name;
        bool untitled;       // run on a new project, not yet saved
        const char* savedAs; // the file the command saves the job to, if it does
        std::function<void(frmMDI&, MessageScript&)> run;
    };
    const auto fromFileMenu = [](const char* key, MsgResult answer) {
        return [key, answer](frmMDI& mdi, MessageScript& script) {
            script.answer(answer);
            ChooseFromMenu(mdi, QStringLiteral("File"), key);
        };
    };
    const auto printed = [](QPrinter&, QWidget*) {
        ShowModalWindowAnswered();
        return false;
    };
    const DialogCommand commands[] = {
        {"the toolbar's Save of a new project", true, "Sixteen.tlw",
         [](frmMDI& mdi, MessageScript& script) {
             script.file(gvProjectsDirectory + QStringLiteral("Sixteen"));
             ClickTool(mdi, "ToolSave");
         }},
        {"File > Save of a new project", true, "Sixteen.tlw",
         [](frmMDI& mdi, MessageScript& script) {
             script.file(gvProjectsDirectory + QStringLiteral("Sixteen"));
             ChooseFromMenu(mdi, QStringLiteral("File"), "ToolSave");
         }},
        {"File > Save As", false, "Copy.tlw",
         [](frmMDI& mdi, MessageScript& script) {
             script.file(gvProjectsDirectory + QStringLiteral("Copy"));
             ChooseFromMenu(mdi, QStringLiteral("File"), "ToolSaveAs");
         }},
        {"File > Close answered Cancel", false, nullptr,
         fromFileMenu("ToolClose", MsgResult::Cancel)},
        // Two windows, one after the other: the save question, then the file
        // dialog of the save it asked for, cancelled.
        {"File > Close of a new project answered Yes, its file dialog cancelled", true, nullptr,
         fromFileMenu("ToolClose", MsgResult::Yes)},
        {"File > Print, its dialog cancelled", false, nullptr,
         [printed](frmMDI& mdi, MessageScript&) {
             SetPrintDialogRunner(printed);
             ChooseFromMenu(mdi, QStringLiteral("File"), "ToolPrint");
         }},
        {"File > Printer Setup", false, nullptr,
         [](frmMDI& mdi, MessageScript&) {
             AnswerNextModalWindow();
             ChooseFromMenu(mdi, QStringLiteral("File"), "ToolPrinterSetup");
         }},
        {"Report Options' Print Reports, its dialog cancelled", false, nullptr,
         [printed](frmMDI&, MessageScript&) {
             SetPrintDialogRunner(printed);
             auto* options = loadedWindow("frmReportOptions");
             ASSERT_NE(options, nullptr);
             options->findChild<QAction*>(QStringLiteral("ToolPrintReports"))->trigger();
             settle();
         }},
    };
    int job = 0;
    for (const DialogCommand& command : commands) {
        SCOPED_TRACE(command.name);
        restart();
        MessageScript script;
        if (command.untitled) {
            mdi->ActiveBar_Click(QStringLiteral("ToolNew"));
            settle();
            ASSERT_TRUE(gvProjectOpen);
        } else {
            OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("Modal%1.tlw").arg(++job),
                         {{Rec::Unit::Cooling, 100000, 150000, "AC-150"}});
            ASSERT_NE(OpenByTool(*mdi, "ToolReportOptions", "frmReportOptions"), nullptr);
        }
        FormBase* summary = nullptr;
        const QPointer<QLineEdit> box = TypeIntoModelRow(*mdi, summary);
        ASSERT_NE(box, nullptr);
        const Caret caret = CaretOf(box);
        ASSERT_EQ(caret, (Caret{2, false}));

        int windowsShown = 0;
        script.onMessage = [&](const ShownMessage&) {
            ++windowsShown;
            ShowModalWindowAnswered();
            EXPECT_EQ(box->text(), QStringLiteral("16")) << "the box was written behind the window";
        };
        command.run(*mdi, script);
        script.onMessage = nullptr;
        ASSERT_NE(box, nullptr) << "the command closed the window";
        EXPECT_EQ(box->text(), QStringLiteral("16")) << "the command wrote the box";
        EXPECT_EQ(CaretOf(box), caret) << "the caret moved or the text was selected";
        EXPECT_EQ(gvProject.SystemQuotes.ModelSalePrice, 16.0) << "the command took nothing";
        if (command.savedAs) {
            EXPECT_EQ(windowsShown, 1);
            EXPECT_EQ(gvProjectFileName,
                      gvProjectsDirectory + QString::fromLatin1(command.savedAs));
            EXPECT_EQ(JobSavedIn(gvProjectFileName).SystemQuotes.ModelSalePrice, 16.0);
        }

        // The main window back in front, the keyboard is in the box as the
        // user left it; the rest typed goes on after the first part.
        if (!mdi->isActiveWindow()) {
            mdi->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
            settle();
        }
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), QStringLiteral("16"));
        EXPECT_EQ(CaretOf(box), caret);
        QTest::keyClicks(box, QStringLiteral("0000"));
        EXPECT_EQ(box->text(), QStringLiteral("160000"));
        TabOutOf(box.data());
        EXPECT_EQ(gvProject.SystemQuotes.ModelSalePrice, 160000.0);
        EXPECT_EQ(box->text(), MoneyText(160000));
    }
}

// Every command of the toolbar, clicked in the middle of a figure: what was
// typed is neither lost nor rewritten. While the keyboard stays in the box,
// the box holds what was typed with its caret, taken into the job or still
// the user's to take; a command whose window takes the keyboard leaves the
// box, which then shows the figure the job took. Back in the box, the rest
// typed goes on after the first part. The commands that end the job (New,
// Open, Close) are walked by the modal table and the life-cycle walks; the
// edit commands work on the box's own text.
TEST_F(CommandMidFigureWalk, EveryToolbarCommandTakesTheBoxAndLeavesItAsTyped)
{
    const QStringList notHere = {
        QStringLiteral("ToolNew"),   QStringLiteral("ToolOpen"),   QStringLiteral("ToolClose"),
        QStringLiteral("ToolCut"),   QStringLiteral("ToolCopy"),   QStringLiteral("ToolPaste"),
        QStringLiteral("ToolDelete"), QStringLiteral("ToolSelectAll"), QStringLiteral("ToolUndo")};
    QStringList commands;
    for (const QString& key : DefaultToolbarButtons())
        if (key != ToolbarSeparator() && !notHere.contains(key))
            commands << key;
    ASSERT_GE(commands.size(), 15);
    // Every window a command opens modally is closed as the user closes it;
    // the print dialog answers Cancel.
    ModalWindowAnswer everyWindow(nullptr, true);
    qApp->installEventFilter(&everyWindow);
    SetPrintDialogRunner([](QPrinter&, QWidget*) { return false; });
    int job = 0;
    for (const QString& key : commands) {
        SCOPED_TRACE(key.toStdString());
        restart();
        MessageScript script;
        OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("Tool%1.tlw").arg(++job),
                     {{Rec::Unit::Cooling, 100000, 150000, "AC-150"}});
        FormBase* summary = nullptr;
        const QPointer<QLineEdit> box = TypeIntoModelRow(*mdi, summary);
        ASSERT_NE(box, nullptr);
        const Caret caret = CaretOf(box);

        script.onMessage = [&](const ShownMessage&) {
            EXPECT_EQ(box->text(), QStringLiteral("16")) << "the box was written behind the window";
        };
        const QByteArray tool = key.toLatin1();
        ClickTool(*mdi, tool.constData());
        script.onMessage = nullptr;
        ASSERT_NE(box, nullptr) << "the command closed the window";
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != mdi.get() && top->isVisible() && top->isModal())
                ADD_FAILURE() << "a window is still open modally";
        // The window a command opened has the user in one of its boxes: the
        // box was left, and shows what the job took.
        if (UserBox::Current() != box) {
            EXPECT_EQ(gvProject.SystemQuotes.ModelSalePrice, 16.0) << "the box left was not taken";
            EXPECT_EQ(box->text(), MoneyText(16)) << "the box left does not show the job";
            continue;
        }
        EXPECT_EQ(box->text(), QStringLiteral("16")) << "the command wrote the box";
        EXPECT_EQ(CaretOf(box), caret) << "the caret moved or the text was selected";
        if (gvProject.SystemQuotes.ModelSalePrice != 16.0)
            EXPECT_EQ(UserBox::Typed(), box.data()) << "what was typed is lost";
        if (QApplication::focusWidget() != box) {
            // The user brings the summary back: the box has the keyboard as
            // it was left.
            mdi->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
            mdi->mdiArea()->setActiveSubWindow(
                qobject_cast<QMdiSubWindow*>(summary->parentWidget()));
            settle();
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), QStringLiteral("16"));
            EXPECT_EQ(CaretOf(box), caret);
        }
        QTest::keyClicks(box, QStringLiteral("0000"));
        TabOutOf(box.data());
        EXPECT_EQ(gvProject.SystemQuotes.ModelSalePrice, 160000.0);
        EXPECT_EQ(box->text(), MoneyText(160000));
    }
}

// A figure refused as the box is left or by the command that takes it, and
// a text typed and undone before the box is left: the job is as it was, the
// box shows what it showed, and Close asks no question.
TEST_F(CommandMidFigureWalk, NothingChangedAsksNothingOnClose)
{
    struct Case
    {
        const char* name;
        EntryWindow window;
        const char* box;
        const char* typed;
        bool undo;      // the typing is undone before the box is left
        bool byCommand; // Close takes the box, not a Tab
    };
    const Case cases[] = {
        {"the summary's Model row refused", EntryWindow::Summary, "txtModelSalePrice", "999999999",
         false, false},
        {"the summary's Model row refused by Close", EntryWindow::Summary, "txtModelSalePrice",
         "999999999", false, true},
        {"the water heater's price refused", EntryWindow::Heater, "txtPrice", "999999999", false,
         false},
        {"the detail window's cooling price refused", EntryWindow::Detail, "txtCLGSalePrice",
         "999999999", false, false},
        {"a labour line's rate refused", EntryWindow::Labour, "txtLaborPerHour_0", "999999999",
         false, false},
        {"the general data window's labour rate refused", EntryWindow::General, "txtLaborRate",
         "999999999", false, false},
        {"the water heater's price typed and undone", EntryWindow::Heater, "txtPrice", "12", true,
         false},
        {"the detail window's cooling price typed and undone", EntryWindow::Detail,
         "txtCLGSalePrice", "12", true, false},
        {"the misc window's cooling height typed and undone", EntryWindow::Misc, "txtCLGHT", "12",
         true, false},
        {"the summary's Model row typed and undone", EntryWindow::Summary, "txtModelSalePrice",
         "12", true, false},
        {"the summary's tax rate typed and undone", EntryWindow::Summary, "txtTaxPercentage", "12",
         true, false},
        {"the general data window's title typed and undone", EntryWindow::General,
         "txtProjectTitle", "Harbor", true, false},
    };
    int job = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        MessageScript script;
        OpenUnitsJob(*mdi, gvProjectsDirectory + QStringLiteral("Same%1.tlw").arg(++job),
                     {{Rec::Unit::Cooling, 100000, 150000, "AC-150"},
                      {Rec::Unit::WaterHeater, 600, 1000, "WH-40"}});
        FormBase* window = OpenJobWindow(*mdi, c.window);
        ASSERT_NE(window, nullptr);
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
        ASSERT_FALSE(gvProjectChanged) << "opening the window changed the project";
        QLineEdit* box = LineBox(window, c.box);
        ASSERT_NE(box, nullptr);
        const ProjectDocument before = gvProject;
        box->setFocus(Qt::TabFocusReason);
        settle();
        const QString shown = box->text();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        if (c.undo) {
            while (box->isUndoAvailable() && box->text() != shown)
                QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(box->text(), shown);
        }
        if (!c.byCommand) {
            QTest::keyClick(box, Qt::Key_Tab);
            settle();
            EXPECT_EQ(box->text(), shown) << "the box does not show what it showed";
        }
        EXPECT_EQ(script.messages().size(), c.undo || c.byCommand ? 0 : 1)
            << script.messages().join('|').toStdString();
        if (!c.byCommand)
            EXPECT_TRUE(gvProject == before) << "the job changed";
        EXPECT_FALSE(gvProjectChanged) << "the project counts as changed";

        const qsizetype said = script.messages().size();
        mdi->ActiveBar_Click(QStringLiteral("ToolClose"));
        settle();
        EXPECT_FALSE(script.sawMessage("Do you wish to save this project?"))
            << "Close asked to save an unchanged project";
        EXPECT_EQ(script.messages().size(), said + (c.byCommand ? 1 : 0))
            << script.messages().join('|').toStdString();
        EXPECT_FALSE(gvProjectOpen);
    }
}

// Text that is no number in a figure box (a value the help dialog hands the
// box, which no key filter sees) is never read as one, in part or as 0: left
// with Tab or taken by the toolbar's Save, it is refused aloud, in one
// message that names it and what the box keeps; the box shows what it had,
// the job is as it was and the project is not marked changed.
TEST_F(CommandMidFigureWalk, TextThatIsNoNumberIsRefusedAloud)
{
    const std::map<std::string, QString> kept = {
        {"the summary's Model row", "  The sale price is kept."},
        {"the detail window's cooling price", "  The sale price is kept."},
        {"the water heater's price", "  The sale price is kept."},
        {"the misc window's cooling height", "  The cooling unit keeps its height."},
        {"a material line's price", "  The sale price is kept."},
        {"a labour line's price", "  The sale price is kept."},
        {"the general data window's labour rate", "  The labor rate is kept."},
        {"the summary's tax rate", "  The tax rate is kept."},
    };
    const struct
    {
        const char* text;
        bool bySave;
    } typings[] = {{"7.0.5", false}, {"abc", true}, {"0000$16.00", false}};
    int job = 0;
    for (const auto& typing : typings) {
        for (const HalfTypedEntry& entry : Entries()) {
            if (!ParseNumberText(QString::fromLatin1(entry.whole)))
                continue;
            SCOPED_TRACE(std::string(entry.name) + ", " + typing.text +
                         (typing.bySave ? ", Save" : ", Tab"));
            ASSERT_EQ(kept.count(entry.name), 1u);
            restart();
            MessageScript script;
            FormBase* window = nullptr;
            QWidget* typed =
                TypeFirstPart(*mdi, entry, QStringLiteral("NoNumber%1.tlw").arg(++job), window);
            auto* box = qobject_cast<QLineEdit*>(typed);
            ASSERT_NE(box, nullptr);
            // The box as it showed before the user went to it, the job saved.
            QTest::keyClick(box, Qt::Key_Tab);
            settle();
            ClickTool(*mdi, "ToolSave");
            ASSERT_FALSE(gvProjectChanged);
            const QString shown = box->text();
            const ProjectDocument before = gvProject;
            box->setFocus(Qt::TabFocusReason);
            settle();
            box->setText(QString::fromLatin1(typing.text));
            if (typing.bySave)
                ClickTool(*mdi, "ToolSave");
            else
                TabOutOf(box);
            EXPECT_EQ(script.messages(),
                      QStringList{QLatin1Char('"') + QString::fromLatin1(typing.text) +
                                  QStringLiteral("\" is not a number.") + kept.at(entry.name)});
            EXPECT_EQ(box->text(), shown) << "the box was not put back";
            EXPECT_EQ(entry.kept(gvProject), entry.kept(before));
            EXPECT_TRUE(gvProject == before) << "the job read the text as a number";
            EXPECT_FALSE(gvProjectChanged) << "the project counts as changed";
        }
    }
}
