// The energy-analysis import dialog on its own: the rows it shows for a
// version 6 or 7 file and for a later file of more than six systems, the
// choices kept while scrolling and when the file changes, the file dialog,
// and what OK and Cancel do.

#include "FakeReaderComponents.h"
#include "OmberlyFixture.h"
#include "QStringPrinter.h"
#include "RecordFixture.h"

#include "energyimport/frmImportFromOmberly6or7.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "settings/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Each test starts with a version 6 or 7 file on disk that is recorded as the last one used, which
// is why a newly opened dialog already shows it. Tests open the dialog themselves, after setting
// up any reader or message script they need.
class ImportDialogTest : public RecordFixture
{
protected:
    void SetUp() override
    {
        // The open project and its changed flag are globals shared by all tests, so both are reset
        // here; otherwise an earlier import could pass for one made by this test.
        InitializeProjectData();
        gvProjectChanged = false;
        RecordWriter w = OmberlyProjectFile();
        // The system number is part of each name and model, so a check can tell where a value came
        // from: AC-6 found in system 1 proves that file system 6 was written there.
        for (int k = 1; k <= 6; ++k) {
            if (k == 3)
                continue; // a blank system
            OmberlyTestSystem system;
            system.name = QStringLiteral("Zone %1").arg(k);
            system.coolingModel = QStringLiteral("AC-%1").arg(k);
            system.heatingModel = QStringLiteral("FN-%1").arg(k);
            WriteOmberlySystem(w, k, system);
        }
        plan = save(w, "plan.omb");
        RecordOmberlyLastProject(dataRoot.file("Omberly"), dataRoot.path(), plan);
    }

    // A test may have closed the dialog already, in which case the pointer can be null. Pending
    // events are run before the project is reset.
    void TearDown() override
    {
        if (dialog)
            dialog->Unload();
        QApplication::processEvents();
        InitializeProjectData();
    }

    // The ASSERT leaves only this helper, not the calling test. Events are processed after the
    // click so that work queued by it is done before the caller checks the outcome.
    void click(const char* name)
    {
        QPushButton* button = control<QPushButton>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        button->click();
        QApplication::processEvents();
    }

    // Only the latest dialog is remembered, and TearDown unloads only that one. A test that opens
    // several must close each before opening the next.
    frmImportFromOmberly6or7* open()
    {
        dialog = new frmImportFromOmberly6or7();
        dialog->Load();
        dialog->show();
        return dialog;
    }

    // Finds a control by type and object name together. A missing one is recorded as a failure
    // under its name and comes back as null.
    template <class T> T* control(const QString& name) const
    {
        auto* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Rows count from 0 and systems from 1, and the scroll bar shifts them: row r shows system r +
    // 1 + the bar's value. With the bar at 2, row 0 shows system 3 and row 5 shows system 8.
    QCheckBox* box(int row) const
    {
        return control<QCheckBox>(QStringLiteral("chkSystem_%1").arg(row));
    }
    QComboBox* list(int row) const
    {
        return control<QComboBox>(QStringLiteral("cboImportTo_%1").arg(row));
    }
    QString text(int row) const
    {
        return control<QLineEdit>(QStringLiteral("txtSystem_%1").arg(row))->text();
    }
    // Counts rows by their check boxes, which holds as long as the form has no other QCheckBox.
    // The ticks in lstProject are item states and do not count.
    int rowCount() const { return static_cast<int>(dialog->findChildren<QCheckBox*>().size()); }
    QLineEdit* fileBox() const { return control<QLineEdit>(QStringLiteral("txtFileNameOmberly")); }
    QScrollBar* scrollBar() const { return control<QScrollBar>(QStringLiteral("vscSystem")); }
    QPushButton* ok() const { return control<QPushButton>(QStringLiteral("cmdMain_0")); }

    // A later file of eight systems, known to the fake reader.
    QString laterFile(FakeReaderComponents& fake)
    {
        // The file must exist on disk for OK to be enabled, but its systems come from the fake
        // reader, which looks them up by this path.
        const QString path = save(OmberlyProjectFile(800), "later.omb");
        FakeOmberlyFile& file = fake.omberly[path];
        for (int k = 1; k <= 8; ++k)
            file.systems.push_back({{"Name", QStringLiteral("Room %1").arg(k)},
                                    {"CoolingModel", QStringLiteral("HP-%1").arg(k)},
                                    {"HeatingModel", QStringLiteral("EH-%1").arg(k)}});
        return path;
    }

    QString plan;
    // Becomes null by itself when the dialog is deleted, so the tests can ask "dialog &&
    // dialog->isFormLoaded()" whether closing deleted it or only unloaded it.
    QPointer<frmImportFromOmberly6or7> dialog;
};

TEST(OmberlyImportChoices, DefaultTargetsGoRoundTheFiveSystems)
{
    // The target is (system - 1) % 5 + 1: system 7 gives 6 % 5 + 1 = 2, and system 10 gives 9 % 5
    // + 1 = 5, not 0.
    const std::pair<qint32, qint32> cases[] = {{1, 1}, {5, 5}, {6, 1}, {7, 2}, {10, 5}, {11, 1}};
    for (const auto& [system, target] : cases)
        EXPECT_EQ(DefaultTargetSystem(system), target) << system;
}

TEST_F(ImportDialogTest, AVersion6Or7FileShowsItsSixSystemsWithTheirDefaultTargets)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import From Omberly"));
    EXPECT_EQ(fileBox()->text(), plan);
    ASSERT_EQ(rowCount(), 6);
    EXPECT_FALSE(scrollBar()->isVisible());
    EXPECT_TRUE(ok()->isEnabled());
    auto* blocks = control<QListWidget>(QStringLiteral("lstProject"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(blocks->item(i)->checkState(), Qt::Checked);

    // A list index is the target less one. Blank system 3 gets neither a tick nor its default
    // target, hence -1 and an empty text.
    const struct
    {
        bool ticked;
        int target; // list index shown, -1 for none
        QString text;
    } rows[] = {{true, 0, "Zone 1, AC-1, FN-1"},
                {true, 1, "Zone 2, AC-2, FN-2"},
                {false, -1, ""},
                {true, 3, "Zone 4, AC-4, FN-4"},
                {true, 4, "Zone 5, AC-5, FN-5"},
                // System 6 goes round to system 1.
                {true, 0, "Zone 6, AC-6, FN-6"}};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(box(r)->text(), QString::number(r + 1));
        EXPECT_EQ(box(r)->isChecked(), rows[r].ticked);
        EXPECT_EQ(list(r)->currentIndex(), rows[r].target);
        EXPECT_EQ(text(r), rows[r].text);
    }

    // OK needs a file that exists.
    for (const QString& name : {QString(), dataRoot.file("none.omb"), dataRoot.path()}) {
        // The last of the three names is a folder: it exists but is no file, so it must be refused
        // as well. It also leaves the dialog without systems for the checks that follow.
        fileBox()->setText(name);
        EXPECT_FALSE(ok()->isEnabled()) << name.toStdString();
    }
    // A file without systems shows one row that offers nothing.
    EXPECT_EQ(rowCount(), 1);
    EXPECT_FALSE(box(0)->isEnabled());
    EXPECT_FALSE(box(0)->isChecked());
    EXPECT_EQ(list(0)->currentIndex(), -1);
}

TEST_F(ImportDialogTest, MoreThanSixSystemsScrollAndKeepTheirChoices)
{
    ScopedFakeReaderComponents components;
    const QString later = laterFile(components.fake());
    open();
    MessageScript script;
    // The answer has to be queued before the click that opens the file dialog. The script records
    // that dialog too, with its title as the text.
    script.file(later);
    click("cmdBrowse");
    ASSERT_EQ(script.shown().size(), 1U);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Select Omberly Project File"));
    EXPECT_EQ(fileBox()->text(), later);

    ASSERT_EQ(rowCount(), 6);
    EXPECT_TRUE(scrollBar()->isVisible());
    EXPECT_EQ(scrollBar()->minimum(), 0);
    // Eight systems less the six rows leave two steps.
    EXPECT_EQ(scrollBar()->maximum(), 2);
    EXPECT_EQ(text(0), QStringLiteral("Room 1, HP-1, EH-1"));
    box(1)->click(); // system 2 not to be taken
    scrollBar()->setValue(2);
    EXPECT_EQ(box(0)->text(), QStringLiteral("3"));
    EXPECT_EQ(text(5), QStringLiteral("Room 8, HP-8, EH-8"));
    EXPECT_EQ(list(5)->currentIndex(), 2); // system 8 goes round to 3
    // Index 4 is target 5. Row 5 stands for system 8 at this moment, so the choice must be stored
    // under the system and not under the row, as the last check of this block shows.
    list(5)->setCurrentIndex(4);
    EXPECT_TRUE(dialog->grab().save(TestPngDirectory() + "frmImportFromOmberly6or7.png"));
    scrollBar()->setValue(0);
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_TRUE(box(0)->isChecked());
    EXPECT_FALSE(dialog->systemChoices().chosen(2));
    EXPECT_EQ(dialog->systemChoices().target(8), 5);

    // A file of six systems shows them from system 1 without the bar.
    scrollBar()->setValue(1);
    fileBox()->setText(plan);
    EXPECT_FALSE(scrollBar()->isVisible());
    EXPECT_EQ(box(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(text(0), QStringLiteral("Zone 1, AC-1, FN-1"));
    // Typed, the file keeps the choices made so far; going back to the
    // longer file, its systems past six have none.
    fileBox()->setText(later);
    EXPECT_FALSE(dialog->systemChoices().chosen(2));
    EXPECT_FALSE(dialog->systemChoices().chosen(8));
    // A target of 0 means none.
    EXPECT_EQ(dialog->systemChoices().target(8), 0);
}

TEST_F(ImportDialogTest, OkImportsTheChoicesAndCancelNothing)
{
    // Lives through the whole test, so the check for no messages further down covers the cancelled
    // dialogs as well.
    MessageScript script;
    // Cancel, and the window's close box, import nothing.
    for (const bool closeBox : {false, true}) {
        open();
        if (closeBox)
            dialog->close();
        else
            click("cmdMain_1");
        QApplication::processEvents();
        EXPECT_FALSE(dialog && dialog->isFormLoaded());
        EXPECT_FALSE(gvProjectChanged);
        EXPECT_TRUE(CLGModelData[0].ModelNum.isBlank());
    }

    // Nothing ticked: OK imports nothing.
    open();
    auto* blocks = control<QListWidget>(QStringLiteral("lstProject"));
    // Blocks and systems are both cleared, since either kind alone would give the import something
    // to do.
    for (int i = 0; i < 3; ++i)
        blocks->item(i)->setCheckState(Qt::Unchecked);
    for (int r = 0; r < 6; ++r)
        box(r)->setChecked(false);
    click("cmdMain_0");
    EXPECT_FALSE(dialog && dialog->isFormLoaded());
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();

    // The defaults: system 6 overwrites system 1; the import says it is
    // complete.
    open();
    click("cmdMain_0");
    EXPECT_FALSE(dialog && dialog->isFormLoaded());
    EXPECT_EQ(
        script.messages(),
        QStringList{QStringLiteral("Import from Omberly Project \"%1\" complete.").arg(plan)});
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(CLGModelData[0].ModelNum.trimmed(), QStringLiteral("AC-6"));
    EXPECT_EQ(CLGModelData[1].ModelNum.trimmed(), QStringLiteral("AC-2"));
    // System 3 is blank in the file and so was never ticked, which leaves its place in the project
    // empty.
    EXPECT_TRUE(CLGModelData[2].ModelNum.isBlank());
    EXPECT_EQ(GPDClientFormat.Name.trimmed(), QStringLiteral("Ann Smith"));
}

TEST_F(ImportDialogTest, AFileThatCannotBeImportedIsSaidAndTheDialogStays)
{
    const QString later = save(OmberlyProjectFile(800), "later.omb");
    open();
    fileBox()->setText(later);
    // No reader is set up in this test, yet OK is enabled, because it asks only whether the file
    // exists. That the file cannot be read comes out at the import.
    ASSERT_TRUE(ok()->isEnabled());
    MessageScript script;
    click("cmdMain_0");
    // An ASSERT, because the checks below take the first message shown.
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.sawMessage("which is not installed"));
    EXPECT_EQ(script.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(dialog && dialog->isFormLoaded());
    EXPECT_FALSE(gvProjectChanged);
}

} // namespace
