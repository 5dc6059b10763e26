#pragma once

#include "foreign/DatabaseSource.h"

// Jet databases read through libmdb in this process. Only the Jet reading
// program (and the fuzz target that stands in for it) does this: the program
// itself reads Jet files through that program's process (OpenJetSource).

// Opens a Jet database (".mdb", ".brn") read-only. nullptr and the error text
// when the file cannot be read or is not a Jet database.
std::unique_ptr<DatabaseSource> OpenJetFileInProcess(const QString& path, QString* error = nullptr);

// The Jet reading program's main: limits itself, reads the file named by its
// one argument and writes its dump (DatabaseDump.h) to standard output.
// Returns the exit code.
int RunJetReader(int argc, char** argv);
