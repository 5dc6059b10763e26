/*
 * Brings the project, client and company data and the chosen systems of an OMBERLY project file
 * into the open project. Setting the file name comes first: it decides whether the file is read
 * directly (version 6 or 7) or through reader components, and clears the choices made per system.
 * The choices and targets follow, and PerformImport comes last. Either way of reading writes the
 * project's data and returns an error text together with the positions of the systems it filled,
 * which PerformImport then counts, prices and checks. A copy taken at the start lets a refused
 * import be undone.
 */
#include "energyimport/OmberlyDataImporter.h"

#include "energyimport/OmberlyEquipment.h"
#include "foreign/ForeignProfile.h"
#include "foreign/OmberlyFile.h"
#include "foreign/ReaderComponents.h"
#include "foreign/RecordFile.h"
#include "loadimport/LoadImport.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/ModelClearing.h"
#include "pricing/PriceLimits.h"
#include "pricing/ReadJob.h"
#include "pricing/JobTotals.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/IniFunctions.h"
#include "values/FileHelpers.h"
#include "values/Values.h"
#include "values/MessageText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The reader's list of systems is asked in this mode.
constexpr qint32 SystemListMode = 2;

// An empty optional means that the reader had no value: the field then keeps what it holds instead
// of being blanked. The component path depends on this, as any of its values may be absent.
template <typename Field, typename T> void store(Field& field, const std::optional<T>& value)
{
    if (value)
        field = *value;
}

void storeReal(float& field, std::optional<float> value)
{
    // An absent value leaves the field alone, while a present one that SingleOrZero cannot take
    // becomes 0. The two cases differ on purpose: the second overwrites what was there.
    if (value)
        field = SingleOrZero(static_cast<double>(*value));
}

// An amount the component hands over is taken to the cent as it is read; one
// that is not finite reads as 0, as every real out of range does. One beyond
// the largest amount is taken as it is and its unit brought in at $0.00 with
// the others (ReadJob), so the user is told.
void storeMoney(Money& field, std::optional<Money> value)
{
    if (value)
        field = RoundMoney(RealOrZero(*value));
}

// A unit whose type code has no rating has none: its capacity and efficiency
// are 0 rather than those of the unit it replaces. The file's capacity in
// Btuh is kept in MBH.
void storeRating(float& capacity, float& efficiency, const std::optional<UnitRating>& rating)
{
    // Three outcomes are possible: no rating sets both fields to 0, a rating with a value stores
    // it, and a rating that lacks its efficiency leaves that field as it was.
    if (!rating) {
        capacity = 0.0F;
        efficiency = 0.0F;
        return;
    }
    storeReal(capacity, ImportedCapacity(rating->capacity));
    // An efficiency is never negative: a negative one reads as 0.
    if (rating->efficiency)
        storeReal(efficiency, std::max(*rating->efficiency, 0.0F));
}

// An imported unit counts once in the totals, as a model chosen from a model
// database does; a quantity already set stays.
// Creates nothing when the component is missing; sets up and loads the
// object otherwise. False when it is missing or cannot load the file.
template <typename Object> bool loaded(Object* object, const QString& path)
{
    // The factory may hand over no object, so null is an expected input and counts as not loaded.
    // The flag and the file name have to be set before Load, which takes no arguments of its own.
    if (!object)
        return false;
    object->setPreLoadFlag(true);
    object->setFileName(path);
    return object->Load();
}

std::unique_ptr<OmberlySystemList> systemList(const QString& path)
{
    // Gives null when there is no such component. The callers test for that and then ask the list
    // for its count or items; no Load call is made on it.
    std::unique_ptr<OmberlySystemList> list = ReaderComponents().createOmberlySystemList();
    if (list) {
        list->setPreLoadFlag(true);
        list->setListMode(SystemListMode);
        list->setFileName(path);
    }
    return list;
}

// The version 6 or 7 form: the record holds a value for each of these fields, so they are assigned
// without a test and an empty text or a zero in the file replaces what the project had. The
// position t counts from 0. The caller passes selectorZero from the file's rating selector, which
// takes part in choosing the cooling rating.
void storeSystem(const OmberlySystemRec& rec, std::size_t t, bool selectorZero)
{
    // Another model starts its unit empty, as choosing it would.
    StartImportedCoolingModel(int(t), rec.coolingModel);
    // Both starts come before any field is stored; run later, they could empty what has just been
    // brought in.
    StartImportedHeatingModel(int(t), rec.heatingModel);
    SystemInfoRec& info = SystemInfo[t];
    info.CLGOpCostforSystem = rec.coolingOperatingCost;
    info.HTGOpCostforSystem = rec.heatingOperatingCost;
    info.WHOpCostforSystem = rec.waterHeatingOperatingCost;
    ModelInfoRec& prices = ModelInfo[t];
    prices.CLGModelDealerCost = rec.coolingDealerCost;
    prices.CLGSalePrice = rec.coolingSalePrice;
    prices.HTGModelDealerCost = rec.heatingDealerCost;
    prices.HTGSalePrice = rec.heatingSalePrice;
    CLGModelRec& clg = CLGModelData[t];
    clg.ModelNum = rec.coolingModel;
    clg.Manuf = rec.coolingManufacturer;
    clg.ModelType = EquipmentTypeNameForImport(true, rec.coolingTypeCode, true);
    // The file has one sound level for the system, so the cooling unit here and the heating unit
    // below receive the same figure.
    clg.SoundLevel = rec.soundLevel;
    storeReal(clg.HeatingCapacity, ImportedCapacity(rec.heatingCapacity));
    storeRating(clg.Cap, clg.EFF, CoolingRating(rec, selectorZero));
    HTGModelRec& htg = HTGModelData[t];
    htg.ModelNum = rec.heatingModel;
    htg.Manuf = rec.heatingManufacturer;
    htg.ModelType = EquipmentTypeNameForImport(false, rec.heatingTypeCode, true);
    htg.SoundLevel = rec.soundLevel;
    storeRating(htg.Cap, htg.EFF, HeatingRating(rec));
}

// The component form of the same step. Each value is optional, so one the reader does not give
// leaves the project's field as it is, or as the start of another model left it.
void storeSystem(OmberlySystem& item, std::size_t t, bool selectorZero)
{
    // Without a model there is nothing to start: the unit keeps its present model, and the values
    // that do arrive are stored over its fields.
    if (const auto model = item.CoolingModel())
        StartImportedCoolingModel(int(t), *model);
    if (const auto model = item.HeatingModel())
        StartImportedHeatingModel(int(t), *model);
    SystemInfoRec& info = SystemInfo[t];
    storeMoney(info.CLGOpCostforSystem, item.CoolingOperatingCost());
    storeMoney(info.HTGOpCostforSystem, item.HeatingOperatingCost());
    storeMoney(info.WHOpCostforSystem, item.WaterHeatingOperatingCost());
    ModelInfoRec& prices = ModelInfo[t];
    storeMoney(prices.CLGModelDealerCost, item.CoolingDealerCost());
    storeMoney(prices.CLGSalePrice, item.CoolingSalePrice());
    storeMoney(prices.HTGModelDealerCost, item.HeatingDealerCost());
    storeMoney(prices.HTGSalePrice, item.HeatingSalePrice());
    CLGModelRec& clg = CLGModelData[t];
    store(clg.ModelNum, item.CoolingModel());
    store(clg.Manuf, item.CoolingManufacturer());
    // The type name and the rating both depend on the equipment code. Without a code neither is
    // touched, which differs from a code that has no rating: that one sets capacity and efficiency
    // to 0.
    if (const std::optional<qint32> code = item.CoolingEquipmentCode()) {
        clg.ModelType = EquipmentTypeNameForImport(true, *code, false);
        storeRating(clg.Cap, clg.EFF, CoolingRating(item, *code, selectorZero));
    }
    storeReal(clg.SoundLevel, item.SoundLevel());
    storeReal(clg.HeatingCapacity, ImportedCapacity(item.HeatingCapacity()));
    HTGModelRec& htg = HTGModelData[t];
    store(htg.ModelNum, item.HeatingModel());
    store(htg.Manuf, item.HeatingManufacturer());
    // Kept in a variable because it is needed twice, for the type name and, after the sound level,
    // for the rating.
    const std::optional<qint32> heatingCode = item.HeatingEquipmentCode();
    if (heatingCode)
        htg.ModelType = EquipmentTypeNameForImport(false, *heatingCode, false);
    storeReal(htg.SoundLevel, item.SoundLevel());
    if (heatingCode)
        storeRating(htg.Cap, htg.EFF, HeatingRating(item, *heatingCode));
}

// The text with the file's path in place of its "%1".
QString fileMessage(const QString& text, const QString& path)
{
    // The replacement is made in one pass, so a path that itself contains "%1" is put in
    // unchanged. Callers add error details after this call rather than before it, which keeps a
    // "%1" in those details from being replaced by the path.
    return QString(text).replace(QStringLiteral("%1"), QuotedName(path));
}

} // namespace

// Has to be called before the systems are chosen, as it sizes both choice tables anew and drops
// earlier choices. The three flags for project, client and company data are not touched.
void OmberlyDataImporter::setFileNameOmberly(const QString& path)
{
    m_fileName = path;
    m_version6Or7 = IsVersion6Or7File(path);
    if (m_version6Or7) {
        // A file of this kind always offers the fixed number of system places, including those
        // without a record; such a place is passed over during the import.
        m_systemCount = OmberlyFile::SystemCount;
    } else {
        // Without a component, or one that cannot count the file's systems,
        // the file offers none.
        m_systemCount = 0;
        if (std::unique_ptr<OmberlySystemList> list = systemList(path)) {
            if (const std::optional<qint32> count = list->Count())
                m_systemCount = std::clamp(*count, 0, MaxSystemCount);
        }
    }
    // Systems are numbered from 1 and used directly as index, hence the extra entry: with 4
    // systems the tables have 5 entries, and entry 0 is not used for a system.
    m_importSystem.assign(static_cast<std::size_t>(m_systemCount) + 1, false);
    m_targets.assign(static_cast<std::size_t>(m_systemCount) + 1, 0);
}

QString OmberlyDataImporter::GetMostRecentOmberlyFilename()
{
    const QString directory = GetOmberlyDirectory();
    // Without a known program folder there is no recent file to offer, and the result is an empty
    // text.
    if (directory.isEmpty())
        return QString();
    const QString folder = AddBackslash(directory);
    const WindowsPathMapping mapping = WindowsPathMapping::fromSettings();
    // The program's two editions keep their recent projects differently.
    if (FileExists(folder + QStringLiteral("Omberlyw.exe")))
        return ForeignProfile::read(folder + QStringLiteral("Omberlyw.ini"))
            .path(QStringLiteral("ProjectHandler"), QStringLiteral("File1"), mapping);
    return ForeignProfile::read(folder + QStringLiteral("Omberlywin.ini"))
        .path(QStringLiteral("LastUsed"), QStringLiteral("1"), mapping);
}

// The three texts are written only when the system can be read; on any failure they keep what the
// caller put in them, so the caller should set them beforehand. The file or list is opened afresh
// on each call and nothing is kept between calls.
void OmberlyDataImporter::SetSystemNameAndModel(qint32 system, QString& name, QString& coolingModel,
                                                QString& heatingModel) const
{
    if (!isSystem(system))
        return;
    if (m_version6Or7) {
        const std::optional<OmberlyFile> file = ReadOmberlyFile(m_fileName);
        if (!file)
            return;
        // The records are stored from position 0 while systems count from 1, so system 1 is at
        // position 0. A place without a record leaves the texts alone.
        const auto& rec = file->systems[static_cast<std::size_t>(system - 1)];
        if (!rec)
            return;
        name = rec->name.trimmed();
        coolingModel = rec->coolingModel.trimmed();
        heatingModel = rec->heatingModel.trimmed();
        return;
    }
    std::unique_ptr<OmberlySystemList> list = systemList(m_fileName);
    if (!list)
        return;
    std::unique_ptr<OmberlySystem> item = list->Item(system);
    if (!item)
        return;
    // Values from the component are stored singly and as given: a missing name does not keep the
    // models from being filled in, and blanks are not trimmed as they are for a version 6 or 7
    // record.
    store(name, item->Name());
    store(coolingModel, item->CoolingModel());
    store(heatingModel, item->HeatingModel());
}

bool OmberlyDataImporter::setImportData(qint32 index, bool flag)
{
    // Index 0 stands for the project data, 1 for the client and 2 for the company. Another index
    // changes nothing and is answered with false, and ImportData reads it as not chosen.
    if (index < 0 || index > 2)
        return false;
    m_importData[static_cast<std::size_t>(index)] = flag;
    return true;
}

bool OmberlyDataImporter::ImportData(qint32 index) const
{
    return index >= 0 && index <= 2 && m_importData[static_cast<std::size_t>(index)];
}

bool OmberlyDataImporter::setImportSystem(qint32 system, bool flag)
{
    if (!isSystem(system))
        return false;
    m_importSystem[static_cast<std::size_t>(system)] = flag;
    return true;
}

bool OmberlyDataImporter::ImportSystem(qint32 system) const
{
    return isSystem(system) && m_importSystem[static_cast<std::size_t>(system)];
}

bool OmberlyDataImporter::setTallixSystemToImportTo(qint32 system, qint32 target)
{
    if (!isSystem(system))
        return false;
    // The target is stored without a range check; chosenTarget does that when the import runs. The
    // result false speaks only of the system number.
    m_targets[static_cast<std::size_t>(system)] = target;
    return true;
}

qint32 OmberlyDataImporter::TallixSystemToImportTo(qint32 system) const
{
    return isSystem(system) ? m_targets[static_cast<std::size_t>(system)] : 0;
}

// Joins the two choices into one answer for both ways of reading: the target system from 1, or 0
// when the system is not to be imported. A ticked system whose target is 0 or above
// NumberOfSystems also gives 0 and is skipped.
qint32 OmberlyDataImporter::chosenTarget(qint32 system) const
{
    if (!ImportSystem(system))
        return 0;
    const qint32 target = TallixSystemToImportTo(system);
    return target >= 1 && target <= NumberOfSystems ? target : 0;
}

OmberlyImportResult OmberlyDataImporter::PerformImport()
{
    OmberlyImportResult result;
    if (!FileExists(m_fileName)) {
        result.ok = false;
        result.error =
            fileMessage(QStringLiteral("The OMBERLY project file %1 was not found."), m_fileName);
        return result;
    }
    // This copy has to be taken before anything is written. It serves three purposes: the earlier
    // prices the new units are compared with, the state to return to when the import is refused,
    // and the measure of whether anything changed.
    const ProjectDocument before = gvProject;
    std::vector<int> targets;
    result.error = m_version6Or7 ? importFromVersion6Or7File(targets) : importViaComponent(targets);
    // An error does not mean that nothing was imported. Through the components, some parts can be
    // stored while others fail; ok is then false, but the units that came in are still priced
    // below and changed can be true.
    result.ok = result.error.isEmpty();
    // The entries are positions from 0, already converted from the targets the user chose. When
    // two systems of the file go to the same target, the later one is stored over the earlier and
    // the position appears twice here.
    for (const int t : targets) {
        const auto i = static_cast<std::size_t>(t);
        CountImportedUnits(t);
        CalcModelLDPrices(ModelInfo[i]);
        // The file gives the cooling and heating units' costs and sale
        // prices: their list prices are those prices.
        PriceImportedUnit(Rec::Unit::Cooling, t, before.ModelInfo[i]);
        PriceImportedUnit(Rec::Unit::Heating, t, before.ModelInfo[i]);
    }
    // With no system imported the prices cannot have moved, so the price check and the totals are
    // skipped; project, client and company data alone go straight to the comparison at the end.
    if (!targets.empty()) {
        // Only the systems that were filled are marked, so the reading step does not treat the
        // units of the other systems as newly read.
        ReadParts parts = ReadParts::none();
        for (const int t : targets)
            parts.systems[static_cast<std::size_t>(t)] = true;
        // The file brings units only: no line is left unread.
        const ReadJobMend read = ReadJob(gvProject, parts, before, {});
        // The records the file gave are priced on a copy first: an import
        // that would take a figure of the job beyond the largest amount is
        // taken back whole before any window shows it.
        const PriceChangeCheck check = TryEquipmentChange(before, gvProject);
        // Putting the copy back also takes away the project, client and company data of this
        // import. The refusal takes the place of an earlier error text about unread parts, because
        // none of the import remains.
        if (check.refused()) {
            gvProject = before;
            result.ok = false;
            result.changed = false;
            result.error = fileMessage(QStringLiteral("Nothing was imported from the OMBERLY "
                                                      "project file %1."),
                                       m_fileName) +
                           QStringLiteral("  ") + check.refusal;
            return result;
        }
        // The store the copy took: it is not refused.
        result.note = StoreEquipmentTotals().note;
        result.read =
            ReadJobMessage({ReadFile::Kind::EnergyAnalysisProject, m_fileName}, gvProject, read);
    }
    // Compared as a whole document, so importing data equal to what the project already held does
    // not mark it as changed. A project already marked keeps its mark, since the flag is only ever
    // set here.
    result.changed = gvProject != before;
    if (result.changed)
        gvProjectChanged = true;
    return result;
}

QString OmberlyDataImporter::importFromVersion6Or7File(std::vector<int>& targets)
{
    QString error;
    // The file is read and checked before the first write, so the two error returns below leave
    // the project untouched.
    const std::optional<OmberlyFile> file = ReadOmberlyFile(m_fileName, &error);
    if (!file)
        return fileMessage(QStringLiteral("The OMBERLY project file %1 could not be read: "),
                           m_fileName) +
               error;
    // A file cut short within its first record holds nothing but its
    // version: it is said so, not "imported".
    if (QFileInfo(m_fileName).size() < OmberlyFile::RecordLength)
        return fileMessage(QStringLiteral("The OMBERLY project file %1 holds no project data: "
                                          "nothing was imported."),
                           m_fileName);
    // These records are optional, since a shorter file may lack them. The project block draws on
    // three of them and takes what each one offers; the client and company blocks need the first
    // record and are skipped without it.
    const auto& first = file->clientCompany;
    const auto& titles = file->titles;
    const auto& project = file->project;

    if (m_importData[0]) {
        ImportedProjectBlock block;
        if (project)
            block.Comment = project->comment;
        if (titles) {
            block.Date = titles->date;
            block.DesignedBy = titles->designedBy;
            block.Title = titles->title;
        }
        if (first)
            block.PrintComment = ImportedPrintFlag(first->projectPrintComment);
        WriteProjectBlock(block);
    }
    if (m_importData[1] && first) {
        ImportedContactBlock block;
        block.Address = first->clientAddress;
        block.CityStateZip = first->clientCityStateZip;
        block.Comment = first->clientComment;
        block.Fax = first->clientFax;
        block.Name = first->clientName;
        block.Phone = first->clientPhone;
        block.PrintComment = ImportedPrintFlag(first->clientPrintComment);
        WriteClientBlock(block);
    }
    if (m_importData[2] && first) {
        ImportedContactBlock block;
        block.Address = first->companyAddress;
        block.CityStateZip = first->companyCityStateZip;
        block.Comment = first->companyComment;
        block.Fax = first->companyFax;
        block.Name = first->companyName;
        block.Phone = first->companyPhone;
        block.PrintComment = ImportedPrintFlag(first->companyPrintComment);
        block.Representative = first->companyRepresentative;
        WriteCompanyBlock(block);
    }

    // A file without the project record is treated as if its selector were 0.
    const bool selectorZero = !project || project->coolingRatingSelector == 0;
    for (qint32 k = 1; k <= OmberlyFile::SystemCount; ++k) {
        const qint32 target = chosenTarget(k);
        const auto& rec = file->systems[static_cast<std::size_t>(k - 1)];
        if (target == 0 || !rec)
            continue;
        // The target counts from 1 and the project's arrays from 0: target 2 is stored at position
        // 1, and that position is what PerformImport receives.
        storeSystem(*rec, static_cast<std::size_t>(target - 1), selectorZero);
        targets.push_back(target - 1);
    }
    return QString();
}

QString OmberlyDataImporter::importViaComponent(std::vector<int>& targets)
{
    ReaderComponentFactory& components = ReaderComponents();
    QStringList unread;
    bool missingComponent = false;
    // Notes a part that could not be read and whether the cause was a missing component. One
    // missing component is enough to change the final message, whatever the reason for the other
    // parts.
    const auto note = [&](bool created, const QString& part) {
        missingComponent = missingComponent || !created;
        unread.append(part);
    };

    // A block the reader cannot create or load is reported; the others are
    // still taken.
    const auto importBlock = [&](auto object, const QString& part, auto storeFields) {
        if (!loaded(object.get(), m_fileName)) {
            note(object != nullptr, part);
            return;
        }
        storeFields(*object);
    };
    if (m_importData[0]) {
        importBlock(
            components.createOmberlyProject(), QStringLiteral("project data"),
            [](ReaderProjectBlock& project) { WriteProjectBlock(ReadProjectBlock(project)); });
    }
    if (m_importData[1]) {
        importBlock(components.createOmberlyClient(), QStringLiteral("client data"),
                    [](ReaderClientBlock& client) { WriteClientBlock(ReadClientBlock(client)); });
    }
    if (m_importData[2]) {
        importBlock(
            components.createOmberlyCompany(), QStringLiteral("company data"),
            [](ReaderContractorBlock& company) { WriteCompanyBlock(ReadCompanyBlock(company)); });
    }

    // The list is created only if at least one system has a valid target. Importing just the
    // client data therefore raises no complaint about systems.
    bool anySystem = false;
    for (qint32 k = 1; k <= m_systemCount; ++k)
        anySystem = anySystem || chosenTarget(k) != 0;
    if (anySystem) {
        std::unique_ptr<OmberlySystemList> list = systemList(m_fileName);
        // Empty both when there is no list and when the list cannot count. The note below tells
        // the two apart, as only the first means a missing component.
        const std::optional<qint32> count = list ? list->Count() : std::nullopt;
        if (!count) {
            note(list != nullptr, QStringLiteral("systems"));
        } else {
            // The options are a help, not a requirement: if they are missing or cannot be loaded
            // the selector stays 0 and no part is reported as unread.
            qint32 selector = 0;
            std::unique_ptr<OmberlyProjectOptions> options =
                components.createOmberlyProjectOptions();
            if (loaded(options.get(), m_fileName))
                selector = options->RatingSelector().value_or(0);
            // Only the systems the choices were made for, however many the
            // reader counts now.
            const qint32 last = std::min(*count, m_systemCount);
            bool allRead = true;
            for (qint32 i = 1; i <= last; ++i) {
                const qint32 target = chosenTarget(i);
                if (target == 0)
                    continue;
                std::unique_ptr<OmberlySystem> item = list->Item(i);
                if (!item) {
                    // One unreadable system does not stop the rest. The flag makes "systems"
                    // appear once in the message, however many items failed.
                    allRead = false;
                    continue;
                }
                storeSystem(*item, static_cast<std::size_t>(target - 1), selector == 0);
                targets.push_back(target - 1);
            }
            if (!allRead)
                unread.append(QStringLiteral("systems"));
        }
    }

    if (unread.isEmpty())
        return QString();
    // A missing component suggests a file of another kind, but a file that cannot even be opened
    // would look the same. The trial opening separates them, so the user is told of the access
    // problem and not of the file's version.
    if (missingComponent) {
        if (!QFile(m_fileName).open(QIODevice::ReadOnly))
            return fileMessage(QStringLiteral("The OMBERLY project file %1 could not be read."),
                               m_fileName);
        return fileMessage(QStringLiteral("%1 is not an OMBERLY project file of version 6 or 7. "
                                          "Later OMBERLY files can be read only with the OMBERLY "
                                          "project reader, which is not installed."),
                           m_fileName);
    }
    // Joins the parts as a sentence would: "project data, client data, systems" has its last ", "
    // (2 characters) replaced and becomes "project data, client data and systems". A single part
    // has no separator, hence the test on the size.
    QString parts = unread.join(QStringLiteral(", "));
    if (unread.size() > 1)
        parts.replace(parts.lastIndexOf(QStringLiteral(", ")), 2, QStringLiteral(" and "));
    return fileMessage(QStringLiteral("The ") + parts +
                           QStringLiteral(" could not be read from the OMBERLY project file %1."),
                       m_fileName);
}
