/*
 * Previews a Halvorn project and collects the data for importing it, working from a work copy of
 * the chosen file. The detected generation decides the route: generation 1 is read whole into
 * records, while generations 2 and 3 are read through objects made by the reader component
 * factory. Both routes end in the same structures, a LoadPreview to show or a LoadImportData to
 * write, so the callers need not know which one ran. An import is gathered completely before the
 * open project is touched, so a failed read changes nothing there. The two INI lookups at the end
 * are separate from this and only help to find a project or its folder.
 */
#include "loadimport/HalvornImport.h"

#include "foreign/ReaderComponents.h"
#include "settings/IniFunctions.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Used by both INI lookups below, the recent file and the projects folder, so a change here
// affects both.
const QString kProjectHandler = QStringLiteral("ProjectHandler");

// A model of nothing but blanks and NULs is no model.
bool modelPresent(const QString& model)
{
    // An empty text gives false as well, since any_of finds nothing in it. A single other
    // character is enough: " A" is a model, three blanks are not.
    return std::any_of(model.cbegin(), model.cend(),
                       [](QChar c) { return c != QLatin1Char(' ') && c != QChar(u'\0'); });
}

// Decides for all generations which systems the preview lists. Without a load both models are
// needed: a system with only a cooling model and loads of 0 is left out, while one with no models
// and a heating load of 0.5 is listed.
bool hasEquipmentOrLoad(const ListedSystem& s)
{
    return (modelPresent(s.coolingModel) && modelPresent(s.heatingModel)) || s.coolingLoad > 0.0F ||
           s.heatingLoad > 0.0F;
}

// The chosen file's own name, which the work copy's name holds.
QString chosenFileName(const QString& workCopy)
{
    QString name = ExtractFileName(workCopy);
    // Only one suffix at the very end is taken off, so the chosen file's own extension and any
    // dots inside its name survive. A name without the suffix is returned whole.
    if (name.endsWith(HalvornWorkCopySuffix))
        name.chop(HalvornWorkCopySuffix.size());
    return name;
}

QString notHalvornFile(const QString& workCopy)
{
    return QStringLiteral("The file %1 is not a Halvorn project file that TALLIX can read.")
        .arg(QuotedName(chosenFileName(workCopy)));
}

// The equipment texts of one system, as a reader delivers them.
struct EquipmentTexts
{
    // The order of these members matters: generation 1 fills the struct by position, and because
    // they all have the same type, a swapped pair would still compile and put texts in the wrong
    // fields. An absent value stays distinct from an empty text.
    std::optional<QString> CoolingManufacturer, CoolingType, CoolingModel, CoolingDescription,
        CoolingEfficiency, CoolingCapacity, CoolingSound;
    std::optional<QString> HeatingManufacturer, HeatingType, HeatingModel, HeatingDescription,
        HeatingEfficiency, HeatingCapacity, HeatingSound, HeatingAirFlow;
};

// The target's units as the residential imports fill them; the sound
// ratings are held in tenths.
ImportedSystem importedSystem(int target, const EquipmentTexts& t, const QString& database)
{
    // Shared by both import routes, so a field added here reaches every generation once
    // EquipmentTexts carries it. Both units get the same database path.
    ImportedSystem s;
    s.target = target;
    s.cooling.DB = database;
    s.cooling.Manuf = t.CoolingManufacturer;
    s.cooling.ModelType = t.CoolingType;
    s.cooling.ModelNum = t.CoolingModel;
    s.cooling.ModelDesc = t.CoolingDescription;
    s.cooling.EFF = ImportedNumber(t.CoolingEfficiency);
    s.cooling.Cap = ImportedCapacity(ImportedNumber(t.CoolingCapacity));
    s.cooling.SoundLevel = ImportedNumber(t.CoolingSound, 10.0F);
    s.heating.DB = database;
    s.heating.Manuf = t.HeatingManufacturer;
    s.heating.ModelType = t.HeatingType;
    s.heating.ModelNum = t.HeatingModel;
    s.heating.ModelDesc = t.HeatingDescription;
    s.heating.EFF = ImportedNumber(t.HeatingEfficiency);
    s.heating.Cap = ImportedCapacity(ImportedNumber(t.HeatingCapacity));
    s.heating.SoundLevel = ImportedNumber(t.HeatingSound, 10.0F);
    // The only air flow among the texts is the heating one; the cooling unit's rate is not set
    // here.
    s.heating.CFMRate = ImportedNumber(t.HeatingAirFlow);
    return s;
}

// Generation 1 --------------------------------------------------------------

ImportedProjectBlock projectBlock(const HalvornGPD1ARec& r)
{
    // DefaultDB is not filled here. The import sets it afterwards, and the preview hands the
    // default manufacturer to ProjectSummary separately.
    ImportedProjectBlock block;
    block.Title = r.Title;
    block.DesignedBy = r.DesignedBy;
    block.Date = r.Date;
    block.Comment = r.Comment;
    block.PrintComment = ImportedPrintFlag(r.PrintComment);
    return block;
}

// One record layout serves both client and contractor. The representative is taken over for the
// contractor only, so a client's block leaves that field unset.
ImportedContactBlock contactBlock(const HalvornContactBlock& r, bool contractor)
{
    ImportedContactBlock block;
    block.Name = r.Name;
    if (contractor)
        block.Representative = r.Representative;
    block.Address = r.Address;
    block.CityStateZip = r.CityStateZip;
    block.Phone = r.Phone;
    block.Fax = r.Fax;
    block.Comment = r.Comment;
    block.PrintComment = ImportedPrintFlag(r.PrintComment);
    return block;
}

EquipmentTexts equipmentTexts(const HalvornSYSDRec& r)
{
    // Filled by position, so this order must match the declaration order in EquipmentTexts
    // exactly.
    return {r.CoolingManufacturer, r.CoolingType,     r.CoolingModel,       r.CoolingDescription,
            r.CoolingEfficiency,   r.CoolingCapacity, r.CoolingSound,       r.HeatingManufacturer,
            r.HeatingType,         r.HeatingModel,    r.HeatingDescription, r.HeatingEfficiency,
            r.HeatingCapacity,     r.HeatingSound,    r.HeatingAirFlow};
}

HalvornPreviewResult previewGen1(const QString& path)
{
    HalvornPreviewResult result;
    // Set before the file is read, so a result that carries an error still tells the generation.
    result.generation = HalvornGeneration::Gen1;
    QString error;
    const std::optional<HalvornGen1File> file = ReadHalvornGen1File(path, &error);
    if (!file) {
        result.error = error;
        return result;
    }
    LoadPreview& preview = result.preview;
    for (const HalvornSYSDRec& r : file->systems) {
        // The record number is passed on rather than the position in the listing, because systems
        // may be skipped on the way. The import looks a system up in the file by such a row
        // number.
        const ListedSystem listed{r.SystemCoolingLoad(), r.HeatingLoad, r.CoolingType,
                                  r.CoolingModel,        r.HeatingType, r.HeatingModel};
        // A system that fails the first test is skipped and the loop goes on; only a refusal by
        // AddListedSystem ends the listing.
        if (hasEquipmentOrLoad(listed) && !AddListedSystem(preview, listed, r.recordNumber))
            break;
    }
    // A block the file lacks is no error here: it reaches its summary function as an empty
    // optional, and the systems still show.
    std::optional<ImportedProjectBlock> project;
    if (file->project)
        project = projectBlock(*file->project);
    std::optional<ImportedContactBlock> client, contractor;
    if (file->clientAndContractor) {
        client = contactBlock(file->clientAndContractor->client, false);
        contractor = contactBlock(file->clientAndContractor->contractor, true);
    }
    preview.project = ProjectSummary(project, DefaultManufacturerSetting());
    preview.client = ClientSummary(client);
    preview.company = CompanySummary(contractor);
    return result;
}

// Collects the ticked parts of a generation 1 file. A ticked project, client or contractor block
// that the file lacks is left unset and the import goes on, whereas a system that cannot be found
// ends it with no data at all.
std::optional<LoadImportData> importGen1(const QString& path, const LoadImportRequest& request,
                                         QString* error)
{
    const std::optional<HalvornGen1File> file = ReadHalvornGen1File(path, error);
    if (!file)
        return std::nullopt;
    LoadImportData data;
    const LoadImportChoices& choices = request.choices;
    if (choices.project && file->project) {
        data.project = projectBlock(*file->project);
        data.project->DefaultDB = DefaultManufacturerSetting();
    }
    if (file->clientAndContractor) {
        if (choices.client)
            data.client = contactBlock(file->clientAndContractor->client, false);
        if (choices.contractor)
            data.contractor = contactBlock(file->clientAndContractor->contractor, true);
    }
    // With systems unticked, any pairs in the request are ignored.
    if (!choices.systems)
        return data;
    // Worked out once, as the path is the same for each pair.
    const QString database = DefaultModelDatabasePath(DefaultManufacturerSetting());
    for (const SystemPair& pair : request.pairs) {
        const std::optional<qint16> row = request.sourceRow(pair.source);
        // A source without a row and a row the file does not hold both end up as a null pointer
        // and share the message below.
        const HalvornSYSDRec* system = row ? file->system(*row) : nullptr;
        if (!system) {
            if (error)
                *error = QStringLiteral("System %1 of the file cannot be found.").arg(pair.source);
            // Drops what was gathered so far: if the second of three pairs is missing, neither the
            // first system nor the blocks are imported.
            return std::nullopt;
        }
        data.systems.push_back(importedSystem(pair.target, equipmentTexts(*system), database));
    }
    return data;
}

// Generations 2 and 3 -------------------------------------------------------

// The project, client and contractor objects of a file, loaded: in
// generation 2 three objects, each loaded by itself; in generation 3 the
// blocks of one document, taken before the document is loaded.
struct ComponentBlocks
{
    // Held here so that a generation 3 document lives as long as the blocks taken from it; it
    // stays null in generation 2.
    std::shared_ptr<HalvornGen3Document> document;
    std::shared_ptr<ReaderProjectBlock> project;
    std::shared_ptr<ReaderClientBlock> client;
    std::shared_ptr<ReaderContractorBlock> contractor;
    // Each flag is true only when its block exists and its load succeeded. Readers must test the
    // flag before dereferencing the pointer, since a block can be present but not loaded.
    bool projectLoaded = false;
    bool clientLoaded = false;
    bool contractorLoaded = false;
};

// Serves the three generation 2 objects and the generation 3 document alike. The file name has to
// be set before Load, and a null object counts as not loaded, so callers need no test of their
// own.
template <typename Object> bool loadObject(Object* object, const QString& path)
{
    if (!object)
        return false;
    object->setFileName(path);
    return object->Load();
}

ComponentBlocks openBlocks(HalvornGeneration generation, const QString& path)
{
    ReaderComponentFactory& components = ReaderComponents();
    ComponentBlocks blocks;
    if (generation == HalvornGeneration::Gen2) {
        std::shared_ptr<HalvornProjectObject> project = components.createHalvornGen2Project();
        std::shared_ptr<HalvornClientObject> client = components.createHalvornGen2Client();
        std::shared_ptr<HalvornContractorObject> contractor =
            components.createHalvornGen2Contractor();
        // The three loads are independent: if the client fails, the project and contractor can
        // still be used.
        blocks.projectLoaded = loadObject(project.get(), path);
        blocks.clientLoaded = loadObject(client.get(), path);
        blocks.contractorLoaded = loadObject(contractor.get(), path);
        blocks.project = project;
        blocks.client = client;
        blocks.contractor = contractor;
        return blocks;
    }
    blocks.document = components.createHalvornGen3Document();
    // All flags are still false at this point, so a missing document looks to callers like three
    // blocks that did not load.
    if (!blocks.document)
        return blocks;
    blocks.project = blocks.document->Project();
    blocks.client = blocks.document->Client();
    blocks.contractor = blocks.document->Contractor();
    // One load decides for all three blocks, unlike generation 2. A block the document did not
    // supply still keeps its own flag false.
    const bool loaded = loadObject(blocks.document.get(), path);
    blocks.projectLoaded = loaded && blocks.project;
    blocks.clientLoaded = loaded && blocks.client;
    blocks.contractorLoaded = loaded && blocks.contractor;
    return blocks;
}

// Gives a list ready for Count and Item, or null when the factory has none. Any generation other
// than Gen2 gets the generation 3 list, so callers must have ruled out None and Gen1 first.
std::unique_ptr<HalvornSystemList> openList(HalvornGeneration generation, const QString& path)
{
    std::unique_ptr<HalvornSystemList> list =
        generation == HalvornGeneration::Gen2 ? ReaderComponents().createHalvornGen2SystemList()
                                              : ReaderComponents().createHalvornGen3SystemList();
    if (list) {
        list->setListMode(0);
        list->setFileName(path);
    }
    return list;
}

// Each member is read through a fresh fetch of the system's object, as the
// components expect.
template <typename Value>
std::optional<Value> equipment(HalvornSystem& system,
                               std::optional<Value> (HalvornEquipment::*member)())
{
    // The object lives only for this one call. A system without equipment and a member without a
    // value both come back as an empty optional, so callers cannot tell them apart.
    const std::unique_ptr<HalvornEquipment> object = system.Equipment();
    return object ? ((*object).*member)() : std::nullopt;
}

// The counterpart of equipment() for the loads. The listing turns an empty result into 0, which
// does not count as a load.
template <typename Value>
std::optional<Value> loads(HalvornSystem& system, std::optional<Value> (HalvornLoads::*member)())
{
    const std::unique_ptr<HalvornLoads> object = system.Loads();
    return object ? ((*object).*member)() : std::nullopt;
}

EquipmentTexts equipmentTexts(HalvornSystem& s)
{
    using E = HalvornEquipment;
    // Makes fifteen separate fetches for each system, so this is called only for systems being
    // imported; the preview asks for just the members it shows.
    EquipmentTexts t;
    t.CoolingManufacturer = equipment(s, &E::CoolingManufacturer);
    t.CoolingType = equipment(s, &E::CoolingType);
    t.CoolingModel = equipment(s, &E::CoolingModel);
    t.CoolingDescription = equipment(s, &E::CoolingDescription);
    t.CoolingEfficiency = equipment(s, &E::CoolingEfficiency);
    t.CoolingCapacity = equipment(s, &E::CoolingCapacity);
    t.CoolingSound = equipment(s, &E::CoolingSound);
    t.HeatingManufacturer = equipment(s, &E::HeatingManufacturer);
    t.HeatingType = equipment(s, &E::HeatingType);
    t.HeatingModel = equipment(s, &E::HeatingModel);
    t.HeatingDescription = equipment(s, &E::HeatingDescription);
    t.HeatingEfficiency = equipment(s, &E::HeatingEfficiency);
    t.HeatingCapacity = equipment(s, &E::HeatingCapacity);
    t.HeatingSound = equipment(s, &E::HeatingSound);
    t.HeatingAirFlow = equipment(s, &E::HeatingAirFlow);
    return t;
}

// The cooling load the listing shows: in generation 3 the alternate load
// when the file says to use it.
float coolingLoad(HalvornGeneration generation, HalvornSystem& s)
{
    using L = HalvornLoads;
    // A flag without a value counts as 0. Once the flag is set, the ordinary load is out of play:
    // with an alternate load of 24 and an ordinary one of 30 the result is 24, and with no
    // alternate value it is 0, not 30.
    if (generation == HalvornGeneration::Gen3 &&
        loads(s, &L::UseAlternateCoolingLoad).value_or(0) != 0)
        return loads(s, &L::AlternateCoolingLoad).value_or(0.0F);
    return loads(s, &L::CoolingLoad).value_or(0.0F);
}

// Fills the preview for generations 2 and 3. It sets no error itself: without a list the listing
// stays empty, and blocks that did not load leave their summaries to work from empty optionals.
HalvornPreviewResult previewComponents(HalvornGeneration generation, const QString& path)
{
    HalvornPreviewResult result;
    result.generation = generation;
    LoadPreview& preview = result.preview;
    if (const std::unique_ptr<HalvornSystemList> list = openList(generation, path)) {
        // The list index is kept in 16 bits.
        const qint32 count =
            std::clamp<qint32>(list->Count().value_or(0), 0, std::numeric_limits<qint16>::max());
        // The list counts from 1. A missing or negative count becomes 0 and the loop does not run;
        // 40000 becomes 32767, so the cast to qint16 below loses nothing. The counter itself is 32
        // bits wide and can step past that limit to end the loop.
        for (qint32 i = 1; i <= count; ++i) {
            const std::unique_ptr<HalvornSystem> system = list->Item(i);
            // A gap does not end the listing, and the systems after it keep their own index.
            if (!system)
                continue;
            using E = HalvornEquipment;
            ListedSystem listed;
            listed.coolingLoad = coolingLoad(generation, *system);
            listed.heatingLoad = loads(*system, &HalvornLoads::HeatingLoad).value_or(0.0F);
            listed.coolingModel = equipment(*system, &E::CoolingModel).value_or(QString());
            listed.heatingModel = equipment(*system, &E::HeatingModel).value_or(QString());
            if (!hasEquipmentOrLoad(listed))
                continue;
            // The types play no part in the test above, so they are fetched only for systems that
            // pass it.
            listed.coolingType = equipment(*system, &E::CoolingType).value_or(QString());
            listed.heatingType = equipment(*system, &E::HeatingType).value_or(QString());
            // The list index is recorded, not the place in the preview: if system 2 is skipped,
            // systems 1 and 3 are passed on as 1 and 3. The import calls Item with the same kind
            // of index.
            if (!AddListedSystem(preview, listed, static_cast<qint16>(i)))
                break;
        }
    }
    const ComponentBlocks blocks = openBlocks(generation, path);
    std::optional<ImportedProjectBlock> project;
    // The flag guards the dereference, as the pointer may be null when it is false.
    if (blocks.projectLoaded)
        project = ReadProjectBlock(*blocks.project);
    std::optional<ImportedContactBlock> client, contractor;
    if (blocks.clientLoaded)
        client = ReadClientBlock(*blocks.client);
    if (blocks.contractorLoaded)
        contractor = ReadCompanyBlock(*blocks.contractor);
    preview.project = ProjectSummary(project, DefaultManufacturerSetting());
    preview.client = ClientSummary(client);
    preview.company = CompanySummary(contractor);
    return result;
}

// Collects the ticked parts in the order project, client, contractor, systems, and stops at the
// first that fails. All three blocks are opened in any case, but a load failure matters only for a
// ticked one. Unlike generation 1, a ticked block that is not there ends the import.
std::optional<LoadImportData> importComponents(HalvornGeneration generation, const QString& path,
                                               const LoadImportRequest& request, QString* error)
{
    // Stores the message if the caller wants one and yields the empty result, so each failure is a
    // single return. Data gathered up to then is discarded.
    const auto fail = [error](const QString& text) -> std::optional<LoadImportData> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    const LoadImportChoices& choices = request.choices;
    const ComponentBlocks blocks = openBlocks(generation, path);
    LoadImportData data;
    if (choices.project) {
        if (!blocks.projectLoaded)
            return fail(QStringLiteral("The project block cannot be read."));
        data.project = ReadProjectBlock(*blocks.project);
        data.project->DefaultDB = DefaultManufacturerSetting();
    }
    if (choices.client) {
        if (!blocks.clientLoaded)
            return fail(QStringLiteral("The client block cannot be read."));
        data.client = ReadClientBlock(*blocks.client);
    }
    if (choices.contractor) {
        if (!blocks.contractorLoaded)
            return fail(QStringLiteral("The company block cannot be read."));
        data.contractor = ReadCompanyBlock(*blocks.contractor);
    }
    // Leaving before the list is opened lets an import of blocks alone succeed even when no system
    // list can be had.
    if (!choices.systems || request.pairs.empty())
        return data;
    const std::unique_ptr<HalvornSystemList> list = openList(generation, path);
    if (!list)
        return fail(QStringLiteral("The systems cannot be read."));
    const QString database = DefaultModelDatabasePath(DefaultManufacturerSetting());
    for (const SystemPair& pair : request.pairs) {
        const std::optional<qint16> row = request.sourceRow(pair.source);
        // Item is asked only when the source has a row. A missing row and an item the list does
        // not deliver are reported alike, by the source number of the pair.
        const std::unique_ptr<HalvornSystem> system = row ? list->Item(*row) : nullptr;
        if (!system)
            return fail(QStringLiteral("System %1 of the file cannot be read.").arg(pair.source));
        data.systems.push_back(importedSystem(pair.target, equipmentTexts(*system), database));
    }
    return data;
}

} // namespace

// Gives an empty result when the program's folder is not known, as there is then no settings file
// to look in.
LoadProgramRecentFile MostRecentHalvornFile()
{
    const QString folder = GetHalvornDirectory();
    if (folder.isEmpty())
        return {};
    QString settings = AddBackslash(folder) + QStringLiteral("Halvorn8.INI");
    // The first file that exists is used alone: when "Halvorn8.INI" is there, "HALVORNW.INI" is
    // not consulted, even if the entry is missing from the first.
    if (!FileExists(settings))
        settings = AddBackslash(folder) + QStringLiteral("HALVORNW.INI");
    return ReadLoadProgramRecentFile(settings, kProjectHandler, QStringLiteral("File1"));
}

// Looks only in "HALVORNW.INI", unlike the recent file lookup. An empty folder is passed on as it
// is, so that case is left to LoadProgramProjectsDirectory.
QString HalvornProjectsDirectory()
{
    const QString folder = GetHalvornDirectory();
    return LoadProgramProjectsDirectory(folder,
                                        AddBackslash(folder) + QStringLiteral("HALVORNW.INI"),
                                        kProjectHandler, QStringLiteral("ProjectsDirectory"));
}

HalvornPreviewResult ReadHalvornPreview(const QString& workCopy)
{
    HalvornPreviewResult result;
    // The generation is taken from the copy's content at each call. None returns at once with only
    // the error set, so its result has no file caption.
    switch (const HalvornGeneration generation = DetectHalvornGeneration(workCopy)) {
    case HalvornGeneration::None:
        result.error = notHalvornFile(workCopy);
        return result;
    case HalvornGeneration::Gen1:
        // This assignment replaces the whole result, as does the one for the later generations,
        // which is why the caption is set after the switch.
        result = previewGen1(workCopy);
        break;
    case HalvornGeneration::Gen2:
    case HalvornGeneration::Gen3:
        result = previewComponents(generation, workCopy);
        break;
    }
    // The file is named as it is, so the dialog and its messages name the
    // very file that is imported ("smith.new.hlv" is not "smith.hlv").
    result.preview.fileCaption = chosenFileName(workCopy);
    return result;
}

// The caller supplies the generation, and it must be the one detected for this same copy, because
// it alone selects the reader. For None the error text is set, if wanted, and no data is returned.
std::optional<LoadImportData> ReadHalvornImport(const QString& workCopy,
                                                HalvornGeneration generation,
                                                const LoadImportRequest& request, QString* error)
{
    switch (generation) {
    case HalvornGeneration::None:
        break;
    case HalvornGeneration::Gen1:
        return importGen1(workCopy, request, error);
    case HalvornGeneration::Gen2:
    case HalvornGeneration::Gen3:
        return importComponents(generation, workCopy, request, error);
    }
    if (error)
        *error = notHalvornFile(workCopy);
    return std::nullopt;
}

// Detects, reads and then writes, in that order. Either stage can fail, and both failures name the
// chosen file and add the reason given by the stage that failed.
LoadImportResult ImportFromHalvorn(const QString& workCopy, const LoadImportRequest& request)
{
    QString error;
    const std::optional<LoadImportData> data =
        ReadHalvornImport(workCopy, DetectHalvornGeneration(workCopy), request, &error);
    if (!data) {
        LoadImportResult result;
        // Both texts go into one arg call, so they are put in together. With two chained calls, a
        // file name containing "%2" would be taken for the place of the error text.
        result.error = QStringLiteral("Nothing was imported from the Halvorn project %1. %2")
                           .arg(QuotedName(chosenFileName(workCopy)), error);
        return result;
    }
    // Reached only with complete data, so the open project is not touched by a file that could be
    // read only in part.
    LoadImportResult result = ImportIntoOpenProject(*data);
    if (!result)
        result.error = QStringLiteral("Nothing was imported from the Halvorn project %1.  %2")
                           .arg(QuotedName(chosenFileName(workCopy)), result.error);
    return result;
}
