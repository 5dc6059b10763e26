/*
 * Decodes the five records of a DOS project file into a DosProjectFile. ReadDosProjectFile loads
 * the file and gives record 1 to readProject, record 2 to readEquipment and records 3 to 5 to
 * readSystem. Each of these copies fields from fixed byte offsets, so the numbers here are the
 * file format itself. The records store arrays field by field, not line by line, and readLines and
 * entry turn that layout back into one struct per line or unit.
 */
#include "foreign/DosProjectFile.h"

#include "foreign/RecordFile.h"

namespace {

// The byte offset of entry (u, s) of a [2 x 6] array, or (u, s) of the
// [6 x 6] notes array: the first index runs fastest.
int entry(int offset, int size, int u, int s, int rows = 2)
{
    // Both indexes count from 1. Model numbers (offset 48, size 40) for u = 2, s = 3: (2 * 2 + 1)
    // * 40 = 200, so byte 248. With rows = 6 the same entry would be number 13 instead of 5,
    // counted from 0.
    return offset + ((s - 1) * rows + (u - 1)) * size;
}

QChar flag(const Record& r, int offset)
{
    // Relies on text() returning its full width, blanks included; at(0) on an empty text would be
    // out of bounds.
    return r.text(offset, 1).at(0);
}

// The 50 material lines of record 1 or of a system record, whose arrays start
// at the given offsets.
void readLines(const Record& r, std::array<DosMaterialLine, 50>& lines, int quantity,
               int description, int taxable, int unitCost, int listCost, int markup, int discount,
               int sale)
{
    // Line i takes element i of eight separate arrays. In the project record, i = 1 reads its
    // quantity at 223, its description at 343 and its unit cost at 1479.
    for (int i = 0; i < 50; ++i) {
        DosMaterialLine& line = lines[static_cast<std::size_t>(i)];
        line.quantity = r.int16(quantity + 2 * i);
        line.description = r.text(description + 22 * i, 22);
        line.taxable = flag(r, taxable + i);
        line.unitCost = r.money8(unitCost + 8 * i);
        line.listCost = r.money8(listCost + 8 * i);
        line.priceMarkup = r.real8(markup + 8 * i);
        line.listDiscount = r.real8(discount + 8 * i);
        line.salePrice = r.money8(sale + 8 * i);
    }
}

void readProject(const Record& r, DosProjectRec& p)
{
    p.date = r.text(2, 20);
    p.title = r.text(22, 20);
    p.designer = r.text(42, 20);
    p.clientName = r.text(62, 20);
    p.clientAddress = r.text(82, 20);
    p.clientCityStateZip = r.text(102, 20);
    p.clientPhone = r.text(122, 20);
    p.comment = r.text(142, 57);
    p.defaultDatabase = r.text(199, 10);
    p.laborRate = r.money4(209);
    p.taxPercentage = r.decimal4(213);
    // The eight offsets are plain ints in the parameter order of readLines, so two swapped ones
    // would still compile. The list costs end at 2271 and the markups start at 3071; the bytes
    // between are not read.
    readLines(r, p.accessoryLines, 221, 321, 1421, 1471, 1871, 3071, 3471, 3871);
    for (int i = 0; i < 5; ++i)
        p.accessoryReportFootnotes[static_cast<std::size_t>(i)] = r.int16(4371 + 2 * i);
    for (int i = 0; i < 16; ++i)
        p.proposalFootnotes[static_cast<std::size_t>(i)] = r.int16(4381 + 2 * i);
    p.taxLabor = flag(r, 4413);
}

void readUnit(const Record& r, int u, int s, DosUnit& unit)
{
    // Each array holds 12 entries, so it ends at its offset plus 12 times the entry size: the type
    // codes fill 0 to 23, the quantities 24 to 47, and the model numbers run from 48 up to 528.
    unit.typeCode = r.int16(entry(0, 2, u, s));
    unit.quantity = r.int16(entry(24, 2, u, s));
    unit.modelNumber = r.text(entry(48, 40, u, s), 40);
    unit.description = r.text(entry(528, 22, u, s), 22);
    unit.manufacturer = r.text(entry(792, 15, u, s), 15);
    unit.compressorOrHeatExchangerWarranty = r.text(entry(972, 8, u, s), 8);
    unit.coilWarranty = r.text(entry(1068, 8, u, s), 8);
    unit.microprocessorWarranty = r.text(entry(1164, 8, u, s), 8);
    unit.partsWarranty = r.text(entry(1260, 8, u, s), 8);
    unit.laborWarranty = r.text(entry(1356, 8, u, s), 8);
    unit.capacity = r.real8(entry(1452, 8, u, s));
    unit.heatingCapacity = r.real8(entry(1548, 8, u, s));
    unit.efficiency = r.real8(entry(1644, 8, u, s));
    unit.startKitOrConfiguration = r.text(entry(1740, 15, u, s), 15);
    unit.crankcaseHeaterOrFuelType = r.text(entry(1920, 15, u, s), 15);
    unit.condensateRemoval = r.text(entry(2100, 15, u, s), 15);
    unit.hiLoPressureOrHeatExchangerType = r.text(entry(2280, 15, u, s), 15);
    unit.ignitionSystemType = r.text(entry(2460, 15, u, s), 15);
    unit.condenserSupportOrVentType = r.text(entry(2640, 15, u, s), 15);
    unit.electricalOrAirFlow = r.text(entry(2820, 15, u, s), 15);
    unit.soundLevel = r.real8(entry(3000, 8, u, s));
    unit.refrigerantTubingLength = r.int16(entry(3096, 2, u, s));
    unit.height = r.real8(entry(3120, 8, u, s));
    unit.length = r.real8(entry(3216, 8, u, s));
    unit.width = r.real8(entry(3312, 8, u, s));
    unit.weight = r.int16(entry(3408, 2, u, s));
    unit.existingOperatingCost = r.money8(entry(3480, 8, u, s));
    unit.proposedOperatingCost = r.money8(entry(3576, 8, u, s));
    // The notes array has six entries per system, of which the first two are read here. Without
    // rows = 6, every system after the first would read a wrong entry: system 2 starts at 3768 + 6
    // * 15 = 3858.
    unit.notes = r.text(entry(3768, 15, u, s, 6), 15);
    unit.dealerCost = r.money8(entry(4428, 8, u, s));
    unit.dealerOverride = r.money8(entry(4620, 8, u, s));
    unit.priceMarkup = r.real8(entry(4812, 8, u, s));
    unit.listDiscount = r.real8(entry(4908, 8, u, s));
    unit.salePrice = r.money8(entry(5004, 8, u, s));
}

void readEquipment(const Record& r, DosEquipmentRec& e)
{
    for (int s = 1; s <= DosEquipmentRec::SystemCount; ++s) {
        for (int u = 1; u <= 2; ++u)
            readUnit(r, u, s,
                     e.units[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(u - 1)]);
        // One value per system, not per unit, so entry() does not apply. The six reals fill 3432
        // to 3479, between the weights and the operating costs.
        e.electricBackup[static_cast<std::size_t>(s - 1)] = r.real8(3432 + 8 * (s - 1));
    }
}

void readSystem(const Record& r, DosSystemRec& sys)
{
    for (int g = 0; g < DosSystemRec::GroupCount; ++g) {
        const auto i = static_cast<std::size_t>(g);
        // Each array is five 8-byte values, 40 bytes. The 40 bytes after the dealer costs and
        // after the overrides are passed over, and the sale prices end at 280, where the material
        // lines begin.
        sys.dealerCost[i] = r.money8(0 + 8 * g);
        sys.dealerOverride[i] = r.money8(80 + 8 * g);
        sys.priceMarkup[i] = r.real8(160 + 8 * g);
        sys.listDiscount[i] = r.real8(200 + 8 * g);
        sys.salePrice[i] = r.money8(240 + 8 * g);
    }
    // The same layout as the accessory lines of record 1, with every offset 59 higher.
    readLines(r, sys.materialLines, 280, 380, 1480, 1530, 1930, 3130, 3530, 3930);
    for (int i = 0; i < DosSystemRec::LaborCount; ++i) {
        DosLaborLine& line = sys.laborLines[static_cast<std::size_t>(i)];
        // Thirteen entries per array: the hours end at 4430 + 26 = 4456, where the descriptions
        // start, and the prices end at 5210 + 104 = 5314, exactly the record length.
        line.hours = r.int16(4430 + 2 * i);
        line.description = r.text(4456 + 25 * i, 25);
        line.taxable = flag(r, 4781 + i);
        line.ratePerHour = r.money8(4794 + 8 * i);
        line.cost = r.money8(4898 + 8 * i);
        line.priceMarkup = r.real8(5106 + 8 * i);
        line.price = r.money8(5210 + 8 * i);
    }
}

} // namespace

std::optional<DosProjectFile> ReadDosProjectFile(const QString& path, QString* error)
{
    const std::optional<RecordFile> file = RecordFile::read(
        path.trimmed(), DosProjectFile::RecordLength, DosProjectFile::RecordCount, error);
    if (!file)
        return std::nullopt;
    DosProjectFile dos;
    // A short file still counts as read; this size is what lets isComplete() tell it from a full
    // one.
    dos.fileSize = file->fileSize();
    readProject(file->record(1), dos.project);
    readEquipment(file->record(2), dos.equipment);
    for (int k = 0; k < 3; ++k)
        readSystem(file->record(3 + k), dos.systems[static_cast<std::size_t>(k)]);
    return dos;
}
