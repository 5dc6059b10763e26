#include "materialwindows/MaterialEditorModel.h"
#include "materialwindows/frmEditMaterials.h"

#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "materials/MaterialSchema.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "settings/ProgramRegistrySettings.h"

#include "MaterialTestSupport.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include "RecordingFileSystem.h"

#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class MaterialEditorTest : public TallixTest
{
protected:
    QString vendor;
    QPointer<frmEditMaterials> window;

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(TestShippedDirectory() + "blank.mdb",
                                gvProgramDirectory + QStringLiteral("blank.mdb")));
        vendor = gvProgramDirectory + QStringLiteral("Vendor.mdb");
        ASSERT_TRUE(CreateMaterialDatabase(vendor));
        auto db = Database::open(vendor, Database::Mode::ReadWrite);
        for (const char* category : {"Fittings", "A*", "Controls"})
            ASSERT_TRUE(db->exec("INSERT INTO Categories (Category) VALUES (?)", {category}));
        const QVariantList rows[] = {
            {"Copper elbow", "Fittings", "CU-1", 2.5, 4.25},
            {"Thermostat", "Controls", "TH-9", 40.0, 65.0},
            {"Ball valve", "A*", "BV-2", 7.0, 11.0},
            {"Duct tape", QVariant(), "DT-4", 3.0, 5.0},
        };
        for (const QVariantList& row : rows)
            ASSERT_TRUE(db->exec("INSERT INTO Materials (Description, Category, [Part Number], "
                                 "UnitCst, ListCst) VALUES (?, ?, ?, ?, ?)",
                                 row));
        gvMaterialDatabasePath = vendor;
        gvLastGoodMaterialDatabasePath.clear();
        gvMaterialDatabaseInUse = false;
        gvMaterialsLoaded = true;
    }

    void TearDown() override
    {
        if (window)
            window->close();
        QApplication::processEvents();
    }

    frmEditMaterials* open()
    {
        EXPECT_TRUE(OpenMaterialDatabaseEditor());
        window = Forms::find<frmEditMaterials>();
        QApplication::processEvents();
        return window;
    }

    QStringList column(const QString& sql) const
    {
        QStringList values;
        auto db = Database::open(vendor, Database::Mode::ReadOnly);
        QSqlQuery q = db->query(sql);
        while (q.next())
            values << (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString());
        return values;
    }
    QStringList gridColumn(int c) const
    {
        QStringList values;
        for (int r = 0; r < window->model()->rowCount(); ++r)
            values << window->model()->index(r, c).data().toString();
        return values;
    }
    QModelIndex cell(int row, MaterialColumn c) const
    {
        return window->model()->index(row, int(c));
    }
    // Types into a cell as the user does, and leaves it with Enter.
    void type(int row, MaterialColumn c, const QString& text)
    {
        window->GridMatDB->setCurrentIndex(cell(row, c));
        window->GridMatDB->edit(cell(row, c));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(window->GridMatDB, k);
        QApplication::processEvents();
    }
};

TEST_F(MaterialEditorTest, EditsAddsAndDeletesStraightIntoTheDatabase)
{
    MessageScript script;
    open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(gvMaterialDatabaseInUse);
    EXPECT_EQ(window->txtDBLocation->text(), vendor);
    EXPECT_EQ(window->windowTitle(), "Edit/Add Materials - 1 of 4 Materials");
    EXPECT_EQ(gridColumn(1),
              QStringList({"Ball valve", "Copper elbow", "Duct tape", "Thermostat"}));
    EXPECT_EQ(gridColumn(3), QStringList({"$7.00", "$2.50", "$3.00", "$40.00"}));
    EXPECT_EQ(window->dbcmbCategory->currentText(), "A*");

    // Typing in a cell writes the table as the cell is left; an emptied cost
    // is 0, a cost that is no number is refused and the cell keeps its value.
    type(1, MaterialColumn::Description, "Copper elbow 3/4");
    type(1, MaterialColumn::ListCost, "");
    type(1, MaterialColumn::UnitCost, "$1,234.50");
    EXPECT_EQ(column("SELECT Description || '|' || UnitCst || '|' || ListCst FROM Materials "
                     "WHERE [Part Number] = 'CU-1'"),
              QStringList({"Copper elbow 3/4|1234.5|0.0"}));
    EXPECT_EQ(cell(1, MaterialColumn::ListCost).data().toString(), "$0.00");
    type(1, MaterialColumn::ListCost, "call us");
    EXPECT_EQ(script.messages().last(), "\"call us\" is not an amount.  The cost is kept.");
    EXPECT_EQ(cell(1, MaterialColumn::ListCost).data().toString(), "$0.00");
    EXPECT_EQ(window->windowTitle(), "Edit/Add Materials - 2 of 4 Materials");

    // Delete in the Category column empties the category.
    window->GridMatDB->setCurrentIndex(cell(0, MaterialColumn::Category));
    key(Qt::Key_Delete);
    EXPECT_EQ(column("SELECT Category FROM Materials WHERE [Part Number] = 'BV-2'"),
              QStringList({""}));

    // A new material goes to the end, with the Category column current.
    window->btnAddMaterial_Click();
    EXPECT_EQ(window->windowTitle(), "Edit/Add Materials - 5 Total Materials");
    EXPECT_EQ(window->GridMatDB->currentIndex(), cell(4, MaterialColumn::Category));
    EXPECT_EQ(column("SELECT count(*) FROM Materials WHERE Description = '' AND UnitCst = 0"),
              QStringList({"1"}));

    // Deleting in cell editing takes the current material.
    window->btnDeleteMaterial_Click();
    EXPECT_EQ(column("SELECT count(*) FROM Materials"), QStringList({"4"}));

    // F12 selects whole rows: the button then deletes them all.
    window->GridMatDB->setCurrentIndex(cell(0, MaterialColumn::Description));
    key(Qt::Key_F12);
    key(Qt::Key_F12);
    EXPECT_TRUE(window->rowSelection());
    EXPECT_EQ(window->btnDeleteMaterial->text(), "&Delete Materials");
    window->btnDeleteMaterial_Click();
    EXPECT_EQ(column("SELECT Description FROM Materials ORDER BY Description"),
              QStringList({"Duct tape", "Thermostat"}));
    EXPECT_EQ(window->windowTitle(), "Edit/Add Materials - 2 Total Materials");
    // A key returns to cell editing.
    key(Qt::Key_Down);
    EXPECT_FALSE(window->rowSelection());
    EXPECT_EQ(window->btnDeleteMaterial->text(), "&Delete Material");

    // A header click sorts by that column.
    window->GridMatDB_HeadClick(int(MaterialColumn::ListCost));
    EXPECT_EQ(gridColumn(1), QStringList({"Duct tape", "Thermostat"}));

    // Closing gives the database back and makes the material windows read it
    // again.
    window->btnClose->click();
    QApplication::processEvents();
    EXPECT_FALSE(gvMaterialDatabaseInUse);
    EXPECT_FALSE(gvMaterialsLoaded);
    EXPECT_FALSE(Forms::isLoaded<frmEditMaterials>());
}

// A typed cell, a new material and a new category are each a commit of
// their own: each is on the disk (data synced, journal removed, folder
// synced) before the window shows it, so a power cut cannot take it back.
TEST_F(MaterialEditorTest, EveryEditIsOnTheDiskBeforeTheWindowShowsIt)
{
    MessageScript script;
    open();
    ASSERT_TRUE(window);
    const struct
    {
        const char* name;
        std::function<void()> edit;
        QString shown;
    } cases[] = {
        {"typed cell", [&] { type(1, MaterialColumn::Description, "Copper elbow 1/2"); },
         "SELECT count(*) FROM Materials WHERE Description = 'Copper elbow 1/2'"},
        {"new material", [&] { window->btnAddMaterial_Click(); },
         "SELECT count(*) FROM Materials WHERE Description = ''"},
        {"new category",
         [&] {
             script.input(QStringLiteral("Pumps"));
             window->btnNewCategory_Click();
         },
         "SELECT count(*) FROM Categories WHERE Category = 'Pumps'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFileSystem files;
        {
            ScopedFileSystem recording(files);
            c.edit();
        }
        EXPECT_EQ(column(c.shown), QStringList{"1"});
        EXPECT_GT(files.durableCommitEnd(vendor), 0U) << files.log().join('\n').toStdString();
        EXPECT_TRUE(files.notDurable().isEmpty()) << files.notDurable().join('\n').toStdString();
    }
}

// A typed cell whose folder cannot be synced after its commit: the commit
// stands and the cell shows what the file holds. A folder that cannot be
// opened, or a file system without folder syncs, says nothing; a real
// failure of the disk is told as a change kept but not confirmed.
TEST_F(MaterialEditorTest, AnEditTheFolderCannotConfirmIsShownAsTheFileHoldsIt)
{
    MessageScript script;
    open();
    ASSERT_TRUE(window);
    const struct
    {
        int errorNumber;
        QString typed;
        bool told;
    } cases[] = {{EINVAL, "Copper elbow 1/2", false},
                 {EACCES, "Copper elbow 3/8", false},
                 {EIO, "Copper elbow 5/8", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errorNumber);
        const qsizetype before = script.messages().size();
        RecordingFileSystem files;
        files.failOn("sync folder", "", c.errorNumber, true);
        {
            ScopedFileSystem recording(files);
            type(1, MaterialColumn::Description, c.typed);
        }
        QApplication::processEvents();
        EXPECT_EQ(column("SELECT Description FROM Materials WHERE [Part Number] = 'CU-1'"),
                  QStringList{c.typed});
        EXPECT_EQ(cell(1, MaterialColumn::Description).data().toString(), c.typed);
        const QStringList told = script.messages().mid(before);
        if (c.told) {
            ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
            EXPECT_TRUE(
                told.front().contains("was kept, but it could not be confirmed on the disk"))
                << told.front().toStdString();
            EXPECT_TRUE(told.front().contains(vendor)) << told.front().toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        }
    }
}

TEST_F(MaterialEditorTest, EscCancelsACellEditThenClosesTheEditor)
{
    MessageScript script;
    open();
    ASSERT_TRUE(window);

    // Esc inside a cell drops what was typed there and keeps the editor open.
    window->GridMatDB->setCurrentIndex(cell(0, MaterialColumn::Description));
    window->GridMatDB->edit(cell(0, MaterialColumn::Description));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "typed over");
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(cell(0, MaterialColumn::Description).data().toString(), "Ball valve");

    // Esc on the grid is the Close button: the window goes and lets the
    // database go with it.
    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!window || !window->isFormLoaded());
    EXPECT_FALSE(gvMaterialDatabaseInUse);
}

TEST_F(MaterialEditorTest, CategoriesAndSearch)
{
    MessageScript script;
    open();
    EXPECT_EQ(window->dbcmbCategory->count(), 3);
    EXPECT_TRUE(window->btnRenameCategory->isEnabled());

    // A name with an apostrophe is asked again.
    script.input(QStringLiteral("O'Neil"));
    script.input(QStringLiteral("  Pumps  "));
    window->btnNewCategory_Click();
    EXPECT_TRUE(script.sawMessage("You can't have a Category name with a '."));
    EXPECT_EQ(column("SELECT Category FROM Categories ORDER BY rowid"),
              QStringList({"Fittings", "A*", "Controls", "Pumps"}));

    // "A*" is renamed as a name, not as a pattern.
    window->dbcmbCategory->setEditText("A*");
    script.input(QStringLiteral("Valves"));
    window->btnRenameCategory_Click();
    EXPECT_EQ(column("SELECT Category FROM Categories ORDER BY rowid"),
              QStringList({"Fittings", "Valves", "Controls", "Pumps"}));
    EXPECT_EQ(column("SELECT Category FROM Materials ORDER BY rowid"),
              QStringList({"Fittings", "Controls", "Valves", "NULL"}));

    // The category list of a cell's button writes the cell.
    window->GridMatDB->setCurrentIndex(cell(2, MaterialColumn::Category)); // Duct tape
    window->GridMatDB_ButtonClick();
    EXPECT_TRUE(window->DBLstCategories->isVisible());
    window->DBLstCategories_Click("Pumps");
    EXPECT_FALSE(window->DBLstCategories->isVisible());
    EXPECT_EQ(column("SELECT Category FROM Materials WHERE [Part Number] = 'DT-4'"),
              QStringList({"Pumps"}));

    // Choosing a category moves to its first material.
    window->dbcmbCategory->setEditText("controls");
    window->dbcmbCategory_Click();
    EXPECT_EQ(window->GridMatDB->currentIndex().row(), 3); // Thermostat

    // Deleting asks, keeps the materials and empties their category.
    window->dbcmbCategory->setEditText("Pumps");
    script.answer(MsgResult::Yes);
    window->btnDeleteCategory_Click();
    EXPECT_TRUE(script.sawMessage("Are you sure you want to delete the category \"Pumps\"?"));
    EXPECT_EQ(column("SELECT Category FROM Materials WHERE [Part Number] = 'DT-4'"),
              QStringList({""}));
    EXPECT_EQ(window->dbcmbCategory->count(), 3);

    // Search: descriptions after the current material, then part numbers,
    // then the question to start again from the top.
    window->GridMatDB->setCurrentIndex(cell(0, MaterialColumn::Description));
    window->txtSearch->setText("o");
    window->btnSearch_Click();
    EXPECT_EQ(window->GridMatDB->currentIndex().row(), 1); // Copper elbow
    window->txtSearch->setText("th-9");
    window->btnSearch_Click();
    EXPECT_EQ(window->GridMatDB->currentIndex().row(), 3); // by its part number
    window->txtSearch->setText("ball");
    script.answer(MsgResult::Yes);
    window->btnSearchAgain_Click();
    EXPECT_TRUE(script.sawMessage("No more records found with \"ball\".  Restart search from the "
                                  "beginning?"));
    EXPECT_EQ(window->GridMatDB->currentIndex().row(), 0);
    window->txtSearch->setText("*");
    script.answer(MsgResult::Yes);
    window->btnSearch_Click();
    EXPECT_TRUE(script.sawMessage("No records found with \"*\"."));
}

// A category of 255 characters, typed through the program, is named in the
// Rename Category prompt quoted and on one line, as plain text, wrapped so
// that the box and its buttons stay on the screen.
TEST_F(MaterialEditorTest, RenamingALongCategoryAsksInABoxOnTheScreen)
{
    const QString name =
        QChar(0x202E) + QString(249, QLatin1Char('W')) + QChar(0x2028) + QStringLiteral("<b>x");
    ASSERT_EQ(name.size(), 255);
    open();
    {
        MessageScript script;
        script.input(name);
        window->btnNewCategory_Click();
    }
    ASSERT_EQ(column("SELECT Category FROM Categories WHERE length(Category) = 255"),
              QStringList{name});
    const int item = window->dbcmbCategory->findText(name);
    ASSERT_GE(item, 0);
    window->dbcmbCategory->setCurrentIndex(item);

    QString prompt;
    Qt::TextFormat format = Qt::AutoText;
    QRect box;
    QRect buttons;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            prompt = QString(label->text()).remove(QChar(0x200B));
            format = label->textFormat();
        }
        box = dialog->frameGeometry();
        dialog->grab().save(TestPngDirectory() + "RenameCategory-255.png");
        if (auto* row = dialog->findChild<QDialogButtonBox*>())
            buttons = QRect(row->mapToGlobal(QPoint()), row->size());
        dialog->reject();
    });
    poll.start(10);
    window->btnRenameCategory_Click();
    poll.stop();

    EXPECT_EQ(prompt, QStringLiteral("Please enter the new name for the category \"") +
                          QString(249, QLatin1Char('W')) + QStringLiteral(" <b>x\"."));
    EXPECT_EQ(format, Qt::PlainText);
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_LE(box.width(), screen.width());
    EXPECT_TRUE(screen.contains(buttons))
        << buttons.x() << "," << buttons.y() << " " << buttons.width() << "x" << buttons.height();
}

TEST_F(MaterialEditorTest, SwitchingToAnotherDatabaseAndCreatingOne)
{
    MessageScript script;
    open();

    // A file that is no material database: the message with its step, the
    // database that opened last comes back and the dialog opens again.
    const QString notes = gvProgramDirectory + QStringLiteral("notes.mdb");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some notes, long enough to be no database file at all");
    file.close();
    script.file(notes);
    script.file(QString()); // the second dialog is cancelled
    window->btnChangeDB_Click();
    EXPECT_TRUE(script.sawMessage("This database does not contain valid Material records.  Please "
                                  "select another database.\nLocation = 3"));
    EXPECT_EQ(window->txtDBLocation->text(), vendor);
    EXPECT_EQ(gvMaterialDatabasePath, vendor);
    EXPECT_EQ(window->model()->rowCount(), 4);

    // Create New refuses the database being edited and asks before it
    // replaces another file.
    script.file(vendor);
    window->btnCreateNewDatabase_Click();
    EXPECT_TRUE(script.sawMessage("\"Vendor.mdb\" is the material database you are editing."));
    EXPECT_EQ(window->model()->rowCount(), 4);

    script.file(notes);
    script.answer(MsgResult::No);
    window->btnCreateNewDatabase_Click();
    EXPECT_TRUE(script.sawMessage("The file \"notes.mdb\" already exists."));
    EXPECT_EQ(window->txtDBLocation->text(), vendor);

    script.file(notes);
    script.answer(MsgResult::Yes);
    window->btnCreateNewDatabase_Click();
    EXPECT_EQ(window->txtDBLocation->text(), notes);
    EXPECT_EQ(gvMaterialDatabasePath, notes);
    EXPECT_EQ(gvLastGoodMaterialDatabasePath, notes);
    EXPECT_EQ(ProgramRegistrySettings::GetSetting("Settings", "MaterialDatabase"), notes);
    EXPECT_EQ(window->model()->rowCount(), 0);
    EXPECT_EQ(window->windowTitle(), "Edit/Add Materials - 0 of 0 Materials");
    EXPECT_FALSE(window->btnRenameCategory->isEnabled());
    window->btnDeleteMaterial_Click();
    EXPECT_TRUE(script.sawMessage("There is no material selected."));
}

TEST_F(MaterialEditorTest, PictureOfTheEditor)
{
    // The shipped price database, as the user first sees it.
    gvMaterialDatabasePath = gvProgramDirectory + QStringLiteral("tallix.mdb");
    ASSERT_TRUE(CopyShippedFile("tallix.mdb", gvMaterialDatabasePath));
    open();
    window->show();
    window->GridMatDB->setCurrentIndex(cell(2, MaterialColumn::Category));
    window->GridMatDB_ButtonClick();
    QApplication::processEvents();
    const QString png = TestPngDirectory() + QStringLiteral("/frmEditMaterials.png");
    ASSERT_TRUE(window->grab().save(png));
    EXPECT_GT(window->model()->rowCount(), 15);
}

} // namespace
