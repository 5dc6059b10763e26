/*
 * Builds the file image in memory. The write methods get their place from at(), which grows the
 * image to whole records first, then store bytes low byte first whatever the host's order. Calls
 * can be chained and come in any record order; save() writes the result out.
 */
#include "RecordWriter.h"

#include "values/CodePage1252.h"

#include <QFile>

#include <bit>
#include <cstring>

// With record length 100, record 3, offset 10 and width 4, the field spans 210 to 214 and the
// image grows to 300 bytes. The pointer holds until the next growth.
char* RecordWriter::at(int record, int offset, int width)
{
    const qint64 start = qint64(record - 1) * m_recordLength + offset;
    const qint64 end = start + width;
    if (end > m_bytes.size()) {
        const qint64 records = (end + m_recordLength - 1) / m_recordLength;
        m_bytes.append(QByteArray(records * m_recordLength - m_bytes.size(), '\0'));
    }
    return m_bytes.data() + start;
}

RecordWriter& RecordWriter::reserve(int count)
{
    // Record 0 would place the field before the image. Existing records are kept.
    if (count > 0)
        at(count, 0, m_recordLength);
    return *this;
}

RecordWriter& RecordWriter::int16(int record, int offset, qint16 value)
{
    char* p = at(record, offset, 2);
    // Made unsigned so the shift brings in zeros: -2 is stored as FE FF.
    const auto v = static_cast<quint16>(value);
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
    return *this;
}

RecordWriter& RecordWriter::int32(int record, int offset, qint32 value)
{
    char* p = at(record, offset, 4);
    const auto v = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
}

RecordWriter& RecordWriter::single(int record, int offset, float value)
{
    return int32(record, offset, static_cast<qint32>(std::bit_cast<quint32>(value)));
}

RecordWriter& RecordWriter::real8(int record, int offset, double value)
{
    char* p = at(record, offset, 8);
    const auto v = std::bit_cast<quint64>(value);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
}

RecordWriter& RecordWriter::text(int record, int offset, int width, const QString& value,
                                 char filler)
{
    char* p = at(record, offset, width);
    for (int i = 0; i < width; ++i) {
        if (i < value.size()) {
            const int byte = UnicodeToCp1252(value.at(i));
            // Characters outside the code page become '?'; text beyond the width is cut.
            p[i] = static_cast<char>(byte < 0 ? '?' : byte);
        } else {
            p[i] = filler;
        }
    }
    return *this;
}

RecordWriter& RecordWriter::raw(int record, int offset, const QByteArray& bytes)
{
    char* p = at(record, offset, static_cast<int>(bytes.size()));
    std::memcpy(p, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return *this;
}

RecordWriter& RecordWriter::truncate(qint64 size)
{
    // May end inside a record; a later write past the end fills up to whole records again.
    m_bytes.truncate(size);
    return *this;
}

bool RecordWriter::save(const QString& path) const
{
    QFile file(path);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(m_bytes) == m_bytes.size();
}
