// A contractor takes a house calculated in the residential load program into
// a new project through the main window: "Import from HALVORN" proposes the
// program's last project and shows its systems, the contractor keeps one
// target per system, imports, sees the systems in the price summary, saves,
// closes and opens the project again: everything imported is still there.

#include "MainWindowSession.h"
#include "PricedJob.h"
#include "ProposalOutputs.h"
#include "QStringPrinter.h"

#include "../loadimport/HalvornFixture.h"
#include "../project/ProjectTestSupport.h"

#include "loadimport/frmImportFromHalvorn.h"
#include "project/Project.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

class ResidentialImportWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        InstallHalvorn(dataRoot.file("halvorn"), dataRoot.file("c"), "C:\\Jobs\\House.hlv");
        ASSERT_TRUE(houseFile(2).save(dataRoot.file("c/Jobs/House.hlv")));
        // The default manufacturer's model database is there.
        QDir().mkpath(gvCommonDirectory);
        QFile models(gvCommonDirectory + kManufacturer + ".mdb");
        ASSERT_TRUE(models.open(QIODevice::WriteOnly));
    }
};

TEST_F(ResidentialImportWalk, SystemsImportedFromAHouseAreKeptWithTheProject)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    ASSERT_NE(loadedWindow("frmGPD"), nullptr);

    mdi->ActiveBar_Click("ToolImportFromHalvorn");
    settle();
    FormBase* dialog = loadedWindow("frmImportFromHalvorn");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(loadedWindow("frmGPD"), nullptr);
    // A window of its own, not a child window of the main window.
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(dialog->parentWidget()), nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("pnlHalvornFileName")->text(), "House.hlv");
    EXPECT_EQ(dialog->findChild<QTableWidget*>("lstSystem")->rowCount(), 2);
    RenderWindow(dialog, "frmImportFromHalvorn-walk.png");

    // File system 1 into system 1 only, file system 2 into system 2 only.
    for (const int k : {2, 4, 8})
        ClickAndSettle(dialog, QStringLiteral("chkSystem_%1").arg(k).toLatin1().constData());
    // A window opened while the dialog is up closes before the import.
    mdi->ActiveBar_Click("ToolGPD");
    settle();
    ASSERT_NE(loadedWindow("frmGPD"), nullptr);
    ClickAndSettle(dialog, "cmdImport");
    EXPECT_EQ(script.messages(),
              QStringList{"Import from Halvorn Project \"House.hlv\" complete."});
    EXPECT_EQ(loadedWindow("frmImportFromHalvorn"), nullptr);
    EXPECT_EQ(loadedWindow("frmGPD"), nullptr);
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Smith residence"));
    EXPECT_EQ(GPDCompanyFormat.Name.trimmed(), QStringLiteral("Hale & Sons"));
    EXPECT_EQ(CLGModelData[1].ModelNum.trimmed(), QStringLiteral("AC-30"));
    EXPECT_TRUE(CLGModelData[2].ModelNum.isBlank());

    // The price summary shows the imported systems.
    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    const QString models = gvCommonDirectory + kManufacturer + ".mdb";
    EXPECT_EQ(BoxText(summary, "txtCLGModelNum").trimmed(), QStringLiteral("AC-24"));
    EXPECT_EQ(BoxText(summary, "txtHTGModelNum").trimmed(), QStringLiteral("FN-60"));
    EXPECT_EQ(BoxText(summary, "txtCLGDB"), models);
    // "36,000 Btuh" and "80,000 Btuh" in the file are capacities in MBH here.
    EXPECT_EQ(BoxText(summary, "txtCLGCap"), QStringLiteral("36.0 MBH"));
    EXPECT_EQ(BoxText(summary, "txtHTGCap"), QStringLiteral("80.0 MBH"));
    ClickAndSettle(summary, "btnNextSystem");
    EXPECT_EQ(BoxText(summary, "txtCLGModelNum").trimmed(), QStringLiteral("AC-30"));
    EXPECT_EQ(BoxText(summary, "txtHTGModelNum").trimmed(), QStringLiteral("FN-80"));
    const ProjectDocument imported = gvProject;

    // Closing asks to save; saved, closed and opened again, all is kept.
    SaveCloseAndReopen(*mdi, script, "Smith");
    ASSERT_TRUE(gvProjectOpen);
    ExpectSameProject(gvProject, imported);
    EXPECT_EQ(CLGModelData[0].DB.trimmed(), models);
    EXPECT_EQ(CLGModelData[0].Cap, 36.0F);
    EXPECT_EQ(HTGModelData[1].Cap, 80.0F);

    // A file handed to the import (as the explorer does) is proposed and
    // taken; the import dialog closes with the project.
    mdi->FileToOpen() = dataRoot.file("c/Jobs/House.hlv");
    mdi->ActiveBar_Click("ToolImportFromHalvorn");
    settle();
    dialog = loadedWindow("frmImportFromHalvorn");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(mdi->FileToOpen().isEmpty());
    const QString copy = static_cast<frmImportFromHalvorn*>(dialog)->CopyFileName();
    EXPECT_TRUE(QFile::exists(copy));
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_EQ(loadedWindow("frmImportFromHalvorn"), nullptr);
    EXPECT_FALSE(QFile::exists(copy));
}

// A house saved under a name with a dot of its own beside a house of the
// name before that dot: the dialog and its message name the file imported,
// not the other one.
TEST_F(ResidentialImportWalk, TheFileImportedIsTheFileNamed)
{
    ASSERT_TRUE(houseFile(3).save(dataRoot.file("c/Jobs/Smith.2024.hlv")));
    ASSERT_TRUE(houseFile(1).save(dataRoot.file("c/Jobs/Smith.hlv")));
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    mdi->ActiveBar_Click("ToolImportFromHalvorn");
    settle();
    FormBase* dialog = loadedWindow("frmImportFromHalvorn");
    ASSERT_NE(dialog, nullptr);
    script.file(dataRoot.file("c/Jobs/Smith.2024.hlv"));
    ClickAndSettle(dialog, "cmdSelect");
    EXPECT_EQ(dialog->findChild<QLabel*>("pnlHalvornFileName")->text(), "Smith.2024.hlv");
    EXPECT_EQ(dialog->findChild<QTableWidget*>("lstSystem")->rowCount(), 3);
    ClickAndSettle(dialog, "cmdImport");
    EXPECT_EQ(script.messages(),
              QStringList{"Import from Halvorn Project \"Smith.2024.hlv\" complete."});
}

// Houses imported into a job that is already priced: each unit that takes
// another model starts empty, as choosing that model would, so the customer's
// documents print the new models with none of the old units' prices or data;
// every unit with a model counts once at least; the saved job's totals are
// those of what it holds. The default maker's model database, which the
// house names, is not on this computer: the job keeps its own.
TEST_F(ResidentialImportWalk, ModelsImportedIntoAPricedJobCarryNothingOfTheUnitsTheyReplace)
{
    ASSERT_TRUE(QFile::remove(gvCommonDirectory + kManufacturer + ".mdb"));
    // Print flags of the load program other than 0 and -1 ("print" all the
    // same): stored as 1, which every reader of the project takes alike.
    RecordWriter house = houseFile(2);
    house.int16(2, 330, -32768).int16(3, 852, 5);
    ASSERT_TRUE(house.save(dataRoot.file("c/Jobs/House.hlv")));
    const QString job = gvProjectsDirectory + "Job.tlw";
    WritePricedJob(job);
    MessageScript script;
    ASSERT_NO_FATAL_FAILURE(OpenPricedJob(*mdi, job));

    mdi->ActiveBar_Click("ToolImportFromHalvorn");
    settle();
    FormBase* dialog = loadedWindow("frmImportFromHalvorn");
    ASSERT_NE(dialog, nullptr);
    for (const int k : {2, 4, 8})
        ClickAndSettle(dialog, QStringLiteral("chkSystem_%1").arg(k).toLatin1().constData());
    ClickAndSettle(dialog, "cmdImport");
    EXPECT_EQ(script.messages(),
              QStringList{"Import from Halvorn Project \"House.hlv\" complete."});

    const CLGModelRec& cooling = CLGModelData[0];
    const HTGModelRec& heating = HTGModelData[0];
    EXPECT_EQ(cooling.ModelNum.trimmed(), "AC-24");
    EXPECT_EQ(heating.ModelNum.trimmed(), "FN-60");
    for (const auto& [field, value] :
         {std::pair{"cooling Coil", cooling.Coil.trimmed()},
          std::pair{"cooling Electrical", cooling.Electrical.trimmed()},
          std::pair{"cooling AirHandler", cooling.AirHandler.trimmed()},
          std::pair{"heating WarrantyOnHeatExchanger", heating.WarrantyOnHeatExchanger.trimmed()},
          std::pair{"cooling sizes", QString::number(cooling.Height + cooling.Weight)},
          std::pair{"prices",
                    QString::number(ModelInfo[0].CLGSalePrice + ModelInfo[0].CLGLDPrice +
                                    ModelInfo[0].CLGModelDealerOverride +
                                    ModelInfo[0].HTGSalePrice + ModelInfo[0].HTGModelDealerCost)}})
        EXPECT_TRUE(value.isEmpty() || value == "0") << field << ": " << value.toStdString();
    for (std::size_t s : {0u, 1u}) {
        EXPECT_EQ(CLGModelData[s].ModelQty, 1) << s;
        EXPECT_EQ(HTGModelData[s].ModelQty, 1) << s;
    }
    EXPECT_EQ(cooling.DB.trimmed(), PricedJobModels());
    EXPECT_EQ(heating.DB.trimmed(), PricedJobModels());
    EXPECT_EQ(GPDProjectFormat.DefaultDB.trimmed(), PricedJobModels());

    ASSERT_NO_FATAL_FAILURE(SaveAndReopenPricedJob(*mdi, script, job));
    EXPECT_EQ(GPDProjectFormat.ProjectPrintComment, 1);
    EXPECT_EQ(GPDCompanyFormat.CompanyPrintComment, 1);
    ExpectNoOldUnitMarksInProposals();
}

// The load program's last project recorded on a drive the drive table does
// not map, or on a network path: the dialog's note says which it is.
TEST_F(ResidentialImportWalk, TheNoteNamesWhereTheLastProjectLies)
{
    const struct
    {
        const char* recorded;
        const char* note;
    } cases[] = {
        {"E:\\Jobs\\House.hlv", "Halvorn's last project \"E:\\Jobs\\House.hlv\" lies on a drive "
                                "that the \"Drives\" section of WIN.INI does not map to a folder."},
        {"\\\\office\\jobs\\House.hlv",
         "Halvorn's last project \"\\\\office\\jobs\\House.hlv\" lies on a network path, which "
         "cannot be opened from here."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded);
        InstallHalvorn(dataRoot.file("halvorn"), dataRoot.file("c"), c.recorded);
        MessageScript script;
        mdi->ActiveBar_Click("ToolNew");
        settle();
        mdi->ActiveBar_Click("ToolImportFromHalvorn");
        settle();
        FormBase* dialog = loadedWindow("frmImportFromHalvorn");
        ASSERT_NE(dialog, nullptr);
        auto* note = dialog->findChild<QLabel*>("lblNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), c.note);
        dialog->close();
        settle();
        mdi->ActiveBar_Click("ToolClose");
        settle();
    }
}

} // namespace
