#pragma once

#include "values/Values.h"

#include <QString>

#include <memory>
#include <optional>

// The other programs' reader components: the residential program's readers
// of its generation-2 and generation-3 project files and the energy-analysis
// program's reader of its files after version 7. Their formats are theirs;
// this program only creates their classes, hands them a file and reads
// members. A member that fails delivers no value (std::nullopt), and its
// caller leaves its target as it was.
//
// The classes are reached through one factory. The installed default answers
// "no component" for every class (each create returns nullptr), which
// behaves as a component that cannot be created: a residential file tests as
// neither generation 2 nor 3 and nothing is read. A real reader is plugged in
// by installing a factory of its own (SetReaderComponents).

class ProjectReaderSetup
{
public:
    virtual ~ProjectReaderSetup() = default;
    // Set right after the object is created, before FileName.
    virtual void setPreLoadFlag(bool flag) = 0;
};

class ProjectReaderObject
{
public:
    virtual ~ProjectReaderObject() = default;
    virtual void setFileName(const QString& fileName) = 0;
    // False when the file could not be loaded.
    virtual bool Load() = 0;
};

// A list of system objects numbered 1 to Count; no Load.
template <typename ItemType> class ProjectReaderList
{
public:
    virtual ~ProjectReaderList() = default;
    virtual void setListMode(qint32 mode) = 0;
    // nullptr when the item cannot be fetched.
    virtual std::unique_ptr<ItemType> Item(qint32 index) = 0;
    virtual std::optional<qint32> Count() = 0;
    virtual void setFileName(const QString& fileName) = 0;
};

// The members of the project, client and contractor (company) blocks, the
// same in every component.
class ReaderProjectBlock
{
public:
    virtual ~ReaderProjectBlock() = default;
    virtual std::optional<QString> Title() = 0;
    virtual std::optional<QString> DesignedBy() = 0;
    virtual std::optional<QString> Date() = 0;
    virtual std::optional<QString> Comment() = 0;
    virtual std::optional<qint16> PrintComment() = 0;
};

class ReaderClientBlock
{
public:
    virtual ~ReaderClientBlock() = default;
    virtual std::optional<QString> Name() = 0;
    virtual std::optional<QString> Address() = 0;
    virtual std::optional<QString> CityStateZip() = 0;
    virtual std::optional<QString> Phone() = 0;
    virtual std::optional<QString> Fax() = 0;
    virtual std::optional<QString> Comment() = 0;
    virtual std::optional<qint16> PrintComment() = 0;
};

class ReaderContractorBlock : public ReaderClientBlock
{
public:
    virtual std::optional<QString> Representative() = 0;
};

// Residential components ----------------------------------------------------

// HalvornGen2File: the generation test of generation 2 (6 and 8).
class HalvornGen2File : public ProjectReaderSetup, public ProjectReaderObject
{
public:
    virtual std::optional<qint32> FirstVersionNumber() = 0;
    virtual std::optional<qint32> SecondVersionNumber() = 0;
};

// HalvornGen3File: the generation test of generation 3 (8).
class HalvornGen3File : public ProjectReaderSetup, public ProjectReaderObject
{
public:
    virtual std::optional<qint32> VersionNumber() = 0;
};

// HalvornGen2Project, HalvornGen2Client, HalvornGen2Contractor: each given
// FileName and Load by itself.
class HalvornProjectObject : public ProjectReaderObject, public ReaderProjectBlock
{
};
class HalvornClientObject : public ProjectReaderObject, public ReaderClientBlock
{
};
class HalvornContractorObject : public ProjectReaderObject, public ReaderContractorBlock
{
};

// HalvornGen3Document: its three blocks are taken before the document's Load
// and show the loaded data after it.
class HalvornGen3Document : public ProjectReaderObject
{
public:
    virtual std::shared_ptr<ReaderProjectBlock> Project() = 0;
    virtual std::shared_ptr<ReaderClientBlock> Client() = 0;
    virtual std::shared_ptr<ReaderContractorBlock> Contractor() = 0;
};

// HalvornGen2Equipment and HalvornGen3Equipment.
class HalvornEquipment
{
public:
    virtual ~HalvornEquipment() = default;
    virtual std::optional<QString> CoolingType() = 0;
    virtual std::optional<QString> CoolingModel() = 0;
    virtual std::optional<QString> CoolingManufacturer() = 0;
    virtual std::optional<QString> CoolingDescription() = 0;
    virtual std::optional<QString> CoolingEfficiency() = 0;
    virtual std::optional<QString> CoolingCapacity() = 0;
    virtual std::optional<QString> CoolingSound() = 0;
    virtual std::optional<QString> HeatingType() = 0;
    virtual std::optional<QString> HeatingModel() = 0;
    virtual std::optional<QString> HeatingManufacturer() = 0;
    virtual std::optional<QString> HeatingDescription() = 0;
    virtual std::optional<QString> HeatingEfficiency() = 0;
    virtual std::optional<QString> HeatingCapacity() = 0;
    virtual std::optional<QString> HeatingAirFlow() = 0;
    virtual std::optional<QString> HeatingSound() = 0;
};

// HalvornGen2Loads and HalvornGen3Loads; generation 2 delivers no alternate
// cooling load.
class HalvornLoads
{
public:
    virtual ~HalvornLoads() = default;
    virtual std::optional<float> CoolingLoad() = 0;
    virtual std::optional<float> AlternateCoolingLoad() = 0;
    virtual std::optional<float> HeatingLoad() = 0;
    virtual std::optional<qint16> UseAlternateCoolingLoad() = 0;
};

// HalvornGen2System and HalvornGen3System: the two objects are fetched again
// for every member read.
class HalvornSystem
{
public:
    virtual ~HalvornSystem() = default;
    virtual std::unique_ptr<HalvornEquipment> Equipment() = 0;
    virtual std::unique_ptr<HalvornLoads> Loads() = 0;
};

// HalvornGen2SystemList and HalvornGen3SystemList (ListMode 0).
using HalvornSystemList = ProjectReaderList<HalvornSystem>;

// Energy-analysis component ---------------------------------------------------

// OmberlyProject, OmberlyClient, OmberlyCompany.
class OmberlyProjectObject : public ProjectReaderSetup,
                             public ProjectReaderObject,
                             public ReaderProjectBlock
{
};
class OmberlyClientObject : public ProjectReaderSetup,
                            public ProjectReaderObject,
                            public ReaderClientBlock
{
};
class OmberlyCompanyObject : public ProjectReaderSetup,
                             public ProjectReaderObject,
                             public ReaderContractorBlock
{
};

class OmberlyProjectOptions : public ProjectReaderSetup, public ProjectReaderObject
{
public:
    virtual std::optional<qint32> RatingSelector() = 0;
};

// OmberlySystem; Name is its ProjectReaderItem member.
class OmberlySystem
{
public:
    virtual ~OmberlySystem() = default;
    virtual std::optional<QString> Name() = 0;
    virtual std::optional<float> CoolingCapacity() = 0;
    virtual std::optional<float> HeatingCapacity() = 0;
    virtual std::optional<float> CoolingEfficiency() = 0;
    virtual std::optional<float> CoolingEfficiency2() = 0;
    virtual std::optional<float> HeatingEfficiency() = 0;
    virtual std::optional<QString> CoolingModel() = 0;
    virtual std::optional<QString> HeatingModel() = 0;
    virtual std::optional<qint32> CoolingEquipmentCode() = 0;
    virtual std::optional<qint32> HeatingEquipmentCode() = 0;
    virtual std::optional<float> CoolingCapacity2() = 0;
    virtual std::optional<float> TwoStageCoolingCapacity() = 0;
    virtual std::optional<float> TwoStageCoolingEfficiency() = 0;
    virtual std::optional<float> TwoStageHeatingCapacity() = 0;
    virtual std::optional<float> TwoStageHeatingEfficiency() = 0;
    virtual std::optional<float> SoundLevel() = 0;
    virtual std::optional<Money> HeatingSalePrice() = 0;
    virtual std::optional<Money> CoolingSalePrice() = 0;
    virtual std::optional<Money> HeatingDealerCost() = 0;
    virtual std::optional<Money> CoolingDealerCost() = 0;
    virtual std::optional<QString> CoolingManufacturer() = 0;
    virtual std::optional<QString> HeatingManufacturer() = 0;
    virtual std::optional<Money> CoolingOperatingCost() = 0;
    virtual std::optional<Money> HeatingOperatingCost() = 0;
    virtual std::optional<Money> WaterHeatingOperatingCost() = 0;
};

// OmberlySystemList (ListMode 2).
class OmberlySystemList : public ProjectReaderSetup, public ProjectReaderList<OmberlySystem>
{
};

// Creates the components' classes; every create of this base answers "no
// component" (nullptr).
class ReaderComponentFactory
{
public:
    virtual ~ReaderComponentFactory() = default;

    virtual std::unique_ptr<HalvornGen2File> createHalvornGen2File() { return nullptr; }
    virtual std::unique_ptr<HalvornProjectObject> createHalvornGen2Project() { return nullptr; }
    virtual std::unique_ptr<HalvornClientObject> createHalvornGen2Client() { return nullptr; }
    virtual std::unique_ptr<HalvornContractorObject> createHalvornGen2Contractor()
    {
        return nullptr;
    }
    virtual std::unique_ptr<HalvornSystemList> createHalvornGen2SystemList() { return nullptr; }

    virtual std::unique_ptr<HalvornGen3File> createHalvornGen3File() { return nullptr; }
    virtual std::unique_ptr<HalvornGen3Document> createHalvornGen3Document() { return nullptr; }
    virtual std::unique_ptr<HalvornSystemList> createHalvornGen3SystemList() { return nullptr; }

    virtual std::unique_ptr<OmberlySystemList> createOmberlySystemList() { return nullptr; }
    virtual std::unique_ptr<OmberlyProjectObject> createOmberlyProject() { return nullptr; }
    virtual std::unique_ptr<OmberlyClientObject> createOmberlyClient() { return nullptr; }
    virtual std::unique_ptr<OmberlyCompanyObject> createOmberlyCompany() { return nullptr; }
    virtual std::unique_ptr<OmberlyProjectOptions> createOmberlyProjectOptions() { return nullptr; }
};

// The installed factory (the "no component" default until one is set).
ReaderComponentFactory& ReaderComponents();
// Installs a factory; nullptr puts the default back. Returns the one that was
// installed before (nullptr for the default).
std::unique_ptr<ReaderComponentFactory>
SetReaderComponents(std::unique_ptr<ReaderComponentFactory> factory);
