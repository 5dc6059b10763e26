#pragma once

#include "foreign/DatabaseSource.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <chrono>
#include <memory>

// Jet files are read by a small program of our own (tallix-jet-reader, beside
// the program), one process per file, limited in memory, CPU and time:
// libmdb can crash or allocate without bound on a damaged file, and that must
// not take the open project with it. The process writes every user table of
// the file with all its rows to its standard output as a dump, which the
// program checks whole before it takes any of it.

inline constexpr char kJetReaderProgram[] = "tallix-jet-reader";
// The load program's files are small; a file that needs more than this is
// not one of them.
inline constexpr long long kJetReaderMemoryBytes = 512LL << 20;
inline constexpr int kJetReaderCpuSeconds = 20;
inline constexpr std::chrono::milliseconds kJetReaderTimeout{30000};

// What one dump may hold. A cell is one field of one row, or the name of one
// column. A Jet file of 3 MB with nine tables of up to 2,155 rows holds
// 36,328 cells in a dump of 0.5 MB; a dump may hold some fifty times that.
// A table that would take the dump past its cells is told as one that cannot
// be read (the rest of the file is still read); the reader holds one table at
// a time, and one of that many cells fits well within its memory.
inline constexpr quint32 kJetDumpMostTables = 4096;
inline constexpr quint64 kJetDumpMostCells = 2'000'000;
inline constexpr qint64 kJetDumpLargestBytes = 32LL << 20;
// What reading a dump costs the program: it keeps the dump as it came,
// steps over its values to check them, and builds the rows of a table only
// when they are asked for. So a dump of the largest size, with the rows the
// import reads, takes the program at most this much memory above what it held
// before: the dump, a copy of it while its buffer grew, and room to spare.
inline constexpr qint64 kJetDumpReadingBytes = 3 * kJetDumpLargestBytes;

// Writes the dump of a source to out: every table of the source with all its
// rows, or, without a source, the reason it could not be opened. False when
// out could not take it all.
bool WriteDatabaseDump(DatabaseSource* source, const QString& openError, QIODevice& out);

// The source a dump holds. nullptr and the error text when the bytes are not
// one whole, well-formed dump within the limits above, or the dump says the
// file could not be opened.
std::unique_ptr<DatabaseSource> ReadDatabaseDump(const QByteArray& bytes, QString* error = nullptr);

// OpenJetSource (DatabaseSource.h) with another reading program in place of
// the Jet reader: one that writes a dump of the file named by its argument;
// and with another wall-time deadline for it, where a run is to end on the
// reader's own limits alone.
std::unique_ptr<DatabaseSource>
OpenJetSourceThrough(const QString& readerProgram, const QString& path, QString* error = nullptr,
                     bool* readerFailed = nullptr,
                     std::chrono::milliseconds timeout = kJetReaderTimeout);
