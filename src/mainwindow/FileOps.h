#pragma once

#include <QString>

// File operations of the project-file commands. None of them deletes the
// target before the new content is complete.
namespace FileOps {

// True for a non-empty path that names an existing file.
bool FileExists(const QString& path);

// Copies source over target through a temporary file beside target that is
// renamed into place, so target keeps its old content when the copy fails;
// the journal files of an SQLite target never outlive its old content
// (ReplaceFileByCopy). Returns false and sets the error text.
bool ReplaceCopy(const QString& source, const QString& target, QString* error = nullptr);

// Deletes the file when it exists, so that the deletion survives a power cut
// (RemoveFile); false and the error text when it exists and could not be
// deleted.
bool KillIfExists(const QString& path, QString* error = nullptr);

} // namespace FileOps
