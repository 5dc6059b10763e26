// A contractor takes an office building calculated in the commercial load
// program into a new project through the main window: "Import from BRANTEL"
// proposes the program's last project and shows its systems, the contractor
// keeps one target per system, imports, sees the systems in the price
// summary, saves, closes and opens the project again: everything imported is
// still there.

#include "MainWindowSession.h"
#include "PricedJob.h"
#include "ProposalOutputs.h"
#include "QStringPrinter.h"

#include "../loadimport/BrantelFixture.h"
#include "../project/ProjectTestSupport.h"

#include "../explorer/ExplorerTreeClicks.h"

#include "explorer/frmExplorer.h"
#include "foreign/DatabaseDump.h"
#include "loadimport/frmImportFromBrantel.h"
#include "project/Project.h"
#include "settings/Globals.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include <sys/resource.h>

namespace {

class CommercialImportWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        InstallBrantel(dataRoot.file("brantel"), dataRoot.file("c"), "C:\\Buildings\\Office.brn");
        office = dataRoot.file("c/Buildings/Office.brn");
        BrantelFile::office(office, 2);
    }

    QString office;
};

TEST_F(CommercialImportWalk, SystemsImportedFromAnOfficeAreKeptWithTheProject)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    ASSERT_NE(loadedWindow("frmGPD"), nullptr);
    EXPECT_TRUE(mdi->action("ToolImportFromBrantel")->isEnabled());

    mdi->ActiveBar_Click("ToolImportFromBrantel");
    settle();
    FormBase* dialog = loadedWindow("frmImportFromBrantel");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    // The project windows closed first; the dialog is a window of its own.
    EXPECT_EQ(loadedWindow("frmGPD"), nullptr);
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(dialog->parentWidget()), nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("pnlBrantelFileName")->text(), "Office.brn");
    EXPECT_EQ(dialog->findChild<QTableWidget*>("lstSystem")->rowCount(), 2);
    RenderWindow(dialog, "frmImportFromBrantel-walk.png");

    // File system 1 into system 1 only, file system 2 into system 2 only.
    for (const int k : {2, 4, 8})
        ClickAndSettle(dialog, QStringLiteral("chkSystem_%1").arg(k).toLatin1().constData());
    ClickAndSettle(dialog, "cmdImport");
    EXPECT_EQ(script.messages(),
              QStringList{"Import from Brantel Project \"Office.brn\" complete."});
    EXPECT_EQ(loadedWindow("frmImportFromBrantel"), nullptr);
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Office"));
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Dunmore Estates"));
    EXPECT_EQ(GPDCompanyFormat.Name.trimmed(), QStringLiteral("Keel Mechanical"));
    EXPECT_TRUE(CLGModelData[2].ModelNum.isBlank());

    // The price summary shows the imported systems.
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(BoxText(summary, "txtCLGModelNum").trimmed(), QStringLiteral("RT-1"));
    EXPECT_EQ(BoxText(summary, "txtHTGModelNum").trimmed(), QStringLiteral("GH-1"));
    // The file's capacities in thousands of Btuh ("24.5 MBH", "30 MBH") are
    // shown as they stand.
    EXPECT_EQ(BoxText(summary, "txtCLGCap"), QStringLiteral("24.5 MBH"));
    EXPECT_EQ(BoxText(summary, "txtHTGCap"), QStringLiteral("30.0 MBH"));
    ClickAndSettle(summary, "btnNextSystem");
    EXPECT_EQ(BoxText(summary, "txtCLGModelNum").trimmed(), QStringLiteral("RT-2"));
    EXPECT_EQ(BoxText(summary, "txtHTGModelNum").trimmed(), QStringLiteral("GH-2"));
    // The summary writes the system it shows back as it closes (its model
    // database named by its whole path).
    summary->close();
    settle();
    ASSERT_EQ(loadedWindow("frmSumModelData"), nullptr);
    const ProjectDocument imported = gvProject;

    // Closing asks to save; saved, closed and opened again, all is kept.
    SaveCloseAndReopen(*mdi, script, "Office");
    ASSERT_TRUE(gvProjectOpen);
    ExpectSameProject(gvProject, imported);
    EXPECT_EQ(CLGModelData[0].Cap, 24.5F);
    EXPECT_EQ(CLGModelData[1].Cap, 48.5F);
    EXPECT_EQ(GPDProjectFormat.DefaultDB.trimmed(), QStringLiteral("Frostel"));

    // A file handed to the import (as the explorer does) is proposed and
    // taken; the import dialog closes with the project and deletes its copy.
    const QString other = dataRoot.file("c/Buildings/Annex.brn");
    BrantelFile::office(other, 3);
    mdi->FileToOpen() = other;
    mdi->ActiveBar_Click("ToolImportFromBrantel");
    settle();
    auto* brantel = static_cast<frmImportFromBrantel*>(loadedWindow("frmImportFromBrantel"));
    ASSERT_NE(brantel, nullptr);
    EXPECT_TRUE(mdi->FileToOpen().isEmpty());
    EXPECT_EQ(brantel->BrantelFileName(), other);
    EXPECT_EQ(brantel->findChild<QTableWidget*>("lstSystem")->rowCount(), 3);
    const QString copy = brantel->CopyFileName();
    EXPECT_TRUE(QFile::exists(copy));
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_EQ(loadedWindow("frmImportFromBrantel"), nullptr);
    EXPECT_FALSE(QFile::exists(copy));
}

// A Jet file on whose table list libmdb allocates without end: the import
// and the explorer read it in the Jet reader's process, which stops at its
// memory limit; the file is refused by name, and the open project, its
// changed flag and the material database are as they were.
TEST_F(CommercialImportWalk, AJetFileThatExhaustsTheReaderIsRefusedAndNothingElseChanges)
{
    const QString reproducer = QStringLiteral(
        TALLIX_TEST_SOURCE_DIR "/../../fuzz/regressions/jet/catalog-properties-without-end.brn");
    QFile::remove(office);
    ASSERT_TRUE(QFile::copy(reproducer, office));
    const auto digest = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    };

    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    // No project window is open while the job is changed directly below.
    mdi->ActiveBar_Click("ToolCloseAllProjectWindows");
    settle();
    GPDProjectFormat.Title = QStringLiteral("Kept");
    gvProjectChanged = true;
    const ProjectDocument before = gvProject;
    const QByteArray materials = digest(gvMaterialDatabasePath);
    ASSERT_FALSE(materials.isEmpty());

    mdi->ActiveBar_Click("ToolImportFromBrantel");
    settle();
    const QString refused = QStringLiteral("The file \"%1\" could not be read.").arg(office);
    ASSERT_EQ(script.messages().size(), 1) << script.messages().join('|').toStdString();
    EXPECT_TRUE(script.messages()[0].contains(refused)) << script.messages()[0].toStdString();
    // The window that could not show the file is not left open with it.
    auto* dialog = static_cast<frmImportFromBrantel*>(loadedWindow("frmImportFromBrantel"));
    if (dialog)
        EXPECT_TRUE(dialog->BrantelFileName().isEmpty());

    // The explorer lists the file and shows its details empty.
    gvBrantelDirectory = dataRoot.file("brantel");
    gvBrantelProjectsDirectory = QFileInfo(office).absolutePath() + QLatin1Char('/');
    mdi->ActiveBar_Click("ToolProjectExplorer");
    settle();
    auto* explorer = qobject_cast<frmExplorer*>(loadedWindow("frmExplorer"));
    ASSERT_NE(explorer, nullptr);
    QTreeWidgetItem* node =
        findNode(explorer->projectTree(), {"Corvane Software", "BRANTEL Projects", "Office.brn"});
    ASSERT_NE(node, nullptr);
    clickNode(explorer->projectTree(), node);
    settle();
    QTreeWidget* details = explorer->detailsList();
    ASSERT_GE(details->topLevelItemCount(), 5);
    EXPECT_EQ(details->topLevelItem(0)->text(1), office);
    for (int row = 1; row < 5; ++row)
        EXPECT_EQ(details->topLevelItem(row)->text(1), QString()) << row;
    explorer->close();
    settle();

    EXPECT_EQ(script.messages().size(), 1) << script.messages().join('|').toStdString();
    EXPECT_TRUE(gvProjectOpen);
    EXPECT_TRUE(gvProjectChanged);
    ExpectSameProject(gvProject, before);
    EXPECT_EQ(digest(gvMaterialDatabasePath), materials);
    // Every reading process stayed within its limit.
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_GT(children.ru_maxrss, 0);
    EXPECT_LE(qint64(children.ru_maxrss) * 1024, kJetReaderMemoryBytes);
}

// An office imported into a job already priced: the units that take other
// models keep nothing of the old ones, each counts once at least, and the
// saved job's totals are those of what it holds.
TEST_F(CommercialImportWalk, ModelsImportedIntoAPricedJobCarryNothingOfTheUnitsTheyReplace)
{
    const QString job = gvProjectsDirectory + "Job.tlw";
    WritePricedJob(job);
    MessageScript script;
    ASSERT_NO_FATAL_FAILURE(OpenPricedJob(*mdi, job));
    mdi->ActiveBar_Click("ToolImportFromBrantel");
    settle();
    FormBase* dialog = loadedWindow("frmImportFromBrantel");
    ASSERT_NE(dialog, nullptr);
    for (const int k : {2, 4, 8})
        ClickAndSettle(dialog, QStringLiteral("chkSystem_%1").arg(k).toLatin1().constData());
    ClickAndSettle(dialog, "cmdImport");
    EXPECT_EQ(CLGModelData[0].ModelNum.trimmed(), "RT-1");
    EXPECT_EQ(HTGModelData[0].ModelNum.trimmed(), "GH-1");
    for (std::size_t s : {0u, 1u}) {
        EXPECT_GE(CLGModelData[s].ModelQty, 1) << s;
        EXPECT_GE(HTGModelData[s].ModelQty, 1) << s;
    }

    ASSERT_NO_FATAL_FAILURE(SaveAndReopenPricedJob(*mdi, script, job));
    ExpectNoOldUnitMarksInProposals();
}

} // namespace
