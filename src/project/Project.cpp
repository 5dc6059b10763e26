/*
 * Holds the open project, resets a project to the values of a new one, and works out list prices
 * from sale prices and discounts. The names after gvProject are references to its members, so a
 * change through either is seen by both. InitializeProjectData resets the open project through
 * InitializeProjectDocument, which serves any document, and then clears the material database in
 * memory. Both forms of CalcModelLDPrices rest on CalcLDPrice, and StoredListDiscount goes the
 * other way, from prices back to a discount.
 */
#include "project/Project.h"

#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "materials/MaterialDatabase.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

ProjectDocument gvProject;

// These references stay valid when gvProject is assigned as a whole, because its members are
// overwritten in place. References to single footnotes do not, as the vectors may reallocate.
GPDProjectRec& GPDProjectFormat = gvProject.GPDProjectFormat;
GPDClientRec& GPDClientFormat = gvProject.GPDClientFormat;
GPDCompanyRec& GPDCompanyFormat = gvProject.GPDCompanyFormat;
SystemQuotesRec& SystemQuotes = gvProject.SystemQuotes;
std::array<SystemInfoRec, NumberOfSystems>& SystemInfo = gvProject.SystemInfo;
std::array<ModelInfoRec, NumberOfSystems>& ModelInfo = gvProject.ModelInfo;
std::array<CLGModelRec, NumberOfSystems>& CLGModelData = gvProject.CLGModelData;
std::array<HTGModelRec, NumberOfSystems>& HTGModelData = gvProject.HTGModelData;
std::array<WHModelRec, NumberOfSystems>& WHModelData = gvProject.WHModelData;
std::array<MaterialRec, MaterialLineCount>& Materials = gvProject.Materials;
std::array<LaborListItem, LaborRowCount>& Labor = gvProject.Labor;
std::vector<FootnoteRec>& FootNotes = gvProject.FootNotes;
std::vector<FootnoteRec>& AccRptFootNotes = gvProject.AccRptFootNotes;
qint16& gvNumOfFootnotes = gvProject.NumOfFootnotes;
qint16& gvNumOfAccRptFootnotes = gvProject.NumOfAccRptFootnotes;

qint16 CurrentSystem = 0;

namespace {

// The maker-wide default equipment database, as the maker's installer records it.
QString DefaultManufacturer()
{
    return ReadIniString(CorvaneSoftwareSection(), QStringLiteral("DefaultManufacturer"),
                         WinIniFileName());
}

} // namespace

void InitializeProjectDocument(ProjectDocument& document)
{

    GPDProjectRec& project = document.GPDProjectFormat;
    project = GPDProjectRec();
    project.ProgramVersion = gvVersionText;
    project.DefaultDB = DefaultManufacturer();
    // A blank record has both flags false, so they are set after the record is replaced.
    project.TaxLabor = true;
    project.SingleProposalType = true;

    // The e-mail and web fields are kept: nothing fills, saves or loads them.
    const auto clientMail = document.GPDClientFormat.ClientEmailAddress;
    // Copied out first, since the assignment of a blank record below would wipe both fields.
    const auto clientWeb = document.GPDClientFormat.ClientWebPage;
    document.GPDClientFormat = GPDClientRec();
    document.GPDClientFormat.ClientEmailAddress = clientMail;
    document.GPDClientFormat.ClientWebPage = clientWeb;
    const auto companyMail = document.GPDCompanyFormat.CompanyEmailAddress;
    const auto companyWeb = document.GPDCompanyFormat.CompanyWebPage;
    document.GPDCompanyFormat = GPDCompanyRec();
    document.GPDCompanyFormat.CompanyEmailAddress = companyMail;
    document.GPDCompanyFormat.CompanyWebPage = companyWeb;

    document.SystemQuotes = SystemQuotesRec();
    document.SystemQuotes.TaxPercentage = 8.25;

    for (int i = 0; i < NumberOfSystems; ++i) {
        document.CLGModelData[i] = CLGModelRec();
        document.HTGModelData[i] = HTGModelRec();
        document.WHModelData[i] = WHModelRec();
        document.SystemInfo[i] = SystemInfoRec();
        document.ModelInfo[i] = ModelInfoRec();
    }

    // Every labour row, descriptions included, so nothing of the previous
    // project is carried into the new one.
    for (LaborListItem& row : document.Labor) {
        row = LaborListItem();
        // A blank row does not carry this rate, so it is set after the reset, on the row past the
        // saved ones too.
        row.LaborPerHour = 40.0;
    }
    for (MaterialRec& line : document.Materials)
        line = MaterialRec();

    document.NumOfFootnotes = 0;
    document.NumOfAccRptFootnotes = 0;
    // With the counts at 0, one blank entry keeps the rule of count + 1 entries.
    document.FootNotes.assign(1, FootnoteRec());
    document.AccRptFootNotes.assign(1, FootnoteRec());
}

void InitializeProjectData()
{
    InitializeProjectDocument(gvProject);

    // The in-memory material database keeps its categories only; it is read
    // again before it is next used.
    const int count =
        std::min<int>(gvNumOfMaterials, static_cast<int>(MaterialDatabaseRecords.size()));
    // Bounded by the smaller of the recorded count and the vector's size, so a count larger than
    // the vector cannot index past its end.
    for (int i = 0; i < count; ++i) {
        MaterialRec& record = MaterialDatabaseRecords[static_cast<std::size_t>(i)];
        // The category is copied before the record is blanked, then put back.
        const FixedText<255> category = record.Category;
        record = MaterialRec();
        record.Category = category;
    }
    gvMaterialsLoaded = false;
}

std::optional<Money> CalcLDPrice(Money salePrice, double listDiscount)
{
    // Exactly 100 would divide by zero; the answer is a price of 0, not the empty value that
    // reports overflow.
    if (listDiscount == 100.0)
        return 0.0;
    // A sale price of 80.00 at a discount of 20 gives 8000 / 80 = 100.00. A discount above 100
    // makes the divisor negative, and so the sign of the price turns.
    const double result = 100.0 * salePrice / (100.0 - listDiscount);
    // A discount very close to 100 can push the result out of range; the finite test also catches
    // NaN, which the comparison alone would let through.
    if (!std::isfinite(result) || std::fabs(result) > static_cast<double>(FLT_MAX))
        return std::nullopt;
    return RoundMoney(result);
}

double StoredListDiscount(Money listPrice, Money salePrice, double listDiscount)
{
    // Without a list price there is no ratio to compute, so the held discount stands.
    if (listPrice == 0.0)
        return listDiscount;
    const double exact = (listPrice - salePrice) / listPrice * 100.0;
    // The tolerance absorbs rounding noise only. For a list price of 200 and a sale price of 150
    // the exact discount is 25 and the tolerance 0.000000025: a held 25.00000001 is replaced by
    // 25, while a held 25.001 is kept.
    const bool same = std::fabs(exact - listDiscount) <= 1e-9 * std::max(1.0, std::fabs(exact));
    return same ? exact : listDiscount;
}

bool CalcModelLDPrices(ModelInfoRec& info)
{
    return CalcModelLDPrices(
        info, {info.CLGModelListDiscount, info.HTGModelListDiscount, info.WHModelListDiscount});
}

bool CalcModelLDPrices(ModelInfoRec& info, const StoredListDiscounts& discounts)
{
    bool ok = true;
    // An overflow in one unit leaves that unit's price alone and clears `ok`, but the other units
    // are still computed, so a false result can come with some prices updated.
    const auto set = [&ok](Money& target, Money salePrice, double discount) {
        if (const auto price = CalcLDPrice(salePrice, discount))
            target = *price;
        else
            ok = false;
    };
    set(info.CLGLDPrice, info.CLGSalePrice, discounts.cooling);
    set(info.HTGLDPrice, info.HTGSalePrice, discounts.heating);
    set(info.WHLDPrice, info.WHSalePrice, discounts.waterHeater);
    return ok;
}
