#pragma once

#include "foreign/ReaderComponents.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

// Stand-ins for the other programs' reader components in tests. Each file
// the fake knows is a set of member values by member name ("Title",
// "FirstVersionNumber", "CoolingLoad" ...); a member that is not set fails
// (delivers no value), and so does every member of an object whose file is
// unknown or was not loaded. Every call is logged as
// "<Class>.create", "<Class>.PreLoadFlag=true", "<Class>.FileName=<path>",
// "<Class>.Load", "<Class>.ListMode=0", "<Class>.Item(2)" or "<Class>.<member>".
using FakeMembers = std::map<QString, QVariant>;

struct FakeHalvornSystem
{
    FakeMembers equipment;
    FakeMembers loads;
};

// A generation-2 or generation-3 residential file. `file` holds the
// version members of the file class.
struct FakeHalvornFile
{
    FakeMembers file;
    FakeMembers project, client, contractor;
    std::vector<FakeHalvornSystem> systems;
};

// A later energy-analysis file.
struct FakeOmberlyFile
{
    FakeMembers project, client, company, options;
    std::vector<FakeMembers> systems;
};

class FakeReaderComponents : public ReaderComponentFactory
{
public:
    std::map<QString, FakeHalvornFile> halvornGen2; // by file name
    std::map<QString, FakeHalvornFile> halvornGen3;
    std::map<QString, FakeOmberlyFile> omberly;
    QStringList calls;

    std::unique_ptr<HalvornGen2File> createHalvornGen2File() override;
    std::unique_ptr<HalvornProjectObject> createHalvornGen2Project() override;
    std::unique_ptr<HalvornClientObject> createHalvornGen2Client() override;
    std::unique_ptr<HalvornContractorObject> createHalvornGen2Contractor() override;
    std::unique_ptr<HalvornSystemList> createHalvornGen2SystemList() override;
    std::unique_ptr<HalvornGen3File> createHalvornGen3File() override;
    std::unique_ptr<HalvornGen3Document> createHalvornGen3Document() override;
    std::unique_ptr<HalvornSystemList> createHalvornGen3SystemList() override;
    std::unique_ptr<OmberlySystemList> createOmberlySystemList() override;
    std::unique_ptr<OmberlyProjectObject> createOmberlyProject() override;
    std::unique_ptr<OmberlyClientObject> createOmberlyClient() override;
    std::unique_ptr<OmberlyCompanyObject> createOmberlyCompany() override;
    std::unique_ptr<OmberlyProjectOptions> createOmberlyProjectOptions() override;
};

// Installs a fake for the life of a test and puts the default back after.
class ScopedFakeReaderComponents
{
public:
    ScopedFakeReaderComponents();
    ~ScopedFakeReaderComponents();
    ScopedFakeReaderComponents(const ScopedFakeReaderComponents&) = delete;
    ScopedFakeReaderComponents& operator=(const ScopedFakeReaderComponents&) = delete;

    FakeReaderComponents& fake() { return *m_fake; }

private:
    FakeReaderComponents* m_fake;
};
