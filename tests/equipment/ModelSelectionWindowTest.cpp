/*
 * Drives the real model selection window through its widgets and click handlers, then checks what
 * it lists and what it writes into the global project data. SetUp supplies a copy of the shipped
 * database and a new project file, and open() sets the flags that tell the window which kind of
 * model is wanted before loading it. Expected row counts mostly come from SQL run on the same
 * database, so they follow its contents. Answers to message boxes and file dialogs are queued in a
 * MessageScript before the action that asks for them. A closed window is deleted by the event
 * loop, which is why tests process events before opening another.
 */
#include "ModelFixture.h"

#include "TestEnvironment.h"
#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "equipment/ModelSelection.h"
#include "equipment/frmModelSelection.h"
#include "pricing/EquipmentTotals.h"
#include "pricesummary/SummaryViews.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/WorkingCopy.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

// The project data and selection flags are globals that outlive a test, so SetUp replaces the
// project and TearDown clears the flags. The tests share no state through the fixture itself.
class ModelSelectionWindowTest : public TallixTest
{
protected:
    void SetUp() override
    {
        frostel = gvCommonDirectory + "Frostel.mdb";
        // Tests work on this copy, so the shipped file stays as it is.
        ASSERT_TRUE(CopyShippedFile("Common/Frostel.mdb", frostel));
        // Must precede the assignments below: GPDProjectFormat is part of this document, and a
        // later reset would wipe the default database again.
        gvProject = ProjectDocument{};
        GPDProjectFormat.DefaultDB = frostel;
        CurrentSystem = 0;
        // Index 0 matches CurrentSystem, so these are the units the window works on unless a test
        // changes the system.
        CLGModelData[0].DB = frostel;
        HTGModelData[0].DB = frostel;
        WHModelData[0].DB = frostel;
        gvWorkingFileName = dataRoot.file("working.tlw");
        // Selecting a model saves to this working file, and a test reloads the project from it, so
        // it has to exist before any window is opened.
        ASSERT_EQ(CreateProjectResult::Created, CreateProjectFile(gvWorkingFileName));
        gvProjectChanged = false;
    }

    void TearDown() override
    {
        // The pointer is null if the test's window has already been deleted, so tests may close it
        // themselves.
        if (window)
            window->close();
        QApplication::processEvents();
        gvSelectingCLGModel = gvSelectingHTGModel = gvSelectingWHModel = false;
    }

    // Sets exactly one of the three flags, and does so before Load(), since they are how the
    // requested kind reaches the window. After closing an earlier window, process events before
    // calling this again.
    frmModelSelection* open(SelectionKind kind)
    {
        gvSelectingCLGModel = kind == SelectionKind::Cooling;
        gvSelectingHTGModel = kind == SelectionKind::Heating;
        gvSelectingWHModel = kind == SelectionKind::WaterHeater;
        window = Forms::get<frmModelSelection>();
        window->Load();
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Finds a widget by its object name. EXPECT is used because ASSERT macros work only in
    // functions that return void; the name in the message shows which lookup failed.
    template <class T> T* child(const QString& name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(nullptr, found) << name.toStdString();
        return found;
    }

    // The statement must yield its count in the first column. The -1 for no result cannot equal a
    // real row count, so a failed query is not mistaken for an empty grid.
    int countRows(const QString& sql)
    {
        auto db = Database::open(frostel, Database::Mode::ReadOnly);
        QSqlQuery q = db->query(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Leaves the given tab on top after saving the picture. Callers rely on that when they check
    // the window title or the tab's rows right afterwards.
    void saveTab(int tab, const QString& name)
    {
        child<QTabWidget>("TabModelSelection")->setCurrentIndex(tab);
        QApplication::processEvents();
        window->grab().save(TestPngDirectory() + name);
    }

    // Making a row current does not choose it; the click handler does that. btnSelectModel_Click
    // applies the clicked row, so tests that select a model go through here.
    void clickRow(int tab, int row)
    {
        window->setCurrentRow(tab, row);
        window->Grid_Click(tab);
    }

    QString frostel;
    // Becomes null by itself when the window is deleted, so it never dangles after a close.
    QPointer<frmModelSelection> window;
};

} // namespace

TEST_F(ModelSelectionWindowTest, CoolingOpensTheSystemsDatabaseOnItsTabs)
{
    open(SelectionKind::Cooling);
    // Repeats the opening limits shown on the buttons, 0 and 999.9. SQL comparisons with NULL are
    // not true, so a row without Capacity or Seer is not counted.
    const int expected = countRows(
        "SELECT count(*) FROM [AC File] WHERE Capacity >= 0 AND Capacity <= 999.9 AND Seer >= 0");
    EXPECT_EQ(QString("Selecting Cooling Models - %1 AC Models").arg(expected),
              window->windowTitle());
    EXPECT_EQ(0, window->currentTab());
    auto* tabs = child<QTabWidget>("TabModelSelection");
    // Tabs 0 to 2 hold air conditioners and the two heat pump kinds; the tabs for heating and hot
    // water must be disabled.
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(t <= 2, tabs->isTabEnabled(t)) << t;
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(frostel, child<QLineEdit>(QString("txtDatabase_%1").arg(t))->text());
    // The water heater tab plays no part in a cooling selection, so no database is entered there.
    EXPECT_TRUE(child<QLineEdit>("txtDatabase_5")->text().isEmpty());
    EXPECT_EQ(expected, window->tabSource(0).rows.count());
    EXPECT_EQ("Set Mi&nimum Capacity = 0", child<QPushButton>("btnSetMinCap")->text());
    EXPECT_EQ("Set Ma&ximum Capacity = 999.9", child<QPushButton>("btnSetMaxCap")->text());

    // Switching tabs also changes the title, which is why the checks below follow each saveTab
    // call.
    saveTab(0, "frmModelSelection_0_AirConditioners.png");
    saveTab(1, "frmModelSelection_1_HeatPumps.png");
    EXPECT_EQ(QString("Selecting Cooling Models - %1 HP Models")
                  .arg(countRows("SELECT count(*) FROM [HP File]")),
              window->windowTitle());
    saveTab(2, "frmModelSelection_2_GSHeatPumps.png");
    EXPECT_EQ(QString("Selecting Cooling Models - %1 GSHP Models")
                  .arg(countRows("SELECT count(*) FROM [GS HP File]")),
              window->windowTitle());
}

TEST_F(ModelSelectionWindowTest, HeatingAndWaterHeaterTabs)
{
    open(SelectionKind::Heating);
    EXPECT_EQ(1, window->currentTab());
    auto* tabs = child<QTabWidget>("TabModelSelection");
    // Tabs 1 and 2 are enabled here as well as for cooling, because heat pumps serve both
    // purposes.
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(t >= 1 && t <= 4, tabs->isTabEnabled(t)) << t;
    EXPECT_TRUE(window->windowTitle().startsWith("Selecting Heating Models - "));
    // Furnaces and boilers come from the same table, divided after FuelType 4. A row with NULL
    // there belongs to neither count.
    saveTab(3, "frmModelSelection_3_Furnaces.png");
    EXPECT_EQ(countRows("SELECT count(*) FROM [GAMA File] WHERE FuelType <= 4"),
              window->tabSource(3).rows.count());
    saveTab(4, "frmModelSelection_4_Boilers.png");
    EXPECT_EQ(countRows("SELECT count(*) FROM [GAMA File] WHERE FuelType > 4"),
              window->tabSource(4).rows.count());
    // The first window has to be deleted before open() asks for one again, or the water heater
    // selection could meet the heating window.
    window->close();
    QApplication::processEvents();

    open(SelectionKind::WaterHeater);
    EXPECT_EQ(5, window->currentTab());
    EXPECT_EQ(QString("Selecting Water Heater Models - %1 WH Models")
                  .arg(countRows("SELECT count(*) FROM [WH File]")),
              window->windowTitle());
    // The tab's database button names what it changes.
    QStringList databaseButtons;
    // Searches page 5 alone, at any depth. Comparing the whole list below catches a surplus button
    // as well as a wrong caption.
    for (const QPushButton* button :
         child<QTabWidget>("TabModelSelection")->widget(5)->findChildren<QPushButton*>())
        if (button->text().endsWith("Model Database"))
            databaseButtons << button->text();
    EXPECT_EQ(databaseButtons, QStringList{"Change WH Model Database"});
    window->grab().save(TestPngDirectory() + "frmModelSelection_5_WaterHeaters.png");
}

TEST_F(ModelSelectionWindowTest, SelectAppliesTheClickedRowAndSaves)
{
    open(SelectionKind::Cooling);
    // Another system already has a unit of quantity 3.
    CLGModelData[3].ModelQty = 3;
    ModelInfo[3].CLGModelDealerCost = 500.0F;
    ModelInfo[3].CLGSalePrice = 800.0F;
    ModelInfo[3].CLGLDPrice = 800.0F;

    clickRow(0, 4);
    // Read before selecting, because the window may be gone afterwards.
    const ModelRecord row = window->tabSource(0).rows.record(4);
    // Bring the heat-pump tab on top without a click: the row of tab 0 is
    // applied with the database of tab 0.
    child<QTabWidget>("TabModelSelection")->setCurrentIndex(1);
    MessageScript script;
    window->btnSelectModel_Click();
    QApplication::processEvents();

    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    EXPECT_EQ(row.value("Model").toString(), CLGModelData[0].ModelNum.trimmed());
    EXPECT_EQ("Air Conditioner", CLGModelData[0].ModelType.trimmed());
    EXPECT_EQ(frostel, CLGModelData[0].DB.trimmed());
    EXPECT_EQ("Frostel Climate Systems", CLGModelData[0].Manuf.trimmed());
    EXPECT_FLOAT_EQ(row.value("DealerCost").toFloat(), ModelInfo[0].CLGModelDealerCost);
    const EquipmentTotals derived = ComputeEquipmentTotals();
    EXPECT_FLOAT_EQ(derived.salePrice, SystemQuotes.ModelSalePrice);
    // The chosen unit counts once and system 3 three times: a list price of 1000 would give 3400.
    EXPECT_FLOAT_EQ(row.value("ListPrice").toFloat() + 3 * 800.0F, SystemQuotes.ModelSalePrice);
    // Either state is acceptable: a closed window may be deleted already or merely hidden.
    EXPECT_TRUE(window.isNull() || !window->isVisible());

    // The working copy holds the new model.
    gvProject = ProjectDocument{};
    ASSERT_TRUE(LoadCurrentProject());
    EXPECT_EQ(row.value("Model").toString(), CLGModelData[0].ModelNum.trimmed());
}

TEST_F(ModelSelectionWindowTest, AModelAppliedWithoutTheSummaryOpenRecomputesTheTotal)
{
    // A water heater chosen from its own window while the summary is closed.
    ASSERT_FALSE(gvSumModelDataLoaded);
    SystemQuotes.TaxPercentage = 10.0F;
    SystemQuotes.TotalSalePrice = 100.0F; // the total before the water heater
    open(SelectionKind::WaterHeater);
    clickRow(5, 0);
    MessageScript script;
    window->btnSelectModel_Click();
    QApplication::processEvents();

    // With a price of 0 the comparisons below could hold without anything having been computed.
    ASSERT_GT(SystemQuotes.ModelSalePrice, 0.0F);
    EXPECT_FLOAT_EQ(SystemQuotes.ModelSalePrice, ComputeEquipmentTotals().salePrice);
    // Ten percent tax: a sale price of 500 gives 50 tax and a total of 550. The tolerance of half
    // a cent allows for float rounding. The old total of 100 must not be added in.
    EXPECT_NEAR(SystemQuotes.TaxSalePrice, SystemQuotes.ModelSalePrice * 0.1F, 0.005F);
    EXPECT_FLOAT_EQ(SystemQuotes.TotalSalePrice,
                    SystemQuotes.ModelSalePrice + SystemQuotes.TaxSalePrice);
}

// A row may be current when the window opens, but nobody has clicked it. Comparing the whole
// document catches a change to any field that its comparison covers.
TEST_F(ModelSelectionWindowTest, SelectWithoutClickChangesNothing)
{
    open(SelectionKind::WaterHeater);
    const ProjectDocument before = gvProject;
    MessageScript script;
    window->btnSelectModel_Click();
    EXPECT_TRUE(gvProject == before);
}

TEST_F(ModelSelectionWindowTest, FiltersWidenPerTab)
{
    open(SelectionKind::Cooling);
    auto* minCap = child<QLineEdit>("txtMinCap");
    // Setting the text is enough to store the limit, reformat it and list the rows again; no
    // button is pressed.
    minCap->setText("24");
    EXPECT_EQ("24.00", minCap->text());
    EXPECT_FLOAT_EQ(24.0F, window->minCapByTab(0));
    EXPECT_EQ("Set Mi&nimum Capacity = 24", child<QPushButton>("btnSetMinCap")->text());
    // Limits are widened by ten percent: 24 * 0.9 = 21.6 below and 999.9 * 1.1 = 1099.89 above.
    EXPECT_EQ(countRows("SELECT count(*) FROM [AC File] WHERE Capacity >= 21.6 AND "
                        "Capacity <= 1099.89 AND Seer >= 0"),
              window->tabSource(0).rows.count());
    // The efficiency limit is lowered in the same way: 15 * 0.9 = 13.5.
    child<QLineEdit>("txtMinEff")->setText("15");
    EXPECT_EQ(countRows("SELECT count(*) FROM [AC File] WHERE Capacity >= 21.6 AND "
                        "Capacity <= 1099.89 AND Seer >= 13.5"),
              window->tabSource(0).rows.count());

    // A text that is not a number stores 0.
    child<QLineEdit>("txtMaxCap")->setText("lots");
    EXPECT_EQ("0.00", child<QLineEdit>("txtMaxCap")->text());
    // An upper limit of 0 lies below the lower limit of 21.6, so no row can match.
    EXPECT_EQ(0, window->tabSource(0).rows.count());
    // Widened to 66, which the last count of this test uses.
    child<QLineEdit>("txtMaxCap")->setText("60");

    // The heat-pump tab keeps its own values; coming back restores tab 0's.
    child<QTabWidget>("TabModelSelection")->setCurrentIndex(1);
    EXPECT_FLOAT_EQ(0.0F, window->minCapByTab(1));
    EXPECT_EQ("Set Mi&nimum Capacity = 0", child<QPushButton>("btnSetMinCap")->text());
    child<QTabWidget>("TabModelSelection")->setCurrentIndex(0);
    EXPECT_EQ("Set Mi&nimum Capacity = 24", child<QPushButton>("btnSetMinCap")->text());
    EXPECT_EQ("Set Ma&ximum Capacity = 60", child<QPushButton>("btnSetMaxCap")->text());
    EXPECT_EQ(countRows("SELECT count(*) FROM [AC File] WHERE Capacity >= 21.6 AND "
                        "Capacity <= 66 AND Seer >= 13.5"),
              window->tabSource(0).rows.count());
}

// The search looks for the text anywhere in the model number, ignoring case and surrounding
// spaces. It goes on from the current row and asks before starting over.
TEST_F(ModelSelectionWindowTest, SearchContinuesAndOffersRestart)
{
    // A database whose model numbers carry quotes and pattern characters.
    const QString odd = dataRoot.file("Odd.mdb");
    {
        ModelFixture::Builder b(odd);
        // The order fixes the row numbers used below, from 0 for O'NEIL-24 to 5 for ab-24x. The
        // EPA test looks for a capital A, so rows 1 and 2 are compliant and row 5 is not.
        for (const char* model : {"O'NEIL-24", "AB-24", "A*B-36", "X?Y-48", "[Q]#-60", "ab-24x"})
            b.insert("AC File", {{"EPA", model[0] == 'A' ? -1 : 0},
                                 {"Model", model},
                                 {"Capacity", 24.0},
                                 {"Seer", 13.0}});
    }
    open(SelectionKind::Cooling);
    child<QLineEdit>("txtDatabase_0")->setText(odd);
    ASSERT_EQ(6, window->tabSource(0).rows.count());
    EXPECT_EQ(0, window->currentRow(0));
    EXPECT_FALSE(window->epaIndicatorCompliant(0));

    auto* search = child<QLineEdit>("txtSearch");
    MessageScript script;
    search->setText(" ab-24 ");
    EXPECT_EQ(1, window->currentRow(0));
    EXPECT_TRUE(window->epaIndicatorCompliant(0));
    EXPECT_EQ("Search for ab-24", child<QPushButton>("btnSearch")->text());
    // Passes over rows 2 to 4 and stops at ab-24x, which contains the text in lower case.
    window->btnRepeatSearch_Click();
    EXPECT_EQ(5, window->currentRow(0));
    // The same text again is no change: nothing is searched.
    search->setText(" ab-24 ");
    EXPECT_EQ(5, window->currentRow(0));
    EXPECT_TRUE(script.messages().isEmpty());

    // Past the last match: No stays, Yes starts again from the first row.
    script.answer(MsgResult::No);
    window->btnRepeatSearch_Click();
    EXPECT_EQ(5, window->currentRow(0));
    script.answer(MsgResult::Yes);
    window->btnRepeatSearch_Click();
    EXPECT_EQ(1, window->currentRow(0));
    // One question for No and one for Yes; finding row 1 after the restart adds no further
    // message.
    ASSERT_EQ(2, script.messages().size());
    EXPECT_EQ("No more records found with \"ab-24\".  Do you wish to search again from the "
              "beginning?",
              script.messages().at(0));

    // Quotes and pattern characters are searched as text.
    const std::vector<std::pair<const char*, int>> literal = {
        {"'", 0}, {"*", 2}, {"?", 3}, {"[Q]", 4}, {"#", 4}};
    for (const auto& [text, row] : literal) {
        // Each text is searched from the same starting row, and the Yes lets the search begin
        // again if nothing is found further on.
        window->setCurrentRow(0, 0);
        script.answer(MsgResult::Yes);
        search->setText(text);
        EXPECT_EQ(row, window->currentRow(0)) << text;
    }

    // No match anywhere: Yes leaves the first row current and says so.
    window->setCurrentRow(0, 3);
    script.answer(MsgResult::Yes);
    search->setText("ZZZ");
    EXPECT_EQ(0, window->currentRow(0));
    EXPECT_EQ("No more records found with \"ZZZ\".", script.messages().last());
}

TEST_F(ModelSelectionWindowTest, FileThatIsNoModelDatabaseIsRefused)
{
    const QString text = dataRoot.file("letter.mdb");
    {
        QFile file(text);
        file.open(QIODevice::WriteOnly);
        file.write("Dear customer, ...\n");
    }
    open(SelectionKind::Cooling);
    // Remembered to show that the refused file leaves the old list in place.
    const int listed = window->tabSource(0).rows.count();
    MessageScript script;
    script.file(QString()); // the file dialog that follows is cancelled
    child<QLineEdit>("txtDatabase_0")->setText(text);

    ASSERT_EQ(1, script.messages().size());
    EXPECT_EQ("The database " + text +
                  " is not a properly formatted manufacturer's model database for Air "
                  "Conditioners.  Please choose another database.  Error 3343",
              script.messages().at(0));
    EXPECT_EQ(listed, window->tabSource(0).rows.count());
    // The box returns to the old name. That also makes the second attempt below, with the same
    // text, a change that is handled again.
    EXPECT_EQ(frostel, child<QLineEdit>("txtDatabase_0")->text());

    // Choosing another file in the dialog that follows opens it.
    const QString other = dataRoot.file("Other.mdb");
    {
        ModelFixture::Builder b(other);
        b.insert("AC File",
                 {{"EPA", -1}, {"Model", "OTHER-1"}, {"Capacity", 30.0}, {"Seer", 14.0}});
    }
    // Queued before the text is set, because the refusal and the file dialog both happen inside
    // setText().
    script.file(other);
    child<QLineEdit>("txtDatabase_0")->setText(text);
    EXPECT_EQ(other, child<QLineEdit>("txtDatabase_0")->text());
    EXPECT_EQ(QStringList{"OTHER-1"}, window->tabSource(0).rows.models());
}

TEST_F(ModelSelectionWindowTest, SummaryModelCommandOpensTheWindowForItsKind)
{
    InstallModelSelectionHooks();
    ASSERT_TRUE(SummaryHooks().selectModel);
    // A flag left over from another selection; the command has to clear it and set the heating
    // flag instead.
    gvSelectingWHModel = true;
    QString title;
    int tab = -1;
    // selectModel does not return until the window is closed, so the window is inspected from a
    // timer that fires in the event loop running meanwhile. If no window were found, title and tab
    // would keep their starting values and the checks below would fail.
    QTimer::singleShot(0, [&] {
        if (auto* shown = Forms::find<frmModelSelection>()) {
            title = shown->windowTitle();
            tab = shown->currentTab();
            // Ends the selection; without it selectModel would go on waiting.
            shown->btnClose_Click();
        }
    });
    SummaryHooks().selectModel(ModelKind::Heating, "Model Selection Screen - Heating Models");
    // The caption passed in replaces the usual title with its model count.
    EXPECT_EQ("Model Selection Screen - Heating Models", title);
    EXPECT_EQ(1, tab);
    EXPECT_TRUE(gvSelectingHTGModel);
    EXPECT_FALSE(gvSelectingCLGModel);
    EXPECT_FALSE(gvSelectingWHModel);
    EXPECT_FALSE(gvModelSelectionLoaded);
}

TEST_F(ModelSelectionWindowTest, HiddenAnalysisInformationHidesTheCostColumn)
{
    for (const char* hide : {"0", "1"}) {
        // Stored before the window is opened, so that loading finds the setting.
        ProgramRegistrySettings::SaveSetting("frmSumModelData", "chkHideInfo", hide);
        open(SelectionKind::Cooling);
        auto* grid = child<QTableView>("DBACGrid");
        EXPECT_EQ(QString(hide) == "1", grid->isColumnHidden(4)) << hide;
        EXPECT_FALSE(grid->isColumnHidden(5)) << hide;
        // The second pass needs a window that is loaded anew, as the setting has changed.
        window->close();
        QApplication::processEvents();
    }
}

// Tab 1 lists heat pumps for cooling and heating alike, so the same click must mark a different
// choice depending on the kind the window was opened for.
TEST_F(ModelSelectionWindowTest, HeatPumpRowsAreChosenForTheKindBeingSelected)
{
    // A system other than 0 shows that the result is stored under the current system's index.
    CurrentSystem = 2;
    HTGModelData[2].DB = frostel;
    open(SelectionKind::Heating);
    clickRow(1, 2);
    EXPECT_TRUE(window->rowChoice().HTGRowChosen);
    EXPECT_EQ(1, window->rowChoice().HTGRowTab);
    EXPECT_FALSE(window->rowChoice().CLGRowChosen);
    const ModelRecord row = window->tabSource(1).rows.record(2);
    MessageScript script;
    window->btnSelectModel_Click();
    EXPECT_EQ(row.value("Model").toString(), HTGModelData[2].ModelNum.trimmed());
    EXPECT_EQ("Heat Pump", HTGModelData[2].ModelType.trimmed());
    // For heating, capacity and efficiency come from HPCap5 and HSPF, not from the cooling fields
    // of the same row.
    EXPECT_FLOAT_EQ(row.value("HPCap5").toFloat(), HTGModelData[2].Cap);
    EXPECT_FLOAT_EQ(row.value("HSPF").toFloat(), HTGModelData[2].EFF);
    // The cooling unit of the same system must stay untouched by a heating choice.
    EXPECT_TRUE(CLGModelData[2].ModelNum.isBlank());
    QApplication::processEvents(); // the closed window is deleted

    open(SelectionKind::Cooling);
    // A cooling selection opens on tab 0, so the heat pump tab has to be brought up first.
    child<QTabWidget>("TabModelSelection")->setCurrentIndex(1);
    clickRow(1, 2);
    EXPECT_TRUE(window->rowChoice().CLGRowChosen);
    EXPECT_EQ(1, window->rowChoice().CLGRowTab);
    EXPECT_FALSE(window->rowChoice().HTGRowChosen);
}

// The first window is closed but not yet deleted when the second selection starts. Reusing it
// would leave tab 0 showing for heating, where tab 1 is expected.
TEST_F(ModelSelectionWindowTest, EachSelectionLoadsTheWindowAnew)
{
    InstallModelSelectionHooks();
    for (ModelKind kind : {ModelKind::Cooling, ModelKind::Heating}) {
        // Reset for each pass, so a tab number from the previous selection cannot satisfy the
        // check.
        int tab = -1;
        QTimer::singleShot(0, [&] {
            if (auto* shown = Forms::find<frmModelSelection>()) {
                tab = shown->currentTab();
                shown->btnClose_Click();
            }
        });
        // No event loop runs between the two selections.
        SummaryHooks().selectModel(kind, QString());
        EXPECT_EQ(kind == ModelKind::Cooling ? 0 : 1, tab);
    }
}

TEST_F(ModelSelectionWindowTest, BeforeTheGeneralDataWindowTheProjectsDefaultDatabaseIsUsed)
{
    // A new project whose general data have not been shown: no database is
    // recorded for the project or its units yet.
    gvProject = ProjectDocument{};
    ASSERT_TRUE(GPDProjectFormat.DefaultDB.isBlank());
    // Must exist before the window opens, since a complaint about a missing database would come
    // while it loads.
    MessageScript script;
    open(SelectionKind::Cooling);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(frostel, child<QLineEdit>(QString("txtDatabase_%1").arg(t))->text());
    // The click on row 0 below needs at least one row.
    ASSERT_GT(window->tabSource(0).rows.count(), 0);

    clickRow(0, 0);
    window->btnSelectModel_Click();
    QApplication::processEvents();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    // Selecting records the database with the unit, while the project's own default stays blank,
    // as the last check shows.
    EXPECT_EQ(frostel, CLGModelData[0].DB.trimmed());
    EXPECT_EQ("Frostel Climate Systems", CLGModelData[0].Manuf.trimmed());
    EXPECT_TRUE(GPDProjectFormat.DefaultDB.isBlank());
}
