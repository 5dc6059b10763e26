// A text the job or the material database holds with a tab, a line break and
// a right-to-left override in it (written by another program, or pasted),
// shown in a box the user may edit, through the main window: the box shows
// it on one line and in the order typed, names it whole in its tooltip where
// it cuts it, and writes back only what the user edited, so the file keeps
// the text as stored after the window is opened, left and closed and the
// project saved.

#include "../explorer/ExplorerFixtures.h"
#include "MainWindowSession.h"
#include "ToolTipShown.h"
#include "WindowsByTool.h"

#include "project/Project.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

namespace {

// As stored, 22 characters, as many as a material line's description keeps;
// and as every box shows it.
const QString kStored =
    QStringLiteral("Flex\tduct\n") + QChar(0x202E) + QStringLiteral("6 in, attic");
const QString kShown = QStringLiteral("Flex duct 6 in, attic");

// A box of a window that shows a stored text: the text put into a job and
// read back from it, the window opened from the main window, the box, and
// another box of the window the user clicks to leave it; whether the user
// may type into the box.
struct StoredTextBox
{
    const char* name;
    std::function<void(ProjectDocument&, const QString&)> store;
    std::function<QString(const ProjectDocument&)> stored;
    std::function<FormBase*(frmMDI&)> open;
    const char* box;
    const char* elsewhere;
    bool editable = true;
};

void PrintTo(const StoredTextBox& c, std::ostream* os)
{
    *os << c.name;
}

FormBase* OpenGeneralData(frmMDI& mdi)
{
    return OpenByTool(mdi, "ToolGPD", "frmGPD");
}

FormBase* OpenDetail(frmMDI& mdi)
{
    FormBase* summary = OpenPriceSummary(mdi);
    if (!summary)
        return nullptr;
    ClickAndSettle(summary, "btnDetailedModelData");
    return loadedWindow("frmDetailModelData");
}

FormBase* OpenSelectedMaterials(frmMDI& mdi)
{
    FormBase* window = OpenByTool(mdi, "ToolMaterialCosts", "frmMatCosts");
    if (window)
        ClickAndSettle(window, "btnViewMaterials");
    return window;
}

const StoredTextBox kBoxes[] = {
    {"ProjectTitle", [](ProjectDocument& p, const QString& t) { p.GPDProjectFormat.Title = t; },
     [](const ProjectDocument& p) { return p.GPDProjectFormat.Title.trimmed(); }, OpenGeneralData,
     "txtProjectTitle", "txtProjectDesignedBy"},
    {"ClientName", [](ProjectDocument& p, const QString& t) { p.GPDClientFormat.Name = t; },
     [](const ProjectDocument& p) { return p.GPDClientFormat.Name.trimmed(); }, OpenGeneralData,
     "txtClientName", "txtClientAddress"},
    {"CompanyName", [](ProjectDocument& p, const QString& t) { p.GPDCompanyFormat.Name = t; },
     [](const ProjectDocument& p) { return p.GPDCompanyFormat.Name.trimmed(); }, OpenGeneralData,
     "txtCompanyName", "txtCompanyRepresentative"},
    {"SummaryCoolingDescription",
     [](ProjectDocument& p, const QString& t) { p.CLGModelData[0].ModelDesc = t; },
     [](const ProjectDocument& p) { return p.CLGModelData[0].ModelDesc.trimmed(); },
     OpenPriceSummary, "txtCLGModelDesc", "txtCLGModelNum"},
    {"SummaryHeatingDescription",
     [](ProjectDocument& p, const QString& t) { p.HTGModelData[0].ModelDesc = t; },
     [](const ProjectDocument& p) { return p.HTGModelData[0].ModelDesc.trimmed(); },
     OpenPriceSummary, "txtHTGModelDesc", "txtHTGModelNum"},
    {"DetailDescription",
     [](ProjectDocument& p, const QString& t) { p.CLGModelData[0].ModelDesc = t; },
     [](const ProjectDocument& p) { return p.CLGModelData[0].ModelDesc.trimmed(); }, OpenDetail,
     "txtCLGModelDesc", "txtCLGModelNum"},
    {"LabourDescription",
     [](ProjectDocument& p, const QString& t) {
         p.Labor[0].QtyHrs = 2;
         p.Labor[0].LaborDescription = t;
     },
     [](const ProjectDocument& p) { return p.Labor[0].LaborDescription.trimmed(); },
     [](frmMDI& mdi) { return OpenByTool(mdi, "ToolLaborCosts", "frmLaborCosts"); },
     "txtLaborDesc_0", "txtQtyHrs_0"},
    {"SelectedMaterialLine",
     [](ProjectDocument& p, const QString& t) {
         p.Materials[0].ItemQty = 1;
         p.Materials[0].Description = t;
     },
     [](const ProjectDocument& p) { return p.Materials[0].Description.trimmed(); },
     // The description is the database's: the window shows it, the user
     // types it elsewhere.
     OpenSelectedMaterials, "txtItemDesc_0", "txtItemQty_0", false},
};

// Shows the page of a tabbed window the box is on.
void ShowPageOf(QWidget* window, QWidget* box)
{
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(box))
                tabs->setCurrentIndex(i);
    settle();
}

void Click(QWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    settle();
}

// Writes a project whose box's field holds the text and opens it by File >
// Open, as the user does.
void OpenJobHolding(frmMDI& mdi, const QString& path, const StoredTextBox& c, const QString& text)
{
    WriteProjectFile(path, [&](ProjectDocument& p) { c.store(p, text); });
    ASSERT_EQ(c.stored(JobSavedIn(path)), text);
    mdi.FileToOpen() = path;
    mdi.mnuFileOpen_Click();
    settle();
    ASSERT_EQ(gvProjectFileName, path);
}

// Closes the window and saves the project, as the user does.
void CloseAndSave(frmMDI& mdi, FormBase* window)
{
    window->close();
    settle();
    mdi.ActiveBar_Click("ToolSave");
    settle();
}

class StoredTextsInBoxes : public MainWindowWalk,
                           public ::testing::WithParamInterface<StoredTextBox>
{
protected:
    // The window opened on the job, its box, and the box to leave it for.
    struct Opened
    {
        FormBase* window = nullptr;
        QLineEdit* box = nullptr;
        QLineEdit* elsewhere = nullptr;
    };
    Opened open()
    {
        Opened o;
        o.window = GetParam().open(*mdi);
        if (!o.window)
            return o;
        o.box = LineBox(o.window, GetParam().box);
        o.elsewhere = LineBox(o.window, GetParam().elsewhere);
        if (o.box)
            ShowPageOf(o.window, o.box);
        return o;
    }
};

// The box shows the stored text on one line and in the order typed; narrowed
// until it cuts the text, it names the text whole in its tooltip. Clicked into
// and left for another box without a change, the window closed and the
// project saved, the file holds the text as stored; typed into, it holds what
// the user made of the text as shown.
TEST_P(StoredTextsInBoxes, ShowOnOneLineAndWriteBackOnlyWhatTheUserEdited)
{
    const StoredTextBox& c = GetParam();
    const QString path = gvProjectsDirectory + "Stored.tlw";
    MessageScript script;
    OpenJobHolding(*mdi, path, c, kStored);
    ASSERT_FALSE(HasFatalFailure());

    Opened o = open();
    ASSERT_NE(o.box, nullptr);
    ASSERT_NE(o.elsewhere, nullptr);
    EXPECT_EQ(o.box->text(), kShown);
    const int width = o.box->width();
    o.box->setFixedWidth(40);
    EXPECT_EQ(ShowToolTip(o.box, QPoint(4, 4)).text.trimmed(), kShown);
    o.box->setFixedWidth(width);

    Click(o.box);
    ASSERT_EQ(o.box->hasFocus(), c.editable);
    Click(o.elsewhere);
    ASSERT_FALSE(o.box->hasFocus());
    CloseAndSave(*mdi, o.window);
    EXPECT_EQ(c.stored(JobSavedIn(path)), kStored) << "left as shown";
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    if (!c.editable)
        return;

    // What the user types is taken as typed.
    o = open();
    ASSERT_NE(o.box, nullptr);
    Click(o.box);
    QTest::keyClick(o.box, Qt::Key_End);
    QTest::keyClicks(o.box, QStringLiteral("!"));
    Click(o.elsewhere);
    CloseAndSave(*mdi, o.window);
    EXPECT_EQ(c.stored(JobSavedIn(path)), kShown + QLatin1Char('!')) << "edited";
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachBox, StoredTextsInBoxes, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

// A comment or a unit's notes, stored with a tab, a line break, a
// right-to-left override and a non-breaking space: its box keeps the line
// break and shows each line in the order typed; clicked into and left, the
// window closed and the project saved, the file keeps the text as stored, and
// the show after the leave leaves the box as it is, its caret too; typed
// into, it holds what the user made of the text as shown.
const QChar kNoBreak(0x00A0);
const QString kStoredLines =
    QStringLiteral("Gate\tcode\n") + QChar(0x202E) + QStringLiteral("12") + kNoBreak + "left";
const QString kShownLines = QStringLiteral("Gate code\n12") + kNoBreak + "left";

const StoredTextBox kLinesBoxes[] = {
    {"ClientComment", [](ProjectDocument& p, const QString& t) { p.GPDClientFormat.Comment = t; },
     [](const ProjectDocument& p) { return p.GPDClientFormat.Comment.trimmed(); }, OpenGeneralData,
     "txtClientComment", "txtClientName"},
    {"CoolingNotes", [](ProjectDocument& p, const QString& t) { p.CLGModelData[0].Notes = t; },
     [](const ProjectDocument& p) { return p.CLGModelData[0].Notes.trimmed(); },
     [](frmMDI& mdi) -> FormBase* {
         FormBase* detail = OpenDetail(mdi);
         if (!detail)
             return nullptr;
         ClickAndSettle(detail, "btnMiscModelData");
         return loadedWindow("frmMisModelData");
     },
     "txtCLGNotes", "txtCLGSoundLevel"},
    {"WaterHeaterNotes", [](ProjectDocument& p, const QString& t) { p.WHModelData[0].Notes = t; },
     [](const ProjectDocument& p) { return p.WHModelData[0].Notes.trimmed(); },
     [](frmMDI& mdi) { return OpenByTool(mdi, "ToolHotWater", "frmWHInfo"); }, "txtWHNotes",
     "txtPrice"},
};

class StoredLinesInBoxes : public MainWindowWalk,
                           public ::testing::WithParamInterface<StoredTextBox>
{
};

TEST_P(StoredLinesInBoxes, KeepTheirLinesInOrderAndWriteBackOnlyWhatTheUserEdited)
{
    const StoredTextBox& c = GetParam();
    const QString path = gvProjectsDirectory + "Lines.tlw";
    MessageScript script;
    OpenJobHolding(*mdi, path, c, kStoredLines);
    ASSERT_FALSE(HasFatalFailure());

    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edited" : "left as shown");
        FormBase* window = c.open(*mdi);
        ASSERT_NE(window, nullptr);
        auto* box = window->findChild<QPlainTextEdit*>(QString::fromLatin1(c.box));
        QWidget* elsewhere = LineBox(window, c.elsewhere);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(elsewhere, nullptr);
        ShowPageOf(window, box);
        // Every character as shown, the non-breaking space too, each line
        // ended by the box's paragraph separator.
        EXPECT_EQ(box->document()->toRawText(),
                  QString(kShownLines).replace(QLatin1Char('\n'), QChar::ParagraphSeparator));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        settle();
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        if (edit)
            QTest::keyClicks(box, QStringLiteral("!"));
        const int caret = box->textCursor().position();
        Click(elsewhere);
        ASSERT_FALSE(box->hasFocus());
        EXPECT_EQ(box->textCursor().position(), caret) << "the show wrote the box again";
        CloseAndSave(*mdi, window);
        EXPECT_EQ(c.stored(JobSavedIn(path)), edit ? kShownLines + QLatin1Char('!') : kStoredLines);
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachBox, StoredLinesInBoxes, ::testing::ValuesIn(kLinesBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

class StoredTextsInTheMaterialDatabase : public MainWindowWalk
{
};

// The material database's editor shows a description, category or part
// number on one line and in the order typed, whole in its tooltip where its
// column cuts it; the cell's editor gets the text as stored, and a cell left
// as it was writes nothing into the database.
TEST_F(StoredTextsInTheMaterialDatabase, ShowOnOneLineAndKeepWhatIsNotEdited)
{
    restart();
    RunOnFile(gvMaterialDatabasePath,
              QStringLiteral("UPDATE Materials SET Description = ? WHERE rowid = "
                             "(SELECT MIN(rowid) FROM Materials)"),
              {kStored});
    const QByteArray before = FileBytes(gvMaterialDatabasePath);
    MessageScript script;
    LoadMainWindow(*mdi);

    FormBase* editor = OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    auto* grid = editor->findChild<QTableView*>(QStringLiteral("GridMatDB"));
    ASSERT_NE(grid, nullptr);
    const QModelIndexList found = grid->model()->match(grid->model()->index(0, 1), Qt::EditRole,
                                                       kStored, 1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QModelIndex cell = found.front();
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), kShown);
    grid->setColumnWidth(cell.column(), 40);
    grid->scrollTo(cell);
    EXPECT_EQ(ShowToolTip(grid->viewport(), grid->visualRect(cell).center()).text.trimmed(),
              kShown);

    // The cell edited and left as it was.
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    settle();
    auto* cellEditor = grid->indexWidget(cell) ? qobject_cast<QLineEdit*>(grid->indexWidget(cell))
                                               : grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(cellEditor, nullptr);
    EXPECT_EQ(cellEditor->text(), kStored);
    QTest::keyClick(cellEditor, Qt::Key_Return);
    settle();
    ClickAndSettle(editor, "btnClose");
    EXPECT_EQ(FileBytes(gvMaterialDatabasePath), before);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

} // namespace
