#pragma once

#include "values/Values.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reading the fixed-record files of other programs (the earlier DOS
// edition's price and project files, the residential program's first
// generation and the energy-analysis program's versions 6 and 7): whole
// records by number, little-endian numbers and fixed-width texts in code page
// 1252. Every read is bounded: a field or record past the end of the data
// reads as zero bytes, never as memory past the buffer.

// Every number taken from such a file is range-checked: a value that is not
// finite or does not fit single precision reads as 0, so no NaN or infinity
// reaches a project or a price.
float SingleOrZero(double value);
// The same check, keeping the value's double precision.
double RealOrZero(double value);

// One record: its bytes from the file, zero-filled up to its length when the
// file ends inside it (or before it).
class Record
{
public:
    Record() = default;
    Record(QByteArray bytes, qsizetype start, int length);

    int length() const { return m_length; }
    // True when the file holds every byte of the record.
    bool isWhole() const { return m_available >= m_length; }
    // True when the file holds at least one byte of the record.
    bool isPresent() const { return m_available > 0; }
    // How many of the record's bytes the file holds.
    int availableBytes() const { return m_available; }

    quint8 byte(qint64 offset) const;
    qint16 int16(int offset) const;
    qint32 int32(int offset) const;
    // A 4-byte real; 0 when it is not finite.
    float single(int offset) const;
    // An 8-byte real as stored; 0 when it is not finite or lies beyond
    // single precision.
    double real8(int offset) const;
    // A 4-byte or 8-byte real that holds an amount, taken to the cent as it
    // is read: its exact value rounded half away from zero to the cent (a
    // 4-byte $241,850.41 holds 241,850.40625 and reads $241,850.41).
    Money money4(int offset) const;
    // A 4-byte real that holds a rate or a percentage, as the decimal number
    // the other program showed: its shortest decimal form (a stored 6.35
    // reads 6.35, not 6.3499999046). 0 when it is not finite.
    double decimal4(int offset) const;
    Money money8(int offset) const;
    // A text of width bytes in code page 1252. NUL bytes are padding and read
    // as blanks, so a field never filled reads as blanks and trims to "".
    QString text(int offset, int width) const;
    // The raw bytes of a field (zero-filled past the end).
    QByteArray bytes(int offset, int width) const;

private:
    QByteArray m_data;
    qsizetype m_start = 0;
    int m_length = 0;
    int m_available = 0;
};

// A file of fixed-length records, record 1 at byte 0.
class RecordFile
{
public:
    RecordFile() = default;
    RecordFile(QByteArray bytes, int recordLength, qint64 fileSize = -1);

    // Reads the file's first maxRecords records (the rest is never read).
    // No value and the error text when the file cannot be opened or read.
    static std::optional<RecordFile> read(const QString& path, int recordLength, qint64 maxRecords,
                                          QString* error = nullptr);

    int recordLength() const { return m_recordLength; }
    // The size of the whole file on disk (of the bytes given, for a file made
    // from bytes).
    qint64 fileSize() const { return m_fileSize; }
    // Records whose every byte was read.
    qint64 wholeRecordCount() const;
    // Records of which at least one byte was read (a short last one counts).
    qint64 recordCount() const;
    // True when bytes were left after the last whole record.
    bool hasPartialTail() const;

    // Record number (from 1) with the given length (at most the record
    // length; the whole record by default). A number below 1 or past the end
    // gives a record of zero bytes.
    Record record(qint64 number, int length = 0) const;

private:
    QByteArray m_bytes;
    int m_recordLength = 1;
    qint64 m_fileSize = 0;
};
