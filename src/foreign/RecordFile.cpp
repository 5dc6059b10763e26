/*
 * Loads the leading bytes of a file into one buffer and serves numbers and texts out of
 * fixed-length slices of it. RecordFile::read fills the buffer, record() turns a 1-based number
 * into a Record, and the Record's getters decode fields at offsets counted from the record's
 * start. The numeric getters are built on byte(), which applies the bounds check, while bytes()
 * and text() clip their ranges to the same m_available.
 */
#include "foreign/RecordFile.h"

#include "values/CodePage1252.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

float SingleOrZero(double value)
{
    // The test comes before the cast because converting a double beyond float's range is
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0.0F;
    return static_cast<float>(value);
}

double RealOrZero(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0.0;
    return value;
}

Record::Record(QByteArray bytes, qsizetype start, int length)
    : m_data(std::move(bytes)), m_start(start), m_length(std::max(length, 0))
{
    // With 300 bytes of data, a start of 256 and a length of 128, 44 bytes are available. The
    // minimum is taken in qsizetype, so a large remainder is not cut by the cast to int.
    const qsizetype left = m_data.size() - m_start;
    m_available = left <= 0 ? 0 : static_cast<int>(std::min<qsizetype>(left, m_length));
}

quint8 Record::byte(qint64 offset) const
{
    if (offset < 0 || offset >= m_available)
        return 0;
    return static_cast<quint8>(m_data.at(m_start + offset));
}

QByteArray Record::bytes(int offset, int width) const
{
    QByteArray out(std::max(width, 0), '\0');
    if (offset < 0 || width <= 0)
        return out;
    // With 10 bytes available, offset 8 and width 4 copy two bytes and leave two zeros. An offset
    // past the end makes both limits equal, so nothing is copied.
    const int from = std::min(offset, m_available);
    const int to = static_cast<int>(std::min<qint64>(qint64(offset) + width, m_available));
    if (to > from)
        std::memcpy(out.data() + (from - offset), m_data.constData() + m_start + from,
                    static_cast<std::size_t>(to - from));
    return out;
}

qint16 Record::int16(int offset) const
{
    const qint64 at = offset; // the bytes after it are counted without overflow
    return static_cast<qint16>(byte(at) | (byte(at + 1) << 8));
}

qint32 Record::int32(int offset) const
{
    const qint64 at = offset;
    // Each byte is widened to unsigned first, since a high byte shifted by 24 could overflow a
    // signed int.
    const quint32 value = quint32(byte(at)) | (quint32(byte(at + 1)) << 8) |
                          (quint32(byte(at + 2)) << 16) | (quint32(byte(at + 3)) << 24);
    return static_cast<qint32>(value);
}

float Record::single(int offset) const
{
    const auto bits = static_cast<quint32>(int32(offset));
    return SingleOrZero(std::bit_cast<float>(bits));
}

double Record::real8(int offset) const
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | byte(qint64(offset) + i);
    return RealOrZero(std::bit_cast<double>(bits));
}

Money Record::money4(int offset) const
{
    return RoundMoney(static_cast<double>(single(offset)));
}

double Record::decimal4(int offset) const
{
    const float value = single(offset);
    // The shortest text that reads back as the same float is parsed again as a double. single()
    // has already replaced NaN and infinity by 0.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double decimal = 0.0;
    std::from_chars(text.data(), written.ptr, decimal);
    return decimal;
}

Money Record::money8(int offset) const
{
    return RoundMoney(real8(offset));
}

QString Record::text(int offset, int width) const
{
    if (width <= 0)
        return QString();
    // The result has exactly width characters, blanks included; trimming is left to the caller.
    QString out(width, Qt::Uninitialized);
    QChar* to = out.data();
    const auto* from = reinterpret_cast<const uchar*>(m_data.constData()) + m_start;
    for (int i = 0; i < width; ++i) {
        const qint64 at = qint64(offset) + i;
        const uchar b = at >= 0 && at < m_available ? from[at] : 0;
        if (b == 0)
            to[i] = QLatin1Char(' ');
        else if (b < 0x80)
            to[i] = QLatin1Char(static_cast<char>(b));
        else
            to[i] = Cp1252ToUnicode(b);
    }
    return out;
}

// A record length of at least 1 keeps the divisions below valid.
RecordFile::RecordFile(QByteArray bytes, int recordLength, qint64 fileSize)
    : m_bytes(std::move(bytes)), m_recordLength(std::max(recordLength, 1)),
      m_fileSize(fileSize < 0 ? m_bytes.size() : fileSize)
{
}

std::optional<RecordFile> RecordFile::read(const QString& path, int recordLength, qint64 maxRecords,
                                           QString* error)
{
    const auto fail = [&](const QString& why) -> std::optional<RecordFile> {
        if (error)
            *error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, why);
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(info.exists() ? QStringLiteral("it is not a file.")
                                  : QStringLiteral("it does not exist."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // Records of 128 bytes and a maxRecords of 10 read at most 1280 bytes, yet fileSize() still
    // reports the size on disk.
    const qint64 limit = std::max<qint64>(recordLength, 1) * std::max<qint64>(maxRecords, 0);
    const QByteArray bytes = file.read(std::min(limit, file.size()));
    if (bytes.size() < std::min(limit, file.size()))
        return fail(file.errorString());
    return RecordFile(bytes, recordLength, file.size());
}

qint64 RecordFile::wholeRecordCount() const
{
    return m_bytes.size() / m_recordLength;
}

qint64 RecordFile::recordCount() const
{
    // Rounds up: 300 bytes in records of 128 give 3 records, of which 2 are whole.
    return (m_bytes.size() + m_recordLength - 1) / m_recordLength;
}

bool RecordFile::hasPartialTail() const
{
    return m_bytes.size() % m_recordLength != 0;
}

Record RecordFile::record(qint64 number, int length) const
{
    const int wanted = length <= 0 ? m_recordLength : std::min(length, m_recordLength);
    // An empty buffer keeps the wanted length, so the getters read zeros and isPresent() is false.
    if (number < 1 || number > recordCount())
        return Record(QByteArray(), 0, wanted);
    return Record(m_bytes, static_cast<qsizetype>((number - 1) * m_recordLength), wanted);
}
