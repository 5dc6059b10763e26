/*
 * Copies the fields of 1024-byte records from fixed offsets into structs, and tells which
 * generation a file belongs to. Reading is one pass in which each record's tag picks the
 * converter, and it does not check the generation first. Detection looks at the file's own bytes
 * for generation 1 and asks objects from the installed component factory for the other two.
 */
#include "foreign/HalvornFile.h"

#include "foreign/ReaderComponents.h"
#include "foreign/RecordFile.h"

namespace {

bool isTagged(const Record& record, const char* tag)
{
    return record.bytes(0, 8).contains(tag);
}

HalvornGPD1ARec projectBlock(const Record& r, qint16 number)
{
    // From byte 10 on the fields lie end to end, so each offset is the previous one plus its
    // width: 10 + 40 = 50, and 130 + 200 = 330 for the flag.
    HalvornGPD1ARec rec;
    rec.recordNumber = number;
    rec.Title = r.text(10, 40);
    rec.DesignedBy = r.text(50, 40);
    rec.Date = r.text(90, 40);
    rec.Comment = r.text(130, 200);
    rec.PrintComment = r.int16(330);
    return rec;
}

HalvornGPD2ARec contactBlocks(const Record& r, qint16 number)
{
    HalvornGPD2ARec rec;
    rec.recordNumber = number;
    HalvornContactBlock& client = rec.client;
    client.Name = r.text(10, 40);
    client.Address = r.text(50, 40);
    client.CityStateZip = r.text(90, 40);
    client.Phone = r.text(130, 40);
    client.Fax = r.text(170, 40);
    client.Comment = r.text(210, 200);
    client.PrintComment = r.int16(410);
    // The client block ends at 410 + 2 = 412, where this one starts. It opens with Representative,
    // which the client block lacks, so its later fields lie 40 bytes further into the block.
    HalvornContactBlock& contractor = rec.contractor;
    contractor.Representative = r.text(412, 40);
    contractor.Name = r.text(452, 40);
    contractor.Address = r.text(492, 40);
    contractor.CityStateZip = r.text(532, 40);
    contractor.Phone = r.text(572, 40);
    contractor.Fax = r.text(612, 40);
    contractor.Comment = r.text(652, 200);
    contractor.PrintComment = r.int16(852);
    return rec;
}

HalvornSYSDRec halvornSystem(const Record& r, qint16 number)
{
    // Unlike the other blocks this one has gaps: CoolingCapacity ends at 272 but CoolingSound
    // starts at 332. An offset therefore cannot be worked out from the field before it.
    HalvornSYSDRec rec;
    rec.recordNumber = number;
    rec.CoolingType = r.text(62, 30);
    rec.CoolingModel = r.text(92, 40);
    rec.CoolingManufacturer = r.text(132, 50);
    rec.CoolingDescription = r.text(182, 30);
    rec.CoolingEfficiency = r.text(212, 30);
    rec.CoolingCapacity = r.text(242, 30);
    rec.CoolingSound = r.text(332, 30);
    rec.CoolingLoad = r.single(392);
    rec.HeatingType = r.text(404, 30);
    rec.HeatingModel = r.text(434, 40);
    rec.HeatingManufacturer = r.text(474, 50);
    rec.HeatingDescription = r.text(524, 30);
    rec.HeatingEfficiency = r.text(554, 30);
    rec.HeatingCapacity = r.text(584, 30);
    rec.HeatingAirFlow = r.text(614, 30);
    rec.HeatingSound = r.text(674, 30);
    rec.HeatingLoad = r.single(734);
    rec.PreferredCoolingLoad = r.single(934);
    return rec;
}

} // namespace

float HalvornSYSDRec::SystemCoolingLoad() const
{
    // Both bounds are exclusive, so a stored 0 falls back to CoolingLoad; so would a NaN, which
    // fails both comparisons.
    if (PreferredCoolingLoad > 0.0F && PreferredCoolingLoad < 10000000.0F)
        return PreferredCoolingLoad;
    return CoolingLoad;
}

// Searches by position in the file, not by index in systems: with "SYSD" records 5 and 9, the
// second system is found under 9. The pointer goes into systems and holds only while that vector
// is unchanged.
const HalvornSYSDRec* HalvornGen1File::system(qint16 recordNumber) const
{
    for (const HalvornSYSDRec& rec : systems) {
        if (rec.recordNumber == recordNumber)
            return &rec;
    }
    return nullptr;
}

std::optional<HalvornGen1File> ReadHalvornGen1File(const QString& path, QString* error)
{
    const std::optional<RecordFile> file =
        RecordFile::read(path, HalvornGen1File::RecordLength, HalvornGen1File::MaxRecords, error);
    if (!file)
        return std::nullopt;
    HalvornGen1File hlv;
    const qint64 count = std::min<qint64>(file->recordCount(), HalvornGen1File::MaxRecords);
    // The counter is an int because a 16-bit one could not step past 32,767, and the loop would
    // not end on a file with that many records.
    for (int i = 1; i <= count; ++i) {
        const auto n = static_cast<qint16>(i);
        const Record record = file->record(n);
        // Once a project block is held, later records with its tag are passed over. No two of the
        // three tags fit together into 8 bytes, so a record meets at most one of these conditions.
        if (!hlv.project && isTagged(record, "GPD1A"))
            hlv.project = projectBlock(record, n);
        if (!hlv.clientAndContractor && isTagged(record, "GPD2A"))
            hlv.clientAndContractor = contactBlocks(record, n);
        if (isTagged(record, "SYSD"))
            hlv.systems.push_back(halvornSystem(record, n));
    }
    return hlv;
}

bool CHalvornVersionChecker::IsGen1HalvornFile(const QString& path) const
{
    // Twelve bytes are just enough for the 16-bit marker at bytes 10 and 11.
    const std::optional<RecordFile> file = RecordFile::read(path, 12, 1);
    if (!file)
        return false;
    const Record first = file->record(1);
    // The length is tested first because missing bytes read as zero and a shorter file could still
    // seem to hold a 1.
    return first.isWhole() && first.int16(10) == 1;
}

bool CHalvornVersionChecker::IsGen2HalvornFile(const QString& path) const
{
    const std::unique_ptr<HalvornGen2File> reader = ReaderComponents().createHalvornGen2File();
    if (!reader)
        return false;
    reader->setPreLoadFlag(true);
    reader->setFileName(path);
    reader->Load();
    // A version number without a value counts as 0, which matches neither 6 nor 8, so the test
    // fails.
    return reader->FirstVersionNumber().value_or(0) == 6 &&
           reader->SecondVersionNumber().value_or(0) == 8;
}

bool CHalvornVersionChecker::IsGen3HalvornFile(const QString& path) const
{
    const std::unique_ptr<HalvornGen3File> reader = ReaderComponents().createHalvornGen3File();
    if (!reader)
        return false;
    reader->setPreLoadFlag(true);
    reader->setFileName(path);
    reader->Load();
    return reader->VersionNumber().value_or(0) == 8;
}

HalvornGeneration DetectHalvornGeneration(const QString& path)
{
    const CHalvornVersionChecker checker;
    // This test needs no component, so a generation 1 file is recognised even when none is
    // installed.
    if (checker.IsGen1HalvornFile(path))
        return HalvornGeneration::Gen1;
    if (checker.IsGen2HalvornFile(path))
        return HalvornGeneration::Gen2;
    if (checker.IsGen3HalvornFile(path))
        return HalvornGeneration::Gen3;
    return HalvornGeneration::None;
}
