#pragma once

#include <QByteArray>
#include <QString>

// Builds a fixed-record file byte by byte for the tests of the outside file
// readers: every write names its record (from 1) and its offset, and the file
// grows to hold whole records as they are written. Texts are written in code
// page 1252, padded to their width with the given filler.
class RecordWriter
{
public:
    explicit RecordWriter(int recordLength) : m_recordLength(recordLength) {}

    // Makes the file hold `count` whole records (zero bytes where nothing was
    // written).
    RecordWriter& reserve(int count);
    RecordWriter& int16(int record, int offset, qint16 value);
    RecordWriter& int32(int record, int offset, qint32 value);
    RecordWriter& single(int record, int offset, float value);
    RecordWriter& real8(int record, int offset, double value);
    RecordWriter& text(int record, int offset, int width, const QString& value, char filler = ' ');
    RecordWriter& raw(int record, int offset, const QByteArray& bytes);
    // Cuts the file to `size` bytes.
    RecordWriter& truncate(qint64 size);

    const QByteArray& bytes() const { return m_bytes; }
    // Writes the bytes to the file; false when it could not be written.
    bool save(const QString& path) const;

private:
    char* at(int record, int offset, int width);

    int m_recordLength;
    QByteArray m_bytes;
};
