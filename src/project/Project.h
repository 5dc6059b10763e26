#pragma once

#include "values/Values.h"

#include "values/FixedText.h"
#include "materials/LaborListItem.h"
#include "materials/MaterialRec.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

// The one open project in memory. Every window, report, import and command
// reads and writes these records directly by name. They are the members of
// one document object, gvProject, so that the store can save, load and reset
// the project as a whole; the names below are references to its members.
//
// Fixed-length texts cut and pad on assignment (FixedText); readers trim.

constexpr int NumberOfSystems = 5;           // systems 1 to 5 are indexes 0 to 4
constexpr int MaterialLineCount = 1001;      // Materials(0 To 1000)
constexpr int SavedMaterialLineCount = 1000; // lines 0 to 999 reach the file
constexpr int LaborRowCount = 16;            // Labor(0 To 15)
constexpr int SavedLaborRowCount = 15;       // rows 0 to 14 reach the file

// The general data of the project.
struct GPDProjectRec
{
    FixedText<10> ProgramVersion;
    FixedText<40> Title;
    FixedText<40> DesignedBy;
    FixedText<40> Date;
    FixedText<255> DefaultDB; // a path: never cut
    FixedText<200> Comment;
    qint16 ProjectPrintComment = 0; // 1 = print the comment on the reports
    Money LaborRate = 0.0;          // dollars per hour
    bool TaxLabor = false;
    bool SingleProposalType = false; // true = single-price proposal
    qint16 ImportGPD = 0;
    FixedText<50> ImportGPD_FName; // its file column holds 40 characters

    bool operator==(const GPDProjectRec&) const = default;
};

// The client.
struct GPDClientRec
{
    FixedText<40> Name;
    FixedText<40> Address;
    FixedText<40> CityStateZip;
    FixedText<40> Phone;
    FixedText<40> Fax;
    FixedText<200> Comment;
    qint16 ClientPrintComment = 0;
    FixedText<60> ClientEmailAddress; // never filled, saved or loaded
    FixedText<60> ClientWebPage;      // never filled, saved or loaded

    bool operator==(const GPDClientRec&) const = default;
};

// The contracting company as printed on the proposal.
struct GPDCompanyRec
{
    FixedText<40> Name;
    FixedText<40> Representative;
    FixedText<40> CompanyIDNumber;
    FixedText<40> Address;
    FixedText<40> CityStateZip;
    FixedText<40> Phone;
    FixedText<40> Fax;
    FixedText<200> Comment;
    qint16 CompanyPrintComment = 0;
    FixedText<60> CompanyEmailAddress; // never filled, saved or loaded
    FixedText<60> CompanyWebPage;      // never filled, saved or loaded

    bool operator==(const GPDCompanyRec&) const = default;
};

// A print-comment flag as the job holds it: 1 prints the comment, and any
// other value a file holds (another tool's 2 or -1), which no box shows
// ticked and no document prints, is 0. Every reader of the general data
// holds the flags so.
constexpr qint16 HeldPrintCommentFlag(qint16 flag)
{
    return flag == 1 ? 1 : 0;
}

// The price sheet of the whole project: row (Model, TaxMat, NonTax, Labor,
// Tax, Total) joined with measure.
struct SystemQuotesRec
{
    Money ModelDealerCost = 0.0;
    Money TaxMatDealerCost = 0.0;
    Money NonTaxDealerCost = 0.0;
    Money LaborDealerCost = 0.0;
    Money TaxDealerCost = 0.0;
    Money TotalDealerCost = 0.0;
    Money ModelDealerOverride = 0.0;
    Money TaxMatDealerOverride = 0.0;
    Money NonTaxDealerOverride = 0.0;
    Money LaborDealerOverride = 0.0;
    Money TaxDealerOverride = 0.0;
    Money TotalDealerOverride = 0.0;
    double ModelGrossMargin = 0.0;
    double TaxMatGrossMargin = 0.0;
    double NonTaxGrossMargin = 0.0;
    double LaborGrossMargin = 0.0;
    double TotalGrossMargin = 0.0;
    double ModelPriceMarkup = 0.0;
    double TaxMatPriceMarkup = 0.0;
    double NonTaxPriceMarkup = 0.0;
    double LaborPriceMarkup = 0.0;
    double TotalPriceMarkup = 0.0;
    double ModelListDiscount = 0.0;
    double TaxMatListDiscount = 0.0;
    double NonTaxListDiscount = 0.0;
    double LaborListDiscount = 0.0;
    double TotalListDiscount = 0.0;
    Money ModelSalePrice = 0.0;
    Money TaxMatSalePrice = 0.0;
    Money NonTaxSalePrice = 0.0;
    Money LaborSalePrice = 0.0;
    Money TaxSalePrice = 0.0;
    Money TotalSalePrice = 0.0;
    Money Profit = 0.0;
    double TaxPercentage = 0.0;
    Money ModelLDPrice = 0.0;
    Money TaxMatLDPrice = 0.0;
    Money NonTaxLDPrice = 0.0;
    Money LaborLDPrice = 0.0;
    Money TotalLDPrice = 0.0;

    bool operator==(const SystemQuotesRec&) const = default;
};

// The operating costs of one system's cooling, heating and water heating.
// xxSystemSelected is the index 0-4 of the system whose xxOpCostforSystem is
// this system's existing cost.
struct SystemInfoRec
{
    Money CLGOpCostforSystem = 0.0;
    qint16 CLGSystemSelected = 0;
    Money CLGProposedOpCost = 0.0;
    Money CLGOpCostSavings = 0.0;
    Money HTGOpCostforSystem = 0.0;
    qint16 HTGSystemSelected = 0;
    Money HTGProposedOpCost = 0.0;
    Money HTGOpCostSavings = 0.0;
    Money WHOpCostforSystem = 0.0;
    qint16 WHSystemSelected = 0;
    Money WHProposedOpCost = 0.0;
    Money WHOpCostSavings = 0.0;

    bool operator==(const SystemInfoRec&) const = default;
};

// The prices of one system's three units. The three LD prices are not stored
// in the file; the load computes them with CalcLDPrice.
struct ModelInfoRec
{
    Money CLGModelDealerCost = 0.0;
    Money CLGModelDealerOverride = 0.0;
    double CLGModelGrossMargin = 0.0;
    double CLGModelPriceMarkup = 0.0;
    double CLGModelListDiscount = 0.0;
    Money CLGSalePrice = 0.0;
    Money CLGLDPrice = 0.0;
    Money HTGModelDealerCost = 0.0;
    Money HTGModelDealerOverride = 0.0;
    double HTGModelGrossMargin = 0.0;
    double HTGModelPriceMarkup = 0.0;
    double HTGModelListDiscount = 0.0;
    Money HTGSalePrice = 0.0;
    Money HTGLDPrice = 0.0;
    Money WHModelDealerCost = 0.0;
    Money WHModelDealerOverride = 0.0;
    double WHModelGrossMargin = 0.0;
    double WHModelPriceMarkup = 0.0;
    double WHModelListDiscount = 0.0;
    Money WHSalePrice = 0.0;
    Money WHLDPrice = 0.0;

    bool operator==(const ModelInfoRec&) const = default;
};

// The cooling unit of one system.
struct CLGModelRec
{
    FixedText<255> DB; // a path: never cut
    FixedText<50> Manuf;
    FixedText<35> ModelNum;
    FixedText<50> ModelType;
    qint16 ModelQty = 0;
    FixedText<50> ModelDesc;
    float Cap = 0.0F;
    float EFF = 0.0F;
    float HeatingCapacity = 0.0F;
    FixedText<35> AirHandler;
    float SoundLevel = 0.0F; // file column "Soundlevel"
    FixedText<35> CompressorStartKit;
    FixedText<35> CrankcaseHeater;
    FixedText<35> CondensateRemoval;
    FixedText<35> HILOPressure;
    FixedText<35> SupportForCondenser;
    FixedText<35> Electrical;
    float RefrigTubingMaxLen = 0.0F;
    float Height = 0.0F;
    float Length = 0.0F;
    float Width = 0.0F;
    float Weight = 0.0F;
    FixedText<35> WarrantyOnMicropoc;
    FixedText<35> CompressorWarranty;
    FixedText<35> Parts;
    FixedText<35> Coil;
    FixedText<35> Labor;
    FixedText<250> Notes;

    bool operator==(const CLGModelRec&) const = default;
};

// The heating unit of one system.
struct HTGModelRec
{
    FixedText<255> DB; // a path: never cut
    FixedText<50> Manuf;
    FixedText<50> ModelType;
    FixedText<35> ModelNum;
    qint16 ModelQty = 0;
    FixedText<50> ModelDesc;
    float SoundLevel = 0.0F; // file column "Soundlevel"
    float Cap = 0.0F;
    float EFF = 0.0F;
    float ElecBackup = 0.0F;
    FixedText<35> Configuration;
    FixedText<35> FuelType;
    FixedText<35> HeatExchangerType;
    FixedText<35> CondensateRemoval;
    FixedText<35> IgnitionSystemType;
    FixedText<35> ExhaustVentType;
    float CFMRate = 0.0F;
    float Height = 0.0F;
    float Length = 0.0F;
    float Width = 0.0F;
    float Weight = 0.0F;
    FixedText<35> WarrantyOnHeatExchanger;
    FixedText<35> Parts;
    FixedText<35> Labor;
    FixedText<250> Notes;

    bool operator==(const HTGModelRec&) const = default;
};

// The water heater of one system.
struct WHModelRec
{
    FixedText<255> DB; // a path: never cut
    FixedText<50> Manuf;
    FixedText<50> ModelType;
    FixedText<35> ModelNum;
    qint16 ModelQty = 0;
    FixedText<50> ModelDesc;
    float StorVol = 0.0F;
    float EFF = 0.0F;
    FixedText<35> FuelType;
    float Height = 0.0F;
    float Length = 0.0F;
    float Width = 0.0F;
    float Weight = 0.0F;
    FixedText<35> Parts;
    FixedText<35> Labor;
    FixedText<250> Notes;
    qint16 WHIsHydroAirComponent = 0; // 1 = also provides space heat

    bool operator==(const WHModelRec&) const = default;
};

// The most a footnote's text may hold, in bytes of its RTF as a project file
// stores it: some hundreds of pages of formatted text. A project with a
// longer footnote is neither saved nor opened, so that every project keeps
// within the memory of the machine that opens it.
constexpr int FootnoteTextLimit = 16 * 1024 * 1024;

// One footnote; Description is rich text (RTF) of at most FootnoteTextLimit
// bytes.
struct FootnoteRec
{
    FixedText<255> Name;
    QString Description;

    bool operator==(const FootnoteRec&) const = default;
};

// The whole project as one value. The footnote vectors always hold at least
// count + 1 entries (one spare blank entry past the last footnote), as the
// reset and the load size them.
struct ProjectDocument
{
    GPDProjectRec GPDProjectFormat;
    GPDClientRec GPDClientFormat;
    GPDCompanyRec GPDCompanyFormat;
    SystemQuotesRec SystemQuotes;
    std::array<SystemInfoRec, NumberOfSystems> SystemInfo;
    std::array<ModelInfoRec, NumberOfSystems> ModelInfo;
    std::array<CLGModelRec, NumberOfSystems> CLGModelData;
    std::array<HTGModelRec, NumberOfSystems> HTGModelData;
    std::array<WHModelRec, NumberOfSystems> WHModelData;
    std::array<MaterialRec, MaterialLineCount> Materials;
    std::array<LaborListItem, LaborRowCount> Labor;
    std::vector<FootnoteRec> FootNotes = std::vector<FootnoteRec>(1);
    std::vector<FootnoteRec> AccRptFootNotes = std::vector<FootnoteRec>(1);
    qint16 NumOfFootnotes = 0;
    qint16 NumOfAccRptFootnotes = 0;

    bool operator==(const ProjectDocument&) const = default;
};

// The lines a job keeps, those a save writes: material lines 0 to 999 and
// labour lines 0 to 14. Every sum of a job's lines is taken over these.
inline std::span<const MaterialRec> KeptMaterialLines(const ProjectDocument& job)
{
    return {job.Materials.data(), SavedMaterialLineCount};
}
inline std::span<const LaborListItem> KeptLaborLines(const ProjectDocument& job)
{
    return {job.Labor.data(), SavedLaborRowCount};
}

// The lines a file holds past those a job keeps, in the file's order, which
// every reader leaves unread and names (pricing/ReadJob.h): the first
// kNamedUnreadLines of each kind as the file holds them, and how many more
// there are.
struct LinesLeftUnread
{
    static constexpr std::size_t kNamedUnreadLines = 1000;
    std::vector<MaterialRec> materials; // material lines 1001 on
    std::vector<LaborListItem> labor;   // labour lines 16 on
    qint64 moreMaterials = 0;
    qint64 moreLabor = 0;

    bool empty() const { return materials.empty() && labor.empty(); }
};

// The open project.
extern ProjectDocument gvProject;

// The open project's records by their own names, bound to gvProject.
extern GPDProjectRec& GPDProjectFormat;
extern GPDClientRec& GPDClientFormat;
extern GPDCompanyRec& GPDCompanyFormat;
extern SystemQuotesRec& SystemQuotes;
extern std::array<SystemInfoRec, NumberOfSystems>& SystemInfo;
extern std::array<ModelInfoRec, NumberOfSystems>& ModelInfo;
extern std::array<CLGModelRec, NumberOfSystems>& CLGModelData;
extern std::array<HTGModelRec, NumberOfSystems>& HTGModelData;
extern std::array<WHModelRec, NumberOfSystems>& WHModelData;
extern std::array<MaterialRec, MaterialLineCount>& Materials;
extern std::array<LaborListItem, LaborRowCount>& Labor;
extern std::vector<FootnoteRec>& FootNotes;       // entries 0 to gvNumOfFootnotes - 1
extern std::vector<FootnoteRec>& AccRptFootNotes; // entries 0 to gvNumOfAccRptFootnotes - 1
extern qint16& gvNumOfFootnotes;                  // stored in GPDProjectFormat's table
extern qint16& gvNumOfAccRptFootnotes;            // not stored: the load counts the rows

// The system index 0-4 that the per-system windows show; not stored.
extern qint16 CurrentSystem;

// Sets the open project to the values of a new project: blank texts, zero
// numbers, the tax rate 8.25, labour rate 0, labour taxed, single-price
// proposal, labour rows at 40.00 per hour with blank descriptions, both
// footnote counts 0, the default equipment database from the maker-wide
// settings (WIN.INI section "Corvane Software", key "DefaultManufacturer"),
// ProgramVersion = gvVersionText. The in-memory material database loses its
// selections and gvMaterialsLoaded becomes false, so it is read again before
// use. gvProjectChanged and CurrentSystem are not touched.
void InitializeProjectData();

// The same values on any document (the open project is not touched, nor is
// the material database).
void InitializeProjectDocument(ProjectDocument& document);

// The list price implied by a sale price and a list discount in percent:
// 0 for a discount of exactly 100, else 100 * salePrice / (100 - discount).
// rounded to the cent. No value when the result lies beyond the range of a
// 4-byte real (overflow).
std::optional<Money> CalcLDPrice(Money salePrice, double listDiscount);

// A unit's list discount as a project file keeps it: the one the unit's list
// and sale prices give, in full, whenever the discount held is that one (so
// that the file gives the list price back to the cent), else the discount
// held.
double StoredListDiscount(Money listPrice, Money salePrice, double listDiscount);

// The list discounts of a system's three units as a project file holds them.
struct StoredListDiscounts
{
    double cooling = 0.0;
    double heating = 0.0;
    double waterHeater = 0.0;
};

// Recomputes the three unit LD prices of a system's price record from its
// list discounts, or from the discounts as the file holds them. Returns
// false on overflow (the fields that overflowed are left as they were).
bool CalcModelLDPrices(ModelInfoRec& info);
bool CalcModelLDPrices(ModelInfoRec& info, const StoredListDiscounts& discounts);
