#include "FuzzReaders.h"

#include "equipment/ModelApply.h"
#include "foreign/DatabaseDump.h"
#include "foreign/DatabaseSource.h"
#include "foreign/DosPriceFiles.h"
#include "foreign/DosProjectFile.h"
#include "foreign/ExtractNumber.h"
#include "foreign/ForeignProfile.h"
#include "foreign/HalvornFile.h"
#include "foreign/OmberlyFile.h"
#include "equipment/ModelDatabaseFormat.h"
#include "equipment/ModelQueries.h"
#include "equipment/ModelRowSet.h"
#include "jetreading/JetFile.h"
#include "materials/MaterialDatabase.h"
#include "materials/SpreadsheetImport.h"
#include "platform/LogoPicture.h"
#include "project/Project.h"
#include "project/ProjectStore.h"
#include "richtext/RtfReader.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"
#include "settings/OptionsSettings.h"
#include "settings/ReportStyleSettings.h"
#include "settings/UserCompanyDetails.h"
#include "startup/frmTip.h"
#include "values/FileReplace.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>
#include <map>

namespace {

// The input as a file of the given name in a scratch folder of its own. Any
// file an earlier run left beside it (an SQLite journal) goes first, so runs
// do not depend on each other.
QString asFile(const QByteArray& bytes, const QString& name)
{
    static QTemporaryDir scratch;
    const QString path = scratch.filePath(name);
    QFile::remove(path);
    for (const char* suffix : SqliteCompanionSuffixes)
        QFile::remove(path + QLatin1String(suffix));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

void readFootnote(const QByteArray& bytes)
{
    const QString text = DecodeImportedText(bytes);
    QTextDocument document;
    RtfToDocument(text, &document);
    RtfToPlainText(text);
}

void readProject(const QByteArray& bytes)
{
    const QString path = asFile(bytes, QStringLiteral("Fuzz.tlw"));
    IsEarlierEditionProjectFile(path);
    ProjectDocument document;
    InitializeProjectDocument(document);
    LoadProject(document, path);
}

// The model database as the model selection window uses it: the format check
// (which may upgrade the file), the rows of every tab, and each of the first
// rows copied into a system.
void readModelDatabase(const QByteArray& bytes)
{
    const QString path = asFile(bytes, QStringLiteral("Fuzz.mdb"));
    ReadManufacturerName(path);
    if (ModelDb::CheckModelDatabaseFormat(path).outcome == ModelDb::FormatCheckResult::Refused)
        return;
    for (int tab = 0; tab < ModelTabs::Count; ++tab) {
        ModelRowSet rows;
        if (!rows.load(path, ModelFilter::baseQuery(tab)))
            continue;
        for (int i = 0; i < rows.count() && i < 16; ++i) {
            ModelSelectionInput input;
            input.kind = tab == ModelTabs::WH ? SelectionKind::WaterHeater
                         : tab == ModelTabs::Furnaces || tab == ModelTabs::Boilers
                             ? SelectionKind::Heating
                             : SelectionKind::Cooling;
            input.databaseText.fill(path);
            input.currentRow[static_cast<std::size_t>(tab)] = rows.record(i);
            if (input.kind == SelectionKind::Cooling)
                input.choice = {true, tab, false, 0, false, 0};
            else if (input.kind == SelectionKind::Heating)
                input.choice = {false, 0, true, tab, false, 0};
            else
                input.choice = {false, 0, false, 0, true, tab};
            ApplySelectedModel(input, i % 5);
        }
    }
}

void readMaterialDatabase(const QByteArray& bytes)
{
    const QString path = asFile(bytes, QStringLiteral("Fuzz materials.mdb"));
    std::vector<MaterialRec> records;
    ReadMaterialsDatabase(path, records);
}

// As the program reads a workbook: in the reading process, whose crash or
// limit only makes the workbook unreadable.
void readWorkbook(const QByteArray& bytes)
{
    ReadMaterialsWorkbook(asFile(bytes, QStringLiteral("Fuzz.xls")));
}

// The reading process's own work, in this process, where the fuzzer sees it.
// An input that crashes it is kept under workbook/: only the reading process
// can replay it.
void readWorkbookInProcess(const QByteArray& bytes)
{
    ReadMaterialsWorkbookInProcess(asFile(bytes, QStringLiteral("Fuzz.xls")));
}

// Every table of a source, as the commercial import reads them.
void readEveryTable(DatabaseSource& source)
{
    for (const QString& table : source.tables())
        source.rows(table, -1);
}

// As the program reads a Jet file: in the Jet reading process, whose crash or
// limit only makes the file unreadable.
void readJet(const QByteArray& bytes)
{
    if (const auto source = OpenDatabaseSource(asFile(bytes, QStringLiteral("Fuzz.brn"))))
        readEveryTable(*source);
}

// The Jet reading process's work, in this process, where the fuzzer sees it:
// the file read through libmdb, its dump written and checked back. An input
// that crashes it is kept under jet/: only the reading process can replay it.
void readJetInProcess(const QByteArray& bytes)
{
    QString error;
    const auto file = OpenJetFileInProcess(asFile(bytes, QStringLiteral("Fuzz.brn")), &error);
    QBuffer dump;
    dump.open(QIODevice::WriteOnly);
    WriteDatabaseDump(file.get(), error, dump);
    if (const auto source = ReadDatabaseDump(dump.data()))
        readEveryTable(*source);
}

void readSettings(const QByteArray& bytes)
{
    const QString path = asFile(bytes, QStringLiteral("Fuzz.ini"));
    const INIFileHandler ini(path);
    ReadOptionsSettings(ini);
    ReadReportStyleSettings(ini);
    ReadUserCompanyDetails(ini);
    ReadNumberOfPreviousProjects(ini);
    ini.MyGetAppProfileInteger(QStringLiteral("Options"), QStringLiteral("AutoSaveInterval"), 5);
    ini.MyGetAppProfileLong(QStringLiteral("Colors"), QStringLiteral("BackColor"), 0);
    ini.MyGetAppProfileSingle(QStringLiteral("Options"), QStringLiteral("GrossMargin"), 0.0F);
    ini.MyGetAppProfileBoolean(QStringLiteral("Options"), QStringLiteral("AutoSave"), false);
    ReadIniString(CorvaneSoftwareSection(), QStringLiteral("CommonDirectory"), path);
}

void readTips(const QByteArray& bytes)
{
    ReadTipLines(bytes);
}

void readPicture(const QByteArray& bytes)
{
    ReadPictureByContent(asFile(bytes, QStringLiteral("Fuzz.pic")), 64);
}

// The earlier DOS edition's price files, each read with a small limit so the
// over-limit path is reached too.
void readDosPriceFiles(const QByteArray& bytes)
{
    const QString path = asFile(bytes, QStringLiteral("Tallix.dos"));
    ReadDosMaterialFile(path, 50);
    ReadDosChecklistFile(path, 5);
    ReadDosFootnoteFile(path, 5);
}

void readDosProject(const QByteArray& bytes)
{
    const auto file = ReadDosProjectFile(asFile(bytes, QStringLiteral("Fuzz.tlx")));
    if (file) {
        for (int s = 1; s <= 6; ++s)
            file->equipment.unit(2, s).projectModelNumber();
    }
}

// A first-generation residential file as the import reads it: the scan, the
// generation test and every number text of every system.
void readHalvorn(const QByteArray& bytes)
{
    const QString path = asFile(bytes, QStringLiteral("Fuzz.hlv"));
    DetectHalvornGeneration(path);
    const auto file = ReadHalvornGen1File(path);
    if (!file)
        return;
    for (const HalvornSYSDRec& s : file->systems) {
        s.SystemCoolingLoad();
        for (const QString* text :
             {&s.CoolingEfficiency, &s.CoolingCapacity, &s.CoolingSound, &s.HeatingEfficiency,
              &s.HeatingCapacity, &s.HeatingAirFlow, &s.HeatingSound})
            ExtractNumber(*text);
    }
}

void readOmberly(const QByteArray& bytes)
{
    const QString path = asFile(bytes, QStringLiteral("Fuzz.omb"));
    IsVersion6Or7File(path);
    ReadOmberlyFile(path);
    ReadOmberlyFileDetails(path);
}

// Another program's settings file, its values read as texts and as paths.
void readForeignIni(const QByteArray& bytes)
{
    const ForeignProfile profile = ForeignProfile::parse(bytes);
    WindowsPathMapping mapping;
    mapping.setDrive(QLatin1Char('C'), QStringLiteral("/srv/c"));
    for (const char* section : {"ProjectHandler", "RecentFiles", "Paths", "LastUsed", "Drives"}) {
        for (const char* key : {"File1", "File0", "ProjectsDirectory", "ProjectPath", "1", "C"}) {
            profile.string(QString::fromLatin1(section), QString::fromLatin1(key));
            profile.path(QString::fromLatin1(section), QString::fromLatin1(key), mapping);
        }
    }
}

const std::map<QString, std::function<void(const QByteArray&)>>& readers()
{
    static const std::map<QString, std::function<void(const QByteArray&)>> all = {
        {QStringLiteral("footnote"), readFootnote},
        {QStringLiteral("project"), readProject},
        {QStringLiteral("modeldb"), readModelDatabase},
        {QStringLiteral("materialdb"), readMaterialDatabase},
        {QStringLiteral("workbook"), readWorkbook},
        {QStringLiteral("workbookreader"), readWorkbookInProcess},
        {QStringLiteral("jet"), readJet},
        {QStringLiteral("jetreader"), readJetInProcess},
        {QStringLiteral("settings"), readSettings},
        {QStringLiteral("tips"), readTips},
        {QStringLiteral("picture"), readPicture},
        {QStringLiteral("dospricefiles"), readDosPriceFiles},
        {QStringLiteral("dosproject"), readDosProject},
        {QStringLiteral("halvorn"), readHalvorn},
        {QStringLiteral("omberly"), readOmberly},
        {QStringLiteral("foreignini"), readForeignIni},
    };
    return all;
}

} // namespace

QStringList FuzzReaderNames()
{
    QStringList names;
    for (const auto& [name, reader] : readers())
        names << name;
    return names;
}

bool RunFuzzReader(const QString& reader, const QByteArray& bytes)
{
    const auto found = readers().find(reader);
    if (found == readers().end())
        return false;
    found->second(bytes);
    return true;
}
