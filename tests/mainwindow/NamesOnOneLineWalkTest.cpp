// Names as they were stored, drawn where the user meets them through the main
// window: a name with a line break and a direction override in it (written
// into a file by another program, or pasted) shows on one line and in the
// order it was typed in every grid cell, box and tooltip and in the
// customer's documents; a name or a path its cell or box cuts is whole in its
// tooltip; a list's name shown so in its editor is kept as stored.

#include "../energyimport/OmberlyFixture.h"
#include "../explorer/ExplorerFixtures.h"
#include "../explorer/ExplorerTreeClicks.h"
#include "../loadimport/HalvornFixture.h"
#include "MainWindowSession.h"
#include "ProposalOutputs.h"
#include "ShownWhole.h"
#include "ToolTipShown.h"
#include "WindowsByTool.h"

#include "equipment/frmModelSelection.h"
#include "explorer/frmExplorer.h"
#include "materials/NamedLists.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "pricing/PricingRecords.h"
#include "reportdata/ReportOptionsSettings.h"
#include "project/Project.h"
#include "settings/UserCompanyDetails.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>

namespace {

const QChar kOverride(0x202E);

// A name as stored, with a line break and a right-to-left override in it,
// and the same name as every place shows it: on one line, in the order typed.
struct MarkedName
{
    QString stored;
    QString shown;
};

MarkedName Marked(const QString& before, const QString& between, const QString& after)
{
    return {before + QLatin1Char('\n') + between + kOverride + after,
            before + QLatin1Char(' ') + between + after};
}

// A folder deep enough that its path is wider than any box that shows it,
// made under the projects folder.
QString DeepFolder()
{
    const QString folder =
        gvProjectsDirectory + QStringLiteral("Customers and their houses/Smith residence on Elm "
                                             "Street/Equipment chosen in the spring/");
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

// Runs `act` on the window `form` once it shows; for a modal window, which
// `open` shows and which holds `open` until it closes.
void WhenShown(const char* form, const std::function<void()>& open,
               const std::function<void(FormBase*)>& act)
{
    std::function<void()> wait = [&] {
        FormBase* window = loadedWindow(form);
        if (!window || !window->isVisible()) {
            QTimer::singleShot(10, wait);
            return;
        }
        act(window);
    };
    QTimer::singleShot(0, wait);
    open();
    settle();
}

// The cell shows the text on one line; narrowed by the user until it cuts
// the text, it names it whole in its tooltip, as it shows.
void ExpectCellShows(QAbstractItemView* view, const QModelIndex& cell, const QString& shown)
{
    ASSERT_TRUE(cell.isValid());
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), shown);
    if (auto* table = qobject_cast<QTableView*>(view))
        table->setColumnWidth(cell.column(), 40);
    else if (auto* tree = qobject_cast<QTreeView*>(view))
        tree->setColumnWidth(cell.column(), 40);
    view->scrollTo(cell);
    EXPECT_EQ(ShowToolTip(view->viewport(), view->visualRect(cell).center()).text.trimmed(), shown);
}

// The box shows the text on one line; as it cuts it, it names it whole in
// its tooltip, as it shows.
void ExpectBoxShows(QLineEdit* box, const QString& shown)
{
    EXPECT_EQ(box->text(), shown);
    ASSERT_FALSE(ShowsWhole(box, shown));
    EXPECT_EQ(ShowToolTip(box, QPoint(4, 4)).text.trimmed(), shown.trimmed());
}

// A place where a stored text shows: the window its opener shows (and hands
// to look), the grid's cell, the box or the label that shows the text, and
// the text as it shows there.
using Look = std::function<void(QWidget*)>;
struct Place
{
    const char* name;
    std::function<void(const Look&)> open;
    const char* control;
    QString shown;
    int row = -1; // a grid's cell; -1 for a box
    int column = -1;
};

// Each place opened and looked at: its cell or box shows its text.
void ExpectPlacesShow(const std::vector<Place>& places)
{
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        bool looked = false;
        place.open([&](QWidget* window) {
            looked = true;
            ASSERT_NE(window, nullptr);
            const QString name = QString::fromLatin1(place.control);
            if (place.row >= 0) {
                auto* view = window->findChild<QAbstractItemView*>(name);
                ASSERT_NE(view, nullptr) << place.control;
                ExpectCellShows(view, view->model()->index(place.row, place.column), place.shown);
            } else if (auto* label = window->findChild<QLabel*>(name)) {
                // A label wraps what it shows; a tooltip, where it has one,
                // names it as it shows.
                EXPECT_EQ(label->text(), place.shown);
                const QString tip = ShowToolTip(label, QPoint(4, 4)).text.trimmed();
                if (!tip.isEmpty())
                    EXPECT_EQ(tip, place.shown);
            } else {
                QLineEdit* box = LineBox(window, name);
                ASSERT_NE(box, nullptr) << place.control;
                ExpectBoxShows(box, place.shown);
            }
        });
        EXPECT_TRUE(looked) << "the window did not show";
    }
}

class NamesOnOneLineWalk : public MainWindowWalk
{
protected:
    // Opens the window `form` by the toolbar command `tool`, hands it to
    // look, and closes it.
    std::function<void(const Look&)> byTool(const char* tool, const char* form,
                                            const std::function<void(FormBase*)>& fill = {})
    {
        return [this, tool, form, fill](const Look& look) {
            FormBase* window = OpenByTool(*mdi, tool, form);
            if (!window)
                return;
            if (fill)
                fill(window);
            settle();
            look(window);
            window->close();
            settle();
        };
    }

    // A model database in the deep folder whose air conditioners are all
    // described as kModel.stored, and a job "Models.tlw" whose cooling units
    // come from it, opened; the model selection of the cooling unit is handed
    // to look.
    void lookAtModelSelection(const Look& look)
    {
        const QString models = DeepFolder() + QStringLiteral("Frostel.mdb");
        if (!QFile::exists(models)) {
            ASSERT_TRUE(QFile::copy(gvCommonDirectory + "Frostel.mdb", models));
            QFile::setPermissions(models, QFile::ReadOwner | QFile::WriteOwner);
            RunOnFile(models, QStringLiteral("UPDATE \"AC File\" SET Description = ?"),
                      {kModel.stored});
            WriteProjectFile(gvProjectsDirectory + "Models.tlw", [&](ProjectDocument& p) {
                p.GPDProjectFormat.DefaultDB = models;
                for (CLGModelRec& unit : p.CLGModelData)
                    unit.DB = models;
            });
        }
        if (gvProjectFileName != gvProjectsDirectory + "Models.tlw") {
            mdi->FileToOpen() = gvProjectsDirectory + "Models.tlw";
            mdi->mnuFileOpen_Click();
            settle();
        }
        FormBase* summary = OpenPriceSummary(*mdi);
        ASSERT_NE(summary, nullptr);
        WithModelSelection([&] { ClickAndSettle(summary, "btnSelectCLGModel"); },
                           [&](frmModelSelection* selection) {
                               selection->setCurrentRow(selection->currentTab(), 0);
                               settle();
                               look(selection);
                               ClickAndSettle(selection, "btnClose");
                           });
    }

    // A project "Source.tlw" whose title, client, company and first material
    // line are named as stored, shown by the import from TALLIX, which is
    // handed to look.
    void lookAtImportFromTallix(const Look& look)
    {
        const QString source = gvProjectsDirectory + "Source.tlw";
        if (!QFile::exists(source))
            WriteProjectFile(source, [](ProjectDocument& p) {
                p.GPDProjectFormat.Title = kTitle.stored;
                p.GPDClientFormat.Name = kClient.stored;
                p.GPDCompanyFormat.Name = kDealer.stored;
                p.Materials[0].ItemQty = 1;
                p.Materials[0].Description = kMaterial.stored;
            });
        MessageScript script;
        FormBase* dialog = OpenByTool(*mdi, "ToolImportFromTallix", "frmImportFromTallix");
        ASSERT_NE(dialog, nullptr);
        script.file(source);
        ClickAndSettle(dialog, "btnSelectProject");
        look(dialog);
        dialog->close();
        settle();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
    }

    // A house whose client and first system's cooling model have a line
    // break in them (the residential program's files hold no direction
    // marks), shown by the import from HALVORN, which is handed to look.
    void lookAtImportFromHalvorn(const Look& look)
    {
        InstallHalvorn(dataRoot.file("halvorn"), dataRoot.file("c"), "C:\\Jobs\\House.hlv");
        RecordWriter w = gen1File();
        writeBlocks(w, 2, 3);
        w.text(3, 10, 40, QStringLiteral("Ann\r\nSmith"));
        Gen1System system;
        system.coolingModel = QStringLiteral("AC-24\r\nsplit");
        writeSystem(w, 4, system);
        // The house handed to the import, as the explorer hands it, by a
        // name with a line break in it.
        const QString house = dataRoot.file("c/Jobs/Two\nHouses.hlv");
        ASSERT_TRUE(w.save(house));
        mdi->FileToOpen() = house;
        FormBase* dialog = OpenByTool(*mdi, "ToolImportFromHalvorn", "frmImportFromHalvorn");
        ASSERT_NE(dialog, nullptr);
        look(dialog);
        dialog->close();
        settle();
    }

    // A comparison whose first system's name has a line break in it (the
    // energy-analysis program's files hold no direction marks), shown by the
    // import from OMBERLY, which is handed to look.
    void lookAtImportFromOmberly(const Look& look)
    {
        const QString drive = dataRoot.file("c/");
        RecordAtticComparison(dataRoot.file("Omberly"), drive,
                              QStringLiteral("Master suite\r\n& attic"));
        WhenShown(
            "frmImportFromOmberly6or7", [&] { mdi->ActiveBar_Click("ToolImportFromOmberly"); },
            [&](FormBase* dialog) {
                look(dialog);
                ClickAndSettle(dialog, "cmdMain_1");
            });
    }

    // A project "Titled.tlw" titled as stored, selected in the explorer,
    // which is handed to look.
    void lookAtExplorer(const Look& look)
    {
        WriteProjectFile(gvProjectsDirectory + "Titled.tlw",
                         [](ProjectDocument& p) { p.GPDProjectFormat.Title = kTitle.stored; });
        frmExplorer::RebuildAll();
        FormBase* window = OpenByTool(*mdi, "ToolProjectExplorer", "frmExplorer");
        auto* explorer = qobject_cast<frmExplorer*>(window);
        ASSERT_NE(explorer, nullptr);
        QTreeWidgetItem* node = findNode(explorer->projectTree(), projectPath("Titled.tlw"));
        ASSERT_NE(node, nullptr);
        clickNode(explorer->projectTree(), node);
        settle();
        look(explorer);
        explorer->close();
        settle();
    }

    static inline const MarkedName kModel =
        Marked(QStringLiteral("Split system"), QStringLiteral("air conditioner "),
               QStringLiteral(
                   "for the north wing, second floor, every room over the garage and the rooms "
                   "of the east house beside it, with the attic and the sun porch at the back"));
    static inline const MarkedName kClient = Marked(QStringLiteral("Ann"), QStringLiteral("Smith "),
                                                    QStringLiteral("and Sons, Heating"));
    static inline const MarkedName kMaterial =
        Marked(QStringLiteral("Flex"), QStringLiteral("duct "), QStringLiteral("6 in, attic"));
    static inline const MarkedName kTitle =
        Marked(QStringLiteral("Smith"), QStringLiteral("residence "), QStringLiteral("east wing"));
    static inline const MarkedName kDealer =
        Marked(QStringLiteral("Hale"), QStringLiteral("& Sons "), QStringLiteral("Heating"));
    static inline const MarkedName kCompany =
        Marked(QStringLiteral("Baker"), QString(), QStringLiteral("Mechanical"));
};

} // namespace

// A name from a file with a line break and a direction override in it shows
// on one line and in the order typed in each grid that lists it and each box
// that shows it, and whole in its tooltip where its cell or box cuts it: the
// model selection, the imports from TALLIX, HALVORN and OMBERLY, the
// explorer's details and the banner's company.
TEST_F(NamesOnOneLineWalk, ANameShowsOnOneLineInEachGridBoxAndTooltip)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    const MarkedName longCompany =
        Marked(QStringLiteral("Baker"), QString(),
               QStringLiteral("Mechanical, Heating, Cooling and Refrigeration of the Willamette "
                              "Valley and the Coast Range, Incorporated in the State of Oregon"));
    const auto models = [this](const Look& look) { lookAtModelSelection(look); };
    const auto tallix = [this](const Look& look) { lookAtImportFromTallix(look); };
    const auto halvorn = [this](const Look& look) { lookAtImportFromHalvorn(look); };
    const auto omberly = [this](const Look& look) { lookAtImportFromOmberly(look); };
    const auto explorer = [this](const Look& look) { lookAtExplorer(look); };
    const std::vector<Place> places = {
        // The description column of the air conditioners.
        {"model selection's grid", models, "DBACGrid", kModel.shown, 0, 7},
        {"model selection's description", models, "txtModelDescription_0", kModel.shown},
        {"TALLIX import's materials", tallix, "DBGridMaterials", kMaterial.shown, 0, 1},
        {"TALLIX import's project", tallix, "txtProject",
         kTitle.shown + QStringLiteral("; Designed by: ; Date:; Labor Rate:0; ")},
        {"TALLIX import's company", tallix, "txtCompany",
         kDealer.shown + QStringLiteral("; Company Rep: ; Address: ; ; Phone:; Fax:; ")},
        {"TALLIX import's client", tallix, "txtClient",
         kClient.shown + QStringLiteral("; Address: ; ; Phone:; Fax:; ")},
        {"HALVORN import's file", halvorn, "pnlHalvornFileName", QStringLiteral("Two Houses.hlv")},
        {"HALVORN import's client", halvorn, "lblClient",
         QStringLiteral("Ann  Smith; 12 Elm Street; 555-0101")},
        // The cooling model column.
        {"HALVORN import's systems", halvorn, "lstSystem", QStringLiteral("AC-24  split"), 0, 4},
        {"OMBERLY import's system", omberly, "txtSystem_0",
         QStringLiteral("Master suite  & attic, FROSTEL-HP-36-SPLIT, FROSTEL-FN-60-CONDENSING")},
        // The title's row, after the file's.
        {"explorer's details", explorer, "lvDetails", kTitle.shown, 1, 1},
        // The user's company as start-up read it.
        {"banner's company", byTool("ToolProposalBanner", "frmBanner"), "txtCompanyName",
         longCompany.shown},
    };
    UserCompanyDetails.Name = longCompany.stored;
    ExpectPlacesShow(places);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

// A path its box cuts is whole in the box's tooltip: the picture boxes of the
// options and report options dialogs and of the banner, the folder of the DOS
// conversion, the project of the import from TALLIX, the file of the import
// from OMBERLY and the model database of the model selection.
TEST_F(NamesOnOneLineWalk, APathItsBoxCutsIsWholeInItsTooltip)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    const QString folder = DeepFolder();
    const QString picture = folder + QStringLiteral("Logo.png");
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(picture));
    // The path as the user's browse or typing puts it into the box.
    const auto putPath = [](const char* box, const QString& path) {
        return [box, path](FormBase* window) {
            if (QLineEdit* line = LineBox(window, QString::fromLatin1(box)))
                line->setText(path);
        };
    };
    const auto omberly = [&](const Look& look) {
        WhenShown(
            "frmImportFromOmberly6or7", [&] { mdi->ActiveBar_Click("ToolImportFromOmberly"); },
            [&](FormBase* dialog) {
                putPath("txtFileNameOmberly", folder + "Attic.omb")(dialog);
                look(dialog);
                ClickAndSettle(dialog, "cmdMain_1");
            });
    };
    const auto models = [this](const Look& look) { lookAtModelSelection(look); };
    const std::vector<Place> places = {
        {"options' wallpaper",
         byTool("ToolOptions", "frmOptions", putPath("txtWallpaperPicture", picture)),
         "txtWallpaperPicture", picture},
        {"report options' logo",
         byTool("ToolReportOptions", "frmReportOptions", putPath("txtTitlePageLogo", picture)),
         "txtTitlePageLogo", picture},
        {"report options' banner",
         byTool("ToolReportOptions", "frmReportOptions", putPath("txtBannerFile", picture)),
         "txtBannerFile", picture},
        {"banner's left picture",
         byTool("ToolProposalBanner", "frmBanner", putPath("txtLeftPicture", picture)),
         "txtLeftPicture", picture},
        {"DOS conversion's folder",
         byTool("ToolConvertTallixDB", "frmConvertOldTallixInfo", putPath("txtTallixPath", folder)),
         "txtTallixPath", folder},
        {"TALLIX import's project",
         byTool("ToolImportFromTallix", "frmImportFromTallix",
                putPath("txtTallixProject", folder + "Job.tlw")),
         "txtTallixProject", folder + "Job.tlw"},
        {"OMBERLY import's file", omberly, "txtFileNameOmberly", folder + "Attic.omb"},
        {"model selection's database", models, "txtDatabase_0", folder + "Frostel.mdb"},
    };
    ExpectPlacesShow(places);
}

// A list renamed from outside with a line break and a direction override in
// its name, a name far longer than the box: the material and the labour
// list's editor, opened through the list manager, shows the name on
// one line and not turned around, and whole in its tooltip; saved, the list
// keeps its name as stored.
TEST_F(NamesOnOneLineWalk, AListEditorShowsTheNameOnOneLineAndKeepsIt)
{
    const QString tail(230, QLatin1Char('W'));
    const auto [stored, shown] = Marked(QStringLiteral("Attic"), QStringLiteral("run "), tail);
    ASSERT_EQ(stored.size(), 241);
    restart();
    RunOnFile(gvMaterialDatabasePath,
              QStringLiteral("UPDATE [Material Lists] SET [List Name] = ? "
                             "WHERE [List Name] = 'Split System Changeout'"),
              {stored});
    RunOnFile(gvMaterialDatabasePath,
              QStringLiteral("UPDATE [Labor Lists] SET [List Name] = ? "
                             "WHERE [List Name] = 'Furnace Replacement'"),
              {stored});
    MessageScript script;
    LoadMainWindow(*mdi);
    mdi->ActiveBar_Click("ToolNew");
    settle();

    const struct
    {
        const char* tool;
        const char* form;
        const char* save;
        ListTable table;
    } editors[] = {
        {"ToolMaterialLists", "frmMatList", "btnSaveAssembly", ListTable::Material},
        {"ToolLaborLists", "frmLaborList", "btnSaveList", ListTable::Labor},
    };
    for (const auto& e : editors) {
        SCOPED_TRACE(e.form);
        FormBase* editor = OpenListEditor(*mdi, e.tool, shown.toLatin1().constData(), e.form);
        ASSERT_NE(editor, nullptr);
        QLineEdit* box = LineBox(editor, "txtListName");
        ASSERT_NE(box, nullptr);
        ExpectBoxShows(box, shown);
        ClickAndSettle(editor, e.save);
        QStringList names;
        ASSERT_TRUE(ReadListNames(gvMaterialDatabasePath, e.table, names));
        EXPECT_TRUE(names.contains(stored));
        EXPECT_FALSE(names.contains(shown));
        editor->close();
        settle();
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

// A job whose every name, address and number, and the user's own company's,
// has a line break and a direction override in it (pasted, or written by
// another program): the title page, the sales proposal, the detailed cost
// report and the installer's report, as the report canvas lays them out, and
// the word-processor proposal, its body and its page headers, print each on
// one line, in the order typed, and no override.
TEST_F(NamesOnOneLineWalk, TheDocumentsPrintEachNameOnOneLine)
{
    const QString path = gvProjectsDirectory + "Documents.tlw";
    const MarkedName unit =
        Marked(QStringLiteral("Split"), QStringLiteral("system "), QStringLiteral("heat pump"));
    // Every name, address and number the documents print, each with a line
    // break and an override in it; a priced cooling unit, so that the
    // documents print it.
    gvProject = ProjectDocument{};
    InitializeProjectDocument(gvProject);
    const auto marked = [](const char* before, const char* after) {
        return Marked(QString::fromLatin1(before), QString(), QString::fromLatin1(after)).stored;
    };
    GPDProjectFormat.Title = kTitle.stored;
    GPDProjectFormat.DesignedBy = marked("J.", "Hale");
    GPDProjectFormat.Date = marked("May 1,", "2024");
    GPDClientFormat.Name = kClient.stored;
    GPDClientFormat.Address = marked("12 Elm", "Street");
    GPDClientFormat.CityStateZip = marked("Salem,", "OR");
    GPDClientFormat.Phone = marked("555", "0101");
    GPDClientFormat.Fax = marked("555", "0102");
    GPDCompanyFormat.Name = kDealer.stored;
    GPDCompanyFormat.Representative = marked("Jo", "Hale");
    GPDCompanyFormat.CompanyIDNumber = marked("ID", "42");
    GPDCompanyFormat.Address = marked("1 Main", "Street");
    GPDCompanyFormat.CityStateZip = marked("Salem,", "OR");
    GPDCompanyFormat.Phone = marked("555", "0103");
    GPDCompanyFormat.Fax = marked("555", "0104");
    const Rec::UnitPrices prices = Rec::prices(Rec::Unit::Cooling, 0);
    *prices.dealerCost = 1500;
    *prices.salePrice = 2000;
    *prices.ldPrice = 2000;
    DeriveUnitPercentages(prices);
    Rec::quantity(Rec::Unit::Cooling, 0) = 1;
    CLGModelData[0].Manuf = marked("Frostel", "Comfort");
    CLGModelData[0].ModelNum = marked("HP", "36");
    CLGModelData[0].ModelDesc = unit.stored;
    CLGModelData[0].ModelType = QStringLiteral("Heat Pump");
    RecomputeEquipmentTotals();
    WorkOutJobPrices();
    UserCompanyDetails = {kCompany.stored, marked("2 Oak", "Road"), marked("Unit", "4"),
                          marked("Salem,", "OR"), marked("555", "0105")};
    // Every line the options can print is printed.
    ReportOptions options = ReadReportOptions(gvIniFileHandler());
    options.ClientFax = options.CompanyRep = options.CompanyID = options.CompanyFax = 1;
    ASSERT_TRUE(WriteReportOptions(gvIniFileHandler(), options));
    BannerOptions banner = ReadBannerOptions(gvIniFileHandler());
    banner.Description = marked("Heating", "and cooling");
    banner.CompanyFax = marked("555", "0106");
    ASSERT_TRUE(WriteBannerOptions(gvIniFileHandler(), banner));
    MessageScript script;
    SaveToNewFileAndOpen(*mdi, path);
    ASSERT_EQ(gvProjectFileName, path);

    const auto laidOut = [](void (*driver)(ReportCanvas&)) {
        WriteBackProjectWindows();
        ReportCanvas canvas;
        driver(canvas);
        QStringList texts;
        for (const ReportPage& page : canvas.pages())
            texts << PageText(page);
        return texts.join(QLatin1Char('\n'));
    };
    // The word-processor proposal's body, then its page headers.
    const QString docxPath = gvProjectsDirectory + "Documents.docx";
    QString docx = ProposalDocxText(docxPath);
    if (const std::optional<DocxPackage> package = DocxPackage::fromFile(docxPath)) {
        for (const QString& part : package->entries())
            if (part.startsWith(QLatin1String("word/header")))
                docx += QLatin1Char('\n') + package->partParagraphs(part).join(QLatin1Char('\n'));
    }
    const struct
    {
        const char* document;
        QString text;
        QStringList names;
    } documents[] = {
        {"title page",
         laidOut(PreviewTitlePageReport),
         {kTitle.shown.toUpper(), kClient.shown, kDealer.shown}},
        {"sales proposal",
         laidOut(PreviewSalesProposal),
         {kCompany.shown, kClient.shown, kDealer.shown, unit.shown}},
        {"detailed cost report",
         laidOut(PreviewDetailedCostReport),
         {kCompany.shown, kTitle.shown, kClient.shown, unit.shown}},
        {"installer's report",
         laidOut(PreviewInstallersReport),
         {kTitle.shown, kClient.shown, unit.shown}},
        {"word-processor proposal",
         docx,
         {kCompany.shown, kTitle.shown, kClient.shown, kDealer.shown, unit.shown}},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.document);
        for (const QString& name : d.names)
            EXPECT_TRUE(d.text.contains(name)) << "no \"" << name.toStdString() << "\" in:\n"
                                               << d.text.toStdString();
        EXPECT_FALSE(d.text.contains(kOverride));
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}

// A text with a line break or a direction override in it shows on one line
// and in the order typed in a cell or a box which the user edits: the
// material database window's description written from outside with a line
// break, and the general data's client name pasted with a direction
// override.
TEST_F(NamesOnOneLineWalk, AStoredTextShowsOnOneLineWhereTheUserEditsIt)
{
    const QString description = QStringLiteral("Flex duct\n6 in");
    restart();
    RunOnFile(gvMaterialDatabasePath,
              QStringLiteral("UPDATE Materials SET Description = ? WHERE rowid = "
                             "(SELECT MIN(rowid) FROM Materials)"),
              {description});
    const QString job = gvProjectsDirectory + "Client.tlw";
    WriteProjectFile(job, [](ProjectDocument& p) { p.GPDClientFormat.Name = kClient.stored; });
    MessageScript script;
    LoadMainWindow(*mdi);

    FormBase* editor = OpenByTool(*mdi, "ToolMaterialDB", "frmEditMaterials");
    ASSERT_NE(editor, nullptr);
    auto* grid = editor->findChild<QTableView*>(QStringLiteral("GridMatDB"));
    ASSERT_NE(grid, nullptr);
    const QModelIndexList found = grid->model()->match(grid->model()->index(0, 1), Qt::EditRole,
                                                       description, 1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QModelIndex cell = found.front();
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QStringLiteral("Flex duct 6 in"));
    ClickAndSettle(editor, "btnClose");

    mdi->FileToOpen() = job;
    mdi->mnuFileOpen_Click();
    settle();
    FormBase* general = OpenByTool(*mdi, "ToolGPD", "frmGPD");
    ASSERT_NE(general, nullptr);
    auto* tabs = general->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    settle();
    QLineEdit* box = LineBox(general, "txtClientName");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), kClient.shown);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join('|').toStdString();
}
