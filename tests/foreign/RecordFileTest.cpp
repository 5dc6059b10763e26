/*
 * Checks the layer that reads fixed-length binary records and the parser that finds a number in
 * free text. The record tests write fields at byte offsets with RecordWriter and read them back
 * through record(n), where n starts at 1. What lies outside the data, or is no usable number, must
 * read as zeros or blanks instead of failing; only a file that cannot be read is reported as an
 * error.
 */
#include "foreign/ExtractNumber.h"
#include "foreign/RecordFile.h"

#include "QStringPrinter.h"
#include "RecordWriter.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

TEST(RecordFile, ReadsLittleEndianFieldsOfNumberedRecords)
{
    RecordWriter writer(20);
    writer.int16(2, 0, -2)
        .int32(2, 2, 70000)
        .single(2, 6, 2.5F)
        .real8(2, 10, -1234.5)
        .text(3, 0, 5, QStringLiteral("Gr\u00fc\u00dfe"))
        .raw(3, 5, QByteArray("\x80\x93", 2));
    const RecordFile file(writer.bytes(), 20);

    EXPECT_EQ(file.wholeRecordCount(), 3);
    const Record two = file.record(2);
    EXPECT_EQ(two.int16(0), -2);
    EXPECT_EQ(two.int32(2), 70000);
    EXPECT_EQ(two.single(6), 2.5F);
    EXPECT_EQ(two.real8(10), -1234.5);
    // Code page 1252, not Latin-1: 0x80 is the euro sign, 0x93 a quotation mark.
    EXPECT_EQ(file.record(3).text(0, 7), QStringLiteral("Gr\u00fc\u00dfe\u20ac\u201c"));
    EXPECT_EQ(file.record(1).int32(0), 0);
}

TEST(RecordFile, ReadsPastTheEndAsZerosAndNulPaddingAsBlanks)
{
    RecordWriter writer(10);
    writer.text(1, 0, 10, QStringLiteral("AB"), '\0').text(2, 0, 4, QStringLiteral("tail"));
    // Record 1 takes 10 bytes and 4 remain for record 2, so one record is whole but two are
    // counted.
    writer.truncate(14);
    const RecordFile file(writer.bytes(), 10);

    EXPECT_EQ(file.wholeRecordCount(), 1);
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_TRUE(file.hasPartialTail());
    EXPECT_EQ(file.record(1).text(0, 10), QStringLiteral("AB        "));

    const Record tail = file.record(2);
    EXPECT_TRUE(tail.isPresent());
    EXPECT_FALSE(tail.isWhole());
    EXPECT_EQ(tail.text(0, 10), QStringLiteral("tail      "));
    EXPECT_EQ(tail.int32(2), 0x6C69); // "il", then two bytes past the end

    // The numbers lie before the first record, just after the last, and so far out that the byte
    // offset, 10 times 1 << 40, does not fit 32 bits.
    for (const qint64 number : {qint64(0), qint64(-5), qint64(3), qint64(1) << 40}) {
        const Record none = file.record(number);
        EXPECT_FALSE(none.isPresent()) << number;
        EXPECT_EQ(none.text(0, 10).trimmed(), QString()) << number;
        EXPECT_EQ(none.real8(2), 0.0F) << number;
    }
    // Offsets outside the record read as zero too, whatever they are.
    EXPECT_EQ(file.record(1).int32(-4), 0);
    // The byte at -1 counts as 0 and the one at 0 is 'A' (0x41), the high byte: bytes outside are
    // replaced one by one.
    EXPECT_EQ(file.record(1).int16(-1), 0x4100);
    EXPECT_EQ(file.record(1).real8(std::numeric_limits<int>::max() - 2), 0.0F);
    // Offsets 10 and 11 lie past the record, though the file goes on there with the "ta" of record
    // 2. A record must not show its neighbour's bytes.
    EXPECT_EQ(file.record(1).bytes(8, 4), QByteArray("\0\0\0\0", 4));
}

TEST(RecordFile, NumbersThatAreNotFiniteOrTooLargeReadAsZero)
{
    // 1e39 is a finite double but beyond single precision (about 3.4e38), and that limit holds for
    // 8-byte reals too; -3.4e38 is just within it.
    RecordWriter writer(32);
    writer.single(1, 0, std::numeric_limits<float>::quiet_NaN())
        .single(1, 4, -std::numeric_limits<float>::infinity())
        .real8(1, 8, 1e39)
        .real8(1, 16, std::numeric_limits<double>::quiet_NaN())
        .real8(1, 24, -3.4e38);
    const Record record = RecordFile(writer.bytes(), 32).record(1);
    EXPECT_EQ(record.single(0), 0.0F);
    EXPECT_EQ(record.single(4), 0.0F);
    EXPECT_EQ(record.real8(8), 0.0F);
    EXPECT_EQ(record.real8(16), 0.0F);
    EXPECT_EQ(record.real8(24), -3.4e38);
    EXPECT_EQ(record.money4(0), 0.0);
    EXPECT_EQ(record.money8(8), 0.0);
    EXPECT_EQ(record.decimal4(4), 0.0);
}

// Amounts are taken to the cent as they are read, whatever their size; a rate
// reads as the decimal number the other program showed.
TEST(RecordFile, AmountsReadToTheCentAndRatesAsShown)
{
    // A 4-byte real holds every cent up to $131,072 and the cent nearest to
    // it above; an 8-byte real holds every cent of any amount.
    const std::pair<float, Money> singles[] = {
        {131071.99F, 131071.99}, {241850.41F, 241850.41}, {-0.125F, -0.13}, {20305.67F, 20305.67}};
    // 1.005 is stored slightly below its decimal value and still has to give 1.01. An exact half
    // such as 0.125 goes away from zero, while 1234567.8949999 is below the half and stays at .89.
    const std::pair<double, Money> reals[] = {
        {412345.67, 412345.67}, {199999.99, 199999.99}, {1234567.8949999, 1234567.89},
        {0.125, 0.13},          {1.005, 1.01},          {-2.675, -2.68}};
    // Near 241850 a float moves in steps of 1/64, so 241850.41 is held as 241850.40625; rounding
    // to the cent brings .41 back.
    for (const auto& [stored, amount] : singles) {
        RecordWriter writer(4);
        writer.single(1, 0, stored);
        EXPECT_EQ(RecordFile(writer.bytes(), 4).record(1).money4(0), amount) << stored;
    }
    for (const auto& [stored, amount] : reals) {
        RecordWriter writer(8);
        writer.real8(1, 0, stored);
        EXPECT_EQ(RecordFile(writer.bytes(), 8).record(1).money8(0), amount) << stored;
    }
    // 6.35 as a float is about 6.3499999, which merely widened would not equal the double 6.35;
    // decimal4() has to return the short decimal number.
    for (const double rate : {6.35, 8.875, 7.125, 0.1, 65.3}) {
        RecordWriter writer(4);
        writer.single(1, 0, static_cast<float>(rate));
        EXPECT_EQ(RecordFile(writer.bytes(), 4).record(1).decimal4(0), rate) << rate;
    }
}

TEST(RecordFile, ReadsOnlyTheRecordsAskedForAndReportsAFileItCannotRead)
{
    TempDataRoot root;
    RecordWriter writer(100);
    writer.reserve(50);
    ASSERT_TRUE(writer.save(root.file("big.rec")));

    const auto file = RecordFile::read(root.file("big.rec"), 100, 3);
    ASSERT_TRUE(file.has_value());
    // The size is that of the file on disk, 50 records of 100 bytes, while recordCount() covers
    // only the 3 that were read.
    EXPECT_EQ(file->fileSize(), 5000);
    EXPECT_EQ(file->recordCount(), 3);

    QString error;
    EXPECT_FALSE(RecordFile::read(root.file("missing.rec"), 100, 3, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("missing.rec"))) << error.toStdString();
    EXPECT_FALSE(RecordFile::read(root.path(), 100, 3, &error).has_value());
}

TEST(ExtractNumber, ReadsTheNumberAmongOtherCharacters)
{
    // Everything before the first digit is skipped, so .5 and -5 both give 5. After it commas are
    // dropped and only the first point counts: 1.2.3 becomes 1.23. A blank ends the number, so 12
    // 34 gives 12. No digits, or a number too large for single precision, give 0.
    const struct
    {
        const char* text;
        float expected;
    } cases[] = {
        {"13.0 SEER", 13.0F},
        {"36,000 Btuh", 36000.0F},
        {"Eff: 80%", 80.0F},
        {"", 0.0F},
        {"N/A", 0.0F},
        {"none at all", 0.0F},
        {".5", 5.0F},
        {"1.2.3", 1.23F},
        {"-5", 5.0F},
        {"12 34", 12.0F},
        {"1,2", 12.0F},
        {"12.", 12.0F},
        {"7.6", 7.6F},
        {"1,250", 1250.0F},
        {"  .. 3..4", 3.4F},
        // 38 digits still fit single precision; 40 and 60 digits do not.
        {"12345678901234567890123456789012345678", 1.2345679e37F},
        {"1234567890123456789012345678901234567890", 0.0F},
        {"123456789012345678901234567890123456789012345678901234567890 Btuh", 0.0F},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ExtractNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(ExtractNumber, ReadsOnlyTheFirst32767Characters)
{
    // Here the digits begin at character 32768 and are not seen; in the next check they are the
    // last two characters that count.
    EXPECT_EQ(ExtractNumber(QString(32767, QLatin1Char('x')) + QStringLiteral("42")), 0.0F);
    EXPECT_EQ(ExtractNumber(QString(32765, QLatin1Char('x')) + QStringLiteral("42")), 42.0F);
}
