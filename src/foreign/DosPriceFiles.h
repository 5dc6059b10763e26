#pragma once

#include "values/Values.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The earlier DOS edition's price files: the material file "Tallix.mat", the
// checklist file "Tallix.chk" and the footnote file "Tallix.bpt". Each is a
// plain run of fixed-length records from its first byte; only whole records
// are read, and bytes after the last whole record are ignored. Texts keep
// their full width (NUL padding reads as blanks).

// One material of "Tallix.mat" (38 bytes).
struct DosMaterialRecord
{
    static constexpr int Length = 38;
    QString description;  // 22 characters
    Money unitCost = 0.0; // an 8-byte real taken to the cent; 0 when beyond single precision
    Money listCost = 0.0;
};

// One named checklist of "Tallix.chk" (593 bytes): 24 item slots.
struct DosChecklistRecord
{
    static constexpr int Length = 593;
    static constexpr int ItemCount = 24;
    QString name;                         // 17 characters
    std::array<QString, ItemCount> items; // 22 characters each
    std::array<qint16, ItemCount> quantities{};
};

// One footnote of "Tallix.bpt" (1064 bytes): 14 lines of 76 characters.
struct DosFootnoteRecord
{
    static constexpr int Length = 1064;
    static constexpr int LineCount = 14;
    static constexpr int LineWidth = 76;
    std::array<QString, LineCount> lines;
};

// What a file gave: its whole records from the start, at most the limit the
// caller sets.
template <typename Rec> struct DosRecords
{
    std::vector<Rec> records;
    // The file holds more whole records than the limit; only the first
    // `limit` are in records.
    bool overLimit = false;
    // The file ends in part of a record, which was not read.
    bool partialTail = false;
};

// The most footnotes a DOS footnote file brings in.
constexpr int DosFootnoteLimit = 1000;

// No value and the error text when the file cannot be opened or read.
std::optional<DosRecords<DosMaterialRecord>> ReadDosMaterialFile(const QString& path, int limit,
                                                                 QString* error = nullptr);
std::optional<DosRecords<DosChecklistRecord>> ReadDosChecklistFile(const QString& path, int limit,
                                                                   QString* error = nullptr);
std::optional<DosRecords<DosFootnoteRecord>> ReadDosFootnoteFile(const QString& path, int limit,
                                                                 QString* error = nullptr);
