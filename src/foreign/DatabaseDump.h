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

// Writes the dump of a source to out: every table of the source with all its
// rows, or, without a source, the reason it could not be opened. False when
// out could not take it all.
bool WriteDatabaseDump(DatabaseSource* source, const QString& openError, QIODevice& out);

// The source a dump holds. nullptr and the error text when the bytes are not
// one whole, well-formed dump, or the dump says the file could not be opened.
std::unique_ptr<DatabaseSource> ReadDatabaseDump(const QByteArray& bytes, QString* error = nullptr);
