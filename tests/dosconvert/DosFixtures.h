#pragma once

// The earlier DOS edition's files the conversion tests work on, built byte by
// byte with the record writer of the readers' tests.

#include "RecordWriter.h"

#include "foreign/DosPriceFiles.h"
#include "foreign/DosProjectFile.h"

#include <QDir>
#include <QString>

namespace DosFixture {

// Entry (u, s) of a [2 x 6] array of record 2.
inline int unitEntry(int offset, int size, int u, int s)
{
    return offset + ((s - 1) * 2 + (u - 1)) * size;
}

// One material line of record 1 (accessories) or of a system record.
struct Line
{
    int index; // 0 to 49
    qint16 quantity;
    const char* description;
    const char* taxable;
    double unitCost, listCost, markup, discount, sale;
};

inline void writeLine(RecordWriter& dos, int record, bool accessories, const Line& l)
{
    // The arrays of record 1 start 59 bytes before those of a system record.
    const int shift = accessories ? -59 : 0;
    const int i = l.index;
    dos.int16(record, 280 + shift + 2 * i, l.quantity)
        .text(record, 380 + shift + 22 * i, 22, QString::fromLatin1(l.description))
        .text(record, 1480 + shift + i, 1, QString::fromLatin1(l.taxable))
        .real8(record, 1530 + shift + 8 * i, l.unitCost)
        .real8(record, 1930 + shift + 8 * i, l.listCost)
        .real8(record, 3130 + shift + 8 * i, l.markup)
        .real8(record, 3530 + shift + 8 * i, l.discount)
        .real8(record, 3930 + shift + 8 * i, l.sale);
}

// A complete DOS project (26,570 bytes): the Smith job of three systems.
// Footnote numbers of the proposal: 3, 0, 7, 1500, 9999, 4, 5, 6; of the
// accessories report: 2, -1, 0, 0, 8.
inline RecordWriter Project()
{
    RecordWriter dos(DosProjectFile::RecordLength);
    dos.reserve(DosProjectFile::RecordCount);
    // Record 1: the project.
    dos.text(1, 2, 20, "03/15/96").text(1, 22, 20, "Smith residence").text(1, 42, 20, "J. Hale");
    dos.text(1, 62, 20, "Ann Smith").text(1, 82, 20, "12 Elm Street");
    dos.text(1, 102, 20, "Springfield IL 62701").text(1, 122, 20, "555-0101");
    dos.text(1, 142, 57, "Two-storey house, attic ducts").text(1, 199, 10, "FROSTEL");
    dos.single(1, 209, 42.5F).single(1, 213, 6.25F);
    writeLine(dos, 1, true, {0, 1, "Humidifier", "N", 180, 240, 20, 5, 260});
    writeLine(dos, 1, true, {2, 2, "Air cleaner", "Y", 90, 130, 25, 0, 220});
    const qint16 proposal[] = {3, 0, 7, 1500, 9999, 4, 5, 6};
    for (int p = 0; p < 8; ++p)
        dos.int16(1, 4381 + 2 * p, proposal[p]);
    const qint16 accessories[] = {2, -1, 0, 0, 8};
    for (int p = 0; p < 5; ++p)
        dos.int16(1, 4371 + 2 * p, accessories[p]);
    dos.text(1, 4413, 1, "Y");

    // Record 2: system 1 a split system, system 2 a heat pump without a
    // heating unit, system 3 a unit of an unknown type.
    const auto e = unitEntry;
    dos.int16(2, e(0, 2, 1, 1), 1).int16(2, e(24, 2, 1, 1), 1);
    dos.text(2, e(48, 40, 1, 1), 40, "  AC-36  ").text(2, e(528, 22, 1, 1), 22, "Split AC");
    dos.text(2, e(792, 15, 1, 1), 15, "Frostel").text(2, e(972, 8, 1, 1), 8, "10 yr");
    dos.text(2, e(1068, 8, 1, 1), 8, "5 yr").text(2, e(1164, 8, 1, 1), 8, "1 yr");
    dos.text(2, e(1260, 8, 1, 1), 8, "5 yr P").text(2, e(1356, 8, 1, 1), 8, "1 yr L");
    dos.real8(2, e(1452, 8, 1, 1), 36000)
        .real8(2, e(1548, 8, 1, 1), 0)
        .real8(2, e(1644, 8, 1, 1), 13);
    dos.text(2, e(1740, 15, 1, 1), 15, "Start kit").text(2, e(1920, 15, 1, 1), 15, "Crankcase");
    dos.text(2, e(2100, 15, 1, 1), 15, "Pump").text(2, e(2280, 15, 1, 1), 15, "Switches");
    dos.text(2, e(2460, 15, 1, 1), 15, "never read").text(2, e(2640, 15, 1, 1), 15, "Pad");
    dos.text(2, e(2820, 15, 1, 1), 15, "230V 1ph").real8(2, e(3000, 8, 1, 1), 72);
    dos.int16(2, e(3096, 2, 1, 1), 50).real8(2, e(3120, 8, 1, 1), 30);
    dos.real8(2, e(3216, 8, 1, 1), 29)
        .real8(2, e(3312, 8, 1, 1), 33)
        .int16(2, e(3408, 2, 1, 1), 160);
    dos.real8(2, e(3480, 8, 1, 1), 500).real8(2, e(3576, 8, 1, 1), 350);
    dos.text(2, 3768, 15, "Cooling note");
    dos.real8(2, e(4428, 8, 1, 1), 1500).real8(2, e(4620, 8, 1, 1), 1450);
    dos.real8(2, e(4812, 8, 1, 1), 25)
        .real8(2, e(4908, 8, 1, 1), 10)
        .real8(2, e(5004, 8, 1, 1), 2100);

    dos.int16(2, e(0, 2, 2, 1), 3).int16(2, e(24, 2, 2, 1), 2);
    dos.text(2, e(48, 40, 2, 1), 40, "FN-80").text(2, e(528, 22, 2, 1), 22, "Gas furnace");
    dos.text(2, e(792, 15, 2, 1), 15, "Frostel").text(2, e(972, 8, 2, 1), 8, "20 yr");
    dos.real8(2, e(1452, 8, 2, 1), 11111).real8(2, e(1548, 8, 2, 1), 80000);
    dos.real8(2, e(1644, 8, 2, 1), 95).text(2, e(1740, 15, 2, 1), 15, "Upflow");
    dos.text(2, e(1920, 15, 2, 1), 15, "Natural gas").text(2, e(2280, 15, 2, 1), 15, "Tubular");
    dos.text(2, e(2460, 15, 2, 1), 15, "Hot surface").text(2, e(2640, 15, 2, 1), 15, "PVC");
    dos.text(2, e(2820, 15, 2, 1), 15, "  1,200  ").real8(2, 3432, 5);
    dos.real8(2, e(3480, 8, 2, 1), 900).real8(2, e(3576, 8, 2, 1), 1000);
    dos.text(2, 3768 + 15, 15, "Heating note");
    dos.real8(2, e(4428, 8, 2, 1), 900).real8(2, e(5004, 8, 2, 1), 1200);

    dos.int16(2, e(0, 2, 1, 2), 2).int16(2, e(24, 2, 1, 2), 1);
    dos.text(2, e(48, 40, 1, 2), 40, "HP-0123456789-0123456789-0123456789XYZ");
    dos.real8(2, e(5004, 8, 1, 2), 3000);
    dos.text(2, e(48, 40, 2, 2), 40, QString()).real8(2, e(5004, 8, 2, 2), 777);

    dos.int16(2, e(0, 2, 1, 3), 5).text(2, e(48, 40, 1, 3), 40, "X3");

    // Record 3, DOS system 1: totals, material lines 1 to 4 (with a gap and a
    // negative quantity), labour lines 1 and 13.
    for (int g = 0; g < 5; ++g) {
        dos.real8(3, 0 + 8 * g, 100 + g).real8(3, 80 + 8 * g, 200 + g);
        dos.real8(3, 160 + 8 * g, 30 + g).real8(3, 200 + 8 * g, 5 + g);
        dos.real8(3, 240 + 8 * g, 400 + g);
    }
    writeLine(dos, 3, false, {0, 2, "Flex duct", "Y", 40, 50, 10, 2, 100});
    writeLine(dos, 3, false, {2, -1, "Negative", "Y", 1, 1, 1, 1, 1});
    writeLine(dos, 3, false, {3, 5, "Register", "?", 4, 6, 0, 0, 30});
    dos.int16(3, 4430, 6).text(3, 4456, 25, "Install the systems").text(3, 4781, 1, "Y");
    dos.real8(3, 4794, 45).real8(3, 4898, 270).real8(3, 5106, 33).real8(3, 5210, 360);
    dos.text(3, 4781 + 12, 1, "N");
    // Record 4, DOS system 2: its lines are not converted.
    writeLine(dos, 4, false, {0, 9, "System two duct", "Y", 1, 1, 1, 1, 1});
    return dos;
}

// A footnote file of eight records (footnote n is record n): the markers of
// the DOS edition in 3 to 7.
inline RecordWriter Footnotes()
{
    RecordWriter notes(DosFootnoteRecord::Length);
    const auto line = [&notes](int record, int k, const QString& text) {
        notes.text(record, DosFootnoteRecord::LineWidth * k, DosFootnoteRecord::LineWidth, text);
    };
    notes.reserve(8);
    line(1, 0, "Footnote one");
    line(2, 0, "Filters are changed yearly.");
    line(3, 0, "Total price $$$$$$$$$$ with tax.");
    line(3, 1, "Eleven $$$$$$$$$$$ and twenty $$$$$$$$$$$$$$$$$$$$ signs.");
    line(4, 0, "PAGE comes first and PAGE again.");
    line(5, 0, "Prices hold for 30 days.  PAGE then PAGE.");
    line(6, 0, "A page in small letters and a Page stay.");
    line(7, 0, "Line one.");
    line(7, 3, "Keep this STOP drop this");
    line(7, 4, "Dropped too.");
    line(8, 0, "Accessories carry their own warranty.");
    return notes;
}

// The price files of a DOS installation in folder: three materials (the
// second beyond single precision) and a partial record, three checklists
// (two of one name, one without a positive quantity) and two footnotes and a
// partial record.
inline void WritePriceFiles(const QString& folder, const char* materialName = "Tallix.mat")
{
    QDir().mkpath(folder);
    RecordWriter materials(DosMaterialRecord::Length);
    materials.text(1, 0, 22, "Copper elbow", '\0').real8(1, 22, 1.25).real8(1, 30, 2.5);
    materials.text(2, 0, 22, "Huge").real8(2, 22, 1e39).real8(2, 30, 3);
    materials.text(3, 0, 22, "Copper elbow").real8(3, 22, 1.5).real8(3, 30, 2.75);
    materials.truncate(3 * DosMaterialRecord::Length + 11);
    materials.save(folder + QLatin1Char('/') + QLatin1String(materialName));

    RecordWriter lists(DosChecklistRecord::Length);
    const auto item = [&lists](int record, int k, const char* text, qint16 quantity) {
        lists.text(record, 17 + 22 * k, 22, text).int16(record, 545 + 2 * k, quantity);
    };
    lists.text(1, 0, 17, "Attic job");
    item(1, 0, "Flex duct", 2);
    item(1, 1, "Zero", 0);
    item(1, 2, "Minus", -1);
    item(1, 23, "Last slot", 3);
    lists.text(2, 0, 17, "Empty");
    item(2, 0, "Nothing", 0);
    lists.text(3, 0, 17, "Attic job");
    item(3, 5, "Register", 4);
    lists.save(folder + QStringLiteral("/Tallix.chk"));

    RecordWriter notes(DosFootnoteRecord::Length);
    notes.text(1, 0, 76, "   Prices include delivery.   ");
    notes.text(1, 76, 76, "  Indented second line");
    notes.text(1, 3 * 76, 76, "After two blank lines");
    notes.text(2, 0, 76, "Second footnote");
    notes.truncate(2 * DosFootnoteRecord::Length + 100);
    notes.save(folder + QStringLiteral("/Tallix.bpt"));
}

} // namespace DosFixture
