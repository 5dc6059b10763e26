// Nothing typed is ever lost, and no message is false: every project window,
// reached through the main window's commands, gets a distinctive value typed
// into one field; then the window or the project ends in one of the ways the
// user has (the window's Close button, Esc, the window manager's close box,
// File > Close with Yes or No, Save then Exit, Exit, New, Open). The project
// file is read back: the value is there exactly when the user chose to keep
// it, and the message boxes shown are exactly the ones that had to be asked.
//
// Adding a window: append one WindowRow to windowRows() below, saying
//   - name: how the window shows in failure messages;
//   - open: how the user brings it up through the main window (a tool key
//     through ActiveBar_Click, then the window's own buttons when it is
//     reached from another window);
//   - window: its objectName; field: the objectName of the field typed into
//     (the field is emptied first), or enter: a function that makes the entry
//     some other way (picking a line) and returns the value entered;
//   - readBack: the value as a project loaded from disk holds it (a price
//     box's row reads back the saved total the price gives).
// A window with a Cancel (its Close button, Esc and close box drop the
// entry) names the button that keeps it in keepButton; a modal window sets
// modal, so only the endings inside its display are run. prepare runs before
// the entry (choosing the line the field edits, and the like). A window whose
// opening starts a new entry (an editor's New) sets opensNewEntry. A window
// without a Close button sets closeButton to nullptr. A window that keeps its
// entry in the settings file rather than the project sets keptInSettings:
// every ending keeps it and nothing asks to save, and readBack reads the
// settings.

#include "LifeCycleFakes.h"
#include "MainWindowSession.h"
#include "TestEnvironment.h"

#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "equipment/frmModelSelection.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/frmMDI.h"
#include "pricesummary/SummaryViewBase.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "reportdata/ReportOptionsSettings.h"
#include "settings/INIFileHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cctype>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kQuestion =
    QStringLiteral("The project file has changed.  Do you wish to save this project?");

struct WindowRow
{
    const char* name;
    std::function<void(frmMDI&)> open;
    const char* window;
    const char* field = nullptr;
    std::function<QString(const ProjectDocument&)> readBack;
    std::function<QString(FormBase&)> enter = nullptr;
    std::function<void(FormBase&)> prepare = nullptr;
    const char* keepButton = nullptr;
    bool modal = false;
    // Opening it starts a new entry that every closing stores (an editor's
    // New), so closing it untouched still changes the project.
    bool opensNewEntry = false;
    const char* closeButton = "btnClose";
    bool keptInSettings = false;
};

enum class Ending
{
    CloseButton,
    Escape,
    WindowManagerClose,
    KeepButton, // windows with a Cancel: their OK or Select
    FileCloseYes,
    FileCloseNo,
    SaveThenExit,
    Exit,
    New,
    Open
};

const char* endingName(Ending ending)
{
    switch (ending) {
    case Ending::CloseButton:
        return "CloseButton";
    case Ending::Escape:
        return "Escape";
    case Ending::WindowManagerClose:
        return "WindowManagerClose";
    case Ending::KeepButton:
        return "KeepButton";
    case Ending::FileCloseYes:
        return "FileCloseYes";
    case Ending::FileCloseNo:
        return "FileCloseNo";
    case Ending::SaveThenExit:
        return "SaveThenExit";
    case Ending::Exit:
        return "Exit";
    case Ending::New:
        return "New";
    case Ending::Open:
        return "Open";
    }
    return "?";
}

template <class T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget* parent, const char* button)
{
    if (auto* found = child<QAbstractButton>(parent, button))
        found->click();
}

QString footnoteText(const FootnoteRec& entry)
{
    return RtfToPlainText(entry.Description).trimmed();
}

// Types a value into a field of a window, its old text selected.
QString typeInto(FormBase& window, const char* name, const QString& value)
{
    if (auto* line = child<QLineEdit>(&window, name)) {
        line->setFocus(Qt::OtherFocusReason);
        line->selectAll();
        QTest::keyClicks(line, value);
    }
    return value;
}

// The projects every case starts from: House.tlw is open, Other.tlw is what
// the Open ending opens. House has one footnote and its first system's
// cooling unit comes from the shipped model database.
const QString kFootnoteText = QStringLiteral("One year parts and labor.");

std::vector<WindowRow> windowRows()
{
    std::vector<WindowRow> rows;
    rows.push_back(
        {.name = "general data",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolGPD"); },
         .window = "frmGPD",
         .field = "txtProjectTitle",
         .readBack = [](const ProjectDocument& d) { return d.GPDProjectFormat.Title.trimmed(); }});
    rows.push_back(
        {.name = "general data comment",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolGPD"); },
         .window = "frmGPD",
         .field = "txtProjectComment",
         .readBack =
             [](const ProjectDocument& d) { return d.GPDProjectFormat.Comment.trimmed(); }});
    rows.push_back(
        {.name = "footnotes",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolFootnotes"); },
         .window = "frmFootnotes",
         .field = "rtxtFootnoteText",
         .readBack = [](const ProjectDocument& d) { return footnoteText(d.FootNotes[0]); },
         .prepare =
             [](FormBase& w) {
                 child<QListWidget>(&w, "lstSelectedFootnotes")->setCurrentRow(0);
             }});
    rows.push_back({.name = "footnote editor",
                    .open =
                        [](frmMDI& mdi) {
                            mdi.ActiveBar_Click("ToolFootnotes");
                            click(loadedWindow("frmFootnotes"), "btnSelectedNew");
                        },
                    .window = "frmFootnoteNew",
                    .field = "txtNewFootNoteName",
                    .readBack =
                        [](const ProjectDocument& d) {
                            return d.NumOfFootnotes > 1 ? d.FootNotes[1].Name.trimmed() : QString();
                        },
                    .opensNewEntry = true});
    rows.push_back(
        {.name = "price summary",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolSystemQuotes"); },
         .window = "frmSumModelData",
         .field = "txtCLGModelDesc",
         .readBack =
             [](const ProjectDocument& d) { return d.CLGModelData[0].ModelDesc.trimmed(); }});
    rows.push_back(
        {.name = "prices-only summary",
         .open =
             [](frmMDI& mdi) {
                 mdi.ActiveBar_Click("ToolSystemQuotes");
                 auto* analysis = static_cast<SummaryViewBase*>(loadedWindow("frmSumModelData"));
                 analysis->chkHideInfo->click();
             },
         .window = "frmSumRptData",
         .field = "txtHTGModelDesc",
         .readBack =
             [](const ProjectDocument& d) { return d.HTGModelData[0].ModelDesc.trimmed(); }});
    // A price typed into a price box and saved before the box is left is
    // saved with the tax and the total it gives: $1,000.00 at 8.25 %.
    const auto total = [](const ProjectDocument& d) {
        return QString::number(d.SystemQuotes.TotalSalePrice);
    };
    const auto typePrice = [](const char* box) {
        return [box](FormBase& w) {
            typeInto(w, box, QStringLiteral("1000"));
            return QStringLiteral("1082.5");
        };
    };
    rows.push_back({.name = "price summary sale price",
                    .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolSystemQuotes"); },
                    .window = "frmSumModelData",
                    .readBack = total,
                    .enter = typePrice("txtTaxMatSalePrice")});
    rows.push_back({.name = "prices-only summary sale price",
                    .open =
                        [](frmMDI& mdi) {
                            mdi.ActiveBar_Click("ToolSystemQuotes");
                            auto* analysis =
                                static_cast<SummaryViewBase*>(loadedWindow("frmSumModelData"));
                            analysis->chkHideInfo->click();
                        },
                    .window = "frmSumRptData",
                    .readBack = total,
                    .enter = typePrice("txtTaxMatSalePrice")});
    rows.push_back({.name = "detailed model data sale price",
                    .open =
                        [](frmMDI& mdi) {
                            mdi.ActiveBar_Click("ToolSystemQuotes");
                            click(loadedWindow("frmSumModelData"), "btnDetailedModelData");
                        },
                    .window = "frmDetailModelData",
                    .readBack = total,
                    .enter = typePrice("txtCLGSalePrice")});
    rows.push_back(
        {.name = "detailed model data",
         .open =
             [](frmMDI& mdi) {
                 mdi.ActiveBar_Click("ToolSystemQuotes");
                 click(loadedWindow("frmSumModelData"), "btnDetailedModelData");
             },
         .window = "frmDetailModelData",
         .field = "txtAirHandler",
         .readBack =
             [](const ProjectDocument& d) { return d.CLGModelData[0].AirHandler.trimmed(); }});
    rows.push_back(
        {.name = "miscellaneous model data",
         .open =
             [](frmMDI& mdi) {
                 mdi.ActiveBar_Click("ToolSystemQuotes");
                 click(loadedWindow("frmSumModelData"), "btnDetailedModelData");
                 click(loadedWindow("frmDetailModelData"), "btnMiscModelData");
             },
         .window = "frmMisModelData",
         .field = "txtHTGFuelType",
         .readBack =
             [](const ProjectDocument& d) { return d.HTGModelData[0].FuelType.trimmed(); }});
    rows.push_back(
        {.name = "water heater",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolHotWater"); },
         .window = "frmWHInfo",
         .field = "txtWHModelDesc",
         .readBack =
             [](const ProjectDocument& d) { return d.WHModelData[0].ModelDesc.trimmed(); }});
    rows.push_back(
        {.name = "water-heater notes",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolHotWater"); },
         .window = "frmWHInfo",
         .field = "txtWHNotes",
         .readBack = [](const ProjectDocument& d) { return d.WHModelData[0].Notes.trimmed(); }});
    rows.push_back(
        {.name = "model selection",
         .open =
             [](frmMDI& mdi) {
                 mdi.ActiveBar_Click("ToolSystemQuotes");
                 click(loadedWindow("frmSumModelData"), "btnSelectCLGModel");
             },
         .window = "frmModelSelection",
         .readBack = [](const ProjectDocument& d) { return d.CLGModelData[0].ModelNum.trimmed(); },
         .enter =
             [](FormBase& w) {
                 auto& selection = static_cast<frmModelSelection&>(w);
                 selection.setCurrentRow(0, 4);
                 selection.Grid_Click(0);
                 return selection.tabSource(0).rows.record(4).value("Model").toString();
             },
         .keepButton = "btnSelectModel",
         .modal = true});
    rows.push_back(
        {.name = "material costs",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolMaterialCosts"); },
         .window = "frmMatCosts",
         .readBack =
             [](const ProjectDocument& d) { return QString::number(d.Materials[0].ItemQty); },
         .enter = [](FormBase& w) { return typeInto(w, "txtItemQty_0", "12"); }});
    rows.push_back(
        {.name = "labour costs",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolLaborCosts"); },
         .window = "frmLaborCosts",
         .readBack = [](const ProjectDocument& d) { return d.Labor[0].LaborDescription.trimmed(); },
         .enter =
             [](FormBase& w) {
                 typeInto(w, "txtQtyHrs_0", "2");
                 return typeInto(w, "txtLaborDesc_0", "Zephyr 4417");
             }});
    // A rate typed on a line before its hours is the line's.
    rows.push_back(
        {.name = "labour rate without hours",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolLaborCosts"); },
         .window = "frmLaborCosts",
         .readBack =
             [](const ProjectDocument& d) { return QString::number(d.Labor[0].LaborPerHour); },
         .enter = [](FormBase& w) { return typeInto(w, "txtLaborPerHour_0", "55"); }});
    // "Tax Labor?" is one choice of the job, taken as it is clicked in
    // either window that shows it.
    const struct
    {
        const char* name;
        const char* tool;
        const char* window;
        const char* no;
    } taxChoices[] = {{"general data tax labor", "ToolGPD", "frmGPD", "OptTaxNo"},
                      {"labour tax labor", "ToolLaborCosts", "frmLaborCosts", "optTaxNo"}};
    for (const auto& choice : taxChoices) {
        rows.push_back({.name = choice.name,
                        .open = [tool = choice.tool](frmMDI& mdi) { mdi.ActiveBar_Click(tool); },
                        .window = choice.window,
                        .readBack =
                            [](const ProjectDocument& d) {
                                return d.GPDProjectFormat.TaxLabor ? QStringLiteral("Yes")
                                                                   : QStringLiteral("No");
                            },
                        .enter =
                            [no = choice.no](FormBase& w) {
                                click(&w, no);
                                return QStringLiteral("No");
                            }});
    }
    rows.push_back(
        {.name = "report options",
         .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolReportOptions"); },
         .window = "frmReportOptions",
         .field = "rtxtFootnoteText",
         .readBack = [](const ProjectDocument& d) { return footnoteText(d.FootNotes[0]); },
         .prepare =
             [](FormBase& w) { child<QListWidget>(&w, "lstSelectedFootnotes")->setCurrentRow(0); },
         .closeButton = nullptr});
    // The client's comment ticked in Report Options is the job's.
    rows.push_back({.name = "report options comment tick",
                    .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolReportOptions"); },
                    .window = "frmReportOptions",
                    .readBack =
                        [](const ProjectDocument& d) {
                            return d.GPDClientFormat.ClientPrintComment != 0
                                       ? QStringLiteral("ticked")
                                       : QStringLiteral("clear");
                        },
                    .enter =
                        [](FormBase& w) {
                            auto* tick = child<QAbstractButton>(&w, "chkClientComment");
                            if (!tick)
                                return QString();
                            tick->click();
                            return tick->isChecked() ? QStringLiteral("ticked")
                                                     : QStringLiteral("clear");
                        },
                    .closeButton = nullptr});
    rows.push_back({.name = "banner",
                    .open = [](frmMDI& mdi) { mdi.ActiveBar_Click("ToolProposalBanner"); },
                    .window = "frmBanner",
                    .field = "txtDescription",
                    .readBack =
                        [](const ProjectDocument&) {
                            return ReadBannerOptions(gvIniFileHandler()).Description;
                        },
                    .keptInSettings = true});
    return rows;
}

struct Case
{
    WindowRow row;
    Ending ending;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.row.name << ", " << endingName(c.ending);
}

std::vector<Case> cases()
{
    const Ending modeless[] = {
        Ending::CloseButton,  Ending::Escape,      Ending::WindowManagerClose,
        Ending::FileCloseYes, Ending::FileCloseNo, Ending::SaveThenExit,
        Ending::Exit,         Ending::New,         Ending::Open};
    const Ending modal[] = {Ending::KeepButton, Ending::CloseButton, Ending::Escape,
                            Ending::WindowManagerClose};
    std::vector<Case> all;
    for (const WindowRow& row : windowRows()) {
        if (row.modal) {
            for (Ending ending : modal)
                all.push_back({row, ending});
        } else {
            for (Ending ending : modeless) {
                if (ending != Ending::CloseButton || row.closeButton)
                    all.push_back({row, ending});
            }
        }
    }
    return all;
}

// Whether the ending keeps what was typed.
bool keeps(const Case& c)
{
    if (c.row.keptInSettings)
        return true;
    switch (c.ending) {
    case Ending::FileCloseNo:
        return false;
    case Ending::KeepButton:
        return true;
    case Ending::CloseButton:
    case Ending::Escape:
    case Ending::WindowManagerClose:
        return c.row.keepButton == nullptr;
    default:
        return true;
    }
}

class ProjectWindowsTest : public TallixTest
{
protected:
    std::unique_ptr<frmMDI> mdi;

    QString projects(const QString& name) const { return gvProjectsDirectory + name; }

    void SetUp() override
    {
        const QString frostel = InstallShippedDatabases();

        ProjectDocument house;
        InitializeProjectDocument(house);
        house.GPDProjectFormat.Title = QStringLiteral("Smith residence");
        house.GPDProjectFormat.DefaultDB = frostel;
        for (int i = 0; i < NumberOfSystems; ++i) {
            house.CLGModelData[i].DB = frostel;
            house.HTGModelData[i].DB = frostel;
            house.WHModelData[i].DB = frostel;
        }
        house.CLGModelData[0].ModelQty = 1;
        house.FootNotes = {FootnoteRec(), FootnoteRec()};
        house.FootNotes[0].Name = QStringLiteral("Warranty");
        house.FootNotes[0].Description = PlainTextToRtf(kFootnoteText);
        house.NumOfFootnotes = 1;
        writeProject(projects("House.tlw"), house);
        ProjectDocument other;
        InitializeProjectDocument(other);
        other.GPDProjectFormat.Title = QStringLiteral("Other job");
        writeProject(projects("Other.tlw"), other);

        mdi = std::make_unique<frmMDI>();
        mdi->resize(1200, 900);
        mdi->show();
        MessageScript script;
        mdi->FileToOpen() = projects("House.tlw");
        mdi->mnuFileOpen_Click();
        settle();
        ASSERT_TRUE(gvProjectOpen);
        ASSERT_TRUE(script.shown().empty()) << script.messages().join("|").toStdString();
    }

    void TearDown() override { CloseWithoutSaving(mdi); }

    static void writeProject(const QString& path, const ProjectDocument& document)
    {
        QString error;
        ASSERT_EQ(CreateProjectFile(path, &error), CreateProjectResult::Created)
            << error.toStdString();
        ASSERT_TRUE(SaveProject(document, path).ok);
    }

    static ProjectDocument load(const QString& path)
    {
        ProjectDocument document;
        InitializeProjectDocument(document);
        EXPECT_TRUE(LoadProject(document, path).loaded()) << path.toStdString();
        return document;
    }

    // Types into the row's field (emptied first), or makes its entry.
    static QString enter(const WindowRow& row, FormBase& window)
    {
        if (row.prepare)
            row.prepare(window);
        if (row.enter)
            return row.enter(window);
        const QString value = QStringLiteral("Zephyr 4417");
        QWidget* field = child<QWidget>(&window, row.field);
        if (!field)
            return value;
        field->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        else if (auto* text = qobject_cast<QTextEdit*>(field))
            text->selectAll();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
            plain->selectAll();
        QTest::keyClicks(field, value);
        return value;
    }

    // The window's own ways to go.
    static void endWindow(Ending ending, const WindowRow& row, FormBase& window)
    {
        switch (ending) {
        case Ending::CloseButton:
            if (row.closeButton)
                click(&window, row.closeButton);
            else
                window.close();
            break;
        case Ending::KeepButton:
            click(&window, row.keepButton);
            break;
        case Ending::Escape:
            QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
            break;
        case Ending::WindowManagerClose:
            if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
                frame->close();
            else
                window.close();
            break;
        default:
            break;
        }
    }

    void exitProgram() { mdi->close(); }
};

class NothingIsLost : public ProjectWindowsTest, public ::testing::WithParamInterface<Case>
{
};

TEST_P(NothingIsLost, TheValueIsKeptExactlyWhenTheUserChoseTo)
{
    const Case& c = GetParam();
    const QString before = c.row.readBack(load(projects("House.tlw")));
    QString value;
    QPointer<FormBase> typedInto;
    MessageScript script;

    if (c.row.modal) {
        // The window runs its own event loop: the entry and its ending run
        // inside it, once it is up.
        bool done = false;
        std::function<void()> act = [&] {
            FormBase* window = loadedWindow(c.row.window);
            if (!window || !window->isVisible()) {
                QTimer::singleShot(10, act);
                return;
            }
            typedInto = window;
            value = enter(c.row, *window);
            endWindow(c.ending, c.row, *window);
            done = true;
        };
        QTimer::singleShot(0, act);
        c.row.open(*mdi);
        ASSERT_TRUE(done);
    } else {
        c.row.open(*mdi);
        settle();
        FormBase* window = loadedWindow(c.row.window);
        ASSERT_NE(window, nullptr) << c.row.window;
        typedInto = window;
        value = enter(c.row, *window);
        ASSERT_NE(value, before);
        switch (c.ending) {
        case Ending::CloseButton:
        case Ending::Escape:
        case Ending::WindowManagerClose:
            endWindow(c.ending, c.row, *window);
            break;
        case Ending::FileCloseYes:
            script.answer(MsgResult::Yes);
            mdi->ActiveBar_Click("ToolClose");
            break;
        case Ending::FileCloseNo:
            script.answer(MsgResult::No);
            mdi->ActiveBar_Click("ToolClose");
            break;
        case Ending::SaveThenExit:
            mdi->ActiveBar_Click("ToolSave");
            exitProgram();
            break;
        case Ending::Exit:
            script.answer(MsgResult::Yes);
            exitProgram();
            break;
        case Ending::New:
            script.answer(MsgResult::Yes);
            mdi->ActiveBar_Click("ToolNew");
            break;
        case Ending::Open:
            script.answer(MsgResult::Yes);
            script.file(projects("Other.tlw"));
            mdi->ActiveBar_Click("ToolOpen");
            break;
        case Ending::KeepButton:
            break;
        }
    }
    settle();
    // New and Open show a general data window of their own project.
    EXPECT_TRUE(typedInto.isNull() || !typedInto->isFormLoaded()) << "the window is still loaded";

    // What the window kept must be offered for saving, and nothing else.
    const bool windowEnding = c.ending == Ending::CloseButton || c.ending == Ending::Escape ||
                              c.ending == Ending::WindowManagerClose ||
                              c.ending == Ending::KeepButton;
    if (windowEnding) {
        if (keeps(c))
            script.answer(MsgResult::Yes);
        exitProgram();
        settle();
    }

    QStringList expectedBoxes;
    if (!c.row.keptInSettings && c.ending != Ending::SaveThenExit &&
        (keeps(c) || c.ending == Ending::FileCloseNo))
        expectedBoxes << kQuestion;
    EXPECT_EQ(script.messages(), expectedBoxes);
    EXPECT_EQ(c.row.readBack(load(projects("House.tlw"))), keeps(c) ? value : before);
    if (c.ending == Ending::Open)
        EXPECT_EQ(gvProjectFileName, projects("Other.tlw"));
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.row.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name + "_" + endingName(info.param.ending);
}

INSTANTIATE_TEST_SUITE_P(ProjectWindows, NothingIsLost, ::testing::ValuesIn(cases()), caseName);

TEST_F(ProjectWindowsTest, OpeningClosingAndSavingWithoutTypingAsksNothing)
{
    MessageScript script;
    // Each window opened and closed again, without a key typed.
    for (const WindowRow& row : windowRows()) {
        SCOPED_TRACE(row.name);
        if (row.opensNewEntry)
            continue;
        if (row.modal) {
            std::function<void()> cancel = [&] {
                FormBase* window = loadedWindow(row.window);
                if (!window || !window->isVisible()) {
                    QTimer::singleShot(10, cancel);
                    return;
                }
                click(window, "btnClose");
            };
            QTimer::singleShot(0, cancel);
            row.open(*mdi);
        } else {
            row.open(*mdi);
            settle();
            if (FormBase* window = loadedWindow(row.window))
                endWindow(Ending::CloseButton, row, *window);
        }
        settle();
        EXPECT_FALSE(gvProjectChanged);
    }
    // Stepping between the systems is no change either.
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    for (const char* step : {"btnNextSystem", "btnNextSystem", "btnPreviousSystem"}) {
        for (const char* view : {"frmSumModelData", "frmSumRptData"}) {
            if (FormBase* window = loadedWindow(view); window && window->isVisible())
                click(window, step);
        }
    }
    EXPECT_FALSE(gvProjectChanged);
    // All of them open at once, a save, and the program ends.
    for (const WindowRow& row : windowRows()) {
        if (!row.modal && !row.opensNewEntry)
            row.open(*mdi);
    }
    settle();
    mdi->ActiveBar_Click("ToolSave");
    EXPECT_FALSE(gvProjectChanged);
    exitProgram();
    settle();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(projects("House.tlw.tmp")));
}

TEST_F(ProjectWindowsTest, ANewProjectSavedUnderANameThenClosedAsksNothing)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew"); // shows the general data window
    settle();
    ASSERT_NE(loadedWindow("frmGPD"), nullptr);
    script.file(projects("Job"));
    mdi->ActiveBar_Click("ToolSave"); // the untitled project goes to Save As
    EXPECT_EQ(gvProjectFileName, projects("Job.tlw"));
    mdi->ActiveBar_Click("ToolClose");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_TRUE(QFile::exists(projects("Job.tlw")));
}

} // namespace
