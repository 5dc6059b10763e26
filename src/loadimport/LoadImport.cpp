#include "loadimport/LoadImport.h"

#include "foreign/ExtractNumber.h"
#include "foreign/ForeignProfile.h"
#include "foreign/ReaderComponents.h"
#include "foreign/RecordFile.h"
#include "pricing/EquipmentTotals.h"
#include "project/Project.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"
#include "values/FileHelpers.h"

#include <cstdlib>
#include <limits>

namespace {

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

template <typename Unit> void applyUnit(const ImportedUnit& from, Unit& unit)
{
    assign(unit.DB, from.DB);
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
    for (const QString& key : systemsKeys)
        entries.append({key, number(choices.systems)});
    return gvIniFileHandler().MyWriteAppProfileStrings(section, entries);
}

bool ImportCommandEnabled(bool fileReadable, const LoadImportChoices& choices,
                          const SystemMatrix& matrix)
{
    if (!fileReadable)
        return false;
    if (choices.project || choices.client || choices.contractor)
        return true;
    return matrix.masterEnabled() && matrix.anyTicked();
}

bool AddListedSystem(LoadPreview& preview, const ListedSystem& system, qint16 sourceRow)
{
    if (preview.rows.size() >= static_cast<std::size_t>(SystemMatrix::MaxSources)) {
        preview.moreSystems = true;
        return false;
    }
    preview.rows.push_back({QString::number(preview.rows.size() + 1), LoadText(system.coolingLoad),
                            LoadText(system.heatingLoad), system.coolingType.trimmed(),
                            system.coolingModel.trimmed(), system.heatingType.trimmed(),
                            system.heatingModel.trimmed()});
    preview.sourceRows.push_back(sourceRow);
    return true;
}

QString LoadText(float load)
{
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

std::optional<float> ImportedNumber(const std::optional<QString>& text, float factor)
{
    if (!text)
        return std::nullopt;
    return SingleOrZero(static_cast<double>(factor) * static_cast<double>(ExtractNumber(*text)));
}

std::optional<float> ImportedCapacity(std::optional<float> value, double btuhPerUnit)
{
    if (!value)
        return std::nullopt;
    constexpr double BtuhPerMBH = 1000.0;
    return SingleOrZero(static_cast<double>(*value) * btuhPerUnit / BtuhPerMBH);
}

qint16 AbsolutePrintFlag(qint16 flag)
{
    // The lowest 16-bit number has no positive twin; it still means "print".
    if (flag == std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(std::abs(flag));
}

std::optional<qint16> AbsolutePrintFlag(const std::optional<qint16>& flag)
{
    if (!flag)
        return std::nullopt;
    return AbsolutePrintFlag(*flag);
}

QString DefaultManufacturerSetting()
{
    return ReadIniString(CorvaneSoftwareSection(), QStringLiteral("DefaultManufacturer"),
                         WinIniFileName())
        .left(128)
        .trimmed();
}

QString DefaultModelDatabasePath(const QString& defaultManufacturer)
{
    return gvCommonDirectory + defaultManufacturer + QStringLiteral(".mdb");
}

std::optional<qint16> LoadImportRequest::sourceRow(int source) const
{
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
    const QString stored = profile.value(section, key).value_or(QString()).trimmed();
    if (recent.path.isEmpty() && !stored.isEmpty())
        recent.unmapped = stored;
    return recent;
}

QString UnmappedRecentFileNote(const QString& programName, const QString& unmapped)
{
    return QStringLiteral("%1's last project %2 lies on a drive that the \"Drives\" section of "
                          "WIN.INI does not map to a folder.")
        .arg(programName, unmapped);
}

QString LoadProgramProjectsDirectory(const QString& programFolder, const QString& settingsFile,
                                     const QString& section, const QString& key)
{
    if (programFolder.isEmpty())
        return QString();
    const QString stored =
        ForeignProfile::read(settingsFile).path(section, key, WindowsPathMapping::fromSettings());
    for (const QString& candidate :
         {stored, AddBackslash(programFolder) + QStringLiteral("PROJECTS"), programFolder}) {
        if (!candidate.isEmpty() && DirExists(candidate))
            return candidate;
    }
    return QString();
}

ImportedProjectBlock ReadProjectBlock(ReaderProjectBlock& r)
{
    ImportedProjectBlock block;
    block.Title = r.Title();
    block.DesignedBy = r.DesignedBy();
    block.Date = r.Date();
    block.Comment = r.Comment();
    block.PrintComment = AbsolutePrintFlag(r.PrintComment());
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
    block.PrintComment = AbsolutePrintFlag(r.PrintComment());
    return block;
}

ImportedContactBlock ReadCompanyBlock(ReaderContractorBlock& r)
{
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
    assign(project.DefaultDB, block.DefaultDB);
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
    const ProjectDocument before = gvProject;
    if (data.project)
        WriteProjectBlock(*data.project);
    if (data.client)
        WriteClientBlock(*data.client);
    if (data.contractor)
        WriteCompanyBlock(*data.contractor);
    for (const ImportedSystem& system : data.systems) {
        if (system.target < 1 || system.target > NumberOfSystems)
            continue;
        const auto index = static_cast<std::size_t>(system.target - 1);
        applyUnit(system.cooling, CLGModelData[index]);
        applyUnit(system.heating, HTGModelData[index]);
        assign(HTGModelData[index].CFMRate, system.heating.CFMRate);
    }
    if (!data.systems.empty())
        RecomputeEquipmentTotals();
    LoadImportResult result;
    result.imported = true;
    result.changed = !(gvProject == before);
    if (result.changed)
        gvProjectChanged = true;
    return result;
}
