// A project file with a value longer than any field keeps (a title of a
// gigabyte ended the program) or with a table whose rows cannot be read (its
// footnotes came up as none, and the next save lost them) is refused wherever
// the user meets it: File > Open, the explorer's details and Import from
// TALLIX each say which table of it cannot be read, and the open project stays
// as it was. File > Open refuses a file without a table or column the save
// writes too (one without its general data opened, and every save failed).

#include "../explorer/ExplorerFixtures.h"
#include "../explorer/ExplorerTreeClicks.h"
#include "../project/ProjectTestSupport.h"
#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "ToolTipShown.h"

#include "explorer/frmExplorer.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "project/ProjectFields.h"
#include "settings/Globals.h"
#include "settings/ProgramRegistrySettings.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>

namespace {

const QString kHugeTitle = QStringLiteral("the column Title of the table GPDProjectFormat holds "
                                          "more than 16 MB, more than TALLIX keeps of any field");
const QString kLostFootnotes = QStringLiteral("the table FootNotes cannot be read: malformed JSON");
const QString kNoGeneralData = QStringLiteral("the table GPDProjectFormat is missing");
const QString kNoTitle =
    QStringLiteral("the column Title of the table GPDProjectFormat is missing");

class UnreadableProjectWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        ProgramRegistrySettings::SaveSetting("Options", "Show Tips at Startup", "0");
        const auto withFootnote = [](ProjectDocument& p) {
            p.GPDProjectFormat.Title = QStringLiteral("Smith residence");
            p.FootNotes = {{QStringLiteral("Terms"), QStringLiteral("{\\rtf1 Net 30.}")}, {}};
            p.NumOfFootnotes = 1;
        };
        WriteProjectFile(job, withFootnote);
        WriteProjectFile(huge, withFootnote);
        StoreLongValue(huge, "GPDProjectFormat", "Title", LargestProjectCell + 1);
        WriteProjectFile(lost, withFootnote);
        MakeRowsUnreadable(lost, "FootNotes");
        WriteProjectFile(noGeneral, withFootnote);
        RunOnFile(noGeneral, "DROP TABLE GPDProjectFormat");
        WriteProjectFile(noTitle, withFootnote);
        RunOnFile(noTitle, "ALTER TABLE GPDProjectFormat DROP COLUMN Title");
        MessageScript script;
        LoadMainWindow(*mdi);
        settle();
    }

    // Job.tlw, opened through the main window.
    void openJob()
    {
        mdi->FileToOpen() = job;
        mdi->mnuFileOpen_Click();
        settle();
        ASSERT_TRUE(gvProjectOpen);
        ASSERT_EQ(gvProjectFileName, job);
    }

    const QString job = gvProjectsDirectory + "Job.tlw";
    const QString huge = gvProjectsDirectory + "Huge.tlw";
    const QString lost = gvProjectsDirectory + "Lost.tlw";
    const QString noGeneral = gvProjectsDirectory + "NoGeneral.tlw";
    const QString noTitle = gvProjectsDirectory + "NoTitle.tlw";
};

void select(frmExplorer* explorer, const QStringList& path)
{
    QTreeWidget* tree = explorer->projectTree();
    QTreeWidgetItem* node = findNode(tree, path);
    ASSERT_NE(node, nullptr) << path.join('/').toStdString();
    clickNode(tree, node);
    settle();
}

QString statusText(frmExplorer* explorer)
{
    auto* panel = explorer->findChild<QLabel*>("sbStatusBarText");
    return panel ? LabelSays(panel) : QStringLiteral("<no panel>");
}

} // namespace

TEST_F(UnreadableProjectWalk, FileOpenRefusesItNamingTheTableAndTheOpenProjectStays)
{
    openJob();
    const ProjectDocument before = gvProject;
    for (const auto& [file, why] :
         {std::pair{huge, kHugeTitle}, std::pair{lost, kLostFootnotes},
          std::pair{noGeneral, kNoGeneralData}, std::pair{noTitle, kNoTitle}}) {
        SCOPED_TRACE(file.toStdString());
        MessageScript script;
        script.file(file);
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
        EXPECT_TRUE(script.messages()[0].startsWith(
            "An error occurred while trying to open your project.  The project that was open "
            "when you attempted this operation is the current project."));
        EXPECT_TRUE(script.messages()[0].endsWith(
            QStringLiteral("The file \"%1\" cannot be opened as a TALLIX project: %2.")
                .arg(file, why)))
            << script.messages()[0].toStdString();
        EXPECT_TRUE(gvProjectOpen);
        EXPECT_EQ(gvProjectFileName, job);
        ExpectSameProject(gvProject, before);
        EXPECT_EQ(mdi->windowTitle(), "Tallix - JOB.TLW");
    }
}

TEST_F(UnreadableProjectWalk, TheExplorerSaysWhichTableOfAFileCannotBeRead)
{
    MessageScript script;
    QPointer<frmExplorer> explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);

    select(explorer, projectPath("Huge.tlw"));
    EXPECT_EQ(detail(explorer, "Title:"), "");
    EXPECT_EQ(statusText(explorer), QStringLiteral("Huge.tlw cannot be read: %1.").arg(kHugeTitle));

    select(explorer, projectPath("Lost.tlw") << "Footnotes");
    EXPECT_TRUE(explorer->rows().empty());
    EXPECT_EQ(statusText(explorer), "Lost.tlw cannot be read: the table Footnotes cannot be read: "
                                    "malformed JSON.");

    select(explorer, projectPath("Job.tlw") << "Footnotes");
    ASSERT_EQ(explorer->rows().size(), 1u);
    EXPECT_EQ(explorer->rows()[0].item, "Terms");
    EXPECT_EQ(statusText(explorer), "");
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// A file's name in the explorer's status line is text, whatever it reads
// like: a name that looks like markup shows every character of it, and the
// line keeps its height.
TEST_F(UnreadableProjectWalk, TheStatusLineShowsAFileNameAsItIs)
{
    MessageScript script;
    const QString names[] = {"<b>Bold job.tlw", "<font size=7>Big job.tlw",
                             "<img src=\"x.png\">Picture job.tlw"};
    for (const QString& name : names) {
        WriteProjectFile(gvProjectsDirectory + name, [](ProjectDocument& p) {
            p.FootNotes = {{QStringLiteral("Terms"), QStringLiteral("{\\rtf1 Net 30.}")}, {}};
            p.NumOfFootnotes = 1;
        });
        MakeRowsUnreadable(gvProjectsDirectory + name, "FootNotes");
    }
    frmExplorer::RebuildAll();
    settle();
    QPointer<frmExplorer> explorer = mainExplorer();
    ASSERT_NE(explorer, nullptr);
    auto* panel = explorer->findChild<QLabel*>("sbStatusBarText");
    ASSERT_NE(panel, nullptr);
    select(explorer, projectPath("Lost.tlw") << "Footnotes");
    const int height = panel->sizeHint().height();

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        select(explorer, projectPath(name) << "Footnotes");
        const QString said =
            name + QStringLiteral(" cannot be read: the table Footnotes cannot be read: "
                                  "malformed JSON.");
        EXPECT_EQ(statusText(explorer), said);
        // What the panel shows, as a screen reader reads it off the panel.
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(panel);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(QAccessible::Name), said);
        EXPECT_EQ(panel->sizeHint().height(), height);
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

TEST_F(UnreadableProjectWalk, ImportFromTallixRefusesItNamingTheTable)
{
    openJob();
    const ProjectDocument before = gvProject;
    const QString message = QStringLiteral("This project file cannot be read: %1.");
    for (const auto& [file, why] : {std::pair{huge, kHugeTitle}, std::pair{lost, kLostFootnotes}}) {
        SCOPED_TRACE(file.toStdString());
        MessageScript script;
        mdi->ActiveBar_Click("ToolImportFromTallix");
        settle();
        FormBase* dialog = loadedWindow("frmImportFromTallix");
        ASSERT_NE(dialog, nullptr);
        script.file(file);
        ClickAndSettle(dialog, "btnSelectProject");
        EXPECT_EQ(BoxText(dialog, "txtProject"), "");
        auto* footnotes = dialog->findChild<QTableWidget*>("DBGridFootnotes");
        ASSERT_NE(footnotes, nullptr);
        EXPECT_EQ(footnotes->rowCount(), 0);
        ClickAndSettle(dialog, "btnImport");
        EXPECT_EQ(script.messages(), QStringList(2, message.arg(why)));
        EXPECT_FALSE(gvProjectChanged);
        ExpectSameProject(gvProject, before);
        ClickAndSettle(dialog, "btnCancel");
        EXPECT_EQ(loadedWindow("frmImportFromTallix"), nullptr);
    }
}

// A text longer than any field keeps in a number column is refused as one in
// a text column is, by File > Open, the import's preview and the import, and
// none of it is read on the way: the damage check, which reads the texts of
// number columns, once read a gigabyte there before the file was refused.
TEST_F(UnreadableProjectWalk, ALongTextInANumberColumnIsRefusedWithoutBeingRead)
{
    openJob();
    const ProjectDocument before = gvProject;
    const QString numbers = gvProjectsDirectory + "Numbers.tlw";
    // A long value in one row: the last of a table of five systems.
    const struct
    {
        const char* table;
        const char* column;
        qint64 row;
    } cases[] = {
        {"SystemQuotes", "ModelDealerCost", 1},
        {"ModelInfo", "CLGSalePrice", NumberOfSystems},
        {"SystemInfo", "CLGOpCostforSystem", NumberOfSystems},
    };
    for (const auto& [table, column, row] : cases) {
        SCOPED_TRACE(column);
        QFile::remove(numbers);
        WriteProjectFile(numbers, [](ProjectDocument& p) { p.ModelInfo[0].CLGSalePrice = 1200; });
        StoreLongValue(numbers, table, column, LargestProjectCell + 1, false, row);
        const QString why = QStringLiteral("the column %1 of the table %2 holds more than 16 MB, "
                                           "more than TALLIX keeps of any field")
                                .arg(QString::fromLatin1(column), QString::fromLatin1(table));
        {
            MessageScript script;
            script.file(numbers);
            const SqliteMemoryPeak peak;
            mdi->ActiveBar_Click("ToolOpen");
            settle();
            EXPECT_GT(peak.bytes(), 0);
            EXPECT_LT(peak.bytes(), LargestProjectCell);
            ASSERT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();
            EXPECT_TRUE(script.messages()[0].endsWith(
                QStringLiteral("The file \"%1\" cannot be opened as a TALLIX project: %2.")
                    .arg(numbers, why)))
                << script.messages()[0].toStdString();
            EXPECT_EQ(gvProjectFileName, job);
            ExpectSameProject(gvProject, before);
        }
        {
            MessageScript script;
            mdi->ActiveBar_Click("ToolImportFromTallix");
            settle();
            FormBase* dialog = loadedWindow("frmImportFromTallix");
            ASSERT_NE(dialog, nullptr);
            script.file(numbers);
            const SqliteMemoryPeak peak;
            ClickAndSettle(dialog, "btnSelectProject");
            ClickAndSettle(dialog, "btnImport");
            EXPECT_LT(peak.bytes(), LargestProjectCell);
            // The preview refuses the file too where it shows the column's
            // table.
            const QString message =
                QStringLiteral("This project file cannot be read: %1.").arg(why);
            ASSERT_FALSE(script.messages().isEmpty());
            for (const QString& shown : script.messages())
                EXPECT_EQ(shown, message);
            ExpectSameProject(gvProject, before);
            ClickAndSettle(dialog, "btnCancel");
        }
    }
}
