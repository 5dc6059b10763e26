/*
 * Reads the 903-byte records of an energy-analysis project into structs, each converter holding
 * the byte offsets of one record kind. The full read and the short details read share the title
 * and project converters, so an offset changed there affects both. Neither checks the file
 * version; that is a separate test which the caller makes.
 */
#include "foreign/OmberlyFile.h"

#include "foreign/RecordFile.h"

namespace {

OmberlyClientCompanyRec clientCompany(const Record& r)
{
    OmberlyClientCompanyRec rec;
    rec.fileVersion = r.int16(0);
    rec.clientName = r.text(2, 40);
    rec.clientAddress = r.text(42, 40);
    rec.clientCityStateZip = r.text(82, 40);
    rec.clientPhone = r.text(122, 40);
    rec.clientFax = r.text(162, 40);
    rec.clientComment = r.text(202, 200);
    rec.companyRepresentative = r.text(402, 40);
    rec.companyAddress = r.text(442, 40);
    rec.companyCityStateZip = r.text(482, 40);
    rec.companyPhone = r.text(522, 40);
    rec.companyFax = r.text(562, 40);
    rec.companyComment = r.text(602, 200);
    // The three flags fill the bytes from 802 to 807 in the order company, project, client, and
    // the company name follows them at 808, apart from the rest of its block.
    rec.companyPrintComment = r.int16(802);
    rec.projectPrintComment = r.int16(804);
    rec.clientPrintComment = r.int16(806);
    rec.companyName = r.text(808, 40);
    return rec;
}

OmberlyTitleRec titles(const Record& r)
{
    // The values are matched to the struct by position, so their order must stay that of its
    // members: title, designedBy, date.
    return {r.text(160, 40), r.text(200, 40), r.text(240, 20)};
}

OmberlyProjectRec project(const Record& r)
{
    return {r.text(130, 200), r.int16(734)};
}

OmberlySystemRec omberlySystem(const Record& r)
{
    OmberlySystemRec rec;
    rec.name = r.text(0, 30);
    rec.coolingTypeCode = r.int16(32);
    rec.coolingModel = r.text(34, 30);
    // The two cooling pairs are stored in opposite order: efficiency then capacity at 64 and 68,
    // but capacity then efficiency at 76 and 80. Bytes 72 to 75 are skipped.
    rec.coolingEfficiency1 = r.single(64);
    rec.coolingCapacity1 = r.single(68);
    rec.coolingCapacity2 = r.single(76);
    rec.coolingEfficiency2 = r.single(80);
    rec.heatingTypeCode = r.int16(84);
    rec.heatingModel = r.text(86, 30);
    rec.heatingEfficiency = r.single(116);
    rec.heatingCapacity = r.single(120);
    rec.twoStageFurnaceCapacity = r.single(136);
    rec.twoStageFurnaceEfficiency = r.single(140);
    rec.soundLevel = r.single(266);
    rec.coolingManufacturer = r.text(334, 8);
    rec.heatingManufacturer = r.text(342, 8);
    rec.coolingDealerCost = r.money4(356);
    rec.coolingSalePrice = r.money4(360);
    rec.heatingDealerCost = r.money4(364);
    rec.heatingSalePrice = r.money4(368);
    // Here heating comes before cooling, the reverse of the costs and prices above.
    rec.heatingOperatingCost = r.money4(384);
    rec.coolingOperatingCost = r.money4(388);
    rec.waterHeatingOperatingCost = r.money4(392);
    rec.twoStageAirConditionerCapacity = r.single(420);
    rec.twoStageAirConditionerEfficiency = r.single(424);
    return rec;
}

// Keeps a record that the file does not reach apart from one full of zeros: the first gives no
// value, the second a converted struct. Rec appears only in the return type, so callers have to
// name it.
template <typename Rec, typename Convert>
std::optional<Rec> present(const Record& record, Convert convert)
{
    if (!record.isPresent())
        return std::nullopt;
    return convert(record);
}

} // namespace

bool IsVersion6Or7File(const QString& path)
{
    const std::optional<RecordFile> file = RecordFile::read(path, 2, 1);
    // A one-byte file would have its missing byte read as zero, so only a whole record is judged.
    if (!file || !file->record(1).isWhole())
        return false;
    const qint16 version = file->record(1).int16(0);
    // Both ends count: 600 and 700 pass, 599 and 701 do not.
    return version >= 600 && version <= 700;
}

std::optional<OmberlyFile> ReadOmberlyFile(const QString& path, QString* error)
{
    // 29 + 6 - 1 = 34, the highest record asked for below.
    const int lastRecord = OmberlyFile::FirstSystemRecord + OmberlyFile::SystemCount - 1;
    const std::optional<RecordFile> file =
        RecordFile::read(path, OmberlyFile::RecordLength, lastRecord, error);
    if (!file)
        return std::nullopt;
    OmberlyFile omb;
    omb.clientCompany = present<OmberlyClientCompanyRec>(file->record(1), clientCompany);
    omb.titles = present<OmberlyTitleRec>(file->record(2), titles);
    omb.project = present<OmberlyProjectRec>(file->record(3), project);
    // Index 0 takes record 29 and index 5 record 34. In a file that ends after record 30 only the
    // first two entries get a value.
    for (int k = 0; k < OmberlyFile::SystemCount; ++k)
        omb.systems[static_cast<std::size_t>(k)] = present<OmberlySystemRec>(
            file->record(OmberlyFile::FirstSystemRecord + k), omberlySystem);
    return omb;
}

std::optional<OmberlyFileDetails> ReadOmberlyFileDetails(const QString& path, QString* error)
{
    // Three records suffice, as nothing after the project comment is shown.
    const std::optional<RecordFile> file =
        RecordFile::read(path, OmberlyFile::RecordLength, 3, error);
    if (!file)
        return std::nullopt;
    OmberlyFileDetails details;
    // Each record is tested by itself, so a file that ends after record 2 still delivers its
    // titles, with an empty comment.
    if (file->record(2).isPresent()) {
        const OmberlyTitleRec rec = titles(file->record(2));
        details.title = rec.title.trimmed();
        details.designedBy = rec.designedBy.trimmed();
        details.date = rec.date.trimmed();
    }
    if (file->record(3).isPresent())
        details.comment = project(file->record(3)).comment.trimmed();
    return details;
}
