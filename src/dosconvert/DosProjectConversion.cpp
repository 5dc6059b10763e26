#include "dosconvert/DosProjectConversion.h"

#include "foreign/RecordFile.h"
#include "pricing/ModelClearing.h"
#include "pricing/PricingRecords.h"
#include "richtext/FootnotePlaceholders.h"
#include "settings/Globals.h"
#include "settings/UserCompanyDetails.h"
#include "values/Values.h"

#include <QDir>

#include <optional>

namespace {

// "Y" and "N" carry a value; any other character leaves the field alone.
std::optional<bool> flagValue(QChar flag)
{
    if (flag == QLatin1Char('Y'))
        return true;
    if (flag == QLatin1Char('N'))
        return false;
    return std::nullopt;
}

std::optional<QString> modelType(qint16 code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Air Conditioner");
    case 2:
        return QStringLiteral("Heat Pump");
    case 3:
        return QStringLiteral("Furnace");
    case 4:
        return QStringLiteral("Boiler");
    default:
        return std::nullopt;
    }
}

// A unit's operating costs; the savings are the difference of the two as
// written, to the cent.
void applyOperatingCosts(const DosUnit& unit, Money& operatingCost, Money& proposedCost,
                         Money& savings)
{
    operatingCost = unit.existingOperatingCost;
    proposedCost = unit.proposedOperatingCost;
    savings = RoundMoney(unit.existingOperatingCost - unit.proposedOperatingCost);
}

void applyPrices(const DosUnit& unit, const Rec::UnitPrices& p)
{
    *p.dealerCost = unit.dealerCost;
    *p.dealerOverride = unit.dealerOverride;
    *p.priceMarkup = unit.priceMarkup;
    *p.listDiscount = unit.listDiscount;
    *p.salePrice = unit.salePrice;
}

// The fields the cooling and heating records share, by the same names.
template <typename UnitRec> void applyCommon(const DosUnit& unit, UnitRec& m)
{
    m.ModelQty = unit.quantity;
    if (const auto type = modelType(unit.typeCode))
        m.ModelType = *type;
    m.ModelDesc = unit.description;
    m.Manuf = unit.manufacturer;
    m.Parts = unit.partsWarranty;
    m.Labor = unit.laborWarranty;
    m.EFF = unit.efficiency;
    m.CondensateRemoval = unit.condensateRemoval;
    m.SoundLevel = unit.soundLevel;
    m.Height = unit.height;
    m.Length = unit.length;
    m.Width = unit.width;
    m.Weight = unit.weight;
    m.Notes = unit.notes;
}

void applyCooling(const DosUnit& unit, CLGModelRec& m, ModelInfoRec& prices, SystemInfoRec& info)
{
    applyCommon(unit, m);
    m.CompressorWarranty = unit.compressorOrHeatExchangerWarranty;
    m.Coil = unit.coilWarranty;
    m.WarrantyOnMicropoc = unit.microprocessorWarranty;
    m.Cap = unit.capacity;
    m.HeatingCapacity = unit.heatingCapacity;
    m.CompressorStartKit = unit.startKitOrConfiguration;
    m.CrankcaseHeater = unit.crankcaseHeaterOrFuelType;
    m.HILOPressure = unit.hiLoPressureOrHeatExchangerType;
    m.SupportForCondenser = unit.condenserSupportOrVentType;
    m.Electrical = unit.electricalOrAirFlow;
    m.RefrigTubingMaxLen = unit.refrigerantTubingLength;
    applyOperatingCosts(unit, info.CLGOpCostforSystem, info.CLGProposedOpCost,
                        info.CLGOpCostSavings);
    applyPrices(unit, Rec::prices(Rec::Unit::Cooling, prices));
}

void applyHeating(const DosUnit& unit, float electricBackup, HTGModelRec& m, ModelInfoRec& prices,
                  SystemInfoRec& info)
{
    applyCommon(unit, m);
    m.WarrantyOnHeatExchanger = unit.compressorOrHeatExchangerWarranty;
    m.Cap = unit.heatingCapacity;
    m.Configuration = unit.startKitOrConfiguration;
    m.FuelType = unit.crankcaseHeaterOrFuelType;
    m.HeatExchangerType = unit.hiLoPressureOrHeatExchangerType;
    m.IgnitionSystemType = unit.ignitionSystemType;
    m.ExhaustVentType = unit.condenserSupportOrVentType;
    // The heating unit keeps its air flow rate as a number written out.
    const QString airFlow = unit.electricalOrAirFlow.trimmed();
    m.CFMRate = airFlow.isEmpty() ? 0.0F : SafeSingle(airFlow);
    m.ElecBackup = electricBackup;
    applyOperatingCosts(unit, info.HTGOpCostforSystem, info.HTGProposedOpCost,
                        info.HTGOpCostSavings);
    applyPrices(unit, Rec::prices(Rec::Unit::Heating, prices));
}

void applyUnits(ProjectDocument& d, const DosEquipmentRec& equipment)
{
    for (int s = 1; s <= 3; ++s) {
        const auto i = static_cast<std::size_t>(s - 1);
        const DosUnit& cooling = equipment.unit(1, s);
        d.CLGModelData[i].ModelNum = cooling.projectModelNumber();
        // A blank model number is an absent unit: nothing else of it is taken.
        if (!d.CLGModelData[i].ModelNum.isBlank())
            applyCooling(cooling, d.CLGModelData[i], d.ModelInfo[i], d.SystemInfo[i]);
        const DosUnit& heating = equipment.unit(2, s);
        d.HTGModelData[i].ModelNum = heating.projectModelNumber();
        if (!d.HTGModelData[i].ModelNum.isBlank())
            applyHeating(heating, equipment.electricBackup[i], d.HTGModelData[i], d.ModelInfo[i],
                         d.SystemInfo[i]);
    }
}

// One cost group of the price totals: the entry at `position` (1 to 5) of the
// system record's arrays.
void applyGroup(const DosSystemRec& system, int position, Money& dealerCost, Money& dealerOverride,
                double& priceMarkup, double& listDiscount, Money& salePrice, Money& ldPrice)
{
    const auto p = static_cast<std::size_t>(position - 1);
    dealerCost = system.dealerCost[p];
    dealerOverride = system.dealerOverride[p];
    priceMarkup = system.priceMarkup[p];
    listDiscount = system.listDiscount[p];
    salePrice = system.salePrice[p];
    ldPrice = system.salePrice[p];
}

void applyTotals(SystemQuotesRec& q, const DosSystemRec& system)
{
    applyGroup(system, 2, q.TaxMatDealerCost, q.TaxMatDealerOverride, q.TaxMatPriceMarkup,
               q.TaxMatListDiscount, q.TaxMatSalePrice, q.TaxMatLDPrice);
    applyGroup(system, 3, q.NonTaxDealerCost, q.NonTaxDealerOverride, q.NonTaxPriceMarkup,
               q.NonTaxListDiscount, q.NonTaxSalePrice, q.NonTaxLDPrice);
    applyGroup(system, 4, q.LaborDealerCost, q.LaborDealerOverride, q.LaborPriceMarkup,
               q.LaborListDiscount, q.LaborSalePrice, q.LaborLDPrice);
    applyGroup(system, 5, q.TotalDealerCost, q.TotalDealerOverride, q.TotalPriceMarkup,
               q.TotalListDiscount, q.TotalSalePrice, q.TotalLDPrice);
}

void applyLine(const DosMaterialLine& line, MaterialRec& m)
{
    m.Description = line.description;
    m.ItemQty = line.quantity;
    m.UnitCst = line.unitCost;
    m.ListCst = line.listCost;
    m.PriceMarkup = line.priceMarkup;
    m.ListDiscount = line.listDiscount;
    m.SalePrice = line.salePrice;
    if (const auto taxable = flagValue(line.taxable))
        m.Tax = *taxable ? 1 : 0;
}

// The lines that exist go to the next free entries, so the accessories
// follow the system's lines without a gap and never land on one of them.
void applyMaterials(ProjectDocument& d, const DosSystemRec& system, const DosProjectRec& project)
{
    std::size_t next = 0;
    for (const DosMaterialLine& line : system.materialLines) {
        if (line.quantity > 0)
            applyLine(line, d.Materials[next++]);
    }
    for (const DosMaterialLine& line : project.accessoryLines) {
        if (line.quantity > 0) {
            MaterialRec& m = d.Materials[next++];
            m.Accessory = 1;
            applyLine(line, m);
        }
    }
}

void applyLabor(ProjectDocument& d, const DosSystemRec& system)
{
    for (std::size_t i = 0; i < system.laborLines.size(); ++i) {
        const DosLaborLine& line = system.laborLines[i];
        LaborListItem& l = d.Labor[i];
        l.QtyHrs = line.hours;
        l.LaborDescription = line.description;
        l.LaborPerHour = line.ratePerHour;
        l.LaborCost = line.cost;
        l.PriceMarkup = line.priceMarkup;
        l.LaborPrice = line.price;
        // A project keeps a labour line by its hours. A line the DOS edition
        // priced without hours, a lump sum, comes in as one hour at its cost,
        // so that it is kept with its cost and price exactly as they were
        // typed and the saved lines add up to the labour totals.
        if (!(l.QtyHrs > 0.0F) && (l.LaborCost != 0.0F || l.LaborPrice != 0.0F)) {
            l.QtyHrs = 1.0F;
            l.LaborPerHour = l.LaborCost;
        }
        // The last line that says decides whether labour is taxed.
        if (const auto taxable = flagValue(line.taxable))
            d.GPDProjectFormat.TaxLabor = *taxable;
    }
}

// The first occurrence of a text as a position from 1; 0 when there is none.
qsizetype position(const QString& text, const QString& word)
{
    return text.indexOf(word) + 1;
}

// The marker's first occurrence counts only when it does not begin the text
// and no placeholder of its kind stands before it.
bool markerToReplace(const QString& text, const QString& marker, const QString& token,
                     qsizetype& at)
{
    at = position(text, marker);
    return at > 0 && at - 1 > position(text, token);
}

void buildList(std::vector<FootnoteRec>& list, qint16& count, const qint16* numbers, int positions,
               const std::vector<DosFootnoteRecord>& footnotes)
{
    // Room for a full list and the spare entry past its end.
    list.assign(17, FootnoteRec{});
    count = 0;
    for (int p = 0; p < positions; ++p) {
        const qint16 n = numbers[p];
        if (n <= 0 || std::size_t(n) > footnotes.size())
            continue;
        FootnoteRec& entry = list[static_cast<std::size_t>(count++)];
        entry.Name = QString::number(n);
        entry.Description =
            ReplaceDosPlaceholders(DosFootnoteText(footnotes[static_cast<std::size_t>(n - 1)]));
    }
}

// The DOS edition names its default model database by its maker ("FROSTEL"):
// the model database of that name in the common folder, whatever the case of
// its letters; empty when there is none, so that no name of a database that
// cannot be opened is kept.
QString modelDatabaseNamed(const QString& name)
{
    const QString wanted = name.trimmed();
    // A name, not a path nor a pattern of names.
    for (const QChar c : wanted) {
        if (QStringLiteral("/\\*?[]").contains(c))
            return QString();
    }
    if (wanted.isEmpty())
        return QString();
    const QDir common(gvCommonDirectory);
    const QStringList found =
        common.entryList({wanted + QStringLiteral(".mdb")}, QDir::Files | QDir::Readable);
    return found.isEmpty() ? QString() : common.filePath(found.front());
}

} // namespace

void ApplyDosProject(ProjectDocument& d, const DosProjectFile& dos,
                     const UserCompanyFormat& company)
{
    const DosProjectRec& p = dos.project;
    d.GPDProjectFormat.Title = p.title;
    d.GPDProjectFormat.Comment = p.comment;
    d.GPDProjectFormat.Date = p.date;
    if (const QString database = modelDatabaseNamed(p.defaultDatabase); !database.isEmpty())
        d.GPDProjectFormat.DefaultDB = database;
    d.GPDProjectFormat.DesignedBy = p.designer;
    d.GPDProjectFormat.LaborRate = p.laborRate;
    d.GPDProjectFormat.TaxLabor = p.taxLabor == QLatin1Char('Y');
    d.SystemQuotes.TaxPercentage = p.taxPercentage;
    d.GPDClientFormat.Address = p.clientAddress;
    d.GPDClientFormat.CityStateZip = p.clientCityStateZip;
    d.GPDClientFormat.Name = p.clientName;
    d.GPDClientFormat.Phone = p.clientPhone;
    d.GPDCompanyFormat.Name = company.Name;
    d.GPDCompanyFormat.Address = company.Address1;
    d.GPDCompanyFormat.CityStateZip = company.CityStateZip;
    d.GPDCompanyFormat.Phone = company.Phone;

    applyUnits(d, dos.equipment);
    for (int s = 0; s < NumberOfSystems; ++s)
        CountImportedUnits(s, d);
    const DosSystemRec& first = dos.systems[0];
    applyTotals(d.SystemQuotes, first);
    applyMaterials(d, first, p);
    applyLabor(d, first);
}

QString DosFootnoteText(const DosFootnoteRecord& footnote)
{
    QString text = footnote.lines[0];
    for (std::size_t k = 1; k < footnote.lines.size(); ++k)
        text += QLatin1Char('\r') + footnote.lines[k];
    return text;
}

QString ReplaceDosPlaceholders(const QString& text)
{
    QString result = text;
    result.replace(QStringLiteral("$$$$$$$$$$"), FinalPriceToken);
    qsizetype at = 0;
    // A replacement puts the word inside its own placeholder, so the test
    // fails after the first one.
    while (markerToReplace(result, QStringLiteral("PAGE"), PageBreakToken, at))
        result.replace(at - 1, 4, PageBreakToken);
    while (markerToReplace(result, QStringLiteral("STOP"), EndFootnoteToken, at))
        result = result.left(at - 1) + EndFootnoteToken;
    return result;
}

void BuildDosFootnoteLists(ProjectDocument& d, const DosProjectRec& project,
                           const std::vector<DosFootnoteRecord>& footnotes)
{
    buildList(d.FootNotes, d.NumOfFootnotes, project.proposalFootnotes.data(),
              int(project.proposalFootnotes.size()), footnotes);
    buildList(d.AccRptFootNotes, d.NumOfAccRptFootnotes, project.accessoryReportFootnotes.data(),
              int(project.accessoryReportFootnotes.size()), footnotes);
}
