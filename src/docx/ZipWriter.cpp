#include "docx/ZipWriter.h"

#include <QSet>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace Docx {

namespace {

constexpr std::uint32_t LocalHeaderSignature = 0x04034b50u;
constexpr std::uint32_t CentralHeaderSignature = 0x02014b50u;
constexpr std::uint32_t EndOfCentralDirectorySignature = 0x06054b50u;
constexpr qsizetype LocalHeaderSize = 30;
constexpr qsizetype CentralHeaderSize = 46;
constexpr qsizetype EndOfCentralDirectorySize = 22;

constexpr std::uint16_t MethodStored = 0;
constexpr std::uint16_t MethodDeflated = 8;
// ZIP 2.0 brought deflate; 1.0 is enough to extract a stored entry. The upper
// byte of "version made by" is 0 (MS-DOS), so the external attributes are
// plain DOS attributes, here none.
constexpr std::uint16_t VersionStored = 10;
constexpr std::uint16_t VersionDeflated = 20;
constexpr std::uint16_t VersionMadeBy = 20;
// General-purpose flag bit 11: the name is UTF-8.
constexpr std::uint16_t FlagUtf8Name = 0x0800;

// Every entry carries the same DOS date and time, 1 January 1980 00:00 (the
// first the format can express): the same document then gives the same bytes
// whenever and wherever it is written, and no clock or time zone enters the
// file. Readers of a .docx go by the document's own properties, not by these.
constexpr std::uint16_t DosTime = 0;
constexpr std::uint16_t DosDate = (0 << 9) | (1 << 5) | 1;

void Put16(QByteArray& out, std::uint16_t value)
{
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.append(bytes, 2);
}

void Put32(QByteArray& out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
    out.append(bytes, 4);
}

std::uint32_t Crc32(const QByteArray& data)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* bytes = reinterpret_cast<const Bytef*>(data.constData());
    qsizetype left = data.size();
    // zlib takes at most a uInt's worth of bytes per call.
    constexpr qsizetype Chunk = 1 << 30;
    while (left > 0) {
        const qsizetype step = std::min(left, Chunk);
        crc = crc32(crc, bytes, static_cast<uInt>(step));
        bytes += step;
        left -= step;
    }
    return static_cast<std::uint32_t>(crc);
}

// The data as a raw deflate stream (no zlib header or trailer), as ZIP keeps it.
std::optional<QByteArray> Deflate(const QByteArray& data, QString* error)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        if (error)
            *error = QStringLiteral("The compressor could not be started.");
        return std::nullopt;
    }
    QByteArray out;
    // deflateBound leaves room for the worst case, so one buffer always suffices.
    out.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    qsizetype inLeft = data.size();
    qsizetype outLeft = out.size();
    constexpr qsizetype Chunk = 1 << 30;
    int status = Z_OK;
    while (status == Z_OK) {
        const qsizetype inStep = std::min(inLeft, Chunk);
        const qsizetype outStep = std::min(outLeft, Chunk);
        stream.avail_in = static_cast<uInt>(inStep);
        stream.avail_out = static_cast<uInt>(outStep);
        status = deflate(&stream, inStep == inLeft ? Z_FINISH : Z_NO_FLUSH);
        inLeft -= inStep - static_cast<qsizetype>(stream.avail_in);
        outLeft -= outStep - static_cast<qsizetype>(stream.avail_out);
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        if (error)
            *error = QStringLiteral("The data could not be compressed.");
        return std::nullopt;
    }
    out.truncate(out.size() - outLeft);
    return out;
}

struct Written
{
    QByteArray name;
    std::uint16_t method = MethodStored;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
};

void PutCommonHeader(QByteArray& out, const Written& entry)
{
    Put16(out, entry.method == MethodDeflated ? VersionDeflated : VersionStored);
    Put16(out, FlagUtf8Name);
    Put16(out, entry.method);
    Put16(out, DosTime);
    Put16(out, DosDate);
    Put32(out, entry.crc);
    Put32(out, static_cast<std::uint32_t>(entry.compressedSize));
    Put32(out, static_cast<std::uint32_t>(entry.size));
    Put16(out, static_cast<std::uint16_t>(entry.name.size()));
    Put16(out, 0); // extra field length
}

QString TooLarge(const QString& name)
{
    return QStringLiteral("The archive cannot hold \u201c%1\u201d: it would pass 4 GiB, the most "
                          "this file format holds.")
        .arg(name);
}

} // namespace

std::optional<QByteArray> ZipArchive(const std::vector<ZipEntry>& entries, QString* error,
                                     const ZipLimits& limits)
{
    const auto fail = [error](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (entries.size() > limits.maxEntries)
        return fail(QStringLiteral("The archive cannot hold %1 files: the most this file format "
                                   "holds is %2.")
                        .arg(entries.size())
                        .arg(limits.maxEntries));

    std::uint64_t expected = EndOfCentralDirectorySize;
    for (const ZipEntry& entry : entries)
        expected += LocalHeaderSize + CentralHeaderSize + 2 * entry.name.size() + entry.data.size();
    QByteArray out;
    out.reserve(static_cast<qsizetype>(std::min<std::uint64_t>(expected, limits.maxBytes)));

    std::vector<Written> written;
    written.reserve(entries.size());
    QSet<QByteArray> names;
    for (const ZipEntry& entry : entries) {
        Written item;
        item.name = entry.name.toUtf8();
        if (item.name.isEmpty())
            return fail(QStringLiteral("The archive cannot hold a file without a name."));
        if (item.name.size() > std::numeric_limits<std::uint16_t>::max())
            return fail(QStringLiteral("The archive cannot hold a file with a name of %1 bytes.")
                            .arg(item.name.size()));
        if (names.contains(item.name))
            return fail(
                QStringLiteral("The archive cannot hold \u201c%1\u201d twice.").arg(entry.name));
        names.insert(item.name);

        item.size = static_cast<std::uint64_t>(entry.data.size());
        if (item.size > limits.maxBytes)
            return fail(TooLarge(entry.name));
        item.crc = Crc32(entry.data);
        // An empty entry is stored: deflate would only add its two bytes of framing.
        std::optional<QByteArray> deflated;
        if (entry.compress && !entry.data.isEmpty()) {
            deflated = Deflate(entry.data, error);
            if (!deflated)
                return std::nullopt;
        }
        const QByteArray& body = deflated ? *deflated : entry.data;
        item.method = deflated ? MethodDeflated : MethodStored;
        item.compressedSize = static_cast<std::uint64_t>(body.size());
        item.offset = static_cast<std::uint64_t>(out.size());
        const std::uint64_t end = item.offset + LocalHeaderSize +
                                  static_cast<std::uint64_t>(item.name.size()) +
                                  item.compressedSize;
        if (item.compressedSize > limits.maxBytes || end > limits.maxBytes)
            return fail(TooLarge(entry.name));

        Put32(out, LocalHeaderSignature);
        PutCommonHeader(out, item);
        out.append(item.name);
        out.append(body);
        written.push_back(std::move(item));
    }

    const std::uint64_t directoryOffset = static_cast<std::uint64_t>(out.size());
    for (const Written& item : written) {
        Put32(out, CentralHeaderSignature);
        Put16(out, VersionMadeBy);
        PutCommonHeader(out, item);
        Put16(out, 0); // comment length
        Put16(out, 0); // disk number start
        Put16(out, 0); // internal attributes
        Put32(out, 0); // external attributes
        Put32(out, static_cast<std::uint32_t>(item.offset));
        out.append(item.name);
    }
    const std::uint64_t directorySize = static_cast<std::uint64_t>(out.size()) - directoryOffset;
    if (static_cast<std::uint64_t>(out.size()) + EndOfCentralDirectorySize > limits.maxBytes)
        return fail(QStringLiteral("The archive would pass 4 GiB, the most this file format "
                                   "holds."));

    Put32(out, EndOfCentralDirectorySignature);
    Put16(out, 0); // this disk
    Put16(out, 0); // disk of the central directory
    Put16(out, static_cast<std::uint16_t>(written.size()));
    Put16(out, static_cast<std::uint16_t>(written.size()));
    Put32(out, static_cast<std::uint32_t>(directorySize));
    Put32(out, static_cast<std::uint32_t>(directoryOffset));
    Put16(out, 0); // comment length
    return out;
}

} // namespace Docx
