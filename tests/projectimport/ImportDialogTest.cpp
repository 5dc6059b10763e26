// The import dialog on its own: what it proposes and shows as it opens, the
// boxes that grey their previews, and a source that cannot be read.

#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include "materials/MaterialDatabase.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "projectimport/frmImportFromTallix.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "ui/ColorHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Gives each test a saved project to import from, kept apart from the open project in gvProject,
// so that a change to the open one can be told from the source.
class ImportDialogTest : public TallixTest
{
protected:
    void SetUp() override
    {
        InitializeProjectData();
        gvMaterialsLoaded = true;
        // Starts as false, so a test can tell that a refused import did not mark the project as
        // changed.
        gvProjectChanged = false;
        ProjectDocument doc;
        InitializeProjectDocument(doc);
        doc.GPDClientFormat.Name = QStringLiteral("Ann Smith");
        // The one material filled in is the single row that the preview grid is expected to show.
        doc.Materials[0].Description = QStringLiteral("Flex duct");
        doc.Materials[0].ItemQty = 2;
        source = gvProjectsDirectory + "Earlier.tlw";
        EXPECT_EQ(CreateProjectFile(source), CreateProjectResult::Created);
        EXPECT_TRUE(SaveProject(doc, source).ok);
    }

    void TearDown() override
    {
        // The dialogs go before the project data is reset, and pending events are handled in
        // between.
        Forms::unloadAll();
        QApplication::processEvents();
        InitializeProjectData();
    }

    frmImportFromTallix* open()
    {
        frmImportFromTallix* dialog = Forms::get<frmImportFromTallix>();
        dialog->show();
        return dialog;
    }

    // A missing control is reported with its name, but the test goes on and gets null back.
    template <class T> static T* control(QWidget* dialog, const char* name)
    {
        auto* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString source;
};

TEST_F(ImportDialogTest, ItProposesTheLatestRecentFileWithEveryPartTicked)
{
    // The dialog looks up the recent file as it opens, so the entry is written before that.
    gvIniFileHandler().MyWriteAppProfileString("RecentFiles", "File0", source);
    frmImportFromTallix* dialog = open();

    EXPECT_EQ(control<QLineEdit>(dialog, "txtTallixProject")->text(), source);
    EXPECT_EQ(gvImportSourcePath, source);
    // Only the start is compared: the name comes first and a semicolon parts it from what follows.
    EXPECT_TRUE(control<QLineEdit>(dialog, "txtClient")->text().startsWith("Ann Smith; "));
    EXPECT_EQ(control<QTableWidget>(dialog, "DBGridMaterials")->rowCount(), 1);
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    // The loop above would also pass with no boxes at all, so their number is checked too.
    EXPECT_EQ(dialog->findChildren<QCheckBox*>().size(), 8);

    // A box cleared greys its preview, which keeps what it shows.
    auto* grid = control<QTableWidget>(dialog, "DBGridMaterials");
    // Kept to show that the grid changes colour when greyed and gets the very same colour back.
    const QColor chosen = grid->palette().color(QPalette::Base);
    control<QCheckBox>(dialog, "chkMaterials")->click();
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_NE(grid->palette().color(QPalette::Base), chosen);
    EXPECT_EQ(grid->rowCount(), 1);
    // Clearing one box turns off its own part and leaves the others chosen.
    EXPECT_FALSE(dialog->choices().materials);
    EXPECT_TRUE(dialog->choices().labor);
    control<QCheckBox>(dialog, "chkMaterials")->click();
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->palette().color(QPalette::Base), chosen);
}

TEST_F(ImportDialogTest, WithoutASourceImportAsksForOne)
{
    // The entry names a file that was never created, so the dialog has nothing to propose and
    // leaves its boxes empty.
    gvIniFileHandler().MyWriteAppProfileString("RecentFiles", "File0",
                                               gvProjectsDirectory + "Gone.tlw");
    MessageScript script;
    frmImportFromTallix* dialog = open();
    EXPECT_TRUE(control<QLineEdit>(dialog, "txtTallixProject")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(dialog, "txtProject")->text().isEmpty());

    control<QPushButton>(dialog, "btnImport")->click();
    EXPECT_EQ(script.messages(),
              QStringList{"Please specify a filename in the TALLIX Project textbox."});
    // The refusal leaves the dialog open, so the user can still choose a file.
    EXPECT_TRUE(Forms::isLoaded<frmImportFromTallix>());
}

TEST_F(ImportDialogTest, ASourceThatIsNoProjectIsSaidOnceAndNeverImported)
{
    const QString text = gvProjectsDirectory + "Notes.tlw";
    {
        // The inner block closes the file at its end, so the text is on disk before the dialog
        // reads it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text");
    }
    // A good project is shown first, so that there is a preview to lose.
    gvIniFileHandler().MyWriteAppProfileString("RecentFiles", "File0", source);
    MessageScript script;
    frmImportFromTallix* dialog = open();
    // If this were empty already, finding it empty later would prove nothing.
    ASSERT_FALSE(control<QLineEdit>(dialog, "txtClient")->text().isEmpty());

    // The answer for the file dialog is set before the click that opens it, and once for each
    // choice.
    script.file(text);
    control<QToolButton>(dialog, "btnSelectProject")->click();
    EXPECT_EQ(script.messages(), QStringList{"This project file is corrupted and unusable."});
    // Nothing of the file shown before stands beside the new name.
    EXPECT_TRUE(control<QLineEdit>(dialog, "txtClient")->text().isEmpty());
    EXPECT_EQ(control<QTableWidget>(dialog, "DBGridMaterials")->rowCount(), 0);
    // The same file chosen again is not read again.
    script.file(text);
    control<QToolButton>(dialog, "btnSelectProject")->click();
    // Still the one message from the first choice.
    EXPECT_EQ(script.messages().size(), 1);

    // Copied before the import is tried, so that the whole open project can be compared
    // afterwards.
    const ProjectDocument before = gvProject;
    control<QPushButton>(dialog, "btnImport")->click();
    // Import has its own message for such a file, so the count goes from one to two.
    EXPECT_EQ(script.messages().last(),
              QStringLiteral("This is not a properly formatted Tallix for Windows Project File."));
    EXPECT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(Forms::isLoaded<frmImportFromTallix>());
    EXPECT_TRUE(gvProject == before);
    EXPECT_FALSE(gvProjectChanged);
}

} // namespace
