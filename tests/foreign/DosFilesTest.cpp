/*
 * Builds DOS binary files byte by byte, reads them back and checks that each field comes from its
 * exact offset. The price files are runs of fixed-length records, while a project file holds one
 * project record, one equipment record and then a record for each DOS system. The writer counts
 * records from 1 and the lists read back count from 0, so record 1 of a price file is records[0],
 * and record 3 of a project is systems[0]. Damaged input is covered as well: cut files, costs too
 * big for a float, and NUL bytes where text should be.
 */
#include "foreign/DosPriceFiles.h"
#include "foreign/DosProjectFile.h"

#include "QStringPrinter.h"
#include "RecordWriter.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing of its own. The dataRoot folder that the tests save into comes from the base class.
class DosFiles : public TallixTest
{
};

// Entry (u, s) of a [2 x 6] array, and of the [6 x 6] notes array.
int entry(int offset, int size, int u, int s, int rows = 2)
{
    // Both indexes start at 1 and the unit runs fastest. Unit 2 of system 3 at offset 1452 with
    // size 8 gives 1452 + (2 * 2 + 1) * 8 = 1492. With six rows, each system moves on by six
    // entries although only units 1 and 2 are used.
    return offset + ((s - 1) * rows + (u - 1)) * size;
}

// A text that names where it stands, so a field read from the wrong offset
// shows at once.
QString tag(int record, int offset)
{
    // The longest tag here has six characters, such as "2@1260", so it fits the narrowest text
    // fields of 8.
    return QStringLiteral("%1@%2").arg(record).arg(offset);
}

} // namespace

TEST_F(DosFiles, PriceFilesGiveWholeRecordsWithRangeCheckedCosts)
{
    RecordWriter materials(DosMaterialRecord::Length);
    // The last argument pads this text with NUL instead of the blanks used for the others.
    materials.text(1, 0, 22, QStringLiteral("Copper elbow"), '\0')
        .real8(1, 22, 1.25)
        .real8(1, 30, 2.5)
        .text(2, 0, 22, QStringLiteral("Huge"))
        .real8(2, 22, 1e39)
        .real8(2, 30, -1e300)
        .text(3, 0, 10, QStringLiteral("cut short"));
    // Leaves two whole records and 20 bytes of the third.
    materials.truncate(2 * DosMaterialRecord::Length + 20);
    ASSERT_TRUE(materials.save(dataRoot.file("Tallix.mat")));

    const auto read = ReadDosMaterialFile(dataRoot.file("Tallix.mat"), 10001);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->records.size(), 2U);
    // The cut record is reported by the flag and not returned, so callers never see half a record.
    EXPECT_TRUE(read->partialTail);
    EXPECT_FALSE(read->overLimit);
    // NUL padding reads as blanks: the 22 characters stay, nothing trims them.
    EXPECT_EQ(read->records[0].description, QStringLiteral("Copper elbow          "));
    EXPECT_EQ(read->records[0].unitCost, 1.25F);
    EXPECT_EQ(read->records[0].listCost, 2.5F);
    // 1e39 is past the largest float, about 3.4e38. Such a cost becomes 0, not infinity, and a
    // huge negative one does too.
    EXPECT_EQ(read->records[1].unitCost, 0.0F);
    EXPECT_EQ(read->records[1].listCost, 0.0F);

    // With a limit of 1 the first record is still returned, and overLimit tells that the file held
    // more.
    const auto limited = ReadDosMaterialFile(dataRoot.file("Tallix.mat"), 1);
    ASSERT_TRUE(limited.has_value());
    EXPECT_EQ(limited->records.size(), 1U);
    EXPECT_TRUE(limited->overLimit);

    QString error;
    // A file that cannot be opened gives no result and a reason, unlike a file with a partial
    // tail.
    EXPECT_FALSE(ReadDosMaterialFile(dataRoot.file("none.mat"), 10, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DosFiles, ChecklistAndFootnoteRecordsKeepTheirLayout)
{
    RecordWriter checklists(DosChecklistRecord::Length);
    checklists.text(1, 0, 17, QStringLiteral("Attic job"));
    // The 24 names take 17 + 24 * 22 = 545 bytes, just where the quantities start. Quantities run
    // from -1 to 22, so the first also shows that they are read as signed.
    for (int k = 0; k < 24; ++k) {
        checklists.text(1, 17 + 22 * k, 22, QStringLiteral("item %1").arg(k));
        checklists.int16(1, 545 + 2 * k, static_cast<qint16>(k - 1));
    }
    ASSERT_TRUE(checklists.save(dataRoot.file("Tallix.chk")));
    const auto lists = ReadDosChecklistFile(dataRoot.file("Tallix.chk"), 1001);
    ASSERT_TRUE(lists.has_value());
    ASSERT_EQ(lists->records.size(), 1U);
    const DosChecklistRecord& list = lists->records[0];
    EXPECT_EQ(list.name.trimmed(), QStringLiteral("Attic job"));
    EXPECT_EQ(list.items[0].trimmed(), QStringLiteral("item 0"));
    EXPECT_EQ(list.items[23].trimmed(), QStringLiteral("item 23"));
    EXPECT_EQ(list.quantities[0], -1);
    EXPECT_EQ(list.quantities[23], 22);

    RecordWriter footnotes(DosFootnoteRecord::Length);
    // Only record 2 is written. Record 1 must still exist in the file, or the second would be read
    // in its place.
    footnotes.text(2, 0, 76, QStringLiteral("first line of the second"));
    footnotes.text(2, 13 * 76, 76, QStringLiteral("last line STOP"));
    ASSERT_TRUE(footnotes.save(dataRoot.file("Tallix.bpt")));
    const auto notes = ReadDosFootnoteFile(dataRoot.file("Tallix.bpt"), 1000);
    ASSERT_TRUE(notes.has_value());
    ASSERT_EQ(notes->records.size(), 2U);
    // A record nobody wrote reads as full-width blank lines, not as empty strings.
    EXPECT_EQ(notes->records[0].lines[0], QString(76, QLatin1Char(' ')));
    EXPECT_EQ(notes->records[1].lines[0].trimmed(), QStringLiteral("first line of the second"));
    EXPECT_EQ(notes->records[1].lines[13].size(), 76);
    EXPECT_EQ(notes->records[1].lines[13].trimmed(), QStringLiteral("last line STOP"));
}

TEST_F(DosFiles, ProjectFileFieldsComeFromTheirOffsets)
{
    RecordWriter dos(DosProjectFile::RecordLength);
    // Sets up all the records first, so those left unwritten still count towards the file size
    // checked below.
    dos.reserve(DosProjectFile::RecordCount);
    // Record 1.
    dos.text(1, 2, 20, QStringLiteral("01/02/95")).text(1, 22, 20, QStringLiteral("Smith house"));
    dos.text(1, 62, 20, QStringLiteral("J. Smith")).text(1, 142, 57, QStringLiteral("comment"));
    dos.text(1, 199, 10, QStringLiteral("ACME")).single(1, 209, 35.5F).single(1, 213, 6.25F);
    // Writing the last entry of each array catches a wrong start or a wrong stride. The quantities
    // end at 221 + 2 * 50 = 321, where the descriptions begin, and those end at 321 + 22 * 50 =
    // 1421, where the taxable flags begin.
    dos.int16(1, 221 + 2 * 49, 3).text(1, 321 + 22 * 49, 22, QStringLiteral("last accessory"));
    dos.text(1, 1421 + 49, 1, QStringLiteral("Y")).real8(1, 3871 + 8 * 49, 99.5);
    // The five report footnotes end at 4381, where the sixteen proposal footnotes begin, and these
    // end at 4413, where the labour tax flag stands.
    dos.int16(1, 4371 + 2 * 4, 7).int16(1, 4381 + 2 * 15, 9).text(1, 4413, 1, QStringLiteral("N"));
    // Record 2: a distinct value in every unit field of every system.
    for (int s = 1; s <= 6; ++s) {
        for (int u = 1; u <= 2; ++u) {
            // n runs from 11 to 62, so adding 100, 200 or 300 for the other integer fields never
            // gives the same number twice.
            const auto n = static_cast<qint16>(10 * s + u);
            dos.int16(2, entry(0, 2, u, s), n).int16(2, entry(24, 2, u, s), n + 100);
            // The text has 38 characters, 10 before the x's and 28 of them, and the field pads it
            // to 40.
            dos.text(2, entry(48, 40, u, s), 40,
                     QStringLiteral("MODEL-%1-%2-").arg(u).arg(s) + QString(28, QLatin1Char('x')));
            dos.text(2, entry(528, 22, u, s), 22, tag(2, entry(528, 22, u, s)));
            dos.text(2, entry(792, 15, u, s), 15, tag(2, entry(792, 15, u, s)));
            // These fields lie 96 bytes apart, which is 12 entries of 8.
            for (const int field : {972, 1068, 1164, 1260, 1356})
                dos.text(2, entry(field, 8, u, s), 8, tag(2, entry(field, 8, u, s)));
            // Each number is its own offset plus a half. A float holds such small halves exactly,
            // so the checks can compare for equality.
            for (const int field : {1452, 1548, 1644, 3000, 3120, 3216, 3312, 3480, 3576, 4428,
                                    4620, 4812, 4908, 5004})
                dos.real8(2, entry(field, 8, u, s), entry(field, 8, u, s) + 0.5);
            for (const int field : {1740, 1920, 2100, 2280, 2460, 2640, 2820})
                dos.text(2, entry(field, 15, u, s), 15, tag(2, entry(field, 15, u, s)));
            dos.int16(2, entry(3096, 2, u, s), n + 200).int16(2, entry(3408, 2, u, s), n + 300);
            // The notes have six rows for each system where the other fields have two, so the
            // stride must be passed explicitly.
            dos.text(2, entry(3768, 15, u, s, 6), 15, tag(2, entry(3768, 15, u, s, 6)));
        }
        // This field has one value for each system and none for each unit, so the index is s
        // alone.
        dos.real8(2, 3432 + 8 * (s - 1), 3432 + 8 * (s - 1) + 0.5);
    }
    // Record 3, DOS system 1.
    dos.real8(3, 0 + 8 * 4, 1000.0).real8(3, 240 + 8 * 1, 250.0);
    dos.int16(3, 280, 2).text(3, 380, 22, QStringLiteral("duct tape")).real8(3, 3930, 12.0);
    // The thirteen labour lines lie end to end: hours from 4430 to 4456, then descriptions of 25
    // characters up to 4781, where the taxable flags start.
    dos.int16(3, 4430 + 2 * 12, 8).text(3, 4456 + 25 * 12, 25, QStringLiteral("last labour"));
    dos.text(3, 4781 + 12, 1, QStringLiteral("Y")).real8(3, 5210 + 8 * 12, 640.0);
    dos.raw(4, 0, QByteArray(8, '\x7f')); // DOS system 2: a dealer cost beyond single precision
    // The last labour price ends at 5210 + 8 * 13 = 5314, and 26,570 is five times that.
    ASSERT_EQ(dos.bytes().size(), 26570);
    ASSERT_TRUE(dos.save(dataRoot.file("job.tlx")));

    const auto file = ReadDosProjectFile(dataRoot.file("job.tlx"));
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->isComplete());
    const DosProjectRec& p = file->project;
    EXPECT_EQ(p.date.trimmed(), QStringLiteral("01/02/95"));
    EXPECT_EQ(p.title.trimmed(), QStringLiteral("Smith house"));
    EXPECT_EQ(p.clientName.trimmed(), QStringLiteral("J. Smith"));
    // The text is shorter than its field, so the size shows that the padding is kept.
    EXPECT_EQ(p.comment.size(), 57);
    // Compared without trimming: the name comes back padded to its ten characters.
    EXPECT_EQ(p.defaultDatabase, QStringLiteral("ACME      "));
    EXPECT_EQ(p.laborRate, 35.5F);
    EXPECT_EQ(p.taxPercentage, 6.25F);
    EXPECT_EQ(p.accessoryLines[49].quantity, 3);
    EXPECT_EQ(p.accessoryLines[49].description.trimmed(), QStringLiteral("last accessory"));
    EXPECT_EQ(p.accessoryLines[49].taxable, QLatin1Char('Y'));
    EXPECT_EQ(p.accessoryLines[49].salePrice, 99.5F);
    EXPECT_EQ(p.accessoryReportFootnotes[4], 7);
    EXPECT_EQ(p.proposalFootnotes[15], 9);
    EXPECT_EQ(p.taxLabor, QLatin1Char('N'));

    for (int s = 1; s <= 6; ++s) {
        for (int u = 1; u <= 2; ++u) {
            // Adds the unit and system to each failure message, as the checks below are the same
            // for all twelve.
            SCOPED_TRACE(QStringLiteral("unit (%1, %2)").arg(u).arg(s).toStdString());
            const DosUnit& unit = file->equipment.unit(u, s);
            // Works out the expected value with the same formula that wrote it, so a mismatch
            // means the reader used another offset.
            const auto real = [&](int field) { return float(entry(field, 8, u, s) + 0.5); };
            const auto text = [&](int field, int size) { return tag(2, entry(field, size, u, s)); };
            EXPECT_EQ(unit.typeCode, 10 * s + u);
            EXPECT_EQ(unit.quantity, 10 * s + u + 100);
            // The project model number is cut to 35 characters: the 10 before the x's and 25 of
            // the 28.
            EXPECT_EQ(unit.projectModelNumber(), QStringLiteral("MODEL-%1-%2-").arg(u).arg(s) +
                                                     QString(35 - 10, QLatin1Char('x')));
            EXPECT_EQ(unit.description.trimmed(), text(528, 22));
            EXPECT_EQ(unit.manufacturer.trimmed(), text(792, 15));
            EXPECT_EQ(unit.compressorOrHeatExchangerWarranty.trimmed(), text(972, 8));
            EXPECT_EQ(unit.laborWarranty.trimmed(), text(1356, 8));
            EXPECT_EQ(unit.capacity, real(1452));
            EXPECT_EQ(unit.heatingCapacity, real(1548));
            EXPECT_EQ(unit.efficiency, real(1644));
            EXPECT_EQ(unit.startKitOrConfiguration.trimmed(), text(1740, 15));
            EXPECT_EQ(unit.electricalOrAirFlow.trimmed(), text(2820, 15));
            EXPECT_EQ(unit.soundLevel, real(3000));
            EXPECT_EQ(unit.refrigerantTubingLength, 10 * s + u + 200);
            EXPECT_EQ(unit.width, real(3312));
            EXPECT_EQ(unit.weight, 10 * s + u + 300);
            EXPECT_EQ(unit.proposedOperatingCost, real(3576));
            EXPECT_EQ(unit.notes.trimmed(), tag(2, entry(3768, 15, u, s, 6)));
            EXPECT_EQ(unit.dealerCost, real(4428));
            EXPECT_EQ(unit.salePrice, real(5004));
        }
        EXPECT_EQ(file->equipment.electricBackup[static_cast<std::size_t>(s - 1)],
                  float(3432 + 8 * (s - 1) + 0.5));
    }
    // The Part's examples of the addressing.
    EXPECT_EQ(file->equipment.unit(2, 3).capacity, float(1452 + 40 + 0.5));
    // One system further on is 6 entries of 15 characters, hence the 90.
    EXPECT_EQ(file->equipment.unit(1, 2).notes.trimmed(), tag(2, 3768 + 90));

    const DosSystemRec& first = file->systems[0];
    EXPECT_EQ(first.dealerCost[4], 1000.0F);
    EXPECT_EQ(first.salePrice[1], 250.0F);
    EXPECT_EQ(first.materialLines[0].quantity, 2);
    EXPECT_EQ(first.materialLines[0].description.trimmed(), QStringLiteral("duct tape"));
    EXPECT_EQ(first.materialLines[0].salePrice, 12.0F);
    EXPECT_EQ(first.laborLines[12].hours, 8);
    EXPECT_EQ(first.laborLines[12].description.trimmed(), QStringLiteral("last labour"));
    EXPECT_EQ(first.laborLines[12].taxable, QLatin1Char('Y'));
    EXPECT_EQ(first.laborLines[12].price, 640.0F);
    // The bytes written for this cost form a finite double far past the float range, so it reads
    // as 0 like the price file costs.
    EXPECT_EQ(file->systems[1].dealerCost[0], 0.0F);
}

TEST_F(DosFiles, ATruncatedProjectFileGivesBlankUnitsNotNulBytes)
{
    RecordWriter dos(DosProjectFile::RecordLength);
    // The second text ends at 3860 + 10 = 3870, exactly at the cut, so it is the last field that
    // is still whole.
    dos.text(1, 22, 20, QStringLiteral("Short file")).text(1, 3860, 10, QStringLiteral("edge"));
    dos.truncate(3870);
    ASSERT_TRUE(dos.save(dataRoot.file("old.tlx")));

    // The blanks around the path must be dropped before the file is opened, or it would not be
    // found.
    const auto file = ReadDosProjectFile(QStringLiteral("  ") + dataRoot.file("old.tlx") + " ");
    ASSERT_TRUE(file.has_value());
    // A short file is still read. Callers must ask isComplete to learn that part of it was absent.
    EXPECT_FALSE(file->isComplete());
    EXPECT_EQ(file->fileSize, 3870);
    EXPECT_EQ(file->project.title.trimmed(), QStringLiteral("Short file"));
    // The accessory sale prices start at 3871, past the end.
    EXPECT_EQ(file->project.accessoryLines[0].salePrice, 0.0F);
    for (int s = 1; s <= 3; ++s) {
        const DosUnit& unit = file->equipment.unit(1, s);
        // The equipment record lies wholly past the end, so its units count as absent.
        EXPECT_TRUE(unit.isAbsent());
        // Text past the end has its full width in blanks, so code that cuts or compares
        // fixed-width fields meets the same shape as in a whole file.
        EXPECT_EQ(unit.modelNumber, QString(40, QLatin1Char(' ')));
        EXPECT_FALSE(unit.description.contains(QChar(0)));
    }
    // The blank fill reaches the system records as well, here for a labour description of 25
    // characters.
    EXPECT_EQ(file->systems[0].laborLines[0].description, QString(25, QLatin1Char(' ')));
}
