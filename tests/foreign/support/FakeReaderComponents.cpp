/*
 * Plays the readers' components from in-memory maps, so a test decides what an outside file holds
 * and can check the order of the logged calls. A create method hands out an object that carries a
 * FakeState; the reader gives it a file name, calls Load where the class has one, and reads
 * members whose values come from the factory's maps. Listed systems are reached by index through a
 * list and need no load. The objects refer to the factory's maps and append to its one call log,
 * so the factory has to outlive them.
 */
#include "FakeReaderComponents.h"

#include <functional>

namespace {

// What every fake object shares: its class name for the log, its file name
// and whether it was loaded, and where its members come from.
struct FakeState
{
    // Not owned, and used by each log call, so it must be set before the first one. Several places
    // fill this struct by position, so a field added or moved here has to be followed there too.
    FakeReaderComponents* owner = nullptr;
    QString className;
    QString fileName;
    bool loaded = false;
    // Cleared for the lists and the objects reached through them, which offer no Load. While it is
    // set, reads deliver nothing until `loaded` is true.
    bool needsLoad = true;
    // The members of the object's file; nullptr when the file is unknown.
    std::function<const FakeMembers*(const QString& fileName)> members;

    // Objects of one factory append to the same list, so calls on different objects stand in the
    // order they were made.
    void log(const QString& call) const
    {
        owner->calls.append(className + QLatin1Char('.') + call);
    }

    // Checks the load, the file and the key in turn, and a gap at any of them gives nullopt. A
    // stored empty text or 0 is still a value, so a test can tell "empty" from "failed".
    template <typename T> std::optional<T> get(const char* name) const
    {
        // Logged ahead of the checks, so a read that fails is in the log as well.
        log(QString::fromLatin1(name));
        if (needsLoad && !loaded)
            return std::nullopt;
        // The empty function is tested first because calling it would throw. The lookup is
        // repeated on each read, so a value the test changes after the load is seen by the next
        // read.
        const FakeMembers* all = members ? members(fileName) : nullptr;
        if (!all)
            return std::nullopt;
        const auto found = all->find(QString::fromLatin1(name));
        if (found == all->end())
            return std::nullopt;
        // QVariant converts where it can and otherwise gives a default value: the text "12" read
        // as qint32 gives 12, but "abc" gives 0 and not nullopt.
        return found->second.value<T>();
    }

    // The name is not checked here. It is later matched exactly as a map key, so an unknown name
    // first shows in what Load or a read returns.
    void setFileName(const QString& name)
    {
        log(QStringLiteral("FileName=") + name);
        fileName = name;
    }
    bool load()
    {
        log(QStringLiteral("Load"));
        // Succeeds when the name is a key of the map, even if the member set found is empty, since
        // its address is still not null. A failed load clears the flag left by an earlier good
        // one.
        loaded = members && members(fileName) != nullptr;
        return loaded;
    }
};

// One name serves as method, log entry and map key: FAKE_MEMBER(qint16, PrintComment) defines
// PrintComment() as state.get<qint16>("PrintComment"). A test must spell its key exactly like the
// method, and the class needs a member called `state`.
#define FAKE_MEMBER(type, name)                                                                    \
    std::optional<type> name() override                                                            \
    {                                                                                              \
        return state.get<type>(#name);                                                             \
    }

// The flag is logged and has no effect on loading or reading.
#define FAKE_SETUP                                                                                 \
    void setPreLoadFlag(bool flag) override                                                        \
    {                                                                                              \
        state.log(QStringLiteral("PreLoadFlag=") +                                                 \
                  (flag ? QStringLiteral("true") : QStringLiteral("false")));                      \
    }

// Separate from FAKE_SETUP since some classes take just one of them: the Halvorn project, client
// and contractor have no preload flag, and the Omberly list has the flag but no Load.
#define FAKE_OBJECT                                                                                \
    void setFileName(const QString& name) override                                                 \
    {                                                                                              \
        state.setFileName(name);                                                                   \
    }                                                                                              \
    bool Load() override                                                                           \
    {                                                                                              \
        return state.load();                                                                       \
    }

// Used over several base classes. Because the methods are marked override, a member added here
// must exist as a virtual in each of those bases or the code won't compile.
#define FAKE_PROJECT_BLOCK                                                                         \
    FAKE_MEMBER(QString, Title)                                                                    \
    FAKE_MEMBER(QString, DesignedBy)                                                               \
    FAKE_MEMBER(QString, Date)                                                                     \
    FAKE_MEMBER(QString, Comment)                                                                  \
    FAKE_MEMBER(qint16, PrintComment)

// Serves clients, contractors and the company alike; the latter two add Representative on top.
#define FAKE_CLIENT_BLOCK                                                                          \
    FAKE_MEMBER(QString, Name)                                                                     \
    FAKE_MEMBER(QString, Address)                                                                  \
    FAKE_MEMBER(QString, CityStateZip)                                                             \
    FAKE_MEMBER(QString, Phone)                                                                    \
    FAKE_MEMBER(QString, Fax)                                                                      \
    FAKE_MEMBER(QString, Comment)                                                                  \
    FAKE_MEMBER(qint16, PrintComment)

// The "create" entry is written here, so states filled in by hand, such as those of document
// blocks and listed systems, leave no such entry.
FakeState makeState(FakeReaderComponents* owner, const char* className,
                    std::function<const FakeMembers*(const QString&)> members)
{
    FakeState state{owner, QString::fromLatin1(className), {}, false, true, std::move(members)};
    state.log(QStringLiteral("create"));
    return state;
}

using HalvornFiles = std::map<QString, FakeHalvornFile>;

// The pointer leads into the map. A std::map doesn't move its entries, so it stays valid while
// other files are added, until this one is removed.
const FakeHalvornFile* halvornFile(const HalvornFiles& files, const QString& name)
{
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second;
}

// Members of one part of a residential file.
std::function<const FakeMembers*(const QString&)> halvornPart(const HalvornFiles& files,
                                                              FakeMembers FakeHalvornFile::*part)
{
    // Captures the map by reference and the part as a pointer to member: with
    // &FakeHalvornFile::client, the name "a" leads to the client set of file "a". Files added to
    // the map after the object was created are found too.
    return [&files, part](const QString& name) -> const FakeMembers* {
        const FakeHalvornFile* file = halvornFile(files, name);
        return file ? &(file->*part) : nullptr;
    };
}

// The two version numbers are separate keys, so a test can leave one out to make just that read
// fail.
class FakeGen2File : public HalvornGen2File
{
public:
    explicit FakeGen2File(FakeState s) : state(std::move(s)) {}
    FAKE_SETUP
    FAKE_OBJECT
    FAKE_MEMBER(qint32, FirstVersionNumber)
    FAKE_MEMBER(qint32, SecondVersionNumber)
    FakeState state;
};

class FakeGen3File : public HalvornGen3File
{
public:
    explicit FakeGen3File(FakeState s) : state(std::move(s)) {}
    FAKE_SETUP
    FAKE_OBJECT
    FAKE_MEMBER(qint32, VersionNumber)
    FakeState state;
};

// Has its own file name and its own Load, so a reader must set up each generation-2 object by
// itself; loading one does nothing for the others.
class FakeHalvornProject : public HalvornProjectObject
{
public:
    explicit FakeHalvornProject(FakeState s) : state(std::move(s)) {}
    FAKE_OBJECT
    FAKE_PROJECT_BLOCK
    FakeState state;
};

class FakeHalvornClient : public HalvornClientObject
{
public:
    explicit FakeHalvornClient(FakeState s) : state(std::move(s)) {}
    FAKE_OBJECT
    FAKE_CLIENT_BLOCK
    FakeState state;
};

class FakeHalvornContractor : public HalvornContractorObject
{
public:
    explicit FakeHalvornContractor(FakeState s) : state(std::move(s)) {}
    FAKE_OBJECT
    FAKE_CLIENT_BLOCK
    FAKE_MEMBER(QString, Representative)
    FakeState state;
};

// The blocks of a generation-3 document read the document's file and load.
class DocumentProject : public ReaderProjectBlock
{
public:
    // Offers no way to name or load a file. FakeGen3Document writes those two fields straight into
    // the public state.
    explicit DocumentProject(FakeState s) : state(std::move(s)) {}
    FAKE_PROJECT_BLOCK
    FakeState state;
};

class DocumentClient : public ReaderClientBlock
{
public:
    explicit DocumentClient(FakeState s) : state(std::move(s)) {}
    FAKE_CLIENT_BLOCK
    FakeState state;
};

class DocumentContractor : public ReaderContractorBlock
{
public:
    explicit DocumentContractor(FakeState s) : state(std::move(s)) {}
    FAKE_CLIENT_BLOCK
    FAKE_MEMBER(QString, Representative)
    FakeState state;
};

// Keeps three blocks in step with itself: naming or loading the document does the same to its
// project, client and contractor.
class FakeGen3Document : public HalvornGen3Document
{
public:
    FakeGen3Document(FakeState s, const HalvornFiles& files)
        : state(std::move(s)), project(std::make_shared<DocumentProject>(blockState(
                                   "HalvornGen3Project", files, &FakeHalvornFile::project))),
          client(std::make_shared<DocumentClient>(
              blockState("HalvornGen3Client", files, &FakeHalvornFile::client))),
          contractor(std::make_shared<DocumentContractor>(
              blockState("HalvornGen3Contractor", files, &FakeHalvornFile::contractor)))
    {
    }

    void setFileName(const QString& name) override
    {
        // Logs one FileName entry, for the document. The blocks get the name by plain assignment,
        // which leaves no entries of their own.
        state.setFileName(name);
        for (FakeState* s : {&project->state, &client->state, &contractor->state})
            s->fileName = name;
    }
    bool Load() override
    {
        const bool loaded = state.load();
        // The result is copied when it is false too, so a failed load also stops the blocks from
        // delivering values. A block handed out before the load starts to deliver after it, as it
        // is the same object.
        for (FakeState* s : {&project->state, &client->state, &contractor->state})
            s->loaded = loaded;
        return loaded;
    }
    // Not logged, and the same block on each call. Shared ownership lets a reader keep a block
    // after the document is gone, with the name and load state it last had.
    std::shared_ptr<ReaderProjectBlock> Project() override { return project; }
    std::shared_ptr<ReaderClientBlock> Client() override { return client; }
    std::shared_ptr<ReaderContractorBlock> Contractor() override { return contractor; }

    // Must stay declared ahead of the blocks: members are initialized in declaration order, and
    // blockState reads state.owner while the blocks are being built.
    FakeState state;
    std::shared_ptr<DocumentProject> project;
    std::shared_ptr<DocumentClient> client;
    std::shared_ptr<DocumentContractor> contractor;

private:
    // Gives a block the document's owner, so both write to one log, and its own class name, so its
    // reads appear as "HalvornGen3Client.Name" and the like.
    FakeState blockState(const char* name, const HalvornFiles& files,
                         FakeMembers FakeHalvornFile::*part) const
    {
        return {state.owner, QString::fromLatin1(name), {}, false, true, halvornPart(files, part)};
    }
};

class FakeEquipment : public HalvornEquipment
{
public:
    explicit FakeEquipment(FakeState s) : state(std::move(s)) {}
    FAKE_MEMBER(QString, CoolingType)
    FAKE_MEMBER(QString, CoolingModel)
    FAKE_MEMBER(QString, CoolingManufacturer)
    FAKE_MEMBER(QString, CoolingDescription)
    FAKE_MEMBER(QString, CoolingEfficiency)
    FAKE_MEMBER(QString, CoolingCapacity)
    FAKE_MEMBER(QString, CoolingSound)
    FAKE_MEMBER(QString, HeatingType)
    FAKE_MEMBER(QString, HeatingModel)
    FAKE_MEMBER(QString, HeatingManufacturer)
    FAKE_MEMBER(QString, HeatingDescription)
    FAKE_MEMBER(QString, HeatingEfficiency)
    FAKE_MEMBER(QString, HeatingCapacity)
    FAKE_MEMBER(QString, HeatingAirFlow)
    FAKE_MEMBER(QString, HeatingSound)
    FakeState state;
};

// UseAlternateCoolingLoad is a plain value here. It doesn't switch CoolingLoad to the alternate
// figure; that choice is left to the caller.
class FakeLoads : public HalvornLoads
{
public:
    explicit FakeLoads(FakeState s) : state(std::move(s)) {}
    FAKE_MEMBER(float, CoolingLoad)
    FAKE_MEMBER(float, AlternateCoolingLoad)
    FAKE_MEMBER(float, HeatingLoad)
    FAKE_MEMBER(qint16, UseAlternateCoolingLoad)
    FakeState state;
};

// The fixed members of one listed system, found by the list's file and the
// item's index.
std::function<const FakeMembers*(const QString&)>
listedMembers(std::function<const FakeMembers*(const QString&, qint32)> lookup, qint32 index)
{
    // Fixes the index, so that a lookup by file and index fits FakeState::members, which passes a
    // file name alone.
    return [lookup, index](const QString& name) { return lookup(name, index); };
}

// One entry of a list. It has no members of its own and leads to the equipment and the loads of
// its system.
class FakeHalvornSystemObject : public HalvornSystem
{
public:
    FakeHalvornSystemObject(FakeState list, const HalvornFiles& files, qint32 index, QString prefix)
        : m_list(std::move(list)), m_files(files), m_index(index), m_prefix(std::move(prefix))
    {
    }
    // Builds a new object on each call and logs nothing itself; the reads on that object are
    // logged. The result is not null even if the system has gone from the map, in which case the
    // reads give nullopt.
    std::unique_ptr<HalvornEquipment> Equipment() override
    {
        return std::make_unique<FakeEquipment>(part("Equipment", &FakeHalvornSystem::equipment));
    }
    std::unique_ptr<HalvornLoads> Loads() override
    {
        return std::make_unique<FakeLoads>(part("Loads", &FakeHalvornSystem::loads));
    }

private:
    FakeState part(const char* name, FakeMembers FakeHalvornSystem::*member) const
    {
        // Bound to a local so that the lambda refers to the map and not to this object; the
        // equipment or loads may then outlive the system they came from.
        const HalvornFiles& files = m_files;
        const qint32 index = m_index;
        auto lookup = [&files, member](const QString& fileName, qint32 i) -> const FakeMembers* {
            const FakeHalvornFile* file = halvornFile(files, fileName);
            // Checked again although Item has done so, since the test may have changed the systems
            // in between. Indexes run from 1, so index 2 is systems[1].
            if (!file || i < 1 || i > static_cast<qint32>(file->systems.size()))
                return nullptr;
            return &(file->systems[static_cast<std::size_t>(i - 1)].*member);
        };
        // Marked as loaded and as needing no load. The prefix tells the generations apart in the
        // log, as in "HalvornGen2Equipment.CoolingType".
        FakeState state{m_list.owner, m_prefix + QString::fromLatin1(name), m_list.fileName, true,
                        false,        listedMembers(lookup, index)};
        return state;
    }

    // A copy made when Item was called, so naming another file on the list later doesn't redirect
    // this system.
    FakeState m_list;
    const HalvornFiles& m_files;
    qint32 m_index;
    QString m_prefix;
};

class FakeHalvornList : public HalvornSystemList
{
public:
    FakeHalvornList(FakeState s, const HalvornFiles& files, QString prefix)
        : state(std::move(s)), m_files(files), m_prefix(std::move(prefix))
    {
        state.needsLoad = false;
    }
    // The mode is logged and doesn't change what Count and Item return.
    void setListMode(qint32 mode) override
    {
        state.log(QStringLiteral("ListMode=") + QString::number(mode));
    }
    void setFileName(const QString& name) override { state.setFileName(name); }
    // An unknown file gives nullopt, while a known file without systems gives 0.
    std::optional<qint32> Count() override
    {
        state.log(QStringLiteral("Count"));
        const FakeHalvornFile* file = halvornFile(m_files, state.fileName);
        if (!file)
            return std::nullopt;
        return static_cast<qint32>(file->systems.size());
    }
    std::unique_ptr<HalvornSystem> Item(qint32 index) override
    {
        state.log(QStringLiteral("Item(%1)").arg(index));
        const FakeHalvornFile* file = halvornFile(m_files, state.fileName);
        // With two systems, Item(1) and Item(2) give objects while Item(0) and Item(3) give
        // nullptr. The call has been logged by then in either case.
        if (!file || index < 1 || index > static_cast<qint32>(file->systems.size()))
            return nullptr;
        return std::make_unique<FakeHalvornSystemObject>(state, m_files, index, m_prefix);
    }

    FakeState state;

private:
    const HalvornFiles& m_files;
    QString m_prefix;
};

using OmberlyFiles = std::map<QString, FakeOmberlyFile>;

// The counterpart of halvornPart for the Omberly map, with the same late lookup by reference.
std::function<const FakeMembers*(const QString&)> omberlyPart(const OmberlyFiles& files,
                                                              FakeMembers FakeOmberlyFile::*part)
{
    return [&files, part](const QString& name) -> const FakeMembers* {
        const auto found = files.find(name);
        return found == files.end() ? nullptr : &(found->second.*part);
    };
}

class FakeOmberlyProject : public OmberlyProjectObject
{
public:
    explicit FakeOmberlyProject(FakeState s) : state(std::move(s)) {}
    FAKE_SETUP
    FAKE_OBJECT
    FAKE_PROJECT_BLOCK
    FakeState state;
};

class FakeOmberlyClient : public OmberlyClientObject
{
public:
    explicit FakeOmberlyClient(FakeState s) : state(std::move(s)) {}
    FAKE_SETUP
    FAKE_OBJECT
    FAKE_CLIENT_BLOCK
    FakeState state;
};

class FakeOmberlyCompany : public OmberlyCompanyObject
{
public:
    explicit FakeOmberlyCompany(FakeState s) : state(std::move(s)) {}
    FAKE_SETUP
    FAKE_OBJECT
    FAKE_CLIENT_BLOCK
    FAKE_MEMBER(QString, Representative)
    FakeState state;
};

class FakeOmberlyOptions : public OmberlyProjectOptions
{
public:
    explicit FakeOmberlyOptions(FakeState s) : state(std::move(s)) {}
    FAKE_SETUP
    FAKE_OBJECT
    FAKE_MEMBER(qint32, RatingSelector)
    FakeState state;
};

// Unlike a Halvorn system, its figures lie in one member set, so one object answers for cooling,
// heating and prices.
class FakeOmberlySystem : public OmberlySystem
{
public:
    explicit FakeOmberlySystem(FakeState s) : state(std::move(s)) {}
    FAKE_MEMBER(QString, Name)
    FAKE_MEMBER(float, CoolingCapacity)
    FAKE_MEMBER(float, HeatingCapacity)
    FAKE_MEMBER(float, CoolingEfficiency)
    FAKE_MEMBER(float, CoolingEfficiency2)
    FAKE_MEMBER(float, HeatingEfficiency)
    FAKE_MEMBER(QString, CoolingModel)
    FAKE_MEMBER(QString, HeatingModel)
    FAKE_MEMBER(qint32, CoolingEquipmentCode)
    FAKE_MEMBER(qint32, HeatingEquipmentCode)
    FAKE_MEMBER(float, CoolingCapacity2)
    FAKE_MEMBER(float, TwoStageCoolingCapacity)
    FAKE_MEMBER(float, TwoStageCoolingEfficiency)
    FAKE_MEMBER(float, TwoStageHeatingCapacity)
    FAKE_MEMBER(float, TwoStageHeatingEfficiency)
    FAKE_MEMBER(float, SoundLevel)
    FAKE_MEMBER(Money, HeatingSalePrice)
    FAKE_MEMBER(Money, CoolingSalePrice)
    FAKE_MEMBER(Money, HeatingDealerCost)
    FAKE_MEMBER(Money, CoolingDealerCost)
    FAKE_MEMBER(QString, CoolingManufacturer)
    FAKE_MEMBER(QString, HeatingManufacturer)
    FAKE_MEMBER(Money, CoolingOperatingCost)
    FAKE_MEMBER(Money, HeatingOperatingCost)
    FAKE_MEMBER(Money, WaterHeatingOperatingCost)
    FakeState state;
};

// Takes the preload flag, which the Halvorn list does not, but has no Load either: a file name is
// enough for Count and Item.
class FakeOmberlyList : public OmberlySystemList
{
public:
    FakeOmberlyList(FakeState s, const OmberlyFiles& files) : state(std::move(s)), m_files(files)
    {
        state.needsLoad = false;
    }
    FAKE_SETUP
    void setListMode(qint32 mode) override
    {
        state.log(QStringLiteral("ListMode=") + QString::number(mode));
    }
    void setFileName(const QString& name) override { state.setFileName(name); }
    std::optional<qint32> Count() override
    {
        state.log(QStringLiteral("Count"));
        const auto found = m_files.find(state.fileName);
        if (found == m_files.end())
            return std::nullopt;
        return static_cast<qint32>(found->second.systems.size());
    }
    std::unique_ptr<OmberlySystem> Item(qint32 index) override
    {
        state.log(QStringLiteral("Item(%1)").arg(index));
        const auto found = m_files.find(state.fileName);
        if (found == m_files.end() || index < 1 ||
            index > static_cast<qint32>(found->second.systems.size()))
            return nullptr;
        // The item keeps this address and doesn't look the system up again. The file's `systems`
        // vector must not grow, shrink or be replaced while the item is in use, though values
        // inside the set may change.
        const FakeMembers* members = &found->second.systems[static_cast<std::size_t>(index - 1)];
        // Logs under the fixed name "OmberlySystem", without the index; the "Item(2)" entry before
        // it tells which system was fetched.
        FakeState item{state.owner,    QStringLiteral("OmberlySystem"),
                       state.fileName, true,
                       false,          [members](const QString&) { return members; }};
        return std::make_unique<FakeOmberlySystem>(item);
    }

    FakeState state;

private:
    const OmberlyFiles& m_files;
};

} // namespace

// The state refers to the halvornGen2 map itself, so tests may fill that map before or after this
// call.
std::unique_ptr<HalvornGen2File> FakeReaderComponents::createHalvornGen2File()
{
    return std::make_unique<FakeGen2File>(
        makeState(this, "HalvornGen2File", halvornPart(halvornGen2, &FakeHalvornFile::file)));
}

std::unique_ptr<HalvornProjectObject> FakeReaderComponents::createHalvornGen2Project()
{
    return std::make_unique<FakeHalvornProject>(
        makeState(this, "HalvornGen2Project", halvornPart(halvornGen2, &FakeHalvornFile::project)));
}

std::unique_ptr<HalvornClientObject> FakeReaderComponents::createHalvornGen2Client()
{
    return std::make_unique<FakeHalvornClient>(
        makeState(this, "HalvornGen2Client", halvornPart(halvornGen2, &FakeHalvornFile::client)));
}

std::unique_ptr<HalvornContractorObject> FakeReaderComponents::createHalvornGen2Contractor()
{
    return std::make_unique<FakeHalvornContractor>(makeState(
        this, "HalvornGen2Contractor", halvornPart(halvornGen2, &FakeHalvornFile::contractor)));
}

// The list gets no member lookup, since it answers Count and Item from the map directly. The last
// argument is the prefix for the log names of its equipment and loads.
std::unique_ptr<HalvornSystemList> FakeReaderComponents::createHalvornGen2SystemList()
{
    return std::make_unique<FakeHalvornList>(makeState(this, "HalvornGen2SystemList", {}),
                                             halvornGen2, QStringLiteral("HalvornGen2"));
}

std::unique_ptr<HalvornGen3File> FakeReaderComponents::createHalvornGen3File()
{
    return std::make_unique<FakeGen3File>(
        makeState(this, "HalvornGen3File", halvornPart(halvornGen3, &FakeHalvornFile::file)));
}

// Takes the map twice over: the `file` part decides whether Load succeeds, and the whole map feeds
// the three blocks.
std::unique_ptr<HalvornGen3Document> FakeReaderComponents::createHalvornGen3Document()
{
    return std::make_unique<FakeGen3Document>(
        makeState(this, "HalvornGen3Document", halvornPart(halvornGen3, &FakeHalvornFile::file)),
        halvornGen3);
}

// Independent of the document: the list needs its own file name, even for the same file.
std::unique_ptr<HalvornSystemList> FakeReaderComponents::createHalvornGen3SystemList()
{
    return std::make_unique<FakeHalvornList>(makeState(this, "HalvornGen3SystemList", {}),
                                             halvornGen3, QStringLiteral("HalvornGen3"));
}

// No prefix is needed here, as the items carry a fixed class name.
std::unique_ptr<OmberlySystemList> FakeReaderComponents::createOmberlySystemList()
{
    return std::make_unique<FakeOmberlyList>(makeState(this, "OmberlySystemList", {}), omberly);
}

std::unique_ptr<OmberlyProjectObject> FakeReaderComponents::createOmberlyProject()
{
    return std::make_unique<FakeOmberlyProject>(
        makeState(this, "OmberlyProject", omberlyPart(omberly, &FakeOmberlyFile::project)));
}

std::unique_ptr<OmberlyClientObject> FakeReaderComponents::createOmberlyClient()
{
    return std::make_unique<FakeOmberlyClient>(
        makeState(this, "OmberlyClient", omberlyPart(omberly, &FakeOmberlyFile::client)));
}

// Reads the `company` part, which is separate from `client` although both use nearly the same
// member names.
std::unique_ptr<OmberlyCompanyObject> FakeReaderComponents::createOmberlyCompany()
{
    return std::make_unique<FakeOmberlyCompany>(
        makeState(this, "OmberlyCompany", omberlyPart(omberly, &FakeOmberlyFile::company)));
}

std::unique_ptr<OmberlyProjectOptions> FakeReaderComponents::createOmberlyProjectOptions()
{
    return std::make_unique<FakeOmberlyOptions>(
        makeState(this, "OmberlyProjectOptions", omberlyPart(omberly, &FakeOmberlyFile::options)));
}

ScopedFakeReaderComponents::ScopedFakeReaderComponents()
{
    auto fake = std::make_unique<FakeReaderComponents>();
    // Taken before the move, because the unique_ptr is empty once ownership has passed on; fake()
    // relies on this pointer.
    m_fake = fake.get();
    SetReaderComponents(std::move(fake));
}

// Objects made by the fake should be gone by now, as they refer to its maps and its log.
ScopedFakeReaderComponents::~ScopedFakeReaderComponents()
{
    SetReaderComponents(nullptr);
}
