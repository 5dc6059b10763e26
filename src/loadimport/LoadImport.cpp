/*
 * Turns what the load program readers deliver into preview rows and summary lines, and writes an
 * import into the open project. Values travel as optionals from the block readers through
 * LoadImportData to the block writers, and an empty optional leaves its target field alone.
 * Numbers and print flags have to pass the converters here before they enter LoadImportData,
 * because the writing step copies them as they are. ImportIntoOpenProject changes the open project
 * directly, so it keeps a snapshot and puts it back when pricing refuses the result.
 */
#include "loadimport/LoadImport.h"

#include "foreign/ExtractNumber.h"
#include "foreign/ForeignProfile.h"
#include "foreign/ReaderComponents.h"
#include "foreign/RecordFile.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/ModelClearing.h"
#include "pricing/PriceLimits.h"
#include "pricing/JobTotals.h"
#include "project/ModelDatabaseName.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <cstdlib>
#include <limits>

namespace {

// An absent value differs from an empty text: std::nullopt keeps the old content, while an
// optional that holds "" overwrites it. Field and Value are separate types, so the target needs
// only to be assignable from what was read.
template <typename Field, typename Value>
void assign(Field& target, const std::optional<Value>& value)
{
    if (value)
        target = *value;
}

// The client's and the company's blocks share their fields but the print
// flag's name; the company alone has a representative.
template <typename Block>
void applyContact(const ImportedContactBlock& from, Block& block, qint16 Block::*printFlag)
{
    assign(block.Name, from.Name);
    assign(block.Address, from.Address);
    assign(block.CityStateZip, from.CityStateZip);
    assign(block.Phone, from.Phone);
    assign(block.Fax, from.Fax);
    assign(block.Comment, from.Comment);
    assign(block.*printFlag, from.PrintComment);
}

// Covers what cooling and heating units share. CFMRate is left out because it belongs to the
// heating unit alone; ImportIntoOpenProject writes it after this call.
template <typename Unit> void applyUnit(const ImportedUnit& from, Unit& unit)
{
    // A model database the source names that is not there is not taken: the
    // unit keeps its own.
    if (from.DB && ModelDatabaseExists(*from.DB))
        unit.DB = from.DB->trimmed();
    assign(unit.Manuf, from.Manuf);
    assign(unit.ModelType, from.ModelType);
    assign(unit.ModelNum, from.ModelNum);
    assign(unit.ModelDesc, from.ModelDesc);
    assign(unit.EFF, from.EFF);
    assign(unit.Cap, from.Cap);
    assign(unit.SoundLevel, from.SoundLevel);
}

QString trimmed(const std::optional<QString>& text)
{
    return text ? text->trimmed() : QString();
}

QString joined(const QStringList& items)
{
    QString text;
    for (const QString& item : items)
        text = AppendWithSeparator(text, item);
    return text;
}

} // namespace

bool ReadLoadImportChoice(const QString& section, const QString& key)
{
    return gvIniFileHandler().MyGetAppProfileInteger(section, key, 1) == 1;
}

bool WriteLoadImportChoices(const QString& section, const LoadImportChoices& choices,
                            const QStringList& systemsKeys)
{
    const auto number = [](bool ticked) {
        return ticked ? QStringLiteral("1") : QStringLiteral("0");
    };
    QList<QPair<QString, QString>> entries = {
        {QStringLiteral("Project"), number(choices.project)},
        {QStringLiteral("Client"), number(choices.client)},
        {QStringLiteral("Contractor"), number(choices.contractor)},
    };
    // A dialog may keep the equipment choice under several keys. All get the same value, so a
    // later read gets one answer whichever key it takes last.
    for (const QString& key : systemsKeys)
        entries.append({key, number(choices.systems)});
    return gvIniFileHandler().MyWriteAppProfileStrings(section, entries);
}

bool ImportCommandEnabled(bool fileReadable, const LoadImportChoices& choices,
                          const SystemMatrix& matrix)
{
    // Tested before the ticks, because ticks restored from the settings can be on while no file is
    // loaded.
    if (!fileReadable)
        return false;
    if (choices.project || choices.client || choices.contractor)
        return true;
    return matrix.masterEnabled() && matrix.anyTicked();
}

bool AddListedSystem(LoadPreview& preview, const ListedSystem& system, qint16 sourceRow)
{
    // The limit is tested before either list grows, so rows and sourceRows keep the same length
    // and entry k of one belongs to entry k of the other. A refused system changes neither list.
    if (preview.rows.size() >= static_cast<std::size_t>(SystemMatrix::MaxSources)) {
        preview.moreSystems = true;
        return false;
    }
    // The running number is the row count before the insertion plus one, so the first system gets
    // "1". A row is a bare list of texts: the cells must keep the column order given at
    // LoadPreview.
    preview.rows.push_back({QString::number(preview.rows.size() + 1), LoadText(system.coolingLoad),
                            LoadText(system.heatingLoad), system.coolingType.trimmed(),
                            system.coolingModel.trimmed(), system.heatingType.trimmed(),
                            system.heatingModel.trimmed()});
    preview.sourceRows.push_back(sourceRow);
    return true;
}

QString LoadText(float load)
{
    // Format 'g' drops trailing zeros and changes to an exponent once seven digits do not suffice:
    // 36000.5 stays "36000.5", while 12345678 becomes "1.234568E+07" after toUpper().
    QString text = QString::number(static_cast<double>(load), 'g', 7).toUpper();
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString ProjectSummary(const std::optional<ImportedProjectBlock>& block,
                       const QString& defaultManufacturer)
{
    if (!block)
        return QString();
    return joined({trimmed(block->Title), trimmed(block->DesignedBy), trimmed(block->Date),
                   trimmed(block->Comment), defaultManufacturer.trimmed()});
}

QString ClientSummary(const std::optional<ImportedContactBlock>& block)
{
    if (!block)
        return QString();
    return joined({trimmed(block->Name), trimmed(block->Address), trimmed(block->CityStateZip),
                   trimmed(block->Phone), trimmed(block->Fax), trimmed(block->Comment)});
}

QString CompanySummary(const std::optional<ImportedContactBlock>& block)
{
    if (!block)
        return QString();
    return joined({trimmed(block->Name), trimmed(block->Representative), trimmed(block->Address),
                   trimmed(block->CityStateZip), trimmed(block->Phone), trimmed(block->Fax),
                   trimmed(block->Comment)});
}

// The product is formed in double, so that SingleOrZero judges its range before it is narrowed to
// float. A number of 2.5 with factor 1000 gives 2500, and -2.5 gives 0. A missing text stays
// missing instead of becoming 0, which would overwrite the project's value.
std::optional<float> ImportedNumber(const std::optional<QString>& text, float factor)
{
    if (!text)
        return std::nullopt;
    // A size, rating or flow is never negative: a negative number reads as 0,
    // as one out of range does.
    const float value =
        SingleOrZero(static_cast<double>(factor) * static_cast<double>(ExtractNumber(*text)));
    return value > 0.0F ? value : 0.0F;
}

std::optional<float> ImportedCapacity(std::optional<float> value, double btuhPerUnit)
{
    if (!value)
        return std::nullopt;
    constexpr double BtuhPerMBH = 1000.0;
    // 36000 given in Btuh (btuhPerUnit 1) gives 36000 * 1 / 1000 = 36 MBH; 36 given in thousands
    // of Btuh (btuhPerUnit 1000) gives 36 as well. A caller that passes the wrong unit is out by a
    // factor of 1000.
    const float capacity = SingleOrZero(static_cast<double>(*value) * btuhPerUnit / BtuhPerMBH);
    return capacity > 0.0F ? capacity : 0.0F;
}

qint16 ImportedPrintFlag(qint16 flag)
{
    // The sign and size of the flag are dropped: -1 and 2 both give 1.
    return flag != 0 ? 1 : 0;
}

std::optional<qint16> ImportedPrintFlag(const std::optional<qint16>& flag)
{
    if (!flag)
        return std::nullopt;
    // The dereferenced flag is a plain qint16, which matches the other overload exactly, so this
    // does not call itself.
    return ImportedPrintFlag(*flag);
}

QString DefaultManufacturerSetting()
{
    // The cut comes before the trim, so leading blanks count towards the 128 characters.
    return ReadIniString(CorvaneSoftwareSection(), QStringLiteral("DefaultManufacturer"),
                         WinIniFileName())
        .left(128)
        .trimmed();
}

QString DefaultModelDatabasePath(const QString& defaultManufacturer)
{
    // Without a name there is no database: the common folder's ".mdb" is none.
    if (defaultManufacturer.trimmed().isEmpty())
        return QString();
    // The name is appended without a separator, so gvCommonDirectory has to end with one.
    return gvCommonDirectory + defaultManufacturer.trimmed() + QStringLiteral(".mdb");
}

std::optional<qint16> LoadImportRequest::sourceRow(int source) const
{
    // Sources count from 1 and the vector from 0: source 1 reads entry 0, while 0 or a number past
    // the end gives no value.
    if (source < 1 || source > static_cast<int>(sourceRows.size()))
        return std::nullopt;
    return sourceRows[static_cast<std::size_t>(source - 1)];
}

LoadProgramRecentFile ReadLoadProgramRecentFile(const QString& settingsFile, const QString& section,
                                                const QString& key)
{
    LoadProgramRecentFile recent;
    const ForeignProfile profile = ForeignProfile::read(settingsFile);
    recent.path = profile.path(section, key, WindowsPathMapping::fromSettings());
    // The same entry is read a second time as raw text. Comparing it with the mapped path tells an
    // entry that could not be mapped from one that is not there, since path is empty in both
    // cases.
    const QString stored = profile.value(section, key).value_or(QString()).trimmed();
    if (recent.path.isEmpty() && !stored.isEmpty())
        recent.unmapped = stored;
    return recent;
}

QString UnmappedRecentFileNote(const QString& programName, const QString& unmapped)
{
    // A network path ("\\server\share\...") names no drive: it is said to
    // be what it is.
    if (unmapped.startsWith(QStringLiteral("\\\\")) || unmapped.startsWith(QStringLiteral("//")))
        return QStringLiteral("%1's last project %2 lies on a network path, which cannot be "
                              "opened from here.")
            .arg(programName, QuotedName(unmapped));
    return QStringLiteral("%1's last project %2 lies on a drive that the \"Drives\" section of "
                          "WIN.INI does not map to a folder.")
        .arg(programName, QuotedName(unmapped));
}

QString LoadProgramProjectsDirectory(const QString& programFolder, const QString& settingsFile,
                                     const QString& section, const QString& key)
{
    // Without a program folder there is no answer at all, even if the settings file records a
    // projects folder.
    if (programFolder.isEmpty())
        return QString();
    const QString stored =
        ForeignProfile::read(settingsFile).path(section, key, WindowsPathMapping::fromSettings());
    // The order of the list is the order of preference. The empty test passes over a recorded
    // folder that is missing or could not be mapped.
    for (const QString& candidate :
         {stored, AddBackslash(programFolder) + QStringLiteral("PROJECTS"), programFolder}) {
        if (!candidate.isEmpty() && DirExists(candidate))
            return candidate;
    }
    return QString();
}

// DefaultDB is not filled here, so it stays without a value, and the project keeps its default
// database unless the caller sets one.
ImportedProjectBlock ReadProjectBlock(ReaderProjectBlock& r)
{
    ImportedProjectBlock block;
    block.Title = r.Title();
    block.DesignedBy = r.DesignedBy();
    block.Date = r.Date();
    block.Comment = r.Comment();
    block.PrintComment = ImportedPrintFlag(r.PrintComment());
    return block;
}

ImportedContactBlock ReadClientBlock(ReaderClientBlock& r)
{
    ImportedContactBlock block;
    block.Name = r.Name();
    block.Address = r.Address();
    block.CityStateZip = r.CityStateZip();
    block.Phone = r.Phone();
    block.Fax = r.Fax();
    block.Comment = r.Comment();
    block.PrintComment = ImportedPrintFlag(r.PrintComment());
    return block;
}

ImportedContactBlock ReadCompanyBlock(ReaderContractorBlock& r)
{
    // The contractor reader is passed as a client reader for the shared fields, so a change to
    // ReadClientBlock changes the company block too.
    ImportedContactBlock block = ReadClientBlock(r);
    block.Representative = r.Representative();
    return block;
}

void WriteProjectBlock(const ImportedProjectBlock& block)
{
    GPDProjectRec& project = GPDProjectFormat;
    assign(project.Title, block.Title);
    assign(project.DesignedBy, block.DesignedBy);
    assign(project.Date, block.Date);
    assign(project.Comment, block.Comment);
    // A source without a default database, or with one that is not there,
    // leaves the project's own.
    if (block.DefaultDB && ModelDatabaseExists(*block.DefaultDB))
        project.DefaultDB = *block.DefaultDB;
    assign(project.ProjectPrintComment, block.PrintComment);
}

void WriteClientBlock(const ImportedContactBlock& block)
{
    applyContact(block, GPDClientFormat, &GPDClientRec::ClientPrintComment);
}

void WriteCompanyBlock(const ImportedContactBlock& block)
{
    applyContact(block, GPDCompanyFormat, &GPDCompanyRec::CompanyPrintComment);
    assign(GPDCompanyFormat.Representative, block.Representative);
}

LoadImportResult ImportIntoOpenProject(const LoadImportData& data)
{
    // The snapshot must be taken before the first block is written. It serves as the pricing
    // check's starting point, as the state to return to on a refusal, and as the measure of
    // whether anything changed.
    const ProjectDocument before = gvProject;
    if (data.project)
        WriteProjectBlock(*data.project);
    if (data.client)
        WriteClientBlock(*data.client);
    if (data.contractor)
        WriteCompanyBlock(*data.contractor);
    for (const ImportedSystem& system : data.systems) {
        // A target outside 1 to NumberOfSystems is passed over without an error, and the remaining
        // systems are still written. The test also protects the index below: target 1 becomes
        // index 0, and target 0 would wrap round to a huge size_t.
        if (system.target < 1 || system.target > NumberOfSystems)
            continue;
        const auto index = static_cast<std::size_t>(system.target - 1);
        // Another model starts its unit empty, as choosing it would.
        if (system.cooling.ModelNum)
            StartImportedCoolingModel(int(index), *system.cooling.ModelNum);
        if (system.heating.ModelNum)
            StartImportedHeatingModel(int(index), *system.heating.ModelNum);
        // The fields are applied after the model has been started. The other way round, starting
        // the unit empty would wipe what was just imported.
        applyUnit(system.cooling, CLGModelData[index]);
        applyUnit(system.heating, HTGModelData[index]);
        assign(HTGModelData[index].CFMRate, system.heating.CFMRate);
        // The count follows the fields, so it works on the unit as the import leaves it.
        CountImportedUnits(int(index));
    }
    LoadImportResult result;
    // An import of blocks alone touches no equipment, so it skips the pricing and cannot be
    // refused.
    if (!data.systems.empty()) {
        // The files bring no prices, but a unit that keeps its model and
        // price counts once at least: the records are priced on a copy
        // first, and an import that would take a figure of the job beyond
        // the largest amount is taken back whole before any window shows it.
        const PriceChangeCheck check = TryEquipmentChange(before, gvProject);
        // The whole project goes back, including the project, client and company blocks written
        // above. imported stays false, so the caller shows the refusal as its error.
        if (check.refused()) {
            gvProject = before;
            result.error = check.refusal;
            return result;
        }
        // The store the copy took: it is not refused.
        result.note = StoreEquipmentTotals().note;
    }
    result.imported = true;
    // Compared by value, so importing the same data twice reports success with changed false the
    // second time. gvProjectChanged is then left as it was, not cleared, because earlier edits may
    // still be unsaved.
    result.changed = !(gvProject == before);
    if (result.changed)
        gvProjectChanged = true;
    return result;
}
