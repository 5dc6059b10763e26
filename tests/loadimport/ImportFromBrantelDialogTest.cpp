// The commercial import dialog on its own: what it proposes and shows as it
// opens, its copy of the file, files it cannot read wholly or at all, the
// Import button and the import's outcome.

#include "BrantelFixture.h"
#include "ImportDialogSupport.h"
#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "ToolTipShown.h"

#include "loadimport/ImportWorkCopy.h"
#include "loadimport/frmImportFromBrantel.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace ImportDialogSupport;

// Opens the import dialog on files written for each test and drives it by its controls and click
// handlers, then reads back its labels, rows, messages and the global project data. SetUp installs
// the program with a last project, which the dialog proposes when it is given no file. The dialog
// shows its preview through a working copy, while the Import button and the import itself go back
// to the chosen file. MessageScript answers the file dialog and records messages, so a test sets
// the answer before it triggers the selection.
class ImportFromBrantelDialog : public TallixTest
{
protected:
    void SetUp() override
    {
        InitializeProjectData();
        gvProjectChanged = false;
        const QString driveC = dataRoot.file("c");
        // The settings name the project by a Windows path on drive C, which is mapped to a folder
        // of the test. The office path below is the same file as the dialog should resolve it.
        InstallBrantel(dataRoot.file("brantel"), driveC, "C:\\Buildings\\Office.brn");
        office = driveC + "/Buildings/Office.brn";
        BrantelFile::office(office, 2);
    }

    // Dialogs go first, and settle delivers deletions that are still pending, so no dialog is left
    // alive when the project data is reset for the next test.
    void TearDown() override
    {
        Forms::unloadAll();
        settle();
        InitializeProjectData();
    }

    // Hides the helper of the same name, so the call inside has to be qualified. The empty default
    // means that no file is proposed, which makes the dialog fall back on the program's last
    // project.
    static frmImportFromBrantel* open(const QString& proposed = QString())
    {
        return ImportDialogSupport::open<frmImportFromBrantel>(proposed);
    }

    static QString fileName(QWidget* dialog)
    {
        return control<QLabel>(dialog, "pnlBrantelFileName")->text();
    }
    static int rows(QWidget* dialog)
    {
        return control<QTableWidget>(dialog, "lstSystem")->rowCount();
    }

    QString office;
};

TEST_F(ImportFromBrantelDialog, ItProposesTheProgramsLastProjectAndShowsItThroughACopy)
{
    // The bytes are read before the dialog opens, to prove at the end that previewing and closing
    // left the chosen file unaltered.
    const QByteArray original = [this] {
        QFile f(office);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    frmImportFromBrantel* dialog = open();

    EXPECT_EQ(dialog->windowTitle(),
              QStringLiteral("Import Brantel Data into Current Project File"));
    EXPECT_EQ(fileName(dialog), QStringLiteral("Office.brn"));
    EXPECT_EQ(dialog->BrantelFileName(), office);
    EXPECT_EQ(dialog->CopyFileName(), ImportWorkCopy::Folder() + "TALLIX.IMP");
    EXPECT_TRUE(QFile::exists(dialog->CopyFileName()));
    ASSERT_EQ(rows(dialog), 2);
    // Row and column count from 0, so this is the second system's entry in the second column.
    EXPECT_EQ(control<QTableWidget>(dialog, "lstSystem")->item(1, 1)->text(),
              QStringLiteral("48000"));
    EXPECT_EQ(control<QLabel>(dialog, "lblProject")->text(),
              QStringLiteral("Office; 1/5/99; Three floors; Frostel"));
    EXPECT_EQ(control<QLabel>(dialog, "lblSystemHeadings_0")->text(),
              QStringLiteral("Available System(s) from &Brantel"));
    // No remembered choices: everything ticked, the default pairs too; unlike
    // the residential dialog no column is blocked until a box is clicked.
    for (const char* name : {"chkProject", "chkClient", "chkContractor", "chkImportSystems"})
        EXPECT_TRUE(control<QCheckBox>(dialog, name)->isChecked()) << name;
    // Without remembered choices the even-numbered boxes are ticked and the odd ones are not, yet
    // all ten can be clicked.
    for (int k = 0; k < 10; ++k) {
        ASSERT_NE(systemBox(dialog, k), nullptr) << k;
        EXPECT_EQ(systemBox(dialog, k)->isChecked(), k % 2 == 0) << k;
        EXPECT_TRUE(systemBox(dialog, k)->isEnabled()) << k;
    }
    EXPECT_TRUE(importEnabled(dialog));

    // Unticking the projects' client choice is remembered; closing deletes
    // the copy and leaves the file as it was.
    control<QCheckBox>(dialog, "chkClient")->click();
    // Fetched while the dialog still exists, since the path is needed after closing has removed
    // both the dialog and the copy.
    const QString copy = dialog->CopyFileName();
    dialog->cmdClose_Click();
    settle();
    EXPECT_EQ(Forms::find<frmImportFromBrantel>(), nullptr);
    EXPECT_FALSE(QFile::exists(copy));
    QFile f(office);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
    INIFileHandler& ini = gvIniFileHandler();
    // The fallback "missing" tells a key that was never written from one stored as "0". The client
    // choice is stored as unticked and the systems choice as ticked, while ImportSystems2 is not
    // written at all.
    EXPECT_EQ(ini.MyGetAppProfileString("ImportBrantel", "Client", "missing"), "0");
    EXPECT_EQ(ini.MyGetAppProfileString("ImportBrantel", "ImportSystems", "missing"), "1");
    EXPECT_EQ(ini.MyGetAppProfileString("ImportBrantel", "ImportSystems2", "missing"), "missing");

    // A second dialog reads the stored choices back: the client box comes up unticked and the
    // contractor box, which was not clicked, stays ticked.
    dialog = open();
    EXPECT_FALSE(control<QCheckBox>(dialog, "chkClient")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, "chkContractor")->isChecked());
}

// The project, client and company read from the file show in their
// tooltips as they are: a name that reads as markup shows its characters.
TEST_F(ImportFromBrantelDialog, TheBlocksShowInTheirTooltipsAsTheyAre)
{
    QVariantMap general = OfficeGeneral();
    general["ProjectTitle"] = QStringLiteral("<img src=x width=2000>");
    general["ClientName"] = QStringLiteral("<b>Dunmore</b> & Sons");
    general["CompanyName"] = QStringLiteral("<a href=\"x\">Keel</a> Mechanical");
    BrantelFile(office).version().general(general).system(OfficeSystem(1));
    frmImportFromBrantel* dialog = open();
    for (const char* name : {"lblProject", "lblClient", "lblCompany"}) {
        SCOPED_TRACE(name);
        auto* label = control<QLabel>(dialog, name);
        ASSERT_FALSE(label->text().isEmpty());
        const ToolTipShown tip = ShowToolTip(label, QPoint(4, 4));
        EXPECT_EQ(tip.text, label->text());
        // Equal text alone does not show how a tip was drawn. Rendered as markup, the image 2000
        // wide in the title would stretch the tip, so a width below 600 shows that the characters
        // were drawn instead.
        EXPECT_LT(tip.size.width(), 600);
        EXPECT_LT(tip.size.height(), 100);
    }
    EXPECT_TRUE(control<QLabel>(dialog, "lblProject")->text().startsWith("<img src=x width=2000>"));
}

// Only the chosen file is removed, not the working copy. Box 1 starts unticked, so the click adds
// a choice and makes the dialog look again: the button goes off because the file is gone and not
// because nothing is selected.
TEST_F(ImportFromBrantelDialog, TheImportButtonDependsOnTheChosenFileItself)
{
    frmImportFromBrantel* dialog = open();
    ASSERT_TRUE(importEnabled(dialog));
    ASSERT_TRUE(QFile::remove(office));
    systemBox(dialog, 1)->click();
    EXPECT_FALSE(importEnabled(dialog));
}

TEST_F(ImportFromBrantelDialog, FilesItCannotReadWhollyOrAtAllAreSaidSo)
{
    // Without its "Version" table the systems show, the blocks do not.
    BrantelFile partial(dataRoot.file("c/Buildings/Annex.brn"));
    // The table is dropped after the data is written, so the file is a real project with one part
    // lacking. The dialog warns, shows the one system and still allows the import.
    partial.general(OfficeGeneral()).system(OfficeSystem(1)).exec("DROP TABLE Version");
    const QString junk = dataRoot.file("c/Buildings/Junk.brn");
    {
        // The inner block closes the file, so its bytes are written out before the dialog tries to
        // open it.
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }

    MessageScript script;
    frmImportFromBrantel* dialog = open();
    script.file(dataRoot.file("c/Buildings/Annex.brn"));
    dialog->cmdSelect_Click();
    // The list holds exactly one entry, which also shows that opening the dialog on the intact
    // office file gave no message.
    EXPECT_EQ(script.messages(),
              QStringList{"TALLIX cannot show all of the project, client and company data of the "
                          "Brantel project \"Annex.brn\". The table \"Version\" is missing."});
    EXPECT_EQ(fileName(dialog), QStringLiteral("Annex.brn"));
    EXPECT_EQ(rows(dialog), 1);
    EXPECT_TRUE(control<QLabel>(dialog, "lblProject")->text().isEmpty());
    EXPECT_TRUE(importEnabled(dialog));

    // A file that is no project of the program leaves the dialog without a
    // file; it goes on, and another file can be chosen.
    script.file(junk);
    dialog->cmdSelect_Click();
    EXPECT_EQ(script.messages().last(),
              QStringLiteral("The file \"Junk.brn\" is not a Brantel project file that TALLIX can "
                             "read."));
    // After an unreadable file, the earlier one is not kept: the name, the rows, both paths and
    // the Import button all go back to the state without a file.
    EXPECT_EQ(fileName(dialog), QStringLiteral("(none)"));
    EXPECT_EQ(rows(dialog), 0);
    EXPECT_TRUE(dialog->BrantelFileName().isEmpty());
    EXPECT_TRUE(dialog->CopyFileName().isEmpty());
    EXPECT_FALSE(control<QCheckBox>(dialog, "chkImportSystems")->isEnabled());
    EXPECT_FALSE(importEnabled(dialog));
    EXPECT_EQ(script.shown().back().icon, MsgIcon::Exclamation);

    // Cancel in the file dialog changes nothing.
    script.file(QString());
    // The count is taken before the cancelled selection, so that an extra message would show even
    // if it repeated the last one.
    const qsizetype shown = script.messages().size();
    dialog->cmdSelect_Click();
    EXPECT_EQ(script.messages().size(), shown);
    EXPECT_EQ(fileName(dialog), QStringLiteral("(none)"));

    script.file(office);
    dialog->cmdSelect_Click();
    EXPECT_EQ(fileName(dialog), QStringLiteral("Office.brn"));
    EXPECT_EQ(rows(dialog), 2);
    EXPECT_TRUE(importEnabled(dialog));
}

TEST_F(ImportFromBrantelDialog, CompleteIsSaidOnlyOfAnImportThatCompleted)
{
    MessageScript script;
    // The preview is made while the file is still intact, so the refusal that follows can come
    // only from the import reading the file anew.
    frmImportFromBrantel* dialog = open();
    // Spoilt after the preview: the import reads the file again and refuses.
    {
        // The inner block ends the connection before the import starts, so the change is complete
        // and the file is not held open by the test.
        auto db = Database::open(office, Database::Mode::ReadWrite);
        ASSERT_TRUE(db);
        db->exec("UPDATE GPD SET ClientFax = NULL");
    }
    control<QPushButton>(dialog, "cmdImport")->click();
    settle();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].startsWith(
        "Nothing was imported from the Brantel project \"Office.brn\". The field \"ClientFax\""));
    EXPECT_EQ(Forms::find<frmImportFromBrantel>(), dialog);
    EXPECT_FALSE(gvProjectChanged);
    // The title could be read, but it is not imported either: one refused field stops the whole
    // import, and the dialog stays open for another try.
    EXPECT_TRUE(GPDProjectFormat.Title.isBlank());

    {
        auto db = Database::open(office, Database::Mode::ReadWrite);
        db->exec("UPDATE GPD SET ClientFax = ''");
    }
    // With the NULL taken out, the same open dialog imports the file without selecting it again.
    // Success closes the dialog, sets the changed flag and deletes the working copy.
    control<QPushButton>(dialog, "cmdImport")->click();
    settle();
    EXPECT_EQ(script.messages().last(),
              QStringLiteral("Import from Brantel Project \"Office.brn\" complete."));
    EXPECT_EQ(Forms::find<frmImportFromBrantel>(), nullptr);
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Office"));
    EXPECT_EQ(CLGModelData[1].ModelNum.trimmed(), QStringLiteral("RT-2"));
    EXPECT_FALSE(QFile::exists(ImportWorkCopy::Folder() + "TALLIX.IMP"));
}

TEST_F(ImportFromBrantelDialog, PictureOfTheDialogWithAPreview)
{
    // Writes the office file again, now with three systems, before the dialog opens and reads it.
    BrantelFile::office(office, 3);
    frmImportFromBrantel* dialog = open();
    ASSERT_EQ(rows(dialog), 3);
    // Saving reports failure through its result, so the test also fails when the picture cannot be
    // written. What the picture looks like is not compared.
    EXPECT_TRUE(dialog->grab().save(TestPngDirectory() + "frmImportFromBrantel.png"));
}

} // namespace
