#include "loadimport/BrantelImport.h"

#include "foreign/BrantelFile.h"
#include "foreign/DatabaseSource.h"
#include "foreign/RecordFile.h"
#include "settings/IniFunctions.h"
#include "values/FileHelpers.h"
#include "values/Values.h"
#include "values/MessageText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <memory>

// A field of a record with its name, for the messages.
#define BRANTEL_FIELD(record, name) record.name, QStringLiteral(#name)

namespace {

const QString kSystemTable = QStringLiteral("System");
const QString kGeneralTable = QStringLiteral("GPD");
// The commercial program writes its unit capacities in thousands of Btuh.
constexpr double BtuhPerBrantelCapacity = 1000.0;

QString notBrantelFile(const QString& fileName)
{
    return QStringLiteral("The file %1 is not a Brantel project file that TALLIX can read.")
        .arg(QuotedName(fileName));
}

// Reads the fields of one row of a table. A field the table lacks gives no
// value; a field without a value (Null) gives none either, and the first
// such field, or the first missing field that is required, is kept as the
// reason the reading fails.
class RowReading
{
public:
    RowReading(const QString& table, int position) : m_table(table), m_position(position) {}

    std::optional<QString> text(const SourceField& field, const QString& name)
    {
        if (field.isNull())
            fail(QStringLiteral("The field \"%1\" in row %2 of the table \"%3\" has no value.")
                     .arg(name, QString::number(m_position + 1), m_table));
        if (field.state != SourceField::State::Value)
            return std::nullopt;
        return field.text();
    }

    std::optional<QString> trimmedText(const SourceField& field, const QString& name)
    {
        std::optional<QString> value = text(field, name);
        if (value)
            *value = value->trimmed();
        return value;
    }

    // A field the table must have.
    void present(const SourceField& field, const QString& name)
    {
        if (field.isMissing())
            fail(QStringLiteral("The table \"%1\" has no field \"%2\".").arg(m_table, name));
    }

    // A field the reading cannot do without: there, with a value.
    QString required(const SourceField& field, const QString& name)
    {
        present(field, name);
        return trimmedText(field, name).value_or(QString());
    }

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }

private:
    void fail(const QString& why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }

    QString m_table;
    int m_position;
    QString m_error;
};

// A print flag as every import stores it: the absolute value of the file's
// flag (a Yes, -1, gives 1); a flag without a value counts as No.
std::optional<qint16> printFlag(const SourceField& field)
{
    if (field.isMissing())
        return std::nullopt;
    if (field.isNull())
        return qint16(0);
    if (field.value.typeId() == QMetaType::Bool)
        return ImportedPrintFlag(field.value.toBool() ? qint16(-1) : qint16(0));
    // A number the 16-bit flag cannot take reads as No, as from every other
    // database the program reads.
    return ImportedPrintFlag(RoundToInt16(field.number()).value_or(0));
}

ImportedProjectBlock projectBlock(const BrantelGeneral& g, RowReading& r)
{
    ImportedProjectBlock block;
    block.Title = r.text(BRANTEL_FIELD(g, ProjectTitle));
    block.DesignedBy = r.text(BRANTEL_FIELD(g, ProjectDesignedBy));
    block.Date = r.text(BRANTEL_FIELD(g, ProjectDate));
    block.Comment = r.text(BRANTEL_FIELD(g, ProjectComment));
    block.PrintComment = printFlag(g.ProjectPrintComment);
    return block;
}

ImportedContactBlock clientBlock(const BrantelGeneral& g, RowReading& r)
{
    ImportedContactBlock block;
    block.Name = r.text(BRANTEL_FIELD(g, ClientName));
    block.Address = r.text(BRANTEL_FIELD(g, ClientAddress));
    block.CityStateZip = r.text(BRANTEL_FIELD(g, ClientCity));
    block.Phone = r.text(BRANTEL_FIELD(g, ClientPhone));
    block.Fax = r.text(BRANTEL_FIELD(g, ClientFax));
    block.Comment = r.text(BRANTEL_FIELD(g, ClientComment));
    block.PrintComment = printFlag(g.ClientPrintComment);
    return block;
}

ImportedContactBlock companyBlock(const BrantelGeneral& g, RowReading& r)
{
    ImportedContactBlock block;
    block.Name = r.text(BRANTEL_FIELD(g, CompanyName));
    block.Representative = r.text(BRANTEL_FIELD(g, CompanyRepresentative));
    block.Address = r.text(BRANTEL_FIELD(g, CompanyAddress));
    block.CityStateZip = r.text(BRANTEL_FIELD(g, CompanyCity));
    block.Phone = r.text(BRANTEL_FIELD(g, CompanyPhone));
    block.Fax = r.text(BRANTEL_FIELD(g, CompanyFax));
    block.Comment = r.text(BRANTEL_FIELD(g, CompanyComment));
    block.PrintComment = printFlag(g.CompanyPrintComment);
    return block;
}

// The units of a row of "System" as the target system takes them; the
// commercial file has no model database, air flow or heating sound level.
ImportedSystem importedSystem(int target, const BrantelSystem& s, RowReading& r)
{
    ImportedSystem system;
    system.target = target;
    ImportedUnit& cooling = system.cooling;
    cooling.ModelType = r.trimmedText(BRANTEL_FIELD(s, EquipmentTypeCooling));
    cooling.ModelNum = r.trimmedText(BRANTEL_FIELD(s, EquipmentModelCooling));
    cooling.ModelDesc = r.trimmedText(BRANTEL_FIELD(s, EquipmentDescriptionCooling));
    cooling.Manuf = r.trimmedText(BRANTEL_FIELD(s, EquipmentTradenameCooling));
    cooling.EFF = ImportedNumber(r.text(BRANTEL_FIELD(s, EquipmentEfficiencyCooling)));
    cooling.Cap = ImportedCapacity(
        ImportedNumber(r.text(BRANTEL_FIELD(s, EquipmentCapacityCooling))), BtuhPerBrantelCapacity);
    cooling.SoundLevel = ImportedNumber(r.text(BRANTEL_FIELD(s, EquipmentSoundCooling)));
    ImportedUnit& heating = system.heating;
    heating.ModelType = r.trimmedText(BRANTEL_FIELD(s, EquipmentTypeHeating));
    heating.ModelNum = r.trimmedText(BRANTEL_FIELD(s, EquipmentModelHeating));
    heating.ModelDesc = r.trimmedText(BRANTEL_FIELD(s, EquipmentDescriptionHeating));
    heating.Manuf = r.trimmedText(BRANTEL_FIELD(s, EquipmentTradenameHeating));
    heating.EFF = ImportedNumber(r.text(BRANTEL_FIELD(s, EquipmentEfficiencyHeating)));
    heating.Cap = ImportedCapacity(
        ImportedNumber(r.text(BRANTEL_FIELD(s, EquipmentCapacityHeating))), BtuhPerBrantelCapacity);
    return system;
}

// True when a load field holds a load: a number other than 0. A number that
// is no amount (infinite, not a number) is a load too, read as 0 like every
// other value out of range, so that its system is listed rather than hidden.
bool holdsLoad(const SourceField& load)
{
    if (load.state != SourceField::State::Value)
        return false;
    if (load.number() != 0.0)
        return true;
    bool ok = false;
    const double n = load.value.typeId() == QMetaType::QString
                         ? QLocale::c().toDouble(load.value.toString().trimmed(), &ok)
                         : load.value.toDouble(&ok);
    return ok && !std::isfinite(n);
}

// Lists the rows with a load; the error text when a row cannot be listed.
QString listSystems(const std::vector<BrantelSystem>& systems, LoadPreview& preview)
{
    for (const BrantelSystem& s : systems) {
        // Every row's loads are looked at; a load without a value counts
        // as 0 there, but a listed row shows both.
        RowReading r(kSystemTable, s.position);
        r.present(BRANTEL_FIELD(s, CoolingLoad));
        r.present(BRANTEL_FIELD(s, HeatingLoad));
        if (r.failed())
            return r.error();
        if (!holdsLoad(s.CoolingLoad) && !holdsLoad(s.HeatingLoad))
            continue;
        ListedSystem listed;
        r.required(BRANTEL_FIELD(s, CoolingLoad));
        r.required(BRANTEL_FIELD(s, HeatingLoad));
        listed.coolingLoad = SingleOrZero(s.CoolingLoad.number());
        listed.heatingLoad = SingleOrZero(s.HeatingLoad.number());
        listed.coolingType = r.required(BRANTEL_FIELD(s, EquipmentTypeCooling));
        listed.coolingModel = r.required(BRANTEL_FIELD(s, EquipmentModelCooling));
        listed.heatingType = r.required(BRANTEL_FIELD(s, EquipmentTypeHeating));
        listed.heatingModel = r.required(BRANTEL_FIELD(s, EquipmentModelHeating));
        if (r.failed())
            return r.error();
        if (!AddListedSystem(preview, listed, static_cast<qint16>(s.position)))
            break;
    }
    return QString();
}

// The project, client and company lines, each set only when it can be read
// whole; the error text from the first that cannot.
QString summariseBlocks(DatabaseSource& source, LoadPreview& preview)
{
    QString why;
    const auto version = ReadBrantelVersion(source, &why);
    if (!version)
        return why;
    if (!*version)
        return QStringLiteral("The table \"Version\" has no row.");
    const auto general = ReadBrantelGeneral(source, &why);
    if (!general)
        return why;
    if (!*general)
        return QStringLiteral("The table \"GPD\" has no row.");
    const BrantelGeneral& g = **general;
    RowReading r(kGeneralTable, 0);
    const ImportedProjectBlock project = projectBlock(g, r);
    if (r.failed())
        return r.error();
    preview.project = ProjectSummary(project, DefaultManufacturerSetting());
    const ImportedContactBlock client = clientBlock(g, r);
    if (r.failed())
        return r.error();
    preview.client = ClientSummary(client);
    const ImportedContactBlock company = companyBlock(g, r);
    if (r.failed())
        return r.error();
    preview.company = CompanySummary(company);
    return QString();
}

} // namespace

QString BrantelSettingsFile()
{
    const QString folder = GetBrantelDirectory();
    return folder.isEmpty() ? QString() : AddBackslash(folder) + QStringLiteral("BRANTELW32.INI");
}

LoadProgramRecentFile MostRecentBrantelFile()
{
    const QString settings = BrantelSettingsFile();
    if (settings.isEmpty())
        return {};
    return ReadLoadProgramRecentFile(settings, QStringLiteral("RecentFiles"),
                                     QStringLiteral("File0"));
}

QString BrantelProjectsDirectory()
{
    return LoadProgramProjectsDirectory(GetBrantelDirectory(), BrantelSettingsFile(),
                                        QStringLiteral("Paths"), QStringLiteral("ProjectPath"));
}

BrantelPreviewResult ReadBrantelPreview(const QString& copy, const QString& fileName)
{
    BrantelPreviewResult result;
    LoadPreview& preview = result.preview;
    preview.fileCaption = fileName;
    QString why;
    bool readerFailed = false;
    const std::unique_ptr<DatabaseSource> source = OpenDatabaseSource(copy, &why, &readerFailed);
    if (!source) {
        // A reading that crashed or hit its limits says so, with the reason.
        result.error = readerFailed ? why : notBrantelFile(fileName);
        return result;
    }
    const auto systems = ReadBrantelSystems(*source, BrantelSystemRowLimit, &why);
    if (!systems) {
        result.error = notBrantelFile(fileName) + QLatin1Char(' ') + why;
        return result;
    }
    why = listSystems(*systems, preview);
    if (!why.isEmpty()) {
        result.error = QStringLiteral("TALLIX cannot show the Brantel project %1. %2")
                           .arg(QuotedName(fileName), why);
        return result;
    }
    why = summariseBlocks(*source, preview);
    if (!why.isEmpty())
        result.warning = QStringLiteral("TALLIX cannot show all of the project, client and "
                                        "company data of the Brantel project %1. %2")
                             .arg(QuotedName(fileName), why);
    return result;
}

std::optional<LoadImportData> ReadBrantelImport(const QString& copy,
                                                const LoadImportRequest& request, QString* error)
{
    const auto fail = [error](const QString& why) -> std::optional<LoadImportData> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QString why;
    bool readerFailed = false;
    const std::unique_ptr<DatabaseSource> source = OpenDatabaseSource(copy, &why, &readerFailed);
    if (!source)
        return fail(readerFailed
                        ? why
                        : QStringLiteral("It is not a Brantel project file that TALLIX can read."));
    const auto general = ReadBrantelGeneral(*source, &why);
    if (!general)
        return fail(why);
    const auto systems = ReadBrantelSystems(*source, BrantelSystemRowLimit, &why);
    if (!systems)
        return fail(why);

    // A "GPD" without rows gives blocks without fields; the project block
    // still takes the default manufacturer.
    const LoadImportChoices& choices = request.choices;
    const BrantelGeneral g = general->value_or(BrantelGeneral{});
    RowReading r(kGeneralTable, 0);
    LoadImportData data;
    if (choices.project) {
        data.project = projectBlock(g, r);
        data.project->DefaultDB = DefaultManufacturerSetting();
    }
    if (choices.client)
        data.client = clientBlock(g, r);
    if (choices.contractor)
        data.contractor = companyBlock(g, r);
    if (r.failed())
        return fail(r.error());
    if (!choices.systems)
        return data;
    for (const SystemPair& pair : request.pairs) {
        const std::optional<qint16> row = request.sourceRow(pair.source);
        const auto system =
            std::find_if(systems->cbegin(), systems->cend(),
                         [&row](const BrantelSystem& s) { return row && s.position == *row; });
        // A row the file no longer holds leaves the target as it was.
        if (system == systems->cend())
            continue;
        RowReading rowReading(kSystemTable, system->position);
        data.systems.push_back(importedSystem(pair.target, *system, rowReading));
        if (rowReading.failed())
            return fail(rowReading.error());
    }
    return data;
}

BrantelPreviewResult PreviewBrantelFile(const QString& chosenFile, ImportWorkCopy& copy)
{
    BrantelPreviewResult result;
    QString why;
    if (!copy.make(chosenFile, &why)) {
        result.preview.fileCaption = ExtractFileName(chosenFile);
        result.error =
            QStringLiteral("TALLIX cannot read the file %1. %2").arg(QuotedName(chosenFile), why);
        return result;
    }
    result = ReadBrantelPreview(copy.path(), ExtractFileName(chosenFile));
    // The file is named as the user chose it, not by the copy read.
    result.error.replace(copy.path(), chosenFile);
    if (!result.ok())
        copy.remove();
    return result;
}

LoadImportResult ImportFromBrantel(const QString& chosenFile, ImportWorkCopy& copy,
                                   const LoadImportRequest& request)
{
    QString why;
    std::optional<LoadImportData> data;
    if (copy.make(chosenFile, &why))
        data = ReadBrantelImport(copy.path(), request, &why);
    if (!copy.path().isEmpty())
        why.replace(copy.path(), chosenFile);
    if (!data) {
        LoadImportResult result;
        result.error = QStringLiteral("Nothing was imported from the Brantel project %1. %2")
                           .arg(QuotedName(ExtractFileName(chosenFile)), why);
        return result;
    }
    LoadImportResult result = ImportIntoOpenProject(*data);
    if (!result)
        result.error = QStringLiteral("Nothing was imported from the Brantel project %1.  %2")
                           .arg(QuotedName(ExtractFileName(chosenFile)), result.error);
    return result;
}
