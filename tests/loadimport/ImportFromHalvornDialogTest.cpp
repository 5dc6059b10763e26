// The residential import dialog on its own: what it proposes and shows as it
// opens, the choices it remembers, files it cannot read, its work copy and
// its closing.

#include "HalvornFixture.h"
#include "ImportDialogSupport.h"
#include "QStringPrinter.h"
#include "RecordFixture.h"

#include "loadimport/ImportWorkCopy.h"
#include "loadimport/frmImportFromHalvorn.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace ImportDialogSupport;

// Drives the dialog through its own controls against a Halvorn installation laid out under
// dataRoot, whose last project is a saved House.hlv of two systems. Tests open it with a given
// path, or with none so that it finds the project through Halvorn's settings files. They then read
// labels, grid and system boxes, and the ImportHalvorn section where the choices are kept. A
// MessageScript collects the messages and answers the file dialogs, so it has to exist before the
// step that shows one.
class ImportFromHalvornDialog : public RecordFixture
{
protected:
    void SetUp() override
    {
        InitializeProjectData();
        gvProjectChanged = false;
        driveC = dataRoot.file("c");
        InstallHalvorn(dataRoot.file("halvorn"), driveC, "C:\\Jobs\\House.hlv");
        // The same file as C:\Jobs\House.hlv above, as it lies on disk: drive C is the folder
        // driveC, so the two paths must change together.
        house = driveC + "/Jobs/House.hlv";
        // A fatal failure here keeps the test body from running, so no test starts without its
        // project file.
        ASSERT_TRUE(houseFile(2).save(house));
    }

    void TearDown() override
    {
        // Several tests end with their dialog still open; it is closed here before the project
        // data under it is reset.
        Forms::unloadAll();
        settle();
        InitializeProjectData();
    }

    static frmImportFromHalvorn* open(const QString& proposed = QString())
    {
        return ImportDialogSupport::open<frmImportFromHalvorn>(proposed);
    }

    static QCheckBox* box(QWidget* dialog, const char* name)
    {
        return control<QCheckBox>(dialog, QString::fromLatin1(name));
    }
    static QString fileName(QWidget* dialog)
    {
        return control<QLabel>(dialog, "pnlHalvornFileName")->text();
    }
    // The default "missing" tells a key that was never written from a stored "0" or "1".
    static QString choice(const char* key)
    {
        return gvIniFileHandler().MyGetAppProfileString("ImportHalvorn", key, "missing");
    }

    QString driveC;
    QString house;
};

TEST_F(ImportFromHalvornDialog, ItProposesTheProgramsLastProjectAndShowsItThroughAWorkCopy)
{
    // Read before the dialog opens, so that the comparison at the end covers opening, previewing
    // and closing.
    const QByteArray original = [this] {
        QFile f(house);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    frmImportFromHalvorn* dialog = open();

    EXPECT_EQ(dialog->windowTitle(),
              QStringLiteral("Import Halvorn Data into Current Project File"));
    EXPECT_EQ(fileName(dialog), QStringLiteral("House.hlv"));
    EXPECT_EQ(dialog->CopyFileName(), ImportWorkCopy::Folder() + "House.hlv.~TL");
    EXPECT_TRUE(QFile::exists(dialog->CopyFileName()));
    auto* grid = control<QTableWidget>(dialog, "lstSystem");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 4)->text(), QStringLiteral("AC-30"));
    EXPECT_EQ(control<QLabel>(dialog, "lblClient")->text(),
              QStringLiteral("Ann Smith; 12 Elm Street; 555-0101"));
    // No remembered choices: everything ticked; the default pairs block the
    // other source of their columns.
    for (const char* name : {"chkProject", "chkClient", "chkContractor", "chkImportSystems"})
        EXPECT_TRUE(box(dialog, name)->isChecked()) << name;
    // Boxes run by source, five targets each: box 0 is source 1 into target 1, box 5 is source 2
    // into target 1. With two sources the defaults are boxes 0, 2, 4, 6 and 8, and each blocks the
    // box five places away, as box 0 blocks box 5.
    for (int k = 0; k < 10; ++k) {
        ASSERT_NE(systemBox(dialog, k), nullptr) << k;
        EXPECT_EQ(systemBox(dialog, k)->isChecked(), k % 2 == 0) << k;
        EXPECT_EQ(systemBox(dialog, k)->isEnabled(), k % 2 == 0) << k;
    }
    // Two sources times five targets give boxes 0 to 9.
    EXPECT_EQ(systemBox(dialog, 10), nullptr);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(control<QLabel>(dialog, QStringLiteral("lblSystem_%1").arg(c))->text(),
                  QString::number(c + 1));
    EXPECT_TRUE(importEnabled(dialog));
    // The grid's rows all show, and the dialog reaches below the grid.
    EXPECT_GE(grid->height(), grid->verticalHeader()->defaultSectionSize() * 4);
    EXPECT_GT(dialog->height(), grid->geometry().bottom());

    // Closing deletes the copy; the file itself is as it was.
    const QString copy = dialog->CopyFileName();
    // The dialog is not used after this call, which is why the copy's path was taken first.
    dialog->Unload();
    settle();
    EXPECT_FALSE(QFile::exists(copy));
    QFile f(house);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
}

TEST_F(ImportFromHalvornDialog, AFileHandedByTheMainWindowAndTheNewerSettingsFileComeFirst)
{
    const QString other = driveC + "/Jobs/Other.hlv";
    // Three systems instead of two, so the row count also tells which file was read.
    ASSERT_TRUE(houseFile(3).save(other));
    // Both settings files now exist, and the project named in Halvorn8.INI is the one proposed.
    INIFileHandler newer(dataRoot.file("halvorn/Halvorn8.INI"));
    newer.MyWriteAppProfileString("ProjectHandler", "File1", "C:\\Jobs\\Other.hlv");
    frmImportFromHalvorn* dialog = open();
    EXPECT_EQ(fileName(dialog), QStringLiteral("Other.hlv"));
    EXPECT_EQ(control<QTableWidget>(dialog, "lstSystem")->rowCount(), 3);
    dialog->Unload();
    settle();

    // A path handed over goes before the last project of either settings file.
    dialog = open(house);
    EXPECT_EQ(fileName(dialog), QStringLiteral("House.hlv"));
    dialog->Unload();
    settle();

    // A file of another kind is refused under its own name.
    const QString project = save(RecordWriter(kRecord).reserve(1), "Job.tlw");
    MessageScript script;
    dialog = open(project);
    EXPECT_EQ(
        script.messages(),
        QStringList{"The file \"Job.tlw\" is not a Halvorn project file that TALLIX can read."});
    // The refused file is not replaced by the last project from the settings.
    EXPECT_EQ(fileName(dialog), QStringLiteral("(none)"));
}

TEST_F(ImportFromHalvornDialog, TheChoicesAreRememberedFromOneOpeningToTheNext)
{
    frmImportFromHalvorn* dialog = open();
    // click() acts as the user would and emits clicked, which setChecked() does not.
    box(dialog, "chkClient")->click();
    box(dialog, "chkImportSystems")->click();
    for (int k = 0; k < 10; ++k) {
        EXPECT_FALSE(systemBox(dialog, k)->isChecked()) << k;
        EXPECT_FALSE(systemBox(dialog, k)->isEnabled()) << k;
    }
    // Esc acts as Cancel.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &esc);
    settle();
    EXPECT_EQ(Forms::find<frmImportFromHalvorn>(), nullptr);
    EXPECT_EQ(choice("Project"), QStringLiteral("1"));
    EXPECT_EQ(choice("Client"), QStringLiteral("0"));
    EXPECT_EQ(choice("Contractor"), QStringLiteral("1"));
    // The one equipment box is stored under two keys, and both must follow it.
    EXPECT_EQ(choice("ImportSystems"), QStringLiteral("0"));
    EXPECT_EQ(choice("ImportSystems2"), QStringLiteral("0"));

    dialog = open();
    EXPECT_FALSE(box(dialog, "chkClient")->isChecked());
    EXPECT_TRUE(box(dialog, "chkContractor")->isChecked());
    EXPECT_FALSE(box(dialog, "chkImportSystems")->isChecked());
    // The defaults stand ticked and free, but nothing is imported.
    EXPECT_TRUE(systemBox(dialog, 0)->isChecked());
    // Box 5 shares target 1 with the ticked box 0, yet stays free: defaults set while the
    // equipment box is unticked block nothing.
    EXPECT_TRUE(systemBox(dialog, 5)->isEnabled());
    EXPECT_TRUE(dialog->matrix().pairs().empty());
    dialog->Unload();
    settle();

    // The second key decides; a missing one reads as ticked.
    gvIniFileHandler().MyDeleteAppProfileItem("ImportHalvorn", "ImportSystems2");
    gvIniFileHandler().MyWriteAppProfileString("ImportHalvorn", "Project", "0");
    gvIniFileHandler().MyWriteAppProfileString("ImportHalvorn", "Contractor", "0");
    dialog = open();
    // ImportSystems still holds "0" here, so the tick can only come from the missing
    // ImportSystems2.
    EXPECT_TRUE(box(dialog, "chkImportSystems")->isChecked());
    EXPECT_EQ(dialog->matrix().pairs().size(), 5U);
    // Only the equipment left: unticked, nothing is left to import.
    box(dialog, "chkImportSystems")->click();
    // Project and Contractor were stored as "0" above and Client has been "0" since the first
    // closing.
    EXPECT_FALSE(importEnabled(dialog));
}

TEST_F(ImportFromHalvornDialog, WithoutAProposedFileNothingCanBeImported)
{
    INIFileHandler settings(dataRoot.file("halvorn/HALVORNW.INI"));
    // The installation has no drive E, so the last project cannot be found; the note names its
    // path and no message box appears.
    settings.MyWriteAppProfileString("ProjectHandler", "File1", "E:\\Jobs\\House.hlv");
    MessageScript script;
    frmImportFromHalvorn* dialog = open();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(fileName(dialog), QStringLiteral("(none)"));
    EXPECT_TRUE(control<QLabel>(dialog, "lblNote")->text().contains("E:\\Jobs\\House.hlv"));
    EXPECT_EQ(control<QTableWidget>(dialog, "lstSystem")->rowCount(), 0);
    // The remembered choice ticks the equipment box all the same.
    EXPECT_TRUE(box(dialog, "chkImportSystems")->isChecked());
    EXPECT_FALSE(box(dialog, "chkImportSystems")->isEnabled());
    // Without sources the matrix keeps only its first box, so box 1 does not exist.
    EXPECT_EQ(systemBox(dialog, 1), nullptr);
    EXPECT_FALSE(importEnabled(dialog));
}

TEST_F(ImportFromHalvornDialog, AFileItCannotReadIsSaidSoAndLeavesNoFile)
{
    frmImportFromHalvorn* dialog = open();
    // Kept to show that a refused file also takes the earlier file's copy with it.
    const QString firstCopy = dialog->CopyFileName();
    // A newer file without the program's reader components, then one that
    // vanished: each refused with a message.
    const QString newer = save(RecordWriter(kRecord).int16(1, 10, 0), "Newer.hlv");
    MessageScript script;
    // The answers are used in order, one for each click on cmdSelect: a refused file, a vanished
    // one, then an empty name for Cancel.
    script.file(newer);
    script.file(dataRoot.file("gone.hlv"));
    script.file(QString());
    control<QPushButton>(dialog, "cmdSelect")->click();
    EXPECT_EQ(
        script.messages(),
        QStringList{"The file \"Newer.hlv\" is not a Halvorn project file that TALLIX can read."});
    EXPECT_FALSE(QFile::exists(firstCopy));
    EXPECT_EQ(fileName(dialog), QStringLiteral("(none)"));
    EXPECT_EQ(control<QTableWidget>(dialog, "lstSystem")->rowCount(), 0);
    EXPECT_TRUE(control<QLabel>(dialog, "lblClient")->text().isEmpty());
    EXPECT_FALSE(importEnabled(dialog));
    EXPECT_TRUE(dialog->CopyFileName().isEmpty());

    control<QPushButton>(dialog, "cmdSelect")->click();
    EXPECT_TRUE(
        script.sawMessage("TALLIX cannot read the file \"" + dataRoot.file("gone.hlv") + "\""));
    // Cancel in the file dialog changes nothing.
    const qsizetype shown = script.messages().size();
    // An empty name must add no message, so the count is compared before and after.
    control<QPushButton>(dialog, "cmdSelect")->click();
    EXPECT_EQ(script.messages().size(), shown);
    EXPECT_EQ(fileName(dialog), QStringLiteral("(none)"));
    // The first thing shown was the file dialog, recorded under its title.
    EXPECT_EQ(script.shown().front().text, QStringLiteral("Select Halvorn Project File"));
}

TEST_F(ImportFromHalvornDialog, PictureOfTheDialogWithAPreview)
{
    // Overwrites the two-system file from SetUp before the dialog reads it, so the picture shows
    // three rows.
    ASSERT_TRUE(houseFile(3).save(house));
    frmImportFromHalvorn* dialog = open();
    ASSERT_EQ(control<QTableWidget>(dialog, "lstSystem")->rowCount(), 3);
    EXPECT_TRUE(dialog->grab().save(TestPngDirectory() + "frmImportFromHalvorn.png"));
}

} // namespace
