#pragma once

#include <QString>

// Replacing one file by another without a moment in which the target is
// half written. Every file of the program that replaces another (a project
// file, a working copy, a material database) goes through here.
//
// The target may be an SQLite database. Its rollback journal ("-journal"),
// write-ahead log ("-wal") and shared-memory index ("-shm") belong to the old
// content: a journal left by a write that was cut short would otherwise be
// played into the new file the next time it is opened. They are set aside
// with the old file and removed once the new file is in place.

// Copies source over target: the copy is written in full to a temporary file
// beside target, then moved into place with MoveFileOver. The temporary file
// has a fixed name, so one left by an interrupted copy is reused and goes
// with the next successful copy onto the same target. Returns false and sets
// the error text; target is then as it was.
bool ReplaceFileByCopy(const QString& source, const QString& target, QString* error = nullptr);

// The temporary file beside target that a copy onto target is written to.
QString CopyTemporaryFile(const QString& target);

// Moves the complete file over target (both in the same folder) and removes
// target's journal, log and index files, as above. Returns false and sets the
// error text; target and its companions are then as they were and the
// complete file is left where it was.
bool MoveFileOver(const QString& complete, const QString& target, QString* error = nullptr);

// The suffixes of an SQLite database's companion files.
inline constexpr const char* SqliteCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
