// The archive writer, read back with libzip: an independent reader checks the
// names, the contents, the compression method and the CRC of every entry.
#include "docx/ZipWriter.h"

#include "DocxContents.h"
#include "QStringPrinter.h"

#include <QtEndian>

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

using namespace Docx;

namespace {

// The method and the CRC are those recorded in the archive, so the tests can compare them with
// values worked out from the original data.
struct ReadEntry
{
    QString name;
    QByteArray data;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
};

// The archive's entries as libzip reads them, in order; each entry is read
// past its end so that libzip compares the CRC it computes with the stored one.
std::vector<ReadEntry> ReadBack(const QByteArray& bytes, QString* error)
{
    zip_t* archive = OpenZipArchive(bytes, error);
    // An empty list comes back both for a failure and for an archive without entries; only the
    // error text tells them apart, so callers must check it.
    if (!archive)
        return {};
    // Frees the archive on each way out. zip_discard closes it without trying to write anything
    // back.
    std::unique_ptr<zip_t, decltype(&zip_discard)> closer(archive, &zip_discard);
    std::vector<ReadEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, i, 0, &stat) != 0) {
            *error = QString::fromLocal8Bit(zip_strerror(archive));
            return {};
        }
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        if (!file) {
            *error = QString::fromLocal8Bit(zip_strerror(archive));
            return {};
        }
        // The spare byte lets the read run into the end of the entry; truncate() then cuts the
        // data to the number of bytes really read.
        QByteArray data(static_cast<qsizetype>(stat.size) + 1, '\0');
        const zip_int64_t read = zip_fread(file, data.data(), stat.size + 1);
        // The message is taken before zip_fclose, because the error belongs to the open file
        // handle.
        if (read < 0)
            *error = QStringLiteral("%1: %2").arg(
                QString::fromUtf8(stat.name),
                QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(file))));
        zip_fclose(file);
        if (read < 0)
            return {};
        data.truncate(static_cast<qsizetype>(read));
        entries.push_back({QString::fromUtf8(stat.name), data, stat.comp_method,
                           static_cast<std::uint32_t>(stat.crc)});
    }
    return entries;
}

std::uint32_t Crc(const QByteArray& data)
{
    // zlib's CRC starts from 0, so empty data gives 0, which is also what an empty entry must
    // record.
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

// The general-purpose flags of every central directory header.
std::vector<std::uint16_t> CentralFlags(const QByteArray& bytes)
{
    std::vector<std::uint16_t> flags;
    const QByteArray signature("PK\x01\x02", 4);
    // The flags are at offset 8 of the header, after the four-byte signature and two version
    // fields of two bytes each. ZIP numbers are little-endian.
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1))
        flags.push_back(qFromLittleEndian<quint16>(bytes.constData() + at + 8));
    return flags;
}

QByteArray Xml(int paragraphs)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:body>");
    for (int i = 0; i < paragraphs; ++i)
        xml += "<w:p><w:r><w:t>Paragraph " + QByteArray::number(i) + "</w:t></w:r></w:p>";
    return xml + "</w:body>";
}

// Bytes that hardly compress, and the same ones on each run because the seed is fixed. The
// arithmetic wraps at 32 bits, and the top byte is taken because the low bits of such a generator
// repeat after short cycles.
QByteArray Noise(int size)
{
    QByteArray bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

struct ArchiveCase
{
    const char* label;
    std::vector<ZipEntry> entries;
};

} // namespace

TEST(ZipWriter, EveryEntryReadsBackWithItsNameContentsMethodAndCrc)
{
    const std::vector<ArchiveCase> cases = {
        {"no entries", {}},
        {"empty entry, deflate asked", {{QStringLiteral("empty.xml"), QByteArray(), true}}},
        {"empty entry, stored", {{QStringLiteral("empty.png"), QByteArray(), false}}},
        {"stored entry", {{QStringLiteral("word/media/image1.png"), Noise(5000), false}}},
        {"deflated entry", {{QStringLiteral("word/document.xml"), Xml(400), true}}},
        {"deflated noise", {{QStringLiteral("noise.bin"), Noise(70000), true}}},
        {"UTF-8 name",
         {{QStringLiteral("word/Gr\u00fc\u00dfe \u20ac \U0001F600.xml"), Xml(3), true}}},
        {"several entries",
         {{QStringLiteral("[Content_Types].xml"), Xml(10), true},
          {QStringLiteral("_rels/.rels"), Xml(1), true},
          {QStringLiteral("word/document.xml"), Xml(300), true},
          {QStringLiteral("word/media/image1.png"), Noise(3000), false},
          {QStringLiteral("word/media/image2.png"), QByteArray("x"), false},
          {QStringLiteral("word/\u00e9t\u00e9.xml"), QByteArray(), true}}},
    };
    for (const ArchiveCase& c : cases) {
        SCOPED_TRACE(c.label);
        QString error;
        const std::optional<QByteArray> bytes = ZipArchive(c.entries, &error);
        ASSERT_TRUE(bytes.has_value()) << error.toStdString();
        const std::vector<ReadEntry> read = ReadBack(*bytes, &error);
        EXPECT_EQ(error, QString());
        ASSERT_EQ(read.size(), c.entries.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            const ZipEntry& written = c.entries[i];
            SCOPED_TRACE(written.name.toStdString());
            EXPECT_EQ(read[i].name, written.name);
            EXPECT_EQ(read[i].data, written.data);
            EXPECT_EQ(read[i].crc, Crc(written.data));
            // An entry without data is stored even if compression was asked for. Noise given for
            // compression still has to be marked as deflated, although it gains little or nothing.
            const bool deflated = written.compress && !written.data.isEmpty();
            EXPECT_EQ(read[i].method, deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE);
        }
        // 0x0800 is bit 11, which marks a name as UTF-8. It is expected for plain ASCII names as
        // well.
        for (const std::uint16_t flags : CentralFlags(*bytes))
            EXPECT_EQ(flags, 0x0800) << "names are marked as UTF-8, nothing else is set";
    }
}

TEST(ZipWriter, DeflatedXmlIsSmallerAndTheSameEntriesGiveTheSameBytes)
{
    const std::vector<ZipEntry> entries = {{QStringLiteral("a.xml"), Xml(1000), true}};
    const std::optional<QByteArray> first = ZipArchive(entries);
    ASSERT_TRUE(first.has_value());
    // The paragraphs differ only in their number, so deflate should bring the data well below a
    // quarter.
    EXPECT_LT(first->size(), entries[0].data.size() / 4);
    // Equal bytes mean that nothing that changes between calls, such as the current time, may
    // enter the archive.
    EXPECT_EQ(ZipArchive(entries), first);
}

TEST(ZipWriter, RefusesWhatTheFormatCannotHoldWithAReason)
{
    struct Refusal
    {
        const char* label;
        std::vector<ZipEntry> entries;
        // Holds the highest byte count and then the highest number of entries. Small values let
        // the size checks run without gigabytes of data; {} keeps the defaults.
        ZipLimits limits;
        QString inMessage;
    };
    const auto entry = [](const QString& name, int size) {
        return ZipEntry{name, QByteArray(size, 'a'), false};
    };
    // A stored entry of n bytes named "x" takes 30 + 1 + n bytes before the
    // central directory and 46 + 1 in it; the end record takes 22.
    const std::vector<Refusal> cases = {
        {"entry above the limit",
         {entry(QStringLiteral("big.png"), 101)},
         {100, 10},
         QStringLiteral("big.png")},
        {"entries together above the limit",
         {entry(QStringLiteral("a"), 30), entry(QStringLiteral("b"), 30)},
         {100, 10},
         QStringLiteral("\u201cb\u201d")},
        {"central directory above the limit",
         {entry(QStringLiteral("x"), 40)},
         {100, 10},
         QStringLiteral("would pass 4 GiB")},
        {"too many entries",
         {entry(QStringLiteral("a"), 1), entry(QStringLiteral("b"), 1),
          entry(QStringLiteral("c"), 1)},
         {1000, 2},
         QStringLiteral("3 files")},
        {"empty name", {entry(QString(), 1)}, {}, QStringLiteral("without a name")},
        {"name given twice",
         {entry(QStringLiteral("a"), 1), entry(QStringLiteral("a"), 2)},
         {},
         QStringLiteral("twice")},
        {"name too long",
         {entry(QString(70000, QLatin1Char('n')), 1)},
         {},
         QStringLiteral("70000 bytes")},
    };
    // With a limit of 100 bytes, entry "a" ends at 61 and "b" would end at 122, so "b" is named in
    // the message. Entry "x" alone ends at 71 and fits, but its 47 bytes of central directory
    // reach 118. The name of 70000 bytes fails because ZIP keeps name lengths in 16 bits.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.label);
        QString error;
        EXPECT_FALSE(ZipArchive(c.entries, &error, c.limits).has_value());
        EXPECT_TRUE(error.contains(c.inMessage)) << error.toStdString();
    }
    // Just inside the limits the same archive is written.
    const std::vector<ZipEntry> fits = {entry(QStringLiteral("x"), 120 - 30 - 1 - 46 - 1 - 22)};
    // The entry holds 20 bytes: 51 with its header and name, 98 with the central directory and 120
    // with the end record. An archive that exactly meets the limit is therefore allowed.
    const std::optional<QByteArray> bytes = ZipArchive(fits, nullptr, {120, 1});
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 120);
}

TEST(ZipWriter, HoldsAtMost65534EntriesWithoutZip64)
{
    std::vector<ZipEntry> entries;
    // The end record counts entries in 16 bits, and 0xFFFF there points to Zip64, so 0xFFFE is the
    // most that fits. Numbered names keep the entries distinct, as a repeated name would be
    // refused.
    for (int i = 0; i < 0xFFFE; ++i)
        entries.push_back({QString::number(i), QByteArray(), false});
    const std::optional<QByteArray> most = ZipArchive(entries);
    ASSERT_TRUE(most.has_value());
    QString error;
    const std::vector<ReadEntry> read = ReadBack(*most, &error);
    EXPECT_EQ(error, QString());
    ASSERT_EQ(read.size(), entries.size());
    EXPECT_EQ(read.back().name, QStringLiteral("65533"));

    // This is entry 65535, one above the limit, so the whole archive must be refused.
    entries.push_back({QStringLiteral("one more"), QByteArray(), false});
    EXPECT_FALSE(ZipArchive(entries, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("65535 files"))) << error.toStdString();
}
