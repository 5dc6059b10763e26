// A contractor takes a house calculated in the residential load program into
// a new project through the main window: "Import from HALVORN" proposes the
// program's last project and shows its systems, the contractor keeps one
// target per system, imports, sees the systems in the price summary, saves,
// closes and opens the project again: everything imported is still there.

#include "MainWindowSession.h"
#include "QStringPrinter.h"

#include "../loadimport/HalvornFixture.h"
#include "../project/ProjectTestSupport.h"

#include "loadimport/frmImportFromHalvorn.h"
#include "project/Project.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

QString text(QWidget* window, const char* name)
{
    auto* edit = window ? window->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(edit, nullptr) << name;
    return edit ? edit->text() : QString();
}

class ResidentialImportWalk : public MainWindowWalk
{
protected:
    void SetUp() override
    {
        MainWindowWalk::SetUp();
        InstallHalvorn(dataRoot.file("halvorn"), dataRoot.file("c"), "C:\\Jobs\\House.hlv");
        ASSERT_TRUE(houseFile(2).save(dataRoot.file("c/Jobs/House.hlv")));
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
    EXPECT_EQ(script.messages(), QStringList{"Import from Halvorn Project House.hlv complete."});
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
    EXPECT_EQ(text(summary, "txtCLGModelNum").trimmed(), QStringLiteral("AC-24"));
    EXPECT_EQ(text(summary, "txtHTGModelNum").trimmed(), QStringLiteral("FN-60"));
    EXPECT_EQ(text(summary, "txtCLGDB"), models);
    // "36,000 Btuh" and "80,000 Btuh" in the file are capacities in MBH here.
    EXPECT_EQ(text(summary, "txtCLGCap"), QStringLiteral("36.0 MBH"));
    EXPECT_EQ(text(summary, "txtHTGCap"), QStringLiteral("80.0 MBH"));
    ClickAndSettle(summary, "btnNextSystem");
    EXPECT_EQ(text(summary, "txtCLGModelNum").trimmed(), QStringLiteral("AC-30"));
    EXPECT_EQ(text(summary, "txtHTGModelNum").trimmed(), QStringLiteral("FN-80"));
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
              QStringList{"Import from Halvorn Project Smith.2024.hlv complete."});
}

} // namespace
