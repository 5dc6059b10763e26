/*
 * Drives the labour costs window, the two list editors and the list manager as real windows, over
 * a copy of the price database and a newly started project. A test opens a window through a global
 * function, finds it with Forms::find, types or calls its handlers, and then checks the boxes, the
 * global data or what was stored. The windows share globals such as Labor, SystemQuotes and the
 * loaded flags, so a test starts from a new project and ends by unloading the windows. Events are
 * processed after many steps, so that queued work is done before the checks.
 */
#include "labor/LaborGridWidget.h"
#include "labor/frmLaborCosts.h"
#include "labor/frmLaborList.h"
#include "labor/frmListAddDelete.h"
#include "labor/frmMatList.h"

#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"
#include "materials/NamedLists.h"
#include "materialwindows/MaterialGrid.h"
#include "materialwindows/MaterialSelection.h"
#include "materialwindows/frmMatCosts.h"
#include "platform/MessageService.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"
#include "values/Values.h"

#include "../materialwindows/MaterialTestSupport.h"
#include "TestEnvironment.h"
#include "UserTyping.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class LaborWindowsTest : public TallixTest
{
protected:
    void SetUp() override
    {
        // Several tests insert rows, save lists or drop a table, so each works on its own copy.
        // Here the material and price databases are the same file; useMaterials later points only
        // the material path elsewhere.
        gvMaterialDatabasePath = PriceDatabasePath();
        ASSERT_TRUE(CopyShippedFile("tallix.mdb", gvMaterialDatabasePath));
        ResetMaterialDatabase();
        gvListManagerCaller.clear();
        ASSERT_TRUE(StartNewProject(dataRoot.file("working.tlw")));
        // Set after the new project is started, so nothing in that start can replace it. Figures
        // in the tests rest on it, such as 3 hours x 40 = $120.00.
        GPDProjectFormat.LaborRate = 40.0F;
    }

    void TearDown() override
    {
        MessageScript quiet; // questions of windows still open answer No
        quiet.answer(MsgResult::No);
        UnloadProjectWindows();
        // Runs while quiet still exists, so a question that comes up late is answered as well.
        QApplication::processEvents();
    }

    // A missing child is reported by name and comes back as null. EXPECT is used because the
    // ASSERT macros return without a value and so compile only in void functions.
    template <class T> T* child(QWidget* window, const QString& name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(nullptr, found) << name.toStdString();
        return found;
    }

    void click(QWidget* window, const QString& name)
    {
        QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Counts stored rows on a connection of its own, so only what reached the file is seen. Stored
    // names are trimmed in the query but list is not, so pass it without outer blanks. The table
    // name goes in by arg because SQL cannot bind an identifier. -1 means the query gave no row,
    // which no expected count can match.
    int rowsOf(const QString& table, const QString& list)
    {
        auto db = Database::open(PriceDatabasePath(), Database::Mode::ReadOnly);
        QSqlQuery q = db->query(
            QStringLiteral("SELECT count(*) FROM [%1] WHERE trim([List Name]) = ?").arg(table),
            {list});
        return q.next() ? q.value(0).toInt() : -1;
    }

    // A material database of n materials, in use.
    void useMaterials(int n)
    {
        // The count is part of the file name, so a test may call this twice, as with 14 and 15,
        // and get two databases.
        const QString path = dataRoot.file(QString("m%1.mdb").arg(n));
        ASSERT_TRUE(CreateMaterialDatabase(path));
        auto db = Database::open(path, Database::Mode::ReadWrite);
        // Two digits keep the names in number order when sorted as text: Part 02 before Part 10.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(db->exec("INSERT INTO Materials VALUES (?, 2, 3, 'P', 'C')",
                                 {QString("Part %1").arg(i, 2, 10, QLatin1Char('0'))}));
        // Switched last: a failed ASSERT above returns early and leaves the former database in
        // use.
        gvMaterialDatabasePath = path;
    }
};

} // namespace

TEST_F(LaborWindowsTest, LaborCostsKeepTheLinesAndSumThemWhenClosed)
{
    Labor[1].QtyHrs = 2.0F;
    Labor[1].LaborDescription = QStringLiteral("Start-up");
    Labor[1].LaborPerHour = 50.0F;
    Labor[1].LaborPrice = 150.0F;
    ShowLaborCosts();
    QApplication::processEvents();
    auto* window = Forms::find<frmLaborCosts>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(gvLaborCostsLoaded);
    LaborGridWidget* grid = window->gridWidget();
    EXPECT_EQ(grid->field(0, LaborField::LaborPerHour)->text(), "$40.00");
    EXPECT_EQ(grid->field(1, LaborField::LaborCost)->text(), "$100.00");
    EXPECT_EQ(grid->field(1, LaborField::GrossMargin)->text(), "33.3");

    // Typed into the first line with the keyboard.
    QLineEdit* hours = grid->field(0, LaborField::QtyHrs);
    hours->setFocus();
    QTest::keyClicks(hours, "3");
    QTest::keyClick(hours, Qt::Key_Return); // on to the description
    EXPECT_TRUE(grid->field(0, LaborField::LaborDesc)->hasFocus());
    EXPECT_EQ(grid->field(0, LaborField::LaborCost)->text(), "$120.00");
    QTest::keyClicks(grid->field(0, LaborField::LaborDesc), "Duct work");

    // A list read while lines have hours asks first; No keeps them.
    MessageScript script;
    script.answer(MsgResult::No);
    window->ComboSelectList_Click("Furnace Replacement");
    EXPECT_EQ(script.messages().value(0),
              "Selecting a Labor list will overwrite all of your current labor entries.  Are you "
              "sure you want to do this?");
    EXPECT_EQ(grid->field(0, LaborField::LaborDesc)->text(), "Duct work");

    // Saves a picture to look at; the result of save is not checked, so a picture that cannot be
    // written fails nothing.
    window->grab().save(TestPngDirectory() + "frmLaborCosts.png");
    // The column headings stand apart and each shows its whole text.
    QList<QLabel*> headings;
    for (const char* name : {"lblQtyHrs", "lblLaborDesc", "lblLaborPerHour", "lblLaborCost",
                             "lblLaborGrossMargin", "lblLaborPriceMarkup", "lblLaborPrice"}) {
        auto* heading = grid->findChild<QLabel*>(QLatin1String(name));
        ASSERT_TRUE(heading) << name;
        // heightForWidth is the height the wrapped text needs at this width; if the label has
        // less, words are cut off.
        EXPECT_LE(heading->heightForWidth(heading->width()), heading->height()) << name;
        for (QLabel* before : std::as_const(headings))
            EXPECT_FALSE(before->geometry().intersects(heading->geometry())) << name;
        headings << heading;
    }
    // Money and percentages show whole in every line.
    const std::pair<LaborField, const char*> figures[] = {
        {LaborField::LaborPerHour, "$99,999,999.99"}, {LaborField::LaborCost, "$99,999,999.99"},
        {LaborField::GrossMargin, "-999.9"},          {LaborField::PriceMarkup, "-999.9"},
        {LaborField::LaborPrice, "$99,999,999.99"},
    };
    for (const auto& [field, widest] : figures)
        for (int k : {0, kLaborLines - 1})
            EXPECT_TRUE(ShowsWhole(grid->field(k, field), QString::fromLatin1(widest)));
    // Hours typed and never left still give their line its cost when the
    // window is closed by its frame.
    QLineEdit* third = grid->field(2, LaborField::QtyHrs);
    third->setFocus();
    QTest::keyClicks(third, "5");
    window->close();
    QApplication::processEvents();
    EXPECT_FALSE(gvLaborCostsLoaded);
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(Labor[0].LaborDescription.trimmed(), "Duct work");
    EXPECT_EQ(Labor[0].LaborCost, 120.0F);
    EXPECT_EQ(Labor[2].LaborCost, 200.0F);
    EXPECT_EQ(SystemQuotes.LaborDealerCost, 420.0F);
    EXPECT_EQ(SystemQuotes.LaborDealerOverride, 420.0F);
    EXPECT_EQ(SystemQuotes.LaborSalePrice, 470.0F);
    EXPECT_EQ(SystemQuotes.LaborLDPrice, 420.0F);
    ProjectDocument saved;
    InitializeProjectDocument(saved);
    ASSERT_TRUE(LoadProject(saved, gvWorkingFileName));
    EXPECT_EQ(saved.Labor[0].LaborDescription.trimmed(), "Duct work");
}

TEST_F(LaborWindowsTest, ALabourListFillsTheLinesOnlyWhenItCanBeRead)
{
    ShowLaborCosts();
    auto* window = Forms::find<frmLaborCosts>();
    MessageScript script;
    window->ComboSelectList_Click("Furnace Replacement"); // no hours yet: no question
    EXPECT_TRUE(script.shown().empty());
    LaborGridWidget* grid = window->gridWidget();
    EXPECT_FALSE(grid->field(0, LaborField::LaborDesc)->text().isEmpty());
    EXPECT_FALSE(grid->field(6, LaborField::LaborDesc)->text().isEmpty());
    EXPECT_TRUE(grid->field(7, LaborField::LaborDesc)->text().isEmpty());
    const QString first = grid->field(0, LaborField::LaborDesc)->text();

    {
        // The block ends this connection before the window reads the file again.
        auto db = Database::open(PriceDatabasePath(), Database::Mode::ReadWrite);
        ASSERT_TRUE(db->exec("DROP TABLE [Labor Lists]"));
    }
    // Yes lets the read go ahead if the window asks about overwriting the lines the first list
    // filled. The failed read must then leave those lines as they are.
    script.answer(MsgResult::Yes);
    window->ComboSelectList_Click("Split System Installation");
    EXPECT_TRUE(script.sawMessage("The labor lists of the price database "));
    EXPECT_FALSE(script.sawMessage("Error: "));
    EXPECT_EQ(grid->field(0, LaborField::LaborDesc)->text(), first);
}

TEST_F(LaborWindowsTest, TheSeparatorAndNoneAreNoLists)
{
    ShowLaborCosts();
    auto* window = Forms::find<frmLaborCosts>();
    LaborGridWidget* grid = window->gridWidget();
    // A real list comes first, so there are lines that a wrong read would replace.
    window->ComboSelectList_Click("Furnace Replacement");
    const QString first = grid->field(0, LaborField::LaborDesc)->text();
    ASSERT_FALSE(first.isEmpty());
    for (const char* entry : {"-------------------------", "(None)"}) {
        MessageScript script;
        // With Yes ready, an entry taken for a list would go through and change the lines; the
        // test wants no question at all.
        script.answer(MsgResult::Yes);
        window->ComboSelectList_Click(entry);
        EXPECT_TRUE(script.shown().empty()) << entry;
        EXPECT_EQ(grid->field(0, LaborField::LaborDesc)->text(), first) << entry;
    }
}

TEST_F(LaborWindowsTest, TheListManagerListsEachNameOnceInCodeOrder)
{
    {
        auto db = Database::open(PriceDatabasePath(), Database::Mode::ReadWrite);
        // Three of these trim to the same Attic and must become one entry. Code order puts
        // capitals before small letters, so attic run comes after Zone.
        for (const char* name : {"  Attic", "Attic  ", "attic run", "Zone", "Attic"})
            ASSERT_TRUE(db->exec("INSERT INTO [Labor Lists] VALUES (?, 1, 'x', 40, 0, 0, 40)",
                                 {QString::fromLatin1(name)}));
    }
    OpenListManager(ListKind::Labor, QString());
    auto* manager = Forms::find<frmListAddDelete>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->windowTitle(), "Add/Edit/Delete Labor List");
    QStringList items;
    for (int i = 0; i < manager->comboLists()->count(); ++i)
        items << manager->comboLists()->itemText(i);
    EXPECT_EQ(items, (QStringList{"Attic", "Furnace Replacement", "Split System Installation",
                                  "Zone", "attic run"}));
    // The box shows (None) although it is not among the items compared above.
    EXPECT_EQ(manager->comboLists()->currentText(), "(None)");
    manager->grab().save(TestPngDirectory() + "frmListAddDelete.png");

    MessageScript script;
    manager->btnDeleteMaterialList_Click(); // "(None)": nothing
    EXPECT_EQ(rowsOf("Labor Lists", "Attic"), 3);
    // Outer blanks in the typed name do not matter: all three stored spellings go in one deletion,
    // without a question, and the five entries become four.
    manager->comboLists()->setCurrentText(" Attic ");
    manager->btnDeleteMaterialList_Click();
    EXPECT_EQ(rowsOf("Labor Lists", "Attic"), 0);
    EXPECT_EQ(manager->comboLists()->count(), 4);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(LaborWindowsTest, ALabourListIsAddedSavedAndOfferedAtOnce)
{
    ShowLaborCosts();
    OpenListManager(ListKind::Labor, QStringLiteral("frmLaborCosts"));
    auto* manager = Forms::find<frmListAddDelete>();
    MessageScript script;
    script.input(QStringLiteral("  Heat pump service "));
    manager->btnAddMaterialList_Click();
    QApplication::processEvents();
    auto* editor = Forms::find<frmLaborList>();
    ASSERT_TRUE(editor && gvLaborListLoaded);
    // The editor takes the list manager's place; the manager comes back when the editor closes.
    EXPECT_FALSE(gvListAddDeleteLoaded);
    EXPECT_EQ(editor->listName(), "  Heat pump service ");

    LaborGridWidget* grid = editor->gridWidget();
    QLineEdit* hours = grid->field(0, LaborField::QtyHrs);
    hours->setFocus();
    QTest::keyClicks(hours, "2");
    QTest::keyClick(hours, Qt::Key_Tab);
    QTest::keyClicks(grid->field(0, LaborField::LaborDesc), "Coil cleaning");
    EXPECT_FALSE(editor->listSaved());
    EXPECT_FALSE(gvProjectChanged); // list keys never mark the project

    // Yes with a blank name keeps the editor open and saves nothing.
    editor->setListName(QStringLiteral("   "));
    // Yes asks for a save, the save refuses the blank name, and the refused save must also stop
    // the close, or the typed lines would be lost.
    script.answer(MsgResult::Yes);
    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(script.sawMessage("Please specify a List name."));
    EXPECT_TRUE(gvLaborListLoaded);

    editor->setListName(QStringLiteral("(None)"));
    // (None) stands for no list in the manager, so the editor must not store one under that name.
    EXPECT_FALSE(editor->btnSaveList_Click());
    editor->setListName(QStringLiteral(" Heat pump service"));
    EXPECT_TRUE(editor->btnSaveList_Click());
    EXPECT_EQ(rowsOf("Labor Lists", "Heat pump service"), 1);
    editor->close();
    QApplication::processEvents();
    EXPECT_FALSE(gvLaborListLoaded);
    // The list manager is back in labour mode, and the labour costs window
    // offers the new list.
    ASSERT_TRUE(gvListAddDeleteLoaded);
    auto* costs = Forms::find<frmLaborCosts>();
    auto* combo = child<QComboBox>(costs, "ComboSelectList");
    // findText gives -1 when nothing matches and by default wants the exact text, so the name is
    // offered without its outer blanks.
    EXPECT_GE(combo->findText("Heat pump service"), 0);
}

TEST_F(LaborWindowsTest, TheMaterialListEditorNeedsFifteenMaterials)
{
    useMaterials(14);
    MessageScript script;
    OpenListManager(ListKind::Material, QString());
    auto* manager = Forms::find<frmListAddDelete>();
    script.input(QStringLiteral("Rooftop"));
    manager->btnAddMaterialList_Click();
    QApplication::processEvents();
    EXPECT_TRUE(script.sawMessage("You must have at least 15 materials"));
    EXPECT_FALSE(gvMatListLoaded);
    // The form may exist without being shown, so both no form and a hidden one count as not
    // opened.
    EXPECT_EQ(Forms::find<frmMatList>() == nullptr || !Forms::find<frmMatList>()->isVisible(),
              true);
    EXPECT_TRUE(gvListAddDeleteLoaded); // the list manager stays

    useMaterials(15);
    script.input(QStringLiteral("Rooftop"));
    Forms::find<frmListAddDelete>()->btnAddMaterialList_Click();
    QApplication::processEvents();
    auto* editor = Forms::find<frmMatList>();
    ASSERT_TRUE(editor && gvMatListLoaded);
    EXPECT_EQ(editor->page().scrollMax(), 0);
    EXPECT_EQ(editor->windowTitle(),
              "Edit/Add Material List - Viewing All Materials and Accessories - 15 Materials");
}

TEST_F(LaborWindowsTest, AListEditsItsOwnCopyAndAViewsEditsReachTheList)
{
    // The selection window holds a selection of the project.
    ASSERT_TRUE(OpenMaterialCosts());
    auto* selection = Forms::find<frmMatCosts>();
    selection->page().editText(2, MatField::ItemQty, "5");
    // Puts the 5 into the records before they are copied for the comparison at the end.
    selection->page().StorePage();
    const std::vector<MaterialRec> recordsBefore = MaterialDatabaseRecords;

    OpenListManager(ListKind::Material, QStringLiteral("frmMatCosts"));
    auto* manager = Forms::find<frmListAddDelete>();
    manager->comboLists()->setCurrentText("Split System Changeout");
    manager->btnEditMaterialsInList_Click();
    QApplication::processEvents();
    auto* editor = Forms::find<frmMatList>();
    ASSERT_TRUE(editor && gvMatListLoaded);
    MaterialPage& page = editor->page();
    // The view holds only the 12 selected lines, so edits go by position in the view and have to
    // find their way back to the full list.
    page.ShowView(MatView::SelectedBoth);
    EXPECT_EQ(page.filteredCount(), 12);
    page.editText(0, MatField::ItemQty, "7");
    page.leave(0, MatField::ItemQty);
    // A quantity of 0 takes the line out of the list, so 12 - 1 = 11 are saved.
    page.editText(1, MatField::ItemQty, "0");
    page.leave(1, MatField::ItemQty);
    // Taken before the save, which switches the page back to all materials.
    const QString first = page.filtered(0).Description.trimmed();
    editor->grab().save(TestPngDirectory() + "frmMatList.png");
    EXPECT_TRUE(editor->btnSaveAssembly_Click());
    EXPECT_TRUE(page.viewingAll());

    std::vector<MaterialRec> lines;
    ASSERT_TRUE(ReadMaterialList(gvMaterialDatabasePath, "Split System Changeout", lines));
    ASSERT_EQ(lines.size(), 11U);
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const MaterialRec& line) {
        return line.Description.trimmed() == first;
    });
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(it->ItemQty, 7);

    editor->close();
    QApplication::processEvents();
    // The selection window's records were never touched by the list.
    EXPECT_EQ(MaterialDatabaseRecords, recordsBefore);
    EXPECT_TRUE(gvMaterialsLoaded);
    Forms::find<frmListAddDelete>()->close();
    QApplication::processEvents();
    EXPECT_TRUE(selection->isVisible());
}

TEST_F(LaborWindowsTest, AListSavedFromAViewKeepsLinesThatShareTheirFirst22Characters)
{
    // Fifteen materials, two of which read "Black Fitting Coupling" in the
    // 22 characters a line keeps.
    useMaterials(13);
    {
        auto db = Database::open(gvMaterialDatabasePath, Database::Mode::ReadWrite);
        // Only the ends of the descriptions, the prices and the part numbers differ, so a save
        // that matched lines by the kept 22 characters would confuse the two.
        ASSERT_TRUE(db->exec("INSERT INTO Materials VALUES (?, 2.4, 3, 'GP-1', 'C')",
                             {QStringLiteral("Black Fitting Coupling 1\"")}));
        ASSERT_TRUE(db->exec("INSERT INTO Materials VALUES (?, 1.75, 2.25, 'GP-34', 'C')",
                             {QStringLiteral("Black Fitting Coupling 3/4\"")}));
    }
    MessageScript script;
    OpenListManager(ListKind::Material, QString());
    script.input(QStringLiteral("Gas Line"));
    Forms::find<frmListAddDelete>()->btnAddMaterialList_Click();
    QApplication::processEvents();
    auto* editor = Forms::find<frmMatList>();
    ASSERT_TRUE(editor && gvMatListLoaded);
    MaterialPage& page = editor->page();
    // Sorted by description: the two fittings come first.
    ASSERT_EQ(page.row(0)[MatField::PartNum].trimmed(), "GP-1");
    ASSERT_EQ(page.row(1)[MatField::PartNum].trimmed(), "GP-34");
    page.editText(0, MatField::ItemQty, "2");
    page.leave(0, MatField::ItemQty);
    page.editText(1, MatField::ItemQty, "3");
    page.leave(1, MatField::ItemQty);
    page.setAccessory(1, 1);
    // Hides the first fitting, as only the second is an accessory. The save from here must still
    // write both, each with its own quantity.
    page.ShowView(MatView::SelectedAccessories);
    ASSERT_EQ(page.filteredCount(), 1);
    EXPECT_TRUE(editor->btnSaveAssembly_Click());

    std::vector<MaterialRec> lines;
    ASSERT_TRUE(ReadMaterialList(gvMaterialDatabasePath, "Gas Line", lines));
    ASSERT_EQ(lines.size(), 2U);
    // Ordered by part number, since the kept descriptions are the same; GP-1 comes before GP-34.
    std::sort(lines.begin(), lines.end(), [](const MaterialRec& a, const MaterialRec& b) {
        return a.PartNumber.trimmed() < b.PartNumber.trimmed();
    });
    EXPECT_EQ(lines[0].PartNumber.trimmed(), "GP-1");
    EXPECT_EQ(lines[0].ItemQty, 2);
    EXPECT_EQ(lines[0].Accessory, 0);
    EXPECT_EQ(lines[1].PartNumber.trimmed(), "GP-34");
    EXPECT_EQ(lines[1].ItemQty, 3);
    EXPECT_EQ(lines[1].Accessory, 1);
}

TEST_F(LaborWindowsTest, ClosingTheProjectsWindowsKeepsWhatWasTyped)
{
    // What the main window does before it closes, opens or creates a project.
    ASSERT_TRUE(OpenMaterialCosts());
    ShowLaborCosts();
    QApplication::processEvents();
    // Typed and left, each box was the job's as it was left; the box typed
    // last is still the user's.
    const auto type = [](QLineEdit* edit, const char* keys, bool left) {
        // With left false the box is never left, so its text must be taken over when the window
        // closes.
        TypeIntoBox(edit, QString::fromLatin1(keys), left);
    };
    type(Forms::find<frmMatCosts>()->grid()->field(1, MatField::ItemQty), "4", true);
    auto* costs = Forms::find<frmLaborCosts>();
    type(costs->gridWidget()->field(0, LaborField::QtyHrs), "6", true);
    type(costs->gridWidget()->field(0, LaborField::LaborDesc), "Return trip", false);
    // The list editor, whose keys were never saved, asks; No keeps the list
    // as stored and opens no list manager while the windows go.
    OpenListManager(ListKind::Labor, QString());
    MessageScript script;
    script.input(QStringLiteral("Spare"));
    Forms::find<frmListAddDelete>()->btnAddMaterialList_Click();
    QApplication::processEvents();
    // One key makes the list unsaved, which is what brings up the question on closing.
    QTest::keyClicks(Forms::find<frmLaborList>()->gridWidget()->field(0, LaborField::QtyHrs), "1");
    script.answer(MsgResult::No);

    UnloadProjectWindows();
    QApplication::processEvents();
    EXPECT_FALSE(gvMatCostsLoaded || gvLaborCostsLoaded || gvLaborListLoaded);
    EXPECT_FALSE(gvListAddDeleteLoaded);
    EXPECT_TRUE(script.sawMessage("Do you want to save this Labor List?"));
    EXPECT_EQ(rowsOf("Labor Lists", "Spare"), 0);
    ProjectDocument saved;
    InitializeProjectDocument(saved);
    ASSERT_TRUE(LoadProject(saved, gvWorkingFileName));
    EXPECT_EQ(saved.Labor[0].LaborDescription.trimmed(), "Return trip");
    EXPECT_EQ(saved.Labor[0].QtyHrs, 6.0F);
    // Typed in the second line of the window, but it is the project's first material, as no other
    // was selected.
    EXPECT_EQ(saved.Materials[0].ItemQty, 4);
    // Writing the working file does not count as saving: the project stays marked as changed.
    EXPECT_TRUE(gvProjectChanged);
}

TEST_F(LaborWindowsTest, EditListShowsTheStoredLinesAndNothingAfterThem)
{
    // A longer list edited first leaves no lines behind for the next one.
    for (LaborListItem& line : WorkingLaborList)
        line.QtyHrs = 9.0F;
    OpenListManager(ListKind::Labor, QString());
    auto* manager = Forms::find<frmListAddDelete>();
    manager->comboLists()->setCurrentText("Furnace Replacement");
    manager->btnEditMaterialsInList_Click();
    QApplication::processEvents();
    auto* editor = Forms::find<frmLaborList>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->listName(), "Furnace Replacement");
    LaborGridWidget* grid = editor->gridWidget();
    EXPECT_FALSE(grid->field(6, LaborField::LaborDesc)->text().isEmpty());
    EXPECT_EQ(grid->field(7, LaborField::QtyHrs)->text(), "0.0");
    EXPECT_EQ(grid->field(7, LaborField::LaborPerHour)->text(), "$40.00");
    // A stored line's cost is its hours at its rate.
    EXPECT_EQ(SafeSingle(grid->field(0, LaborField::LaborCost)->text()),
              SafeSingle(grid->field(0, LaborField::QtyHrs)->text()) *
                  SafeSingle(grid->field(0, LaborField::LaborPerHour)->text()));
    // Filling the boxes from the database must not count as an edit.
    EXPECT_TRUE(editor->listSaved());
    editor->grab().save(TestPngDirectory() + "frmLaborList.png");

    // "(None)" names no list to edit.
    editor->close();
    QApplication::processEvents();
    MessageScript script;
    // The manager is back with (None) in its box, so the edit is refused and no editor opens.
    Forms::find<frmListAddDelete>()->btnEditMaterialsInList_Click();
    EXPECT_TRUE(script.sawMessage("\"(None)\" cannot be the name of a list."));
    EXPECT_FALSE(gvLaborListLoaded);
}

TEST_F(LaborWindowsTest, ALabourListsSixteenthRowIsNoPartOfTheTotals)
{
    // A list of sixteen lines fills the fifteen lines of the window and one
    // more that the project never shows, saves or counts.
    std::vector<LaborListRow> lines;
    // The figures agree for the first fifteen: 40 / 0.8 = 50 and 40 x 1.25 = 50. The last price of
    // 1000 would show up at once in a total that counted it.
    for (int i = 0; i < 16; ++i)
        lines.push_back({1.0F, QStringLiteral("Task %1").arg(i), 40.0F, 20.0F, 25.0F,
                         i == 15 ? 1000.0F : 50.0F});
    ASSERT_TRUE(SaveLaborList(PriceDatabasePath(), QStringLiteral("Sixteen lines"), lines));
    ShowLaborCosts();
    auto* window = Forms::find<frmLaborCosts>();
    ASSERT_TRUE(window);
    window->ComboSelectList_Click(QStringLiteral("Sixteen lines"));
    // The sixteenth line does reach Labor, so the sums must stop before it: 15 x 40 = 600 and 15 x
    // 50 = 750, not 640 and 1750.
    EXPECT_EQ(Labor[15].LaborDescription.trimmed(), "Task 15");
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(SystemQuotes.LaborDealerCost, 600.0F);
    EXPECT_EQ(SystemQuotes.LaborDealerOverride, 600.0F);
    EXPECT_EQ(SystemQuotes.LaborSalePrice, 750.0F);
}
