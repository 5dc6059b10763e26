#include "FuzzSeeds.h"

#include "db/Database.h"
#include "materials/MaterialEditing.h"
#include "materials/MaterialSchema.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "settings/INIFileHandler.h"
#include "settings/OptionsSettings.h"
#include "settings/UserCompanyDetails.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool failed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool writeText(const QString& path, const QByteArray& text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return failed(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return true;
}

// Rewrites an SQLite file with the smallest pages, so the seed is a few
// kilobytes and the fuzzer's changes fall on its structure more often.
bool compact(const QString& path, QString* error)
{
    const auto db = Database::open(path, Database::Mode::ReadWrite, error);
    return db && db->exec(QStringLiteral("PRAGMA page_size = 512"), {}, error) &&
           db->exec(QStringLiteral("VACUUM"), {}, error);
}

// A one-system job: a priced cooling unit, a taxable material line, a labour
// line and a footnote.
bool writeProject(const QString& path, QString* error)
{
    ProjectDocument p;
    InitializeProjectDocument(p);
    p.GPDProjectFormat.Title = QStringLiteral("Seed house");
    p.GPDProjectFormat.Comment = QStringLiteral("Attic ducts");
    p.GPDClientFormat.Name = QStringLiteral("Ann Smith");
    p.CLGModelData[0].ModelNum = QStringLiteral("AC-36");
    p.CLGModelData[0].ModelType = QStringLiteral("Air Conditioner");
    p.CLGModelData[0].ModelQty = 1;
    p.CLGModelData[0].Cap = 36000;
    p.ModelInfo[0].CLGModelDealerCost = 1500;
    p.ModelInfo[0].CLGSalePrice = 2100;
    p.Materials[0].ItemQty = 2;
    p.Materials[0].Description = QStringLiteral("Flex duct");
    p.Materials[0].Tax = 1;
    p.Materials[0].UnitCst = 40;
    p.Materials[0].ListCst = 50;
    p.Materials[0].SalePrice = 100;
    p.Labor[0].QtyHrs = 6;
    p.Labor[0].LaborDescription = QStringLiteral("Install");
    p.Labor[0].LaborPerHour = 45;
    p.Labor[0].LaborCost = 270;
    p.Labor[0].LaborPrice = 360;
    FootnoteRec note;
    note.Name = QStringLiteral("Warranty");
    note.Description = QStringLiteral("Prices hold for 30 days.");
    p.FootNotes.insert(p.FootNotes.begin(), note);
    p.NumOfFootnotes = 1;
    QString why;
    if (CreateProjectFile(path, &why) != CreateProjectResult::Created)
        return failed(error, why.isEmpty() ? path + QStringLiteral(": not created") : why);
    const SaveProjectResult saved = SaveProject(p, path);
    if (!saved.ok)
        return failed(error, saved.error);
    return compact(path, error);
}

// Two materials of one category.
bool writeMaterialDatabase(const QString& path, QString* error)
{
    if (!CreateMaterialDatabase(path, error) || !AddCategory(path, QStringLiteral("Ducts"), error))
        return false;
    const struct
    {
        const char* description;
        const char* part;
        const char* unitCost;
        const char* listCost;
    } materials[] = {{"Flex duct", "FD-6", "12.50", "18.75"}, {"Register", "R-10", "4", "6"}};
    for (const auto& m : materials) {
        MaterialRow row;
        if (!AddMaterialRow(path, row, error) ||
            !WriteMaterialField(path, row, MaterialColumn::Category, QStringLiteral("Ducts"),
                                error) ||
            !WriteMaterialField(path, row, MaterialColumn::Description,
                                QString::fromLatin1(m.description), error) ||
            !WriteMaterialField(path, row, MaterialColumn::PartNumber, QString::fromLatin1(m.part),
                                error) ||
            !WriteMaterialField(path, row, MaterialColumn::UnitCost,
                                QString::fromLatin1(m.unitCost), error) ||
            !WriteMaterialField(path, row, MaterialColumn::ListCost,
                                QString::fromLatin1(m.listCost), error))
            return false;
    }
    return compact(path, error);
}

// A logo of a few pixels in the formats a logo is most often kept in.
bool writePictures(const QString& folder, QString* error)
{
    QImage logo(6, 4, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int x = 0; x < logo.width(); ++x)
        logo.setPixel(x, x % logo.height(), qRgb(0, 64, 160));
    for (const char* format : {"png", "bmp", "jpg"}) {
        const QString path = folder + QStringLiteral("/logo.") + QLatin1String(format);
        if (!logo.save(path, format))
            return failed(error, path + QStringLiteral(": not written"));
    }
    return true;
}

// The options the first start writes, the company's details and a report
// style, as the program keeps them.
bool writeSettings(const QString& path, QString* error)
{
    INIFileHandler ini(path);
    if (!WriteDefaultOptionsWhenMissing(ini) ||
        !WriteUserCompanyDetails(ini, {QStringLiteral("Hale & Sons"), QStringLiteral("1 Main St"),
                                       QString(), QStringLiteral("Springfield IL 62701"),
                                       QStringLiteral("555-0100")}) ||
        !ini.MyWriteAppProfileString(QStringLiteral("ReportOptions"), QStringLiteral("BodyFont"),
                                     QStringLiteral("Arial")) ||
        !ini.MyWriteAppProfileString(QStringLiteral("ReportOptions"),
                                     QStringLiteral("MainHeaderBackColor"),
                                     QStringLiteral("12640511")))
        return failed(error, path + QStringLiteral(": not written"));
    return true;
}

// A spreadsheet workbook as Excel 97-2003 saves one (BIFF8 records in the
// "Workbook" stream of a compound file), written byte by byte: the program
// reads workbooks but writes none. Little-endian throughout.
void put16(QByteArray& out, unsigned value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void put32(QByteArray& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putDouble(QByteArray& out, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put32(out, std::uint32_t(bits));
    put32(out, std::uint32_t(bits >> 32));
}

QByteArray biffRecord(unsigned type, const QByteArray& body)
{
    QByteArray out;
    put16(out, type);
    put16(out, unsigned(body.size()));
    return out + body;
}

// A text with its flags byte: one byte a character when every character is
// Latin-1, else UTF-16. The length before it takes lengthBytes bytes.
void putText(QByteArray& out, const QString& text, int lengthBytes)
{
    if (lengthBytes == 1)
        out.append(char(text.size()));
    else
        put16(out, unsigned(text.size()));
    bool latin1 = true;
    for (const QChar c : text)
        latin1 = latin1 && c.unicode() <= 0xFF;
    out.append(char(latin1 ? 0 : 1));
    for (const QChar c : text) {
        if (latin1)
            out.append(char(c.unicode()));
        else
            put16(out, c.unicode());
    }
}

QByteArray cellHead(unsigned row, unsigned column, unsigned format)
{
    QByteArray out;
    put16(out, row);
    put16(out, column);
    put16(out, format);
    return out;
}

// The cell formats (XF records) the cells use: General, "#,##0.00" and the
// short date.
enum : unsigned { GeneralCell = 0, AmountCell = 1, DateCell = 2 };

// The three kinds of RK number, a compact number cell: a whole number, a
// whole number of hundredths, and a double of which only the upper 30 bits of
// the 64 are kept (the lower ones are zero).
std::uint32_t rkWhole(int value) { return (std::uint32_t(value) << 2) | 0x2; }
std::uint32_t rkHundredths(int hundredths) { return (std::uint32_t(hundredths) << 2) | 0x3; }
std::uint32_t rkDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::uint32_t(bits >> 32) & ~std::uint32_t(0x3);
}

QByteArray workbookStream()
{
    const QStringList shared = {
        QStringLiteral("Part Number"),       QStringLiteral("Description"),
        QStringLiteral("Unit Cost"),         QStringLiteral("List Cost"),
        QStringLiteral("CU-075"),            QStringLiteral("Copper elbow 3/4\""),
        QStringLiteral("Filter \u2013 16x25x1"), QStringLiteral("$1,234.50"),
        QStringLiteral("Condensate pump"),   QStringLiteral("call for price")};

    QByteArray bof;
    put16(bof, 0x0600); // BIFF8
    put16(bof, 0x0005); // the workbook's globals; a worksheet's is 0x0010
    put16(bof, 0x0DBB);
    put16(bof, 0x07CC);
    put32(bof, 0);
    put32(bof, 0x06);
    QByteArray sheetBof = bof;
    sheetBof[2] = char(0x10);

    QByteArray globals = biffRecord(0x0809, bof);
    QByteArray codepage;
    put16(codepage, 1200); // UTF-16
    globals += biffRecord(0x0042, codepage);
    QByteArray format;
    put16(format, 164);
    putText(format, QStringLiteral("#,##0.00"), 2);
    globals += biffRecord(0x041E, format);
    for (const unsigned numberFormat : {0u, 164u, 14u}) {
        QByteArray xf;
        put16(xf, 0);            // font
        put16(xf, numberFormat); // number format
        put16(xf, 0x0001);       // locked, a cell's format
        xf += QByteArray(14, '\0');
        globals += biffRecord(0x00E0, xf);
    }
    QByteArray sst;
    put32(sst, std::uint32_t(shared.size()));
    put32(sst, std::uint32_t(shared.size()));
    for (const QString& text : shared)
        putText(sst, text, 2);
    globals += biffRecord(0x00FC, sst);
    // The sheet's entry: where its records start, past the globals' end.
    const qsizetype sheetEntryAt = globals.size();
    QByteArray sheetEntry;
    put32(sheetEntry, 0);
    put16(sheetEntry, 0x0000); // visible worksheet
    putText(sheetEntry, QStringLiteral("Price list"), 1);
    globals += biffRecord(0x0085, sheetEntry);
    globals += biffRecord(0x000A, {});
    QByteArray sheetOffset;
    put32(sheetOffset, std::uint32_t(globals.size()));
    globals.replace(sheetEntryAt + 4, sheetOffset.size(), sheetOffset);

    QByteArray sheet = biffRecord(0x0809, sheetBof);
    QByteArray dimensions;
    put32(dimensions, 0);
    put32(dimensions, 7); // rows 0-6
    put16(dimensions, 0);
    put16(dimensions, 4); // columns A-D
    put16(dimensions, 0);
    sheet += biffRecord(0x0200, dimensions);
    const auto sharedText = [](unsigned row, unsigned column, std::uint32_t index) {
        QByteArray body = cellHead(row, column, GeneralCell);
        put32(body, index);
        return biffRecord(0x00FD, body);
    };
    const auto number = [](unsigned row, unsigned column, double value,
                           unsigned format = AmountCell) {
        QByteArray body = cellHead(row, column, format);
        putDouble(body, value);
        return biffRecord(0x0203, body);
    };
    const auto rk = [](unsigned row, unsigned column, unsigned format, std::uint32_t value) {
        QByteArray body = cellHead(row, column, format);
        put32(body, value);
        return biffRecord(0x027E, body);
    };
    // The heading.
    for (unsigned column = 0; column < 4; ++column)
        sheet += sharedText(0, column, column);
    // CU-075, Copper elbow 3/4", 2.50, 4.25
    sheet += sharedText(1, 0, 4) + sharedText(1, 1, 5) + number(1, 2, 2.5) +
             rk(1, 3, AmountCell, rkHundredths(425));
    // 20417, Filter - 16x25x1, 12.50, 18.00: both costs in one MULRK record.
    sheet += rk(2, 0, GeneralCell, rkWhole(20417)) + sharedText(2, 1, 6);
    QByteArray costs;
    put16(costs, 2);
    put16(costs, 2);
    put16(costs, AmountCell);
    put32(costs, rkDouble(12.5));
    put16(costs, AmountCell);
    put32(costs, rkWhole(18));
    put16(costs, 3);
    sheet += biffRecord(0x00BD, costs);
    // (no part number), Thermostat wire 18/5, $1,234.50 as text, 1,500.75
    sheet += biffRecord(0x0201, cellHead(3, 0, GeneralCell));
    QByteArray label = cellHead(3, 1, GeneralCell);
    putText(label, QStringLiteral("Thermostat wire 18/5"), 2);
    sheet += biffRecord(0x0204, label) + sharedText(3, 2, 7) + number(3, 3, 1500.75);
    // A part number a spreadsheet took for a date (3-4), Condensate pump, a
    // unit cost that is no number, 89.95.
    sheet += number(4, 0, 45355, DateCell) + sharedText(4, 1, 8) + sharedText(4, 2, 9) +
             number(4, 3, 89.95);
    // Row 5 is empty and ends the materials: row 6 is never read.
    sheet += sharedText(6, 0, 0) + sharedText(6, 1, 1);
    sheet += biffRecord(0x000A, {});
    return globals + sheet;
}

// The stream in a compound file of 512-byte sectors: the header, one sector
// of the allocation table, one of the directory, then the stream. A stream
// under 4,096 bytes would be kept in the small-sector stream instead, so the
// stream is filled to that size with zeros, as spreadsheet programs do.
QByteArray compoundFile(QByteArray stream)
{
    constexpr int sector = 512;
    constexpr std::uint32_t endOfChain = 0xFFFFFFFE, unused = 0xFFFFFFFF;
    const std::uint32_t streamSize = std::uint32_t(std::max<qsizetype>(stream.size(), 4096));
    stream.append(QByteArray(qsizetype(streamSize) - stream.size(), '\0'));
    const auto streamSectors = std::uint32_t((streamSize + sector - 1) / sector);
    stream.append(QByteArray(qsizetype(streamSectors) * sector - stream.size(), '\0'));

    QByteArray header = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(16, '\0');
    put16(header, 0x003E); // minor version
    put16(header, 0x0003); // major version: 512-byte sectors
    put16(header, 0xFFFE); // little-endian
    put16(header, 9);      // 2^9-byte sectors
    put16(header, 6);      // 2^6-byte small sectors
    header += QByteArray(6, '\0');
    put32(header, 0);          // directory sectors (none counted in version 3)
    put32(header, 1);          // allocation table sectors
    put32(header, 1);          // the directory's first sector
    put32(header, 0);          // transaction
    put32(header, 4096);       // the smallest stream kept in whole sectors
    put32(header, endOfChain); // no small-sector table
    put32(header, 0);
    put32(header, endOfChain); // no further allocation table list
    put32(header, 0);
    put32(header, 0); // the allocation table is sector 0
    while (header.size() < sector)
        put32(header, unused);

    QByteArray table;
    put32(table, 0xFFFFFFFD); // sector 0: the table itself
    put32(table, endOfChain); // sector 1: the directory
    for (std::uint32_t s = 0; s < streamSectors; ++s)
        put32(table, s + 1 < streamSectors ? 2 + s + 1 : endOfChain);
    while (table.size() < sector)
        put32(table, unused);

    const auto entry = [](const QString& name, int type, std::uint32_t child,
                          std::uint32_t start, std::uint32_t size) {
        QByteArray out;
        for (const QChar c : name)
            put16(out, c.unicode());
        out.append(QByteArray(64 - out.size(), '\0'));
        put16(out, name.isEmpty() ? 0 : unsigned(name.size() + 1) * 2);
        out.append(char(type));
        out.append(char(type == 0 ? 0 : 1)); // black
        put32(out, unused);                   // no left sibling
        put32(out, unused);                   // no right sibling
        put32(out, child);
        out.append(QByteArray(16 + 4 + 16, '\0')); // class, state, times
        put32(out, start);
        put32(out, size);
        put32(out, 0);
        return out;
    };
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0) +
                           entry(QStringLiteral("Workbook"), 2, unused, 2, streamSize) +
                           entry({}, 0, unused, 0, 0) + entry({}, 0, unused, 0, 0);
    return header + table + directory + stream;
}

} // namespace

QStringList FuzzSeededReaders()
{
    return {QStringLiteral("project"),  QStringLiteral("materialdb"),
            QStringLiteral("picture"),  QStringLiteral("tips"),
            QStringLiteral("settings"), QStringLiteral("footnote"),
            QStringLiteral("workbookreader")};
}

bool WriteFuzzSeeds(const QString& folder, QString* error)
{
    const QDir root(folder);
    for (const QString& reader : FuzzSeededReaders()) {
        QDir seeds(root.filePath(reader));
        if ((seeds.exists() && !seeds.removeRecursively()) || !QDir().mkpath(seeds.path()))
            return failed(error, seeds.path() + QStringLiteral(": not made"));
    }
    const auto in = [&root](const char* reader, const char* name) {
        return root.filePath(QLatin1String(reader) + QLatin1Char('/') + QLatin1String(name));
    };
    return writeProject(in("project", "House.tlw"), error) &&
           writeMaterialDatabase(in("materialdb", "Materials.mdb"), error) &&
           writePictures(root.filePath(QStringLiteral("picture")), error) &&
           writeText(in("tips", "TIPOFDAY.TXT"),
                     "Press F1 for help on the window you are in.\r\n"
                     "The price summary shows every system side by side.\r\n"
                     "\r\n"
                     "Save often: Options can save your project for you.\r\n",
                     error) &&
           writeSettings(in("settings", "Tallix.ini"), error) &&
           writeText(in("workbookreader", "Materials.xls"), compoundFile(workbookStream()),
                     error) &&
           writeText(in("footnote", "footnote.rtf"),
                     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                     "{\\colortbl;\\red0\\green0\\blue255;}\\pard\\f0\\fs20 Prices hold for "
                     "{\\b 30} days.\\par\\pard\\qc{\\i\\cf1 Total <$$$$> with tax.}\\par\\pard "
                     "\\f1 Caf\\'e9 <PAGE> \\u8364?\\tab end<STOP>\\par}",
                     error);
}
