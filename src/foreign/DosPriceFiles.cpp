/*
 * Decodes three kinds of fixed-length price records into structs. Each public reader passes its
 * record type and a converter to readRecords, which loads the file, works out from its size how
 * many records to take, and runs the converter on each. The converters hold the byte offsets,
 * which have to stay within the record's Length.
 */
#include "foreign/DosPriceFiles.h"

#include "foreign/RecordFile.h"

namespace {

DosMaterialRecord materialRecord(const Record& r)
{
    DosMaterialRecord rec;
    rec.description = r.text(0, 22);
    rec.unitCost = r.money8(22);
    rec.listCost = r.money8(30);
    return rec;
}

DosChecklistRecord checklistRecord(const Record& r)
{
    DosChecklistRecord rec;
    rec.name = r.text(0, 17);
    // Items and quantities are two parallel arrays, not pairs: 17 + 24 * 22 = 545 is where the
    // quantities start, and 545 + 24 * 2 = 593 is the record's end.
    for (int k = 0; k < DosChecklistRecord::ItemCount; ++k) {
        rec.items[static_cast<std::size_t>(k)] = r.text(17 + 22 * k, 22);
        rec.quantities[static_cast<std::size_t>(k)] = r.int16(545 + 2 * k);
    }
    return rec;
}

DosFootnoteRecord footnoteRecord(const Record& r)
{
    DosFootnoteRecord rec;
    for (int k = 0; k < DosFootnoteRecord::LineCount; ++k)
        rec.lines[static_cast<std::size_t>(k)] =
            r.text(DosFootnoteRecord::LineWidth * k, DosFootnoteRecord::LineWidth);
    return rec;
}

template <typename Rec, typename Convert>
std::optional<DosRecords<Rec>> readRecords(const QString& path, int limit, QString* error,
                                           Convert convert)
{
    // A negative limit counts as 0, which gives no records but can still report overLimit.
    const qint64 wanted = std::max(limit, 0);
    // One record more than the limit tells whether the file holds more.
    const std::optional<RecordFile> file = RecordFile::read(path, Rec::Length, wanted + 1, error);
    if (!file)
        return std::nullopt;
    DosRecords<Rec> result;
    // A 100-byte material file with limit 1: 100 / 38 gives 2 whole records, so overLimit is set;
    // 24 bytes remain, so partialTail is set; one record is converted.
    const qint64 whole = file->fileSize() / Rec::Length;
    result.overLimit = whole > wanted;
    result.partialTail = file->fileSize() % Rec::Length != 0;
    const qint64 count = std::min(whole, wanted);
    result.records.reserve(static_cast<std::size_t>(count));
    for (qint64 n = 1; n <= count; ++n)
        result.records.push_back(convert(file->record(n)));
    return result;
}

} // namespace

std::optional<DosRecords<DosMaterialRecord>> ReadDosMaterialFile(const QString& path, int limit,
                                                                 QString* error)
{
    return readRecords<DosMaterialRecord>(path, limit, error, materialRecord);
}

std::optional<DosRecords<DosChecklistRecord>> ReadDosChecklistFile(const QString& path, int limit,
                                                                   QString* error)
{
    return readRecords<DosChecklistRecord>(path, limit, error, checklistRecord);
}

std::optional<DosRecords<DosFootnoteRecord>> ReadDosFootnoteFile(const QString& path, int limit,
                                                                 QString* error)
{
    return readRecords<DosFootnoteRecord>(path, limit, error, footnoteRecord);
}
