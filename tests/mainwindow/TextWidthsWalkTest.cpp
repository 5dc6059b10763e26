// Every box whose text a file keeps in a fixed width, opened through the main
// window: it takes no more than that width, typed or pasted, so what it shows
// is what the file, the reports and the proposal hold.

#include "MainWindowSession.h"
#include "ProposalOutputs.h"
#include "UnitsJob.h"
#include "WindowsByTool.h"

#include "materials/MaterialSchema.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "values/FixedText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The width a record keeps a text field in.
template <class Record, std::size_t N> constexpr int keptIn(FixedText<N> Record::*)
{
    return static_cast<int>(N);
}

// The width a table of the material database keeps a text column in.
int keptInList(const char* table, const char* column)
{
    return MaterialTextWidth(QLatin1String(table), QLatin1String(column));
}

// A box and the width its text is kept in, taken from the record or store
// that keeps it; where the text also goes to a column of a project file or of
// the material database, that column, which must hold the width.
struct KeptBox
{
    const char* box;
    int width;
    const char* table = nullptr;
    const char* column = nullptr;
    bool listTable = false; // a table of the material database, else of a project file
};

struct WindowBoxes
{
    const char* name;
    std::function<FormBase*(frmMDI&)> open;
    std::vector<KeptBox> boxes;
};

FormBase* clickOpen(FormBase* from, const char* button, const char* window)
{
    if (!from)
        return nullptr;
    ClickAndSettle(from, button);
    return loadedWindow(window);
}

std::vector<WindowBoxes> keptBoxes()
{
    const char* const project = "GPDProjectFormat";
    const char* const client = "GPDClientFormat";
    const char* const company = "GPDCompanyFormat";
    std::vector<KeptBox> general = {
        {"txtProjectTitle", keptIn(&GPDProjectRec::Title), project, "Title"},
        {"txtProjectDesignedBy", keptIn(&GPDProjectRec::DesignedBy), project, "DesignedBy"},
        {"txtProjectDate", keptIn(&GPDProjectRec::Date), project, "Date"},
        {"txtDefDB", keptIn(&GPDProjectRec::DefaultDB), project, "DefaultDB"},
        {"txtProjectComment", keptIn(&GPDProjectRec::Comment), project, "Comment"},
        {"txtClientName", keptIn(&GPDClientRec::Name), client, "Name"},
        {"txtClientAddress", keptIn(&GPDClientRec::Address), client, "Address"},
        {"txtClientCityStateZip", keptIn(&GPDClientRec::CityStateZip), client, "CityStateZip"},
        {"txtClientPhone", keptIn(&GPDClientRec::Phone), client, "Phone"},
        {"txtClientFax", keptIn(&GPDClientRec::Fax), client, "Fax"},
        {"txtClientComment", keptIn(&GPDClientRec::Comment), client, "Comment"},
        {"txtCompanyName", keptIn(&GPDCompanyRec::Name), company, "Name"},
        {"txtCompanyRepresentative", keptIn(&GPDCompanyRec::Representative), company,
         "Representative"},
        {"txtCompanyID", keptIn(&GPDCompanyRec::CompanyIDNumber), company, "CompanyIDNumber"},
        {"txtCompanyAddress", keptIn(&GPDCompanyRec::Address), company, "Address"},
        {"txtCompanyCityStateZip", keptIn(&GPDCompanyRec::CityStateZip), company, "CityStateZip"},
        {"txtCompanyPhone", keptIn(&GPDCompanyRec::Phone), company, "Phone"},
        {"txtCompanyFax", keptIn(&GPDCompanyRec::Fax), company, "Fax"},
        {"txtCompanyComment", keptIn(&GPDCompanyRec::Comment), company, "Comment"},
    };
    const char* const clg = "CLGModelData";
    const char* const htg = "HTGModelData";
    const char* const wh = "WHModelData";
    const std::vector<KeptBox> summary = {
        {"txtCLGModelNum", keptIn(&CLGModelRec::ModelNum), clg, "ModelNum"},
        {"txtCLGModelType", keptIn(&CLGModelRec::ModelType), clg, "ModelType"},
        {"txtCLGModelDesc", keptIn(&CLGModelRec::ModelDesc), clg, "ModelDesc"},
        {"txtHTGModelNum", keptIn(&HTGModelRec::ModelNum), htg, "ModelNum"},
        {"txtHTGModelType", keptIn(&HTGModelRec::ModelType), htg, "ModelType"},
        {"txtHTGModelDesc", keptIn(&HTGModelRec::ModelDesc), htg, "ModelDesc"},
    };
    const std::vector<KeptBox> detail = {
        {"txtCLGDB", keptIn(&CLGModelRec::DB), clg, "DB"},
        {"txtCLGModelDesc", keptIn(&CLGModelRec::ModelDesc), clg, "ModelDesc"},
        {"txtAirHandler", keptIn(&CLGModelRec::AirHandler), clg, "AirHandler"},
        {"txtHTGDatabase", keptIn(&HTGModelRec::DB), htg, "DB"},
        {"txtHTGModelDesc", keptIn(&HTGModelRec::ModelDesc), htg, "ModelDesc"},
    };
    const std::vector<KeptBox> misc = {
        {"txtCLGCompressorStartKit", keptIn(&CLGModelRec::CompressorStartKit), clg,
         "CompressorStartKit"},
        {"txtCLGCrankcaseHeater", keptIn(&CLGModelRec::CrankcaseHeater), clg, "CrankcaseHeater"},
        {"txtCLGCondensateRemoval", keptIn(&CLGModelRec::CondensateRemoval), clg,
         "CondensateRemoval"},
        {"txtCLGHILOPressure", keptIn(&CLGModelRec::HILOPressure), clg, "HILOPressure"},
        {"txtCLGSupportForCondenser", keptIn(&CLGModelRec::SupportForCondenser), clg,
         "SupportForCondenser"},
        {"txtCLGElectrical", keptIn(&CLGModelRec::Electrical), clg, "Electrical"},
        {"txtCLGComp", keptIn(&CLGModelRec::CompressorWarranty), clg, "CompressorWarranty"},
        {"txtCLGParts", keptIn(&CLGModelRec::Parts), clg, "Parts"},
        {"txtCLGCoil", keptIn(&CLGModelRec::Coil), clg, "Coil"},
        {"txtCLGLabor", keptIn(&CLGModelRec::Labor), clg, "Labor"},
        {"txtCLGNotes", keptIn(&CLGModelRec::Notes), clg, "Notes"},
        {"txtHTGConfiguration", keptIn(&HTGModelRec::Configuration), htg, "Configuration"},
        {"txtHTGFuelType", keptIn(&HTGModelRec::FuelType), htg, "FuelType"},
        {"txtHTGHeatExchangerType", keptIn(&HTGModelRec::HeatExchangerType), htg,
         "HeatExchangerType"},
        {"txtHTGCondensateRemoval", keptIn(&HTGModelRec::CondensateRemoval), htg,
         "CondensateRemoval"},
        {"txtHTGIgnitionSystemType", keptIn(&HTGModelRec::IgnitionSystemType), htg,
         "IgnitionSystemType"},
        {"txtHTGExhaustVentType", keptIn(&HTGModelRec::ExhaustVentType), htg, "ExhaustVentType"},
        {"txtHTGWarranty", keptIn(&HTGModelRec::WarrantyOnHeatExchanger), htg,
         "WarrantyOnHeatExchanger"},
        {"txtHTGParts", keptIn(&HTGModelRec::Parts), htg, "Parts"},
        {"txtHTGLabor", keptIn(&HTGModelRec::Labor), htg, "Labor"},
        {"txtHTGNotes", keptIn(&HTGModelRec::Notes), htg, "Notes"},
    };
    const std::vector<KeptBox> heater = {
        {"txtWHDatabase", keptIn(&WHModelRec::DB), wh, "DB"},
        {"txtWHModelNum", keptIn(&WHModelRec::ModelNum), wh, "ModelNum"},
        {"txtWHModelDesc", keptIn(&WHModelRec::ModelDesc), wh, "ModelDesc"},
        {"txtWHFuelType", keptIn(&WHModelRec::FuelType), wh, "FuelType"},
        {"txtWHParts", keptIn(&WHModelRec::Parts), wh, "Parts"},
        {"txtWHLabor", keptIn(&WHModelRec::Labor), wh, "Labor"},
        {"txtWHNotes", keptIn(&WHModelRec::Notes), wh, "Notes"},
    };
    // A labour list's lines come back to its editor and to a job through
    // the job's labour record: a description is kept in the narrower of the
    // two.
    std::vector<KeptBox> labour;
    std::vector<KeptBox> labourList = {
        {"txtListName", keptInList("Labor Lists", "List Name"), "Labor Lists", "List Name", true}};
    for (const char* box : {"txtLaborDesc_0", "txtLaborDesc_7", "txtLaborDesc_14"}) {
        const int record = keptIn(&LaborListItem::LaborDescription);
        labour.push_back({box, record, "Labor", "LaborDescription"});
        labourList.push_back({box, std::min(record, keptInList("Labor Lists", "Description")),
                              "Labor Lists", "Description", true});
    }
    const auto summaryOf = [](frmMDI& mdi) { return OpenPriceSummary(mdi); };
    const auto detailOf = [summaryOf](frmMDI& mdi) {
        return clickOpen(summaryOf(mdi), "btnDetailedModelData", "frmDetailModelData");
    };
    return {
        {"general data", [](frmMDI& mdi) { return OpenByTool(mdi, "ToolGPD", "frmGPD"); }, general},
        {"price summary", summaryOf, summary},
        {"detail", detailOf, detail},
        {"misc",
         [detailOf](frmMDI& mdi) {
             return clickOpen(detailOf(mdi), "btnMiscModelData", "frmMisModelData");
         },
         misc},
        {"water heater", [](frmMDI& mdi) { return OpenByTool(mdi, "ToolHotWater", "frmWHInfo"); },
         heater},
        {"labour", [](frmMDI& mdi) { return OpenByTool(mdi, "ToolLaborCosts", "frmLaborCosts"); },
         labour},
        {"footnote editor",
         [](frmMDI& mdi) {
             return clickOpen(OpenByTool(mdi, "ToolFootnotes", "frmFootnotes"), "btnSelectedNew",
                              "frmFootnoteNew");
         },
         {{"txtNewFootNoteName", keptIn(&FootnoteRec::Name), "FootNotes", "Name"}}},
        {"material list",
         [](frmMDI& mdi) {
             return OpenListEditor(mdi, "ToolMaterialLists", "Split System Changeout",
                                   "frmMatList");
         },
         {{"txtListName", keptInList("Material Lists", "List Name"), "Material Lists", "List Name",
           true}}},
        {"labour list",
         [](frmMDI& mdi) {
             return OpenListEditor(mdi, "ToolLaborLists", "Furnace Replacement", "frmLaborList");
         },
         labourList},
        // The proposal banner's texts are kept in the settings file.
        {"banner",
         [](frmMDI& mdi) { return OpenByTool(mdi, "ToolProposalBanner", "frmBanner"); },
         {{"txtDescription", ProfileValueWidth}, {"txtCompanyFax", ProfileValueWidth}}},
    };
}

// What a paste of a long text leaves in the box, and where it leaves the
// cursor.
struct Pasted
{
    QString text;
    int cursor = 0;
};

Pasted pasted(QWidget* box)
{
    QApplication::clipboard()->setText(QString(400, QLatin1Char('W')));
    box->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
        line->paste();
        return {line->text(), line->cursorPosition()};
    }
    auto* notes = qobject_cast<QPlainTextEdit*>(box);
    notes->selectAll();
    notes->paste();
    return {notes->toPlainText(), notes->textCursor().position()};
}

class TextWidthsWalk : public MainWindowWalk
{
protected:
    MessageScript script;

    // A job of one cooling unit, heating unit and water heater, opened.
    void openJob(const QString& path)
    {
        OpenUnitsJob(*mdi, path,
                     {{Rec::Unit::Cooling, 1000, 1500, "AC-1"},
                      {Rec::Unit::Heating, 800, 1200, "FN-1"},
                      {Rec::Unit::WaterHeater, 400, 600, "WH-1"}});
    }
};

// Each window's boxes of a fixed width: the box takes the width its record
// or store keeps, no more (a width the file's column holds too), and a long
// paste is cut at it with the cursor at the end of what is kept.
TEST_F(TextWidthsWalk, EveryBoxTakesNoMoreThanTheFileKeeps)
{
    for (const WindowBoxes& w : keptBoxes()) {
        SCOPED_TRACE(w.name);
        restart();
        openJob(gvProjectsDirectory + "Widths.tlw");
        FormBase* window = w.open(*mdi);
        ASSERT_NE(window, nullptr);
        for (const KeptBox& b : w.boxes) {
            SCOPED_TRACE(b.box);
            ASSERT_GT(b.width, 0);
            if (b.table) {
                const QLatin1String table(b.table);
                const QLatin1String column(b.column);
                EXPECT_GE(b.listTable ? MaterialTextWidth(table, column)
                                      : DeclaredTextWidth(table, column),
                          b.width);
            }
            QWidget* box = window->findChild<QWidget*>(QLatin1String(b.box));
            ASSERT_NE(box, nullptr);
            // A box that takes a paste keeps its first characters; one that
            // refuses it (a model number, chosen from the database) keeps its
            // own.
            const Pasted after = pasted(box);
            if (auto* line = qobject_cast<QLineEdit*>(box)) {
                EXPECT_EQ(line->maxLength(), b.width);
                EXPECT_LE(after.text.size(), b.width);
            } else {
                EXPECT_EQ(after.text.size(), b.width);
                EXPECT_EQ(after.cursor, b.width);
            }
        }
    }
}

// A labour description of 59 characters typed and left: the box holds the
// first 50, and the file and the cost report hold the same 50.
TEST_F(TextWidthsWalk, ALabourDescriptionHoldsWhatTheFileKeeps)
{
    const QString path = gvProjectsDirectory + "Labour.tlw";
    openJob(path);
    const QString typed =
        QStringLiteral("Start-up, combustion test and check-out of furnace and coil");
    ASSERT_EQ(typed.size(), 59);
    const QString kept = typed.left(50);
    FormBase* labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    TypeInto(labour, "txtQtyHrs_0", "2");
    TypeInto(labour, "txtLaborDesc_0", typed);
    EXPECT_EQ(BoxText(labour, "txtLaborDesc_0"), kept);
    ClickAndSettle(labour, "btnClose");
    const ProjectDocument saved = SavedSilently(*mdi, script, path);
    EXPECT_EQ(saved.Labor[0].LaborDescription.trimmed(), kept);
    // The cost report wraps the description over its lines.
    const QString report = CostReportCells().join(QString());
    EXPECT_TRUE(report.contains(kept)) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("and coil")));

    // Opened again, the window shows what the file holds.
    CloseAndOpen(*mdi, path);
    labour = OpenByTool(*mdi, "ToolLaborCosts", "frmLaborCosts");
    ASSERT_NE(labour, nullptr);
    EXPECT_EQ(BoxText(labour, "txtLaborDesc_0"), kept);
}

} // namespace
