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

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// A box, the file's column its text goes to, and the width the program keeps
// it in: the column's own, or a narrower one its record keeps.
struct KeptBox
{
    const char* box;
    const char* table;
    const char* column;
    int width;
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
    std::vector<KeptBox> general = {
        {"txtProjectTitle", "GPDProjectFormat", "Title", 40},
        {"txtProjectDesignedBy", "GPDProjectFormat", "DesignedBy", 40},
        {"txtProjectDate", "GPDProjectFormat", "Date", 40},
        {"txtDefDB", "GPDProjectFormat", "DefaultDB", 255},
        {"txtProjectComment", "GPDProjectFormat", "Comment", 200},
        {"txtClientName", "GPDClientFormat", "Name", 40},
        {"txtClientAddress", "GPDClientFormat", "Address", 40},
        {"txtClientCityStateZip", "GPDClientFormat", "CityStateZip", 40},
        {"txtClientPhone", "GPDClientFormat", "Phone", 40},
        {"txtClientFax", "GPDClientFormat", "Fax", 40},
        {"txtClientComment", "GPDClientFormat", "Comment", 200},
        {"txtCompanyName", "GPDCompanyFormat", "Name", 40},
        {"txtCompanyRepresentative", "GPDCompanyFormat", "Representative", 40},
        {"txtCompanyID", "GPDCompanyFormat", "CompanyIDNumber", 40},
        {"txtCompanyAddress", "GPDCompanyFormat", "Address", 40},
        {"txtCompanyCityStateZip", "GPDCompanyFormat", "CityStateZip", 40},
        {"txtCompanyPhone", "GPDCompanyFormat", "Phone", 40},
        {"txtCompanyFax", "GPDCompanyFormat", "Fax", 40},
        {"txtCompanyComment", "GPDCompanyFormat", "Comment", 200},
    };
    std::vector<KeptBox> summary;
    std::vector<KeptBox> detail = {
        {"txtCLGDB", "CLGModelData", "DB", 255},
        {"txtCLGModelDesc", "CLGModelData", "ModelDesc", 50},
        {"txtAirHandler", "CLGModelData", "AirHandler", 35},
        {"txtHTGDatabase", "HTGModelData", "DB", 255},
        {"txtHTGModelDesc", "HTGModelData", "ModelDesc", 50},
    };
    for (const char* unit : {"CLG", "HTG"}) {
        const bool clg = unit[0] == 'C';
        const char* table = clg ? "CLGModelData" : "HTGModelData";
        summary.push_back({clg ? "txtCLGModelNum" : "txtHTGModelNum", table, "ModelNum", 35});
        summary.push_back({clg ? "txtCLGModelType" : "txtHTGModelType", table, "ModelType", 50});
        summary.push_back({clg ? "txtCLGModelDesc" : "txtHTGModelDesc", table, "ModelDesc", 50});
    }
    std::vector<KeptBox> misc = {
        {"txtCLGCompressorStartKit", "CLGModelData", "CompressorStartKit", 35},
        {"txtCLGCrankcaseHeater", "CLGModelData", "CrankcaseHeater", 35},
        {"txtCLGCondensateRemoval", "CLGModelData", "CondensateRemoval", 35},
        {"txtCLGHILOPressure", "CLGModelData", "HILOPressure", 35},
        {"txtCLGSupportForCondenser", "CLGModelData", "SupportForCondenser", 35},
        {"txtCLGElectrical", "CLGModelData", "Electrical", 35},
        {"txtCLGComp", "CLGModelData", "CompressorWarranty", 35},
        {"txtCLGParts", "CLGModelData", "Parts", 35},
        {"txtCLGCoil", "CLGModelData", "Coil", 35},
        {"txtCLGLabor", "CLGModelData", "Labor", 35},
        {"txtCLGNotes", "CLGModelData", "Notes", 250},
        {"txtHTGConfiguration", "HTGModelData", "Configuration", 35},
        {"txtHTGFuelType", "HTGModelData", "FuelType", 35},
        {"txtHTGHeatExchangerType", "HTGModelData", "HeatExchangerType", 35},
        {"txtHTGCondensateRemoval", "HTGModelData", "CondensateRemoval", 35},
        {"txtHTGIgnitionSystemType", "HTGModelData", "IgnitionSystemType", 35},
        {"txtHTGExhaustVentType", "HTGModelData", "ExhaustVentType", 35},
        {"txtHTGWarranty", "HTGModelData", "WarrantyOnHeatExchanger", 35},
        {"txtHTGParts", "HTGModelData", "Parts", 35},
        {"txtHTGLabor", "HTGModelData", "Labor", 35},
        {"txtHTGNotes", "HTGModelData", "Notes", 250},
    };
    std::vector<KeptBox> heater = {
        {"txtWHDatabase", "WHModelData", "DB", 255},
        {"txtWHModelNum", "WHModelData", "ModelNum", 35},
        {"txtWHModelDesc", "WHModelData", "ModelDesc", 50},
        {"txtWHFuelType", "WHModelData", "FuelType", 35},
        {"txtWHParts", "WHModelData", "Parts", 35},
        {"txtWHLabor", "WHModelData", "Labor", 35},
        {"txtWHNotes", "WHModelData", "Notes", 250},
    };
    std::vector<KeptBox> labour;
    std::vector<KeptBox> labourList = {{"txtListName", "Labor Lists", "List Name", 255, true}};
    for (const char* box : {"txtLaborDesc_0", "txtLaborDesc_7", "txtLaborDesc_14"}) {
        labour.push_back({box, "Labor", "LaborDescription", 50});
        labourList.push_back({box, "Labor Lists", "Description", 255, true});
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
         {{"txtNewFootNoteName", "FootNotes", "Name", 255}}},
        {"material list",
         [](frmMDI& mdi) {
             return OpenListEditor(mdi, "ToolMaterialLists", "Split System Changeout",
                                   "frmMatList");
         },
         {{"txtListName", "Material Lists", "List Name", 255, true}}},
        {"labour list",
         [](frmMDI& mdi) {
             return OpenListEditor(mdi, "ToolLaborLists", "Furnace Replacement", "frmLaborList");
         },
         labourList},
    };
}

// What a paste of a long text leaves in the box.
QString pasted(QWidget* box)
{
    QApplication::clipboard()->setText(QString(400, QLatin1Char('W')));
    box->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
        line->paste();
        return line->text();
    }
    auto* notes = qobject_cast<QPlainTextEdit*>(box);
    notes->selectAll();
    notes->paste();
    return notes->toPlainText();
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

// Each window's boxes of a fixed width: the box takes the file's width, no
// more (the width within the column the file declares), and a long paste is
// cut at it.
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
            const int declared =
                b.listTable ? MaterialTextWidth(QLatin1String(b.table), QLatin1String(b.column))
                            : DeclaredTextWidth(QLatin1String(b.table), QLatin1String(b.column));
            EXPECT_GE(declared, b.width);
            QWidget* box = window->findChild<QWidget*>(QLatin1String(b.box));
            ASSERT_NE(box, nullptr);
            // A box that takes a paste keeps its first characters; one that
            // refuses it (a model number, chosen from the database) keeps its
            // own.
            if (auto* line = qobject_cast<QLineEdit*>(box)) {
                EXPECT_EQ(line->maxLength(), b.width);
                EXPECT_LE(pasted(box).size(), b.width);
            } else {
                EXPECT_EQ(pasted(box).size(), b.width);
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
