#pragma once

#include "loadimport/SystemMatrix.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class ReaderClientBlock;
class ReaderContractorBlock;
class ReaderProjectBlock;

// What the imports from the maker's load programs share: the choices of the
// dialog, the preview of a chosen file, the data read from it and the
// writing of that data into the open project. Nothing here shows a message.

// The parts of a file the user ticked.
struct LoadImportChoices
{
    bool project = false;
    bool client = false;
    bool contractor = false;
    bool systems = false;
};

// A remembered choice of a dialog's section of Tallix.ini: a missing key
// reads as ticked, a stored 1 as ticked and anything else as not.
bool ReadLoadImportChoice(const QString& section, const QString& key);
// Writes the three block choices under "Project", "Client" and "Contractor"
// and the equipment choice under each of systemsKeys, in one replacement of
// the file. False when Tallix.ini could not be written.
bool WriteLoadImportChoices(const QString& section, const LoadImportChoices& choices,
                            const QStringList& systemsKeys);

// The Import command is possible once the file can be read and a block is
// ticked, or, while the equipment box is enabled, any box of the matrix.
bool ImportCommandEnabled(bool fileReadable, const LoadImportChoices& choices,
                          const SystemMatrix& matrix);

// What a dialog shows of a chosen file: its name, one row of seven cells per
// listed system ("Sys.", "Cool Load", "Heat Load", "Cooling Type",
// "Cooling Model", "Heating Type", "Heating Model"), where each listed
// system lies in the file, and the project, client and company blocks as
// one line each.
struct LoadPreview
{
    QString fileCaption;
    std::vector<QStringList> rows;
    // Entry k: the file's own number of the system of row k (a record
    // number, a list index or a table position).
    std::vector<qint16> sourceRows;
    // More systems passed the listing test than the SystemMatrix::MaxSources
    // listed.
    bool moreSystems = false;
    QString project, client, company;
};

// A system as the listing sees it.
struct ListedSystem
{
    float coolingLoad = 0.0F;
    float heatingLoad = 0.0F;
    QString coolingType, coolingModel, heatingType, heatingModel;
};

// Adds the system as the next row of the preview (its "Sys." is the row's
// running number); false, with moreSystems set, when the listing is full.
bool AddListedSystem(LoadPreview& preview, const ListedSystem& system, qint16 sourceRow);
// A load as the grid shows it: no grouping, no unit, at most seven
// significant digits ("36000", "36000.5").
QString LoadText(float load);

// The blocks and equipment read from a file. A field without a value (the
// file or reader did not deliver it) leaves its target as it was.
struct ImportedProjectBlock
{
    std::optional<QString> Title, DesignedBy, Date, Comment;
    std::optional<qint16> PrintComment; // the project's flag: 1 prints the comment
    std::optional<QString> DefaultDB;
};

struct ImportedContactBlock
{
    std::optional<QString> Name, Representative, Address, CityStateZip, Phone, Fax, Comment;
    std::optional<qint16> PrintComment;
};

struct ImportedUnit
{
    std::optional<QString> DB, Manuf, ModelType, ModelNum, ModelDesc;
    std::optional<float> EFF, Cap, SoundLevel;
    std::optional<float> CFMRate; // the heating unit only
};

struct ImportedSystem
{
    int target = 1; // 1 to 5
    ImportedUnit cooling, heating;
};

// Blocks without a value are not imported (not ticked, or the file holds
// none); the systems are written in their order, so a later one for the same
// target wins.
struct LoadImportData
{
    std::optional<ImportedProjectBlock> project;
    std::optional<ImportedContactBlock> client, contractor;
    std::vector<ImportedSystem> systems;
};

// The project, client and company blocks as one line each, their texts
// trimmed and joined by "; " (AppendWithSeparator); the project line ends
// with the default manufacturer. Blocks without a value give empty lines.
QString ProjectSummary(const std::optional<ImportedProjectBlock>& block,
                       const QString& defaultManufacturer);
QString ClientSummary(const std::optional<ImportedContactBlock>& block);
QString CompanySummary(const std::optional<ImportedContactBlock>& block);

// The number in an equipment text (ExtractNumber) times the factor, in
// single precision; a number beyond it, or below 0, reads as 0. No value
// without a text.
std::optional<float> ImportedNumber(const std::optional<QString>& text, float factor = 1.0F);

// A project keeps every unit capacity (the cooling and heating units' Cap and
// the cooling unit's HeatingCapacity) in MBH, thousands of Btu per hour, as
// its model databases, price summary, reports and proposal state them. The
// capacity `value` of an outside program, given in units of `btuhPerUnit`
// Btu per hour (Btuh itself, or thousands of Btuh), as MBH: every import
// converts its capacities here. Range-checked as every outside number; no
// value without one.
std::optional<float> ImportedCapacity(std::optional<float> value, double btuhPerUnit = 1.0);

// The stored print flag of a file's flag: 1 for any flag that is not 0 (True,
// -1, and every other value that means "print"), so that every reader of the
// project takes it alike.
qint16 ImportedPrintFlag(qint16 flag);
// The same of a flag that may not have been read; no value without one.
std::optional<qint16> ImportedPrintFlag(const std::optional<qint16>& flag);

// The maker-wide "DefaultManufacturer" of WIN.INI, cut to 128 characters and
// trimmed; empty when missing.
QString DefaultManufacturerSetting();
// The whole path of the default manufacturer's model database in the common
// folder: gvCommonDirectory, the name, ".mdb"; empty without a name.
QString DefaultModelDatabasePath(const QString& defaultManufacturer);

// A load program's most recent project as its settings file records it (a
// Windows path), mapped to a path of this system. Empty when none is
// recorded; `unmapped` then holds a recorded path that names a drive the
// drive table does not map.
struct LoadProgramRecentFile
{
    QString path;
    QString unmapped;
};
LoadProgramRecentFile ReadLoadProgramRecentFile(const QString& settingsFile, const QString& section,
                                                const QString& key);
// What the dialog says about such an unmapped path.
QString UnmappedRecentFileNote(const QString& programName, const QString& unmapped);

// A load program's projects folder: the folder its settings file records
// (a Windows path, mapped), else the program's folder "PROJECTS", else the
// program's folder itself; the first that exists. Empty when none does.
QString LoadProgramProjectsDirectory(const QString& programFolder, const QString& settingsFile,
                                     const QString& section, const QString& key);

// The request of the Import command: the ticked parts and pairs and where
// each listed source lies in the file.
struct LoadImportRequest
{
    LoadImportChoices choices;
    std::vector<SystemPair> pairs;
    std::vector<qint16> sourceRows;

    // Where listed source `source` (from 1) lies in the file; none past the
    // listing.
    std::optional<qint16> sourceRow(int source) const;
};

struct LoadImportResult
{
    bool imported = false;
    QString error; // the message for the user when nothing was imported
    bool changed = false;
    // What the user is told of the job's "Profit (%)" when it could not
    // price the units imported (ProfitNote); empty when there is nothing to
    // tell.
    QString note;

    explicit operator bool() const { return imported; }
};

// The blocks as another program's reader components deliver them (a member
// a reader does not deliver gives no value), print flags as their absolute
// value.
ImportedProjectBlock ReadProjectBlock(ReaderProjectBlock& reader);
ImportedContactBlock ReadClientBlock(ReaderClientBlock& reader);
ImportedContactBlock ReadCompanyBlock(ReaderContractorBlock& reader);

// Write one block into the open project's record: only the fields that have
// a value. Nothing else is touched: no flag is set, nothing is derived.
void WriteProjectBlock(const ImportedProjectBlock& block);
void WriteClientBlock(const ImportedContactBlock& block);
void WriteCompanyBlock(const ImportedContactBlock& block);

// Writes the data into the open project: only the fields that have a value.
// When the project changed, gvProjectChanged is set; when a system was
// written, the equipment totals are derived again. Nothing is shown or told:
// the dialog runs the import as one take. Data that would take a line, a
// row, the tax or a total of the project beyond the largest amount (a unit
// that keeps its model and price and now counts once) changes nothing:
// nothing is imported and the error names the figure.
LoadImportResult ImportIntoOpenProject(const LoadImportData& data);
