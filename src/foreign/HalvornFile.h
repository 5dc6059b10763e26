#pragma once

#include <QString>

#include <optional>
#include <vector>

// The residential load program's project file (".hlv"). Generation 1 is a
// file of 1024-byte records, each opened by an 8-character tag; it is read
// here. Generations 2 and 3 are read only through that program's reader
// components (ReaderComponents.h).

// The project block of the first record tagged "GPD1A".
struct HalvornGPD1ARec
{
    qint16 recordNumber = 0;
    QString Title, DesignedBy, Date; // 40 characters each
    QString Comment;                 // 200
    qint16 PrintComment = 0;         // 0 for no
};

// A client or contractor block of the first record tagged "GPD2A".
struct HalvornContactBlock
{
    QString Representative;                          // the contractor only
    QString Name, Address, CityStateZip, Phone, Fax; // 40 characters each
    QString Comment;                                 // 200
    qint16 PrintComment = 0;
};

struct HalvornGPD2ARec
{
    qint16 recordNumber = 0;
    HalvornContactBlock client;
    HalvornContactBlock contractor;
};

// One system, a record tagged "SYSD". The efficiency, capacity, sound and
// air-flow texts hold a number among other characters (ExtractNumber.h).
struct HalvornSYSDRec
{
    qint16 recordNumber = 0;
    QString CoolingType;                                                          // 30
    QString CoolingModel;                                                         // 40
    QString CoolingManufacturer;                                                  // 50
    QString CoolingDescription, CoolingEfficiency, CoolingCapacity, CoolingSound; // 30 each
    float CoolingLoad = 0.0F;
    QString HeatingType;         // 30
    QString HeatingModel;        // 40
    QString HeatingManufacturer; // 50
    QString HeatingDescription, HeatingEfficiency, HeatingCapacity, HeatingAirFlow,
        HeatingSound; // 30 each
    float HeatingLoad = 0.0F;
    float PreferredCoolingLoad = 0.0F;

    // PreferredCoolingLoad when it lies above 0 and below 10,000,000, else
    // CoolingLoad.
    float SystemCoolingLoad() const;
};

// What a generation-1 file holds, found by the record scan: records 1 to the
// end of the file (at most 32,767, the reach of the 16-bit record numbers) in
// order. A record is tagged X when X occurs among its 8 tag characters,
// letter case counting. A last record shorter than 1024 bytes takes part with
// the bytes it has; the rest reads as zero.
struct HalvornGen1File
{
    static constexpr int RecordLength = 1024;
    static constexpr int MaxRecords = 32767;

    // The first record tagged "GPD1A" / "GPD2A"; none when no record carries
    // the tag, so the block it would fill stays as it is.
    std::optional<HalvornGPD1ARec> project;
    std::optional<HalvornGPD2ARec> clientAndContractor;
    // Every record tagged "SYSD", in record order.
    std::vector<HalvornSYSDRec> systems;

    // The system read from the given record number; none when no "SYSD"
    // record has that number.
    const HalvornSYSDRec* system(qint16 recordNumber) const;
};

// Reads a generation-1 file by the record scan. No value and the error text
// when the file cannot be opened or read (whatever generation it is).
std::optional<HalvornGen1File> ReadHalvornGen1File(const QString& path, QString* error = nullptr);

// Tells the generation of a residential file. Generation 1 is read from the
// file itself; generations 2 and 3 are asked of the installed reader
// components, in the calling order the components expect (create, PreLoadFlag
// true, FileName, Load, then the version numbers).
class CHalvornVersionChecker
{
public:
    // Generation marker 1 at byte 10 of record 1. False for a file that
    // cannot be read or is shorter than 12 bytes.
    bool IsGen1HalvornFile(const QString& path) const;
    // FirstVersionNumber 6 and SecondVersionNumber 8; false without a
    // component or when a member fails.
    bool IsGen2HalvornFile(const QString& path) const;
    // VersionNumber 8; false without a component or when a member fails.
    bool IsGen3HalvornFile(const QString& path) const;
};

enum class HalvornGeneration
{
    None,
    Gen1,
    Gen2,
    Gen3
};

// The tests in the readers' order (1, then 2, then 3); the first that holds
// decides, and the later ones are not made.
HalvornGeneration DetectHalvornGeneration(const QString& path);
