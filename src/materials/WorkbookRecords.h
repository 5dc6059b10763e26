#pragma once

#include <QDataStream>

// The form in which the workbook reading process hands its rows back
// (WorkbookReader.h): QDataStream records on its standard output.

// What the reading process writes, in QDataStream form: any number of progress
// records, then one result record.
inline constexpr quint8 kProgressRecord = 'P'; // qint32 rows read so far
inline constexpr quint8 kResultRecord = 'R';   // ok, error, count, then each material

inline void PrepareWorkbookRecords(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_6_4);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}
